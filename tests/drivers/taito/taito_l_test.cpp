#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 window0 = 0xc000;
constexpr u32 window0_select = 0xff04;

TEST(TaitoL, EveryWindowShowsThePaletteAfterResetAndEachSelectsItsOwnPage) {
    BoardRig board("plotting");
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(board.read(0xff04 + n), 0x80);

    board.write(window0, 0x5a);  // a colour's first byte
    board.write(0xff05, 0x80);   // window 1 shows the palette too
    EXPECT_EQ(board.read(0xd000), 0x5a);

    board.write(window0_select, 0x18);  // the first background's tile map
    EXPECT_EQ(board.read(window0), 0x00);
    board.write(window0, 0x33);
    board.write(window0_select, 0x80);
    EXPECT_EQ(board.read(window0), 0x5a);
    board.write(window0_select, 0x18);
    EXPECT_EQ(board.read(window0), 0x33);
}

// The values just outside the page table (0x13 and 0x20) as well as a far one: each shows the
// scratch page, and the first and last pages (0x14, 0x1f) and the palette (0x80) keep their own.
TEST(TaitoL, AWindowWithNoPageShowsAScratchPageThatNoPageShares) {
    for (const u8 outside : {0x42, 0x13, 0x20}) {
        SCOPED_TRACE(int(outside));
        BoardRig board("plotting");
        board.write(window0_select, outside);
        board.write(window0 + 0x10, 0x77);
        EXPECT_EQ(board.read(window0 + 0x10), 0x77);
        for (const u8 select : {0x14, 0x1b, 0x1f, 0x80}) {
            board.write(window0_select, select);
            EXPECT_EQ(board.read(window0 + 0x10), 0x00) << int(select);
        }
    }
}

// The chip's RAM is the whole of the picture: a state must hold every page of it.
TEST(TaitoL, AStateHoldsTheVideoChipsRam) {
    BoardRig board("plotting");
    board.write(window0_select, 0x1c);  // characters 512-639
    board.write(window0 + 0x123, 0xa5);
    board.write(window0_select, 0x19);
    const std::vector<u8> saved = state_image_save();

    board.write(window0, 0x11);
    board.write(window0_select, 0x1c);
    board.write(window0 + 0x123, 0x00);
    ASSERT_TRUE(state_image_load(saved));

    EXPECT_EQ(board.read(window0_select), 0x19);
    EXPECT_EQ(board.read(window0), 0x00);
    board.write(window0_select, 0x1c);
    EXPECT_EQ(board.read(window0 + 0x123), 0xa5);
}

// A text-layer character written into RAM is decoded, and the layer shows it; until the display
// is enabled the screen is pen 0 whatever the layers hold.
TEST(TaitoL, TheTextLayerShowsRamCharactersOnlyWhileTheDisplayIsOn) {
    BoardRig board("plotting");
    board.write(window0_select, 0x80);
    board.write_bytes(window0 + 2 * 0x13, {0xff, 0x0f});  // colour 0x13: white
    board.write(window0_select, 0x14);
    for (u32 i = 32; i < 64; ++i) board.write(window0 + i, 0xff);  // character 1: all pen 15
    board.write(window0_select, 0x1a);
    board.write_bytes(window0 + 2 * (64 * 4 + 5), {0x01, 0x10});  // column 5, row 4, colour 1
    board.draw();
    EXPECT_EQ(board.extent_of(0x1f), (Rectangle{320, -1, 240, -1}));

    board.write(0xfe04, 0x20);
    board.draw();
    EXPECT_EQ(board.extent_of(0x1f), (Rectangle{5 * 8 - 8, 5 * 8 - 1, 4 * 8, 4 * 8 + 7}));
}

// Every tile and sprite of the ROM solid in pen 15.
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0xff);
    } else {
        patterned_rom(file, bytes);
    }
}

