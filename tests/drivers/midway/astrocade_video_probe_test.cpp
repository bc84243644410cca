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
// At their ends: the split is bits 0-5 in pairs of bytes, so 0x3f (126) and 0x28 (80) leave the
// whole line left of it and 0x27 (78) ends it before byte 78; border colour 1 (0x40) is pixel 1
// throughout and border colour 0 (0x00) pixel 0; a first border line of 0 borders line 0, one of
// 203 line 203 but not 202, one of 255 none of the shown lines.
TEST(AstrocadeVideoProbe, TheColourRegistersSplitAndBorder) {
    struct Case {
        const char* what;
        u8 split;        // port 0x09: bits 0-5 the split in pairs of bytes, bits 6-7 the border
        u8 border_line;  // port 0x0a
        int y;
        int x;
        u32 color;
    };
    // Lines 0, 50, 202 and 203 hold 0xe4 in every byte: pixels 3 2 1 0. Registers n hold 0x10 n
    // + 1.
    const Case cases[] = {
        {"pixel 0 of byte 0, right of no split", 0x00, 204, 50, 0, 0x31},
        {"pixel 3 of byte 0", 0x00, 204, 50, 3, 0x01},
        {"pixel 1 of byte 79", 0x00, 204, 50, 317, 0x21},
        {"left of a split of two bytes, registers 4-7", 0x01, 204, 50, 4, 0x71},
        {"on the split's first byte, registers 0-3", 0x01, 204, 50, 8, 0x31},
        {"below the first border line, border colour 2", 0x80, 50, 50, 0, 0x21},
        {"border colour 3, left of the split", 0xc1, 50, 50, 0, 0x71},
        {"above the first border line", 0x80, 50, 49, 0, 0x01},
        {"split 0x3f: byte 79 left of it, pixel 0", 0x3f, 204, 50, 316, 0x71},
        {"split 0x28: byte 79 left of it, pixel 0", 0x28, 204, 50, 316, 0x71},
        {"split 0x28: byte 79 left of it, pixel 3", 0x28, 204, 50, 319, 0x41},
        {"split 0x27: byte 77 left of it", 0x27, 204, 50, 311, 0x41},
        {"split 0x27: byte 78 right of it", 0x27, 204, 50, 312, 0x31},
        {"border colour 1 from line 0", 0x40, 0, 0, 0, 0x11},
        {"border colour 1 to the last pixel", 0x40, 0, 0, 319, 0x11},
        {"border colour 0 from line 0", 0x00, 0, 0, 0, 0x01},
        {"the first border line 203 borders 203", 0xc0, 203, 203, 3, 0x31},
        {"the first border line 203 leaves 202", 0xc0, 203, 202, 3, 0x01},
        {"a first border line of 255 borders no shown line", 0xc0, 255, 203, 3, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("spacezap");
        for (u32 n = 0; n < 8; ++n) board.out(n, u8(0x10 * n + 1));
        board.out(0x09, c.split);
        board.run_frames(1);  // the lines below inherit line 0's registers as the beam passes
        board.out(0x0a, c.border_line);
        for (const u32 line : {0u, 50u, 202u, 203u}) {
            for (u32 x = 0; x < 80; ++x) board.write(video_ram + 80 * line + x, 0xe4);
        }
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.color);
    }
}

// Port 0x0b writes registers 0, 7, 6, 5 ... in turn, and after register 1 comes round to 0.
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
    for (const u8 color : {0x53, 0x62, 0x71, 0x80}) board.out(0x0b, color);
    board.out(0x09, 0x00);  // registers 0-3 over the whole line
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0x53u);  // register 3, the sixth write
    EXPECT_EQ(board.color_at(1, 0), 0x62u);  // register 2
    EXPECT_EQ(board.color_at(2, 0), 0x71u);  // register 1, the eighth
    EXPECT_EQ(board.color_at(3, 0), 0x80u);  // register 0, the ninth over the first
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

