// The Metro boards: the blitter's run-length programs, at their edges too, the graphics ROM window,
// the interrupt controller's mask and acknowledge, solid-colour tiles, Karate Tournament's layers
// in states, and Bal Cube's switches on address lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Dai Toride: the controller at 0x400000, the video registers at +0x79700.
constexpr u32 base = 0x400000;
constexpr u32 blitter = base + 0x78840;
constexpr u32 irq_pending = base + 0x788a2;
constexpr u32 irq_enable = base + 0x788a4;
constexpr u32 rom_bank = base + 0x788aa;
constexpr u32 rom_window = base + 0x60000;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

u32 layer_word(u32 layer, u32 row, u32 column) {
    return base + layer * 0x20000 + 2 * (row << 8 | column);
}

// Puts a program where the blitter reads it, as the ROM files would hold it.
void program_at(u32 offset, std::initializer_list<u8> bytes) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
    for (const u8 byte : bytes) rom[offset++] = u8(~byte);
}

void blit(BoardRig& board, u32 layer, u32 source, u32 row, u32 column, bool low_lane) {
    const u32 place = row << 16 | column << 8 | (low_lane ? 0x80 : 0);
    write_words(board, blitter,
                {0, u16(layer), u16(source >> 16), u16(source), u16(place >> 16), u16(place), 0});
}

TEST(MetroBlitter, CopiesFillsAndSkipsIntoALayer) {
    BoardRig board("daitorid", graphics_of(0xff));
    board.write<u16>(layer_word(0, 3, 5), 0xab00);
    program_at(0x1000, {0x3f, 0x12, 0x00});  // copy one byte
    blit(board, 1, 0x1000, 3, 5, true);
    EXPECT_EQ(board.read<u16>(layer_word(0, 3, 5)), 0xab12);  // the high byte kept

    // A fill of four from column 254 wraps round its row; a skip past 255 goes on to the next.
    program_at(0x2000, {0xbc, 0x44, 0x00});
    blit(board, 2, 0x2000, 7, 254, false);
    for (const u32 column : {254u, 255u, 0u, 1u}) {
        EXPECT_EQ(board.read<u16>(layer_word(1, 7, column)), 0x4400) << column;
    }
    program_at(0x2100, {0xfe, 0x3f, 0x55, 0x00});  // skip two, then copy one
    blit(board, 2, 0x2100, 7, 255, false);
    EXPECT_EQ(board.read<u16>(layer_word(1, 8, 1)), 0x5500);

    // A new line goes back to the first column.
    program_at(0x3000, {0x3f, 0x01, 0xc0, 0x3f, 0x02, 0x00});
    blit(board, 3, 0x3000, 10, 20, true);
    EXPECT_EQ(board.read<u16>(layer_word(2, 10, 20)), 0x0001);
    EXPECT_EQ(board.read<u16>(layer_word(2, 11, 20)), 0x0002);
}

// The blitter at its edges, each row on a fresh board: a program read across the region's end
// (the source taken modulo the region's length) and from a source past it; an increment whose
// value passes 0xff (low 8 bits kept); the longest fill and increment (bytes 0x80 and 0x40, 64
// values, the fill round its row's end); a skip past the layer's last place and a new line on its
// last row, both coming round to row 0 (the destination is the layer's 16-bit place); and layer
// selects outside 1-3, which write nothing.
TEST(MetroBlitter, EachProgramAndPlaceAtItsEdges) {
    struct Word {
        u32 layer, row, column;
        u16 value;
    };
    struct Case {
        const char* what;
        u32 layer;   // the 32-bit select
        i64 source;  // from the region's end when negative
        u32 row, column;
        std::vector<u8> program;
        std::vector<Word> expected;
    };
    const Case cases[] = {
        {"across the region's end",
         1,
         -2,
         4,
         10,
         {0x3e, 0x11, 0x22, 0x00},
         {{0, 4, 10, 0x11}, {0, 4, 11, 0x22}}},
        {"a source past the region's end",
         1,
         0x200000 + 0x200,
         4,
         10,
         {0x3f, 0x33, 0x00},
         {{0, 4, 10, 0x33}, {0, 4, 11, 0}}},
        {"an increment past 0xff",
         2,
         0x300,
         4,
         10,
         {0x7c, 0xfe, 0x00},
         {{1, 4, 10, 0xfe}, {1, 4, 11, 0xff}, {1, 4, 12, 0x00}, {1, 4, 13, 0x01}, {1, 4, 14, 0}}},
        {"a fill of 64 round its row",
         3,
         0x400,
         4,
         200,
         {0x80, 0x44, 0x00},
         {{2, 4, 199, 0},
          {2, 4, 200, 0x44},
          {2, 4, 255, 0x44},
          {2, 4, 7, 0x44},
          {2, 4, 8, 0},
          {2, 5, 0, 0}}},
        {"an increment of 64",
         1,
         0x500,
         4,
         0,
         {0x40, 0x01, 0x00},
         {{0, 4, 0, 0x01}, {0, 4, 63, 0x40}, {0, 4, 64, 0}}},
        {"a skip past the last place",
         1,
         0x600,
         255,
         254,
         {0xfd, 0x3f, 0x66, 0x00},
         {{0, 0, 1, 0x66}, {0, 255, 254, 0}}},
        {"a new line on the last row",
         1,
         0x700,
         255,
         5,
         {0xc0, 0x3f, 0x77, 0x00},
         {{0, 0, 5, 0x77}}},
        {"layer select 0", 0, 0x800, 4, 10, {0x3f, 0x12, 0x00}, {{0, 4, 10, 0}, {2, 4, 10, 0}}},
        {"layer select 0x10001", 0x10001, 0x800, 4, 10, {0x3f, 0x12, 0x00}, {{0, 4, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("daitorid", graphics_of(0xff));
        const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
        const u32 length = u32(rom.size());
        ASSERT_EQ(length, 0x200000u);
        const u32 source = c.source < 0 ? u32(length + c.source) : u32(c.source);
        for (size_t i = 0; i < c.program.size(); ++i)
            rom[(source + i) % length] = u8(~c.program[i]);
        const u32 place = c.row << 16 | c.column << 8 | 0x80;  // the low byte
        write_words(board, blitter,
                    {u16(c.layer >> 16), u16(c.layer), u16(source >> 16), u16(source),
                     u16(place >> 16), u16(place), 0});
        for (const Word& w : c.expected) {
            EXPECT_EQ(board.read<u16>(layer_word(w.layer, w.row, w.column)), w.value)
                << "layer " << w.layer << " row " << w.row << " column " << w.column;
        }
    }
}

TEST(MetroBlitter, RaisesItsInterruptOnlyWhenTheProgramEnds) {
    BoardRig board("daitorid", graphics_of(0xff));
    write_words(board, irq_enable, {0xfffb});  // only the blitter's source is let through
    board.write<u16>(irq_pending, 0x00ff);

    // A program without an end byte stops within its budget, and raises nothing.
    program_at(0, {});
    std::ranges::fill(region_bytes(REGION_TYPE_GFX1), u8(~0x81));  // fills of 63, for ever
    blit(board, 1, 0, 0, 0, true);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(irq_pending) & 0x04, 0);

    program_at(0x100, {0x3f, 0x12, 0x00});
    blit(board, 1, 0x100, 0, 0, true);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(irq_pending) & 0x04, 0x04);

    // An unknown destination runs nothing.
    board.write<u16>(irq_pending, 0x00ff);
    board.write<u16>(layer_word(0, 0, 0), 0);
    blit(board, 4, 0x100, 0, 0, true);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(layer_word(0, 0, 0)), 0);
    EXPECT_EQ(board.read<u16>(irq_pending) & 0x04, 0);
}

