// The Burger Time family, driven as its programs drive it and compared with places, colours and
// ports worked out by hand from the boards' descriptions.
//
// A character cell at offset o lies in column o / 32 and row o % 32, at (8 (31 - column), 8 row),
// or flipped at (8 column, 8 (31 - row)) turned half round: cell 33 starts at (240, 8), flipped its
// own first pixel is at (15, 247). A sprite with x 100 and y 60 lies at (240 - x, 240 - y - a),
// flipped at (x, y + b - a), turned half round, with a and b the board's two adjustments.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/scheduler.h"
#include "drivers/dataeast/counting_program.h"
#include "drivers/dataeast/edges_8_to_247.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/prom_colors.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u8 data;
};

struct Board {
    const char* game;
    Write flip;
    bool cocktail;       // the flip is taken only with the Cabinet switch at "Cocktail"
    u32 video;           // video RAM
    u32 code;            // of the character whose byte is 0x23
    u32 color;           // of characters and sprites at the start
    u32 sprites;         // sprite 0's flags
    u32 interleave;      // between a sprite's bytes
    int adjust;          // a
    int adjust_flipped;  // b
};

const Board boards[] = {
    {"btime", {0x4002, 0x01}, false, 0x1000, 0x23, 0, 0x1000, 0x20, 1, 0},
    {"cookrace", {0xe000, 0x01}, true, 0xc000, 0x23, 0, 0xc000, 0x20, 1, 0},
    // The video RAM's writer takes the character bank, 1 after a reset, into the code.
    {"lnc", {0x8001, 0x01}, true, 0x3c00, 0x123, 0, 0x3c00, 0x20, 1, 2},
    {"mmonkey", {0x8001, 0x01}, true, 0x3c00, 0x123, 0, 0x3c00, 0x20, 0, 0},
    {"wtennis", {0x8001, 0x01}, true, 0x3c00, 0x123, 0, 0x3c00, 0x20, 0, 0},
    {"bnj", {0x1001, 0x01}, true, 0x4000, 0x23, 0, 0x4000, 0x20, 0, 0},
    // Zoar's colour bank is 0 at the start: its characters and sprites take colour 1.
    {"zoar", {0x9000, 0x80}, false, 0x8000, 0x23, 1, 0x8000, 0x20, 1, 2},
    {"disco", {0x9c00, 0x01}, false, 0x8000, 0x23, 0, 0x8800, 1, 0, 0},
    // Scrambled Egg's board, through the same video: its flip write at 0x2000 in either cabinet.
    {"scregg", {0x2000, 0x01}, false, 0x1000, 0x23, 0, 0x1000, 0x20, 0, 0},
};

void write_sprite(BoardRig& rig, u32 flags, u32 interleave, u8 code) {
    const u8 bytes[] = {0x01, code, 60, 100};
    for (u32 k = 0; k < 4; ++k) rig.write(flags + k * interleave, bytes[k]);
}

TEST(BtimeProbe, CharactersAndSpritesLandWhereEachBoardPutsThem) {
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig rig(b.game, graphics_of(0x00));
        if (b.cocktail) set_switches(3, 0x40);
        for (const bool flipped : {false, true}) {
            rig.write(b.flip.address, flipped ? b.flip.data : 0);
            rig.write(b.video + 33, 0x23);
            write_sprite(rig, b.sprites, b.interleave, 0x45);
            rig.draw();  // Disco No.1 decodes what its RAM holds before the probe marks it
            EXPECT_EQ(corner_of({0, b.code, b.color}), flipped ? pixel(15, 247) : pixel(240, 8))
                << "character " << (flipped ? "flipped" : "upright");
            const Rectangle sprite = flipped
                                         ? pixel(100 + 15, 60 + b.adjust_flipped - b.adjust + 15)
                                         : pixel(140, 180 - b.adjust);
            EXPECT_EQ(corner_of({1, 0x45, b.color}), sprite)
                << "sprite " << (flipped ? "flipped" : "upright");
        }
    }
}

