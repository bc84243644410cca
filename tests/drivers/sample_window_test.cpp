// Boards that bank their samples by copying a bank of the sample ROM into the chip's window: a
// loaded state, and the program's writing the same bank again after it, leave the window as the
// run that saved the state had it, and so does a state saved before the first bank write.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every byte of the sample ROMs its own, so that no two banks agree.
void distinct_samples(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    // Program, graphics and other regions keep the pattern just written.
    if (file.region->region != REGION_TYPE_SOUND1 && file.region->region != REGION_TYPE_SOUND2)
        return;
    // The multiplication spreads the offset over the bits kept, and the xor mixes in the offset's
    // higher bits: byte 0 is 0x00, byte 1 is 0xbb and byte 0x100 is 0xcc.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((i * 0x9e3779b1u) >> 13 ^ i >> 8);
}

// How a board's program picks a bank: the CPU that writes, the address or port number, and the
// kind of write. A word goes out as 16 bits; a byte or port write carries the low 8 bits of the
// row's value.
struct BankWrite {
    int cpu;
    u32 address;
    enum Kind { word, byte, port } kind;
};

// The window is an offset and size within the region: 0x20000 and 0x20000 cover bytes 0x20000 to
// 0x3ffff. A board with two banked sample regions has a row for each, as pwrinst2 does.
struct WindowRow {
    const char* game;
    BankWrite bank;
    u16 first, second;  // two values of the bank register that fill the window differently
    int region;
    u32 window, size;
};

// clang-format off
const WindowRow window_rows[] = {
    {"ohmygod",  {0, 0x900000, BankWrite::word}, 0x0050, 0x0070, REGION_TYPE_SOUND1, 0x20000, 0x20000},
    {"naname",   {0, 0x900000, BankWrite::word}, 0x0005, 0x0007, REGION_TYPE_SOUND1, 0x20000, 0x20000},
    {"galpanic", {0, 0x900000, BankWrite::word}, 0x0500, 0x0700, REGION_TYPE_SOUND1, 0x30000, 0x10000},
    {"powerins", {0, 0x100030, BankWrite::word}, 0x0002, 0x0004, REGION_TYPE_SOUND1, 0x30000, 0x10000},
    {"blmbycar", {0, 0x70000c, BankWrite::word}, 0x0005, 0x0007, REGION_TYPE_SOUND1, 0x30000, 0x10000},
    {"peekaboo", {0, 0x100000, BankWrite::word}, 0x0092, 0x0094, REGION_TYPE_SOUND1, 0x20000, 0x20000},
    {"shocking", {0, 0x800180, BankWrite::word}, 0x0001, 0x0002, REGION_TYPE_SOUND1, 0x20000, 0x20000},
    {"zeropnt",  {0, 0x80018e, BankWrite::word}, 0x0100, 0x0000, REGION_TYPE_SOUND1, 0x20000, 0x20000},
    {"donpachi", {0, 0xb0002a, BankWrite::word}, 0x0002, 0x0003, REGION_TYPE_SOUND2, 0x00000, 0x40000},
    {"hotdogst", {1, 0x70,     BankWrite::port}, 0x0021, 0x0013, REGION_TYPE_SOUND1, 0x00000, 0x40000},
    {"pwrinst2", {1, 0x10,     BankWrite::port}, 0x0001, 0x0002, REGION_TYPE_SOUND1, 0x00000, 0x40000},
    {"pwrinst2", {1, 0x15,     BankWrite::port}, 0x0001, 0x0002, REGION_TYPE_SOUND2, 0x00000, 0x40000},
    {"battleg",  {1, 0xe006,   BankWrite::byte}, 0x0021, 0x0043, REGION_TYPE_SOUND1, 0x00000, 0x40000},
    {"batrider", {1, 0xc4,     BankWrite::port}, 0x0021, 0x0043, REGION_TYPE_SOUND2, 0x00000, 0x40000},
    {"bjtwin",   {0, 0x084028, BankWrite::word}, 0x0001, 0x0002, REGION_TYPE_SOUND2, 0x00000, 0x40000},
    {"macross2", {1, 0x91,     BankWrite::port}, 0x0001, 0x0002, REGION_TYPE_SOUND1, 0x00000, 0x40000},
    {"maniacsq", {0, 0x70000c, BankWrite::word}, 0x0002, 0x0003, REGION_TYPE_SOUND1, 0x30000, 0x10000},
    {"rpunch",   {1, 0xf400,   BankWrite::byte}, 0x0001, 0x0000, REGION_TYPE_SOUND1, 0x00000, 0x20000},
    {"pzlbowl",  {0, 0x400306, BankWrite::word}, 0x0005, 0x0006, REGION_TYPE_SOUND1, 0x60000, 0x20000},
};
// clang-format on

class SampleWindow : public testing::TestWithParam<WindowRow> {};

TEST_P(SampleWindow, ALoadedStateShowsTheWindowAsSaved) {
    const WindowRow& row = GetParam();
    BoardRig board(row.game, distinct_samples);
    // Returns a copy, since the region's bytes change under each bank write and load while the
    // earlier contents are still needed to compare.
    const auto window = [&] {
        const std::span<const u8> samples = region_bytes(row.region).subspan(row.window, row.size);
        return std::vector<u8>(samples.begin(), samples.end());
    };
    const auto select = [&](u16 value) {
        switch (row.bank.kind) {
        case BankWrite::word: board.write<u16>(row.bank.address, value, row.bank.cpu); break;
        case BankWrite::byte: board.write<u8>(row.bank.address, u8(value), row.bank.cpu); break;
        case BankWrite::port: board.out(row.bank.address, u8(value), row.bank.cpu); break;
        }
    };

    // Both must be taken before the first select, as they stand for a board whose program has
    // chosen no bank yet.
    const std::vector<u8> at_start = window();
    const std::vector<u8> before_any_bank = state_image_save();
    select(row.first);
    const std::vector<u8> first = window();
    // If the bank left the window as it was, the comparisons below would pass without showing
    // anything, so the test stops here.
    ASSERT_NE(first, at_start) << "the first bank fills the window";
    const std::vector<u8> first_saved = state_image_save();
    // Moves the window off the saved contents, so that the load has something to put back.
    select(row.second);
    ASSERT_NE(window(), first) << "the second bank fills it otherwise";

    ASSERT_TRUE(state_image_load(first_saved));
    EXPECT_TRUE(window() == first) << "after the load";
    // Writing the bank that the loaded state already has must change nothing, whether the board
    // copies it anew or finds it already chosen.
    select(row.first);
    EXPECT_TRUE(window() == first) << "the same bank again after the load";
    // The window holds another bank again before the early state is loaded, which must bring back
    // what the board started with, although no bank write stands behind it.
    select(row.second);
    ASSERT_TRUE(state_image_load(before_any_bank));
    EXPECT_TRUE(window() == at_start) << "a state saved before the first bank";
}

INSTANTIATE_TEST_SUITE_P(Boards, SampleWindow, testing::ValuesIn(window_rows),
                         [](const auto& test) {
                             // The index keeps the names unique, which GoogleTest requires: the
                             // two pwrinst2 rows become pwrinst2_10 and pwrinst2_11. Adding a row
                             // in the middle of the table renames those after it.
                             return std::string(test.param.game) + "_" + std::to_string(test.index);
                         });

}  // namespace
}  // namespace vesk
