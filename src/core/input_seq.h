// Sequences of input codes. Neighbours must all be held, INPUT_CODE_NOT inverts the code after it,
// and INPUT_CODE_OR separates alternatives: {KEY_F7, INPUT_CODE_NOT, KEY_LEFT_SHIFT}.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "core/input_code.h"

namespace vesk {

struct InputSeq {
    static constexpr size_t CAPACITY = 16;

    constexpr InputSeq() { codes.fill(INPUT_CODE_NONE); }
    constexpr InputSeq(std::initializer_list<InputCode> list) : InputSeq() {
        for (InputCode code : list) append(code);
    }

    constexpr size_t size() const {
        size_t count = 0;
        while (count < CAPACITY && codes[count] != INPUT_CODE_NONE) ++count;
        return count;
    }
    constexpr bool empty() const { return first() == INPUT_CODE_NONE; }
    constexpr InputCode first() const { return codes[0]; }
    constexpr std::span<const InputCode> used() const { return {codes.data(), size()}; }

    // A code for which there is no room is dropped.
    constexpr void append(InputCode code) {
        if (const size_t count = size(); count < CAPACITY) codes[count] = code;
    }

    constexpr bool operator==(const InputSeq&) const = default;

    std::array<InputCode, CAPACITY> codes{};  // the tail is INPUT_CODE_NONE
};

bool input_seq_pressed(const InputSeq& seq);

// The codes' names in fewer than `room` characters. A name that does not fit is left out.
std::string input_seq_name(const InputSeq& seq, size_t room = 96);

// Recording a sequence from the keys that the user presses, one step a frame. It finishes two
// thirds of a second after the last press, and replaces `seq` or is added to it as an alternative.
// A result that makes no sense leaves `seq` empty.
enum class SeqRecording { in_progress, finished, cancelled };
void input_seq_record_start();
SeqRecording input_seq_record_step(InputSeq& seq, bool replace);

}  // namespace vesk
