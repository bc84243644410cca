/*
 * Sends formatted text to the error log, if one is set, or to standard output just before the
 * program exits.
 */
#include "base/log.h"

#include <cstdarg>
#include <cstdlib>

namespace vesk {

std::FILE* error_log_file = nullptr;

void error_log_printf(const char* format, ...) {
    if (!error_log_enabled()) return;
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(error_log_file, format, arguments);
    va_end(arguments);
}

void fatal_error(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::exit(1);
}

}  // namespace vesk
