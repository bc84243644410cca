// Omori's two Z80 boards against the values their description gives: the graphics sets bit by bit,
// each layer and a sprite where their cells and the flip put them, the sprites' order and Popper's
// bands, Popper's split tiles before and behind the sprites, the PROM colours, the ports, the
// sound CPU's interrupt and latch, and the graphics bank after a state load.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "audio/psg/ay8910.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/flip_sweep.h"
#include "support/hashed_rom.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/ram_windows.h"
#include "support/reset_probe.h"
#include "support/sprite_edges.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(OmoriProbe, EachSetDecodesFromItsOffsets) {
    {
        BoardRig board("carjmbre");
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x2000,
                       0,
                       512,
                       {0, 0x1000 * 8},
                       run(0, 8),
                       run(0, 8, 8),
                       64,
                       0,
                       16});
        expect_layout({1,
                       REGION_TYPE_GFX2,
                       0x4000,
                       0,
                       256,
                       {0x2000 * 8, 0},
                       run(0, 8) + run(32768, 8),
                       run(0, 16, 8),
                       128,
                       0,
                       16});
    }
    BoardRig board("popper");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x2000,
                   0,
                   512,
                   {0, 4},
                   run(8, 4) + run(0, 4),
                   run(0, 8, 16),
                   128,
                   0,
                   16});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x4000,
                   0,
                   256,
                   {0, 0x2000 * 8},
                   run(8, 8) + run(0, 8),
                   run(0, 16, 16),
                   256,
                   0,
                   16});
}

// 64 colours, bits 0-2 red and 3-5 green through 0x21, 0x47, 0x97; blue 0x47, 0x97 from bits 6-7
// on Car Jamboree, 0x97, 0x68 on Popper.
TEST(OmoriProbe, ThePromsGiveTheColours) {
    for (const bool popper : {false, true}) {
        BoardRig board(popper ? "popper" : "carjmbre", hashed_regions({REGION_TYPE_PROMS}));
        for (const u32 i : {1u, 2u, 37u, 63u}) {
            const u8 b = hashed_byte(i);
            EXPECT_EQ(palette_get_color(i), popper ? bbgggrrr(b, {0x97, 0x68}) : bbgggrrr(b))
                << (popper ? "popper " : "carjmbre ") << i;
        }
    }
}

// The sound CPU's two AY-3-8910s: register 2 of the first set to 0x5a through its select and
// data (at `first` and the next address), of the second to 0xa5, and then a byte at each address
// `beside` them, which must reach neither chip.
struct AyPorts {
    u32 first, second;
    std::vector<u32> beside;
    bool io;  // the sound CPU's ports rather than its memory
};

void expect_ay_ports(BoardRig& board, const AyPorts& ports) {
    const auto put = [&](u32 at, u8 data) {
        if (ports.io) {
            board.out(at, data, 1);
        } else {
            board.write(at, data, 1);
        }
    };
    put(ports.first, 2);
    put(ports.first + 1, 0x5a);
    put(ports.second, 2);
    put(ports.second + 1, 0xa5);
    for (const u32 at : ports.beside) put(at, 0x07);
    EXPECT_EQ(AY8910_read(0), 0x5a);
    EXPECT_EQ(AY8910_read(1), 0xa5);
}

// --- Car Jamboree -------------------------------------------------------------------------------

void carjmbre_flip(BoardRig& b, bool on) { b.write(0x8807, on ? 0x40 : 0); }

