// The commands that audit the user's sets.
#include <cstdio>

#include "app/audit.h"
#include "app/commands.h"
#include "app/game_names.h"

namespace vesk {
namespace {

constexpr int status_nothing_found = 1;
constexpr int status_bad_set = 2;

struct Tally {
    int good = 0;
    int bad = 0;
    int not_found = 0;
};

void verify_set(const GameRecord& game, int what, Tally& tally) {
    const bool roms = what & VERIFY_ROMS;
    // A game without samples leaves the tally untouched, which lets `verify_sets` tell "not
    // supported" from "not found".
    if (!roms && sample_lists(game).empty()) return;

    const SetAudit audit = roms ? audit_verify_roms(game) : audit_verify_samples(game);
    if (audit.result == SET_AUDIT_MISSING || audit.result == SET_AUDIT_OWN_MISSING) {
        ++tally.not_found;
        return;
    }
    // A set that is merely the best available counts as good here, and so in the "were OK" figure.
    ++(audit.result == SET_AUDIT_BAD ? tally.bad : tally.good);
    // Silent only for fully good sets; bad and best available ones are printed without
    // `VERIFY_EVERY_SET` too.
    if (audit.result == SET_AUDIT_GOOD && !(what & VERIFY_EVERY_SET)) return;

    if (!(what & VERIFY_TERSE)) std::fputs(audit.report.c_str(), stdout);
    std::printf("%s %s ", roms ? "romset" : "sampleset", game.name);
    if (roms && is_clone(game)) std::printf("[%s] ", game.parent()->name);
    if (audit.result == SET_AUDIT_GOOD) std::puts("is good");
    if (audit.result == SET_AUDIT_BAD) std::puts("is bad");
    if (audit.result == SET_AUDIT_BEST_AVAILABLE) std::puts("is best available");
}

}  // namespace

int verify_sets(GameSpan games, const std::string& pattern, int what) {
    std::vector<const GameRecord*> matching;
    for (const GameRecord* game : games) {
        if (wildcard_matches(pattern, game->name)) matching.push_back(game);
    }

    Tally tally;
    size_t handled = 0;
    for (const GameRecord* game : matching) {
        verify_set(*game, what, tally);
        // Progress goes to stderr, apart from the results on stdout, and the carriage return makes
        // each figure overwrite the last. Three sets give 33, 66 and 100. The division is never by
        // zero, as the loop runs only when something matched.
        std::fprintf(stderr, "%zu%%\r", ++handled * 100 / matching.size());
    }

    const char* const kind = what & VERIFY_ROMS ? "romset" : "sampleset";
    // Missing sets alone are not a bad result: they end here with their own status. Once a set was
    // found, missing ones no longer affect the status.
    if (tally.good + tally.bad == 0) {
        std::printf("%s \"%8s\" %s!\n", kind, pattern.c_str(),
                    tally.not_found ? "not found" : "not supported");
        return status_nothing_found;
    }
    std::printf("%d %ss found, %d were OK.\n", tally.good + tally.bad, kind, tally.good);
    return tally.bad ? status_bad_set : 0;
}

}  // namespace vesk
