// The Astrocade video worked out by hand from the chip's rules: the magic RAM's shift, flop,
// expand, OR and XOR modes byte by byte and pixel by pixel (a byte's leftmost pixel in bits 6-7),
// the intercept register they leave, the colour registers, the split and the border, and the
// palette of 32 hues by 8 intensities.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 magic_control = 0x0c;
constexpr u32 expand_colors = 0x19;
constexpr u32 intercept = 0x08;
constexpr u32 video_ram = 0x4000;

// Each write goes to the next magic address; its control byte, where it has one, is written to
// port 0x0c just before it.
struct MagicWrite {
    int control;  // -1: not written again
    u8 data;
};

struct MagicCase {
    const char* what;
    u8 expand;  // the expand colours: bits 2-3 the pixel for a 1, bits 0-1 the pixel for a 0
    u8 below;   // what video RAM holds under the first write
    std::vector<MagicWrite> written;
    std::vector<u8> stored;
    u8 intercept;  // read after the writes
};

TEST(AstrocadeVideoProbe, TheMagicRamModesPixelByPixel) {
    const MagicCase cases[] = {
        {"shift 2: pixels 3 2 1 0 move two places, the last two carried",
         0,
         0,
         {{0x02, 0xe4}, {-1, 0x00}},
         {0x0e, 0x40},
         0},
        {"shift 3 carries three pixels", 0, 0, {{0x03, 0xe4}, {-1, 0x00}}, {0x03, 0x90}, 0},
        {"the carry is ORed into the next byte's pixels",
         0,
         0,
         {{0x01, 0xff}, {-1, 0x14}},
         {0x3f, 0xc5},
         0},
        {"writing the control clears the carry",
         0,
         0,
         {{0x01, 0xff}, {0x01, 0x00}},
         {0x3f, 0x00},
         0},
        {"flop mirrors pixels 0 0 1 2 to 2 1 0 0", 0, 0, {{0x40, 0x06}}, {0x90}, 0},
        {"flop and shift 1: the mirrored pixels move one place left, the one pushed out carried on",
         0,
         0,
         {{0x41, 0x1b}, {-1, 0x00}},
         {0x90, 0x03},
         0},
        {"expand: the high nibble 1010, a 1 as pixel 2 and a 0 as pixel 1",
         0x09,
         0,
         {{0x08, 0xa5}},
         {0x99},
         0},
        {"expand takes the low nibble 0101 on the second write",
         0x09,
         0,
         {{0x08, 0xa5}, {-1, 0xa5}},
         {0x99, 0x66},
         0},
        {"writing the control sends expand back to the high nibble",
         0x09,
         0,
         {{0x08, 0xa5}, {0x08, 0xa5}},
         {0x99, 0x99},
         0},
        {"expand, then shift 1", 0x0c, 0, {{0x09, 0xf0}, {-1, 0xf0}}, {0x3f, 0xc0}, 0},
        {"OR over set pixels", 0, 0x0f, {{0x10, 0x30}}, {0x3f}, 0xff},
        {"XOR over set pixels", 0, 0x0f, {{0x20, 0x3c}}, {0x33}, 0xff},
        {"OR of nothing over set pixels sets no intercept", 0, 0x0f, {{0x10, 0x00}}, {0x0f}, 0},
        {"a plain write over set pixels sets no intercept", 0, 0x0f, {{0x00, 0x30}}, {0x30}, 0},
        {"flop and shift: the pixels pushed past the byte still meet those below",
         0,
         0x01,
         {{0x51, 0x03}},
         {0x01},
         0xff},
        {"an OR over empty RAM after a hit keeps the low nibble",
         0,
         0x0f,
         {{0x10, 0x30}, {-1, 0x30}},
         {0x3f, 0x30},
         0x0f},
    };
    for (const MagicCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("spacezap");
        board.write(video_ram, c.below);
        board.out(expand_colors, c.expand);
        for (size_t i = 0; i < c.written.size(); ++i) {
            if (c.written[i].control >= 0) board.out(magic_control, u8(c.written[i].control));
            board.write(u32(i), c.written[i].data);
        }
        for (size_t i = 0; i < c.stored.size(); ++i) {
            EXPECT_EQ(board.read(video_ram + u32(i)), c.stored[i]) << "byte " << i;
        }
        EXPECT_EQ(board.in(intercept), c.intercept);
    }
}

