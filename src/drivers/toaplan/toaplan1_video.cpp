// The video of Toaplan's first 68000 boards. The BCU draws four layers of 8x8 tiles, each tile
// in one of 16 priority categories; the FCU draws sprites of up to 15 x 15 tiles in the same 16
// priorities, between the layers. Rally Bike is older: its sprite RAM lies in the CPU's map, its
// sprites are single 16x16 elements, and its layers sit elsewhere.
#include "drivers/common/sprites.h"
#include "drivers/toaplan/toaplan1.h"

namespace vesk::toaplan1 {

// Takes the CPU's writes to the two video chips and draws each frame from them. The registers and
// the RAM behind the data ports live in this object, which goes into saved states, while drawing
// below holds what is derived from it: the tilemaps, the offsets and the categories in use. Writes
// to the layers, scrolls and layer flip pass on to the tilemaps at once. Sprites instead wait for
// an end-of-frame function, which copies them to the buffers that the update functions read. An
// update first gathers the priorities and categories in use, then paints from back to front.
Video video;

namespace {

// Added to the scroll positions in apply_scrolls: an x for each layer and one y that all four
// share.
struct Offsets {
    int x[4];
    int y;
};

// Indexed by the flip, unflipped first. The maps are 512 pixels wide and high, so an offset of 501
// amounts to -11.
constexpr Offsets rallybik_offsets[] = {{{19, 17, 15, 13}, 273}, {{122, 124, 126, 128}, 504}};
constexpr Offsets fcu_offsets[] = {{{501, 499, 497, 495}, 257}, {{11, 13, 15, 17}, 255}};

struct Drawing {
    std::array<Tilemap*, 4> layers{};
    Offsets offsets{};
    bool rallybik = false;
    std::array<bool, 16> priority_used{};
    std::array<u16, 4> categories{};  // of each layer, a bit for each category that it has
} drawing;

// The position is the upper nine bits of a scroll word. With 0x0500 as layer 0's X, an unflipped
// FCU board and a tile offset of 0, the scroll is 10 + 501 = 511.
void apply_scrolls() {
    for (int layer = 0; layer < 4; ++layer) {
        tilemap_set_row_xscroll(
            drawing.layers[layer], 0,
            (video.scroll[2 * layer] >> 7) + drawing.offsets.x[layer] - video.tiles_offset_x);
        tilemap_set_col_yscroll(
            drawing.layers[layer], 0,
            (video.scroll[2 * layer + 1] >> 7) + drawing.offsets.y - video.tiles_offset_y);
    }
}

void select_offsets() {
    // The -1 that stands before the first write counts as unflipped.
    const bool flipped = video.bcu_flip > 0;
    drawing.offsets = (drawing.rallybik ? rallybik_offsets : fcu_offsets)[flipped];
    // A flipped FCU screen that is not rotated takes 271 in place of the table's 255.
    if (!drawing.rallybik && flipped && Machine->orientation == ORIENT_ROT0)
        drawing.offsets.y = 271;
}

void apply_flip(bool on) {
    video.layers_flipped = on;
    for (Tilemap* layer : drawing.layers) {
        tilemap_set_flip_flags(layer, on ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    }
    // The offsets have to be chosen before apply_scrolls adds them. The choice goes by bcu_flip
    // and not by the argument, so a write of 2 turns the layers but keeps the unflipped offsets.
    select_offsets();
    apply_scrolls();
}

// The tilemaps' flags and scrolls and the chosen offsets are not in the saved state, so they are
// set again from the registers that are.
void after_state_load() { apply_flip(video.layers_flipped); }

// The words 0x5003 and 0x0123 give tile 0x123 in colour 3 and category 5. With 0x8123 as the
// second word the category is 0, whatever the first word holds.
template <int Layer>
void layer_tile(u32 index) {
    const u16* const tile = &video.layers[Layer * layer_words + 2 * index];
    tile_info_set(0, tile[1] & 0x7fff, bits(tile[0], 0, 6));
    tile_info.priority = bit(tile[1], 15) ? 0 : bits(tile[0], 12, 4);
}

// The selected layer, or none when the pointer names one of the twelve that are not there.
u16* layer_word(u32 offset) {
    const u32 layer = video.layer_pointer >> 12;
    if (layer >= 4) return nullptr;
    // The pointer counts tiles, hence the doubling, and the mask drops its layer bits. Pointer
    // 0x1005 with offset 1 gives layer 1, word 0x000b, which is the second word of tile 5.
    return &video.layers[layer * layer_words + ((offset + 2 * video.layer_pointer) & 0x1fff)];
}

bool start(bool rallybik) {
    start_state("toaplan1", video, video.layers, video.layer_pointer, video.scroll,
                video.tiles_offset_x, video.tiles_offset_y, video.bcu_flip, video.fcu_flip,
                video.sprite_pointer, video.sprites, video.buffered_sprites, video.sizes,
                video.buffered_sizes, video.colors, video.reset_pending, video.layers_flipped);
    ss_register_postload_func(after_state_load);
    // This clears what an earlier start left, so it must come before the tilemaps and the offsets
    // are filled in.
    drawing = {.rallybik = rallybik};
    video.reset_pending = !rallybik;
    // Palette writes go through paletteram16, so this makes them land in video.colors, where
    // color_r reads them and saved states keep them.
    paletteram16 = video.colors.data();

    constexpr tile_info_callback tiles[] = {layer_tile<0>, layer_tile<1>, layer_tile<2>,
                                            layer_tile<3>};
    for (int layer = 0; layer < 4; ++layer) {
        // 64 x 64 tiles at two words each are exactly the 0x2000 words of a layer.
        drawing.layers[layer] =
            tilemap_new(tiles[layer], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
        if (!drawing.layers[layer]) return false;
        tilemap_set_clear_pen(drawing.layers[layer], 0);
    }
    select_offsets();
    // The scrolls can be set only now that all four tilemaps exist.
    apply_scrolls();
    return true;
}

void find_used_priorities() {
    drawing.priority_used = {};
    const u16* const sprites =
        drawing.rallybik ? buffered_spriteram16 : video.buffered_sprites.data();
    const u32 words = drawing.rallybik ? spriteram_size / 2 : sprite_words;
    walk_sprites<4>(std::span(sprites, words), [&](auto sprite) {
        if (drawing.rallybik) {
            // Two bits moved down by eight give priority 0, 4, 8 or 12, the values that
            // draw_rallybik_sprites compares with.
            if (sprite[3] != 0x8000) drawing.priority_used[(sprite[1] & 0xc00) >> 8] = true;
        } else if (!bit(sprite[0], 15)) {
            drawing.priority_used[bits(sprite[1], 12, 4)] = true;
        }
    });
}

// A 9-bit position, of which values past 0x17f lie to the left of or above the screen.
int position(u16 word) {
    const int value = word >> 7;
    return value > 0x17f ? value - 0x200 : value;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority) {
    const bool flip = video.fcu_flip != 0;
    walk_sprites<4>(std::span(video.buffered_sprites), [&](auto sprite) {
        if (bit(sprite[0], 15) || bits(sprite[1], 12, 4) != priority) return;
        // The low nibble is the width in tiles and the high nibble the height. A size of 0x23 is
        // three columns by two rows; a zero in either nibble draws nothing.
        const u16 size = video.buffered_sizes[bits(sprite[1], 6, 6)];
        int x = position(sprite[2]);
        int y = position(sprite[3]);
        if (flip) {
            const int flipped_y = Machine->orientation == ORIENT_ROT0 ? y - 24 : y + 8;
            // The sprite is mirrored about its first tile, and the negative step then lays the
            // others out leftward and upward. An x of 100 becomes 212.
            x = 320 - (x + 8);
            y = 240 - flipped_y;
        }
        const int step = flip ? -8 : 8;
        u32 code = bits(sprite[0], 0, 15);
        for (u32 row = 0; row < bits(size, 4, 4); ++row) {
            for (u32 column = 0; column < bits(size, 0, 4); ++column) {
                // The code advances along each row and then on to the next, so a sprite's tiles
                // are consecutive.
                drawgfx(bitmap, Machine->gfx[1], code++, bits(sprite[1], 0, 6), flip, flip,
                        x + step * int(column), y + step * int(row), clip, DRAW_PEN, 0);
            }
        }
    });
}

void draw_rallybik_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority) {
    walk_sprites<4>(std::span(buffered_spriteram16, spriteram_size / 2), [&](auto sprite) {
        const u16 attributes = sprite[1];
        const int y = sprite[3] >> 7;
        // Only priorities 4, 8 and 12 can match here, as the loop in rallybik_video_update starts
        // at 1. A y of 0x100 hides the sprite.
        if ((attributes & 0xc00) != priority << 8 || y == 0x100) return;
        const bool flip_x = bit(attributes, 8);
        // A mirrored element lies 15 pixels further left: a position word of 0x3200 is 100, drawn
        // at 69, or at 54 when mirrored.
        const int x = (sprite[2] >> 7) - (flip_x ? 15 : 0);
        drawgfx(bitmap, Machine->gfx[1], bits(sprite[0], 0, 11), bits(attributes, 0, 6), flip_x,
                bit(attributes, 9), x - 31, y - 16, clip, DRAW_PEN, 0);
    });
}

// Most of the 64 passes over the layers find no tile of their category; they are left out.
void find_categories() {
    for (int layer = 0; layer < 4; ++layer) {
        u16 found = 0;
        const u16* const tiles = &video.layers[layer * layer_words];
        for (u32 word = 0; word < layer_words; word += 2) {
            // This must follow the same rule as layer_tile, or draw_layer would skip tiles that
            // are there.
            found |= 1 << (bit(tiles[word + 1], 15) ? 0 : bits(tiles[word], 12, 4));
        }
        drawing.categories[layer] = found;
    }
}

void draw_layer(Bitmap* bitmap, const Rectangle* clip, int layer, u32 category, u32 flags = 0) {
    if (!bit(drawing.categories[layer], category)) return;
    // The category travels in the low bits of the flags and selects the tiles to draw.
    tilemap_render(bitmap, clip, drawing.layers[layer], flags | category);
}

void draw_opaque(Bitmap* bitmap, const Rectangle* clip, int layer, u32 category) {
    draw_layer(bitmap, clip, layer, category, TILEMAP_IGNORE_TRANSPARENCY);
}

// The parts of the layers that are drawn opaque first: layer 4's category 0 and layer 1's from 8
// on, or on Demon's World layer 1's categories 0 and 1.
struct OpaqueParts {
    bool layer_4;
    u32 first;
    u32 last;
};

void draw_fcu_picture(Bitmap* bitmap, const Rectangle* clip, OpaqueParts opaque) {
    find_used_priorities();
    find_categories();
    bitmap_fill(bitmap, Machine->pens[0x120], clip);
    if (opaque.layer_4) draw_opaque(bitmap, clip, 3, 0);
    for (u32 category = opaque.first; category <= opaque.last; ++category) {
        draw_opaque(bitmap, clip, 0, category);
    }
    // Within a priority the sprites come first, so tiles of their own category cover them, and
    // layer 0 ends up on top. Sprites of priority 0 are not drawn, and tiles of category 0 appear
    // only in the opaque parts above.
    for (u32 priority = 1; priority < 16; ++priority) {
        if (drawing.priority_used[priority]) draw_sprites(bitmap, clip, priority);
        for (int layer = 3; layer >= 0; --layer) draw_layer(bitmap, clip, layer, priority);
    }
}

}  // namespace

// --- The BCU ------------------------------------------------------------------------------------

u16 layer_pointer_r(u32, u16) { return video.layer_pointer; }

void layer_pointer_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.layer_pointer, data, mem_mask);
    // The value is kept even so; layer_word then finds no layer, and data accesses are logged and
    // dropped.
    if (video.layer_pointer > 0x3fff) {
        error_log_printf("Hmmm, unknown video layer being selected (%08x)\n", video.layer_pointer);
    }
}

