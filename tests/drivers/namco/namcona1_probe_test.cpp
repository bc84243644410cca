// The NA-1 picture probed against its description: a tile of the character and shape RAMs, as the
// 68000 writes their words, pixel by pixel where its layer puts it; and which of two sprites lies
// in front.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state_image.h"
#include "drivers/namco/namco_boards.h"
#include "support/control_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Board : StoppedBoard {
    explicit Board(const char* game = "bkrtmaq") : StoppedBoard(game) {
        vreg(0x47, 1);  // the display on
    }
    void vreg(u32 n, u16 value) { write<u16>(0xefff00 + 2 * n, value); }
    void window(u32 ram, u32 word, u16 value) {
        vreg(6, u16(ram));
        write<u16>(0xf40000 + 2 * word, value);
    }
};

// Pixel 2k of a row is the high byte of its word k, pixel 2k + 1 the low one; row r of a shape is
// byte r as the 68000 wrote it: the high byte of word r / 2 for an even r.
TEST(NamcoNa1VideoProbe, RamTilesShowAsThe68000WroteThem) {
    Board board;
    constexpr u32 code = 0x155;
    for (u32 row = 0; row < 8; ++row) {
        for (u32 k = 0; k < 4; ++k) {
            const u8 left = u8(row * 16 + 2 * k + 1), right = u8(row * 16 + 2 * k + 2);
            board.window(2, 32 * code + 4 * row + k, u16(left << 8 | right));
        }
    }
    // Row 0 only its leftmost pixel, row 1 only its rightmost, rows 2-7 whole.
    board.window(3, 4 * code + 0, 0x8001);
    for (u32 k = 1; k < 4; ++k) board.window(3, 4 * code + k, 0xffff);
    board.vreg(0x58 + 2, 3);  // layer 2 on palette bank 3
    board.write<u16>(0xff0000 + 2 * (2 * 0x1000 + 6 * 64 + 5), u16(code));  // layer 2, (5, 6)
    board.draw();
    int wrong = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool shown = y >= 2 || (y == 0 && x == 0) || (y == 1 && x == 7);
            const u32 pen = 3 * 256 + u32(y * 16 + x + 1);
            const u32 seen = board.color_at(40 + x, 48 + y);
            if (shown ? seen != pen : seen == pen) {
                if (wrong++ < 4) ADD_FAILURE() << "(" << x << ", " << y << ") shows " << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0);

    // With bit 15 the tile is opaque: its shape is not looked at.
    board.write<u16>(0xff0000 + 2 * (2 * 0x1000 + 6 * 64 + 5), u16(0x8000 | code));
    board.draw();
    EXPECT_EQ(board.color_at(41, 48), 3 * 256 + 2u);
}

// An earlier list entry stays in front of a later one, whichever colours they have.
TEST(NamcoNa1VideoProbe, EarlierSpritesLieInFront) {
    Board board;
    constexpr u32 code = 0x40;
    for (u32 word = 0; word < 32; ++word) board.window(2, 32 * code + word, 0x0505);
    const auto sprite = [&](u32 n, u32 color, int x, int y) {
        const u32 at = 0xfff000 + 8 * n;
        board.write<u16>(at + 0, u16(y - 2));
        board.write<u16>(at + 2, u16(0x8000 | code));  // opaque tiles
        board.write<u16>(at + 4, u16(color << 4 | 7));
        board.write<u16>(at + 6, u16(x + 2));
    };
    for (const auto& [first, second] : {std::pair{4u, 9u}, std::pair{9u, 4u}}) {
        sprite(0, first, 40, 60);
        sprite(1, second, 44, 64);
        board.write<u16>(0xfff000 + 8 * 2, 0x0100);  // the list ends
        board.draw();
        EXPECT_EQ(board.color_at(45, 65), first * 256 + 5) << first;
        EXPECT_EQ(board.color_at(50, 70), second * 256 + 5) << first;
        EXPECT_EQ(board.color_at(40, 60), first * 256 + 5) << first;
    }
}

