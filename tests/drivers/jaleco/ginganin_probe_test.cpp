// The Ginga NinkyouDen board against the values its description gives: the four sets pixel by
// pixel; each layer's tile at its cell (the background from the map ROM, both others from their
// RAM's words) under its scroll registers, upright and with register 6's flip; a sprite's place,
// flips and signed coordinates; the layers and sprites in their order and register 4's enables;
// the ports; the command through register 7, with its NMI.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

constexpr u32 vregs = 0x060000;

void vreg(BoardRig& board, u32 n, u16 value) { board.write<u16>(vregs + 2 * n, value); }

TEST(GinganinProbe, TheFourSetsPixelByPixel) {
    BoardRig board("ginganin");
    const std::vector<u32> x16 = run(0, 8, 4) + run(512, 8, 4);
    const struct {
        int set, region;
        u32 bytes, count;
        int first_color;
    } sets[] = {{0, REGION_TYPE_GFX1, 0x20000, 1024, 768},
                {1, REGION_TYPE_GFX2, 0x20000, 1024, 512},
                {3, REGION_TYPE_GFX4, 0x50000, 2560, 256}};
    for (const auto& s : sets) {
        expect_layout({s.set,
                       s.region,
                       s.bytes,
                       0,
                       s.count,
                       {0, 1, 2, 3},
                       x16,
                       run(0, 16, 32),
                       1024,
                       s.first_color,
                       16});
    }
    expect_layout({2,
                   REGION_TYPE_GFX3,
                   0x4000,
                   0,
                   512,
                   {0, 1, 2, 3},
                   run(0, 8, 4),
                   run(0, 8, 32),
                   256,
                   0,
                   16});
}

// The map ROM: cell (3, 2) by columns holds 0x61, 0x23 (code 0x123 of the 1024, colour 6).
void map_rom(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0xff)(file, bytes);
    if (file.region->region != REGION_TYPE_GFX5) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = u32(file.entry->offset + i);
        bytes[i] = at == 2 * 98 ? 0x61 : at == 2 * 98 + 1 ? 0x23 : 0;
    }
}

