// The F2 boards: the sound CPU's bank, a sprite after the control entry that enables them, and a
// chain of tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ranges>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cabinet.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/regions.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Liquid Kids' map.
constexpr u32 sprite_ram = 0x900000;
constexpr int sound_cpu = 1;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

// The program counts banks from 1, so 0 is bank 7, which a sound ROM of three banks lacks: the
// number wraps round the banks there are.
TEST(TaitoF2, TheSoundBankStaysInsideTheSoundRom) {
    BoardRig board("liquidk");
    const u8* const banks = region_bytes(REGION_TYPE_CPU2).data() + 0x10000;
    board.write(0xf200, 3, sound_cpu);
    EXPECT_EQ(bank_base(2), banks + 2 * 0x4000);
    board.write(0xf200, 0, sound_cpu);
    EXPECT_EQ(bank_base(2), banks + (7 % 3) * 0x4000);
}

// Liquid Kids takes a sprite's position from the copy of the frame before.
void end_frame() {
    Machine->mdesc->video_eof_fn();
    Machine->mdesc->video_eof_fn();
}

TEST(TaitoF2, SpritesShowOnceAControlEntryEnablesThem) {
    BoardRig board("liquidk", graphics_of(0x00));
    // A sprite at x 100, y 50 of the sprite space: the board's offsets take 96 + 3 from x.
    write_words(board, sprite_ram + 16, {0x0005, 0x0000, 100, 50, 0x0003});
    end_frame();
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 3}), nowhere) << "disabled at start";
    write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, 0x0000});  // control: enabled, area 0
    end_frame();
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 3}), pixel(1, 50));
}

TEST(TaitoF2, AChainedSpriteStepsByWholeTiles) {
    BoardRig board("liquidk", graphics_of(0x00));
    write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, 0x0000});
    // The first tile starts the chain; the second is one column on, the third one row under it.
    write_words(board, sprite_ram + 16, {0x0010, 0x0000, 120, 60, 0x0802});
    write_words(board, sprite_ram + 32, {0x0011, 0x0000, 0, 0, 0x0802 | 0xd000});
    write_words(board, sprite_ram + 48, {0x0012, 0x0000, 0, 0, 0x0802 | 0x7000});
    end_frame();
    EXPECT_EQ(corner_of({.set = 0, .code = 0x10, .color = 2}), pixel(21, 60));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x11, .color = 2}), pixel(37, 60));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x12, .color = 2}), pixel(37, 76));
}

// Mahjong Quest reads one group of keys at a time, chosen by one bit of the select word: every key
// and coin of the panel shows under one of the five selects.
TEST(TaitoF2, EveryMahjongQuestKeyReadsUnderOneOfTheFiveSelects) {
    BoardRig board("mjnquest");
    const auto groups = [&] {
        std::vector<u16> values;
        for (const u16 select : {1, 2, 4, 8, 16}) {
            board.write<u16>(0x320000, u16(select << 6));
            values.push_back(board.read<u16>(0x310000));
        }
        return values;
    };
    const std::vector<u16> idle = groups();
    int keys = 0;
    for (InputPort& entry : input_port_entries()) {
        const u32 type = input_type(entry.type);
        const bool key = entry.name && std::string_view(entry.name).starts_with("P1 ");
        if (!key && !input_is_coin(entry.type) && type != IPT_START1) continue;
        ++keys;
        entry.default_value ^= entry.mask;
        board.run_frames(1);
        const std::vector<u16> held = groups();
        EXPECT_EQ(std::ranges::count_if(std::views::iota(0, 5),
                                        [&](int i) { return held[size_t(i)] != idle[size_t(i)]; }),
                  1)
            << (entry.name ? entry.name : "") << " type " << type;
        entry.default_value ^= entry.mask;
    }
    EXPECT_GE(keys, 23);
}

// Where each board's program reads its controls: the words of its I/O chip or of its own readers
// (Yes/No's switches answer in turn, so that word is read twice).
struct ControlWords {
    const char* game;
    std::vector<std::pair<u32, u32>> ranges;
};

