/*
 * Runs an OptionParser over a small table whose rows point at the fixture's own fields, so that a
 * parsed value shows up as a changed field. command_line() and file() return what was printed as
 * errors, and an empty text means that nothing was refused. Each test gets a new fixture, and so
 * begins with the defaults given below. Later tests turn the values back into text with dump() and
 * read that text in again.
 */
#include "app/option_parser.h"

#include <gmock/gmock.h>

#include "core/files.h"

namespace vesk {
namespace {

class Parser : public testing::Test {
protected:
    // Each gives what went to standard error.
    std::string command_line(const std::vector<std::string>& words) {
        testing::internal::CaptureStderr();
        // Words that are neither options nor their arguments arrive here; returning true accepts
        // them.
        const bool accepted = parser.parse_command_line(words, [this](const std::string& word) {
            operands.push_back(word);
            return true;
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        // A refusal must come with a message, and a message with a refusal.
        EXPECT_EQ(accepted, errors.empty());
        return errors;
    }

    std::string file(std::string_view text) {
        testing::internal::CaptureStderr();
        parser.parse_file(*osd_fopen_memory(text), "a.ini");
        return testing::internal::GetCapturedStderr();
    }

    bool flag = true;
    int number = 1;
    int command = 0;
    float level = 1;
    std::string path = "here";
    OptionalText extra;
    std::vector<std::string> operands;

    // Covers the kinds of row: a heading, a switch, a number held to 0 to 20, rows without help, a
    // text that may be unset, and "go", which takes no argument and stores 7.
    const OptionRecord table[7] = {
        option_section("Title"),
        {"flag", "f", &flag, "a switch"},
        {"number", {}, &number, "a number whose help is too long to fit on a single line", {0, 20}},
        {"level", {}, &level},
        {"path", "p", &path},
        {"extra", {}, &extra},
        {"go", {}, SetInt{&command, 7}},
    };
    // Declared after `table`, which has to be built before the parser takes it.
    OptionParser parser{table};
};

TEST_F(Parser, ReadsTheCommandLine) {
    // A switch takes no argument, so the "0" after "-nof" is an operand. An option that needs one
    // takes the next word even if it starts with a dash: "-2.5" is a level, and "-go" becomes the
    // path, which leaves the command at 0.
    EXPECT_EQ(command_line({"-nof", "0", "--number", "0x10", "-level", "-2.5", "-p", "-go"}), "");
    EXPECT_FALSE(flag);
    EXPECT_EQ(number, 16);
    EXPECT_EQ(level, -2.5f);
    EXPECT_EQ(path, "-go");
    EXPECT_EQ(command, 0);
    EXPECT_THAT(operands, testing::ElementsAre("0"));

    EXPECT_EQ(command_line({"-flag", "-go"}), "");
    EXPECT_TRUE(flag);
    EXPECT_EQ(command, 7);
}

TEST_F(Parser, RefusesBadCommandLines) {
    // The prefix "no" works for switches only. 4294967298 is 2 to the power of 32 plus 2; cut to
    // 32 bits it would be 2 and slip into the range, so the range must be checked on the full
    // value.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"-nonumber"}, "error: unknown option -nonumber\n"},
        {{"-Title"}, "error: unknown option -Title\n"},
        {{"-"}, "error: unknown option -\n"},
        {{"--path"}, "error: --path requires an argument\n"},
        {{"-number", "21"}, "error invalid value for number: 21\n"},
        {{"-number", "2x"}, "error invalid value for number: 2x\n"},
        {{"-number", ""}, "error invalid value for number: \n"},
        {{"-number", "4294967298"}, "error invalid value for number: 4294967298\n"},
        {{"-level", "nan"}, "error invalid value for level: nan\n"},
    };
    for (const auto& [words, message] : cases) EXPECT_EQ(command_line(words), message);
    EXPECT_EQ(number, 1);
}

TEST_F(Parser, SkipsTheBadLinesOfAFile) {
    EXPECT_EQ(file("# comment\r\n\r\n\tf 0 # off\r\nnumber 3 4\nnumber\nnoflag\nnumber 99\n"
                   "path 'a \"b\"; #c'"),
              "error: trailing garbage: \"4\" on line: 4 of file: a.ini\n   ignoring line\n"
              "error: number requires an argument, on line 5 of file: a.ini\n   ignoring line\n"
              "error: unknown option noflag, on line 6 of file: a.ini\n   ignoring line\n"
              "error invalid value for number: 99\n   ignoring line\n");
    EXPECT_FALSE(flag);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(path, "a \"b\"; #c");
}

TEST_F(Parser, AFileYieldsToTheCommandLine) {
    // The command line is read first, yet the file does not replace its number. The level was not
    // given there, so the file sets it, and the later of its two lines wins.
    command_line({"-number", "5"});
    file("number 6\nlevel 2\nlevel 3\n");
    EXPECT_EQ(number, 5);
    EXPECT_EQ(level, 3);
}

TEST_F(Parser, WritesEveryValue) {
    // An unset text is written as a comment, so reading the file back leaves it unset.
    EXPECT_EQ(parser.dump("a.ini"),
              "### a.ini ###\n\n### Title ###\n"
              "flag                    1\n"
              "number                  1\n"
              "level                   1.000000\n"
              "path                    here\n"
              "# extra                 <NULL> (not set)\n\n");
}

TEST_F(Parser, AwkwardTextsReadBack) {
    const std::string texts[] = {"", "a b", "\"quoted\" text", "'tis", "#", std::string(900, 'x')};
    for (const std::string& text : texts) {
        path = text;
        const std::string written = parser.dump("a.ini").value();
        // Overwritten in between, so that a match can only come from the text read back.
        path = "other";
        EXPECT_EQ(file(written), "");
        EXPECT_EQ(path, text);
    }
    // An option has to fit on one line, so with such a value there is no dump at all.
    path = "two\nlines";
    EXPECT_FALSE(parser.dump("a.ini"));
}

TEST_F(Parser, ListsItsUsageInTwoColumns) {
    // For a width of 80 the columns take 31 and 48 characters, 79 in all. Lines are filled up with
    // blanks, and help that runs on starts again in the second column.
    EXPECT_THAT(
        parser.usage(80),
        testing::StartsWith(
            "\n*** Title ***\n"
            "-[no]flag / -[no]f             a switch                                        \n"
            "-number <int>                  a number whose help is too long to fit on a     \n"
            "                               single line                                     \n"
            "-level <float>                 no help available                               \n"));
    // Even a width that makes no sense must come to an end: the columns shrink to one and two
    // characters, and words are cut to fit.
    EXPECT_EQ(two_columns("ab", "cde", -1), "a cd \nb e  \n");
}

}  // namespace
}  // namespace vesk
