// Watches: bytes of a CPU's memory, shown over the picture.
#pragma once

#include <array>

#include "ui/cheat/cheat_list.h"

namespace vesk {

inline constexpr int MAX_WATCHES = 20;
inline constexpr int MAX_WATCH_BYTES = 16;

enum WatchDisplay : int { WATCH_HEX, WATCH_DECIMAL, WATCH_BINARY };
enum WatchLabel : int { WATCH_LABEL_NONE, WATCH_LABEL_ADDRESS, WATCH_LABEL_TEXT };

struct CheatWatch {
    std::optional<int> owner;  // the id of the cheat that opened it
    int cpu = 0;
    u32 address = 0;
    int num_bytes = 0;  // 0 in a free slot
    WatchDisplay display_type = WATCH_HEX;
    WatchLabel label_type = WATCH_LABEL_NONE;
    std::string label;
    int x = 0;
    int y = 0;
};

extern std::array<CheatWatch, MAX_WATCHES> watches;
extern bool watches_shown;

void watches_reset();

// One byte, in the first free slot if there is one, at the place that the slot has on the screen.
void watch_open(int cpu, u32 address, const CheatEntry* owner = nullptr);
void watches_close_owned(const CheatEntry& owner);

// Opens one on each of the cheat's patches.
void cheat_watch_all(const CheatEntry& cheat);

std::string watch_text(const CheatWatch& watch);

// The first makes a cheat that holds the byte as it is now. The second writes one to the cheat file
// that opens the watch again.
void watch_add_as_cheat(const CheatWatch& watch);
void watch_save_as_cheat(const CheatWatch& watch);

}  // namespace vesk
