// Which of two overlapping things Data East's 16-bit boards put on top: sprites against each layer
// at each value of the boards' priority registers and sprite classes, layers against each other,
// and sprites against sprites within a pass and between passes. Every element used is of one pen;
// what shows at the overlap tells who won. The orders come from the boards' descriptions.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// One 16-bit write to the board. The data is a u16 because the test sends each entry through
// rig.write<u16>, in the order of its list.
struct Write {
    u32 address;
    u16 data;
};

// An element of one pen in a colour.
struct Shown {
    // Index into Machine->gfx. The numbering is the board's own, so sprites are set 3 on dec0, 4
    // on vaportra and 0 or 1 on lemmings.
    int set;
    u32 color;
    u8 pen;
};

// One overlap to settle. The things that compete need colours, sets or pens that lead to different
// colour table entries, since the test sees only the final colour of one pixel. That is why two
// layers are written as 0x1011 and 0x2011: the same tile 0x11, but colour 1 against colour 2.
struct Case {
    const char* what;
    std::vector<Write> writes;
    // The winner, given as the element it came from and turned into a colour by pen_of once the
    // board is running.
    Shown expected;
};

// The entries in boards() fill these fields by position, so a new field belongs at the end with a
// default. An entry that sets a late field has to spell out those before it, as lemmings does with
// {0, 0} ahead of its frame count.
struct Board {
    const char* game;
    // The code itself picks the pen: 0x11 and 0x21 leave 1 when divided by 16, and 0x19 leaves 9.
    // A new code has to end in the hex digit of the pen that the case expects.
    std::vector<std::pair<int, u32>> solid;  // elements (set, code) of pen code % 16 (1 or 9)
    std::vector<Case> cases;
    // Address 0 stands for no write, so a board that needs none keeps the default.
    Write before = {0, 0};  // a register written first (the screen upright), if its address is set
    // Frames to run between the writes and the drawing; with 0 the picture is drawn straight after
    // the writes.
    int frames = 0;
    // The point where all elements overlap: x 40 and y 56 lie within the 16 x 16 cell (2, 3), and
    // are also the top left corner of the 8 x 8 cell (5, 7), as 5 * 8 = 40 and 7 * 8 = 56. One
    // pixel therefore serves text, playfields and sprites alike.
    Rectangle probe = pixel(40, 56);
};

using Writes = std::vector<Write>;

// Joins two lists so that the writes of `a` go out before those of `b`. The left side is taken by
// value and extended, which leaves the caller's list as it was. A bare braced list cannot be an
// operand, hence the Writes{...} in the cases.
std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Everything is placed over the square (32, 48) to (47, 63): the cell (2, 3) of a 16 x 16 layer.
// Sprite entries: the first board generation's, with its enable bit and the colour in the top
// four bits of word 2, and the later one's, with the colour from bit 9 and the class in bits 14
// and 15. `n` is the entry.
std::vector<Write> old_sprite(u32 list, int n, u16 color, u16 code = 0x21) {
    // An entry takes four words, or 8 bytes, of which the first three are written here.
    const u32 at = list + 8 * u32(n);
    // The positions count back from the far edge: 240 - 192 = 48 for y and 240 - 208 = 32 for x,
    // the corner of the square. Colour 8 makes word 2 0x8000 | 0xd0 = 0x80d0. Only colours 0 to 15
    // fit, as the cast drops higher bits.
    return {{at, 0x8000 | 192}, {at + 2, code}, {at + 4, u16(color << 12 | 208)}};
}

