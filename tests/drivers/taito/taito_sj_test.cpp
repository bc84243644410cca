#include <gtest/gtest.h>

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/control_probe.h"
#include "support/dots.h"
#include "support/heard.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int mcu = 2;

TEST(TaitoSJ, TheGraphicsPointerAdvancesAndItsUpperHalfReadsNothing) {
    BoardRig board("junglek");
    region_bytes(REGION_TYPE_GFX1)[0x7fff] = 0x5c;
    board.write(0xd509, 0xff);
    board.write(0xd50a, 0x7f);
    EXPECT_EQ(board.read(0xd404), 0x5c);
    region_bytes(REGION_TYPE_GFX1)[0] = 0x11;
    EXPECT_EQ(board.read(0xd404), 0x00);  // 0x8000
    board.write(0xd509, 0xff);
    board.write(0xd50a, 0xff);
    EXPECT_EQ(board.read(0xd404), 0x00);  // 0xffff, and the pointer wraps to 0
    EXPECT_EQ(board.read(0xd404), 0x11);
}

// A state loaded in a new run shows the colours of the run that saved it, those that its program
// set and those that it never set.
TEST(TaitoSJ, ALoadedStateKeepsTheColoursItWasSavedWith) {
    BoardRig board("junglek");
    board.write(0xd200, 0x5a);
    board.write(0xd201, 0xc3);
    board.run_frames(1);
    const std::vector<u8> state = state_image_save();

    board.restart();
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(state_image_save(), state);
}

// The Z80 sends a byte, the 68705 takes it; the 68705 sends one, the Z80 reads it. Each move
// passes through a zero-time timer, so a frame runs between the steps.
TEST(TaitoSJ, ABytePassesBothWaysThroughThe68705Link) {
    BoardRig board("elevator");
    EXPECT_EQ(board.read(0x8801), 0xfd);  // nothing sent either way; bits 2-7 read 1
    EXPECT_EQ(board.read(0x0002, mcu), 0x02);

    board.write(0x8800, 0xa7);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0002, mcu) & 1, 1);  // the 68705 sees a byte waiting
    board.write(0x0001, 0xfd, mcu);             // bit 1 low: take it
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0000, mcu), 0xa7);
    EXPECT_EQ(board.read(0x0002, mcu) & 1, 0);

    board.write(0x0000, 0x3e, mcu);
    board.write(0x0001, 0xfb, mcu);  // bit 2 low: send port A
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8801) & 2, 2);  // a byte waits for the Z80
    EXPECT_EQ(board.read(0x8800), 0x3e);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8801) & 2, 0);
}

// The 68705 can write the Z80's memory: the address a byte at a time, then each write moves on.
TEST(TaitoSJ, The68705WritesTheZ80sMemoryThroughItsAddressLatch) {
    BoardRig board("elevator");
    board.write(0x0000, 0x80, mcu);
    board.write(0x0001, 0x7f, mcu);  // high byte
    board.write(0x0000, 0xff, mcu);
    board.write(0x0001, 0xbf, mcu);  // low byte
    board.write(0x0000, 0x42, mcu);
    board.write(0x0001, 0xef, mcu);  // write, and move on within the page
    board.write(0x0000, 0x43, mcu);
    board.write(0x0001, 0xef, mcu);
    EXPECT_EQ(board.read(0x80ff), 0x42);
    EXPECT_EQ(board.read(0x8000), 0x43);
}

// Bit 5 low reads the Z80's memory at the address latch onto port A.
TEST(TaitoSJ, The68705ReadsTheZ80sMemoryThroughItsAddressLatch) {
    BoardRig board("elevator");
    board.write(0x8010, 0x77);
    board.write(0x0000, 0x80, mcu);
    board.write(0x0001, 0x7f, mcu);  // high byte
    board.write(0x0000, 0x10, mcu);
    board.write(0x0001, 0xbf, mcu);  // low byte
    board.write(0x0001, 0xdf, mcu);  // read
    EXPECT_EQ(board.read(0x0000, mcu), 0x77);
}

