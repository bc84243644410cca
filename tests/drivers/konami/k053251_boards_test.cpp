// Konami's boards that order their layers with the K053251: the service switch held while a
// blank EEPROM is set up, the answer a board gives itself with the sound off, the Z80's program
// banks, Moo Mesa's interrupts and sprite RAM, X-Men's background pen, Xexex's line-drawn
// background, and Over Drive's byte lanes.
#include <gtest/gtest.h>

#include <utility>

#include "core/cabinet.h"
#include "core/machine.h"
#include "core/regions.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(K053251Boards, ABlankEepromShowsTheServiceSwitchHeldForTheFirstReads) {
    struct Case {
        const char* game;
        u32 port;
        u16 service;
        int reads;
        bool word = true;  // the 68000 boards; the KONAMI CPU reads a byte
    };
    const Case cases[] = {
        {"xmen", 0x10a004, 0x4000, 10},          {"xexex", 0x0dc002, 0x0008, 10},
        {"moo", 0x0dc002, 0x0008, 10},           {"asterix", 0x380002, 0x0400, 10},
        {"gijoe", 0x1e4002, 0x0800, 2720},       {"simpsons", 0x1f81, 0x01, 10, false},
        {"vendetta", 0x5fd0, 0x04, 1000, false},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        const auto service = [&] {
            return (c.word ? board.read<u16>(c.port) : board.read(c.port)) & c.service;
        };
        for (int read = 0; read < c.reads; ++read) {
            ASSERT_EQ(service(), 0) << c.game << " read " << read;
        }
        EXPECT_EQ(service(), c.service) << c.game;
    }
}

TEST(K053251Boards, WithTheSoundOffTheBoardAnswersTheCommandsTheGameWaitsFor) {
    struct Case {
        const char* game;
        u32 command, status;
    };
    const Case cases[] = {{"xmen", 0x10804c, 0x108054},
                          {"xexex", 0x0d600c, 0x0d6014},
                          {"moo", 0x0d600c, 0x0d6014},
                          {"gijoe", 0x1c000c, 0x1c0014}};
    for (const Case& c : cases) {
        BoardRig board(c.game);
        const auto command = [&](u16 data) {
            const int sample_rate = std::exchange(Machine->audio_sample_rate, 0);
            board.write<u16>(c.command, data);
            Machine->audio_sample_rate = sample_rate;
            board.run_frames(1);  // where the latch takes it
        };
        command(0x12);
        EXPECT_EQ(board.read<u16>(c.status), 0) << c.game;
        command(0xfe);
        EXPECT_EQ(board.read<u16>(c.status), 0x7f) << c.game;
    }
}

TEST(K053251Boards, TheZ80PagesItsProgramFrom0x10000) {
    for (const char* game : {"xmen", "xexex", "moo"}) {
        BoardRig board(game);
        region_bytes(REGION_TYPE_CPU2)[0x24000] = 0xa5;
        board.write(0xf800, 5, 1);
        EXPECT_EQ(board.read(0x8000, 1), 0xa5) << game;
    }
}

TEST(K053251Boards, MooMesasSpriteRamGivesTheChipTheFirstEightWordsOfEach128) {
    BoardRig board("moo");
    board.write<u16>(0x190000 + 2 * 0x80, 0x1234);
    EXPECT_EQ(K053247_word_r(8, 0), 0x1234);
    board.write<u16>(0x190000 + 2 * 0x08, 0x5678);
    EXPECT_EQ(K053247_word_r(8, 0), 0x1234);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x08), 0x5678);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x80), 0x1234);
}

TEST(K053251Boards, MooMesasSoundStatusReads0x0eAs0x0f) {
    BoardRig board("moo");
    board.write(0xf000, 0x0e, 1);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x0d6014), 0x0f);
    board.write(0xf000, 0x0d, 1);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x0d6014), 0x0d);
}

