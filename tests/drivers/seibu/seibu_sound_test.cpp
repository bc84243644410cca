// The Seibu sound board: the mailbox between the main CPU and the Z80, the two requests that share
// the Z80's interrupt, and the sound ROM's banks. On Raiden the Z80 is CPU 2 and the V30 sees the
// mailbox's words at 0xd000, a byte apart at even addresses.
#include "drivers/seibu/seibu_sound.h"

#include <gtest/gtest.h>

#include "core/interrupts.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 2;
constexpr u32 mailbox = 0xd000;
constexpr u32 word(int n) { return mailbox + 2 * u32(n); }

// The Z80's program: it waits with its interrupts on, and its command routine at RST 18h keeps
// both bytes, drops its request, acknowledges, and answers with the first byte plus one.
// clang-format off
constexpr u8 sound_program[] = {
    0x31, 0x00, 0x28,        // 0000 LD SP,2800h
    0xfb,                    //      EI
    0x18, 0xfe,              //      JR $
};
constexpr u8 command_routine[] = {
    0x3a, 0x10, 0x40,        // 0018 LD A,(4010h)
    0x32, 0x00, 0x20,        //      LD (2000h),A
    0x3c,                    //      INC A
    0x32, 0x18, 0x40,        //      LD (4018h),A     the reply
    0x3a, 0x11, 0x40,        //      LD A,(4011h)
    0x32, 0x01, 0x20,        //      LD (2001h),A
    0x32, 0x03, 0x40,        //      LD (4003h),A     the request is dropped
    0x32, 0x00, 0x40,        //      LD (4000h),A     and the command acknowledged
    0xfb,                    //      EI
    0xc9,                    //      RET
};
// clang-format on

constexpr u8 bank0_marker = 0xa5;

void sound_rom(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU3) return;
    std::ranges::copy(sound_program, bytes.begin());
    std::ranges::copy(command_routine, bytes.begin() + 0x18);
    bytes[0x8000] = bank0_marker;  // the file's second half is bank 0
}

// The vector that the Z80 would read now.
int sound_vector() { return standard_irq_ack(sound_cpu)(0); }

TEST(SeibuSound, ACommandPassesBothWaysWithItsHandshake) {
    BoardRig board("raiden", sound_rom);
    EXPECT_EQ(board.read(word(5)), 0);  // nothing posted yet

    board.write(word(0), 0x12);
    board.write(word(1), 0x34);
    board.write(word(6), 0);
    EXPECT_EQ(board.read(word(5)), 1);            // posted, as the main CPU sees it
    EXPECT_EQ(board.read(0x4012, sound_cpu), 0);  // and not yet acknowledged
    board.write(word(4), 0);                      // the Z80 is interrupted
    board.run_frames(1);

    EXPECT_EQ(board.read(0x2000, sound_cpu), 0x12);
    EXPECT_EQ(board.read(0x2001, sound_cpu), 0x34);
    EXPECT_EQ(board.read(0x4012, sound_cpu), 1);
    EXPECT_EQ(board.read(word(5)), 0);
    EXPECT_EQ(board.read(word(2)), 0x13);
    EXPECT_EQ(board.read(word(2) + 1), 0);  // the high byte of a reply word
    EXPECT_EQ(sound_vector(), 0xff);        // the request was dropped
}

TEST(SeibuSound, TheFmRequestIsTakenFirstAndEachHalfDropsOnItsOwn) {
    BoardRig board("raiden", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_CPU3)
            bytes[0] = 0xf3, bytes[1] = 0x18, bytes[2] = 0xfe;
    });  // DI; JR $: the Z80 takes neither request
    seibu_fm_irq(1);
    board.write(word(4), 0);
    board.run_frames(1);
    EXPECT_EQ(sound_vector(), 0xd7);  // RST 10h

    seibu_fm_irq(0);
    board.run_frames(1);
    EXPECT_EQ(sound_vector(), 0xdf);  // RST 18h

    board.write(0x4003, 0, sound_cpu);
    board.run_frames(1);
    EXPECT_EQ(sound_vector(), 0xff);

    seibu_fm_irq(1);
    board.write(word(4), 0);
    board.run_frames(1);
    board.write(0x4001, 0, sound_cpu);  // both at once
    board.run_frames(1);
    EXPECT_EQ(sound_vector(), 0xff);
}

TEST(SeibuSound, WritesOnTheUnwiredLaneChangeNothing) {
    BoardRig board("raiden", sound_rom);
    board.write(word(0), 0x55);
    board.write(word(0) + 1, 0x66);  // the high byte of word 0
    board.write(word(6) + 1, 0);     // nor does this post
    EXPECT_EQ(board.read(0x4010, sound_cpu), 0x55);
    EXPECT_EQ(board.read(word(5)), 0);
}

TEST(SeibuSound, AWordWriteCountsOnlyWithItsLowByte) {
    BoardRig dcon("dcon");      // a 68000's mailbox, with the Z80 as CPU 1
    dcon.write(0xa0000, 0x77);  // the upper byte alone
    EXPECT_EQ(dcon.read(0x4010, 1), 0x00);
    dcon.write<u16>(0xa0000, 0x0177);
    EXPECT_EQ(dcon.read(0x4010, 1), 0x77);
}

TEST(SeibuSound, OnlyBitZeroChoosesTheBank) {
    BoardRig board("raiden", sound_rom);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0x00);  // the region's own bytes until the first write
    for (const auto& [data, seen] : {std::pair{0x02, bank0_marker}, std::pair{0x01, u8(0x31)},
                                     std::pair{0x00, bank0_marker}, std::pair{0xff, u8(0x31)}}) {
        board.write(0x4007, u8(data), sound_cpu);
        EXPECT_EQ(board.read(0x8000, sound_cpu), seen) << data;
    }
}

}  // namespace
}  // namespace vesk
