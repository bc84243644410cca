// Atari Games' Escape from the Planet of the Robot Monsters board: two 68000s that share 64 KB of
// RAM, a JSA I sound board with a TMS5220, a 64 x 64 playfield with an upper colour word, linked
// motion objects drawn last to first, and a text layer whose two last words set the scrolls. The
// second 68000 waits in reset until the first lets it go. The Klax prototypes run on this board
// with one 68000 and a JSA II sound board.
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Both 68000s are given this clock.
constexpr int main_clock = 7'159'090;
constexpr int shared_bank = 1;
// In bytes: 0x16cc00, where init_eprom puts the handlers, less 0x160000, where the bank starts.
// The three have to agree.
constexpr u32 sync_offset = 0xcc00;  // of the word both CPUs poll, in the shared RAM

// The second CPU's flag stays false on the Klax board, whose init function does not touch it.
struct {
    u32 last_adc_offset = 0;
    bool second_68000 = false;  // set by the init function for the run
} board;

// The flag for the second CPU is not handed to start_state: it follows from the game chosen and
// does not change while the game runs.
void eprom_start() {
    atarisvc_start();
    start_state("eprom", board, board.last_adc_offset);
}

// --- Interrupts and the second CPU --------------------------------------------------------------

void irq_level(int cpu, int level) {
    // The 68000 takes one encoded level, not separate lines, so a fall from 6 to 4 is just an
    // assert of 4. Level 0 stands for nothing pending and becomes a clear.
    if (level > 0) {
        cpu_set_irq_line(cpu, level, LINE_ASSERT);
    } else {
        cpu_set_irq_line(cpu, 7, LINE_CLEAR);
    }
}

// The sound board interrupts the first CPU only.
void eprom_update_interrupts() {
    // The order of the tests is the priority: with both pending the sound's 6 replaces the video's
    // 4. Once the sound is served, the next call works the level out afresh and the video's 4
    // comes back.
    int level = 0;
    if (atarisvc_video_int_state()) level = 4;
    if (atarisvc_sound_int_state()) level = 6;
    irq_level(0, level);
    // Without the flag this would reach the wrong processor: on the Klax board CPU 1 is the sound
    // board's.
    if (board.second_68000) irq_level(1, atarisvc_video_int_state() ? 4 : 0);
}

