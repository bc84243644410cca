// The Galaxian video against the values its description gives, once as the chip and once on a
// board of each wiring: Galaxian itself, Moon Cresta's widened codes, Konami's Scramble, Frogger's
// river and turned colours, and the Scramble bootleg on Galaxian's board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "core/input_port.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "drivers/namco/galaxian_stars.h"
#include "drivers/namco/galaxian_video.h"
#include "support/board_rig.h"
#include "support/prom_colors.h"
#include "video/bitmap.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Graphics that give each element's place, facing and planes away ---------------------------

// The Galaxian layout holds one plane in each half of the region, eight bytes a character, and a
// sprite is four characters: top left, top right, bottom left, bottom right. Every element is blank
// but the top left character of each marked sprite, which has pen 3 in its corner, pen 2 to the
// right of it (the first plane alone, the pen's high bit) and pen 1 below it (the second).
RomFiller corner_marks(std::set<u32> sprites) {
    return [sprites = std::move(sprites)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        const u32 half = file.region->length / 2;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            const bool second_plane = at >= half;
            const u32 within = at % half;
            const u32 row = within % 8;
            const bool marked = sprites.contains(within / 32) && within % 32 < 8;
            u8 byte = 0;
            if (marked && !second_plane && row == 0) byte = 0xc0;
            if (marked && second_plane && row <= 1) byte = 0x80;
            bytes[i] = byte;
        }
    };
}

// Where an element's own top left pixel lands and which way it faces.
struct Placed {
    int x = -1;  // of the element's top left corner before its flips
    int y = -1;
    bool flip_x = false;
    bool flip_y = false;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "(" << p.x << ", " << p.y << (p.flip_x ? ", flipped in x" : "")
               << (p.flip_y ? ", flipped in y" : "") << ")";
}

// Finds the marked element drawn in colours base to base + 3, `size` pixels square.
Placed placed(BoardRig& board, u32 base, int size) {
    board.draw();
    const Rectangle corner = board.extent_of(base + 3);
    if (corner.empty() || corner.min_x != corner.max_x || corner.min_y != corner.max_y) return {};
    const int x = corner.min_x, y = corner.min_y;
    Placed seen;
    seen.flip_x = board.color_at(x - 1, y) == base + 2;
    seen.flip_y = board.color_at(x, y - 1) == base + 1;
    const bool right_pen = board.color_at(seen.flip_x ? x - 1 : x + 1, y) == base + 2 &&
                           board.color_at(x, seen.flip_y ? y - 1 : y + 1) == base + 1;
    if (!right_pen) return {};
    seen.x = seen.flip_x ? x - (size - 1) : x;
    seen.y = seen.flip_y ? y - (size - 1) : y;
    return seen;
}

// A board's wiring of the video: where its RAM and flip latches lie.
struct Wiring {
    const char* game;
    u32 char_ram;
    u32 object_ram;  // attributes, then sprites at +0x40 and bullets at +0x60
    u32 flip_x;
    u32 flip_y;
};

constexpr Wiring galaxian{"galaxian", 0x5000, 0x5800, 0x7006, 0x7007};
constexpr Wiring mooncrst{"mooncrst", 0x9000, 0x9800, 0xb006, 0xb007};
constexpr Wiring scramble{"scramble", 0x4800, 0x5000, 0x6806, 0x6807};
constexpr Wiring frogger{"frogger", 0xa800, 0xb000, 0xb810, 0xb80c};
constexpr Wiring scramblb{"scramblb", 0x4800, 0x5000, 0x7006, 0x7007};

void set_flips(BoardRig& board, const Wiring& wiring, bool x, bool y) {
    board.write(wiring.flip_x, x);
    board.write(wiring.flip_y, y);
}

// --- Characters ---------------------------------------------------------------------------------

// The character at column 4, row 10 with no scroll: x = 8c, or 248 - 8c flipped in x; y = 8r, or
// 248 - 8r flipped in y; facing as the screen flips; colour code = the column's colour byte
// (through Frogger's turn of its bits).
TEST(GalaxianVideoProbe, CharactersLandAndFaceAsTheScreenFlips) {
    struct Board {
        Wiring wiring;
        u8 code;
        std::set<u32> marked;
        u8 color_byte;
        u32 color_code;
        void (*widen)(BoardRig&);
    };
    const Board boards[] = {
        {galaxian, 0x20, {0x08}, 3, 3, nullptr},
        {scramble, 0x20, {0x08}, 3, 3, nullptr},
        {scramblb, 0x20, {0x08}, 3, 3, nullptr},
        // Colour 3 turned: ((3 >> 1) & 3) | (3 & 1) << 2 = 5.
        {frogger, 0x20, {0x08}, 3, 5, nullptr},
        // Extend 4: code 0x80 becomes (0x80 & 0x3f) | 4 << 6 = 0x100, sprite 0x40's first.
        {mooncrst, 0x80, {0x40}, 3, 3, [](BoardRig& b) { b.write(0xa002, 1); }},
    };
    struct Flip {
        bool x, y;
        Placed expected;
    };
    constexpr Flip flips[] = {
        {false, false, {32, 80, false, false}},
        {true, false, {216, 80, true, false}},
        {false, true, {32, 168, false, true}},
        {true, true, {216, 168, true, true}},
    };
    for (const Board& b : boards) {
        BoardRig board(b.wiring.game, corner_marks(b.marked));
        if (b.widen) b.widen(board);
        board.write(b.wiring.char_ram + 32 * 10 + 4, b.code);
        board.write(b.wiring.object_ram + 2 * 4 + 1, b.color_byte);
        for (const Flip& flip : flips) {
            set_flips(board, b.wiring, flip.x, flip.y);
            EXPECT_EQ(placed(board, 4 * b.color_code, 8), flip.expected)
                << b.wiring.game << " flipped x " << flip.x << " y " << flip.y;
        }
    }
}

