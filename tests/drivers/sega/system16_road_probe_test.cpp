// The road generators against their words, from road ROMs of a pattern of our own: Hang-On's
// expansion (a stripe's edge turning the first colour to 4) and each kind of line word, solid and
// road, under the planes and over them; After Burner's ground from its texture with its edge runs
// turned to sky, its solid lines and its horizon.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Line `line` of a two-plane road ROM: bytes `plane0` and `plane1` everywhere but byte `at`, which
// holds `at0` and `at1`.
struct RoadLine {
    u32 line;
    u8 plane0, plane1;
    u32 at;
    u8 at0, at1;
    u32 plane_bytes = 0x4000;
};

// Clear tiles but every 32nd from tile 2 on, which is pen 7 throughout (a plane's colour bits are
// also bits of its tile number).
void clear_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::ranges::fill(bytes, 0);
    for (size_t tile = 2; tile < bytes.size() / 8; tile += 32) {
        std::fill_n(bytes.begin() + tile * 8, 8, u8{0xff});
    }
}

RomFiller road_of(std::vector<RoadLine> lines) {
    return [lines](const RomFile& file, std::span<u8> bytes) {
        clear_tiles(file, bytes);
        if (file.region->region != REGION_TYPE_GFX3) return;
        std::ranges::fill(bytes, 0);
        // The region's bytes from the file's offset on.
        const auto put = [&](u32 at, u8 value) {
            if (at >= file.entry->offset && at - file.entry->offset < bytes.size()) {
                bytes[at - file.entry->offset] = value;
            }
        };
        for (const RoadLine& l : lines) {
            for (u32 byte = 0; byte < 64; ++byte) {
                const u32 at = l.line * 64 + byte;
                put(at, byte == l.at ? l.at0 : l.plane0);
                put(l.plane_bytes + at, byte == l.at ? l.at1 : l.plane1);
            }
        }
    };
}

// Hang-On's road RAM, as the main CPU reaches it, by word.
void road_word(BoardRig& board, u32 word, u16 value) {
    board.write<u16>(0xc68000 + 2 * word, value);
}

// Screen lines 24-31 as one pass-1 road line of ROM line `line`, its x table entry `x`, the solid
// colour 0x7c0 + 7 and colour set 0; then the picture drawn.
void draw_road_line(BoardRig& board, u32 line, u16 x) {
    for (u32 y = 24; y < 32; ++y) road_word(board, y, u16(0x400 | line));
    road_word(board, 0x100 + line, x);
    road_word(board, 0x200 + line, 0x0307);
    road_word(board, 0x300 + line, 0);
    board.draw();
}

