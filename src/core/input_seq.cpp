/*
 * Tests, names and records key sequences. A recording is built in one shared object, so only one
 * can run at a time: the start call clears it, then each step adds at most one code. The caller's
 * sequence changes only when the recording finishes.
 */
#include "core/input_seq.h"

#include "core/input_defaults.h"
#include "core/osd.h"

namespace vesk {
namespace {

constexpr i64 recording_pause = ticks_per_second * 666 / 1000;

struct Recording {
    InputSeq keys;
    i64 last_press = 0;
};

Recording recording;

// Each alternative needs a key to press, and each NOT a key to invert.
bool makes_sense(const InputSeq& seq) {
    // A, NOT, B passes. NOT, B alone fails, since it would count as pressed whenever B is up.
    bool inverted = false;
    bool has_plain_code = false;
    for (const InputCode code : seq.used()) {
        if (code == INPUT_CODE_NOT) {
            if (inverted) return false;
        } else if (code == INPUT_CODE_OR) {
            if (inverted || !has_plain_code) return false;
            has_plain_code = false;
        } else if (!inverted) {
            has_plain_code = true;
        }
        inverted = code == INPUT_CODE_NOT;
    }
    return has_plain_code && !inverted;
}

void finish_recording(InputSeq& seq, bool replace) {
    // The extra 1 is for the INPUT_CODE_OR. With 10 codes present and 6 recorded, 17 exceed the 16
    // places, so the old keys give way to the new.
    if (replace || seq.size() + 1 + recording.keys.size() > InputSeq::CAPACITY) seq = {};
    if (!seq.empty()) seq.append(INPUT_CODE_OR);
    for (const InputCode code : recording.keys.used()) seq.append(code);
    if (!makes_sense(seq)) seq = {};
}

}  // namespace

bool input_seq_pressed(const InputSeq& seq) {
    bool matches = true;
    bool has_codes = false;
    bool inverted = false;
    for (const InputCode code : seq.used()) {
        if (code == INPUT_CODE_NOT) {
            inverted = !inverted;
        } else if (code == INPUT_CODE_OR) {
            // An alternative without codes never matches, so an empty sequence is never pressed.
            if (matches && has_codes) return true;
            matches = true;
            has_codes = false;
        } else {
            matches = matches && input_code_pressed_unspent(code) != inverted;
            has_codes = true;
            inverted = false;
        }
    }
    return matches && has_codes;
}

std::string input_seq_name(const InputSeq& seq, size_t room) {
    std::string text;
    bool first = true;
    for (const InputCode code : seq.used()) {
        if (!first && text.size() + 1 < room) text += ' ';
        if (text.size() + code_name(code).size() < room) text += code_name(code);
        first = false;
    }
    const std::string_view none = code_name(INPUT_CODE_NONE);
    if (text.empty() && none.size() < room) text = none;
    return text;
}

void input_seq_record_start() {
    recording = {.last_press = ticker()};
    input_code_spend_all();
}

SeqRecording input_seq_record_step(InputSeq& seq, bool replace) {
    // This comes before any key is read, so cancelling keeps `seq` as it was.
    if (ui_type_pressed_once(IPT_UI_CANCEL)) return SeqRecording::cancelled;

    const size_t count = recording.keys.size();
    // The pause counts only after a first key, so the wait for that key has no limit.
    if (count == InputSeq::CAPACITY ||
        (count > 0 && ticker() - recording.last_press > recording_pause)) {
        finish_recording(seq, replace);
        return SeqRecording::finished;
    }

    if (const InputCode code = input_code_read_any(); code != INPUT_CODE_NONE) {
        // Pressing a key twice asks for "not" that key.
        if (count > 0 && recording.keys.codes[count - 1] == code) {
            // Pressing A, B, B gives A, NOT, B. A third B gives two NOTs in a row, which
            // `makes_sense` rejects at the end.
            recording.keys.codes[count - 1] = INPUT_CODE_NOT;
        }
        recording.keys.append(code);
        recording.last_press = ticker();
    }
    return SeqRecording::in_progress;
}

}  // namespace vesk
