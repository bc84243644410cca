// The Konami 6809 and KONAMI CPU boards' windows that show one of two or three memories, as a
// select bit chooses: a palette, plain RAM, a co-processor's RAM, a K051316's RAM or the tile
// chip. Each memory is written through the window under its select, at the window's first and
// last byte, with a value of its own; each then reads back under its select, the others' writes
// having gone elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cpu/konami/konami.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

using Select = std::function<void(BoardRig&)>;

Select byte_to(u32 address, u8 value) {
    return [=](BoardRig& b) { b.write(address, value); };
}
Select lines(u8 value) {
    return [=](BoardRig&) { konami_line_control_callback(value); };
}
Select both(Select first, Select second) {
    return [=](BoardRig& b) {
        first(b);
        second(b);
    };
}

struct Memory {
    const char* what;
    Select select;
};

struct Row {
    const char* game;
    u32 first, last;
    std::vector<Memory> memories;
};

TEST(KonamiBankedRam, EachSelectShowsItsOwnMemoryThroughTheWindow) {
    const Row rows[] = {
        // Combat School: 0x0410 bit 6 picks circuit 1's tile page and scroll RAM; the bootleg's
        // 0x0500 bit 6 its page.
        {"combasc",
         0x2000,
         0x3fff,
         {{"circuit 0", byte_to(0x0410, 0x00)}, {"circuit 1", byte_to(0x0410, 0x40)}}},
        {"combasc",
         0x0020,
         0x005f,
         {{"circuit 0", byte_to(0x0410, 0x00)}, {"circuit 1", byte_to(0x0410, 0x40)}}},
        {"combascb",
         0x2000,
         0x3fff,
         {{"circuit 0", byte_to(0x0500, 0x00)}, {"circuit 1", byte_to(0x0500, 0x40)}}},
        // Jackal: 0x001c bit 4 shows the second page at 0x0020-0x2fff (its rows meeting at 0x0060),
        // bit 3 at 0x3000-0x3fff.
        {"jackal",
         0x0020,
         0x2fff,
         {{"first page", byte_to(0x001c, 0x00)}, {"second page", byte_to(0x001c, 0x10)}}},
        {"jackal",
         0x005f,
         0x0060,
         {{"first page", byte_to(0x001c, 0x00)}, {"second page", byte_to(0x001c, 0x10)}}},
        {"jackal",
         0x3000,
         0x3fff,
         {{"first page", byte_to(0x001c, 0x00)}, {"second page", byte_to(0x001c, 0x08)}}},
        // Super Contra: 0x1f80 bit 4 clear the palette, set the RAM.
        {"scontra",
         0x5800,
         0x5fff,
         {{"palette", byte_to(0x1f80, 0x00)}, {"RAM", byte_to(0x1f80, 0x10)}}},
        // Thunder Cross: the 0x1f80 register's bit 0 the RAM, else bit 4 the co-processor RAM
        // (stored while 0x1f98 bit 1 enables it), else the palette.
        {"thunderx",
         0x5800,
         0x5fff,
         {{"RAM", byte_to(0x1f80, 0x01)},
          {"co-processor RAM", both(byte_to(0x1f98, 0x02), byte_to(0x1f80, 0x10))},
          {"palette", byte_to(0x1f80, 0x00)}}},
        // Gang Busters: 0x1f80 bit 0 clear the palette; Block Hole: the lines' bit 5 clear the
        // palette; Aliens: 0x5f88 bit 5 set the palette (a window of 1 KB).
        {"gbusters",
         0x5800,
         0x5fff,
         {{"palette", byte_to(0x1f80, 0x00)}, {"RAM", byte_to(0x1f80, 0x01)}}},
        {"blockhl", 0x5800, 0x5fff, {{"palette", lines(0x80)}, {"RAM", lines(0xa0)}}},
        {"aliens",
         0x0000,
         0x03ff,
         {{"palette", byte_to(0x5f88, 0x20)}, {"RAM", byte_to(0x5f88, 0x00)}}},
        // S.P.Y.: 0x3f90 bits 4-5: bit 4 the palette, else bit 5 the co-processor RAM (bit 7
        // enabling it), else the work RAM.
        {"spy",
         0x0000,
         0x07ff,
         {{"palette", byte_to(0x3f90, 0x10)},
          {"co-processor RAM", byte_to(0x3f90, 0xa0)},
          {"work RAM", byte_to(0x3f90, 0x00)}}},
        // '88 Games: the lines' bit 4 the 2 KB RAM, else the K051316's RAM.
        {"88games", 0x3800, 0x3fff, {{"RAM", lines(0x18)}, {"K051316 RAM", lines(0x08)}}},
        // Bottom of the Ninth: 0x1f90 bit 5 the tile chip's window at the same offset (at 0x0000)
        // or 0x2000 on (at 0x2000); else the K051316's RAM, or the palette.
        {"bottom9",
         0x0000,
         0x07ff,
         {{"the tile chip", byte_to(0x1f90, 0x20)}, {"K051316 RAM", byte_to(0x1f90, 0x00)}}},
        {"bottom9",
         0x2000,
         0x27ff,
         {{"the tile chip", byte_to(0x1f90, 0x20)}, {"palette", byte_to(0x1f90, 0x00)}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " at " + std::to_string(row.first));
        BoardRig board(row.game);
        const auto value = [](size_t memory, bool last) { return u8(0x31 + 0x22 * memory + last); };
        for (size_t m = 0; m < row.memories.size(); ++m) {
            row.memories[m].select(board);
            board.write(row.first, value(m, false));
            board.write(row.last, value(m, true));
        }
        for (size_t m = 0; m < row.memories.size(); ++m) {
            row.memories[m].select(board);
            EXPECT_EQ(board.read(row.first), value(m, false)) << row.memories[m].what;
            EXPECT_EQ(board.read(row.last), value(m, true)) << row.memories[m].what << ", last";
        }
    }
}

}  // namespace
}  // namespace vesk
