// The Taiyo boards against the values their description gives: every set pixel by pixel; a tile
// where the scrolls put it with each game's colour and mirror bits, turned by the layer's flip; the
// tile's priority from the PROM against a sprite; Shanghai Kid's and Chinese Hero's sprites at
// full size, shrunk, mirrored and doubled, with each game's banks and sets; Dynamic Ski's tiles and
// edge strips and its sprites from three tables; the AY's port writes driving the sound CPU and
// its bank; the banks at the start; the second CPU's halt and reset; the ports; the sound CPU's
// DAC heard; the flipped screen turned whole when the program mirrors its sprites, at every edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "audio/psg/ay8910.h"
#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/dac_steps.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/z80_counters.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr int second_cpu = 1;
constexpr int sound_cpu = 2;
constexpr u32 priority_table = 0x800;  // in the PROMs

const std::vector<u32> sprite_x = run(0, 4) + run(8, 4) + run(128, 4) + run(136, 4);
const std::vector<u32> sprite_y = run(0, 8, 16) + run(256, 8, 16);

TEST(ShangkidProbe, EverySetDecodesFromItsBitOffsets) {
    const Layout tiles{0,      REGION_TYPE_GFX1,      0x4000,        0,   1024,
                       {0, 4}, run(0, 4) + run(8, 4), run(0, 8, 16), 128, 0,
                       64};
    {
        BoardRig board("chinhero");
        expect_layout(tiles);
        for (const int set : {1, 2, 3, 4}) {
            const bool a = set % 2 == 1;
            expect_layout(
                {set, set < 3 ? REGION_TYPE_GFX2 : REGION_TYPE_GFX3, 0x6000, 0, 128,
                 a ? std::vector<u32>{131076, 0, 4} : std::vector<u32>{131072, 65536, 65540},
                 sprite_x, sprite_y, 512, 0, 32});
        }
    }
    {
        BoardRig board("shangkid");
        expect_layout(tiles);
        expect_layout({1,
                       REGION_TYPE_GFX2,
                       0x18000,
                       0,
                       0x18000 / 64,
                       {0, 4},
                       sprite_x,
                       sprite_y,
                       512,
                       0,
                       64});
    }
    BoardRig board("dynamski");
    expect_layout(tiles);
    expect_layout(
        {1, REGION_TYPE_GFX2, 0x6000, 0, 0x6000 / 64, {0, 4}, sprite_x, sprite_y, 512, 0, 64});
}

// Tile 0x1c5 at column 10, row 5 of the 64 x 32 map (80, 40) with the x scroll 56 - 40 and the y
// scroll 244 + 16 (4): at (64, 36). Chinese Hero's attribute 0x8d: code bits 1, colour 3, mirrored
// by bit 7; Shanghai Kid's 0xb5: code bits 1, colour bits 0-1 from 3-4 (2) and 3-5 from 5-7 (5),
// mirrored by bit 2.
TEST(ShangkidProbe, ATileShowsItsGamesColourAndMirrorWhereTheScrollsPutIt) {
    struct Case {
        const char* game;
        u8 attribute;
        u32 colour;
    } const cases[] = {{"chinhero", 0x8d, 3}, {"shangkid", 0xb5, 2 | 5 << 3}};
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        board.write(0xd000 + 5 * 64 + 10, 0xc5);
        board.write(0xd800 + 5 * 64 + 10, c.attribute);
        board.write(0xc000, 56);
        board.write(0xc002, 244);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x1c5, .color = c.colour}), pixel(64 + 7, 36))
            << c.game;
        // Byte 1's bit 7 turns the whole layer: the tile's first pixel is then its last.
        board.write(0xd800 + 5 * 64 + 10, c.attribute & 0x03);
        board.write(0xc001, 0x80);
        const Rectangle turned = corner_of({.set = 0, .code = 0x1c5});
        board.write(0xc001, 0x00);
        const Rectangle upright = corner_of({.set = 0, .code = 0x1c5});
        EXPECT_EQ(upright, pixel(64, 36)) << c.game;
        EXPECT_FALSE(turned.empty()) << c.game;
        EXPECT_NE(turned, upright) << c.game;
    }
}

