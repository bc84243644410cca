// Namco's wave-table sound against what its description gives, on a board of each register
// layout: a voice sounds at the stream's rate x frequency / 2^20 Hz, its volume in its register
// scales it, and the waveform is read from a PROM a sample a byte or from RAM two a byte.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// Waveform 0 of a sound PROM a square: 15 for its first 16 steps, 0 for the others.
RomFiller square_prom() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        for (u32 i = 0; i < bytes.size(); ++i)
            bytes[i] = (file.entry->offset + i) % 32 < 16 ? 15 : 0;
    };
}

struct Wiring {
    const char* game;
    RomFiller fill;
    // Writes voice 0's registers: waveform 0, the frequency, the volume.
    std::function<void(BoardRig&, u32 frequency, u8 volume)> voice;
    double rate;  // the stream's
};

const Wiring wirings[] = {
    // The nibble layout on Galaga's sound CPU: waveform at 0x05, frequency nibbles at 0x10 (voice
    // 0's lowest) and 0x11-0x14, volume at 0x15.
    {"galaga", square_prom(),
     [](BoardRig& board, u32 f, u8 volume) {
         board.write(0x6805, 0, 2);
         board.write(0x6810, u8(f & 15), 2);
         for (u32 n = 0; n < 4; ++n) board.write(0x6811 + n, u8(f >> (4 + 4 * n) & 15), 2);
         board.write(0x6815, volume, 2);
     },
     96000},
    // Eight bytes a voice on Mappy's sound CPU: volume in byte 3, frequency in 4, 5 and the low
    // nibble of 6, whose high nibble is the waveform.
    {"mappy", square_prom(),
     [](BoardRig& board, u32 f, u8 volume) {
         board.write(0x0003, volume, 1);
         board.write(0x0004, u8(f), 1);
         board.write(0x0005, u8(f >> 8), 1);
         board.write(0x0006, u8(f >> 16 & 15), 1);
     },
     24000},
    // The 64-byte window on Sky Kid's MCU, the waveforms in RAM two steps a byte (the even step
    // high): volume in byte 0, waveform and frequency bits 16-19 in 1, then bits 8-15 and 0-7.
    {"skykid", patterned_rom,
     [](BoardRig& board, u32 f, u8 volume) {
         for (u32 i = 0; i < 16; ++i) board.write(0x1000 + i, i < 8 ? 0xff : 0x00, 1);
         board.write(0x1101, u8(f >> 16 & 15), 1);
         board.write(0x1102, u8(f >> 8), 1);
         board.write(0x1103, u8(f), 1);
         board.write(0x1100, volume, 1);
     },
     24000},
};

TEST(NamcoSoundProbe, AVoiceSoundsAtItsFrequencyAndVolumeOnEachLayout) {
    for (const Wiring& row : wirings) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game, row.fill);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        fake_host.keep_samples = true;
        EXPECT_LT(heard(board, 3).swing(), 100) << "silent at the start";
        const u32 f = u32(1000.0 * 1048576 / row.rate + 0.5);  // 1 kHz
        row.voice(board, f, 15);
        const Waveform loud = heard(board, 15).between(0.05, 0.25);
        EXPECT_NEAR(loud.pitch(), 1000, 10);
        row.voice(board, 2 * f, 7);
        const Waveform soft = heard(board, 15).between(0.05, 0.25);
        EXPECT_NEAR(soft.pitch(), 2000, 20);
        // The table is linear: a volume of 7 swings 7 / 15 as far.
        EXPECT_NEAR(double(soft.swing()) / loud.swing(), 7.0 / 15, 0.05);
        row.voice(board, 0, 15);
        EXPECT_LT(heard(board, 15).between(0.1, 0.2).swing(), 100) << "frequency 0 is silent";
    }
}

}  // namespace
}  // namespace vesk
