#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/cabinet.h"
#include "core/cpu_interface.h"
#include "core/regions.h"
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
#include "video/palette.h"

namespace vesk {
namespace {

// The car at (128, 100) reports what it covers: drawn pixels of the road's layers, or none on a
// blank road.
TEST(Grchamp, TheCarOverTheRoadCollides) {
    const auto ports = [](const RomFiller& fill) {
        BoardRig board("grchamp", fill);
        board.out(0x02, 128);
        board.out(0x03, 100);
        board.draw();
        return std::pair{board.in(0x19), board.in(0x11)};
    };
    EXPECT_EQ(ports(patterned_rom).first, 1);
    // No rival is under the car either, which is in the upper half.
    EXPECT_EQ(ports(patterned_rom_with({{"gfx2.bin", {}}})), std::pair(u8(0), u8(4)));
}

// The lighting window hangs over the screen's edges when the car is near them; what it saves
// and puts back stays inside the picture.
TEST(Grchamp, TheWindowRoundTheCarStaysOnTheScreen) {
    for (const u8 place : {u8(0), u8(0x80), u8(0xff)}) {
        BoardRig board("grchamp");
        board.out(0x00, 0x50);
        board.out(0x02, place);
        board.out(0x03, place);
        board.draw();
    }
}

// Character 1 solid in pen 2 (colour 34), every other one blank.
RomFiller one_solid_character() {
    std::vector<u8> characters(16, 0);
    std::fill(characters.begin() + 8, characters.end(), 0xff);
    return patterned_rom_with({{"gfx1.bin", characters}});
}

// A text column's offset byte scrolls it up by one less than its value.
TEST(Grchamp, TextColumnsScrollByTheirOffsetLessOne) {
    struct Case {
        u8 offset;
        Rectangle shown;
    };
    for (const Case& test :
         {Case{0, {24, 31, 41, 48}}, Case{1, {24, 31, 40, 47}}, Case{9, {24, 31, 32, 39}}}) {
        BoardRig board("grchamp", one_solid_character());
        board.write(0x5000 + 32 * 5 + 3, 1);
        board.write(0x5800 + 2 * 3, test.offset);
        board.draw();
        EXPECT_EQ(board.extent_of(34), test.shown);
    }
}

// --- Probes of the board against its description
// ---------------------------------------------------

constexpr int sub_cpu = 1;

// The text: two planes 0x1000 bytes apart. The tile layers: four planes, the second region half
// the low two, a row's pixels at bits 67-64 then 3-0, the rows from the bottom up.
TEST(GrchampProbe, TheTextAndTileLayoutsPixelByPixel) {
    BoardRig board("grchamp");
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x3000, 0, 512, {0, 0x8000}, run(0, 8), run(0, 8, 8), 64, 32, 8});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x6000,
                   0,
                   768,
                   {0, 4, 0x18000, 0x18004},
                   {67, 66, 65, 64, 3, 2, 1, 0},
                   run(56, 8, u32(-8)),
                   128,
                   0,
                   2});
}

// The rivals' sprites: two planes, the first (the pen's high bit) from bit 0 of the region, the
// second 0x1000 bytes on. Where their pixels lie in the sprite is left as built; a byte of one
// plane alone gives its pen and no other.
TEST(GrchampProbe, TheRivalsPlanesGiveTheirBits) {
    struct Case {
        u32 offset;
        u32 pen;
    } const cases[] = {{0, 2}, {0x1000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        BoardRig board("grchamp", graphics_with({{REGION_TYPE_GFX1, c.offset, {0xff}}}));
        std::set<u32> pens;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) pens.insert(decoded_pen(3, 0, x, y));
        }
        EXPECT_EQ(pens, (std::set<u32>{0, c.pen}));
    }
}

// A sub CPU write of a tile layer's byte, and of a video register.
std::function<void(BoardRig&)> tile(u32 offset, u8 code) {
    return [=](BoardRig& b) { b.write(0x2000 + offset, code, sub_cpu); };
}
std::function<void(BoardRig&)> videoreg(u32 r, u8 value) {
    return [=](BoardRig& b) { b.out(r, value, sub_cpu); };
}

