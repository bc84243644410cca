// The Atari Games boards' mixing of their sound chips: each chip's level as the board wires it,
// and the volume that the sound program's mixer register, or the main CPU's latch, gives each kind
// of chip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "core/rom_module.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int sound = 1;

// The volume of every channel whose name holds `chip`, in capitals, left and right; a chip with
// none is left out.
std::vector<std::pair<int, int>> volumes_of(const std::string& chip) {
    const std::vector<u8> image = state_image_save();
    std::vector<std::pair<int, int>> found;
    for (int channel = 0; channel < MIXER_MAX_CHANNELS; ++channel) {
        const char* const name = mixer_get_channel_name(channel);
        if (!name) continue;
        std::string upper = name;
        for (char& letter : upper) letter = char(std::toupper(u8(letter)));
        if (upper.find(chip) == std::string::npos) continue;
        const size_t at = state_entry_offset(image, "mixer " + std::to_string(channel) + " volume");
        int sides[2]{};
        std::memcpy(sides, &image.at(at), sizeof sides);
        found.emplace_back(sides[0], sides[1]);
    }
    return found;
}

struct Write {
    u32 address;
    u8 data;
};

struct Case {
    const char* game;
    std::vector<Write> writes;
    int ym2151, pokey, tms5220, oki;  // -1 for a chip the board does not have
};

void expect_volume(const std::string& chip, int expected) {
    const std::vector<std::pair<int, int>> found = volumes_of(chip);
    if (expected < 0) {
        EXPECT_TRUE(found.empty()) << chip;
        return;
    }
    ASSERT_FALSE(found.empty()) << chip;
    for (const auto& [left, right] : found) {
        EXPECT_EQ(left, expected) << chip;
        EXPECT_EQ(right, expected) << chip;
    }
}

TEST(AtariSoundProbe, TheMixerRegisterSetsEachKindOfChip) {
    const Case cases[] = {
        // YM2151 (data AND 7) x 100 / 7, POKEY bits 3-4 x 100 / 3, TMS5220 bits 5-7 x 100 / 7.
        {"gauntlet", {{0x1020, 0xb3}}, 42, 66, 71, -1},
        {"marble", {}, 100, 100, 100, -1},
        {"paperboy", {{0x187a, 0x4e}}, 85, 33, 28, -1},
        // JSA I: TMS5220 bits 6-7 x 100 / 3, POKEY bits 4-5 x 100 / 3, YM2151 bits 1-3 x 100 / 7.
        {"blstroid", {{0x2a06, 0x0a}}, 71, -1, -1, -1},
        // JSA III: YM2151 bits 1-3, the OKI full with bit 0 and half without; the overall
        // volume (0x2800) scales both, 0x40 x 100 / 127 = 50.
        {"batman", {{0x2a06, 0x0a}}, 71, -1, -1, 50},
        {"batman", {{0x2a06, 0x0b}, {0x2800, 0x40}}, 35, -1, -1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Write& w : c.writes) board.write(w.address, w.data, sound);
        expect_volume("2151", c.ym2151);
        expect_volume("POKEY", c.pokey);
        expect_volume("5220", c.tms5220);
        expect_volume("6295", c.oki);
    }
}