// A 68000 program that waits with interrupts open and counts levels 4 and 5 in the bytes at
// 0x180000 and 0x180001; level 5 first copies the count of level 4 to 0x180002.
void moo_counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
    const auto put = [&](u32 address, std::initializer_list<u16> words) {
        put_68000_words(bytes, address, words);
    };
    std::fill_n(bytes.begin(), 0x600, 0);
    put(0x000, {0x0018, 0x8000, 0x0000, 0x0400});  // stack, start
    put(0x070, {0x0000, 0x0500, 0x0000, 0x0510});  // levels 4 and 5
    put(0x400, {0x46fc, 0x2000, 0x60fe});          // move #$2000,sr; bra *
    put(0x500, {0x5239, 0x0018, 0x0000, 0x4e73});  // addq.b #1,$180000; rte
    // move.b $180000,$180002; addq.b #1,$180001; rte
    put(0x510, {0x13f9, 0x0018, 0x0000, 0x0018, 0x0002, 0x5239, 0x0018, 0x0001, 0x4e73});
}

// One account of the board has the first interrupt of a frame as level 4; the board's timing
// has level 5 first, in the picture, and level 4 at the vertical blank, which this follows.
TEST(K053251Boards, MooMesaTakesLevel5InThePictureAndLevel4AtTheVerticalBlank) {
    BoardRig board("moo", moo_counting_program);
    // Raised at the vertical blank, level 4 is taken as the next frame begins.
    board.run_frames(2);
    EXPECT_EQ(board.read(0x180000), 1);
    EXPECT_EQ(board.read(0x180001), 0);  // the sprite chip keeps level 5 shut

    board.write<u16>(0x0c2004, 0x0010);  // K053246 register 5 bit 4
    board.run_frames(1);
    EXPECT_EQ(board.read(0x180000), 2);
    EXPECT_EQ(board.read(0x180001), 1);  // within the frame
    EXPECT_EQ(board.read(0x180002), 2);  // after the level 4 that the frame began with
}

TEST(K053251Boards, XMensBackgroundIsPen1OfItsColour) {
    BoardRig board("xmen", patterned_rom_with({{"gfx1.bin", {}}, {"gfx2.bin", {}}}));
    board.write<u16>(0x108060 + 2 * 10, 2 << 3);  // input 4's palette bank: colour 32
    board.draw();
    const Rectangle& area = Machine->visible_area;
    EXPECT_EQ(board.color_at(area.min_x, area.min_y), 16u * 32 + 1);
    EXPECT_EQ(board.color_at(area.max_x, area.max_y), 16u * 32 + 1);
}

TEST(K053251Boards, XexexDrawsOnlyTheBackgroundLinesThatHaveAnEntry) {
    BoardRig board("xexex", patterned_rom_with({{"gfx1.bin", {}}, {"gfx2.bin", {}}}));
    for (u32 color = 16; color < 32; ++color) {  // colour 1 white
        board.write<u16>(0x1b0000 + 4 * color, 0x00ff);
        board.write<u16>(0x1b0000 + 4 * color + 2, 0xffff);
    }
    board.write<u16>(0x0c8000 + 2 * 4, 0x01);  // lines along the screen, no clipping mode
    // The first line of the screen takes entry 16: colour 1, ROM from 0, a step of half a byte.
    const u32 entry = 0x0c6000 + 16 * 8;
    board.write<u16>(entry, 0x0001);
    board.write<u16>(entry + 4, 0x0040);
    board.draw();

    const Rectangle& area = Machine->visible_area;
    const u32 fill = board.color_at(area.min_x, area.min_y + 1);
    bool drawn = false;
    for (int x = area.min_x; x <= area.max_x; ++x) {
        drawn |= board.color_at(x, area.min_y) != fill;
        EXPECT_EQ(board.color_at(x, area.min_y + 1), fill) << x;  // entry 17 is empty
    }
    EXPECT_TRUE(drawn);
}

TEST(K053251Boards, OverDrivesControlActsOnlyOnAWrittenLowByte) {
    BoardRig board("overdriv");
    const u32 before = coin_counts[0];
    board.write<u8>(0x1f0000, 0xff);  // the high byte alone
    EXPECT_EQ(coin_counts[0], before);
    board.write<u16>(0x1f0000, 0x0010);
    EXPECT_EQ(coin_counts[0], before + 1);
}

TEST(K053251Boards, OverDrivesK051316sLieInTheHighBytes) {
    BoardRig board("overdriv");
    board.write<u8>(0x210001, 0x55);  // the low half of the word: no chip there
    EXPECT_EQ(K051316_ram_0_r(0), 0);
    board.write<u8>(0x210000, 0xaa);
    EXPECT_EQ(K051316_ram_0_r(0), 0xaa);
    EXPECT_EQ(board.read<u16>(0x210000), 0xaa00);
}

}  // namespace
}  // namespace vesk
