// The Police Trainer board against the values its description gives: each display-list entry's
// fields, steps, mask and clip, pixel by pixel in the frame buffer; the CPU's own pixel and the
// graphics ROM read back; the palette's three bytes; the ports where the board reads them.
#include <gtest/gtest.h>

#include <vector>

#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 video = 0x00200000;

void latch(BoardRig& board, u8 value) { board.write<u32>(video + 4, u32(value) << 24); }

// The graphics ROM as rows of 4096 bytes, from the two pairs of files (even and odd bytes): row 3
// from column 8 holds 1, 2, 3, 0, 5, ... 16, row 4 0x40 on; row 600, in the second pair, 0x99 at
// column 5.
RomFiller graphics_rows() {
    std::vector<GraphicsBytes> fills;
    std::vector<u8> row3, row4;
    for (u8 x = 0; x < 16; ++x) row3.push_back(x == 3 ? 0 : u8(x + 1)), row4.push_back(0x40 + x);
    fills.push_back({REGION_TYPE_GFX1, 3 * 4096 + 8, row3});
    fills.push_back({REGION_TYPE_GFX1, 4 * 4096 + 8, row4});
    fills.push_back({REGION_TYPE_GFX1, 600 * 4096 + 5, {0x99}});
    return interleaved_graphics_with(2, std::move(fills));
}

struct Blit {
    u32 source_x, source_y, step_x, step_y;
    u32 width, height;  // less one
    u8 mask, colour;
};

