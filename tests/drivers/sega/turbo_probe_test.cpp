// A probe of the scan lines of Turbo, Subroc-3D and Buck Rogers against their words: every pixel
// of the playfield from ROMs and PROMs of noise, worked out on its own by the steps each board's
// mixer takes (road, characters, back colours and the mixer PROM on Turbo; the priority table on
// Subroc-3D; the bitmap and each line's background colour on Buck Rogers), with a near and a far
// sprite of full size in the line buffer. Subroc-3D's and Buck Rogers' coin counters and lamp
// behind their PPIs.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/cabinet.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// The same bytes on every run: a linear congruential sequence, started per region.
std::vector<u8> noise(size_t count, u32 seed) {
    std::vector<u8> bytes(count);
    for (u8& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = u8(seed >> 16);
    }
    return bytes;
}

struct Roms {
    std::vector<u8> prom, road, chars, sprites, colors;
};

// The sprite ROM holds `body` in both halves of each byte, and `end` (the board's end of a row)
// from byte 0x100 on; the rest of the graphics and PROMs are noise.
RomFiller family_roms(Roms& roms, u8 body, u8 end) {
    return [&roms, body, end](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        std::vector<u8>* keep = nullptr;
        if (region == REGION_TYPE_PROMS) keep = &roms.prom;
        if (region == REGION_TYPE_GFX2) keep = &roms.chars;
        if (region == REGION_TYPE_GFX3) keep = &roms.road;
        if (region == REGION_TYPE_GFX1) {
            std::ranges::fill(bytes, u8(body << 4 | body));
            std::fill(bytes.begin() + 0x100, bytes.end(), u8(end << 4 | end));
            roms.sprites.assign(bytes.begin(), bytes.end());
            return;
        }
        if (!keep) return;
        const std::vector<u8> made = noise(bytes.size(), u32(region) * 7919u);
        std::ranges::copy(made, bytes.begin());
        keep->assign(bytes.begin(), bytes.end());
    };
}

// A character's two bits at pixel j of its row: the first half of the ROM the low bit.
u32 char_bits(const Roms& roms, u8 code, int row, int j) {
    const size_t half = roms.chars.size() / 2;
    const u8 low = roms.chars[code * 8u + u32(row)], high = roms.chars[half + code * 8u + u32(row)];
    return u32((low >> (7 - j)) & 1) | u32((high >> (7 - j)) & 1) << 1;
}

// Counts the pixels that differ from what was worked out, naming the first few.
struct Differences {
    int count = 0;
    void check(u32 shown, u32 expected, int x, int line) {
        if (shown == expected || count++ >= 4) return;
        ADD_FAILURE() << "at " << x << ", line " << line << ": " << shown << " for " << expected;
    }
};

// --- The line buffer, for full-size sprites ------------------------------------------------------

// A sprite of full size (steps of 0x10000 both ways) whose source runs from `offset` with a
// stride of 0: the body's pen up to byte 0x100, i.e. source pixel 0x200, then the end.
struct FullSprite {
    int slot;
    int first_line, end_line;
    int x;
    u32 offset;  // in pixels
};

// The line buffer. `add` draws `s` from `from_column`: Turbo's body pen 0xa puts its plane 1 in
// bit 8 + slot and its bit 3 in the priority; the later boards' pen 2 is 2 in the slot's nibble,
// priority 1. A sprite that starts left of the column gains only the fraction of the step for the
// pixels it skips, so at full size it starts there from its first source pixel.
struct Line {
    std::array<u32, 256> word{};  // the board's form: slot k's planes at bits k, 8 + k, 16 + k
    std::array<u8, 256> priority{};

    void add(const FullSprite& s, int y, int from_column, bool turbo) {
        if (y < s.first_line || y >= s.end_line) return;
        const size_t start = size_t(std::max(s.x, from_column));
        const u32 bits = turbo ? 1u << (8 + s.slot) : 2u << (4 * s.slot);
        // The row's stride is 0: source pixel offset + n at the nth pixel drawn, to 0x200.
        for (size_t x = start, source = s.offset; x < 256 && source < 0x200; ++x, ++source) {
            word[x] |= bits;
            priority[x] |= u8(1u << s.slot);
        }
    }
};

