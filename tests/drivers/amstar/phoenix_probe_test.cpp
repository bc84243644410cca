// The Phoenix board and its relatives: the flipped screen of a cocktail cabinet against the
// upright one over noise, and the video RAM and registers at the edges of their windows.
//
// The screen flips with the second page, when the "Cabinet" switch says cocktail: both pages
// hold the same noise here, so that the second page's picture is the first one's turned half
// round, both layers and the background's scroll together.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"
#include "support/reset_probe.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr u32 videoram = 0x4000;
constexpr u32 videoreg = 0x5000;
constexpr u32 scroll = 0x5800;

void fill_both_pages(BoardRig& b, u64 seed) {
    for (const u8 page : {0, 1}) {
        b.write(videoreg, page);
        write_noise(b, videoram, 0x1000, seed);
    }
}

TEST(PhoenixHalfTurnProbe, ACocktailCabinetsSecondPageIsTheFirstTurnedHalfRound) {
    for (const char* game : {"phoenix", "pleiads", "survival"}) {
        for (const u64 seed : {1, 2}) {
            SCOPED_TRACE(testing::Message() << game << ", seed " << seed);
            BoardRig b(game);
            set_switches(3, 0x01);  // "Cabinet": cocktail
            fill_both_pages(b, seed);
            b.write(scroll, u8(37 * seed));
            b.write(videoreg, 0x00);
            const Picture upright = picture_of(b);
            b.write(videoreg, 0x01);
            expect_half_turn(upright, picture_of(b), game);
        }
    }
}

// Of each layer's 32 x 32 tiles only the first 26 rows (bytes below 0x340 of its kilobyte) are
// drawn from the page; the rest is work RAM. The screen's 208 lines show rows 0-25 upright and,
// turned with the y offset of 48, flipped: new bytes in rows 26-31, drawn again after a change of
// palette bank and back, change no pixel either way, while row 25 does: the background's column
// 31 (0xb3f) and the foreground's column 30 (0x33e; on Phoenix and Pleiads the screen's 248
// columns never show the unscrolled foreground's column 31).
TEST(PhoenixDecodeProbe, TheRowsPastTheScreensLastAreWorkRamThatNothingShows) {
    for (const char* game : {"phoenix", "pleiads", "survival"}) {
        for (const u8 page : {0, 1}) {
            SCOPED_TRACE(testing::Message() << game << (page ? ", flipped" : ", upright"));
            BoardRig b(game);
            set_switches(3, 0x01);  // "Cabinet": cocktail, flipped on the second page
            fill_both_pages(b, 5);
            b.write(videoreg, page);
            b.write(scroll, 93);
            const Picture before = picture_of(b);
            write_noise(b, videoram + 0x340, 0xc0, 6);
            write_noise(b, videoram + 0xb40, 0xc0, 7);
            b.write(videoreg, u8(page | 0x02));
            b.write(videoreg, page);
            EXPECT_EQ(picture_of(b).pens, before.pens) << "the rows past the screen's last show";
            for (const u32 last : {0x33eu, 0xb3fu}) {
                const Picture shown = picture_of(b);
                b.write(videoram + last, u8(b.read(videoram + last) ^ 0x5a));
                EXPECT_NE(picture_of(b).pens, shown.pens) << std::hex << "tile 0x" << last;
            }
        }
    }
}

// A machine reset in the middle of a run, both pages and the registers in noise: the tiles drawn
// after it come from the page, palette bank and flip the reset leaves. The other boards of this
// era that draw from a cache of their own: Naughty Boy's and Pop Flamer's character bitmap,
// Safari Rally's banked RAM, the Epos bitmap plotted by each write.
TEST(PhoenixResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const char* game : {"phoenix", "pleiads", "survival", "naughtyb", "popflame", "safarir",
                             "suprglob", "igmo"}) {
        expect_reset_keeps_caches({game, 1});
    }
}

// Each input window answers with its port from its first address to its last.
TEST(PhoenixDecodeProbe, EachInputWindowReadsItsPortToItsLastAddress) {
    for (const char* game : {"phoenix", "pleiads", "survival"}) {
        expect_port_reads(game, {{0x7000, 0}, {0x73ff, 0}, {0x7800, 2}, {0x7bff, 2}});
    }
    expect_port_reads("naughtyb", {{0xb000, 0}, {0xb7ff, 0}, {0xb800, 1}, {0xbfff, 1}});
}

