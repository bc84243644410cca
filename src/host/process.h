// The host's services to the process as a whole: what happens when it crashes or is told to stop.
#pragma once

namespace vesk {

// From here on the first crash is reported on standard error, `cleanup` is called, and the process
// ends with a nonzero status.
void host_install_crash_report(void (*cleanup)());

// While on, Ctrl-C and a request to terminate no longer end the process, but are noted for
// `host_stop_requested`. Switching forgets an earlier request.
void host_catch_stop_requests(bool on);
bool host_stop_requested();

}  // namespace vesk
