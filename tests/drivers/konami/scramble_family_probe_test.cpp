// The Scramble board and its relatives: every input port read where its board's PPI decoder or
// map reads it, the adapters of the boards that read their controls otherwise, the sound board's
// command and trigger, the filters (with the Time Pilot board's), and the inits that change a
// program.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "cpu/s2650/s2650.h"
#include "drivers/konami/sound_programs.h"
#include "drivers/namco/galaxian_video.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/state_entries.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

TEST(ScrambleFamilyProbe, EveryPortReadsWhereItsDecoderReadsIt) {
    // PPI 0's ports A, B and C at 8100-8102, and again at 8110.
    for (const char* game : {"scramble", "atlantis", "theend", "froggers", "triplep", "mariner"}) {
        expect_port_reads(game, {{0x8100, 0}, {0x8101, 1}, {0x8102, 2}, {0x8112, 2}});
    }
    // Lines 1 and 3 give the port: 8100, 8102, 8108; PPI 1's port B, the switches, at 8202.
    for (const char* game : {"mars", "devilfsh"}) {
        expect_port_reads(game, {{0x8100, 0}, {0x8102, 1}, {0x8108, 2}, {0x8202, 3}});
    }
    expect_port_reads("newsin7", {{0xc100, 0}, {0xc102, 1}, {0xc108, 2}, {0x8202, 3}});
    expect_port_reads("ckongs", {{0x7000, 0}});
    expect_port_reads("hotshock", {{0x8000, 0}, {0x8001, 1}, {0x8002, 2}, {0x8003, 3}});
    expect_port_reads("hunchbks", {{0x1500, 0}, {0x1501, 1}, {0x1502, 2}});
    expect_port_reads("hunchbks", {{S2650_IO_SENSE, 3, false, true}});
    expect_port_reads("cavelon", {{0x8100, 0}, {0x8101, 1}, {0x8102, 2}});
    // Line 1 on: e000, e002, e004.
    for (const char* game : {"frogger", "frogseg1"}) {
        expect_port_reads(game, {{0xe000, 0}, {0xe002, 1}, {0xe004, 2}});
    }
    expect_port_reads("froggrmc", {{0xa000, 0}, {0xa800, 1}, {0xb000, 2}});
    for (const char* game : {"scobra", "tazmania", "spdcoin", "anteater", "losttomb", "superbon",
                             "armorcar", "calipso", "rescue", "minefld"}) {
        expect_port_reads(game, {{0x9800, 0}, {0x9801, 1}, {0x9802, 2}});
    }
    // Line 2 on: a000, a004; the third port through its adapter.
    for (const char* game : {"stratgyx", "tazmani2"}) {
        expect_port_reads(game, {{0xa000, 0}, {0xa004, 1}});
    }
    expect_port_reads("tazmani2", {{0xa008, 2}});
    // Line 3 on: d000, d008, d010.
    for (const char* game : {"hustler", "billiard"}) {
        expect_port_reads(game, {{0xd000, 0}, {0xd008, 1}, {0xd010, 2}});
    }
    expect_port_reads("hustlerb", {{0xc100, 0}, {0xc101, 1}, {0xc102, 2}});
    // Line 4 on: b000, b010, b020; the switches on PPI 1's port B at b810.
    for (const char* game : {"amidar", "amigo"}) {
        expect_port_reads(game, {{0xb000, 0}, {0xb010, 1}, {0xb020, 2}, {0xb810, 3}});
    }
    for (const char* game : {"turtles", "600"}) {
        expect_port_reads(game, {{0xb000, 0}, {0xb010, 1}, {0xb020, 2}});
    }
}

