// The Neo-Geo's memory card: 2 KB, kept in files numbered 0 to 999. The setup menu changes cards,
// and the board puts the one in its slot on the bus.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk {

struct GameRecord;

inline constexpr int NO_MEMCARD = -1;

inline std::array<u8, 2048> neogeo_memcard_data;
inline bool neogeo_memcard_inserted = false;
inline int neogeo_memcard_number = NO_MEMCARD;       // the file that the data belongs in
inline bool neogeo_memcard_manager_request = false;  // the next reset starts the BIOS's manager

// Whether the set runs on the system that has the slot.
bool is_neogeo_game(const GameRecord& game);

// As at power-on: the slot is empty.
void neogeo_memcard_clear();

// Only fills the data. False when there is no such card. A file of another size than a card's
// lends what it has, and is never written.
bool neogeo_memcard_load(int number);

// Writes the card in the slot back to its file, only where the data differ from what was read.
void neogeo_memcard_save();

// Saves the card and empties the slot.
void neogeo_memcard_eject();

// Makes a blank card's file. False when it exists or cannot be written.
[[nodiscard]] bool neogeo_memcard_create(int number);

}  // namespace vesk
