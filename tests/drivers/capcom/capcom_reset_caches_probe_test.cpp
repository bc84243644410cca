// After a machine reset in the middle of a run, with every register, list and video RAM of the
// Capcom 8-bit and 68000 boards, CPS-1, CPS-2 and the Mitchell boards full of noise, each board
// draws what its memory holds: no dirty mark, buffered sprite list or bank pointer kept from
// before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"bionicc", 1},  {"blktiger", 1}, {"1942", 1},     {"1943", 1},     {"cbasebal", 1},
    {"commando", 1}, {"forgottn", 1}, {"ghouls", 1},   {"sf2", 1},      {"wof", 1},
    {"slammast", 1}, {"pang3", 1},    {"1944j", 1},    {"exedexes", 1}, {"gng", 1},
    {"diamond", 1},  {"gunsmoke", 1}, {"higemaru", 1}, {"lastduel", 1}, {"madgear", 1},
    {"sectionz", 1}, {"trojan", 1},   {"avengers", 1}, {"mgakuen", 1},  {"mgakuen2", 1},
    {"pkladies", 1}, {"dokaben", 1},  {"pangb", 1},    {"spang", 1},    {"block", 1},
    {"blockbl", 1},  {"sf1", 1},      {"sf1us", 1},    {"sf1jp", 1},    {"sidearms", 1},
    {"sonson", 1},   {"srumbler", 1}, {"tigeroad", 1}, {"toramich", 1}, {"f1dream", 1},
    {"vulgus", 1}};

TEST(CapcomResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk
