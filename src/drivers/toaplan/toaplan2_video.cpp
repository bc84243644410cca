// The video controller of Toaplan's second 68000 boards. Each controller keeps three layers of
// 16x16 tiles in 16 priority categories and 256 sprites built of 8x8 tiles, which show two frames
// after they are written. Dogyuun and Batsugun carry two controllers. Later boards add a layer of
// 8x8 text with a scroll for each line; Batrider adds bank registers for tiles and sprites.
#include "drivers/common/sprites.h"
#include "drivers/toaplan/toaplan2.h"

namespace vesk::toaplan2 {
namespace {

// The sizes follow from the maps: 32 x 32 tiles of two words make 0x800 words for a layer, and 256
// sprites of four words make 0x400.
constexpr u32 layer_words = 0x800;
constexpr u32 sprite_words = 0x400;
// The 64 x 32 text map takes the first 0x800 of these words; the rest is kept as RAM without a
// cell on the screen.
constexpr u32 text_words = 0x1000;
constexpr u32 line_words = 0x100;
constexpr u32 character_bytes = 0x10000;
constexpr u32 batrider_buffer_bytes = 0x8000;

// The values index the layers, and twice the value is the number of the layer's X scroll register;
// pointer bits 11 and 12 give the same number in data_w.
enum LayerName { BG, FG, TOP };

// Sprites written through the data port land in `sprites`, and each end of frame moves them on to
// `intermediate` and then `shown`, the one copy that drawing reads.
struct Controller {
    std::array<std::array<u16, layer_words>, 3> layers{};
    std::array<u16, sprite_words> sprites{};
    std::array<u16, sprite_words> intermediate{};
    std::array<u16, sprite_words> shown{};
    // Counts words, not bytes, across layers and sprites alike.
    u16 pointer = 0;
    // Masked by select_w to 0x8f: the low four bits name the register, bit 7 says that the write
    // is the flipped form.
    u16 selected = 0;
    // The offsets of scroll_offsets are already taken off here, so drawing uses these values as
    // they stand.
    std::array<int, 8> scroll{};     // X and Y of BG, FG, TOP and the sprites
    std::array<u8, 3> layer_flip{};  // bit 0 X, bit 1 Y
    u16 sprite_flip = 0;             // 0x1000 X, 0x2000 Y
    u16 unknown = 0;                 // what a write to no RAM left, which reads give back
};

// One object holds the RAMs and registers, so that toaplan2_video_start can hand its members to
// the saved state. The tilemaps and decoded graphics stay outside and are rebuilt after a load.
struct Video {
    std::array<Controller, 2> controllers;
    std::array<u16, text_words> text{};
    std::array<u16, line_words> line_select{};
    std::array<u16, line_words> line_scroll{};
    // Held as 16-bit memory is, each word low byte first: the layouts' bit offsets count from the
    // top bit of the low byte.
    std::array<u8, character_bytes> characters{};
    // Batrider's characters as the decode port last sent them to the video: later writes to the
    // window change only the buffer above until the next decode.
    std::array<u8, batrider_buffer_bytes> uploaded{};
    // Four bits each. The top three bits of a tile number choose one of the eight; sprites choose
    // with three bits of their own.
    std::array<u16, 8> banks{};  // Batrider's
    // Tilemaps keep tiles made with the old banks, so a change waits here until the next update
    // marks the layers dirty.
    bool banks_changed = false;
    // The text layer is made upright; only a write that changes line select word 0 turns it.
    bool text_upright = true;
    // This and the clamp follow from `text_upright` and are not in the saved state;
    // apply_text_orientation sets them again after a load.
    int text_offset = 468;
    int text_clamp = 468;
} video;

// The video start, tile callbacks and drawing all read this, so set_up has to run before
// toaplan2_video_start.
Setup setup;
// Entries of a controller that the board lacks stay null, which is why the loops over them stop at
// `setup.controllers`.
std::array<std::array<Tilemap*, 3>, 2> tilemaps{};
// Null on a board without text, so code that touches the layer tests it first.
Tilemap* text_layer = nullptr;
// Shared by both controllers: a set entry means that the walk over at least one of them met that
// priority, and draw_sprites still tests each sprite.
std::array<bool, 16> priority_used{};
std::array<std::array<u16, 3>, 2> categories{};  // of each layer, a bit for each category it has

// --- Tiles --------------------------------------------------------------------------------------

template <int C, int Layer>
void layer_tile(u32 index) {
    // Two words describe a tile, attributes first: tile 5 reads words 10 and 11.
    const std::array<u16, layer_words>& ram = video.controllers[C].layers[Layer];
    const u16 attributes = ram[(2 * index) % layer_words];
    const u16 number = ram[(2 * index + 1) % layer_words];
    u32 code = number;
    // The top three bits give way to a bank of four. With number 0x6123 and bank 3 holding 5, the
    // code is 5 << 13 | 0x0123 = 0xa123.
    if (setup.batrider) code = u32(video.banks[number >> 13] & 0xf) << 13 | (number & 0x1fff);
    // Graphics elements go in pairs, tiles at 2 * C and sprites at 2 * C + 1. Text also uses
    // element 2, the place of a second controller's tiles.
    tile_info_set(2 * C, code, bits(attributes, 0, 7));
    // The category that draw_layers later asks tilemap_render for; find_categories must read the
    // same four bits, or tiles would be skipped.
    tile_info.priority = bits(attributes, 8, 4);
}

// A callback receives nothing but the tile's index, so each pair of controller and layer needs a
// function of its own.
constexpr tile_info_callback tiles[2][3] = {
    {layer_tile<0, BG>, layer_tile<0, FG>, layer_tile<0, TOP>},
    {layer_tile<1, BG>, layer_tile<1, FG>, layer_tile<1, TOP>}};

// Ten bits of character and six of colour, with colours from 64 up: 0x0c41 is character 0x41 in
// colour 67.
void text_tile(u32 index) {
    const u16 word = video.text[index % text_words];
    tile_info_set(2, bits(word, 0, 10), 64 + bits(word, 10, 6));
}

// Needed whenever offset or clamp changes, since the tilemap holds the results and not the raw
// RAM. Upright, a word of 100 gives 100 - 468 = -368, and 500 is first held to 468 and gives 0.
void recompute_line_scrolls() {
    if (!text_layer) return;
    for (u32 row = 0; row < line_words; ++row) {
        tilemap_set_row_xscroll(
            text_layer, int(row),
            std::min(int(video.line_scroll[row]), video.text_clamp) - video.text_offset);
    }
}

// The orientation is recorded even without a layer. Offset and clamp must be set before the last
// call, which works out all 256 line scrolls from them.
void apply_text_orientation(bool upright) {
    video.text_upright = upright;
    if (!text_layer) return;
    tilemap_set_flip_flags(text_layer, upright ? 0 : TILEMAP_FLIPX | TILEMAP_FLIPY);
    tilemap_set_col_yscroll(text_layer, 0, upright ? 0 : -16);
    video.text_offset = upright ? 468 : 42;
    video.text_clamp = upright ? 468 : 362;
    recompute_line_scrolls();
}

// The characters of the text layer, from the RAM that holds them.
const GraphicsLayout& character_layout() { return *Machine->mdesc->gfx_decode_list[2].layout; }

// `source` is the whole character RAM, and `code` finds the place in it. A missing element or a
// code past its end is passed over.
void decode_character(u32 code, std::span<const u8> source) {
    GraphicsElement* const gfx = Machine->gfx[2];
    if (!gfx || code >= gfx->element_count) return;
    gfx_decode_element(gfx, code, source, character_layout());
}

// The tilemap may hold cells made with the old shapes, so all of them are marked after the decode.
void decode_all_characters(std::span<const u8> source) {
    for (u32 code = 0; code < 1024; ++code) decode_character(code, source);
    if (text_layer) tilemap_dirty_all(text_layer);
}

// --- The controllers' doors ---------------------------------------------------------------------

// A pointer names one of the three layers, the sprites, or nothing.
u16* pointed_word(Controller& controller) {
    // The top six bits choose the RAM and the rest the word in it: 0x0805 is word 5 of FG. From
    // 0x1c00 up there is no RAM, and callers must handle null.
    const u16 pointer = controller.pointer;
    switch (pointer & 0xfc00) {
    case 0x0000:
    case 0x0400: return &controller.layers[BG][pointer & 0x7ff];
    case 0x0800:
    case 0x0c00: return &controller.layers[FG][pointer & 0x7ff];
    case 0x1000:
    case 0x1400: return &controller.layers[TOP][pointer & 0x7ff];
    case 0x1800: return &controller.sprites[pointer & 0x3ff];
    default: return nullptr;
    }
}

void apply_layer_flip(int c, int layer) {
    const u8 flip = video.controllers[c].layer_flip[layer];
    tilemap_set_flip_flags(tilemaps[c][layer],
                           (bit(flip, 0) ? TILEMAP_FLIPX : 0) | (bit(flip, 1) ? TILEMAP_FLIPY : 0));
}

// Sends flips and scrolls of all three layers to their tilemaps, which must exist by then. Even
// registers are X, odd ones Y.
void apply_scrolls(int c) {
    const Controller& controller = video.controllers[c];
    for (int layer = 0; layer < 3; ++layer) {
        apply_layer_flip(c, layer);
        tilemap_set_row_xscroll(tilemaps[c][layer], 0, controller.scroll[2 * layer]);
        tilemap_set_col_yscroll(tilemaps[c][layer], 0, controller.scroll[2 * layer + 1]);
    }
}

// The offsets that each scroll register takes off, upright and flipped.
constexpr int scroll_offsets[8][2] = {{0x1d6, 0x229}, {0x1ef, 0x210}, {0x1d8, 0x227},
                                      {0x1ef, 0x210}, {0x1da, 0x225}, {0x1ef, 0x210},
                                      {0x1cc, 0x17b}, {0x1ef, 0x108}};

// Gives -512 to 511, with bit 15 and not bit 8 as the sign: 0xffff becomes -1, while 0x01ff stays
// 511.
int signed_9_bits(u16 value) { return bit(value, 15) ? int(value | ~0x1ff) : int(value & 0x1ff); }

// Runs once the saved members are back, and brings what was derived from them into line: tilemap
// cells, flips, scrolls and decoded characters.
void after_state_load() {
    for (int c = 0; c < setup.controllers; ++c) {
        for (Tilemap* layer : tilemaps[c]) tilemap_dirty_all(layer);
        apply_scrolls(c);
    }
    apply_text_orientation(video.text_upright);
    if (setup.text_from_ram) decode_all_characters(video.characters);
    // Decodes the copy from the last decode port write, not the buffer, which may hold newer
    // window writes that the game has not yet sent.
    if (setup.batrider) decode_all_characters(video.uploaded);
}

// --- Drawing ------------------------------------------------------------------------------------

// Most of the 48 passes over a controller's layers find no tile of their category.
void find_categories() {
    for (int c = 0; c < setup.controllers; ++c) {
        for (int layer = 0; layer < 3; ++layer) {
            u16 found = 0;
            const std::array<u16, layer_words>& ram = video.controllers[c].layers[layer];
            // Steps over the attribute words alone. An attribute word of 0x0300 is category 3 and
            // sets bit 3, 0x0008.
            for (u32 word = 0; word < layer_words; word += 2) found |= 1 << bits(ram[word], 8, 4);
            categories[c][layer] = found;
        }
    }
}

// Describes the picture about to be drawn, so it has to run before any draw_layers or draw_sprites
// of that picture.
void find_used_priorities() {
    find_categories();
    priority_used = {};
    for (int c = 0; c < setup.controllers; ++c) {
        walk_sprites<4>(std::span(video.controllers[c].shown),
                        [](auto sprite) { priority_used[bits(sprite[0], 8, 4)] = true; });
    }
}

// Draws the sprites of one priority from the delayed copy, each as a block of up to 16 by 16
// elements of 8x8.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, int c, u32 priority) {
    if (!priority_used[priority]) return;
    const Controller& controller = video.controllers[c];
    const GraphicsElement* const gfx = Machine->gfx[2 * c + 1];
    walk_sprites<4>(std::span(controller.shown), [&](auto sprite) {
        const u16 attributes = sprite[0];
        // Bit 15 shows the sprite; an entry without it is left out whatever its other words hold.
        if (!bit(attributes, 15) || bits(attributes, 8, 4) != priority) return;
        const bool entry_flip_x = bit(attributes, 12);
        const bool entry_flip_y = bit(attributes, 13);
        // Two attribute bits extend the code to 18 bits: attributes 0x8002 with word 0x1234 give
        // 0x21234.
        u32 code = u32(bits(attributes, 0, 2)) << 16 | sprite[1];
        if (setup.batrider) {
            // The two attribute bits and the code's top bit choose the bank. Bits 1 and word
            // 0x8010 choose bank register 3; if it holds 2, the code is 2 << 15 | 0x0010 =
            // 0x10010.
            code = u32(video.banks[bits(attributes, 0, 2) * 2 + bit(sprite[1], 15)] & 0xf) << 15 |
                   (sprite[1] & 0x7fff);
        }
        // Positions sit in the top nine bits and wrap at 512: a word of 0x2000 is 64, and a scroll
        // of 16 makes it 48.
        int x = ((sprite[2] >> 7) - controller.scroll[6]) & 0x1ff;
        int y = ((sprite[3] >> 7) - controller.scroll[7]) & 0x1ff;
        // A flipped sprite grows to the left from its position, so its first element starts 7
        // lower and larger positions still count as right of the picture. The widest is 128
        // pixels, and 320 + 128 = 0x1c0 is where the wrap to negative begins.
        if (entry_flip_x) {
            x -= 7;
            if (x > 0x1bf) x -= 0x200;
        } else if (x > 0x17f) {
            x -= 0x200;
        }
        if (entry_flip_y) {
            y -= 7;
            if (y > 0x1bf) y -= 0x200;
        } else if (y > 0x17f) {
            y -= 0x200;
        }
        // The controller's flip mirrors the position and reverses the direction of growth;
        // together with the entry's own flip, the two directions cancel out.
        if (controller.sprite_flip & 0x1000) x = 320 - x;
        if (controller.sprite_flip & 0x2000) y = 240 - y;
        const bool flip_x = entry_flip_x != bool(controller.sprite_flip & 0x1000);
        const bool flip_y = entry_flip_y != bool(controller.sprite_flip & 0x2000);
        // The low four bits hold the size less one, so 0 is one element and 15 is sixteen.
        const u32 width = bits(sprite[2], 0, 4) + 1;
        const u32 height = bits(sprite[3], 0, 4) + 1;
        for (u32 row = 0; row < height; ++row) {
            const int sy = flip_y ? y - 8 * int(row) : y + 8 * int(row);
            // A row of blocks that the clip does not reach is passed over whole.
            if (sy > clip->max_y || sy + 7 < clip->min_y) {
                // Codes run on row by row, so a skipped row must still use up its own: in a sprite
                // 3 wide, the second row starts at code + 3 either way.
                code += width;
                continue;
            }
            // The code advances in the loop's header, so a column skipped by the clip keeps the
            // later ones right.
            for (u32 column = 0; column < width; ++column, ++code) {
                const int sx = flip_x ? x - 8 * int(column) : x + 8 * int(column);
                if (sx > clip->max_x || sx + 7 < clip->min_x) continue;
                drawgfx(bitmap, gfx, code, bits(attributes, 2, 6), flip_x, flip_y, sx, sy, clip,
                        DRAW_PEN, 0);
            }
        }
    });
}

// Draws in the order of the list, later layers over earlier ones. It relies on the categories
// found by begin_picture.
void draw_layers(Bitmap* bitmap, const Rectangle* clip, int c, u32 priority,
                 std::initializer_list<int> layers) {
    for (const int layer : layers) {
        if (bit(categories[c][layer], priority)) {
            tilemap_render(bitmap, clip, tilemaps[c][layer], priority);
        }
    }
}

// Goes from the lowest priority to the highest, so higher ones cover lower ones, and sprites cover
// the layers of their own priority.
void draw_controller(Bitmap* bitmap, const Rectangle* clip, int c) {
    for (u32 priority = 0; priority < 16; ++priority) {
        draw_layers(bitmap, clip, c, priority, {BG, FG, TOP});
        draw_sprites(bitmap, clip, c, priority);
    }
}

// Comes first in each update, and just once: a second fill between two controllers would wipe out
// the one already drawn.
void begin_picture(Bitmap* bitmap, const Rectangle* clip) {
    find_used_priorities();
    bitmap_fill(bitmap, Machine->pens[0], clip);
}

}  // namespace

