// The Bally/Sente board and Gridlee against their hardware's description: the cartridge's banks
// as the expansion lays them out, the ADC's scaling, the sprites' order, facing and colours, the
// bitmap and sprites with Gridlee's screen flipped and not, the trackballs' counts, the tone, and
// the ports where the program reads them.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "core/input_port.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/half_turn.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- The cartridge's banks ----------------------------------------------------------------------

// Each 8 KB piece of the program's region holds its own number (offset >> 13), where a ROM loads.
struct Pieces {
    std::set<u32> loaded;
    RomFiller filler() {
        return [this](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU1) return;
            for (u32 i = 0; i < bytes.size(); ++i) {
                const u32 at = file.entry->offset + i;
                bytes[i] = u8(at >> 13);
                loaded.insert(at >> 13);
            }
        };
    }
    u8 piece(u32 n) const { return loaded.contains(n) ? u8(n) : 0; }
};

// Bank n shows 8 KB piece n of the cartridge (from 0x10000) at 0xa000; at 0xc000 piece 8 + n where
// flags bit n is set and n < 6, else piece 14; at 0xe000 piece 15. Flags bit 7 exchanges the
// pieces of every 16 KB first.
TEST(BalsenteProbe, EachBankShowsThePiecesTheExpansionGivesIt) {
    struct Case {
        const char* game;
        u8 flags;
        u32 port;  // the bank select's address
    };
    for (const Case& c : {Case{"stocker", 0x00, 0x98a0}, Case{"minigolf", 0x3f, 0x98a0},
                          Case{"minigol2", 0x0c, 0x98a0}, Case{"nametune", 0xbf, 0x9f00}}) {
        SCOPED_TRACE(c.game);
        Pieces pieces;
        BoardRig board(c.game, pieces.filler());
        const auto piece = [&](u32 n) { return pieces.piece(8 + (bit(c.flags, 7) ? n ^ 1 : n)); };
        for (u32 n = 0; n < 8; ++n) {
            SCOPED_TRACE(n);
            board.write(c.port, u8(c.port == 0x9f00 ? n : n << 4));
            EXPECT_EQ(board.read(0xa000), piece(n));
            EXPECT_EQ(board.read(0xc000), piece(n < 6 && bit(c.flags, n) ? 8 + n : 14));
            EXPECT_EQ(board.read(0xe000), piece(15));
        }
    }
}

// The bank select's window 0x98a0-0x98bf and the palette select's 0x98c0-0x98df at their first and
// last addresses, and the addresses either side (0x989f, the random reset, does nothing; 0x98e0 is
// the watchdog): a bank n (data bits 4-6) shows piece 8 + n at 0xa000 on Stocker; a palette bank
// (data bits 0-1) gives a bitmap pixel of value 5 the pen bank x 256 + 5.
TEST(BalsenteProbe, TheBankAndPaletteSelectsAtTheirWindowsEnds) {
    Pieces pieces;
    BoardRig board("stocker", pieces.filler());
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    struct Select {
        u32 address;
        u8 data;
        u32 bank;  // the ROM bank, or the palette bank, that shows after the write
    };
    const Select banks[] = {
        {0x98a0, 0x30, 3}, {0x98bf, 0x50, 5}, {0x989f, 0x20, 5}, {0x98c0, 0x60, 5}};
    for (const Select& b : banks) {
        board.write(b.address, b.data);
        EXPECT_EQ(board.read(0xa000), pieces.piece(8 + b.bank)) << std::hex << b.address;
    }

    board.write(0x0800 + 37 * 128 + 20, 0x50);  // pixel (40, 37) is 5
    const Select palettes[] = {
        {0x98c0, 0x01, 1}, {0x98df, 0x02, 2}, {0x98bf, 0x03, 2}, {0x98e0, 0x03, 2}};
    for (const Select& p : palettes) {
        board.write(p.address, p.data);
        board.draw();
        EXPECT_EQ(board.color_at(40, 37), p.bank * 256 + 5) << std::hex << p.address;
    }
}

