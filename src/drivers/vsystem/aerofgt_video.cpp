// The tile layers and sprites of Video System's 68000 boards. Layer A is opaque, layer B in front
// of it with pen 15 clear; both are 64 x 64 tiles of 8x8 (Power Spikes has layer A alone, 64 x 32).
// How a tile word splits into code, bank and colour differs from board to board.
//
// A sprite's tiles are looked up: entry word 3 indexes the chip's lookup RAM, which gives the code
// of each tile in turn. The chip tables have 127 entries in each half, drawn from the last down to
// the one that word 0x1fe names; the linked list of Aero Fighters names entries until a word with
// bit 15 set.
#include "drivers/vsystem/aerofgt_video.h"

#include "drivers/vsystem/vsystem_sprites.h"

namespace vesk {

// Tile RAM holds one word per tile, and the tile info callbacks read it by tile index. Writes must
// go through layer_w, or the tilemap keeps showing the old tile.
MappedRam<u16> aerofgt_layer_a_ram;
MappedRam<u16> aerofgt_layer_b_ram;
MappedRam<u16> aerofgt_raster_ram;
MappedRam<u16> aerofgt_sprite_table;
// Chip drawing takes element n for chip n; the list takes element 0 or 1 from bit 13 of the
// running map number. Both draw functions return early when a table they need is empty.
MappedRam<u16> aerofgt_sprite_lookup[2];

namespace {

struct {
    u16 scroll[4] = {};     // layer A x, layer A y, layer B x, layer B y
    // Kept whole so that a byte write can be merged with the other byte before the banks are
    // worked out again.
    u16 bank_regs[4] = {};  // as last written, where a bank register is a word
    u8 tile_bank[8] = {};
    u8 sprite_color_bank = 0;  // 0-3
    u8 tile_color_bank = 0;    // 0-7, Power Spikes' layer A
} video;

int sprite_gfx = 2;  // the first sprite set: chip n, or list half n, draws with set + n
// Layer B stays null on a board with one layer, so the code that dirties layers checks for null.
Tilemap* layer_a = nullptr;
Tilemap* layer_b = nullptr;

// --- Tiles --------------------------------------------------------------------------------------

u32 bank(u32 n) { return wrapped(video.tile_bank, n); }

// Bit 12 picks one of two bank entries and the top three bits are the colour. With tile_bank[1] =
// 2 and colour bank 3, word 0x3005 gives code 0x2005 and colour 3 * 8 + 1 = 25.
void pspikes_tile_info(u32 index) {
    const u16 w = aerofgt_layer_a_ram[index];
    tile_info_set(0, bank(bit(w, 12)) * 0x1000 + (w & 0xfff),
                  video.tile_color_bank * 8u + (w >> 13));
}

void karatblz_a_tile_info(u32 index) {
    const u16 w = aerofgt_layer_a_ram[index];
    tile_info_set(0, bank(0) * 0x2000 + (w & 0x1fff), w >> 13);
}

void karatblz_b_tile_info(u32 index) {
    const u16 w = aerofgt_layer_b_ram[index];
    tile_info_set(1, bank(1) * 0x2000 + (w & 0x1fff), w >> 13);
}

// The colour takes four bits here, which leaves 12 for the code and none to choose a bank: entry 0
// serves the whole layer.
void spinlbrk_a_tile_info(u32 index) {
    const u16 w = aerofgt_layer_a_ram[index];
    tile_info_set(0, bank(0) * 0x1000 + (w & 0xfff), w >> 12);
}

// Bits 11-12 pick one of four banks of 0x800 tiles. Word 0x5923 has bank entry 3, colour 2 and
// tile 0x123; if tile_bank[3] is 5, the code is 0x2923.
void turbofrc_a_tile_info(u32 index) {
    const u16 w = aerofgt_layer_a_ram[index];
    tile_info_set(0, bank(bits(w, 11, 2)) * 0x800 + (w & 0x7ff), w >> 13);
}

// Entries 4-7 belong to layer B; turbofrc_tilebank_w fills them from the second bank register.
void turbofrc_b_tile_info(u32 index) {
    const u16 w = aerofgt_layer_b_ram[index];
    tile_info_set(1, bank(4 + bits(w, 11, 2)) * 0x800 + (w & 0x7ff), w >> 13);
}

void dirty(Tilemap* layer) {
    if (layer) tilemap_dirty_all(layer);
}

// A bank changes the code of tiles whose RAM words stay the same, so the whole layer is dirtied,
// but only on a real change. Dirtying comes before the store, which relies on tile info being
// fetched later.
void set_bank(u32 n, u8 value, Tilemap* layer) {
    u8& entry = wrapped(video.tile_bank, n);
    if (entry != value) dirty(layer);
    entry = value;
}

// Loading a state restores the banks without passing through set_bank, so both layers are dirtied
// afterwards.
void layers_changed() {
    dirty(layer_a);
    dirty(layer_b);
}

// Must run before the layers are created, since it nulls both pointers. That also keeps a failed
// start from leaving pointers of an earlier one behind.
void start(int first_sprite_set) {
    start_state("aerofgt_video", video, video.scroll, video.bank_regs, video.tile_bank,
                video.sprite_color_bank, video.tile_color_bank);
    ss_register_postload_func(layers_changed);
    sprite_gfx = first_sprite_set;
    layer_a = layer_b = nullptr;
}

// A scroll_rows of 1 moves layer A as a whole; 512 gives each of its 64 * 8 pixel lines its own x
// scroll.
bool start_layers(tile_info_callback a, tile_info_callback b, int scroll_rows) {
    layer_a = tilemap_new(a, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 64);
    layer_b = tilemap_new(b, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    if (!layer_a || !layer_b) return false;
    tilemap_set_clear_pen(layer_b, 15);
    tilemap_set_scroll_row_count(layer_a, scroll_rows);
    return true;
}

// --- Sprites ------------------------------------------------------------------------------------

// Positions wrap at 512, with the last 16 above or left of the screen.
int wrap_position(int origin, int offset) { return ((origin + offset + 16) & 0x1ff) - 16; }

// Takes a word index, not an entry number: callers multiply by four first.
std::array<u16, 4> entry_at(u32 word) {
    std::array<u16, 4> entry{};
    for (u32 i = 0; i < 4; ++i) entry[i] = aerofgt_sprite_table[word + i];
    return entry;
}

// Each row takes a power of two of lookup entries, whatever the width.
constexpr u32 row_padding[8] = {0, 0, 1, 0, 3, 2, 1, 0};

void aerofgt_draw_chip_sprites(Bitmap* bitmap, const Rectangle* clip, int chip) {
    const MappedRam<u16>& lookup = aerofgt_sprite_lookup[chip];
    // Also guards the modulo by count() below against zero.
    if (lookup.count() == 0) return;
    const GraphicsElement* gfx = Machine->gfx[sprite_gfx + chip];
    const u32 base = u32(chip) * 0x200;
    // Each chip has 0x200 words, and the slot after entry 126 holds this control word instead of a
    // sprite. A value of 0x7c gives first = 0x1f0, so entries 126, 125 and 124 are drawn; 127 or
    // more draws none.
    const u32 first = 4u * aerofgt_sprite_table[base + 0x1fe];

    // The offset is signed because it reaches -4 when first is 0; an unsigned one would wrap round
    // and the loop would not end.
    for (int offset = 0x1f8; offset >= int(first); offset -= 4) {
        const std::array<u16, 4> entry = entry_at(base + u32(offset));
        const VsystemSprite sprite = vsystem_sprite(entry);
        if (!sprite.enabled) continue;
        const u32 color = sprite.color + 16u * video.sprite_color_bank;
        // Mask bit 1 hides sprite pixels where the priority map holds 1. Among the updates here
        // only turbofrc_vupdate renders a layer with that value.
        const u32 mask = sprite.in_front ? 0 : 2;
        u32 map = sprite.tile;
        for (int row = 0; row < sprite.rows; ++row) {
            // The wrap gives -16 to 495: a position of 500 becomes ((500 + 16) & 0x1ff) - 16 =
            // -12, so the tile slides in from the edge.
            const int sy = wrap_position(sprite.y, sprite.row_y(row));
            for (int column = 0; column < sprite.columns; ++column) {
                const int sx = wrap_position(sprite.x, sprite.column_x(column));
                pdrawgfxzoom(bitmap, gfx, lookup[map % lookup.count()], color, sprite.flip_x,
                             sprite.flip_y, sx, sy, clip, DRAW_PEN, 15,
                             vsystem_zoom_scale(sprite.pitch_x), vsystem_zoom_scale(sprite.pitch_y),
                             mask);
                ++map;
            }
            // Three columns skip one lookup entry to make four, and five skip three to make eight.
            map += row_padding[sprite.columns - 1];
        }
    }
}

// Draws only the sprites of one priority, 0-3, so the caller can put layers between passes. Each
// pass walks the list again from the start.
void aerofgt_draw_list_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority) {
    const MappedRam<u16>(&lookup)[2] = aerofgt_sprite_lookup;
    if (lookup[0].count() == 0 || lookup[1].count() == 0) return;
    // The limit ends the walk even when no end marker is in the list.
    for (u32 i = 0; i < 0x400; ++i) {
        // The low ten bits name a four-word entry in the same table that holds the list; bits
        // 10-14 are ignored.
        const u16 link = aerofgt_sprite_table[i];
        if (bit(link, 15)) break;
        const std::array<u16, 4> entry = entry_at(4u * (link & 0x3ff));
        if (bits(entry[2], 12, 2) != priority) continue;

        const int pitch_x = vsystem_zoom_pitch(entry[1] >> 12);
        const int pitch_y = vsystem_zoom_pitch(entry[0] >> 12);
        // Sizes are stored less one. An entry[1] of 0x0640 means four columns at x 0x40, with zoom
        // value 0.
        const int columns = int(bits(entry[1], 9, 3)) + 1;
        const int rows = int(bits(entry[0], 9, 3)) + 1;
        const bool flip_x = bit(entry[2], 14);
        const bool flip_y = bit(entry[2], 15);
        const u32 color = bits(entry[2], 8, 4);
        u32 map = entry[3] & 0x3fff;
        for (int row = 0; row < rows; ++row) {
            // Flipping mirrors the places of the tiles as well as their pixels: in a flipped
            // sprite of four rows, row 0 lands at 3 * pitch_y.
            const int sy =
                wrap_position(entry[0] & 0x1ff, pitch_y * (flip_y ? rows - 1 - row : row));
            for (int column = 0; column < columns; ++column) {
                const int sx = wrap_position(entry[1] & 0x1ff,
                                             pitch_x * (flip_x ? columns - 1 - column : column));
                // Tested for each tile, because a sprite can cross halves: after map 0x1fff comes
                // 0x2000, which reads word 0 of the second lookup and draws from the next graphics
                // set. Rows follow on without padding, unlike the chip sprites.
                const bool upper = map >= 0x2000;
                const u32 code = lookup[upper][map & 0x1fff] & 0x1fffu;
                drawgfxzoom(bitmap, Machine->gfx[sprite_gfx + upper], code, color, flip_x, flip_y,
                            sx, sy, clip, DRAW_PEN, 15, vsystem_zoom_scale(pitch_x),
                            vsystem_zoom_scale(pitch_y));
                ++map;
            }
        }
    }
}

// Sets row 0 and column 0 only, so it suits layers that scroll as a whole.
void set_scroll(Tilemap* layer, int x, int y) {
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_col_yscroll(layer, 0, y);
}

// Has to come before the layers are rendered, as rendering writes the priorities that chip sprites
// are tested against.
void clear_priority(const Rectangle* clip) { bitmap_fill(priority_map, 0, clip); }

}  // namespace

// --- Video starts -------------------------------------------------------------------------------

bool pspikes_vstart() {
    // With a single tile layer, the sprites start at graphics set 1 instead of 2.
    start(1);
    layer_a = tilemap_new(pspikes_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!layer_a) return false;
    tilemap_set_scroll_row_count(layer_a, 256);
    return true;
}

bool karatblz_vstart() {
    start(2);
    return start_layers(karatblz_a_tile_info, karatblz_b_tile_info, 1);
}

// The lookup RAMs are ROM here: chip 1's the fifth graphics region, chip 0's an identity table
// after it.
bool spinlbrk_vstart() {
    start(2);
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX5);
    constexpr u32 chip1_bytes = 0x20000, chip0_bytes = 0x4000;
    // The identity table is built inside the region, so there must be room for it behind the ROM
    // data.
    if (region.size() < chip1_bytes + chip0_bytes) return false;
    u16* const words = reinterpret_cast<u16*>(region.data());
    // Turns byte pairs into host words in place; both bytes are read before the word over them is
    // stored.
    for (u32 i = 0; i < chip1_bytes / 2; ++i)
        words[i] = make_word(region[2 * i], region[2 * i + 1]);
    u16* const identity = words + chip1_bytes / 2;
    // With this table, chip 0's entry word 3 serves directly as the first tile code, and the
    // following tiles count up from it.
    for (u32 i = 0; i < chip0_bytes / 2; ++i) identity[i] = u16(i);
    aerofgt_sprite_lookup[1] = {words, chip1_bytes};
    aerofgt_sprite_lookup[0] = {identity, chip0_bytes};
    return start_layers(spinlbrk_a_tile_info, karatblz_b_tile_info, 512);
}

