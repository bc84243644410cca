/*
 * Builds the key, DIP switch and analog menus from the input tables and writes the user's changes
 * straight back into them. A call makes its list afresh and draws it before it looks at any key,
 * so a change shows in the next frame. The two key menus share `binding_menu` and one recorder,
 * whose state must outlast a call because a recording can take many frames. Related entries are
 * found by position: a switch's settings and an analog control's values sit right behind it in the
 * port list.
 */
#include "ui/input_menus.h"

#include "base/text.h"
#include "core/input_defaults.h"
#include "core/input_port_list.h"
#include "core/run_options.h"
#include "core/screen.h"
#include "ui/list_menu.h"

namespace vesk {
namespace {

constexpr MenuArrows both_arrows{true, true};

bool is_hidden(u32 type) { return type & IPF_CHEAT_ONLY && !run_options.cheat; }
bool is_listed(u32 type) { return !(type & IPF_UNUSED_BITS) && !is_hidden(type); }
bool has_text(const char* name) { return name && *name; }

std::string name_of(const InputPort& entry) {
    const char* const name = input_port_name(entry);
    return name ? name : "";
}

// --- Keys ---------------------------------------------------------------------------------------

struct Binding {
    std::string name;
    InputSeq* own;  // what a recording changes
    // What the row shows. It differs from `own` where a game's control follows the default, since
    // `own` then holds just a marker for that.
    const InputSeq* in_force;
    bool overrides_default = false;
};

struct Recorder {
    bool running = false;
    bool replaces = true;  // a second recording for the same row adds an alternative instead
};

// Shared by both key menus, so it has to be cleared on leaving one. Otherwise the other would open
// in the middle of a recording, or add to a sequence that it should replace.
Recorder recorder;

bool is_bindable(u32 type) {
    return is_listed(type) && input_type(type) != IPT_UNKNOWN && input_type(type) != IPT_OS_SPARE;
}

// Takes one step of a recording that `input_seq_record_start` began. A cancelled or empty
// recording puts `when_cleared` into the sequence, which is how a user removes a binding.
void continue_recording(InputSeq& seq, const InputSeq& when_cleared) {
    const SeqRecording state = input_seq_record_step(seq, recorder.replaces);
    if (state == SeqRecording::in_progress) return;

    const bool cleared = state == SeqRecording::cancelled || seq.empty();
    if (cleared) seq = when_cleared;
    // This also ends the recording, as `running` falls back to false. After a success the next
    // recording on this row adds an alternative, and after a clearing it replaces.
    recorder = {.replaces = cleared};
    screen_request_full_refresh();
}

int binding_menu(Bitmap* bitmap, int selected, std::span<const Binding> bindings,
                 const InputSeq& when_cleared) {
    if (bindings.empty()) return SCREEN_BACK;

    ListMenu menu(selected, SETUP_LIST);
    for (int row = 0; const Binding& binding : bindings) {
        // The count has to advance for every row, so the increment stands before the `&&`, which
        // may skip what follows it.
        const bool blank = row++ == menu.row() && recorder.running;
        menu.add(binding.name, blank ? "    " : input_seq_name(*binding.in_force),
                 binding.overrides_default);
    }
    menu.show(bitmap, recorder.running ? both_arrows : MenuArrows{});
    // While a recording runs, the call ends here and the menu keys are not looked at. A key such
    // as Down can thus be recorded without moving the highlight, and Cancel does not leave the
    // menu.
    if (recorder.running && menu.on_item()) {
        continue_recording(*bindings[menu.row()].own, when_cleared);
        return selected;
    }

    // Alternatives are added only by recordings made one after another on the same row.
    if (menu.move()) recorder.replaces = true;
    if (menu.item_selected()) {
        input_seq_record_start();
        recorder.running = true;
        screen_request_full_refresh();
    }
    const int result = menu.result();
    if (result <= SCREEN_BACK) recorder = {};
    return result;
}

// --- DIP switches -------------------------------------------------------------------------------

// A switch's settings are the entries that follow it.
bool is_setting(const InputPort& entry) { return input_type(entry.type) == IPT_DIP_SETTING; }

// Walks from the switch to the first entry that is no setting. The switch must therefore be an
// element of the port list itself, not a copy, and some other entry must follow its last setting.
// Null means that the switch's value matches none of them.
const InputPort* current_setting(const InputPort& dip) {
    for (const InputPort* setting = &dip + 1; is_setting(*setting); ++setting) {
        if (setting->default_value == dip.default_value) return setting;
    }
    return nullptr;
}

// Null at the end of the row. From a position that is no setting, both ways lead to the first.
const InputPort* neighbouring_setting(const InputPort& dip, int direction) {
    const InputPort* const current = current_setting(dip);
    const InputPort* const next = current ? current + direction : &dip + 1;
    // One step past either end meets an entry that is no setting: before the first lies the switch
    // itself, behind the last the next control. A hidden neighbour ends the row as well, but when
    // no setting is current the first is offered even if hidden.
    return is_setting(*next) && !(current && is_hidden(next->type)) ? next : nullptr;
}

std::vector<InputPort*> dip_switches() {
    std::vector<InputPort*> switches;
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == IPT_DIP_NAME && is_listed(entry.type) &&
            has_text(input_port_name(entry))) {
            switches.push_back(&entry);
        }
    }
    return switches;
}

// --- Analog controls ----------------------------------------------------------------------------

