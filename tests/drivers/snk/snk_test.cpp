// SNK's triple-Z80 boards: the NMI handshake between CPU A and CPU B, the sound status byte, the
// rotary dial's twelve steps and the background's redrawing.
#include <gtest/gtest.h>

#include "drivers/snk/snk_dial.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int cpu_a = 0;
constexpr int cpu_b = 1;
constexpr int sound = 2;

constexpr u32 mailbox = 0xe000;      // in the shared RAM
constexpr u32 received_by = 0xe100;  // + CPU: what each NMI handler took from the mailbox, + 1
constexpr u32 nmis_of = 0xe102;      // + CPU: how many NMIs each has taken

// Each game CPU waits with interrupts off; its NMI handler copies the mailbox, plus one, to its
// own byte and counts.
void handshake_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const std::string_view name = file.entry->name;
    if (name != "1.rom" && name != "2.rom") return;
    const u8 cpu = name == "1.rom" ? 0 : 1;
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        std::ranges::copy(code, bytes.begin() + address);
    };
    put(0x0000, {0xf3, 0x31, 0x00, u8(0xf0 + 8 * cpu),  // DI; LD SP,$f000 or $f800
                 0x18, 0xfe});                          // JR *
    put(0x0066, {0x3a, 0x00, 0xe0,                      // LD A,($e000)
                 0x3c,                                  // INC A
                 0x32, u8(0x00 + cpu), 0xe1,            // LD ($e100+cpu),A
                 0x21, u8(0x02 + cpu), 0xe1,            // LD HL,$e102+cpu
                 0x34,                                  // INC (HL)
                 0xed, 0x45});                          // RETN
}

struct HandshakeBoard : BoardRig {
    HandshakeBoard() : BoardRig("ikari", handshake_programs) { run_frames(1); }

    u8 received(int cpu) { return read(received_by + cpu); }
    u8 nmis(int cpu) { return read(nmis_of + cpu); }
};

TEST(SnkHandshake, CpuAPassesAByteToCpuBInEitherOrder) {
    HandshakeBoard board;
    board.write(mailbox, 0x41);
    board.read(0xc700, cpu_a);      // A's side of B's latch
    board.write(0xc000, 0, cpu_b);  // B's side: the NMI goes out
    board.run_frames(1);
    EXPECT_EQ(board.received(cpu_b), 0x42);
    EXPECT_EQ(board.nmis(cpu_b), 1);
    EXPECT_EQ(board.nmis(cpu_a), 0);

    board.write(mailbox, 0x10);
    board.write(0xc700, 0, cpu_b);  // B first this time
    board.read(0xc700, cpu_a);
    board.run_frames(1);
    EXPECT_EQ(board.received(cpu_b), 0x11);
    EXPECT_EQ(board.nmis(cpu_b), 2);
}

TEST(SnkHandshake, CpuBWakesCpuAOnceHoweverOftenAArrives) {
    HandshakeBoard board;
    board.write(mailbox, 0x7f);
    board.write(0xc700, 0, cpu_a);
    board.write(0xc700, 0, cpu_a);  // still waiting: the second write only keeps its side
    board.run_frames(1);
    EXPECT_EQ(board.nmis(cpu_a), 0);
    board.read(0xc000, cpu_b);
    board.run_frames(1);
    EXPECT_EQ(board.received(cpu_a), 0x80);
    EXPECT_EQ(board.nmis(cpu_a), 1);
    board.read(0xc000, cpu_b);  // the latch was emptied: this is a new handshake's first side
    board.run_frames(1);
    EXPECT_EQ(board.nmis(cpu_a), 1);
    EXPECT_EQ(board.nmis(cpu_b), 0);
}

