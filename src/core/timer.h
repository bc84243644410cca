// Timers in emulated time, which is counted in seconds. They fire between the CPUs' slices; one
// that falls due inside the running slice cuts that slice short.
#pragma once

#include <string_view>

namespace vesk {

struct Timer;
using TimerCallback = void (*)(int param);

inline constexpr double TIMER_NEVER = 1e30;

void timer_init();

// A disabled timer from the pool of 256, or null when that is empty. It lasts until it is removed
// or the current tracking level ends. The callback may be null.
//
// Every function below takes a null timer as one that is never armed.
Timer* timer_new(TimerCallback callback);
void timer_remove(Timer* timer);

// A period of 0 fires once. A negative duration counts as 0.
void timer_arm(Timer* timer, double duration, int param = 0, double period = 0);
void timer_rearm(Timer* timer, double duration);

// Returns whether it was enabled. The expire time is kept.
bool timer_set_enabled(Timer* timer, bool enable);
bool timer_enabled(const Timer* timer);

void timer_fire_once(double duration, int param, TimerCallback callback);
void timer_start_periodic(double period, int param, TimerCallback callback);

double timer_elapsed(const Timer* timer);
double timer_remaining(const Timer* timer);
double timer_start_time(const Timer* timer);
double timer_expire_time(const Timer* timer);
double timer_current_time();

// Puts where the timer stands (armed or not, when it was armed and falls due, its period and
// parameter) into saved states, as `name` of `module`; a loaded state arms it again so, to the
// same moments. For a timer made once in a run.
void timer_save_schedule(Timer* timer, std::string_view module, std::string_view name);

// The same without the period and the parameter, which stay as the timer's owner armed it: for a
// timer whose rate and parameter the machine fixes.
void timer_save_phase(Timer* timer, std::string_view module, std::string_view name);

// Removes the timers that were made at the current tracking level.
void timer_remove_tagged();

}  // namespace vesk
