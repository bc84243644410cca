// The Williams sound boards, each alone in a machine of its own with a small program.
#include "drivers/williams/williams_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "cpu/adsp2100/adsp2100.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

void small_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 16, 16, {0, 15, 0, 15});
    mdesc_set_palette(md, 2);
}

int loudest(const std::vector<i16>& samples) {
    int most = 0;
    for (const i16 sample : samples) most = std::max(most, std::abs(int(sample)));
    return most;
}

// --- CVSD board ----------------------------------------------------------------------------------

// Sets up the PIA as the board's programs do, then hands each command that raises CB1 to the DAC
// from the NMI that it causes.
constexpr u8 cvsd_program[] = {
    0x10, 0xce, 0x07, 0xff,  // LDS #$07FF
    0x4f,                    // CLRA
    0xb7, 0x40, 0x01,        // STA $4001: DDR A
    0x86, 0xff,              // LDA #$FF
    0xb7, 0x40, 0x00,        // STA $4000: all outputs
    0x86, 0x04,              // LDA #$04
    0xb7, 0x40, 0x01,        // STA $4001: port A
    0x4f,                    // CLRA
    0xb7, 0x40, 0x03,        // STA $4003: DDR B
    0xb7, 0x40, 0x02,        // STA $4002: all inputs
    0x86, 0x07,              // LDA #$07
    0xb7, 0x40, 0x03,        // STA $4003: port B, IRQ on a rising CB1
    0x20, 0xfe,              // BRA *
};
constexpr u8 cvsd_nmi[] = {
    0xb6, 0x40, 0x02,  // LDA $4002
    0xb7, 0x40, 0x00,  // STA $4000
    0x3b,              // RTI
};
constexpr u32 nmi_handler = 0x8100;

void fill_cvsd_rom(const RomFile&, std::span<u8> bytes) {
    std::ranges::copy(cvsd_program, bytes.begin());
    std::ranges::copy(cvsd_nmi, bytes.begin() + (nmi_handler - 0x8000));
    const auto vector = [&](u32 address, u32 target) {
        bytes[address - 0x8000] = u8(target >> 8);
        bytes[address - 0x8000 + 1] = u8(target);
    };
    vector(0xfffe, 0x8000);
    vector(0xfffc, nmi_handler);
}

void construct_cvsd(MachineDescription& md) {
    williams_cvsd_board_add(md);
    small_screen(md);
}

constexpr auto cvsd_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x90000), rom_load("cpu1.bin", 0x10000, 0x8000));

TEST(WilliamsCvsdBoard, ACommandReachesTheDac) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    BoardRig board(game, fill_cvsd_rom);
    fake_host.keep_samples = true;
    board.run_frames(10);
    EXPECT_LT(loudest(fake_host.samples), 200) << "the DAC starts at its lowest level";

    fake_host.samples.clear();
    williams_cvsd_board_data_w(0x1f0);
    board.run_frames(10);
    EXPECT_GT(loudest(fake_host.samples), 4000);
    EXPECT_EQ(board.read(0x4000), 0xf0) << "the DAC's port holds the command";

    // A command that leaves CB1 low raises no interrupt.
    williams_cvsd_board_data_w(0x010);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x4000), 0xf0);
}

// The board's type, CPU, PIA and sample banks are the machine's wiring, which a state holds but no
// program changes: a state with other bytes in their place leaves the board as it is wired.
TEST(WilliamsCvsdBoard, ALoadedStateKeepsTheBoardsWiring) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    BoardRig board(game, fill_cvsd_rom);
    board.run_frames(10);
    std::vector<u8> image = state_image_save();
    for (const char* entry : {"williams_sound 0 0", "williams_sound 0 1", "williams_sound 0 2"})
        set_state_entry<u8>(image, entry, 0xe5);
    set_state_entry<i32>(image, "williams_sound 0 3", -1);
    ASSERT_TRUE(state_image_load(image));
    williams_cvsd_board_data_w(0x1a5);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x4000), 0xa5) << "the DAC's port holds the command";
}

// The CVSD board's command word at its PIA: the low byte on port B, bit 8 on CB1 and bit 9 on
// CB2, each line's rising edge setting its flag in control register B (CB1's bit 7, CB2's bit 6).
TEST(WilliamsCvsdBoard, TheCommandWordsBitsReachPortBCb1AndCb2) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    const struct {
        int data;
        u8 port_b, flags;
    } cases[] = {
        {0x0a5, 0xa5, 0x00}, {0x15a, 0x5a, 0x80}, {0x2c3, 0xc3, 0x40}, {0x33c, 0x3c, 0xc0}};
    for (const auto& c : cases) {
        BoardRig board(game, fill_cvsd_rom);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.write(0x4003, 0x00);  // DDR B
        board.write(0x4002, 0x00);  // all inputs
        board.write(0x4003, 0x16);  // port B; CB1 and CB2 inputs, rising edges, no interrupts
        williams_cvsd_board_data_w(0x000);  // both lines low first
        board.run_frames(1);
        board.read(0x4002);  // which clears the flags
        williams_cvsd_board_data_w(c.data);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x4003) & 0xc0, c.flags) << std::hex << c.data;
        EXPECT_EQ(board.read(0x4002), c.port_b) << std::hex << c.data;
    }
}

// A machine started after another in the same run finds its board's PIA as a chip just powered
// on: registers, flags and input lines all low, whatever the machine before left there. So the
// first command that raises CB1 or CB2 is a rising edge, and sets its flag.
TEST(WilliamsCvsdBoard, ANewMachineFindsItsPiaWithItsLinesLow) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    const struct {
        int left;  // the last command of the machine before
        int data;  // the new machine's first command
        u8 flags;
    } cases[] = {{0x100, 0x15a, 0x80}, {0x200, 0x2c3, 0x40}, {0x300, 0x33c, 0xc0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.left << " then " << c.data);
        {
            BoardRig before(game, fill_cvsd_rom);
            cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
            before.write(0x4001, 0x3c);  // CA2 a high output
            before.write(0x4003, 0x3c);  // CB2 a high output
            williams_cvsd_board_data_w(c.left);
            before.run_frames(1);
        }
        BoardRig board(game, fill_cvsd_rom);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        EXPECT_EQ(board.read(0x4003), 0x00) << "control register B as at power-on";
        EXPECT_EQ(board.read(0x4002), 0x00) << "DDR B as at power-on";
        board.write(0x4003, 0x16);  // port B; CB1 and CB2 inputs, rising edges, no interrupts
        williams_cvsd_board_data_w(c.data);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x4003) & 0xc0, c.flags);
        EXPECT_EQ(board.read(0x4002), c.data & 0xff);
    }
}

// The YM2151's timer registers as the board takes them from its port at 0x2000-0x2001: timer A's
// high eight bits from register 0x10 and its low two from 0x11, timer B from 0x12, and register
// 0x14 starting A (bits 0 and 2) and B (bits 1 and 3) and stopping each with its bit 0 or 1 clear,
// the active timer following (0 A, 1 B, 2 none).
TEST(WilliamsCvsdBoard, TheTimerRegistersBitByBit) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    BoardRig board(game, fill_cvsd_rom);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const struct {
        u8 reg, data;
        u16 a, b;
        bool a_running, b_running;
        u8 active;
    } rows[] = {
        {0x10, 0xab, 0x2ac, 0x00, false, false, 2}, {0x11, 0xff, 0x2af, 0x00, false, false, 2},
        {0x10, 0x01, 0x007, 0x00, false, false, 2}, {0x11, 0xfc, 0x004, 0x00, false, false, 2},
        {0x10, 0x02, 0x008, 0x00, false, false, 2}, {0x11, 0x07, 0x00b, 0x00, false, false, 2},
        {0x12, 0x5a, 0x00b, 0x5a, false, false, 2}, {0x14, 0x01, 0x00b, 0x5a, false, false, 2},
        {0x14, 0x05, 0x00b, 0x5a, true, false, 0},  {0x14, 0x0f, 0x00b, 0x5a, true, true, 1},
        {0x14, 0x0d, 0x00b, 0x5a, true, false, 0},  {0x14, 0x0a, 0x00b, 0x5a, false, true, 1},
        {0x14, 0x00, 0x00b, 0x5a, false, false, 2},
    };
    for (const auto& r : rows) {
        board.write(0x2000, r.reg);
        board.write(0x2001, r.data);
        SCOPED_TRACE(testing::Message() << std::hex << int(r.reg) << " " << int(r.data));
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<u16>(image, "williams_sound 0 4"), r.a);
        EXPECT_EQ(state_entry<u16>(image, "williams_sound 0 5"), r.b);
        EXPECT_EQ(state_entry<bool>(image, "williams_sound 0 6"), r.a_running);
        EXPECT_EQ(state_entry<bool>(image, "williams_sound 0 7"), r.b_running);
        EXPECT_EQ(state_entry<u8>(image, "williams_sound 0 9"), r.active);
    }
}

TEST(WilliamsCvsdBoard, BankSelectPicksRomAndPage) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    BoardRig board(game, fill_cvsd_rom);
    std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    rom[0x10000 + 2 * 0x20000 + 1 * 0x8000] = 0x5a;
    rom[0x10000 + 3 * 0x8000] = 0xa5;

    const struct {
        u8 select;
        u8 expected;
    } cases[] = {{0x06, 0x5a}, {0x0f, 0xa5}, {0x0c, 0xa5}};
    for (const auto& c : cases) {
        board.write(0x7800, c.select);
        EXPECT_EQ(board.read(0x8000), c.expected) << int(c.select);
    }
}

// --- ADPCM and twin-CPU boards
// ---------------------------------------------------------------------

void construct_adpcm(MachineDescription& md) {
    williams_adpcm_board_add(md);
    small_screen(md);
}

void construct_twin(MachineDescription& md) {
    williams_twin_cpu_board_add(md);
    small_screen(md);
}

constexpr auto adpcm_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x50000), rom_load("cpu1.bin", 0x10000, 0x40000),
         rom_region(REGION_TYPE_SOUND1, 0x40000), rom_load("sound1.bin", 0, 0x40000));
constexpr auto twin_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x50000), rom_load("cpu1.bin", 0x10000, 0x40000),
         rom_region(REGION_TYPE_CPU2, 0x50000), rom_load("cpu2.bin", 0x10000, 0x40000));

// Each 32 KB page of the banked ROM holds its own number.
void numbered_pages(const RomFile&, std::span<u8> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i / 0x8000);
}

constexpr GameRecord adpcm{
    .name = "adpcmtst", .construct_fn = construct_adpcm, .rom_list = adpcm_roms, .init_fn = [] {
        williams_adpcm_board_init(0);
    }};
