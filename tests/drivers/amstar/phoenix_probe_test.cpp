// The Phoenix board and its relatives: the flipped screen of a cocktail cabinet against the
// upright one over noise, and the video RAM and registers at the edges of their windows.
//
// The screen flips with the second page, when the "Cabinet" switch says cocktail: both pages
// hold the same noise here, so that the second page's picture is the first one's turned half
// round, both layers and the background's scroll together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "support/board_rig.h"
#include "support/half_turn.h"
#include "support/log_capture.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"
#include "support/reset_probe.h"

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
        {"phoenix",
         {{0, 0x4000, 0x11},
          {0, 0x4fff, 0x12},
          {0, 0x53ff, 0x01},
          {0, 0x4000, 0x21},
          {0, 0x4fff, 0x22},
          {0, 0x5400, 0x00},
          {0, 0x4001, 0x23}},
         {{0, 0x4000, 0x21}, {0, 0x4fff, 0x22}, {0, 0x4001, 0x23}}},
        {"phoenix",
         {{0, 0x4000, 0x11},
          {0, 0x4fff, 0x12},
          {0, 0x5000, 0x01},
          {0, 0x4000, 0x21},
          {0, 0x53ff, 0x00}},
         {{0, 0x4000, 0x11}, {0, 0x4fff, 0x12}}},
        {"naughtyb",
         {{0, 0x4000, 0x31},
          {0, 0x7fff, 0x32},
          {0, 0x8000, 0x33},
          {0, 0x87ff, 0x34},
          {0, 0x8800, 0x35},
          {0, 0x8fff, 0x36}},
         {{0, 0x4000, 0x31},
          {0, 0x7fff, 0x32},
          {0, 0x8000, 0x33},
          {0, 0x87ff, 0x34},
          {0, 0x8800, 0x35},
          {0, 0x8fff, 0x36}}},
    };
    expect_cpu_windows(cases);
}

// The sound latches B and C, which say in the log what they were given, at the first and last
// address of their windows and the first past each: Pleiads' B at 0x6800-0x6bff and C behind the
// video register at 0x5000-0x53ff; Naughty Boy's B at 0xa800-0xafff and C behind its video
// register at 0x9000-0x97ff, the scroll at 0x9800 beyond it.
TEST(PhoenixDecodeProbe, EachSoundLatchAtTheEdgesOfItsWindow) {
    struct Write {
        u32 address;
        u8 value;
        const char* logged;  // or nullptr
    };
    const struct {
        const char* game;
        std::vector<Write> writes;
    } cases[] = {
        {"pleiads",
         {{0x6800, 0x01, "pleiads_sound_control_b_w $01"},
          {0x6bff, 0x02, "pleiads_sound_control_b_w $02"},
          {0x6c00, 0x03, nullptr},
          {0x5000, 0x04, "pleiads_sound_control_c_w $04"},
          {0x53ff, 0x08, "pleiads_sound_control_c_w $08"},
          {0x5400, 0x0c, nullptr}}},
        {"naughtyb",
         {{0xa800, 0x01, "pleiads_sound_control_b_w $01"},
          {0xafff, 0x02, "pleiads_sound_control_b_w $02"},
          {0xb000, 0x03, nullptr},
          {0x9000, 0x04, "pleiads_sound_control_c_w $04"},
          {0x97ff, 0x08, "pleiads_sound_control_c_w $08"},
          {0x9800, 0x0c, nullptr}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Write& w : c.writes) {
            LogCapture log;
            board.write(w.address, w.value);
            const std::string text = log.text();
            if (w.logged) {
                EXPECT_NE(text.find(w.logged), std::string::npos) << std::hex << w.address;
            } else {
                EXPECT_EQ(text.find("pleiads_sound_control"), std::string::npos)
                    << std::hex << w.address;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
