// The Neo-Geo against the values its description gives: a sprite's converted tile pixel by pixel at
// its place, mirrored, turned and shrunk both ways; the strips' order and the fix layer over them;
// both fix sources pixel by pixel; the colour word's guns and the two banks; the auto-animation
// counter; every port where its handler reads it; the levels of the YM2610; what a state load and
// a reset leave; the vertical blank's level 1; the SRAM's file; the games' own setups.
#include <gtest/gtest.h>

#include "audio/mixer.h"
#include "base/bits.h"
#include "core/machine.h"
#include "core/memory_card.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "drivers/snk/neogeo.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/port_reads.h"
#include "support/scratch_directory.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 VRAM_ADDRESS = 0x3c0000;
constexpr u32 VRAM_DATA = 0x3c0002;
constexpr u32 VRAM_MODULO = 0x3c0004;
constexpr u32 CONTROL = 0x3c0006;
constexpr u32 PALETTE = 0x400000;

void write_vram(BoardRig& board, u16 address, std::initializer_list<u16> words) {
    board.write<u16>(VRAM_MODULO, 1);
    board.write<u16>(VRAM_ADDRESS, address);
    for (const u16 word : words) board.write<u16>(VRAM_DATA, word);
}

// The sprite chips' bytes as the region holds them before the board converts them (a pair of
// chips on even and odd bytes), the fix tiles as they stand, and a vertical shrink table whose
// every row maps a strip line to itself unless a row is given.
RomFiller neogeo_graphics(std::vector<GraphicsBytes> sprites, std::vector<GraphicsBytes> others) {
    return [paired = paired_graphics_with(std::move(sprites)), flat = graphics_with(others),
            others](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_GFX3) return paired(file, bytes);
        flat(file, bytes);
        if (file.region->region != REGION_TYPE_GFX4) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i);
        for (const GraphicsBytes& fill : others) {
            if (fill.region != REGION_TYPE_GFX4) continue;
            std::ranges::copy(fill.bytes, bytes.begin() + fill.offset);
        }
    };
}

// Tile 0's line 0: the line's pixels 0-7 from bytes 64-67 (pixel x from bit x of bytes 67, 65,
// 66 and 64, the pen's bits 3 down to 0), pixels 8-15 from bytes 0-3. Pixels 0-3 take pens 1, 2,
// 4 and 8, pixel 15 pen 9; line 1's pixel 0 pen 3, line 15's pixel 0 pen 6.
const std::vector<GraphicsBytes> tile_zero = {
    {REGION_TYPE_GFX3, 64, {0x01, 0x04, 0x02, 0x08}},
    {REGION_TYPE_GFX3, 0, {0x80, 0x00, 0x00, 0x80}},
    {REGION_TYPE_GFX3, 68, {0x01, 0x00, 0x01, 0x00}},
    {REGION_TYPE_GFX3, 64 + 60, {0x00, 0x01, 0x01, 0x00}},
};

// A tile whose line 0 begins with a pixel of this pen.
GraphicsBytes first_pixel(u32 tile, u8 pen) {
    return {REGION_TYPE_GFX3,
            128 * tile + 64,
            {u8(bit(pen, 0)), u8(bit(pen, 2)), u8(bit(pen, 1)), u8(bit(pen, 3))}};
}

// The Z80's program region numbered in 4 KB steps, to tell its windows apart.
RomFiller with_numbered_sound_program(RomFiller fill) {
    return [fill = std::move(fill)](const RomFile& file, std::span<u8> bytes) {
        fill(file, bytes);
        if (file.region->region != REGION_TYPE_CPU2) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((file.entry->offset + i) >> 12);
    };
}

// A strip at (x, y) of `height` tiles, its slots all tile 0 in colour code `color` with these
// attribute bits.
void place_strip(BoardRig& board, int sprite, int x, int y, int height, u16 shrink, u16 color,
                 u16 attribute = 0) {
    board.write<u16>(VRAM_MODULO, 1);
    board.write<u16>(VRAM_ADDRESS, u16(64 * sprite));
    for (int slot = 0; slot < 32; ++slot) {
        board.write<u16>(VRAM_DATA, 0);
        board.write<u16>(VRAM_DATA, u16(color << 8 | attribute));
    }
    write_vram(board, u16(0x8000 + sprite), {shrink});
    write_vram(board, u16(0x8200 + sprite), {u16((512 - y) << 7 | height)});
    write_vram(board, u16(0x8400 + sprite), {u16(x << 7)});
}

constexpr u32 CLEAR = NEOGEO_BACKDROP;

struct Pixel {
    int x, y;
    u32 pen;
};

void expect_pixels(BoardRig& board, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << "at " << p.x << ", " << p.y;
    }
}

