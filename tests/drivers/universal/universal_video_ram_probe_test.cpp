// Which tile a video RAM write redraws on the Universal boards: the RAM full of noise and drawn,
// then one byte changed at the first and the last cell that shows of each half of the RAM (codes
// and colours, or the two layers' halves); the picture must be that of a board which took the
// same RAM before it drew anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/noise.h"
#include "support/drawn_once.h"

namespace vesk {
namespace {

struct VideoRam {
    const char* game;
    u32 from, to;             // the video RAM, inclusive
    std::vector<u32> writes;  // the addresses probed
    std::vector<std::pair<u32, u8>> registers = {};
    RomFiller roms = numbered_graphics();
};

// Mr. Do!'s foreground characters (the first set) clear, so that the background shows whole.
void clear_foreground(const RomFile& file, std::span<u8> bytes) {
    numbered_graphics()(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
}

// Cell (1, 4) and cell (30, 27) of a 32 x 32 page: the first and the last that a screen of lines
// 32-223 and dots 8-247 shows.
std::vector<u32> page_ends(std::initializer_list<u32> pages) {
    std::vector<u32> at;
    for (const u32 page : pages) at.insert(at.end(), {page + 4 * 32 + 1, page + 27 * 32 + 30});
    return at;
}

const VideoRam rams[] = {
    // Mr. Do!'s background scrolled half round, so that its first and last cells show, under a
    // clear foreground (blank characters, none of them opaque by its bit 6); then the foreground
    // over it.
    {"mrdo",
     0x8000,
     0x87ff,
     {0x8000, 0x83ff, 0x8400, 0x87ff},
     {{0xf000, 0x80}, {0xf800, 0x80}},
     clear_foreground},
    {"mrdo", 0x8000, 0x8fff, page_ends({0x8800, 0x8c00})},
    {"docastle", 0xb000, 0xb7ff, page_ends({0xb000, 0xb400})},
    {"ladybug", 0xd000, 0xd7ff, page_ends({0xd000, 0xd400})},
};

std::vector<AfterWrite> cases() {
    std::vector<AfterWrite> all;
    for (const VideoRam& r : rams) {
        for (const u32 address : r.writes) {
            all.push_back({r.game, r.game,
                           [r](BoardRig& b) {
                               Noise noise(3);
                               for (u32 a = r.from; a <= r.to; ++a) b.write(a, u8(noise.next()));
                               for (const auto& [at, value] : r.registers) b.write(at, value);
                           },
                           [address](BoardRig& b) { b.write(address, u8(b.read(address) ^ 0x5a)); },
                           r.roms});
        }
    }
    return all;
}

TEST(UniversalVideoRamProbe, AWriteRedrawsTheCellItsAddressNames) {
    const std::vector<AfterWrite> all = cases();
    expect_drawn_as_once(all);
}

}  // namespace
}  // namespace vesk
