// Four latches that carry commands from one CPU to another. A write lands once the other CPUs have
// caught up with the writer; a clear acts at once. A machine reset leaves them as they are.
#pragma once

#include "core/memory_map.h"

namespace vesk {

// Latches are numbered from 1.
u16 sound_latch_read(int latch);
void sound_latch_write(int latch, u8 data);
void sound_latch_write_word(int latch, u16 data, u16 mem_mask);
void sound_latch_clear(int latch);

// What a clear leaves in any of the latches; 0 unless a board says otherwise.
void sound_latch_set_cleared_value(int value);

// Makes what the latches hold part of a saved state; the sound starts it.
void sound_latches_register_state();

// Ends the run: the next machine finds the latches empty.
void sound_latches_forget();

template <int Latch>
u8 numbered_latch_r(u32) {
    return u8(sound_latch_read(Latch));
}
template <int Latch>
u16 numbered_latch_word_r(u32, u16) {
    return sound_latch_read(Latch);
}
template <int Latch>
void numbered_latch_w(u32, u8 data) {
    sound_latch_write(Latch, data);
}
template <int Latch>
void numbered_latch_word_w(u32, u16 data, u16 mem_mask) {
    sound_latch_write_word(Latch, data, mem_mask);
}
template <int Latch>
void numbered_latch_clear_w(u32, u8) {
    sound_latch_clear(Latch);
}

inline constexpr auto& sound_latch_r = numbered_latch_r<1>;
inline constexpr auto& sound_latch_word_r = numbered_latch_word_r<1>;
inline constexpr auto& sound_latch_w = numbered_latch_w<1>;
inline constexpr auto& sound_latch_word_w = numbered_latch_word_w<1>;
inline constexpr auto& sound_latch_clear_w = numbered_latch_clear_w<1>;

inline constexpr auto& sound_latch2_r = numbered_latch_r<2>;
inline constexpr auto& sound_latch2_word_r = numbered_latch_word_r<2>;
inline constexpr auto& sound_latch2_w = numbered_latch_w<2>;
inline constexpr auto& sound_latch2_word_w = numbered_latch_word_w<2>;
inline constexpr auto& sound_latch2_clear_w = numbered_latch_clear_w<2>;

inline constexpr auto& sound_latch3_r = numbered_latch_r<3>;
inline constexpr auto& sound_latch3_word_r = numbered_latch_word_r<3>;
inline constexpr auto& sound_latch3_w = numbered_latch_w<3>;
inline constexpr auto& sound_latch3_word_w = numbered_latch_word_w<3>;
inline constexpr auto& sound_latch3_clear_w = numbered_latch_clear_w<3>;

inline constexpr auto& sound_latch4_r = numbered_latch_r<4>;
inline constexpr auto& sound_latch4_word_r = numbered_latch_word_r<4>;
inline constexpr auto& sound_latch4_w = numbered_latch_w<4>;
inline constexpr auto& sound_latch4_word_w = numbered_latch_word_w<4>;
inline constexpr auto& sound_latch4_clear_w = numbered_latch_clear_w<4>;

}  // namespace vesk