// The second CPU runs while bit 0 is set.
void eprom_latch_w(u32, u16 data, u16 mem_mask) {
    // A write to the high byte alone leaves the reset line as it is. The latch is in the second
    // CPU's map too, so that CPU can also put itself into reset.
    if (accessing_low_byte(mem_mask)) {
        cpu_drive_reset_line(1, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
    }
}

// The offset counts bytes, so it is added before the cast to words. The place is looked up at each
// call, and both CPUs reach the same word.
u16* sync_word() { return reinterpret_cast<u16*>(bank_base(shared_bank) + sync_offset); }

// The handler is installed for a single word, so the offset has nothing to tell.
u16 eprom_sync_r(u32, u16) { return *sync_word(); }

// A change of the high byte lets the other CPU see it at once.
void eprom_sync_w(u32, u16 data, u16 mem_mask) {
    u16& word = *sync_word();
    // Kept before the write is merged in, as the test below needs the old value. From 0x0012, a
    // write of 0x01 to the high byte gives 0x0112 and yields; a repeat of the same write changes
    // nothing and does not, nor does a write to the low byte.
    const u16 previous = word;
    combine_data(word, data, mem_mask);
    if ((previous ^ word) & 0xff00) cpu_yield_until_timeslice();
}

// --- Inputs -------------------------------------------------------------------------------------

u16 eprom_special_port1_r(u32, u16) {
    // Bits 2-4 of the port are active low and unused, so they rest at 1 and each flip makes a 0.
    // With just a byte from the sound board waiting, 0x1c becomes 0x18 and then 0x08: bit 2 low
    // says there is something to read, bit 3 would go low while the sound board has not taken its
    // own byte.
    u16 value = u16(input_port_read(1));
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x0004;
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0008;
    // Bit 4 is flipped on each read, so it reads as 0.
    return u16(value ^ 0x0010);
}

// Each read gives the channel that the address of the read before it named.
u16 eprom_adc_r(u32 offset, u16) {
    // Channels 0-3 are ports 2-5: player 1's Y and X, then player 2's Y and X. The value must be
    // taken before the new offset is stored. Reads at offsets 1 and then 2 give channel 1 on the
    // second. The two CPUs share the one stored offset, so a read by either picks the channel for
    // the other's next.
    const u16 value = u16(input_port_read(2 + int(board.last_adc_offset & 3)));
    board.last_adc_offset = offset;
    return value;
}

// --- Video --------------------------------------------------------------------------------------

// The scrolls stand in the text layer's last two words, read at the top of the frame.
void eprom_scanline_update(int scanline) {
    if (scanline != 0 || !atarian_0_base.base) return;
    // Word 0x780 begins row 30 of the text layer, just below the 30 rows that the 240 lines show.
    // The shift leaves nine bits, 0-511, which is the playfield's 64 tiles of 8 pixels: 0x0800
    // gives 16.
    const int xscroll = atarian_0_base[0x780] >> 7;
    const int yscroll = atarian_0_base[0x781] >> 7;
    ataripf_set_xscroll(0, xscroll, 0);
    ataripf_set_yscroll(0, yscroll, 0);
    // The objects get the playfield's scrolls, so that they stay in place on it as it moves.
    atarimo_set_xscroll(0, xscroll, 0);
    atarimo_set_yscroll(0, yscroll, 0);
}

// The map runs down the columns: the tile at column 2, row 3 is word 2 * 64 + 3 = 131. The tile
// word fills the low 16 bits and the upper word lies above it, which is why the colour mask starts
// at bit 16. Sixteen colours of 16 pens make up max_colors.
constexpr AtariPlayfieldDesc eprom_playfield{.gfx_index = 0,
                                             .cols = 64,
                                             .rows = 64,
                                             .xmult = 64,
                                             .ymult = 1,
                                             .palette_base = 0x200,
                                             .max_colors = 0x100,
                                             .tile_mask = 0x7fff,
                                             .color_mask = 0xf0000,
                                             .hflip_mask = 0x8000};

// Four words an object. The link's ten bits reach 1024 objects, just what the 0x2000 bytes of
// sprite RAM hold. One slip word serves 8 lines, so the 64 words of slip RAM cover 512 lines.
// Objects use the same tiles as the playfield, but colours from 0x100. The priority is not used in
// drawing the object itself; eprom_overrender_cb weighs it.
constexpr AtariMotionObjectDesc eprom_motion_objects{.gfx_index = 0,
                                                     .banks = 1,
                                                     .linked = 1,
                                                     .reverse = 1,
                                                     .slip_height = 8,
                                                     .update_interval = 1,
                                                     .palette_base = 0x100,
                                                     .max_colors = 0x100,
                                                     .link = mo_word(0, 0x03ff),
                                                     .code = mo_word(1, 0x7fff),
                                                     .color = mo_word(2, 0x000f),
                                                     .x = mo_word(2, 0xff80),
                                                     .y = mo_word(3, 0xff80),
                                                     .width = mo_word(3, 0x0070),
                                                     .height = mo_word(3, 0x0007),
                                                     .hflip = mo_word(3, 0x0008),
                                                     .priority = mo_word(2, 0x0030)};

// Characters have 4 pens, so the layer's 0x100 colours are 64 sets from the start of the palette,
// below the objects at 0x100 and the playfield at 0x200.
constexpr AtariAlphaDesc eprom_alpha{.gfx_index = 1,
                                     .cols = 64,
                                     .rows = 32,
                                     .palette_base = 0,
                                     .max_colors = 0x100,
                                     .color_spread_mask = 0x000f,
                                     .tile_mask = 0x03ff,
                                     .color_mask = 0x7c00,
                                     .opaque_mask = 0x8000};

// The first layer that fails ends the chain, and the layers after it are not set up.
bool eprom_video_start() {
    return ataripf_init(0, eprom_playfield) && atarimo_init(0, eprom_motion_objects) &&
           atarian_init(0, eprom_alpha);
}

// Playfield colours 13 and up cover objects of priority 0, 14 and up priority 1, 15 priority 2;
// nothing covers priority 3. Only the object's pens 8 and up are covered.
int eprom_overrender_cb(AtariPfOverrenderData& data, int stage) {
    // Stage 0 is asked about the object and sets how the playfield goes back over it; stage 1 is
    // asked about a playfield colour.
    if (stage == 0) {
        if (data.mo_priority == 3) return 0;
        data.draw_mode = DRAW_PENS;
        // One bit a pen: 0xff00 names pens 8-15.
        data.transparent = 0xff00;
        data.priority_mask = 1;
        return 1;
    }
    // An object of priority 1 is covered from colour 14 up. The playfield's colour has four bits,
    // so priority 3, which would need 16, could not be covered here either.
    return stage == 1 && data.pf_color >= data.mo_priority + 13;
}

// The order is the layering. The playfield has to be there before the objects, whose callback
// decides where it comes back over them; the text goes on last and covers both.
void eprom_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, eprom_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

void reset_common() {
    // The interrupt code is given the function that turns its states into levels for this board,
    // and the timer the function that reads the scrolls, called at steps of 8 lines.
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(eprom_update_interrupts);
    atarisvc_scanline_timer_reset(eprom_scanline_update, 8);
    atarijsa_reset();
}

// CPU 1 is held until the first CPU writes a 1 to bit 0 of the latch. The Klax board uses
// reset_common alone, since its CPU 1 is the sound processor and must not be held here.
void eprom_machine_reset() {
    reset_common();
    cpu_drive_reset_line(1, LINE_ASSERT);
}

// clang-format off
constexpr MapRow<u16> eprom_map[] = {
    {0x000000, 0x09ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x0e0000, 0x0e0fff, atarisvc_eeprom_r,     {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x160000, 0x16ffff, HANDLER_BANK1,         HANDLER_BANK1},
    {0x1f0000, 0x1fffff, {},                    atarisvc_eeprom_enable_w},
    {0x260000, 0x26000f, in_port_0_word_r,      {}},
    {0x260010, 0x26001f, eprom_special_port1_r, {}},
    {0x260020, 0x26002f, eprom_adc_r,           {}},
    {0x260030, 0x260031, atarisvc_sound_r,      {}},
    {0x2e0000, 0x2e0001, {},                    watchdog_kick16_w},
    {0x360000, 0x360001, {},                    atarisvc_video_int_ack_w},
    {0x360010, 0x360011, {},                    eprom_latch_w},
    {0x360020, 0x360021, {},                    atarisvc_sound_reset_w},
    {0x360030, 0x360031, {},                    atarisvc_sound_w},
    {0x3e0000, 0x3e0fff, HANDLER_RAM,           {paletteram16_IIIIRRRRGGGGBBBB_w, &paletteram16}},
    {0x3f0000, 0x3f1fff, HANDLER_RAM,           {ataripf_0_simple_w, &ataripf_0_base}},
    {0x3f2000, 0x3f3fff, HANDLER_RAM,           {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3f4000, 0x3f4f7f, HANDLER_RAM,           {atarian_0_vram_w, &atarian_0_base}},
    {0x3f4f80, 0x3f4fff, HANDLER_RAM,           {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x3f5000, 0x3f7fff, HANDLER_RAM,           HANDLER_RAM},
    {0x3f8000, 0x3f9fff, HANDLER_RAM,           {ataripf_0_upper_msb_w, &ataripf_0_upper}},
};

// The second CPU has the same input, sound and latch addresses as the first, but no palette, video
// RAM or EEPROM: what it wants shown has to pass through the shared bank at 0x160000.
constexpr MapRow<u16> eprom_second_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x160000, 0x16ffff, HANDLER_BANK1,         HANDLER_BANK1},
    {0x260000, 0x26000f, in_port_0_word_r,      {}},
    {0x260010, 0x26001f, eprom_special_port1_r, {}},
    {0x260020, 0x26002f, eprom_adc_r,           {}},
    {0x260030, 0x260031, atarisvc_sound_r,      {}},
    {0x360000, 0x360001, {},                    atarisvc_video_int_ack_w},
    {0x360010, 0x360011, {},                    eprom_latch_w},
    {0x360020, 0x360021, {},                    atarisvc_sound_reset_w},
    {0x360030, 0x360031, {},                    atarisvc_sound_w},
};
// clang-format on

constexpr GraphicsLayout eprom_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(1, 2), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// Each byte holds four pixels, one plane in each nibble, so a row takes two bytes and a character
// 16. The 0x4000 bytes of the region make 1024 characters, the range of the text layer's tile
// mask.
constexpr GraphicsLayout eprom_alpha_layout{.width = 8,
                                            .height = 8,
                                            .total = WHOLE_REGION,
                                            .planes = 2,
                                            .plane_offset = {0, 4},
                                            .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                            .y_offset = steps(0, 8, 16),
                                            .element_increment = 128};

// The tiles' 32 sets of 16 start at colour 256 and run to 0x2ff, which takes in both the objects'
// colours and the playfield's.
constexpr GraphicsDecodeEntry eprom_graphics[] = {
    {REGION_TYPE_GFX1, 0, &eprom_tile_layout, 256, 32},
    {REGION_TYPE_GFX2, 0, &eprom_alpha_layout, 0, 64},
};

// The board with one 68000, as the Klax prototypes have it.
void eprom_board(MachineDescription& md) {
    // The vertical blank raises the video state through the first CPU; eprom_update_interrupts
    // then passes it to the second, which is why that one is added without an interrupt of its
    // own.
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(eprom_map)
        .vblank_irq(atarisvc_video_int_raise);
    md.machine_start_fn = eprom_start;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    // The CPUs change over ten times a frame. Where that is too coarse for their polling,
    // eprom_sync_w gives up its slice early.
    md.slices_per_frame = 10;
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = eprom_graphics;
    // One colour for each word of the 0x1000 bytes of palette RAM.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, eprom_video_start, eprom_video_update);
}

// The order of the calls numbers the CPUs: main 0, second 1, sound 2. The interrupt, reset and
// init functions rely on these numbers.
void eprom_machine(MachineDescription& md) {
    eprom_board(md);
    mdesc_add_cpu(md, "second", CPU_M68000, main_clock)->memory(eprom_second_map);
    md.machine_reset_fn = eprom_machine_reset;
    jsa_i_tms5220_config(md);
}

// With no second 68000 the sound CPU is number 1.
void klaxp_machine(MachineDescription& md) {
    eprom_board(md);
    md.machine_reset_fn = reset_common;
    jsa_ii_config(md);
}

void init_eprom() {
    atarisvc_eeprom_default = {};
    board.second_68000 = true;
    // Sound CPU 2, coins on port 6, and the service switch in bit 0x0002 of port 1: the numbers
    // follow the order of the CPUs and of eprom_ports, and change with them.
    atarijsa_init(2, 6, 1, 0x0002);
    atarisvc_init_6502_speedup(2, 0x4158, 0x4170);
    // These take the one word out of the bank for both CPUs, so that either one's write can hand
    // over to the other. The rest of the bank stays plain memory.
    for (int cpu = 0; cpu < 2; ++cpu) {
        install_mem_read16_handler(cpu, 0x16cc00, 0x16cc01, eprom_sync_r);
        install_mem_write16_handler(cpu, 0x16cc00, 0x16cc01, eprom_sync_w);
    }
}

void init_klaxp() {
    atarisvc_eeprom_default = {};
    // One CPU fewer and no stick ports, so the sound CPU is 1 and the coins are on port 2.
    atarijsa_init(1, 2, 1, 0x0002);
    atarisvc_init_6502_speedup(1, 0x4159, 0x4171);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// Start doubles as the second button; on the Klax prototypes as the first.
constexpr auto eprom_buttons(int player) {
    return join(active_low(0x0100, player == 1 ? IPT_START1 : IPT_START2),
                buttons(player, {0x0200, 0x0100, 0x0800}), active_low(0x0400, IPT_UNUSED),
                active_low(0xf000, IPT_UNUSED));
}

// Bits 2-4 must rest at 1 here, because eprom_special_port1_r makes its flags by flipping them.
constexpr auto eprom_system_bits =
    join(active_low(0x0001, IPT_VBLANK), service_mode(0x0002), active_low(0x001c, IPT_UNUSED),
         active_low(0x00e0, IPT_UNUSED));

// The stick moves 0x70 either way from its rest at 0x80.
constexpr auto stick_axis(int player, u32 axis, u32 reverse) {
    return port(analog(0x00ff, axis | reverse | ipf_player(player),
                       {.rest = 0x80, .min = 0x10, .max = 0xf0, .sensitivity = 100}));
}

constexpr auto jsa_coins = port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
                                active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED));

// clang-format off
constexpr auto eprom_ports = join(
    port(active_low(0x00ff, IPT_UNUSED), eprom_buttons(1)),
    port(eprom_system_bits, eprom_buttons(2)),
    stick_axis(1, IPT_AD_STICK_Y, 0),
    stick_axis(1, IPT_AD_STICK_X, IPF_REVERSE),
    stick_axis(2, IPT_AD_STICK_Y, 0),
    stick_axis(2, IPT_AD_STICK_X, IPF_REVERSE),
    jsa_coins);

// Bit 0x0100 is both start and the first button, so either input pulls it low.
constexpr auto klaxp_controls(int player) {
    return join(active_low(0x0100, player == 1 ? IPT_START1 : IPT_START2),
                buttons(player, {0x0100, 0x0200, 0x0400, 0x0800}),
                joystick_8way(player, {.up = 0x8000, .down = 0x4000, .left = 0x2000,
                                       .right = 0x1000}));
}

constexpr auto klaxp_ports = join(
    port(active_low(0x00ff, IPT_UNUSED), klaxp_controls(1)),
    port(eprom_system_bits, klaxp_controls(2)),
    jsa_coins);

// The pairs are the two byte halves of the 68000's words. The second CPU's top 0x20000 bytes are
// copied from the first's, so that region has to be loaded before. Of the sound ROM's 64 KB the
// first 0x4000 go to 0x10000, above the processor's address space, and the rest to 0x4000.
constexpr auto eprom_roms = join(
    rom_region(REGION_TYPE_CPU1, 0xa0000),
    rom_interleaved(0x00000, 0x10000, {"136069.50a", "136069.40a"}),
    rom_interleaved(0x20000, 0x10000, {"136069.50b", "136069.40b"}),
    rom_interleaved(0x40000, 0x10000, {"136069.50d", "136069.40d"}),
    rom_interleaved(0x60000, 0x10000, {"136069.40k", "136069.50k"}),
    rom_region(REGION_TYPE_CPU2, 0x80000),
    rom_interleaved(0x00000, 0x10000, {"136069.10s", "136069.10u"}),
    rom_copy(REGION_TYPE_CPU1, 0x60000, 0x60000, 0x20000),
    rom_region(REGION_TYPE_CPU3, 0x14000),
    rom_load("136069.7b", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region_series(REGION_TYPE_GFX1, 0x100000,
                      {"136069.47s", "136069.43s", "136069.38s", "136069.32s",
                       "136069.76s", "136069.70s", "136069.64s", "136069.57s",
                       "136069.47u", "136069.43u", "136069.38u", "136069.32u",
                       "136069.76u", "136069.70u", "136069.64u", "136069.57u"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "1360691.25d", 0x4000, REGIONFLAG_DISPOSE));

// The prototypes' files past their program pair have no names of their own here.
constexpr auto klaxp1_roms = join(
    rom_region(REGION_TYPE_CPU1, 0xa0000),
    rom_interleaved(0x00000, 0x10000, {"klax_ft1.50a", "klax_ft1.40a"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("klaxsnd.10c", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    unnamed(join(rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
                 rom_series(0x00000, 0x10000, {"", "", "", ""}))),
    rom_image(REGION_TYPE_GFX2, "klax125d", 0x4000, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_SOUND1, 0x20000, {"klaxadp0.1f", "klaxadp1.1e"}));
// clang-format on

constexpr auto eprom2_roms = unnamed(eprom_roms);
constexpr auto klaxp2_roms = unnamed(klaxp1_roms);

// Kept apart from the table so that clone_of can start from it and replace just the ROM list.
constexpr GameRecord eprom{"eprom",       "",
                           "1989",        "Escape from the Planet of the Robot Monsters (set 1)",
                           "Atari Games", eprom_machine,
                           eprom_ports,   eprom_roms,
                           ORIENT_ROT0,   init_eprom};

constexpr GameRecord klaxp1{"klaxp1",      "klax",        "1989",      "Klax (prototype set 1)",
                            "Atari Games", klaxp_machine, klaxp_ports, klaxp1_roms,
                            ORIENT_ROT0,   init_klaxp};

constexpr GameRecord games[] = {
    eprom,
    clone_of(eprom, "eprom2", "Escape from the Planet of the Robot Monsters (set 2)",
             {.rom_list = eprom2_roms}),
    klaxp1,
    {"klaxp2", "klax", "1989", "Klax (prototype set 2)", "Atari Games", klaxp_machine, klaxp_ports,
     klaxp2_roms, ORIENT_ROT0, init_klaxp},
};

}  // namespace

extern const GameTable eprom_games{games};

}  // namespace vesk