void set_up(const Setup& board) { setup = board; }

// --- The doors ----------------------------------------------------------------------------------

template <int C>
void pointer_w(u32, u16 data, u16 mem_mask) {
    Controller& controller = video.controllers[C];
    // Writes only the bytes that the mask lets through, so the pointer may be set in halves.
    combine_data(controller.pointer, data, mem_mask);
    // Such a pointer is logged but kept; accesses through it then use `unknown` in place of RAM.
    if (controller.pointer > 0x1bff) {
        error_log_printf("Hmmm, unknown video controller %01x layer being selected (%08x)\n", C,
                         controller.pointer);
    }
}

// Every access moves the pointer on by one word.
template <int C>
u16 data_r(u32 offset, u16) {
    Controller& controller = video.controllers[C];
    const u16* const word = pointed_word(controller);
    u16 value = controller.unknown;
    if (word) {
        value = *word;
    } else {
        error_log_printf(
            "Hmmm, reading %04x from unknown VC:%01x layer address %06x  Offset:%01x !!!\n", value,
            C, controller.pointer, offset);
    }
    // Moves on after a failed lookup too. A run can cross from one RAM into the next: after
    // 0x07ff, the last word of BG, comes 0x0800, the first of FG.
    ++controller.pointer;
    return value;
}

