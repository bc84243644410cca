// Bullets and shells of the Galaxian video at each edge of the visible area (columns 0-255, lines
// 16-239), upright and with the screen flipped in x, in y and in both, on a board of each drawer
// and wiring: the white streaks of Galaxian, Moon Cresta and the Galaxian-type boards that widen
// their codes (Batman Part 2's latches on bit 0), Hot Shocker's under its one latch for both
// axes, the second Gingateikoku bootleg's mirrored streaks under its inverted latches, The End's
// and Armored Car's yellow streaks, the yellow shells of the Scramble family (Hunchback's on its
// S2650 board) and of the Scramble bootleg on Galaxian's board, and Dark Planet's red or blue
// ones.
//
// A bullet lies at x = 255 - byte 3 on line 255 - byte 1, drawn only when that line is visible,
// and flipped in y on line 255 less that. A streak is four pixels at x - 1 to x - 4, mirrored
// ones at 259 - x to 256 - x; a shell one pixel at x - 6, or x - 5 while the screen is flipped in
// x. A pixel outside the visible columns is not drawn: nothing runs round to the other side.
// Byte 3 = 0 is as far right as a bullet goes: a streak ends there at column 254, a shell at 249
// (250 flipped in x); a mirrored streak starts at column 1.
// The program writes a bullet's x mirrored itself on a flipped screen, so a flip in x leaves the
// streaks where they are.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "drivers/namco/galaxian_latches.h"
#include "drivers/namco/galaxian_video.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

enum class Drawer { streak, mirrored_streak, shell };

struct Wiring {
    const char* game;
    u32 bullets;
    FlipLatches latches;
    Drawer drawer;
    u32 color;  // of entry 5, neither the player's streak nor a coloured shell's latch
};

constexpr Wiring boards[] = {
    {"galaxian", 0x5860, {0x7006, 0x7007}, Drawer::streak, GALAXIAN_WHITE},
    {"mooncrst", 0x9860, {0xb006, 0xb007}, Drawer::streak, GALAXIAN_WHITE},
    {"pisces", 0x5860, {0x7006, 0x7007}, Drawer::streak, GALAXIAN_WHITE},
    {"batman2", 0x5860, {0x7006, 0x7007}, Drawer::streak, GALAXIAN_WHITE},
    {"skybase", 0x9860, {0xb006, 0xb007}, Drawer::streak, GALAXIAN_WHITE},
    {"moonqsr", 0x9860, {0xb006, 0xb007}, Drawer::streak, GALAXIAN_WHITE},
    {"checkman", 0x9860, {0xb006, 0xb007}, Drawer::streak, GALAXIAN_WHITE},
    {"kingball", 0x9860, {0xb006, 0xb007}, Drawer::streak, GALAXIAN_WHITE},
    {"scorpng", 0x9860, {0xb006, 0xb007}, Drawer::streak, GALAXIAN_WHITE},
    {"hotshock", 0x5060, {0x6004, 0x6004}, Drawer::streak, GALAXIAN_WHITE},
    {"gteikob2", 0x5860, {0x7006, 0x7007, true}, Drawer::mirrored_streak, GALAXIAN_WHITE},
    {"theend", 0x5060, {0x6806, 0x6807}, Drawer::streak, GALAXIAN_YELLOW},
    {"armorcar", 0x9060, {0xa806, 0xa807}, Drawer::streak, GALAXIAN_YELLOW},
    {"scramble", 0x5060, {0x6806, 0x6807}, Drawer::shell, GALAXIAN_YELLOW},
    {"mars", 0x5060, {0x6809, 0x680b}, Drawer::shell, GALAXIAN_YELLOW},
    {"newsin7", 0x5060, {0x6809, 0x680b}, Drawer::shell, GALAXIAN_YELLOW},
    {"hunchbks", 0x1460, {0x1606, 0x1607}, Drawer::shell, GALAXIAN_YELLOW},
    {"jumpbug", 0x5060, {0x7006, 0x7007}, Drawer::shell, GALAXIAN_YELLOW},
    {"scramblb", 0x5060, {0x7006, 0x7007}, Drawer::shell, GALAXIAN_YELLOW},
    {"scobra", 0x9060, {0xa806, 0xa807}, Drawer::shell, GALAXIAN_YELLOW},
    {"ckongs", 0x9860, {0xa806, 0xa807}, Drawer::shell, GALAXIAN_YELLOW},
    {"calipso", 0x9060, {0xa806, 0xa807}, Drawer::shell, GALAXIAN_YELLOW},
    {"moonwar", 0x9060, {0xa806, 0xa807}, Drawer::shell, GALAXIAN_YELLOW},
    {"hustler", 0x9060, {0xa802, 0xa806}, Drawer::shell, GALAXIAN_YELLOW},
    {"rescue", 0x9060, {0xa806, 0xa807}, Drawer::shell, GALAXIAN_YELLOW},
    {"minefld", 0x9060, {0xa806, 0xa807}, Drawer::shell, GALAXIAN_YELLOW},
    {"mariner", 0x5060, {0x6806, 0x6807}, Drawer::shell, GALAXIAN_YELLOW},
    // The shell colour latch at b00a left at 0: colour 32, red.
    {"darkplnt", 0x8860, {0xb00e, 0xb00c}, Drawer::shell, 32},
};

