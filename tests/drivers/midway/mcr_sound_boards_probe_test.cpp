// The MCR sound boards' decodes: each command's bits on the board's PIA as the board wires them,
// and each PIA and RAM window at its first and last address and the first one past it.
//
// The CSD takes a command's low four bits on port B and strobes CA1 high while bit 4 is 0; the SG
// and TCS take bits 1-4 on port B and strobe CA1 with bit 0 low; the SNT takes the low four bits
// inverted on port A and strobes CB1 high while bit 4 is 0. The 68000 boards see their PIA in the
// high byte of each word; the CSD, SG and TCS number its registers port A, port B, control A,
// control B; the SNT's PIAs port A, control A, port B, control B.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "audio/speech/tms5220.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/midway/mcr.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

struct Pia {
    int cpu;
    u32 base;
    bool word_wide;  // a 68000's PIA: register n in the high byte of the word at base + 2n
    bool alternate;  // port A, port B, control A, control B

    u32 address(u32 reg) const { return base + (word_wide ? 2 * reg : reg); }
    u32 data_reg(bool b) const { return alternate ? u32(b) : 2 * u32(b); }
    u32 control_reg(bool b) const { return alternate ? 2 + u32(b) : 1 + 2 * u32(b); }

    void write(BoardRig& board, u32 reg, u8 data) const {
        if (word_wide) {
            board.write<u16>(address(reg), u16(data << 8), cpu);
        } else {
            board.write(address(reg), data, cpu);
        }
    }
    u8 read(BoardRig& board, u32 reg) const {
        return word_wide ? u8(board.read<u16>(address(reg), cpu) >> 8)
                         : board.read(address(reg), cpu);
    }
};

struct CommandRow {
    u8 data;
    u8 port;      // what the command port reads
    bool strobe;  // the strobe line's level
};

struct CommandBoard {
    const char* game;
    void (*command_w)(u32, u8);
    Pia pia;
    bool port_b;    // the command's bits on port B, else on port A
    bool strobe_b;  // the strobe on CB1, else on CA1
    u8 strobe_bit;  // the command's bit that the strobe follows
    std::vector<CommandRow> rows;
};

// Each row is sent after a command that leaves the strobe at the other level, with the PIA set to
// flag the edge toward the row's level: the flag shows the line reached it.
TEST(McrSoundBoardsProbe, EachCommandReachesItsPiaAsTheBoardWiresIt) {
    const CommandBoard boards[] = {
        {"zwackery",
         csd_command_w,
         {1, 0x018000, true, true},
         true,
         false,
         0x10,
         {{0x05, 0x05, true}, {0x1a, 0x0a, false}, {0xef, 0x0f, true}, {0x00, 0x00, true}}},
        {"rampage",
         sg_command_w,
         {1, 0x060000, true, true},
         true,
         false,
         0x01,
         {{0x0a, 0x05, true}, {0x1f, 0x0f, false}, {0xe1, 0x00, false}, {0x20, 0x00, true}}},
        {"demoderb",
         tcs_command_w,
         {1, 0x4000, false, true},
         true,
         false,
         0x01,
         {{0x0a, 0x05, true}, {0x1f, 0x0f, false}, {0xe1, 0x00, false}, {0x20, 0x00, true}}},
        {"demoderb",
         tcs_command_w,
         {1, 0x6000, false, true},
         true,
         false,
         0x01,
         {{0x12, 0x09, true}, {0x07, 0x03, false}}},
        {"dotron",
         snt_command_w,
         {2, 0x0080, false, false},
         false,
         true,
         0x10,
         {{0x03, 0x0c, true}, {0x1c, 0x03, false}, {0xf0, 0x0f, false}, {0xea, 0x05, true}}},
    };
    for (const CommandBoard& b : boards) {
        BoardRig board(b.game);
        hold_cpus();
        const Pia& pia = b.pia;
        const u32 port = pia.data_reg(b.port_b), strobe = pia.control_reg(b.strobe_b);
        pia.write(board, pia.control_reg(b.port_b), 0x00);
        pia.write(board, port, 0x00);  // every line an input
        pia.write(board, pia.control_reg(b.port_b), 0x04);
        for (const CommandRow& row : b.rows) {
            SCOPED_TRACE(testing::Message() << b.game << " at " << std::hex << pia.base
                                            << ", command " << u32(row.data));
            // The data register selected, and the edge toward the row's level flagged.
            pia.write(board, strobe, row.strobe ? 0x06 : 0x04);
            b.command_w(0, u8(row.data ^ b.strobe_bit));  // the strobe at the other level
            board.run_frames(1);
            pia.read(board, pia.data_reg(b.strobe_b));  // clears the flags
            b.command_w(0, row.data);
            board.run_frames(1);
            EXPECT_TRUE(pia.read(board, strobe) & 0x80) << "the strobe did not reach its level";
            EXPECT_EQ(pia.read(board, port), row.port);
        }
    }
}

