// Technos's Mysterious Stones: one 6502 that does everything, the two AY-8910s included, which it
// feeds through a data latch and a strobe register; a background of 16x16 tiles that scrolls up
// and down, an 8x8 foreground in one colour chosen for the whole layer, and 16x16 sprites. 24
// colours come from palette RAM and 32 from a PROM.
#include "audio/sound_latch.h"
#include "cpu/m6502/m6502.h"
#include "drivers/common/colors.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"
#include "drivers/technos/technos_6502.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

MappedRam<u8> mystston_fgvideoram;  // 1024 codes, then their attributes
MappedRam<u8> mystston_bgvideoram;  // 512 codes, then their attributes

struct {
    int mystston_fgcolor = 0;
    u8 mystston_ay_control = 0;
    int coin_nmi_latch = 0;
    u8 scroll = 0;
} board;

Tilemap* mystston_fg_tilemap = nullptr;
Tilemap* mystston_bg_tilemap = nullptr;

void mystston_interrupt() { technos_coin_nmi_or_irq(board.coin_nmi_latch); }

void mystston_ay_control_w(u32, u8 data) {
    technos_ay_strobe_w(board.mystston_ay_control, data, sound_latch_r(0));
}

// Bits 0 and 1 are the foreground's colour, the other way round.
void mystston_control_w(u32, u8 data) {
    const int color = bit(data, 0) << 1 | bit(data, 1);
    if (color != board.mystston_fgcolor) {
        board.mystston_fgcolor = color;
        tilemap_dirty_all(mystston_fg_tilemap);
    }
    coin_counter_update(0, bit(data, 4));
    coin_counter_update(1, bit(data, 5));
    screen_flip_set(bit(data, 7));
    error_log_printf("PC %04x: 2000 = %02x\n", unsigned(activecpu_get_reg(REG_PREVIOUSPC)), data);
}

void mystston_scroll_w(u32, u8 data) { board.scroll = data; }

void mystston_fgvideoram_w(u32 offset, u8 data) {
    mystston_fgvideoram[offset] = data;
    tilemap_dirty_tile(mystston_fg_tilemap, offset & 0x3ff);
}

void mystston_bgvideoram_w(u32 offset, u8 data) {
    mystston_bgvideoram[offset] = data;
    tilemap_dirty_tile(mystston_bg_tilemap, offset & 0x1ff);
}

// --- Video --------------------------------------------------------------------------------------

void mystston_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), 32)), 24);
}

// Column by column, the rightmost first.
u32 reversed_columns(u32 col, u32 row, u32 num_cols, u32 num_rows) {
    return row + (num_cols - 1 - col) * num_rows;
}

void foreground_tile(u32 n) {
    const u32 code = mystston_fgvideoram[n] | (mystston_fgvideoram[n + 0x400] & 7u) << 8;
    tile_info_set(0, code, u32(board.mystston_fgcolor));
}

// The lower half of each column is upside down.
void background_tile(u32 n) {
    const u32 code = mystston_bgvideoram[n] | (mystston_bgvideoram[n + 0x200] & 1u) << 8;
    tile_info_set(1, code, 0, tile_flips(false, bit(n, 4)));
}

bool mystston_video_start() {
    start_state("mystston", board, board.mystston_fgcolor, board.mystston_ay_control,
                board.coin_nmi_latch, board.scroll);
    mystston_fg_tilemap =
        tilemap_new(foreground_tile, reversed_columns, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    mystston_bg_tilemap =
        tilemap_new(background_tile, reversed_columns, TILEMAP_TYPE_OPAQUE, 16, 16, 16, 32);
    if (!mystston_fg_tilemap || !mystston_bg_tilemap) return false;
    tilemap_set_clear_pen(mystston_fg_tilemap, 0);
    return true;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = screen_flipped_x != 0;
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[0];
        if (!bit(attributes, 0)) return;
        bool flip_x = bit(attributes, 2);
        bool flip_y = bit(attributes, 1);
        int x = 240 - sprite[3];
        int y = (240 - sprite[2]) & 0xff;
        if (flipped) {
            x = 240 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        technos_draw_sprite_tile(bitmap, Machine->gfx[2], sprite[1] + 256u * bit(attributes, 4),
                                 bit(attributes, 3), flip_x, flip_y, x, y, clip);
    });
}

