// What Video System's mahjong boards share: the rows of the key matrix, from bit 0 up, and the
// ADPCM voice that the program feeds a byte at a time.
#pragma once

#include "audio/pcm/msm5205.h"
#include "drivers/common/mahjong.h"
#include "drivers/driver.h"

namespace vesk {

// --- The key matrix: five rows, active low ------------------------------------------------------

struct PanelKey {
    const char* name;
    InputCode key = INPUT_CODE_NONE;
};

// A row's keys on the bits from `first` up.
template <size_t N>
constexpr auto panel_row(u16 first, const PanelKey (&keys)[N]) {
    using Key = decltype(panel_key(0, "", INPUT_CODE_NONE));
    InputRows<N * Key::capacity> rows;
    for (size_t i = 0; i < N; ++i) {
        rows.append(panel_key(u16(first << i), keys[i].name, keys[i].key));
    }
    return rows;
}

// clang-format off
inline constexpr PanelKey p1_row_a[] = {{"P1 A", KEY_A}, {"P1 E", KEY_E}, {"P1 I", KEY_I},
                                        {"P1 M", KEY_M}, {"P1 Kan", KEY_LEFT_CONTROL}};
inline constexpr PanelKey p1_row_b[] = {{"P1 B", KEY_B}, {"P1 F", KEY_F}, {"P1 J", KEY_J},
                                        {"P1 N", KEY_N}, {"P1 Reach", KEY_LEFT_SHIFT}};
inline constexpr PanelKey p1_row_c[] = {{"P1 C", KEY_C}, {"P1 G", KEY_G}, {"P1 K", KEY_K},
                                        {"P1 Chi", KEY_SPACE}, {"P1 Ron", KEY_Z}};
inline constexpr PanelKey p1_row_d[] = {{"P1 D", KEY_D}, {"P1 H", KEY_H}, {"P1 L", KEY_L},
                                        {"P1 Pon", KEY_LEFT_ALT}};
inline constexpr PanelKey p1_row_e[] = {{"P1 Last Chance", KEY_V}, {"P1 Take Score", KEY_DOWN},
                                        {"P1 Double Up", KEY_UP}, {"P1 Flip", KEY_X},
                                        {"P1 Big", KEY_RIGHT}, {"P1 Small", KEY_LEFT}};

// The second player of the versus boards has no keys of his own until they are set.
inline constexpr PanelKey p2_row_a[] = {{"P2 A"}, {"P2 E"}, {"P2 I"}, {"P2 M"}, {"P2 Kan"}};
inline constexpr PanelKey p2_row_b[] = {{"P2 B"}, {"P2 F"}, {"P2 J"}, {"P2 N"}, {"P2 Reach"}};
inline constexpr PanelKey p2_row_c[] = {{"P2 C"}, {"P2 G"}, {"P2 K"}, {"P2 Chi"}, {"P2 Ron"}};
inline constexpr PanelKey p2_row_d[] = {{"P2 D"}, {"P2 H"}, {"P2 L"}, {"P2 Pon"}};

// The five rows of the one-player boards, as five ports.
inline constexpr auto vsystem_mahjong_panel = join(
    port(panel_row(0x01, p1_row_a), active_low(0x20, IPT_START1), active_low(0xc0, IPT_UNUSED)),
    port(panel_row(0x01, p1_row_b), panel_key(0x20, "P1 Bet", KEY_2), active_low(0xc0, IPT_UNUSED)),
    port(panel_row(0x01, p1_row_c), active_low(0xe0, IPT_UNUSED)),
    port(panel_row(0x01, p1_row_d), active_low(0xf0, IPT_UNUSED)),
    port(panel_row(0x01, p1_row_e), active_low(0xc0, IPT_UNUSED)));
// clang-format on

// --- Switches known only by their places: "DIPSW 1-1" for bank 1's first ----------------------

// clang-format off
inline constexpr const char* dipsw_names[4][8] = {
    {"DIPSW 1-1", "DIPSW 1-2", "DIPSW 1-3", "DIPSW 1-4", "DIPSW 1-5", "DIPSW 1-6", "DIPSW 1-7", "DIPSW 1-8"},
    {"DIPSW 2-1", "DIPSW 2-2", "DIPSW 2-3", "DIPSW 2-4", "DIPSW 2-5", "DIPSW 2-6", "DIPSW 2-7", "DIPSW 2-8"},
    {"DIPSW 3-1", "DIPSW 3-2", "DIPSW 3-3", "DIPSW 3-4", "DIPSW 3-5", "DIPSW 3-6", "DIPSW 3-7", "DIPSW 3-8"},
    {"DIPSW 4-1", "DIPSW 4-2", "DIPSW 4-3", "DIPSW 4-4", "DIPSW 4-5", "DIPSW 4-6", "DIPSW 4-7", "DIPSW 4-8"}};
// clang-format on

// The switches of `Mask` in that bank (1 to 4), each off or on.
template <u16 Mask>
constexpr auto dipsw_by_place(int bank) {
    InputRows<3 * std::popcount(Mask)> rows;
    for (int n = 0; n < 8; ++n) {
        if (bit(Mask, n)) rows.append(on_when_low(u16(1 << n), dipsw_names[bank - 1][n]));
    }
    return rows;
}

// --- The ADPCM voice ----------------------------------------------------------------------------

// The MSM5205 takes the byte's high nibble, then its low one; once both are spent the CPU gets an
// NMI to hand over the next byte.
struct VsystemAdpcm {
    u8 on = 0;
    u8 byte = 0;
    u8 count = 0;  // nibbles left, 0 to 2

    void enable(bool enabled) {
        on = enabled;
        count = 0;
        MSM5205_reset_w(0, !enabled);
    }

    void data_w(u8 data) {
        byte = data;
        count = 2;
    }

    void clock(int cpu) {
        if (!on) return;
        if (count != 0) {
            MSM5205_nibble_w(0, byte >> 4);
            byte = u8(byte << 4);
            if (--count != 0) return;
        }
        cpu_set_irq_line(cpu, NMI_LINE, LINE_PULSE);
    }
};

}  // namespace vesk
