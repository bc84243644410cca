// The host's services to the process as a whole.
#pragma once

#include <string>

#include "base/types.h"

namespace vesk {

// From here on the first crash is reported on standard error, `cleanup` is called, and the process
// ends with a nonzero status.
void host_install_crash_report(void (*cleanup)());

// Why the last host call that failed did so.
std::string host_error();

// A clock that never runs backwards.
i64 host_nanoseconds();

// The date and time on the wall where the host stands.
struct HostDateTime {
    int year = 2000;  // in full
    int month = 1;    // 1 to 12
    int day = 1;      // of the month, from 1
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 6;  // 0 for Sunday

    constexpr bool operator==(const HostDateTime&) const = default;
};

HostDateTime host_local_time();
void host_sleep(int milliseconds);

// Whether someone can type on a terminal, and whether they did so within the given time.
bool host_has_terminal();
bool host_take_terminal_key(int milliseconds);

}  // namespace vesk