// A sprite partly off each edge of the visible area (dots 0-303, lines 32-255), in each of its own
// flips (w2 bit 15 in x, w0 bit 15 in y): each 8 x 8 tile lies at ((w3 & 0x1ff) + 8 column + 6)
// & 0x1ff, less 8, across and ((w0 & 0x1ff) + 8 row + 10) & 0x1ff, less 8, down, so w3 = x + 2
// and w0 = y - 2, and a tile is drawn where any of it lies on the bitmap. A sprite two tiles wide
// at x -10 has its left tile at 502, off the bitmap, and its right one at -2, six columns in. Two
// tiles of pens of their own (1 + 8 row + column, and 65 + the same), opaque: every pixel that
// lies in view shows, and nothing else of the sprite's colour does.
TEST(NamcoNa1VideoProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    struct Edge {
        const char* what;
        int x, y;
        int tiles;  // across
    };
    const Edge edges[] = {{"left", -3, 100, 1},
                          {"right", 300, 100, 1},
                          {"top", 100, 29, 1},
                          {"bottom", 100, 252, 1},
                          {"left, two tiles", -10, 100, 2}};
    constexpr u32 code = 0x40, color = 4;
    Board board;
    for (u32 tile = 0; tile < 2; ++tile) {
        for (u32 row = 0; row < 8; ++row) {
            for (u32 k = 0; k < 4; ++k) {
                const u32 left = 64 * tile + 8 * row + 2 * k + 1;
                board.window(2, 32 * (code + tile) + 4 * row + k, u16(left << 8 | (left + 1)));
            }
        }
    }
    for (const Edge& e : edges) {
        for (const u16 flips : {0, 1, 2, 3}) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << e.what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
            const u32 at = 0xfff000;
            board.write<u16>(at + 0, u16((flip_y ? 0x8000 : 0) | ((e.y - 2) & 0x1ff)));
            board.write<u16>(at + 2, u16(0x8000 | code));  // opaque tiles
            board.write<u16>(at + 4,
                             u16((flip_x ? 0x8000 : 0) | (e.tiles - 1) << 12 | color << 4 | 7));
            board.write<u16>(at + 6, u16((e.x + 2) & 0x1ff));
            board.write<u16>(at + 8, 0x0100);  // the list ends
            board.draw();
            int shown = 0, wrong = 0;
            for (int dy = 0; dy < 8; ++dy) {
                for (int dx = 0; dx < 8 * e.tiles; ++dx) {
                    const int sx = e.x + dx, sy = e.y + dy;
                    if (sx < 0 || sx > 303 || sy < 32 || sy > 255) continue;
                    // Placed column dx / 8 holds tile (tiles - 1 - it) when turned in x.
                    const int placed = dx / 8;
                    const int tile = flip_x ? e.tiles - 1 - placed : placed;
                    const int column = flip_x ? 7 - dx % 8 : dx % 8;
                    const int row = flip_y ? 7 - dy : dy;
                    ++shown;
                    if (board.color_at(sx, sy) !=
                        color * 256 + u32(64 * tile + 8 * row + column + 1)) {
                        ++wrong;
                    }
                }
            }
            int in_color = 0;
            for (int y = 32; y <= 255; ++y) {
                for (int x = 0; x <= 303; ++x) in_color += board.color_at(x, y) / 256 == color;
            }
            EXPECT_GT(shown, 0);
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(in_color, shown);
        }
    }
}

// On the wide boards (Numan Athletics, Exvania: dots 8-295 of the same 304) a one-tile sprite
// partly off the left and right edges of the visible dots, in its own flip across (w2 bit 15),
// placed as above (w3 = x + 2), its tile of pens 1 + 8 row + column: the tile's column on the
// edge dot, and the next one inwards on the dot beside it. The dots outside 8-295 are not seen.
TEST(NamcoNa1VideoProbe, ASpriteOnAWideBoardShowsItsPartAtTheSideEdges) {
    struct Row {
        const char* what;
        int x;
        bool flip_x;
        int dot, column, inner_dot, inner_column;
    };
    constexpr Row rows[] = {
        {"left, by 4", 4, false, 8, 4, 9, 5},
        {"left, by 4, flip x", 4, true, 8, 3, 9, 2},
        {"left, by 7", 1, false, 8, 7, 9, -1},
        {"left, by 7, flip x", 1, true, 8, 0, 9, -1},
        {"right, by 4", 292, false, 295, 3, 294, 2},
        {"right, by 4, flip x", 292, true, 295, 4, 294, 5},
        {"right, by 7", 295, false, 295, 0, 294, -1},
        {"right, by 7, flip x", 295, true, 295, 7, 294, -1},
    };
    constexpr u32 code = 0x40, color = 4;
    for (const char* game : {"numanath", "exvania"}) {
        Board board(game);
        for (u32 row = 0; row < 8; ++row) {
            for (u32 k = 0; k < 4; ++k) {
                const u32 left = 8 * row + 2 * k + 1;
                board.window(2, 32 * code + 4 * row + k, u16(left << 8 | (left + 1)));
            }
        }
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << game << ", " << row.what);
            board.write<u16>(0xfff000, u16(100 - 2));
            board.write<u16>(0xfff002, u16(0x8000 | code));  // opaque
            board.write<u16>(0xfff004, u16(row.flip_x << 15 | color << 4 | 7));
            board.write<u16>(0xfff006, u16(row.x + 2));
            board.write<u16>(0xfff008, 0x0100);  // the list ends
            board.draw();
            EXPECT_EQ(board.color_at(row.dot, 102), color * 256 + u32(8 * 2 + row.column + 1));
            // The tile's last column on the edge: the dot beside it is not the sprite's.
            const u32 inner = board.color_at(row.inner_dot, 102);
            if (row.inner_column < 0) {
                EXPECT_NE(inner / 256, color);
            } else {
                EXPECT_EQ(inner, color * 256 + u32(8 * 2 + row.inner_column + 1));
            }
        }
    }
}

