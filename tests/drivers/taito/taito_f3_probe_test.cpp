// The Taito F3 sound board as its program sees it: the shared RAM's bytes, the 68681's registers
// and counter/timer, the effects processor's registers, the ROM banks and what a reset leaves.
// The F3 board's own: its ports and coin words, Kirameki's sound banks, and its two graphics sets
// with the high planes spread out of the regions' last quarters. The sprites' list walk; the text
// layer's characters from RAM and their places; the palette's formats; the whole picture on a
// flipped screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/cabinet.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/taito/taito_f3_rig.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/layout_probe.h"
#include "video/gfx.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 duart = 0x280000;  // one register a word, in the low byte
constexpr u32 dsp = 0x260000;

void duart_w(BoardRig& board, u32 reg, u8 value) {
    board.write<u16>(duart + reg * 2, value, sound_cpu);
}
u16 duart_r(BoardRig& board, u32 reg) { return board.read<u16>(duart + reg * 2, sound_cpu); }

// Word n of the sound CPU's window is the main CPU's byte 0xc00000 + n, in its upper half; the
// 68681's registers read 0xff but for the status, start and stop; the effects processor reads
// back what was written but at 0x12 and 0x16.
TEST(TaitoF3SoundProbe, TheRegistersReadWhatTheBoardGives) {
    BoardRig board("ringrage");
    board.write<u32>(0xc00000, 0x11223344);
    const u16 lanes[] = {0x1100, 0x2200, 0x3300, 0x4400};
    for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(board.read<u16>(0x140000 + 2 * n, sound_cpu), lanes[n]) << n;
    }
    board.write<u16>(0x140002, 0xabcd, sound_cpu);
    EXPECT_EQ(board.read<u32>(0xc00000), 0x11ab3344u);

    const struct {
        u32 reg;
        u16 value;
    } duart_reads[] = {{0, 0xff}, {3, 0xff}, {5, 0x00}, {12, 0xff}, {14, 1}, {15, 0}};
    for (const auto& [reg, value] : duart_reads) EXPECT_EQ(duart_r(board, reg), value) << reg;

    const struct {
        u32 reg;
        u16 written, read;
    } dsp_regs[] = {
        {0x12, 0x1234, 0}, {0x16, 0x1234, 0x27}, {0x40, 0x1234, 0x1234}, {0xff, 0xbeef, 0xbeef}};
    for (const auto& [reg, written, read] : dsp_regs) {
        board.write<u16>(dsp + 2 * reg, written, sound_cpu);
        EXPECT_EQ(board.read<u16>(dsp + 2 * reg, sound_cpu), read) << std::hex << reg;
    }
    board.write(dsp + 2 * 0x40, 0x56, sound_cpu);  // the upper byte alone
    EXPECT_EQ(board.read<u16>(dsp + 2 * 0x40, sound_cpu), 0x5634);
}

// Mode 6 interrupts every counter x 8 cycles of 16 MHz, over and over; mode 3 once, after
// counter x 128. Counter 0x9000 in mode 6 is 18.4 ms, so its status shows from the second frame
// on; 0x0c00 in mode 3 is 24.6 ms, seen in the second frame alone. Each read clears the status.
TEST(TaitoF3SoundProbe, TheCounterTimerFiresAsItsModeSays) {
    const struct {
        u16 counter;
        u8 mode;
        u8 seen[4];
    } cases[] = {
        {0x9000, 0x60, {0, 8, 8, 8}},
        {0x0c00, 0x30, {0, 8, 0, 0}},
        {0x0100, 0x50, {0, 0, 0, 0}},  // timer from IP2/16: not imitated
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        BoardRig board("ringrage");
        duart_w(board, 5, 0x08);
        duart_w(board, 6, u8(c.counter >> 8));
        duart_w(board, 7, u8(c.counter));
        duart_w(board, 4, c.mode);
        for (int frame = 0; frame < 4; ++frame) {
            board.run_frames(1);
            EXPECT_EQ(duart_r(board, 5), c.seen[frame]) << "frame " << frame + 1;
        }
    }
}

// A reset points the banks at 0x100000, 0x120000 and 0x140000 of the region, copies the program's
// vectors to address 0, holds the sound CPU and leaves the timer idle; a board of one window
// shows the whole program from 0x100000 at 0xc00000. Both outputs of the ES5505 at level 100.
TEST(TaitoF3SoundProbe, AResetLeavesTheBanksVectorsAndTimerAsItsStepsSay) {
    {
        BoardRig board("ringrage");
        const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
        // The region holds the program as the 68000 reads it, a word to an element.
        u16* const words = reinterpret_cast<u16*>(program.data());
        const u16 vectors[] = {0x00ff, 0xfff0, 0x00c0, 0x0008};
        std::ranges::copy(vectors, words + 0x100000 / 2);
        words[0x120000 / 2] = 0x5aa5;
        duart_w(board, 5, 0x08);
        duart_w(board, 6, 0x01);
        duart_w(board, 4, 0x60);        // every 128 us
        board.write<u32>(0xc80000, 0);  // the sound CPU let run
        board.run_frames(1);
        duart_r(board, 5);
        request_machine_reset();
        board.run_frames(1);
        duart_r(board, 5);  // what fired before the reset took
        board.run_frames(2);
        EXPECT_EQ(duart_r(board, 5), 0) << "the timer is idle";
        EXPECT_EQ(bank_base(1), program.data() + 0x100000);
        EXPECT_EQ(bank_base(2), program.data() + 0x120000);
        EXPECT_EQ(board.read<u16>(0xc20000, sound_cpu), 0x5aa5);
        for (u32 n = 0; n < 4; ++n) EXPECT_EQ(board.read<u16>(2 * n, sound_cpu), vectors[n]) << n;
        constexpr ChannelLevel levels[] = {{"ES5505", 100}};
        expect_channel_levels(levels);
    }
    {
        BoardRig board("undrfire");
        const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
        reinterpret_cast<u16*>(program.data())[0x13fffe / 2] = 0xa55a;
        EXPECT_EQ(board.read<u16>(0xc3fffe, sound_cpu), 0xa55a);
    }
}

constexpr u32 io = 0x4a0000;

// Each port of the list, a value of its own, in the long word and bits its handler gives
// (the EEPROM's bit 0 of the status bytes left out); the coin words written and read back.
TEST(TaitoF3Probe, EveryPortWhereItsHandlerReadsIt) {
    BoardRig board("ringrage");
    for (int port = 0; port < 7; ++port) set_port(port, own_port_value(port));
    const auto port = [](int n) { return u32(input_port_read(n)); };
    const auto dial = [&](int n) { return (port(n) & 0xf) << 12 | (port(n) & 0xff0) >> 4; };
    const u32 status = port(2) & 0xfe;
    const struct {
        u32 offset, expected, mask;
    } cases[] = {
        {0, (port(1) & 0xffff) | status << 16 | status << 24, 0xfefeffff},
        {1, (port(0) & 0xff) | 0xff00, 0xffffffff},
        {2, dial(3), 0xffffffff},
        {3, dial(4), 0xffffffff},
        {4, (port(5) & 0xff) << 8, 0xffffffff},
        {5, port(6) & 0xffff, 0xffffffff},
        {6, 0xffffffff, 0xffffffff},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.read<u32>(io + 4 * c.offset) & c.mask, c.expected) << c.offset;
    }

    board.write<u32>(io + 4, 0x0a123456);  // lockout 0 on, 1 off; counter 1 pulsed
    board.write<u32>(io + 20, 0x05abcdef);
    board.write(io + 7, 0xff);  // the lowest byte alone: nothing changes
    EXPECT_EQ(board.read<u32>(io + 4) >> 16, 0x0a12u);
    EXPECT_EQ(board.read<u32>(io + 20) >> 16, 0x05abu);
    const bool locked[] = {true, false, false, true};
    for (u32 slot = 0; slot < 4; ++slot) EXPECT_EQ(coin_lockouts[slot], locked[slot]) << slot;
}

