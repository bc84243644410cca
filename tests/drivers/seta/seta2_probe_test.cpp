// Seta's second-generation board against its description: where the sprite list's plain sprites
// and tilemap sprites land (their sizes, flips, code banks and element sets, each board's offsets),
// the blank register, the 8-bit set's colour table, the layouts pixel by pixel, the TMP68301's
// external interrupt and timers with their vectors, a bank number past the banks, and the ports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/layout_probe.h"
#include "support/log_capture.h"
#include "support/port_reads.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Seta2Board {
    const char* game;
    u32 sprites;
    bool raw;  // pzlbowl: no entry offsets on its plain sprites, none added to its tilemaps
};
constexpr Seta2Board pzlbowl{"pzlbowl", 0x800000, true};
constexpr Seta2Board myangel{"myangel", 0xc00000, false};

// One entry at byte 0x3000 that ends the list, placing sprite 0x100 (byte 0x800).
void put_entry(BoardRig& board, const Seta2Board& b, u16 head, u16 x_offset, u16 y_offset,
               u16 index, std::initializer_list<u16> sprite) {
    const u32 entry = b.sprites + 0x3000;
    board.write<u16>(entry, u16(0x8000 | head));
    board.write<u16>(entry + 2, x_offset);
    board.write<u16>(entry + 4, y_offset);
    board.write<u16>(entry + 6, index);
    u32 at = b.sprites + 8 * (index & 0x7fff);
    for (const u16 word : sprite) {
        board.write<u16>(at, word);
        at += 2;
    }
}

