// The idle loops of the TMS34010 boards' games, done natively.
//
// Every walk charges the CPU's cycles as the game's own code would spend them and stops once they
// are spent, so that the game's timing stays close to the real loop's. The lists are the game's
// own data: a node may point anywhere, or back at itself, so each address is taken within scratch
// RAM and each call takes no more than a budget of steps.
#include "drivers/midway/unit_accel.h"

#include <limits>

#include "core/cpu_interface.h"
#include "core/memory.h"
#include "core/scheduler.h"
#include "cpu/tms34010/tms34010.h"

namespace vesk {
namespace {

// More than any list that scratch RAM can hold; the cycles are spent long before.
constexpr u32 max_steps = 0x40000;

// What each step of the sorting code costs on the board, in cycles.
constexpr int in_order_cost = 22;
constexpr int tie_in_order_cost = 25;
constexpr int swap_cost = 45;
constexpr int tie_swap_cost = 46;
constexpr int term2_step_cost = 50;

struct {
    AccelSettings settings{};
    const MappedRam<u16>* scratch = nullptr;
} accel;

// The bit address's word of scratch RAM, as the lists address it.
u16& word_at(u32 bit_address) { return (*accel.scratch)[(bit_address >> 4) & 0x3ffff]; }

// 32-bit values are little-endian: the low word first.
u32 long_at(u32 bit_address) { return word_at(bit_address) | u32(word_at(bit_address + 16)) << 16; }

void set_long(u32 bit_address, u32 value) {
    word_at(bit_address) = u16(value);
    word_at(bit_address + 16) = u16(value >> 16);
}

i32 key_at(u32 bit_address, bool wide) {
    return wide ? i32(long_at(bit_address)) : i16(word_at(bit_address));
}

void charge(int cycles) { tms34010_icount -= cycles; }
bool cycles_left() { return tms34010_icount > 0; }

u16 polled_word(u32 offset) {
    const u32 byte = accel.settings.range + 2 * (offset & 1);
    return (*accel.scratch)[(byte - UNIT_SCRATCH_START) / 2];
}

// The loop runs only when its own read finds the word still 0.
bool in_idle_loop(u32 offset, u16 value) {
    return offset == accel.settings.word && value == 0 &&
           activecpu_get_reg(REG_PC) == accel.settings.pc;
}

// --- Bubble passes over singly linked lists ----------------------------------------------------

struct SortedList {
    u32 head;  // the location of the first node's address, standing for the node before it
    u32 key1;
    u32 key2;
    bool wide1;
    bool wide2;
};

// One pass, each node after the head compared with the one before it and swapped with it when out
// of order. True when the pass reached the end of the list.
bool sort_pass(const SortedList& list, StepBudget& steps) {
    u32 previous = 0;
    u32 node = list.head;
    i32 key1 = std::numeric_limits<i32>::min();
    i32 key2 = key1;
    for (u32 next = long_at(node); next != 0; next = long_at(node)) {
        if (!cycles_left() || !steps.take()) return false;
        const i32 next_key1 = key_at(next + list.key1, list.wide1);
        const i32 next_key2 = key_at(next + list.key2, list.wide2);
        const bool tie = next_key1 == key1;
        if (next_key1 > key1 || (tie && next_key2 >= key2)) {
            charge(tie ? tie_in_order_cost : in_order_cost);
            previous = node;
            node = next;
            key1 = next_key1;
            key2 = next_key2;
        } else {
            charge(tie ? tie_swap_cost : swap_cost);
            set_long(previous, next);
            set_long(node, long_at(next));
            set_long(next, node);
            previous = next;
        }
    }
    return true;
}

template <bool Wide1, bool Wide2>
u16 sort_one_list_r(u32 offset) {
    const u16 value = polled_word(offset);
    if (!in_idle_loop(offset, value)) return value;
    const AccelSettings& s = accel.settings;
    StepBudget steps{max_steps};
    if (sort_pass({s.p1, s.p2, s.p3, Wide1, Wide2}, steps) && cycles_left()) cpu_spinuntil_int();
    return value;
}

// --- Terminator 2's bins ------------------------------------------------------------------------

// The game keeps its objects in bins by depth, each bin a circular doubly linked list whose own
// record is the sentinel.
namespace term2 {

constexpr u32 bin_count = 0x100f640;
constexpr u32 first_bin = 0x1008000;
constexpr u32 bin_size = 0xf0;

// Of every node.
constexpr u32 next = 0x00;
constexpr u32 previous = 0x20;

// Of an object.
constexpr u32 key_a = 0x1c0;
constexpr u32 key_b = 0x1a0;
constexpr u32 flags = 0x220;
constexpr u32 bin_number = 0x2d0;
constexpr u32 position = 0x190;
constexpr u32 scaled = 0x140;
constexpr u16 fixed_flags = 0x6000;  // objects with these stay in their bin

// Of a bin.
constexpr u32 base = 0x50;
constexpr u32 scale = 0xa0;
constexpr u32 boundary = 0xc0;

u32 bin_at(int index) { return first_bin + u32(index) * bin_size; }

// The object at the front of its bin.
void take_front(u32 object, u32 bin) {
    const u32 after = long_at(object + next);
    set_long(bin + next, after);
    set_long(after + previous, bin);
}

void insert_after(u32 node, u32 before) {
    const u32 after = long_at(before + next);
    set_long(node + next, after);
    set_long(node + previous, before);
    set_long(after + previous, node);
    set_long(before + next, node);
}

void append(u32 node, u32 bin) { insert_after(node, long_at(bin + previous)); }

// Position and scaled value follow the object into another bin. A bin's scale of 0 leaves the
// scaled value as it was.
void rebase(u32 object, int to) {
    u16& number = word_at(object + bin_number);
    const u32 old_bin = bin_at(i8(number & 0xff));
    const u32 new_bin = bin_at(to);
    number = u16((number & 0xff00) | (to & 0xff));
    u16& place = word_at(object + position);
    place = u16(place - word_at(old_bin + base) + word_at(new_bin + base));
    const i64 divisor = i32(long_at(old_bin + scale));
    if (divisor != 0) {
        const i64 product = i64(i32(long_at(object + scaled))) * i32(long_at(new_bin + scale));
        set_long(object + scaled, u32(product / divisor));
    }
}

}  // namespace term2

}  // namespace

// --- Entry points -------------------------------------------------------------------------------

void unit_accel_install(const AccelSettings& settings, const MappedRam<u16>& scratch) {
    accel.settings = settings;
    accel.scratch = &scratch;
    ReadHandler<u16> handler = unit_accel_sort16_r;
    switch (settings.kind) {
    case AccelKind::sort16: handler = unit_accel_sort16_r; break;
    case AccelKind::sort16_32: handler = unit_accel_sort16_32_r; break;
    case AccelKind::sort32: handler = unit_accel_sort32_r; break;
    case AccelKind::sort3lists: handler = unit_accel_sort3lists_r; break;
    case AccelKind::term2: handler = term2_accel_r; break;
    case AccelKind::wwfmania: handler = wwfmania_accel_r; break;
    }
    install_mem_read16_handler(0, settings.range, settings.range + 3, handler);
}

u16 unit_accel_sort16_r(u32 offset, u16) { return sort_one_list_r<false, false>(offset); }
u16 unit_accel_sort16_32_r(u32 offset, u16) { return sort_one_list_r<false, true>(offset); }
u16 unit_accel_sort32_r(u32 offset, u16) { return sort_one_list_r<true, true>(offset); }

// The passes go round the three lists for as long as the cycles last: the game's loop does not
// know that they are sorted.
u16 unit_accel_sort3lists_r(u32 offset, u16) {
    const u16 value = polled_word(offset);
    if (!in_idle_loop(offset, value)) return value;
    const AccelSettings& s = accel.settings;
    const u32 heads[] = {s.p1, s.p2, s.p3};
    StepBudget steps{max_steps};
    while (cycles_left()) {
        if (long_at(s.p1) == 0 && long_at(s.p2) == 0 && long_at(s.p3) == 0) {
            cpu_spinuntil_int();
            return value;
        }
        for (const u32 head : heads) {
            if (!sort_pass({head, 0xc0, 0xa0, true, true}, steps)) return value;
        }
    }
    return value;
}

// Each bin's objects are compared with its boundaries: one above its upper boundary moves to the
// front of the bin before, one below its lower boundary to the back of the bin after, unless its
// flags hold it; the others are kept in order by their keys.
u16 term2_accel_r(u32 offset, u16) {
    using namespace term2;
    const u16 value = polled_word(offset);
    if (!in_idle_loop(offset, value)) return value;
    const int bins = i16(word_at(bin_count));
    StepBudget steps{max_steps};
    i32 upper = std::numeric_limits<i32>::max();
    for (int i = 0; i < bins; ++i) {
        const u32 bin = bin_at(i);
        const i32 lower = i == bins - 1 ? std::numeric_limits<i32>::min()
                                        : i32(u32(word_at(bin + boundary)) << 16);
        i32 best_a = std::numeric_limits<i32>::min();
        i32 best_b = best_a;
        for (;;) {
            charge(term2_step_cost);
            if (!cycles_left() || !steps.take()) return value;
            const u32 object = long_at(bin + next);
            if (object == bin) break;
            const i32 a = i32(long_at(object + key_a));
            const i32 b = i32(long_at(object + key_b));
            const bool movable = (word_at(object + flags) & fixed_flags) == 0;
            if (movable && a > upper) {
                take_front(object, bin);
                rebase(object, i - 1);
                insert_after(object, bin_at(i - 1));
            } else if (movable && a < lower) {
                take_front(object, bin);
                rebase(object, i + 1);
                append(object, bin_at(i + 1));
            } else if (a > best_a || (a == best_a && b >= best_b)) {
                // In order: it stays at the front, and is looked at again.
                best_a = a;
                best_b = b;
            } else {
                take_front(object, bin);
                append(object, bin);
            }
        }
        upper = lower;
    }
    cpu_spinuntil_int();
    return 0;
}

u16 wwfmania_accel_r(u32 offset, u16) {
    const u16 value = polled_word(offset);
    if (in_idle_loop(offset, value)) cpu_spinuntil_int();
    return value;
}

}  // namespace vesk
