// The MCR 3 and MCR 68000 boards' palette windows from their first colour to their last, and the
// first address past each, each case a colour of its own. On the Z80 boards a colour is two bytes
// and the window of 0x100 bytes holds the 64 colours twice (colour (offset >> 1) & 0x3f); the odd
// byte gives red its top bit. On the 68000 boards a colour is one word: 64 of them on the MCR/68k
// video, 4096 on Zwackery's. The 68000 boards' other windows (ports, RAM, tile and sprite RAM)
// likewise, the MCR 3 and 68000 boards' sprites partly off each edge in each of their own flips,
// and the Z80 boards' CTC at its four ports.
#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <string_view>
#include <utility>
#include <vector>

#include "core/input_port.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "video/palette.h"

namespace vesk {
namespace {

u8 spread(u32 v) { return u8(v << 5 | v << 2 | v >> 1); }

// Red from the address's bit 0 and data bits 6-7, green bits 0-2, blue bits 3-5.
Rgb byte_color(bool odd, u8 data) {
    return {spread(u32(odd) << 2 | data >> 6), spread(data & 7), spread(data >> 3 & 7)};
}

// Red bits 6-8, green bits 0-2, blue bits 3-5.
Rgb word_color(u16 data) {
    return {spread(data >> 6 & 7), spread(data & 7), spread(data >> 3 & 7)};
}

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
}

// Zwackery: the inverted word's bits 10-14 red, 0-4 green, 5-9 blue, each widened from five bits.
Rgb zwackery_color(u16 data) {
    const u16 v = u16(~data);
    const auto gun = [](u32 g) { return u8(g << 3 | g >> 2); };
    return {gun(v >> 10 & 31), gun(v & 31), gun(v >> 5 & 31)};
}

TEST(McrDecodeProbe, EachPaletteWindowFromItsFirstColourToItsLast) {
    struct Case {
        const char* what;
        u32 address;
        u16 data;
        u32 color;
        Rgb expected;
    };
    struct Board {
        const char* game;
        bool words;
        std::vector<Case> cases;
    };
    const Board boards[] = {
        {"tapper",
         false,
         {{"colour 0", 0xf801, 0x96, 0, byte_color(true, 0x96)},
          {"colour 63", 0xf8fe, 0x5b, 63, byte_color(false, 0x5b)},
          {"colour 0 again, at 0x80", 0xf881, 0x2d, 0, byte_color(true, 0x2d)},
          {"past the window", 0xf901, 0xff, 0, byte_color(true, 0x2d)}}},
        {"sarge",
         false,
         {{"colour 0", 0xec01, 0x96, 0, byte_color(true, 0x96)},
          {"colour 63", 0xecff, 0x5b, 63, byte_color(true, 0x5b)},
          {"colour 0 again, at 0x80", 0xec80, 0x2d, 0, byte_color(false, 0x2d)},
          {"past the window", 0xed00, 0xff, 0, byte_color(false, 0x2d)},
          {"the other boards' window", 0xf800, 0xff, 0, byte_color(false, 0x2d)}}},
        {"spyhunt",
         false,
         {{"colour 0", 0xfa01, 0x96, 0, byte_color(true, 0x96)},
          {"colour 63", 0xfaff, 0x5b, 63, byte_color(true, 0x5b)},
          {"colour 0 again, at 0x80", 0xfa80, 0x2d, 0, byte_color(false, 0x2d)},
          {"past the window", 0xfb00, 0xff, 0, byte_color(false, 0x2d)}}},
        {"xenophob",
         true,
         {{"colour 0", 0x090000, 0x1d6, 0, word_color(0x1d6)},
          {"colour 63", 0x09007e, 0x0a5, 63, word_color(0x0a5)},
          {"past the window", 0x090080, 0x1ff, 0, word_color(0x1d6)}}},
        {"pigskin",
         true,
         {{"colour 0", 0x0c0000, 0x1d6, 0, word_color(0x1d6)},
          {"colour 63", 0x0c007e, 0x0a5, 63, word_color(0x0a5)},
          {"past the window", 0x0c0080, 0x1ff, 0, word_color(0x1d6)}}},
        {"trisport",
         true,
         {{"colour 0", 0x120000, 0x1d6, 0, word_color(0x1d6)},
          {"colour 63", 0x12007e, 0x0a5, 63, word_color(0x0a5)},
          {"past the window", 0x120080, 0x1ff, 0, word_color(0x1d6)}}},
        {"zwackery",
         true,
         {{"colour 0", 0x802000, 0x7c1f, 0, zwackery_color(0x7c1f)},
          {"colour 4095", 0x803ffe, 0x03e0, 4095, zwackery_color(0x03e0)},
          {"past the window", 0x804000, 0x0000, 0, zwackery_color(0x7c1f)}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Case& c : b.cases) {
            if (b.words) {
                board.write<u16>(c.address, c.data);
            } else {
                board.write(c.address, u8(c.data));
            }
            EXPECT_EQ(palette_get_color(c.color), c.expected) << c.what;
        }
    }
}

// The Spy Hunter board's scroll ports 0x84-0x86: x's low byte, then x's bits 8-10 (data bits 0-2)
// with y's bit 8 (data bit 7), then y's low byte; 0x87 past them. Crater Raider's background tile 5
// (byte 0x25, flipped) has its corner at (32, 191) unscrolled, moved 2 pixels a step of each
// scroll round the 4096 x 1024 bitmap.
TEST(McrDecodeProbe, SpyHuntersScrollPortsFromTheFirstToTheLast) {
    BoardRig board("crater");
    board.write(0xe000 + 0x25, 0x45);
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> outs;
        int scroll_x, scroll_y;
    };
    const Case cases[] = {
        {"x's low byte at the first port", {{0x84, 8}}, 8, 0},
        {"y's low byte at the last port", {{0x86, 4}}, 8, 4},
        {"y's bit 8 from the middle port's bit 7", {{0x86, 200}, {0x85, 0x80}}, 8, 0x1c8},
        {"x's bits 8-10 from the middle port", {{0x84, 0xf8}, {0x85, 0x87}}, 0x7f8, 0x1c8},
        {"past the ports", {{0x87, 0x00}}, 0x7f8, 0x1c8},
    };
    for (const Case& c : cases) {
        for (const auto& [port, data] : c.outs) board.out(port, data);
        const int x = (32 - 2 * c.scroll_x) & 4095;
        const int y = (191 - 2 * c.scroll_y) & 1023;
        EXPECT_EQ(corner_of({.set = 0, .code = 5}), pixel(x, y)) << c.what;
    }
}

// Each byte or word of a tile, the first tile's and the last one shown (row 29, column 31),
// redraws that tile: the MCR 3 tile RAM (two bytes a tile), the MCR/68k's (two words a tile, their
// low bytes, the mark at the tile's even word) and Zwackery's (one word a tile), each against a
// board that drew once after the same writes.
TEST(McrDecodeProbe, EachTileByteOrWordRedrawsItsTile) {
    const auto word_at = [](u32 address, u16 data) {
        return [=](BoardRig& b) { b.write<u16>(address, data); };
    };
    const auto scene = [](u32 address, u32 bytes, bool words) {
        return [=](BoardRig& b) {
            if (words) {
                write_noise<u16>(b, address, bytes / 2, 3);
            } else {
                write_noise(b, address, bytes, 3);
            }
        };
    };
    const RomFiller roms = numbered_graphics();
    const AfterWrite cases[] = {
        {"the first tile's code", "tapper", scene(0xf000, 0x780, false), byte_at(0xf000, 0x45),
         roms},
        {"the last tile's attributes", "tapper", scene(0xf000, 0x780, false),
         byte_at(0xf000 + 2 * (29 * 32 + 31) + 1, 0x1a), roms},
        {"the first tile's first word", "xenophob", scene(0x070000, 0x1000, true),
         word_at(0x070000, 0x0045), roms},
        {"the first tile's second word", "xenophob", scene(0x070000, 0x1000, true),
         word_at(0x070002, 0x001a), roms},
        {"the last tile shown, its second word", "xenophob", scene(0x070000, 0x1000, true),
         word_at(0x070000 + 4 * (29 * 32 + 31) + 2, 0x0033), roms},
        {"the first tile", "zwackery", scene(0x800000, 0x1000, true), word_at(0x800000, 0x1234),
         roms},
        {"the last tile shown", "zwackery", scene(0x800000, 0x1000, true),
         word_at(0x800000 + 2 * (29 * 32 + 31), 0x4321), roms},
        {"the first tile's first word", "pigskin", scene(0x100000, 0x1000, true),
         word_at(0x100000, 0x0045), roms},
        {"the last tile shown, its second word", "pigskin", scene(0x100000, 0x1000, true),
         word_at(0x100000 + 4 * (29 * 32 + 31) + 2, 0x0033), roms},
        {"the first tile's first word", "trisport", scene(0x160000, 0x1000, true),
         word_at(0x160000, 0x0045), roms},
        {"the last tile shown, its second word", "trisport", scene(0x160000, 0x1000, true),
         word_at(0x160000 + 4 * (29 * 32 + 31) + 2, 0x0033), roms},
    };
    expect_drawn_as_once(cases);
}

// Pigskin's and Tri-Sports' windows, each in a place of its own, from the first word to the last
// and the first word past, which nothing answers (a write there lost, a read 0). The input ports
// are set to values of their own (0xa53c ^ n x 0x1111: port 0 0xa53c, port 2 0x871e; ports 1 and
// 2 of Pigskin hold only a low byte, 0x2d and 0x1e), Pigskin's sticks (port 3) to 0x96: low
// nibble 6 (bits 1 and 2) a 49-way 0x90 | 4, high nibble 9 (bits 0 and 3) 0x40 | 9 in the high
// bytes of 0x080000 and 0x0a0000; Tri-Sports' trackball counts (ports 3 and 4) to 0x34 and 0x18,
// whose bits 2-5 fill 0x080000's bits 8-11 and 12-15 above port 1's 0x2d.
TEST(McrDecodeProbe, PigskinsAndTriSportsWindowsFromTheFirstWordToTheLast) {
    struct Step {
        bool write;
        u32 address;
        u16 value;
    };
    struct Board {
        const char* game;
        std::vector<std::pair<int, u16>> ports;  // besides every port's own value
        std::vector<Step> steps;
    };
    const auto ram = [](u32 first, u32 last) {
        return std::vector<Step>{{true, first, 0x1357},     {true, last, 0x2468},
                                 {true, last + 1, 0x9abc},  {false, first, 0x1357},
                                 {false, last - 1, 0x2468}, {false, last + 1, 0x0000}};
    };
    const auto reads = [](u32 first, u32 last, u16 value) {
        return std::vector<Step>{
            {false, first, value}, {false, last - 1, value}, {false, last + 1, 0}};
    };
    const auto join = [](std::vector<std::vector<Step>> parts) {
        std::vector<Step> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Board boards[] = {
        {"pigskin",
         {{3, 0x96}},
         join({reads(0x080000, 0x08ffff, 0x942d), reads(0x0a0000, 0x0affff, 0x491e),
               reads(0x1e0000, 0x1effff, 0xa53c), ram(0x100000, 0x100fff), ram(0x140000, 0x143fff),
               ram(0x160000, 0x1607ff)})},
        {"trisport",
         {{3, 0x34}, {4, 0x18}},
         join({reads(0x080000, 0x08ffff, 0x6d2d), reads(0x0a0000, 0x0affff, 0x871e),
               reads(0x1e0000, 0x1effff, 0xa53c), ram(0x100000, 0x103fff), ram(0x140000, 0x1407ff),
               ram(0x160000, 0x160fff)})},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        set_every_port();
        for (const auto& [number, value] : b.ports) set_port(number, value);
        for (const Step& step : b.steps) {
            if (step.write) {
                board.write<u16>(step.address, step.value);
            } else {
                EXPECT_EQ(board.read<u16>(step.address), step.value) << std::hex << step.address;
            }
        }
    }
}

// Xenophobe's (the MCR/68k map's) and Zwackery's RAM windows from their first word to their last
// and the first word past each, which reads 0 where no row follows: on the MCR/68k map the tile
// RAM (0x070000-0x070fff) is followed at once by plain RAM (0x071000-0x071fff), each keeping its
// own words; Zwackery's sprite RAM keeps only the low byte of a word and reads 0xff above it. The
// MCR/68k's input ports read as words over the whole of their 64 KB windows (0x0d0000, 0x0e0000,
// 0x0f0000: ports 0, 1, 2), every port set to a value of its own, and nothing past the last.
TEST(McrDecodeProbe, TheMcr68kAndZwackeryWindowsFromTheFirstWordToTheLast) {
    struct Word {
        u32 address;
        u16 written, read;
    };
    struct Board {
        const char* game;
        std::vector<Word> words;  // written in order, then each read back
    };
    const Board boards[] = {
        {"xenophob",
         {{0x060000, 0x1357, 0x1357},
          {0x063ffe, 0x2468, 0x2468},
          {0x064000, 0x9abc, 0x0000},
          {0x070000, 0x1122, 0x1122},
          {0x070ffe, 0x3344, 0x3344},
          {0x071000, 0x5566, 0x5566},
          {0x071ffe, 0x7788, 0x7788},
          {0x072000, 0x99aa, 0x0000},
          {0x080000, 0x0bcd, 0x0bcd},
          {0x080ffe, 0x0def, 0x0def},
          {0x081000, 0x0f01, 0x0000}}},
        {"zwackery",
         {{0x080000, 0x1357, 0x1357},
          {0x080ffe, 0x2468, 0x2468},
          {0x081000, 0x9abc, 0x0000},
          {0x084000, 0x1122, 0x1122},
          {0x084ffe, 0x3344, 0x3344},
          {0x085000, 0x5566, 0x0000},
          {0x800000, 0x7788, 0x7788},
          {0x800ffe, 0x99aa, 0x99aa},
          {0x801000, 0xbbcc, 0x0000},
          {0xc00000, 0x1357, 0xff57},
          {0xc00ffe, 0x2468, 0xff68},
          {0xc01000, 0x9abc, 0x0000}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        hold_cpus();
        for (const Word& w : b.words) board.write<u16>(w.address, w.written);
        for (const Word& w : b.words) {
            EXPECT_EQ(board.read<u16>(w.address), w.read) << std::hex << w.address;
        }
    }

    BoardRig board("xenophob");
    hold_cpus();
    set_every_port();
    for (const u32 port : {0u, 1u, 2u}) {
        const u16 value = u16(input_port_read(int(port)));
        const u32 first = 0x0d0000 + 0x10000 * port;
        EXPECT_EQ(board.read<u16>(first), value) << "port " << port << ", first word";
        EXPECT_EQ(board.read<u16>(first + 0xfffe), value) << "port " << port << ", last word";
    }
    EXPECT_EQ(board.read<u16>(0x100000), 0x0000) << "past the ports";
}

// Their sprite RAM's first entry and its last (256 entries of four words: y 120, flags 0x01 for
// colour 2, code 0x21, x 100) land at (200, 242), neither game moving its sprites; an entry in
// the first place past the RAM is not drawn.
TEST(McrDecodeProbe, PigskinsAndTriSportsSpritesFromTheFirstEntryToTheLast) {
    struct Board {
        const char* game;
        u32 first;
    };
    for (const Board b : {Board{"pigskin", 0x160000}, Board{"trisport", 0x140000}}) {
        SCOPED_TRACE(b.game);
        for (const u32 entry : {0u, 255u, 256u}) {
            SCOPED_TRACE(entry);
            BoardRig board(b.game);
            const u32 at = b.first + 8 * entry;
            board.write<u16>(at, 120);
            board.write<u16>(at + 2, 0x01);
            board.write<u16>(at + 4, 0x21);
            board.write<u16>(at + 6, 100);
            const Rectangle expected = entry < 256 ? pixel(200, 242) : nowhere;
            EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 2}), expected);
        }
    }
}

// A 32 x 32 sprite's place by its bytes 3 and 0, and the column or row of it, as drawn, that lies
// on the edge, where it shows, and the next one out, which shows nowhere.
struct SpriteEdge {
    const char* edge;
    u8 x, y;
    int column, row;
    Rectangle at;
    int out_column, out_row;
};

// Runs a probe in each of a sprite's own flips, across and down, each traced.
void in_each_own_flip(const char* game, const char* edge,
                      const std::function<void(bool flip_x, bool flip_y)>& probe) {
    for (const bool flip_x : {false, true}) {
        for (const bool flip_y : {false, true}) {
            SCOPED_TRACE(testing::Message() << game << ", " << edge << (flip_x ? ", flip x" : "")
                                            << (flip_y ? ", flip y" : ""));
            probe(flip_x, flip_y);
        }
    }
}

// An MCR/68k sprite (32 x 32) partly off each edge of the picture, in each of its own flips (flags
// bit 4 across, bit 5 down): x = dx + 2 x byte 3, drawn 512 columns to the left above 496; y =
// 482 - 2 x byte 0. A sprite placed past column 496 lies partly off the right edge: its columns
// before column 512 show there, and those past it at the left edge, where the line's 512 columns
// wrap (byte 3 of 250: x 500, columns 0-11 at 500-511 and 12-31 at 0-19). Xenophobe's and
// Tri-Sports' (a turned screen) sprites reach the whole width (0-511), Pigskin's are trimmed by 16
// on each side (16-495); Spy Hunter 2's dx is -6, so that byte 3 of 0 stands at -6 and 252 at 498.
// All span lines 0-479. The sprite's column or row on the edge, as drawn, shows there, the next
// one out shows nowhere (or, across the wrap, at the other edge); flipped across, the drawn
// column c is the sprite's own column 31 - c, flipped down the drawn row r its own row 31 - r.
TEST(McrDecodeProbe, AnMcr68SpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Seen {
        int column, row;  // as drawn
        Rectangle at;
    };
    struct Case {
        const char* game;
        const char* edge;
        u8 x, y;  // bytes 3 and 0
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"xenophob", "wrapped", 250, 120, {{12, 0, pixel(0, 242)}, {11, 0, pixel(511, 242)}}},
        {"xenophob", "wrap's last", 255, 120, {{2, 0, pixel(0, 242)}, {1, 0, pixel(511, 242)}}},
        {"xenophob", "wrap's first", 249, 120, {{14, 0, pixel(0, 242)}, {13, 0, pixel(511, 242)}}},
        {"xenophob", "right", 248, 120, {{15, 0, pixel(511, 242)}, {16, 0, nowhere}}},
        {"xenophob", "top", 100, 245, {{0, 8, pixel(200, 0)}, {0, 7, nowhere}}},
        {"xenophob", "bottom", 100, 10, {{0, 17, pixel(200, 479)}, {0, 18, nowhere}}},
        {"pigskin", "left", 0, 120, {{16, 0, pixel(16, 242)}, {15, 0, nowhere}}},
        {"pigskin", "right", 240, 120, {{15, 0, pixel(495, 242)}, {16, 0, nowhere}}},
        {"pigskin", "wrapped", 250, 120, {{28, 0, pixel(16, 242)}, {27, 0, nowhere}}},
        {"trisport", "wrapped", 250, 120, {{12, 0, pixel(0, 242)}, {11, 0, pixel(511, 242)}}},
        {"trisport", "right", 248, 120, {{15, 0, pixel(511, 242)}, {16, 0, nowhere}}},
        {"trisport", "top", 100, 245, {{0, 8, pixel(200, 0)}, {0, 7, nowhere}}},
        {"trisport", "bottom", 100, 10, {{0, 17, pixel(200, 479)}, {0, 18, nowhere}}},
        {"spyhunt2", "left, unwrapped", 0, 120, {{6, 0, pixel(0, 242)}, {5, 0, nowhere}}},
        {"spyhunt2", "wrapped", 252, 120, {{14, 0, pixel(0, 242)}, {13, 0, pixel(511, 242)}}},
        {"spyhunt2", "right", 251, 120, {{15, 0, pixel(511, 242)}, {16, 0, nowhere}}},
    };
    for (const Case& c : cases) {
        in_each_own_flip(c.game, c.edge, [&](bool flip_x, bool flip_y) {
            BoardRig board(c.game);
            const std::string_view game = c.game;
            const u32 sprites = game == "pigskin"    ? 0x160000
                                : game == "trisport" ? 0x140000
                                                     : 0x080000;
            board.write<u16>(sprites, c.y);
            board.write<u16>(sprites + 2, u16(0x01 | flip_x << 4 | flip_y << 5));
            board.write<u16>(sprites + 4, 0x21);
            board.write<u16>(sprites + 6, c.x);
            const ElementUse use{.set = 1, .code = 0x21, .color = 2};
            for (const Seen& seen : c.seen) {
                const int column = flip_x ? 31 - seen.column : seen.column;
                const int row = flip_y ? 31 - seen.row : seen.row;
                EXPECT_EQ(own_pixel_of(use, column, row), seen.at)
                    << seen.column << ", " << seen.row;
            }
        });
    }
}

