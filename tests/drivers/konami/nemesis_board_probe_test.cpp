// The Nemesis family's boards: which interrupt levels the 68000 takes, in what order within the
// frames, from each board's enables; what a machine reset leaves of them; and the sound CPU's
// reads and writes of its own chips' lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scheduler.h"
#include "support/interrupt_log.h"

namespace vesk {
namespace {

std::vector<u16> levels_taken(BoardRig& board, const InterruptLog& log, size_t count) {
    std::vector<u16> taken;
    for (u32 n = 0; n < count; ++n) taken.push_back(log.entry(board, n));
    return taken;
}

// Each type's generator: one level a frame, Konami GT's 2 in the middle of the frame and 1 at
// every other vertical blank, the Gradius group's 4, 1 (every other frame) and 2 at the vertical
// blank, each by its own enable.
TEST(NemesisBoardProbe, EachBoardTakesItsLevelsInTheirOrderByItsEnables) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<std::pair<u32, u16>> enables;
        std::vector<u16> levels;
    };
    const InterruptLog nemesis_ram{0x067ff0, 0x060000};
    const Case cases[] = {
        {"nemesis", nemesis_ram, {{0x05e000, 1}}, {1, 1, 1}},
        {"nemesis", nemesis_ram, {{0x05e002, 1}}, {1, 1, 1}},
        {"konamigt", nemesis_ram, {{0x05e000, 1}, {0x05e002, 1}}, {2, 2, 1, 2, 2, 1}},
        {"konamigt", nemesis_ram, {{0x05e000, 1}}, {2, 2, 2, 2}},
        {"gradius",
         nemesis_ram,
         {{0x05e000, 1}, {0x05e002, 1}, {0x05e00e, 0x100}},
         {4, 2, 4, 1, 2, 4, 2}},
        {"gradius", nemesis_ram, {{0x05e002, 1}}, {1, 1, 0}},
        {"twinbee", nemesis_ram, {{0x05e000, 1}}, {2, 2, 2}},
        {"rf2", nemesis_ram, {{0x05e00e, 0x100}}, {4, 4, 4}},
        {"salamand", {0x087ff0, 0x080000}, {{0x0a0000, 1}}, {1, 1, 1}},
        {"blkpnthr", {0x097ff0, 0x090000}, {{0x0a0000, 1}}, {2, 2, 2}},
        {"citybomb", {0x087ff0, 0x080000}, {{0x0f8000, 1}}, {1, 1, 1}},
        {"kittenk", {0x047ff0, 0x040000}, {{0x078000, 1}}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.program());
        for (const auto& [address, value] : c.enables) board.write<u16>(address, value);
        board.run_frames(5);
        EXPECT_EQ(levels_taken(board, c.log, c.levels.size()), c.levels);
    }
}

