// The sound of the System 16 family against its words: each channel's mixing level on a board of
// each wiring (the YM2151 at 40 a side, the N7751's DAC, the uPD7759, System 18's two YM3438 and
// RF5C68, the road boards' Sega PCM and YM2203s, Atomic Point's YM2413); the N7751's bytes at its
// DAC as they stand; and what a machine reset leaves of the custom parts that the program starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "audio/mixer.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/log_capture.h"
#include "support/ram_windows.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

struct Board {
    const char* game;
    std::vector<ChannelLevel> levels;
};

const Board boards[] = {
    {"shinobi", {{"YM2151 #0 Ch", 40}, {"uPD7759", 60}}},
    {"bodyslam", {{"YM2151 #0 Ch", 40}, {"DAC", 100}}},
    {"fantzone", {{"YM2151 #0 Ch", 40}}},
    {"atomicp", {{"YM-2413", 30}}},
    {"shdancer", {{"YM2612(FM) #0", 40}, {"YM2612(FM) #1", 40}, {"RF5C68", 100}}},
    {"outrun", {{"YM2151 #0 Ch", 40}, {"Sega PCM", 50}}},
    {"shangon", {{"YM2151 #0 Ch", 40}, {"Sega PCM", 50}}},
    {"hangon", {{"YM2203 #0 Ch", 50}, {"YM2203 #0 FM", 50}, {"Sega PCM", 50}}},
    {"endurob2",
     {{"YM2203 #0 Ch", 50},
      {"YM2203 #0 FM", 50},
      {"YM2203 #1 Ch", 50},
      {"YM2203 #1 FM", 50},
      {"YM2203 #2 Ch", 50},
      {"YM2203 #2 FM", 50},
      {"Sega PCM", 50}}},
    {"aburner2", {{"YM2151 #0 Ch", 40}, {"Sega PCM", 50}}},
};

TEST(System16Sound, EachChannelHasItsBoardsLevel) {
    for (const Board& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig rig(board.game);
        expect_channel_levels(board.levels);
    }
}

// Each board's sound command, written where the main CPU writes it, read where the sound CPU
// reads it: the Z80's latch at 0xe800 on System 16 (port 0xc0 on it and on System 18, 0x40 on
// the YM2203 boards and After Burner). Golden Axe sends the high byte of its work-RAM word.
TEST(System16Sound, EachBoardsCommandReachesItsSoundCpu) {
    struct Command {
        const char* game;
        u32 address;
        u16 word;
        u8 expected;
        u32 port;  // of the sound CPU, or 0 for its memory at 0xe800
    };
    const Command commands[] = {
        {"shinobi", 0xfe0006, 0x1234, 0x34, 0},     {"shinobi", 0xfe0006, 0x1256, 0x56, 0xc0},
        {"bodyslam", 0xc40000, 0x00a5, 0xa5, 0},    {"fantzone", 0xc40000, 0x005a, 0x5a, 0},
        {"aliensyn", 0xc00006, 0x0033, 0x33, 0},    {"eswat", 0xc42006, 0x0044, 0x44, 0},
        {"tetris", 0xc42006, 0x0045, 0x45, 0},      {"sdi", 0x123406, 0x0046, 0x46, 0},
        {"bayroute", 0xff0006, 0x0047, 0x47, 0},    {"riotcity", 0xf00006, 0x0048, 0x48, 0},
        {"wrestwar", 0xffe08e, 0x0049, 0x49, 0},    {"goldnaxe", 0xffecfc, 0x4a00, 0x4a, 0},
        {"fpoint", 0x600006, 0x004b, 0x4b, 0},      {"passsht", 0xc42006, 0x004c, 0x4c, 0},
        {"dduxbl", 0xc40006, 0x004d, 0x4d, 0},      {"wb3bl", 0xc42006, 0x004e, 0x4e, 0},
        {"tturfbl", 0x600006, 0x004f, 0x4f, 0},     {"hwchamp", 0xfe0006, 0x0050, 0x50, 0},
        {"timscanr", 0xfe0006, 0x0051, 0x51, 0},    {"toryumon", 0xfe0006, 0x0052, 0x52, 0},
        {"altbeast", 0xfe0006, 0x0053, 0x53, 0},    {"aurail", 0xfe0006, 0x0054, 0x54, 0},
        {"alexkidd", 0xc40000, 0x0055, 0x55, 0},    {"mjleague", 0xc40000, 0x0056, 0x56, 0},
        {"astorm", 0xa00006, 0x0057, 0x57, 0xc0},   {"moonwalk", 0xc40006, 0x0058, 0x58, 0xc0},
        {"shdancer", 0xfe0006, 0x0059, 0x59, 0xc0}, {"hangon", 0xe00000, 0x005a, 0x5a, 0x40},
        {"sharrier", 0x140000, 0x005b, 0x5b, 0x40}, {"endurob2", 0x140000, 0x005c, 0x5c, 0x40},
        {"aburner2", 0x0e8006, 0x005d, 0x5d, 0x40},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.address, c.word);
        board.run_frames(1);  // the latch takes the command between two slices
        const u8 read = c.port ? board.in(c.port, 1) : board.read<u8>(0xe800, 1);
        EXPECT_EQ(read, c.expected);
    }
}