constexpr GameRecord twin{
    .name = "twintest", .construct_fn = construct_twin, .rom_list = twin_roms, .init_fn = [] {
        williams_twin_cpu_board_init(0);
    }};

TEST(WilliamsSoundBoards, BankSelectsPickTheirPages) {
    const struct {
        const GameRecord& game;
        int cpu;
        u32 select;
        u8 data;
        u8 page;
    } cases[] = {
        {adpcm, 0, 0x2000, 0x05, 5}, {adpcm, 0, 0x2000, 0x0d, 5},  // three bits of it
        {twin, 0, 0x3800, 0x06, 2},  {twin, 0, 0x3800, 0x03, 0},   // without bit 2, the first page
        {twin, 1, 0x3800, 0x07, 7},
    };
    for (const auto& c : cases) {
        BoardRig board(c.game, numbered_pages);
        board.write(c.select, c.data, c.cpu);
        EXPECT_EQ(board.read(0x4000, c.cpu), c.page) << c.game.name << " " << int(c.data);
    }
}

// Each board CPU's map at the first and last address of every range, and at the first address
// past it: RAM keeps its own bytes and no more, the bank windows show the selected page from its
// first byte to its last, the fixed top 16 KB is the region's copy, and a latch or bank select
// answers at its own address only. Each 32 KB page of these ROMs is numbered in its high nibble,
// with the byte's offset in the low nibble.
void marked_pages(const RomFile&, std::span<u8> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((i / 0x8000) << 4 | (i & 0x0f));
}

// One step of a walk through a board's map: a write, a read that must give the value, or a frame
// run so that a latch written from the main CPU's side is posted.
struct MapStep {
    enum { WRITE, READ, FRAME } op;
    u32 address = 0;
    u8 value = 0;
    int cpu = 0;
};

void walk_map(BoardRig& board, std::initializer_list<MapStep> steps) {
    for (const MapStep& step : steps) {
        if (step.op == MapStep::WRITE) {
            board.write(step.address, step.value, step.cpu);
        } else if (step.op == MapStep::READ) {
            EXPECT_EQ(board.read(step.address, step.cpu), step.value)
                << "CPU " << step.cpu << " at 0x" << std::hex << step.address;
        } else {
            board.run_frames(1);
        }
    }
}

TEST(WilliamsSoundBoards, EachMapRangeAnswersFromItsFirstToItsLastAddress) {
    constexpr auto W = MapStep::WRITE, R = MapStep::READ, F = MapStep::FRAME;
    {
        SCOPED_TRACE("CVSD board");
        static constexpr GameRecord game{.name = "cvsdmap",
                                         .construct_fn = construct_cvsd,
                                         .rom_list = cvsd_roms,
                                         .init_fn = [] { williams_cvsd_board_init(0, 0); }};
        BoardRig board(game, fill_cvsd_rom);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
        rom[0x10000] = 0x41;                             // chip 0, page 0
        rom[0x10000 + 0x7fff] = 0x42;                    // its last byte
        rom[0x10000 + 2 * 0x20000 + 1 * 0x8000] = 0x43;  // chip 2, page 1
        rom[0x10000 + 2 * 0x20000 + 1 * 0x8000 + 0x7fff] = 0x44;
        walk_map(board, {
                            {W, 0x0000, 0x11},
                            {W, 0x07ff, 0x22},
                            {W, 0x0800, 0x33},  // past the RAM: not a mirror of its first byte
                            {R, 0x0000, 0x11},
                            {R, 0x07ff, 0x22},
                            {W, 0x7800, 0x00},
                            {R, 0x8000, 0x41},
                            {R, 0xffff, 0x42},
                            {W, 0x8000, 0x99},  // the window is ROM
                            {R, 0x8000, 0x41},
                            {W, 0x77ff, 0x06},  // either side of the bank select
                            {W, 0x7801, 0x06},
                            {R, 0x8000, 0x41},
                            {W, 0x7800, 0x06},
                            {R, 0x8000, 0x43},
                            {R, 0xffff, 0x44},
                        });
    }
    {
        SCOPED_TRACE("ADPCM board");
        static constexpr GameRecord game{.name = "adpcmmap",
                                         .construct_fn = construct_adpcm,
                                         .rom_list = adpcm_roms,
                                         .init_fn = [] { williams_adpcm_board_init(0); }};
        BoardRig board(game, marked_pages);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        williams_adpcm_board_data_w(0x2a5);  // bit 9: no interrupt
        walk_map(board, {
                            {W, 0x2000, 0x03},
                            {W, 0x0000, 0x11},
                            {W, 0x1fff, 0x05},  // RAM, not the bank select above it
                            {R, 0x0000, 0x11},
                            {R, 0x1fff, 0x05},
                            {R, 0x4000, 0x30},
                            {R, 0xbfff, 0x3f},
                            // the region's 0x4c000-0x4ffff, the last page of the ROM
                            {R, 0xc000, 0x70},
                            {R, 0xffff, 0x7f},
                            {W, 0xc000, 0x99},
                            {W, 0x4000, 0x99},
                            {R, 0xc000, 0x70},
                            {R, 0x4000, 0x30},
                            {F},
                            {R, 0x3000, 0xa5},
                        });
    }
    {
        SCOPED_TRACE("twin-CPU board");
        static constexpr GameRecord game{.name = "twinmap",
                                         .construct_fn = construct_twin,
                                         .rom_list = twin_roms,
                                         .init_fn = [] { williams_twin_cpu_board_init(0); }};
        BoardRig board(game, marked_pages);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        williams_twin_cpu_board_data_w(0x3a5);  // bits 8 and 9: no interrupts
        walk_map(board, {
                            {W, 0x0000, 0x11, 0},
                            {W, 0x1fff, 0x12, 0},
                            {W, 0x0000, 0x21, 1},
                            {W, 0x1fff, 0x22, 1},
                            {R, 0x0000, 0x11, 0},
                            {R, 0x1fff, 0x12, 0},
                            {R, 0x0000, 0x21, 1},
                            {R, 0x1fff, 0x22, 1},
                            {W, 0x3800, 0x06, 0},  // bit 2 set: page 2
                            {W, 0x3800, 0x05, 1},
                            {R, 0x4000, 0x20, 0},
                            {R, 0xbfff, 0x2f, 0},
                            {R, 0x4000, 0x50, 1},
                            {R, 0xbfff, 0x5f, 1},
                            // the first CPU's top is the region's 0x2c000-0x2ffff, the second's
                            // 0x4c000-0x4ffff
                            {R, 0xc000, 0x30, 0},
                            {R, 0xffff, 0x3f, 0},
                            {R, 0xc000, 0x70, 1},
                            {R, 0xffff, 0x7f, 1},
                            {F},
                            {R, 0x3400, 0xa5, 0},
                            {W, 0x2c00, 0x5c, 0},
                            {W, 0x2bff, 0x11, 0},  // either side of the speech latch
                            {W, 0x2c01, 0x22, 0},
                            {F},
                            {R, 0x3400, 0x5c, 1},
                            {R, 0x3000, 0x00, 0},
                            {R, 0x3000, 0x00, 1},
                        });
    }
}

