// The K007342 and K007420.
//
// K007420 entries: byte 0 y (the screen's 256 - y), 1 the code's low byte, 2 the colour byte, 3 x,
// 4 bit 7 taking 256 from x, bits 4-6 the size, bit 3 flip y, bit 2 flip x, bits 0-1 the zoom's
// bits 8-9; byte 5 the zoom's low byte, 0x80 for full size, 0 for no sprite.
#include "drivers/konami/k007342.h"

#include "base/bits.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/konami/konami_sprite_tiles.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Holds the memory of two scrolled tile layers and a list of zoomed sprites, and draws both.
// Writes land in one shared state block and mark the tiles they change, which layer_tile then
// builds anew through the board's callback. Scroll writes are only stored until
// K007342_tilemap_update hands them to the tilemaps, so it must run before the layers are drawn.
// The sprite half takes its flip and wrap from the tile half's registers, and K007342_vh_start
// registers its RAM, so a board with sprites needs both starts.
constexpr u32 ram_bytes = 0x2000;
constexpr u32 layer_bytes = 0x1000;
// Both the number of tiles, 64 x 32, and the distance from a tile's attribute to its code.
constexpr u32 layer_tiles = 0x800;
constexpr u32 scroll_bytes = 0x200;
constexpr u32 sprite_bytes = 0x200;

// All of this goes into saved states: a field added here must also join the list in
// K007342_vh_start.
struct {
    u8 ram[ram_bytes]{};
    u8 scroll_ram[scroll_bytes]{};
    u8 registers[8]{};
    int scroll_x[2]{};
    int scroll_y[2]{};
    u8 sprite_ram[sprite_bytes]{};
} chip;

// The wiring that the two starts set. It stays out of saved states, since pointers hold for one
// run only.
struct {
    int tile_gfx = 0;
    int sprite_gfx = 0;
    K007342TileCallback tile_callback = nullptr;
    K007420SpriteCallback sprite_callback = nullptr;
    Tilemap* layers[2]{};
} setup;

template <int Layer>
void layer_tile(u32 index) {
    // Tile 5 of layer 1 has its attribute at 0x1005 and its code at 0x1805.
    const u32 at = Layer * layer_bytes + index % layer_tiles;
    const u8 attribute = chip.ram[at];
    u32 color = attribute;
    u32 code = chip.ram[at + layer_tiles];
    // The callback changes code and color in place, so it must come before tile_info_set. The
    // flips and the priority are taken from the attribute itself, whatever the callback made of
    // color.
    setup.tile_callback(Layer, chip.registers[1], code, color);
    tile_info_set(setup.tile_gfx, code, color, bits(attribute, 4, 2));
    tile_info.priority = bit(attribute, 7);
}

// Two pages of 32 x 32 side by side.
u32 scan_pages(u32 col, u32 row, u32, u32) {
    // Column 33 of row 2 gives 1 + 64 + 1024 = 1089. The result is also the tile's offset in the
    // layer's RAM, which lets K007342_w mark a tile without converting.
    return (col & 0x1f) + ((row & 0x1f) << 5) + ((col & 0x20) << 5);
}

bool flipped() { return bit(chip.registers[0], 4); }

void apply_flip() {
    for (Tilemap* layer : setup.layers) {
        if (layer) tilemap_set_flip_flags(layer, flipped() ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    }
}

// A load replaces the RAM without passing K007342_w, so no tile was marked, and the tilemaps still
// have the flip from before. The scrolls need nothing here, as each update sets them again.
void post_load() {
    for (Tilemap* layer : setup.layers) {
        if (layer) tilemap_dirty_all(layer);
    }
    apply_flip();
}

// A word of the scroll RAM, low byte first.
int scroll_word(u32 n) {
    return chip.scroll_ram[(2 * n) % scroll_bytes] +
           256 * chip.scroll_ram[(2 * n + 1) % scroll_bytes];
}

// The counts go back to 1 because the line and column modes leave 256 rows or 512 columns, of
// which index 0 would move just one.
void set_whole_scroll(Tilemap* layer, int x, int y) {
    tilemap_set_scroll_row_count(layer, 1);
    tilemap_set_scroll_col_count(layer, 1);
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_col_yscroll(layer, 0, y);
}

}  // namespace

