// Seta's mahjong boards against their description: where each board's sprites and tile sprites
// land and face with the screen flipped and not, their code banks and colour bank, the PROM
// colours, the voice's table entries played and ended, the ports, a reset's key mode and the
// sound chips' levels.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "core/nvram.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// The 68000 boards: sprite RAM words (Y in the low byte, controls at 0x300 on), and the drawn
// half of the code RAM (the upper, with control 2 at 0).
struct Board {
    const char* game;
    u32 sprite_ram, codes;
};
constexpr Board srmp2{"srmp2", 0x180000, 0x140000 + 0x2000};
constexpr Board mjyuugi{"mjyuugi", 0xd00000, 0xe00000 + 0x2000};

void put_sprite(BoardRig& board, const Board& b, u32 i, u16 code, u16 attr, u8 y) {
    board.write<u16>(b.sprite_ram + 2 * i, y);
    board.write<u16>(b.codes + 2 * i, code);
    board.write<u16>(b.codes + 2 * (0x200 + i), attr);
}

// Super Real Mahjong Part 2 (240 lines): x (X + 16) & 0x1ff, y 240 - ((Y + 7) & 0xff), flipped
// 240 - ((240 - Y + 5) & 0xff) and turned round; colour bits 11-15, with 0x20 from the control's
// bit 7. Mahjong Yuugi: y 240 - ((Y + 6) & 0xff), the code's bit 13 moving its 13 bits up by
// (bank + 1) << 13 from the bank register's bits 4-5; sprites 510 and 511 not drawn.
TEST(Srmp2Probe, EachBoardsSpritesLandAndFaceAsTheirWordsSay) {
    struct Case {
        const Board* b;
        const char* what;
        u32 i;
        u16 code, attr, flip;
        u32 bank_write, bank;  // 0: none
        ElementUse element;
        Rectangle corner;
    };
    const Case cases[] = {
        {&srmp2, "upright", 7, 0x0123, 5 << 11 | 50, 0, 0, 0, {0, 0x123, 5}, pixel(66, 133)},
        {&srmp2, "its flips", 7, 0xc123, 5 << 11 | 50, 0, 0, 0, {0, 0x123, 5}, pixel(81, 148)},
        {&srmp2,
         "flipped in x alone, colour 0x15",
         7,
         0x8123,
         0x15 << 11 | 50,
         0,
         0,
         0,
         {0, 0x123, 0x15},
         pixel(81, 133)},
        {&srmp2,
         "flipped in y alone",
         7,
         0x4123,
         5 << 11 | 50,
         0,
         0,
         0,
         {0, 0x123, 5},
         pixel(66, 148)},
        {&srmp2,
         "the screen flipped",
         7,
         0x0123,
         5 << 11 | 50,
         0x40,
         0,
         0,
         {0, 0x123, 5},
         pixel(81, 95 + 15)},
        {&srmp2,
         "the colour bank",
         7,
         0x0123,
         5 << 11 | 50,
         0,
         0x800000,
         0x80,
         {0, 0x123, 0x25},
         pixel(66, 133)},
        {&mjyuugi, "upright", 7, 0x0123, 5 << 11 | 50, 0, 0, 0, {0, 0x123, 5}, pixel(66, 134)},
        {&mjyuugi,
         "the screen flipped",
         7,
         0x0123,
         5 << 11 | 50,
         0x40,
         0,
         0,
         {0, 0x123, 5},
         pixel(81, 240 - ((240 - 100 + 6) & 0xff) + 15)},
        {&mjyuugi,
         "a banked code",
         7,
         0x2123,
         5 << 11 | 50,
         0,
         0x100010,
         0x10,
         {0, 0x4123, 5},
         pixel(66, 134)},
        {&mjyuugi,
         "sprite 509 drawn",
         509,
         0x0123,
         5 << 11 | 50,
         0,
         0,
         0,
         {0, 0x123, 5},
         pixel(66, 134)},
        {&mjyuugi, "sprite 510 not", 510, 0x0123, 5 << 11 | 50, 0, 0, 0, {0, 0x123, 5}, nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.b->game) + ": " + c.what);
        BoardRig board(c.b->game, graphics_of(0));
        put_sprite(board, *c.b, c.i, c.code, c.attr, 100);
        board.write<u16>(c.b->sprite_ram + 2 * 0x300, c.flip);
        if (c.bank_write) board.write<u16>(c.bank_write, u16(c.bank));
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// Super Real Mahjong Part 2's pen 15 is the clear one; pen 0 is drawn.
TEST(Srmp2Probe, Srmp2sSpritesAreClearInPen15) {
    for (const u8 pen : {u8(0), u8(15)}) {
        BoardRig board("srmp2", graphics_of(0));
        fill_element(0, 0x40, pen);
        put_sprite(board, srmp2, 7, 0x40, 5 << 11 | 50, 100);
        board.draw();
        const u32 background = Machine->pens[0x1f0];
        EXPECT_EQ(board.color_at(70, 140) == background, pen == 15) << int(pen);
    }
}

// Mahjong Yuugi's tile-sprite columns take no start offset (control 1's low bits 1 still start
// at column 0), and attribute bit 9 adds 0x4000 to the code. Super Real Mahjong Part 3's, from
// its byte RAMs (code low and high bytes 0x2000 apart): tile j at (X + 16 + 16 (j & 1), 16 (j / 2)
// + 1 - Y - the rows below the visible area), the code's 13 bits; its sprites at y 240 - ((Y +
// 6) & 0xff), x from the attribute's bit 8 and low byte.
TEST(Srmp2Probe, TheTileSpritesAndSrmp3sByteRams) {
    {
        BoardRig board("mjyuugi", graphics_of(0));
        board.write<u16>(mjyuugi.sprite_ram + 2 * 0x300, 1);
        board.write<u16>(mjyuugi.sprite_ram + 2 * 0x301, 1);
        board.write<u16>(mjyuugi.sprite_ram + 2 * (0x204 + 16 * 2), 50);
        board.write<u16>(mjyuugi.codes + 2 * (0x400 + 32 * 2 + 5), 0x0123);
        board.write<u16>(mjyuugi.codes + 2 * (0x600 + 32 * 2 + 5), 6 << 11 | 1 << 9);
        EXPECT_EQ(corner_of({0, 0x4123, 6}), pixel(50 + 32, 32 - 7));
    }
    {
        BoardRig board("srmp3", graphics_of(0));
        const auto word = [&](u32 i, u16 value) {
            board.write(0xc000 + i, u8(value));
            board.write(0xe000 + i, u8(value >> 8));
        };
        board.write(0xb000 + 0x301, 1);
        board.write(0xb000 + 0x204 + 16 * 2, 50);
        word(0x400 + 32 * 2 + 5, 0x0123);
        word(0x600 + 32 * 2 + 5, 6 << 11);
        EXPECT_EQ(corner_of({0, 0x123, 6}), pixel(50 + 32, 32 + 1 - 0 - 8));
    }
    // Column c's X bit 8 is bit c of the 16-bit value of control bytes 0x302 (low) and 0x303
    // (high): columns 7, 8 and 15, each with its own bit alone, at X 0x100 + 50.
    for (const u32 column : {7u, 8u, 15u}) {
        SCOPED_TRACE(column);
        BoardRig board("srmp3", graphics_of(0));
        const auto word = [&](u32 i, u16 value) {
            board.write(0xc000 + i, u8(value));
            board.write(0xe000 + i, u8(value >> 8));
        };
        board.write(0xb000 + 0x301, 1);
        board.write(0xb000 + 0x302 + column / 8, u8(1 << (column % 8)));
        board.write(0xb000 + 0x204 + 16 * column, 50);
        word(0x400 + 32 * column + 5, 0x0123);
        word(0x600 + 32 * column + 5, 6 << 11);
        EXPECT_EQ(corner_of({0, 0x123, 6}), pixel(0x100 + 50 + 32, 32 + 1 - 0 - 8));
    }
    {
        BoardRig board("srmp3", graphics_of(0));
        board.write(0xb000 + 7, 100);
        board.write(0xc000 + 7, 0x23);
        board.write(0xe000 + 7, 0x21);  // code bit 13: the bank's
        board.write(0xc000 + 0x200 + 7, 0x10);
        board.write(0xe000 + 0x200 + 7, 5 << 3 | 1);  // colour 5, x bit 8
        board.out(0x40, 0x40);                        // graphics bank 1
        EXPECT_EQ(corner_of({0, 0x0123 + (2 << 13), 5}), pixel(0x110 + 16, 134));
        // High byte bit 7 flips it in x, bit 6 in y.
        board.write(0xe000 + 7, 0xa1);
        EXPECT_EQ(corner_of({0, 0x0123 + (2 << 13), 5}), pixel(0x110 + 16 + 15, 134));
        board.write(0xe000 + 7, 0x61);
        EXPECT_EQ(corner_of({0, 0x0123 + (2 << 13), 5}), pixel(0x110 + 16, 134 + 15));
    }
}

// Colour i from the word of PROM bytes i (high) and i + colours (low) as xRRRRRGGGGGBBBBB, each
// gun (v << 3) | (v >> 2); Super Real Mahjong Part 2's colour table i XOR 0x0f.
TEST(Srmp2Probe, TheColoursComeFromThePromPairs) {
    const auto gun = [](u8 v) { return u8(v << 3 | v >> 2); };
    struct Case {
        const char* game;
        u32 colors;
    };
    for (const Case& c : {Case{"srmp2", 0x400}, Case{"srmp3", 0x200}}) {
        SCOPED_TRACE(c.game);
        // Colour 3: red 1, green 2, blue 3 is 0x0443; colour 4: red 0x1f, green 0x10, blue 5 is
        // 0x7e05, whose guns' top bits come down again as their low bits.
        BoardRig board(c.game, region_with(REGION_TYPE_PROMS,
                                           {{3, {0x04, 0x7e}}, {c.colors + 3, {0x43, 0x05}}}));
        EXPECT_EQ(palette_get_color(3), (Rgb{gun(1), gun(2), gun(3)}));
        EXPECT_EQ(palette_get_color(4), (Rgb{0xff, 0x84, 0x29}));
    }
    BoardRig board("srmp2");
    const GraphicsElement& gfx = *Machine->gfx[0];
    EXPECT_EQ(gfx.colortable[16 * 5 + 3], Machine->pens[16 * 5 + 12]);
}

// Mahjong Yuugi's palette RAM, 0x700000-0x7003ff: its first and last colour (0x1ff) each from a
// word of its own (xRRRRRGGGGGBBBBB), and a word past the window changing neither.
TEST(Srmp2Probe, MahjongYuugisPalettesFirstAndLastColour) {
    const auto gun = [](u8 v) { return u8(v << 3 | v >> 2); };
    BoardRig board("mjyuugi");
    board.write<u16>(0x700000, 17 << 10 | 3 << 5 | 29);
    board.write<u16>(0x7003fe, 1 << 10 | 30 << 5 | 9);
    board.write<u16>(0x700400, 0x7fff);
    EXPECT_EQ(palette_get_color(0), (Rgb{gun(17), gun(3), gun(29)}));
    EXPECT_EQ(palette_get_color(0x1ff), (Rgb{gun(1), gun(30), gun(9)}));
}

// The voice's table: entry n of bank b at (b << 16) + 4n, its start (b << 16) | byte 0 << 8 and
// its end (b << 16) | ((byte 1 << 8) - 1); played a nibble a clock, the high one first, then
// silent. The bank is the control's bit 5 on Super Real Mahjong Part 2, bits 0-3 of the bank
// register on Mahjong Yuugi (its bits 4-5 the graphics bank's), bits 5-7 of the program bank port
// on Super Real Mahjong Part 3: each field's lowest and highest bank.
TEST(Srmp2Probe, AVoiceEntryPlaysFromItsStartToItsEnd) {
    struct Case {
        const char* game;
        u32 bank_at;  // the word written, or the port
        u16 bank_data;
        u32 start_at;
        u32 bank;
    } const cases[] = {
        {"srmp2", 0x800000, 0x00, 0xb00000, 0},   {"srmp2", 0x800000, 0x20, 0xb00000, 1},
        {"mjyuugi", 0x100010, 0x30, 0xa00000, 0}, {"mjyuugi", 0x100010, 0x3f, 0xa00000, 15},
        {"mjyuugi", 0x100010, 0x07, 0xa00000, 7}, {"srmp3", 0x60, 0x1f, 0xa0, 0},
        {"srmp3", 0x60, 0xe0, 0xa0, 7},           {"srmp3", 0x60, 0x60, 0xa0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " bank " << c.bank);
        BoardRig board(c.game, numbered_regions({REGION_TYPE_SOUND1}, [&](u32 at) {
                           const u32 in_bank = at & 0xffff;
                           if ((at >> 16) != c.bank) return u8(0);
                           if (in_bank == 4 * 3) return u8(0x10);
                           if (in_bank == 4 * 3 + 1) return u8(0x12);
                           return u8(in_bank >= 0x1000 && in_bank < 0x1200 ? 0x77 : 0);
                       }));
        hold_cpus();
        fake_host.keep_samples = true;
        const bool z80 = std::string_view(c.game) == "srmp3";
        if (z80) {
            board.out(c.bank_at, u8(c.bank_data));
            board.out(c.start_at, 3);
        } else {
            board.write<u16>(c.bank_at, c.bank_data);
            board.write<u16>(c.start_at, 3);
        }
        // 0x1ff bytes, two nibbles each, at 8 kHz: some 0.13 s.
        EXPECT_FALSE(heard(board, 2).is_silent());
        heard(board, 12);
        EXPECT_TRUE(heard(board, 2).is_silent());
        fake_host.keep_samples = false;
    }
}

TEST(Srmp2Probe, EachPortIsReadWhereItsHandlerReadsIt) {
    expect_port_reads("srmp2", {{0x900000, 0}}, 16);
    expect_port_reads("mjyuugi", {{0x100000, 0}, {0x500000, 8}, {0x500010, 9}}, 16);
    expect_port_reads("srmp3", {{0x40, 0, false, true}});
    // The switches through the AY-8910's ports: A port 2, B port 1.
    struct Case {
        const char* game;
        u32 select, data;
        bool io;
    };
    for (const Case& c :
         {Case{"srmp2", 0xf00000, 0xf00000, false}, Case{"mjyuugi", 0xb00000, 0xb00000, false},
          Case{"srmp3", 0xe0, 0xe2, true}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int port = 1; port < 3; ++port) set_port(port, port_probe_values[port]);
        for (const auto& [reg, port] : {std::pair{14, 2}, {15, 1}}) {
            u8 read;
            if (c.io) {
                board.out(c.select, u8(reg));
                read = board.in(c.data);
            } else {
                board.write<u16>(c.select, u16(reg));
                read = u8(board.read<u16>(c.data));
            }
            EXPECT_EQ(read & named_bits(port), port_probe_values[port] & named_bits(port)) << reg;
        }
    }
}

// Key mode 2 (a 0 at the second mode word) reads the special keys; a reset puts it back to 0.
TEST(Srmp2Probe, AResetPutsTheKeyModeBack) {
    BoardRig board("srmp2");
    hold_cpus();
    set_port(7, 0x5a);
    board.write<u16>(0xa00002, 0);
    EXPECT_EQ(board.read<u16>(0xa00000) & named_bits(7), 0x5a & named_bits(7));
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0xa00000), 0xffff) << "no key held, and the mode back to 0";
}

