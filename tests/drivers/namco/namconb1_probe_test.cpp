// The NB-1's tile shapes, upright and on a board turned a quarter round: in the game's own picture
// a shape lies on its tile as it does upright. And where the gun games read their guns.
#include <gtest/gtest.h>

#include <string_view>

#include "core/machine.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/namco/namco_boards.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 tile_code = 0x123;

// Every shape clear but that of `tile_code`, whose row y is opaque from pixel y rightwards.
void shaped_rom(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX3) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        bytes[i] = at / 8 == tile_code ? u8(0xff >> (at % 8)) : 0x00;
    }
}

TEST(NamcoNb1VideoProbe, ShapesLieOnTheirTilesUprightAndTurned) {
    for (const std::string_view game : {"gslgr94u", "nebulray"}) {
        StoppedBoard board(game, shaped_rom);
        fill_element(1, tile_code, 5);
        board.write<u16>(0x640000 + 2 * (0x4008 + 2 * 36 + 3), tile_code);  // layer 4, (3, 2)
        board.draw();
        const u32 solid = Machine->gfx[1]->colortable[5];
        int wrong = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (board.color_at(24 + x, 16 + y) != (x < y ? 0 : solid)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << game;
    }
}

// The gun positions at 0x100000-0x10001f: long i reads input port 7 - i / 2 in its top byte, so
// each pair of longs holds one gun axis, the last axis first.
TEST(NamcoNb1BoardProbe, EachGunLongReadsItsPortInItsTopByte) {
    StoppedBoard board("ptblank");
    const u8 p[8] = {0, 0, 0, 0, 0x21, 0x43, 0x65, 0x87};
    for (int port = 4; port < 8; ++port) set_port(port, p[port]);
    for (u32 i = 0; i < 8; ++i) {
        EXPECT_EQ(board.read<u32>(0x100000 + 4 * i), u32(p[7 - i / 2]) << 24) << "long " << i;
    }
}

}  // namespace
}  // namespace vesk
