// The Jaleco boards' bit arithmetic against their descriptions. Decodes: the handlers that choose
// their memory by bits of the offset, at the first and the last address of each case and the
// first one past it, each with a value of its own. The palette RAMs of the Argus family and of
// Psychic 5 by the colours that a write to each such byte changes (none, where the byte is only
// stored); the Psychic 5 window's two pages and the work RAM beside it by what each address reads
// back. Edges: a one-tile sprite partly off each edge of the screen, in each of its own flips,
// shows its part there, on the upright boards whose sprite places reach past the edges.
#include <gtest/gtest.h>

#include "audio/sound_latch.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/colors_changed.h"
#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

struct PaletteRow {
    u32 offset;  // into the palette RAM
    std::set<u32> colors;
};

struct PaletteBoard {
    const char* game;
    u32 base;       // of the palette RAM in the map
    int page = -1;  // the Psychic 5 window's page, where it is one
    std::vector<PaletteRow> rows;
};

// Argus: red-green bytes 0x000-0x07f (sprites), 0x400-0x4ff (background 0, 128 on), 0x500-0x5ff
// (background 1, 384 on), 0x700-0x7ff (text, 640 on), their blue bytes 0x80, 0x400, 0x400 and
// 0x400 further; the rest is only stored. Valtric and Butasan: byte pairs, red-green even, blue
// odd; Butasan's pairs 0x480-0x4ff set two colours each, 64 + c and 72 + c with c = (p & 0x70) +
// ((p & 0x0f) >> 1): p = 0x7f gives c = 0x77. Psychic 5: pairs of the window's page 1 from 0x400
// (sprites) and 0x800 (background, then text); 0x600-0x7ff and 0xc00-0xfff only stored, as is
// the I/O RAM below 0x400, the text RAM above 0xfff and page 0 (the background's RAM).
// The last sprite colour of Argus and Valtric is the dimming register: its bytes are left out.
const PaletteBoard palette_boards[] = {
    {"argus", 0xc400, -1, {{0x000, {0}},   {0x07e, {126}}, {0x080, {0}},   {0x0fe, {126}},
                           {0x100, {}},    {0x3ff, {}},    {0x400, {128}}, {0x4ff, {383}},
                           {0x500, {384}}, {0x5ff, {639}}, {0x600, {}},    {0x6ff, {}},
                           {0x700, {640}}, {0x7ff, {895}}, {0x800, {128}}, {0x8ff, {383}},
                           {0x900, {384}}, {0x9ff, {639}}, {0xa00, {}},    {0xaff, {}},
                           {0xb00, {640}}, {0xbff, {895}}}},
    {"valtric",
     0xc400,
     -1,
     {{0x000, {0}},
      {0x001, {0}},
      {0x1fd, {254}},
      {0x200, {}},
      {0x3ff, {}},
      {0x400, {256}},
      {0x5ff, {511}},
      {0x600, {512}},
      {0x7ff, {767}},
      {0x800, {}},
      {0xbff, {}}}},
    {"butasan",
     0xc800,
     -1,
     {{0x000, {256}},
      {0x1ff, {511}},
      {0x200, {192}},
      {0x23f, {223}},
      {0x240, {}},
      {0x3ff, {}},
      {0x400, {0}},
      {0x47f, {63}},
      {0x480, {64, 72}},
      {0x48f, {71, 79}},
      {0x490, {80, 88}},
      {0x4ff, {64 + 0x77, 72 + 0x77}},
      {0x500, {}},
      {0x5ff, {}},
      {0x600, {512}},
      {0x7ff, {767}}}},
    {"psychic5",
     0xc000,
     1,
     {{0x004, {}},
      {0x3ff, {}},
      {0x400, {0}},
      {0x5fd, {254}},
      {0x600, {}},
      {0x7ff, {}},
      {0x800, {256}},
      {0x9ff, {511}},
      {0xa00, {512}},
      {0xbff, {767}},
      {0xc00, {}},
      {0xfff, {}},
      {0x1000, {}},
      {0x1fff, {}}}},
    {"psychic5", 0xc000, 0, {{0x400, {}}, {0x800, {}}, {0xa00, {}}}},
    // City Connection: 640 colours of two bytes at 0x3800-0x3cff (taken here from 0x3700, so
    // that the byte before the RAM is a row), red and green in the first, blue in the second's
    // high nibble; 0x37ff and 0x3d00 are none of them.
    {"citycon",
     0x3700,
     -1,
     {{0x0ff, {}},
      {0x100, {0}},
      {0x101, {0}},
      {0x2ff, {255}},
      {0x300, {256}},
      {0x4ff, {511}},
      {0x500, {512}},
      {0x5fe, {639}},
      {0x5ff, {639}},
      {0x600, {}}}},
    // Ginga NinkyouDen: 1024 colours of one word at 0x050000-0x0507ff (taken from 0x04ff00),
    // RRRRGGGG in the high byte and BBBB in the low byte's top nibble; 0x04ffff and 0x050800,
    // either side of the RAM, are none of them.
    {"ginganin",
     0x04ff00,
     -1,
     {{0x0ff, {}},
      {0x100, {0}},
      {0x101, {0}},
      {0x4ff, {511}},
      {0x500, {512}},
      {0x8fe, {1023}},
      {0x8ff, {1023}},
      {0x900, {}}}},
};

