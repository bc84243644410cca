// The X1-010 on each board that wires it: on the low byte of the 68000's words (Seta's 68000
// boards, at 16 and 8 MHz, and the later board), or on the 65C02's bus. A channel keyed on through
// the board plays its sample once at step x clock / 8000 samples a second; the chip's sixteen
// channels mix at 13 on both sides; the board's control register silences it.
#include <gtest/gtest.h>

#include <string>

#include "audio/mixing_level.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/heard.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    u32 base;   // register 0 of channel 0
    bool word;  // on the low byte of 16-bit words, else a byte a register
    int cpu;
    int clock;
};

constexpr Wiring wirings[] = {
    {"thunderl", 0x100000, true, 0, 16'000'000}, {"wits", 0x100000, true, 0, 8'000'000},
    {"downtown", 0x100000, true, 0, 8'000'000},  {"blandia", 0xc00000, true, 0, 16'000'000},
    {"calibr50", 0x1000, false, 1, 16'000'000},  {"myangel", 0xb00000, true, 0, 16'000'000},
};

void write_register(BoardRig& board, const Wiring& w, u32 reg, u8 data) {
    if (w.word) {
        board.write<u16>(w.base + 2 * reg, u16(0xff00 | data), w.cpu);
    } else {
        board.write(w.base + reg, data, w.cpu);
    }
}

u8 read_register(BoardRig& board, const Wiring& w, u32 reg) {
    return w.word ? u8(board.read<u16>(w.base + 2 * reg, w.cpu)) : board.read(w.base + reg, w.cpu);
}

// Channel 3 plays 0x1000 bytes from 0x10000 (start 0x10, end 0x100 - 0x11) at step 4: 0x1000 x
// 8000 / (4 x clock) seconds, 30.7 frames at 16 MHz and 61.4 at 8.
TEST(X1010Probe, EachBoardsChannelPlaysOnceAtItsClock) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        const u8 setup[] = {0x0f, 4, 0, 0x10, 0x100 - 0x11};
        for (u32 i = 0; i < std::size(setup); ++i)
            write_register(board, w, 3 * 8 + 1 + i, setup[i]);
        write_register(board, w, 3 * 8, 0x01);
        EXPECT_EQ(read_register(board, w, 3 * 8), 0x01);
        EXPECT_EQ(read_register(board, w, 3 * 8 + 4), 0x10);
        const double frames = 0x1000 * 8000.0 / (4.0 * w.clock) * 60;
        board.run_frames(int(frames) - 2);
        EXPECT_EQ(read_register(board, w, 3 * 8) & 1, 1) << "still playing";
        board.run_frames(4);
        EXPECT_EQ(read_register(board, w, 3 * 8) & 1, 0) << "played once";
    }
}

// Register r of channel c at offset 8c + r, each byte its own: the first and last register of the
// first and last channel and one between read back what was written (a control register with its
// key bit clear); a key-on at channel 0's and channel 15's control register plays that channel
// alone; a write one register past the chip's 128 (RAM on the boards) leaves channel 0 as it was.
TEST(X1010Probe, EachRegisterAndChannelIsWhereItsOffsetSays) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        for (const u32 reg : {0u, 1u, 7u, 8u, 61u, 120u, 121u, 127u}) {
            const u8 value = reg % 8 == 0 ? u8(0x04 | reg << 2) : u8(0x5a ^ reg);
            write_register(board, w, reg, value);
        }
        for (const u32 reg : {0u, 1u, 7u, 8u, 61u, 120u, 121u, 127u}) {
            const u8 value = reg % 8 == 0 ? u8(0x04 | reg << 2) : u8(0x5a ^ reg);
            EXPECT_EQ(read_register(board, w, reg), value) << "register " << reg;
        }
        write_register(board, w, 128, 0x01);
        EXPECT_EQ(read_register(board, w, 0), 0x04) << "past the chip";
        for (const u32 channel : {0u, 15u}) {
            const u8 setup[] = {0x0f, 4, 0, 0x10, 0x100 - 0x11};
            for (u32 i = 0; i < std::size(setup); ++i)
                write_register(board, w, channel * 8 + 1 + i, setup[i]);
            write_register(board, w, channel * 8, 0x01);
            for (const u32 c : {0u, 1u, 14u, 15u}) {
                EXPECT_EQ(read_register(board, w, c * 8) & 1, c == channel ? 1 : 0)
                    << "channel " << c << " after a key-on of " << channel;
            }
            write_register(board, w, channel * 8, 0x00);
        }
    }
}

// On the 16-bit boards the chip sits on the low byte: a write of the high byte alone leaves the
// register, and the high byte reads as the low.
TEST(X1010Probe, AHighByteWriteLeavesTheRegister) {
    for (const Wiring& w : wirings) {
        if (!w.word) continue;
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        board.write<u16>(w.base + 2 * 9, 0x0034, w.cpu);
        board.write<u8>(w.base + 2 * 9, 0x56, w.cpu);  // the high byte alone
        EXPECT_EQ(read_register(board, w, 9), 0x34);
    }
}

TEST(X1010Probe, TheSixteenChannelsMixAtTheirLevel) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        expect_channel_levels({{{"X1-010 Channel #", mixer_level(13, MIXER_PAN_BOTH)}}});
    }
}

// Bit 5 of video register 0 enables the chip's sound; clear, a playing square is not heard.
TEST(X1010Probe, TheControlRegistersBit5SilencesTheChip) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "silenced");
        BoardRig board("thunderl", numbered_regions({REGION_TYPE_SOUND1}, [](u32 at) {
                           return u8(at & 16 ? 0x40 : 0xc0);
                       }));
        const Wiring& w = wirings[0];
        board.write<u16>(0x500000, enabled ? 0x20 : 0x00);
        const u8 setup[] = {0x0f, 4, 0, 0x10, 0x100 - 0x20};
        for (u32 i = 0; i < std::size(setup); ++i)
            write_register(board, w, 3 * 8 + 1 + i, setup[i]);
        write_register(board, w, 3 * 8, 0x01);
        fake_host.keep_samples = true;
        EXPECT_EQ(heard(board, 2).is_silent(), !enabled);
        fake_host.keep_samples = false;
    }
}

}  // namespace
}  // namespace vesk
