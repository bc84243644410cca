// Taito's Under Fire board: a 68EC020 with a TC0480SCP and a TC0100SCN of 6-bit tiles, the F3
// sound board, a serial EEPROM, two light guns, and Gunbuster's sprites with a fifth bitplane, a
// colour that takes the sprite's priority, and the y axis turned round.
#include "drivers/taito/gunbustr.h"
#include "drivers/taito/taito_chips.h"
#include "drivers/taito/taito_f3_audio.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/tc0100scn.h"
#include "drivers/taito/tc0480scp.h"

namespace vesk {
namespace {

// Builds the machine for a light-gun board mostly out of shared parts: construct_undrfire ties the
// memory map, graphics, sound board and EEPROM together, and undrfire_start makes the timers
// behind IRQ 5. The 68EC020 reaches inputs, guns and video chips through the handlers of main_map,
// whose offsets count long words, not bytes. A frame is drawn from back to front: tile layers
// first, then the sprites, then the two text layers. init_undrfire changes the loaded program and
// spreads out the tile planes that the third graphics layout expects.
constexpr int colours = 16384;

// Bound by main_map at 0x200000 and also read directly by speedup_r, which looks into the stack
// there.
MappedRam<u32> work_ram;
MappedRam<u32> sprite_ram;
MappedRam<u32> palette_ram;

// The coin word and the next timer's number go into the saved state; the timer pointers do not,
// since undrfire_start makes them anew.
struct {
    // Written through input_w and read back by the program in the upper half of input_r's second
    // long word.
    u16 coin_word = 0;
    Timer* irq5[4] = {};
    u32 next_timer = 0;
} board;

// Timer callback. With LINE_HOLD the line stays up until the CPU takes the interrupt, so a request
// that comes while IRQ 5 is masked is not lost.
void irq5(int) { cpu_set_irq_line(0, 5, LINE_HOLD); }

void undrfire_start() {
    start_state("undrfire", board, board.coin_word, board.next_timer);
    for (Timer*& timer : board.irq5) timer = board_timer("undrfire", "irq5", irq5);
    f3snd_start();
}

// Offset 1 packs two sources into one long word: the coin word above, port 2 below. The port is
// masked to 16 bits so that it can't spill into the coin half.
u32 input_r(u32 offset, u32) {
    if (offset == 0) return ec020_input_word0();
    if (offset == 1) return u32(board.coin_word) << 16 | (input_port_read(2) & 0xffff);
    return 0xffffffff;
}

void input_w(u32 offset, u32 data, u32 mem_mask) {
    ec020_input_w(offset, data, mem_mask, false, board.coin_word);
}

u32 constant_r(u32 offset, u32) {
    if (offset == 0) return 0x0000ffff;
    if (offset == 1) return 0xffff0000;
    return 0;
}

// Each write starts a conversion of its own that interrupts 10,000 cycles later.
void irq_request_w(u32, u32, u32) {
    // Four timers are used in turn, so up to four conversions can be pending at once; one timer
    // could hold just one. At 16 MHz the delay is 10,000 / 16,000,000 s, or 625 microseconds.
    timer_arm(board.irq5[board.next_timer % 4], 10'000 / cpu_cycles_per_second(0));
    board.next_timer = (board.next_timer + 1) % 4;
}

// A gun's 10-bit readings: x's high eight bits in bits 16-23 and its low two in bits 30-31, y's in
// bits 0-7 and 14-15.
u32 gun_word(int x_port, int y_port) {
    // For example, x = 0x200 and y = 0x203 give 0x00800000 for x, 0x80 for y's high bits and
    // 0xc000 for its low two, together 0x0080c080.
    const u32 x = input_port_read(x_port) & 0x3ff, y = input_port_read(y_port) & 0x3ff;
    return (x >> 2) << 16 | (x & 3) << 30 | (y >> 2) | (y & 3) << 14;
}

// Ports 3 and 4 are player 1's x and y, ports 5 and 6 player 2's, so this depends on the order of
// the entries in the port list.
u32 lightgun_r(u32 offset, u32) {
    if (offset == 0) return gun_word(3, 4);
    if (offset == 1) return gun_word(5, 6);
    error_log_printf("CPU #0 PC %06x: warning - read unmapped lightgun offset %06x\n",
                     activecpu_get_pc_byte(), offset);
    return 0;
}

// The program waits for its interrupt here, with a return address on the stack.
u32 speedup_r(u32, u32) {
    // The mask turns the stack pointer into a byte offset within the 128 KB of work RAM. A 68020
    // stack may be aligned to a word only: at offset 0x1002 the return address is the low half of
    // long word 0x400 followed by the high half of 0x401.
    const u32 sp = activecpu_get_reg(REG_SP) & 0x1ffff;
    const u32 dword = work_ram[sp / 4];
    const u32 value = sp & 2 ? (dword << 16) | (work_ram[sp / 4 + 1] >> 16) : dword;
    // Both the reading instruction and the caller must match, because other code may read the same
    // variable without waiting. Only the CPU's time is given up; the value returned is the RAM's
    // own either way.
    if (activecpu_get_reg(REG_PREVIOUSPC) == 0x682 && value == 0x1156) cpu_spinuntil_int();
    return work_ram[0x4f8 / 4];
}

void init_undrfire() {
    // Covers just the four bytes of the polled variable, at offset 0x4f8 of work RAM. Writes still
    // go to the RAM, so speedup_r sees what an interrupt stores there.
    install_mem_read32_handler(0, 0x2004f8, 0x2004fb, speedup_r);
    // scn_tile_layout takes its two high planes from the second half of this region, so this has
    // to run before the tiles are decoded.
    taito_expand_high_planes(region_bytes(REGION_TYPE_GFX3));
    // A wait for hardware that is not there: the lower half of the long word at 0x4a5d8.
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    // 0x4a5dc is the end of the long word at 0x4a5d8, so a shorter region is left alone.
    if (program.size() >= 0x4a5dc) {
        u32& long_word = reinterpret_cast<u32*>(program.data())[0x4a5d8 / 4];
        // 0x4e71 is the 68000's NOP. The upper half is kept, since it holds code that still has to
        // run.
        long_word = (long_word & 0xffff0000) | 0x4e71;
    }
}

bool undrfire_video_start() {
    // The gfxnum values are positions in the graphics list below: 2 is the 6-bit tiles, 1 the
    // TC0480SCP's. Reordering that list means changing them here too.
    if (!tc0100scn_start({.gfxnum = 2, .x_offset = 50, .y_offset = 8})) return false;
    if (!tc0480scp_start({.gfxnum = 1, .x_offset = 36, .text_xoffs = -1})) return false;
    for (u32 i = 0; i < colours; ++i) palette_set_color(i, 0, 0, 0);
    return true;
}

void undrfire_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tc0100scn_update();
    tc0480scp_update();
    // Picks which of the two scrolling layers goes underneath: 1 if the chip has them swapped,
    // else 0. The exclusive or with 1 further down then names the other; layer 2 is the text,
    // drawn after the sprites.
    const int bottom = tc0100scn_layers_swapped(0) ? 1 : 0;
    bitmap_fill(priority_map, 0, clip);
    // The backgrounds are drawn with opaque_bottom off, so a pixel that no layer covers keeps this
    // fill. Without it the last frame would show through.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tc0100scn_draw_layer(bitmap, clip, 0, bottom, 0, 0);
    tc0100scn_draw_layer(bitmap, clip, 0, bottom ^ 1, 0, 0);
    tc0480scp_draw_backgrounds(bitmap, clip, {.opaque_bottom = false});
    // One mask for each of the four sprite priorities. The raised table is the usual one moved up
    // a place, so priority 0 gets 0xfff0 in place of 0xfffc, and the two highest both get 0.
    constexpr u32 raised[4] = {0xfff0, 0xff00, 0, 0};
    constexpr u32 usual[4] = {0xfffc, 0xfff0, 0xff00, 0};
    // Control word 15 of the TC0480SCP chooses the table; only the value 3 in its low two bits
    // raises the sprites.
    const bool sprites_raised = (tc0480scp_ctrl_r(15, 0) & 3) == 3;
    if (sprite_ram.base) {
        ec020_draw_sprites(bitmap, clip, sprite_ram.span(), sprites_raised ? raised : usual, 44,
                           -574, {.under_fire = true, .colour_bits = 0x100});
    }
    // Both text layers come after the sprites and so cover them, with the TC0480SCP's on top.
    tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 0);
    tc0480scp_draw_layer(bitmap, clip, 4, 0, 0);
    if (bit(input_port_read(7), 0)) ui_popup_message("Gunsights on");
}

// clang-format off
constexpr MapRow<u32> main_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x21ffff, HANDLER_RAM,        {HANDLER_RAM, &work_ram}},
    {0x300000, 0x303fff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0x400000, 0x400003, {},                 HANDLER_NOP},
    {0x500000, 0x500007, input_r,            input_w},
    {0x600000, 0x600007, constant_r,         irq_request_w},
    {0x700000, 0x7007ff, HANDLER_RAM,        {HANDLER_RAM, &f3_shared_ram}},
    {0x800000, 0x80ffff, tc0480scp_ram32_r,  tc0480scp_ram32_w},
    {0x830000, 0x83002f, tc0480scp_ctrl32_r, tc0480scp_ctrl32_w},
    {0x900000, 0x90ffff, tc0100scn_ram32_r,  tc0100scn_ram32_w},
    {0x920000, 0x92000f, tc0100scn_ctrl32_r, tc0100scn_ctrl32_w},
    {0xa00000, 0xa0ffff, HANDLER_RAM,        {ec020_palette_rgb_w<palette_ram, colours>, &palette_ram}},
    {0xb00000, 0xb003ff, HANDLER_RAM,        HANDLER_RAM},
    {0xd00000, 0xd00003, {},                 HANDLER_NOP},
    {0xf00000, 0xf00007, lightgun_r,         {}},
};
// clang-format on