TEST(JalecoDecodeProbe, EachPaletteByteSetsTheColoursItsMapNames) {
    for (const PaletteBoard& b : palette_boards) {
        for (const PaletteRow& row : b.rows) {
            SCOPED_TRACE(testing::Message()
                         << b.game << " page " << b.page << " offset 0x" << std::hex << row.offset);
            BoardRig board(b.game);
            if (b.page >= 0) board.write(0xf003, u8(b.page));
            EXPECT_EQ(colors_changed_by([&] { board.write(b.base + row.offset, 0xff); }),
                      row.colors);
        }
    }
}

// Psychic 5: page 0 shows the background RAM at 0xc000-0xcfff and a second block at
// 0xd000-0xdfff; page 1 the I/O RAM (read from 0x005 on: 0x000-0x004 read the five input ports),
// the palette RAM from 0x400 and the text RAM from 0x1000. Each address of the table holds its
// own value on each page; the work RAM's rows round the window's registers hold theirs too.
TEST(JalecoDecodeProbe, Psychic5sWindowAndWorkRamAtTheEdgesOfEachCase) {
    BoardRig board("psychic5");
    const u32 window_edges[] = {0xc000, 0xc004, 0xc005, 0xc3ff, 0xc400, 0xcfff, 0xd000, 0xdfff};
    const auto value = [](u32 page, u32 at) {
        return u8(0x11 + page * 0x80 + (at & 0x7f) + (at >> 12));
    };
    for (const u32 p : {0u, 1u}) {
        board.write(0xf003, u8(p));
        for (const u32 at : window_edges) board.write(at, value(p, at));
    }
    for (int port = 0; port < 5; ++port) set_port(port, port_probe_values[port]);
    for (const u32 p : {0u, 1u}) {
        board.write(0xf003, u8(p));
        for (const u32 at : window_edges) {
            SCOPED_TRACE(testing::Message() << "page " << p << " 0x" << std::hex << at);
            if (p == 1 && at <= 0xc004) {
                const int port = int(at - 0xc000);
                EXPECT_EQ(board.read(at) & named_bits(port),
                          port_probe_values[port] & named_bits(port));
            } else {
                EXPECT_EQ(board.read(at), value(p, at));
            }
        }
    }
    const u32 ram_edges[] = {0xe000, 0xefff, 0xf001, 0xf004, 0xf005, 0xf200, 0xf7ff, 0xf800};
    for (const u32 at : ram_edges) board.write(at, u8(at * 5 + 3));
    for (const u32 at : ram_edges) {
        EXPECT_EQ(board.read(at), u8(at * 5 + 3)) << std::hex << at;
    }
}

