// The later Atari Games boards' own logic (Tetris to Relief Pitcher), each value worked out from
// the board's description: the converters and trackball ports, the pedal counters, Xybots' h256
// toggle, Tetris's NVRAM latch and interrupts, Cyberball's DACs, Relief Pitcher's sample banks,
// the CPUs that a latch holds in reset, and the colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/regions.h"
#include "core/rom_module.h"
#include "core/scheduler.h"
#include "drivers/atari/atari_probe.h"
#include "drivers/atari/atarigen.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

void hold_cpus(int count) {
    for (int cpu = 0; cpu < count; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
}

// --- Converters ----------------------------------------------------------------------------------

// Escape's converter answers each read with the channel that the previous read's address named:
// input port 2 plus that word offset.
TEST(AtariBoardsProbe, EscapesConverterReadsThePreviousReadsChannel) {
    BoardRig board("eprom");
    hold_cpus(3);
    const u16 values[] = {0x21, 0x42, 0x63, 0x84};
    for (int channel = 0; channel < 4; ++channel) set_port(2 + channel, values[channel]);
    struct Step {
        u32 offset;
        int port;
    } const steps[] = {{1, 2}, {2, 3}, {3, 4}, {0, 5}, {0, 2}, {2, 2}, {2, 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.offset);
        EXPECT_EQ(board.read<u16>(0x260020 + 2 * s.offset), input_port_read(s.port) & 0xffff);
    }
}

// The G1 board's converter: the word written names the input; Hydra's stick x, stick y and pedal
// (ports 1-3) read in the high byte, input 3 reads 0. Pit Fighter reads port 1 whatever was
// chosen.
TEST(AtariBoardsProbe, TheG1ConverterReadsTheChosenInput) {
    struct Case {
        const char* game;
        u32 chosen;
        u32 expected_port;  // 0 for none
        bool high_byte;
    } const cases[] = {
        {"hydra", 0, 1, true}, {"hydra", 1, 2, true},     {"hydra", 2, 3, true},
        {"hydra", 3, 0, true}, {"pitfight", 0, 1, false}, {"pitfight", 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " input " + std::to_string(c.chosen));
        BoardRig board(c.game);
        hold_cpus(2);
        set_port(1, 0x35);
        set_port(2, 0x5a);
        set_port(3, 0x77);
        board.write<u16>(0xfc8000 + 2 * c.chosen, 0xffff);
        const u32 port = c.expected_port ? input_port_read(int(c.expected_port)) : 0;
        EXPECT_EQ(board.read<u16>(0xfc8000), c.high_byte ? (port << 8) & 0xffff : port);
    }
}

// Shuuz's trackball: the even word reads x + y (ports 2 and 3 as signed bytes) and keeps x - y
// for the odd word, which reads 0 before any even read and the same until the next.
TEST(AtariBoardsProbe, ShuuzsTrackballReadsItsSumThenItsDifference) {
    BoardRig board("shuuz");
    hold_cpus(1);
    EXPECT_EQ(board.read<u16>(0x103002), 0) << "no even read yet";
    set_port(2, 0x30);
    set_port(3, 0x50);
    const int x = i8(input_port_read(2)), y = i8(input_port_read(3));
    EXPECT_EQ(board.read<u16>(0x103000), u16(x + y));
    EXPECT_EQ(board.read<u16>(0x103002), u16(x - y));
    set_port(2, 0x10);
    EXPECT_EQ(board.read<u16>(0x103002), u16(x - y)) << "until the next even read";
    const int x2 = i8(input_port_read(2));
    EXPECT_EQ(board.read<u16>(0x103000), u16(x2 + y));
    EXPECT_EQ(board.read<u16>(0x103002), u16(x2 - y));
}

// Bad Lands' pedals: from 0x80 at the reset each counter falls by one a frame while its button
// (port 4, active high) is up, and holds while it is down.
TEST(AtariBoardsProbe, BadLandsPedalsCountDownWhileReleased) {
    BoardRig board("badlands");
    EXPECT_EQ(board.read<u16>(0xfe6004) & 0xff, 0x80);
    EXPECT_EQ(board.read<u16>(0xfe6006) & 0xff, 0x80);
    set_port(4, 0x02);  // player 2's pedal down
    board.run_frames(200);
    EXPECT_EQ(board.read<u16>(0xfe6004) & 0xff, u8(0x80 - 200)) << "0xb8";
    EXPECT_EQ(board.read<u16>(0xfe6006) & 0xff, 0x80);
}

// Xybots' port 1: bit 10 inverts at every read; the first read gives it as the port has it.
TEST(AtariBoardsProbe, XybotsH256InvertsAtEveryRead) {
    BoardRig board("xybots");
    hold_cpus(2);
    set_every_port();
    const u16 port1 = input_port_read(1);
    const u16 first = board.read<u16>(0xffe200);
    EXPECT_EQ(first & 0x0400, port1 & 0x0400);
    for (int read = 1; read < 5; ++read) {
        EXPECT_EQ(board.read<u16>(0xffe200), first ^ (read % 2 ? 0x0400 : 0)) << read;
    }
}

// --- Tetris --------------------------------------------------------------------------------------

// One write to 0x3400 lets one NVRAM write through.
TEST(AtariBoardsProbe, TetrisStoresOneNvramWriteAfterAnEnable) {
    BoardRig board("atetris");
    hold_cpus(1);
    const u8 before0 = board.read(0x2400), before1 = board.read(0x2401);
    board.write(0x2400, u8(~before0));
    EXPECT_EQ(board.read(0x2400), before0) << "not enabled";
    board.write(0x3400, 0);
    board.write(0x2400, 0x5a);
    board.write(0x2401, u8(~before1));
    EXPECT_EQ(board.read(0x2400), 0x5a);
    EXPECT_EQ(board.read(0x2401), before1) << "the enable went with the first write";
}

// The IRQ rises at scanlines 48, 112, 176 and 240: four a frame to a program that acknowledges
// at 0x3800, and four again after a machine reset. The fixed program is the second half of the
// one ROM.
TEST(AtariBoardsProbe, TetrisInterruptsFourTimesAFrame) {
    std::vector<u8> rom(0x8000, 0);
    const std::vector<u8> program = counting_program(0x8000, 0x3800);
    rom.insert(rom.end(), program.begin(), program.end());
    BoardRig board("atetris", patterned_rom_with({{"1100.45f", rom}}));
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "after a reset" : "from the start");
        if (reset) request_machine_reset();
        board.run_frames(2);
        const u8 before = board.read(0x80);
        board.run_frames(5);
        EXPECT_EQ(u8(board.read(0x80) - before), 20);
    }
}

