// Nintendo's Punch-Out!! board: a Z80 drives two stacked monitors, each with a layer of 8x8
// tiles (the bottom one scrolled by tile row), and two big sprites, each a tile map of its own:
// the first rotated and zoomed over either monitor, the second copied onto the bottom one. An
// N2A03 plays the music and a VLM5030 speaks; 1 KB of RAM keeps its contents with a battery.
#include "audio/psg/nes_apu.h"
#include "audio/speech/vlm5030.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Draws two monitors into one bitmap, one above the other. Writes to the tile RAMs only store the
// byte and flag it; once a frame the update functions redraw the flagged tiles into the background
// and the two sprite bitmaps, then copy background, zoomed sprite and plain sprite to the screen
// in that order. Colours are fixed when a tile is drawn, so a change of palette bank flags whole
// layers. The second game shares the CPUs, memory map and sound but has its own layouts, colour
// table and update function.
constexpr u32 sprite_clear = 1024;  // the big sprites' transparent colour

// Which way the game sets up the colour table's index lines.
struct Inversions {
    // XOR masks for the four sets of the colour table: top tiles, bottom tiles, first big sprite,
    // second big sprite. The game's init function fills them, and it has to run before
    // palette_init_punchout reads them.
    u8 sets[4] = {};
};
Inversions inversions;

// Each is 0 or 1. They go into saved states and are compared on each write, so that only a real
// change causes a redraw.
struct {
    u8 top_bank = 0;
    u8 bottom_bank = 0;
} video;

// In punchout_map the scroll bytes have a plain RAM row ahead of this one, so writing them flags
// no tile. The tiles they would stand for are in row 0, which lies above the visible part.
MappedRam<u8> bottom_ram;  // the scroll bytes are its first 64
MappedRam<u8> sprite1_ram;
MappedRam<u8> sprite2_ram;
MappedRam<u8> sprite1_regs;
MappedRam<u8> sprite2_regs;
MappedRam<u8> palette_byte;  // 0xdffd, which the program can read back

// Made once a run: a flag for each byte of the tile RAMs, and the bitmaps they are drawn into.
struct Layers {
    // One flag a byte, at the byte's own offset; the drawing functions clear the flags of what
    // they redraw.
    std::span<u8> bottom_dirty;
    std::span<u8> sprite1_dirty;
    std::span<u8> sprite2_dirty;
    Bitmap* background = nullptr;
    Bitmap* sprite1 = nullptr;
    Bitmap* sprite2 = nullptr;
};
Layers layers;

constexpr Rectangle top_monitor{0, 255, 0, 223};
constexpr Rectangle bottom_monitor{0, 255, 224, 447};
// As wide as the scrolled layer, 512 pixels, where the monitor shows only 256 of them.
constexpr Rectangle bottom_layer{0, 511, 224, 447};

void mark_all(std::span<u8> dirty) { std::ranges::fill(dirty, 1); }

// The first sprite's bitmap holds 512 tiles either way, 16 x 32 or 32 x 16, and the game's `place`
// function must match the shape. The background is 480 lines high, which is 60 tile rows, one for
// each entry of the scroll table.
bool start_layers(int sprite1_width, int sprite1_height) {
    start_state("punchout", video, video.top_bank, video.bottom_bank);
    layers.bottom_dirty = tracked_array<u8>(0x1000);
    layers.sprite1_dirty = tracked_array<u8>(0x800);
    layers.sprite2_dirty = tracked_array<u8>(0x800);
    layers.background = tracked_bitmap_create(512, 480);
    layers.sprite1 = tracked_bitmap_create(sprite1_width, sprite1_height);
    layers.sprite2 = tracked_bitmap_create(128, 256);
    if (layers.bottom_dirty.empty() || layers.sprite1_dirty.empty() ||
        layers.sprite2_dirty.empty() || !layers.background || !layers.sprite1 || !layers.sprite2) {
        return false;
    }
    // The new bitmaps hold nothing yet, so the first frame has to draw each tile.
    mark_all(layers.bottom_dirty);
    mark_all(layers.sprite1_dirty);
    mark_all(layers.sprite2_dirty);
    return video_start_generic();
}