// Kirameki's sound bank 2 at 0x100000 + index x 0x20000 of the region: the index is twice the
// long word's offset, one more for the low word, less 8 from 8 on (once: the last word's 31 is
// 23). No other game banks.
TEST(TaitoF3Probe, KiramekisSoundBankFollowsTheIndex) {
    {
        BoardRig other("ringrage");
        const u8* const before = bank_base(2);
        other.write<u16>(0x300006, 0);
        EXPECT_EQ(bank_base(2), before);
    }
    BoardRig board("kirameki");
    const u8* const program = region_bytes(REGION_TYPE_CPU2).data();
    const struct {
        u32 address;
        u32 bank;
    } cases[] = {{0x300006, 0x160000},
                 {0x300010, 0x100000},
                 {0x300012, 0x120000},
                 {0x30000c, 0x1c0000},
                 {0x30007e, 0x3e0000}};
    for (const auto& [address, bank] : cases) {
        board.write<u16>(address, 0);
        EXPECT_EQ(bank_base(2), program + bank) << std::hex << address;
    }
}

// The tiles and the sprites (the first two entries of the decode list) pixel by pixel: four low
// planes packed two pixels a byte, the two high
// ones from the second half.
TEST(TaitoF3Probe, TheGraphicsSetsPixelByPixel) {
    BoardRig board("ringrage");
    constexpr u32 tiles = 0x400000, sprites = 0x800000;
    expect_layout({0,
                   REGION_TYPE_GFX2,
                   tiles,
                   0,
                   tiles * 4 / 1024,
                   {tiles * 4 + 2, tiles * 4 + 3, 0, 1, 2, 3},
                   {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
                   run(0, 16, 64),
                   1024,
                   0,
                   512});
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   sprites,
                   0,
                   sprites * 4 / 1024,
                   {sprites * 4 + 0, sprites * 4 + 1, 0, 1, 2, 3},
                   {4, 0, 12, 8, 20, 16, 28, 24, 36, 32, 44, 40, 52, 48, 60, 56},
                   run(0, 16, 64),
                   1024,
                   4096,
                   256});
}

// The high planes from the last quarter: a tile's byte pair c = 0x01, b = 0x02 gives its first
// pixel pen 0x10 and its second 0x20, but on a game of five-bit tiles b is cleared first; a
// sprite's byte 0x09 gives its first pixel 0x10 and its second 0x20.
TEST(TaitoF3Probe, TheHighPlanesComeOutOfTheLastQuarter) {
    constexpr u32 tiles = 0x400000, sprites = 0x800000;
    const struct {
        const char* game;
        u32 second_tile_pixel;
    } cases[] = {{"ringrage", 0x20}, {"arabianm", 0}};
    for (const auto& [game, second_tile_pixel] : cases) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_with({{REGION_TYPE_GFX2, tiles * 3 / 4, {0x01, 0x02}},
                                            {REGION_TYPE_GFX1, sprites * 3 / 4, {0x09}}}));
        EXPECT_EQ(decoded_pen(0, 0, 0, 0), 0x10u);
        EXPECT_EQ(decoded_pen(0, 0, 1, 0), second_tile_pixel);
        EXPECT_EQ(decoded_pen(0, 0, 2, 0), 0u);
        EXPECT_EQ(decoded_pen(1, 0, 0, 0), 0x10u);
        EXPECT_EQ(decoded_pen(1, 0, 1, 0), 0x20u);
        EXPECT_EQ(decoded_pen(1, 0, 2, 0), 0u);
    }
}

// --- Sprites ------------------------------------------------------------------------------------

constexpr u32 sprite_ram = 0x600000;

// An entry's eight words, w0 first; the rest of the list left empty.
void entry(BoardRig& board, u32 n, std::initializer_list<u16> words) {
    u32 address = sprite_ram + 16 * n;
    for (const u16 word : words) {
        board.write<u16>(address, word);
        address += 2;
    }
}

// Where the sprite of colour `colour` shows, the frame's end having buffered the list.
Rectangle sprite_box(BoardRig& board, u32 colour, u8 pen = 7) {
    board.run_frames(1);
    board.draw();
    return board.extent_of(4096 + 16 * colour + pen);
}

// An entry at (w2, w3): upright there, and with a control entry's flip before it at (496 - x,
// 240 - y) turned round. The position commands: 0xA sets the sub-global offset and 0x5 the global
// from the entry's own fields, bit 15 places an entry absolutely, bit 14 adds the sub-global offset
// alone and neither both offsets.
TEST(TaitoF3SpritesProbe, AnEntryLandsWhereItsPositionAndOffsetsSay) {
    BoardRig board("ringrage", graphics_of(0x00));
    show_first_playfield(board);
    entry(board, 1, {0x21, 0, 200, 100, 3});
    board.run_frames(1);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 3}), pixel(200, 100));
    entry(board, 0, {0, 0, 0, 0x8000, 0, 1 << 13});
    board.run_frames(1);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 3}), pixel(296 + 15, 140 + 15));

    fill_element(1, 1, 7);
    const struct {
        std::initializer_list<u16> first, second;
        Rectangle box;
    } cases[] = {
        // the command entry itself drawn at its own place, absolutely
        {{1, 0, 0xa000 | 120, 60, 4}, {0, 0, 0, 0, 0}, {120, 135, 60, 75}},
        {{0, 0, 0xa000 | 16, 8, 0}, {1, 0, 0x4000 | 100, 50, 4}, {116, 131, 58, 73}},
        {{0, 0, 0xa000 | 16, 8, 0}, {1, 0, 100, 50, 4}, {116, 131, 58, 73}},
        {{0, 0, 0x5000 | 32, 40, 0}, {1, 0, 100, 50, 4}, {132, 147, 90, 105}},
        {{0, 0, 0xb000 | 32, 40, 0}, {1, 0, 0x4000 | 100, 50, 4}, {132, 147, 90, 105}},
        {{0, 0, 0xb000 | 32, 40, 0}, {1, 0, 0x8000 | 100, 50, 4}, {100, 115, 50, 65}},
    };
    entry(board, 0, {0, 0, 0, 0x8000, 0, 0});  // the flip off again: it stays as last set
    for (const auto& c : cases) {
        entry(board, 1, {0, 0, 0, 0, 0, 0, 0, 0});
        entry(board, 2, {0, 0, 0, 0, 0, 0, 0, 0});
        entry(board, 1, c.first);
        entry(board, 2, c.second);
        EXPECT_EQ(sprite_box(board, 4), c.box) << *(c.first.begin() + 2);
    }
}

// The first entry of the list is on top, whichever colour it has; a jump to entry 5 goes on at
// entry 6 of the same bank, and a control entry's bank bit on at the second bank's next entry.
TEST(TaitoF3SpritesProbe, TheListsOrderJumpsAndBanks) {
    BoardRig board("ringrage", graphics_of(0x00));
    show_first_playfield(board);
    fill_element(1, 1, 7);
    fill_element(1, 2, 9);
    const struct {
        u16 code0, colour0, code1, colour1;
        u32 top;
    } stacks[] = {{1, 3, 2, 4, 4096 + 3 * 16 + 7}, {2, 4, 1, 3, 4096 + 4 * 16 + 9}};
    for (const auto& c : stacks) {
        entry(board, 0, {c.code0, 0, 100, 100, c.colour0});
        entry(board, 1, {c.code1, 0, 104, 104, c.colour1});
        board.run_frames(1);
        board.draw();
        EXPECT_EQ(board.color_at(110, 110), c.top);
    }

    entry(board, 0, {0, 0, 0, 0, 0, 0, 0x8000 | 5, 0});
    entry(board, 1, {1, 0, 100, 100, 3});
    entry(board, 5, {1, 0, 100, 100, 4});
    entry(board, 6, {1, 0, 100, 100, 5});
    EXPECT_TRUE(sprite_box(board, 3).empty());
    EXPECT_TRUE(sprite_box(board, 4).empty());
    EXPECT_EQ(sprite_box(board, 5), (Rectangle{100, 115, 100, 115}));

    entry(board, 0, {0, 0, 0, 0x8000, 0, 1});  // on at 0x608000 + 16
    entry(board, 0x801, {1, 0, 150, 60, 6});
    EXPECT_TRUE(sprite_box(board, 5).empty());
    EXPECT_EQ(sprite_box(board, 6), (Rectangle{150, 165, 60, 75}));
}

