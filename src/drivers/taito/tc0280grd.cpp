// The TC0280GRD. A tile word is a code in bits 0-13 and a colour in bits 14-15; there are no flip
// bits. The start and the steps are signed: the start 24 bits, in two words, the steps 16.
#include "drivers/taito/tc0280grd.h"

#include "base/bits.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/taito/taito_chips.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Keeps the chip's tile RAM and control words and turns them into one rotated, zoomed layer. RAM
// writes mark changed tiles dirty, and the tilemap later asks `tile` for them; control words are
// only stored, and `draw` works out the geometry from them on each call. Both faces forward to the
// same functions and state, differing in the multiplier they give `draw`. Until a start has made
// `layer`, RAM and registers still work but nothing is drawn.
constexpr u32 ram_words = 0x1000;

struct {
    u16 ram[ram_words] = {};
    u16 control[8] = {};
    // Not among the members handed to `start_state`; it comes from `tc0280grd_set_colour_base`.
    u32 colour_base = 0;
} chip;

Tilemap* layer = nullptr;
int gfx_set = 0;

// One word a tile, so the map index is also the RAM offset. 0xc005 gives code 5 and colour 3 plus
// the base.
void tile(u32 index) {
    const u16 word = chip.ram[index % ram_words];
    tile_info_set(gfx_set, bits(word, 0, 14), bits(word, 14, 2) + chip.colour_base);
}

// A load fills the RAM without passing through `tc0280grd_ram_w`, so no tile has been marked.
void after_load() { tilemap_dirty_all(layer); }

i32 signed_24(u16 high, u16 low) {
    const u32 value = u32(high & 0xff) << 16 | low;
    // Bit 23 is moved up to the sign bit and the shift back copies it down: 0x00ff and 0xffff give
    // -1.
    return i32(value << 8) >> 8;
}

// `m` doubles the steps along the screen's x on the main face.
void draw(Bitmap* bitmap, const Rectangle* clip, int xoffset, int yoffset, u32 priority, int m) {
    if (!layer) return;
    const i32 incxx = i16(chip.control[2]);
    const i32 incyx = i16(chip.control[3]);
    const i32 incxy = i16(chip.control[6]);
    const i32 incyy = i16(chip.control[7]);
    // Moves the start back by the offsets, counted in the same steps the drawing takes, so `m` has
    // to appear here too. With an `xoffset` of 3, `incxx` 0x1000 and `m` 2, the start drops by
    // 0x6000.
    const i32 startx =
        signed_24(chip.control[0], chip.control[1]) - xoffset * incxx * m - yoffset * incyx;
    const i32 starty =
        signed_24(chip.control[4], chip.control[5]) - xoffset * incxy * m - yoffset * incyy;
    // Starts and steps gain four fraction bits: 0x0800 doubled is 0x1000 and goes out as 0x10000.
    // The shifts are done unsigned so that negative values simply wrap.
    tilemap_render_roz(bitmap, clip, layer, u32(startx) << 4, u32(starty) << 4,
                       int(u32(incxx * m) << 4), int(u32(incxy * m) << 4), int(u32(incyx) << 4),
                       int(u32(incyy) << 4), true, 0, priority);
}

}  // namespace

// The two faces share one chip: a machine that starts both has one layer.
bool tc0280grd_start(int gfxnum) {
    gfx_set = gfxnum;
    start_state("TC0280GRD", chip, chip.ram, chip.control);
    layer = tilemap_new(tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    if (!layer) return false;
    tilemap_set_clear_pen(layer, 0);
    ss_register_postload_func(after_load);
    return true;
}
bool tc0280grd_start_alt(int gfxnum) { return tc0280grd_start(gfxnum); }

u16 tc0280grd_ram_r(u32 offset, u16) { return chip.ram[offset % ram_words]; }
void tc0280grd_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = chip.ram[offset % ram_words];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    // A write that leaves the word unchanged costs no redraw.
    if (word != old && layer) tilemap_dirty_tile(layer, offset % ram_words);
}
void tc0280grd_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(chip.control[offset & 7], data, mem_mask);
}
u16 tc0280grd_ram_alt_r(u32 offset, u16 mem_mask) { return tc0280grd_ram_r(offset, mem_mask); }
void tc0280grd_ram_alt_w(u32 offset, u16 data, u16 mem_mask) {
    tc0280grd_ram_w(offset, data, mem_mask);
}
void tc0280grd_ctrl_alt_w(u32 offset, u16 data, u16 mem_mask) {
    tc0280grd_ctrl_w(offset, data, mem_mask);
}

void tc0280grd_set_colour_base(u32 base) {
    if (base == chip.colour_base) return;
    chip.colour_base = base;
    // The base is part of each tile's colour, so a change outdates the whole map.
    if (layer) tilemap_dirty_all(layer);
}
void tc0280grd_set_colour_base_alt(u32 base) { tc0280grd_set_colour_base(base); }

void tc0280grd_draw(Bitmap* bitmap, const Rectangle* clip, int xoffset, int yoffset, u32 priority) {
    draw(bitmap, clip, xoffset, yoffset, priority, 2);
}
void tc0280grd_draw_alt(Bitmap* bitmap, const Rectangle* clip, int xoffset, int yoffset,
                        u32 priority) {
    draw(bitmap, clip, xoffset, yoffset, priority, 1);
}

// The faces are told apart by the write handler in the memory map, so `tc0280grd_ram_alt_w` must
// stay a function of its own although it only forwards.
bool tc0280grd_present() { return taito_map_writes_through(0, {tc0280grd_ram_w}); }
bool tc0280grd_alt_present() { return taito_map_writes_through(0, {tc0280grd_ram_alt_w}); }

}  // namespace vesk
