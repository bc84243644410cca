// Jaleco's Momoko 120% of 1986. The board draws without tilemaps, straight from map ROMs: a
// background scrolled over a map of 128 x 1024 tiles with a colour and priority for each tile, a
// foreground from four map pages of 32 x 64, a text layer of one-line character slices whose
// colour (and in one mode whose scroll) PROMs choose for each line, and 8 x 16 sprites of which the
// first nine lie under the background's high-priority pixels. A Z80 runs the game, another two
// YM2203s.
#include <algorithm>

#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- The board's registers ----------------------------------------------------------------------

struct {
    // The low three bits of byte 0 place the grid to the pixel in bg_grid; the rest of the word,
    // shifted right by three, picks the first map tile in bg_tiles. Both must come from the same
    // value, or the picture jumps at each tile edge.
    u8 bg_scrolly[2]{};  // little-endian
    u8 bg_scrollx[2]{};
    u8 bg_bank = 0;
    bool bg_off = false;
    u8 bg_colour_bank = 0;
    u8 fg_scrolly = 0;
    u8 fg_scrollx = 0;
    u8 fg_page = 0;
    bool fg_off = false;
    u8 text_scroll = 0;
    u8 text_mode = 0;
    u8 flip = 0;
    u8 bank = 0;
} board;

// Five bits give 32 pages of 4 KB, exactly the 0x20000 bytes of the map region. A bank of 0x25 is
// masked to 5 and shows offset 0x5000 at 0xf000.
void select_bank() { bank_select(1, REGION_TYPE_USER1, (board.bank & 0x1fu) * 0x1000); }

void momoko_machine_start() {
    start_state("momoko", board, board.bg_scrolly, board.bg_scrollx, board.bg_bank, board.bg_off,
                board.bg_colour_bank, board.fg_scrolly, board.fg_scrollx, board.fg_page,
                board.fg_off, board.text_scroll, board.text_mode, board.flip, board.bank);
    // The window needs a page before the program first writes 0xf004.
    select_bank();
}

// The program reads the background map it scrolls through a 4 KB window.
void momoko_bank_w(u32, u8 data) {
    board.bank = data;
    select_bank();
}

// The map puts this at 0xf000 and 0xf001, so offset 0 is the low byte and offset 1 the high one.
void momoko_bg_scrolly_w(u32 offset, u8 data) { wrapped(board.bg_scrolly, offset) = data; }
void momoko_bg_scrollx_w(u32 offset, u8 data) { wrapped(board.bg_scrollx, offset) = data; }

void momoko_bg_select_w(u32, u8 data) {
    // Each bank is 512 tile numbers, of which a map byte reaches the first 256.
    board.bg_bank = data & 0x0f;
    board.bg_off = bit(data, 4);
}

// One bit is kept because bg_tiles multiplies it by 256, filling the gap that the 512-step banks
// leave in the tile number.
void momoko_bg_colour_bank_w(u32, u8 data) { board.bg_colour_bank = data & 1; }
void momoko_fg_scrolly_w(u32, u8 data) { board.fg_scrolly = data; }
void momoko_fg_scrollx_w(u32, u8 data) { board.fg_scrollx = data; }

void momoko_fg_select_w(u32, u8 data) {
    // Four bits are kept, but draw_fg uses the lower two.
    board.fg_page = data & 0x0f;
    board.fg_off = bit(data, 4);
}

void momoko_text_scroll_w(u32, u8 data) { board.text_scroll = data; }
void momoko_text_mode_w(u32, u8 data) { board.text_mode = data; }
void momoko_flip_w(u32, u8 data) { board.flip = data & 1; }

// --- The picture --------------------------------------------------------------------------------

struct TileGrid {
    // Both offsets run from 0 to 7; x() and y() turn them into the top left corner of a tile on
    // the screen.
    int fine_x;
    int fine_y;
    bool flipped;

    int x(int column) const {
        return flipped ? 256 - (fine_x + 8 * column) : fine_x + 8 * column - 6;
    }
    // The flipped value is the exact mirror of an 8-line tile. With fine_y 3 and row 2 the upright
    // top is 28, and 255 - 7 - 28 gives 220, as does 239 - 19.
    int y(int row) const { return flipped ? 239 - (8 * row + fine_y) : fine_y + 8 * row + 9; }
};

// 29 rows make 232 lines against the 216 of the visible window, so the window stays covered at
// each fine scroll from 0 to 7.
constexpr int grid_rows = 29;
constexpr int grid_columns = 32;