// Pixel p of a line is bits 6-2(p mod 4) of byte p / 4; it takes colour register c + 4 left of
// the split, c right of it; from the first border line on the line is the border's colour.
TEST(AstrocadeVideoProbe, TheColourRegistersSplitAndBorder) {
    struct Case {
        const char* what;
        u8 split;        // port 0x09: bits 0-5 the split in pairs of bytes, bits 6-7 the border
        u8 border_line;  // port 0x0a
        int y;
        int x;
        u32 color;
    };
    // Line 50 holds 0xe4 in every byte: pixels 3 2 1 0. Registers n hold 0x10 n + 1.
    const Case cases[] = {
        {"pixel 0 of byte 0, right of no split", 0x00, 204, 50, 0, 0x31},
        {"pixel 3 of byte 0", 0x00, 204, 50, 3, 0x01},
        {"pixel 1 of byte 79", 0x00, 204, 50, 317, 0x21},
        {"left of a split of two bytes, registers 4-7", 0x01, 204, 50, 4, 0x71},
        {"on the split's first byte, registers 0-3", 0x01, 204, 50, 8, 0x31},
        {"below the first border line, border colour 2", 0x80, 50, 50, 0, 0x21},
        {"border colour 3, left of the split", 0xc1, 50, 50, 0, 0x71},
        {"above the first border line", 0x80, 50, 49, 0, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("spacezap");
        for (u32 n = 0; n < 8; ++n) board.out(n, u8(0x10 * n + 1));
        board.out(0x09, c.split);
        board.run_frames(1);  // the lines below inherit line 0's registers as the beam passes
        board.out(0x0a, c.border_line);
        for (u32 x = 0; x < 80; ++x) board.write(video_ram + 80 * 50 + x, 0xe4);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.color);
    }
}

// Port 0x0b writes registers 0, 7, 6, 5 ... in turn.
TEST(AstrocadeVideoProbe, TheColourBlockCountsDown) {
    BoardRig board("spacezap");
    board.out(0x09, 0x28);  // the split past the line: registers 4-7
    board.out(0x0a, 204);   // no border on the shown lines
    for (const u8 color : {0x08, 0x17, 0x26, 0x35, 0x44}) board.out(0x0b, color);
    board.write(video_ram, 0xe4);  // pixels 3 2 1 0 on line 0
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0x17u);  // register 7
    EXPECT_EQ(board.color_at(1, 0), 0x26u);  // register 6
    EXPECT_EQ(board.color_at(2, 0), 0x35u);  // register 5
    EXPECT_EQ(board.color_at(3, 0), 0x44u);  // register 4
}