// A plain sprite's w x h tiles from (code + (attribute & 7) x 0x10000) & ~3, row by row, at
// (x10 + 8 column, y9 + 8 row) from its x and y (plus the entry's offsets but on pzlbowl), x a
// 10-bit and y a 9-bit signed value; attribute bit 4 reverses the columns, bit 3 the rows, bits
// 5-15 the colour; entry word 0's bits 9-10 both set choose set 2, else bit 8 set 0 or 1.
TEST(Seta2Probe, APlainSpritesTilesLandWhereItsWordsSay) {
    struct Case {
        const Seta2Board* b;
        const char* what;
        u16 head, x_offset, y_offset;
        std::initializer_list<u16> sprite;  // x, y, attribute, code
        ElementUse element;
        Rectangle corner;
    };
    const Case cases[] = {
        {&myangel, "one tile", 0, 8, 4, {50, 60, 7 << 5, 0x1235}, {0, 0x1234, 7}, pixel(58, 64)},
        {&pzlbowl,
         "one tile, raw",
         0,
         8,
         4,
         {50, 60, 7 << 5, 0x1235},
         {0, 0x1234, 7},
         pixel(50, 60)},
        {&myangel,
         "two wide: the second tile",
         0,
         8 | 1 << 10,
         4,
         {50, 60, 7 << 5, 0x1234},
         {0, 0x1235, 7},
         pixel(66, 64)},
        {&myangel,
         "two high: the lower row",
         0,
         8,
         4 | 1 << 10,
         {50, 60, 7 << 5, 0x1234},
         {0, 0x1235, 7},
         pixel(58, 72)},
        {&myangel,
         "two by two flipped in x",
         0,
         8 | 1 << 10,
         4 | 1 << 10,
         {50, 60, 7 << 5 | 1 << 4, 0x1234},
         {0, 0x1234, 7},
         pixel(66 + 7, 64)},
        {&myangel,
         "two by two flipped in y",
         0,
         8 | 1 << 10,
         4 | 1 << 10,
         {50, 60, 7 << 5 | 1 << 3, 0x1234},
         {0, 0x1236, 7},
         pixel(58, 64 + 7)},
        {&myangel,
         "code bits 16-18",
         0,
         0,
         0,
         {50, 60, 7 << 5 | 1, 0x1234},
         {0, 0x11234, 7},
         pixel(50, 60)},
        {&myangel,
         "colour 0x5a3",
         0,
         8,
         4,
         {50, 60, 0x5a3 << 5, 0x1235},
         {0, 0x1234, 0x5a3},
         pixel(58, 64)},
        {&myangel, "set 1", 0x100, 0, 0, {50, 60, 7 << 5, 0x1234}, {1, 0x1234, 7}, pixel(50, 60)},
        {&myangel, "set 2", 0x600, 0, 0, {50, 60, 7 << 5, 0x1234}, {2, 0x1234, 7}, pixel(50, 60)},
        {&myangel,
         "x and y signed",
         0,
         1 << 10,
         0,
         {0x3f8, 0x1f8 + 40, 7 << 5, 0x1234},
         {0, 0x1235, 7},
         pixel(0, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.b->game) + ": " + c.what);
        BoardRig board(c.b->game, graphics_of(0));
        put_entry(board, *c.b, c.head, c.x_offset, c.y_offset, 0x100, c.sprite);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// A tilemap sprite (entry word 3 bit 15): rows (y >> 10) + 1 of 16 lines from top = y0 as 9 bits
// (y0 = y + the entry's y offset, pzlbowl y), clipped to x 0-511 and the visible area; scroll x
// -(attribute + x0 + the entry's x offset), x0 = x + 16 (pzlbowl x); scroll y the y-scroll word -
// (the entry's y offset + y), lowered by 16 when a multiple of 16, else (& ~15) + 16 - (& 15);
// from top - (scroll y & 15), map row scroll y & 0x1ff, each row 16 down on screen and 16 back in
// the map; cells from the clip's left - (scroll x & 15), map column from scroll x; the cell of
// page attribute bits 10-14 at row (r >> 4) & 31, column (c >> 4) & 63, a 2 x 2 block.
TEST(Seta2Probe, ATilemapSpritesCellLandsWhereItsScrollsSay) {
    struct Case {
        const Seta2Board* b;
        const char* what;
        u16 x, y, x_scroll, y_scroll;
        u32 row, column;  // the cell of page 1 that holds the block
        u32 tile;         // of the block, 0-3
        Rectangle corner;
        u16 attribute = 3 << 5;  // the cell's word 0: flips and colour
    };
    const Case cases[] = {
        {&myangel, "unscrolled", 0, 32, 0, 48, 0, 0, 0, pixel(16, 32)},
        {&myangel, "the block's last tile", 0, 32, 0, 48, 0, 0, 3, pixel(24, 40)},
        {&myangel, "x scroll 16", 0, 32, 16, 48, 0, 0, 0, pixel(32, 32)},
        {&myangel, "the next map row", 0, 32, 0, 64, 1, 0, 0, pixel(16, 32)},
        {&myangel, "y scroll off the cell grid", 0, 32, 0, 52, 0, 0, 0, pixel(16, 36)},
        {&myangel, "the map column from the right", 0, 32, 0, 48, 0, 63, 0, pixel(0, 32)},
        {&pzlbowl, "raw x", 16, 32, 0, 48, 0, 0, 0, pixel(16, 32)},
        {&myangel, "flipped in x, colour 0x5a3", 0, 32, 0, 48, 0, 0, 0, pixel(31, 32),
         0x5a3 << 5 | 1 << 4},
        {&myangel, "flipped in y", 0, 32, 0, 48, 0, 0, 0, pixel(16, 47), 3 << 5 | 1 << 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.b->game) + ": " + c.what);
        BoardRig board(c.b->game, graphics_of(0));
        put_entry(board, *c.b, 0, 0, 0, 0x8000 | 0x100,
                  {c.x, c.y, u16(1 << 10 | c.x_scroll), c.y_scroll});
        const u32 cell = c.b->sprites + 0x2000 + 4 * (64 * c.row + c.column);
        board.write<u16>(cell, c.attribute);
        board.write<u16>(cell + 2, 0x2000);
        EXPECT_EQ(corner_of({0, 0x2000 + c.tile, u32(c.attribute >> 5)}), c.corner);
    }
}

// The blank register (byte 0x30 of the video registers) bit 0 draws nothing but pen 0.
TEST(Seta2Probe, TheBlankRegisterHidesTheSprites) {
    BoardRig board("myangel", graphics_of(0));
    put_entry(board, myangel, 0, 0, 0, 0x100, {50, 60, 7 << 5, 0x1234});
    board.write<u16>(0xc60030, 1);
    EXPECT_EQ(corner_of({0, 0x1234, 7}), nowhere);
    board.write<u16>(0xc60030, 0);
    EXPECT_EQ(corner_of({0, 0x1234, 7}), pixel(50, 60));
}

// The screen's flip (video register 0x1c, or 0x2a and 0x2c, one axis each) mirrors the visible
// area and tells the tilemaps, but the sprite list is drawn where its words place it: a flipped
// screen is the program's to make, writing each sprite at its mirror (x' = 384 - 8w - x,
// y' = 256 - 8h - y across the whole screen) and turning its two flip bits. A tilemap sprite's
// band of rows goes to top' = 256 - top - 16 rows, and its page is written again turned: the
// program's scrolls put the fine scroll at 15 + clip left - clip right - s across (s the upright
// fine x scroll) and 16 - t down, and each cell goes where the mirrored map reaches it, with its
// flips turned. With those writes, entries of every size and element set, on palette RAM in
// noise, show the upright picture turned half round, sprites partly off each edge among them.
TEST(Seta2Probe, AFlippedScreenTurnsThePictureWithTheProgramsMirroredSprites) {
    const auto signed_bits = [](u32 value, int width) {
        const int v = int(value & ((1u << width) - 1));
        return v >= 1 << (width - 1) ? v - (1 << width) : v;
    };
    struct Case {
        const Seta2Board* b;
        u32 regs;
        bool apart;  // the two axes' registers in place of the one
        u64 seed;
    };
    const Case cases[] = {
        {&pzlbowl, 0x860000, false, 1},
        {&pzlbowl, 0x860000, true, 2},
        {&myangel, 0xc60000, false, 3},
        {&myangel, 0xc60000, true, 4},
    };
    constexpr int entries = 8;  // the last two place tilemaps
    constexpr int plain_entries = 6;
    constexpr u32 first_sprite = 0x100;  // at byte 0x800, 32 for each entry
    constexpr u32 page_bytes = 0x2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.b->game) + (c.apart ? ", each axis" : ", both axes"));
        BoardRig board(c.b->game, distinct_graphics());
        Noise noise(c.seed);
        stir_buses(noise);
        for (const u32 reg : {0x1cu, 0x2au, 0x2cu, 0x30u}) board.write<u16>(c.regs + reg, 0);
        struct Placed {
            u32 at;
            int x_offset, y_offset, w, h;
        };
        std::vector<Placed> placed;
        struct Tiled {
            u32 at, entry, page;
            int rows, top;
        };
        std::vector<Tiled> tiled;
        for (int e = plain_entries; e < entries; ++e) {
            const u32 entry = c.b->sprites + 0x3000 + 8 * u32(e);
            const u32 index = first_sprite + 32 * u32(e);
            const u32 page = 4 + 2 * u32(e - plain_entries);  // its turned copy in the next
            const u16 set = u16(std::array{0x000, 0x100, 0x600}[noise.next() % 3]);
            board.write<u16>(entry, u16((e == entries - 1 ? 0x8000 : 0) | set));
            board.write<u16>(entry + 2, u16(c.b->raw ? 0 : noise.next() % 64));
            board.write<u16>(entry + 4, u16(c.b->raw ? 0 : noise.next() % 64));
            board.write<u16>(entry + 6, u16(0x8000 | index));
            const int rows = int(noise.next() % 4) + 1, top = int(noise.next() % 290) - 40;
            const u32 at = c.b->sprites + 8 * index;
            const int y_offset = board.read<u16>(entry + 4);
            board.write<u16>(at, u16(noise.next()));
            board.write<u16>(at + 2,
                             u16((rows - 1) << 10 | ((top - (c.b->raw ? 0 : y_offset)) & 0x3ff)));
            board.write<u16>(at + 4, u16(page << 10 | (noise.next() & 0x3ff)));
            board.write<u16>(at + 6, u16(noise.next()));
            tiled.push_back({at, entry, page, rows, top});
        }
        for (int e = 0; e < plain_entries; ++e) {
            const u32 sprites = u32(noise.next() % 16) + 1;
            const u16 set = u16(std::array{0x000, 0x100, 0x600}[noise.next() % 3]);
            const u16 wide = noise.next() % 2 ? 0x400 : 0, high = noise.next() % 2 ? 0x400 : 0;
            const int x_offset = c.b->raw ? 0 : int(noise.next() % 64) - 32;
            const int y_offset = c.b->raw ? 0 : int(noise.next() % 64) - 32;
            const u32 entry = c.b->sprites + 0x3000 + 8 * u32(e);
            const u32 index = first_sprite + 32 * u32(e);
            board.write<u16>(entry, u16(set | (sprites - 1)));
            board.write<u16>(entry + 2, u16((x_offset & 0x3ff) | wide));
            board.write<u16>(entry + 4, u16((y_offset & 0x1ff) | high));
            board.write<u16>(entry + 6, u16(index));
            for (u32 n = 0; n < sprites; ++n) {
                const u32 at = c.b->sprites + 8 * (index + n);
                const int x = int(noise.next() % 420) - 24, y = int(noise.next() % 290) - 24;
                board.write<u16>(at, u16(x - x_offset));
                board.write<u16>(at + 2, u16(y - y_offset));
                board.write<u16>(at + 4, u16(noise.next()));
                board.write<u16>(at + 6, u16(noise.next()));
                placed.push_back({at, x_offset, y_offset, wide ? 2 : 1, high ? 2 : 1});
            }
        }
        const Picture upright = picture_of(board);
        for (const Placed& p : placed) {
            const int x = signed_bits(board.read<u16>(p.at) + p.x_offset, 10);
            const int y = signed_bits(board.read<u16>(p.at + 2) + p.y_offset, 9);
            board.write<u16>(p.at, u16(384 - 8 * p.w - x - p.x_offset));
            board.write<u16>(p.at + 2, u16(256 - 8 * p.h - y - p.y_offset));
            board.write<u16>(p.at + 4, u16(board.read<u16>(p.at + 4) ^ 0x18));
        }
        const Rectangle& v = Machine->visible_area;
        const int clip_left = std::max(0, v.min_x), clip_right = std::min(511, v.max_x);
        for (const Tiled& t : tiled) {
            const int x_offset = board.read<u16>(t.entry + 2);
            const int y_offset = board.read<u16>(t.entry + 4);
            const int x = board.read<u16>(t.at), y = board.read<u16>(t.at + 2);
            const int x0 = c.b->raw ? x : x + 16;
            const u32 scroll_x = u32(-(board.read<u16>(t.at + 4) + x0 + x_offset));
            u32 scroll_y = u32(board.read<u16>(t.at + 6) - (y_offset + y));
            scroll_y = scroll_y % 16 == 0 ? scroll_y - 16 : (scroll_y & ~15u) + 16 - scroll_y % 16;
            const int fine_x = int(scroll_x % 16), fine_y = int(scroll_y % 16);
            const int a = int(scroll_x >> 4), b = int(scroll_y >> 4);
            // The turned fine scrolls, with the coarse ones at 0.
            const int turned_x = (15 + clip_left - clip_right - fine_x) & 15;
            const int turned_y = (16 - fine_y) & 15;
            const int across = (clip_right - clip_left + fine_x + turned_x - 15) / 16;
            const int down = (fine_y + turned_y) / 16;
            const u32 from = c.b->sprites + t.page * page_bytes, to = from + page_bytes;
            for (int r = 0; r < 32; ++r) {
                for (int col = 0; col < 64; ++col) {
                    const int source_r = (b - t.rows + 1 - down - r) & 31;
                    const int source_col = (across + a - col) & 63;
                    const u32 cell = from + 4 * u32(source_r * 64 + source_col);
                    const u32 turned = to + 4 * u32(r * 64 + col);
                    board.write<u16>(turned, u16(board.read<u16>(cell) ^ 0x18));
                    board.write<u16>(turned + 2, board.read<u16>(cell + 2));
                }
            }
            const int top = 256 - t.top - 16 * t.rows;
            const int new_y = (t.rows - 1) << 10 | ((top - (c.b->raw ? 0 : y_offset)) & 0x3ff);
            board.write<u16>(t.at + 2, u16(new_y));
            board.write<u16>(t.at + 4,
                             u16((t.page + 1) << 10 | ((-turned_x - x0 - x_offset) & 0x3ff)));
            const int raw_scroll_y = turned_y == 0 ? 16 : 16 - turned_y;
            board.write<u16>(t.at + 6, u16(raw_scroll_y + y_offset + new_y));
        }
        if (c.apart) {
            board.write<u16>(c.regs + 0x2a, 1);
            board.write<u16>(c.regs + 0x2c, 1);
        } else {
            board.write<u16>(c.regs + 0x1c, 1);
        }
        expect_half_turn(upright, picture_of(board), c.b->game);
    }
}