template <int C>
void data_w(u32 offset, u16 data, u16 mem_mask) {
    Controller& controller = video.controllers[C];
    u16* const word = pointed_word(controller);
    if (!word) {
        combine_data(controller.unknown, data, mem_mask);
        error_log_printf("Hmmm, writing %04x to unknown VC:%01x layer address %06x  Offset:%01x\n",
                         data, C, controller.pointer, offset);
    } else {
        // The old value is kept to compare, so that rewriting the same word does not cause a tile
        // to be made again.
        const u16 before = *word;
        combine_data(*word, data, mem_mask);
        // Gives 0 to 2 for the layers and 3 for the sprites, which have no tilemap to mark.
        const u32 layer = (controller.pointer & 0x1c00) >> 11;
        if (*word != before && layer < 3) {
            // Both words of a tile lead to the same index: pointer 0x080b is word 11 of FG, so
            // tile 5. This must come before the pointer moves on.
            tilemap_dirty_tile(tilemaps[C][layer], ((controller.pointer & 0x7ff) >> 1) & 0x3ff);
        }
    }
    ++controller.pointer;
}

template <int C>
void select_w(u32, u16 data, u16 mem_mask) {
    Controller& controller = video.controllers[C];
    // A write to the high byte alone leaves the selection as it was.
    if (!accessing_low_byte(mem_mask)) {
        error_log_printf(
            "Hmmm, selecting unknown MSB video control register (%04x)  Video controller %01x  \n",
            controller.selected, C);
        return;
    }
    controller.selected = data & 0x8f;
    if (data & 0x70) {
        error_log_printf(
            "Hmmm, selecting unknown LSB video control register (%04x)  Video controller %01x  \n",
            data, C);
    }
}

