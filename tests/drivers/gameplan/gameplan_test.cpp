// Game Plan's board: the video generator's steps, colours and clears, and the sound link's enable.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr u32 video = 0x2000;
constexpr u32 white = 0, cyan = 1, magenta = 2, black = 7;

// Register 0 chooses what the next write to register 1 means, so the order of the two writes
// matters.
void command(BoardRig& board, u8 command, u8 data) {
    board.write(video + 0, command);
    board.write(video + 1, data);
}

// Command 1 loads X and command 2 loads Y; later plots step on from this position.
void place(BoardRig& board, u8 x, u8 y) {
    command(board, 1, x);
    command(board, 2, y);
}

TEST(GamePlan, APlotStepsEachWayThatItsBitsSayAndPlotsTheColourOfRegisterThree) {
    BoardRig board("killcom");
    place(board, 10, 20);
    board.write(video + 0, 0);
    board.write(video + 3, magenta);
    // The step comes before the plot: from (10, 20) the pixel lands on (11, 21). Adding 0x40 and
    // 0x80 turns the X and Y steps back.
    board.write(video + 1, 0x30);  // both forwards
    board.draw();
    EXPECT_EQ(board.color_at(11, 21), magenta);
    board.write(video + 1, 0xf0);  // both back
    board.write(video + 1, 0x00);  // no step
    board.draw();
    EXPECT_EQ(board.color_at(10, 20), magenta);
    EXPECT_EQ(board.color_at(10, 21), white);
}

// Register 3 has three bits; a loaded state may hold any byte in their place.
TEST(GamePlan, ALoadedColourIsThreeBitsAsTheRegistersIs) {
    BoardRig board("killcom");
    place(board, 10, 20);
    board.write(video + 0, 0);
    std::vector<u8> image = state_image_save();
    set_state_entry<u8>(image, "gameplan 0 1", 0xfe);
    ASSERT_TRUE(state_image_load(image));
    // Register 3 isn't written after the load, so the plot has to use the loaded byte: 0xfe & 7 is
    // 6.
    board.write(video + 1, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(10, 20), 6);
}

TEST(GamePlan, OnKaosEachPlotCarriesItsOwnColour) {
    BoardRig board("kaos");
    place(board, 40, 50);
    board.write(video + 0, 0);
    board.write(video + 3, magenta);
    board.write(video + 1, 0x00);
    board.draw();
    // The plot's own data byte, 0x00, gives pen 7 here; the magenta left in register 3 is ignored.
    EXPECT_EQ(board.color_at(40, 50), black);
}

// A clear colour requested through register 3 survives register 2's request on MegaTack alone.
TEST(GamePlan, MegaTackKeepsARequestedClearColour) {
    for (const auto& [game, cleared_to] : {std::pair{"megatack", cyan}, {"killcom", magenta}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write(video + 0, 0);
        board.write(video + 3, magenta);  // the current colour
        board.write(video + 0, 1);
        // Only the low three bits count: 0xf9 gives 1, cyan.
        board.write(video + 3, 0xf8 | cyan);
        // Killcom takes the current colour, magenta, in place of the cyan; the 7 written is not
        // the clear colour.
        board.write(video + 2, 7);
        // Command 3 carries out the clear, so both requests must come first.
        command(board, 3, 0);
        board.draw();
        EXPECT_EQ(board.color_at(100, 100), cleared_to);
    }
}

TEST(GamePlan, ACommandWrittenWhileTheLinkIsDisabledIsLost) {
    BoardRig board("challeng");
    constexpr u32 link = 0x3000, sound_via = 0x0800;
    board.write(link + 1, 0x11);
    EXPECT_EQ(board.read(sound_via + 5, 1), 0x40);
    // Reading register 0 takes the command and drops the pending flag that register 5 shows as
    // 0x40.
    EXPECT_EQ(board.read(sound_via + 0, 1), 0x11);
    EXPECT_EQ(board.read(sound_via + 5, 1), 0x00);

    board.write(link + 12, 0xc0);  // disabled
    board.write(link + 1, 0x22);
    EXPECT_EQ(board.read(sound_via + 5, 1), 0x00);
    // The last accepted command stays readable, which shows that 0x22 never replaced it.
    EXPECT_EQ(board.read(sound_via + 0, 1), 0x11);

    board.write(link + 12, 0xe0);  // enabled
    board.write(link + 1, 0x33);
    board.write(sound_via + 2, 0x44, 1);
    EXPECT_EQ(board.read(sound_via + 0, 1), 0x33);
    EXPECT_EQ(board.read(link + 0), 0x44);
}

}  // namespace
}  // namespace vesk
