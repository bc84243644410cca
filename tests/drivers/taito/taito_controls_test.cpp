// The controls of the B, Z, H, Asuka, World Grand Prix, Slap Shot, multi-monitor and 68EC020
// boards: every coin, start, stick direction and button reaches a word that the program reads.
#include <gtest/gtest.h>

#include <cstring>

#include "support/control_probe.h"

namespace vesk {
namespace {

struct Range {
    u32 from, to;     // words from..to-1
    int repeats = 1;  // reads of each, the last kept: a wheel that turns a step a read settles
};

// A TC0220IOC reached through a select word and a data word: each register is selected and read.
struct Selected {
    u32 select, data;
};

struct ControlWords {
    const char* game;
    int cpu;
    std::vector<Range> ranges;
    std::vector<Selected> selected = {};
    bool dwords = false;
};

const ControlWords control_words[] = {
    {"masterw", 0, {}, {{0x800002, 0x800000}}},
    {"nastar", 0, {{0xa00000, 0xa00010}}},
    {"rambo3", 0, {{0x600000, 0x600020}}},
    {"crimec", 0, {{0x200000, 0x200010}}},
    {"tetrist", 0, {{0x600000, 0x600010}}},
    {"viofight", 0, {{0x800000, 0x800010}}},
    {"ashura", 0, {{0xa00000, 0xa00010}}},
    {"hitice", 0, {{0x600000, 0x600010}, {0x610000, 0x610002}}},
    {"selfeena", 0, {{0x400000, 0x400010}, {0x410000, 0x410010}}},
    {"silentd",
     0,
     {{0x200000, 0x200010}, {0x210000, 0x210002}, {0x220000, 0x220002}, {0x230000, 0x230002}}},
    {"spacedxo",
     0,
     {{0x200000, 0x200010}, {0x210000, 0x210002}, {0x220000, 0x220002}, {0x230000, 0x230002}}},
    {"qzshowby", 0, {{0x200000, 0x200030}}},
    {"pbobble", 0, {{0x500000, 0x500030}}},
    {"spacedx", 0, {{0x500000, 0x500030}}},
    {"sbm", 0, {{0x300000, 0x300010}}},
    {"contcirc", 2, {}, {{0x100002, 0x100000}}},
    {"enforce", 2, {}, {{0x300002, 0x300000}}},
    {"chasehq", 0, {}, {{0x400002, 0x400000}}},
    {"bshark", 0, {{0x400000, 0x400010}, {0x800000, 0x800008}}},
    {"sci", 0, {{0x200000, 0x200020}}},
    {"nightstr", 0, {{0x400000, 0x400010}, {0xe40000, 0xe40008}}},
    {"aquajack", 2, {{0x200000, 0x200010}}},
    {"spacegun", 1, {{0x800000, 0x800010}, {0xf00000, 0xf00008}}},
    {"dblaxle", 0, {{0x400000, 0x400020}}},
    {"bonzeadv", 0, {{0x390000, 0x390002}, {0x3b0000, 0x3b0002}}},
    {"asuka", 0, {{0x400000, 0x400010}}},
    {"cadash", 0, {{0x900000, 0x900010}}},
    {"eto", 0, {{0x300000, 0x300010}, {0x400000, 0x400010}}},
    {"syvalion", 0, {}, {{0x200002, 0x200000}}},
    {"recordbr", 0, {}, {{0x200002, 0x200000}}},
    {"dleague", 0, {{0x200000, 0x200010}}},
    {"wgp", 0, {{0x180000, 0x180010}, {0x200000, 0x20000c}}},
    {"slapshot", 0, {{0xc00000, 0xc00030}}},
    {"ninjaw", 0, {}, {{0x200002, 0x200000}}},
    {"darius2d", 0, {{0x800000, 0x800010}}},
    {"warriorb", 0, {{0x800000, 0x800010}}},
    {"gunbustr", 0, {{0x400000, 0x400008}, {0x500000, 0x500004}}, {}, true},
    {"superchs", 0, {{0x300000, 0x300008}, {0x340000, 0x340004, 128}}, {}, true},
    {"undrfire", 0, {{0x500000, 0x500008}, {0xf00000, 0xf00008}}, {}, true},
};

TEST(TaitoBoards, EveryControlReachesTheWordsTheProgramReads) {
    for (const ControlWords& words : control_words) {
        SCOPED_TRACE(words.game);
        BoardRig board(words.game);
        // The wheels' left and right switches count only while the cabinet says it has them.
        for (InputPort& entry : input_port_entries()) {
            if (entry.name && std::strcmp(entry.name, "Digital Steering") == 0) {
                entry.default_value = entry.mask;
            }
        }
        const auto reads = [&] {
            std::vector<u32> values;
            for (const auto& [from, to, repeats] : words.ranges) {
                for (u32 address = from; address < to; address += words.dwords ? 4 : 2) {
                    u32 value = 0;
                    for (int n = 0; n < repeats; ++n) {
                        value = words.dwords ? board.read<u32>(address, words.cpu)
                                             : board.read<u16>(address, words.cpu);
                    }
                    values.push_back(value);
                }
            }
            for (const auto& [select, data] : words.selected) {
                for (u16 reg = 0; reg < 16; ++reg) {
                    board.write<u16>(select, u16(reg << 8 | reg), words.cpu);
                    values.push_back(board.read<u16>(data, words.cpu));
                }
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