// The boards whose 68000 drives its sound chips, through a latch of the low byte (a byte write
// to the odd address): Rampart's YM2413 ((data >> 1) AND 7) x 100 / 7 and OKI full with bit 5 or
// silent; Arcade Classics' OKI (data AND 31) x 100 / 31; Relief Pitcher's overall volume (AND
// 0x7f) giving the OKI overall x 100 / 127 and the YM2413 its own volume (15 at the reset, or
// bits 1-4 of the control latch) x overall x 100 / 1905.
TEST(AtariSoundProbe, TheMainCpusLatchSetsItsChipsVolumes) {
    struct Latch {
        const char* game;
        std::vector<Write> writes;
        int ym2413, oki;
        std::vector<Write> after_reset = {};
    } const cases[] = {
        {"rampart", {{0x640001, 0x2a}}, 71, 100},
        {"rampart", {{0x640001, 0x06}}, 42, 0},
        {"arcadecl", {{0x640041, 0x9f}}, -1, 100},
        {"arcadecl", {{0x640041, 0x10}}, -1, 51},
        {"relief", {{0x140021, 0x40}}, 50, 50},
        {"relief", {{0x140021, 0xff}, {0x140031, 0x0e}}, 46, 100},
        {"relief", {{0x140021, 0x80}}, 0, 0},
        // A reset puts the overall volume back at 127, and the mixer's volumes back at full.
        {"relief", {{0x140021, 0x00}}, 100, 100, {{0x140031, 0x1e}}},
    };
    for (const Latch& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Write& w : c.writes) board.write(w.address, w.data);
        if (!c.after_reset.empty()) {
            request_machine_reset();
            board.run_frames(1);
            for (const Write& w : c.after_reset) board.write(w.address, w.data);
        }
        expect_volume("2413", c.ym2413);
        expect_volume("6295", c.oki);
    }
}

// The OKI's sample bank as the 68000's latches give it: Relief Pitcher's control low byte bits 6-7
// as base bits 18-19 and its high byte's bit 8 as bit 20, each half keeping the other's, 0 again
// after a reset; Arcade Classics' latch bit 7 the upper 256 KB.
TEST(AtariSoundProbe, TheMainCpusLatchPicksTheSampleBank) {
    const auto base = [] {
        return state_entry<i32>(state_image_save(), "OKIM6295 0 base_voice_0");
    };
    struct Step {
        u32 address;
        u8 data;
        i32 base;
    };
    struct Latch {
        const char* game;
        std::vector<Step> steps;
    } const cases[] = {
        {"relief",
         {{0x140031, 0xc0, 0x0c0000},
          {0x140030, 0x01, 0x1c0000},
          {0x140031, 0x40, 0x140000},
          {0x140030, 0x00, 0x040000}}},
        {"arcadecl", {{0x640041, 0x9f, 0x40000}, {0x640041, 0x1f, 0}}},
    };
    for (const Latch& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        EXPECT_EQ(base(), 0);
        for (const Step& step : c.steps) {
            board.write(step.address, step.data);
            EXPECT_EQ(base(), step.base) << std::hex << step.address << " " << int(step.data);
        }
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(base(), 0) << "after a reset";
    }
}

// The byte lane on which each 68000 reaches its OKI: Klax, Shuuz and Relief Pitcher the low byte,
// Rampart and Arcade Classics the high; a write to the other lane does not reach the chip. Phrase
// 1 of the samples runs from 0x400 to 0x800; starting it on voice 0 sets status bit 0.
TEST(AtariSoundProbe, EachOkiTakesItsCommandsOnItsByteLane) {
    const RomFiller phrase = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1 || file.entry->offset != 0) return;
        std::ranges::fill(bytes, 0x08);
        const u8 table[] = {0x00, 0x04, 0x00, 0x00, 0x08, 0x00};
        std::ranges::copy(table, bytes.begin() + 8);
    };
    struct Lane {
        const char* game;
        u32 address;     // the word's even address
        bool high_byte;  // the lane that reaches the chip
    } const cases[] = {
        {"klax", 0x270000, false},   {"shuuz", 0x106000, false},   {"relief", 0x140010, false},
        {"rampart", 0x460000, true}, {"arcadecl", 0x642000, true},
    };
    for (const Lane& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, phrase);
        const u32 right = c.address + (c.high_byte ? 0 : 1),
                  wrong = c.address + (c.high_byte ? 1 : 0);
        const auto status = [&] { return board.read(right) & 0x0f; };
        for (const u8 command : {0x81, 0x10}) board.write(wrong, command);
        EXPECT_EQ(status(), 0) << "the other lane";
        for (const u8 command : {0x81, 0x10}) board.write(right, command);
        EXPECT_EQ(status(), 1) << "voice 0 playing";
    }
}

}  // namespace
}  // namespace vesk