// Every entry is drawn at (100, 50), over a fill of 0xee; the clip as given.
TEST(PolicetrProbe, EachEntryDrawsAsItsWordsSay) {
    struct Case {
        const char* what;
        Blit blit;
        u16 clip[4];                        // min x, min y, max x, max y
        std::vector<std::vector<u8>> rows;  // from (100, 50)
    } const cases[] = {
        {"one to one, source bits 28-31 and 26-31 ignored, zero clear",
         {0xf0080000, 0xfc030000, 0x10000, 0x10000, 8, 1, 0, 0},
         {0, 0, 511, 255},
         {{1, 2, 3, 0xee, 5, 6, 7, 8, 9, 0xee}, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}}},
        {"steps of 2 and a half",
         {0x80000, 0x30000, 0x20000, 0x8000, 7, 2, 0, 0},
         {0, 0, 511, 255},
         {{1, 3, 5, 7, 9, 11, 13, 15}, {1, 3, 5}, {0x40, 0x42, 0x44}}},
        {"the mask takes the colour's high bits",
         {0x80000, 0x30000, 0x10000, 0x10000, 4, 0, 0xf0, 0xa5},
         {0, 0, 511, 255},
         {{0xa1, 0xa2, 0xa3, 0xee, 0xa5, 0xee}}},
        {"clipped left and above: the source moves on by the steps skipped",
         {0x80000, 0x20000, 0x20000, 0x10000, 7, 2, 0, 0},
         {103, 51, 511, 255},
         {{0xee, 0xee, 0xee, 0xee, 0xee, 0xee},
          {0xee, 0xee, 0xee, 7, 9, 11, 13, 15, 0xee},
          {0xee, 0xee, 0xee, 0x46, 0x48, 0x4a, 0x4c, 0x4e, 0xee}}},
        {"clipped right and below",
         {0x80000, 0x30000, 0x10000, 0x10000, 7, 3, 0, 0},
         {0, 0, 102, 50},
         {{1, 2, 3, 0xee}, {0xee, 0xee}}},
        {"both steps 0 fill, a source pixel of 0 too",
         {0xb0000, 0x30000, 0, 0, 2, 1, 0, 0},
         {0, 0, 511, 255},
         {{0, 0, 0, 0xee}, {0, 0, 0, 0xee}}},
        {"a fill from the second pair through the mask",
         {0x50000, 600u << 16, 0, 0, 1, 0, 0x0f, 0x3c},
         {0, 0, 511, 255},
         {{0x9c, 0x9c, 0xee}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("policetr", graphics_rows());
        // The background: a fill of 0xee from the mask, then the entry at 0x200, then the end.
        const Blit& b = c.blit;
        const u32 list[16] = {0,
                              0,
                              0,
                              0,
                              31u << 12 | 31,
                              40u << 12 | 90,
                              0xeeff0000,
                              0xffffffff,
                              b.source_x,
                              b.source_y,
                              b.step_x,
                              b.step_y,
                              b.height << 12 | b.width,
                              50u << 12 | 100,
                              u32(b.colour) << 24 | u32(b.mask) << 16,
                              0xffffffff};
        for (u32 i = 0; i < 8; ++i) board.write<u32>(0x100 + 4 * i, list[i]);
        for (u32 i = 0; i < 8; ++i) board.write<u32>(0x200 + 4 * i, list[8 + i]);
        latch(board, 0x20);
        board.write<u32>(video + 8, 0);
        latch(board, 0x30);
        board.write<u32>(video + 8, 0x0ff1ff);
        board.write<u32>(0x200000, 0x100);
        latch(board, 0x20);
        board.write<u32>(video + 8, u32(c.clip[1]) << 12 | c.clip[0]);
        latch(board, 0x30);
        board.write<u32>(video + 8, u32(c.clip[3]) << 12 | c.clip[2]);
        board.write<u32>(0x200000, 0x200);
        board.draw();
        for (size_t y = 0; y < c.rows.size(); ++y) {
            for (size_t x = 0; x < c.rows[y].size(); ++x) {
                EXPECT_EQ(board.color_at(100 + int(x), 50 + int(y)), c.rows[y][x])
                    << x << ", " << y;
            }
        }
    }
}

// The CPU's pixel goes where latch 0x10 put it, only from a write that reaches bits 24-31 (the
// first byte of the big-endian word); the graphics ROM reads back at (x & 0xfff, y & 0x3ff) in
// bits 24-31.
TEST(PolicetrProbe, ThePixelPortAndTheRomReadback) {
    BoardRig board("policetr", graphics_rows());
    latch(board, 0x10);
    board.write<u32>(video + 12, 60u << 12 | 120);
    latch(board, 0x50);
    board.write<u8>(video + 8 + 3, 0x44);  // bits 0-7 only: nothing
    board.draw();
    EXPECT_EQ(board.color_at(120, 60), 0u);
    board.write<u8>(video + 8, 0x45);  // bits 24-31
    board.draw();
    EXPECT_EQ(board.color_at(120, 60), 0x45u);
    board.write<u32>(video + 8, 0x46000000);
    board.draw();
    EXPECT_EQ(board.color_at(120, 60), 0x46u);
    EXPECT_EQ(board.color_at(121, 60), 0u);  // the position does not move

    latch(board, 0x04);
    board.write<u32>(video + 8, 0x1005u << 16);
    latch(board, 0x14);
    board.write<u32>(video + 8, (600u + 1024) << 16);
    latch(board, 4);
    EXPECT_EQ(board.read<u32>(0x00400000), 0x99u << 24);
}

// The palette's index at bits 16-23, then red, green and blue in turn; the index stays, and a write
// that misses bits 16-23 does nothing.
TEST(PolicetrProbe, ThePaletteTakesThreeBytesAtItsIndex) {
    BoardRig board("policetr");
    const Rgb next = palette_get_color(0x13);
    board.write<u32>(0x00900000, 0x00120000);
    for (const u32 gun : {0x11u, 0x22u, 0x33u}) board.write<u32>(0x00920000, gun << 16);
    EXPECT_EQ(palette_get_color(0x12), (Rgb{0x11, 0x22, 0x33}));
    board.write<u8>(0x00920000, 0x99);  // bits 24-31 only
    for (const u32 gun : {0x44u, 0x55u, 0x66u}) board.write<u32>(0x00920000, gun << 16);
    EXPECT_EQ(palette_get_color(0x12), (Rgb{0x44, 0x55, 0x66}));
    EXPECT_EQ(palette_get_color(0x13), next);
}

// Control bit 31 chooses what the sample ports take: clear, 0x800000 sets the bank and 0x700000
// the address that 0x600000 reads back, byte (bank << 16) + address of the samples in bits 8-15;
// set, both go to the sound chip and leave the bank and address as they were.
TEST(PolicetrProbe, ControlBit31TurnsTheSamplePortsToTheChip) {
    BoardRig board("policetr", numbered_regions({REGION_TYPE_SOUND1}, [](u32 offset) {
                       return u8(offset >> 16 ^ offset);
                   }));
    const auto sample_at = [](u32 offset) { return u32(u8(offset >> 16 ^ offset)) << 8; };
    board.write<u32>(0x00800000, 0x00000003);
    board.write<u32>(0x00700000, 0x00001234);
    EXPECT_EQ(board.read<u32>(0x00600000), sample_at(0x31234));
    board.write<u32>(0x00a00000, 0x80000000);
    board.write<u32>(0x00800000, 0x00000001);
    board.write<u32>(0x00700000, 0x00000056);
    EXPECT_EQ(board.read<u32>(0x00600000), sample_at(0x31234)) << "bit 31 set";
    board.write<u32>(0x00a00000, 0x00000000);
    board.write<u32>(0x00800000, 0x00000001);
    EXPECT_EQ(board.read<u32>(0x00600000), sample_at(0x11234)) << "bit 31 clear again";
}

// Ports 0-2 in bits 16-31 of their words (port 1's bit 13 is the EEPROM's).
TEST(PolicetrProbe, EachPortIsReadInTheHighHalfOfItsWord) {
    expect_port_reads("policetr", {{0x00a00000, 0}, {0x00a20000, 1}, {0x00a40000, 2}}, 16);
}

// After a machine reset over the board's video RAM, registers and sprites in noise, the picture is
// the one its memory holds.
TEST(PolicetrProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"policetr", 1});
}

}  // namespace
}  // namespace vesk