// The walk's ends: entries 0-1023 from 0x600000, the last at 0x603ff0 and none from 0x604000; a
// control entry's bank bit moves it to the entry after the corresponding one of 0x608000, on to
// the last at 0x60bff0 and none from 0x60c000; a jump goes on after its target in the same bank,
// so a jump to entry 1023 ends the walk. Each entry's sprite in a colour of its own.
TEST(TaitoF3SpritesProbe, TheWalkReachesEachBanksLastEntryAndNoFurther) {
    struct Entry {
        u32 n;
        std::vector<u16> words;
    };
    const auto sprite = [](u32 n, u16 colour) {
        return Entry{n, {1, 0, u16(60 + 20 * colour), 100, colour}};
    };
    const struct {
        const char* what;
        std::vector<Entry> entries;
        std::vector<u16> shown, hidden;
    } cases[] = {
        {"the first bank", {sprite(0, 1), sprite(1023, 2), sprite(1024, 3)}, {1, 2}, {3}},
        {"the second bank",
         {{0, {0, 0, 0, 0x8000, 0, 1}},
          sprite(0x800, 1),
          sprite(0x801, 2),
          sprite(0xbff, 3),
          sprite(0xc00, 4),
          sprite(1, 5)},
         {2, 3},
         {1, 4, 5}},
        {"a jump to the last entry ends the walk",
         {{0, {0, 0, 0, 0, 0, 0, 0x8000 | 1023}}, sprite(1023, 1), sprite(1, 2)},
         {},
         {1, 2}},
        {"a jump in the second bank stays there",
         {{0, {0, 0, 0, 0x8000, 0, 1}},
          {0x801, {0, 0, 0, 0, 0, 0, 0x8000 | 0x200}},
          sprite(0x201, 1),
          sprite(0xa01, 2)},
         {2},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("ringrage", graphics_of(0x00));
        show_first_playfield(board);
        fill_element(1, 1, 7);
        for (const Entry& e : c.entries) {
            for (size_t i = 0; i < e.words.size(); ++i) {
                board.write<u16>(sprite_ram + 16 * e.n + 2 * u32(i), e.words[i]);
            }
        }
        board.run_frames(1);
        board.draw();
        for (const u16 colour : c.shown) {
            EXPECT_FALSE(board.extent_of(4096 + 16 * colour + 7).empty()) << colour;
        }
        for (const u16 colour : c.hidden) {
            EXPECT_TRUE(board.extent_of(4096 + 16 * colour + 7).empty()) << colour;
        }
    }
}

// A block: the next entry, with w4 bits 14 and 15, one X step right, with the first one's zoom:
// X zoom 0x80 gives a step of (272 - 0x80) >> 4 = 9 and a scale of 0x8f80, 9 pixels wide. With
// bit 10 it takes the block's colour; bits 12 and 13 put it one Y step down.
TEST(TaitoF3SpritesProbe, ABlocksSpritesStepByTheFirstOnesZoom) {
    BoardRig board("ringrage", graphics_of(0x00));
    show_first_playfield(board);
    fill_element(1, 1, 7);
    fill_element(1, 2, 7);
    const struct {
        u16 second_w4;
        u32 colour;
        Rectangle box;
    } cases[] = {
        {0xc000 | 5, 5, {109, 117, 100, 115}},
        {0xc400 | 5, 3, {100, 117, 100, 115}},
        {0x3000 | 5, 5, {100, 108, 116, 131}},
        {0x0000 | 5, 3, {100, 108, 100, 115}},  // at the block's start, under the first
    };
    for (const auto& c : cases) {
        entry(board, 0, {1, 0x0080, 100, 100, 0x0800 | 3});
        entry(board, 1, {2, 0x7777, 0, 0, c.second_w4});
        EXPECT_EQ(sprite_box(board, c.colour), c.box) << std::hex << c.second_w4;
    }
}

// --- Text and palette ---------------------------------------------------------------------------

// A character row over the main CPU's long word 0x12345678: its bytes in the CPU's order, two
// pixels a byte, the offsets 4, 0, 12, 8, ... putting each byte's low nibble first. A text word at
// column 10, row 5 lands at (5 + 80, 40); flipped, one at column 40, row 40 (at 325, 320, off the
// screen) lands at (521 - 325, 504 - 320), turned round.
TEST(TaitoF3VideoProbe, ATextCharacterPixelByPixelAndItsPlace) {
    BoardRig board("ringrage");
    show_first_playfield(board);
    constexpr u32 charram = 0x61e000, textram = 0x61c000;
    board.write<u32>(charram + 32, 0x12345678);  // character 1, row 0
    board.write<u32>(charram + 36, 0x9abcdef0);  // row 1, 32 bits on
    board.write<u16>(textram + 2 * (5 * 64 + 10), 3 << 9 | 1);
    board.draw();
    const u32 pens[] = {2, 1, 4, 3, 6, 5, 8, 7};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(board.color_at(85 + k, 40), 3 * 16 + pens[k]) << k;
    EXPECT_EQ(board.color_at(85, 41), 3 * 16 + 0xau);
    EXPECT_EQ(board.color_at(92, 41), 3 * 16 + 0xfu);

    board.write<u16>(textram + 2 * (5 * 64 + 10), 0);
    board.write<u16>(textram + 2 * (40 * 64 + 40), 4 << 9 | 1);
    board.write<u16>(sprite_ram + 6, 0x8000);  // a control entry: the screen flipped
    board.write<u16>(sprite_ram + 10, 1 << 13);
    board.run_frames(2);
    board.draw();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(board.color_at(196 + 7 - k, 184 + 7), 4 * 16 + pens[k]) << k;
}

// A text word's own flips (bit 8 X, bit 15 Y) and its six colour bits 9-14: character 1's row 0
// (pens 2, 1, 4, 3, 6, 5, 8, 7) at (85, 40) in colour 0x3b, mirrored or moved to row 7.
TEST(TaitoF3VideoProbe, ATextWordsOwnFlipsAndItsSixColourBits) {
    const struct {
        u16 word;
        bool flip_x, flip_y;
    } cases[] = {
        {0x7601, false, false},
        {0x7701, true, false},
        {0xf601, false, true},
        {0xf701, true, true},
    };
    const u32 pens[] = {2, 1, 4, 3, 6, 5, 8, 7};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        BoardRig board("ringrage");
        show_first_playfield(board);
        board.write<u32>(0x61e000 + 32, 0x12345678);
        board.write<u16>(0x61c000 + 2 * (5 * 64 + 10), c.word);
        board.draw();
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(board.color_at(85 + (c.flip_x ? 7 - k : k), c.flip_y ? 47 : 40),
                      0x3b * 16 + pens[k])
                << k;
    }
}

