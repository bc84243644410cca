// The NB-1's tile shapes, upright and on a board turned a quarter round: in the game's own picture
// a shape lies on its tile as it does upright. And where the gun games read their guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/input_port.h"
#include "core/machine.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/namco/namco_boards.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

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

// A sprite of 2 x 2 tiles, unzoomed (32 dots on screen each way), partly off each edge of the
// 288 x 224 screen in each of its own flips (word 4 bit 15, word 5 bit 15). Its place is word 2 -
// 0x26 and word 3 - 0x19 (the offsets at 0, the layout's origin 0); upright it runs 32 dots right
// and down from there, tile column c at 16 c; turned, it runs to the left and up of it (the first
// tile at the place less 16, each next one 16 further), each tile turned. So the rows put the
// sprite's span at the same dots either way: at the right edge dots 280-311, the first 8 columns
// in view; at the bottom lines 216-247. The column or row on the edge shows the pixel of the tile
// that lies there, the one past it nowhere. Shapes all clear, so the layers show nothing. Nebulas
// Ray's board is turned a quarter round: in the game's own picture the sprite lies the same.
TEST(NamcoNb1VideoProbe, ASpriteOfManyTilesPartlyOffEachEdgeShowsItsPart) {
    struct Edge {
        const char* what;
        int left, top;       // of the sprite's span
        int x, y;            // the screen pixel on the edge
        int past_x, past_y;  // the sprite's pixel just past it
    };
    const Edge edges[] = {
        {"left", -8, 100, 0, 110, -1, 110},
        {"right", 280, 100, 287, 110, 288, 110},
        {"top", 100, -8, 110, 0, 110, -1},
        {"bottom", 100, 216, 110, 223, 110, 224},
    };
    constexpr u32 layouts = 0x604000, tiles = 0x608000, records = 0x610000, list = 0x614000;
    const auto clear_shapes = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0);
    };
    for (const char* game : {"gslgr94u", "nebulray"}) {
        SCOPED_TRACE(game);
        StoppedBoard board(game, clear_shapes);
        for (const Edge& e : edges) {
            for (const u32 flips : {0u, 1u, 2u, 3u}) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                SCOPED_TRACE(testing::Message()
                             << e.what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
                board.write<u32>(layouts, 0x0010'0022);  // tiles 0x10-0x13, two across, two down
                board.write<u32>(layouts + 4, 0);
                board.write<u32>(tiles + 2 * 0x10, 0x0001'0002);  // bank 0, tile numbers 1-4
                board.write<u32>(tiles + 2 * 0x12, 0x0003'0004);
                board.write<u32>(0x680000, 0);
                const int x = flip_x ? e.left + 32 : e.left, y = flip_y ? e.top + 32 : e.top;
                board.write<u32>(records, 0);
                board.write<u32>(records + 4, u32(x + 0x26) << 16 | u32(y + 0x19));
                board.write<u32>(records + 8,
                                 u32(flip_x << 15 | 32) << 16 | u32(flip_y << 15 | 32));
                board.write<u32>(records + 12, 3u << 16);
                board.write<u32>(list, 0x0100'0000);  // record 0, the last
                // The tile and its own pixel at a dot of the span, counted from the place:
                // rightwards and down upright, leftwards and up when turned, where each tile is
                // turned too.
                const auto own = [&](int sx, int sy) {
                    const int dx = flip_x ? x - 1 - sx : sx - x, dy = flip_y ? y - 1 - sy : sy - y;
                    const u32 code = u32(1 + 2 * (dy / 16) + dx / 16);
                    return own_pixel_of({.set = 0, .code = code, .color = 3, .clear_pen = 0xff},
                                        dx % 16, dy % 16);
                };
                EXPECT_EQ(own(e.x, e.y), pixel(e.x, e.y));
                EXPECT_EQ(own(e.past_x, e.past_y), nowhere);
            }
        }
    }
}

// The same sprite zoomed to 48 x 48 dots (word 4 and 5 at 48: each tile 24 dots, the step 24),
// turned, its span at dots 276-323 across (lines 212-259 down): its first tile's place 300 (236)
// lies past the screen, its second at 276 (212) shows its 12 columns (rows) there, up to the edge.
TEST(NamcoNb1VideoProbe, AZoomedTurnedSpriteShowsItsPartAtTheRightAndBottomEdges) {
    constexpr u32 layouts = 0x604000, tiles = 0x608000, records = 0x610000, list = 0x614000;
    struct Edge {
        bool flip_x, flip_y;
        int x, y;  // the place: the span's far end when turned
        Rectangle seen;
    };
    StoppedBoard board("gslgr94u", [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0x00)(file, bytes);  // every sprite pixel pen 0, opaque
        if (file.region->region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0);
    });
    for (const Edge& e : {Edge{true, false, 324, 100, {276, 287, 100, 147}},
                          Edge{false, true, 100, 260, {100, 147, 212, 223}},
                          Edge{true, true, 324, 260, {276, 287, 212, 223}}}) {
        SCOPED_TRACE(testing::Message() << e.flip_x << e.flip_y);
        board.write<u32>(layouts, 0x0010'0022);
        board.write<u32>(layouts + 4, 0);
        board.write<u32>(tiles + 2 * 0x10, 0x0001'0002);
        board.write<u32>(tiles + 2 * 0x12, 0x0003'0004);
        board.write<u32>(0x680000, 0);
        board.write<u32>(records, 0);
        board.write<u32>(records + 4, u32(e.x + 0x26) << 16 | u32(e.y + 0x19));
        board.write<u32>(records + 8, u32(e.flip_x << 15 | 48) << 16 | u32(e.flip_y << 15 | 48));
        board.write<u32>(records + 12, 3u << 16);
        board.write<u32>(list, 0x0100'0000);
        board.draw();
        EXPECT_EQ(extent_of_bank(board, 3), e.seen);
    }
}

// A sprite 16 tiles across (256 dots, unzoomed) whose span starts at dot -230: its first tile's
// place, -230, taken in nine bits, lies at 282, within the screen's split, and the tiles after it
// at -214 on; tiles 14 and 15 stand at -6 and 10, so the sprite's last 26 columns show at dots
// 0-25; one dot further right (span at -229) its last 27.
TEST(NamcoNb1VideoProbe, ASpriteWiderThanTheSplitShowsItsTailAtTheLeftEdge) {
    StoppedBoard board("gslgr94u", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0);
    });
    board.write<u32>(0x604000, 0x0010'0001);  // tiles 0x10-0x1f, 16 across, one down
    board.write<u32>(0x604004, 0);
    for (u32 n = 0; n < 16; n += 2) {
        board.write<u32>(0x608000 + 2 * (0x10 + n), (n + 1) << 16 | (n + 2));  // numbers 1-16
    }
    board.write<u32>(0x680000, 0);
    board.write<u32>(0x610000, 0);
    board.write<u32>(0x610008, 256 << 16 | 16);
    board.write<u32>(0x61000c, 3u << 16);
    board.write<u32>(0x614000, 0x0100'0000);
    const auto own = [](u32 tile, int x) {
        return own_pixel_of({.set = 0, .code = tile + 1, .color = 3, .clear_pen = 0xff}, x, 4);
    };
    for (const int left : {-229, -230}) {
        SCOPED_TRACE(left);
        board.write<u32>(0x610004, u32(left + 0x26) << 16 | (0x19 + 100));
        const int first = left + 16 * 14;  // tile 14's left dot
        EXPECT_EQ(own(15, 15), pixel(first + 31, 104));
        EXPECT_EQ(own(14, -first), pixel(0, 104));
    }
}

// The palette RAM (0x700000 on): four blocks of 0x2000 bytes; in block b the red, green and blue
// of colours b x 2048 + 4i + k are byte k (the most significant first) of longs i, i + 0x200 and
// i + 0x400 of the block, each set when a frame is drawn. The first and last long of the first
// and the last block, each with bytes of its own; the block's longs 0x600-0x7ff hold no colour.
TEST(NamcoNb1VideoProbe, EachPaletteByteIsTheGunItsLongAndPlaceSay) {
    StoppedBoard board("gslgr94u");
    const auto byte = [](u32 block, u32 i, u32 gun, u32 k) {
        return u8(block * 0x40 + (i & 0x1f) * 2 + gun * 0x10 + k + 1);
    };
    const auto put = [&](u32 block, u32 i) {
        for (u32 gun = 0; gun < 3; ++gun) {
            u32 value = 0;
            for (u32 k = 0; k < 4; ++k) value = value << 8 | byte(block, i, gun, k);
            board.write<u32>(0x700000 + 4 * (block * 0x800 + gun * 0x200 + i), value);
        }
    };
    for (const u32 block : {0u, 3u}) {
        for (const u32 i : {0u, 0x1ffu}) put(block, i);
    }
    board.draw();
    const Rgb before = palette_get_color(0x800);
    for (u32 at = 0x600; at < 0x800; ++at) board.write<u32>(0x700000 + 4 * at, 0x5a5a5a5a);
    board.draw();
    for (const u32 block : {0u, 3u}) {
        for (const u32 i : {0u, 0x1ffu}) {
            for (u32 k = 0; k < 4; ++k) {
                const u32 color = block * 2048 + 4 * i + k;
                EXPECT_EQ(palette_get_color(color),
                          (Rgb{byte(block, i, 0, k), byte(block, i, 1, k), byte(block, i, 2, k)}))
                    << std::hex << color;
            }
        }
    }
    EXPECT_EQ(palette_get_color(0x800), before) << "block 1's first colour";
}

// A drawn frame fills the MCU's mailbox bits alone: port 0 in bits 16-23 and port 1 in bits 8-15
// of 0x206000, port 2 in bits 24-31 of 0x206004, the coin count in bits 0-15 of 0x20601c; every
// other bit, and the longs beside them, keep what the program wrote.
TEST(NamcoNb1BoardProbe, TheMailboxFillsOnlyItsOwnBits) {
    StoppedBoard board("gslgr94u");
    for (const u32 at : {0x205ffcu, 0x206000u, 0x206004u, 0x206008u, 0x20601cu}) {
        board.write<u32>(at, 0x12345678);
    }
    board.draw();
    const u32 p0 = input_port_read(0) & 0xff, p1 = input_port_read(1) & 0xff;
    const u32 p2 = input_port_read(2) & 0xff;
    EXPECT_EQ(board.read<u32>(0x206000), 0x12000078 | p0 << 16 | p1 << 8);
    EXPECT_EQ(board.read<u32>(0x206004), 0x00345678 | p2 << 24);
    EXPECT_EQ(board.read<u32>(0x20601c), 0x12340000u);  // no coin yet
    EXPECT_EQ(board.read<u32>(0x205ffc), 0x12345678u);
    EXPECT_EQ(board.read<u32>(0x206008), 0x12345678u);
}

// The layer control words each layer reads by its number: the priority level of layer L at word
// 16 + L (8 and more never drawn) and its palette bank at word 24 + L, low three bits; and the
// sprite position offsets, word 0 down and word 1 across. Every shape opaque, so a layer drawn
// covers the screen with pens of its bank (0x1000 + 256 x bank on).
TEST(NamcoNb1VideoProbe, EachControlWordIsReadWhereItsNumberSays) {
    StoppedBoard board("gslgr94u", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0xff);
    });
    for (u32 layer = 0; layer < 6; ++layer)
        board.write<u16>(0x660030 + 2 * layer, u16(8 + layer + 1));
    for (u32 alone = 0; alone < 6; ++alone) {
        SCOPED_TRACE(alone);
        for (u32 layer = 0; layer < 6; ++layer) {
            board.write<u16>(0x660020 + 2 * layer, layer == alone ? 3 : 8);
        }
        board.draw();
        EXPECT_EQ(board.color_at(100, 100) / 256, 0x10 + alone + 1);
    }

    // Layers off; one 16 x 16 sprite, its words 2 and 3 at 0x26 + 110 and 0x19 + 85, less the
    // offsets 10 across and 5 down: its tile's own pixel (0, 0) at (100, 80).
    for (u32 layer = 0; layer < 6; ++layer) board.write<u16>(0x660020 + 2 * layer, 8);
    board.write<u32>(0x604000, 0x0010'0011);  // tile 0x10, one by one
    board.write<u32>(0x604004, 0);
    board.write<u32>(0x608000 + 2 * 0x10, 0x0005'0000);  // bank word 0, tile 5
    board.write<u32>(0x680000, 0);
    board.write<u32>(0x610000, 0);
    board.write<u32>(0x610004, u32(0x26 + 110) << 16 | (0x19 + 85));
    board.write<u32>(0x610008, 16 << 16 | 16);
    board.write<u32>(0x61000c, 3u << 16);
    board.write<u32>(0x614000, 0x0100'0000);
    board.write<u32>(0x620000, 5 << 16 | 10);
    EXPECT_EQ(own_pixel_of({.set = 0, .code = 5, .color = 3, .clear_pen = 0xff}, 0, 0),
              pixel(100, 80));
}

}  // namespace
}  // namespace vesk