TEST(NeoGeoProbe, ASpritesTileLandsPixelByPixelWithItsFlipsAndShrink) {
    struct Case {
        const char* what;
        u16 attribute;
        u16 shrink;
        std::initializer_list<Pixel> pixels;  // colour code 5: pens 80 on
    };
    const Case cases[] = {
        {"upright",
         0,
         0x0fff,
         {{40, 100, 81},
          {41, 100, 82},
          {42, 100, 84},
          {43, 100, 88},
          {55, 100, 89},
          {40, 101, 83},
          {40, 115, 86},
          {56, 100, CLEAR}}},
        {"mirrored", 1, 0x0fff, {{55, 100, 81}, {54, 100, 82}, {52, 100, 88}, {40, 100, 89}}},
        {"turned", 2, 0x0fff, {{40, 115, 81}, {40, 114, 83}, {40, 100, 86}}},
        // Row 7 takes every other pixel: 0, 2, 4 ... 14.
        {"half width",
         0,
         0x07ff,
         {{40, 100, 81}, {41, 100, 84}, {47, 100, CLEAR}, {48, 100, CLEAR}}},
        // Row 0 takes pixel 8 alone, of pen 0 here: the one column of the strip stays clear.
        {"one column", 0, 0x00ff, {{40, 100, CLEAR}, {41, 100, CLEAR}}},
        // Row 8 takes 0, 2, 4, 6, 8, 9, 10, 12, 14, and mirrored the same entries of 15 down to 0.
        {"row 8 mirrored",
         1,
         0x08ff,
         {{40, 100, 89}, {45, 100, CLEAR}, {47, 100, 88}, {48, 100, 82}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("nam1975", neogeo_graphics(tile_zero, {}));
        place_strip(board, 1, 40, 100, 1, c.shrink, 5, c.attribute);
        board.draw();
        expect_pixels(board, c.pixels);
    }
}

// A strip whose x is above 495 stands that much left of 512: at 508, that is -4, its pixels 12-15
// fall on columns 8-11, the first the screen shows, plain or mirrored.
TEST(NeoGeoProbe, AStripPastTheLeftEdgeShowsItsPartThere) {
    for (const u16 attribute : {0, 1}) {
        SCOPED_TRACE(attribute ? "mirrored" : "plain");
        BoardRig board("nam1975", neogeo_graphics(tile_zero, {}));
        place_strip(board, 1, 508, 100, 1, 0x0fff, 5, attribute);
        board.draw();
        if (attribute) {
            expect_pixels(board, {{11, 100, 81}, {10, 100, 82}, {8, 100, 88}, {12, 100, CLEAR}});
        } else {
            expect_pixels(board, {{11, 100, 89}, {12, 100, CLEAR}});
        }
    }
}

// The vertical shrink ROM's row v gives for each line of the strip's upper half its slot and line;
// the lower half reads the row backwards and the other 16 slots, lines turned.
TEST(NeoGeoProbe, TheVerticalShrinkRomPicksEachLinesSlotAndLine) {
    const std::vector<GraphicsBytes> rows = {
        {REGION_TYPE_GFX4, 0x80 * 256, {0x1f, 0x00}},     // row 0x80: slot 1 line 15, slot 0 line 0
        {REGION_TYPE_GFX4, 0x80 * 256 + 255, {0x00}},     // its last line: slot 0 line 0
        {REGION_TYPE_GFX4, 4 * 256, {0x00, 0x00, 0x2f}},  // row 4: line 2 is slot 2's line 15
    };
    struct Case {
        const char* what;
        int y, height;
        u16 shrink;
        int slot;  // whose colour code (slot + 1) a pixel shows
        Pixel pixel;
    };
    const Case cases[] = {
        {"row 0x80 line 0", 100, 2, 0x0f80, 1, {40, 100, 16 * 2 + 6}},
        {"row 0x80 line 1", 100, 2, 0x0f80, 0, {40, 101, 16 * 1 + 1}},
        // Strip line 256 is the row's line 255 turned: slot 31, line 15. y = 312 puts it on row 56.
        {"the lower half", 312, 17, 0x0f80, 31, {40, 56, 16 * 32 + 6}},
        // 32 tiles high, shrink 4: strip line 5 is 5 mod 8, past 4, so line 2 of the lower half:
        // slot 2 XOR 31 = 29, line 15 XOR 15 = 0.
        {"mirrored in a tall strip", 100, 32, 0x0f04, 29, {40, 105, 16 * 30 + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("nam1975", neogeo_graphics(tile_zero, rows));
        place_strip(board, 1, 40, c.y, c.height, c.shrink, 0);
        for (int slot = 0; slot < 32; ++slot) {
            write_vram(board, u16(64 + 2 * slot + 1), {u16((slot + 1) << 8)});
        }
        board.draw();
        EXPECT_EQ(board.color_at(c.pixel.x, c.pixel.y), c.pixel.pen) << "slot " << c.slot;
    }
}

// A later sprite covers an earlier one whatever their colours; the fix layer lies over both.
TEST(NeoGeoProbe, LaterSpritesCoverEarlierOnesAndTheFixLayerCoversThem) {
    std::vector<GraphicsBytes> fills = tile_zero;
    fills.push_back({REGION_TYPE_GFX1, 32 + 16, {0x07}});  // fix tile 1's pixel 0: pen 7
    for (const auto& [first, second] : {std::pair{1, 2}, std::pair{2, 1}}) {
        BoardRig board("nam1975", neogeo_graphics(fills, fills));
        place_strip(board, 3, 40, 100, 1, 0x0fff, u16(first));
        place_strip(board, 7, 40, 100, 1, 0x0fff, u16(second));
        board.draw();
        EXPECT_EQ(board.color_at(40, 100), 16 * u32(second) + 1);
        write_vram(board, 0x7000 + 32 * 5 + 12, {0x3001});  // column 5, row 12: (40, 96)
        board.draw();
        EXPECT_EQ(board.color_at(40, 96), 16 * 3 + 7u);
        EXPECT_EQ(board.color_at(40, 100), 16 * u32(second) + 1) << "the fix tile's pen 0";
    }
}

// Line y of a fix tile: pixels 0 and 1 from byte 16 + y, 2 and 3 from 24 + y, 4 and 5 from y, 6
// and 7 from 8 + y, the even pixel in the low nibble. Register 0x3a000a shows the board's tiles,
// 0x3a001a the cartridge's again.
TEST(NeoGeoProbe, EachFixSourceDrawsItsTilePixelByPixel) {
    const auto tile = [](int region, u8 bias) {
        return std::vector<GraphicsBytes>{
            {region, 2 * 32 + 16, {u8(0x21 + bias)}},
            {region, 2 * 32 + 24, {0x43}},
            {region, 2 * 32 + 0, {0x65}},
            {region, 2 * 32 + 8, {0x87}},
            {region, 2 * 32 + 17, {0x09}},  // line 1's pixel 0
        };
    };
    std::vector<GraphicsBytes> fills = tile(REGION_TYPE_GFX1, 0);
    for (const GraphicsBytes& fill : tile(REGION_TYPE_GFX2, 0x0a)) fills.push_back(fill);
    BoardRig board("nam1975", neogeo_graphics({}, fills));
    write_vram(board, 0x7000 + 32 * 5 + 10, {0x4002});  // column 5, row 10: (40, 80), colour 4
    const u32 base = 16 * 4;
    for (const auto& [select, first] : {std::pair{0x3a000a, 11u}, std::pair{0x3a001a, 1u}}) {
        board.write<u16>(u32(select), 0);
        board.draw();
        expect_pixels(board, {{40, 80, base + first},
                              {41, 80, base + 2},
                              {42, 80, base + 3},
                              {43, 80, base + 4},
                              {44, 80, base + 5},
                              {45, 80, base + 6},
                              {46, 80, base + 7},
                              {47, 80, base + 8},
                              {40, 81, base + 9}});
    }
}

// Five bits a gun: red 8-11 and 14, green 4-7 and 13, blue 0-3 and 12, the extra bit the lowest;
// c becomes c << 3 | c >> 2. The bank selected last is read, written and shown.
TEST(NeoGeoProbe, ColourWordsMakeTheirGunsAndEachBankIsItsOwn) {
    BoardRig board("nam1975");
    board.draw();
    EXPECT_EQ(palette_get_color(NEOGEO_BACKDROP), (Rgb{0, 0, 0})) << "before any write";
    const struct {
        u16 word;
        Rgb color;
    } words[] = {
        {0x4000, {0x08, 0, 0}}, {0x0100, {0x10, 0, 0}},       {0x0f00, {0xf7, 0, 0}},
        {0x2000, {0, 0x08, 0}}, {0x0010, {0, 0x10, 0}},       {0x1000, {0, 0, 0x08}},
        {0x0008, {0, 0, 0x84}}, {0xffff, {0xff, 0xff, 0xff}}, {0x8000, {0, 0, 0}},
    };
    for (size_t i = 0; i < std::size(words); ++i) {
        board.write<u16>(PALETTE + 2 * u32(i), words[i].word);
        EXPECT_EQ(palette_get_color(u32(i)), words[i].color) << std::hex << words[i].word;
    }

    board.write<u16>(0x3a000e, 0);  // bank 1
    EXPECT_EQ(board.read<u16>(PALETTE), 0);
    board.write<u16>(PALETTE + 2 * NEOGEO_BACKDROP, 0x0f00);
    board.write<u16>(0x3a001e, 0);  // bank 0, shown from the next drawing on
    board.draw();
    EXPECT_EQ(board.read<u16>(PALETTE), 0x4000);
    EXPECT_EQ(palette_get_color(0), (Rgb{0x08, 0, 0}));
    EXPECT_EQ(palette_get_color(NEOGEO_BACKDROP), (Rgb{0, 0, 0}));
    board.write<u16>(0x3a000e, 0);
    board.draw();
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(palette_get_color(NEOGEO_BACKDROP), (Rgb{0xf7, 0, 0}));
}

// The counter steps once in speed + 1 frames (the control word's high byte), not while bit 3 is
// set; a tile of attribute bit 3 counts on within its group of eight, bit 2 within four.
TEST(NeoGeoProbe, TheAnimationCounterStepsTheTilesOfItsGroup) {
    std::vector<GraphicsBytes> fills;
    for (u32 tile = 0; tile < 8; ++tile) fills.push_back(first_pixel(tile, u8(tile + 1)));
    BoardRig board("nam1975", neogeo_graphics(fills, {}));
    const auto counter = [&] { return board.read<u16>(CONTROL) & 7; };
    board.write<u16>(CONTROL, 0x0200);  // speed 2
    std::vector<u32> seen;
    for (int frame = 0; frame < 7; ++frame) {
        board.run_frames(1);
        seen.push_back(counter());
    }
    EXPECT_EQ(seen, (std::vector<u32>{0, 0, 0, 1, 1, 1, 2}));
    board.write<u16>(CONTROL, 0x0208);
    board.run_frames(5);
    EXPECT_EQ(counter(), 2u) << "stopped";

    // Tile t's first pixel is pen t + 1. Tile 7 of the group of eight with the counter at 2 is
    // tile 1; of a group of four (bit 2), (7 & ~3) + ((7 + 2) & 3) = tile 5.
    const struct {
        u16 attribute;
        u16 tile;
        u32 pen;
    } tiles[] = {{0x08, 7, 2}, {0x04, 7, 6}, {0x00, 7, 8}};
    for (const auto& t : tiles) {
        place_strip(board, 1, 40, 100, 1, 0x0fff, 0, t.attribute);
        write_vram(board, 64, {t.tile});
        board.draw();
        EXPECT_EQ(board.color_at(40, 100), t.pen) << std::hex << t.attribute;
    }
}

struct WordRead {
    u32 address;
    int port;
    int shift;  // where the port's byte lies in the word
};

void expect_word_reads(const char* game, std::initializer_list<WordRead> reads,
                       const std::function<void(BoardRig&)>& before = {}) {
    SCOPED_TRACE(game);
    BoardRig board(game);
    for (int port = 0; port < 8; ++port) set_port(port, port_probe_values[port] & 0xff);
    if (before) before(board);
    for (const WordRead& read : reads) {
        const u16 mask = u16((named_bits(read.port) & 0xff) << read.shift);
        EXPECT_EQ(board.read<u16>(read.address) & mask,
                  u16(u8(port_probe_values[read.port]) << read.shift) & mask)
            << "port " << read.port << " at " << std::hex << read.address;
    }
}

// The players at 0x300000, 0x340000 and 0x380000 in the high byte, the switches in 0x300000's low
// byte, the coins in 0x320000's low byte, the test port at 0x300080; the territory in the BIOS
// word that the reset writes. Irritating Maze's other trackball axis comes through 0x300000 with
// its BIOS's other layout and the select bit set.
TEST(NeoGeoProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    const auto ports = {WordRead{0x300000, 0, 8}, WordRead{0x300000, 3, 0},
                        WordRead{0x340000, 1, 8}, WordRead{0x380000, 2, 8},
                        WordRead{0x320000, 4, 0}, WordRead{0x300080, 6, 0}};
    expect_word_reads("nam1975", ports);
    expect_word_reads("irrmaze", ports);
    expect_word_reads("irrmaze", {{0x300000, 7, 8}},
                      [](BoardRig& board) { board.write<u16>(0x380000, 1); });

    for (const u16 territory : {0, 1, 2}) {
        BoardRig board("nam1975");
        set_switches(5, territory);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(0xc00400), 0x8000 | territory);
    }
}

// The SSG at 15 (which the mixer counts four times, by the word's gain bits), the FM at 100 on
// each side.
TEST(NeoGeoProbe, TheYm2610PlaysAtItsLevels) {
    BoardRig board("nam1975");
    expect_channel_levels(
        {{{"YM2610 #0 Ch ", 15}, {"YM2610 #0 Ch1 (Lt)", 100}, {"YM2610 #0 Ch2 (Rt)", 100}}});
}

// What a write fills: the palette bank shown, the fix source, the Z80's window and the video's
// address and step, after a load as the saved run had them.
TEST(NeoGeoProbe, ALoadShowsWhatTheSavedWritesFilled) {
    BoardRig board("nam1975", with_numbered_sound_program(
                                  neogeo_graphics({}, {{REGION_TYPE_GFX2, 32 + 16, {0x05}}})));
    write_vram(board, 0x7000 + 32 * 5 + 10, {0x0001});
    board.write<u16>(PALETTE + 2 * 5, 0x0f00);
    board.write<u16>(0x3a000e, 0);
    board.write<u16>(PALETTE + 2 * 5, 0x00f0);
    board.write<u16>(PALETTE + 2 * NEOGEO_BACKDROP, 0x000f);
    const auto select = [&](bool bank1) {
        board.write<u16>(bank1 ? 0x3a000e : 0x3a001e, 0);
        board.write<u16>(bank1 ? 0x3a000a : 0x3a001a, 0);
        board.in(bank1 ? 0x030b : 0x010b, 1);  // the 16 KB window at 0xc000 or 0x4000
        board.write<u16>(VRAM_MODULO, bank1 ? 0x20 : 0x40);
        board.write<u16>(VRAM_ADDRESS, bank1 ? 0x7010 : 0x7020);
    };
    expect_a_load_to_show_the_saved_writes(
        board, [&] { select(true); }, [&] { select(false); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(40, 80), board.read(0x8000, 1),
                                    board.read<u16>(VRAM_MODULO), u32{palette_get_color(5).red}};
        });
}

// A reset in the middle of a run clears the main RAM and writes the BIOS's territory; it leaves
// the video RAM, the palette, the registers, the Z80's windows and the raster settings.
TEST(NeoGeoProbe, AResetClearsTheRamAndLeavesTheRest) {
    BoardRig board("nam1975", with_numbered_sound_program(patterned_rom));
    board.run_frames(2);
    board.write<u16>(0x100010, 0x1234);
    write_vram(board, 0x7000, {0xabcd});
    board.write<u16>(PALETTE + 2, 0x5555);
    board.write<u16>(0x3a000e, 0);
    board.write<u16>(0x3a000c, 0);  // the SRAM locked
    board.write<u16>(0x380000, 1);
    board.in(0x0209 + 0x0100 * 3, 1);  // port 0x09: the 4 KB window at 0x5000
    board.out(0x0c, 0x77, 1);
    const auto seen = [&] {
        board.write<u16>(VRAM_ADDRESS, 0x7000);
        return std::vector<u32>{board.read<u16>(VRAM_DATA), board.read<u16>(PALETTE + 2),
                                board.read(0xe000, 1), u32{board.read<u16>(0x320000)} >> 8};
    };
    const std::vector<u32> before = seen();
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x100010), 0);
    EXPECT_EQ(seen(), before);
    board.write<u16>(0xd00000, 0x4321);
    EXPECT_EQ(board.read<u16>(0xd00000), 0) << "still locked";
}

