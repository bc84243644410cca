// Pushman: each layer's and the sprites' place, facing and pens pixel by pixel, the sprites'
// order and the switch bank, worked out from the board's own description.
#include <gtest/gtest.h>

#include "support/dots.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprite_quarter = 0x40000 / 4;
constexpr u32 background_half = 0x40000 / 2;

// Text (16 bytes a character, 2 a row): a pixel's high pen bit from bit 3 - x of its byte, its
// low bit from bit 7 - x, pixels 4-7 from the next byte; character 0 all pen 3, clear. Sprites
// (32 bytes a tile): the pen's bits 3 to 0 from the four quarters in order, a byte a row, pixels
// 8-15 16 bytes on. Background (256 bytes a tile, 2 a row): pen bits 3 and 2 from the low and high
// nibbles of the lower half's bytes, bits 1 and 0 likewise from the upper half, pixels 4-7 from
// the next byte, each further 8 pixels 64 bytes on.
RomFiller marked_elements() {
    return graphics_with({
        {REGION_TYPE_GFX1, 0, std::vector<u8>(16, 0xff)},
        {REGION_TYPE_GFX1, 16, {0x94, 0x18, 0x08}},
        {REGION_TYPE_GFX2, 64, {0x80, 0x80}},
        {REGION_TYPE_GFX2, sprite_quarter + 64, {0x40}},
        {REGION_TYPE_GFX2, 2 * sprite_quarter + 64, {0x20}},
        {REGION_TYPE_GFX2, 3 * sprite_quarter + 64 + 16, {0x80}},
        {REGION_TYPE_GFX2, 3 * sprite_quarter + 64, {0x10}},
        {REGION_TYPE_GFX3, 256, {0x48, 0x00, 0x80}},
        {REGION_TYPE_GFX3, 256 + 64, {0x08}},
        {REGION_TYPE_GFX3, 256 + 193, {0x01}},
        {REGION_TYPE_GFX3, background_half + 256, {0x12}},
        {REGION_TYPE_GFX4, 2 * 26, {0x01, 0x06}},  // map tile 26: code 1, colour 6
    });
}

