#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/cpu_interface.h"
#include "core/regions.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

struct CommandWiring {
    const char* game;
    u32 main_address;
    int sound_cpu;
    u32 sound_address;
};

// Each sound CPU reads the command written for it; Mission 660 numbers its three the other way.
TEST(Tsamurai, EachSoundCpuTakesItsOwnCommand) {
    for (const CommandWiring& wiring : {
             CommandWiring{"tsamurai", 0xf401, 1, 0x6000},
             CommandWiring{"tsamurai", 0xf402, 2, 0x6000},
             CommandWiring{"m660", 0xf403, 1, 0xc000},
             CommandWiring{"m660", 0xf402, 2, 0xc000},
             CommandWiring{"m660", 0xf401, 3, 0xc000},
         }) {
        SCOPED_TRACE(testing::Message() << wiring.game << " " << wiring.main_address);
        BoardRig board(wiring.game);
        board.write(wiring.main_address, 0x5a);
        EXPECT_EQ(board.read(wiring.sound_address, wiring.sound_cpu), 0x5a);
    }
}

// VS Gong Fight's layer takes its colour from the program, or, while debugging, one more colour
// code at each press of Q: holding the key counts once.
TEST(Tsamurai, WhileDebuggingQStepsVsGongFightsLayerColour) {
    const auto code_at_top_left = [](BoardRig& board) {
        board.draw();
        return board.color_at(0, 8) / 8;
    };
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        BoardRig board("vsgongf");
        run_options.debug = debug;
        board.write(0xf000, 0x03);
        EXPECT_EQ(code_at_top_left(board), 3u);
        for (const u32 press : {1u, 2u}) {
            fake_host.hold(KEY_Q);
            board.run_frames(3);
            EXPECT_EQ(code_at_top_left(board), debug ? press : 3u);
            fake_host.release(KEY_Q);
            board.run_frames(2);
        }
    }
    run_options.debug = false;
}

// --- Probes of the board against its description
// ---------------------------------------------------

// Three planes of a byte a row, the first plane the region's last third; the sprites 4 x 4 blocks
// of 8 x 8, 64 bits apart across and 256 down.
TEST(TsamuraiProbe, EveryLayoutPixelByPixel) {
    BoardRig board("tsamurai");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0xc000,
                   0,
                   2048,
                   {0x40000, 0x20000, 0},
                   run(0, 8),
                   run(0, 8, 8),
                   64,
                   0,
                   32});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x6000,
                   0,
                   1024,
                   {0x20000, 0x10000, 0},
                   run(0, 8),
                   run(0, 8, 8),
                   64,
                   0,
                   32});
    expect_layout({2,
                   REGION_TYPE_GFX3,
                   0xc000,
                   0,
                   128,
                   {0x40000, 0x20000, 0},
                   run(0, 8) + run(64, 8) + run(128, 8) + run(192, 8),
                   run(0, 8, 8) + run(256, 8, 8) + run(512, 8, 8) + run(768, 8, 8),
                   1024,
                   0,
                   32});
}