// A sprite partly off each edge of the visible area (columns and lines 8-247), in each of its own
// flips (flags bit 2 x, bit 1 y), upright and flipped. The place of a drawn pixel is chosen, and
// the bytes worked back from it: upright X = 240 - x and Y = 240 - a - y, flipped X = x and Y = y -
// b + a, each taken round 256, since a sprite that runs off the top or the bottom comes back at the
// other (drawn again 256 lines lower upright, 256 higher flipped); the flipped screen inverts both
// own flips.
TEST(BtimeProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    for (const Board& b : boards) {
        for (const bool flipped : {false, true}) {
            for (const EdgeOf8To247& c : edges_of_8_to_247) {
                for (u32 flips = 0; flips < 4; ++flips) {
                    const bool flip_x = flips & 1, flip_y = flips & 2;
                    SCOPED_TRACE(testing::Message()
                                 << b.game << ", " << c.what << (flipped ? ", flipped" : "")
                                 << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
                    BoardRig rig(b.game, graphics_of(0x00));
                    if (b.cocktail) set_switches(3, 0x40);
                    rig.write(b.flip.address, flipped ? b.flip.data : 0);
                    const u8 x = u8(flipped ? c.x : 240 - c.x);
                    const u8 y =
                        u8(flipped ? c.y - b.adjust_flipped + b.adjust : 240 - b.adjust - c.y);
                    const u8 bytes[] = {u8(1 | (flip_y ? 2 : 0) | (flip_x ? 4 : 0)), 0x45, y, x};
                    for (u32 k = 0; k < 4; ++k) rig.write(b.sprites + k * b.interleave, bytes[k]);
                    rig.draw();  // Disco No.1 decodes what its RAM holds before the probe marks it
                    const auto own = [&](int column, int row) {
                        return own_pixel_of({.set = 1, .code = 0x45, .color = b.color},
                                            flip_x != flipped ? 15 - column : column,
                                            flip_y != flipped ? 15 - row : row);
                    };
                    EXPECT_EQ(own(c.column, c.row), c.seen);
                    EXPECT_EQ(own(c.past_column, c.past_row), nowhere);
                }
            }
        }
    }
}

// Zoar's video control sets its colour bank from bits 4-5 (0, 2, 4 or 6), its characters and
// sprites then taking the bank + 1; Disco No.1's from bits 2-3, taken as it stands.
TEST(BtimeProbe, TheColourBankMovesTheCharactersAndSprites) {
    const struct {
        const char* game;
        u32 control;
        u8 data;
        u32 video;
        u32 sprites;
        u32 interleave;
        u32 color;
        int adjust;
    } cases[] = {
        {"zoar", 0x9000, 0x30, 0x8000, 0x8000, 0x20, 7, 1},
        {"zoar", 0x9000, 0x10, 0x8000, 0x8000, 0x20, 3, 1},
        {"disco", 0x9c00, 0x0c, 0x8000, 0x8800, 1, 3, 0},
        {"disco", 0x9c00, 0x08, 0x8000, 0x8800, 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.data));
        BoardRig rig(c.game, graphics_of(0x00));
        rig.write(c.control, c.data);
        rig.write(c.video + 33, 0x23);
        write_sprite(rig, c.sprites, c.interleave, 0x45);
        rig.draw();
        EXPECT_EQ(corner_of({0, 0x23, c.color}), pixel(240, 8));
        EXPECT_EQ(corner_of({1, 0x45, c.color}), pixel(140, 180 - c.adjust));
    }
}

// The flip write of Burger Time and Zoar takes effect in either cabinet; those of Cook Race, Bump
// 'n' Jump and Lock'n'Chase only with the cabinet switch at "Cocktail", Disco No.1's only with it
// at "Upright".
TEST(BtimeProbe, EachFlipWriteTakesEffectInItsCabinetSettings) {
    for (const Board& b : boards) {
        for (const u16 cabinet : {0x00, 0x40}) {
            SCOPED_TRACE(std::string(b.game) + (cabinet ? " cocktail" : " upright"));
            BoardRig rig(b.game, graphics_of(0x00));
            set_switches(3, cabinet);
            rig.write(b.flip.address, b.flip.data);
            rig.write(b.video + 33, 0x23);
            rig.draw();
            const bool takes = std::string_view(b.game) == "disco" ? cabinet == 0
                               : b.cocktail                        ? cabinet != 0
                                                                   : true;
            EXPECT_EQ(corner_of({0, b.code, b.color}), takes ? pixel(15, 247) : pixel(240, 8));
        }
    }
}

