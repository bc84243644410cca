// The boards of three and two monitors as their programs see them: a tile written through the
// window that reaches every chip, or through one chip's own, on each monitor where that chip's
// offsets and rectangle put it and in that monitor's colours; a sprite's fields as each board
// reads them, its place across the wide screen, its priority bit and the list's order; the sprite
// layouts plane by plane; the sound CPU's pan registers heard on each side.
#include <gtest/gtest.h>

#include <array>

#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/fm_notes.h"
#include "support/heard.h"
#include "support/layout_probe.h"

namespace vesk {
namespace {

// The first background's tile at row 4, column `column`, colour 5. Chip 0 puts column c at
// 8c - x offset - 16 and row r at 8r + 8, the others at 8c - x offset - 18 and 8r + 1, each layer
// 512 pixels round; chip i shows only its monitor's 288 (three chips) or 320 (two) pixels, in
// colours 256 i on (Warrior Blade's third base is 0, and it has no third chip).
struct TileCase {
    const char* what;
    const char* game;
    u32 window;
    u32 column;
    int chip;  // whose picture is looked at
    Rectangle found;
};

const TileCase tile_cases[] = {
    // The Ninja Warriors: x offset 22.
    {"column 10 through the shared window, chip 0", "ninjaw", 0x280000, 10, 0, pixel(42, 40)},
    {"column 10 through the shared window, chip 1", "ninjaw", 0x280000, 10, 1, pixel(552, 33)},
    {"column 10 through the shared window, chip 2", "ninjaw", 0x280000, 10, 2, nowhere},
    {"column 45 through the shared window, chip 0", "ninjaw", 0x280000, 45, 0, nowhere},
    {"column 45 through the shared window, chip 1", "ninjaw", 0x280000, 45, 1, pixel(320, 33)},
    {"column 45 through the shared window, chip 2", "ninjaw", 0x280000, 45, 2, pixel(832, 33)},
    {"column 45 through chip 2's own, chip 2", "ninjaw", 0x300000, 45, 2, pixel(832, 33)},
    {"column 45 through chip 2's own, chip 1", "ninjaw", 0x300000, 45, 1, nowhere},
    // Warrior Blade and Darius II's dual version: x offset 4.
    {"warriorb column 10, chip 0", "warriorb", 0x300000, 10, 0, pixel(60, 40)},
    {"warriorb column 10, chip 1", "warriorb", 0x300000, 10, 1, pixel(570, 33)},
    {"warriorb column 45, chip 1", "warriorb", 0x300000, 45, 1, pixel(338, 33)},
    {"warriorb column 45 through chip 1's own", "warriorb", 0x340000, 45, 1, pixel(338, 33)},
    {"darius2d column 45, chip 1", "darius2d", 0x200000, 45, 1, pixel(338, 33)},
    {"darius2d column 45, chip 0", "darius2d", 0x200000, 45, 0, nowhere},
};

TEST(NinjawProbe, EachChipShowsItsTilesOnItsOwnMonitor) {
    for (const TileCase& c : tile_cases) {
        BoardRig board(c.game, graphics_of(0x00));
        board.write<u16>(c.window + 4 * (64 * 4 + c.column), 0x0005);
        board.write<u16>(c.window + 4 * (64 * 4 + c.column) + 2, 0x0045);
        const ElementUse tile{.set = c.chip == 0 ? 1 : 2, .code = 0x45, .color = 5 + 256u * c.chip};
        EXPECT_EQ(corner_of(tile), c.found) << c.what;
    }
}

// A sprite's fields: The Ninja Warriors' x is (field - 32) & 0x3ff and its y field + 8, Warrior
// Blade's y (-field - 24) & 0x1ff + 8 and its x the field; past 960 an x lies left of the screen.
struct SpriteCase {
    const char* what;
    const char* game;
    u32 ram;
    std::array<u16, 4> entry;
    Rectangle found;
    u32 colour = 3;
};

const SpriteCase sprite_cases[] = {
    {"ninjaw", "ninjaw", 0x260000, {132, 60, 0x45, 0x0300}, pixel(100, 68)},
    {"ninjaw flipped both ways",
     "ninjaw",
     0x260000,
     {132, 60, 0x45, 0x0303},
     pixel(100 + 15, 68 + 15)},
    {"ninjaw on the third monitor", "ninjaw", 0x260000, {0x320, 60, 0x45, 0x0300}, pixel(768, 68)},
    {"ninjaw field 0x18: x -8, mirrored",
     "ninjaw",
     0x260000,
     {0x18, 60, 0x45, 0x0301},
     pixel(7, 68)},
    {"ninjaw tile 0", "ninjaw", 0x260000, {132, 60, 0, 0x0300}, nowhere},
    {"ninjaw colour 0x5a, bits 8-14",
     "ninjaw",
     0x260000,
     {132, 60, 0x45, 0xda00},
     pixel(100, 68),
     0x5a},
    {"warriorb", "warriorb", 0x600000, {432, 0x45, 3, 100}, pixel(100, 64)},
    {"warriorb flipped both ways",
     "warriorb",
     0x600000,
     {0x200 | 432, 0x45, 3, 0x400 | 100},
     pixel(100 + 15, 64 + 15)},
    {"warriorb field 0x3f8: x -8, mirrored",
     "warriorb",
     0x600000,
     {432, 0x45, 3, 0x400 | 0x3f8},
     pixel(7, 64)},
    {"warriorb colour 0x5a, bits 0-6",
     "warriorb",
     0x600000,
     {432, 0x45, 0xda, 100},
     pixel(100, 64),
     0x5a},
};

TEST(NinjawProbe, ASpriteLandsWhereItsFieldsPutIt) {
    for (const SpriteCase& c : sprite_cases) {
        BoardRig board(c.game, graphics_of(0x00));
        for (u32 i = 0; i < 4; ++i) board.write<u16>(c.ram + 2 * i, c.entry[i]);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x45, .color = c.colour}), c.found) << c.what;
    }
}