// Registers 0 to 7 are scrolls, and the selection's bit 7 also sets or clears the flip of that
// axis. The rest go to the board's handler, are ignored or are logged.
template <int C>
void control_w(u32, u16 data, u16 mem_mask) {
    Controller& controller = video.controllers[C];
    const u16 selected = controller.selected;
    const u32 reg = selected & 0x0f;
    const bool flipped = bit(selected, 7);
    if (reg < 8) {
        // Starts from the stored value so that a byte write keeps the other half, as it stands
        // with the offset taken off.
        u16 value = u16(controller.scroll[reg]);
        // The offset depends on the flip: register 0 reaches zero with 0x1d6 written upright, or
        // with 0x229 written flipped.
        combine_data(value, u16(data - scroll_offsets[reg][flipped]), mem_mask);
        if (reg < 6) {
            const int layer = int(reg / 2);
            // Even registers are X and use bit 0, odd ones Y and use bit 1, as apply_layer_flip
            // reads them.
            const u8 flag = u8(1 << (reg & 1));
            u8& flip = controller.layer_flip[layer];
            flip = flipped ? flip | flag : flip & ~flag;
            controller.scroll[reg] = value;
            apply_scrolls(C);
        } else {
            // Sprites have no tilemap to inform; draw_sprites reads flip and scroll itself, with
            // these same bits.
            const u16 flag = reg == 6 ? 0x1000 : 0x2000;
            controller.sprite_flip =
                flipped ? controller.sprite_flip | flag : controller.sprite_flip & ~flag;
            controller.scroll[reg] = signed_9_bits(value);
        }
        return;
    }
    // Compares the whole selection, so 0x8e does not call the handler.
    if (selected == 0x0e && setup.sound_reset) setup.sound_reset(data);
    if (selected == 0x0f || selected == 0x8f) return;
    error_log_printf(
        "Hmmm, writing %08x to unknown video control register (%08x)  Video controller %01x  !!!\n",
        data, selected, C);
}

