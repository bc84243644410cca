// The Sky Fox board against the values its description gives: the pieces' layout, and the init's
// rearrangement of each kilobyte as the layout then reads it; a sprite of each size, its pieces in
// their order, flipped each way and with the screen flipped, and the bank bits; the point field's
// points from the ROM's pairs by the set the control byte picks, their size, place and grey, moving
// with the speed and flipped; the ports and the command.
#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

u8 piece_byte(u32 at) { return u8(at * 151 + (at >> 8) * 7 + 2); }

// Pixel (x, y) of piece p is the byte p x 64 + 8y + x of the region; within each kilobyte, byte i
// of the region is byte j of the kilobyte as loaded.
TEST(SkyfoxProbe, ThePiecesLayoutAndTheRearrangedRom) {
    BoardRig board("skyfox", numbered_regions({REGION_TYPE_GFX1}, piece_byte));
    for (const u32 p : {0u, 1u, 17u, 0x7ffu, 6143u}) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const u32 i = (p * 64 + u32(y) * 8 + u32(x)) & 0x3ff;
                const u32 j = (i & 0x307) | ((i >> 3) & 7) << 5 | ((i >> 6) & 3) << 3;
                ASSERT_EQ(decoded_pen(0, p, x, y), piece_byte((p * 64 & ~0x3ffu) + j))
                    << p << " at " << x << ", " << y;
            }
        }
    }
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x60000, 0, 6144, run(0, 8), run(0, 8, 8), run(0, 8, 64), 512, 0, 1});
}