// A reset clears the enables, and the count of the half-rate interrupts runs on: after three
// vertical blanks with level 1 enabled, the next comes at the first blank once it is enabled
// again.
TEST(NemesisBoardProbe, AResetClearsTheEnablesAndKeepsTheCount) {
    const InterruptLog log{0x067ff0, 0x060000};
    BoardRig board("konamigt", log.program());
    const auto enable = [&] {
        board.write<u16>(0x05e000, 1);
        board.write<u16>(0x05e002, 1);
    };
    enable();
    board.run_frames(3);
    request_machine_reset();
    board.run_frames(1);
    for (u32 n = 0; n < 16; ++n) board.write<u16>(log.log + 2 * n, 0);
    board.run_frames(2);
    EXPECT_EQ(levels_taken(board, log, 1), std::vector<u16>{0}) << "the enables cleared";
    enable();
    board.run_frames(4);
    EXPECT_EQ(levels_taken(board, log, 5), (std::vector<u16>{2, 1, 2, 2, 1}));
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The Gradius group's RAM shared with the Z80: the 68000's word i holds the Z80's byte 0x4000 + i
// in its low byte, both ways. Nemesis's scroll RAM from 0x050800 to 0x050bff reads but takes no
// writes; City Bomber's 0x0f0020 reads 0.
TEST(NemesisBoardProbe, TheSharedAndReadOnlyRamsAnswerAsTheMapsSay) {
    {
        BoardRig board("gradius");
        board.write<u16>(0x020000 + 2 * 8, 0x1234);
        EXPECT_EQ(board.read(0x4008, 1), 0x34);
        board.write(0x4009, 0x56, 1);
        EXPECT_EQ(board.read<u16>(0x020000 + 2 * 9) & 0xff, 0x56);
    }
    {
        BoardRig board("nemesis");
        board.write<u16>(0x050800, 0x1234);
        EXPECT_EQ(board.read<u16>(0x050800), 0);
        board.write<u16>(0x0507fe, 0x1234);
        EXPECT_EQ(board.read<u16>(0x0507fe), 0x1234) << "the line scrolls below it";
    }
    {
        BoardRig board("citybomb");
        EXPECT_EQ(board.read<u16>(0x0f0020) & 0xff, 0);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Each enable at its own word and byte lane: Nemesis's level 1 from the low byte's value at either
// word, the Gradius group's levels 2 and 1 from bit 0 of their low bytes and level 4 from bit 8 of
// its high byte, Konami GT's level 2 from its first word's low byte; a lane or a bit the handler
// does not take, and the no-op words beside them, enable nothing.
TEST(NemesisBoardProbe, EachEnableTakesItsOwnLaneAndBits) {
    struct Case {
        const char* game;
        u32 address;
        u16 data;
        bool byte;
        std::vector<u16> levels;  // the first three taken in five frames
    };
    const std::vector<u16> none = {0, 0, 0};
    const Case cases[] = {
        {"nemesis", 0x05e001, 0x01, true, {1, 1, 1}},
        {"nemesis", 0x05e000, 0x01, true, none},
        {"nemesis", 0x05e003, 0x80, true, {1, 1, 1}},
        {"nemesis", 0x05e002, 0x0100, false, none},
        {"nemesis", 0x05e004, 0x00ff, false, none},
        {"gradius", 0x05e001, 0x01, true, {2, 2, 2}},
        {"gradius", 0x05e001, 0x02, true, none},
        {"gradius", 0x05e000, 0x01, true, none},
        {"gradius", 0x05e003, 0x01, true, {1, 1, 0}},
        {"gradius", 0x05e003, 0xfe, true, none},
        {"gradius", 0x05e00e, 0x01, true, {4, 4, 4}},
        {"gradius", 0x05e00f, 0xff, true, none},
        {"gradius", 0x05e00e, 0xfeff, false, none},
        {"gradius", 0x05e004, 0xffff, false, none},
        {"gradius", 0x05e008, 0xffff, false, none},
        {"gradius", 0x05e00c, 0xffff, false, none},
        {"gradius", 0x05e010, 0xffff, false, none},
        {"konamigt", 0x05e001, 0x01, true, {2, 2, 2}},
        {"konamigt", 0x05e003, 0x01, true, {1, 1, 0}},
        {"konamigt", 0x05e004, 0xffff, false, none},
    };
    const InterruptLog log{0x067ff0, 0x060000};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " at " + std::to_string(c.address));
        BoardRig board(c.game, log.program());
        if (c.byte) {
            board.write(c.address, u8(c.data));
        } else {
            board.write<u16>(c.address, c.data);
        }
        board.run_frames(5);
        EXPECT_EQ(levels_taken(board, log, 3), c.levels);
    }
}

// The Gradius group's shared RAM at its edges: the 68000's first and last words (0x020000 and
// 0x0287fe) hold the Z80's bytes 0x4000 and 0x83ff in their low bytes, with 0 above; a write of
// the high byte alone and one past the window (0x028800) reach no Z80 byte.
TEST(NemesisBoardProbe, TheSharedRamsFirstAndLastWordsHoldTheZ80sBytes) {
    BoardRig board("gradius");
    board.write(0x4001, 0x11, 1);
    board.write(0x83fe, 0x22, 1);
    board.write(0x8400, 0x33, 1);
    board.write<u16>(0x020000, 0x1234);
    board.write<u16>(0x0287fe, 0x5678);
    board.write(0x020002, 0x99);  // the high byte of word 1 alone
    board.write<u16>(0x028800, 0xabcd);
    EXPECT_EQ(board.read(0x4000, 1), 0x34);
    EXPECT_EQ(board.read(0x83ff, 1), 0x78);
    EXPECT_EQ(board.read(0x4001, 1), 0x11);
    EXPECT_EQ(board.read(0x8400, 1), 0x33);
    EXPECT_EQ(board.read<u16>(0x020002), 0x0011);
    EXPECT_EQ(board.read<u16>(0x0287fc), 0x0022);
}

}  // namespace
}  // namespace vesk