// Tilemap cell (c, r) is byte 1023 - 32r - (c & 31) (+ 1024 from column 32) of its layer, drawn at
// (8c, 8r) less the layer's scroll: x -48 - (low + 256 high), y 16 - register; layer 2's x is
// -304 - register 9 with register 3 bit 5. Layers 0 and 1 in colour register 3 bit 4, layer 1's
// code plus 256, layer 2's plus 512. Rival sprite 0 at (x, 240 - y), its flips in byte 1, code
// plus 64 with control bit 5; the car at (256 - x, 240 - y); the rain's image n, 16 pixels apart
// from its offsets, wrapping at 256; a text cell in its column's colour, plus 256 with bit 5.
TEST(GrchampProbe, EachLayerLandsWhereItsRegistersPutIt) {
    const u32 cell = 1023 - 32 * 10 - 5;  // (5, 10)
    const auto rival = [](u8 byte1) { return writes_at(0x5840, {100, byte1, 3, 60}); };
    const auto out = [](u32 port, u8 value) { return [=](BoardRig& b) { b.out(port, value); }; };
    const PlacedBoard boards[] = {
        {"grchamp", tile(cell, 7), {}, {{"layer 0", {1, 7, 0}, pixel(88, 64), {}}}},
        {"grchamp",
         writes({tile(cell, 7), videoreg(0, 8), videoreg(2, 8), videoreg(3, 0x10)}),
         {},
         {{"layer 0 scrolled, in colour 1", {1, 7, 1}, pixel(96, 72), {}}}},
        {"grchamp",
         tile(1023 - 32 * 10 - 28 + 1024, 7),
         {},
         {{"layer 0's column 60, round the layer", {1, 7, 0}, pixel(16, 64), {}}}},
        {"grchamp",
         writes({tile(0x800 + cell, 7), videoreg(5, 8), videoreg(7, 8), videoreg(3, 0x10)}),
         {},
         {{"layer 1", {1, 256 + 7, 1}, pixel(96, 72), {}}}},
        {"grchamp",
         writes({tile(0x1000 + cell, 7), videoreg(9, 8), videoreg(11, 8)}),
         {},
         {{"layer 2", {1, 512 + 7, 0}, pixel(96, 72), {}}}},
        {"grchamp",
         writes({tile(0x1000 + cell, 7), videoreg(3, 0x30), videoreg(9, 200), videoreg(10, 1)}),
         {},
         {{"layer 2's other x", {1, 512 + 7, 0}, pixel(32, 64), {}}}},
        {"grchamp", rival(0x05), {}, {{"a rival", {3, 5, 3}, pixel(60, 140), {}}}},
        {"grchamp", rival(0x45), {}, {{"flipped in x", {3, 5, 3}, pixel(75, 140), {}}}},
        {"grchamp", rival(0x85), {}, {{"flipped in y", {3, 5, 3}, pixel(60, 155), {}}}},
        {"grchamp",
         writes({rival(0x05), out(0x00, 0x20)}),
         {},
         {{"the second bank", {3, 69, 3}, pixel(60, 140), {}}}},
        {"grchamp",
         writes({out(0x02, 128), out(0x03, 100), out(0x04, 0x03)}),
         {},
         {{"the car", {2, 3, 1}, pixel(128, 140), {}}}},
        {"grchamp",
         writes({out(0x04, 0x20), out(0x07, 4), out(0x08, 8)}),
         {},
         {{"the rain", {4, 2, 0}, {4, 244, 24, 232}, {}}}},
        {"grchamp",
         writes({out(0x04, 0x20), out(0x07, 250), out(0x08, 8)}),
         {},
         {{"the rain wrapping", {4, 2, 0}, {10, 250, 24, 232}, {}}}},
        {"grchamp",
         writes(
             {writes_at(0x5000 + 5 * 32 + 3, {0x2b}), writes_at(0x5806, {1, 5}), out(0x00, 0x20)}),
         {},
         {{"a text cell of the second bank", {0, 0x12b, 5}, pixel(24, 40), {}}}},
    };
    for (const PlacedBoard& b : boards) expect_places(b);
}

