// A probe of the links between the CPUs of the G80, Zaxxon, Super Locomotive and Angel Kids boards
// (each command where the sound CPU reads it, Monster Bash's speech processor's ports and its ROM
// address), of what a machine reset leaves of each board, and of what a loaded state shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/input_port.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "cpu/i8039/i8039.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/interrupt_log.h"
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

// A Z80 program in place of the board's: it opens its interrupts (and the board's enable, where it
// has one) and waits; each IRQ (RST 38h in mode 1) counts at `counters`, each NMI at the byte
// after.
RomFiller counting_program(u16 counters, std::vector<u8> enable) {
    return [counters, enable](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
        std::fill_n(bytes.begin(), std::min<size_t>(bytes.size(), 0x100), 0);
        const u8 lo = u8(counters), hi = u8(counters >> 8), stack = u8(hi + 1);
        std::vector<u8> start{0x31, 0x00, stack, 0x21, lo, hi, 0xed, 0x56};
        start.insert(start.end(), enable.begin(), enable.end());
        start.insert(start.end(), {0xfb, 0x18, 0xfe});
        std::ranges::copy(start, bytes.begin());
        const u8 irq[] = {0x34, 0xfb, 0xed, 0x4d};
        std::ranges::copy(irq, bytes.begin() + 0x38);
        const u8 nmi[] = {0xf5, 0x3a, u8(lo + 1), hi, 0x3c, 0x32, u8(lo + 1), hi, 0xf1, 0xed, 0x45};
        std::ranges::copy(nmi, bytes.begin() + 0x66);
    };
}

// Over a second of frames: the IRQs and NMIs the main CPU takes, with the service switch off and
// on where the board turns its interrupt into an NMI.
TEST(SegaBoardsProbe, EachMainCpuTakesItsInterruptsAsItsBoardGives) {
    struct Case {
        const char* game;
        u16 counters;
        std::vector<u8> enable;  // the program's writes to the enable, which starts on
        int frames;
        int service_port;  // -1 for none
        int irqs, nmis;    // with the switch off; on, the count moves to the NMIs
    };
    const Case cases[] = {
        {"spacfury", 0xc800, {}, 40, 5, 40, 0},
        {"zektor", 0xc800, {}, 40, 5, 40, 0},
        {"astrob", 0xc800, {}, 60, 5, 60, 0},
        {"monsterb", 0xc800, {}, 60, 5, 60, 0},
        {"zaxxon", 0x6000, {0x3e, 0x01, 0x32, 0xf0, 0xff}, 60, 5, 60, 0},
        {"futspy", 0x6000, {0x3e, 0x01, 0x32, 0xf0, 0xe0}, 60, 5, 60, 0},
        {"congo", 0x8000, {0x3e, 0x01, 0x32, 0x1f, 0xc0}, 60, 5, 60, 0},
        {"turbo", 0xf000, {}, 60, -1, 60, 0},
        {"subroc3d", 0xb000, {}, 60, -1, 60, 0},
        {"suprloco", 0xf800, {}, 60, -1, 60, 0},
        {"appoooh", 0xe000, {0x3e, 0x01, 0xd3, 0x04}, 60, -1, 0, 60},
        {"appoooh", 0xe000, {0x3e, 0x00, 0xd3, 0x04}, 60, -1, 0, 0},
        {"bankp", 0xe000, {0x3e, 0x10, 0xd3, 0x07}, 60, -1, 0, 60},
        {"bankp", 0xe000, {0x3e, 0xef, 0xd3, 0x07}, 60, -1, 0, 0},
        {"zaxxon", 0x6000, {0xaf, 0x32, 0xf0, 0xff}, 60, -1, 0, 0},
        {"dotrikun", 0x8000, {}, 60, -1, 60, 0},
        {"angelkds", 0xc000, {}, 60, -1, 60, 0},
    };
    for (const Case& c : cases) {
        for (const bool service : {false, true}) {
            if (service && c.service_port < 0) continue;
            SCOPED_TRACE(testing::Message() << c.game << (service ? " in service mode" : ""));
            BoardRig board(c.game, counting_program(c.counters, c.enable));
            if (service) set_port(c.service_port, 1);
            board.run_frames(c.frames);
            const int irqs = board.read(c.counters), nmis = board.read(c.counters + 1u);
            EXPECT_NEAR(irqs, service ? 0 : c.irqs, 1);
            EXPECT_NEAR(nmis, service ? c.irqs : c.nmis, 1);
        }
    }
}

// The Deniam 68000 takes level 4 once a frame, on both boards.
TEST(SegaBoardsProbe, DeniamsMainCpuTakesLevelFourEachFrame) {
    for (const char* game : {"logicpro", "logicpr2"}) {
        SCOPED_TRACE(game);
        const InterruptLog log{0xfffff0, 0xff0000};
        BoardRig board(game, log.program());
        board.run_frames(5);  // the first frame's ends before the program opens its levels
        EXPECT_EQ(log.taken(board, 5), (std::vector<u16>{4, 4, 4, 4, 0}));
    }
}

