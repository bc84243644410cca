// The 68EC020 boards as their programs see them: Gunbuster's sprite chunks from the sprite map by
// their direction bits and size, Under Fire's turned y axis and colours by priority; each board's
// input, gun and control words; Gunbuster's palette of colour pairs; Super Chase's wheel, second
// CPU's reset and its 16-bit view of the shared RAM; the layouts plane by plane, Under Fire's two
// extra tile planes spread out of the last quarter.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <tuple>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

void set_map_word(u32 word, u16 code) {
    const std::span<u8> map = region_bytes(REGION_TYPE_USER1);
    map[2 * word] = u8(code >> 8);
    map[2 * word + 1] = u8(code);
}

// Sprite 3 (map words 12 on): x 100 less the board's x offset, y its field plus the y offset,
// chunk (c, r) of d a side at (c, r) x size / d. Word 0 bit 23 set leaves the chunks upright and
// takes the map's columns from the right; word 3 bit 17 set leaves them upright and takes its rows
// from the top (Under Fire: from the bottom, and then flips them). Map word 13 names code 0x45.
struct SpriteCase {
    const char* what;
    const char* game;
    u32 ram;
    std::array<u32, 4> entry;
    u32 colour;
    Rectangle found;
    u16 code = 0x45;
};

constexpr u32 upright_columns = 1u << 23, upright_rows = 1u << 17, large = 1u << 18;
constexpr u32 size_32 = 31u << 16, y_size_32 = 31u << 10;

const SpriteCase sprite_cases[] = {
    // Gunbuster: x offset 48, y offset -116; colour | 0x80.
    {"gunbustr, its map's columns from the right",
     "gunbustr",
     0x300000,
     {upright_columns | size_32 | 3, 0, 5 << 10 | 100, upright_rows | y_size_32 | 150},
     0x85,
     pixel(52, 34)},
    {"gunbustr, mirrored",
     "gunbustr",
     0x300000,
     {size_32 | 3, 0, 5 << 10 | 100, upright_rows | y_size_32 | 150},
     0x85,
     pixel(68 + 15, 34)},
    {"gunbustr, flipped",
     "gunbustr",
     0x300000,
     {upright_columns | size_32 | 3, 0, 5 << 10 | 100, y_size_32 | 150},
     0x85,
     pixel(52, 50 + 15)},
    // 4 x 4 of 64 pixels: map word 12 + 3 - c + (r << 2); word 13 is column 2.
    {"gunbustr, 4 x 4",
     "gunbustr",
     0x300000,
     {upright_columns | 63 << 16 | 3, 0, 5 << 10 | 100, upright_rows | large | 63 << 10 | 150},
     0x85,
     pixel(52 + 32, 34)},
    // 4 x 4 of 63 across: column 2 starts (2 x 63) / 4 = 31 on, not twice 63 / 4.
    {"gunbustr, 4 x 4 of 63 across",
     "gunbustr",
     0x300000,
     {upright_columns | 62 << 16 | 3, 0, 5 << 10 | 100, upright_rows | large | 63 << 10 | 150},
     0x85,
     pixel(52 + 31, 34)},
    // x 1020 is -4: the last column of a 4 x 4 sprite of 128, map word 12, at -52 + 96.
    {"gunbustr, x past 832",
     "gunbustr",
     0x300000,
     {upright_columns | 127 << 16 | 3, 0, 5 << 10 | 1020, upright_rows | large | 127 << 10 | 150},
     0x85,
     pixel(44, 34),
     0x46},
    // Super Chase: the same offsets, colour | 0x100.
    {"superchs",
     "superchs",
     0x140000,
     {upright_columns | size_32 | 3, 0, 5 << 10 | 100, upright_rows | y_size_32 | 150},
     0x105,
     pixel(52, 34)},
    // Under Fire: x offset 44; y (-field & 0x3ff) - 574; colour (field | 0x100 | priority << 6)
    // >> 1. Word 3 bit 17 set takes the rows from the bottom, flipped.
    {"undrfire",
     "undrfire",
     0x300000,
     {upright_columns | size_32 | 3, 0, 5 << 10 | 100, y_size_32 | 324},
     (0x105 >> 1),
     pixel(56, 126)},
    {"undrfire, priority 2",
     "undrfire",
     0x300000,
     {upright_columns | size_32 | 3, 0, 2u << 18 | 5 << 10 | 100, y_size_32 | 324},
     (0x185 >> 1),
     pixel(56, 126)},
    {"undrfire, rows from the bottom",
     "undrfire",
     0x300000,
     {upright_columns | size_32 | 3, 0, 5 << 10 | 100, upright_rows | y_size_32 | 324},
     (0x105 >> 1),
     pixel(56, 142 + 15)},
};

