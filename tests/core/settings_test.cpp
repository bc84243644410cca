/*
 * Checks that a player's settings outlast a run and that files which do not fit are refused. A run
 * is the life of one InputMachine: save_after makes one, loads, changes and saves; load makes
 * another and returns the DIP switch and a coin count as it finds them. In between, a test may
 * alter cfg/test.cfg, with the game's ports and coins, or cfg/default.cfg, with changed defaults.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/cabinet.h"
#include "core/input_defaults.h"
#include "core/input_port.h"
#include "core/settings_file.h"
#include "support/input_machine.h"
#include "support/sample_ports.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

class Settings : public testing::Test {
protected:
    // A run that moves the DIP switch, counts coins, and does whatever else it is told.
    static void save_after(const std::function<void(std::span<InputPort>)>& change) {
        InputMachine machine(sample_ports);
        // Loading comes first, or the file's values would overwrite the changes below.
        settings_load();
        input_port_entries()[sample_dip].default_value = 0x20;
        coin_counts[3] = 7;
        dispensed_tickets = 9;
        change(input_port_entries());
        ASSERT_TRUE(settings_save());
    }

    // The DIP switch and the coins as the next run finds them.
    static std::pair<int, int> load(std::span<const InputPortDef> ports = sample_ports) {
        InputMachine machine(ports);
        // True even for a file whose contents are refused, so tests judge by the values returned.
        EXPECT_TRUE(settings_load());
        return {input_port_read(0) & 0x30, coin_counts[3]};
    }

    // What load returns when the file had no effect; a file from save_after would give 0x20 and 7.
    static constexpr std::pair untouched{0x10, 0};
    ScratchDirectory scratch;
};

TEST_F(Settings, ChoicesSurviveARestart) {
    const InputSeq keys{KEY_Q, INPUT_CODE_NOT, KEY_W};
    save_after([&](std::span<InputPort> entries) {
        entries[sample_button].seq = keys;
        entries[sample_paddle].type |= IPF_REVERSE;
        entries[sample_paddle_settings].type = analog_settings_type(200, 3);
        input_defaults()[2].seq = {code_from_key_oscode(0x1234)};
    });
    // The changed default went with its machine, so the code found further down must come from
    // cfg/default.cfg.
    EXPECT_EQ(input_type_default_seq(IPT_UI_PAUSE), InputSeq{KEY_P});
    // Seven letters, version 8 and a count of 10, high byte first. The explicit length keeps the
    // count's zero bytes from ending the string.
    EXPECT_TRUE(
        read_text_file("cfg/test.cfg").starts_with(std::string("VESKCFG\x08\0\0\0\x0a", 12)));
    EXPECT_TRUE(read_text_file("cfg/default.cfg").starts_with("VESKDEF\x07"));
    EXPECT_EQ(load(), std::pair(0x20, 7));

    InputMachine machine(sample_ports);
    settings_load();
    EXPECT_EQ(input_port_entries()[sample_button].seq, keys);
    EXPECT_STREQ(input_port_entries()[sample_dip].name, "Lives");
    EXPECT_EQ(analog_sensitivity(input_port_entries()[sample_paddle_settings].type), 200);
    EXPECT_EQ(code_to_savecode(input_type_default_seq(IPT_UI_PAUSE).first()), 0x20001234u);
    EXPECT_EQ(dispensed_tickets, 9u);
}

TEST_F(Settings, ImpossibleEntriesChangeNothing) {
    // Each change saves without complaint and must be caught on loading: a sensitivity of 0, a
    // first entry that refers to a previous one, a settings entry turned into a plain paddle, a
    // mask unlike the port's. One bad entry refuses the whole file, the valid DIP switch and coins
    // included.
    const std::function<void(std::span<InputPort>)> faults[] = {
        [](auto entries) { entries[sample_paddle_settings].type = analog_settings_type(0, 1); },
        [](auto entries) { entries[0].seq = {INPUT_CODE_SAME_AS_PREVIOUS}; },
        [](auto entries) { entries[sample_paddle_settings].type = IPT_PADDLE; },
        [](auto entries) { entries[sample_button].mask = 0xffff; },
    };
    for (const auto& fault : faults) {
        std::filesystem::remove("cfg/test.cfg");  // a damaged file is not written over
        save_after(fault);
        EXPECT_EQ(load(), untouched);
    }
}

TEST_F(Settings, AFileForOtherPortsChangesNothing) {
    save_after([](auto) {});
    std::vector other(std::begin(sample_ports), std::end(sample_ports));
    other.back().mask += 1;
    EXPECT_EQ(load(other), untouched);
}

TEST_F(Settings, AShortFileGivesOnlyWhatIsWhole) {
    save_after([](auto) {});
    const std::vector<u8> whole = read_file("cfg/test.cfg");
    // The last 52 bytes follow the entries and hold the coins. Without them the DIP switch still
    // loads; one byte less breaks the entries and nothing is taken.
    const size_t entries_end = whole.size() - 5 * 4 - 32;
    write_file("cfg/test.cfg", std::span(whole).first(entries_end));
    EXPECT_EQ(load(), std::pair(0x20, 0));
    write_file("cfg/test.cfg", std::span(whole).first(entries_end - 1));
    EXPECT_EQ(load(), untouched);
}

// A file that could not be read whole stays for the user, whatever the run changed; one written
// for other ports only lapses, and the save replaces it.
TEST_F(Settings, ADamagedFileIsLeftAsItIs) {
    save_after([](auto) {});
    const std::vector<u8> game = read_file("cfg/test.cfg");
    const std::vector<u8> defaults = read_file("cfg/default.cfg");
    const auto with = [](std::vector<u8> bytes,
                         const std::function<void(std::vector<u8>&)>& fault) {
        fault(bytes);
        return bytes;
    };
    const auto cut = [](size_t count) {
        return [=](std::vector<u8>& bytes) { bytes.resize(bytes.size() - count); };
    };
    const auto misspelt = [](std::vector<u8>& bytes) { bytes[3] = 'X'; };
    const auto lengthened = [](std::vector<u8>& bytes) { bytes.push_back(0); };
    // Byte 11 is the low byte of the count: 11 instead of 10 means other ports, not damage.
    const auto other_count = [](std::vector<u8>& bytes) { bytes[11] += 1; };
    struct Case {
        const char* path;
        std::vector<u8> bytes;
        bool kept;
    };
    const Case cases[] = {
        {"cfg/default.cfg", with(defaults, misspelt), true},
        {"cfg/default.cfg", with(defaults, cut(3)), true},
        {"cfg/default.cfg", {}, true},
        {"cfg/test.cfg", with(game, misspelt), true},
        {"cfg/test.cfg", with(game, cut(5 * 4 + 32 + 1)), true},
        {"cfg/test.cfg", with(game, lengthened), true},
        {"cfg/test.cfg", with(game, other_count), false},
    };
    for (const Case& test : cases) {
        // Both files are put back first, so each case has just one faulty file.
        write_file("cfg/default.cfg", defaults);
        write_file("cfg/test.cfg", game);
        write_file(test.path, test.bytes);
        testing::internal::CaptureStderr();
        {
            InputMachine machine(sample_ports);
            settings_load();
            // Not the saved 7, so writing cfg/test.cfg would change its bytes. The save reports
            // success even when it leaves a damaged file alone.
            coin_counts[3] = 8;
            ASSERT_TRUE(settings_save());
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read_file(test.path) == test.bytes, test.kept) << test.path;
        EXPECT_EQ(said, test.kept ? "warning: " + std::string(test.path) +
                                        " is damaged: it is left as it is\n"
                                  : "")
            << test.path;
    }
}

// A record names the default it replaced. Pause still defaults to P, so A is taken; Tilt defaults
// to T, not the recorded X, so it keeps T.
TEST_F(Settings, ADefaultLapsesWithTheKeysThatItReplaced) {
    using namespace std::string_view_literals;
    // In the oldest form: Pause from P to A, and Tilt from X, which it never had, to A.
    write_file("cfg/default.cfg",
               "VESKDEF\x04"
               "\0\0\0\x3e\xff\x10\0\0\xff\x01\0\0"
               "\0\0\0\x31\xff\x18\0\0\xff\x01\0\0"sv);
    InputMachine machine;
    EXPECT_FALSE(settings_load());
    EXPECT_EQ(input_type_default_seq(IPT_UI_PAUSE), InputSeq{KEY_A});
    EXPECT_EQ(input_type_default_seq(IPT_TILT), InputSeq{KEY_T});
}

TEST_F(Settings, OldSequencesJoinTheirHalves) {
    struct Case {
        std::array<u16, 4> values;  // two keys, two joystick codes
        InputSeq seq;
    };
    // The same 0xff01 is KEY_A in the key half and JOY1_LEFT in the joystick half. Two usable
    // halves are joined by OR; a half of 0xffff adds nothing, and two of them give the default. In
    // the last case the key half is dropped whole, its 0xff01 included.
    const Case cases[] = {
        {{0xff01, 0xff02, 0xff05, 0}, {KEY_A, KEY_B, INPUT_CODE_OR, JOY1_BUTTON1}},
        {{0xffff, 0, 0xff01, 0}, {JOY1_LEFT}},
        {{0xffff, 0, 0xffff, 0}, {INPUT_CODE_DEFAULT}},
        {{0xfffd, 0, 0xff01, 0}, {INPUT_CODE_SAME_AS_PREVIOUS}},
        {{0xff68, 0xff01, 0xfffc, 0xff28}, {INPUT_CODE_NOT, JOY4_BUTTON6}},
    };
    InputMachine machine;
    for (const Case& test : cases) {
        std::string bytes = "VESKCFG\x06";
        for (const u16 value : test.values) bytes += {char(value >> 8), char(value)};
        const FileHandle file = osd_fopen_memory(bytes);
        SettingsReader reader(*file, {"VESKCFG", 8});
        EXPECT_EQ(reader.read_seq(), test.seq);
        // The reader must use up exactly these four values, or a longer file would be read out of
        // step.
        EXPECT_TRUE(reader.ok() && osd_feof(*file));
    }
}

TEST_F(Settings, AFailedSaveIsReported) {
    // A plain file takes the directory's name, so nothing can be written beneath it.
    write_file("cfg", "not a directory");
    InputMachine machine(sample_ports);
    settings_load();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(settings_save());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace vesk