// The ADPCM board's sample bank select at 0x3400, as the OKI M6295's bank base: with three banks
// of 256 KB or fewer, bit 2 clear is the first bank, else bit 0 picks 0x40000 (set) or 0x80000;
// with more, the select's three low bits n pick bank n - 1, and 0 leaves the bank as it was.
TEST(WilliamsAdpcmBoard, TheSampleBankSelectInEachOfItsTwoWirings) {
    static constexpr auto four_banks = with_regions(
        adpcm_roms, rom_region(REGION_TYPE_SOUND1, 0x100000), rom_load("sound1.bin", 0, 0x100000));
    static constexpr GameRecord one{
        .name = "adpcmoki", .construct_fn = construct_adpcm, .rom_list = adpcm_roms, .init_fn = [] {
            williams_adpcm_board_init(0);
        }};
    static constexpr GameRecord four{
        .name = "adpcmok4", .construct_fn = construct_adpcm, .rom_list = four_banks, .init_fn = [] {
            williams_adpcm_board_init(0);
        }};
    const struct {
        const GameRecord& game;
        std::initializer_list<std::pair<u8, i32>> selects;  // the data, then the base it gives
    } cases[] = {
        {one, {{0x04, 0x80000}, {0x05, 0x40000}, {0x01, 0}, {0xfc, 0x80000}, {0x00, 0}}},
        {four, {{0x03, 0x80000}, {0x01, 0}, {0x07, 0x180000}, {0x08, 0x180000}, {0x0a, 0x40000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game.name);
        BoardRig board(c.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (const auto& [data, base] : c.selects) {
            board.write(0x3400, data);
            EXPECT_EQ(state_entry<i32>(state_image_save(), "OKIM6295 0 base_voice_0"), base)
                << std::hex << int(data);
        }
    }
}

// The ADPCM board's YM2151 port at 0x2400-0x2401 and the twin board's at 0x2000-0x2001 take
// timer B through the same interception: the even address selects, the odd one writes.
TEST(WilliamsSoundBoards, TheYm2151PortOfEachBoardTakesItsTimers) {
    for (const auto& [game, port] :
         {std::pair<const GameRecord&, u32>{adpcm, 0x2400}, {twin, 0x2000}}) {
        SCOPED_TRACE(game.name);
        BoardRig board(game, numbered_pages);
        const int cpus = game.construct_fn == construct_twin ? 2 : 1;
        for (int cpu = 0; cpu < cpus; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        board.write(port, 0x12);
        board.write(port + 1, 0x5a);
        board.write(port, 0x10);
        board.write(port + 1, 0x81);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<u16>(image, "williams_sound 0 5"), 0x5a);
        EXPECT_EQ(state_entry<u16>(image, "williams_sound 0 4"), 0x204);
    }
}

// Each board's strobes and chip registers answer at their own addresses and no other: the CVSD
// chip's digit (data bit 0, with the clock low) and its clock high, the DACs, the PIA whose port A
// drives the CVSD board's DAC through its direction register, and the YM2151's select and data.
// A state entry of the chip shows what reached it; each row starts from a board fresh from reset.
TEST(WilliamsSoundBoards, EachStrobeAndChipRegisterAnswersAtItsOwnAddress) {
    static constexpr GameRecord cvsd{
        .name = "cvsdstrb", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    struct Write {
        u32 address;
        u8 data;
    };
    const auto dac = [](u8 data) { return 257 * data / 2; };  // the DAC's unsigned 8-bit level
    const struct {
        const GameRecord& game;
        int cpu;
        std::initializer_list<Write> writes;
        const char* entry;
        int expected;
    } cases[] = {
        // CVSD board: the speech chip at 0x6000 (digit, clock low) and 0x6800 (clock high).
        {cvsd, 0, {{0x6000, 0x01}}, "HC55516 0 digit", 1},
        {cvsd, 0, {{0x6000, 0x01}, {0x6000, 0xfe}}, "HC55516 0 digit", 0},
        {cvsd, 0, {{0x5fff, 0x01}}, "HC55516 0 digit", 0},
        {cvsd, 0, {{0x6001, 0x01}}, "HC55516 0 digit", 0},
        {cvsd, 0, {{0x6800, 0x00}}, "HC55516 0 last clock", 1},
        {cvsd, 0, {{0x6800, 0x00}, {0x6000, 0x01}}, "HC55516 0 last clock", 0},
        {cvsd, 0, {{0x67ff, 0x00}}, "HC55516 0 last clock", 0},
        {cvsd, 0, {{0x6801, 0x00}}, "HC55516 0 last clock", 0},
        {cvsd, 0, {{0x6000, 0x01}, {0x6800, 0x00}}, "HC55516 0 shift register", 1},
        // CVSD board: the PIA at 0x4000-0x4003, its port A the DAC; DDR A, then port A.
        {cvsd, 0, {{0x4000, 0xff}, {0x4001, 0x04}, {0x4000, 0xa5}}, "DAC 0 output", dac(0xa5)},
        {cvsd, 0, {{0x4000, 0xf0}, {0x4001, 0x04}, {0x4000, 0xa5}}, "DAC 0 output", dac(0xa0)},
        {cvsd, 0, {{0x4000, 0xff}, {0x4003, 0x04}, {0x4000, 0xa5}}, "DAC 0 output", 0},
        {cvsd, 0, {{0x4000, 0xff}, {0x4001, 0x04}, {0x3fff, 0xa5}}, "DAC 0 output", 0},
        {cvsd, 0, {{0x4000, 0xff}, {0x4004, 0x04}, {0x4000, 0xa5}}, "DAC 0 output", 0},
        // CVSD board: the YM2151 at 0x2000 (select) and 0x2001 (data).
        {cvsd, 0, {{0x2000, 0x28}, {0x2001, 0x4a}}, "YM2151.registers 0 address", 0x28},
        {cvsd, 0, {{0x2000, 0x28}, {0x2001, 0x4a}}, "YM2151.registers 0 regs", -1},
        {cvsd, 0, {{0x1fff, 0x28}}, "YM2151.registers 0 address", 0},
        {cvsd, 0, {{0x2002, 0x28}}, "YM2151.registers 0 address", 0},
        // A timer register is not selected on the chip, and its data goes to no other register.
        {cvsd,
         0,
         {{0x2000, 0x28}, {0x2000, 0x12}, {0x2001, 0x4a}},
         "YM2151.registers 0 address",
         0x28},
        {cvsd, 0, {{0x2000, 0x28}, {0x2000, 0x12}, {0x2001, 0x4a}}, "YM2151.registers 0 regs", 0},
        {cvsd, 0, {{0x2000, 0x28}, {0x2000, 0x13}, {0x2001, 0x4a}}, "YM2151.registers 0 regs", 0},
        // ADPCM board: the YM2151 at 0x2400 and 0x2401, the DAC at 0x2800.
        {adpcm, 0, {{0x2400, 0x28}, {0x2401, 0x4a}}, "YM2151.registers 0 regs", -1},
        {adpcm, 0, {{0x23ff, 0x28}}, "YM2151.registers 0 address", 0},
        {adpcm, 0, {{0x2402, 0x28}}, "YM2151.registers 0 address", 0},
        {adpcm, 0, {{0x2800, 0x5a}}, "DAC 0 output", dac(0x5a)},
        {adpcm, 0, {{0x27ff, 0x5a}}, "DAC 0 output", 0},
        {adpcm, 0, {{0x2801, 0x5a}}, "DAC 0 output", 0},
        // Twin board: the YM2151 at the first CPU's 0x2000 and 0x2001, a DAC at each CPU's 0x3000,
        // the speech chip at the second CPU's 0x2000 (clock high) and 0x2400 (digit, clock low).
        {twin, 0, {{0x2000, 0x28}, {0x2001, 0x4a}}, "YM2151.registers 0 regs", -1},
        {twin, 0, {{0x2002, 0x28}}, "YM2151.registers 0 address", 0},
        {twin, 0, {{0x3000, 0x5a}}, "DAC 0 output", dac(0x5a)},
        {twin, 0, {{0x3000, 0x5a}}, "DAC 1 output", 0},
        {twin, 1, {{0x3000, 0x5a}}, "DAC 1 output", dac(0x5a)},
        {twin, 1, {{0x3000, 0x5a}}, "DAC 0 output", 0},
        {twin, 0, {{0x2fff, 0x5a}, {0x3001, 0x5a}}, "DAC 0 output", 0},
        {twin, 1, {{0x2fff, 0x5a}, {0x3001, 0x5a}}, "DAC 1 output", 0},
        {twin, 1, {{0x2400, 0x01}}, "HC55516 0 digit", 1},
        {twin, 1, {{0x2000, 0x00}}, "HC55516 0 last clock", 1},
        {twin, 1, {{0x2000, 0x00}, {0x2400, 0x00}}, "HC55516 0 last clock", 0},
        {twin, 1, {{0x23ff, 0x01}, {0x2401, 0x01}}, "HC55516 0 digit", 0},
        {twin, 1, {{0x1fff, 0x00}}, "HC55516 0 last clock", 0},
        {twin, 1, {{0x2001, 0x00}}, "HC55516 0 last clock", 0},
        {twin, 0, {{0x2400, 0x01}}, "HC55516 0 digit", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game.name << " CPU " << c.cpu << " " << c.entry
                                        << " after 0x" << std::hex << c.writes.begin()->address);
        BoardRig board(c.game, numbered_pages);
        const int cpus = c.game.construct_fn == construct_twin ? 2 : 1;
        for (int cpu = 0; cpu < cpus; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        for (const Write& w : c.writes) board.write(w.address, w.data, c.cpu);
        const std::vector<u8> image = state_image_save();
        const std::string_view entry = c.entry;
        if (entry.starts_with("DAC")) {
            EXPECT_EQ(state_entry<i16>(image, entry), c.expected);
        } else if (entry.ends_with("regs")) {
            // register 0x28 of the chip's 256: -1 where the data 0x4a must reach it
            const size_t at = state_entry_offset(image, entry) + 0x28;
            EXPECT_EQ(image.at(at), c.expected < 0 ? 0x4a : c.expected);
        } else {
            EXPECT_EQ(state_entry<u8>(image, entry), c.expected);
        }
    }
}

// The main CPU's command word: on the twin-CPU board bit 8 clear raises the first CPU's NMI and
// bit 9 clear its IRQ, on the ADPCM board bit 9 clear its IRQ. The board's program counts each
// NMI at 0x0000 and each IRQ at 0x0001, its IRQ taking the command from the latch.
void fill_interrupt_counter(const RomFile&, std::span<u8> bytes) {
    // The fixed top 16 KB of each board CPU comes from one of two places of the file: the twin
    // board's first CPU from 0x1c000 (its latch at 0x3400), the ADPCM board's from 0x3c000 (at
    // 0x3000).
    for (const auto& [top, latch] : {std::pair<u32, u8>{0x1c000, 0x34}, {0x3c000, 0x30}}) {
        const auto place = [&](u32 address, std::initializer_list<u8> code) {
            std::ranges::copy(code, bytes.begin() + top + (address - 0xc000));
        };
        place(0xc000, {0x10, 0xce, 0x1f, 0xf0,                       // LDS #$1FF0: NMI armed
                       0x1c, 0xef,                                   // ANDCC #$EF: IRQ unmasked
                       0x20, 0xfe});                                 // BRA *
        place(0xc010, {0x7c, 0x00, 0x00, 0x3b});                     // INC $0000; RTI
        place(0xc020, {0xb6, latch, 0x00, 0x7c, 0x00, 0x01, 0x3b});  // LDA latch; INC $0001; RTI
        place(0xfff8, {0xc0, 0x20});                                 // IRQ
        place(0xfffc, {0xc0, 0x10});                                 // NMI
        place(0xfffe, {0xc0, 0x00});                                 // reset
    }
}

TEST(WilliamsSoundBoards, TheCommandWordsInterruptBits) {
    static constexpr GameRecord adpcm{
        .name = "adpcmint", .construct_fn = construct_adpcm, .rom_list = adpcm_roms, .init_fn = [] {
            williams_adpcm_board_init(0);
        }};
    static constexpr GameRecord twin{
        .name = "twinint", .construct_fn = construct_twin, .rom_list = twin_roms, .init_fn = [] {
            williams_twin_cpu_board_init(0);
        }};
    const struct {
        const GameRecord& game;
        void (*data_w)(int);
        int data;
        u8 nmis, irqs;
    } cases[] = {
        {adpcm, williams_adpcm_board_data_w, 0x0a5, 0, 1},
        {adpcm, williams_adpcm_board_data_w, 0x1a5, 0, 1},
        {adpcm, williams_adpcm_board_data_w, 0x2a5, 0, 0},
        {twin, williams_twin_cpu_board_data_w, 0x0a5, 1, 1},
        {twin, williams_twin_cpu_board_data_w, 0x1a5, 0, 1},
        {twin, williams_twin_cpu_board_data_w, 0x2a5, 1, 0},
        {twin, williams_twin_cpu_board_data_w, 0x3a5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game.name << " 0x" << std::hex << c.data);
        BoardRig board(c.game, fill_interrupt_counter);
        board.run_frames(1);
        board.write(0x0000, 0);
        board.write(0x0001, 0);
        c.data_w(c.data);
        board.run_frames(2);
        EXPECT_EQ(board.read(0x0000), c.nmis);
        EXPECT_EQ(board.read(0x0001), c.irqs);
    }
}

// A program known by its reset vector has its timer interrupts worked out from elapsed time: the
// counter at 0x217 counts down by the divisor at 0x216 and carries into the word at 0x214.
void fill_known_program(const RomFile&, std::span<u8> bytes) {
    constexpr u32 start = 0x8045;
    bytes[start - 0x8000] = 0x20;  // BRA *
    bytes[start - 0x8000 + 1] = 0xfe;
    bytes[0x7ffe] = u8(start >> 8);
    bytes[0x7fff] = u8(start);
}

TEST(WilliamsCvsdBoard, TheTimerCountsInTheProgramsRam) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    BoardRig board(game, fill_known_program);
    const auto ym2151 = [&](u8 reg, u8 data) {
        board.write(0x2000, reg);
        board.write(0x2001, data);
    };
    board.write(0x216, 0);
    board.write(0x216, 4);
    board.write_bytes(0x214, {0x10, 0x00});
    board.write(0x217, 1);
    ym2151(0x10, 0x80);  // A = 0x200: 9.15 ms
    ym2151(0x11, 0x00);
    ym2151(0x14, 0x05);

    // Nothing counts for the first three seconds.
    board.run_frames(170);
    EXPECT_EQ(board.read(0x217), 1);
    board.run_frames(70);
    const int ticks =
        (board.read(0x214) << 8 | board.read(0x215)) * 4 - 0x1000 * 4 + 1 - board.read(0x217);
    EXPECT_NEAR(ticks, (240 - 180) / 60.0 / ((1024 - 0x200) * 64 / 3579580.0), 3);
    EXPECT_LT(board.read(0x217), 4);
}

// The counter's arithmetic, from the elapsed time alone: over whole ticks of the active timer
// (timer A of 0x200, 512 x 64 clocks of 3,579,580 Hz) the value byte at 0x217 counts down by the
// ticks modulo the divisor at 0x216 (0 meaning 256), the word at 0x214 counts up by the ticks over
// the divisor, and a borrow from the value byte adds the divisor to it and one more to the word,
// which wraps at 16 bits as the RAM does. Each row writes its bytes, runs its frames and reads
// back.
TEST(WilliamsCvsdBoard, TheCounterCarriesWholeTicksIntoItsWords) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    BoardRig board(game, fill_known_program);
    board.write(0x2000, 0x10);  // timer A = 0x200
    board.write(0x2001, 0x80);
    board.write(0x2000, 0x14);  // A started and active
    board.write(0x2001, 0x05);
    board.run_frames(181);  // past the three seconds in which nothing counts
    board.read(0x217);      // the counter brought up to now

    const double period = 512 * (64 / 3579580.0);
    const auto ticks_to = [&](double time) { return i64(std::floor((time - 3.0) / period)); };
    const struct {
        u8 divisor, value;
        u16 target;
        int frames;
    } cases[] = {
        {0, 0x10, 0x1234, 60},    // a divisor of 256; about 109 ticks borrow from the value
        {7, 0x03, 0x12ff, 60},    // the word carries from its low byte into its high
        {1, 0x00, 0xfff0, 30},    // every tick into the word, which wraps past 0xffff
        {255, 200, 0x0000, 120},  // more ticks than the value holds, fewer than the divisor
        {4, 0xf0, 0x8000, 6},     // a value above the divisor counts down without a borrow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "divisor " << int(c.divisor) << " value " << int(c.value)
                                        << " target 0x" << std::hex << c.target);
        board.write(0x216, c.divisor);
        board.write_bytes(0x214, {u8(c.target >> 8), u8(c.target)});
        board.write(0x217, c.value);
        const i64 before = ticks_to(timer_current_time());
        board.run_frames(c.frames);
        const u8 value = board.read(0x217);
        const i64 ticks = ticks_to(timer_current_time()) - before;
        const i64 divisor = c.divisor == 0 ? 256 : c.divisor;
        i64 expected_value = c.value - ticks % divisor;
        i64 expected_target = c.target + ticks / divisor;
        if (expected_value < 0) {
            expected_value += divisor;
            ++expected_target;
        }
        EXPECT_EQ(value, expected_value) << ticks << " ticks";
        EXPECT_EQ(board.read(0x214) << 8 | board.read(0x215), expected_target & 0xffff)
            << ticks << " ticks";
    }

    // With no timer running, nothing counts.
    board.write(0x2000, 0x14);
    board.write(0x2001, 0x00);
    board.write(0x217, 0x42);
    board.run_frames(10);
    EXPECT_EQ(board.read(0x217), 0x42);
}

// A read of the counter's word whose program counter lies within 16 bytes after the last read's
// takes the word as it stands: the program's second look in the same poll. A read further on
// brings the counter up to now first. The program reads the word with LDD, waits some 400 us
// (timer A of 0x3ff ticks every 64 clocks of 3,579,580 Hz, the divisor 1), and reads it again 13
// bytes on, or with four NOPs between, 17 bytes on.
TEST(WilliamsCvsdBoard, ASecondReadWithinSixteenBytesTakesTheWordAsItStands) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    for (const int padding : {0, 4}) {
        SCOPED_TRACE(testing::Message() << padding << " NOPs");
        BoardRig board(game, [padding](const RomFile& file, std::span<u8> bytes) {
            fill_known_program(file, bytes);
            std::vector<u8> code = {
                0xfc, 0x02, 0x14,  // LDD $0214
                0xfd, 0x03, 0x00,  // STD $0300
                0x8e, 0x00, 0x64,  // LDX #100
                0x30, 0x1f,        // LEAX -1,X
                0x26, 0xfc,        // BNE the LEAX
            };
            code.insert(code.end(), size_t(padding), 0x12);  // NOP
            for (const u8 byte : {0xfc, 0x02, 0x14, 0xfd, 0x03, 0x02, 0x20, 0xfe})
                code.push_back(byte);
            std::ranges::copy(code, bytes.begin() + 0x1000);  // at 0x9000
        });
        board.write(0x216, 1);
        board.write(0x2000, 0x10);  // timer A = 0x3ff
        board.write(0x2001, 0xff);
        board.write(0x2000, 0x11);
        board.write(0x2001, 0x03);
        board.write(0x2000, 0x14);
        board.write(0x2001, 0x05);
        board.run_frames(185);  // past the three seconds in which nothing counts
        cpunum_set_reg(0, REG_PC, 0x9000);
        board.run_frames(1);
        const int first = board.read(0x300) << 8 | board.read(0x301);
        const int second = board.read(0x302) << 8 | board.read(0x303);
        if (padding == 0) {
            EXPECT_EQ(second, first);
        } else {
            EXPECT_GT(second, first + 10);
        }
    }
}

// The hotspot is the first place in the board's bank 0, from 0x8000 up, whose bytes read
// 1A 50 93 xx E3 4C 9E xx AF 4C 1C AF with the two xx alike; its end lies 12 bytes on.
constexpr u8 hotspot_pattern[] = {0x1a, 0x50, 0x93, 0x14, 0xe3, 0x4c,
                                  0x9e, 0x14, 0xaf, 0x4c, 0x1c, 0xaf};

TEST(WilliamsCvsdBoard, TheHotspotIsTheFirstPlaceOfItsPattern) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    const struct {
        std::initializer_list<u32> places;  // where copies of the pattern lie
        u32 other_x;                        // where the second xx differs (0: nowhere)
        size_t length;                      // how much of the pattern each copy holds
        u16 start;
    } cases[] = {
        {{0x9000}, 0, 12, 0x9000}, {{0x9000}, 0x9000, 12, 0}, {{0xa000, 0x9000}, 0, 12, 0x9000},
        {{0x8000}, 0, 12, 0x8000}, {{0xfff4}, 0, 12, 0xfff4}, {{0xfff5}, 0, 11, 0},
        {{0x9000}, 0, 11, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at 0x" << std::hex << *c.places.begin());
        BoardRig board(game, [&](const RomFile&, std::span<u8> bytes) {
            for (const u32 place : c.places)
                std::copy_n(hotspot_pattern, c.length, bytes.begin() + (place - 0x8000));
            if (c.other_x) bytes[c.other_x - 0x8000 + 7] = 0x15;
        });
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<u16>(image, "williams_sound 0 14"), c.start);
        // The end is kept in 16 bits: past the last place it is 0x10000, held as 0.
        EXPECT_EQ(state_entry<u16>(image, "williams_sound 0 15"), c.start ? u16(c.start + 12) : 0);
    }
}