// The 16A sound board: a command whose low nibble is not 8 restarts the N7751 with the window
// that the nibble picks and the command's top three bits; the N7751 reads the command back with
// the status bit that its own bus port sets, and its sample bytes at the window plus the address
// that its four offset ports build.
TEST(System16Sound, TheSampleCommandPicksTheWindowAndTheCommandTheN7751Reads) {
    constexpr int z80 = 1;
    constexpr int n7751 = 2;
    BoardRig board("bodyslam");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    samples[0x18123] = 0x77;
    samples[0x00123] = 0x11;
    const auto address_0x123 = [&] {
        const std::pair<u32, u8> nibbles[] = {{0x104, 3}, {0x105, 2}, {0x106, 1}, {0x107, 0}};
        for (const auto& [port, nibble] : nibbles) board.out(port, nibble, n7751);
    };

    board.out(0x80, 0x8e, z80);  // window 0x18000, command 4
    board.run_frames(1);
    EXPECT_EQ(board.in(0x102, n7751), 4 << 4);
    address_0x123();
    board.out(0x102, 0x90, n7751);  // command 1, status set; the window moves to 0x18000
    EXPECT_EQ(board.in(0x102, n7751), 1 << 4 | 0x80);
    EXPECT_EQ(board.in(0x120, n7751), 0x77);

    board.out(0x80, 0x48, z80);  // a low nibble of 8: nothing happens
    board.run_frames(1);
    EXPECT_EQ(board.in(0x102, n7751), 1 << 4 | 0x80);
    EXPECT_EQ(board.in(0x120, n7751), 0x77);

    board.out(0x80, 0x4c, z80);  // window 0, command 2
    board.run_frames(1);
    EXPECT_EQ(board.in(0x102, n7751), 2 << 4 | 0x80);
    board.out(0x102, 0, n7751);
    EXPECT_EQ(board.in(0x120, n7751), 0x11);
}

// Every low nibble of a sample command: 6, 7, 10-15 move the window to 0x10000, 0x14000, 0x8000,
// 0xc000, 0, 0x4000, 0x18000 and 0x1c000; 0-5 and 9 leave it where the command before put it
// (0x18000, from 0x0e) but still restart the N7751 with the command's top three bits; 8 does
// neither. The four offset ports take only their own bits: 0xf3, 0xe2, 0xd1 and 0xfc build 0x123
// (port 7 gives bits 12-13 alone), and 0xff at port 7 then makes it 0x3123.
TEST(System16Sound, EachSampleCommandsLowNibblePicksItsWindow) {
    constexpr int z80 = 1;
    constexpr int n7751 = 2;
    BoardRig board("bodyslam");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    ASSERT_EQ(samples.size(), 0x20000u);
    for (u32 window = 0; window < 0x20000; window += 0x4000) {
        samples[window + 0x123] = u8(0x40 + (window >> 14));
        samples[window + 0x3123] = u8(0x80 + (window >> 14));
    }
    struct Case {
        u8 nibble;
        int window;  // -1: where it was
    };
    constexpr Case cases[] = {{0, -1}, {1, -1},      {2, -1},       {3, -1},
                              {4, -1}, {5, -1},      {6, 0x10000},  {7, 0x14000},
                              {8, -1}, {9, -1},      {10, 0x8000},  {11, 0xc000},
                              {12, 0}, {13, 0x4000}, {14, 0x18000}, {15, 0x1c000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.nibble));
        board.out(0x80, 0x2e, z80);  // window 0x18000, command 1
        board.run_frames(1);
        board.out(0x102, 0x00, n7751);
        const u8 command = u8(0xa0 | c.nibble);  // command 5
        board.out(0x80, command, z80);
        board.run_frames(1);
        EXPECT_EQ(board.in(0x102, n7751), c.nibble == 8 ? 0x00 : 5 << 4);
        for (const auto& [port, data] : {std::pair{0x104u, u8(0xf3)},
                                         {0x105u, u8(0xe2)},
                                         {0x106u, u8(0xd1)},
                                         {0x107u, u8(0xfc)}}) {
            board.out(port, data, n7751);
        }
        board.out(0x102, 0x00, n7751);
        const u32 window = c.window < 0 ? 0x18000 : u32(c.window);
        EXPECT_EQ(board.in(0x120, n7751), 0x40 + (window >> 14));
        board.out(0x107, 0xff, n7751);
        EXPECT_EQ(board.in(0x120, n7751), 0x80 + (window >> 14));
    }
}

