// Indexes a history database, and lays out a clone's text as the history screen does.
#include "support/scoped_games.h"
#include "ui/history.h"
#include "ui/info_text.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static constexpr GameRecord games[] = {{"one"}, {"two", "one"}};
    static const ScopedGames scope(games);
    const Datafile file(std::string(data, data + size));
    for (const std::string_view tag : {DATAFILE_HISTORY_TAG, DATAFILE_DRIVERINFO_TAG}) {
        wrap_text(file.text_for(games[1], tag).value_or(""), 20);
    }
    return 0;
}
