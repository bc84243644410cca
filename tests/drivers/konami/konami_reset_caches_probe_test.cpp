// After a machine reset in the middle of a run, with every register, list and video RAM of the
// Konami 6809, KONAMI CPU and 68000 boards (the Nemesis family among them) full of noise, each
// board draws what its memory holds: no dirty mark, decoded element, buffered sprite list or bank
// pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"contra", 1},   {"combasc", 1},  {"hcastle", 1},  {"mx5000", 1},   {"fastlane", 1},
    {"labyrunr", 1}, {"jackal", 1},   {"ddribble", 1}, {"rockrage", 1}, {"battlnts", 1},
    {"bladestl", 1}, {"ajax", 1},     {"scontra", 1},  {"thunderx", 1}, {"mainevt", 1},
    {"devstors", 1}, {"88games", 1},  {"bottom9", 1},  {"gbusters", 1}, {"crimfght", 1},
    {"spy", 1},      {"blockhl", 1},  {"aliens", 1},   {"tmnt", 1},     {"vulcan", 1},
    {"xmen", 1},     {"rollerg", 1},  {"xexex", 1},    {"asterix", 1},  {"gijoe", 1},
    {"moo", 1},      {"bucky", 1},    {"wecleman", 1}, {"hotchase", 1}, {"overdriv", 1},
    {"gradius3", 1}, {"nemesis", 1},  {"gradius", 1},  {"konamigt", 1}, {"twinbee", 1},
    {"salamand", 1}, {"blkpnthr", 1}, {"citybomb", 1}, {"kittenk", 1},  {"chqflag", 1},
    {"ultraman", 1}, {"hexion", 1},   {"parodius", 1}, {"surpratk", 1}, {"simpsons", 1},
    {"vendetta", 1}, {"mia", 1},      {"punkshot", 1}, {"lgtnfght", 1}, {"blswhstl", 1},
    {"glfgreat", 1}, {"tmnt2", 1},    {"ssriders", 1}, {"thndrx2", 1},  {"prmrsocr", 1},
    {"devilw", 1},   {"fround", 1},   {"cuebrick", 1},
};

TEST(KonamiResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk
