// Sky Diver: the title's lamps and the wide sprites.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Blank characters but for the title's letters, which are solid.
void solid_letters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
}

TEST(SkyDiver, OnlyTheLitLampsLettersShow) {
    BoardRig board("skydiver", solid_letters);
    for (u32 offset = 0; offset < 0x380; ++offset) board.write(0x0400 + offset, 0xc0);  // black
    board.draw();
    const Rectangle title{0, 63, 224, 231};
    EXPECT_TRUE(board.extent_of(1).intersect(title).empty());
    board.write(0x0809, 0);  // lamp Y on
    board.draw();
    EXPECT_EQ(board.extent_of(1).intersect(title), (Rectangle{16, 23, 224, 231}));
}

void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0xff);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
}

// Sprite 0 in colour 0, whose lit pixels are pen 1.
TEST(SkyDiver, TheHigherCodesAreTwiceAsWide) {
    BoardRig board("skydiver", solid_sprites);
    board.write(0x0010, 0xe8 - 40);  // x 40
    board.write(0x0018, 0xf0 - 50);  // y 50
    board.write(0x0019, 0x07);       // code 7
    board.draw();
    EXPECT_EQ(board.extent_of(1).width(), 16);
    board.write(0x0019, 0x60);  // code 24
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{40, 71, 50, 65}));
}

// A program that enables the NMIs and counts them at 0x10.
void nmi_counter(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x7800) return;
    constexpr u8 program[] = {
        0x8e, 0x00, 0xff,  // f800: LDS #$00FF
        0xb7, 0x10, 0x0d,  //       STAA $100D (NMI enable)
        0x20, 0xfe,        //       BRA *
        0x7c, 0x00, 0x10,  // f808: INC $0010 (NMI)
        0x3b,              //       RTI
    };
    std::ranges::copy(program, bytes.begin());
    constexpr u8 vectors[] = {0xf8, 0x08, 0xf8, 0x00};  // NMI and reset
    std::ranges::copy(vectors, bytes.begin() + 0x7fc);
}

TEST(SkyDiver, EightNmisAFrameWhileTheyAreEnabled) {
    BoardRig board("skydiver", nmi_counter);
    board.run_frames(2);
    u8 before = board.read(0x10);
    board.run_frames(5);
    EXPECT_EQ(u8(board.read(0x10) - before), 40);
    board.write(0x100c, 0);
    board.run_frames(1);  // the frame's last, already on its way
    before = board.read(0x10);
    board.run_frames(5);
    EXPECT_EQ(board.read(0x10), before);
}

}  // namespace
}  // namespace vesk
