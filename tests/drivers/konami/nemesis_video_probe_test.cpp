// The Nemesis family's video on each board's map: a tile of each layer and a sprite, written where
// the board's map puts their RAMs, land where the cell, the scrolls and the flip bits say, in the
// colour their words give; TwinBee's sprites stand upside down against its layers.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/drawn_once.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Where a board keeps its video RAMs; layer A is the one of `videoram2`.
struct Map {
    u32 videoram1, videoram2, colorram1, colorram2;
    u32 xscroll1, xscroll2;
    u32 sprites;
};

constexpr Map nemesis_map{0x052000, 0x053000, 0x054000, 0x055000, 0x050000, 0x050400, 0x056000};
constexpr Map salamand_map{0x100000, 0x101000, 0x102000, 0x103000, 0x190000, 0x190400, 0x180000};
constexpr Map blkpnthr_map{0x103000, 0x102000, 0x101000, 0x100000, 0x180400, 0x180000, 0x190000};
constexpr Map citybomb_map{0x211000, 0x210000, 0x213000, 0x212000, 0x300400, 0x300000, 0x310000};
constexpr Map kittenk_map{0x201000, 0x200000, 0x203000, 0x202000, 0x310400, 0x310000, 0x300000};

using Words = std::vector<std::pair<u32, u16>>;

// Word `n` of a RAM.
constexpr std::pair<u32, u16> word(u32 ram, u32 n, u16 value) { return {ram + 2 * n, value}; }

// The same value in words `first` to `last`.
Words words(u32 ram, u32 first, u32 last, u16 value) {
    Words w;
    for (u32 n = first; n <= last; ++n) w.push_back(word(ram, n, value));
    return w;
}