// The bodies are in this file alone, so the versions that the address maps name must be
// instantiated here; a controller of another number would need its own lines.
template void pointer_w<0>(u32, u16, u16);
template void pointer_w<1>(u32, u16, u16);
template u16 data_r<0>(u32, u16);
template u16 data_r<1>(u32, u16);
template void data_w<0>(u32, u16, u16);
template void data_w<1>(u32, u16, u16);
template void select_w<0>(u32, u16, u16);
template void select_w<1>(u32, u16, u16);
template void control_w<0>(u32, u16, u16);
template void control_w<1>(u32, u16, u16);

// --- The text layer -----------------------------------------------------------------------------

u16 text_r(u32 offset, u16) { return wrapped(video.text, offset); }

void text_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = wrapped(video.text, offset);
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // Word and cell have the same index in the first half. The second half is stored with no cell
    // to mark.
    if (word != before && offset % text_words < text_words / 2 && text_layer) {
        tilemap_dirty_tile(text_layer, offset % text_words);
    }
}

u16 line_select_r(u32 offset, u16) { return wrapped(video.line_select, offset); }

void line_select_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = wrapped(video.line_select, offset);
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // Bit 15 of word 0 set means upright. The other words, and a rewrite of the same value, leave
    // the orientation alone.
    if (word != before && offset % line_words == 0) apply_text_orientation(bit(word, 15));
}