// The video registers each layer reads by its number, and no other: the palette bank of layer L
// at word 0x58 + L and its priority level at 0x50 + L; the sprite list at 0x400 when word 0x11
// has bit 0. Every layer holds one opaque tile of pens 1-64 at the cell (5, 6) of its map, so the
// layer drawn last, at the highest level (at one level, the lowest layer number), shows its bank
// there; the words around each register written too.
TEST(NamcoNa1VideoProbe, EachVideoRegisterIsReadByItsOwnLayer) {
    Board board;
    constexpr u32 code = 0x30;
    for (u32 row = 0; row < 8; ++row) {
        for (u32 k = 0; k < 4; ++k) {
            const u32 left = 8 * row + 2 * k + 1;
            board.window(2, 32 * code + 4 * row + k, u16(left << 8 | (left + 1)));
        }
    }
    for (u32 layer = 0; layer < 4; ++layer) {
        board.write<u16>(0xff0000 + 2 * (layer * 0x1000 + 6 * 64 + 5), u16(0x8000 | code));
        board.vreg(0x58 + layer, u16(layer + 1));
    }
    board.vreg(0x57, 9);
    board.vreg(0x5c, 10);
    board.vreg(0x4f, 5);
    board.vreg(0x54, 5);
    // The tile's pixel (1, 0), pen 2, at (41, 48) once the scrolls are 0 less 58 - 2L: layer L's
    // x scroll word -58 + 2 L on every line, its y word line by line with bit 14.
    for (u32 layer = 0; layer < 4; ++layer) {
        for (u32 y = 0; y < 256; ++y) {
            board.write<u16>(0xffe000 + 2 * (0x200 * layer + y), u16(-58 + 2 * int(layer)));
            board.write<u16>(0xffe000 + 2 * (0x200 * layer + 0x100 + y), u16(0x4000 | y));
        }
    }
    struct Levels {
        u16 levels[4];
        u32 bank;  // that shows
    };
    for (const Levels& l : {Levels{{0, 0, 0, 0}, 1}, Levels{{0, 1, 2, 3}, 4},
                            Levels{{3, 1, 2, 0}, 1}, Levels{{1, 2, 0, 1}, 2}}) {
        for (u32 layer = 0; layer < 4; ++layer) board.vreg(0x50 + layer, l.levels[layer]);
        board.draw();
        EXPECT_EQ(board.color_at(41, 48), l.bank * 256 + 2)
            << l.levels[0] << l.levels[1] << l.levels[2] << l.levels[3];
    }

    // Two sprites of colours 6 and 7, one in each list, at (100, 100).
    const auto sprite = [&](u32 list, u32 color) {
        const u32 at = 0xfff000 + 2 * list;
        board.write<u16>(at + 0, u16(100 - 2));
        board.write<u16>(at + 2, u16(0x8000 | code));
        board.write<u16>(at + 4, u16(color << 4 | 7));
        board.write<u16>(at + 6, u16(100 + 2));
        board.write<u16>(at + 8, 0x0100);  // the list ends
    };
    sprite(0, 6);
    sprite(0x400, 7);
    for (const auto& [reg, color] :
         {std::pair{0x11u, 7u}, std::pair{0x10u, 6u}, std::pair{0x12u, 6u}}) {
        for (const u32 n : {0x10u, 0x11u, 0x12u}) board.vreg(n, 0);
        board.vreg(reg, 1);
        board.draw();
        EXPECT_EQ(board.color_at(100, 100), color * 256 + 1) << std::hex << reg;
    }
}

