/*
 * Moves option values between text and the variables that a table of records points to. Words of a
 * command line and lines of an option file are split differently, but both find a row by name and
 * end in apply_value, which weighs priorities and lets Store convert, check and write. The
 * priority kept for each row lets the two sources be read in either order. In the other direction,
 * Describe turns rows into lines of an option file, and synopsis with two_columns makes the usage
 * text.
 */
#include "app/option_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/text.h"
#include "core/files.h"

namespace vesk {
namespace {

constexpr std::string_view blanks = " \t";
constexpr size_t nowhere = std::string_view::npos;

template <typename T>
bool is(const OptionRecord& option) {
    return std::holds_alternative<T>(option.destination);
}

// True for a bool as well, since a file line has to spell out its 1 or 0. The command line makes
// its own exception for bools.
bool takes_argument(const OptionRecord& option) {
    return !is<SetInt>(option) && !is<Section>(option);
}

// --- Values --------------------------------------------------------------------------------------

// Decimal, hexadecimal after "0x" or octal after "0".
std::optional<int> read_int(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    // Empty text needs its own test, because strtoll then stops at the end as if all had been
    // read. Numbers too large for long long saturate, and in_range rejects the result.
    if (text.empty() || end != text.data() + text.size() || !std::in_range<int>(value))
        return std::nullopt;
    return int(value);
}

std::optional<float> read_float(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof also reads "inf" and "nan", and turns an overflow into infinity.
    if (text.empty() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Puts an argument into a variable of each type.
struct Store {
    const OptionRecord& option;
    const std::string& argument;

    // Not reached through lookup, which skips sections, but std::visit needs an overload for each
    // alternative.
    bool operator()(Section) const { return false; }
    bool operator()(SetInt fixed) const { return offer(fixed.variable, fixed.value); }
    bool operator()(bool* variable) const { return offer_number(variable, read_int(argument)); }
    bool operator()(int* variable) const { return offer_number(variable, read_int(argument)); }
    bool operator()(float* variable) const { return offer_number(variable, read_float(argument)); }
    bool operator()(std::string* variable) const { return offer(variable, argument); }
    bool operator()(OptionalText* variable) const { return offer(variable, {argument}); }

    template <typename T>
    bool offer(T* variable, T value) const {
        // The callback may read the variable, so the new value has to be in place first. After the
        // swap, value holds the old one, ready to be put back. Other variables that a callback
        // changed are not restored.
        std::swap(*variable, value);
        if (!option.callback || option.callback(argument.c_str())) return true;
        *variable = std::move(value);
        return false;
    }

    template <typename T, typename Number>
    bool offer_number(T* variable, std::optional<Number> value) const {
        const auto [min, max] = option.range;
        // The comparison is made in float. With a maximum of float(INT_MAX), which is 2147483648,
        // an argument of 2147483647 rounds to the same float and passes.
        if (value && (min == max || (min <= float(*value) && float(*value) <= max)))
            return offer(variable, T(*value));
        std::fprintf(stderr, "error invalid value for %s: %s\n", option.name, argument.c_str());
        return false;
    }
};

// --- The words of a line -------------------------------------------------------------------------

void skip(std::string_view& text, std::string_view characters) {
    // Without a match find_first_not_of gives npos, and the minimum then empties the text.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// Takes what comes before the first of `delimiters`, and the delimiter with it.
std::string take_until(std::string_view& text, std::string_view delimiters) {
    const std::string_view taken = text.substr(0, text.find_first_of(delimiters));
    // The extra 1 drops the delimiter, and the minimum covers text that has none. "a b" returns
    // "a" and leaves "b".
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return std::string(taken);
}

std::string take_word(std::string_view& line) {
    skip(line, blanks);
    return take_until(line, blanks);
}

std::optional<std::string> take_value(std::string_view& line) {
    skip(line, blanks);
    // Differs from a quoted empty text, which counts as a value.
    if (line.empty()) return std::nullopt;
    if (line[0] != '"' && line[0] != '\'') return take_word(line);
    // This view refers to the characters themselves, so shortening the line does not affect it.
    const std::string_view quote = line.substr(0, 1);
    line.remove_prefix(1);
    return take_until(line, quote);
}

// The inverse of `take_value`.
std::optional<std::string> quoted_as_needed(const std::string& text) {
    if (text.find_first_of("\r\n") != nowhere) return std::nullopt;
    // A quote inside a word needs no quoting, as take_value looks for one only at the start. Nor
    // does a leading #, because the value is taken before a trailing comment is looked for.
    if (!text.empty() && text.find_first_of(blanks) == nowhere && text[0] != '"' && text[0] != '\'')
        return text;
    for (const char quote : {'"', '\''}) {
        if (text.find(quote) == nowhere) return quote + text + quote;
    }
    return std::nullopt;
}

// --- Listings ------------------------------------------------------------------------------------

// An option's line in an option file.
struct Describe {
    const char* name;
    using Line = std::optional<std::string>;

    Line operator()(Section) const { return string_printf("\n### %s ###\n", name); }
    // Empty rather than nullopt, which would make dump give up.
    Line operator()(SetInt) const { return ""; }
    Line operator()(const bool* value) const { return setting(*value ? "1" : "0"); }
    Line operator()(const int* value) const { return setting(std::to_string(*value)); }
    Line operator()(const float* value) const { return setting(string_printf("%f", *value)); }
    Line operator()(const std::string* value) const {
        const auto text = quoted_as_needed(*value);
        return text ? setting(*text) : std::nullopt;
    }
    Line operator()(const OptionalText* value) const {
        // An unset text becomes a comment, so reading the file back does not set it. "# " and 19
        // columns line up with the 21 of setting.
        return *value ? (*this)(&**value) : string_printf("# %-19s   <NULL> (not set)\n", name);
    }

    Line setting(const std::string& value) const {
        return string_printf("%-21s   ", name) + value + "\n";
    }
};

std::string synopsis(const OptionRecord& option) {
    const std::string dash = is<bool*>(option) ? "-[no]" : "-";
    std::string text = dash + option.name;
    if (option.short_name) text += " / " + dash + option.short_name;
    if (is<std::string*>(option) || is<OptionalText*>(option)) text += " <string>";
    if (is<int*>(option)) text += " <int>";
    if (is<float*>(option)) text += " <float>";
    return text;
}

// Takes as many whole words as fit, and pads them to the column's width.
std::string take_cell(std::string_view& text, size_t width) {
    // One column stays blank to keep neighbouring cells apart.
    const size_t room = width - 1;
    size_t length = std::min(room, text.find('\n'));
    if (text.size() > length) {
        // The search includes the position just past the room, so a word ending exactly at the
        // edge still fits. At width 10, "show help message" has a blank at 9 and yields "show
        // help".
        const size_t gap = text.find_last_of(" \n", length);
        length = gap == nowhere || gap == 0 ? room : gap;
    }
    std::string cell(text.substr(0, length));
    text.remove_prefix(cell.size());
    skip(text, " \n");
    cell.resize(width, ' ');
    return cell;
}

}  // namespace

OptionParser::OptionParser(std::span<const OptionRecord> table)
    : table_(table), priorities_(table.size(), OptionPriority::built_in) {}

const OptionRecord* OptionParser::lookup(std::string_view name) const {
    const auto row = std::ranges::find_if(table_, [name](const OptionRecord& option) {
        if (is<Section>(option)) return false;
        return name == option.name || (option.short_name && name == option.short_name);
    });
    return row == table_.end() ? nullptr : &*row;
}

bool OptionParser::apply_value(const OptionRecord& option, const std::string& argument,
                               OptionPriority priority) {
    // The row's address gives its index, so the option must be an element of the table, as lookup
    // returns it.
    OptionPriority& current = priorities_[&option - table_.data()];
    // Being outranked is no error, and the argument is not even checked. At equal priority the
    // later value wins.
    if (priority < current) return true;
    if (!std::visit(Store{option, argument}, option.destination)) return false;
    // Raised only after success, so a refused value does not block a later one.
    current = priority;
    return true;
}

bool OptionParser::parse_command_line(std::span<const std::string> words,
                                      const std::function<bool(const std::string&)>& take_operand) {
    for (size_t next = 0; next < words.size();) {
        const std::string& word = words[next++];
        if (!word.starts_with('-')) {
            if (!take_operand(word)) return false;
            continue;
        }

        const std::string name = word.substr(word.starts_with("--") ? 2 : 1);
        const OptionRecord* option = lookup(name);
        // The full name is tried first: "-norotate" finds its own row, while "-nosound" becomes
        // "sound" with the argument "0".
        const bool negated = !option && name.starts_with("no");
        if (negated) option = lookup(name.substr(2));
        if (!option || (negated && !is<bool*>(*option))) {
            std::fprintf(stderr, "error: unknown option %s\n", word.c_str());
            return false;
        }

        std::string argument = negated ? "0" : "1";
        if (takes_argument(*option) && !is<bool*>(*option)) {
            if (next == words.size()) {
                std::fprintf(stderr, "error: %s requires an argument\n", word.c_str());
                return false;
            }
            // Taken whatever it starts with, so that "-volume -12" works.
            argument = words[next++];
        }
        if (!apply_value(*option, argument, OptionPriority::command_line)) return false;
    }
    return true;
}

void OptionParser::parse_file(OsdFile& file, const std::string& file_name) {
    int line_number = 0;
    while (const auto line = osd_fgets(file)) {
        if (!parse_line(*line, ++line_number, file_name.c_str()))
            std::fputs("   ignoring line\n", stderr);
    }
}

bool OptionParser::parse_line(std::string_view line, int line_number, const char* file_name) {
    // Each call shortens the line, so the order matters. "volume -12 # quiet" gives the name
    // "volume", the value "-12" and the trailer "#".
    const std::string name = take_word(line);
    if (name.empty() || name[0] == '#') return true;
    const std::optional<std::string> value = take_value(line);
    const std::string trailer = take_word(line);

    const OptionRecord* const option = lookup(name);
    if (!option) {
        std::fprintf(stderr, "error: unknown option %s, on line %d of file: %s\n", name.c_str(),
                     line_number, file_name);
        return false;
    }
    if (takes_argument(*option) && !value) {
        std::fprintf(stderr, "error: %s requires an argument, on line %d of file: %s\n",
                     name.c_str(), line_number, file_name);
        return false;
    }
    if (!trailer.empty() && trailer[0] != '#') {
        std::fprintf(stderr, "error: trailing garbage: \"%s\" on line: %d of file: %s\n",
                     trailer.c_str(), line_number, file_name);
        return false;
    }
    return apply_value(*option, value.value_or(""), OptionPriority::file);
}

std::optional<std::string> OptionParser::dump(const std::string& title) const {
    std::string text = "### " + title + " ###\n";
    for (const OptionRecord& option : table_) {
        const auto line = std::visit(Describe{option.name}, option.destination);
        if (!line) {
            std::fprintf(stderr, "error: no option file can hold the value of %s\n", option.name);
            return std::nullopt;
        }
        text += *line;
    }
    return text + "\n";
}

std::string OptionParser::usage(int terminal_width) const {
    std::string text;
    for (const OptionRecord& option : table_) {
        const char* const help = option.help ? option.help : "no help available";
        text += is<Section>(option) ? string_printf("\n*** %s ***\n", option.name)
                                    : two_columns(synopsis(option), help, terminal_width);
    }
    return text;
}

std::string two_columns(std::string_view left, std::string_view right, int terminal_width) {
    // The smallest width that works: 5 usable columns give the left cell 2, hence room for 1
    // character. At 5 the left cell would have no room and the loop below would never end.
    constexpr int narrowest = 6;
    constexpr int widest = 10000;
    // A terminal of 80 columns has 79 usable, split into 31 and 48.
    const size_t usable = size_t(std::clamp(terminal_width, narrowest, widest)) - 1;
    const size_t left_width = usable * 2 / 5;

    std::string text;
    while (!left.empty() || !right.empty()) {
        text += take_cell(left, left_width);
        text += take_cell(right, usable - left_width);
        text += '\n';
    }
    return text;
}

}  // namespace vesk
