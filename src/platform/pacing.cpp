/*
 * Waits until each shown frame is due, and decides which frames of a twelve-frame cycle are left
 * out. The state is all in `pacing`, which `pacing_start` fills anew and the calls for a frame
 * then use in order: begin, wait, shown, end. The first frame of a cycle is shown at every skip
 * level, so the steps done once a cycle hang on it: its due time is set, the speed is measured,
 * and automatic skipping adjusts the level by that speed.
 */
#include "platform/pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "core/timer.h"
#include "host/process.h"
#include "platform/window.h"

namespace vesk {
namespace {

constexpr int cycle_length = 12;
constexpr int highest_frameskip = cycle_length - 1;

// clang-format off
constexpr std::string_view frame_skip_table[] = {  // by level; a dot is a skipped frame
    "############",
    "###########.",
    "#####.#####.",
    "###.###.###.",
    "##.##.##.##.",
    "#.##.#.##.#.",
    "#.#.#.#.#.#.",
    "#.#..#.#..#.",
    "#..#..#..#..",
    "#...#...#...",
    "#.....#.....",
    "#...........",
};
// clang-format on

struct Pacing {
    double frame_rate = 60;
    bool throttle = true;
    bool autoframeskip = false;
    int frameskip = 0;
    int autoframeskip_credit = 0;
    bool paused = false;
    bool was_paused = false;  // at some time in this cycle, whose speed then means nothing

    bool first_frame_pending = true;
    int cycle_position = 0;
    i64 cycle_start_ticks = 0;  // when the last cycle really began
    i64 cycle_base_ticks = 0;   // when this one was due to
    double sleep_cost_ticks = ticks_per_second / 1000.0;
    int speed_percent = 100;