void mystston_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_col_yscroll(mystston_bg_tilemap, 0, board.scroll);
    tilemap_render(bitmap, clip, mystston_bg_tilemap, 0, 0);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, mystston_fg_tilemap, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> mystston_map[] = {
    {0x0000, 0x077f, HANDLER_RAM, HANDLER_RAM},
    {0x0780, 0x07df, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0800, 0x0fff, HANDLER_RAM, HANDLER_RAM},
    {0x1000, 0x17ff, HANDLER_RAM, {mystston_fgvideoram_w, &mystston_fgvideoram}},
    {0x1800, 0x1bff, HANDLER_RAM, {mystston_bgvideoram_w, &mystston_bgvideoram}},
    {0x1c00, 0x1fff, HANDLER_RAM, HANDLER_RAM},
    {0x2000, 0x2000, in_port_0_r, mystston_control_w},
    {0x2010, 0x2010, in_port_1_r, watchdog_kick_w},
    {0x2020, 0x2020, in_port_2_r, mystston_scroll_w},
    {0x2030, 0x2030, in_port_3_r, sound_latch_w},
    {0x2040, 0x2040, {},          mystston_ay_control_w},
    {0x2060, 0x2077, {},          {paletteram_BBGGGRRR_w, &paletteram}},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Three planes, each a third of the region.
constexpr std::array<u32, MAX_GFX_PLANES> thirds{REGION_FRACTION(1, 3), REGION_FRACTION(2, 3), 0};
constexpr auto character_layout = column_pair_layout(8, REGION_FRACTION(1, 3), 3, thirds);
constexpr auto tile_layout = column_pair_layout(16, REGION_FRACTION(1, 3), 3, thirds);

constexpr GraphicsDecodeEntry mystston_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 24, 4},
    {REGION_TYPE_GFX2, 0, &tile_layout, 16, 1},
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 2},
};

constexpr AY8910Interface mystston_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {30, 30}};

void construct_mystston(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)
        ->memory(mystston_map)
        .vblank_irq(mystston_interrupt, 16);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = mystston_graphics;
    mdesc_set_palette(md, 56, 56, mystston_palette_init);
    mdesc_set_video(md, mystston_video_start, mystston_video_update);
    mdesc_add_sound(md, "ay", mystston_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return join(joystick_4way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x20, 0x10}));
}

constexpr auto mystston_ports = join(
    port(player(1), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    port(player(2), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(unknown_settings<0x01>("Lives"), unknown_switches<0x02>(),
         on_when_low(0x04, "Demo Sounds", is_default), unknown_switches<0xf8>()),
    port(unknown_settings<0x03>("Coin B"), unknown_settings<0x0c>("Coin A"),
         unknown_switches<0x30>(), cabinet(0x40, 0x40), active_high(0x80, IPT_VBLANK)));
// clang-format on

template <size_t N>
constexpr auto disposable(int region, const char* const (&names)[N]) {
    return join(rom_region(region, 0xc000, REGIONFLAG_DISPOSE), rom_series(0, 0x2000, names));
}

constexpr auto mystston_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x4000, 0x2000, {"ms0", "ms1", "ms2", "ms3", "ms4", "ms5"}),
         disposable(REGION_TYPE_GFX1, {"ms6", "ms9", "ms7", "ms10", "ms8", "ms11"}),
         disposable(REGION_TYPE_GFX2, {"ms12", "ms13", "ms14", "ms15", "ms16", "ms17"}),
         rom_image(REGION_TYPE_PROMS, "ic61", 0x20));

constexpr GameRecord games[] = {
    {"mystston", "", "1984", "Mysterious Stones", "Technos", construct_mystston, mystston_ports,
     mystston_roms, ORIENT_ROT270},
};

}  // namespace

extern const GameTable mystston_games{games};

}  // namespace vesk