// Cell (3, 2) at (24, 16), tile code + 256 x attribute bit 7, colour attribute & 7; a sprite in
// colour attribute & 7 (bits 3-5 set beside it) at (x - 7, 241 - y), turned to ((482 - sx) & 0xff,
// 242 - sy) with both flips inverted.
TEST(CarjmbreProbe, TheLayerAndASpriteLandAndFace) {
    expect_places(
        {"carjmbre",
         writes({writes_at(0x9000 + 2 * 32 + 3, {0x05}), writes_at(0x9400 + 2 * 32 + 3, {0xfb}),
                 writes_at(0x9800 + 4 * 6, {100, 0x09, 0x3d, 60}),
                 writes_at(0x9800 + 4 * 7, {100, 0x0a, 0x46, 120}),
                 writes_at(0x9800 + 4 * 8, {150, 0x0b, 0x87, 120})}),
         carjmbre_flip,
         {{"tile", {0, 0x105, 3}, pixel(24, 16), pixel(231, 239)},
          {"sprite", {1, 0x09, 5}, pixel(53, 141), pixel(173 + 15, 101 + 15)},
          {"sprite, flip x", {1, 0x0a, 6}, pixel(113 + 15, 141), pixel(113, 116)},
          {"sprite, flip y", {1, 0x0b, 7}, pixel(113, 91 + 15), pixel(113 + 15, 151)}}});
}

// A sprite shows only for y from 3 to 0xfc (at the bottom, y 2 would be seen at line 239; the top
// end lies off the screen either way). Entries 22 down to 0 are drawn in turn, then entry 23 over
// them all.
TEST(CarjmbreProbe, SpritesShowWithinTheirLinesAndStackInTheirOrder) {
    for (const int y : {2, 3}) {
        BoardRig board("carjmbre", graphics_of(0));
        board.write_bytes(0x9800 + 4 * 4, {u8(y), 0x09, 0x05, 60});
        EXPECT_EQ(corner_of({1, 0x09, 5}), y == 2 ? nowhere : pixel(53, 238)) << y;
    }
    const auto two = [](u32 top, u32 under, u8 top_colour, u8 under_colour) {
        return writes({writes_at(0x9800 + 4 * under, {100, 0x01, under_colour, 60}),
                       writes_at(0x9800 + 4 * top, {100, 0x01, top_colour, 60})});
    };
    const Stack stacks[] = {
        {"entry 0 over entry 5", two(0, 5, 2, 3), 2 * 4 + 1},
        {"entry 0 over entry 5, colours swapped", two(0, 5, 3, 2), 3 * 4 + 1},
        {"entry 23 over entry 0", two(23, 0, 4, 5), 4 * 4 + 1},
        {"entry 23 over entry 0, colours swapped", two(23, 0, 5, 4), 5 * 4 + 1},
        {"a sprite over the layer",
         writes({writes_at(0x9000 + 17 * 32 + 7, {0x01}), writes_at(0x9800, {100, 0x01, 2, 60})}),
         2 * 4 + 1},
    };
    expect_stacks("carjmbre", stacks, 60, 145, {{0, 1}, {1, 1}});
}

// The register takes the complement of each byte; its low byte L lights pen 0 of every colour with
// red = green = (L x 0x50) & 0xff and blue 0x50 while L is nonzero.
TEST(CarjmbreProbe, TheBackgroundColourLightsEveryPenZero) {
    BoardRig board("carjmbre", hashed_regions({REGION_TYPE_PROMS}));
    const Rgb untouched = palette_get_color(1);
    struct Step {
        u32 address;
        u8 data;
        Rgb pen0;
    } const steps[] = {
        {0x8805, 0xfe, {0x50, 0x50, 0x50}},
        {0x8805, 0xfc, {0xf0, 0xf0, 0x50}},
        {0x8806, 0x12, {0xf0, 0xf0, 0x50}},
        {0x8805, 0xff, {0, 0, 0}},
    };
    for (const Step& s : steps) {
        board.write(s.address, s.data);
        for (const u32 pen : {0u, 4u, 60u}) {
            EXPECT_EQ(palette_get_color(pen), s.pen0) << std::hex << int(s.data) << " pen " << pen;
        }
        EXPECT_EQ(palette_get_color(1), untouched);
    }
}

