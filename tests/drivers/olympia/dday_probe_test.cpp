// The D-Day board against the values its description gives: the four sets bit by bit (each byte's
// pixels from bit 7 down), each layer where its cell lies, the background's two halves about the
// foreground and the text over all, the row attributes' addresses, the searchlight's tile by
// image and half, the PROM colours and the wired colour table, the sound chips' reset, the ports,
// and the searchlight after a state load.
#include <gtest/gtest.h>

#include <functional>

#include "audio/psg/ay8910.h"
#include "core/machine.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/hashed_rom.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/state_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

const std::vector<u32> mirrored_x = {7, 6, 5, 4, 3, 2, 1, 0};

TEST(DdayProbe, EachSetDecodesFromItsOffsets) {
    BoardRig board("dday");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x1800,
                   0,
                   256,
                   {0, 0x800 * 8, 0x1000 * 8},
                   mirrored_x,
                   run(0, 8, 8),
                   64,
                   0,
                   32});
    expect_layout(
        {1, REGION_TYPE_GFX2, 0x1000, 0, 256, {0, 0x800 * 8}, mirrored_x, run(0, 8, 8), 64, 32, 8});
    expect_layout(
        {2, REGION_TYPE_GFX3, 0x1000, 0, 256, {0, 0x800 * 8}, mirrored_x, run(0, 8, 8), 64, 64, 8});
    expect_layout({3, REGION_TYPE_GFX4, 0x800, 0, 128, {0}, mirrored_x, run(0, 8, 8), 64, 254, 1});
}

// Cell i at (8 (i % 32), 8 (i / 32)) in colour code >> 5; a mirrored foreground row shows at column
// c the tile of column 31 - c, flipped in x. The background's pens are 4, of its back half, but
// where its own cell is looked for.
TEST(DdayProbe, EachLayerLandsAtItsCell) {
    expect_places(
        {"dday",
         writes({writes_at(0x5000 + 2 * 32 + 3, {0x45}), writes_at(0x5800 + 4 * 32 + 5, {0x66}),
                 writes_at(0x5400 + 6 * 32 + 9, {0x87}), writes_at(0x5400 + 8 * 32 + 31, {0xe8}),
                 writes_at(0x5c00 + 8 * 32 + 17, {0x01})}),
         {},
         {{"text", {1, 0x45, 2}, pixel(24, 16), {}},
          {"background", {0, 0x66, 3}, pixel(40, 32), {}},
          {"foreground", {2, 0x87, 4}, pixel(72, 48), {}},
          {"mirrored foreground row", {2, 0xe8, 7}, pixel(7, 64), {}}},
         [](const RomFile& file, std::span<u8> bytes) {
             graphics_of(0)(file, bytes);
             if (file.region->region == REGION_TYPE_GFX1)
                 std::fill_n(bytes.begin(), bytes.size() / 3, 0xff);
         }});
}

// The background's pens 0-3 lie over the foreground and its pens 4-7 under it; the text over all.
TEST(DdayProbe, TheBackgroundsHalvesStandAboutTheForeground) {
    const auto cells = [](u8 background, u8 foreground, u8 text) {
        return writes({writes_at(0x5800 + 2 * 32 + 3, {background}),
                       writes_at(0x5400 + 2 * 32 + 3, {foreground}),
                       writes_at(0x5000 + 2 * 32 + 3, {text})});
    };
    const auto pen_of = [](int set, u32 code, u32 pen) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        return gfx.colortable[(code >> 5) * gfx.pens_per_color + pen];
    };
    struct Case {
        const char* what;
        std::function<void(BoardRig&)> write;
        int set;
        u32 code, pen;
    } const cases[] = {
        {"background pen 2 over the foreground", cells(0x21, 0x42, 0x00), 0, 0x21, 2},
        {"background pen 5 under the foreground", cells(0x23, 0x42, 0x00), 2, 0x42, 3},
        {"background pen 5 where the foreground is clear", cells(0x23, 0x40, 0x00), 0, 0x23, 5},
        {"the text over both", cells(0x21, 0x42, 0x64), 1, 0x64, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("dday", graphics_of(0));
        fill_element(0, 0x21, 2);
        fill_element(0, 0x23, 5);
        fill_element(2, 0x42, 3);
        fill_element(1, 0x64, 1);
        c.write(board);
        board.draw();
        EXPECT_EQ(board.color_at(28, 20), pen_of(c.set, c.code, c.pen));
    }
}

