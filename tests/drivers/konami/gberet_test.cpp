// Green Beret's interrupts: 32 calls a frame, at 30 frames a second, give one IRQ and, while the
// control register allows them, 16 NMIs.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The Z80 waits with interrupts on; the IRQ counts at d300, the NMI at d301.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    constexpr u8 wait[] = {0x31, 0x00, 0xd8, 0xed,
                           0x56, 0xfb, 0x18, 0xfe};  // ld sp; im 1; ei; jr $
    constexpr u8 irq[] = {0xe5, 0x21, 0x00, 0xd3, 0x34, 0xe1, 0xfb, 0xed, 0x4d};
    constexpr u8 nmi[] = {0xe5, 0x21, 0x01, 0xd3, 0x34, 0xe1, 0xed, 0x45};
    std::ranges::copy(wait, bytes.begin());
    std::ranges::copy(irq, bytes.begin() + 0x38);  // push hl; ld hl; inc (hl); pop hl; ei; reti
    std::ranges::copy(nmi, bytes.begin() + 0x66);  // push hl; ld hl; inc (hl); pop hl; retn
}

TEST(GreenBeret, OneIrqAndSixteenNmisAFrame) {
    BoardRig board("gberet", counting_program);
    constexpr u32 control = 0xe044;
    board.run_frames(1);
    const auto counted = [&](int frames) {
        board.write_bytes(0xd300, {0, 0});
        board.run_frames(frames);
        return std::pair{board.read(0xd300), board.read(0xd301)};
    };
    EXPECT_EQ(counted(3), (std::pair<u8, u8>{3, 0})) << "the NMI waits for the control register";
    board.write(control, 0x01);
    EXPECT_EQ(counted(3), (std::pair<u8, u8>{3, 48}));
}

}  // namespace
}  // namespace vesk