// Line 5 of the ROM: pixel 1 (plane 0 clear) throughout but for pixels 32-39, which are 3, 3, 1,
// 1, 2, 2, 0, 0. The 0 at 38 turns the first colour from 0 to 4, and back at no other place.
// With the x table's entry at 0x200 the line's source starts 26 bytes in, so that columns 6-13
// show pixels 32-39.
TEST(HangOnRoad, EachLineWordDrawsItsLineFromTheExpandedRom) {
    const RomFiller rom = road_of({{5, 0x00, 0xff, 4, 0x0f, 0x33}});
    // Colour set 0 is offsets {4, 2, 0, 3} from 0x38, set 1 {5, 2, 1, 1}; byte 0 is the solid.
    const u32 set0[5] = {0x7c7, 0x38 + 4, 0x38 + 2, 0x38 + 0, 0x38 + 3};
    const u32 set1[5] = {0x7c7, 0x38 + 5, 0x38 + 2, 0x38 + 1, 0x38 + 1};
    const u32 bytes_shown[16] = {1, 1, 1, 1, 1, 1, 3, 3, 1, 1, 2, 2, 4, 4, 1, 1};
    struct Case {
        const char* name;
        u16 word;      // of each of lines 24-31
        u16 settable;  // entry 5
        bool over_fg;  // drawn after the planes
        bool solid;
    };
    const Case cases[] = {
        {"road, pass 0", 0x005, 0, false, false},
        {"road, pass 0, set 1", 0x005, 8, false, false},
        {"road, pass 1", 0x405, 0, true, false},
        {"road, pass 1 (0x500)", 0x505, 0, true, false},
        {"road, pass 1 (0x700)", 0x705, 0, true, false},
        {"solid, pass 0 (0x100)", 0x105, 0, false, true},
        {"solid, pass 0 (0x200)", 0x205, 0, false, true},
        {"solid, pass 0 (0x300)", 0x305, 0, false, true},
        {"solid, pass 1 (0x600)", 0x605, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("hangon", rom);
        // The foreground's page 2 at the screen's corner (x 8 - 200 - 320, y 0 - 256), and a solid
        // tile of colour 3 on lines 24-31, columns 0-7: pen 7 of tile 2.
        board.write<u16>(0x410e9e, 0x0020);
        board.write<u16>(0x410ff8, 200);
        board.write<u16>(0x410f24, 0);
        board.write<u16>(0x400000 + 2 * 0x1000 + 2 * (3 * 64 + 0), 3 << 5 | 2);
        for (u32 line = 24; line < 32; ++line) road_word(board, line, c.word);
        road_word(board, 0x100 + 5, 0x200);   // x table
        road_word(board, 0x200 + 5, 0x0307);  // colour table: the solid colour 0x7c0 + 7
        road_word(board, 0x300 + 5, c.settable);
        board.draw();
        const u32* pens = c.settable ? set1 : set0;
        for (int x = 0; x < 16; ++x) {
            const u32 road = c.solid ? 0x7c7 : pens[bytes_shown[x]];
            const bool fg_over = x < 8 && !c.over_fg;
            EXPECT_EQ(board.color_at(x, 28), fg_over ? 3 * 8 + 7 : road) << "column " << x;
        }
        // Under the foreground's clear pens the pass-0 road shows; in pass 1 it covers all.
        EXPECT_EQ(board.color_at(8, 28), c.solid ? 0x7c7 : pens[bytes_shown[8]]);
    }
}

// The x table's two forms: an entry whose bits 12-15 are clear starts the line at x + 0x200, any
// other at 0x9f8 - ((x & 0x7ff) ^ 7), each within the line's 0x400 bytes. 0x0204 and 0x0a04
// start 4 bytes on from 0x200, as do 0x15f3, 0x85f3 and 0xf5f3 (0x9f8 - 0x5f4 = 0x404); 0x15ff
// starts at 0x400, the line's own start again, and 0x15f7 8 on (0x408). Column c shows the line's
// byte 26 + start + c, drawn over the planes.
TEST(HangOnRoad, TheXTablesTwoFormsStartTheLineWhereTheirArithmeticSays) {
    const RomFiller rom = road_of({{5, 0x00, 0xff, 4, 0x0f, 0x33}});
    const u32 set0[5] = {0x7c7, 0x38 + 4, 0x38 + 2, 0x38 + 0, 0x38 + 3};
    // Bytes 26 + n of line 5, as the line above gives them: 1 but for bytes 32-39 (3 3 1 1 2 2 4
    // 4).
    const auto byte_at = [](u32 n) -> u32 {
        constexpr u32 pattern[8] = {3, 3, 1, 1, 2, 2, 4, 4};
        const u32 at = 26 + n;
        return at >= 32 && at < 40 ? pattern[at - 32] : 1;
    };
    struct Case {
        u16 x;
        u32 start;  // within the line, less 0x200's
    };
    constexpr Case cases[] = {{0x0200, 0}, {0x0204, 4}, {0x0a04, 4}, {0x15f3, 4},
                              {0x85f3, 4}, {0xf5f3, 4}, {0x15ff, 0}, {0x15f7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x);
        BoardRig board("hangon", rom);
        draw_road_line(board, 5, c.x);
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(board.color_at(x, 28), set0[byte_at(c.start + u32(x))]) << "column " << x;
        }
    }
}