bool video_start_punchout() { return start_layers(128, 256); }
bool video_start_armwrest() { return start_layers(256, 128); }

// --- Writes -------------------------------------------------------------------------------------

void changed_byte(MappedRam<u8>& ram, std::span<u8> dirty, u32 offset, u8 data) {
    u8& stored = ram[offset];
    if (stored == data) return;
    stored = data;
    dirty[offset % dirty.size()] = 1;
}

void punchout_videoram2_w(u32 offset, u8 data) {
    changed_byte(bottom_ram, layers.bottom_dirty, offset, data);
}
void punchout_bigsprite1ram_w(u32 offset, u8 data) {
    changed_byte(sprite1_ram, layers.sprite1_dirty, offset, data);
}
void punchout_bigsprite2ram_w(u32 offset, u8 data) {
    changed_byte(sprite2_ram, layers.sprite2_dirty, offset, data);
}

// Bit 1 picks the top monitor's colours, bit 0 the bottom's and the big sprites'. The byte is
// kept in the RAM where it is written.
void punchout_palettebank_w(u32, u8 data) {
    palette_byte[0] = data;
    // The tiles in the bitmaps already carry the old bank's pens, so all that use this bank must
    // be drawn again.
    if (bit(data, 1) != video.top_bank) {
        video.top_bank = u8(bit(data, 1));
        mark_all(videoram_dirty);
    }
    if (bit(data, 0) != video.bottom_bank) {
        video.bottom_bank = u8(bit(data, 0));
        mark_all(layers.bottom_dirty);
        mark_all(layers.sprite1_dirty);
        mark_all(layers.sprite2_dirty);
    }
}

// --- Colours ------------------------------------------------------------------------------------

constexpr u8 prom_gun(u8 value) {
    return u8(255 -
              (16 * bit(value, 0) + 33 * bit(value, 1) + 70 * bit(value, 2) + 136 * bit(value, 3)));
}

// Red, green and blue PROMs of 1 KB each: the top monitor's 512 colours, then the bottom's.
void palette_from_proms(std::span<const u8> prom) {
    if (prom.size() < 0xc00) return;
    for (u32 c = 0; c < 1024; ++c) {
        palette_set_color(c, prom_gun(prom[c]), prom_gun(prom[1024 + c]), prom_gun(prom[2048 + c]));
    }
    // This pen follows the 1024 real colours, so no PROM colour can be mistaken for the
    // transparent one. DRAW_COLOR leaves it out when the sprites are copied.
    palette_set_color(sprite_clear, 240, 240, 240);
}

// A set's entries, with the game's inversion of the index lines.
template <typename Color>
void fill_set(std::span<u16> table, u32 base, u32 count, u32 inversion, Color color) {
    for (u32 i = 0; i < count; ++i) {
        // The colour for i goes to the entry with the inverted index. With mask 0x03, entry 6 gets
        // colour 5; with 0xff, entry 255 gets colour 0. An XOR only reorders the entries, so each
        // is filled once, and the remainder keeps a set from running into the next.
        const u32 entry = base + ((i ^ inversion) % count);
        if (entry < table.size()) table[entry] = u16(color(i));
    }
}

// The top tiles use the first 512 pens, the bottom tiles and both sprites the second 512. The
// transparent test is on i, before the inversion: under mask 0xff the first sprite's clear colour
// lands on pixel 7 of each colour, not on pixel 0.
void palette_init_punchout(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    palette_from_proms(prom);
    const u8* inv = inversions.sets;
    fill_set(table, 0, 512, inv[0], [](u32 i) { return i; });
    fill_set(table, 512, 512, inv[1], [](u32 i) { return i + 512; });
    fill_set(table, 1024, 512, inv[2], [](u32 i) { return i % 8 == 0 ? sprite_clear : i + 512; });
    fill_set(table, 1536, 512, inv[3], [](u32 i) { return i % 4 == 0 ? sprite_clear : i + 512; });
}