// An MCR 3 sprite (32 x 32, x = dx + 2 x byte 3 - 6, y = 482 - 2 x byte 0, lines 0-479 shown)
// partly off each edge in each of its own flips (flags bit 4 across, bit 5 down): the drawn column
// or row on the edge shows there and the next one out nowhere, the sprite's own column 31 - c or
// row 31 - r when it is flipped that way. Tapper: dx 0, columns 0-511, flags 0x01 colour 2, sprite
// RAM at 0xe800. Spy Hunter: dx -12, the playfield's columns 0-479 (the lamps' column beyond),
// colour mask 0, the code byte taken XOR 0x80 (0xa1 for image 0x21), sprite RAM at 0xf800.
TEST(McrDecodeProbe, AnMcr3SpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Board {
        const char* game;
        u32 sprites;
        u8 code;
        u32 color;
        std::vector<SpriteEdge> cases;
    };
    const Board boards[] = {
        {"tapper",
         0xe800,
         0x21,
         2,
         {{"left", 0, 120, 6, 0, pixel(0, 242), 5, 0},
          {"right", 255, 120, 7, 0, pixel(511, 242), 8, 0},
          {"top", 100, 245, 0, 8, pixel(194, 0), 0, 7},
          {"bottom", 100, 10, 0, 17, pixel(194, 479), 0, 18}}},
        {"spyhunt",
         0xf800,
         0xa1,
         0,
         {{"left", 0, 120, 18, 0, pixel(0, 242), 17, 0},
          {"right", 248, 120, 1, 0, pixel(479, 242), 2, 0},
          {"top", 100, 245, 0, 8, pixel(182, 0), 0, 7},
          {"bottom", 100, 10, 0, 17, pixel(182, 479), 0, 18}}},
    };
    for (const Board& b : boards) {
        for (const SpriteEdge& c : b.cases) {
            in_each_own_flip(b.game, c.edge, [&](bool flip_x, bool flip_y) {
                BoardRig board(b.game);
                hold_cpus();
                for (u32 i = 0; i < 0x200; ++i) board.write(b.sprites + i, 0);
                board.write_bytes(b.sprites,
                                  {c.y, u8(0x01 | flip_x << 4 | flip_y << 5), b.code, c.x});
                const ElementUse use{.set = 1, .code = 0x21, .color = b.color};
                const auto own = [&](int column, int row) {
                    return own_pixel_of(use, flip_x ? 31 - column : column,
                                        flip_y ? 31 - row : row);
                };
                EXPECT_EQ(own(c.column, c.row), c.at);
                EXPECT_EQ(own(c.out_column, c.out_row), nowhere);
            });
        }
    }
}