// The main CPU's NMI each frame while 0x8803 enables it, as a reset leaves it; the sound CPU's
// IRQ each frame, and the latch at 0xb800 read at its port 0.
TEST(CarjmbreProbe, TheInterruptsAndTheSoundLatch) {
    expect_port_reads("carjmbre", {{0xa000, 0}, {0xa800, 1}, {0xb800, 2}});
    const Z80Counters main{.stack = 0x8800, .nmi = 0x8000, .irq = 0x8001};
    const Z80Counters sound{.stack = 0x2800, .nmi = 0x2000, .irq = 0x2001};
    BoardRig board("carjmbre",
                   counting_programs({{REGION_TYPE_CPU1, main}, {REGION_TYPE_CPU2, sound}}));
    expect_channel_levels({{{"AY-8910", 12}}});
    board.write(0x8803, 0);
    board.run_frames(2);
    EXPECT_EQ(main.taken_over(board, 0, 2).nmis, 0u) << "no NMI while disabled";
    board.write(0x8803, 1);
    board.run_frames(1);
    const Z80Taken main_from = main.taken(board), sound_from = sound.taken(board, 1);
    board.run_frames(3);
    EXPECT_EQ(main.since(main_from, board).nmis, 3u);
    EXPECT_EQ(sound.since(sound_from, board, 1).irqs, 3u);
    board.write(0xb800, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x00, 1), 0x5a);
    // A machine reset enables the NMI again.
    board.write(0x8803, 0);
    request_machine_reset();
    board.run_frames(1);
    const u8 after_reset = board.read(0x8000);
    board.run_frames(2);
    EXPECT_EQ(u8(board.read(0x8000) - after_reset), 2);
}

// --- Popper -------------------------------------------------------------------------------------

void popper_flip(BoardRig& b, bool on) { b.write(0xe001, on ? 0x80 : 0); }

// Cells lie column by column: the main layer's column 5, row 3 at (40, 24), colour attribute & 0x0f
// for pens 1-3, tile code + 256 x the bank; the side layer's column 1 at (8, 24), or in the last
// 16 columns when turned. Sprite 448 (band 14) at (x, 240 - y), turned to (248 - x, y + 2).
TEST(PopperProbe, EachLayerAndASpriteLandAndFace) {
    expect_places(
        {"popper",
         writes({writes_at(0xc200 + 5 * 32 + 3, {0x05}), writes_at(0xca00 + 5 * 32 + 3, {0x03}),
                 writes_at(0xc1c0 + 1 * 32 + 3, {0x06}), writes_at(0xc9c0 + 1 * 32 + 3, {0x04}),
                 writes_at(0xe003, {1}), writes_at(0xd000 + 4 * 448, {0x18, 0x09, 0x05, 100}),
                 writes_at(0xd000 + 4 * 449, {0x14, 0x0a, 0x46, 60})}),
         popper_flip,
         {{"main layer", {0, 0x105, 3}, pixel(40, 24), pixel(223, 231)},
          {"side layer", {0, 0x106, 4}, pixel(8, 24), pixel(255, 231)},
          {"sprite", {1, 0x09, 5}, pixel(100, 216), pixel(148 + 15, 26 + 15)},
          {"sprite, flip x", {1, 0x0a, 6}, pixel(60 + 15, 220), pixel(188, 22 + 15)}}});
}

