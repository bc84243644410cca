// The YGV608 on the ND-1 board probed against the chip's description: where a plane's pattern and
// a sprite land and which pens they show, pixel by pixel; which lies on top; the pattern-name
// address's steps; and the status bits.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "devices/ygv608.h"
#include "drivers/namco/layout_probe.h"
#include "drivers/namco/namco_boards.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Four bits a pixel, two pixels a byte, in 8 x 8 cells of 256 bits; larger patterns squares of
// 2 x 2 of the size below. Eight bits a pixel, a byte each, in cells of 512 bits.
const Words cell8{run(0, 4), run(0, 8, 4), run(0, 8, 32), 256};
const Words cell16{run(0, 4), run(0, 8, 4) + run(256, 8, 4), run(0, 8, 32) + run(512, 8, 32), 1024};
const Words cell32{run(0, 4), run(0, 8, 4) + run(256, 8, 4) + run(1024, 8, 4) + run(1280, 8, 4),
                   run(0, 8, 32) + run(512, 8, 32) + run(2048, 8, 32) + run(2560, 8, 32), 4096};
const Words cell64{
    run(0, 4),
    run(0, 8, 4) + run(256, 8, 4) + run(1024, 8, 4) + run(1024 + 256, 8, 4) + run(4096, 8, 4) +
        run(4096 + 256, 8, 4) + run(4096 + 1024, 8, 4) + run(4096 + 1024 + 256, 8, 4),
    run(0, 8, 32) + run(512, 8, 32) + run(2048, 8, 32) + run(2048 + 512, 8, 32) + run(8192, 8, 32) +
        run(8192 + 512, 8, 32) + run(8192 + 2048, 8, 32) + run(8192 + 2048 + 512, 8, 32),
    16384};
const Words cell16_wide{run(0, 8), run(0, 8, 8) + run(512, 8, 8), run(0, 8, 64) + run(1024, 8, 64),
                        2048};

struct Chip : StoppedBoard {
    explicit Chip(const char* game = "ncv1") : StoppedBoard(game, scrambled_graphics()) {}
    void port_w(u32 port, u8 data) { write<u16>(0x800000 + 2 * port, u16(data << 8)); }
    u8 port_r(u32 port) { return u8(read<u16>(0x800000 + 2 * port) >> 8); }
    void reg_w(u8 r, u8 data) {
        port_w(5, r);
        port_w(4, data);
    }
    // A pattern name at a column and row of plane A, one byte or two.
    void name(u8 column, u8 row, std::initializer_list<u8> bytes) {
        reg_w(0, row);
        reg_w(1, column);
        for (const u8 byte : bytes) port_w(0, byte);
    }
    void sprite(u8 n, std::initializer_list<u8> bytes) {
        reg_w(2, 0x02);  // the sprite address counts on with each write
        reg_w(3, u8(4 * n));
        for (const u8 byte : bytes) port_w(1, byte);
    }
};

using Place = std::function<std::pair<int, int>(int x, int y)>;