TEST(MetroInterrupts, AMaskedRequestStaysAndTheHighByteAcknowledgesNothing) {
    BoardRig board("daitorid", graphics_of(0xff));
    board.write<u16>(irq_enable, 0x00ff);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(irq_pending) & 0x11, 0x11);  // vblank and the other nine

    board.write<u16>(irq_pending, 0x0011);  // masked sources are not acknowledged
    EXPECT_EQ(board.read<u16>(irq_pending) & 0x11, 0x11);
    board.write<u16>(irq_enable, 0);
    board.write<u8>(irq_pending, 0xff);  // the high byte alone
    EXPECT_EQ(board.read<u16>(irq_pending) & 0x11, 0x11);
    board.write<u16>(irq_pending, 0x0001);
    EXPECT_EQ(board.read<u16>(irq_pending) & 0x11, 0x10);
}

TEST(MetroRomWindow, ReadsTheBytesAsStoredAndAllOnesPastTheEnd) {
    BoardRig board("daitorid", graphics_of(0xff));
    program_at(0x10004, {0x12, 0x34});
    board.write<u16>(rom_bank, 1);
    EXPECT_EQ(board.read<u16>(rom_window + 4), 0x1234);
    program_at(0x1ffffe, {0x56, 0x78});  // the last word of the last bank
    board.write<u16>(rom_bank, 0x1f);
    EXPECT_EQ(board.read<u16>(rom_window + 0xfffe), 0x5678);
    board.write<u16>(rom_bank, 0x20);  // past the 2 MB of graphics
    EXPECT_EQ(board.read<u16>(rom_window), 0xffff);
}

TEST(MetroVideo, SolidTilesTakeTheirColourFromTheCode) {
    BoardRig board("pururun", graphics_of(0xff));  // the controller at 0xc00000
    constexpr u32 video = 0xc00000;
    board.write<u16>(video + 0x79700 + 2 * 8, 0);  // every layer in group 0
    board.write<u16>(video, 0x8ab3);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 0x1a4cu);
    board.write<u16>(video, 0x8abf);  // pen 0xf: clear, showing the back colour
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 0x10ffu);
}

// Karate Tournament's layers lie in a region of their own, which a state holds.
TEST(MetroVideo, KarateTournamentsStateHoldsItsLayers) {
    BoardRig board("karatour");
    const std::span<u8> layers = region_bytes(REGION_TYPE_USER1);
    layers[0x45678] = 0x5a;
    const std::vector<u8> image = state_image_save();
    layers[0x45678] = 0x00;
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(layers[0x45678], 0x5a);
}

TEST(BalCube, EachSwitchHasAnAddressLineOfItsOwn) {
    BoardRig board("balcube");
    EXPECT_EQ(board.read<u16>(0x400000 + 0x1fffa), 0x00c0);  // both banks' bit 1, all off
    EXPECT_EQ(board.read<u16>(0x400000 + 0x0fffe), 0x0040);  // only the first bank up there
    EXPECT_EQ(board.read<u16>(0x400000), 0xffff);            // no line low, or several
}

}  // namespace
}  // namespace vesk