u16 layer_data_r(u32 offset, u16) {
    if (const u16* const word = layer_word(offset)) return *word;
    error_log_printf(
        "Hmmm, reading %04x from unknown playfield layer address %06x  Offset:%01x !!!\n", 0,
        video.layer_pointer, offset);
    return 0;
}

// The older BCU gives the priority in the colour's upper bits too.
u16 rallybik_layer_data_r(u32 offset, u16 mem_mask) {
    u16 word = layer_data_r(offset, mem_mask);
    if (offset & 1) return word;
    word = u16((word & ~0x0f00) | (word >> 4 & 0x0f00));
    // Bits 12 to 15 are copied to 8 to 11, then bits 4 and 5 to 6 and 7: 0x5030 reads as 0x55f0.
    // The stored word is unchanged.
    return u16((word & ~0x00c0) | (word << 2 & 0x00c0));
}

void layer_data_w(u32 offset, u16 data, u16 mem_mask) {
    u16* const word = layer_word(offset);
    if (!word) {
        error_log_printf(
            "Hmmm, writing %04x to unknown playfield layer address %06x  Offset:%01x\n", data,
            video.layer_pointer, offset);
        return;
    }
    const u16 before = *word;
    combine_data(*word, data, mem_mask);
    // A tile needs redrawing only if its word really changed.
    if (*word == before) return;
    // Word 0x200b of the whole array is in layer 1, and halving the remaining 0x000b gives tile 5.
    const u32 index = u32(word - video.layers.data());
    tilemap_dirty_tile(drawing.layers[index / layer_words], (index % layer_words) >> 1);
}