// A line whose X scroll word is 0xc001 shows 304 pixels from the spare RAM (0xff8000 on), 152
// words from word yw - 0x3fe7, the high byte of each first, in the layer's palette bank; and no
// sprite pixel shows on it. Layer 0 on bank 2: line 100 raw from word 0x100, line 101 from word
// 0 (yw 0x3fe7); a sprite over lines 96-103 shows on the lines beside them.
TEST(NamcoNa1VideoProbe, ARawPixelLineShowsTheSpareRamFromItsWord) {
    Board board;
    for (u32 word = 0; word < 0x200; ++word) {
        board.write<u16>(0xff8000 + 2 * word, u16((word * 7 + 1) << 8 | ((word * 5 + 2) & 0xff)));
    }
    board.vreg(0x58, 2);
    board.write<u16>(0xffe000 + 2 * 100, 0xc001);
    board.write<u16>(0xffe000 + 2 * (0x100 + 100), 0x3fe7 + 0x100);
    board.write<u16>(0xffe000 + 2 * 101, 0xc001);
    board.write<u16>(0xffe000 + 2 * (0x100 + 101), 0x3fe7);
    constexpr u32 code = 0x20;
    for (u32 word = 0; word < 32; ++word) board.window(2, 32 * code + word, 0x0909);
    board.write<u16>(0xfff000, u16(96 - 2));
    board.write<u16>(0xfff002, u16(0x8000 | code));  // opaque
    board.write<u16>(0xfff004, u16(6 << 4 | 7));
    board.write<u16>(0xfff006, u16(50 + 2));
    board.write<u16>(0xfff008, 0x0100);
    board.draw();
    const auto pen = [](u32 word, bool low) {
        return 2 * 256 + (low ? (word * 5 + 2) & 0xff : (word * 7 + 1) & 0xff);
    };
    struct Dot {
        int x, y;
        u32 pen;
    };
    for (const Dot& d : {Dot{0, 100, pen(0x100, false)}, Dot{1, 100, pen(0x100, true)},
                         Dot{302, 100, pen(0x100 + 151, false)}, Dot{303, 100, pen(0x197, true)},
                         Dot{50, 100, pen(0x100 + 25, false)}, Dot{0, 101, pen(0, false)},
                         Dot{303, 101, pen(151, true)}, Dot{50, 101, pen(25, false)},
                         Dot{50, 99, 6 * 256 + 9}, Dot{50, 102, 6 * 256 + 9}}) {
        EXPECT_EQ(board.color_at(d.x, d.y), d.pen) << d.x << ", " << d.y;
    }
}

// A raw pixel line reads its 152 words from word yw - 0x3fe7 only inside the spare RAM's 0x3000
// words: where the line's words run past the RAM's last word, or start before its first, the
// dots of the words outside it are given nothing and show what the layers beneath drew there (the
// black fill here), never another word of the RAM; every one of its 304 dots still hides the
// sprites. The RAM's first and last words are written pens of their own.
TEST(NamcoNa1VideoProbe, ARawPixelLineShowsOnlyTheWordsInsideTheSpareRam) {
    struct Row {
        const char* what;
        u16 yw;
        int x;
        int word;  // the RAM word that gives the dot, or -1: nothing
        bool low;
    };
    constexpr Row rows[] = {
        // From word 0x2f80: words 0x2f80-0x2fff give dots 0-255; 256 on would be words 0x3000 on.
        {"last word, high byte", 0x3fe7 + 0x2f80, 254, 0x2fff, false},
        {"last word, low byte", 0x3fe7 + 0x2f80, 255, 0x2fff, true},
        {"past the last word", 0x3fe7 + 0x2f80, 256, -1, false},
        {"far past the last word", 0x3fe7 + 0x2f80, 303, -1, true},
        // From word -2 (yw 0x3fe5): dots 0-3 would be words -2 and -1; dot 4 is word 0.
        {"before the first word", 0x3fe5, 0, -1, false},
        {"just before the first word", 0x3fe5, 3, -1, true},
        {"first word", 0x3fe5, 4, 0, false},
        {"first word, low byte", 0x3fe5, 5, 0, true},
    };
    const auto word_of = [](u32 word) {
        return u16((word * 7 + 1) << 8 | ((word * 5 + 2) & 0xff));
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Board board;
        for (u32 word = 0; word < 0x3000; ++word) {
            board.write<u16>(0xff8000 + 2 * word, word_of(word));
        }
        board.vreg(0x58, 2);
        board.write<u16>(0xffe000 + 2 * 100, 0xc001);
        board.write<u16>(0xffe000 + 2 * (0x100 + 100), row.yw);
        // Opaque sprites over dots 0-7 and 256-263 of lines 96-103, which the line hides.
        constexpr u32 code = 0x20;
        for (u32 word = 0; word < 32; ++word) board.window(2, 32 * code + word, 0x0909);
        for (u32 n = 0; n < 2; ++n) {
            const u32 at = 0xfff000 + 8 * n;
            board.write<u16>(at, u16(96 - 2));
            board.write<u16>(at + 2, u16(0x8000 | code));
            board.write<u16>(at + 4, u16(6 << 4 | 7));
            board.write<u16>(at + 6, u16(256 * n + 2));
        }
        board.write<u16>(0xfff010, 0x0100);  // the list ends
        board.draw();
        const u16 word = row.word < 0 ? 0 : word_of(u32(row.word));
        const u32 expected = row.word < 0 ? board.color_at(row.x, 104)  // the fill, below
                                          : 2 * 256 + (row.low ? word & 0xff : word >> 8);
        EXPECT_EQ(board.color_at(row.x, 100), expected) << row.x;
    }
}