// A program of words, as the files hold them: each low byte first.
std::vector<u8> words(std::initializer_list<u16> program) {
    std::vector<u8> bytes;
    for (const u16 word : program) bytes.insert(bytes.end(), {low_byte(word), high_byte(word)});
    return bytes;
}

// A program that waits with its interrupts open, and the handlers of levels 1 and 2; the graphics
// blank.
RomFiller handlers(std::initializer_list<u16> level1, std::initializer_list<u16> level2,
                   std::initializer_list<u16> main = {0x46fc, 0x2000, 0x60fe}) {
    const RomFiller program =
        region_with(REGION_TYPE_CPU1, {{0x000, words({0x0010, 0xf000, 0x0000, 0x0400})},
                                       {0x064, words({0x0000, 0x0500, 0x0000, 0x0600})},
                                       {0x400, words(main)},
                                       {0x500, words(level1)},
                                       {0x600, words(level2)}});
    return [program, blank = graphics_of(0)](const RomFile& file, std::span<u8> bytes) {
        program(file, bytes);
        blank(file, bytes);
    };
}

// The vertical blank raises level 1 once a frame, on the last of its 262 lines, where the control
// register reads line 240: outside the screen, bit 15.
TEST(NeoGeoProbe, TheVerticalBlankRaisesLevelOneOnceAFrame) {
    BoardRig board("nam1975",
                   handlers({0x33f9, 0x003c, 0x0006, 0x0010, 0x0000,   // MOVE.W $3C0006,$100000
                             0x5279, 0x0010, 0x0002,                   // ADDQ.W #1,$100002
                             0x33fc, 0x0004, 0x003c, 0x000c, 0x4e73},  // acknowledge; RTE
                            {0x5279, 0x0010, 0x0004, 0x33fc, 0x0002, 0x003c, 0x000c, 0x4e73}));
    board.write<u16>(CONTROL, 0x0050);  // IRQ2 asked for, which this board never raises
    board.write<u16>(0x3c000a, 384 * 60);
    board.run_frames(2);
    const u16 before = board.read<u16>(0x100002);
    board.run_frames(3);
    EXPECT_EQ(board.read<u16>(0x100002) - before, 3);
    const u16 control = board.read<u16>(0x100000);
    EXPECT_TRUE(bit(control, 15));
    EXPECT_EQ(bits(control, 7, 8), 240u);
    EXPECT_EQ(board.read<u16>(0x100004), 0) << "no level 2";
}

