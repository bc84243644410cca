// What the tilemap chips redraw after a write, at the first and last word of each area of their
// RAM and the first past it: the RAM full of noise and drawn once, so that every tile and character
// is cached, then a new word at each of those places in turn, the layers scrolled so that the first
// and last tiles of each are on the screen; the picture must be the one that a redraw of everything
// from the RAM gives (a state saved and loaded again, which redraws it all). A write whose area is
// decoded as its neighbour's marks the wrong tile or character and leaves the old one shown.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/noise.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/taito/taito_f3_rig.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Graphics whose elements all differ, so that a tile's code shows, but for the first 4 KB of each
// file: element 0 and its neighbours are clear, and a layer left at zero shows nothing.
void elements_apart(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
    for (size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = at < 0x1000 ? 0 : u8(at * 37 + (at >> 7));
}

struct Chip {
    const char* what;
    const char* game;
    u32 ram;                                 // the chip's RAM, word 0
    std::vector<std::pair<u32, u32>> noise;  // word offsets filled with noise, and past the end
    std::vector<u32> places;                 // word offsets written again
    std::vector<std::pair<u32, u16>> setup;  // control words
};

TEST(TaitoRedrawProbe, AWriteAtEachAreasEdgeRedrawsWhatItChanges) {
    // Each chip's scrolls put each layer's origin at about (16, 32) (the TC0080VCO's at (16, 64)),
    // its last row and column just above and left of it; the double-width layouts switched on.
    using Writes = std::vector<std::pair<u32, u16>>;
    const Writes scn = {{0x820000, 0x23}, {0x820002, 0x23}, {0x820004, 0x23},
                        {0x820006, 0x18}, {0x820008, 0x18}, {0x82000a, 0x18}};
    Writes scn_wide = scn;
    scn_wide.push_back({0x82000c, 0x0010});
    const Writes scp = {{0x430010, 0x7f},   {0x430012, 0x7f},   {0x430014, 0x7f},
                        {0x430016, 0x7f},   {0x430000, 0x31},   {0x430002, 0x2d},
                        {0x430004, 0x29},   {0x430006, 0x25},   {0x430008, 0xffe8},
                        {0x43000a, 0xffe8}, {0x43000c, 0xffe8}, {0x43000e, 0xffe8},
                        {0x430018, 0x33},   {0x43001a, 0x18}};
    Writes scp_wide = scp;
    scp_wide.push_back({0x43001e, 0x0080});
    const Writes vco = {{0x42080c, 0x3f7f}, {0x42080e, 0x3f7f}, {0x420802, 0xf},
                        {0x420804, 0xf},    {0x420806, 0x3c1},  {0x420808, 0x3c1}};
    const Writes pc080sn = {{0xc40000, 0x20}, {0xc40002, 0x20}, {0xc20000, 0x20}, {0xc20002, 0x20}};
    // The B system's blocks: the foreground's codes at 0x1000 and attributes at 0x2000, the
    // background's at 0x3000 and 0x4000, the text at 0x5800; the display on, one band of lines a
    // layer, each scrolled to (16, 32).
    const Writes taito_b = {{0x418000, 0x2100}, {0x418002, 0x4300}, {0x41800c, 0x0b00},
                            {0x41800e, 0x2000}, {0x413800, 16},     {0x413802, 32},
                            {0x413c00, 16},     {0x413c02, 32}};
    // The TC0280GRD's layer drawn at half size from 16 pixels left of and above the screen's
    // corner (x steps of 0x400 doubled on the main face, 0x800 on the second face, y steps of
    // 0x800), so that it wraps and its first and last tiles of a row and of a column all show,
    // on top of the tilemap chip (TC0360PRI register 8: rotation priority 15).
    const auto grd = [](u32 at, u16 x_step, u32 priority, u16 top) {
        return Writes{{at + 0x2000, 0xff},   {at + 0x2002, 0}, {at + 0x2004, x_step},
                      {at + 0x2008, 0xff},   {at + 0x200a, 0}, {at + 0x200e, 0x800},
                      {priority + 0x10, top}};
    };
    // Each layer's area of noise alone, the others clear, so that it shows.
    const Chip chips[] = {
        {"TC0280GRD",
         "cameltry",
         0xa00000,
         {{0x0, 0x1000}},
         {0x0, 0x1, 0x3f, 0x40, 0xfc0, 0xfff},
         grd(0xa00000, 0x400, 0xd00000, 0x000f)},
        {"TC0280GRD, the second face",
         "driftout",
         0x400000,
         {{0x0, 0x1000}},
         {0x0, 0x1, 0x3f, 0x40, 0xfc0, 0xfff},
         grd(0x400000, 0x800, 0xa00000, 0x0f00)},
        {"TC0100SCN bg0",
         "liquidk",
         0x800000,
         {{0x0, 0x2000}},
         {0x0, 0x1, 0x1ffe, 0x1fff, 0x2000},
         scn},
        {"TC0100SCN text and font",
         "liquidk",
         0x800000,
         {{0x2000, 0x3800}},
         {0x1fff, 0x2000, 0x2001, 0x2fff, 0x3000, 0x3007, 0x37f8, 0x37ff, 0x3800},
         scn},
        {"TC0100SCN bg1",
         "liquidk",
         0x800000,
         {{0x4000, 0x6000}},
         {0x3fff, 0x4000, 0x4001, 0x5ffe, 0x5fff, 0x6000},
         scn},
        {"TC0100SCN double width bg0",
         "cameltry",
         0x800000,
         {{0x0, 0x4000}},
         {0x0, 0x1, 0x3ffe, 0x3fff, 0x4000},
         scn_wide},
        {"TC0100SCN double width bg1",
         "cameltry",
         0x800000,
         {{0x4000, 0x8000}},
         {0x3fff, 0x4000, 0x4001, 0x7ffe, 0x7fff, 0x8000},
         scn_wide},
        {"TC0100SCN double width text and font",
         "cameltry",
         0x800000,
         {{0x8800, 0xa000}},
         {0x87ff, 0x8800, 0x8807, 0x8ff8, 0x8fff, 0x9000, 0x9fff},
         scn_wide},
        {"TC0480SCP background 0",
         "deadconx",
         0x400000,
         {{0x0, 0x800}},
         {0x0, 0x1, 0x7fe, 0x7ff, 0x800},
         scp},
        {"TC0480SCP background 1",
         "deadconx",
         0x400000,
         {{0x800, 0x1000}},
         {0x800, 0x801, 0xffe, 0xfff, 0x1000},
         scp},
        {"TC0480SCP background 2",
         "deadconx",
         0x400000,
         {{0x1000, 0x1800}},
         {0x1000, 0x1001, 0x17fe, 0x17ff, 0x1800},
         scp},
        {"TC0480SCP background 3",
         "deadconx",
         0x400000,
         {{0x1800, 0x2000}},
         {0x1800, 0x1801, 0x1ffe, 0x1fff, 0x2000},
         scp},
        {"TC0480SCP text and font",
         "deadconx",
         0x400000,
         {{0x6000, 0x8000}},
         {0x5fff, 0x6000, 0x6001, 0x6fff, 0x7000, 0x700f, 0x7ff0, 0x7fff},
         scp},
        {"TC0480SCP double width background 0",
         "deadconx",
         0x400000,
         {{0x0, 0x1000}},
         {0x0, 0x1, 0xffe, 0xfff, 0x1000},
         scp_wide},
        {"TC0480SCP double width background 1",
         "deadconx",
         0x400000,
         {{0x1000, 0x2000}},
         {0x1000, 0x1001, 0x1ffe, 0x1fff, 0x2000},
         scp_wide},
        {"TC0480SCP double width background 2",
         "deadconx",
         0x400000,
         {{0x2000, 0x3000}},
         {0x2000, 0x2001, 0x2ffe, 0x2fff, 0x3000},
         scp_wide},
        {"TC0480SCP double width background 3",
         "deadconx",
         0x400000,
         {{0x3000, 0x4000}},
         {0x3000, 0x3001, 0x3ffe, 0x3fff, 0x4000},
         scp_wide},
        {"TC0080VCO bg0",
         "syvalion",
         0x400000,
         {{0x6000, 0x7000}, {0xe000, 0xf000}},
         {0x5fff, 0x6000, 0x6fff, 0x7000, 0xdfff, 0xe000, 0xefff, 0xf000},
         vco},
        {"TC0080VCO bg1",
         "syvalion",
         0x400000,
         {{0x7000, 0x8000}, {0xf000, 0x10000}},
         {0x6fff, 0x7000, 0x7fff, 0x8000, 0xefff, 0xf000, 0xffff, 0x10000},
         vco},
        {"TC0080VCO text and font",
         "syvalion",
         0x400000,
         {{0x0, 0x1000}, {0x8000, 0x8800}},
         {0x0, 0x7, 0x7ff, 0x800, 0xfff, 0x1000, 0x7fff, 0x8000, 0x87ff},
         vco},
        {"PC080SN bg",
         "rastan",
         0xc00000,
         {{0x0, 0x2000}},
         {0x0, 0x1, 0x1ffe, 0x1fff, 0x2000},
         pc080sn},
        {"PC080SN fg",
         "rastan",
         0xc00000,
         {{0x4000, 0x6000}},
         {0x3fff, 0x4000, 0x4001, 0x5ffe, 0x5fff, 0x6000},
         pc080sn},
        {"B system foreground",
         "nastar",
         0x400000,
         {{0x1000, 0x3000}},
         {0x0fff, 0x1000, 0x1fff, 0x2000, 0x2fff, 0x3000},
         taito_b},
        {"B system background",
         "nastar",
         0x400000,
         {{0x3000, 0x5000}},
         {0x2fff, 0x3000, 0x3fff, 0x4000, 0x4fff, 0x5000},
         taito_b},
        {"B system text",
         "nastar",
         0x400000,
         {{0x5800, 0x6000}},
         {0x57ff, 0x5800, 0x5fff, 0x6000},
         taito_b},
    };
    for (const Chip& chip : chips) {
        SCOPED_TRACE(chip.what);
        BoardRig board(chip.game, elements_apart);
        for (const auto& [address, value] : chip.setup) board.write<u16>(address, value);
        Noise noise(0x4ed);
        for (const auto& [from, to] : chip.noise) {
            for (u32 n = from; n < to; ++n) board.write<u16>(chip.ram + 2 * n, u16(noise.next()));
        }
        draw_picture();
        for (const u32 place : chip.places) {
            const u32 at = chip.ram + 2 * place;
            board.write<u16>(at, u16(~board.read<u16>(at)));
            const std::vector<u32> drawn = draw_picture();
            ASSERT_TRUE(state_image_load(state_image_save()));
            EXPECT_EQ(drawn, draw_picture()) << std::hex << place;
        }
    }
}

// The B system's control registers, each written in turn with a new value over video RAM full of
// noise that has been drawn once: registers 0 and 1 (each layer's code and attribute blocks), 2
// and 3 (lines a block of each layer's scroll), 4 and 5 (the text's bank bytes), 6 (its block) and
// 7 (the flip and the display), and 8 and 15, which choose nothing. The picture must be the one
// that a redraw of everything from the registers gives.
TEST(TaitoRedrawProbe, EachBSystemControlRegisterRedrawsWhatItChanges) {
    BoardRig board("nastar", elements_apart);
    constexpr u32 control = 0x418000;
    const std::pair<u32, u16> first[] = {{0, 0x2100}, {1, 0x4300}, {6, 0x0b00}, {7, 0x2000}};
    for (const auto& [n, value] : first) board.write<u16>(control + 2 * n, value);
    Noise noise(0x4ed);
    for (u32 n = 0; n < 0x8000; ++n) board.write<u16>(0x400000 + 2 * n, u16(noise.next()));
    for (u32 n = 0; n < 0x400; ++n) board.write<u16>(0x413800 + 2 * n, u16(noise.next() & 0x1ff));
    draw_picture();
    const std::pair<u32, u16> writes[] = {{0, 0x4300}, {1, 0x6500}, {2, 0xf000}, {3, 0xe000},
                                          {4, 0x0300}, {5, 0x0500}, {6, 0x0c00}, {7, 0x3000},
                                          {8, 0x1234}, {15, 0x1234}};
    for (const auto& [n, value] : writes) {
        board.write<u16>(control + 2 * n, value);
        const std::vector<u32> drawn = draw_picture();
        ASSERT_TRUE(state_image_load(state_image_save()));
        EXPECT_EQ(drawn, draw_picture()) << "register " << n;
    }
}

// Taito L's video RAM through the first window (0xc000-0xcfff, its page chosen at 0xff04): every
// page in noise and drawn once, the display on; then the first and last byte of each page written
// again: the character pages 0x14-0x17 and 0x1c-0x1f (characters 0-511 and 512-1023), the
// backgrounds' and the text's maps 0x18-0x1a, the sprites and scrolls 0x1b, and the palette 0x80.
// The picture must be the one that a redraw of everything gives.
TEST(TaitoRedrawProbe, EachTaitoLPageRedrawsWhatAWriteAtItsEdgesChanges) {
    BoardRig board("plotting", elements_apart);
    board.write(0xfe04, 0x20);
    Noise noise(0x4ed);
    std::vector<u8> selects = {0x80};
    for (u8 page = 0x14; page <= 0x1f; ++page) selects.push_back(page);
    for (const u8 select : selects) {
        board.write(0xff04, select);
        for (u32 at = 0xc000; at <= 0xcfff; ++at) board.write(at, u8(noise.next()));
    }
    draw_picture();
    for (const u8 select : selects) {
        board.write(0xff04, select);
        for (const u32 at : {0xc000u, 0xcfffu}) {
            board.write(at, u8(~board.read(at)));
            const std::vector<u32> drawn = draw_picture();
            ASSERT_TRUE(state_image_load(state_image_save()));
            EXPECT_EQ(drawn, draw_picture()) << std::hex << "page " << int(select) << ", " << at;
        }
    }
}

// The F3's RAMs whose writes fill a cache, each in noise and drawn once, then a new word at the
// first and last word of each area and the first past it (32-bit words): each playfield's tiles
// (32 x 32 a playfield from 0x610000 every 0x1000 bytes on Ring Rage, 64 x 32 every 0x2000 on Top
// Ranking Stars, plain RAM past the fourth), the text characters (8 words each; character 0 is
// never drawn), the pivot characters (8 words each) and the text RAM's colours of the pivot tiles
// (32-bit word c colours the pivot tiles of row c >> 5 and columns 2 (c & 31) and the next, from
// the lower half of the text RAM, c - 1024, where the scroll puts the tile below line 255 of the
// layer). The scrolls put each layer's tile 0 at (150, 120) of the screen, its last column and
// row just left of and above it; the text Y word 136 puts pivot row 0 at layer line 106 and row 31
// at 354, 392 puts them at 362 and 98. A write marked `shows` changes the picture; every picture
// must be the one that a redraw of everything from the RAM gives.
TEST(TaitoRedrawProbe, EachF3AreaRedrawsWhatAWriteAtItsEdgesChanges) {
    struct Place {
        u32 word;
        bool shows = true;
    };
    struct Area {
        const char* what;
        const char* game;
        int y_offset;
        int playfield;  // the one on, from 0; -1 for none
        bool pivot;
        u16 text_y;
        u32 ram, words;
        u32 kept;  // the bits of a word that the new value may set
        std::vector<Place> places;
    };
    const auto playfield = [](const char* what, const char* game, int n, u32 words,
                              std::vector<Place> places) {
        const int y_offset = std::string_view(game) == "trstar" ? 0 : -30;
        return Area{what, game, y_offset, n, false, 0, 0x610000, words, ~0u, std::move(places)};
    };
    const auto pivot = [](const char* what, u16 text_y, u32 ram, u32 words, u32 kept,
                          std::vector<Place> places) {
        return Area{what, "ringrage", -30, -1, true, text_y, ram, words, kept, std::move(places)};
    };
    const Area areas[] = {
        playfield("playfield 1", "ringrage", 0, 0x1000, {{0}, {31}, {992}, {1023}, {1024, false}}),
        playfield("playfield 2", "ringrage", 1, 0x1000,
                  {{1023, false}, {1024}, {1055}, {2016}, {2047}}),
        playfield("playfield 3", "ringrage", 2, 0x1000, {{2047, false}, {2048}, {3071}}),
        playfield("playfield 4 and the RAM past it", "ringrage", 3, 0x3000,
                  {{3071, false}, {3072}, {4095}, {4096, false}, {0x2fff, false}}),
        playfield("64 columns, playfield 1", "trstar", 0, 0x2000,
                  {{0}, {63}, {0x7c0}, {0x7ff}, {0x800, false}}),
        playfield("64 columns, playfield 2", "trstar", 1, 0x2000,
                  {{0x800}, {0x83f}, {0xfc0}, {0xfff}}),
        playfield("64 columns, playfield 4 and the RAM past it", "trstar", 3, 0x3000,
                  {{0x17ff, false}, {0x1800}, {0x1fff}, {0x2000, false}}),
        {"text characters",
         "ringrage",
         -30,
         -1,
         false,
         0,
         0x61e000,
         0x800,
         ~0u,
         {{7, false}, {8}, {15}, {16}, {0x7f8}, {0x7ff}}},
        pivot("pivot characters", 136, 0x630000, 0x4000, ~0u, {{0}, {7}, {8}, {0x3ff8}, {0x3fff}}),
        pivot("pivot colours, row 0 above line 255", 136, 0x61c000, 0x800, 0xff00ff00,
              {{0}, {31}, {32}, {1023, false}, {1024, false}, {2047}}),
        pivot("pivot colours, row 0 below line 255", 392, 0x61c000, 0x800, 0xff00ff00,
              {{0, false}, {1023}, {1024}, {1055}, {2047, false}}),
    };
    for (const auto& a : areas) {
        SCOPED_TRACE(a.what);
        BoardRig board(a.game, elements_apart);
        for (u32 line = 0; line < 256; ++line) {
            for (int n = 0; n < 4; ++n) {
                const u16 own = n == a.playfield ? 0x2000 : n == 0 ? 0x0001 : 0;  // no blanking
                set_line_word(board, 0xb000 + 0x200 * u32(n), line, own);
                set_line_word(board, 0x8000 + 0x200 * u32(n), line, 0x80);
            }
            set_line_word(board, 0x6000, line, a.pivot ? 0x2000 : 0);
        }
        for (u32 n = 0; n < 4; ++n) {
            board.write<u16>(0x660000 + 2 * n, u16((-144 + 4 * int(n)) & 0x3ff) << 6);
            board.write<u16>(0x660008 + 2 * n, u16((-120 - a.y_offset) & 0x1ff) << 7);
        }
        board.write<u16>(0x660018, u16(-155));
        board.write<u16>(0x66001a, a.text_y);
        // The text layer's words: a character of its own in every cell, none at 0, for the text
        // characters to show; else only the colours of the pivot tiles, drawing no text.
        Noise noise(0x4ed);
        for (u32 i = 0; i < 4096; ++i) {
            const u16 colours = u16(noise.next() & 0x7e00);
            board.write<u16>(0x61c000 + 2 * i, a.pivot ? colours : u16(colours | (i % 255 + 1)));
        }
        if (a.pivot) {
            for (u32 i = 0; i < 0x4000; ++i) board.write<u32>(0x630000 + 4 * i, u32(noise.next()));
        }
        for (u32 i = 0; i < a.words; ++i) {
            const u32 value = u32(noise.next());
            board.write<u32>(a.ram + 4 * i, a.kept == ~0u ? value : value & a.kept);
        }
        std::vector<u32> drawn = draw_picture();
        for (const Place& place : a.places) {
            const u32 at = a.ram + 4 * place.word;
            board.write<u32>(at, ~board.read<u32>(at) & a.kept);
            const std::vector<u32> before = drawn;
            drawn = draw_picture();
            EXPECT_EQ(drawn != before, place.shows) << std::hex << place.word;
            ASSERT_TRUE(state_image_load(state_image_save()));
            EXPECT_EQ(drawn, draw_picture()) << std::hex << place.word;
        }
    }
}

}  // namespace
}  // namespace vesk