// Colour k is hue k >> 3 and intensity k & 7: Y = i / 7, R = Y + 0.75 sin(2h x 0.0981746875),
// B = Y + 0.75 cos of it (Y for hue 0), G = (Y - 0.299 R - 0.114 B) / 0.587, clamped and rounded.
TEST(AstrocadeVideoProbe, ThePaletteOfHuesAndIntensities) {
    BoardRig board("spacezap");
    const struct {
        u32 color;
        Rgb rgb;
    } cases[] = {
        {0x00, {0, 0, 0}},      {0x03, {109, 109, 109}}, {0x07, {255, 255, 255}},
        {0x44, {255, 48, 146}}, {0x81, {36, 74, 0}},     {0xc6, {27, 255, 219}},
        {0x2d, {255, 81, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(palette_get_color(c.color), c.rgb) << c.color;
}

// A Z80 program in interrupt mode 2 (I = 0x10) that counts the interrupts of vector 0x24 at 0xd000
// and those of vector 0x20 at 0xd001, and otherwise loops.
RomFiller counting_interrupts() {
    const auto handler = [](u8 counter) {
        return std::vector<u8>{0xf5,    0x3a, counter, 0xd0, 0x3c, 0x32,
                               counter, 0xd0, 0xf1,    0xfb, 0xed, 0x4d};  // inc (0xd0nn); ei; reti
    };
    return region_with(
        REGION_TYPE_CPU1,
        {{0x0000, {0xf3, 0x31, 0x00, 0xe0, 0x3e, 0x10, 0xed, 0x47, 0xed, 0x5e, 0xfb, 0x18, 0xfe}},
         {0x0100, handler(0x00)},
         {0x0110, handler(0x01)},
         {0x1020, {0x10, 0x01}},
         {0x1024, {0x00, 0x01}}});
}

// Port 0x0e's bit 0 clear enables the interrupt and its bit 3 asks for it on the line of port
// 0x0f, with the vector of port 0x0d. Gorf's bit 4 asks for another 7 lines after the line on
// which the mode was written, with the vector's low nibble cleared.
TEST(AstrocadeVideoProbe, TheLineInterruptsOfAFrame) {
    struct Case {
        const char* game;
        u8 mode;
        int full;  // interrupts of vector 0x24 in ten frames
        int late;  // of vector 0x20
    };
    const Case cases[] = {
        {"spacezap", 0x08, 10, 0}, {"spacezap", 0x09, 0, 0}, {"spacezap", 0x00, 0, 0},
        {"spacezap", 0x18, 10, 0}, {"gorf", 0x08, 10, 0},    {"gorf", 0x18, 10, 10},
        {"gorf", 0x10, 0, 10},     {"gorf", 0x11, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << int(c.mode));
        BoardRig board(c.game, counting_interrupts());
        board.run_frames(1);  // the program sets itself up
        board.out(0x0d, 0x24);
        board.out(0x0f, 100);
        board.out(0x0e, c.mode);
        board.run_frames(1);
        const u8 full = board.read(0xd000);
        const u8 late = board.read(0xd001);
        board.run_frames(10);
        EXPECT_EQ(board.read(0xd000) - full, c.full);
        EXPECT_EQ(board.read(0xd001) - late, c.late);
    }
}

// The pattern board moves x count + 1 bytes a row for y count + 1 rows from the source to the
// destination: mode bit 5 counts the destination up (else down), bit 2 steps the source, bit 1
// with it only after odd columns (and once more after a row of odd length), bit 3 writes 0 in the
// last column and steps the source back after each row. After a row the destination steps back
// once and moves by the skip byte. Here the source is 1, 2, 3 ... at 0xe000, the rows 80 bytes
// apart.
TEST(AstrocadeVideoProbe, ThePatternBoardsMoves) {
    struct Case {
        u8 mode;
        u8 skip;  // also the destination's low byte
        std::vector<std::pair<u32, u8>> moved;
    };
    const Case cases[] = {
        {0x24, 78, {{0x404e, 1}, {0x404f, 2}, {0x4050, 3}, {0x409e, 4}, {0x409f, 5}, {0x40a0, 6}}},
        {0x04, 82, {{0x4052, 1}, {0x4051, 2}, {0x4050, 3}, {0x40a2, 4}, {0x40a1, 5}, {0x40a0, 6}}},
        {0x2c, 78, {{0x404e, 1}, {0x404f, 2}, {0x4050, 0}, {0x409e, 3}, {0x409f, 4}, {0x40a0, 0}}},
        {0x26, 78, {{0x404e, 1}, {0x404f, 1}, {0x4050, 2}, {0x409e, 3}, {0x409f, 3}, {0x40a0, 4}}},
        {0x20, 78, {{0x404e, 1}, {0x404f, 1}, {0x4050, 1}, {0x409e, 1}, {0x409f, 1}, {0x40a0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        BoardRig board("robby");
        for (u32 i = 0; i < 8; ++i) board.write(0xe000 + i, u8(i + 1));
        for (u32 i = 0; i < 0x100; ++i) board.write(0x4000 + i, 0xff);
        board.out(0x78, 0x00);
        board.out(0x79, 0xe0);
        board.out(0x7a, c.mode);
        board.out(0x7b, c.skip);
        board.out(0x7c, 0x40);
        board.out(0x7d, 2);
        board.out(0x7e, 1);
        for (const auto& [address, data] : c.moved) {
            EXPECT_EQ(board.read(address), data) << std::hex << address;
        }
    }
}

}  // namespace
}  // namespace vesk
