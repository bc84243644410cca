// Orca's Espial and Zodiack boards against their hardware's description: where each plane's
// character, each sprite and each bullet lands and which way it faces with the screen flipped and
// not, the layouts pixel by pixel, the colours and their table, the ports, the command latch both
// ways and the sound chip's level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/orca/orca_probe.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Espial -------------------------------------------------------------------------------------

// Cell (5, 10) at (40, 80): code from the video byte and attribute bits 0-1, its colour the whole
// colour byte, attribute bits 2 and 3 its flips; column c moved up by scroll byte c. Sprite i:
// code byte d and x in sprite RAM, y (240 - y) and colour in the second, bits 2 and 3 of the third
// its flips; an odd d is tile d >> 1 above tile d >> 1 + 1, whatever the flip.
TEST(EspialProbe, TheCharactersAndSpritesLandWhereTheirBytesSay) {
    const u32 cell = 10 * 32 + 5;
    const std::vector<OrcaWrite> character{
        {0x8400 + cell, 0x23}, {0x8c00 + cell, 0x02}, {0x9400 + cell, 0x29}};
    const auto sprite = [](u8 d, u8 flags) {
        return std::vector<OrcaWrite>{{0x8000 + 3, d},
                                      {0x8000 + 3 + 16, 60},
                                      {0x9000 + 3, 100},
                                      {0x9000 + 3 + 16, 0x11},
                                      {0x8800 + 3, flags}};
    };
    const OrcaCase cases[] = {
        {"espial", "a character", character, {0, 0x223, 0x29}, pixel(40, 80)},
        {"espial",
         "its flips",
         character + std::vector<OrcaWrite>{{0x8c00 + cell, 0x0e}},
         {0, 0x223, 0x29},
         pixel(47, 87)},
        {"espial",
         "flipped in x alone",
         character + std::vector<OrcaWrite>{{0x8c00 + cell, 0x06}},
         {0, 0x223, 0x29},
         pixel(47, 80)},
        {"espial",
         "flipped in y alone",
         character + std::vector<OrcaWrite>{{0x8c00 + cell, 0x0a}},
         {0, 0x223, 0x29},
         pixel(40, 87)},
        {"espial",
         "its column scrolled",
         character + std::vector<OrcaWrite>{{0x9020 + 5, 16}},
         {0, 0x223, 0x29},
         pixel(40, 64)},
        {"espial",
         "the next column unmoved",
         character + std::vector<OrcaWrite>{{0x9020 + 6, 16}},
         {0, 0x223, 0x29},
         pixel(40, 80)},
        {"espial", "a sprite", sprite(0x0a, 0), {1, 5, 0x11}, pixel(60, 140)},
        {"espial", "its flips", sprite(0x0a, 0x0c), {1, 5, 0x11}, pixel(75, 155)},
        {"espial", "a tall one's upper tile", sprite(0x05, 0), {1, 2, 0x11}, pixel(60, 124)},
        {"espial", "its lower tile", sprite(0x05, 0), {1, 3, 0x11}, pixel(60, 140)},
        {"espial",
         "flipped in y, the upper still above",
         sprite(0x05, 0x08),
         {1, 2, 0x11},
         pixel(60, 139)},
    };
    expect_orca_cases(cases);
}

// --- Zodiack and The Percussor ------------------------------------------------------------------

constexpr u32 attributes = 0x9000, sprites = 0x9040, bullets = 0x9060;

