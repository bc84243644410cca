// The sound of Lasso's family and of the Rock-Ola boards, heard at the output: Lasso's latch
// reversed bit for bit on its way to the SN76496 that the select register's low bits choose, and
// the Rock-Ola voices at the pitches their note tables give, Marvin's Maze's tone at its divider's,
// and each sound CPU's interrupts over a second.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

struct Listening {
    explicit Listening(int cpus) {
        for (int cpu = 0; cpu < cpus; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        fake_host.keep_samples = true;
    }
    ~Listening() { fake_host.keep_samples = false; }
};

// Once two frames have settled, the next ten sound at `hertz`, or are silent for 0.
void expect_tone(BoardRig& board, double hertz) {
    heard(board, 2);
    const Waveform played = heard(board, 10);
    if (hertz == 0) {
        EXPECT_LT(played.swing(), 4);
    } else {
        EXPECT_NEAR(played.pitch(), hertz, hertz * 0.03);
    }
}

constexpr u8 reversed(u8 v) {
    u8 r = 0;
    for (int n = 0; n < 8; ++n) r = u8(r | ((v >> n) & 1) << (7 - n));
    return r;
}

// Tone 0 of an SN76496 at 2 MHz sounds at 2,000,000 / (32 x count) Hz.
TEST(LassoSoundProbe, TheLatchReachesTheChipsItSelects) {
    BoardRig board("lasso");
    const Listening listening(3);
    constexpr int sound = 2;
    const auto send = [&](u8 select, std::initializer_list<u8> commands) {
        for (const u8 command : commands) {
            board.write(0xb000, reversed(command), sound);
            board.write(0xb001, select, sound);
        }
    };
    send(0x00, {0x9f, 0xbf, 0xdf, 0xff});  // both chips silent
    send(0x02, {0x80, 0x10, 0x90});        // chip 0: count 0x100, loudest
    heard(board, 1);
    EXPECT_NEAR(heard(board, 10).pitch(), 244.14, 5);
    send(0x02, {0x9f});
    send(0x01, {0x80, 0x08, 0x90});  // chip 1: count 0x80
    heard(board, 1);
    EXPECT_NEAR(heard(board, 10).pitch(), 488.28, 8);
    send(0x00, {0x9f});  // both: silent again
    heard(board, 1);
    EXPECT_LT(heard(board, 4).swing(), 4);
}

// A voice steps through its table every second frame: a note byte b plays the 32-step wave at
// (32000 / (256 - b)) x 16 steps a second, 0xff is silence. Vanguard's voice 1 reads from 0x800 +
// (data & 7) x 256 while bit 3 of 0x3101 is set; voice 0 from (data & 7) x 256 once bit 4 of
// 0x3100 is set, until bit 3.
TEST(RockolaSoundProbe, EachVoiceAtItsNotesPitch) {
    std::vector<u8> low(0x800, 0xa0), high(0x800, 0x80);
    std::fill_n(high.begin() + 0x300, 0x100, 0xc0);
    std::fill_n(high.begin() + 0x500, 0x100, 0xff);
    BoardRig board("vanguard", patterned_rom_with({{"sk4_ic51.bin", low}, {"sk4_ic52.bin", high}}));
    const Listening listening(1);
    struct Step {
        u32 address;
        u8 data;
        double hertz;  // 0: silent
    } const steps[] = {
        {0x3101, 0x00, 0},
        {0x3101, 0x08, 32000 / 128 * 16 / 32.0},
        {0x3101, 0x0b, 32000 / 64 * 16 / 32.0},
        {0x3101, 0x0d, 0},
        {0x3101, 0x00, 0},
        {0x3100, 0x10, 32000 / 96 * 16 / 32.0},
        {0x3100, 0x08, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.address) + " " + std::to_string(s.data));
        board.write(s.address, s.data);
        expect_tone(board, s.hertz);
    }
}

// Marvin's Maze's tone: the byte at 0x8002 the divider, the one at 0x8003 the note, the voice
// stepping (note << 16) / divider at 24,000 steps a second, a whole wave 2^20 of them; a note of
// 0xff or a divider of 0 is silent. Its wave is the sound program's first 16 bytes, two steps a
// byte: here eight of all ones and eight of zeros.
TEST(MarvinsSoundProbe, TheTonePlaysAtItsDividersPitch) {
    std::vector<u8> program(0x2000, 0);
    std::fill_n(program.begin(), 8, 0xff);
    BoardRig board("marvins", patterned_rom_with({{"m1", program}}));
    const Listening listening(3);
    constexpr int sound = 2;
    struct Step {
        u8 divider, note;
        double hertz;  // 0: silent
    } const steps[] = {
        {0x40, 0x20, 24000.0 * 0x8000 / 1048576},
        {0x80, 0x20, 24000.0 * 0x4000 / 1048576},
        {0x40, 0xff, 0},
        {0x00, 0x20, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << int(s.divider) << " " << int(s.note));
        board.write(0x8002, s.divider, sound);
        board.write(0x8003, s.note, sound);
        expect_tone(board, s.hertz);
    }
}

// A Z80 program of the probe's own that counts its interrupts: IRQs (mode 1) in the word at
// `ram`, NMIs in the word after it.
Z80Counters interrupt_counters(u16 ram) {
    return {.stack = u16(ram + 0x100), .nmi = u16(ram + 2), .irq = ram, .width = 2};
}

// The program as the file of the sound CPU's first bytes holds it.
std::vector<u8> interrupt_counter_bytes(u16 ram) {
    std::vector<u8> program(0x200, 0);
    interrupt_counters(ram).put_into(program);
    return program;
}

// Each sound CPU's interrupts over a second: Exciting Soccer's IRQ from a clock of 75 Hz and 4,000
// NMIs; the Alpha II board's 7,500 NMIs and the V board's 8,500; Kyros's and Super Stingray's two
// IRQs a frame and 4,000 NMIs; Marvin's Maze's four NMIs a frame; ASO's and HAL21's one IRQ a
// frame, Gladiator 1984's two; Champion Baseball's none. None of the CPUs but the sound CPU runs.
TEST(SoundCpuInterruptsProbe, EachSoundCpusInterruptsOverASecond) {
    struct Case {
        const char* game;
        const char* rom;
        int sound;  // the CPU
        u16 ram;
        double irqs, nmis;
    } const cases[] = {
        {"exctsccr", "0_h6.bin", 1, 0xa000, 75, 4000},
        {"champbas", "champbb.6", 1, 0xe000, 0, 0},
        {"timesold", "bf.7", 1, 0x8000, 0, 7500},
        {"gangwars", "u12", 1, 0x8000, 0, 8500},
        {"kyros", "2s.1f", 1, 0xc000, 120, 4000},
        {"sstingry", "ss_01.rom", 1, 0x8000, 120, 4000},
        {"marvins", "m1", 2, 0xe000, 0, 4 * 60.606060},
        {"aso", "aso.7", 2, 0xc000, 60, 0},
        {"hal21", "hal21p10.bin", 2, 0x8000, 60, 0},
        {"sgladiat", "glad.007", 2, 0x8000, 120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, patterned_rom_with({{c.rom, interrupt_counter_bytes(c.ram)}}));
        for (int cpu = 0; cpu < c.sound; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.run_frames(5);
        const Z80Taken taken = interrupt_counters(c.ram).taken_over(board, c.sound, 60);
        EXPECT_NEAR(taken.irqs, c.irqs, 2 + c.irqs * 0.02) << "IRQs";
        EXPECT_NEAR(taken.nmis, c.nmis, 2 + c.nmis * 0.02) << "NMIs";
    }
}

}  // namespace
}  // namespace vesk