// Off the Wall's count of object rows at 0x3fde42 (its high byte), read by the program at its two
// places (0x99f8 or 0x9992): while the rows of its entries (4 words each from 0x3fdc42, word 1's
// bits 4-6 plus 1) total less than 39, an entry of 8 rows (0xa800, 0x7870, 0) is added; read from
// anywhere else, or at 39 rows and more, the RAM is left alone. A program of our own reads the
// word once from the place, then waits.
TEST(AtariBoardsProbe, OffTheWallFillsItsObjectListUpTo39Rows) {
    struct Case {
        const char* what;
        u32 place;
        std::vector<u16> rows;  // word 1 of each entry
        u16 count;              // the word then: entries << 8 | the low byte
    } const cases[] = {
        {"12 rows: four more entries", 0x99f8, {0x0030, 0x0070}, 0x0634},
        {"from the other place", 0x9992, {0x0030, 0x0070}, 0x0634},
        {"from elsewhere", 0x1234, {0x0030, 0x0070}, 0x0234},
        {"40 rows already", 0x99f8, {0x0070, 0x0070, 0x0070, 0x0070, 0x0070}, 0x0534},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<u8> vectors = {0x00,       0x40, 0x00, 0x00, 0x00, 0x00, u8(c.place >> 8),
                                         u8(c.place)};
        // MOVE.W (0x3fde42).L, D0; BRA.S itself.
        const std::vector<u8> program = {0x30, 0x39, 0x00, 0x3f, 0xde, 0x42, 0x60, 0xfe};
        // The program's words: the even bytes in the first file of the pair, the odd in the second.
        std::vector<u8> image(0x40000, 0);
        std::ranges::copy(vectors, image.begin());
        std::ranges::copy(program, image.begin() + c.place);
        const RomFiller fill = [&](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            const std::string name = file.entry->name;
            if (name != "otw2012.bin" && name != "otw2013.bin") return;
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = image[2 * i + (name == "otw2013.bin")];
        };
        BoardRig board("offtwall", fill);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            board.write<u16>(0x3fdc42 + 8 * u32(i) + 2, c.rows[i]);
        }
        board.write<u16>(0x3fde42, u16(c.rows.size() << 8 | 0x34));
        board.run_frames(1);
        hold_cpus(1);
        EXPECT_EQ(board.read<u16>(0x3fde42), c.count);
        const u32 entries = c.count >> 8;
        for (u32 i = u32(c.rows.size()); i < entries; ++i) {
            EXPECT_EQ(board.read<u16>(0x3fdc42 + 8 * i), 0xa800) << i;
            EXPECT_EQ(board.read<u16>(0x3fdc42 + 8 * i + 2), 0x7870) << i;
        }
        EXPECT_EQ(board.read<u16>(0x3fdc42 + 8 * entries + 2), 0) << "the entry after the list";
    }
}

