// The Namco 6809 boards' custom I/O chips: coins and starts into the credits that the chips
// report, in both of their schemes, and Grobda's DAC.
#include <gtest/gtest.h>

#include <numeric>

#include "core/input_code.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr u32 chip1 = 0x4800;
constexpr u32 mode = 8;

// The controls of these boards read high when they are on.
void set_held(u32 type, bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == input_type(type)) entry.default_value = held ? entry.mask : 0;
    }
}

// The board with its CPUs stopped, so that the test alone uses the chips.
struct StoppedBoard : BoardRig {
    explicit StoppedBoard(std::string_view game) : BoardRig(game) {
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
    }
};

// What the chip returns at `offset` in a frame with the control held, as the program reads it
// once a frame; the frame after lets it go.
u8 read_with(BoardRig& board, u32 type, u32 address) {
    set_held(type, true);
    board.run_frames(1);
    const u8 value = board.read(address);
    set_held(type, false);
    board.run_frames(1);
    board.read(address);
    return value;
}

TEST(MappyCustomIo, CountsCoinsAndTakesThemForAStart) {
    StoppedBoard board("mappy");  // coinage setting 0: a coin a credit
    board.write(chip1 + mode, 3);
    EXPECT_EQ(board.read(chip1 + 3), 0);

    EXPECT_EQ(read_with(board, IPT_COIN1, chip1 + 0), 0x01);
    EXPECT_EQ(read_with(board, IPT_COIN2, chip1 + 0), 0x02) << "the chip counts slot 1 alone";
    EXPECT_EQ(read_with(board, IPT_COIN1, chip1 + 0), 0x01);
    EXPECT_EQ(board.read(chip1 + 3), 2);

    EXPECT_EQ(read_with(board, IPT_START2, chip1 + 1), 0x02);  // two credits' coins
    EXPECT_EQ(board.read(chip1 + 3), 0);
    EXPECT_EQ(read_with(board, IPT_START1, chip1 + 1), 0x00) << "no coins: the start is refused";

    board.write(chip1 + mode, 7);  // a mode that the chip does not know echoes the RAM
    board.write(chip1 + 1, 0x0a);
    EXPECT_EQ(board.read(chip1 + 1), 0x0a);
}

TEST(MappyCustomIo, DigDugIIAnswersOnlyOnceItsChipsAreEnabled) {
    StoppedBoard board("digdug2");
    board.write(chip1 + mode, 3);
    board.write(chip1 + 2, 0x07);
    EXPECT_EQ(board.read(chip1 + 2), 0x07);
    board.write(0x5009, 0);
    EXPECT_EQ(board.read(chip1 + 2), 0x00);
    board.write(0x5008, 0);  // resetting the sound CPU disables them again
    EXPECT_EQ(board.read(chip1 + 2), 0x07);
    board.write(0x5009, 0);
    Machine->mdesc->machine_reset_fn();  // and so does the board's reset
    EXPECT_EQ(board.read(chip1 + 2), 0x07);
}

TEST(MappyCustomIo, GrobdaCountsCreditsPerSlot) {
    StoppedBoard board("grobda");  // coinage setting 0 of both slots: three credits a coin
    board.write(chip1 + mode, 3);
    EXPECT_EQ(read_with(board, IPT_COIN1, chip1 + 0), 0x01);
    EXPECT_EQ(board.read(chip1 + 3), 3);
    EXPECT_EQ(read_with(board, IPT_START2, chip1 + 1), 0x02);
    EXPECT_EQ(board.read(chip1 + 3), 1);
    EXPECT_EQ(read_with(board, IPT_START2, chip1 + 1), 0x00) << "too few credits for two";
    EXPECT_EQ(board.read(chip1 + 3), 1);
}

TEST(MappyCustomIo, SuperPacManCountsFromItsLatches) {
    StoppedBoard board("superpac");
    board.write(chip1 + mode, 4);
    set_held(IPT_COIN1, true);
    board.run_frames(1);
    EXPECT_EQ(board.read(chip1 + 1), 1);
    EXPECT_EQ(board.read(chip1 + 1), 1) << "a coin held down counts once";
    set_held(IPT_COIN1, false);
    board.run_frames(1);
    EXPECT_EQ(board.read(chip1 + 1), 1);
}

TEST(MappyCustomIo, LibbleRabbleRefusesAStartWithoutCredits) {
    StoppedBoard board("liblrabl");
    board.write(0x6818, 1);
    EXPECT_EQ(read_with(board, IPT_START1, 0x6801), 0x00);
    EXPECT_EQ(read_with(board, IPT_COIN1, 0x6800), 0x01);
    EXPECT_EQ(board.read(0x6803), 1);
    EXPECT_EQ(read_with(board, IPT_START1, 0x6801), 0x01);
    EXPECT_EQ(board.read(0x6803), 0);
}

TEST(ToypopBoard, TheMergedViewReadsBackWhatItWrote) {
    StoppedBoard board("toypop");
    constexpr int m68000 = 2;
    board.write<u16>(0x180010, 0x1234, m68000);
    EXPECT_EQ(board.read<u16>(0x180010, m68000), 0x1234);
    EXPECT_EQ(board.read<u16>(0x190020, m68000), 0x0102) << "two pixels in each image word";
    EXPECT_EQ(board.read<u16>(0x190022, m68000), 0x0304);

    board.write<u8>(0x100000, 0x55, m68000);  // the high lane reaches no RAM
    EXPECT_EQ(board.read(0x2800), 0x00);
    board.write<u8>(0x100001, 0x66, m68000);
    EXPECT_EQ(board.read(0x2800), 0x66);
}

TEST(MappyBoard, RedrawsTheCellsThatChange) {
    StoppedBoard board("mappy");
    board.draw();
    const std::vector<u32> before = draw_picture();
    const u8 color = board.read(0x0845);  // of the cell in row 2, column 5
    board.write(0x0845, u8(color + 1));
    EXPECT_NE(draw_picture(), before);
    board.write(0x0845, color);
    EXPECT_EQ(draw_picture(), before);
}

// The DAC's level, as the sound CPU leaves it for a few frames.
double dac_level(BoardRig& board, u8 data) {
    board.write(0x0002, data, 1);
    fake_host.samples.clear();
    board.run_frames(4);
    const auto& samples = fake_host.samples;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
}

TEST(GrobdaBoard, TheDacTakesTheLowNibbleOfTheSample) {
    StoppedBoard board("grobda");
    fake_host.keep_samples = true;
    board.run_frames(1);
    const double low = dac_level(board, 0x03);
    EXPECT_NEAR(dac_level(board, 0xf3), low, 10) << "the bits above the sample are not heard";
    EXPECT_NEAR(dac_level(board, 0x53), low, 10);
    EXPECT_GT(dac_level(board, 0x0c), low + 1000);
}

}  // namespace
}  // namespace vesk
