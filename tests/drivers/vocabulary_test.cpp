// The parts of drivers/common/ that do more than fill in a record.
#include <gmock/gmock.h>

#include "core/input_port_list.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

using testing::ElementsAre;

std::vector<std::string> file_names(RomList list) {
    std::vector<std::string> names;
    for (const RomFile& file : romlist_files(list)) names.push_back(file.entry->name);
    return names;
}

TEST(Vocabulary, AmendingAPortDropsWholeSwitchesAndTheirKeys) {
    constexpr auto base = join(port(service_mode(0x01), active_low(0x02, IPT_COIN1)),
                               port(analog(0xff, IPT_DIAL, {.max = 0x01})));
    // The tilt claims mask 0x01, which the service switch holds, so all of that switch's rows go;
    // the coin at 0x02 stays, and the new row follows it.
    constexpr auto first = amend_port(base, 0, active_high(0x01, IPT_TILT));
    // Mask 0x80 overlaps only part of the dial's 0xff, yet the whole dial goes, together with the
    // row that carries its second key. A leftover key row would have no control in front of it.
    constexpr auto last = amend_port(first, 1, active_low(0x80, IPT_START1));

    std::vector<u32> types;
    for (const InputPortDef& row : last) types.push_back(row.type);
    EXPECT_THAT(types, ElementsAre(PORT_START, IPT_COIN1, IPT_TILT, PORT_START, IPT_START1));
}

// A port inside a port would leave an empty port before its rows and number every later port one
// on; the list is refused (a constant one does not compile).
TEST(Vocabulary, APortHoldsNoPort) {
    // These lists are const rather than constexpr, so the refusal comes at run time, where the
    // death test's child process can show it as exit code 1.
    const auto nested = [] {
        const auto inner = port(active_low(0x01, IPT_COIN1));
        const auto outer = port(inner);
        return outer.size();
    };
    EXPECT_EXIT(nested(), testing::ExitedWithCode(1), "");
    // join puts rows side by side without a port start, so the count is one start and two inputs.
    const auto flat = port(join(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_START1)));
    EXPECT_EQ(flat.size(), 3u);
}

TEST(Vocabulary, KeysReachTheLiveEntries) {
    constexpr auto rows =
        port(service_mode(0x80), analog(0x7f, IPT_PADDLE, {.sensitivity = 30}, {KEY_Z, KEY_X}));
    const std::vector<InputPort> entries = input_port_allocate(rows);
    // An assertion that stops the test, since the indexes below would run past the end of a
    // shorter list.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[1].seq, InputSeq{KEY_F2});
    // Entry 0 is the port start and the service switch takes 1 to 3, so the paddle begins at 4. It
    // needs two entries because each holds one key sequence; the second also carries the
    // sensitivity in its type.
    EXPECT_EQ(entries[4].seq, InputSeq{KEY_Z});
    EXPECT_EQ(entries[5].seq, InputSeq{KEY_X});
    EXPECT_EQ(analog_sensitivity(entries[5].type), 30);
}

TEST(Vocabulary, AFieldIsScatteredOverItsMask) {
    // The mask's set bits 1, 5 and 15 take the value's bits 0, 1 and 2 in that order. Value 6
    // (binary 110) becomes 0x8020 and value 1 becomes 0x0002. The field's own row comes first and
    // holds the default, hence 0x8020 twice.
    constexpr auto rows = dip_field(0x8022, "", {{1, "a"}, {6, "b", is_default}, {7, "c"}});
    std::vector<u16> values;
    for (const InputPortDef& row : rows) values.push_back(row.default_value);
    EXPECT_THAT(values, ElementsAre(0x8020, 0x0002, 0x8020, 0x8022));
}

