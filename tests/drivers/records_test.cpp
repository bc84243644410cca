// What can be checked of every game record without starting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/game_record.h"
#include "core/input_port.h"
#include "core/rom_loader.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Hands the records of the game list and then of the resource list to a check, with the record's
// name on the trace so that a failure inside the check tells which one it belongs to. Most sweeps
// below pass a lambda here, and an ASSERT that fails in one returns from that lambda alone, so the
// next record is still checked. The ROM and graphics sweeps measure against the lengths that
// declared_length finds in the record's own ROM list.
template <typename Check>
void for_each_record(Check check) {
    for (const auto list : {game_list(), resource_list()}) {
        for (const GameRecord* game : list) {
            SCOPED_TRACE(game->name);
            check(*game);
        }
    }
}

// Takes the first header of that region. A region the list never declares has length 0, which no
// graphics set and no copy of at least one byte can fit.
u32 declared_length(const GameRecord& game, int region) {
    for (const RomModule& entry : game.rom_list) {
        if (entry.kind == ROM_REGION && entry.region == region) return entry.length;
    }
    return 0;
}

TEST(SweepRecords, NamesAreUniqueAndParentsExist) {
    std::set<std::string> names;
    for_each_record([&](const GameRecord& game) {
        const std::string name = game.name;
        // The set spans both lists, so a resource may not share a game's name either.
        EXPECT_TRUE(!name.empty() && name.size() <= 8);
        EXPECT_TRUE(names.insert(name).second) << "the name is taken";
        EXPECT_TRUE(game.source_file().starts_with("src/drivers/")) << game.source_file();
        EXPECT_STREQ(game.parent()->name, game.parent_name);
        EXPECT_NE(game.parent(), &game);
        EXPECT_TRUE(game.construct_fn || game.flags & GAMEFLAG_NOT_A_GAME);
    });
    // Without this, two empty lists would pass the sweep with nothing checked.
    EXPECT_FALSE(names.empty());
}

// The per-source options and the listings take a game's file from its record, clone or not.
TEST(SweepRecords, AFamilysRecordsNameItsDriverFile) {
    for (const GameTable* family : game_families()) {
        // An empty family has no front record to take the file from.
        if (family->records.empty()) continue;
        const std::string_view file = family->records.front().source_file();
        EXPECT_TRUE(file.ends_with(".cpp")) << file;
        for (const GameRecord& game : family->records) {
            EXPECT_EQ(game.source_file(), file) << game.name;
        }
    }
}

// An entry is laid down in groups of bytes with a skip between them, and no skip after the last.
// With length 0x8000, group 1 and skip 1 there are 0x7fff gaps, so the entry spans 0xffff bytes
// and fits a region of 0x10000 from offset 0 or 1, but not from 2.
void check_region(const GameRecord& game, const RomRegion& region) {
    RomLayout layout;
    for (const RomModule& entry : region.entries) {
        // An entry that inherits keeps the layout of the nearest entry before it that has its own,
        // so the entries must be walked in order.
        if (!entry.inherits_layout) layout = entry.layout;
        const u64 gaps = entry.length / layout.group - 1;
        // The sum is made in 64 bits, so a huge offset cannot wrap round to a small one and pass.
        EXPECT_LE(u64{entry.offset} + entry.length + gaps * layout.skip, region.header->length)
            << (entry.name ? entry.name : "an entry") << " at " << entry.offset;
        // Here the entry's region is the one copied from, so its length is looked up in the whole
        // list and not in the region being checked.
        if (entry.kind == ROM_COPY) {
            EXPECT_LE(u64{entry.source_offset} + entry.length, declared_length(game, entry.region));
        }
    }
}

TEST(SweepRecords, RomsLieInsideTheirRegions) {
    for_each_record([](const GameRecord& game) {
        EXPECT_TRUE(game.rom_list.empty() || game.rom_list[0].kind == ROM_REGION);
        std::set<int> regions;
        for (const RomRegion& region : romlist_regions(game.rom_list)) {
            EXPECT_TRUE(regions.insert(region.header->region).second) << "a region comes twice";
            check_region(game, region);
        }
    });
}

// A file may be loaded twice, but one name cannot stand for two lengths.
TEST(SweepRecords, FilesHaveOneLength) {
    for_each_record([](const GameRecord& game) {
        std::map<std::string, u32> lengths;
        for (const RomFile& file : romlist_files(game.rom_list)) {
            // emplace leaves a name already in the map alone and returns its entry, so later uses
            // are held to the first length seen.
            const u32 length = lengths.emplace(file.entry->name, file.length).first->second;
            EXPECT_EQ(file.length, length) << file.entry->name;
        }
    });
}

// Bit offset, from the start of the set, of the furthest bit its last element reads. With 256
// elements 64 bits apart, planes at 0 and 16384, x up to 7 and y up to 56, it is 16320 + 16384 + 7
// + 56 = 32767, in byte 4095. The layout needs at least one element, plane, column and row.
u64 last_bit_of(const GraphicsLayout& layout) {
    const auto highest = [](std::span<const u32> offsets, size_t count) {
        return u64{std::ranges::max(offsets.first(count))};
    };
    return u64{layout.total - 1} * layout.element_increment +
           highest(layout.plane_offset, layout.planes) + highest(layout.x_offset, layout.width) +
           highest(layout.y_offset, layout.height);
}

// Sets without a region are decoded from RAM as the game runs.
TEST(SweepRecords, GraphicsLieInsideTheirRegions) {
    for_each_record([](const GameRecord& game) {
        int set = 0;
        const MachineDescription md = build_machine_description(game.construct_fn);
        for (const GraphicsDecodeEntry& entry : md.gfx_decode_list) {
            // Skipped sets are counted too, so the number is the set's place in the decode list.
            SCOPED_TRACE(testing::Message() << "set " << set++);
            if (entry.region == 0 || entry.layout->plane_offset[0] == GFX_RAW_LAYOUT) continue;
            const u32 length = declared_length(game, entry.region);
            const GraphicsLayout layout = gfx_resolve_layout(*entry.layout, length);
            ASSERT_GT(layout.total, 0u);
            EXPECT_LT(entry.start + last_bit_of(layout) / 8, length);
        }
    });
}

// A switch's settings are the rows straight after it: extension rows are stepped over, and the
// first row of another type ends the search. A switch with no settings fails.
bool default_is_a_setting(const InputPortDef& dip, std::span<const InputPortDef> following) {
    for (const InputPortDef& row : following) {
        if (row.type == IPT_EXTENSION) continue;
        if (input_type(row.type) != IPT_DIP_SETTING) break;
        if (row.default_value == dip.default_value) return true;
    }
    return false;
}

TEST(SweepRecords, SwitchDefaultsAreAmongTheirSettings) {
    for_each_record([](const GameRecord& game) {
        const std::span<const InputPortDef> rows = game.input_port_list;
        // The first row must open a port, so that no row stands outside one.
        EXPECT_TRUE(rows.empty() || rows[0].type == PORT_START);
        EXPECT_LE(std::ranges::count(rows, PORT_START, &InputPortDef::type), MAX_INPUT_PORTS);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (input_type(rows[i].type) != IPT_DIP_NAME) continue;
            EXPECT_TRUE(default_is_a_setting(rows[i], rows.subspan(i + 1))) << rows[i].name;
        }
    });
}

}  // namespace
}  // namespace vesk