// The adapters, from ports set to values of their own.
TEST(ScrambleFamilyProbe, EachAdapterMovesItsBitsWhereItsBoardPutsThem) {
    struct Read {
        u32 address;
        std::function<u8(const u8* p)> expected;
    };
    struct Case {
        const char* game;
        std::vector<std::pair<int, u8>> ports;
        std::function<void(BoardRig&)> before;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"stratgyx",
         {{2, 0x5a}, {3, 0xa5}, {4, 0x9e}},
         {},
         {{0xa008, [](const u8* p) { return u8((p[2] & 0xf9) | (p[4] & 3) << 1); }},
          {0xa808, [](const u8* p) { return u8((p[3] & 0xfc) | (p[4] >> 2 & 3)); }}}},
        {"ckongs",
         {{1, 0x6b}, {2, 0xd4}},
         {},
         {{0x7001, [](const u8* p) { return u8((p[1] & 0xfc) | (p[2] >> 1 & 3)); }},
          {0x7002, [](const u8* p) { return u8((p[2] & 0xf9) | (p[1] & 3) << 1); }}}},
        // The dial position 0x2d of bits 2-7 is table entry 0x08.
        {"darkplnt",
         {{1, 0x2d << 2 | 2}},
         {},
         {{0xa004, [](const u8*) { return u8(2 | 0x08 << 2); }}}},
        // Port C bit 4 chooses the dial of port 3, else port 4: its sign to bit 4, its low nibble
        // to bits 0-3, port 0's top three bits above.
        {"moonwar",
         {{0, 0xb7}, {3, 0x93}, {4, 0x2c}},
         [](BoardRig& b) {
             b.write(0x9803, 0x92);  // ports A and B in, C out
             b.write(0x9802, 0x10);
         },
         {{0x9800, [](const u8* p) { return u8(1 << 4 | (p[3] & 0x0f) | (p[0] & 0xe0)); }}}},
        {"moonwar",
         {{0, 0xb7}, {3, 0x93}, {4, 0x2c}},
         [](BoardRig& b) {
             b.write(0x9803, 0x92);
             b.write(0x9802, 0x00);
         },
         {{0x9800, [](const u8* p) { return u8((p[4] & 0x0f) | (p[0] & 0xe0)); }}}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        u8 values[8] = {};
        for (const auto& [number, value] : c.ports) {
            set_port(number, value);
            values[number] = value;
        }
        if (c.before) c.before(board);
        for (const Read& r : c.reads) {
            EXPECT_EQ(board.read(r.address), r.expected(values))
                << c.game << std::hex << " at " << r.address;
        }
    }
}

u8 swapped_low_bits(u8 b) { return u8((b & 0xfc) | (b & 1) << 1 | (b >> 1 & 1)); }

// The sound CPU waits with interrupts on and counts them in its RAM. Where the init exchanges
// bits 0 and 1 of the program's first 2 KB, they are stored exchanged.
RomFiller counting_program(u16 counter, bool exchanged) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU2 || file.entry->offset != 0) return;
        konami_z80_counters(counter).put_into(bytes);
        if (!exchanged) return;
        for (u8& b : bytes.first(std::min<size_t>(0x800, bytes.size()))) b = swapped_low_bits(b);
    };
}

// The command in PPI 1's port A, then port B's trigger bit high and low: the 7474 holds the
// interrupt until the sound CPU takes it, with vector 0xff; Frogger's board takes bit 0. The
// command reads at the second AY's port A (Frogger: the only AY's).
TEST(ScrambleFamilyProbe, TheTriggersFallInterruptsTheSoundCpuWithItsCommand) {
    struct Case {
        const char* game;
        u32 ppi1;  // its port A; B and control by the decoder's step
        u32 step;
        u8 trigger_bit;
        u16 counter;
        u32 ay_select, ay_data;
    };
    const Case cases[] = {{"scramble", 0x8200, 1, 0x08, 0x8000, 0x40, 0x80},
                          {"scobra", 0xa000, 1, 0x08, 0x8000, 0x40, 0x80},
                          {"amidar", 0xb800, 0x10, 0x08, 0x8000, 0x40, 0x80},
                          {"frogger", 0xd000, 2, 0x01, 0x4000, 0x80, 0x40},
                          {"hustler", 0xe000, 8, 0x01, 0x4000, 0x80, 0x40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, counting_program(c.counter, c.trigger_bit == 0x01));
        board.write(c.ppi1 + 3 * c.step, 0x80);  // all ports out
        board.write(c.ppi1, 0x5a);
        for (const u8 data : {c.trigger_bit, u8(0), u8(0), c.trigger_bit}) {
            board.write(c.ppi1 + c.step, data);
        }
        board.run_frames(2);
        EXPECT_EQ(board.read(c.counter, sound_cpu), 1) << "one fall, one interrupt";
        board.write(c.ppi1 + c.step, 0);
        board.run_frames(2);
        EXPECT_EQ(board.read(c.counter, sound_cpu), 2);
        board.out(c.ay_select, 14, sound_cpu);
        EXPECT_EQ(board.in(c.ay_data, sound_cpu), 0x5a);
    }
}

