// The K054157 boards' whole picture turned half round: every tile layer filled with tiles in
// noise, half of them the clear tile, sixteen sprites in noise about the screen, and Xexex's
// background generator with a line table in noise, drawn upright and then with every flip set:
// register 0's flips of the K054157, register 5's of the sprite chip, and the background
// generator's own. The program writes what a flipped screen needs of it:
// - Each layer turns round the middle of the 512-pixel counters. Moo Mesa (x 36-415) and Bucky
//   O'Hare (x 38-421) show another middle, so their program moves every x scroll, register or line
//   value, by the difference (min x + max x - 511); the other boards show the middle.
// - The K053247 centres a sprite at x + dx - x offset and -(y + dy + y offset), and at -x and y
//   flipped: the offsets that mirror it across the visible area are 2 dx - (min x + max x + 1) and
//   -(min y + max y + 1) - 2 dy. The K053245 centres it at x + x offset + 0x5d and -(y + y offset
//   + 7), and at 512 - (x + x offset) and y flipped: the offsets 0xba and -0x10e.
// - A mirrored sprite one tile wide (or high) keeps its entry's flip on a flipped screen: the
//   program inverts that entry's flip itself (konami_noise_sprites.h).
// One row a board, once per path of the layers through the renderer: one scroll a layer, a scroll
// a line, a scroll each 8 lines (and of the background's: lines across, down, wrapping).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/bits.h"
#include "base/noise.h"
#include "core/machine.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/konami_noise_sprites.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "video/gfx.h"