// The generator's place along a line is a count of ten bits, as the start is: a line whose start
// lies near its end runs on round its own bytes, and shows nothing of the next line's. Line 5 of
// the ROM is pixel 1 but for pixels 0-7 (3 3 1 1 2 2 0 0: the 0 at 6 turns the first colour to
// 4); line 6, the line after it, and line 0, which follows line 255 in the region, are pixel 2
// throughout; line 255 is as line 5. Hang-On's expanded line is the 512 pixels, then bytes 503
// down to 0 again (bytes 1008-1015 are 4 4 2 2 1 1 3 3), then 8 bytes of 0 (the solid colour).
// Column c shows byte (26 + start + c) & 0x3ff of the line its word names.
TEST(HangOnRoad, ALineStartedNearItsEndRunsOnRoundItsOwnBytes) {
    const RomFiller rom = road_of({{5, 0x00, 0xff, 0, 0x0f, 0x33},
                                   {6, 0xff, 0x00, 0, 0xff, 0x00},
                                   {255, 0x00, 0xff, 0, 0x0f, 0x33},
                                   {0, 0xff, 0x00, 0, 0xff, 0x00}});
    const u32 set0[5] = {0x7c7, 0x38 + 4, 0x38 + 2, 0x38 + 0, 0x38 + 3};
    const auto byte_at = [](u32 place) -> u32 {
        constexpr u32 first[8] = {3, 3, 1, 1, 2, 2, 4, 4};
        if (place < 8) return first[place];
        if (place >= 1016) return 0;
        if (place >= 1008) return first[1015 - place];
        return 1;
    };
    struct Case {
        u16 x;      // the x table's entry
        u32 start;  // its start: x + 0x200, or 0x9f8 - ((x & 0x7ff) ^ 7) with any of bits 12-15
        u32 line;   // the line word's line
    };
    constexpr Case cases[] = {
        {0x01c5, 0x3c5, 5},    // 991 on: bytes 991-1023, then the line's own 0 on from column 33
        {0x1634, 0x3c5, 5},    // the other form: 0x9f8 - (0x634 ^ 7)
        {0x01e6, 0x3e6, 5},    // 1024: column 0 is the line's byte 0 again
        {0x01f0, 0x3f0, 5},    // 1034: byte 10 on
        {0x0100, 0x300, 5},    // 794 on: round the end at column 230
        {0x0000, 0x200, 5},    // 538 on: nothing to run past
        {0x01c5, 0x3c5, 255},  // the region's last line, round its own bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " line " << c.line);
        BoardRig board("hangon", rom);
        draw_road_line(board, c.line, c.x);
        for (int x = 0; x < 320; ++x) {
            EXPECT_EQ(board.color_at(x, 28), set0[byte_at((26 + c.start + u32(x)) & 0x3ff)])
                << "column " << x;
        }
    }
}

// Space Harrier's expanded lines are its 512 pixels alone, so the same ten-bit place spans a line
// and the next, as the walk from line offset + 26 + (start & 0x3ff) does: at start 0x200 column
// c shows the next line's byte 26 + c; from 0x3c5 on, columns 0-32 show the next line's last
// bytes and then the place comes round to the line's own byte 0, not to the line after those.
// Line 5 is pixel 1 but for pixels 0-7 (bytes 3 3 1 1 2 2 4 4), line 6 pixel 2 throughout, line
// 7 pixel 3. Colour set 0 is offsets {0, 1, 2, 0} from 0x38.
TEST(HangOnRoad, SpaceHarriersPlaceSpansALineAndTheNext) {
    const RomFiller rom = road_of({{5, 0x00, 0xff, 0, 0x0f, 0x33},
                                   {6, 0xff, 0x00, 0, 0xff, 0x00},
                                   {7, 0x00, 0x00, 0, 0x00, 0x00}});
    const u32 set0[5] = {0x7c7, 0x38 + 0, 0x38 + 1, 0x38 + 2, 0x38 + 0};
    const auto byte_at = [](u32 address) -> u32 {
        constexpr u32 first[8] = {3, 3, 1, 1, 2, 2, 4, 4};
        const u32 line = address >> 9, at = address & 511;
        if (line == 6) return 2;
        if (line == 7) return 3;
        return at < 8 ? first[at] : 1;
    };
    struct Case {
        u16 x;
        u32 start;
    };
    for (const Case c : {Case{0x0000, 0x200}, Case{0x01c5, 0x3c5}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x);
        BoardRig board("sharrier", rom);
        draw_road_line(board, 5, c.x);
        for (int x = 0; x < 320; ++x) {
            const u32 address = (5 << 9) + ((26 + c.start + u32(x)) & 0x3ff);
            EXPECT_EQ(board.color_at(x, 28), set0[byte_at(address)]) << "column " << x;
        }
    }
}

