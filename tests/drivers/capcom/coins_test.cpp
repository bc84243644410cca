// Each Capcom board's coin counters, lockouts and lamps: the register written as the program
// would, and the cabinet's state against the bits the board's handler gives them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/cabinet.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

enum class Bus { byte, word, low_byte, port };

constexpr int any = -1;

struct Case {
    const char* game;
    Bus bus;
    u32 address;
    u16 data;
    std::array<int, 4> counters;  // the level each counter's line stands at
    std::array<int, 4> locked = {any, any, any, any};
    int leds = any;  // lamps 0-2 as bits
};

TEST(CapcomCoins, EachCounterLockoutAndLampFollowsItsBit) {
    const Case cases[] = {
        {"vulgus", Bus::byte, 0xc804, 0x01, {1, 0, any, any}},
        {"vulgus", Bus::byte, 0xc804, 0x02, {0, 1, any, any}},
        {"1942", Bus::byte, 0xc804, 0x01, {1, any, any, any}},
        {"exedexes", Bus::byte, 0xc804, 0x02, {0, 1, any, any}},
        {"commando", Bus::byte, 0xc804, 0x81, {1, 0, any, any}},
        // Gun.Smoke's and Higemaru's counters lie the other way round.
        {"gunsmoke", Bus::byte, 0xc804, 0x01, {0, 1, any, any}},
        {"gunsmoke", Bus::byte, 0xc804, 0x02, {1, 0, any, any}},
        {"higemaru", Bus::byte, 0xc800, 0x01, {0, 1, any, any}},
        {"higemaru", Bus::byte, 0xc800, 0x02, {1, 0, any, any}},
        {"1943", Bus::byte, 0xc804, 0x02, {0, 1, any, any}},
        // Ghosts'n Goblins: one address a counter, on while the byte is not 0.
        {"gng", Bus::byte, 0x3d03, 0x01, {0, 1, any, any}},
        {"gng", Bus::byte, 0x3d02, 0x80, {1, any, any, any}},
        {"srumbler", Bus::byte, 0x4009, 0x40, {1, 0, any, any}},
        {"srumbler", Bus::byte, 0x4009, 0x80, {0, 1, any, any}},
        {"lwings", Bus::byte, 0xf80e, 0x41, {0, 1, any, any}},
        {"lwings", Bus::byte, 0xf80e, 0x81, {1, 0, any, any}},
        {"sidearms", Bus::byte, 0xc804, 0x02, {0, 1, any, any}},
        {"blktiger", Bus::port, 0x04, 0x01, {1, 0, any, any}},
        {"blktiger", Bus::port, 0x03, 0x01, {any, any, any, any}, {0, 1, any, any}},
        {"blktiger", Bus::port, 0x03, 0x02, {any, any, any, any}, {1, 0, any, any}},
        // The 68000 boards.
        {"bionicc", Bus::word, 0xfe4000, 0x8000, {1, 0, any, any}},
        {"bionicc", Bus::word, 0xfe4000, 0x4000, {0, 1, any, any}},
        {"tigeroad", Bus::word, 0xfe4000, 0x4000, {1, 0, any, any}},
        {"tigeroad", Bus::word, 0xfe4000, 0x8000, {0, 1, any, any}},
        {"lastduel", Bus::word, 0xfc4000, 0x0050, {1, 0, any, any}, {0, 1, any, any}},
        {"lastduel", Bus::word, 0xfc4000, 0x00a0, {0, 1, any, any}, {1, 0, any, any}},
        {"sf1", Bus::word, 0xc00010, 0x0051, {1, 0, any, any}, {0, 1, 0, any}},
        {"sf1", Bus::word, 0xc00010, 0x0022, {0, 1, any, any}, {1, 0, 1, any}},
        // Mitchell's and Capcom Baseball's boards.
        {"pang", Bus::port, 0x00, 0x02, {1, any, any, any}},
        {"cbasebal", Bus::port, 0x14, 0x05, {1, 0, any, any}, {0, 1, any, any}},
        {"cbasebal", Bus::port, 0x14, 0x0a, {0, 1, any, any}, {1, 0, any, any}},
        // CPS-1: the high byte's counters in bits 8-9 and lockouts (while clear) in 10-11, the
        // low byte's lamps in bits 1-3; the QSound boards' second register for slots 2 and 3.
        {"ffight", Bus::word, 0x800030, 0x0506, {1, 0, any, any}, {0, 1, any, any}, 0x3},
        {"ffight", Bus::word, 0x800030, 0x0a08, {0, 1, any, any}, {1, 0, any, any}, 0x4},
        {"ffight", Bus::low_byte, 0x800031, 0x02, {0, 0, any, any}, {1, 1, any, any}, 0x1},
        {"wof", Bus::word, 0xf1c004, 0x0003, {any, any, 1, 0}, {any, any, 0, 1}},
        {"wof", Bus::word, 0xf1c004, 0x000c, {any, any, 0, 1}, {any, any, 1, 0}},
        // CPS-2: a write of the low byte alone: counter 0 in bit 0, slots 0-3 locked while bits
        // 4-7 are clear; a word write drives the EEPROM lines only.
        {"ssf2", Bus::low_byte, 0x804041, 0x51, {1, any, any, any}, {0, 1, 0, 1}},
        {"ssf2", Bus::word, 0x804040, 0x0051, {0, any, any, any}, {1, 1, 1, 1}},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game);
        coin_lockout_set_all(true);
        for (u32 slot = 0; slot < 4; ++slot) coin_counter_update(slot, false);
        switch (test.bus) {
        case Bus::byte: board.write(test.address, u8(test.data)); break;
        case Bus::low_byte: board.write<u8>(test.address, u8(test.data)); break;
        case Bus::word: board.write<u16>(test.address, test.data); break;
        case Bus::port: board.out(test.address, u8(test.data)); break;
        }
        for (size_t slot = 0; slot < 4; ++slot) {
            if (test.counters[slot] != any) {
                EXPECT_EQ(coin_last_state[slot], test.counters[slot] != 0)
                    << test.game << " " << std::hex << test.data << ", counter " << slot;
            }
            if (test.locked[slot] != any) {
                EXPECT_EQ(coin_lockouts[slot], test.locked[slot] != 0)
                    << test.game << " " << std::hex << test.data << ", lockout " << slot;
            }
        }
        if (test.leds != any) {
            EXPECT_EQ(led_state & 7, u32(test.leds)) << test.game;
        }
    }
}

}  // namespace
}  // namespace vesk
