// The sound commands of Konami's 1985-1988 boards: the byte the main CPU writes where its map puts
// the latch reaches the sound CPU where its map reads it, and the write (or a second one) raises
// the sound CPU's IRQ once, which a program that counts its interrupts takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Command {
    const char* game;
    std::vector<u32> writes;  // the latch, then the trigger where it is another address
    bool words;               // the 68000's
    u32 latch;                // where the sound CPU reads it
    bool z80;
    u16 counter;  // RAM of the sound CPU
};

// A 6809 that opens its interrupts and counts them at `counter`.
void count_6809_irqs(std::span<u8> bytes, u32 offset, u16 counter) {
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        for (const u8 byte : code) {
            if (address >= offset && address - offset < bytes.size())
                bytes[address - offset] = byte;
            ++address;
        }
    };
    const u16 stack = u16(counter + 0x100);
    // lds #stack; andcc #0; bra *; inc counter; rti
    put(0xf000, {0x10, 0xce, u8(stack >> 8), u8(stack), 0x1c, 0x00, 0x20, 0xfe});
    put(0xf010, {0x7c, u8(counter >> 8), u8(counter), 0x3b});
    put(0xfff8, {0xf0, 0x10});
    put(0xfffe, {0xf0, 0x00});
}

TEST(KonamiBoardCommands, EachCommandReachesTheSoundCpuAndRaisesItsIrq) {
    const Command commands[] = {
        {"contra", {0x001c, 0x001a}, false, 0x0000, false, 0x6000},
        {"combasc", {0x0414, 0x0418}, false, 0xd000, true, 0x8000},
        {"hcastle", {0x0404, 0x0408}, false, 0xd000, true, 0x8000},
        {"mx5000", {0x0414, 0x0418}, false, 0xa000, true, 0x8000},
        {"rockrage", {0x2e80}, false, 0x5000, false, 0x7000},
        {"battlnts", {0x2e14, 0x2e18}, false, 0xe000, true, 0x8000},
        {"bladestl", {0x2e80}, false, 0x6000, false, 0x0000},
        {"nemesis", {0x05c000}, true, 0xe001, true, 0x4000},
        {"konamigt", {0x05c000}, true, 0xe001, true, 0x4000},
        {"salamand", {0x0c0000}, true, 0xa000, true, 0x8000},
        {"blkpnthr", {0x0c0000}, true, 0xa000, true, 0x8000},
        {"citybomb", {0x0f0010}, true, 0xd000, true, 0x8000},
        {"kittenk", {0x070010}, true, 0xd000, true, 0x8000},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.game);
        const RomFiller fill = [&c](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU2) return;
            if (c.z80) {
                if (file.entry->offset == 0) z80_interrupt_counter(bytes, c.counter);
            } else {
                count_6809_irqs(bytes, file.entry->offset, c.counter);
            }
        };
        BoardRig board(c.game, fill);
        board.run_frames(1);
        const u8 counted = board.read(c.counter, 1);
        for (const u32 address : c.writes) {
            if (c.words) {
                board.write<u16>(address, 0xa55a);
            } else {
                board.write(address, 0x5a);
            }
        }
        board.run_frames(1);
        EXPECT_EQ(board.read(c.latch, 1), 0x5a) << "the command";
        EXPECT_EQ(board.read(c.counter, 1), u8(counted + 1)) << "its interrupt";
    }
}

}  // namespace
}  // namespace vesk
