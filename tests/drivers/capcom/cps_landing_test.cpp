// Where the CPS video puts each tile layer's tiles, its objects and its stars, with the screen
// flipped and not, and how a CPS-2 object's priority index weighs against the layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 registers = 0x800100;
// Where the maps, the objects and the row-scroll table lie after the video's start.
constexpr u32 scroll1_map = 0x900000;
constexpr u32 scroll2_map = 0x904000;
constexpr u32 scroll3_map = 0x908000;
constexpr u32 row_scroll = 0x910000;
constexpr u32 palette = 0x90c000;
constexpr u32 objects = 0x920000;
constexpr u32 cps2_objects = 0x700000;
constexpr u32 cps2_object_registers = 0x400000;

struct Words {
    u32 address;
    std::vector<u16> words;
};

struct Landing {
    const char* game;
    const char* what;
    std::vector<Words> writes;
    ElementUse use;
    Rectangle corner;
};

// Every one of the 4096 colours its own, at full brightness.
void colour_every_entry(BoardRig& board) {
    for (u32 entry = 0; entry < 4096; ++entry)
        board.write<u16>(palette + 2 * entry, u16(0xf000 | entry));
}

void write_words(BoardRig& board, const std::vector<Words>& writes) {
    for (const auto& [address, words] : writes) {
        for (size_t i = 0; i < words.size(); ++i) board.write<u16>(address + 2 * u32(i), words[i]);
    }
}

// The layer control of ffightu and of the CPS-2 games, both at 0x66: bottom to top scroll 1, 2, 3
// and the objects, each layer on with its own bit (0x02, 0x04, 0x08), so that one is seen alone.
constexpr u32 layer_control = registers + 0x66;
constexpr u16 in_order = 1 << 6 | 2 << 8 | 3 << 10 | 0 << 12;
constexpr u16 flipped = 0x8000;

