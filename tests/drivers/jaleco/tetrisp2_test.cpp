// Tetris Plus 2 and the Rock'n boards: sprites cut from their pages, the priority RAM that hides
// them, the Rock'n sample banks and timer, and Rock'n MegaSession's latches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/bits.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "drivers/jaleco/level_four_counter.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x100000, priority = 0x200000, sysregs = 0xba0000;

void put_sprite(BoardRig& board, u32 entry, std::array<u16, 6> words) {
    for (u32 i = 0; i < words.size(); ++i) board.write<u16>(sprites + 16 * entry + 2 * i, words[i]);
}

constexpr u16 visible = 0x04;

TEST(Tetrisp2Video, ASpriteIsAWindowOnItsPage) {
    BoardRig board("tetrisp2", graphics_of(0x00));
    // tx 5, 8 wide: two columns of tiles, the grid 5 pixels left of x.
    put_sprite(board, 0, {visible, 0x0005, 0x3002, 0x0707, 40, 40});
    EXPECT_EQ(corner_of({.set = 0, .code = 2 * 1024 + 1, .color = 3}), pixel(43, 40));
    EXPECT_EQ(corner_of({.set = 0, .code = 2 * 1024, .color = 3}), nowhere);  // outside it
    // Flipped, the window is mirrored: page column 8 lands 3 pixels in from the right edge.
    put_sprite(board, 0, {visible | 0x01, 0x0005, 0x3002, 0x0707, 40, 40});
    EXPECT_EQ(corner_of({.set = 0, .code = 2 * 1024 + 1, .color = 3}), pixel(44, 40));
}

// However many screenfuls the sprites in front cover, one behind them shows through their clear
// pixels, and one in front hides it.
TEST(Tetrisp2Video, ASpriteBehindScreenfulsOfClearOnesShows) {
    BoardRig board("tetrisp2", graphics_of(0x00));
    for (u32 entry = 0; entry < 8; ++entry) {
        put_sprite(board, entry, {visible, 0x0000, 0x0001, 0xffff, 0, 0});
    }
    put_sprite(board, 8, {visible, 0x0000, 0x0000, 0x0707, 40, 40});
    EXPECT_EQ(corner_of({.set = 0, .code = 0, .color = 0}), pixel(40, 40));
    fill_element(0, 1024 + 5 * 32 + 5, 1);  // the tile of the front ones over (40, 40)
    EXPECT_EQ(corner_of({.set = 0, .code = 0, .color = 0}), nowhere);
}

// Where each of two marked pixels of a tile shows near (40, 40), in the game's coordinates.
std::vector<std::pair<int, int>> marks_near_40(u32 first, u32 second) {
    std::vector<std::pair<int, int>> found;
    for (int y = 36; y < 52; ++y) {
        for (int x = 36; x < 52; ++x) {
            const u32 pen = Machine->screen_bitmap->get_pixel(x, y);
            if (pen == first) found.emplace_back(x - 40, y - 40);
            if (pen == second) found.emplace_back(100 + x - 40, 100 + y - 40);
        }
    }
    std::ranges::sort(found);
    return found;
}

// On the Rock'n boards' turned screen a sprite's tile stands as the game sees it, as any drawing
// of the same element shows it, whichever way the sprite is flipped.
TEST(Tetrisp2Video, ATileOfASpriteOnATurnedScreenStandsAsAnyDrawingOfItShows) {
    BoardRig board("rockn1", graphics_of(0x00));
    GraphicsElement* const gfx = Machine->gfx[0];
    const std::span<u8> tile = gfx->pixels_of(0);
    tile[1] = 7;                            // the first stored row, one pixel along
    tile[2 * size_t(gfx->row_stride)] = 9;  // two stored rows down
    gfx_compute_pens_used(gfx, 0);
    const u32 first = gfx->colortable[7], second = gfx->colortable[9];
    for (const u16 flips : {0, 1, 2, 3}) {
        put_sprite(board, 0, {u16(visible | flips), 0x0000, 0x0000, 0x0707, 40, 40});
        draw_picture();
        const auto drawn = marks_near_40(first, second);
        bitmap_fill(Machine->screen_bitmap, 0, nullptr);
        drawgfx(Machine->screen_bitmap, gfx, 0, 0, bit(flips, 0), bit(flips, 1), 40, 40, nullptr,
                DRAW_PEN, 0);
        EXPECT_EQ(drawn, marks_near_40(first, second)) << "flips " << flips;
        EXPECT_EQ(drawn.size(), 2u);
    }
}

