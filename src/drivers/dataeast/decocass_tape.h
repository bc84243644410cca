// The cassette system's tape drive. The tape holds up to 256 blocks of 256 bytes between two
// leaders, each end marked by a hole; the drive gives its reader a clock of 4800 ticks a second,
// a data line and a line that is high over the leaders and the holes. A block is a gap, a zero
// byte, a sync byte 0xaa, its 256 bytes, their CRC-16 low byte first, a second sync byte and a
// gap; each byte goes least significant bit first, a bit lasting two ticks. The position is
// worked out from emulated time whenever the reader looks, not ticked.
#pragma once

#include <array>
#include <span>

#include "base/types.h"

namespace vesk {

inline constexpr int TAPE_TICKS_PER_SECOND = 4800;
inline constexpr int TAPE_BLOCK_BYTES = 256;
inline constexpr int TAPE_SLOTS_PER_BLOCK = 331;
inline constexpr int TAPE_TICKS_PER_BLOCK = TAPE_SLOTS_PER_BLOCK * 16;
inline constexpr int TAPE_FIRST_BLOCK_TICK = 12012;  // after the leader, blank tape and a hole

// The reflected CRC-16 (x^16 + x^15 + x^2 + 1) of a block, from a register of 0.
u16 tape_block_crc(std::span<const u8> block);

// What the drive's lines show at one tick.
struct TapeSignal {
    bool bot_eot = false;  // over a leader or a hole
    bool clock = false;
    bool data = false;
    int slot = -1;  // the byte slot within a block, -1 outside the blocks
};

struct CassetteTape {
    int dir = 0;         // in units of normal speed: 0 stopped, +1 play, -1 rewind, +-7 fast
    int speed = 0;       // 1 while the fast-speed line is active
    double time0 = 0;    // the position in seconds when the motion last changed
    double started = 0;  // the emulated time of that change
    int blocks = 0;      // of 256 bytes
    int length = 24024;  // in ticks
    std::array<u8, TAPE_BLOCK_BYTES> crc_low{};  // bits 0-7 of each block's CRC
    std::array<u8, TAPE_BLOCK_BYTES> crc_high{};

    // Finds the blocks of the image (the last that is not all zeros, block 0 always counting as
    // empty) and their CRCs.
    void load(std::span<const u8> image);

    // After a state is loaded: the blocks and their CRCs are the image's whatever the state holds,
    // the position lies on the tape, and the motion is measured from `now`.
    void loaded(std::span<const u8> image, double now);

    // In seconds, from 0 to 999.9.
    double position(double now) const;
    int tick(double now) const;

    // Bits 2 (fast speed), 4 (rewind) and 5 (play) of the 8041's port 1, all active low, as they
    // change from `before` to `after`.
    void motor_w(u8 before, u8 after, double now);
    bool running() const { return dir != 0; }

    TapeSignal signal(int tick, std::span<const u8> image) const;
};

}  // namespace vesk
