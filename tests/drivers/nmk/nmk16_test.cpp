#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// Character 0 and the background tiles clear or pen 0, every other character and sprite pen 1.
// Bio-ship's tile map gives every tile of bank b the colour b.
void test_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    switch (file.region->region) {
    case REGION_TYPE_GFX1:
        std::ranges::fill(bytes, 0x11);
        std::fill_n(bytes.begin(), 32, 0xff);
        break;
    case REGION_TYPE_GFX2: std::ranges::fill(bytes, 0xff); break;
    case REGION_TYPE_GFX3:
    case REGION_TYPE_GFX4: std::ranges::fill(bytes, 0x11); break;
    case REGION_TYPE_GFX5:
        // "8" holds the even bytes of the map, the high bytes of its words.
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = file.entry->offset == 0 ? u8(i / 0x2000 << 4) : 0;
        }
        break;
    default: break;
    }
}

void end_frames(int count) {
    for (int i = 0; i < count; ++i) Machine->mdesc->video_eof_fn();
}

// A sprite of 2 x 3 tiles appears two frames after it is written; one at x 0x1f8 wraps to -8.
TEST(Nmk16, SpritesAreRectanglesOfTilesTwoFramesLate) {
    BoardRig board("hachamf", test_roms);
    const u32 sprite = 0x0f8000;
    for (const auto& [index, word] :
         {std::pair{0, 1}, {1, 0x21}, {3, 5}, {4, 100}, {6, 50}, {7, 3}}) {
        board.write<u16>(sprite + 2 * index, u16(word));
    }
    const u32 pen = 256 + 3 * 16 + 1;
    end_frames(1);
    board.draw();
    EXPECT_TRUE(board.extent_of(pen).empty());
    end_frames(1);
    board.draw();
    EXPECT_EQ(board.extent_of(pen), (Rectangle{100, 131, 50, 97}));

    board.write<u16>(sprite + 2, 0);
    board.write<u16>(sprite + 8, 0x1f8);
    end_frames(2);
    board.draw();
    EXPECT_EQ(board.extent_of(pen), (Rectangle{0, 7, 50, 65}));
}

// Urashima Mahjong's board has no background RAM: only the text and the sprites are drawn, over
// pen 0. Its text RAM is column by column.
TEST(Nmk16, UrashimaDrawsTextWithoutABackground) {
    BoardRig board("urashima", test_roms);
    board.write<u16>(0x09e000 + 2 * (3 + 2 * 32), 0x2001);
    board.draw();
    EXPECT_EQ(board.extent_of(512 + 2 * 16 + 1), (Rectangle{16, 23, 24, 31}));
    EXPECT_EQ(board.color_at(100, 100), 0u);
}

// The bank register takes any word, but the tile map holds eight banks: a bank wraps round them.
TEST(Nmk16, BioshipsBitmapBankWrapsRoundItsMap) {
    BoardRig board("bioship", test_roms);
    for (const auto& [bank, color] : {std::pair{0, 0}, {3, 3}, {9, 1}, {0xffff, 7}}) {
        board.write<u16>(0x084000, u16(bank));
        board.draw();
        EXPECT_EQ(board.color_at(40, 40), u32(color * 16 + 1)) << bank;
    }
}

// A bank write copies 64 KB of the chosen bank into its slot of the OKI's window, then the slot's
// 256 bytes of the phrase table again from the same place; the bank wraps round the ROM.
TEST(Nmk16, SampleBanksFillTheirSlotOfTheWindow) {
    BoardRig board("bjtwin", test_roms);
    const std::span<u8> rom = region_bytes(REGION_TYPE_SOUND2);
    for (const auto& [slot, data, source] :
         {std::tuple{2u, 1u, 0x50000u}, {0u, 0xffu, 0x130000u}, {3u, 0x13u, 0x70000u}}) {
        board.write<u16>(0x084020 + 2 * (4 + slot), u16(data));
        EXPECT_TRUE(std::equal(&rom[slot * 0x10000 + 0x400], &rom[slot * 0x10000 + 0x10000],
                               &rom[source + 0x400]))
            << slot;
        EXPECT_TRUE(
            std::equal(&rom[slot * 0x100], &rom[slot * 0x100 + 0x100], &rom[source + slot * 0x100]))
            << slot;
    }
}

// Filling slot 0 after slot 2 leaves slot 2's 256 bytes of the phrase table as slot 2's bank had
// them: slot 0's bank gives the rest of its 64 KB and its own part of the table.
TEST(Nmk16, FillingTheFirstSlotKeepsTheOtherSlotsPartsOfTheTable) {
    BoardRig board("bjtwin", test_roms);
    const std::span<u8> rom = region_bytes(REGION_TYPE_SOUND2);
    for (size_t i = 0; i < rom.size(); ++i) rom[i] = u8(i * 7 + (i >> 8) * 13 + (i >> 16) * 29);
    board.write<u16>(0x084020 + 2 * (4 + 2), 1);  // slot 2 from 0x50000
    board.write<u16>(0x084020 + 2 * (4 + 0), 5);  // slot 0 from 0x90000
    for (const auto& [to, from, length] : {std::tuple{0x000u, 0x90000u, 0x100u},
                                           {0x200u, 0x50200u, 0x100u},
                                           {0x400u, 0x90400u, 0xfc00u},
                                           {0x20000u, 0x50000u, 0x10000u}}) {
        EXPECT_TRUE(std::equal(&rom[to], &rom[to + length], &rom[from])) << std::hex << "at " << to;
    }
}

// Where each board's program reads its coins, sticks and switches. US AAF Mustang's sticks sit
// beside its coins, Task Force Harrier's one bank of switches and Hacha Mecha Fighter's second
// bank where the boards of their layouts keep them.
struct InputReads {
    const char* game;
    std::vector<u32> addresses;
};

const InputReads input_reads[] = {
    {"tharrier", {0x080000, 0x080002, 0x080008}},
    {"mustang", {0x080000, 0x080002, 0x080004}},
    {"mustangb", {0x080000, 0x080002, 0x080004}},
    {"vandyke", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"bioship", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"blkheart", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"acrobatm", {0x0c0000, 0x0c0002, 0x0c0008, 0x0c000a}},
    {"strahl", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"tdragon", {0x0c0000, 0x0c0002, 0x0c0008, 0x0c000a}},
    {"hachamf", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"macross", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"gunnail", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"macross2", {0x100000, 0x100002, 0x100008, 0x10000a}},
    {"tdragon2", {0x100000, 0x100002, 0x100008, 0x10000a}},
    {"bjtwin", {0x080000, 0x080002, 0x080008, 0x08000a}},
    {"nouryoku", {0x080000, 0x080002, 0x080008, 0x08000a}},
};

TEST(Nmk16, EveryControlAndSwitchReachesTheProgram) {
    for (const auto& [game, addresses] : input_reads) {
        SCOPED_TRACE(game);
        BoardRig board(game, test_roms);
        const std::function<std::vector<u16>()> reads = [&] {
            std::vector<u16> values;
            for (const u32 address : addresses) values.push_back(board.read<u16>(address));
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});

        const std::vector<u16> idle = reads();
        for (InputPort& entry : input_port_entries()) {
            if (input_type(entry.type) != IPT_DIP_NAME) continue;
            entry.default_value ^= entry.mask;
            board.run_frames(1);
            EXPECT_NE(reads(), idle) << entry.name << " " << entry.mask;
            entry.default_value ^= entry.mask;
        }
    }
}

}  // namespace
}  // namespace vesk
