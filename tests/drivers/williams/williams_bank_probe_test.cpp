// The Williams boards' bank decodes, each bank value's window at its first and last address and
// the first past it, with every ROM byte a value of its own: Defender's bank list over the I/O
// page, Blaster's sixteen ROM banks, and the second generation's eight banks.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

u8 numbered(u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }

RomFiller numbered_program() { return numbered_regions({REGION_TYPE_CPU1}, numbered); }

// Where a window's bytes come from: the ROM at a region offset, or RAM the test wrote.
struct Window {
    u32 first, last;
    long rom;  // the region offset behind `first`; -1: RAM
};

void expect_window(BoardRig& board, const Window& w, const char* what) {
    for (const u32 address : {w.first, w.last}) {
        if (w.rom < 0) {
            board.write(address, u8(address >> 4));
            EXPECT_EQ(board.read(address), u8(address >> 4))
                << what << std::hex << " at " << address;
        } else {
            EXPECT_EQ(board.read(address), numbered(u32(w.rom) + address - w.first))
                << what << std::hex << " at " << address;
        }
    }
}

// Defender: a write to 0xd000-0xdfff picks entry data & 7 of the bank list for 0xc000-0xcfff;
// entries above 0xffff are ROM, the others the I/O page. 0xd000 on is ROM at 0xd000.
TEST(WilliamsBankProbe, DefendersBankListPagesRomOrTheIoPage) {
    const long list[] = {0xc000, 0x10000, 0x11000, 0x12000, 0xc000, 0xc000, 0xc000, 0x13000};
    BoardRig board("defender", numbered_program());
    for (u8 bank = 0; bank < 16; ++bank) {
        SCOPED_TRACE(testing::Message() << "bank " << int(bank));
        board.write(0xdfff, bank);
        const long page = list[bank & 7];
        // The I/O page's own memory, away from its PIAs, palette and watchdog.
        if (page > 0xffff) {
            expect_window(board, {0xc010, 0xcfff, page + 0x10}, "page");
        } else {
            expect_window(board, {0xc010, 0xc3fb, -1}, "I/O page");
        }
        EXPECT_EQ(board.read(0xd000), numbered(0xd000));
    }
}

// Blaster: 0xc980 picks one of sixteen ROM banks for 0x0000-0x3fff while 0xc900 is nonzero, with
// the region's ROM at 0x4000 on; at 0 both windows are the video RAM.
TEST(WilliamsBankProbe, BlastersSixteenBanksAndItsRomEnable) {
    const long table[] = {0,       0x10000, 0x14000, 0x18000, 0x1c000, 0x20000, 0x24000, 0x28000,
                          0x2c000, 0x30000, 0x34000, 0x38000, 0x2c000, 0x30000, 0x34000, 0x38000};
    BoardRig board("blaster", numbered_program());
    for (u8 bank = 0; bank < 32; ++bank) {
        SCOPED_TRACE(testing::Message() << "bank " << int(bank));
        board.write(0xc900, 0);
        expect_window(board, {0x0000, 0x3fff, -1}, "video RAM");
        expect_window(board, {0x4000, 0x96ff, -1}, "video RAM");
        board.write(0xc980, bank);
        board.write(0xc900, 1);
        expect_window(board, {0x0000, 0x3fff, table[bank & 15]}, "bank 1");
        expect_window(board, {0x4000, 0x8fff, 0x4000}, "bank 2");  // its ROM ends at 0x8fff
    }
}

// The second generation's 0xc800: bank 0 shows the video RAM at 0x0000-0x7fff and 0x8000-0x87ff;
// banks 1-7 the ROM of the table at 0x0000-0x7fff, and at 0x8000-0x87ff the palette where
// bank & 3 is 3, else the video RAM; 0x8800-0x8fff is always the video RAM.
TEST(WilliamsBankProbe, TheSecondGenerationsEightBanks) {
    const long table[] = {-1, 0x10000, 0x20000, 0x10000, 0, 0x30000, 0x40000, 0x30000};
    BoardRig board("tshoot", numbered_program());
    for (u8 bank = 0; bank < 16; ++bank) {
        SCOPED_TRACE(testing::Message() << "bank " << int(bank));
        board.write(0xc800, 0);
        expect_window(board, {0x0000, 0x7fff, -1}, "video RAM");
        expect_window(board, {0x8000, 0x87ff, -1}, "video RAM");
        board.write(0x87ff, 0xa5);  // the video RAM's own, in bank 0
        board.write(0xc800, bank);
        expect_window(board, {0x0000, 0x7fff, table[bank & 7]}, "bank 1");
        expect_window(board, {0x8800, 0x8fff, -1}, "bank 3");
        if ((bank & 3) == 3) {
            board.write(0x87ff, 0x5a);  // the palette's
            board.write(0xc800, 0);
            EXPECT_EQ(board.read(0x87ff), 0xa5) << "the video RAM under the palette";
        } else {
            EXPECT_EQ(board.read(0x87ff), 0xa5) << "bank 2, the video RAM";
        }
    }
}

}  // namespace
}  // namespace vesk