// Ginga NinkyouDen: visible lines 16-239; words 0 and 1 are y and x, nine bits two's complement;
// word 2 bit 14 flips it across, bit 15 upside down; word 3's top nibble is its colour. Register
// 4 bit 3 shows the sprites alone, register 6 bit 0 keeps the screen upright. Butasan: visible
// lines 8-247; an entry of slots 16-47 is one 16 x 16 part: x byte 10 less 256 by byte 11 bit 0,
// y = 240 - byte 12 plus 256 by byte 13 bit 0; byte 8 bits 0 and 2 flip it. Every other slot is
// put at x -256, off the screen.
TEST(JalecoDecodeProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const RomFiller clear = graphics_of(0xff);
    const SpriteEdge left{"left", -8, 100, 8, 0, 7, 0, 0, 100};
    const SpriteEdge right{"right", 248, 100, 7, 0, 8, 0, 255, 100};
    const SpriteEdge ginganin_edges[] = {
        left,
        right,
        {"top", 100, 8, 0, 8, 0, 7, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "ginganin", ginganin_edges, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write<u16>(0x060000 + 2 * 4, 0x0008);
            b.write<u16>(0x060000 + 2 * 6, 0x0001);
            for (u32 at = 0x040000; at < 0x040800; at += 8) b.write<u16>(at, 0x180);
            b.write<u16>(0x040000, u16(e.y & 0x1ff));
            b.write<u16>(0x040002, u16(e.x & 0x1ff));
            b.write<u16>(0x040004, u16((flip_x ? 0x4000 : 0) | (flip_y ? 0x8000 : 0) | 0x123));
            b.write<u16>(0x040006, 0x5000);
        },
        clear);
    // Psychic 5, on its side, in its own lines 16-239: sprites show in play alone (text byte
    // 0x7c6 = 0x48 on page 1); x byte 12 and y byte 11, each less 256 by byte 13 bits 0 and 2;
    // byte 13 bits 4 and 5 flip it; an entry with byte 15 = 0 and byte 11 = 0xf0 is empty.
    expect_sprite_edges(
        "psychic5", ginganin_edges, {.set = 0, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write(0xf003, 1);
            b.write(0xd000 + 0x7c6, 0x48);
            for (u32 entry = 0; entry < 96; ++entry) b.write(0xf200 + 16 * entry + 11, 0xf0);
            b.write_bytes(0xf200 + 11, {u8(e.y), u8(e.x),
                                        u8((e.x < 0 ? 1 : 0) | (e.y < 0 ? 4 : 0) |
                                           (flip_x ? 0x10 : 0) | (flip_y ? 0x20 : 0) | 0x40),
                                        0x23, 5});
        },
        clear);
    // Argus and Valtric, on their sides, in their own lines 16-239: x byte 12 less 256 by byte 13
    // bit 0, y byte 11 less 256 while byte 13 bit 1 is clear; byte 13 bits 4 and 5 flip it, bits
    // 6-7 are code bits 8-9; Argus's byte 15 bit 3 clear puts it over the second background.
    for (const char* game : {"argus", "valtric"}) {
        expect_sprite_edges(
            game, ginganin_edges, {.set = 0, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (u32 entry = 0; entry < 96; ++entry) b.write(0xf200 + 16 * entry + 11, 0xf0);
                b.write_bytes(0xf200 + 11, {u8(e.y), u8(e.x),
                                            u8((e.x < 0 ? 1 : 0) | (e.y < 0 ? 0 : 2) |
                                               (flip_x ? 0x10 : 0) | (flip_y ? 0x20 : 0) | 0x40),
                                            0x23, 5});
            },
            clear);
    }
    // Pinbo, on its side, lines 16-239: at (byte 3, 240 - byte 0), byte 1 bits 6 and 7 flipping
    // it; byte 3 is a byte, so only the right edge of the two sides can cut it.
    const SpriteEdge pinbo_edges[] = {
        right,
        {"top", 100, 8, 0, 8, 0, 7, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "pinbo", pinbo_edges, {.set = 1, .code = 0x163, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x1000 + 0xfc,
                          {u8(240 - e.y), u8((flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0) | 0x23),
                           0x25, u8(e.x)});
        },
        graphics_of(0x00));
    // Exerion, on its side, on columns 96-415 and lines 16-239 of its 512 x 256 raster: x = byte 3
    // x 2 + 72, y = 255 - byte 1; byte 0 bits 7 and 6 flip it, bits 1-2 are its colour. Its
    // sprite lookup PROM (from 0x120, read at remap(i), whose bits 4-5 are the pen) gives each
    // pen p of the low colours colour 16 + p, 16 being the clear one.
    const RomFiller exerion_roms = [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0x00)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            if (at >= 0x120 && at < 0x220) bytes[i] = u8((at - 0x120) >> 4 & 3);
        }
    };
    const SpriteEdge exerion_edges[] = {
        {"left", 88, 100, 8, 0, 7, 0, 96, 100},
        {"right", 408, 100, 7, 0, 8, 0, 415, 100},
        {"top", 200, 8, 0, 8, 0, 7, 200, 16},
        {"bottom", 200, 232, 0, 7, 0, 8, 200, 239},
    };
    expect_sprite_edges(
        "exerion", exerion_edges, {.set = 1, .code = 0x23, .color = 2}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x8800, {u8((flip_x ? 0x80 : 0) | (flip_y ? 0x40 : 0) | 0x04),
                                   u8(255 - e.y), 0x23, u8((e.x - 72) / 2)});
        },
        exerion_roms);
    // Exerion's large sprites (byte 0 bit 4: set 2, 32 x 32) and double-height ones (bit 3: code
    // AND NOT 0x10 above code OR 0x10, the two swapped when upside down, so that the pair turns
    // whole), by the sprite's own pixel (column, row) of its 32 x 32 or 16 x 32; and each again on
    // the flipped screen (0xc000 bit 0), at 512 - x - width and 256 - y - height there, which is
    // the mirror of the upright place across the raster: (511 - x, 255 - y).
    struct Tall {
        const char* what;
        bool large;
        int x, y;
        bool flip_x, flip_y;
        int column, row;
        Rectangle shown;
    };
    const Tall talls[] = {
        {"large, left", true, 80, 100, false, false, 16, 2, pixel(96, 102)},
        {"large, left, past", true, 80, 100, false, false, 15, 2, nowhere},
        {"large, left mirrored", true, 80, 100, true, false, 15, 2, pixel(96, 102)},
        {"large, left mirrored, past", true, 80, 100, true, false, 16, 2, nowhere},
        {"large, right", true, 400, 100, false, false, 15, 2, pixel(415, 102)},
        {"large, right, past", true, 400, 100, false, false, 16, 2, nowhere},
        {"large, right mirrored", true, 400, 100, true, false, 16, 2, pixel(415, 102)},
        {"large, right mirrored, past", true, 400, 100, true, false, 15, 2, nowhere},
        {"large, top", true, 200, 0, false, false, 3, 16, pixel(203, 16)},
        {"large, top, past", true, 200, 0, false, false, 3, 15, nowhere},
        {"large, top upside down", true, 200, 0, false, true, 3, 15, pixel(203, 16)},
        {"large, top upside down, past", true, 200, 0, false, true, 3, 16, nowhere},
        {"large, bottom", true, 200, 224, false, false, 3, 15, pixel(203, 239)},
        {"large, bottom, past", true, 200, 224, false, false, 3, 16, nowhere},
        {"large, bottom upside down", true, 200, 224, false, true, 3, 16, pixel(203, 239)},
        {"large, bottom upside down, past", true, 200, 224, false, true, 3, 15, nowhere},
        {"double, top: the lower half's first row", false, 200, 0, false, false, 3, 16,
         pixel(203, 16)},
        {"double, top, past", false, 200, 0, false, false, 3, 15, nowhere},
        {"double, top upside down", false, 200, 0, false, true, 3, 15, pixel(203, 16)},
        {"double, top upside down, past", false, 200, 0, false, true, 3, 16, nowhere},
        {"double, bottom: the upper half's last row", false, 200, 224, false, false, 3, 15,
         pixel(203, 239)},
        {"double, bottom, past", false, 200, 224, false, false, 3, 16, nowhere},
        {"double, bottom, lower half", false, 200, 216, false, false, 3, 23, pixel(203, 239)},
        {"double, bottom, lower half, past", false, 200, 216, false, false, 3, 24, nowhere},
        {"double, bottom upside down", false, 200, 216, false, true, 3, 8, pixel(203, 239)},
        {"double, bottom upside down, past", false, 200, 216, false, true, 3, 7, nowhere},
    };
    for (const bool flipped : {false, true}) {
        for (const Tall& t : talls) {
            SCOPED_TRACE(testing::Message() << t.what << (flipped ? ", screen flipped" : ""));
            BoardRig board("exerion", exerion_roms);
            board.write(0xc000, flipped ? 1 : 0);
            board.write_bytes(0x8800, {u8((t.flip_x ? 0x80 : 0) | (t.flip_y ? 0x40 : 0) |
                                          (t.large ? 0x10 : 0x08) | 0x04),
                                       u8(255 - t.y), 0x23, u8((t.x - 72) / 2)});
            const Rectangle seen =
                t.large ? own_pixel_of({.set = 2, .code = 0x23, .color = 2}, t.column, t.row)
                        : own_pixel_of({.set = 1, .code = t.row < 16 ? 0x23u : 0x33u, .color = 2},
                                       t.column, t.row % 16);
            const Rectangle shown = flipped && t.shown != nowhere
                                        ? pixel(511 - t.shown.min_x, 255 - t.shown.min_y)
                                        : t.shown;
            EXPECT_EQ(seen, shown);
        }
    }
    const SpriteEdge butasan_edges[] = {
        left,
        right,
        {"top", 100, 0, 0, 8, 0, 7, 100, 8},
        {"bottom", 100, 240, 0, 7, 0, 8, 100, 247},
    };
    expect_sprite_edges(
        "butasan", butasan_edges, {.set = 0, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (u32 slot = 0; slot < 104; ++slot) b.write(0xf000 + 16 * slot + 11, 1);
            b.write_bytes(0xf000 + 16 * 16 + 8,
                          {u8((flip_x ? 1 : 0) | (flip_y ? 4 : 0)), 5, u8(e.x), u8(e.x < 0 ? 1 : 0),
                           u8(240 - e.y), 0, 0x23, 0x01});
        },
        clear);
}

