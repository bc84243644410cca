// Cheat files, the engine, the search and the watches.
#include "base/text.h"
#include "menu_rig.h"
#include "ui/cheat/cheat_engine.h"
#include "ui/cheat/cheat_file.h"
#include "ui/cheat/search.h"
#include "ui/cheat/watches.h"

namespace vesk {
namespace {

using namespace std::literals;

// Starting the machine is left to each test, because some must write cheat files or set options
// before the cheats are loaded.
class Cheat : public testing::Test, protected MenuRig {
protected:
    CheatEntry& switch_on(u32 address, u8 data, int type, int cpu = 0) {
        CheatEntry& cheat = *cheat_append("", make_subcheat(cpu, address, data, type));
        cheat_activate(cheat, true);
        return cheat;
    }
};

// The whole list on one line, to compare in one go: a cheat with one patch reads "A/B 4000=FF@0;",
// address and data in hex and the type in decimal.
std::string summary() {
    std::string text;
    for (const CheatEntry& cheat : cheat_list) {
        text += cheat.name + "/" + cheat.comment;
        for (const SubCheat& patch : cheat.subcheats) {
            text += string_printf(" %X=%X@%d", patch.address, patch.data, patch.type.number);
        }
        text += ";";
    }
    return text;
}

// A row's fields are game, CPU, address, data, type, name and comment. The first row shows 14000
// cut to 4000 and 1ff to FF. Adding 500 to a type links the patch to the cheat before it, so 501
// becomes a second patch of type 1. In the last row the linked line follows a cheat that was
// dropped for its CPU, and must not end up on A instead.
TEST_F(Cheat, FilesAreReadLineByLine) {
    start_with_cheats();
    const std::pair<const char*, const char*> cases[] = {
        {"idle:0:14000:1ff:000:A:B\r\nidler:0:1:1:0:C\n;idle:0:1:1:0:D", "A/B 4000=FF@0;"},
        {"idle:0:1:2:000:A\nidle:0:3:4:500\nidle:0:5:6:501:x:y", "A/ 1=2@0 3=4@0 5=6@1;"},
        {"idle:0:1:2:000::B", "B/ 1=2@0;"},
        {"idle:0:1:2:999:A\nidle:0:1:2:998:B\nidle:0:1:2:333:C",
         "A/ 0=0@999;B/ 1=0@998;C/ 1=2@333;"},
        {"idle:0:1:2:500:A\nidle:0:1:2\nidle:0:1:2:0\nidle:-1:1:2:100:A\nidle:0:x:2:0:A", ""},
        {"idle:0:1:2:000:A\nidle:1:3:4:000:B\nidle:0:5:6:500:B", "A/ 1=2@0;"},
    };
    for (const auto& [file, expected] : cases) {
        write_file("cheat.dat", file);
        cheat_load_database();
        EXPECT_EQ(summary(), expected) << file;
    }

    // The first cheat is offered 101 patches and the list 3101 cheats, so both limits are reached
    // and the surplus has to be dropped without harm to what came before.
    std::string endless = "idle:0:1:2:000:A\n";
    for (int i = 0; i < 100; ++i) endless += "idle:0:1:2:500:A\n";
    for (int i = 0; i < 3100; ++i) endless += "idle:0:1:2:000:A\n";
    write_file("cheat.dat", endless);
    cheat_load_database();
    EXPECT_EQ(cheat_list.size(), MAX_CHEATS);
    EXPECT_EQ(cheat_list[0].subcheats.size(), MAX_SUBCHEATS);
}

// Several files are read in order, an empty name between them being passed over, and saving goes
// to the first. That file lacks a final line end, so one has to be added or the new cheat would
// run into the comment.
TEST_F(Cheat, SavingAppendsWhatReadsBack) {
    run_options.cheat_file = "mine.dat;;theirs.dat";
    write_file("mine.dat", "; no line end");
    write_file("theirs.dat", "idle:0:40:05:061:A:B\nidle:0:41:00:1498:A\n");
    start_with_cheats();
    cheat_list.at(0).name = "Level: any";
    // The data in memory changes, yet the file is expected to get the 05 that was read.
    cheat_list[0].subcheats[0].data = 2;
    EXPECT_TRUE(cheat_save(cheat_list[0]));
    // A colon separates fields, so the one in the name is written as a semicolon. The second patch
    // is written as 1498, which is 998 plus the 500 that links it.
    EXPECT_EQ(read_text_file("mine.dat"),
              "; no line end\nidle:0:0040:05:061:Level; any:B\nidle:0:0041:00:1498:Level; any:B\n");
    cheat_load_database();
    EXPECT_EQ(summary(), "Level; any/B 40=5@61 41=0@998;A/B 40=5@61 41=0@998;");

    // A path below an ordinary file cannot be opened, which makes the save fail.
    run_options.cheat_file = "mine.dat/impossible";
    EXPECT_FALSE(cheat_save(cheat_list[0]));
    EXPECT_EQ(ui_last_popup(), "Unable to write mine.dat/impossible");

    // A byte that would end a C string is no end of the name.
    run_options.cheat_file = "odd.dat";
    // The suffix gives the literal its full length, so the bytes after the zero reach the file
    // too.
    write_file("odd.dat", "idle:0:42:00:000:A\0B\n"sv);
    cheat_load_database();
    EXPECT_TRUE(cheat_save(cheat_list.at(0)));
    cheat_load_database();
    EXPECT_EQ(summary(), "A\0B/ 42=0@0;A\0B/ 42=0@0;"s);
}

TEST_F(Cheat, EachTypeWritesWhatAndWhenItShould) {
    start_with_cheats();
    // The game keeps putting 0x30 there; from frame 10 on it puts `later`. The data is 0x11.
    const struct {
        int type;
        u8 later;
        // The byte that tells a write by the cheat. Type 21 sets bits, 0x30 | 0x11 = 0x31; type 42
        // clears them, 0x30 & ~0x11 = 0x20.
        u8 written;
        // The first frames, three at most, after which `written` was found. Type 3 has only two,
        // as its third would come at 242, past the 130 frames tried.
        std::vector<int> first_frames;
        // False for the types that switch themselves off after their write.
        bool stays_on;
    } cases[] = {
        {0, 0x30, 0x11, {0, 1, 2}, true},     {1, 0x30, 0x11, {0}, false},
        {2, 0x30, 0x11, {0, 61, 122}, true},  {3, 0x30, 0x11, {0, 121}, true},
        {5, 0x30, 0x11, {61, 123}, true},     {8, 0x30, 0x11, {2, 5, 8}, true},
        {9, 0x31, 0x11, {11}, true},          {15, 0x30, 0x11, {61}, false},
        {21, 0x30, 0x31, {0}, false},         {42, 0x30, 0x20, {0, 61, 122}, true},
        {60, 0x31, 0x11, {10}, false},        {73, 0x30, 0x11, {0}, false},
        {80, 0x31, 0x11, {10, 11, 12}, true}, {95, 0x30, 0x11, {0, 1, 2}, true},
        {112, 0x30, 0x11, {0, 1, 2}, true},   {333, 0x30, 0x11, {}, true},
    };
    for (const auto& c : cases) {
        const CheatEntry& cheat = switch_on(0x4000, 0x11, c.type);
        std::vector<int> frames;
        for (int frame = 0; frame < 130 && frames.size() < 3; ++frame) {
            // Put back before each frame, so that finding `written` afterwards means the cheat
            // wrote in this very frame and not in an earlier one.
            poke(0x4000, frame < 10 ? 0x30 : c.later);
            run_frames(1);
            if (peek(0x4000) == c.written) frames.push_back(frame);
        }
        EXPECT_EQ(frames, c.first_frames) << c.type;
        EXPECT_EQ(cheat.active, c.stays_on) << c.type;
        cheat_delete_all();
    }
}

// Each ending must bring back the original bytes, also where the patch moved while it was on.
TEST_F(Cheat, APatchedRomIsRepairedHoweverTheCheatEnds) {
    start_with_cheats();
    region_bytes(REGION_TYPE_CPU1)[0x100] = 0xc9;
    const std::function<void()> endings[] = {
        [] { cheat_activate(cheat_list[0], false); },
        [] { cheat_delete(0); },
        cheat_load_database,
    };
    for (const auto& end : endings) {
        SubCheat& patch = switch_on(0x100, 0x18, 100).subcheats[0];
        run_frames(1);
        patch.address = 0x101;
        run_frames(1);
        // 0x18 twice: the old address is still patched beside the new one, so the ending has two
        // bytes to repair.
        EXPECT_EQ(peek(0x100) + peek(0x101), 0x30);
        end();
        EXPECT_EQ(peek(0x100), 0xc9);
        EXPECT_EQ(peek(0x101), 0);
        cheat_delete_all();
    }

    // The loop left 0xc9 here, so the 0x18 found after two frames is this cheat's own, and it
    // stays.
    switch_on(0x100, 0x18, 101);
    run_frames(2);
    EXPECT_EQ(peek(0x100), 0x18);
}

TEST_F(Cheat, PatchesOutsideTheirTargetsDoNothing) {
    start_with_cheats();
    // A copy of the whole backing is compared at the end, so a stray write shows wherever in it it
    // lands. The targets are addresses past 16 bits and a CPU the machine lacks.
    const std::span<u8> memory = region_backing(REGION_TYPE_CPU1);
    const std::vector<u8> before(memory.begin(), memory.end());
    for (const int type : {100, 103, 110, 113, 120}) {
        for (const u32 address : {0x10000u, 0xffffffffu}) switch_on(address, 1, type);
        switch_on(0x4000, 1, type, 5);
    }
    const CheatEntry& unmapped = switch_on(0x5000, 1, 113);
    run_frames(1);
    EXPECT_FALSE(unmapped.active);
    EXPECT_TRUE(std::ranges::equal(memory, before));
}

TEST_F(Cheat, KeysSwitchOneCheatAndFreezeAll) {
    start_with_cheats("idle:0:4000:07:000:A\n");
    cheat_list[0].activation_key = KEY_X;
    hold({KEY_X}, 4);
    EXPECT_EQ(peek(0x4000), 7);

    // While cheats are frozen, X must neither write nor switch: the 7 returns with the second F6
    // only if the cheat is still on.
    press(KEY_F6);
    EXPECT_EQ(ui_last_popup(), "Cheats Off");
    poke(0x4000, 0);
    press(KEY_X);
    EXPECT_EQ(peek(0x4000), 0);
    press(KEY_F6);
    EXPECT_EQ(peek(0x4000), 7);

    // With a menu open the key belongs to the menu, so the cheat stays on until X is pressed again
    // outside.
    open({"Cheat"});
    press(KEY_X);
    EXPECT_TRUE(cheat_list[0].active);
    close_menus();
    press(KEY_X);
    EXPECT_FALSE(cheat_list[0].active);
}

TEST_F(Cheat, AWatchStaysWithItsCheatWhenTheListMoves) {
    start_with_cheats("idle:0:4000:00:000:A\nidle:0:4001:00:998:B\nidle:0:4002:00:998:C\n");
    poke(0x4001, 0xab);
    poke(0x4002, 0x02);
    cheat_activate(cheat_list[1], true);
    cheat_activate(cheat_list[2], true);
    run_frames(1);
    EXPECT_TRUE(shows("AB"));
    press_with(KEY_LEFT_SHIFT, KEY_F6);
    EXPECT_FALSE(shows("AB"));

    // Deleting A moves C from index 2 to 1. Switching C off must then clear the second watch and
    // leave B's alone, which a watch that remembered the old index would get wrong.
    cheat_delete(0);
    cheat_activate(cheat_list[1], false);
    EXPECT_EQ(watch_text(watches[0]), "AB");
    EXPECT_EQ(watches[1].num_bytes, 0);
    // Byte 0xab is 171 in decimal and 10101011 in binary; the byte after it, 0x02, is padded to
    // three digits.
    EXPECT_EQ(watch_text({{}, 0, 0x4001, 2, WATCH_DECIMAL, WATCH_LABEL_ADDRESS}), "171 002 (4001)");
    EXPECT_EQ(watch_text({{}, 0, 0x4001, 1, WATCH_BINARY, WATCH_LABEL_TEXT, "x"}), "10101011 (x)");
}

// Which of the first six bytes of RAM are candidates.
std::string candidates() {
    std::string found;
    for (const SearchResult& result : search_results(6)) {
        // Memory beyond the six bytes may match too and is left out. Each digit is an offset, so
        // "01" means 0x4000 and 0x4001.
        if (result.address < 0x4006) found += std::to_string(result.address - 0x4000);
    }
    return found;
}

// Offsets 0 to 3 go from 3 to 3, 2, 1 and 4, and the last two flip every bit. A search for lives
// also takes one less than the value unless `exact`, so 3 keeps 3 and 2, while 0 keeps 0xff by
// wrapping. The status search keeps a byte with at least one bit unchanged, or with
// `status_differs` at least one changed.
TEST_F(Cheat, EachSearchKeepsItsOwnBytes) {
    start_with_cheats();
    constexpr u8 before[] = {3, 3, 3, 3, 0x00, 0x0f};
    constexpr u8 after[] = {3, 2, 1, 4, 0xff, 0xf0};
    const struct {
        SearchKind kind;
        SearchSettings settings;
        const char* kept;
        bool exact = false;
    } cases[] = {
        {SEARCH_LIVES, {.value = 3}, "01"},
        {SEARCH_LIVES, {.value = 3}, "0", true},
        {SEARCH_LIVES, {.value = 0}, "4"},
        {SEARCH_TIMERS, {.delta = -1}, "1"},
        {SEARCH_ENERGY, {.comparison = COMPARE_LESS}, "12"},
        {SEARCH_ENERGY, {.comparison = COMPARE_GREATER_OR_EQUAL}, "0345"},
        {SEARCH_ENERGY, {.comparison = COMPARE_EQUAL_OR_ONE_LESS}, "01"},
        {SEARCH_STATUS, {}, "0123"},
        {SEARCH_STATUS, {.status_differs = true}, "12345"},
        {SEARCH_CHANGED, {.differs_from_start = true}, "12345"},
    };
    for (const auto& c : cases) {
        search_settings = c.settings;
        search_areas_default();
        for (u32 i = 0; i < 6; ++i) poke(0x4000 + i, before[i]);
        // The start records the bytes as they are now, so it has to come between the two rounds of
        // pokes.
        search_start(SEARCH_CHANGED);
        for (u32 i = 0; i < 6; ++i) poke(0x4000 + i, after[i]);
        search_continue(c.kind, c.exact);
        EXPECT_EQ(candidates(), c.kept) << &c - cases;
    }
    // The test appends no cheat itself; this one comes from a search, and fits the second row,
    // which keeps 0x4000 alone with its value 3.
    EXPECT_EQ(cheat_list.at(0).name, "4000 (0) = 03");

    // Only one step back is kept: the first call undoes the last search, the second has nothing
    // left to restore.
    search_restore_previous();
    EXPECT_EQ(candidates(), "012345");
    search_restore_previous();
    EXPECT_EQ(ui_last_popup(), "Previous values already restored");
}

// --- Through the menus --------------------------------------------------------------------------

TEST_F(Cheat, TheListPassesOverCommentsAndFiresOneShots) {
    start_with_cheats(
        "idle:0:0:0:999:Top\nidle:0:4000:01:000:Held:Why\nidle:0:0:0:999:Gap\n"
        "idle:0:4001:02:001:Shot\n");
    open({"Cheat", "Enable/Disable a Cheat"});
    // The cursor starts on Held, past the heading, and Down passes over Gap to Shot. Left switches
    // Held on but does not fire Shot, which waits for Enter.
    type({KEY_LEFT, KEY_DOWN, KEY_LEFT});
    EXPECT_EQ(std::pair(peek(0x4000), peek(0x4001)), std::pair(u8{1}, u8{0}));
    press(KEY_ENTER);
    EXPECT_EQ(peek(0x4001), 2);

    press(KEY_PAGE_UP);
    press_with(KEY_LEFT_SHIFT, KEY_ENTER);
    EXPECT_TRUE(shows("More Info for") && shows("Why"));
    press(KEY_TAB);
    EXPECT_TRUE(shows("Add/Edit a Cheat"));
}

TEST_F(Cheat, ThePickerKeepsToItsRangeAndItsDigits) {
    start_with_cheats("idle:0:4000:05:072:Hex\nidle:0:4001:99:094:Decimal\n");
    open({"Cheat", "Enable/Disable a Cheat", "Hex"});
    type({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(peek(0x4000), 1);

    choose("Decimal");
    type({KEY_0, KEY_9});
    EXPECT_TRUE(shows("10"));
    // The step from 09 carries in decimal, so the byte written is 0x10 and not 0x0a.
    type({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(peek(0x4001), 0x10);
    type({KEY_ENTER, KEY_1, KEY_2, KEY_ENTER});
    EXPECT_EQ(peek(0x4001), 0x12);
}

TEST_F(Cheat, TheEditorBuildsACheat) {
    start_with_cheats();
    open({"Cheat", "Add/Edit a Cheat"});
    // The first A adds a cheat and the second, inside it, another patch, which stays untouched and
    // is saved below as type 500, linked to the first.
    type({KEY_A, KEY_ENTER, KEY_RIGHT, KEY_A});
    choose("Activation Key");
    type({KEY_W, KEY_ENTER});
    EXPECT_EQ(cheat_list.at(0).activation_key, KEY_W);
    // Escape instead of a key takes the activation key away.
    type({KEY_ENTER, KEY_ESCAPE});
    EXPECT_EQ(cheat_list[0].activation_key, std::nullopt);

    // A held Select must not stop the frames, and A and D are digits here.
    go_to("Address");
    hold({KEY_ENTER}, 5);
    type({KEY_F, KEY_F, KEY_A, KEY_D});
    press_with(KEY_LEFT_ALT, KEY_RIGHT);
    type({KEY_DOWN, KEY_LEFT, KEY_DOWN, KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_S});
    EXPECT_EQ(read_text_file("cheat.dat"),
              "idle:0:00AD:FF:122:Infinite Lives PL1\nidle:0:0000:00:500:Infinite Lives PL1\n");
    // The patch at 00AD goes and the untouched one is left as the cheat's only patch; one level
    // up, the same key removes the cheat.
    press(KEY_D, 2);
    EXPECT_EQ(summary(), "Infinite Lives PL1/ 0=0@0;");
    type({KEY_ESCAPE, KEY_D, KEY_D});
    EXPECT_TRUE(cheat_list.empty());
}

TEST_F(Cheat, AWatchIsEditedAndBecomesACheat) {
    start_with_cheats();
    poke(0x4021, 0x77);
    open({"Cheat", "Configure Watchpoints", "Watchpoint 1:", "Address"});
    type({KEY_4, KEY_0, KEY_2, KEY_1, KEY_DOWN, KEY_LEFT, KEY_A, KEY_S});
    go_to("X Position");
    press(KEY_LEFT);
    // One Left from zero wraps to the largest count, as it does for the position below, which ends
    // at 255.
    EXPECT_EQ(watches[1].num_bytes, MAX_WATCH_BYTES);
    EXPECT_EQ(watches[1].x, 255);
    // The new cheat holds the byte now in memory, 0x77, while the line saved to the file is the
    // watch itself, type 998.
    EXPECT_EQ(summary(), "Watch - 4021 (0)/ 4021=77@0;");
    EXPECT_EQ(read_text_file("cheat.dat"), "idle:0:4021:00:998:Watch - 4021 (0)\n");
}

TEST_F(Cheat, AreasAndResultsAreChosenByHand) {
    start_with_cheats();
    open({"Cheat", "Options", "Select Memory Areas"});
    EXPECT_FALSE(shows("5000"));
    go_to("6000-6000 CUSTOM");
    type({KEY_RIGHT, KEY_ESCAPE, KEY_ESCAPE});
    choose("Start a New Cheat Search");
    choose("Lives");
    // The custom area adds its single byte to 256 others.
    EXPECT_EQ(ui_last_popup(), "Matches found: 257");

    // A held key runs ever faster, also on a row that takes digits.
    hold({KEY_RIGHT}, 120);
    // A steady step every five frames would reach 24 in 120 frames, so passing it takes a repeat
    // that speeds up.
    EXPECT_GT(search_settings.value, 120 / 5);

    press(KEY_ESCAPE);
    choose("View Last Results");
    type({KEY_D, KEY_A});
    EXPECT_EQ(summary(), "4001 (0) = 00/ 4001=0@0;");
    press_with(KEY_LEFT_SHIFT, KEY_W);
    // Counted from 0x4001, this is the twentieth address.
    EXPECT_EQ(watches.back().address, 0x4014u);
}

}  // namespace
}  // namespace vesk
