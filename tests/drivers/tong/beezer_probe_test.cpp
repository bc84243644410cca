// Beezer: the pixels two to a byte, the colour bytes' weights, the window's ROM banks and I/O, the
// latch between the two VIAs both ways, the DAC's level, and the picture and bank after a state
// load, worked out from the board's own description.
#include <gtest/gtest.h>

#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

// Byte o: column o & 0xff, the high nibble at row 2 (o >> 8), the low one below it.
TEST(BeezerProbe, PixelsAndColours) {
    BoardRig board("beezer");
    const std::tuple<u32, u8, int, int> writes[] = {
        {0x1234, 0xa5, 0x34, 0x24}, {0x0800, 0x3c, 0x00, 0x10}, {0x97ff, 0x71, 0xff, 0x12e}};
    for (const auto& [offset, data, x, y] : writes) board.write(offset, data);
    board.draw();
    for (const auto& [offset, data, x, y] : writes) {
        EXPECT_EQ(board.color_at(x, y), u32(data >> 4)) << std::hex << offset;
        EXPECT_EQ(board.color_at(x, y + 1), u32(data & 0x0f)) << std::hex << offset;
    }

    // Red 38, 80, 137 from bits 0-2, green the same from bits 3-5, blue 95 and 160 from 6-7.
    board.write(0xd000, 0x00);
    const std::pair<u8, Rgb> colours[] = {{0xff, {255, 255, 255}},
                                          {0x40, {0, 0, 95}},
                                          {0x12, {80, 80, 0}},
                                          {0x85, {175, 0, 160}},
                                          {0x28, {0, 175, 0}}};
    for (u32 n = 0; n < std::size(colours); ++n) {
        board.write(0xc800 + n, colours[n].first);
        EXPECT_EQ(palette_get_color(n), colours[n].second) << std::hex << int(colours[n].first);
    }
    board.write(0xc800 + 16, 0x00);
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 255, 255})) << "offsets from 16 go nowhere";
}

// Each 4 KB of the banked ROMs reads as its own number: 0x10000 + 0x2000 (data & 7), and 0x1000
// more with bit 3.
TEST(BeezerProbe, TheWindowsBanksAndAStateLoad) {
    BoardRig board("beezer", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x10000) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8((0x10000 + i) >> 12);
    });
    const std::pair<u8, u8> banks[] = {{0x01, 0x12}, {0x09, 0x13}, {0x05, 0x1a}, {0x0f, 0x1f}};
    for (const auto& [data, page] : banks) {
        board.write(0xd000, data);
        EXPECT_EQ(board.read(0xc000), page) << std::hex << int(data);
        EXPECT_EQ(board.read(0xcfff), page) << std::hex << int(data);
    }
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0xe000, 0x0d); }, [&] { board.write(0xffff, 0x03); },
        [&] { return std::vector<u32>{board.read(0xc000)}; });
}

// The main VIA's port A loads the latch from the ports (select 3 all ones, bit 2 set nothing);
// its port B drives the latch that the sound VIA's port A reads, and the sound VIA's port A
// drives the latch that the main VIA's port B reads.
TEST(BeezerProbe, TheLatchBetweenTheVias) {
    BoardRig board("beezer");
    set_port(0, 0x5a);
    set_port(3, 0xc3);
    board.write(0xd000, 0x00);
    board.write(0xce03, 0xff);
    const std::pair<u8, u8> loads[] = {{0x08, 0x5a}, {0x0b, 0xff}, {0x0a, 0xc3}, {0x0c, 0xc3}};
    for (const auto& [select, latch] : loads) {
        board.write(0xce01, select);
        EXPECT_EQ(board.read(0xce00), latch) << "select " << int(select);
    }

    board.write(0xce02, 0xff);
    board.write(0xce00, 0x96);
    EXPECT_EQ(board.read(0x1801, sound_cpu), 0x96) << "the sound VIA's port A";
    EXPECT_EQ(board.read(0x1800, sound_cpu), 0xff) << "the sound VIA's port B";
    board.write(0xce02, 0x00);
    board.write(0x1803, 0xff, sound_cpu);
    board.write(0x1801, 0x69, sound_cpu);
    EXPECT_EQ(board.read(0xce00), 0x69);
    expect_channel_levels({{{"DAC #0", 100}}});
}