// A column's scroll byte moves the whole column up: sy = 8r - scroll. Frogger's position hook
// swaps the byte's halves first, so 0x10 scrolls by 1 there.
TEST(GalaxianVideoProbe, AColumnScrollsByItsByte) {
    struct Case {
        Wiring wiring;
        u8 scroll;
        int y;  // unflipped, and 248 - (8r - scroll) flipped in y
        int flipped_y;
    };
    const Case cases[] = {
        {galaxian, 0x10, 80 - 16, 248 - 64},
        {frogger, 0x10, 80 - 1, 248 - 79},
        {galaxian, 0x58, 0xf8, 0},  // 80 - 88 wraps to 248
    };
    for (const Case& c : cases) {
        BoardRig board(c.wiring.game, corner_marks({0x08}));
        board.write(c.wiring.char_ram + 32 * 10 + 4, 0x20);
        board.write(c.wiring.object_ram + 2 * 4 + 1, 1);
        board.write(c.wiring.object_ram + 2 * 4, c.scroll);
        const u32 base = c.wiring.game == frogger.game ? 4 * 4 : 4;
        if (c.y <= 239) {
            EXPECT_EQ(placed(board, base, 8), (Placed{32, c.y}))
                << c.wiring.game << " " << +c.scroll;
        }
        board.write(c.wiring.flip_y, 1);
        if (c.flipped_y >= 16) {
            EXPECT_EQ(placed(board, base, 8), (Placed{32, c.flipped_y, false, true}))
                << c.wiring.game << " " << +c.scroll << " flipped";
        }
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// Entry 3 with bytes (100, 0x08, 2, 50): sx = 51, sy = 240 - 100; flipped in x sx = 240 - 51 and
// the sprite faces the other way; flipped in y sy stays 100 and it faces up. Entries 0-2 sit one
// line lower. Frogger swaps the halves of the y byte (0x64 is 70 there) and turns the colour
// (2 is 1 there).
TEST(GalaxianVideoProbe, SpritesLandAndFaceAsTheScreenFlips) {
    struct Board {
        Wiring wiring;
        u8 y_byte;
        int y;  // of byte 0 after the board's hook
        u32 color_code;
        u8 code;
        std::set<u32> marked;
        void (*widen)(BoardRig&);
    };
    const Board boards[] = {
        {galaxian, 100, 100, 2, 0x08, {0x08}, nullptr},
        {scramble, 100, 100, 2, 0x08, {0x08}, nullptr},
        {scramblb, 100, 100, 2, 0x08, {0x08}, nullptr},
        {frogger, 0x64, 0x46, 1, 0x08, {0x08}, nullptr},
        // Extend 4: code 0x20 becomes (0x20 & 0x0f) | 4 << 4 = 0x40.
        {mooncrst, 100, 100, 2, 0x20, {0x40}, [](BoardRig& b) { b.write(0xa002, 1); }},
    };
    for (const Board& b : boards) {
        for (const u32 entry : {3u, 0u}) {
            BoardRig board(b.wiring.game, corner_marks(b.marked));
            if (b.widen) b.widen(board);
            board.write_bytes(b.wiring.object_ram + 0x40 + 4 * entry, {b.y_byte, b.code, 2, 50});
            const int lower = entry < 3;
            const Placed expected[] = {
                {51, 240 - b.y + lower, false, false},
                {240 - 51, 240 - b.y + lower, true, false},
                {51, b.y + lower, false, true},
                {240 - 51, b.y + lower, true, true},
            };
            for (int flip = 0; flip < 4; ++flip) {
                set_flips(board, b.wiring, flip & 1, flip >> 1);
                EXPECT_EQ(placed(board, 4 * b.color_code, 16), expected[flip])
                    << b.wiring.game << " entry " << entry << " flip x " << (flip & 1) << " y "
                    << (flip >> 1);
            }
        }
    }
}

// Sprites are clipped to columns 17-255, or 0-238 while the screen is flipped in x.
TEST(GalaxianVideoProbe, SpritesAreClippedToTheirColumns) {
    BoardRig board("galaxian", corner_marks({0x08}));
    // Byte 3 = 15: sx = 16, its first column outside 17-255.
    board.write_bytes(0x5840 + 12, {100, 0x08, 2, 15});
    EXPECT_EQ(placed(board, 8, 16), Placed{});
    board.write(0x5840 + 15, 16);
    EXPECT_EQ(placed(board, 8, 16), (Placed{17, 140}));
    // Flipped: sx = 240 - (byte + 1); its corner at sx + 15 must be 238 or less.
    board.write(0x7006, 1);
    board.write(0x5840 + 15, 0);  // sx = 239: the corner at 254
    EXPECT_EQ(placed(board, 8, 16), Placed{});
    board.write(0x5840 + 15, 16);  // sx = 223: the corner at 238
    EXPECT_EQ(placed(board, 8, 16), (Placed{223, 140, true, false}));
}

// From the last entry down: entry 0 is drawn last and covers the others, whatever their colours.
TEST(GalaxianVideoProbe, TheFirstSpriteEntryLiesOnTop) {
    for (const bool swapped : {false, true}) {
        BoardRig board("galaxian", corner_marks({0x08}));
        const u8 first = swapped ? 5 : 2, second = swapped ? 2 : 5;
        // Entry 1 is a line lower than its byte says; entry 4 one line up meets it at line 141.
        board.write_bytes(0x5840 + 4 * 1, {100, 0x08, first, 50});
        board.write_bytes(0x5840 + 4 * 4, {99, 0x08, second, 50});
        EXPECT_EQ(placed(board, 4 * first, 16), (Placed{51, 141})) << "swapped " << swapped;
        EXPECT_TRUE(board.extent_of(4 * second + 3).empty()) << "swapped " << swapped;
    }
}

// --- Bullets ------------------------------------------------------------------------------------

// y = 255 - byte 1, x = 255 - byte 3; flipped in y, y = 255 - y. Galaxian's streak is four pixels
// x-1 to x-4 and does not move for a flip in x; Scramble's shell is one pixel at x - 6, or x - 5
// flipped in x; both yellow (colour 96) for the shell, white (97) for the streaks but entry 7's.
TEST(GalaxianVideoProbe, BulletsLandAsTheirDrawersSay) {
    struct Case {
        Wiring wiring;
        bool flip_x, flip_y;
        u32 color;
        Rectangle where;
    };
    const Case cases[] = {
        {galaxian, false, false, GALAXIAN_WHITE, {76, 79, 120, 120}},
        {galaxian, true, false, GALAXIAN_WHITE, {76, 79, 120, 120}},
        {galaxian, false, true, GALAXIAN_WHITE, {76, 79, 135, 135}},
        {scramble, false, false, GALAXIAN_YELLOW, {74, 74, 120, 120}},
        {scramble, true, false, GALAXIAN_YELLOW, {75, 75, 120, 120}},
        {scramble, true, true, GALAXIAN_YELLOW, {75, 75, 135, 135}},
        {scramblb, false, false, GALAXIAN_YELLOW, {74, 74, 120, 120}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.wiring.game, corner_marks({}));
        board.write_bytes(c.wiring.object_ram + 0x60 + 8, {0, 255 - 120, 0, 255 - 80});
        set_flips(board, c.wiring, c.flip_x, c.flip_y);
        board.draw();
        EXPECT_EQ(board.extent_of(c.color), c.where)
            << c.wiring.game << " flipped x " << c.flip_x << " y " << c.flip_y;
    }
}

// --- Backgrounds and the start ------------------------------------------------------------------

// Frogger's river: columns 0-127 colour 98, 128-255 colour 0; mirrored when flipped in x. The
// Scramble boards paint colour 98 once the program enables the background, else colour 0.
TEST(GalaxianVideoProbe, BackgroundsPaintTheirColumns) {
    {
        BoardRig board("frogger", corner_marks({}));
        board.draw();
        EXPECT_EQ(board.color_at(0, 100), GALAXIAN_BACKGROUND);
        EXPECT_EQ(board.color_at(127, 239), GALAXIAN_BACKGROUND);
        EXPECT_EQ(board.color_at(128, 16), 0u);
        board.write(frogger.flip_x, 1);
        board.draw();
        EXPECT_EQ(board.color_at(0, 100), 0u);
        EXPECT_EQ(board.color_at(128, 100), GALAXIAN_BACKGROUND);
        EXPECT_EQ(palette_get_color(GALAXIAN_BACKGROUND), (Rgb{0, 0, 0x47}));
    }
    for (const auto& [game, enable] : {std::pair{"scramble", 0x6803u}, {"scramblb", 0x7003u}}) {
        BoardRig board(game, corner_marks({}));
        board.draw();
        EXPECT_EQ(board.color_at(100, 100), 0u) << game;
        board.write(enable, 1);
        board.draw();
        EXPECT_EQ(board.color_at(100, 100), GALAXIAN_BACKGROUND) << game;
        EXPECT_EQ(palette_get_color(GALAXIAN_BACKGROUND), (Rgb{0, 0, 0x56})) << game;
    }
}

// Colours 0-31 from the PROM: red 0x21 b0 + 0x47 b1 + 0x97 b2, green the same of b3-b5, blue
// 0x4f b6 + 0xa8 b7; 32-95 the stars, level {0, 0x88, 0xcc, 0xff} of each two bits; 96 yellow and
// 97 white. The colour table is the identity, so colour code c's pens are colours 4c to 4c + 3.
TEST(GalaxianVideoProbe, ThePaletteIsThePromsAndTheStarsFromTheStart) {
    BoardRig board("galaxian", corner_marks({0x08}));
    for (u32 i = 0; i < 32; ++i) {
        const u32 prom = region_bytes(REGION_TYPE_PROMS)[i];
        EXPECT_EQ(palette_get_color(i), bbgggrrr(prom, {0x4f, 0xa8})) << "colour " << i;
    }
    constexpr u8 level[] = {0x00, 0x88, 0xcc, 0xff};
    for (u32 c = 0; c < 64; ++c) {
        EXPECT_EQ(palette_get_color(32 + c), (Rgb{level[c & 3], level[c >> 2 & 3], level[c >> 4]}))
            << "star colour " << c;
    }
    EXPECT_EQ(palette_get_color(96), (Rgb{0xef, 0xef, 0x00}));
    EXPECT_EQ(palette_get_color(97), (Rgb{0xef, 0xef, 0xef}));

    // Before the program writes anything: no flips, no stars, colour code 0 in every column.
    board.write(0x5000 + 32 * 10 + 4, 0x20);
    EXPECT_EQ(placed(board, 0, 8), (Placed{32, 80}));
    for (u32 color = 32; color < 96; ++color) EXPECT_TRUE(board.extent_of(color).empty());
}

// --- The boards' ports and reset ----------------------------------------------------------------

u32 port(int n) { return input_port_read(n); }
u32 with_bit(u32 value, int place, u32 on) { return (value & ~(1u << place)) | on << place; }

// Each port where its handler reads it, each set to a value of its own.
TEST(GalaxianBoardsProbe, PortsReadWhereTheirHandlersSay) {
    struct Row {
        const char* game;
        u32 address;
        u32 (*expected)();
    };
    const Row rows[] = {
        {"galaxian", 0x6000, [] { return port(0); }},
        {"galaxian", 0x6800, [] { return port(1); }},
        {"galaxian", 0x7000, [] { return port(2); }},
        {"scramblb", 0x6000, [] { return port(0); }},
        {"scramblb", 0x7000, [] { return port(2); }},
        {"jumpbug", 0x6800, [] { return port(1); }},
        {"jumpbug", 0x7000, [] { return port(2); }},
        {"mooncrst", 0xa000, [] { return port(0); }},
        {"mooncrst", 0xa800, [] { return port(1); }},
        {"mooncrst", 0xb000, [] { return port(2); }},
        {"skybase", 0xb000, [] { return port(2); }},
        {"checkman", 0xb000, [] { return port(2); }},
        {"kingball", 0xa000, [] { return port(0); }},
        {"kingball", 0xb000, [] { return port(2); }},
        {"scorpng", 0xa800, [] { return port(1); }},
        {"scorpng", 0xb001, [] { return port(2); }},
        {"scorpng", 0xb002, [] { return port(3); }},
        {"azurian", 0x6000, [] { return port(0); }},
        {"azurian", 0x6800, [] { return with_bit(port(1), 6, port(3) & 1); }},
        {"azurian", 0x7000, [] { return with_bit(port(2), 2, port(3) >> 1 & 1); }},
    };
    for (const Row& row : rows) {
        BoardRig board(row.game);
        set_switches(0, 0x20);
        set_switches(1, 0x40);
        set_switches(2, 0x5a);
        if (std::string_view(row.game) != "galaxian") set_switches(3, 0xa6);
        EXPECT_EQ(board.read(row.address), row.expected())
            << row.game << " " << std::hex << row.address;
    }
    // King & Balloon's speech latch brings port 3's bit 0 into port 0's bit 6.
    BoardRig board("kingball");
    set_switches(3, 0x01);
    board.write(0xb003, 1);
    EXPECT_EQ(board.read(0xa000), with_bit(port(0), 6, 1));
}

// What Zig Zag's banks hold is set before the program's first write, and no reset sets it again:
// a reset leaves the halves of the upper ROM where the program put them. Each half fills its
// window to the last byte; 0 at 0x7002 puts them in order, any other value exchanges them.
TEST(GalaxianBoardsProbe, AResetLeavesZigZagsBanks) {
    const RomFiller pages = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        // Only halts from 0x1000 up: each page of 4 KB tells its number.
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            bytes[i] = at < 0x1000 ? 0x00 : at < 0x2000 ? 0x76 : u8(at >> 12);
        }
    };
    BoardRig board("zigzag", pages);
    EXPECT_EQ(board.read(0x2000), 2);
    EXPECT_EQ(board.read(0x2fff), 2);
    EXPECT_EQ(board.read(0x3000), 3);
    EXPECT_EQ(board.read(0x3fff), 3);
    board.write(0x7002, 1);
    EXPECT_EQ(board.read(0x2000), 3);
    EXPECT_EQ(board.read(0x2fff), 3);
    EXPECT_EQ(board.read(0x3000), 2);
    EXPECT_EQ(board.read(0x3fff), 2);
    board.write(0x7002, 0);
    EXPECT_EQ(board.read(0x2fff), 2) << "0 puts each half back";
    board.write(0x7002, 0x80);
    EXPECT_EQ(board.read(0x2000), 3) << "any other value exchanges them";
    EXPECT_EQ(board.read(0x3fff), 2);
    request_machine_reset();
    board.run_frames(2);
    EXPECT_EQ(board.read(0x2000), 3);
    EXPECT_EQ(board.read(0x3000), 2);
}