// A sprite with its priority bit lies under the upper background's solid pixels; of two sprites
// the lower-numbered entry lies in front, their colours either way.
TEST(NinjawProbe, TheSpritesPriorityBitAndOrder) {
    struct Case {
        const char* what;
        std::array<u16, 4> first, second;
        u32 shown;
    };
    for (const Case& c :
         {Case{"in front", {132, 60, 0x45, 0x0300}, {}, 3 * 16 + 1},
          Case{"behind", {132, 60, 0x45, 0x0304}, {}, 6 * 16 + 2},
          Case{"entry 0 over 1", {132, 60, 0x45, 0x0300}, {132, 60, 0x45, 0x0400}, 3 * 16 + 1},
          Case{"entry 0 over 1, colours swapped",
               {132, 60, 0x45, 0x0400},
               {132, 60, 0x45, 0x0300},
               4 * 16 + 1}}) {
        BoardRig board("ninjaw", graphics_of(0x00));
        fill_element(0, 0x45, 1);
        fill_element(1, 0x46, 2);
        // The second background's tile at row 8, column 18: (144 - 38, 72) = (106, 72).
        board.write<u16>(0x280000 + 0x8000 + 4 * (64 * 8 + 18), 0x0006);
        board.write<u16>(0x280000 + 0x8000 + 4 * (64 * 8 + 18) + 2, 0x0046);
        for (u32 i = 0; i < 4; ++i) {
            board.write<u16>(0x260000 + 2 * i, c.first[i]);
            board.write<u16>(0x260008 + 2 * i, c.second[i]);
        }
        board.draw();
        EXPECT_EQ(board.color_at(108, 74), c.shown) << c.what;
    }
}

// The Ninja Warriors' sprites: planes 8, 12, 0, 4, pixels in pairs across words; Warrior Blade's:
// planes 0-3 of each nibble in rows of 64 bits.
TEST(NinjawProbe, EachSpriteLayoutGivesEachPlaneAndPixel) {
    {
        BoardRig board("ninjaw");
        const u32 bytes = u32(region_bytes(REGION_TYPE_GFX2).size());
        expect_layout({0,
                       REGION_TYPE_GFX2,
                       bytes,
                       0,
                       bytes * 8 / 1024,
                       {8, 12, 0, 4},
                       {3, 2, 1, 0, 19, 18, 17, 16, 259, 258, 257, 256, 275, 274, 273, 272},
                       run(0, 8, 32) + run(512, 8, 32),
                       1024,
                       0,
                       256});
    }
    {
        BoardRig board("warriorb");
        const u32 bytes = u32(region_bytes(REGION_TYPE_GFX2).size());
        expect_layout({0,
                       REGION_TYPE_GFX2,
                       bytes,
                       0,
                       bytes * 8 / 1024,
                       {0, 1, 2, 3},
                       {12, 8, 44, 40, 4, 0, 36, 32, 28, 24, 60, 56, 20, 16, 52, 48},
                       run(0, 16, 64),
                       1024,
                       0,
                       256});
    }
}

