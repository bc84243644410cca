// The 8080 bitmap boards and the Z80 boards that copied them, against their hardware's
// description: where each writer plots a byte's pixels and in which colour, with the screen
// flipped and not; the ports where the program reads them; the interrupts' vectors; and what the
// sound ports play.
#include <gtest/gtest.h>

#include <functional>

#include "base/bits.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/i8039/i8039.h"
#include "devices/ttl74123.h"
#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/hashed_rom.h"
#include "support/log_capture.h"
#include "support/recording_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// PROMs and the cloud ROM hashed through `mask`; programs empty.
RomFiller hashed_colours(u8 mask) {
    return hashed_regions({REGION_TYPE_PROMS, REGION_TYPE_USER1}, mask);
}

// --- The writers --------------------------------------------------------------------------------

struct Plot {
    int x, y;
    u32 color;
};

struct Ram {
    u32 address;
    u8 data;
};

struct Writer {
    const char* game;
    u8 mask;                      // of the PROM bytes
    u32 videoram;                 // the frame buffer's first byte
    u32 offset;                   // the byte written there
    std::vector<Ram> colour_ram;  // written first
    u32 flip_port;                // 0: the board has none
    u8 flip_data;
    // Where bit n lands and in which colour, set or clear, as the description gives it.
    std::function<Plot(u32 offset, int n, bool set, bool flipped)> expected;
};

u8 prom(const Writer& w, u32 at) { return u8(hashed_byte(at) & w.mask); }

// The frame buffer's geometry: line o / 32, pixel (o % 32) x 8 + n for bit n, turned half round on
// a flipped screen.
Plot placed(u32 o, int n, bool flipped, u32 color) {
    const int x = int(o & 0x1f) * 8 + n, y = int(o >> 5);
    return flipped ? Plot{255 - x, 255 - y, color} : Plot{x, y, color};
}