TEST(Srmp2Probe, EachChipPlaysAtItsLevel) {
    {
        BoardRig board("srmp2");
        expect_channel_levels({{{"AY-8910 #0", 40}, {"MSM5205 #0", 45}}});
    }
    for (const char* game : {"srmp3", "mjyuugi"}) {
        BoardRig board(game);
        expect_channel_levels({{{"AY-8910 #0", 20}, {"MSM5205 #0", 45}}});
    }
}

// Sprite 0 is drawn last, over sprite 1, whichever colour each has.
TEST(Srmp2Probe, TheLowerNumberedSpriteIsInFront) {
    for (const Board* b : {&srmp2, &mjyuugi}) {
        for (const auto& [front, back] : {std::pair{u16(2), u16(3)}, {u16(3), u16(2)}}) {
            SCOPED_TRACE(std::string(b->game) + " " + std::to_string(front));
            BoardRig board(b->game, graphics_of(0));
            fill_element(0, 0x40, 1);
            put_sprite(board, *b, 1, 0x40, u16(back << 11 | 50), 100);
            put_sprite(board, *b, 0, 0x40, u16(front << 11 | 50), 100);
            board.draw();
            EXPECT_EQ(board.color_at(70, 140), Machine->gfx[0]->colortable[16 * front + 1]);
        }
    }
}