// Column c's bytes: its scroll at 2c, its colours at 2c + 1 (the 2-bit plane's bits 0-2, the 1-bit
// plane's 4-6). Flipped (a 0 at 0x7200), a cell lies at (31 - column, 31 - row), turned round, and
// column 31 - c moves down by byte 2c. A bullet at (byte 3 + 7, 255 - byte 1), on The Percussor's
// flipped screen at byte 1. A sprite at (240 - byte 3, 240 - byte 0), flip x while bit 6 is clear,
// flip y bit 7; The Percussor's flipped at y byte 0 and turned over.
TEST(ZodiackProbe, EachPlaneBulletAndSpriteLandsWhereItsBytesSay) {
    const u32 cell = 10 * 32 + 5;
    const std::vector<OrcaWrite> flipped{{0x7200, 0}}, upright{{0x7200, 1}};
    const std::vector<OrcaWrite> two_bit{{0xa000 + cell, 0x23}, {attributes + 2 * 5 + 1, 0x35}};
    const std::vector<OrcaWrite> one_bit{{0xb000 + cell, 0x24}, {attributes + 2 * 5 + 1, 0x35}};
    const std::vector<OrcaWrite> bullet{{bullets + 4 * 2 + 1, 100}, {bullets + 4 * 2 + 3, 60}};
    const auto sprite = [](u8 flags) {
        return std::vector<OrcaWrite>{{sprites + 4 * 6, 100},
                                      {sprites + 4 * 6 + 1, flags},
                                      {sprites + 4 * 6 + 2, 0x0d},
                                      {sprites + 4 * 6 + 3, 60}};
    };
    const OrcaCase cases[] = {
        {"zodiack", "the 2-bit plane", upright + two_bit, {3, 0x23, 5}, pixel(40, 80)},
        {"zodiack",
         "the 2-bit plane flipped",
         two_bit + flipped,
         {3, 0x23, 5},
         pixel(8 * 26 + 7, 8 * 21 + 7)},
        {"zodiack",
         "its column scrolled",
         upright + two_bit + std::vector<OrcaWrite>{{attributes + 2 * 5, 16}},
         {3, 0x23, 5},
         pixel(40, 64)},
        {"zodiack",
         "its column scrolled, flipped",
         two_bit + flipped + std::vector<OrcaWrite>{{attributes + 2 * 5, 16}},
         {3, 0x23, 5},
         pixel(8 * 26 + 7, 8 * 21 + 7 + 16)},
        {"zodiack", "the 1-bit plane", upright + one_bit, {0, 0x24, 3}, pixel(40, 80)},
        {"zodiack",
         "the 1-bit plane flipped",
         one_bit + flipped,
         {0, 0x24, 3},
         pixel(8 * 26 + 7, 8 * 21 + 7)},
        {"zodiack", "a bullet", upright + bullet, {2, 0, 0}, pixel(67, 155)},
        {"zodiack", "a bullet, flipped", bullet + flipped, {2, 0, 0}, pixel(67, 155)},
        {"percuss", "a bullet, flipped", bullet + flipped, {2, 0, 0}, pixel(67, 100)},
        {"zodiack", "a sprite", upright + sprite(0x45), {1, 5, 5}, pixel(180, 140)},
        {"zodiack", "its flips", upright + sprite(0x85), {1, 5, 5}, pixel(195, 155)},
        {"zodiack", "flipped in x alone", upright + sprite(0x05), {1, 5, 5}, pixel(195, 140)},
        {"zodiack", "flipped in y alone", upright + sprite(0xc5), {1, 5, 5}, pixel(180, 155)},
        {"zodiack",
         "flipped, still at 240 - y",
         sprite(0x45) + flipped,
         {1, 5, 5},
         pixel(180, 140)},
        {"percuss",
         "flipped, at y and turned over",
         sprite(0x45) + flipped,
         {1, 5, 5},
         pixel(180, 115)},
    };
    expect_orca_cases(cases);
}

// Colours 0-47 from the PROM's bytes (red 33, 71, 151 on bits 0-2, green on 3-5, blue 71, 151 on
// 6-7), colour 48 white. The 1-bit plane's code c: pen 0 colour 32 + c, pen 1 40 + c; the 2-bit
// plane's pen 0 colour 0; the bullet's pens colours 0 and 48; the rest j modulo 49.
TEST(ZodiackProbe, TheColoursAndTheirTable) {
    // Each weight alone too, so that two weights exchanged show.
    const std::vector<u8> prom{0x05, 0x28, 0xc0, 0x02, 0x10, 0x40, 0x80};
    const Rgb colors[] = {{33 + 151, 0, 0}, {0, 33 + 151, 0}, {0, 0, 71 + 151}, {71, 0, 0},
                          {0, 71, 0},       {0, 0, 71},       {0, 0, 151}};
    BoardRig board("zodiack", region_with(REGION_TYPE_PROMS, {{0, prom}}));
    for (u32 i = 0; i < prom.size(); ++i) {
        EXPECT_EQ(palette_get_color(i), colors[i]) << "PROM byte " << int(prom[i]);
    }
    EXPECT_EQ(palette_get_color(48), (Rgb{255, 255, 255}));
    const auto entry = [](int set, u32 code, u32 pen) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        return gfx.colortable[code * gfx.pens_per_color + pen];
    };
    const auto pen = [](u32 color) { return Machine->pens[color]; };
    EXPECT_EQ(entry(0, 3, 0), pen(35));
    EXPECT_EQ(entry(0, 3, 1), pen(43));
    EXPECT_EQ(entry(3, 3, 0), pen(0));
    EXPECT_EQ(entry(3, 3, 2), pen(14));
    EXPECT_EQ(entry(2, 0, 0), pen(0));
    EXPECT_EQ(entry(2, 0, 1), pen(48));
    EXPECT_EQ(entry(1, 7, 3), pen(31));
}