// The address of a write to 9000-9fff (Frogger's 6000-6fff, the Time Pilot sound board's
// 8000-8fff) chooses each output's capacitors:
// 220000 pF from the first of its two lines, 47000 pF from the second.
TEST(ScrambleFamilyProbe, TheAddressLinesChooseEachOutputsFilter) {
    struct Case {
        const char* game;
        u32 base;
        std::vector<int> first_lines;  // of outputs 0 on
    };
    const Case cases[] = {{"scramble", 0x9000, {6, 8, 10, 0, 2, 4}},
                          {"frogger", 0x6000, {6, 8, 10}},
                          {"timeplt", 0x8000, {6, 8, 10, 0, 2, 4}}};
    for (const Case& c : cases) {
        BoardRig board(c.game, z80_idle_program());
        for (const u32 offset : {0xfffu, 0x5a5u, 0xa5au, 0x000u}) {
            board.write(c.base + offset, 0, sound_cpu);
            const std::vector<u8> image = state_image_save();
            for (int channel = 0; channel < int(c.first_lines.size()); ++channel) {
                const int line = c.first_lines[size_t(channel)];
                const int farads =
                    (offset >> line & 1 ? 220000 : 0) + (offset >> (line + 1) & 1 ? 47000 : 0);
                const auto parts = state_entry<std::array<int, 4>>(
                    image, "stream " + std::to_string(channel) + " filter parts");
                EXPECT_EQ(parts, (std::array{1000, 5100, 0, farads}))
                    << c.game << std::hex << " offset " << offset << " output " << channel;
            }
        }
    }
}

// Triple Punch's one AY on the main CPU's ports: 01 selects, 00 writes, 01 reads.
TEST(ScrambleFamilyProbe, TriplePunchsAySitsOnTheMainCpusPorts) {
    BoardRig board("triplep");
    board.out(0x01, 2);
    board.out(0x00, 0x5b);
    EXPECT_EQ(board.in(0x01), 0x5b);
}

// The inits that change a program: Frogger's and its relatives' sound program with bits 0 and 1
// exchanged in its first 0x800 bytes, Hot Shocker's byte 0x2ef9, Mariner's 5800-67ff read from
// its ROM.
const RomFiller counted_programs =
    numbered_regions({REGION_TYPE_CPU1, REGION_TYPE_CPU2}, [](u32 at) { return u8(at); });

TEST(ScrambleFamilyProbe, TheInitsChangeTheProgramsWhereTheirBoardsSay) {
    for (const char* game : {"frogger", "froggers", "froggrmc", "hustler", "billiard"}) {
        SCOPED_TRACE(game);
        const BoardRig board(game, counted_programs);
        const std::span<const u8> sound = region_bytes(REGION_TYPE_CPU2);
        for (const u32 at : {0x000u, 0x001u, 0x002u, 0x7feu, 0x7ffu, 0x801u, 0x802u}) {
            EXPECT_EQ(sound[at], at < 0x800 ? swapped_low_bits(u8(at)) : u8(at)) << std::hex << at;
        }
    }
    {
        const BoardRig board("hotshock", counted_programs);
        EXPECT_EQ(region_bytes(REGION_TYPE_CPU1)[0x2ef9], 0xc9);
        EXPECT_EQ(region_bytes(REGION_TYPE_CPU1)[0x2efa], 0xfa);
    }
    BoardRig board("mariner", counted_programs);
    for (const u32 at : {0x5800u, 0x5a5au, 0x67ffu}) {
        EXPECT_EQ(board.read(at), region_bytes(REGION_TYPE_CPU1)[at]) << std::hex << at;
        board.write(at, u8(~board.read(at)));
        EXPECT_EQ(board.read(at), region_bytes(REGION_TYPE_CPU1)[at]) << "written " << at;
    }
}

// Each constructor's colours, colour table and palette of the Galaxian-family video.
TEST(ScrambleFamilyProbe, EachMachineTakesItsColoursAndPalette) {
    struct Case {
        const char* game;
        int colors;
        GalaxianPaletteInit* palette;
        int table = 32;
    };
    const Case cases[] = {
        {"scramble", 99, palette_init_galaxian_blue_bg},
        {"theend", 98, palette_init_galaxian},
        {"froggers", 99, palette_init_galaxian_deep_blue_bg},
        {"triplep", 98, palette_init_galaxian},
        {"mariner", 114, palette_init_mariner},
        {"ckongs", 98, palette_init_galaxian},
        {"mars", 98, palette_init_galaxian},
        {"devilfsh", 98, palette_init_galaxian},
        {"newsin7", 98, palette_init_galaxian},
        {"hotshock", 98, palette_init_galaxian},
        {"hunchbks", 98, palette_init_galaxian},
        {"cavelon", 98, palette_init_galaxian},
        {"frogger", 99, palette_init_galaxian_deep_blue_bg},
        {"froggrmc", 99, palette_init_galaxian_deep_blue_bg},
        {"scobra", 99, palette_init_galaxian_blue_bg},
        {"stratgyx", 106, palette_init_stratgyx},
        {"armorcar", 98, palette_init_galaxian},
        {"moonwar", 98, palette_init_moonwar},
        {"darkplnt", 34, palette_init_darkplnt, 160},
        {"tazmani2", 99, palette_init_galaxian_blue_bg},
        {"calipso", 99, palette_init_galaxian_blue_bg},
        {"rescue", 226, palette_init_galaxian_gradient_bg},
        {"minefld", 354, palette_init_minefld},
        {"hustler", 98, palette_init_galaxian},
        {"hustlerb", 98, palette_init_galaxian},
    };
    for (const Case& c : cases) {
        const BoardRig board(c.game);
        const MachineDescription& md = *Machine->mdesc;
        EXPECT_EQ(md.total_colors, c.colors) << c.game;
        EXPECT_EQ(md.color_table_len, c.table) << c.game;
        EXPECT_EQ(md.palette_init_fn, c.palette) << c.game;
    }
}

