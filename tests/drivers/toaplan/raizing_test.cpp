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

// The eight latches from each side: the 68000's commands at 0x500020 + 2n go to latch n (0x500060
// to latch 6), the Z80 reads latches 0 and 1 at ports 0x48 and 0x4a, writes latches 4, 5 and 7 at
// ports 0x40, 0x42 and 0x46 (0x44 is refused), and the 68000 reads latches 4 to 7 at 0x500008 on;
// both reach every latch at 0x600000 + 2n and 0xf000 + n.
TEST(Batrider, EachLatchIsReachedWhereEachSideReachesIt) {
    BoardRig board("batrider");
    board.write<u16>(0x500020, 0x11);
    board.write<u16>(0x500022, 0x22);
    EXPECT_EQ(board.in(0x48, sound_cpu), 0x11);
    EXPECT_EQ(board.in(0x4a, sound_cpu), 0x22);
    EXPECT_EQ(board.read(0xf001, sound_cpu), 0x22);
    board.write<u16>(0x50002e, 0x77);
    EXPECT_EQ(board.read<u16>(0x60000e), 0x77);
    EXPECT_EQ(board.read<u16>(0x50000e), 0x77);

    board.out(0x42, 0x55, sound_cpu);
    EXPECT_EQ(board.read<u16>(0x50000a), 0x55);
    board.write<u16>(0x500060, 0x66);
    board.out(0x44, 0x99, sound_cpu);  // refused: latch 6 keeps what the 68000 wrote
    EXPECT_EQ(board.read<u16>(0x50000c), 0x66);
    EXPECT_EQ(board.read(0xf006, sound_cpu), 0x66);
    board.out(0x46, 0x88, sound_cpu);
    EXPECT_EQ(board.read<u16>(0x50000e), 0x88);
    board.write(0xf004, 0x44, sound_cpu);
    EXPECT_EQ(board.read<u16>(0x600008), 0x44);
    EXPECT_EQ(board.read<u16>(0x500008), 0x44);
}

}  // namespace
}  // namespace vesk
