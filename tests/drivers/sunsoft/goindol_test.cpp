#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The program's pages: byte 0 of each 16 KB page from 0x10000 on holds its number.
void numbered_pages(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.entry->offset != 0x10000) return;
    for (u32 page = 0; page < 4; ++page) bytes[page * 0x4000] = u8(0xa0 + page);
}

TEST(Goindol, BitsZeroAndOneOfTheBankChooseTheProgramPage) {
    BoardRig board("goindol", numbered_pages);
    for (const u8 data : {0x00, 0x03, 0x12, 0xfd}) {
        board.write(0xc810, data);
        EXPECT_EQ(board.read(0x8000), 0xa0 + (data & 3)) << int(data);
    }
}

}  // namespace
}  // namespace vesk
