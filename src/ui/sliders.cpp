/*
 * Keeps a list of the settings that can be adjusted while the game runs, each as a function that
 * changes its setting and reports it as a caption and two percentages. The build fills the list to
 * suit the game, and the index of a slider is its place in that list. An update calls the
 * function, with an increment of 0 when nothing is to change, and draws what it reports, so the
 * value on the screen is the one read back.
 */
#include "ui/sliders.h"

#include <array>
#include <cmath>

#include "audio/mixer.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "ui/list_menu.h"
#include "ui/ui_draw.h"
#include "video/vector.h"

namespace vesk {
namespace {

struct Reading {
    std::string caption;
    int percentage = 0;
    int default_percentage = 0;
};

// `move` applies an increment of -1 to 1, and reads the value back.
struct Slider {
    Reading (*move)(int increment, int argument);
    int argument = 0;
};

using MixerLevels = std::array<int, MIXER_MAX_CHANNELS>;

std::vector<Slider> sliders;

// The balance that a run of proportional changes keeps, so that rounding does not wear it away.
std::optional<MixerLevels> base_levels;

const char* text(UiString index) { return ui_string_lookup(index).c_str(); }

int coarse(int increment) { return control_held() ? increment : 5 * increment; }

// A step of 0 writes nothing, so drawing a slider leaves the setting as it is, even outside the
// range.
template <typename T>
void nudge(T (*get)(), void (*set)(T), T step, T low, T high) {
    if (step != 0) set(std::clamp(get() + step, low, high));
}

// --- Sound --------------------------------------------------------------------------------------

Reading ui_slider_volume(int increment, int) {
    constexpr int range = 32;
    nudge(osd_get_attenuation, osd_set_attenuation, increment, -range, 0);
    // The range from -32 to 0 dB fills the bar: -8 dB gives 100 * 24 / 32 = 75.
    const int decibels = osd_get_attenuation();
    return {string_printf("%s %3ddB", text(UI_STR_VOLUME), decibels),
            100 * (decibels + range) / range, 100};
}

void set_levels(int channel, int level, bool all) {
    // An absolute change ends the proportional run, so the next run starts from the levels set
    // here.
    base_levels.reset();
    for (int other = 0; other < MIXER_MAX_CHANNELS; ++other) {
        if (all || other == channel) mixer_set_channel_level(other, std::clamp(level, 0, 100));
    }
}

// Takes one channel to `level` and the others along, unless that would put any out of range.
void scale_levels(int channel, int level) {
    if (!base_levels) {
        base_levels.emplace();
        for (int i = 0; i < MIXER_MAX_CHANNELS; ++i) (*base_levels)[i] = mixer_get_channel_level(i);
    }
    // Each change is worked out from the base and not from the last result. From base levels 50
    // and 33, taking the first to 55 gives 33 * 55 / 50 = 36, and taking it back to 50 gives 33
    // again; from the rounded 36 it would give 32.
    MixerLevels levels = *base_levels;
    const int base = levels[channel];
    for (int i = 0; i < MIXER_MAX_CHANNELS; ++i) {
        if (base != 0) levels[i] = levels[i] * level / base;
        // Returning before the first level is set keeps the change whole: either the full balance
        // moves or nothing does. Channels without a name have no say.
        if (mixer_get_channel_name(i) && (levels[i] < 0 || levels[i] > 100)) return;
    }
    for (int i = 0; i < MIXER_MAX_CHANNELS; ++i) mixer_set_channel_level(i, levels[i]);
}

Reading ui_slider_mixer_level(int increment, int channel) {
    const bool proportional = alt_held();
    const bool all = proportional || shift_held();
    if (increment != 0) {
        // May lie outside 0 to 100. At 98 with a step of 5, an absolute change stops at 100, while
        // a proportional one is refused and stays at 98.
        const int wanted = mixer_get_channel_level(channel) + coarse(increment);
        proportional ? scale_levels(channel, wanted) : set_levels(channel, wanted, all);
    }
    const int level = mixer_get_channel_level(channel);
    return {string_printf("%s %s %3d%%",
                          all ? text(UI_STR_ALL_CHANNELS) : mixer_get_channel_name(channel),
                          text(proportional ? UI_STR_RELATIVE : UI_STR_VOLUME), level),
            level, mixer_get_default_channel_level(channel)};
}

// --- CPUs ---------------------------------------------------------------------------------------

Reading ui_slider_overclock(int increment, int cpu) {
    const bool all = shift_held();
    if (increment != 0) {
        // With Shift, the others take this CPU's new factor, not a step from their own.
        const double factor = cpu_get_overclock(cpu) + 0.01 * coarse(increment);
        for (int other = 0; other < cpu_count; ++other) {
            if (all || other == cpu) cpu_set_overclock(other, std::clamp(factor, 0.01, 2.0));
        }
    }
    // Rounded, because steps of 0.01 are inexact in binary: 100 * 0.29 falls just below 29, and
    // plain truncation would give 28.
    const int percent = int(std::lround(100 * cpu_get_overclock(cpu)));
    const std::string name =
        all ? string_printf("%s %s", text(UI_STR_ALL_CPUS), text(UI_STR_OVERCLOCK))
            : string_printf("%s %s%d", text(UI_STR_OVERCLOCK), text(UI_STR_CPU), cpu);
    // The bar spans up to 200%, so it takes half the value and normal speed sits at 50.
    return {name + string_printf(" %3d%%", percent), percent / 2, 50};
}

// --- The picture --------------------------------------------------------------------------------

std::string factor_caption(UiString name, float value) {
    return string_printf("%s %1.2f", text(name), value);
}

Reading ui_slider_brightness(int increment, int) {
    nudge(osd_get_brightness, osd_set_brightness, 5 * increment, 0, 100);
    const int percent = osd_get_brightness();
    return {string_printf("%s %3d%%", text(UI_STR_BRIGHTNESS), percent), percent, 100};
}

Reading ui_slider_gamma(int increment, int) {
    nudge(osd_get_gamma, osd_set_gamma, 0.05f * increment, 0.5f, 2.0f);
    const float gamma = osd_get_gamma();
    // The range 0.5 to 2.0 fills the bar, so a gamma of 1.0 lands at 33, the default.
    return {factor_caption(UI_STR_GAMMA, gamma), int((gamma - 0.5) * 200 / 3), 33};
}

Reading ui_slider_vector_flicker(int increment, int) {
    nudge(vector_read_flicker, vector_set_flicker, float(coarse(increment)), 0.0f, 100.0f);
    const float flicker = vector_read_flicker();
    return {factor_caption(UI_STR_VECTOR_FLICKER, flicker), int(flicker), 0};
}

Reading ui_slider_vector_intensity(int increment, int) {
    nudge(vector_read_intensity, vector_set_intensity, 0.05f * increment, 0.5f, 3.0f);
    const float intensity = vector_read_intensity();
    // The range 0.5 to 3.0 fills the bar: 1.5 gives 40.
    return {factor_caption(UI_STR_VECTOR_INTENSITY, intensity), int((intensity - 0.5) * 40), 40};
}

void ui_slider_draw(Bitmap* bitmap, const Reading& reading) {
    const int cell_width = Machine->ui_font_width;
    const int cell_height = Machine->ui_font_height;
    const int bottom = Machine->ui_area.height;
    const int cells = ui_area_columns() * 19 / 20;

    // With a cell height of 8 and an area height of 224, the box runs from 196 to 220, the bar
    // from 200 to 208, and the caption starts at 210.
    ui_draw_box(bitmap, ui_centered_x(cells), bottom - 7 * cell_height / 2, cells * cell_width,
                3 * cell_height);
    ui_draw_bar(bitmap, ui_centered_x(cells - 1), bottom - 3 * cell_height,
                (cells - 1) * cell_width, cell_height, std::clamp(reading.percentage, 0, 100),
                reading.default_percentage);
    ui_display_centered(bitmap, reading.caption, bottom - 2 * cell_height + 2);
}

}  // namespace

void ui_sliders_build() {
    sliders.clear();
    // Levels kept from an earlier run must not guide the proportional changes of this one.
    base_levels.reset();
    if (Machine->audio_sample_rate != 0) {
        sliders.push_back({ui_slider_volume});
        for (int channel = 0; channel < MIXER_MAX_CHANNELS; ++channel) {
            if (mixer_get_channel_name(channel))
                sliders.push_back({ui_slider_mixer_level, channel});
        }
    }
    if (run_options.cheat) {
        for (int cpu = 0; cpu < cpu_count; ++cpu) sliders.push_back({ui_slider_overclock, cpu});
    }
    sliders.push_back({ui_slider_brightness});
    sliders.push_back({ui_slider_gamma});
    if (Machine->mdesc->video_flags & VIDEO_VECTOR) {
        sliders.push_back({ui_slider_vector_flicker});
        sliders.push_back({ui_slider_vector_intensity});
    }
}

int ui_slider_count() { return int(sliders.size()); }

// `slider` is not checked: it must be at least 0 and below ui_slider_count().
void ui_slider_update(Bitmap* bitmap, int slider, int increment) {
    ui_slider_draw(bitmap, sliders[slider].move(increment, sliders[slider].argument));
}

}  // namespace vesk