// A pivot character from RAM pixel by pixel, as the text's: tile t is column t / 32, row t % 32,
// its colour from text word row x 64 + column, bits 9-14, from the lower 32 rows (0x800 on) where
// (text Y + Y offset + 8 x row) & 0x1ff passes 255; the layer on by bit 13 of line 31 of area
// 0x6000 and scrolled by -(X word) - 5. Tile 325 (column 10, row 5) lands at (85, 40); tile 323
// (row 3) at (85, 24), where Ring Rage's offset of -30 gives 506.
TEST(TaitoF3VideoProbe, APivotCharacterPixelByPixelAndItsPlace) {
    const u32 pens[] = {2, 1, 4, 3, 6, 5, 8, 7};
    const struct {
        u32 tile;
        int y;
        u32 colour_word;
    } cases[] = {{325, 40, 5 * 64 + 10}, {323, 24, 0x800 + 3 * 64 + 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        BoardRig board("ringrage");
        show_first_playfield(board);
        board.write<u32>(0x630000 + c.tile * 32, 0x12345678);
        board.write<u16>(0x61c000 + 2 * ((c.colour_word + 0x800) % 0x1000), 6 << 9);
        board.write<u16>(0x61c000 + 2 * c.colour_word, 7 << 9);
        board.draw();
        EXPECT_NE(board.color_at(85, c.y), 7 * 16 + pens[0]) << "off until the line RAM says";
        set_line_word(board, 0x6000, 31, 0x2000);
        board.draw();
        for (int k = 0; k < 8; ++k) EXPECT_EQ(board.color_at(85 + k, c.y), 7 * 16 + pens[k]) << k;
    }
}

// The pivot layer and the text share their scroll words, and so must turn together. Text
// character 1 (row 0 all pen 2) and pivot tile 325 (column 10, row 5; row 1 all pen 1), coloured
// by the same text word, colour 0x2b (and, where the scroll takes the tile past line 255, by the
// word 0x800 on), at the cell of column 10, row 5: upright at (X + 85, 40). Flipped, with the
// program's corrections to the words (X + 117, Y + 232: the text's flipped place 521 - x, 504 - y
// is 117 and 232 beyond its mirror across the visible area, x 46-365, lines 24-255), both land at
// the mirror, 404 - (X + 85) to 411 - (X + 85), turned: the text's row on line 279 - 40 = 239, the
// pivot's on 238, for X words of 0 and 64 alike.
TEST(TaitoF3VideoProbe, ThePivotLayerTurnsWithTheText) {
    constexpr u32 text_pen = 0x2b * 16 + 2, pivot_pen = 0x2b * 16 + 1;
    for (const u16 x_word : {0, 64}) {
        for (const bool flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "X word " << x_word << (flip ? ", flipped" : ""));
            BoardRig board("ringrage");
            show_first_playfield(board);
            for (u32 line = 0; line < 256; ++line) set_line_word(board, 0x6000, line, 0x2000);
            board.write<u32>(0x61e000 + 32, 0x22222222);            // character 1, row 0
            board.write<u32>(0x630000 + 325 * 32 + 4, 0x11111111);  // pivot tile 325, row 1
            board.write<u16>(0x61c000 + 2 * (5 * 64 + 10), 0x2b << 9 | 1);
            board.write<u16>(0x61c000 + 2 * (0x800 + 5 * 64 + 10), 0x2b << 9);
            board.write<u16>(0x660018, u16(flip ? x_word + 117 : x_word));
            board.write<u16>(0x66001a, flip ? 232 : 0);
            if (flip) {
                board.write<u16>(sprite_ram + 6, 0x8000);  // a control entry: the screen flipped
                board.write<u16>(sprite_ram + 10, 1 << 13);
            }
            board.run_frames(2);
            board.draw();
            const int x = x_word + 85;
            const auto row = [&](int r) {
                return flip ? Rectangle{404 - x, 411 - x, 239 - r, 239 - r}
                            : Rectangle{x, x + 7, 40 + r, 40 + r};
            };
            EXPECT_EQ(board.extent_of(text_pen), row(0)) << "text";
            EXPECT_EQ(board.extent_of(pivot_pen), row(1)) << "pivot";
        }
    }
}

// --- The flipped screen
// ---------------------------------------------------------------------------

// An element of four quarters, each in a pen of its own, so that a turned one shows which way it
// faces.
void quartered(int set, u32 code, u8 first_pen) {
    GraphicsElement* const gfx = Machine->gfx[set];
    ASSERT_FALSE(gfx->packed());
    const std::span<u8> pixels = gfx->pixels_of(code);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            pixels[size_t(y * gfx->row_stride + x)] = u8(first_pen + (x >= 8) + 2 * (y >= 8));
        }
    }
    gfx_compute_pens_used(gfx, code);
    tilemap_dirty_all(ALL_TILEMAPS);
}

// An element striped across, each row in a pen of its own, so that a row drawn in place of the next
// one shows.
void striped(int set, u32 code) {
    GraphicsElement* const gfx = Machine->gfx[set];
    ASSERT_FALSE(gfx->packed());
    const std::span<u8> pixels = gfx->pixels_of(code);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) pixels[size_t(y * gfx->row_stride + x)] = u8(1 + y % 15);
    }
    gfx_compute_pens_used(gfx, code);
    tilemap_dirty_all(ALL_TILEMAPS);
}

