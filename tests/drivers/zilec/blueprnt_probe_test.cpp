// Blue Print: a character's and a sprite's pens pixel by pixel where they land, with the screen
// flipped and not, the character bank, the column scrolls, the sprites' flips from their own
// entry and the one before, the characters of high priority over the sprites, the colours, the
// switch bytes through the sound CPU's PSGs and the ports, worked out from the board's own
// description.
#include <gtest/gtest.h>

#include <string>

#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 character_half = 0x2000 / 2;
constexpr u32 sprite_third = 0x3000 / 3;

// A byte a row, the leftmost pixel in bit 7. Characters: the pen's high bit from the second half;
// 0x145's row 0 pens 3, 1 at pixels 0-1 and 2 at pixel 7, row 1's pixel 0 pen 1. Sprites (16
// bytes): pen bit 2 from the last third, bit 0 from the first; sprite 5's row 0 pens 3, 4, 1 at
// pixels 0-2 and 6 at pixel 7, row 8's pixel 0 pen 4.
RomFiller marked_elements() {
    return graphics_with({
        {REGION_TYPE_GFX1, 0x145 * 8, {0xc0, 0x80}},
        {REGION_TYPE_GFX1, character_half + 0x145 * 8, {0x81}},
        {REGION_TYPE_GFX2, 5 * 16, {0xa0}},
        {REGION_TYPE_GFX2, sprite_third + 5 * 16, {0x81}},
        {REGION_TYPE_GFX2, 2 * sprite_third + 5 * 16, {0x41, 0, 0, 0, 0, 0, 0, 0, 0x80}},
    });
}

constexpr u32 character = 163;  // column 31 - 5 = 26, row 3: (208, 24); flipped column 5, row 28

// Colour code 0x54 (bright): pens 0-3 are colours 8, 12, 10, 14.
std::vector<std::pair<u32, u8>> a_character(u8 control, u8 attribute = 0x54) {
    return {{0x9000 + character, 0x45}, {0xf000 + character, attribute}, {0xe000, control}};
}