// The program's wait loop at the hotspot, polling the counter's word at 0x214 with LDX at the
// hotspot's seventh byte: once that read has found the same value more than three times over, each
// further read gives 50 cycles away, so the loop runs fewer times in a frame than the same loop
// that the search does not find (its two xx bytes apart). Y counts the loop's turns.
TEST(WilliamsCvsdBoard, AWaitAtTheHotspotGivesItsTimeAway) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    const auto turns = [&](bool found) {
        BoardRig board(game, [found](const RomFile&, std::span<u8> bytes) {
            constexpr u8 setup[] = {
                0x10, 0xce, 0x07, 0xff,  // LDS #$07FF
                0xce, 0x01, 0x00,        // LDU #$0100
                0x86, 0x02,              // LDA #$02
                0x1f, 0x8b,              // TFR A,DP: direct $14 is 0x214
                0x10, 0x8e, 0x00, 0x00,  // LDY #0
                0x20, 0x0a,              // BRA $8060
            };
            std::ranges::copy(setup, bytes.begin() + 0x45);
            std::ranges::copy(hotspot_pattern, bytes.begin() + 0x60);
            if (!found) bytes[0x60 + 3] = 0x15;              // SUBD <$15
            constexpr u8 tail[] = {0x31, 0x21, 0x20, 0xf0};  // LEAY 1,Y; BRA $8060
            std::ranges::copy(tail, bytes.begin() + 0x6c);
            bytes[0x7ffe] = 0x80;
            bytes[0x7fff] = 0x45;
        });
        board.run_frames(1);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<u16>(image, "williams_sound 0 14"), found ? 0x8060 : 0);
        if (found) {
            EXPECT_GT(state_entry<u16>(image, "williams_sound 0 13"), 3);
        }
        const u32 y = cpunum_get_reg(0, M6809_REG_Y);
        board.run_frames(1);
        return cpunum_get_reg(0, M6809_REG_Y) - y;
    };
    const u32 free_turns = turns(false);
    const u32 waiting_turns = turns(true);
    EXPECT_GT(free_turns, 100u);
    EXPECT_LT(waiting_turns * 4, free_turns * 3) << waiting_turns << " against " << free_turns;
}

// The ADPCM board's program known by its reset vector 0xdc51: its DAC loop, the control byte at
// 0x22a, the address in Y, the end at 0x232 and the volume at 0x22f, is played by the board. Each
// sample is the ROM byte times half the volume byte, an unsigned product, heard through the
// stream's level of 50: bytes of 0xff at a volume of 0xfe give 0xff * 0x7f, halved.
void fill_known_adpcm(const RomFile& file, std::span<u8> bytes) {
    if (std::string_view(file.entry->name) != "cpu1.bin") return;
    std::fill_n(bytes.begin(), 0x1000, 0xff);  // the samples: bank 0 from 0x4000 on
    constexpr u32 fixed = 0x4c000 - 0x10000;   // the file's copy of 0xc000-0xffff
    bytes[fixed + 0x1c51] = 0x20;              // BRA *
    bytes[fixed + 0x1c52] = 0xfe;
    bytes[fixed + 0x3ffe] = 0xdc;
    bytes[fixed + 0x3fff] = 0x51;
}

