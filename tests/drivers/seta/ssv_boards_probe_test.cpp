// The SSV boards against their description: every port where its handler reads it (the common
// words, the games' extra ones, the key rows through each game's select word), the coin word's
// lockouts and counters both ways, the fixed reads, the vblank's vector and its acknowledge, the
// program window after a reset and the ES5506's levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bits.h"
#include "core/cabinet.h"
#include "core/interrupts.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/port_reads.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// The common words: switches 1 and 2 at 0x210002 and 0x210004, the players and the system at
// 0x210008-0x21000c; Survival Arts' and Sexy Reaction's fifth port at 0x500008 and 0x500002.
TEST(SsvBoardsProbe, EachPortIsReadWhereItsMapSays) {
    for (const char* game : {"keithlcy", "drifto94", "janjans1", "hypreac2", "srmp7", "twineag2"}) {
        expect_port_reads(
            game, {{0x210002, 0}, {0x210004, 1}, {0x210008, 2}, {0x21000a, 3}, {0x21000c, 4}}, 16);
    }
    expect_port_reads("survarts", {{0x500008, 5}}, 16);
    expect_port_reads("sxyreact", {{0x500002, 5}}, 16);
}

// The key word reads port 5 + n for the first set bit n of the select word, from bit 0 (the low
// form) or from bit 1 (the high form); no bit set reads all ones.
TEST(SsvBoardsProbe, EachGamesKeyRowsReadThroughItsSelectWord) {
    struct Case {
        const char* game;
        u32 keys, select;
        int first_bit;
    };
    for (const Case& c :
         {Case{"hypreact", 0xc00000, 0xc00006, 0}, Case{"hypreac2", 0x500000, 0x520000, 0},
          Case{"hypreac2", 0x500002, 0x520000, 0}, Case{"janjans1", 0x800002, 0x800000, 1},
          Case{"srmp4", 0xc0000a, 0xc0000e, 1}, Case{"srmp7", 0x600000, 0x680000, 1}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int port = 5; port < 9; ++port) set_port(port, port_probe_values[port]);
        for (int row = 0; row < 4; ++row) {
            // The row's bit and every later one: the first wins.
            board.write<u16>(c.select,
                             u16((0xf << c.first_bit) & ~((1 << (c.first_bit + row)) - 1)));
            const u16 mask = named_bits(5 + row);
            EXPECT_EQ(board.read<u16>(c.keys) & mask, port_probe_values[5 + row] & mask) << row;
        }
        board.write<u16>(c.select, c.first_bit ? 0x01 : 0x00);
        EXPECT_EQ(board.read<u16>(c.keys), 0xffff);
    }
}

// The coin word (low byte): slot 1 locked out while bit 0 is 0 and slot 0 while bit 1 is, or
// while they are 1 on the inverted boards; counter 1 bit 2, counter 0 bit 3.
TEST(SsvBoardsProbe, TheCoinWordLocksAndCounts) {
    struct Case {
        const char* game;
        bool inverted;
    };
    for (const Case& c : {Case{"keithlcy", false}, Case{"survarts", false}, Case{"hypreact", true},
                          Case{"hypreac2", true}, Case{"srmp7", true}, Case{"sxyreact", true}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const u16 data : {u16(0x01), u16(0x02), u16(0x83)}) {
            board.write<u16>(0x21000e, data);
            EXPECT_EQ(coin_lockouts[1], bit(data, 0) == c.inverted) << data;
            EXPECT_EQ(coin_lockouts[0], bit(data, 1) == c.inverted) << data;
        }
    }
}

// The fixed reads: Drift Out '94's and Twin Eagle II's 0x482022 (155), Drift Out '94's 0x480000
// and 0x482042 (0), Super Real Mahjong P7's 0x300076 (0x80, before the ES5506's rows), Jan Jan
// Shimasyo's 0x210006 (0), the common 0x21000e (0).
TEST(SsvBoardsProbe, TheFixedReads) {
    struct Case {
        const char* game;
        u32 address;
        u16 value;
    };
    for (const Case& c : {Case{"drifto94", 0x482022, 155}, Case{"twineag2", 0x482022, 155},
                          Case{"drifto94", 0x480000, 0}, Case{"drifto94", 0x482042, 0},
                          Case{"srmp7", 0x300076, 0x80}, Case{"janjans1", 0x210006, 0},
                          Case{"keithlcy", 0x21000e, 0}}) {
        BoardRig board(c.game);
        EXPECT_EQ(board.read<u16>(c.address), c.value) << c.game << " " << std::hex << c.address;
    }
}

// The scroll RAM, 0x1c0000-0x1c007f: its first word is written there but reads the vertical
// blank's status (0 or 0x3000); the second and the last read back as written.
TEST(SsvBoardsProbe, TheScrollRamsFirstWordReadsTheVblankStatus) {
    BoardRig board("survarts");
    board.write<u16>(0x1c0000, 0x1234);
    board.write<u16>(0x1c0002, 0x2345);
    board.write<u16>(0x1c007e, 0x3456);
    const u16 status = board.read<u16>(0x1c0000);
    EXPECT_TRUE(status == 0 || status == 0x3000) << status;
    EXPECT_EQ(board.read<u16>(0x1c0002), 0x2345);
    EXPECT_EQ(board.read<u16>(0x1c007e), 0x3456);
}