TEST(BeezerProbe, ALoadedStateShowsTheSavedPixels) {
    BoardRig board("beezer");
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0x1234, 0xa5); }, [&] { board.write(0x1234, 0x5a); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(0x34, 0x24), board.color_at(0x34, 0x25)};
        });
}

// The FIRQ is held over the last 8 of the frame's 128 lines. The program here maps the I/O chips,
// opens the FIRQ and, in its handler, gathers the line reads at 0xca00 (counters 0x78-0x7f read
// 0xf0-0xfc) by OR at 0x0101, and counts at 0x0102 the reads of lines 2 to 0x76 (0x04-0xec), which
// no FIRQ should see; one taken on the last line may read the next frame's first.
TEST(BeezerProbe, TheFirqComesInTheLastEightLines) {
    BoardRig board(
        "beezer", region_with(REGION_TYPE_CPU1,
                              {{0xd000,
                                {0x10, 0xce, 0x04, 0x00, 0x4f, 0xb7, 0xd0, 0x00, 0x7f, 0x01, 0x01,
                                 0x7f, 0x01, 0x02, 0x1c, 0xbf, 0x20, 0xfe}},
                               {0xd020, {0x34, 0x02, 0xb6, 0xca, 0x00, 0xba, 0x01, 0x01, 0xb7, 0x01,
                                         0x01, 0xb6, 0xca, 0x00, 0x81, 0x04, 0x25, 0x07, 0x81, 0xec,
                                         0x22, 0x03, 0x7c, 0x01, 0x02, 0x35, 0x02, 0x3b}},
                               {0xfff6, {0xd0, 0x20}},
                               {0xfffe, {0xd0, 0x00}}}));
    board.run_frames(3);
    EXPECT_EQ(board.read(0x0101), 0xfc) << "taken in the last lines";
    EXPECT_EQ(board.read(0x0102), 0x00) << "and in none before them";
}

// The line counter's bit 4 drives the main VIA's CA2: over a frame of 128 lines it falls four
// times, each fall setting the CA2 flag (bit 0) of the VIA's interrupt flags, cleared by a write.
TEST(BeezerProbe, TheLineCounterDrivesTheMainViasCa2) {
    BoardRig board("beezer");
    board.write(0xd000, 0x00);
    board.write(0xce0c, 0x00);  // CA2 an input, taken on its falling edge
    board.write(0xce0d, 0x7f);
    EXPECT_EQ(board.read(0xce0d) & 0x01, 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xce0d) & 0x01, 0x01);
}

// The I/O window's rows at their first and last byte and the byte past each: a colour byte 0xff
// (white) at 0xc800 and 0xc80f sets colours 0 and 15, and at 0xc7ff (the watchdog's last byte) or
// 0xc810 nothing; the main VIA's 16 registers repeat from 0xce00 to 0xcfff (its data direction
// register A, 3, written at 0xcfe3 reads back at 0xce03), and a write at 0xcdf3, below them,
// reaches no register.
TEST(BeezerProbe, EachIoRowAtItsEdges) {
    struct Case {
        u32 address;
        u32 colour;
        bool sets;
    } const colours[] = {
        {0xc800, 0, true}, {0xc80f, 15, true}, {0xc7ff, 15, false}, {0xc810, 0, false}};
    for (const Case& c : colours) {
        BoardRig board("beezer");
        board.write(0xd000, 0x00);
        board.write(0xc800 + c.colour, 0x00);
        board.write(c.address, 0xff);
        EXPECT_EQ(palette_get_color(c.colour) == (Rgb{255, 255, 255}), c.sets)
            << std::hex << c.address;
    }
    BoardRig board("beezer");
    board.write(0xd000, 0x00);
    board.write(0xcfe3, 0x5a);
    EXPECT_EQ(board.read(0xce03), 0x5a) << "the registers repeat to the window's end";
    board.write(0xcdf3, 0xa5);
    EXPECT_EQ(board.read(0xcff3), 0x5a) << "below the VIA's rows";
}

}  // namespace
}  // namespace vesk