// An entry counts only in its band of 16 lines: entry 32n takes y from 0xf0 - 16n; with the screen
// turned, y + 2 must lie there. The last entry is never drawn; of two, the later lies on top.
TEST(PopperProbe, SpritesShowOnlyInTheirBandAndStackInTheirOrder) {
    struct Case {
        const char* what;
        u32 entry;
        u8 y;
        bool flipped, shown;
    } const cases[] = {
        {"band 14, in it", 448, 0x1f, false, true},
        {"band 14, above it", 448, 0x20, false, false},
        {"band 13, y of 14", 447, 0x18, false, false},
        {"band 15", 480, 0x08, false, true},
        {"the last entry", 511, 0x08, false, false},
        {"turned, y + 2 in band", 448, 0x0e, true, true},
        {"turned, y + 2 out", 448, 0x1e, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("popper", graphics_of(0));
        popper_flip(board, c.flipped);
        board.write_bytes(0xd000 + 4 * c.entry, {c.y, 0x09, 0x05, 100});
        EXPECT_EQ(corner_of({1, 0x09, 5}).empty(), !c.shown);
    }
    const auto two = [](u8 first, u8 second) {
        return writes({writes_at(0xd000 + 4 * 448, {0x18, 0x01, first, 100}),
                       writes_at(0xd000 + 4 * 449, {0x18, 0x01, second, 100})});
    };
    const Stack stacks[] = {
        {"the later entry on top", two(2, 3), 3 * 4 + 1},
        {"colours swapped", two(3, 2), 2 * 4 + 1},
    };
    expect_stacks("popper", stacks, 104, 220, {{1, 1}});
}

// Attribute bit 7 puts pens 1-3 before the sprites; bits 4-6 give pen 0 colour 8 + n, before the
// sprites with bit 7 unless they are 0, when pen 0 stays behind in colour 8.
TEST(PopperProbe, SplitTilesStandBeforeOrBehindTheSprites) {
    const auto tile = [](u8 code, u8 attribute) {
        return writes({writes_at(0xc200 + 12 * 32 + 27, {code}),
                       writes_at(0xca00 + 12 * 32 + 27, {attribute})});
    };
    const auto sprite = writes_at(0xd000 + 4 * 448, {0x18, 0x01, 5, 92});
    const Stack stacks[] = {
        {"pens 1-3 behind", writes({tile(1, 0x03), sprite}), 5 * 4 + 1},
        {"pens 1-3 before", writes({tile(1, 0x83), sprite}), 3 * 4 + 1},
        {"pens 1-3 with no sprite", tile(1, 0x03), 3 * 4 + 1},
        {"pen 0 before", writes({tile(2, 0x93), sprite}), 9 * 4},
        {"pen 0 behind, its colour bits 0", writes({tile(2, 0x83), sprite}), 5 * 4 + 1},
        {"pen 0 in colour 8", tile(2, 0x83), 8 * 4},
        {"pen 0 behind, bit 7 clear", writes({tile(2, 0x23), sprite}), 5 * 4 + 1},
        {"pen 0 in colour 10", tile(2, 0x23), 10 * 4},
    };
    expect_stacks("popper", stacks, 100, 220, {{0, 1}, {1, 1}});
}

// Each of 0xe000-0xe007 gives a control port in bits 0-3 (the first four) and a bit of each DIP
// bank at bits 6 and 4, or 7 and 5.
TEST(PopperProbe, EachAddressGivesItsControlsAndTwoSwitches) {
    struct Read {
        int controls;
        int first_bit, first_at, second_bit, second_at;
    } const reads[8] = {
        {0, 1, 6, 0, 4},  {1, 0, 6, 1, 4},  {2, 3, 6, 2, 4},  {3, 2, 6, 3, 4},
        {-1, 5, 7, 4, 5}, {-1, 4, 7, 5, 5}, {-1, 7, 7, 6, 5}, {-1, 6, 7, 7, 5},
    };
    for (const u16 banks : {0x00a5, 0xff5a, 0x3cc3}) {
        BoardRig board("popper");
        const u8 values[6] = {0x0a, 0x05, 0x03, 0x0c, u8(banks), u8(banks >> 8)};
        for (int port = 0; port < 6; ++port) set_port(port, values[port]);
        for (u32 offset = 0; offset < 8; ++offset) {
            const Read& r = reads[offset];
            const u32 expected = (r.controls >= 0 ? values[r.controls] : 0) |
                                 (values[4] >> r.first_bit & 1) << r.first_at |
                                 (values[5] >> r.second_bit & 1) << r.second_at;
            EXPECT_EQ(board.read(0xe000 + offset), expected) << offset << " " << banks;
        }
    }
}

// A read of 0xe400 is an NMI of the sound CPU at once; its IRQ comes four times a frame. The two
// AY-3-8910s at 25.
TEST(PopperProbe, TheSoundCpusInterrupts) {
    const Z80Counters sound{.stack = 0xe000, .nmi = 0xd800, .irq = 0xd801};
    BoardRig board("popper", sound.program(REGION_TYPE_CPU2));
    expect_channel_levels({{{"AY-8910", 25}}});
    board.run_frames(2);
    EXPECT_EQ(sound.taken_over(board, 0, 3).irqs, 12u);
    EXPECT_EQ(board.read(0xd800), 0);
    EXPECT_EQ(board.read(0xe400), 0);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xd800), 1);
}

