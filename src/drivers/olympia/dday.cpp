// Olympia's D-Day board: one Z80 without interrupts, which polls. Four layers of 32 x 32 tiles (a
// background split in two halves, a foreground whose rows can be mirrored, a text layer, and a
// searchlight mask drawn from one of eight maps in ROM) are put together in a bitmap of the
// board's own; where the searchlight's mask is set the picture shows through the palette's shadow
// copy, at an eighth of its brightness. A countdown that steps once a second and two AY-8910s
// complete the board.
#include "audio/mixer.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/guest.h"
#include "drivers/common/layouts.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

MappedRam<u8> text_ram;
MappedRam<u8> foreground_ram;
MappedRam<u8> background_ram;
MappedRam<u8> row_attributes;  // only the byte at the start of each row is used

struct {
    u8 searchlight_image = 0;
    u8 control = 0;
    bool searchlight_enable = false;
    u8 countdown = 0;  // 0 to 99
} board;

struct {
    Tilemap* background = nullptr;
    Tilemap* foreground = nullptr;
    Tilemap* text = nullptr;
    Tilemap* searchlight = nullptr;
    Bitmap* picture = nullptr;  // the layers put together
    Timer* countdown_timer = nullptr;
} video;

// --- The board ----------------------------------------------------------------------------------

void dday_textvideoram_w(u32 offset, u8 data) {
    text_ram[offset] = data;
    tilemap_dirty_tile(video.text, offset);
}

void dday_bgvideoram_w(u32 offset, u8 data) {
    background_ram[offset] = data;
    tilemap_dirty_tile(video.background, offset);
}

// A mirrored row shows the tile of the other end.
void dday_fgvideoram_w(u32 offset, u8 data) {
    foreground_ram[offset] = data;
    tilemap_dirty_tile(video.foreground, offset & 0x3ff);
    tilemap_dirty_tile(video.foreground, (offset ^ 0x1f) & 0x3ff);
}

u8 dday_colorram_r(u32 offset) { return row_attributes[offset & 0x3e0]; }

void dday_colorram_w(u32 offset, u8 data) {
    const u32 row = offset & 0x3e0;
    row_attributes[row] = data;
    for (u32 column = 0; column < 32; ++column) tilemap_dirty_tile(video.foreground, row + column);
}

void dday_sl_control_w(u32, u8 data) {
    if (board.searchlight_image == data) return;
    board.searchlight_image = data;
    tilemap_dirty_all(video.searchlight);
}

// Bit 4 enables the sound; turning it off resets both chips.
void dday_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    if (!bit(data, 4) && bit(board.control, 4)) {
        AY8910_reset_chip(0);
        AY8910_reset_chip(1);
    }
    mixer_set_sound_enable(bit(data, 4));
    board.searchlight_enable = bit(data, 6);
    board.control = data;
}

u8 dday_countdown_timer_r(u32) { return u8((board.countdown / 10) << 4 | board.countdown % 10); }

void dday_countdown_callback(int) {
    board.countdown = board.countdown == 0 ? 99 : u8((board.countdown - 1) % 100);
}

// --- The picture --------------------------------------------------------------------------------

// Each 4-bit gun goes through resistors weighted 0x0e, 0x1f, 0x43 and 0x8f. The first 64 entries
// of the colour table are wired; the rest are plain.
constexpr u16 wired_colors[64] = {0,  1,  21, 2,  0,  1,  21, 2,  4,  5,  3,  7,  4,  5,  3,  7,
                                  8,  21, 10, 3,  8,  21, 10, 3,  8,  21, 10, 3,  8,  21, 10, 3,
                                  16, 17, 18, 7,  16, 17, 18, 7,  29, 21, 22, 27, 29, 21, 22, 27,
                                  29, 21, 26, 27, 29, 21, 26, 27, 29, 2,  4,  27, 29, 2,  4,  27};

void dday_palette_init(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_shadow_brightness(0.125);
    palette_init_rgb_proms(palette, colortable, prom);
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i < 64 ? wired_colors[i] : i);
}