// --- Stars --------------------------------------------------------------------------------------

// The generator as its description gives it: a 17-bit register clocked along every half pixel
// from the bottom right, lighting a star where the new value has eight ones and bit 16 clear.
std::vector<StarEntry> stars_by_hand() {
    std::vector<StarEntry> stars;
    u32 g = 0;
    for (int y = 255; y >= 0; --y) {
        for (int x = 511; x >= 0; --x) {
            const u32 feedback = (~g >> 16 & 1) ^ (g >> 4 & 1);
            const u32 next = (g << 1 | feedback) & 0x1ffff;
            if (!(next >> 16 & 1) && (next & 0xff) == 0xff) {
                const u8 color = u8(~(g >> 7) & 0x3f);
                if (color) stars.push_back({u16(x), u8(y), color});
            }
            g = next;
        }
    }
    return stars;
}

// The stars drawn: every pixel of colours 32-95, as (x, y, colour).
std::set<std::tuple<int, int, u32>> stars_drawn(BoardRig& board) {
    board.draw();
    std::set<std::tuple<int, int, u32>> drawn;
    for (int y = 16; y <= 239; ++y) {
        for (int x = 0; x <= 255; ++x) {
            const u32 color = board.color_at(x, y);
            if (color >= 32 && color < 96) drawn.insert({x, y, color});
        }
    }
    return drawn;
}

