// A probe of the recorded sound of the G80 vector and raster boards, Zaxxon, Congo Bongo, Turbo
// and Buck Rogers against their tables: which recording each write starts on which channel, looped
// or not, and which it stops; the speech boards' queues and status; and the mixing level of every
// channel of the boards of this family.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/pcm/samples.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// Sixty recordings of a level of their own, `seconds` long.
void recordings(double seconds) {
    GameSamples set;
    for (int n = 0; n < 60; ++n) {
        set.samples.emplace_back(
            GameSample{.smpfreq = 44100,
                       .resolution = 16,
                       .data = std::vector<i16>(size_t(seconds * 44100), i16(100 + n))});
    }
    sample_set_recordings(std::move(set));
}

struct Voice {
    int sample;
    bool loop;
    bool operator==(const Voice&) const = default;
};

void PrintTo(const Voice& voice, std::ostream* out) {
    *out << voice.sample << (voice.loop ? " looped" : "");
}

using Voices = std::map<int, Voice>;  // by the board's channel

// What each of the sample player's channels plays.
Voices playing() {
    const std::vector<u8> image = state_image_save();
    Voices voices;
    for (int mixer_channel = 0; mixer_channel < MIXER_MAX_CHANNELS; ++mixer_channel) {
        const char* const name = mixer_get_channel_name(mixer_channel);
        int channel = 0;
        if (!name || std::sscanf(name, "Sample #%d", &channel) != 1) continue;
        if (!mixer_is_channel_playing(mixer_channel)) continue;
        const std::string mixer = "mixer " + std::to_string(mixer_channel) + " looping";
        voices[channel] = {
            state_entry<i32>(image, "samples " + std::to_string(channel) + " recording"),
            state_entry<u8>(image, mixer) != 0};
    }
    return voices;
}

struct Write {
    enum Bus { port, memory, sound_memory, hush } bus;
    u32 address;
    u8 data;
};

Write out(u32 address, u8 data) { return {Write::port, address, data}; }
Write poke(u32 address, u8 data) { return {Write::memory, address, data}; }

// Setting an 8255's mode clears its outputs, which the sound board takes as writes of 0: the
// rows then stop every channel before their own writes.
const Write hush{Write::hush, 0, 0};

struct Row {
    const char* game;
    std::vector<Write> writes;
    Voices expected;
};