// On the raster boards the picture is drawn in bands. The normal board cuts a band at the raster
// interrupt's line, before its handler runs (Zed Blade counts its screen from line 4, not 22);
// the busy board cuts one after each line on which the program read the control register, and
// none at the interrupt's line. F1 turns the mid-frame bands off. The handler turns the backdrop
// red, the vertical blank's blue.
TEST(NeoGeoProbe, ARasterBoardCutsItsBandsWhereItsCallbackSays) {
    const std::initializer_list<u16> waits = {0x46fc, 0x2000, 0x60fe};
    const std::initializer_list<u16> reads = {0x46fc, 0x2000,          // MOVE #$2000,SR
                                              0x4a79, 0x003c, 0x0006,  // TST.W $3C0006
                                              0x60f8};                 // BRA back to the TST
    struct Case {
        const char* game;
        std::initializer_list<u16> main;
        int last_blue;  // the last row of the first band; none where all is red
        bool f1 = false;
    };
    const Case cases[] = {
        {"tpgolf", waits, 100 - 22},   {"zedblade", waits, 100 - 4}, {"mosyougi", waits, 0},
        {"mosyougi", reads, 100 - 22}, {"tpgolf", waits, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, handlers({0x33fc, 0x000f, 0x0040, 0x1ffe,  // the backdrop blue
                                         0x33fc, 0x0004, 0x003c, 0x000c, 0x4e73},
                                        {0x33fc, 0x0f00, 0x0040, 0x1ffe,  // the backdrop red
                                         0x33fc, 0x0002, 0x003c, 0x000c, 0x4e73},
                                        c.main));
        board.write<u16>(CONTROL, 0x0050);  // enabled, from the top of each frame
        board.write<u16>(0x3c000a, 384 * 100 - 3);
        if (c.f1) fake_host.hold(KEY_F1);
        board.run_frames(3);
        fake_host.release(KEY_F1);
        const u32 red = board.color_at(100, 239);
        if (c.last_blue == 0) {
            EXPECT_EQ(board.color_at(100, 16), red);
            continue;
        }
        const u32 blue = board.color_at(100, 16);
        EXPECT_NE(blue, red);
        EXPECT_EQ(board.color_at(100, c.last_blue), blue);
        EXPECT_EQ(board.color_at(100, c.last_blue + 1), red);
    }
}

