// Every control and switch of the Toaplan and Raizing 68000 boards lands in a word or a port that
// the game's program reads, at the places that each board wires them to.
#include <gtest/gtest.h>

#include <vector>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// One read of the program's: a 68000 word, or a Z80's port.
struct Read {
    u32 address;
    bool z80_port = false;
    int cpu = 0;
};

struct Board {
    const char* game;
    std::vector<Read> reads;
};

// Keeps the order of the list, so that two results for the same list can be compared whole.
std::vector<u32> read_all(BoardRig& board, const std::vector<Read>& reads) {
    std::vector<u32> values;
    for (const Read& read : reads) {
        values.push_back(read.z80_port ? board.in(read.address, read.cpu)
                                       : board.read<u16>(read.address, read.cpu));
    }
    return values;
}

// PORT_START is compared with the whole type word, the others with what input_type leaves of it.
// The analog test is a range, so it leans on the order of the constants from IPT_PADDLE to
// IPT_TRACK_Y.
bool is_control(const InputPort& entry) {
    const u32 type = input_type(entry.type);
    return entry.type != PORT_START && type != IPT_VBLANK && type != IPT_UNKNOWN &&
           type != IPT_DIP_SETTING && type != IPT_EXTENSION &&
           !(type >= IPT_PADDLE && type <= IPT_TRACK_Y);
}

std::vector<Read> words(std::initializer_list<u32> addresses) {
    std::vector<Read> reads;
    for (const u32 address : addresses) reads.push_back({address});
    return reads;
}

// The CPU is 1 unless given; wardner's ports are read by CPU 0.
std::vector<Read> z80_ports(std::initializer_list<u32> ports, int cpu = 1) {
    std::vector<Read> reads;
    for (const u32 port : ports) reads.push_back({port, true, cpu});
    return reads;
}

// twincobr joins four words and one port of CPU 1 this way, in that order.
std::vector<Read> operator+(std::vector<Read> some, const std::vector<Read>& more) {
    some.insert(some.end(), more.begin(), more.end());
    return some;
}

TEST(ToaplanControls, EveryControlAndSwitchReachesTheProgram) {
    const Board boards[] = {
        {"tekipaki", words({0x180000, 0x180010, 0x180020, 0x180030, 0x180050, 0x180060})},
        {"ghox", words({0x180006, 0x180008, 0x18000c, 0x18000e, 0x180010, 0x18100c})},
        {"dogyuun", words({0x200010, 0x200014, 0x200018, 0x21f004, 0x21f006, 0x21f008})},
        {"kbash", words({0x200004, 0x200006, 0x200008, 0x208010, 0x208014, 0x208018})},
        {"truxton2", words({0x700000, 0x700002, 0x700004, 0x700006, 0x700008, 0x70000a})},
        {"pipibibs", words({0x19c020, 0x19c024, 0x19c028, 0x19c02c, 0x19c030, 0x19c034})},
        {"pipibibi", words({0x19c020, 0x19c024, 0x19c028, 0x19c02c, 0x19c030, 0x19c034})},
        {"vfive", words({0x200010, 0x200014, 0x200018, 0x21f004, 0x21f006, 0x21f008})},
        {"batsugun", words({0x200010, 0x200014, 0x200018, 0x21f004, 0x21f006, 0x21f008})},
        {"snowbro2",
         words({0x700000, 0x700004, 0x700008, 0x70000c, 0x700010, 0x700014, 0x700018, 0x70001c})},
        {"mahoudai", words({0x21c020, 0x21c024, 0x21c028, 0x21c02c, 0x21c030, 0x21c034})},
        {"battleg", words({0x21c020, 0x21c024, 0x21c028, 0x21c02c, 0x21c030, 0x21c034})},
        {"batrider", words({0x500000, 0x500002, 0x500004})},
        {"truxton", z80_ports({0x00, 0x10, 0x20, 0x40, 0x50, 0x70})},
        {"hellfire", z80_ports({0x40, 0x50, 0x60, 0x00, 0x10, 0x20})},
        {"zerowing", z80_ports({0x00, 0x08, 0x80, 0x20, 0x28, 0x88})},
        {"demonwld", z80_ports({0x80, 0xc0, 0x60, 0xe0, 0xa0, 0x20})},
        {"outzone", z80_ports({0x14, 0x18, 0x10, 0x08, 0x0c, 0x1c})},
        {"fireshrk", words({0x140000, 0x140002, 0x140004, 0x140006, 0x140008, 0x14000a})},
        {"vimana", words({0x440006, 0x440008, 0x44000a, 0x44000c, 0x44000e, 0x440010})},
        {"twincobr", words({0x078000, 0x078002, 0x078004, 0x078006}) + z80_ports({0x10})},
        {"wardner", z80_ports({0x50, 0x52, 0x54, 0x56, 0x58}, 0)},
    };
    for (const Board& tested : boards) {
        SCOPED_TRACE(tested.game);
        BoardRig board(tested.game);
        const std::vector<u32> idle = read_all(board, tested.reads);
        int controls = 0;
        for (InputPort& entry : input_port_entries()) {
            if (!is_control(entry)) continue;
            ++controls;
            // Exclusive or with the mask turns the entry's bits over whichever level is idle: with
            // mask 0x04, a default of 0x04 becomes 0 and a default of 0 becomes 0x04.
            entry.default_value ^= entry.mask;
            board.run_frames(1);
            // One changed value anywhere in the list is enough, so this shows that the control
            // arrives, not where.
            EXPECT_NE(read_all(board, tested.reads), idle)
                << "type " << input_type(entry.type) << " mask " << entry.mask;
            // Must be undone before the next entry: idle is read once per board, and a bit left
            // over could keep the values different from it and let later entries pass.
            entry.default_value ^= entry.mask;
            board.run_frames(1);
        }
        // An empty port list would go through the loop without a single check; at least 21 entries
        // have to be tried.
        EXPECT_GT(controls, 20);
    }
}

// Batrider packs both players into its first word, and reads the coins and starts from the next.
TEST(Batrider, ThePlayersShareOneWordAndTheCoinsFollow) {
    BoardRig board("batrider");
    // Flips the first entry of exactly this type, player bits included, and returns the word read
    // while it is flipped. The entry is put back before returning, else the stick of the first
    // call could turn the second's 0x0100 into 0x0101.
    const auto pressed = [&](u32 type, u32 address) {
        for (InputPort& entry : input_port_entries()) {
            if (entry.type != type) continue;
            entry.default_value ^= entry.mask;
            board.run_frames(1);
            const u16 value = board.read<u16>(address);
            entry.default_value ^= entry.mask;
            board.run_frames(1);
            return value;
        }
        // Reached when no entry matches: 0xdead equals none of the expected words, and its low
        // byte 0xad is neither 0x08 nor 0x40, so a missing control fails.
        return u16(0xdead);
    };
    EXPECT_EQ(pressed(IPT_STICK_UP | ipf_player(1), 0x500000), 0x0001);
    // Player 2 has the same bit eight places up: 0x0001 << 8 is 0x0100.
    EXPECT_EQ(pressed(IPT_STICK_UP | ipf_player(2), 0x500000), 0x0100);
    EXPECT_EQ(pressed(IPT_BUTTON3 | ipf_player(2), 0x500000), 0x4000);
    EXPECT_EQ(pressed(IPT_COIN1, 0x500002) & 0xff, 0x08);
    EXPECT_EQ(pressed(IPT_START2, 0x500002) & 0xff, 0x40);
}

}  // namespace
}  // namespace vesk