TEST(Ec020Probe, ASpritesChunksComeFromItsMapByItsDirectionBits) {
    for (const SpriteCase& c : sprite_cases) {
        BoardRig board(c.game, graphics_of(0x00));
        set_map_word(12, 0x46);
        set_map_word(13, 0x45);
        for (u32 i = 0; i < 4; ++i) board.write<u32>(c.ram + 4 * i, c.entry[i]);
        const Rectangle first = corner_of({.set = 0, .code = c.code, .color = c.colour});
        EXPECT_EQ(first.empty() ? nowhere : pixel(first.min_x, first.min_y), c.found) << c.what;
    }
}

// Each TC0480SCP layer's tile at row 2, column 3 at (48 - X + 4n, 32 + Y), X = 32: on Super Chase's
// upright screen and on Gunbuster's mirrored one alike, the line-drawn layers 2 and 3 too, each
// tile facing as it is stored.
TEST(Ec020Probe, EachBackgroundsTileLandsAsOnAnUprightScreen) {
    for (const auto& [game, scp, control, y] : {std::tuple{"superchs", 0x180000u, 0x1b0000u, 40},
                                                {"gunbustr", 0x800000u, 0x830000u, 39}}) {
        BoardRig board(game, graphics_of(0x00));
        for (const u32 pair : {4u, 5u}) board.write<u32>(control + 4 * pair, 0x007f007f);
        for (u32 n = 0; n < 4; ++n) {
            board.write<u32>(scp + 2 * (0x800 * n + 2 * (32 * 2 + 3)), (1 + n) << 16 | (0x50 + n));
        }
        for (u32 n = 0; n < 4; ++n) {
            EXPECT_EQ(corner_of({.set = 1, .code = 0x50 + n, .color = 1 + n}),
                      pixel(16 + 4 * int(n), y))
                << game << " layer " << n;
        }
    }
}

// A sprite over one solid TC0480SCP tile of layer n, in the chip's first layer order: its
// priority picks a mask that hides it behind the layers of higher codes. Gunbuster's layers take
// codes 0, 1, 2 and 4 and its masks are 0xfffc, 0xfff0, 0xff00 and 0; Under Fire's layers take 1,
// 2, 4 and 8, and its masks move one on (0xfff0, 0xff00, 0, 0) while control word 15 has bits 0
// and 1 set. A tile of layer n at row 2, column 3 lies at (48 - X + 4n, 32 + Y).
struct MaskCase {
    const char* game;
    u32 layer, priority;
    u16 control_15;
    bool layer_on_top;
};

const MaskCase mask_cases[] = {
    {"superchs", 2, 0, 0, true},  {"gunbustr", 1, 0, 0, false}, {"gunbustr", 2, 0, 0, true},
    {"gunbustr", 2, 1, 0, false}, {"gunbustr", 3, 1, 0, true},  {"gunbustr", 3, 2, 0, false},
    {"gunbustr", 3, 3, 0, false}, {"undrfire", 0, 0, 0, false}, {"undrfire", 1, 0, 0, true},
    {"undrfire", 1, 1, 0, false}, {"undrfire", 2, 1, 0, true},  {"undrfire", 3, 2, 0, true},
    {"undrfire", 3, 3, 0, false}, {"undrfire", 1, 0, 3, false}, {"undrfire", 2, 0, 3, true},
    {"undrfire", 3, 1, 3, true},  {"undrfire", 3, 2, 3, false},
};

