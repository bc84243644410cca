// Konami's Mikie: a 6809 with one 32 x 32 character layer kept drawn in a bitmap, 16x16 sprites
// from two graphics sets that lie interleaved in their ROMs, and eight palette banks that the
// characters and sprites share; 256 colours come from three 4-bit PROMs. Its sound board is a Z80
// with two SN76496, which paces itself by a timer read from its own cycle count.
#include "audio/psg/sn76496.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// Writes by the main CPU land in mapped RAM and a few latches, and each video update builds the
// picture from them: changed character cells are redrawn into a kept bitmap, that bitmap is copied
// out, and the sprites go on top. The palette bank and the flip lie in `board` and reach both
// kinds of graphics. A sound command takes two steps, a byte into the latch and then a change of
// the trigger from 0 to 1.
MappedRam<u8> sprites;  // attribute, y, code, x

struct {
    u8 palette_bank = 0;  // 0-7
    bool flip = false;
    // The whole byte last written, since the test for an edge compares full values and not one
    // bit.
    u8 trigger = 0;
} board;

// --- Video --------------------------------------------------------------------------------------

bool video_start_mikie() {
    start_state("mikie", board, board.palette_bank, board.flip, board.trigger);
    return video_start_generic();
}

// Characters stay drawn from frame to frame, so a cell painted with the old bank or flip would
// linger after a plain assignment; both settings therefore go through vh_set_attribute.
void mikie_palettebank_w(u32, u8 data) { vh_set_attribute(&board.palette_bank, u8(data & 7)); }
void mikie_flipscreen_w(u32, u8 data) { vh_set_attribute(&board.flip, bit(data, 0)); }

void draw_character(u32 offset) {
    const u8 attr = colorram[offset];
    const KonamiPlace at = konami8_cell(offset, 32, 32, bit(attr, 6), bit(attr, 7), board.flip);
    // Bit 5 of the attribute becomes bit 8 of the code and the bank goes above the four colour
    // bits. With bank 3, attribute 0x25 and code 0x12, this draws character 0x112 in colour 0x35.
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + ((attr & 0x20u) << 3),
            u32(board.palette_bank) << 4 | (attr & 15), at.flip_x, at.flip_y, at.x, at.y,
            &Machine->visible_area, DRAW_OPAQUE);
}

void video_update_mikie(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters(draw_character);
    copy_generic_bitmap(bitmap, clip);
    walk_sprites<4>(sprites.span(), [&](auto sprite) {
        const u8 attr = sprite[0];
        const u8 c = sprite[2];
        // The eight bits of the code are gathered from two bytes, since bit 6 of `c` picks the
        // graphics set instead. With c = 0x85 and attr = 0x40 the parts are 0x05, 0x40 and 0x80,
        // so the code is 0xc5 in the first set.
        const u32 code = (c & 0x3fu) | (c & 0x80u) >> 1 | (attr & 0x40u) << 1;
        bool flip_y = bit(attr, 5);
        // A stored y of 100 puts the top line at 144, or at 98 when the screen is flipped.
        int y = 244 - sprite[1];
        if (board.flip) {
            y = sprite[1] - 2;
            flip_y = !flip_y;
        }
        // The x counter has eight bits: a sprite that runs past the right edge goes on at the left.
        for (const int x : {int(sprite[3]), sprite[3] - 256}) {
            // At x = 250 the second pass draws at -6, which leaves the sprite's last ten columns
            // on screen columns 0 to 9. At x = 100 it draws at -156, where the clip drops it
            // whole. Attribute bit 4 works inverted: a clear bit flips the sprite sideways.
            drawgfx(bitmap, Machine->gfx[bit(c, 6) ? 2 : 1], code,
                    u32(board.palette_bank) << 4 | (attr & 15), !bit(attr, 4), flip_y, x, y, clip,
                    DRAW_PEN, 0);
        }
    });
}

