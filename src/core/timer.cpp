#include "core/timer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "core/save_state.h"
#include "core/timeline.h"
#include "core/tracking.h"

namespace vesk {

struct Timer {
    static constexpr int free_tag = -1;

    Timer* next = this;
    Timer* prev = this;
    TimerCallback callback = nullptr;
    int param = 0;
    int tag = free_tag;
    bool enabled = false;
    bool temporary = false;
    double period = 0;
    double start = 0;
    double expire = TIMER_NEVER;

    // Where it stood when a state was saved, in the times of the timeline, which a load puts back
    // as they were.
    struct Schedule {
        bool saved = false;
        bool phase_only = false;  // its period and parameter are its owner's
        bool enabled = false;
        double start = 0;
        double expire = 0;
        double period = 0;
        int param = 0;
        int tie_rank = 0;  // among the saved timers due at the same moment, 0 for the first
    } schedule;

    double key() const { return enabled ? expire : TIMER_NEVER; }
    bool in_use() const { return tag != free_tag; }

    void unlink() {
        prev->next = next;
        next->prev = prev;
    }

    // Out of any list, and linked to itself, so that unlinking it again changes nothing.
    void detach() {
        unlink();
        next = prev = this;
    }

    void link_before(Timer& other) {
        next = &other;
        prev = other.prev;
        prev->next = this;
        other.prev = this;
    }
};

namespace {

// Timers closer than this fire in the order in which they were armed.
constexpr double resolution = 1e-9;

// No board's timer repeats at more than a megahertz. A shorter period from a loaded state is
// damage, and would have its callback run so often that the emulation stood still.
constexpr double shortest_loaded_period = 1e-6;

// Both lists are rings through a head that is no timer.
struct {
    std::array<Timer, 256> pool;
    Timer active;  // in firing order
    Timer free;

    // The timer whose callback runs, until that callback arms or removes it.
    Timer* firing = nullptr;