// A known program's sample loop where its board keeps it, played from one address to another,
// paced by timer A: the mean of the board's output over two frames once it runs, after the control
// byte starts it. The parameter is the DAC loop's volume byte, or the CVSD loop's bank byte.
struct DacLoop {
    u32 ym2151;                // the select address; data at the next
    u16 control, end, volume;  // the loop's bytes in RAM
    u16 from, to;              // the addresses it plays, the first in Y
    u8 timer_a = 0x00;         // timer A's high eight bits
};
constexpr DacLoop adpcm_dac_loop{0x2400, 0x22a, 0x232, 0x22f, 0x4000, 0x5000};
constexpr DacLoop cvsd_dac_loop{0x2000, 0x22c, 0x234, 0x231, 0x9000, 0xa000};
constexpr DacLoop twin_dac_loop{0x2000, 0x23c, 0x244, 0x241, 0x4000, 0x5000};

double dac_loop_mean(BoardRig& board, const DacLoop& loop, u8 control, u8 parameter = 0xfe) {
    board.run_frames(1);                 // the board's reset at its start lands in the first
    cpunum_set_reg(0, M6809_REG_CC, 0);  // the loop's wait for the FIRQ mask to be clear
    cpunum_set_reg(0, M6809_REG_Y, loop.from);
    board.write_bytes(loop.end, {u8(loop.to >> 8), u8(loop.to)});
    board.write(loop.volume, parameter);
    board.write(loop.ym2151, 0x10);  // timer A, which paces the loop, running
    board.write(loop.ym2151 + 1, loop.timer_a);
    board.write(loop.ym2151, 0x14);
    board.write(loop.ym2151 + 1, 0x05);
    fake_host.keep_samples = true;
    board.write(loop.control, control);
    board.run_frames(2);
    fake_host.samples.clear();
    board.run_frames(2);
    double sum = 0;
    for (size_t i = 0; i < fake_host.samples.size(); i += size_t(fake_host.channels))
        sum += fake_host.samples[i];
    fake_host.keep_samples = false;
    return sum / double(fake_host.samples.size() / size_t(fake_host.channels));
}

TEST(WilliamsAdpcmBoard, TheKnownDacLoopPlaysTheRomTimesHalfTheVolume) {
    static constexpr GameRecord game{
        .name = "adpcmtst", .construct_fn = construct_adpcm, .rom_list = adpcm_roms, .init_fn = [] {
            williams_adpcm_board_init(0);
        }};
    BoardRig board(game, fill_known_adpcm);
    ASSERT_EQ(cpunum_get_reg(0, REG_PC), 0xdc51u);
    EXPECT_NEAR(dac_loop_mean(board, adpcm_dac_loop, 0x00), 0xff * 0x7f * 50 / 100.0,
                100);  // bank 0
    EXPECT_FALSE(board.read(0x22a) & 0x80) << "still playing";
}

// The DAC loop's samples come from the bank its control byte names: on the ADPCM board the region
// from 0xc000 + (control & 7) x 0x8000, the loop's address added to it. Each bank's samples at
// 0x4000 on hold a value of their own, heard as that value times half the volume byte.
TEST(WilliamsAdpcmBoard, TheDacLoopPlaysFromTheBankItsControlNames) {
    static constexpr GameRecord game{
        .name = "adpcmtst", .construct_fn = construct_adpcm, .rom_list = adpcm_roms, .init_fn = [] {
            williams_adpcm_board_init(0);
        }};
    const struct {
        u8 control;
        int sample;
    } cases[] = {{0x00, 0x10}, {0x03, 0x40}, {0x07, 0x80}, {0x0b, 0x40}, {0x76, 0x70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "control 0x" << std::hex << int(c.control));
        BoardRig board(game, [](const RomFile& file, std::span<u8> bytes) {
            fill_known_adpcm(file, bytes);
            if (std::string_view(file.entry->name) != "cpu1.bin") return;
            // Bank b's address 0x4000 is the region's 0x10000 + b x 0x8000, the file's b x 0x8000.
            for (u32 bank = 0; bank < 8; ++bank)
                std::fill_n(bytes.begin() + bank * 0x8000, 0x1000, u8(0x10 * (bank + 1)));
        });
        EXPECT_NEAR(dac_loop_mean(board, adpcm_dac_loop, c.control), c.sample * 0x7f * 50 / 100.0,
                    100);
    }
}

// A loop that reaches its end within an output buffer goes silent there and marks itself idle
// (bit 7 of its control byte), its address left at the end, so the program sees it finished.
TEST(WilliamsAdpcmBoard, ADacLoopThatEndsGoesSilentAndIdle) {
    static constexpr GameRecord game{
        .name = "adpcmtst", .construct_fn = construct_adpcm, .rom_list = adpcm_roms, .init_fn = [] {
            williams_adpcm_board_init(0);
        }};
    BoardRig board(game, fill_known_adpcm);
    constexpr DacLoop short_loop{0x2400, 0x22a, 0x232, 0x22f, 0x4000, 0x4010, 0xff};
    EXPECT_EQ(dac_loop_mean(board, short_loop, 0x00), 0.0);
    EXPECT_TRUE(board.read(0x22a) & 0x80) << "idle";
    EXPECT_EQ(cpunum_get_reg(0, M6809_REG_Y), 0x4010u);
}

// The CVSD board's known program 0x80c8 has a DAC loop too (control 0x22c, the address in Y, the
// end at 0x234, the volume at 0x231): its samples come from the board's bank formula, region +
// (control & 3, 3 taken as 0) x 0x20000 + ((control >> 2) & 3) x 0x8000 + 0x8000, the loop's
// address added. Each of those pages holds a value of its own at 0x9000 on.
TEST(WilliamsCvsdBoard, TheDacLoopPlaysFromTheBankItsControlNames) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    const struct {
        u8 control;
        int sample;  // the page's value: 0x10 + 0x40 x chip + 0x10 x page
    } cases[] = {{0x00, 0x10}, {0x01, 0x50}, {0x02, 0x90},
                 {0x03, 0x10}, {0x0d, 0x80}, {0x06, 0xa0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "control 0x" << std::hex << int(c.control));
        BoardRig board(game, [](const RomFile&, std::span<u8> bytes) {
            constexpr u32 start = 0x80c8;
            bytes[start - 0x8000] = 0x20;  // BRA *
            bytes[start - 0x8000 + 1] = 0xfe;
            bytes[0x7ffe] = u8(start >> 8);
            bytes[0x7fff] = u8(start);
        });
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU1);
        for (u32 chip = 0; chip < 3; ++chip) {
            for (u32 page = 0; page < 4; ++page) {
                std::fill_n(region.begin() + 0x10000 + chip * 0x20000 + page * 0x8000 + 0x1000,
                            0x1000, u8(0x10 + 0x40 * chip + 0x10 * page));
            }
        }
        EXPECT_NEAR(dac_loop_mean(board, cvsd_dac_loop, c.control), c.sample * 0x7f * 50 / 100.0,
                    100);
    }
}

// The CVSD board's known program 0x8045 feeds the speech chip from a loop of its own (the bit
// counter and data byte at 0x220-0x221, the address in Y, the end at 0x21d, the bank byte at 0x21f,
// a bit a tick): its bytes come from the bank byte's page by the board's formula, as the DAC loop's
// do. Pages of ones give a rising output, pages of zeros a falling one.
TEST(WilliamsCvsdBoard, TheSpeechLoopPlaysFromTheBankItsByteNames) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    constexpr DacLoop speech_loop{0x2000, 0x220, 0x21d, 0x21f, 0x9000, 0xa000, 0xff};
    const struct {
        u8 bank;
        bool ones;
    } cases[] = {{0x00, true}, {0x01, false}, {0x02, true},
                 {0x03, true}, {0x05, true},  {0x04, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank 0x" << std::hex << int(c.bank));
        BoardRig board(game, fill_known_program);
        // Chip 0 page 0, chip 2 page 0 and chip 1 page 1 hold ones; chip 1 page 0 and chip 0 page
        // 1 zeros.
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU1);
        const auto page = [&](u32 chip, u32 number, u8 value) {
            std::fill_n(region.begin() + 0x10000 + chip * 0x20000 + number * 0x8000 + 0x1000,
                        0x1000, value);
        };
        page(0, 0, 0xff);
        page(2, 0, 0xff);
        page(1, 1, 0xff);
        page(1, 0, 0x00);
        page(0, 1, 0x00);
        const double mean = dac_loop_mean(board, speech_loop, 0x00, c.bank);
        if (c.ones) {
            EXPECT_GT(mean, 50);
        } else {
            EXPECT_LT(mean, -50);
        }
    }
}