// A byte written to 0x320000 latches the command and pulses the Z80's NMI; bit 15 of the reply
// reads 0 until the Z80 takes the command from its port 0x00. This Z80 replies 0x80 through port
// 0x0c, then waits; its NMI handler keeps the command at 0xf800.
TEST(NeoGeoProbe, TheCommandReachesTheZ80sNmiAndHoldsTheReplysTopBit) {
    BoardRig board(
        "nam1975",
        region_with(REGION_TYPE_CPU2,
                    {{0x0000, {0xf3, 0x31, 0x00, 0x00, 0x3e, 0x80, 0xd3, 0x0c, 0x18, 0xfe}},
                     {0x0066, {0xdb, 0x00, 0x32, 0x00, 0xf8, 0xed, 0x45}}}));
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x320000) >> 8, 0x80);
    board.write<u8>(0x320000, 0x9a);
    EXPECT_EQ(board.read<u16>(0x320000) >> 8, 0x00) << "pending";
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf800, 1), 0x9a);
    EXPECT_EQ(board.read<u16>(0x320000) >> 8, 0x80);
}

// The YM2610's interrupt is the Z80's IRQ (line 0, taken at 0x38 in mode 1), asserted while the
// chip's flag is up and cleared otherwise; the NMI is the sound command's alone. This Z80 starts
// timer A at its longest, 1024 x 144 / 8 MHz = 18.432 ms (the chip's fixed prescaler), and counts
// in 16-bit words the IRQs at 0xf800 and the NMIs at 0xf802: in the 100 ms of six frames at 60 Hz
// the timer runs out five times. Without the flag's enable bit no interrupt comes; with a handler
// that leaves the flag up, the line stays asserted and the IRQ is taken again as soon as it
// returns.
TEST(NeoGeoProbe, TheYm2610sTimerInterruptsTheZ80) {
    // LD A,r; OUT (4),A; LD A,v; OUT (5),A
    const auto reg = [](u8 r, u8 v) {
        return std::vector<u8>{0x3e, r, 0xd3, 0x04, 0x3e, v, 0xd3, 0x05};
    };
    const TimerInterruptRow rows[] = {
        {"the flag enabled and cleared by the handler", 0x05, true, 5, 5},
        {"the flag not enabled", 0x01, true, 0, 0},
        {"the flag left up", 0x05, false, 1000, 0xffff},
    };
    // Timer A at its longest (both its registers 0), loaded with the row's flag enable.
    expect_timer_interrupts("nam1975", 1, 6, rows, [&](const TimerInterruptRow& row) {
        return Z80Counters{
            .stack = 0x0000,
            .nmi = 0xf802,
            .irq = 0xf800,
            .width = 2,
            .setup = z80_code({reg(0x24, 0x00), reg(0x25, 0x00), reg(0x27, row.control)}),
            .acknowledge = row.resets ? reg(0x27, u8(row.control | 0x10)) : std::vector<u8>{}};
    });
}

