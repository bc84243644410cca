// Where each board's programs read their DIP banks: a bank set to 0 changes the byte at its own
// address, and leaves the other bank's as it was. Some boards read them straight from the bus,
// some through a sound chip's ports.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

}  // namespace
}  // namespace vesk
