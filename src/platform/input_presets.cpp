// The platform's changes to the built-in keys: its own hot key, and the layouts of the arcade
// control panels that the `hotrod` and `hotrodse` options name.
#include <algorithm>

#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/osd_input.h"
#include "core/run_options.h"

namespace vesk {
namespace {

// The type carries the player as well as the control, and apply compares it whole.
struct Binding {
    u32 type;
    InputSeq seq;
};

// Buttons and players are counted from 1.
constexpr u32 button_type(int player, int button) {
    return (IPT_BUTTON1 + button - 1) | ipf_player(player);
}

constexpr Binding button(int player, int number, InputCode key) {
    // For example, button(2, 3, KEY_Q) reads as Q or the third button of the second joystick. Any
    // player but the first gets the second joystick.
    const InputCode first_button = player == 1 ? JOY1_BUTTON1 : JOY2_BUTTON1;
    return {button_type(player, number), {key, INPUT_CODE_OR, first_button + number - 1}};
}

// An empty sequence in a layout replaces the default one, whereas a type that the layout leaves
// out keeps what it had.
constexpr Binding no_button(int player, int number) { return {button_type(player, number), {}}; }

// clang-format off
constexpr Binding hotrod_layout[] = {
    {IPT_UI_SELECT, {KEY_LEFT_CONTROL}},
    {IPT_START1, {KEY_1}}, {IPT_START2, {KEY_2}}, {IPT_COIN1, {KEY_3}}, {IPT_COIN2, {KEY_4}},

    {IPT_RSTICK_UP, {KEY_R}},       {IPT_RSTICK_DOWN, {KEY_F}},
    {IPT_RSTICK_LEFT, {KEY_D}},     {IPT_RSTICK_RIGHT, {KEY_G}},
    {IPT_LSTICK_UP, {KEY_PAD_8}},   {IPT_LSTICK_DOWN, {KEY_PAD_2}},
    {IPT_LSTICK_LEFT, {KEY_PAD_4}}, {IPT_LSTICK_RIGHT, {KEY_PAD_6}},

    button(1, 1, KEY_LEFT_CONTROL), button(1, 2, KEY_LEFT_ALT), button(1, 3, KEY_SPACE),
    button(1, 4, KEY_LEFT_SHIFT),   button(1, 5, KEY_Z),        button(1, 6, KEY_X),
    button(2, 1, KEY_A),            button(2, 2, KEY_S),        button(2, 3, KEY_Q),
    button(2, 4, KEY_W),            button(2, 5, KEY_E),        button(2, 6, KEY_LEFT_BRACKET),
};

// The larger panel has the four buttons of a Neo-Geo in a row.
constexpr Binding neogeo_layout[] = {
    button(1, 1, KEY_C),             button(1, 2, KEY_LEFT_SHIFT),
    button(1, 3, KEY_Z),             button(1, 4, KEY_X),
    button(2, 1, KEY_RIGHT_BRACKET), button(2, 2, KEY_W),
    button(2, 3, KEY_E),             button(2, 4, KEY_LEFT_BRACKET),
    no_button(1, 5), no_button(1, 6), no_button(1, 7), no_button(1, 8),
    no_button(2, 5), no_button(2, 6), no_button(2, 7), no_button(2, 8),
};
// clang-format on

void apply(std::span<const Binding> layout, InputPortDefault& row) {
    for (const Binding& binding : layout) {
        // The whole sequence is replaced, joystick part included. As the loop runs on after a
        // match, the last match in a layout would win.
        if (binding.type == row.type) row.seq = binding.seq;
    }
}

// Other codes pass through unchanged, including operators such as INPUT_CODE_NOT that sit among
// the codes of a sequence.
InputCode moved_to_keypad(InputCode code) {
    switch (code) {
    case KEY_UP: return KEY_PAD_8;
    case KEY_DOWN: return KEY_PAD_2;
    case KEY_LEFT: return KEY_PAD_4;
    case KEY_RIGHT: return KEY_PAD_6;
    default: return code;
    }
}

bool is_neogeo_game(const GameRecord& game) {
    // The walk starts at the parent, so the record named neogeo does not count itself, while
    // clones of clones are found.
    for (const GameRecord* parent = game.parent(); parent; parent = parent->parent()) {
        if (std::string_view(parent->name) == "neogeo") return true;
    }
    return false;
}

}  // namespace

void osd_customize_input_defaults(std::span<InputPortDefault> defaults) {
    const auto spare = std::find_if(defaults.begin(), defaults.end(),
                                    [](const auto& row) { return row.type == IPT_OS_SPARE; });
    // Only the first spare row is used; without one, no fullscreen hot key is added.
    if (spare != defaults.end()) {
        *spare = {IPT_OS_TOGGLE_FULLSCREEN, "Toggle fullscreen", {KEY_LEFT_ALT, KEY_ENTER}};
    }

    const bool hotrod = run_options.hotrod || run_options.hotrodse;
    // Machine is looked at only when hotrodse is on, and by then its game must be set.
    const bool neogeo = run_options.hotrodse && is_neogeo_game(*Machine->game);
    for (InputPortDefault& row : defaults) {
        // Alt+Tab belongs to the desktop.
        if (row.type == IPT_UI_CONFIG_MENU) {
            row.seq = {KEY_TAB, INPUT_CODE_NOT, KEY_LEFT_ALT, INPUT_CODE_NOT, KEY_RIGHT_ALT};
        }
        if (hotrod) {
            // The arrow keys move in every row, not just in those that the layout names.
            for (InputCode& code : row.seq.codes) code = moved_to_keypad(code);
            apply(hotrod_layout, row);
        }
        // Comes last so that its buttons win over those that hotrod_layout has just set for the
        // same types.
        if (neogeo) apply(neogeo_layout, row);
    }
}

}  // namespace vesk