// Unscrolled, a star lies at (x / 2, y), shown when bit 0 of y differs from bit 3 of its column and
// its place lies in the visible area; flipped, at 255 - x and 255 - y. Scramble's blinking field
// in its first phase shows only the stars whose colour has bit 0 set.
TEST(GalaxianStarsProbe, TheFieldIsTheShiftRegistersAndLandsAsTheScreenFlips) {
    const std::vector<StarEntry> by_hand = stars_by_hand();
    ASSERT_EQ(by_hand.size(), 252u);
    struct Case {
        const char* game;
        u32 enable;
        u32 flip_x, flip_y;
        bool blink;  // phase 0
    };
    const Case cases[] = {
        {"galaxian", 0x7004, 0x7006, 0x7007, false},
        {"scramble", 0x6804, 0x6806, 0x6807, true},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, corner_marks({}));
        const std::span<const StarEntry> table = galaxian_star_table();
        ASSERT_EQ(table.size(), by_hand.size());
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].x, by_hand[i].x) << i;
            EXPECT_EQ(table[i].y, by_hand[i].y) << i;
            EXPECT_EQ(table[i].color, by_hand[i].color) << i;
        }
        EXPECT_TRUE(stars_drawn(board).empty()) << c.game << ": the stars start off";
        board.write(c.enable, 1);
        for (int flip = 0; flip < 4; ++flip) {
            board.write(c.flip_x, flip & 1);
            board.write(c.flip_y, flip >> 1);
            std::set<std::tuple<int, int, u32>> expected;
            for (const StarEntry& star : by_hand) {
                const int x = star.x / 2, y = star.y;
                if (y < 16 || y > 239 || (y & 1) == (x >> 3 & 1)) continue;
                if (c.blink && !(star.color & 1)) continue;
                expected.insert({flip & 1 ? 255 - x : x, flip >> 1 ? 255 - y : y, 32 + star.color});
            }
            EXPECT_EQ(stars_drawn(board), expected) << c.game << " flip " << flip;
        }
    }
}