// The N7751 starts on a command a moment after the Z80 writes it (0.0003 s), not at the write: read
// at once, its command port still holds the command before; after the frame, the new one.
TEST(System16Sound, TheN7751TakesACommandAMomentAfterTheWrite) {
    constexpr int z80 = 1;
    constexpr int n7751 = 2;
    BoardRig board("bodyslam");
    board.out(0x80, 0x2e, z80);  // command 1
    board.run_frames(1);
    EXPECT_EQ(board.in(0x102, n7751), 1 << 4);
    board.out(0x80, 0xac, z80);  // command 5
    EXPECT_EQ(board.in(0x102, n7751), 1 << 4);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x102, n7751), 5 << 4);
}

// The delay's length: the N7751 takes the command 0.0003 s after the Z80's write. Its command port
// read 0.0001 s, 0.00029 s, 0.00031 s and 0.001 s after the write: the command before (1) until
// 0.0003 s, the new one (5) from then on.
struct CommandLook {
    double after;
    int command;
};
constexpr CommandLook command_looks[] = {{0.0001, 1}, {0.00029, 1}, {0.00031, 5}, {0.001, 5}};
u8 commands_seen[std::size(command_looks)];

void look_at_the_n7751(int look) {
    const CpuContextScope scope(2);
    commands_seen[look] = port_read<u8>(0x102);
}

TEST(System16Sound, TheN7751TakesACommandThreeTenThousandthsOfASecondAfterTheWrite) {
    constexpr int z80 = 1;
    BoardRig board("bodyslam");
    board.out(0x80, 0x2e, z80);  // command 1
    board.run_frames(1);
    board.out(0x80, 0xac, z80);  // command 5
    for (size_t look = 0; look < std::size(command_looks); ++look) {
        timer_fire_once(command_looks[look].after, int(look), look_at_the_n7751);
    }
    board.run_frames(1);
    for (size_t look = 0; look < std::size(command_looks); ++look) {
        EXPECT_EQ(commands_seen[look], command_looks[look].command << 4)
            << command_looks[look].after << " s after the write";
    }
}

// What the program starts in Golden Axe's arithmetic and Heavyweight Champ's channels, a machine
// reset leaves: the comparator's result and mask, the multiplier's operands, a channel's count.
TEST(System16Boards, AResetLeavesTheCustomPartsAsTheProgramLeftThem) {
    {
        BoardRig board("goldnaxa");
        board.write<u16>(0x1e0000, 10);
        board.write<u16>(0x1e0002, 5);
        board.write<u16>(0x1e0004, 7);  // inside: bit 0
        board.write<u16>(0x1e0004, 3);  // outside: the mask doubles all the same
        board.write<u16>(0x1f0000, 300);
        board.write<u16>(0x1f0002, 7);
        board.run_frames(1);
        request_machine_reset();
        board.run_frames(2);
        EXPECT_EQ(board.read<u16>(0x1e0008), 0b001);
        board.write<u16>(0x1e0004, 6);  // inside: bit 2
        EXPECT_EQ(board.read<u16>(0x1e0008), 0b101);
        EXPECT_EQ(board.read<u16>(0x1f0006), 2100);
    }
    {
        BoardRig board("hwchamp");
        set_port(1, 0x01);
        board.write<u16>(0xc43022, 0);  // channel 1: the counter at 7
        board.read<u16>(0xc43022);      // and one bit out, 6
        request_machine_reset();
        board.run_frames(2);
        // Channel 1 is 0xff while button 1 is held: the read is shifted by the 6 left.
        EXPECT_EQ(board.read<u16>(0xc43022), 0xff >> 6);
        EXPECT_EQ(board.read<u16>(0xc43022), 0xff >> 5);
    }
}

