// The Blockade and VIC Dual boards, probed from their data sheets: the characters pixel by pixel
// in their colours, the palette bank each game starts with, and which edge of which sound port bit
// starts or stops each recording.
#include <gtest/gtest.h>

#include "audio/pcm/samples.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Blockade's characters: pixels 0-3 of a row from the top nibble of a byte in the first half of
// the region, 4-7 from the top nibble of the byte as far on in the second; the low nibbles are
// not seen. Pen 1 is the board's colour, pen 0 black.
TEST(BlockadeProbe, ACharactersRowTakesTheTopNibblesOfItsTwoHalves) {
    struct Case {
        const char* game;
        u32 half;
        Rgb color;
    };
    for (const Case& c : {Case{"blockade", 0x100, {0, 255, 0}},
                          {"comotion", 0x100, {255, 255, 255}},
                          {"blasto", 0x200, {255, 255, 255}},
                          {"hustle", 0x200, {0, 255, 0}}}) {
        SCOPED_TRACE(c.game);
        constexpr u32 code = 3;
        BoardRig board(c.game, graphics_with({{REGION_TYPE_GFX1, code * 8, {0xaf}},
                                              {REGION_TYPE_GFX1, c.half + code * 8, {0x5f}}}));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.write(0xe000 + 2 * 32 + 4, code);  // column 4, row 2
        board.draw();
        constexpr bool lit[8] = {true, false, true, false, false, true, false, true};
        for (int i = 0; i < 8; ++i) {
            const Rgb expected = lit[i] ? c.color : Rgb{0, 0, 0};
            EXPECT_EQ(palette_get_color(board.color_at(32 + i, 16)), expected) << "pixel " << i;
        }
    }
}

