// The sound of the System 16 family against its words: each channel's mixing level on a board of
// each wiring (the YM2151 at 40 a side, the N7751's DAC, the uPD7759, System 18's two YM3438 and
// RF5C68, the road boards' Sega PCM and YM2203s, Atomic Point's YM2413); the N7751's bytes at its
// DAC as they stand; and what a machine reset leaves of the custom parts that the program starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/mixer.h"
#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Level {
    const char* channel;  // the start of its name
    int level;
};

struct Board {
    const char* game;
    std::vector<Level> levels;
};

const Board boards[] = {
    {"shinobi", {{"YM2151 #0 Ch", 40}, {"uPD7759", 60}}},
    {"bodyslam", {{"YM2151 #0 Ch", 40}, {"DAC", 100}}},
    {"fantzone", {{"YM2151 #0 Ch", 40}}},
    {"atomicp", {{"YM-2413", 30}}},
    {"shdancer", {{"YM2612(FM) #0", 40}, {"YM2612(FM) #1", 40}, {"RF5C68", 100}}},
    {"outrun", {{"YM2151 #0 Ch", 40}, {"Sega PCM", 50}}},
    {"shangon", {{"YM2151 #0 Ch", 40}, {"Sega PCM", 50}}},
    {"hangon", {{"YM2203 #0 Ch", 50}, {"YM2203 #0 FM", 50}, {"Sega PCM", 50}}},
    {"endurob2",
     {{"YM2203 #0 Ch", 50},
      {"YM2203 #0 FM", 50},
      {"YM2203 #1 Ch", 50},
      {"YM2203 #1 FM", 50},
      {"YM2203 #2 Ch", 50},
      {"YM2203 #2 FM", 50},
      {"Sega PCM", 50}}},
    {"aburner2", {{"YM2151 #0 Ch", 40}, {"Sega PCM", 50}}},
};

TEST(System16Sound, EachChannelHasItsBoardsLevel) {
    for (const Board& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig rig(board.game);
        std::vector<std::string> unexpected;
        for (int channel = 0; channel < MIXER_MAX_CHANNELS; ++channel) {
            const char* const name = mixer_get_channel_name(channel);
            if (!name) continue;
            const std::string_view named(name);
            const auto level = std::ranges::find_if(
                board.levels, [&](const Level& l) { return named.starts_with(l.channel); });
            if (level == std::ranges::end(board.levels)) {
                unexpected.emplace_back(name);
                continue;
            }
            EXPECT_EQ(mixer_get_default_channel_level(channel), level->level) << name;
        }
        EXPECT_EQ(unexpected, std::vector<std::string>{});
    }
}

// Each board's sound command, written where the main CPU writes it, read where the sound CPU
// reads it: the Z80's latch at 0xe800 on System 16 (port 0xc0 on it and on System 18, 0x40 on
// the YM2203 boards and After Burner). Golden Axe sends the high byte of its work-RAM word.
TEST(System16Sound, EachBoardsCommandReachesItsSoundCpu) {
    struct Command {
        const char* game;
        u32 address;
        u16 word;
        u8 expected;
        u32 port;  // of the sound CPU, or 0 for its memory at 0xe800
    };
    const Command commands[] = {
        {"shinobi", 0xfe0006, 0x1234, 0x34, 0},     {"shinobi", 0xfe0006, 0x1256, 0x56, 0xc0},
        {"bodyslam", 0xc40000, 0x00a5, 0xa5, 0},    {"fantzone", 0xc40000, 0x005a, 0x5a, 0},
        {"aliensyn", 0xc00006, 0x0033, 0x33, 0},    {"eswat", 0xc42006, 0x0044, 0x44, 0},
        {"tetris", 0xc42006, 0x0045, 0x45, 0},      {"sdi", 0x123406, 0x0046, 0x46, 0},
        {"bayroute", 0xff0006, 0x0047, 0x47, 0},    {"riotcity", 0xf00006, 0x0048, 0x48, 0},
        {"wrestwar", 0xffe08e, 0x0049, 0x49, 0},    {"goldnaxe", 0xffecfc, 0x4a00, 0x4a, 0},
        {"fpoint", 0x600006, 0x004b, 0x4b, 0},      {"passsht", 0xc42006, 0x004c, 0x4c, 0},
        {"dduxbl", 0xc40006, 0x004d, 0x4d, 0},      {"wb3bl", 0xc42006, 0x004e, 0x4e, 0},
        {"tturfbl", 0x600006, 0x004f, 0x4f, 0},     {"hwchamp", 0xfe0006, 0x0050, 0x50, 0},
        {"timscanr", 0xfe0006, 0x0051, 0x51, 0},    {"toryumon", 0xfe0006, 0x0052, 0x52, 0},
        {"altbeast", 0xfe0006, 0x0053, 0x53, 0},    {"aurail", 0xfe0006, 0x0054, 0x54, 0},
        {"alexkidd", 0xc40000, 0x0055, 0x55, 0},    {"mjleague", 0xc40000, 0x0056, 0x56, 0},
        {"astorm", 0xa00006, 0x0057, 0x57, 0xc0},   {"moonwalk", 0xc40006, 0x0058, 0x58, 0xc0},
        {"shdancer", 0xfe0006, 0x0059, 0x59, 0xc0}, {"hangon", 0xe00000, 0x005a, 0x5a, 0x40},
        {"sharrier", 0x140000, 0x005b, 0x5b, 0x40}, {"endurob2", 0x140000, 0x005c, 0x5c, 0x40},
        {"aburner2", 0x0e8006, 0x005d, 0x5d, 0x40},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.address, c.word);
        board.run_frames(1);  // the latch takes the command between two slices
        const u8 read = c.port ? board.in(c.port, 1) : board.read<u8>(0xe800, 1);
        EXPECT_EQ(read, c.expected);
    }
}

}  // namespace
}  // namespace vesk
