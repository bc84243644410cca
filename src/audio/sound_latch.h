// Four latches that carry commands from one CPU to another. A write lands once the other CPUs have
// caught up with the writer; a clear acts at once. A machine reset leaves them as they are.
#pragma once

#include "core/interrupts.h"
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

// --- A command handed to a sound CPU -------------------------------------------------------------
//
// One record says how the board does it, and both sides of the handshake take it:
//
//     constexpr SoundCommand command{.cpu = 1, .vector = 0xff};
//     {0x44, 0x44, {},                      command_w<command>},       // the main CPU's map
//     {0x06, 0x06, take_command_r<command>, {}},                       // the sound CPU's
//
// A sound CPU that polls has no interrupt (`.cpu = -1`). Where the command is read again and again,
// the read is `numbered_latch_r`, and the latch is emptied by `clear_command_r` or the line lowered
// by `acknowledge_command_r` elsewhere.
struct SoundCommand {
    int latch = 1;
    int cpu = -1;  // that the command interrupts, if any
    int line = 0;
    LineState state = LINE_HOLD;  // LINE_ASSERT holds the line until the command is taken
    int vector = -1;              // -1 leaves the CPU's own
    bool flagged = false;         // the command is shifted up over a bit that says one waits
};

template <SoundCommand Command>
void command_w(u32, u8 data) {
    sound_latch_write(Command.latch, Command.flagged ? u8(data << 1 | 1) : data);
    if constexpr (Command.cpu < 0) {
        return;
    } else if constexpr (Command.vector >= 0) {
        cpu_set_irq_line_with_vector(Command.cpu, Command.line, Command.state, Command.vector);
    } else {
        cpu_set_irq_line(Command.cpu, Command.line, Command.state);
    }
}

// Reads the command and empties the latch; an asserted line falls with it.
template <SoundCommand Command>
u8 take_command_r(u32) {
    const u8 command = u8(sound_latch_read(Command.latch));
    sound_latch_clear(Command.latch);
    if constexpr (Command.cpu >= 0 && Command.state == LINE_ASSERT) {
        cpu_set_irq_line(Command.cpu, Command.line, LINE_CLEAR);
    }
    return command;
}

// A read that empties the latch and lowers an asserted line, and reads 0.
template <SoundCommand Command>
u8 clear_command_r(u32 offset) {
    take_command_r<Command>(offset);
    return 0;
}

// A read that only lowers the line, and reads 0: the command stays to be read again.
template <SoundCommand Command>
u8 acknowledge_command_r(u32) {
    static_assert(Command.cpu >= 0 && Command.state == LINE_ASSERT);
    cpu_set_irq_line(Command.cpu, Command.line, LINE_CLEAR);
    return 0;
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