// A tile whose colour's PROM byte at 0x800 + 4 x colour is 2 lies over the sprites, others under.
TEST(ShangkidProbe, ATilesPriorityComesFromThePromByItsColour) {
    for (const bool front : {false, true}) {
        BoardRig board("shangkid", graphics_of(0));
        region_bytes(REGION_TYPE_PROMS)[0x800 + 4 * 2] = front ? 2 : 0;
        fill_element(0, 1, 1);
        fill_element(1, 5, 1);
        tilemap_dirty_all(ALL_TILEMAPS);
        board.write(0xd000 + 5 * 64 + 10, 1);
        board.write(0xd800 + 5 * 64 + 10, 0x10);  // colour 2
        board.write(0xc000, 40);
        board.write(0xc002, 240);
        // Sprite entry 0: full size (steps 7), tile 5, colour 6, at sx 90 - 23, sy 209 - 190 + 16.
        board.write_bytes(0xfe00, {190, 5, 0, 7, 90, 0, 6, 7});
        board.draw();
        EXPECT_EQ(board.color_at(82, 42), front ? 4 * 2 + 1 : 4 * 6 + 1) << front;
    }
}

struct SpriteCase {
    const char* what;
    std::vector<u8> entry;  // entry 0's eight bytes
    ElementUse element;
    Rectangle at;
};

// y byte 100 and x 100: sy 209 - 100 (+ 16 without double height or y flip), sx 100 - 23, or
// 100 - 39 mirrored without double width; a size of 2 x step + 2 centred in its 16 x 16 cell; the
// tile of column i and row j at sx + (i ^ mirror) x width, sy + (j ^ flip y) x height.
// Shanghai Kid: tile + 64 x (bank & 15) for bank bits 4-5 of 0 or 1, 64 x ((bank & 3) | 0x10) for
// 2, 64 x ((bank & 3) | 0x14) for 3, in colour byte 6.
const SpriteCase shangkid_sprites[] = {
    {"full size", {100, 5, 0x01, 7, 100, 0, 9, 7}, {1, 5 + 64, 9}, pixel(77, 125)},
    {"mirrored", {100, 0x45, 0x01, 7, 100, 0, 9, 7}, {1, 5 + 64, 9}, pixel(61 + 16 + 15, 125)},
    {"upside down", {100, 0x85, 0x01, 7, 100, 0, 9, 7}, {1, 5 + 64, 9}, pixel(77, 109 + 16 + 15)},
    {"shrunk to 2 x 2", {100, 5, 0x01, 0, 100, 0, 9, 0}, {1, 5 + 64, 9}, pixel(77 + 7, 125 + 7)},
    {"x high", {100, 5, 0x01, 7, 0x10, 1, 9, 7}, {1, 5 + 64, 9}, pixel(0x10f - 23, 125)},
    {"double width", {100, 5, 0x41, 7, 100, 0, 9, 7}, {1, 13 + 64, 9}, pixel(93, 125)},
    {"double height", {100, 5, 0x81, 7, 100, 0, 9, 7}, {1, 6 + 64, 9}, pixel(77, 125)},
    {"bank 0x13", {100, 5, 0x13, 7, 100, 0, 9, 7}, {1, 5 + 64 * 3, 9}, pixel(77, 125)},
    {"bank 0x21", {100, 5, 0x21, 7, 100, 0, 9, 7}, {1, 5 + 64 * 0x11, 9}, pixel(77, 125)},
    {"bank 0x32", {100, 5, 0x32, 7, 100, 0, 9, 7}, {1, 5 + 64 * 0x16, 9}, pixel(77, 125)},
};

