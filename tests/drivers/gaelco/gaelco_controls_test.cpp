// Gaelco's 68000 boards: every coin, start, stick direction and button that a game's ports hold
// reaches a word of its input ports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

const WordsRead words_read[] = {
    {"splash", 0x840000, 0x840008},
    {"bigkarnk", 0x700000, 0x70000a},
    {"biomtoy", 0x700000, 0x700008},
};

TEST(GaelcoControls, EveryControlReachesTheWordsTheProgramReads) {
    EXPECT_EQ(controls_out_of_words_read(words_read), std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk
