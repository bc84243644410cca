// The Home Data boards against the values their description gives: each layer's tile pixel by pixel
// where its cell puts it, mirrored by its attribute and by the screen flip; the layer order; the
// bank bytes that extend the tile numbers; the colour words bit by bit; the blitter's stream; the
// program banks; and the ports where the microcontroller's stand-in answers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cpu_interface.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/homedata/blit.h"
#include "support/element_probe.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A tile's row 0 and row 7: one byte a pixel, a different bit for every pixel of the first row.
const std::vector<u8> tile_rows = [] {
    std::vector<u8> tile(64, 0);
    for (int x = 0; x < 8; ++x) tile[x] = u8(1 << x), tile[56 + x] = u8(0x30 + x);
    return tile;
}();

struct LayerCase {
    const char* game;
    int layer;
    int set;  // its graphics region, counted from 0
    u32 base;
    u32 attribute_at;  // of the cell at row 5, column 3
    u32 code_at;
    u8 attribute;  // colour 3, tile bits 8 and up = 1
    u8 x_flip;     // the attribute's mirror bit, if it has one
};

// The cell at row 5, column 3 lies at (24, 40). Tile 0x105 in colour 3 gives pen base + 3 x 256 +
// the pixel's byte. The attribute's bit 7 mirrors it on Reikai Doushi; register 1's bit 7 flips
// every tile in both axes where it stands.
TEST(HomedataProbe, EachLayersTileLandsPixelByPixelWithItsFlips) {
    const LayerCase cases[] = {
        {"reikaids", 0, 3, 24576, 4 * 163 + 0, 0x1000 + 4 * 163 + 0, 0x0d, 0x80},
        {"reikaids", 1, 2, 16384, 4 * 163 + 1, 0x1000 + 4 * 163 + 1, 0x0d, 0x80},
        {"reikaids", 2, 1, 8192, 4 * 163 + 2, 0x1000 + 4 * 163 + 2, 0x0d, 0x80},
        {"reikaids", 3, 0, 0, 4 * 163 + 3, 0x1000 + 4 * 163 + 3, 0x0d, 0x80},
        {"mjkojink", 0, 0, 0, 2 * 323, 2 * 323 + 1, 0x19, 0},
        {"mjkojink", 1, 1, 16384, 0x1000 + 2 * 323, 0x1000 + 2 * 323 + 1, 0x19, 0},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " layer " << c.layer);
        const bool mahjong = c.game[0] == 'm';
        const GraphicsBytes fill{REGION_TYPE_GFX1 + c.set, 0x105 * 64, tile_rows};
        BoardRig board(c.game,
                       mahjong ? interleaved_graphics_with(4, {fill}) : graphics_with({fill}));
        board.write(c.attribute_at, c.attribute);
        board.write(c.code_at, 0x05);
        const u32 colour = c.base + 3 * 256;
        struct Facing {
            u8 attribute_flip;
            u8 screen_flip;
            bool mirrored;
            bool upside_down;
        };
        std::vector<Facing> facings = {{0, 0, false, false}, {0, 0x80, true, true}};
        if (c.x_flip) {
            facings.push_back({c.x_flip, 0, true, false});
            facings.push_back({c.x_flip, 0x80, false, true});
        }
        for (const Facing& f : facings) {
            SCOPED_TRACE(testing::Message()
                         << "flips " << int(f.attribute_flip) << " " << int(f.screen_flip));
            board.write(c.attribute_at, c.attribute | f.attribute_flip);
            board.write(0x7ff1, f.screen_flip);
            board.draw();
            for (int x = 0; x < 8; ++x) {
                const int at = f.mirrored ? 31 - x : 24 + x;
                EXPECT_EQ(board.color_at(at, f.upside_down ? 47 : 40), colour + (1u << x)) << x;
                EXPECT_EQ(board.color_at(at, f.upside_down ? 40 : 47), colour + 0x30 + x) << x;
            }
        }
    }
}

// A tile of one pen all over: for the order of the layers.
GraphicsBytes solid(int set, u32 tile, u8 pen) {
    return {REGION_TYPE_GFX1 + set, tile * 64, std::vector<u8>(64, pen)};
}

// Reikai Doushi draws layer 2 whole, then of layers 0, 3 and 1 only the tiles of a colour other
// than 0, each over the last; pen 255 of those three lets what lies behind show.
TEST(HomedataProbe, ReikaiDoushisLayersStackTwoZeroThreeOne) {
    BoardRig board("reikaids",
                   graphics_with({solid(3, 1, 0x10), solid(2, 1, 0x11), solid(1, 1, 0x12),
                                  solid(0, 1, 0x13), solid(2, 2, 0xff)}));
    const u32 cell = 163;  // at (24, 40)
    const auto put = [&](int layer, u8 colour, u8 code) {
        board.write(4 * cell + layer, u8(colour << 2));
        board.write(0x1000 + 4 * cell + layer, code);
    };
    for (int layer = 0; layer < 4; ++layer) put(layer, 1, 1);
    struct Step {
        int layer;
        u8 colour;
        u8 code;
        u32 seen;  // the pen at the cell afterwards
    } const steps[] = {
        {1, 1, 1, 16384 + 256 + 0x11},  // all four: layer 1 in front
        {1, 1, 2, 0 + 256 + 0x13},      // its pen 255: layer 3 shows through
        {1, 0, 1, 0 + 256 + 0x13},      // colour 0: layer 1 is not drawn
        {3, 0, 1, 24576 + 256 + 0x10},  // then layer 0
        {0, 0, 1, 8192 + 256 + 0x12},   // and the back layer
        {2, 0, 1, 8192 + 0x12},         // drawn whatever its colour
    };
    for (const Step& s : steps) {
        put(s.layer, s.colour, s.code);
        board.draw();
        EXPECT_EQ(board.color_at(27, 43), s.seen) << "layer " << s.layer;
    }
}

// The two bytes written in turn at 0x8005 extend each layer's tile number by its own bits: byte 0
// bits 0-2 layer 3 (x 1024), bits 3-6 layer 1; byte 1 bits 0-2 layer 2, bits 3-7 layer 0.
// Mahjong Kojinkyouju's byte at 0x8007: the low nibble layer 0 (x 2048), the high layer 1.
TEST(HomedataProbe, TheBankBytesExtendEachLayersTileNumbers) {
    {
        BoardRig board("reikaids",
                       graphics_with({solid(0, 2 * 1024 + 7, 0x21), solid(2, 11 * 1024 + 7, 0x22),
                                      solid(1, 3 * 1024 + 7, 0x23), solid(3, 5 * 1024 + 7, 0x24)}));
        board.write(0x8005, 0x5a);  // byte 0
        board.write(0x8005, 0x2b);  // byte 1
        const u32 seen[4] = {24576 + 256 + 0x24, 16384 + 256 + 0x22, 8192 + 256 + 0x23,
                             0 + 256 + 0x21};
        for (int layer = 0; layer < 4; ++layer) {
            SCOPED_TRACE(layer);
            for (int other = 0; other < 4; ++other) board.write(4 * 163 + other, 0);
            board.write(4 * 163 + layer, 1 << 2);
            board.write(0x1000 + 4 * 163 + layer, 7);
            board.draw();
            EXPECT_EQ(board.color_at(26, 42), seen[layer]);
        }
    }
    {
        BoardRig board("mjkojink", interleaved_graphics_with(4, {solid(0, 9 * 2048 + 7, 0x31),
                                                                 solid(1, 4 * 2048 + 7, 0x32)}));
        board.write(0x8007, 0x49);
        for (int layer = 0; layer < 2; ++layer) {
            SCOPED_TRACE(layer);
            board.write(0x1000 * layer + 2 * 323, 1 << 3);
            board.write(0x1000 * layer + 2 * 323 + 1, 7);
        }
        board.draw();
        EXPECT_EQ(board.color_at(26, 42), 16384 + 256 + 0x32u);
        board.write(0x1000 + 2 * 323, 0);  // layer 1 in colour 0 is not drawn
        board.draw();
        EXPECT_EQ(board.color_at(26, 42), 256 + 0x31u);
    }
}