// Scroll 1 column 10, row 4: map entry 4 + (10 << 5) = 324, at (80, 32). Scroll 2 column 6, row
// 3: entry 3 + (6 << 4) = 99, at (96, 48). Scroll 3 column 3, row 2: entry 2 + (3 << 3) = 26, at
// (96, 64). Tiles take the colour banks 0x20, 0x40 and 0x60 above their own colour.
TEST(CpsVideo, EveryLayerLandsWhereItsRegistersPutIt) {
    const Landing landings[] = {
        {"ffightu",
         "scroll 1 tile",
         {{layer_control, {in_order | 0x02}}, {scroll1_map + 4 * 324, {0x0101, 0x0003}}},
         {.set = 0, .code = 0x0101, .color = 0x23},
         pixel(80, 32)},
        {"ffightu",
         "scroll 1 tile turned sideways",
         {{layer_control, {in_order | 0x02}}, {scroll1_map + 4 * 324, {0x0101, 0x0023}}},
         {.set = 0, .code = 0x0101, .color = 0x23},
         pixel(87, 32)},
        {"ffightu",
         "scroll 1 tile, scrolled 16 across and 8 down",
         {{layer_control, {in_order | 0x02}},
          {registers + 0x0c, {16, 8}},
          {scroll1_map + 4 * 324, {0x0101, 0x0003}}},
         {.set = 0, .code = 0x0101, .color = 0x23},
         pixel(64, 24)},
        {"ffightu",
         "scroll 2 tile",
         {{layer_control, {in_order | 0x04}}, {scroll2_map + 4 * 99, {0x0500, 0x0002}}},
         {.set = 1, .code = 0x0500, .color = 0x42},
         pixel(96, 48)},
        {"ffightu",
         "scroll 2 tile turned upside down, scrolled 16 across",
         {{layer_control, {in_order | 0x04}},
          {registers + 0x10, {16}},
          {scroll2_map + 4 * 99, {0x0500, 0x0042}}},
         {.set = 1, .code = 0x0500, .color = 0x42},
         pixel(80, 63)},
        // Row scroll: row 48 + i takes word 48 + i of the table on top of scroll 2's x.
        {"ffightu",
         "scroll 2 tile in rows scrolled 8 across",
         {{layer_control, {in_order | 0x04}},
          {registers + 0x22, {0x0001}},
          {row_scroll + 2 * 48, std::vector<u16>(16, 8)},
          {scroll2_map + 4 * 99, {0x0500, 0x0002}}},
         {.set = 1, .code = 0x0500, .color = 0x42},
         pixel(88, 48)},
        {"ffightu",
         "scroll 3 tile",
         {{layer_control, {in_order | 0x08}}, {scroll3_map + 4 * 26, {0x0200, 0x0001}}},
         {.set = 2, .code = 0x0200, .color = 0x61},
         pixel(96, 64)},

        // CPS-1 objects: at (x & 0x1ff, y & 0x1ff), or mirrored across the 512 x 256 screen at
        // (496 - x, 240 - y) and turned both ways on a flipped screen, as the tile layers are; a
        // block's tile in column i, row j is code + i + 16j.
        {"ffightu",
         "object",
         {{layer_control, {in_order}}, {objects, {128, 64, 0x0300, 0x0004, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(128, 64)},
        {"ffightu",
         "object, flipped",
         {{layer_control, {in_order}},
          {registers + 0x22, {flipped}},
          {objects, {128, 64, 0x0300, 0x0004, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(368 + 15, 176 + 15)},
        {"ffightu",
         "object turned upside down, flipped: turned sideways",
         {{layer_control, {in_order}},
          {registers + 0x22, {flipped}},
          {objects, {128, 64, 0x0300, 0x0044, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(368 + 15, 176)},
        // Every bit of the five-bit colour.
        {"ffightu",
         "object in colour 0x1b",
         {{layer_control, {in_order}}, {objects, {128, 64, 0x0300, 0x001b, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 0x1b},
         pixel(128, 64)},
        {"ffightu",
         "object in colour 0x14",
         {{layer_control, {in_order}}, {objects, {128, 64, 0x0300, 0x0014, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 0x14},
         pixel(128, 64)},
        {"ssf2",
         "object in colour 0x1b",
         {{layer_control, {in_order}}, {cps2_objects, {128, 64, 0x0300, 0x001b, 0, 0x8000}}},
         {.set = 1, .code = 0x0300, .color = 0x1b},
         pixel(192, 64)},
        {"ffightu",
         "second row of a block of 2 x 2",
         {{layer_control, {in_order}}, {objects, {128, 64, 0x0300, 0x1104, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0310, .color = 4},
         pixel(128, 80)},
        {"ffightu",
         "block of 2 x 2 turned sideways: its first code on the right",
         {{layer_control, {in_order}}, {objects, {128, 64, 0x0300, 0x1124, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(144 + 15, 64)},
        {"ffightu",
         "block turned upside down that wraps past y 511",
         {{layer_control, {in_order}}, {objects, {128, 0x1f8, 0x0300, 0x1044, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(128, 8 + 15)},

        // A list ends at the first entry whose attributes are 0xff00 (CPS-1), or whose y has bit
        // 15 set or whose attributes are 0xff00 or above (CPS-2): nothing after it is drawn.
        {"ffightu",
         "object after the end of the list",
         {{layer_control, {in_order}},
          {objects, {0, 0, 0, 0xff00, 128, 64, 0x0300, 0x0004, 0, 0, 0, 0xff00}}},
         {.set = 1, .code = 0x0300, .color = 4},
         nowhere},
        {"ssf2",
         "object after an entry with y bit 15",
         {{layer_control, {in_order}}, {cps2_objects, {0, 0x8000, 0, 0, 128, 64, 0x0300, 0x0004}}},
         {.set = 1, .code = 0x0300, .color = 4},
         nowhere},
        {"ssf2",
         "object after an entry with attributes 0xff80",
         {{layer_control, {in_order}}, {cps2_objects, {0, 0, 0, 0xff80, 128, 64, 0x0300, 0x0004}}},
         {.set = 1, .code = 0x0300, .color = 4},
         nowhere},
        // CPS-2 objects: at (x + 64 - the x offset register, y); an object marked relative adds
        // both offset registers first. An unflipped block keeps to its row of 16 codes.
        {"ssf2",
         "object",
         {{layer_control, {in_order}}, {cps2_objects, {128, 64, 0x0300, 0x0004, 0, 0x8000}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(192, 64)},
        {"ssf2",
         "object, with the offset registers",
         {{layer_control, {in_order}},
          {cps2_object_registers + 8, {0x40, 8}},
          {cps2_objects, {128, 64, 0x0300, 0x0004, 0, 0x8000}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(128, 64)},
        {"ssf2",
         "relative object, with the offset registers",
         {{layer_control, {in_order}},
          {cps2_object_registers + 8, {0x40, 8}},
          {cps2_objects, {128, 64, 0x0300, 0x0084, 0, 0x8000}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(192, 72)},
        {"ssf2",
         "third column of a block from code 0x30e",
         {{layer_control, {in_order}}, {cps2_objects, {128, 64, 0x030e, 0x0204, 0, 0x8000}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(192 + 32, 64)},
        {"ssf2",
         "object, flipped",
         {{layer_control, {in_order}},
          {registers + 0x22, {flipped}},
          {cps2_objects, {128, 64, 0x0300, 0x0004, 0, 0x8000}}},
         {.set = 1, .code = 0x0300, .color = 4},
         pixel(496 - 192 + 15, 240 - 64 + 15)},
    };
    for (const Landing& landing : landings) {
        BoardRig board(landing.game);
        colour_every_entry(board);
        write_words(board, landing.writes);
        Machine->mdesc->video_eof_fn();  // the object list is taken at the end of a frame
        EXPECT_EQ(corner_of(landing.use), landing.corner) << landing.game << ", " << landing.what;
    }
}

// A tile written after a picture was drawn shows at the next as a fresh board draws it: the video
// RAM writer finds the maps whose 16 KB window holds the word by their base registers, whichever
// entry of the window it is. Each map's first or last entry scrolled to (100, 100) (screen = map -
// scroll, the maps 512, 1024 and 2048 pixels wide); scroll 1 moved to 0x918000 by its base
// register (0x9180); two maps in one window.
TEST(CpsVideo, ATileWrittenAfterAPictureShowsWhereverItsMapsWindowLies) {
    const auto set_up = [](std::vector<Words> registers) {
        return [=](BoardRig& b) {
            colour_every_entry(b);
            write_words(b, registers);
        };
    };
    const auto tile = [](u32 address, u16 code, u16 attributes) {
        return [=](BoardRig& b) { write_words(b, {{address, {code, attributes}}}); };
    };
    const AfterWrite cases[] = {
        {"scroll 1's first entry", "ffightu",
         set_up({{layer_control, {in_order | 0x02}}, {registers + 0x0c, {412, 412}}}),
         tile(scroll1_map, 0x0101, 0x0003)},
        {"scroll 1's last entry (column 63, row 63)", "ffightu",
         set_up({{layer_control, {in_order | 0x02}}, {registers + 0x0c, {404, 404}}}),
         tile(scroll1_map + 4 * 0xfff, 0x0101, 0x0003)},
        {"scroll 2's last entry (column 63, row 63)", "ffightu",
         set_up({{layer_control, {in_order | 0x04}}, {registers + 0x10, {908, 908}}}),
         tile(scroll2_map + 4 * 0xfff, 0x0500, 0x0002)},
        {"scroll 3's first entry", "ffightu",
         set_up({{layer_control, {in_order | 0x08}}, {registers + 0x14, {1948, 1948}}}),
         tile(scroll3_map, 0x0200, 0x0001)},
        {"scroll 3's last entry (column 63, row 63)", "ffightu",
         set_up({{layer_control, {in_order | 0x08}}, {registers + 0x14, {1916, 1916}}}),
         tile(scroll3_map + 4 * 0xfff, 0x0200, 0x0001)},
        // Scroll 2 pointed at scroll 1's window (0x9000): one write is a tile of both maps.
        {"a window that two maps share", "ffightu",
         set_up({{layer_control, {in_order | 0x06}}, {registers + 0x04, {0x9000}}}),
         tile(scroll1_map + 4 * 99, 0x0101, 0x0003)},
        {"scroll 1 moved by its base register", "ffightu",
         set_up({{layer_control, {in_order | 0x02}}, {registers + 0x02, {0x9180}}}),
         tile(0x918000 + 4 * 324, 0x0101, 0x0003)},
    };
    expect_drawn_as_once(cases);
}

// A star of column s / 256 lies at x = (s / 256) x 32 + (byte & 0x1f) - its x scroll, y = s - its
// y scroll, in colour 0xa00 (field A) or 0x800 (field B) + (byte & 0xe0) / 2 + (frame / 16) & 15;
// a flipped screen puts it at (511 - x, 255 - y). Star 552 is of column 2, row 40.
TEST(CpsVideo, EachStarLandsWhereItsFieldsScrollPutsIt) {
    struct Case {
        const char* what;
        u32 byte;  // of the star's record: 4 for field A, 0 for B
        u16 lc;    // ffightu's masks of both fields are 0x30: either bit turns both on
        u16 control;
        u16 scroll_x;
        u16 scroll_y;
        int x, y;
        u32 color;
    };
    const Case cases[] = {
        {"field A", 4, 0x20, 0, 0, 0, 69, 40, 0xa10},
        {"field A, scrolled", 4, 0x20, 0, 4, 8, 65, 32, 0xa10},
        {"field A, flipped", 4, 0x20, flipped, 0, 0, 511 - 69, 255 - 40, 0xa10},
        {"field B", 0, 0x10, 0, 0, 0, 69, 40, 0x810},
    };
    for (const Case& test : cases) {
        BoardRig board("ffightu");
        colour_every_entry(board);
        const std::span<u8> stars = region_bytes(REGION_TYPE_GFX2);
        ASSERT_FALSE(stars.empty());
        std::ranges::fill(stars, 0x0f);  // no star
        stars[8 * 552 + test.byte] = 0x25;
        board.write<u16>(registers + 0x66, test.lc);
        board.write<u16>(registers + 0x22, test.control);
        const u32 scroll = test.byte == 4 ? 0x1c : 0x18;
        board.write<u16>(registers + scroll, test.scroll_x);
        board.write<u16>(registers + scroll + 2, test.scroll_y);
        const u32 twinkle = (cpu_frame_number() / 16) & 0x0f;
        board.draw();
        EXPECT_EQ(board.color_at(test.x, test.y), Machine->pens[test.color + twinkle]) << test.what;
        EXPECT_EQ(board.extent_of(Machine->pens[test.color + twinkle]), pixel(test.x, test.y))
            << test.what;
    }
}

// The patterned ROMs give the first row of every 8x8 tile the pens 15 10 0 0 0 0 0 0 and of every
// 16x16 tile 15 10 0 0 0 0 0 0 twice: at x + 2 both the tile and the object are opaque. An object
// of priority index i is hidden wherever a layer whose priority nibble is at least i has drawn.
TEST(CpsVideo, ACps2ObjectHidesUnderALayerOfAPriorityAtLeastItsOwn) {
    struct Case {
        u16 priority_control;  // scroll 1's nibble is bits 4-7
        u16 index;             // the object's
        bool hidden;
        u16 order = 1 << 6;  // of the layer control: scroll 1 at the bottom
    };
    // With the objects below scroll 1 (a 0 in place 0, or in places 0 and 1), scroll 1 moves down
    // with its own nibble; with the switched-off scroll 2 and 3 below it, it stays in place 2.
    constexpr u16 objects_below = 0 << 6 | 1 << 8;
    constexpr u16 twice_below = 0 << 6 | 0 << 8 | 1 << 10;
    constexpr u16 third = 2 << 6 | 3 << 8 | 1 << 10;
    const Case cases[] = {{0x0030, 3, true},
                          {0x0030, 4, false},
                          {0x0070, 7, true},
                          {0x0000, 1, false},
                          {0x0000, 0, true},
                          {0x0030, 3, true, objects_below},
                          {0x0030, 4, false, objects_below},
                          {0x0050, 5, true, twice_below},
                          {0x0050, 6, false, twice_below},
                          {0x0030, 3, true, third},
                          {0x0030, 4, false, third}};
    for (const Case& test : cases) {
        BoardRig board("ssf2");
        colour_every_entry(board);
        // Scroll 1 alone on, in the place the order gives it.
        board.write<u16>(registers + 0x66, test.order | 0x02);
        board.write<u16>(scroll1_map + 4 * 324, 0x0101);
        board.write<u16>(scroll1_map + 4 * 324 + 2, 0x0003);
        board.write<u16>(cps2_object_registers + 4, test.priority_control);
        write_words(board,
                    {{cps2_objects, {u16(test.index << 13 | 16), 32, 0x0300, 0x0004, 0, 0x8000}}});
        Machine->mdesc->video_eof_fn();
        board.draw();
        const u32 expected = test.hidden ? 0x230 : 0x040;  // pen 0 of scroll 1's colour 3, or of 4
        EXPECT_EQ(board.color_at(82, 32), Machine->pens[expected])
            << test.priority_control << " " << test.index << " " << test.order;
    }
}

// The configuration rows' banks and code changes: the element each layer or object draws for a
// code, taken modulo the set's tiles (the region's length over the tile's bytes), or none where
// the row makes the tile blank. Scroll 1's entry 324 lies at (80, 32), scroll 2's entry 99 at (96,
// 48), scroll 3's entry 26 at (96, 64), the object at (128, 64). Each row names its game's layer
// control register and enable bit.
TEST(CpsVideo, EachConfigurationsBanksAndCodeChangesPickTheElementDrawn) {
    enum Layer { scroll1, scroll2, scroll3, object };
    struct Case {
        const char* game;
        u32 lc;      // the layer control register's byte offset
        u16 enable;  // the layer's enable bit (none for the objects)
        Layer layer;
        u16 code;
        u32 element;  // before the modulo; none when blank
        bool blank = false;
    };
    const Case cases[] = {
        {"forgottn", 0x66, 0, object, 0x0100, 0x4100},  // every object 0x4000 up
        {"ghouls", 0x66, 0, object, 0x1100, 0x5100},    // objects above 0xfff 0x4000 up
        {"ghouls", 0x66, 0, object, 0x0800, 0x0800},
        {"3wonders", 0x68, 0, object, 0x2a00, 0x6a00},  // objects above 0x29ff 0x4000 up
        {"3wonders", 0x68, 0, object, 0x2900, 0x2900},
        {"3wonders", 0x68, 0x08, scroll3, 0x0100, 0x1100},  // scroll 3 below 0xe00 0x1000 up
        {"3wonders", 0x68, 0x04, scroll2, 0x0500, 0x4500},  // scroll 2 bank 1
        {"strider", 0x66, 0x02, scroll1, 0x0101, 0x8101},   // banks 1, 0, 1
        {"strider", 0x66, 0x08, scroll3, 0x0200, 0x1200},
        {"sf2", 0x54, 0x08, scroll1, 0x0101, 0x10101},  // banks 2, 2, 2
        {"sf2", 0x54, 0x10, scroll2, 0x0500, 0x8500},
        {"sf2", 0x54, 0x02, scroll3, 0x0200, 0x2200},
        {"knights", 0x68, 0x20, scroll1, 0xf020, 0, true},  // 0xf020 counts as 0x20, blank
        {"knights", 0x68, 0x20, scroll1, 0xf021, 0xf021},
        {"mercs", 0x6c, 0x04, scroll2, 0x1e00, 0, true},  // blank over 0x1e00-0x53ff
        {"mercs", 0x6c, 0x04, scroll2, 0x0500, 0, true},  // and outside 0x600-0x5bff
        {"mercs", 0x6c, 0x04, scroll2, 0x5c00, 0, true},
        {"mercs", 0x6c, 0x04, scroll2, 0x0700, 0x0700},
        {"mercs", 0x6c, 0x08, scroll3, 0x0600, 0, true},  // outside 0x700-0x17ff
        {"mercs", 0x6c, 0x08, scroll3, 0x0700, 0x0700},
        {"1941", 0x68, 0x20, scroll3, 0x0300, 0, true},  // outside 0x400-0x7ff
        {"1941", 0x68, 0x20, scroll3, 0x0500, 0x0500},
        {"ssf2", 0x66, 0x02, scroll1, 0x0101, 0x20101},  // banks 4, 4, 0
        {"ssf2", 0x66, 0x08, scroll3, 0x0200, 0x0200},
        {"xmcota", 0x66, 0x08, scroll3, 0x5800, 0x5800},  // above 0x57ff 0x4000 down; bank 4
        {"xmcota", 0x66, 0x08, scroll3, 0x0200, 0x4200},
        {"ssf2t", 0x66, 0x08, scroll3, 0x0200, 0x4200},  // below 0x5600 0x4000 up; bank 0
        {"ssf2t", 0x66, 0x08, scroll3, 0x5600, 0x5600},
        {"sfa", 0x66, 0x08, scroll3, 0x0200, 0x4200},  // the "cps2" row: banks 4, 4, 4
        {"sfa", 0x66, 0x04, scroll2, 0x0500, 0x10500},
        // Each range's first and last code and the first past it on either side.
        {"mercs", 0x6c, 0x04, scroll2, 0x05ff, 0, true},
        {"mercs", 0x6c, 0x04, scroll2, 0x0600, 0x0600},
        {"mercs", 0x6c, 0x04, scroll2, 0x1dff, 0x1dff},
        {"mercs", 0x6c, 0x04, scroll2, 0x53ff, 0, true},
        {"mercs", 0x6c, 0x04, scroll2, 0x5400, 0x5400},
        {"mercs", 0x6c, 0x04, scroll2, 0x5bff, 0x5bff},
        {"mercs", 0x6c, 0x08, scroll3, 0x06ff, 0, true},
        {"mercs", 0x6c, 0x08, scroll3, 0x17ff, 0x17ff},
        {"mercs", 0x6c, 0x08, scroll3, 0x1800, 0, true},
        {"1941", 0x68, 0x20, scroll3, 0x03ff, 0, true},
        {"1941", 0x68, 0x20, scroll3, 0x0400, 0x0400},
        {"1941", 0x68, 0x20, scroll3, 0x07ff, 0x07ff},
        {"1941", 0x68, 0x20, scroll3, 0x0800, 0, true},
        {"msword", 0x62, 0x04, scroll2, 0x27ff, 0, true},
        {"msword", 0x62, 0x04, scroll2, 0x2800, 0x2800},
        {"msword", 0x62, 0x04, scroll2, 0x37ff, 0x37ff},
        {"msword", 0x62, 0x04, scroll2, 0x3800, 0, true},
        {"mtwins", 0x52, 0x30, scroll2, 0x3fff, 0x3fff},
        {"mtwins", 0x52, 0x30, scroll2, 0x4000, 0, true},
        {"mtwins", 0x52, 0x30, scroll3, 0x0dff, 0, true},
        {"mtwins", 0x52, 0x30, scroll3, 0x0e00, 0x0e00},
        {"varth", 0x6e, 0x0c, scroll3, 0x0bff, 0, true},
        {"varth", 0x6e, 0x0c, scroll3, 0x0c00, 0x0c00},
        {"varth", 0x6e, 0x0c, scroll3, 0x0fff, 0x0fff},
        {"varth", 0x6e, 0x0c, scroll3, 0x1000, 0, true},
        {"unsquad", 0x66, 0x08, scroll3, 0x0000, 0, true},
        {"unsquad", 0x66, 0x08, scroll3, 0x0001, 0x0001},
        {"ffightu", 0x66, 0x04, scroll2, 0x0000, 0, true},
        {"ffightu", 0x66, 0x04, scroll2, 0x0001, 0x0001},
        {"3wonders", 0x68, 0x08, scroll3, 0x0dff, 0x1dff},  // the last code moved 0x1000 up
        {"3wonders", 0x68, 0x08, scroll3, 0x0e00, 0x0e00},
        {"xmcota", 0x66, 0x08, scroll3, 0x57ff, 0x97ff},  // the last code not moved down
        {"ssf2t", 0x66, 0x08, scroll3, 0x55ff, 0x95ff},   // the last code moved up
        // The other rows' banks: dw's 0, 1, 1 and willow's 0, 1, 0.
        {"dw", 0x6c, 0x02, scroll1, 0x0101, 0x0101},
        {"dw", 0x6c, 0x04, scroll2, 0x0500, 0x4500},
        {"dw", 0x6c, 0x08, scroll3, 0x0200, 0x1200},
        {"willow", 0x70, 0x20, scroll1, 0x0101, 0x0101},
        {"willow", 0x70, 0x10, scroll2, 0x0500, 0x4500},
        {"willow", 0x70, 0x08, scroll3, 0x0200, 0x0200},
        // The whole range 0-0xffff: its first and last codes drawn, the last taken modulo the
        // set's tiles, on a bank and without one; scroll 1's code 0x20 blank on any bank.
        {"forgottn", 0x66, 0x04, scroll2, 0x0000, 0x0000},
        {"forgottn", 0x66, 0x04, scroll2, 0xffff, 0xffff},
        {"forgottn", 0x66, 0x08, scroll3, 0x0000, 0x0000},
        {"forgottn", 0x66, 0x08, scroll3, 0xffff, 0xffff},
        {"forgottn", 0x66, 0x02, scroll1, 0xffff, 0xffff},
        {"forgottn", 0x66, 0x02, scroll1, 0x0020, 0, true},
        {"forgottn", 0x66, 0x02, scroll1, 0x0021, 0x0021},
        {"strider", 0x66, 0x02, scroll1, 0x0020, 0, true},
        {"strider", 0x66, 0x02, scroll1, 0xffff, 0x17fff},
        {"sf2", 0x54, 0x10, scroll2, 0xffff, 0x17fff},
        {"sf2", 0x54, 0x02, scroll3, 0xffff, 0x11fff},
        // CPS-2's 16 MB region: 0x40000 tiles of set 0, 0x20000 of set 1, 0x8000 of set 2.
        {"sfa", 0x66, 0x02, scroll1, 0xffff, 0x2ffff},  // banks 4: within the tiles
        {"sfa", 0x66, 0x04, scroll2, 0xffff, 0x1ffff},  // the last tile
        {"sfa", 0x66, 0x08, scroll3, 0xffff, 0x13fff},  // 0x3fff
        {"ssf2", 0x66, 0x08, scroll3, 0xffff, 0xffff},  // bank 0: 0x7fff
        {"ssf2", 0x66, 0x02, scroll1, 0x0020, 0, true},
        {"xmcota", 0x66, 0x08, scroll3, 0xffff, 0xffff},  // 0xbfff moved 0x4000 up: 0x7fff
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.game) + " code " + std::to_string(test.code));
        BoardRig board(test.game);
        colour_every_entry(board);
        board.write<u16>(registers + test.lc, u16(in_order | test.enable));
        int set = 1;
        Rectangle corner = pixel(128, 64);
        switch (test.layer) {
        case scroll1:
            board.write<u16>(scroll1_map + 4 * 324, test.code);
            board.write<u16>(scroll1_map + 4 * 324 + 2, 0x0001);
            set = 0;
            corner = pixel(80, 32);
            break;
        case scroll2:
            board.write<u16>(scroll2_map + 4 * 99, test.code);
            board.write<u16>(scroll2_map + 4 * 99 + 2, 0x0001);
            corner = pixel(96, 48);
            break;
        case scroll3:
            board.write<u16>(scroll3_map + 4 * 26, test.code);
            board.write<u16>(scroll3_map + 4 * 26 + 2, 0x0001);
            set = 2;
            corner = pixel(96, 64);
            break;
        case object:
            write_words(board, {{objects, {128, 64, test.code, 0x0001, 0, 0, 0, 0xff00}}});
            Machine->mdesc->video_eof_fn();
            break;
        }
        // Each set covers the whole region: 64, 128 and 512 bytes a tile.
        const u32 tile_bytes[3] = {64, 128, 512};
        const u32 tiles = u32(region_length(REGION_TYPE_GFX1) / tile_bytes[set]);
        EXPECT_EQ(Machine->gfx[set]->element_count, tiles);
        const u32 colour = test.layer == object ? 1 : 0x20 * (test.layer + 1) + 1;
        const u32 element = test.blank ? test.code % tiles : test.element % tiles;
        EXPECT_EQ(corner_of({.set = set, .code = element, .color = colour}),
                  test.blank ? nowhere : corner);
    }
}

// CPS-1's frame: the layer control names the layers from the bottom up, and the objects hide
// under the front pens (the set bits of their group's mask register) of the layer right below
// them. Scroll 1's tile and the object both draw pen 0 at (82, 32); ffightu's group 0 mask register
// is 0x68.
TEST(CpsVideo, Cps1ObjectsLieWhereTheLayerControlPutsThem) {
    struct Case {
        u16 order;
        u16 mask;  // group 0's register: the pens of scroll 1 in front of the objects above it
        bool object_shown;
    };
    const Case cases[] = {
        {0 << 6 | 1 << 8 | 2 << 10 | 3 << 12, 0x0000, false},  // objects at the bottom
        {1 << 6 | 2 << 8 | 3 << 10 | 0 << 12, 0x0000, true},   // at the top, scroll 1 far below
        {1 << 6 | 0 << 8 | 2 << 10 | 3 << 12, 0x0000, true},   // right above scroll 1
        {1 << 6 | 0 << 8 | 2 << 10 | 3 << 12, 0x0001, false},  // its pen 0 in front
        {1 << 6 | 2 << 8 | 3 << 10 | 0 << 12, 0x0001, true},   // scroll 3 right below: no front
    };
    for (const Case& test : cases) {
        BoardRig board("ffightu");
        colour_every_entry(board);
        board.write<u16>(layer_control, u16(test.order | 0x02));  // scroll 1 alone on
        board.write<u16>(registers + 0x68, test.mask);
        board.write<u16>(scroll1_map + 4 * 324, 0x0101);
        board.write<u16>(scroll1_map + 4 * 324 + 2, 0x0003);
        write_words(board, {{objects, {80, 32, 0x0300, 0x0004, 0, 0, 0, 0xff00}}});
        Machine->mdesc->video_eof_fn();
        board.draw();
        const u32 expected = test.object_shown ? 0x040 : 0x230;  // pen 0 of colour 4, or of 0x23
        EXPECT_EQ(board.color_at(82, 32), Machine->pens[expected])
            << std::hex << test.order << " " << test.mask;
    }
}

}  // namespace
}  // namespace vesk
