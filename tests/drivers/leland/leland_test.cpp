// The Leland boards: the video's port pairs and foreground, the master's banks and its view of the
// slave, the dials, and the 80186 sound board's timers and DMA feeding a DAC.
#include "drivers/leland/leland.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/machine.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/save_state.h"
#include "core/state_image.h"
#include "devices/eeprom.h"
#include "drivers/leland/leland_access.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr int MASTER = 0;
constexpr int SLAVE = 1;
constexpr int SOUND = 2;

// Tiles of pen 0 under everything, so that the screen shows the foreground's bank alone.
void blank_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, u8{0});
}

// Mayhem 2002's master has its video ports at 0x00 and its I/O window at 0xC0.
TEST(Leland, ByteReadsAlternateEvenAndOddAndThenStepThePair) {
    BoardRig board("mayhem");
    video_address(board, 0x1000, MASTER);
    board.out(0x06, 0x12);  // even byte, no step
    board.out(0x05, 0x34);  // odd byte, no step
    video_address(board, 0x1002, MASTER);
    board.out(0x06, 0x56);
    video_address(board, 0x1000, MASTER);
    EXPECT_EQ(board.in(0x0b), 0x12);
    EXPECT_EQ(board.in(0x0b), 0x34);
    EXPECT_EQ(board.in(0x0b), 0x56) << "after the odd byte the address moved on by 2";
}

TEST(Leland, TheSlavesTransparentPortsKeepTheNibblesWrittenAsZero) {
    BoardRig board("mayhem");
    video_address(board, 0x1000, SLAVE);
    board.out(0x06, 0x12, SLAVE);
    board.out(0x16, 0x50, SLAVE);  // transparent even byte
    EXPECT_EQ(board.in(0x06, SLAVE), 0x52);
    board.out(0x06, 0x50, SLAVE);  // opaque
    EXPECT_EQ(board.in(0x06, SLAVE), 0x50);
}

// A foreground pixel picks the bank of 64 colours that the background pixel under it is seen in.
TEST(Leland, TheForegroundChoosesTheBackgroundsColourBank) {
    BoardRig board("mayhem", blank_tiles);
    video_address(board, 0x0000, SLAVE);
    board.out(0x06, 0xa3, SLAVE);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0xau << 6);
    EXPECT_EQ(board.color_at(1, 0), 0x3u << 6);
    EXPECT_EQ(board.color_at(2, 0), 0u);
}

// The patterned tiles light their first pixel in their first row; scrolled 3 pixels left, that
// pixel is at x = 5, 13, ..., and a foreground pixel over it adds its bank.
TEST(Leland, TheBackgroundScrollsByThePixel) {
    BoardRig board("mayhem");
    video_address(board, 0x0002, SLAVE);
    board.out(0x06, 0x0a, SLAVE);  // pixels 4 and 5
    board.out(0xcc, 3);            // scroll X, which first draws what the beam has passed
    board.draw();
    EXPECT_EQ(board.color_at(4, 0), 0u);
    EXPECT_EQ(board.color_at(5, 0), 7u | 0xa << 6);
    EXPECT_EQ(board.color_at(13, 0), 7u);
    EXPECT_EQ(board.color_at(12, 0), 0u);
    EXPECT_EQ(board.color_at(6, 1), 7u) << "the second row lights two";
}

// The master reads bit 0 of its coin port inverted while the slave sits in HALT.
TEST(Leland, TheMasterSeesTheSlaveHalted) {
    const auto slave_halts = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_CPU2) std::ranges::fill(bytes, u8{0x76});
    };
    {
        BoardRig running("mayhem");
        running.run_frames(1);
        EXPECT_EQ(running.in(0xc1) & 1, 1);
    }
    BoardRig halted("mayhem", slave_halts);
    halted.run_frames(1);
    EXPECT_EQ(halted.in(0xc1) & 1, 0);
}

// Super Off-Road: master bank 1 puts the battery RAM at 0xA000, bank 2 the ROM from 0x10000 at
// 0x2000 and the ROM's own 0xA000 at 0xA000, where writes are refused.
TEST(Leland, OffRoadsMasterBanksChooseTheBatteryRam) {
    const auto marked = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        bytes[0x12000] = 0x77;  // at 0x10000 once its block is rotated
        bytes[0xa000] = 0x66;
    };
    BoardRig board("offroad", marked);
    board.out(0xf0, 1);
    board.write(0xa000, 0x5a);
    EXPECT_EQ(board.read(0xa000), 0x5a);
    board.out(0xf0, 2);
    EXPECT_EQ(board.read(0x2000), 0x77);
    EXPECT_EQ(board.read(0xa000), 0x66);
    board.write(0xa000, 0x11);
    EXPECT_EQ(board.read(0xa000), 0x66);
    board.out(0xf0, 1);
    EXPECT_EQ(board.read(0xa000), 0x5a);
}