// The road boards' memories that both 68000s reach: a word written by one is read by the other
// at the address its own map gives, both ways. After Burner's units B are one set on both buses.
TEST(System16Boards, BothCpusOfEachRoadBoardReachTheirSharedMemories) {
    struct Shared {
        const char* game;
        u32 main, sub;
    };
    const Shared shared[] = {
        {"hangon", 0xc68000, 0xc68000},
        {"hangon", 0xc68ffe, 0xc68ffe},
        {"hangon", 0xc7e000, 0xc7e000},
        {"hangon", 0xc7f002, 0xc7f002},
        {"sharrier", 0x124000, 0xc7c000},
        {"sharrier", 0x127ffe, 0xc7fffe},
        {"sharrier", 0xc68000, 0xc68000},
        {"enduror", 0x124000, 0xc7c000},
        {"enduror", 0x126002, 0xc7e002},
        {"outrun", 0x260000, 0x060000},
        {"outrun", 0x267ffe, 0x067ffe},
        {"shangon", 0xc68000, 0x7e8000},
        {"shangon", 0xc68ffe, 0x7e8ffe},
        {"shangon", 0xc7c000, 0x7fc000},
        {"shangon", 0xc7fbfe, 0x7ffbfe},
        {"aburner2", 0x29c000, 0x09c000},
        {"aburner2", 0x29c000, 0x29c000},
        {"aburner2", 0x2a3ffe, 0x0a3ffe},
        {"aburner2", 0x2ec000, 0x0ec000},
        {"aburner2", 0x2ee000, 0x0ee000},
        // Each block's last word.
        {"hangon", 0xc7fffe, 0xc7fffe},
        {"sharrier", 0xc68ffe, 0xc68ffe},
        {"enduror", 0x127ffe, 0xc7fffe},
    };
    constexpr int sub = 2;
    for (const Shared& s : shared) {
        SCOPED_TRACE(std::string(s.game) + " " + std::to_string(s.main));
        BoardRig board(s.game);
        board.write<u16>(s.main, 0x1234);
        EXPECT_EQ(board.read<u16>(s.sub, sub), 0x1234);
        board.write<u16>(s.sub, 0xa55a, sub);
        EXPECT_EQ(board.read<u16>(s.main), 0xa55a);
    }
    BoardRig board("aburner2");
    board.write<u16>(0x2e0000, 300);
    board.write<u16>(0x2e0002, 0xfff9);  // -7
    EXPECT_EQ(board.read<u16>(0x0e0006, sub), u16(-2100));
    EXPECT_EQ(board.read<u16>(0x0e0004, sub), 0xffff);
    EXPECT_EQ(board.read<u16>(0x0e0006), 0);  // unit A stays apart
}

// The variants' RAM windows (other than the standard map's), each from its first word to its last
// and the first word past it: Atomic Point's sprite RAM over 0x440000-0x44ffff and its word at
// 0xc40000; the extra RAM of Heavyweight Champ, Aurail, Golden Axe (both maps), Toryumon, Wrestle
// War, Riot City, Bay Route and Tough Turf; the bootlegs' scroll RAM; Tetris's page registers;
// E-Swat's longer text RAM; System 18's tile-bank RAM behind Alien Storm's I/O rows and Moon
// Walker's other RAM.
TEST(System16Boards, EachVariantsRamWindowsHoldTheirWordsFromTheFirstToTheLast) {
    const RamWindowCase cases[] = {
        {"atomicp", {{0x440000, 0x44fffe}, {0xc40000, 0xc40000}}},
        {"hwchamp", {{0x3f0000, 0x3ffffe}}},
        {"aurail", {{0x3f0000, 0x3ffffe}, {0xfc0000, 0xfc0ffe}}},
        {"goldnaxe", {{0x1f0000, 0x1f0002}}},
        {"goldnaxa", {{0x1f2000, 0x1f2002}}},
        {"toryumon", {{0x3e2000, 0x3e2002}}},
        {"wrestwar", {{0x400000, 0x400002}}},
        {"riotcity", {{0xf20000, 0xf20ffe}}},
        {"bayroute", {{0x500000, 0x503ffe}}},
        {"tturf", {{0x200000, 0x203ffe}}},
        {"dduxbl", {{0xc46000, 0xc4603e}}},
        {"wb3bl", {{0xc46000, 0xc4601e}}},
        {"tturfbl", {{0xc46000, 0xc4601e}}},
        {"tetris", {{0x418000, 0x41803e}}},
        {"eswat", {{0x410000, 0x418ffe}}},
        {"astorm", {{0xa0000e, 0xa0fffe}, {0xc00000, 0xc0fffe}}},
        {"moonwalk", {{0xc00000, 0xc0fffe}, {0xe40000, 0xe4fffe}, {0xfe0000, 0xfefffe}}},
    };
    expect_ram_windows(cases);
}

