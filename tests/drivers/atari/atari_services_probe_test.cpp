// The Atari Games board services as the System 1, System 2 and Gauntlet boards wire them: the
// latches between the main CPU and the 6502 and the flags that tell of them, the sound board's
// reset, the EEPROM and its unlock, and what a machine reset leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/speech/tms5220.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/atari/atarigen.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int main = 0, sound = 1;

// Where each board puts its latches and the flags of them.
struct Wiring {
    const char* game;
    u32 command;          // main CPU, a word write of the low byte
    u32 response;         // main CPU, a word read
    u32 sound_command;    // 6502 read
    u32 sound_response;   // 6502 write
    u32 main_flags;       // main CPU word read
    u16 command_waiting;  // its bit that a waiting command inverts
    u16 response_waiting;
    u32 sound_flags;  // 6502 byte read
    u8 sound_command_waiting;
    u8 sound_response_waiting;
};

const Wiring wirings[] = {
    {"gauntlet", 0x803170, 0x80300e, 0x1010, 0x1000, 0x803008, 0x20, 0x10, 0x1030, 0x80, 0x40},
    {"marble", 0xfe0000, 0xfc0000, 0x1810, 0x1810, 0xf60000, 0x80, 0x00, 0x1820, 0x08, 0x10},
    {"paperboy", 0x1680, 0x1c00, 0x1860, 0x1874, 0x1800, 0x20, 0x10, 0x1840, 0x01, 0x02},
};

TEST(AtariServicesProbe, CommandsAndResponsesCrossAtTheNextSchedulingPoint) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        board.run_frames(1);
        const u16 flags = board.read<u16>(w.main_flags, main);
        const u8 sound_flags = board.read(w.sound_flags, sound);

        // Two commands before the 6502 runs: the second overwrites the first.
        board.write<u16>(w.command, 0x0012, main);
        board.write<u16>(w.command, 0x00a5, main);
        EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 0) << "not before the next scheduling point";
        board.run_frames(1);
        EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 1);
        EXPECT_EQ(board.read<u16>(w.main_flags, main) ^ flags, w.command_waiting);
        EXPECT_EQ(u8(board.read(w.sound_flags, sound) ^ sound_flags), w.sound_command_waiting);
        EXPECT_EQ(board.read(w.sound_command, sound), 0xa5);
        EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 0) << "the 6502's read takes the command";
        EXPECT_EQ(board.read(w.sound_command, sound), 0xa5) << "and leaves the latch";

        board.write(w.sound_response, 0x5a, sound);
        board.run_frames(1);
        EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 1);
        EXPECT_EQ(atarisvc_sound_int_state(), 1);
        EXPECT_EQ(board.read<u16>(w.main_flags, main) ^ flags, w.response_waiting);
        EXPECT_EQ(u8(board.read(w.sound_flags, sound) ^ sound_flags), w.sound_response_waiting);
        EXPECT_EQ(board.read<u16>(w.response, main), 0xff5a);
        EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 0);
        EXPECT_EQ(atarisvc_sound_int_state(), 0);
        EXPECT_EQ(board.read<u16>(w.response, main), 0xff5a) << "the latch stays";
    }
}

// A machine reset in the middle of a run, with a command and a response waiting, empties both
// latches and their flags.
TEST(AtariServicesProbe, AResetEmptiesTheLatches) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        board.run_frames(2);
        board.write<u16>(w.command, 0x0033, main);
        board.write(w.sound_response, 0x44, sound);
        board.run_frames(1);
        ASSERT_EQ(atarisvc_cpu_to_sound_ready(), 1);
        request_machine_reset();
        board.run_frames(2);
        EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 0);
        EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 0);
        EXPECT_EQ(atarisvc_sound_int_state(), 0);
        EXPECT_EQ(board.read<u16>(w.response, main), 0xff00);
        EXPECT_EQ(board.read(w.sound_command, sound), 0x00);
    }
}

