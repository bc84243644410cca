// The developer's log ("error.log"), and the way out for a programming error.
#pragma once

#include <cstdio>

namespace vesk {

// Where the log goes; null while it is off. Whoever sets it owns the file.
extern std::FILE* error_log_file;

// For callers whose arguments are costly to gather.
inline bool error_log_enabled() { return error_log_file != nullptr; }

// Formats nothing while the log is off.
[[gnu::cold, gnu::format(printf, 1, 2)]] void error_log_printf(const char* format, ...);

// Prints on standard output and ends the program with status 1. For a fault in Vesk's own tables,
// never for anything that a file or a guest program can cause.
[[noreturn, gnu::format(printf, 1, 2)]] void fatal_error(const char* format, ...);

}  // namespace vesk
