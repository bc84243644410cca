// The Atari Games CPU services on a small machine of their own: a 68000 and a 6502 that both wait
// in a loop while the test stands in for their programs.
#include "drivers/atari/atarigen.h"

#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "drivers/driver.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// These addresses must agree with the rows of main_map, and the two 6502 addresses below with
// those of sound_map, since the tests reach the handlers only through the maps.
constexpr u32 main_sound = 0xfc0000;
constexpr u32 main_sound_upper = 0xfc0002;
constexpr u32 main_sound_reset = 0xfc0004;
constexpr u32 sound_command = 0x2000;
constexpr u32 sound_response = 0x2001;
// The index follows from the order in construct, where the 6502 is added second.
constexpr int sound_cpu = 1;

// The services take plain functions as callbacks, so the counts live outside the fixture and carry
// over from test to test unless cleared.
struct {
    int updates = 0;
    int scanline_calls = 0;
} seen;

void count_update() { ++seen.updates; }
void count_scanline(int) { ++seen.scanline_calls; }

// clang-format off
constexpr MapRow<u16> main_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,      HANDLER_ROM},
    {0xfc0000, 0xfc0001, atarisvc_sound_r, atarisvc_sound_w},
    {0xfc0002, 0xfc0003, atarisvc_sound_upper_r, atarisvc_sound_upper_w},
    {0xfc0004, 0xfc0005, {},               atarisvc_sound_reset_w},
    {0xff0000, 0xff3fff, HANDLER_RAM,      HANDLER_RAM},
};

// The command address has only a read handler and the response address only a write handler. ROM
// starts at 0x3000 and runs to 0xffff so that it covers the 6502's vectors.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,           HANDLER_RAM},
    {0x2000, 0x2000, atarisvc_6502_sound_r, {}},
    {0x2001, 0x2001, {},                    atarisvc_6502_sound_w},
    {0x3000, 0xffff, HANDLER_ROM,           HANDLER_ROM},
};
// clang-format on

void reset_services() {
    // Runs at each machine reset, so the callbacks and the 8-line step are handed over again every
    // time.
    atarisvc_interrupt_reset(count_update);
    atarisvc_sound_io_reset(sound_cpu);
    atarisvc_scanline_timer_reset(count_scanline, 8);
}

void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 7'159'160)
        ->memory(main_map)
        .vblank_irq(atarisvc_video_int_raise);
    mdesc_add_cpu(md, "sound", CPU_M6502, 1'789'500)->memory(sound_map);
    md.machine_start_fn = atarisvc_start;
    md.machine_reset_fn = reset_services;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 336, 262, {0, 335, 0, 239});
    mdesc_set_palette(md, 2);
}

// cpu2.bin fills 0x3000 to 0xffff of its region, so a byte's place in the file is its CPU address
// less 0x3000.
constexpr auto roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0x10000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x3000, 0xd000));

// Both CPUs loop where they start: the 68000 on BRA * at 0x400, the 6502 on JMP $3000.
void fill(const RomFile& file, std::span<u8> bytes) {
    // The bytes set below rely on this zero fill for the rest of each vector and operand.
    std::ranges::fill(bytes, 0);
    if (file.entry->name == std::string_view("cpu1.bin")) {
        bytes[2] = 0x01;  // the stack at 0x10000, inside nothing that matters
        bytes[6] = 0x04;  // the program at 0x400
        // 0x60fe branches by -2 from the word after it, back to itself. The 68000 leaves reset
        // with its interrupt mask at 7 and the loop never lowers it, so the zeroed autovectors go
        // unused.
        bytes[0x400] = 0x60;
        bytes[0x401] = 0xfe;
    } else {
        bytes[0] = 0x4c;
        bytes[1] = 0x00;
        bytes[2] = 0x30;
        // NMI, reset and IRQ all point to 0x3000: only the high byte needs setting, at file offset
        // 0xcffd for the reset vector at 0xfffc. An interrupt thus re-enters the loop, which never
        // reads the command latch.
        for (const u32 vector : {0xfffa, 0xfffc, 0xfffe}) bytes[vector - 0x3000 + 1] = 0x30;
    }
}

constexpr GameRecord game{.name = "agtest", .construct_fn = construct, .rom_list = roms};

class AtariServices : public ::testing::Test {
protected:
    // Runs after `board` is constructed, so calls made while the machine starts are not counted.
    void SetUp() override { seen = {}; }
    BoardRig board{game, fill};
};