const ControlWords control_words[] = {
    {"finalb", {{0x300000, 0x30000f}}},
    {"dondokod", {{0x300000, 0x30000f}}},
    {"megab", {{0x120000, 0x12000f}}},
    {"thundfox", {{0x200000, 0x20000f}}},
    {"cameltry", {{0x300000, 0x30000f}}},
    {"qtorimon", {{0x500000, 0x50000f}}},
    {"liquidk", {{0x300000, 0x30000f}}},
    {"quizhq", {{0x500000, 0x50000f}, {0x580000, 0x58000f}}},
    {"ssi", {{0x100000, 0x10000f}}},
    {"gunfront", {{0x300000, 0x30000f}}},
    {"growl",
     {{0x300000, 0x30000f}, {0x320000, 0x32000f}, {0x508000, 0x508001}, {0x50c000, 0x50c001}}},
    {"footchmp", {{0x700000, 0x70001f}}},
    {"koshien", {{0x300000, 0x30000f}}},
    {"yuyugogo", {{0x200000, 0x20000f}}},
    {"ninjak", {{0x300000, 0x30000f}}},
    {"solfigtr", {{0x300000, 0x30000f}, {0x320000, 0x32000f}}},
    {"qzquest", {{0x200000, 0x20000f}}},
    {"pulirula", {{0xb00000, 0xb0000f}}},
    {"metalb", {{0x800000, 0x80000f}}},
    {"qzchikyu", {{0x200000, 0x20000f}}},
    {"yesnoj", {{0xa00000, 0xa0000f}, {0xb00000, 0xb00001}, {0xb00000, 0xb00001}}},
    {"deadconx", {{0x700000, 0x70001f}}},
    {"dinorex", {{0x300000, 0x30000f}}},
    {"qjinsei", {{0xb00000, 0xb0000f}}},
    {"qcrayon", {{0xa00000, 0xa0000f}}},
    {"qcrayon2", {{0x700000, 0x70000f}}},
    {"driftout", {{0xb00000, 0xb0000f}}},
};

TEST(TaitoF2, EveryControlReachesTheWordsTheProgramReads) {
    for (const ControlWords& words : control_words) {
        SCOPED_TRACE(words.game);
        BoardRig board(words.game);
        const auto reads = [&] {
            std::vector<u16> values;
            for (const auto& [from, to] : words.ranges) {
                for (u32 address = from; address < to; address += 2) {
                    values.push_back(board.read<u16>(address));
                }
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});
    }
}

// Final Blow's third sprite ROM, spread over the second half of the region: every source byte
// gives its two bytes, the last as well as the first.
TEST(TaitoF2, FinalBlowSpreadsEachByteOfItsThirdSpriteRom) {
    const auto source = [](u32 i) { return u8(i * 7 + (i >> 8)); };
    BoardRig board("finalb", [&](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_GFX2 && file.entry->offset == 0x180000) {
            for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = source(i);
        } else {
            patterned_rom(file, bytes);
        }
    });
    const std::span<const u8> gfx = region_bytes(REGION_TYPE_GFX2);
    for (const u32 i : {0u, 1u, 0x12345u, 0x7fffeu, 0x7ffffu}) {
        const u8 b = source(i);
        EXPECT_EQ(gfx[0x100000 + 2 * i], u8(((b >> 4) & 3) << 2 | (b & 0xc0))) << i;
        EXPECT_EQ(gfx[0x100000 + 2 * i + 1], u8((b & 3) << 2 | ((b >> 2) & 3) << 6)) << i;
    }
}

// The flipped screen mirrors a sprite's place, 320 - width - X and 256 - height - Y, from a
// place that takes the flipped hide offset, and turns the sprite round.
TEST(TaitoF2, AFlippedScreenMirrorsASpriteAndTurnsIt) {
    struct Case {
        u16 control;
        u16 flips;
        Rectangle corner;
    };
    for (const auto& [control, flips, corner] :
         {Case{0x0000, 0x0000, pixel(1, 50)}, Case{0x0000, 0x0100, pixel(1 + 15, 50)},
          Case{0x0000, 0x0200, pixel(1, 50 + 15)},
          Case{0x2000, 0x0000, pixel(320 - 16 - 7 + 15, 256 - 16 - 50 + 15)},
          Case{0x2000, 0x0300, pixel(320 - 16 - 7, 256 - 16 - 50)}}) {
        SCOPED_TRACE(testing::Message() << std::hex << control << " " << flips);
        BoardRig board("liquidk", graphics_of(0x00));
        write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, control});
        write_words(board, sprite_ram + 16, {0x0005, 0x0000, 100, 50, u16(flips | 0x0003)});
        end_frame();
        EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 3}), corner);
    }
}

