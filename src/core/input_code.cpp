/*
 * Keeps one table of controls, indexed by input code, that ties each code to the host's own
 * number, a name and a mark for a spent press. code_init fills the standard slots, and other
 * controls are appended as they turn up. Press queries go through the table to the host's state.
 * Saved codes hold an extra control's host number, as its index depends on the order of arrival.
 */
#include "core/input_code.h"

#include <vector>

#include "core/osd_input.h"
#include "core/press_memory.h"

namespace vesk {
namespace {

enum class Device { keyboard, joystick };

struct CodeTableEntry {
    Device device = Device::keyboard;
    std::optional<u32> os_code;  // nothing where the host has no such control
    const char* name = "n/a";
    bool spent = false;
};

// Far more than any host has controls, and well below the special codes.
constexpr size_t most_codes = 4096;

// A saved code is a tag in the top four bits, and a number.
constexpr u32 saved_standard = 0x10000000;
constexpr u32 saved_key = 0x20000000;
constexpr u32 saved_joystick = 0x30000000;
constexpr u32 saved_number = 0x0fffffff;

std::vector<CodeTableEntry> code_table;
KeyRepeat code_repeat;

std::span<const OsCodeInfo> os_codes(Device device) {
    return device == Device::keyboard ? osd_get_keyboard_codes() : osd_get_joystick_codes();
}

// A control the host lacks still gets an entry, so that table index and code stay equal; the
// unused numbers 70 and 92 are filled in the same way.
CodeTableEntry standard_entry(InputCode code) {
    const Device device = code < JOY1_LEFT ? Device::keyboard : Device::joystick;
    for (const OsCodeInfo& row : os_codes(device)) {
        if (row.standard_code == code) return {device, row.os_code, row.name};
    }
    return {device};
}

InputCode code_from_oscode(Device device, u32 os_code) {
    for (InputCode code = STANDARD_CODE_COUNT; code < code_table.size(); ++code) {
        if (code_table[code].device == device && code_table[code].os_code == os_code) return code;
    }

    CodeTableEntry extra{device, os_code};
    for (const OsCodeInfo& row : os_codes(device)) {
        if (row.os_code != os_code) continue;
        if (row.standard_code != INPUT_CODE_UNASSIGNED) return row.standard_code;
        extra.name = row.name;
        break;
    }
    // Without the standard slots the first extra would get 0, the number of KEY_A; after code_init
    // it gets 145.
    if (code_table.empty() || code_table.size() == most_codes) return INPUT_CODE_NONE;
    code_table.push_back(extra);
    return InputCode(code_table.size() - 1);
}

}  // namespace

void code_init() {
    code_close();
    for (InputCode code = 0; code < STANDARD_CODE_COUNT; ++code) {
        code_table.push_back(standard_entry(code));
    }
}

void code_close() {
    code_table.clear();
    code_repeat = {};
}

void code_add_extras() {
    for (const Device device : {Device::keyboard, Device::joystick}) {
        for (const OsCodeInfo& row : os_codes(device)) {
            // Repeating this adds nothing, as a known extra is found again by its host number.
            if (row.standard_code == INPUT_CODE_UNASSIGNED) code_from_oscode(device, row.os_code);
        }
    }
}

InputCode code_from_key_oscode(u32 os_code) { return code_from_oscode(Device::keyboard, os_code); }
InputCode code_from_joy_oscode(u32 os_code) { return code_from_oscode(Device::joystick, os_code); }

bool code_is_control(InputCode code) { return code < code_table.size(); }

u32 code_to_savecode(InputCode code) {
    if (code < STANDARD_CODE_COUNT || !code_is_control(code)) return saved_standard | code;
    const CodeTableEntry& extra = code_table[code];
    // An extra exists only with a host number, which has to fit in the low 28 bits to leave the
    // tag intact: key 0x1d0 becomes 0x200001d0.
    return (extra.device == Device::keyboard ? saved_key : saved_joystick) | *extra.os_code;
}

InputCode savecode_to_code(u32 saved) {
    const u32 number = saved & saved_number;
    const bool is_special = number >= INPUT_CODE_NONE && number <= INPUT_CODE_OR;
    switch (saved & ~saved_number) {
    case saved_standard:
        // 145 under this tag is refused: extras are numbered anew in each run.
        return number < STANDARD_CODE_COUNT || is_special ? number : INPUT_CODE_NONE;
    case saved_key: return code_from_key_oscode(number);
    case saved_joystick: return code_from_joy_oscode(number);
    default: return INPUT_CODE_NONE;
    }
}

std::string_view code_name(InputCode code) {
    if (code_is_control(code)) return code_table[code].name;
    switch (code) {
    case INPUT_CODE_NONE: return "None";
    case INPUT_CODE_NOT: return "not";
    case INPUT_CODE_OR: return "or";
    default: return "n/a";
    }
}

bool input_code_pressed(InputCode code) {
    if (!code_is_control(code)) return false;
    const CodeTableEntry& entry = code_table[code];
    if (!entry.os_code) return false;
    return entry.device == Device::keyboard ? osd_key_is_down(*entry.os_code)
                                            : osd_joystick_is_down(*entry.os_code);
}

bool input_code_pressed_once(InputCode code) {
    // The range check comes first because special codes such as INPUT_CODE_NONE lie outside the
    // table.
    return code_is_control(code) && pressed_once(input_code_pressed(code), code_table[code].spent);
}

bool input_code_pressed_repeat(InputCode code, int speed) {
    return code_is_control(code) &&
           code_repeat.pressed(input_code_pressed(code), code_table[code].spent, speed);
}

bool input_code_pressed_unspent(InputCode code) {
    if (!code_is_control(code)) return false;
    if (input_code_pressed(code)) return !code_table[code].spent;
    // Only a call that finds the control up clears the mark here.
    code_table[code].spent = false;
    return false;
}

void input_code_spend_all() {
    code_add_extras();
    for (InputCode code = 0; code < code_table.size(); ++code) {
        // Controls that are up lose their mark at the same time.
        code_table[code].spent = input_code_pressed(code);
    }
}

InputCode input_code_read_any() {
    code_add_extras();
    for (InputCode code = 0; code < code_table.size(); ++code) {
        // The first hit ends the scan, so a second control pressed at the same moment stays
        // unspent for the next call.
        if (input_code_pressed_once(code)) return code;
    }
    return INPUT_CODE_NONE;
}

std::optional<int> input_code_read_hex() {
    std::optional<int> typed;
    for (int digit = 0; digit < 16; ++digit) {
        // No early exit: each new digit key is spent, and the highest wins. With 3 and B pressed
        // together the result is 11.
        if (input_code_pressed_once(digit < 10 ? KEY_0 + digit : KEY_A + digit - 10)) typed = digit;
    }
    return typed;
}

}  // namespace vesk