// A sprite of the upper eight colours hides behind the first background only while bit 3 of the
// control register is clear; one of the lower eight never does.
TEST(TaitoL, ASpriteOfTheUpperColoursHidesBehindTheFirstBackground) {
    BoardRig board("plotting", solid_graphics);
    board.write(window0_select, 0x1b);
    board.write_bytes(window0, {0, 0, 0x08, 0, 100, 0, 100});      // colour 8 at (100, 100)
    board.write_bytes(window0 + 8, {0, 0, 0x07, 0, 160, 0, 100});  // colour 7 at (160, 100)
    board.write(0xfe04, 0x20);
    board.run_frames(1);  // the sprite list is copied at the end of a frame
    board.draw();
    EXPECT_EQ(board.color_at(108, 108), 15u);
    EXPECT_EQ(board.color_at(168, 108), 7u * 16 + 15);

    board.write(0xfe04, 0x28);
    board.draw();
    EXPECT_EQ(board.color_at(108, 108), 8u * 16 + 15);
}

// What the one-CPU boards' programs read of their controls: both YM2203 ports through each of the
// two data registers, and the rows at 0xa800-0xa802.
std::vector<u8> control_reads(BoardRig& board) {
    std::vector<u8> values;
    for (const u8 reg : {0x0e, 0x0f}) {
        for (const u32 data : {0xa001, 0xa003}) {
            board.write(0xa000, reg);
            values.push_back(board.read(data));
        }
    }
    for (u32 address = 0xa800; address <= 0xa802; ++address) values.push_back(board.read(address));
    return values;
}

// Every coin, start, stick and button of these games changes something that the program reads.
TEST(TaitoL, EveryControlOfTheOneCpuGamesReachesTheProgram) {
    for (const char* game : {"plotting", "puzznic", "horshoes", "palamed", "cachat"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(controls_out_of_reach<u8>(board, [&] { return control_reads(board); }),
                  std::vector<std::string>{});
    }
}

// American Horseshoes' handlers count the trackball's Y axis from port 4 and X from port 5.
TEST(TaitoL, HorseshoesTrackballSitsOnThePortsItsHandlersRead) {
    BoardRig board("horshoes");
    std::vector<u32> types;
    for (const InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START)
            types.push_back(0);
        else if (types.back() == 0)
            types.back() = input_type(entry.type);
    }
    ASSERT_EQ(types.size(), 6u);
    EXPECT_EQ(types[4], u32(IPT_TRACK_Y));
    EXPECT_EQ(types[5], u32(IPT_TRACK_X));
}

// A RAM character pixel by pixel: a row is four bytes; each pixel takes its two high planes from
// the second byte of a pair and its two low planes from the first, the leftmost pixel in bits 4
// and 0 of each byte, the fourth in bits 7 and 3, and the right four pixels from the second pair.
TEST(TaitoL, EveryRamCharacterRowDrawsThePensItsBitsGive) {
    struct Row {
        std::array<u8, 4> bytes;
        std::array<u8, 8> pens;
    };
    constexpr Row rows[] = {
        {{0x01, 0x00, 0x00, 0x00}, {1, 0, 0, 0, 0, 0, 0, 0}},
        {{0x10, 0x00, 0x00, 0x00}, {2, 0, 0, 0, 0, 0, 0, 0}},
        {{0x00, 0x01, 0x00, 0x00}, {4, 0, 0, 0, 0, 0, 0, 0}},
        {{0x00, 0x10, 0x00, 0x00}, {8, 0, 0, 0, 0, 0, 0, 0}},
        {{0x88, 0x88, 0x00, 0x00}, {0, 0, 0, 15, 0, 0, 0, 0}},
        {{0x42, 0x24, 0x00, 0x00}, {0, 9, 6, 0, 0, 0, 0, 0}},
        {{0x00, 0x00, 0x01, 0x80}, {0, 0, 0, 0, 1, 0, 0, 8}},
        {{0x00, 0x00, 0x20, 0x02}, {0, 0, 0, 0, 0, 6, 0, 0}},
    };
    BoardRig board("plotting", graphics_of(0x00));
    board.write(window0_select, 0x14);  // characters 0-127
    for (u32 r = 0; r < 8; ++r) {
        for (u32 i = 0; i < 4; ++i) board.write(window0 + 32 + 4 * r + i, rows[r].bytes[i]);
    }
    board.write(window0_select, 0x1a);
    board.write_bytes(window0 + 2 * (64 * 4 + 5), {0x01, 0x10});  // column 5, row 4, colour 1
    board.write(0xfe04, 0x20);
    board.draw();
    for (int r = 0; r < 8; ++r) {
        for (int x = 0; x < 8; ++x) {
            const u8 pen = rows[r].pens[size_t(x)];
            EXPECT_EQ(board.color_at(32 + x, 32 + r), pen ? 16u + pen : 0u)
                << "row " << r << ", pixel " << x;
        }
    }
}