// The speech loop's digits through the filter step by step, from the state the board's start
// leaves (shift register 0xaa, integrator 0, syllabic level 0.0416): a one shifts a 1 in and keeps
// three bits, a zero shifts a 0 in and keeps bits 1-2; the integrator takes the level, then leaks
// by e^(-1/16); the level decays by e^(-1/64), no lower than 0.0416, while the last three digits
// differ, and charges toward 1.0954 by the same factor after three alike; the sample is s / (|s| /
// 32768 + 1) for s = 10000 x the integrator. The digits leave each byte from bit 7 down. The
// pattern holds runs of ones and zeros of each length up to eight, so that every branch is taken.
TEST(WilliamsCvsdBoard, TheSpeechFilterFollowsEachDigit) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    constexpr u8 pattern[] = {0xff, 0xff, 0x00, 0xaa, 0xf0, 0x0f, 0xe7, 0x18,
                              0x00, 0x00, 0x55, 0xcc, 0x3c, 0xff, 0x81, 0x7e};
    BoardRig board(game, fill_known_program);
    const std::span<u8> region = region_bytes(REGION_TYPE_CPU1);
    for (u32 i = 0; i < 0x1000; ++i) region[0x11000 + i] = pattern[i % std::size(pattern)];
    {
        const std::vector<u8> image = state_image_save();
        ASSERT_EQ(state_entry<u8>(image, "williams_sound 0 22"), 0xaa);
        ASSERT_EQ(state_entry<double>(image, "williams_sound 0 24"), 0.0416);
    }
    constexpr DacLoop speech_loop{0x2000, 0x220, 0x21d, 0x21f, 0x9000, 0xa000, 0xff};
    dac_loop_mean(board, speech_loop, 0x00, 0x00);  // bank byte 0: chip 0 page 0

    // Digits taken: those of every byte before Y's, less the ones still left in the last.
    const u32 address = cpunum_get_reg(0, M6809_REG_Y);
    const u8 counter = board.read(0x220);
    ASSERT_LT(address, 0xa000u);
    ASSERT_LT(counter, 8);
    const u32 digits = (address - 0x9000) * 8 - counter;
    ASSERT_GT(digits, 400u);

    int shift = 0xaa;
    double integrator = 0, level = 0.0416, sample = 0;
    const double factor = std::exp(-1.0 / 64), leak = std::exp(-1.0 / 16);
    for (u32 n = 0; n < digits; ++n) {
        const bool one = pattern[(n / 8) % std::size(pattern)] & (0x80 >> (n % 8));
        shift = one ? ((shift << 1) | 1) & 7 : (shift << 1) & 6;
        integrator = (one ? integrator + level : integrator - level) * leak;
        level = shift != 0 && shift != 7 ? std::max(level * factor, 0.0416)
                                         : std::min(1.0954 - (1.0954 - level) * factor, 1.0954);
        const double s = integrator * 10000;
        sample = std::trunc(s / (std::fabs(s) / 32768 + 1));
    }
    const std::vector<u8> image = state_image_save();
    EXPECT_EQ(state_entry<u8>(image, "williams_sound 0 22"), shift);
    EXPECT_NEAR(state_entry<double>(image, "williams_sound 0 23"), integrator, 1e-9);
    EXPECT_NEAR(state_entry<double>(image, "williams_sound 0 24"), level, 1e-12);
    EXPECT_EQ(state_entry<i16>(image, "williams_sound 0 21"), sample);
    EXPECT_EQ(board.read(0x221), pattern[(address - 0x9001) % std::size(pattern)]);
}

// The speech loop that reaches its end: the filter is set back as at the start (shift register
// 0xaa, integrator 0, level 0.0416, phase 0x10000), the bit counter left at 0xff (idle, bit 7 set),
// the address at the end, and the rest silent.
TEST(WilliamsCvsdBoard, ASpeechLoopThatEndsSetsItsFilterBack) {
    static constexpr GameRecord game{
        .name = "cvsdtest", .construct_fn = construct_cvsd, .rom_list = cvsd_roms, .init_fn = [] {
            williams_cvsd_board_init(0, 0);
        }};
    BoardRig board(game, fill_known_program);
    std::fill_n(region_bytes(REGION_TYPE_CPU1).begin() + 0x11000, 0x10, u8(0xff));
    constexpr DacLoop short_loop{0x2000, 0x220, 0x21d, 0x21f, 0x9000, 0x9010, 0xff};
    EXPECT_EQ(dac_loop_mean(board, short_loop, 0x00, 0x00), 0.0);
    const std::vector<u8> image = state_image_save();
    EXPECT_EQ(state_entry<u8>(image, "williams_sound 0 22"), 0xaa);
    EXPECT_EQ(state_entry<double>(image, "williams_sound 0 23"), 0.0);
    EXPECT_EQ(state_entry<double>(image, "williams_sound 0 24"), 0.0416);
    EXPECT_EQ(state_entry<u32>(image, "williams_sound 0 20"), 0x10000u) << "the phase";
    EXPECT_EQ(board.read(0x220), 0xff);
    EXPECT_EQ(cpunum_get_reg(0, M6809_REG_Y), 0x9010u);
}

// The twin-CPU board's known program (0xc060): its DAC loop at 0x23c, Y, 0x244 and 0x241 is
// played as the ADPCM board's is; and three seconds after the start, as the counter is enabled,
// the first CPU's bank 6 moves to its region's 0x18000.
void fill_known_twin(const RomFile& file, std::span<u8> bytes) {
    numbered_pages(file, bytes);
    if (std::string_view(file.entry->name) != "cpu1.bin") return;
    std::fill_n(bytes.begin(), 0x1000, 0xff);
    constexpr u32 fixed = 0x2c000 - 0x10000;  // the first CPU's copy of 0xc000-0xffff
    bytes[fixed + 0x0060] = 0x20;             // BRA *
    bytes[fixed + 0x0061] = 0xfe;
    bytes[fixed + 0x3ffe] = 0xc0;
    bytes[fixed + 0x3fff] = 0x60;
}

TEST(WilliamsTwinCpuBoard, TheKnownDacLoopPlaysAndTheEnableMovesTheBank) {
    static constexpr GameRecord game{
        .name = "twintest", .construct_fn = construct_twin, .rom_list = twin_roms, .init_fn = [] {
            williams_twin_cpu_board_init(0);
        }};
    BoardRig board(game, fill_known_twin);
    cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
    ASSERT_EQ(cpunum_get_reg(0, REG_PC), 0xc060u);
    EXPECT_EQ(board.read(0x8001), 0) << "bank 6 at the region's 0x10000: the file's first page";
    EXPECT_NEAR(dac_loop_mean(board, twin_dac_loop, 0x00), 0xff * 0x7f * 50 / 100.0, 100);
    board.run_frames(60 * 3);
    EXPECT_EQ(board.read(0x8001), 1) << "bank 6 at the region's 0x18000: the file's second page";
}

// The twin board's DAC loop takes its samples from region 0xc000 + b x 0x8000, b the control
// byte's two low bits while its bit 2 is set, else 0. Each bank's samples at 0x4000 on (the file's
// b x 0x8000) hold a value of their own.
TEST(WilliamsTwinCpuBoard, TheDacLoopPlaysFromTheBankItsControlNames) {
    static constexpr GameRecord game{
        .name = "twintest", .construct_fn = construct_twin, .rom_list = twin_roms, .init_fn = [] {
            williams_twin_cpu_board_init(0);
        }};
    const struct {
        u8 control;
        int sample;
    } cases[] = {{0x00, 0x10}, {0x03, 0x10}, {0x04, 0x10},
                 {0x05, 0x20}, {0x07, 0x40}, {0x7e, 0x30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "control 0x" << std::hex << int(c.control));
        BoardRig board(game, [](const RomFile& file, std::span<u8> bytes) {
            fill_known_twin(file, bytes);
            if (std::string_view(file.entry->name) != "cpu1.bin") return;
            for (u32 bank = 0; bank < 4; ++bank)
                std::fill_n(bytes.begin() + bank * 0x8000, 0x1000, u8(0x10 * (bank + 1)));
        });
        cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
        EXPECT_NEAR(dac_loop_mean(board, twin_dac_loop, c.control), c.sample * 0x7f * 50 / 100.0,
                    100);
    }
}

// --- DCS board -----------------------------------------------------------------------------------

// ADSP-2105 instructions.
constexpr u32 load_control(u32 index, u32 value) { return 0x3c0000 | value << 4 | index; }
constexpr u32 ICNTL = 4, IMASK = 3, TX1 = 11;
constexpr u32 jump_to(u32 address) { return 0x18000f | address << 4; }
constexpr u32 af_plus_one = 0x26300f;
constexpr u32 rti = 0x0a001f;

// Makes IRQ1 edge-sensitive and enabled, starts the transmission, and waits. Each IRQ1 adds one
// to AF.
constexpr u32 irq1_vector = 0x10;
constexpr u32 dcs_program[] = {
    load_control(ICNTL, 2),
    load_control(IMASK, 4),
    load_control(TX1, 0),
    jump_to(3),
};
constexpr u32 dcs_interrupt[] = {af_plus_one, rti};

void fill_dcs_rom(const RomFile&, std::span<u8> bytes) {
    const auto place = [&](u32 address, std::span<const u32> words) {
        for (const u32 word : words) {
            bytes[4 * address++] = u8(word >> 16);
            bytes[4 * address - 3] = u8(word >> 8);
            bytes[4 * address - 2] = u8(word);
        }
    };
    place(0, dcs_program);
    place(irq1_vector, dcs_interrupt);
    bytes[3] = 2;  // 24 words to boot
}

void construct_dcs(MachineDescription& md) {
    williams_dcs_board_add(md);
    small_screen(md);
}

constexpr auto dcs_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("dcs.bin", 0x20000, 0x10000));

constexpr u32 data_at(u32 word) { return 2 * word; }

constexpr GameRecord dcs_board{.name = "dcstest",
                               .construct_fn = construct_dcs,
                               .rom_list = dcs_roms,
                               .init_fn = williams_dcs_board_init};

struct DcsRun {
    int interrupts;
    int loudest;
};

// An autobuffer of `length` words from data 0x200, each holding 0x4000, at 32,000 samples a second.
DcsRun run_dcs(u32 length) {
    BoardRig board(dcs_board, fill_dcs_rom);
    board.write<u16>(data_at(0x3ff1), 9);
    board.write<u16>(data_at(0x3fef), 0x0002);
    board.write<u16>(data_at(0x3fff), 0x0800);
    for (u32 word = 0x200; word < 0x210; ++word) board.write<u16>(data_at(word), 0x4000);
    cpunum_set_reg(0, ADSP2100_REG_I0, 0x201);
    cpunum_set_reg(0, ADSP2100_REG_L0, length);
    cpunum_set_reg(0, ADSP2100_REG_M0, 1);
    fake_host.keep_samples = true;
    board.run_frames(6);
    return {int(cpunum_get_reg(0, ADSP2100_REG_AF)), loudest(fake_host.samples)};
}

TEST(WilliamsDcsBoard, TheAutobufferPlaysAndInterruptsAtItsEnd) {
    // Eight words go out in two halves: one IRQ1 for every 8 samples.
    const DcsRun run = run_dcs(8);
    EXPECT_NEAR(run.interrupts, 32000 / 10 / 8, 40);
    EXPECT_GT(run.loudest, 8000);
}

TEST(WilliamsDcsBoard, AnEmptyBufferStillRepeats) {
    // The timer copies nothing, but comes round once for each sample and wraps at once.
    const DcsRun run = run_dcs(0);
    EXPECT_GT(run.interrupts, 1000);
}

