// Input codes: one number for every key and joystick control, whatever the host. Settings files
// hold the standard ones; controls without a standard code are numbered on from there in each run.
#pragma once

#include <optional>
#include <string_view>

#include "base/types.h"

namespace vesk {

using InputCode = u32;

// clang-format off
enum : InputCode {
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_PAD_0, KEY_PAD_1, KEY_PAD_2, KEY_PAD_3, KEY_PAD_4,
    KEY_PAD_5, KEY_PAD_6, KEY_PAD_7, KEY_PAD_8, KEY_PAD_9,
    KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    KEY_ESCAPE, KEY_TILDE, KEY_MINUS, KEY_EQUALS, KEY_BACKSPACE, KEY_TAB,
    KEY_LEFT_BRACKET, KEY_RIGHT_BRACKET, KEY_ENTER, KEY_SEMICOLON, KEY_APOSTROPHE, KEY_BACKSLASH,
    KEY_COMMA = 71, KEY_PERIOD, KEY_SLASH, KEY_SPACE,
    KEY_INSERT, KEY_DELETE, KEY_HOME, KEY_END, KEY_PAGE_UP, KEY_PAGE_DOWN,
    KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN,
    KEY_PAD_SLASH, KEY_PAD_ASTERISK, KEY_PAD_MINUS, KEY_PAD_PLUS, KEY_PAD_POINT, KEY_PAD_ENTER,
    KEY_PRINT_SCREEN,
    KEY_LEFT_SHIFT = 93, KEY_RIGHT_SHIFT, KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL,
    KEY_LEFT_ALT, KEY_RIGHT_ALT, KEY_SCROLL_LOCK, KEY_NUM_LOCK, KEY_CAPS_LOCK,
    KEY_LEFT_WINDOWS, KEY_RIGHT_WINDOWS, KEY_MENU,

    JOY1_LEFT, JOY1_RIGHT, JOY1_UP, JOY1_DOWN,
    JOY1_BUTTON1, JOY1_BUTTON2, JOY1_BUTTON3, JOY1_BUTTON4, JOY1_BUTTON5, JOY1_BUTTON6,
    JOY2_LEFT, JOY2_RIGHT, JOY2_UP, JOY2_DOWN,
    JOY2_BUTTON1, JOY2_BUTTON2, JOY2_BUTTON3, JOY2_BUTTON4, JOY2_BUTTON5, JOY2_BUTTON6,
    JOY3_LEFT, JOY3_RIGHT, JOY3_UP, JOY3_DOWN,
    JOY3_BUTTON1, JOY3_BUTTON2, JOY3_BUTTON3, JOY3_BUTTON4, JOY3_BUTTON5, JOY3_BUTTON6,
    JOY4_LEFT, JOY4_RIGHT, JOY4_UP, JOY4_DOWN,
    JOY4_BUTTON1, JOY4_BUTTON2, JOY4_BUTTON3, JOY4_BUTTON4, JOY4_BUTTON5, JOY4_BUTTON6,

    STANDARD_CODE_COUNT,

    INPUT_CODE_NONE = 0x8000,     // ends a sequence
    INPUT_CODE_UNASSIGNED,        // in the platform's lists: a control without a standard code
    INPUT_CODE_DEFAULT,           // first in a port entry's sequence: the keys of its type
    INPUT_CODE_SAME_AS_PREVIOUS,  // likewise: the keys of the entry before it
    INPUT_CODE_NOT,
    INPUT_CODE_OR,
};
// clang-format on

static_assert(JOY1_LEFT == 105 && STANDARD_CODE_COUNT == 145);

// Both forget every extra code and every key seen held.
void code_init();
void code_close();

// Gives a code to each of the platform's controls that has none.
void code_add_extras();

// The code of one of the platform's controls, made if need be; INPUT_CODE_NONE when none is left.
InputCode code_from_key_oscode(u32 os_code);
InputCode code_from_joy_oscode(u32 os_code);

// Whether the code stands for a key or joystick control, standard or extra.
bool code_is_control(InputCode code);

// The form that stays valid from run to run.
u32 code_to_savecode(InputCode code);
InputCode savecode_to_code(u32 saved);

std::string_view code_name(InputCode code);

bool input_code_pressed(InputCode code);

// True once for each press. The press is then spent: until the key is let go, no sequence sees it.
bool input_code_pressed_once(InputCode code);

// The same, and again every `speed` sixtieths of a second after a wait of three times that.
bool input_code_pressed_repeat(InputCode code, int speed);

// Held down, and not yet spent.
bool input_code_pressed_unspent(InputCode code);

// Spends the presses of all keys that are held now.
void input_code_spend_all();

// A newly pressed control, or INPUT_CODE_NONE.
InputCode input_code_read_any();

// The value of a newly pressed hexadecimal digit's key. Other keys are left to the menu around it.
std::optional<int> input_code_read_hex();

}  // namespace vesk
