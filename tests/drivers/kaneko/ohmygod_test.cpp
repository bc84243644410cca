// Oh My God!: the sample bank chosen by each game's bits and copied only when it changes.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 bank_register = 0x900000;

// Each 128 KB of the sample file is filled with a byte of its own.
void numbered_samples(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((i >> 17) + 1);
}

u8 window() { return region_bytes(REGION_TYPE_SOUND1)[0x20000]; }

TEST(OhmygodBoard, EachGameChoosesTheBankWithItsOwnBits) {
    for (const auto& [game, data] : {std::pair{"ohmygod", 0x0050}, {"naname", 0x0005}}) {
        BoardRig board(game, numbered_samples);
        EXPECT_EQ(window(), 1) << game << ": bank 0 after the reset";
        board.write<u16>(bank_register, u16(data));
        EXPECT_EQ(window(), 6) << game;
        board.write<u8>(bank_register, 0x0f);  // the high byte: coin counters only
        EXPECT_EQ(window(), 6) << game;
    }
}

TEST(OhmygodBoard, TheSameBankAgainCopiesNothing) {
    BoardRig board("naname", numbered_samples);
    board.write<u16>(bank_register, 3);
    region_bytes(REGION_TYPE_SOUND1)[0x20000] = 0x77;
    board.write<u16>(bank_register, 3);
    EXPECT_EQ(window(), 0x77);
    board.write<u16>(bank_register, 15);  // the last bank ends with the region
    EXPECT_EQ(window(), 16);
}

}  // namespace
}  // namespace vesk
