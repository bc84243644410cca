// A language file has a [LangInfo] section of key=value lines, and a [Strings] section in which
// each English text is followed by a line with its translation. Lines that begin with ';' are
// comments.
#include "ui/ui_text.h"

#include <array>
#include <charconv>
#include <string_view>

#include "base/text.h"
#include "core/files.h"

namespace vesk {
namespace {

struct DefaultText {
    UiString index;
    std::string_view text;
};

// Both the start value of each text and the key by which a language file finds it, so changing a
// wording here also drops the translations filed under the old one. The order of the rows is free,
// as the constructor goes by index. The arrows and triangles are one character long, and the menu
// allows a single cell for each.
constexpr DefaultText default_texts[] = {
    {UI_STR_TITLE, "VESK"},
    {UI_STR_COPYRIGHT_WARNING,
     "Usage of emulators in conjunction with ROMs you don't own is forbidden by copyright law."},
    {UI_STR_NOT_ENTITLED,
     "IF YOU ARE NOT LEGALLY ENTITLED TO PLAY \"%s\" ON THIS EMULATOR, PRESS ESC."},
    {UI_STR_OTHERWISE_TYPE_OK, "Otherwise, type OK to continue"},
    {UI_STR_RETURN_TO_MAIN, "Return to Main Menu"},
    {UI_STR_RETURN_TO_PRIOR, "Return to Prior Menu"},
    {UI_STR_PRESS_ANY_KEY, "Press Any Key"},
    {UI_STR_ON, "On"},
    {UI_STR_OFF, "Off"},
    {UI_STR_NOT_AVAILABLE, "NA"},
    {UI_STR_OK, "OK"},
    {UI_STR_INVALID, "INVALID"},
    {UI_STR_NONE, "(none)"},
    {UI_STR_CPU, "CPU"},
    {UI_STR_ADDRESS, "Address"},
    {UI_STR_VALUE, "Value"},
    {UI_STR_SOUND, "Sound"},
    {UI_STR_SOUND_CPU, "sound"},
    {UI_STR_STEREO, "stereo"},
    {UI_STR_VECTOR_GAME, "Vector Game"},
    {UI_STR_SCREEN_RESOLUTION, "Screen Resolution"},
    {UI_STR_TEXT, "Text"},
    {UI_STR_VOLUME, "Volume"},
    {UI_STR_RELATIVE, "Relative"},
    {UI_STR_ALL_CHANNELS, "ALL CHANNELS"},
    {UI_STR_BRIGHTNESS, "Brightness"},
    {UI_STR_GAMMA, "Gamma"},
    {UI_STR_VECTOR_FLICKER, "Vector Flicker"},
    {UI_STR_VECTOR_INTENSITY, "Vector Intensity"},
    {UI_STR_OVERCLOCK, "Overclock"},
    {UI_STR_ALL_CPUS, "ALL CPUS"},
    {UI_STR_NO_HISTORY, "History not available"},
    {UI_STR_LEFT_TRIANGLE, "\x11"},
    {UI_STR_RIGHT_TRIANGLE, "\x10"},
    {UI_STR_UP_ARROW, "\x18"},
    {UI_STR_DOWN_ARROW, "\x19"},
    {UI_STR_RIGHT_ARROW, "\x1a"},
    {UI_STR_LEFT_ARROW, "\x1b"},
    {UI_STR_KNOWN_PROBLEMS, "There are known problems with this game:"},
    {UI_STR_IMPERFECT_COLORS, "The colors aren't 100% accurate."},
    {UI_STR_WRONG_COLORS, "The colors are completely wrong."},
    {UI_STR_IMPERFECT_VIDEO, "The video emulation isn't 100% accurate."},
    {UI_STR_IMPERFECT_SOUND, "The sound emulation isn't 100% accurate."},
    {UI_STR_NO_SOUND, "The game lacks sound."},
    {UI_STR_NO_COCKTAIL, "Screen flipping in cocktail mode is not supported."},
    {UI_STR_NOT_WORKING, "THIS GAME DOESN'T WORK PROPERLY"},
    {UI_STR_PROTECTION, "The game has protection which isn't fully emulated."},
    {UI_STR_WORKING_CLONES, "There are working clones of this game. They are:"},
    {UI_STR_TYPE_OK, "Type OK to continue"},
    {UI_STR_INPUT_GENERAL, "Input (general)"},
    {UI_STR_DIP_SWITCHES, "Dip Switches"},
    {UI_STR_ANALOG_CONTROLS, "Analog Controls"},
    {UI_STR_CALIBRATE, "Calibrate Joysticks"},
    {UI_STR_BOOKKEEPING, "Bookkeeping Info"},
    {UI_STR_INPUT_THIS_GAME, "Input (this game)"},
    {UI_STR_GAME_INFO, "Game Information"},
    {UI_STR_GAME_HISTORY, "Game History"},
    {UI_STR_RESET_GAME, "Reset Game"},
    {UI_STR_RETURN_TO_GAME, "Return to Game"},
    {UI_STR_CHEAT, "Cheat"},
    {UI_STR_MEMORY_CARD, "Memory Card"},
    {UI_STR_KEY_JOY_SPEED, "Key/Joy Speed"},
    {UI_STR_REVERSE, "Reverse"},
    {UI_STR_SENSITIVITY, "Sensitivity"},
    {UI_STR_TICKETS, "Tickets dispensed"},
    {UI_STR_COIN, "Coin"},
    {UI_STR_LOCKED, "(locked)"},
    {UI_STR_LOAD_CARD, "Load Memory Card"},
    {UI_STR_EJECT_CARD, "Eject Memory Card"},
    {UI_STR_CREATE_CARD, "Create Memory Card"},
    {UI_STR_CARD_MANAGER, "Call Memory Card Manager (RESET)"},
    {UI_STR_CARD_LOAD_FAILED, "Failed To Load Memory Card!"},
    {UI_STR_CARD_LOADED, "Load OK!"},
    {UI_STR_CARD_EJECTED, "Memory Card Ejected!"},
    {UI_STR_CARD_CREATED, "Memory Card Created OK!"},
    {UI_STR_CARD_CREATE_FAILED, "Failed To Create Memory Card!"},
    {UI_STR_CARD_EXISTS, "(It already exists ?)"},
    {UI_STR_INTERNAL_ERROR, "DAMN!! Internal Error!"},
    {UI_STR_ENABLE_CHEAT, "Enable/Disable a Cheat"},
    {UI_STR_EDIT_CHEAT, "Add/Edit a Cheat"},
    {UI_STR_START_SEARCH, "Start a New Cheat Search"},
    {UI_STR_CONTINUE_SEARCH, "Continue Search"},
    {UI_STR_VIEW_RESULTS, "View Last Results"},
    {UI_STR_RESTORE_RESULTS, "Restore Previous Results"},
    {UI_STR_CONFIGURE_WATCHES, "Configure Watchpoints"},
    {UI_STR_GENERAL_HELP, "General Help"},
    {UI_STR_OPTIONS, "Options"},
    {UI_STR_RELOAD_DATABASE, "Reload Database"},
    {UI_STR_WATCHPOINT, "Watchpoint"},
    {UI_STR_DISABLED, "Disabled"},
    {UI_STR_CHEATS, "Cheats"},
    {UI_STR_WATCHPOINTS, "Watchpoints"},
    {UI_STR_MORE_INFO, "More Info"},
    {UI_STR_MORE_INFO_FOR, "More Info for"},
    {UI_STR_NAME, "Name"},
    {UI_STR_DESCRIPTION, "Description"},
    {UI_STR_ACTIVATION_KEY, "Activation Key"},
    {UI_STR_CODE, "Code"},
    {UI_STR_MAX, "Max"},
    {UI_STR_SET, "Set"},
    {UI_STR_CHEAT_CONFLICT, "Cheat conflict found: disabling"},
    {UI_STR_NO_HELP, "Help not available yet"},
    {UI_STR_BYTE_COUNT, "Number of bytes"},
    {UI_STR_DISPLAY_TYPE, "Display Type"},
    {UI_STR_LABEL_TYPE, "Label Type"},
    {UI_STR_LABEL, "Label"},
    {UI_STR_X_POSITION, "X Position"},
    {UI_STR_Y_POSITION, "Y Position"},
    {UI_STR_WATCH, "Watch"},
    {UI_STR_HEX, "Hex"},
    {UI_STR_DECIMAL, "Decimal"},
    {UI_STR_BINARY, "Binary"},
    {UI_STR_SEARCH_LIVES, "Lives (or another value)"},
    {UI_STR_SEARCH_TIMERS, "Timers (+/- some value)"},
    {UI_STR_SEARCH_ENERGY, "Energy (greater or less)"},
    {UI_STR_SEARCH_STATUS, "Status (bits or flags)"},
    {UI_STR_SEARCH_CHANGED, "Slow But Sure (changed or not)"},
    {UI_STR_SEARCH_SPEED, "Default Search Speed"},
    {UI_STR_FAST, "Fast"},
    {UI_STR_MEDIUM, "Medium"},
    {UI_STR_SLOW, "Slow"},
    {UI_STR_VERY_SLOW, "Very Slow"},
    {UI_STR_ALL_MEMORY, "All Memory"},
    {UI_STR_SELECT_AREAS, "Select Memory Areas"},
    {UI_STR_MATCHES_FOUND, "Matches found"},
    {UI_STR_NO_SEARCH, "Search not initialized"},
    {UI_STR_NO_PREVIOUS_VALUES, "No previous values saved"},
    {UI_STR_ALREADY_RESTORED, "Previous values already restored"},
    {UI_STR_RESTORED, "Restoration successful"},
    {UI_STR_SELECT_VALUE, "Select a value"},
    {UI_STR_VALUES_SAVED, "All values saved"},
    {UI_STR_ONE_MATCH, "One match found - added to list"},
};
// Checks the count, so a new id without a row does not compile. It does not see an id listed twice
// in place of another, which would leave that other text empty.
static_assert(std::size(default_texts) == UI_STRING_COUNT);

// Every text starts in English, so a language file may translate as few as it likes.
struct Language {
    Language() {
        for (const DefaultText& row : default_texts) texts[row.index] = row.text;
    }