// Of two overlapping sprites the one earlier in the list is in front, whatever their colours;
// and a sprite hides behind a background whose priority in the TC0360PRI is above that of its
// colour's group, the groups being the colour's top two bits. Each background marks its own bit
// under its pixels, so the lower one hides a sprite even where the upper one covers it.
TEST(TaitoF2, SpritesStackByTheirOrderAndHideByThePriorityRegisters) {
    constexpr u32 priority_registers = 0xb00000;  // Liquid Kids' TC0360PRI
    struct Sprite {
        u16 code;
        u16 colour;
    };
    struct Overlap {
        Sprite first;
        Sprite second;
    };
    for (const auto& [first, second] : {Overlap{{5, 3}, {6, 4}}, Overlap{{6, 4}, {5, 3}},
                                        Overlap{{5, 4}, {6, 3}}, Overlap{{6, 3}, {5, 4}}}) {
        BoardRig board("liquidk", graphics_of(0x00));
        fill_element(0, 5, 1);
        fill_element(0, 6, 1);
        write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, 0});
        write_words(board, sprite_ram + 16, {first.code, 0, 100, 50, first.colour});
        write_words(board, sprite_ram + 32, {second.code, 0, 104, 54, second.colour});
        end_frame();
        board.draw();
        EXPECT_EQ(board.color_at(10, 60), first.colour * 16 + 1u)
            << "code " << first.code << " first, colour " << first.colour;
    }

    struct Case {
        u8 bg_priorities;      // register 5: the lower background's, the upper's
        u8 sprite_priorities;  // register 6: groups 0 and 1
        u16 colour;
        bool shown;
    };
    for (const auto& [bg, sprites, colour, shown] :
         {Case{0x00, 0x00, 0x03, true}, Case{0x20, 0x30, 0x03, false}, Case{0x20, 0x30, 0x43, true},
          Case{0x20, 0x02, 0x43, false}, Case{0x02, 0x00, 0x03, false},
          Case{0x22, 0x22, 0x03, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << "registers " << int(bg) << ", "
                                        << int(sprites) << ", colour " << colour);
        BoardRig board("liquidk", graphics_of(0x00));
        fill_element(1, 0, 1);  // both backgrounds solid: tile 0, colour 0, pen 1
        fill_element(0, 5, 1);
        board.write<u16>(priority_registers + 2 * 5, bg);
        board.write<u16>(priority_registers + 2 * 6, sprites);
        write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, 0});
        write_words(board, sprite_ram + 16, {5, 0, 100, 50, colour});
        end_frame();
        board.draw();
        EXPECT_EQ(board.color_at(8, 58), shown ? colour * 16 + 1u : 1u);
    }
}

// Every bit of each of the first nine ports idles at a value of the port's own.
void give_ports_values_of_their_own() {
    constexpr u8 values[] = {0x11, 0x22, 0x44, 0x88, 0x5a, 0xa5, 0x3c, 0xc3, 0x69};
    int port = -1;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) {
            ++port;
        } else if (port >= 0 && port < 9) {
            row->default_value = values[port] & row->mask;
        }
    }
    input_port_vblank_start();
}

// Each word of the boards' own readers holds the port its handler gives, in the byte it gives:
// a port list numbered otherwise than the handlers read it moves every later port.
TEST(TaitoF2, EveryReaderWordHoldsThePortItsHandlerGives) {
    struct Word {
        u32 address;
        int low;   // the port in bits 0-7, or -1
        int high;  // the port in bits 8-15, or -1
    };
    struct Board {
        const char* game;
        std::vector<Word> words;
    };
    const Board boards[] = {
        {"growl",
         {{0x300000, 3, -1},
          {0x300002, 4, -1},
          {0x320000, 0, -1},
          {0x320002, 1, -1},
          {0x320004, 2, -1}}},
        {"footchmp",
         {{0x700000, 3, -1},
          {0x700002, 4, -1},
          {0x700004, 2, -1},
          {0x70000a, 0, -1},
          {0x70000c, 1, -1},
          {0x70000e, 5, -1},
          {0x700010, 6, -1}}},
        {"ninjak",
         {{0x300000, -1, 3},
          {0x300002, -1, 4},
          {0x300004, -1, 0},
          {0x300006, -1, 1},
          {0x300008, -1, 5},
          {0x30000a, -1, 6},
          {0x30000c, -1, 2}}},
        {"quizhq",
         {{0x500000, 4, -1},
          {0x500002, 0, -1},
          {0x580000, 3, -1},
          {0x580002, 1, -1},
          {0x580004, 2, -1}}},
        {"mjnquest", {{0x300000, 7, 5}, {0x300002, 8, 6}}},
        // The switches answer in turn: port 2 first, then port 3.
        {"yesnoj", {{0xa00000, 0, -1}, {0xa00004, 1, -1}, {0xb00000, 2, -1}, {0xb00000, 3, -1}}},
    };
    for (const auto& [game, words] : boards) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        give_ports_values_of_their_own();
        std::set<int> ports;
        std::set<u8> values;
        for (const Word& word : words) {
            for (const int port : {word.low, word.high}) {
                if (port < 0) continue;
                ports.insert(port);
                values.insert(u8(input_port_read(port)));
            }
        }
        ASSERT_EQ(values.size(), ports.size()) << "the fixture gives each port a value of its own";
        for (const Word& word : words) {
            const u16 read = board.read<u16>(word.address);
            if (word.low >= 0) {
                EXPECT_EQ(read & 0xff, input_port_read(word.low) & 0xff)
                    << std::hex << word.address << " low byte";
            }
            if (word.high >= 0) {
                EXPECT_EQ(read >> 8, input_port_read(word.high) & 0xff)
                    << std::hex << word.address << " high byte";
            }
        }
    }
}