// After Burner's ground: bank 0's line 7 is pixel 1 (plane 0 set) up to 95, then 0, 0, 2, 2, 1, 1,
// 3, 3, then 2 to the end. The runs at both edges become 4, the sky's. Column x shows pixel
// x + 0x60.
TEST(AfterBurnerRoad, TheGroundTheSolidLinesAndTheHorizonTakeTheirPens) {
    // Bytes 0-11: plane 0 set; byte 12 the pattern; bytes 13-63: plane 1 set.
    RomFiller rom = [](const RomFile& file, std::span<u8> bytes) {
        clear_tiles(file, bytes);
        if (file.region->region != REGION_TYPE_GFX3) return;
        std::ranges::fill(bytes, 0);
        for (u32 byte = 0; byte < 64; ++byte) {
            const u32 at = 7 * 64 + byte;
            bytes[at] = byte < 12 ? 0xff : byte == 12 ? 0x0f : 0x00;
            bytes[0x4000 + at] = byte < 12 ? 0x00 : byte == 12 ? 0x33 : 0xff;
        }
    };
    BoardRig board("aburner2", rom);
    const auto road = [&](u32 word, u16 value) { board.write<u16>(0x2ec000 + 2 * word, value); };
    road(0x1000, 0x40);  // ground, bank 0
    for (u32 y = 10; y < 20; ++y) {
        road(0x100 + y, 7);
        road(0x600 + y, 0x101);  // ground pens from 0x1709, the sky 0x1730
    }
    road(0x100 + 12, 0x800 | 5);  // a solid line
    board.draw();
    const u32 ground[8] = {0x1709, 0x1709, 0x170d, 0x170d, 0x170b, 0x170b, 0x170f, 0x170f};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(board.color_at(x, 10), ground[x]) << x;
    EXPECT_EQ(board.color_at(8, 10), 0x1730u);
    EXPECT_EQ(board.color_at(319, 10), 0x1730u);
    EXPECT_EQ(board.color_at(0, 12), 0x1785u);
    EXPECT_EQ(board.color_at(319, 12), 0x1785u);

    // The road control's bits 6-7 clear: the lines are the sky's, by bit 8 of their attributes.
    road(0x1000, 0);
    road(0x600 + 10, 0x001);
    board.draw();
    EXPECT_EQ(board.color_at(0, 10), 0x1731u);
    EXPECT_EQ(board.color_at(0, 11), 0x1730u);

    // The horizon: 0x1700 where h - 0x552 + x lies in 0-511, else 0x1720.
    road(0x1000, 4);
    road(0x200 + 10, 0x552 - 100);
    board.draw();
    EXPECT_EQ(board.color_at(99, 10), 0x1720u);
    EXPECT_EQ(board.color_at(100, 10), 0x1700u);
    EXPECT_EQ(board.color_at(319, 10), 0x1700u);
}

// The ground's second texture bank, by the road control's bit 0: bank 1's line 9 is pixel 2 up to
// 95, then 1 3 1 3 0 2 0 2, then 1 to the end (both edge runs turning to 4, the sky's); bank 0's
// line 9 is clear, one run of the sky. A line word of 0x709 (bits 8-10 set, not 11) reads line 9
// too. The horizon's upper edge: h - 0x552 + x up to 511 shows 0x1700, past it 0x1720.
TEST(AfterBurnerRoad, TheSecondBankTheLineByteAndTheHorizonsUpperEdge) {
    RomFiller rom = [](const RomFile& file, std::span<u8> bytes) {
        clear_tiles(file, bytes);
        if (file.region->region != REGION_TYPE_GFX3) return;
        std::ranges::fill(bytes, 0);
        for (u32 byte = 0; byte < 64; ++byte) {
            const u32 at = 0x8000 + 9 * 64 + byte;
            bytes[at] = byte < 12 ? 0x00 : byte == 12 ? 0xf0 : 0xff;
            bytes[0x4000 + at] = byte < 12 ? 0xff : byte == 12 ? 0x55 : 0x00;
        }
    };
    const u32 ground[8] = {0x170a, 0x170e, 0x170a, 0x170e, 0x1708, 0x170c, 0x1708, 0x170c};
    for (const u16 line_word : {u16(9), u16(0x709)}) {
        SCOPED_TRACE(line_word);
        BoardRig board("aburner2", rom);
        const auto road = [&](u32 word, u16 value) {
            board.write<u16>(0x2ec000 + 2 * word, value);
        };
        road(0x1000, 0x41);  // ground, bank 1
        road(0x100 + 10, line_word);
        road(0x600 + 10, 0x100);  // ground pens from 0x1708, the sky 0x1730
        board.draw();
        for (int x = 0; x < 8; ++x) EXPECT_EQ(board.color_at(x, 10), ground[x]) << x;
        EXPECT_EQ(board.color_at(8, 10), 0x1730u);
        road(0x1000, 0x40);  // bank 0: the clear line is all sky
        board.draw();
        EXPECT_EQ(board.color_at(0, 10), 0x1730u);
        EXPECT_EQ(board.color_at(319, 10), 0x1730u);
        road(0x1000, 4);
        road(0x200 + 10, 0x552 + 311);
        board.draw();
        EXPECT_EQ(board.color_at(0, 10), 0x1700u);
        EXPECT_EQ(board.color_at(200, 10), 0x1700u);
        EXPECT_EQ(board.color_at(201, 10), 0x1720u);
        EXPECT_EQ(board.color_at(319, 10), 0x1720u);
    }
}