// Espial: 768 characters, planes 0 and 4, x 0-3 and 64-67; 128 sprites, planes 0 and 32768 bits,
// x 0-7 and 64-71, rows 128 bits on. Zodiack: 1-bit characters of 64 bits, sprites from 0x800,
// 2-bit characters from 0x1000 with planes 32768 bits apart, all over the one ROM.
TEST(ZodiackProbe, EveryLayoutPixelByPixel) {
    const auto sprite_x = run(0, 8) + run(64, 8), sprite_y = run(0, 8, 8) + run(128, 8, 8);
    {
        BoardRig board("espial");
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x3000,
                       0,
                       768,
                       {0, 4},
                       run(0, 4) + run(64, 4),
                       run(0, 8, 8),
                       128,
                       0,
                       64});
        expect_layout(
            {1, REGION_TYPE_GFX2, 0x2000, 0, 128, {0, 32768}, sprite_x, sprite_y, 256, 0, 64});
    }
    {
        BoardRig board("zodiack");
        expect_layout(
            {0, REGION_TYPE_GFX1, 0x2800, 0, 256, {0}, run(0, 8), run(0, 8, 8), 64, 32, 8});
        expect_layout(
            {1, REGION_TYPE_GFX1, 0x2800, 0x800, 64, {0, 32768}, sprite_x, sprite_y, 256, 0, 8});
        expect_layout(
            {2, REGION_TYPE_GFX1, 0x2800, 0, 1, {640}, {3, 7, 7, 7, 7, 7, 7}, {8}, 0, 48, 1});
        expect_layout({3,
                       REGION_TYPE_GFX1,
                       0x2800,
                       0x1000,
                       256,
                       {0, 32768},
                       run(0, 8),
                       run(0, 8, 8),
                       64,
                       0,
                       8});
    }
}

// The main CPU's 0x6090 is the command latch, with the sound CPU's IRQ held; the sound CPU's
// answer at its 0x6000 comes back through the same latch.
TEST(ZodiackProbe, TheCommandLatchCarriesBothWays) {
    for (const char* game : {"espial", "zodiack"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write(0x6090, 0x5a);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x6000, 1), 0x5a);
        board.write(0x6000, 0xa5, 1);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x6090), 0xa5);
    }
}

TEST(ZodiackProbe, EachPortIsReadWhereItsMapSays) {
    for (const char* game : {"espial", "zodiack", "dogfight", "percuss", "bounty"})
        expect_port_reads(game, {{0x6081, 0}, {0x6082, 1}, {0x6083, 2}, {0x6084, 3}});
}

// The Percussor's "Lives" is a field of two bits beside "Coinage" (bits 2-3) in the second bank,
// with settings of 4 to 7 lives.
TEST(ZodiackProbe, ThePercussorsLivesAreTwoBitsBesideTheCoinage) {
    BoardRig board("percuss");
    struct Switch {
        u16 mask = 0;
        std::vector<std::pair<u16, std::string>> settings;
    };
    std::map<std::string, Switch> bank;
    int port = -1;
    Switch* current = nullptr;
    for (const InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) ++port;
        if (port != 1) continue;
        if (input_type(row->type) == IPT_DIP_NAME) {
            current = &bank[row->name];
            current->mask = row->mask;
        } else if (input_type(row->type) == IPT_DIP_SETTING && current) {
            current->settings.emplace_back(row->default_value, row->name);
        }
    }
    ASSERT_EQ(bank.count("Lives"), 1u);
    EXPECT_EQ(bank["Lives"].mask, 0x03);
    const std::vector<std::pair<u16, std::string>> lives = {{0, "4"}, {1, "5"}, {2, "6"}, {3, "7"}};
    EXPECT_EQ(bank["Lives"].settings, lives);
    EXPECT_EQ(bank["Coinage"].mask, 0x0c);
}

TEST(ZodiackProbe, TheSoundChipPlaysAtItsLevel) {
    for (const char* game : {"espial", "zodiack"}) {
        BoardRig board(game);
        expect_channel_levels({{{"AY-8910 #0", 50}}});
    }
}