TEST_F(AtariServices, ACommandLandsAtTheNextSchedulingPointAndTheSecondOverwrites) {
    board.write<u16>(main_sound, 0x1234);
    EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 0) << "not before the writer's slice is over";
    // No CPU runs between the two writes, so both are still on their way when the frame starts,
    // and the later 0x56 is what the latch ends up with.
    board.write<u16>(main_sound, 0x0056);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 1);
    EXPECT_EQ(board.read(sound_command, sound_cpu), 0x56);
    EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 0);
    EXPECT_EQ(board.read(sound_command, sound_cpu), 0x56) << "reading leaves the latch";
}

TEST_F(AtariServices, OnlyTheWrittenByteLaneSends) {
    const struct {
        u32 address;
        bool upper_byte;  // a byte write to the word's high half
        bool sends;
    } cases[] = {
        {main_sound, true, false},
        {main_sound, false, true},
        {main_sound_upper, false, false},
        {main_sound_upper, true, true},
    };
    for (const auto& c : cases) {
        // Clears the ready flag that a sending case leaves set; otherwise the third case would see
        // the second one's command.
        board.read(sound_command, sound_cpu);
        // The 68000 is big-endian: the even address is the word's high half, the odd one its low
        // half.
        board.write(c.address + (c.upper_byte ? 0 : 1), 0x77);
        board.run_frames(1);
        EXPECT_EQ(atarisvc_cpu_to_sound_ready(), c.sends) << std::hex << c.address << c.upper_byte;
    }
}

TEST_F(AtariServices, AResponseRaisesTheSoundInterruptUntilTheMainCpuReadsIt) {
    EXPECT_EQ(board.read<u16>(main_sound), 0xff00) << "an empty latch reads 0 under ones";
    board.write(sound_response, 0x9a, sound_cpu);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_sound_int_state(), 1);
    EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 1);
    // Taken after the interrupt is up, so the comparison below counts only the update made by the
    // read that lowers it.
    const int updates = seen.updates;
    // The same latch read through the other handler: the response in the high byte, ones in the
    // low.
    EXPECT_EQ(board.read<u16>(main_sound_upper), 0x9aff);
    EXPECT_EQ(atarisvc_sound_int_state(), 0);
    EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 0);
    EXPECT_EQ(seen.updates, updates + 1);
}

TEST_F(AtariServices, ASoundResetEmptiesTheResponsePathButKeepsTheCommand) {
    // Both latches are filled and left unread, so the reset has something to clear on one side and
    // to keep on the other.
    board.write<u16>(main_sound, 0x21);
    board.write(sound_response, 0x43, sound_cpu);
    board.run_frames(1);
    board.write<u16>(main_sound_reset, 0);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_sound_to_cpu_ready(), 0);
    EXPECT_EQ(atarisvc_sound_int_state(), 0);
    EXPECT_EQ(atarisvc_cpu_to_sound_ready(), 1);
    EXPECT_EQ(board.read(sound_command, sound_cpu), 0x21);
}

// The chain and the scanline interrupt are made once in a run: a watchdog's reset re-arms them
// rather than running a second chain beside the first.
TEST_F(AtariServices, AResetDoesNotDoubleTheScanlineChain) {
    board.run_frames(2);
    seen.scanline_calls = 0;
    board.run_frames(4);
    const int per_four_frames = seen.scanline_calls;
    // At least one call for every 8 of the 240 visible lines: 30 a frame, 120 in four.
    EXPECT_GE(per_four_frames, 4 * 240 / 8);

    for (int reset = 0; reset < 3; ++reset) {
        request_machine_reset();
        // Frames run after each request, so the three resets are carried out one by one. A chain
        // added by each would give about four times the count.
        board.run_frames(2);
    }
    seen.scanline_calls = 0;
    board.run_frames(4);
    EXPECT_NEAR(seen.scanline_calls, per_four_frames, 2)
        << "where the frames fall, not twice as many";
}

TEST_F(AtariServices, TheScanlineInterruptFiresOnceAFrameUntilAcknowledged) {
    atarisvc_set_scanline_int(100);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_scanline_int_state(), 1);
    atarisvc_scanline_int_ack_w(0, 0, 0);
    EXPECT_EQ(atarisvc_scanline_int_state(), 0);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_scanline_int_state(), 1) << "again the next frame";

    atarisvc_scanline_int_ack_w(0, 0, 0);
    request_machine_reset();
    board.run_frames(2);
    EXPECT_EQ(atarisvc_scanline_int_state(), 0) << "a reset leaves it unprogrammed";
}

}  // namespace
}  // namespace vesk