// `word2` brings the colour and class bits, and the function adds the x position. `word0` is for
// flags beside the y position, such as the 0x8000 that cbuster's cases use to send a sprite below
// pf2. The code is fixed at 0x21, so a board using this must list that element in its `solid`.
std::vector<Write> new_sprite(u32 list, int n, u16 word2, int width = 256, u16 word0 = 0) {
    const u32 at = list + 8 * u32(n);
    // The x position depends on the screen's width: 256 - 16 - 32 = 208 and 320 - 16 - 32 = 272
    // both put the sprite's left edge at 32. Every width other than 256 is treated as 320.
    const u16 x = width == 256 ? 208 : 272;
    // Both x values stay below bit 9, so they cannot disturb the colour. Class 0x4000 with colour
    // 1 at width 320 gives 0x4000 | 0x0200 | 0x0110 = 0x4310.
    return {{at, u16(word0 | 192)}, {at + 2, 0x21}, {at + 4, u16(word2 | x)}};
}

// Moves a colour to bit 9 of word 2: 1 becomes 0x0200 and 2 becomes 0x0400. Colours above 31 would
// run into the class bits, since 32 << 9 is 0x4000.
constexpr u16 color(u16 code) { return u16(code << 9); }

// The pen is 1 because the sprites are all of code 0x21, which the test fills with pen 1.
const Shown sprite_of(int set, u32 color) { return {set, color, 1}; }

// dec0: tiles of code 0x11 (pen 1) and 0x19 (pen 9); sprites of 0x21 (pen 1).
constexpr u32 dec0_pf1 = 0x244000 + 2 * (5 + 32 * 7);  // the 8 x 8 cell over (40, 56)
// Cell (2, 3) in rows of 16 cells with two bytes to a cell: 2 * (2 + 48) = 100, so the address is
// 0x24a064.
constexpr u32 dec0_pf2 = 0x24a000 + 2 * (2 + 16 * 3);
constexpr u32 dec0_pf3 = 0x24d000 + 2 * (2 + 16 * 3);
std::vector<Write> dec0_sprite(int n, u16 color) {
    // The register write has to follow the entry's words. When two sprites are joined it goes out
    // twice, and the second time comes after both entries are in place.
    return old_sprite(0xffc000, n, color) + Writes{{0x30c012, 0}};
}
// The playfield sets 1 and 2 have two tiles each, so that a case can choose between the back half
// of the pens (0x11, pen 1) and the front half (0x19, pen 9), which some priorities treat
// differently.
const std::vector<std::pair<int, u32>> dec0_solid = {{0, 0x11}, {1, 0x11}, {1, 0x19},
                                                     {2, 0x11}, {2, 0x19}, {3, 0x21}};

// Later boards: tiles 0x11 and 0x19 of each tile set, sprites 0x21.
constexpr u32 paged = 2 * (2 + 32 * 3);
// The 8 x 8 cell (5, 7) in rows of 64 cells: 2 * (5 + 448) = 906 bytes into the layer.
constexpr u32 text64 = 2 * (5 + 64 * 7);

