// The Namco three-Z80 board's custom I/O chips: coins into credits, the joysticks' codes, and the
// chip's own answers.
#include <gtest/gtest.h>

#include "core/input_code.h"
#include "core/input_port_list.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 data_window = 0x7000;
constexpr u32 command_register = 0x7100;

// Holds a control of that type down, or lets it go, from the next frame on.
void set_held(u32 type, bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == input_type(type)) entry.default_value = held ? 0 : entry.mask;
    }
}

// The credits that the chip reports in a frame with the control held, as the program reads them
// once a frame; the frame after lets it go.
u8 credits_with(BoardRig& board, u32 type) {
    set_held(type, true);
    board.run_frames(1);
    const u8 credits = board.read(data_window);
    set_held(type, false);
    board.run_frames(1);
    return credits;
}

TEST(GalagaCustomIo, CoinsAndStartsGoThroughToTheCredits) {
    BoardRig board("galaga");
    board.write(command_register, 0xe1);  // credit mode, with no credits
    board.write_bytes(data_window + 1, {1, 2});
    board.write(data_window + 7, 0);  // one coin, two credits
    board.write(command_register, 0x71);
    EXPECT_EQ(board.read(data_window), 0x00);

    EXPECT_EQ(credits_with(board, IPT_COIN1), 0x02);
    EXPECT_EQ(board.read(data_window), 0x02);            // a coin counts once
    for (const u8 credits : {0x04, 0x06, 0x08, 0x10}) {  // in BCD
        EXPECT_EQ(credits_with(board, IPT_COIN2), credits);
    }
    EXPECT_EQ(credits_with(board, IPT_START1), 0x09);
    EXPECT_EQ(credits_with(board, IPT_START2), 0x07);
}

TEST(GalagaCustomIo, FreePlayShowsAHundredCredits) {
    BoardRig board("galaga");
    board.write(command_register, 0xe1);
    board.write(command_register, 0x71);  // no coinage written: the first slot is free
    EXPECT_EQ(board.read(data_window), 0xa0);
    EXPECT_EQ(credits_with(board, IPT_START1), 0x99);
}

TEST(GalagaCustomIo, UnknownCommandsAndOffsetsReadAllOnes) {
    BoardRig board("galaga");
    board.write(command_register, 0x55);
    EXPECT_EQ(board.read(data_window), 0xff);
    EXPECT_EQ(board.read(command_register), 0x55);
    board.write(command_register, 0x71);
    EXPECT_EQ(board.read(data_window + 9), 0xff);
}

TEST(DigDugCustomIo, CountsTwoSlotsAndReportsFourWayDirections) {
    BoardRig board("digdug");
    board.write(command_register, 0xc1);
    board.write_bytes(data_window + 2, {0x11, 0x12, 0x02, 0x01});  // the high nibbles are ignored
    board.write(data_window + 8, 0);
    board.write(command_register, 0x71);

    EXPECT_EQ(credits_with(board, IPT_COIN2), 0x00);  // one of the two coins slot 2 asks for
    EXPECT_EQ(credits_with(board, IPT_COIN2), 0x01);
    EXPECT_EQ(credits_with(board, IPT_COIN1), 0x03);

    EXPECT_EQ(board.read(data_window + 1) & 0x0f, 8);  // centred
    set_held(IPT_STICK_DOWN, true);
    board.run_frames(1);
    EXPECT_EQ(board.read(data_window + 1) & 0x0f, 4);
}

TEST(XeviousCustomIo, ReportsDirectionsThroughItsTableAndCountsThreeSlots) {
    BoardRig board("xevious");
    board.write(command_register, 0xa1);
    board.write(data_window, 0);  // credit mode
    board.write_bytes(data_window + 1, {1, 3, 1, 1, 2, 1, 0});
    board.write(command_register, 0x71);

    EXPECT_EQ(credits_with(board, IPT_SERVICE1), 0x03);  // the third slot: three credits a coin
    EXPECT_EQ(credits_with(board, IPT_COIN2), 0x03);
    EXPECT_EQ(credits_with(board, IPT_COIN2), 0x04);

    EXPECT_EQ(board.read(data_window + 1) & 0x0f, 8);
    set_held(IPT_STICK_UP, true);
    set_held(IPT_STICK_RIGHT, true);
    board.run_frames(1);
    EXPECT_EQ(board.read(data_window + 1) & 0x0f, 1);

    board.write(command_register, 0xa1);
    board.write(data_window, 5);  // switch mode: the raw port
    board.write(command_register, 0x71);
    EXPECT_EQ(board.read(data_window + 1) & 0x0f, 0x0c);
}

TEST(XeviousCustomIo, CommandSeventyFourAnswersByItsFirstByte) {
    BoardRig board("xevious");
    board.write(command_register, 0x74);
    for (const auto& [first, answer] : {std::pair{0x80, 0x05}, {0x10, 0x05}, {0x00, 0x95}}) {
        board.write(data_window, u8(first));
        EXPECT_EQ(board.read(data_window + 3), answer) << first;
        EXPECT_EQ(board.read(data_window + 2), 0x00);
    }
}

TEST(GalagaBoard, RedrawsTheCharactersThatChange) {
    BoardRig board("galaga");
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.draw();
    const std::vector<u32> before = draw_picture();
    const u8 color = board.read(0x8445);  // of the cell in row 2, column 5
    board.write(0x8445, u8(color + 1));
    EXPECT_NE(draw_picture(), before);
    board.write(0x8445, color, 1);  // the sub CPU's write marks it too
    EXPECT_EQ(draw_picture(), before);
}

TEST(BosconianCustomIo, KeepsTheScoreAndFlagsTheBonuses) {
    BoardRig board("bosco");
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.write(command_register, 0x84);
    board.write_bytes(data_window + 1, {0x20, 0x00, 0x20});  // the first bonus at 2,000
    board.write_bytes(data_window + 1, {0x30, 0x01});        // then every 10,000
    board.write(command_register, 0xc1);
    board.write(command_register, 0x64);
    for (const u8 code : {0xa1, 0xa1, 0x87, 0x81}) board.write(data_window, code);  // 2,060
    board.write(data_window, 0x33);  // no such code: nothing is added

    board.write(command_register, 0x94);
    EXPECT_EQ(board.read(data_window), 0x40) << "the first bonus";
    EXPECT_EQ(board.read(data_window), 0x00) << "the next is at 10,000";
    EXPECT_EQ(board.read(data_window + 1), 0x00);
    EXPECT_EQ(board.read(data_window + 2), 0x20);
    EXPECT_EQ(board.read(data_window + 3), 0x60);
    EXPECT_EQ(board.read(data_window + 4), 0xff);
}

// Look-up PROMs that send every pen to colour 0, and blank graphics: nothing but the stars shows.
void bosco_blank_roms(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region == REGION_TYPE_PROMS) std::ranges::fill(bytes, 0x0f);
}

int star_pixels(const BoardRig& board) {
    int stars = 0;
    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 288; ++x) stars += board.color_at(x, y) >= 32;
    }
    return stars;
}

TEST(BosconianBoard, TheStarsStayOffUntilTheProgramTurnsThemOn) {
    BoardRig board("bosco", bosco_blank_roms);
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.draw();
    EXPECT_EQ(star_pixels(board), 0);
    board.write(0x9840, 0x00);
    board.draw();
    EXPECT_GT(star_pixels(board), 0);
}

}  // namespace
}  // namespace vesk
