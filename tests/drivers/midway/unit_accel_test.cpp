#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/noise.h"
#include "core/bus.h"
#include "core/cpu_interface.h"
#include "core/cpu_type.h"
#include "core/scheduler.h"
#include "cpu/tms34010/tms34010.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 scratch_bits = 0x1000000;  // scratch RAM at byte 0x200000, as the lists address it

// Scratch RAM by the bit addresses that the game's lists hold.
struct Lists {
    BoardRig& board;

    u32 byte(u32 bit_address) const { return bit_address / 8; }
    void set_word(u32 a, u16 v) { board.write<u16>(byte(a), v); }
    u16 word(u32 a) { return board.read<u16>(byte(a)); }
    void set_long(u32 a, u32 v) {
        set_word(a, u16(v));
        set_word(a + 16, u16(v >> 16));
    }
    u32 long_at(u32 a) { return word(a) | u32(word(a + 16)) << 16; }
};

struct Poll {
    u16 value;
    int cycles_left;
    bool asleep;
};

// The CPU reads the polled word from the idle loop's place, with so many cycles left in its slice.
Poll poll(u32 address, u32 pc, int cycles) {
    const CpuContextScope scope(0);
    activecpu_set_reg(REG_PC, pc);
    tms34010_icount = cycles;
    const u16 value = mem_read<u16>(address);
    return {value, tms34010_icount, cpu_is_suspended(0, SUSPEND_REASON_TRIGGER)};
}

// Smash T.V.'s loop: one list headed at 0x1000040, key 1 a word at +0xa0, key 2 a long at +0x80.
constexpr u32 smashtv_poll = 0x210cec;
constexpr u32 smashtv_pc = 0xffe0a340;
constexpr u32 smashtv_head = 0x1000040;

struct Keys {
    i16 key1;
    i32 key2;
    auto operator<=>(const Keys&) const = default;
};

void lay_list(Lists& lists, const std::vector<Keys>& keys, u32 first_node) {
    u32 link = smashtv_head;
    for (size_t i = 0; i < keys.size(); ++i) {
        const u32 node = first_node + u32(i) * 0x200;
        lists.set_long(link, node);
        lists.set_word(node + 0xa0, u16(keys[i].key1));
        lists.set_long(node + 0x80, u32(keys[i].key2));
        link = node;
    }
    lists.set_long(link, 0);
}

std::vector<Keys> read_list(Lists& lists) {
    std::vector<Keys> keys;
    for (u32 node = lists.long_at(smashtv_head); node != 0 && keys.size() < 64;
         node = lists.long_at(node))
        keys.push_back({i16(lists.word(node + 0xa0)), i32(lists.long_at(node + 0x80))});
    return keys;
}

// The game's own loop: one bubble pass, a pair out of order when key 1, then key 2, is smaller.
int bubble_pass(std::vector<Keys>& keys) {
    int cycles = keys.empty() ? 0 : 22;  // the first node always follows the head
    for (size_t i = 1; i < keys.size(); ++i) {
        const bool tie = keys[i].key1 == keys[i - 1].key1;
        if (keys[i] < keys[i - 1]) {
            std::swap(keys[i], keys[i - 1]);
            cycles += tie ? 46 : 45;
        } else {
            cycles += tie ? 25 : 22;
        }
    }
    return cycles;
}

TEST(UnitAccelerator, SortPassMovesTheLargestKeyLastAndChargesTheLoopsCycles) {
    BoardRig board("smashtv");
    Lists lists{board};
    lay_list(lists, {{10, 0}, {5, 0}, {1, 0}}, scratch_bits + 0x8000);

    const Poll result = poll(smashtv_poll, smashtv_pc, 1000);
    EXPECT_EQ(read_list(lists), (std::vector<Keys>{{5, 0}, {1, 0}, {10, 0}}));
    EXPECT_EQ(result.cycles_left, 1000 - (22 + 45 + 45));
    EXPECT_TRUE(result.asleep);
}

