// The colours that each graphics set of Konami's 1985-1988 boards shows from the start, before
// the program writes a palette: every pen of a few colour codes of each set, through the board's
// lookup PROMs (or, without them, the colour table's identity), against the entries that each
// board's colour table gives, worked out from the same PROM bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// PROM byte r of the region: four bits that differ from table to table and now and then are 0.
u32 prom(u32 r) { return (r * 7 + (r >> 8) * 5 + (r >> 4)) & 0x0f; }

void numbered_proms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8(prom(file.entry->offset + i));
}

struct Colors {
    int set;
    std::vector<u32> codes;
    std::function<u32(u32 code, u32 pen)> entry;  // the colour that pen of that code shows
};

struct Board {
    const char* game;
    std::vector<Colors> sets;
};

// Two chips' four PROMs, sprites then tiles: chip c's palette p, entry i, shows 16 p + the PROM
// of table 2c + (p & 1), an even (sprite) palette's 0 staying 0.
u32 k007121_pair(u32 entry) {
    const u32 chip = entry / 2048, p = entry / 256 % 8, i = entry % 256;
    const u32 t = prom(256 * (2 * chip + (p & 1)) + i);
    return p % 2 == 0 && t == 0 ? 0 : 16 * p + t;
}

// An identity table from the set's first entry on.
std::function<u32(u32, u32)> identity(u32 first, u32 pens = 16) {
    return [first, pens](u32 code, u32 pen) { return first + pens * code + pen; };
}

// Every pen of each code listed, against the entry the board's description gives.
void expect_colors(std::span<const Board> boards) {
    for (const Board& tested : boards) {
        SCOPED_TRACE(tested.game);
        BoardRig board(tested.game, numbered_proms);
        for (const Colors& s : tested.sets) {
            const GraphicsElement& gfx = *Machine->gfx[s.set];
            const u32 pens = u32(gfx.pens_per_color);
            for (const u32 code : s.codes) {
                int wrong = 0;
                for (u32 pen = 0; pen < pens; ++pen) {
                    if (gfx.colortable[code * pens + pen] != s.entry(code, pen) && wrong++ < 3) {
                        ADD_FAILURE()
                            << "set " << s.set << " colour " << code << " pen " << pen << " shows "
                            << gfx.colortable[code * pens + pen] << ", not " << s.entry(code, pen);
                    }
                }
            }
        }
    }
}

TEST(KonamiBoardColors, EachSetShowsItsColourTablesEntriesFromTheStart) {
    const auto contra_like = [](u32 first) {
        return [first](u32 code, u32 pen) { return k007121_pair(first + 16 * code + pen); };
    };
    const Board boards[] = {
        {"contra",
         {{0, {0, 2, 16, 21, 127}, contra_like(0)}, {1, {2, 17, 100}, contra_like(2048)}}},
        {"hcastle", {{0, {3, 53}, contra_like(0)}, {1, {3, 53}, contra_like(2048)}}},
        // Palettes 4 and 6 look up the second table, 5 and 7 the third, the rest the first.
        {"combasc",
         {{0,
           {2, 17, 66, 81, 97, 113},
           [](u32 code, u32 pen) {
               const u32 p = code / 16, i = code % 16 * 16 + pen;
               const u32 table = p == 4 || p == 6 ? 2 : p == 5 || p == 7 ? 3 : 1;
               const u32 t = prom(256 * table + i);
               return p % 2 == 0 && t == 0 ? 0 : 16 * p + t;
           }}}},
        {"combascb",
         {{0,
           {2, 17, 66, 81},
           [](u32 code, u32 pen) {
               const u32 p = code / 16, i = code % 16 * 16 + pen;
               return 16 * p + (p % 2 ? i & 0x0f : prom(i) ^ 0x0f);
           }}}},
        {"mx5000", {{0, {0, 17, 31}, identity(0)}}},
        // Colour code k: palette bank k & 63 of lookup table k >> 6.
        {"fastlane",
         {{0,
           {0, 1, 321, 1023},
           [](u32 code, u32 pen) {
               const u32 entry = 16 * code + pen, t = entry / 1024, j = entry % 1024;
               return (j & 0x3f0) | prom(16 * t + (j & 0x0f));
           }}}},
        {"labyrunr",
         {{0,
           {2, 21, 53, 100},
           [](u32 code, u32 pen) {
               const u32 entry = 16 * code + pen, p = entry / 256, j = entry % 256;
               return p % 2 ? p << 4 | (j & 0x0f) : prom(j) ? 16 * p + prom(j) : 0;
           }}}},
        // The characters' 256 pens from 0x100 on, the colour ORed into the low nibble unless it
        // is 0; the sprites' pens through the first PROM into palettes 0-15, or the second into
        // 16-31.
        {"jackal",
         {{0, {0, 5, 15}, [](u32 c, u32 p) { return 0x100 | p | (p & 0x0f ? c : 0); }},
          {1, {0, 7}, [](u32 c, u32 p) { return prom(16 * c + p); }},
          {2, {3}, [](u32 c, u32 p) { return prom(16 * c + p); }},
          {3, {0, 7}, [](u32 c, u32 p) { return prom(256 + 16 * c + p) | 0x10; }},
          {4, {3}, [](u32 c, u32 p) { return prom(256 + 16 * c + p) | 0x10; }}}},
        {"ddribble",
         {{0, {0}, identity(48)},
          {1, {0}, identity(16)},
          {2, {0}, identity(32)},
          {3, {0, 9, 15}, [](u32 c, u32 p) { return prom(16 * c + p); }}}},
        // Rock 'n Rage's tiles: codes 0-15 through the first PROM, 16-31 through the second
        // into palette entries 16 on; its sprites the table's own from 32.
        {"rockrage",
         {{0,
           {0, 5, 16, 31},
           [](u32 c, u32 p) {
               return c < 16 ? prom(16 * c + p) : prom(256 + 16 * (c - 16) + p) + 16;
           }},
          {1, {0}, identity(32)}}},
        {"battlnts", {{0, {0}, identity(0)}, {1, {0}, identity(64)}}},
        {"bladestl",
         {{0, {0, 1}, identity(0)},
          {1, {0, 6, 15}, [](u32 c, u32 p) { return prom(16 * c + p) + 32; }}}},
        {"nemesis", {{0, {0, 5, 127}, identity(0)}, {7, {3}, identity(0)}}},
        {"salamand", {{1, {0, 100}, identity(0)}}},
    };
    expect_colors(boards);
}