TEST(PushmanProbe, EachLayerAndTheSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        std::vector<std::pair<u32, u16>> writes;
        std::vector<Dot> dots;
    };
    // Text (3, 4) is at (24, 32), colour c entries 0x300 + 4c. A sprite at y 0xf0 - word, colour
    // bits 2-5, entries 0x200 + 16c; an x field above 0xff is x - 0x200, 0x180 hides it. The
    // background with its y register 0x7a0 shows map row 60 (tile 26 at column 2) from y 32, x
    // scrolled left by register 0; colour c entries 0x100 + 16c, bit 13 flips it across.
    const u32 text = 0xfec000 + 2 * (4 * 32 + 3);
    const Case cases[] = {
        {"text",
         {{text, 0x0501}},
         {{24, 32, 0x315},
          {25, 32, 0x316},
          {26, 32, 0x314},
          {27, 32, 0x315},
          {28, 32, 0x316},
          {31, 32, 0x315},
          {24, 33, 0x316}}},
        {"a sprite",
         {{0xfe0800, 2}, {0xfe0802, 0x14}, {0xfe0804, 0xf0 - 60}, {0xfe0806, 100}},
         {{100, 60, 0x258},
          {101, 60, 0x254},
          {102, 60, 0x252},
          {103, 60, 0x251},
          {108, 60, 0x251},
          {100, 61, 0x258},
          {104, 60, 0x250}}},
        {"a sprite at x - 0x200",
         {{0xfe0800, 2}, {0xfe0802, 0x14}, {0xfe0804, 0xf0 - 60}, {0xfe0806, 0x1fc}},
         {{4, 60, 0x251}}},
        {"x field 0x180 hides it",
         {{0xfe0800, 2}, {0xfe0802, 0x14}, {0xfe0804, 0xf0 - 60}, {0xfe0806, 0x180}},
         {{4, 60, 0x100}, {100, 60, 0x100}}},
        {"background",
         {{0xfe8002, 0x7a0}},
         {{64, 32, 0x168},
          {65, 32, 0x164},
          {66, 32, 0x162},
          {67, 32, 0x161},
          {72, 32, 0x168},
          {95, 32, 0x168},
          {64, 33, 0x164},
          {63, 32, 0x100}}},
        {"background scrolled",
         {{0xfe8002, 0x7a0}, {0xfe8000, 8}},
         {{56, 32, 0x168}, {57, 32, 0x164}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("pushman", marked_elements());
        for (const auto& [address, word] : c.writes) board.write<u16>(address, word);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// The tile map's word: code bits 0-7, bit 8 from bit 14, colour bits 8-11, bit 13 flips across.
TEST(PushmanProbe, TheMapWordFlipsTheBackgroundTileAcross) {
    for (const u16 word : {u16(0x0601), u16(0x2601)}) {
        BoardRig board("pushman", [&](const RomFile& file, std::span<u8> bytes) {
            marked_elements()(file, bytes);
            if (file.region->region == REGION_TYPE_GFX4) {
                bytes[2 * 26] = u8(word);
                bytes[2 * 26 + 1] = u8(word >> 8);
            }
        });
        board.write<u16>(0xfe8002, 0x7a0);
        board.draw();
        const bool flipped = word & 0x2000;
        EXPECT_EQ(board.color_at(flipped ? 95 : 64, 32), 0x168u) << std::hex << word;
        EXPECT_EQ(board.color_at(flipped ? 94 : 65, 32), 0x164u) << std::hex << word;
        EXPECT_EQ(board.color_at(flipped ? 64 : 95, 32), 0x168u) << std::hex << word;
        EXPECT_EQ(board.color_at(flipped ? 93 : 66, 32), 0x162u) << std::hex << word;
    }
}

// Entry 0 is drawn last, on top; the switch bank is port 2 at 0xfe4004, a whole word.
TEST(PushmanProbe, EntryZeroIsOnTopAndTheSwitchesReadAtTheirWord) {
    BoardRig board("pushman", marked_elements());
    const auto sprite = [&](u32 entry, u16 color) {
        const u32 at = 0xfe0800 + 8 * entry;
        board.write<u16>(at, 2);
        board.write<u16>(at + 2, u16(color << 2));
        board.write<u16>(at + 4, 0xf0 - 60);
        board.write<u16>(at + 6, 100);
    };
    sprite(0, 5);
    sprite(1, 6);
    board.draw();
    EXPECT_EQ(board.color_at(100, 60), 0x258u);
    sprite(0, 6);
    sprite(1, 5);
    board.draw();
    EXPECT_EQ(board.color_at(100, 60), 0x268u);
    set_switches(2, 0x5aa5);
    EXPECT_EQ(board.read<u16>(0xfe4004), 0x5aa5);
}

// The four link words at 0x060000-0x060007: word k's high byte is latch 2k and its low byte latch
// 2k + 1, each read back by the microcontroller at its port; words 1 and 2 read back as latch 2k +
// 1 high and latch 2k low, and word 0 reads the published word (0 until one is published).
TEST(PushmanProbe, EachLinkWordReachesItsTwoLatches) {
    constexpr int mcu = 1;
    BoardRig board("pushman");
    board.write<u16>(0x060000, 0x1122);
    board.write<u16>(0x060004, 0x5566);
    board.write<u16>(0x060006, 0x7788);
    const u8 latches[8] = {0x11, 0x22, 0, 0, 0x55, 0x66, 0x77, 0x88};
    for (u32 a = 0; a < 8; ++a) EXPECT_EQ(board.read(a, mcu), latches[a]) << a;
    EXPECT_EQ(board.read<u16>(0x060004), 0x6655);
    EXPECT_EQ(board.read<u16>(0x060000), 0);
    board.write<u16>(0x060002, 0x3344);
    EXPECT_EQ(board.read(0x002, mcu), 0x33);
    EXPECT_EQ(board.read<u16>(0x060002), 0x4433);
}

}  // namespace
}  // namespace vesk