// Sets 0 and 1 four planes each (1/4 + 8, 1/4, 8, 0 and 3/4 + 8, 3/4, 2/4 + 8, 2/4), set 2 all
// eight; 8 x 8 tiles of 16 bytes, a row 16 bits. Set 2's colour code c pen p is colour
// (p + 16c) & 0x7fff.
TEST(Seta2Probe, TheLayoutsAndThe8BitColourTable) {
    BoardRig board("myangel");
    constexpr u32 bytes = 0x1000000, q = bytes / 4 * 8;
    const auto x = run(0, 8), y = run(0, 8, 16);
    expect_layout(
        {0, REGION_TYPE_GFX1, bytes, 0, bytes / 4 / 16, {q + 8, q, 8, 0}, x, y, 128, 0, 0x800});
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   bytes,
                   0,
                   bytes / 4 / 16,
                   {3 * q + 8, 3 * q, 2 * q + 8, 2 * q},
                   x,
                   y,
                   128,
                   0,
                   0x800});
    expect_layout({2,
                   REGION_TYPE_GFX1,
                   bytes,
                   0,
                   bytes / 4 / 16,
                   {3 * q + 8, 3 * q, 2 * q + 8, 2 * q, q + 8, q, 8, 0},
                   x,
                   y,
                   128,
                   0x8000,
                   0x800});
    const GraphicsElement& gfx = *Machine->gfx[2];
    EXPECT_EQ(gfx.colortable[256 * 5 + 200], Machine->pens[200 + 16 * 5]);
    EXPECT_EQ(gfx.colortable[256 * 0x7ff + 255], Machine->pens[(255 + 16 * 0x7ff) & 0x7fff]);
}