// The video RAM at the first and last byte of each page, the page chosen at the register
// window's last address, and a write to the first address past it choosing nothing.
TEST(PhoenixDecodeProbe, EachPageAtItsEdgesAndTheRegisterWindowThatChoosesIt) {
    const CpuWindowCase cases[] = {
        // Page 0's first and last bytes (0x11, 0x12) are covered once 0x53ff, the register
        // window's last address, chooses page 1 and the same places take 0x21 and 0x22. A 0 at
        // 0x5400, past the window, leaves page 1 chosen: 0x23 lands beside 0x21 in it, and the
        // reads find page 1's three bytes.
        {"phoenix",
         {{0, 0x4000, 0x11},
          {0, 0x4fff, 0x12},
          {0, 0x53ff, 0x01},
          {0, 0x4000, 0x21},
          {0, 0x4fff, 0x22},
          {0, 0x5400, 0x00},
          {0, 0x4001, 0x23}},
         {{0, 0x4000, 0x21}, {0, 0x4fff, 0x22}, {0, 0x4001, 0x23}}},
        // Page 1 chosen at the window's first address takes 0x21; a 0 at its last address
        // chooses page 0 again, so 0x4000 reads page 0's 0x11.
        {"phoenix",
         {{0, 0x4000, 0x11},
          {0, 0x4fff, 0x12},
          {0, 0x5000, 0x01},
          {0, 0x4000, 0x21},
          {0, 0x53ff, 0x00}},
         {{0, 0x4000, 0x11}, {0, 0x4fff, 0x12}}},
        // Naughty Boy: the work RAM 0x4000-0x7fff and the two layers' RAM 0x8000-0x87ff and
        // 0x8800-0x8fff, each byte read back where it was written.
        read_back("naughtyb", {{0, 0x4000, 0x31},
                               {0, 0x7fff, 0x32},
                               {0, 0x8000, 0x33},
                               {0, 0x87ff, 0x34},
                               {0, 0x8800, 0x35},
                               {0, 0x8fff, 0x36}}),
    };
    expect_cpu_windows(cases);
}

// Every latch of the custom sound at the first and last address of its window and the first past
// it, each write a value of its own, read back from the latch as a saved state holds it: Phoenix's
// A and B (0x6000-0x63ff, 0x6800-0x6bff), Pleiads' A, B and C (C behind the video register at
// 0x5000-0x53ff), Naughty Boy's A, B and C (0xa000-0xa7ff, 0xa800-0xafff, 0x9000-0x97ff).
TEST(PhoenixDecodeProbe, EachSoundLatchHoldsWhatItsWindowWasLastGiven) {
    struct Write {
        u32 address;
        u8 value;
    };
    const struct {
        const char* game;
        const char* circuit;
        std::vector<Write> writes;
        u8 a, b, c;
    } cases[] = {
        {"phoenix", "phoenix sound", {{0x6000, 0x01}, {0x63ff, 0x02}, {0x6400, 0x03}}, 0x02, 0, 0},
        {"phoenix", "phoenix sound", {{0x6800, 0x04}, {0x6bff, 0x05}, {0x6c00, 0x06}}, 0, 0x05, 0},
        {"pleiads",
         "pleiads sound",
         {{0x6000, 0x01},
          {0x63ff, 0x02},
          {0x6400, 0x03},
          {0x6800, 0x04},
          {0x6bff, 0x05},
          {0x6c00, 0x06},
          {0x5000, 0x07},
          {0x53ff, 0x08},
          {0x5400, 0x09}},
         0x02,
         0x05,
         0x08},
        {"naughtyb",
         "pleiads sound",
         {{0xa000, 0x01},
          {0xa7ff, 0x02},
          {0xa800, 0x04},
          {0xafff, 0x05},
          {0xb000, 0x06},
          {0x9000, 0x07},
          {0x97ff, 0x08},
          {0x9800, 0x09}},
         0x02,
         0x05,
         0x08},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Write& w : c.writes) board.write(w.address, w.value);
        const std::vector<u8> image = state_image_save();
        const std::string circuit = std::string(c.circuit) + " 0 latch ";
        EXPECT_EQ(state_entry<u8>(image, circuit + "a"), c.a);
        EXPECT_EQ(state_entry<u8>(image, circuit + "b"), c.b);
        if (std::string_view(c.circuit) == "pleiads sound") {
            EXPECT_EQ(state_entry<u8>(image, circuit + "c"), c.c);
        }
    }
}

}  // namespace
}  // namespace vesk
