// System 18: the sound CPU's sample bank is chosen by the top bits of its latch.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(System18, TheBankLatchPicksARunOfBanksByItsTopBits) {
    BoardRig board("shdancer");
    const std::span<u8> sound = region_bytes(REGION_TYPE_CPU2);
    constexpr int sound_cpu = 1;
    struct Case {
        u8 latch;
        u32 bank;
    };
    for (const Case c : {Case{0x03, 0x03}, Case{0x45, 0x15}, Case{0x81, 0x31}, Case{0xdf, 0x6f}}) {
        board.out(0xa0, c.latch, sound_cpu);
        const u32 offset = 0x10000 + c.bank * 0x2000 + 0x123;
        sound[offset % sound.size()] = u8(c.bank ^ 0x5a);
        EXPECT_EQ(board.read(0xa123, sound_cpu), u8(c.bank ^ 0x5a)) << int(c.latch);
    }
}

}  // namespace
}  // namespace vesk