void dday_get_bg_tile_info(u32 i) {
    const u8 code = background_ram[i];
    tile_info_set(0, code, code >> 5);
}

void dday_get_text_tile_info(u32 i) {
    const u8 code = text_ram[i];
    tile_info_set(1, code, code >> 5);
}

// A row whose attribute has bit 0 set is read from right to left.
void dday_get_fg_tile_info(u32 i) {
    const bool mirrored = bit(row_attributes[i & 0x3e0], 0);
    const u8 code = foreground_ram[mirrored ? i ^ 0x1f : i];
    tile_info_set(2, code, code >> 5, mirrored ? TILEINFO_FLIP_X : 0);
}

// The maps hold the left half of the screen; the right half mirrors it. Bit 3 of the image
// number picks a half in which the map's bit 7 marks solid cells.
void dday_get_sl_tile_info(u32 i) {
    const u32 row = i / 32, column = i % 32;
    const bool right = bit(column, 4);
    u32 cell = (row * 16 | (column & 15)) & 0x1ff;
    if (right) cell ^= 0x0f;
    const std::span<const u8> maps = region_bytes(REGION_TYPE_USER1);
    u8 d = maps.empty() ? 0 : wrapped(maps, (board.searchlight_image & 7) * 512u + cell);
    if (bit(board.searchlight_image, 3) != right && bit(d, 7)) d = 1;
    tile_info_set(3, d & 0x3f, 0, right ? TILEINFO_FLIP_X : 0);
}

void redraw_layers() { tilemap_dirty_all(ALL_TILEMAPS); }

bool dday_video_start() {
    start_state("dday", board, board.searchlight_image, board.control, board.searchlight_enable,
                board.countdown);
    ss_register_postload_func(redraw_layers);
    video.background =
        tilemap_new(dday_get_bg_tile_info, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 8, 8, 32, 32);
    video.foreground =
        tilemap_new(dday_get_fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    video.text =
        tilemap_new(dday_get_text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    video.searchlight =
        tilemap_new(dday_get_sl_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    video.picture =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    if (!video.background || !video.foreground || !video.text || !video.searchlight ||
        !video.picture) {
        return false;
    }
    tilemap_set_split_masks(video.background, 0, 0x00f0, 0xff0f);
    tilemap_set_clear_pen(video.foreground, 0);
    tilemap_set_clear_pen(video.text, 0);
    video.countdown_timer = board_timer("dday", "countdown", dday_countdown_callback);
    timer_arm(video.countdown_timer, 1.0, 0, 1.0);
    return true;
}

// Where the searchlight's mask is set, each pen becomes its shadow.
void shade_through_searchlight(Bitmap* bitmap, const Rectangle& area) {
    const Bitmap& mask = *tilemap_refresh(video.searchlight);
    const u32 lit = Machine->colortable_pens[255];
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            const u32 pen = video.picture->get_pixel(x, y);
            const bool shaded = mask.get_pixel(x, y) == lit && shadow_pen_table;
            bitmap->put_pixel(x, y, shaded ? shadow_pen_table[pen & 0xffff] : pen);
        }
    }
}

void dday_video_update(Bitmap* bitmap, const Rectangle* clip) {
    Rectangle area = Machine->visible_area;
    if (clip) area.intersect(*clip);
    tilemap_render(video.picture, &area, video.background, TILEMAP_BACK);
    tilemap_render(video.picture, &area, video.foreground);
    tilemap_render(video.picture, &area, video.background, TILEMAP_FRONT);
    tilemap_render(video.picture, &area, video.text);
    if (board.searchlight_enable) {
        shade_through_searchlight(bitmap, area);
    } else {
        copybitmap(bitmap, video.picture, false, false, 0, 0, &area, DRAW_OPAQUE);
    }
}

// Each plane is a share of its region, and the pixels lie from bit 7 to bit 0 of each byte.
constexpr GraphicsLayout background_layout = mirrored(planar_layout(8, 3));
constexpr GraphicsLayout two_plane_layout = mirrored(planar_layout(8, 2));
constexpr GraphicsLayout searchlight_layout =
    with_total(mirrored(planar_layout(8, 1)), REGION_FRACTION(1, 2));

constexpr GraphicsDecodeEntry dday_graphics[] = {
    {REGION_TYPE_GFX1, 0, &background_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &two_plane_layout, 32, 8},
    {REGION_TYPE_GFX3, 0, &two_plane_layout, 64, 8},
    {REGION_TYPE_GFX4, 0, &searchlight_layout, 254, 1},
};

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> dday_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x4000, {},                     dday_sl_control_w},
    {0x5000, 0x53ff, HANDLER_RAM,            {dday_textvideoram_w, &text_ram}},
    {0x5400, 0x57ff, HANDLER_RAM,            {dday_fgvideoram_w, &foreground_ram}},
    {0x5800, 0x5bff, HANDLER_RAM,            {dday_bgvideoram_w, &background_ram}},
    {0x5c00, 0x5fff, dday_colorram_r,        {dday_colorram_w, &row_attributes}},
    {0x6000, 0x63ff, HANDLER_RAM,            HANDLER_RAM},
    {0x6400, 0x640d, {},                     chip_offset_w<AY8910_write, 0>},
    {0x6800, 0x6800, {},                     AY8910_select_1_w},
    {0x6801, 0x6801, {},                     AY8910_data_1_w},
    {0x6c00, 0x6c00, in_port_0_r,            {}},
    {0x7000, 0x7000, in_port_1_r,            {}},
    {0x7400, 0x7400, in_port_2_r,            {}},
    {0x7800, 0x7800, dday_countdown_timer_r, dday_control_w},
    {0x7c00, 0x7c00, in_port_3_r,            {}},
};
// clang-format on