u16 scroll_r(u32 offset, u16) { return video.scroll[offset & 7]; }

void scroll_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(video.scroll[offset & 7], data, mem_mask);
    apply_scrolls();
}

void bcu_flip_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask) || data == video.bcu_flip) return;
    error_log_printf("Setting BCU controller flipscreen port to %04x\n", data);
    // This has to be stored before apply_flip runs, since select_offsets reads it.
    video.bcu_flip = data & 1;
    apply_flip(data != 0);
}

void tiles_offset_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset & 1) {
        combine_data(video.tiles_offset_y, data, mem_mask);
        error_log_printf("Tiles_offsety now = %08x\n", video.tiles_offset_y);
    } else {
        combine_data(video.tiles_offset_x, data, mem_mask);
        error_log_printf("Tiles_offsetx now = %08x\n", video.tiles_offset_x);
    }
    video.reset_pending = true;
    // The offsets are subtracted from all four layers' scrolls, so each of them moves.
    apply_scrolls();
}

// --- The FCU ------------------------------------------------------------------------------------

u16 frame_done_r(u32, u16) { return cpu_in_vblank(); }

void fcu_flip_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    error_log_printf("Setting FCU controller flipscreen port to %04x\n", data);
    video.fcu_flip = data & 0x8000;
}

