// The cassette system's tape drive: its motion and what its lines show at each tick.
#include "drivers/dataeast/decocass_tape.h"

#include <algorithm>
#include <cmath>

#include "base/bits.h"

namespace vesk {
namespace {

constexpr double last_position = 999.9;

// The layout of the tape in ticks, from either end.
constexpr int leader = 4800;
// 12000 + 12 is TAPE_FIRST_BLOCK_TICK, and twice that is `ends`. signal() relies on these sums, so
// the three constants and the header's tick change together.
constexpr int first_hole = 12000;
constexpr int hole_ticks = 12;
constexpr int ends = 24024;  // both leaders, blank stretches and holes

// The byte slots of a block.
constexpr int first_clocked_slot = 34;
constexpr int sync_slot = 35;
constexpr int first_data_slot = 36;
constexpr int crc_low_slot = first_data_slot + TAPE_BLOCK_BYTES;
constexpr int crc_high_slot = crc_low_slot + 1;
constexpr int second_sync_slot = crc_high_slot + 1;
constexpr int clock_high_slot = 296;
constexpr u8 sync_byte = 0xaa;

}  // namespace

// Bits enter least significant first and the register shifts right, so 0xa001 is the polynomial
// with its bits reversed. The single byte 0x01 gives 0xc0c1; an all-zero block gives 0.
u16 tape_block_crc(std::span<const u8> block) {
    u16 crc = 0;
    for (const u8 byte : block) {
        for (unsigned n = 0; n < 8; ++n) {
            const bool feedback = bit(byte, n) != bit(crc, 0);
            crc >>= 1;
            if (feedback) crc ^= 0xa001;
        }
    }
    return crc;
}

void CassetteTape::load(std::span<const u8> image) {
    // The division drops an incomplete last block, and the cap of 256 keeps the CRC arrays in
    // range.
    const int in_image = int(std::min<size_t>(image.size() / TAPE_BLOCK_BYTES, TAPE_BLOCK_BYTES));
    blocks = 0;
    // The search runs backwards and stops at the last block with data, so zero blocks before it
    // still count. If that is block 9, blocks is 10 and length 10 * 5296 + 24024 = 76984 ticks.
    for (int block = in_image - 1; block >= 1 && blocks == 0; --block) {
        const auto bytes = image.subspan(size_t(block) * TAPE_BLOCK_BYTES, TAPE_BLOCK_BYTES);
        if (std::ranges::any_of(bytes, [](u8 byte) { return byte != 0; })) blocks = block + 1;
    }
    crc_low.fill(0);
    crc_high.fill(0);
    for (int block = 0; block < blocks; ++block) {
        const u16 crc =
            tape_block_crc(image.subspan(size_t(block) * TAPE_BLOCK_BYTES, TAPE_BLOCK_BYTES));
        crc_low[size_t(block)] = u8(crc);
        crc_high[size_t(block)] = u8(crc >> 8);
    }
    length = blocks * TAPE_TICKS_PER_BLOCK + ends;
}

void CassetteTape::loaded(std::span<const u8> image, double now) {
    load(image);
    // std::clamp passes a NaN through, and tick() would then convert it to int, which is
    // undefined.
    time0 = std::isnan(time0) ? 0.0 : std::clamp(time0, 0.0, last_position);
    started = now;
}

double CassetteTape::position(double now) const {
    return std::clamp(time0 + dir * (now - started), 0.0, last_position);
}

int CassetteTape::tick(double now) const {
    // Rounds to the nearest tick, since the product can fall just short of a whole number. An
    // exact half goes down.
    return int(position(now) * TAPE_TICKS_PER_SECOND + 0.499995);
}

// The position is folded in at every change of motion, and held within the tape there, so that a
// tape wound past one of its ends starts back from that end.
void CassetteTape::motor_w(u8 before, u8 after, double now) {
    const u8 changed = before ^ after;
    // position() applies one dir to all the time since `started`, so the old motion must be folded
    // in before dir changes.
    const auto fold = [&] {
        time0 = position(now);
        started = now;
    };
    if (bit(changed, 4)) {
        fold();
        dir = bit(after, 4) ? 0 : -1;
        if (dir == 0) speed = 0;
    }
    // Tested after rewind, so play decides when both lines change at once: rewind released and
    // play asserted leaves dir at +1.
    if (bit(changed, 5)) {
        fold();
        dir = bit(after, 5) ? 0 : +1;
        if (dir == 0) speed = 0;
    }
    if (bit(changed, 2)) {
        fold();
        speed = bit(after, 2) ? 0 : 1;
        const int rate = speed ? 7 : 1;
        // The fast line rescales a motion under way; a stopped tape stays at 0.
        if (dir < 0) dir = -rate;
        if (dir > 0) dir = +rate;
    }
}

TapeSignal CassetteTape::signal(int tick, std::span<const u8> image) const {
    const int blocks_end = TAPE_FIRST_BLOCK_TICK + blocks * TAPE_TICKS_PER_BLOCK;
    if (tick < leader) return {.bot_eot = true};
    if (tick < first_hole) return {};
    if (tick < first_hole + hole_ticks) return {.bot_eot = true};
    if (tick >= blocks_end) {
        // The far end mirrors the near one: length - first_hole is blocks_end + 12, which makes
        // this hole 12 ticks long too.
        if (tick < length - first_hole) return {.bot_eot = true};
        if (tick < length - leader) return {};
        return {.bot_eot = true};
    }

    const int f = tick - TAPE_FIRST_BLOCK_TICK;
    // A byte lasts 16 ticks. Tick 12594 gives f = 582, so slot 36, the first data byte of block 0,
    // and bit 291 & 7 = 3, with the clock high because f is even.
    const int slot = f / 16 % TAPE_SLOTS_PER_BLOCK;
    const size_t block = size_t(f / 16 / TAPE_SLOTS_PER_BLOCK) % TAPE_BLOCK_BYTES;
    u8 byte = 0;
    if (slot == sync_slot || slot == second_sync_slot) byte = sync_byte;
    if (slot == crc_low_slot) byte = crc_low[block];
    if (slot == crc_high_slot) byte = crc_high[block];
    if (slot >= first_data_slot && slot < crc_low_slot) {
        const size_t at = block * TAPE_BLOCK_BYTES + size_t(slot - first_data_slot);
        byte = at < image.size() ? image[at] : 0;  // a short image reads as zeros
    }
    bool clock = !(f & 1);
    if (slot < first_clocked_slot) clock = false;
    if (slot == clock_high_slot) clock = true;
    return {.clock = clock, .data = bit(byte, unsigned(f / 2 & 7)), .slot = slot};
}

}  // namespace vesk