    std::array<std::string, UI_STRING_COUNT> texts;
    LanguageInfo info;
};

// The one copy in use. Its constructor reads a constexpr table, so it does not depend on the order
// in which other globals are set up.
Language language;

// Takes "Font=abc" apart at the first '=', so a value may contain more of them. Keys must match to
// the letter, blanks included, and unknown ones are passed over.
void read_info_line(std::string_view line) {
    constexpr size_t longest_value = 255;
    const size_t equals = line.find('=');
    // A key with nothing after its '=' leaves the field as it was.
    if (equals == line.npos || equals + 1 == line.size()) return;
    const std::string_view key = line.substr(0, equals);
    // A longer value is cut at 255 characters, not refused.
    const std::string_view value = line.substr(equals + 1, longest_value);

    if (key == "Version") {
        // from_chars does not skip leading blanks, hence the trimming. It stops at the first
        // character that is no digit, so " 12 beta" gives 12, while "v12" leaves the version as it
        // was.
        const std::string_view digits = trim(value);
        std::from_chars(digits.data(), digits.data() + digits.size(), language.info.version);
    }
    if (key == "Language") language.info.language = value;
    if (key == "Author") language.info.author = value;
    if (key == "Font") language.info.font = value;
}

// Called with a line taken for English text; the translation is then read from the same file,
// which moves the caller's place past it. The match is exact, so "Sound" and "sound" are separate
// entries. For an unknown text nothing is read, and the line after it goes through the caller's
// loop as an English text in its turn.
void read_translation(std::string_view english, OsdFile& file) {
    for (const DefaultText& row : default_texts) {
        if (row.text != english) continue;
        // This line is taken as it comes: a blank one, or one that begins with ';' or '[', becomes
        // the translation too. At the end of the file the English text stays.
        if (auto translation = osd_fgets(file)) language.texts[row.index] = std::move(*translation);
        return;
    }
}

}  // namespace

// Without a file the texts are the English ones. The reset comes first, so that a second call does
// not mix two languages.
void ui_text_init(OsdFile* language_file) {
    language = {};
    if (!language_file) return;

    std::string section;
    while (const std::optional<std::string> line = osd_fgets(*language_file)) {
        if (line->empty() || line->starts_with(';')) continue;
        if (line->starts_with('[')) {
            // "[Strings]" is cut to "[Strings" and then to "Strings". A header without its ']'
            // counts to the end of the line. Lines before the first header belong to no section
            // and are ignored.
            section = line->substr(0, line->find(']')).substr(1);
        } else if (section == "LangInfo") {
            read_info_line(*line);
        } else if (section == "Strings") {
            read_translation(*line, *language_file);
        }
    }
}

// Goes back to English and does not empty the table, so a lookup after this still finds its text.
void ui_text_exit() { language = {}; }

// The index is not checked and must lie below UI_STRING_COUNT. The reference names a slot that
// ui_text_init and ui_text_exit overwrite, so a view of its characters must not be kept across
// them.
const std::string& ui_string_lookup(UiString index) { return language.texts[index]; }

const LanguageInfo& ui_language_info() { return language.info; }

}  // namespace vesk
