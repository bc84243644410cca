// Programs a plain, sustained note on a channel of each kind of FM chip: one sine operator or,
// with `rich`, all operators in a chain under the LFO.
#pragma once

#include <initializer_list>

#include "base/types.h"

namespace vesk {

// The `write` function of a chip's header.
using FmWrite = void (*)(int chip, int port, u8 data);

// Registers from 0x100 on are in the second bank.
inline void fm_register(FmWrite write, u32 reg, u8 data) {
    write(0, reg >> 8 << 1, u8(reg));
    write(0, reg >> 8 << 1 | 1, data);
}

// The A above middle C at 3,579,545 Hz. `sides` has a bit for each output.
inline void opm_note(FmWrite write, u32 channel, u8 sides, bool rich = false) {
    const auto set = [&](u32 reg, u8 data) { fm_register(write, reg + channel, data); };
    set(0x20, sides << 6 | (rich ? 0x28 : 0x07));
    set(0x28, 0x4a);
    set(0x38, rich ? 0x51 : 0);
    for (const u32 op : {0, 8, 16, 24}) {
        set(0x40 + op, 1);
        set(0x80 + op, 31);
        set(0xe0 + op, 0x0f);
    }
    fm_register(write, 0x08, channel | (rich ? 0x78 : 0x40));
}

// 1,000 x 8 / 2^20 times the chip's own sample rate. `sides` is 2 for left, 1 for right.
inline void opn_note(FmWrite write, u32 channel, u8 sides, bool rich = false) {
    const u32 base = channel / 3 * 0x100 + channel % 3;
    const auto set = [&](u32 reg, u8 data) { fm_register(write, base + reg, data); };
    set(0xb0, rich ? 0x28 : 0x07);
    set(0xb4, sides << 6 | (rich ? 0x15 : 0));
    set(0xa4, 4 << 3 | 1000 >> 8);
    set(0xa0, 1000 & 0xff);
    for (const u32 op : {0, 4, 8, 12}) {
        set(0x30 + op, 1);
        set(0x50 + op, 31);
        set(0x80 + op, 0x0f);
    }
    fm_register(write, 0x28, channel / 3 * 4 + channel % 3 + (rich ? 0xf0 : 0x80));
}

// 580 x 16 / 2^20 times the chip's own sample rate.
inline void opl_note(FmWrite write, u32 channel, bool rich = false) {
    const u32 modulator = channel / 3 * 8 + channel % 3;
    for (const u32 slot : {modulator, modulator + 3}) {
        fm_register(write, 0x20 + slot, rich ? 0xe1 : 0x21);
        fm_register(write, 0x60 + slot, rich || slot != modulator ? 0xf0 : 0x00);
        fm_register(write, 0x80 + slot, 0x0f);
    }
    fm_register(write, 0xc0 + channel, rich ? 0x06 : 0x01);
    fm_register(write, 0xa0 + channel, 580 & 0xff);
    fm_register(write, 0xb0 + channel, 0x20 | 4 << 2 | 580 >> 8);
}

// 290 x 16 / 2^19 times the chip's own sample rate, on the user's instrument.
inline void opll_note(FmWrite write, u32 channel, bool rich = false) {
    const u8 instrument[] = {0x21, 0x21, u8(rich ? 0x10 : 0x3f), 0, u8(rich ? 0xf0 : 0), 0xf0,
                             0x0f, 0x0f};
    for (u32 reg = 0; reg < 8; ++reg) fm_register(write, reg, instrument[reg]);
    fm_register(write, 0x10 + channel, 290 & 0xff);
    fm_register(write, 0x20 + channel, 0x10 | 4 << 1 | 290 >> 8);
}

}  // namespace vesk
