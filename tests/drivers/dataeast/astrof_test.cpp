// Astro Fighter's board: each byte of the bitmap keeps the colour that the latch held when it was
// written; the colours from the PROM, the place of each byte flipped and not, and the ports.
#include <gtest/gtest.h>

#include "audio/pcm/samples.h"
#include "base/bits.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Byte 0x110 shows at x 8-15 of line 239, byte 0x210 at x 16-23.
TEST(Astrof, ABytesColourIsTheLatchsWhenItWasWritten) {
    BoardRig board("astrof");
    board.write(0x8003, 0x02);
    board.write(0x4110, 0xff);
    board.write(0x8003, 0x04);
    board.write(0x4210, 0x0f);
    board.draw();
    EXPECT_EQ(board.color_at(8, 239), 3u);
    EXPECT_EQ(board.color_at(15, 239), 3u);
    EXPECT_EQ(board.color_at(16, 239), 5u);  // bit 0 is the byte's first pixel
    EXPECT_EQ(board.color_at(20, 239), 4u);  // a clear bit takes the colour itself
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The colours, worked out from the PROM as the board's description gives them: from its first
// half, or its second with bit 2 of the second control; red full in every colour with bit 3. A
// PROM byte b gives red 0xc0 x bit 0 + 0x3f x bit 1, green the same of bits 2 and 3, blue of
// bits 4 and 5. Tomahawk 777 takes only the screen red from the control, and the first half.
TEST(Astrof, EachColourComesFromItsHalfOfThePromAndTheScreenRed) {
    const auto prom_byte = [](u32 i) { return u8(0x5a + 0x35 * i); };
    const RomFiller prom = [&](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = prom_byte(i);
    };
    const auto gun = [](u8 b, int low, bool full = false) {
        return u8(0xc0 * (bit(b, unsigned(low)) | full) +
                  0x3f * (bit(b, unsigned(low) + 1) | full));
    };
    const struct {
        const char* game;
        u8 control;
        u32 color;
        u32 prom_index;
        bool red;
    } cases[] = {
        {"astrof", 0x00, 5, 5, false},   {"astrof", 0x04, 5, 21, false},
        {"astrof", 0x08, 9, 9, true},    {"astrof", 0x0c, 15, 31, true},
        {"tomahawk", 0x04, 5, 5, false}, {"tomahawk", 0x08, 20, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " control " + std::to_string(c.control));
        BoardRig board(c.game, prom);
        board.write(0x8005, c.control);
        board.draw();
        const u8 b = prom_byte(c.prom_index);
        const Rgb color = palette_get_color(c.color);
        EXPECT_EQ(color.red, gun(b, 0, c.red));
        EXPECT_EQ(color.green, gun(b, 2));
        EXPECT_EQ(color.blue, gun(b, 4));
    }
}

// A byte at offset o lies in column o >> 8 of the unturned screen, its pixels from bit 0 on at
// x = 8 (o >> 8) and up, on line 255 - (o & 0xff); flipped (the cocktail switch set, control 1's
// bit 0), from x = 255 - 8 (o >> 8) down, on line o & 0xff. Tomahawk 777's latch gives its colour
// bit 4 from its bit 0.
TEST(Astrof, EachByteLandsWhereTheBoardPlotsIt) {
    const struct {
        const char* game;
        bool flipped;
        u8 latch;
        u32 set;    // the pen of a set bit
        int first;  // the pixel of bit 0
        int step;
        int line;
    } cases[] = {
        {"astrof", false, 0x06, 7, 8 * 0x13, 1, 255 - 0x45},
        {"astrof", true, 0x06, 7, 255 - 8 * 0x13, -1, 0x45},
        {"tomahawk", false, 0x03, 0x13, 8 * 0x13, 1, 255 - 0x45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + (c.flipped ? " flipped" : " upright"));
        BoardRig board(c.game);
        set_switches(2, 0x02);
        board.write(0x8004, c.flipped ? 1 : 0);
        board.write(0x8003, c.latch);
        board.write(0x4000 + 0x1345, 0x05);
        board.draw();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.color_at(c.first + c.step * i, c.line),
                      bit(0x05, unsigned(i)) ? c.set : c.set & ~1u)
                << "bit " << i;
        }
    }
}