// Atomic Point's YM2413 at 0x080000-0x080003 through the words' high bytes: word 0 the register
// select, word 1 the data; a low byte alone, and the word past the window, reach nothing.
// The variants' no-op rows take their accesses without a word to the log, where the words beside
// them, which no row of the board's map names, are logged as unmapped: Major League's, Alex Kidd's
// and SDI's read of 0xc60000; Atomic Point's and Wonder Boy III's writes to 0x3f0000-0x3f0003,
// Fantasy Zone's to 0xc60000-0xc60003; E-Swat's write to 0xc80000, Golden Axe's to 0xc43000,
// Heavyweight Champ's to 0xc43034; Tetris's, Shinobi's and Wrestle War's words both ways.
TEST(System16Boards, EachNoOpRowTakesItsAccessesWithoutALogLine) {
    struct Case {
        const char* game;
        u32 address;
        bool write;
        bool logged;
    };
    constexpr Case cases[] = {
        {"mjleague", 0xc5fffe, false, true}, {"mjleague", 0xc60000, false, false},
        {"mjleague", 0xc60002, false, true}, {"alexkidd", 0xc60000, false, false},
        {"alexkidd", 0xc60002, false, true}, {"sdi", 0xc60000, false, false},
        {"sdi", 0xc60002, false, true},      {"atomicp", 0x3efffe, true, true},
        {"atomicp", 0x3f0000, true, false},  {"atomicp", 0x3f0002, true, false},
        {"atomicp", 0x3f0004, true, true},   {"wb3", 0x3f0000, true, false},
        {"wb3", 0x3f0002, true, false},      {"wb3", 0x3f0004, true, true},
        {"fantzone", 0xc60000, true, false}, {"fantzone", 0xc60002, true, false},
        {"fantzone", 0xc60004, true, true},  {"eswat", 0xc80000, true, false},
        {"eswat", 0xc80002, true, true},     {"goldnaxe", 0xc43000, true, false},
        {"goldnaxe", 0xc43002, true, true},  {"hwchamp", 0xc43034, true, false},
        {"hwchamp", 0xc43036, true, true},   {"tetris", 0xc43034, true, false},
        {"tetris", 0xc43034, false, false},  {"tetris", 0xc43036, false, true},
        {"tetris", 0xc80000, true, false},   {"tetris", 0xc80000, false, false},
        {"tetris", 0xc80002, true, true},    {"shinobi", 0xc43000, true, false},
        {"shinobi", 0xc43000, false, false}, {"shinobi", 0xc43002, false, true},
        {"wrestwar", 0xc43034, true, false}, {"wrestwar", 0xc43034, false, false},
        {"wrestwar", 0xc43036, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " " << std::hex << c.address << (c.write ? " written" : " read"));
        BoardRig board(c.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        LogCapture log;
        if (c.write) {
            board.write<u16>(c.address, 0x5a5a);
        } else {
            EXPECT_EQ(board.read<u16>(c.address), 0);
        }
        const std::string text = log.text();
        EXPECT_EQ(text.find("unmapped") != std::string::npos, c.logged) << text;
    }
}

TEST(System16Sound, AtomicPointsYm2413TakesTheHighBytesOfItsTwoWords) {
    BoardRig board("atomicp");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const auto chip = [] {
        const std::vector<u8> image = state_image_save();
        const auto registers = state_entry<std::array<u8, 0x39>>(image, "YM2413 0 registers");
        return std::tuple{state_entry<u8>(image, "YM2413 0 address"), registers[0x20],
                          registers[0x21]};
    };
    board.write<u16>(0x080000, 0x2000);
    board.write<u16>(0x080002, 0x5a00);
    EXPECT_EQ(chip(), std::tuple(u8(0x20), u8(0x5a), u8(0x00)));
    board.write(0x080001, u8(0x21));  // the select's low byte
    board.write(0x080003, u8(0x77));  // the data's low byte
    EXPECT_EQ(chip(), std::tuple(u8(0x20), u8(0x5a), u8(0x00)));
    board.write(0x080000, u8(0x21));  // the select's high byte alone
    board.write(0x080002, u8(0x3c));
    EXPECT_EQ(chip(), std::tuple(u8(0x21), u8(0x5a), u8(0x3c)));
    board.write<u16>(0x080004, 0x2000);  // past the window
    board.write<u16>(0x080006, 0x1100);
    EXPECT_EQ(chip(), std::tuple(u8(0x21), u8(0x5a), u8(0x3c)));
}

// The 16B sound board's bank: 0x10000 on in the Z80's region, in steps of 0x4000 by the value at
// port 0x40, kept inside it by the mask of its size (0x1ffff for 0x30000 bytes).
TEST(System16Sound, TheSampleBankStepsByItsValueWithinTheRegionsMask) {
    constexpr int z80 = 1;
    BoardRig board("shinobi");
    const std::span<u8> sound = region_bytes(REGION_TYPE_CPU2);
    ASSERT_EQ(sound.size(), 0x30000u);
    sound[0x24000] = 0x5a;
    sound[0x18000] = 0xa5;
    board.out(0x40, 0x05, z80);
    EXPECT_EQ(board.read<u8>(0x8000, z80), 0x5a);
    board.out(0x40, 0x0a, z80);  // 0x28000 within 0x1ffff is 0x8000
    EXPECT_EQ(board.read<u8>(0x8000, z80), 0xa5);
}

// Out Run's eight bytes between the main CPU and the Z80: words big-endian on the main side, each
// half written alone, the command at 0xffff06 into byte 0; the Z80 polls them at 0xf800.
TEST(System16Sound, OutRunsSharedBytesAreTheZ80sAt0xf800) {
    constexpr int z80 = 1;
    BoardRig board("outrun");
    board.write<u16>(0x060900, 0x1234);
    EXPECT_EQ(board.read<u8>(0xf800, z80), 0x12);
    EXPECT_EQ(board.read<u8>(0xf801, z80), 0x34);
    board.write<u8>(0x060902, 0x56);  // the high half alone
    EXPECT_EQ(board.read<u8>(0xf802, z80), 0x56);
    EXPECT_EQ(board.read<u8>(0xf803, z80), 0x00);
    board.write<u16>(0xffff06, 0xff77);
    EXPECT_EQ(board.read<u8>(0xf800, z80), 0x77);
    board.write<u8>(0xf806, 0x99, z80);
    EXPECT_EQ(board.read<u16>(0x060906), 0x9900);
}

// Each road board's eight sound bytes from the first to the last, and the words either side of
// them: Out Run's at 0x060900-0x060907 and Super Hang-On's at 0x20c640-0x20c647, both inside the
// work RAM, which keeps the words beside them to itself; the Z80 sees the bytes at 0xf800-0xf807.
TEST(System16Sound, EachRoadBoardsSoundBytesFromTheFirstToTheLast) {
    constexpr int z80 = 1;
    for (const auto& [game, base] : {std::pair{"outrun", 0x060900u}, {"shangon", 0x20c640u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write<u16>(base - 2, 0x1111);
        board.write<u16>(base, 0x2233);
        board.write<u16>(base + 6, 0x4455);
        board.write<u16>(base + 8, 0x6677);
        EXPECT_EQ(board.read<u8>(0xf800, z80), 0x22);
        EXPECT_EQ(board.read<u8>(0xf801, z80), 0x33);
        EXPECT_EQ(board.read<u8>(0xf806, z80), 0x44);
        EXPECT_EQ(board.read<u8>(0xf807, z80), 0x55);
        EXPECT_EQ(board.read<u8>(0xf808, z80), 0x00);
        EXPECT_EQ(board.read<u16>(base - 2), 0x1111);
        EXPECT_EQ(board.read<u16>(base + 8), 0x6677);
        board.write<u8>(0xf807, 0x99, z80);
        EXPECT_EQ(board.read<u16>(base + 6), 0x4499);
    }
}

}  // namespace
}  // namespace vesk