// Zwackery's main board sends the CSD its commands through its third PIA (0x108000-0x108007, the
// low byte of each word, the standard order): port A's high nibble is the command's low four bits,
// and CA2, an output the program sets, its bit 4. Nibble 5 with CA2 going high sends 0x15: the
// CSD's port B reads 5 and its CA1 falls (flagged on the falling edge); nibble 0xa with CA2 going
// low sends 0x0a.
TEST(McrSoundBoardsProbe, ZwackerysCommandsComeThroughItsThirdPia) {
    BoardRig board("zwackery");
    hold_cpus();
    const Pia csd{1, 0x018000, true, true};
    csd.write(board, csd.control_reg(true), 0x00);
    csd.write(board, csd.data_reg(true), 0x00);  // every line an input
    csd.write(board, csd.control_reg(true), 0x04);
    csd.write(board, csd.control_reg(false), 0x04);  // CA1 flagged as it falls
    const auto pia3 = [&](u32 reg, u8 data) { board.write<u16>(0x108000 + 2 * reg, data); };
    pia3(1, 0x00);
    pia3(0, 0xff);  // port A all outputs
    pia3(1, 0x3c);  // port A selected; CA2 an output, high
    pia3(1, 0x34);  // and low: a command 0x00 leaves CA1 high
    pia3(0, 0x50);
    board.run_frames(1);
    csd.read(board, csd.data_reg(false));  // clears the flags
    pia3(1, 0x3c);                         // CA2 high
    board.run_frames(1);
    EXPECT_EQ(csd.read(board, csd.data_reg(true)) & 0x0f, 0x05);
    EXPECT_TRUE(csd.read(board, csd.control_reg(false)) & 0x80) << "CA1 fell";
    pia3(0, 0xa0);
    pia3(1, 0x34);  // CA2 low
    board.run_frames(1);
    EXPECT_EQ(csd.read(board, csd.data_reg(true)) & 0x0f, 0x0a);
}

// A window: the PIA's direction register A at its first address and control register B at its
// last, each holding a value of its own; a write to the first address past them reaches neither.
// RAM: its first and last byte, and the first past it not RAM.
struct Window {
    const char* game;
    Pia pia;
    u32 ram_first, ram_last;
    bool ram_ends_the_map;  // a 68000 board; an 8-bit CPU's unmapped addresses reach its memory
};

TEST(McrSoundBoardsProbe, EachPiaAndRamAnswersAtItsWindowsEnds) {
    const Window windows[] = {
        {"zwackery", {1, 0x018000, true, true}, 0x01c000, 0x01cfff, true},
        {"rampage", {1, 0x060000, true, true}, 0x070000, 0x070fff, true},
        {"demoderb", {1, 0x4000, false, true}, 0x0000, 0x07ff, false},
        {"demoderb", {1, 0x6000, false, true}, 0x0000, 0x07ff, false},
        {"dotron", {2, 0x0080, false, false}, 0x0000, 0x007f, false},
        {"dotron", {2, 0x0090, false, false}, 0x0000, 0x007f, false},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(testing::Message() << w.game << " at " << std::hex << w.pia.base);
        BoardRig board(w.game);
        hold_cpus();
        const Pia& pia = w.pia;
        pia.write(board, 0, 0x00);  // control A at 0 on the standard order: direction selected
        pia.write(board, pia.control_reg(false), 0x00);
        pia.write(board, pia.data_reg(false), 0xa5);
        pia.write(board, 3, 0x05);
        EXPECT_EQ(pia.read(board, pia.data_reg(false)), 0xa5) << "direction A at its place";
        EXPECT_EQ(pia.read(board, 3) & 0x3f, 0x05) << "control B at the last address";
        pia.write(board, 4, 0x3a);  // the first address past the window
        EXPECT_EQ(pia.read(board, pia.data_reg(false)), 0xa5) << "past the window";
        EXPECT_EQ(pia.read(board, 3) & 0x3f, 0x05) << "past the window";

        const int cpu = pia.cpu;
        const bool words = pia.word_wide;
        const auto poke = [&](u32 a, u8 v) {
            if (words) {
                board.write<u16>(a & ~1u, u16(v << 8 | v), cpu);
            } else {
                board.write(a, v, cpu);
            }
        };
        const auto peek = [&](u32 a) {
            return words ? u8(board.read<u16>(a & ~1u, cpu)) : board.read(a, cpu);
        };
        poke(w.ram_first, 0x11);
        poke(w.ram_last, 0x77);
        if (w.ram_ends_the_map) poke(w.ram_last + 1, 0x99);
        EXPECT_EQ(peek(w.ram_first), 0x11) << "the RAM's first byte";
        EXPECT_EQ(peek(w.ram_last), 0x77) << "the RAM's last byte";
        if (w.ram_ends_the_map) {
            EXPECT_NE(peek(w.ram_last + 1), 0x99) << "past the RAM";
        }
    }
}