TEST(Vocabulary, UnnamedFilesSayWhatGoesInThem) {
    constexpr auto named =
        join(rom_region(REGION_TYPE_CPU2, 0x100), rom_interleaved(0, 0x10, {"a", "b"}),
             rom_region(REGION_TYPE_PROMS, 0x40), rom_load("c", 0, 0x10), rom_continue(0x20, 0x10));
    // The new CPU2 region takes the place of the old one, ahead of the PROMs, and its two files
    // are numbered from 9.
    constexpr auto variant = with_regions(unnamed(named), rom_region(REGION_TYPE_CPU2, 0x100),
                                          unnamed_series<2>(REGION_TYPE_CPU2, 0, 0x10, 9));
    // A region with several files numbers them from 1, while a lone file goes without a number.
    // The continued load is more of file "c", not a second file.
    EXPECT_THAT(file_names(unnamed(named)), ElementsAre("cpu2-1.bin", "cpu2-2.bin", "proms.bin"));
    EXPECT_THAT(file_names(variant), ElementsAre("cpu2-9.bin", "cpu2-10.bin", "proms.bin"));
    // Row 0 is the region and row 1 is "a", so this is "b", which fills the odd bytes between
    // those of "a".
    EXPECT_EQ(named[2].offset, 1u);
    EXPECT_EQ(named[2].layout, every_other_byte);
}

TEST(Vocabulary, StandardLayouts) {
    // 0x3000 bytes split in three planes give 0x1000 bytes or 0x8000 bits each, and at 32 bytes a
    // plane that is 128 elements. TopPlane::last puts the first plane in the last third, at bit
    // 0x10000.
    const GraphicsLayout planar = gfx_resolve_layout(planar_layout(16, 3, TopPlane::last), 0x3000);
    EXPECT_EQ(planar.total, 128u);
    EXPECT_THAT(planar.plane_offset, ElementsAre(0x10000, 0x8000, 0, 0, 0, 0, 0, 0));
    // The right half lies 8 bytes on, so pixel 9 is at 64 + 1; the lower half lies 16 bytes on, so
    // row 9 is at 128 + 8.
    EXPECT_EQ(planar.x_offset[9], 65u);
    EXPECT_EQ(planar.y_offset[9], 136u);

    const GraphicsLayout nibbles = nibble_layout(8, 8, LeftNibble::low);
    // Offsets count from a byte's top bit, so its low nibble is at 4. With that nibble on the
    // left, each pair of pixels reads 4 before 0.
    EXPECT_THAT(std::vector(&nibbles.x_offset[0], &nibbles.x_offset[8]),
                ElementsAre(4, 0, 12, 8, 20, 16, 28, 24));
    EXPECT_EQ(nibbles.y_offset[7], 224u);
}

// These three only lend their addresses to the records; the test compares the pointers and calls
// none of them.
void construct_parent(MachineDescription&) {}
void construct_other(MachineDescription&) {}
void init_parent() {}

TEST(Vocabulary, AClonesRowStatesWhatDiffers) {
    // Static because the constexpr record below keeps a pointer to this array, and a constant may
    // point only to static storage.
    static constexpr InputPortDef other_ports[] = {{.type = PORT_START}};
    constexpr GameRecord parent{.name = "parent",
                                .year = "1981",
                                .manufacturer = "Maker",
                                .construct_fn = construct_parent,
                                .flags = ORIENT_ROT90 | GAMEFLAG_PROTECTION,
                                .init_fn = init_parent,
                                .compiled_from = "src/drivers/maker/parent.cpp"};
    constexpr GameRecord same = clone_of(parent, "same", "Same");
    // A stated field replaces the parent's outright: the flags lose GAMEFLAG_PROTECTION rather
    // than being merged, and a stated null init_fn removes the parent's instead of counting as
    // left out.
    constexpr GameRecord other = clone_of(parent, "other", "Other",
                                          {.year = "1982",
                                           .construct_fn = construct_other,
                                           .input_port_list = other_ports,
                                           .flags = ORIENT_ROT0,
                                           .init_fn = nullptr});

    EXPECT_STREQ(same.parent_name, "parent");
    EXPECT_STREQ(same.description, "Same");
    EXPECT_STREQ(same.year, "1981");
    EXPECT_STREQ(same.manufacturer, "Maker");
    EXPECT_EQ(same.construct_fn, construct_parent);
    EXPECT_EQ(same.flags, ORIENT_ROT90 | GAMEFLAG_PROTECTION);
    EXPECT_EQ(same.init_fn, init_parent);

    EXPECT_STREQ(other.year, "1982");
    EXPECT_EQ(other.construct_fn, construct_other);
    EXPECT_EQ(other.input_port_list.data(), other_ports);
    EXPECT_EQ(other.flags, ORIENT_ROT0);
    EXPECT_EQ(other.init_fn, nullptr);

    // A row is in the file that writes it, wherever its parent is.
    EXPECT_STREQ(same.compiled_from, __FILE__);
}