// One tile of each playfield, a pivot tile, a text character and a sprite, overlapping round
// (150, 110), each in colours of its own, and sprites partly off each edge; then the screen flipped
// by the list's control entry, with the program's own corrections to its words. Ring Rage's visible
// area is x 46-365, lines 24-255, so an element's mirror lies at 411 - x, 279 - y. The sprites (496
// - X, 240 - Y) meet it through the list's global offset, X + 100 and Y - 24; the text and the
// pivot (521 - x, 504 - y) through their shared words, X + 117 and Y + 232. Playfield n (from 0)
// shows layer x + X base at screen x (X base = X word - 6 - 4n) and layer y + Y word - 30 at line
// y; flipped, the tilemap is turned about the 416 x 256 bitmap with the X base 4n - 410 - X word
// and the Y scroll 798 - Y word, so that the program meets the mirror with an X word of 8n - 400
// less the upright one and a Y word of 292 less it (232 on Top Ranking Stars, whose Y offset is 0
// and whose playfields are 64 columns wide, as Twin Qix's are, its pivot characters mirrored;
// on Darius Gaiden, whose playfields 2 and 3 lie 23 lines lower, 2 x 23 less for those two;
// Puzzle Bobble 2's X offset of 1 asks 2 more of each flipped X word, and its scan of the line RAM
// begins 24 lines in, from line 231 up when flipped; Elevator Action Returns, Land Maker and
// Gekirindan have both the lower playfields and that scan, Bubble Memories a scan from line 48, and
// Puzzle Bobble 4, Space Invaders DX, Cup Final and Kaiser Knuckle mirrored pivot characters).
// Drawn line by line (a row select of 16 on every line), the same words must do. The line RAM is
// read by screen line either way up (the layer scan and the sprite priority walk it from line 255
// when flipped): the program writes line p of a flipped frame as the upright frame's line 279 - p,
// with each line's X scroll negated as the layer's X word is. So written, each line's own X scroll,
// the blanking of the rows whose playfield-1 priority word is 0 (lines 24-39) or has bit 11
// (250-255), and the pivot layer shown from the first line whose control word has bits 13 and 15
// (line 120, hiding the pivot tile at (245, 113) and showing the one at (245, 161)) turn with the
// rest, through either renderer. Zoomed by 0x4080 (steps of 0.75 both ways) the line renderer
// samples the layer at start - 10 + 0.75 (x - 36) on line x: the turned picture needs a start of
// 512 - 234.25 less the upright one, so with the upright line's X scroll word 56/64 short of a
// pixel (no sample on a pixel's edge) the flipped one is 87 less its whole part and 24/64 short;
// and its rows, counted from the turned pixmap's last from line 255 up, meet the mirror with a Y
// word 6 more (the 24 lines above the shown ones, at 0.75 a line). The list written in a frame is
// shown from the next, its copy taken at the frame's end: the first frame that shows it, flipped,
// turns every layer with its sprites. A row select or a zoom that differs from line to line needs
// no more: line p of the flipped frame takes the upright line 279 - p's row select as it stands
// (the turned rows count from the last, each line adding its own), and its zoom with the X scroll
// that goes with that zoom; the lines above the shown ones keep the zoom of every zoomed row, so
// the Y word is 6 more as before. A game's own switch of a playfield (Twin Qix's playfield 4 off
// by bit 15 of its word, Quiz de Hyuu! Hyuu!'s playfield 3 by bit 15, Bubble Memories' playfield 4
// by bit 8, Darius Gaiden's playfield 3 on without bit 13, drawn as a tilemap, since the line
// renderer draws only lines whose word has bit 13) goes by the word the scan finds, which the
// flipped frame's mirrored lines give alike. Riding Fight's split zoom word with its X byte 0 steps
// down the lines alone, by (low byte) x 520 - 1024, never a whole fraction of a line: no whole Y
// word meets the turned rows on every line, and the program makes up the row on each line by its
// row select. With both bytes (0x4060: X steps of 0.75, Y steps of 96 x 520 - 1024) the program
// makes both corrections at once, the zoomed X start's and each line's row select. Grid Seeker
// and Gunlock, turned a quarter by their cabinets, turn their picture as the others do. Playfield 1
// is striped across, a pen a row, so that a row out of place shows.
TEST(TaitoF3VideoProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    const struct {
        const char* what;
        const char* game;
        int y_offset;
        u32 columns;
        u16 row_select;     // 0: the tilemap drawn whole
        bool own_lines;     // each line's X scroll, and blank rows at the top and bottom
        u16 zoom = 0x0080;  // 0x4080: steps of 0.75, on Riding Fight (split) across only
        int extra_y = 0;    // the lines playfields 2 and 3 lie lower
        int x_offset = 0;
        bool rows_vary = false;    // each line's row select its own, 16 to 26
        bool zoom_varies = false;  // unzoomed on alternate bands of 12 shown lines
        u32 switched = 0;          // the playfield (from 0) whose priority words flip the bits
        u16 switch_bits = 0;       // that the game's own switch looks at
        bool split = false;        // Y steps by the zoom word's low byte, X by its high one
    } cases[] = {
        {"the playfields drawn as tilemaps", "ringrage", -30, 32, 0, false},
        {"drawn line by line", "ringrage", -30, 32, 16, false},
        {"as tilemaps, each line scrolled and the edges blank", "ringrage", -30, 32, 0, true},
        {"line by line, each line scrolled and the edges blank", "ringrage", -30, 32, 16, true},
        {"64 columns, as tilemaps", "trstar", 0, 64, 0, true},
        {"64 columns, line by line", "trstar", 0, 64, 16, true},
        {"line by line, zoomed", "ringrage", -30, 32, 16, false, 0x4080},
        {"line by line, zoomed across alone", "ridingf", -30, 64, 16, false, 0x4080, 0, 0, false,
         false, 0, 0, true},
        {"the pivot characters mirrored", "twinqix", -30, 64, 0, true},
        {"two playfields 23 lines lower, as tilemaps", "dariusg", -23, 32, 0, true, 0x80, 23},
        {"two playfields 23 lines lower, line by line", "dariusg", -23, 32, 16, true, 0x80, 23},
        {"the layer scan from line 24, X offset 1", "pbobble2", 0, 32, 16, true, 0x80, 0, 1},
        {"each line's own row select", "ringrage", -30, 32, 16, true, 0x80, 0, 0, true},
        {"each line's own row select, zoomed", "ringrage", -30, 32, 16, false, 0x4080, 0, 0, true},
        {"each line's own row select, 64 columns", "trstar", 0, 64, 16, true, 0x80, 0, 0, true},
        {"lower playfields, the scan from line 24, 64 columns", "elvactr", -23, 64, 16, true, 0x80,
         23},
        {"lower playfields, the scan from line 24, as tilemaps", "landmakr", -23, 64, 0, true, 0x80,
         23},
        {"lower playfields, the scan from line 24, line by line", "gekirido", -23, 32, 16, true,
         0x80, 23},
        {"the layer scan from line 48", "bubblem", -30, 64, 16, true},
        {"the scan from line 24, X offset 1, pivot mirrored", "pbobble4", 0, 32, 16, true, 0x80, 0,
         1},
        {"pivot mirrored, 64 columns", "spcinvdj", -30, 64, 0, true},
        {"pivot mirrored, Y offset -31", "cupfinal", -31, 32, 16, true},
        {"pivot mirrored, X offset 1", "kaiserkn", -30, 32, 0, true, 0x80, 0, 1},
        {"playfield 4 off by bit 15", "twinqix", -30, 64, 16, true, 0x80, 0, 0, false, false, 3,
         0x8000},
        {"playfield 3 off by bit 15", "quizhuhu", -23, 64, 16, true, 0x80, 0, 0, false, false, 2,
         0x8000},
        {"playfield 4 off by bit 8", "bubblem", -30, 64, 16, true, 0x80, 0, 0, false, false, 3,
         0x0100},
        {"playfield 3 on without bit 13", "dariusg", -23, 32, 0, true, 0x80, 23, 0, false, false, 2,
         0x2000},
        {"split zoom down the lines alone", "ridingf", -30, 64, 16, true, 0x0060, 0, 0, false,
         false, 0, 0, true},
        {"split zoom across and down at once", "ridingf", -30, 64, 16, true, 0x4060, 0, 0, false,
         false, 0, 0, true},
        {"split zoom across and down, own row selects", "ridingf", -30, 64, 16, false, 0x4060, 0, 0,
         true, false, 0, 0, true},
        {"turned a quarter by its cabinet, as tilemaps", "gseeker", -31, 32, 0, true},
        {"turned a quarter by its cabinet, line by line", "gseeker", -31, 32, 16, true},
        {"turned a quarter, 64 columns, X offset 1, split zoom", "gunlock", -30, 64, 16, true,
         0x4060, 0, 1, false, false, 0, 0, true},
        {"turned a quarter, zoomed, own row selects", "gunlock", -30, 64, 16, false, 0x4060, 0, 1,
         true, false, 0, 0, true},
        {"split zoom on some lines only", "ridingf", -30, 64, 16, true, 0x4060, 0, 0, false, true,
         0, 0, true},
        {"zoomed on some lines only", "ringrage", -30, 32, 16, true, 0x4080, 0, 0, false, true},
        {"zoomed on some lines, own row selects", "ringrage", -30, 32, 16, false, 0x4080, 0, 0,
         true, true},
    };
    constexpr int x_words[4] = {20, 28, 36, 44}, y_words[4] = {10, 13, 16, 19};
    // The upright frame's words of line L, for playfield n.
    const auto x_scroll = [](int line, u32 n) { return (line * 5 + int(n) * 3) % 37; };
    const auto priority = [](int line, u32 n) -> u16 {
        if (n == 0 && line < 40) return 0;
        if (n == 0 && line >= 250) return 0x2800;
        return u16(0x2000 | n);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0x00));
        for (int n = 0; n < 4; ++n) quartered(0, u32(1 + n), u8(1 + 4 * n));
        quartered(1, 1, 1);
        striped(0, 5);
        // Playfield n's tile at column 10, row 6 (160, 96 in the layer), a row select further down
        // when drawn line by line; the first playfield, drawn opaque, shows its colour 9 all over.
        const u32 playfield_bytes = c.columns * 32 * 4;
        for (u32 tile = 0; tile < c.columns * 32; ++tile) {
            board.write<u32>(0x610000 + 4 * tile, 9 << 16 | 5);
        }
        for (u32 n = 0; n < 4; ++n) {
            const u32 row = 6 + c.row_select / 16;
            board.write<u32>(0x610000 + playfield_bytes * n + (row * c.columns + 10) * 4,
                             (5 + n) << 16 | (1 + n));
        }
        board.write<u32>(0x61e000 + 32, 0x12345678);                       // character 1, row 0
        board.write<u32>(0x630000 + (19 * 32 + 14) * 32 + 4, 0x12345678);  // pivot tile, row 1
        board.write<u16>(0x61c000 + 2 * (14 * 64 + 18), 0x2b << 9 | 1);    // text at (149, 112)
        board.write<u16>(0x61c000 + 2 * (14 * 64 + 19), 0x2c << 9);        // pivot at (157, 112)
        for (const u32 row : {14u, 20u}) {  // and at (245, 112), (245, 160), away from the rest
            board.write<u32>(0x630000 + (30 * 32 + row) * 32 + 4, 0x12345678);
            board.write<u16>(0x61c000 + 2 * (row * 64 + 30), 0x2d << 9);
        }
        entry(board, 2, {1, 0, 150, 110, 3});
        // Sprites partly off each edge of the visible area, in their own flips.
        entry(board, 3, {1, 0, 40, 100, 0x106});
        entry(board, 4, {1, 0, 355, 60, 0x207});
        entry(board, 5, {1, 0, 200, 18, 0x308});
        entry(board, 6, {1, 0, 250, 250, 9});

        // The upright frame's zoom of line L, and the Y step it gives.
        const auto zoom_of = [&](int line) {
            return c.zoom_varies && line >= 24 && line <= 255 && line / 12 % 2 ? u16(0x0080)
                                                                               : c.zoom;
        };
        const auto steps_before = [&](int line) {
            i64 sum = 0;
            for (int i = 0; i < line; ++i) {
                const u16 zoom = zoom_of(i);
                sum += c.split && zoom ? i64(zoom & 0xff) * 520 - 1024 : 0x10080 - i64(zoom);
            }
            return sum;
        };
        const bool zoomed = c.zoom != 0x0080;
        const bool zoomed_down = zoomed && !c.split;
        const auto set_words = [&](bool flip, int frames = 2) {
            for (int n = 0; n < 4; ++n) {
                const int x = flip ? 8 * n - 400 + 2 * c.x_offset - x_words[n] : x_words[n];
                const int extra = n == 1 || n == 2 ? c.extra_y : 0;
                const int y =
                    flip ? (zoomed_down ? 238 : 232) - 2 * (c.y_offset + extra) - y_words[n]
                         : y_words[n];
                board.write<u16>(0x660000 + 2 * u32(n), u16((x & 0x3ff) << 6));
                board.write<u16>(0x660008 + 2 * u32(n), u16((y & 0x1ff) << 7));
            }
            for (int p = 0; p < 256; ++p) {
                const int line = flip ? 279 - p : p;  // the upright line that p shows
                for (u32 n = 0; n < 4; ++n) {
                    const int x = !c.own_lines || line > 255 ? 0 : x_scroll(line, n);
                    const u16 own = !c.own_lines ? u16(0x2000 | n)
                                    : line > 255 ? 0
                                                 : priority(line, n);
                    const u16 word = n == c.switched && own ? u16(own ^ c.switch_bits) : own;
                    const u16 zoom = zoom_of(line);
                    const bool across = c.split ? (zoom & 0xff00) != 0 : zoom != 0x0080;
                    const u16 x_word = !across ? u16(((flip ? -x : x) & 0x3ff) << 6)
                                       : flip  ? u16(((87 - x) & 0x3ff) << 6 | 24)
                                               : u16((x & 0x3ff) << 6 | 56);
                    set_line_word(board, 0xa000 + 0x200 * n, u32(p), x_word);
                    set_line_word(board, 0xb000 + 0x200 * n, u32(p), word);
                    set_line_word(board, 0x8000 + 0x200 * n, u32(p), zoom);
                    u16 rows =
                        c.rows_vary ? u16(c.row_select + (line * 3 + int(n)) % 11) : c.row_select;
                    if (c.split && flip && p >= 24) {
                        // Upright, line L samples the Y scroll plus the steps of lines 0 to L - 1,
                        // the 24 hidden lines' among them; flipped, line p samples its Y scroll
                        // (the upright one's + 24) plus the steps of the lines walked before it,
                        // in whole lines from the last: a step that is no whole fraction of a line
                        // leaves them a row apart on some lines, which each line's row select
                        // makes up.
                        const int upright_line = 279 - p;
                        const i64 y_scroll = y_words[n] + c.y_offset;
                        const i64 wanted = ((y_scroll << 16) + steps_before(upright_line)) >> 16;
                        const i64 sampled = (((y_scroll + 24) << 16) + steps_before(upright_line) -
                                             steps_before(24)) >>
                                            16;
                        rows = u16(rows + wanted - sampled);
                    }
                    set_line_word(board, 0x4000 + 0x200 * n, u32(p), rows);
                }
                for (const u32 enables : {0x0000u, 0x0800u, 0x0c00u, 0x0e00u}) {
                    set_line_word(board, enables, u32(p), 0xf);
                }
                // The pivot layer on, and with the edges shown only from line 120 down.
                const bool split = c.own_lines && line >= 120 && line <= 255;
                set_line_word(board, 0x6000, u32(p), split ? 0xa000 : 0x2000);
            }
            board.write<u16>(0x660018, flip ? 117 : 0);
            board.write<u16>(0x66001a, flip ? 232 : 0);
            entry(board, 0, {0, 0, 0, 0x8000, 0, u16(flip ? 1 << 13 : 0)});
            entry(board, 1, {0, 0, u16(0x5000 | (flip ? 100 : 0)), u16(flip ? -24 & 0xfff : 0)});
            board.run_frames(frames);
        };
        set_words(false);
        const Picture upright = picture_of(board);
        if (c.switch_bits) {  // the switched playfield's tile shows only where the game keeps it on
            const u32 pen = (5 + c.switched) * 16 + 1 + 4 * c.switched;
            EXPECT_EQ(board.extent_of(pen).empty(), c.switch_bits != 0x2000);
        }
        // The frame that first shows the list with the flip turns the layers with its sprites.
        set_words(true, 1);
        expect_half_turn(upright, picture_of(board), c.what);
    }
}