// A 68000 program of the test's own: each of the vectors 0x40-0x47 logs its number's low bits + 1.
RomFiller vector_log_program() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        std::vector<u8> image(0x1000);
        const auto put = [&](u32 at, std::initializer_list<u16> words) {
            for (const u16 word : words) {
                image[at++] = u8(word >> 8);
                image[at++] = u8(word);
            }
        };
        put(0x000, {0x0020, 0xfff0, 0x0000, 0x0400});
        // lea $200000,a0; move #$2000,sr; bra *
        put(0x400, {0x41f9, 0x0020, 0x0000, 0x46fc, 0x2000, 0x60fe});
        for (u16 k = 0; k < 8; ++k) {
            put(0x100 + 4 * k, {0x0000, u16(0x500 + 0x10 * k)});
            put(0x500 + 0x10 * k, {0x30fc, u16(k + 1), 0x4e73});  // move.w #k + 1,(a0)+; rte
        }
        const RomModule& entry = *file.entry;
        const u32 step = entry.layout.group + entry.layout.skip;
        for (u32 i = 0; i < bytes.size() && i * step + entry.offset < image.size(); ++i)
            bytes[i] = image[i * step + entry.offset];
    };
}

// The TMP68301: each frame's external input 0 at ICR0's level with vector (IVNR & 0xe0) + 0, none
// while IMR bit 0 masks it; timer 0 at its level register's level with vector base + 4, every
// MAX1 x 2^prescale CPU clocks while TCR bit 7 repeats it, none while IMR bit 8 masks it or TCR
// bit 1 stops it.
TEST(Seta2Probe, TheTmp68301RaisesItsInterruptsWithTheirVectors) {
    struct Case {
        const char* what;
        u16 imr, tcr;
        int externals, timers;  // over two frames
    };
    // 265 x 2^8 clocks of 16,265,200 a second: 240 a second, 8 in two frames.
    constexpr u16 timer_on = 8 << 10 | 1 << 4 | 1 << 7 | 1 << 2;
    for (const Case& c : {
             Case{"the external input alone", 0, 0, 2, 0},
             Case{"and the timer", 0, timer_on, 2, 8},
             Case{"the input masked", 1, timer_on, 0, 8},
             Case{"the timer masked", 1 << 8, timer_on, 2, 0},
             Case{"the timer stopped", 0, timer_on | 1 << 1, 2, 0},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("myangel", vector_log_program());
        constexpr u32 regs = 0xfffc00;
        board.write<u16>(regs + 0x9a, 0x40);  // IVNR
        board.write<u16>(regs + 0x80, 3);     // ICR0
        board.write<u16>(regs + 0x8e, 5);     // timer 0's level
        board.write<u16>(regs + 0x94, c.imr);
        board.write<u16>(regs + 0x204, 265);  // MAX1
        board.write<u16>(regs + 0x200, c.tcr);
        board.run_frames(2);
        std::vector<u16> log;
        for (u32 n = 0; n < 40; ++n) log.push_back(board.read<u16>(0x200000 + 2 * n));
        const auto count = [&](u16 k) { return int(std::ranges::count(log, k)); };
        // Within one of the count, and none where none is due.
        EXPECT_LE(std::abs(count(1) - c.externals), c.externals ? 1 : 0);
        EXPECT_LE(std::abs(count(5) - c.timers), c.timers ? 1 : 0);
    }
}

// Each port at its board's word; the system port's bit 7 on pzlbowl is noise.
TEST(Seta2Probe, EachPortIsReadWhereItsMapSays) {
    expect_port_reads(
        "myangel", {{0x700300, 0}, {0x700302, 1}, {0x700000, 2}, {0x700002, 3}, {0x700004, 4}}, 16);
    expect_port_reads("myangel2",
                      {{0x600300, 0}, {0x600302, 1}, {0x600000, 2}, {0x600002, 3}, {0x600004, 4}},
                      16);
    expect_port_reads("pzlbowl", {{0x400300, 0}, {0x400302, 1}, {0x500000, 2}, {0x500002, 3}}, 16);
    BoardRig board("pzlbowl");
    set_port(4, port_probe_values[4]);
    const u16 mask = named_bits(4) & 0x7f;
    EXPECT_EQ(board.read<u16>(0x500004) & mask, port_probe_values[4] & mask);
}

// A bank number past the banks above the window is taken modulo their count: pzlbowl's 0x400000
// hold 32 banks of 128 KB, myangel's 16.
TEST(Seta2Probe, ABankPastTheBanksWrapsRoundThem) {
    struct Case {
        const char* game;
        u32 banks_at;
        u16 bank;
        u32 source;
    };
    for (const Case& c : {Case{"pzlbowl", 0x400300, 33, 1}, Case{"myangel", 0x700310, 19, 3}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        samples[0x100000 + c.source * 0x20000 + 9] = 0x5a;
        board.write<u16>(c.banks_at + 2 * 2, c.bank);
        EXPECT_EQ(samples[2 * 0x20000 + 9], 0x5a);
    }
}

// A machine reset makes the timers anew, idle, and keeps the registers: the external input still
// comes each frame, the timer no more until its TCR is written again.
TEST(Seta2Probe, AResetStopsTheTimersAndKeepsTheRegisters) {
    BoardRig board("myangel", vector_log_program());
    constexpr u32 regs = 0xfffc00;
    board.write<u16>(regs + 0x9a, 0x40);
    board.write<u16>(regs + 0x80, 3);
    board.write<u16>(regs + 0x8e, 5);
    board.write<u16>(regs + 0x204, 265);
    board.write<u16>(regs + 0x200, 8 << 10 | 1 << 4 | 1 << 7 | 1 << 2);
    board.run_frames(1);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(regs + 0x204), 265) << "the registers kept";
    for (u32 n = 0; n < 40; ++n) board.write<u16>(0x200000 + 2 * n, 0xffff);
    board.run_frames(2);
    std::vector<u16> log;
    for (u32 n = 0; n < 40; ++n) log.push_back(board.read<u16>(0x200000 + 2 * n));
    EXPECT_EQ(std::ranges::count(log, u16(5)), 0) << "no timer";
    EXPECT_GE(std::ranges::count(log, u16(1)), 1) << "the external input";
}

// Two sprites at one place, each colour both ways: the later list entry stands in front.
TEST(Seta2Probe, TheLaterListEntryIsInFront) {
    for (const auto& [front, back] : {std::pair{u16(2), u16(3)}, {u16(3), u16(2)}}) {
        BoardRig board("myangel", graphics_of(0));
        fill_element(0, 0x1234, 1);
        for (const auto& [n, color] : {std::pair{0u, back}, {1u, front}}) {
            const u32 entry = myangel.sprites + 0x3000 + 8 * n,
                      sprite = myangel.sprites + 8 * (0x100 + n);
            board.write<u16>(entry, u16(n == 1 ? 0x8000 : 0));
            board.write<u16>(entry + 6, u16(0x100 + n));
            board.write<u16>(sprite, 50);
            board.write<u16>(sprite + 2, 60);
            board.write<u16>(sprite + 4, u16(color << 5));
            board.write<u16>(sprite + 6, 0x1234);
        }
        board.draw();
        EXPECT_EQ(board.color_at(52, 62), Machine->gfx[0]->colortable[16 * front + 1]) << front;
    }
}

// A timer started with TCR bits 14-15 not 0 (an outside clock) has no period: it logs that its
// duration is 0, unless TCR bit 1 stops it; so does one whose chosen MAX is 0.
TEST(Seta2Probe, ATimerWithoutAPeriodLogsIt) {
    struct Case {
        const char* what;
        u16 tcr, max1;
        bool logged;
    };
    for (const Case& c : {Case{"an outside clock", 0x4000 | 1 << 4, 265, true},
                          Case{"an outside clock, stopped", 0x4000 | 1 << 4 | 1 << 1, 265, false},
                          Case{"MAX1 of 0", 1 << 4, 0, true}, Case{"no MAX chosen", 0, 265, true},
                          Case{"a period", 1 << 4, 265, false}}) {
        SCOPED_TRACE(c.what);
        BoardRig board("myangel");
        board.write<u16>(0xfffc00 + 0x204, c.max1);
        LogCapture log;
        board.write<u16>(0xfffc00 + 0x200, c.tcr);
        EXPECT_EQ(log.text().find("TMP68301 error, timer 0 duration is 0") != std::string::npos,
                  c.logged);
    }
}

}  // namespace
}  // namespace vesk
