// Spiders: each plane's pixel bit where the controller's walk puts it, upright and flipped (the
// walk backwards, each byte's bits reversed), its first address, the picture after the flip or
// the start address changes, the sound command, the ports and the colours, worked out from the
// board's own description.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/dots.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

void crtc(BoardRig& board, u8 reg, u8 value) {
    board.write(0xc000, reg);
    board.write(0xc001, value);
}

// R1 = 32 and R6 = 28: 7168 bytes, 256 x 224 pixels.
void program_screen(BoardRig& board, u8 high, u8 low) {
    crtc(board, 1, 32);
    crtc(board, 6, 28);
    crtc(board, 12, high);
    crtc(board, 13, low);
}

// PIA 1 (A data, B data, A control, B control) drives the flip from CB2.
void set_flip(BoardRig& board, bool on) { board.write(0xc04b, on ? 0x38 : 0x30); }

// At video address a: plane 0 gives pixel 0 pen bit 0, plane 1 pixels 0 and 1 bit 1, plane 2
// pixel 7 bit 2 (bit j of a byte is pixel j).
void mark(BoardRig& board, u32 a) {
    board.write(0x0000 + a, 0x01);
    board.write(0x4000 + a, 0x03);
    board.write(0x8000 + a, 0x80);
}

// Byte i of the walk is row i / 32, pixels 8 (i mod 32) + j. Upright the walk starts at the start
// address (bit 10 cleared, 0x2000 more with the page flag); flipped at start + n - 1 (less 0x80
// where its low byte is then 0x80) and runs back, so address 323 (row 10, column 3) of a walk
// from 0 is byte 0x1bff - 323 = 6844 (row 213, column 28), its pixels mirrored. From 0x0081 the
// flipped walk starts at 0x1c80 - 0x80 with bit 10 cleared: 0x1800.
TEST(SpidersProbe, ThePlanesLandWhereTheWalkPutsThem) {
    struct Case {
        const char* name;
        u8 high, low;
        bool flipped;
        u32 marked;
        std::vector<Dot> dots;
    } const cases[] = {
        {"upright", 0x00, 0x00, false, 323, {{24, 10, 3}, {25, 10, 2}, {31, 10, 4}, {26, 10, 0}}},
        {"flipped",
         0x00,
         0x00,
         true,
         323,
         {{231, 213, 3}, {230, 213, 2}, {224, 213, 4}, {24, 10, 0}}},
        {"start 0x0500 reads from 0x0100", 0x05, 0x00, false, 0x0100 + 323, {{24, 10, 3}}},
        {"the page flag reads from 0x2100", 0x45, 0x00, false, 0x2100 + 323, {{24, 10, 3}}},
        {"start 0x3f34 with the page flag", 0xff, 0x34, false, 0x1b34 + 323, {{24, 10, 3}}},
        {"flipped from 0x0081: the low byte 0x80 taken off",
         0x00,
         0x81,
         true,
         0x1800 - 323,
         {{31, 10, 3}, {24, 10, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("spiders");
        program_screen(board, c.high, c.low);
        set_flip(board, c.flipped);
        mark(board, c.marked);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// Each frame shows the walk as it now stands: after a flip or a new start address, no byte of the
// last frame's walk stays where the new walk puts another.
TEST(SpidersProbe, AFlipOrANewStartShowsTheWalkAnew) {
    struct Case {
        const char* name;
        std::function<void(BoardRig&)> change;
        std::vector<Dot> dots;
    } const cases[] = {
        {"flipped",
         [](BoardRig& b) { set_flip(b, true); },
         {{24, 10, 0}, {25, 10, 0}, {231, 213, 3}}},
        {"started a row on", [](BoardRig& b) { crtc(b, 13, 32); }, {{24, 10, 0}, {24, 9, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("spiders");
        program_screen(board, 0, 0);
        mark(board, 323);
        board.draw();
        c.change(board);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// PIA 2's port B is the sound command; PIA 0's ports A and B and 0xc060-0xc0a0 read the ports.
TEST(SpidersProbe, TheSoundCommandColoursAndPorts) {
    BoardRig board("spiders");
    board.write(0xc052, 0xff);  // port B's direction
    board.write(0xc053, 0x04);
    board.write(0xc052, 0x9a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0080, sound_cpu), 0x9a);

    const std::pair<u32, Rgb> colours[] = {{0, {0, 0, 0}},     {1, {255, 0, 0}},
                                           {2, {0, 255, 0}},   {4, {0, 0, 255}},
                                           {6, {0, 255, 255}}, {7, {255, 255, 255}}};
    for (const auto& [color, rgb] : colours) EXPECT_EQ(palette_get_color(color), rgb) << color;
}

TEST(SpidersProbe, EachPortReadsWhereTheProgramLooks) {
    expect_port_reads("spiders", {{0xc060, 2}, {0xc080, 3}, {0xc0a0, 4}});
}

// A machine reset clears and resets the PIAs, and keeps the controller's registers and the planes.
TEST(SpidersProbe, AResetClearsThePiasAndKeepsTheController) {
    BoardRig board("spiders");
    program_screen(board, 0, 0);
    mark(board, 323);
    board.write(0xc04a, 0x04);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0xc04a), 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(24, 10), 3u);
}

}  // namespace
}  // namespace vesk
