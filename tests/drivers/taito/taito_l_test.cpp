#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

constexpr u32 window0 = 0xc000;
constexpr u32 window0_select = 0xff04;

TEST(TaitoL, EveryWindowShowsThePaletteAfterResetAndEachSelectsItsOwnPage) {
    BoardRig board("plotting");
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(board.read(0xff04 + n), 0x80);

    board.write(window0, 0x5a);  // a colour's first byte
    board.write(0xff05, 0x80);   // window 1 shows the palette too
    EXPECT_EQ(board.read(0xd000), 0x5a);

    board.write(window0_select, 0x18);  // the first background's tile map
    EXPECT_EQ(board.read(window0), 0x00);
    board.write(window0, 0x33);
    board.write(window0_select, 0x80);
    EXPECT_EQ(board.read(window0), 0x5a);
    board.write(window0_select, 0x18);
    EXPECT_EQ(board.read(window0), 0x33);
}

TEST(TaitoL, AWindowWithNoPageShowsAScratchPageThatNoPageShares) {
    BoardRig board("plotting");
    board.write(window0_select, 0x42);
    board.write(window0 + 0x10, 0x77);
    EXPECT_EQ(board.read(window0 + 0x10), 0x77);
    for (const u8 select : {0x14, 0x1b, 0x1f, 0x80}) {
        board.write(window0_select, select);
        EXPECT_EQ(board.read(window0 + 0x10), 0x00) << int(select);
    }
}

// The chip's RAM is the whole of the picture: a state must hold every page of it.
TEST(TaitoL, AStateHoldsTheVideoChipsRam) {
    BoardRig board("plotting");
    board.write(window0_select, 0x1c);  // characters 512-639
    board.write(window0 + 0x123, 0xa5);
    board.write(window0_select, 0x19);
    const std::vector<u8> saved = state_image_save();

    board.write(window0, 0x11);
    board.write(window0_select, 0x1c);
    board.write(window0 + 0x123, 0x00);
    ASSERT_TRUE(state_image_load(saved));

    EXPECT_EQ(board.read(window0_select), 0x19);
    EXPECT_EQ(board.read(window0), 0x00);
    board.write(window0_select, 0x1c);
    EXPECT_EQ(board.read(window0 + 0x123), 0xa5);
}

// A text-layer character written into RAM is decoded, and the layer shows it; until the display
// is enabled the screen is pen 0 whatever the layers hold.
TEST(TaitoL, TheTextLayerShowsRamCharactersOnlyWhileTheDisplayIsOn) {
    BoardRig board("plotting");
    board.write(window0_select, 0x80);
    board.write_bytes(window0 + 2 * 0x13, {0xff, 0x0f});  // colour 0x13: white
    board.write(window0_select, 0x14);
    for (u32 i = 32; i < 64; ++i) board.write(window0 + i, 0xff);  // character 1: all pen 15
    board.write(window0_select, 0x1a);
    board.write_bytes(window0 + 2 * (64 * 4 + 5), {0x01, 0x10});  // column 5, row 4, colour 1
    board.draw();
    EXPECT_EQ(board.extent_of(0x1f), (Rectangle{320, -1, 240, -1}));

    board.write(0xfe04, 0x20);
    board.draw();
    EXPECT_EQ(board.extent_of(0x1f), (Rectangle{5 * 8 - 8, 5 * 8 - 1, 4 * 8, 4 * 8 + 7}));
}

// Every tile and sprite of the ROM solid in pen 15.
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0xff);
    } else {
        patterned_rom(file, bytes);
    }
}

// A sprite of the upper eight colours hides behind the first background only while bit 3 of the
// control register is clear; one of the lower eight never does.
TEST(TaitoL, ASpriteOfTheUpperColoursHidesBehindTheFirstBackground) {
    BoardRig board("plotting", solid_graphics);
    board.write(window0_select, 0x1b);
    board.write_bytes(window0, {0, 0, 0x08, 0, 100, 0, 100});      // colour 8 at (100, 100)
    board.write_bytes(window0 + 8, {0, 0, 0x07, 0, 160, 0, 100});  // colour 7 at (160, 100)
    board.write(0xfe04, 0x20);
    board.run_frames(1);  // the sprite list is copied at the end of a frame
    board.draw();
    EXPECT_EQ(board.color_at(108, 108), 15u);
    EXPECT_EQ(board.color_at(168, 108), 7u * 16 + 15);

    board.write(0xfe04, 0x28);
    board.draw();
    EXPECT_EQ(board.color_at(108, 108), 8u * 16 + 15);
}

// What the one-CPU boards' programs read of their controls: both YM2203 ports through each of the
// two data registers, and the rows at 0xa800-0xa802.
std::vector<u8> control_reads(BoardRig& board) {
    std::vector<u8> values;
    for (const u8 reg : {0x0e, 0x0f}) {
        for (const u32 data : {0xa001, 0xa003}) {
            board.write(0xa000, reg);
            values.push_back(board.read(data));
        }
    }
    for (u32 address = 0xa800; address <= 0xa802; ++address) values.push_back(board.read(address));
    return values;
}

// Every coin, start, stick and button of these games changes something that the program reads.
TEST(TaitoL, EveryControlOfTheOneCpuGamesReachesTheProgram) {
    for (const char* game : {"plotting", "puzznic", "horshoes", "palamed", "cachat"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(controls_out_of_reach<u8>(board, [&] { return control_reads(board); }),
                  std::vector<std::string>{});
    }
}

// American Horseshoes' handlers count the trackball's Y axis from port 4 and X from port 5.
TEST(TaitoL, HorseshoesTrackballSitsOnThePortsItsHandlersRead) {
    BoardRig board("horshoes");
    std::vector<u32> types;
    for (const InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START)
            types.push_back(0);
        else if (types.back() == 0)
            types.back() = input_type(entry.type);
    }
    ASSERT_EQ(types.size(), 6u);
    EXPECT_EQ(types[4], u32(IPT_TRACK_Y));
    EXPECT_EQ(types[5], u32(IPT_TRACK_X));
}

}  // namespace
}  // namespace vesk