// --- The widening hooks, each on a board that has it --------------------------------------------

// The character at column 4, row 10 and sprite entry 3 widened by the board's hook onto the
// marked sprite: without the bank both are blank, with it both show.
TEST(GalaxianVideoProbe, EachBoardsHookWidensItsCodes) {
    struct Row {
        const char* game;
        u32 char_ram, object_ram;
        u8 code, color_byte;  // the character's, and the column's colour byte
        u8 sprite_code, sprite_color;
        u32 marked;  // where both land
        std::vector<std::pair<u32, u8>> bank;
        u32 char_color, sprite_color_code;
    };
    const Row rows[] = {
        // + 0x100 and + 0x40 with the bank bit.
        {"pisces", 0x5000, 0x5800, 0x20, 3, 0x08, 2, 0x48, {{0x6002, 1}}, 3, 2},
        // + 0x100 for codes with bit 7 and the bank bit; sprites always + 0x40.
        {"batman2", 0x5000, 0x5800, 0xa0, 3, 0x28, 2, 0x68, {{0x6002, 1}}, 3, 2},
        // + 256 and + 64 times the bank byte.
        {"skybase", 0x9000, 0x9800, 0x20, 3, 0x08, 2, 0x88, {{0xa002, 2}}, 3, 2},
        // + 0x100 by the column's colour bit 5, + 0x40 by the sprite's colour bit 5.
        {"moonqsr", 0x9000, 0x9800, 0x20, 0x23, 0x08, 0x22, 0x48, {}, 3, 2},
        // Lines 0 and 1 crossed: 6001 and 6002 make the extend 5, so 0x80 becomes 0x140 and
        // sprite 0x20 becomes 0x50 (uncrossed it would be 6: 0x180 and 0x60).
        {"mooncrgx", 0x5000, 0x5800, 0x80, 3, 0x20, 2, 0x50, {{0x6001, 1}, {0x6002, 1}}, 3, 2},
        // Banks 0 and 2 set, 4 set: 0x80 + 128 + 64, and 0x20 + 32 + 16.
        {"jumpbug",
         0x4800,
         0x5000,
         0x80,
         3,
         0x20,
         2,
         0x50,
         {{0x6002, 1}, {0x6004, 1}, {0x6006, 1}},
         3,
         2},
    };
    for (const Row& row : rows) {
        BoardRig board(row.game, corner_marks({row.marked}));
        board.write(row.char_ram + 32 * 10 + 4, row.code);
        board.write(row.object_ram + 2 * 4 + 1, row.color_byte);
        board.write_bytes(row.object_ram + 0x40 + 12, {100, row.sprite_code, row.sprite_color, 50});
        if (!row.bank.empty()) {
            EXPECT_EQ(placed(board, 4 * row.char_color, 8), Placed{}) << row.game;
            // Batman Part 2's sprites take the upper half whatever the bank.
            if (std::string_view(row.game) != "batman2") {
                EXPECT_EQ(placed(board, 4 * row.sprite_color_code, 16), Placed{}) << row.game;
            }
        }
        for (const auto& [address, data] : row.bank) board.write(address, data);
        EXPECT_EQ(placed(board, 4 * row.char_color, 8), (Placed{32, 80})) << row.game;
        EXPECT_EQ(placed(board, 4 * row.sprite_color_code, 16), (Placed{51, 140})) << row.game;
    }
    // Moon Alien Part 2's writes to a000-a002 are ignored: the extend stays 0.
    {
        BoardRig board("moonal2", corner_marks({0x20}));  // code 0x80's, not 0x100's
        board.write(0x9000 + 32 * 10 + 4, 0x80);
        board.write(0x9800 + 2 * 4 + 1, 3);
        board.write(0xa002, 1);
        EXPECT_EQ(placed(board, 12, 8), (Placed{32, 80}));
    }
    // Mariner widens a column's characters by bit 0 of the column's byte of the second PROM:
    // column 4's byte has it, column 5's not (nor any other byte, whose other bits are all set).
    {
        const RomFiller banks = [](const RomFile& file, std::span<u8> bytes) {
            corner_marks({0x48})(file, bytes);
            if (file.region->region != REGION_TYPE_USER2) return;
            for (u32 i = 0; i < bytes.size(); ++i)
                bytes[i] = file.entry->offset + i == 4 ? 1 : 0xfe;
        };
        BoardRig board("mariner", banks);
        board.write(0x4800 + 32 * 10 + 4, 0x20);
        board.write(0x5000 + 2 * 4 + 1, 3);
        EXPECT_EQ(placed(board, 12, 8), (Placed{32, 80})) << "mariner, column 4";
        board.write(0x4800 + 32 * 10 + 4, 0);
        board.write(0x4800 + 32 * 10 + 5, 0x20);
        board.write(0x5000 + 2 * 5 + 1, 3);
        EXPECT_EQ(placed(board, 12, 8), Placed{}) << "mariner, column 5";
    }
    // Calipso takes the whole byte 1 as the code, and no flips from it; ckongs widens by bit 4.
    for (const auto& [game, object_ram, code_byte, color, marked] :
         {std::tuple{"calipso", 0x9000u, u8(0xc8), u8(2), 0xc8u},
          std::tuple{"ckongs", 0x9800u, u8(0x08), u8(0x12), 0x48u}}) {
        BoardRig board(game, corner_marks({marked}));
        board.write_bytes(object_ram + 0x40 + 12, {100, code_byte, color, 50});
        EXPECT_EQ(placed(board, 8, 16), (Placed{51, 140})) << game;
    }
}