// The graphics ROMs whose address lines are crossed: byte i of the decoded region is the loaded
// byte at f(i), f as each board's description gives it (bit K of i is bK). Each set decoded from
// the bytes so moved, on its own, against the machine's.
u8 loaded_graphics(u32 r) { return u8(r * 167 + (r >> 7) * 29 + 11); }

const RomFiller numbered_graphics = numbered_regions({REGION_TYPE_GFX1}, loaded_graphics);

TEST(ScrambleFamilyProbe, EachCrossedGraphicsRomIsReadThroughItsLines) {
    const auto b = [](u32 i, int k) { return i >> k & 1; };
    struct Case {
        const char* game;
        std::function<u32(u32)> f;
    };
    const Case cases[] = {
        {"anteater",
         [=](u32 i) {
             return (i & ~0x640u) | (b(i, 4) ^ b(i, 9) ^ (b(i, 2) & b(i, 10))) << 6 |
                    (b(i, 2) ^ b(i, 10)) << 9 | (b(i, 0) ^ b(i, 6) ^ 1) << 10;
         }},
        {"rescue",
         [=](u32 i) {
             return (i & ~0x580u) | (b(i, 3) ^ b(i, 10)) << 7 | (b(i, 1) ^ b(i, 7)) << 8 |
                    (b(i, 0) ^ b(i, 8)) << 10;
         }},
        {"minefld",
         [=](u32 i) {
             const u32 x = b(i, 3) & b(i, 7), y = b(i, 0) ^ b(i, 5);
             return (i & ~0x2a0u) | (b(i, 3) ^ b(i, 7)) << 5 |
                    (b(i, 2) ^ b(i, 9) ^ (b(i, 0) & b(i, 5)) ^ (x & y)) << 7 | (y ^ x) << 9;
         }},
        {"losttomb",
         [=](u32 i) {
             const bool b1 = b(i, 1);
             return (i & ~0x580u) | (b1 ? b(i, 8) : b(i, 10)) << 7 |
                    (b1 ? b(i, 10) : b(i, 7)) << 8 | (b1 ? b(i, 7) : b(i, 8)) << 10;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const BoardRig board(c.game, numbered_graphics);
        constexpr u32 length = 0x2000;  // the region of these boards
        std::vector<u8> moved(length);
        for (u32 i = 0; i < length; ++i) moved[i] = loaded_graphics(c.f(i));
        for (int set = 0; set < 2; ++set) {
            const GraphicsDecodeEntry& entry = Machine->mdesc->gfx_decode_list[size_t(set)];
            const GfxPtr gfx = gfx_element_create(std::span<const u8>(moved).subspan(entry.start),
                                                  gfx_resolve_layout(*entry.layout, length));
            ASSERT_TRUE(gfx);
            int wrong = 0;
            for (u32 code = 0; code < gfx->element_count && wrong < 3; ++code) {
                for (int y = 0; y < gfx->height; ++y) {
                    for (int x = 0; x < gfx->width; ++x) {
                        // Stored as the machine's turn would draw it, as the layout probe reads.
                        const bool turned =
                            bool(Machine->orientation & ORIENT_SWAP_XY) != gfx->swapped();
                        const u8* const row =
                            gfx->pixels_of(code).data() + (turned ? x : y) * gfx->row_stride;
                        const int column = turned ? y : x;
                        const u32 own = gfx->packed() ? packed_pixel(row, column) : row[column];
                        if (decoded_pen(set, code, x, y) == own || wrong++ >= 3) continue;
                        ADD_FAILURE()
                            << "set " << set << " element " << code << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