    int shown_frame_count = 0;
    std::optional<i64> average_start_ticks;
    i64 average_end_ticks = 0;
} pacing;

bool skipped_at(int position) { return frame_skip_table[pacing.frameskip][position] == '.'; }

i64 ticks_for(int frames) { return i64(ticks_per_second * frames / pacing.frame_rate); }

void throttle_wait() {
    // Due times count from the cycle's base, not from the frame before, so a late frame can be
    // made up within the cycle. The next cycle counts from when this one really began, which
    // forgets older delays. At 60 Hz, a cycle due at 1000 ms that begins at 1030 still has its
    // frame 6 due at 1100, but the next cycle is due at 1230, not 1200.
    const i64 target = pacing.cycle_base_ticks + ticks_for(pacing.cycle_position);

    // A host that has to skip frames has no time to give away.
    const bool may_sleep = run_options.sleep && (!pacing.autoframeskip || pacing.frameskip == 0);
    for (i64 now = ticker(); now < target; now = ticker()) {
        // Sleeps only while more time is left than a sleep has lately cost, plus a tenth. The rest
        // is spent spinning on the clock, so as not to oversleep.
        if (may_sleep && target - now > i64(pacing.sleep_cost_ticks * 1.1)) {
            host_sleep(1);

            // One sleep that took ages, as when the process was stopped, must not rule out all
            // more.
            const i64 cost = std::min(ticker() - now, ticks_for(1));
            pacing.sleep_cost_ticks = pacing.sleep_cost_ticks * 0.9 + double(cost) * 0.1;
        }
    }
}

// The first emulated second is not measured.
void count_frame(i64 now) {
    // The frame that sets the start is not counted, so the count is one of intervals. The limit
    // below adds that frame back.
    if (!pacing.average_start_ticks) {
        if (timer_current_time() > 1.0) pacing.average_start_ticks = now;
        return;
    }
    ++pacing.shown_frame_count;
    pacing.average_end_ticks = now;
    const int limit = run_options.frames_to_run;
    if (limit > 0 && pacing.shown_frame_count + 1 >= limit) request_quit();
}

// Makes the last counted frame the new start, so that the average covers one setting only. With
// none counted, the old start still holds.
void restart_average() {
    if (pacing.shown_frame_count > 0) pacing.average_start_ticks = pacing.average_end_ticks;
    pacing.shown_frame_count = 0;
}

void measure_cycle(i64 now) {
    const double elapsed = double(now - pacing.cycle_start_ticks);
    // Ticks that one percent of speed stands for. At 60 Hz a cycle should take 200 ms; one of 250
    // ms gives 80 percent. A divisor of zero would mean dividing by it, so the old speed is kept.
    const i64 divisor = i64(elapsed * pacing.frame_rate / (100 * cycle_length));
    if (divisor > 0) pacing.speed_percent = int((ticks_per_second + divisor / 2) / divisor);
    pacing.cycle_start_ticks = now;
}

// From a credit of 0, three cycles at full speed lower the level by one. Below 80 percent the loss
// grows with the lag: 70 percent costs 4, which the loop turns into two levels up. Between 80 and
// 99 each cycle costs 1, and from level 8 on nothing, so that a slight lag does not push the level
// further.
void autoframeskip_step() {
    int& credit = pacing.autoframeskip_credit;
    if (pacing.speed_percent >= 100) {
        if (++credit <= 2) return;
        credit = 0;
        pacing.frameskip = std::max(pacing.frameskip - 1, 0);
        return;
    }
    if (pacing.speed_percent < 80) {
        credit -= (90 - pacing.speed_percent) / 5;
    } else if (pacing.frameskip < 8) {
        --credit;
    }
    for (; credit < -1; credit += 2) {
        pacing.frameskip = std::min(pacing.frameskip + 1, highest_frameskip);
    }
}

}  // namespace

i64 ticker() { return host_nanoseconds(); }

bool osd_frame_skipped() { return skipped_at(pacing.cycle_position); }

void pacing_start(double frame_rate) {
    // Fields not named here return to their defaults. The level is clamped because it indexes
    // `frame_skip_table`.
    pacing = {.frame_rate = frame_rate,
              .throttle = run_options.throttle,
              .autoframeskip = run_options.autoframeskip,
              .frameskip = std::clamp(run_options.frameskip, 0, highest_frameskip)};
}

void pacing_stop() {
    if (pacing.shown_frame_count > 0) {
        // A count above zero implies that the start is set. At least one tick keeps the division
        // below valid.
        const i64 ticks = std::max<i64>(pacing.average_end_ticks - *pacing.average_start_ticks, 1);
        std::printf("Average FPS: %f (%d frames)\n",
                    double(pacing.shown_frame_count) * ticks_per_second / double(ticks),
                    pacing.shown_frame_count);
    }
    pacing = {};
}

void pacing_begin_frame() {
    // As if a cycle had just ended on time, so that the first frame need not wait.
    if (pacing.first_frame_pending) pacing.cycle_start_ticks = ticker() - ticks_for(cycle_length);
    pacing.first_frame_pending = false;

    if (pacing.cycle_position == 0) {
        pacing.cycle_base_ticks = pacing.cycle_start_ticks + ticks_for(cycle_length);
    }
}

void pacing_wait_for_frame() {
    // With `syncrefresh` it is the monitor that sets the pace.
    if (pacing.throttle && !run_options.syncrefresh) throttle_wait();

    const i64 now = ticker();
    count_frame(now);
    if (pacing.cycle_position == 0) measure_cycle(now);
}

void pacing_frame_shown(int frames_since_reset) {
    if (!pacing.throttle || !pacing.autoframeskip || pacing.cycle_position != 0) return;
    if (!pacing.was_paused && frames_since_reset > 2 * cycle_length) autoframeskip_step();
    // A pause still going on spoils the next cycle as well.
    pacing.was_paused = pacing.paused;
}

void pacing_end_frame() { pacing.cycle_position = (pacing.cycle_position + 1) % cycle_length; }

// Counts back over the skipped frames just before this one. At level 8, position 3 follows two
// dots and weighs 3. The search ends at position 0 at the latest, since no level skips it, so the
// weight is at most 12.
int pacing_frame_weight() {
    int weight = 1;
    while (skipped_at((pacing.cycle_position + cycle_length - weight) % cycle_length)) ++weight;
    return weight;
}

void pacing_set_paused(bool paused) {
    pacing.paused = paused;
    if (paused) pacing.was_paused = true;
}

void pacing_raise_frameskip() {
    const bool wraps = !pacing.autoframeskip && pacing.frameskip == highest_frameskip;
    pacing.frameskip = pacing.autoframeskip || wraps ? 0 : pacing.frameskip + 1;
    pacing.autoframeskip = wraps;
    restart_average();
}

void pacing_lower_frameskip() {
    const bool wraps = !pacing.autoframeskip && pacing.frameskip == 0;
    pacing.frameskip = pacing.autoframeskip ? highest_frameskip : std::max(pacing.frameskip - 1, 0);
    pacing.autoframeskip = wraps;
    restart_average();
}

void pacing_toggle_throttle() {
    pacing.throttle = !pacing.throttle;
    restart_average();
}

bool pacing_throttled() { return pacing.throttle; }

int pacing_speed_percent() { return pacing.speed_percent; }

std::string pacing_status_text() {
    const int shown_per_cycle = cycle_length - pacing.frameskip;
    // At level 3, 9 frames of 12 are shown: 45 a second at 60 Hz and full speed.
    const double shown_per_second =
        pacing.speed_percent * pacing.frame_rate * shown_per_cycle / (100 * cycle_length);
    return string_printf("%s%2d%4d%%%4d/%d fps", pacing.autoframeskip ? "auto" : "fskp",
                         pacing.frameskip, pacing.speed_percent, int(std::lround(shown_per_second)),
                         int(std::lround(pacing.frame_rate)));
}

}  // namespace vesk
