// The 8-bit boards' blitter walked byte by byte (the serpentine rows, flips, skips and clips, the
// shifted, transparent and nibble-swapped stores, run-length sources) and the picture shown from
// video RAM in each pixel mode.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "drivers/itech/tms34061_access.h"

namespace vesk {
namespace {

// Wheel Of Fortune's low map.
constexpr u32 TMS = 0x1000;
constexpr u32 IO = 0x0100;
constexpr u32 BLITTER = IO + 0xc0;
constexpr u32 START = 0x1080;  // the XY address: row 0x10, column 0x80

void reg_w(BoardRig& board, int reg, u16 value) { tms34061_register_w(board, TMS, reg, value); }

struct BlitCase {
    const char* name;
    std::vector<u8> source;  // the graphics ROMs' first bytes; the rest is 0
    u8 flags = 0;
    u8 width = 0;
    u8 height = 1;
    u8 left = 0;       // register 8
    u8 clip_a = 0xff;  // register 9
    u8 last = 0xff;    // register 10
    u8 clip_b = 0;     // register 11
    u8 output = 0;     // register 7: bit 6, 4-bit mode
    u8 mask = 0xff;
    std::vector<std::pair<int, u8>> expected;  // (offset from the start, byte); 0x99 untouched
    std::vector<std::pair<int, u8>> latches = {};
};

// Worked from the walk: each row moves by its leading skip, draws, moves by its trailing skip,
// steps back one, moves a row, and turns; the skips trade places on odd rows.
const BlitCase blit_cases[] = {
    {"plain, two rows the second leftwards",
     {1, 2, 3, 4, 5, 6},
     0,
     3,
     2,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{0, 1}, {1, 2}, {2, 3}, {3, 0x99}, {258, 4}, {257, 5}, {256, 6}, {259, 0x99}}},
    {"X flip: the first row leftwards",
     {0x12, 0x34, 0x56, 4, 5, 6},
     0x02,
     3,
     2,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{0, 0x12}, {-1, 0x34}, {-2, 0x56}, {254, 4}, {255, 5}, {256, 6}, {1, 0x99}}},
    {"Y flip: rows upward, registers 9 and 11 traded",
     {1, 2, 3, 4, 5, 6},
     0x04,
     3,
     2,
     0,
     0,
     0xff,
     0xff,
     0,
     0xff,
     {{0, 1}, {1, 2}, {2, 3}, {-254, 4}, {-255, 5}, {-256, 6}, {256, 0x99}}},
    {"left skip 1, last column 2",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     0,
     5,
     2,
     1,
     0xff,
     2,
     0,
     0,
     0xff,
     {{0, 0x99}, {1, 2}, {2, 3}, {3, 0x99}, {256, 0x99}, {257, 9}, {258, 8}, {259, 0x99}}},
    {"the skips traded under X flip",
     {1, 2, 3, 4, 5},
     0x02,
     5,
     1,
     1,
     0xff,
     2,
     0,
     0,
     0xff,
     {{0, 0x99}, {-1, 0x99}, {-2, 3}, {-3, 4}, {-4, 0x99}}},
    {"register 9: the first two rows passed over",
     {1, 2, 3, 4, 5, 6, 7, 8},
     0,
     2,
     4,
     0,
     2,
     0xff,
     0,
     0,
     0xff,
     {{0, 0x99}, {1, 0x99}, {256, 0x99}, {257, 0x99}, {512, 5}, {513, 6}, {769, 7}, {768, 8}}},
    {"register 11: the rows end at height - 3",
     {1, 2, 3, 4, 5, 6, 7, 8},
     0,
     2,
     4,
     0,
     0xff,
     0xff,
     3,
     0,
     0xff,
     {{0, 1}, {1, 2}, {257, 3}, {256, 4}, {512, 0x99}, {513, 0x99}}},
    {"the mask", {0xab}, 0, 1, 1, 0, 0xff, 0xff, 0, 0, 0x0f, {{0, 0x0b}}},
    {"shifted half a byte",
     {0xab, 0xcd},
     0x01,
     2,
     1,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{0, 0x9a}, {1, 0xbc}, {2, 0xd9}},
     {{0, 0x75}, {1, 0xe5}, {2, 0xe7}}},
    {"shifted leftwards: the second nibble still at + 1",
     {0xab, 0xcd},
     0x03,
     2,
     1,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{-1, 0x9c}, {0, 0xda}, {1, 0xb9}}},
    {"byte-transparent",
     {0x00, 0x22, 0x00},
     0x10,
     3,
     1,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{0, 0x99}, {1, 0x22}, {2, 0x99}},
     {{0, 0x77}, {1, 0x5e}, {2, 0x77}}},
    {"nibble-transparent",
     {0x50, 0x07, 0x00, 0x34},
     0x10,
     4,
     1,
     0,
     0xff,
     0xff,
     0,
     0x40,
     0xff,
     {{0, 0x59}, {1, 0x97}, {2, 0x99}, {3, 0x34}},
     {{0, 0x57}, {1, 0x7e}, {2, 0x77}, {3, 0x5e}}},
    {"4-bit X flip swaps the nibbles",
     {0x12, 0x34},
     0x02,
     2,
     1,
     0,
     0xff,
     0xff,
     0,
     0x40,
     0xff,
     {{0, 0x21}, {-1, 0x43}}},
    {"4-bit X flip, transparent on the swapped byte",
     {0x05, 0x30},
     0x12,
     2,
     1,
     0,
     0xff,
     0xff,
     0,
     0x40,
     0xff,
     {{0, 0x59}, {-1, 0x93}}},
    {"run-length, a literal run across the row's end",
     {0xee, 0xee, 0x84, 0x11, 0x22, 0x33, 0x55, 0x02, 0x44},
     0x08,
     3,
     2,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{0, 0x11}, {1, 0x22}, {2, 0x33}, {258, 0x55}, {257, 0x44}, {256, 0x44}}},
    {"run-length, a count of 0 takes its value byte",
     {0xee, 0xee, 0x00, 0x99, 0x82, 0x11, 0x22},
     0x08,
     2,
     1,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{0, 0x11}, {1, 0x22}}},
    {"run-length, transparent repeated zeros",
     {0xee, 0xee, 0x02, 0x00, 0x81, 0x33},
     0x18,
     3,
     1,
     0,
     0xff,
     0xff,
     0,
     0,
     0xff,
     {{0, 0x99}, {1, 0x99}, {2, 0x33}}},
};