    int registered_in = -1;  // the generation of the registry that holds the clock
    double saved_now = 0;    // the clock, while a state is saved or loaded
    double saved_whole_seconds = 0;

} timers;

void move_into_place(Timer& timer) {
    timer.unlink();
    Timer* follower = &timers.active;
    if (timer.key() < TIMER_NEVER) {
        follower = timers.active.next;
        while (follower->key() - timer.key() <= resolution) follower = follower->next;
    }
    timer.link_before(*follower);
}

void shorten_running_slice(const Timer& timer) {
    CpuTiming* const cpu = timeline.running;
    if (!cpu || timer.expire >= timeline.base_time) return;
    if (timer.period == 0) return cpu->shorten_slice(0);
    const double cycles = (timer.expire - timeline.now()) * cpu->cycles_per_second;
    cpu->shorten_slice(int(cycles) + 1);
}

void fire(Timer& timer) {
    timeline.base_time = timer.expire;

    // Left at the head, a spent timer would put whatever its callback arms before all the others.
    // A temporary one, which is freed after its callback, leaves the list at once.
    if (timer.temporary) {
        timer.enabled = false;
        timer.detach();
    } else if (timer.period == 0) {
        timer_set_enabled(&timer, false);
    }

    timers.firing = &timer;
    if (timer.callback) timer.callback(timer.param);
    if (!timers.firing) return;
    timers.firing = nullptr;

    if (timer.temporary) {
        timer_remove(&timer);
    } else {
        timer.start = timer.expire;
        timer.expire += timer.period;
        move_into_place(timer);
    }
}

// A loaded state can hold anything, even no number at all: that gives `low`.
double loaded_within(double value, double low, double high) {
    return value >= low ? (value < high ? value : high) : low;
}

// Between two slices the CPUs stand at slightly different times, and a timer that one of them
// armed can have started, or be due, a little after or before the moment of the save.
constexpr double slack = 1e-6;

// The moment of a save is where the CPU that ran last stopped, and it stops past its slice by what
// its last instruction overran, which for a block transfer is a good part of a second: a timer can
// have fallen due that much before it and not yet fired. Further away is damage to the state, and
// so is more than a period for a timer that repeats, which would fire again and again to catch up.
constexpr double longest_overrun = 1.0;

// A timer's fields, taken from a loaded state. It was armed by then; an armed one falls due no
// further before then than a CPU overruns its slice, and one that repeats no more than a period
// before, so that a loaded state turns the clock back no further than a run does, and no timer
// fires again and again to catch up.
void load_schedule(Timer& timer) {
    const Timer::Schedule& schedule = timer.schedule;
    const double now = timeline.now();
    if (timers.firing == &timer) timers.firing = nullptr;
    timer.enabled = schedule.enabled;
    timer.start = loaded_within(schedule.start, now - TIMER_NEVER, now + slack);
    if (!schedule.phase_only) {
        timer.period = loaded_within(schedule.period, 0, TIMER_NEVER);
        if (timer.period > 0) timer.period = std::max(timer.period, shortest_loaded_period);
        timer.param = schedule.param;
    }
    const double overdue =
        timer.period > 0 ? std::min(timer.period, longest_overrun) : longest_overrun;
    timer.expire = loaded_within(schedule.expire, timer.enabled ? now - overdue : now - TIMER_NEVER,
                                 TIMER_NEVER);
    if (schedule.phase_only && timer.enabled && timer.period > 0) {
        // A beat at the rate its owner fixed falls due within one period of any moment.
        timer.expire = std::min(timer.expire, now + timer.period + slack);
    }
}

void save_timeline() {
    timers.saved_now = timeline.now();
    timers.saved_whole_seconds = timeline.whole_seconds;
    for (Timer& timer : timers.pool) {
        if (!timer.in_use() || !timer.schedule.saved) continue;
        Timer::Schedule& schedule = timer.schedule;
        schedule.enabled = timer.enabled;
        schedule.start = timer.start;
        schedule.expire = timer.expire;
        schedule.period = timer.period;
        schedule.param = timer.param;
    }

    // Timers due at one moment fire in the order in which they went to their places, which is
    // neither the order of their starts, as the CPUs run in turns, nor one that a new run could
    // know: each saved one keeps its place among those due with it.
    double tied_with = TIMER_NEVER;
    int rank = 0;
    for (Timer* timer = timers.active.next; timer != &timers.active; timer = timer->next) {
        if (!timer->schedule.saved) continue;
        const bool tied = timer->key() < TIMER_NEVER && timer->key() - tied_with <= resolution;
        rank = tied ? rank + 1 : 0;
        if (!tied) tied_with = timer->key();
        timer->schedule.tie_rank = rank;
    }
}

// A timer made for one firing (an interrupt line's change, a command on its way to another CPU)
// is an event of the run that the load abandons: a state holds none, and a run that loads it in
// a new process has none pending either.
void drop_one_shots() {
    for (Timer* timer = timers.active.next; timer != &timers.active;) {
        Timer* const next = timer->next;
        if (timer->temporary) timer_remove(timer);
        timer = next;
    }
}

void restore_schedules(double now, double whole_seconds) {
    drop_one_shots();

    // The other timers that states leave out keep their distance from the present.
    const double shift = now - timeline.base_time;
    for (Timer* timer = timers.active.next; timer != &timers.active; timer = timer->next) {
        if (timer->schedule.saved) continue;
        timer->start += shift;
        if (timer->expire < TIMER_NEVER) timer->expire += shift;
    }
    timeline.base_time = now;
    timeline.whole_seconds = whole_seconds;

    // Each goes to its place anew, those due at one moment in the order that the saving run had
    // them in: each one that the state holds after those it had before it, the others as they
    // stood.
    std::vector<Timer*> in_order;
    for (Timer* timer = timers.active.next; timer != &timers.active; timer = timer->next) {
        if (timer->schedule.saved) load_schedule(*timer);
        in_order.push_back(timer);
    }
    const auto rank = [](const Timer* timer) {
        return timer->schedule.saved ? timer->schedule.tie_rank : 0;
    };
    std::ranges::stable_sort(in_order, {}, rank);
    for (Timer* timer : in_order) timer->detach();
    for (Timer* timer : in_order) move_into_place(*timer);
}

// Relative times stay within a second or so of the start of the current second.
bool plausible_time(double time) { return time >= -1 && time < 2; }

bool plausible_whole_seconds(double seconds) {
    return seconds >= 0 && seconds < 0x1p52 && seconds == std::floor(seconds);
}

void load_timeline() {
    if (plausible_time(timers.saved_now) && plausible_whole_seconds(timers.saved_whole_seconds)) {
        restore_schedules(timers.saved_now, timers.saved_whole_seconds);
    } else {
        restore_schedules(timeline.now(), timeline.whole_seconds);
    }
}

// In the global part of the state, whatever part registers the first timer.
class GlobalStateTag {
public:
    GlobalStateTag() : tag_(state_save_get_tag()) { state_save_set_tag(0); }
    ~GlobalStateTag() { state_save_set_tag(tag_); }
    GlobalStateTag(const GlobalStateTag&) = delete;
    GlobalStateTag& operator=(const GlobalStateTag&) = delete;

private:
    int tag_;
};

void register_schedule(Timer* timer, std::string_view module, std::string_view name,
                       bool phase_only) {
    if (!timer || !timer->in_use()) return;
    Timer::Schedule& schedule = timer->schedule;
    schedule = {.saved = true, .phase_only = phase_only};

    // Saved and loaded with the clock, before any CPU's part of the state.
    const GlobalStateTag global;
    const std::string prefix = std::string(name) + ".";
    state_save_add(module, 0, prefix + "enabled", schedule.enabled);
    state_save_add(module, 0, prefix + "start", schedule.start);
    state_save_add(module, 0, prefix + "expire", schedule.expire);
    state_save_add(module, 0, prefix + "tie rank", schedule.tie_rank);
    if (!phase_only) {
        state_save_add(module, 0, prefix + "period", schedule.period);
        state_save_add(module, 0, prefix + "param", schedule.param);
    }
}

// A timer of the free pool, in no list until it is armed or linked; null when the pool is empty.
Timer* take_free_timer(TimerCallback callback) {
    Timer* const timer = timers.free.next;
    if (timer == &timers.free) return nullptr;
    timer->detach();
    // Field by field: a whole new Timer would be built aside and copied, at every interrupt.
    timer->callback = callback;
    timer->param = 0;
    timer->tag = resource_tag;
    timer->enabled = timer->temporary = false;
    timer->period = 0;
    timer->start = timeline.now();
    timer->expire = TIMER_NEVER;
    timer->schedule = {};
    return timer;
}

}  // namespace

void timer_init() {
    for (Timer* head : {&timers.active, &timers.free}) head->next = head->prev = head;
    for (Timer& timer : timers.pool) {
        timer.tag = Timer::free_tag;
        timer.link_before(timers.free);
    }
    timers.firing = nullptr;
    cpu_timing_init();
}

Timer* timer_new(TimerCallback callback) {
    Timer* const timer = take_free_timer(callback);
    if (timer) timer->link_before(timers.active);
    return timer;
}

void timer_remove(Timer* timer) {
    if (!timer) return;
    if (!timer->in_use()) {
        error_log_printf("timer_remove: removed an inactive timer!\n");
        return;
    }
    if (timer == timers.firing) timers.firing = nullptr;
    timer->tag = Timer::free_tag;
    timer->unlink();
    timer->link_before(timers.free);
}

void timer_remove_tagged() {
    for (Timer* timer = timers.active.next; timer != &timers.active;) {
        Timer* const next = timer->next;
        if (timer->tag == resource_tag) timer_remove(timer);
        timer = next;
    }
}

void timer_register_state() {
    if (std::exchange(timers.registered_in, state_save_generation()) == state_save_generation()) {
        return;
    }
    const GlobalStateTag global;
    state_save_add("timer", 0, "time", timers.saved_now);
    state_save_add("timer", 0, "whole seconds", timers.saved_whole_seconds);
    ss_register_presave_func(save_timeline);
    ss_register_early_postload_func(load_timeline);
}

void timer_save_schedule(Timer* timer, std::string_view module, std::string_view name) {
    register_schedule(timer, module, name, false);
}

void timer_save_phase(Timer* timer, std::string_view module, std::string_view name) {
    register_schedule(timer, module, name, true);
}

void timer_arm(Timer* timer, double duration, int param, double period) {
    if (!timer || !timer->in_use()) return;
    if (timer == timers.firing) timers.firing = nullptr;

    // Guests choose these times: neither may turn the clock back or keep it from advancing.
    timer->period = period > 0 ? std::max(period, resolution) : 0;
    timer->start = timeline.now();
    timer->expire = timer->start + (duration > 0 ? duration : 0);
    timer->param = param;
    timer->enabled = true;
    move_into_place(*timer);
    shorten_running_slice(*timer);
}

void timer_rearm(Timer* timer, double duration) {
    if (timer) timer_arm(timer, duration, timer->param, timer->period);
}

bool timer_set_enabled(Timer* timer, bool enable) {
    if (!timer || !timer->in_use()) return false;
    const bool was_enabled = timer->enabled;
    timer->enabled = enable;
    move_into_place(*timer);
    return was_enabled;
}

bool timer_enabled(const Timer* timer) { return timer && timer->in_use() && timer->enabled; }

void timer_fire_once(double duration, int param, TimerCallback callback) {
    Timer* const timer = take_free_timer(callback);
    if (timer) timer->temporary = true;
    timer_arm(timer, duration, param);
}

void timer_start_periodic(double period, int param, TimerCallback callback) {
    timer_arm(timer_new(callback), period, param, period);
}

double timer_elapsed(const Timer* timer) { return timer ? timeline.now() - timer->start : 0; }

double timer_remaining(const Timer* timer) {
    return timer ? timer->expire - timeline.now() : TIMER_NEVER;
}

double timer_start_time(const Timer* timer) {
    return timer ? timeline.whole_seconds + timer->start : 0;
}

double timer_expire_time(const Timer* timer) {
    return timer ? timeline.whole_seconds + timer->expire : TIMER_NEVER;
}

double timer_current_time() { return timeline.whole_seconds + timeline.now(); }

double timer_next_expiry() { return timers.active.next->key(); }

// Timers within the resolution of one another are due at one moment, in whichever order they
// stand: all of them fire in one pass, and those that their callbacks arm for that moment too, so
// that nothing is left due between two slices, where a state is saved.
void timer_fire_due() {
    const double target = timer_next_expiry();
    if (target >= TIMER_NEVER) return;
    while (timer_next_expiry() <= target + resolution) fire(*timers.active.next);
}

void timer_rebase(double seconds) {
    for (Timer* timer = timers.active.next; timer != &timers.active; timer = timer->next) {
        timer->start -= seconds;
        timer->expire -= seconds;
    }
}

}  // namespace vesk