// The graphics bank and the flip come back with a loaded state, and the tiles with them.
TEST(PopperProbe, AStateLoadBringsBackTheBankAndTheFlip) {
    for (const u32 latch : {0xe003u, 0xe001u}) {
        SCOPED_TRACE(latch);
        BoardRig board("popper", hashed_regions({REGION_TYPE_GFX1}));
        for (u32 cell = 0; cell < 0x400; cell += 7) board.write(0xc200 + cell, u8(cell));
        expect_a_load_to_show_the_saved_writes(
            board, [&] { board.write(latch, 1); }, [&] { board.write(latch, 0); }, draw_picture);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Popper's latches and ports at their edges: 0xe003, the last latch, takes the graphics bank, and
// writes to 0xe004 and 0xe007 after it move neither the bank nor the flip; the control ports end
// at 0xe007, so a byte written at 0xe008 reads back as it was; of 0xe3ff, 0xe400 and 0xe401 only
// 0xe400 interrupts the sound CPU. The sound CPU's AY-3-8910s take their select and data at
// 0x8000/0x8001 and 0xa000/0xa001, and writes to 0x8002 and 0xa002 reach neither.
TEST(PopperProbe, EachLatchAndPortAtItsEdges) {
    {
        BoardRig board("popper", hashed_regions({REGION_TYPE_GFX1}));
        for (u32 cell = 0; cell < 0x420; cell += 3) board.write(0xc200 + cell, u8(cell));
        const std::vector<u32> bank0 = draw_picture();
        board.write(0xe003, 1);
        const std::vector<u32> bank1 = draw_picture();
        EXPECT_NE(bank1, bank0);
        board.write(0xe004, 0);
        board.write(0xe007, 0);
        EXPECT_EQ(draw_picture(), bank1);
        board.write(0xe008, 0x99);
        EXPECT_EQ(board.read(0xe008), 0x99);
    }
    {
        const Z80Counters sound{.stack = 0xe000, .nmi = 0xd800, .irq = 0xd801};
        BoardRig board("popper", sound.program(REGION_TYPE_CPU2));
        board.read(0xe3ff);
        board.read(0xe401);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xd800), 0) << "0xe3ff and 0xe401";
        board.read(0xe400);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xd800), 1) << "0xe400";
    }
    BoardRig board("popper");
    expect_ay_ports(board, {0x8000, 0xa000, {0x8002, 0xa002}, false});
}

// Each of Popper's four cell RAMs at the first and last cells in sight. The layers are fixed and
// only lines 16-239 show, so each RAM's first and last cells (rows 0 and 31) never show; the main
// layer's columns 0 and 1 lie under the side band, so its first in sight is cell 66 (column 2,
// row 2) at (16, 16) and its last 1053 (column 32, row 29) at (256, 232); the side layer's are 2
// at (0, 16) and 61 (column 1, row 29) at (8, 232). Each takes its code and its attribute (pens
// 1-3 in colour attribute & 0x0f) from its own RAM, and the cell beside it keeps pen 0 of colour 8.
TEST(PopperProbe, EachCellRamAtItsCellsInSight) {
    struct Cell {
        const char* what;
        u32 code_at, attribute_at;
        int x, y, beside_x;
    } const cells[] = {
        {"main cell 66", 0xc200 + 66, 0xca00 + 66, 16, 16, 24},
        {"main cell 1053", 0xc200 + 1053, 0xca00 + 1053, 256, 232, 255},
        {"side cell 2", 0xc1c0 + 2, 0xc9c0 + 2, 0, 16, 8},
        {"side cell 61", 0xc1c0 + 61, 0xc9c0 + 61, 8, 232, 7},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        BoardRig board("popper", graphics_of(0));
        fill_element(0, 0x21, 2);
        board.write(c.code_at, 0x21);
        board.write(c.attribute_at, 0x05);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), 5u * 4 + 2);
        EXPECT_EQ(board.color_at(c.x + 7, c.y + 7), 5u * 4 + 2);
        EXPECT_EQ(board.color_at(c.beside_x, c.y), 8u * 4);
    }
}