TEST(Ec020Probe, ASpritesPriorityPicksTheMaskThatHidesIt) {
    for (const MaskCase& c : mask_cases) {
        SCOPED_TRACE(testing::Message() << c.game << " layer " << c.layer << " priority "
                                        << c.priority << " control " << c.control_15);
        const bool gunbuster = std::string_view(c.game) != "undrfire";
        BoardRig board(c.game, graphics_of(0x00));
        fill_element(0, 0x45, 1);
        fill_element(1, 0x50 + c.layer, 2);
        for (u32 word = 12; word < 16; ++word) set_map_word(word, 0x45);
        const bool super_chase = std::string_view(c.game) == "superchs";
        const u32 scp = super_chase ? 0x180000 : 0x800000;
        const u32 control = super_chase ? 0x1b0000 : 0x830000;
        for (const u32 pair : {4u, 5u})
            board.write<u32>(control + 4 * pair, 0x007f007f);  // unzoomed
        board.write<u32>(control + 4 * 7, c.control_15);       // words 14 and 15
        board.write<u32>(scp + 2 * (0x800 * c.layer + 2 * (32 * 2 + 3)),
                         (1 + c.layer) << 16 | (0x50 + c.layer));
        const u32 sprite_ram = super_chase ? 0x140000 : 0x300000;
        const u32 y = gunbuster ? 150 : 430;  // from line 34 or 20
        const u32 entry[] = {upright_columns | 63 << 16 | 3, 0, c.priority << 18 | 5 << 10 | 60,
                             upright_rows | 63 << 10 | y};
        for (u32 i = 0; i < 4; ++i) board.write<u32>(sprite_ram + 4 * i, entry[i]);
        board.draw();
        const u32 layer_pen = (1 + c.layer) * 16 + 2;
        const u32 shown = gunbuster ? board.color_at(30, 45) : board.color_at(26, 38);
        if (c.layer_on_top) {
            EXPECT_EQ(shown, layer_pen);
        } else {
            EXPECT_NE(shown, layer_pen);
            EXPECT_EQ(shown % (gunbuster ? 16 : 32), 1u) << "a sprite pixel";
        }
    }
}

// Under Fire's colour field 0 in each priority, and 0xff in any.
TEST(Ec020Probe, UnderFiresColourTakesThePriority) {
    for (const auto& [field, priority, colour] : {std::tuple{0u, 0u, 0x80u},
                                                  {0u, 1u, 0xa0u},
                                                  {0u, 2u, 0xc0u},
                                                  {0u, 3u, 0xe0u},
                                                  {0xffu, 0u, 0xffu},
                                                  {0xffu, 3u, 0xffu}}) {
        BoardRig board("undrfire", graphics_of(0x00));
        set_map_word(13, 0x45);
        const u32 entry[] = {upright_columns | size_32 | 3, 0, priority << 18 | field << 10 | 100,
                             y_size_32 | 324};
        for (u32 i = 0; i < 4; ++i) board.write<u32>(0x300000 + 4 * i, entry[i]);
        EXPECT_NE(corner_of({.set = 0, .code = 0x45, .color = colour}), nowhere)
            << field << " " << priority;
    }
}

