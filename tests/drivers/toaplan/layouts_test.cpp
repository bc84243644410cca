// The graphics layouts of Toaplan's boards, pixel by pixel: each decoded element against the pens
// its layout's bit offsets give, worked out here from the same ROM bytes. Plane 0 is the pen's
// highest bit, and bit b of a region is bit 7 - b mod 8 of its byte b / 8.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "video/gfx.h"
#include "video/orientation.h"

namespace vesk {
namespace {

// A byte for each place of a region that repeats in no short period.
u8 scrambled(u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }

std::map<int, u32> region_lengths;  // of the graphics regions, as their lists give them

void scrambled_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
    region_lengths[region] = file.region->length;
    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = scrambled(file.entry->offset + i);
}

std::vector<u32> run(u32 from, u32 count, u32 step = 1) {
    std::vector<u32> v;
    for (u32 i = 0; i < count; ++i) v.push_back(from + i * step);
    return v;
}
std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Layout {
    const char* game;
    int set;
    int region;
    u32 count;  // elements
    // Plane offsets in bits, with `half_planes` of them counted from the region's middle.
    std::vector<u32> planes;
    int half_planes;
    std::vector<u32> xs;
    std::vector<u32> ys;
    u32 increment;
};

u32 pen_by_hand(const Layout& l, u32 half, u32 code, int x, int y) {
    u32 pen = 0;
    for (size_t p = 0; p < l.planes.size(); ++p) {
        const u32 plane = l.planes[p] + (int(p) < l.half_planes ? half : 0);
        const u32 at = code * l.increment + plane + l.ys[size_t(y)] + l.xs[size_t(x)];
        pen = pen << 1 | (scrambled(at / 8) >> (7 - at % 8) & 1);
    }
    return pen;
}

// The pen of pixel (x, y) of an element, as the game draws it unflipped. On a turned screen a set
// not marked swapped keeps each column of the element as a stored row.
u32 decoded_pen(const GraphicsElement& gfx, u32 code, int x, int y) {
    if (bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped()) std::swap(x, y);
    const u8* line = &gfx.pixels_of(code)[size_t(y * gfx.row_stride)];
    return gfx.packed() ? packed_pixel(line, x) : line[x];
}

TEST(ToaplanLayouts, EverySetDecodesAsItsBoardGivesIt) {
    const std::vector<u32> row8 = run(0, 8, 8);
    const std::vector<u32> row16 = run(0, 8, 16);
    const Layout tiles_a{"", 0,         0,    16384, {0x300000, 0x200000, 0x100000, 0},
                         0,  run(0, 8), row8, 64};
    const Layout tiles_b{"", 0, 0, 32768, {0x400008, 0x400000, 8, 0}, 0, run(0, 8), row16, 128};
    const Layout tiles_16{
        "", 0, 0, 0, {8, 0, 8, 0}, 2, run(0, 8) + run(128, 8), row16 + run(256, 8, 16), 512};
    const Layout sprites_8{"", 0, 0, 0, {8, 0, 8, 0}, 2, run(0, 8), row16, 128};
    const auto as = [](Layout l, const char* game, int set, int region) {
        l.game = game;
        l.set = set;
        l.region = region;
        return l;
    };
    // clang-format off
    const Layout layouts[] = {
        // The first generation: tiles A and sprites of the same layout, tiles B, sprites B, and
        // Rally Bike's 16x16 sprites.
        as(tiles_a, "truxton", 0, REGION_TYPE_GFX1),
        as(tiles_a, "truxton", 1, REGION_TYPE_GFX2),
        as(tiles_b, "outzone", 0, REGION_TYPE_GFX1),
        as(tiles_b, "vimana", 1, REGION_TYPE_GFX2),
        {"rallybik", 1, REGION_TYPE_GFX2, 2048, {0, 0x80000, 0x100000, 0x180000}, 0,
         run(0, 16), run(0, 16, 16), 256},
        // The second generation: each controller's 16x16 tiles and 8x8 sprites, planes from the
        // region's middle and its start.
        as(tiles_16, "tekipaki", 0, REGION_TYPE_GFX1),
        as(sprites_8, "tekipaki", 1, REGION_TYPE_GFX1),
        as(tiles_16, "dogyuun", 2, REGION_TYPE_GFX2),
        as(sprites_8, "dogyuun", 3, REGION_TYPE_GFX2),
        as(tiles_16, "batrider", 0, REGION_TYPE_GFX1),
        // Twin Cobra and Wardner: text, foreground, background and sprites.
        {"twincobr", 0, REGION_TYPE_GFX1, 2048, {0, 0x20000, 0x40000}, 0, run(0, 8), row8, 64},
        {"twincobr", 1, REGION_TYPE_GFX2, 8192, {0, 0x80000, 0x100000, 0x180000}, 0,
         run(0, 8), row8, 64},
        {"twincobr", 2, REGION_TYPE_GFX3, 4096, {0, 0x40000, 0x80000, 0xc0000}, 0,
         run(0, 8), row8, 64},
        {"twincobr", 3, REGION_TYPE_GFX4, 2048, {0, 0x80000, 0x100000, 0x180000}, 0,
         run(0, 16), run(0, 16, 16), 256},
        {"wardner", 1, REGION_TYPE_GFX2, 4096, {0, 0x40000, 0x80000, 0xc0000}, 0,
         run(0, 8), row8, 64},
        // Snow Bros.: four bits a pixel packed in nibbles, planes at bits 0 to 3, the pixels one
        // after another, 1024 bits an element: the left pixel of each byte in its high nibble.
        {"snowbros", 0, REGION_TYPE_GFX1, 4096, {0, 1, 2, 3}, 0, run(0, 16, 4), run(0, 16, 64),
         1024},
    };
    // clang-format on
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(testing::Message() << layout.game << ", set " << layout.set);
        region_lengths.clear();
        BoardRig board(layout.game, scrambled_graphics);
        const GraphicsElement& gfx = *Machine->gfx[layout.set];
        const u32 bits = 8 * region_lengths[layout.region];
        const u32 half = bits / 2;
        const u32 count = layout.count ? layout.count : half / layout.increment;
        EXPECT_EQ(gfx.element_count, count);
        for (const u32 code : {0u, 1u, 0x155u, count - 1}) {
            int wrong = 0;
            for (int y = 0; y < int(layout.ys.size()); ++y) {
                for (int x = 0; x < int(layout.xs.size()); ++x) {
                    const u32 expected = pen_by_hand(layout, half, code, x, y);
                    if (decoded_pen(gfx, code, x, y) != expected && wrong++ < 3) {
                        ADD_FAILURE()
                            << "code " << code << " pixel (" << x << ", " << y
                            << "): " << decoded_pen(gfx, code, x, y) << ", not " << expected;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