// Car Jamboree's background colour, the flip and the tiles come back with a loaded state.
TEST(CarjmbreProbe, AStateLoadBringsBackTheBackgroundColourAndTheFlip) {
    BoardRig board("carjmbre", hashed_regions({REGION_TYPE_GFX1, REGION_TYPE_PROMS}));
    for (u32 cell = 0; cell < 0x400; cell += 3) board.write(0x9000 + cell, u8(cell));
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(0x8805, 0xfc);
            board.write(0x8807, 1);
        },
        [&] {
            board.write(0x8805, 0x00);
            board.write(0x8807, 0);
        },
        [] {
            std::vector<u32> seen = draw_picture();
            for (u32 pen = 0; pen < 64; pen += 4) {
                const Rgb rgb = palette_get_color(pen);
                seen.push_back(u32(rgb.red) << 16 | u32(rgb.green) << 8 | rgb.blue);
            }
            return seen;
        });
}

// Popper's layers and sprite bands in noise, drawn upright and then with 0xe001 set. A flipped
// sprite stands at y + 2 where the mirror of its upright 240 - y is y, and counts in its band by
// (y + 2): the program meets both by writing each y two fewer when flipped, and the flipped screen
// then shows the upright picture turned half round, the side layer in its last 16 columns.
TEST(OmoriProbe, PoppersFlippedScreenTurnsTheWholePicture) {
    for (const u64 seed : {1, 2}) {
        expect_flip_sweep({"Popper", "popper", seed, {}, [](BoardRig& b, bool on) {
                               for (u32 y = 0xd000; y < 0xd800 && on; y += 4) {
                                   b.write(y, u8(b.read(y) - 2));
                               }
                               b.write(0xe001, on);
                           }});
    }
}

// Car Jamboree's tile layer and the colour behind it, with no sprite on the screen: 0x8807 turns
// the layer across the whole 256 x 256 screen, whose visible lines 16-239 lie evenly about its
// middle, so the flipped screen shows the upright picture turned half round.
TEST(OmoriProbe, CarJamboreesLayerTurnsWholeWithTheScreen) {
    for (const u64 seed : {1, 2}) {
        expect_flip_sweep({"Car Jamboree's layer", "carjmbre", seed,
                           [](BoardRig& b) {
                               for (u32 a = 0x9800; a < 0x9860; ++a) b.write(a, 0);
                               b.write(0x8805, 0xfc);
                           },
                           flip_byte(0x8807, 0x01)});
    }
}

// Car Jamboree's whole picture, the layer and the 24 sprites in noise, eight sprites at and across
// the side edges (x bytes 0, 3, 7, 248, 250, 255, 241 and 120: sx = x - 7 runs from -7 to 248).
// Flipped, the board turns the layer and inverts the sprites' own flips, and puts a sprite at
// 482 - sx across and 242 - sy down, 14 columns and 2 lines from its mirror: the program meets
// that with x bytes 14 less and y bytes 2 less. A sprite partly off the right edge upright has its
// mirror partly off the left edge of the flipped screen.
TEST(OmoriProbe, CarJamboreesFlippedScreenTurnsTheWholePicture) {
    constexpr u8 edges[] = {0, 3, 7, 248, 250, 255, 241, 120};
    for (const u64 seed : {1, 2}) {
        expect_flip_sweep({"Car Jamboree", "carjmbre", seed,
                           [&](BoardRig& b) {
                               for (u32 n = 0; n < 24; ++n) {
                                   const u32 at = 0x9800 + 4 * n;
                                   b.write(at, u8(5 + b.read(at) % 248));  // y 5-0xfc
                                   if (n < std::size(edges)) b.write(at + 3, edges[n]);
                               }
                           },
                           [](BoardRig& b, bool on) {
                               for (u32 at = 0x9800; at < 0x9860 && on; at += 4) {
                                   b.write(at, u8(b.read(at) - 2));
                                   b.write(at + 3, u8(b.read(at + 3) - 14));
                               }
                               b.write(0x8807, on ? 0x01 : 0x00);
                           }});
    }
}