// One colour a big-endian word of the PROM pair, 5 bits a gun widened as (c << 3) | (c >> 2).
// Reikai Doushi: green bits 15-12 and 3, red 11-8 and 2, blue 7-4 and 1. Mahjong Kojinkyouju:
// green 15-11, red 10-6, blue 5-1. Bit 0 of both is not used.
TEST(HomedataProbe, EachColourWordGivesItsGunsBitByBit) {
    struct Case {
        const char* game;
        u16 word;
        Rgb colour;
    } const cases[] = {
        {"reikaids", 0x8000, {0, 132, 0}}, {"reikaids", 0x0008, {0, 8, 0}},
        {"reikaids", 0x0100, {16, 0, 0}},  {"reikaids", 0x0004, {8, 0, 0}},
        {"reikaids", 0x0010, {0, 0, 16}},  {"reikaids", 0x0002, {0, 0, 8}},
        {"reikaids", 0x0001, {0, 0, 0}},   {"reikaids", 0xffff, {255, 255, 255}},
        {"mjkojink", 0x8000, {0, 132, 0}}, {"mjkojink", 0x0800, {0, 8, 0}},
        {"mjkojink", 0x0400, {132, 0, 0}}, {"mjkojink", 0x0040, {8, 0, 0}},
        {"mjkojink", 0x0020, {0, 0, 132}}, {"mjkojink", 0x0002, {0, 0, 8}},
        {"mjkojink", 0x0001, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.word);
        // Colour 0x1234 holds the word: its high byte from the first file, its low from the second.
        BoardRig board(c.game, [&](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_PROMS) return;
            std::ranges::fill(bytes, 0);
            bytes[0x1234] = file.entry->offset % 2 == 0 ? u8(c.word >> 8) : u8(c.word);
        });
        EXPECT_EQ(palette_get_color(0x1234), c.colour);
    }
}

// Two cells given one by one, a skip (its value byte read and dropped), three counting up, two
// alike, the end. Reikai Doushi's skip 0xbf passes 0x80 - 0x3f = 65 cells; Mahjong Kojinkyouju's
// 0x40 - 0x3f = 1.
const std::vector<u8> stream = {0x3e, 0x11, 0x12, 0xbf, 0x99, 0x7d, 0x20, 0xfe, 0x30, 0x00};

struct Written {
    int row;
    int column;
    u8 value;
};

