/*
 * Register writes set a voice's start and end and hold or release its MSM5205; while the chip
 * runs, its clock callback fetches sample bytes and hands them over as nibbles. Both sides work on
 * ddragon_adpcm, so a new address takes effect at the next tick. The sound CPU sees a voice stop
 * through the idle flags.
 */
#include "drivers/technos/ddragon_audio.h"

namespace vesk {

DdragonAdpcm ddragon_adpcm;

namespace {
constexpr int half = 0x10000;  // of SOUND1, one for each voice
}

void ddragon_adpcm_start() {
    start_state("ddragon_adpcm", ddragon_adpcm, ddragon_adpcm.idle, ddragon_adpcm.pos,
                ddragon_adpcm.end, ddragon_adpcm.data);
}

void ddragon_adpcm_reset() { ddragon_adpcm.idle = {1, 1}; }

void ddragon_adpcm_w(u32 offset, u8 data) {
    const int chip = int(offset & 1);
    switch ((offset >> 1) & 3) {
    case 0:
        ddragon_adpcm.idle[chip] = 0;
        MSM5205_reset_w(chip, false);
        break;
    // Seven bits in 0x200-byte steps: 3 gives 0x600, and the largest, 0x7f, gives 0xfe00, so a
    // written address stays below half.
    case 1: ddragon_adpcm.end[chip] = (data & 0x7f) * 0x200; break;
    case 2: ddragon_adpcm.pos[chip] = (data & 0x7f) * 0x200; break;
    default:
        ddragon_adpcm.idle[chip] = 1;
        MSM5205_reset_w(chip, true);
        break;
    }
}

u8 ddragon_adpcm_status_r(u32) {
    // Voice 0 playing and voice 1 stopped reads as 2; both stopped reads as 3.
    return u8((ddragon_adpcm.idle[1] & 1) * 2 + (ddragon_adpcm.idle[0] & 1));
}

// One nibble a tick, the high one of each byte first. A loaded state may hold any position, so
// it is brought back inside the voice's half before it is read.
void ddragon_adpcm_vclk(int chip) {
    const size_t v = size_t(chip & 1);
    int& pos = ddragon_adpcm.pos[v];
    int& data = ddragon_adpcm.data[v];
    if (pos >= ddragon_adpcm.end[v] || pos >= half || pos < 0) {
        ddragon_adpcm.idle[v] = 1;
        MSM5205_reset_w(chip, true);
    } else if (data != -1) {
        MSM5205_nibble_w(chip, data & 0x0f);
        data = -1;
    } else {
        // Voice 1 at position 0x600 fetches byte 0x10600 of the region.
        const u8 sample = wrapped(region_bytes(REGION_TYPE_SOUND1), u32(int(v) * half + pos));
        ++pos;
        data = sample;
        MSM5205_nibble_w(chip, sample >> 4);
    }
}

const MSM5205Interface ddragon_msm5205{.num = 2,
                                       .baseclock = 384'000,
                                       .vclk_callback = {ddragon_adpcm_vclk, ddragon_adpcm_vclk},
                                       .select = {MSM5205_SELECT_48_4BIT, MSM5205_SELECT_48_4BIT},
                                       .mixing_level = {40, 40}};

void technos_68000_ym2151_irq(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

// Bits 1-7 are ignored: 0x03 selects the bank at 0x40000, just as 0x01 does.
void technos_68000_oki_bank_w(u32, u8 data) { OKIM6295_set_rom_bank(0, (data & 1) * 0x40000u); }

}  // namespace vesk
