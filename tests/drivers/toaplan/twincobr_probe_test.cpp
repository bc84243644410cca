// Wardner's main Z80 window at 0x8000 with bank 0: each part of it reads its own memory, from its
// first address to its last, and the part past it reads the next.
#include <gtest/gtest.h>

#include "core/bus.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(WardnerProbe, TheBankZeroWindowReadsEachMemoryInItsOwnRange) {
    BoardRig board("wardner");
    board.out(0x70, 0);  // bank 0: the RAM view
    // A value of its own at the first and last byte of each memory behind the window.
    const std::pair<u32, u8> writes[] = {
        {0x8000, 0x11}, {0x8fff, 0x12},  // sprite RAM
        {0xa000, 0x21}, {0xadff, 0x22},  // palette
        {0xae00, 0x31}, {0xafff, 0x32},  // RAM
        {0xc000, 0x41}, {0xc7ff, 0x42},  // shared RAM
    };
    for (const auto& [address, data] : writes) board.write(address, data);
    struct Row {
        u32 address;
        u8 expected;
        const char* what;
    };
    const Row rows[] = {
        {0x8000, 0x11, "the first sprite byte"},
        {0x8fff, 0x12, "the last sprite byte"},
        {0xa000, 0x21, "the first palette byte"},
        {0xadff, 0x22, "the last palette byte"},
        {0xae00, 0x31, "the first byte of the RAM past the palette"},
        {0xafff, 0x32, "its last byte"},
        {0xbfff, 0x32, "the RAM again at the end of the palette's 8 KB"},
        {0xc000, 0x41, "the first shared byte"},
        {0xc7ff, 0x42, "the last shared byte"},
        {0xc800, 0x00, "past the shared RAM"},
        {0xdfff, 0x00, "the end of the shared RAM's 8 KB"},
        {0xe000, 0x00, "the last 8 KB"},
        {0xffff, 0x00, "the window's last byte"},
    };
    for (const Row& r : rows) EXPECT_EQ(board.read(r.address), r.expected) << r.what;
}

// Any other bank shows 32 KB of the program's ROM at bank x 0x8000, three bank lines reaching the
// 256 KB; the RAMs behind the window still take their writes and show them again with bank 0.
TEST(WardnerProbe, TheOtherBanksShowTheirOwnPageOfTheProgram) {
    // Each ROM byte tells its page (high nibble) and its low address bits.
    BoardRig board("wardner", numbered_regions({REGION_TYPE_CPU1}, [](u32 at) {
                       return u8((at >> 15) << 4 | (at & 0x0f));
                   }));
    const struct {
        u8 bank;
        u8 page;  // of the ROM shown
    } banks[] = {{1, 1}, {2, 2}, {5, 5}, {7, 7}, {8, 0}, {0x0f, 7}, {0xff, 7}};
    for (const auto& b : banks) {
        SCOPED_TRACE(int(b.bank));
        board.out(0x70, b.bank);
        for (const u32 address : {0x8000u, 0x8fffu, 0xa003u, 0xc000u, 0xe00eu, 0xffffu}) {
            EXPECT_EQ(board.read(address), u8(b.page << 4 | (address & 0x0f)))
                << std::hex << address;
        }
        board.write(0x8002, 0x5a);  // the sprite RAM, whatever the bank
        board.write(0xc7ff, 0xa5);  // the shared RAM
        EXPECT_EQ(board.read(0x8002), u8(b.page << 4 | 2));
        board.out(0x70, 0);
        EXPECT_EQ(board.read(0x8002), 0x5a);
        EXPECT_EQ(board.read(0xc7ff), 0xa5);
    }
}

// Wardner's DSP: bits 13-15 of its address pick the segment, of which 3, 4 and 5 are the main
// RAM at 0x7000, the sprite RAM and the colours; eleven lines the word. A word lands as two bytes,
// low first, at twice its address from the segment's start; past the 0x700 words of colours it
// reaches nothing.
TEST(WardnerProbe, TheDspsSegmentsReachTheirOwnMemory) {
    constexpr int dsp_cpu = 2;
    const auto dsp_out = [](u32 port, u16 data) {
        const CpuContextScope scope(dsp_cpu);
        port_write<u16>(2 * port, data);
    };
    const struct {
        u16 address;
        u32 low_byte;  // where the word's low byte shows to the main Z80; 0: nowhere
        const char* what;
    } cases[] = {
        {0x6000, 0x7000, "the main RAM's first word"},
        {0x67ff, 0x7ffe, "its last"},
        {0x6805, 0x700a, "the address's twelfth line not there"},
        {0x8000, 0x8000, "the first sprite word"},
        {0x87ff, 0x8ffe, "the last"},
        {0xa000, 0xa000, "the first colour"},
        {0xa6ff, 0xadfe, "the last"},
        {0xa700, 0, "past the colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("wardner");
        board.out(0x70, 0);
        dsp_out(0, c.address);
        dsp_out(1, 0xbe5a);
        if (c.low_byte) {
            EXPECT_EQ(board.read(c.low_byte), 0x5a);
            EXPECT_EQ(board.read(c.low_byte + 1), 0xbe);
        } else {
            EXPECT_EQ(board.read(0xae00), 0x00) << "the RAM past the colours";
        }
    }
}

}  // namespace
}  // namespace vesk