void palette_init_mikie(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8_banks(colortable, prom);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int sound_cpu = 1;

// Only a write of 1 after a 0 interrupts the sound CPU.
void mikie_sh_irqtrigger_w(u32, u8 data) {
    // The writes 0, 1, 1 interrupt once. The writes 0, 2, 1 do not interrupt at all, because the
    // stored value is 2 when the 1 arrives; a 0 has to come first again.
    if (board.trigger == 0 && data == 1) {
        cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
    }
    board.trigger = data;
}

// The value steps every 512 cycles, about 143 microseconds at this clock, and wraps to 0 after 256
// steps, about 37 milliseconds.
u8 mikie_sh_timer_r(u32) { return u8(cpu_gettotalcycles() / 512); }

void mikie_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> mikie_map[] = {
    {0x0000, 0x00ff, HANDLER_RAM, HANDLER_RAM},
    {0x2000, 0x2001, {},          mikie_coin_counter_w},
    {0x2002, 0x2002, {},          mikie_sh_irqtrigger_w},
    {0x2006, 0x2006, {},          mikie_flipscreen_w},
    {0x2007, 0x2007, {},          interrupt_enable_w},
    {0x2100, 0x2100, {},          watchdog_kick_w},
    {0x2200, 0x2200, {},          mikie_palettebank_w},
    {0x2400, 0x2400, in_port_0_r, sound_latch_w},
    {0x2401, 0x2401, in_port_1_r, {}},
    {0x2402, 0x2402, in_port_2_r, {}},
    {0x2403, 0x2403, in_port_3_r, {}},
    {0x2500, 0x2500, in_port_4_r, {}},
    {0x2501, 0x2501, in_port_5_r, {}},
    {0x2800, 0x288f, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x2890, 0x37ff, HANDLER_RAM, HANDLER_RAM},
    {0x3800, 0x3bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x3c00, 0x3fff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x4000, 0xffff, HANDLER_ROM, {}},
    {0x6000, 0xffff, {},          HANDLER_ROM},
};

constexpr MapRow<u8> mikie_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,      HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,      HANDLER_RAM},
    {0x8000, 0x8001, {},               HANDLER_NOP},
    {0x8002, 0x8002, {},               SN76496_command_0_w},
    {0x8003, 0x8003, sound_latch_r,    {}},
    {0x8004, 0x8004, {},               SN76496_command_1_w},
    {0x8005, 0x8005, mikie_sh_timer_r, {}},
    {0x8079, 0x8079, {},               HANDLER_NOP},
};
// clang-format on

// Two sets a byte apart in the same ROMs; a sprite's four columns of 4 pixels lie out of order.
constexpr GraphicsLayout mikie_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 256,
    .planes = 4,
    .plane_offset = {0, 4, REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4},
    .x_offset = steps(256, 4) + steps(128, 4) + steps(0, 4) + steps(384, 4),
    .y_offset = steps(0, 8, 16) + steps(512, 8, 16),
    .element_increment = 1024};

// Each entry has 128 groups of 16 colours, so characters fill table places 0 to 2047 and both
// sprite sets share 2048 to 4095; that is the 4096 given to mdesc_set_palette. The last two
// entries differ only in their start, byte 0 or byte 1.
constexpr GraphicsDecodeEntry mikie_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &mikie_sprite_layout, 2048, 128},
    {REGION_TYPE_GFX2, 1, &mikie_sprite_layout, 2048, 128},
};

constexpr SN76496Interface mikie_sn76496_interface{
    .num = 2, .baseclock = {1'789'750, 3'579'500}, .mixing_level = {60, 60}};

void construct_mikie(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'250'000)->memory(mikie_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(mikie_sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = mikie_graphics;
    mdesc_set_palette(md, 256, 4096, palette_init_mikie);
    mdesc_set_video(md, video_start_mikie, video_update_mikie);
    mdesc_add_sound(md, "sn76496", mikie_sn76496_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto mikie_player(int player) {
    return port(joystick_4way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// The order fixes the port numbers that mikie_map reads: system 0, players 1 and 2, then the three
// switch banks as 3, 4 and 5. A port put in between would shift those after it.
constexpr auto mikie_ports = join(
    konami_system_port, mikie_player(1), mikie_player(2),
    port(dip(0x01, "Flip Screen", {{0x00, "Off", is_default}, {0x01, "On"}}),
         dip(0x02, "Controls", {{0x00, "Single", is_default}, {0x02, "Dual"}}),
         active_low(0xfc, IPT_UNUSED)),
    konami_coinage_known_port(),
    port(dip(0x03, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x00),
         dip(0x18, "Bonus Life",
             {{0x18, "20000 50000", is_default},
              {0x10, "30000 60000"},
              {0x08, "30000"},
              {0x00, "40000"}}),
         dip(0x60, "Difficulty",
             {{0x60, "Easy", is_default}, {0x40, "Medium"}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         konami_demo_sounds));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto mikie_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x6000, 0xa000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
         rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE), konami8_rgb_proms_roms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord mikie{"mikie", "", "1984", "Mikie", "Konami",
    construct_mikie, mikie_ports, mikie_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    mikie,
    clone_of(mikie, "mikiej", "Shinnyuushain Tooru-kun"),
    clone_of(mikie, "mikiehs", "Mikie (High School Graffiti)"),
};
// clang-format on

}  // namespace

extern const GameTable mikie_games{games};

}  // namespace vesk