// Four planes in the first half of the region and a fifth in the second.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 5,
    .plane_offset = {REGION_FRACTION(1, 2), 0, 8, 16, 24},
    .x_offset = {32, 33, 34, 35, 36, 37, 38, 39, 0, 1, 2, 3, 4, 5, 6, 7},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// The two high planes spread into the second half by the init.
constexpr GraphicsLayout scn_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 6,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 1, 0, 1, 2, 3},
    .x_offset = {8, 12, 0, 4, 24, 28, 16, 20},
    .y_offset = steps(0, 8, 32),
    .element_increment = 256};

// The order matters, as the chips name their entry by its position. Sprites have five planes, so
// 512 colours of 32 pens come to 16384, the size of the palette.
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 512},
    {REGION_TYPE_GFX1, 0, &taito_scp_tile_layout, 0, 512},
    {REGION_TYPE_GFX3, 0, &scn_tile_layout, 0, 512},
};

// Passed to the NVRAM handler as a template argument, so it has to remain a constant with static
// storage.
constexpr u8 default_eeprom[128] = {
    0x02, 0x01, 0x11, 0x12, 0x01, 0x01, 0x01, 0x00, 0x80, 0x80, 0x30, 0x01, 0x00, 0x00, 0x62, 0x45,
    0xe0, 0xa0, 0xff, 0x28, 0xff, 0xff, 0xfa, 0xd7, 0x33, 0x28, 0x00, 0x00, 0x33, 0x28, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xe0, 0xa0, 0xff, 0x28, 0xff, 0xff, 0xff, 0xff, 0xfa, 0xd7,
    0x33, 0x28, 0x00, 0x00, 0x33, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

void construct_undrfire(MachineDescription& md) {
    // IRQ 4 comes from VBLANK here, while IRQ 5 comes only from the timers that irq_request_w
    // arms.
    mdesc_add_cpu(md, "main", CPU_M68EC020, 16'000'000)->memory(main_map).vblank_irq(gen_irq4_hold);
    f3_sound_board(md, f3_sound_window_traits);
    mdesc_set_timing(md, 50, 0);
    md.machine_start_fn = undrfire_start;
    md.machine_reset_fn = f3snd_reset;
    md.nvram_fn = ec020_eeprom_nvram<default_eeprom>;
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 320, 256, {0, 319, 24, 255});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, colours);
    mdesc_set_video(md, undrfire_video_start, undrfire_video_update);
}