// Red in the low nibble of a colour's first byte, green in its high nibble, blue in the low nibble
// of the second; each level times 17. Every colour is black until the program writes it.
TEST(TaitoL, AColourTakesItsLevelsFromItsNibbles) {
    struct Case {
        u8 first;
        u8 second;
        Rgb colour;
    };
    BoardRig board("plotting");
    EXPECT_EQ(palette_get_color(0x33), (Rgb{0, 0, 0}));
    board.write(window0_select, 0x80);
    for (const auto& [first, second, colour] :
         {Case{0x0f, 0x00, {0xff, 0, 0}}, Case{0xf0, 0x00, {0, 0xff, 0}},
          Case{0x00, 0x0f, {0, 0, 0xff}}, Case{0x21, 0xf3, {0x11, 0x22, 0x33}}}) {
        board.write_bytes(window0 + 2 * 0x33, {first, second});
        EXPECT_EQ(palette_get_color(0x33), colour) << std::hex << int(first) << " " << int(second);
    }
}

// A sprite where its entry puts it, facing as its flips say; the flipped screen mirrors its place
// about (304, 240) and turns it round. An x past 319 comes in from the left.
TEST(TaitoL, ASpriteLandsAndFacesAsTheScreenTurns) {
    struct Case {
        u16 x;
        u8 flips;
        bool screen_flipped;
        Rectangle corner;
    };
    for (const auto& [x, flips, screen_flipped, corner] :
         {Case{100, 0, false, pixel(100, 100)}, Case{100, 1, false, pixel(115, 100)},
          Case{100, 2, false, pixel(100, 115)}, Case{100, 0, true, pixel(204 + 15, 140 + 15)},
          Case{100, 1, true, pixel(204, 140 + 15)}, Case{0x1f8, 1, false, pixel(7, 100)}}) {
        SCOPED_TRACE(testing::Message() << "x " << x << ", flips " << int(flips)
                                        << (screen_flipped ? ", flipped" : ""));
        BoardRig board("plotting");
        board.write(window0_select, 0x1b);
        board.write_bytes(window0, {0x05, 0x00, 0x03, flips, u8(x), u8(x >> 8), 100});
        board.write(0xfe04, screen_flipped ? 0x30 : 0x20);
        board.run_frames(1);  // the sprite list is copied at the end of a frame
        EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 3}), corner);
    }
}

// What a bank write fills comes back with a load: the main CPU's program bank, the second CPU's,
// and the sound CPU's, each as the saved run had it, not as the run stood before the load.
TEST(TaitoL, ALoadBringsBackEveryBank) {
    struct Bank {
        const char* game;
        int cpu;
        u32 address;  // of the bank's select
        u8 first;
        u8 second;
        int bank;
        int region;
        u32 base;
        u32 size;
        u32 first_index;  // the bank the first value selects
    };
    constexpr int sound_cpu = 1;
    constexpr int second_cpu = 2;
    for (const auto& [game, cpu, address, first, second, bank, region, base, size, index] :
         {Bank{"fhawk", 0, 0xff08, 2, 3, 1, REGION_TYPE_CPU1, 0x10000, 0x2000, 2},
          Bank{"fhawk", second_cpu, 0xc000, 1, 2, 6, REGION_TYPE_CPU3, 0x10000, 0x4000, 1},
          Bank{"champwr", second_cpu, 0xf000, 1, 2, 6, REGION_TYPE_CPU3, 0x10000, 0x4000, 1},
          Bank{"raimais", sound_cpu, 0xf200, 2, 3, 7, REGION_TYPE_CPU2, 0x10000, 0x4000, 1}}) {
        SCOPED_TRACE(testing::Message() << game << ", bank " << bank);
        BoardRig board(game);
        board.write(address, first, cpu);
        const u8* const expected = bank_base(bank);
        ASSERT_EQ(expected, region_bytes(region).data() + base + index * size);
        const std::vector<u8> saved = state_image_save();
        board.write(address, second, cpu);
        ASSERT_NE(bank_base(bank), expected);
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(bank_base(bank), expected);
    }
}