// Pass after pass, the list and the cycles charged are those of the loop it stands for, ties
// ordered by key 2 and equal keys left as they are.
TEST(UnitAccelerator, PassesMatchTheGamesBubbleSort) {
    Noise noise(52);
    for (const size_t length : {0u, 1u, 2u, 7u, 20u}) {
        BoardRig board("smashtv");
        Lists lists{board};
        std::vector<Keys> keys;
        for (size_t i = 0; i < length; ++i)
            keys.push_back({i16(int(noise.below(5)) - 2), i32(noise.below(3)) - 1});
        lay_list(lists, keys, scratch_bits + 0x8000);
        for (int pass = 0; pass < int(length) + 1; ++pass) {
            const int cycles = bubble_pass(keys);
            const Poll result = poll(smashtv_poll, smashtv_pc, 100000);
            ASSERT_EQ(read_list(lists), keys) << length << " pass " << pass;
            EXPECT_EQ(result.cycles_left, 100000 - cycles);
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    }
}

// From anywhere but the loop, or once the word is set, the handler is plain RAM.
TEST(UnitAccelerator, OtherReadsSeeOnlyTheWord) {
    BoardRig board("smashtv");
    Lists lists{board};
    lay_list(lists, {{10, 0}, {5, 0}}, scratch_bits + 0x8000);
    EXPECT_EQ(poll(smashtv_poll, smashtv_pc + 0x10, 1000).cycles_left, 1000);
    board.write<u16>(smashtv_poll, 0x1234);
    const Poll set = poll(smashtv_poll, smashtv_pc, 1000);
    EXPECT_EQ(set.value, 0x1234);
    EXPECT_EQ(set.cycles_left, 1000);
    EXPECT_FALSE(set.asleep);
    EXPECT_EQ(read_list(lists), (std::vector<Keys>{{10, 0}, {5, 0}}));
}

// A node that the program left pointing at itself, past the end of the Y-unit's 128 KB of scratch
// RAM: the passes go round it until the slice's cycles are spent, and the CPU stays awake to run
// its own loop.
TEST(UnitAccelerator, AWalkThatNeverEndsStopsOnTheSlicesBudget) {
    BoardRig board("mkla1");
    Lists lists{board};
    constexpr u32 node = scratch_bits + 0x3f0000;
    lists.set_long(0x104b6b0, node);
    lists.set_long(node, node);
    const Poll result = poll(0x209e00, 0xffcddc00, 5000);
    EXPECT_LE(result.cycles_left, 0);
    EXPECT_GT(result.cycles_left, -46);
    EXPECT_FALSE(result.asleep);
}

// Three empty lists: nothing to sort, so the CPU sleeps at once.
TEST(UnitAccelerator, ThreeEmptyListsSleepAtOnce) {
    BoardRig board("mkla1");
    const Poll result = poll(0x209e00, 0xffcddc00, 5000);
    EXPECT_EQ(result.cycles_left, 5000);
    EXPECT_TRUE(result.asleep);
}

// Terminator 2 keeps its objects in bins by depth, each a circular list round the bin's record.
struct Term2Bins {
    Lists lists;
    static constexpr u32 bin(int i) { return 0x1008000 + u32(i) * 0xf0; }

    void empty_bins(int count) {
        lists.set_word(0x100f640, u16(count));
        for (int i = 0; i < count; ++i) {
            lists.set_long(bin(i), bin(i));
            lists.set_long(bin(i) + 0x20, bin(i));
        }
    }
    void put(u32 object, int i, i32 a) {
        lists.set_long(object, bin(i));
        lists.set_long(object + 0x20, bin(i));
        lists.set_long(bin(i), object);
        lists.set_long(bin(i) + 0x20, object);
        lists.set_long(object + 0x1c0, u32(a));
        lists.set_word(object + 0x2d0, u16(i));
    }
};

constexpr u32 term2_poll = 0x215408;
constexpr u32 term2_pc = 0xffcdc270;

// An object deeper than its bin's upper boundary goes to the front of the bin before, its position
// and scaled value re-based on that bin's base and scale; a bin of scale 0 leaves the value alone.
TEST(UnitAccelerator, Term2MovesAnObjectToTheBinItBelongsTo) {
    BoardRig board("term2");
    Term2Bins bins{{board}};
    bins.empty_bins(2);
    bins.lists.set_word(Term2Bins::bin(0) + 0xc0, 0x0010);  // bin 0 holds A >= 0x100000
    bins.lists.set_word(Term2Bins::bin(0) + 0x50, 100);
    bins.lists.set_word(Term2Bins::bin(1) + 0x50, 40);
    bins.lists.set_long(Term2Bins::bin(0) + 0xa0, 3);
    bins.lists.set_long(Term2Bins::bin(1) + 0xa0, 2);
    constexpr u32 object = scratch_bits + 0x20000;
    bins.put(object, 1, 0x200000);
    bins.lists.set_word(object + 0x190, 50);
    bins.lists.set_long(object + 0x140, u32(-10));

    poll(term2_poll, term2_pc, 400);
    EXPECT_EQ(bins.lists.long_at(Term2Bins::bin(0)), object);
    EXPECT_EQ(bins.lists.long_at(Term2Bins::bin(1)), Term2Bins::bin(1));
    EXPECT_EQ(bins.lists.word(object + 0x2d0) & 0xff, 0);
    EXPECT_EQ(bins.lists.word(object + 0x190), 110);
    EXPECT_EQ(i32(bins.lists.long_at(object + 0x140)), -15);

    // Back again, through a bin whose scale is 0.
    bins.lists.set_long(Term2Bins::bin(0) + 0xa0, 0);
    bins.lists.set_long(object + 0x1c0, 0);
    poll(term2_poll, term2_pc, 400);
    EXPECT_EQ(bins.lists.long_at(Term2Bins::bin(1)), object);
    EXPECT_EQ(i32(bins.lists.long_at(object + 0x140)), -15);
}

// An object in its place stays at the front of its bin and is looked at again and again: the walk
// ends on the slice's cycles, and the CPU stays awake.
TEST(UnitAccelerator, Term2WalkOfAnObjectInPlaceEndsOnTheBudget) {
    BoardRig board("term2");
    Term2Bins bins{{board}};
    bins.empty_bins(1);
    bins.put(scratch_bits + 0x20000, 0, 5);
    const Poll result = poll(term2_poll, term2_pc, 100000);
    EXPECT_EQ(result.value, 0);
    EXPECT_LE(result.cycles_left, 0);
    EXPECT_FALSE(result.asleep);

    bins.empty_bins(1);
    EXPECT_TRUE(poll(term2_poll, term2_pc, 1000).asleep);
}

}  // namespace
}  // namespace vesk