Words operator+(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Column 2, row 4 of a 64-column layer: character 1 in colour 3, `flip_x` in the attribute's bit
// 7 and `flip_y` in the code's bit 11.
Words tile(const Map& m, bool layer_a, u32 cell = 4 * 64 + 2, u16 code = 1, u16 attribute = 3) {
    return {word(layer_a ? m.videoram2 : m.videoram1, cell, code),
            word(layer_a ? m.colorram2 : m.colorram1, cell, attribute)};
}

// An 8 x 8 sprite at full size of code 1 (character 2) in colour 3 at (50, 60), with the extra
// bits of words 1 and 4.
Words sprite(const Map& m, u16 word1 = 0, u16 word4 = 0, u16 x = 50) {
    return {
        word(m.sprites, 1, u16(0x20 | word1)),   word(m.sprites, 2, 0x80), word(m.sprites, 3, 1),
        word(m.sprites, 4, u16(3 << 1 | word4)), word(m.sprites, 5, x),    word(m.sprites, 6, 60)};
}

struct Case {
    const char* game;
    const char* what;
    Words writes;
    u32 character;
    Rectangle corner;
};

TEST(NemesisVideoProbe, EachBoardsLayersAndSpritesLandWhereTheirWordsPutThem) {
    constexpr u32 col34 = 4 * 64 + 34;  // 272 pixels across
    const Case cases[] = {
        {"nemesis", "layer A", tile(nemesis_map, true), 1, pixel(16, 32)},
        {"nemesis", "layer B", tile(nemesis_map, false), 1, pixel(16, 32)},
        {"nemesis", "flipped across by the attribute's bit 7",
         tile(nemesis_map, true, 4 * 64 + 2, 1, 0x83), 1, pixel(23, 32)},
        {"nemesis", "flipped down by the code's bit 11",
         tile(nemesis_map, false, 4 * 64 + 2, 0x801), 1, pixel(16, 39)},
        // A line's word scrolls it left; the word 256 on adds 256.
        {"nemesis", "layer A's lines scrolled",
         tile(nemesis_map, true) + words(nemesis_map.xscroll2, 32, 39, 8), 1, pixel(8, 32)},
        {"nemesis", "layer B's lines scrolled by 256",
         tile(nemesis_map, false, col34) + words(nemesis_map.xscroll1, 0x100 + 32, 0x100 + 39, 1),
         1, pixel(16, 32)},
        // Word 0x180 of the y scroll RAM moves layer A up; its lines keep their own scrolls.
        {"nemesis", "layer A moved up",
         tile(nemesis_map, true) + Words{{0x050c00 + 2 * 0x180, 8}} +
             words(nemesis_map.xscroll2, 32, 39, 8),
         1, pixel(8, 24)},
        {"nemesis", "layer B not moved up",
         tile(nemesis_map, false) + Words{{0x050c00 + 2 * 0x180, 8}}, 1, pixel(16, 32)},
        {"nemesis", "a sprite", sprite(nemesis_map), 2, pixel(50, 60)},
        {"nemesis", "a sprite flipped across", sprite(nemesis_map, 0x01), 2, pixel(57, 60)},
        {"nemesis", "a sprite flipped down", sprite(nemesis_map, 0, 0x20), 2, pixel(50, 67)},
        {"nemesis", "a sprite 256 to the left", sprite(nemesis_map, 0x01, 0x01, 0xfc), 2,
         pixel(3, 60)},
        {"gradius", "layer A", tile(nemesis_map, true), 1, pixel(16, 32)},
        // The screen on its side shows the sprites upside down against the layers.
        {"twinbee", "layer B", tile(nemesis_map, false), 1, pixel(16, 32)},
        {"twinbee", "a sprite", sprite(nemesis_map), 2, pixel(50, 256 - 60 - 1)},
        {"salamand", "layer A", tile(salamand_map, true), 1, pixel(16, 32)},
        {"salamand", "layer B", tile(salamand_map, false), 1, pixel(16, 32)},
        // A column's word moves its 8 pixels of layer A up, the column counted on the layer.
        {"salamand", "layer A's column scrolled",
         tile(salamand_map, true) + Words{word(0x190f00, 2, 8)} +
             words(salamand_map.xscroll2, 24, 31, 8),
         1, pixel(8, 24)},
        {"salamand", "layer B's column scrolled",
         tile(salamand_map, false) + Words{word(0x190f80, 2, 8)}, 1, pixel(16, 24)},
        {"salamand", "a sprite", sprite(salamand_map), 2, pixel(50, 60)},
        {"blkpnthr", "layer A", tile(blkpnthr_map, true), 1, pixel(16, 32)},
        {"blkpnthr", "layer B's lines scrolled",
         tile(blkpnthr_map, false) + words(blkpnthr_map.xscroll1, 32, 39, 8), 1, pixel(8, 32)},
        {"blkpnthr", "a sprite", sprite(blkpnthr_map), 2, pixel(50, 60)},
        {"citybomb", "layer A", tile(citybomb_map, true), 1, pixel(16, 32)},
        {"citybomb", "layer B's column scrolled",
         tile(citybomb_map, false) + Words{word(0x300f00, 2, 8)}, 1, pixel(16, 24)},
        {"citybomb", "a sprite", sprite(citybomb_map), 2, pixel(50, 60)},
        {"kittenk", "layer A's column scrolled",
         tile(kittenk_map, true) + Words{word(0x310f80, 2, 8)}, 1, pixel(16, 24)},
        {"kittenk", "layer B", tile(kittenk_map, false), 1, pixel(16, 32)},
        {"kittenk", "a sprite", sprite(kittenk_map), 2, pixel(50, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.what);
        BoardRig board(c.game);
        for (const auto& [address, value] : c.writes) board.write<u16>(address, value);
        EXPECT_EQ(corner_of({.set = 0, .code = c.character, .color = 3}), c.corner);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Word n of the character RAM: no two neighbours alike, no pattern of a short period.
u16 character_word(u32 n) { return u16((n + 1) * 40503u >> 3); }

// Every size of element from the program's words: pixel x of row y of a w x h tile is the nibble
// of word (tile w h / 4 + y w / 4 + x / 4) from its top, the leftmost in bits 12-15. Each size is
// decoded once a sprite shows it: the size bits of word 1 choose the set, and the code counts 64
// bytes.
TEST(NemesisVideoProbe, EverySizeDecodesThePixelsOfTheProgramsWords) {
    struct Size {
        u16 size_bits;
        int set, width, height;
        u32 tile, code;  // the tile to look at, and the sprite code that shows it
    };
    const Size sizes[] = {
        {0x20, 0, 8, 8, 0x2a4, 0x152},  {0x38, 1, 16, 16, 0x123, 0x246},
        {0x10, 2, 32, 16, 0x9b, 0x26c}, {0x30, 3, 8, 16, 0x2f1, 0x2f1},
        {0x00, 4, 32, 32, 0x47, 0x238}, {0x08, 5, 16, 32, 0xa5, 0x294},
        {0x28, 6, 16, 8, 0x333, 0x333}, {0x18, 7, 64, 64, 0x15, 0x2a0},
    };
    BoardRig board("nemesis");
    for (u32 n = 0; n < 0x8000; ++n) board.write<u16>(0x040000 + 2 * n, character_word(n));
    for (u32 i = 0; i < std::size(sizes); ++i) {
        const Size& s = sizes[i];
        const u32 entry = nemesis_map.sprites + 16 * i;
        board.write<u16>(entry + 2, s.size_bits);
        board.write<u16>(entry + 4, 0x80);
        board.write<u16>(entry + 6, u16(s.code));
    }
    board.draw();
    for (const Size& s : sizes) {
        SCOPED_TRACE("set " + std::to_string(s.set));
        int wrong = 0;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const u32 n = s.tile * u32(s.width * s.height / 4) + u32(y * s.width / 4 + x / 4);
                const u32 pen = character_word(n) >> (12 - 4 * (x % 4)) & 0x0f;
                if (decoded_pen(s.set, s.tile, x, y) != pen) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Every pixel of character `n` in pen 1.
Words solid_character(u32 characters, u32 n) {
    return words(characters, 16 * n, 16 * n + 15, 0x1111);
}

// At (16, 32): a tile of layer A in colour 1, of layer B in colour 2, each of category 0 or 1
// (the code's bit 12) or absent, and a sprite in colour 3. The Nemesis type lays A's category 0,
// B's, the sprites, A's category 1, B's; the Salamander type B before A in each pass.
TEST(NemesisVideoProbe, EachTypeLaysItsLayersCategoriesAroundTheSprites) {
    struct Case {
        const char* game;
        int a, b;  // -1 absent, else the category
        bool with_sprite;
        u32 top;  // the colour on top
    };
    const Case cases[] = {
        {"nemesis", 0, 0, false, 2},
        {"nemesis", 0, 0, true, 3},
        {"nemesis", 1, 0, true, 1},
        {"nemesis", 1, 1, true, 2},
        {"nemesis", 0, 1, true, 2},
        {"nemesis", 1, -1, true, 1},
        {"salamand", 0, 0, false, 1},
        {"salamand", 0, 0, true, 3},
        {"salamand", 0, 1, true, 2},
        {"salamand", 1, 1, true, 1},
        {"salamand", 1, 0, true, 1},
        {"salamand", -1, 1, true, 2},
        // Turned screens: TwinBee's on its side, City Bomber's turned.
        {"twinbee", 0, 1, false, 2},
        {"twinbee", 1, 0, false, 1},
        {"citybomb", 0, 0, false, 1},
        {"citybomb", 0, 1, true, 2},
        {"citybomb", 1, 0, true, 1},
        {"citybomb", 0, 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " A " << c.a << " B " << c.b << " sprite " << c.with_sprite);
        const std::string game = c.game;
        const Map& m = game == "salamand"   ? salamand_map
                       : game == "citybomb" ? citybomb_map
                                            : nemesis_map;
        const u32 characters = game == "salamand"   ? 0x120000
                               : game == "citybomb" ? 0x200000
                               : game == "twinbee"  ? 0x030000
                                                    : 0x040000;
        BoardRig board(c.game);
        Words writes = solid_character(characters, 1) + solid_character(characters, 2);
        if (c.a >= 0) writes = writes + tile(m, true, 4 * 64 + 2, u16(1 | c.a << 12), 1);
        if (c.b >= 0) writes = writes + tile(m, false, 4 * 64 + 2, u16(1 | c.b << 12), 2);
        if (c.with_sprite) {
            writes = writes + sprite(m, 0, 0, 16) + Words{word(m.sprites, 6, 32)};
        }
        for (const auto& [address, value] : writes) board.write<u16>(address, value);
        board.draw();
        EXPECT_EQ(board.color_at(16, 32), 16 * c.top + 1);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Where a board keeps its character RAM and sprites, and whether its sprites count their lines
// from the bottom of the screen.
struct SpriteBoard {
    const char* game;
    const Map& map;
    u32 characters;
    bool from_bottom;
};

const SpriteBoard sprite_boards[] = {{"nemesis", nemesis_map, 0x040000, false},
                                     {"twinbee", nemesis_map, 0x030000, true},
                                     {"salamand", salamand_map, 0x120000, false},
                                     {"citybomb", citybomb_map, 0x200000, false}};

// A 16 x 16 sprite drawn twice its size, 32 lines high, at y 248: its lines run round the
// 256 of the screen, so that its last 24 lie at lines 0-23, of which 16-23 show. On TwinBee the
// sprites count their lines from the bottom of the screen.
TEST(NemesisVideoProbe, ASpritePastTheLastLineGoesOnFromTheFirst) {
    for (const SpriteBoard& b : std::span(sprite_boards).first(2)) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        // Code 4 (bytes 0x100, a 16 x 16 tile of 128) in pen 2.
        for (u32 n = 0; n < 64; ++n) board.write<u16>(b.characters + 0x100 + 2 * n, 0x2222);
        const u16 words[] = {0, 0x38, 0x40, 4, u16(1 << 1), 50, 248};
        for (u32 i = 0; i < std::size(words); ++i)
            board.write<u16>(b.map.sprites + 2 * i, words[i]);
        board.draw();
        const auto at = [&](int x, int y) {
            return board.color_at(x, b.from_bottom ? 255 - y : y);
        };
        const u32 pen = 16 + 2;
        EXPECT_EQ(at(50, 16), pen);
        EXPECT_EQ(at(81, 23), pen);
        EXPECT_NE(at(50, 24), pen) << "below its last line";
        EXPECT_NE(at(49, 16), pen) << "left of it";
    }
}

// The character RAM is decoded on demand into elements of every size: bytes 0x100-0x17f are the
// 16 x 16 sprite element 4 and the 8 x 8 characters 8-11 at once. After a picture with both on
// the screen (layer A's cell at column 2, row 4 showing character 8; the sprite at (100, 100)), a
// word written at the first or the last of those bytes shows in both, as on a board that took the
// same writes before drawing at all.
TEST(NemesisVideoProbe, ACharacterRamWordShowsInEveryElementThatHoldsIt) {
    std::vector<AfterWrite> cases;
    static const char* const names[2][2] = {{"nemesis, first word", "nemesis, last word"},
                                            {"salamand, first word", "salamand, last word"}};
    for (size_t k = 0; k < 2; ++k) {
        const SpriteBoard& b = sprite_boards[k == 0 ? 0 : 2];
        const auto before = [&b](BoardRig& board) {
            for (u32 n = 0; n < 64; ++n) board.write<u16>(b.characters + 0x100 + 2 * n, 0x1111);
            for (const auto& [at, v] : tile(b.map, true, 4 * 64 + 2, 8, 3)) board.write<u16>(at, v);
            const u16 words[] = {0, 0x38, 0x80, 4, u16(1 << 1), 100, 100};
            for (u32 i = 0; i < std::size(words); ++i)
                board.write<u16>(b.map.sprites + 2 * i, words[i]);
        };
        for (const bool last : {false, true}) {
            const auto write = [&b, last](BoardRig& board) {
                board.write<u16>(b.characters + (last ? 0x17e : 0x100), 0x2345);
            };
            cases.push_back({names[k][last], b.game, before, write});
        }
    }
    expect_drawn_as_once(cases);
}

// A 16 x 16 sprite half off each side of the 256 columns, facing each way: x is word 5's low byte,
// 256 less with word 4's bit 0, so that at -8 its right half shows at columns 0-7 and at 248 its
// left half at 248-255, and nothing of it at the far side. Its left half in pen 2, its right in
// pen 3; flipped in x (word 1 bit 0) the halves trade places.
TEST(NemesisVideoProbe, ASpriteHalfOffASideShowsItsHalfThere) {
    for (const SpriteBoard& b : std::span(sprite_boards).first(2)) {
        for (const bool left : {true, false}) {
            for (const bool flip_x : {false, true}) {
                SCOPED_TRACE(testing::Message() << b.game << (left ? ", left" : ", right")
                                                << (flip_x ? ", flipped" : ""));
                BoardRig board(b.game);
                // Code 4 (bytes 0x100, a 16 x 16 tile of 128): each row's 16 nibbles, 8 of pen 2
                // then 8 of pen 3.
                for (u32 n = 0; n < 64; ++n) {
                    board.write<u16>(b.characters + 0x100 + 2 * n, n % 4 < 2 ? 0x2222 : 0x3333);
                }
                const u16 words[] = {0,  u16(0x38 | (flip_x ? 1 : 0)), 0x80,
                                     4,  u16(1 << 1 | (left ? 1 : 0)), 248,
                                     100};
                for (u32 i = 0; i < std::size(words); ++i)
                    board.write<u16>(b.map.sprites + 2 * i, words[i]);
                board.draw();
                const int top = b.from_bottom ? 255 - 115 : 100;
                const Rectangle shown =
                    left ? Rectangle{0, 7, top, top + 15} : Rectangle{248, 255, top, top + 15};
                // Upright the left edge shows the right half, the right edge the left half.
                const u32 pen_shown = 16 + ((left != flip_x) ? 3 : 2);
                const u32 pen_off = 16 + ((left != flip_x) ? 2 : 3);
                EXPECT_EQ(board.extent_of(pen_shown), shown);
                EXPECT_TRUE(board.extent_of(pen_off).empty()) << "the half off the screen";
            }
        }
    }
}

// Two 16 x 16 sprites of one priority overlapping, A all pen 2 in colour 1 and B pen 3 in colour 2
// but for a clear top left pixel: the later in the list lies on top, A showing through B's hole;
// with their places in the list exchanged, A lies on top. At twice the size, B's hole is 2 x 2.
// On every kind of screen: TwinBee's sprites count their lines from the bottom, City Bomber's
// screen is turned.
TEST(NemesisVideoProbe, OfTwoSpritesOfOnePriorityTheLaterLiesOnTopOnEveryScreen) {
    for (const SpriteBoard& b : sprite_boards) {
        for (const bool b_first : {false, true}) {
            for (const u16 zoom : {u16(0x80), u16(0x40)}) {
                SCOPED_TRACE(testing::Message()
                             << b.game << (b_first ? " B first" : " A first") << " zoom " << zoom);
                BoardRig board(b.game);
                // Code 4 (bytes 0x100, a 16 x 16 tile of 128) is A's, code 6 B's.
                for (u32 n = 0; n < 64; ++n) {
                    board.write<u16>(b.characters + 0x100 + 2 * n, 0x2222);
                    board.write<u16>(b.characters + 0x180 + 2 * n, n == 0 ? 0x0333 : 0x3333);
                }
                const auto put = [&](u32 entry, u16 code, u16 color, u16 x, u16 y, u16 z) {
                    const u16 words[] = {
                        0, u16(0x38 | (z >> 8) << 6), u16(z & 0xff), code, u16(color << 1), x, y};
                    for (u32 i = 0; i < std::size(words); ++i)
                        board.write<u16>(b.map.sprites + 16 * entry + 2 * i, words[i]);
                };
                put(b_first ? 1 : 0, 4, 1, 50, 60, 0x80);
                put(b_first ? 0 : 1, 6, 2, 54, 64, zoom);
                board.draw();
                const int scale = zoom == 0x80 ? 1 : 2;
                // What shows at a place counted as the sprites count it.
                const auto at = [&](int x, int y) {
                    return board.color_at(x, b.from_bottom ? 255 - y : y);
                };
                const u32 a = 16 + 2, over_b = 32 + 3;
                EXPECT_EQ(at(54, 64), a) << "B's hole";
                EXPECT_EQ(at(54 + scale, 64), b_first ? a : over_b);
                EXPECT_EQ(at(65, 75), b_first ? a : over_b) << "inside both";
                EXPECT_EQ(at(66, 76), over_b) << "B alone";
                EXPECT_EQ(at(50, 60), a) << "A alone";
                EXPECT_EQ(at(53 + 16 * scale, 64), over_b) << "B's right edge";
            }
        }
    }
}

}  // namespace
}  // namespace vesk