std::vector<std::pair<u32, u8>> operator+(std::vector<std::pair<u32, u8>> a,
                                          const std::vector<std::pair<u32, u8>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Entry 1 (its flip y from entry 0's byte 2) at (x + 2, 240 - y - 1); flipped, at
// (248 - x + 2, y - 1) turned round. Colours are the pens.
std::vector<std::pair<u32, u8>> a_sprite(u8 y, u8 x, u8 flips, u8 before = 0) {
    return {{0xb002, before}, {0xb004, y}, {0xb005, 0x05}, {0xb006, flips}, {0xb007, x}};
}

TEST(BlueprntProbe, CharactersAndSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        std::vector<std::pair<u32, u8>> writes;
        std::vector<Dot> dots;
    } const cases[] = {
        {"a character of bank 1",
         a_character(0x06),
         {{208, 24, 14}, {209, 24, 12}, {210, 24, 8}, {215, 24, 10}, {208, 25, 12}}},
        {"bank 0", a_character(0x02), {{208, 24, 8}, {209, 24, 8}}},
        {"flipped", a_character(0x04), {{47, 231, 14}, {46, 231, 12}, {47, 230, 12}}},
        {"its column scrolled",
         a_character(0x06) + std::vector<std::pair<u32, u8>>{{0xa004, 5}},
         {{208, 19, 14}, {209, 19, 12}}},
        {"its column scrolled, flipped",
         a_character(0x04) + std::vector<std::pair<u32, u8>>{{0xa006, 3}},
         {{47, 234, 14}}},
        {"colour code 0x0a", a_character(0x06, 0x0a), {{208, 24, 3}, {209, 24, 2}, {215, 24, 1}}},
        {"a sprite",
         a_sprite(180, 100, 0x00),
         {{102, 59, 3}, {103, 59, 4}, {104, 59, 1}, {109, 59, 6}, {102, 67, 4}, {105, 59, 0}}},
        {"flipped in x by its own byte 2", a_sprite(180, 100, 0x40), {{109, 59, 3}, {108, 59, 4}}},
        {"flipped in y by the byte 2 before",
         a_sprite(180, 100, 0x00, 0x80),
         {{102, 74, 3}, {102, 66, 4}}},
        {"its own byte 2's bit 7 is not its flip", a_sprite(180, 100, 0x80), {{102, 59, 3}}},
        {"the screen flipped",
         a_sprite(180, 100, 0x00) + std::vector<std::pair<u32, u8>>{{0xe000, 0}},
         {{157, 194, 3}, {156, 194, 4}}},
        // The eight-bit column counter runs on past 255 to 0: a sprite across one side edge shows
        // the rest of its columns at the other.
        {"across the right edge, on at the left",
         a_sprite(180, 250, 0x00),
         {{252, 59, 3}, {253, 59, 4}, {254, 59, 1}, {3, 59, 6}}},
        {"the screen flipped, across the left edge, on at the right",
         a_sprite(180, 253, 0x00) + std::vector<std::pair<u32, u8>>{{0xe000, 0}},
         {{4, 194, 3}, {3, 194, 4}, {2, 194, 1}, {253, 194, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("blueprnt", marked_elements());
        board.write(0xe000, 0x02);
        for (const auto& [address, value] : c.writes) board.write(address, value);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// A sprite's pen 3 over the character's pen 3 and its pen 1 over the character's pen 0: a
// character of priority comes again on top, but not with its pen 0, and again where its column's
// scroll put it, upright (the byte of column 30 - 26 taking 5 off its y) and flipped (that of
// column 5 + 1 adding 3).
TEST(BlueprntProbe, CharactersOfPriorityComeOverTheSprites) {
    using Writes = std::vector<std::pair<u32, u8>>;
    struct Case {
        const char* name;
        u8 control;
        Writes more;
        Dot pen_3;                  // where the character's pen 3 falls, in its colour
        std::pair<int, int> pen_0;  // and where its pen 0 does
    } const cases[] = {
        {"upright", 0x06, a_sprite(215, 206, 0x00), {208, 24, 14}, {210, 24}},
        {"upright, its column scrolled",
         0x06,
         a_sprite(220, 206, 0x00) + Writes{{0xa004, 5}},
         {208, 19, 14},
         {210, 19}},
        {"flipped, its column scrolled",
         0x04,
         a_sprite(220, 210, 0x00) + Writes{{0xa006, 3}},
         {47, 234, 14},
         {45, 234}},
    };
    for (const Case& c : cases) {
        for (const bool priority : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (priority ? ", of priority" : ""));
            BoardRig board("blueprnt", marked_elements());
            board.write(0xe000, 0x02);
            for (const auto& [address, value] :
                 a_character(c.control, priority ? 0xd4 : 0x54) + c.more) {
                board.write(address, value);
            }
            board.draw();
            EXPECT_EQ(board.color_at(c.pen_3.x, c.pen_3.y), priority ? c.pen_3.color : 3u);
            EXPECT_EQ(board.color_at(c.pen_0.first, c.pen_0.second), 1u);
        }
    }
}

// Red from bit 0, green from bit 2, blue from bit 1, each 0xff or with bit 3 0xbf.
TEST(BlueprntProbe, TheColoursAndTheSwitchBytes) {
    BoardRig board("blueprnt");
    const std::pair<u32, Rgb> colours[] = {{1, {0xff, 0, 0}},       {9, {0xbf, 0, 0}},
                                           {7, {0xff, 0xff, 0xff}}, {4, {0, 0xff, 0}},
                                           {2, {0, 0, 0xff}},       {14, {0, 0xbf, 0xbf}}};
    for (const auto& [color, rgb] : colours) EXPECT_EQ(palette_get_color(color), rgb) << color;

    // The second PSG's ports read the switches; the first's port A, written, is read at 0xc003.
    set_port(2, 0x5a);
    set_port(3, 0xc3);
    board.write(0x8000, 14, sound_cpu);
    EXPECT_EQ(board.read(0x8002, sound_cpu), 0x5a);
    board.write(0x8000, 15, sound_cpu);
    EXPECT_EQ(board.read(0x8002, sound_cpu), 0xc3);
    board.write(0x6000, 7, sound_cpu);
    board.write(0x6001, 0x40, sound_cpu);
    board.write(0x6000, 14, sound_cpu);
    board.write(0x6001, 0x96, sound_cpu);
    EXPECT_EQ(board.read(0xc003), 0x96);
    expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}});
}

TEST(BlueprntProbe, EachPortReadsWhereTheProgramLooks) {
    for (const char* game : {"blueprnt", "saturn"}) {
        expect_port_reads(game, {{0xc000, 0}, {0xc001, 1}});
    }
}

// The sound CPU's IRQ comes four times a frame; each command adds an NMI.
TEST(BlueprntProbe, TheSoundCpusInterrupts) {
    const Z80Counters counters{.stack = 0x4300, .nmi = 0x4002, .irq = 0x4000, .width = 2};
    BoardRig board("blueprnt", counters.program(REGION_TYPE_CPU2));
    board.run_frames(1);
    EXPECT_EQ(counters.taken_over(board, sound_cpu, 3), (Z80Taken{.nmis = 0, .irqs = 12}));
    board.write(0xd000, 0x12);
    EXPECT_EQ(counters.taken_over(board, sound_cpu, 1), (Z80Taken{.nmis = 1, .irqs = 4}));
}

// The control register's flip and bank come back with a loaded state, and the characters show
// them.
TEST(BlueprntProbe, ALoadedStateShowsTheSavedControl) {
    BoardRig board("blueprnt", marked_elements());
    for (const auto& [address, value] : a_character(0x06)) board.write(address, value);
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0xe000, 0x06); }, [&] { board.write(0xe000, 0x00); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(208, 24), board.color_at(47, 231)};
        });
}

