/*
 * Computes MD5 digests from data that arrives in pieces of any length. Bytes collect in a 64-byte
 * block, and each full block is mixed into the running state; the digest pads a copy, so more data
 * can still be added afterwards.
 */
#include "devices/md5.h"

#include <bit>
#include <cmath>

#include "base/bits.h"

namespace vesk {
namespace {

const std::array<u32, 64> sines = [] {
    std::array<u32, 64> table{};
    for (int i = 0; i < 64; ++i) table[i] = u32(std::abs(std::sin(i + 1)) * 0x1p32);
    return table;
}();

// Each round takes the block's words in an order of its own.
struct Round {
    int first_word;
    int word_step;
    int rotations[4];
};

constexpr Round rounds[] = {
    {0, 1, {7, 12, 17, 22}},
    {1, 5, {5, 9, 14, 20}},
    {5, 3, {4, 11, 16, 23}},
    {0, 7, {6, 10, 15, 21}},
};

u32 mix(int round, u32 b, u32 c, u32 d) {
    switch (round) {
    case 0: return (b & c) | (~b & d);
    case 1: return (b & d) | (c & ~d);
    case 2: return b ^ c ^ d;
    default: return c ^ (b | ~d);
    }
}

}  // namespace

void Md5::add(std::span<const u8> bytes) {
    for (const u8 byte : bytes) {
        block_[length_++ % block_.size()] = byte;
        if (length_ % block_.size() == 0) absorb_block();
    }
}

void Md5::absorb_block() {
    std::array<u32, 4> words = state_;
    for (int step = 0; step < 64; ++step) {
        const Round& round = rounds[step / 16];
        // The step runs on across rounds without harm, since 16 steps add a multiple of 16 to the
        // index. Step 17 takes word (1 + 17 * 5) % 16 = 6.
        const u32 word =
            load_le<u32>(&block_[4 * ((round.first_word + step * round.word_step) % 16)]);
        const auto [a, b, c, d] = words;
        const u32 sum = a + mix(step / 16, b, c, d) + word + sines[step];
        words = {d, b + std::rotl(sum, round.rotations[step % 4]), b, c};
    }
    for (size_t i = 0; i < state_.size(); ++i) state_[i] += words[i];
}

Md5Digest Md5::digest() const {
    Md5 padded = *this;
    // Padding ends 8 bytes short of a block: 3 bytes of data get 0x80 and 52 zeros, while 60 bytes
    // run into a second block.
    padded.add(std::array<u8, 1>{0x80});
    while (padded.length_ % block_.size() != 56) padded.add(std::array<u8, 1>{});
    std::array<u8, 8> bit_count{};
    // Uses this object's length, as the copy's already includes the padding.
    store_le(bit_count.data(), length_ * 8);
    padded.add(bit_count);

    Md5Digest result;
    for (size_t i = 0; i < state_.size(); ++i) store_le(&result[4 * i], padded.state_[i]);
    return result;
}

}  // namespace vesk