// Gingateikoku's bootleg mirrors its streaks (x = 260 - x); The End's are all yellow; Dark
// Planet's one-pixel shells take colour 32 or 33 by their latch.
TEST(GalaxianVideoProbe, TheOtherBulletDrawers) {
    struct Case {
        const char* game;
        u32 bullets;
        std::vector<std::pair<u32, u8>> writes;
        u32 color;
        Rectangle where;
    };
    const Case cases[] = {
        {"gteikob2", 0x5860, {}, GALAXIAN_WHITE, {176, 179, 120, 120}},
        {"theend", 0x5060, {}, GALAXIAN_YELLOW, {76, 79, 120, 120}},
        {"darkplnt", 0x8860, {}, 32, {74, 74, 120, 120}},
        {"darkplnt", 0x8860, {{0xb00a, 1}}, 33, {74, 74, 120, 120}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, corner_marks({}));
        for (const auto& [address, data] : c.writes) board.write(address, data);
        board.write_bytes(c.bullets + 8, {0, 255 - 120, 0, 255 - 80});
        board.draw();
        EXPECT_EQ(board.extent_of(c.color), c.where) << c.game;
    }
    BoardRig board("darkplnt", corner_marks({}));
    EXPECT_EQ(palette_get_color(32), (Rgb{0xef, 0, 0}));
    EXPECT_EQ(palette_get_color(33), (Rgb{0, 0, 0xef}));
}

// --- Backgrounds and palettes of the other boards -----------------------------------------------

// The colour of each column of the first, a middle and the last visible line, as each background
// drawer paints it, upright and with the screen flipped in x, in y and in both: no drawer mirrors
// its picture for a flip in y. The PROM of the first user region holds a value of its own in each
// byte, (37 k + 5) AND 15 at byte k, as far as byte 63, since Mariner's flipped stripes read
// bytes 32-62.
TEST(GalaxianVideoProbe, EachBackgroundPaintsItsColumns) {
    struct Row {
        const char* game;
        std::vector<std::pair<u32, u8>> writes;
        u32 flip_x, flip_y;  // written with 1 after the first look, or 0
        std::function<u32(int x, bool flipped)> expected;
    };
    const auto prom = [](u32 k) { return (37 * k + 5) & 15; };
    const RomFiller stripes = [&](const RomFile& file, std::span<u8> bytes) {
        corner_marks({})(file, bytes);
        if (file.region->region != REGION_TYPE_USER1) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8(prom(file.entry->offset + i));
    };
    const Row rows[] = {
        // Amidar: 98 + the three colour bits, whatever the enable.
        {"amidar", {{0xa000, 1}, {0xa028, 1}}, 0xa010, 0xa018, [](int, bool) { return 98u + 5; }},
        // Strategy X: stripe i from PROM byte i: bits 0-1 of the colour unless its bit 1, bit 2
        // unless its bit 0; mirrored in x.
        {"stratgyx",
         {{0xb00a, 1}, {0xb000, 0}, {0xb002, 1}},
         0xb00e,
         0xb00c,
         [&](int x, bool flipped) {
             const u32 stripe = u32(flipped ? 31 - x / 8 : x / 8);
             const u32 p = prom(stripe);
             u32 c = 0;
             if (!(p & 2)) c = 1;
             if (!(p & 1)) c |= 4;
             return 98 + c;
         }},
        // Mariner: stripe i from byte i + 1, the last 98; flipped from bytes 32-62.
        {"mariner",
         {},
         0x6806,
         0x6807,
         [&](int x, bool flipped) {
             const u32 i = u32(flipped ? 31 - x / 8 : x / 8);
             if (flipped) return i == 0 ? 98u : 98 + prom(31 + i);
             return i == 31 ? 98u : 98 + prom(i + 1);
         }},
        // Rescue: 98 + x, then 106 + (x - 128), the last eight 98; not mirrored.
        {"rescue",
         {{0xa803, 1}},
         0xa806,
         0xa807,
         [](int x, bool) { return x < 128   ? 98u + x
                                  : x < 248 ? 106u + (x - 128)
                                            : 98u; }},
        // Minefield: the second ramp from 226.
        {"minefld",
         {{0xa803, 1}},
         0xa806,
         0xa807,
         [](int x, bool) { return x < 128   ? 98u + x
                                  : x < 248 ? 226u + (x - 128)
                                            : 98u; }},
        {"rescue", {}, 0, 0, [](int, bool) { return 0u; }},
    };
    for (const Row& row : rows) {
        BoardRig board(row.game, stripes);
        for (const auto& [address, data] : row.writes) board.write(address, data);
        for (int flip = 0; flip < 4; ++flip) {
            const bool flipped_x = flip & 1, flipped_y = flip & 2;
            if (flip && !row.flip_x) break;
            if (row.flip_x) {
                board.write(row.flip_x, flipped_x);
                board.write(row.flip_y, flipped_y);
            }
            board.draw();
            int wrong = 0;
            for (const int y : {16, 100, 239}) {
                for (int x = 0; x < 256; ++x) {
                    const u32 expected = row.expected(x, flipped_x);
                    if (board.color_at(x, y) != expected && wrong++ < 3) {
                        ADD_FAILURE() << row.game << " flipped x " << flipped_x << " y "
                                      << flipped_y << " column " << x << " line " << y << ": "
                                      << board.color_at(x, y) << ", not " << expected;
                    }
                }
            }
        }
    }
}