TileGrid bg_grid(bool flipped) {
    // The offset falls as the scroll rises: a low byte of 0x0a gives (7 - 10) & 7 = 5. When the
    // low bits pass from 7 to 0 the offset jumps from 0 back to 7 while bg_tiles moves on one
    // tile, which together is a step of one pixel.
    return {(7 - board.bg_scrollx[0]) & 7, (7 - board.bg_scrolly[0]) & 7, flipped};
}

// The map's tiles under the grid, with the colour table's byte of each.
struct BgTile {
    // This is the full tile number, bank included. In the attributes the low four bits are the
    // colour and bit 4 is the high priority.
    u32 code;
    u8 attributes;
};

using BgTiles = std::array<BgTile, grid_rows * grid_columns>;

// The tiles are looked up once a frame and handed to both passes of draw_bg, so that the
// high-priority pixels fall exactly on those drawn first.
BgTiles bg_tiles() {
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER1);
    const std::span<const u8> colors = region_bytes(REGION_TYPE_USER2);
    const u32 sx = make_word(board.bg_scrollx[1], board.bg_scrollx[0]);
    const u32 sy = make_word(board.bg_scrolly[1], board.bg_scrolly[0]);
    BgTiles tiles;
    for (u32 row = 0; row < grid_rows; ++row) {
        const u32 map_row = ((sy >> 3) + row + 2) & 0x3ff;
        for (u32 column = 0; column < grid_columns; ++column) {
            // The map wraps after 128 columns: with sx at 0x3fc, column 0 is map column 127 and
            // column 1 is map column 0.
            const u32 map_column = ((sx >> 3) + column) & 0x7f;
            // Map byte 0x34 in bank 2 is tile 0x434. Its colour byte is at 0x434, or at 0x534 with
            // colour bank 1. The highest tile, 15 * 512 + 255, is 7935, the last one bg_layout
            // decodes.
            const u32 code = wrapped(map, map_row * 128 + map_column) + board.bg_bank * 512u;
            tiles[row * grid_columns + column] = {
                code, wrapped(colors, board.bg_colour_bank * 256u + code)};
        }
    }
    return tiles;
}

// The first pass is opaque and covers the whole window, so nothing has to be cleared before it.
// With high_only set, it redraws parts of the same picture over the sprites drawn since.
void draw_bg(Bitmap* bitmap, const Rectangle* clip, const BgTiles& tiles, bool flipped,
             bool high_only) {
    const TileGrid grid = bg_grid(flipped);
    for (int row = 0; row < grid_rows; ++row) {
        for (int column = 0; column < grid_columns; ++column) {
            const BgTile& tile = tiles[size_t(row * grid_columns + column)];
            if (high_only && !bit(tile.attributes, 4)) continue;
            // The high-priority pass draws only pens 8 to 15.
            drawgfx(bitmap, Machine->gfx[1], tile.code, tile.attributes & 0x0f, flipped, flipped,
                    grid.x(column), grid.y(row), clip, high_only ? DRAW_PENS : DRAW_OPAQUE,
                    high_only ? 0x00ff : 0);
        }
    }
}

// Sprites are four bytes each: y, low code, attributes, x. The 156 bytes at 0xd064 hold 39 of
// them, and first and count let the caller split the list around the high-priority background.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool flipped, u32 first, u32 count) {
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        // Bit 7 of the code stays clear, as sprite_layout needs. Bytes 0x85 and
                        // 0x20 give 0x05 + 0x100 + 0x200 = 0x305; the largest result, 0x77f, is
                        // the last of the 1920 sprites.
                        const u32 code = (sprite[1] & 0x7fu) | (sprite[1] & 0x80u) << 1 |
                                         (sprite[2] & 0x60u) << 4;
                        // Bit 4 works the other way round from bit 3: on an upright screen a clear
                        // bit 4 mirrors the sprite.
                        const bool flip_x = !bit(sprite[2], 4) != flipped;
                        const bool flip_y = bit(sprite[2], 3) != flipped;
                        const int x = flipped ? 248 - sprite[3] : sprite[3];
                        const int y = flipped ? sprite[0] + 1 : 239 - sprite[0];
                        drawgfx(bitmap, Machine->gfx[3], code, sprite[2] & 7u, flip_x, flip_y, x, y,
                                clip, DRAW_PEN, 0);
                    },
                    {.first = first, .count = count});
}

// The text's slices, as pens 0-3 from left to right, read once from the decoded set so that a
// line is drawn as one row.
constexpr u32 text_slices = 2048;
// Filled by momoko_video_start and read by draw_text, which indexes it without a check of its own;
// a start that returns true has allocated all 2048 slices.
std::span<u8> slice_pixels;  // eight a slice