// Dword 0: ports 0 and 1 with the EEPROM's bit 7; dword 1: the coin word written, over port 2
// (Gunbuster, Under Fire) or alone (Super Chase).
TEST(Ec020Probe, TheInputWordsReadWhatTheirHandlersGive) {
    for (const auto& [game, input, port_2, beyond] : {std::tuple{"gunbustr", 0x400000u, true, 0u},
                                                      {"superchs", 0x300000u, false, ~0u},
                                                      {"undrfire", 0x500000u, true, ~0u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int port = 0; port < 3; ++port) set_port(port, own_port_value(port));
        const u32 word0 = board.read<u32>(input);
        EXPECT_EQ(word0 >> 16, own_port_value(0) & named_bits(0));
        EXPECT_EQ(word0 & 0xff7f, own_port_value(1) & named_bits(1) & 0xff7f);
        board.write<u32>(input + 4, 0x5a000000);
        const u32 word1 = board.read<u32>(input + 4);
        EXPECT_EQ(word1 >> 16, 0x5a00u);
        EXPECT_EQ(word1 & 0xffff, port_2 ? own_port_value(2) & named_bits(2) : 0u);
    }
}

// Gunbuster's guns: ports 3 to 6 from the top byte down. Under Fire's: x of ports 3 and 5 in bits
// 16-23 (x >> 2) and 30-31 (its low bits), y of ports 4 and 6 in bits 0-7 and 14-15. Its constant
// words.
TEST(Ec020Probe, TheGunWordsCarryEachAxisWhereItsHandlerPutsIt) {
    {
        BoardRig board("gunbustr");
        for (int port = 3; port < 7; ++port) set_port(port, u16(0x10 * port + 1));
        EXPECT_EQ(board.read<u32>(0x500000), 0x31415161u);
    }
    BoardRig board("undrfire");
    const struct {
        u16 x, y;
        u32 word;
    } guns[] = {{0x3ff, 0, 0xc0ff0000}, {0x0, 0x3ff, 0x0000c0ff}, {0x155, 0x2aa, 0x405580aa}};
    for (const auto& g : guns) {
        set_port(3, g.x);
        set_port(4, g.y);
        set_port(5, g.x);
        set_port(6, g.y);
        EXPECT_EQ(board.read<u32>(0xf00000), g.word) << std::hex << g.x << " " << g.y;
        EXPECT_EQ(board.read<u32>(0xf00004), g.word) << std::hex << g.x << " " << g.y;
    }
    EXPECT_EQ(board.read<u32>(0x600000), 0x0000ffffu);
    EXPECT_EQ(board.read<u32>(0x600004), 0xffff0000u);
}

// Under Fire's video start sets every colour black, before the program writes its palette.
TEST(Ec020Probe, UnderFiresColoursStartBlack) {
    BoardRig board("undrfire");
    for (u32 n = 0; n < 16384; n += 257) EXPECT_EQ(palette_get_color(n), (Rgb{0, 0, 0})) << n;
    EXPECT_EQ(palette_get_color(16383), (Rgb{0, 0, 0}));
}

// Gunbuster's palette dword holds colours 2n (upper half) and 2n + 1, each xRRRRRGGGGGBBBBB, a
// gun's 5 bits v as (v << 3) | (v >> 2); the top bit is no gun's.
TEST(Ec020Probe, GunbustersPaletteDwordHoldsTwoColours) {
    BoardRig board("gunbustr");
    for (const auto& [dword, upper, lower] :
         {std::tuple{0x7c1f0421u, Rgb{0xff, 0x00, 0xff}, Rgb{0x08, 0x08, 0x08}},
          // red 0x1f, green 0x10, blue 0x03; red 0x01, green 0x0a, blue 0x1c
          {0x7e03855cu, Rgb{0xff, 0x84, 0x18}, Rgb{0x08, 0x52, 0xe7}}}) {
        board.write<u32>(0x900000 + 4 * 0x21, dword);
        EXPECT_EQ(palette_get_color(0x42), upper) << std::hex << dword;
        EXPECT_EQ(palette_get_color(0x43), lower) << std::hex << dword;
    }
}

// Super Chase's and Under Fire's palette dword is one colour: red in bits 16-23, green 8-15, blue
// 0-7; the top byte is no gun's.
TEST(Ec020Probe, TheOtherBoardsPaletteDwordIsOneColour) {
    for (const auto& [game, palette] :
         {std::pair{"superchs", 0x280000u}, {"undrfire", 0xa00000u}}) {
        BoardRig board(game);
        board.write<u32>(palette + 4 * 0x21, 0xff123456);
        EXPECT_EQ(palette_get_color(0x21), (Rgb{0x12, 0x34, 0x56})) << game;
    }
}

// The digital wheel moves towards 0xff with bit 2, 0 with bit 3 (which wins) and 0x80 with
// neither, by at most 2 a read; the analog one is port 2. The brake's bit 0 of port 6 reads 0xff
// when clear.
TEST(Ec020Probe, SuperChasesWheelTurnsTwoARead) {
    BoardRig board("superchs");
    const auto steer = [&] { return board.read<u32>(0x340000) >> 24; };
    set_port(6, 0x10);
    for (int n = 0; n < 64; ++n) steer();
    EXPECT_EQ(steer(), 0x80u);
    set_port(6, 0x14);
    for (int n = 0; n < 62; ++n) steer();
    EXPECT_EQ(steer(), 0xfeu) << "63 reads";
    EXPECT_EQ(steer(), 0xffu) << "64 reads";
    set_port(6, 0x1c);
    EXPECT_EQ(steer(), 0xfdu) << "bit 3 wins";
    EXPECT_EQ((board.read<u32>(0x340000) >> 16) & 0xff, 0xffu);
    set_port(6, 0x01);
    set_port(2, 0x1234);
    const u32 word = board.read<u32>(0x340000);
    EXPECT_EQ(word >> 24, 0x34u);
    EXPECT_EQ((word >> 16) & 0xff, 0u);
}

// A control write of bits 8-15 with bit 9 clear holds the 68000 in reset, with it set lets it
// run; one of the lowest byte alone changes nothing. The 68000 sees dword n as words 2n (upper
// half) and 2n + 1, and its byte writes change only their own byte.
TEST(Ec020Probe, SuperChasesSecondCpuAndItsViewOfTheSharedRam) {
    BoardRig board("superchs");
    constexpr int sub = 2;
    board.write<u32>(0x240000, 0x00000000);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(sub));
    board.write(0x240003, 0xff);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(sub)) << "the lowest byte alone";
    board.write<u32>(0x240000, 0x00000200);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(sub));

    board.write<u32>(0x200000 + 4 * 9, 0x11223344);
    EXPECT_EQ(board.read<u16>(0x800000 + 2 * 18, sub), 0x1122);
    EXPECT_EQ(board.read<u16>(0x800000 + 2 * 19, sub), 0x3344);
    board.write(0x800000 + 2 * 19 + 1, 0xab, sub);
    board.write(0x800000 + 2 * 18, 0xcd, sub);
    EXPECT_EQ(board.read<u32>(0x200000 + 4 * 9), 0xcd2233abu);
}

