// Cheat files. Each line is a patch, and one whose type has 500 added belongs to the cheat above:
//
//     game:cpu:address:data:type:name[:comment]
#pragma once

#include "ui/cheat/cheat_list.h"

namespace vesk {

class OsdFile;

// Replaces the list with the running game's cheats from every file that the options name.
void cheat_load_database();

// Adds to the list. Lines that make no sense are passed over.
void cheat_load_file(OsdFile& file);

// Appends to the first of the files. A failure is shown to the user.
bool cheat_save(const CheatEntry& cheat);

}  // namespace vesk