// Each bit is active low. Ports 0x3e and 0x3f of the vector boards; the sample numbers count from
// the first file name of the game's list.
const Row rows[] = {
    {"spacfury", {out(0x3e, 0xfe)}, {{1, {21, false}}}},
    {"spacfury", {out(0x3e, 0xfd)}, {{2, {22, true}}}},
    {"spacfury", {out(0x3e, 0xfd), out(0x3e, 0xff)}, {}},
    {"spacfury", {out(0x3e, 0xfb)}, {{3, {25, true}}}},
    {"spacfury", {out(0x3e, 0xbf)}, {{4, {29, false}}}},
    {"spacfury", {out(0x3e, 0x3f)}, {{4, {30, false}}}},  // bit 6, then bit 7 on the channel
    {"spacfury", {out(0x3f, 0xfe)}, {{5, {23, false}}}},
    {"spacfury", {out(0x3f, 0xfd)}, {{6, {24, false}}}},
    {"spacfury", {out(0x3f, 0xfb)}, {{7, {27, false}}}},
    {"spacfury", {out(0x3f, 0xf7)}, {{7, {27, false}}}},
    {"spacfury", {out(0x3f, 0xe7)}, {{7, {26, false}}}},
    {"spacfury", {out(0x3f, 0xdf)}, {{8, {28, false}}}},
    {"elim2", {out(0x3e, 0xfd)}, {{0, {0, false}}}},
    {"elim2", {out(0x3e, 0xfb)}, {{1, {10, false}}}},
    {"elim2", {out(0x3e, 0xf7)}, {{1, {9, false}}}},
    {"elim2", {out(0x3e, 0xef)}, {{1, {8, false}}}},
    {"elim2", {out(0x3e, 0xdf)}, {{2, {1, false}}}},
    {"elim2", {out(0x3e, 0x7f)}, {{3, {5, false}}}},
    {"elim2", {out(0x3f, 0xfb)}, {{4, {6, false}}}},
    {"elim2", {out(0x3f, 0xf7), out(0x3f, 0xff)}, {}},
    {"elim2", {out(0x3f, 0xef)}, {{5, {2, false}}}},
    {"elim2", {out(0x3f, 0xdf)}, {{6, {3, false}}}},
    {"elim2", {out(0x3f, 0xbf)}, {{7, {7, false}}}},
    {"elim2", {out(0x3f, 0x7f)}, {{7, {4, false}}}},
    {"elim4", {out(0x3e, 0xbf)}, {{3, {5, false}}}},
    {"zektor", {out(0x3e, 0xfd)}, {{0, {19, false}}}},
    {"zektor", {out(0x3e, 0xfb)}, {{1, {29, false}}}},
    {"zektor", {out(0x3e, 0xdf)}, {{2, {20, false}}}},
    {"zektor", {out(0x3e, 0xbf)}, {{3, {24, false}}}},
    {"zektor", {out(0x3f, 0xfe)}, {{4, {25, false}}}},
    {"zektor", {out(0x3f, 0xef)}, {{5, {21, false}}}},
    {"zektor", {out(0x3f, 0xdf)}, {{6, {22, false}}}},
    {"zektor", {out(0x3f, 0xbf)}, {{7, {26, false}}}},
    {"zektor", {out(0x3f, 0x7f)}, {{7, {23, false}}}},
    // Star Trek and Tac/Scan take the whole byte as a command.
    {"startrek", {out(0x3f, 4)}, {{3, {42, false}}}},
    {"startrek", {out(0x3f, 17)}, {{1, {33, false}}}},
    {"startrek", {out(0x3f, 42)}, {{1, {50, false}}}},
    {"startrek", {out(0x3f, 45)}, {{5, {48, false}}}},
    {"startrek", {out(0x3f, 46)}, {{2, {41, false}}}},
    {"startrek", {out(0x3f, 5)}, {}},
    {"tacscan", {out(0x3f, 9)}, {{1, {12, false}}}},
    {"tacscan", {out(0x3f, 80), out(0x3f, 16)}, {{5, {2, false}}}},  // 16 stops channel 3 too
    {"tacscan", {out(0x3f, 63)}, {{8, {17, false}}}},
    {"tacscan", {out(0x3f, 98)}, {{4, {10, false}}}},
    {"tacscan", {out(0x3f, 109)}, {{2, {11, false}}}},
    {"tacscan", {out(0x3f, 82)}, {}},
    // Astro Blaster: bit 5 of port 0x3e stops every effect; bit 7 at 0 plays the "w" variants.
    {"astrob",
     {out(0x3e, 0x40)},
     {{0, {1, true}}, {1, {3, true}}, {2, {5, true}}, {3, {7, true}}, {4, {8, true}}}},
    {"astrob",
     {out(0x3e, 0xc0)},
     {{0, {0, true}}, {1, {2, true}}, {2, {4, true}}, {3, {6, true}}, {4, {8, true}}}},
    {"astrob", {out(0x3e, 0xc0), out(0x3e, 0x20)}, {}},
    {"astrob", {out(0x3e, 0x9f)}, {{5, {9, false}}}},
    {"astrob", {out(0x3f, 0xfe)}, {{6, {10, false}}}},
    {"astrob", {out(0x3f, 0xfd)}, {{7, {11, false}}}},
    {"astrob", {out(0x3f, 0xfb)}, {{8, {12, false}}}},
    {"astrob", {out(0x3f, 0xf7)}, {{8, {13, false}}}},
    {"astrob", {out(0x3f, 0xbf)}, {{9, {14, false}}}},
    {"astrob", {out(0x3f, 0x7f)}, {{10, {15, false}}}},
    {"astrob", {out(0x3f, 0xcf)}, {}},
    {"spaceod", {out(0x0e, 0xfb)}, {{1, {2, false}}}},
    {"spaceod", {out(0x0e, 0xef)}, {{2, {8, false}}}},
    {"spaceod", {out(0x0e, 0xdf)}, {{3, {10, false}}}},
    {"spaceod", {out(0x0e, 0xbf)}, {{4, {1, false}}}},
    {"spaceod", {out(0x0e, 0x7f)}, {{5, {3, false}}}},
    {"spaceod", {out(0x0e, 0xf4)}, {}},
    {"spaceod", {out(0x0f, 0xfe)}, {{6, {0, false}}}},
    {"spaceod", {out(0x0f, 0xfd)}, {{7, {6, false}}}},
    {"spaceod", {out(0x0f, 0xf7)}, {{8, {4, false}}}},
    {"spaceod", {out(0x0f, 0xbf)}, {{9, {5, false}}}},
    {"spaceod", {out(0x0f, 0x7f)}, {{10, {9, false}}}},
    {"spaceod", {out(0x0f, 0xcb)}, {}},
    {"monsterb", {out(0x0d, 0xfe)}, {{0, {0, false}}}},
    {"monsterb", {out(0x0d, 0xfd)}, {{1, {1, false}}}},
    // Zaxxon: a bit acts as it changes. Port 0's bits 2-3 choose the engine (0x0c none).
    {"zaxxon", {poke(0xff3c, 0xef)}, {{0, {0, true}}}},
    {"zaxxon", {poke(0xff3c, 0xdf)}, {{1, {1, false}}}},
    {"zaxxon", {poke(0xff3c, 0xbf)}, {{2, {2, true}}}},
    {"zaxxon", {poke(0xff3c, 0x7f)}, {{3, {3, true}}}},
    {"zaxxon", {poke(0xff3c, 0x7f), poke(0xff3c, 0xff)}, {}},
    {"zaxxon", {poke(0xff3d, 0xef)}, {{4, {4, false}}}},
    {"zaxxon", {poke(0xff3d, 0xdf)}, {{5, {5, false}}}},
    {"zaxxon", {poke(0xff3d, 0x7f)}, {{6, {6, false}}}},
    {"zaxxon", {poke(0xff3d, 0xc0)}, {{4, {4, false}}, {5, {5, false}}}},
    {"zaxxon", {poke(0xff3e, 0xfe)}, {{7, {7, false}}}},
    {"zaxxon", {poke(0xff3e, 0xfb)}, {{8, {8, false}}}},
    {"zaxxon", {poke(0xff3e, 0xf7)}, {{9, {9, false}}}},
    {"zaxxon", {poke(0xff3e, 0x02)}, {{7, {7, false}}, {8, {8, false}}, {9, {9, false}}}},
    {"zaxxon", {poke(0xff3c, 0xf0)}, {{10, {10, true}}}},
    {"zaxxon", {poke(0xff3c, 0xf8)}, {{10, {10, true}}}},
    {"zaxxon", {poke(0xff3c, 0xf4)}, {{11, {11, true}}}},
    {"zaxxon", {poke(0xff3c, 0xf4), poke(0xff3c, 0xf0)}, {{10, {10, true}}}},
    {"futspy", {poke(0xe03c, 0xef), poke(0xe03e, 0xfb)}, {{0, {0, true}}, {8, {8, false}}}},
    // Congo Bongo's sound CPU: the gorilla by offset 1's bit 1, the drums by offset 2's clear
    // bits 3 to 0 while its bit 7 is clear.
    {"congo", {{Write::sound_memory, 0x8001, 0x02}}, {{0, {0, false}}}},
    {"congo", {{Write::sound_memory, 0x8002, 0x7e}}, {{4, {4, false}}}},
    {"congo",
     {{Write::sound_memory, 0x8002, 0x70}},
     {{1, {1, false}}, {2, {2, false}}, {3, {3, false}}, {4, {4, false}}}},
    {"congo", {{Write::sound_memory, 0x8002, 0xf0}, {Write::sound_memory, 0x8003, 0x00}}, {}},
    // Turbo's third 8255 (all outputs): the engine idles on channel 6 unless port C's bits 2-3
    // are 3.
    {"turbo",
     {poke(0xfa03, 0x80), hush, poke(0xfa02, 0x0c), poke(0xfa00, 0xfd)},
     {{0, {0, false}}}},
    {"turbo",
     {poke(0xfa03, 0x80), hush, poke(0xfa02, 0x0c), poke(0xfa00, 0xf7)},
     {{0, {2, false}}}},
    {"turbo",
     {poke(0xfa03, 0x80), hush, poke(0xfa02, 0x0c), poke(0xfa00, 0xbf)},
     {{1, {4, false}}}},
    {"turbo",
     {poke(0xfa03, 0x80), hush, poke(0xfa02, 0x0c), poke(0xfa00, 0x7f)},
     {{2, {5, false}}}},
    {"turbo",
     {poke(0xfa03, 0x80), hush, poke(0xfa02, 0x0c), poke(0xfa01, 0xbf)},
     {{7, {8, false}}}},
    {"turbo",
     {poke(0xfa03, 0x80), hush, poke(0xfa02, 0x0c), poke(0xfa01, 0xbf), poke(0xfa01, 0x7f)},
     {{3, {6, false}}}},
    {"turbo", {poke(0xfa03, 0x80), hush, poke(0xfa02, 0x0c), poke(0xfa02, 0x00)}, {{6, {7, true}}}},
    // Buck Rogers' second 8255: a sound as its bit falls; port B's bit 6 holds the ship's loop,
    // its bit 7 the sound on.
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd000, 0xbf)},
     {{5, {0, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd000, 0x7f)},
     {{5, {1, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0xbe)},
     {{5, {2, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0xbd)},
     {{5, {3, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0xbb)},
     {{2, {5, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0xb7)},
     {{3, {4, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0xaf)},
     {{1, {7, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0x9f)},
     {{4, {6, false}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0xff)},
     {{0, {8, true}}}},
    {"buckrog",
     {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xbf), hush, poke(0xd001, 0xff),
      poke(0xd001, 0xbf)},
     {}},
};

void apply(BoardRig& board, const Write& write) {
    switch (write.bus) {
    case Write::port: board.out(write.address, write.data); break;
    case Write::memory: board.write(write.address, write.data); break;
    case Write::sound_memory: board.write(write.address, write.data, 1); break;
    case Write::hush:
        for (int channel = 0; channel < 12; ++channel) sample_stop(channel);
        break;
    }
}

TEST(SegaRecordingsProbe, EachWriteStartsTheRecordingsItsTableGives) {
    for (const Row& row : rows) {
        BoardRig board(row.game);
        SCOPED_TRACE(testing::Message() << row.game << " row " << (&row - rows));
        recordings(2.0);
        for (const Write& write : row.writes) apply(board, write);
        EXPECT_EQ(playing(), row.expected);
    }
}

// The speech boards queue phrase n of a command 0x80 + n + 1 and play them one after another on
// channel 0, a frame after the last ends; port 0x3f reads 0x81 while one plays. Astro Blaster's
// commands 1-32, 34 and 35 are phrases 16-47, 48 and 49 on channel 11.
TEST(SegaRecordingsProbe, TheSpeechBoardsPlayTheirQueuedPhrasesInTurn) {
    struct Case {
        const char* game;
        std::vector<u8> commands;
        int channel;
        std::vector<int> phrases;
        u32 port = 0x38;
    };
    const auto counting = [](u8 first, int count) {
        std::vector<u8> list;
        for (int n = 0; n < count; ++n) list.push_back(u8(first + n));
        return list;
    };
    const auto phrases = [](int first, int count) {
        std::vector<int> list;
        for (int n = 0; n < count; ++n) list.push_back(first + n);
        return list;
    };
    const Case cases[] = {
        {"spacfury", {0x85, 0x05, 0x80, 0x83}, 0, {4, 2}},
        {"zektor", {0x81, 0x92}, 0, {0, 17}},
        {"startrek", {0xa0}, 0, {31}},
        {"astrob", {1, 33, 32, 0, 34, 35}, 11, {16, 47, 48, 49}},
        // A full queue drops the command: sixteen phrases, and Astro Blaster's ten.
        {"spacfury", counting(0x81, 17), 0, phrases(0, 16)},
        {"astrob", counting(1, 11), 11, phrases(16, 10)},
        // Tac/Scan's ship: command 64's start, then its engine looped once that ends.
        {"tacscan", {64}, 5, {0, 1}, 0x3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        recordings(0.1);
        for (const u8 command : c.commands) board.out(c.port, command);
        std::vector<int> heard;
        for (int frame = 0; frame < 120 && heard.size() < c.phrases.size() + 1; ++frame) {
            board.run_frames(1);
            const Voices voices = playing();
            const auto voice = voices.find(c.channel);
            if (voice != voices.end() && (heard.empty() || heard.back() != voice->second.sample)) {
                heard.push_back(voice->second.sample);
            }
            if (c.channel == 0 && c.port == 0x38) {
                EXPECT_EQ(board.in(0x3f), voice != voices.end() ? 0x81 : 0x80);
            }
        }
        EXPECT_EQ(heard, c.phrases);
    }
}

// Every channel of the family's boards, by the levels their interfaces give.
TEST(SegaRecordingsProbe, EachChannelHasItsBoardsLevel) {
    const auto samples = [](int count) {
        std::vector<ChannelLevel> levels;
        for (int n = 0; n < count; ++n) levels.push_back({"Sample #", 25});
        return levels;
    };
    const auto with = [](std::vector<ChannelLevel> levels, std::vector<ChannelLevel> more) {
        levels.insert(levels.end(), more.begin(), more.end());
        return levels;
    };
    const std::pair<const char*, std::vector<ChannelLevel>> boards[] = {
        {"spacfury", samples(9)},
        {"zektor", samples(12)},
        {"tacscan", samples(12)},
        {"elim2", samples(8)},
        {"startrek", samples(10)},
        {"astrob", samples(12)},
        {"005", samples(12)},
        {"spaceod", samples(12)},
        {"monsterb", with(samples(2), {{"TMS3617", 50}, {"DAC", 100}})},
        {"sindbadm", {{"SN76496 #0", 100}, {"SN76496 #1", 100}}},
        {"pignewt", {}},
        {"zaxxon", samples(12)},
        {"futspy", samples(12)},
        {"congo", with(samples(5), {{"SN76496 #0", 100}, {"SN76496 #1", 100}})},
        {"razmataz", {}},
        {"turbo", samples(8)},
        {"buckrog", samples(6)},
        {"subroc3d", {}},
        {"suprloco", {{"SN76496 #0", 100}, {"SN76496 #1", 100}}},
        {"appoooh", {{"SN76496 #0", 30}, {"SN76496 #1", 30}, {"SN76496 #2", 30}, {"MSM5205", 50}}},
        {"bankp", {{"SN76496 #0", 100}, {"SN76496 #1", 100}, {"SN76496 #2", 100}}},
        {"dotrikun", {}},
        {"angelkds",
         {{"YM2203 #0 Ch", 25}, {"YM2203 #1 Ch", 25}, {"YM2203 #0 FM", 15}, {"YM2203 #1 FM", 15}}},
        {"logicpro", {{"YM3812", 30}, {"OKI6295", 100}}},
        {"logicpr2", {{"YM3812", 30}, {"OKI6295", 100}}},
    };
    for (const auto& [game, levels] : boards) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels(levels);
    }
}

// The mixer's channel of sample channel n.
int mixer_channel_of(int channel) {
    for (int m = 0; m < MIXER_MAX_CHANNELS; ++m) {
        const char* const name = mixer_get_channel_name(m);
        if (name && std::string(name) == "Sample #" + std::to_string(channel)) return m;
    }
    return -1;
}

// The engines' loudness and pitch: Zaxxon's by port 0's bits 0-1 ((v x 40 + 128) of 255),
// Turbo's by the accelerator (44100 + 44100 x a x 0.19047619), Buck Rogers' ship and hit by their
// pitches (x 0.00997506 and x 0.19047619).
TEST(SegaRecordingsProbe, TheEnginesTakeTheirLoudnessAndPitch) {
    struct Case {
        const char* game;
        std::vector<Write> writes;
        int channel;
        const char* entry;  // of the mixer's channel
        int expected;
    };
    const Case cases[] = {
        {"zaxxon", {poke(0xff3c, 0xf5)}, 11, "volume", 168 * 100 / 255},
        {"zaxxon", {poke(0xff3c, 0xf3)}, 10, "volume", 248 * 100 / 255},
        {"turbo",
         {poke(0xfa03, 0x80), poke(0xfa02, 0x00), poke(0xfa01, 0xd5)},
         6,
         "frequency",
         44100 + 176400},
        {"buckrog",
         {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xff), poke(0xd000, 0xda)},
         0,
         "frequency",
         44100 + 4399},
        {"buckrog",
         {poke(0xd003, 0x80), poke(0xd000, 0xff), poke(0xd001, 0xff), poke(0xd000, 0xc5),
          poke(0xd001, 0xef)},
         1,
         "frequency",
         44100 + 42000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " channel " << c.channel);
        BoardRig board(c.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        recordings(2.0);
        for (const Write& write : c.writes) apply(board, write);
        ASSERT_TRUE(playing().contains(c.channel));
        const std::string entry =
            "mixer " + std::to_string(mixer_channel_of(c.channel)) + " " + c.entry;
        EXPECT_EQ(state_entry<i32>(state_image_save(), entry), c.expected);
    }
}

}  // namespace
}  // namespace vesk