// The range 0 to 0x3ff fills the ten bits that gun_word keeps, and the rest value 0x200 is its
// middle.
constexpr auto gun(u32 type, int player) {
    return port(
        analog(0x3ff, type | ipf_player(player),
               {.rest = 0x200, .min = 0, .max = 0x3ff, .sensitivity = 20, .key_delta = 25}));
}

// Where the buttons lie in the words is not known beyond the EEPROM's bit.
constexpr auto ports = join(
    port(unknown_switches<0xffff>()),
    port(active_low(0x007f, IPT_UNKNOWN), active_high(0x0080, IPT_UNUSED),
         active_low(0x0100, IPT_COIN1), active_low(0x0200, IPT_COIN2),
         active_low(0x0400, IPT_START1), active_low(0x0800, IPT_START2),
         active_low(0x1000, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x2000, IPT_BUTTON1 | ipf_player(2)), active_low(0xc000, IPT_UNKNOWN)),
    port(unknown_switches<0xffff>()), gun(IPT_AD_STICK_X, 1), gun(IPT_AD_STICK_Y, 1),
    gun(IPT_AD_STICK_X, 2), gun(IPT_AD_STICK_Y, 2), port(on_when_high(0x01, "Show Gun Target")));

// Four files of 0x80000 bytes, interleaved for the 32-bit bus, fill the 0x200000 that main_map
// gives to ROM. The last file of the third graphics region goes to its top quarter and leaves a
// gap at 0x200000.
constexpr auto undrfire_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x200000), rom_interleaved(0, 0x80000, {"", "", "", ""}),
         rom_region(REGION_TYPE_CPU2, 0x140000), rom_interleaved(0x100000, 0x20000, {"", ""}),
         rom_image(REGION_TYPE_GFX1, "", 0x400000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x1000000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX3, 0x400000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x200000),
         rom_load("", 0x300000, 0x100000), rom_image(REGION_TYPE_USER1, "", 0x80000),
         rom_image(REGION_TYPE_SOUND1, "", 0x1000000)));

constexpr GameRecord games[] = {
    {"undrfire", "", "1993", "Under Fire (World)", "Taito Corporation Japan", construct_undrfire,
     ports, undrfire_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS, init_undrfire},
};

}  // namespace

// A const object at namespace level is private to its file unless declared extern, and it must
// stand outside the unnamed namespace to be linked from elsewhere.
extern const GameTable undrfire_games{games};

}  // namespace vesk