// Sprite chunks: planes at bits 0, 8, 16 and 24 of 32-bit groups, pixels 0-7 from bit 32 and
// 8-15 from bit 0, rows of 64 bits (Under Fire's fifth plane, the top, half the region on); the
// TC0480SCP's tiles; Under Fire's TC0100SCN tiles of six planes, the two high ones at bits 0 and 1
// of the second half's bytes.
TEST(Ec020Probe, EachLayoutGivesEachPlaneAndPixel) {
    const std::vector<u32> chunk_x = run(32, 8) + run(0, 8);
    const std::vector<u32> scp_x = {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56};
    {
        BoardRig board("gunbustr");
        const u32 sprites = u32(region_bytes(REGION_TYPE_GFX2).size());
        const u32 tiles = u32(region_bytes(REGION_TYPE_GFX1).size());
        expect_layout({0,
                       REGION_TYPE_GFX2,
                       sprites,
                       0,
                       sprites * 8 / 1024,
                       {0, 8, 16, 24},
                       chunk_x,
                       run(0, 16, 64),
                       1024,
                       0,
                       512});
        expect_layout({1,
                       REGION_TYPE_GFX1,
                       tiles,
                       0,
                       tiles * 8 / 1024,
                       {0, 1, 2, 3},
                       scp_x,
                       run(0, 16, 64),
                       1024,
                       0,
                       512});
    }
    BoardRig board("undrfire");
    const u32 sprites = u32(region_bytes(REGION_TYPE_GFX2).size());
    const u32 scn = u32(region_bytes(REGION_TYPE_GFX3).size());
    expect_layout({0,
                   REGION_TYPE_GFX2,
                   sprites,
                   0,
                   sprites * 4 / 1024,
                   {sprites * 4, 0, 8, 16, 24},
                   chunk_x,
                   run(0, 16, 64),
                   1024,
                   0,
                   512});
    expect_layout({2,
                   REGION_TYPE_GFX3,
                   scn,
                   0,
                   scn * 4 / 256,
                   {scn * 4, scn * 4 + 1, 0, 1, 2, 3},
                   {8, 12, 0, 4, 24, 28, 16, 20},
                   run(0, 8, 32),
                   256,
                   0,
                   512});
}

// Each byte a of the TC0100SCN ROMs' last quarter becomes two of the second half: ((a & 3) << 2)
// | (((a >> 2) & 3) << 6), then (((a >> 4) & 3) << 2) | (a & 0xc0), whose bits 7-6 and 3-2 are the
// top two planes of tile 0's first row. Bytes 0x1b and 0xe4 give 0x8c, 0x04, 0x40, 0xc8: pixels
// at bits 8, 12, 0, 4, 24, 28, 16 and 20, each pair times 16.
TEST(Ec020Probe, UnderFiresExtraPlanesSpreadOutOfTheLastQuarter) {
    BoardRig board("undrfire", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX3) return;
        std::ranges::fill(bytes, 0);
        const u32 quarter = 3 * file.region->length / 4;
        if (file.entry->offset > quarter || file.entry->offset + bytes.size() <= quarter) return;
        bytes[quarter - file.entry->offset] = 0x1b;
        bytes[quarter - file.entry->offset + 1] = 0xe4;
    });
    const u32 pens[] = {0, 16, 32, 48, 48, 32, 16, 0};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(decoded_pen(2, 0, x, 0), pens[x]) << x;
}

}  // namespace
}  // namespace vesk
