/*
 * Formats, folds, compares, trims and splits text, keeping no state between calls. trim() returns
 * a view into the caller's text, which must outlive it, while the other functions return values of
 * their own.
 */
#include "base/text.h"

#include <algorithm>
#include <cstdio>

namespace vesk {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string string_printf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = string_vprintf(format, arguments);
    va_end(arguments);
    return text;
}

std::string string_vprintf(const char* format, std::va_list arguments) {
    // Measuring uses up a va_list, so it gets a copy and `arguments` is left for the second pass.
    std::va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    // A formatting error gives a negative length, which is taken as an empty string.
    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string to_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = lower(c);
    return result;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view white_space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(white_space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(white_space) - first + 1);
}

std::vector<std::string> split_nonempty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find(separator));
        if (!piece.empty()) pieces.emplace_back(piece);
        // Drops the piece and the separator after it. The last piece has no separator, so the
        // count is held to what is left.
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return pieces;
}

}  // namespace vesk