// Inclusive columns; first > last for none.
struct Columns {
    int first, last;
};
constexpr Columns none{1, 0};

// A bullet's bytes, the upright line it lies on, and the columns each drawer lights on it.
struct Edge {
    const char* what;
    u8 byte1, byte3;
    int line;  // 255 - byte 1
    Columns streak, mirrored, shell, shell_flipped_x;
};

constexpr Edge edges[] = {
    // x = 2: the streak's 1 and 0 show, -1 and -2 do not; the mirrored streak at 257-254 shows
    // its 255 and 254.
    {"across the left edge", 135, 253, 120, {0, 1}, {254, 255}, none, none},
    // x = 1: only column 0 of the streak, only 255 of the mirrored one.
    {"on the last column", 135, 254, 120, {0, 0}, {255, 255}, none, none},
    // x = 0: the streak at -1 to -4, the mirrored one at 256-259: neither shows anywhere.
    {"past the edge", 135, 255, 120, none, none, none, none},
    // x = 255: the streak at 254-251, the mirrored one at 4-1, the shell at 249 or 250.
    {"at the right edge", 135, 0, 120, {251, 254}, {1, 4}, {249, 249}, {250, 250}},
    // x = 6, 5, 4: the shell reaches column 0 at x 6 upright and at x 5 flipped in x.
    {"the shell on column 0", 135, 249, 120, {2, 5}, {250, 253}, {0, 0}, {1, 1}},
    {"the shell past column 0", 135, 250, 120, {1, 4}, {251, 254}, none, {0, 0}},
    {"both shells past column 0", 135, 251, 120, {0, 3}, {252, 255}, none, none},
    // x = 155 on the first and last visible lines, and on the lines just beyond, which are not
    // drawn whichever way the screen faces.
    {"on the top line", 239, 100, 16, {151, 154}, {101, 104}, {149, 149}, {150, 150}},
    {"above the top line", 240, 100, 15, none, none, none, none},
    {"on the bottom line", 16, 100, 239, {151, 154}, {101, 104}, {149, 149}, {150, 150}},
    {"below the bottom line", 15, 100, 240, none, none, none, none},
};

using Pixels = std::set<std::pair<int, int>>;

Pixels pixels_of(BoardRig& board, u32 color) {
    board.draw();
    Pixels seen;
    for (int y = 0; y <= 255; ++y) {
        for (int x = 0; x <= 255; ++x) {
            if (board.color_at(x, y) == color) seen.insert({x, y});
        }
    }
    return seen;
}

TEST(GalaxianBulletEdgesProbe, ABulletAtEachEdgeShowsWhatItsPlaceGives) {
    constexpr u32 entry = 5;
    for (const Wiring& w : boards) {
        BoardRig board(w.game, graphics_of(0x00));
        for (const Edge& e : edges) {
            board.write_bytes(w.bullets + 4 * entry, {0, e.byte1, 0, e.byte3});
            for (u32 screen = 0; screen < 4; ++screen) {
                if (w.latches.one() && (screen == 1 || screen == 2)) continue;
                const bool screen_x = screen & 1, screen_y = screen & 2;
                SCOPED_TRACE(testing::Message() << w.game << ", " << e.what
                                                << (screen_x ? ", screen flipped in x" : "")
                                                << (screen_y ? ", screen flipped in y" : ""));
                flip_screen(board, w.latches, screen_x, screen_y);
                const Columns columns = w.drawer == Drawer::streak            ? e.streak
                                        : w.drawer == Drawer::mirrored_streak ? e.mirrored
                                        : screen_x                            ? e.shell_flipped_x
                                                                              : e.shell;
                Pixels expected;
                if (e.line >= 16 && e.line <= 239) {
                    const int line = screen_y ? 255 - e.line : e.line;
                    for (int x = columns.first; x <= columns.last; ++x) expected.insert({x, line});
                }
                EXPECT_EQ(pixels_of(board, w.color), expected);
            }
        }
    }
}

}  // namespace
}  // namespace vesk