// Each tile RAM's first and last cells, one layer at a time (the others clear, the background's
// tile 0 in pen 4, of its back half). The layers are
// fixed and the visible area is lines 0-223 of the 256 x 256 screen, so cell 0 shows at (0, 0)
// and the last cell in sight is 895 at (248, 216); cells 896-1023 (lines 224-255) never show, and
// their last bytes are read back. A mirrored foreground row shows the cell of its other end: row
// 0's attribute (0x5c00) brings cell 31 to column 0, and row 27's written at its last byte
// (0x5f7f) brings cell 864 to column 31. The attribute RAM's last byte is row 31's.
TEST(DdayProbe, EachTileRamsFirstAndLastCellsInSight) {
    const auto pen_of = [](int set, u32 code, u32 pen) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        return gfx.colortable[(code >> 5) * gfx.pens_per_color + pen];
    };
    struct Cell {
        const char* what;
        u32 row_attribute;  // 0: none written
        u32 address;
        u8 code;
        int set;
        u32 pen;
        int x, y;
    } const cells[] = {
        {"text cell 0", 0, 0x5000, 0x64, 1, 1, 0, 0},
        {"text cell 895", 0, 0x5000 + 895, 0x64, 1, 1, 248, 216},
        {"foreground cell 0", 0, 0x5400, 0x42, 2, 3, 0, 0},
        {"foreground cell 895", 0, 0x5400 + 895, 0x42, 2, 3, 248, 216},
        {"background cell 0", 0, 0x5800, 0x23, 0, 5, 0, 0},
        {"background cell 895", 0, 0x5800 + 895, 0x23, 0, 5, 248, 216},
        {"mirrored row 0", 0x5c00, 0x5400 + 31, 0x42, 2, 3, 0, 0},
        {"mirrored row 27", 0x5c00 + 27 * 32 + 31, 0x5400 + 27 * 32, 0x42, 2, 3, 248, 216},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        BoardRig board("dday", graphics_of(0));
        fill_element(0, 0x00, 4);  // behind the foreground: pens 0-3 would stand over it
        fill_element(0, 0x23, 5);
        fill_element(2, 0x42, 3);
        fill_element(1, 0x64, 1);
        if (c.row_attribute) board.write(c.row_attribute, 0x01);
        board.write(c.address, c.code);
        board.draw();
        const u32 seen = pen_of(c.set, c.code, c.pen);
        EXPECT_EQ(board.color_at(c.x, c.y), seen);
        EXPECT_EQ(board.color_at(c.x + 7, c.y + 7), seen);
        EXPECT_NE(board.color_at(c.x == 0 ? 8 : 247, c.y), seen) << "the cell beside it";
    }
    BoardRig board("dday");
    for (const auto& [address, data] : {std::pair{0x53ffu, 0x11},
                                        {0x57ffu, 0x12},
                                        {0x5bffu, 0x13},
                                        {0x6000u, 0x14},
                                        {0x63ffu, 0x15}}) {
        board.write(address, u8(data));
        EXPECT_EQ(board.read(address), data) << std::hex << address;
    }
    board.write(0x5fff, 0x5a);
    EXPECT_EQ(board.read(0x5fe0), 0x5a);
    EXPECT_NE(board.read(0x5fdf), 0x5a);
}

// Any byte of a row's 32 writes the row's attribute, and any of them reads it back.
TEST(DdayProbe, ARowsAttributeIsItsFirstByte) {
    BoardRig board("dday");
    board.write(0x5c05, 0x5a);
    EXPECT_EQ(board.read(0x5c1f), 0x5a);
    EXPECT_EQ(board.read(0x5c00), 0x5a);
    EXPECT_NE(board.read(0x5c20), 0x5a);
}

