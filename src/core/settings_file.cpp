/*
 * Reads and writes the binary records of the settings files, big-endian and without field tags, so
 * reads must follow the exact order of the writes. The reader checks a header of letters and a
 * version byte, then converts sequences from older versions to current input codes. Its first
 * failure sticks: later reads give zeros or empty sequences, so a caller can test once after a
 * batch. The writer knows just the newest layout, so saving upgrades an older file.
 */
#include "core/settings_file.h"

#include <algorithm>
#include <array>

#include "base/bits.h"

namespace vesk {
namespace {

constexpr int oldest_version = 5;
constexpr int current_version = 8;

// Before version 8, a sequence was so many keys followed by as many joystick codes.
constexpr int old_codes_per_half[] = {1, 2, 8};

// The old standard codes counted from here, and "unassigned" and "none" came after the last.
constexpr u16 first_old_code = 0xff01;
constexpr u32 old_key_count = 102;
constexpr u32 old_joystick_count = 40;

struct OldCode {
    u16 value;
    InputCode code;
};

constexpr OldCode old_special_codes[] = {
    {0x0000, INPUT_CODE_NONE}, {0xffff, INPUT_CODE_DEFAULT},
    {0xfffe, INPUT_CODE_NONE}, {0xfffd, INPUT_CODE_SAME_AS_PREVIOUS},
    {0xfffc, INPUT_CODE_NOT},  {0xfffb, INPUT_CODE_OR},
};

bool can_begin_alternative(InputCode code) {
    return code < STANDARD_CODE_COUNT || code == INPUT_CODE_NOT;
}

}  // namespace

SettingsReader::SettingsReader(OsdFile& file, const SettingsKind& kind) : file_(file) {
    std::array<u8, 8> header{};
    const bool complete = osd_fread(file_, header) == header.size();
    // Each kind numbers its versions separately, and this maps them onto one scale. For the
    // default keys, whose current byte is 7, a 7 gives version 8 and a 4 gives 5, the oldest
    // accepted.
    version_ = current_version + header.back() - kind.current_version_byte;
    ok_ = complete && std::equal(kind.letters.begin(), kind.letters.end(), header.begin()) &&
          version_ >= oldest_version && version_ <= current_version;
}

u16 SettingsReader::read_u16() {
    std::array<u8, 2> bytes{};
    ok_ = ok_ && osd_fread(file_, bytes) == bytes.size();
    return ok_ ? load_be<u16>(bytes.data()) : 0;
}

u32 SettingsReader::read_u32() {
    // The high half needs its own statement, because C++ does not fix the order in which arguments
    // are evaluated.
    const u16 high = read_u16();
    return make_dword(high, read_u16());
}

InputSeq SettingsReader::read_seq() {
    // After a bad header the version may lie outside the table of old lengths, so this test must
    // precede the lookup.
    if (!ok_) return {};
    if (version_ == current_version) return read_saved_seq();

    InputSeq seq;
    read_old_half(seq, Half::keyboard, old_codes_per_half[version_ - oldest_version]);
    read_old_half(seq, Half::joystick, old_codes_per_half[version_ - oldest_version]);
    return seq;
}

InputPort SettingsReader::read_port() {
    InputPort entry;
    entry.type = read_u32();
    entry.mask = read_u16();
    entry.default_value = read_u16();
    entry.seq = read_seq();
    return entry;
}

InputSeq SettingsReader::read_saved_seq() {
    InputSeq seq;
    bool ended = false;
    for (int left = read_u16(); left > 0 && ok_; --left) {
        const u32 saved = read_u32();
        // Codes past the end are still read, so that the next field starts at the right byte.
        if (ended || !ok_) continue;
        const InputCode code = savecode_to_code(saved);
        seq.append(code);
        ended = code == INPUT_CODE_NONE || seq.size() == InputSeq::CAPACITY;
    }
    return seq;
}

InputCode SettingsReader::read_old_code(Half half) {
    const u16 value = read_u16();
    for (const OldCode& special : old_special_codes) {
        if (value == special.value) return special.code;
    }

    const bool is_key = half == Half::keyboard;
    // A value below the first code wraps to a huge index and matches no range. For keys, 0xff67
    // has index 102, "unassigned", and 0xff68 is "none".
    const u32 index = value - first_old_code;
    const u32 count = is_key ? old_key_count : old_joystick_count;
    if (index < count) return (is_key ? KEY_A : JOY1_LEFT) + index;
    if (index == count) return INPUT_CODE_UNASSIGNED;
    if (index == count + 1) return INPUT_CODE_NONE;

    const InputCode code = is_key ? code_from_key_oscode(value) : code_from_joy_oscode(value);
    if (code == INPUT_CODE_NONE) ok_ = false;
    return code;
}

// The joystick half becomes an alternative to the keyboard half, where both name real controls.
void SettingsReader::read_old_half(InputSeq& seq, Half half, int count) {
    InputCode code = read_old_code(half);
    --count;
    // Without this, a joystick choice after a default keyboard half would be dropped, as it could
    // neither join nor find the sequence empty.
    if (seq == InputSeq{INPUT_CODE_DEFAULT} && can_begin_alternative(code)) seq = {};

    const bool joins = can_begin_alternative(seq.first()) && can_begin_alternative(code);
    if (joins) seq.append(INPUT_CODE_OR);
    if (joins || seq.empty()) {
        seq.append(code);
        for (; count > 0 && code != INPUT_CODE_NONE; --count) {
            code = read_old_code(half);
            seq.append(code);
        }
    }
    // Each half takes up its full count in the file, even when its codes are not used.
    for (; count > 0; --count) read_u16();
}

SettingsWriter::SettingsWriter(OsdFile& file, const SettingsKind& kind) : file_(file) {
    osd_fwrite(file_, kind.letters);
    osd_fwrite(file_, std::span(&kind.current_version_byte, 1));
}

void SettingsWriter::write_u16(u16 value) {
    osd_fwrite(file_, std::array{high_byte(value), low_byte(value)});
}

void SettingsWriter::write_u32(u32 value) {
    write_u16(u16(value >> 16));
    write_u16(u16(value));
}

void SettingsWriter::write_seq(const InputSeq& seq) {
    // The count replaces an end mark, and read_saved_seq relies on it.
    write_u16(u16(seq.size()));
    for (const InputCode code : seq.used()) write_u32(code_to_savecode(code));
}

void SettingsWriter::write_port(const InputPort& entry) {
    write_u32(entry.type);
    write_u16(entry.mask);
    write_u16(entry.default_value);
    write_seq(entry.seq);
}

}  // namespace vesk