// A sprite's tile number by the board's sprite type: a bank of the eight from the number's bits
// 10-12, or bits from the extension RAM's word of the entry's index within its area.
TEST(TaitoF2, EachSpriteTypeMakesItsTileNumber) {
    struct Case {
        const char* game;
        u32 sprites;
        u32 extension;  // 0: none
        bool second_area;
        u16 number;
        u16 extension_word;
        u32 bank_write;  // 0: none; else the address of the bank register written with 1
        u32 code;
    };
    for (const auto& [game, sprites, extension, second_area, number, word, bank_write, code] :
         {Case{"growl", 0x900000, 0, false, 0x0c05, 0, 0, 0xc05},
          Case{"growl", 0x900000, 0, false, 0x0005, 0, 0x500004, 0x805},
          Case{"growl", 0x900000, 0, false, 0x0405, 0, 0x500004, 0xc05},
          Case{"growl", 0x900000, 0, false, 0x1005, 0, 0x500008, 0x405},
          // Koshien's register, written 1: banks 2 and 3 from its low nibble, 2 << 11 and
          // (1 << 11) + 0xc00, bank 4 from the next, 1 << 11.
          Case{"koshien", 0x900000, 0, false, 0x0805, 0, 0xa20000, 0x1005},
          Case{"koshien", 0x900000, 0, false, 0x0c05, 0, 0xa20000, 0x1405},
          Case{"koshien", 0x900000, 0, false, 0x1005, 0, 0xa20000, 0x805},
          Case{"yuyugogo", 0x900000, 0xc00000, false, 0x1c05, 0x00c1, 0, 0x405},
          Case{"yuyugogo", 0x900000, 0xc00000, true, 0x1c05, 0x00c1, 0, 0x405},
          Case{"pulirula", 0x900000, 0x600000, false, 0x0305, 0x01ff, 0, 0x105},
          Case{"dinorex", 0x800000, 0x400000, false, 0x0305, 0xff01, 0, 0x105}}) {
        SCOPED_TRACE(testing::Message() << game << std::hex << " " << number << " " << word
                                        << (second_area ? ", second area" : ""));
        BoardRig board(game, graphics_of(0x00));
        if (bank_write) board.write<u16>(bank_write, 1);
        // A control entry that enables the sprites and names the area that follows it.
        write_words(board, sprites, {0, 0, 0, 0x8000, 0, u16(second_area)});
        const u32 entry = second_area ? 0x8010 : 0x0010;
        write_words(board, sprites + entry, {number, 0, 100, 50, 0x0003});
        if (extension)
            board.write<u16>(extension + 2 * ((entry >= 0x8000 ? entry - 0x4000 : entry) / 16),
                             word);
        end_frame();
        const int hide = std::string_view(game) == "koshien" ? 1 : 3;
        EXPECT_EQ(corner_of({.set = 0, .code = code, .color = 3}), pixel(100 - 96 - hide, 50));
    }
}

// The TC0280GRD's layer on each face: unturned and unzoomed (an x step of 0x800 on the face that
// doubles it, 0x1000 on the other), a tile lands where the board's offsets put it, in its colour
// plus the base from priority register 1; the layer shows over the others once its priority from
// register 8 is above theirs.
TEST(TaitoF2, TheRotationLayerLandsWhereItsStartAndStepsPutIt) {
    struct Case {
        const char* game;
        u32 rotation;
        u32 priority_registers;
        bool high_lane;
        u16 x_step;
        Rectangle corner;
    };
    for (const auto& [game, rotation, registers, high_lane, x_step, corner] :
         {Case{"dondokod", 0xa00000, 0xb00000, false, 0x0800, pixel(32 - 16, 32)},
          Case{"pulirula", 0x400000, 0xa00000, true, 0x1000, pixel(32 - 10, 32 + 16)}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(0x00));
        const auto priority = [&](u32 n, u8 value) {
            board.write<u16>(registers + 2 * n, high_lane ? u16(value << 8) : value);
        };
        board.write<u16>(rotation + 2 * (64 * 4 + 4), 0x8045);  // colour 2, tile 0x45
        board.write<u16>(rotation + 0x2000 + 2 * 2, x_step);
        board.write<u16>(rotation + 0x2000 + 2 * 7, 0x1000);
        priority(8, 0x01);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x45, .color = 2}), corner);
        priority(1, 0x04);  // a colour base of 0x10
        EXPECT_EQ(corner_of({.set = 2, .code = 0x45, .color = 0x12}), corner);
        priority(8, 0x00);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x45, .color = 0x12}), nowhere)
            << "with priority 0 the layer is not drawn";
    }
}