// The palette RAM (0xf00000-0xf01fff): word c is colour c, xRRRRRGGGGGBBBBB, each gun of five
// bits widened to eight by repeating its top bits, and colour c + 0x1000 the same halved; the first
// and the last word.
TEST(NamcoNa1VideoProbe, EachPaletteWordIsItsColourAndItsHalfBrightCopy) {
    Board board;
    const auto wide = [](u32 v) { return u8(v << 3 | v >> 2); };
    for (const auto& [color, word] : {std::pair{0u, u16(0x7c1f)}, std::pair{0xfffu, u16(0x03e5)}}) {
        board.write<u16>(0xf00000 + 2 * color, word);
        const Rgb full{wide(word >> 10 & 31), wide(word >> 5 & 31), wide(word & 31)};
        EXPECT_EQ(palette_get_color(color), full) << std::hex << color;
        EXPECT_EQ(palette_get_color(color + 0x1000),
                  (Rgb{u8(full.red >> 1), u8(full.green >> 1), u8(full.blue >> 1)}))
            << std::hex << color;
    }
}

// The graphics window at 0xf40000 by video register 6: the character RAM (2) to the window's last
// word, the shape RAM (3) to its 0x4000th word with the words past it reading 0 and dropping
// writes, and any other value neither.
TEST(NamcoNa1VideoProbe, TheGraphicsWindowShowsTheRamItsRegisterPicks) {
    Board board;
    board.window(2, 0, 0x1111);
    board.window(2, 0x1ffff, 0x2222);
    board.window(3, 0, 0x3333);
    board.window(3, 0x3fff, 0x4444);
    board.window(3, 0x4000, 0x5555);
    board.window(1, 1, 0x6666);
    struct Read {
        u16 ram;
        u32 word;
        u16 value;
    };
    for (const Read& r : {Read{2, 0, 0x1111}, Read{2, 0x1ffff, 0x2222}, Read{2, 0x4000, 0},
                          Read{2, 1, 0}, Read{3, 0, 0x3333}, Read{3, 0x3fff, 0x4444},
                          Read{3, 0x4000, 0}, Read{1, 0, 0}, Read{0, 0x3fff, 0}}) {
        board.vreg(6, r.ram);
        EXPECT_EQ(board.read<u16>(0xf40000 + 2 * r.word), r.value)
            << "window " << r.ram << " word " << std::hex << r.word;
    }
}

// A loaded state shows the saved run's RAM tiles, and so does writing the same words again.
TEST(NamcoNa1VideoProbe, AStateBringsBackTheRamTiles) {
    Board board;
    constexpr u32 code = 0x77;
    const auto fill = [&](u16 pixels, u16 shape) {
        for (u32 word = 0; word < 32; ++word) board.window(2, 32 * code + word, pixels);
        for (u32 word = 0; word < 4; ++word) board.window(3, 4 * code + word, shape);
    };
    fill(0x0909, 0xffff);
    board.write<u16>(0xff0000 + 2 * (6 * 64 + 5), u16(code));  // layer 0, (5, 6)
    board.draw();
    ASSERT_EQ(board.color_at(41, 49), 9u);
    const std::vector<u8> image = state_image_save();
    fill(0x0303, 0x0000);
    board.draw();
    ASSERT_NE(board.color_at(41, 49), 9u);
    ASSERT_TRUE(state_image_load(image));
    board.draw();
    EXPECT_EQ(board.color_at(41, 49), 9u);
    fill(0x0909, 0xffff);
    board.draw();
    EXPECT_EQ(board.color_at(41, 49), 9u);
}