std::vector<Writer> writers() {
    std::vector<Writer> rows;
    rows.push_back(
        {"invaders", 0xff, 0x2400, 32 * 50 + 5, {}, 5, 0x20, [](u32 o, int n, bool set, bool f) {
             return placed(o, n, f, set);
         }});
    Writer invadpt2{"invadpt2", 0xff, 0x2400, 32 * 50 + 5, {}, 5, 0x20, {}};
    invadpt2.expected = [w = invadpt2](u32 o, int n, bool set, bool f) {
        const u32 y = o >> 5;
        const u32 color = prom(w, (f ? 0x400 : 0) + ((y + 32) >> 3) * 32 + (o & 0x1f)) & 7;
        return placed(o, n, f, set ? color : 0);
    };
    rows.push_back(invadpt2);
    Writer astinvad{"astinvad", 0x77, 0x2400, 32 * 50 + 5, {}, 5, 0x20, {}};
    astinvad.expected = [w = astinvad](u32 o, int n, bool set, bool f) {
        const u32 y = o >> 5;
        const u32 color = f ? prom(w, ((y + 32) >> 3) * 32 + (o & 0x1f)) >> 4
                            : prom(w, (31 - ((o >> 8) & 31)) * 32 + 31 - (o & 0x1f)) & 15;
        return placed(o, n, f, set ? color : 0);
    };
    rows.push_back(astinvad);
    // The cocktail board's select moves to the PROM's first half, and mirrors the picture itself
    // (line 223 - y, the byte from 240 - 8 x column), before the flip turns it round.
    Writer sstrngr2{"sstrngr2", 0x77, 0x2400, 32 * 50 + 5, {}, 0x44, 0x20, {}};
    sstrngr2.expected = [w = sstrngr2](u32 o, int n, bool set, bool f) {
        const u32 y = o >> 5;
        const u32 color = prom(w, (f ? 0 : 0x200) + (((y >> 4) + 2) & 15) * 32 + (o & 0x1f)) & 15;
        int x = int(o & 0x1f) * 8 + n, line = int(y);
        if (f) {
            x = int((240 - 8 * (o & 0x1f)) & 0xff) + n;
            line = 223 - line;
            return Plot{255 - x, 255 - line, set ? color : 0};
        }
        return Plot{x, line, set ? color : 0};
    };
    rows.push_back(sstrngr2);
    // Colour RAM: one byte for 8 lines of a column (o & 0x1f1f); clear bits the background pen.
    const u32 cell = (32 * 50 + 5) & 0x1f1f;
    rows.push_back({"schaser",
                    0xff,
                    0x2400,
                    32 * 50 + 5,
                    {{0xc400 + cell, 0x0d}},
                    5,
                    0x20,
                    [](u32 o, int n, bool set, bool f) { return placed(o, n, f, set ? 5 : 2); }});
    rows.push_back({"rollingc",
                    0xff,
                    0x2400,
                    32 * 50 + 5,
                    {{0xa400 + cell, 0x0e}},
                    0,
                    0,
                    [](u32 o, int n, bool set, bool f) { return placed(o, n, f, set ? 6 : 0); }});
    rows.push_back({"lupin3",
                    0xff,
                    0x2400,
                    32 * 50 + 5,
                    {{0xc400 + cell, 0x0e}},
                    0,
                    0,
                    [](u32 o, int n, bool set, bool f) { return placed(o, n, f, set ? 1 : 0); }});
    // HeliFire: a colour byte for each frame-buffer byte; the sea (pen 4) left of x 120.
    for (const u32 o : {32u * 50 + 5, 32u * 50 + 20}) {
        rows.push_back({"helifire",
                        0xff,
                        0x4200,
                        o,
                        {{0xc200 + o, 0x0b}},
                        6,
                        0x20,
                        [](u32 o, int n, bool set, bool f) {
                            return placed(o, n, f, set ? 3 : (o & 0x1f) * 8 < 120 ? 4 : 0);
                        }});
    }
    // Phantom II's clouds, 2 x 2 pixels a PROM bit, at cloud position 0 from the start.
    Writer phantom2{"phantom2", 0xff, 0x2400, 32 * 50 + 5, {}, 0, 0, {}};
    phantom2.expected = [w = phantom2](u32 o, int n, bool set, bool f) {
        const u32 row = ((o >> 5) & 0xff) >> 1;
        const u32 c = ((o & 0x1f) * 8 + u32(n) - 12) & 0xff;
        const bool cloud = bit(prom(w, row * 16 + (c >> 4)), unsigned(c & 15) >> 1);
        return placed(o, n, f, set ? 1 : cloud ? 2 : 0);
    };
    rows.push_back(phantom2);
    // Polaris: the colour RAM inverted; the PROM's bit 3 marks land, its bit 0 the sea's shade;
    // clouds from the 256-byte ROM where y - position lies within 64 lines (position 0 here).
    for (const u32 o : {32u * 20 + 5, 32u * 100 + 9, 32u * 40 + 17}) {
        Writer polaris{"polaris", 0xff, 0x2400, o, {{0xc400 + (o & 0x1f1f), 0x0a}}, 6, 0x20, {}};
        polaris.expected = [w = polaris](u32 o, int n, bool set, bool f) {
            const u32 y = o >> 5, x = (o & 0x1f) * 8 + u32(n);
            const u8 p = prom(w, ((y + 32) >> 3) * 32 + (o & 0x1f));
            const u32 background = bit(p, 0) ? 6 : 2;
            const u8 cy = u8(y);
            if (set) return placed(o, n, f, ~0x0au & 7);
            if (bit(p, 3) || cy > 64) return placed(o, n, f, background);
            const u8 clouds = u8(hashed_byte(0x10000 + (((x >> 2) & 3) | (~u32(cy) & 0x3f) << 2)));
            return placed(o, n, f, bit(clouds, ~x & 3) ? 7 : background);
        };
        rows.push_back(polaris);
    }
    // Space Intruder's bytes stand on end: x = o & 0xff, lines 8 (o >> 8) + n, the whole PROM byte.
    Writer spaceint{"spaceint", 0x07, 0x4100, 0x537, {}, 0, 0, {}};
    spaceint.expected = [w = spaceint](u32 o, int n, bool set, bool) {
        const int x = int(o & 0xff);
        const u32 color = prom(w, u32((x + 16) >> 5) * 16 + (((o >> 8) & 0x1f) >> 1));
        return Plot{x, int(o >> 8) * 8 + n, set ? color : 0};
    };
    rows.push_back(spaceint);
    return rows;
}