// Writes a full-size sprite: Turbo's 16-byte entries, the later boards' 8-byte ones with their
// lines inverted, and its bit in the position RAM at x (Turbo: bank by bit 8 of the index; the
// later boards: x at index 2x, the second bank at odd indices).
void put_sprite(BoardRig& board, bool later, u32 sprite_ram, u32 position_ram,
                const FullSprite& s) {
    const u32 entry = sprite_ram + u32(s.slot) * (later ? 8 : 16);
    const u32 offset = later ? s.offset / 2 : s.offset;
    const u8 first = later ? u8(~s.first_line) : u8(s.first_line);
    const u8 last = later ? u8(~(s.end_line + 1)) : u8(s.end_line);
    const u8 width = later ? 64 : 0;  // a step of one source pixel
    board.write_bytes(entry, {first, last, width, 0, 0, 0, u8(offset), u8(offset >> 8)});
    board.write(position_ram + (later ? 2 * u32(s.x) : u32(s.x)), u8(1 << s.slot));
}

// --- Turbo ---------------------------------------------------------------------------------------

struct TurboLatches {
    u8 opa, opb, opc, ipa, ipb, ipc, colors;
};

// The board's steps for one line, pixels 8-255: the pens as the palette numbers them.
std::array<u32, 256> turbo_line(const Roms& r, const TurboLatches& l, const std::vector<u8>& vram,
                                const std::vector<FullSprite>& sprites, int y) {
    const auto prom = [&](u32 at) { return r.prom[at]; };
    const u32 fbpla = l.colors & 15, fbcol = (l.colors >> 4) & 7;
    u32 s = (l.opa + u32(y)) & 0xff;
    if (!(l.opc & 0x80)) s ^= 0xff;
    Line line;
    for (const FullSprite& sprite : sprites) {
        if (sprite.slot < 3) line.add(sprite, y, 0, true);
    }
    bool far = false;
    std::array<u32, 256> pens{};
    for (int x0 = 8; x0 < 256; x0 += 8) {
        u32 road = r.road[0x4000 + (l.opc & 0x3f) * 32u + u32(x0 / 8)];
        const u8 c = vram[u32((y / 8) * 32 + x0 / 8 - 33)];
        for (int x = x0; x < x0 + 8; ++x, road <<= 1) {
            const bool left = l.opb + x < 256;
            const u32 n = left ? l.ipc & 15u : l.ipc >> 4u, sel = left ? l.ipa : l.ipb;
            const auto carry = [&](u32 base, u32 half) {
                return r.road[base + half * 256 + s] + u32(x) >= 256 ? 1u : 0u;
            };
            const u32 index = ((road >> 7) & 1) << 4 | carry(0x3000, sel >> 4) << 3 |
                              carry(0x2000, sel >> 4) << 2 | carry(0x1000, sel & 15) << 1 |
                              carry(0, sel & 15);
            const u8 v = prom(0xb40 + index);
            if (!far && (v & 0x20)) {
                for (const FullSprite& sprite : sprites) {
                    if (sprite.slot >= 3) line.add(sprite, y, x + 2, true);
                }
                far = true;
            }
            const u32 p = line.priority[size_t(x)], w = line.word[size_t(x)];
            const u32 back_index = (fbcol & 1) * 16 + n;
            const u32 b = prom(0xb00 + back_index) | prom(0xb20 + back_index) << 8;
            const u32 f = prom(0xa00 + ((c & 0xfcu) | char_bits(r, c, y & 7, x - x0)));
            const u32 m = prom(0x600 + (fbpla & 8) * 64 +
                               ((prom(0x200 + (fbpla & 7) * 128 + (p >> 1)) & 7) | (p & 1) * 8 |
                                (c >> 7) * 16 | ((f >> 3) & 1) * 32 | (v & 7u) * 64));
            const u32 shift = m & 31;
            const u32 b4 =
                (((b & 0x1f) << 13 | (f & 1) << 12 | 0x40000 | (w & 0xff) << 4) >> shift) & 0x10;
            const u32 b5 =
                (((b & 0x3e0) << 9 | (f & 2) << 12 | 0x80000 | ((w >> 3) & 0x1fe0)) >> shift) &
                0x20;
            const u32 b6 =
                (((b & 0x7c00) << 5 | (f & 4) << 12 | 0x100000 | ((w >> 10) & 0x3fc0)) >> shift) &
                0x40;
            // Of the mixer PROM's byte, the seven bits of a bank's 128 pens.
            pens[size_t(x)] = ((fbcol >> 1) & 3) * 128 + ((m & 0x7f) | b4 | b5 | b6);
        }
    }
    return pens;
}

