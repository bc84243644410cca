// The Seibu sound board on each wiring its users give it (a V30 with the byte forms of the mailbox
// at 0xd000 or 0xa000, the Z80 the third CPU; a 68000 with the word forms, the Z80 the second; a
// YM3812 or a YM2151; Cabal's own map), against the board's description: the mailbox seen from
// both sides with its handshake, the sound ROM's banks, what a loaded state and a reset leave, and
// the chips' levels.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/mixer.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/interrupts.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/seibu/seibu_sound.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    u32 mailbox;
    bool bytes;  // the V30's byte forms: word n at byte 2n, the low byte at the even address
    int sound_cpu;
    bool banked = true;  // Cabal's map has no bank and no acknowledge
};

const Wiring wirings[] = {
    {"raiden", 0xd000, true, 2},     {"raidena", 0xa000, true, 2},
    {"dynduke", 0xd000, true, 2},    {"dcon", 0xa0000, false, 1},
    {"sdgndmps", 0xa0000, false, 1}, {"toki", 0x80000, false, 1},
    {"bloodbro", 0xa0000, false, 1}, {"cabal", 0xe8000, false, 1, false},
};

// The sound region's bytes at 0x8000, 0x10000 and 0x18000, each marked apart, and a program that
// waits with its interrupts off (DI; JR $), so that the requests stay as they are.
constexpr u8 own_bytes = 0x5a, bank0 = 0xb0, bank1 = 0xb1;

void prepare_sound_rom(const Wiring& w) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1 + w.sound_cpu);
    rom[0] = 0xf3, rom[1] = 0x18, rom[2] = 0xfe;
    if (!w.banked) return;
    ASSERT_GE(rom.size(), 0x20000u);
    rom[0x8000] = own_bytes;
    rom[0x10000] = bank0;
    rom[0x18000] = bank1;
}

struct Main {
    BoardRig& board;
    const Wiring& w;
    u32 read(int word) {
        const u32 at = w.mailbox + 2 * u32(word);
        return w.bytes ? board.read<u8>(at) | u32(board.read<u8>(at + 1)) << 8
                       : board.read<u16>(at);
    }
    void write(int word, u8 data) {
        const u32 at = w.mailbox + 2 * u32(word);
        if (w.bytes) {
            board.write<u8>(at, data);
        } else {
            board.write<u16>(at, data);
        }
    }
};

// Command bytes through words 0 and 1 to 0x4010 and 0x4011; the post of word 6 read as 1 at word 5
// and 0 at 0x4012 until the Z80 acknowledges at 0x4000; the reply through 0x4018 and 0x4019 to
// words 2 and 3, their high bytes 0; each of the seven words as its row says.
TEST(SeibuSoundProbe, TheMailboxPassesBothWaysOnEachWiring) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        Main main{board, w};
        const int z80 = w.sound_cpu;
        main.write(0, 0x12);
        main.write(1, 0x34);
        EXPECT_EQ(board.read(0x4010, z80), 0x12);
        EXPECT_EQ(board.read(0x4011, z80), 0x34);
        EXPECT_EQ(main.read(5), 0u);
        main.write(6, 0);
        EXPECT_EQ(main.read(5), 1u);
        EXPECT_EQ(board.read(0x4012, z80), 0);
        if (w.banked) {
            board.write(0x4000, 0, z80);
            EXPECT_EQ(main.read(5), 0u);
            EXPECT_EQ(board.read(0x4012, z80), 1);
        }
        board.write(0x4018, 0x56, z80);
        board.write(0x4019, 0x78, z80);
        EXPECT_EQ(main.read(2), 0x56u);
        EXPECT_EQ(main.read(3), 0x78u);
        // Only the low byte of a main-CPU word is wired.
        if (w.bytes) {
            board.write<u8>(w.mailbox + 1, 0x99);
        } else {
            board.write<u16>(w.mailbox, 0x9900);
            board.write<u8>(w.mailbox, 0x77);  // the 68000's even byte: the word's high half
        }
        EXPECT_EQ(board.read(0x4010, z80), w.bytes ? 0x12 : 0x00);
        // The words without a read (0, 1, 4, 6) read 0xffff, and a write to the words without one
        // (2, 3, 5) changes nothing.
        for (const int word : {2, 3, 5}) main.write(word, 0x99);
        const u32 expected[] = {0xffff, 0xffff, 0x56, 0x78, 0xffff, w.banked ? 0u : 1u, 0xffff};
        for (int word = 0; word < 7; ++word) EXPECT_EQ(main.read(word), expected[word]) << word;
    }
}

// A command request raises the Z80's interrupt with RST 18h at the next scheduling point, the FM
// chip's with RST 10h; with both pending the vector reads RST 10h; each drops on its own event,
// 0x4001 drops both at once.
TEST(SeibuSoundProbe, TheTwoRequestsShareTheZ80sInterruptOnEachWiring) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        prepare_sound_rom(w);
        Main main{board, w};
        const int z80 = w.sound_cpu;
        const auto vector = [&] { return standard_irq_ack(z80)(0); };
        main.write(4, 0);
        EXPECT_EQ(vector(), 0xff);  // not inside the writer's timeslice
        board.run_frames(1);
        EXPECT_EQ(vector(), 0xdf);
        seibu_fm_irq(1);
        board.run_frames(1);
        EXPECT_EQ(vector(), 0xd7);
        seibu_fm_irq(0);
        board.run_frames(1);
        EXPECT_EQ(vector(), 0xdf);
        board.write(0x4003, 0, z80);
        board.run_frames(1);
        EXPECT_EQ(vector(), 0xff);
        seibu_fm_irq(1);
        main.write(4, 0);
        board.run_frames(1);
        ASSERT_EQ(vector(), 0xd7);
        board.write(0x4001, 0, z80);
        board.run_frames(1);
        EXPECT_EQ(vector(), 0xff);
    }
}

