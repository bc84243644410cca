// The Mole Attack board against the values its description gives: both character sets pixel by
// pixel, a cell's place and set from its word (bits 0-8 the code, bit 9 the set) across the 40 x 25
// screen, the eight pens, the cells after a state load, and the ports.
#include <gtest/gtest.h>

#include "audio/psg/ay8910.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(MoleProbe, BothSetsDecodeFromTheirBitOffsets) {
    BoardRig board("mole");
    expect_layout(byte_rows(0, REGION_TYPE_GFX1, 0x6000, 512, {0, 0x8000, 0x10000}, 8, 0, 1));
    Layout second = byte_rows(1, REGION_TYPE_GFX1, 0x6000, 512, {0, 0x8000, 0x10000}, 8, 0, 1);
    second.start = 0x3000;
    expect_layout(second);
}

// The bank's bit 0 is the code's bit 8 and its bit 1 the set: cell i at (8 (i % 40), 8 (i / 40)).
TEST(MoleProbe, EachCellShowsItsWordWhereItStands) {
    struct Case {
        u8 bank, data;
        u32 cell;
        ElementUse element;
        Rectangle at;
    } const cases[] = {
        {0x00, 0x41, 0, {.set = 0, .code = 0x041}, pixel(0, 0)},
        {0x01, 0x41, 39, {.set = 0, .code = 0x141}, pixel(312, 0)},
        {0x02, 0x41, 40, {.set = 1, .code = 0x041}, pixel(0, 8)},
        {0x03, 0xff, 999, {.set = 1, .code = 0x1ff}, pixel(312, 192)},
    };
    for (const Case& c : cases) {
        BoardRig board("mole", graphics_of(0));
        board.write(0x8400, c.bank);
        board.write(0x8000 + c.cell, c.data);
        EXPECT_EQ(corner_of(c.element), c.at) << "cell " << c.cell;
    }
}

// Pen i: red with bit 0, blue with bit 1, green with bit 2.
TEST(MoleProbe, EachPenTakesItsGunsFromItsBits) {
    BoardRig board("mole");
    for (u32 pen = 0; pen < 8; ++pen) {
        EXPECT_EQ(palette_get_color(pen),
                  (Rgb{u8(pen & 1 ? 0xff : 0), u8(pen & 4 ? 0xff : 0), u8(pen & 2 ? 0xff : 0)}))
            << pen;
    }
}

// The cells written before a save show after a load, though a clear came between.
TEST(MoleProbe, ALoadedStateShowsTheSavedCells) {
    BoardRig board("mole", graphics_of(0));
    board.write(0x8400, 0x02);
    board.write(0x8000 + 41, 0x07);
    const std::vector<u8> image = state_image_save();
    board.write(0x83ff, 0);
    ASSERT_EQ(corner_of({.set = 1, .code = 7}), nowhere);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(corner_of({.set = 1, .code = 7}), pixel(8, 8));
    board.write(0x8000 + 42, 0x07);  // the bank came back too
    EXPECT_EQ(corner_of({.set = 1, .code = 7}), (Rectangle{8, 16, 8, 8}));
}

TEST(MoleProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads("mole", {{0x8d00, 0}, {0x8d40, 1}, {0x8d80, 2}, {0x8dc0, 3}});
}

// The rows beside the video RAM at their edges: the work RAM's first and last bytes; the AY-8910's
// data at 0x8c00 and its register select at 0x8c01, in that order; the tile bank at 0x8400 alone,
// a write to 0x8401 after it leaving the bank that the last cell then takes.
TEST(MoleProbe, EachRowBesideTheVideoRamAtItsEdges) {
    BoardRig board("mole", graphics_of(0));
    board.write(0x0000, 0x11);
    board.write(0x03ff, 0x12);
    EXPECT_EQ(board.read(0x0000), 0x11);
    EXPECT_EQ(board.read(0x03ff), 0x12);
    board.write(0x8c01, 2);
    board.write(0x8c00, 0x5a);
    EXPECT_EQ(AY8910_read(0), 0x5a);
    board.write(0x8400, 0x03);
    board.write(0x8401, 0x00);
    board.write(0x8000 + 999, 0x41);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x141}), pixel(312, 192));
}

}  // namespace
}  // namespace vesk
