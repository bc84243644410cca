// Every input port of Data East's boards from Karate Champ to Act-Fancer, read where the board's
// map reads it; and Break Thru's, Fire Trap's and Act-Fancer's scroll and control writers, each
// byte at its offset.
#include <gtest/gtest.h>

#include <vector>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/port_reads.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

TEST(DecoEarlyPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    expect_port_reads("kchamp", {{0x80, 3, false, true},
                                 {0x90, 0, false, true},
                                 {0x98, 1, false, true},
                                 {0xa0, 2, false, true}});
    expect_port_reads("kchampvs", {{0x00, 0, false, true},
                                   {0x40, 1, false, true},
                                   {0x80, 2, false, true},
                                   {0xc0, 3, false, true}});
    expect_port_reads("firetrap",
                      {{0xf010, 0}, {0xf011, 1}, {0xf012, 2}, {0xf013, 3}, {0xf014, 4}});
    expect_port_reads("brkthru", {{0x1800, 0}, {0x1801, 1}, {0x1802, 3}, {0x1803, 2}});
    expect_port_reads("brkthruj", {{0x1800, 0}, {0x1801, 1}, {0x1802, 3}, {0x1803, 2}});
    expect_port_reads("darwin", {{0x0800, 0}, {0x0801, 1}, {0x0802, 3}, {0x0803, 2}});
    for (const char* game : {"shootout", "shootouj"}) {
        expect_port_reads(
            game, {{0x1000, 0, true}, {0x1001, 1, true}, {0x1002, 2, true}, {0x1003, 3, true}});
    }
    expect_port_reads("sidepckt", {{0x3000, 0}, {0x3001, 1}, {0x3002, 2}, {0x3003, 3}});
    expect_port_reads("exprraid", {{0x1800, 1}, {0x1801, 2}, {0x1802, 3}, {0x1803, 4}});
    expect_port_reads("pcktgal", {{0x1800, 0}, {0x1a00, 1}, {0x1c00, 2}});
    expect_port_reads(
        "actfancr",
        {{0x130000, 0}, {0x130001, 1}, {0x130002, 3}, {0x130003, 4}, {0x140000, 2}, {0x140001, 2}});
}

// Trio The Punch reads its ports through one address, the select register naming them: 0-4 give
// ports 0, 1, 3, 4 and 2, any other value 0xff.
TEST(DecoEarlyPorts, TrioThePunchsSelectNamesEachPort) {
    BoardRig board("triothep");
    for (int port = 0; port < 5; ++port) set_port(port, port_probe_values[port]);
    constexpr int ports[] = {0, 1, 3, 4, 2};
    for (u8 select = 0; select < 7; ++select) {
        board.write(0x1ff000, select);
        const u16 mask = select < 5 ? named_bits(ports[select]) & 0xff : 0xff;
        const u16 expected = select < 5 ? port_probe_values[ports[select]] : 0xff;
        EXPECT_EQ(board.read(0x1ff000) & mask, expected & mask) << "select " << int(select);
    }
}

// The scroll writers that choose by offset: Break Thru's at 0x1800-0x1801 (Darwin 4078's at
// 0x0800-0x0801), offset 0 the scroll's low byte, offset 1 its ninth bit (bit 7) with the
// background's colour base (bits 2-4, as (byte >> 2) & 0x0e) and the flip (bit 6); Fire Trap's at
// f008-f00f, a low and a high byte for background 1's x, its y, background 2's x and its y. Each
// address is written with a value of its own, then those beside the writers, and the registers are
// read from the saved state.
TEST(DecoEarlyPorts, EachScrollWriterTakesTheByteItsOffsetNames) {
    const auto bytes_of = [](const std::vector<u8>& image, const char* entry, size_t count) {
        const size_t at = state_entry_offset(image, entry);
        if (at + count > image.size()) return std::vector<u8>{};
        return std::vector<u8>(image.begin() + long(at), image.begin() + long(at + count));
    };
    for (const auto& [game, base] : {std::pair{"brkthru", 0x1800u}, {"darwin", 0x0800u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write(base, 0x34);
        board.write(base + 1, 0xcf);
        board.write(base - 1, 0x99);
        board.write(base + 2, 0x55);
        board.write(base + 3, 0x00);
        std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<u16>(image, "brkthru 0 0"), 0x134);
        EXPECT_EQ(state_entry<u8>(image, "brkthru 0 1"), 0x02);
        EXPECT_EQ(state_entry<u8>(image, "brkthru 0 2"), 0x40);
        board.write(base + 1, 0x00);
        image = state_image_save();
        EXPECT_EQ(state_entry<u16>(image, "brkthru 0 0"), 0x034);
        EXPECT_EQ(state_entry<u8>(image, "brkthru 0 2"), 0x00);
    }
    {
        BoardRig board("firetrap");
        for (u32 i = 0; i < 8; ++i) board.write(0xf008 + i, u8(0x11 * (i + 1)));
        board.write(0xf007, 0xe7);
        board.write(0xf010, 0xf0);
        EXPECT_EQ(bytes_of(state_image_save(), "firetrap 0 0", 8),
                  (std::vector<u8>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
    }

    // Act-Fancer's and Trio The Punch's two blocks of 32 control bytes, the playfield's at
    // 0x060000 and the text's at 0x070000 (Trio The Punch's at 0x040000), each byte at its offset;
    // the byte past each block leaves it.
    for (const auto& [game, text] : {std::pair{"actfancr", 0x070000u}, {"triothep", 0x040000u}}) {
        SCOPED_TRACE(game);
        BoardRig rig(game);
        std::vector<u8> playfield, characters;
        for (u32 i = 0; i < 32; ++i) {
            playfield.push_back(u8(0x40 + i));
            characters.push_back(u8(0xa0 + i));
            rig.write(0x060000 + i, playfield.back());
            rig.write(text + i, characters.back());
        }
        rig.write(0x060020, 0x01);
        rig.write(text + 0x20, 0x02);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(bytes_of(image, "video 0 0", 32), playfield);
        EXPECT_EQ(bytes_of(image, "video 0 1", 32), characters);
    }
}

}  // namespace
}  // namespace vesk