// One set of 1024 serves both monitors' tiles, as they share a graphics set here. The masks are
// fixed: in the last set i = 3 goes to entry 0 under mask 3, so pixel 0 is the clear one there.
void palette_init_armwrest(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    palette_from_proms(prom);
    fill_set(table, 0, 1024, 0, [](u32 i) { return i; });
    fill_set(table, 1024, 512, 0, [](u32 i) { return i + 512; });
    fill_set(table, 1536, 512, 0, [](u32 i) { return i % 8 == 7 ? sprite_clear : i + 512; });
    fill_set(table, 2048, 512, 3, [](u32 i) { return i % 4 == 3 ? sprite_clear : i + 512; });
}

// --- Drawing ------------------------------------------------------------------------------------

// Two bytes an entry: the code's low byte, then its high bits, the colour and the x flip.
template <typename Draw>
void redraw_pairs(std::span<u8> dirty, Draw draw) {
    // An entry is redrawn if either of its bytes changed. Its flags are cleared first, and the
    // opaque drawing replaces the old tile completely.
    for (u32 entry = u32(dirty.size() / 2); entry-- > 0;) {
        if (!dirty[2 * entry] && !dirty[2 * entry + 1]) continue;
        dirty[2 * entry] = dirty[2 * entry + 1] = 0;
        draw(entry);
    }
}

void draw_top_layer() {
    const MappedRam<u8> ram{videoram, videoram_size};
    redraw_pairs(videoram_dirty, [&](u32 entry) {
        const u8 high = ram[2 * entry + 1];
        // The second byte holds the code's top two bits in bits 0-1, the colour in bits 2-6 and
        // the flip in bit 7. The 16 lines taken off put rows 0 and 1 above the screen, so rows 2
        // to 29 fill the 224 lines.
        drawgfx(layers.background, Machine->gfx[0], ram[2 * entry] + (high & 3u) * 256,
                video.top_bank * 64u + bits(high, 2, 5), bit(high, 7), false, int(entry % 32) * 8,
                int(entry / 32) * 8 - 16, &top_monitor, DRAW_OPAQUE);
    });
}

// Four bytes an entry, sixteen entries a row: the code in the first two, colour and flip in the
// last. `place` gives the entry's cell in the bitmap.
template <typename Place>
void draw_big_sprite(Bitmap* bitmap, const MappedRam<u8>& ram, std::span<u8> dirty, int set,
                     u32 code_mask, u32 color_bits, u32 bank_colors, Place place) {
    for (u32 entry = u32(dirty.size() / 4); entry-- > 0;) {
        u8* const flags = &dirty[4 * entry];
        // The third byte plays no part in the drawing, so a change to it alone causes no redraw.
        if (!flags[0] && !flags[1] && !flags[3]) continue;
        flags[0] = flags[1] = flags[3] = 0;
        const u32 code = (ram[4 * entry] | ram[4 * entry + 1] << 8) & code_mask;
        const u8 attributes = ram[4 * entry + 3];
        const auto [sx, sy] = place(entry);
        // The tiles go in opaque, clear pixels included, as sprite_clear; that is what lets the
        // finished bitmap be copied with one transparent colour. There is no clip, since `place`
        // keeps the cells inside the bitmap.
        drawgfx(bitmap, Machine->gfx[set], code,
                video.bottom_bank * bank_colors + (attributes & ((1u << color_bits) - 1)),
                bit(attributes, 7), false, 8 * sx, 8 * sy, nullptr, DRAW_OPAQUE);
    }
}

struct Cell {
    int x;
    int y;
};
Cell sixteen_wide(u32 entry) { return {int(entry % 16), int(entry / 16)}; }

// Arm Wrestling's second half of entries lies to the right of the first.
Cell two_halves(u32 entry) {
    // Entry 300 is in the second half: column 12 + 16 = 28, row 44 / 16 = 2.
    return {int(entry % 16) + (entry >= 256 ? 16 : 0), int(entry % 256 / 16)};
}

// Words are stored low byte first, and n counts words, not bytes.
u16 register_word(const MappedRam<u8>& regs, u32 n) {
    return u16(regs[2 * n] | regs[2 * n + 1] << 8);
}