// Chinese Hero: the colour halved; set 3 for bank >> 2 of 6, 2 for 9, 4 for 15, else 1; tile + 64
// for bank bit 0.
const SpriteCase chinhero_sprites[] = {
    {"set 1", {100, 5, 0x00, 7, 100, 0, 9, 7}, {1, 5, 4}, pixel(77, 125)},
    {"bank bit 0", {100, 5, 0x01, 7, 100, 0, 9, 7}, {1, 5 + 64, 4}, pixel(77, 125)},
    {"set 3", {100, 5, 6 << 2, 7, 100, 0, 9, 7}, {3, 5, 4}, pixel(77, 125)},
    {"set 2", {100, 5, 9 << 2, 7, 100, 0, 9, 7}, {2, 5, 4}, pixel(77, 125)},
    {"set 4", {100, 5, 15 << 2 | 1, 7, 100, 0, 9, 7}, {4, 5 + 64, 4}, pixel(77, 125)},
};

TEST(ShangkidProbe, EachSpriteTakesItsSizeBankAndPlace) {
    for (const auto& [game, cases] :
         {std::pair{"shangkid", std::span<const SpriteCase>(shangkid_sprites)},
          std::pair{"chinhero", std::span<const SpriteCase>(chinhero_sprites)}}) {
        for (const SpriteCase& c : cases) {
            BoardRig board(game, graphics_of(0));
            for (u32 i = 0; i < 8; ++i) board.write(0xfe00 + i, c.entry[i]);
            EXPECT_EQ(corner_of(c.element), c.at) << game << ": " << c.what;
        }
    }
}

// Tiles of rows 2-29 at (8 column + 16, 8 row); rows 0-1 at (8 row + 272, 8 column), rows 30-31 at
// (8 row - 240, 8 column); the code's bits 8-9 from attribute bits 5-6. Sprite 2 from its three
// tables: tile 5 upside down, colour 2, y 100, x 100, tile bits 6 on 1; with the x-high bit at
// x + 216.
TEST(ShangkidProbe, DynamicSkiDrawsItsTilesStripsAndSprites) {
    expect_places(
        {"dynamski",
         writes({writes_at(0xc000 + 5 * 32 + 3, {0x11}), writes_at(0xc400 + 5 * 32 + 3, {0x20}),
                 writes_at(0xc000 + 0 * 32 + 10, {0x12}), writes_at(0xc000 + 31 * 32 + 4, {0x13}),
                 writes_at(0xc000 + 0xb84, {0x45, 2}), writes_at(0xc000 + 0x1384, {100, 100}),
                 writes_at(0xc000 + 0x1b84, {1, 0}), writes_at(0xc000 + 0xb86, {6, 3}),
                 writes_at(0xc000 + 0x1386, {120, 20}), writes_at(0xc000 + 0x1b86, {0, 1})}),
         {},
         {{"tile", {.set = 0, .code = 0x111}, pixel(40, 40), {}},
          {"right strip", {.set = 0, .code = 0x12}, pixel(272, 80), {}},
          {"left strip", {.set = 0, .code = 0x13}, pixel(8, 32), {}},
          {"sprite", {.set = 1, .code = 69, .color = 2}, pixel(60, 155), {}},
          {"sprite x high", {.set = 1, .code = 6, .color = 3}, pixel(236, 120), {}}}});
}