bool turbofrc_vstart() {
    start(2);
    return start_layers(turbofrc_a_tile_info, turbofrc_b_tile_info, 512);
}

// --- Video updates ------------------------------------------------------------------------------

void pspikes_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    const int y = video.scroll[1];
    for (u32 i = 0; i < 256; ++i) {
        tilemap_set_row_xscroll(layer_a, int((i + u32(y)) & 0xff), aerofgt_raster_ram[i]);
    }
    tilemap_set_col_yscroll(layer_a, 0, y);
    clear_priority(clip);
    tilemap_render(bitmap, clip, layer_a, 0, 0);
    aerofgt_draw_chip_sprites(bitmap, clip, 0);
}

void karatblz_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    set_scroll(layer_a, video.scroll[0] - 8, video.scroll[1]);
    set_scroll(layer_b, video.scroll[2] - 4, video.scroll[3]);
    clear_priority(clip);
    tilemap_render(bitmap, clip, layer_a, 0, 0);
    tilemap_render(bitmap, clip, layer_b, 0, 0);
    // Chip order decides which chip wins where their sprites overlap; spinlbrk_vupdate uses the
    // opposite order.
    aerofgt_draw_chip_sprites(bitmap, clip, 1);
    aerofgt_draw_chip_sprites(bitmap, clip, 0);
}