bool K007342_vh_start(int gfx_index, K007342TileCallback callback) {
    start_state("K007342", chip, chip.ram, chip.scroll_ram, chip.registers, chip.scroll_x,
                chip.scroll_y, chip.sprite_ram);
    setup.tile_gfx = gfx_index;
    setup.tile_callback = callback;
    setup.layers[0] = tilemap_new(layer_tile<0>, scan_pages, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    setup.layers[1] = tilemap_new(layer_tile<1>, scan_pages, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!setup.layers[0] || !setup.layers[1]) return false;
    for (Tilemap* layer : setup.layers) tilemap_set_clear_pen(layer, 0);
    ss_register_postload_func(post_load);
    return true;
}

u8 K007342_r(u32 offset) { return chip.ram[offset % ram_bytes]; }

void K007342_w(u32 offset, u8 data) {
    offset %= ram_bytes;
    if (chip.ram[offset] == data) return;
    chip.ram[offset] = data;
    // Attribute and code writes both lead to the same tile: 0x1005 and 0x1805 each give layer 1,
    // tile 5.
    Tilemap* const layer = setup.layers[offset / layer_bytes];
    if (layer) tilemap_dirty_tile(layer, offset % layer_tiles);
}

u8 K007342_scroll_r(u32 offset) { return chip.scroll_ram[offset % scroll_bytes]; }
void K007342_scroll_w(u32 offset, u8 data) { chip.scroll_ram[offset % scroll_bytes] = data; }

void K007342_vreg_w(u32 offset, u8 data) {
    offset &= 7;
    switch (offset) {
    case 0:
        // Stored ahead of the common store below, because apply_flip reads the register.
        chip.registers[0] = data;
        apply_flip();
        break;
    case 1:
        // Compared while the old value is still there. Every tile's callback gets this register,
        // so a change makes them all stale.
        if (chip.registers[1] != data) tilemap_dirty_all(ALL_TILEMAPS);
        [[fallthrough]];  // its bits 0 and 1 also reach the scrolls' bit 8
    case 2:
        // Registers 1 and 2 both set bit 8 of the two scrolls, and the last write wins. With 0x02,
        // layer 0 at 0x134 goes to 0x034 and layer 1 at 0x034 to 0x134.
        chip.scroll_x[0] = (chip.scroll_x[0] & 0xff) | bit(data, 0) << 8;
        chip.scroll_x[1] = (chip.scroll_x[1] & 0xff) | bit(data, 1) << 8;
        break;
    case 3: chip.scroll_x[0] = (chip.scroll_x[0] & 0x100) | data; break;
    case 4: chip.scroll_y[0] = data; break;
    case 5: chip.scroll_x[1] = (chip.scroll_x[1] & 0x100) | data; break;
    case 6: chip.scroll_y[1] = data; break;
    default: break;
    }
    chip.registers[offset] = data;
}

void K007342_tilemap_update() {
    Tilemap* const layer0 = setup.layers[0];
    Tilemap* const layer1 = setup.layers[1];
    if (!layer0 || !layer1) return;
    const int x = chip.scroll_x[0] & 0x1ff;
    const int y = chip.scroll_y[0] & 0xff;
    switch (const u8 mode = chip.registers[2] & 0x1c) {
    case 0x00:
    case 0x08: set_whole_scroll(layer0, x, y); break;
    case 0x0c:  // a y scroll for each 8 pixels across
        tilemap_set_scroll_row_count(layer0, 1);
        tilemap_set_scroll_col_count(layer0, 512);
        tilemap_set_row_xscroll(layer0, 0, x);
        for (int i = 0; i < 256; ++i) {
            // The scroll belongs to a column of the map, not of the screen, hence the shift by x.
            // With x at 0x1fc, screen column 8 shows map column 4 and takes word 1.
            tilemap_set_col_yscroll(layer0, (i + x) & 0x1ff, scroll_word(u32(i / 8)));
        }
        break;
    case 0x14:  // an x scroll for each line
        tilemap_set_scroll_row_count(layer0, 256);
        tilemap_set_scroll_col_count(layer0, 1);
        tilemap_set_col_yscroll(layer0, 0, y);
        for (int i = 0; i < 256; ++i) {
            tilemap_set_row_xscroll(layer0, (i + y) & 0xff, scroll_word(u32(i)));
        }
        break;
    default:  // scrolled as a whole, so that the picture stands on the registers alone
        ui_popup_message("unknown scroll ctrl %02x", mode);
        set_whole_scroll(layer0, x, y);
        break;
    }
    // The mode bits concern layer 0 alone.
    set_whole_scroll(layer1, chip.scroll_x[1] & 0x1ff, chip.scroll_y[1] & 0xff);
}

void K007342_tilemap_set_enable(int layer, bool enable) {
    if (Tilemap* const t = setup.layers[u32(layer) & 1]) tilemap_enable(t, enable);
}

void K007342_tilemap_draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority) {
    if (Tilemap* const t = setup.layers[u32(layer) & 1]) {
        tilemap_render(bitmap, clip, t, flags, priority);
    }
}

