// Naughty Boy's playfield at the ends of its scroll, and the strips' first and last cells: the
// playfield's 64 columns are copied at 16 - scroll, clipped to dots 16-271; the offsets from
// 1792 on are the strips, four to a row, the first two at the right end (dots 272-287) and the
// last two at the left (dots 0-15).
#include <gtest/gtest.h>

#include <vector>

#include "support/element_probe.h"

namespace vesk {
namespace {

struct Cell {
    u32 address;
    int set;
    u8 code;  // its top three bits are its colour
    Rectangle corner;
};

TEST(NaughtyBoyEdgesProbe, ThePlayfieldAtTheScrollsEndsAndTheStripsCells) {
    const struct {
        u8 scroll;
        std::vector<Cell> cells;
    } cases[] = {
        // The playfield's cell at column c of row r (0x8800 + 64r + c, its back layer) stands at
        // x = 16 - scroll + 8c round the 512 dots of the 64 columns, y = 8r.
        {0,
         {// Column 0 at 16, column 31 at 16 + 248 = 264: the first and last dots' cells.
          {0x8800 + 5 * 64, 0, 0x21, pixel(16, 40)},
          {0x8800 + 5 * 64 + 31, 0, 0x42, pixel(264, 40)},
          // Column 32 at 16 + 256 = 272, past the clip's dot 271.
          {0x8800 + 6 * 64 + 32, 0, 0x63, nowhere}}},
        {255,
         {// Column 31 at 16 - 255 + 248 = 9, left of the clip's dot 16.
          {0x8800 + 5 * 64 + 31, 0, 0x21, nowhere},
          // Column 32 at 16 - 255 + 256 = 17, column 63 at 16 - 255 + 504 = 265.
          {0x8800 + 5 * 64 + 32, 0, 0x42, pixel(17, 40)},
          {0x8800 + 6 * 64 + 63, 0, 0x63, pixel(265, 48)}}},
        // The strips (the front layer at 0x8000) do not scroll: offset 1792 + 4r + k is row r, the
        // right strip's two columns (272, 280) for k = 0, 1, the left strip's (0, 8) for k = 2, 3.
        // Row 27 is the last of the 224 lines; row 28 is below them.
        {100,
         {{0x8000 + 1792, 1, 0x21, pixel(272, 0)},
          {0x8000 + 1792 + 2, 1, 0x42, pixel(0, 0)},
          {0x8000 + 1792 + 4 * 27 + 1, 1, 0x63, pixel(280, 216)},
          {0x8000 + 1792 + 4 * 27 + 3, 1, 0x84, pixel(8, 216)},
          {0x8000 + 1792 + 4 * 28, 1, 0xa5, nowhere}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll " << int(c.scroll));
        BoardRig board("naughtyb", graphics_of(0));
        board.write(0x9000, 0x00);  // palette bank 0 and graphics bank 0: colour = code bits 5-7
        board.write(0x9800, c.scroll);
        for (const Cell& cell : c.cells) board.write(cell.address, cell.code);
        for (const Cell& cell : c.cells) {
            EXPECT_EQ(corner_of({cell.set, cell.code, u32(cell.code >> 5)}), cell.corner)
                << std::hex << cell.address;
        }
    }
}

}  // namespace
}  // namespace vesk