// The busy bit of port 0 reads 0 until CPU A sends a command; the sound CPU's acknowledgement
// keeps only the bits it writes in the high nibble.
TEST(SnkSound, TheBusyBitFollowsTheCommandAndItsAcknowledgement) {
    BoardRig board("ikari");
    EXPECT_EQ(board.read(0xc000) & 0x01, 0);
    board.write(0xc400, 0x12);
    EXPECT_EQ(board.read(0xc000) & 0x01, 0x01);
    EXPECT_EQ(board.read(0xf800, sound), 0x0c);
    board.write(0xf800, 0x30, sound);  // keeps bits 0 and 1 only
    EXPECT_EQ(board.read(0xf800, sound), 0x00);
    EXPECT_EQ(board.read(0xc000) & 0x01, 0);
}

// At rest every line of the system port is high, but for the busy bit while no command waits:
// the variants that add switches to Ikari Warriors' port keep its other lines.
TEST(SnkInputs, TheSystemPortAtRestReadsHighButTheBusyBit) {
    for (const char* game : {"ikari", "gwar", "bermudat", "chopper", "psychos"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(board.read(0xc000), 0xfe);
    }
}

TEST(SnkSound, TnkIIISoundCpuEmptiesTheLatchAsItAcknowledges) {
    BoardRig board("tnk3");
    board.write(0xc400, 0x55);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa000, sound), 0x55);
    EXPECT_EQ(board.read(0xc000) & 0x20, 0x20);
    EXPECT_EQ(board.read(0xc000, sound), 0);
    board.run_frames(1);  // the emptied latch lands like a command
    EXPECT_EQ(board.read(0xa000, sound), 0);
    EXPECT_EQ(board.read(0xc000) & 0x20, 0);
}

TEST(SnkDial, TurnsTheShortestWayAndWrapsRoundTwelveSteps) {
    struct Case {
        DialState was;
        u32 raw;
        DialState now;
    };
    const Case cases[] = {
        {{5, 3}, 3, {5, 3}},       // still
        {{5, 3}, 4, {6, 4}},       // one forward
        {{5, 3}, 10, {6, 10}},     // seven forward is still forward
        {{5, 3}, 11, {5, 11}},     // half a turn moves nothing
        {{5, 3}, 12, {4, 12}},     // seven back
        {{12, 15}, 0, {0, 0}},     // forward from the last step, and round the raw positions
        {{0, 0}, 15, {12, 15}},    // back from the first
        {{200, 0}, 1, {6, 1}},     // a loaded state's step is brought into range (200 % 13 = 5)
        {{0, 0}, 0xfff1, {1, 1}},  // so is a raw value with more bits than the dial
    };
    for (const Case& c : cases) {
        const DialState now = turn_dial(c.was, c.raw);
        EXPECT_EQ(now.step, c.now.step) << int(c.was.step) << " " << c.raw;
        EXPECT_EQ(now.last, c.now.last) << int(c.was.step) << " " << c.raw;
    }
}

// The background is drawn once whatever its bytes, even those that match the blank record of
// what was drawn, and after that only where they change.
TEST(SnkVideo, BackgroundTilesAreRedrawnOnlyWhenTheirBytesChange) {
    BoardRig board("gwar", graphics_of(0x00));
    for (u32 i = 0; i < 0x800; ++i) board.write(0xf800 + i, 0x20);  // no text
    board.write(0xc840, 16);                                        // no scroll
    constexpr u32 tile = 0xd800 + 32 * 2;   // the second column's first: x 16-31, y 0-15
    board.write_bytes(tile, {0xff, 0xff});  // code 0x7ff, colour 15
    fill_element(1, 0x7ff, 5);
    board.draw();
    constexpr u32 tiles_colors = 768;
    EXPECT_EQ(board.color_at(20, 8), tiles_colors + 15 * 16 + 5);

    fill_element(1, 0x7ff, 9);  // the tile's bytes are as they were: the old picture stays
    board.draw();
    EXPECT_EQ(board.color_at(20, 8), tiles_colors + 15 * 16 + 5);

    board.write(tile + 1, 0xef);  // colour 14
    board.draw();
    EXPECT_EQ(board.color_at(20, 8), tiles_colors + 14 * 16 + 9);
}

}  // namespace
}  // namespace vesk