// Each tick of the output timer appends L / 2 words to the ring and moves the transmit register on
// by (M x L) / 2, divided as signed numbers, to the base again with an IRQ1 once it reaches the
// base plus L. The ticks are counted by the words the ring has taken (L / 2 a tick; 6 frames stay
// below the ring's 4096 words), so the interrupts and the register follow from them exactly.
TEST(WilliamsDcsBoard, TheOutputTimerWrapsAtTheBasePlusTheLength) {
    const struct {
        u32 length;
        u32 increment;  // M, 14 bits signed
        u32 base;       // the transmit register less one as the output starts
        int ticks_to_wrap;
        int moved;  // what a tick adds to the register
    } cases[] = {
        {8, 1, 0x200, 2, 4},         // reaches 0x208 exactly: the base again
        {9, 1, 0x200, 3, 4},         // 9 / 2 = 4 words; 0x20c is the first at or past 0x209
        {8, 2, 0x200, 1, 8},         // every tick
        {16, 1, 0x200, 2, 8},        // reaches 0x210 exactly
        {9, 0x3fff, 0x1000, 0, -4},  // -9 / 2 = -4: down by four, never wrapping
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.length << ", M 0x" << std::hex << c.increment);
        BoardRig board(dcs_board, fill_dcs_rom);
        board.write<u16>(data_at(0x3ff1), 9);
        board.write<u16>(data_at(0x3fef), 0x0002);
        board.write<u16>(data_at(0x3fff), 0x0800);
        cpunum_set_reg(0, ADSP2100_REG_I0, c.base + 1);
        cpunum_set_reg(0, ADSP2100_REG_L0, c.length);
        cpunum_set_reg(0, ADSP2100_REG_M0, c.increment);
        board.run_frames(6);
        const u32 words = state_entry<u32>(state_image_save(), "williams_dcs 0 7");
        const int ticks = int(words / (c.length / 2));
        ASSERT_GT(ticks, 100);
        const int interrupts = c.ticks_to_wrap ? ticks / c.ticks_to_wrap : 0;
        const int since = c.ticks_to_wrap ? ticks % c.ticks_to_wrap : ticks;
        EXPECT_EQ(int(cpunum_get_reg(0, ADSP2100_REG_AF)), interrupts);
        EXPECT_EQ(int(cpunum_get_reg(0, ADSP2100_REG_I0)), int(c.base) + c.moved * since);
    }
}

// A board reset in the middle of a transmission (the main CPU's reset write, high then low): the
// output stops and stays silent after the frame already mixed, the output timer raises no more
// IRQ1s, the control registers and the bank are 0 again, and the status word is 0xc00 again.
TEST(WilliamsDcsBoard, AResetStopsTheOutputAndItsTimer) {
    BoardRig board(dcs_board, fill_dcs_rom);
    board.write<u16>(data_at(0x3ff1), 9);
    board.write<u16>(data_at(0x3fef), 0x0002);
    board.write<u16>(data_at(0x3fff), 0x0800);
    board.write<u16>(data_at(0x3000), 0x0003);
    for (u32 word = 0x200; word < 0x210; ++word) board.write<u16>(data_at(word), 0x4000);
    cpunum_set_reg(0, ADSP2100_REG_I0, 0x201);
    cpunum_set_reg(0, ADSP2100_REG_L0, 8);
    cpunum_set_reg(0, ADSP2100_REG_M0, 1);
    williams_dcs_board_data_w(0x1a5);  // a command not yet taken
    board.run_frames(3);
    const u32 interrupts = cpunum_get_reg(0, ADSP2100_REG_AF);
    ASSERT_GT(interrupts, 100u) << "playing";

    williams_dcs_board_reset_w(1);
    williams_dcs_board_reset_w(0);
    EXPECT_EQ(williams_dcs_board_control_r(), 0xc00);
    board.run_frames(1);
    fake_host.keep_samples = true;
    fake_host.samples.clear();
    board.run_frames(2);
    EXPECT_EQ(loudest(fake_host.samples), 0);
    fake_host.keep_samples = false;
    EXPECT_EQ(cpunum_get_reg(0, ADSP2100_REG_AF), interrupts) << "no IRQ1 since the reset";
    const std::vector<u8> image = state_image_save();
    EXPECT_FALSE(state_entry<bool>(image, "williams_dcs 0 6")) << "output inactive";
    EXPECT_EQ(state_entry<u16>(image, "williams_dcs 0 5"), 0) << "bank 0";
    std::array<u16, 32> controls{};
    std::memcpy(controls.data(), &image.at(state_entry_offset(image, "williams_dcs 0 4")), 64);
    EXPECT_EQ(controls, (std::array<u16, 32>{})) << "the control registers";
}

std::vector<int> notified;
void note(int state) { notified.push_back(state); }

// The DCS board's latches and status as the main CPU and the DSP see them: a command clears bit
// 11 until the DSP reads it; a reply clears bit 10 until the main CPU reads it, calling the notify
// with 1 as the DSP writes over a taken reply and with 0 as the main CPU takes one; the ROM window
// at 0x2000 reads the page of the bank's low 11 bits.
TEST(WilliamsDcsBoard, TheLatchesStatusAndRomWindowAsEachSideSeesThem) {
    const auto pages = [](const RomFile& file, std::span<u8> bytes) {
        fill_dcs_rom(file, bytes);
        for (u32 page = 1; page < 4; ++page) bytes[page * 0x1000 + 5] = u8(0x90 + page);
    };
    BoardRig board(dcs_board, pages);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    notified.clear();
    williams_dcs_board_set_notify(note);
    EXPECT_EQ(williams_dcs_board_control_r(), 0xc00);

    williams_dcs_board_data_w(0x1a5);
    EXPECT_EQ(williams_dcs_board_control_r() & 0xc00, 0x400);
    board.run_frames(1);  // the latch is posted at the next timer
    EXPECT_EQ(board.read<u16>(data_at(0x3400)), 0xa5);
    EXPECT_EQ(williams_dcs_board_control_r() & 0xc00, 0xc00);

    board.write<u16>(data_at(0x3400), 0x15a);  // over a reply already taken: notify 1
    EXPECT_EQ(williams_dcs_board_control_r() & 0xc00, 0x800);
    board.write<u16>(data_at(0x3400), 0x16b);  // over one not taken yet: no call
    board.run_frames(1);
    EXPECT_EQ(williams_dcs_board_data_r(), 0x6b);
    EXPECT_EQ(williams_dcs_board_control_r() & 0xc00, 0xc00);
    EXPECT_EQ(notified, (std::vector<int>{1, 0}));

    board.write<u16>(data_at(0x3000), 0x802);
    EXPECT_EQ(board.read<u16>(data_at(0x2005)), 0x92);
    board.write<u16>(data_at(0x3000), 0x801);
    EXPECT_EQ(board.read<u16>(data_at(0x2005)), 0x91);
    EXPECT_EQ(board.read<u16>(data_at(0x2005)), 0x91);
}

// The DSP's control registers at data 0x3fe0-0x3fff, each written word kept in its own copy
// (0x3fdf below the window reaching none), and the boot load: system control with bit 9 set loads
// program memory again from the current bank's page, (byte 3 + 1) x 8 groups of four bytes, each
// the word (byte 0 << 16) | (byte 1 << 8) | byte 2, and clears bit 9 in its copy. A count of more
// groups than a page holds reads on into the next page.
TEST(WilliamsDcsBoard, TheControlWindowAndTheBootLoad) {
    // Page 1 boots 8 groups, page 2 all 2048; each group n of a page from 1 on reads
    // (page, n >> 8, n), the second page's count byte aside.
    const auto pages = [](const RomFile& file, std::span<u8> bytes) {
        fill_dcs_rom(file, bytes);
        for (u32 at = 0x1000; at < 0x6000; at += 4) {
            const u32 group = (at & 0xfff) / 4;
            bytes[at] = u8(at >> 12);
            bytes[at + 1] = u8(group >> 8);
            bytes[at + 2] = u8(group);
        }
        bytes[0x1003] = 0x00;
        bytes[0x2003] = 0xff;
    };
    BoardRig board(dcs_board, pages);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const auto controls = [] {
        const std::vector<u8> image = state_image_save();
        std::array<u16, 32> copies{};
        std::memcpy(copies.data(), &image.at(state_entry_offset(image, "williams_dcs 0 4")), 64);
        return copies;
    };
    const auto program_word = [](u32 word) {
        u32 value = 0;
        std::memcpy(&value, &region_bytes(REGION_TYPE_CPU1)[0x10000 + 4 * word], 4);
        return value & 0xffffff;
    };
    const struct {
        u32 address;
        u16 data;
        u32 reg;  // the copy that must hold it (32: none)
        u16 held;
    } writes[] = {
        {0x3fe0, 0x1357, 0, 0x1357}, {0x3ffe, 0x2468, 30, 0x2468}, {0x3ff1, 0x0009, 17, 9},
        {0x3fdf, 0x1111, 32, 0},     {0x3fff, 0x0000, 31, 0},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << w.address);
        const std::array<u16, 32> before = controls();
        board.write<u16>(data_at(w.address), w.data);
        const std::array<u16, 32> after = controls();
        for (u32 reg = 0; reg < 32; ++reg)
            EXPECT_EQ(after[reg], reg == w.reg ? w.held : before[reg]) << "register " << reg;
    }

    const u32 booted_word_0 = program_word(0);
    board.write<u16>(data_at(0x3000), 1);
    board.write<u16>(data_at(0x3fff), 0x0800);  // no boot
    EXPECT_EQ(program_word(0), booted_word_0);
    board.write<u16>(data_at(0x3fff), 0x0a00);
    EXPECT_EQ(controls()[31], 0x0800);
    EXPECT_EQ(program_word(0), 0x010000u);
    EXPECT_EQ(program_word(7), 0x010007u);
    EXPECT_NE(program_word(8), 0x010008u) << "only eight groups";

    board.write<u16>(data_at(0x3000), 2);
    board.write<u16>(data_at(0x3fff), 0x0200);
    EXPECT_EQ(program_word(1), 0x020001u);
    EXPECT_EQ(program_word(0x3ff), 0x0203ffu);
    EXPECT_EQ(program_word(0x400), 0x030000u) << "on into page 3";
    EXPECT_EQ(program_word(0x7ff), 0x0303ffu);
    EXPECT_EQ(program_word(0x800), 0u) << "no further";
}

