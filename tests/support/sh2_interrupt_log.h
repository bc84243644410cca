// An SH-2 program that stands in for a board's own to show which interrupts it takes, and in what
// order: it opens every level and waits, and each interrupt it is given, whatever its vector,
// writes the level it was taken at (the mask the CPU raised to it) to the next word of a log in
// RAM. Before it returns, the handler of a level makes that level's acknowledging writes: longs
// that clear a line the board holds asserted, as a game's handler would.
//
//     const Sh2InterruptLog log{{0x06001000, 0x06000100}, {}};
//     BoardRig board("s1945ii", log.program());
//     EXPECT_EQ(log.taken_in_frames(board, 4), std::vector<u16>(4, 4));
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "base/types.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/interrupt_log.h"

namespace vesk {

struct Sh2InterruptLog : InterruptLog {
    struct Ack {
        u8 level;
        u32 address, value;
    };
    std::vector<Ack> acks;  // written by the handler of their level

    // The program as the CPU reads it, big-endian, from address 0.
    std::vector<u8> image() const {
        std::vector<u8> bytes(0x800, 0);
        const auto put16 = [&](u32 at, std::initializer_list<u16> words) {
            for (const u16 word : words) {
                bytes[at++] = u8(word >> 8);
                bytes[at++] = u8(word);
            }
        };
        const auto put32 = [&](u32 at, u32 value) { put16(at, {u16(value >> 16), u16(value)}); };
        put32(0x000, 0x400);                                                    // power-on PC
        put32(0x004, stack);                                                    // and stack
        for (u32 vector = 64; vector < 80; ++vector) put32(4 * vector, 0x500);  // VBR stays 0
        // mov.l @(2,pc),r8 (the log); mov #0,r0; ldc r0,sr; bra *; nop
        put16(0x400, {0xd802, 0xe000, 0x400e, 0xaffe, 0x0009, 0x0009});
        put32(0x40c, log);
        // stc sr,r0; shlr2 r0; shlr2 r0; and #15,r0; mov.w r0,@r8; add #2,r8
        u32 at = 0x500;
        put16(at, {0x0002, 0x4009, 0x4009, 0xc90f, 0x2801, 0x7802});
        at += 12;
        // Each ack: cmp/eq #level,r0; bf past; mov.l @(d,pc),r1; mov.l @(d,pc),r2; mov.l r2,@r1,
        // its two longs in a pool.
        const u32 pool = 0x600;
        for (size_t n = 0; n < acks.size(); ++n, at += 10) {
            const Ack& ack = acks[n];
            const u32 address = pool + 8 * u32(n);
            const auto disp = [&](u32 pc, u32 target) {
                return u16((target - (pc & ~3u) - 4) / 4);
            };
            put16(at, {u16(0x8800 | ack.level), 0x8b02, u16(0xd100 | disp(at + 4, address)),
                       u16(0xd200 | disp(at + 6, address + 4)), 0x2122});
            put32(address, ack.address);
            put32(address + 4, ack.value);
        }
        put16(at, {0x002b, 0x0009});  // rte; nop
        return bytes;
    }

    // A ROM filler for the board: the program in CPU1 from offset 0, in the order the bus reads it,
    // each file taking its bytes of it where the region's files interleave.
    RomFiller program() const {
        const std::vector<u8> big_endian = image();
        return [big_endian](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU1) return;
            std::ranges::fill(bytes, 0);
            const RomModule& entry = *file.entry;
            const u32 group = std::max<u32>(entry.layout.group, 1);
            const u32 step = group + entry.layout.skip;
            for (u32 i = 0; i < bytes.size(); ++i) {
                const u32 j = i % group;
                const u32 at =
                    entry.offset + i / group * step + (entry.layout.reverse ? group - 1 - j : j);
                if (at >= big_endian.size()) break;
                bytes[i] = big_endian[at];
            }
        };
    }
};

}  // namespace vesk