// Konami's boards of 1982-1986 with lookup PROMs: the 32 palette bytes (two PROMs of them on Time
// Pilot, Jail Break and Finalizer), then the sprites' lookup of set 1's codes times their pens,
// then the characters' into palette entries 16-31; or, on the later boards, three colour PROMs
// before the two lookups, characters first.
TEST(KonamiBoardColors, EachEightBitBoardsSetsShowTheirLookupsFromTheStart) {
    // Sprites' lookup at `sprites`, characters' at `characters` (| 0x10 unless said otherwise).
    const auto sprites_at = [](u32 from) {
        return [from](u32 code, u32 pen) { return prom(from + 16 * code + pen); };
    };
    const auto characters_at = [](u32 from, u32 pens = 16, u32 high = 0x10) {
        return [=](u32 code, u32 pen) { return prom(from + pens * code + pen) | high; };
    };
    const auto standard = [&](const char* game) {
        return Board{game,
                     {{0, {0, 7, 15}, characters_at(0x120)}, {1, {0, 9, 15}, sprites_at(0x20)}}};
    };
    // Eight banks of 32 palette entries: code c's bank is c / 16, its lookup byte 16 (c % 16) + p
    // of the PROM at 0x300 (characters) or 0x400 (sprites).
    const auto bank_characters = [](u32 c, u32 p) {
        return prom(0x300 + 16 * (c % 16) + p) | 0x10 | (c / 16) << 5;
    };
    const auto bank_sprites = [](bool zero_first) {
        return [zero_first](u32 c, u32 p) {
            const u32 byte = prom(0x400 + 16 * (c % 16) + p);
            return zero_first && byte == 0 ? 0 : (c / 16) << 5 | byte;
        };
    };
    const auto reversed = [](u32 b) {
        return (b & 1) << 3 | (b & 2) << 1 | (b & 4) >> 1 | (b & 8) >> 3;
    };
    const Board boards[] = {
        {"timeplt",
         {{0, {0, 5, 31}, characters_at(0x140, 4)},
          {1, {0, 33, 63}, [](u32 c, u32 p) { return prom(0x40 + 4 * c + p); }}}},
        standard("pooyan"),
        {"rocnrope",
         {{0, {0, 7, 15}, characters_at(0x120, 16, 0)}, {1, {0, 15}, sprites_at(0x20)}}},
        standard("trackfld"),
        standard("hyperspt"),
        standard("roadf"),
        standard("circusc"),
        standard("megazone"),
        standard("gberet"),
        standard("mrgoemon"),
        standard("pandoras"),
        {"gyruss",
         {{0, {0, 5, 15}, characters_at(0x120, 4)},
          {1, {0, 9, 15}, sprites_at(0x20)},
          {2, {3, 15}, sprites_at(0x20)}}},
        // Characters take palette 240-255; sprite code (bank << 4) | c pen p shows bank x 16 + the
        // lookup of c x 16 + p.
        {"sbasketb",
         {{0, {0, 6, 15}, characters_at(0x300, 16, 0xf0)},
          {1,
           {0, 21, 255},
           [](u32 c, u32 p) { return (c / 16) << 4 | prom(0x400 + 16 * (c % 16) + p); }}}},
        {"mikie",
         {{0, {0, 17, 127}, bank_characters},
          {1, {0, 35, 127}, bank_sprites(false)},
          {2, {5, 100}, bank_sprites(false)}}},
        {"ironhors",
         {{0, {0, 17, 127}, bank_characters},
          {1, {0, 35, 127}, bank_sprites(false)},
          {2, {5, 100}, bank_sprites(false)}}},
        {"shaolins", {{0, {0, 17, 127}, bank_characters}, {1, {0, 35, 127}, bank_sprites(true)}}},
        // No lookup: the characters take palette 16-31, the sprites 0-15.
        {"yiear", {{0, {0}, identity(16)}, {1, {0}, identity(0)}}},
        // Characters: bank n = the code's 4 x c / 256, palette 128 + 16 n + the lookup of 4 c + p
        // within its 256; sprites 16 n + the lookup, or 0 where the lookup is.
        {"tp84",
         {{0,
           {0, 65, 511},
           [](u32 c, u32 p) { return prom(0x300 + 4 * c % 256 + p) + 16 * (4 * c / 256) + 128; }},
          {1,
           {0, 17, 127},
           [](u32 c, u32 p) {
               const u32 byte = prom(0x400 + 16 * (c % 16) + p);
               return byte == 0 ? 0 : 16 * (c / 16) + byte;
           }}}},
        // Characters' lookup first (byte + 16), then the sprites'.
        {"jailbrek",
         {{0, {0, 7, 15}, [](u32 c, u32 p) { return prom(0x40 + 16 * c + p) + 16; }},
          {1, {0, 15}, sprites_at(0x140)}}},
        {"finalizr",
         {{0, {0, 7, 15}, characters_at(0x140)},
          {1, {0, 15}, sprites_at(0x40)},
          {2, {3}, sprites_at(0x40)}}},
        // The sprites' lookup first, its four bits reversed; then the characters'.
        {"pingpong",
         {{0, {0, 33, 63}, characters_at(0x120, 4)},
          {1, {0, 33, 63}, [reversed](u32 c, u32 p) { return reversed(prom(0x20 + 4 * c + p)); }}}},
        // Pen 0 of every code shows palette entry 0, the background.
        {"fastfred",
         {{0, {0, 3, 31}, [](u32 c, u32 p) { return p == 0 ? 0 : 8 * c + p; }},
          {1, {0, 31}, [](u32 c, u32 p) { return p == 0 ? 0 : 8 * c + p; }}}},
    };
    expect_colors(boards);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Each board's palette RAM: a colour's two bytes xBBBBBGGGGGRRRRR, the low one at the even address
// or (the "be" boards) the high one, each gun's five bits widened to eight.
TEST(KonamiBoardColors, EachPaletteRamTakesItsColoursInItsByteOrder) {
    struct Palette {
        const char* game;
        int cpu;
        u32 base;
        u32 color;
        bool high_first;
    };
    const Palette palettes[] = {
        {"contra", 0, 0x0c00, 0x45, false},   {"combasc", 0, 0x0600, 0x45, false},
        {"hcastle", 0, 0x0600, 0x45, true},   {"mx5000", 0, 0x0800, 0x145, false},
        {"fastlane", 0, 0x1000, 0x345, true}, {"labyrunr", 0, 0x1000, 0x45, true},
        {"jackal", 1, 0x4000, 0x145, false},  {"ddribble", 0, 0x1800, 0x25, true},
        {"rockrage", 0, 0x2400, 0x25, false}, {"battlnts", 0, 0x2400, 0x45, true},
        {"bladestl", 0, 0x2400, 0x25, true},
    };
    constexpr u16 value = 0x2d46;  // blue 0x0b, green 0x0a, red 0x06
    const auto widened = [](u32 gun) { return u8(gun << 3 | gun >> 2); };
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.game);
        BoardRig board(p.game);
        const u8 high = u8(value >> 8), low = u8(value);
        board.write(p.base + 2 * p.color, p.high_first ? high : low, p.cpu);
        board.write(p.base + 2 * p.color + 1, p.high_first ? low : high, p.cpu);
        EXPECT_EQ(palette_get_color(p.color), (Rgb{widened(0x06), widened(0x0a), widened(0x0b)}));
    }
}

// The K051733 where each board's map puts it: 1000 / 7 is 142, remainder 6.
TEST(KonamiBoardColors, TheK051733AnswersWhereEachBoardPutsIt) {
    for (const auto& [game, base] :
         {std::pair{"fastlane", 0x0f00u}, {"labyrunr", 0x0d00u}, {"bladestl", 0x2f80u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write_bytes(base, {0x03, 0xe8, 0x00, 0x07});
        EXPECT_EQ(board.read(base + 0), 0x00);
        EXPECT_EQ(board.read(base + 1), 142);
        EXPECT_EQ(board.read(base + 3), 6);
    }
}

}  // namespace
}  // namespace vesk
