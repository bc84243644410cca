// Taito's Buggy Challenge board: a Z80 with banked ROM, a Z80 for two AY-8910 and an MSM5232, and
// a 68705 on the main CPU's link. Characters are defined in RAM; the background is made of them and
// scrolls by column and by row over a sky that shades from left to right, and sprites are drawn a
// line at a time, each line scaled through zoom tables in ROM.
#include <cstring>

#include "audio/mixer.h"
#include "audio/psg/ay8910.h"
#include "audio/psg/msm5232.h"
#include "drivers/driver.h"
#include "drivers/taito/taito_68705.h"
#include "drivers/taito/taito_sound_nmi.h"
#include "video/orientation.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr int mcu_cpu = 2;

constexpr u32 characters = 256;

MappedRam<u8> buggychl_scrollv;  // a byte for each 8-pixel column of the background
MappedRam<u8> buggychl_scrollh;  // a byte for each row of pixels

struct {
    u8 buggychl_character_ram[0x2000]{};  // 256 characters, four planes 0x800 bytes apart
    u8 buggychl_sprite_lookup[0x2000]{};  // for each of 128 shapes, 8 rows of 4 tile entries
    u8 character_dirty[characters]{};
    u16 sl_bank = 0;  // which half of the lookup RAM the program writes
    u8 control = 0;
    u8 bg_scrollx = 0;
} board;

Bitmap* background = nullptr;  // the tiles as drawn
Bitmap* scrolled = nullptr;    // scrolled by column
Tilemap* foreground = nullptr;
// The colours of a sprite's lines as they are worked out, one for each row of its shape.
std::array<std::array<u8, 257>, 64> sprite_rows;

void foreground_tile(u32 index) { tile_info_set(0, videoram[index], 0); }

void buggychl_machine_start() {
    start_state("buggychl", board, board.buggychl_character_ram, board.buggychl_sprite_lookup,
                board.sl_bank, board.control, board.bg_scrollx);
    taito_sound_nmi_start(sound_cpu);
    taito_68705_start(mcu_cpu);
}

// --- The board ----------------------------------------------------------------------------------

void buggychl_bankswitch_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7) * 0x2000);
}

void buggychl_sprite_lookup_bank_w(u32, u8 data) { board.sl_bank = u16((data & 0x10) << 8); }

void buggychl_sprite_lookup_w(u32 offset, u8 data) {
    wrapped(board.buggychl_sprite_lookup, board.sl_bank + offset) = data;
}

void buggychl_chargen_w(u32 offset, u8 data) {
    u8& stored = wrapped(board.buggychl_character_ram, offset);
    if (stored == data) return;
    stored = data;
    board.character_dirty[(offset / 8) % characters] = 1;
}

// Bits 0 and 1 flip, 2 shows the background, 3 the sky, 4 picks the sprites' colours; bit 6 clear
// locks the coin slots, and bit 7 clear lights the LED.
void buggychl_ctrl_w(u32, u8 data) {
    board.control = data;
    screen_flip_y_set(bit(data, 0));
    screen_flip_x_set(bit(data, 1));
    coin_lockout_set_all(!bit(data, 6));
    board_led_set(0, !bit(data, 7));
}

void buggychl_bg_scrollx_w(u32, u8 data) { board.bg_scrollx = u8(18 - data); }

// --- Video --------------------------------------------------------------------------------------

// Colours 128 to 255 shade the sky from left to right.
void buggychl_init_palette(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < 128; ++i) {
        palette_set_color(128 + i, 0, u8(i), u8(2 * i));
        colortable[i] = u16(i);
    }
}

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = characters,
                                          .planes = 4,
                                          .plane_offset = {0xc000, 0x8000, 0x4000, 0},
                                          .x_offset = steps(7, 8, -1),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

bool buggychl_vh_start() {
    if (!video_start_generic()) return false;
    background = tracked_bitmap_create(256, 256);
    scrolled = tracked_bitmap_create(256, 256);
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !scrolled || !foreground) return false;
    tilemap_set_clear_pen(foreground, 0);
    return true;
}