TEST(Tetrisp2Video, ThePriorityRamHidesASpriteOfItsPriority) {
    BoardRig board("tetrisp2", graphics_of(0x00));
    put_sprite(board, 0, {visible | 5 << 4, 0x0000, 0x0000, 0x0707, 40, 40});
    const ElementUse sprite{.set = 0, .code = 0, .color = 0};
    EXPECT_EQ(corner_of(sprite), pixel(40, 40));
    // With no layer under it, priority 5 looks at 0x1f00 + 5 x 16.
    board.write<u16>(priority + 0x1f00 + 5 * 16, 0x0800);
    EXPECT_EQ(corner_of(sprite), nowhere);
    board.write<u16>(priority + 0x1f00 + 4 * 16, 0x0800);  // another priority's entry
    board.write<u16>(priority + 0x1f00 + 5 * 16, 0x0000);
    EXPECT_EQ(corner_of(sprite), pixel(40, 40));
}

TEST(Tetrisp2Video, APriorityWriteTakesTheHighByteIntoBothHalves) {
    BoardRig board("tetrisp2");
    board.write<u16>(priority + 0x100, 0x1200);
    EXPECT_EQ(board.read<u16>(priority + 0x100), 0x1212);
    board.write<u8>(priority + 0x101, 0x34);  // the low byte alone is lost
    EXPECT_EQ(board.read<u16>(priority + 0x100), 0x1212);
}