// The BIOS that is not the standard layout gets the other layout's patches, and its boot jump is
// left as it is by a reset.
TEST(NeoGeoProbe, TheOtherBiosLayoutIsPatchedAtItsOwnPlaces) {
    BoardRig board("irrmaze");
    const struct {
        u32 address;
        u16 word;
    } patches[] = {{0xc10c2a, 0x4e71}, {0xc10c2c, 0x4e71}, {0xc10c40, 0x4ef9}, {0xc10c42, 0x00c1},
                   {0xc10c44, 0x0c94}, {0xc10d3e, 0x4e71}, {0xc10d40, 0x4e71}, {0xc10d46, 0x4e71},
                   {0xc10d48, 0x4e71}, {0xc10d8c, 0x4e71}, {0xc10d8e, 0x4e71}};
    for (const auto& patch : patches) {
        EXPECT_EQ(board.read<u16>(patch.address), patch.word) << std::hex << patch.address;
    }
    const u16 boot = board.read<u16>(0xc11b1a);
    neogeo_memcard_manager_request = true;
    request_machine_reset();
    board.run_frames(1);
    EXPECT_FALSE(neogeo_memcard_manager_request);
    EXPECT_EQ(board.read<u16>(0xc11b1a), boot);
    EXPECT_NE(board.read<u16>(0xc11b00), 0x4e71) << "the standard layout's stay out";
}

// The SRAM's file: its first 8 KB as 4096 words, high byte first.
TEST(NeoGeoProbe, TheSramFileHoldsItsWordsHighByteFirst) {
    BoardRig board("nam1975");
    board.write<u16>(0xd00000, 0x1234);
    board.write<u16>(0xd01ffe, 0xabcd);
    board.write<u16>(0xd02000, 0x5555);  // past what is kept
    board.restart();
    EXPECT_EQ(board.read<u16>(0xd00000), 0x1234);
    EXPECT_EQ(board.read<u16>(0xd02000), 0);
    const std::vector<u8> file = read_file("nvram/nam1975.nv");
    ASSERT_EQ(file.size(), 0x2000u);
    EXPECT_EQ(file[0], 0x12);
    EXPECT_EQ(file[1], 0x34);
    EXPECT_EQ(file[0x1ffe], 0xab);
    EXPECT_EQ(file[0x1fff], 0xcd);
}

// Fatal Fury 3's first program word, the reset's stack, is 0x0010; Pop 'n Bounce with sound off
// reads its RAM word at 0x104fbc as it stands away from the program's wait at 0x6b10.
TEST(NeoGeoProbe, TheGamesOwnSetupsAreMade) {
    {
        BoardRig board("fatfury3");
        EXPECT_EQ(board.read<u16>(0), 0x0010);
    }
    for (const bool silent : {true, false}) {
        BoardRig board("popbounc", [silent](const RomFile& file, std::span<u8> bytes) {
            if (silent) run_options.samplerate = 0;
            patterned_rom(file, bytes);
        });
        board.write<u16>(0x104fbc, 0x2468);
        EXPECT_EQ(board.read<u16>(0x104fbc), 0x2468) << silent;
    }
}

