// The CVS board worked out from its rules: the colour table from its PROM, the palette from the
// inverted byte, the characters' three planes pixel by pixel from ROM and from RAM through the
// bank and page that a port read chooses, the column scroll, the bullets, the three S2636 chips'
// sprites with their colours, zoom and collisions, the sound levels and every port where its
// handler reads it.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "cpu/s2650/s2650.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

void set_flag(bool on) {
    const CpuContextScope scope(0);
    activecpu_set_reg(S2650_REG_FO, on);
}

// Every tile character 0 in colour 0, as the program clears the screen.
void clear_tiles(BoardRig& board) {
    for (const bool flag : {true, false}) {
        set_flag(flag);
        for (u32 tile = 0; tile < 0x400; ++tile) board.write(0x1800 + tile, 0);
    }
}

// Entry 8i + j is PROM byte i + 256j with bits 0 and 2 exchanged; then the collision codes 256-258
// (bit 2, bit 1, bit 1 or 2 of the pen) follow.
TEST(CvsProbe, TheColourTableFromThePromAndTheCollisionCodes) {
    BoardRig board("cosmos", region_with(REGION_TYPE_PROMS,
                                         {{0x201, {0x01}}, {0x302, {0x06}}, {0x005, {0xfb}}}));
    const std::span<const u32> table = Machine->gfx[0]->colortable;
    const auto pen = [](u32 n) { return Machine->pens[n]; };
    const struct {
        u32 entry;
        u32 pen;
    } cases[] = {
        {10, 4},       {19, 3},       {40, 6},       {9, 0},  // i = 1, j = 1: a zero byte
        {2048 + 5, 1}, {2048 + 3, 0}, {2056 + 5, 0}, {2056 + 2, 1}, {2064 + 4, 1}, {2064 + 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(table[c.entry], pen(c.pen)) << c.entry;
}

// With FLAG set a write to 0x1400 + n sets colour n & 15 from the inverted byte: red from bits 0-1
// (0x55, 0xaa), green from bits 2-4 and blue from bits 5-7 (0x21, 0x47, 0x97).
TEST(CvsProbe, ThePaletteFromTheInvertedByte) {
    BoardRig board("cosmos");
    set_flag(true);
    const struct {
        u32 offset;
        u8 data;
        u32 color;
        Rgb rgb;
    } cases[] = {
        {0x05, 0x00, 5, {0xff, 0xff, 0xff}}, {0x06, 0xfe, 6, {0x55, 0x00, 0x00}},
        {0x07, 0xfd, 7, {0xaa, 0x00, 0x00}}, {0x08, 0x4b, 8, {0x00, 0xb8, 0xb8}},
        {0x19, 0xf7, 9, {0x00, 0x47, 0x00}},
    };
    for (const auto& c : cases) {
        board.write(0x1400 + c.offset, c.data);
        EXPECT_EQ(palette_get_color(c.color), c.rgb) << c.offset;
    }
}

// ROM character 3 and RAM character 161 each with plane 0 on pixel 0, plane 1 on pixel 1 and
// plane 2 on pixel 2; plane 0 gives the pen's high bit. The ROM planes lie 2 KB apart. RAM
// character 161 is byte 0x108 of each plane, behind 0x1708, 0x1608 and 0x1508 in page 0x100.
TEST(CvsProbe, TheCharactersThreePlanesFromRomAndRam) {
    BoardRig board("cosmos", graphics_with({{REGION_TYPE_GFX1, 24, {0x80}},
                                            {REGION_TYPE_GFX1, 0x800 + 24, {0x40}},
                                            {REGION_TYPE_GFX1, 0x1000 + 24, {0x20}}}));
    board.in(0x70);  // bank 3, RAM characters from 128; page 0x100
    set_flag(true);
    board.write(0x1708, 0x80);
    board.write(0x1608, 0x40);
    board.write(0x1508, 0x20);
    board.write(0x1800, 161);
    board.draw();
    for (const auto& [x, pen] : {std::pair{0, 4u}, {1, 2u}, {2, 1u}, {3, 0u}}) {
        EXPECT_EQ(decoded_pen(0, 3, x, 0), pen) << x;
        EXPECT_EQ(decoded_pen(1, 161, x, 0), pen) << x;
    }
    EXPECT_EQ(decoded_pen(0, 3, 0, 1), 0u);
    // Page 0 shows other bytes at the same addresses.
    board.in(0x30);
    EXPECT_EQ(board.read(0x1708), 0x00);
    board.in(0x40);  // bank 0, page 0x100
    EXPECT_EQ(board.read(0x1708), 0x80);
    EXPECT_EQ(board.read(0x1508), 0x20);
}

// Tile n lies at (8 (n mod 32), 8 (n / 32)); columns 32 to 191 move down by NOT the scroll byte.
// Character 3 has one pixel, its first, of pen 4, which colour 0x21 shows as colour 5.
TEST(CvsProbe, EachTileWhereItLandsAndTheColumnScroll) {
    const RomFiller characters = graphics_with({{REGION_TYPE_GFX1, 24, {0x80}}});
    const RomFiller prom = region_with(REGION_TYPE_PROMS, {{0x21 + 4 * 256, {0x05}}});
    const auto fill = [&](const RomFile& file, std::span<u8> bytes) {
        (file.region->region == REGION_TYPE_PROMS ? prom : characters)(file, bytes);
    };
    struct Case {
        u32 tile;
        u8 scroll;
        int x;
        int y;
    };
    const Case cases[] = {
        {2 * 32 + 4, 0xff, 32, 16},   {2 * 32 + 4, 0xf7, 32, 24},   {2 * 32 + 3, 0xf7, 24, 16},
        {2 * 32 + 23, 0xf7, 184, 24}, {2 * 32 + 24, 0xf7, 192, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile << " " << int(c.scroll));
        BoardRig board("cosmos", fill);
        clear_tiles(board);
        set_flag(true);
        board.write(0x1800 + c.tile, 3);
        set_flag(false);
        board.write(0x1800 + c.tile, 0x21);
        board.out(0x00, c.scroll);
        board.draw();
        EXPECT_EQ(board.extent_of(Machine->pens[5]), pixel(c.x, c.y));
    }
}

// A bullet byte b on line y lights x = 248 - b - i for i = 0-3 in colour 7.
TEST(CvsProbe, TheBulletsOnTheirLines) {
    BoardRig board("cosmos", graphics_of(0x00));
    clear_tiles(board);
    board.write(0x1400 + 50, 100);
    board.draw();
    for (int x = 143; x <= 150; ++x) {
        EXPECT_EQ(board.color_at(x, 50) == Machine->pens[7], x >= 145 && x <= 148) << x;
    }
}

// Each chip's sprite n has its image at 0x00, 0x10, 0x20 or 0x40, x at +10 (26 to the left), y at
// +12 (3 down); its three colour bits k OR 2 (k + 7) + 1 into the chip's map, and the screen
// shows the three maps' OR in its low four bits. 0xc0 zooms it by 1, 2, 4 or 8.
TEST(CvsProbe, EachChipsSpritesTheirColoursAndZoom) {
    struct Sprite {
        u32 chip;  // its registers' address
        u32 base;
        u8 color_register;
        u8 colors;
        u8 size;
    };
    struct Case {
        const char* what;
        std::vector<Sprite> sprites;
        std::vector<std::pair<int, int>> at;  // pixels of the screen
        u32 pen;
        u8 collisions;
    };
    const Case cases[] = {
        {"chip 1's sprite 0, colour 3", {{0x1700, 0x00, 0xc1, 0x18, 0x00}}, {{74, 53}}, 5, 0},
        {"chip 2's sprite 1, colour 2", {{0x1600, 0x10, 0xc1, 0x02, 0x00}}, {{74, 53}}, 3, 0},
        {"chip 3's sprite 2, colour 6", {{0x1500, 0x20, 0xc2, 0x30, 0x00}}, {{74, 53}}, 11, 0},
        {"sprite 3 zoomed by 2", {{0x1700, 0x40, 0xc2, 0x00, 0x40}}, {{74, 53}, {75, 54}}, 15, 0},
        {"chips 1 and 2 over each other",
         {{0x1700, 0x00, 0xc1, 0x18, 0x00}, {0x1600, 0x00, 0xc1, 0x10, 0x00}},
         {{74, 53}},
         7,
         0x01},
        {"chips 2 and 3",
         {{0x1600, 0x00, 0xc1, 0x00, 0x00}, {0x1500, 0x00, 0xc1, 0x00, 0x00}},
         {{74, 53}},
         15,
         0x02},
        {"chips 3 and 1",
         {{0x1500, 0x00, 0xc1, 0x00, 0x00}, {0x1700, 0x00, 0xc1, 0x00, 0x00}},
         {{74, 53}},
         15,
         0x04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("cosmos", graphics_of(0x00));
        clear_tiles(board);
        for (const Sprite& s : c.sprites) {
            board.write(s.chip + s.base, 0x80);  // row 0, pixel 0
            board.write(s.chip + s.base + 10, 100);
            board.write(s.chip + s.base + 12, 50);
            board.write(s.chip + s.color_register, s.colors);
            board.write(s.chip + 0xc0, s.size);
        }
        board.in(S2650_IO_DATA);  // the collisions cleared
        board.draw();
        for (const auto& [x, y] : c.at) {
            EXPECT_EQ(board.color_at(x, y), Machine->pens[c.pen]) << x << "," << y;
        }
        EXPECT_NE(board.color_at(76, 53), Machine->pens[c.pen]);
        EXPECT_EQ(board.in(S2650_IO_CONTROL), c.collisions);
    }
}

// A sprite partly off an edge shows the part that lies on the screen: its place is its x byte
// less 26 and its y byte plus 3, so an x byte below 26 puts it partly off the left edge (its
// duplicates likewise), and the sprites are composed on columns 0-247 and lines 8-255. Sprite 0
// of chip 1, colour bits 0: pen 15.
TEST(CvsProbe, ASpritePartlyOffAnEdgeShowsItsPart) {
    struct Case {
        const char* what;
        u8 x, y, size, duplicate_x;
        u32 row;  // of the image
        u8 image;
        std::pair<int, int> shown, not_shown;
    };
    const Case cases[] = {
        // Image column 5 at -1, column 6 at 0.
        {"left edge", 20, 50, 0x00, 0xff, 0, 0x06, {0, 53}, {1, 53}},
        // Zoomed by 2 from -10: column 5 covers 0 and 1.
        {"left edge, zoomed by 2", 16, 50, 0x01, 0xff, 0, 0x04, {1, 54}, {2, 53}},
        // The first duplicate ten lines down, from -6: column 6 at 0.
        {"left edge, the duplicate", 100, 50, 0x00, 20, 0, 0x02, {0, 63}, {1, 63}},
        // From 253: row 2 on the last line.
        {"bottom edge", 100, 250, 0x00, 0xff, 2, 0x80, {74, 255}, {75, 255}},
        // From 3: row 5 on the first line shown, 8.
        {"top edge", 100, 0, 0x00, 0xff, 5, 0x80, {74, 8}, {75, 8}},
        // Zoomed by 4 from 228: column 4 covers 244-247, column 5 would start at 248.
        {"the last column composed", 254, 50, 0x02, 0xff, 0, 0x0c, {247, 53}, {248, 53}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("cosmos", graphics_of(0x00));
        clear_tiles(board);
        board.write(0x1700 + c.row, c.image);
        board.write(0x170a, c.x);
        board.write(0x170b, c.duplicate_x);
        board.write(0x170c, c.y);
        board.write(0x170d, 0x00);  // duplicates with no lines between
        board.write(0x17c0, c.size);
        board.draw();
        EXPECT_EQ(board.color_at(c.shown.first, c.shown.second), Machine->pens[15]);
        EXPECT_NE(board.color_at(c.not_shown.first, c.not_shown.second), Machine->pens[15]);
    }
}

// The stars from the board's shift register, run over a field of 512 x 256 from its last place to
// its first: with the stars on and the star scroll at 0, a star at (x, y) shows at (x / 2, y)
// where bit 0 of that y differs from bit 4 of that x, and only over black.
TEST(CvsProbe, TheStarsWhereTheirGeneratorPutsThem) {
    std::vector<std::pair<int, int>> stars;
    u32 g = 0;
    for (int y = 255; y >= 0; --y) {
        for (int x = 511; x >= 0; --x) {
            g = (g << 1) & 0x3ffff;
            if (u32(!((g >> 17) & 1)) != ((g >> 5) & 1)) g |= 1;
            const bool star = !((g >> 16) & 1) && (g & 0xfe) == 0xfe && (g & 0x3000) == 0;
            if (star && stars.size() < 250) stars.emplace_back(x, y);
        }
    }
    ASSERT_EQ(stars.size(), 128u);
    EXPECT_EQ(stars.front(), std::pair(274, 252));

    BoardRig board("cosmos", region_with(REGION_TYPE_PROMS, {}));
    clear_tiles(board);
    board.out(S2650_IO_DATA, 0x01);
    board.draw();
    std::vector<std::pair<int, int>> expected;
    for (const auto& [x, y] : stars) {
        const int shown_x = (x % 512) / 2;
        const int shown_y = (y + x / 512) % 256;
        if (shown_y >= 8 && ((shown_y & 1) != ((shown_x >> 4) & 1))) {
            expected.emplace_back(shown_x, shown_y);
        }
    }
    std::vector<std::pair<int, int>> lit;
    for (int y = 8; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (board.color_at(x, y) == Machine->pens[7]) lit.emplace_back(x, y);
        }
    }
    std::ranges::sort(expected);
    std::ranges::sort(lit);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(lit, expected);
}

TEST(CvsProbe, TheSoundLevels) {
    BoardRig board("cosmos");
    expect_channel_levels({{{"DAC #0", 100}, {"DAC #1", 0}, {"TMS5110", 100}}});
    for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    for (const u8 data : {u8(0x00), u8(0xff), u8(0x80), u8(0x00)}) {
        board.write(0x1840, data, 1);
        EXPECT_NEAR(level_heard(board), (data * 0x101) / 2, 40) << int(data);
    }
    fake_host.keep_samples = false;
}

// The control port's byte reaches the sound CPU's latch at 0x1800.
TEST(CvsProbe, TheSoundCommandReachesItsLatch) {
    BoardRig board("cosmos");
    for (const u8 command : {0x85, 0x45, 0x3f}) {
        board.out(S2650_IO_CONTROL, command);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x1800, 1), command);
    }
}

TEST(CvsProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("cosmos", {{.address = 0x00, .port = 0, .io = true},
                                 {.address = 0x02, .port = 1, .io = true},
                                 {.address = 0x03, .port = 2, .io = true},
                                 {.address = 0x04, .port = 3, .io = true},
                                 {.address = 0x06, .port = 4, .io = true},
                                 {.address = 0x07, .port = 5, .io = true},
                                 {.address = S2650_IO_SENSE, .port = 6, .io = true}});
}

}  // namespace
}  // namespace vesk
