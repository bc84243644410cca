// The Othello Derby board against the values its description gives: both sets pixel by pixel, the
// video RAM's counting data port and its bounds, a tile of each map where its scroll registers put
// it, a sprite of two tiles two frames after it is written, mirrored and on a flipped screen, the
// four priority passes, the calendar's registers, the toggle and the ports; the OKI M6295's banks,
// clock and level heard.
#include <gtest/gtest.h>

#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/flip_sweep.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/oki_phrases.h"
#include "support/place_probe.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

constexpr u32 half_bits = 0x200000 * 8;

// Four planes: the second half's bits 8 and 0 of each 16-bit pair, then the first half's.
TEST(OthldrbyProbe, BothSetsDecodeFromTheirBitOffsets) {
    BoardRig board("othldrby");
    const std::vector<u32> planes = {half_bits + 8, half_bits, 8, 0};
    expect_layout({0, REGION_TYPE_GFX1, 0x400000, 0, 0x200000 / 16, planes, run(0, 8),
                   run(0, 8, 16), 128, 0, 128});
    expect_layout({1, REGION_TYPE_GFX1, 0x400000, 0, 0x200000 / 64, planes, run(0, 8) + run(128, 8),
                   run(0, 8, 16) + run(256, 8, 16), 512, 0, 128});
}

void set_address(BoardRig& board, u16 address) { board.write<u16>(0x300000, address); }
void put(BoardRig& board, u16 address, std::initializer_list<u16> words) {
    set_address(board, address);
    for (const u16 word : words) board.write<u16>(0x300004, word);
}
void set_registers(BoardRig& board, u16 first, std::initializer_list<u16> words) {
    board.write<u16>(0x300008, first);
    for (const u16 word : words) board.write<u16>(0x30000c, word);
}

// Each access moves the address on; at 0x1c00 and past, a read gives 0, a write stores nothing,
// and the address stays.
TEST(OthldrbyProbe, TheDataPortCountsOnWithinItsRam) {
    BoardRig board("othldrby");
    put(board, 0x1bfe, {0x1111, 0x2222, 0x3333, 0x4444});
    set_address(board, 0x1bfe);
    EXPECT_EQ(board.read<u16>(0x300004), 0x1111);
    EXPECT_EQ(board.read<u16>(0x300004), 0x2222);
    EXPECT_EQ(board.read<u16>(0x300004), 0);
    EXPECT_EQ(board.read<u16>(0x300004), 0) << "the address stayed at 0x1c00";
    set_address(board, 0x0000);
    EXPECT_EQ(board.read<u16>(0x300004), 0) << "nothing wrapped round";
}

// Tile (3, 2) of map m (words 0x800 m + 2 (2 x 32 + 3)): at 16 x 3 - (register 2m - 58) and
// 16 x 2 - (register 2m + 1 + 9), colour 5; with registers 2m, 2m + 1 of -16 and 4, 16 right and
// 4 higher, round the 512-pixel map.
TEST(OthldrbyProbe, EachMapsTileLandsWhereItsScrollsPutIt) {
    for (const u16 map : {0, 1, 2}) {
        SCOPED_TRACE(map);
        BoardRig board("othldrby", graphics_of(0));
        put(board, u16(0x800 * map + 2 * (2 * 32 + 3)), {0x0005, 0x0123});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(48 + 58, 32 - 9));
        set_registers(board, u16(2 * map), {u16(-16), 4});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(48 + 58 + 16, 32 - 13));
    }
}

// Entry 0: colour 5, code 0x123, two tiles wide at x word 100, y word 50, mirrored by bit 12 when
// `mirrored`: tile i at 100 + 8i + 44 - register 6, or mirrored at 100 + 1 - 8 (i + 1) + 44, and
// y 50 - 9 - register 7. Flipped the mirror is inverted and y flip set, x from 246 - 100 and y from
// 16 - 50, register 7 moving it to 100.
void write_sprite(BoardRig& board, bool mirrored) {
    put(board, 0x1800,
        {u16(5 << 2 | (mirrored ? 0x1000 : 0)), 0x0123, u16(100 << 7 | 1), u16(50 << 7)});
}