// Alley Master's patch: a write to 0xE0CA also puts initials into battery RAM that has none,
// which bank 2 shows once the AY-8910's port A clears the alternate bank.
TEST(Leland, AlleyMastersPatchFillsEmptyBatteryRam) {
    BoardRig board("alleymas");
    board.out(0xca, 7);  // the AY-8910's port A as an output
    board.out(0xcb, 0x40);
    board.out(0xca, 14);
    board.out(0xcb, 0x00);
    board.write(0xe0ca, 5);
    EXPECT_EQ(board.read(0xe0ca), 5);
    EXPECT_EQ(board.read(0xa000), 'C');
    EXPECT_EQ(board.read(0xa001), 'I');
    EXPECT_EQ(board.read(0xa002), 'N');
}

// A dial counts the distance it moved, at most 31 a reading, and the way it went in bit 7.
TEST(Leland, ADialTakesTheShorterWayRoundAndCountsAtMost31) {
    struct Case {
        u8 from, to, state;
    };
    for (const Case c :
         {Case{0, 200, 0x80 | 31}, Case{0, 10, 10}, Case{250, 4, 10}, Case{10, 10, 0}}) {
        leland::Dial dial{.last = c.from};
        EXPECT_EQ(dial.step(c.to), c.state) << int(c.from) << " to " << int(c.to);
    }
    leland::Dial dial;
    dial.step(0xf0);  // back 16
    EXPECT_EQ(dial.step(0xf0), 0x80 | 16) << "no move keeps the direction";
}

// --- The 80186 sound board ----------------------------------------------------------------------

// Quarterback's sound board: its peripheral area placed in I/O at 0x2000.
class Leland80186 : public testing::Test {
protected:
    static constexpr u32 PERIPHERALS = 0x2000;

    static void loud_samples(const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_CPU3) {
            std::fill(bytes.begin() + 0x20000, bytes.begin() + 0x21000, u8{0xff});
        }
    }

    Leland80186() : board("quarterb", loud_samples) {
        out16(0xffa4, PERIPHERALS >> 10 << 6);
        out16(0xffa8, 0x0000);  // the peripherals in I/O
    }

    void out8(u32 port, u8 data) { board.out(port, data, SOUND); }
    void out16(u32 port, u16 data) { sound_out16(board, port, data); }
    u16 in16(u32 port) {
        const u8 low = board.in(port, SOUND);
        return u16(board.in(port + 1, SOUND) << 8 | low);
    }

    BoardRig board;
};

int loudest(const std::vector<i16>& samples) {
    int most = 0;
    for (const i16 sample : samples) most = std::max(most, std::abs(int(sample)));
    return most;
}

// The interval timer gives DAC 0 8 kHz; DMA channel 0 plays 800 bytes of sample ROM into it, a
// tenth of a second, and then asks for its interrupt.
TEST_F(Leland80186, ADmaChannelFeedsItsDacAtTheTimersRate) {
    out8(PERIPHERALS + 0x100, u8(500));  // counter 0: 4 MHz / 500
    out8(PERIPHERALS + 0x100, u8(500 >> 8));
    out8(0x01, 0xfc);       // DAC 0 at full volume
    out16(0xff34, 0x0001);  // DMA 0's interrupt unmasked, priority 1
    out16(0xffc0, 0x0000);  // from 0x40000 of the 80186's space
    out16(0xffc2, 0x0004);
    out16(0xffc4, 0x0000);  // to DAC 0
    out16(0xffc6, 0x0000);
    out16(0xffc8, 800);
    out16(0xffca, 0x1706);  // start, interrupt at the end

    fake_host.keep_samples = true;
    board.run_frames(3);
    EXPECT_GT(loudest(fake_host.samples), 2000);
    const u32 midway = in16(0xffc0);
    EXPECT_GT(midway, 0x100u);
    EXPECT_LT(midway, 800u);
    EXPECT_EQ(in16(0xff26), 0) << "no interrupt yet";

    board.run_frames(4);
    EXPECT_EQ(in16(0xffc0) | in16(0xffc2) << 16, 0x40000u + 800);
    EXPECT_EQ(in16(0xffc8), 0);
    EXPECT_EQ(in16(0xffca) & 0x0002, 0) << "stopped";
    EXPECT_EQ(in16(0xff26), 0x8000 | 10) << "DMA 0's vector is pending";
}