// Register 14 with sound on: 1 interrupts the sound CPU; with sound off it picks the sound CPU's
// page (0 the second). Register 15 is the command. Other registers reach the chip.
TEST(ShangkidProbe, TheAyPortsDriveTheSoundCpu) {
    BoardRig board("shangkid", numbered_regions({REGION_TYPE_CPU1, REGION_TYPE_CPU3}, [](u32 i) {
                       return u8(i * 3 + (i >> 16) * 0x40);
                   }));
    const auto byte = [](u32 i) { return u8(i * 3 + (i >> 16) * 0x40); };
    cpu_suspend_for_reason(sound_cpu, true, SUSPEND_REASON_DISABLE);
    EXPECT_EQ(board.read(0x0100, sound_cpu), byte(0x0100)) << "page 0 at the start";
    EXPECT_EQ(board.read(0x8100), byte(0x8100)) << "the main CPU's page 0 at the start";
    board.write(0xb007, 1);
    EXPECT_EQ(board.read(0x8100), byte(0x10100));
    board.write(0xb007, 0);
    EXPECT_EQ(board.read(0x8100), byte(0x8100));

    board.write(0xb001, 0);  // sound off
    board.out(0x00, 14, second_cpu);
    board.out(0x01, 0, second_cpu);
    EXPECT_EQ(board.read(0x0100, sound_cpu), byte(0x10100));
    board.out(0x01, 5, second_cpu);
    EXPECT_EQ(board.read(0x0100, sound_cpu), byte(0x0100));

    board.out(0x00, 15, second_cpu);
    board.out(0x01, 0x77, second_cpu);
    EXPECT_EQ(board.in(0x00, sound_cpu), 0x77);
    board.out(0x00, 2, second_cpu);
    board.out(0x01, 0x55, second_cpu);
    AY8910_select_0_w(0, 2);
    EXPECT_EQ(AY8910_data_0_r(0), 0x55);
}

// With sound on, a 1 written to register 14 interrupts the sound CPU once; other values do not. A
// sound program that counts its interrupts at 0xe000.
TEST(ShangkidProbe, RegisterFourteenInterruptsTheSoundCpuWhileSoundIsOn) {
    const Z80Counters counters{.stack = 0xf000, .nmi = 0xe001, .irq = 0xe000};
    BoardRig board("chinhero", counters.program(REGION_TYPE_CPU3));
    board.run_frames(1);
    board.write(0xb001, 1);
    board.out(0x00, 14, second_cpu);
    for (const u8 data : {2, 0, 1}) board.out(0x01, data, second_cpu);
    board.run_frames(1);
    EXPECT_EQ(counters.taken(board, sound_cpu).irqs, 1u);
    board.out(0x01, 1, second_cpu);
    board.run_frames(1);
    EXPECT_EQ(counters.taken(board, sound_cpu).irqs, 2u);
}

// The second CPU counts in HL into 0xe000: 0 at 0xb000 stops it where it is, any other value lets
// it go on; 0 at 0xb004 starts it again from its beginning.
TEST(ShangkidProbe, TheSecondCpuStopsAndGoesOnOrStartsAgain) {
    BoardRig board("chinhero",
                   region_with(REGION_TYPE_CPU2,
                               {{0x0000, {0x21, 0x00, 0x00, 0x23, 0x22, 0x00, 0xe0, 0x18, 0xfa}}}));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.run_frames(1);
    const auto count = [&] { return board.read<u8>(0xe000) | board.read<u8>(0xe001) << 8; };
    board.write(0xb000, 0, second_cpu);
    board.run_frames(1);
    const int stopped = count();
    board.run_frames(2);
    EXPECT_EQ(count(), stopped);
    board.write(0xb000, 1);
    board.run_frames(1);
    EXPECT_GT(count(), stopped) << "it goes on from where it stood";
    const int before = count();
    board.write(0xb004, 0);
    board.run_frames(1);
    EXPECT_LT(count(), before) << "a reset starts it again";
}

TEST(ShangkidProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads("chinhero", {{0xb800, 0},
                                   {0xb801, 1},
                                   {0xb802, 2},
                                   {0xb803, 3},
                                   {0xb800, 0, false, false, second_cpu},
                                   {0xb803, 3, false, false, second_cpu}});
    expect_port_reads("dynamski", {{0xe800, 0}, {0xe801, 1}, {0xe802, 2}, {0xe803, 3}});
}