// A bank write of exactly 0x800 is the program's wait for the next half-buffer, cut short: bank 0
// is selected, AR takes the transmit I register plus half the autobuffer's length, or the buffer's
// base once that reaches the base plus the length, and the program counter moves on by 8. Any
// other value only selects its bank. Here the autobuffer is 0x20 words from 0x200.
TEST(WilliamsDcsBoard, TheBankWriteOf0x800CutsTheWaitShort) {
    const struct {
        u16 data;
        u32 index;  // I0, the transmit register
        u32 ar;
        u32 pc_step;
    } cases[] = {
        {0x800, 0x205, 0x215, 8},  {0x800, 0x20f, 0x21f, 8},  {0x800, 0x210, 0x200, 8},
        {0x800, 0x21f, 0x200, 8},  {0x801, 0x205, 0x1234, 0}, {0x000, 0x205, 0x1234, 0},
        {0xfff, 0x205, 0x1234, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.data << " with I0 0x" << c.index);
        BoardRig board(dcs_board, fill_dcs_rom);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        std::vector<u8> image = state_image_save();
        set_state_entry<u16>(image, "williams_dcs 0 0", 0x20);   // L
        set_state_entry<u8>(image, "williams_dcs 0 2", 0);       // I0 transmits
        set_state_entry<u16>(image, "williams_dcs 0 3", 0x200);  // the buffer's base
        ASSERT_TRUE(state_image_load(image));
        cpunum_set_reg(0, ADSP2100_REG_I0, c.index);
        cpunum_set_reg(0, ADSP2100_REG_AR, 0x1234);
        const u32 pc = cpunum_get_reg(0, ADSP2100_REG_PC);
        board.write<u16>(data_at(0x3000), c.data);
        EXPECT_EQ(cpunum_get_reg(0, ADSP2100_REG_AR), c.ar);
        EXPECT_EQ(cpunum_get_reg(0, ADSP2100_REG_PC), pc + c.pc_step);
        EXPECT_EQ(state_entry<u16>(state_image_save(), "williams_dcs 0 5"), c.data & 0x7ff)
            << "the bank";
    }
}

// The transform hooks on data words 0x4f8 and 0x63d: the word is stored under the write mask, and
// only a 2 written while the program counter stands at the hook's own place (0x0fd for 0x4f8, 0x0f6
// for 0x63d) runs the transform over the block at 0x3800 and moves the program counter on by 43.
TEST(WilliamsDcsBoard, EachTransformHookRunsAtItsOwnPlaceOnly) {
    const struct {
        u32 word;
        u16 data;
        u32 pc;
        bool runs;
    } cases[] = {
        {0x4f8, 2, 0x0fd, true},  {0x63d, 2, 0x0f6, true},  {0x4f8, 2, 0x0f6, false},
        {0x63d, 2, 0x0fd, false}, {0x4f8, 3, 0x0fd, false}, {0x4f8, 0x102, 0x0fd, false},
        {0x4f7, 2, 0x0fd, false}, {0x4f9, 2, 0x0fd, false}, {0x63e, 2, 0x0f6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "0x" << c.data << " at 0x" << c.word << " from 0x" << c.pc);
        BoardRig board(dcs_board, fill_dcs_rom);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (u32 j = 0; j < 64; ++j) {
            board.write<u16>(data_at(0x780 + j), 0x5a82);  // cos and sin of an eighth turn
            board.write<u16>(data_at(0x700 + j), 0x5a82);
        }
        std::vector<u16> block(256);
        for (u32 i = 0; i < 256; ++i) {
            block[i] = u16(i * 0x91 + 7);
            board.write<u16>(data_at(0x3800 + i), block[i]);
        }
        cpunum_set_reg(0, ADSP2100_REG_PC, c.pc);
        board.write<u16>(data_at(c.word), c.data);
        EXPECT_EQ(board.read<u16>(data_at(c.word)), c.data);
        EXPECT_EQ(cpunum_get_reg(0, ADSP2100_REG_PC), c.runs ? c.pc + 43 : c.pc);
        bool changed = false;
        for (u32 i = 0; i < 256; ++i) changed |= board.read<u16>(data_at(0x3800 + i)) != block[i];
        EXPECT_EQ(changed, c.runs);
    }
}

// The transform's values: six passes over the 128 complex values at 0x3800, pass p in 2^(p+1)
// groups of 32 >> p butterflies, group j with the twiddle at cos 0x780 + j, sin 0x700 + j; each
// group's butterflies pair a value with the one its pass's butterfly count on, and the next group
// starts that count on again. A butterfly takes tr = (br c - bi s) >> 15, ti = (bi c + br s) >> 15
// as whole numbers and saturates each result. The second block puts -32768 everywhere, where
// bi c + br s is 2^31, past what 32 bits hold: ti is 65536, so a's imaginary part saturates low and
// b's high.
TEST(WilliamsDcsBoard, TheTransformsValuesPassByPass) {
    const auto saturated = [](i64 value) { return int(std::clamp<i64>(value, -32768, 32767)); };
    const auto expected = [&](std::vector<int> v, const std::vector<int>& cos,
                              const std::vector<int>& sin) {
        for (int pass = 0; pass < 6; ++pass) {
            const int count = 32 >> pass;
            for (int group = 0; group < 2 << pass; ++group) {
                const i64 c = cos[size_t(group)], s = sin[size_t(group)];
                for (int k = 0; k < count; ++k) {
                    const size_t a = size_t(2 * (group * 2 * count + k));
                    const size_t b = a + size_t(2 * count);
                    const i64 tr = (v[b] * c - v[b + 1] * s) >> 15;
                    const i64 ti = (v[b + 1] * c + v[b] * s) >> 15;
                    const int ar = v[a], ai = v[a + 1];
                    v[a] = saturated(ar - tr);
                    v[a + 1] = saturated(ai - ti);
                    v[b] = saturated(ar + tr);
                    v[b + 1] = saturated(ai + ti);
                }
            }
        }
        return v;
    };
    struct Block {
        const char* what;
        std::vector<int> values, cos, sin;
    };
    std::vector<Block> blocks(2);
    blocks[0].what = "a spread of values and twiddles";
    for (int i = 0; i < 256; ++i) blocks[0].values.push_back(int(i16(u16(i * 0x3b1 + 0x1234))));
    for (int j = 0; j < 64; ++j) {
        blocks[0].cos.push_back(int(i16(u16(0x7fff - j * 0x2ef))));
        blocks[0].sin.push_back(int(i16(u16(j * 0x517 + 0x8000))));
    }
    blocks[1] = {"every word -32768", std::vector<int>(256, -32768), std::vector<int>(64, -32768),
                 std::vector<int>(64, -32768)};
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.what);
        BoardRig board(dcs_board, fill_dcs_rom);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (u32 j = 0; j < 64; ++j) {
            board.write<u16>(data_at(0x780 + j), u16(block.cos[j]));
            board.write<u16>(data_at(0x700 + j), u16(block.sin[j]));
        }
        for (u32 i = 0; i < 256; ++i) board.write<u16>(data_at(0x3800 + i), u16(block.values[i]));
        cpunum_set_reg(0, ADSP2100_REG_PC, 0x0fd);
        board.write<u16>(data_at(0x4f8), 2);
        const std::vector<int> want = expected(block.values, block.cos, block.sin);
        int wrong = 0;
        for (u32 i = 0; i < 256 && wrong < 4; ++i) {
            const int got = int(i16(board.read<u16>(data_at(0x3800 + i))));
            if (got != want[i]) {
                ++wrong;
                ADD_FAILURE() << "word " << i << ": " << got << ", not " << want[i];
            }
        }
    }
}

// Both wirings of the DSP's data map at the first and last word of each range: the two RAMs keep
// their own words, the ROM window shows the selected 4 KB page from its first byte to its last
// (zero-extended) and cannot be written, and the latch answers at 0x3400-0x3403 on the first
// wiring but only at 0x3403 on the second, where the other words neither take the command nor
// send a reply.
void construct_dcs_altmap(MachineDescription& md) {
    williams_dcs_board_add_altmap(md);
    small_screen(md);
}

TEST(WilliamsDcsBoard, EachDataRangeAnswersFromItsFirstToItsLastWord) {
    static constexpr GameRecord first{.name = "dcsmap",
                                      .construct_fn = construct_dcs,
                                      .rom_list = dcs_roms,
                                      .init_fn = williams_dcs_board_init};
    static constexpr GameRecord second{.name = "dcsmap2",
                                       .construct_fn = construct_dcs_altmap,
                                       .rom_list = dcs_roms,
                                       .init_fn = williams_dcs_board_init};
    const auto pages = [](const RomFile& file, std::span<u8> bytes) {
        fill_dcs_rom(file, bytes);
        bytes[2 * 0x1000] = 0xc1;          // page 2's first byte
        bytes[2 * 0x1000 + 0xfff] = 0xc2;  // and its last
        bytes[3 * 0x1000] = 0xd1;
    };
    for (const bool every_latch_word : {true, false}) {
        SCOPED_TRACE(every_latch_word ? "latch at 0x3400-0x3403" : "latch at 0x3403");
        BoardRig board(every_latch_word ? first : second, pages);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const struct {
            u32 word;
            u16 value;
        } ram[] = {{0x0000, 0x1234}, {0x1fff, 0x5678}, {0x3800, 0x9abc}, {0x39ff, 0xdef0}};
        for (const auto& r : ram) board.write<u16>(data_at(r.word), r.value);
        for (const auto& r : ram) EXPECT_EQ(board.read<u16>(data_at(r.word)), r.value) << r.word;

        board.write<u16>(data_at(0x3000), 2);
        board.write<u16>(data_at(0x3001), 3);  // past the bank select
        EXPECT_EQ(board.read<u16>(data_at(0x2000)), 0xc1);
        EXPECT_EQ(board.read<u16>(data_at(0x2fff)), 0xc2);
        board.write<u16>(data_at(0x2000), 0x5555);
        EXPECT_EQ(board.read<u16>(data_at(0x2000)), 0xc1);

        williams_dcs_board_data_w(0x1a5);
        board.run_frames(1);
        if (every_latch_word) {
            EXPECT_EQ(board.read<u16>(data_at(0x3400)), 0xa5);
            EXPECT_EQ(board.read<u16>(data_at(0x3403)), 0xa5);
        } else {
            EXPECT_EQ(board.read<u16>(data_at(0x3400)), 0);
            EXPECT_EQ(board.read<u16>(data_at(0x3402)), 0);
            EXPECT_EQ(board.read<u16>(data_at(0x3404)), 0);
            EXPECT_EQ(williams_dcs_board_control_r() & 0x800, 0);  // not taken yet
            EXPECT_EQ(board.read<u16>(data_at(0x3403)), 0xa5);
        }
        EXPECT_EQ(williams_dcs_board_control_r() & 0x800, 0x800);

        board.write<u16>(data_at(0x3403), 0x11);
        board.run_frames(1);
        EXPECT_EQ(williams_dcs_board_data_r(), 0x11);
        if (!every_latch_word) {
            board.write<u16>(data_at(0x3402), 0x22);
            board.write<u16>(data_at(0x3404), 0x33);
            board.run_frames(1);
            EXPECT_EQ(williams_dcs_board_data_r(), 0x11);
        }
    }
}

}  // namespace
}  // namespace vesk
