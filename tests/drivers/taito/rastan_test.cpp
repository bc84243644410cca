// Operation Wolf's sample channels: a sample that the registers place inside the ROM plays, and
// one that starts past its end or ends before it starts does not. Jumping's own sprites and its
// sound latch, and Rastan's idle word.
#include <gtest/gtest.h>

#include "audio/pcm/adpcm.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

// Start and end in 16-byte steps, then the write to register 4 that plays it.
void play(BoardRig& board, u32 channel_base, u16 start, u16 end) {
    board.write(channel_base + 0, u8(start), sound_cpu);
    board.write(channel_base + 1, u8(start >> 8), sound_cpu);
    board.write(channel_base + 2, u8(end), sound_cpu);
    board.write(channel_base + 3, u8(end >> 8), sound_cpu);
    board.write(channel_base + 4, 0, sound_cpu);
}

TEST(OperationWolf, ASampleMustLieInsideTheSampleRom) {
    BoardRig board("opwolf");
    struct Case {
        u16 start;
        u16 end;
        bool plays;
    };
    constexpr Case cases[] = {
        {0x1000, 0x2000, true},  {0x7ff0, 0xffff, true},  // cut at the ROM's end
        {0xf000, 0xf100, false},                          // past the ROM's end of 0x80000 bytes
        {0x2000, 0x1000, false},                          // ends before it starts
        {0x2000, 0x2000, false},
    };
    for (const Case& c : cases) {
        for (const u32 channel : {0u, 1u}) {
            ADPCM_stop(int(channel));
            play(board, channel == 0 ? 0xb000 : 0xc000, c.start, c.end);
            EXPECT_EQ(ADPCM_playing(int(channel)), c.plays)
                << "channel " << channel << " from " << c.start << " to " << c.end;
        }
    }
}

// Eight words a sprite: the code, the y and the x in the bootleg's own offsets, the flips, and the
// colour within the bank that the sprite control's bits 5-7 choose. The list is drawn from its
// end, so the first entry is in front; a code past the last sprite draws nothing.
TEST(Jumping, SpritesOfItsOwnListLandWhereTheirWordsPutThem) {
    BoardRig board("jumping", graphics_of(0x00));  // inverted on load: every sprite pixel clear
    constexpr u32 sprites = 0x440000;
    fill_element(1, 0, 15);  // the foreground's tiles clear, above the sprites
    fill_element(0, 5, 1);
    fill_element(0, 6, 1);
    board.write<u16>(0x3a0000, 0x40);  // colour bank 2
    auto sprite = [&](u32 entry, std::initializer_list<u16> words) {
        u32 at = sprites + entry * 16;
        for (const u16 w : words) {
            board.write<u16>(at, w);
            at += 2;
        }
    };
    sprite(0, {5, 0x018d, 0x0060, 0, 3});  // x 40, y 100
    sprite(127, {6, 0x018d, 0x0060, 0, 4});
    sprite(1, {5120, 0x018d, 0x0060, 0, 5});
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 0x23}), pixel(40, 100));
    EXPECT_EQ(corner_of({.set = 0, .code = 6, .color = 0x24}), nowhere) << "behind the first";

    sprite(0,
           {5, 0x018d + 0x20, 0x0060 + 0x10, 0x00c0, 3});  // flipped both ways, 32 up and 16 right
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 0x23}), pixel(56 + 15, 100 - 32 + 15));
}

// A command written on the low byte interrupts the sound CPU, which reads it at 0xb800.
TEST(Jumping, ASoundCommandInterruptsTheSoundCpu) {
    const std::vector<u8> program = [] {
        std::vector<u8> bytes(0x40);
        const u8 start[] = {0xed, 0x56, 0xfb, 0x18, 0xfe};  // im 1; ei; jr $
        const u8 irq[] = {0x3a, 0x00, 0xb8, 0x32, 0x00, 0x80, 0xfb, 0xed, 0x4d};
        std::copy(std::begin(start), std::end(start), bytes.begin());
        bytes.resize(0x38);
        bytes.insert(bytes.end(), std::begin(irq), std::end(irq));
        return bytes;
    }();
    BoardRig board("jumping", patterned_rom_with({{"cpu2.bin", program}}));
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0);
    board.write<u16>(0x400006, 0x125a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0x5a);
}

// Rastan's program polls a word of its RAM while it waits; what it reads there is what it wrote.
TEST(Rastan, TheIdleWordReadsAsRam) {
    BoardRig board("rastan");
    board.write<u16>(0x10dc10, 0x1234);
    EXPECT_EQ(board.read<u16>(0x10dc10), 0x1234);
}

}  // namespace
}  // namespace vesk