// Night Stocker's gun: its place (ports 8 and 9) is taken at line 64, and at each of the lines 64,
// 128, 192 and 256 it is shifted left by (line - 64) / 64 and kept to eight bits; port 2's bits 0-3
// at 0x9902 then read x bits 7 and 3 and y bits 6 and 3 of it ((x >> 4) & 8 | (x >> 1) & 4 |
// (y >> 6) & 2 | (y >> 3) & 1), bits 4-7 port 2's own. A frame ends where the vertical blank
// begins, below the 240 lines shown, so line 192's quarter (a shift of 2) stands between frames:
// x 0x13 and y 0x2c give 0x4c and 0xb0, so 0x06; x and y 0x22 give 0x88, so 0x0f; x 0x81 and y
// 0x41 give 0x04 and 0x04, so 0x00.
TEST(BalsenteProbe, NightStockersGunReadsItsQuartersBits) {
    const struct {
        u8 x, y, bits;
    } cases[] = {{0x13, 0x2c, 0x06}, {0x22, 0x22, 0x0f}, {0x81, 0x41, 0x00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.x) << ", " << int(c.y));
        BoardRig board("nstocker");
        set_analog(8, c.x);
        set_analog(9, c.y);
        board.run_frames(2);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        EXPECT_EQ(board.read(0x9902), (input_port_read(2) & 0xf0) | c.bits);
    }
}

// A machine reset puts the banks back to the first, and both ends of the link in master reset.
TEST(BalsenteProbe, AResetLeavesTheFirstBankAndAnEmptyLink) {
    Pieces pieces;
    BoardRig board("stocker", pieces.filler());
    board.write(0x98a0, 0x30);
    board.write(0x9a04, 0x00);
    board.run_frames(1);
    request_machine_reset();
    board.run_frames(1);
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    EXPECT_EQ(board.read(0xa000), pieces.piece(8));
    EXPECT_EQ(board.read(0x9a04) & 0x23, 0x02);
}

// The Z80's ACIA interrupts through its NMI only while bit 5 of the counter control is set: a byte
// received with the receive interrupt on is counted by the NMI routine once the bit is set.
TEST(BalsenteProbe, TheLinksNmiWaitsForCounterControlBit5) {
    constexpr int z80 = 1;
    BoardRig board(
        "stocker",
        region_with(REGION_TYPE_CPU2, {{0x0000, {0x31, 0xff, 0x5f, 0x18, 0xfe}},  // ld sp ; jr $
                                       {0x0066,
                                        {0xf5, 0x3a, 0x00, 0x20, 0x3c, 0x32, 0x00, 0x20, 0xf1, 0xed,
                                         0x45}}}));  // push af ; (0x2000) + 1 ; pop af ; retn
    board.write(0x2000, 0, z80);
    board.write(0x9a04, 0x00);
    board.write(0x6000, 0x80, z80);  // out of master reset, receive interrupts on
    board.out(0x08, 0x00, z80);
    board.write(0x9a05, 0x11);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x2000, z80), 0) << "bit 5 clear";
    board.out(0x08, 0x20, z80);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x2000, z80), 1);
}

// --- The ADC ------------------------------------------------------------------------------------

// The dial (port 7) is channel pair 6 and 7: the sign, and the magnitude of the value shifted left
// by the game's shift, moved 8 away from 0 and held to 255. Shift 32 reads channel 3 as it is.
TEST(BalsenteProbe, TheAdcScalesTheControlAsTheGameSays) {
    struct Case {
        const char* game;
        u8 value;
        u32 channel;
        u8 expected;
    };
    const Case cases[] = {
        {"gghost", 0xfd, 6, 0xff},  {"gghost", 0xfd, 7, 14},    {"stocker", 0x7f, 7, 135},
        {"stocker", 0x7f, 6, 0x00}, {"stocker", 0x80, 7, 136},  {"minigolf", 0x10, 7, 72},
        {"minigolf", 0x7f, 7, 255}, {"stompin", 0x9c, 3, 0x9c}, {"stocker", 0x00, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " value " << int(c.value) << " channel " << c.channel);
        BoardRig board(c.game);
        set_analog(7, c.value);
        board.run_frames(1);
        board.write(0x9000 + c.channel, 0);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x9400), c.expected);
    }
}

// --- The sprites --------------------------------------------------------------------------------