// The card's own operations: a load of a card with no file empties the slot; a card that exists
// is not made again; a second eject does nothing.
TEST(NeoGeoProbe, TheMemoryCardsOperations) {
    BoardRig board("nam1975");
    ASSERT_TRUE(neogeo_memcard_create(3));
    EXPECT_EQ(read_file("memcard/MEMCARD.003"), std::vector<u8>(2048, 0));
    write_file("memcard/MEMCARD.003", std::vector<u8>(2048, 0x42));
    EXPECT_FALSE(neogeo_memcard_create(3));
    EXPECT_EQ(read_file("memcard/MEMCARD.003"), std::vector<u8>(2048, 0x42));

    ASSERT_TRUE(neogeo_memcard_load(3));
    neogeo_memcard_inserted = true;
    neogeo_memcard_number = 3;
    EXPECT_EQ(board.read<u16>(0x800000 + 2 * 100), 0xff42);
    neogeo_memcard_eject();
    EXPECT_FALSE(neogeo_memcard_load(4));
    EXPECT_FALSE(neogeo_memcard_inserted);
    EXPECT_EQ(neogeo_memcard_number, NO_MEMCARD);
    EXPECT_EQ(board.read<u16>(0x800000), 0xffff);
    neogeo_memcard_eject();
    EXPECT_EQ(neogeo_memcard_data, decltype(neogeo_memcard_data){});
}

// The card window: card byte i at 0x800001 + 2i, the first at 0x800001 and the last (2047) at
// 0x800fff; only byte writes to the odd addresses reach it, and each word reads 0xff above its
// byte.
TEST(NeoGeoProbe, TheCardWindowReachesEachByteOnItsOddAddress) {
    BoardRig board("nam1975");
    neogeo_memcard_data = {};
    neogeo_memcard_inserted = true;
    board.write<u8>(0x800001, 0x12);
    board.write<u8>(0x800fff, 0x34);
    board.write<u16>(0x800002, 0xabcd);  // a word write: dropped
    board.write<u8>(0x800004, 0x56);     // an even byte: dropped
    EXPECT_EQ(neogeo_memcard_data[0], 0x12);
    EXPECT_EQ(neogeo_memcard_data[2047], 0x34);
    EXPECT_EQ(neogeo_memcard_data[1], 0x00);
    EXPECT_EQ(neogeo_memcard_data[2], 0x00);
    EXPECT_EQ(board.read<u16>(0x800000), 0xff12);
    EXPECT_EQ(board.read<u16>(0x800ffe), 0xff34);
    EXPECT_EQ(board.read<u16>(0x800002), 0xff00);
    neogeo_memcard_inserted = false;
    EXPECT_EQ(board.read<u16>(0x800000), 0xffff);
    neogeo_memcard_data = {};
}

// The video RAM port: each of its three reading words (0x3c0000, 0x3c0002, 0x3c000a) gives the word
// at the address without moving it, 0x3c0004 gives the modulo, and a data write steps the low 15
// bits of the address by the modulo round 0x8000, bit 15 kept: the first and last word of each half
// of the RAM, each holding a value of its own.
TEST(NeoGeoProbe, TheVideoRamPortReadsAndStepsAsItsWordsSay) {
    BoardRig board("nam1975");
    const auto store = [&](u16 address, std::initializer_list<u16> words) {
        board.write<u16>(VRAM_ADDRESS, address);
        for (const u16 word : words) board.write<u16>(VRAM_DATA, word);
    };
    board.write<u16>(VRAM_MODULO, 1);
    store(0x7fff, {0x1111, 0x2222});  // the second word goes round to 0x0000
    store(0xffff, {0x3333, 0x4444});  // and this one to 0x8000, bit 15 kept
    EXPECT_EQ(board.read<u16>(VRAM_MODULO), 1);
    for (const auto& [address, word] : {std::pair<u16, u16>{0x7fff, 0x1111},
                                        {0x0000, 0x2222},
                                        {0xffff, 0x3333},
                                        {0x8000, 0x4444}}) {
        board.write<u16>(VRAM_ADDRESS, address);
        for (const u32 port : {0x3c0000u, 0x3c0002u, 0x3c000au, 0x3c0000u}) {
            EXPECT_EQ(board.read<u16>(port), word) << std::hex << address << " at " << port;
        }
    }
    board.write<u16>(VRAM_MODULO, 0x8001);
    store(0x7fff, {0x5555, 0x6666});
    board.write<u16>(VRAM_ADDRESS, 0x0000);
    EXPECT_EQ(board.read<u16>(0x3c0002), 0x6666) << "0x7fff + 0x8001 keeps bit 15 clear";
    EXPECT_EQ(board.read<u16>(VRAM_MODULO), 0x8001);
}

