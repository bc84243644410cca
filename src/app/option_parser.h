// Reads options from the command line and from option files into variables, and lists them.
// Errors go to standard error.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesk {

class OsdFile;

// An option without an argument, which stores a fixed value.
struct SetInt {
    int* variable;
    int value;
};

// A text that has no default.
using OptionalText = std::optional<std::string>;

// A row that is only a title in the listings.
struct Section {};

// Enforced only when the two differ.
struct OptionRange {
    float min = 0;
    float max = 0;
};

// An option's default is what its variable holds beforehand.
struct OptionRecord {
    const char* name;
    const char* short_name;  // may be null
    std::variant<Section, bool*, int*, float*, std::string*, OptionalText*, SetInt> destination;
    const char* help = nullptr;
    OptionRange range = {};

    // Sees the value once it is stored, and says why if it refuses. The old value then comes back.
    bool (*callback)(const char* argument) = nullptr;
};

constexpr OptionRecord option_section(const char* title) { return {title, nullptr, Section{}}; }

// A value never replaces one of a higher priority.
enum class OptionPriority { built_in, file, command_line };

class OptionParser {
public:
    explicit OptionParser(std::span<const OptionRecord> table);

    // Stops at the first error. `take_operand` gets each word that is no option, and may refuse it.
    [[nodiscard]] bool parse_command_line(
        std::span<const std::string> words,
        const std::function<bool(const std::string&)>& take_operand);

    // A line in error is reported and skipped.
    void parse_file(OsdFile& file, const std::string& file_name);

    // Every value, as `parse_file` reads it; nothing if there is one that no quotes can hold.
    std::optional<std::string> dump(const std::string& title) const;

    std::string usage(int terminal_width) const;

private:
    const OptionRecord* lookup(std::string_view name) const;
    bool apply_value(const OptionRecord& option, const std::string& argument,
                     OptionPriority priority);
    bool parse_line(std::string_view line, int line_number, const char* file_name);

    std::span<const OptionRecord> table_;
    std::vector<OptionPriority> priorities_;
};

// Two texts side by side, each wrapped within its share of the terminal.
std::string two_columns(std::string_view left, std::string_view right, int terminal_width);

}  // namespace vesk