// The rotation layer's start and steps, in units of 1/4096 pixel: the main face doubles the x
// steps, the alt face does not; the start is that of the registers less the board's offsets times
// the steps. A half step across draws the tile at row 4, column 4 16 pixels wide.
TEST(TaitoF2, TheRotationLayerZoomsAndStartsByItsRegisters) {
    struct Case {
        const char* game;
        u32 rotation;
        u32 priority_registers;
        bool high_lane;
        u16 start_x;  // control word 1
        u16 x_step;
        Rectangle extent;
    };
    for (const auto& [game, rotation, registers, high_lane, start_x, x_step, extent] : {
             // Source x = 16 x 0x400 x 2 / 4096 + x / 2 = 8 + x / 2: columns 32-39 at x 48-63.
             Case{"dondokod", 0xa00000, 0xb00000, false, 0x0000, 0x0400, Rectangle{48, 63, 32, 39}},
             // Source x = (0x8000 + 16 x 0x800 x 2) / 4096 + x = 24 + x.
             Case{"dondokod", 0xa00000, 0xb00000, false, 0x8000, 0x0800, Rectangle{8, 15, 32, 39}},
             // Source x = 10 x 0x800 / 4096 + x / 2 = 5 + x / 2, source y = y - 16.
             Case{"pulirula", 0x400000, 0xa00000, true, 0x0000, 0x0800, Rectangle{54, 69, 48, 55}},
         }) {
        SCOPED_TRACE(testing::Message()
                     << game << std::hex << ", start " << start_x << ", step " << x_step);
        BoardRig board(game, graphics_of(0x00));
        board.write<u16>(registers + 2 * 8, high_lane ? 0x0100 : 0x0001);  // priority 1
        fill_element(2, 0x45, 1);
        board.write<u16>(rotation + 2 * (64 * 4 + 4), 0x8045);  // colour 2, tile 0x45
        board.write<u16>(rotation + 0x2000 + 2 * 1, start_x);
        board.write<u16>(rotation + 0x2000 + 2 * 2, x_step);
        board.write<u16>(rotation + 0x2000 + 2 * 7, 0x1000);
        board.draw();
        EXPECT_EQ(board.extent_of(2 * 16 + 1), extent);
    }
}

// Each of the TC0280GRD's eight control words, from the first to the last, on Don Doko Don's main
// face (x steps doubled; the board's offsets -16 across and 0 down): in units of 1/4096 pixel,
// source x = start x + (x + 16) x 2 x word 2 + y x word 3, source y = start y + (x + 16) x 2 x
// word 6 + y x word 7, the starts signed 24-bit from bits 0-7 of words 0 and 4 over words 1 and
// 5. Steps of one pixel (word 2 0x800, word 7 0x1000) put the tile of source 32-39, 32-39 at
// x 16-23, lines 32-39; each row changes one field from there.
TEST(TaitoF2, EachRotationControlWordMovesTheLayerAsItsFieldSays) {
    const struct {
        const char* what;
        std::vector<std::pair<u32, u16>> words;
        Rectangle extent;
    } cases[] = {
        {"unturned", {}, {16, 23, 32, 39}},
        {"start x, low word", {{1, 0x8000}}, {8, 15, 32, 39}},
        {"start x, bits 16-23", {{0, 0x0001}}, {0, 7, 32, 39}},
        {"start x, bits 8-15 of word 0 ignored", {{0, 0xff01}}, {0, 7, 32, 39}},
        {"start x negative", {{0, 0x00ff}, {1, 0xf000}}, {17, 24, 32, 39}},
        {"x per line", {{3, 0xf000}}, {48, 62, 32, 39}},
        {"start y, low word", {{5, 0x8000}}, {16, 23, 24, 31}},
        {"start y, bits 16-23", {{4, 0x0001}}, {16, 23, 16, 23}},
        {"start y negative", {{4, 0x00ff}, {5, 0xf000}}, {16, 23, 33, 40}},
        {"y per pixel, doubled", {{6, 0xf800}}, {16, 23, 64, 78}},
        {"y per line", {{7, 0x2000}}, {16, 23, 16, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("dondokod", graphics_of(0x00));
        board.write<u16>(0xb00000 + 2 * 8, 0x0001);  // priority 1
        fill_element(2, 0x45, 1);
        board.write<u16>(0xa00000 + 2 * (64 * 4 + 4), 0x8045);  // colour 2, tile 0x45
        board.write<u16>(0xa02000 + 2 * 2, 0x0800);
        board.write<u16>(0xa02000 + 2 * 7, 0x1000);
        for (const auto& [word, value] : c.words) board.write<u16>(0xa02000 + 2 * word, value);
        board.draw();
        EXPECT_EQ(board.extent_of(2 * 16 + 1), c.extent);
    }
}

// A sprite moves with the master scroll of the last entry whose word 2 has top nibble 0xa, and
// the extra scroll of one with 0x5, each a signed 12-bit x and y; word 2 bit 15 takes neither and
// bit 14 only the master. The setting entries are sprites too (of code 0 here, drawn as nothing).
TEST(TaitoF2, ASpriteMovesWithTheScrollsItsWordsChoose) {
    struct Case {
        u16 master_x, master_y, extra_x, extra_y;
        u16 x_flags;
        Rectangle corner;
    };
    // Liquid Kids: x less 96 and 3 hidden pixels.
    for (const auto& [mx, my, ex, ey, flags, corner] :
         {Case{0x010, 0x008, 0x000, 0x000, 0x0000, pixel(1 + 16, 50 + 8)},
          Case{0xff0, 0xff8, 0x000, 0x000, 0x0000, pixel(1 - 16 + 32, 50 - 8)},
          Case{0x010, 0x008, 0x004, 0x002, 0x0000, pixel(1 + 16 + 4, 50 + 8 + 2)},
          Case{0x010, 0x008, 0x004, 0x002, 0x4000, pixel(1 + 16, 50 + 8)},
          Case{0x010, 0x008, 0x004, 0x002, 0x8000, pixel(1, 50)}}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << mx << " " << my << " " << ex << " " << ey << " " << flags);
        BoardRig board("liquidk", graphics_of(0x00));
        write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, 0});
        write_words(board, sprite_ram + 16, {0, 0, u16(0xa000 | mx), my, 0});
        write_words(board, sprite_ram + 32, {0, 0, u16(0x5000 | ex), ey, 0});
        const u16 x = flags == 0 && mx == 0xff0 ? 100 + 32 : 100;
        write_words(board, sprite_ram + 48, {5, 0, u16(flags | x), 50, 3});
        end_frame();
        EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 3}), corner);
    }
}

