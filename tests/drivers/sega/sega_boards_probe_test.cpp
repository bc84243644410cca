// A probe of the links between the CPUs of the G80, Zaxxon, Super Locomotive and Angel Kids boards
// (each command where the sound CPU reads it, Monster Bash's speech processor's ports and its ROM
// address), of what a machine reset leaves of each board, and of what a loaded state shows.
#include <gtest/gtest.h>

#include <functional>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/i8039/i8039.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// The main CPU's command, read where the sound CPU's map reads it.
TEST(SegaBoardsProbe, EachCommandReachesTheSoundCpuWhereItReadsIt) {
    struct Case {
        const char* game;
        bool port;  // the main CPU writes a port, else memory
        u32 address;
        u8 command;
        bool sound_port;  // the sound CPU reads a port, else memory
        u32 sound_address;
    };
    const Case cases[] = {
        {"sindbadm", true, 0x80, 0x5a, false, 0xe000},
        {"congo", false, 0xc038, 0x3c, false, 0x8000},
        {"congo", false, 0xc038, 0x3d, false, 0x8003},
        {"suprloco", false, 0xe800, 0x77, false, 0xe000},
        {"angelkds", true, 0xc0, 0x11, true, 0x80},
        {"angelkds", true, 0xc3, 0x44, true, 0x83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        if (c.port) {
            board.out(c.address, c.command);
        } else {
            board.write(c.address, c.command);
        }
        board.run_frames(1);
        const u8 read =
            c.sound_port ? board.in(c.sound_address, 1) : board.read(c.sound_address, 1);
        EXPECT_EQ(read, c.command);
    }
}

// Monster Bash: the main CPU's port 0x0e gives the N7751 its command's low three bits at port 2's
// bits 4-6; the N7751's port 2 write sets the command back, the busy bit (read at main port 0x0e
// as 0x10) and port 2's bit 7. Ports 4-6 set the speech ROM's address four bits each, and port
// 7's bit 1 at 0 its upper 4 KB; the bus reads the byte there.
TEST(SegaBoardsProbe, MonsterBashsSpeechProcessorReadsItsCommandAndItsRom) {
    BoardRig board("monsterb", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i ^ i >> 8);
    });
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
    EXPECT_EQ(board.in(0x0e), 0x00);
    board.out(0x0e, 0x0d);
    EXPECT_EQ(board.in(MCS48_PORT_P2, 1), 0x50);
    board.out(MCS48_PORT_P2, 0xb0, 1);
    EXPECT_EQ(board.in(0x0e), 0x10);
    EXPECT_EQ(board.in(MCS48_PORT_P2, 1), 0xb0);
    board.out(MCS48_PORT_P2, 0x20, 1);
    EXPECT_EQ(board.in(0x0e), 0x00);
    EXPECT_EQ(board.in(MCS48_PORT_P2, 1), 0x20);

    board.out(MCS48_PORT_P4, 0xf3, 1);
    board.out(MCS48_PORT_P5, 0x1a, 1);
    board.out(MCS48_PORT_P6, 0x25, 1);
    board.out(MCS48_PORT_P7, 0x02, 1);  // the lower 4 KB
    EXPECT_EQ(board.in(MCS48_PORT_BUS, 1), u8(0x5a3 ^ 0x05));
    board.out(MCS48_PORT_P7, 0x00, 1);  // the upper
    EXPECT_EQ(board.in(MCS48_PORT_BUS, 1), u8(0x15a3 ^ 0x15));
    board.out(MCS48_PORT_P4, 0x08, 1);
    EXPECT_EQ(board.in(MCS48_PORT_BUS, 1), u8(0x15a8 ^ 0x15));
}

// A machine reset in the middle of a run: what the boards' resets set again, and what they keep.
TEST(SegaBoardsProbe, AResetLeavesWhatTheBoardsResetsDoNotSet) {
    struct Case {
        const char* name;
        const char* game;
        std::function<void(BoardRig&)> before;
        std::function<void(BoardRig&)> after;  // its expectations
    };
    const Case cases[] = {
        {"the G80 multiplier is never reset", "zektor",
         [](BoardRig& b) {
             b.out(0xbd, 0x12);
             b.out(0xbe, 0x34);
         },
         [](BoardRig& b) {
             EXPECT_EQ(b.in(0xbe), 0xa8);
             EXPECT_EQ(b.in(0xbe), 0x03);
         }},
        {"Monster Bash's busy bit is never reset", "monsterb",
         [](BoardRig& b) { b.out(MCS48_PORT_P2, 0x80, 1); },
         [](BoardRig& b) { EXPECT_EQ(b.in(0x0e), 0x10); }},
        {"Turbo's digits stay; the 8279's pointer and stepping start again", "turbo",
         [](BoardRig& b) {
             b.write(0xfc01, 0x93);  // pair 3, stepping on
             b.write(0xfc00, 0x21);
         },
         [](BoardRig&) {
             const std::vector<u8> image = state_image_save();
             const size_t digits = state_entry_offset(image, "turbo_leds 0 0");
             ASSERT_LT(digits + 8, image.size());
             EXPECT_EQ(image[digits + 6], 1);
             EXPECT_EQ(image[digits + 7], 2);
             EXPECT_EQ(state_entry<u8>(image, "turbo_leds 0 1"), 0);
             EXPECT_EQ(state_entry<u8>(image, "turbo_leds 0 2"), 0);
         }},
        {"Buck Rogers' status is 0x80 and its command 0 again", "buckrog",
         [](BoardRig& b) {
             b.write(0xc803, 0x89);  // port C in: the status
             b.write(0xc800, 0x5c);
             EXPECT_EQ(b.read(0xc802) & 0x80, 0x00);
         },
         [](BoardRig& b) {
             EXPECT_EQ(b.read(0xc802) & 0x80, 0x80);  // its ports inputs again
             EXPECT_EQ(b.in(0x00, 1), 0x00);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board(c.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        c.before(board);
        board.run_frames(1);
        request_machine_reset();
        board.run_frames(1);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        if (cpu_count > 1) cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
        c.after(board);
    }
}

// A state saved with one page and loaded after the program chose another shows the saved one:
// Deniam's pages are read from its text RAM, and the layer drawn again.
TEST(SegaBoardsProbe, ALoadedStateShowsTheSavedPages) {
    BoardRig board("logicpro");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.write<u16>(0xc40002, 0x20);
    board.write<u16>(0x410000 + 2 * 0x56, 0x0003);
    board.write<u16>(0x410000 + 2 * 0x52, 13);
    // Colour 1: its pen 0 at the tile's top right, which the text over it leaves clear.
    board.write<u16>(0x400000 + 2 * (3 * 2048 + 5 * 64 + 30), 0x0040);
    board.draw();
    const u32 saved = board.color_at(247, 40);
    const std::vector<u8> image = state_image_save();
    board.write<u16>(0x410000 + 2 * 0x56, 0x0004);
    board.draw();
    EXPECT_NE(board.color_at(247, 40), saved);
    ASSERT_TRUE(state_image_load(image));
    board.draw();
    EXPECT_EQ(board.color_at(247, 40), saved);
}

}  // namespace
}  // namespace vesk