// City Connection: 8 x 16 sprites on columns 8-247 and lines 16-239, at x = byte 3, y = 239 - byte
// 0; byte 2 bit 4 clear mirrors it. Across each edge the column or row that the screen holds of
// it lands on the edge and the one before it nowhere; mirrored, own column c lands at x + 7 - c.
TEST(JalecoDecodeProbe, ACityConnectionSpriteAcrossEachEdgeShowsItsPartThere) {
    const struct {
        const char* what;
        u8 y_byte, x_byte;
        bool mirrored;
        int column, row;  // of the sprite's own pixels
        Rectangle shown;
    } cases[] = {
        {"left: column 4 on the edge", 139, 4, false, 4, 0, pixel(8, 100)},
        {"left: column 3 past it", 139, 4, false, 3, 0, nowhere},
        {"left mirrored: column 3 on the edge", 139, 4, true, 3, 0, pixel(8, 100)},
        {"left mirrored: column 4 past it", 139, 4, true, 4, 0, nowhere},
        {"right: column 3 on the edge", 139, 244, false, 3, 0, pixel(247, 100)},
        {"right: column 4 past it", 139, 244, false, 4, 0, nowhere},
        {"right mirrored: column 4 on the edge", 139, 244, true, 4, 0, pixel(247, 100)},
        {"right mirrored: column 3 past it", 139, 244, true, 3, 0, nowhere},
        {"top: row 8 on the top line", 231, 100, false, 0, 8, pixel(100, 16)},
        {"top: row 7 past it", 231, 100, false, 0, 7, nowhere},
        {"bottom: row 7 on the bottom line", 7, 100, false, 0, 7, pixel(100, 239)},
        {"bottom: row 8 past it", 7, 100, false, 0, 8, nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("citycon", graphics_of(0x00));
        board.write_bytes(0x2800 + 0xfc,
                          {c.y_byte, 0x23, u8((c.mirrored ? 0 : 0x10) | 5), c.x_byte});
        EXPECT_EQ(own_pixel_of({.set = 1, .code = 0x23, .color = 5}, c.column, c.row), c.shown);
    }
}

// City Connection's sprite RAM is 0x2800-0x28ff: an entry (239 - y, code, attributes, x) at its
// first place and at its last (0x28fc) shows at (x, 239 - byte 0), the same bytes at 0x2900, past
// it, nowhere. Attributes 0x15: colour 5, bit 4 set (not mirrored).
TEST(JalecoDecodeProbe, CityConnectionsSpriteRamEndsAtItsLastEntry) {
    for (const auto& [at, shown] :
         {std::pair{0x2800u, pixel(60, 100)}, {0x28fcu, pixel(60, 100)}, {0x2900u, nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        BoardRig board("citycon", graphics_of(0x00));
        board.write_bytes(at, {239 - 100, 0x23, 0x15, 60});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x23, .color = 5}), shown);
    }
}

