// The coin counters and lockouts of the Kaneko boards and of the Sun Electronics boards beside
// them, each driven by the bit and the byte lane that its board's description gives; and each
// board's sound command, from the main CPU's write to where its sound CPU reads it.
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct CoinWrite {
    enum Kind { word, high_byte, low_byte, byte, port, ay_port_b } kind;
    int cpu;
    u32 address;
    u16 value;
};

struct CoinRow {
    const char* game;
    CoinWrite write;
    bool counters[2];
    int lockouts[2];  // 1 locked, 0 free, -1 where the board drives none
};

constexpr auto W = CoinWrite::word, H = CoinWrite::high_byte, L = CoinWrite::low_byte,
               B = CoinWrite::byte, P = CoinWrite::port, A = CoinWrite::ay_port_b;

// clang-format off
const CoinRow coin_rows[] = {
    // Bits 8 and 9 count, bits 10 and 11 clear lock; the high byte alone.
    {"berlwall", {W, 0, 0x700000, 0x0100}, {true, false}, {1, 1}},
    {"berlwall", {W, 0, 0x700000, 0x0e00}, {false, true}, {0, 0}},
    {"berlwall", {L, 0, 0x700000, 0x00ff}, {false, false}, {0, 0}},
    {"blazeon",  {W, 0, 0xd00000, 0x0600}, {false, true}, {0, 1}},
    {"gtmr",     {W, 0, 0xb80000, 0x0900}, {true, false}, {1, 0}},
    {"sandscrp", {W, 0, 0xa00000, 0x0002}, {false, true}, {-1, -1}},
    {"sandscrp", {H, 0, 0xa00000, 0x0300}, {false, false}, {-1, -1}},
    // Oh My God!'s high byte: bits 12 and 13.
    {"ohmygod",  {W, 0, 0x900000, 0x1000}, {true, false}, {-1, -1}},
    {"ohmygod",  {W, 0, 0x900000, 0x2000}, {false, true}, {-1, -1}},
    // Shanghai III's high byte: bits 8 and 9 count, bit 10 clear locks both.
    {"shangha3", {W, 0, 0x20000c, 0x0100}, {true, false}, {1, 1}},
    {"shangha3", {W, 0, 0x20000c, 0x0600}, {false, true}, {0, 0}},
    {"shangha3", {L, 0, 0x20000c, 0x0003}, {false, false}, {0, 0}},
    // The later boards' low byte: bits 0 and 1 count, bit 2 clear locks.
    {"heberpop", {W, 0, 0x20000c, 0x0001}, {true, false}, {1, 1}},
    {"blocken",  {W, 0, 0x10000c, 0x0006}, {false, true}, {0, 0}},
    {"shanghai", {P, 0, 0x4c, 0x01}, {true, false}, {-1, -1}},
    {"shangha2", {P, 0, 0x50, 0x02}, {false, true}, {-1, -1}},
    {"kangaroo", {B, 0, 0xed00, 0x02}, {false, true}, {-1, -1}},
    {"route16",  {B, 0, 0x4800, 0x20}, {true, false}, {-1, -1}},
    // Arabian's port B: each counter counts while its bit is clear.
    {"arabian",  {A, 0, 0, 0x12}, {true, false}, {-1, -1}},
    {"arabian",  {A, 0, 0, 0x11}, {false, true}, {-1, -1}},
};
// clang-format on

void drive(BoardRig& board, const CoinWrite& w) {
    switch (w.kind) {
    case CoinWrite::word: board.write<u16>(w.address, w.value, w.cpu); break;
    case CoinWrite::high_byte: board.write<u8>(w.address, u8(w.value >> 8), w.cpu); break;
    case CoinWrite::low_byte: board.write<u8>(w.address + 1, u8(w.value), w.cpu); break;
    case CoinWrite::byte: board.write<u8>(w.address, u8(w.value), w.cpu); break;
    case CoinWrite::port: board.out(w.address, u8(w.value), w.cpu); break;
    case CoinWrite::ay_port_b:
        board.out(0xc800, 7, w.cpu);
        board.out(0xca00, 0xc0, w.cpu);
        board.out(0xc800, 15, w.cpu);
        board.out(0xca00, u8(w.value), w.cpu);
        break;
    }
}

TEST(CoinProbe, EachCounterAndLockoutFollowsItsBit) {
    for (const CoinRow& row : coin_rows) {
        BoardRig board(row.game);
        coin_last_state.fill(false);
        coin_lockouts.fill(false);
        drive(board, row.write);
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(coin_last_state[size_t(n)], row.counters[n])
                << row.game << " " << std::hex << row.write.value << " counter " << n;
            if (row.lockouts[n] >= 0) {
                EXPECT_EQ(coin_lockouts[size_t(n)], row.lockouts[n] == 1)
                    << row.game << " " << std::hex << row.write.value << " lockout " << n;
            }
        }
    }
}

struct CommandRow {
    const char* game;
    CoinWrite write;  // the main CPU's
    int sound_cpu;
    bool port;  // the sound CPU reads a port, else memory
    u32 address;
    u8 expected;
};

// clang-format off
const CommandRow command_rows[] = {
    {"blazeon",  {W, 0, 0xe00000, 0x4200}, 1, true,  0x06,   0x42},  // the high byte
    {"blazeon",  {L, 0, 0xe00000, 0x0042}, 1, true,  0x06,   0x00},  // the low byte alone: none
    {"heberpop", {W, 0, 0x20000e, 0x0042}, 1, true,  0xc0,   0x42},
    {"blocken",  {W, 0, 0x10000e, 0x0043}, 1, true,  0xc0,   0x43},
    {"kangaroo", {B, 0, 0xec00,   0x44},   1, false, 0x6000, 0x44},
    {"goindol",  {B, 0, 0xc800,   0x45},   1, false, 0xd800, 0x45},
};
// clang-format on

TEST(SoundCommandProbe, EachCommandReachesTheSoundCpuWhereItReadsIt) {
    for (const CommandRow& row : command_rows) {
        BoardRig board(row.game);
        drive(board, row.write);
        board.run_frames(1);  // the latch takes the byte at the next turn of the CPUs
        const u8 read = row.port ? board.in(row.address, row.sound_cpu)
                                 : board.read(row.address, row.sound_cpu);
        EXPECT_EQ(read, row.expected) << row.game << " " << std::hex << row.write.value;
    }
}

}  // namespace
}  // namespace vesk
