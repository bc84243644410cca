// Dooyong's Gun Dealer board against its description: both tile sets pixel by pixel, the
// background's cell upright and flipped, the foreground's cells in their two halves under each
// scroll set, the palette pair, the banks, the ports, and the frame's interrupt vectors.
#include <gtest/gtest.h>

#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(GundealrProbe, BothTileSetsPixelByPixel) {
    const BoardRig rig("yamyam");
    expect_layout({.set = 0,
                   .region = REGION_TYPE_GFX1,
                   .region_bytes = 0x10000,
                   .count = 0x800,
                   .planes = {0, 1, 2, 3},
                   .x = run(0, 8, 4),
                   .y = run(0, 8, 32),
                   .element_bits = 256,
                   .first_color = 0,
                   .colors = 16});
    expect_layout({.set = 1,
                   .region = REGION_TYPE_GFX2,
                   .region_bytes = 0x20000,
                   .count = 0x400,
                   .planes = {0, 1, 2, 3},
                   .x = run(0, 8, 4) + run(512, 8, 4),
                   .y = run(0, 16, 32),
                   .element_bits = 1024,
                   .first_color = 256,
                   .colors = 16});
}

// Background cell (5, 3), code bits 8-10 from the attribute; foreground cells (3, 2) and (1, 17)
// (a kilobyte on) under each scroll set, over a map of 1024 x 512.
TEST(GundealrProbe, EachLayersCellsLandWhereTheirBytesSay) {
    expect_places(
        {"yamyam",
         writes_at(0xc800 + 2 * (3 * 32 + 5), {0x34, 0x75}),
         [](BoardRig& b, bool flipped) { b.write(0xc014, flipped ? 0x80 : 0); },
         {{"background", {.set = 0, .code = 0x534, .color = 7}, pixel(40, 24), pixel(215, 231)}},
         graphics_of(0xff)});

    const auto foreground = writes({writes_at(0xd000 + 2 * (3 * 16 + 2), {0x12, 0x92}),
                                    writes_at(0xd000 + 2 * (1 * 16 + 1 + 1024), {0x13, 0x31})});
    const auto set_a = writes_at(0xc020, {0x00, 0x08, 0x00, 0x04});  // x 8, y 4
    const auto set_b = writes_at(0xc010, {0xf0, 0x03, 0x00, 0x01});  // x 0x3f0, y 0x100
    const Place top_at_a{"top half", {.set = 1, .code = 0x212, .color = 9}, pixel(40, 28), {}};
    const Place bottom_at_a{"bottom half", {.set = 1, .code = 0x113, .color = 3}, nowhere, {}};
    const Place top_at_b{"top half", {.set = 1, .code = 0x212, .color = 9}, nowhere, {}};
    const Place bottom_at_b{
        "bottom half", {.set = 1, .code = 0x113, .color = 3}, pixel(32, 16), {}};
    // The set written last drives the layer.
    for (const auto& [steps, places] :
         {std::pair{writes({foreground, set_a}), std::vector{top_at_a, bottom_at_a}},
          {writes({foreground, set_a, set_b}), {top_at_b, bottom_at_b}},
          {writes({foreground, set_b, set_a}), {top_at_a, bottom_at_a}}}) {
        expect_places({"yamyam", steps, {}, places, graphics_of(0xff)});
    }
}

Rgb levels(int r, int g, int b) { return {u8(17 * r), u8(17 * g), u8(17 * b)}; }

TEST(GundealrProbe, ThePaletteBanksAndPorts) {
    {
        BoardRig board("gundealr");
        board.write(0xc400 + 2 * 300, 0x5a);
        board.write(0xc400 + 2 * 300 + 1, 0xc3);
        EXPECT_EQ(palette_get_color(300), levels(5, 10, 12));
        EXPECT_EQ(board.read(0xc400 + 2 * 300 + 1), 0xc3);
    }
    {
        BoardRig board("gundealr", [](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x10000) return;
            for (u32 at = 0; at < bytes.size(); at += 0x4000) bytes[at] = u8(0x80 | at / 0x4000);
        });
        for (const auto& [data, page] : {std::pair{0x00, 0}, {0x05, 5}, {0x07, 7}, {0x0b, 3}}) {
            board.write(0xc016, u8(data));
            EXPECT_EQ(board.read(0x8000), 0x80 | page) << data;
        }
    }
    expect_port_reads("gundealr",
                      {{0xc000, 0}, {0xc001, 1}, {0xc004, 2}, {0xc005, 3}, {0xc006, 4}});
}

// The frame's four interrupts: vector 0xd7 first, then 0xcf, none, 0xcf; the first, on Yam! Yam!,
// after ports 4, 3 and 2 are copied to 0xe004-0xe006. The program counts each vector's calls.
TEST(GundealrProbe, TheFramesInterruptVectorsAndTheCopy) {
    // Vector 0xcf is RST 08h, 0xd7 RST 10h.
    const Z80Counters counters{.stack = 0xf000, .nmi = 0xe103, .irq = 0xe100, .mode = 0};
    for (const bool copies : {true, false}) {
        const char* const game = copies ? "yamyam" : "gundealr";
        BoardRig board(game, counters.program(REGION_TYPE_CPU1));
        set_port(2, 0x15);
        set_port(3, 0x2a);
        set_port(4, 0x33);
        board.run_frames(5);
        const int cf = int(counters.taken(board).rst08), d7 = int(counters.taken(board).rst10);
        EXPECT_NEAR(cf, 2 * d7, 2) << game;
        EXPECT_GE(d7, 4) << game;
        EXPECT_EQ(board.read(0xe004) & 0x3f, copies ? 0x33 : 0) << game;
        EXPECT_EQ(board.read(0xe005) & 0x3f, copies ? 0x2a : 0) << game;
        EXPECT_EQ(board.read(0xe006) & 0x0f, copies ? 0x05 : 0) << game;
    }
}

}  // namespace
}  // namespace vesk
