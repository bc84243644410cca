// System 16B: a tile lands where its page and scroll put it, a zoomed sprite shrinks, a later
// sprite covers an earlier one where its pen shows, and the custom parts of single games keep
// their counters and bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 tileram = 0x400000;
constexpr u32 textram = 0x410000;
constexpr u32 spriteram = 0x440000;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

// Every quadrant of both planes shows page 0, scrolled so that its corner is the screen's.
void show_page_0(BoardRig& board) {
    write_words(board, textram + 0xe80, {0x0000, 0x0000});
    write_words(board, textram + 0xe90, {0x100, 0x100});
    write_words(board, textram + 0xe98, {0xfec0, 0xfec0});
}

TEST(System16, ATileLandsWhereItsPageAndScrollPutIt) {
    BoardRig board("shinobi", graphics_of(0x00));
    show_page_0(board);
    // Row 1, column 2. The colour, bits 6-12, overlaps the tile number of bits 0-11.
    write_words(board, tileram + 2 * (64 + 2), {5 << 6 | 0x23});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x163, .color = 5}), pixel(16, 8));

    // Bit 12 takes the tile from the second bank, 4096 tiles on.
    write_words(board, tileram + 2 * (64 + 2), {0x1000 | 5 << 6 | 0x23});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x1163, .color = 0x45}), pixel(16, 8));

    // The background's top left quadrant shows page 3 in its place.
    write_words(board, textram + 0xe82, {0x3000});
    write_words(board, tileram + 3 * 0x1000 + 2 * 3, {0x0007});
    EXPECT_EQ(corner_of({.set = 0, .code = 7, .color = 0}), pixel(24, 0));
}

// Fantasy Zone's planes are where its scroll registers alone put them.
TEST(System16, FantasyZonesPlanesKeepNoOffset) {
    BoardRig board("fantzone", graphics_of(0x00));
    write_words(board, textram + 0xe9e, {0x0030});  // the foreground's bottom right shows page 3
    write_words(board, textram + 0xff8, {192});     // plane x 512 at the screen's left
    write_words(board, textram + 0xf24, {0});       // plane y 256 at its top
    write_words(board, tileram + 3 * 0x1000, {0x0011});
    board.draw();
    EXPECT_EQ(corner_of({.set = 0, .code = 0x11, .color = 0}), pixel(0, 0));
}

// The N7751 reads its sample ROM at the window that the command chose plus the address that its
// offset ports set, which moving the window leaves alone.
TEST(System16, TheSampleCpuReadsItsWindowAtTheAddressItSet) {
    BoardRig board("bodyslam");
    constexpr int n7751 = 2;
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    samples[0x0123] = 0x11;
    samples[0x4123] = 0x22;
    board.out(0x80, 0x0d, 1);  // a command whose low nibble opens the window at 0x4000
    board.run_frames(1);
    for (const auto& [port, nibble] : {std::pair{0x104, 3}, {0x105, 2}, {0x106, 1}, {0x107, 0}}) {
        board.out(port, u8(nibble), n7751);
    }
    board.out(0x102, 0, n7751);
    EXPECT_EQ(board.in(0x120, n7751), 0x22);
}

TEST(System16, AZoomedSpriteShrinksAndOneOutsideItsRomWraps) {
    BoardRig board("shinobi", graphics_of(0x00));
    const std::span<u8> sprites = region_bytes(REGION_TYPE_GFX2);
    std::ranges::fill(sprites, 0x11);  // pen 1 everywhere
    show_page_0(board);
    // Lines 16-31, 16 pixels a row (a pitch of 4 words), colour 2, priority 3, zoomed to 3/4 wide.
    write_words(board, spriteram,
                {32 << 8 | 16, 100 + 184, 0x0004, 0x0000, 3 << 6 | 2, 0x200, 0x400, 0});
    // Its data lies past the end of the ROM, in the last bank.
    write_words(board, spriteram + 16,
                {72 << 8 | 64, 200 + 184, 0x0004, 0xfff0, 3 << 6 | 15 << 8 | 3, 0, 0, 0});
    write_words(board, spriteram + 32, {0xff00});
    board.draw();
    EXPECT_EQ(board.extent_of((0x40 + 2) * 16 + 1), (Rectangle{100, 111, 16, 31}));
    EXPECT_EQ(board.extent_of((0x40 + 3) * 16 + 1), (Rectangle{200, 215, 64, 71}));
}