// The second AY-8910's port A drives the DAC, unsigned, at level 15 (which the mixer holds in
// 256ths).
TEST(TaitoSJ, TheSecondPsgsPortADrivesTheDac) {
    BoardRig board("junglek");
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    constexpr int sound_cpu = 1;
    const auto psg1 = [&](u8 reg, u8 data) {
        board.write(0x4800, reg, sound_cpu);
        board.write(0x4801, data, sound_cpu);
    };
    psg1(7, 0x7f);  // port A an output, the tones and noise off
    for (const auto& [data, level] :
         {std::pair{0x00, 0.0}, {0x80, 0.15 * 128 * 32767 / 255}, {0xff, 0.15 * 32767}}) {
        psg1(14, u8(data));
        EXPECT_NEAR(level_heard(board), level, 60) << data;
    }
    fake_host.keep_samples = false;
}

// Sprites at x 250 and 5 are neighbours on the wrapping screen and touch; slots 16-23 do not exist.
TEST(TaitoSJ, SpritesThatTouchAcrossTheScreensEdgeSetTheirCollisionBits) {
    BoardRig board("junglek");
    for (u32 i = 0; i < 32; ++i) board.write(0x9000 + i, 0xff);  // sprite 0 of bank 0: solid
    board.write_bytes(0xd100, {6, 100, 0, 0});                   // sprite 0 at x 5
    board.write_bytes(0xd104, {251, 100, 0, 0});                 // sprite 1 at x 250
    board.write_bytes(0xd100 + 4 * 16, {6, 100, 0, 0});          // slot 16, over sprite 0
    board.draw();
    EXPECT_EQ(board.read(0xd400), 0x03);
    EXPECT_EQ(board.read(0xd401), 0x00);
    EXPECT_EQ(board.read(0xd402), 0x00);

    board.write(0xd508, 0);
    board.write_bytes(0xd104, {30, 100, 0, 0});  // 25 pixels apart
    board.draw();
    EXPECT_EQ(board.read(0xd400), 0x00);
}

// --- The picture, from the video's own words ----------------------------------------------------

// A priority PROM whose orders hold all four layers: in orders 0-15 each step takes the lowest
// layer not yet placed (sprites on top), in orders 16-31 the highest (sprites at the bottom).
RomFiller every_layer_prom() {
    return numbered_regions({REGION_TYPE_PROMS}, [](u32 offset) {
        const u32 placed = offset & 15;
        u32 low = 0;
        while (low < 3 && bit(placed, int(low))) ++low;
        u32 high = 3;
        while (high > 0 && bit(placed, int(high))) --high;
        return u8(low | high << 2);
    });
}

// Character 1 of bank 0: in row 0 pixel 0 on the low plane, 1 on the middle, 2 on the high one (x
// bits run 7 down to 0, so pixel 0 is bit 0); in row 1 pixel 7 on the low plane. Sprite 1 of bank
// 0: pixel (0, 0) on the low plane, (8, 0) on the middle and (0, 8) on the high one.
void draw_marked_elements(BoardRig& board) {
    board.write(0x9008, 0x01);
    board.write(0x9808, 0x02);
    board.write(0xa008, 0x04);
    board.write(0x9009, 0x80);
    board.write(0x9020, 0x01);
    board.write(0x9828, 0x01);
    board.write(0xa030, 0x01);
}

