// Mitchell's Mad Motor board: a 68000 with a reduced form of Data East's first 68000 video (a
// layer of 8 x 8 text that scrolls line by line, two playfields of 16 x 16 tiles, the second in
// one of two shapes, and sprites of up to eight columns), and a HuC6280 with a YM2203, a YM2151
// and two OKI M6295s.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "cpu/h6280/h6280.h"
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/dec0_video.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// CPU writes to tile RAM and to the scroll registers are recorded, changed tiles are marked, and
// the video update turns the result into a picture. It sets flip and scroll first, then draws from
// back to front: playfield 3 in the shape its register selects, playfield 2, the sprites and the
// text. The video start makes the tilemaps that the RAM handlers and the update use, so it has to
// come before them. On the sound side, commands from the main CPU raise one interrupt line of the
// HuC6280 and the YM2151 drives another.
MappedRam<u16> madmotor_pf1_data;       // 4,096 words
MappedRam<u16> madmotor_pf2_data;       // 1,024 words
MappedRam<u16> madmotor_pf3_data;       // 2,048 words
MappedRam<u16> madmotor_pf1_rowscroll;  // 1,024 words, the rows' offsets from 512 on
MappedRam<u16> madmotor_spriteram;

// Each playfield's 16 registers: word 0 bit 7 of the first flips the screen, word 3 of the third
// chooses its shape, words 8 and 9 are the x and y scroll.
struct {
    std::array<u16, 16> pf1_control{};
    std::array<u16, 16> pf2_control{};
    std::array<u16, 16> pf3_control{};
} video;

// Each layer on its own, as the tile writers name them as template arguments.
Tilemap* pf1_layer = nullptr;
Tilemap* pf2_layer = nullptr;
// Two views of madmotor_pf3_data, 32 x 64 and 128 x 16 tiles, both 2,048 words. Both are kept up
// to date, so that the shape can change from one frame to the next.
Tilemap* pf3_tall_layer = nullptr;
Tilemap* pf3_wide_layer = nullptr;

using VideoState = decltype(video);

// 64 rows of 8 lines: one scroll offset for each line of the text layer.
constexpr int text_rows = 512;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout madmotor_charlayout =
    column_pair_layout(8, 4096, 4, {0xc0000, 0x40000, 0x80000, 0});
// The plane offsets count bits. 2,048 tiles at 32 bytes a plane are 0x10000 bytes, or 0x80000
// bits, so the planes start 0x80000 apart and four fill the region's 0x40000 bytes.
constexpr GraphicsLayout madmotor_tilelayout =
    column_pair_layout(16, 2048, 4, {0x180000, 0x80000, 0x100000, 0});
constexpr GraphicsLayout madmotor_tilelayout2 =
    column_pair_layout(16, 4096, 4, {0x300000, 0x100000, 0x200000, 0});
constexpr GraphicsLayout madmotor_spritelayout =
    column_pair_layout(16, 8192, 4, {0x600000, 0x400000, 0x200000, 0});

// The order sets the numbers used elsewhere: 0 to 2 are template arguments of the tile functions,
// 3 is the sprites' set. An entry's 16 colours of 16 pens take 256 pens, so the four share 1,024
// without overlap.
constexpr GraphicsDecodeEntry madmotor_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &madmotor_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &madmotor_tilelayout, 512, 16},
    {REGION_TYPE_GFX3, 0, &madmotor_tilelayout2, 768, 16},
    {REGION_TYPE_GFX4, 0, &madmotor_spritelayout, 256, 16},
};