// A reset in the middle of a run: every window shows the palette again, the interrupt vectors and
// enables are clear and the program bank is the first; the sound CPU's bank, which no reset
// sets, and the TC0140SYT, which has no reset, stay as the run left them.
TEST(TaitoL, AResetLeavesWhatItsStepsGive) {
    BoardRig board("raimais");
    constexpr int sound_cpu = 1;
    for (u32 n = 0; n < 4; ++n) board.write(window0_select + n, u8(0x14 + n));
    board.write_bytes(0xff00, {0x10, 0x20, 0x30, 0x07});
    board.write(0xff08, 2);
    board.write(0xf200, 3, sound_cpu);
    const u8* const sound_bank = bank_base(7);
    board.write(0x8c00, 0);  // a command's first two nibbles
    board.write(0x8c01, 1);
    board.write(0x8c01, 2);

    request_machine_reset();
    board.run_frames(2);
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(board.read(window0_select + n), 0x80) << n;
    for (u32 a = 0xff00; a <= 0xff03; ++a) EXPECT_EQ(board.read(a), 0) << std::hex << a;
    EXPECT_EQ(board.read(0xff08), 0);
    EXPECT_EQ(bank_base(1), region_bytes(REGION_TYPE_CPU1).data() + 0x10000);
    EXPECT_EQ(bank_base(7), sound_bank);
    board.write(0x8c00, 4);
    EXPECT_EQ(board.read(0x8c01), 0x01) << "the first half still waits";
}

// Every bit of each of the first six ports idles at a value of the port's own.
void give_ports_values_of_their_own() {
    constexpr u8 values[] = {0x11, 0x22, 0x44, 0x88, 0x5a, 0xa5};
    int port = -1;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) {
            ++port;
        } else if (port >= 0 && port < 6) {
            row->default_value = values[port] & row->mask;
        }
    }
    input_port_vblank_start();
}

// Each address where a board's handlers read a port gives the port they name: the second CPU's
// rows of the three-CPU boards, the multiplexer's selects 0-3 and 7, and the one-CPU boards' rows
// and YM2203 ports.
TEST(TaitoL, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Read {
        int cpu;
        u32 address;
        int mux;  // the select written to the address after it first, or -1
        int port;
    };
    struct Board {
        const char* game;
        std::vector<Read> reads;
    };
    constexpr int second_cpu = 2;
    const Board boards[] = {
        {"fhawk",
         {{second_cpu, 0xd000, -1, 0},
          {second_cpu, 0xd001, -1, 1},
          {second_cpu, 0xd002, -1, 2},
          {second_cpu, 0xd003, -1, 3},
          {second_cpu, 0xd007, -1, 4}}},
        {"champwr",
         {{second_cpu, 0xe000, -1, 0},
          {second_cpu, 0xe001, -1, 1},
          {second_cpu, 0xe002, -1, 2},
          {second_cpu, 0xe003, -1, 3},
          {second_cpu, 0xe007, -1, 4}}},
        {"raimais",
         {{0, 0x8800, 0, 0},
          {0, 0x8800, 1, 1},
          {0, 0x8800, 2, 2},
          {0, 0x8800, 3, 3},
          {0, 0x8800, 7, 4}}},
        {"kurikint",
         {{0, 0xa800, 0, 0},
          {0, 0xa800, 1, 1},
          {0, 0xa800, 2, 2},
          {0, 0xa800, 3, 3},
          {0, 0xa800, 7, 4}}},
        {"palamed", {{0, 0xa800, -1, 2}, {0, 0xa801, -1, 3}, {0, 0xa802, -1, 4}}},
    };
    for (const auto& [game, reads] : boards) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        give_ports_values_of_their_own();
        std::set<u8> values;
        for (const Read& read : reads) values.insert(u8(input_port_read(read.port)));
        ASSERT_EQ(values.size(), reads.size()) << "the fixture gives each port a value of its own";
        for (const auto& [cpu, address, mux, port] : reads) {
            if (mux >= 0) board.write(address + 1, u8(mux), cpu);
            EXPECT_EQ(board.read(address, cpu), u8(input_port_read(port)))
                << std::hex << address << " select " << mux;
        }
    }

    // The YM2203's ports A and B through each data register: ports 0 and 2 through the first,
    // 1 and 3 through the second on Plotting; 0 and 1 through the first, nothing through the
    // second on Palamedes.
    struct Ym {
        const char* game;
        int a0, b0, a1, b1;
    };
    for (const auto& [game, a0, b0, a1, b1] :
         {Ym{"plotting", 0, 2, 1, 3}, Ym{"puzznic", 0, 2, 1, 3}, Ym{"palamed", 0, 1, -1, -1},
          Ym{"cachat", 0, 1, -1, -1}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        give_ports_values_of_their_own();
        const auto through = [&](u8 reg, u32 data) {
            board.write(0xa000, reg);
            return board.read(data);
        };
        EXPECT_EQ(through(0x0e, 0xa001), u8(input_port_read(a0)));
        EXPECT_EQ(through(0x0f, 0xa001), u8(input_port_read(b0)));
        if (a1 >= 0) {
            EXPECT_EQ(through(0x0e, 0xa003), u8(input_port_read(a1)));
            EXPECT_EQ(through(0x0f, 0xa003), u8(input_port_read(b1)));
        }
    }
}

