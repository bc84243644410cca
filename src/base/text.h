// Small helpers for text.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

[[gnu::format(printf, 1, 2)]] std::string string_printf(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string string_vprintf(const char* format,
                                                         std::va_list arguments);

// Both fold ASCII letters only, whatever the locale.
std::string to_lower(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);

// `text` without the white space at either end.
std::string_view trim(std::string_view text);

// The pieces between the separators, without the empty ones.
std::vector<std::string> split_nonempty(std::string_view text, char separator);

}  // namespace vesk