// The 16 pixels of a line of sprite graphics, however the set is stored: the stored bytes
// themselves when they lie one byte a pixel in a row, or else a copy in `copy`.
const u8* line_pixels(const GraphicsElement* gfx, u32 line, std::array<u8, 16>& copy) {
    const std::span<const u8> pixels = gfx->pixels_of(line % gfx->element_count);
    if (pixels.empty()) {
        copy.fill(0);
        return copy.data();
    }
    const u8* const first = pixels.data();
    const size_t stride = gfx->swapped() ? size_t(gfx->row_stride) : 1;
    if (!gfx->packed() && stride == 1 && pixels.size() >= copy.size()) return first;
    if (gfx->packed()) {
        for (size_t x = 0; x < copy.size(); ++x)
            copy[x] =
                gfx->swapped() ? packed_pixel(first + x * stride, 0) : packed_pixel(first, int(x));
    } else {
        for (size_t x = 0; x < copy.size(); ++x) copy[x] = first[x * stride];
    }
    return copy.data();
}

// Each of a sprite's 64 lines picks a row of its shape through the vertical zoom table; each tile
// of the row gives 16 pixels, and the horizontal zoom table says after which of them the next
// pixel moves one place on. Those places are the same on every line of the sprite.
void buggychl_draw_sprites(Bitmap* bitmap) {
    const std::span<const u8> zoom = region_bytes(REGION_TYPE_GFX2);
    const GraphicsElement* const gfx = Machine->gfx[1];
    const u32 base = bit(board.control, 4) ? 16 : 48;
    const bool flip_x = screen_flipped_x != 0;
    const bool flip_y = screen_flipped_y != 0;
    // A pixel that falls off the screen is put in the spare place past its right edge.
    constexpr u32 off_screen = 256;
    for (u32 offset = 0; offset + 4 <= spriteram_size; offset += 4) {
        const u8* const sprite = &spriteram[offset];
        const u32 size = sprite[1] & 0x3f;
        const int y_base = (bit(sprite[1], 7) ? 448 : 192) - sprite[0];
        const u32 shape = sprite[2] & 0x7f;
        const int x_wrap = bit(sprite[2], 7) ? 256 : 0;

        u16 place[64];  // the screen's x of each pixel of a line
        int left = 256;
        int right = -1;
        int counter = 0;
        for (u32 k = 0; k < 4; ++k) {
            const u8 steps[2] = {wrapped(zoom, 0x2000 + size * 8 + 7 - 2 * k),
                                 wrapped(zoom, 0x2000 + size * 8 + 6 - 2 * k)};
            for (int l = 0; l < 16; ++l) {
                const int sx =
                    flip_x ? 255 + x_wrap - counter - sprite[3] : sprite[3] + counter - x_wrap;
                const bool shown = sx >= 0 && sx <= 255;
                place[16 * k + u32(l)] = u16(shown ? u32(sx) : off_screen);
                if (shown) {
                    left = std::min(left, sx);
                    right = std::max(right, sx);
                }
                if (bit(steps[l >> 3], l & 7)) ++counter;
            }
        }
        if (left > right) continue;

        // A line's colours, 0 where nothing is drawn, depend only on the low six bits of the row
        // that the zoom table picks for it; lines that pick the same one show the same colours.
        std::array<bool, 64> made{};
        for (int j = 0; j < 64; ++j) {
            const int sy = flip_y ? 255 - j - y_base : y_base + j;
            if (sy < 0 || sy > 255) continue;
            const u8 row = wrapped(zoom, size * 64 + u32(j)) & 0x3f;
            std::array<u8, off_screen + 1>& drawn = sprite_rows[row];
            const auto span = std::span(drawn).subspan(size_t(left), size_t(right - left + 1));
            if (std::exchange(made[row], true)) {
                bitmap_draw_row8(bitmap, left, sy, span, Machine->pens, 0);
                continue;
            }
            const u32 lookup_row = ((row >> 3) & 7) ^ (bit(sprite[1], 6) ? 7 : 0);
            std::ranges::fill(span, 0);
            for (u32 k = 0; k < 4; ++k) {
                const u32 at = shape * 64 + lookup_row * 8 + 2 * k;
                const u32 entry =
                    board.buggychl_sprite_lookup[at] | board.buggychl_sprite_lookup[at + 1] << 8;
                const bool line_flip = bit(entry, 15) != bit(sprite[1], 6);
                const u32 line = (entry & 0x7ff) * 8 + (line_flip ? 7 - (row & 7) : row & 7);
                std::array<u8, 16> copy;
                const u8* const pens = line_pixels(gfx, line, copy);
                const u16* const places = &place[16 * k];
                for (u32 l = 0; l < 16; ++l) {
                    // Pen 0 is transparent and leaves what an earlier pixel put in that place.
                    u8& at_place = drawn[places[l]];
                    at_place = pens[l] != 0 ? u8(base + pens[l]) : at_place;
                }
            }
            bitmap_draw_row8(bitmap, left, sy, span, Machine->pens, 0);
        }
    }
}

