// Namco NA-1: the blitter's sources and destinations, the data ROMs seen twice in their 8 MB
// window, and the answers that stand in for the microcontroller.
#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "core/rom_loader.h"
#include "drivers/namco/namco_boards.h"

namespace vesk {
namespace {

// Every byte of the ROMs different from its neighbours.
void counting_rom(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 7 + file.entry->offset + 1);
}

constexpr u32 vreg = 0xefff00;

// A blit of `bytes` from `source` to `destination`, rows of 0x1000 bytes on both sides.
void blit(BoardRig& board, u32 source, u32 destination, u16 bytes, u16 window = 0) {
    const u16 parameters[] = {0,
                              1,
                              0,
                              0,
                              1,
                              0,
                              window,
                              u16(source / 2 >> 16),
                              u16(source / 2),
                              u16(destination / 2 >> 16),
                              u16(destination / 2),
                              bytes};
    for (u32 n = 0; n < std::size(parameters); ++n) board.write<u16>(vreg + 2 * n, parameters[n]);
    board.write<u16>(vreg + 2 * 12, 0);
}

TEST(Namcona1Blitter, CopiesFromTheDataRomsAndTheirMirror) {
    StoppedBoard board("bkrtmaq", counting_rom);
    const u16 first = board.read<u16>(0x400000), second = board.read<u16>(0x400002);
    EXPECT_NE(first, second);
    EXPECT_EQ(board.read<u16>(0x800000), first) << "4 MB of ROM in an 8 MB window";
    blit(board, 0x800000, 0xff8000, 3);  // an odd count copies one more byte
    EXPECT_EQ(board.read<u16>(0xff8000), first);
    EXPECT_EQ(board.read<u16>(0xff8002), second);
    EXPECT_EQ(board.read<u16>(0xff8004), 0);
}

TEST(Namcona1Blitter, ALowDestinationIsGraphicsRamAndTheScrollRamIsRefused) {
    StoppedBoard board("bkrtmaq", counting_rom);
    board.write<u16>(0x001000, 0x1234);
    blit(board, 0x001000, 0x000200, 2, 2);  // the character window
    board.write<u16>(vreg + 2 * 6, 2);
    EXPECT_EQ(board.read<u16>(0xf40200), 0x1234);

    board.write<u16>(0xffe000, 0x5555);
    blit(board, 0x001000, 0xffe000, 2);
    EXPECT_EQ(board.read<u16>(0xffe000), 0x5555);
}

// Each source and destination range at its first and last word, and the word past it: a blit of
// two words whose second falls outside its source or destination ends there, the second
// destination word keeping what it held. A destination below 0xf00000 lies in the graphics
// window, 0xf40000 higher; the shape window takes no word past its 0x4000th and goes on.
TEST(Namcona1Blitter, EachSourceAndDestinationEndsWhereItsRangeDoes) {
    enum Seen { copied, kept, zero, unread };
    struct Row {
        u32 source, destination;
        u16 window;
        Seen first, second;
    };
    constexpr Row rows[] = {
        {0x000ffe, 0xff8000, 0, kept, kept},     {0x001000, 0xff8000, 0, copied, copied},
        {0x07fffe, 0xff8000, 0, copied, kept},   {0x080000, 0xff8000, 0, kept, kept},
        {0x3ffffe, 0xff8000, 0, kept, kept},     {0x400000, 0xff8000, 0, copied, copied},
        {0xbffffe, 0xff8000, 0, copied, copied}, {0xc00000, 0xff8000, 0, copied, copied},
        {0xdffffe, 0xff8000, 0, copied, kept},   {0xe00000, 0xff8000, 0, kept, kept},
        {0x001000, 0xf00000, 0, copied, copied}, {0x001000, 0xf01ffe, 0, copied, unread},
        {0x001000, 0xf40000, 2, copied, copied}, {0x001000, 0xf7fffe, 2, copied, unread},
        {0x001000, 0x000000, 2, copied, copied}, {0x001000, 0x03fffe, 2, copied, unread},
        {0x001000, 0xf47ffe, 3, copied, zero},   {0x001000, 0xff0000, 0, copied, copied},
        {0x001000, 0xff7ffe, 0, copied, copied}, {0x001000, 0xffdffe, 0, copied, kept},
        {0x001000, 0xffe000, 0, kept, kept},     {0x001000, 0xffeffe, 0, kept, kept},
        {0x001000, 0xfffffe, 0, copied, unread}, {0x001000, 0xeffffc, 0, kept, kept},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.source << " to " << row.destination);
        StoppedBoard board("bkrtmaq", counting_rom);
        board.write<u16>(0x001000, 0x1357);
        board.write<u16>(0x001002, 0x2468);
        board.write<u16>(0x07fffe, 0x9bdf);
        const u32 seen_at = row.destination < 0xf00000 && row.destination != 0xeffffc
                                ? row.destination + 0xf40000
                                : row.destination;
        const u16 words[] = {board.read<u16>(row.source), board.read<u16>(row.source + 2)};
        board.write<u16>(vreg + 2 * 6, row.window);
        for (const u32 n : {0u, 1u}) {
            if ((n == 0 ? row.first : row.second) == kept)
                board.write<u16>(seen_at + 2 * n, 0xa5a5);
        }
        blit(board, row.source, row.destination, 4, row.window);
        board.write<u16>(vreg + 2 * 6, row.window);
        for (const u32 n : {0u, 1u}) {
            const Seen seen = n == 0 ? row.first : row.second;
            const u16 value = board.read<u16>(seen_at + 2 * n);
            if (seen == copied) {
                EXPECT_EQ(value, words[n]) << "word " << n;
            } else if (seen == kept) {
                EXPECT_EQ(value, 0xa5a5) << "word " << n;
            } else if (seen == zero) {
                EXPECT_EQ(value, 0) << "word " << n;
            }
        }
    }
}