// Final Blow's sprites have 64 pens a colour: the colour byte is drawn divided by four.
TEST(TaitoF2, FinalBlowDrawsItsSpritesColourByteOverFour) {
    BoardRig board("finalb", graphics_of(0x00));
    write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, 0});
    write_words(board, sprite_ram + 16, {5, 0, 100, 50, 0x0d});
    end_frame();
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 3}), pixel(100 - 96 - 1, 50));
}

// Each coin handler on its own byte lane: a lockout for each clear bit of the low ones, a count
// for each rising bit of the counters'. A write on the other lane changes nothing, but for the
// TC0220IOC's, which takes the high byte alone as the register's value.
TEST(TaitoF2, EachCoinHandlerLocksAndCountsOnItsLane) {
    struct Case {
        const char* game;
        u32 address;
        bool high_lane;
        u32 slots;
        bool other_lane_taken;
        u8 value;
        std::array<bool, 4> locked;
        std::array<u32, 4> counted;
    };
    for (const auto& [game, address, high_lane, slots, other_lane_taken, value, locked, counted] :
         {Case{"liquidk", 0x300008, false, 2, true, 0x05, {false, true}, {1, 0}},
          Case{"growl", 0x300004, false, 2, false, 0x0a, {true, false}, {0, 1}},
          Case{"footchmp",
               0x700006,
               false,
               4,
               false,
               0x5a,
               {true, false, true, false},
               {1, 0, 1, 0}},
          Case{"ninjak",
               0x30000e,
               true,
               4,
               false,
               0xa5,
               {false, true, false, true},
               {0, 1, 0, 1}}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const std::array<u32, COIN_SLOTS> before = coin_counts;
        std::array<bool, COIN_SLOTS> expected = coin_lockouts;
        board.write<u8>(high_lane ? address + 1 : address, 0xf0);  // the other lane
        if (other_lane_taken) expected[0] = expected[1] = true;    // 0xf0: both locked out
        EXPECT_EQ(coin_lockouts, expected);
        EXPECT_EQ(coin_counts, before);
        board.write<u16>(address, high_lane ? u16(value << 8) : value);
        for (u32 slot = 0; slot < slots; ++slot) {
            EXPECT_EQ(coin_lockouts[slot], locked[slot]) << "slot " << slot;
            EXPECT_EQ(coin_counts[slot] - before[slot], counted[slot]) << "slot " << slot;
        }
    }
}

// Drive Out's sound command is two nibbles in the high byte: word 0 says which comes next, word 1
// carries it; the high one raises the sound CPU's interrupt, which its read clears.
TEST(TaitoF2, DriveOutBuildsItsSoundCommandFromTwoNibbles) {
    BoardRig board("driveout");
    constexpr u32 command = 0x200000;
    board.write<u16>(command, 0x0000);
    board.write<u16>(command + 2, 0x0500);
    board.write<u8>(command + 3, 0x0f);  // the low byte alone does nothing
    board.write<u16>(command, 0x0100);
    board.write<u16>(command + 2, 0xfa00);
    EXPECT_EQ(board.read(0xa000, 1), 0xa5);
}

// Thunder Fox's two TC0100SCNs: the backgrounds of both chips merge by their priorities, chip 1's
// going first where its priority is not above chip 0's, and the text of the chip whose text
// priority is the higher (chip 0's on a tie) lies on top. Each layer holds one solid tile of its
// own colour, where the four overlap at (15, 40); the texts overlap at (46, 56).
TEST(TaitoF2, ThunderFoxMergesTheLayersOfItsTwoChipsByPriority) {
    constexpr u32 chips[2] = {0x400000, 0x500000};
    constexpr u32 priority_registers = 0x800000;  // on the high byte lane
    struct Case {
        u8 r4, r5, r8, r9;
        bool chip0_swapped;
        u32 background;  // the colour on top
        u32 text;
    };
    for (const auto& [r4, r5, r8, r9, swapped, background, text] :
         {Case{0x00, 0x00, 0x00, 0x00, false, 2, 5}, Case{0x00, 0x00, 0x10, 0x11, false, 4, 6},
          Case{0x00, 0x20, 0x00, 0x13, false, 4, 5}, Case{0x00, 0x00, 0x00, 0x00, true, 1, 5},
          Case{0x20, 0x00, 0x10, 0x00, false, 2, 5}}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "registers 4, 5, 8, 9: " << int(r4) << " " << int(r5) << " "
                     << int(r8) << " " << int(r9) << (swapped ? ", chip 0 swapped" : ""));
        BoardRig board("thundfox", graphics_of(0x00));
        for (const auto& [n, value] : {std::pair{4u, r4}, {5u, r5}, {8u, r8}, {9u, r9}}) {
            board.write<u16>(priority_registers + 2 * n, u16(value << 8));
        }
        // Tile c of colour c at row 4, column 4 of each background: chip 0's 1 and 2, chip 1's 3
        // and 4.
        for (u32 chip = 0; chip < 2; ++chip) {
            for (u32 layer = 0; layer < 2; ++layer) {
                const u16 c = u16(1 + 2 * chip + layer);
                fill_element(int(1 + chip), c, 1);
                const u32 tile = chips[chip] + 2 * (0x4000 * layer + 2 * (64 * 4 + 4));
                write_words(board, tile, {c, c});
            }
            // Character 1 all pen 3, at row 6, column 8 of the text in colour 5 or 6.
            for (u32 row = 0; row < 8; ++row) {
                board.write<u16>(chips[chip] + 2 * (0x3000 + 8 + row), 0xffff);
            }
            board.write<u16>(chips[chip] + 2 * (0x2000 + 64 * 6 + 8), u16((5 + chip) << 8 | 1));
        }
        if (swapped) board.write<u16>(chips[0] + 0x20000 + 2 * 6, 0x0008);
        board.draw();
        EXPECT_EQ(board.color_at(15, 40), background * 16 + 1);
        EXPECT_EQ(board.color_at(46, 56), text * 16 + 3);
    }
}