// Where a bitmap's logical pixels lie in its memory, in pixels from its first physical one.
struct Axes {
    std::ptrdiff_t origin;
    std::ptrdiff_t x;  // from one logical column to the next
    std::ptrdiff_t y;  // from one logical row to the next

    explicit Axes(const Bitmap& bitmap) {
        const u32 orientation = Machine->orientation;
        const auto at = [&](int px, int py) {
            const Point p = physical_point(bitmap, orientation, {px, py});
            return std::ptrdiff_t{p.y} * bitmap.row_pixels + p.x;
        };
        origin = at(0, 0);
        x = at(1, 0) - origin;
        y = at(0, 1) - origin;
    }
    std::ptrdiff_t at(u32 column, u32 row) const {
        return origin + std::ptrdiff_t(column) * x + std::ptrdiff_t(row) * y;
    }
};

// The background is scrolled first by column, each 8-pixel column by its own byte and the whole of
// it moved across by the horizontal scroll, and then by row, each row of pixels by its own byte.
// Both wrap round the 256 x 256 picture of the tiles. A column is copied in two pieces, at the
// wrap; pixels of colour 32 let what lies under them show.
template <typename Pixel>
void scroll_by_column(Bitmap& scrolled, const Bitmap& source) {
    const Axes from(source);
    const Axes to(scrolled);
    const Pixel* const source_pixels = static_cast<const Pixel*>(source.pixels);
    Pixel* const scrolled_pixels = static_cast<Pixel*>(scrolled.pixels);
    // `count` rows of a column, from `row` of the source to `to_row` of the scrolled copy.
    const auto copy = [&](u32 column, u32 row, u32 to_column, u32 to_row, u32 count) {
        if (count == 0) return;
        const bool down = from.y > 0;
        const u32 first = down ? row : row + count - 1;
        const u32 to_first = down ? to_row : to_row + count - 1;
        std::memcpy(scrolled_pixels + to.at(to_column, to_first),
                    source_pixels + from.at(column, first), count * sizeof(Pixel));
    };
    const bool in_line = (from.y == 1 || from.y == -1) && from.y == to.y;
    for (u32 column = 0; column < 256; ++column) {
        const u32 shift = buggychl_scrollv[column / 8];
        const u32 to_column = (column + board.bg_scrollx) & 0xff;
        if (in_line) {
            copy(column, shift, to_column, 0, 256 - shift);
            copy(column, 0, to_column, 256 - shift, shift);
            continue;
        }
        for (u32 row = 0; row < 256; ++row) {
            scrolled_pixels[to.at(to_column, row)] =
                source_pixels[from.at(column, (row + shift) & 0xff)];
        }
    }
}

template <typename Pixel>
void scroll_by_row(Bitmap& dest, const Bitmap& scrolled, const Rectangle& visible) {
    const Axes from(scrolled);
    const Axes to(dest);
    const u32 transparent = Machine->pens.size() > 32 ? Machine->pens[32] : ~0u;
    for (int y = visible.min_y; y <= visible.max_y; ++y) {
        const u32 first = u32(visible.min_x + buggychl_scrollh[u32(y)]);
        const Pixel* const line = static_cast<const Pixel*>(scrolled.pixels) + from.at(0, u32(y));
        Pixel* out = static_cast<Pixel*>(dest.pixels) + to.at(u32(visible.min_x), u32(y));
        for (u32 x = 0; x < u32(visible.width()); ++x, out += to.x) {
            const Pixel pen = line[std::ptrdiff_t((first + x) & 0xff) * from.x];
            if (pen != transparent) *out = pen;
        }
    }
}