void spinlbrk_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    // Layer A gets no vertical scroll here, so screen line and layer line are the same and no
    // offset by y is needed.
    for (u32 i = 0; i < 256; ++i) {
        tilemap_set_row_xscroll(layer_a, int(i), aerofgt_raster_ram[i] - 8);
    }
    set_scroll(layer_b, video.scroll[2] - 4, 0);
    clear_priority(clip);
    tilemap_render(bitmap, clip, layer_a, 0, 0);
    tilemap_render(bitmap, clip, layer_b, 0, 0);
    aerofgt_draw_chip_sprites(bitmap, clip, 0);
    aerofgt_draw_chip_sprites(bitmap, clip, 1);
}

// Every line of layer A takes the scroll of raster word 7.
void turbofrc_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    const int y = video.scroll[1] + 2;
    // Only the 256 lines from y onward are set, wrapping at the layer's height of 512.
    for (u32 i = 0; i < 256; ++i) {
        tilemap_set_row_xscroll(layer_a, int((i + u32(y)) & 0x1ff), aerofgt_raster_ram[7] - 11);
    }
    tilemap_set_col_yscroll(layer_a, 0, y);
    set_scroll(layer_b, video.scroll[2] - 7, video.scroll[3] + 2);
    clear_priority(clip);
    tilemap_render(bitmap, clip, layer_a, 0, 0);
    // The final 1 marks layer B's pixels in the priority map, so sprites without in_front stay
    // behind them.
    tilemap_render(bitmap, clip, layer_b, 0, 1);
    aerofgt_draw_chip_sprites(bitmap, clip, 1);
    aerofgt_draw_chip_sprites(bitmap, clip, 0);
}