// Works backwards from the screen: start_x and start_y are the point of the sprite bitmap at the
// screen's corner, in 16.16 fixed point, and the steps are how far to move for each pixel. The two
// cross steps are 0, so the picture is scaled but not turned.
void draw_zoomed_sprite(Bitmap* bitmap, int bottom_start) {
    const int zoom = register_word(sprite1_regs, 0) & 0xfff;
    // A step of 0 would spread a single pixel over the whole screen, so the sprite is left out.
    if (zoom == 0) return;
    int xx = 0x1000 - (register_word(sprite1_regs, 1) & 0xfff);
    // Folds the 12-bit position so that it can lie on either side of the origin. 0x100 first gives
    // 0xf00, which is over the limit, and becomes -0x100; 0x800 stays 0x800. The later factor of
    // 0x4000 makes these quarter pixels.
    if (xx > 0xe04) xx = -(register_word(sprite1_regs, 1) & 0xfff);
    int yy = -(register_word(sprite1_regs, 2) & 0x1ff);
    // The vertical position wraps at 512, at a point that moves with the zoom. For zoom 0x400 the
    // limit is 16 - 256 = -240, so a position of 0x100 turns from -256 into 256.
    if (yy <= (zoom >> 6) - 256) yy += 0x200;
    int start_x = -xx * 0x4000 + zoom * 3740;
    const int start_y = -yy * 0x10000 - zoom * 178;
    // Zoom 0x400 gives 0x10000, one sprite pixel for each screen pixel. Smaller values enlarge:
    // 0x200 doubles the size.
    int step_x = zoom * 64;
    if (bit(register_word(sprite1_regs, 3), 0)) {
        // To mirror, begin at the same distance from the bitmap's right edge and walk left.
        start_x = (layers.sprite1->width << 16) - start_x - 1;
        step_x = -step_x;
    }
    const u8 enables = sprite1_regs[7];
    if (bit(enables, 0)) {
        // A line's step is zoom * 64, so zoom * 0x400 begins the top monitor 16 lines further on,
        // in keeping with the tile layer's two hidden rows.
        copyrozbitmap(bitmap, layers.sprite1, u32(start_x), u32(start_y + zoom * 0x400), step_x, 0,
                      0, zoom * 64, false, &top_monitor, DRAW_COLOR, sprite_clear);
    }
    if (bit(enables, 1)) {
        // Goes back by the lines above the bottom monitor, as the copy counts from the top of the
        // whole bitmap: 0x3800 is 224 steps of 64, and Arm Wrestling's 0x3400 is 208.
        copyrozbitmap(bitmap, layers.sprite1, u32(start_x), u32(start_y - zoom * bottom_start),
                      step_x, 0, 0, zoom * 64, false, &bottom_monitor, DRAW_COLOR, sprite_clear);
    }
}

void draw_plain_sprite(Bitmap* bitmap) {
    const u16 position = register_word(sprite2_regs, 0) & 0x1ff;
    int x = 0x200 - position;
    // Positions under 0x7f count as being off to the left. 0x50 gives 432, over the limit, so x is
    // -80; 0x180 gives 128. The fixed 55 is taken off in the copy.
    if (x > 0x181) x = -position;
    // A larger register value moves the sprite up. With 200 in the low byte and the ninth bit set,
    // y is 256 - 200 + 211 = 267, inside the bottom monitor.
    const int y = 256 * bit(sprite2_regs[3], 0) - sprite2_regs[2] + 211;
    copybitmap(bitmap, layers.sprite2, bit(sprite2_regs[4], 0), false, x - 55, y, &bottom_monitor,
               DRAW_COLOR, sprite_clear);
}

void draw_big_sprites(Cell (*place)(u32)) {
    // The mask and colour count must fit the decoded sets: 8192 tiles in 32 colours a bank for the
    // first sprite, 4096 in 64 for the second. The second has the same shape in both games.
    draw_big_sprite(layers.sprite1, sprite1_ram, layers.sprite1_dirty, 2, 0x1fff, 5, 32, place);
    draw_big_sprite(layers.sprite2, sprite2_ram, layers.sprite2_dirty, 3, 0xfff, 6, 64,
                    sixteen_wide);
}