// The car (image 3, solid) at (128, 140) over a solid road tile there, a solid rival there, or a
// blank road: the flag at port 0x19, and port 0x11's 4 or 0 by the car's y when no rival is hit.
TEST(GrchampProbe, TheCarReportsTheRoadAndTheRivalsUnderIt) {
    struct Case {
        const char* what;
        bool road, rival;
        u8 player_y;
        u8 flag;
        int low;  // port 0x11 unless a rival is hit
    };
    const Case cases[] = {
        {"a blank road", false, false, 100, 0, 4},
        {"a blank road, the car low", false, false, 200, 0, 0},
        {"the road's edge", true, false, 100, 1, 4},
        {"a rival", false, true, 100, 1, -1},
        {"both", true, true, 100, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("grchamp", graphics_of(0));
        fill_element(2, 3, 1);
        fill_element(1, 7, 1);
        fill_element(3, 5, 1);
        const int y = 240 - c.player_y;  // where the car's top row lands
        board.out(0x02, 128);
        board.out(0x03, c.player_y);
        board.out(0x04, 0x03);
        // The road tile at (128, y): column 10 of layer 0's cells, row (y + 16) / 8.
        if (c.road) board.write(0x2000 + 1023 - 32 * u32((y + 16) / 8) - 10, 7, sub_cpu);
        if (c.rival) board.write_bytes(0x5840, {u8(240 - y), 5, 3, 128});
        board.draw();
        EXPECT_EQ(board.in(0x19), c.flag);
        if (c.low >= 0) {
            EXPECT_EQ(board.in(0x11), c.low);
        }
    }
}

// With control bit 4 or 6 the picture shows only through the mask round the car (64 x 128 from
// (192 - x, 176 - y)), the rest pen 0, or grey colour 64 with bit 6; bit 6 takes the mask's first
// 0x400 bytes and bit 4 the second. A solid road tile in colour 0 inside the window at (96, 136),
// another outside at (176, 136).
TEST(GrchampProbe, TheWindowShowsThePictureThroughItsMask) {
    struct Case {
        u8 control;
        u32 mask_at;
        u32 inside, outside;
    };
    const Case cases[] = {
        {0x00, 0x400, 1, 1},  {0x10, 0x400, 1, 0},   {0x10, 0x000, 0, 0},
        {0x40, 0x000, 1, 64}, {0x40, 0x400, 64, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.control) << " mask at " << c.mask_at);
        BoardRig board(
            "grchamp",
            graphics_with({{REGION_TYPE_GFX4, c.mask_at, std::vector<u8>(0x400, 0xff)}}));
        fill_element(1, 7, 1);
        board.out(0x02, 128);
        board.out(0x03, 100);
        board.out(0x00, c.control);
        board.write(0x2000 + 1023 - 32 * 19 - 6, 7, sub_cpu);
        board.write(0x2000 + 1023 - 32 * 19 - 16, 7, sub_cpu);
        board.draw();
        EXPECT_EQ(board.color_at(100, 140), c.inside);
        EXPECT_EQ(board.color_at(180, 140), c.outside);
    }
}

// Colours 0-31: red 33, 71, 151 from bits 0-2, green from bits 3-5, blue 79, 168 from bits 6-7;
// 32-63 from the second half, 0x55 with bit 3 else 0xff in each gun whose bit (2 red, 1 green,
// 0 blue) is clear; 64 grey, 65-67 black. The overlay's set bit plots pen 3 at (8 column + bit,
// row + 16), over the text.
TEST(GrchampProbe, TheColoursAndTheOverlay) {
    BoardRig board("grchamp",
                   region_with(REGION_TYPE_PROMS, {{0, {0x5b, 0xa4}}, {32, {0x0a, 0x01}}}));
    EXPECT_EQ(palette_get_color(0), (Rgb{104, 104, 79}));
    EXPECT_EQ(palette_get_color(1), (Rgb{151, 151, 168}));
    EXPECT_EQ(palette_get_color(32), (Rgb{0x55, 0, 0x55}));
    EXPECT_EQ(palette_get_color(33), (Rgb{255, 255, 0}));
    EXPECT_EQ(palette_get_color(64), (Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(palette_get_color(65), (Rgb{0, 0, 0}));

    board.write(0x4800 + 5 * 32 + 3, 0x40);
    board.draw();
    EXPECT_NE(board.color_at(25, 21), 3u) << "the overlay off";
    board.out(0x00, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(25, 21), 3u);
    EXPECT_EQ(board.extent_of(3), pixel(25, 21));
}

// Each CPU takes one IRQ for each time it sets its enable (main port 0x00 bit 0, sub register 4
// bit 0), and none while it does not.
TEST(GrchampProbe, EachInterruptMustBeAskedForAgain) {
    struct Case {
        int cpu;
        u16 ram;
        u32 port;
    };
    for (const Case& c : {Case{0, 0x4000, 0x00}, Case{sub_cpu, 0x3800, 0x04}}) {
        SCOPED_TRACE(c.cpu);
        const Z80Counters counters{
            .stack = u16(c.ram + 0x300), .nmi = u16(c.ram + 2), .irq = c.ram};
        BoardRig board("grchamp", counters.program(REGION_TYPE_CPU1 + c.cpu));
        EXPECT_EQ(counters.taken_over(board, c.cpu, 4), Z80Taken{});
        for (int ask = 0; ask < 2; ++ask) {
            board.out(c.port, 1, c.cpu);
            EXPECT_EQ(counters.taken_over(board, c.cpu, 4), Z80Taken{.irqs = 1}) << ask;
        }
    }
}

// Input ports 0-2 at ports 0x04-0x06, the pedal at 0x00 and the dial at 0x03; the sub CPU's four
// comm bytes as the main CPU wrote them and its register 8 back at main port 0x02; the three
// AY-8910 at 25.
TEST(GrchampProbe, PortsCommsAndLevels) {
    expect_port_reads("grchamp", {{0x04, 0, false, true},
                                  {0x05, 1, false, true},
                                  {0x06, 2, false, true},
                                  {0x00, 3, false, true},
                                  {0x03, 4, false, true}});
    BoardRig board("grchamp");
    for (u32 o = 0; o < 4; ++o) board.out(0x10 + o, u8(0x31 + o));
    for (u32 o = 0; o < 4; ++o) EXPECT_EQ(board.in(o, sub_cpu), 0x31 + o) << o;
    board.out(0x08, 0x5c, sub_cpu);
    EXPECT_EQ(board.in(0x02), 0x5c);
    EXPECT_EQ(board.in(0x01), 0xff);
    EXPECT_EQ(board.in(0x09), 0xff);
    expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}, {"AY-8910 #2", 25}}});
}