// Image 1's row 0 holds pixels 1 to 8, its row 15 pixels 9 to 15 and 1; the bitmap is pen 0, so a
// pixel p shows as colour p << 4 of bank 0.
RomFiller sprite_images() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::ranges::fill(bytes, 0);
        constexpr u8 rows[2][4] = {{0x12, 0x34, 0x56, 0x78}, {0x9a, 0xbc, 0xde, 0xf1}};
        for (u32 i = 0; i < 4 && 64 + 60 + i < bytes.size(); ++i) {
            bytes[64 + i] = rows[0][i];
            bytes[64 + 60 + i] = rows[1][i];
        }
        bytes[128] = 0x20;  // image 2: its first pixel is 2
    };
}

// A sprite's first line is y + 17; flip X reverses its row, flip Y starts from its last.
TEST(BalsenteProbe, SpritesFaceAsTheirFlagsSay) {
    struct Case {
        u8 flags;
        int first;  // the pixel shown at x, and the step along the row
        int step;
    };
    for (const Case& c : {Case{0x00, 1, 1}, Case{0x40, 8, -1}, Case{0x80, 9, 1}}) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags));
        BoardRig board("stocker", sprite_images());
        board.write_bytes(0x00e0, {c.flags, 0x01, 40, 100});
        board.draw();
        for (int k = 0; k < 8; ++k) {
            const u32 p = c.flags == 0x80 ? u32(k < 7 ? 9 + k : 1) : u32(c.first + c.step * k);
            EXPECT_EQ(board.color_at(100 + k, 57), p << 4) << "pixel " << k;
        }
    }
}