TEST(TaitoSJ, EveryLayerLandsAndFacesWhereTheVideoPutsIt) {
    struct Case {
        const char* name;
        u8 enable;
        u8 colorbank0;
        std::initializer_list<u8> sprite;
        std::vector<Dot> dots;
    };
    // Playfield 1 with no scroll moves 11 to the right ((0 + 3) & 7 - 0 + 8), flipped or not;
    // flipped, tile (2, 4) is drawn at (29, 27) of its bitmap turned round. A sprite is at
    // (x byte - 1, 240 - y byte); flipped, at (238 - x, 242 - y) and turned round. One across the
    // side edges shows its rest at the other.
    const Case cases[] = {
        {"playfield 1", 0x10, 0x00, {}, {{27, 32, 1}, {28, 32, 2}, {29, 32, 4}, {34, 33, 1}}},
        {"its colour 1 is code 9", 0x10, 0x01, {}, {{27, 32, 9}, {29, 32, 12}}},
        {"playfield 1 flipped", 0x13, 0x00, {}, {{250, 223, 1}, {249, 223, 2}, {243, 222, 1}}},
        {"a sprite", 0x80, 0, {101, 140, 0x00, 1}, {{100, 100, 1}, {108, 100, 2}, {100, 108, 4}}},
        {"its flip x", 0x80, 0, {101, 140, 0x01, 1}, {{115, 100, 1}, {107, 100, 2}}},
        {"its flip y", 0x80, 0, {101, 140, 0x02, 1}, {{100, 115, 1}, {100, 107, 4}}},
        {"its colour bit", 0x80, 0, {101, 140, 0x04, 1}, {{100, 100, 9}, {108, 100, 10}}},
        {"the screen flipped", 0x83, 0, {101, 140, 0, 1}, {{153, 157, 1}, {145, 157, 2}}},
        {"again 256 to the left", 0x80, 0, {251, 140, 0, 1}, {{2, 100, 2}}},
        // Flipped in x, at 238 - 250 = -12 and turned: its rest 256 to the right, pixel 8 at 251.
        {"flipped, again 256 to the right", 0x81, 0, {251, 140, 0, 1}, {{251, 100, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("junglek", every_layer_prom());
        draw_marked_elements(board);
        board.write(0xc400 + 4 * 32 + 2, 1);
        board.write(0xd506, c.colorbank0);
        if (c.sprite.size() != 0) board.write_bytes(0xd100, c.sprite);
        board.write(0xd600, c.enable);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// A picture after some register writes: the pen at each of the dots.
struct Scene {
    const char* name;
    std::vector<std::pair<u32, u8>> writes;
    std::vector<Dot> dots;
};

void expect_scenes(std::span<const Scene> scenes) {
    for (const Scene& c : scenes) {
        SCOPED_TRACE(c.name);
        BoardRig board("junglek", every_layer_prom());
        draw_marked_elements(board);
        for (const auto& [address, value] : c.writes) board.write(address, value);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// x scroll ((s + f1) & 7) - (s & 0xf8) + f2, f1 = 3, 1, -1 and f2 = 8, 10, 12 by playfield, the
// coarse part added when flipped in x; column i's y scroll -(column byte) - y byte, or, flipped in
// y, column 31 - i's + (column byte + y byte). Tile (2, 4), pixel (0, 0) in pen 1.
TEST(TaitoSJ, EachPlayfieldScrollsByItsOwnOffsetsAndColours) {
    constexpr u32 tile = 4 * 32 + 2;
    const Scene scenes[] = {
        {"playfield 1 by 13", {{0xc400 + tile, 1}, {0xd500, 13}, {0xd600, 0x10}}, {{16, 32, 1}}},
        {"playfield 2 by 13", {{0xc800 + tile, 1}, {0xd502, 13}, {0xd600, 0x20}}, {{24, 32, 1}}},
        {"playfield 3 by 0", {{0xcc00 + tile, 1}, {0xd600, 0x40}}, {{35, 32, 1}}},
        {"playfield 3 by 13", {{0xcc00 + tile, 1}, {0xd504, 13}, {0xd600, 0x40}}, {{24, 32, 1}}},
        {"playfield 2 in colour 3",
         {{0xc800 + tile, 1}, {0xd506, 0x30}, {0xd600, 0x20}},
         {{27, 32, 25}}},
        {"playfield 3 in colour 2",
         {{0xcc00 + tile, 1}, {0xd507, 0x02}, {0xd600, 0x40}},
         {{35, 32, 17}, {34, 32, 16}}},
        {"playfield 1 from bank 1",
         {{0xc400 + tile, 1}, {0xb008, 0x01}, {0xd506, 0x08}, {0xd600, 0x10}},
         {{27, 32, 2}, {28, 32, 0}}},
        {"its y scrolls",
         {{0xc400 + tile, 1}, {0xd500, 13}, {0xd501, 3}, {0xd002, 5}, {0xd600, 0x10}},
         {{16, 24, 1}}},
        {"flipped in x",
         {{0xc400 + tile, 1}, {0xd500, 13}, {0xd600, 0x11}},
         {{255, 32, 1}, {254, 32, 2}}},
        {"flipped in y", {{0xc400 + tile, 1}, {0xd01d, 5}, {0xd600, 0x12}}, {{27, 228, 1}}},
    };
    expect_scenes(scenes);
}

// Colour bank byte 1: bits 0-2 the backdrop's colour 8 x n, bits 4-5 the sprites' group of two
// codes; sprites show only with enable bit 7, and take bank 1 with entry byte 3 bit 6.
TEST(TaitoSJ, TheBackdropAndTheSpritesTakeTheirBanksAndEnable) {
    const std::pair<u32, u8> sprite[] = {{0xd100, 101}, {0xd101, 140}, {0xd102, 0}, {0xd103, 1}};
    const auto with_sprite = [&](std::vector<std::pair<u32, u8>> writes) {
        writes.insert(writes.begin(), std::begin(sprite), std::end(sprite));
        return writes;
    };
    const Scene scenes[] = {
        {"the backdrop", {{0xd507, 0x03}}, {{200, 200, 24}}},
        {"the sprites' group", with_sprite({{0xd507, 0x20}, {0xd600, 0x80}}), {{100, 100, 33}}},
        {"sprites off", with_sprite({{0xd600, 0x70}}), {{100, 100, 0}}},
        {"a sprite from bank 1",
         with_sprite({{0xd103, 0x41}, {0xb020, 0x01}, {0xd600, 0x80}}),
         {{100, 100, 2}}},
    };
    expect_scenes(scenes);
}

// A sprite's own pixel over an enabled playfield's sets that playfield's bit in register 3; the
// playfield's clear pixels, or the playfield turned off, set nothing.
TEST(TaitoSJ, ASpriteOverAPlayfieldsPixelSetsItsBit) {
    struct Case {
        const char* name;
        u8 x_byte;
        u8 enable;
        u8 bits;
    };
    const Case cases[] = {
        {"pixel on pixel", 28, 0x90, 0x01},        // both at (27, 32)
        {"on the next pixel", 29, 0x90, 0x01},     // the field's pen 2 at (28, 32)
        {"beside the character", 41, 0x90, 0x00},  // the sprite's pixels miss it
        {"the field turned off", 28, 0x80, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("junglek", every_layer_prom());
        draw_marked_elements(board);
        board.write(0xc400 + 4 * 32 + 2, 1);
        board.write_bytes(0xd100, {c.x_byte, 208, 0, 1});
        board.write(0xd600, c.enable);
        board.draw();
        EXPECT_EQ(board.read(0xd403), c.bits);
    }
}

// Sprites lie over playfield 1 in order 0 and under it in order 16; the first entry lies on top of
// the later ones; slots 16-23 never draw.
TEST(TaitoSJ, TheOrderAndTheEntriesSayWhatLiesOnTop) {
    BoardRig board("junglek", every_layer_prom());
    draw_marked_elements(board);
    board.write(0xc400 + 4 * 32 + 2, 1);         // pixel (0, 0) of character 1 at (27, 32)
    board.write_bytes(0xd100, {28, 176, 0, 1});  // sprite 0's pixel (0, 0) at (27, 64)
    board.write_bytes(0xd104, {28, 176, 4, 1});  // sprite 1 under it, in colour code 1
    board.write_bytes(0xd100 + 4 * 16, {101, 140, 0, 1});
    board.write_bytes(0xd108, {28, 208, 4, 1});  // sprite 2 in code 1 over the character
    board.write(0xd600, 0x90);
    board.draw();
    EXPECT_EQ(board.color_at(27, 32), 9u);
    EXPECT_EQ(board.color_at(27, 64), 1u);
    EXPECT_EQ(board.color_at(100, 100), 0u);
    board.write(0xd300, 0x10);
    board.draw();
    EXPECT_EQ(board.color_at(27, 32), 1u);
}

// Both bytes are active low: a = ~first, b = ~second; red 33 x b6 + 71 x b7 + 151 x a0, green
// 33 x b3 + 71 x b4 + 151 x b5, blue 33 x b0 + 71 x b1 + 151 x b2.
TEST(TaitoSJ, EachColourTakesItsLevelsFromBothBytes) {
    BoardRig board("junglek");
    struct Case {
        u8 first;
        u8 second;
        Rgb rgb;
    };
    const Case cases[] = {
        {0xff, 0xff, {0, 0, 0}},
        {0xfe, 0xff, {151, 0, 0}},
        {0xff, u8(~0xc0), {104, 0, 0}},
        {0xff, u8(~0x38), {0, 255, 0}},
        {0xff, u8(~0x0a), {0, 33, 71}},
        {0xff, u8(~0x04), {0, 0, 151}},
        {0x00, 0x00, {255, 255, 255}},
        // Each bit alone, so that no two of a gun's weights can trade places.
        {0xff, u8(~0x40), {33, 0, 0}},
        {0xff, u8(~0x80), {71, 0, 0}},
        {0xff, u8(~0x08), {0, 33, 0}},
        {0xff, u8(~0x10), {0, 71, 0}},
        {0xff, u8(~0x20), {0, 151, 0}},
        {0xff, u8(~0x01), {0, 0, 33}},
        {0xff, u8(~0x02), {0, 0, 71}},
    };
    for (const Case& c : cases) {
        board.write(0xd20a, c.first);
        board.write(0xd20b, c.second);
        EXPECT_EQ(palette_get_color(5), c.rgb) << int(c.first) << " " << int(c.second);
    }
}

// After a frame is drawn, each later write shows in the next: a colour bank, a flip, a character's
// byte; and a state loaded in a new run draws what the saved run drew.
TEST(TaitoSJ, EveryWriteAfterAFrameShowsInTheNext) {
    BoardRig board("junglek", every_layer_prom());
    draw_marked_elements(board);
    board.write(0xc400 + 4 * 32 + 2, 1);
    board.write(0xd600, 0x10);
    board.draw();
    EXPECT_EQ(board.color_at(27, 32), 1u);
    board.write(0xd506, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(27, 32), 9u);
    board.write(0x9008, 0x03);  // pixel 1 of row 0 gains the low plane
    board.draw();
    EXPECT_EQ(board.color_at(28, 32), 11u);
    board.write(0xd600, 0x13);
    board.draw();
    EXPECT_EQ(board.color_at(250, 223), 9u);
    EXPECT_EQ(board.color_at(27, 32), 0u);

    const std::vector<u8> state = state_image_save();
    const std::vector<u32> picture = draw_picture();
    board.restart();
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(draw_picture(), picture);
}

// The DIP banks: port 5 at 0xd40a, ports 6 and 7 on the first AY-8910's ports A and B.
TEST(TaitoSJ, EachSwitchBankReadsWhereTheProgramLooks) {
    struct Case {
        int port;
        u8 value;
        u8 ay_register;  // 0: read at 0xd40a
    };
    const Case cases[] = {{5, 0x5a, 0}, {6, 0x3c, 14}, {7, 0xc3, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        BoardRig board("junglek");
        set_switches(c.port, c.value);
        if (c.ay_register == 0) {
            EXPECT_EQ(board.read(0xd40a), c.value);
        } else {
            board.write(0xd40e, c.ay_register);
            EXPECT_EQ(board.read(0xd40f), c.value);
        }
    }
}

// Bit 7 of 0xd50e puts the ROM at 0x10000 behind 0x6000, else that at 0x6000; a reset puts the
// latter back.
TEST(TaitoSJ, TheBankFollowsBit7AndAResetBringsBackTheFirst) {
    BoardRig board("junglek", region_with(REGION_TYPE_CPU1, {{0x6000, {0x61}}, {0x10000, {0x10}}}));
    EXPECT_EQ(board.read(0x6000), 0x61);
    board.write(0xd50e, 0x80);
    EXPECT_EQ(board.read(0x6000), 0x10);
    board.write(0xd50e, 0x7f);
    EXPECT_EQ(board.read(0x6000), 0x61);
    board.write(0xd50e, 0x80);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0x6000), 0x61);
}

// Two sprites at one place touch where both have a pixel: each sets its bit (a & 7) in register
// a >> 3, sprites 24-31 in register 2. Each is drawn with its own flips and without the screen's.
TEST(TaitoSJ, EachPairOfSpritesSetsItsOwnCollisionBits) {
    struct Case {
        u32 a;
        u32 b;
        u8 b_flags;
        u8 enable;
        std::array<u8, 3> registers;
    };
    const Case cases[] = {
        {0, 1, 0, 0x80, {0x03, 0, 0}},   {8, 9, 0, 0x80, {0, 0x03, 0}},
        {24, 25, 0, 0x80, {0, 0, 0x03}}, {7, 31, 0, 0x80, {0x80, 0, 0x80}},
        {0, 1, 0x01, 0x80, {0, 0, 0}},   {0, 1, 0, 0x83, {0x03, 0, 0}},
        {0, 1, 0x01, 0x83, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << int(c.b_flags));
        BoardRig board("junglek");
        draw_marked_elements(board);
        board.write_bytes(0xd100 + 4 * c.a, {101, 140, 0, 1});
        board.write_bytes(0xd100 + 4 * c.b, {101, 140, c.b_flags, 1});
        board.write(0xd600, c.enable);
        board.draw();
        for (u32 r = 0; r < 3; ++r) EXPECT_EQ(board.read(0xd400 + r), c.registers[r]) << r;
    }
}

// A sound command raises the sound CPU's NMI only once the fourth AY-8910's port B bit 0 is clear;
// at the start it is set. The sound CPU's NMI counts itself in its RAM.
TEST(TaitoSJ, SoundCommandsRaiseTheNmiOnceThePsgAllowsIt) {
    constexpr int sound_cpu = 1;
    const RomFiller main = region_with(REGION_TYPE_CPU1, {});
    const RomFiller sound = region_with(
        REGION_TYPE_CPU2, {{0x0000, {0x18, 0xfe}}, {0x0066, {0x21, 0x00, 0x40, 0x34, 0xed, 0x45}}});
    BoardRig board("junglek", [&](const RomFile& file, std::span<u8> bytes) {
        main(file, bytes);
        if (file.region->region == REGION_TYPE_CPU2) sound(file, bytes);
    });
    board.run_frames(1);
    board.write(0x4000, 0x00, sound_cpu);
    board.write(0xd50b, 0x12);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4000, sound_cpu), 0);
    const auto psg3 = [&](u8 reg, u8 data) {
        board.write(0x4804, reg, sound_cpu);
        board.write(0x4805, data, sound_cpu);
    };
    psg3(7, 0x80);  // port B an output
    psg3(15, 0x00);
    board.write(0xd50b, 0x34);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4000, sound_cpu), 1);
    EXPECT_EQ(board.read(0x5000, sound_cpu), 0x34);
    psg3(15, 0x01);
    board.write(0xd50b, 0x56);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4000, sound_cpu), 1);
}

// The players, coins and starts are read at 0xd408-0xd40d.
TEST(TaitoSJ, EveryControlReachesThePortsTheProgramReads) {
    for (const char* game : {"junglek", "elevator"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(controls_out_of_range<u8>(board, 0xd408, 0xd40e), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