// After a machine reset over video RAM, scrolls and sprites in noise, the picture is the one the
// memory holds.
TEST(BlueprntProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"blueprnt", 1});
}

// The flipped screen, whole, with what the program writes for it. Flipped, screen column j takes
// its scroll from byte j + 1 where upright column 31 - j takes byte 30 - (31 - j) = j - 1, so the
// program writes its scroll bytes two columns on; column 31 then reads the byte past the RAM, 0,
// as upright column 0 does when byte 30 is 0 (the edge columns stand still). A flipped 8 x 16
// sprite lies at 250 - x and y - 1, where the mirror of the upright (x + 2, 239 - y) is (246 - x,
// y + 1): the program writes each x byte 4 more and each y byte 2 more. Characters, colours,
// scrolls and sprites in noise, in both character banks.
TEST(BlueprntProbe, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    for (const u8 bank : {0x00, 0x04}) {
        SCOPED_TRACE(int(bank));
        BoardRig board("blueprnt");
        Noise noise(bank + 1u);
        stir_buses(noise);
        board.write(0xa000 + 30, 0);
        for (u32 entry = 0; entry < 64; ++entry) {
            board.write(0xb000 + 4 * entry, u8(noise.next() % 240));  // y, its mirror in reach
            board.write(0xb003 + 4 * entry, u8(noise.next() % 240));  // x, the same
        }
        board.write(0xe000, u8(0x02 | bank));
        const Picture upright = picture_of(board);
        u8 scrolls[32];
        for (u32 j = 0; j < 32; ++j) scrolls[j] = board.read(0xa000 + j);
        for (u32 j = 0; j < 32; ++j) board.write(0xa000 + j, j >= 2 ? scrolls[j - 2] : 0);
        for (u32 entry = 0; entry < 64; ++entry) {
            board.write(0xb000 + 4 * entry, u8(board.read(0xb000 + 4 * entry) + 2));
            board.write(0xb003 + 4 * entry, u8(board.read(0xb003 + 4 * entry) + 4));
        }
        board.write(0xe000, bank);
        expect_half_turn(upright, picture_of(board), "characters, scrolls and sprites");
    }
}

// The scroll RAM's ends: its first byte (0xa000) scrolls column 30 upright (by its negative), its
// last (0xa01f) column 30 flipped; column 31 takes the byte outside either end, which reads 0,
// whatever was written just before and past the RAM. Code 0x21, colour 5: upright character
// 32 + 5 lies in column 30, row 5 (240, 40), and 5 in column 31; flipped, character 30 x 32 + 26
// in column 30, row 5, turned round (its first pixel at (247, 47)), and 31 x 32 + 26 in column 31.
// The code window reads back through 0x9400-0x97ff, its first byte and its last.
TEST(BlueprntProbe, TheScrollAndCodeWindowsAtTheirEnds) {
    struct Case {
        const char* what;
        u8 control;
        u32 index;
        Rectangle shown;
    };
    const Case cases[] = {
        {"column 30 by the first byte", 0x02, 37, pixel(240, 36)},
        {"column 31 by none", 0x02, 5, pixel(248, 40)},
        {"column 30 flipped by the last byte", 0x00, 30 * 32 + 26, pixel(247, 51)},
        {"column 31 flipped by none", 0x00, 31 * 32 + 26, pixel(255, 47)},
    };
    for (const Case& c : cases) {
        BoardRig board("blueprnt", graphics_of(0x00));
        board.write(0xe000, c.control);
        board.write(0x9fff, 0x10);
        board.write(0xa000, 0x04);
        board.write(0xa01f, 0x04);
        board.write(0xa020, 0x10);
        board.write(0x9000 + c.index, 0x21);
        board.write(0xf000 + c.index, 0x05);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), c.shown) << c.what;
    }

    BoardRig board("blueprnt");
    board.write(0x9000, 0x11);
    board.write(0x93ff, 0x22);
    EXPECT_EQ(board.read(0x9400), 0x11);
    EXPECT_EQ(board.read(0x97ff), 0x22);
}

}  // namespace
}  // namespace vesk