// Out Run's expansion centres each line of 512 pixels in 2048 bytes, from 768 on, and turns the
// first colour by 3. Line word 12 reads ROM line 12 / 2 - 1 = 5 (the pattern above) from 0x308
// plus its x table entry + 0x200: an entry of 0x618 starts at pixel 32. With the control word 0
// both pointers follow road 0, the first a byte ahead, and column c shows the larger of bytes
// 32 + c + 1 and 32 + c: 3, 3, 1, 2, 2, 3, 3, 3, 1.
TEST(OutRunRoad, ALineShowsTheLargerOfItsTwoBytesFromTheCentredLine) {
    BoardRig board("outrun", road_of({{5, 0x00, 0xff, 4, 0x0f, 0x33}}));
    const auto sub = [&](u32 word, u16 value) { board.write<u16>(0x080000 + 2 * word, value, 2); };
    for (u32 line = 0; line < 224; ++line) sub(line, line == 28 ? 12 : 0x800);
    sub(0x200 + 12, 0x618);   // x table
    sub(0x600 + 12, 0x0500);  // set 0, the line's own colour 5
    sub(0x8000, 0);           // the control word
    board.draw();
    // Byte 0 is 0x400 + 32 + 5; bytes 1-3 are set 0's offsets {4, 2, 0} from 0x400.
    const u32 pens[4] = {0x425, 0x404, 0x402, 0x400};
    const u32 bytes_shown[9] = {3, 3, 1, 2, 2, 3, 3, 3, 1};
    for (int x = 0; x < 9; ++x) EXPECT_EQ(board.color_at(x, 28), pens[bytes_shown[x]]) << x;
}

// Each road's place along the line is a count of eleven bits, as its x is: a road started near
// the line's end runs on round the line's own 2048 bytes and shows nothing of the next line's.
// Line word 12 reads ROM line 5 (pixel 1 but for pixels 32-39, bytes 3 3 1 1 2 2 3 3 in the
// expansion, which centres the 512 pixels from byte 768 with 0 either side); line 6, the next,
// is pixel 2 throughout. With place p = (x + 0x200) & 0x7ff, column c shows the larger of the
// line's bytes (0x308 + p + c + 1) & 0x7ff (pointer A) and (0x308 + p + c) & 0x7ff (B). An x of
// 0x5ff puts pixel 7 at column 0; 0x500 shows margin to column 247 and pixels 0 on from 248;
// 0x618 (pixel 32 at column 0) runs past nothing.
TEST(OutRunRoad, ARoadStartedNearTheLinesEndRunsOnRoundItsOwnBytes) {
    const auto byte_at = [](u32 place) -> u32 {
        constexpr u32 pattern[8] = {3, 3, 1, 1, 2, 2, 3, 3};
        const u32 at = place & 0x7ff;
        if (at < 768 || at >= 768 + 512) return 0;
        const u32 pixel = at - 768;
        return pixel >= 32 && pixel < 40 ? pattern[pixel - 32] : 1;
    };
    struct Case {
        u16 control;
        u16 x0, x1;  // road 0's and road 1's x table entries
        u32 place;   // of the road shown: (its x + 0x200) & 0x7ff
    };
    constexpr Case cases[] = {{0, 0x5ff, 0x618, 0x7ff},
                              {0, 0x500, 0x618, 0x700},
                              {3, 0x618, 0x5ff, 0x7ff},
                              {0, 0x618, 0x618, 0x018}};
    const u32 pens[4] = {0x425, 0x404, 0x402, 0x400};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << std::hex << " " << c.x0 << " " << c.x1);
        BoardRig board("outrun",
                       road_of({{5, 0x00, 0xff, 4, 0x0f, 0x33}, {6, 0xff, 0x00, 4, 0xff, 0x00}}));
        const auto sub = [&](u32 word, u16 value) {
            board.write<u16>(0x080000 + 2 * word, value, 2);
        };
        for (u32 line = 0; line < 224; ++line) sub(line, line == 28 ? 12 : 0x800);
        sub(0x200 + 12, c.x0);
        sub(0x200 + 512 + 12, c.x1);
        sub(0x600 + 12, 0x0500);
        sub(0x8000, c.control);
        board.draw();
        for (int x = 0; x < 320; ++x) {
            const u32 at = 0x308 + c.place + u32(x);
            const u32 pixel = std::max(byte_at(at + 1), byte_at(at));
            EXPECT_EQ(board.color_at(x, 28), pens[pixel]) << "column " << x;
        }
    }
}