// Momoko 120%: 8 x 16 sprites on columns 8-247 and lines 16-231, at x = byte 3, y = 239 - byte 0;
// byte 2 bit 4 clear mirrors it and bit 3 turns it upside down; entry 20 lies over every layer.
TEST(JalecoDecodeProbe, AMomokoSpriteAcrossEachEdgeShowsItsPartThere) {
    const struct {
        const char* what;
        u8 y_byte, x_byte, flips;  // byte 2's bits 4 and 3
        int column, row;
        Rectangle shown;
    } cases[] = {
        {"left: column 4 on the edge", 139, 4, 0x10, 4, 0, pixel(8, 100)},
        {"left: column 3 past it", 139, 4, 0x10, 3, 0, nowhere},
        {"left mirrored: column 3 on the edge", 139, 4, 0x00, 3, 0, pixel(8, 100)},
        {"left mirrored: column 4 past it", 139, 4, 0x00, 4, 0, nowhere},
        {"right: column 3 on the edge", 139, 244, 0x10, 3, 0, pixel(247, 100)},
        {"right mirrored: column 4 on the edge", 139, 244, 0x00, 4, 0, pixel(247, 100)},
        {"right mirrored: column 3 past it", 139, 244, 0x00, 3, 0, nowhere},
        {"top: row 8 on the top line", 231, 100, 0x10, 0, 8, pixel(100, 16)},
        {"top: row 7 past it", 231, 100, 0x10, 0, 7, nowhere},
        {"top upside down: row 7 on the top line", 231, 100, 0x18, 0, 7, pixel(100, 16)},
        {"top upside down: row 8 past it", 231, 100, 0x18, 0, 8, nowhere},
        {"bottom: row 7 on the bottom line", 15, 100, 0x10, 0, 7, pixel(100, 231)},
        {"bottom: row 8 past it", 15, 100, 0x10, 0, 8, nowhere},
        {"bottom upside down: row 8 on the bottom line", 15, 100, 0x18, 0, 8, pixel(100, 231)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("momoko", graphics_of(0x00));
        board.write_bytes(0xd064 + 4 * 20, {c.y_byte, 0x23, u8(c.flips | 5), c.x_byte});
        EXPECT_EQ(own_pixel_of({.set = 3, .code = 0x23, .color = 5}, c.column, c.row), c.shown);
    }
}

// Pinbo's sprite RAM is 0x1000-0x10ff: an entry written at its first place shows at (byte 3,
// 240 - byte 0), one written at 0x1100, just past it, nowhere (the last entry, 0x10fc, is the
// edge probe's). Bytes 1 and 2 0x23 and 0x25 give code 0x163 in colour 5.
TEST(JalecoDecodeProbe, PinbosSpriteRamEndsAtItsLastEntry) {
    for (const auto& [at, shown] : {std::pair{0x1000u, pixel(60, 100)}, {0x1100u, nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        BoardRig board("pinbo", graphics_of(0x00));
        board.write_bytes(at, {140, 0x23, 0x25, 60});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x163, .color = 5}), shown);
    }
}

// Tetris Plus 2's battery RAM answers at 0x900000-0x903fff and again at 0x904000-0x907fff, both
// windows on the same words, read with their two bytes exchanged; nothing answers past 0x907fff.
// The write-only window 0x650000-0x651fff writes the start of the rotation layer's RAM
// (0x600000) and reads its own RAM, which nothing writes. Rock'n Tread 1 has the battery RAM
// once, read as written, and no second rotation window.
TEST(JalecoDecodeProbe, Tetrisp2sBatteryRamAndRotationWindowsAtTheirEdges) {
    // Bytes of the 68000's map, the even byte of each word its high byte.
    const CpuWindowCase cases[] = {
        {"tetrisp2",
         {{0, 0x900000, 0x12},
          {0, 0x900001, 0x34},
          {0, 0x903ffe, 0x56},
          {0, 0x903fff, 0x78},
          {0, 0x904002, 0x9a},
          {0, 0x908000, 0x0f},
          {0, 0x650000, 0x13},
          {0, 0x651fff, 0x68},
          {0, 0x652000, 0x35}},
         {{0, 0x900000, 0x34},
          {0, 0x900001, 0x12},
          {0, 0x904000, 0x34},
          {0, 0x904001, 0x12},
          {0, 0x903ffe, 0x78},
          {0, 0x907fff, 0x56},
          {0, 0x900003, 0x9a},
          {0, 0x904003, 0x9a},
          {0, 0x600000, 0x13},
          {0, 0x601fff, 0x68},
          {0, 0x602000, 0x00},
          {0, 0x650000, 0x00},
          {0, 0x651fff, 0x00}}},
        {"rockn1",
         {{0, 0x900000, 0x12},
          {0, 0x900001, 0x34},
          {0, 0x903fff, 0x78},
          {0, 0x904000, 0x9a},
          {0, 0x650000, 0x13}},
         {{0, 0x900000, 0x12}, {0, 0x900001, 0x34}, {0, 0x903fff, 0x78}, {0, 0x600000, 0x00}}},
    };
    expect_cpu_windows(cases);
}