// A DMA channel started towards an odd destination plays nothing, though DAC 0 has its rate.
TEST_F(Leland80186, ADmaChannelToAnOddDestinationIsRefused) {
    out8(PERIPHERALS + 0x100, u8(500));
    out8(PERIPHERALS + 0x100, u8(500 >> 8));
    out16(0xffc0, 0x0000);
    out16(0xffc2, 0x0004);
    out16(0xffc4, 0x0001);
    out16(0xffc8, 800);
    out16(0xffca, 0x1706);
    board.run_frames(3);
    EXPECT_EQ(in16(0xffc0), 0);
    EXPECT_EQ(in16(0xffc8), 800);
}

// Timer 0 at 1 ms raises vector 8; acknowledged, it waits in service until the end of interrupt.
TEST_F(Leland80186, ATimerInterruptWaitsForItsEndOfInterrupt) {
    out16(0xff32, 0x0000);  // the timers unmasked, priority 0
    out8(0xff52, u8(2000));
    EXPECT_EQ(in16(0xff52), 0) << "the even byte alone writes nothing";
    out8(0xff53, u8(2000 >> 8));
    EXPECT_EQ(in16(0xff52), 2000);
    out16(0xff56, 0xe001);  // enable, interrupt, continuous
    board.run_frames(1);
    EXPECT_EQ(in16(0xff26), 0x8000 | 8);
    EXPECT_EQ(in16(0xff24), 8) << "the poll acknowledges";
    board.run_frames(1);
    EXPECT_EQ(in16(0xff26), 8) << "in service, the timer asks no more";
    out16(0xff22, 0x8000);
    EXPECT_EQ(in16(0xff26), 0x8000 | 8);
}

// A max count of 0 is 65536 counts: 32.8 ms a period, never a timer that spins.
TEST_F(Leland80186, ATimerWithMaxCountZeroCountsAFullPeriod) {
    out16(0xff32, 0x0000);
    out16(0xff56, 0xe001);
    board.run_frames(1);
    EXPECT_EQ(in16(0xff26), 0) << "16.7 ms in";
    board.run_frames(2);
    EXPECT_EQ(in16(0xff26), 0x8000 | 8) << "50 ms in";
}

// The master's command reaches the sound board's latch, its low byte at the next scheduling point;
// the sound board's answer reaches the master.
TEST_F(Leland80186, TheLatchesCarryCommandAndResponse) {
    board.out(0xf4, 0x12);  // the master's high byte, at once
    board.out(0xf2, 0x34);  // and its low byte
    board.run_frames(1);
    EXPECT_EQ(board.in(PERIPHERALS + 0x80, SOUND), 0x34);
    EXPECT_EQ(board.in(PERIPHERALS + 0x81, SOUND), 0x12);
    out8(PERIPHERALS + 0x80, 0x56);
    EXPECT_EQ(board.in(0xf2), 0x56);
}

// A mask write sets each source's mask bit in its control word, and reads back assembled.
TEST_F(Leland80186, AMaskWriteOf0x80MasksOnlyInt3) {
    out16(0xff28, 0x0080);
    EXPECT_EQ(in16(0xff28), 0x0080);
    EXPECT_EQ(in16(0xff3e), 0x000f);
    EXPECT_EQ(in16(0xff38), 0x0007);
    EXPECT_EQ(in16(0xff32), 0x0007);
}

// Timers 0 and 1 expire together at one priority: vector 8 first, then, once its end of interrupt
// comes, 18; the request register reads bit 0 while a timer's status is up.
TEST_F(Leland80186, TwoTimersAtOnePriorityRaiseTheirVectorsInTurn) {
    out16(0xff32, 0x0000);
    out16(0xff52, 2000);
    out16(0xff5a, 2000);
    out16(0xff56, 0xe001);
    out16(0xff5e, 0xe001);
    board.run_frames(1);
    EXPECT_EQ(in16(0xff2e) & 1, 1);
    EXPECT_EQ(in16(0xff24), 8);
    out16(0xff22, 0x8000);
    EXPECT_EQ(in16(0xff26), 0x8000 | 18);
}