// Each layer's tile at its place and in its colour: upright at 8 times its column plus the
// layer's offset (background 0 28, background 1 38, the text -8) and 8 times its row; flipped, at
// the mirror of that place across the visible area (x 0-319, lines 16-239), turned, as the sprites
// are: every layer with a scroll of 0.
TEST(TaitoL, EachLayersTileLandsWhereItsOffsetsPutIt) {
    struct Layer {
        u8 page;
        int set;
        int offset;
    };
    constexpr Layer layers[] = {{0x18, 0, 28}, {0x19, 0, 38}, {0x1a, 2, -8}};
    for (const bool flipped : {false, true}) {
        for (const auto& [page, set, offset] : layers) {
            SCOPED_TRACE(testing::Message()
                         << "page " << std::hex << int(page) << (flipped ? ", flipped" : ""));
            BoardRig board("plotting", graphics_of(0x00));
            board.write(window0_select, page);
            board.write_bytes(window0 + 2 * (64 * 10 + 10), {0x01, 0x50});  // tile 1, colour 5
            board.write(0xfe04, flipped ? 0x30 : 0x20);
            const Rectangle corner =
                flipped ? pixel(319 - (80 + offset), 255 - 80) : pixel(80 + offset, 80);
            EXPECT_EQ(corner_of({.set = set, .code = 1, .color = 5}), corner);
        }
    }
}

// Fighting Hawk's sound bank follows the YM2203's port A: value b & 3 shows the sound ROM from
// 0xc000 + 0x4000b, bank 1 thus at 0x10000; the same value again changes nothing.
TEST(TaitoL, TheYm2203PortASwitchesTheSoundBank) {
    BoardRig board("fhawk");
    constexpr int sound_cpu = 1;
    const u8* const rom = region_bytes(REGION_TYPE_CPU2).data();
    const auto port_a = [&](u8 value) {
        board.write(0xf000, 0x07, sound_cpu);  // both ports outputs
        board.write(0xf001, 0xc0, sound_cpu);
        board.write(0xf000, 0x0e, sound_cpu);
        board.write(0xf001, value, sound_cpu);
    };
    for (const auto& [value, base] :
         {std::pair{u8(1), 0x10000u}, std::pair{u8(2), 0x14000u}, std::pair{u8(0x07), 0x18000u},
          std::pair{u8(0x0d), 0x10000u}}) {
        port_a(value);
        EXPECT_EQ(bank_base(7), rom + base) << int(value);
    }
}