u16 line_scroll_r(u32 offset, u16) { return wrapped(video.line_scroll, offset); }

void line_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = wrapped(video.line_scroll, offset);
    combine_data(word, data, mem_mask);
    // The same sum as in recompute_line_scrolls, for one line; the two must stay alike, or a line
    // would jump when the text is turned.
    if (text_layer) {
        tilemap_set_row_xscroll(text_layer, int(offset % line_words),
                                std::min(int(word), video.text_clamp) - video.text_offset);
    }
}

u16 characters_r(u32 offset, u16) {
    const u32 byte = (2 * offset) % character_bytes;
    // The low byte comes first in the array. `byte` is even, so `byte + 1` stays inside.
    return make_word(video.characters[byte + 1], video.characters[byte]);
}

void characters_w(u32 offset, u16 data, u16 mem_mask) {
    u16 word = characters_r(offset, mem_mask);
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    const u32 byte = (2 * offset) % character_bytes;
    video.characters[byte] = low_byte(word);
    video.characters[byte + 1] = high_byte(word);
    // A character takes 32 words, so word offset 0x45 belongs to character 2, and that one alone
    // is decoded again.
    decode_character((offset % (character_bytes / 2)) >> 5, video.characters);
    // Any cell may show the changed character, and nothing records which do, so the whole layer is
    // marked.
    if (text_layer) tilemap_dirty_all(text_layer);
}