// The road control word picks the two pointers from the two roads: road 0's x table entry 0x618
// starts it at pixel 32, road 1's (entry v + 512) 0x610 at pixel 24. Of the centred line 5 (bytes
// 1 before pixel 32, then 3 3 1 1 2 2 3 3, then 1), column c shows the larger of the byte after
// A's start + c and the byte at B's start + c: control 0 A = B = road 0; 1, and anything above 3,
// A = road 1 and B = road 0; 2 A = road 0 and B = road 1; 3 both road 1.
TEST(OutRunRoad, TheControlWordPicksEachPointersRoad) {
    const auto byte_at = [](u32 pixel) -> u32 {
        constexpr u32 pattern[8] = {3, 3, 1, 1, 2, 2, 3, 3};
        return pixel >= 32 && pixel < 40 ? pattern[pixel - 32] : 1;
    };
    struct Case {
        u16 control;
        u32 a, b;  // the pixel each pointer starts at
    };
    constexpr Case cases[] = {{0, 32, 32}, {1, 24, 32}, {2, 32, 24},
                              {3, 24, 24}, {4, 24, 32}, {0xffff, 24, 32}};
    const u32 pens[4] = {0x425, 0x404, 0x402, 0x400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        BoardRig board("outrun", road_of({{5, 0x00, 0xff, 4, 0x0f, 0x33}}));
        const auto sub = [&](u32 word, u16 value) {
            board.write<u16>(0x080000 + 2 * word, value, 2);
        };
        for (u32 line = 0; line < 224; ++line) sub(line, line == 28 ? 12 : 0x800);
        sub(0x200 + 12, 0x618);
        sub(0x200 + 512 + 12, 0x610);
        sub(0x600 + 12, 0x0500);
        sub(0x8000, c.control);
        board.draw();
        for (int x = 0; x < 20; ++x) {
            const u32 pixel = std::max(byte_at(c.a + u32(x) + 1), byte_at(c.b + u32(x)));
            EXPECT_EQ(board.color_at(x, 28), pens[pixel]) << "column " << x;
        }
    }
}

// A road line word v reads ROM line v / 2 - 1 (line 0 for v below 2): ROM lines 0 and 5 hold the
// pattern, the others pixel 3 alone (both planes' bits clear). 12 and 13 read line 5, 11 (line 4)
// and 14 (line 6) plain lines; 0-3 read line 0, whose pattern keeps its first colour at 0 (the
// turn at a 0 pixel skips lines 0 and 1), and 4 reads line 1, plain.
TEST(OutRunRoad, EachLineWordReadsTheRomLineOfItsHalf) {
    enum Line { plain, line0, line5 };
    struct Case {
        u16 v;
        Line line;
    };
    constexpr Case cases[] = {{12, line5}, {13, line5}, {11, plain}, {14, plain}, {0, line0},
                              {1, line0},  {2, line0},  {3, line0},  {4, plain}};
    const u32 pens[4] = {0x425, 0x404, 0x402, 0x400};
    const u32 shown[3][9] = {
        {3, 3, 3, 3, 3, 3, 3, 3, 3}, {3, 3, 1, 2, 2, 2, 0, 1, 1}, {3, 3, 1, 2, 2, 3, 3, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        BoardRig board("outrun",
                       road_of({{0, 0x00, 0xff, 4, 0x0f, 0x33}, {5, 0x00, 0xff, 4, 0x0f, 0x33}}));
        const auto sub = [&](u32 word, u16 value) {
            board.write<u16>(0x080000 + 2 * word, value, 2);
        };
        for (u32 line = 0; line < 224; ++line) sub(line, line == 28 ? c.v : 0x800);
        sub(0x200 + c.v, 0x618);
        sub(0x600 + c.v, 0x0500);
        sub(0x8000, 0);
        board.draw();
        for (int x = 0; x < 9; ++x) EXPECT_EQ(board.color_at(x, 28), pens[shown[c.line][x]]) << x;
    }
}

}  // namespace
}  // namespace vesk