bool momoko_video_start() {
    const GraphicsElement* const gfx = Machine->gfx[0];
    slice_pixels = tracked_array<u8>(text_slices * 8);
    if (slice_pixels.empty() || gfx->element_count < text_slices) return false;
    for (u32 slice = 0; slice < text_slices; ++slice) {
        const std::span<const u8> pixels = gfx->pixels_of(slice);
        for (u32 x = 0; x < 8 && !pixels.empty(); ++x) {
            // In a set decoded with x and y swapped, neighbouring pixels of a line lie row_stride
            // apart instead of side by side.
            slice_pixels[slice * 8 + x] =
                wrapped(pixels, gfx->swapped() ? x * u32(gfx->row_stride) : x);
        }
    }
    return video_start_generic();
}

// One slice, a line of a character, for each column of each line. The line counter is 8 bits.
void draw_text(Bitmap* bitmap, const Rectangle* clip, bool flipped) {
    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    const GraphicsElement* const gfx = Machine->gfx[0];
    const int first_x = std::max(clip->min_x, 0);
    const int last_x = std::min(clip->max_x, 255);
    // With nothing to draw, the width passed to subspan below would be zero or wrap to a huge
    // size.
    if (first_x > last_x) return;
    for (int y = 16; y <= 239; ++y) {
        // Only the destination line is mirrored; the PROMs and the text are still looked up by the
        // upright line.
        const int shown_y = flipped ? 255 - y : y;
        if (shown_y < clip->min_y || shown_y > clip->max_y) continue;
        u32 source = u32(y);
        u32 color = 0;
        if (board.text_mode == 0) {
            // One colour for each eight lines, from the 32 bytes of the second PROM.
            color = wrapped(proms, 0x100 + (source >> 3)) & 0x0fu;
        } else {
            const u8 line = wrapped(proms, source);
            // Colours 16 to 23 follow the 16 of mode 0 and complete the 24 that momoko_graphics
            // gives the text.
            color = 16 + (line & 7u);
            if (line <= 7) source = (source + board.text_scroll) & 0xff;
        }
        std::array<u8, 256> row;
        for (u32 column = 0; column < 32; ++column) {
            const u32 slice =
                (videoram[(source >> 3) * 32 + column] * 8u + (source & 7)) % text_slices;
            std::copy_n(&slice_pixels[slice * 8], 8, &row[column * 8]);
        }
        // The whole row is reversed before it is cut to the clip, since first_x and last_x are
        // screen positions.
        if (flipped) std::reverse(row.begin(), row.end());
        const auto pens = gfx->colortable.subspan(color * u32(gfx->pens_per_color), 4);
        bitmap_draw_row8(
            bitmap, first_x, shown_y,
            std::span<const u8>(row).subspan(size_t(first_x), size_t(last_x - first_x + 1)), pens,
            0);
    }
}

void draw_fg(Bitmap* bitmap, const Rectangle* clip, bool flipped) {
    const TileGrid grid{(7 - board.fg_scrollx) & 7, (7 - board.fg_scrolly) & 7, flipped};
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER3);
    for (int row = 0; row < grid_rows; ++row) {
        // The 34 is the background's 2 plus 32, half the height of a page, so scroll 0 starts in
        // the lower half. The mask wraps at 64: a scroll of 0xff gives 31 + 34 = 65, hence row 1.
        const u32 map_row = (u32(row) + (board.fg_scrolly >> 3) + 34) & 0x3f;
        for (int column = 0; column < grid_columns; ++column) {
            const u32 map_column = ((board.fg_scrollx >> 3) + u32(column)) & 0x1f;
            // A page is 0x800 bytes. Page 2, row 5, column 7 is 0x1000 + 0xa0 + 7 = 0x10a7.
            const u8 code = wrapped(map, (board.fg_page & 3u) * 0x800 + map_row * 32 + map_column);
            drawgfx(bitmap, Machine->gfx[2], code, 0, flipped, flipped, grid.x(column), grid.y(row),
                    clip, DRAW_PEN, 0);
        }
    }
}

// These nine take the first 36 bytes of sprite RAM, 0xd064 to 0xd087.
constexpr u32 low_sprites = 9;

