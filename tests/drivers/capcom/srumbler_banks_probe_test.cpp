// Speed Rumbler's eleven 4 KB pages at 0x5000-0xffff, each picked by the two PROMs from the bank
// register: page i takes (PROM byte (data & 0xf0) + i) & 3 as its upper bits and (PROM byte 0x100
// + (data & 0x0f) x 16 + i) & 0x0f as its lower ones, and maps user1 at page x 0x1000. The reset
// selects bank 0. The first, a middle and the last page, at their first and last bytes.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every byte of the PROMs and of user1 from its offset, so that each page shows its number.
u8 numbered(u32 offset) { return u8(((offset >> 12) << 2) ^ (offset * 7)); }

u32 page_for(u8 data, u32 i) {
    const u32 high = numbered((data & 0xf0u) + i) & 3;
    const u32 low = numbered(0x100 + (data & 0x0fu) * 16 + i) & 0x0f;
    return high << 4 | low;
}

void expect_pages(BoardRig& board, u8 data) {
    for (const u32 i : {5u, 10u, 15u}) {
        for (const u32 at : {0x000u, 0xfffu}) {
            const u32 address = i * 0x1000 + at;
            EXPECT_EQ(board.read(address), numbered(page_for(data, i) * 0x1000 + at))
                << std::hex << "bank " << int(data) << " at " << address;
        }
    }
}

TEST(SpeedRumblerBanksProbe, EachPageIsTheOneItsPromsGiveTheBank) {
    BoardRig board("srumbler", numbered_regions({REGION_TYPE_PROMS, REGION_TYPE_USER1}, numbered));
    expect_pages(board, 0x00);
    for (const u8 data : {0x5a, 0xff, 0x03}) {
        board.write(0x4008, data);
        expect_pages(board, data);
    }
    request_machine_reset();
    board.run_frames(1);
    expect_pages(board, 0x00);
}

}  // namespace
}  // namespace vesk
