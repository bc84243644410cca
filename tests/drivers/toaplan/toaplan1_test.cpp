// Truxton: the BCU's layers and the FCU's sprites, reached through their pointers.
#include <gtest/gtest.h>

#include "core/bus.h"
#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 bcu = 0x100000;
constexpr u32 fcu = 0x0c0000;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(address, word);
}

TEST(Truxton, ATileLandsThroughTheLayerPointer) {
    BoardRig board("truxton", graphics_of(0x00));
    board.write<u16>(bcu + 0x10, 11 << 7);  // layer 1 unscrolled
    board.write<u16>(bcu + 0x12, 255 << 7);
    board.write<u16>(bcu + 2, 2 * 64 + 3);  // layer 1, row 2, column 3
    board.write<u16>(bcu + 4, 0x3005);      // priority 3, colour 5
    board.write<u16>(bcu + 6, 0x0123);
    EXPECT_EQ(board.read<u16>(bcu + 6), 0x0123);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 5}), pixel(24, 16));

    // Hidden tiles fall into category 0, which is drawn nowhere on this board.
    board.write<u16>(bcu + 6, 0x8123);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 5}), nowhere);

    // Layers 5 to 16 are not there: their words read 0 and keep nothing.
    board.write<u16>(bcu + 2, 0x4000 | (2 * 64 + 3));
    board.write<u16>(bcu + 6, 0x0456);
    EXPECT_EQ(board.read<u16>(bcu + 6), 0);
    board.write<u16>(bcu + 2, 2 * 64 + 3);
    EXPECT_EQ(board.read<u16>(bcu + 6), 0x8123);
}

// Any nonzero write turns the layers over, though only bit 0 selects the flipped offsets.
TEST(Truxton, LayersTurnedByAFlipWithBit0ClearStayTurnedAfterALoad) {
    BoardRig board("truxton", graphics_of(0x00));
    board.write<u16>(bcu + 0x10, 391 << 7);  // layer 1's tile shows both ways up
    board.write<u16>(bcu + 0x12, 131 << 7);
    board.write<u16>(bcu + 2, 2 * 64 + 3);
    board.write<u16>(bcu + 4, 0x3005);
    board.write<u16>(bcu + 6, 0x0123);
    const ElementUse tile{.set = 0, .code = 0x123, .color = 5};
    board.write<u16>(bcu, 0);
    const Rectangle upright = corner_of(tile);
    board.write<u16>(bcu, 2);
    const Rectangle turned = corner_of(tile);
    ASSERT_NE(turned, upright);
    ASSERT_NE(turned, nowhere);
    ASSERT_NE(upright, nowhere);

    ASSERT_TRUE(state_image_load(state_image_save()));
    EXPECT_EQ(corner_of(tile), turned);
}

TEST(Truxton, ASpriteOfTwoTilesFromTheSizeTable) {
    BoardRig board("truxton", graphics_of(0x00));
    board.write<u16>(fcu + 2, 0);
    write_words(board, fcu + 4, {0x0040, 0x4000 | 1 << 6 | 2, 100 << 7, 50 << 7});
    board.write<u16>(fcu + 2, 1);
    board.write<u16>(fcu + 6, 0x21);  // one tile wide, two high

    // The data port moves the pointer on when it is written, not when it is read.
    board.write<u16>(fcu + 2, 1);
    EXPECT_EQ(board.read<u16>(fcu + 4), 0x4000 | 1 << 6 | 2);
    EXPECT_EQ(board.read<u16>(fcu + 4), 0x4000 | 1 << 6 | 2);

    board.run_frames(1);  // the FCU shows what it had at the end of the frame
    EXPECT_EQ(corner_of({.set = 1, .code = 0x40, .color = 2}), pixel(100, 50));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x41, .color = 2}), pixel(100, 58));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x42, .color = 2}), nowhere);
}

// Zero Wing and Out Zone have no sound reset port: the first BCU control write after the start, or
// after a tile offset write, resets the Z80, and later ones do not. Truxton's never do. The Z80's
// program marks its RAM once after each reset.
TEST(ZeroWing, ABcuWriteAfterNewTileOffsetsResetsTheSoundCpuOnce) {
    struct Board {
        const char* game;
        u32 io, tile_offsets, mark;  // the mark: the Z80's 0x8001, a byte to a 68000 word
        bool resets;
    };
    for (const auto& [game, io, tile_offsets, mark, resets] :
         {Board{"zerowing", 0x400000, 0x0c0000, 0x440002, true},
          Board{"outzone", 0x300000, 0x340000, 0x140002, true},
          Board{"truxton", 0x140000, 0x1c0000, 0x180002, false}}) {
        SCOPED_TRACE(game);
        BoardRig board(
            game, patterned_rom_with({{"cpu2.bin", {0x3e, 0x01, 0x32, 0x01, 0x80, 0x18, 0xfe}}}));
        board.run_frames(1);
        ASSERT_EQ(board.read<u16>(mark) & 0xff, 1);
        const auto marked_after = [&](auto&& step) {
            board.write<u16>(mark, 0);
            step();
            board.run_frames(1);
            return (board.read<u16>(mark) & 0xff) == 1;
        };
        EXPECT_EQ(marked_after([&] { board.write<u16>(io + 8, 0x1234); }), resets) << "the first";
        EXPECT_FALSE(marked_after([&] { board.write<u16>(io + 10, 0x1234); })) << "the second";
        EXPECT_FALSE(marked_after([&] { board.write<u16>(tile_offsets, 3); }));
        EXPECT_EQ(marked_after([&] { board.write<u16>(io + 12, 0x1234); }), resets)
            << "after new tile offsets";
    }
}

// Demon's World's DSP: port 0 takes a word address, doubled, and a segment from bits 13-15 moved
// up by 9, of which only 0xc00000, the 68000's work RAM, is reached; a write of 0 to its first
// words arms the return, and port 3's 0 then lets the 68000 go.
TEST(DemonsWorld, TheDspReachesTheWorkRamAndHandsTheBusBack) {
    BoardRig board("demonwld");
    constexpr int dsp_cpu = 2;
    const auto dsp_out = [](u32 port, u16 data) {
        const CpuContextScope scope(dsp_cpu);
        port_write<u16>(2 * port, data);
    };
    const auto dsp_in = [](u32 port) {
        const CpuContextScope scope(dsp_cpu);
        return port_read<u16>(2 * port);
    };
    board.write<u16>(0xe0000a, 0);  // the DSP on, the 68000 off
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_suspended(0, SUSPEND_REASON_HALT));

    dsp_out(0, 0x6000 | 5);
    dsp_out(1, 0x1234);
    EXPECT_EQ(board.read<u16>(0xc0000a), 0x1234);
    EXPECT_EQ(dsp_in(1), 0x1234);
    dsp_out(0, 0x6000 | 0x1fff);
    dsp_out(1, 0x5678);
    EXPECT_EQ(board.read<u16>(0xc03ffe), 0x5678);

    dsp_out(0, 0xc000 | 5);  // segment 0x1800000: nothing there
    dsp_out(1, 0xbeef);
    EXPECT_EQ(dsp_in(1), 0);
    EXPECT_EQ(board.read<u16>(0xc0000a), 0x1234);

    dsp_out(3, 0);  // not armed: the 68000 stays off
    EXPECT_TRUE(cpu_is_suspended(0, SUSPEND_REASON_HALT));
    dsp_out(0, 0x6000 | 1);
    dsp_out(1, 0);
    dsp_out(3, 0);
    EXPECT_FALSE(cpu_is_suspended(0, SUSPEND_REASON_HALT));
}

}  // namespace
}  // namespace vesk