// The window lands in the buffer at its own offset from 0x200000, past what the decode port
// copies in front of it.
void batrider_characters_w(u32 offset, u16 data, u16 mem_mask) {
    // 0x3400 is the length in bytes of what the decode port puts in front: 0x2000 of text, 0x1000
    // of colours and 0x200 each of line selects and line scrolls.
    const u32 byte = (0x3400 + 2 * offset) % batrider_buffer_bytes;
    u16 word = make_word(video.characters[byte + 1], video.characters[byte]);
    combine_data(word, data, mem_mask);
    video.characters[byte] = low_byte(word);
    video.characters[byte + 1] = high_byte(word);
}

// Text RAM, colours, line selects and line scrolls go in front of the window, and then all the
// characters are decoded from the whole.
void batrider_decode_w(u32, u16, u16) {
    // `byte` runs on through the four copies, so their order fixes where each lands in the
    // character data.
    u32 byte = 0;
    const auto copy_words = [&](std::span<const u16> words) {
        for (const u16 word : words) {
            if (byte + 1 >= batrider_buffer_bytes) return;
            video.characters[byte++] = low_byte(word);
            video.characters[byte++] = high_byte(word);
        }
    };
    copy_words(video.text);
    if (paletteram16) copy_words(std::span<const u16>(paletteram16, 0x800));
    copy_words(video.line_select);
    copy_words(video.line_scroll);
    // Taken before decoding and saved with the state, so that a load can decode the same
    // characters again.
    std::copy_n(video.characters.begin(), batrider_buffer_bytes, video.uploaded.begin());
    decode_all_characters(video.uploaded);
}

void batrider_bank_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    u16& bank = wrapped(video.banks, offset);
    // Has to compare before the store below. Sprites read the banks as they are drawn, so the flag
    // matters to tiles alone.
    if (bank != (data & 0xf)) video.banks_changed = true;
    bank = data & 0xf;
}

// --- The machine's video ------------------------------------------------------------------------

