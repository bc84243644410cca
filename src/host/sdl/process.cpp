// The desktop's clock and terminal.
#include "host/process.h"

#include <SDL.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace vesk {

// SDL keeps one message per thread until another error replaces it, so ask right after the call
// that failed.
std::string host_error() { return SDL_GetError(); }

// Counts from an arbitrary start and never runs backwards, so only the difference between two
// readings means anything.
i64 host_nanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

// The C library counts years from 1900 and months from 0, so 124 and 0 come out as 2024 and 1. A
// failed conversion gives a default HostDateTime.
HostDateTime host_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = std::min(local.tm_sec, 59),  // a leap second
            .weekday = local.tm_wday};
}

void host_sleep(int milliseconds) { SDL_Delay(u32(milliseconds)); }

// A job in the background would be stopped for touching its terminal.
bool host_has_terminal() { return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

bool host_take_terminal_key(int milliseconds) {
    termios line_mode;
    if (tcgetattr(STDIN_FILENO, &line_mode) != 0) return false;
    termios key_mode = line_mode;
    // Without ICANON a key can be read before Enter is pressed; without ECHO it is not printed.
    key_mode.c_lflag &= ~tcflag_t{ICANON | ECHO};
    tcsetattr(STDIN_FILENO, TCSANOW, &key_mode);

    // One key can be a whole escape sequence.
    char typed[16];
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    const bool taken =
        poll(&input, 1, milliseconds) > 0 && read(STDIN_FILENO, typed, sizeof typed) > 0;

    // Reached after a key, a timeout or a failed read alike, so the terminal gets its own mode
    // back.
    tcsetattr(STDIN_FILENO, TCSANOW, &line_mode);
    return taken;
}

}  // namespace vesk