// The mahjong boards' plain RAM rows at their first and last words (Super Real Mahjong Part 3's
// bytes), each keeping a value of its own while the words past and before them are written: the
// NVRAM blocks, which start at 0 with no file and are saved whole, Part 2's sprite RAM, whose
// write-only word at 0x180608 lies past the 0x608 bytes that read, Mahjong Yuugi's sprite RAM and
// its RAM at 0xd02000, and Part 3's sprite RAM beside its ignored write at 0xb800.
TEST(Srmp2Probe, EachRamRowFromItsFirstWordToItsLast) {
    const struct {
        const char* game;
        u32 first, last;
        std::initializer_list<u32> outside;  // places that are not this RAM
        bool nvram = false;
    } rows[] = {
        {"srmp2", 0x0c0000, 0x0c3ffe, {0x0c4000, 0x0bfffe}, true},
        {"srmp2", 0x180000, 0x180606, {0x180608}},
        {"mjyuugi", 0xffc000, 0xfffffe, {0xffbffe}, true},
        {"mjyuugi", 0xd00000, 0xd00608, {0xd0060a}},
        {"mjyuugi", 0xd02000, 0xd023fe, {0xd02400, 0xd01ffe}},
        {"srmp3", 0xa000, 0xa7ff, {0xa800, 0x9fff}, true},
        {"srmp3", 0xb000, 0xb303, {0xb800, 0xb304}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.game << " 0x" << std::hex << r.first);
        BoardRig board(r.game);
        const bool bytes = std::string_view(r.game) == "srmp3";
        const auto read = [&](u32 at) { return bytes ? board.read(at) : board.read<u16>(at); };
        const auto write = [&](u32 at, u16 v) {
            if (bytes) {
                board.write(at, u8(v));
            } else {
                board.write<u16>(at, v);
            }
        };
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        if (r.nvram) {
            EXPECT_EQ(read(r.first), 0) << "no file";
            EXPECT_EQ(read(r.last), 0) << "no file";
        }
        write(r.first, 0x1357);
        write(r.last, 0x2468);
        for (const u32 outside : r.outside) write(outside, 0x7777);
        EXPECT_EQ(read(r.first), bytes ? 0x57 : 0x1357);
        EXPECT_EQ(read(r.last), bytes ? 0x68 : 0x2468);
        if (r.nvram) {  // the block saved runs from the first word to the last
            EXPECT_EQ(generic_nvram_length, r.last - r.first + (bytes ? 1 : 2));
            if (bytes) {
                ASSERT_NE(generic_nvram_base, nullptr);
                EXPECT_EQ(generic_nvram_base[0], 0x57);
                EXPECT_EQ(generic_nvram_base[r.last - r.first], 0x68);
            } else {
                ASSERT_NE(generic_nvram16_base, nullptr);
                EXPECT_EQ(generic_nvram16_base[0], 0x1357);
                EXPECT_EQ(generic_nvram16_base[(r.last - r.first) / 2], 0x2468);
            }
        }
    }
}

}  // namespace
}  // namespace vesk