// Background cell (3, 5) holds 0x45 with attribute 0xa5: code 0x645 (bits 6-7 as 8-9, bit 5 as
// 10) in colour 5, at (24, 40) less its scroll. Text cell (3, 5) holds 0x2b, bank 1 adding 0x100
// and, on Mission 660, bank 2 0x200, in its column's colour, moved up by the column's scroll.
// Sprite 0 (y 100, code 5, colour 3, x 100) at (x - 16, 240 - y), byte 1 bit 7 its y flip;
// flipped, at (240 - x, y - 16) mirrored in x and with the y flip inverted. A flipped screen turns
// both layers round.
TEST(TsamuraiProbe, EachLayerLandsWhereItsBytesPutIt) {
    const auto flip = [](BoardRig& b, bool on) { b.write(0xfc00, on ? 1 : 0); };
    const auto sprite = [](u8 code) { return writes_at(0xf000, {100, code, 0xf3, 100}); };
    // Colours of five bits, the bits above them set where the byte has no other use.
    const ElementUse tile{0, 0x645, 0x15}, text{1, 0x12b, 0x13}, sprite_code{2, 5, 0x13};
    const auto text_cell = writes({writes_at(0xe000 + 5 * 32 + 3, {0x2b}),
                                   writes_at(0xe406, {0, 0xf3}), writes_at(0xfc02, {1})});
    const PlacedBoard boards[] = {
        {"tsamurai",
         writes_at(0xe800 + 2 * (5 * 32 + 3), {0x45, 0xb5}),
         flip,
         {{"a background tile", tile, pixel(24, 40), pixel(231, 215)}}},
        {"tsamurai",
         writes({writes_at(0xe800 + 2 * (5 * 32 + 3), {0x45, 0xb5}), writes_at(0xf802, {16}),
                 writes_at(0xf803, {8})}),
         {},
         {{"scrolled", tile, pixel(16, 24), {}}}},
        {"tsamurai", text_cell, flip, {{"a text tile", text, pixel(24, 40), pixel(231, 215)}}},
        {"tsamurai",
         writes({text_cell, writes_at(0xe406, {16})}),
         {},
         {{"its column scrolled", text, pixel(24, 24), {}}}},
        {"m660",
         writes({text_cell, writes_at(0xfc07, {1})}),
         {},
         {{"the second text bank", {1, 0x32b, 0x13}, pixel(24, 40), {}}}},
        {"tsamurai",
         sprite(0x05),
         flip,
         {{"a sprite", sprite_code, pixel(84, 140), pixel(171, 115)}}},
        {"tsamurai",
         sprite(0x85),
         flip,
         {{"flipped in y", sprite_code, pixel(84, 171), pixel(171, 84)}}},
        {"vsgongf",
         writes({writes_at(0xe000 + 5 * 32 + 3, {0x2b}), writes_at(0xfc04, {2}),
                 writes_at(0xf000, {0xf3})}),
         {},
         {{"VS Gong Fight's layer", text, pixel(24, 40), {}}}},
        {"vsgongf",
         writes_at(0xe400, {100, 0x05, 0xf3, 100}),
         {},
         {{"VS Gong Fight's first sprite", sprite_code, pixel(84, 140), {}}}},
        {"vsgongf",
         writes_at(0xe400 + 4 * 20, {100, 0x05, 0xf3, 100}),
         {},
         {{"its sprite 20, in the RAM after the first 16", sprite_code, pixel(84, 140), {}}}},
    };
    for (const PlacedBoard& b : boards) expect_places(b);
}

// Codes 5 and 6 solid in pen 1 at the same place (92, 148 within both): sprite 0 lies over sprite
// 1 whichever colours they have, the sprites over the background and under the text.
TEST(TsamuraiProbe, TheFirstSpriteLiesOnTopBetweenTheLayers) {
    const auto sprites = [](u8 first_color, u8 second_color) {
        return writes({writes_at(0xf000, {100, 5, first_color, 100}),
                       writes_at(0xf004, {100, 6, second_color, 100})});
    };
    const u32 cell = 18 * 32 + 11;
    const Stack stacks[] = {
        {"sprite 0 in colour 1 over sprite 1", sprites(1, 2), 1 * 8 + 1},
        {"sprite 0 in colour 2 over sprite 1", sprites(2, 1), 2 * 8 + 1},
        {"a sprite over the background",
         writes({writes_at(0xe800 + 2 * cell, {7, 4}), writes_at(0xf000, {100, 5, 1, 100})}), 9},
        {"the text over a sprite",
         writes({writes_at(0xe000 + cell, {8}), writes_at(0xe416, {0, 5}),
                 writes_at(0xf000, {100, 5, 1, 100})}),
         5 * 8 + 1},
    };
    expect_stacks("tsamurai", stacks, 92, 148, {{2, 5}, {2, 6}, {0, 7}, {1, 8}});
}

// The five ports at 0xf800-0xf802, 0xf804 and 0xf805; the AY-8910 at 10, each DAC at 20.
TEST(TsamuraiProbe, PortsAndLevels) {
    for (const char* game : {"tsamurai", "m660", "vsgongf"}) {
        expect_port_reads(game, {{0xf800, 0}, {0xf801, 1}, {0xf802, 2}, {0xf804, 3}, {0xf805, 4}});
        const bool one_dac = std::string_view(game) == "vsgongf";
        BoardRig board(game);
        if (one_dac) {
            expect_channel_levels({{{"AY-8910", 10}, {"DAC #0", 20}}});
        } else {
            expect_channel_levels({{{"AY-8910", 10}, {"DAC #0", 20}, {"DAC #1", 20}}});
        }
    }
}