// With control bit 6 the rivals are drawn again over the grey fill in colour 8 (colour 65 for pen
// 1); a solid rival at (180, 140), outside the window round the car at (128, 140).
TEST(GrchampProbe, TheGreyWindowShowsTheRivalsAsSilhouettes) {
    struct Case {
        u8 control;
        u32 shown;
    };
    for (const Case& c : {Case{0x00, 32 + 3 * 4 + 1}, Case{0x10, 0}, Case{0x40, 32 + 8 * 4 + 1}}) {
        SCOPED_TRACE(int(c.control));
        BoardRig board("grchamp", graphics_of(0));
        fill_element(3, 5, 1);
        board.out(0x02, 128);
        board.out(0x03, 100);
        board.out(0x00, c.control);
        board.write_bytes(0x5840, {100, 5, 3, 180});
        board.draw();
        EXPECT_EQ(board.color_at(188, 148), c.shown);
    }
}

// A reset locks coin slot 1 out while the coin system switch (port 1 bit 4) is set, and leaves
// it alone while the switch is clear.
TEST(GrchampProbe, TheCoinSystemSwitchLocksTheFirstSlotAtReset) {
    BoardRig board("grchamp");
    for (const bool set : {false, true}) {
        coin_lockout_set(0, false);
        set_switches(1, set ? 0x10 : 0x00);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(coin_lockouts[0], set);
    }
}