// The vertical blank raises source 3: the acknowledge gives bits 0-2 of its vector word (byte
// 0x30 of the vector RAM) until byte 0x30 of the acknowledge range clears it.
TEST(SsvBoardsProbe, TheVblanksVectorAndItsAcknowledge) {
    BoardRig board("survarts");
    board.write<u16>(0x230030, 0x0d);
    board.run_frames(1);
    EXPECT_EQ(standard_irq_ack(0)(0), 5);
    board.write<u16>(0x240030, 0);
    EXPECT_EQ(standard_irq_ack(0)(0), 0);
}

// Source n is cleared by a write anywhere in bytes 16n to 16n + 15 of the acknowledge range
// (((2 x word offset) & 0x70) >> 4): for the vertical blank's source 3, bytes 0x30 and 0x3e clear
// it, and the bytes just before and after, of sources 2 and 4, leave it pending.
TEST(SsvBoardsProbe, EachSourcesSixteenBytesAcknowledgeIt) {
    const struct {
        u32 byte;
        int vector_after;
    } cases[] = {{0x2e, 5}, {0x30, 0}, {0x3e, 0}, {0x40, 5}};
    for (const auto& c : cases) {
        BoardRig board("survarts");
        board.write<u16>(0x230030, 0x0d);
        board.run_frames(1);
        board.write<u16>(0x240000 + c.byte, 0);
        EXPECT_EQ(standard_irq_ack(0)(0), c.vector_after) << std::hex << c.byte;
    }
}

// All eight sources at once (set in a loaded state, as only the vertical blank raises one on the
// board): the acknowledge gives bits 0-2 of the lowest pending source's word at byte 16n of the
// vector RAM, 0x230070 the last; a write to the first word of the source's bytes at 0x240000 + 16n,
// or to its last (0x24000e ... 0x24006e; source 7's row ends at 0x240071), clears it alone, and
// the next acknowledge gives the next source. 0x240072, past the row, clears nothing. Clearing
// source 5 while 3 is pending leaves 3's vector, and 5's shows once 3 is cleared.
TEST(SsvBoardsProbe, EverySourcesVectorAndItsAcknowledge) {
    constexpr int vectors[8] = {1, 4, 7, 2, 5, 0, 3, 6};
    for (const u32 within : {0u, 14u}) {
        SCOPED_TRACE(testing::Message() << "acknowledged at byte 16n + " << within);
        BoardRig board("survarts");
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (u32 n = 0; n < 8; ++n) board.write<u16>(0x230000 + 16 * n, u16(0xfff8 | vectors[n]));
        std::vector<u8> image = state_image_save();
        const size_t pending = state_entry_offset(image, "ssv 0 0");
        const auto make_pending = [&](u8 sources) {
            image.at(pending) = sources;
            ASSERT_TRUE(state_image_load(image));
        };
        make_pending(0xff);
        for (u32 n = 0; n < 8; ++n) {
            EXPECT_EQ(standard_irq_ack(0)(0), vectors[n]) << "source " << n;
            if (n == 7) board.write<u16>(0x240072, 0);
            board.write<u16>(0x240000 + 16 * n + (n == 7 ? 0 : within), 0);
        }
        EXPECT_EQ(standard_irq_ack(0)(0), 0) << "none pending";

        make_pending(0x80);
        board.write<u16>(0x240072, 0);
        EXPECT_EQ(standard_irq_ack(0)(0), vectors[7]) << "past the row";

        make_pending(0x28);
        board.write<u16>(0x240050 + within, 0);
        EXPECT_EQ(standard_irq_ack(0)(0), vectors[3]);
        make_pending(0x28);
        board.write<u16>(0x240030 + within, 0);
        EXPECT_EQ(standard_irq_ack(0)(0), vectors[5]);
    }
}

// A reset maps the program's start at each game's window: 0xc00000, 0xe00000 or 0xf00000, through
// the last word of the address space.
TEST(SsvBoardsProbe, AResetMapsTheProgramAtItsWindow) {
    struct Case {
        const char* game;
        u32 window;
    };
    for (const Case& c :
         {Case{"drifto94", 0xc00000}, Case{"keithlcy", 0xe00000}, Case{"survarts", 0xf00000}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, numbered_regions({REGION_TYPE_USER1},
                                                [](u32 at) { return u8(at * 7 + (at >> 16)); }));
        const std::span<u8> program = region_bytes(REGION_TYPE_USER1);
        for (const u32 at : {0u, 0x100u, 0x1fffeu, 0xfffffeu - c.window}) {
            const u16 expected = u16(program[at] | program[at + 1] << 8);
            EXPECT_EQ(board.read<u16>(c.window + at), expected) << std::hex << at;
        }
    }
}