// Cell (2, 1) of the left half takes map byte 16 + 2 of the image; cell (29, 1) of the right half
// the same byte, mirrored. Where bit 3 of the image is not the half's, a map byte with bit 7 shows
// tile 1; else tile d & 0x3f.
TEST(DdayProbe, TheSearchlightsTileComesFromTheImageAndTheHalf) {
    struct Case {
        const char* what;
        u8 image;
        int x;
        u32 tile;
    } const cases[] = {
        {"left, image 0", 0x00, 16, 0x05},   {"left, image 8", 0x08, 16, 0x01},
        {"right, image 0", 0x00, 232, 0x01}, {"right, image 8", 0x08, 232, 0x05},
        {"left, image 3", 0x03, 16, 0x06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("dday", [](const RomFile& file, std::span<u8> bytes) {
            graphics_of(0)(file, bytes);
            if (file.region->region != REGION_TYPE_USER1) return;
            std::ranges::fill(bytes, 0);
            bytes[0 * 512 + 18] = 0x85;
            bytes[3 * 512 + 18] = 0x06;
        });
        fill_element(3, c.tile, 1);
        board.write(0x4000, c.image);
        board.write(0x7800, 0x40);
        board.draw();
        const u32 background = board.color_at(c.x + 20, 8);
        EXPECT_EQ(board.color_at(c.x, 8), background + 256) << "shaded";
        EXPECT_EQ(board.color_at(c.x + 7, 15), background + 256);
    }
}

// A searchlight tile whose only set pixel is its first (bit 0 of its first byte): in the left
// half at the cell's left edge, in the right half, flipped in x, at its right edge.
TEST(DdayProbe, TheRightHalfsSearchlightTilesAreMirrored) {
    struct Case {
        const char* what;
        int shaded, plain;
    } const cases[] = {{"left half, cell (2, 1)", 16, 23}, {"right half, cell (29, 1)", 239, 232}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("dday", [](const RomFile& file, std::span<u8> bytes) {
            graphics_of(0)(file, bytes);
            if (file.region->region == REGION_TYPE_USER1) {
                std::ranges::fill(bytes, 0);
                bytes[18] = 0x05;
            }
            if (file.region->region == REGION_TYPE_GFX4 && file.entry->offset == 0)
                bytes[5 * 8] = 0x01;
        });
        board.write(0x7800, 0x40);
        board.draw();
        const u32 background = board.color_at(120, 8);
        EXPECT_EQ(board.color_at(c.shaded, 8), background + 256);
        EXPECT_EQ(board.color_at(c.plain, 8), background);
    }
}

// Each 4-bit gun through 0x0e, 0x1f, 0x43, 0x8f; entries 0-63 of the table wired, the rest plain.
TEST(DdayProbe, ThePromsGiveTheColoursAndTheTable) {
    BoardRig board("dday", hashed_regions({REGION_TYPE_PROMS}));
    for (const u32 i : {1u, 77u, 255u}) {
        EXPECT_EQ(palette_get_color(i), hashed_proms(i, {0x0e, 0x1f, 0x43, 0x8f})) << i;
    }
    const GraphicsElement& background = *Machine->gfx[0];
    const u32 wired[][2] = {{0, 0}, {2, 21}, {10, 3}, {40, 29}, {57, 2}, {63, 27}};
    for (const auto& [entry, pen] : wired) EXPECT_EQ(background.colortable[entry], pen) << entry;
    EXPECT_EQ(background.colortable[64], 64u);
    EXPECT_EQ(background.colortable[200], 200u);
}

// A control byte with bit 4 clear after one with it set resets both AY-8910s; two with it clear
// do not.
TEST(DdayProbe, TheControlResetsTheSoundChipsAsItTurnsTheSoundOff) {
    BoardRig board("dday");
    expect_channel_levels({{{"AY-8910", 25}}});
    const auto set_registers = [&] {
        board.write(0x640c, 0);  // the seventh mirror of chip 0's pair
        board.write(0x640d, 0x55);
        board.write(0x6800, 0);
        board.write(0x6801, 0xaa);
    };
    const auto registers = [&] {
        board.write(0x6400, 0);
        board.write(0x6800, 0);
        return std::pair{AY8910_read(0), AY8910_read(1)};
    };
    set_registers();
    board.write(0x7800, 0x00);
    board.write(0x7800, 0x00);
    EXPECT_EQ(registers(), (std::pair<u8, u8>{0x55, 0xaa}));
    board.write(0x7800, 0x10);
    EXPECT_EQ(registers(), (std::pair<u8, u8>{0x55, 0xaa}));
    board.write(0x7800, 0x00);
    EXPECT_EQ(registers(), (std::pair<u8, u8>{0, 0}));
}

// Chip 0's seven mirrored pairs run from 0x6400 to 0x640d: a pair inside reaches its registers,
// the first addresses past them (0x640e, 0x640f) reach neither chip.
TEST(DdayProbe, TheFirstChipsPairsEndAt0x640d) {
    BoardRig board("dday");
    // Register 2 through the second mirror, register 0 through the first, chip 1's register 0;
    // then register 2 again through the addresses past the pairs.
    for (const auto& [address, data] : {std::pair<u32, u8>{0x6402, 2},
                                        {0x6403, 0x66},
                                        {0x6400, 0},
                                        {0x6401, 0x55},
                                        {0x6800, 0},
                                        {0x6801, 0x44},
                                        {0x640e, 2},
                                        {0x640f, 0x77}}) {
        board.write(address, data);
    }
    const auto reg = [&](int chip, u8 r) {
        board.write(chip ? 0x6800 : 0x6400, r);
        return AY8910_read(chip);
    };
    EXPECT_EQ(reg(0, 0), 0x55);
    EXPECT_EQ(reg(0, 2), 0x66);
    EXPECT_EQ(reg(1, 0), 0x44);
    EXPECT_EQ(reg(1, 2), 0x00);
}

TEST(DdayProbe, EachPortIsReadAtItsAddress) {
    for (const char* game : {"dday", "ddayc"}) {
        expect_port_reads(game, {{0x6c00, 0}, {0x7000, 1}, {0x7400, 2}, {0x7c00, 3}});
    }
}

// The searchlight's image and its enable come back with a loaded state.
TEST(DdayProbe, AStateLoadBringsBackTheSearchlight) {
    BoardRig board("dday", hashed_regions({REGION_TYPE_USER1, REGION_TYPE_GFX4}));
    board.write(0x7800, 0x40);
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0x4000, 0x03); }, [&] { board.write(0x4000, 0x0d); },
        draw_picture);
}

}  // namespace
}  // namespace vesk
