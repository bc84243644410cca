// The TC0140SYT on each of its wirings: the main CPU's low byte lane, its high byte lane, and an
// 8-bit main CPU. A command's four nibbles reach the sound CPU with their high bits dropped, the
// full flags follow the reads, the modes run on from 3 into the status, and a write on the lane
// the chip does not sit on is not seen.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

struct Wiring {
    const char* game;
    u32 port;   // the main side's mode register; its data register follows
    int width;  // of the main CPU's bus: 8, or 16 with the chip on the low or the high lane
    bool high_lane;
    u32 sound_port;  // the sound side's
};
constexpr Wiring wirings[] = {
    {"cadash", 0x0c0000, 16, false, 0xa000},
    {"dondokod", 0x320000, 16, true, 0xe200},
    {"raimais", 0x8c00, 8, false, 0xe200},
};

class Main {
public:
    Main(BoardRig& board, const Wiring& wiring) : board_(board), wiring_(wiring) {}

    void mode(u8 value) { write(wiring_.port, value); }
    void data(u8 value) { write(data_address(), value); }
    u8 read() {
        if (wiring_.width == 8) return board_.read(data_address());
        const u16 word = board_.read<u16>(data_address());
        return u8(wiring_.high_lane ? word >> 8 : word);
    }
    // A byte on the lane the chip does not sit on.
    void other_lane(u32 address, u8 value) {
        board_.write<u8>(wiring_.high_lane ? address + 1 : address, value);
    }
    u32 data_address() const { return wiring_.port + (wiring_.width == 8 ? 1 : 2); }

private:
    void write(u32 address, u8 value) {
        if (wiring_.width == 8) {
            board_.write(address, value);
        } else {
            board_.write<u16>(address, wiring_.high_lane ? u16(value << 8) : value);
        }
    }
    BoardRig& board_;
    const Wiring& wiring_;
};

TEST(Tc0140syt, EveryWiringCarriesACommandAndItsFlags) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        Main main(board, wiring);
        const auto sound_mode = [&](u8 mode) { board.write(wiring.sound_port, mode, sound_cpu); };
        const auto sound_read = [&] { return board.read(wiring.sound_port + 1, sound_cpu); };

        main.mode(0);
        for (const u8 nibble : {0x31, 0x42, 0x53, 0x64}) main.data(nibble);
        main.mode(4);
        EXPECT_EQ(main.read(), 0x03) << "both halves wait";

        sound_mode(0);
        for (const u8 nibble : {1, 2}) EXPECT_EQ(sound_read(), nibble);
        EXPECT_EQ(main.read(), 0x02) << "reading nibble 1 empties the first half";
        for (const u8 nibble : {3, 4}) EXPECT_EQ(sound_read(), nibble);
        EXPECT_EQ(sound_read(), 0x00) << "a fifth read is the status, now empty";
        EXPECT_EQ(sound_read(), 0x00) << "and the mode stays there";

        // The answer, and a mode select on the other lane that the chip does not see.
        sound_mode(0);
        for (const u8 nibble : {0xa, 0xb, 0xc, 0xd})
            board.write(wiring.sound_port + 1, nibble, sound_cpu);
        main.mode(4);
        EXPECT_EQ(main.read(), 0x0c);
        main.mode(0);
        if (wiring.width == 16) main.other_lane(wiring.port, 4);
        for (const u8 nibble : {0xa, 0xb, 0xc, 0xd}) EXPECT_EQ(main.read(), nibble);
        EXPECT_EQ(main.read(), 0x00) << "the status after the answer is read";
        if (wiring.width == 16) {
            main.mode(0);
            main.other_lane(main.data_address(), 0x7);
            main.mode(4);
            EXPECT_EQ(main.read(), 0x00) << "a data write on the other lane fills nothing";
        }
    }
}

}  // namespace
}  // namespace vesk