void draw_background(Bitmap* bitmap) {
    for (u32 tile = 0; tile < 0x400; ++tile) {
        const u8 code = videoram[0x400 + tile];
        if (!std::exchange(videoram_dirty[0x400 + tile], 0) && !board.character_dirty[code])
            continue;
        drawgfx(background, Machine->gfx[0], code, 2, false, false, 8 * int(tile % 32),
                8 * int(tile / 32), nullptr, DRAW_OPAQUE);
    }
    const Rectangle visible = Machine->visible_area.intersect(bitmap_logical_bounds(*bitmap));
    if (visible.empty() || bitmap->depth != background->depth) return;
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        scroll_by_column<Pixel>(*scrolled, *background);
        scroll_by_row<Pixel>(*bitmap, *scrolled, visible);
    });
}

// The foreground's columns from 22 on are solid while the background shows, as they hide it.
void draw_foreground(Bitmap* bitmap) {
    for (u32 tile = 0; tile < 0x400; ++tile) {
        if (std::exchange(videoram_dirty[tile], 0) || board.character_dirty[videoram[tile]])
            tilemap_dirty_tile(foreground, tile);
    }
    const Rectangle& visible = Machine->visible_area;
    if (!bit(board.control, 2)) return tilemap_render(bitmap, &visible, foreground);
    const bool flip_x = screen_flipped_x != 0;
    const Rectangle see_through{flip_x ? 80 : 0, flip_x ? 255 : 175, visible.min_y, visible.max_y};
    const Rectangle solid{flip_x ? 0 : 176, flip_x ? 79 : 255, visible.min_y, visible.max_y};
    const Rectangle parts[] = {see_through.intersect(visible), solid.intersect(visible)};
    tilemap_render(bitmap, &parts[0], foreground);
    tilemap_render(bitmap, &parts[1], foreground, TILEMAP_IGNORE_TRANSPARENCY);
}

void buggychl_vh_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    if (bit(board.control, 3)) {
        static constexpr auto sky = [] {
            std::array<u8, 256> row{};
            for (size_t x = 0; x < row.size(); ++x) row[x] = u8(128 + x / 2);
            return row;
        }();
        for (int y = visible.min_y; y <= visible.max_y; ++y)
            bitmap_draw_row8(bitmap, 0, y, sky, Machine->pens);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], &visible);
    }

    // After a state is loaded every character is decoded again, and every tile drawn.
    if (vh_attribute_changed()) {
        std::ranges::fill(board.character_dirty, 1);
        std::ranges::fill(videoram_dirty, 1);
    }
    for (u32 code = 0; code < characters; ++code) {
        if (board.character_dirty[code])
            gfx_decode_element(Machine->gfx[0], code, board.buggychl_character_ram,
                               character_layout);
    }

    if (bit(board.control, 2)) draw_background(bitmap);
    buggychl_draw_sprites(bitmap);
    draw_foreground(bitmap);
    std::ranges::fill(board.character_dirty, 0);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> buggychl_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,           HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,           HANDLER_RAM},
    {0x9000, 0x9fff, {},                    buggychl_sprite_lookup_w},
    {0xa000, 0xbfff, HANDLER_BANK1,         buggychl_chargen_w},
    {0xc800, 0xcfff, HANDLER_RAM,           {generic_videoram_w, &videoram, &videoram_size}},
    {0xd100, 0xd100, {},                    buggychl_ctrl_w},
    {0xd200, 0xd200, {},                    buggychl_bankswitch_w},
    {0xd300, 0xd300, {},                    watchdog_kick_w},
    {0xd303, 0xd303, {},                    buggychl_sprite_lookup_bank_w},
    {0xd400, 0xd400, buggychl_mcu_r,        buggychl_mcu_w},
    {0xd401, 0xd401, buggychl_mcu_status_r, {}},
    {0xd500, 0xd57f, {},                    {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd600, 0xd600, in_port_0_r,           {}},
    {0xd601, 0xd601, in_port_1_r,           {}},
    {0xd602, 0xd602, in_port_2_r,           {}},
    {0xd603, 0xd603, in_port_3_r,           {}},
    {0xd608, 0xd608, in_port_4_r,           {}},
    {0xd609, 0xd609, in_port_5_r,           {}},
    {0xd610, 0xd610, {},                    taito_sound_command_w},
    {0xd618, 0xd618, {},                    HANDLER_NOP},
    {0xd700, 0xd7ff, {},                    {paletteram_xxxxRRRRGGGGBBBB_be_w, &paletteram}},
    {0xd840, 0xd85f, {},                    {HANDLER_RAM, &buggychl_scrollv}},
    {0xdb00, 0xdbff, {},                    {HANDLER_RAM, &buggychl_scrollh}},
    {0xdc04, 0xdc04, {},                    HANDLER_RAM},
    {0xdc06, 0xdc06, {},                    buggychl_bg_scrollx_w},
};