u16 sprite_pointer_r(u32, u16) { return video.sprite_pointer; }

void sprite_pointer_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.sprite_pointer, data, mem_mask);
}

u16 sprite_data_r(u32, u16) { return video.sprites[video.sprite_pointer & (sprite_words - 1)]; }

// The pointer moves on after a write, even of a single byte, but not after a read. It is masked
// only where it is used, so the word after 0x3ff is word 0.
void sprite_data_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.sprites[video.sprite_pointer & (sprite_words - 1)], data, mem_mask);
    ++video.sprite_pointer;
}

u16 sprite_size_r(u32, u16) { return video.sizes[video.sprite_pointer & (size_words - 1)]; }

// The sizes share the sprites' pointer and advance it too, so the CPU has to set it again when it
// changes from one table to the other.
void sprite_size_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.sizes[video.sprite_pointer & (size_words - 1)], data, mem_mask);
    ++video.sprite_pointer;
}

// --- The machine's video ------------------------------------------------------------------------

bool toaplan1_video_start() { return start(false); }
bool rallybik_video_start() { return start(true); }

void toaplan1_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_fcu_picture(bitmap, clip, {true, 8, 15});
}

void demonwld_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_fcu_picture(bitmap, clip, {false, 0, 1});
}

void rallybik_video_update(Bitmap* bitmap, const Rectangle* clip) {
    find_used_priorities();
    find_categories();
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_opaque(bitmap, clip, 0, 0);
    draw_opaque(bitmap, clip, 0, 1);
    // Here the sprites follow the layers, so they cover tiles of their own priority, the reverse
    // of draw_fcu_picture.
    for (u32 priority = 1; priority < 16; ++priority) {
        for (int layer = 3; layer >= 0; --layer) draw_layer(bitmap, clip, layer, priority);
        if (drawing.priority_used[priority]) draw_rallybik_sprites(bitmap, clip, priority);
    }
}

// Drawing reads only these copies, so a sprite list that the CPU is halfway through writing is not
// shown until the frame ends.
void toaplan1_video_eof() {
    video.buffered_sprites = video.sprites;
    video.buffered_sizes = video.sizes;
}

void samesame_video_eof() {
    toaplan1_video_eof();
    // The interrupt is raised after the copy, so its handler can start on the next sprite list
    // without disturbing the buffered one.
    cpu_set_irq_line(0, 2, LINE_HOLD);
}

void rallybik_video_eof() { spriteram_buffer_eof(); }

}  // namespace vesk::toaplan1