// The layers are brought up to date first, then the opaque background copy wipes the last frame's
// sprites from the screen, and the sprites go on top.
void video_update_punchout(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        mark_all(videoram_dirty);
        mark_all(layers.bottom_dirty);
        mark_all(layers.sprite1_dirty);
        mark_all(layers.sprite2_dirty);
    }
    draw_top_layer();
    redraw_pairs(layers.bottom_dirty, [&](u32 entry) {
        const u8 high = bottom_ram[2 * entry + 1];
        drawgfx(layers.background, Machine->gfx[1], bottom_ram[2 * entry] + (high & 3u) * 256,
                video.bottom_bank * 64u + bits(high, 2, 5), bit(high, 7), false,
                int(entry % 64) * 8, int(entry / 64) * 8 + 208, &bottom_layer, DRAW_OPAQUE);
    });
    draw_big_sprites(sixteen_wide);

    // The top monitor stands still; each of the bottom's tile rows has its own scroll.
    int scrolls[60] = {};
    for (int i = 0; i < 28; ++i) {
        // Two bytes a row, nine bits in all, which covers the layer's 512 pixels. The first
        // visible row is tile row 2, hence bytes 4 and 5. A value of 0x10 moves the row by -(16 +
        // 58) = -74.
        const int s = bottom_ram[u32(4 + 2 * i)] + 256 * (bottom_ram[u32(5 + 2 * i)] & 1);
        // 28 tile rows make up the top monitor, so the bottom's begin at entry 28. The other
        // entries stay 0.
        scrolls[28 + i] = -(s + 58);
    }
    copybitmap_scroll(bitmap, layers.background, scrolls, {}, clip, DRAW_OPAQUE);
    draw_zoomed_sprite(bitmap, 0x3800);
    draw_plain_sprite(bitmap);
}

// The 0xf000 layer is 32 columns wide: its first 32 rows are the bottom monitor's, the others
// the top's, and the top layer's RAM is drawn over the bottom monitor, its pen 7 clear.
void video_update_armwrest(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        mark_all(layers.bottom_dirty);
        mark_all(layers.sprite1_dirty);
        mark_all(layers.sprite2_dirty);
    }
    redraw_pairs(layers.bottom_dirty, [&](u32 entry) {
        const u8 low = bottom_ram[2 * entry];
        const u8 high = bottom_ram[2 * entry + 1];
        const int sx = int(entry % 32);
        const int sy = int(entry / 32);
        if (sy < 32) {
            drawgfx(layers.background, Machine->gfx[0], low + (high & 3u) * 256,
                    video.bottom_bank * 64u + 0x80 + bits(high, 2, 5), bit(high, 7), false, 8 * sx,
                    8 * sy + 208, &bottom_layer, DRAW_OPAQUE);
        } else {
            drawgfx(layers.background, Machine->gfx[0],
                    low + (high & 3u) * 256 + bit(high, 7) * 1024u,
                    video.top_bank * 64u + bits(high, 2, 5), false, false, 8 * sx, 8 * sy - 272,
                    &top_monitor, DRAW_OPAQUE);
        }
    });
    draw_big_sprites(two_halves);
    copybitmap(bitmap, layers.background, false, false, 0, 0, clip, DRAW_OPAQUE);
    draw_zoomed_sprite(bitmap, 0x3400);
    draw_plain_sprite(bitmap);

    // This layer is drawn straight onto the screen in full each frame, because the sprites beneath
    // it were just redrawn there. The flags have no use here and are simply cleared.
    std::ranges::fill(videoram_dirty, 0);
    const MappedRam<u8> ram{videoram, videoram_size};
    for (u32 entry = 0; entry < 32 * 32; ++entry) {
        const u8 high = ram[2 * entry + 1];
        drawgfx(bitmap, Machine->gfx[1], (high << 8 | ram[2 * entry]) & 0x7ffu,
                video.bottom_bank * 32u + (high >> 3), bit(high, 7), false, int(entry % 32) * 8,
                int(entry / 32) * 8 + 208, &bottom_layer, DRAW_PEN, 7);
    }
}

// --- The rest of the board ----------------------------------------------------------------------

// Bit 4 is set while the speech chip is free.
u8 punchout_input_3_r(u32) {
    const u8 value = u8(input_port_read(3));
    return VLM5030_busy_r() ? u8(value & ~0x10) : u8(value | 0x10);
}

