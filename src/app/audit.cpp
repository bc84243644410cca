/*
 * Checks ROMs and samples in two layers: audit_roms() and audit_samples() gather what is on the
 * disk, and the audit_verify_ functions turn that into one verdict and a printable report. In the
 * lower layer an empty optional means that no set exists, while an empty vector means that there
 * is nothing to complain of or nothing was needed. ROM files are looked up in the game's set and
 * then in those of its ancestors, and each gets a status from which both the report line and the
 * verdict follow.
 */
#include "app/audit.h"

#include <algorithm>

#include "app/game_names.h"
#include "base/text.h"

namespace vesk {
namespace {

// Where none is found, `unreadable` tells why a file that was there could not be read.
std::optional<FileChecksum> find_in_family(const GameRecord& game, const RomFile& file,
                                           std::string& unreadable) {
    // The first set that yields the file ends the search, so a clone's own copy goes before its
    // parent's.
    for (const GameRecord* set = &game; set; set = set->parent()) {
        if (const auto found = osd_file_checksum(set->name, file.entry->name, file.entry->crc,
                                                 file.length, &unreadable))
            return found;
    }
    return std::nullopt;
}

// The order of the tests matters. A reason left in `unreadable` counts if no other set had the
// file, and the length is judged before the checksum, so a file wrong in both is reported for its
// length.
RomAuditStatus status_of(const RomFile& file, const std::optional<FileChecksum>& found,
                         const std::string& unreadable) {
    const bool undumped = file.entry->checksum == Checksum::no_good_dump;
    if (!found && !unreadable.empty()) return ROM_AUDIT_UNREADABLE;
    if (!found) return undumped ? ROM_AUDIT_MISSING_NODUMP : ROM_AUDIT_MISSING;
    if (found->length != file.length) return ROM_AUDIT_BAD_LENGTH;
    if (undumped) return found->crc == 0 ? ROM_AUDIT_OK : ROM_AUDIT_NODUMP;
    if (!has_crc(file) || found->crc == file.entry->crc) return ROM_AUDIT_OK;
    // With 12345678 in the list, a file of edcba987 is the known bad dump, and any other mismatch
    // is a bad checksum.
    return found->crc == ~file.entry->crc ? ROM_AUDIT_REDUMP : ROM_AUDIT_BAD_CRC;
}

std::string complaint(const RomAuditRecord& record) {
    const RomFile& file = record.expected;
    // The trailing space belongs to the prefix, so that messages without a recorded checksum start
    // cleanly.
    const std::string crc =
        file.entry->checksum == Checksum::unrecorded ? "" : string_printf("%08x ", file.entry->crc);
    switch (record.status) {
    case ROM_AUDIT_OK: break;
    case ROM_AUDIT_REDUMP: return "ROM NEEDS REDUMP";
    case ROM_AUDIT_MISSING: return crc + "NOT FOUND";
    case ROM_AUDIT_MISSING_NODUMP: return "NOT FOUND - NO GOOD DUMP KNOWN";
    case ROM_AUDIT_NODUMP: return "NO GOOD DUMP KNOWN";
    case ROM_AUDIT_UNREADABLE: return crc + "CAN'T BE READ: " + record.unreadable;
    case ROM_AUDIT_BAD_CRC:
        return crc + string_printf("INCORRECT CHECKSUM: %08x", record.found.crc);
    case ROM_AUDIT_BAD_LENGTH:
        return crc + string_printf("INCORRECT LENGTH: %8llu",
                                   static_cast<unsigned long long>(record.found.length));
    }
    return "";
}

// Whether the game has files that its parent has not, and all of those are missing.
bool lacks_all_own_roms(const GameRecord& game, std::span<const RomAuditRecord> records) {
    // The parent is dereferenced untested, so the game must have one.
    const std::vector<RomFile> inherited = rom_files(*game.parent());
    bool has_own = false;
    for (const RomAuditRecord& record : records) {
        const auto is_same = [&](const RomFile& file) { return same_dump(file, record.expected); };
        if (std::ranges::any_of(inherited, is_same)) continue;
        // One own file with any other status, even a missing one without a good dump, settles the
        // answer.
        if (record.status != ROM_AUDIT_MISSING) return false;
        has_own = true;
    }
    // Still false when every file is shared with the parent; such a game is judged file by file
    // instead.
    return has_own;
}

// The remaining faults, a needed redump or the lack of a good dump, leave the set at
// SET_AUDIT_BEST_AVAILABLE.
bool spoils_the_set(RomAuditStatus status) {
    return status == ROM_AUDIT_MISSING || status == ROM_AUDIT_BAD_CRC ||
           status == ROM_AUDIT_BAD_LENGTH || status == ROM_AUDIT_UNREADABLE;
}

}  // namespace

std::optional<std::vector<RomAuditRecord>> audit_roms(const GameRecord& game) {
    std::vector<RomAuditRecord> records;
    // A game without ROMs gives an empty list and not "no set", even if nothing is on the disk.
    if (game.rom_list.empty()) return records;
    if (!osd_file_exists(game.name, FT_ROM) &&
        !(is_clone(game) && osd_file_exists(game.parent()->name, FT_ROM)))
        return std::nullopt;

    for (const RomFile& file : rom_files(game)) {
        std::string unreadable;
        const std::optional<FileChecksum> found = find_in_family(game, file, unreadable);
        records.push_back(
            {file, found.value_or(FileChecksum{}), status_of(file, found, unreadable), unreadable});
    }
    return records;
}

SetAudit audit_verify_roms(const GameRecord& game) {
    const auto records = audit_roms(game);
    if (!records) return {SET_AUDIT_MISSING};
    if (lacks_all_own_roms(game, *records)) return {SET_AUDIT_OWN_MISSING};

    SetAudit audit{SET_AUDIT_GOOD};
    for (const RomAuditRecord& record : *records) {
        if (record.status == ROM_AUDIT_OK) continue;
        audit.report +=
            string_printf("%-8s: %-12s %7u bytes %s\n", game.name, record.expected.entry->name,
                          record.expected.length, complaint(record).c_str());
        // A bad verdict sticks, while the loop goes on to complete the report. Statuses NODUMP,
        // BAD_CRC, REDUMP give best available, bad, bad.
        if (audit.result != SET_AUDIT_BAD)
            audit.result = spoils_the_set(record.status) ? SET_AUDIT_BAD : SET_AUDIT_BEST_AVAILABLE;
    }
    return audit;
}

std::optional<std::vector<const char*>> audit_samples(const GameRecord& game) {
    std::vector<const char*> missing;
    const std::vector<SampleList> lists = sample_lists(game);
    if (lists.empty()) return missing;

    const SampleList& list = lists.back();
    std::vector<const char*> sets = {game.name};
    if (list.shared_set) sets.push_back(list.shared_set);
    // Either set is enough to go on; the samples may then be spread over both.
    if (std::ranges::none_of(sets, [](const char* set) { return osd_file_exists(set, FT_SAMPLE); }))
        return std::nullopt;

    for (const char* name : list.names) {
        const auto holds_it = [&](const char* set) {
            return bool(osd_fopen(set, name, FT_SAMPLE));
        };
        // An empty name is a slot without a file and is not reported. Others are missing when they
        // can be opened in neither set.
        if (*name && std::ranges::none_of(sets, holds_it)) missing.push_back(name);
    }
    return missing;
}

SetAudit audit_verify_samples(const GameRecord& game) {
    const auto missing = audit_samples(game);
    if (!missing) return {SET_AUDIT_MISSING};

    // A game that uses no samples also ends up here with an empty list, and so is good.
    SetAudit audit{missing->empty() ? SET_AUDIT_GOOD : SET_AUDIT_BAD};
    for (const char* name : *missing)
        audit.report += string_printf("%-8s: %s NOT FOUND\n", game.name, name);
    return audit;
}

}  // namespace vesk
