/*
 * Leads from the command line to a chosen game with its options set and its files open.
 * frontend_start() reads the command line and the program's option file, serves configuration and
 * listing commands, and otherwise picks the game, reads its option files and opens the log and
 * recording. Each step may end the start with an exit status. The state is shared through
 * `frontend_options`, `run_options` and `open_files`; the last owns the files, to which the
 * running game has bare pointers, until frontend_stop() closes them.
 */
#include "app/frontend.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/commands.h"
#include "app/game_names.h"
#include "app/options.h"
#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "core/game_record.h"
#include "core/memory_card.h"
#include "core/run_options.h"
#include "platform/osd_file.h"

namespace vesk {
namespace {

// Its game stays null, which tells the caller not to run anything.
constexpr FrontendResult failed{.exit_status = EXIT_FAILURE};

// A recording starts with the game's name, padded with zeros, and the wall clock at its start.
constexpr size_t recording_header_size = 32;
// The name has bytes 0 to 15 and the time bytes 16 to 23; the rest of the header stays zero.
constexpr size_t recording_time_offset = 16;

struct OpenFiles {
    std::FILE* log = nullptr;
    FileHandle playback;
    FileHandle record;
};

// `run_options` and `error_log_file` point into these without owning them, so nothing here may be
// closed while a game still runs.
OpenFiles open_files;

// --- The game's name -----------------------------------------------------------------------------

bool gamename_handler(const std::string& argument, std::string& game_argument) {
    if (!game_argument.empty()) {
        std::fprintf(stderr, "error: duplicate gamename: %s\n", argument.c_str());
        return false;
    }
    if (argument.empty()) {
        std::fprintf(stderr, "error: no gamename given in %s\n", argument.c_str());
        return false;
    }
    game_argument = argument;
    // The directory part is kept here, because choose_game() reduces the argument to the bare
    // name.
    run_options.game_directory = osd_dirname(argument);
    return true;
}

// The argument may be the path of the game's archive.
const GameRecord* choose_game(std::string_view argument) {
    const std::string name(osd_newname(osd_basename(argument)));
    if (const GameRecord* const game = find_game_ignoring_case(name)) return game;

    std::fprintf(stderr,
                 "\n\"%s\" approximately matches the following\n"
                 "supported games (best match first):\n\n",
                 name.c_str());
    // The suggestions are just printed; the null result then makes the start fail.
    for (const GameRecord* game : best_matches(name))
        std::fprintf(stderr, "%-10s%s\n", game->name, game->description);
    return nullptr;
}

// --- Option files --------------------------------------------------------------------------------

void parse_option_file(OptionParser& parser, std::string_view stem) {
    if (!frontend_options.readconfig) return;
    const std::string name = std::string(stem) + ".ini";
    if (run_options.verbose) std::fprintf(stderr, "trying to parse %s\n", name.c_str());
    // An option file that can't be opened is skipped without an error.
    if (const FileHandle file = open_disk_file(name)) parser.parse_file(*file, name);
}

void parse_family_option_files(OptionParser& parser, const GameRecord& game) {
    // The recursion comes first, so the oldest ancestor's file is read before the others and the
    // game's own last: for a clone, the parent's and then its own. It relies on every chain of
    // parents ending at `root_game_record`.
    if (game.parent() != &root_game_record) parse_family_option_files(parser, *game.parent());
    parse_option_file(parser, game.name);
}

// From the general to the particular, so that the particular wins.
void parse_game_option_files(OptionParser& parser, const GameRecord& game) {
    // The machine is described here just to learn whether it has a vector screen.
    if (build_machine_description(game.construct_fn).video_flags & VIDEO_VECTOR)
        parse_option_file(parser, "vector");
    parse_option_file(parser, osd_newname(osd_basename(game.source_file())));
    parse_family_option_files(parser, game);
}

bool create_config(const OptionParser& parser, const std::string& name) {
    const auto text = parser.dump(name);
    // The text is made before the file is opened, so a failed dump doesn't replace an existing
    // file.
    FileHandle file = text ? open_for_writing(name, WriteMode::replace) : nullptr;
    if (file) osd_fwrite(*file, *text);
    return osd_fclose(std::move(file));
}

bool show_config(const OptionParser& parser, const std::string& program) {
    const auto text = parser.dump(" " + program + " running parameters");
    if (text) std::fputs(text->c_str(), stdout);
    return text.has_value();
}

void show_usage(const OptionParser& parser, const std::string& program) {
    // Without COLUMNS the text is laid out for 80 columns.
    const char* const columns = std::getenv("COLUMNS");
    std::printf("Usage: %s [game] [options]\nOptions:\n%s", program.c_str(),
                parser.usage(columns ? std::atoi(columns) : 80).c_str());
}

// --- The log and the recordings ------------------------------------------------------------------

bool follow_log_option() {
    // Called after the program's option file and again after the game's, which may change the
    // option. An open log is not opened twice, which would truncate it.
    if (frontend_options.log && !open_files.log) {
        open_files.log = std::fopen("error.log", "w");
        if (!open_files.log) {
            std::perror("unable to open log file\n");
            return false;
        }
    }
    // A log switched off by the later files stays open, but nothing is directed to it any more;
    // frontend_stop() closes it.
    if (open_files.log) error_log_file = frontend_options.log ? open_files.log : nullptr;
    return true;
}

using RecordingHeader = std::array<u8, recording_header_size>;

// The year little-endian, then month, day, hour, minute, second and weekday; all zero in the
// recordings made before the calendar's time was kept.
void write_start_time(RecordingHeader& header, const HostDateTime& time) {
    u8* const field = &header[recording_time_offset];
    // The year 2024 is 0x07e8 and is stored as e8 07.
    field[0] = low_byte(u16(time.year));
    field[1] = high_byte(u16(time.year));
    field[2] = u8(time.month);
    field[3] = u8(time.day);
    field[4] = u8(time.hour);
    field[5] = u8(time.minute);
    field[6] = u8(time.second);
    field[7] = u8(time.weekday);
}

std::optional<HostDateTime> read_start_time(const RecordingHeader& header) {
    const u8* const field = &header[recording_time_offset];
    const HostDateTime time{.year = make_word(field[1], field[0]),
                            .month = field[2],
                            .day = field[3],
                            .hour = field[4],
                            .minute = field[5],
                            .second = field[6],
                            .weekday = field[7]};
    // A header without a time fails here, as its month is 0. The ranges are tested one by one, so
    // 31 February would pass.
    const bool valid = time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 &&
                       time.hour < 24 && time.minute < 60 && time.second < 60 && time.weekday < 7;
    return valid ? std::optional(time) : std::nullopt;
}

// The game that a recording names, if it is a listed one. Old recordings have no header.
const GameRecord* read_recording_header(OsdFile& file) {
    // Zeroed first, so that whatever a short file doesn't fill reads as zero.
    RecordingHeader header{};
    osd_fread(file, header);
    if (!std::isalnum(header[0])) {
        // Without a header the inputs begin at the first byte, so the bytes tried as a header have
        // to be given back.
        osd_fseek(file, 0);
        return nullptr;
    }
    const GameRecord* const game =
        find_game_record(std::string(header.begin(), std::ranges::find(header, 0)));
    if (!game || game->flags & GAMEFLAG_NOT_A_GAME) return nullptr;
    // Playing back from the recorded time lets a game that reads the clock see the time it saw
    // before.
    run_options.start_time = read_start_time(header);
    if (!run_options.start_time && is_neogeo_game(*game)) {
        std::printf("The recording keeps no date: the calendar will not read as it did\n");
    }
    return game;
}

bool open_playback(const std::string& name, std::string& game_argument) {
    open_files.playback = osd_fopen(name, "", FT_INPUT_LOG);
    if (!open_files.playback) {
        std::fprintf(stderr, "failed to open %s for playback\n", name.c_str());
        return false;
    }
    // The handle stays in `open_files`; this pointer is good until frontend_stop().
    run_options.playback_file = open_files.playback.get();

    if (const GameRecord* const game = read_recording_header(*open_files.playback)) {
        // The recorded name replaces one given on the command line. Without a usable header the
        // argument stands.
        game_argument = game->name;
        std::printf("Playing back previously recorded game %s (%s) [press return]\n", game->name,
                    game->description);
        // The prompt has no newline at its end, so it might not show before getchar() waits.
        std::fflush(stdout);
        std::getchar();
    }
    return true;
}

// Names may differ and lead to the one file, by a link or by the extension left off.
bool is_the_playback(const OsdFile& recording) {
    if (!open_files.playback) return false;
    const std::string played = osd_file_path(*open_files.playback);
    const std::string recorded = osd_file_path(recording);
    // With an error code, equivalent() returns false for a path it can't examine, where the other
    // overload would throw.
    std::error_code error;
    return !played.empty() && !recorded.empty() &&
           std::filesystem::equivalent(played, recorded, error);
}

// The recording replaces its file only once the game starts, so that one dropped here leaves it.
bool open_recording(const std::string& name, const GameRecord& game) {
    open_files.record = osd_fopen(name, "", FT_INPUT_LOG, FOR_WRITING);
    if (!open_files.record) {
        std::fprintf(stderr, "failed to open %s for recording\n", name.c_str());
        return false;
    }
    // Compared after opening, since the path is asked of the open file. Recording over the
    // playback would destroy the input while it is being read.
    if (is_the_playback(*open_files.record)) {
        open_files.record.reset();
        std::fprintf(stderr, "failed to open %s for recording: it is the file being played back\n",
                     name.c_str());
        return false;
    }
    run_options.record_file = open_files.record.get();

    RecordingHeader header{};
    // At most 15 characters are copied, so byte 15 stays zero and ends the name when the header is
    // read back.
    std::copy_n(game.name, std::min(std::strlen(game.name), recording_time_offset - 1),
                header.begin());
    // The run and the header get the same value; two separate readings of the clock could differ.
    run_options.start_time = host_local_time();
    write_start_time(header, *run_options.start_time);
    osd_fwrite(*open_files.record, header);
    return true;
}

// --- The steps of the start ----------------------------------------------------------------------

// A listing that was cut short by a full disk is no success.
FrontendResult command_ended(int status) {
    // The flush reports what was still buffered, and ferror() a write that had failed earlier on.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {.exit_status = status};
    std::perror("error: couldn't write the output");
    return failed;
}

std::optional<int> run_configuration_command(const OptionParser& parser,
                                             const std::string& program) {
    const auto status = [](bool succeeded) { return succeeded ? EXIT_SUCCESS : EXIT_FAILURE; };
    // If several are given, creating the file goes before showing it, and both before the usage.
    if (frontend_options.createconfig) return status(create_config(parser, program + ".ini"));
    if (frontend_options.showconfig) return status(show_config(parser, program));
    if (!frontend_options.showusage) return std::nullopt;
    show_usage(parser, program);
    return EXIT_SUCCESS;
}

bool prepare_run(OptionParser& parser, const GameRecord& game) {
    // Comes first, because the game's files may still change the sound, log and recording options
    // used below.
    parse_game_option_files(parser, game);
    // Sound switched off is passed on as a sample rate of 0, overriding any rate that was set.
    if (!frontend_options.sound) run_options.samplerate = 0;
    if (!follow_log_option()) return false;
    return !frontend_options.record || open_recording(*frontend_options.record, game);
}

}  // namespace

FrontendResult frontend_start(std::span<const std::string> arguments) {
    // Both are global, so a second start would otherwise inherit the options of the first.
    run_options = {};
    frontend_options = {};
    if (arguments.empty()) {
        std::fputs("who am I? cannot determine the name I was called with\n", stderr);
        return failed;
    }

    OptionParser parser(option_table());
    std::string game_argument;
    const auto take_game = [&](const std::string& word) {
        return gamename_handler(word, game_argument);
    };
    // Parsed before any option file, since it may already say whether such files are read and
    // whether each attempt is announced.
    if (!parser.parse_command_line(arguments.subspan(1), take_game)) {
        std::fputs("error while parsing cmdline\n", stderr);
        return failed;
    }

    // The option file is named after the program as it was called, so a renamed copy reads its
    // own.
    const std::string program(osd_newname(osd_basename(arguments[0])));
    parse_option_file(parser, program);
    if (!follow_log_option()) return failed;
    if (const auto status = run_configuration_command(parser, program))
        return command_ended(*status);

    const OptionalText& playback = frontend_options.playback;
    // Must come before the commands, since the recording may supply the game's name. With the
    // argument still empty, run_frontend_command() would print the help and end.
    if (playback && !open_playback(*playback, game_argument)) return failed;
    if (const auto status = run_frontend_command(game_argument)) return command_ended(*status);

    const GameRecord* const game = choose_game(game_argument);
    return game && prepare_run(parser, *game) ? FrontendResult{game} : failed;
}

bool frontend_stop() {
    if (open_files.log) {
        // Cleared before closing, so that no message can go to a closed file.
        error_log_file = nullptr;
        std::fclose(open_files.log);
    }
    // Closed explicitly to learn whether it succeeded; the reset below would lose the result. With
    // no recording there is nothing to fail.
    const bool recorded = !open_files.record || osd_fclose(std::move(open_files.record));
    // Drops the playback as well, and clears the log pointer so that another call can't close it
    // twice.
    open_files = {};
    run_options.playback_file = nullptr;
    run_options.record_file = nullptr;
    return recorded;
}

}  // namespace vesk