// Cells run 64 to a row from (x, y), and only those inside the layer are written; with page 0
// shown the blit goes to the other page (or, on Mahjong Kojinkyouju, the RAM above its layers).
TEST(HomedataProbe, TheBlitterUnpacksItsStreamIntoTheHiddenMaps) {
    struct Case {
        const char* game;
        u8 rom_bank;  // register 14, or the byte at 0x8005
        u32 rom_at;
        u16 dest;
        u32 base;   // the target's first byte
        u32 width;  // cells a row
        u32 step;   // bytes a cell
        std::vector<Written> written;
    } const cases[] = {
        // Layer 1, codes, at (2, 3), into page 1.
        {"reikaids",
         0,
         0x0100,
         0x4309,
         0x3001,
         32,
         4,
         {{3, 2, 0x11},
          {3, 3, 0x12},
          {4, 5, 0x20},
          {4, 6, 0x21},
          {4, 7, 0x22},
          {4, 8, 0x30},
          {4, 9, 0x30},
          {3, 4, 0},
          {4, 4, 0},
          {4, 10, 0}}},
        // The same as attributes, mirrored: columns from 31 down, each value with bit 7.
        {"reikaids",
         0,
         0x0100,
         0x8309,
         0x2001,
         32,
         4,
         {{3, 29, 0x91}, {3, 28, 0x92}, {4, 26, 0xa0}, {4, 24, 0xa2}, {4, 22, 0xb0}, {3, 2, 0}}},
        // Mirrored codes keep their values.
        {"reikaids", 0, 0x0100, 0xc309, 0x3001, 32, 4, {{3, 29, 0x11}, {4, 26, 0x20}}},
        // At (-1, -1) from the third bank of the data ROM: the first row and column fall outside.
        {"reikaids",
         6,
         0x20100,
         0x3ffe,
         0x2002,
         32,
         4,
         {{0, 2, 0x20}, {0, 3, 0x21}, {0, 6, 0x30}, {0, 7, 0}, {0, 1, 0}}},
        // Byte 1 of a cell at (2, 3) of layer 0 from data bank 2; page 0 shown, so above the
        // layers.
        {"mjkojink",
         0x20,
         0x10100,
         0x0305,
         0x2001,
         64,
         2,
         {{3, 2, 0x11}, {3, 3, 0x12}, {3, 5, 0x20}, {3, 7, 0x22}, {3, 9, 0x30}, {3, 4, 0}}},
        // Layer 1's attributes at (-1, 0).
        {"mjkojink", 0, 0x0100, 0x40fe, 0x3000, 64, 2, {{0, 0, 0x12}, {0, 3, 0x21}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.dest);
        BoardRig board(c.game, region_with(REGION_TYPE_USER1, {{c.rom_at, stream}}));
        board.write(c.game[0] == 'r' ? 0x7ffe : 0x8005, c.rom_bank);
        homedata_blit(board, c.dest, u16(c.rom_at));
        for (const Written& w : c.written) {
            EXPECT_EQ(board.read(c.base + (w.row * c.width + w.column) * c.step), w.value)
                << w.row << " " << w.column;
        }
    }
}

// The register window runs from 0x7ff0 (register 0) to 0x7fff (register 15, which starts the
// blitter); the parameter ring takes only 0x8006. Writes beside them (0x8004, 0x8007 and 0x8008
// between the parameters, register 14 and 0x7fef below the window) start nothing and leave the
// ring as it was, so the blit at 0x7fff draws layer 1's codes at (2, 3) of page 1 from the stream.
// Mahjong Kojinkyouju's registers 1 and 3 beside its key matrix read back as written.
TEST(HomedataProbe, TheRegisterAndBlitterPortsAtTheirEdges) {
    {
        BoardRig board("reikaids", region_with(REGION_TYPE_USER1, {{0x0100, stream}}));
        const u32 cell = 0x3001 + (3 * 32 + 2) * 4;
        for (const u8 byte : {0x43, 0x09, 0x01, 0x00}) {
            board.write(0x8006, byte);
            for (const u32 beside : {0x8004u, 0x8007u, 0x8008u}) board.write(beside, 0x77);
        }
        board.write(0x7ffe, 0x00);
        board.write(0x7fef, 0x00);
        EXPECT_EQ(board.read(cell), 0x00) << "no blit before register 15";
        board.write(0x7fff, 0x00);
        EXPECT_EQ(board.read(cell), 0x11);
        board.write(0x7ff0, 0x5a);
        EXPECT_EQ(board.read(0x7ff0), 0x5a);
        EXPECT_EQ(board.read(0x7ffe), 0x00);
    }
    BoardRig mahjong("mjkojink");
    for (const u32 reg : {0x7ff1u, 0x7ff3u}) {
        mahjong.write(reg, u8(reg));
        EXPECT_EQ(mahjong.read(reg), u8(reg)) << std::hex << reg;
    }
    EXPECT_EQ(mahjong.read(0x7ff2), 0x80) << "the key matrix's marker";
}

// Once a frame has been drawn Mahjong Kojinkyouju's blits go to the layers shown, and the picture
// shows them.
TEST(HomedataProbe, AMahjongBlitAfterAFrameShowsOnItsLayer) {
    BoardRig board("mjkojink", [](const RomFile& file, std::span<u8> bytes) {
        region_with(REGION_TYPE_USER1,
                    {{0x0100, {0x3f, 0x09, 0x00}}, {0x0110, {0x3f, 0x08, 0x00}}})(file, bytes);
        if (file.region->region == REGION_TYPE_GFX1 || file.region->region == REGION_TYPE_GFX2)
            std::ranges::fill(bytes, 0x07);
    });
    board.draw();
    homedata_blit(board, 0x0304,
                  0x0100);  // attributes of layer 0 at (2, 3): colour 1, tile bits 8-10 = 1
    homedata_blit(board, 0x0305, 0x0110);  // its code byte: 8
    EXPECT_EQ(board.read(2 * (3 * 64 + 2)), 0x09);
    board.draw();
    EXPECT_EQ(board.color_at(16, 24), 0x107u);
}

// Bank values 0-6 put 16 KB banks of the file's first 0x1c000 bytes at 0x8000; 7 and over its
// fixed part, which also stands at 0xc000.
TEST(HomedataProbe, TheProgramBanksAndTheFixedPart) {
    // Each byte gives the 16 KB piece of the file it comes from, and its low address bits.
    BoardRig board("reikaids", numbered_regions({REGION_TYPE_CPU1}, [](u32 offset) {
                       return u8(((offset - 0x10000) >> 14) << 4 | (offset & 0xf));
                   }));
    EXPECT_EQ(board.read(0xc003), 0x73);
    for (const u8 bank : {0, 1, 6, 7, 0xff}) {
        board.write(0x8000, bank);
        EXPECT_EQ(board.read(0x8003), bank > 6 ? 0x73 : u8(bank << 4 | 3)) << int(bank);
    }
}

// Reikai Doushi's 0x7801 and 0x7802 give the players' ports; at a PC the stand-in does not know,
// 0x7803 answers by the last command: 0xdc port 2; 0x80 the complemented switch bank of port 3,
// then of port 4, two bits at a time between fixed bytes; 0xea its counter's low bit, the bank
// select back at port 3.
TEST(HomedataProbe, ReikaiDoushisPortsAndSwitchesWhereTheProgramReadsThem) {
    BoardRig board("reikaids");
    set_port(0, 0x5a);
    set_port(1, 0xa3);
    set_port(2, 0x3c);
    set_switches(3, 0x93);
    set_switches(4, 0x6e);
    EXPECT_EQ(board.read(0x7801), 0x5a);
    EXPECT_EQ(board.read(0x7802), 0xa3);
    board.write(0x8002, 0xdc);
    EXPECT_EQ(board.read(0x7803), 0x3c);
    board.write(0x7800, 0x42);
    EXPECT_EQ(board.read(0x7800), 0x42);

    const auto answers = [](u8 latch) {
        std::vector<u8> out;
        for (u32 c = 0; c < 42; ++c) {
            const u32 step = c / 3;
            u8 value = c % 3 == 0 ? 1 : 0;
            if (c % 3 == 2) {
                if (step == 0 || step == 10 || step == 11) value = 2;
                if (step >= 2 && step <= 9) value = u8(2 * (latch >> (step - 2) & 1));
            }
            out.push_back(value);
        }
        return out;
    };
    bool done_once = false;
    for (const u8 bank : {u8(0x93), u8(0x93), u8(0x6e)}) {
        SCOPED_TRACE(int(bank));
        board.write(0x8002, 0x80);
        std::vector<u8> read;
        for (int i = 0; i < 42; ++i) read.push_back(board.read(0x7803));
        EXPECT_EQ(read, answers(u8(~bank)));
        if (!done_once) {
            board.write(0x8002, 0xea);  // the next 0x80 reads port 3 again, not port 4
            done_once = true;
        }
    }
    board.write(0x8002, 0xea);
    for (const u8 bit : {0, 1, 0, 1}) EXPECT_EQ(board.read(0x7803), bit);
}

// At the PCs the stand-in knows, 0x7803 answers by the PC: port 2; the shown page x 8; a 1 or a 0;
// and at 0xc2a0 0 in any period of the frame but its last (the board stands in its first, 15 still
// to come), the shown page kept. Mahjong Kojinkyouju's 0x7801: the shown page x 128 at 0xed13; at
// 0xf90d 64, but in period 15 0 with page 1 shown; 0 elsewhere.
TEST(HomedataProbe, ThePortAnswersByTheProgramCounter) {
    struct Read {
        u32 pc;
        u32 address;
        u8 value;
    };
    const auto reads_at = [](BoardRig& board, std::initializer_list<Read> reads) {
        for (const Read& r : reads) {
            cpunum_set_reg(0, REG_PC, r.pc);
            EXPECT_EQ(board.read(r.address), r.value) << std::hex << r.pc;
        }
    };
    {
        BoardRig board("reikaids", graphics_with({solid(1, 1, 0x51)}));
        set_port(2, 0x3c);
        board.write(0x8002, 0x80);  // a command whose answers are not port 2's
        board.write(0x1000 + 4 * 163 + 2, 1);
        board.draw();
        EXPECT_EQ(board.color_at(26, 42), 8192 + 0x51u);
        reads_at(board, {{0x9385, 0x7803, 0x3c},
                         {0x938c, 0x7803, 0x3c},
                         {0x9395, 0x7803, 0x3c},
                         {0x939e, 0x7803, 0x3c},
                         {0x93ee, 0x7803, 0},
                         {0x9cfc, 0x7803, 1},
                         {0x9d26, 0x7803, 1},
                         {0x9d50, 0x7803, 1},
                         {0x9d12, 0x7803, 0},
                         {0x9d3c, 0x7803, 0},
                         {0x9d66, 0x7803, 0},
                         {0xc2a0, 0x7803, 0},
                         {0x93ee, 0x7803, 0}});
        board.draw();
        EXPECT_EQ(board.color_at(26, 42), 8192 + 0x51u);
    }
    {
        BoardRig board("mjkojink");
        reads_at(board, {{0xed13, 0x7801, 0},
                         {0x1234, 0x7801, 0},
                         {0xf90d, 0x7801, 0},
                         {0xed13, 0x7801, 0x80}});
    }
}

// Mahjong Kojinkyouju's register 2: a marker, a row of keys, a blank, for ports 0, 1 and 2 in
// turn, round again; command "V" starts it over.
TEST(HomedataProbe, MahjongKeyRowsComeRoundInTurn) {
    BoardRig board("mjkojink");
    set_port(0, 0x5a);
    set_switches(1, 0xa3);
    set_port(2, 0x1d);
    const u8 row0 = board.read(0x7ff2);
    EXPECT_EQ(row0, 0x80);
    const u8 expected[] = {0x5a, 0, 0x80, 0xa3, 0, 0x80, 0x1d, 0, 0x80, 0x5a};
    for (const u8 value : expected) EXPECT_EQ(board.read(0x7ff2), value);
    board.write(0x8002, 0x56);
    EXPECT_EQ(board.read(0x7ff2), 0x80);
    EXPECT_EQ(board.read(0x7ff2), 0x5a);
    EXPECT_EQ(board.read(0x7802), 0);
    EXPECT_EQ(board.read(0x7803), 0);
}

// The bank bytes and the maps come back with a loaded state, and the picture with them.
TEST(HomedataProbe, ALoadedStateShowsTheSavedBanksAndMaps) {
    BoardRig board("reikaids", graphics_with({solid(0, 1024 + 1, 0x41), solid(0, 1, 0x42)}));
    board.write(4 * 163 + 3, 1 << 2);
    board.write(0x1000 + 4 * 163 + 3, 1);
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(0x8005, 0x01);
            board.write(0x8005, 0x00);
        },
        [&] {
            board.write(0x8005, 0x00);
            board.write(0x8005, 0x00);
        },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(26, 42)};
        });
}

}  // namespace
}  // namespace vesk