TEST(Bw8080Probe, EachWriterPlotsItsPixelsWhereAndAsItsColoursSay) {
    for (const Writer& w : writers()) {
        for (const bool flipped : {false, true}) {
            if (flipped && !w.flip_port) continue;
            SCOPED_TRACE(testing::Message() << w.game << " offset " << std::hex << w.offset
                                            << (flipped ? " flipped" : ""));
            RomFiller fill = hashed_colours(w.mask);
            if (std::string_view(w.game) == "polaris") {
                fill = [w](const RomFile& file, std::span<u8> bytes) {
                    hashed_colours(w.mask)(file, bytes);
                    if (file.region->region != REGION_TYPE_USER1) return;
                    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = hashed_byte(0x10000 + i);
                };
            }
            BoardRig board(w.game, fill);
            hold_cpus();
            set_port(3, 0x01);  // the cocktail cabinet, where the flip asks for it
            if (flipped) board.out(w.flip_port, w.flip_data);
            for (const Ram& ram : w.colour_ram) board.write(ram.address, ram.data);
            const u8 data = 0x5a;  // bits 1, 3, 4, 6
            board.write(w.videoram + w.offset, data);
            board.draw();
            for (int n = 0; n < 8; ++n) {
                const Plot p = w.expected(w.offset, n, bit(data, unsigned(n)), flipped);
                EXPECT_EQ(board.color_at(p.x, p.y), p.color)
                    << "bit " << n << " at (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

// The red flash shows every set pixel in pen 1 on the colour-PROM boards; clearing it and a
// refresh bring the PROM's colours back. Space Invaders' and Astro Invader's ports carry it.
TEST(Bw8080Probe, TheRedFlashCoversThePromsColours) {
    struct Case {
        const char* game;
        u32 port;
        u8 on;
        u8 mask;
    };
    for (const Case& c : {Case{"invadpt2", 3, 0x04, 0x06}, Case{"ballbomb", 3, 0x04, 0x06},
                          Case{"astinvad", 4, 0x04, 0x06}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, hashed_colours(c.mask));
        hold_cpus();
        board.write(0x2400 + 32 * 50 + 5, 0xff);
        board.draw();
        const u32 before = board.color_at(40, 50);
        ASSERT_NE(before, 1u);
        board.out(c.port, c.on);
        board.draw();
        EXPECT_EQ(board.color_at(40, 50), 1u);
        board.out(c.port, 0);
        board.draw();
        EXPECT_EQ(board.color_at(40, 50), before);
    }
}

// --- Polaris's clouds ---------------------------------------------------------------------------

// Every 8th interrupt moves the clouds up a line; from 0 the position goes to 223, not 255. A byte
// of line 20 then lies 21 lines into the clouds ((20 - 223) mod 256 less 32), where at 255 it
// would lie outside them.
TEST(Bw8080Probe, PolarissCloudsWrapWithinTheirLines) {
    const auto byte = hashed_byte;
    BoardRig board("polaris", [&](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_PROMS) std::ranges::fill(bytes, 0x00);  // sea
        if (file.region->region != REGION_TYPE_USER1) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = byte(0x10000 + i);
    });
    board.run_frames(5);  // 9 or 10 interrupts: one step
    hold_cpus();
    const u32 o = 32 * 20 + 5;
    board.write(0xc400 + (o & 0x1f1f), 0x07);  // fore 0
    board.write(0x2400 + o, 0x00);
    board.write(0x2400 + o, 0x00);
    board.out(6, 0);
    board.draw();
    const u8 cy = 21;
    for (int n = 0; n < 8; ++n) {
        const u32 x = 40 + u32(n);
        const u8 clouds = byte(0x10000 + (((x >> 2) & 3) | (~u32(cy) & 0x3f) << 2));
        EXPECT_EQ(board.color_at(int(x), 20), bit(clouds, ~x & 3) ? 7u : 2u) << "pixel " << n;
    }
}

// --- Space Invaders' saucer and Sheriff's one-shots ---------------------------------------------

// The SN76477 sounds while port 3 bit 0 is set: its enable is bit 0 inverted.
TEST(Bw8080Probe, TheSaucerSoundsWhilePort3Bit0IsSet) {
    BoardRig board("invaders");
    hold_cpus();
    fake_host.keep_samples = true;
    board.out(3, 0x00);
    board.run_frames(2);
    EXPECT_LT(listen(board, 6).swing, 64) << "off";
    board.out(3, 0x01);
    EXPECT_GT(listen(board, 6).swing, 1000) << "on";
    board.out(3, 0x00);
    board.run_frames(2);
    EXPECT_LT(listen(board, 6).swing, 64) << "off again";
    fake_host.keep_samples = false;
}

// A retrigger during the pulse (port 4 bit 2 falling and rising again) runs the full 0.74 s from
// then, and does not call the output's callback again.
TEST(Bw8080Probe, SheriffsOneShotRestartsItsPulseOnARetrigger) {
    BoardRig board("sheriff");
    hold_cpus();
    board.out(4, 0x00);
    board.run_frames(60);
    LogCapture log;
    board.out(4, 0x04);
    board.run_frames(30);  // 0.5 s
    board.out(4, 0x00);
    board.out(4, 0x04);
    board.run_frames(30);  // 1.0 s from the first trigger
    EXPECT_EQ(TTL74123_output_r(0), 1);
    board.run_frames(15);  // 0.75 s from the second
    EXPECT_EQ(TTL74123_output_r(0), 0);
    const std::string text = log.text();
    int calls = 0;
    for (size_t at = text.find("74123 0 triggered"); at != std::string::npos;
         at = text.find("74123 0 triggered", at + 1))
        ++calls;
    EXPECT_EQ(calls, 2) << "rising and falling, once each";
}

// --- M79 Ambush ---------------------------------------------------------------------------------

// A write passes through the mask (data AND NOT mask) and lights its pixels from bit 7 leftmost; a
// mask of 0xff clears the byte. The seven colours; the gun paddles Gray-coded and inverted.
TEST(Bw8080Probe, M79AmbushsMaskedWritesColoursAndGuns) {
    BoardRig board("m79amb");
    hold_cpus();
    const u32 o = 32 * 50 + 5;
    board.write(0x8001, 0x0f);
    board.write(0x4400 + o, 0x5a);  // 0x50 passes
    board.draw();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(board.color_at(40 + k, 50), bit(0x50, unsigned(7 - k)) ? 1u : 0u) << k;
    board.write(0x8001, 0xff);
    board.write(0x4400 + o, 0x5a);
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
    constexpr Rgb colours[] = {{0, 0, 0},      {255, 255, 255}, {255, 32, 32}, {32, 255, 32},
                               {255, 255, 32}, {32, 255, 255},  {255, 32, 255}};
    for (u32 c = 0; c < 7; ++c) EXPECT_EQ(palette_get_color(c), colours[c]) << c;
    for (const u8 gun : {u8(0x00), u8(0x03), u8(0x10), u8(0x1f)}) {
        set_port(2, gun);
        set_port(3, u8(0x1f - gun));
        const auto gray = [](u8 n) { return u8(n ^ (n >> 1)); };
        EXPECT_EQ(board.read(0x8004) & 0x1f, ~gray(gun) & 0x1f) << int(gun);
        EXPECT_EQ(board.read(0x8005) & 0x1f, ~gray(u8(0x1f - gun)) & 0x1f) << int(gun);
    }
    const std::vector<u16> own = ports_of_their_own(4);
    EXPECT_EQ(board.read(0x8000), u8(own[0]));
    EXPECT_EQ(board.read(0x8002), u8(own[1]));
}

// M79 Ambush's program is stored inverted: its init turns over every byte of the first 8 KB.
TEST(Bw8080Probe, M79AmbushsProgramIsTurnedOver) {
    BoardRig board("m79amb", hashed_regions({REGION_TYPE_CPU1}));
    hold_cpus();
    for (const u32 at : {0u, 1u, 0x1234u, 0x1fffu})
        EXPECT_EQ(board.read(at), u8(~hashed_byte(at))) << at;
}

// Space Chaser's colour RAM at 0xc400-0xdfff: one byte for each 8 lines of a column, the
// address's bits 5-7 not decoded, to the window's last byte.
TEST(Bw8080Probe, SpaceChasersColourRamDecodesEachColumnsEightLinesAsOne) {
    BoardRig board("schaser");
    hold_cpus();
    struct Cell {
        u32 written, read;
        u8 value;
    };
    for (const Cell& c : {Cell{0x0005, 0x00e5, 0x11}, Cell{0x00ff, 0x001f, 0x12},
                          Cell{0x0100, 0x01e0, 0x13}, Cell{0x1b1f, 0x1bff, 0x14}}) {
        board.write(0xc400 + c.written, c.value);
        EXPECT_EQ(board.read(0xc400 + c.read), c.value) << std::hex << c.written;
    }
    EXPECT_EQ(board.read(0xc400 + 0x0005), 0x11);
    EXPECT_EQ(board.read(0xc400 + 0x0000), 0x00) << "a cell of its own";
    EXPECT_EQ(board.read(0xc400 + 0x1b00), 0x00);
}

// Space Chaser's dot sound: a 32-sample square on a channel of its own, heard while port 3 bit 0 is
// set, at 2294 samples a second (bit 1 clear) or 1147 (set).
TEST(Bw8080Probe, SpaceChasersDotSoundFollowsPort3) {
    BoardRig board("schaser");
    hold_cpus();
    fake_host.keep_samples = true;
    board.out(5, 0x02);  // the sound on, the DAC at 0
    board.out(3, 0x00);  // the SN76477 inhibited by bit 5 clear
    EXPECT_LT(listen(board, 6).swing, 64) << "off";
    board.out(3, 0x01);
    const Listened high = listen(board, 30);
    EXPECT_NEAR(high.pitch, 2294.0 / 32, 5);
    EXPECT_GT(high.swing, 16000);
    board.out(3, 0x03);
    EXPECT_NEAR(listen(board, 30).pitch, 1147.0 / 32, 5);
    fake_host.keep_samples = false;
}

// The shift register is the board's, not the reset's: a machine reset leaves its bytes and amount.
TEST(Bw8080Probe, AResetLeavesTheShiftRegister) {
    BoardRig board("invaders");
    hold_cpus();
    board.out(4, 0x12);
    board.out(4, 0x34);
    board.out(2, 0x04);
    ASSERT_EQ(board.in(3), 0x41);
    request_machine_reset();
    board.run_frames(1);
    hold_cpus();
    EXPECT_EQ(board.in(3), 0x41);
}

// The palettes: black and white; Phantom II's grey third colour; Space Invaders Part II's eight
// (red bit 0, green bit 2, blue bit 1) over all its colours; HeliFire's (red, green, blue bits
// 0-2).
TEST(Bw8080Probe, ThePalettesGiveTheirColours) {
    const auto on = [](u32 v, unsigned n) { return u8(bit(v, n) ? 0xff : 0); };
    struct Case {
        const char* game;
        u32 colours;
        std::function<Rgb(u32)> colour;
    };
    const Case cases[] = {
        {"tornbase", 2,
         [&](u32 i) {
             return Rgb{on(i, 0), on(i, 0), on(i, 0)};
         }},
        {"phantom2", 3,
         [&](u32 i) {
             return i == 2 ? Rgb{0xc0, 0xc0, 0xc0} : Rgb{on(i, 0), on(i, 0), on(i, 0)};
         }},
        {"invadpt2", 32770,
         [&](u32 i) {
             return Rgb{on(i, 0), on(i, 2), on(i, 1)};
         }},
        {"schaser", 8,
         [&](u32 i) {
             return Rgb{on(i, 0), on(i, 2), on(i, 1)};
         }},
        {"helifire", 8,
         [&](u32 i) {
             return Rgb{on(i, 0), on(i, 1), on(i, 2)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (u32 i = 0; i < std::min<u32>(c.colours, 64); ++i)
            EXPECT_EQ(palette_get_color(i), c.colour(i)) << i;
        if (c.colours > 64) {
            EXPECT_EQ(palette_get_color(c.colours - 1), c.colour(c.colours - 1));
        }
    }
}

// The sights drawn over the frame: Sea Wolf's periscope at ((port 0 & 0x1f) x 8 + 4, 31); Blue
// Shark's at (v x 2 - 12, 31) for v = port 0 & 0x7f above 6, else x 2; Desert Gun's x the same
// from 30 on, y from port 2: w x 2 - 30 between 16 and 125, 2 below, 221 above.
TEST(Bw8080Probe, TheSightsStandWhereTheirControlsPutThem) {
    struct Case {
        const char* game;
        u8 port0, port2;
        int x, y;
    };
    const Case cases[] = {
        {"seawolf", 0x03, 0, 28, 31},       {"seawolf", 0x1f, 0, 252, 31},
        {"blueshrk", 0x40, 0, 116, 31},     {"blueshrk", 0x05, 0, 2, 31},
        {"desertgu", 0x40, 0x40, 98, 98},   {"desertgu", 0x0f, 0x0f, 2, 2},
        {"desertgu", 0x7f, 0x7f, 224, 221},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << int(c.port0) << " " << int(c.port2));
        BoardRig board(c.game);
        hold_cpus();
        set_port(0, c.port0);
        set_port(2, c.port2);
        const std::vector<u32> pens = draw_picture();
        const Rectangle& area = Machine->visible_area;
        Rectangle lit = nowhere;
        for (int i = 0; i < int(pens.size()); ++i) {
            if (pens[size_t(i)] == Machine->pens[0]) continue;
            const int x = area.min_x + i % area.width(), y = area.min_y + i / area.width();
            lit = lit.empty() ? pixel(x, y)
                              : Rectangle{std::min(lit.min_x, x), std::max(lit.max_x, x),
                                          std::min(lit.min_y, y), std::max(lit.max_y, y)};
        }
        const Rectangle arms{std::max(c.x - 5, area.min_x), std::min(c.x + 5, area.max_x),
                             std::max(c.y - 5, area.min_y), std::min(c.y + 5, area.max_y)};
        EXPECT_EQ(lit, arms);
    }
}

// --- Ports --------------------------------------------------------------------------------------

struct PortRead {
    u32 port;
    int input;  // the input port it reads
};

TEST(Bw8080Probe, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Case {
        const char* game;
        std::vector<PortRead> reads;
    };
    const Case cases[] = {
        {"invaders", {{0, 0}, {1, 1}, {2, 2}}},
        {"tornbase", {{0, 0}, {1, 1}, {2, 2}}},
        {"sstrangr", {{0x41, 2}, {0x42, 1}}},
        {"checkmat", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"bowler", {{2, 0}, {4, 1}, {5, 2}, {6, 3}}},
        {"shuffle", {{2, 0}, {4, 1}, {5, 2}, {6, 3}}},
        {"seawolf", {{2, 1}}},
        {"blueshrk", {{1, 0}, {2, 1}}},
        {"sheriff", {{0, 0}, {1, 1}, {2, 2}, {4, 3}}},
        {"helifire", {{0, 0}, {1, 1}, {2, 2}, {4, 3}}},
        {"polaris", {{0, 0}, {1, 1}, {2, 2}}},
        {"phantom2", {{0, 0}, {1, 1}, {2, 2}}},
        {"astinvad", {{0x08, 0}, {0x09, 1}, {0x0a, 2}}},
        {"spaceint", {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        const std::vector<u16> own = ports_of_their_own(5);
        for (const PortRead& r : c.reads)
            EXPECT_EQ(board.in(r.port), u8(own[size_t(r.input)])) << "port " << r.port;
    }
}

// Space Stranger's 0x44 is input port 4 with the interrupt count's low bit in bit 0; Desert Gun's
// port 1 reads input port 0 after port 7 bit 3 is set, input port 2 after it is clear.
TEST(Bw8080Probe, TheBoardsTranslationsReadTheirPorts) {
    {
        BoardRig board("sstrangr");
        hold_cpus();
        const std::vector<u16> own = ports_of_their_own(5);
        EXPECT_EQ(board.in(0x44) & 0xfe, own[4] & 0xfe);
    }
    {
        BoardRig board("desertgu");
        hold_cpus();
        const std::vector<u16> own = ports_of_their_own(5);
        board.out(7, 0x08);
        EXPECT_EQ(board.in(1), u8(own[0]));
        board.out(7, 0x00);
        EXPECT_EQ(board.in(1), u8(own[2]));
    }
    // The guns' heights: bits 5-7 of ports 3 and 4 through the board's table into bits 4-6.
    for (const char* game : {"boothill", "gunfight"}) {
        SCOPED_TRACE(game);
        BoardRig guns(game);
        hold_cpus();
        constexpr u8 boothill[] = {0x00, 0x40, 0x60, 0x70, 0x30, 0x10, 0x50, 0x50};
        constexpr u8 gunfight[] = {0x10, 0x50, 0x70, 0x30, 0x20, 0x60, 0x40, 0x00};
        for (u8 height = 0; height < 8; ++height) {
            set_port(0, 0x8f);
            set_port(3, u16(height << 5));
            set_port(1, 0x05);
            set_port(4, u16((7 - height) << 5));
            const u8* table = std::string_view(game) == "boothill" ? boothill : gunfight;
            EXPECT_EQ(guns.in(0), u8(0x8f | table[height])) << int(height);
            EXPECT_EQ(guns.in(1), u8(0x05 | table[7 - height])) << int(height);
        }
    }
}

// --- Interrupts ---------------------------------------------------------------------------------

// A program whose restarts at 0x08 and 0x10 each note the turn they came in: the first interrupt
// of the run is RST 1 (vector 0xcf), the second RST 2 (0xd7), and so on in turn.
TEST(Bw8080Probe, TheTwoInterruptsOfAFrameAlternateFromRst1) {
    // LXI SP; EI; JMP $. The restarts: LXI H,2002; INR M; MOV A,M; STA 2000 (or 2001); EI; RET.
    const RomFiller program = program_of(
        REGION_TYPE_CPU1, {
                              {0x00, {0x31, 0x00, 0x24, 0xfb, 0xc3, 0x04, 0x00}},
                              {0x08, {0xc3, 0x40, 0x00}},
                              {0x10, {0xc3, 0x50, 0x00}},
                              {0x40, {0x21, 0x02, 0x20, 0x34, 0x7e, 0x32, 0x00, 0x20, 0xfb, 0xc9}},
                              {0x50, {0x21, 0x02, 0x20, 0x34, 0x7e, 0x32, 0x01, 0x20, 0xfb, 0xc9}},
                          });
    for (const char* game : {"invaders", "polaris", "phantom2"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, program);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x2000), 1) << "RST 1 first";
        board.run_frames(4);
        // Two a frame, the odd turns RST 1's and the even RST 2's.
        const u8 turns = board.read(0x2002);
        EXPECT_GE(turns, 8);
        EXPECT_LE(turns, 10);
        EXPECT_EQ(board.read(0x2000) % 2, 1);
        EXPECT_EQ(board.read(0x2001) % 2, 0);
        EXPECT_EQ(std::max(board.read(0x2000), board.read(0x2001)), turns);
        EXPECT_EQ(std::abs(board.read(0x2000) - board.read(0x2001)), 1);
    }
}

// --- Sound --------------------------------------------------------------------------------------

TEST(Bw8080Probe, EachChannelHasItsBoardsLevel) {
    expect_games_channel_levels({
        {"invaders", {{"Sample #", 25}, {"SN76477 #0", 25}}},
        {"invad2ct", {{"Sample #", 25}, {"SN76477 #", 25}}},
        {"boothill", {{"Sample #", 25}}},
        {"sheriff", {{"DAC #0", 50}, {"SN76477 #0", 50}}},
        {"schaser", {{"DAC #0", 50}, {"SN76477 #0", 50}, {"Dot Sound", 50}}},
        {"astinvad", {{"Sample #", 25}}},
    });
}

// Sheriff's 8035 sets its DAC to 255 by port 2 bit 7, 0 without; Space Chaser's port 5 bit 0 the
// same. Both unsigned, at level 50: 32767 x 0.5.
TEST(Bw8080Probe, TheOneBitDacsSwingFullScale) {
    struct Case {
        const char* game;
        u32 port;
        int cpu;
    };
    for (const Case& c : {Case{"sheriff", MCS48_PORT_P2, 1}, Case{"schaser", 5, 0}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        fake_host.keep_samples = true;
        const u8 on = c.cpu ? 0x80 : 0x03;  // Space Chaser's bit 1 keeps the sound on
        board.out(c.port, on, c.cpu);
        EXPECT_NEAR(listen(board, 2).mean, 32767 * 0.5, 400);
        board.out(c.port, u8(on & ~0x81), c.cpu);
        EXPECT_NEAR(listen(board, 2).mean, 0, 400);
        fake_host.keep_samples = false;
        if (c.cpu) {
            EXPECT_EQ(board.in(MCS48_PORT_P2, 1), u8(on & ~0x81)) << "port 2 reads back";
        }
    }
}

// Space Invaders' port 3: bit 1 the shot on channel 0, bit 2 on channel 1 (stopped as it falls),
// bit 3 on channel 0, bit 4 sample 8 on channel 2; port 5 bits 0-3 the fleet's notes on channel 1,
// bit 4 on channel 3. A bit held high plays once. The cocktail board's second player uses ports 1
// and 7, channels 4-7 and samples 9 on.
TEST(Bw8080Probe, TheInvadersPortsPlayTheirSamplesOnTheirRisingEdges) {
    struct Case {
        const char* game;
        u32 port;
        u8 bit;
        int channel, sample;
    };
    const Case cases[] = {
        {"invaders", 3, 1, 0, 0},    {"invaders", 3, 2, 1, 1},    {"invaders", 3, 3, 0, 2},
        {"invaders", 3, 4, 2, 8},    {"invaders", 5, 0, 1, 3},    {"invaders", 5, 1, 1, 4},
        {"invaders", 5, 2, 1, 5},    {"invaders", 5, 3, 1, 6},    {"invaders", 5, 4, 3, 7},
        {"sstrangr", 0x42, 1, 0, 0}, {"sstrangr", 0x44, 4, 3, 7}, {"invad2ct", 1, 1, 4, 9},
        {"invad2ct", 1, 4, 6, 8},    {"invad2ct", 7, 0, 5, 12},   {"invad2ct", 7, 4, 7, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " port " << c.port << " bit " << int(c.bit));
        BoardRig board(c.game);
        hold_cpus();
        load_tones({20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84});
        board.out(c.port, u8(1 << c.bit));
        expect_only_playing(c.channel, 8);
        fake_host.keep_samples = true;
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / (20 + 4 * c.sample), 60);
        board.run_frames(40);
        board.out(c.port, u8(1 << c.bit));
        EXPECT_FALSE(sample_playing(c.channel)) << "held high, it plays once";
        fake_host.keep_samples = false;
    }
}

// Boot Hill plays by the whole byte: port 3 0x0c the coin on channel 0, 0x18 or 0x28 the shot on
// channel 1, 0x48 or 0x88 the death on channel 2, anything else nothing; port 5 0x3b the end.
TEST(Bw8080Probe, BootHillPlaysByTheWholeByte) {
    struct Case {
        u32 port;
        u8 data;
        int channel, sample;
    };
    for (const Case& c :
         {Case{3, 0x0c, 0, 0}, Case{3, 0x18, 1, 2}, Case{3, 0x28, 1, 2}, Case{3, 0x48, 2, 3},
          Case{3, 0x88, 2, 3}, Case{3, 0x0d, -1, 0}, Case{5, 0x3b, 2, 1}, Case{5, 0x3a, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << "port " << c.port << " " << std::hex << int(c.data));
        BoardRig board("boothill");
        hold_cpus();
        load_tones({20, 30, 40, 50});
        board.out(c.port, c.data);
        expect_only_playing(c.channel, 9);
    }
}

// Astro Invader plays nothing until port 4 bit 5 rises; then bit 0 loops sample 0 until it
// falls, bits 1 and 3 play once and stop as they fall, port 5's bits 0-4 samples 4-8. Clearing
// bit 5 stops nothing already playing.
TEST(Bw8080Probe, AstroInvaderPlaysOnlyOnceItsSoundIsOn) {
    BoardRig board("astinvad");
    hold_cpus();
    load_tones({20, 30, 40, 50, 60, 70, 80, 90, 100});
    board.out(4, 0x01);
    EXPECT_FALSE(sample_playing(0)) << "before bit 5";
    board.out(4, 0x00);
    board.out(4, 0x20);
    board.out(4, 0x21);
    EXPECT_TRUE(sample_playing(0));
    board.out(4, 0x2b);
    EXPECT_TRUE(sample_playing(1));
    EXPECT_TRUE(sample_playing(3));
    board.out(4, 0x29);
    EXPECT_FALSE(sample_playing(1)) << "bit 1 falling";
    board.out(5, 0x1f);
    for (int channel = 4; channel <= 8; ++channel) EXPECT_TRUE(sample_playing(channel)) << channel;
    board.out(4, 0x09);
    EXPECT_TRUE(sample_playing(0)) << "bit 5 falling stops nothing";
    board.run_frames(60);
    EXPECT_TRUE(sample_playing(0)) << "looped";
    board.out(4, 0x08);
    EXPECT_FALSE(sample_playing(0));
}

// Sheriff's command to the 8035: port 4 bits 1, 3, 5 into bits 4, 5, 7, port 5 bits 0-4 into 3,
// 2, 1, 0, 6; T0 port 4 bit 0, T1 port 5 bit 5; the IRQ while bits 4-6 are all 1.
TEST(Bw8080Probe, SheriffsCommandGathersItsBits) {
    BoardRig board("sheriff");
    hold_cpus();
    board.out(4, 0x2b);  // bits 0, 1, 3, 5
    board.run_frames(1);
    EXPECT_EQ(board.in(MCS48_PORT_P1, 1), 0xb0);
    EXPECT_EQ(board.in(MCS48_PORT_T0, 1), 1);
    board.out(5, 0x31);  // bits 0, 4, 5
    board.run_frames(1);
    EXPECT_EQ(board.in(MCS48_PORT_P1, 1), 0xb0 | 0x08 | 0x40);
    EXPECT_EQ(board.in(MCS48_PORT_T1, 1), 1);
    board.out(4, 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.in(MCS48_PORT_P1, 1), 0x48);
    EXPECT_EQ(board.in(MCS48_PORT_T0, 1), 0);
}

}  // namespace
}  // namespace vesk
