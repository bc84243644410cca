// Excellent System's tile RAM: a word written at the first and last word of each layer's block
// (background 0 at 0x0000-0x07ff and background 1 at 0x0800-0x0fff, two words a cell; the
// foreground at 0x1000-0x1fff, a word a cell) redraws the cell it names, as a board that draws
// once after the same writes shows it. The RAMs in noise; the scrolls bring the first cells, or
// the last, into sight; the sprites' graphics are clear, and the foreground's too where a
// background's cell is written, so that the layer written shows.
#include <gtest/gtest.h>

#include "support/drawn_once.h"

namespace vesk {
namespace {

// The ioc's scroll words 0x0a-0x0f, x and y of each layer; the sprites' words cleared.
std::function<void(BoardRig&)> noise_scrolled(u16 x, u16 y) {
    return [=](BoardRig& board) {
        Noise noise(3);
        stir_buses(noise);
        for (u32 word = 0x0a; word <= 0x0f; ++word) {
            board.write<u16>(0xd80000 + 2 * word, word % 2 == 0 ? x : y);
        }
    };
}

std::function<void(BoardRig&)> word_at(u32 word, u16 data) {
    return [=](BoardRig& b) { b.write<u16>(0xc00000 + 2 * word, data); };
}

TEST(GcpinbalTileRamProbe, EachBlocksFirstAndLastWordRedrawsItsCell) {
    const RomFiller roms = [](const RomFile& file, std::span<u8> bytes) {
        numbered_graphics({REGION_TYPE_GFX1, REGION_TYPE_GFX2})(file, bytes);
        const int region = file.region->region;
        if (region == REGION_TYPE_GFX2 || region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0);
    };
    const RomFiller with_foreground = [](const RomFile& file, std::span<u8> bytes) {
        numbered_graphics({REGION_TYPE_GFX1, REGION_TYPE_GFX2})(file, bytes);
        if (file.region->region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0);
    };
    // The first cells at the top left of the lines shown (16 on); the last at the bottom right of
    // the 320 x 224 shown.
    const auto first = noise_scrolled(0, u16(-16));
    const auto last = noise_scrolled(512 - 320, 512 - 240);
    const AfterWrite cases[] = {
        {"background 0, cell 0", "gcpinbal", first, word_at(0x0000, 0x1234), roms},
        {"background 0, cell 1023", "gcpinbal", last, word_at(0x07fe, 0x1234), roms},
        {"background 1, cell 0", "gcpinbal", first, word_at(0x0800, 0x2345), roms},
        {"background 1, cell 1023", "gcpinbal", last, word_at(0x0ffe, 0x2345), roms},
        {"foreground, cell 0", "gcpinbal", first, word_at(0x1000, 0x3456), with_foreground},
        {"foreground, cell 4095", "gcpinbal", last, word_at(0x1fff, 0x3456), with_foreground},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
