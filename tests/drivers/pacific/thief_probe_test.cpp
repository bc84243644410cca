// Pacific Novelty's bitplane board: each plane's pixels where they land with the screen flipped
// and not, the pages written and shown, the plane read back, the colours, the blitter's rows,
// image sources and x mask, the input select, the chips' levels and the picture after a state
// load, worked out from the board's own description.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/sample_file.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 screen = 0xc000;
constexpr u32 registers = 0xe000;

// Byte 3 of row 10 (pixels 24-31): plane 0 gives pixel 24 pen bit 0, plane 2 pixel 25 bit 2,
// plane 3 pixel 31 bit 3, and planes 0 and 1 both pixel 28.
void mark_row_ten(BoardRig& board) {
    const u32 at = screen + 32 * 10 + 3;
    const std::pair<u8, u8> writes[] = {{0x01, 0x88}, {0x02, 0x08}, {0x04, 0x40}, {0x08, 0x01}};
    for (const auto& [mask, data] : writes) {
        board.out(0x50, mask);
        board.write(at, data);
    }
}

TEST(ThiefProbe, EachPlanesPixelsLandOnTheirPage) {
    struct Case {
        const char* name;
        std::function<void(BoardRig&)> write;
        std::vector<Dot> dots;
    };
    // Unflipped, pixel j of byte o is at (8 (o mod 32) + j, o / 32); flipped, at
    // (255 - 8 (o mod 32) - j, 255 - o / 32).
    const Case cases[] = {
        {"upright",
         mark_row_ten,
         {{24, 10, 1}, {25, 10, 4}, {28, 10, 3}, {31, 10, 8}, {26, 10, 0}}},
        {"flipped after a frame upright",
         [](BoardRig& b) {
             mark_row_ten(b);
             b.draw();
             b.out(0x10, 0x01);
         },
         {{231, 245, 1}, {230, 245, 4}, {227, 245, 3}, {224, 245, 8}, {24, 10, 0}}},
        {"written to page 1, page 0 shown",
         [](BoardRig& b) {
             b.out(0x10, 0x02);
             mark_row_ten(b);
         },
         {{24, 10, 0}, {31, 10, 0}}},
        {"written to page 1 and shown",
         [](BoardRig& b) {
             b.out(0x10, 0x06);
             mark_row_ten(b);
         },
         {{24, 10, 1}, {31, 10, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("thief");
        c.write(board);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// A write reaches every plane of the mask; a read takes the plane of bits 4-5, of the page
// written.
TEST(ThiefProbe, TheReadPlaneAndTheColours) {
    BoardRig board("thief");
    board.out(0x50, 0x0f);
    board.write(screen + 5, 0xf0);
    board.out(0x50, 0x02);
    board.write(screen + 5, 0x22);
    for (const u8 plane : {0, 1, 2, 3}) {
        board.out(0x50, u8(plane << 4));
        EXPECT_EQ(board.read(screen + 5), plane == 1 ? 0x22 : 0xf0) << int(plane);
    }
    board.out(0x10, 0x02);
    EXPECT_EQ(board.read(screen + 5), 0x00) << "page 1 is apart";

    // Two bits a gun, red lowest, through 0x00, 0x55, 0xaa and 0xff.
    board.out(0x70 + 9, 0x1b);
    EXPECT_EQ(palette_get_color(9), (Rgb{0xff, 0xaa, 0x55}));
    board.out(0x70 + 15, 0x24);
    EXPECT_EQ(palette_get_color(15), (Rgb{0x00, 0x55, 0xaa}));
}

void set_registers(BoardRig& board, u32 first, std::initializer_list<u8> values) {
    for (const u8 value : values) board.write(registers + first++, value);
}

// Rows run down from R3 with R8's bit 4 clear, and up from R3 + 7 - R5 with it set.
TEST(ThiefProbe, TheBlittersRowsSourcesAndMask) {
    struct Case {
        const char* name;
        u8 mode;
        std::vector<int> rows;
    } const cases[] = {
        {"rows up", 0x10, {14, 15, 16, 17}},
        {"rows down", 0x00, {10, 9, 8, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("thief");
        board.out(0x50, 0x01);
        set_registers(board, 0, {0x00, 0x00});
        for (int i = 0; i < 4; ++i) board.write(registers + 6, 0xff);
        // Image 0, x 16 (shift 0, column 2), y 10, one byte wide, four rows high.
        set_registers(board, 0, {0x00, 0x00, 0x10, 10, 0, 3});
        board.write(registers + 8, c.mode);
        board.write(0x0000, 0);
        for (int y = 6; y <= 18; ++y) {
            const bool drawn = std::ranges::find(c.rows, y) != c.rows.end();
            EXPECT_EQ(board.read(screen + 32 * u32(y) + 2), drawn ? 0xff : 0x00) << "row " << y;
        }
    }

    // From 0x2000 the image comes from the ROM; above 0x7fff the byte kept is the blit's value.
    BoardRig board("thief", paired_graphics_with({{REGION_TYPE_GFX1, 0, {0x5a, 0xc3}}}));
    board.out(0x50, 0x01);
    set_registers(board, 0, {0x00, 0x20, 0x10, 10, 1, 0});
    board.write(0x0000, 0);
    EXPECT_EQ(board.read(screen + 32 * 10 + 1), 0x5a);
    EXPECT_EQ(board.read(screen + 32 * 10 + 2), 0xc3);
    set_registers(board, 0, {0x00, 0x90, 0x18, 20, 0, 0});
    board.write(0x0000, 0x3c);
    EXPECT_EQ(board.read(screen + 32 * 20 + 3), 0x3c);
    EXPECT_EQ(board.read(registers + 0), 0x01) << "the address still steps";

    // R7: the bit of x & 7, from the left or, with R8's bit 0, from the right.
    set_registers(board, 2, {0x45});
    board.write(registers + 8, 0x00);
    EXPECT_EQ(board.read(registers + 7), 0x04);
    board.write(registers + 8, 0x01);
    EXPECT_EQ(board.read(registers + 7), 0x20);
}

// The select's bits 0-3 choose ports 0-3; any other value reads 0.
TEST(ThiefProbe, EachPortReadsBehindTheInputSelect) {
    BoardRig board("thief");
    constexpr u8 values[] = {0x3c, 0x5a, 0xa6, 0x69};
    for (int port = 0; port < 4; ++port) set_port(port, values[port]);
    const std::pair<u8, u8> reads[] = {{0x01, values[0]}, {0x02, values[1]}, {0x04, values[2]},
                                       {0x08, values[3]}, {0x03, 0x00},      {0x10, 0x00}};
    for (const auto& [select, expected] : reads) {
        board.out(0x30, select);
        EXPECT_EQ(board.in(0x31), expected) << "select " << int(select);
    }
    expect_channel_levels({{{"AY-8910 #0", 50}, {"AY-8910 #1", 50}, {"Sample #", 50}}});
}

TEST(ThiefProbe, ALoadedStateShowsTheSavedPlanes) {
    BoardRig board("thief");
    board.out(0x50, 0x0f);
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(screen + 32 * 10 + 3, 0x80); },
        [&] { board.write(screen + 32 * 10 + 3, 0x40); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(24, 10), board.color_at(25, 10)};
        });
}

// The frame's interrupt is an IRQ, or an NMI while tilt (port 3 bit 4, active low) is held.
TEST(ThiefProbe, TiltTurnsTheFramesInterruptIntoAnNmi) {
    const Z80Counters counters{.stack = 0x8300, .nmi = 0x8002, .irq = 0x8000, .width = 2};
    for (const bool tilt : {false, true}) {
        BoardRig board("thief", counters.program(REGION_TYPE_CPU1));
        set_port(3, tilt ? 0xef : 0xff);
        board.run_frames(1);
        const Z80Taken expected =
            tilt ? Z80Taken{.nmis = 3, .irqs = 0} : Z80Taken{.nmis = 0, .irqs = 3};
        EXPECT_EQ(counters.taken_over(board, 0, 3), expected) << "tilt " << tilt;
    }
}

// Port 0x33: 10 starts the speech on channel 0 and the crash on channel 1, both looping, and 11
// stops both; 8 and 9 turn the speech up and down, 12 and 13 the crash.
TEST(ThiefProbe, TheSoundPortStartsStopsAndTurnsTheSamples) {
    struct Case {
        const char* what;
        int recording;
        std::vector<u8> writes;
        bool playing;  // after 0.2 s, twice the recording's length
        bool heard;
    } const cases[] = {
        {"the speech loops on channel 0", 0, {10}, true, true},
        {"the crash loops on channel 1", 1, {10}, true, true},
        {"both stopped", 0, {10, 11}, false, false},
        {"the speech turned down", 0, {10, 9}, true, false},
        {"and up again", 0, {10, 9, 8}, true, true},
        {"the crash turned down", 1, {10, 13}, true, false},
        {"the crash's volume leaves the speech", 0, {10, 13}, true, true},
        {"and up again", 1, {10, 13, 12}, true, true},
        {"another value does nothing", 0, {10, 14}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("thief");
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        only_recording(c.recording, 2);
        fake_host.keep_samples = true;
        for (const u8 data : c.writes) board.out(0x33, data);
        board.run_frames(12);
        EXPECT_EQ(sample_playing(c.recording), c.playing);
        EXPECT_EQ(std::abs(level_heard(board)) > 100, c.heard);
        fake_host.keep_samples = false;
    }
}

// The image address space through the data port R6, at the first and last byte of each part and
// the byte past it: the RAM at 0x0000-0x1fff (each byte written there reads back; a write at
// 0x2000 stores nothing), the ROM at 0x2000-0x7fff (ROM byte 0 and 0x5fff), and 0 from 0x8000.
TEST(ThiefProbe, TheImageAddressSpaceAtEachPartsEdges) {
    BoardRig board("thief", paired_graphics_with({{REGION_TYPE_GFX1, 0, {0x5a}},
                                                  {REGION_TYPE_GFX1, 0x5fff, {0xc3}}}));
    const auto at = [&](u16 address) {
        board.write(0xe000, u8(address));
        board.write(0xe001, u8(address >> 8));
    };
    for (const auto& [address, data] : {std::pair<u16, u8>{0x0000, 0x11}, {0x1fff, 0x22}}) {
        at(address);
        board.write(0xe006, data);
    }
    at(0x2000);
    board.write(0xe006, 0x33);
    const std::pair<u16, u8> reads[] = {
        {0x0000, 0x11}, {0x1fff, 0x22}, {0x2000, 0x5a}, {0x7fff, 0xc3}, {0x8000, 0x00}};
    for (const auto& [address, expected] : reads) {
        at(address);
        EXPECT_EQ(board.read(0xe006), expected) << std::hex << address;
    }
}

}  // namespace
}  // namespace vesk