// The Z80's ports decode the low byte of the address, and the bank ports take the window's page
// from the high byte, as many bits as the window has pages in 512 KB: 0x08 the 2 KB window at
// 0xf000 (bits 0-6), 0x09 the 4 KB one at 0xe000 (0-5), 0x0a the 8 KB one at 0xc000 (0-4), 0x0b
// the 16 KB one at 0x8000 (0-3). Each byte of the sound program holds the number of its 2 KB
// page, so that the window's first and last bytes tell where it points; the highest page of each
// mask, and the first value past it (which comes round to page 0). Writes to the bank ports move
// nothing.
TEST(NeoGeoProbe, EachZ80PortDecodesTheLowByteAndItsBankTheHighByte) {
    BoardRig board("nam1975");
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
    for (size_t i = 0; i < program.size(); ++i) program[i] = u8(i >> 11);
    const struct {
        u32 port;
        u32 first, last;  // the window's first and last byte
        u8 page;          // its first 2 KB page
    } banks[] = {
        {0x7f08, 0xf000, 0xf7ff, 0x7f}, {0x8008, 0xf000, 0xf7ff, 0x00},
        {0x0108, 0xf000, 0xf7ff, 0x01}, {0x3f09, 0xe000, 0xefff, 0x7e},
        {0x4009, 0xe000, 0xefff, 0x00}, {0x1f0a, 0xc000, 0xdfff, 0x7c},
        {0x200a, 0xc000, 0xdfff, 0x00}, {0x0f0b, 0x8000, 0xbfff, 0x78},
        {0x100b, 0x8000, 0xbfff, 0x00}, {0x050b, 0x8000, 0xbfff, 0x28},
    };
    for (const auto& b : banks) {
        SCOPED_TRACE(testing::Message() << "port " << std::hex << b.port);
        EXPECT_EQ(board.in(b.port, 1), 0);
        const u32 pages = (b.last - b.first + 1) / 0x800;
        EXPECT_EQ(board.read(b.first, 1), b.page);
        EXPECT_EQ(board.read(b.last, 1), u8(b.page + pages - 1));
        board.out(b.port ^ 0x0300, 0, 1);  // the write at another page: nothing moves
        EXPECT_EQ(board.read(b.first, 1), b.page);
    }

    // Port 0x00 at any high byte gives the command and clears its pending bit; 0x0c takes the
    // reply at any high byte, and the ports beside it do not.
    board.out(0x330c, 0x80, 1);
    EXPECT_EQ(board.read<u16>(0x320000) >> 8, 0x80);
    board.write<u8>(0x320000, 0x9a);
    EXPECT_EQ(board.read<u16>(0x320000) >> 8, 0x00) << "pending";
    board.run_frames(1);  // the latch takes the command at the next scheduling point
    EXPECT_EQ(board.in(0x4400, 1), 0x9a);
    EXPECT_EQ(board.read<u16>(0x320000) >> 8, 0x80);
    for (const u32 port : {0x0bu, 0x0du, 0x1cu, 0x10cu})
        board.out(port, port == 0x10c ? 0x5c : 0x11, 1);
    EXPECT_EQ(board.read<u16>(0x320000) >> 8, 0x5c);
    for (const u32 port : {0x03u, 0x07u, 0x0cu, 0x0du, 0x18u}) {
        EXPECT_EQ(board.in(port, 1), 0) << std::hex << port;
    }

    // 0x04 selects a register of side A and 0x05 writes and reads it; 0x06 and 0x07 are side B's.
    board.out(0x0104, 0x02, 1);
    board.out(0x0205, 0x5a, 1);
    EXPECT_EQ(board.in(0x0305, 1), 0x5a);
    board.out(0x06, 0x02, 1);
    board.out(0x07, 0x33, 1);
    board.out(0x04, 0x02, 1);
    EXPECT_EQ(board.in(0x05, 1), 0x5a);
}

// The acknowledge register at 0x3c000c takes its bits from the low byte alone: a byte written to
// 0x3c000d acknowledges the vertical blank, one written to 0x3c000c leaves it pending, so that
// the level-1 handler is taken again as soon as it returns.
TEST(NeoGeoProbe, TheAcknowledgeTakesOnlyItsLowByte) {
    for (const u32 address : {0x3c000du, 0x3c000cu}) {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        BoardRig board("nam1975", handlers({0x5279, 0x0010, 0x0002,  // ADDQ.W #1,$100002
                                            0x13fc, 0x0004, u16(address >> 16), u16(address),
                                            0x4e73},  // MOVE.B #4,address; RTE
                                           {0x4e73}));
        board.run_frames(2);
        const u16 before = board.read<u16>(0x100002);
        board.run_frames(3);
        const int taken = u16(board.read<u16>(0x100002) - before);
        if (address & 1) {
            EXPECT_EQ(taken, 3);
        } else {
            EXPECT_GT(taken, 100);
        }
    }
}

// The system registers at 0x3a0000-0x3a001f, each word its own: 0x3a000c locks the SRAM and
// 0x3a001c unlocks it, 0x3a000e shows palette bank 1 and 0x3a001e bank 0, whatever is written;
// the ignored words beside them (0x3a0000-0x3a0003, 0x3a0010-0x3a0013) change neither.
TEST(NeoGeoProbe, EachSystemRegisterAtItsWord) {
    BoardRig board("nam1975");
    const auto sram_takes = [&](u16 word) {
        board.write<u16>(0xd00000, word);
        return board.read<u16>(0xd00000) == word;
    };
    const auto ignored = [&] {
        for (const u32 a : {0x3a0000u, 0x3a0002u, 0x3a0010u, 0x3a0012u})
            board.write<u16>(a, 0xffff);
    };
    board.write<u16>(0x3a001c, 0);
    EXPECT_TRUE(sram_takes(0x1234)) << "unlocked";
    board.write<u16>(0x3a000c, 0);
    ignored();
    EXPECT_FALSE(sram_takes(0x5678)) << "locked";
    board.write<u16>(0x3a001c, 0xffff);
    ignored();
    EXPECT_TRUE(sram_takes(0x5678)) << "unlocked again";

    board.write<u16>(0x3a000e, 0);
    board.write<u16>(PALETTE, 0x1111);
    board.write<u16>(0x3a001e, 0xffff);
    board.write<u16>(PALETTE, 0x2222);
    ignored();
    EXPECT_EQ(board.read<u16>(PALETTE), 0x2222) << "bank 0";
    board.write<u16>(0x3a000e, 0);
    ignored();
    EXPECT_EQ(board.read<u16>(PALETTE), 0x1111) << "bank 1";
}

}  // namespace
}  // namespace vesk