void set_port(u32 type, bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == input_type(type)) entry.default_value = held ? entry.mask : 0;
    }
}

TEST(Namcona1Mcu, TinklePitFoldsTheButtonsAndStartsIntoPlayerOne) {
    StoppedBoard board("tinklpit");
    set_port(IPT_START1, true);   // bit 7 of port 1
    set_port(IPT_BUTTON2, true);  // bit 5 of every player's port
    board.run_frames(1);
    // Port 1 = 0xa0: bit 5 reads as 0x20, the start of player 1 as 0x80.
    EXPECT_EQ(board.read<u16>(0x000fc2), 0xa0a0);
    EXPECT_EQ(board.read<u16>(0x000fc4), 0x2020) << "only player 1's word has the starts";
}

TEST(Namcona1Mcu, ACoinHeldIsCountedOnce) {
    StoppedBoard board("bkrtmaq");
    set_port(IPT_COIN1, true);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x000fd4), 0x0100);
    EXPECT_EQ(board.read<u16>(0x000fd6), 0x0000);
    EXPECT_EQ(board.read<u16>(0x000fd4), 0x0100) << "still held";
    set_port(IPT_COIN1, false);
    board.run_frames(1);
    board.read<u16>(0x000fd6);
    set_port(IPT_COIN1, true);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x000fd4), 0x0200);
}

TEST(Namcona1Nvram, ExvaniaStartsWithItsRevisionAndSettings) {
    StoppedBoard board("exvania");
    EXPECT_EQ(board.read<u16>(0xe00000), '0');
    EXPECT_EQ(board.read<u16>(0xe00000 + 2 * 15), '5');
    EXPECT_EQ(board.read<u16>(0xe00000 + 2 * 0x11), 1);
    EXPECT_EQ(board.read<u16>(0xe00000 + 2 * 0x29), 2);
}

}  // namespace
}  // namespace vesk
