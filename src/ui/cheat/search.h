// The memory search: finds a game's variable by narrowing down, step by step, the bytes that behave
// as the user says it does.
#pragma once

#include <vector>

#include "base/types.h"

namespace vesk {

enum SearchKind : int {
    SEARCH_LIVES,    // holds a known value, or one less
    SEARCH_TIMERS,   // has changed by a known amount since the last step
    SEARCH_ENERGY,   // compares in a known way with the last step
    SEARCH_STATUS,   // has bits that did or did not change since the last step
    SEARCH_CHANGED,  // has or has not changed since the start
};

enum SearchComparison : int {
    COMPARE_EQUAL,
    COMPARE_LESS,
    COMPARE_GREATER,
    COMPARE_LESS_OR_EQUAL,
    COMPARE_GREATER_OR_EQUAL,
    COMPARE_NOT_EQUAL,
    COMPARE_EQUAL_OR_ONE_LESS,
};

// How much of the map is searched, until the user picks the areas by hand.
enum SearchSpeed : int { SPEED_FAST, SPEED_MEDIUM, SPEED_SLOW, SPEED_VERY_SLOW, SPEED_ALL_MEMORY };

struct SearchSettings {
    int cpu = 0;
    SearchSpeed speed = SPEED_MEDIUM;
    std::vector<bool> area_enabled;  // for each of the CPU's `write_map_rows`

    u8 value = 0;
    int delta = 0;
    SearchComparison comparison = COMPARE_EQUAL;
    bool status_differs = false;
    bool differs_from_start = false;
};

extern SearchSettings search_settings;

struct SearchResult {
    u32 address = 0;
    u8 start_value = 0;
    u8 last_value = 0;
};

// Forgets the search and its settings.
void search_reset();

// Chooses the areas by the CPU and the speed.
void search_areas_default();

// Each tells the user what came of it, and makes a cheat of a single match. With `exact`, a search
// for lives does not allow for one less.
void search_start(SearchKind kind, bool exact = false);
void search_continue(SearchKind kind, bool exact = false);

// Takes back the last step, and no more.
void search_restore_previous();

// The first candidates, by area and address.
std::vector<SearchResult> search_results(size_t limit);
void search_drop_result(const SearchResult& result);

// Makes a cheat that holds the byte at its value from the start of the search.
bool search_add_cheat(const SearchResult& result);

}  // namespace vesk