// The flip turns the whole 256 x 256 raster, and the visible window, which is not centred in y,
// turns with it: lines 24-239 of the flipped raster are the upright lines 16-231 turned round.
// The window is moved before anything is drawn, so that the frame that flips is drawn whole.
Rectangle shown_window(bool flipped) {
    Rectangle area = Machine->mdesc->initial_visible_area;
    if (flipped) {
        // Each new minimum comes from the old maximum, which keeps the ranges in order. For x, 8
        // to 247 maps onto itself.
        area = {Machine->mdesc->screen_width - 1 - area.max_x,
                Machine->mdesc->screen_width - 1 - area.min_x,
                Machine->mdesc->screen_height - 1 - area.max_y,
                Machine->mdesc->screen_height - 1 - area.min_y};
    }
    return area;
}

void momoko_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The switch and the program's flip cancel out when both are set.
    const bool flipped = (bit(input_port_read(4), 0) ^ board.flip) != 0;
    const Rectangle window = shown_window(flipped);
    if (Machine->visible_area != window) {
        screen_set_visible_area(window.min_x, window.max_x, window.min_y, window.max_y);
        // The clip passed in belongs to the old window, so this frame uses the new one.
        clip = &window;
    }
    const BgTiles tiles = bg_tiles();
    if (board.bg_off) {
        bitmap_fill(bitmap, Machine->pens[256], clip);
    } else {
        draw_bg(bitmap, clip, tiles, flipped, false);
    }
    // These go between the two background passes. With the background off there is no second pass,
    // and nothing of it covers them.
    draw_sprites(bitmap, clip, flipped, 0, low_sprites);
    if (!board.bg_off) draw_bg(bitmap, clip, tiles, flipped, true);
    draw_sprites(bitmap, clip, flipped, low_sprites, ~0u);
    draw_text(bitmap, clip, flipped);
    // The foreground comes last and so lies over the text as well as the sprites.
    if (!board.fg_off) draw_fg(bitmap, clip, flipped);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> momoko_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM,   HANDLER_RAM},
    {0xd064, 0xd0ff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd400, 0xd400, in_port_0_r,   HANDLER_NOP},
    {0xd402, 0xd402, in_port_1_r,   momoko_flip_w},
    {0xd404, 0xd404, {},            watchdog_kick_w},
    {0xd406, 0xd406, in_port_2_r,   sound_latch_w},
    {0xd407, 0xd407, in_port_3_r,   {}},
    {0xd800, 0xdbff, HANDLER_RAM,   {paletteram_xxxxRRRRGGGGBBBB_be_w, &paletteram}},
    {0xdc00, 0xdc00, {},            momoko_fg_scrolly_w},
    {0xdc01, 0xdc01, {},            momoko_fg_scrollx_w},
    {0xdc02, 0xdc02, {},            momoko_fg_select_w},
    {0xe000, 0xe3ff, HANDLER_RAM,   {generic_videoram_w, &videoram, &videoram_size}},
    {0xe800, 0xe800, {},            momoko_text_scroll_w},
    {0xe801, 0xe801, {},            momoko_text_mode_w},
    {0xf000, 0xf001, {},            momoko_bg_scrolly_w},
    {0xf002, 0xf003, {},            momoko_bg_scrollx_w},
    {0xf004, 0xf004, {},            momoko_bank_w},
    {0xf006, 0xf006, {},            momoko_bg_select_w},
    {0xf007, 0xf007, {},            momoko_bg_colour_bank_w},
    {0xf000, 0xffff, HANDLER_BANK1, {}},
};

// No row here reads the sound latch: the command arrives through port A of the first YM2203, which
// momoko_ym2203 connects to sound_latch_r.
constexpr MapRow<u8> momoko_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9000, 0x9000, {},                HANDLER_NOP},
    {0xa000, 0xa000, YM2203_status_0_r, YM2203_select_0_w},
    {0xa001, 0xa001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xb000, 0xb000, {},                HANDLER_NOP},
    {0xc000, 0xc000, YM2203_status_1_r, YM2203_select_1_w},
    {0xc001, 0xc001, YM2203_data_1_r,   YM2203_data_1_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 1,
                                     .total = 2048,
                                     .planes = 2,
                                     .plane_offset = {4, 0},
                                     .x_offset = steps(0, 4) + steps(0x4000, 4),
                                     .y_offset = {0},
                                     .element_increment = 8};

// The right half of a tile lies 0x8000 bits, or 256 tiles of 16 bytes, after its left half.
// Numbers 256 to 511 of each bank would therefore start in right halves, and bg_tiles never forms
// them. Tile 7935 ends exactly at the end of the 0x20000-byte region.
constexpr GraphicsLayout bg_layout{.width = 8,
                                   .height = 8,
                                   .total = 7936,
                                   .planes = 4,
                                   .plane_offset = {4, 0, 12, 8},
                                   .x_offset = steps(0, 4) + steps(0x8000, 4),
                                   .y_offset = steps(0, 8, 16),
                                   .element_increment = 128};

