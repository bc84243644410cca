/*
 * Finds the text about a game in data files made up of tagged entries. A file is read whole on
 * first use and scanned once for its key lines, which gives an index from game names to offsets. A
 * lookup starts a new tokenizer at the game's offset, skips to the wanted tag and joins the words
 * that follow into paragraphs. The texts of the files are put together, and the files stay in
 * memory until they are unloaded.
 */
#include "ui/history.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "base/text.h"
#include "core/files.h"
#include "core/game_record.h"
#include "core/run_options.h"

namespace vesk {
namespace {

using std::string_view;

constexpr string_view DATAFILE_KEY_TAG = "$info";
constexpr string_view DATAFILE_END_TAG = "$end";

struct Token {
    enum Kind { comma, equals, word, empty_line, end_of_file };

    Kind kind;
    // A view into the tokenizer's input, so a token must not outlive that text.
    string_view text;
    bool begins_line = false;

    bool is_tag(string_view tag) const {
        // Compares only as much as the tag is long, so a longer word that begins with the tag
        // counts as well.
        return kind == word && equal_ignoring_case(text.substr(0, tag.size()), tag);
    }
};

class Tokenizer {
public:
    explicit Tokenizer(string_view text) : rest_(text) {}

    size_t bytes_left() const { return rest_.size(); }

    Token next() {
        bool begins_line = false;
        // The cast keeps bytes above 127 from turning negative where char is signed, which would
        // make them count as blanks.
        while (!rest_.empty() && u8(rest_[0]) <= ' ') {
            const string_view blank = take(rest_.starts_with("\r\n") ? 2 : 1);
            if (blank[0] != '\r' && blank[0] != '\n') continue;
            // Two line breaks in a row make an empty line, but only the first is taken. The second
            // is left for the next call, where it marks the following word as beginning a line. A
            // line that holds spaces is not empty in this sense.
            if (rest_.starts_with(blank)) return {Token::empty_line, blank};
            begins_line = true;
        }
        if (rest_.empty()) return {Token::end_of_file, ""};
        if (rest_[0] == ',') return {Token::comma, take(1)};
        if (rest_[0] == '=') return {Token::equals, take(1)};
        return {Token::word, take(rest_.find_first_of(" \t\r\n,=")), begins_line};
    }

private:
    string_view take(size_t length) {
        const string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    string_view rest_;
};

// Reads a key's list of names up to the first that is a game's.
std::optional<std::string> first_game(Tokenizer& tokens,
                                      const std::unordered_set<std::string>& games) {
    if (tokens.next().kind != Token::equals) return std::nullopt;
    do {
        const Token name = tokens.next();
        if (name.kind != Token::word) break;
        // Stops right after the name it knows: of "=foo,bar,baz" with only bar a game, ",baz" is
        // left unread, and skip_to_tag later passes over it.
        if (games.contains(to_lower(name.text))) return to_lower(name.text);
    } while (tokens.next().kind == Token::comma);
    return std::nullopt;
}

bool skip_to_tag(Tokenizer& tokens, string_view tag) {
    while (true) {
        const Token token = tokens.next();
        if (token.is_tag(tag)) return true;
        // The next key tag begins another entry, whose text must not be taken for this game's.
        if (token.kind == Token::end_of_file || token.is_tag(DATAFILE_KEY_TAG)) return false;
    }
}

// Any tag does so after an empty line. Elsewhere a '$' may just as well begin a price.
bool ends_text(const Token& token, bool after_empty_line) {
    if (token.kind == Token::end_of_file) return true;
    if (after_empty_line) return token.text.starts_with('$');
    return token.begins_line &&
           (equal_ignoring_case(token.text, DATAFILE_END_TAG) || token.is_tag(DATAFILE_KEY_TAG));
}

std::string reflowed_text(Tokenizer& tokens) {
    std::string text;
    for (Token token = tokens.next(); !ends_text(token, text.ends_with('\n'));
         token = tokens.next()) {
        // Each word is added with a space after it, and a comma takes that space back: "one , two"
        // becomes "one, two ". Single line breaks vanish, and an empty line becomes one "\n".
        if (token.kind == Token::comma && !text.empty()) text.pop_back();
        text += token.kind == Token::empty_line ? "\n" : std::string(token.text) + " ";
    }
    return text;
}

struct Database {
    std::string RunOptions::*file_option;
    string_view data_tag;
    std::optional<Datafile> file;

    std::optional<std::string> text_for(const GameRecord& game) {
        // A file that could not be opened leaves this empty, so the next lookup tries again.
        if (!file) open();
        return file ? file->text_for(game, data_tag) : std::nullopt;
    }

    void open() {
        std::string name = run_options.*file_option;
        // An empty option falls back on the default name, taken from freshly made options.
        if (name.empty()) name = RunOptions().*file_option;
        if (const FileHandle handle = osd_fopen("", name, FT_HISTORY)) {
            const std::vector<u8> bytes = osd_fread_all(*handle);
            file.emplace(std::string(bytes.begin(), bytes.end()));
        }
    }
};

// The order here is the order in which history_text_load joins the texts.
Database databases[] = {
    {&RunOptions::history_file, DATAFILE_HISTORY_TAG},
    {&RunOptions::veskinfo_file, DATAFILE_DRIVERINFO_TAG},
};

}  // namespace

Datafile::Datafile(std::string contents) : contents_(std::move(contents)) {
    std::unordered_set<std::string> games;
    for (const GameRecord* game : game_list()) games.insert(to_lower(game->name));

    Tokenizer tokens(contents_);
    for (Token token = tokens.next(); token.kind != Token::end_of_file; token = tokens.next()) {
        if (!token.is_tag(DATAFILE_KEY_TAG)) continue;
        if (const std::optional<std::string> name = first_game(tokens, games)) {
            // The offset is what has been read so far: with 900 of 1000 bytes left, it is 100. An
            // offset stays right if the object is moved, which a view into the string might not.
            index_.emplace(*name, contents_.size() - tokens.bytes_left());
        }
    }
}

std::optional<std::string> Datafile::text_for(const GameRecord& game, string_view data_tag) const {
    // Goes on to the parent when a game has no entry, and also when its entry lacks the wanted
    // tag.
    for (const GameRecord* record = &game; record; record = record->parent()) {
        const auto entry = index_.find(to_lower(record->name));
        if (entry == index_.end()) continue;
        Tokenizer tokens(string_view(contents_).substr(entry->second));
        if (skip_to_tag(tokens, data_tag)) return reflowed_text(tokens);
    }
    return std::nullopt;
}

std::optional<std::string> history_text_load(const GameRecord& game) {
    std::optional<std::string> all;
    for (Database& database : databases) {
        if (const auto text = database.text_for(game)) all = all.value_or("") + *text;
    }
    return all;
}

void history_unload() {
    for (Database& database : databases) database.file.reset();
}

}  // namespace vesk
