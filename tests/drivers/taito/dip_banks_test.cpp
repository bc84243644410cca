// Where each board's programs read their DIP banks: a bank set to 0 changes the byte at its own
// address, and leaves the other bank's as it was. Some boards read them straight from the bus,
// some through a sound chip's ports. And what each board's coin write locks and counts.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "core/cabinet.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

using Reader = std::function<u16(BoardRig&)>;

Reader word_at(u32 address) {
    return [address](BoardRig& board) { return board.read<u16>(address); };
}
Reader low_byte_at(u32 address) {
    return [address](BoardRig& board) { return u16(board.read<u16>(address) & 0xff); };
}
Reader byte_at(u32 address) {
    return [address](BoardRig& board) { return u16(board.read(address)); };
}
// A register of a sound chip, selected at one address and read at another, by port or by bus.
Reader chip_register(u32 select, u32 data, u8 reg, int cpu = 0, bool ports = false) {
    return [=](BoardRig& board) {
        if (ports) {
            board.out(select, reg, cpu);
            return u16(board.in(data, cpu));
        }
        board.write(select, reg, cpu);
        return u16(board.read(data, cpu));
    };
}

struct Bank {
    int port;
    Reader read;
};

struct Case {
    const char* game;
    std::vector<Bank> banks;
};

TEST(TaitoDipBanks, EachBankReadsAtItsOwnAddress) {
    const Case cases[] = {
        {"rastan", {{3, low_byte_at(0x390008)}, {4, low_byte_at(0x39000a)}}},
        {"rainbow", {{0, low_byte_at(0x390000)}, {1, low_byte_at(0x3b0000)}}},
        {"opwolf", {{2, low_byte_at(0x380000)}, {3, low_byte_at(0x380002)}}},
        {"jumping", {{0, low_byte_at(0x400000)}, {1, low_byte_at(0x400002)}}},
        {"tokio", {{0, byte_at(0xfa03)}, {1, byte_at(0xfa04)}}},
        {"boblbobl", {{0, byte_at(0xff00)}, {1, byte_at(0xff01)}}},
        {"exzisus", {{3, byte_at(0xf404)}, {4, byte_at(0xf405)}}},
        {"darius", {{3, word_at(0xc00010)}}},
        // The second AY-3-8910: port A is input port 3, port B input port 2.
        {"superqix",
         {{2, chip_register(0x0407, 0x0405, 15, 0, true)},
          {3, chip_register(0x0407, 0x0405, 14, 0, true)}}},
        {"arkanoid", {{4, chip_register(0xd000, 0xd001, 15)}}},
        // The YM2203 of the second CPU: port A is input port 3, port B input port 4.
        {"kicknrun",
         {{3, chip_register(0xc000, 0xc001, 14, 1)}, {4, chip_register(0xc000, 0xc001, 15, 1)}}},
    };
    for (const Case& c : cases) {
        for (const Bank& bank : c.banks) {
            SCOPED_TRACE(testing::Message() << c.game << " port " << bank.port);
            BoardRig board(c.game);
            std::vector<u16> before;
            for (const Bank& b : c.banks) before.push_back(b.read(board));
            set_switches(bank.port, 0x0000);
            for (size_t i = 0; i < c.banks.size(); ++i) {
                const u16 now = c.banks[i].read(board);
                if (c.banks[i].port == bank.port) {
                    EXPECT_NE(now, before[i]) << "its own address";
                } else {
                    EXPECT_EQ(now, before[i]) << "port " << c.banks[i].port << "'s address";
                }
            }
        }
    }
}

// Each board's coin write: a lockout for each of its bits that is clear, a count for each of its
// counter bits that rises. Rastan's 0x20 locks both slots (and sets sprite colour bank 1); Darius's
// word reads back at I/O offset 7.
TEST(TaitoCoins, EachBoardsCoinWriteLocksAndCountsAsItsBitsSay) {
    struct Case {
        const char* game;
        u32 address;
        bool word;
        u16 value;
        std::array<bool, 2> locked;
        std::array<u32, 2> counted;
    };
    const Case cases[] = {
        {"rastan", 0x380000, true, 0x20, {true, true}, {0, 0}},
        {"rastan", 0x380000, true, 0x05, {true, false}, {0, 1}},
        {"rastan", 0x380000, true, 0x0a, {false, true}, {1, 0}},
        {"exzisus", 0xf402, false, 0x05, {false, true}, {1, 0}},
        {"exzisus", 0xf402, false, 0x0a, {true, false}, {0, 1}},
        {"darius", 0xc00060, true, 0x0a, {false, true}, {1, 0}},
        {"darius", 0xc00060, true, 0x44, {true, false}, {0, 1}},
        {"arkanoid", 0xd008, false, 0x00, {true, true}, {0, 0}},
        {"arkanoid", 0xd008, false, 0x08, {false, false}, {0, 0}},
        {"gigandes", 0x900008, true, 0x05, {false, true}, {1, 0}},
        {"gigandes", 0x900008, true, 0x0a, {true, false}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.value);
        BoardRig board(c.game);
        const std::array<u32, COIN_SLOTS> before = coin_counts;
        if (c.word) {
            board.write<u16>(c.address, c.value);
        } else {
            board.write(c.address, u8(c.value));
        }
        for (u32 slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(coin_lockouts[slot], c.locked[slot]) << "slot " << slot;
            EXPECT_EQ(coin_counts[slot] - before[slot], c.counted[slot]) << "slot " << slot;
        }
        if (std::string_view(c.game) == "darius") {
            EXPECT_EQ(board.read<u16>(0xc0000e), c.value);
        }
    }
}

}  // namespace
}  // namespace vesk