TEST(GalaxianVideoProbe, EachPaletteWritesItsBackgroundColours) {
    const auto b = [](u32 v, int n) { return (v >> n) & 1; };
    {
        BoardRig board("amidar");
        for (u32 i = 0; i < 8; ++i) {
            EXPECT_EQ(palette_get_color(98 + i),
                      (Rgb{u8(b(i, 0) * 0x55), u8(b(i, 1) * 0x47), u8(b(i, 2) * 0x55)}));
        }
    }
    {
        BoardRig board("stratgyx");
        for (u32 i = 0; i < 8; ++i) {
            EXPECT_EQ(palette_get_color(98 + i),
                      (Rgb{u8(b(i, 0) * 0x7c), u8(b(i, 1) * 0x3c), u8(b(i, 2) * 0x47)}));
        }
    }
    {
        BoardRig board("minefld");
        for (u32 i = 0; i < 128; ++i) {
            EXPECT_EQ(palette_get_color(98 + i), (Rgb{0, u8(i), u8(2 * i)})) << i;
            EXPECT_EQ(palette_get_color(226 + i), (Rgb{u8(1.5 * i), u8(0.75 * i), u8(i / 2)})) << i;
        }
    }
    {
        BoardRig board("mariner");
        for (u32 i = 0; i < 16; ++i) {
            EXPECT_EQ(palette_get_color(98 + i), (Rgb{0, 0, weighted(i, 0, {14, 31, 67, 143})}))
                << i;
        }
    }
    BoardRig board("darkplnt");
    for (u32 i = 0; i < 32; ++i) {
        const u32 p = region_bytes(REGION_TYPE_PROMS)[i];
        EXPECT_EQ(palette_get_color(i),
                  (Rgb{weighted(p, 0, {0x21, 0x47, 0x97}), 0, weighted(p, 3, {0x21, 0x47, 0x97})}))
            << i;
    }
}

// Where each drawer puts a star at scroll position s and blink phase 0, or nowhere.
using StarRule = std::function<std::optional<std::pair<int, int>>(const StarEntry&, u32 s)>;

bool parity(int x, int y) { return (y & 1) != (x >> 3 & 1); }

// Where a star of a scrolling field lies at v = its x moved by the scroll.
std::pair<int, int> scrolled_place(const StarEntry& star, u32 v) {
    return {int(v & 0x1ff) / 2, int((star.y + (v >> 9)) & 0xff)};
}

// The same, shown only when its scrolled place passes the parity rule.
std::optional<std::pair<int, int>> scrolled_star(const StarEntry& star, u32 v) {
    const auto [x, y] = scrolled_place(star, v);
    if (!parity(x, y)) return {};
    return std::pair{x, y};
}

std::set<std::tuple<int, int, u32>> stars_by_rule(const StarRule& rule, u32 s) {
    std::set<std::tuple<int, int, u32>> expected;
    for (const StarEntry& star : stars_by_hand()) {
        const auto at = rule(star, s);
        if (!at || at->second < 16 || at->second > 239) continue;
        expected.insert({at->first, at->second, 32 + star.color});
    }
    return expected;
}

// The other drawers at the start; and the scrolling field a step further each frame, stars past
// the end of a line going on in the next, back at 0 once the stars are turned off and on.
TEST(GalaxianStarsProbe, EachDrawerShowsItsStars) {
    struct Case {
        const char* game;
        u32 enable;
        int steps;  // frames run on after the first look, or 0
        StarRule rule;
    };
    const auto gate = [](int x) {
        const std::span<const u8> prom = region_bytes(REGION_TYPE_USER2);
        const u32 i = u32((x >> 3) + 1) & 31;
        return i < prom.size() && (prom[i] & 4);
    };
    const Case cases[] = {
        {"rescue", 0xa804, 0,
         [](const StarEntry& star, u32) -> std::optional<std::pair<int, int>> {
             const int x = star.x / 2;
             if (x >= 128 || !parity(x, star.y) || !(star.color & 1)) return {};
             return std::pair{x, int(star.y)};
         }},
        {"mariner", 0x6804, 300,
         [&](const StarEntry& star, u32 s) -> std::optional<std::pair<int, int>> {
             const auto at = scrolled_star(star, u32(star.x - s));
             if (!at || !gate(at->first)) return {};
             return at;
         }},
        {"jumpbug", 0x7004, 40,
         [](const StarEntry& star, u32 s) -> std::optional<std::pair<int, int>> {
             // Parity and blink by the star's own place, before the scroll.
             if (!parity(star.x / 2, star.y) || !(star.color & 1)) return {};
             const auto at = scrolled_place(star, star.x + s);
             if (at.first >= 240) return {};
             return at;
         }},
    };
    // The scroll position at which the rule gives the stars drawn, or -1.
    const auto scroll_seen = [](BoardRig& board, const StarRule& rule) -> int {
        const auto drawn = stars_drawn(board);
        for (u32 s = 0; s < 600; ++s) {
            if (drawn == stars_by_rule(rule, s)) return int(s);
        }
        return -1;
    };
    // Mariner's gate PROM opens three columns of eight in four: byte i has bit 2 set unless i is 1
    // more than a multiple of 4. The last eight columns look at byte 0 (open), the first eight at
    // byte 1 (shut).
    const RomFiller gates = [](const RomFile& file, std::span<u8> bytes) {
        corner_marks({})(file, bytes);
        if (file.region->region != REGION_TYPE_USER2) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            bytes[i] = u8((at * 37 & ~4u) | (at % 4 == 1 ? 0 : 4));
        }
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, gates);
        board.write(c.enable, 1);
        ASSERT_FALSE(stars_by_rule(c.rule, 0).empty()) << c.game;
        EXPECT_EQ(stars_drawn(board), stars_by_rule(c.rule, 0)) << c.game;
        if (c.steps == 0) continue;
        // Some steps on. Mariner's field, going the other way, has brought every star whose x is
        // below the scroll across the start of its line to the end of the line above (line 0's
        // to line 255). Jump Bug's moves on, showing only what lies left of column 240, within
        // its first blink phase (0.8316 s from the first drawing). The main CPU is held, so that
        // nothing but the frames moves the field.
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.run_frames(3);
        const int first = scroll_seen(board, c.rule);
        ASSERT_GE(first, 1) << c.game;
        board.run_frames(c.steps);
        EXPECT_EQ(scroll_seen(board, c.rule), first + c.steps) << c.game;
    }

    // The scrolling field, as the frames go by.
    const StarRule scrolling = [](const StarEntry& star, u32 s) {
        return scrolled_star(star, star.x + s);
    };
    BoardRig board("galaxian", corner_marks({}));
    board.write(0x7004, 1);
    board.run_frames(3);
    const int first = scroll_seen(board, scrolling);
    ASSERT_GE(first, 1);
    board.run_frames(1);
    EXPECT_EQ(scroll_seen(board, scrolling), first + 1);
    board.run_frames(400);
    EXPECT_EQ(scroll_seen(board, scrolling), first + 401)
        << "stars past x 511 go on in the next line";
    board.write(0x7004, 0);
    board.write(0x7004, 1);
    EXPECT_EQ(scroll_seen(board, scrolling), 0);
}