bool video_start_madmotor() {
    start_state("madmotor_video", video, video.pf1_control, video.pf2_control, video.pf3_control);
    pf1_layer = tilemap_new(deco16_plain_tile<madmotor_pf1_data, 0>, dec0_page_scan<5, 11, 12>,
                            TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    pf2_layer = tilemap_new(deco16_plain_tile<madmotor_pf2_data, 1>, dec0_page_scan<4, 9, 10>,
                            TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    // Opaque, as this is the back layer and the update fills no background: pixels let through
    // would show the last frame.
    pf3_tall_layer = tilemap_new(deco16_plain_tile<madmotor_pf3_data, 2>, dec0_page_scan<4, 10, 11>,
                                 TILEMAP_TYPE_OPAQUE, 16, 16, 32, 64);
    pf3_wide_layer = tilemap_new(deco16_plain_tile<madmotor_pf3_data, 2>, dec0_page_scan<4, 8, 11>,
                                 TILEMAP_TYPE_OPAQUE, 16, 16, 128, 16);
    if (!pf1_layer || !pf2_layer || !pf3_tall_layer || !pf3_wide_layer) return false;
    tilemap_set_clear_pen(pf1_layer, 0);
    tilemap_set_clear_pen(pf2_layer, 0);
    tilemap_set_scroll_row_count(pf1_layer, text_rows);
    return true;
}

// A sprite is one to eight columns of entries: the first gives the place, the code, the size and
// the colour; the others only make room, and a set bit 15 in one starts the next sprite early.
void madmotor_drawsprites(Bitmap* bitmap, const Rectangle* clip, bool flipscreen) {
    const GraphicsElement* const gfx = Machine->gfx[3];
    const MappedRam<u16>& ram = madmotor_spriteram;
    const u32 words = std::min<u32>(ram.count(), 0x400);
    const bool odd_frame = cpu_frame_number() & 1;
    // Nine bits with bit 8 as the sign: 0x1ff is -1. The places below are taken from 240, so a
    // larger value lies further left or up, and 0xf0 gives 0.
    const auto signed9 = [](u16 value) { return int(value & 0x1ff) - (bit(value, 8) ? 512 : 0); };
    for (u32 p = 0; p + 3 < words;) {
        const u16 y = ram[p];
        const u16 x = ram[p + 2];
        const u32 color = x >> 12;
        // A hidden sprite is still walked through below, since its columns must be skipped for the
        // next one to be found.
        const bool shown = !bit(x, 11) || odd_frame;
        bool flip_x = bit(y, 13);
        bool flip_y = bit(y, 14);
        const int h = 1 << bits(y, 11, 2);
        const int w = 1 << bits(y, 9, 2);
        u32 code = (ram[p + 1] & 0x1fffu) & ~u32(h - 1);
        int sx = 240 - signed9(x);
        int sy = 240 - signed9(y);
        int incy = -1;
        // sy is the bottom tile's place and rows go upward. Unflipped, with h 4 and code 0x100,
        // code becomes 0x103 and rows 0 to 3 take 0x103 down to 0x100, so the lowest code is on
        // top; flipped, 0x100 is at the bottom. This must be settled before the screen flip
        // inverts flip_y.
        if (!flip_y) {
            code += u32(h - 1);
            incy = 1;
        }
        int mult = -16;
        // With the screen flipped, places are mirrored and mult turns positive, so columns grow to
        // the right and rows downward, while the tile codes keep their order.
        if (flipscreen) {
            sy = 240 - sy;
            sx = 240 - sx;
            flip_x = !flip_x;
            flip_y = !flip_y;
            mult = 16;
        }
        for (int c = 0; c < w; ++c) {
            for (int r = 0; r < h && shown; ++r) {
                // When incy is -1 the product is negative or zero; as u32 it wraps, and the
                // subtraction then adds r. A further column starts h codes on.
                drawgfx(bitmap, gfx, code - u32(r * incy) + u32(h * c), color, flip_x, flip_y,
                        sx + mult * c, sy + mult * r, clip, DRAW_PEN, 0);
            }
            // At least one column is taken, so p advances and the outer loop ends. With w 4 and
            // bit 15 set in the third entry, two columns are drawn and that entry starts the next
            // sprite.
            p += 4;
            if (p + 3 >= words || bit(ram[p], 15)) break;
        }
    }
}

void video_update_madmotor(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = bit(video.pf1_control[0], 7);
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    for (int row = 0; row < text_rows; ++row) {
        // The cast keeps the sum to 16 bits: 0xfff0 + 0x20 gives 0x10. row is a line of the layer,
        // not of the screen, and 0 to 511 use words 512 to 1023 of the RAM.
        tilemap_set_row_xscroll(pf1_layer, row,
                                u16(video.pf1_control[8] + madmotor_pf1_rowscroll[u32(512 + row)]));
    }
    tilemap_set_col_yscroll(pf1_layer, 0, video.pf1_control[9]);
    tilemap_set_row_xscroll(pf2_layer, 0, video.pf2_control[8]);
    tilemap_set_col_yscroll(pf2_layer, 0, video.pf2_control[9]);
    for (Tilemap* layer : {pf3_tall_layer, pf3_wide_layer}) {
        tilemap_set_row_xscroll(layer, 0, video.pf3_control[8]);
        tilemap_set_col_yscroll(layer, 0, video.pf3_control[9]);
    }
    // Value 2 alone gives the tall shape; any other gives the wide one.
    tilemap_render(bitmap, clip, video.pf3_control[3] == 2 ? pf3_tall_layer : pf3_wide_layer);
    tilemap_render(bitmap, clip, pf2_layer);
    madmotor_drawsprites(bitmap, clip, flip);
    tilemap_render(bitmap, clip, pf1_layer);
}

constexpr auto& madmotor_pf1_data_w = wide_tile_ram_w<madmotor_pf1_data, pf1_layer>;
constexpr auto& madmotor_pf2_data_w = wide_tile_ram_w<madmotor_pf2_data, pf2_layer>;

// Both shapes of playfield 3 show the same RAM.
void madmotor_pf3_data_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 index = offset % madmotor_pf3_data.count();
    const u16 before = madmotor_pf3_data[index];
    combine_data(madmotor_pf3_data[index], data, mem_mask);
    if (madmotor_pf3_data[index] == before) return;
    // The index counts words of RAM, so it suits both shapes; each tilemap's own scan function
    // places it. Leaving one out would show old tiles after a change of shape.
    tilemap_dirty_tile(pf3_tall_layer, index);
    tilemap_dirty_tile(pf3_wide_layer, index);
}

// The member pointer picks the register array at compile time, so one body serves the three
// playfields and yields plain functions for the memory map. A new value shows at the next video
// update.
template <std::array<u16, 16> VideoState::*Control>
void control_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.*Control, offset), data, mem_mask);
}

