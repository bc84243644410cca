// New York New York: a colour for each byte of eight pixels, and page 0 in front of page 1.
#include <gtest/gtest.h>

#include "core/run_options.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

TEST(Nyny, EachByteOfPixelsTakesOneColour) {
    BoardRig board("nyny");
    constexpr u32 offset = 0x21 + 32 * 8;  // row 9, pixels 8-15
    board.write(0x0000 + offset, 0x81);    // the leftmost pixel in bit 0
    board.write(0x2000 + offset, 0x0e);
    board.draw();
    EXPECT_EQ(board.color_at(8, 9), 6u);
    EXPECT_EQ(board.color_at(15, 9), 6u);
    EXPECT_EQ(board.extent_of(6), (Rectangle{8, 15, 9, 9}));
    EXPECT_EQ(board.color_at(9, 9), 0u);

    board.write(0x4000 + offset, 0x02);  // page 1, behind
    board.write(0x6000 + offset, 0x03);
    board.draw();
    EXPECT_EQ(board.color_at(9, 9), 3u) << "page 0's unlit pixel shows page 1";
    EXPECT_EQ(board.color_at(8, 9), 6u);
}

// The first sound CPU's last ROM holds its vectors at the top of its 4 KB slot, and the CPU runs
// with the sound off: its answer reaches the main program.
TEST(Nyny, TheFirstSoundCpuStartsFromItsLastRomAndAnswersWithTheSoundOff) {
    std::vector<u8> last(0x800);
    const u8 program[] = {0x86, 0x5a, 0xb7, 0x90, 0x01, 0x20, 0xfe};  // LDAA, STAA 0x9001, BRA *
    std::ranges::copy(program, last.begin());
    last[0x7fe] = 0xf0;  // the reset vector, seen at 0xfffe
    last[0x7ff] = 0x00;
    const RomFiller fill = patterned_rom_with({{"cpu2-3.bin", last}});
    BoardRig board("nyny", [&](const RomFile& file, std::span<u8> bytes) {
        run_options.samplerate = 0;
        fill(file, bytes);
    });
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa300), 0x5a);
}

// PIA 0's ports A and B, and the coin that its CA1 line takes at each interrupt.
TEST(Nyny, EveryControlReachesThePia) {
    BoardRig board("nyny");
    board.write(0xa205, 0x06);  // port A's data, CA1 on a rising edge
    board.write(0xa207, 0x04);
    const auto missed = controls_out_of_reach<u8>(board, [&] {
        const u8 control_a = board.read(0xa205);
        return std::vector<u8>{control_a, board.read(0xa204), board.read(0xa206)};
    });
    EXPECT_TRUE(missed.empty()) << testing::PrintToString(missed);
}

}  // namespace
}  // namespace vesk