bool K007342_is_INT_enabled() { return bit(chip.registers[0], 1); }

// --- K007420 ------------------------------------------------------------------------------------

namespace {

// The pixels that `tiles` tiles take at a scale, rounded.
int scaled(int scale, int tiles) { return (scale * tiles + (1 << 12)) >> 13; }

}  // namespace

bool K007420_vh_start(int gfx_index, K007420SpriteCallback callback) {
    setup.sprite_gfx = gfx_index;
    setup.sprite_callback = callback;
    return true;
}

u8 K007420_r(u32 offset) { return chip.sprite_ram[offset % sprite_bytes]; }
void K007420_w(u32 offset, u8 data) { chip.sprite_ram[offset % sprite_bytes] = data; }

void K007420_sprites_draw(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[size_t(setup.sprite_gfx) % MAX_GFX_SETS];
    if (!gfx || !setup.sprite_callback) return;
    const bool wraps = bit(chip.registers[2], 7);
    // From entry 63 down to 0, so that the lower entry covers the higher where two overlap.
    for (u32 n = sprite_bytes / 8; n-- > 0;) {
        const u8* const e = &chip.sprite_ram[n * 8];
        u32 code = e[1];
        u32 color = e[2];
        // Bit 7 is worth 128, doubled to 256: an x byte of 0xf0 with it set gives -16.
        int ox = e[3] - 2 * (e[4] & 0x80);
        int oy = 256 - e[0];
        bool flip_x = bit(e[4], 2);
        bool flip_y = bit(e[4], 3);
        setup.sprite_callback(code, color);
        // The program hides a sprite so; at its zoom it would show.
        if (e[4] == 0x40 && e[1] == 0xff && e[2] == 0x00 && e[5] == 0xf0) continue;
        const int zoom = e[5] | (e[4] & 3) << 8;
        if (zoom == 0) continue;
        // A larger zoom value means a smaller sprite: 0x80 gives 0x10000, full size, and 0x100
        // half of it. The test for zero above also guards this division.
        const int scale = 0x800000 / zoom;
        const KonamiSpriteShape shape = konami_sprite_shape(bits(e[4], 4, 3), true);
        if (flipped()) {
            // The far edge becomes the near one, so the drawn size comes off too: 16 pixels at x
            // 40 move to 256 - 40 - 16 = 200.
            ox = 256 - ox - scaled(scale, shape.width);
            oy = 256 - oy - scaled(scale, shape.height);
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        for (int ty = 0; ty < shape.height; ++ty) {
            const int sy = oy + scaled(scale, ty);
            const int height = oy + scaled(scale, ty + 1) - sy;
            for (int tx = 0; tx < shape.width; ++tx) {
                const int sx = ox + scaled(scale, tx);
                // Measured between rounded edges, so that neighbours meet without gap or overlap.
                // At zoom 0xc0 the edges fall at 0, 5, 11 and 16, and the tiles are 5, 6 and 5
                // pixels wide.
                const int width = ox + scaled(scale, tx + 1) - sx;
                const u32 tile = konami_sprite_tile(shape, code, tx, ty, flip_x, flip_y);
                // The second copy lies 256 lines higher, so a sprite that runs off the bottom
                // comes in at the top: a tile at 250 is drawn again at -6.
                for (int copy = 0; copy < (wraps ? 2 : 1); ++copy) {
                    const int y = sy - 256 * copy;
                    if (scale == SCALE_ONE) {
                        drawgfx(bitmap, gfx, tile, color, flip_x, flip_y, sx, y, clip, DRAW_PEN, 0);
                    } else {
                        // The factor that makes 8 pixels fill the measured size exactly: a width
                        // of 6 gives 0xc000.
                        drawgfxzoom(bitmap, gfx, tile, color, flip_x, flip_y, sx, y, clip, DRAW_PEN,
                                    0, (width << 16) / 8, (height << 16) / 8);
                    }
                }
            }
        }
    }
}

}  // namespace vesk