// The registers as their writes leave them: the chip selects with their fixed bits, a timer's
// control with bits 6-12 kept and its enable changed only with bit 14.
TEST_F(Leland80186, EachRegisterKeepsTheBitsItsWriteLeaves) {
    struct Case {
        u32 port;
        u16 written;
        u16 read;
    };
    const Case cases[] = {
        {0xffa0, 0x0000, 0xc038},
        {0xffa2, 0xffff, 0x3fff},
        {0xffa4, 0x0200, 0x0238},
        {0xffa6, 0x0000, 0x01f8},
        {0xff56, 0x2001, 0x2001},
        {0xff56, 0xffff, 0xa03f},
        {0xff56, 0x0001, 0x8001},
        {0xff56, 0x4000, 0x0000},
        {0xff2a, 0x0005, 0x0005},
        {0xff38, 0xffff, 0x007f},
        {0xff3c, 0xffff, 0x001f},
        {0xff34, 0xffff, 0x000f},
        // each control word by its own offset, the timers' maxima and the DMA addresses and counts
        // whole, and an offset the block has no register at, which reads 0
        {0xff32, 0xfffa, 0x000a},
        {0xff36, 0xfff5, 0x0005},
        {0xff3a, 0xff35, 0x0035},
        {0xff3e, 0xffea, 0x000a},
        {0xff52, 0x1234, 0x1234},
        {0xff54, 0x5678, 0x5678},
        {0xff5a, 0x9abc, 0x9abc},
        {0xff5c, 0xdef0, 0xdef0},
        {0xff62, 0x0f1e, 0x0f1e},
        {0xffc0, 0x1357, 0x1357},
        {0xffc4, 0x2468, 0x2468},
        {0xffc8, 0x0042, 0x0042},
        {0xffd0, 0x7531, 0x7531},
        {0xffd4, 0x8642, 0x8642},
        {0xffd8, 0x0024, 0x0024},
        {0xff40, 0x5a5a, 0x0000},
    };
    for (const Case& c : cases) {
        out16(c.port, c.written);
        EXPECT_EQ(in16(c.port), c.read) << std::hex << c.port << " " << c.written;
    }
    // The even byte alone is latched, and changes nothing until the odd byte comes.
    out8(0xff52, 0x99);
    EXPECT_EQ(in16(0xff52), 0x1234);
}

// Counter 3 gives DAC 3 a rate, 4 MHz over a count of 0 (65536): it wants 61 / 60 + 50 = 51
// samples, and says so in status bit 2, on seven status reads of eight. Its 52nd sample stills it.
TEST_F(Leland80186, ACountersRateMakesItsDacAskForAFramesWorthAndSome) {
    out8(PERIPHERALS + 0x180, 0);  // counter 3, the first of block 3: a count of 0
    out8(PERIPHERALS + 0x180, 0);
    out8(0x07, 0xfc);  // DAC 3's volume
    int asked = 0;
    for (int read = 0; read < 8; ++read) asked += board.in(PERIPHERALS, SOUND) == 0x04;
    EXPECT_EQ(asked, 7);
    for (int n = 0; n < 51; ++n) out8(0x06, 0x90);
    EXPECT_EQ(board.in(PERIPHERALS, SOUND) & 0x04, 0x04) << "51 do not reach past the target";
    out8(0x06, 0x90);
    EXPECT_EQ(board.in(PERIPHERALS, SOUND) & 0x04, 0);
}

// Timer 0's max count gives DAC 6 its rate, 2 MHz / 40000 = 50 Hz: it wants 50 samples, which the
// 10-bit DAC's pairs of bytes give it, the even byte held until the odd one comes.
TEST_F(Leland80186, TheTenBitDacFeedsDac6AtTimer0sRate) {
    out16(0xff52, 40000);
    EXPECT_EQ(board.in(PERIPHERALS, SOUND) & 0x20, 0x20);
    for (int n = 0; n < 50; ++n) {
        out8(PERIPHERALS + 0x200, 0x34);
        out8(PERIPHERALS + 0x201, 0x02);
    }
    out8(PERIPHERALS + 0x200, 0x34);
    EXPECT_EQ(board.in(PERIPHERALS, SOUND) & 0x20, 0x20) << "the even byte alone adds nothing";
    out8(PERIPHERALS + 0x201, 0x02);
    EXPECT_EQ(board.in(PERIPHERALS, SOUND) & 0x20, 0);
}

