/*
 * Holds the default key and joystick sequences of the input types in a table that can be edited at
 * run time. A lookup by type walks the table from the top and returns a reference into it, so an
 * edit made through input_defaults shows in the next query. The UI queries fetch a type's sequence
 * that way, test whether it is held, and pass the result through a spent flag, so that a held key
 * counts once or at a steady repeat.
 */
#include "core/input_defaults.h"

#include <array>

#include "core/press_memory.h"

namespace vesk {
namespace {

// Short names for the operators inside a sequence. NOT excludes the code after it, and OR starts
// an alternative: F7 loads a state without the left Shift key and saves one with it.
constexpr InputCode NOT = INPUT_CODE_NOT;
constexpr InputCode OR = INPUT_CODE_OR;
// Player bits, to be ORed into a type. The first player's rows carry none. A lookup compares the
// whole value, so IPT_BUTTON1 and IPT_BUTTON1 | P2 are different types to it.
constexpr u32 P2 = ipf_player(2);
constexpr u32 P3 = ipf_player(3);
constexpr u32 P4 = ipf_player(4);

// Some of these numbers are also those of UI types, whose rows must therefore come first.
constexpr u32 second(u32 analog_type) { return analog_type + IPT_EXTENSION; }

// An analog control's second row has to follow its first directly, because it is reached by
// position: IPT_DIAL holds the left controls and the row after it the right ones. For a pedal the
// second row is the one for auto release. Keys may recur, since rows are found by type and not by
// key: KEY_D serves Delete Cheat, P1 Left/Down and P2 Left. A row without a sequence still gives
// the type a place where one can be set.
constexpr auto built_in = std::to_array<InputPortDefault>({
    {IPT_UI_CONFIG_MENU, "Config Menu", {KEY_TAB}},
    {IPT_UI_ON_SCREEN_DISPLAY, "On Screen Display", {KEY_TILDE}},
    {IPT_UI_PAUSE, "Pause", {KEY_P}},
    {IPT_UI_RESET_GAME, "Reset Game", {KEY_F3}},
    {IPT_UI_SHOW_GFX, "Show Gfx", {KEY_F4}},
    {IPT_UI_FRAMESKIP_DEC, "Frameskip Dec", {KEY_F8}},
    {IPT_UI_FRAMESKIP_INC, "Frameskip Inc", {KEY_F9}},
    {IPT_UI_THROTTLE, "Throttle", {KEY_F10}},
    {IPT_UI_SHOW_FPS, "Show FPS", {KEY_F11, NOT, KEY_LEFT_CONTROL, NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_SHOW_PROFILER, "Show Profiler", {KEY_F11, KEY_LEFT_SHIFT}},
    {IPT_UI_SAVE_SNAPSHOT, "Save Snapshot", {KEY_F12}},
    {IPT_UI_TOGGLE_CHEAT, "Toggle Cheat", {KEY_F6}},
    {IPT_UI_UP, "UI Up", {KEY_UP, OR, JOY1_UP}},
    {IPT_UI_DOWN, "UI Down", {KEY_DOWN, OR, JOY1_DOWN}},
    {IPT_UI_LEFT, "UI Left", {KEY_LEFT, OR, JOY1_LEFT}},
    {IPT_UI_RIGHT, "UI Right", {KEY_RIGHT, OR, JOY1_RIGHT}},
    {IPT_UI_SELECT, "UI Select", {KEY_ENTER, OR, JOY1_BUTTON1}},
    {IPT_UI_CANCEL, "UI Cancel", {KEY_ESCAPE}},
    {IPT_UI_PAN_UP, "Pan Up", {KEY_PAGE_UP, NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_PAN_DOWN, "Pan Down", {KEY_PAGE_DOWN, NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_PAN_LEFT, "Pan Left", {KEY_PAGE_UP, KEY_LEFT_SHIFT}},
    {IPT_UI_PAN_RIGHT, "Pan Right", {KEY_PAGE_DOWN, KEY_LEFT_SHIFT}},
    {IPT_UI_TOGGLE_DEBUGGER, "Toggle Debugger", {KEY_F5}},
    {IPT_UI_SAVE_STATE, "Save State", {KEY_F7, KEY_LEFT_SHIFT}},
    {IPT_UI_LOAD_STATE, "Load State", {KEY_F7, NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_ADD_CHEAT, "Add Cheat", {KEY_A}},
    {IPT_UI_DELETE_CHEAT, "Delete Cheat", {KEY_D}},
    {IPT_UI_SAVE_CHEAT, "Save Cheat", {KEY_S}},
    {IPT_UI_WATCH_VALUE, "Watch Value", {KEY_W}},

    {IPT_START1, "1 Player Start", {KEY_1}},
    {IPT_START2, "2 Players Start", {KEY_2}},
    {IPT_START3, "3 Players Start", {KEY_3}},
    {IPT_START4, "4 Players Start", {KEY_4}},
    {IPT_COIN1, "Coin 1", {KEY_5}},
    {IPT_COIN2, "Coin 2", {KEY_6}},
    {IPT_COIN3, "Coin 3", {KEY_7}},
    {IPT_COIN4, "Coin 4", {KEY_8}},
    {IPT_SERVICE1, "Service 1", {KEY_9}},
    {IPT_SERVICE2, "Service 2", {KEY_0}},
    {IPT_SERVICE3, "Service 3", {KEY_MINUS}},
    {IPT_SERVICE4, "Service 4", {KEY_EQUALS}},
    {IPT_TILT, "Tilt", {KEY_T}},

    {IPT_STICK_UP, "P1 Up", {KEY_UP, OR, JOY1_UP}},
    {IPT_STICK_DOWN, "P1 Down", {KEY_DOWN, OR, JOY1_DOWN}},
    {IPT_STICK_LEFT, "P1 Left", {KEY_LEFT, OR, JOY1_LEFT}},
    {IPT_STICK_RIGHT, "P1 Right", {KEY_RIGHT, OR, JOY1_RIGHT}},
    {IPT_BUTTON1, "P1 Button 1", {KEY_LEFT_CONTROL, OR, JOY1_BUTTON1}},
    {IPT_BUTTON2, "P1 Button 2", {KEY_LEFT_ALT, OR, JOY1_BUTTON2}},
    {IPT_BUTTON3, "P1 Button 3", {KEY_SPACE, OR, JOY1_BUTTON3}},
    {IPT_BUTTON4, "P1 Button 4", {KEY_LEFT_SHIFT, OR, JOY1_BUTTON4}},
    {IPT_BUTTON5, "P1 Button 5", {KEY_Z, OR, JOY1_BUTTON5}},
    {IPT_BUTTON6, "P1 Button 6", {KEY_X, OR, JOY1_BUTTON6}},
    {IPT_BUTTON7, "P1 Button 7", {KEY_C}},
    {IPT_BUTTON8, "P1 Button 8", {KEY_V}},
    {IPT_BUTTON9, "P1 Button 9", {KEY_B}},
    {IPT_BUTTON10, "P1 Button 10", {KEY_N}},
    {IPT_RSTICK_UP, "P1 Right/Up", {KEY_I, OR, JOY1_BUTTON2}},
    {IPT_RSTICK_DOWN, "P1 Right/Down", {KEY_K, OR, JOY1_BUTTON3}},
    {IPT_RSTICK_LEFT, "P1 Right/Left", {KEY_J, OR, JOY1_BUTTON1}},
    {IPT_RSTICK_RIGHT, "P1 Right/Right", {KEY_L, OR, JOY1_BUTTON4}},
    {IPT_LSTICK_UP, "P1 Left/Up", {KEY_E, OR, JOY1_UP}},
    {IPT_LSTICK_DOWN, "P1 Left/Down", {KEY_D, OR, JOY1_DOWN}},
    {IPT_LSTICK_LEFT, "P1 Left/Left", {KEY_S, OR, JOY1_LEFT}},
    {IPT_LSTICK_RIGHT, "P1 Left/Right", {KEY_F, OR, JOY1_RIGHT}},

    {IPT_STICK_UP | P2, "P2 Up", {KEY_R, OR, JOY2_UP}},
    {IPT_STICK_DOWN | P2, "P2 Down", {KEY_F, OR, JOY2_DOWN}},
    {IPT_STICK_LEFT | P2, "P2 Left", {KEY_D, OR, JOY2_LEFT}},
    {IPT_STICK_RIGHT | P2, "P2 Right", {KEY_G, OR, JOY2_RIGHT}},
    {IPT_BUTTON1 | P2, "P2 Button 1", {KEY_A, OR, JOY2_BUTTON1}},
    {IPT_BUTTON2 | P2, "P2 Button 2", {KEY_S, OR, JOY2_BUTTON2}},
    {IPT_BUTTON3 | P2, "P2 Button 3", {KEY_Q, OR, JOY2_BUTTON3}},
    {IPT_BUTTON4 | P2, "P2 Button 4", {KEY_W, OR, JOY2_BUTTON4}},
    {IPT_BUTTON5 | P2, "P2 Button 5", {JOY2_BUTTON5}},
    {IPT_BUTTON6 | P2, "P2 Button 6", {JOY2_BUTTON6}},
    {IPT_BUTTON7 | P2, "P2 Button 7"},
    {IPT_BUTTON8 | P2, "P2 Button 8"},
    {IPT_BUTTON9 | P2, "P2 Button 9"},
    {IPT_BUTTON10 | P2, "P2 Button 10"},
    {IPT_RSTICK_UP | P2, "P2 Right/Up"},
    {IPT_RSTICK_DOWN | P2, "P2 Right/Down"},
    {IPT_RSTICK_LEFT | P2, "P2 Right/Left"},
    {IPT_RSTICK_RIGHT | P2, "P2 Right/Right"},
    {IPT_LSTICK_UP | P2, "P2 Left/Up"},
    {IPT_LSTICK_DOWN | P2, "P2 Left/Down"},
    {IPT_LSTICK_LEFT | P2, "P2 Left/Left"},
    {IPT_LSTICK_RIGHT | P2, "P2 Left/Right"},

    {IPT_STICK_UP | P3, "P3 Up", {KEY_I, OR, JOY3_UP}},
    {IPT_STICK_DOWN | P3, "P3 Down", {KEY_K, OR, JOY3_DOWN}},
    {IPT_STICK_LEFT | P3, "P3 Left", {KEY_J, OR, JOY3_LEFT}},
    {IPT_STICK_RIGHT | P3, "P3 Right", {KEY_L, OR, JOY3_RIGHT}},
    {IPT_BUTTON1 | P3, "P3 Button 1", {KEY_RIGHT_CONTROL, OR, JOY3_BUTTON1}},
    {IPT_BUTTON2 | P3, "P3 Button 2", {KEY_RIGHT_SHIFT, OR, JOY3_BUTTON2}},
    {IPT_BUTTON3 | P3, "P3 Button 3", {KEY_ENTER, OR, JOY3_BUTTON3}},
    {IPT_BUTTON4 | P3, "P3 Button 4", {JOY3_BUTTON4}},

    {IPT_STICK_UP | P4, "P4 Up", {JOY4_UP}},
    {IPT_STICK_DOWN | P4, "P4 Down", {JOY4_DOWN}},
    {IPT_STICK_LEFT | P4, "P4 Left", {JOY4_LEFT}},
    {IPT_STICK_RIGHT | P4, "P4 Right", {JOY4_RIGHT}},
    {IPT_BUTTON1 | P4, "P4 Button 1", {JOY4_BUTTON1}},
    {IPT_BUTTON2 | P4, "P4 Button 2", {JOY4_BUTTON2}},
    {IPT_BUTTON3 | P4, "P4 Button 3", {JOY4_BUTTON3}},
    {IPT_BUTTON4 | P4, "P4 Button 4", {JOY4_BUTTON4}},

    {IPT_PEDAL, "Pedal 1", {KEY_LEFT_CONTROL, OR, JOY1_BUTTON1}},
    {second(IPT_PEDAL), "P1 Auto Release <Y/N>", {KEY_Y}},
    {IPT_PEDAL | P2, "Pedal 2", {KEY_A, OR, JOY2_BUTTON1}},
    {second(IPT_PEDAL) | P2, "P2 Auto Release <Y/N>", {KEY_Y}},
    {IPT_PEDAL | P3, "Pedal 3", {KEY_RIGHT_CONTROL, OR, JOY3_BUTTON1}},
    {second(IPT_PEDAL) | P3, "P3 Auto Release <Y/N>", {KEY_Y}},
    {IPT_PEDAL | P4, "Pedal 4", {JOY4_BUTTON1}},
    {second(IPT_PEDAL) | P4, "P4 Auto Release <Y/N>", {KEY_Y}},

    {IPT_PADDLE, "Paddle", {KEY_LEFT, OR, JOY1_LEFT}},
    {second(IPT_PADDLE), "Paddle", {KEY_RIGHT, OR, JOY1_RIGHT}},
    {IPT_PADDLE | P2, "Paddle 2", {KEY_D, OR, JOY2_LEFT}},
    {second(IPT_PADDLE) | P2, "Paddle 2", {KEY_G, OR, JOY2_RIGHT}},
    {IPT_PADDLE | P3, "Paddle 3", {KEY_J, OR, JOY3_LEFT}},
    {second(IPT_PADDLE) | P3, "Paddle 3", {KEY_L, OR, JOY3_RIGHT}},
    {IPT_PADDLE | P4, "Paddle 4", {JOY4_LEFT}},
    {second(IPT_PADDLE) | P4, "Paddle 4", {JOY4_RIGHT}},

    {IPT_PADDLE_V, "Paddle V", {KEY_UP, OR, JOY1_UP}},
    {second(IPT_PADDLE_V), "Paddle V", {KEY_DOWN, OR, JOY1_DOWN}},
    {IPT_PADDLE_V | P2, "Paddle V 2", {KEY_R, OR, JOY2_UP}},
    {second(IPT_PADDLE_V) | P2, "Paddle V 2", {KEY_F, OR, JOY2_DOWN}},
    {IPT_PADDLE_V | P3, "Paddle V 3", {KEY_I, OR, JOY3_UP}},
    {second(IPT_PADDLE_V) | P3, "Paddle V 3", {KEY_K, OR, JOY3_DOWN}},
    {IPT_PADDLE_V | P4, "Paddle V 4", {JOY4_UP}},
    {second(IPT_PADDLE_V) | P4, "Paddle V 4", {JOY4_DOWN}},

    {IPT_DIAL, "Dial", {KEY_LEFT, OR, JOY1_LEFT}},
    {second(IPT_DIAL), "Dial", {KEY_RIGHT, OR, JOY1_RIGHT}},
    {IPT_DIAL | P2, "Dial 2", {KEY_D, OR, JOY2_LEFT}},
    {second(IPT_DIAL) | P2, "Dial 2", {KEY_G, OR, JOY2_RIGHT}},
    {IPT_DIAL | P3, "Dial 3", {KEY_J, OR, JOY3_LEFT}},
    {second(IPT_DIAL) | P3, "Dial 3", {KEY_L, OR, JOY3_RIGHT}},
    {IPT_DIAL | P4, "Dial 4", {JOY4_LEFT}},
    {second(IPT_DIAL) | P4, "Dial 4", {JOY4_RIGHT}},

    {IPT_DIAL_V, "Dial V", {KEY_UP, OR, JOY1_UP}},
    {second(IPT_DIAL_V), "Dial V", {KEY_DOWN, OR, JOY1_DOWN}},
    {IPT_DIAL_V | P2, "Dial V 2", {KEY_R, OR, JOY2_UP}},
    {second(IPT_DIAL_V) | P2, "Dial V 2", {KEY_F, OR, JOY2_DOWN}},
    {IPT_DIAL_V | P3, "Dial V 3", {KEY_I, OR, JOY3_UP}},
    {second(IPT_DIAL_V) | P3, "Dial V 3", {KEY_K, OR, JOY3_DOWN}},
    {IPT_DIAL_V | P4, "Dial V 4", {JOY4_UP}},
    {second(IPT_DIAL_V) | P4, "Dial V 4", {JOY4_DOWN}},

    {IPT_TRACK_X, "Track X", {KEY_LEFT, OR, JOY1_LEFT}},
    {second(IPT_TRACK_X), "Track X", {KEY_RIGHT, OR, JOY1_RIGHT}},
    {IPT_TRACK_X | P2, "Track X 2", {KEY_D, OR, JOY2_LEFT}},
    {second(IPT_TRACK_X) | P2, "Track X 2", {KEY_G, OR, JOY2_RIGHT}},
    {IPT_TRACK_X | P3, "Track X 3", {KEY_J, OR, JOY3_LEFT}},
    {second(IPT_TRACK_X) | P3, "Track X 3", {KEY_L, OR, JOY3_RIGHT}},
    {IPT_TRACK_X | P4, "Track X 4", {JOY4_LEFT}},
    {second(IPT_TRACK_X) | P4, "Track X 4", {JOY4_RIGHT}},

    {IPT_TRACK_Y, "Track Y", {KEY_UP, OR, JOY1_UP}},
    {second(IPT_TRACK_Y), "Track Y", {KEY_DOWN, OR, JOY1_DOWN}},
    {IPT_TRACK_Y | P2, "Track Y 2", {KEY_R, OR, JOY2_UP}},
    {second(IPT_TRACK_Y) | P2, "Track Y 2", {KEY_F, OR, JOY2_DOWN}},
    {IPT_TRACK_Y | P3, "Track Y 3", {KEY_I, OR, JOY3_UP}},
    {second(IPT_TRACK_Y) | P3, "Track Y 3", {KEY_K, OR, JOY3_DOWN}},
    {IPT_TRACK_Y | P4, "Track Y 4", {JOY4_UP}},
    {second(IPT_TRACK_Y) | P4, "Track Y 4", {JOY4_DOWN}},

    {IPT_AD_STICK_X, "AD Stick X", {KEY_LEFT, OR, JOY1_LEFT}},
    {second(IPT_AD_STICK_X), "AD Stick X", {KEY_RIGHT, OR, JOY1_RIGHT}},
    {IPT_AD_STICK_X | P2, "AD Stick X 2", {KEY_D, OR, JOY2_LEFT}},
    {second(IPT_AD_STICK_X) | P2, "AD Stick X 2", {KEY_G, OR, JOY2_RIGHT}},
    {IPT_AD_STICK_X | P3, "AD Stick X 3", {KEY_J, OR, JOY3_LEFT}},
    {second(IPT_AD_STICK_X) | P3, "AD Stick X 3", {KEY_L, OR, JOY3_RIGHT}},
    {IPT_AD_STICK_X | P4, "AD Stick X 4", {JOY4_LEFT}},
    {second(IPT_AD_STICK_X) | P4, "AD Stick X 4", {JOY4_RIGHT}},

    {IPT_AD_STICK_Y, "AD Stick Y", {KEY_UP, OR, JOY1_UP}},
    {second(IPT_AD_STICK_Y), "AD Stick Y", {KEY_DOWN, OR, JOY1_DOWN}},
    {IPT_AD_STICK_Y | P2, "AD Stick Y 2", {KEY_R, OR, JOY2_UP}},
    {second(IPT_AD_STICK_Y) | P2, "AD Stick Y 2", {KEY_F, OR, JOY2_DOWN}},
    {IPT_AD_STICK_Y | P3, "AD Stick Y 3", {KEY_I, OR, JOY3_UP}},
    {second(IPT_AD_STICK_Y) | P3, "AD Stick Y 3", {KEY_K, OR, JOY3_DOWN}},
    {IPT_AD_STICK_Y | P4, "AD Stick Y 4", {JOY4_UP}},
    {second(IPT_AD_STICK_Y) | P4, "AD Stick Y 4", {JOY4_DOWN}},

    {IPT_UNKNOWN, "UNKNOWN"},
    {IPT_OS_SPARE},
    {IPT_OS_SPARE},
    {IPT_OS_SPARE},
    {IPT_OS_SPARE},
});

// The answer for a type that has no row. Its static lifetime lets the lookup return a reference in
// this case too, and IPT_END tells the caller that nothing was found.
constexpr InputPortDefault no_such_type{IPT_END};

// What changes at run time sits in one struct, so that a single assignment resets it all. A new
// member needs an initializer that gives its state after a reset.
struct Defaults {
    std::array<InputPortDefault, built_in.size()> table = built_in;
    // The index is what input_type makes of the full type, so types that give the same number
    // share one flag. It has to stay below 256, as the array does not check it.
    std::array<bool, 256> spent{};  // by input type
    KeyRepeat repeat;
};

Defaults defaults;

}  // namespace

// Rows can be changed through this span, and there is no second copy to update. It stays valid
// through input_defaults_reset, which assigns into the same array.
std::span<InputPortDefault> input_defaults() { return defaults.table; }

// The empty braces build a fresh Defaults from its member initializers, with the table copied from
// built_in. As the flags are cleared too, a UI key held during the reset counts as a new press.
void input_defaults_reset() { defaults = {}; }

// Finds the first row with exactly this type and gives that row or, with second_row, the one below
// it. For IPT_PADDLE that is the row with KEY_LEFT, and with second_row the one with KEY_RIGHT.
// Searching for the second row's own number instead could stop at a UI row higher up that has the
// same number.
const InputPortDefault& input_type_default(u32 type, bool second_row) {
    // second_row adds 0 or 1, so the last row is no candidate when the one after it is wanted, and
    // the index below stays inside the table.
    for (size_t row = 0; row + second_row < defaults.table.size(); ++row) {
        if (defaults.table[row].type == type) return defaults.table[row + second_row];
    }
    return no_such_type;
}

// The reference points into the live table, so a caller that keeps it sees later edits and resets.
// For an unknown type it is the sequence of no_such_type.
const InputSeq& input_type_default_seq(u32 type) { return input_type_default(type).seq; }

bool ui_type_pressed_once(u32 type) {
    const bool held = input_seq_pressed(input_type_default_seq(type));
    // This is called with held false as well, because that is how a release is noticed and the
    // next press can count. The flag belongs to the type, not the key, so two UI types that share
    // a key have separate flags if their indices differ.
    return pressed_once(held, defaults.spent[input_type(type)]);
}

bool ui_type_pressed_repeat(u32 type, int speed) {
    const bool held = input_seq_pressed(input_type_default_seq(type));
    // The flag is the one that ui_type_pressed_once uses, so the two queries affect each other for
    // the same type. One repeat clock serves all UI types. With a speed of 4, a held key counts at
    // once, again after 12 sixtieths of a second, and then every 4.
    return defaults.repeat.pressed(held, defaults.spent[input_type(type)], speed);
}

}  // namespace vesk