// The sound CPU's IRQ 75 times a second (15 in 12 frames), and an NMI for each command at main
// port 0x0e, which it reads at 0x5000.
TEST(GrchampProbe, TheSoundCpusInterruptsAndCommand) {
    const Z80Counters counters{.stack = 0x4300, .nmi = 0x4002, .irq = 0x4000};
    BoardRig board("grchamp", counters.program(REGION_TYPE_CPU3));
    board.run_frames(1);
    EXPECT_NEAR(counters.taken_over(board, 2, 12).irqs, 15, 1);
    const Z80Taken before = counters.taken(board, 2);
    board.out(0x0e, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(counters.since(before, board, 2).nmis, 1u);
    EXPECT_EQ(board.read(0x5000, 2), 0x5a);
}

// The three AY-8910s at 1,500,000 Hz, each through its own address and data pair on the sound
// CPU. Channel A of chip n at its own period P, alone and loudest, sounds at 1,500,000 / (16 P):
// heard alone, at that pitch; heard together, each at its own frequency, as loud as the others.
TEST(GrchampProbe, EachAyIsHeardThroughItsOwnPair) {
    constexpr int sound_cpu = 2;
    const struct {
        u32 pair;
        int period;
        double frequency;
    } chips[] = {{0x4800, 100, 937.5}, {0x4802, 130, 721.15}, {0x4804, 170, 551.47}};
    const auto play = [&](BoardRig& board, u32 pair, int period) {
        for (const auto& [reg, value] : {std::pair{0, period}, {1, 0}, {7, 0x3e}, {8, 15}}) {
            board.write(pair, u8(reg), sound_cpu);
            board.write(pair + 1, u8(value), sound_cpu);
        }
    };
    const auto quiet_board = [] {
        auto board = std::make_unique<BoardRig>("grchamp");
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        fake_host.keep_samples = true;
        return board;
    };
    for (const auto& chip : chips) {
        SCOPED_TRACE(chip.pair);
        const auto board = quiet_board();
        play(*board, chip.pair, chip.period);
        EXPECT_NEAR(heard(*board, 6).pitch(), chip.frequency, chip.frequency / 50);
    }
    const auto board = quiet_board();
    for (const auto& chip : chips) play(*board, chip.pair, chip.period);
    heard(*board, 1);
    const Waveform all = heard(*board, 12);
    const double first = all.amplitude_at(chips[0].frequency);
    EXPECT_GT(first, 500);
    for (const auto& chip : chips) {
        EXPECT_NEAR(all.amplitude_at(chip.frequency) / first, 1, 0.2) << chip.pair;
    }
    fake_host.keep_samples = false;
}

// The player's car, 32 x 32, lies at (256 - x byte, 240 - y byte) as plain numbers, and the
// collision check reads its pixels at the same places: partly off the right, top or bottom edge of
// the visible area (columns 0-255, lines 16-239) it shows its part at that edge and nothing at the
// far one, and only that part meets what is drawn there. (Its x never falls below 1: the car never
// crosses the left edge.) The rival it meets, 16 x 16, opaque, at (byte 3, 240 - byte 0), over a
// blank road.
TEST(GrchampProbe, TheCarPartlyOffAnEdgeShowsAndMeetsOnlyItsPartThere) {
    const ElementUse car{.set = 2, .code = 3, .color = 1};
    const auto place = [](BoardRig& b, u8 x, u8 y) {
        b.out(0x02, x);
        b.out(0x03, y);
        b.out(0x04, 0x03);
    };
    struct Shown {
        const char* what;
        u8 x, y;
        int column, row;  // of the car
        Rectangle seen;
    };
    const Shown shown[] = {
        {"right edge, 16 columns on", 16, 140, 15, 0, pixel(255, 100)},
        {"right edge, the first column past it", 16, 140, 16, 0, nowhere},
        {"right edge, one column on", 1, 140, 0, 31, pixel(255, 131)},
        {"right edge, the second column", 1, 140, 1, 0, nowhere},
        {"top edge, line 6 at the top", 230, 230, 0, 6, pixel(26, 16)},
        {"top edge, line 5", 230, 230, 0, 5, nowhere},
        {"top edge, only the last line on", 224, 255, 31, 31, pixel(63, 16)},
        {"top edge, the line before it", 224, 255, 31, 30, nowhere},
        {"bottom edge, line 19 at the bottom", 128, 20, 0, 19, pixel(128, 239)},
        {"bottom edge, line 20", 128, 20, 0, 20, nowhere},
        {"bottom edge, only the first line on", 128, 1, 31, 0, pixel(159, 239)},
        {"bottom edge, the second line", 128, 1, 31, 1, nowhere},
        {"the leftmost place, its first column", 255, 128, 0, 0, pixel(1, 112)},
    };
    for (const Shown& c : shown) {
        SCOPED_TRACE(c.what);
        BoardRig board("grchamp", graphics_of(0x00));
        place(board, c.x, c.y);
        EXPECT_EQ(own_pixel_of(car, c.column, c.row), c.seen);
    }
    struct Met {
        const char* what;
        u8 x, y;
        u8 rival_x, rival_y;  // bytes 3 and 0
        u8 flag;
    };
    const Met met[] = {
        {"right edge, the rival at the far one", 16, 140, 0, 140, 0},
        {"right edge, the rival under its part", 16, 140, 240, 140, 1},
        {"one column on, the rival's last column under it", 1, 140, 240, 140, 1},
        {"top edge, the rival under its lines on the screen", 128, 250, 130, 234, 1},
        {"top edge, the rival above the screen only", 128, 250, 130, 240, 0},
        {"bottom edge, the rival under its lines on the screen", 128, 20, 130, 10, 1},
        {"bottom edge, the rival below the screen only", 128, 20, 130, 0, 0},
    };
    for (const Met& c : met) {
        SCOPED_TRACE(c.what);
        BoardRig board("grchamp", graphics_of(0x00));
        fill_element(car.set, car.code, 1);
        fill_element(3, 0x21, 1);
        place(board, c.x, c.y);
        board.write(0x5840, c.rival_y);
        board.write(0x5841, 0x21);
        board.write(0x5842, 2);
        board.write(0x5843, c.rival_x);
        board.draw();
        EXPECT_EQ(board.in(0x19), c.flag);
    }
}

}  // namespace
}  // namespace vesk
