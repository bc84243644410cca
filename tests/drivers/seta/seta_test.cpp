#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/seta/seta_video.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Tile 1 of every graphics region is pen 15 throughout, every other tile blank.
void only_tile_1(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX3) return;
    const size_t tile_bytes = 64;  // of each half of a sprite ROM and of a split layer's
    const size_t half = bytes.size() / 2;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (i % half) / tile_bytes == 1 ? 0xff : 0;
}

// thunderl's map.
constexpr u32 sprite_ram = 0xd00000;
constexpr u32 upper_codes = 0xe00000 + 0x2000;  // drawn while control 2 holds bits 5 and 6 alike
constexpr u32 attributes = 0x400;               // bytes into a half

// Sprite 0 is drawn at attribute X + 16, and at the screen's height less its Y + 6.
TEST(Seta, ASpriteLandsWhereItsWordsPlaceIt) {
    BoardRig board("thunderl", only_tile_1);
    board.write<u16>(upper_codes, 0x0001);
    board.write<u16>(upper_codes + attributes, u16(3 << 11 | 84));
    board.write<u16>(sprite_ram, 0x7a);
    board.draw();
    EXPECT_EQ(board.extent_of(3 * 16 + 15), (Rectangle{100, 115, 112, 127}));

    // A flip of the sprite's own bit draws it the same, mirrored; the pen is the same throughout.
    board.write<u16>(upper_codes, 0x8001);
    board.draw();
    EXPECT_EQ(board.extent_of(3 * 16 + 15), (Rectangle{100, 115, 112, 127}));

    // With control 2's bits 5 and 6 apart, the lower half is drawn, and it holds nothing.
    board.write<u16>(sprite_ram + 2 * 0x301, 0x20);
    board.draw();
    EXPECT_TRUE(board.extent_of(3 * 16 + 15).empty());
}

// Bits 2 and 3 of video register 0 lock the coin slots out while clear, except on the boards that
// are not wired for it.
TEST(Seta, CoinLockoutsFollowTheControlRegisterWhereWired) {
    const std::pair<const char*, bool> cases[] = {{"thunderl", true}, {"blandia", false}};
    for (const auto& [game, wired] : cases) {
        BoardRig board(game);
        board.write<u16>(0x500000, 0x0008);
        EXPECT_EQ(coin_lockouts[0], wired) << game;
        EXPECT_FALSE(coin_lockouts[1]) << game;
    }
}

// Register 1 bits 3 to 5 pick a bank of samples, copied into the top of the chip's window.
TEST(Seta, TheSampleBankIsCopiedOnceIntoTheWindow) {
    BoardRig board("blandia");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    samples[0x100000] = 0x5a;  // banks 3 to 7 lie from 0x100000 on
    board.write<u16>(0x500002, 3 << 3);
    EXPECT_EQ(samples[0xc0000], 0x5a);

    samples[0xc0000] = 0;
    board.write<u16>(0x500002, 3 << 3);
    EXPECT_EQ(samples[0xc0000], 0) << "the same bank again copies nothing";
    board.write<u16>(0x500002, 1 << 3);
    EXPECT_EQ(samples[0xc0000], samples[0x40000]);
}

// The window is the sound region's own memory: a loaded state fills it again with the bank it last
// took, or with the 0s it held before the first. A reset forgets the selection, not the window.
TEST(Seta, ALoadedStateFillsTheWindowWithTheBankItHeld) {
    BoardRig board("blandia");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    samples[0x100000] = 0x5a;
    samples[0x40000] = 0xa5;
    const std::vector<u8> unselected = state_image_save();
    board.write<u16>(0x500002, 3 << 3);
    seta_sample_bank_reset();
    const std::vector<u8> bank_3 = state_image_save();
    board.write<u16>(0x500002, 1 << 3);

    ASSERT_TRUE(state_image_load(bank_3));
    EXPECT_EQ(samples[0xc0000], 0x5a);
    ASSERT_TRUE(state_image_load(unselected));
    EXPECT_EQ(samples[0xc0000], 0);
    board.write<u16>(0x500002, 1 << 3);
    EXPECT_EQ(samples[0xc0000], 0xa5);
}

// drgnunit's one layer: tile 1 at row 2, column 3 of bank 1, shown when the control word says so.
TEST(Seta, TheLayerShowsTheBankItsControlWordChooses) {
    BoardRig board("drgnunit", only_tile_1);
    const u32 bank_1 = 0x900000 + 0x2000;
    const u32 tile = 2 * 64 + 3;
    board.write<u16>(bank_1 + 2 * tile, 0x0001);
    board.write<u16>(bank_1 + 0x1000 + 2 * tile, 5);
    board.draw();
    EXPECT_TRUE(board.extent_of(5 * 16 + 15).empty());

    board.write<u16>(0x800004, 1 << 3);
    board.draw();
    // Moved two pixels to the left by the board's scroll offset.
    EXPECT_EQ(board.extent_of(5 * 16 + 15), (Rectangle{46, 61, 32, 47}));
}

void press(const char* name) {
    for (InputPort& entry : input_port_entries()) {
        if (entry.name && std::string_view(entry.name) == name) entry.default_value = 0;
    }
}

// The key port reads the row that the lowest set bit of byte-RAM word 0x85 selects, port 4 when
// none is set; its other words read ones, the coins, and 0.
TEST(Seta, KiwameReadsTheKeyRowItsSelectWordChooses) {
    BoardRig board("kiwame");
    press("P1 Pon");  // row 3, port 7
    board.run_frames(1);
    constexpr u32 select = 0xfffc00 + 2 * 0x85;
    const std::pair<u16, u16> cases[] = {
        {0x18, 0xfb}, {0x08, 0xfb}, {0x10, 0xff}, {0x00, 0xff}, {0x28, 0xfb}};
    for (const auto& [row_bits, expected] : cases) {
        board.write<u16>(select, row_bits);
        EXPECT_EQ(board.read<u16>(0xd00000), expected) << row_bits;
    }
    EXPECT_EQ(board.read<u16>(0xd00002), 0xffff);
    EXPECT_EQ(board.read<u16>(0xd00006), 0);

    // Only the low byte of each word exists, and a write of the high byte alone changes nothing.
    board.write<u16>(0xfffc10, 0x1234);
    EXPECT_EQ(board.read<u16>(0xfffc10), 0x34);
    board.write<u8>(0xfffc10, 0x56);
    EXPECT_EQ(board.read<u16>(0xfffc10), 0x34);
}

// A word written anywhere in the four 64 KB windows above msgundam's work RAM lands on it.
TEST(Seta, MsgundamWritesAboveItsWorkRamLandOnIt) {
    BoardRig board("msgundam");
    for (const u32 window : {0x210000u, 0x220000u, 0x230000u, 0x240000u}) {
        board.write<u16>(window + 0x1234, u16(window >> 16));
        EXPECT_EQ(board.read<u16>(0x201234), u16(window >> 16)) << std::hex << window;
    }
}

}  // namespace
}  // namespace vesk
