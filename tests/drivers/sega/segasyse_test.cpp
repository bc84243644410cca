// System E: port 0xf7 chooses the processors' shown banks, the bank the window writes and the
// program bank; a control word in colour-RAM mode keeps five bits of address.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 vdp0_data = 0xba;
constexpr u32 vdp0_control = 0xbb;

TEST(SystemE, PortF7ChoosesTheShownTheWrittenAndTheProgramBanks) {
    BoardRig board("transfrm");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    rom[0x24000] = 0x5a;
    board.out(0xf7, 0xa5);
    EXPECT_EQ(board.read(0x8000), 0x5a);  // program bank 5
    board.write(0x8003, 0x77);            // into processor 0's bank 0, the one it does not show

    board.out(0xf7, 0x25);  // processor 0 now shows bank 0
    board.out(vdp0_control, 0x03);
    board.out(vdp0_control, 0x00);  // read from address 3
    EXPECT_EQ(board.in(vdp0_data), 0x77);
}

TEST(SystemE, ColourRamAddressesKeepFiveBits) {
    BoardRig board("transfrm");
    struct Case {
        u8 address;
        u8 data;
    };
    // 0xc005 and 0xc025 both name colour 5 of processor 0; each write steps to the next.
    for (const Case c : {Case{0x05, 0x03}, Case{0x25, 0x30}}) {
        board.out(vdp0_control, c.address);
        board.out(vdp0_control, 0xc0);
        board.out(vdp0_data, c.data);
        board.out(vdp0_data, 0x0c);
        const Rgb five = palette_get_color(5);
        EXPECT_EQ(five.red, (c.data & 0x03) << 6) << int(c.address);
        EXPECT_EQ(five.blue, (c.data & 0x30) << 2) << int(c.address);
        EXPECT_EQ(palette_get_color(6).green, 0xc0) << int(c.address);
    }
}

}  // namespace
}  // namespace vesk