// The SSIO's own windows from its Z80's side, where no other probe reads them: the RAM at
// 0x8000-0x83ff, its first and last byte and the first past it; the four command latches at
// 0x9000-0x9003 and not again at 0x9004; each AY-3-8910's register select, data write and data
// read at 0xa000-0xa002 and 0xb000-0xb002, the first address past each reaching neither chip; the
// reply at 0xc000 and not at 0xc001. (The latches themselves, the reply at 0xc000 and the DIP bank
// at 0xf000 stand under their own probes.)
TEST(McrSoundBoardsProbe, TheSsiosWindowsAtTheirEnds) {
    constexpr int ssio = 1;
    BoardRig board("tapper");
    hold_cpus();
    board.write(0x8000, 0x11, ssio);
    board.write(0x83ff, 0x77, ssio);
    board.write(0x8400, 0x99, ssio);
    EXPECT_EQ(board.read(0x8000, ssio), 0x11) << "the RAM's first byte";
    EXPECT_EQ(board.read(0x83ff, ssio), 0x77) << "the RAM's last byte";

    board.out(0x1c, 0x5a);
    board.out(0x1f, 0xc3);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x9000, ssio), 0x5a) << "latch 0";
    EXPECT_EQ(board.read(0x9003, ssio), 0xc3) << "latch 3";
    EXPECT_NE(board.read(0x9004, ssio), 0x5a) << "past the latches";

    const struct {
        u32 base;
        u8 value;
    } chips[] = {{0xa000, 0x5a}, {0xb000, 0x3c}};
    for (const auto& chip : chips) {
        board.write(chip.base, 2, ssio);  // channel B's fine tone: all eight bits kept
        board.write(chip.base + 2, chip.value, ssio);
    }
    for (const auto& chip : chips) {
        SCOPED_TRACE(testing::Message() << "the chip at 0x" << std::hex << chip.base);
        board.write(chip.base + 3, 0x07, ssio);  // past the chip: no select, no data
        board.write(chip.base + 3, 0x81, ssio);
        board.write(chip.base, 2, ssio);
        EXPECT_EQ(board.read(chip.base + 1, ssio), chip.value);
    }

    board.write(0xc000, 0x5a, ssio);
    board.write(0xc001, 0x77, ssio);
    EXPECT_EQ(board.in(0x07), 0x5a) << "the reply";
}