// --- Sound ---------------------------------------------------------------------------------------

// Cyberball's sound 68000 writes 12 bits to DAC (word offset >> 3) AND 1: data bit 14 as the top
// bit and bits 2-12 below it, shifted up by 4 into an unsigned 16-bit sample, level = sample / 2,
// at mixing level 50.
TEST(AtariBoardsProbe, CyberballsDacsTakeTwelveUnsignedBits) {
    struct Case {
        u32 address;
        u16 data;
        u32 sample;
    } const cases[] = {
        {0xff9800, 0x4000, 0x8000},  // the top bit alone: the middle
        {0xff9800, 0x1ffc, 0x7ff0},  // every bit below it
        {0xff9810, 0x5ffc, 0xfff0},  // DAC 1, every bit
        {0xff9810, 0x8003, 0x0000},  // bits 15, 0 and 1 are not wired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        BoardRig board("cyberbal");
        const Hearing hearing(4);
        board.write<u16>(c.address, c.data, 3);
        const Recording played = hearing.record(board, 4);
        const int heard = std::max({played.left.highest(), played.right.highest()});
        EXPECT_NEAR(heard, (c.sample >> 1) * 50 / 100.0, 3);
    }
}

// Relief Pitcher's samples, eight blocks of 128 KB loaded at 1 MB, laid out as eight banks of
// 256 KB: bank k holds block (0, 0, 2, 3, 4, 5, 6, 7)[k] below and block 1 above.
TEST(AtariBoardsProbe, ReliefPitchersSampleBanksHoldTheirBlocks) {
    const RomFiller numbered = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = u8(((file.entry->offset + i - 0x100000) >> 17) | 0xb0);
        }
    };
    BoardRig board("relief", numbered);
    const u8* const samples = region_base(REGION_TYPE_SOUND1);
    const u8 lower[] = {0, 0, 2, 3, 4, 5, 6, 7};
    for (u32 bank = 0; bank < 8; ++bank) {
        SCOPED_TRACE(bank);
        EXPECT_EQ(samples[bank * 0x40000 + 0x1234], 0xb0 | lower[bank]);
        EXPECT_EQ(samples[bank * 0x40000 + 0x20000 + 0x1234], 0xb1);
    }
}

// --- Reset lines ---------------------------------------------------------------------------------