// The Mega System 1 C board's control block 0x0c0000-0x0cffff stores every word, but its word at
// 0x0c8000 reads sound latch 2, the sound CPU's answer, and its write goes to sound latch 1; the
// words either side read what was written there. Soldam's window 0x08c000-0x08cfff reads the whole
// sprite table (work RAM 0x0f8000 on), and writes its first 1024 words only.
TEST(JalecoDecodeProbe, TheMegaSystem1WordsThatChooseByOffsetAtTheirEdges) {
    {
        BoardRig board("64street");
        for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        board.write<u16>(0x0c7ffe, 0x1111);
        board.write<u16>(0x0c8000, 0x3344);
        board.write<u16>(0x0c8002, 0x2222);
        sound_latch_write_word(2, 0x5566, 0);
        board.run_frames(1);  // a latch write lands at the next point the CPUs meet
        EXPECT_EQ(sound_latch_read(1), 0x3344);
        EXPECT_EQ(board.read<u16>(0x0c7ffe), 0x1111);
        EXPECT_EQ(board.read<u16>(0x0c8000), 0x5566);
        EXPECT_EQ(board.read<u16>(0x0c8002), 0x2222);
    }
    {
        BoardRig board("soldamj");
        constexpr u32 window = 0x08c000, table = 0x0f8000;
        board.write<u16>(table + 0xffe, 0x7777);
        board.write<u16>(window, 0x1234);
        board.write<u16>(window + 0x7fe, 0x5678);
        board.write<u16>(window + 0x800, 0x9abc);
        EXPECT_EQ(board.read<u16>(table), 0x1234);
        EXPECT_EQ(board.read<u16>(table + 0x7fe), 0x5678);
        EXPECT_EQ(board.read<u16>(table + 0x800), 0x0000);
        EXPECT_EQ(board.read<u16>(window + 0x800), 0x0000);
        EXPECT_EQ(board.read<u16>(window + 0xffe), 0x7777);
    }
}

// The Argus boards' sprite RAM ends at its last entry: Argus's and Valtric's 96 entries of 16
// bytes at 0xf200-0xf7ff (bytes 11-15 y, x, control, code, colour: 0x02 keeps y unshifted),
// Butasan's 104 at 0xf000-0xf67f (bytes 8-15; the last, slot 103, a 64 x 64 sprite whose first
// part, code 0x40, stands at (x, 240 - byte 12)). The same bytes one entry on, past the RAM, show
// nowhere.
TEST(JalecoDecodeProbe, TheArgusBoardsSpriteRamEndsAtItsLastEntry) {
    const struct {
        const char* game;
        u32 at;
        std::vector<u8> bytes;
        ElementUse element;
        Rectangle shown;
    } cases[] = {
        {"argus", 0xf200 + 16 * 95 + 11, {100, 60, 0x02, 0x23, 0x03}, {0, 0x23, 3}, pixel(60, 100)},
        {"argus", 0xf200 + 16 * 96 + 11, {100, 60, 0x02, 0x23, 0x03}, {0, 0x23, 3}, nowhere},
        {"valtric",
         0xf200 + 16 * 95 + 11,
         {100, 60, 0x02, 0x23, 0x0b},
         {0, 0x23, 11},
         pixel(60, 100)},
        {"valtric", 0xf200 + 16 * 96 + 11, {100, 60, 0x02, 0x23, 0x0b}, {0, 0x23, 11}, nowhere},
        {"butasan",
         0xf000 + 16 * 103 + 8,
         {0x00, 0x02, 50, 0x00, 140, 0x00, 0x40, 0x00},
         {0, 0x40, 2},
         pixel(50, 100)},
        {"butasan",
         0xf000 + 16 * 104 + 8,
         {0x00, 0x02, 50, 0x00, 140, 0x00, 0x40, 0x00},
         {0, 0x40, 2},
         nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << std::hex << " at 0x" << c.at);
        BoardRig board(c.game, graphics_of(0xff));
        u32 at = c.at;
        for (const u8 byte : c.bytes) board.write(at++, byte);
        EXPECT_EQ(corner_of(c.element), c.shown);
    }
}