// A sprite at the edges: its columns run on round 256, as its eight-bit x counter does, so that a
// sprite across the right edge shows the rest of it at the left; its lines run on round 256 too,
// and only lines 16-239 show sprites. Image 1 has pixels 1-8 in row 0 and 9-15, 1 in row 15; each
// shows as its pixel << 4 over a clear bitmap.
TEST(BalsenteProbe, ASpriteAtEachEdgeShowsItsPart) {
    struct Case {
        const char* what;
        u8 flags, y, x;
        std::vector<std::pair<std::pair<int, int>, u32>> pixels;  // a place, and its pixel
    };
    const Case cases[] = {
        {"across the side edges",
         0x00,
         40,
         252,
         {{{252, 57}, 1}, {{255, 57}, 4}, {{0, 57}, 5}, {{3, 57}, 8}, {{4, 57}, 0}}},
        {"across the side edges, flip x",
         0x40,
         40,
         252,
         {{{252, 57}, 8}, {{255, 57}, 5}, {{0, 57}, 4}, {{3, 57}, 1}, {{4, 57}, 0}}},
        {"bottom edge: row 15 on the last line", 0x00, 207, 100, {{{100, 239}, 9}}},
        {"bottom edge, flip y", 0x80, 207, 100, {{{100, 239}, 1}, {{100, 224}, 9}}},
        // From 271, row r at 15 + r: row 1 on line 16, the first that shows sprites.
        {"top edge", 0x00, 254, 100, {{{100, 30}, 9}, {{100, 15}, 0}}},
        {"top edge, flip y", 0x80, 254, 100, {{{100, 30}, 1}, {{100, 15}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("stocker", sprite_images());
        board.write_bytes(0x00e0, {c.flags, 0x01, c.y, c.x});
        board.draw();
        for (const auto& [place, p] : c.pixels) {
            EXPECT_EQ(board.color_at(place.first, place.second), p << 4)
                << place.first << "," << place.second;
        }
    }
}

// Entries 56-63 are drawn first, then 0-31, so entry 0 lies over entry 56; 32-55 are never drawn.
TEST(BalsenteProbe, SpritesAreDrawnFromEntry56) {
    BoardRig board("stocker", sprite_images());
    board.write_bytes(0x00e0, {0x00, 0x01, 40, 100});  // entry 56: pixel 1
    board.write_bytes(0x0000, {0x00, 0x02, 40, 100});  // entry 0: pixel 2
    board.write_bytes(0x00a0, {0x00, 0x01, 80, 30});   // entry 40
    board.draw();
    EXPECT_EQ(board.color_at(100, 57), 0x20u);
    EXPECT_EQ(board.color_at(101, 57), 0x20u) << "entry 56's pixel 2 shows beside";
    EXPECT_EQ(board.color_at(30, 97), 0u);
}

// Red, green and blue are the low nibbles of a colour's first three bytes, each nibble doubled.
TEST(BalsenteProbe, AColoursNibblesAreItsGuns) {
    BoardRig board("stocker");
    board.write_bytes(0x8000 + 4 * 5, {0xf3, 0x0a, 0x5c, 0xff});
    EXPECT_EQ(palette_get_color(5), (Rgb{0x33, 0xaa, 0xcc}));
}

// Gridlee's colour i is the low nibbles of the red, green and blue PROMs' bytes i, each doubled.
TEST(BalsenteProbe, GridleesColoursComeFromItsThreePROMs) {
    BoardRig board("gridlee");
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    ASSERT_EQ(prom.size(), 0x1800u);
    for (const u32 i : {0u, 0x35u, 0x7ffu}) {
        const auto gun = [&](u32 at) { return u8((prom[at] & 0x0f) * 0x11); };
        EXPECT_EQ(palette_get_color(i), (Rgb{gun(i), gun(0x800 + i), gun(0x1000 + i)})) << i;
    }
}

// Shrike Avenger's 6809 reads 0 at shared offset 0 and 0xaa at offset 9, whatever they hold; the
// others give the low byte the 68000 wrote.
TEST(BalsenteProbe, ShrikesSharedWordsAsThe6809ReadsThem) {
    BoardRig board("shrike");
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const int m68k = 2;
    for (const u32 offset : {0u, 9u, 3u}) board.write<u16>(0x010000 + 2 * offset, 0x1234, m68k);
    EXPECT_EQ(board.read(0x9e00), 0x00);
    EXPECT_EQ(board.read(0x9e09), 0xaa);
    EXPECT_EQ(board.read(0x9e03), 0x34);
    board.write(0x9e05, 0x77);
    EXPECT_EQ(board.read<u16>(0x010000 + 2 * 5, m68k), 0x0077);
}

// --- Sound --------------------------------------------------------------------------------------

TEST(BalsenteProbe, TheSynthesizersAndGridleesSoundHaveTheirLevels) {
    {
        BoardRig board("stocker");
        expect_channel_levels({{{"CEM3394", 90}}});
    }
    BoardRig board("gridlee");
    expect_channel_levels({{{"Gridlee custom", 100}, {"Sample #", 40}}});
}

// The tone is a square wave of data x 5 Hz, volume << 6 high and 0 low; a step of 0 stops it.
TEST(BalsenteProbe, GridleesToneIsASquareWaveOfFiveHertzAStep) {
    BoardRig board("gridlee");
    fake_host.keep_samples = true;
    board.write(0x9828 + 0x11, 100);
    board.write(0x9828 + 0x10, 20);
    heard(board, 1);
    const Waveform wave = heard(board, 60);
    int rises = 0;
    for (size_t i = 1; i < wave.samples.size(); ++i)
        rises += wave.samples[i - 1] <= 0 && wave.samples[i] > 0;
    EXPECT_NEAR(rises, 100, 2) << "100 Hz over a second";
    const auto [low, high] = std::ranges::minmax(wave.samples);
    EXPECT_EQ(low, 0);
    EXPECT_NEAR(high, 100 << 6, 64);
    board.write(0x9828 + 0x10, 0);
    heard(board, 1);
    const Waveform still = heard(board, 10);
    const auto [least, most] = std::ranges::minmax(still.samples);
    EXPECT_EQ(least, most) << "no tone";
    fake_host.keep_samples = false;
}

// --- Gridlee's layers ---------------------------------------------------------------------------

// The bitmap's pixel (x, y) shows at (255 - x, 239 - y) flipped, in bank colours 16-31; a sprite's
// pixel at line y + 17 and x, flipped at line 239 - line and x ^ 0xff, in colours 0-15.
TEST(BalsenteProbe, GridleesBitmapAndSpritesTurnWithTheScreen) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        BoardRig board("gridlee", sprite_images());
        board.write(0x9200, 3);  // bank 3: colours 96-127
        board.write(0x9070, flipped ? 1 : 0);
        board.write(0x0800 + 50 * 128 + 20, 0x5a);  // pixels (40, 50) and (41, 50)
        board.write_bytes(0x0000 + 4 * 7, {0x01, 0x00, 100, 30});
        board.draw();
        const auto at = [&](int x, int y) {
            return flipped ? board.color_at(x ^ 0xff, 239 - y) : board.color_at(x, y);
        };
        EXPECT_EQ(at(40, 50), 96u + 16 + 5);
        EXPECT_EQ(at(41, 50), 96u + 16 + 10);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(at(30 + k, 117), 96u + 1 + u32(k)) << "pixel " << k;
    }
}

// The whole Gridlee picture, the bitmap in noise and sprites near the top and the bottom, upright
// and flipped, against the upright one turned half round: the sprites' lines above 16 that the
// upright screen hides are its top lines, so the flipped screen hides its bottom ones.
TEST(BalsenteProbe, GridleesFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_half_turns(
        {"gridlee",
         {{"bitmap", [](BoardRig& b) { write_noise(b, 0x0800, 0x7800, 1); }},
          {"sprites",
           [](BoardRig& b) {
               // Lines y + 17: from 5 (the top 11 hidden), 120 and 230 (the last 6 off
               // the bottom).
               for (const auto& [n, y, x] :
                    {std::tuple{0u, 244, 40}, {1u, 103, 100}, {2u, 213, 200}, {3u, 0, 250}}) {
                   b.write_bytes(4 * n, {u8(1 + n), 0x00, u8(y), u8(x)});
               }
           }}},
         [](BoardRig& b, bool on) { b.write(0x9070, on); },
         [](BoardRig& b) {
             for (u32 i = 0; i < 0x800; ++i) b.write(i, 0);
         },
         patterned_rom,
         true});
}

// A move of one either way leaves the count as it stood; a longer move adds its size to the total,
// and a move back sets bit 4. Flipped, player 2's trackball is read.
TEST(BalsenteProbe, GridleesTrackballsCountTheirMoves) {
    struct Step {
        u8 value;
        u8 expected;
    };
    BoardRig board("gridlee");
    for (const Step& s :
         {Step{14, 14}, Step{9, 0x13}, Step{10, 0x13}, Step{8, 0x13}, Step{12, 0x06}}) {
        SCOPED_TRACE(int(s.value));
        set_analog(0, s.value);
        EXPECT_EQ(board.read(0x9500), s.expected);
    }
    board.write(0x9070, 1);
    set_analog(2, 0x30);
    EXPECT_EQ(board.read(0x9500), 0x0a) << "total 0x16 + 36, from player 2's";
}

// --- After a state load -------------------------------------------------------------------------

// What a write fills (the expanded bitmap, the kept tiles and backgrounds; a tile's colour where
// it has one) shows after a state
// load as the saved run showed it, though the RAM was written otherwise since.
TEST(BalsenteProbe, ALoadedStateShowsThePictureItSaved) {
    struct Case {
        const char* game;
        u32 address;
        bool word;
        u8 since = 0xa7;  // written after the save
    };
    for (const Case& c : {Case{"stocker", 0x0800 + 50 * 128 + 20, false},
                          Case{"gridlee", 0x0800 + 50 * 128 + 20, false},
                          Case{"tapper", 0xf000 + 2 * (7 * 32 + 5) + 1, false},
                          Case{"wacko", 0xf800 + 2 * (7 * 32 + 5) + 1, false},
                          Case{"crater", 0xe800 + 3 * 32 + 5, false, 0x00},
                          Case{"journey", 0xf800 + 2 * (7 * 32 + 5) + 1, false},
                          Case{"xenophob", 0x070000 + 4 * (7 * 32 + 5) + 2, true},
                          Case{"zwackery", 0x800000 + 2 * (7 * 32 + 5), true}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        const auto write = [&](u8 data) {
            if (c.word) {
                board.write<u16>(c.address, u16(data << 8 | data));
            } else {
                board.write(c.address, data);
            }
        };
        write(0x5a);
        board.draw();
        const std::vector<u32> saved = draw_picture();
        const std::vector<u8> state = state_image_save();
        write(c.since);
        board.draw();
        ASSERT_NE(draw_picture(), saved);
        ASSERT_TRUE(state_image_load(state));
        EXPECT_EQ(draw_picture(), saved);
    }
}

// --- The ports ----------------------------------------------------------------------------------

TEST(BalsenteProbe, EachPortIsReadWhereTheHandlersSay) {
    expect_port_reads("stocker", {{0x9900, 0}, {0x9901, 1}, {0x9902, 2}, {0x9903, 3}});
    expect_port_reads("gridlee", {{0x9502, 4}, {0x9503, 5}, {0x9600, 6}, {0x9700, 7}});
}

}  // namespace
}  // namespace vesk
