// The layers of the boards with the K007121: one tile of each layer at a known cell, where its
// board's scroll and offsets put it and facing as the chip's flip turns it, in its colour code.
// A flipped layer is turned round within the visible area, so that a pixel at x of an upright one
// lands at min x + max x - x: on the boards whose screen is 296 wide and shows 280 columns, the
// text strip at the left edge of the upright screen lands at the right edge of the flipped one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/element_probe.h"

namespace vesk {
namespace {

struct Layer {
    const char* game;
    const char* what;
    std::vector<std::pair<u32, u8>> setup;  // writes before the tile's
    u32 attributes;                         // the cell's attribute byte, its code 0x400 on
    u32 cell;
    u8 attribute;
    int set;
    u32 color;
    u32 flip_register;  // that of the chip whose register 7 turns the layer
    Rectangle upright, flipped;
    u32 code = 0x33;  // the tile that shows
};

// Column 2, row 4 of a 32-column map; the tile's code byte is 0x33, and its bank 0 unless the
// row says otherwise.
constexpr u32 cell = 4 * 32 + 2;

TEST(K007121Layers, EveryLayerLandsWhereItsCellScrollAndFlipPutIt) {
    const Rectangle at_56 = pixel(56, 32), at_16 = pixel(16, 32), turned = pixel(239, 223);
    // Within the 280 visible columns of the boards with a strip.
    const Rectangle turned_56 = pixel(223, 223), turned_16 = pixel(263, 223);
    // clang-format off
    const Layer layers[] = {
        // Contra's playfields: scroll register 0 - 40 puts column 0 at x 40, on a screen 296 wide.
        {"contra", "foreground", {}, 0x2000, cell, 0x05, 0, 21, 0x0007, at_56, turned_56},
        {"contra", "background, chip 1's colour bank", {{0x0066, 0x20}}, 0x4000, cell, 0x05, 1,
         21 + 64, 0x0067, at_56, turned_56},
        // The text strip, in chip 0's colour bank, turns with chip 0.
        {"contra", "text", {{0x0006, 0x10}}, 0x2800, cell, 0x05, 0, 21 + 32, 0x0007, at_16,
         turned_16},
        // Register 5's four fields pick the attribute bits of bank bits 1-4: with 0, bits 3, 2
        // and 3 of 0x0d give 2, 4 and 8; with 0x55 those of 0x56 give 2, 4, 8 and 0x10.
        {"contra", "the attribute's banks", {}, 0x2000, cell, 0x0d, 0, 21, 0x0007, at_56,
         turned_56, 0xe33},
        {"contra", "register 5's fields", {{0x0005, 0x55}}, 0x2000, cell, 0x56, 0, 22, 0x0007,
         at_56, turned_56, 0x1e33},
        // Register 3's bit 0 is bank bit 5 of the foreground, not of the text; the background
        // takes the bits that its register 4 masks from chip 0's register 4.
        {"contra", "the foreground's bank bit 5", {{0x0003, 0x01}}, 0x2000, cell, 0x05, 0, 21,
         0x0007, at_56, turned_56, 0x2033},
        {"contra", "the text without it", {{0x0003, 0x01}}, 0x2800, cell, 0x05, 0, 21, 0x0007,
         at_16, turned_16},
        {"contra", "the background's masked bits from chip 0", {{0x0064, 0x10}, {0x0004, 0x01}},
         0x4000, cell, 0x05, 1, 21, 0x0067, at_56, turned_56, 0x233},
        // Combat School: circuit 1's colours 64 on; the text shown by register 1's bit 3 and
        // its row by scroll RAM byte 0x20 + row.
        {"combasc", "circuit 0", {}, 0x2000, cell, 0x05, 0, 21, 0x0007, at_16, turned},
        {"combasc", "circuit 1", {{0x0410, 0x40}}, 0x2000, cell, 0x05, 1, 21 + 64, 0x0007, at_16,
         turned},
        {"combasc", "circuit 0's colour bank", {{0x0006, 0x10}}, 0x2000, cell, 0x05, 0, 21 + 32,
         0x0007, at_16, turned},
        {"combasc", "text, turned with circuit 0", {{0x0001, 0x08}, {0x0020 + 0x20 + 4, 1}}, 0x2800,
         cell, 0x05, 0, 21, 0x0007, at_16, turned},
        // Haunted Castle's 64-column maps, column 40 in the second half, scrolled 320 by
        // registers 0 and 1.
        {"hcastle", "playfield 1", {}, 0x2000, cell, 0x05, 0, 21, 0x0007, at_16, turned},
        {"hcastle", "playfield 1 column 40", {{0x0000, 0x40}, {0x0001, 0x01}}, 0x2000,
         8 + 4 * 32 + 0x800, 0x05, 0, 21, 0x0007, pixel(0, 32), pixel(255, 223)},
        {"hcastle", "playfield 2", {{0x0206, 0x10}}, 0x4000, cell, 0x05, 1, 21 + 32, 0x0207, at_16,
         turned},
        // Its tile bases: playfield 1's 0x2000 by chip 0's register 3; playfield 2's 0x4000 by
        // the graphics bank's bit 1, 0x2000 more by chip 1's register 3.
        {"hcastle", "playfield 1 from 0x2000", {{0x0003, 0x01}}, 0x2000, cell, 0x05, 0, 21, 0x0007,
         at_16, turned, 0x2033},
        {"hcastle", "playfield 2 from 0x4000", {{0x0418, 0x02}}, 0x4000, cell, 0x05, 1, 21, 0x0207,
         at_16, turned, 0x4033},
        {"hcastle", "playfield 2 from 0x6000", {{0x0418, 0x02}, {0x0203, 0x01}}, 0x4000, cell, 0x05,
         1, 21, 0x0207, at_16, turned, 0x6033},
        {"hcastle", "playfield 2 from 0x2000", {{0x0203, 0x01}}, 0x4000, cell, 0x05, 1, 21, 0x0207,
         at_16, turned, 0x2033},
        // MX5000: attribute bit 5 turns a playfield tile over; the flip turns both layers.
        // Attribute 0x0d stands for bank 0 while registers 0 and 2 are 0.
        {"mx5000", "playfield", {}, 0x2000, cell, 0x05, 0, 21, 0x0007, at_56, turned_56},
        {"mx5000", "playfield flipped in y", {}, 0x2000, cell, 0x25, 0, 21, 0x0007, pixel(56, 39),
         pixel(223, 216)},
        {"mx5000", "strip", {}, 0x2800, cell, 0x05, 0, 21, 0x0007, at_16, turned_16},
        {"mx5000", "attribute 0x0d, unscrolled", {}, 0x2000, cell, 0x0d, 0, 29, 0x0007, at_56,
         turned_56},
        {"mx5000", "attribute 0x0d, scrolled", {{0x0002, 1}}, 0x2000, cell, 0x0d, 0, 29, 0x0007,
         pixel(56, 31), pixel(223, 224), 0xe33},
        // Fast Lane: the playfield in palette bank 1, the strip in bank 0, of lookup table 5;
        // row 4 scrolled by register RAM 0x24 too. Both layers turn with register 7.
        {"fastlane", "playfield", {{0x0024, 0xf8}}, 0x2000, cell, 0x05, 0, 64 * 5 + 1, 0x0007,
         pixel(64, 32), pixel(215, 223)},
        {"fastlane", "strip", {}, 0x2800, cell, 0x05, 0, 64 * 5, 0x0007, at_16, turned_16},
        {"labyrunr", "playfield", {{0x0006, 0x10}}, 0x3000, cell, 0x05, 0, 21 + 32, 0x0007, at_56,
         turned_56},
        {"labyrunr", "strip", {}, 0x3800, cell, 0x05, 0, 21, 0x0007, at_16, turned_16},
    };
    // clang-format on
    for (const Layer& l : layers) {
        SCOPED_TRACE(std::string(l.game) + " " + l.what);
        BoardRig board(l.game, graphics_of(0x00));
        for (const auto& [address, data] : l.setup) board.write(address, data);
        board.write(l.attributes + l.cell, l.attribute);
        board.write(l.attributes + (l.cell & ~0x3ffu) + 0x400 + (l.cell & 0x3ff), 0x33);
        EXPECT_EQ(corner_of({.set = l.set, .code = l.code, .color = l.color}), l.upright);
        board.write(l.flip_register, 0x08);
        EXPECT_EQ(corner_of({.set = l.set, .code = l.code, .color = l.color}), l.flipped)
            << "flipped";
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A sprite of each board's wiring: where its chip, list and x offset put it, in the colour its
// base gives, and turned round the visible area by register 7. Entries show tile 0x44 (sprite
// number 0x11) 1 x 1 at y 100 in colour 2, unless they say otherwise.
struct Sprite {
    const char* game;
    const char* what;
    std::vector<std::pair<u32, u8>> writes;  // the entry, then the registers that buffer it
    int set;
    u32 code, color;
    u32 flip_register;
    Rectangle upright, flipped;
};

std::vector<std::pair<u32, u8>> entry(u32 at, std::initializer_list<u8> bytes) {
    std::vector<std::pair<u32, u8>> writes;
    for (const u8 byte : bytes) writes.push_back({at++, byte});
    return writes;
}

std::vector<std::pair<u32, u8>> operator+(std::vector<std::pair<u32, u8>> a,
                                          const std::vector<std::pair<u32, u8>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(K007121Layers, EachWiringsSpritesLandWhereItsChipPutsThem) {
    const std::vector<std::pair<u32, u8>> buffer_0 = {{0x0003, 0x08}};
    // The tile at (x + 8 tx, y + 8 ty); flipped, its first pixel at the mirror of that across the
    // visible area, x 0-279 on the boards with a strip and 0-255 on the others.
    const Sprite sprites[] = {
        {"contra", "chip 1, 40 right",
         entry(0x5000, {0x11, 0x20, 100, 80, 0x06}) +
             std::vector<std::pair<u32, u8>>{{0x0063, 0x08}},
         1, 0x44, 2, 0x0067, pixel(120, 100), pixel(159, 155)},
        {"contra", "code bits 12-13 from byte 4",
         entry(0x3000, {0x11, 0x20, 100, 80, 0xc6}) + buffer_0, 0, 0x3044, 2, 0x0007,
         pixel(120, 100), pixel(159, 155)},
        {"contra", "entry 100 of 128",
         entry(0x3000 + 5 * 100, {0x11, 0x20, 100, 80, 0x06}) +
             std::vector<std::pair<u32, u8>>{{0x0003, 0x48}},
         0, 0x44, 2, 0x0007, pixel(120, 100), pixel(159, 155)},
        // Register 6's bit 2: entries of 32 bytes, the code at 0x0e, colour 0x0f, y 0x06, x 0x04,
        // size and flips 0x08; byte 0 not 0.
        {"contra", "the 32-byte format",
         std::vector<std::pair<u32, u8>>{{0x0006, 0x04}} + entry(0x3000, {1}) +
             entry(0x3004, {80}) + entry(0x3006, {100}) + entry(0x3008, {0x06}) +
             entry(0x300e, {0x11, 0x20}) + buffer_0,
         0, 0x44, 2, 0x0007, pixel(120, 100), pixel(159, 155)},
        {"combasc", "circuit 1, colours 64 on",
         std::vector<std::pair<u32, u8>>{{0x0410, 0x40}} +
             entry(0x3000, {0x11, 0x20, 100, 120, 0x06}) + buffer_0,
         1, 0x44, 64 + 2, 0x0007, pixel(120, 100), pixel(135, 155)},
        {"combasc", "circuit 0, register 6's colours",
         std::vector<std::pair<u32, u8>>{{0x0006, 0x10}} +
             entry(0x3000, {0x11, 0x20, 100, 120, 0x06}) + buffer_0,
         0, 0x44, 32 + 2, 0x0007, pixel(120, 100), pixel(135, 155)},
        {"hcastle", "chip 0, graphics bank bit 0",
         std::vector<std::pair<u32, u8>>{{0x0418, 0x01}} +
             entry(0x3000, {0x11, 0x20, 100, 120, 0x06}) + buffer_0,
         0, 0x4044, 2, 0x0007, pixel(120, 100), pixel(135, 155)},
        {"hcastle", "chip 1",
         entry(0x5000, {0x11, 0x20, 100, 120, 0x06}) +
             std::vector<std::pair<u32, u8>>{{0x0203, 0x08}},
         1, 0x44, 2, 0x0207, pixel(120, 100), pixel(135, 155)},
        {"mx5000", "from its RAM, unbuffered", entry(0x3000, {0x11, 0x20, 100, 80, 0x06}), 0, 0x44,
         2, 0x0007, pixel(120, 100), pixel(159, 155)},
        {"fastlane", "from its RAM", entry(0x3000, {0x11, 0x20, 100, 80, 0x06}), 0, 0x44, 2, 0x0007,
         pixel(120, 100), pixel(159, 155)},
        {"labyrunr", "register 6's colours",
         std::vector<std::pair<u32, u8>>{{0x0006, 0x10}} +
             entry(0x2000, {0x11, 0x20, 100, 80, 0x06}),
         0, 0x44, 32 + 2, 0x0007, pixel(120, 100), pixel(159, 155)},
    };
    for (const Sprite& s : sprites) {
        SCOPED_TRACE(std::string(s.game) + " " + s.what);
        BoardRig board(s.game, graphics_of(0x00));
        for (const auto& [address, data] : s.writes) board.write(address, data);
        EXPECT_EQ(corner_of({.set = s.set, .code = s.code, .color = s.color}), s.upright);
        board.write(s.flip_register, 0x08);
        for (const auto& [address, data] : s.writes) {
            if (address < 0x0400) board.write(address, data);  // buffer it again
        }
        EXPECT_EQ(corner_of({.set = s.set, .code = s.code, .color = s.color}), s.flipped)
            << "flipped";
    }
}

}  // namespace
}  // namespace vesk