// The palette bank starts at 0, at 3 on Heiankyo and at 1 on Invinco, Digger and Tranquilizer
// Gun: a character of group g shows colour (bank << 3) | g, its set pixels in pen 2c + 1.
TEST(VicDualProbe, EachGameStartsWithItsPaletteBank) {
    for (const auto& [game, bank] : {std::pair{"frogs", 0u},
                                     {"heiankyo", 3u},
                                     {"invinco", 1u},
                                     {"digger", 1u},
                                     {"tranqgun", 1u},
                                     {"safari", 0u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const u32 video = game == std::string_view("safari") ? 0xe000 : 0x8000;
        constexpr u8 code = 0x45;  // group 2
        board.write(video, code);
        board.write(video + 0x800 + 8 * code, 0xa0);  // pixels 0 and 2 of row 0
        board.draw();
        const u32 color = bank << 3 | 2;
        EXPECT_EQ(board.color_at(0, 0), 2 * color + 1);
        EXPECT_EQ(board.color_at(1, 0), 2 * color);
        EXPECT_EQ(board.color_at(2, 0), 2 * color + 1);
    }
}

// The palette bank port 0x40 takes the data's two low bits: a character of group 2 shows colour
// (bank << 3) | 2 after each write, the higher bits ignored.
TEST(VicDualProbe, ThePaletteBankTakesTwoBits) {
    BoardRig board("frogs");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    constexpr u8 code = 0x45;  // group 2
    board.write(0x8000, code);
    board.write(0x8800 + 8 * code, 0xa0);  // pixels 0 and 2 of row 0
    for (const auto& [data, bank] :
         {std::pair{u8(0x03), 3u}, {u8(0xfe), 2u}, {u8(0x05), 1u}, {u8(0xfc), 0u}}) {
        board.out(0x40, data);
        board.draw();
        const u32 color = bank << 3 | 2;
        EXPECT_EQ(board.color_at(0, 0), 2 * color + 1) << int(data);
        EXPECT_EQ(board.color_at(1, 0), 2 * color) << int(data);
    }
}

// The recordings, each a short tone.
void recordings() {
    GameSamples set;
    for (int n = 0; n < 12; ++n) {
        GameSample sample{.smpfreq = 44100, .resolution = 16, .data = {}};
        sample.data.assign(44100, i16(4000));
        set.samples.push_back(std::move(sample));
    }
    sample_set_recordings(std::move(set));
}

// A write to a sound port, and the channels playing after it.
struct SoundWrite {
    u8 data;
    std::vector<int> playing;
};

struct SoundRow {
    const char* game;
    u32 port;
    std::vector<SoundWrite> writes;
};

// Each port's last value starts at 0. Depth Charge plays on rising bits, its sonar (3) looped
// until the bit falls; the others on falling bits, a looping one stopped as its bit rises.
// Pulsar's sample 8 plays on channel 0 and stops as bit 1 rises.
// clang-format off
const SoundRow sound_rows[] = {
    {"depthch",  0x04, {{0x01, {0}}, {0x0f, {0, 1, 2, 3}}, {0x07, {0, 1, 2}}}},
    {"invinco",  0x02, {{0xff, {}}, {0xfb, {0}}, {0x03, {0, 1, 2, 3, 4, 5}}}},
    {"invho2",   0x02, {{0xff, {}}, {0x7f, {5}}}},
    {"invds",    0x01, {{0xff, {}}, {0xf7, {1}}, {0xf3, {0, 1}}}},
    {"pulsar",   0x01, {{0xff, {}}, {0xfe, {0}}, {0x80, {0, 1, 2, 3, 4, 5, 6}}}},
    {"pulsar",   0x02, {{0xff, {}}, {0xfd, {0}}, {0xff, {}}, {0xf7, {10}}, {0xef, {11}},
                        {0xfe, {7}}}},
    {"carnival", 0x01, {{0xff, {}}, {0xfe, {9}}, {0xfa, {4, 9}}, {0xfe, {9}}, {0x1f, {1, 2, 7, 9}}}},
    {"carnival", 0x02, {{0xff, {}}, {0xfb, {0}}, {0xdb, {0, 8}}}},
};
// clang-format on

class VicDualSound : public testing::TestWithParam<SoundRow> {};

TEST_P(VicDualSound, EachBitsEdgeStartsOrStopsItsRecording) {
    const SoundRow& row = GetParam();
    BoardRig board(row.game);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    recordings();
    for (const SoundWrite& write : row.writes) {
        board.out(row.port, write.data);
        std::vector<int> playing;
        for (int channel = 0; channel < 12; ++channel) {
            if (sample_playing(channel)) playing.push_back(channel);
        }
        EXPECT_EQ(playing, write.playing) << "after " << int(write.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, VicDualSound, testing::ValuesIn(sound_rows), [](const auto& test) {
    return std::string(test.param.game) + "_" + std::to_string(test.param.port);
});

// A loaded state shows the cells, and the RAM characters, that the saved run showed, though the
// picture kept from frame to frame was drawn since from others.
TEST(StateProbe, ALoadedStateShowsTheSavedCells) {
    struct Case {
        const char* game;
        u32 cell;       // written with code 1, then code 2
        u32 character;  // RAM characters' row 0, or 0 where they are ROM
        int x, y;
    };
    for (const Case& c : {Case{"blockade", 0xe000, 0, 0, 0},
                          {"frogs", 0x8000, 0x8800, 0, 0},
                          {"airwolf", 0x8000 + 2 * 64 + 4, 0, 32 - 32, 16}}) {
        SCOPED_TRACE(c.game);
        // Character or tile 1 with its first pixel set, 2 clear.
        BoardRig board(
            c.game, graphics_with({{REGION_TYPE_GFX1, 8, {0x80}}, {REGION_TYPE_GFX3, 8, {0x80}}}));
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        if (c.character) board.write(c.character + 8, 0x80);  // character 1: one pixel
        board.write(c.cell, 1);
        board.draw();
        const u32 saved_pen = board.color_at(c.x, c.y);
        const std::vector<u8> image = state_image_save();
        board.write(c.cell, 2);
        if (c.character) board.write(c.character + 8, 0x00);
        board.draw();
        ASSERT_NE(board.color_at(c.x, c.y), saved_pen) << "the test's two cells look alike";
        ASSERT_TRUE(state_image_load(image));
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), saved_pen);
    }
}

}  // namespace
}  // namespace vesk
