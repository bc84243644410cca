// What the keys of a PC keyboard stand for.
#pragma once

#include "core/input_code.h"

namespace vesk {

struct KeyMapping {
    InputCode standard_code;
    u8 scan_code;
    u8 virtual_key;
    u8 character;

    // Settings files hold this number for keys without a standard code.
    constexpr u32 os_code() const { return u32(character << 16 | virtual_key << 8 | scan_code); }
};

// A key that is not in the map has only its scan code.
KeyMapping key_mapping(u8 scan_code);

}  // namespace vesk