// Each row of Car Jamboree's maps at its first and last address and the first past it, each with a
// value of its own; the sound CPU's five windows that read 0 end at 0x10ff, 0x12ff, ... 0x18ff,
// and a byte written past each reads back as written, as the map leaves it. The tile RAM's first
// and last cells lie on lines 0-7 and 248-255, outside the visible lines 16-239, so they are read
// back, and the first and last cells in sight (64 at (0, 16) and 959 at (248, 232)) show their code
// and attribute writes over a picture already drawn. The sprite RAM ends with entry 23
// (0x985c-0x985f): four bytes at 0x9860 draw nothing.
TEST(CarjmbreProbe, EachRowAtItsEdges) {
    // CPU, address, the byte written, the byte read back.
    const std::tuple<int, u32, u8, u8> bytes[] = {
        {0, 0x8000, 0x11, 0x11}, {0, 0x87ff, 0x12, 0x12}, {0, 0x8800, 0x13, 0x00},
        {0, 0x9000, 0x14, 0x14}, {0, 0x97ff, 0x15, 0x15}, {0, 0x9880, 0x16, 0x16},
        {0, 0x98df, 0x17, 0x17}, {1, 0x2000, 0x18, 0x18}, {1, 0x27ff, 0x19, 0x19},
        {1, 0x1000, 0x1a, 0x00}, {1, 0x10ff, 0x1b, 0x00}, {1, 0x1100, 0x1c, 0x1c},
        {1, 0x1200, 0x1d, 0x00}, {1, 0x12ff, 0x1e, 0x00}, {1, 0x1300, 0x1f, 0x1f},
        {1, 0x1400, 0x20, 0x00}, {1, 0x14ff, 0x21, 0x00}, {1, 0x1500, 0x22, 0x22},
        {1, 0x1600, 0x23, 0x00}, {1, 0x16ff, 0x24, 0x00}, {1, 0x1700, 0x25, 0x25},
        {1, 0x1800, 0x26, 0x00}, {1, 0x18ff, 0x27, 0x00}, {1, 0x1900, 0x28, 0x28},
    };
    CpuWindowCase rams[] = {{"carjmbre", {}, {}}};
    for (const auto& [cpu, address, written, read] : bytes) {
        rams[0].writes.push_back({cpu, address, written});
        rams[0].reads.push_back({cpu, address, read});
    }
    expect_cpu_windows(rams);

    {
        BoardRig board("carjmbre", graphics_of(0));
        fill_element(0, 0x021, 3);
        fill_element(0, 0x134, 2);
        board.draw();
        struct Cell {
            const char* what;
            u32 address;
            u8 data;
            int x, y;
            u32 pen;  // colour code x 4 + pen
        } const cells[] = {
            {"cell 64's attribute", 0x9440, 0x05, 0, 16, 5 * 4},
            {"cell 64's code", 0x9040, 0x21, 7, 23, 5 * 4 + 3},
            {"cell 959's attribute", 0x97bf, 0x86, 255, 239, 6 * 4},
            {"cell 959's code", 0x93bf, 0x34, 248, 232, 6 * 4 + 2},
        };
        for (const Cell& c : cells) {
            board.write(c.address, c.data);
            board.draw();
            EXPECT_EQ(board.color_at(c.x, c.y), c.pen) << c.what;
        }
        EXPECT_EQ(board.color_at(8, 16), 0u) << "cell 65 as it was";
        EXPECT_EQ(board.color_at(247, 239), 0u) << "cell 958 as it was";
    }

    BoardRig board("carjmbre");
    board.write_bytes(0x9800, {100, 0x11, 0x02, 60});
    board.write_bytes(0x985c, {100, 0x12, 0x03, 150});
    board.write_bytes(0x9860, {100, 0x13, 0x04, 200});
    EXPECT_EQ(corner_of({1, 0x11, 2}), pixel(53, 141)) << "entry 0";
    EXPECT_EQ(corner_of({1, 0x12, 3}), pixel(143, 141)) << "entry 23";
    EXPECT_EQ(corner_of({1, 0x13, 4}), nowhere) << "past the sprite RAM";
}

