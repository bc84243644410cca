// Atari POKEY: four channels of square waves and polynomial noise, whose dividers double as
// interrupt timers, with eight paddle inputs, a keyboard latch, a serial port and a random number
// register. It has no reset.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"
#include "core/memory_map.h"

namespace vesk {

inline constexpr int MAX_POKEY = 4;

// The bits of IRQEN and IRQST, and of the mask that `interrupt_cb` is given.
enum POKEYInterrupt : u8 {
    POKEY_IRQ_TIMER1 = 0x01,
    POKEY_IRQ_TIMER2 = 0x02,
    POKEY_IRQ_TIMER4 = 0x04,
    POKEY_IRQ_SEROUT_COMPLETE = 0x08,
    POKEY_IRQ_SEROUT_READY = 0x10,
    POKEY_IRQ_SERIN_READY = 0x20,
    POKEY_IRQ_KEYBOARD = 0x40,
    POKEY_IRQ_BREAK = 0x80,
};

// Each array has an entry for each chip. Any handler may be left out.
struct POKEYInterface {
    static constexpr SoundType sound_type = SOUND_POKEY;

    int num = 0;
    int baseclock = 0;
    int mixing_level[MAX_POKEY]{};

    // A paddle's position, 0 to 228; called with the paddle's number when a scan starts.
    ReadFunction<u8> pot0_r[MAX_POKEY]{};
    ReadFunction<u8> pot1_r[MAX_POKEY]{};
    ReadFunction<u8> pot2_r[MAX_POKEY]{};
    ReadFunction<u8> pot3_r[MAX_POKEY]{};
    ReadFunction<u8> pot4_r[MAX_POKEY]{};
    ReadFunction<u8> pot5_r[MAX_POKEY]{};
    ReadFunction<u8> pot6_r[MAX_POKEY]{};
    ReadFunction<u8> pot7_r[MAX_POKEY]{};
    ReadFunction<u8> allpot_r[MAX_POKEY]{};  // for switches wired to the paddle inputs

    ReadFunction<u8> serin_r[MAX_POKEY]{};
    WriteFunction<u8> serout_w[MAX_POKEY]{};
    void (*interrupt_cb[MAX_POKEY])(int mask){};
};

u8 POKEY_register_r(int chip, u32 offset);
void POKEY_register_w(int chip, u32 offset, u8 data);

// Four chips in 64 bytes: address bits 3 and 4 pick the chip, and bit 5 its upper eight registers.
u8 POKEY_quad_r(u32 offset);
void POKEY_quad_w(u32 offset, u8 data);

// A byte will have come in after that many clocks.
void POKEY_serin_ready(int chip, int after);

void POKEY_break_w(int chip, bool shift);

// Bit 6 of the code is the shift key.
void POKEY_kbcode_w(int chip, u8 kbcode, bool make);

template <int Chip>
void POKEY_serin_ready_n(int after) {
    POKEY_serin_ready(Chip, after);
}

template <int Chip>
void POKEY_break_n_w(bool shift) {
    POKEY_break_w(Chip, shift);
}

template <int Chip>
void POKEY_kbcode_n_w(u8 kbcode, bool make) {
    POKEY_kbcode_w(Chip, kbcode, make);
}

inline constexpr auto& POKEY_0_r = chip_offset_r<POKEY_register_r, 0>;
inline constexpr auto& POKEY_0_w = chip_offset_w<POKEY_register_w, 0>;
inline constexpr auto& POKEY_serin_ready_0 = POKEY_serin_ready_n<0>;
inline constexpr auto& POKEY_break_0_w = POKEY_break_n_w<0>;
inline constexpr auto& POKEY_kbcode_0_w = POKEY_kbcode_n_w<0>;

inline constexpr auto& POKEY_1_r = chip_offset_r<POKEY_register_r, 1>;
inline constexpr auto& POKEY_1_w = chip_offset_w<POKEY_register_w, 1>;
inline constexpr auto& POKEY_serin_ready_1 = POKEY_serin_ready_n<1>;
inline constexpr auto& POKEY_break_1_w = POKEY_break_n_w<1>;
inline constexpr auto& POKEY_kbcode_1_w = POKEY_kbcode_n_w<1>;

inline constexpr auto& POKEY_2_r = chip_offset_r<POKEY_register_r, 2>;
inline constexpr auto& POKEY_2_w = chip_offset_w<POKEY_register_w, 2>;
inline constexpr auto& POKEY_serin_ready_2 = POKEY_serin_ready_n<2>;
inline constexpr auto& POKEY_break_2_w = POKEY_break_n_w<2>;
inline constexpr auto& POKEY_kbcode_2_w = POKEY_kbcode_n_w<2>;

inline constexpr auto& POKEY_3_r = chip_offset_r<POKEY_register_r, 3>;
inline constexpr auto& POKEY_3_w = chip_offset_w<POKEY_register_w, 3>;
inline constexpr auto& POKEY_serin_ready_3 = POKEY_serin_ready_n<3>;
inline constexpr auto& POKEY_break_3_w = POKEY_break_n_w<3>;
inline constexpr auto& POKEY_kbcode_3_w = POKEY_kbcode_n_w<3>;

}  // namespace vesk