constexpr auto& madmotor_pf1_rowscroll_w = shared_wide_ram_w<madmotor_pf1_rowscroll>;

constexpr auto& madmotor_pf1_control_w = control_w<&VideoState::pf1_control>;
constexpr auto& madmotor_pf2_control_w = control_w<&VideoState::pf2_control>;
constexpr auto& madmotor_pf3_control_w = control_w<&VideoState::pf3_control>;

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = 0, .state = LINE_HOLD};
constexpr auto& madmotor_sound_w = lsb_w<command_w<sound_command>>;

void madmotor_sound_irq(int state) { cpu_set_irq_line(1, 1, line_state(state != 0)); }

// clang-format off
constexpr MapRow<u16> madmotor_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,                        HANDLER_ROM},
    {0x180000, 0x18001f, {},                                 madmotor_pf1_control_w},
    {0x184000, 0x1847ff, shared_wide_ram_r<madmotor_pf1_rowscroll>, {madmotor_pf1_rowscroll_w, &madmotor_pf1_rowscroll}},
    {0x188000, 0x189fff, shared_wide_ram_r<madmotor_pf1_data>,          {madmotor_pf1_data_w, &madmotor_pf1_data}},
    {0x18c000, 0x18c001, HANDLER_NOP,                        HANDLER_NOP},
    {0x190000, 0x19001f, {},                                 madmotor_pf2_control_w},
    {0x198000, 0x1987ff, shared_wide_ram_r<madmotor_pf2_data>,          {madmotor_pf2_data_w, &madmotor_pf2_data}},
    {0x19c000, 0x19c001, HANDLER_NOP,                        {}},
    {0x1a0000, 0x1a001f, {},                                 madmotor_pf3_control_w},
    {0x1a4000, 0x1a4fff, shared_wide_ram_r<madmotor_pf3_data>,          {madmotor_pf3_data_w, &madmotor_pf3_data}},
    {0x3e0000, 0x3e3fff, HANDLER_RAM,                        HANDLER_RAM},
    {0x3e8000, 0x3e87ff, HANDLER_RAM,                        {HANDLER_RAM, &madmotor_spriteram}},
    {0x3f0000, 0x3f07ff, {},                                 {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x3f8002, 0x3f8003, in_port_0_word_r,                   {}},
    {0x3f8004, 0x3f8005, in_port_1_word_r,                   {}},
    {0x3f8006, 0x3f8007, in_port_2_word_r,                   {}},
    {0x3fc004, 0x3fc005, {},                                 madmotor_sound_w},
};