// --- A board of two CPUs that share RAM, with a mirrored tilemap --------------------------------

u16* mailbox;
MappedRam<u16> tiles;
Tilemap* layer;
// The tile indexes the layer's callback was asked for, in order; a test clears it to see just the
// redraws that follow.
std::vector<u32> tiles_asked_for;

// Eight words, two to a tile: the handler's 1 is the shift from word index to tile index.
constexpr MapRow<u16> tile_rows[] = {
    {0x2000, 0x200f, {}, {wide_tile_ram_w<tiles, layer, 1>, &tiles}}};
// The tile row appears at 0x2000, 0x2100 and 0x2200, all reaching the same eight words.
constexpr auto owner_map = amend_map(mirrored<3>(tile_rows, 0x100),
                                     {{0x1000, 0x100f, HANDLER_RAM, {HANDLER_RAM, &mailbox}}});
// The 7 masks the word index, so the eight shared words repeat throughout the guest's 256 bytes.
constexpr MapRow<u16> guest_map[] = {
    {0x8000, 0x80ff, shared_wide_ram_r<mailbox, 7>, shared_wide_ram_w<mailbox, 7>}};

void construct_pair(MachineDescription& md) {
    // The order of adding numbers the CPUs: the owner is 0 and the guest is 1, as the test's
    // accesses expect.
    mdesc_add_cpu(md, "", CPU_M68000, 1'000'000)->memory(owner_map);
    mdesc_add_cpu(md, "", CPU_M68000, 1'000'000)->memory(guest_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 16, 16, {0, 15, 0, 15});
    mdesc_set_palette(md, 16);
    const auto start = [] {
        layer = tilemap_new([](u32 index) { tiles_asked_for.push_back(index); }, tilemap_map_rows,
                            TILEMAP_TYPE_OPAQUE, 8, 8, 2, 2);
        return layer != nullptr;
    };
    mdesc_set_video(md, start, [](Bitmap* bitmap, const Rectangle* clip) {
        tilemap_render(bitmap, clip, layer);
    });
}

TEST(Vocabulary, SharedAndMirroredRam) {
    static constexpr GameRecord game{.name = "pair", .construct_fn = construct_pair};
    BoardRig board(game);
    board.write<u16>(0x1002, 0x1234);
    // Offset 0x13 is the odd, low byte of word 9, and 9 & 7 = 1 is the owner's word at 0x1002.
    // Only that byte changes, giving 0x1256. Offset 0xf2 below is word 0x79, again word 1.
    board.write<u8>(0x8013, 0x56, 1);
    EXPECT_EQ(board.read<u16>(0x1002), 0x1256);
    EXPECT_EQ(board.read<u16>(0x80f2, 1), 0x1256);

    board.draw();
    // The first draw asks for tiles too, so its requests are dropped before the writes under test.
    tiles_asked_for.clear();
    // Word 5 through the third copy, so tile 5 >> 1 = 2 is redrawn. The next write leaves word 0
    // at the value it already has, and tile 0 is not asked for again.
    board.write<u16>(0x220a, 0x4321);
    board.write<u16>(0x2100, 0x0000);
    board.draw();
    EXPECT_EQ(tiles[5], 0x4321);
    EXPECT_EQ(tiles.count(), 8u);
    EXPECT_EQ(&tiles[13], &tiles[5]);  // an index the program chose wraps round the row
    EXPECT_THAT(tiles_asked_for, ElementsAre(2));
}

