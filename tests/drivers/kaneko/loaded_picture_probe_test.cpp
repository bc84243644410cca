// The Kaneko boards and the Sun Electronics boards beside them: what the program's writes have
// made of the picture (a layer's tiles and its flip, a scroll, a bank of tiles or colours, a
// bitmap drawn a pixel a write or by a blitter) comes back with a loaded state, however the run
// went on after the save, and stands through a machine reset.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Write {
    int cpu;
    u32 address;
    u16 value;
    enum Kind { byte, word, port } kind = byte;
};

struct LoadRow {
    const char* game;
    std::vector<Write> saved, after;  // what the program writes before the save, then after it
    u32 palette = 0;                  // palette RAM that the program fills first, 0x800 words
};

constexpr auto W = Write::word;
constexpr auto P = Write::port;

// Arabian's colour bank goes out through the AY-8910's port A.
std::vector<Write> arabian_bank(u8 bank) {
    return {{0, 0xc800, 7, P},  {0, 0xca00, 0xc0, P},
            {0, 0xc800, 14, P}, {0, 0xca00, u16(bank << 3), P},
            {0, 0xe000, 0x0f},  {0, 0x8528, 0x5a}};  // and a pixel to colour
}

// A Shanghai III object of code 0x42 at (x, y), drawn at once.
std::vector<Write> shangha3_object(u16 x, u16 y) {
    return {{0, 0x300002, 0x42, W},  {0, 0x300004, u16(x << 4), W}, {0, 0x300006, u16(y << 4), W},
            {0, 0x30000a, 3, W},     {0, 0x30000c, 15, W},          {0, 0x30000e, 15, W},
            {0, 0x300014, 0x100, W}, {0, 0x30001a, 0x100, W},       {0, 0x200008, 0, W}};
}

// clang-format off
const LoadRow load_rows[] = {
    {"shogwarr", {{0, 0x600420, 5 << 2, W}, {0, 0x600422, 0x42, W}},
                 {{0, 0x600420, 6 << 2, W}, {0, 0x600422, 0x43, W}}, 0x380000},
    {"mgcrystl", {{0, 0x800008, 0x1010, W}, {0, 0x680420, 5 << 2, W}, {0, 0x680422, 0x42, W}},
                 {{0, 0x680420, 6 << 2, W}, {0, 0x680422, 0x43, W}, {0, 0xb00008, 0x300, W}}, 0x500000},
    {"berlwall", {{0, 0x580000, 1, W}}, {{0, 0x580000, 0x22, W}}},
    {"gtmr",     {}, {{0, 0x700000, 3, W}}},
    {"sandscrp", {}, {{0, 0x100000, 1, W}, {0, 0x400420, 5 << 2, W}}, 0x600000},
    {"galpanic", {{0, 0x520000 + 2 * (20 * 256 + 10), 0x1234, W}},
                 {{0, 0x520000 + 2 * (20 * 256 + 10), 0x4321, W}}},
    {"ohmygod",  {{0, 0x400000, 0x81ec, W}}, {{0, 0x400000, 0x81f0, W}, {0, 0xd00000, 0x8000, W}}},
    {"powerins", {}, {{0, 0x100018, 1, W}, {0, 0x100014, 1, W}}},
    {"blmbycar", {}, {{0, 0x10c006, 8, W}, {0, 0x10c000, 5, W}}},
    {"airbustr", {{1, 0x00, 0x02, P}}, {{1, 0x00, 0x12, P}, {1, 0x04, 7, P}}},
    {"route16",  {{0, 0x4800, 0x01}, {0, 0x5000, 0x01}}, {{0, 0x4800, 0x02}, {0, 0x5000, 0x22}}},
    {"kangaroo", {{0, 0xe808, 0x0f}, {0, 0x8528, 0x9c}, {0, 0xe80a, 0x00}},
                 {{0, 0xe80a, 0x3f}, {0, 0xe809, 0x30}, {0, 0xe807, 9}}},
    {"arabian",  arabian_bank(0x18), arabian_bank(0x08)},
    {"markham",  {}, {{0, 0xe00c, 10}, {0, 0xe00e, 1}}},
    {"strnskil", {}, {{0, 0xd808, 0xe8}, {0, 0xd80a, 10}}},
    {"ikki",     {}, {{0, 0xe008, 4}, {0, 0xe00b, 10}}},
    {"goindol",  {}, {{0, 0xc810, 0x10}, {0, 0xc830, 5}}},
    {"shangha3", shangha3_object(100, 50), shangha3_object(200, 100)},
};
// clang-format on

void apply(BoardRig& board, const std::vector<Write>& writes) {
    for (const Write& w : writes) {
        switch (w.kind) {
        case Write::byte: board.write<u8>(w.address, u8(w.value), w.cpu); break;
        case Write::word: board.write<u16>(w.address, w.value, w.cpu); break;
        case Write::port: board.out(w.address, u8(w.value), w.cpu); break;
        }
    }
}

// The picture as the monitor shows it: each pixel's colour.
std::vector<Rgb> look() {
    std::vector<Rgb> colors;
    for (const u32 pen : draw_picture()) colors.push_back(palette_get_color(pen));
    return colors;
}

class LoadedPicture : public testing::TestWithParam<LoadRow> {};

TEST_P(LoadedPicture, ComesBackAsTheSavedRunShowedIt) {
    const LoadRow& row = GetParam();
    BoardRig board(row.game);
    for (u32 i = 0; row.palette && i < 0x800; ++i)
        board.write<u16>(row.palette + 2 * i, u16(i * 0x9e37 + 0x1234));
    apply(board, row.saved);
    const std::vector<Rgb> saved = look();
    const std::vector<u8> state = state_image_save();
    apply(board, row.after);
    ASSERT_NE(look(), saved) << "the later writes change the picture";
    ASSERT_TRUE(state_image_load(state));
    EXPECT_TRUE(look() == saved);
}

// A machine reset in the middle of the run leaves the picture as it stood: no board's reset steps
// touch its video, but Air Buster's, which sets its video CPU's bank and with it the flip upright;
// and on Arabian the AY-8910's own reset turns its port A, the colour bank's lines, to an input,
// which they read as all ones until the program writes the port again.
TEST_P(LoadedPicture, AResetLeavesItAsItStood) {
    const LoadRow& row = GetParam();
    BoardRig board(row.game);
    for (u32 i = 0; row.palette && i < 0x800; ++i)
        board.write<u16>(row.palette + 2 * i, u16(i * 0x9e37 + 0x1234));
    apply(board, row.saved);
    apply(board, row.after);
    const std::vector<Rgb> before = look();
    request_machine_reset();
    board.run_frames(1);
    const std::string_view game = row.game;
    if (game == "airbustr" || game == "arabian") {
        EXPECT_NE(look(), before);
    } else {
        EXPECT_TRUE(look() == before);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, LoadedPicture, testing::ValuesIn(load_rows),
                         [](const auto& test) { return std::string(test.param.game); });

}  // namespace
}  // namespace vesk