void buggychl_sound_enable_w(u32, u8 data) { mixer_set_sound_enable(bit(data, 0)); }

constexpr MapRow<u8> buggychl_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,   HANDLER_RAM},
    {0x4800, 0x4800, {},            AY8910_select_0_w},
    {0x4801, 0x4801, {},            AY8910_data_0_w},
    {0x4802, 0x4802, {},            AY8910_select_1_w},
    {0x4803, 0x4803, {},            AY8910_data_1_w},
    {0x4810, 0x481d, {},            MSM5232_0_w},
    {0x4820, 0x4820, {},            HANDLER_RAM},
    {0x4830, 0x4830, {},            HANDLER_RAM},
    {0x5000, 0x5000, sound_latch_r, {}},
    {0x5001, 0x5001, {},            taito_sound_nmi_enable_w},
    {0x5002, 0x5002, {},            taito_sound_nmi_disable_w},
    {0x5003, 0x5003, {},            buggychl_sound_enable_w},
    {0xe000, 0xefff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

// A line of 16 pixels: the left half an eighth of the region on, the right half at the start.
constexpr GraphicsLayout sprite_line_layout{
    .width = 16,
    .height = 1,
    .total = REGION_FRACTION(1, 8),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(1, 2), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(REGION_FRACTION(1, 8) + 7, 8, -1) + steps(7, 8, -1),
    .y_offset = {0},
    .element_increment = 8};

// The characters are decoded from RAM; until the program writes them they are blank.
constexpr GraphicsDecodeEntry buggychl_graphics[] = {
    {REGION_TYPE_CPU1, 0x8000, &character_layout, 0, 8},
    {REGION_TYPE_GFX1, 0, &sprite_line_layout, 0, 8},
};

constexpr AY8910Interface buggychl_ay8910{
    .num = 2, .baseclock = 2'000'000, .mixing_level = {30, 30}};

constexpr MSM5232Interface buggychl_msm5232{
    .num = 1,
    .baseclock = 2'000'000,
    .capacitor = {{0.39e-6, 0.39e-6, 0.39e-6, 0.39e-6, 0.39e-6, 0.39e-6, 0.39e-6, 0.39e-6}},
    .mixing_level = {100}};

void construct_buggychl(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(buggychl_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(buggychl_sound_map)
        .vblank_irq(gen_irq0_hold, 60);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 4'000'000)->memory(taito_68705_map);
    md.machine_start_fn = buggychl_machine_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = buggychl_graphics;
    mdesc_set_palette(md, 256, 128, buggychl_init_palette);
    mdesc_set_video(md, buggychl_vh_start, buggychl_vh_update);

    mdesc_add_sound(md, "ay8910", buggychl_ay8910);
    mdesc_add_sound(md, "msm5232", buggychl_msm5232);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// What the switches do is not known, beyond the service mode and the flip.
constexpr auto buggychl_ports = join(
    port(unknown_switches<0x9f>(), service_mode(0x20), off_on(Active::low, 0x40, "Flip Screen")),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_BUTTON2 | ipf_player(1)),
         service_switch(0x04), active_low(0xf8, IPT_UNUSED)),
    port(analog(0xff, IPT_DIAL | ipf_player(1), {.sensitivity = 30, .key_delta = 15})),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT),
         analog(0xf0, IPT_PEDAL | ipf_player(1), {.max = 0xf0, .key_delta = 16})));

constexpr auto buggychl_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x1c000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0xc000),
         rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2, 1), 0, 0x4000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2, 2), 0xe000, 0x1000),
         unnamed_image(REGION_TYPE_CPU3, 0x800),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x4000));

constexpr GameRecord buggychl{"buggychl",
                              "",
                              "198?",
                              "Buggy Challenge",
                              "Taito Corporation",
                              construct_buggychl,
                              buggychl_ports,
                              buggychl_roms,
                              ORIENT_ROT270 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_IMPERFECT_SOUND};

constexpr GameRecord games[] = {
    buggychl,
    clone_of(buggychl, "buggycht", "Buggy Challenge (set 2)"),
};

}  // namespace

extern const GameTable buggychl_games{games};

}  // namespace vesk
