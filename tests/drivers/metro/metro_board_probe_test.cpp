// The Metro boards' own logic against the values its description gives: the sources each
// interrupt generator raises in a frame; Karate Tournament's views onto its layers; Bal Cube's
// switches of both banks on their address lines; the serial EEPROM through its port's bits; the
// sample bank from its two halves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/serial_eeprom_probe.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// After one frame, with every source masked so that nothing acknowledges them, the requests that
// stand; then acknowledged, the next frame raises the same.
TEST(MetroBoardProbe, EachGeneratorRaisesItsSourcesInAFrame) {
    struct Case {
        const char* game;
        u32 enable, pending;
        u16 raised;
    } const cases[] = {
        {"daitorid", 0x4788a4, 0x4788a2, 0x11},  // 0 at vblank, 4 the nine others
        {"karatour", 0x8788a4, 0x8788a2, 0x11},  // and 5, which goes 2.5 ms after
        {"bangball", 0xe788a4, 0xe788a2, 0x11},  // 0 and 4 together, once
        {"mouja", 0x478830, 0x478832, 0x03},     // 1, then 0 at vblank
        {"gakusai", 0x278830, 0x278832, 0x02},   // 1 once a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.enable, 0xffff);
        for (int frame = 0; frame < 2; ++frame) {
            board.run_frames(1);
            EXPECT_EQ(board.read<u16>(c.pending) & 0x1f, c.raised) << "frame " << frame;
            board.write<u16>(c.enable, 0);
            board.write<u16>(c.pending, 0x00ff);
            EXPECT_EQ(board.read<u16>(c.pending), 0);
            board.write<u16>(c.enable, 0xffff);
        }
    }
}

// Karate Tournament running a program of the test's own, its words big-endian from offset 0,
// split into the board's files of even and odd bytes.
void put_words(std::vector<u8>& program, u32 at, std::initializer_list<u16> words) {
    for (const u16 word : words) {
        program[at++] = u8(word >> 8);
        program[at++] = u8(word);
    }
}
RomFiller karatour_running(const std::vector<u8>& program) {
    std::vector<u8> even, odd;
    for (size_t i = 0; i < program.size(); i += 2) {
        even.push_back(program[i]);
        odd.push_back(program[i + 1]);
    }
    return patterned_rom_with({{"cpu1-1.bin", even}, {"cpu1-2.bin", odd}});
}

// Karate Tournament's vblank call raises sources 0 and 5, and source 5 goes 2.5 ms later without
// an acknowledge: a program of the test's own takes level 2 with source 5 masked, logs the
// requests at each call (a tenth of a frame, 1.67 ms, apart) and acknowledges sources 0-4 alone.
TEST(MetroBoardProbe, KarateTournamentsSourceFiveGoesTwoAndAHalfMillisecondsAfterVblank) {
    std::vector<u8> program(0x80000);
    const auto words = [&](u32 at, std::initializer_list<u16> list) {
        put_words(program, at, list);
    };
    constexpr u32 pending = 0x8788a2;
    words(0x000, {0x00ff, 0xfff0, 0x0000, 0x0400});                  // stack, start
    words(0x068, {0x0000, 0x0500});                                  // level 2
    words(0x400, {0x41f9, 0x00ff, 0xc000,                            // lea the log, a0
                  0x33fc, 0x0020, 0x0087, 0x88a4,                    // move.w #$20, the enable word
                  0x46fc, 0x2000,                                    // move.w #$2000, sr
                  0x60fe});                                          // bra.s *
    words(0x500, {0x30f9, u16(pending >> 16), u16(pending),          // move.w requests, (a0)+
                  0x33fc, 0x001f, u16(pending >> 16), u16(pending),  // acknowledge 0-4
                  0x4e73});                                          // rte
    BoardRig board("karatour", karatour_running(program));
    board.run_frames(3);
    std::vector<u16> log;
    for (u32 n = 0; n < 24; ++n) log.push_back(board.read<u16>(0xffc000 + 2 * n));
    const auto vblank = std::ranges::find(log, 0x21);
    ASSERT_LE(vblank + 3, log.end()) << "no vblank in the log";
    EXPECT_EQ(std::vector<u16>(vblank, vblank + 3), (std::vector<u16>{0x21, 0x30, 0x10}));
}

// The whole program runs in the write to the start word, and only its interrupt waits, 500
// microseconds: the written byte is there at once, the request not yet.
TEST(MetroBoardProbe, TheBlittersInterruptComesAfterItsWrites) {
    BoardRig board("daitorid");
    std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
    const u8 program[] = {0x3f, 0x12, 0x00};  // copy one byte, 0x12
    for (u32 i = 0; i < 3; ++i) rom[0x100 + i] = u8(~program[i]);
    board.write<u16>(0x4788a4, 0xffff);
    board.run_frames(1);
    board.write<u16>(0x4788a4, 0);
    board.write<u16>(0x4788a2, 0x00ff);
    board.write<u16>(0x4788a4, 0xffff);
    const u16 words[7] = {0, 1, 0, 0x100, 0, 0x0580, 0};  // layer 0, row 0, column 5, low byte
    for (u32 i = 0; i < 7; ++i) board.write<u16>(0x478840 + 2 * i, words[i]);
    EXPECT_EQ(board.read<u16>(0x400000 + 2 * 5) & 0xff, 0x12);
    EXPECT_EQ(board.read<u16>(0x4788a2) & 0x04, 0);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x4788a2) & 0x04, 0x04);
}

