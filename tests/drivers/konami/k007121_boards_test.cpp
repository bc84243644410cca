// The boards with the K007121: its bank registers reach the tiles that their layers already drew.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Each run of 512 tiles of 32 bytes is one pen throughout, the pen of bank 32 (run 16) apart from
// that of banks 0 and 1; lookup PROMs give each pen a colour of its own.
void pen_by_bank(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_PROMS) {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i);
    }
    if (file.region->region != REGION_TYPE_GFX1) return;
    const RomLayout& layout =
        file.entry->layout;  // a file of an interleaved pair fills every other
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t at =
            file.entry->offset + i / layout.group * (layout.group + layout.skip) + i % layout.group;
        const size_t run = at / (32 * 512);
        bytes[i] = u8(0x11 * ((run ^ run >> 4) % 16));
    }
}

// Registers 3 to 5 of chip 0 choose the bank of a layer's tiles (and on MX5000 the scroll whether
// some are clear): a change of one reaches the tiles already drawn, as though it had been set
// before they were.
TEST(K007121Boards, ABankRegisterChangeRedrawsTheTiles) {
    struct Case {
        const char* game;
        u32 layer;  // 1 KB of attributes, then 1 KB of codes
        int reg;
        u8 value;
        u8 attribute;
    };
    const Case cases[] = {
        {"mx5000", 0x2000, 4, 0x11, 0x00},    // bank bit 1 from register 4's low nibble
        {"mx5000", 0x2000, 0, 0x01, 0x0d},    // a scroll: no more clear tiles of bank 0
        {"fastlane", 0x2000, 4, 0x11, 0x00},  //
        {"labyrunr", 0x3000, 4, 0x11, 0x00},  //
        {"contra", 0x2000, 4, 0x11, 0x00},    // the foreground
        {"contra", 0x2000, 3, 0x01, 0x00},    // bank bit 5
        {"contra", 0x2000, 5, 0x01, 0x08},    // bank bit 1 from attribute bit 4, not 3
        {"contra", 0x2800, 5, 0x01, 0x08},    // the text strip
        {"hcastle", 0x2000, 5, 0x01, 0x08},   //
    };
    enum class Set { never, before, after };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " register " << c.reg << " layer " << std::hex << c.layer);
        const auto picture = [&](Set set) {
            BoardRig board(c.game, pen_by_bank);
            const auto set_register = [&] { board.write(u32(c.reg), c.value); };
            if (set == Set::before) set_register();
            for (u32 i = 0; i < 0x400; ++i) {
                board.write(c.layer + i, c.attribute);
                board.write(c.layer + 0x400 + i, u8(i));
            }
            board.draw();
            if (set == Set::after) set_register();
            return draw_picture();
        };
        EXPECT_NE(picture(Set::before), picture(Set::never));
        EXPECT_EQ(picture(Set::after), picture(Set::before));
    }
}

}  // namespace
}  // namespace vesk
