// Blasteroids, for its JSA I sound board: a command reaches the 6502's NMI handler, and the
// control register banks the program window; the main CPU's wait for the horizontal blank, and the
// scanline interrupt's pulse.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timeline.h"
#include "drivers/atari/atarigen.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 main_sound = 0xff8a00;
constexpr int jsa = 1;

// The 68000 waits at 0x400.
std::vector<u8> main_program(bool odd) {
    std::vector<u8> rom(0x400, 0);
    const u8 even_bytes[] = {0x00, 0xf0, 0x00, 0x04};  // SP 0x00fff000, PC 0x00000400
    const u8 odd_bytes[] = {0xff, 0x00, 0x00, 0x00};
    std::ranges::copy(odd ? odd_bytes : even_bytes, rom.begin());
    rom[0x200] = odd ? 0xfe : 0x60;  // BRA *
    return rom;
}

// The file's first 16 KB are the four banks of the window, the rest 0x4000-0xffff. The 6502 waits;
// its NMI handler keeps the command at 0x0200.
std::vector<u8> sound_program() {
    std::vector<u8> rom(0x10000, 0);
    rom[0x3000] = 0xa5;  // in bank 3
    const u8 wait[] = {0x4c, 0x00, 0x40};
    const u8 nmi[] = {0xad, 0x02, 0x28, 0x8d, 0x00, 0x02, 0x40};  // LDA $2802, STA $0200, RTI
    const u8 irq[] = {0x8d, 0x06, 0x28, 0x40};                    // STA $2806, RTI
    std::ranges::copy(wait, rom.begin() + 0x4000);
    std::ranges::copy(nmi, rom.begin() + 0x4100);
    std::ranges::copy(irq, rom.begin() + 0x4200);
    const auto vector = [&](u32 at, u16 to) {
        rom[at] = u8(to);
        rom[at + 1] = u8(to >> 8);
    };
    vector(0xfffa, 0x4100);
    vector(0xfffc, 0x4000);
    vector(0xfffe, 0x4200);
    return rom;
}

BoardRig blstroid_board() {
    return BoardRig("blstroid", patterned_rom_with({{"057-4123", main_program(false)},
                                                    {"057-4121", main_program(true)},
                                                    {"blstroid.snd", sound_program()}}));
}

TEST(JsaBoard, ACommandRaisesTheNmiAndTheHandlerTakesIt) {
    BoardRig board = blstroid_board();
    board.run_frames(1);
    const u8 idle_status = board.read(0x2804, jsa);
    board.write<u16>(main_sound, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0200, jsa), 0x5a);
    EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 0) << "the handler read it";
    EXPECT_EQ(board.read(0x2804, jsa), idle_status);
}

TEST(JsaBoard, TheControlRegisterBanksTheProgramWindow) {
    BoardRig board = blstroid_board();
    EXPECT_EQ(board.read(0x3000, jsa), 0x00) << "bank 0 at reset";
    board.write(0x2a04, 0xc0, jsa);
    EXPECT_EQ(board.read(0x3000, jsa), 0xa5);
    board.write(0x2a04, 0x00, jsa);
    EXPECT_EQ(board.read(0x3000, jsa), 0x00);
}

// A write to the halt register stops the 68000 until the horizontal blank. A state saved during
// the wait holds its end too: a load, in this run or a new one, does not leave the CPU stopped.
TEST(Blasteroids, AStateSavedWhileTheCpuWaitsForTheBlankEndsTheWait) {
    BoardRig board = blstroid_board();
    board.run_frames(1);
    board.write<u16>(0xff8e00, 0);
    timer_fire_due();
    ASSERT_TRUE(cpu_is_suspended(0, SUSPEND_REASON_HALT));
    const std::vector<u8> saved = state_image_save();
    board.run_frames(1);
    ASSERT_FALSE(cpu_is_suspended(0, SUSPEND_REASON_HALT));

    ASSERT_TRUE(state_image_load(saved));
    ASSERT_TRUE(cpu_is_suspended(0, SUSPEND_REASON_HALT));
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_suspended(0, SUSPEND_REASON_HALT));
}

// Bit 15 of column 40 in a band's playfield row pulses the scanline interrupt for one scanline. A
// state saved during the pulse ends it where the run that saved it did.
TEST(Blasteroids, AStateSavedDuringTheScanlinePulseEndsItOnTime) {
    BoardRig board = blstroid_board();
    for (u32 band = 0; band < 32; ++band) board.write<u16>(0xffc000 + 2 * (band * 64 + 40), 0x8000);
    board.run_frames(1);
    while (!atarisvc_scanline_int_state()) scheduler_run_slice();
    const std::vector<u8> saved = state_image_save();
    int slices = 0;
    for (; atarisvc_scanline_int_state(); ++slices) scheduler_run_slice();

    ASSERT_TRUE(state_image_load(saved));
    ASSERT_TRUE(atarisvc_scanline_int_state());
    for (int n = 0; n < slices; ++n) scheduler_run_slice();
    EXPECT_FALSE(atarisvc_scanline_int_state());
}

}  // namespace
}  // namespace vesk