// Zoomed sprites on a flipped screen. X zoom 0x80 draws a sprite 9 pixels wide (scale 0x8f80) and
// steps a block 9 pixels across; Y zoom 0x40 draws it 13 lines high (0xcf80) and steps 13 down.
// Flipped, an entry's X and Y give its corner at 496 - X, 240 - Y as for a sprite of 16, so the
// program, knowing the width w and height h it asked for, meets the mirror (411 - x, 279 - y) with
// the global offset X + 100, Y - 24 and its own X and Y each w - 16 and h - 16 more; a block's
// sprites, stepping from its start, then fall on their mirrors too, the second one step left of
// the first. The block: its start, one step right, one step down at the start's X (taking the
// block's colour), and one step right of that, facing the other way. Darius Gaiden, Gekirindan and
// Cleopatra Fortune continue a block by the entry's own bits 12-15 rather than the last one's bit
// 11, and take an entry's own X or Y where bit 14 or 12 is clear (and bit 10 too), so every entry
// holds the block's start.
TEST(TaitoF3VideoProbe, ZoomedSpritesAndBlocksTurnHalfRound) {
    const struct {
        const char* what;
        const char* game;
        u16 zoom;  // w1: Y zoom in the high byte, X zoom in the low one
        int w, h;
        bool block;
    } cases[] = {
        {"a sprite narrowed and shortened", "ringrage", 0x4080, 9, 13, false},
        {"a sprite narrowed alone", "ringrage", 0x0080, 9, 16, false},
        {"a block of four, zoomed", "ringrage", 0x4080, 9, 13, true},
        {"a block of four, unzoomed", "ringrage", 0x0000, 16, 16, true},
        {"a block of four by the entries' own bits", "dariusg", 0x4080, 9, 13, true},
        {"the same on Gekirindan", "gekirido", 0x4080, 9, 13, true},
        {"the same on Cleopatra Fortune", "cleopatr", 0x4080, 9, 13, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0x00));
        show_first_playfield(board);
        for (int n = 0; n < 4; ++n) quartered(1, u32(1 + n), u8(1 + 4 * n));
        const auto set_list = [&](bool flip) {
            const int dx = flip ? c.w - 16 : 0, dy = flip ? c.h - 16 : 0;
            const auto x = [&](int at) { return u16((at + dx) & 0xfff); };
            const auto y = [&](int at) { return u16((at + dy) & 0xfff); };
            entry(board, 0, {0, 0, 0, 0x8000, 0, u16(flip ? 1 << 13 : 0)});
            entry(board, 1, {0, 0, u16(0x5000 | (flip ? 100 : 0)), u16(flip ? -24 & 0xfff : 0)});
            if (c.block) {
                entry(board, 2, {1, c.zoom, x(120), y(90), 0x0800 | 3});
                entry(board, 3, {2, 0, x(120), y(90), 0xc800 | 4});
                entry(board, 4, {3, 0, x(120), y(90), 0x3c00 | 5});
                entry(board, 5, {4, 0, x(120), y(90), 0xd100 | 6});
            } else {
                entry(board, 2, {1, c.zoom, x(120), y(90), 3});
                entry(board, 3, {2, c.zoom, x(300), y(200), 0x300 | 4});
            }
            board.run_frames(2);
        };
        set_list(false);
        const Picture upright = picture_of(board);
        // The last sprite drawn (the block's fourth, or the second alone) shows upright.
        EXPECT_FALSE(board.extent_of(c.block ? 4096 + 16 * 6 + 13 : 4096 + 16 * 4 + 5).empty());
        set_list(true);
        expect_half_turn(upright, picture_of(board), c.what);
    }
}