// Zoar draws its sprites in two passes: the eight whose bytes lie at video RAM + 0x1f first, then
// the eight at video RAM, each pass from sprite 0 to 7; so a sprite of the second pass covers one
// of the first, and sprite 7 one of the same pass. Bump 'n' Jump, its background on, draws the
// characters whose code byte has bit 7 set behind the sprites and the others in front. Sprite
// code 0x45 is all pen 1, code 0x46 all pen 2, character code 0x85 and 0x05 all pen 3; the sprite
// at (140, 180) shows at (148, 188), in the character cell of column 13 and row 23.
TEST(BtimeProbe, SpritePassesAndCharactersInFrontOfThemStackAsTheBoardDrawsThem) {
    const struct {
        const char* what;
        const char* game;
        std::vector<std::pair<u32, u8>> sprites;  // where a sprite's flags lie, and its code
        std::vector<Write> writes;
        u32 pen;  // at (148, 188)
    } cases[] = {
        {"zoar: the second pass over the first",
         "zoar",
         {{0x8000, 0x45}, {0x801f, 0x46}},
         {},
         8 + 1},
        {"zoar: the second pass over the first, swapped",
         "zoar",
         {{0x801f, 0x45}, {0x8000, 0x46}},
         {},
         8 + 2},
        {"zoar: sprite 7 over sprite 0",
         "zoar",
         {{0x8000 + 7 * 0x80, 0x45}, {0x8000, 0x46}},
         {},
         8 + 1},
        {"zoar: sprite 7 over sprite 0 in the first pass",
         "zoar",
         {{0x801f, 0x45}, {0x801f + 7 * 0x80, 0x46}},
         {},
         8 + 2},
        {"bnj: a character with bit 7 behind the sprite",
         "bnj",
         {{0x4000, 0x45}},
         {{0x4000 + 13 * 32 + 23, 0x85}, {0x5400, 0x01}},
         1},
        {"bnj: a character without bit 7 in front of it",
         "bnj",
         {{0x4000, 0x45}},
         {{0x4000 + 13 * 32 + 23, 0x05}, {0x5400, 0x01}},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.game, graphics_of(0x00));
        fill_element(1, 0x45, 1);
        fill_element(1, 0x46, 2);
        fill_element(0, 0x85, 3);
        fill_element(0, 0x05, 3);
        for (const auto& [flags, code] : c.sprites) write_sprite(rig, flags, 0x20, code);
        for (const Write& w : c.writes) rig.write(w.address, w.data);
        rig.draw();
        EXPECT_EQ(rig.color_at(148, 188), c.pen);
    }
}