// The pattern board's registers at their ends. Port 0x79 adds its byte x 256 to the source, so a
// second write adds again, round 16 bits (0xf0 twice from 0 is 0xe000). The skip byte is the
// destination's low byte as written (0x40 and 0xb0 give 0x40b0) and, taken as a signed step, moves
// each next row back 80 bytes. Counts of 0 move one byte, and an x count of 0xff 256 bytes a row. A
// destination counting down past 0 writes nothing there: from 0x0001 the magic RAM's 1 and 0 (video
// RAM 0x4001 and 0x4000 with the magic control at 0), then nothing at -1 and -2, so the RAM at
// 0xffff and 0xfffe keeps its bytes. The source is i + 1 at 0xe000 + i; what the move leaves alone
// holds 0xff.
TEST(AstrocadeVideoProbe, ThePatternBoardsRegistersAtTheirEnds) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;  // to the ports, in turn; 0x7e starts the move
        std::vector<std::pair<u32, u8>> after;
    };
    const Case cases[] = {
        {"the source's high byte added twice",
         {{0x78, 0x00},
          {0x79, 0xf0},
          {0x79, 0xf0},
          {0x7a, 0x24},
          {0x7b, 78},
          {0x7c, 0x40},
          {0x7d, 2},
          {0x7e, 1}},
         {{0x404e, 1}, {0x404f, 2}, {0x4050, 3}, {0x409e, 4}, {0x409f, 5}, {0x40a0, 6}}},
        {"a skip of -80",
         {{0x78, 0x00},
          {0x79, 0xe0},
          {0x7a, 0x24},
          {0x7b, 0xb0},
          {0x7c, 0x40},
          {0x7d, 2},
          {0x7e, 1}},
         {{0x40b0, 1},
          {0x40b1, 2},
          {0x40b2, 3},
          {0x4062, 4},
          {0x4063, 5},
          {0x4064, 6},
          {0x40b3, 0xff},
          {0x4061, 0xff}}},
        {"one byte",
         {{0x78, 0x00},
          {0x79, 0xe0},
          {0x7a, 0x24},
          {0x7b, 0x50},
          {0x7c, 0x40},
          {0x7d, 0},
          {0x7e, 0}},
         {{0x4050, 1}, {0x404f, 0xff}, {0x4051, 0xff}, {0x40a0, 0xff}}},
        {"256 bytes a row",
         {{0x78, 0x00},
          {0x79, 0xe0},
          {0x7a, 0x24},
          {0x7b, 0x00},
          {0x7c, 0x40},
          {0x7d, 0xff},
          {0x7e, 0}},
         {{0x4000, 1}, {0x4007, 8}, {0x40ff, 0}, {0x4100, 0xff}}},
        {"down past 0",
         {{0x78, 0x00},
          {0x79, 0xe0},
          {0x7a, 0x04},
          {0x7b, 0x01},
          {0x7c, 0x00},
          {0x7d, 3},
          {0x7e, 0}},
         {{0x4001, 1}, {0x4000, 2}, {0xffff, 0xff}, {0xfffe, 0xff}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("robby");
        for (u32 i = 0; i < 0x100; ++i) board.write(0xe000 + i, i < 8 ? u8(i + 1) : 0);
        for (u32 i = 0; i < 0x200; ++i) board.write(0x4000 + i, 0xff);
        board.write(0xfffe, 0xff);
        board.write(0xffff, 0xff);
        for (const auto& [port, data] : c.writes) board.out(port, data);
        for (const auto& [address, data] : c.after) {
            EXPECT_EQ(board.read(address), data) << std::hex << address;
        }
    }
}

// A colour register holds from the line on which it is written, each line taking the one before
// it as the beam passes, and the last line's (255) over to line 0 as the frame ends. A program
// writes register 0 as 0x01 at the start, on line 0, and, from the interrupt of line 100 (mode
// 0x08, vector 0x24), once as 0x55; every pixel shows register 0. After that frame lines 1-99 are
// 0x01 and lines 100 on 0x55, line 0 too, from line 255; after the next, every line is 0x55.
TEST(AstrocadeVideoProbe, AColourRegisterHoldsFromItsLineOnAndRoundTheFrame) {
    const RomFiller program =
        region_with(REGION_TYPE_CPU1,
                    {// di; ld sp,0xe000; ld a,0x10; ld i,a; im 2; ld a,1; out (0),a; ld a,100; out
                     // (0x0f),a; ld a,0x24; out (0x0d),a; ld a,8; out (0x0e),a; ei; jr *
                     {0x0000, {0xf3, 0x31, 0x00, 0xe0, 0x3e, 0x10, 0xed, 0x47, 0xed, 0x5e,
                               0x3e, 0x01, 0xd3, 0x00, 0x3e, 0x64, 0xd3, 0x0f, 0x3e, 0x24,
                               0xd3, 0x0d, 0x3e, 0x08, 0xd3, 0x0e, 0xfb, 0x18, 0xfe}},
                     // push af; ld a,(0xd000); or a; jr nz,+9; ld a,0x55; out (0),a; ld a,1; ld
                     // (0xd000),a; pop af; ei; reti
                     {0x0100, {0xf5, 0x3a, 0x00, 0xd0, 0xb7, 0x20, 0x09, 0x3e, 0x55, 0xd3,
                               0x00, 0x3e, 0x01, 0x32, 0x00, 0xd0, 0xf1, 0xfb, 0xed, 0x4d}},
                     {0x1024, {0x00, 0x01}}});
    BoardRig board("spacezap", program);
    board.run_frames(1);
    board.draw();
    for (const auto& [y, color] :
         {std::pair{0, 0x55u}, {1, 0x01u}, {99, 0x01u}, {100, 0x55u}, {203, 0x55u}}) {
        EXPECT_EQ(board.color_at(10, y), color) << "first frame, line " << y;
    }
    board.run_frames(1);
    board.draw();
    for (const int y : {0, 1, 99, 100, 203}) {
        EXPECT_EQ(board.color_at(10, y), 0x55u) << "next frame, line " << y;
    }
}

}  // namespace
}  // namespace vesk