// An MCR 1 or MCR 2 sprite, mixed into the tiles, partly off each edge of the screen in each of
// its own flips (byte 1 bit 6 across, bit 7 down), on columns 0-511 and lines 0-479. Upright, x =
// 2 x byte 2 - 8 + dx and y = 480 - 2 x byte 0. Flipped (control bit 6), x = dx flipped - (2 x
// byte 2 - 8) + 466 counted round the 512 columns among the mirrors of the upright places (even
// places -22 to 488 where the upright dx is 0), y = 2 x byte 0 - 30, and both of the sprite's flips
// inverted. Sprite 1 holds two pixels: pen 5 at the column or row that, as drawn, lies on the edge,
// pen 6 at the next one out (its own column 31 - c or row 31 - r where it is drawn flipped that
// way); the pixel of pen c at (c, r) lies in the ROM's quarter (c / 2) % 4 at byte 128 + 4r + c /
// 8, in the high nibble for an even c. Pen 5 shows on the edge, pen 6 nowhere: MCR 1 shows the
// sprites in pens 16-31, MCR 2 in the bank its tiles name (here 2: 32-47). Tron and Kick have dx
// 0 (Kick's flipped dx is 16); Solar Fox's dx of 16 puts byte 2 of 251 at x 510.
TEST(McrDecodeProbe, AnMcr1Or2SpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Board {
        const char* game;
        u32 tiles;  // MCR 2's tile RAM, two bytes a tile; 0 on MCR 1
        u32 pens;
        int control_port;               // its bit 6 flips the screen; -1: upright
        std::vector<SpriteEdge> cases;  // at: where pen 5 shows
    };
    const std::vector<SpriteEdge> dx_0 = {
        {"left", 0, 120, 8, 0, pixel(0, 240), 7, 0},
        {"right", 255, 120, 9, 0, pixel(511, 240), 10, 0},
        {"top", 100, 255, 0, 30, pixel(192, 0), 0, 29},
        {"bottom", 100, 1, 0, 1, pixel(192, 479), 0, 2},
    };
    const Board boards[] = {
        {"tron", 0xf800, 32, -1, dx_0},
        {"kick", 0, 16, -1, dx_0},
        {"solarfox",
         0,
         16,
         -1,
         {{"right", 251, 120, 1, 0, pixel(511, 240), 2, 0},
          {"top", 100, 255, 0, 30, pixel(208, 0), 0, 29},
          {"bottom", 100, 1, 0, 1, pixel(208, 479), 0, 2}}},
        // Flipped: Tron's x = 474 - 2 x byte 2, Kick's 490 - 2 x byte 2.
        {"tron",
         0xf800,
         32,
         0x00,
         {{"flipped, left", 247, 120, 20, 0, pixel(0, 210), 19, 0},
          {"flipped, right", 249, 120, 23, 0, pixel(511, 210), 24, 0},
          {"flipped, top", 100, 1, 0, 28, pixel(274, 0), 0, 27},
          {"flipped, bottom", 100, 254, 0, 1, pixel(274, 479), 0, 2}}},
        {"kick",
         0,
         16,
         0x03,
         {{"flipped, left", 255, 120, 20, 0, pixel(0, 210), 19, 0},
          {"flipped, right", 1, 120, 23, 0, pixel(511, 210), 24, 0}}},
        // Solar Fox's flipped x is 474 - 2 x byte 2, among the mirrors (-31 to 480) of its upright
        // places 0-510: byte 252 stands at -30; no flipped place crosses the right edge, as no
        // upright one crosses the left.
        {"solarfox",
         0,
         16,
         0x01,
         {{"flipped, left", 250, 120, 26, 0, pixel(0, 210), 25, 0},
          {"flipped, left", 252, 120, 30, 0, pixel(0, 210), 29, 0},
          {"flipped, top", 100, 1, 0, 28, pixel(274, 0), 0, 27},
          {"flipped, bottom", 100, 254, 0, 1, pixel(274, 479), 0, 2}}},
    };
    constexpr u32 quarter = 0x2000;
    for (const Board& b : boards) {
        for (const SpriteEdge& c : b.cases) {
            in_each_own_flip(b.game, c.edge, [&](bool flip_x, bool flip_y) {
                const bool flipped = b.control_port >= 0;
                const auto at = [&](int column, int row, u8 pen) {
                    const int x = flip_x != flipped ? 31 - column : column;
                    const int y = flip_y != flipped ? 31 - row : row;
                    return GraphicsBytes{REGION_TYPE_GFX2,
                                         u32(x / 2 % 4) * quarter + 128 + u32(4 * y + x / 8),
                                         {u8(x % 2 ? pen : pen << 4)}};
                };
                BoardRig board(b.game, graphics_with({at(c.column, c.row, 5),
                                                      at(c.out_column, c.out_row, 6)}));
                hold_cpus();
                if (flipped) board.out(u32(b.control_port), 0x40);
                for (u32 i = 0; b.tiles && i < 32 * 30; ++i) board.write(b.tiles + 2 * i + 1, 0x80);
                for (u32 i = 0; i < 0x200; ++i) board.write(0xf000 + i, 0);
                board.write_bytes(0xf000, {c.y, u8(0x01 | flip_x << 6 | flip_y << 7), c.x, 0});
                board.draw();
                EXPECT_EQ(board.extent_of(b.pens + 5), c.at);
                const Rectangle out = board.extent_of(b.pens + 6);
                EXPECT_GT(out.min_x, out.max_x) << "the next one out shows";
            });
        }
    }
}