// The sound CPU's port 0 is the DAC, an unsigned byte (0x80 a step above halfway), at level 50
// panned right; the output is mono, so that it is heard on the only side at half its swing.
// Dynamic Ski has no DAC: only its AY-8910, at 10.
TEST(ShangkidProbe, TheSoundCpusDacIsHeardAtHalfItsSwing) {
    for (const char* game : {"chinhero", "shangkid"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const std::array<double, 3> levels =
            dac_steps(board, [&](u8 data) { board.out(0x00, data, sound_cpu); });
        EXPECT_EQ(fake_host.channels, 1);
        EXPECT_NEAR(levels[2] - levels[0], 32767 * 0.5, 100);
        EXPECT_NEAR((levels[1] - levels[0]) / (levels[2] - levels[0]), 16448.0 / 32767, 0.005);
        expect_channel_levels({{{"DAC #0", 50}, {"AY-8910 #0", 10}}});
    }
    BoardRig board("dynamski");
    expect_channel_levels({{{"AY-8910 #0", 10}}});
}

// --- The flipped screen --------------------------------------------------------------------------

// Byte 1 bit 7 turns the tile map alone; the sprites keep the places and facings their entries
// give, so a cocktail program writes each sprite at its mirror across the visible area (x 16-303,
// y 0-223) with both its flips turned. Where an entry's bytes put its drawn block: sy 209 - byte 0,
// 16 more without double height or flip y; sx x - 23, or x - 39 when mirrored without double
// width; the block centred by its shrink; a lone tile moved on by its size when flipped. The y is
// a count of the board's 256 lines, so a block above the top comes in again at the bottom.
using SpriteEntry = std::array<u8, 8>;

struct Block {
    int left, top, width, height;
};

Block drawn_block(const SpriteEntry& e) {
    const bool flip_x = bit(e[1], 6);
    const bool flip_y = bit(e[1], 7);
    const int double_width = bit(e[2], 6);
    const int double_height = bit(e[2], 7);
    const int x = (e[4] + 255 * e[5]) & 0x1ff;
    const int width = 2 * (e[7] & 7) + 2;
    const int height = 2 * (e[3] & 7) + 2;
    int sy = 209 - e[0] + (!double_height && !flip_y ? 16 : 0);
    int sx = flip_x && !double_width ? x - 39 : x - 23;
    sx += ((16 - width) << double_width) / 2;
    sy += ((16 - height) << double_height) / 2;
    if (!double_width && flip_x) sx += width;
    if (!double_height && flip_y) sy += height;
    return {sx, sy, width << double_width, height << double_height};
}

// The block's top as the screen's lines show it.
int shown_top(const Block& b) { return b.top + b.height <= 0 ? b.top + 256 : b.top; }

bool shows(const Block& b) {
    const int top = shown_top(b);
    return b.left < 304 && b.left + b.width > 16 && top < 224 && top + b.height > 0;
}

// The entry that draws the block at its mirror, facing the other way; none when no bytes can.
std::optional<SpriteEntry> mirrored(const SpriteEntry& upright) {
    SpriteEntry e = upright;
    e[1] ^= 0xc0;
    const Block b = drawn_block(upright);
    if (!shows(b)) {
        e[4] = 195;  // x 450: past the right edge
        e[5] = 1;
        return e;
    }
    const int left = 320 - b.left - b.width;
    const int top = 224 - shown_top(b) - b.height;
    bool placed_y = false;
    for (int y = 0; y < 256 && !placed_y; ++y) {
        e[0] = u8(y);
        placed_y = shown_top(drawn_block(e)) == top;
    }
    bool placed_x = false;
    for (int high = 0; high < 3 && !placed_x; ++high) {
        for (int low = 0; low < 256 && !placed_x; ++low) {
            e[4] = u8(low);
            e[5] = u8(high);
            placed_x = drawn_block(e).left == left;
        }
    }
    if (!placed_y || !placed_x) return std::nullopt;
    return e;
}

void write_entry(BoardRig& board, int n, const SpriteEntry& e) {
    for (u32 i = 0; i < 8; ++i) board.write(0xfe00 + 8 * u32(n) + i, e[i]);
}

// Draws the entries upright, then writes each at its mirror and turns the tile map, and compares
// the flipped screen with the upright one turned half round.
void expect_turned_whole(BoardRig& board, const std::vector<SpriteEntry>& entries,
                         const std::string& what) {
    SCOPED_TRACE(what);
    for (int n = 0; n < int(entries.size()); ++n) write_entry(board, n, entries[size_t(n)]);
    board.write(0xc001, 0x00);
    const Picture upright = picture_of(board);
    for (int n = 0; n < int(entries.size()); ++n) {
        const std::optional<SpriteEntry> turned = mirrored(entries[size_t(n)]);
        ASSERT_TRUE(turned) << "entry " << n << ": no bytes reach its mirror";
        write_entry(board, n, *turned);
    }
    board.write(0xc001, 0x80);
    expect_half_turn(upright, picture_of(board), what.c_str());
}

// Tile map, scrolls and all 64 sprites in noise: shrunk and doubled, in every bank and facing. The
// PROM puts every odd colour's tiles in front of the sprites, so that both passes of the map show.
TEST(ShangkidProbe, TheFlippedScreenTurnsWholeWithTheProgramsMirroredSprites) {
    for (const char* game : {"chinhero", "shangkid"}) {
        for (const u64 seed : {1u, 2u}) {
            BoardRig board(game, distinct_graphics());
            for (u32 colour = 1; colour < 64; colour += 2) {
                region_bytes(REGION_TYPE_PROMS)[priority_table + 4 * colour] = 2;
            }
            write_noise(board, 0xd000, 0x1000, seed);
            Noise noise(seed + 10);
            board.write(0xc000, u8(noise.next()));
            board.write(0xc002, u8(noise.next()));
            std::vector<SpriteEntry> entries(64);
            for (SpriteEntry& e : entries) {
                for (u8& byte : e) byte = u8(noise.next());
                e[5] &= 1;
            }
            expect_turned_whole(board, entries,
                                std::string(game) + ", seed " + std::to_string(seed));
        }
    }
}

// One sprite near each edge, partly off it: upright it shows its part there; flipped, its mirror
// shows the same part at the opposite edge. The tile map stays behind in noise.
TEST(ShangkidProbe, ASpritePartlyOffEachEdgeShowsItsPartFlippedAtTheOppositeEdge) {
    const struct {
        const char* what;
        SpriteEntry entry;
    } cases[] = {
        {"at the top", {235, 5, 0x01, 7, 100, 0, 9, 7}},
        {"at the bottom", {12, 0x85, 0x01, 7, 100, 0, 9, 7}},
        {"at the left", {100, 5, 0x01, 7, 30, 0, 9, 7}},
        {"at the right", {100, 0x45, 0x01, 7, 60, 1, 9, 7}},
        {"double height, its last rows at the top", {235, 5, 0x81, 7, 100, 0, 9, 7}},
        {"double height, upside down, at the top", {236, 0x85, 0x81, 7, 100, 0, 9, 7}},
        {"double height, its first rows at the bottom", {250, 5, 0x81, 7, 100, 0, 9, 7}},
        {"double width, at the left", {100, 5, 0x41, 7, 20, 0, 9, 7}},
        {"double width, mirrored, at the right", {100, 0x45, 0x41, 7, 70, 1, 9, 7}},
        {"shrunk and doubled, at the top", {230, 5, 0xc1, 3, 100, 0, 9, 3}},
    };
    for (const char* game : {"chinhero", "shangkid"}) {
        for (const auto& c : cases) {
            BoardRig board(game, distinct_graphics());
            write_noise(board, 0xd000, 0x800, 3);  // codes; attributes 0 keep every tile behind
            const Picture bare = picture_of(board);
            write_entry(board, 0, c.entry);
            EXPECT_NE(picture_of(board).pens, bare.pens) << game << ", " << c.what << ": not shown";
            expect_turned_whole(board, {c.entry}, std::string(game) + ", " + c.what);
        }
    }
}

}  // namespace
}  // namespace vesk