void punchout_2a03_reset_w(u32, u8 data) {
    // CPU 1 is the N2A03, the second that construct_punchout adds. It stays stopped for as long as
    // bit 0 was last written as 1.
    cpu_drive_reset_line(1, bit(data, 0) ? LINE_ASSERT : LINE_CLEAR);
}
void punchout_speech_reset_w(u32, u8 data) { VLM5030_reset_w(bit(data, 0)); }
void punchout_speech_st_w(u32, u8 data) { VLM5030_start_w(bit(data, 0)); }
void punchout_speech_vcu_w(u32, u8 data) { VLM5030_vcu_w(bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> punchout_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc3ff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xd000, 0xd7ff, HANDLER_RAM, HANDLER_RAM},
    {0xdff0, 0xdff7, HANDLER_RAM, {HANDLER_RAM, &sprite1_regs}},
    {0xdff8, 0xdffc, HANDLER_RAM, {HANDLER_RAM, &sprite2_regs}},
    {0xdffd, 0xdffd, HANDLER_RAM, {punchout_palettebank_w, &palette_byte}},
    {0xd800, 0xdfff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xe000, 0xe7ff, HANDLER_RAM, {punchout_bigsprite1ram_w, &sprite1_ram}},
    {0xe800, 0xefff, HANDLER_RAM, {punchout_bigsprite2ram_w, &sprite2_ram}},
    {0xf000, 0xf03f, HANDLER_RAM, HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM, {punchout_videoram2_w, &bottom_ram}},
};

// Ports 2 and 3 are inputs when read and the two sound latches when written; the N2A03 picks the
// latches up at 0x4016 and 0x4017.
constexpr MapRow<u8> punchout_io[] = {
    {0x00, 0x00, in_port_0_r,        HANDLER_NOP},
    {0x01, 0x01, in_port_1_r,        HANDLER_NOP},
    {0x02, 0x02, in_port_2_r,        numbered_latch_w<1>},
    {0x03, 0x03, punchout_input_3_r, numbered_latch_w<2>},
    {0x04, 0x04, {},                 VLM5030_data_w},
    {0x05, 0x06, {},                 HANDLER_NOP},
    {0x08, 0x08, {},                 interrupt_enable_w},
    {0x09, 0x0a, {},                 HANDLER_NOP},
    {0x0b, 0x0b, {},                 punchout_2a03_reset_w},
    {0x0c, 0x0c, {},                 punchout_speech_reset_w},
    {0x0d, 0x0d, {},                 punchout_speech_st_w},
    {0x0e, 0x0e, {},                 punchout_speech_vcu_w},
    {0x0f, 0x0f, {},                 HANDLER_NOP},
};

// The two latch rows come ahead of the sound chip's range, which also covers their addresses. They
// serve reads only, so writes there still go to the sound chip.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4016, 0x4016, numbered_latch_r<1>, {}},
    {0x4017, 0x4017, numbered_latch_r<2>, {}},
    {0x4000, 0x4017, NESAPU_0_r,          NESAPU_0_w},
    {0xe000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// Each plane a share of the region, the first plane highest.
constexpr GraphicsLayout tiles(u32 count, u16 planes) {
    GraphicsLayout layout{.width = 8,
                          .height = 8,
                          .total = count,
                          .planes = planes,
                          .x_offset = steps(0, 8),
                          .y_offset = steps(0, 8, 8),
                          .element_increment = 64};
    // A plane takes 8 bytes a tile, or count * 64 bits. For tiles(1024, 2) the offsets are 0x2000
    // bytes and 0, so the second half of the region supplies the high bit of a pixel.
    for (u32 p = 0; p < planes; ++p) layout.plane_offset[p] = (planes - 1 - p) * count * 64;
    return layout;
}

constexpr GraphicsLayout tiles_1024 = tiles(1024, 2);
constexpr GraphicsLayout tiles_2048 = tiles(2048, 2);
constexpr GraphicsLayout tiles_2048_3 = tiles(2048, 3);
constexpr GraphicsLayout tiles_8192_3 = tiles(8192, 3);
constexpr GraphicsLayout tiles_4096 = tiles(4096, 2);

// Each colour start must agree with the base of the matching fill_set in palette_init_punchout.
// The set numbers 0 to 3 are the ones the drawing code passes to Machine->gfx.
constexpr GraphicsDecodeEntry punchout_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tiles_1024, 0, 128},
    {REGION_TYPE_GFX2, 0, &tiles_1024, 512, 128},
    {REGION_TYPE_GFX3, 0, &tiles_8192_3, 1024, 64},
    {REGION_TYPE_GFX4, 0, &tiles_4096, 1536, 128},
};