// The two ports the program reads, each with a value of its own; the bits compared are those the
// board's description gives them (the vertical blank apart).
TEST(Astrof, EachPortReadsWhereItsHandlerReadsIt) {
    for (const char* game : {"astrof", "tomahawk"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int port = 0; port < 3; ++port) set_port(port, own_port_value(port));
        EXPECT_EQ(board.read(0xa000) & (game[0] == 'a' ? 0xff : 0x7f),
                  own_port_value(0) & (game[0] == 'a' ? 0xff : 0x7f));
        EXPECT_EQ(board.read(0xa001) & 0x7f, own_port_value(1) & 0x7f);
    }
}

// Astro Fighter's sounds on the edges of its two sample ports, from the board's description:
// 0x8006 bit 5 rising fires (sample 0, channel 0), bit 3 plays wave 1-4 (samples 2-5, by bits
// 0-1) looped on channel 2 while set, bit 4 rising the boss's fire (6, channel 2), bit 2 rising
// arms an explosion that the next write to 0x8007 plays on channel 1: the boss killed (10) with
// bit 2, hit (9) with bit 1, an enemy killed (1) with bit 0, else the player's death (8); 0x8007
// bit 3 rising takes fuel (7, channel 3). While the boss-kill sound plays, neither fire starts.
// Only the recordings a row names are present, so a channel plays only if one of them started.
TEST(Astrof, EachSampleWriteStartsItsRecordingOnItsChannel) {
    const struct {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        std::vector<int> present;
        int channel;
        bool playing;
    } cases[] = {
        {"fire", {{0x8006, 0x20}}, {0}, 0, true},
        {"fire held", {{0x8006, 0x20}, {0x8006, 0x00}}, {0}, 0, true},
        {"wave 3", {{0x8006, 0x0a}}, {4}, 2, true},
        {"not wave 1", {{0x8006, 0x0a}}, {2}, 2, false},
        {"the wave stopped", {{0x8006, 0x08}, {0x8006, 0x00}}, {2}, 2, false},
        {"the boss's fire", {{0x8006, 0x10}}, {6}, 2, true},
        {"the boss killed", {{0x8006, 0x04}, {0x8007, 0x04}}, {10}, 1, true},
        {"the boss hit", {{0x8006, 0x04}, {0x8007, 0x02}}, {9}, 1, true},
        {"an enemy killed", {{0x8006, 0x04}, {0x8007, 0x01}}, {1}, 1, true},
        {"the player's death", {{0x8006, 0x04}, {0x8007, 0x00}}, {8}, 1, true},
        {"no explosion unarmed", {{0x8007, 0x01}}, {1}, 1, false},
        {"the explosion taken once",
         {{0x8006, 0x04}, {0x8007, 0x00}, {0x8007, 0x01}},
         {1},
         1,
         false},
        {"fuel", {{0x8007, 0x08}}, {7}, 3, true},
        {"no fire while the boss dies",
         {{0x8006, 0x04}, {0x8007, 0x04}, {0x8006, 0x24}},
         {0, 10},
         0,
         false},
        {"fire once the boss-kill sound is gone",
         {{0x8006, 0x04}, {0x8007, 0x04}, {0x8006, 0x24}},
         {0},
         0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("astrof");
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        GameSamples set;
        set.samples.resize(11);
        for (const int n : c.present) {
            set.samples[size_t(n)] = GameSample{.smpfreq = 44100, .resolution = 16, .data = {}};
            set.samples[size_t(n)]->data.assign(44100, i16(4000));
        }
        sample_set_recordings(std::move(set));
        for (const auto& [address, data] : c.writes) board.write(address, data);
        EXPECT_EQ(sample_playing(c.channel), c.playing);
    }
}

}  // namespace
}  // namespace vesk