// The chip's register number goes to the port's first word and its data to the second, on
// Tetris Plus 2's port and on the Rock'n boards': a voice keyed on ends at once with the sound
// off, and says so in the status.
TEST(Tetrisp2Board, TheSoundPortsSecondWordCarriesTheData) {
    for (const auto& [game, port] : {std::pair{"tetrisp2", 0x800000u}, {"rockn1", 0xa40000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const auto set = [&](u8 reg, u8 data) {
            board.write<u16>(port, reg);
            board.write<u16>(port + 2, data);
        };
        set(0xff, 0x80);  // key-on enabled
        set(0x01, 0xa0);  // voice 0 keyed on, 8-bit samples
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(port + 2) & 0x01, 0x01);
    }
}

// Each 4 MB block of banked samples starts with its own number.
void number_the_blocks() {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    for (u32 block = 0; 0x1000000 + block * 0x400000 < samples.size(); ++block) {
        samples[0x1000000 + block * 0x400000] = u8(0x80 | block);
    }
}

std::array<u8, 3> window() {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    return {samples[0x400000], samples[0x800000], samples[0xc00000]};
}

TEST(RocknBoard, TheLaterGamesBankThreeBlocksByARow) {
    BoardRig board("rockn2");
    number_the_blocks();
    constexpr u32 bank = 0xa44000;
    EXPECT_EQ(window(), (std::array<u8, 3>{0xff, 0xff, 0xff}));  // blank before the first bank
    board.write<u16>(bank, 2 << 2);
    EXPECT_EQ(window(), (std::array<u8, 3>{0x86, 0x87, 0x88}));
    board.write<u16>(bank, 8 << 2);
    EXPECT_EQ(window(), (std::array<u8, 3>{0x80, 0x85, 0x8e}));
    board.write<u16>(bank, 7 << 2);
    EXPECT_EQ(window(), (std::array<u8, 3>{0x80, 0x80, 0x80}));
    board.write<u16>(bank, 12 << 2 | 0x1003);  // past the rows: bank 0
    EXPECT_EQ(window(), (std::array<u8, 3>{0x80, 0x81, 0x82}));
    EXPECT_EQ(board.read<u16>(bank), 0x1233);  // the game's number over the bank's bits
}

TEST(RocknBoard, RocknTread1TakesEightBanksOfThreeBlocks) {
    BoardRig board("rockn1");
    number_the_blocks();
    board.write<u16>(0xa44000, 7 << 2);
    EXPECT_EQ(window(), (std::array<u8, 3>{0x95, 0x96, 0x97}));
}

// The interrupt comes every (4094 - register) x 100 + 200 ticks of 5 microseconds: every 1 ms at
// 4094, never at 4096 where that is 0, and every 52 ms at 4200, where it is -10400.
TEST(RocknBoard, TheTimerInterruptComesAsOftenAsItsRegisterSays) {
    for (const auto& [value, frames, count] :
         {std::tuple{0x0ffe, 2, 33}, {0x1000, 4, 0}, {0x1068, 4, 1}}) {
        BoardRig board("rockn1", level_four_counter());
        board.run_frames(1);
        board.write<u16>(0x104000, 0);
        board.write<u16>(sysregs + 2 * 12, u16(value));
        board.run_frames(frames);
        EXPECT_NEAR(board.read<u16>(0x104000), count, 1) << value;
    }
}

// At 4096 the period is 0 ticks, which no count is a multiple of; past it the period grows again.
TEST(RocknBoard, ATimerRegisterPastItsRangeLeavesThePeriodBounded) {
    BoardRig board("rockn1");
    for (const u16 value : {0x0ffe, 0x1000, 0x1001, 0xffff}) {
        board.write<u16>(sysregs + 2 * 12, value);
        board.run_frames(2);
    }
}

// Every board keeps the work RAM at 0x500000, wherever its layers lie.
TEST(RocknBoard, EveryMainCpuHasItsRamAt0x500000) {
    for (const char* game : {"tetrisp2", "rockn1", "rockn2", "rocknms"}) {
        BoardRig board(game);
        board.write<u16>(0x50fffe, 0x1234);
        EXPECT_EQ(board.read<u16>(0x50fffe), 0x1234) << game;
    }
}

// The program reads its controls at 0xbe0002 and 0xbe0004.
TEST(RocknBoard, EveryControlReachesTheProgram) {
    for (const char* game : {"tetrisp2", "rockn1", "rockn2"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(
            controls_out_of_reach<u16>(
                board,
                [&] {
                    return std::vector<u16>{board.read<u16>(0xbe0002), board.read<u16>(0xbe0004)};
                }),
            std::vector<std::string>{});
    }
}

// Rock'n MegaSession's panels are the second player's; the latch from the second CPU takes the
// place of the first two of them in the word that the program reads.
TEST(RocknBoard, MegaSessionsPanelsAreTheSecondPlayersAndTwoAreLost) {
    BoardRig board("rocknms");
    EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
    const auto lost_as = [](u32 type, u32 mask) {
        return "type " + std::to_string(type) + " player 2 mask " + std::to_string(mask);
    };
    const std::vector<std::string> lost = {lost_as(IPT_STICK_UP, 1), lost_as(IPT_STICK_DOWN, 2)};
    EXPECT_EQ(controls_out_of_reach<u16>(
                  board,
                  [&] {
                      return std::vector<u16>{board.read<u16>(0xbe0002), board.read<u16>(0xbe0004)};
                  }),
              lost);
}

TEST(RocknBoard, MegaSessionsLatchesCarryTheWordInverted) {
    BoardRig board("rocknms");
    board.write<u16>(0xa00000, 0x1234);
    EXPECT_EQ(board.read<u16>(0xbe0002, 1), 0xedcb);
    board.write<u16>(0xb00000, 0xfffe, 1);
    EXPECT_EQ(board.read<u16>(0xbe0002) & 3, 1);
    EXPECT_EQ(board.read<u16>(0xbe0002) & ~3, input_port_read(0) & ~3);
}

}  // namespace
}  // namespace vesk