// A playfield tile's word: the tile in bits 0-15, a 9-bit colour from bit 16, flip X by bit 30 and
// flip Y by bit 31. Ring Rage's tile of column 3, row 4 (48, 64 in the layer) shows at (54, 94):
// the X base of playfield 1 is -6 and its Y offset -30.
TEST(TaitoF3VideoProbe, APlayfieldTilesWordGivesItsColourAndFacing) {
    BoardRig board("ringrage", graphics_of(0x00));
    show_first_playfield(board);
    const struct {
        u32 word, colour;
        Rectangle corner;
    } cases[] = {
        {5u << 16 | 1, 5, pixel(54, 94)},
        {0x105u << 16 | 1, 0x105, pixel(54, 94)},
        {1u << 30 | 5u << 16 | 1, 5, pixel(69, 94)},
        {1u << 31 | 5u << 16 | 1, 5, pixel(54, 109)},
    };
    for (const auto& c : cases) {
        board.write<u32>(0x610000 + (4 * 32 + 3) * 4, c.word);
        EXPECT_EQ(corner_of({.code = 1, .color = c.colour}), c.corner) << std::hex << c.word;
    }
}

// The scroll words: playfield n's X at 0x660000 + 2n (6 fraction bits) and its Y at 0x660008 + 2n
// (7 fraction bits); 0x660010-0x660016 are stored and move no playfield. On Ring Rage playfield
// n's tile of column 3, row 4 (48, 64 in the layer) lands at 54 + 4n - X, 94 - Y: each word moves
// its own playfield alone, by 16 here (an X word of -16 moves it right).
TEST(TaitoF3VideoProbe, EachScrollWordMovesItsOwnPlayfield) {
    for (u32 n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        BoardRig board("ringrage", graphics_of(0x00));
        for (u32 line = 0; line < 256; ++line) {
            set_line_word(board, 0xb000, line, n == 0 ? 0x2000 : 0x0001);  // no blanking
            set_line_word(board, 0xb000 + 0x200 * n, line, 0x2000);
            set_line_word(board, 0x8000 + 0x200 * n, line, 0x0080);
        }
        board.write<u32>(0x610000 + 0x1000 * n + (4 * 32 + 3) * 4, 5u << 16 | 1);
        const int x = 54 + 4 * int(n), y = 94;
        const u32 other = (n + 1) % 4;
        const struct {
            u32 address;
            u16 value;
            Rectangle corner;
        } words[] = {
            {0x660000 + 2 * n, u16((-16 & 0x3ff) << 6), pixel(x + 16, y)},
            {0x660008 + 2 * n, 16 << 7, pixel(x, y - 16)},
            {0x660000 + 2 * other, 16 << 6, pixel(x, y)},
            {0x660008 + 2 * other, 16 << 7, pixel(x, y)},
            {0x660010, 0x1234, pixel(x, y)},
            {0x660016, 0x1234, pixel(x, y)},
        };
        for (const auto& w : words) {
            board.write<u16>(w.address, w.value);
            EXPECT_EQ(corner_of({.code = 1, .color = 5}), w.corner) << std::hex << w.address;
            board.write<u16>(w.address, 0);
        }
    }
}

// A sprite of group g is hidden where a drawn playfield's level is above the group's priority (the
// sprite priority word's nibble g, from the last line whose area-0x0600 word enables it). The
// first playfield drawn is opaque, so it hides the sprite everywhere.
TEST(TaitoF3VideoProbe, ASpritesGroupAgainstThePlayfieldsLevel) {
    BoardRig board("ringrage", graphics_of(0x00));
    fill_element(1, 1, 7);
    const struct {
        u16 playfield, sprite_priority, colour;
        bool shown;
    } cases[] = {
        {0x2000, 0x0000, 0x03, true},  {0x2001, 0x0000, 0x03, false}, {0x2001, 0x0002, 0x03, true},
        {0x2001, 0x0002, 0x43, false}, {0x2001, 0x0020, 0x43, true},  {0x2003, 0x2310, 0xc3, false},
        {0x2003, 0x4210, 0xc3, true},  {0x0001, 0x0000, 0x03, true},
    };
    for (const auto& c : cases) {
        show_first_playfield(board, c.playfield);
        for (u32 line = 0; line < 224; ++line) {
            set_line_word(board, 0x0600, line, 1);
            set_line_word(board, 0x7600, line, c.sprite_priority);
        }
        entry(board, 0, {1, 0, 100, 100, c.colour});
        EXPECT_EQ(!sprite_box(board, c.colour).empty(), c.shown)
            << std::hex << c.playfield << " " << c.sprite_priority << " " << c.colour;
    }
}

// The sprite priority word is the one of the last line, among lines 0-223 upright and from line
// 255 down to line 32 flipped, whose area-0x0600 word has any of bits 0-3 and whose own word is
// nonzero; none gives 0. Playfield 1 at level 5 hides a group-0 sprite of priority 2 and shows one
// of 8. Each row gives the drawn frame's own line RAM. A program that writes a flipped frame's
// line p as its upright line 279 - p meets the upright word wherever its words do not change
// between line 223 and line 247 and some line from 24 on enables one: the flipped walk covers the
// upright lines 24-247 where the upright one covers 0-223 (the last two rows, where the program
// writes the word it wants on the lines the flipped walk reads). Game 25 takes 0x369c as 0x669c,
// group 3 then at 6 rather than 3.
TEST(TaitoF3VideoProbe, TheSpritePriorityWordComesFromTheLastLineTheWalkReads) {
    struct Band {
        int first, last;
        u16 word;
        u16 enable = 1;
    };
    const struct {
        const char* what;
        const char* game;
        bool flip;
        std::vector<Band> bands;
        u16 colour;
        bool shown;
    } cases[] = {
        {"every line", "ringrage", false, {{0, 255, 8}}, 3, true},
        {"the first line alone", "ringrage", false, {{0, 0, 8}}, 3, true},
        {"line 223 alone", "ringrage", false, {{223, 223, 8}}, 3, true},
        {"line 224 alone: none", "ringrage", false, {{224, 224, 8}}, 3, false},
        {"flipped, line 255 alone", "ringrage", true, {{255, 255, 8}}, 3, true},
        {"flipped, line 32 alone", "ringrage", true, {{32, 32, 8}}, 3, true},
        {"flipped, line 31 alone: none", "ringrage", true, {{31, 31, 8}}, 3, false},
        {"the last of two bands", "ringrage", false, {{0, 139, 8}, {140, 255, 2}}, 3, false},
        {"flipped, the last walked", "ringrage", true, {{0, 139, 8}, {140, 255, 2}}, 3, true},
        {"an enabled word of 0 does not count",
         "ringrage",
         false,
         {{0, 100, 8}, {101, 255, 0}},
         3,
         true},
        {"an enable of bit 4 alone does not count",
         "ringrage",
         false,
         {{0, 255, 8, 0x10}},
         3,
         false},
        {"upright, the word changing on line 230",
         "ringrage",
         false,
         {{0, 229, 8}, {230, 255, 2}},
         3,
         true},
        {"flipped, the same lines mirrored",
         "ringrage",
         true,
         {{50, 255, 8}, {24, 49, 2}},
         3,
         false},
        {"flipped, the word wanted on the lines walked", "ringrage", true, {{32, 255, 8}}, 3, true},
        {"upright, the hidden lines alone", "ringrage", false, {{0, 23, 8}}, 3, true},
        {"no line enabled: 0", "ringrage", true, {}, 3, false},
        {"game 25's 0x369c: group 3 at 6", "arkretrn", false, {{0, 255, 0x369c}}, 0xc3, true},
        {"0x369c elsewhere: group 3 at 3", "ringrage", false, {{0, 255, 0x369c}}, 0xc3, false},
        {"game 25's 0x369d as it stands", "arkretrn", false, {{0, 255, 0x369d}}, 0xc3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0x00));
        fill_element(1, 1, 7);
        show_first_playfield(board, 0x2005);
        for (u32 line = 0; line < 256; ++line) {
            set_line_word(board, 0x0600, line, 0);
            set_line_word(board, 0x7600, line, 0);
        }
        for (const Band& band : c.bands) {
            for (int line = band.first; line <= band.last; ++line) {
                set_line_word(board, 0x0600, u32(line), band.enable);
                set_line_word(board, 0x7600, u32(line), band.word);
            }
        }
        entry(board, 0, {0, 0, 0, 0x8000, 0, u16(c.flip ? 1 << 13 : 0)});
        entry(board, 1, {1, 0, 200, 100, c.colour});  // flipped at (296, 140)
        board.run_frames(1);
        EXPECT_EQ(!sprite_box(board, c.colour).empty(), c.shown);
    }
}

