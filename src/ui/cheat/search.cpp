/*
 * Finds where a game keeps a value by narrowing down a set of bytes over repeated looks at memory.
 * search_start() copies the chosen areas and makes every byte a candidate, and each
 * search_continue() reads them again and strikes out what fails the comparison. One such step can
 * be taken back with search_restore_previous(). The areas and the state are shared by all these
 * functions, and how to compare comes from search_settings.
 */
#include "ui/cheat/search.h"

#include <algorithm>

#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/memory_card.h"
#include "ui/cheat/cheat_list.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/ui.h"
#include "ui/ui_text.h"

namespace vesk {
namespace {

// Each byte searched takes five of the host's. Beyond this, a search has no areas at all.
constexpr u64 most_bytes = 32 << 20;

constexpr u8 all_bits = 0xff;

// The two vectors run in parallel: entry i of each belongs to the address `start + i` of the area.
struct SearchStep {
    std::vector<u8> values;
    std::vector<u8> candidates;  // for each byte, the bits that are still in the running
};

// `start_values` stays as first read, `last` moves on with each search, and `saved` is empty until
// the first search_continue() fills it.
struct SearchArea {
    u32 start = 0;
    std::vector<u8> start_values;
    SearchStep last;
    SearchStep saved;
};

// The order matters: search_restore_previous() uses the state as an index into its messages.
enum SearchState { NOT_STARTED, STARTED, RESTORED, CONTINUED };

std::vector<SearchArea> areas;
SearchState search_state = NOT_STARTED;

void tell(const std::string& text) { ui_popup_message_timed(1, "%s", text.c_str()); }

// --- Areas --------------------------------------------------------------------------------------

// Some boards have their work RAM in a bank.
bool is_work_ram_bank(const WriteRow& row) {
    if (search_settings.cpu != 0) return false;
    const auto is_tms34010 = [](int cpu) {
        return Machine->mdesc->cpus[cpu].type() == CPU_TMS34010;
    };
    if (row.value == HANDLER_BANK1) return is_neogeo_game(*Machine->game) || is_tms34010(1);
    return row.value == HANDLER_BANK2 && is_tms34010(0);
}

bool is_searched_by_default(const WriteRow& row) {
    const bool takes_writes = row.value != HANDLER_ROM && row.value != HANDLER_NOP;
    switch (search_settings.speed) {
    case SPEED_FAST: return row.value == HANDLER_RAM || is_work_ram_bank(row);
    case SPEED_MEDIUM: return row.value == HANDLER_RAM || row.is_bank();
    // Rows without a handler count only if they have memory of their own; the next speed takes
    // those without it as well.
    case SPEED_SLOW: return takes_writes && (row.value != HANDLER_NONE || row.has_base);
    case SPEED_VERY_SLOW: return takes_writes;
    default: return true;
    }
}

std::vector<WriteRow> rows_to_search() {
    const int cpu = search_settings.cpu;
    // One row from 0 to the CPU's highest address, whatever areas are switched on.
    if (search_settings.speed == SPEED_ALL_MEMORY) return {{0, cpunum_address_mask(cpu)}};

    std::vector<WriteRow> rows;
    for (size_t i = 0; const WriteRow& row : write_map_rows(cpu)) {
        // The index moves on for skipped rows too, because area_enabled has one entry per row of
        // the map, in the same order. After a change of CPU it must be filled again for the new
        // map.
        if (search_settings.area_enabled[i++]) rows.push_back(row);
    }
    return rows;
}

// The end address is part of the row. 64 bits are needed for a row from 0 to 0xffffffff, whose
// size of 0x100000000 would be 0 in 32.
u64 size_of(const WriteRow& row) { return u64{row.end - row.start} + 1; }

std::vector<u8> read_bytes(u32 address, size_t count) {
    // Must stay in scope for all the reads. The CPU comes from the settings, so between a start
    // and its continuations it has to remain the one the areas were built for.
    const CpuContextScope context(search_settings.cpu);
    std::vector<u8> bytes(count);
    for (u8& byte : bytes) byte = cpunum_read_byte(search_settings.cpu, address++);
    return bytes;
}

void search_tables_build() {
    areas.clear();
    const std::vector<WriteRow> rows = rows_to_search();
    u64 total = 0;
    // Added up before anything is read, so a search that is too large costs no memory. All of a
    // 24-bit address space, 16 MiB, fits in the limit; a 32-bit one does not.
    for (const WriteRow& row : rows) total += size_of(row);
    if (total > most_bytes) return;

    for (const WriteRow& row : rows) {
        const std::vector<u8> values = read_bytes(row.start, size_of(row));
        areas.push_back({row.start, values, {values, std::vector<u8>(values.size(), all_bits)}});
    }
}

// --- Narrowing ----------------------------------------------------------------------------------

bool compares(u8 now, u8 last) {
    switch (search_settings.comparison) {
    case COMPARE_EQUAL: return now == last;
    case COMPARE_LESS: return now < last;
    case COMPARE_GREATER: return now > last;
    case COMPARE_LESS_OR_EQUAL: return now <= last;
    case COMPARE_GREATER_OR_EQUAL: return now >= last;
    case COMPARE_NOT_EQUAL: return now != last;
    // Equal, or exactly one less than before: after 5, both 5 and 4 match. The sum is an int, so
    // 0xff does not count as one less than 0.
    default: return now == last || now + 1 == last;
    }
}

// Gives a mask of the bits that remain candidates. Most kinds judge the byte as a whole and answer
// with all bits or none; only the status search judges each bit by itself.
u8 bits_that_stay(SearchKind kind, bool exact, u8 start, u8 last, u8 now) {
    const SearchSettings& wanted = search_settings;
    const auto all_if = [](bool matches) { return matches ? all_bits : u8{0}; };
    switch (kind) {
    case SEARCH_LIVES:
        // A search that is not exact also takes one less than the wanted value: for 3 lives, bytes
        // of 3 and 2 stay.
        return all_if(now == wanted.value || (!exact && u8(now + 1) == wanted.value));
    // The difference is an int and does not wrap: 5 to 4 is -1, but 0 to 0xff is 255.
    case SEARCH_TIMERS: return all_if(now - last == wanted.delta);
    case SEARCH_ENERGY: return all_if(compares(now, last));
    // From 0x0F to 0x0B only bit 2 changes, so the mask is 0x04 if a difference is wanted and 0xFB
    // if not.
    case SEARCH_STATUS: return wanted.status_differs ? last ^ now : ~(last ^ now);
    default: return all_if((now != start) == wanted.differs_from_start);
    }
}

// Gives the number of matches.
int narrow(SearchArea& area, std::vector<u8> now, SearchKind kind, bool exact) {
    int matches = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        u8& candidate = area.last.candidates[i];
        // A bit once cleared never comes back through narrowing, so results can only get fewer
        // from step to step.
        candidate &= bits_that_stay(kind, exact, area.start_values[i], area.last.values[i], now[i]);
        matches += candidate != 0;
    }
    // Only after the loop, which still compares with the values of the step before.
    area.last.values = std::move(now);
    return matches;
}

void report(int matches) {
    // A single match becomes a cheat at once. front() is valid because the one match counted is
    // also the one result found; if the cheat cannot be added, the plain count is shown instead.
    if (matches == 1 && search_add_cheat(search_results(1).front())) {
        tell(ui_string_lookup(UI_STR_ONE_MATCH));
    } else {
        tell(ui_string_lookup(UI_STR_MATCHES_FOUND) + string_printf(": %d", matches));
    }
}

}  // namespace