// The backgrounds of Burger Time and Zoar: pages of 256 tile codes from the map ROM, 16 to a
// column, page i of the list at o = 256 i - scroll, its byte j at (240 - (o + 16 (j / 16)),
// 16 (j % 16)), flipped at (o + 16 (j / 16), 240 - 16 (j % 16)) turned half round. Burger Time's
// list is (bit 2 of its control | (a + k) & 3), a 1 upright and 0 flipped, its scroll only the
// control's bits 0-1 times 256; Zoar's list is its four scroll RAM bytes.
TEST(BtimeProbe, BackgroundPagesLandWhereTheirScrollPutsThem) {
    const auto at = [](u32 page, u32 column, u32 row, u8 code) {
        return GraphicsBytes{REGION_TYPE_GFX3, 256 * page + 16 * column + row, {code}};
    };
    const struct {
        const char* what;
        const char* game;
        std::vector<Write> writes;
        u8 code;
        Rectangle expected;
    } cases[] = {
        {"page 1 upright", "btime", {{0x4004, 0x10}}, 5, pixel(224, 32)},
        {"page 0 flipped", "btime", {{0x4004, 0x10}, {0x4002, 0x01}}, 6, pixel(31, 223)},
        {"page 5 with the page set", "btime", {{0x4004, 0x14}}, 7, pixel(224, 32)},
        {"page 2 scrolled by 256", "btime", {{0x4004, 0x11}}, 9, pixel(224, 32)},
        {"zoar's first page scrolled by 32",
         "zoar",
         {{0x9800, 3}, {0x9801, 9}, {0x9804, 0x20}, {0x9805, 0x04}},
         10,
         pixel(240, 32)},
        {"zoar's second page scrolled by 32",
         "zoar",
         {{0x9800, 3}, {0x9801, 9}, {0x9804, 0x20}, {0x9805, 0x04}},
         11,
         pixel(16, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.game, graphics_with({at(1, 1, 2, 5), at(0, 1, 2, 6), at(5, 1, 2, 7),
                                            at(2, 1, 2, 9), at(3, 2, 2, 10), at(9, 0, 2, 11)}));
        for (const Write& w : c.writes) rig.write(w.address, w.data);
        EXPECT_EQ(corner_of({2, c.code, 0}), c.expected);
    }
}

// The backgrounds kept in RAM. Bump 'n' Jump's 512 cells of 16 x 16 in a plane 512 wide: cell o
// in column ((o >> 3) & 15) + 16 (o >= 256) and row (o & 7) + 8 (bit 7 of o), at
// (496 - 16 column, 16 row), flipped at (16 column, 240 - 16 row) turned half round; its code the
// byte's top four bits, bit 7 of o above them and 0x20. The plane is moved right by s = 256 (bit
// 1 of the control) - the scroll byte + 511, or 767 - s upright. Cook Race's cells of 8 x 8 lie
// where the characters' do.
TEST(BtimeProbe, TheBackgroundsInRamLandWhereTheirCellsAndScrollPutThem) {
    const struct {
        const char* what;
        const char* game;
        std::vector<Write> writes;
        u32 code;
        Rectangle unflipped;
        Rectangle flipped;
    } cases[] = {
        {"bnj: column 0",
         "bnj",
         {{0x5000 + 5, 0x50}, {0x5400, 0x01}},
         0x25,
         pixel(240, 80),
         pixel(14, 175)},
        {"bnj: column 1 scrolled by 16",
         "bnj",
         {{0x5000 + 13, 0x50}, {0x5400, 0x01}, {0x5800, 16}},
         0x25,
         pixel(240, 80),
         pixel(14, 175)},
        {"bnj: the lower block of rows",
         "bnj",
         {{0x5000 + 0x85, 0x50}, {0x5400, 0x01}},
         0x35,
         pixel(240, 208),
         pixel(14, 47)},
        {"bnj: the second half, its page on",
         "bnj",
         {{0x5000 + 0x105, 0x50}, {0x5400, 0x03}},
         0x25,
         pixel(240, 80),
         pixel(14, 175)},
        {"cookrace", "cookrace", {{0xd400 + 33, 0x45}}, 0x45, pixel(240, 8), pixel(15, 247)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.game, graphics_of(0x00));
        set_switches(3, 0x40);
        for (const bool flipped : {false, true}) {
            rig.write(c.game[0] == 'b' ? 0x1001 : 0xe000, flipped ? 1 : 0);
            for (const Write& w : c.writes) rig.write(w.address, w.data);
            EXPECT_EQ(corner_of({2, c.code, 0}), flipped ? c.flipped : c.unflipped)
                << (flipped ? "flipped" : "upright");
        }
    }
}

// Palette RAM takes the inverted byte as blue in bits 6-7, green in bits 3-5 and red in bits 0-2
// (guns of 33, 71 and 151 for three bits, 71 and 151 for two). The colour PROMs of Zoar, Cook
// Race and Disco No.1 are read the same way, from the start, Lock'n'Chase's with the bits the other
// way round.
TEST(BtimeProbe, ColoursFromPaletteRamAndFromThePromLandInTheirGuns) {
    const auto guns = [](u8 b) { return bbgggrrr(b); };
    const auto reversed = [](u8 b) {
        u8 turned = 0;
        for (int n = 0; n < 8; ++n) turned = u8(turned | bit(b, n) << (7 - n));
        return bbgggrrr(turned);
    };
    const RomFiller prom = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(0x5a + 0x35 * i);
    };
    const u8 prom_7 = u8(0x5a + 0x35 * 7);
    const struct {
        const char* game;
        Write write;
        u32 color;
        Rgb expected;
    } cases[] = {
        {"btime", {0x0c00 + 5, 0x2d}, 5, guns(u8(~0x2d))},
        {"btime", {0x0c00 + 15, 0xd2}, 15, guns(u8(~0xd2))},
        {"bnj", {0x5c00 + 9, 0x96}, 9, guns(u8(~0x96))},
        {"zoar", {}, 7, guns(prom_7)},
        {"cookrace", {}, 7, guns(prom_7)},
        {"lnc", {}, 7, reversed(prom_7)},
        {"disco", {}, 7, guns(prom_7)},
        // The cassette system's palette RAM, seen again every 32 bytes, its halves swapped.
        {"ctsttape", {0xe000, 0x2d}, 16, guns(u8(~0x2d))},
        {"ctsttape", {0xe010 + 3, 0x96}, 3, guns(u8(~0x96))},
        {"ctsttape", {0xe020 + 4, 0xd2}, 20, guns(u8(~0xd2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig rig(c.game, prom);
        if (c.write.address) rig.write(c.write.address, c.write.data);
        const Rgb color = palette_get_color(c.color);
        EXPECT_EQ(color.red, c.expected.red) << c.color;
        EXPECT_EQ(color.green, c.expected.green) << c.color;
        EXPECT_EQ(color.blue, c.expected.blue) << c.color;
    }
}

// Every port, set to a value of its own, read at the address where the board's handler reads it:
// the bits compared are those the board's description gives the port (its vertical blank apart).
TEST(BtimeProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Read {
        u32 address;
        int port;
        u8 bits;
    };
    const auto family = [](u32 p0, u32 p1, u32 p2, u32 p3, u32 p4) {
        return std::vector<Read>{
            {p0, 0, 0x1f}, {p1, 1, 0x1f}, {p2, 2, 0xc7}, {p3, 3, 0x7f}, {p4, 4, 0x1f}};
    };
    const struct {
        const char* game;
        std::vector<Read> reads;
    } cases[] = {
        {"btime", family(0x4000, 0x4001, 0x4002, 0x4003, 0x4004)},
        {"cookrace", family(0xe002, 0xe003, 0xe004, 0xe000, 0xe001)},
        {"cookrace", {{0xe300, 3, 0x7f}}},
        {"lnc", family(0x9000, 0x9001, 0x9002, 0x8000, 0x8001)},
        {"mmonkey", family(0x9000, 0x9001, 0x9002, 0x8000, 0x8001)},
        {"bnj", family(0x1002, 0x1003, 0x1004, 0x1000, 0x1001)},
        {"zoar", family(0x9802, 0x9803, 0x9804, 0x9800, 0x9801)},
        {"disco", family(0x9200, 0x9400, 0x9000, 0x9800, 0x9a00)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig rig(c.game);
        for (int port = 0; port < 6; ++port) set_port(port, own_port_value(port));
        for (const Read& r : c.reads) {
            EXPECT_EQ(rig.read(r.address) & r.bits, own_port_value(r.port) & r.bits)
                << "port " << r.port << " at " << std::hex << r.address;
        }
    }
}

// A coin held for two frames interrupts the main CPU once, when it is first seen: Burger Time
// through its IRQ, the coins active high; Zoar through its IRQ, the coins active low; Lock'n'Chase
// and Bump 'n' Jump through the NMI.
TEST(BtimeProbe, ACoinInterruptsTheMainCpuOnceWhileItIsHeld) {
    const struct {
        const char* game;
        u16 idle;
        u16 coin;
        u32 irqs;
        u32 nmis;
    } cases[] = {
        {"btime", 0x00, 0x40, 1, 0}, {"btime", 0x00, 0x80, 1, 0}, {"zoar", 0xc0, 0x80, 1, 0},
        {"lnc", 0xc0, 0x40, 0, 1},   {"bnj", 0xc0, 0x80, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.coin));
        BoardRig rig(c.game, counting_program());
        for (const u16 value : {c.idle, c.coin, c.coin, c.idle, c.idle}) {
            set_port(2, value);
            rig.run_frames(1);
        }
        EXPECT_EQ(rig.read(0x10), c.irqs);
        EXPECT_EQ(rig.read(0x11), c.nmis);
    }
}

// Lock'n'Chase's reset sets its character bank to 1 again, whatever the program left there: a
// character written after it takes codes from 0x100.
TEST(BtimeProbe, LockNChasesResetSetsItsCharacterBank) {
    BoardRig rig("lnc", graphics_of(0x00));
    rig.write(0x8003, 0x02);
    request_machine_reset();
    rig.run_frames(1);
    rig.write(0x3c00 + 33, 0x23);
    rig.draw();
    EXPECT_EQ(corner_of({0, 0x123, 0}), pixel(240, 8));
}

// Lock'n'Chase's sound CPU takes its 16 NMIs a frame only while bit 3 of the last video control
// write is set; the video control is taken in either cabinet for that bit.
TEST(BtimeProbe, LockNChasesSoundNmiFollowsItsEnableBit) {
    BoardRig rig("lnc", counting_program(0, REGION_TYPE_CPU2));
    rig.run_frames(2);
    EXPECT_EQ(rig.read(0x11, 1), 0) << "off at the start";
    rig.write(0x8001, 0x08);
    rig.run_frames(2);
    const u8 on = rig.read(0x11, 1);
    EXPECT_GE(on, 16);
    EXPECT_LE(on, 32);
    rig.write(0x8001, 0x00);
    rig.run_frames(1);
    const u8 stopped = rig.read(0x11, 1);
    rig.run_frames(2);
    EXPECT_EQ(rig.read(0x11, 1), stopped);
}

}  // namespace
}  // namespace vesk