// The blanking fills rows with the raw value 0 from the top down and from the bottom up until a row
// whose playfield-1 priority word is nonzero with bit 11 clear: here lines 0-39 hold 0 and lines
// 250-255 0x2800, so rows 24-39 and 250-255 are blank and the playfield shows on 40-249.
TEST(TaitoF3VideoProbe, TheBlankingStopsAtTheFirstRowThatShowsPlayfieldOne) {
    BoardRig board("ringrage", graphics_of(0x00));
    fill_element(0, 1, 7);
    show_first_playfield(board);
    for (u32 tile = 0; tile < 32 * 32; ++tile) board.write<u32>(0x610000 + 4 * tile, 5u << 16 | 1);
    for (u32 line = 0; line < 40; ++line) set_line_word(board, 0xb000, line, 0);
    for (u32 line = 250; line < 256; ++line) set_line_word(board, 0xb000, line, 0x2800);
    board.draw();
    const struct {
        int y;
        u32 pen;
    } rows[] = {{24, 0}, {39, 0}, {40, 5 * 16 + 7}, {249, 5 * 16 + 7}, {250, 0}, {255, 0}};
    for (const auto& [y, pen] : rows) {
        for (const int x : {46, 200, 365}) EXPECT_EQ(board.color_at(x, y), pen) << x << ", " << y;
    }
}

// A zoom word other than 0x80 draws playfield 1 line by line. On Ring Rage (no split zoom) 0x4080
// gives both steps 0x10080 - 0x4080 = 0xc000: with the X scroll enabled at 0 the line starts at
// (X base + 46 = 40) - 10 + 10 x 0.75, so screen x 46 + i shows layer x 37.5 + 0.75 i, and line L
// shows row -30 + 0.75 L: the tile at 48-63, 64-79 in the layer covers x 60-81 and lines
// 126-146. Riding Fight splits the word: X step 0x10000 - 0x4000, Y step 0x80 x 520 - 1024 =
// 0x10000, so the same tile (in its 64-column layer) keeps its lines 94-109. Unzoomed, a row
// select of 16 alone sends the playfield through the lines, each showing the row 16 below: the
// tile at x 54-69 moves up from lines 94-109 to 78-93.
TEST(TaitoF3VideoProbe, AZoomedPlayfieldLineByLine) {
    const struct {
        const char* game;
        u32 tile_word;
        u16 zoom, row_select;
        Rectangle box;
    } cases[] = {{"ringrage", 4 * 32 + 3, 0x4080, 0, {60, 81, 126, 146}},
                 {"ridingf", 4 * 64 + 3, 0x4080, 0, {60, 81, 94, 109}},
                 {"ringrage", 4 * 32 + 3, 0x0080, 16, {54, 69, 78, 93}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        fill_element(0, 1, 7);
        show_first_playfield(board);
        board.write<u32>(0x610000 + c.tile_word * 4, 5u << 16 | 1);
        for (u32 line = 0; line < 256; ++line) {
            set_line_word(board, 0x8000, line, c.zoom);
            set_line_word(board, 0x4000, line, c.row_select);
            for (const u32 enables : {0x0000u, 0x0800u, 0x0c00u, 0x0e00u}) {
                set_line_word(board, enables, line, 1);
            }
        }
        board.draw();
        EXPECT_EQ(board.extent_of(5 * 16 + 7), c.box);
    }
}

// Games 0, 1, 2 and 13 take 12 bits, each nibble x 15; game 6 above colour 0x1c00 and game 23
// below 0x100 or above 0x1000 seven bits a gun, x 2; the rest a byte a gun.
TEST(TaitoF3VideoProbe, EachGamesPaletteFormat) {
    const struct {
        const char* game;
        u32 colour, word;
        Rgb rgb;
    } cases[] = {
        {"ringrage", 5, 0x0000abc0, {150, 165, 180}},
        {"gseeker", 5, 0x00123456, {0x12, 0x34, 0x56}},
        {"gseeker", 0, 0x00a1b2c3, {0xa1, 0xb2, 0xc3}},  // the first colour and the last
        {"gseeker", 0x1fff, 0x00c3b2a1, {0xc3, 0xb2, 0xa1}},
        {"ringrage", 0x1fff, 0x0000cba0, {180, 165, 150}},
        {"twinqix", 0x1c01, 0x00ffffff, {254, 254, 254}},
        {"twinqix", 0x1c00, 0x00ffffff, {255, 255, 255}},
        {"cleopatr", 0xff, 0x00ff80c1, {254, 0, 130}},
        {"cleopatr", 0x100, 0x00ff80c1, {0xff, 0x80, 0xc1}},
        {"cleopatr", 0x1001, 0x00ff80c1, {254, 0, 130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.colour);
        BoardRig board(c.game);
        board.write<u32>(0x440000 + 4 * c.colour, c.word);
        EXPECT_EQ(palette_get_color(c.colour), c.rgb);
    }
}

// Darius Gaiden's line RAM takes no more writes from the one of 0x003f0000 to the long word at
// 0x62b000 until the next frame is drawn: that write and those after it are dropped. The same
// value at the next long word, another value there, or another game's write, is stored as any.
TEST(TaitoF3VideoProbe, DariusGaidensLineRamStopsAtItsLastWord) {
    const struct {
        const char* game;
        u32 address, data;
        bool stops;
    } cases[] = {
        {"dariusg", 0x62b000, 0x003f0000, true},   {"dariusg", 0x62b004, 0x003f0000, false},
        {"dariusg", 0x62affc, 0x003f0000, false},  {"dariusg", 0x62b000, 0x003f0001, false},
        {"ringrage", 0x62b000, 0x003f0000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address << " " << c.data);
        BoardRig board(c.game);
        board.write<u32>(c.address, 0x11112222);
        board.write<u32>(0x620000, 0x33334444);
        board.write<u32>(c.address, c.data);
        board.write<u32>(0x620000, 0x55556666);
        EXPECT_EQ(board.read<u32>(c.address), c.stops ? 0x11112222 : c.data);
        EXPECT_EQ(board.read<u32>(0x620000), c.stops ? 0x33334444 : 0x55556666);
        board.draw();
        board.write<u32>(0x620000, 0x77778888);
        EXPECT_EQ(board.read<u32>(0x620000), 0x77778888u) << "the next frame's writes";
    }
}

// The speed-up of a game that waits on its stack top reads that long word from the work RAM at the
// stack pointer modulo 0x20000. The program starts at the waiting PC, reads the speed-up word,
// counts a round and goes round again: a CPU that spins counts a few rounds a frame, one that does
// not counts thousands.
TEST(TaitoF3Probe, TheSpeedUpReadsTheStackTopModulo0x20000) {
    constexpr u32 pc = 0x1d8e;  // Darius Gaiden's: the speed-up word 0x406ba8, stack top 0x1a76
    struct Row {
        const char* what;
        u32 sp;
        u32 stack_top_at;  // where the value lies
        bool spins;
    };
    const Row rows[] = {
        {"the stack in the first half", 0x41fff0, 0x41fff0, true},
        {"in the second half: the first half's long word", 0x43fff0, 0x41fff0, true},
        {"below the work RAM: its long word at the modulo", 0x001000, 0x401000, true},
        {"another value on top", 0x41fff0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BoardRig board("dariusg");
        // The program's long words as the CPU reads them; the region holds each one reversed.
        const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
        const auto put = [&](u32 address, u32 value) {
            for (u32 i = 0; i < 4; ++i) program[(address + i) ^ 3] = u8(value >> (24 - 8 * i));
        };
        put(0, r.sp);
        put(4, pc);
        put(pc, 0x20390040);      // move.l (0x406ba8).l,d0
        put(pc + 4, 0x6ba852b9);  // addq.l #1,(0x400100).l
        put(pc + 8, 0x00400100);
        put(pc + 12, 0x60f20000);  // bra.s back to the read
        ASSERT_EQ(board.read<u16>(pc), 0x2039) << "the program as the CPU reads it";
        request_machine_reset();
        if (r.stack_top_at != 0) board.write<u32>(r.stack_top_at, 0x1a76);
        board.run_frames(2);
        const u32 rounds = board.read<u32>(0x400100);
        EXPECT_EQ(rounds < 100, r.spins) << rounds << " rounds";
    }
}

}  // namespace
}  // namespace vesk