TEST(OthldrbyProbe, ASpriteShowsTwoFramesAfterItIsWritten) {
    BoardRig board("othldrby", graphics_of(0));
    write_sprite(board, false);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 5}), nowhere);
    board.run_frames(1);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 5}), nowhere) << "a frame later";
    board.run_frames(1);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 5}), pixel(144, 41));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x124, .color = 5}), pixel(152, 41));
}

TEST(OthldrbyProbe, ASpriteLandsWhereItsFlipsPutIt) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        const int first = mirrored ? 137 + 7 : 144;   // tile 0's first pixel, upright
        const int second = mirrored ? 129 + 7 : 152;  // tile 1's
        const int first_flipped = mirrored ? 190 : 183 + 7;
        const int second_flipped = mirrored ? 198 : 175 + 7;
        expect_places({"othldrby",
                       [=](BoardRig& b) {
                           write_sprite(b, mirrored);
                           b.run_frames(2);
                       },
                       [](BoardRig& b, bool flipped) {
                           set_registers(b, 7, {u16(flipped ? -150 : 0)});
                           set_registers(b, 15, {u16(flipped ? 0x80 : 0)});
                       },
                       {{"tile 0",
                         {.set = 0, .code = 0x123, .color = 5},
                         pixel(first, 41),
                         pixel(first_flipped, 100 + 7)},
                        {"tile 1",
                         {.set = 0, .code = 0x124, .color = 5},
                         pixel(second, 41),
                         pixel(second_flipped, 100 + 7)}}});
    }
}

// Three tiles wide and two high, code bits 16-17 from word 0: tile (i, j) is code + i + 3j, at
// 100 + 8i + 44 - register 6 and 50 + 8j - 9 - register 7.
TEST(OthldrbyProbe, ASpritesTilesRunAlongItsRowsFromItsOffsets) {
    BoardRig board("othldrby", graphics_of(0));
    put(board, 0x1800, {u16(5 << 2 | 1), 0x0123, u16(100 << 7 | 2), u16(50 << 7 | 1)});
    set_registers(board, 6, {10, 4});
    board.run_frames(2);
    const struct { int i, j; } tiles[] = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    for (const auto& t : tiles) {
        EXPECT_EQ(corner_of({.set = 0, .code = u32(0x10123 + t.i + 3 * t.j), .color = 5}),
                  pixel(100 + 8 * t.i + 44 - 10, 50 + 8 * t.j - 9 - 4))
            << t.i << ", " << t.j;
    }
}

// Pass p draws category p of maps 0, 1 and 2, then the sprites of priority p.
TEST(OthldrbyProbe, TilesAndSpritesStandInTheirFourPasses) {
    const auto tile = [](u16 map, u16 priority, u16 colour) {
        return [=](BoardRig& b) {
            put(b, u16(0x800 * map + 2 * (2 * 32 + 3)), {u16(priority << 9 | colour), 1});
        };
    };
    const auto sprite = [](u16 entry, u16 priority, u16 colour) {
        return [=](BoardRig& b) {
            put(b, u16(0x1800 + 4 * entry),
                {u16(priority << 9 | colour << 2), 2, u16(70 << 7), u16(40 << 7)});
            b.run_frames(2);
        };
    };
    const Stack stacks[] = {
        {"map 1 over map 0", writes({tile(0, 1, 3), tile(1, 1, 4)}), 4 * 16 + 1},
        {"map 2 over map 1", writes({tile(1, 1, 4), tile(2, 1, 6)}), 6 * 16 + 1},
        {"map 0 of a higher category over map 2", writes({tile(2, 1, 6), tile(0, 2, 3)}),
         3 * 16 + 1},
        {"a sprite over its category", writes({tile(2, 1, 6), sprite(0, 1, 9)}), 9 * 16 + 1},
        {"a sprite under the next", writes({tile(0, 2, 3), sprite(0, 1, 9)}), 3 * 16 + 1},
        {"the later sprite on top", writes({sprite(0, 0, 9), sprite(1, 0, 10)}), 10 * 16 + 1},
        {"the colours swapped", writes({sprite(0, 0, 10), sprite(1, 0, 9)}), 9 * 16 + 1},
    };
    // Tile 1 of each map covers (106, 23) to (121, 38); sprite tile 2 from (114, 31).
    expect_stacks("othldrby", stacks, 116, 33, {{1, 1}, {0, 2}});
}