// The boards with a sound CPU: the command where the sound CPU's map reads it, and the AY-3-8910
// at the sound CPU's ports or addresses.
TEST(GalaxianBoardsProbe, SoundCommandsReachTheSoundCpuWhereItsMapsSay) {
    {
        BoardRig board("checkman");
        board.out(0x00, 0x5a);
        board.run_frames(1);
        EXPECT_EQ(board.in(0x03, 1), 0x5a) << "port 03";
        board.out(0x04, 0x02, 1);
        board.out(0x05, 0xa7, 1);
        EXPECT_EQ(board.in(0x06, 1), 0xa7) << "register 2 through ports 04-06";
    }
    {
        BoardRig board("checkmaj");
        board.write(0x7800, 0x3c);
        board.run_frames(1);
        board.write(0xa000, 0x02, 1);
        board.write(0xa001, 0x91, 1);
        EXPECT_EQ(board.read(0xa002, 1), 0x91) << "register 2 through a000-a002";
        board.write(0xa000, 0x07, 1);
        board.write(0xa001, 0x00, 1);  // port A an input
        board.write(0xa000, 0x0e, 1);
        EXPECT_EQ(board.read(0xa002, 1), 0x3c) << "the command through port A";
    }
    BoardRig board("kingball");
    board.write(0xb000, 0);
    board.write(0xb002, 1);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x00, 1), 0xf2) << "port 00";
}

// The blink timer steps the phase every 0.693 * (100000 + 2 * 10000) * 0.00001 = 0.8316 s from
// the first drawing: phase 0 shows the stars of colour bit 0, 1 of colour bit 2, 2 those on lines
// with bit 1, 3 all that pass the parity rule; of the columns below `columns`.
StarRule blink_rule(int phase, int columns = 256) {
    return [phase, columns](const StarEntry& star, u32) -> std::optional<std::pair<int, int>> {
        const int x = star.x / 2, y = star.y;
        if (x >= columns || !parity(x, y)) return {};
        const bool shown = phase == 0   ? star.color & 1
                           : phase == 1 ? star.color >> 2 & 1
                           : phase == 2 ? y >> 1 & 1
                                        : true;
        if (!shown) return {};
        return std::pair{x, y};
    };
}

// Runs a board whose timer the first drawing armed on to halfway through the phase.
void run_to_the_middle_of(BoardRig& board, int phase) {
    constexpr double period = 0.693 * (100000 + 2 * 10000) * 0.00001;
    constexpr double frame = 1 / 60.60606;
    const int frames = int((phase + 0.5) * period / frame) - int((phase - 0.5) * period / frame);
    board.run_frames(phase == 0 ? int(0.5 * period / frame) : frames);
}

TEST(GalaxianStarsProbe, TheBlinkingFieldStepsThroughItsFourPhases) {
    BoardRig board("scramble", corner_marks({}));
    board.write(0x6804, 1);
    board.run_frames(1);  // the first drawing arms the timer
    for (int phase = 0; phase < 5; ++phase) {
        run_to_the_middle_of(board, phase);
        EXPECT_EQ(stars_drawn(board), stars_by_rule(blink_rule(phase % 4), 0)) << "phase " << phase;
    }
}

// Rescue's and Minefield's field blinks through the same four phases, in the left half alone
// (columns 0-127), over their ramps: Rescue's columns 0-127 colour 98 + x, 128-247 colour 106 + (x
// - 128), 248-255 colour 98; Minefield's second ramp from 226. In every phase each pixel that no
// star takes shows its column's ramp colour.
TEST(GalaxianStarsProbe, RescuesAndMinefieldsLeftFieldBlinksOverTheirRamps) {
    struct Case {
        const char* game;
        u32 second_ramp;
    };
    for (const Case c : {Case{"rescue", 106}, Case{"minefld", 226}}) {
        BoardRig board(c.game, corner_marks({}));
        board.write(0xa803, 1);  // the ramp
        board.write(0xa804, 1);  // the stars
        board.run_frames(1);     // the first drawing arms the timer
        for (int phase = 0; phase < 5; ++phase) {
            SCOPED_TRACE(testing::Message() << c.game << ", phase " << phase);
            run_to_the_middle_of(board, phase);
            const auto stars = stars_by_rule(blink_rule(phase % 4, 128), 0);
            EXPECT_EQ(stars_drawn(board), stars);
            int wrong = 0;
            for (int y = 16; y <= 239; ++y) {
                for (int x = 0; x < 256; ++x) {
                    const bool star = std::any_of(stars.begin(), stars.end(), [&](const auto& s) {
                        return std::get<0>(s) == x && std::get<1>(s) == y;
                    });
                    if (star) continue;
                    const u32 ramp = x < 128   ? 98u + u32(x)
                                     : x < 248 ? c.second_ramp + u32(x - 128)
                                               : 98u;
                    if (board.color_at(x, y) != ramp && wrong++ < 3) {
                        ADD_FAILURE() << "column " << x << " line " << y << ": "
                                      << board.color_at(x, y) << ", not " << ramp;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