// The starts follow palette_init_armwrest. Set 0 has 256 colours of 4 pens, since it takes in the
// top monitor's half and the bottom's.
constexpr GraphicsDecodeEntry armwrest_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tiles_2048, 0, 256},
    {REGION_TYPE_GFX2, 0, &tiles_2048_3, 1024, 64},
    {REGION_TYPE_GFX3, 0, &tiles_8192_3, 1536, 64},
    {REGION_TYPE_GFX4, 0, &tiles_4096, 2048, 128},
};

constexpr NESInterface punchout_apu{.num = 1, .region = {REGION_TYPE_CPU2}, .volume = {50}};
constexpr VLM5030Interface punchout_vlm5030{
    .baseclock = 3'580'000, .volume = 50, .memory_region = REGION_TYPE_SOUND1};

void construct_punchout(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(punchout_map)
        .ports(punchout_io)
        .vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "audio", CPU_N2A03 | CPU_FLAG_AUDIO, 1'789'772)
        ->memory(sound_map)
        .vblank_irq(gen_nmi_pulse);
    md.nvram_fn = generic_nvram_handler_00;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_DUAL_MONITOR | video_aspect(4, 6);
    mdesc_set_screen(md, 256, 448, {0, 255, 0, 447});
    md.gfx_decode_list = punchout_graphics;
    // 1024 PROM colours and sprite_clear make 1025 pens; the table is four sets of 512.
    mdesc_set_palette(md, 1025, 2048, palette_init_punchout);
    mdesc_set_video(md, video_start_punchout, video_update_punchout);

    mdesc_add_sound(md, "nes", punchout_apu);
    mdesc_add_sound(md, "vlm5030", punchout_vlm5030);
}

// Takes over the whole first machine and then replaces only what differs, so these lines have to
// follow the call. The table grows to 1024 + 3 * 512 = 2560 entries.
void construct_armwrest(MachineDescription& md) {
    construct_punchout(md);
    md.gfx_decode_list = armwrest_graphics;
    mdesc_set_palette(md, 1025, 2560, palette_init_armwrest);
    mdesc_set_video(md, video_start_armwrest, video_update_armwrest);
}

// The big sprites' third ROM is not fitted above 0x2c000: that part reads as all ones.
void clear_unfitted_sprite_rom() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX3);
    // Those 16 KB are the last quarter of the high plane, so tiles 6144 to 8191 have its bit set
    // in each pixel. It changes the raw region, and so must come before the tiles are decoded.
    if (rom.size() >= 0x30000) std::ranges::fill(rom.subspan(0x2c000, 0x4000), 0xff);
}

template <Inversions Sets>
void init_with() {
    inversions = Sets;
    clear_unfitted_sprite_rom();
}

// In a four-pen set, 0x03 turns round the pens within a colour, 0xfc the colour's low six bits,
// and 0xff both. None reaches bit 8 of the index, which is the palette bank.
constexpr auto init_punchout = init_with<Inversions{{0x03, 0xfc, 0xff, 0xfc}}>;
constexpr auto init_spnchout = init_with<Inversions{{0x00, 0xff, 0xff, 0xff}}>;
constexpr auto init_spnchotj = init_with<Inversions{{0xfc, 0xff, 0xff, 0xff}}>;

