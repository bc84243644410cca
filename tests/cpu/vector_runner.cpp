/*
 * Runs single-instruction cases from a compressed text on a CpuRig and counts how many agree.
 * run_vectors reads the whole text and hands it line by line to run_case, which parses the line,
 * asks the adapter's departures what to ignore, prepares the rig, executes, compares and cleans
 * up. All cases share one rig, so each must zero the memory it touched before the next begins. The
 * parsing functions eat a line from the front, so they must be called in the order of its fields.
 */
#include "cpu/vector_runner.h"

#include <fnmatch.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "base/bits.h"
#include "base/text.h"

namespace vesk {
namespace {

// --- Reading ------------------------------------------------------------------------------------

std::optional<std::string> read_vector_file(const char* name) {
    const char* const folder = std::getenv("VESK_CPU_VECTORS");
    const std::string path =
        string_printf("%s/%s.txt.gz", folder ? folder : "../shared/vectors", name);
    const gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return std::nullopt;

    std::string text;
    char block[0x10000];
    // gzread gives 0 at the end and a negative number on an error, and either ends the loop. A
    // text cut short is noticed by gzclose, which then returns something other than Z_OK.
    for (int length; (length = gzread(file, block, sizeof block)) > 0;) text.append(block, length);
    EXPECT_EQ(gzclose(file), Z_OK) << path;
    return text;
}

// Takes what stands before the next separator off the text.
std::string_view take(std::string_view& text, char separator) {
    const std::string_view item = text.substr(0, text.find(separator));
    // Without a separator the item is the whole text, and the limit keeps the removal from running
    // one past its end. The returned view points into the caller's text, which must outlive it.
    text.remove_prefix(std::min(item.size() + 1, text.size()));
    return trim(item);
}

u32 number(std::string_view digits, int base = 16) {
    // Stays 0 if there are no digits or the number does not fit, as from_chars then leaves it
    // untouched.
    u32 value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return value;
}

// Calls `visit(name, digits)` for each "name=digits".
template <typename Visit>
void for_each_pair(std::string_view list, Visit visit) {
    while (!list.empty()) {
        std::string_view pair = take(list, ' ');
        const std::string_view name = take(pair, '=');
        visit(name, pair);
    }
}

// Takes two fields off the line, registers and then memory.
VectorState take_state(std::string_view& line) {
    VectorState state;
    for_each_pair(take(line, '|'),
                  [&](auto name, auto digits) { state.registers.emplace(name, number(digits)); });
    for_each_pair(take(line, '|'), [&](auto address, auto digits) {
        state.memory[number(address)] = number(digits);
    });
    return state;
}

VectorCase parse_case(std::string_view line) {
    VectorCase test;
    test.group = take(line, '|');
    test.before = take_state(line);
    test.after = take_state(line);
    for_each_pair(trim(line), [&](std::string_view name, std::string_view digits) {
        // The part before a colon is the kind, and what remains is the port: "in:1f=80" reads 0x80
        // from port 0x1f. Without a colon, as in "cycles=4", the kind is the whole name.
        const std::string_view kind = take(name, ':');
        if (kind == "cycles") test.cycles = number(digits, 10);
        if (kind == "flagmask") test.flag_mask = number(digits);
        if (kind == "in") test.port_reads.push_back({number(name), u8(number(digits))});
        if (kind == "out") test.port_writes.push_back({number(name), u8(number(digits))});
    });
    return test;
}

// --- Running ------------------------------------------------------------------------------------

bool concerns(const Departure& departure, const VectorCase& test) {
    for (std::string_view patterns = departure.groups; !patterns.empty();) {
        // fnmatch needs a terminated string, which a view into the list is not. The first pattern
        // that fits decides, and its rule may still decline the case.
        const std::string pattern(take(patterns, ' '));
        if (fnmatch(pattern.c_str(), test.group.c_str(), 0) == 0) {
            return !departure.rule || departure.rule(test);
        }
    }
    return false;
}

// The bits of each register that are not compared; nothing if the whole case is set aside.
std::optional<NamedValues> ignored_bits(const VectorAdapter& adapter, const VectorCase& test) {
    NamedValues ignored;
    // The mask names the flags that count, so its complement is ignored; departures for the same
    // register add to it below.
    if (adapter.flags_register) ignored[adapter.flags_register] = ~test.flag_mask;
    for (const Departure& departure : adapter.departures) {
        if (!concerns(departure, test)) continue;
        if (!departure.register_name) return std::nullopt;
        ignored[departure.register_name] |= departure.bits;
    }
    return ignored;
}

void prepare(CpuRig& rig, const VectorAdapter& adapter, const VectorCase& test) {
    rig.reset();
    for (const auto& [address, value] : test.before.memory) rig.byte(address) = value;
    rig.port_values.clear();
    for (const BusByte& read : test.port_reads) rig.port_values[read.address] = read.value;
    for (const VectorRegister& place : adapter.registers) {
        const u32 value = test.before.registers.at(place.name);
        // Several names may be parts of one CPU register, so each value is merged into what the
        // earlier ones left there.
        rig.set(place.number,
                with_bits(rig.get(place.number), place.low_bit, place.bit_count, value));
    }
    // Comes last, so that the traffic compared later is the instruction's own.
    rig.clear_traffic();
}

// Zeroes only the bytes given or written, which spares clearing the whole memory for each case. It
// relies on the recorded writes, so it must run before the next prepare.
void clean_memory(CpuRig& rig, const VectorCase& test) {
    for (const auto& [address, value] : test.before.memory) rig.byte(address) = 0;
    for (const BusByte& write : rig.memory_writes) rig.byte(write.address) = 0;
}

std::string register_differences(CpuRig& rig, const VectorAdapter& adapter, const VectorCase& test,
                                 NamedValues ignored) {
    NamedValues registers;
    for (const VectorRegister& place : adapter.registers) {
        registers[place.name] = bits(rig.get(place.number), place.low_bit, place.bit_count);
    }
    // May change or add values before the comparison; every name left in the map needs an expected
    // value, or at() throws.
    if (adapter.translate) adapter.translate(rig, test, registers);

    std::string text;
    for (const auto& [name, value] : registers) {
        const u32 expected = test.after.registers.at(name);
        // Looking up a name that has no ignored bits adds a 0, so it is compared in full; this is
        // why the map is passed as a copy.
        if ((value ^ expected) & ~ignored[name]) {
            text += string_printf(" %s is %x, not %x;", name.c_str(), value, expected);
        }
    }
    return text;
}

std::string bus_differences(CpuRig& rig, const VectorAdapter& adapter, const VectorCase& test) {
    std::string text;
    for (const auto& [address, expected] : test.after.memory) {
        const u8 mask = adapter.memory_mask ? adapter.memory_mask(test, address) : 0xff;
        if ((rig.byte(address) ^ expected) & mask) {
            text += string_printf(" [%x] is %x, not %x;", address, rig.byte(address), expected);
        }
    }
    for (const BusByte& write : rig.memory_writes) {
        // A write is stray if the expected memory does not list its address, even if it stored the
        // value already there.
        if (!test.after.memory.contains(write.address)) {
            text += string_printf(" stray write to %x;", write.address);
        }
    }
    // The order of port accesses is free, but their number, addresses and values must agree.
    if (!std::ranges::is_permutation(rig.port_reads, test.port_reads)) text += " other port reads;";
    if (!std::ranges::is_permutation(rig.port_writes, test.port_writes))
        text += " other port writes;";
    return text;
}

struct Tally {
    int passed = 0;
    int failed = 0;
    int set_aside = 0;
    int other_cycles = 0;
    std::string last_failed_group;
};

void run_case(CpuRig& rig, const VectorAdapter& adapter, std::string_view line, Tally& tally) {
    const VectorCase test = parse_case(line);
    const std::optional<NamedValues> ignored = ignored_bits(adapter, test);
    if (!ignored) {
        ++tally.set_aside;
        return;
    }

    prepare(rig, adapter, test);
    const int cycles = adapter.execute ? adapter.execute(rig, test) : rig.step();
    // Has to come before clean_memory, which wipes the bytes compared here.
    const std::string differences =
        bus_differences(rig, adapter, test) + register_differences(rig, adapter, test, *ignored);
    clean_memory(rig, test);

    // A different cycle count is only tallied and does not fail the case.
    if (test.cycles && cycles != *test.cycles) ++tally.other_cycles;
    ++(differences.empty() ? tally.passed : tally.failed);
    // Reports a failure only if the last failing case was of another group, so a broken
    // instruction yields one message for its run of cases and not one for each. Passing cases in
    // between do not reset this.
    if (!differences.empty() && std::exchange(tally.last_failed_group, test.group) != test.group) {
        ADD_FAILURE() << "first of group " << test.group << ":" << differences << "\n" << line;
    }
}

}  // namespace

void run_vectors(const VectorAdapter& adapter) {
    const std::optional<std::string> text = read_vector_file(adapter.file);
    // Absent vectors skip the test and do not fail it; the macro also returns from this function.
    if (!text) GTEST_SKIP() << "there are no vectors for " << adapter.file;

    CpuRig rig(adapter.type, {.configuration = adapter.configuration});
    Tally tally;
    for (std::string_view lines = *text; !lines.empty();) {
        run_case(rig, adapter, take(lines, '\n'), tally);
    }
    std::printf("%s against %s: %d passed, %d failed, %d set aside; %d take other cycles\n",
                rig.entry().info(nullptr, CPU_INFO_NAME).c_str(), adapter.file, tally.passed,
                tally.failed, tally.set_aside, tally.other_cycles);
    // Catches a text that is empty or whose cases were all set aside, which would otherwise pass
    // unnoticed.
    EXPECT_GT(tally.passed, 0);
}

}  // namespace vesk
