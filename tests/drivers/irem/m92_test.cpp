// The M92 boards: the wide playfield at the last page, the sprite list's length and DMA, the
// palette's banks, and the main CPU's idle loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/state_entries.h"
#include "video/gfx.h"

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

// Tile 0x12 in colour 5 in every cell of the video RAM from `from` to `to`. The tests paint the
// tile in pen 3 all over.
void put_tiles(BoardRig& board, u32 from, u32 to) {
    for (u32 address = from; address < to; address += 4) {
        board.write_bytes(vram + address, {0x12, 0x00, 0x05, 0x00});
    }
}

bool shows_only_the_tile() {
    const GraphicsElement* const gfx = Machine->gfx[0];
    const u32 tile = gfx->colortable[5 * gfx->pens_per_color + 3];
    return std::ranges::all_of(draw_picture(), [tile](u32 pen) { return pen == tile; });
}

// R-Type Leo's playfield 1 shows page 0xc000 through a layer of its own; a write there still
// reaches the other layers that show that page.
TEST(M92, RTypeLeosLastPageReachesEveryLayerThatShowsIt) {
    struct Case {
        const char* layer;
        u8 controls[3];  // of playfields 1, 2 and 3; 0x10 is off
    };
    for (const Case c :
         {Case{"playfield 2", {0x10, 0x03, 0x10}}, Case{"playfield 3", {0x10, 0x10, 0x03}},
          Case{"playfield 1 wide over 0x8000", {0x06, 0x10, 0x10}}}) {
        SCOPED_TRACE(c.layer);
        BoardRig board("rtypeleo", graphics_of(0));
        fill_element(0, 0x12, 3);
        for (int pf = 0; pf < 3; ++pf) board.out(0x98 + 2 * pf, c.controls[pf]);
        draw_picture();
        put_tiles(board, 0x8000, 0x10000);
        EXPECT_TRUE(shows_only_the_tile());
    }
}

// Its narrow layer reads page 0x4000 or 0x8000 as it is told: a change of page repaints it.
TEST(M92, RTypeLeosPlayfield1FollowsAChangeOfPage) {
    BoardRig board("rtypeleo", graphics_of(0));
    fill_element(0, 0x12, 3);
    put_tiles(board, 0x8000, 0xc000);
    board.out(0x98, 0x01);  // page 0x4000
    board.out(0x9a, 0x10);
    board.out(0x9c, 0x10);
    EXPECT_FALSE(shows_only_the_tile());
    board.out(0x98, 0x02);  // page 0x8000
    EXPECT_TRUE(shows_only_the_tile());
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

// Two banks, whatever bank a loaded state names: an odd one is the second.
TEST(M92, ALoadedStateKeepsThePaletteInItsTwoBanks) {
    BoardRig board("majtitl2");
    board.write(0xf9800, 0x02);
    board.write(palette, 0x33);
    std::vector<u8> image = state_image_save();
    set_state_entry<u8>(image, "m92_video 0 5", 0xfd);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(board.read(palette), 0x33);
    board.write(palette + 0x7ff, 0x44);
    EXPECT_EQ(board.read(palette + 0x7ff), 0x44);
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