// Champion Wrestler's samples: a start at (v << 16 | address byte << 8) plays to the first four
// zero bytes from 32 past it, two samples a byte at 8 kHz: here 36 bytes, 72 samples (9 ms), where
// a sample with no zeros after it plays on to the region's end.
TEST(TaitoL, AChampionWrestlerSampleEndsAtItsFourZeroBytes) {
    std::vector<u8> sound(0x80000, 0x77);  // every nibble a step
    std::fill_n(sound.begin() + 36, 4, 0);
    BoardRig board("champwr", patterned_rom_with({{"sound1.bin", sound}}));
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    constexpr int sound_cpu = 1;
    fake_host.keep_samples = true;
    const auto sounding = [&](u8 high, u8 middle) {
        board.write(0xc000, middle, sound_cpu);
        board.write(0xb000, high, sound_cpu);
        fake_host.samples.clear();
        board.run_frames(6);
        return std::ranges::count_if(fake_host.samples, [](i16 v) { return v != 0; });
    };
    const auto short_one = sounding(0, 0);
    const auto long_one = sounding(1, 0);
    // Six frames are 100 ms of the host's samples.
    const double nine_ms = double(fake_host.samples.size()) * 72 / 8000 * 10;
    EXPECT_NEAR(double(short_one), nine_ms, nine_ms * 0.15);
    EXPECT_GT(long_one * 10, i64(fake_host.samples.size()) * 9) << "all six frames";
}

// A background tile's number: its byte, then bits 0-1 of its attribute as bits 8-9, then the tile
// bank register that bits 2-3 name as bits 10 and up, taken round the tiles there are.
TEST(TaitoL, ABackgroundTileTakesTheBankItsAttributeNames) {
    struct Case {
        u32 bank;
        u8 value;
        u8 attribute;  // colour 5 in the high nibble
        u32 code;
    };
    for (const auto& [bank, value, attribute, code] :
         {Case{1, 1, 0x54, 0x401}, Case{3, 2, 0x5e, 0xa01}, Case{0, 3, 0x51, 0xd01}}) {
        SCOPED_TRACE(testing::Message()
                     << "bank " << bank << ", attribute " << std::hex << int(attribute));
        BoardRig board("plotting", graphics_of(0x00));
        board.write(0xfe00 + bank, value);
        board.write(window0_select, 0x18);
        board.write_bytes(window0 + 2 * (64 * 10 + 10), {0x01, attribute});
        board.write(0xfe04, 0x20);
        const u32 count = Machine->gfx[0]->element_count;
        EXPECT_EQ(corner_of({.set = 0, .code = code % count, .color = 5}), pixel(80 + 28, 80));
    }
}

// Each register of the main CPU's map at the first and last address of its row, with the
// neighbours' values of their own: the four character banks (0xfe00-0xfe03), the display control
// (0xfe04), the three interrupt vectors (0xff00-0xff02), the interrupt enables (0xff03), the four
// window selects (0xff04-0xff07) and the ROM bank (0xff08) read back what was written to them, and
// nothing written to one shows in another. A window's last byte (window 3: 0xfdff) lands in its
// page at 0xdff, read back through another window showing the same page.
TEST(TaitoL, EachRegisterReadsBackAtItsOwnAddress) {
    BoardRig board("plotting");
    const std::pair<u32, u8> registers[] = {
        {0xfe00, 0x01}, {0xfe01, 0x02}, {0xfe02, 0x03}, {0xfe03, 0x04}, {0xfe04, 0x20},
        {0xff00, 0x10}, {0xff01, 0x12}, {0xff02, 0x14}, {0xff03, 0x05}, {0xff04, 0x18},
        {0xff05, 0x19}, {0xff06, 0x1a}, {0xff07, 0x1b}, {0xff08, 0x03},
    };
    for (const auto& [address, value] : registers) board.write(address, value);
    for (const auto& [address, value] : registers) {
        EXPECT_EQ(board.read(address), value) << std::hex << address;
    }
    board.write(0xc000, 0x5a);  // window 0, page 0x18, first byte
    board.write(0xfdff, 0xa5);  // window 3, page 0x1b, last byte
    board.write(0xff05, 0x18);
    board.write(0xff06, 0x1b);
    EXPECT_EQ(board.read(0xd000), 0x5a);
    EXPECT_EQ(board.read(0xedff), 0xa5);
    EXPECT_EQ(board.read(0xfe00), 0x01) << "the byte past window 3 is the first character bank";
}

}  // namespace
}  // namespace vesk