// The table of boards and their cases. A layer's word holds the colour in its top four bits and
// the tile below, so 0x8019 is tile 0x19 in colour 8 and is expected as pen 9 of that colour.
// Where a rule has a threshold, the cases stand on both sides of it: vaportra's register is set to
// 4, and a sprite of colour 4 goes below the top layer while one of colour 3 stays above.
std::vector<Board> boards() {
    // Each case states everything it depends on except the board's `before` write, because nothing
    // carries over from the case ahead of it. Cases may be added, removed or reordered freely.
    return {
        {"hbarrel",
         dec0_solid,
         {{"a sprite of colour 8 goes below pf2",
           Writes{{dec0_pf2, 0x0011}} + dec0_sprite(0, 8),
           {1, 0, 1}},
          {"one of colour 0 above it", Writes{{dec0_pf2, 0x0011}} + dec0_sprite(0, 0),
           sprite_of(3, 0)},
          {"and below the text", Writes{{dec0_pf1, 0x0011}} + dec0_sprite(0, 0), {0, 0, 1}},
          {"colour 8 above pf3", Writes{{dec0_pf3, 0x0011}} + dec0_sprite(0, 8), sprite_of(3, 8)},
          {"the later entry on top", dec0_sprite(0, 1) + dec0_sprite(1, 2), sprite_of(3, 2)},
          {"whatever the colours", dec0_sprite(0, 2) + dec0_sprite(1, 1), sprite_of(3, 1)}}},
        {"robocop",
         dec0_solid,
         {{"priority 0: pf2 over pf3", {{dec0_pf2, 0x1011}, {dec0_pf3, 0x2011}}, {1, 1, 1}},
          {"priority 1: pf3 over pf2",
           {{0x30c010, 1}, {dec0_pf2, 0x1011}, {dec0_pf3, 0x2011}},
           {2, 2, 1}},
          {"priority 0: every sprite above", Writes{{dec0_pf2, 0x0011}} + dec0_sprite(0, 8),
           sprite_of(3, 8)},
          {"priority 2: colour 0 below pf2",
           Writes{{0x30c010, 2}, {dec0_pf2, 0x0011}} + dec0_sprite(0, 0),
           {1, 0, 1}},
          {"priority 2: colour 8 above it",
           Writes{{0x30c010, 2}, {dec0_pf2, 0x0011}} + dec0_sprite(0, 8), sprite_of(3, 8)},
          {"priority 6: colour 8 below",
           Writes{{0x30c010, 6}, {dec0_pf2, 0x0011}} + dec0_sprite(0, 8),
           {1, 0, 1}},
          {"priority 6: colour 0 above",
           Writes{{0x30c010, 6}, {dec0_pf2, 0x0011}} + dec0_sprite(0, 0), sprite_of(3, 0)}}},
        {"midres",
         {{1, 0x11}, {3, 0x21}},
         {{"priority 6: colour 0 below pf2",
           Writes{{0x160000, 6}, {0x220000 + 2 * (2 + 16 * 3), 0x0011}} +
               old_sprite(0x120000, 0, 0),
           {1, 0, 1}},
          {"priority 6: colour 8 above it",
           Writes{{0x160000, 6}, {0x220000 + 2 * (2 + 16 * 3), 0x0011}} +
               old_sprite(0x120000, 0, 8),
           sprite_of(3, 8)}}},
        {"baddudes",
         dec0_solid,
         {{"priority 0: pf3 over pf2", {{dec0_pf2, 0x1011}, {dec0_pf3, 0x2011}}, {2, 2, 1}},
          {"priority 2: pf2's front half over pf3's back",
           {{0x30c010, 2}, {dec0_pf2, 0x8019}, {dec0_pf3, 0x2011}},
           {1, 8, 9}},
          {"priority 0: sprites over pf3's front", Writes{{dec0_pf3, 0x8019}} + dec0_sprite(0, 0),
           sprite_of(3, 0)},
          {"priority 4: pf3's front over the sprites",
           Writes{{0x30c010, 4}, {dec0_pf3, 0x8019}} + dec0_sprite(0, 0),
           {2, 8, 9}}}},
        {"hippodrm",
         dec0_solid,
         {{"priority 0: pf2 over pf3", {{dec0_pf2, 0x1011}, {dec0_pf3, 0x2011}}, {1, 1, 1}},
          {"priority 1: pf3 over pf2",
           {{0x30c010, 1}, {dec0_pf2, 0x1011}, {dec0_pf3, 0x2011}},
           {2, 2, 1}}}},
        {"slyspy",
         {{1, 0x11}, {1, 0x19}, {3, 0x21}},
         {{"pf2's front half below the sprites",
           Writes{{0x24a000, 0}, {0x246000 + 2 * (2 + 16 * 3), 0x8019}} +
               old_sprite(0x308000, 0, 0),
           sprite_of(3, 0)},
          {"with bit 7, above them",
           Writes{{0x314002, 0x80}, {0x24a000, 0}, {0x246000 + 2 * (2 + 16 * 3), 0x8019}} +
               old_sprite(0x308000, 0, 0),
           {1, 8, 9}}}},
        {"vaportra",
         {{1, 0x11}, {2, 0x11}, {3, 0x11}, {4, 0x21}},
         {{"order 0: pf2 on top",
           {{0x200000 + paged, 0x1011}, {0x282000 + paged, 0x2011}, {0x202000 + paged, 0x3011}},
           {2, 2, 1}},
          {"order 0: pf1 over pf3",
           {{0x200000 + paged, 0x1011}, {0x202000 + paged, 0x3011}},
           {1, 1, 1}},
          {"order 1: pf3 over pf1",
           {{0x100000, 1}, {0x200000 + paged, 0x1011}, {0x202000 + paged, 0x3011}},
           {3, 3, 1}},
          {"order 2: pf1 on top",
           {{0x100000, 2},
            {0x200000 + paged, 0x1011},
            {0x282000 + paged, 0x2011},
            {0x202000 + paged, 0x3011}},
           {1, 1, 1}},
          {"order 3: pf3 on top",
           {{0x100000, 3},
            {0x200000 + paged, 0x1011},
            {0x282000 + paged, 0x2011},
            {0x202000 + paged, 0x3011}},
           {3, 3, 1}},
          {"a sprite at the threshold below the top",
           Writes{{0x100002, 4}, {0x282000 + paged, 0x2011}} + old_sprite(0xff8000, 0, 4) +
               Writes{{0x30c000, 0}},
           {2, 2, 1}},
          {"one under it above",
           Writes{{0x100002, 4}, {0x282000 + paged, 0x2011}} + old_sprite(0xff8000, 0, 3) +
               Writes{{0x30c000, 0}},
           sprite_of(4, 3)},
          {"one under it above the middle, too",
           Writes{{0x100002, 4}, {0x200000 + paged, 0x1011}} + old_sprite(0xff8000, 0, 5) +
               Writes{{0x30c000, 0}},
           sprite_of(4, 5)},
          {"the later entry on top",
           old_sprite(0xff8000, 0, 1) + old_sprite(0xff8000, 1, 2) + Writes{{0x30c000, 0}},
           sprite_of(4, 2)}},
         {0x2c0000, 0x80}},
        {"cbuster",
         {{2, 0x11}, {4, 0x21}},
         {{"word 0 bit 15 puts a sprite below pf2",
           Writes{{0x0a8000 + paged, 0x2011}} + new_sprite(0x0b0000, 0, color(1), 256, 0x8000) +
               Writes{{0x0bc000, 0}},
           {2, 2, 1}},
          {"without it, above",
           Writes{{0x0a8000 + paged, 0x2011}} + new_sprite(0x0b0000, 0, color(1)) +
               Writes{{0x0bc000, 0}},
           sprite_of(4, 1)},
          {"the upper pass over the lower whatever the order",
           new_sprite(0x0b0000, 0, color(1)) + new_sprite(0x0b0000, 1, color(2), 256, 0x8000) +
               Writes{{0x0bc000, 0}},
           sprite_of(4, 1)}},
         {0x0b5000, 0x80}},
        {"cninja",
         {{2, 0x11}, {2, 0x19}, {0, 0x11}, {3, 0x21}},
         {{"class 1 over pf2's back half",
           Writes{{0x146000 + paged, 0x0011}} + new_sprite(0x1a4000, 0, 0x4000 | color(1)) +
               Writes{{0x1b4000, 0}},
           sprite_of(3, 1)},
          {"and under its front half",
           Writes{{0x146000 + paged, 0x0019}} + new_sprite(0x1a4000, 0, 0x4000 | color(1)) +
               Writes{{0x1b4000, 0}},
           {2, 0, 9}},
          {"class 0 over the front half",
           Writes{{0x146000 + paged, 0x0019}} + new_sprite(0x1a4000, 0, color(1)) +
               Writes{{0x1b4000, 0}},
           sprite_of(3, 1)},
          {"and under the text",
           Writes{{0x144000 + text64, 0x0011}} + new_sprite(0x1a4000, 0, color(1)) +
               Writes{{0x1b4000, 0}},
           {0, 0, 1}},
          {"class 0 over class 1 whatever the order",
           new_sprite(0x1a4000, 0, color(1)) + new_sprite(0x1a4000, 1, 0x4000 | color(2)) +
               Writes{{0x1b4000, 0}},
           sprite_of(3, 1)}}},
        {"edrandy",
         {{2, 0x11}, {3, 0x21}},
         {{"class 1 over pf2",
           Writes{{0x146000 + paged, 0x0011}} + new_sprite(0x1bc000, 0, 0x4000 | color(1)) +
               Writes{{0x1ac000, 0}},
           sprite_of(3, 1)},
          {"class 0 over class 1 whatever the order",
           new_sprite(0x1bc000, 0, color(1)) + new_sprite(0x1bc000, 1, 0x4000 | color(2)) +
               Writes{{0x1ac000, 0}},
           sprite_of(3, 1)}}},
        {"robocop2",
         {{1, 0x11}, {2, 0x11}, {3, 0x21}},
         {{"class 8000 below pf3",
           Writes{{0x154000 + paged, 0x0011}} + new_sprite(0x180000, 0, 0x8000 | color(1), 320) +
               Writes{{0x198000, 0}},
           {1, 0, 1}},
          {"class 4000 above pf3",
           Writes{{0x154000 + paged, 0x0011}} + new_sprite(0x180000, 0, 0x4000 | color(1), 320) +
               Writes{{0x198000, 0}},
           sprite_of(3, 1)},
          {"and below pf2",
           Writes{{0x146000 + paged, 0x0011}} + new_sprite(0x180000, 0, 0x4000 | color(1), 320) +
               Writes{{0x198000, 0}},
           {2, 0, 1}},
          {"class 0 above pf2",
           Writes{{0x146000 + paged, 0x0011}} + new_sprite(0x180000, 0, color(1), 320) +
               Writes{{0x198000, 0}},
           sprite_of(3, 1)},
          {"priority bit 3: pf3 over pf2",
           {{0x1f0000, 8}, {0x146000 + paged, 0x1011}, {0x154000 + paged, 0x2011}},
           {1, 2, 1}},
          {"without it pf2 over pf3",
           {{0x146000 + paged, 0x1011}, {0x154000 + paged, 0x2011}},
           {2, 1, 1}},
          {"priority bit 3: class 4000 above pf2",
           Writes{{0x1f0000, 8}, {0x146000 + paged, 0x0011}} +
               new_sprite(0x180000, 0, 0x4000 | color(1), 320) + Writes{{0x198000, 0}},
           sprite_of(3, 1)}},
         {0x140000, 0x80}},
        {"darkseal",
         {{0, 0x11}, {1, 0x11}, {3, 0x21}},
         {{"sprites over pf2",
           Writes{{0x260000 + paged, 0x0011}} + new_sprite(0x120000, 0, color(1)) +
               Writes{{0x180006, 0}},
           sprite_of(3, 1)},
          {"and under the text",
           Writes{{0x262000 + 2 * (5 + 64 * 7), 0x0011}} + new_sprite(0x120000, 0, color(1)) +
               Writes{{0x180006, 0}},
           {0, 0, 1}}},
         {0x240000, 0x80}},
        {"supbtime",
         {{0, 0x11}, {1, 0x11}, {2, 0x21}},
         {{"sprites over pf2",
           Writes{{0x322000 + paged, 0x0011}} + new_sprite(0x120000, 0, color(1), 320),
           sprite_of(2, 1)},
          {"and under the text",
           Writes{{0x320000 + text64, 0x0011}} + new_sprite(0x120000, 0, color(1), 320),
           {0, 0, 1}}}},
        {"tumblep",
         {{2, 0x11}, {3, 0x21}},
         {{"sprites over pf1",
           Writes{{0x320000 + paged, 0x0011}} + new_sprite(0x1a0000, 0, color(1), 320),
           sprite_of(3, 1)}},
         {0, 0},
         0,
         pixel(41, 56)},
        {"funkyjet",
         {{0, 0x11}, {2, 0x21}},
         {{"sprites over the text",
           Writes{{0x320000 + text64, 0x0011}} + new_sprite(0x160000, 0, color(1), 320),
           sprite_of(2, 1)}}},
        {"stadhero",
         {{0, 0x11}, {1, 0x11}, {2, 0x21}},
         {{"sprites over the playfield",
           Writes{{0x260000 + 2 * (2 + 16 * 3), 0x0011}} + old_sprite(0xffc000, 0, 1),
           sprite_of(2, 1)},
          {"and under the text",
           Writes{{0x200000 + 2 * (5 + 32 * 7), 0x0011}} + old_sprite(0xffc000, 0, 1),
           {0, 0, 1}}}},
        {"madmotor",
         {{0, 0x11}, {1, 0x11}, {3, 0x21}},
         {{"sprites over pf2",
           {{0x198000 + 2 * (2 + 16 * 3), 0x0011},
            {0x3e8000, 192},
            {0x3e8002, 0x21},
            {0x3e8004, 0x1000 | 208}},
           sprite_of(3, 1)},
          {"and under pf1",
           {{0x188000 + 2 * (5 + 32 * 7), 0x0011},
            {0x3e8000, 192},
            {0x3e8002, 0x21},
            {0x3e8004, 0x1000 | 208}},
           {0, 0, 1}}}},
        // Lemmings: generator 1 with word 2 bit 13 set goes below the characters, generator 0's
        // above them. Its sprites lie at their own x and y.
        {"lemmings",
         {{2, 0x11}, {0, 0x21}, {1, 0x21}},
         {{"generator 1 below the characters",
           {{0x200000 + 2 * (7 + 32 * 5), 0x0011},
            {0x140000, 48},
            {0x140002, 0x21},
            {0x140004, 0x2000 | color(1) | 32},
            {0x1e0000, 0}},
           {2, 0, 1}},
          {"generator 0 above them",
           {{0x200000 + 2 * (7 + 32 * 5), 0x0011},
            {0x120000, 48},
            {0x120002, 0x21},
            {0x120004, 0x2000 | color(1) | 32},
            {0x1c0000, 0}},
           sprite_of(0, 1)}},
         {0, 0},
         1},
    };
}