constexpr AY8910Interface dday_ay8910{.num = 2, .baseclock = 1'000'000, .mixing_level = {25, 25}};

void construct_dday(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 2'000'000)->memory(dday_map);

    mdesc_set_timing(md, 60, 2500);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = dday_graphics;
    mdesc_set_palette(md, 256, 256, dday_palette_init);
    mdesc_set_video(md, dday_video_start, dday_video_update);

    mdesc_add_sound(md, "", dday_ay8910);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

constexpr auto paddle =
    port(analog(0xff, IPT_PADDLE,
                {.rest = 0x60, .min = 0x00, .max = 0xbf, .sensitivity = 20, .key_delta = 10}));

// The switches of the second port are "Coin A" and "Coin B" of four bits each; of the first,
// dday's are "Lives" (two bits), "Extended Play At" ("10000" to "25000") and four unknown, and
// ddayc's "Lives", "Extended Play At" ("4000" to "10000"), "Difficulty" ("Easy", "Normal" or
// "Hard"), one unknown and "Start with 20000 Pts". On which bits they lie is not known.
// clang-format off
constexpr auto dday_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), buttons(1, {0x04}, Active::high),
         active_high(0x08, IPT_START1), active_high(0x20, IPT_START2)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), paddle);

constexpr auto ddayc_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         buttons(1, {0x04, 0x20}, Active::high), active_high(0x08, IPT_START1),
         active_high(0x10, IPT_START2)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), paddle);
// clang-format on

constexpr auto dday_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x4000),
    unnamed_image(REGION_TYPE_GFX1, 0x1800, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x1000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x1000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x0800, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_USER1, 0x1000), rom_region(REGION_TYPE_PROMS, 0x300),
    unnamed_series<3>(REGION_TYPE_PROMS, 0x000, 0x100));

constexpr GameRecord dday{"dday",     "",        "1982",
                          "D-Day",    "Olympia", construct_dday,
                          dday_ports, dday_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS};

constexpr GameRecord games[] = {
    dday,
    clone_of(dday, "ddayc", "D-Day (Centuri)",
             {.manufacturer = "Olympia (Centuri license)", .input_port_list = ddayc_ports}),
};

}  // namespace

extern const GameTable dday_games{games};

}  // namespace vesk