// The FM chip's own timer, started through the Z80's 0x4008 and 0x4009 with its interrupt
// unmasked, raises the request of RST 10h; never started, nothing comes.
TEST(SeibuSoundProbe, TheFmChipsTimerRaisesItsRequest) {
    struct Case {
        const char* game;
        int sound_cpu;
        std::vector<std::pair<u8, u8>> timer;  // register, value
    } const cases[] = {
        {"raiden", 2, {{0x02, 0xff}, {0x04, 0x01}}},  // YM3812 timer 1
        {"toki", 1, {{0x02, 0xff}, {0x04, 0x01}}},    // YM3812 timer 1
        {"dcon", 1, {{0x02, 0xff}, {0x04, 0x01}}},    // YM3812 timer 1
        {"sdgndmps", 1, {{0x10, 0xff}, {0x11, 0x03}, {0x14, 0x05}}},
    };
    for (const Case& c : cases) {
        for (const bool started : {false, true}) {
            SCOPED_TRACE(std::string(c.game) + (started ? " started" : " idle"));
            BoardRig board(c.game);
            const Wiring w{c.game, 0, false, c.sound_cpu};
            prepare_sound_rom(w);
            if (started) {
                for (const auto& [reg, value] : c.timer) {
                    board.write(0x4008, reg, c.sound_cpu);
                    board.write(0x4009, value, c.sound_cpu);
                }
            }
            board.run_frames(2);
            EXPECT_EQ(standard_irq_ack(c.sound_cpu)(0), started ? 0xd7 : 0xff);
        }
    }
}

// The bank at 0x8000: the region's own bytes until the first write to 0x4007, then 0x18000 for
// bit 0 set and 0x10000 for it clear, whatever the other bits; a loaded state shows the bank that
// was selected when it was saved, and so do the mailbox's latches and flags. A reset keeps the
// latches and flags and leaves both requests idle.
TEST(SeibuSoundProbe, TheBankAndTheLatchesAfterALoadAndAReset) {
    for (const Wiring& w : wirings) {
        if (!w.banked) continue;
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        prepare_sound_rom(w);
        Main main{board, w};
        const int z80 = w.sound_cpu;
        EXPECT_EQ(board.read(0x8000, z80), own_bytes);
        board.write(0x4007, 0xfe, z80);
        EXPECT_EQ(board.read(0x8000, z80), bank0);
        board.write(0x4007, 0x01, z80);
        EXPECT_EQ(board.read(0x8000, z80), bank1);

        main.write(0, 0x21);
        main.write(6, 0);
        const std::vector<u8> saved = state_image_save();
        board.write(0x4007, 0x00, z80);
        main.write(0, 0x43);
        board.write(0x4000, 0, z80);
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(board.read(0x8000, z80), bank1);
        EXPECT_EQ(board.read(0x4010, z80), 0x21);
        EXPECT_EQ(main.read(5), 1u);
        EXPECT_EQ(board.read(0x4012, z80), 0);

        main.write(4, 0);
        seibu_fm_irq(1);
        board.run_frames(1);
        ASSERT_EQ(standard_irq_ack(z80)(0), 0xd7);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0x4010, z80), 0x21);
        EXPECT_EQ(main.read(5), 1u);
        EXPECT_EQ(standard_irq_ack(z80)(0), 0xff);
    }
}

// The coins hang on the Z80, which reads them at 0x4013, each active high.
TEST(SeibuSoundProbe, TheZ80ReadsTheCoinsOnEachWiring) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        for (const auto& [type, mask] :
             {std::pair{IPT_COIN1, 0x01u}, std::pair{IPT_COIN2, 0x02u}}) {
            input_port_vblank_start();
            const u8 idle = board.read(0x4013, w.sound_cpu);
            for (InputPort& entry : input_port_entries())
                if (entry.type != PORT_START && input_type(entry.type) == u32(type))
                    entry.default_value = entry.mask;
            input_port_vblank_start();
            EXPECT_EQ(idle & mask, 0u) << type;
            EXPECT_EQ(board.read(0x4013, w.sound_cpu) & 0xff, idle | mask) << type;
            for (InputPort& entry : input_port_entries())
                if (entry.type != PORT_START && input_type(entry.type) == u32(type))
                    entry.default_value = 0;
        }
    }
}

// The FM chip at mixing level 50 and each of the M6295's voices at 40, as the board's interface
// records give them (Cabal's FM chip is its own board's).
TEST(SeibuSoundProbe, TheChipsMixAtTheirLevels) {
    for (const Wiring& w : wirings) {
        if (!w.banked) continue;
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        int fm = 0, oki = 0;
        for (int channel = 0; channel < 16; ++channel) {
            const std::string name =
                mixer_get_channel_name(channel) ? mixer_get_channel_name(channel) : "";
            if (name.starts_with("YM")) {
                ++fm;
                EXPECT_EQ(mixer_get_default_channel_level(channel), 50) << name;
            } else if (name.starts_with("OKI")) {
                ++oki;
                EXPECT_EQ(mixer_get_default_channel_level(channel), 40) << name;
            }
        }
        EXPECT_GE(fm, 1);
        EXPECT_EQ(oki, 4);
    }
}

}  // namespace
}  // namespace vesk
