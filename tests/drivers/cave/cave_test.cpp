// DonPachi: a 16x16 tile of a layer, and sprites whose list puts their priorities out of order.
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 layer_0 = 0x300000;
constexpr u32 layer_0_control = 0x700000;
constexpr u32 sprites = 0x500000;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

TEST(DonPachi, ABigTileShowsAsFourSmallOnes) {
    BoardRig board("donpachi", graphics_of(0x00));
    // Unflipped, 16x16 tiles, scrolled so that the layer's corner is the screen's.
    write_words(board, layer_0_control, {0x8000 | 18, 0xa000 | (512 - 18), 0});
    write_words(board, layer_0 + 2 * (64 + 4), {0x0500, 0x0123});  // row 1, column 2
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123 * 4, .color = 5}), pixel(32, 16));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123 * 4 + 3, .color = 5}), pixel(40, 24));
}

TEST(DonPachi, ALaterSpriteStaysInFrontWhateverItsPriority) {
    BoardRig board("donpachi", graphics_of(0x00));
    const std::span<u8> pixels = region_bytes(REGION_TYPE_GFX1);
    pixels[2 * 256] = 7;  // the first pixel of two sprites
    pixels[3 * 256] = 9;
    const std::span<const u32> pens = Machine->colortable_pens;

    write_words(board, sprites, {0x0320, 2, 100, 50, 0x0101});  // priority 2, colour 3
    board.draw();
    EXPECT_EQ(board.color_at(100, 50), pens[3 * 256 + 7]);

    write_words(board, sprites + 16, {0x0410, 3, 100, 50, 0x0101});  // priority 1, colour 4
    board.draw();
    EXPECT_EQ(board.color_at(100, 50), pens[4 * 256 + 9]);

    // A sprite of no width is not drawn.
    write_words(board, sprites + 32, {0x0530, 2, 100, 50, 0x0001});
    board.draw();
    EXPECT_EQ(board.color_at(100, 50), pens[4 * 256 + 9]);
}

TEST(DonPachi, AnEarlierSpriteShowsThroughALaterOnesTransparentPixels) {
    BoardRig board("donpachi", graphics_of(0x00));
    const std::span<u8> pixels = region_bytes(REGION_TYPE_GFX1);
    pixels[2 * 256] = 7;
    pixels[3 * 256] = 9;
    const std::span<const u32> pens = Machine->colortable_pens;

    // The later sprite, one pixel to the left, has pen 0 where the earlier one has its pixel; in
    // order of priority and out of it.
    for (const u16 later : {0x0430, 0x0410}) {
        write_words(board, sprites, {0x0320, 2, 100, 50, 0x0101});
        write_words(board, sprites + 16, {later, 3, 99, 50, 0x0101});
        board.draw();
        EXPECT_EQ(board.color_at(100, 50), pens[3 * 256 + 7]) << later;
        EXPECT_EQ(board.color_at(99, 50), pens[4 * 256 + 9]) << later;
    }
}

constexpr int sound_cpu = 1;

TEST(Mazinger, TheSoundBufferHoldsThirtyTwoBytesAndReadsAllOnesWhenEmpty) {
    BoardRig board("mazinger");
    for (int i = 0; i < 33; ++i) board.out(0x10, u8(i + 1), sound_cpu);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(board.read<u16>(0x30006e), i + 1);
    EXPECT_EQ(board.read<u16>(0x30006e), 0xff);
}

TEST(PowerInstinct2, ALayersPriorityIsOneBitOfFour) {
    BoardRig board("pwrinst2");
    struct Case {
        u16 written;
        u16 stored;
    };
    for (const Case c : {Case{0x01, 0}, {0x02, 1}, {0x04, 2}, {0x08, 3}, {0x00, 3}, {0x12, 0x11}}) {
        board.write<u16>(0xb00004, c.written);
        EXPECT_EQ(board.read<u16>(0xb00004), c.stored) << c.written;
    }
}

// Air Gallet's loop on the interrupt cause: each pass at 0xcdca counts in RAM and takes the
// vertical blank's cause. Outside the blank the read puts the 68000 to sleep until the next
// interrupt, so the loop runs only while the beam is in the blank; Sailor Moon's board, without
// the speed-up, runs it all the time.
TEST(AirGallet, ItsWaitOnTheVerticalBlankSleepsTillTheNextInterrupt) {
    std::vector<u8> program(0x10000);
    const auto put = [&](u32 address, std::initializer_list<u16> words) {
        for (const u16 word : words) {
            program[address++] = u8(word >> 8);
            program[address++] = u8(word);
        }
    };
    put(0, {0x0011, 0x0000, 0x0000, 0xcdca});  // stack, start
    put(0xcdca, {0x3039, 0x00b8, 0x0000,       // move.w $b80000,d0
                 0x5279, 0x0010, 0x0000,       // addq.w #1,$100000
                 0x4a79, 0x00b8, 0x0004,       // tst.w $b80004, which takes the vblank's cause
                 0x60ec});                     // bra.s back
    std::vector<u8> even, odd;
    for (size_t i = 0; i < program.size(); i += 2) {
        even.push_back(program[i]);
        odd.push_back(program[i + 1]);
    }
    for (const char* game : {"agallet", "sailormn"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, patterned_rom_with({{"cpu1-1.bin", even}, {"cpu1-2.bin", odd}}));
        board.run_frames(3);
        const u16 passes = board.read<u16>(0x100000);
        EXPECT_GT(passes, 0);
        if (game == std::string_view("agallet")) {
            EXPECT_LT(passes, 2000);
        } else {
            EXPECT_GT(passes, 10000);
        }
    }
}

// Each slot's lockout is its own bit, set to let coins in: the second slot's is the word's top
// bit (the low byte's bit 3 on Guwange), the first slot's the one below it.
TEST(CaveBoards, EachCoinSlotsLockoutIsItsOwnBit) {
    const struct {
        const char* game;
        u32 address;
        u16 first_open;
        u16 second_open;
    } cases[] = {
        {"dfeveron", 0xc00000, 0x4000, 0x8000},
        {"sailormn", 0x700000, 0x4000, 0x8000},
        {"guwange", 0xd00010, 0x0004, 0x0008},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.address, c.first_open);
        EXPECT_FALSE(coin_lockouts[0]);
        EXPECT_TRUE(coin_lockouts[1]);
        board.write<u16>(c.address, c.second_open);
        EXPECT_TRUE(coin_lockouts[0]);
        EXPECT_FALSE(coin_lockouts[1]);
    }
}

}  // namespace
}  // namespace vesk
