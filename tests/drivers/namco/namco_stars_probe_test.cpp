// The star fields of Galaga, Bosconian and Gaplus against their generator worked out here by
// hand: a 17-bit shift register stepped along every pixel of the field, a star where bit 16 is
// clear and the low eight bits are ones, its colour the inverse of bits 8-13.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Star {
    int a;
    int b;
    u32 color;
    u32 set;
};

// The field of `outer` lines of `inner` steps each, the inner count running down; `sets` sets
// dealt in turn, at most 250 stars.
std::vector<Star> generated(int outer, int inner, bool outer_down, u32 sets) {
    std::vector<Star> stars;
    u32 gen = 0;
    for (int i = 0; i < outer; ++i) {
        const int o = outer_down ? outer - 1 - i : i;
        for (int n = inner - 1; n >= 0; --n) {
            const u32 feedback = ((gen >> 16) & 1) == ((gen >> 4) & 1);
            gen = gen << 1 | feedback;
            const u32 color = ~(gen >> 8) & 0x3f;
            if ((gen >> 16 & 1) == 0 && (gen & 0xff) == 0xff && color != 0 && stars.size() < 250) {
                stars.push_back({n, o, color, u32(stars.size()) % sets});
            }
        }
    }
    return stars;
}

bool shows(u32 set, u32 selector) {
    constexpr u32 pairs[4][2] = {{0, 3}, {0, 1}, {2, 3}, {2, 1}};
    return set == pairs[selector][0] || set == pairs[selector][1];
}

void stop_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// Counts the stars that show where they should, and the pixels of star colours elsewhere.
struct Seen {
    int placed = 0;
    int wrong = 0;
};

template <typename Place>
Seen look(const BoardRig& board, const std::vector<Star>& stars, u32 first_color, Place place) {
    Seen seen;
    std::vector<bool> expected(288 * 224);
    for (const Star& star : stars) {
        const auto [x, y, on] = place(star);
        if (!on || x < 0 || x >= 288 || y < 0 || y >= 224) continue;
        // Where a star is already drawn the pixel no longer holds pen 0: the first stays.
        if (expected[size_t(y * 288 + x)]) continue;
        expected[size_t(y * 288 + x)] = true;
        if (board.color_at(x, y) == Machine->pens[first_color + star.color]) {
            ++seen.placed;
        } else if (seen.wrong++ < 3) {
            ADD_FAILURE() << "star at (" << x << ", " << y << ") colour " << star.color;
        }
    }
    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 288; ++x) {
            if (!expected[size_t(y * 288 + x)] && board.color_at(x, y) != Machine->pens[0] &&
                seen.wrong++ < 6) {
                ADD_FAILURE() << "a pixel at (" << x << ", " << y << ") shows "
                              << board.color_at(x, y);
            }
        }
    }
    return seen;
}

struct Placed {
    int x;
    int y;
    bool on;
};

TEST(NamcoStarsProbe, GalagasStarsShowWhereTheGeneratorPutsThem) {
    BoardRig board("galaga", [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0)(file, bytes);
        if (file.region->region == REGION_TYPE_PROMS && file.entry->offset == 0x20) bytes[0] = 15;
    });
    stop_cpus();
    const std::vector<Star> stars = generated(256, 512, false, 4);
    ASSERT_EQ(stars.size(), 250u) << "the field holds more than the 250 kept";
    board.draw();
    EXPECT_EQ(look(board, stars, 32,
                   [](const Star&) {
                       return Placed{0, 0, false};
                   })
                  .wrong,
              0)
        << "off until the program turns them on";
    for (const u32 selector : {0u, 1u, 2u, 3u}) {
        board.write(0xa005, 1);
        board.write(0xa003, u8(selector & 1));
        board.write(0xa004, u8(selector >> 1));
        board.draw();
        const Seen seen = look(board, stars, 32, [&](const Star& s) {
            return Placed{(s.a & 0x1ff) / 2 + 16, s.b & 0xff, shows(s.set, selector)};
        });
        EXPECT_GT(seen.placed, 20) << "selector " << selector;
        EXPECT_EQ(seen.wrong, 0) << "selector " << selector;
    }
}

TEST(NamcoStarsProbe, BosconiansStarsShowWhereTheGeneratorPutsThem) {
    BoardRig board("bosco", [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0)(file, bytes);
        if (file.region->region == REGION_TYPE_PROMS && file.entry->offset == 0x20) bytes[0] = 15;
    });
    stop_cpus();
    // (a, b) = (o, n), the lines from the last up.
    std::vector<Star> stars = generated(256, 512, true, 4);
    for (Star& s : stars) std::swap(s.a, s.b);
    board.write(0x9870, 1);  // upright
    board.write(0x9840, 0);  // on
    for (const u32 selector : {0u, 1u, 2u, 3u}) {
        board.write(0x9874, u8(selector & 1), 1);
        board.write(0x9875, u8(selector >> 1), 1);
        board.draw();
        const Seen seen = look(board, stars, 32, [&](const Star& s) {
            return Placed{s.a % 224, s.b % 224, shows(s.set, selector)};
        });
        EXPECT_GT(seen.placed, 20) << "selector " << selector;
        EXPECT_EQ(seen.wrong, 0) << "selector " << selector;
    }
}

// Gaplus: y 0 to 223 outside, x 575 down to 0 inside, three sets; a star shows at its place
// when it is inside the screen, all three sets at once, while register 0 bit 0 is set.
TEST(NamcoStarsProbe, GaplussStarsShowWhereTheGeneratorPutsThem) {
    BoardRig board("gaplus", graphics_of(0));
    stop_cpus();
    const std::vector<Star> stars = generated(224, 576, false, 3);
    board.draw();
    EXPECT_EQ(look(board, stars, 0,
                   [](const Star&) {
                       return Placed{0, 0, false};
                   })
                  .wrong,
              0)
        << "off until register 0 bit 0 is set";
    board.write(0xa000, 1);
    board.draw();
    const Seen seen = look(board, stars, 0, [](const Star& s) { return Placed{s.a, s.b, true}; });
    EXPECT_GT(seen.placed, 20);
    EXPECT_EQ(seen.wrong, 0);
}

// Each frame moves each set by its register's code: set 0 by 0x85 (x + 1), set 1 by 0x81
// (x - 2), set 2 by 0x9f (y + 1), wrapping at 576 and 224.
TEST(NamcoStarsProbe, GaplussStarsMoveByTheirSetsCodesEachFrame) {
    BoardRig board("gaplus", graphics_of(0));
    for (int cpu = 1; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    const std::vector<Star> stars = generated(224, 576, false, 3);
    board.write_bytes(0xa000, {1, 0x85, 0x81, 0x9f});
    board.run_frames(5);
    board.write_bytes(0xa000, {1, 0x87, 0x87, 0x87});  // still, so that the picture is of now
    board.draw();
    constexpr int frames = 5;
    const Seen seen = look(board, stars, 0, [](const Star& s) {
        const int x = s.set == 0 ? s.a + frames : s.set == 1 ? s.a - 2 * frames : s.a;
        const int y = s.set == 2 ? s.b + frames : s.b;
        return Placed{(x + 576) % 576, y % 224, true};
    });
    EXPECT_GT(seen.placed, 20);
    EXPECT_EQ(seen.wrong, 0);
}

}  // namespace
}  // namespace vesk