void aerofgt_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    // Both x scrolls come from raster RAM, words 0 and 0x200; only the y values come from the
    // scroll registers.
    tilemap_set_row_xscroll(layer_a, 0, aerofgt_raster_ram[0] - 18);
    tilemap_set_col_yscroll(layer_a, 0, video.scroll[1]);
    set_scroll(layer_b, aerofgt_raster_ram[0x200] - 20, video.scroll[3]);
    clear_priority(clip);
    tilemap_render(bitmap, clip, layer_a, 0, 0);
    aerofgt_draw_list_sprites(bitmap, clip, 0);
    aerofgt_draw_list_sprites(bitmap, clip, 1);
    // Layer B goes between the passes: priorities 0 and 1 end up behind it, 2 and 3 in front.
    tilemap_render(bitmap, clip, layer_b, 0, 0);
    aerofgt_draw_list_sprites(bitmap, clip, 2);
    aerofgt_draw_list_sprites(bitmap, clip, 3);
}

// --- Registers ----------------------------------------------------------------------------------

namespace {

// Merges the written bytes and dirties the one tile, and only if the word changed. The modulo
// keeps the tile number inside the RAM for mirrored offsets.
void layer_w(MappedRam<u16>& ram, Tilemap* layer, u32 offset, u16 data, u16 mem_mask) {
    u16& word = ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before && layer) tilemap_dirty_tile(layer, offset % ram.count());
}

}  // namespace

