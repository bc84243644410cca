// The input ports as a board reads them: joysticks, buttons, coins, DIP switches, analog controls.
#pragma once

#include "core/input_port_def.h"

namespace vesk {

inline constexpr int MAX_INPUT_PORTS = 20;

// Switches hold still for a frame; analog controls move within it. A port that is not there is 0.
u16 input_port_read(int port);

// The scheduler's calls. The first takes the frame's values, from the keys or from a recording;
// the second ends the IPT_VBLANK bits and moves the analog controls.
void input_port_vblank_start();
void input_port_vblank_end();

template <int Port>
u8 in_port_r(u32) {
    return u8(input_port_read(Port));
}

template <int Port>
u16 in_port_word_r(u32, u16) {
    return input_port_read(Port);
}

inline constexpr auto& in_port_0_r = in_port_r<0>;
inline constexpr auto& in_port_1_r = in_port_r<1>;
inline constexpr auto& in_port_2_r = in_port_r<2>;
inline constexpr auto& in_port_3_r = in_port_r<3>;
inline constexpr auto& in_port_4_r = in_port_r<4>;
inline constexpr auto& in_port_5_r = in_port_r<5>;
inline constexpr auto& in_port_6_r = in_port_r<6>;
inline constexpr auto& in_port_7_r = in_port_r<7>;
inline constexpr auto& in_port_8_r = in_port_r<8>;
inline constexpr auto& in_port_9_r = in_port_r<9>;
inline constexpr auto& in_port_10_r = in_port_r<10>;
inline constexpr auto& in_port_11_r = in_port_r<11>;
inline constexpr auto& in_port_12_r = in_port_r<12>;
inline constexpr auto& in_port_13_r = in_port_r<13>;
inline constexpr auto& in_port_14_r = in_port_r<14>;
inline constexpr auto& in_port_15_r = in_port_r<15>;
inline constexpr auto& in_port_16_r = in_port_r<16>;
inline constexpr auto& in_port_17_r = in_port_r<17>;
inline constexpr auto& in_port_18_r = in_port_r<18>;
inline constexpr auto& in_port_19_r = in_port_r<19>;

inline constexpr auto& in_port_0_word_r = in_port_word_r<0>;
inline constexpr auto& in_port_1_word_r = in_port_word_r<1>;
inline constexpr auto& in_port_2_word_r = in_port_word_r<2>;
inline constexpr auto& in_port_3_word_r = in_port_word_r<3>;
inline constexpr auto& in_port_4_word_r = in_port_word_r<4>;
inline constexpr auto& in_port_5_word_r = in_port_word_r<5>;
inline constexpr auto& in_port_6_word_r = in_port_word_r<6>;
inline constexpr auto& in_port_7_word_r = in_port_word_r<7>;
inline constexpr auto& in_port_8_word_r = in_port_word_r<8>;
inline constexpr auto& in_port_9_word_r = in_port_word_r<9>;
inline constexpr auto& in_port_10_word_r = in_port_word_r<10>;
inline constexpr auto& in_port_11_word_r = in_port_word_r<11>;
inline constexpr auto& in_port_12_word_r = in_port_word_r<12>;
inline constexpr auto& in_port_13_word_r = in_port_word_r<13>;
inline constexpr auto& in_port_14_word_r = in_port_word_r<14>;
inline constexpr auto& in_port_15_word_r = in_port_word_r<15>;
inline constexpr auto& in_port_16_word_r = in_port_word_r<16>;
inline constexpr auto& in_port_17_word_r = in_port_word_r<17>;
inline constexpr auto& in_port_18_word_r = in_port_word_r<18>;
inline constexpr auto& in_port_19_word_r = in_port_word_r<19>;

}  // namespace vesk