// Gauntlet's sound reset: a byte to the high half does nothing; 0 then 1 in the low byte holds the
// 6502 and lets it go again, and empties the response path but not the command.
TEST(AtariServicesProbe, GauntletsSoundResetEmptiesTheResponsePath) {
    BoardRig board("gauntlet");
    board.run_frames(1);
    board.write(0x1000, 0x77, sound);
    board.write<u16>(0x803170, 0x0066, main);
    board.run_frames(1);
    board.write<u8>(0x80312e, 0x00, main);  // the high byte
    board.run_frames(1);
    EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 1) << "a byte to the high half";
    board.write<u16>(0x80312e, 0x0000, main);
    board.write<u16>(0x80312e, 0x0001, main);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 0);
    EXPECT_EQ(atarisvc_sound_int_state(), 0);
    EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 1) << "the command waits for the 6502";
}

// Each accepted write needs its own unlock; the EEPROM's byte lane reads with the other set.
TEST(AtariServicesProbe, TheEepromTakesOneWriteAnUnlock) {
    struct Board {
        const char* game;
        u32 eeprom, unlock;
    } const boards[] = {{"gauntlet", 0x802000, 0x803150}, {"marble", 0xf00000, 0x8c0000}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        EXPECT_EQ(board.read<u16>(b.eeprom + 2), 0xffff) << "a first run finds it erased";
        board.write<u16>(b.eeprom + 2, 0x0011);
        EXPECT_EQ(board.read<u16>(b.eeprom + 2), 0xffff) << "locked";
        board.write<u16>(b.unlock, 0);
        board.write<u16>(b.unlock, 0);
        board.write<u16>(b.eeprom + 2, 0x1234);
        board.write<u16>(b.eeprom + 2, 0x0056);
        EXPECT_EQ(board.read<u16>(b.eeprom + 2), 0xff34) << "one write an unlock";
        board.restart();
        EXPECT_EQ(board.read<u16>(b.eeprom + 2), 0xff34) << "kept in its file";
    }
}

// Gauntlet's 6502 takes its interrupt from the beam: the chain of calls every 32 lines raises it
// where the line's bit 5 is set (lines 32, 96, 160 and 224) and lowers it at the next call; the
// program acknowledges at 0x1830. Four a frame, and four again after a reset.
TEST(AtariServicesProbe, Gauntlets6502IsInterruptedFourTimesAFrame) {
    std::vector<u8> low(0x4000, 0), high(0x8000, 0);
    const std::vector<u8> program = {0x58, 0x4c, 0x01, 0x40};  // CLI; JMP $4001
    // INC $0200; BNE +3; INC $0201; LDA $1830; RTI
    const std::vector<u8> handler = {0xee, 0x00, 0x02, 0xd0, 0x03, 0xee,
                                     0x01, 0x02, 0xad, 0x30, 0x18, 0x40};
    std::ranges::copy(program, low.begin());
    std::ranges::copy(handler, low.begin() + 0x10);
    low[0x20] = 0x40;  // the NMI's RTI
    const u8 vectors[] = {0x20, 0x40, 0x00, 0x40, 0x10, 0x40};
    std::ranges::copy(vectors, high.end() - 6);
    BoardRig board("gauntlet", patterned_rom_with({{"gauntlt1.16r", low}, {"gauntlt1.16s", high}}));
    const auto count = [&] { return board.read(0x0200, sound) | board.read(0x0201, sound) << 8; };
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "after a reset" : "from the start");
        if (reset) request_machine_reset();
        board.run_frames(2);
        const int before = count();
        board.run_frames(10);
        EXPECT_NEAR(count() - before, 40, 1);
    }
}

// The speech byte reaches the TMS5220 on each board's strobe, and only on it: with the chip told
// to speak from its FIFO (0x60, sent to it directly), a byte through the board lands there.
int speech_bytes_waiting() { return state_entry<int>(state_image_save(), "TMS5220 0 fifo count"); }

