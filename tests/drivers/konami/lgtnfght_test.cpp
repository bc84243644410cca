// The TMNT family's later boards: the EEPROM set-up that a board without a stored image asks for,
// the bits that change on every read, Thunder Cross II's start buttons, and the sprite RAM of
// which only some words reach the K053245.
#include <gtest/gtest.h>

#include "core/input_code.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/machine_description.h"
#include "core/state_image.h"
#include "drivers/konami/k053245.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

void start_without_nvram() { Machine->mdesc->nvram_fn(nullptr, false); }

TEST(Lgtnfght, WithoutAStoredImageTheServiceSwitchReadsPressedTenTimes) {
    struct Case {
        const char* game;
        u32 address;
        u16 service;
    };
    const Case cases[] = {
        {"blswhstl", 0x700004, 0x0008},
        {"ssriders", 0x1c0102, 0x0080},
        {"thndrx2", 0x500200, 0x0800},
        {"prmrsocr", 0x120000, 0x0200},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        start_without_nvram();
        for (int read = 0; read < 10; ++read) {
            EXPECT_EQ(board.read<u16>(c.address) & c.service, 0) << c.game << " " << read;
        }
        EXPECT_EQ(board.read<u16>(c.address) & c.service, c.service) << c.game;
    }
}

TEST(Lgtnfght, SomeBitsChangeOnEveryRead) {
    struct Case {
        const char* game;
        u32 address;
        u16 toggle;
    };
    const Case cases[] = {
        {"blswhstl", 0x700004, 0x40},
        {"ssriders", 0x1c0102, 0x04},
        {"thndrx2", 0x500202, 0x08},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        const u16 first = board.read<u16>(c.address), second = board.read<u16>(c.address);
        EXPECT_EQ(first ^ second, c.toggle) << c.game;
    }
}

// Thunder Cross II's start buttons end each player's byte.
TEST(Lgtnfght, ThunderCross2sStartsAreBit7OfThePlayersBytes) {
    BoardRig board("thndrx2");
    const auto held = [&](u32 type, u32 address) {
        for (InputPort& entry : input_port_entries()) {
            if (input_type(entry.type) == input_type(type)) entry.default_value = 0;
        }
        board.run_frames(1);
        return (board.read<u16>(address) & 0x80) == 0;
    };
    EXPECT_FALSE((board.read<u16>(0x500200) & 0x80) == 0);
    EXPECT_TRUE(held(IPT_START1, 0x500200));
    EXPECT_TRUE(held(IPT_START2, 0x500202));
}

// Of each group of 0x20 words, the first and the eight words of a sprite reach the chip: a word
// whose offset has bit 0, 4 or 5 set is plain RAM, though it would name the same chip word.
TEST(Lgtnfght, OnlySomeWordsOfTheSpriteRamReachTheK053245) {
    BoardRig board("lgtnfght");
    constexpr u32 sprite_ram = 0x0b0000;
    struct Case {
        u32 word;
        u32 chip_word;
    };
    for (const Case c : {Case{0x02, 1}, {0x0e, 7}, {0x40, 8}, {0x1fce, 0x3ff}}) {
        board.write<u16>(sprite_ram + 2 * c.word, u16(0x4300 + c.word));
        for (const u32 beside : {0x01u, 0x10u, 0x20u}) {
            board.write<u16>(sprite_ram + 2 * (c.word | beside), 0x9999);
            EXPECT_EQ(board.read<u16>(sprite_ram + 2 * (c.word | beside)), 0x9999);
        }
        EXPECT_EQ(K053245_word_r(c.chip_word, 0), 0x4300 + c.word) << c.word;
        EXPECT_EQ(board.read<u16>(sprite_ram + 2 * c.word), 0x4300 + c.word) << c.word;
    }
}

// The back layers are dimmed when the level changes, in the colours they had then; a loaded state
// keeps those colours dimmed though the K053251 has given the layers others since.
TEST(Lgtnfght, ALoadedStateKeepsTheColoursThatWereDimmed) {
    BoardRig board("ssriders");
    board.write<u16>(0x1c0300, 0x70);
    board.draw();
    board.write<u16>(0x5c0712, 0x3f);
    board.write<u16>(0x5c0714, 0x3f);
    board.draw();
    const std::vector<u8> saved = state_image_save();
    board.draw();
    const std::vector<u8> unbroken = state_image_save();

    ASSERT_TRUE(state_image_load(saved));
    board.draw();
    EXPECT_EQ(state_image_save(), unbroken);
}

}  // namespace
}  // namespace vesk