// The machine reset leaves the main CPU's interrupts off until the program's enable: a program of
// the test's own counts its NMIs. Marine Boy's latch enables on a 1, Espial's and Zodiack's on a
// 0; a reset in the middle of a run turns them off again.
TEST(ZodiackProbe, AResetTurnsTheInterruptsOffUntilTheProgramEnablesThem) {
    struct Case {
        const char* game;
        u32 ram, enable;
        u8 on;
    };
    for (const Case& c : {Case{"marineb", 0x8000, 0xa000, 1}, Case{"espial", 0x5800, 0x7100, 0},
                          Case{"zodiack", 0x5800, 0x7100, 0}}) {
        SCOPED_TRACE(c.game);
        // 0x0000: jr $; 0x0066: ld hl, ram; inc (hl); retn. 0x0038: ei; ret.
        BoardRig board(
            c.game, region_with(REGION_TYPE_CPU1,
                                {{0x0000, {0x18, 0xfe}},
                                 {0x0038, {0xfb, 0xc9}},
                                 {0x0066, {0x21, u8(c.ram), u8(c.ram >> 8), 0x34, 0xed, 0x45}}}));
        const auto counted = [&] { return board.read(c.ram); };
        board.run_frames(3);
        EXPECT_EQ(counted(), 0) << "off from the reset";
        board.write(c.enable, c.on);
        board.run_frames(3);
        const u8 enabled = counted();
        EXPECT_GE(enabled, 2);
        request_machine_reset();
        board.run_frames(1);
        const u8 after_reset = counted();
        board.run_frames(3);
        EXPECT_EQ(counted(), after_reset) << "off again after a reset";
    }
}

// Two sprites of one code at one place, each colour both ways: the one drawn last stands in
// front. Marine Boy draws 15 down to 0, Espial 0 to 15, Zodiack 7 down to 0, Funky Bee 15 down to
// 0 and Vastar 0 to 31.
TEST(ZodiackProbe, TheSpritesStandInTheirDrawingOrder) {
    struct Board {
        const char* game;
        int set;
        u32 code;
        // The writes for sprite n in colour c at one place, and the place.
        std::function<std::vector<OrcaWrite>(u32 n, u8 c)> sprite;
        u32 front, back;
        int x, y;
    };
    const Board boards[] = {
        {"marineb", 1, 5,
         [](u32 n, u8 c) {
             const u32 p = n + 0x18;
             return std::vector<OrcaWrite>{
                 {0x8800 + p, 0x14}, {0x8820 + p, 60}, {0x9000 + p, 100}, {0x9020 + p, c}};
         },
         4, 5, 65, 145},
        {"espial", 1, 5,
         [](u32 n, u8 c) {
             return std::vector<OrcaWrite>{
                 {0x8000 + n, 0x0a}, {0x8010 + n, 60}, {0x9000 + n, 100}, {0x9010 + n, c}};
         },
         4, 3, 65, 145},
        {"zodiack", 1, 5,
         [](u32 n, u8 c) {
             const u32 at = 0x9040 + 4 * n;
             return std::vector<OrcaWrite>{{at, 100}, {at + 1, 0x45}, {at + 2, c}, {at + 3, 60}};
         },
         2, 3, 185, 145},
        {"funkybee", 2, 0x45,
         [](u32 n, u8 c) {
             return std::vector<OrcaWrite>{{0xa000 + 0x1e00 + n, 0x16},
                                           {0xa000 + 0x1e10 + n, 60},
                                           {0xc000 + 0x1e00 + n, 100},
                                           {0xc000 + 0x1e10 + n, c}};
         },
         2, 3, 62, 130},
        {"vastar", 1, 5,
         [](u32 n, u8 c) {
             return std::vector<OrcaWrite>{{0xc000, 3},
                                           {0xc400 + 2 * n, 100},
                                           {0xc401 + 2 * n, c},
                                           {0xcc00 + 2 * n, 0x14},
                                           {0xcc01 + 2 * n, 60}};
         },
         4, 3, 65, 145},
    };
    for (const Board& b : boards) {
        for (const auto& [front_color, back_color] : {std::pair{u8(1), u8(2)}, {u8(2), u8(1)}}) {
            SCOPED_TRACE(std::string(b.game) + " colour " + std::to_string(front_color));
            BoardRig board(b.game, graphics_of(0));
            fill_element(b.set, b.code, 1);
            for (const OrcaWrite& w : b.sprite(b.back, back_color)) board.write(w.address, w.data);
            for (const OrcaWrite& w : b.sprite(b.front, front_color))
                board.write(w.address, w.data);
            board.draw();
            const GraphicsElement& gfx = *Machine->gfx[b.set];
            EXPECT_EQ(board.color_at(b.x, b.y),
                      gfx.colortable[front_color * gfx.pens_per_color + 1]);
        }
    }
}

}  // namespace
}  // namespace vesk
