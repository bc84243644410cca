#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Tile 1 all of pen 5, every other tile all of pen 15, which is clear.
void one_solid_tile(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
    std::ranges::fill(bytes, 0xff);
    for (const size_t half : {size_t{0}, bytes.size() / 2})
        std::fill_n(bytes.begin() + ptrdiff_t(half + 16), 16, 0x0f);
}

// Strip 2 of the first layer shows column 5, whose row 3 holds tile 1; the layer stands at x 16
// and is scrolled up by 8.
TEST(Lsasquad, AStripShowsTheColumnItsDescriptorNames) {
    BoardRig board("lsasquad", one_solid_tile);
    board.write(0xc000 + 64 * 5 + 2 * 3, 0x01);
    board.write(0xe000 + 4 * 2 + 1, 5);
    board.write(0xe003, 0x10);
    board.write(0xe000, 0x08);
    board.draw();
    EXPECT_EQ(board.extent_of(5), (Rectangle{32, 39, 16, 23}));

    board.write(0xe000 + 4 * 2 + 1, 6);  // the strip shows another column
    board.write(0xe000 + 4 * 7 + 1, 5);  // and strip 7 this one
    board.draw();
    EXPECT_EQ(board.extent_of(5), (Rectangle{72, 79, 16, 23}));

    board.write(0xea00, 0x10);  // flipped
    board.draw();
    EXPECT_EQ(board.extent_of(5), (Rectangle{176, 183, 232, 239}));
}

// Strip 2 of the top layer shows column 5, whose row 3 holds tile 1 in colour 2 (colours 32-47):
// the layer stands at x 16 and is scrolled up by 8, so the tile's corner is at (32, 16), or at
// (248 - 32, 248 - 16) turned round when the screen is flipped. Each row of a tile is a word of two
// bytes, the planes two nibbles of each byte and two more in the region's upper half, the upper
// half's the pen's high bits; the first byte's high nibble holds pixels 0 to 3.
TEST(Lsasquad, EachTilePlaneAndPixelLandsWhereTheFlipPutsIt) {
    struct Case {
        u32 offset;
        u8 byte;
        bool flipped;
        int x, y;
        u32 pen;
    };
    const Case cases[] = {
        {16, 0x10, false, 32, 16, 2},           {16, 0x01, false, 32, 16, 1},
        {0x10000 + 16, 0x10, false, 32, 16, 8}, {0x10000 + 16, 0x01, false, 32, 16, 4},
        {16, 0x20, false, 33, 16, 2},           {17, 0x10, false, 36, 16, 2},
        {18, 0x10, false, 32, 17, 2},           {16, 0x10, true, 223, 239, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << int(c.byte) << " " << c.flipped);
        BoardRig board("lsasquad", graphics_with({{REGION_TYPE_GFX1, c.offset, {c.byte}}}));
        board.write_bytes(0xc000 + 64 * 5 + 2 * 3, {0x01, 0x20});
        board.write(0xe100 + 4 * 2 + 1, 5);
        board.write(0xe103, 0x10);
        board.write(0xe100, 0x08);
        board.write(0xea00, c.flipped ? 0x10 : 0x00);
        board.draw();
        EXPECT_EQ(board.extent_of(32 + c.pen), pixel(c.x, c.y));
    }
}

// The layers' tiles all clear (pen 15), and sprite 1 one pixel of one plane: the sprites' planes
// are packed as the tiles', with the right half 16 bytes on. The first entry shows it at (50, 100)
// in colour 3 of the sprites (colours 304-319): at (50, 240 - 100), or flipped at (240 - 50, 100)
// turned round.
TEST(Lsasquad, EachSpritePlaneLandsWhereTheFlipPutsIt) {
    struct Case {
        u32 offset;
        u8 byte;
        bool flipped;
        int x, y;
        u32 pen;
    };
    const Case cases[] = {
        {64, 0x10, false, 50, 140, 2},           {64, 0x01, false, 50, 140, 1},
        {0x10000 + 64, 0x10, false, 50, 140, 8}, {0x10000 + 64, 0x01, false, 50, 140, 4},
        {64 + 16, 0x10, false, 58, 140, 2},      {64, 0x10, true, 205, 115, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << int(c.byte) << " " << c.flipped);
        const auto fill = [&](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region == REGION_TYPE_GFX1) {
                std::ranges::fill(bytes, 0xff);
            } else if (file.region->region == REGION_TYPE_GFX2) {
                std::ranges::fill(bytes, 0);
                if (c.offset < bytes.size()) bytes[c.offset] = c.byte;
            } else {
                patterned_rom(file, bytes);
            }
        };
        BoardRig board("lsasquad", fill);
        board.write_bytes(0xe400, {100, 0x03, 0x01, 50});
        board.write(0xea00, c.flipped ? 0x10 : 0x00);
        board.draw();
        EXPECT_EQ(board.extent_of(304 + c.pen), pixel(c.x, c.y));
    }
}

// The switch banks, ports 0 to 2, read at 0xe800-0xe802.
TEST(Lsasquad, TheSwitchBanksReadAtTheirOwnAddresses) {
    BoardRig board("lsasquad");
    const u8 values[] = {0x5a, 0xc3, 0x96};
    for (int port = 0; port < 3; ++port) set_switches(port, values[port]);
    for (int port = 0; port < 3; ++port)
        EXPECT_EQ(board.read(0xe800 + u32(port)), values[port]) << port;
}

// Tile 1 (pen 5) in colour 2 at (32, 16) in each layer in turn, and sprite 1 all of pen 1 in colour
// 3 at (30, 10) over it: the sprites lie over the first two layers and under the third.
TEST(Lsasquad, TheSpritesLieBetweenTheSecondLayerAndTheThird) {
    const std::pair<u32, u32> cases[] = {{0x000, 305}, {0x080, 305}, {0x100, 37}};
    for (const auto& [descriptor, color] : cases) {
        SCOPED_TRACE(descriptor);
        const auto fill = [](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != REGION_TYPE_GFX2) return one_solid_tile(file, bytes);
            std::ranges::fill(bytes, 0xff);
            for (const size_t half : {size_t{0}, bytes.size() / 2})
                std::fill_n(bytes.begin() + ptrdiff_t(half + 64), 64, half == 0 ? 0x0f : 0x00);
        };
        BoardRig board("lsasquad", fill);
        board.write_bytes(0xc000 + 64 * 5 + 2 * 3, {0x01, 0x20});
        board.write(0xe000 + descriptor + 4 * 2 + 1, 5);
        board.write(0xe000 + descriptor + 3, 0x10);
        board.write(0xe000 + descriptor, 0x08);
        board.write_bytes(0xe400, {230, 0x03, 0x01, 30});
        board.draw();
        EXPECT_EQ(board.color_at(34, 18), color);
    }
}

}  // namespace
}  // namespace vesk