// Cell (3, 2) of the background and foreground under x scroll 5 and y scroll 3: (43, 29); text
// cell (5, 10) by rows: (40, 80). Flipped, every layer turns about the 256 x 256 screen, and a
// sprite goes to (240 - x, 240 - y) with both flips inverted.
TEST(GinganinProbe, EachLayersTileAndASpriteLandWhereTheirWordsPutThem) {
    const auto setup = [](BoardRig& b) {
        vreg(b, 4, 0x0f);
        vreg(b, 6, 1);
        for (const u32 n : {0u, 2u}) vreg(b, n, 3);
        for (const u32 n : {1u, 3u}) vreg(b, n, 5);
    };
    const auto flip = [](BoardRig& b, bool flipped) { vreg(b, 6, flipped ? 0 : 1); };
    const auto word_at = [](u32 address, u16 word) {
        return [=](BoardRig& b) { b.write<u16>(address, word); };
    };
    const PlacedBoard boards[] = {
        {"ginganin",
         writes({setup, word_at(0x068000 + 2 * (3 * 32 + 2), 0x7123),
                 word_at(0x030000 + 2 * (10 * 32 + 5), 0x5123)}),
         flip,
         {{"background", {0, 0x123, 6}, pixel(43, 29), pixel(212, 226)},
          {"foreground", {1, 0x123, 7}, pixel(43, 29), pixel(212, 226)},
          {"text", {2, 0x123, 5}, pixel(40, 80), pixel(215, 175)}},
         map_rom},
        // y 100, x 60, code 0x123 mirrored by bit 14, colour 3.
        {"ginganin",
         writes({setup, word_at(0x040000 + 8 * 7, 100), word_at(0x040000 + 8 * 7 + 2, 60),
                 word_at(0x040000 + 8 * 7 + 4, 0x4123), word_at(0x040000 + 8 * 7 + 6, 0x3000)}),
         flip,
         {{"sprite", {3, 0x123, 3}, pixel(75, 100), pixel(180, 155)}},
         graphics_of(0xff)},
        // Nine bits signed: x 0x1f4 is -12, so the mirrored sprite's corner shows at 3.
        {"ginganin",
         writes({setup, word_at(0x040000 + 8 * 7, 16), word_at(0x040000 + 8 * 7 + 2, 0x1f4),
                 word_at(0x040000 + 8 * 7 + 4, 0x4123), word_at(0x040000 + 8 * 7 + 6, 0x3000)}),
         {},
         {{"sprite, x negative", {3, 0x123, 3}, pixel(3, 16), {}}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// The sprite RAM is 0x040000-0x0407ff, 256 entries of four words (y, x, code, colour << 12): an
// entry at its first place and at its last (0x0407f8) shows at (x, y), the same words at 0x040800,
// past it, nowhere.
TEST(GinganinProbe, TheSpriteRamEndsAtItsLastEntry) {
    for (const auto& [at, shown] : {std::pair{0x040000u, pixel(60, 100)},
                                    {0x0407f8u, pixel(60, 100)},
                                    {0x040800u, nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        BoardRig board("ginganin", graphics_of(0xff));
        vreg(board, 4, 0x0f);
        vreg(board, 6, 1);
        for (const auto& [offset, word] :
             {std::pair{0u, u16(100)}, {2u, u16(60)}, {4u, u16(0x0123)}, {6u, u16(0x3000)}}) {
            board.write<u16>(at + offset, word);
        }
        EXPECT_EQ(corner_of({3, 0x123, 3}), shown);
    }
}

// At (65, 105), the elements named all pen 1 over clear graphics (the map ROM's cells code 0): the
// background, the foreground, a sprite of colour 3 and the text in that order, and each by its own
// enable bit.
TEST(GinganinProbe, TheLayersAndSpritesStandInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, u32>> solid;
        u16 enables;
        u32 shown;
    } const cases[] = {
        {"the background", {{0, 0}}, 0x0f, 768 + 1},
        {"the background off", {{0, 0}}, 0x0e, 0},
        {"the foreground over it", {{0, 0}, {1, 0}}, 0x0f, 512 + 1},
        {"a sprite over both", {{0, 0}, {1, 0}, {3, 0x23}}, 0x0f, 256 + 3 * 16 + 1},
        {"sprites off", {{0, 0}, {1, 0}, {3, 0x23}}, 0x07, 512 + 1},
        {"the text over all", {{0, 0}, {1, 0}, {3, 0x23}, {2, 0}}, 0x0f, 1},
        {"the text off", {{0, 0}, {1, 0}, {3, 0x23}, {2, 0}}, 0x0b, 256 + 3 * 16 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("ginganin", map_rom);
        for (const auto& [set, code] : c.solid) fill_element(set, code, 1);
        vreg(board, 6, 1);
        vreg(board, 4, c.enables);
        const u16 sprite[4] = {100, 60, 0x0023, 0x3000};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(0x040000 + 2 * i, sprite[i]);
        board.draw();
        EXPECT_EQ(board.color_at(65, 105), c.shown);
    }
}

// Each command through register 7 reaches the sound CPU's latch at 0x1800 with one NMI, counted at
// 0x11 by a program of the probe's own: lds #$0800; bra *; nmi: inc $0011; rti.
TEST(GinganinProbe, ThePortsAndTheCommand) {
    expect_port_reads("ginganin", {{0x070000, 0}, {0x070002, 1}}, 16);
    const std::map<u32, std::vector<u8>> program = {
        {0x4000, {0x10, 0xce, 0x08, 0x00, 0x20, 0xfe, 0x7c, 0x00, 0x11, 0x3b}},
        {0xfffc, {0x40, 0x06, 0x40, 0x00}}};
    BoardRig board("ginganin", region_with(REGION_TYPE_CPU2, program));
    board.run_frames(2);
    EXPECT_EQ(board.read(0x11, 1), 0) << "no NMI before a command";
    for (const u8 command : {0x5a, 0xa5}) {
        vreg(board, 7, command);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x1800, 1), command);
    }
    EXPECT_EQ(board.read(0x11, 1), 2) << "an NMI a command";
    // The register before the command (the flip) and the word past the last register are no
    // command: the latch keeps the last one and no NMI comes.
    vreg(board, 6, 0x33);
    board.write<u16>(0x060010, 0x44);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x1800, 1), 0xa5);
    EXPECT_EQ(board.read(0x11, 1), 2);
}

}  // namespace
}  // namespace vesk
