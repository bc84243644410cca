// What the user changed, kept between runs: the keys of all games in "default.cfg", and a game's
// own switches, keys, coin counts and sound levels in a file of its name.
#pragma once

namespace vesk {

// Once the input codes and ports are there. A file that is damaged, or was written for other
// ports, changes nothing; a damaged one is not written over either. True when the game has a file
// at all, whatever is in it.
bool settings_load();

// Also takes the user's changes out of the table of default keys. False, with a line on standard
// error, when a file could not be written.
bool settings_save();

}  // namespace vesk
