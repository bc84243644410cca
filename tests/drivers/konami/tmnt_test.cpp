// The TMNT family's first boards: the K053251 ordering Punk Shot's layers and sprites, the 68000's
// window onto the K052109, TMNT's sprites behind or before layer 1 and its title music decoded
// from its ROM.
#include <gtest/gtest.h>

#include <array>

#include "audio/sample_set.h"
#include "core/machine.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Chip offset c of the K052109 as the 68000 reaches it: only the first 0x800 words of each 0x1000.
constexpr u32 k052109_word(u32 base, u32 c) { return base + 2 * ((c & 0x1800) << 1 | (c & 0x7ff)); }

constexpr u32 top_left = 2 * 64 + 14;  // the tile at the visible area's top left, x 112 y 16

// Layers A and B lie 6 pixels to the right of layer F while their scrolls are 0.
constexpr int scrolled = 6;

// Each layer's tile at the top left, element 1 + layer and colour code 1 + layer: the colour
// shown there says which layer is in front. Punk Shot takes the code byte by itself.
void stack_three_layers(BoardRig& board, u32 base) {
    for (u32 layer = 0; layer < 3; ++layer) {
        fill_element(0, 1 + layer, 1);
        const u32 at = k052109_word(base, 0x800 * layer + top_left);
        board.write<u8>(at, u8((1 + layer) << 5));
        board.write<u8>(at + 1, u8(1 + layer));
    }
}

int front_layer(BoardRig& board) {
    board.draw();

    return int(board.color_at(112 + scrolled, 16) / 16) - 1;
}

TEST(Tmnt, TheK053251PutsTheLayersInTheOrderOfTheirPriorities) {
    struct Case {
        u8 layer0, layer1, layer2;  // K053251 inputs 2, 4 and 3
        int front;
    };
    const Case cases[] = {
        {0x10, 0x20, 0x30, 0},  // a larger value lies further back
        {0x30, 0x10, 0x20, 1},
        {0x20, 0x30, 0x10, 2},
        {0x08, 0x08, 0x08, 2},  // equal values keep their order: layer 2 drawn last
        {0x08, 0x04, 0x04, 2},
        {0x04, 0x04, 0x08, 0},  // the swap of 0 and 2 carries layer 0 past layer 1
    };
    BoardRig board("punkshot", graphics_of(0x00));
    stack_three_layers(board, 0x100000);
    for (const Case& c : cases) {
        board.write<u16>(0x0a0060 + 2 * 2, c.layer0);
        board.write<u16>(0x0a0060 + 2 * 4, c.layer1);
        board.write<u16>(0x0a0060 + 2 * 3, c.layer2);
        EXPECT_EQ(front_layer(board), c.front)
            << int(c.layer0) << " " << int(c.layer1) << " " << int(c.layer2);
    }
}

// A sprite of each of Punk Shot's four classes (0x20, 0x28, 0x30, 0x38) over one layer's tile at
// a time, for layer priorities that are not in the order of the layers' numbers: the sprite lies
// behind each layer whose priority is smaller than its class. The back layer is drawn opaque, so
// it covers every sprite whose class is larger than its own priority.
TEST(Tmnt, PunkShotsSpritesLieBetweenTheLayersTheirClassesName) {
    struct Case {
        std::array<int, 3> layerpri;  // of layers 0-2, K053251 inputs 2, 4 and 3
        int back;                     // the layer drawn first
    };
    const Case cases[] = {
        {{0x24, 0x3c, 0x2c}, 1}, {{0x2c, 0x24, 0x34}, 2}, {{0x3c, 0x30, 0x24}, 0}};
    BoardRig board("punkshot", graphics_of(0x00));
    for (u32 layer = 0; layer < 3; ++layer) fill_element(0, 1 + layer, 1);
    fill_element(1, 0, 1);
    constexpr u32 tile = 8 * 64 + 20;  // x 160 y 64 on layer 0, 6 pixels further on layers 1, 2
    const auto show_only = [&](u32 shown) {
        for (u32 layer = 0; layer < 3; ++layer) {
            const u32 at = k052109_word(0x100000, 0x800 * layer + tile);
            board.write<u8>(at, u8(layer == shown ? (1 + layer) << 5 : 0));
            board.write<u8>(at + 1, u8(layer == shown ? 1 + layer : 0));
        }
    };
    for (const Case& c : cases) {
        board.write<u16>(0x0a0060 + 2 * 2, u16(c.layerpri[0]));
        board.write<u16>(0x0a0060 + 2 * 4, u16(c.layerpri[1]));
        board.write<u16>(0x0a0060 + 2 * 3, u16(c.layerpri[2]));
        for (u32 layer = 0; layer < 3; ++layer) {
            show_only(layer);
            for (int p = 0x20; p <= 0x38; p += 8) {
                const u8 color = u8((p & 0x18) << 2 | 5);
                const u8 entry[8] = {0x80, 0x00, 0x00, color, 0x00, 256 - 64, 0x00, 160};
                for (u32 i = 0; i < 8; ++i) board.write<u8>(0x110400 + i, entry[i]);
                board.draw();
                const bool in_front = p <= c.layerpri[layer] && p <= c.layerpri[size_t(c.back)];
                EXPECT_EQ(board.color_at(160 + scrolled, 64) / 16, in_front ? 5u : 1 + layer)
                    << "priorities " << c.layerpri[0] << " " << c.layerpri[1] << " "
                    << c.layerpri[2] << ", class " << p << " over layer " << layer;
            }
        }
    }
}