TEST(Itech8Blitter, EveryWalkAndStoreLandsWhereItsRegistersSay) {
    for (const BlitCase& c : blit_cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("wfortune", region_with(REGION_TYPE_GFX1, {{0, c.source}}));
        for (int offset = -600; offset < 1000; ++offset) {
            tms34061_display().vram[START + u32(offset)] = 0x99;
            tms34061_display().latchram[START + u32(offset)] = 0x77;
        }
        reg_w(board, 14, 0x0010);
        reg_w(board, 15, START);
        board.write(IO + 0x80, 0x5e);  // the latch
        const u8 regs[] = {0,      0,        c.flags, 0,        c.width, c.height,
                           c.mask, c.output, c.left,  c.clip_a, c.last,  c.clip_b};
        for (u32 reg = 0; reg < 12; ++reg) {
            if (reg != 3) board.write(BLITTER + 2 * reg, regs[reg]);
        }
        board.write(BLITTER + 6, 0);
        for (const auto& [offset, value] : c.expected) {
            EXPECT_EQ(tms34061_display().vram[START + u32(offset)], value) << offset;
        }
        for (const auto& [offset, value] : c.latches) {
            EXPECT_EQ(tms34061_display().latchram[START + u32(offset)], value)
                << "latch " << offset;
        }
    }
}

// A blit starts at the XY address with the XY offset's bits 8 and 9 as its address bits 16 and
// 17; the offset's bits 10 and 11 lie beyond the 256 KB of video RAM.
TEST(Itech8Blitter, ABlitStartsAtTheXyAddressUnderTheOffsetsBits8And9) {
    for (const auto& [offset, start] : {std::pair{0x0010u, START},
                                        {0x0110u, 0x10000 + START},
                                        {0x0210u, 0x20000 + START},
                                        {0x0f10u, 0x30000 + START}}) {
        SCOPED_TRACE(testing::Message() << std::hex << offset);
        BoardRig board("wfortune", region_with(REGION_TYPE_GFX1, {{0, {0x5a}}}));
        reg_w(board, 14, u16(offset));
        reg_w(board, 15, START);
        const u8 regs[] = {0, 0, 0, 0, 1, 1, 0xff, 0, 0, 0xff, 0xff, 0};
        for (u32 reg = 0; reg < 12; ++reg) {
            if (reg != 3) board.write(BLITTER + 2 * reg, regs[reg]);
        }
        board.write(BLITTER + 6, 0);
        for (const u32 page : {0x00000u, 0x10000u, 0x20000u, 0x30000u}) {
            EXPECT_EQ(tms34061_display().vram[page + START], page + START == start ? 0x5a : 0)
                << std::hex << page;
        }
    }
}

// The picture: in 8-bit mode the row at +0x20000 behind the row at +0 (pen 0 clear), both from
// register 9's start without address bits 16-17; in 4-bit mode a page, each nibble with its latch
// nibble as its colour bank.
TEST(Itech8Blitter, ThePictureShowsThePagesEachModeGives) {
    BoardRig board("wfortune");
    reg_w(board, 12, 0x2643);  // display on; address bits 16-17 from control 2
    reg_w(board, 9, 0x0300);
    const Tms34061Display vram = tms34061_display();
    vram.vram[0x20000 + 0x300 + 10] = 0x21;
    vram.vram[0x300 + 11] = 0x45;
    vram.vram[0x20000 + 0x300 + 11] = 0x67;
    vram.vram[0x30000 + 0x300 + 12] = 0x89;  // not shown: bits 16-17 are cleared
    board.draw();
    EXPECT_EQ(board.color_at(10, 0), 0x21u);
    EXPECT_EQ(board.color_at(11, 0), 0x45u);
    EXPECT_EQ(board.color_at(12, 0), 0x00u);

    board.write(BLITTER + 14, 0x40);  // 4-bit mode
    vram.vram[0x20000 + 5 * 256 + 3] = 0xab;
    vram.latchram[0x20000 + 5 * 256 + 3] = 0x12;
    vram.vram[5 * 256 + 3] = 0xcd;
    vram.latchram[5 * 256 + 3] = 0x34;
    board.draw();
    EXPECT_EQ(board.color_at(6, 5), 0x1au);
    EXPECT_EQ(board.color_at(7, 5), 0x2bu);
    board.write(IO + 0x60, 0x80);  // the page at 0
    board.draw();
    EXPECT_EQ(board.color_at(6, 5), 0x3cu);
    EXPECT_EQ(board.color_at(7, 5), 0x4du);
}

}  // namespace
}  // namespace vesk