constexpr GraphicsLayout fg_layout{.width = 8,
                                   .height = 8,
                                   .total = 256,
                                   .planes = 2,
                                   .plane_offset = {4, 0},
                                   .x_offset = steps(0, 4) + steps(0x4000, 4),
                                   .y_offset = steps(0, 8, 8),
                                   .element_increment = 64};

// Right halves lie 0x1000 bytes on, which is 128 sprites of 32 bytes, so only codes with bit 7
// clear name a whole sprite.
constexpr GraphicsLayout sprite_layout{.width = 8,
                                       .height = 16,
                                       .total = 1920,
                                       .planes = 4,
                                       .plane_offset = {12, 8, 4, 0},
                                       .x_offset = steps(0, 4) + steps(0x8000, 4),
                                       .y_offset = steps(0, 16, 16),
                                       .element_increment = 256};

// The order fixes the Machine->gfx numbers used in drawing: text 0, background 1, foreground 2,
// sprites 3. Text uses colours 0 to 95, the foreground shares the first four, sprites have 128 to
// 255 and the background 256 to 511.
constexpr GraphicsDecodeEntry momoko_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 24},
    {REGION_TYPE_GFX2, 0, &bg_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &fg_layout, 0, 1},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 128, 8},
};

// --- The machine --------------------------------------------------------------------------------

constexpr YM2203Interface momoko_ym2203{.num = 2,
                                        .baseclock = 1'250'000,
                                        .mixing_level = {level_pair(15, 40), level_pair(15, 40)},
                                        .portAread = {sound_latch_r}};

void construct_momoko(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 5'000'000)->memory(momoko_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 2'500'000)->memory(momoko_sound_map);
    md.machine_start_fn = momoko_machine_start;

    mdesc_set_timing(md, 60, 2500);
    // The window is 240 by 216 and off centre in y, so shown_window has to move it for a flipped
    // screen.
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 231});
    md.gfx_decode_list = momoko_graphics;
    // 512 colours of two bytes fill the palette RAM at 0xd800 to 0xdbff.
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, momoko_video_start, momoko_video_update);

    mdesc_add_sound(md, "ym", momoko_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04};

// clang-format off
constexpr auto momoko_ports = join(
    port(joystick_8way(1, stick), buttons(1, {0x10, 0x20}), active_low(0x40, IPT_START1),
         active_low(0x80, IPT_START2)),
    port(joystick_8way(2, stick), buttons(2, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(unknown_settings<0x03>("Lives"), unknown_settings<0x1c>("Coinage"),
         unknown_settings<0x60>("Difficulty"), active_low(0x80, IPT_COIN1)),
    port(unknown_settings<0x03>("Bonus Life"), unknown_switches<0x0c>(),
         unknown_settings<0x10>("Cabinet"), unknown_settings<0x20>("Demo Sounds"),
         unknown_switches<0xc0>()),
    port(on_when_high(0x01, "Flip Screen")));
// clang-format on

// The background tiles are two pairs of chips, the sprites one: each pair 64 KB of even bytes
// and odd.
constexpr auto momoko_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0xc000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_byte_pair(REGION_TYPE_GFX2, 0x00000, 0x10000, 1),
         unnamed_byte_pair(REGION_TYPE_GFX2, 0x10000, 0x10000, 3),
         unnamed_image(REGION_TYPE_GFX3, 0x2000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX4, 0x10000, REGIONFLAG_DISPOSE),
         unnamed_byte_pair(REGION_TYPE_GFX4, 0, 0x10000), unnamed_image(REGION_TYPE_USER1, 0x20000),
         unnamed_image(REGION_TYPE_USER2, 0x2000), unnamed_image(REGION_TYPE_USER3, 0x4000),
         rom_region(REGION_TYPE_PROMS, 0x120), rom_load("proms-1.bin", 0, 0x100),
         rom_load("proms-2.bin", 0x100, 0x20));

constexpr GameRecord games[] = {
    {"momoko", "", "1986", "Momoko 120%", "Jaleco", construct_momoko, momoko_ports, momoko_roms,
     ORIENT_ROT0},
};

}  // namespace

// A const at namespace scope is private to its source file unless declared extern.
extern const GameTable momoko_games{games};

}  // namespace vesk