// The four pan registers at 0xe400-0xe403 of the sound CPU, a byte of 0 to 255 each taken as a
// volume of 0 to 100: the first two are the left and right volumes of the YM2610's left output,
// which is heard on the left alone, the last two those of its right output, heard on the right
// alone. So only the first register is heard on the left, and only the last on the right. The
// Ninja Warriors rounds the byte times 100 / 255 to the nearest; Warrior Blade's board, whose
// register the program fills to 255 as well, is given the same scale rather than three times the
// byte. Levels are against all four at 255, a tone on both of the chip's outputs.
struct PanCase {
    const char* what;
    const char* game;
    std::array<u8, 4> pans;
    double left;
    double right;
};

const PanCase pan_cases[] = {
    {"the first register at 0x80 halves the left", "ninjaw", {0x80, 0xff, 0xff, 0xff}, 0.50, 1},
    {"the last at 0x40 quarters the right", "ninjaw", {0xff, 0xff, 0xff, 0x40}, 1, 0.25},
    {"the middle two are not heard", "ninjaw", {0xff, 0x00, 0x00, 0xff}, 1, 1},
    {"the first at 0 silences the left", "ninjaw", {0x00, 0xff, 0xff, 0xff}, 0, 1},
    {"the last at 0x33 is a fifth", "darius2", {0xff, 0xff, 0xff, 0x33}, 1, 0.20},
    {"warriorb: 0x80 halves the left", "warriorb", {0x80, 0x00, 0x00, 0xff}, 0.50, 1},
    {"warriorb: 0x22 is an eighth, not full", "warriorb", {0xff, 0xff, 0xff, 0x22}, 1, 0.13},
    {"darius2d: 0x40 quarters the left", "darius2d", {0x40, 0xff, 0xff, 0xff}, 0.25, 1},
};

constexpr int sound_cpu = 1;
BoardRig* pan_board = nullptr;

void ym2610_w(int, int port, u8 data) { pan_board->write(0xe000 + u32(port), data, sound_cpu); }

TEST(NinjawProbe, ThePanRegistersSetEachSidesVolume) {
    for (const PanCase& c : pan_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        pan_board = &board;
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        opn_note(ym2610_w, 1, 3);
        const auto pan = [&](std::array<u8, 4> bytes) {
            for (u32 r = 0; r < 4; ++r) board.write(0xe400 + r, bytes[r], sound_cpu);
            return side_levels_heard(board);
        };
        const SideLevels full = pan({0xff, 0xff, 0xff, 0xff});
        ASSERT_GT(full.left, 100);
        ASSERT_GT(full.right, 100);
        const SideLevels heard = pan(c.pans);
        EXPECT_NEAR(heard.left / full.left, c.left, 0.02);
        EXPECT_NEAR(heard.right / full.right, c.right, 0.02);
        pan_board = nullptr;
    }
}

// The CPU control latch: bit 0 lets the second 68000 run. It starts at 0xff, and a machine reset
// leaves it as it was, so the second CPU stands in reset after a reset only if the program had
// cleared the bit.
struct ControlCase {
    const char* what;
    const char* game;
    int written;  // -1: nothing
    bool reset;
    bool held;
};

const ControlCase control_cases[] = {
    {"from power-on", "ninjaw", -1, false, false},
    {"bit 0 cleared", "ninjaw", 0x0000, false, true},
    {"bit 0 cleared, then a machine reset", "ninjaw", 0x0000, true, true},
    {"bit 0 set, then a machine reset", "ninjaw", 0x0001, true, false},
    {"from a machine reset alone", "ninjaw", -1, true, false},
    {"darius2, bit 0 cleared, then a machine reset", "darius2", 0x0000, true, true},
};

TEST(NinjawProbe, TheSecondCpuFollowsTheControlLatchThroughAReset) {
    constexpr int second_cpu = 2;
    for (const ControlCase& c : control_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        board.run_frames(1);
        if (c.written >= 0) board.write<u16>(0x210000, u16(c.written));
        board.run_frames(1);
        if (c.reset) {
            request_machine_reset();
            board.run_frames(2);
        }
        EXPECT_EQ(cpu_is_suspended(second_cpu, SUSPEND_REASON_RESET), c.held);
    }
}

}  // namespace
}  // namespace vesk
