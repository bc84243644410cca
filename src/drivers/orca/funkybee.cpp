// Orca's Funky Bee board: one Z80, a playfield of 32 x 32 characters kept in a bitmap whose upper
// 28 rows scroll sideways, 16 sprites of 8x32 pixels, two columns of characters placed anywhere
// in x over everything, a PROM palette of 32 colours and an AY-3-8910 that also reads the
// switches. A latch picks one of two graphics ROMs for characters and sprites alike.
#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"
#include "drivers/orca/marineb.h"

namespace vesk {
namespace {

struct {
    u8 scroll = 0;
    int gfx_bank = 0;
} board;

void machine_start_funkybee() { start_state("funkybee", board, board.scroll, board.gfx_bank); }

// The characters' set; the sprites' is two on.
int gfx_set() { return board.gfx_bank & 1; }

// --- The board ----------------------------------------------------------------------------------

void funkybee_scroll_w(u32, u8 data) { board.scroll = data; }

void funkybee_gfx_bank_w(u32, u8 data) { vh_set_attribute(&board.gfx_bank, int(bit(data, 0))); }

void funkybee_coin_counter_w(u32 offset, u8 data) { coin_counter_update(int(offset & 1), data); }

u8 funkybee_input_port_0_r(u32 offset) {
    watchdog_kick_r(offset);
    return u8(input_port_read(0));
}

// clang-format off
constexpr MapRow<u8> funkybee_map[] = {
    {0x0000, 0x4fff, HANDLER_ROM,             HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,             HANDLER_RAM},
    {0xa000, 0xbfff, HANDLER_RAM,             {generic_videoram_w, &videoram, &videoram_size}},
    {0xc000, 0xdfff, HANDLER_RAM,             {generic_colorram_w, &colorram}},
    {0xe000, 0xe000, {},                      funkybee_scroll_w},
    {0xe802, 0xe803, {},                      funkybee_coin_counter_w},
    {0xe805, 0xe805, {},                      funkybee_gfx_bank_w},
    {0xf000, 0xf000, HANDLER_NOP,             {}},
    {0xf800, 0xf800, funkybee_input_port_0_r, watchdog_kick_w},
    {0xf801, 0xf801, in_port_1_r,             {}},
    {0xf802, 0xf802, in_port_2_r,             {}},
};

constexpr MapRow<u8> funkybee_io[] = {
    {0x00, 0x00, {},              AY8910_select_0_w},
    {0x01, 0x01, {},              AY8910_data_0_w},
    {0x02, 0x02, AY8910_data_0_r, {}},
};
// clang-format on

// --- Video --------------------------------------------------------------------------------------

// The playfield's cell (x, y) is byte 256y + x; the rest of each row holds sprites and the columns.
void draw_cell(u32 offset) {
    const u32 column = offset % 256;
    if (column >= 32) return;
    drawgfx(generic_bitmap, Machine->gfx[gfx_set()], videoram[offset], colorram[offset] & 3u, false,
            false, 8 * int(column), 8 * int(offset / 256 % 32), nullptr, DRAW_OPAQUE);
}

void funkybee_draw_playfield(Bitmap* bitmap) {
    redraw_dirty_characters(draw_cell);
    int scrolls[32] = {};
    for (int row = 0; row < 28; ++row) scrolls[row] = -board.scroll;
    copybitmap_scroll(bitmap, generic_bitmap, scrolls, {}, &Machine->visible_area, DRAW_OPAQUE);
}

void draw_sprites(Bitmap* bitmap) {
    for (u32 i = 16; i-- > 0;) {
        const u8 attr = videoram[0x1e00 + i];
        drawgfx(bitmap, Machine->gfx[2 + gfx_set()], attr >> 2 | u32(attr & 2) << 5,
                colorram[0x1e10 + i], false, bit(attr, 0), videoram[0x1e10 + i],
                224 - colorram[0x1e00 + i], &Machine->visible_area, DRAW_PEN, 0);
    }
}

// Each column of characters takes its x and colour from the bytes after the sprites.
void draw_columns(Bitmap* bitmap) {
    const GraphicsElement* const gfx = Machine->gfx[gfx_set()];
    for (u32 i = 32; i-- > 0;) {
        drawgfx(bitmap, gfx, videoram[0x1c00 + i], colorram[0x1f10] & 3u, false, false,
                videoram[0x1f10], 8 * int(i), nullptr, DRAW_PEN, 0);
        drawgfx(bitmap, gfx, videoram[0x1d00 + i], colorram[0x1f11] & 3u, false, false,
                videoram[0x1f11], 8 * int(i), nullptr, DRAW_PEN, 0);
    }
}

void funkybee_vupdate(Bitmap* bitmap, const Rectangle*) {
    funkybee_draw_playfield(bitmap);
    draw_sprites(bitmap);
    draw_columns(bitmap);
}

void funkybee_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), 32)));
}

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout funkybee_charlayout = orca_char_layout(256);
constexpr GraphicsLayout funkybee_spritelayout{
    .width = 8,
    .height = 32,
    .total = 128,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(64, 4),
    .y_offset = steps(0, 8, 8) + steps(128, 8, 8) + steps(256, 8, 8) + steps(384, 8, 8),
    .element_increment = 512};

constexpr GraphicsDecodeEntry funkybee_graphics[] = {
    {REGION_TYPE_GFX1, 0, &funkybee_charlayout, 0, 8},
    {REGION_TYPE_GFX2, 0, &funkybee_charlayout, 0, 8},
    {REGION_TYPE_GFX1, 0, &funkybee_spritelayout, 16, 4},
    {REGION_TYPE_GFX2, 0, &funkybee_spritelayout, 16, 4},
};

constexpr AY8910Interface funkybee_ay8910{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {50}, .portAread = {in_port_3_r}};

void construct_funkybee(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(funkybee_map)
        .ports(funkybee_io)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_funkybee;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {12, 243, 0, 223});
    md.gfx_decode_list = funkybee_graphics;
    mdesc_set_palette(md, 32, 32, funkybee_palette_init);
    mdesc_set_video(md, video_start_generic, funkybee_vupdate);
    mdesc_add_sound(md, "", funkybee_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02},
                              Active::high),
                buttons(n, {0x10}, Active::high));
}

// The switches' values are named, but not which bits give which.
template <const char* Bit6>
constexpr auto funkybee_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x08, IPT_START1), active_high(0x10, IPT_START2),
         on_when_low(0x20, "Freeze")),
    player(1), player(2),
    port(unknown_settings<0x03>("Coin A", 0), unknown_settings<0x0c>("Coin B", 0),
         unknown_settings<0x30>("Lives", 0), unknown_settings<0x40>(Bit6, 0),
         unknown_settings<0x80>("Cabinet", 0)));
// clang-format on

constexpr char unknown[] = "Unknown";
constexpr char bonus_life[] = "Bonus Life";

constexpr auto funkybee_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x1000, {"", "", "", "", ""}),
                 rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_PROMS, "", 0x20)));

constexpr u32 funkybee_flags = ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL;

// clang-format off
constexpr GameRecord games[] = {
    {"funkybee", "", "1982", "Funky Bee", "Orca Corporation",
     construct_funkybee, funkybee_ports<unknown>, funkybee_roms, funkybee_flags},
    {"skylancr", "", "1983", "Sky Lancer", "Orca (Esco Trading Co license)",
     construct_funkybee, funkybee_ports<bonus_life>, funkybee_roms, funkybee_flags},
};
// clang-format on

}  // namespace

extern const GameTable funkybee_games{games};

}  // namespace vesk