// Sky Fox's sprite RAM is 0xd000-0xd3ff, 256 entries of (y, x / 2, w low, w high): a one-piece
// entry (w 0x0120: piece 0x12) at its first place and at its last (0xd3fc) shows at (200, 100),
// the same bytes at 0xd400, the RAM past it, nowhere.
TEST(JalecoDecodeProbe, SkyFoxsSpriteRamEndsAtItsLastEntry) {
    for (const auto& [at, shown] :
         {std::pair{0xd000u, pixel(200, 100)}, {0xd3fcu, pixel(200, 100)}, {0xd400u, nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        BoardRig board("skyfox", graphics_of(0xff));
        board.write_bytes(at, {100, 100, 0x20, 0x01});
        EXPECT_EQ(corner_of({0, 0x12, 0}), shown);
    }
}

// Momoko 120%'s sprite RAM is 0xd064-0xd0ff, 39 entries of (239 - y, code, attributes, x): an
// entry at its first place (0xd064) and at its last (0xd0fc) shows at (x, 239 - byte 0); the
// same bytes just before it (0xd060) and just past it (0xd100) nowhere. Attributes 0x12: colour
// 2, not mirrored.
TEST(JalecoDecodeProbe, MomokosSpriteRamIsItsThirtyNineEntries) {
    for (const auto& [at, shown] : {std::pair{0xd064u, pixel(60, 100)},
                                    {0xd0fcu, pixel(60, 100)},
                                    {0xd060u, nowhere},
                                    {0xd100u, nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        BoardRig board("momoko", graphics_of(0x00));
        board.write_bytes(at, {239 - 100, 0x21, 0x12, 60});
        EXPECT_EQ(corner_of({.set = 3, .code = 0x21, .color = 2}), shown);
    }
}

// Momoko 120%'s window 0xf000-0xffff reads the 4 KB piece (data AND 0x1f) x 0x1000 of the
// background map that 0xf004 selects, from its first byte to its last; bank values past 31 take
// their low five bits.
TEST(JalecoDecodeProbe, MomokosWindowReadsThePieceItsBankPicks) {
    // Each byte of the map tells its piece and its place in the piece apart.
    const auto map_byte = [](u32 at) { return u8((at >> 12) * 0x25 + (at & 0xfff) * 3); };
    BoardRig board("momoko", [&](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_USER1) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = map_byte(file.entry->offset + i);
    });
    for (const u8 bank : {u8(0), u8(1), u8(16), u8(31), u8(32), u8(0x3f), u8(0xe5)}) {
        SCOPED_TRACE(testing::Message() << "bank " << int(bank));
        board.write(0xf004, bank);
        const u32 piece = (bank & 0x1fu) * 0x1000;
        for (const u32 at : {0x000u, 0x001u, 0xffeu, 0xfffu}) {
            EXPECT_EQ(board.read(0xf000 + at), map_byte(piece + at)) << std::hex << at;
        }
    }
}

// Sky Fox: a one-piece 8 x 8 sprite on columns 96-415 and lines 16-239 of the 512 x 256 raster,
// at x = byte 1 x 2 + bit 0 of the word w (bytes 2-3), y = byte 0; bits 1 and 2 of w flip it; w
// 0x1230 is piece 0x123 of an 8 x 8 sprite. Own pixel (c, r) lands, flipped, at 7 - c or 7 - r.
TEST(JalecoDecodeProbe, ASkyFoxPieceAcrossEachEdgeShowsItsPartThere) {
    const struct {
        const char* what;
        int x, y;
        bool flip_x, flip_y;
        int column, row;
        Rectangle shown;
    } cases[] = {
        {"left: column 4 on the edge", 92, 100, false, false, 4, 0, pixel(96, 100)},
        {"left: column 3 past it", 92, 100, false, false, 3, 0, nowhere},
        {"left mirrored: column 3 on the edge", 92, 100, true, false, 3, 0, pixel(96, 100)},
        {"right, odd x: column 2 on the edge", 413, 100, false, false, 2, 0, pixel(415, 100)},
        {"right, odd x: column 3 past it", 413, 100, false, false, 3, 0, nowhere},
        {"right mirrored: column 4 on the edge", 412, 100, true, false, 4, 0, pixel(415, 100)},
        {"top: row 4 on the top line", 200, 12, false, false, 0, 4, pixel(200, 16)},
        {"top upside down: row 3 on the top line", 200, 12, false, true, 0, 3, pixel(200, 16)},
        {"top upside down: row 4 past it", 200, 12, false, true, 0, 4, nowhere},
        {"bottom: row 3 on the bottom line", 200, 236, false, false, 0, 3, pixel(200, 239)},
        {"bottom: row 4 past it", 200, 236, false, false, 0, 4, nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("skyfox", graphics_of(0x00));
        const u16 w = u16(0x1230 | (c.flip_x ? 2 : 0) | (c.flip_y ? 4 : 0) | (c.x & 1));
        board.write_bytes(0xd000, {u8(c.y), u8(c.x >> 1), u8(w), u8(w >> 8)});
        EXPECT_EQ(own_pixel_of({.set = 0, .code = 0x123, .color = 0}, c.column, c.row), c.shown);
    }
}

// Sky Fox's 16 x 16 sprites (w bit 3: quarter 0 of block 0x120 with w 0x1208, pieces 0x120, 0x121,
// 0x124, 0x125) and 32 x 32 ones (w bits 3 and 7: w 0x12b8, all sixteen pieces four to a row),
// by the sprite's own pixel (column, row): its flips turn the whole sprite, the pieces walked
// right to left and bottom to top.
struct SkyFoxSprite {
    const char* what;
    int side;  // pixels
    int x, y;
    bool flip_x, flip_y;
    int column, row;
    Rectangle shown;
};

const SkyFoxSprite skyfox_larger_sprites[] = {
    {"32, left", 32, 80, 100, false, false, 16, 2, pixel(96, 102)},
    {"32, left, past", 32, 80, 100, false, false, 15, 2, nowhere},
    {"32, left mirrored", 32, 80, 100, true, false, 15, 2, pixel(96, 102)},
    {"32, left mirrored, past", 32, 80, 100, true, false, 16, 2, nowhere},
    {"32, right, odd x", 32, 401, 100, false, false, 14, 2, pixel(415, 102)},
    {"32, right, odd x, past", 32, 401, 100, false, false, 15, 2, nowhere},
    {"32, right mirrored", 32, 400, 100, true, false, 16, 2, pixel(415, 102)},
    {"32, right mirrored, past", 32, 400, 100, true, false, 15, 2, nowhere},
    {"32, top", 32, 200, 0, false, false, 3, 16, pixel(203, 16)},
    {"32, top, past", 32, 200, 0, false, false, 3, 15, nowhere},
    {"32, top upside down", 32, 200, 0, false, true, 3, 15, pixel(203, 16)},
    {"32, top upside down, past", 32, 200, 0, false, true, 3, 16, nowhere},
    {"32, bottom", 32, 200, 224, false, false, 3, 15, pixel(203, 239)},
    {"32, bottom, past", 32, 200, 224, false, false, 3, 16, nowhere},
    {"32, bottom upside down", 32, 200, 224, false, true, 3, 16, pixel(203, 239)},
    {"32, bottom upside down, past", 32, 200, 224, false, true, 3, 15, nowhere},
    {"16, left", 16, 88, 100, false, false, 8, 2, pixel(96, 102)},
    {"16, left, past", 16, 88, 100, false, false, 7, 2, nowhere},
    {"16, left mirrored", 16, 88, 100, true, false, 7, 2, pixel(96, 102)},
    {"16, left mirrored, past", 16, 88, 100, true, false, 8, 2, nowhere},
    {"16, right", 16, 408, 100, false, false, 7, 2, pixel(415, 102)},
    {"16, right, past", 16, 408, 100, false, false, 8, 2, nowhere},
    {"16, top upside down", 16, 200, 8, false, true, 3, 7, pixel(203, 16)},
    {"16, top upside down, past", 16, 200, 8, false, true, 3, 8, nowhere},
    {"16, bottom", 16, 200, 232, false, false, 3, 7, pixel(203, 239)},
    {"16, bottom, past", 16, 200, 232, false, false, 3, 8, nowhere},
    {"16, bottom upside down", 16, 200, 232, false, true, 3, 8, pixel(203, 239)},
    {"16, bottom upside down, past", 16, 200, 232, false, true, 3, 7, nowhere},
};

// The sprite's own pixel, with the screen flipped by the control byte's bit 0 or not; flipped,
// the entry's bytes as the program writes them for the flipped screen, x and y 8 more (a flipped
// sprite of n pieces lies at 512 - x - (8n - 8), 256 - y - (8n - 8)).
Rectangle skyfox_sprite_pixel(const SkyFoxSprite& c, bool flipped) {
    BoardRig board("skyfox", graphics_of(0x00));
    const int shift = flipped ? 8 : 0;
    const int x = c.x + shift;
    const u16 w =
        u16((c.side == 32 ? 0x12b8 : 0x1208) | (c.flip_x ? 2 : 0) | (c.flip_y ? 4 : 0) | (x & 1));
    board.write(0xe008, flipped ? 0x01 : 0x00);
    board.write_bytes(0xd000, {u8(c.y + shift), u8(x >> 1), u8(w), u8(w >> 8)});
    // The piece under the pixel: four to a row of the block.
    const u32 piece = 0x120 + u32(c.row / 8 * 4 + c.column / 8);
    return own_pixel_of({.set = 0, .code = piece, .color = 0}, c.column % 8, c.row % 8);
}

TEST(JalecoDecodeProbe, SkyFoxsLargerSpritesAcrossEachEdgeShowTheirPartThere) {
    for (const SkyFoxSprite& c : skyfox_larger_sprites) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(skyfox_sprite_pixel(c, false), c.shown);
    }
}

// On the flipped screen each of those sprites, its bytes written as the program writes them,
// shows its own pixel at the mirror of its upright place across the visible area (columns
// 96-415, lines 16-239: (511 - x, 255 - y)), at the flipped screen's opposite edge; the pixel
// that was past an edge is past the opposite one.
TEST(JalecoDecodeProbe, SkyFoxsLargerSpritesAcrossEachEdgeOfTheFlippedScreen) {
    for (const SkyFoxSprite& c : skyfox_larger_sprites) {
        SCOPED_TRACE(c.what);
        const Rectangle mirror =
            c.shown == nowhere ? nowhere : pixel(511 - c.shown.min_x, 255 - c.shown.min_y);
        EXPECT_EQ(skyfox_sprite_pixel(c, true), mirror);
    }
}

}  // namespace
}  // namespace vesk
