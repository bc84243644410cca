// Which of two overlapping sprites each Capcom board puts in front: the lower entry of the list on
// the boards that walk it from the last entry to the first (and on CPS-1), the higher one on CPS-2.
// The two swap colours between the runs, so that only their place in the list can decide.
#include <gtest/gtest.h>

#include <array>
#include <functional>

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

}  // namespace
}  // namespace vesk