// With the sound off, the response read turns the latch over each time, so that a program that
// waits for a change goes on.
TEST_F(Leland80186, WithoutSoundTheResponseAlternates) {
    const int rate = std::exchange(Machine->audio_sample_rate, 0);
    const u8 reads[] = {board.in(0xf2), board.in(0xf2), board.in(0xf2)};
    Machine->audio_sample_rate = rate;
    EXPECT_EQ(reads[0], 0xff);
    EXPECT_EQ(reads[1], 0x00);
    EXPECT_EQ(reads[2], 0xff);
}

// DAC 2 has a rate from counter 2 and a few samples; the other DACs have had none since the
// reset and so ask for nothing. A loaded state runs on exactly as the saved run did.
TEST_F(Leland80186, ALoadedStateRunsOnAsTheSavedRunDid) {
    out8(PERIPHERALS + 0x104, u8(500));  // counter 2: DAC 2 at 8 kHz
    out8(PERIPHERALS + 0x104, u8(500 >> 8));
    out8(0x05, 0xfc);
    for (int n = 0; n < 20; ++n) out8(0x04, u8(0x80 + n));
    board.run_frames(1);

    const std::vector<u8> saved = state_image_save();
    const auto run_on = [&] {
        board.run_frames(2);
        const u8 wanted = board.in(PERIPHERALS, SOUND);
        return std::pair(wanted, state_image_save());
    };
    const auto [unbroken_wants, unbroken] = run_on();
    ASSERT_TRUE(state_image_load(saved));
    const auto [resumed_wants, resumed] = run_on();

    EXPECT_EQ(unbroken_wants, 0x02) << "DAC 2 alone wants more";
    EXPECT_EQ(resumed_wants, unbroken_wants);
    ASSERT_EQ(resumed.size(), unbroken.size());
    const auto [differs, _] = std::ranges::mismatch(resumed, unbroken);
    EXPECT_TRUE(differs == resumed.end())
        << "first in " << state_save_entry_at(size_t(differs - resumed.begin()));
}

// Without a file the EEPROM holds the game's fill byte; the Ataxx boards' last word is the inverse
// of the sum of the other bytes.
TEST(LelandEeprom, TheDefaultImageIsTheFillAndOnAtaxxItsChecksum) {
    {
        BoardRig board("cerberus");
        EXPECT_EQ(eeprom_get_data()[0], 0x00);
    }
    {
        BoardRig board("powrplay");
        EXPECT_EQ(eeprom_get_data()[0x7f], 0xff);
    }
    BoardRig board("ataxx");
    const std::span<u8> image = eeprom_get_data();
    EXPECT_EQ(image[0], 0x00);
    EXPECT_EQ(image[0xfe], 0xff);
    EXPECT_EQ(image[0xff], 0xff);
}

// A sound program that answers each command: it places the peripheral area at I/O 0x2000, unmasks
// INT0 and waits in HLT; the master's control byte requests INT0, whose handler copies the command
// latch to the response latch and ends the interrupt.
constexpr u8 answering_program[] = {
    0xb8, 0x00, 0x00,                    // MOV AX,0
    0x8e, 0xd8,                          // MOV DS,AX
    0xc7, 0x06, 0x30, 0x00, 0x00, 0x01,  // MOV [0030],0100: INT0's vector
    0xc7, 0x06, 0x32, 0x00, 0x00, 0x20,  // MOV [0032],2000
    0x8e, 0xd0,                          // MOV SS,AX
    0xbc, 0x00, 0x30,                    // MOV SP,3000
    0xba, 0xa4, 0xff,                    // MOV DX,FFA4
    0xb8, 0x00, 0x02,                    // MOV AX,0200: the peripherals at 0x2000
    0xef,                                // OUT DX,AX
    0xba, 0xa8, 0xff,                    // MOV DX,FFA8
    0xb8, 0x00, 0x00,                    // MOV AX,0000: in I/O
    0xef,                                // OUT DX,AX
    0xba, 0x38, 0xff,                    // MOV DX,FF38
    0xef,                                // OUT DX,AX: INT0 unmasked, priority 0
    0xfb,                                // STI
    0xf4,                                // HLT
    0xeb, 0xfd,                          // JMP to the HLT
};