// Entries at y 100, x 200; flipped, x 512 - x - (8n - 8) and y 256 - y - (8n - 8) with both flips
// toggled.
TEST(SkyfoxProbe, ASpritesPiecesLandInTheirOrder) {
    const auto flip = [](u8 other) {
        return [other](BoardRig& b, bool flipped) { b.write(0xe008, u8(other | flipped)); };
    };
    const auto entry = [](u16 w) {
        return writes_at(0xd000 + 4 * 3, {100, 100, u8(w), u8(w >> 8)});
    };
    const PlacedBoard boards[] = {
        // 32 x 32 from block 0x10: sixteen pieces, four to a row.
        {"skyfox",
         entry(0x0188),
         flip(0),
         {{"piece 0", {0, 0x10, 0}, pixel(200, 100), pixel(319, 163)},
          {"piece 3", {0, 0x13, 0}, pixel(224, 100), pixel(295, 163)},
          {"piece 12", {0, 0x1c, 0}, pixel(200, 124), pixel(319, 139)}},
         graphics_of(0xff)},
        // 16 x 16 (bit 3 without bit 7) from block 0x10: quarter 8 by w's bit 5, pieces 8, 9,
        // 12, 13; flipped at (512 - 200 - 8, 256 - 100 - 8), turned, the last piece first.
        {"skyfox",
         entry(0x0128),
         flip(0),
         {{"16 x 16, piece 8", {0, 0x18, 0}, pixel(200, 100), pixel(319, 163)},
          {"16 x 16, piece 9", {0, 0x19, 0}, pixel(208, 100), pixel(311, 163)},
          {"16 x 16, piece 12", {0, 0x1c, 0}, pixel(200, 108), pixel(319, 155)},
          {"16 x 16, piece 13", {0, 0x1d, 0}, pixel(208, 108), pixel(311, 155)}},
         graphics_of(0xff)},
        // Quarter 2 by w's bit 4: pieces 2, 3, 6, 7.
        {"skyfox",
         entry(0x0118),
         {},
         {{"16 x 16, piece 3", {0, 0x13, 0}, pixel(208, 100), {}},
          {"16 x 16, piece 6", {0, 0x16, 0}, pixel(200, 108), {}}},
         graphics_of(0xff)},
        // Mirrored and upside down by w's bits 1 and 2: the last piece of each row first.
        {"skyfox",
         entry(0x018e),
         {},
         {{"piece 0 turned", {0, 0x10, 0}, pixel(231, 131), {}},
          {"piece 5 turned", {0, 0x15, 0}, pixel(223, 123), {}}},
         graphics_of(0xff)},
        // 8 x 8: piece 5 of block 0, bit 0 the x's lowest bit, bit 1 mirroring it; bit 15 adds
        // 0x800, or 0x1000 with the control byte's bit 7.
        {"skyfox",
         entry(0x8053),
         flip(0),
         {{"bank 0x800", {0, 0x805, 0}, pixel(208, 100), pixel(311, 163)}},
         graphics_of(0xff)},
        {"skyfox",
         entry(0x8053),
         flip(0x80),
         {{"bank 0x1000", {0, 0x1005, 0}, pixel(208, 100), pixel(311, 163)}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// Set 1 of the point ROM (control bits 4-5): point 0x35 a single pixel (pen byte bit 7) of grey
// 5 at q 60, point 0x4c 2 x 2 of grey 7 at q 0x90 and 0x200 on by its bit 3.
void point_rom(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0xff)(file, bytes);
    if (file.region->region != REGION_TYPE_GFX2) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = u32(file.entry->offset + i);
        const u8 point[][3] = {{0x35, 0x85, 60}, {0x4c, 0x07, 0x90}};
        bytes[i] = 0;
        for (const auto& [n, pen, q] : point) {
            if (at == 0x2000 + 2u * n) bytes[i] = pen;
            if (at == 0x2000 + 2u * n + 1) bytes[i] = q;
        }
    }
}

TEST(SkyfoxProbe, EachPointLandsWhereItsPairAndThePositionPutIt) {
    struct Case {
        const char* what;
        u8 control;
        int frames;
        Rectangle single, square;
    } const cases[] = {
        // x = q x 2 + (i & 1) (+ 0x200), y = (i / 16) x 8 + i % 8.
        {"at rest", 0x10, 0, pixel(121, 29), {288, 289, 36, 37}},
        // Speed 7 for 16 frames: 112 sixteenths on.
        {"moved", 0x1e, 16, pixel(128, 29), {295, 296, 36, 37}},
        // The mirror of each pixel across the 512 x 256 screen: 1024 - x and 256 - y, less the
        // point's size.
        {"flipped", 0x11, 0, pixel(390, 226), {222, 223, 218, 219}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("skyfox", point_rom);
        board.write(0xe008, c.control);
        board.run_frames(c.frames);
        board.write(0xe008, c.control & 0x31);
        board.draw();
        EXPECT_EQ(board.extent_of(256 + 5), c.single);
        EXPECT_EQ(board.extent_of(256 + 7), c.square);
    }
}

TEST(SkyfoxProbe, ThePortsAndTheCommand) {
    expect_port_reads("skyfox", {{0xe000, 0}, {0xe001, 1}, {0xe002, 2}, {0xf001, 3}});
    BoardRig board("skyfox");
    board.write(0xe009, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xb000, 1), 0x5a);
    // The other registers of 0xe008-0xe00f, and 0xe010 past them, carry no command.
    for (const u32 at : {0xe008u, 0xe00au, 0xe00fu, 0xe010u}) board.write(at, 0xa4);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xb000, 1), 0x5a);
}

// Only the first register (0xe008) flips the screen, by its bit 0: a one-piece sprite at (200,
// 100) leaves its place only for it.
TEST(SkyfoxProbe, TheFlipIsTheFirstRegistersBit0) {
    const struct {
        std::vector<std::pair<u32, u8>> writes;
        bool flipped;
    } cases[] = {
        {{}, false},
        {{{0xe009, 0x01}, {0xe00a, 0x01}, {0xe00f, 0x01}, {0xe010, 0x01}}, false},
        {{{0xe008, 0xfe}}, false},
        {{{0xe008, 0x01}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writes.size());
        BoardRig board("skyfox", graphics_of(0xff));
        for (const auto& [at, data] : c.writes) board.write(at, data);
        board.write_bytes(0xd000, {100, 100, 0x20, 0x01});  // piece 0x12, one piece
        const Rectangle at = corner_of({0, 0x12, 0});
        if (c.flipped) {
            EXPECT_NE(at, pixel(200, 100));
        } else {
            EXPECT_EQ(at, pixel(200, 100));
        }
    }
}

}  // namespace
}  // namespace vesk
