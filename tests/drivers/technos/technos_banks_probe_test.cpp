// The program page windows of the 8-bit Technos boards: the register's bits pick the page that
// shows at 0x4000-0x7fff, from its first byte to its last, and the fixed program at 0x8000 stays.

#include <gtest/gtest.h>

#include <span>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Each byte of the program regions names its 16 KB page (high nibble) and its low address bits,
// so that a window's first and last bytes tell every page apart.
u8 numbered(u32 at) { return u8((at >> 14) << 4 | (at & 0x0f)); }

struct Page {
    const char* what;
    const char* game;
    int cpu;
    u32 latch;
    u8 data;
    u32 shows;  // the region offset that shows at 0x4000
};

TEST(TechnosBanksProbe, TheRegistersBitsPickThePageInTheWindow) {
    const Page pages[] = {
        // Double Dragon: bits 5-7 of 0x3808 pick page 0x10000 + n x 0x4000; the low bits are the
        // scroll, the flip and the sub CPU's line, and pick nothing.
        {"ddragon page 0", "ddragon", 0, 0x3808, 0x1f, 0x10000},
        {"ddragon page 1", "ddragon", 0, 0x3808, 1 << 5 | 0x10, 0x14000},
        {"ddragon page 5", "ddragon", 0, 0x3808, 5 << 5 | 0x10, 0x24000},
        {"ddragon2 page 3", "ddragon2", 0, 0x3808, 3 << 5 | 0x10, 0x1c000},
        // Values 6 and 7, past the region's six pages, fold back onto pages 0 and 1.
        {"ddragon page 6", "ddragon", 0, 0x3808, 6 << 5 | 0x10, 0x10000},
        {"ddragon page 7", "ddragon", 0, 0x3808, 7 << 5 | 0x10, 0x14000},
        // China Gate: bits 0-2 of 0x3f01 on the main CPU, of 0x2000 on the sub CPU.
        {"chinagat main page 0", "chinagat", 0, 0x3f01, 0xf8, 0x10000},
        {"chinagat main page 5", "chinagat", 0, 0x3f01, 0x05, 0x24000},
        {"chinagat main page 7", "chinagat", 0, 0x3f01, 0x07, 0x14000},
        {"chinagat sub page 2", "chinagat", 1, 0x2000, 0x0a, 0x18000},
        {"chinagat sub page 5", "chinagat", 1, 0x2000, 0x05, 0x24000},
        {"chinagat sub page 6", "chinagat", 1, 0x2000, 0x06, 0x10000},
        // Renegade: bit 0 of 0x3805: 0x4000 for 0, 0x10000 for 1.
        {"renegade bank 1", "renegade", 0, 0x3805, 0x01, 0x10000},
        {"renegade bank 0", "renegade", 0, 0x3805, 0xfe, 0x04000},
        // Super Dodge Ball: bit 1 of 0x3006: 0x10000 set, 0x14000 clear.
        {"spdodgeb bit 1 set", "spdodgeb", 0, 0x3006, 0x02, 0x10000},
        {"spdodgeb bit 1 clear", "spdodgeb", 0, 0x3006, 0xfd, 0x14000},
        // V'ball: bit 0 of 0x1009.
        {"vball bank 0", "vball", 0, 0x1009, 0xfe, 0x10000},
        {"vball bank 1", "vball", 0, 0x1009, 0x01, 0x14000},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.what);
        const int region = p.cpu == 0 ? REGION_TYPE_CPU1 : REGION_TYPE_CPU2;
        BoardRig board(p.game);
        const std::span<u8> bytes = region_bytes(region);
        for (u32 at = 0; at < bytes.size(); ++at) bytes[at] = numbered(at);
        // A page first, so that the row's own page is a change.
        board.write(p.latch, u8(p.data ^ 0xff), p.cpu);
        board.write(p.latch, p.data, p.cpu);
        for (const u32 step : {0x0000u, 0x0001u, 0x3ffeu, 0x3fffu}) {
            EXPECT_EQ(int(board.read(0x4000 + step, p.cpu)), int(numbered(p.shows + step)))
                << "0x" << std::hex << 0x4000 + step;
        }
        // The first byte past the window is the fixed program's, whatever the page.
        EXPECT_EQ(int(board.read(0x8000, p.cpu)), int(numbered(0x8000)));
    }
}

}  // namespace
}  // namespace vesk