// The blitter's request comes 500 microseconds after the start word, 6000 cycles of Karate
// Tournament's 12 MHz 68000: a program of the test's own, its interrupts masked, starts a one-byte
// blit and counts the turns of a 38-cycle loop (addq 4, move.w abs.l 16, andi 8, beq taken 10)
// until request 2 stands, some 158.
TEST(MetroBoardProbe, TheBlittersRequestComesFiveHundredMicrosecondsAfterTheStart) {
    std::vector<u8> program(0x80000);
    const auto words = [&](u32 at, std::initializer_list<u16> list) {
        put_words(program, at, list);
    };
    const auto move_w = [&](u32& at, u16 value, u32 address) {
        words(at, {0x33fc, value, u16(address >> 16), u16(address)});
        at += 8;
    };
    constexpr u32 blitter = 0x878840, pending = 0x8788a2, enable = 0x8788a4;
    words(0x000, {0x00ff, 0xfff0, 0x0000, 0x0400});  // stack, start
    u32 at = 0x400;
    move_w(at, 0xffff, enable);                               // every source masked
    move_w(at, 0x00ff, pending);                              // and acknowledged
    const u16 registers[7] = {0, 1, 0, 0x100, 0, 0x0580, 0};  // layer 0, row 0, column 5
    for (u32 i = 0; i < 7; ++i) move_w(at, registers[i], blitter + 2 * i);
    words(at, {0x7000,                                    // moveq #0, d0
               0x5240,                                    // addq.w #1, d0
               0x3239, u16(pending >> 16), u16(pending),  // move.w requests, d1
               0x0241, 0x0004,                            // andi.w #4, d1
               0x67f2,                                    // beq.s the addq
               0x33c0, 0x00ff, 0xc000,                    // move.w d0, $ffc000
               0x60fe});                                  // bra.s *
    BoardRig board("karatour", karatour_running(program));
    std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
    const u8 blit[] = {0x3f, 0x12, 0x00};  // copy one byte, 0x12
    for (u32 i = 0; i < 3; ++i) rom[0x100 + i] = u8(~blit[i]);
    board.write<u16>(0xffc000, 0);
    board.run_frames(1);
    const int turns = board.read<u16>(0xffc000);
    EXPECT_GE(turns, 150);
    EXPECT_LE(turns, 166);
}

// View word v is layer word ((v >> 6) << 8) | (v & 0x3f), in the layers' own region.
TEST(MetroBoardProbe, KarateTournamentsViewsReachTheirLayersWords) {
    BoardRig board("karatour");
    const std::span<u8> layers = region_bytes(REGION_TYPE_USER1);
    struct Case {
        u32 view;  // its first byte
        u32 word;  // view word
        u32 layer_word;
    } const cases[] = {
        {0x875000, 0, 0},
        {0x875000, 0x3f, 0x3f},
        {0x876000, 0x40, 0x100},
        {0x877000, 0x7ff, (0x1f << 8) | 0x3f},
    };
    for (const Case& c : cases) {
        const u32 layer = (c.view - 0x875000) / 0x1000;
        const u16 value = u16(0x1234 + c.word);
        board.write<u16>(c.view + 2 * c.word, value);
        const u32 at = layer * 0x20000 + 2 * c.layer_word;
        // The layers' RAM holds its words in the host's order.
        u16 stored;
        std::memcpy(&stored, &layers[at], 2);
        EXPECT_EQ(stored, value) << std::hex << c.view << " " << c.word;
        EXPECT_EQ(board.read<u16>(c.view + 2 * c.word), value);
    }
}

// A line among A1-A16 low picks the switch: A1-A8 bit k - 1 of both banks (the first in bit 6, the
// second in bit 7), A9-A16 bit k - 1 of the first bank alone.
TEST(MetroBoardProbe, BalCubesSwitchesOfBothBanksSitOnTheirAddressLines) {
    BoardRig board("balcube");
    set_port(2, 0x0202);  // the switches
    set_port(3, 0x0040);  // the spare port beside them
    struct Case {
        u32 address;
        u16 read;
    } const cases[] = {
        {0x1fffa, 0x0040},  // A2: bank 2's bit 1, bank 3's bit 1
        {0x1ff7e, 0x0080},  // A8: bank 3's bit 7 only
        {0x1fbfe, 0x0040},  // A10: bank 2's bit 9
        {0x1f7fe, 0x0000},  // A11
        {0x0fffe, 0x0000},  // A17's neighbour A16: bank 2's bit 15
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.read<u16>(0x400000 + c.address), c.read) << std::hex << c.address;
    }
}

// Mahjong Gakuensai's EEPROM port: bit 0 the data in, bit 1 the clock, bit 2 clear resets; the
// data out in bit 0 of the read.
TEST(MetroBoardProbe, GakuensaisEepromTakesAWordThroughItsPort) {
    BoardRig board("gakusai");
    PortLines chip{[&](u32 value) { board.write<u16>(0xc00000, u16(value)); },
                   [&] { return board.read<u16>(0xc00000) & 1u; }, 4, 1, 2};
    expect_a_written_word_to_read_back(chip);
}

// Bank ((high & 1) x 8 + (low & 7)) x 0x40000 of the samples, as the chip's base.
TEST(MetroBoardProbe, TheSampleBankComesFromItsTwoHalves) {
    struct Case {
        u16 low, high;
        u32 bank;
    } const cases[] = {{3, 1, 11}, {0x0b, 0x10, 3}, {7, 0, 7}, {0xf8, 0xff, 8}};
    BoardRig board("gakusai");
    for (const Case& c : cases) {
        board.write<u16>(0x500000, c.low);
        board.write<u16>(0xd00000, c.high);
        EXPECT_EQ(state_entry<i32>(state_image_save(), "OKIM6295 0 base_voice_0"),
                  i32(c.bank * 0x40000))
            << c.low << " " << c.high;
    }
}

}  // namespace
}  // namespace vesk
