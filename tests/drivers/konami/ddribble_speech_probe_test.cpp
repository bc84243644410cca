// Double Dribble's speech: the half of the speech ROM that bit 3 of the YM2203's port A picks is
// the one the VLM5030 reads a phrase's address from, and the phrase itself, in the run that chose
// it and in a new run that loads a state saved after the choice (no state holds the chip's ROM
// window: the port's latch must bring it back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 2;

// The phrase table's first entry in each half of the speech ROM: 0x1234 in the first, 0x5678 in
// the second, each phrase silences (a byte of nnnnnn01) that keep the chip busy: the second's a
// short one and a long one. Where that long one lies, the first half ends a phrase (00000011).
void two_tables(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    std::ranges::fill(bytes, 0);
    for (const auto& [at, byte] : {std::pair{0x00000u, 0x12},
                                   {0x00001u, 0x34},
                                   {0x01234u, 0x79},
                                   {0x05679u, 0x03},
                                   {0x10000u, 0x56},
                                   {0x10001u, 0x78},
                                   {0x15678u, 0x01},
                                   {0x15679u, 0x79}}) {
        if (at >= file.entry->offset && at - file.entry->offset < bytes.size())
            bytes[at - file.entry->offset] = u8(byte);
    }
}

// Port A of the YM2203 made an output (register 7's bit 6), then written (register 14).
void port_a(BoardRig& board, u8 data) {
    for (const auto& [reg, value] : {std::pair{7, 0x40}, {14, int(data)}}) {
        board.write(0x1000, u8(reg), sound_cpu);
        board.write(0x1001, u8(value), sound_cpu);
    }
}

// Phrase 0 latched, then a pulse of the start line (bit 5) with the half kept in bit 3.
u16 phrase_address(BoardRig& board, u8 half_bit) {
    board.write(0x3000, 0x00, sound_cpu);
    port_a(board, u8(half_bit | 0x20));
    port_a(board, half_bit);
    // Where the chip reads: the phrase's address, or past its first byte.
    return state_entry<u16>(state_image_save(), "VLM5030 0 address") & 0xff00;
}

TEST(DoubleDribbleSpeech, ThePortsHalfIsTheOneTheVlm5030ReadsAfterALoadInANewRun) {
    for (const u8 half_bit : {u8(0x00), u8(0x08)}) {
        SCOPED_TRACE(half_bit ? "second half" : "first half");
        const u16 expected = half_bit ? 0x5600 : 0x1200;
        BoardRig board("ddribble", two_tables);
        // The chip starts with its start and VCU lines high: the port's first write latches an
        // address's high byte, which the first phrase uses up.
        port_a(board, half_bit);
        phrase_address(board, half_bit);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(phrase_address(board, half_bit), expected) << "in the run that chose it";
        board.restart();
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(phrase_address(board, half_bit), expected) << "in a new run after the load";
    }
}

// A state saved while the chip speaks from the second half: in a new run that loads it, the
// phrase goes on from the same half, as it did in the run that saved it.
TEST(DoubleDribbleSpeech, APhraseGoesOnFromItsHalfAfterALoadInANewRun) {
    BoardRig board("ddribble", two_tables);
    port_a(board, 0x08);
    phrase_address(board, 0x08);
    ASSERT_EQ(phrase_address(board, 0x08), 0x5600);
    const std::vector<u8> image = state_image_save();
    // The CPUs stand still, so that only the chip moves.
    const auto spoken = [&] {
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.run_frames(30);
        const std::vector<u8> now = state_image_save();
        return std::pair{state_entry<u16>(now, "VLM5030 0 address"),
                         state_entry<u8>(now, "VLM5030 0 busy")};
    };
    const auto saved_run = spoken();
    ASSERT_EQ(saved_run, (std::pair<u16, u8>{0x567a, 1})) << "in the long silence";
    board.restart();
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(spoken(), saved_run);
}

}  // namespace
}  // namespace vesk