// The later of two sprites lies in front, but not where its own pen is clear.
TEST(System16, ALaterSpriteCoversAnEarlierOneWhereItsPenShows) {
    BoardRig board("shinobi", graphics_of(0x00));
    const std::span<u8> sprites = region_bytes(REGION_TYPE_GFX2);
    std::ranges::fill(sprites, 0x11);
    // The second sprite's rows are clear in their left half.
    for (u32 row = 0; row < 64; ++row) std::fill_n(&sprites[0x200 + row * 8], 4, u8{0});
    show_page_0(board);
    write_words(board, spriteram, {32 << 8 | 16, 100 + 184, 0x0004, 0x0000, 3 << 6 | 2, 0, 0, 0});
    write_words(board, spriteram + 16,
                {32 << 8 | 16, 104 + 184, 0x0004, 0x0100, 3 << 6 | 3, 0, 0, 0});
    write_words(board, spriteram + 32, {0xff00});
    board.draw();
    EXPECT_EQ(board.extent_of((0x40 + 2) * 16 + 1), (Rectangle{100, 111, 16, 31}));
    EXPECT_EQ(board.extent_of((0x40 + 3) * 16 + 1), (Rectangle{112, 119, 16, 31}));
}

TEST(System16, HeavyweightChampsChannelsStopShiftingAtTheirLastBit) {
    BoardRig board("hwchamp");
    constexpr u32 channel_0 = 0xc43020;
    board.write<u16>(channel_0, 0);
    std::vector<u16> bits;
    for (int read = 0; read < 10; ++read) bits.push_back(board.read<u16>(channel_0) & 0xff);
    // The paddle's value shifted out from its highest bit down; then the counter stays at 0.
    const u16 value = bits[7];
    for (int read = 0; read < 8; ++read) EXPECT_EQ(bits[read], value >> (7 - read)) << read;
    EXPECT_EQ(bits[8], value);
    EXPECT_EQ(bits[9], value);
}

TEST(System16, GoldenAxesComparatorCountsBoundsAsInside) {
    BoardRig board("goldnaxa");
    constexpr u32 comparator = 0x1e0000;
    write_words(board, comparator, {10, 5});
    for (const u16 value : {5, 11, 10, 4}) board.write<u16>(comparator + 4, value);
    EXPECT_EQ(board.read<u16>(comparator + 8), 0b0101);
    board.write<u16>(comparator + 8, 0);  // the mask starts again at bit 0
    board.write<u16>(comparator + 4, 7);
    EXPECT_EQ(board.read<u16>(0x1f1008), 0b0101);
}

// The later Golden Axe sets' multiplier from its first word to its last: operands at words 0 and 1
// (0xfedc, 0x0305) read back, word 2 (never written; a write there is lost) reads 0, word 3 the
// product's low 16 bits (0xfedc x 0x305 = 0x2fd8e4c: 0x8e4c); the comparator's two windows from
// their first word to their last, one device: the upper bound at 0x1f1000, the lower at 0x1e0002,
// the value at 0x1f1004 and the result at the last words 0x1e0008 and 0x1f1008. Past each window
// nothing answers.
TEST(System16, GoldenAxesMultiplierAndComparatorFromTheirFirstWordToTheirLast) {
    BoardRig board("goldnaxa");
    board.write<u16>(0x1f0000, 0xfedc);
    board.write<u16>(0x1f0002, 0x0305);
    board.write<u16>(0x1f0004, 0x1111);
    board.write<u16>(0x1f0006, 0x2222);
    EXPECT_EQ(board.read<u16>(0x1f0000), 0xfedc);
    EXPECT_EQ(board.read<u16>(0x1f0002), 0x0305);
    EXPECT_EQ(board.read<u16>(0x1f0004), 0x0000);
    EXPECT_EQ(board.read<u16>(0x1f0006), 0x8e4c);
    EXPECT_EQ(board.read<u16>(0x1f0008), 0x0000) << "past the multiplier";
    board.write<u16>(0x1f1000, 20);  // the upper bound, through the second window
    board.write<u16>(0x1e0002, 10);  // the lower, through the first
    for (const u16 value : {15, 25, 10}) board.write<u16>(0x1f1004, value);
    EXPECT_EQ(board.read<u16>(0x1e0008), 0b101);
    EXPECT_EQ(board.read<u16>(0x1f1008), 0b101);
    EXPECT_EQ(board.read<u16>(0x1e000a), 0x0000) << "past the first window";
    EXPECT_EQ(board.read<u16>(0x1f100a), 0x0000) << "past the second";
}

}  // namespace
}  // namespace vesk