// The SG and TCS boards answer the main board with bits 4 and 5 of their PIA's port B, the port
// whose bits 6 and 7 are the DAC's lowest two.
TEST(McrSoundBoardsProbe, EachReplyIsPortBsBitsFourAndFive) {
    struct Case {
        const char* game;
        Pia pia;
        u8 (*reply_r)(u32);
    };
    for (const Case& c : {Case{"rampage", {1, 0x060000, true, true}, sg_reply_r},
                          Case{"demoderb", {1, 0x4000, false, true}, tcs_reply_r}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        c.pia.write(board, 3, 0x00);
        c.pia.write(board, 1, 0xff);  // every line of port B an output
        c.pia.write(board, 3, 0x04);
        for (const auto& [data, reply] :
             {std::pair{0x30, 3}, {0x10, 1}, {0x20, 2}, {0xcf, 0}, {0xef, 2}}) {
            c.pia.write(board, 1, u8(data));
            EXPECT_EQ(c.reply_r(0), reply) << std::hex << data;
        }
    }
}

// The SNT's speech strobes on its second PIA's port B: bit 1 falling writes the speech byte to
// the TMS5220, or else bit 0 falling puts the chip's status on port A; after either, CA2 is
// pulsed. Rising edges and unchanged bits do nothing.
TEST(McrSoundBoardsProbe, TheSpeechStrobesActOnTheirFallingEdges) {
    struct Case {
        u8 from, to;
        bool pulsed;
    };
    const Case cases[] = {{0x03, 0x01, true},  {0x03, 0x02, true},  {0x03, 0x00, true},
                          {0x00, 0x03, false}, {0x01, 0x01, false}, {0x02, 0x03, false},
                          {0xfd, 0xfe, true}};
    BoardRig board("dotron");
    hold_cpus();
    const Pia speech{2, 0x0090, false, false};
    speech.write(board, 3, 0x00);
    speech.write(board, 2, 0xff);  // port B all outputs
    speech.write(board, 3, 0x04);
    speech.write(board, 1, 0x00);
    speech.write(board, 0, 0x00);  // port A all inputs
    speech.write(board, 1, 0x14);  // CA2 an input, flagged on its rising edge
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << u32(c.from) << " to " << u32(c.to));
        speech.write(board, 2, c.from);
        speech.read(board, 0);  // clears the flags
        speech.write(board, 2, c.to);
        EXPECT_EQ((speech.read(board, 1) & 0x40) != 0, c.pulsed);
    }
    speech.write(board, 2, 0x03);
    speech.write(board, 2, 0x02);  // bit 0 falling: the status
    EXPECT_EQ(speech.read(board, 0), tms5220_status_r());
}

// A machine reset holds the SSIO in reset and clears its four command latches and its reply; both
// Z80s here only loop, so nothing writes them again.
TEST(McrSoundBoardsProbe, AResetClearsTheSsiosLatchesAndReply) {
    const RomFiller loop_main = region_with(REGION_TYPE_CPU1, {{0x0000, {0x18, 0xfe}}});
    const RomFiller loop_ssio = region_with(REGION_TYPE_CPU2, {{0x0000, {0x18, 0xfe}}});
    BoardRig board("tapper", [&](const RomFile& file, std::span<u8> bytes) {
        (file.region->region == REGION_TYPE_CPU2 ? loop_ssio : loop_main)(file, bytes);
    });
    for (u32 latch = 0; latch < 4; ++latch) board.out(0x1c + latch, u8(0x31 + latch));
    board.write(0xc000, 0x5a, 1);
    board.run_frames(1);
    ASSERT_EQ(board.read(0x9003, 1), 0x34);
    ASSERT_EQ(board.in(0x07), 0x5a);
    request_machine_reset();
    board.run_frames(1);
    for (u32 latch = 0; latch < 4; ++latch) {
        EXPECT_EQ(board.read(0x9000 + latch, 1), 0x00) << "latch " << latch;
    }
    EXPECT_EQ(board.in(0x07), 0x00) << "the reply";
}

// Each board's reset line, as the main board drives it: held, the board's CPU stays in reset
// through a frame; let go, it runs again.
TEST(McrSoundBoardsProbe, EachBoardsResetLineHoldsItsCpu) {
    const struct {
        const char* game;
        const char* tag;
        void (*reset_line_w)(int state);
    } boards[] = {{"zwackery", "csd", csd_reset_line_w},
                  {"rampage", "sg", sg_reset_line_w},
                  {"demoderb", "tcs", tcs_reset_line_w},
                  {"dotron", "snt", snt_reset_line_w}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        int cpu = 0;
        while (cpu < cpu_count && Machine->mdesc->cpus[cpu].tag != std::string_view(b.tag)) ++cpu;
        ASSERT_LT(cpu, cpu_count);
        board.run_frames(1);
        EXPECT_FALSE(cpu_is_suspended(cpu, SUSPEND_REASON_RESET));
        b.reset_line_w(1);
        board.run_frames(1);
        EXPECT_TRUE(cpu_is_suspended(cpu, SUSPEND_REASON_RESET)) << "held";
        b.reset_line_w(0);
        board.run_frames(1);
        EXPECT_FALSE(cpu_is_suspended(cpu, SUSPEND_REASON_RESET)) << "let go";
    }
}

}  // namespace
}  // namespace vesk