namespace vesk {
namespace {

enum class Sprites { k053247, k053245 };

struct Board {
    const char* game;
    Rectangle visible;
    bool big;  // all eight CPU pages, Xexex's
    Sprites sprites;
    int dx = 0, dy = 0;  // the K053247's, as the board starts it
    bool background = false;
    int layers = 4;  // that the board draws
};

const Board boards[] = {
    {"xexex", {64, 447, 0, 255}, true, Sprites::k053247, -28, 32, true},
    {"gijoe", {112, 399, 16, 239}, false, Sprites::k053247, 48, 23},
    {"asterix", {112, 399, 16, 239}, false, Sprites::k053245},
    {"moo", {36, 415, 16, 239}, false, Sprites::k053247, -52, 24},
    {"bucky", {38, 421, 16, 239}, false, Sprites::k053247, -52, 24, false, 3},
};

// Register 5's two bits a layer: 0 a scroll a line, 2 one each 8 lines, 3 none; and the
// background generator's control: lines across (bit 0) or down the screen, its index range
// (bits 5-7: 0xe0 wraps).
struct Path {
    const char* what;
    u16 modes;
    u8 background;
};
const Path paths[] = {{"one scroll, the background's lines across", 0xff, 0x01},
                      {"a scroll a line, the background's lines down", 0x00, 0x00},
                      {"a scroll each 8 lines, the background wrapping", 0xaa, 0xe1}};

// The select value of a CPU page: page ((v >> 3) & 3) x 2 + (v & 1).
u16 page_select(int page) { return u16((page >> 1) << 3 | (page & 1)); }

// The page that shows the first half of a layer, and the one the line tables are kept in: on the
// usual board that of layer 3, whose tiles it then becomes; on Xexex's the second half of layer 1,
// which its 64 x 32 map does not show.
int first_half_page(const Board& b, int layer) {
    constexpr int big_pages[4] = {5, 0, 4, 1};
    return b.big ? big_pages[layer] : layer;
}
int table_page(const Board& b) { return b.big ? 2 : 3; }

int tile_set() {
    for (int set = 0; set < 8; ++set) {
        if (Machine->gfx[set] && Machine->gfx[set]->width == 8) return set;
    }
    return 0;
}

constexpr std::array<u16, 6> line_values = {0, 5, 37, 130, 300, 411};

void write_page(int page, const std::vector<u16>& words) {
    K054157_reg_word_w(0x19, page_select(page), 0);
    for (u32 i = 0; i < words.size(); ++i) K054157_ram_word_w(i, words[i], 0);
}

// Every x scroll the program writes: the layer's register, or each value of its line table.
void write_scrolls(const Board& b, const Path& path, int shift) {
    for (int layer = 0; layer < 4; ++layer) {
        K054157_reg_word_w(0x14 + u32(layer), u16(3 + 17 * layer + shift), 0);
        K054157_reg_word_w(0x10 + u32(layer), u16(5 + 11 * layer), 0);
    }
    if (path.modes == 0xff) return;
    Noise noise(7);
    std::vector<u16> table(0x1000);
    for (u32 i = 0; i < table.size(); i += 2) {
        table[i + 1] = u16(line_values[noise.next() % line_values.size()] + shift);
    }
    write_page(table_page(b), table);
}

// Sixteen sprites in noise, their centres on and about the screen.
void write_sprites(const Board& b, bool flipped) {
    const bool k053247 = b.sprites == Sprites::k053247;
    Noise noise(9);
    for (u32 s = 0; s < 16; ++s) {
        const u16 y = u16(0xfe00 | (noise.next() & 0x1ff)), x = u16(noise.next() & 0x1ff);
        const auto words = noise_sprite_entry(
            noise, k053247 ? KonamiSprites::k053247 : KonamiSprites::k053245, y, x, flipped);
        for (u32 w = 0; w < 8; ++w) {
            if (k053247) {
                K053247_word_w(8 * s + w, words[w], 0);
            } else {
                K053245_word_w(8 * s + w, words[w], 0);
            }
        }
    }
    if (!k053247) K053244_w(6, 0);  // into the buffer the chip draws from
}

void expect_turns(const Board& b, const Path& path) {
    const int shift = b.visible.min_x + b.visible.max_x - 511;
    const int a_b_1 = b.visible.min_x + b.visible.max_x + 1;
    const int c_d_1 = b.visible.min_y + b.visible.max_y + 1;
    FlippedBoard flipped{b.game, {}, {}, {}, distinct_graphics()};
    const auto written = std::make_shared<bool>(false);
    flipped.setup = [&b, path, shift, written](BoardRig&) {
        *written = false;
        // The clear tile, and the tiles that the line tables' values name as codes of layer 3.
        const int set = tile_set();
        const u32 count = Machine->gfx[set]->element_count;
        fill_element(set, 0, 0);
        for (const u16 v : line_values) {
            fill_element(set, v % count, 0);
            fill_element(set, u16(v + shift) % count, 0);
        }
        K054157_reg_word_w(0x05, path.modes, 0);
        K054157_reg_word_w(0x18, page_select(table_page(b)), 0);
    };
    for (int layer = 0; layer < b.layers; ++layer) {
        // Where the line tables are kept in a layer's page, that layer shows only them.
        if (path.modes != 0xff && !b.big && layer == table_page(b)) continue;
        flipped.layers.push_back({"a tile layer", [&b, layer](BoardRig&) {
                                      Noise noise(100 + u64(layer));
                                      std::vector<u16> words(0x1000);
                                      for (u32 i = 0; i < words.size(); i += 2) {
                                          words[i] = u16(noise.next());
                                          const u16 code = u16(noise.next());
                                          words[i + 1] = noise.next() & 1 ? code : 0;
                                      }
                                      write_page(first_half_page(b, layer), words);
                                  }});
    }
    flipped.layers.push_back({"sprites", [&b, written](BoardRig&) {
                                  write_sprites(b, false);
                                  *written = true;
                              }});
    if (b.background) {
        flipped.layers.push_back({"the background generator", [](BoardRig& rig) {
                                      Noise noise(11);
                                      for (u32 e = 0; e < 512; ++e) {
                                          const u16 entry[4] = {u16(1 | (noise.next() & 0x0f)),
                                                                u16(noise.next() & 0x0fff),
                                                                u16(0x40 | (noise.next() & 0x1f)),
                                                                u16(noise.next() & 0x1ff)};
                                          for (u32 w = 0; w < 4; ++w) {
                                              rig.write<u16>(0x0c6000 + 8 * e + 2 * w, entry[w]);
                                          }
                                      }
                                  }});
    }
    flipped.flip = [&b, path, shift, a_b_1, c_d_1, written](BoardRig& rig, bool on) {
        K054157_reg_word_w(0, on ? 0x30 : 0x00, 0);
        if (*written) write_sprites(b, on);
        write_scrolls(b, path, on ? shift : 0);
        if (b.sprites == Sprites::k053247) {
            const u16 x = on ? u16(2 * b.dx - a_b_1) : 0, y = on ? u16(-c_d_1 - 2 * b.dy) : 0;
            const u8 regs[6] = {u8(x >> 8), u8(x), u8(y >> 8), u8(y), 0, u8(on ? 0x03 : 0x00)};
            for (u32 r = 0; r < 6; ++r) K053246_w(r, regs[r]);
        } else {
            const u16 x = on ? 0xba : 0, y = on ? u16(-0x10e) : 0;
            const u8 regs[6] = {u8(x >> 8), u8(x), u8(y >> 8), u8(y), 0, u8(on ? 0x03 : 0x00)};
            for (u32 r = 0; r < 6; ++r) K053244_w(r, regs[r]);
        }
        if (b.background) {
            // The flips in bits 3 and 4; scrolls of the program's own.
            const u8 regs[5] = {0x00, 0x07, 0x00, 0x0d, u8(path.background | (on ? 0x18 : 0))};
            for (u32 r = 0; r < 5; ++r) rig.write<u16>(0x0c8000 + 2 * r, regs[r]);
        }
    };
    expect_half_turns(flipped);
}

TEST(K054157FlippedPicture, EveryLayerTheSpritesAndTheBackgroundTurnWithTheProgramsScrolls) {
    for (const Board& b : boards) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(b.game) + ", " + path.what);
            expect_turns(b, path);
        }
    }
}

}  // namespace
}  // namespace vesk