constexpr u8 answering_handler[] = {
    0xba, 0x80, 0x20,  // MOV DX,2080
    0xec,              // IN AL,DX: the command's low byte
    0xee,              // OUT DX,AL: the response
    0xba, 0x22, 0xff,  // MOV DX,FF22
    0xb8, 0x00, 0x80,  // MOV AX,8000
    0xef,              // OUT DX,AX: end of interrupt
    0xcf,              // IRET
};

void answering_rom(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU3) return;
    std::ranges::copy(answering_program, bytes.begin());          // at 0x20000
    std::ranges::copy(answering_handler, bytes.begin() + 0x100);  // at 2000:0100
    constexpr u8 reset[] = {0xea, 0x00, 0x00, 0x00, 0x20};        // JMP 2000:0000
    std::ranges::copy(reset, bytes.begin() + (0xffff0 - 0x20000));
}

TEST(Leland80186Program, TheMastersControlByteInterruptsTheSoundProgram) {
    BoardRig board("quarterb", answering_rom);
    board.run_frames(1);
    board.out(0xf2, 0x5a);  // the command
    board.run_frames(1);
    EXPECT_EQ(board.in(0xf2), 0x00) << "no answer before the interrupt";
    board.out(0xf0, 0xd8);  // bit 5 falls: INT0
    board.run_frames(1);
    EXPECT_EQ(board.in(0xf2), 0x5a);
    board.out(0xf2, 0x33);
    board.out(0xf0, 0xf8);
    board.out(0xf0, 0xd8);  // again, once the first has ended
    board.run_frames(1);
    EXPECT_EQ(board.in(0xf2), 0x33);
}

// A state saved once the program has placed its peripherals and waits, loaded into a new run: the
// sound CPU's interrupts are still acknowledged by the 80186's controller, with its vectors.
TEST(Leland80186Program, AStateLoadedIntoANewRunKeepsTheControllersVectors) {
    BoardRig board("quarterb", answering_rom);
    board.run_frames(1);
    board.out(0xf2, 0x5a);
    board.run_frames(1);
    const std::vector<u8> image = state_image_save();
    board.restart();
    ASSERT_TRUE(state_image_load(image));
    board.out(0xf0, 0xd8);  // bit 5 falls: INT0
    board.run_frames(1);
    EXPECT_EQ(board.in(0xf2), 0x5a);
}

// --- The Ataxx boards ---------------------------------------------------------------------------

// Master bank 0x23: ROM from 0x28000 at 0x2000, and bank 2 the first page of tile RAM, which
// writes reach. 0x30 gives the window at 0xF800 to the palette.
TEST(Ataxx, TheMasterBankChoosesRomTileRamAndThePalettesWindow) {
    const auto marked = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_CPU1) bytes[0x2a000] = 0x77;  // rotated to 0x28000
    };
    BoardRig board("ataxx", marked);
    board.out(0xf4, 0x23);
    EXPECT_EQ(board.read(0x2000), 0x77);
    board.write(0xa000, 0x5a);
    EXPECT_EQ(board.read(0xa000), 0x5a);
    EXPECT_EQ(leland::tile_ram()[0], 0x5a);

    board.write(0xfff8, 0x11);  // the video address, not RAM
    board.out(0xf4, 0x30);
    board.write(0xfff8, 0x22);
    EXPECT_EQ(board.read(0xfff8), 0x22) << "a palette byte";
    board.out(0xf4, 0x00);
    EXPECT_NE(board.read(0xfff8), 0x22);
}

// Ataxx has no auxiliary ROM: its window reads open bus.
TEST(Ataxx, AMissingAuxiliaryRomReadsOpenBus) {
    BoardRig board("ataxx");
    board.write(0xfffc, 0x34);
    EXPECT_EQ(board.read(0xfffc), 0xff);
    EXPECT_EQ(board.read(0xffff), 0xff);
}

// The slave's bank: 0x31 is 0x18000 in a region of up to 1 MB.
TEST(Ataxx, TheSlaveBankTakesFourBitsAndAHalf) {
    const auto marked = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_CPU2) bytes[0x1a000] = 0x42;  // rotated to 0x18000
    };
    BoardRig board("ataxx", marked);
    board.write(0xffff, 0x31, SLAVE);
    EXPECT_EQ(board.read(0x2000, SLAVE), 0x42);
}

}  // namespace
}  // namespace vesk
