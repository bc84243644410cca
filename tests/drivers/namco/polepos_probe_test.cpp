// Pole Position against the values its description gives: the text and the view where they land,
// the colours from the PROMs, the custom I/O's ports at the offsets its modes give, and what a
// reset leaves.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/sound_machine.h"
#include "support/sprite_edges.h"
#include "support/state_entries.h"
#include "video/palette.h"

namespace vesk {
namespace {

u32 b(u32 value, int n) { return (value >> n) & 1; }

// The board with its CPUs stopped, so that the test alone uses the bus.
struct Stopped : BoardRig {
    explicit Stopped(std::string_view game, const RomFiller& fill = patterned_rom)
        : BoardRig(game, fill) {
        for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
};

// Text word n at (8 (n mod 32), 8 (n / 32)), colour (word >> 8) & 0x3f and 64 more on rows 16-31;
// code (word & 0xff) | ((word >> 6) & 0x100). The rig's PROMs count 0-15 over and over, so
// colour code 3's pen 3 is PROM value 15: transparent.
TEST(PolePositionProbe, TextLandsByRowAndTakesTheLowerColoursBelowTheMiddle) {
    Stopped board("polepos", graphics_of(0));
    for (u32 n = 0; n < 0x400; ++n) board.write<u16>(0x9800 + 2 * n, 0x0300, 1);
    board.write<u16>(0x9800 + 2 * (10 * 32 + 4), 0x4125, 1);  // code 0x125, colour 1
    EXPECT_EQ(corner_of({0, 0x125, 1}), pixel(32, 80));
    board.write<u16>(0x9800 + 2 * (20 * 32 + 4), 0x4126, 1);
    EXPECT_EQ(corner_of({0, 0x126, 65}), pixel(32, 160));
    // The Z80 reaches the low byte alone.
    board.write(0x5000 + 10 * 32 + 4, 0x27);
    EXPECT_EQ(board.read<u16>(0x9800 + 2 * (10 * 32 + 4), 1), 0x4127);

    // With "Display Shift" on, the gear: 0x15 and 0x18 in low, 0x11 and 0x12 in high, at (239,
    // 232) and (247, 232) in colour 0.
    ASSERT_TRUE(input_port_read(0) & 0x08);
    const bool high = input_port_read(0) & 0x02;
    EXPECT_EQ(corner_of({0, high ? 0x11u : 0x15u, 0}), pixel(239, 232));
    EXPECT_EQ(corner_of({0, high ? 0x12u : 0x18u, 0}), pixel(247, 232));
    set_switches(0, 0x00);
    EXPECT_EQ(corner_of({0, high ? 0x11u : 0x15u, 0}), nowhere);
}

// View word n = 16 * column + row at (8 column, 8 row), scrolled left by the horizontal scroll,
// and only on lines 0-127.
TEST(PolePositionProbe, TheViewLandsByColumnAndScrolls) {
    Stopped board("polepos", graphics_of(0xff));
    for (u32 n = 0; n < 0x400; ++n) board.write<u16>(0x9800 + 2 * n, 0x0300, 1);
    board.write<u16>(0xa000 + 2 * (16 * 5 + 3), 0x0207, 1);  // column 5, row 3, colour 2
    EXPECT_EQ(corner_of({1, 0x07, 2}), pixel(40, 24));
    board.write<u16>(0xc000, 16, 1);
    EXPECT_EQ(corner_of({1, 0x07, 2}), pixel(24, 24));
    board.write<u16>(0xa000 + 2 * (16 * 5 + 3), 0x0000, 1);
    board.write<u16>(0xa000 + 2 * (16 * 5 + 15), 0x0207, 1);  // row 15: lines 120-127
    EXPECT_EQ(corner_of({1, 0x07, 2}), pixel(24, 120));
}

// Colours 0-127: each gun 0x0e b0 + 0x1f b1 + 0x43 b2 + 0x8f b3 of its PROM; the look-up table:
// text P[0x300 + i] + 32 and + 96, view P[0x400 + i] and + 64, sprites P[0xc00 + i] + 16 and + 80,
// road P[0x800 + i] and + 64, a text or sprite value of 15 giving 0.
TEST(PolePositionProbe, ThePaletteAndLookUpComeFromThePromsFromTheStart) {
    Stopped board("polepos");
    const auto gun = [](u32 v) {
        return u8(0x0e * b(v, 0) + 0x1f * b(v, 1) + 0x43 * b(v, 2) + 0x8f * b(v, 3));
    };
    const std::span<const u8> p = region_bytes(REGION_TYPE_PROMS);
    for (u32 i = 0; i < 128; ++i) {
        EXPECT_EQ(palette_get_color(i), (Rgb{gun(p[i]), gun(p[0x100 + i]), gun(p[0x200 + i])}))
            << "colour " << i;
    }
    const std::span<const u16> table = Machine->lookup_colortable;
    const auto transparent_or = [](u32 v, u32 add) { return v == 15 ? 0u : v + add; };
    for (u32 i = 0; i < 256; ++i) {
        EXPECT_EQ(table[i], transparent_or(p[0x300 + i], 32)) << i;
        EXPECT_EQ(table[256 + i], transparent_or(p[0x300 + i], 96)) << i;
        EXPECT_EQ(table[512 + i], p[0x400 + i]) << i;
        EXPECT_EQ(table[768 + i], p[0x400 + i] + 64u) << i;
    }
    for (u32 i = 0; i < 1024; ++i) {
        EXPECT_EQ(table[1024 + i], transparent_or(p[0xc00 + i], 16)) << i;
        EXPECT_EQ(table[2048 + i], transparent_or(p[0xc00 + i], 80)) << i;
        EXPECT_EQ(table[3072 + i], p[0x800 + i]) << i;
        EXPECT_EQ(table[4096 + i], p[0x800 + i] + 64u) << i;
    }
}

// Each port where its handler reads it: the pedals at port 00 by the ADC select (port 3, port 4,
// else 0); in mode 0x71 offset 1 NOT port 2 and offset 2 0xdf while the gear (port 0 bit 1) is
// set; in mode 0x72 offset 0 the wheel (port 5) and offset 4 NOT port 1.
TEST(PolePositionProbe, PortsReadWhereTheirHandlersSay) {
    Stopped board("polepos");
    set_switches(1, 0xa5);
    set_switches(2, 0x3c);
    const u8 port1 = u8(input_port_read(1)), port2 = u8(input_port_read(2));
    EXPECT_EQ(port1, 0xa5);
    EXPECT_EQ(port2, 0x3c);

    for (int select = 0; select < 3; ++select) {
        board.write(0xa003, u8(select));
        const u8 expected = select == 2 ? 0 : u8(input_port_read(select == 0 ? 3 : 4));
        EXPECT_EQ(board.in(0x00), expected) << "select " << select;
    }

    board.write(0xa001, 1);
    board.write(0x9100, 0x71);
    EXPECT_EQ(board.read(0x9001), u8(~port2));
    const bool gear = b(input_port_read(0), 1);
    EXPECT_EQ(board.read(0x9002), gear ? 0xdf : 0xff);
    EXPECT_EQ(board.read(0x9003), 0xff);
    board.write(0x9100, 0x72);
    EXPECT_EQ(board.read(0x9000), u8(input_port_read(5)));
    EXPECT_EQ(board.read(0x9004), u8(~port1));
    EXPECT_EQ(board.read(0x9001), 0xff);
}

// The four video RAMs are one block of words at Z8002 0x8000 (sprites, 0x800 words), 0x9000 (road,
// 0x400), 0x9800 (text, 0x400) and 0xa000 (view, 0x800); the Z80 reaches word n's low byte at byte
// n of its windows: sprites 0x4000, road 0x4800, view 0x4c00 (its first 0x400 words), text 0x5000
// for 2 KB, of which the upper half is the view's first 0x400 words. Each window's first and last
// word holds a value of its own, and the first byte past each window is the next RAM's.
TEST(PolePositionProbe, EachVideoWindowReachesItsOwnWords) {
    Stopped board("polepos");
    struct Word {
        u32 z8002_at;
        u16 value;
    };
    const Word words[] = {{0x8000, 0x1101}, {0x8ffe, 0x1202}, {0x9000, 0x2103},
                          {0x97fe, 0x2204}, {0x9800, 0x3105}, {0x9ffe, 0x3206},
                          {0xa000, 0x4107}, {0xa7fe, 0x4208}, {0xaffe, 0x4309}};
    for (const Word& w : words) board.write<u16>(w.z8002_at, w.value, 1);
    struct Byte {
        u32 z80_at;
        u8 low;
    };
    for (const Byte& b :
         {Byte{0x4000, 0x01}, Byte{0x47ff, 0x02}, Byte{0x4800, 0x03}, Byte{0x4bff, 0x04},
          Byte{0x4c00, 0x07}, Byte{0x4fff, 0x08}, Byte{0x5000, 0x05}, Byte{0x53ff, 0x06},
          Byte{0x5400, 0x07}, Byte{0x57ff, 0x08}}) {
        EXPECT_EQ(board.read(b.z80_at), b.low) << std::hex << b.z80_at;
    }
    for (const Word& w : words) {
        EXPECT_EQ(board.read<u16>(w.z8002_at, 2), w.value)
            << "the second Z8002 " << std::hex << w.z8002_at;
    }
    // The Z80's byte replaces the low byte alone.
    board.write(0x5400, 0x5a);
    board.write(0x47ff, 0xa5);
    board.write(0x4bff, 0x3c);
    EXPECT_EQ(board.read<u16>(0xa000, 1), 0x415a);
    EXPECT_EQ(board.read<u16>(0x8ffe, 1), 0x12a5);
    EXPECT_EQ(board.read<u16>(0x97fe, 2), 0x223c);
    EXPECT_EQ(board.read<u16>(0x9800, 1), 0x3105) << "the road's last byte only";
    EXPECT_EQ(board.read(0x4c00), 0x5a);
}

// A machine reset clears the custom I/O, its coinage and credits included, and leaves it
// disabled: mode 0x71's first byte is then the raw inputs, not the credits.
TEST(PolePositionProbe, AResetClearsTheCustomIo) {
    Stopped board("polepos");
    board.write(0xa001, 1);
    board.write(0x9100, 0xa1);
    board.write_bytes(0x9001, {1, 1, 1, 1});
    board.write(0x9100, 0x91);
    board.read(0x9000);  // credits counted from now
    board.write(0x9100, 0x71);
    const u8 counting = board.read(0x9000);
    EXPECT_EQ(counting, 0x00);

    request_machine_reset();
    board.run_frames(1);
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    EXPECT_EQ(board.read(0x9100), 0x00) << "disabled";
    set_switches(0, 0x00);  // the gear display off, so that the raw inputs are not 0 once inverted
    ASSERT_NE(u8(~input_port_read(0)), 0x00);
    board.write(0xa001, 1);
    EXPECT_EQ(board.read(0x9100), 0x10);
    board.write(0x9100, 0x71);
    EXPECT_EQ(board.read(0x9000), u8(~input_port_read(0))) << "the credit mode is 0 again";
    board.write(0x9100, 0x91);
    EXPECT_EQ(board.read(0x9000), 0xa0) << "no coinage: free play";
}

// Each engine waveform a square of 128 bytes' period, 0 and 255; the rest of the sound ROM silent.
void engine_squares(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        bytes[i] = at >= 0x1000 && at < 0x5000 && (at & 64) ? 0xff : at >= 0x5000 ? 0x88 : 0x00;
    }
}

Waveform engine_heard(BoardRig& board, u8 high, u8 low) {
    board.write(0xa300, high);
    board.write(0xa200, low);
    board.run_frames(2);
    fake_host.samples.clear();
    board.run_frames(12);
    Waveform left{fake_host.sample_rate, {}};
    for (size_t i = 0; i < fake_host.samples.size(); i += size_t(fake_host.channels)) {
        left.samples.push_back(fake_host.samples[i]);
    }
    return left;
}

// The phase steps by ((3125000 / 64 * ((high + 1) * 64 + low + 1)) >> 10 << 12) / rate a sample,
// 12 bits of fraction, through 2048 bytes of the waveform of (high >> 3) & 7, each byte times that
// waveform's volume (27, 40, ...).
TEST(PolePositionSoundProbe, TheEngineStepsThroughItsWaveformAtItsVolume) {
    Stopped board("polepos", engine_squares);
    fake_host.keep_samples = true;
    // (s << 12) / rate a sample is s bytes of the waveform a second, a square every 128.
    const auto hertz = [](u32 high, u32 low) {
        const u32 s = (3125000 / 64 * ((high + 1) * 64 + (low & 0x3e) + 1)) >> 10;
        return s / 128.0;
    };
    const Waveform slow = engine_heard(board, 0x07, 0x3f);
    EXPECT_NEAR(slow.pitch(), hertz(7, 0x3f), hertz(7, 0x3f) * 0.03);
    const Waveform fast = engine_heard(board, 0x0f, 0x3f);
    EXPECT_NEAR(fast.pitch(), hertz(15, 0x3f), hertz(15, 0x3f) * 0.03);
    EXPECT_NEAR(fast.rms() / slow.rms(), 40.0 / 27, 0.08) << "waveform 1's volume to 0's";
    EXPECT_LT(engine_heard(board, 0x0f, 0x3e).swing(), 50) << "bit 0 clear: silent";
    fake_host.keep_samples = false;
}

u8 scrambled(u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }

// The road PROMs and the vertical position PROMs (four bits each) scrambled; text colour code 63
// clear; the rest as the rig has it.
void scrambled_road(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        if (at >= 0x2000) bytes[i] = scrambled(at);
        if (at >= 0x500 && at < 0x800) bytes[i] = scrambled(at) & 0x0f;
        if (at >= 0x3fc && at < 0x400) bytes[i] = 15;
    }
}

// The road, line by line from 128 to 255, as its description builds it: a control word chosen by
// the vertical position table and the scroll, 33 groups of 8 pixels from the three road PROMs
// starting at x & ~7, shown from x & 7 through the lower-half road block of the control word.
TEST(PolePositionProbe, TheRoadIsBuiltLineByLineFromItsProms) {
    Stopped board("polepos", scrambled_road);
    const auto word = [&](u32 base, u32 n, u16 value) { board.write<u16>(base + 2 * n, value, 1); };
    for (u32 n = 0; n < 0x400; ++n) word(0x9800, n, 0x3f00);  // the text clear
    set_switches(0, 0x00);                                    // and no gear shown
    std::vector<u16> road(0x400);
    for (u32 n = 0; n < 0x400; ++n) {
        road[n] = u16(scrambled(0x10000 + n) | scrambled(0x20000 + n) << 8);
        // Some lines far to the right, where x bit 9 blanks the groups past it.
        if (n >= 0x380 && n % 5 == 0) road[n] = u16(0x1f0 + n % 16);
        word(0x9000, n, road[n]);
    }
    constexpr u16 vscroll = 0x123;
    board.write<u16>(0xc100, vscroll, 1);
    board.draw();

    const std::span<const u8> p = region_bytes(REGION_TYPE_PROMS);
    const std::span<const u16> table = Machine->lookup_colortable;
    int wrong = 0;
    for (u32 y = 128; y <= 239; ++y) {
        const u32 position = p[0x500 + y] + 16u * p[0x600 + y] + 256u * p[0x700 + y];
        const u16 rc = road[((position + vscroll) >> 3) & 0x1ff];
        const u32 x = road[0x380 + (y & 0x7f)] & 0x3ffu;
        u32 xs = x & ~7u;
        std::vector<u32> pixels;
        for (int group = 0; group < 33; ++group, xs += 8) {
            if (xs & 0x200) {
                pixels.insert(pixels.end(), 8, 0);
                continue;
            }
            const u32 i = ((xs & 0x1ff) >> 3) + (y & 0x7f) * 64;
            const u8 r1 = p[0x2000 + i];
            u8 r2 = p[0x4000 + i];
            u8 r3 = p[0x6000 + ((i & 0xfff) | ((i >> 1) & 0x800))];
            u32 color = r1 & 0x3f;
            for (int n = 0; n < 8; ++n) {
                u32 inc = ((r3 >> 6) & 2) + ((r2 >> 7) & 1);
                if (!(r1 & 0x80) && inc != 0) inc += 1;
                pixels.push_back(color & 0x3f);
                color += inc;
                r2 = u8(r2 << 1);
                r3 = u8(r3 << 1);
            }
        }
        for (u32 sx = 0; sx < 256; ++sx) {
            const u32 expected = table[4096 + (rc & 0xf) * 64 + pixels[(x & 7) + sx]];
            if (board.color_at(int(sx), int(y)) != expected && wrong++ < 4) {
                ADD_FAILURE() << "line " << y << " column " << sx << ": "
                              << board.color_at(int(sx), int(y)) << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A sprite's zoom is (bits 8-13 + 1) thirty-seconds: 15 halves it. From line 128 down it takes
// the colours 64 higher.
TEST(PolePositionProbe, SpritesZoomAndTakeTheLowerColoursBelowTheMiddle) {
    Stopped board("polepos", scrambled_road);
    for (u32 n = 0; n < 0x400; ++n) board.write<u16>(0x9800 + 2 * n, 0x3f00, 1);
    fill_element(2, 0x21, 5);
    const auto sprite = [&](u16 a, u16 b, u16 p, u16 q) {
        board.write<u16>(0x8000 + 2 * 0x780, a, 1);
        board.write<u16>(0x8000 + 2 * 0x781, b, 1);
        board.write<u16>(0x8000 + 2 * 0x380, p, 1);
        board.write<u16>(0x8000 + 2 * 0x381, q, 1);
    };
    const std::span<const u16> table = Machine->lookup_colortable;
    // Small sprite 0x21 in colour 3 at y 40, x 100, full size: 16 x 32.
    sprite(0x1f21, 0x1f03, 0x1ff - 36, 164);
    board.draw();
    EXPECT_EQ(board.extent_of(table[1024 + 3 * 16 + 5]), (Rectangle{100, 115, 40, 71}));
    // Zoom 15 + 1 both ways: 8 x 16.
    sprite(0x0f21, 0x0f03, 0x1ff - 36, 164);
    board.draw();
    EXPECT_EQ(board.extent_of(table[1024 + 3 * 16 + 5]), (Rectangle{100, 107, 40, 55}));
    // At y 150: colour 3 + 64.
    sprite(0x0f21, 0x0f03, 0x1ff - 146, 164);
    board.draw();
    EXPECT_EQ(board.extent_of(table[1024 + 67 * 16 + 5]), (Rectangle{100, 107, 150, 165}));
}

// A small sprite (16 x 32 at zoom 32/32 both ways) partly off each edge of the visible area (dots
// 0-255, lines 16-239), in its own flip (a bit 7; it has none in y): x = q bits 0-9 - 64 and
// y = NOT p bits 0-8 + 4, so that its top never lies above line 4: at the top edge a sprite shows
// at most 12 of its rows off (y 4: row 12 on line 16); at the bottom (y 128 or more) it takes the
// lower colours, 64 on. Pole Position's screen does not flip.
TEST(PolePositionProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge upper[] = {
        {"left", -15, 100, 15, 5, 14, 5, 0, 105},
        {"left, by 1", -1, 100, 1, 5, 0, 5, 0, 105},
        {"right", 255, 100, 0, 5, 1, 5, 255, 105},
        {"right, by 15", 241, 100, 14, 5, 15, 5, 255, 105},
        {"top, y 4", 100, 4, 5, 12, 5, 11, 105, 16},
        {"top, y 15", 100, 15, 5, 1, 5, 0, 105, 16},
    };
    const SpriteEdge lower[] = {
        {"bottom", 100, 239, 5, 0, 5, 1, 105, 239},
        {"bottom, by 31", 100, 209, 5, 30, 5, 31, 105, 239},
    };
    for (const bool below : {false, true}) {
        expect_sprite_edges(
            "polepos", below ? std::span<const SpriteEdge>(lower) : upper,
            {.set = 2, .code = 0x21, .color = below ? 67u : 3u}, own_flip_x,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
                for (int cpu = 0; cpu < 3; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
                for (u32 n = 0; n < 0x400; ++n) b.write<u16>(0x9800 + 2 * n, 0x3f00, 1);
                b.write<u16>(0x8000 + 2 * 0x780, u16(0x1f21 | flip_x << 7), 1);
                b.write<u16>(0x8000 + 2 * 0x781, 0x1f03, 1);
                b.write<u16>(0x8000 + 2 * 0x380, u16(0x1ff - (e.y - 4)), 1);
                b.write<u16>(0x8000 + 2 * 0x381, u16(e.x + 64), 1);
            },
            scrambled_road);
    }
}

// Large sprites (a bit 15: 32 x 32) at zoom 32/32, halved (16/32) and doubled (64/32) across, and
// a small one halved, partly off each edge of the visible area in its own flip: drawn (scale x
// width + 0x8000) >> 16 pixels wide with a source step of (width << 16) / that, the step taken once
// for each column lost off the left or each line above line 16, flipped counted back from (drawn
// width - 1) x step. Each row: the source pixel, the pixels it covers, and the row's `past` pixel
// just off the edge, which shows nowhere. At y 128 or more the lower colours (64 on) are used.
TEST(PolePositionProbe, ALargeOrZoomedSpritePartlyOffEachEdgeShowsItsPart) {
    struct Row {
        const char* what;
        bool large;
        int zoom_x, zoom_y, x, y;
        bool flip_x;
        int own_x, own_y;
        Rectangle seen;
        int past_x, past_y;
    };
    constexpr Row rows[] = {
        {"large, left", true, 32, 32, -20, 100, false, 20, 5, {0, 0, 105, 105}, 19, 5},
        {"large, left, flip x", true, 32, 32, -20, 100, true, 11, 5, {0, 0, 105, 105}, 12, 5},
        {"large, right", true, 32, 32, 250, 100, false, 5, 5, {255, 255, 105, 105}, 6, 5},
        {"large, right, flip x", true, 32, 32, 250, 100, true, 26, 5, {255, 255, 105, 105}, 25, 5},
        {"large, top", true, 32, 32, 100, 4, false, 5, 12, {105, 105, 16, 16}, 5, 11},
        {"large, bottom", true, 32, 32, 100, 230, false, 5, 9, {105, 105, 239, 239}, 5, 10},
        // Halved: drawn column c shows source 2c, flipped 30 - 2c.
        {"large halved, left", true, 16, 16, -5, 100, false, 10, 6, {0, 0, 103, 103}, 8, 6},
        {"large halved, left, flip x", true, 16, 16, -5, 100, true, 20, 6, {0, 0, 103, 103}, 22, 6},
        {"large halved, right", true, 16, 16, 250, 100, false, 10, 6, {255, 255, 103, 103}, 12, 6},
        {"large halved, right, flip x",
         true,
         16,
         16,
         250,
         100,
         true,
         20,
         6,
         {255, 255, 103, 103},
         18,
         6},
        {"large halved, top", true, 16, 16, 100, 10, false, 6, 12, {103, 103, 16, 16}, 6, 10},
        {"large halved, bottom", true, 16, 16, 100, 235, false, 6, 8, {103, 103, 239, 239}, 6, 10},
        // Doubled across: drawn columns 2k and 2k + 1 show source k, flipped 31 - k.
        {"large doubled, left", true, 64, 32, -41, 100, false, 20, 5, {0, 0, 105, 105}, 19, 5},
        {"large doubled, left, flip x",
         true,
         64,
         32,
         -41,
         100,
         true,
         11,
         5,
         {0, 0, 105, 105},
         12,
         5},
        {"large doubled, right", true, 64, 32, 250, 100, false, 2, 5, {254, 255, 105, 105}, 3, 5},
        {"large doubled, right, flip x",
         true,
         64,
         32,
         250,
         100,
         true,
         29,
         5,
         {254, 255, 105, 105},
         28,
         5},
        // The small element is 16 x 32: halved across, drawn column c shows source 2c.
        {"small halved, left", false, 16, 32, -3, 100, false, 6, 5, {0, 0, 105, 105}, 4, 5},
        {"small halved, left, flip x", false, 16, 32, -3, 100, true, 8, 5, {0, 0, 105, 105}, 10, 5},
        {"small halved, right", false, 16, 32, 250, 100, false, 10, 5, {255, 255, 105, 105}, 12, 5},
        {"small halved, right, flip x",
         false,
         16,
         32,
         250,
         100,
         true,
         4,
         5,
         {255, 255, 105, 105},
         2,
         5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Stopped board("polepos", scrambled_road);
        for (u32 n = 0; n < 0x400; ++n) board.write<u16>(0x9800 + 2 * n, 0x3f00, 1);
        const u32 code = row.large ? 0x45 : 0x21;
        board.write<u16>(0x8000 + 2 * 0x780,
                         u16(row.large << 15 | (row.zoom_y - 1) << 8 | row.flip_x << 7 | code), 1);
        board.write<u16>(0x8000 + 2 * 0x781, u16((row.zoom_x - 1) << 8 | 3), 1);
        board.write<u16>(0x8000 + 2 * 0x380, u16(0x1ff - (row.y - 4)), 1);
        board.write<u16>(0x8000 + 2 * 0x381, u16(row.x + 64), 1);
        const ElementUse use{
            .set = row.large ? 3 : 2, .code = code, .color = row.y >= 128 ? 67u : 3u};
        EXPECT_EQ(own_pixel_of(use, row.own_x, row.own_y), row.seen);
        EXPECT_EQ(own_pixel_of(use, row.past_x, row.past_y), nowhere);
    }
}

// The speech ROM a square of two bytes' period, 0x00 then 0xff: each nibble eight samples at
// 32 kHz, so 1000 Hz once decoded; byte 0 of the speech 0, which chooses the first phrase table.
void speech_square(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        bytes[i] = at > 0x5000 && (at & 1) ? 0xff : 0x00;
    }
}

// Speech command 1 plays phrase 0: buffer samples 0x20 * 16 to 0xc00 * 16 - 1 at 32 kHz, some
// 1.52 s; then silence.
TEST(PolePositionSoundProbe, ASpeechCommandPlaysItsPhraseOnce) {
    Stopped board("polepos", speech_square);
    fake_host.keep_samples = true;
    board.write(0xa001, 1);
    board.write(0x9100, 0x84);
    EXPECT_LT(heard(board, 6).swing(), 50);
    board.write(0x9000, 1);
    const Waveform speech = heard(board, 120);  // about 1.98 s
    const double length = (0xc00 - 0x20) * 16 / 32000.0;
    EXPECT_NEAR(speech.between(0.1, 0.5).pitch(), 1000, 30);
    EXPECT_GT(speech.between(length - 0.1, length - 0.05).swing(), 1000) << "still speaking";
    EXPECT_LT(speech.between(length + 0.05, length + 0.3).swing(), 50) << "the phrase is over";
    fake_host.keep_samples = false;
}

// A Z80 program whose IRQ handler counts in 8000, keeps what a000 read in 8001 or 8002 by the
// count's parity, and acknowledges.
void irq_counter(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
    std::fill(bytes.begin(), bytes.begin() + 0x100, u8(0));
    const auto put = [&](u32 at, std::initializer_list<u8> code) {
        for (const u8 byte : code) bytes[at++] = byte;
    };
    put(0x0000, {0x31, 0x00, 0x84, 0xed, 0x56, 0xfb, 0x18, 0xfe});  // LD SP; IM 1; EI; JR *
    put(0x0038, {0xf5, 0xe5,                                        // PUSH AF; PUSH HL
                 0x21, 0x00, 0x80, 0x34, 0x7e, 0xe6, 0x01,          // INC (8000); A = its bit 0
                 0x5f, 0x16, 0x00, 0x21, 0x01, 0x80, 0x19,          // HL = 8001 + A
                 0x3a, 0x00, 0xa0, 0x77,                            // (HL) = (a000)
                 0xaf, 0x32, 0x00, 0xa0,                            // a000 = 0: acknowledge
                 0xe1, 0xf1, 0xfb, 0xed, 0x4d});                    // POP; EI; RETI
    put(0x0066, {0xed, 0x45});                                      // RETN
}

// The IRQ rises at lines 0 and 128 of every frame: two a frame, and a000 reads 0xf7 in the upper
// half and 0xf5 in the lower.
TEST(PolePositionProbe, TheZ80IsInterruptedTwiceAFrameByTheBeam) {
    BoardRig board("polepos", irq_counter);
    board.run_frames(3);
    board.write(0x8000, 0);
    board.run_frames(10);
    EXPECT_EQ(board.read(0x8000), 20);
    const std::set<u8> ready{board.read(0x8001), board.read(0x8002)};
    EXPECT_EQ(ready, (std::set<u8>{0xf5, 0xf7}));
}

void hold_coin_1(bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == IPT_COIN1) entry.default_value = held ? 0 : entry.mask;
    }
}

// The start button's release spends a credit unless one was already spent (credit mode 2); its
// bit 0 lights the start lamp, which mode 0x71's raw first byte shows as bit 2.
TEST(PolePositionProbe, TheStartSpendsACreditOnceAndLightsItsLamp) {
    Stopped board("polepos");
    board.write(0xa001, 1);
    board.write(0x9100, 0xa1);
    board.write_bytes(0x9001, {1, 1, 1, 1});
    board.write(0x9100, 0x91);
    board.read(0x9000);
    board.write(0x9100, 0x71);
    const auto coin = [&] {
        board.read(0x9000);
        hold_coin_1(true);
        board.run_frames(1);
        const u8 credits = board.read(0x9000);
        hold_coin_1(false);
        board.run_frames(1);
        board.read(0x9000);
        return credits;
    };
    EXPECT_EQ(coin(), 0x01);
    EXPECT_EQ(coin(), 0x02);
    const auto start = [&] {
        board.write(0xa006, 1);
        board.write(0xa006, 0);
        return board.read(0x9000);
    };
    EXPECT_EQ(start(), 0x01) << "a credit spent";
    EXPECT_EQ(start(), 0x01) << "no second while the first is spent";

    board.write(0x9100, 0xc1);
    board.write(0x9000, 0);  // the raw inputs
    board.write(0x9100, 0x71);
    const u8 port0 = u8(input_port_read(0));
    board.write(0xa006, 1);
    EXPECT_EQ(board.read(0x9000), u8(~(port0 ^ 0x04)));
    board.write(0xa006, 0);
    EXPECT_EQ(board.read(0x9000), u8(~port0));
}

// 6000 is the first Z8002's interrupt enable and 6002 the second's; a write takes effect only
// from the CPU it belongs to.
TEST(PolePositionProbe, EachZ8002SetsOnlyItsOwnInterruptEnable) {
    Stopped board("polepos");
    const auto enables = [] {
        const std::vector<u8> image = state_image_save();
        return state_entry<std::array<u8, 2>>(image, "polepos 0 12");
    };
    const auto enable = [&](u32 address, u16 data, int cpu) {
        board.write<u16>(address, data, cpu);
        return enables();
    };
    using Pair = std::array<u8, 2>;
    EXPECT_EQ(enables(), (Pair{0, 0}));
    EXPECT_EQ(enable(0x6000, 1, 2), (Pair{0, 0})) << "the second's write to the first's";
    EXPECT_EQ(enable(0x6000, 1, 1), (Pair{1, 0}));
    EXPECT_EQ(enable(0x6002, 1, 1), (Pair{1, 0})) << "the first's write to the second's";
    EXPECT_EQ(enable(0x6002, 1, 2), (Pair{1, 1}));
    EXPECT_EQ(enable(0x6000, 0, 1), (Pair{0, 1}));
}

// Pole Position II's IC25 answers the first Z8002 over 0x4000-0x5fff by word offset modulo 0x200:
// offsets 0x000-0x0ff take operand A (a signed byte) and give the stored product's low byte,
// 0x100-0x1ff take B (unsigned), give its high byte, then store A x B; both bytes of the word
// alike. The second Z8002 reads its ROM there and leaves the operands alone.
TEST(PolePositionProbe, IC25TakesEachHalfAtItsEdgesAndEveryMirror) {
    Stopped board("polepos2");
    struct Read {
        int cpu;
        u32 word;
        u8 answer;
    };
    // Products by hand: 0x7f x 0xff = 0x7e81; -128 x 0xff = -32640 = 0x8080;
    // -1 x 0xff = 0xff01; -1 x 0xfe = 0xff02.
    constexpr Read reads[] = {
        {1, 0x07f, 0x00}, {1, 0x1ff, 0x00}, {1, 0x000, 0x81}, {1, 0x100, 0x7e}, {1, 0x280, 0x00},
        {1, 0x3ff, 0x00}, {1, 0xeff, 0x80}, {1, 0xf00, 0x80}, {1, 0xfff, 0x00}, {2, 0x000, 0x00},
        {2, 0x100, 0x00}, {2, 0x1ff, 0x00}, {1, 0x0ff, 0x01}, {2, 0x07f, 0x00}, {1, 0x1fe, 0xff},
        {1, 0x100, 0xff}, {1, 0x101, 0x00},
    };
    u16 rom_before = 0;
    for (const Read& read : reads) {
        const u16 word = board.read<u16>(0x4000 + 2 * read.word, read.cpu);
        if (read.cpu == 2) {
            if (read.word == 0x000) rom_before = word;
            continue;
        }
        EXPECT_EQ(word, read.answer * 0x101) << "word " << std::hex << read.word;
    }
    EXPECT_EQ(board.read<u16>(0x4000, 2), rom_before) << "the second Z8002 reads its ROM";
}

}  // namespace
}  // namespace vesk