TEST(TurboProbe, EveryPixelOfTheLineIsWhatTheMixerMakesOfItsSources) {
    struct Case {
        const char* name;
        TurboLatches latches;
        std::vector<FullSprite> sprites;
    };
    const Case cases[] = {
        {"no sprites", {0x35, 0x80, 0x92, 0x5a, 0xc3, 0x7e, 0x9b}, {}},
        {"the other half's selectors, lines inverted",
         {0xf1, 0x30, 0x17, 0x3c, 0x81, 0x42, 0x64},
         {}},
        {"a near sprite", {0x35, 0x80, 0x92, 0x5a, 0xc3, 0x7e, 0x9b}, {{1, 40, 120, 30, 0x40}}},
        {"a far sprite", {0x35, 0x80, 0x92, 0x5a, 0xc3, 0x7e, 0x9b}, {{5, 60, 200, 16, 0x10}}},
        {"both",
         {0x35, 0x80, 0x92, 0x5a, 0xc3, 0x7e, 0x9b},
         {{5, 60, 200, 16, 0x10}, {1, 40, 120, 30, 0x40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roms roms;
        BoardRig board("turbo", family_roms(roms, 0xa, 7));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const TurboLatches& l = c.latches;
        board.write(0xf803, 0x80);
        board.write_bytes(0xf800, {l.opa, l.opb, l.opc});
        board.write(0xf903, 0x80);
        board.write_bytes(0xf900, {l.ipa, l.ipb, l.ipc});
        board.write(0xfb03, 0x92);
        board.write(0xfb02, l.colors);
        const std::vector<u8> vram = noise(0x800, 77);
        for (u32 i = 0; i < 0x800; ++i) board.write(0xe000 + i, vram[i]);
        for (const FullSprite& s : c.sprites) put_sprite(board, false, 0xa000, 0xb000, s);
        board.draw();
        Differences differing;
        for (int y = 8; y < 216; ++y) {  // lines 216-219 fall below the screen
            const std::array<u32, 256> expected = turbo_line(roms, l, vram, c.sprites, y);
            for (int x = 8; x < 256; ++x) {
                const u32 shown = board.color_at(x, y + 64);
                differing.check(shown, expected[size_t(x)], x, y);
            }
        }
        EXPECT_EQ(differing.count, 0);
    }
}

// --- Subroc-3D and Buck Rogers
// ---------------------------------------------------------------------

TEST(TurboProbe, SubrocsPixelsTakeTheSpriteOrTheCharacterByThePriorityTable) {
    struct Case {
        const char* name;
        u8 col, ply, outputs;  // 8255 0's ports A, C and B (bit 4 the scroll of 3)
        std::vector<FullSprite> sprites;
    };
    const Case cases[] = {
        {"no sprites", 0x5, 0x3, 0x00, {}},
        {"scrolled three columns, two sprites",
         0xa,
         0x6,
         0x10,
         {{0, 40, 120, 30, 0x40}, {6, 60, 200, 16, 0x10}}},
        // The latches keep their low four bits alone; port B's bit 4 alone scrolls.
        {"the ports' other bits", 0xf9, 0xe4, 0xef, {{0, 40, 120, 30, 0x40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roms roms;
        BoardRig board("subroc3d", family_roms(roms, 2, 15));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.write(0xe803, 0x80);
        board.write_bytes(0xe800, {c.col, c.outputs, c.ply});
        const std::vector<u8> vram = noise(0x800, 78);
        for (u32 i = 0; i < 0x800; ++i) board.write(0xe000 + i, vram[i]);
        for (const FullSprite& s : c.sprites) put_sprite(board, true, 0xa400, 0xa000, s);
        board.draw();
        const int scroll = c.outputs & 0x10 ? 3 : 0;
        Differences differing;
        for (int y = 1; y < 224; ++y) {  // line 0's row is the LED panel's
            Line line;
            for (const FullSprite& s : c.sprites) line.add(s, y, 0, false);
            for (int x = 0; x < 240; ++x) {
                const u8 code = vram[u32((y / 8) * 32 + (x / 8 + scroll) % 32)];
                const u32 f =
                    roms.prom[0x200 + ((code & 0xfcu) | char_bits(roms, code, y & 7, x % 8))];
                u32 q = 0;
                if ((f & 15) == 0 || code & 0x80) {
                    const u32 i = (c.col & 15u) * 256 + line.priority[size_t(x)];
                    const u8 byte = roms.prom[0x500 + (((i >> 9) & 1) * 256 | (~i & 0xff))];
                    q = ((i & 0x100) ? byte >> 4 : byte & 15u) * 4;
                }
                const u32 pen = q & 0x20 ? (line.word[size_t(x)] >> (q & 0x1c)) & 15 : f & 15;
                const u32 expected = (c.ply & 15u) * 32 + (pen | (q & 0x20) >> 1);
                const u32 shown = board.color_at(x, y + 16);
                differing.check(shown, expected, x, y);
            }
        }
        EXPECT_EQ(differing.count, 0);
    }
}

TEST(TurboProbe, BuckRogersPixelsTakeTheSpriteTheBitmapOrTheLinesColour) {
    struct Case {
        const char* name;
        u8 mov, fchg, obch;
        std::vector<FullSprite> sprites;
    };
    const Case cases[] = {
        {"no sprites", 0x05, 0x02, 0x3, {}},
        {"two sprites", 0x1e, 0x05, 0x6, {{2, 40, 120, 30, 0x40}, {4, 60, 200, 16, 0x10}}},
        // The latches keep their low five, three and three bits alone.
        {"the ports' other bits", 0xe5, 0xfe, 0xfb, {{2, 40, 120, 30, 0x40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roms roms;
        BoardRig board("buckrog", family_roms(roms, 2, 15));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
        board.write(0xc803, 0x80);
        board.write(0xc801, c.mov);
        board.write(0xc802, c.fchg);
        board.write(0xd003, 0x80);
        board.write(0xd002, c.obch);
        const std::vector<u8> vram = noise(0x800, 79), dots = noise(0xe000, 80);
        for (u32 i = 0; i < 0x800; ++i) board.write(0xc000 + i, vram[i]);
        for (u32 i = 0; i < 0xe000; ++i) board.write(i, dots[i], 1);
        for (const FullSprite& s : c.sprites) put_sprite(board, true, 0xe400, 0xe000, s);
        board.draw();
        Differences differing;
        for (int y = 0; y < 224; ++y) {
            Line line;
            for (const FullSprite& s : c.sprites) line.add(s, y, 0, false);
            const u32 g = roms.road[(c.mov & 0x1fu) * 256 + u32(y)];
            for (int x = 1; x < 256; ++x) {  // column 56 is the LED panel's
                const u8 code = vram[u32((y / 8) * 32 + x / 8)];
                const u32 i = char_bits(roms, code, y & 7, x % 8) | ((code >> 1) & 0x7cu) |
                              (c.fchg & 3u) << 7;
                const u32 f = roms.prom[0x400 + i];
                const u32 p = line.priority[size_t(x)];
                const u32 q = p ? 4 * (8 + u32(std::countr_zero(p))) : 0;
                u32 expected = i | 0x400;
                if (f & 0x80) {
                    if (q & 0x20) {
                        expected = (q & 0x1c) * 4 | (c.obch & 7u) << 7 |
                                   ((line.word[size_t(x)] >> (q & 0x1c)) & 15);
                    } else if (f & 0x40) {
                        expected = dots[u32(y) * 256 + u32(x)] & 1 ? 0x6ff : 0x600 | g;
                    }
                }
                const u32 shown = board.color_at(56 + x, y);
                differing.check(shown, expected, x, y);
            }
        }
        EXPECT_EQ(differing.count, 0);
    }
}

// --- The LED panels ------------------------------------------------------------------------------

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// Where each board's panel puts digit k's element, from the words.
std::map<int, Point> turbo_places() {
    std::map<int, Point> places;
    for (int i = 0; i < 5; ++i) places[31 - i] = {112, 16 + 8 * i};
    for (int g = 0; g < 5; ++g) {
        for (int i = 0; i < 5; ++i) places[5 * g + 6 - i] = {160 + 16 * g, 16 + 8 * i};
    }
    return places;
}

std::map<int, Point> subroc_places() {
    std::map<int, Point> places;
    for (int i = 0; i < 6; ++i) places[(5 - i) ^ 1] = {232 - 8 * i, 4};
    for (int g = 0; g < 3; ++g) {
        for (int n = 0; n < 6; ++n) places[(6 * g + 11 - n) ^ 1] = {240 - 8 * (7 * g + 11 + n), 4};
    }
    return places;
}

std::map<int, Point> buckrog_places() {
    std::map<int, Point> places;
    for (int g = 0; g < 5; ++g) {
        for (int k = 0; k < 5; ++k) places[5 * g + 9 - k] = {8 + 8 * k, 32 + 16 * g};
    }
    for (int k = 0; k < 5; ++k) places[4 - k] = {8 + 8 * k, 160};
    return places;
}

// Every digit blank (15) but digit k, an 8: the top left of its lit dots within the panel.
std::optional<Point> lit_corner(BoardRig& board, u32 controller, int k, u32 lit,
                                const Rectangle& panel) {
    board.write(controller + 1, 0x90);  // from pair 0, stepping on
    for (int pair = 0; pair < 16; ++pair) {
        const u8 data = pair != k / 2 ? 0xff : k % 2 ? 0x8f : 0xf8;
        board.write(controller, data);
    }
    board.draw();
    std::optional<Point> corner;
    for (int y = panel.min_y; y <= panel.max_y; ++y) {
        for (int x = panel.min_x; x <= panel.max_x; ++x) {
            if (board.color_at(x, y) != lit) continue;
            if (!corner) corner = Point{x, y};
            corner = Point{std::min(corner->x, x), std::min(corner->y, y)};
        }
    }
    return corner;
}

// The panels' digits each where the words put them: the lit dots of digit k lie as far from
// its place as those of every other digit from theirs.
TEST(TurboProbe, EachLedDigitLiesWhereItsPanelPutsIt) {
    struct Panel {
        const char* game;
        u32 controller, lit;
        Rectangle area;  // the panel, less Turbo's gear letters
        std::map<int, Point> places;
    };
    const Panel panels[] = {
        {"turbo", 0xfc00, 513, {100, 255, 0, 68}, turbo_places()},
        {"subroc3d", 0xf800, 513, {0, 239, 0, 16}, subroc_places()},
        {"buckrog", 0xd800, 1793, {0, 56, 0, 223}, buckrog_places()},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.game);
        BoardRig board(panel.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        std::optional<Point> offset;
        for (const auto& [k, place] : panel.places) {
            const std::optional<Point> corner =
                lit_corner(board, panel.controller, k, panel.lit, panel.area);
            ASSERT_TRUE(corner) << "digit " << k;
            const Point from{corner->x - place.x, corner->y - place.y};
            if (!offset) offset = from;
            EXPECT_EQ(from, *offset) << "digit " << k;
        }
    }
}

// The coin counters and the lamp behind the PPIs, each chip set to mode 0 with every port an
// output: Subroc-3D's first chip (0xe800) drives counters 0 and 1 from port B's bits 0 and 1 and
// lamp 0 from bit 2, its ports A and C (the view's column and player) neither; Buck Rogers' second
// chip (0xd000) drives them from port C's bits 4 and 5 and bit 6, its bits 0-2 and ports A and B
// (the sound) neither. A counter counts a rising edge.
TEST(TurboProbe, ThePpiPortsDriveTheCoinCountersAndTheLamp) {
    struct Write {
        const char* what;
        u32 address;
        u8 data;
        u32 first, second;  // the counts after the write
        bool lamp;
    };
    struct Board {
        const char* game;
        u32 ppi;
        std::vector<Write> writes;
    };
    const Board boards[] = {
        {"subroc3d",
         0xe800,
         {{"port B bit 0", 0xe801, 0x01, 1, 0, false},
          {"port B bit 1", 0xe801, 0x02, 1, 1, false},
          {"port B bit 2", 0xe801, 0x04, 1, 1, true},
          {"port B bits 0 and 1", 0xe801, 0x03, 2, 2, false},
          {"port A", 0xe800, 0xff, 2, 2, false},
          {"port C", 0xe802, 0xff, 2, 2, false},
          {"port B's bits above", 0xe801, 0xf8, 2, 2, false}}},
        {"buckrog",
         0xd000,
         {{"port C bit 4", 0xd002, 0x10, 1, 0, false},
          {"port C bit 5", 0xd002, 0x20, 1, 1, false},
          {"port C bit 6", 0xd002, 0x40, 1, 1, true},
          {"port C bits 4 and 5", 0xd002, 0x30, 2, 2, false},
          {"port C bits 0-2 and 7", 0xd002, 0x87, 2, 2, false},
          {"port A", 0xd000, 0xff, 2, 2, false},
          {"port B", 0xd001, 0x00, 2, 2, false}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.write(b.ppi + 3, 0x80);  // mode 0, every port out
        const u32 first = coin_counts[0], second = coin_counts[1];
        for (const Write& w : b.writes) {
            board.write(w.address, w.data);
            EXPECT_EQ(coin_counts[0] - first, w.first) << w.what;
            EXPECT_EQ(coin_counts[1] - second, w.second) << w.what;
            EXPECT_EQ(led_state & 1, u32(w.lamp)) << w.what;
        }
    }
}

}  // namespace
}  // namespace vesk
