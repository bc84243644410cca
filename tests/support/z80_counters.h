// A Z80 program that stands in for a board's own to count the interrupts its CPU takes. It may set
// its stack and write a byte to the board's interrupt enable, then opens the maskable interrupt in
// mode 0 or 1 and waits. The NMI adds one to the count at `nmi`; RST 38h to the count at `irq`, and
// in mode 0 RST 08h and RST 10h to the counts after it. Each count is `width` bytes, low byte
// first; the IRQ's handler may acknowledge with a write to `ack` before it returns. A board whose
// interrupt comes from a chip may have code of its own run at start (`setup`, to start the chip's
// timer) and in the IRQ's handler (`acknowledge`, with A saved around it, to reset the chip's
// flag). `taken` reads the counts as they stand, `since` and `taken_over` what they grew by.
//
//     const Z80Counters counters{.stack = 0xf300, .nmi = 0xf002, .irq = 0xf000, .width = 2};
//     BoardRig board("speedbal", counters.program(REGION_TYPE_CPU2));
//     board.run_frames(1);
//     EXPECT_EQ(counters.taken_over(board, 1, 3), (Z80Taken{.irqs = 24}));  // eight a frame
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "support/board_rig.h"

namespace vesk {

// Pieces of a program's code one after another.
inline std::vector<u8> z80_code(std::initializer_list<std::vector<u8>> pieces) {
    std::vector<u8> code;
    for (const std::vector<u8>& piece : pieces) code.insert(code.end(), piece.begin(), piece.end());
    return code;
}

// Interrupts counted by the program: each of the counts, or what they grew by.
struct Z80Taken {
    u32 nmis = 0;
    u32 irqs = 0;   // RST 38h
    u32 rst08 = 0;  // mode 0 only
    u32 rst10 = 0;
    bool operator==(const Z80Taken&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Z80Taken& t) {
    return out << "{nmis " << t.nmis << ", irqs " << t.irqs << ", rst08 " << t.rst08 << ", rst10 "
               << t.rst10 << "}";
}

struct Z80Counters {
    std::optional<u16> stack;  // none: SP stays where reset leaves it, at the top of memory
    u16 nmi;
    u16 irq;
    int width = 1;              // bytes a count
    int mode = 1;               // 0: the board puts RST 08h, 10h or 38h on the bus; 1: RST 38h
    std::optional<u16> ack;     // the IRQ's handler writes 0 here
    std::optional<u16> enable;  // written with `enable_value` at start
    u8 enable_value = 1;
    bool ei = true;               // the maskable interrupt opened at start
    std::vector<u8> setup;        // run at start, before the interrupt mode is set
    std::vector<u8> acknowledge;  // run by the IRQ's handler; its own handler space is 32 bytes

    std::map<u32, std::vector<u8>> pieces() const {
        const auto lo = [](u32 at) { return u8(at); };
        const auto hi = [](u32 at) { return u8(at >> 8); };
        // Adds one to the count at `at`; HL kept, so that a handler may break into anything.
        const auto count_at = [&](u16 at) -> std::vector<u8> {
            if (width == 1) return {0xe5, 0x21, lo(at), hi(at), 0x34, 0xe1};  // ld hl,at; inc (hl)
            // ld hl,(at); inc hl; ld (at),hl
            return {0xe5, 0x2a, lo(at), hi(at), 0x23, 0x22, lo(at), hi(at), 0xe1};
        };
        const auto irq_handler = [&](u16 at) {
            std::vector<u8> code = count_at(at);
            // push af; xor a; ld (ack),a; pop af
            if (ack) code.insert(code.end(), {0xf5, 0xaf, 0x32, lo(*ack), hi(*ack), 0xf1});
            if (!acknowledge.empty()) {
                code.push_back(0xf5);  // push af
                code.insert(code.end(), acknowledge.begin(), acknowledge.end());
                code.push_back(0xf1);  // pop af
            }
            code.insert(code.end(), {0xfb, 0xed, 0x4d});  // ei; reti
            if (code.size() > 0x20)
                ADD_FAILURE() << "an IRQ handler of " << code.size() << " bytes";
            return code;
        };
        std::vector<u8> start = {0xf3};  // di
        if (stack) start.insert(start.end(), {0x31, lo(*stack), hi(*stack)});
        // ld a,enable_value; ld (enable),a
        if (enable) start.insert(start.end(), {0x3e, enable_value, 0x32, lo(*enable), hi(*enable)});
        start.insert(start.end(), setup.begin(), setup.end());
        start.insert(start.end(), {0xed, u8(mode == 0 ? 0x46 : 0x56)});
        if (ei) start.push_back(0xfb);
        start.insert(start.end(), {0x18, 0xfe});  // jr $

        std::vector<u8> nmi_handler = count_at(nmi);
        nmi_handler.insert(nmi_handler.end(), {0xed, 0x45});  // retn
        // RST 38h jumps to its handler at 0x140; in mode 0, RST 08h and 10h to theirs at 0x100 and
        // 0x120, counting after RST 38h's count.
        // The start runs at 0x160, clear of the restarts at 0x08 and 0x10 that it would reach.
        std::map<u32, std::vector<u8>> pieces = {{0x00, {0xc3, 0x60, 0x01}},  // jp 0x160
                                                 {0x160, start},
                                                 {0x38, {0xc3, 0x40, 0x01}},
                                                 {0x66, nmi_handler},
                                                 {0x140, irq_handler(irq)}};
        if (mode == 0) {
            pieces[0x08] = {0xc3, 0x00, 0x01};
            pieces[0x10] = {0xc3, 0x20, 0x01};
            pieces[0x100] = irq_handler(u16(irq + width));
            pieces[0x120] = irq_handler(u16(irq + 2 * width));
        }
        return pieces;
    }