// Dead Connection's TC0480SCP: the layer-order word's entry, from control word 15 bits 2-4, names
// the backgrounds from bottom to top; and a sprite hides behind the background drawn in each place
// when its group's priority is below that background's (layer 0's from register 4's high nibble,
// 1's and 2's from register 5, 3's from register 4's low nibble).
TEST(TaitoF2, TheScpLayerOrderAndPrioritiesPlaceTheSprites) {
    constexpr u32 scp = 0x400000;
    constexpr u32 control = 0x430000;
    constexpr u32 priority_registers = 0x500000;
    constexpr u32 sprites = 0x200000;
    constexpr u16 tops[8] = {3, 0, 1, 2, 0, 3, 2, 1};
    for (u16 order = 0; order < 8; ++order) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        BoardRig board("deadconx", graphics_of(0x00));
        for (u32 n = 0; n < 4; ++n) {
            board.write<u16>(control + 2 * (8 + n), 0x007f);  // unzoomed
            fill_element(1, 1 + n, 1);
            for (u32 tile = 0; tile < 32 * 32; ++tile) {
                write_words(board, scp + 2 * (0x800 * n + 2 * tile), {u16(1 + n), u16(1 + n)});
            }
        }
        board.write<u16>(control + 2 * 15, u16(order << 2));
        board.draw();
        EXPECT_EQ(board.color_at(160, 120), (tops[order] + 1u) * 16 + 1);
    }

    struct Case {
        u16 order;
        u8 r4;
        bool shown;
    };
    // Only the lowest background, drawn opaque, marks the priority map.
    for (const auto& [order, r4, shown] :
         {Case{0, 0x00, true}, Case{0, 0x10, false}, Case{0, 0x01, true}, Case{4, 0x01, false},
          Case{4, 0x10, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "order " << order << ", register 4 " << std::hex << int(r4));
        BoardRig board("deadconx", graphics_of(0x00));
        for (u32 n = 0; n < 4; ++n) board.write<u16>(control + 2 * (8 + n), 0x007f);
        board.write<u16>(control + 2 * 15, u16(order << 2));
        board.write<u16>(priority_registers + 2 * 4, r4);
        fill_element(0, 5, 1);
        write_words(board, sprites, {0, 0, 0, 0x8000, 0, 0});
        write_words(board, sprites + 16, {5, 0, 100, 50, 3});
        end_frame();
        board.draw();
        if (shown) {
            EXPECT_EQ(board.color_at(8, 58), 3 * 16 + 1u);
        } else {
            EXPECT_NE(board.color_at(8, 58), 3 * 16 + 1u);
        }
    }
}