bool toaplan2_video_start() {
    // Registers the state, then makes the tilemaps that the board's setup asks for; false means
    // that one could not be made.
    start_state(
        "toaplan2_video", video, video.controllers[0].layers[0], video.controllers[0].layers[1],
        video.controllers[0].layers[2], video.controllers[0].sprites,
        video.controllers[0].intermediate, video.controllers[0].shown, video.controllers[0].pointer,
        video.controllers[0].selected, video.controllers[0].scroll, video.controllers[0].layer_flip,
        video.controllers[0].sprite_flip, video.controllers[0].unknown,
        video.controllers[1].layers[0], video.controllers[1].layers[1],
        video.controllers[1].layers[2], video.controllers[1].sprites,
        video.controllers[1].intermediate, video.controllers[1].shown, video.controllers[1].pointer,
        video.controllers[1].selected, video.controllers[1].scroll, video.controllers[1].layer_flip,
        video.controllers[1].sprite_flip, video.controllers[1].unknown, video.text,
        video.line_select, video.line_scroll, video.characters, video.banks, video.banks_changed,
        video.uploaded, video.text_upright);
    ss_register_postload_func(after_state_load);
    // Pointers from an earlier start are dropped first, so the null tests hold while the new
    // layers are being made.
    tilemaps = {};
    text_layer = nullptr;
    for (int c = 0; c < setup.controllers; ++c) {
        for (int layer = 0; layer < 3; ++layer) {
            Tilemap*& tilemap = tilemaps[c][layer];
            tilemap =
                tilemap_new(tiles[c][layer], tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
            if (!tilemap) return false;
            tilemap_set_clear_pen(tilemap, 0);
        }
    }
    if (setup.text) {
        text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
        if (!text_layer) return false;
        tilemap_set_clear_pen(text_layer, 0);
        // The map is 32 rows of 8 pixels, 256 lines, so each line gets a scroll of its own.
        tilemap_set_scroll_row_count(text_layer, 256);
        tilemap_set_scroll_col_count(text_layer, 1);
        // Comes after the row count is set, because it sends a scroll for each of the 256 rows.
        apply_text_orientation(video.text_upright);
        if (setup.text_from_ram || setup.batrider) decode_all_characters(video.characters);
    }
    return true;
}

void toaplan2_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The dirty marks must be in place before drawing, or this picture would show tiles from the
    // old banks.
    if (setup.batrider && video.banks_changed) {
        video.banks_changed = false;
        for (Tilemap* layer : tilemaps[0]) tilemap_dirty_all(layer);
    }
    begin_picture(bitmap, clip);
    draw_controller(bitmap, clip, 0);
    // Drawn last, so the text lies over all layers and sprites.
    if (text_layer) tilemap_render(bitmap, clip, text_layer, 0);
}

// Controller 1 is drawn in full first, so whatever controller 0 draws covers it, whatever the
// priorities.
void dogyuun_video_update(Bitmap* bitmap, const Rectangle* clip) {
    begin_picture(bitmap, clip);
    draw_controller(bitmap, clip, 1);
    draw_controller(bitmap, clip, 0);
}

// Controller 1 is split around controller 0: its BG mixes in below by priority, while its FG, TOP
// and sprites come in a second pass and cover the whole of controller 0.
void batsugun_video_update(Bitmap* bitmap, const Rectangle* clip) {
    begin_picture(bitmap, clip);
    for (u32 priority = 0; priority < 16; ++priority) {
        draw_layers(bitmap, clip, 1, priority, {BG});
        draw_layers(bitmap, clip, 0, priority, {BG, FG, TOP});
        draw_sprites(bitmap, clip, 0, priority);
    }
    for (u32 priority = 0; priority < 16; ++priority) {
        draw_layers(bitmap, clip, 1, priority, {FG, TOP});
        draw_sprites(bitmap, clip, 1, priority);
    }
}

void toaplan2_video_eof() {
    for (Controller& controller : video.controllers) {
        // The older copy must move first; the other way round, both would receive the new sprites
        // and one frame of the delay would be lost.
        controller.shown = controller.intermediate;
        controller.intermediate = controller.sprites;
    }
}

void batrider_video_eof() {
    toaplan2_video_eof();
    // Raised after the buffers have moved, so sprites that the interrupt's code writes belong to
    // the next move.
    cpu_set_irq_line(0, 4, LINE_HOLD);
}

}  // namespace vesk::toaplan2
