// The running game's cheats. A cheat is a named group of patches, each of one byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/input_code.h"
#include "ui/cheat/cheat_type.h"

namespace vesk {

inline constexpr size_t MAX_CHEATS = 3000;
inline constexpr size_t MAX_SUBCHEATS = 80;

struct SubCheat {
    int cpu = 0;
    u32 address = 0;
    u8 data = 0;
    CheatType type = cheat_type(0);
    u8 max = 0xff;  // of a value that the user chooses

    // Since the cheat was switched on.
    struct Progress {
        bool done = false;
        bool armed = false;  // a snapshot has been taken, or a write is due
        u8 snapshot = 0;
        int frames_to_wait = 0;
    } progress;

    // What a file and the editor give as the patch's value.
    u8& stated_value() { return type.is_selectable() ? max : data; }
    u8 stated_value() const { return type.is_selectable() ? max : data; }
};

struct CheatEntry {
    struct Backup {
        u8* byte;
        u8 value;
    };

    std::string name;
    std::string comment;
    std::vector<SubCheat> subcheats;  // never empty
    CheatType kind;                   // the type last given to a patch speaks for the whole cheat
    std::optional<InputCode> activation_key;

    bool active = false;
    bool key_held = false;
    std::vector<Backup> backups;  // what to undo at switch-off
    int id = 0;                   // unlike its place in the list, it never changes
};

// Entries are added and removed through the functions below.
extern std::vector<CheatEntry> cheat_list;

// A patch as a file states it.
SubCheat make_subcheat(int cpu, u32 address, u8 value, int type);

// Each gives the new cheat, or null when the list is full.
CheatEntry* cheat_append(std::string name, const SubCheat& patch);
CheatEntry* cheat_insert_new(size_t position);

// An active cheat is switched off first.
void cheat_delete(size_t index);
void cheat_delete_all();

// The new patch goes in front of an existing one, and the only patch is never deleted.
void subcheat_insert_new(CheatEntry& cheat, size_t position);
void subcheat_delete(CheatEntry& cheat, size_t position);

void cheat_set_type(CheatEntry& cheat, SubCheat& patch, int type);

}  // namespace vesk
