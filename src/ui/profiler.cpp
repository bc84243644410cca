/*
 * Marks placed in the program form a stack, and the time between two marks is charged to the
 * category on top of it. The ticks gather in a ring of frames; the display adds up the whole ring,
 * draws a line per active category and then moves the ring on. So profiler_show has to run once a
 * frame while profiling, or the marks of many frames pile up in one slot.
 */
#include "ui/profiler.h"

#include <array>
#include <numeric>

#include "base/log.h"
#include "base/text.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/osd.h"

namespace vesk {
namespace {

constexpr int frames_averaged = 6;
constexpr int deepest_nesting = 10;

constexpr const char* labels[PROFILER_CATEGORY_COUNT] = {
    "CPU 1",  "CPU 2",  "CPU 3", "CPU 4",   "CPU 5",   "CPU 6",  "CPU 7",   "CPU 8",
    "Mem rd", "Mem wr", "Video", "drawgfx", "copybmp", "tmdraw", "tmdrroz", "tmupdat",
    "Blit",   "Sound",  "Mixer", "Callbck", "Hiscore", "Input",  "Extra",   "User1",
    "User2",  "User3",  "User4", "Profilr", "Idle",
};

using Ticks = std::array<u64, PROFILER_CATEGORY_COUNT>;

struct Frame {
    Ticks ticks{};
    int cpu_switches = 0;
};

struct Profile {
    bool enabled = false;
    std::array<Frame, frames_averaged> frames;
    int current = 0;
    std::array<int, PROFILER_CATEGORY_COUNT> frames_to_show{};  // a line outlasts its last mark

    std::array<ProfilerCategory, deepest_nesting> open_marks{};
    int depth = 0;
    i64 charged_until = 0;
};

Profile profile;

Frame sum_of_frames() {
    Frame sum;
    for (const Frame& frame : profile.frames) {
        for (size_t i = 0; i < sum.ticks.size(); ++i) sum.ticks[i] += frame.ticks[i];
        sum.cpu_switches += frame.cpu_switches;
    }
    return sum;
}

u64 total_below(const Ticks& ticks, ProfilerCategory end) {
    return std::accumulate(ticks.begin(), ticks.begin() + end, u64{0});
}

// Rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. The total must not be zero.
std::string share(u64 part, u64 total) {
    return string_printf("%3d%%", int((part * 100 + total / 2) / total));
}

}  // namespace

void profiler_start() {
    profile.enabled = true;
    profile.depth = 0;
}

void profiler_stop() { profile.enabled = false; }

void profiler_mark(ProfilerCategory category) {
    if (!profile.enabled) return;

    Frame& frame = profile.frames[profile.current];
    const bool opening = category != PROFILER_END;
    if (opening && category < PROFILER_CPU1 + MAX_CPUS) ++frame.cpu_switches;
    if (profile.depth == (opening ? deepest_nesting : 0)) {
        return error_log_printf(opening ? "Profiler error: FILO buffer overflow\n"
                                        : "Profiler error: FILO buffer underflow\n");
    }

    const i64 now = ticker();
    // The elapsed time goes to the mark that was innermost until now, before the stack changes.
    // With CPU1 opened at 100, a memory read opened at 130 and closed at 150, and CPU1 closed at
    // 200, the CPU gets 30 + 50 and the read gets 20.
    if (profile.depth > 0) {
        frame.ticks[profile.open_marks[profile.depth - 1]] += now - profile.charged_until;
    }
    profile.charged_until = now;
    if (opening) {
        profile.open_marks[profile.depth++] = category;
    } else {
        --profile.depth;
    }
}

void profiler_show(Bitmap* bitmap) {
    if (!profile.enabled) return;
    const Frame sum = sum_of_frames();
    const u64 computed = total_below(sum.ticks, PROFILER_PROFILER);
    const u64 total = total_below(sum.ticks, PROFILER_CATEGORY_COUNT);
    // Leaving here also keeps share() from dividing by zero, since the total is at least as large
    // as this part.
    if (computed == 0) return;

    int y = 0;
    for (int category = 0; category < PROFILER_CATEGORY_COUNT; ++category) {
        const u64 ticks = sum.ticks[category];
        int& frames_to_show = profile.frames_to_show[category];
        // At 60 frames a second, a category whose ticks have left the ring keeps its line, at 0%,
        // for 59 more frames.
        if (ticks != 0) frames_to_show = int(Machine->mdesc->frame_rate);
        if (frames_to_show <= 0) continue;
        --frames_to_show;

        std::string line = string_printf("%-7s", labels[category]) + share(ticks, total);
        if (category < PROFILER_PROFILER) line += share(ticks, computed);
        ui_draw_text(bitmap, line, 0, y);
        y += Machine->ui_font_height;
    }
    ui_draw_text(bitmap, string_printf("CPU switches%4d", sum.cpu_switches / frames_averaged), 0,
                 y);

    profile.current = (profile.current + 1) % frames_averaged;
    profile.frames[profile.current] = {};
}

}  // namespace vesk