// Zwackery's sprites partly off the edges, in each of their own flips: x = 462 - 2 x byte 3 (512
// added when the sprite would lie wholly left of the screen), y = 482 - 2 x byte 0; flags 0x6a
// give colour 21 ((NOT flags >> 2) & 15 | (flags & 2) << 3) unflipped (bit 6 set, bit 7 clear),
// 0x2a the same colour flipped across, 0xea flipped down, 0xaa both. Across the left edge (byte 3
// 240: x -18; byte 3 246: x -30, the last place before the wrap) and the top and bottom, the
// column or row on the edge, as drawn, shows there and the next one out nowhere. (No place puts a
// sprite across the right edge: the unwrapped places end at 462, the wrapped ones at 480.)
TEST(McrDecodeProbe, ZwackerysSpritePartlyOffAnEdgeShowsItsPartThere) {
    const SpriteEdge cases[] = {
        {"left", 240, 120, 18, 0, pixel(0, 242), 17, 0},
        {"left, the last place", 246, 120, 30, 0, pixel(0, 242), 29, 0},
        {"top", 100, 245, 0, 8, pixel(262, 0), 0, 7},
        {"bottom", 100, 10, 0, 17, pixel(262, 479), 0, 18},
    };
    struct Flips {
        u8 flags;
        bool x, y;
    };
    for (const SpriteEdge& c : cases) {
        for (const Flips f : {Flips{0x6a, false, false}, Flips{0x2a, true, false},
                              Flips{0xea, false, true}, Flips{0xaa, true, true}}) {
            SCOPED_TRACE(testing::Message() << c.edge << ", flags 0x" << std::hex << int(f.flags));
            BoardRig board("zwackery");
            board.write<u16>(0xc00000, c.y);
            board.write<u16>(0xc00002, f.flags);
            board.write<u16>(0xc00004, 0x21);
            board.write<u16>(0xc00006, c.x);
            const ElementUse use{.set = 1, .code = 0x21, .color = 21};
            const auto own = [&](int column, int row) {
                return own_pixel_of(use, f.x ? 31 - column : column, f.y ? 31 - row : row);
            };
            EXPECT_EQ(own(c.column, c.row), c.at);
            EXPECT_EQ(own(c.out_column, c.out_row), nowhere);
        }
    }
}