// The tile maps live outside the CPU's memory: a loaded state shows the tiles it saved, and the
// sprite buffers' two stages with them.
TEST(OthldrbyProbe, ALoadedStateShowsTheSavedTilesAndSprites) {
    BoardRig board("othldrby", graphics_of(0xff));
    for (const u32 colour : {5u, 6u, 7u})
        board.write<u16>(0x400000 + 2 * (16 * colour + 15), u16(colour * 0x1234));
    put(board, 2 * (2 * 32 + 3), {0x0005, 0x0001});
    put(board, 0x1800, {7 << 2, 2, u16(150 << 7), u16(100 << 7)});
    board.run_frames(2);
    const std::vector<u32> saved = draw_picture();
    const std::vector<u8> image = state_image_save();
    put(board, 2 * (2 * 32 + 3), {0x0006, 0x0001});
    put(board, 0x1800, {0, 0, 0, 0});
    board.run_frames(2);
    ASSERT_NE(draw_picture(), saved);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(draw_picture(), saved);
    board.run_frames(1);
    EXPECT_EQ(draw_picture(), saved) << "a frame later, the sprite still from the saved stages";
}

// Seconds, minutes, hours in BCD, the weekday, the day in BCD, the month as a number and the year
// in BCD, from the host's clock at the start.
TEST(OthldrbyProbe, TheCalendarReadsTheDateInItsRegisters) {
    BoardRig board("othldrby", [](const RomFile& file, std::span<u8> bytes) {
        fake_host.local_time = {.year = 2026,
                                .month = 10,
                                .day = 10,
                                .hour = 21,
                                .minute = 34,
                                .second = 56,
                                .weekday = 6};
        patterned_rom(file, bytes);
    });
    const u16 expected[] = {0x56, 0x34, 0x21, 6, 0x10, 10, 0x26, 0};
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(board.read<u16>(0x200000 + 2 * i), expected[i]) << i;
}

// The toggle starts at 0x00ff and turns its bit 0 over at each read.
TEST(OthldrbyProbe, TheToggleTurnsOverAtEachRead) {
    BoardRig board("othldrby");
    EXPECT_EQ(board.read<u16>(0x30000c), 0x00fe);
    EXPECT_EQ(board.read<u16>(0x30000c), 0x00ff);
    EXPECT_EQ(board.read<u16>(0x30000c), 0x00fe);
}

TEST(OthldrbyProbe, EachPortIsReadAtItsWord) {
    expect_port_reads("othldrby",
                      {{0x700004, 0}, {0x700008, 1}, {0x70000c, 2}, {0x700010, 3}, {0x70001c, 4}},
                      16);
}

