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
void host_sleep(int milliseconds);

// Whether someone can type on a terminal, and whether they did so within the given time.
bool host_has_terminal();
bool host_take_terminal_key(int milliseconds);

}  // namespace vesk