// The MC6840's eight registers on each 68000 board, a register a word from its window's first
// address, the byte on the high half of the bus (Xenophobe, Pigskin, Tri-Sports, Zwackery) or the
// low (Blasted, Arch Rivals), the other half reading 0xff: counter 0, put on its external clock
// through offset 0 (counter 1's control bit 0 set), takes the latch 0x1234 through registers 2 and
// 3 and, with no timer of its own, reads it back at register 2, its low byte at register 3 and
// again at register 7, the window's last; the word past the window reads 0.
TEST(McrDecodeProbe, TheMc6840AtEachBoardsWindow) {
    const struct {
        const char* game;
        u32 base;
        int shift;  // 8: the high byte
    } boards[] = {{"xenophob", 0x0a0000, 8}, {"blasted", 0x0a0000, 0},  {"archrivl", 0x0a0000, 0},
                  {"pigskin", 0x180000, 8},  {"trisport", 0x180000, 8}, {"zwackery", 0x100000, 8}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        hold_cpus();
        const auto write = [&](u32 reg, u8 data) {
            board.write<u16>(b.base + 2 * reg, u16(data << b.shift));
        };
        const auto read = [&](u32 reg) { return board.read<u16>(b.base + 2 * reg); };
        const auto word = [&](u8 data) {
            return b.shift ? u16(data << 8 | 0x00ff) : u16(0xff00 | data);
        };
        write(1, 0x01);
        write(0, 0x00);
        write(2, 0x12);
        write(3, 0x34);
        EXPECT_EQ(read(2), word(0x12)) << "counter 0's high byte";
        EXPECT_EQ(read(3), word(0x34)) << "its low byte";
        EXPECT_EQ(read(7), word(0x34)) << "its low byte at the last register";
        EXPECT_EQ(board.read<u16>(b.base + 16), 0x0000) << "past the window";
    }
}

// The CTC at ports 0xf0-0xf3, channel n at 0xf0 + n, on each kind of Z80 board: each channel set
// to count (control word 0x45: counter mode, a time constant follows) from a constant of its own
// reads that count back at its own port, the CPUs held so that no trigger moves it. The same
// control word and a constant of 0x77 written to the ports either side (0xef and 0xf4) reach no
// channel: a chip seen there would take the control word and then the constant.
TEST(McrDecodeProbe, TheCtcsFourChannelsAtTheirFourPorts) {
    for (const char* game : {"solarfox", "tron", "kroozr", "tapper", "sarge", "spyhunt"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        hold_cpus();
        for (u32 channel = 0; channel < 4; ++channel) {
            board.out(0xf0 + channel, 0x45);
            board.out(0xf0 + channel, u8(0x10 + channel));
        }
        for (const u32 outside : {0xefu, 0xf4u}) {
            board.out(outside, 0x45);
            board.out(outside, 0x77);
        }
        for (u32 channel = 0; channel < 4; ++channel) {
            EXPECT_EQ(board.in(0xf0 + channel), 0x10 + channel) << "channel " << channel;
        }
    }
}

}  // namespace
}  // namespace vesk