// The microcontroller's mailbox from 0xfc0: the DIP port at its first word, all ones at words 5-9.
TEST(NamcoNa1BoardProbe, TheMailboxGivesEachPortAtItsWord) {
    Board board;
    for (const u16 dips : {u16(0x01), u16(0x02), u16(0x20), u16(0x40), u16(0x63)}) {
        set_switches(0, dips);
        EXPECT_EQ(board.read<u16>(0x000fc0) & 0x63, dips) << dips;
    }
    for (u32 word = 5; word <= 9; ++word) EXPECT_EQ(board.read<u16>(0x000fc0 + 2 * word), 0xffff);
}

// The low page's rows: the MCU's mailbox words 0-11 from 0xfc0 (the switches, the four players as
// the game type folds them, 0xffff for 5-9, then the coin counters of the slots on bits 3-0 of port
// 5), the two player words at 0xffc-0xfff, 0xf60 and 0xf72 reading 0 whatever is stored, and the
// MCU command taking the byte stored at 0xf72 and writing its answer to 0x1000-0x100f alone.
TEST(NamcoNa1BoardProbe, TheLowPageDecodesEachWordAsItsRowSays) {
    struct Mailbox {
        const char* game;
        u32 word;
        u16 (*expected)(const std::vector<u16>& p);
    };
    const Mailbox rows[] = {
        {"knckhead", 0, [](const std::vector<u16>& p) { return p[0]; }},
        {"knckhead", 1, [](const std::vector<u16>& p) { return u16(p[1] << 8 | (p[1] & 0xff)); }},
        {"knckhead", 4, [](const std::vector<u16>& p) { return u16(p[4] << 8 | (p[4] & 0xff)); }},
        {"knckhead", 5, [](const std::vector<u16>&) { return u16(0xffff); }},
        {"knckhead", 9, [](const std::vector<u16>&) { return u16(0xffff); }},
        {"knckhead", 10,
         [](const std::vector<u16>& p) { return u16((p[5] >> 3 & 1) << 8 | (p[5] >> 2 & 1)); }},
        {"knckhead", 11,
         [](const std::vector<u16>& p) { return u16((p[5] >> 1 & 1) << 8 | (p[5] & 1)); }},
        {"emeralda", 1, [](const std::vector<u16>& p) { return u16(p[1] << 8); }},
        {"tinklpit", 1,
         [](const std::vector<u16>& p) {
             return u16(p[1] << 8 | (p[1] >> 5 & 1) << 5 | (p[1] >> 6 & 1) << 4 |
                        (p[1] >> 7 & 1) << 7 | (p[2] >> 7 & 1) << 6);
         }},
        {"tinklpit", 2,
         [](const std::vector<u16>& p) {
             return u16(p[2] << 8 | (p[2] >> 5 & 1) << 5 | (p[2] >> 6 & 1) << 4);
         }},
    };
    std::string game;
    std::unique_ptr<StoppedBoard> board;
    std::vector<u16> p;
    for (const Mailbox& row : rows) {
        if (game != row.game) {
            game = row.game;
            board.reset();
            board = std::make_unique<StoppedBoard>(row.game);
            p = ports_of_their_own(6);
        }
        EXPECT_EQ(board->read<u16>(0xfc0 + 2 * row.word), row.expected(p))
            << row.game << " word " << row.word;
    }

    board.reset();
    StoppedBoard na1("knckhead");
    p = ports_of_their_own(6);
    for (const u32 at : {0xffcu, 0xffeu}) {
        EXPECT_EQ(na1.read<u16>(at), u16(~(p[1] << 8 | p[2]))) << std::hex << at;
    }
    na1.write<u16>(0xf60, 0x1234);
    EXPECT_EQ(na1.read<u16>(0xf60), 0);
    na1.write<u16>(0x1010, 0x4444);
    na1.write<u16>(0xf72, 0x0700);
    EXPECT_EQ(na1.read<u16>(0xf72), 0);
    na1.write<u16>(0x3f8008, 0);
    EXPECT_EQ(na1.read<u16>(0x1000), 0x534e);
    EXPECT_EQ(na1.read<u16>(0x100e), 0x3133);
    EXPECT_EQ(na1.read<u16>(0x1010), 0x4444);
}

}  // namespace
}  // namespace vesk
