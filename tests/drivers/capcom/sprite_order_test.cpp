// Which of two overlapping sprites each Capcom board puts in front: the lower entry of the list on
// the boards that walk it from the last entry to the first (and on CPS-1), the higher one on CPS-2.
// The two swap colours between the runs, so that only their place in the list can decide. And a
// sprite against each layer that may cover it, at each of the layer's groups and pens.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/element_probe.h"
#include "video/generic.h"
#include "video/gfx.h"

namespace vesk {
namespace {

using Entry = std::function<void(BoardRig&, int index, u8 colour)>;

struct Case {
    const char* game;
    u8 graphics;  // every byte of every graphics ROM: the clear pen of the layers above
    int set;
    u8 pen;  // that the sprite's tile is filled with
    Entry entry;
    int x, y;  // a pixel of both sprites
    bool higher_in_front = false;
    std::function<void(BoardRig&)> setup = [](BoardRig&) {};
    u32 code = 0x21;
};

// Four bytes from a base, `stride` apart: code, attributes, y, x.
Entry bytes_at(u32 base, u32 stride, u8 colour_shift = 0, u8 extra = 0) {
    return [=](BoardRig& b, int index, u8 colour) {
        b.write_bytes(base + stride * u32(index),
                      {0x21, u8(colour << colour_shift | extra), 64, 100});
    };
}

Entry words_at(u32 base, u32 stride, std::function<std::array<u16, 4>(u8)> words) {
    return [=](BoardRig& b, int index, u8 colour) {
        const std::array<u16, 4> w = words(colour);
        for (u32 i = 0; i < 4; ++i) b.write<u16>(base + stride * u32(index) + 2 * i, w[i]);
    };
}

// Graphics of one byte; lookup PROMs that give each colour code pens of its own.
RomFiller filled(u8 graphics) {
    return [graphics](const RomFile& file, std::span<u8> bytes) {
        graphics_of(graphics)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const size_t at = file.entry->offset + i;
            bytes[i] = u8(at + at / 16);
        }
    };
}

void cps_colours(BoardRig& b) {
    for (u32 i = 0; i < 4096; ++i) b.write<u16>(0x90c000 + 2 * i, u16(0xf000 | i));
}

TEST(CapcomSprites, TheEntryThatTheListPutsInFrontIsInFront) {
    const Case cases[] = {
        {"vulgus", 0xff, 2, 5, bytes_at(0xcc00, 4), 108, 70, false,
         [](BoardRig& b) {
             for (u32 i = 0; i < 0x400; ++i) b.write(0xd400 + i, 0x03);  // characters clear
         }},
        {"1942", 0x00, 2, 5, bytes_at(0xcc00, 4), 108, 70},
        {"higemaru", 0xff, 1, 5,
         [](BoardRig& b, int index, u8 colour) {
             const u32 at = 0xd880 + 16 * u32(index);
             b.write(at, 0x21);
             b.write(at + 4, colour);
             b.write(at + 8, 64);
             b.write(at + 12, 100);
         },
         108, 70},
        {"commando", 0xff, 2, 5, bytes_at(0xfe00, 4, 4), 108, 70, false,
         [](BoardRig& b) { b.write(0xc804, 0x80); }},
        {"exedexes", 0xff, 3, 5, bytes_at(0xf000, 32), 108, 70, false,
         [](BoardRig& b) { b.write(0xd807, 0x40); }},
        {"gunsmoke", 0xff, 2, 5, bytes_at(0xf000, 32), 108, 70, false,
         [](BoardRig& b) { b.write(0xd806, 0x20); }},
        {"1943", 0xff, 3, 5, bytes_at(0xf000, 32), 108, 70, false,
         [](BoardRig& b) { b.write(0xd806, 0x40); }},
        {"sonson", 0xff, 1, 5,
         [](BoardRig& b, int index, u8 colour) {
             b.write_bytes(0x2020 + 4 * u32(index), {64, u8(0xc0 | colour), 0x21, 100});
         },
         108, 70},
        {"gng", 0xff, 2, 5, bytes_at(0x1e00, 4, 4), 108, 70, false,
         [](BoardRig& b) { b.write(0x3d00, 1); }},
        {"srumbler", 0xff, 2, 5, bytes_at(0x1e00, 4, 2), 108, 70},
        {"lwings", 0xff, 2, 5, bytes_at(0xde00, 4, 3), 108, 70, false,
         [](BoardRig& b) { b.write(0xf80e, 1); }},
        {"trojan", 0xff, 2, 5, bytes_at(0xde00, 4, 1), 108, 70, false,
         [](BoardRig& b) { b.write(0xf80e, 1); }},
        {"sidearms", 0xff, 2, 5, bytes_at(0xf000, 32), 108, 70, false,
         [](BoardRig& b) { b.write(0xc80c, 0x01); }},
        {"blktiger", 0xff, 2, 5, bytes_at(0xfe00, 4), 108, 70},
        {"bionicc", 0xff, 3, 5,
         words_at(0xfe0800, 8,
                  [](u8 c) {
                      return std::array<u16, 4>{0x21, u16(c << 2), 64, 100};
                  }),
         108, 70},
        {"tigeroad", 0xff, 2, 5,
         words_at(0xfe0800, 8,
                  [](u8 c) {
                      return std::array<u16, 4>{0x21, u16(c << 2), 64, 100};
                  }),
         108, 180, false, [](BoardRig&) { std::ranges::fill(region_bytes(REGION_TYPE_GFX4), 0); }},
        {"lastduel", 0xff, 0, 5,
         words_at(0xfc0800, 8,
                  [](u8 c) {
                      return std::array<u16, 4>{0x21, c, 64, 100};
                  }),
         108, 70},
        {"sf1", 0xff, 2, 5,
         words_at(0xffe000, 64,
                  [](u8 c) {
                      return std::array<u16, 4>{0x21, c, 64, 100};
                  }),
         108, 70, false, [](BoardRig& b) { b.write<u16>(0xc0001a, 0x80); }},
        {"pang", 0xff, 1, 5, bytes_at(0xd000, 32), 108, 70, false,
         [](BoardRig& b) { b.out(0x07, 1); }},
        {"cbasebal", 0xff, 2, 5, bytes_at(0xfe00, 4), 108, 70},
        // CPS-1 objects from the first entry up, the first in front; CPS-2 from the last down.
        {"ffightu", 0xff, 1, 0x55,
         words_at(0x920000, 8,
                  [](u8 c) {
                      return std::array<u16, 4>{128, 64, 0x0300, c};
                  }),
         136, 70, false,
         [](BoardRig& b) {
             cps_colours(b);
             b.write<u16>(0x920000 + 16 + 6, 0xff00);  // the list ends after two entries
         },
         0x0300},
        {"ssf2", 0xff, 1, 0x55,
         words_at(0x700000, 8,
                  [](u8 c) {
                      return std::array<u16, 4>{64, 64, 0x0300, c};
                  }),
         136, 70, true,
         [](BoardRig& b) {
             cps_colours(b);
             b.write<u16>(0x700000 + 16 + 2, 0x8000);  // the list ends after two entries
         },
         0x0300},
    };
    for (const Case& test : cases) {
        for (const bool swapped : {false, true}) {
            BoardRig board(test.game, filled(test.graphics));
            test.setup(board);
            const u8 first = swapped ? 2 : 1;
            const u8 second = swapped ? 1 : 2;
            test.entry(board, 0, first);
            test.entry(board, 1, second);
            if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
            fill_element(test.set, test.code, test.pen);
            board.draw();
            const GraphicsElement& gfx = *Machine->gfx[test.set];
            const u8 front = test.higher_in_front ? second : first;
            const u32 pen = test.pen & 0x0f;
            EXPECT_EQ(board.color_at(test.x, test.y),
                      gfx.colortable[front * gfx.pens_per_color + pen])
                << test.game << (swapped ? ", colours swapped" : "");
        }
    }
}

struct Cover {
    const char* game;
    const char* what;
    std::function<void(BoardRig&)> setup;  // the layer's tile under (104, 70), and the layers on
    int layer_set;
    u32 layer_code;
    u8 layer_pen;
    Entry sprite;
    int sprite_set;
    u8 sprite_colour;
    bool layer_in_front;
};

// The tile at column 6, row 4 of a layer of 16x16 tiles covers (96..111, 64..79), where the
// sprite at (100, 64) lies. A split layer's front mask names the pens clear in its front half,
// which is drawn over the sprites, its back mask those clear in the back half, drawn beneath.
TEST(CapcomSprites, ALayerCoversASpriteWithThePensOfItsFrontHalf) {
    const auto bytes = [](std::initializer_list<std::pair<u32, u8>> writes) {
        return [writes = std::vector(writes)](BoardRig& b) {
            for (const auto& [address, data] : writes) b.write(address, data);
        };
    };
    const auto words = [](std::initializer_list<std::pair<u32, u16>> writes) {
        return [writes = std::vector(writes)](BoardRig& b) {
            for (const auto& [address, data] : writes) b.write<u16>(address, data);
        };
    };
    constexpr u32 column_major = 6 * 32 + 4;  // of 32 rows
    const Cover cases[] = {
        // Ghosts'n Goblins, group 1: front 0x41, back 0xbe (3-bit tiles).
        {"gng", "group 1, pen 7", bytes({{0x3d00, 1}, {0x2800 + column_major, 0x2a}, {0x2c00 + column_major, 0x08}}),
         1, 0x2a, 7, bytes_at(0x1e00, 4, 4), 2, 1, true},
        {"gng", "group 1, pen 6", bytes({{0x3d00, 1}, {0x2800 + column_major, 0x2a}, {0x2c00 + column_major, 0x08}}),
         1, 0x2a, 6, bytes_at(0x1e00, 4, 4), 2, 1, false},
        {"gng", "group 0, pen 7", bytes({{0x3d00, 1}, {0x2800 + column_major, 0x2a}, {0x2c00 + column_major, 0x00}}),
         1, 0x2a, 7, bytes_at(0x1e00, 4, 4), 2, 1, false},
        // Speed Rumbler, group 1 (attribute bit 4): front 0x07ff, back 0xf800; 64 rows.
        {"srumbler", "group 1, pen 12", bytes({{0x2000 + 2 * (6 * 64 + 4), 0x10}, {0x2001 + 2 * (6 * 64 + 4), 0x2a}}),
         1, 0x2a, 12, bytes_at(0x1e00, 4, 2), 2, 1, true},
        {"srumbler", "group 1, pen 5", bytes({{0x2000 + 2 * (6 * 64 + 4), 0x10}, {0x2001 + 2 * (6 * 64 + 4), 0x2a}}),
         1, 0x2a, 5, bytes_at(0x1e00, 4, 2), 2, 1, false},
        // Trojan and Avengers, group 1 (bit 3): front 0xf07f, back 0x0f81.
        {"trojan", "group 1, pen 8", bytes({{0xf80e, 1}, {0xe800 + column_major, 0x2a}, {0xec00 + column_major, 0x08}}),
         1, 0x2a, 8, bytes_at(0xde00, 4, 1), 2, 1, true},
        {"trojan", "group 1, pen 3", bytes({{0xf80e, 1}, {0xe800 + column_major, 0x2a}, {0xec00 + column_major, 0x08}}),
         1, 0x2a, 3, bytes_at(0xde00, 4, 1), 2, 1, false},
        {"avengers", "group 0, pen 8", bytes({{0xf80e, 1}, {0xe800 + column_major, 0x2a}, {0xec00 + column_major, 0x00}}),
         1, 0x2a, 8, bytes_at(0xde00, 4, 1), 2, 1, false},
        // Black Tiger: the group follows the colour, 0 -> 3 (front 0xf000), 5 -> 1 (front 0xfff0,
        // back 0x800f), 1 -> 0 (front 0xffff). Tile 70 of the tall layout: column 6, row 4.
        {"blktiger", "colour 0, pen 5", bytes({{0xc000 + 140, 0x2a}, {0xc000 + 141, 0 << 3}}),
         1, 0x2a, 5, bytes_at(0xfe00, 4), 2, 1, true},
        {"blktiger", "colour 5, pen 5", bytes({{0xc000 + 140, 0x2a}, {0xc000 + 141, 5 << 3}}),
         1, 0x2a, 5, bytes_at(0xfe00, 4), 2, 1, false},
        {"blktiger", "colour 5, pen 2", bytes({{0xc000 + 140, 0x2a}, {0xc000 + 141, 5 << 3}}),
         1, 0x2a, 2, bytes_at(0xfe00, 4), 2, 1, true},
        {"blktiger", "colour 1, pen 2", bytes({{0xc000 + 140, 0x2a}, {0xc000 + 141, 1 << 3}}),
         1, 0x2a, 2, bytes_at(0xfe00, 4), 2, 1, false},
        // Last Duel's foreground, group 1 (bit 7): front 0xf07f; 64 columns, row-major.
        {"lastduel", "group 1, pen 8", words({{0xfd0000 + 4 * (4 * 64 + 6), 0x2a}, {0xfd0002 + 4 * (4 * 64 + 6), 0x80}}),
         3, 0x2a, 8, words_at(0xfc0800, 8, [](u8 c) { return std::array<u16, 4>{0x21, c, 64, 100}; }), 0, 1, true},
        {"lastduel", "group 1, pen 3", words({{0xfd0000 + 4 * (4 * 64 + 6), 0x2a}, {0xfd0002 + 4 * (4 * 64 + 6), 0x80}}),
         3, 0x2a, 3, words_at(0xfc0800, 8, [](u8 c) { return std::array<u16, 4>{0x21, c, 64, 100}; }), 0, 1, false},
        // Mad Gear's foreground, group 1 (bit 4): front 0x80ff; sprites with bit 4 go beneath it.
        {"madgear", "group 1, pen 9, sprite with bit 4", words({{0xfd4000 + 2 * column_major, 0x2a}, {0xfd4000 + 2 * (column_major + 0x800), 0x10}}),
         3, 0x2a, 9, words_at(0xfc1800, 8, [](u8 c) { return std::array<u16, 4>{0x21, u16(0x10 | c), 64, 100}; }), 0, 1, true},
        {"madgear", "group 1, pen 9, sprite without bit 4", words({{0xfd4000 + 2 * column_major, 0x2a}, {0xfd4000 + 2 * (column_major + 0x800), 0x10}}),
         3, 0x2a, 9, words_at(0xfc1800, 8, [](u8 c) { return std::array<u16, 4>{0x21, c, 64, 100}; }), 0, 1, false},
        {"madgear", "group 1, pen 3, sprite with bit 4", words({{0xfd4000 + 2 * column_major, 0x2a}, {0xfd4000 + 2 * (column_major + 0x800), 0x10}}),
         3, 0x2a, 3, words_at(0xfc1800, 8, [](u8 c) { return std::array<u16, 4>{0x21, u16(0x10 | c), 64, 100}; }), 0, 1, false},
        // Bionic Commando's 16x16 layer, group 1 (bit 5): front 0xffc1, back 0x803e.
        {"bionicc", "group 1, pen 3", words({{0xfe4000, 0x1000}, {0xff0000 + 4 * (4 * 64 + 6), 0x2a}, {0xff0002 + 4 * (4 * 64 + 6), 0x20}}),
         2, 0x2a, 3, words_at(0xfe0800, 8, [](u8 c) { return std::array<u16, 4>{0x21, u16(c << 2), 64, 100}; }), 3, 1, true},
        {"bionicc", "group 1, pen 7", words({{0xfe4000, 0x1000}, {0xff0000 + 4 * (4 * 64 + 6), 0x2a}, {0xff0002 + 4 * (4 * 64 + 6), 0x20}}),
         2, 0x2a, 7, words_at(0xfe0800, 8, [](u8 c) { return std::array<u16, 4>{0x21, u16(c << 2), 64, 100}; }), 3, 1, false},
        // Exed Exes: sprites with attribute bit 6 go beneath the foreground (map byte 6 + 64).
        {"exedexes", "sprite with bit 6", [](BoardRig& b) { b.write(0xd807, 0x60); region_bytes(REGION_TYPE_GFX5)[70] = 0x2b; },
         2, 0x2b, 5, bytes_at(0xf000, 32, 0, 0x40), 3, 1, true},
        {"exedexes", "sprite without bit 6", [](BoardRig& b) { b.write(0xd807, 0x60); region_bytes(REGION_TYPE_GFX5)[70] = 0x2b; },
         2, 0x2b, 5, bytes_at(0xf000, 32), 3, 1, false},
        // 1943: sprites of colours 10 and 11 go beneath background 1 (window column 5, row 2).
        {"1943", "sprite of colour 10", [](BoardRig& b) { b.write(0xd806, 0x50); region_bytes(REGION_TYPE_GFX5)[52] = 0x2a; region_bytes(REGION_TYPE_GFX5)[53] = 0x00; },
         1, 0x2a, 5, bytes_at(0xf000, 32), 3, 10, true},
        {"1943", "sprite of colour 9", [](BoardRig& b) { b.write(0xd806, 0x50); region_bytes(REGION_TYPE_GFX5)[52] = 0x2a; region_bytes(REGION_TYPE_GFX5)[53] = 0x00; },
         1, 0x2a, 5, bytes_at(0xf000, 32), 3, 9, false},
    };
    for (const Cover& test : cases) {
        BoardRig board(test.game, filled(0xff));
        test.setup(board);
        test.sprite(board, 0, test.sprite_colour);
        if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
        fill_element(test.sprite_set, 0x21, 5);
        fill_element(test.layer_set, test.layer_code, test.layer_pen);
        board.draw();
        const GraphicsElement& sprites = *Machine->gfx[test.sprite_set];
        const u32 sprite_pen = sprites.colortable[test.sprite_colour * sprites.pens_per_color + 5];
        EXPECT_EQ(board.color_at(104, 70) != sprite_pen, test.layer_in_front)
            << test.game << ", " << test.what;
    }
}

}  // namespace
}  // namespace vesk