// A lone sprite's size from its zoom bytes, (256 - z) >> 4 pixels each way; a zoomed chain's tiles
// touch without gaps, the c-th at origin + ((c x (256 - z) + 12) >> 4).
TEST(TaitoF2, ZoomedSpritesAndChainsTakeTheirSizesFromTheZoomBytes) {
    struct Case {
        u16 zoom;  // y zoom in the high byte, x zoom in the low
        bool chained;
        Rectangle extent;  // of the sprite's colour: one sprite, or a chain of two columns
    };
    // At x 1, y 50 on the screen.
    for (const auto& [zoom, chained, extent] :
         {Case{0x0000, false, Rectangle{1, 16, 50, 65}},
          Case{0x8080, false, Rectangle{1, 8, 50, 57}},
          Case{0x00c0, false, Rectangle{1, 4, 50, 65}},
          Case{0x0000, true, Rectangle{1, 32, 50, 65}},
          // 256 - 0x50 = 176: tiles at 0 and (176 + 12) >> 4 = 11, the second
          // ((352 + 12) >> 4) - 11 = 11 wide.
          Case{0x0050, true, Rectangle{1, 22, 50, 65}}}) {
        SCOPED_TRACE(testing::Message() << std::hex << zoom << (chained ? ", chained" : ""));
        BoardRig board("liquidk", graphics_of(0x00));
        fill_element(0, 5, 1);
        fill_element(0, 6, 1);
        write_words(board, sprite_ram, {0, 0, 0, 0x8000, 0, 0});
        if (chained) {
            write_words(board, sprite_ram + 16, {5, zoom, 100, 50, 0x0803});
            write_words(board, sprite_ram + 32, {6, zoom, 0, 0, 0x0803 | 0xc000});
        } else {
            write_words(board, sprite_ram + 16, {5, zoom, 100, 50, 0x0003});
        }
        end_frame();
        board.draw();
        EXPECT_EQ(board.extent_of(3 * 16 + 1), extent);
    }
}

// An empty second area, whose first entry's words 3 and 5 are 0, is never where a frame's list
// starts: the frame after a control entry chose it starts in the first area again. A control
// entry switches the area for the rest of the walk.
TEST(TaitoF2, AnEmptySecondAreaFallsBackToTheFirst) {
    BoardRig board("liquidk", graphics_of(0x00));
    write_words(board, sprite_ram, {5, 0, 100, 50, 3});                 // sprite 5
    write_words(board, sprite_ram + 16, {0, 0, 0, 0x8000, 0, 0x0001});  // on in the second area
    write_words(board, sprite_ram + 0x8020, {6, 0, 120, 50, 4});        // entry 2 there
    end_frame();
    end_frame();
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 3}), pixel(1, 50));
    EXPECT_EQ(corner_of({.set = 0, .code = 6, .color = 4}), pixel(21, 50));

    // The second area's first entry a control that keeps it: the list starts there.
    write_words(board, sprite_ram + 0x8000, {0, 0, 0, 0x8000, 0, 0x0001});
    end_frame();
    end_frame();
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 3}), nowhere);
    EXPECT_EQ(corner_of({.set = 0, .code = 6, .color = 4}), pixel(21, 50));
}
// The screens without a TC0360PRI stack their layers in their own orders: backgrounds, sprites,
// text (Final Blow); sprites under everything (Yuu-yu no Quiz de GO!GO!); sprites alone (SSI).
TEST(TaitoF2, EachPlainScreenStacksItsLayersInItsOrder) {
    struct Case {
        const char* game;
        u32 sprites;
        u32 scn;
        u16 colour;  // the sprite's colour byte, and the colour it is drawn in
        u32 drawn;
        bool text;  // a solid character over the sprite's corner
        bool shown;
    };
    for (const auto& [game, sprites, scn, colour, drawn, text, shown] :
         {Case{"finalb", 0x900000, 0x800000, 0x0c, 3, false, true},
          Case{"finalb", 0x900000, 0x800000, 0x0c, 3, true, false},
          Case{"yuyugogo", 0x900000, 0x800000, 3, 3, false, false},
          Case{"ssi", 0x800000, 0x600000, 3, 3, false, true}}) {
        SCOPED_TRACE(testing::Message() << game << (text ? ", under text" : ""));
        BoardRig board(game, graphics_of(0x00));
        fill_element(1, 0, 1);  // both backgrounds solid
        if (text) {
            // Character 1 solid, at row 5, column 2: over (3, 50).
            for (u32 row = 0; row < 8; ++row)
                board.write<u16>(scn + 2 * (0x3000 + 8 + row), 0xffff);
            board.write<u16>(scn + 2 * (0x2000 + 64 * 5 + 2), 0x0001);
        }
        write_words(board, sprites, {0, 0, 0, 0x8000, 0, 0});
        write_words(board, sprites + 16, {5, 0, 100, 50, colour});
        end_frame();
        const int hide = std::string_view(game) == "finalb" ? 1
                         : std::string_view(game) == "ssi"  ? 3
                                                            : 3;
        EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = drawn}),
                  shown ? pixel(100 - 96 - hide, 50) : nowhere);
    }
}

}  // namespace
}  // namespace vesk
