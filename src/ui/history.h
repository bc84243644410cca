// The history and driver-information databases: text files of entries such as
//
//     $info=name1,name2,
//     $bio
//     Free text, which is reflowed. An empty line starts a paragraph.
//
//     $end
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vesk {

struct GameRecord;

inline constexpr std::string_view DATAFILE_HISTORY_TAG = "$bio";
inline constexpr std::string_view DATAFILE_DRIVERINFO_TAG = "$vesk";

class Datafile {
public:
    // An entry belongs to the first of its names that is in the game list.
    explicit Datafile(std::string contents);

    // The text after `data_tag` in the entry of the game, or of its nearest ancestor that has one.
    std::optional<std::string> text_for(const GameRecord& game, std::string_view data_tag) const;

private:
    std::string contents_;
    std::unordered_map<std::string, size_t> index_;  // a game's name, and where its entry goes on
};

// What the two say about a game or its ancestors; nothing when neither has an entry. Each file is
// read when it is first found, and kept until `history_unload`.
std::optional<std::string> history_text_load(const GameRecord& game);
void history_unload();

}  // namespace vesk
