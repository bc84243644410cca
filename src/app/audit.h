// Holds a game's ROM set and sample set on the disk against its records, without running it.
#pragma once

#include <string>
#include <vector>

#include "app/game_files.h"
#include "core/files.h"

namespace vesk {

enum RomAuditStatus {
    ROM_AUDIT_OK,
    ROM_AUDIT_REDUMP,  // the file is the known bad dump, whose checksum the list holds inverted
    ROM_AUDIT_MISSING,
    ROM_AUDIT_MISSING_NODUMP,
    ROM_AUDIT_BAD_CRC,
    ROM_AUDIT_BAD_LENGTH,
    ROM_AUDIT_NODUMP,
    ROM_AUDIT_UNREADABLE,  // the file is there, but can't be read: `unreadable` says why
};

struct RomAuditRecord {
    RomFile expected;
    FileChecksum found;
    RomAuditStatus status;
    std::string unreadable;
};

enum SetAuditResult {
    SET_AUDIT_GOOD,
    SET_AUDIT_MISSING,
    SET_AUDIT_BAD,
    SET_AUDIT_OWN_MISSING,  // there is nothing but what a clone shares with its parent
    SET_AUDIT_BEST_AVAILABLE,
};

struct SetAudit {
    SetAuditResult result;
    std::string report;  // a line for each file that is not as it should be
};

// A record for each file of the ROM list; nothing when neither the game nor its parent has a set.
std::optional<std::vector<RomAuditRecord>> audit_roms(const GameRecord& game);
SetAudit audit_verify_roms(const GameRecord& game);

// The names of the missing samples; nothing when there is neither an own nor a shared set.
std::optional<std::vector<const char*>> audit_samples(const GameRecord& game);
SetAudit audit_verify_samples(const GameRecord& game);

}  // namespace vesk