TEST(SsvBoardsProbe, TheEs5506PlaysAtItsLevels) {
    BoardRig board("survarts");
    expect_channel_levels({{{"ES5506 #0 Ch1 (Lt)", 100}, {"ES5506 #0 Ch2 (Rt)", 100}}});
}

// Sexy Reaction's dial: a write with bit 5 set loads the latch with bits 0-7 of the paddle's port,
// each fall of bit 6 (set in one write, clear in the next) shifts it up a bit, and 0x500004 reads
// its bit 8 in bit 7: a paddle bit n reads there after 8 - n falls and not after 7 - n.
TEST(SsvBoardsProbe, SexyReactionsDialShiftsThePaddleUpAFall) {
    const struct {
        u16 paddle;
        int falls;
        u16 read;
    } rows[] = {
        {0x01, 7, 0}, {0x01, 8, 0x80}, {0x80, 0, 0},  {0x80, 1, 0x80},
        {0x40, 1, 0}, {0x40, 2, 0x80}, {0x100, 0, 0},  // bit 8 is not loaded
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.paddle << ", " << r.falls << " falls");
        BoardRig board("sxyreact");
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        set_port(6, r.paddle);
        board.write<u16>(0x520000, 0x20);
        for (int n = 0; n < r.falls; ++n) {
            board.write<u16>(0x520000, 0x40);
            board.write<u16>(0x520000, 0x00);
        }
        board.write<u16>(0x520000, 0x00);  // no fall: bit 6 was clear
        EXPECT_EQ(board.read<u16>(0x500004), r.read);
    }
}

// Drift Out '94's NVRAM (0x580000-0x5807ff) at its first and last words, each keeping a value of
// its own while the writes that go nowhere readable are made: its write-only RAM at 0x400000-
// 0x47ffff, the ignored words at 0x480000, 0x482000-0x485fff and 0x500000 and the word past the
// NVRAM; the fixed reads keep their values through them.
TEST(SsvBoardsProbe, DriftOut94sNvramAndItsWriteOnlyWords) {
    BoardRig board("drifto94");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.write<u16>(0x580000, 0x1357);
    board.write<u16>(0x5807fe, 0x2468);
    for (const u32 at : {0x400000u, 0x47fffeu, 0x480000u, 0x482000u, 0x482022u, 0x482042u,
                         0x485ffeu, 0x500000u, 0x580800u, 0x57fffeu}) {
        board.write<u16>(at, 0x7777);
    }
    EXPECT_EQ(board.read<u16>(0x580000), 0x1357);
    EXPECT_EQ(board.read<u16>(0x5807fe), 0x2468);
    EXPECT_EQ(board.read<u16>(0x480000), 0);
    EXPECT_EQ(board.read<u16>(0x482022), 155);
    EXPECT_EQ(board.read<u16>(0x482042), 0);
}

// Super Real Mahjong P7's sample bank word at 0x580000 (its low byte): bit 0 gives voices 2 and 3
// of the ES5506 the bank (data & 1) << 22, the upper half of the samples, and leaves the other
// voices where they were; the high byte alone and the words beside it give no bank. A loaded state
// brings the bank back.
TEST(SsvBoardsProbe, SuperRealMahjongP7sSampleBankIsBit0ForVoices2And3) {
    struct Write {
        u32 address;
        u16 data;
        bool byte;
    };
    const struct {
        const char* what;
        std::vector<Write> writes;
        u32 bank;  // of voices 2 and 3
    } rows[] = {
        {"bit 0", {{0x580000, 0x0001, false}}, 0x400000},
        {"every bit", {{0x580000, 0xffff, false}}, 0x400000},
        {"bit 0 clear again", {{0x580000, 0x0001, false}, {0x580000, 0xfffe, false}}, 0},
        {"the low byte alone", {{0x580000, 0x01, true}}, 0x400000},
        {"the high byte alone", {{0x580001, 0x01, true}}, 0},
        {"the word past it", {{0x580002, 0x0001, false}}, 0},
        {"the word before it", {{0x57fffe, 0x0001, false}}, 0},
    };
    const auto bank = [](const std::vector<u8>& image, int voice) {
        return state_entry<u32>(image, "ES5506 0 voice" + std::to_string(voice) + ".exbank");
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        BoardRig board("srmp7");
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (const Write& w : r.writes) {
            if (w.byte) {
                board.write<u8>(w.address, u8(w.data));
            } else {
                board.write<u16>(w.address, w.data);
            }
        }
        const std::vector<u8> image = state_image_save();
        for (const int voice : {0, 1, 2, 3, 4, 31}) {
            EXPECT_EQ(bank(image, voice), voice == 2 || voice == 3 ? r.bank : 0u) << voice;
        }
    }
    BoardRig board("srmp7");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.write<u16>(0x580000, 1);
    const std::vector<u8> saved = state_image_save();
    board.write<u16>(0x580000, 0);
    ASSERT_EQ(bank(state_image_save(), 3), 0u);
    ASSERT_TRUE(state_image_load(saved));
    EXPECT_EQ(bank(state_image_save(), 2), 0x400000u);
    EXPECT_EQ(bank(state_image_save(), 3), 0x400000u);
}

}  // namespace
}  // namespace vesk
