// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"shadowld", 1}, {"rthunder", 1}, {"skykid", 1},   {"baraduke", 1}, {"mirninja", 1},
    {"xevious", 1},  {"galaxian", 1}, {"mooncrst", 1}, {"zigzag", 1},   {"galaga", 1},
    {"digdug", 1},   {"bosco", 1},    {"mappy", 1},    {"superpac", 1}, {"grobda", 1},
    {"gaplus", 1},   {"toypop", 1},   {"rallyx", 1},   {"locomotn", 1}, {"pacland", 1},
    {"polepos", 1},  {"geebee", 1},   {"warpwarp", 1}, {"tankbatt", 1}, {"numanath", 1},
    {"nebulray", 1}, {"ncv1", 1},     {"bkrtmaq", 1},  {"exvania", 1},  {"phozon", 1},
    {"digdug2", 1},  {"polepos2", 1}, {"assault", 1},  {"assaultj", 1}, {"assaultp", 1},
    {"azurian", 1},  {"batman2", 1},  {"berabohm", 1}, {"bombbee", 1},  {"burnforc", 1},
    {"cgangpzl", 1}, {"checkmaj", 1}, {"checkman", 1}, {"commsega", 1}, {"cosmogng", 1},
    {"devilfsg", 1}, {"dirtfoxj", 1}, {"dsaber", 1},   {"dsaberj", 1},  {"emeralda", 1},
    {"fa", 1},       {"faceoff", 1},  {"finalap2", 1}, {"finalap3", 1}, {"finallap", 1},
    {"finehour", 1}, {"fourtrax", 1}, {"galaga3", 1},  {"gallag", 1},   {"gaplusa", 1},
    {"genpeitd", 1}, {"gslgr94u", 1}, {"gteikob2", 1}, {"hopmappy", 1}, {"jumpbug", 1},
    {"jungler", 1},  {"kaitei", 1},   {"kingball", 1}, {"knckhead", 1}, {"kyukaidk", 1},
    {"liblrabl", 1}, {"marvland", 1}, {"metlhawk", 1}, {"metrocrs", 1}, {"moonal2", 1},
    {"mooncrgx", 1}, {"moonqsr", 1},  {"motos", 1},    {"navalone", 1}, {"ncv2", 1},
    {"orbitron", 1}, {"ordyne", 1},   {"pacmanbl", 1}, {"phelios", 1},  {"pisces", 1},
    {"ptblank", 1},  {"quester", 1},  {"quiztou", 1},  {"roishtar", 1}, {"rthun2", 1},
    {"scorpng", 1},  {"scramblb", 1}, {"sgunner2", 1}, {"skybase", 1},  {"skykiddx", 1},
    {"streakng", 1}, {"suzuk8h2", 1}, {"suzuka8h", 1}, {"swcourt", 1},  {"sws92", 1},
    {"sws92g", 1},   {"sws93", 1},    {"sws96", 1},    {"sws97", 1},    {"tinklpit", 1},
    {"todruaga", 1}, {"valkyrie", 1}, {"warofbug", 1}, {"wndrmomo", 1},
};

TEST(NamcoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk
