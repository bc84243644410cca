// The Metro boards of the newer register layout: interrupts whose sources each have a level and
// whose levels each have a vector, and the mahjong panel read a row at a time.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

// Mahjong Doukyuusei: the controller at 0x400000; sources 5 and 1 are raised each frame.
constexpr u32 base = 0x400000;
constexpr u32 irq_levels = base + 0x78810;
constexpr u32 irq_vectors = base + 0x78820;
constexpr u32 irq_ack = base + 0x78832;
constexpr u32 log_start = 0xff0100;
constexpr u32 go = 0xff0002;

struct Program {
    std::vector<u8> bytes = std::vector<u8>(0x40000);

    void words(u32 at, std::initializer_list<u16> list) {
        for (const u16 word : list) {
            bytes[at++] = u8(word >> 8);
            bytes[at++] = u8(word);
        }
    }
    void address(u32 at, u32 value) { words(at, {u16(value >> 16), u16(value)}); }

    // The even bytes and the odd bytes, as the two files hold them.
    RomFiller files() const {
        std::vector<u8> even, odd;
        for (size_t i = 0; i < bytes.size(); i += 2) {
            even.push_back(bytes[i]);
            odd.push_back(bytes[i + 1]);
        }
        return patterned_rom_with({{"cpu1-1.bin", even}, {"cpu1-2.bin", odd}});
    }
};

// Waits for the test's word at `go`, then lets every level in. Each handler logs its vector; the
// one of vector 0x42 acknowledges source 1, that of 0x44 leaves source 5 pending.
Program logging_program() {
    Program p;
    p.address(0x000, 0xff8000);
    p.address(0x004, 0x400);
    p.address(0x42 * 4, 0x500);
    p.address(0x44 * 4, 0x600);
    p.words(0x400, {0x41f9, 0x00ff, 0x0100,                            // lea log_start, a0
                    0x4a79, 0x00ff, 0x0002,                            // tst.w go
                    0x67f8,                                            // beq.s back to the tst
                    0x46fc, 0x2000,                                    // move.w #$2000, sr
                    0x60fe});                                          // bra.s *
    p.words(0x500, {0x30fc, 0x0042,                                    // move.w #$42, (a0)+
                    0x33fc, 0x0002, u16(irq_ack >> 16), u16(irq_ack),  // move.w #2, ack
                    0x4e73});                                          // rte
    p.words(0x600, {0x30fc, 0x0044, 0x4e73});
    return p;
}

TEST(MetroVectored, TheLowestPendingSourceGivesTheLevelAndTheLevelTheVector) {
    BoardRig board("dokyusei", logging_program().files());
    board.write<u16>(irq_levels + 2 * 1, 2);  // source 1 at level 2
    board.write<u16>(irq_levels + 2 * 5, 4);  // source 5 at level 4
    board.write<u16>(irq_vectors + 2 * 2, 0x42);
    board.write<u16>(irq_vectors + 2 * 4, 0x44);
    board.run_frames(1);  // both raised, the program not yet listening

    board.write<u16>(go, 1);
    board.run_frames(2);
    // Source 1 first, though its level is the lower; once it is acknowledged, source 5. Raised
    // again while still pending, source 5 is taken again; then the frame's source 1, and 5 after.
    std::vector<u16> log;
    for (u32 n = 0; n < 5; ++n) log.push_back(board.read<u16>(log_start + 2 * n));
    EXPECT_EQ(log, (std::vector<u16>{0x42, 0x44, 0x44, 0x42, 0x44}));
}

TEST(MetroKeyMatrix, TheFirstSelectedRowIsRead) {
    BoardRig board("gakusai");  // the controller at 0x200000
    constexpr u32 keys = 0x200000 + 0x78880;
    constexpr u32 select = 0x200000 + 0x78888;
    fake_host.hold(KEY_B);  // row 1
    board.run_frames(1);

    const auto row_read = [&](u16 selection) {
        board.write<u16>(select, selection);
        return board.read<u16>(keys);
    };
    // A row is picked by a low bit among bits 1-5; the lowest picked wins.
    EXPECT_EQ(row_read(0x3e ^ 0x04) & 0x20, 0);
    EXPECT_EQ(row_read(0x3e ^ 0x02) & 0x20, 0x20);
    EXPECT_EQ(row_read(0x3e ^ 0x0c) & 0x20, 0);
    EXPECT_EQ(row_read(0x3e), 0xffff);
}

}  // namespace
}  // namespace vesk
