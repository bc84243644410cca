// Operation Thunderbolt's and World Grand Prix's sprites, built from their maps, and the light
// guns' crosshairs placed from the calibration in the game's RAM.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/taito/taito_board.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Othunder, ASpriteSkipsTheChunksItsMapMarksInvalid) {
    BoardRig board("othunder", graphics_of(0x00));
    const std::span<u8> map = region_bytes(REGION_TYPE_USER1);
    const auto set_chunk = [&](u32 word, u16 code) {
        map[2 * word] = u8(code >> 8);
        map[2 * word + 1] = u8(code);
    };
    set_chunk(32 + 0, 7);       // sprite 1, the top left chunk
    set_chunk(32 + 1, 0xffff);  // the one beside it
    constexpr u32 sprites = 0x400000;
    board.write<u16>(sprites + 0, 0x3f << 9 | 50);  // 64 lines high
    board.write<u16>(sprites + 2, 100);
    board.write<u16>(sprites + 4, 2 << 8 | 0x3f);  // colour 2, 64 pixels wide
    board.write<u16>(sprites + 6, 1);
    EXPECT_EQ(corner_of({.code = 7, .color = 2}), pixel(100, 53));
    EXPECT_EQ(corner_of({.code = 0x7fff, .color = 2}), nowhere);  // what 0xffff would wrap to
}

// The map base of an entry reaches past the end of the map RAM: it wraps round the RAM.
TEST(Wgp, ASpriteMapBeyondTheRamWrapsRoundIt) {
    BoardRig board("wgp", graphics_of(0x00));
    constexpr u32 map_ram = 0x400000, sprite_ram = 0x40c000;
    board.write<u16>(map_ram + 2 * (0x7ffe - 0x6000), 9);  // the first chunk, colour 0
    board.write<u16>(sprite_ram + 2 * 0xe00, 1);           // the index table names entry 1
    const u16 entry[4] = {100, 104, 0x3fff, 63};           // x, y, map base, 64 pixels
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprite_ram + 2 * (8 + i), entry[i]);
    EXPECT_EQ(corner_of({.code = 9}), pixel(100, 100));

    board.write<u16>(sprite_ram + 2 * (8 + 4), 0xfff6);  // marked as not drawn
    EXPECT_EQ(corner_of({.code = 9}), nowhere);
}

// Only y is taken as signed: an x word near 0xffff lies far to the right, not left of the screen.
TEST(Wgp, ASpritesXWordCountsFromTheLeftEdge) {
    BoardRig board("wgp", graphics_of(0x00));
    constexpr u32 map_ram = 0x400000, sprite_ram = 0x40c000;
    for (u32 k = 0; k < 16; ++k) board.write<u16>(map_ram + 4 * k, 9);  // chunks of colour 0
    board.write<u16>(sprite_ram + 2 * 0xe00, 1);  // the index table names entry 1
    const u16 entry[4] = {100, 104, 0, 63};       // x, y, map base, 64 pixels
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprite_ram + 2 * (8 + i), entry[i]);
    fill_element(0, 9, 3);
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{100, 163, 100, 163}));

    board.write<u16>(sprite_ram + 2 * 8, 0xfff0);
    board.draw();
    EXPECT_TRUE(board.extent_of(3).empty());
}

TEST(TaitoGuns, TheCrosshairFollowsTheCalibration) {
    u16 words[8] = {};
    const MappedRam<u16> ram{words, sizeof words};
    const GunAxis axis{0, 1, 2, 3, 4, 5, 6};
    words[1] = 0x400;  // the reading at the centre
    words[0] = 0x400;
    EXPECT_EQ(taito_gun_position(ram, axis, 160, 320), 160);

    words[2] = 0x410;  // limit
    words[3] = 2;
    words[4] = 0x8000;  // 2.5 pixels a step beyond the centre
    words[0] = 0x408;
    EXPECT_EQ(taito_gun_position(ram, axis, 160, 320), 180);
    words[0] = 0x500;  // past the limit
    EXPECT_EQ(taito_gun_position(ram, axis, 160, 320), 200);
    words[3] = 100;
    EXPECT_EQ(taito_gun_position(ram, axis, 160, 320), 320);

    words[5] = 1;  // one pixel a step before it
    words[0] = 0x3f0;
    EXPECT_EQ(taito_gun_position(ram, axis, 160, 320), 144);
    words[0] = 0;
    EXPECT_EQ(taito_gun_position(ram, axis, 160, 320), 0);
}

// Chunk 0x101 with row 0 pens 8, 4, 2, 1, 3, 12, 0, 14 and then the same the other way round: each
// row two 32-bit words of four planes a byte (the pen's top plane first), the left eight pixels in
// the second word, one ROM for each byte. Map 1's first chunk names it, all others 0xffff (none).
void one_chunk(const RomFile& file, std::span<u8> bytes) {
    interleaved_graphics_with(
        4, {{REGION_TYPE_GFX2, 0x4040, {0xa1, 0xa2, 0x94, 0x18, 0x85, 0x45, 0x29, 0x18}}})(file,
                                                                                           bytes);
    if (file.region->region == REGION_TYPE_USER1) {
        std::ranges::fill(bytes, 0xff);
        bytes[64] = bytes[65] = 0x01;  // map 1, chunk 0: 0x101 whichever byte is high
    }
}

// At full size (both zooms 0x3f) the first chunk's row 0 lies at (w1's x, 3 + w0's y). Mirrored by
// w1's bit 14 the sprite's fourth column of chunks takes the map's first, 48 pixels right, turned;
// pen 0 is clear.
TEST(Othunder, ASpriteChunksPlanesPixelsAndPlace) {
    constexpr int pens[16] = {8, 4, 2, 1, 3, 12, 0, 14, 14, 0, 12, 3, 1, 2, 4, 8};
    for (const bool mirrored : {false, true}) {
        BoardRig board("othunder", one_chunk);
        board.write<u16>(0x400000, 0x3f << 9 | 100);
        board.write<u16>(0x400002, u16((mirrored ? 0x4000 : 0) | 100));
        board.write<u16>(0x400004, 2 << 8 | 0x3f);
        board.write<u16>(0x400006, 1);
        board.draw();
        for (int i = 0; i < 16; ++i) {
            if (pens[i] == 0) continue;
            EXPECT_EQ(board.color_at(mirrored ? 163 - i : 100 + i, 103), 32u + u32(pens[i]))
                << (mirrored ? "mirrored " : "") << "pixel " << i;
        }
    }
}

}  // namespace
}  // namespace vesk
