// The name and the keys that each input type has in every game, the user interface's included.
#pragma once

#include <span>

#include "core/input_port_def.h"
#include "core/input_seq.h"

namespace vesk {

struct InputPortDefault {
    u32 type = 0;  // with its player
    const char* name = "";
    InputSeq seq;
};

// The table, which the platform, the settings and the menus all edit. An analog type has two rows,
// to decrease and to increase; the second one's type is the first one's plus IPT_EXTENSION.
std::span<InputPortDefault> input_defaults();

// Brings back the built-in table, with none of its inputs seen held.
void input_defaults_reset();

// The first row of that type and player, or for `second_row` the one after it. A type that is not
// there has an empty name and no keys.
const InputPortDefault& input_type_default(u32 type, bool second_row = false);
const InputSeq& input_type_default_seq(u32 type);

// Like `input_code_pressed_once` and `input_code_pressed_repeat`, for the keys of a type.
bool ui_type_pressed_once(u32 type);
bool ui_type_pressed_repeat(u32 type, int speed);

}  // namespace vesk