// --- Values that the program chose --------------------------------------------------------------

TEST(Vocabulary, GuestIndexesWrapRoundWhatTheyIndex) {
    // Six is no power of two, so the wrap has to be a remainder; a bit mask would pick wrong
    // entries. 0xffffffff lands on 3.
    u8 bytes[6] = {0, 1, 2, 3, 4, 5};
    const MappedRam<u8> ram{bytes, sizeof bytes};
    EXPECT_EQ(ram[5], 5);
    EXPECT_EQ(ram[6], 0);
    EXPECT_EQ(ram[0xffffffff], bytes[0xffffffffu % 6]);

    u8 clut[128][16] = {};
    EXPECT_EQ(wrapped(clut, 0x85), clut[5]);
    const std::array<u16, 3> three = {7, 8, 9};
    EXPECT_EQ(wrapped(three, 4), 8);
    EXPECT_EQ(wrapped(std::span<const u8>(bytes), 13), 1);
}

// Whatever the port reads, the dial stands at one of its positions.
TEST(Vocabulary, ARotaryDialStaysAmongItsPositions) {
    // Only the port's low byte counts, scaled as byte * steps / 256. 0x1a0 with 8 steps gives 0xa0
    // * 8 / 256 = 5, where clamping to 0xff would give 7.
    constexpr struct {
        u32 port, steps, position;
    } cases[] = {{0x00, 12, 0},        {0x80, 12, 6}, {0xff, 12, 11}, {0x1ff, 12, 11},
                 {0xffffffff, 12, 11}, {0x1a0, 8, 5}, {0xff, 8, 7}};
    for (const auto& c : cases) EXPECT_EQ(rotary_position(c.port, c.steps), c.position) << c.port;
}

TEST(Vocabulary, AStepBudgetEndsAnEndlessList) {
    int steps = 0;
    // take() succeeds exactly 100 times and then refuses, which is what ends the loop.
    StepBudget budget{100};
    while (budget.take()) ++steps;  // a list whose end the program never wrote
    EXPECT_EQ(steps, 100);
    EXPECT_TRUE(budget.spent());
}

// Whole entries only: the bytes after the last whole one are no sprite.
TEST(Vocabulary, SpriteWalksVisitWholeEntriesInOrder) {
    const u8 ram[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const auto walk = [&](SpriteWalk how) {
        std::vector<int> seen;
        walk_sprites<3>(
            std::span(ram),
            [&](std::span<const u8, 3> entry, u32 number) {
                seen.push_back(entry[0]);
                seen.push_back(int(number));
            },
            how);
        return seen;
    };
    // Each pair is an entry's first byte and its number; byte 9 is left over. The number is the
    // place in RAM, so it stays with its entry when the walk runs backwards.
    EXPECT_THAT(walk({}), ElementsAre(0, 0, 3, 1, 6, 2));
    EXPECT_THAT(walk({.backwards = true}), ElementsAre(6, 2, 3, 1, 0, 0));
    // The count of 5 is cut to the two entries left from entry 1 on, and a first entry past the
    // end, as in the next check, visits nothing.
    EXPECT_THAT(walk({.first = 1, .count = 5, .backwards = true}), ElementsAre(6, 2, 3, 1));
    EXPECT_THAT(walk({.first = 3}), ElementsAre());

    int entries = 0;
    // The visitor may leave out the number. Ten bytes hold two entries of four.
    walk_sprites<4>(std::span(ram), [&](std::span<const u8, 4>) { ++entries; });
    EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace vesk
