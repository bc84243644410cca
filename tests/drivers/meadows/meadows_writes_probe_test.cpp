// What the Meadows boards' writes fill: the background drawn into a bitmap cell by cell, the
// sprites drawn where their registers changed, Lazer Command's marker over its cells. After a
// picture, a write and another picture, the screen is the one a board drawing once after the same
// writes shows.
#include <gtest/gtest.h>

#include "support/drawn_once.h"

namespace vesk {
namespace {

void dead_eye_scene(BoardRig& b) {
    for (u32 i = 0; i < 0x3c0; ++i) b.write(0x1c00 + i, u8(i * 7));
    // Sprites 0 and 1 at (100, 80) and (150, 120): x and y are written 18 and 14 more.
    b.write_bytes(0x0d00, {118, 168});
    b.write_bytes(0x0d04, {94, 134});
    b.write_bytes(0x0d08, {0x03, 0x25});
}

void lazer_command_scene(BoardRig& b) {
    for (u32 i = 0; i < 0x2e0; ++i) b.write(0x1c20 + i, u8(i * 5));
    b.write(0x1f01, 100);  // the marker's y
    b.write(0x1f02, 60);   // and x
}

TEST(MeadowsWritesProbe, WhatAWriteFillsShowsAsTheMemoryHoldsIt) {
    const RomFiller roms = numbered_graphics(
        {REGION_TYPE_GFX1, REGION_TYPE_GFX2, REGION_TYPE_GFX3, REGION_TYPE_GFX4, REGION_TYPE_GFX5});
    const AfterWrite cases[] = {
        {"a sprite moved across", "deadeye", dead_eye_scene, byte_at(0x0d00, 130), roms},
        {"a sprite moved down", "deadeye", dead_eye_scene, byte_at(0x0d05, 150), roms},
        {"a sprite's code", "deadeye", dead_eye_scene, byte_at(0x0d08, 0x06), roms},
        {"a sprite turned back", "deadeye", dead_eye_scene, byte_at(0x0d09, 0x05), roms},
        {"a cell under a sprite", "deadeye", dead_eye_scene, byte_at(0x1c00 + 10 * 32 + 13, 0x41),
         roms},
        {"a cell away from the sprites", "deadeye", dead_eye_scene,
         byte_at(0x1c00 + 28 * 32 + 2, 0x42), roms},
        {"the marker moved", "lazercmd", lazer_command_scene, byte_at(0x1f02, 90), roms},
        {"a cell under the marker", "lazercmd", lazer_command_scene,
         byte_at(0x1c20 + 10 * 32 + 7, 0x11), roms},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