// Sindbad Mystery's sound CPU reaches its SN76496s with their data lines in the other order: 0x0b
// is 0xd0 to the chip, a latch of register 5; 0x07 is 0xe0, register 6. Congo Bongo's take their
// bytes as written.
TEST(SegaBoardsProbe, SindbadMysterysChipsTakeTheirBytesReversed) {
    struct Case {
        const char* game;
        u32 address;
        u8 data;
        int chip;
        int latched;
    };
    // The second chips', whose entries do not begin the state's image.
    for (const Case c : {Case{"sindbadm", 0xc000, 0x07, 1, 6}, Case{"sindbadm", 0xc000, 0x0b, 1, 5},
                         Case{"congo", 0xa000, 0xe0, 1, 6}, Case{"congo", 0xa000, 0xd0, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
        board.write(c.address, c.data, 1);
        const std::string entry = "SN76496 " + std::to_string(c.chip) + " last_register";
        EXPECT_EQ(state_entry<u8>(state_image_save(), entry), c.latched);
    }
}

// The G80 spinner: each read adds the dial's movement d (d below 128), or 0x80 - d the other way,
// to a count that the port gives inverted, doubled, with the direction in bit 0.
TEST(SegaBoardsProbe, TheSpinnerCountsItsMovementEitherWay) {
    BoardRig board("zektor");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    set_port(8, 5);
    EXPECT_EQ(board.in(0xfc), u8(~(5 * 2)));
    EXPECT_EQ(board.in(0xfc), u8(~(10 * 2)));
    set_port(8, 0xfb);  // 5 the other way: the count 10 + 0x80 - 0xfb
    EXPECT_EQ(board.in(0xfc), u8(~(((10 + 0x80 - 0xfb) * 2) | 1)));
    board.out(0xf8, 0x01);  // the buttons in its place, the count left as it is
    EXPECT_EQ(board.in(0xfc), u8(input_port_read(4)));
    set_port(8, 0);
    board.out(0xf8, 0x00);
    EXPECT_EQ(board.in(0xfc), u8(~(((10 + 0x80 - 0xfb) * 2) | 1)));
}

// The same with the dial turned by its keys (the dial centres itself, so the port gives each
// frame's turn): right for three frames, still, then left for two, with a read of the count at
// the end of each frame. The count follows the board's arithmetic from whatever the port gives at
// the read: d below 128 added, else 0x80 - d; the direction bit 1 for a turn to the left (d of 128
// and above), kept while the dial stands.
TEST(SegaBoardsProbe, TheSpinnerCountsTheDialTurnedByItsKeys) {
    BoardRig board("zektor");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    int count = 0, direction = 0;
    const std::optional<InputCode> keys[] = {KEY_RIGHT,    KEY_RIGHT, KEY_RIGHT,
                                             std::nullopt, KEY_LEFT,  KEY_LEFT};
    bool turned[2] = {false, false};  // right, left
    for (const std::optional<InputCode>& key : keys) {
        fake_host.release(KEY_RIGHT);
        fake_host.release(KEY_LEFT);
        if (key) fake_host.hold(*key);
        board.run_frames(1);
        const int d = int(input_port_read(8) & 0xff);
        if (d != 0) {
            direction = d >> 7;
            count += d < 128 ? d : 0x80 - d;
            turned[direction] = true;
        }
        EXPECT_EQ(board.in(0xfc), u8(~(count * 2 | direction))) << "d " << d;
    }
    fake_host.release(KEY_LEFT);
    EXPECT_TRUE(turned[0]);
    EXPECT_TRUE(turned[1]);
}

// Read in the middle of a frame, the dial gives the part of the frame's turn made so far: a read at
// a fraction f of the frame gives previous + trunc(f x |current - previous|), signed (the core's
// analog read), and the spinner adds what it gives. The dial centres itself, so each frame goes
// from the last frame's place to the turn of this one: right (10, the key delta), then still (10
// back to 0), then left (0 to -10); two reads a frame, at 0.35 and 0.85 of it.
struct SpinnerRead {
    int dial;  // at the read, worked out by hand
    u8 port_8 = 0, port_fc = 0;
};
SpinnerRead spinner_reads[2];
BoardRig* spinner_board = nullptr;

void read_the_spinner(int read) {
    spinner_reads[read].port_8 = u8(input_port_read(8));
    spinner_reads[read].port_fc = spinner_board->in(0xfc);
}

TEST(SegaBoardsProbe, TheSpinnerReadInMidFrameTakesThePartOfTheTurnMadeSoFar) {
    BoardRig board("zektor");
    spinner_board = &board;
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.run_frames(1);  // the dial at rest from the start
    // The keys are polled at a frame's end: a key held in one frame turns the dial in the next.
    fake_host.hold(KEY_RIGHT);
    board.run_frames(1);
    struct Frame {
        int dial[2];                   // at 0.35 and 0.85 of the frame
        std::optional<InputCode> key;  // held in it, for the next
    };
    const Frame frames[] = {
        {{3, 8}, std::nullopt},    // 0 to 10: 3.5 and 8.5 of it
        {{7, 2}, KEY_LEFT},        // 10 to 0
        {{-3, -8}, std::nullopt},  // 0 to -10
        {{-7, -2}, std::nullopt},  // -10 to 0
    };
    int count = 0, direction = 0;
    for (const Frame& f : frames) {
        fake_host.release(KEY_RIGHT);
        fake_host.release(KEY_LEFT);
        if (f.key) fake_host.hold(*f.key);
        constexpr double frame = 1 / 40.0;
        timer_fire_once(0.35 * frame, 0, read_the_spinner);
        timer_fire_once(0.85 * frame, 1, read_the_spinner);
        board.run_frames(1);
        for (int read = 0; read < 2; ++read) {
            SCOPED_TRACE(testing::Message() << "dial " << f.dial[read]);
            const u8 d = u8(f.dial[read]);
            if (d != 0) {
                direction = d >> 7;
                count += d < 128 ? d : 0x80 - d;
            }
            EXPECT_EQ(spinner_reads[read].port_8, d);
            EXPECT_EQ(spinner_reads[read].port_fc, u8(~(count * 2 | direction)));
        }
    }
    spinner_board = nullptr;
}

}  // namespace
}  // namespace vesk
