// The controls of Atari's small 6502 and 6800 boards from Ultra Tank to Return of the Jedi: every
// coin, start, stick direction and button reaches an address that the program reads, with the
// multiplexers set as the program sets them to read the switches. (Ultra Tank's treads share bits,
// which the probe cannot hold apart; its own test holds them.)
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/control_probe.h"

namespace vesk {
namespace {

// Reads from..to-1, or, with `write`, first stores it at `from`.
struct Step {
    u32 from, to;
    std::optional<u8> write = std::nullopt;
};

struct ControlReads {
    const char* game;
    std::vector<Step> steps;
    bool words = false;
};

const ControlReads control_reads[] = {
    {"avalnche", {{0x2000, 0x2003}}},
    {"skydiver", {{0x1800, 0x180c}, {0x1810, 0x1812}}},
    // The control byte's bit 5 clear: the switches rather than a trackball.
    {"atarifb", {{0x2001, 0x2002, 0}, {0x4000, 0x4001}, {0x4002, 0x4003}}},
    {"abaseb", {{0x2001, 0x2002, 0}, {0x4000, 0x4001}, {0x4002, 0x4003}}},
    {"atarifb4", {{0x2001, 0x2002, 0}, {0x4000, 0x4003}}},
    {"soccer", {{0x1001, 0x1002, 0}, {0x1800, 0x1804}}},
    {"subs", {{0x0020, 0x0028}}},
    // LD2 low: the starts and buttons.
    {"bsktball", {{0x102a, 0x102b, 0}, {0x0800, 0x0801}, {0x0802, 0x0804}}},
    {"centiped", {{0x0c00, 0x0c04}}},
    {"centipdb", {{0x0c00, 0x0c04}}},
    {"warlord", {{0x0c00, 0x0c02}}},
    {"milliped", {{0x2000, 0x2002}, {0x2010, 0x2012}}},
    {"qwakprot", {{0x3000, 0x3008}}},
    {"foodf", {{0x948000, 0x948002}}, true},
    {"tunhunt", {{0x2000, 0x2008}}},
    // The control flag clear: the coin switches rather than the trackball.
    {"liberatr", {{0x6c04, 0x6c05, 0}, {0x5000, 0x5002}}},
    // The start buttons come through the second POKEY's paddle inputs.
    {"ccastles", {{0x9600, 0x9601}, {0x9a08, 0x9a09}}},
    {"cloak", {{0x2000, 0x2001}, {0x2200, 0x2201}, {0x2400, 0x2401}, {0x1008, 0x1009}}},
    {"cloud9", {{0x5800, 0x5802}}},
    {"jedi", {{0x0c00, 0x0c02}}},
};

TEST(AtariRasterBoards, EveryControlReachesWhatTheProgramReads) {
    for (const ControlReads& reads_of : control_reads) {
        SCOPED_TRACE(reads_of.game);
        BoardRig board(reads_of.game);
        const auto reads = [&] {
            std::vector<u32> values;
            for (const Step& step : reads_of.steps) {
                if (step.write) {
                    board.write(step.from, *step.write);
                    continue;
                }
                for (u32 address = step.from; address < step.to;
                     address += reads_of.words ? 2 : 1) {
                    values.push_back(reads_of.words ? board.read<u16>(address)
                                                    : board.read<u8>(address));
                }
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