// The pattern's pixels, save those of the clear pen 0, at the places `place` gives.
void expect_pattern(const BoardRig& board, const Words& w, u32 code, u32 first_pen,
                    const Place& place) {
    int wrong = 0;
    for (int y = 0; y < int(w.ys.size()); ++y) {
        for (int x = 0; x < int(w.xs.size()); ++x) {
            const u32 pen = pen_by_hand(w, code, x, y);
            if (pen == 0) continue;
            const auto [sx, sy] = place(x, y);
            const u32 seen = board.color_at(sx, sy);
            if (seen != first_pen + pen && wrong++ < 4) {
                ADD_FAILURE() << "code " << code << " pixel (" << x << ", " << y << ") at (" << sx
                              << ", " << sy << "): pen " << first_pen + pen << ", shows " << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "code " << code;
}

Place at(int left, int top) {
    return [=](int x, int y) { return std::pair{left + x, top + y}; };
}

TEST(Ygv608Probe, PlaneAPatternsLandAtTheirCellWithTheirPens) {
    Chip chip;
    chip.reg_w(7, 0x01);   // display on, mode 0: names of a byte, pages 64 x 32
    chip.reg_w(10, 0x10);  // sprites off
    chip.name(5, 3, {0x9b});
    chip.draw();
    expect_pattern(chip, cell8, 0x9b, 0, at(40, 24));

    // Mode 2: names of two bytes, the second's low nibble the pattern's high bits and its high
    // nibble the colour; pages 32 x 32.
    chip.reg_w(7, 0x03);
    chip.name(6, 2, {0x34, 0x52});
    chip.draw();
    expect_pattern(chip, cell8, 0x234, 5 * 16, at(48, 16));

    // 16 x 16 patterns: pattern 0x34 + 0x200 of the 16 x 16 set.
    chip.reg_w(9, 0x40);
    chip.name(3, 1, {0x34, 0x72});
    chip.draw();
    expect_pattern(chip, cell16, 0x234, 7 * 16, at(48, 16));

    // Mode 6: plane A alone, eight bits a pixel.
    chip.reg_w(7, 0x07);
    chip.reg_w(9, 0x00);
    chip.name(4, 2, {0x21, 0x03});
    chip.draw();
    expect_pattern(chip, Words{run(0, 8), run(0, 8, 8), run(0, 8, 64), 512}, 0x321, 0, at(32, 16));
}

// A plane A pattern is its name + the bank byte x 0x400 + the row's base x 0x100, and one at or
// past its set's count becomes pattern 0 (not the pattern it would wrap to): Namco Classics Vol.1
// has 2 MB of graphics, 0x10000 patterns of 8 x 8, and Vol.2 twice as many. The bank byte is the
// plane's first (scroll table byte 0xc0, at scrolls 0), the row's base R#17's low nibble. Each
// row: the pattern shown at cell (5, 3) on each game.
TEST(Ygv608Probe, EachGamesPatternsRunToTheEndOfItsOwnGraphics) {
    struct Row {
        const char* what;
        u8 bank, name, base;
        u32 vol1, vol2;
    };
    constexpr Row rows[] = {
        {"below the first game's last", 0x3f, 0xff, 0, 0xfcff, 0xfcff},
        {"the first game's last", 0x3f, 0xff, 3, 0xffff, 0xffff},
        {"past the first game's last", 0x40, 0x12, 0, 0, 0x10012},
        {"the second game's last", 0x7f, 0xff, 3, 0, 0x1ffff},
        {"past the second game's last", 0x80, 0x12, 0, 0, 0},
    };
    for (const char* game : {"ncv1", "ncv2"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << game << ", " << row.what);
            Chip chip(game);
            chip.reg_w(7, 0x01);   // display on, mode 0: names of a byte, pages 64 x 32
            chip.reg_w(10, 0x10);  // sprites off
            chip.reg_w(17, row.base);
            chip.reg_w(2, 0x00);  // plane A's table, the address held
            chip.reg_w(4, 0xc0);
            chip.port_w(2, row.bank);
            chip.name(5, 3, {row.name});
            chip.draw();
            expect_pattern(chip, cell8, std::string_view(game) == "ncv1" ? row.vol1 : row.vol2, 0,
                           at(40, 24));
        }
    }
}

TEST(Ygv608Probe, SpritesLandFaceAndStackAsTheTableSays) {
    Chip chip;
    chip.reg_w(7, 0x01);
    chip.reg_w(10, 0x40);  // one size for all: 16 x 16
    // y byte + 1, x with bit 8 from attribute bit 1; colour the attribute's high nibble.
    chip.sprite(0, {99, 60, 0x30, 0x45});
    chip.draw();
    expect_pattern(chip, cell16, 0x45, 3 * 16, at(60, 100));
    chip.sprite(0, {99, 60, 0x38, 0x45});  // flipped in x
    chip.draw();
    expect_pattern(chip, cell16, 0x45, 3 * 16, [](int x, int y) {
        return std::pair{60 + 15 - x, 100 + y};
    });
    chip.sprite(0, {99, 60, 0x34, 0x45});  // flipped in y
    chip.draw();
    expect_pattern(chip, cell16, 0x45, 3 * 16, [](int x, int y) {
        return std::pair{60 + x, 100 + 15 - y};
    });

    // Entries are drawn from 63 down: entry 0 over entry 1, whatever their colours.
    fill_element(1, 0x10, 2);
    fill_element(1, 0x11, 2);
    for (const auto& [first, second] : {std::pair{4, 9}, std::pair{9, 4}}) {
        chip.sprite(0, {99, 60, u8(first << 4), 0x10});
        chip.sprite(1, {103, 64, u8(second << 4), 0x11});
        chip.draw();
        EXPECT_EQ(chip.color_at(66, 106), u32(first * 16 + 2)) << first;
        EXPECT_EQ(chip.color_at(78, 118), u32(second * 16 + 2)) << first;
    }
    // R#11 bits 2-3 at 1 put plane A over the sprites; at 0 under them.
    chip.reg_w(10, 0x40);
    fill_element(0, 0x77, 6);
    chip.name(8, 13, {0x77});  // (64, 104)
    for (const auto& [priority, sprite_on_top] : {std::pair{0x00, true}, std::pair{0x04, false}}) {
        chip.reg_w(11, u8(priority));
        chip.draw();
        EXPECT_EQ(chip.color_at(66, 106), sprite_on_top ? 9 * 16 + 2 : 6u) << priority;
    }
}

// With R#10 bit 5 set each sprite takes its size from attribute bits 2-3 and every sprite's flips
// from R#10: bit 7 in x, bit 6 in y, whatever the attribute's own bits 2-3 say; each stays at its
// place and turns within its own square.
TEST(Ygv608Probe, TheGlobalFlipsTurnEverySpriteInItsPlace) {
    struct Row {
        u8 reg10, attribute;
        bool flip_x, flip_y;
    };
    // Attribute bits 2-3 = 1: 16 x 16; the colour nibble 3.
    constexpr Row rows[] = {
        {0x20, 0x34, false, false},
        {0xa0, 0x34, true, false},
        {0x60, 0x34, false, true},
        {0xe0, 0x34, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "R#10 " << std::hex << int(row.reg10));
        Chip chip;
        chip.reg_w(7, 0x01);
        chip.reg_w(10, row.reg10);
        chip.sprite(0, {99, 60, row.attribute, 0x45});
        chip.sprite(1, {149, 130, u8(row.attribute | 0x40), 0x46});
        chip.draw();
        for (const auto& [code, left, top, color] :
             {std::tuple{0x45u, 60, 100, 3u}, std::tuple{0x46u, 130, 150, 7u}}) {
            expect_pattern(chip, cell16, code, color * 16, [&](int x, int y) {
                return std::pair{left + (row.flip_x ? 15 - x : x), top + (row.flip_y ? 15 - y : y)};
            });
        }
    }
}

// A 64 x 64 sprite past x 0x1c0 shows again 0x200 to the left.
TEST(Ygv608Probe, ASpritePastTheWrapLimitShowsAtTheLeftEdge) {
    Chip chip;
    chip.reg_w(7, 0x01);
    chip.reg_w(11, 0x00);
    chip.reg_w(10, 0xc0);                    // 64 x 64
    chip.sprite(0, {99, 0xc8, 0x22, 0x05});  // x 0x1c8, colour 2
    chip.draw();
    int wrong = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0x38; x < 64; ++x) {
            const u32 pen = pen_by_hand(cell64, 5, x, y);
            if (pen != 0 && chip.color_at(x - 0x38, 100 + y) != 2 * 16 + pen) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A 16 x 16 sprite past the wrap limit in both x and y (0x1f8, 0x1f8) shows its last quarter at
// the top left corner, 0x200 up and to the left, in each of its own flips.
TEST(Ygv608Probe, ASpritePastBothWrapLimitsShowsAtTheTopLeftCorner) {
    for (const u8 flips : {0x00, 0x08, 0x04, 0x0c}) {
        SCOPED_TRACE(int(flips));
        Chip chip;
        chip.reg_w(7, 0x01);
        chip.reg_w(10, 0x40);  // one size for all: 16 x 16
        // y 0xf7 + 0x100 + 1, x 0xf8 + 0x100; colour 3.
        chip.sprite(0, {0xf7, 0xf8, u8(0x33 | flips), 0x45});
        chip.draw();
        int wrong = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const u32 pen = pen_by_hand(cell16, 0x45, x, y);
                const int sx = -8 + (flips & 0x08 ? 15 - x : x);
                const int sy = -8 + (flips & 0x04 ? 15 - y : y);
                if (pen == 0 || sx < 0 || sy < 0) continue;
                if (chip.color_at(sx, sy) != 3 * 16 + pen) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A sprite partly off each edge of the ND-1's 288 x 224 screen, in each of its own flips: x and y
// are nine bits, and a place past the size's wrap limit (0x200 less the size) is drawn again 0x200
// to the left or up, so x 0x1f4 shows a 16 x 16 sprite's last four columns at dots 0-3 and y
// 0x1f4 (byte 0xf3 + 0x100 + 1) its last four rows at lines 0-3; an 8 x 8 sprite at x 0x1fd (past
// 0x1f8) its last three columns; a 32 x 32 one at 0x1f0 (past 0x1e0) its last 16, a 64 x 64 one
// at x 0x1d0 its last 16 columns and at y 0x1e0 (past 0x1c0) its last 32 rows. At the right and the
// bottom the first columns or rows show up to dot 287 and line 223. Every pixel of the pattern that
// lies on the screen shows, and nothing else of the sprite's colour does.
TEST(Ygv608Probe, ASpritePartlyOffEachEdgeShowsItsPart) {
    struct Edge {
        const char* what;
        u8 size;  // R#10 bits 6-7
        int x, y;
        int drawn_x, drawn_y;  // where the pattern's corner lands
    };
    const Edge edges[] = {
        {"left", 1, 0x1f4, 100, -12, 100},          {"right", 1, 284, 100, 284, 100},
        {"top", 1, 100, 0x1f4, 100, -12},           {"bottom", 1, 100, 220, 100, 220},
        {"left, 8 x 8", 0, 0x1fd, 100, -3, 100},    {"left, 32 x 32", 2, 0x1f0, 100, -16, 100},
        {"right, 32 x 32", 2, 270, 100, 270, 100},  {"top, 32 x 32", 2, 100, 0x1f4, 100, -12},
        {"bottom, 32 x 32", 2, 100, 210, 100, 210}, {"left, 64 x 64", 3, 0x1d0, 100, -48, 100},
        {"right, 64 x 64", 3, 250, 100, 250, 100},  {"top, 64 x 64", 3, 100, 0x1e0, 100, -32},
        {"bottom, 64 x 64", 3, 100, 200, 100, 200},
    };
    // With R#10 bit 5 clear the size is R#10's bits 6-7 and the flips the attribute's bits 3 (x)
    // and 2 (y); with it set the size is the attribute's bits 2-3 and the flips R#10's bits 7
    // and 6.
    Chip chip;
    for (const Edge& e : edges) {
        for (const u8 flips : {0x00, 0x08, 0x04, 0x0c}) {
            for (const bool global : {false, true}) {
                SCOPED_TRACE(testing::Message() << e.what << ", flips " << int(flips)
                                                << (global ? ", from R#10" : ""));
                chip.reg_w(7, 0x01);
                chip.reg_w(10, global ? u8(0x20 | flips << 4) : u8(e.size << 6));
                const u8 own = global ? u8(e.size << 2) : flips;
                const u8 attribute =
                    u8(0x90 | own | (e.x >> 8) << 1 | ((e.y - 1) >> 8));  // colour 9
                chip.sprite(0, {u8(e.y - 1), u8(e.x), attribute, 0x45});
                chip.draw();
                const Words* const cells[] = {&cell8, &cell16, &cell32, &cell64};
                const Words& w = *cells[e.size];
                const int side = int(w.xs.size());
                std::vector<std::pair<int, int>> shown;
                int wrong = 0;
                for (int y = 0; y < side; ++y) {
                    for (int x = 0; x < side; ++x) {
                        const u32 pen = pen_by_hand(w, 0x45, x, y);
                        const int sx = e.drawn_x + (flips & 0x08 ? side - 1 - x : x);
                        const int sy = e.drawn_y + (flips & 0x04 ? side - 1 - y : y);
                        if (pen == 0 || sx < 0 || sx > 287 || sy < 0 || sy > 223) continue;
                        shown.emplace_back(sx, sy);
                        if (chip.color_at(sx, sy) != 9 * 16 + pen) ++wrong;
                    }
                }
                EXPECT_FALSE(shown.empty());
                EXPECT_EQ(wrong, 0);
                int in_color = 0;
                for (int y = 0; y < 224; ++y) {
                    for (int x = 0; x < 288; ++x) in_color += chip.color_at(x, y) / 16 == 9;
                }
                EXPECT_EQ(in_color, int(shown.size()));
            }
        }
    }
}

TEST(Ygv608Probe, ANameStepsDownItsColumnIntoTheNext) {
    Chip chip;
    chip.reg_w(7, 0x01);
    chip.reg_w(10, 0x10);
    chip.reg_w(0, 0x80 | 31);  // pny counts on; the last row of a 32-row page
    chip.reg_w(1, 5);
    chip.port_w(0, 0x9b);
    chip.port_w(0, 0x9c);
    chip.draw();
    expect_pattern(chip, cell8, 0x9c, 0, at(48, 0));  // row 0 of the next column
}

// P#5 bit 7 steps the register number after each write, from 49 round to 0; bit 6 after each read.
TEST(Ygv608Probe, RegisterNumbersStepAndWrapAtFifty) {
    Chip chip;
    chip.port_w(5, 0x80 | 48);
    for (const u8 value : {u8(0x11), u8(0x22), u8(0x05)}) chip.port_w(4, value);  // 48, 49, 0
    chip.port_w(5, 0x40 | 48);
    EXPECT_EQ(chip.port_r(4), 0x11);
    EXPECT_EQ(chip.port_r(4), 0x22);
    EXPECT_EQ(chip.port_r(4) & 0x3f, 0x05);
    chip.port_w(5, 3);  // no step: the sprite address, read twice
    chip.port_w(4, 0x10);
    EXPECT_EQ(chip.port_r(4), 0x10);
    EXPECT_EQ(chip.port_r(4), 0x10);
}

TEST(Ygv608Probe, StatusBitsRiseWithTheTickAndClearByTheirOwnOnes) {
    Chip chip;
    // Ticks 1 to 6 raise nothing; tick 7 the raster bit, tick 16 the vblank bit.
    for (int tick = 1; tick <= 6; ++tick) ygv608_timed_interrupt();
    EXPECT_EQ(chip.port_r(6) & 0x18, 0x00);
    ygv608_timed_interrupt();
    EXPECT_EQ(chip.port_r(6) & 0x18, 0x10);
    for (int tick = 8; tick <= 16; ++tick) ygv608_timed_interrupt();
    EXPECT_EQ(chip.port_r(6) & 0x18, 0x18);
    chip.port_w(6, 0x08);
    EXPECT_EQ(chip.port_r(6) & 0x18, 0x10);
}

// The board answers the microcontroller's mailbox only once the program has it running.
TEST(NamcoNd1Probe, TheMailboxAnswersOnceTheMicrocontrollerRuns) {
    Chip chip;
    set_switches(2, 0x01);  // Freeze
    chip.write<u16>(0x400002, 0x1234);
    EXPECT_EQ(chip.read<u16>(0x400002), 0x1234);
    chip.write<u16>(0xc3ff0a, 1);
    EXPECT_EQ(chip.read<u16>(0x400002) & 0x80ff, 0x8001);
    EXPECT_EQ(chip.read<u16>(0x400000), 0);
    EXPECT_EQ(chip.read<u16>(0x400004), 0x0000) << "player 1 at rest, nothing new";
    chip.write<u16>(0xc3ff0a, 0);
    EXPECT_EQ(chip.read<u16>(0x400002), 0x1234);
}

// While the MCU runs, each mailbox word answers at its index and the words beside it read as
// stored; only the control word at 0xc3ff0a runs it.
constexpr u32 shared = 0x400000;  // the microcontroller's RAM

u16 stored(u32 word) { return u16(0x8100 + word); }

struct Row {
    u32 word;
    u16 (*expected)(const std::vector<u16>& p);  // null: the stored word
};

u16 held(u16 port) { return u16(u8(~port) << 8); }

// The reads in this order: the players' words see the byte the earlier reads left as previous, and
// each read takes the coins' edges after it answers.
const Row rows[] = {
    {0, [](const std::vector<u16>&) { return u16(0); }},
    {1, [](const std::vector<u16>& p) { return u16(p[2] | 0x8000); }},
    {2, [](const std::vector<u16>& p) { return held(p[0]); }},  // nothing held before
    {2, [](const std::vector<u16>& p) { return u16(held(p[0]) | (u8(~p[0]) & u8(p[0]))); }},
    {3, [](const std::vector<u16>& p) { return held(p[1]); }},
    {4, nullptr},
    {11, nullptr},
    {12, [](const std::vector<u16>& p) { return u16((p[3] >> 3 & 1) << 8 | (p[3] >> 2 & 1)); }},
    {13, [](const std::vector<u16>& p) { return u16((p[3] >> 1 & 1) << 8 | (p[3] & 1)); }},
    {14, nullptr},
    {39, nullptr},
    {40, [](const std::vector<u16>& p) { return u16(u8(p[0])); }},
    {41, [](const std::vector<u16>& p) { return u16(u8(p[1]) << 8); }},
    {42, nullptr},
    {0x2bf, nullptr},
    {0x2c0, [](const std::vector<u16>&) { return u16(0); }},
    {0x2c1, nullptr},
    {0x7fff, nullptr},
};

TEST(NamcoNd1Probe, EachMailboxWordAnswersAtItsIndexAndNoOther) {
    StoppedBoard board("ncv1");
    const std::vector<u16> p = ports_of_their_own(4);
    for (const Row& row : rows) board.write<u16>(shared + 2 * row.word, stored(row.word));
    for (const u32 control : {0xc3ff08u, 0xc3ff0cu, 0xc3ff0eu}) board.write<u16>(control, 1);
    EXPECT_EQ(board.read<u16>(shared), stored(0)) << "only word 5 runs the MCU";
    board.write<u16>(0xc3ff0a, 1);
    for (const Row& row : rows) {
        const u16 expected = row.expected ? row.expected(p) : stored(row.word);
        EXPECT_EQ(board.read<u16>(shared + 2 * row.word), expected) << std::hex << row.word;
    }
    board.write<u16>(0xc3ff0a, 0);
    EXPECT_EQ(board.read<u16>(shared), stored(0));
    EXPECT_EQ(board.read<u16>(shared + 2 * 0x2c0), stored(0x2c0));
}

}  // namespace
}  // namespace vesk