SearchSettings search_settings;

void search_reset() {
    search_settings = {};
    areas.clear();
    search_state = NOT_STARTED;
}

void search_areas_default() {
    search_settings.area_enabled.clear();
    for (const WriteRow& row : write_map_rows(search_settings.cpu)) {
        search_settings.area_enabled.push_back(is_searched_by_default(row));
    }
}

void search_start(SearchKind kind, bool exact) {
    search_tables_build();
    search_state = STARTED;
    // Only a search for lives has a value to compare with straight away; the other kinds need a
    // second look at memory. Without areas it goes on to report 0 matches instead.
    if (kind != SEARCH_LIVES && !areas.empty()) return tell(ui_string_lookup(UI_STR_VALUES_SAVED));

    int matches = 0;
    for (SearchArea& area : areas) matches += narrow(area, area.start_values, kind, exact);
    report(matches);
}

void search_continue(SearchKind kind, bool exact) {
    int matches = 0;
    for (SearchArea& area : areas) {
        // Has to be copied before the narrowing. Each step overwrites the copy, so there is only
        // one to go back to.
        area.saved = area.last;
        matches += narrow(area, read_bytes(area.start, area.start_values.size()), kind, exact);
    }
    search_state = CONTINUED;
    report(matches);
}

void search_restore_previous() {
    constexpr UiString messages[] = {UI_STR_NO_SEARCH, UI_STR_NO_PREVIOUS_VALUES,
                                     UI_STR_ALREADY_RESTORED, UI_STR_RESTORED};
    tell(ui_string_lookup(messages[search_state]));
    // The message is chosen from the old state, and only a continued search has something saved.
    // Afterwards the state is RESTORED, so a second try does nothing until the search is continued
    // again.
    if (search_state != CONTINUED) return;
    for (SearchArea& area : areas) area.last = area.saved;
    search_state = RESTORED;
}

std::vector<SearchResult> search_results(size_t limit) {
    std::vector<SearchResult> results;
    for (const SearchArea& area : areas) {
        // The limit counts over all areas together, and once it is reached the remaining areas add
        // nothing.
        for (u32 i = 0; i < area.start_values.size() && results.size() < limit; ++i) {
            if (area.last.candidates[i] == 0) continue;
            results.push_back({area.start + i, area.start_values[i], area.last.values[i]});
        }
    }
    return results;
}

void search_drop_result(const SearchResult& result) {
    for (SearchArea& area : areas) {
        // An address below the area wraps to a huge offset, so the one comparison rules out both
        // sides: 0x7FFF in an area from 0x8000 gives 0xffffffff.
        const u32 offset = result.address - area.start;
        if (offset < area.start_values.size()) area.last.candidates[offset] = 0;
    }
}

// Both the name and the data use the value from the start of the search, not the latest one. False
// means that no cheat was added, which report() relies on.
bool search_add_cheat(const SearchResult& result) {
    const int cpu = search_settings.cpu;
    const std::string name =
        address_text(cpu, result.address) + string_printf(" (%d) = %.2X", cpu, result.start_value);
    return cheat_append(name, {cpu, result.address, result.start_value}) != nullptr;
}

}  // namespace vesk
