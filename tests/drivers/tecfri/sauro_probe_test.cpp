// Sauro: the background's, the foreground's and the sprites' pens pixel by pixel where they land,
// with the screen flipped and not, both scrolls with the foreground's rewired low bits, the blank
// tile, the sprites' x ranges, the ports, the sound command, the level, the start and the kept
// background after a state load, worked out from the board's own description.
#include <gtest/gtest.h>

#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

constexpr u32 sprite_quarter = 0x20000 / 4;

// Tiles: four bytes a row, a nibble a pixel, the high one first. Foreground 0x119: pens 1-4 along
// row 0, row 1's pixel 0 pen 5; 0x019 pens 0xf; 0x719 pens 6, 7. Background 0x105: pens 9-0xc, then
// row 1 pen 0xd. Sprites: a nibble a pixel, the low one first; row r in quarter 3 - r % 4, 8 bytes
// on for each four rows. Sprite 0x205: pens 0xa, 9, 0xb, 0 along row 0 and 0xe at its pixel 8 (4
// bytes on), row 1 pen 0xc, row 4 pen 0xd.
RomFiller marked_elements() {
    return graphics_with({
        {REGION_TYPE_GFX1, 0x119 * 32, {0x12, 0x34, 0, 0, 0x50}},
        {REGION_TYPE_GFX1, 0x019 * 32, {0xff}},
        {REGION_TYPE_GFX1, 0x719 * 32, {0x67}},
        {REGION_TYPE_GFX2, 0x105 * 32, {0x9a, 0xbc, 0, 0, 0xd0}},
        {REGION_TYPE_GFX3, 3 * sprite_quarter + 0x205 * 32, {0x9a, 0x0b, 0, 0, 0x0e}},
        {REGION_TYPE_GFX3, 2 * sprite_quarter + 0x205 * 32, {0x0c}},
        {REGION_TYPE_GFX3, 3 * sprite_quarter + 0x205 * 32 + 8, {0x0d}},
    });
}

struct Write {
    bool port;
    u32 address;
    u8 data;
};

constexpr u32 background = 0xf000 + 2 * 32 + 3;  // tile 67: (16, 24)
constexpr u32 foreground = 0xf800 + 4 * 32 + 5;  // tile 133: (32, 40)
constexpr Write flip{true, 0xc0, 1};

std::vector<Write> background_tile(u8 attribute) {
    return {{false, background, 0x05}, {false, background + 0x400, attribute}};
}
std::vector<Write> foreground_tile(u8 attribute) {
    return {{false, foreground, 0x19}, {false, foreground + 0x400, attribute}};
}
std::vector<Write> a_sprite(u8 x, u8 attribute) {
    return {{false, 0xe803, 176},
            {false, 0xe804, 0x05},
            {false, 0xe805, x},
            {false, 0xe806, attribute}};
}