    // The program alone in that CPU's region.
    RomFiller program(int region) const { return region_with(region, pieces()); }

    // The program into the bytes of a file that the CPU sees from address 0, for a filler of a
    // probe's own; what falls past the file is left out.
    void put_into(std::span<u8> bytes) const {
        for (const auto& [at, code] : pieces()) {
            for (size_t i = 0; i < code.size() && at + i < bytes.size(); ++i)
                bytes[at + i] = code[i];
        }
    }

    // The counts as they stand in that CPU's RAM.
    Z80Taken taken(BoardRig& board, int cpu = 0) const {
        const auto count = [&](u16 at) {
            u32 value = 0;
            for (int i = width - 1; i >= 0; --i) value = value << 8 | board.read(u16(at + i), cpu);
            return value;
        };
        if (mode != 0) return {.nmis = count(nmi), .irqs = count(irq)};
        return {count(nmi), count(irq), count(u16(irq + width)), count(u16(irq + 2 * width))};
    }

    // What the counts have grown by since they stood at `before`, wrapping as the counts do.
    Z80Taken since(const Z80Taken& before, BoardRig& board, int cpu = 0) const {
        const Z80Taken now = taken(board, cpu);
        const u32 mask = width >= 4 ? ~0u : (1u << 8 * width) - 1;
        return {(now.nmis - before.nmis) & mask, (now.irqs - before.irqs) & mask,
                (now.rst08 - before.rst08) & mask, (now.rst10 - before.rst10) & mask};
    }

    // What the counts grow by over the next frames.
    Z80Taken taken_over(BoardRig& board, int cpu, int frames) const {
        const Z80Taken before = taken(board, cpu);
        board.run_frames(frames);
        return since(before, board, cpu);
    }
};

// The same for several CPUs at once, each region with its own.
inline RomFiller counting_programs(std::vector<std::pair<int, Z80Counters>> programs) {
    return [programs = std::move(programs)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (const auto& [region, counters] : programs) {
            if (file.region->region == region) counters.program(region)(file, bytes);
        }
    };
}

// How many of each a CPU of a game takes over its first 12 frames: a row of a probe's table.
struct Z80InterruptCount {
    const char* game;
    int cpu;
    Z80Counters counters;
    int nmis, irqs;
};

inline void expect_z80_interrupt_counts(std::span<const Z80InterruptCount> counts) {
    for (const Z80InterruptCount& c : counts) {
        BoardRig board(c.game, c.counters.program(REGION_TYPE_CPU1 + c.cpu));
        board.run_frames(12);  // the last frame's may wait for the CPU to run on
        const Z80Taken taken = c.counters.taken(board, c.cpu);
        EXPECT_NEAR(taken.nmis, c.nmis, 1) << c.game << " CPU " << c.cpu << " NMIs";
        EXPECT_NEAR(taken.irqs, c.irqs, 1) << c.game << " CPU " << c.cpu << " IRQs";
    }
}

// A sound chip's timer interrupt on a Z80, row by row: what the IRQs counted over `frames` come
// to when the chip's control has its flag enabled or not and the handler resets the flag or
// leaves it up (then the line stays asserted and the IRQ is taken again as soon as it returns);
// an NMI never comes. `counters_for` builds a row's program: its `setup` starts the timer with
// the row's control, its `acknowledge` resets the flag when the row says so.
struct TimerInterruptRow {
    const char* name;
    u8 control;
    bool resets;
    u32 irqs_at_least, irqs_at_most;
};

inline void expect_timer_interrupts(
    const char* game, int cpu, int frames, std::span<const TimerInterruptRow> rows,
    const std::function<Z80Counters(const TimerInterruptRow&)>& counters_for,
    const std::function<void(BoardRig&)>& prepare = {}) {
    for (const TimerInterruptRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Z80Counters counters = counters_for(row);
        BoardRig board(game, counters.program(REGION_TYPE_CPU1 + cpu));
        if (prepare) prepare(board);
        board.run_frames(frames);
        const Z80Taken taken = counters.taken(board, cpu);
        EXPECT_GE(taken.irqs, row.irqs_at_least);
        EXPECT_LE(taken.irqs, row.irqs_at_most);
        EXPECT_EQ(taken.nmis, 0u) << "no NMI";
    }
}

}  // namespace vesk