// The main CPU's NMI once a frame while 0xfc01 holds a nonzero byte; Mission 660's third sound
// CPU's once a frame; VS Gong Fight's sound CPU's three times a frame while 0x8000 holds one, and
// once for a command; a command at 0xf401 holds sound CPU 1's IRQ until it is taken.
TEST(TsamuraiProbe, EachCpusInterrupts) {
    struct Case {
        const char* game;
        int cpu;
        u16 ram;
        std::optional<u16> enable;
        u8 enabled;
        std::function<void(BoardRig&)> then;
        Z80Taken taken;  // over three frames
    };
    const auto nothing = [](BoardRig&) {};
    const Case cases[] = {
        {"tsamurai", 0, 0xc000, 0xfc01, 0, nothing, {}},
        {"tsamurai", 0, 0xc000, 0xfc01, 1, nothing, {.nmis = 3}},
        {"m660", 3, 0x8000, {}, 0, nothing, {.nmis = 3}},
        {"vsgongf", 1, 0x6000, 0x8000, 0, nothing, {}},
        {"vsgongf", 1, 0x6000, 0x8000, 1, nothing, {.nmis = 9}},
        {"vsgongf", 1, 0x6000, 0x8000, 0, [](BoardRig& b) { b.write(0xe800, 0x12); }, {.nmis = 1}},
        {"tsamurai", 1, 0x7f00, {}, 0, [](BoardRig& b) { b.write(0xf401, 0x12); }, {.irqs = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " CPU " << c.cpu << " " << int(c.enabled));
        const Z80Counters counters{.stack = u16(c.ram + 0xf0),
                                   .nmi = c.ram,
                                   .irq = u16(c.ram + 1),
                                   .enable = c.enable,
                                   .enable_value = c.enabled};
        BoardRig board(c.game, counters.program(REGION_TYPE_CPU1 + c.cpu));
        board.run_frames(1);
        const Z80Taken before = counters.taken(board, c.cpu);
        c.then(board);
        board.run_frames(3);
        EXPECT_EQ(counters.since(before, board, c.cpu), c.taken);
    }
}

// Each sound CPU's DAC takes unsigned bytes: 0 silent, 0x80 half of the swing, at level 20:
// Samurai Nihon-ichi's two at 0x6002, Mission 660's two at 0xc002, VS Gong Fight's one at 0xa000.
TEST(TsamuraiProbe, EachDacTakesUnsignedBytes) {
    const struct {
        const char* game;
        int cpu;
        u32 dac;
    } rows[] = {
        {"tsamurai", 1, 0x6002}, {"tsamurai", 2, 0x6002}, {"m660", 1, 0xc002},
        {"m660", 2, 0xc002},     {"vsgongf", 1, 0xa000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " CPU " + std::to_string(row.cpu));
        BoardRig board(row.game);
        fake_host.keep_samples = true;
        for (const auto& [value, level] :
             {std::pair{u8(0x00), 0.0}, std::pair{u8(0x80), 0x8080 / 2 * 0.2},
              std::pair{u8(0xff), 0xffff / 2 * 0.2}}) {
            board.write(row.dac, value, row.cpu);
            EXPECT_NEAR(level_heard(board), level, 40) << int(value);
        }
        fake_host.keep_samples = false;
    }
}

// The AY-8910 at 2,000,000 Hz on the ports 0x00 (address) and 0x01 (data) of the CPU that carries
// it: the main CPU on Samurai Nihon-ichi, the third sound CPU on Mission 660, the sound CPU on VS
// Gong Fight. Channel A at period 100, alone and loudest, sounds at 2,000,000 / 1,600 = 1,250 Hz.
TEST(TsamuraiProbe, TheAyIsHeardFromTheCpuThatCarriesIt) {
    const struct {
        const char* game;
        int cpu;
    } rows[] = {{"tsamurai", 0}, {"m660", 3}, {"vsgongf", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        for (const auto& [reg, value] : {std::pair{0, 100}, {1, 0}, {7, 0x3e}, {8, 15}}) {
            board.out(0x00, u8(reg), row.cpu);
            board.out(0x01, u8(value), row.cpu);
        }
        fake_host.keep_samples = true;
        EXPECT_NEAR(heard(board, 6).pitch(), 1250, 25);
        fake_host.keep_samples = false;
    }
}

}  // namespace
}  // namespace vesk