// Looks the colour up in the running machine, so it may be called only while the rig of the board
// in question exists.
u32 pen_of(const Shown& shown) {
    const GraphicsElement& gfx = *Machine->gfx[shown.set];
    // The table holds one run of pens per colour. With 16 pens per colour, colour 2 and pen 1
    // would be entry 2 * 16 + 1 = 33.
    return gfx.colortable[shown.color * u32(gfx.pens_per_color) + shown.pen];
}

// Runs each case on a board of its own: fill the elements, write the registers and video memory,
// draw, and compare one pixel. The check is an EXPECT, so one wrong order does not hide the
// results of the cases after it.
TEST(DecoPriorities, WhatTheBoardPutsOnTopShows) {
    for (const Board& board : boards()) {
        for (const Case& c : board.cases) {
            SCOPED_TRACE(std::string(board.game) + ": " + c.what);
            // A new rig for each case keeps sprites, tiles and priority registers of one case out
            // of the next. It also means that the elements must be filled again every time.
            BoardRig rig(board.game, graphics_of(0x00));
            for (const auto& [set, code] : board.solid) fill_element(set, code, u8(code % 16));
            // This goes ahead of the case's own writes, so a case that wrote the same register
            // would have the last word.
            if (board.before.address) rig.write<u16>(board.before.address, board.before.data);
            // The order matters here: a sprite list's closing register write must come after the
            // entries it follows.
            for (const Write& write : c.writes) rig.write<u16>(write.address, write.data);
            if (board.frames) rig.run_frames(board.frames);
            rig.draw();
            // Only the top left corner of the probe is read. pen_of is evaluated here, after
            // drawing and with the rig still alive, so it uses this board's colour table.
            EXPECT_EQ(rig.color_at(board.probe.min_x, board.probe.min_y), pen_of(c.expected));
        }
    }
}

}  // namespace
}  // namespace vesk