// A CPU that a latch holds in reset runs only once the program lets it go: Escape's second
// 68000 from the start until bit 0 of 0x360010 is written 1, ThunderJaws' once that bit is
// written 0, Cyberball's third CPU from the start until a write to 0xfd6000. Its program counter
// stays put while held.
TEST(AtariBoardsProbe, ALatchHoldsTheSecondCpuInReset) {
    struct Case {
        const char* game;
        int cpu;
        u32 latch;
        bool held_from_start;
        u16 release;
    } const cases[] = {
        {"eprom", 1, 0x360010, true, 0x0001},
        {"thunderj", 1, 0x360010, false, 0x0001},
        {"cyberbal", 2, 0xfd6000, true, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.run_frames(1);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_HALT);
        if (!c.held_from_start) {
            const u32 running = cpunum_get_reg(c.cpu, REG_PC);
            board.run_frames(1);
            EXPECT_NE(cpunum_get_reg(c.cpu, REG_PC), running) << "running from the start";
            board.write<u16>(c.latch, 0x0000);
            board.run_frames(1);
        }
        const u32 held = cpunum_get_reg(c.cpu, REG_PC);
        board.run_frames(2);
        EXPECT_EQ(cpunum_get_reg(c.cpu, REG_PC), held) << "held";
        board.write<u16>(c.latch, c.release);
        board.run_frames(2);
        EXPECT_NE(cpunum_get_reg(c.cpu, REG_PC), held) << "let go";
    }
}

// --- Band interrupts -----------------------------------------------------------------------------

// The scanline interrupts that the text RAM's band commands ask for: a Vindicators word of kind 6
// (bits 9-11) in row 10, and a Skull & Crossbones word with bit 15 in column 42 of row 10. Nothing
// asks without them; once asked, the interrupt waits for its acknowledge.
TEST(AtariBoardsProbe, TheBandCommandsRaiseTheScanlineInterrupt) {
    struct Case {
        const char* game;
        u32 address;
        u16 command;
    } const cases[] = {
        {"vindictr", 0x3f4000 + 2 * (10 * 64 + 42), 0x0c00},
        {"skullxbo", 0xffc000 + 2 * (10 * 64 + 42), 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus(2);
        board.run_frames(2);
        EXPECT_EQ(atarisvc_scanline_int_state(), 0) << "none asked";
        board.write<u16>(c.address, c.command);
        board.run_frames(1);
        EXPECT_EQ(atarisvc_scanline_int_state(), 1);
    }
}

// --- Resets --------------------------------------------------------------------------------------

// A machine reset in the middle of a run, the sound windows moved and the counters running: Bad
// Lands' pedals back at 0x80 and its window at bank 0; Cyberball's window at its first bank, its
// third CPU held again. Each 4 KB of the sound program holds its own number.
TEST(AtariBoardsProbe, AResetLeavesTheCountersAndWindowsAtTheirStart) {
    const RomFiller numbered = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU2) return;
        u32 at = 0;
        for (const RomModule& chunk : file.chunks) {
            for (u32 i = 0; i < chunk.length && at < bytes.size(); ++i) {
                bytes[at++] = u8(0x40 | (chunk.offset + i) >> 12);
            }
        }
    };
    {
        SCOPED_TRACE("badlands");
        BoardRig board("badlands", numbered);
        board.run_frames(10);
        board.write(0x2a04, 0xc0, 1);
        ASSERT_EQ(board.read(0x3000, 1), 0x53) << "bank 3";
        ASSERT_NE(board.read<u16>(0xfe6004) & 0xff, 0x80);
        request_machine_reset();
        board.run_frames(1);
        hold_cpus(2);
        EXPECT_EQ(board.read(0x3000, 1), 0x50) << "bank 0";
        EXPECT_EQ(board.read<u16>(0xfe6004) & 0xff, 0x80 - 1) << "0x80, less a frame's count";
    }
    {
        SCOPED_TRACE("cyberbal");
        BoardRig board("cyberbal", numbered);
        board.run_frames(1);
        board.write(0x2806, 0xc9, 1);
        board.write<u16>(0xfd6000, 0);
        board.run_frames(1);
        ASSERT_EQ(board.read(0x3000, 1), 0x53) << "bank 3";
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0x3000, 1), 0x50) << "bank 0";
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_HALT);
        const u32 held = cpunum_get_reg(2, REG_PC);
        board.run_frames(2);
        EXPECT_EQ(cpunum_get_reg(2, REG_PC), held) << "the third CPU held";
    }
}

