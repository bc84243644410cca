// Battle Garegga's and Batrider's links with their Z80, and the banks and windows that the
// programs choose.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

TEST(BattleGaregga, TheZ80BankStaysInsideItsRegion) {
    BoardRig board("battleg");
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
    program[0x10000 + 2 * 0x4000] = 0x5a;  // page 12, the third banked one
    board.write(0xe00a, 12, sound_cpu);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0x5a);

    // Below 10 the page wraps as four address lines would, and the bank wraps round the region.
    const size_t wrapped_page = (0x10000 + 9 * 0x4000) % program.size();
    program[wrapped_page] = 0x77;
    board.write(0xe00a, 3, sound_cpu);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0x77);
}

TEST(Batrider, TheProgramWindowWrapsRoundTheZ80sRom) {
    BoardRig board("batrider");
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
    const size_t last = (0x7fffe + 0x8000) % program.size();
    program[last] = 0x12;
    program[last + 1] = 0x34;
    EXPECT_EQ(board.read<u16>(0x37fffe), 0x1234);
    program[0x7ffe] = 0xab;  // below 32 KB the window shows the ROM as it is
    EXPECT_EQ(board.read<u16>(0x307ffe), 0xab00 | program[0x7fff]);
}

TEST(Batrider, ARepliesLatchWrittenByTheZ80IsReadByThe68000) {
    BoardRig board("batrider");
    board.out(0x40, 0x5c, sound_cpu);
    EXPECT_EQ(board.read<u16>(0x500008), 0x5c);
    board.write<u16>(0x500020, 0x21);  // a command, read by the Z80 on port 0x48
    EXPECT_EQ(board.in(0x48, sound_cpu), 0x21);
}

}  // namespace
}  // namespace vesk
