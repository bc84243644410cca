// The M92 boards: the wide playfield at the last page, the sprite list's length and DMA, the
// palette's banks, and the main CPU's idle loops.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 vram = 0xd0000;
constexpr u32 sprites = 0xf8000;
constexpr u32 palette = 0xf8800;

// A wide playfield at page 0xc000 would run past the 64 KB of video RAM: its second half shows
// page 0 instead, as the RAM's address lines would give it.
TEST(M92, AWidePlayfieldAtTheLastPageWrapsRoundTheVideoRam) {
    BoardRig board("bmaster", graphics_of(0));
    board.out(0x9c, 0x07);  // playfield 3: page 0xc000, wide
    // The pair's second half begins at layer line 256; bring its first tile to the picture's top
    // left (x 80, y 136): the wide layer's x is the register + 256 - 4.
    board.out(0x90, 120);
    board.out(0x94, 0xb4);
    board.out(0x95, 0xfe);
    board.write_bytes(vram, {0x34, 0x12, 0x05, 0x00});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x1234, .color = 5}), pixel(80, 136));
}

TEST(M92, TheSpriteListIsCopiedByTheDmaAndCutToItsCount) {
    BoardRig board("bmaster", graphics_of(0));
    // y 360 and x 96 put a sprite at the picture's top left.
    const auto sprite = [&](u32 entry, u8 code) {
        board.write_bytes(sprites + 8 * entry, {360 & 0xff, 360 >> 8, code, 0x00, 3, 0, 96, 0});
    };
    sprite(15, 0x41);
    sprite(16, 0x42);
    board.write(0xf9000, 0xf0);  // 16 entries
    board.write(0xf9004, 8);
    EXPECT_EQ(board.in(0x02) & 0x80, 0x80);
    board.write(0xf9008, 0);
    EXPECT_EQ(board.in(0x02) & 0x80, 0);  // copying
    EXPECT_EQ(corner_of({.set = 1, .code = 0x41, .color = 3}), pixel(80, 136));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x42, .color = 3}), nowhere);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x02) & 0x80, 0x80);
}

TEST(M92, ThePaletteHasTwoBanksButLethalThunderSeesOnlyTheFirst) {
    for (const auto& [game, banked] : {std::pair{"bmaster", true}, {"lethalth", false}}) {
        BoardRig board(game);
        board.write(palette, 0x11);
        board.write(0xf9800, 0x02);
        board.write(palette, 0x22);
        board.write(0xf9800, 0x00);
        EXPECT_EQ(board.read(palette), banked ? 0x11 : 0x22) << game;
    }
}

// The V33 starts at the top of the megabyte with its interrupts disabled. The program stores
// `value` in the polled word, reads the word with the instruction that ends at `pc`, then marks
// that it went on.
constexpr u32 went_on = 0xe0200;

void idle_program(u32 word, u16 value, u32 pc) {
    const auto put = [](u32 at, std::initializer_list<u8> bytes) {
        std::ranges::copy(bytes, region_bytes(REGION_TYPE_CPU1).begin() + at);
    };
    const u32 start = pc - 3;
    const u8 lo = u8(word), hi = u8(word >> 8);
    put(0xffff0, {0xea, 0x00, 0x01, 0x00, 0x00});                 // jmp 0000:0100
    put(0x00100, {0xb8, 0x00, 0xe0, 0x8e, 0xd8,                   // mov ax,e000; mov ds,ax
                  0xc7, 0x06, lo, hi, u8(value), u8(value >> 8),  // mov word [word],value
                  0xea, u8(start & 0xf), 0x00, u8(start >> 4), u8(start >> 12)});  // jmp far
    put(start, {0xa1, lo, hi,                                                      // mov ax,[word]
                0xc6, 0x06, 0x00, 0x02, 0x01,  // mov byte [0200],1
                0xeb, 0xfe});                  // jmp $
}

TEST(M92, TheMainCpuSleepsWhereItsProgramWaitsForItsInterrupt) {
    struct Case {
        const char* game;
        u32 word;
        u32 pc;
        u16 value;
        bool sleeps;
    };
    for (const Case c :
         {Case{"hook", 0xe0012, 0x55ba, 0x0000, true}, Case{"hook", 0xe0012, 0x55ba, 0x0001, false},
          Case{"hook", 0xe0012, 0x55ba + 0x10, 0x0000, false},
          Case{"mysticri", 0xe0012, 0x55ba, 0x0000, false}}) {
        SCOPED_TRACE(testing::Message() << c.game << " value " << c.value << " from " << c.pc);
        BoardRig board(c.game);
        idle_program(c.word, c.value, c.pc);
        board.run_frames(1);  // the frame's interrupt, which would wake it, comes at its end
        EXPECT_EQ(board.read(c.word), u8(c.value));
        EXPECT_EQ(board.read(went_on), c.sleeps ? 0 : 1);
    }
}

// Blade Master counts the time it waits: the cycles that the sleep skips go into its counter.
TEST(M92, BladeMasterCountsTheCyclesItsSleepSkips) {
    constexpr u32 counter = 0xe74aa;
    BoardRig board("bmaster");
    idle_program(0xe6fde, 0x0000, 0x410);
    board.run_frames(1);
    EXPECT_EQ(board.read(went_on), 0);
    EXPECT_GT(board.read(counter) | board.read(counter + 1) << 8, 0);
}

}  // namespace
}  // namespace vesk