TEST(AtariServicesProbe, EachBoardsStrobeSendsTheSpeechByte) {
    struct Case {
        const char* game;
        std::vector<std::pair<u32, u8>> without_strobe, strobe;
        int cpu = sound;
    } const cases[] = {
        // The latch at 0x1820; control register 1's bit 7 rising (it rests at 1 after a reset).
        {"gauntlet", {{0x1820, 0x5a}, {0x1031, 0x80}}, {{0x1031, 0x00}, {0x1031, 0x80}}},
        // Port A out, port B out; port B bit 0 rising writes port A.
        {"marble",
         {{0x1003, 0xff}, {0x1001, 0x5a}, {0x1002, 0xff}, {0x1000, 0x00}},
         {{0x1000, 0x01}}},
        // The latch at 0x1870; address bit 0 falling (it rests at 1 after a reset).
        {"paperboy", {{0x1870, 0x5a}, {0x1873, 0x00}}, {{0x1872, 0x00}}},
        // JSA I on Escape's third CPU: the latch at 0x2a00; the control register's bit 1 rising.
        {"eprom", {{0x2a00, 0x5a}, {0x2a04, 0x00}}, {{0x2a04, 0x02}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        tms5220_data_w(0, 0x60);
        const int waiting = speech_bytes_waiting();
        for (const auto& [address, data] : c.without_strobe) board.write(address, data, c.cpu);
        EXPECT_EQ(speech_bytes_waiting(), waiting) << "no strobe, no byte";
        for (const auto& [address, data] : c.strobe) board.write(address, data, c.cpu);
        EXPECT_EQ(speech_bytes_waiting(), waiting + 1);
    }
}

// Gauntlet's sound program idles in a loop that compares two pairs of bytes (at 0x410f: $0200
// with $0201, at 0x4127: $0210 with $0211): the read at 0x4127 sleeps until the next interrupt
// while both pairs are equal, and never otherwise; it reads the true byte in either case.
TEST(AtariServicesProbe, GauntletsSoundIdleLoopSleepsUntilItsInterrupt) {
    std::vector<u8> low(0x4000, 0), high(0x8000, 0);
    const auto put = [&](u32 address, std::initializer_list<u8> bytes) {
        std::ranges::copy(bytes, low.begin() + (address - 0x4000));
    };
    put(0x4000, {0x58, 0x4c, 0x24, 0x41});  // CLI; JMP $4124
    put(0x4010, {0xad, 0x30, 0x18, 0x40});  // the interrupt: LDA $1830; RTI
    put(0x4020, {0x40});                    // NMI: RTI
    put(0x410f, {0xad, 0x00, 0x02, 0xcd, 0x01, 0x02});
    // INC $0300; LDA $0210; CMP $0211; BEQ $4124; STA $0310; JMP $4124
    put(0x4124, {0xee, 0x00, 0x03, 0xad, 0x10, 0x02, 0xcd, 0x11, 0x02, 0xf0, 0xf5, 0x8d, 0x10, 0x03,
                 0x4c, 0x24, 0x41});
    const u8 vectors[] = {0x20, 0x40, 0x00, 0x40, 0x10, 0x40};
    std::ranges::copy(vectors, high.end() - 6);
    struct Case {
        const char* what;
        u8 l1, l1_next, l2, l2_next;
        bool sleeps;
    } const cases[] = {
        {"both pairs equal", 0, 0, 7, 7, true},
        {"the first pair differs", 0, 1, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("gauntlet",
                       patterned_rom_with({{"gauntlt1.16r", low}, {"gauntlt1.16s", high}}));
        for (const auto& [address, value] : {std::pair{0x0200u, c.l1},
                                             {0x0201u, c.l1_next},
                                             {0x0210u, c.l2},
                                             {0x0211u, c.l2_next}}) {
            board.write(address, value, sound);
        }
        board.run_frames(1);
        const auto count = [&] {
            return board.read(0x0300, sound) | board.read(0x0301, sound) << 8;
        };
        const int before = count();
        board.run_frames(1);
        const int loops = u16(count() - before);
        if (c.sleeps) {
            EXPECT_LE(loops, 6) << "once an interrupt";
        } else {
            EXPECT_GT(loops, 500) << "awake the whole frame";
        }
        EXPECT_EQ(board.read(0x0210, sound), c.l2) << "the true byte";
    }
}

// Gauntlet's 68010 speed-up: a read of 0x904002 that finds 0 within 100 cycles of the one before
// gives up the rest of the time slice; a word that is not 0, or a write between the reads, lets
// the CPU run on. A loop that counts its turns at 0x800000 shows which.
TEST(AtariServicesProbe, Gauntlets68010WaitsOutItsSliceOnlyWhileTheWordIs0) {
    const auto program = [](bool writes) {
        std::vector<u8> image(0x10000, 0);
        const auto words = [&](u32 at, std::initializer_list<u16> list) {
            for (const u16 word : list) {
                image[at++] = u8(word >> 8);
                image[at++] = u8(word);
            }
        };
        words(0x000, {0x0080, 0x2000, 0x0000, 0x0400});
        for (u32 vector = 8; vector < 0x400; vector += 4) words(vector, {0x0000, 0x04a0});
        words(0x070, {0x0000, 0x0480});
        words(0x078, {0x0000, 0x0490});
        // MOVE #$2000,SR; loop: ADDQ.W #1,$800000; TST.W $904002; [MOVE.W D0,$904002;] BRA loop
        words(0x400, {0x46fc, 0x2000, 0x5279, 0x0080, 0x0000, 0x4a79, 0x0090, 0x4002});
        if (writes) {
            words(0x410, {0x33c0, 0x0090, 0x4002, 0x60ec});
        } else {
            words(0x410, {0x60f2});
        }
        words(0x480,
              {0x33fc, 0x0000, 0x0080, 0x3140, 0x4e73});  // the video interrupt's acknowledge
        words(0x490, {0x4a79, 0x0080, 0x300e, 0x4e73});   // the sound board's
        words(0x4a0, {0x4e73});
        // The board exchanges the two halves of its first 64 KB: the files hold them exchanged.
        std::rotate(image.begin(), image.begin() + 0x8000, image.end());
        std::vector<u8> even, odd;
        for (size_t i = 0; i < image.size(); i += 2) {
            even.push_back(image[i]);
            odd.push_back(image[i + 1]);
        }
        return patterned_rom_with({{"gauntlt1.9a", even}, {"gauntlt1.9b", odd}});
    };
    const auto turns = [&](bool writes, u16 word) {
        BoardRig board("gauntlet", program(writes));
        board.write<u16>(0x904002, word);
        board.run_frames(2);
        const u16 before = board.read<u16>(0x800000);
        board.run_frames(1);
        return int(u16(board.read<u16>(0x800000) - before));
    };
    const int awake = turns(false, 1);
    EXPECT_GT(awake, 1000);
    EXPECT_LT(turns(false, 0), awake / 2) << "0 read twice in a row";
    EXPECT_GT(turns(true, 0), awake / 2) << "a write between";
}

// What a machine reset leaves of each board's own latches: System 1's speech interface all 0xff,
// Gauntlet's last speech control at 0x80 (so that 0x80 is no rising edge), System 2's last strobe
// at 1 (so that a strobe at 0x1872 is a falling one).
TEST(AtariServicesProbe, AResetLeavesEachBoardsSpeechLatchesAtRest) {
    {
        BoardRig board("marble");
        board.write(0x1002, 0x12, sound);
        board.write(0x1003, 0x34, sound);
        board.write(0x1005, 0x56, sound);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0x1002, sound), 0xff);
        EXPECT_EQ(board.read(0x1003, sound), 0xff);
        EXPECT_EQ(board.read(0x1005, sound), 0xff);
    }
    const struct {
        const char* game;
        u32 address;
        u8 before_reset, after_reset;
        int sent;
    } cases[] = {
        {"gauntlet", 0x1031, 0x00, 0x80, 0},
        {"paperboy", 0x1872, 0x00, 0x00, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write(c.address, c.before_reset, sound);
        request_machine_reset();
        board.run_frames(1);
        tms5220_data_w(0, 0x60);
        const int waiting = speech_bytes_waiting();
        board.write(c.address, c.after_reset, sound);
        EXPECT_EQ(speech_bytes_waiting(), waiting + c.sent);
    }
}

}  // namespace
}  // namespace vesk