// The OKI M6295's ROM is two banks of 256 KB, its phrase table at the start of each: bit 0 of the
// low byte at 0x700031 chooses the bank. Here phrase 1 plays only from bank 1 and phrase 2 only
// from bank 0 (the other bank's entry lies past the chip's 256 KB, and plays nothing). The chip's
// nibbles run at 12,000 Hz, so that codes 7 and 15 in turn are heard at 6,000 Hz, and its level is
// 100: the chip's whole swing.
TEST(OthldrbyProbe, TheBankBitChoosesWhichPhrasesPlay) {
    const std::vector<u8> nowhere = oki_phrase_entry(0xffffff, 0xffffff);
    const RomFiller fill =
        region_with(REGION_TYPE_SOUND1, {{8, nowhere},
                                         {16, oki_phrase_entry(0x400, 0x3fff)},
                                         {0x400, oki_swing(0x3c00)},
                                         {0x40008, oki_phrase_entry(0x400, 0x3fff)},
                                         {0x40010, nowhere},
                                         {0x40400, oki_swing(0x3c00)}});
    const struct {
        const char* what;
        bool low_byte;  // else the high byte alone is written
        u16 bank;
        u8 phrase;
        bool plays;
    } rows[] = {
        {"bank 0, phrase 1", true, 0, 1, false},    {"bank 0, phrase 2", true, 0, 2, true},
        {"bank 1, phrase 1", true, 1, 1, true},     {"bank 1, phrase 2", true, 1, 2, false},
        {"0xfe is bank 0", true, 0xfe, 2, true},    {"0x03 is bank 1", true, 3, 1, true},
        {"the high byte alone", false, 1, 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("othldrby", fill);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        if (row.low_byte) {
            board.write<u16>(0x700030, row.bank);
        } else {
            board.write<u8>(0x700030, u8(row.bank));
        }
        board.write<u16>(0x600000, u16(0x80 | row.phrase));
        board.write<u16>(0x600000, 0x10);
        fake_host.keep_samples = true;
        heard(board, 1);
        const Waveform played = heard(board, 2);
        fake_host.keep_samples = false;
        if (!row.plays) {
            EXPECT_LT(played.swing(), 100);
            continue;
        }
        EXPECT_NEAR(played.pitch(), 6000, 60);
        EXPECT_NEAR(played.swing(), oki_swing_heard, 600);
    }
}

// The three layers and the sprite list in noise through the video RAM port, the list copied on
// by two frame ends, drawn upright and then with bit 7 of video register 15 set. Flipped, the
// layers take x + 59 and y + 248 where upright x - 58 and y + 9: the program meets it with the
// layers' scroll registers, 117 and 239 fewer when flipped. The sprites turn about 246 - x and
// 16 - y less registers 6 and 7, which the program meets by writing them as -177 and -257 less
// their upright values. The flipped screen then shows the upright picture turned half round.
void othldrby_layers_and_sprites(BoardRig& b) {
    Noise noise(5);
    b.write<u16>(0x300000, 0);
    for (u32 i = 0; i < 0x1800; ++i) b.write<u16>(0x300004, u16(noise.next()));
    for (u32 i = 0; i < 0x400; ++i) {
        // Entries of four words: priority and colour, code, x and width, y and height.
        constexpr u16 masks[4] = {0x1fff, 0xffff, 0xff8f, 0xff8f};
        b.write<u16>(0x300004, u16(noise.next() & masks[i % 4]));
    }
    Machine->mdesc->video_eof_fn();
    Machine->mdesc->video_eof_fn();
}

void othldrby_flip(BoardRig& b, bool on) {
    b.write<u16>(0x300008, 0);
    for (int layer = 0; layer < 3; ++layer) {
        b.write<u16>(0x30000c, u16(0x123 + 40 * layer - (on ? 117 : 0)));
        b.write<u16>(0x30000c, u16(0x45 + 20 * layer - (on ? 239 : 0)));
    }
    b.write<u16>(0x30000c, u16(on ? -177 - 0x10 : 0x10));
    b.write<u16>(0x30000c, u16(on ? -257 - 0x20 : 0x20));
    b.write<u16>(0x300008, 15);
    b.write<u16>(0x30000c, on ? 0x80 : 0);
}

TEST(OthldrbyProbe, TheFlippedScreenTurnsTheWholePicture) {
    for (const u64 seed : {1, 2}) {
        expect_flip_sweep(
            {"Othello Derby", "othldrby", seed, othldrby_layers_and_sprites, othldrby_flip});
    }
}

}  // namespace
}  // namespace vesk