enum AnalogRow { ANALOG_SPEED, ANALOG_REVERSE, ANALOG_SENSITIVITY, ANALOG_ROWS };

std::vector<InputPort*> analog_controls() {
    std::vector<InputPort*> controls;
    for (InputPort& entry : input_port_entries()) {
        if (input_is_analog(entry.type) && !is_hidden(entry.type)) controls.push_back(&entry);
    }
    return controls;
}

// The entry behind an analog control carries its speed and sensitivity, packed into `type`. The
// control must have such an entry.
u32& settings_of(InputPort* control) { return control[1].type; }

void adjust_analog(InputPort* control, int row, int step) {
    // The sum is an int and is clamped before it is narrowed, so 255 + 1 stays 255 and does not
    // wrap to 0, and 1 - 1 stays 1.
    const auto stepped = [step](int value) { return u8(std::clamp(value + step, 1, 255)); };
    u32& settings = settings_of(control);
    u8 delta = analog_key_delta(settings);
    u8 sensitivity = analog_sensitivity(settings);
    if (row == ANALOG_SPEED) delta = stepped(delta);
    // Left and Right both toggle, as the direction means nothing here.
    if (row == ANALOG_REVERSE) control->type ^= IPF_REVERSE;
    if (row == ANALOG_SENSITIVITY) sensitivity = stepped(sensitivity);

    // Packing the largest value into both fields gives the mask of their bits. The other bits of
    // `type` are kept.
    constexpr u32 both_fields = analog_settings_type(0xff, 0xff);
    settings = (settings & ~both_fields) | analog_settings_type(sensitivity, delta);
}

}  // namespace

void input_menus_reset() { recorder = {}; }

bool game_has_analog_controls() { return !analog_controls().empty(); }

int ui_input_general_menu(Bitmap* bitmap, int selected) {
    std::vector<Binding> bindings;
    for (InputPortDefault& row : input_defaults()) {
        if (has_text(row.name) && is_bindable(row.type)) {
            bindings.push_back({row.name, &row.seq, &row.seq});
        }
    }
    // The empty sequence means that a cleared row has no key at all, whereas the game's menu falls
    // back to the default.
    return binding_menu(bitmap, selected, bindings, {});
}

int ui_input_game_menu(Bitmap* bitmap, int selected) {
    std::vector<Binding> bindings;
    u32 control_type = 0;  // an analog control's settings row goes with the control
    for (InputPort& entry : input_port_entries()) {
        // An extension entry has no control type of its own to judge by, so it is listed or hidden
        // along with the entry before it.
        if (input_type(entry.type) != IPT_EXTENSION) control_type = entry.type;
        if (has_text(input_port_name(entry)) && !entry.seq.empty() && is_bindable(control_type)) {
            bindings.push_back({name_of(entry), &entry.seq, &input_port_seq(entry),
                                entry.seq.first() != INPUT_CODE_DEFAULT});
        }
    }
    return binding_menu(bitmap, selected, bindings, {INPUT_CODE_DEFAULT});
}

int ui_dip_switch_menu(Bitmap* bitmap, int selected) {
    const std::vector<InputPort*> switches = dip_switches();
    if (switches.empty()) return SCREEN_BACK;

    ListMenu menu(selected, SETUP_LIST);
    for (const InputPort* dip : switches) {
        const InputPort* const setting = current_setting(*dip);
        menu.add(name_of(*dip), setting ? name_of(*setting) : ui_string_lookup(UI_STR_INVALID));
    }
    // Reads the menu's row anew at each call. The arrows thus belong to the row being drawn, and
    // the test after `move` to the row that the highlight has reached.
    const auto neighbour = [&](int direction) {
        return menu.on_item() ? neighbouring_setting(*switches[menu.row()], direction) : nullptr;
    };
    menu.show(bitmap, {neighbour(-1) != nullptr, neighbour(+1) != nullptr});
    menu.move();

    if (const int step = sideways_step(); step != 0 && neighbour(step)) {
        InputPort& dip = *switches[menu.row()];
        // Storing the setting's value is all it takes to choose it, since the current setting is
        // found by comparing values.
        dip.default_value = neighbour(step)->default_value & dip.mask;
        screen_request_full_refresh();
    }
    return menu.result();
}

int ui_analog_menu(Bitmap* bitmap, int selected) {
    const std::vector<InputPort*> controls = analog_controls();
    if (controls.empty()) return SCREEN_BACK;

    ListMenu menu(selected, SETUP_LIST);
    for (InputPort* control : controls) {
        const std::string name = name_of(*control) + " ";
        const u32 settings = settings_of(control);
        menu.add(name + ui_string_lookup(UI_STR_KEY_JOY_SPEED),
                 std::to_string(analog_key_delta(settings)));
        menu.add(name + ui_string_lookup(UI_STR_REVERSE), on_or_off(control->type & IPF_REVERSE));
        menu.add(name + ui_string_lookup(UI_STR_SENSITIVITY),
                 string_printf("%3d%%", analog_sensitivity(settings)));
    }
    menu.show(bitmap, both_arrows);
    menu.move();

    if (const int step = sideways_step(); step != 0 && menu.on_item()) {
        // Each control has added three rows in the order of `AnalogRow`, which must stay in step
        // with the loop above. Row 4 gives 4 / 3 = 1 and 4 % 3 = 1, the second control's reverse
        // row.
        adjust_analog(controls[menu.row() / ANALOG_ROWS], menu.row() % ANALOG_ROWS, step);
    }
    return menu.result();
}

}  // namespace vesk