TEST(Tmnt, TheK052109WindowShowsTheFirstHalfOfEachBlockOfWords) {
    BoardRig board("tmnt");
    board.write<u16>(0x100000 + 2 * 0x0123, 0x5aa5);
    EXPECT_EQ(board.read<u16>(0x100000 + 2 * 0x0923), 0x5aa5);  // the second half aliases it
    board.write<u16>(0x100000 + 2 * 0x1123, 0x1234);
    EXPECT_EQ(board.read<u16>(0x100000 + 2 * 0x0123), 0x5aa5);
    EXPECT_EQ(board.read<u16>(0x100000 + 2 * 0x1123), 0x1234);
}

TEST(Tmnt, PunkShotsWordWritesStoreOnlyTheHighByte) {
    BoardRig board("punkshot");
    board.write<u16>(0x100000 + 2 * 0x0040, 0x0000);
    board.write<u8>(0x100000 + 2 * 0x0040 + 1, 0x34);  // the low byte alone reaches the chip
    board.write<u16>(0x100000 + 2 * 0x0040, 0x5a77);
    EXPECT_EQ(board.read<u16>(0x100000 + 2 * 0x0040), 0x5a34);
}

// A sprite and layer 1's tile under it, both opaque, at x 160 y 64.
TEST(Tmnt, ThePriorityLatchPutsTheSpritesBehindLayerOne) {
    BoardRig board("tmnt", graphics_of(0x00));
    fill_element(0, 1, 1);
    board.write<u16>(k052109_word(0x100000, 0x800 + 8 * 64 + 20), u16(1 << 13 | 1));
    fill_element(1, 0, 1);
    const u8 entry[8] = {0x80, 0x00, 0x00, 0x00, 0x00, 256 - 64, 0x00, 160};  // code 0, colour 0
    for (u32 i = 0; i < 8; ++i) board.write<u8>(0x140400 + i, entry[i]);
    constexpr u32 sprite_pen = 16 * 16 + 1, layer_pen = (32 + 1) * 16 + 1;
    board.draw();
    const int x = 160 + scrolled;
    EXPECT_EQ(board.color_at(x, 64), sprite_pen);  // above layer 1 at first
    board.write<u16>(0x0c0000, 0x04);
    board.draw();
    EXPECT_EQ(board.color_at(x, 64), layer_pen);
    EXPECT_EQ(board.color_at(160, 64), sprite_pen);  // where layer 1 is clear
}

TEST(Tmnt, TheTitleMusicIsDecodedFromItsFloatingPointWords) {
    BoardRig board("tmnt", patterned_rom_with(
                               {{"sound3.bin", {0x00, 0x60, 0x08, 0xe0, 0xff, 0x1f, 0x08, 0x80}}}));
    ASSERT_NE(Machine->loaded_samples, nullptr);
    const GameSample* const music = Machine->loaded_samples->find(0);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->smpfreq, 20'000);
    ASSERT_EQ(music->data.size(), 0x40000u);
    EXPECT_EQ(music->data[0], -512);            // exponent 3: no shift
    EXPECT_EQ(music->data[1], (1 - 512) << 4);  // exponent 7
    EXPECT_EQ(music->data[2], 0);               // exponents below 3 are silent
    EXPECT_EQ(music->data[3], (1 - 512) << 1);
}

}  // namespace
}  // namespace vesk