void init_armwrest() {
    // The masks aren't read for this game, as palette_init_armwrest has its own.
    inversions = {};
    clear_unfitted_sprite_rom();
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
    // The region is three planes of 0x4000 bytes. This sets the first half of the high plane, so
    // tiles 0 to 1023 use only pixel values 4 to 7.
    if (rom.size() >= 0xa000) std::ranges::fill(rom.subspan(0x8000, 0x2000), 0xff);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits punchout_stick{.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01};

// clang-format off
constexpr auto punchout_ports = join(
    port(buttons(1, {0x01, 0x04, 0x08}, Active::high)),
    port(joystick_4way(1, punchout_stick, Active::high), active_high(0x40, IPT_COIN2),
         active_high(0x80, IPT_COIN1)),
    port(dip(0x03, "Difficulty", {{0x00, "Easy"}, {0x01, "Medium", is_default}, {0x02, "Hard"},
                                  {0x03, "Hardest"}}),
         dip(0x0c, "Time", {{0x00, "Longest"}, {0x04, "Long", is_default}, {0x08, "Short"},
                            {0x0c, "Shortest"}}),
         dip(0x10, "Demo Sounds", {{0x00, "Off"}, {0x10, "On", is_default}}),
         dip(0x20, "Rematch at a Discount", {{0x00, "Off", is_default}, {0x20, "On"}}),
         service_mode(0x80, Active::high)),
    port(dip(0x0f, "Coinage",
             {{0x0e, "5 Coins/1 Credit"}, {0x0b, "4 Coins/1 Credit"}, {0x0c, "3 Coins/1 Credit"},
              {0x01, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
              {0x02, "1 Coin/2 Credits"}, {0x08, "1 Coin/2 Credits (2 Credits/1 Play)"},
              {0x05, "1 Coin/3 Credits"}, {0x0d, "1 Coin/3 Credits (2 Credits/1 Play)"},
              {0x06, "1 Coin/4 Credits"}, {0x0a, "1 Coin/5 Credits"}, {0x07, "1 Coin/6 Credits"},
              {0x0f, "Free Play"}}),
         dip(0x80, "Copyright", {{0x00, "Nintendo", is_default},
                                 {0x80, "Nintendo of America"}})));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names and sizes are not known: one file for each region's ROM.
constexpr auto board_roms(u32 top, u32 bottom) {
    // The sound program is loaded at 0xe000, where sound_map expects it. The first sprite's region
    // is given its full three planes of 0x10000 bytes although the file is shorter; the init
    // functions fill in the rest.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0xc000),
                rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0xe000, 0x2000),
                unnamed_image(REGION_TYPE_GFX1, top, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, bottom, REGIONFLAG_DISPOSE),
                rom_region(REGION_TYPE_GFX3, 0x30000, REGIONFLAG_DISPOSE),
                rom_load(unknown_file_name(REGION_TYPE_GFX3), 0, 0x2c000),
                unnamed_image(REGION_TYPE_GFX4, 0x10000, REGIONFLAG_DISPOSE));
}

constexpr auto punchout_roms =
    join(board_roms(0x4000, 0x4000), unnamed_image(REGION_TYPE_PROMS, 0xd00),
         unnamed_image(REGION_TYPE_SOUND1, 0x4000));
// The tile regions follow from the layouts: 2048 tiles of 8 bytes make 0x4000 a plane, so two
// planes take 0x8000 and three take 0xc000.
constexpr auto armwrest_roms =
    join(board_roms(0x8000, 0xc000), unnamed_image(REGION_TYPE_PROMS, 0xe00),
         unnamed_image(REGION_TYPE_SOUND1, 0x4000));

// Stands apart from the table because clone_of needs a record to copy; the Japanese set then
// differs in its colour masks and shares this one's ROM list.
constexpr GameRecord spnchout{"spnchout",
                              "",
                              "1984",
                              "Super Punch-Out!!",
                              "Nintendo",
                              construct_punchout,
                              punchout_ports,
                              punchout_roms,
                              0,
                              init_spnchout};

constexpr GameRecord games[] = {
    {"punchout", "", "1984", "Punch-Out!!", "Nintendo", construct_punchout, punchout_ports,
     punchout_roms, 0, init_punchout},
    spnchout,
    clone_of(spnchout, "spnchotj", "Super Punch-Out!! (Japan)", {.init_fn = init_spnchotj}),
    {"armwrest", "", "1985", "Arm Wrestling", "Nintendo", construct_armwrest, punchout_ports,
     armwrest_roms, 0, init_armwrest},
};

}  // namespace

extern const GameTable punchout_games{games};

}  // namespace vesk