std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Tile i of either layer is at (8 (i / 32), 8 (i mod 32)), colour c from entry 16c; flipped, at
// (248 - x, 248 - y) turned round. A sprite is at (byte 2, 236 - byte 0); flipped, at
// (0xeb - x, 240 - y) turned round.
TEST(SauroProbe, EachLayerAndTheSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        std::vector<Write> writes;
        std::vector<Dot> dots;
    } const cases[] = {
        {"background",
         background_tile(0x21),
         {{16, 24, 0x29}, {17, 24, 0x2a}, {18, 24, 0x2b}, {19, 24, 0x2c}, {16, 25, 0x2d}}},
        {"background flipped in x, colour 10",
         background_tile(0xa9),
         {{23, 24, 0xa9}, {22, 24, 0xaa}}},
        {"background scrolled",
         background_tile(0x21) + std::vector<Write>{{true, 0xa0, 3}},
         {{13, 24, 0x29}, {14, 24, 0x2a}}},
        {"background, the screen flipped",
         background_tile(0x21) + std::vector<Write>{flip},
         {{239, 231, 0x29}, {238, 231, 0x2a}, {239, 230, 0x2d}}},
        {"background scrolled, the screen flipped",
         background_tile(0x21) + std::vector<Write>{flip, {true, 0xa0, 3}},
         {{242, 231, 0x29}}},
        {"foreground 0x119",
         foreground_tile(0x31),
         {{32, 40, 0x31}, {33, 40, 0x32}, {35, 40, 0x34}, {32, 41, 0x35}, {36, 40, 0}}},
        {"foreground 0x019 is not drawn", foreground_tile(0x30), {{32, 40, 0}}},
        {"foreground 0x719", foreground_tile(0x37), {{32, 40, 0x36}, {33, 40, 0x37}}},
        {"foreground flipped in x, colour 11", foreground_tile(0xb9), {{39, 40, 0xb1}}},
        {"foreground scroll 0x13",
         foreground_tile(0x31) + std::vector<Write>{{true, 0xa1, 0x13}},
         {{13, 40, 0x31}}},
        {"foreground scroll 0x06 gives 0",
         foreground_tile(0x31) + std::vector<Write>{{true, 0xa1, 6}},
         {{32, 40, 0x31}}},
        {"foreground scroll 0x00 gives 2",
         foreground_tile(0x31) + std::vector<Write>{{true, 0xa1, 0}},
         {{30, 40, 0x31}}},
        {"foreground scroll 0x13 written flipped",
         foreground_tile(0x31) + std::vector<Write>{flip, {true, 0xa1, 0x13}},
         {{240, 215, 0x31}}},
        {"a sprite",
         a_sprite(0x50, 0x5a),
         {{80, 60, 0x5a},
          {81, 60, 0x59},
          {82, 60, 0x5b},
          {80, 61, 0x5c},
          {80, 64, 0x5d},
          {88, 60, 0x5e},
          {83, 60, 0}}},
        {"a sprite flipped in x", a_sprite(0x50, 0x5e), {{95, 60, 0x5a}, {94, 60, 0x59}}},
        {"a sprite, the screen flipped",
         a_sprite(0x50, 0x5a) + std::vector<Write>{flip},
         {{170, 195, 0x5a}, {169, 195, 0x59}}},
        {"bit 3 set, x 0xc0 stays, colour 13", a_sprite(0xc0, 0xda), {{192, 60, 0xda}}},
        {"bit 3 set, x 0xc1 is x - 256", a_sprite(0xc1, 0x5a), {{193, 60, 0}}},
        {"bit 3 set, x 0xc1 - 256 flipped to 0xeb - x, off the right",
         a_sprite(0xc1, 0x5a) + std::vector<Write>{flip},
         {{57, 195, 0}}},
        {"bit 3 clear, x 0x40 is shown", a_sprite(0x40, 0x52), {{64, 60, 0x5a}}},
        {"bit 3 clear, x 0x3f is hidden", a_sprite(0x3f, 0x52), {{63, 60, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("sauro", marked_elements());
        for (const Write& w : c.writes)
            w.port ? board.out(w.address, w.data) : board.write(w.address, w.data);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// Entries later in the list lie on top.
TEST(SauroProbe, TheLaterSpriteIsOnTop) {
    for (const auto& [first, second, shown] :
         {std::tuple{0x5a, 0x6a, 0x6a}, std::tuple{0x6a, 0x5a, 0x5a}}) {
        BoardRig board("sauro", marked_elements());
        board.write_bytes(0xe803, {176, 0x05, 0x50, u8(first), 176, 0x05, 0x50, u8(second)});
        board.draw();
        EXPECT_EQ(board.color_at(80, 60), u32(shown));
    }
}

// The command reaches the sound CPU with bit 7 set, and reading it clears it.
TEST(SauroProbe, TheSoundCommandThePortsAndTheStart) {
    BoardRig board("sauro");
    EXPECT_EQ(board.read(0xe000), 1) << "the program's first work byte";
    EXPECT_EQ(board.read(0xe0ff), 0);
    board.out(0x80, 0x05);
    board.run_frames(1);  // the latch takes the byte at the next scheduling point
    EXPECT_EQ(board.read(0xe000, 1), 0x85);
    EXPECT_EQ(board.read(0xe000, 1), 0x00);
    expect_channel_levels({{{"YM3812", 25}}});
}

TEST(SauroProbe, EachPortReadsWhereTheProgramLooks) {
    expect_port_reads("sauro", {{0x40, 0, false, true},
                                {0x60, 1, false, true},
                                {0x00, 2, false, true},
                                {0x20, 3, false, true}});
}

TEST(SauroProbe, ALoadedStateShowsTheSavedBackground) {
    BoardRig board("sauro", marked_elements());
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(background, 0x05);
            board.write(background + 0x400, 0x21);
        },
        [&] { board.write(background + 0x400, 0x31); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(16, 24), board.color_at(17, 24)};
        });
}

// Each of the sound CPU's eight calls a frame gives an NMI and then an IRQ.
TEST(SauroProbe, TheSoundCpuTakesAnNmiAndAnIrqEightTimesAFrame) {
    const Z80Counters counters{.stack = 0x8300, .nmi = 0x8002, .irq = 0x8000, .width = 2};
    BoardRig board("sauro", counters.program(REGION_TYPE_CPU2));
    board.run_frames(1);
    EXPECT_EQ(counters.taken_over(board, 1, 3), (Z80Taken{.nmis = 24, .irqs = 24}));
}

// The flipped screen, whole, with what the program writes for it. Both layers turn with the
// screen; the foreground scroll's low bits are remapped by the flip state at the write, so the
// program writes it again once flipped, choosing the low bits that the flipped table maps to the
// same counter value. A flipped sprite lies at (0xeb - x) & 0xff where the mirror of the upright x
// is 240 - x: the program writes each x byte 5 less. Tiles, colours and sprites in noise, the
// sprites' x bytes 0x45-0xbf with the x range bit clear.
TEST(SauroProbe, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    constexpr u8 upright_order[8] = {2, 1, 4, 3, 6, 5, 0, 7};
    constexpr u8 flipped_order[8] = {0, 7, 2, 1, 4, 3, 6, 5};
    for (const u8 scroll : {0x13, 0x6e}) {
        SCOPED_TRACE(int(scroll));
        BoardRig board("sauro");
        Noise noise(scroll);
        stir_buses(noise);
        for (u32 entry = 3; entry + 4 < 0x400; entry += 4) {
            board.write(0xe800 + entry + 2, u8(0x45 + noise.next() % 0x7b));
            board.write(0xe800 + entry + 3, u8(board.read(0xe800 + entry + 3) & ~0x08));
        }
        board.out(0xc0, 0);
        board.out(0xa0, 0x35);
        board.out(0xa1, scroll);
        const Picture upright = picture_of(board);
        board.out(0xc0, 1);
        u8 low = 0;
        while (flipped_order[low] != upright_order[scroll & 7]) ++low;
        board.out(0xa1, u8((scroll & 0xf8) | low));
        for (u32 entry = 3; entry + 4 < 0x400; entry += 4) {
            board.write(0xe800 + entry + 2, u8(board.read(0xe800 + entry + 2) - 5));
        }
        expect_half_turn(upright, picture_of(board), "both layers and the sprites");
    }
}

// A sprite partly off a side, on the upright and the flipped screen, in each of its own flips:
// code 5, colour 3, y byte 176 (line 60 upright, 180 flipped and turned, its row 0 on line 195).
// Upright x is byte 2, or byte 2 - 256 above 0xc0 with bit 3 set; flipped 0xeb - x, turned round,
// where the mirror of x is 240 - x (the program writes each x 5 less flipped). Upright x 0xf1
// shows columns 0-6 at 241-247; flipped, its mirror (byte 0xec, at -1) shows its column 6 at 8,
// the first column shown. Byte 0xe3 with bit 3 (x -29) lies off the left upright, and flipped
// off the right, wholly. Byte 0xf6 with bit 3 (x -10) lies at 245 flipped, 3 columns shown.
TEST(SauroProbe, ASpritePartlyOffASideShowsItsPartThere) {
    struct Case {
        const char* what;
        bool flipped;
        u8 x, attribute;
        std::vector<std::pair<int, Rectangle>> columns;  // of the element, where each shows
    };
    const Case cases[] = {
        {"upright, off the right",
         false,
         0xf1,
         0x30,
         {{0, pixel(241, 60)}, {6, pixel(247, 60)}, {7, nowhere}}},
        {"flipped, off the left", true, 0xec, 0x30, {{6, pixel(8, 195)}, {7, nowhere}}},
        {"flipped, off the left, its own flip x",
         true,
         0xec,
         0x34,
         {{9, pixel(8, 195)}, {8, nowhere}}},
        {"flipped, wholly off the right", true, 0xe3, 0x38, {{0, nowhere}, {15, nowhere}}},
        {"flipped, off the right",
         true,
         0xf6,
         0x38,
         {{15, pixel(245, 195)}, {13, pixel(247, 195)}, {12, nowhere}}},
        {"flipped, off the right, its own flip x",
         true,
         0xf6,
         0x3c,
         {{0, pixel(245, 195)}, {2, pixel(247, 195)}, {3, nowhere}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("sauro", graphics_of(0));
        if (c.flipped) board.out(0xc0, 1);
        board.write_bytes(0xe803, {176, 0x05, c.x, c.attribute});
        for (const auto& [column, shown] : c.columns) {
            EXPECT_EQ(own_pixel_of({.set = 2, .code = 5, .color = 3}, column, 0), shown)
                << "column " << column;
        }
    }
}

}  // namespace
}  // namespace vesk