void aerofgt_layer_a_w(u32 offset, u16 data, u16 mem_mask) {
    layer_w(aerofgt_layer_a_ram, layer_a, offset, data, mem_mask);
}

void aerofgt_layer_b_w(u32 offset, u16 data, u16 mem_mask) {
    layer_w(aerofgt_layer_b_ram, layer_b, offset, data, mem_mask);
}

// The register number is fixed at compile time, so the offset argument goes unused.
template <int Register>
void aerofgt_scroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.scroll[Register], data, mem_mask);
}
// The template body is in this source file, so each register used elsewhere needs its
// instantiation here.
template void aerofgt_scroll_w<0>(u32, u16, u16);
template void aerofgt_scroll_w<1>(u32, u16, u16);
template void aerofgt_scroll_w<2>(u32, u16, u16);
template void aerofgt_scroll_w<3>(u32, u16, u16);

// The high nibble is bank 0: data 0x25 sets bank 0 to 2 and bank 1 to 5.
void pspikes_tilebank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    set_bank(0, u8(bits(data, 4, 4)), layer_a);
    set_bank(1, u8(data & 15), layer_a);
}

// Data 0x16 gives sprite bank 2 and tile bank 5. Sprites are drawn anew on each update, so only a
// new tile bank dirties the layer.
void pspikes_colorbank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    video.sprite_color_bank = u8(data & 3);
    const u8 tile_color_bank = u8(bits(data, 2, 3));
    if (tile_color_bank != video.tile_color_bank) dirty(layer_a);
    video.tile_color_bank = tile_color_bank;
}

void karatblz_tilebank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    set_bank(0, bit(data, 8), layer_a);
    set_bank(1, bit(data, 11), layer_b);
}

// Three bits for each layer: data 0x2a sets layer A to bank 2 and layer B to bank 5.
void spinlbrk_tilebank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    set_bank(0, u8(data & 7), layer_a);
    set_bank(1, u8(bits(data, 3, 3)), layer_b);
}

// One register per layer, lowest nibble first: 0x4321 at offset 0 sets entries 0-3 to 1, 2, 3 and
// 4.
void turbofrc_tilebank_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 layer = offset & 1;
    u16& reg = video.bank_regs[layer];
    combine_data(reg, data, mem_mask);
    for (u32 k = 0; k < 4; ++k)
        set_bank(4 * layer + k, u8(bits(reg, 4 * k, 4)), layer ? layer_b : layer_a);
}

// Four registers hold two banks each, high byte first, and the first two serve layer A. Writing
// 0x0105 at offset 2 sets entry 4 to 1 and entry 5 to 5, both for layer B.
void aerofgt_tilebank_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 n = offset & 3;
    u16& reg = video.bank_regs[n];
    combine_data(reg, data, mem_mask);
    Tilemap* const layer = n < 2 ? layer_a : layer_b;
    set_bank(2 * n, high_byte(reg), layer);
    set_bank(2 * n + 1, low_byte(reg), layer);
}

}  // namespace vesk