// The background colour's low byte at 0x8805 and its high byte at 0x8806: a change of either sets
// pen 0 of every colour from the low byte, so from the PROM's colours a write of 0 to 0x8806 (the
// high byte becomes 0xff) turns them black. 0x8804 and the flip at 0x8807 leave them. The sound
// CPU's ports: each AY-3-8910's register select and data at 0x20/0x21 and 0x30/0x31, the writes
// to 0x22 and 0x32 beside them reaching neither.
TEST(CarjmbreProbe, TheBackgroundBytesAndTheSoundPortsAtTheirEdges) {
    BoardRig board("carjmbre", hashed_regions({REGION_TYPE_PROMS}));
    const Rgb prom = palette_get_color(4);
    ASSERT_NE(prom, (Rgb{0, 0, 0}));
    struct Step {
        u32 address;
        u8 data;
        Rgb pen0;
    } const steps[] = {
        {0x8804, 0x00, prom},
        {0x8807, 0x00, prom},
        {0x8806, 0x00, {0, 0, 0}},
        {0x8805, 0xfe, {0x50, 0x50, 0x50}},
    };
    for (const Step& s : steps) {
        board.write(s.address, s.data);
        EXPECT_EQ(palette_get_color(4), s.pen0) << std::hex << "after 0x" << s.address;
    }

    expect_ay_ports(board, {0x20, 0x30, {0x22, 0x32, 0x10}, true});
}

// A sprite partly off each edge, in each of its own flips (attribute bits 6 and 7), shows its
// part there: upright at (x - 7, 241 - y) over the visible lines 16-239; on the flipped screen
// (0x8807) at 241 - x round the 256 columns, among the mirrors -8 to 247 of the upright places,
// and y + 1 down, the board inverting the sprite's own flips (the rows write them inverted, so
// that the tile is drawn as each row's flips name it).
TEST(CarjmbreProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge upright[] = {
        {"left", 0, 120, 7, 0, 6, 0, 0, 121},
        {"right", 250, 120, 12, 0, 13, 0, 255, 121},
        {"top", 100, 230, 0, 5, 0, 4, 93, 16},
        {"bottom", 100, 3, 0, 1, 0, 2, 93, 239},
    };
    const SpriteEdge flipped[] = {
        {"flipped, left", 238, 99, 5, 0, 4, 0, 0, 100},
        {"flipped, right", 244, 99, 10, 0, 11, 0, 255, 100},
        {"flipped, top", 133, 5, 0, 10, 0, 9, 100, 16},
        {"flipped, bottom", 133, 230, 0, 8, 0, 9, 100, 239},
    };
    for (const bool flip : {false, true}) {
        expect_sprite_edges(
            "carjmbre",
            flip ? std::span<const SpriteEdge>(flipped) : std::span<const SpriteEdge>(upright),
            {.set = 1, .code = 0x21, .color = 5}, own_flip_x | own_flip_y,
            [flip](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                b.write(0x8807, flip);
                b.write_bytes(0x9800,
                              {u8(e.y), 0x21,
                               u8(0x05 | (flip_x != flip) << 6 | (flip_y != flip) << 7), u8(e.x)});
            },
            graphics_of(0));
    }
}

// After a machine reset over video RAM, scrolls and sprites in noise, the picture is the one the
// memory holds.
TEST(OmoriProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"carjmbre", 1});
    expect_reset_keeps_caches({"popper", 2});
}

}  // namespace
}  // namespace vesk