// The sound 6502 of Off the Wall and Batman runs from the start, stands while bit 4 of the latch at
// 0x260050 is 0, and runs again when it is 1. Off the Wall looks at the low byte's writes only;
// Batman's latch takes whichever bytes are written and then looks at bit 4, so a first write to
// the high half alone leaves it 0. A program of our own counts at 0x80 (INC 0x80; JMP back), from
// 0x4000 of the fixed program.
TEST(AtariBoardsProbe, TheLatchHoldsTheSound6502InReset) {
    struct Case {
        const char* game;
        const char* file;
        bool high_byte_alone_runs;
    } const cases[] = {{"offtwall", "otw1020.bin", true}, {"batman", "085-1040.12c", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        std::vector<u8> program(0x10000, 0);
        const u8 loop[] = {0xe6, 0x80, 0x4c, 0x00, 0x40};
        std::ranges::copy(loop, program.begin() + 0x4000);
        program[0xfffc] = 0x00, program[0xfffd] = 0x40;
        BoardRig board(c.game, patterned_rom_with({{c.file, program}}));
        const auto counts = [&] {
            const u8 before = board.read(0x80, 1);
            board.run_frames(1);
            return board.read(0x80, 1) != before;
        };
        board.run_frames(1);
        EXPECT_TRUE(counts()) << "from the start";
        board.write(0x260050, 0x00);
        board.run_frames(1);
        EXPECT_EQ(counts(), c.high_byte_alone_runs) << "the high byte alone";
        board.write(0x260051, 0x00);
        board.run_frames(1);
        EXPECT_FALSE(counts()) << "bit 4 clear";
        board.write(0x260051, 0x10);
        board.run_frames(1);
        EXPECT_TRUE(counts()) << "bit 4 set";
    }
}

// --- Colours -------------------------------------------------------------------------------------

// Tetris's colours are a byte each, RRRGGGBB; Toobin's 5-5-5 times 7, plus 0x26 when not 0;
// Cyberball's 5-5-5 with bit 15 the lowest bit of each 6-bit gun.
TEST(AtariBoardsProbe, EachBoardsPaletteWriter) {
    const ColourBoard boards[] = {
        {"atetris",
         {{{{0x2000 + 3, 0xe0}, {0x2000 + 4, 0x1c}, {0x2000 + 5, 0x03}, {0x2000 + 6, 0x49}},
           {{3, {0xff, 0, 0}}, {4, {0, 0xff, 0}}, {5, {0, 0, 0xde}}, {6, {0x47, 0x47, 0x47}}}}}},
        {"toobin",
         {{{{0xc10000 + 2 * 7, 0x7c00}, {0xc10000 + 2 * 8, 0x0421}, {0xc10000 + 2 * 9, 0x0000}},
           {{7, {255, 0, 0}}, {8, {45, 45, 45}}, {9, {0, 0, 0}}}}},
         true},
        {"cyberbal",
         {{{{0xfec000 + 2 * 5, 0x7c00}, {0xfec000 + 2 * 6, 0x8000}, {0xfe8000 + 2 * 5, 0x0421}},
           {{5, {0xfb, 0, 0}}, {6, {0x04, 0x04, 0x04}}, {2048 + 5, {0x08, 0x08, 0x08}}}}},
         true},
    };
    expect_colours(boards);
}

}  // namespace
}  // namespace vesk
