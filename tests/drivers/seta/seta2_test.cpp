// Seta's second-generation board: the sample banks copied into the X1-010's window, also from a
// loaded state, and the sprite list's entries placing their sprites.
#include <gtest/gtest.h>

#include "core/game_record.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/common/roms.h"
#include "drivers/common/table.h"
#include "support/board_rig.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

// Tile 0 of every element set draws pen 1 of its set; every other tile is blank.
void only_tile_0(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    const size_t quarter = bytes.size() / 4;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The lowest plane of sets 0 and 2 lies in the first quarter, low byte of each row.
        bytes[i] = i < 16 && i % 2 == 0 && i < quarter ? 0xff : 0;
    }
}

constexpr u32 pzlbowl_banks = 0x400300;
constexpr u32 myangel_banks = 0x700310;

TEST(Seta2, ASampleBankIsCopiedIntoItsSlotOfTheWindow) {
    BoardRig board("pzlbowl");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    ASSERT_EQ(samples.size(), 0x500000u);
    samples[0x100000 + 5 * 0x20000 + 7] = 0x5a;
    board.write<u16>(pzlbowl_banks + 2 * 3, 5);
    EXPECT_EQ(samples[3 * 0x20000 + 7], 0x5a);

    // A bank past the last is taken modulo the 32 there are, and logged.
    samples[0x100000 + 2 * 0x20000] = 0xa5;
    LogCapture log;
    board.write<u16>(pzlbowl_banks, 32 + 2);
    EXPECT_EQ(samples[0], 0xa5);
    EXPECT_NE(log.text().find("invalid sound bank 0022"), std::string::npos);
}

// The window is the sound region's own memory: a loaded state fills each slot again from the bank
// it names, and a slot that nothing had filled goes back to 0s.
TEST(Seta2, ALoadedStateFillsTheWindowFromItsBanks) {
    BoardRig board("pzlbowl");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    samples[0x100000 + 5 * 0x20000 + 7] = 0x5a;
    samples[0x100000 + 6 * 0x20000 + 7] = 0xa5;
    const std::vector<u8> unfilled = state_image_save();
    board.write<u16>(pzlbowl_banks + 2 * 3, 5);
    const std::vector<u8> bank_5_in_slot_3 = state_image_save();
    board.write<u16>(pzlbowl_banks + 2 * 3, 6);
    board.write<u16>(pzlbowl_banks, 6);

    ASSERT_TRUE(state_image_load(bank_5_in_slot_3));
    EXPECT_EQ(samples[3 * 0x20000 + 7], 0x5a);
    EXPECT_EQ(samples[7], 0);
    ASSERT_TRUE(state_image_load(unfilled));
    EXPECT_EQ(samples[3 * 0x20000 + 7], 0);
}

// A region with no bank above the window has nothing to copy, whatever bank is asked for.
TEST(Seta2, ASoundRegionWithoutBanksCopiesNothing) {
    static constexpr auto window_only =
        unnamed(join(rom_region(REGION_TYPE_CPU1, 0x200000), rom_interleaved(0, 0x100000, {"", ""}),
                     rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE),
                     rom_image(REGION_TYPE_SOUND1, "", 0x11ffff)));
    GameRecord game = *find_game_record("myangel");
    game.rom_list = window_only;
    BoardRig board(game);
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    const std::vector<u8> before(samples.begin(), samples.end());
    LogCapture log;
    board.write<u16>(myangel_banks + 2, 1);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), before.begin()));
    EXPECT_NE(log.text().find("invalid sound bank 0001"), std::string::npos);
}

// An entry at 0x3000 places its sprites at their own X and Y plus its offsets, except on pzlbowl,
// where they stand at their raw coordinates; bit 15 of its first word ends the list.
TEST(Seta2, AnEntryPlacesItsSpritesAndEndsTheList) {
    const std::tuple<const char*, u32, Rectangle> cases[] = {
        {"pzlbowl", 0x800000, {40, 47, 30, 37}},
        {"myangel", 0xc00000, {40 + 5, 47 + 5, 30 + 10, 37 + 10}},
    };
    for (const auto& [game, sprites, expected] : cases) {
        BoardRig board(game, only_tile_0);
        for (u32 i = 0; i < 0x40000; i += 2) board.write<u16>(sprites + i, 0);
        const u32 entry = sprites + 0x3000;
        board.write<u16>(entry, 0x8000);
        board.write<u16>(entry + 2, 5);
        board.write<u16>(entry + 4, 10);
        board.write<u16>(entry + 6, 0x0010);  // sprite 16, at byte 0x80
        // A second entry that the first ends before.
        board.write<u16>(entry + 8, 0x0000);
        board.write<u16>(entry + 14, 0x0011);
        const u32 sprite = sprites + 0x80;
        board.write<u16>(sprite, 40);
        board.write<u16>(sprite + 2, 30);
        board.write<u16>(sprite + 4, 3 << 5);  // colour 3
        board.write<u16>(sprite + 6, 0);
        board.write<u16>(sprite + 8, 200);  // sprite 17, which is never drawn
        board.write<u16>(sprite + 10, 100);
        board.write<u16>(sprite + 12, 3 << 5);
        board.draw();
        EXPECT_EQ(board.extent_of(3 * 16 + 1), expected) << game;
    }
}

}  // namespace
}  // namespace vesk