constexpr MapRow<u8> madmotor_sound_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x100000, 0x100000, YM2203_status_0_r,   YM2203_select_0_w},
    {0x100001, 0x100001, YM2203_status_0_r,   YM2203_data_0_w},
    {0x110000, 0x110000, YM2151_status_0_r,   YM2151_select_0_w},
    {0x110001, 0x110001, YM2151_status_0_r,   YM2151_data_0_w},
    {0x120000, 0x120001, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x130000, 0x130001, OKIM6295_status_1_r, OKIM6295_data_1_w},
    {0x140000, 0x140001, sound_latch_r,       {}},
    {0x1f0000, 0x1f1fff, HANDLER_RAM,         HANDLER_RAM},
    {0x1fec00, 0x1fec01, {},                  h6280_timer_w},
    {0x1ff402, 0x1ff403, {},                  h6280_irq_status_w},
};
// clang-format on

constexpr int madmotor_fm_clock = 3'579'805;

constexpr YM2203Interface madmotor_ym2203_interface{
    .num = 1, .baseclock = madmotor_fm_clock, .mixing_level = {level_pair(40, 40)}};
constexpr YM2151Interface madmotor_ym2151_interface{.num = 1,
                                                    .baseclock = madmotor_fm_clock,
                                                    .mixing_level = {stereo_levels(45, 45)},
                                                    .irq_handler = {madmotor_sound_irq}};
// The arrays go by chip: the second plays at twice the first's rate, from its own region and at
// half the level, and answers at 0x130000.
constexpr OKIM6295Interface madmotor_okim6295_interface{
    .num = 2,
    .frequency = {7757, 15514},
    .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .mixing_level = {50, 25}};

void construct_madmotor(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(madmotor_map)
        .vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "audio", CPU_H6280 | CPU_FLAG_AUDIO, 4'026'500)->memory(madmotor_sound_map);
    mdesc_set_timing(md, 58, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = madmotor_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_madmotor, video_update_madmotor);
    mdesc_add_sound(md, "", madmotor_ym2203_interface);
    mdesc_add_sound(md, "opm", madmotor_ym2151_interface);
    mdesc_add_sound(md, "oki", madmotor_okim6295_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number, u16 shift, u32 start) {
    // Both players share one port: shift 8 moves player 2's bits to the high byte, so that
    // player's start button is 0x80 << 8 = 0x8000.
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(number,
                      {.up = at(0x01), .down = at(0x02), .left = at(0x04), .right = at(0x08)}),
        buttons(number, {at(0x10), at(0x20)}), active_low(at(0x40), IPT_UNUSED),
        active_low(at(0x80), start));
}

// The memory map reads the three ports by number: the sticks at 0x3f8002, the switches at 0x3f8004
// and the coins at 0x3f8006.
constexpr auto input_ports_madmotor = join(
    port(player(1, 0, IPT_START1), player(2, 8, IPT_START2)),
    port(deco16_coin_switches, on_when_low(0x0080, "Unknown", is_default),
         dip(0x0300, "Lives",
             {{0x0000, "2"}, {0x0300, "3", is_default}, {0x0200, "4"}, {0x0100, "5"}}),
         dip(0x0c00, "Difficulty",
             {{0x0800, "Easy"},
              {0x0c00, "Normal", is_default},
              {0x0400, "Hard"},
              {0x0000, "Hardest"}}),
         on_when_low(0x1000, "Unknown", is_default), on_when_low(0x2000, "Unknown", is_default),
         dip(0x4000, "Allow Continue", {{0x0000, "No"}, {0x4000, "Yes", is_default}}),
         on_when_low(0x8000, "Demo Sounds", is_default)),
    deco16_coin_port);

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto madmotor_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x20000), unnamed_image(REGION_TYPE_SOUND2, 0x20000));

constexpr GameRecord games[] = {
    {"madmotor", "", "1989", "Mad Motor", "Mitchell", construct_madmotor, input_ports_madmotor,
     madmotor_roms, ORIENT_ROT0},
};

}  // namespace

// extern gives this const table external linkage, so that other sources can refer to it.
extern const GameTable madmotor_games{games};

}  // namespace vesk
