// The Cave boards' flipped screen, whole: every layer in noise (big tiles, small tiles, scrolled by
// line and with its lines chosen from elsewhere) and the sprite list in noise, each alone and then
// all together, drawn upright and then with each layer's flip bits and the sprite screen's flipped.
// The layers' flipped offsets (word 0 - register + offset + 2 where upright word 0 - register -
// offset, and so down) are met by the program's control words: -(offset + 2) across and 16 down
// where upright the offset and 512 - 18, so that each layer's scroll is 0 either way up. Then what
// a write to a layer's RAM fills, through either window of it.
#include <gtest/gtest.h>

#include <vector>

#include "base/noise.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

// How a layer is drawn: its tile size and, for small tiles, its lines scrolled or chosen.
enum class Path { big, small, line_scroll, line_select };

struct CaveLayer {
    int n;
    u32 vram, control;
    Path path;
    bool small_form = false;  // its RAM mapped as the map of small tiles alone
};

struct CaveBoard {
    const char* game;
    std::vector<CaveLayer> layers;
    u32 sprites, registers;
};

u16 word0(const CaveLayer& l, bool flipped) {
    const int ox = 19 - (l.n + (l.path == Path::big ? 1 : 9));
    const u16 by_line = l.path == Path::line_scroll ? 0x4000 : 0;
    return u16(by_line | (flipped ? u16(-(ox + 2)) & 0x1ff : 0x8000 | ox));
}

u16 word1(const CaveLayer& l, bool flipped) {
    const u16 form =
        u16((l.path == Path::big ? 0x2000 : 0) | (l.path == Path::line_select ? 0x4000 : 0));
    return u16(form | (flipped ? 16 : 0x8000 | (512 - 18)));
}

// Each line of a layer that chooses its lines from a source of its own: some follow one another
// and make bands, most stand alone.
void write_sources(BoardRig& b, u32 table) {
    Noise noise(0x400);
    for (u32 line = 0; line < 0x400; ++line) {
        const u32 source = noise.next() & 3 ? u32(noise.next()) : line + 8;
        write_words(b, table + 4 * line, {0, u16(source & 0x1ff)});
    }
}

FlippedBoard flipped_board(const CaveBoard& c) {
    constexpr const char* names[] = {"layer 0", "layer 1", "layer 2"};
    FlippedBoard board{c.game, {}, {}};
    for (const CaveLayer& l : c.layers) {
        board.layers.push_back({names[l.n], [l](BoardRig& b) {
                                    const bool big = l.path == Path::big;
                                    const u32 map = l.vram + (big || l.small_form ? 0 : 0x4000);
                                    write_noise<u16>(b, map, big ? 0x800 : 0x2000,
                                                     0x100 + u64(l.n));
                                    if (l.path == Path::line_scroll)
                                        write_noise<u16>(b, l.vram + 0x1000, 0x800, 0x200);
                                    if (l.path == Path::line_select)
                                        write_sources(b, l.vram + 0x1000);
                                }});
    }
    board.layers.push_back(
        {"sprites", [c](BoardRig& b) { write_noise<u16>(b, c.sprites, 0x4000, 0x300); }});
    board.flip = [c](BoardRig& b, bool on) {
        for (const CaveLayer& l : c.layers)
            write_words(b, l.control, {word0(l, on), word1(l, on), u16(l.n)});
        write_words(b, c.registers, {u16(on ? 0x8000 : 0), u16(on ? 0x8000 : 0)});
    };
    board.same_frame = true;
    return board;
}

TEST(CaveHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    const CaveBoard boards[] = {
        // Unzoomed sprites; the third layer's RAM is the map of small tiles alone.
        {"donpachi",
         {{0, 0x300000, 0x700000, Path::big},
          {1, 0x200000, 0x600000, Path::line_scroll},
          {2, 0x400000, 0x800000, Path::small, true}},
         0x500000,
         0x900000},
        // Zoomed sprites placed in 1/64 pixels.
        {"dfeveron",
         {{0, 0x500000, 0x900000, Path::line_select}, {1, 0x600000, 0xa00000, Path::big}},
         0x400000,
         0x800000},
        // Zoomed sprites placed in pixels.
        {"hotdogst",
         {{0, 0x880000, 0xb00000, Path::small},
          {1, 0x900000, 0xb80000, Path::line_scroll},
          {2, 0x980000, 0xc00000, Path::big}},
         0xf00000,
         0xa80000},
        // Three layers of 8-bit pens.
        {"esprade",
         {{0, 0x500000, 0x900000, Path::line_scroll},
          {1, 0x600000, 0xa00000, Path::big},
          {2, 0x700000, 0xb00000, Path::line_select}},
         0x400000,
         0x800000},
        // Both layers mapped as their small tiles alone.
        {"mazinger",
         {{0, 0x500000, 0x700000, Path::small, true}, {1, 0x400000, 0x600000, Path::small, true}},
         0x200000,
         0x300000},
        // The third layer with a decoder of its own.
        {"sailormn",
         {{0, 0x800000, 0xa00000, Path::big},
          {1, 0x880000, 0xa80000, Path::line_scroll},
          {2, 0x900000, 0xb00000, Path::small}},
         0x500000,
         0xb80000},
    };
    for (const CaveBoard& c : boards) expect_half_turns(flipped_board(c));
}

// What a write to a layer's RAM fills: the screen after a picture, a write and another picture is
// the screen drawn once after the same writes, whichever form of the map the layer shows and
// whichever window of its RAM the write comes through (DoDonPachi's third layer is mapped as the
// map of small tiles alone, whose words are also the big tiles' map).
TEST(CaveLayerWrites, WhatTheScreenShowsAfterAWriteIsWhatTheRamHolds) {
    struct Case {
        const char* what;
        u32 control;
        u16 form;  // word 1's bit 13: big tiles
        u32 at;    // a word of the layer's RAM window
    };
    const Case cases[] = {
        {"big tiles, a tile mid-screen", 0xb00000, 0x2000, 0x700000 + 2 * (10 * 64 + 10)},
        {"big tiles, the big map's first entry", 0xb00000, 0x2000, 0x700000},
        {"big tiles, past the big map", 0xb00000, 0x2000, 0x700000 + 2 * 0x800},
        {"small tiles, the first entry", 0xb00000, 0x0000, 0x700000},
        {"small tiles, the last entry", 0xb00000, 0x0000, 0x700000 + 2 * 0x1ffe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto setup = [&](BoardRig& b) {
            write_noise<u16>(b, 0x700000, 0x2000, 7);
            write_words(b, c.control, {0x8000 | 8, u16(0x8000 | c.form | (512 - 18)), 0});
        };
        const auto write = [&](BoardRig& b) { write_words(b, c.at, {0x0000, 0x0123}); };
        std::vector<u32> after;
        {
            BoardRig drawn_between("ddonpach");
            setup(drawn_between);
            drawn_between.draw();
            write(drawn_between);
            after = draw_picture();
        }
        BoardRig drawn_once("ddonpach");
        setup(drawn_once);
        write(drawn_once);
        EXPECT_TRUE(after == draw_picture());
    }
}

}  // namespace
}  // namespace vesk
