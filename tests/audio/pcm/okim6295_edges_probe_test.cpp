// The OKIM6295's command port at its edges: the last entry of the phrase table, a phrase at the
// last address the chip can reach and one past it, each voice by its own bit in the voice byte
// and in a stop byte, read back through the status byte (0xf0 with bit v set while voice v plays).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/pcm/okim6295.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

constexpr OKIM6295Interface oki{1, {8000}, {REGION_TYPE_SOUND1}, {100}};

void put_phrase(std::span<u8> rom, int phrase, u32 first, u32 last) {
    for (int i = 0; i < 3; ++i) {
        rom[8 * phrase + i] = u8(first >> (16 - 8 * i));
        rom[8 * phrase + 3 + i] = u8(last >> (16 - 8 * i));
    }
}

struct CommandCase {
    std::string name;
    std::vector<u8> commands;
    u8 status;
};

// Phrases 1 and 127 last a quarter of a second (0x400 bytes); 2 starts and ends at 0x3ffff, the
// last address of the chip's 18 bits (the ROM ends long before it: it reads silence); 3 starts at
// 0x40000 and 4 ends there, both refused.
const CommandCase command_cases[] = {
    {"phrase 127, the last entry, on voice 3", {0xff, 0x80}, 0xf8},
    {"a phrase from 0x3ffff to 0x3ffff plays", {0x82, 0x10}, 0xf1},
    {"a phrase from 0x40000 is refused", {0x83, 0x10}, 0xf0},
    {"a phrase to 0x40000 is refused", {0x84, 0x10}, 0xf0},
    {"voices 0, 1 and 2 by bits 4, 5 and 6", {0x81, 0x10, 0x81, 0x20, 0x81, 0x40}, 0xf7},
    {"two voices from one voice byte", {0x81, 0xa0}, 0xfa},
    {"a stop byte's bit 5 stops voice 2",
     {0x81, 0x10, 0x81, 0x20, 0x81, 0x40, 0x81, 0x80, 0x20},
     0xfb},
    {"a stop byte's bits 3 and 6 stop voices 0 and 3",
     {0x81, 0x10, 0x81, 0x20, 0x81, 0x40, 0x81, 0x80, 0x48},
     0xf6},
    {"a stop byte sent while a phrase is latched chooses its voices", {0x81, 0x28}, 0xf2},
};

TEST(Okim6295EdgesProbe, EachCommandReachesTheVoicesItsBitsName) {
    for (const CommandCase& row : command_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(oki);
        const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, 0x1000);
        put_phrase(rom, 1, 0x400, 0x7ff);
        put_phrase(rom, 127, 0x400, 0x7ff);
        put_phrase(rom, 2, 0x3ffff, 0x3ffff);
        put_phrase(rom, 3, 0x40000, 0x40001);
        put_phrase(rom, 4, 0x3ffff, 0x40000);
        std::fill(rom.begin() + 0x400, rom.begin() + 0x800, 0x77);
        machine.start();
        for (const u8 command : row.commands) OKIM6295_data_0_w(0, command);
        EXPECT_EQ(OKIM6295_status_0_r(0), row.status);
    }
}

// On a 16-bit bus the chip sits on one byte lane: a write reaches it only when that byte is
// written (its bits of the mask clear), and a read gives the status in that byte, 0 in the other.
TEST(Okim6295EdgesProbe, EachByteLaneFormTakesItsOwnByte) {
    struct LaneCase {
        const char* name;
        void (*write)(u32 offset, u16 data, u16 mem_mask);
        u16 latch;       // a phrase number, on the form's own lane
        u16 voice;       // voice 1
        u16 other_lane;  // 0x81 in both bytes, the mask writing only the other: reaches nothing
        u16 own_mask;
        u16 other_mask;
    };
    const LaneCase lanes[] = {
        {"low byte", OKIM6295_data_0_lsb_w, 0x5581, 0x5520, 0x8181, 0xff00, 0x00ff},
        {"high byte", OKIM6295_data_0_msb_w, 0x8155, 0x2055, 0x8181, 0x00ff, 0xff00},
    };
    for (const LaneCase& lane : lanes) {
        SCOPED_TRACE(lane.name);
        SoundMachine machine(oki);
        const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, 0x1000);
        put_phrase(rom, 1, 0x400, 0x7ff);
        std::fill(rom.begin() + 0x400, rom.begin() + 0x800, 0x77);
        machine.start();
        lane.write(0, lane.other_lane, lane.other_mask);
        lane.write(0, lane.latch, lane.own_mask);
        lane.write(0, lane.voice, lane.own_mask);
        EXPECT_EQ(OKIM6295_status_0_r(0), 0xf2);
        EXPECT_EQ(OKIM6295_status_0_lsb_r(0, 0), 0x00f2);
        EXPECT_EQ(OKIM6295_status_0_msb_r(0, 0), 0xf200);
    }
}

}  // namespace
}  // namespace vesk
