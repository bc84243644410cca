#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Byte 0 of each 16 KB page of the banked program holds the page's number; the tiles are stored
// inverted, so all ones draw pen 0 everywhere.
void numbered_pages_and_solid_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x10000) return;
    for (u32 page = 0; page * 0x4000 < bytes.size(); ++page) bytes[page * 0x4000] = u8(page);
}

// Hard Head's program holds fourteen pages; the register counts sixteen.
TEST(Suna8, TheBankStaysInsideTheProgramRom) {
    BoardRig board("hardhead", numbered_pages_and_solid_tiles);
    for (const auto& [data, page] :
         {std::pair{0x00, 0}, {0x0d, 13}, {0x0e, 0}, {0x0f, 1}, {0x1f, 1}}) {
        board.write(0xda80, u8(data));
        EXPECT_EQ(board.read(0x8000), page) << data;
    }
}

// A chained entry ignores its own x and stands just right of the entry before it.
TEST(Suna8, AChainedSpriteFollowsThePreviousOne) {
    BoardRig board("brickzn", numbered_pages_and_solid_tiles);
    for (u32 word = 0; word < 0x1900 / 2; ++word) board.write_bytes(0xe000 + 2 * word, {1, 3 << 2});
    board.write_bytes(0xfd00, {140, 0x00, 40, 0x00});  // 2 x 2 tiles at (40, 100)
    board.write_bytes(0xfd04, {0, 0x80, 200, 0x80});   // 2 x 32 tiles, chained
    board.draw();
    EXPECT_EQ(board.extent_of(3 * 16), (Rectangle{40, 71, 16, 239}));
    EXPECT_EQ(board.color_at(40, 100), 3 * 16);
    EXPECT_EQ(board.color_at(40, 99), 255);  // the fill
    EXPECT_EQ(board.color_at(56, 20), 3 * 16);

    // The flipped screen mirrors both.
    board.write(0xc060, 0x01);
    board.draw();
    EXPECT_EQ(board.extent_of(3 * 16), (Rectangle{184, 215, 16, 239}));
    EXPECT_EQ(board.color_at(215, 155), 3 * 16);
    EXPECT_EQ(board.color_at(215, 156), 255);
}

// A program that logs its interrupts from 0xc800 on: 1 for the IRQ, 2 for the NMI. It first
// writes `nmi_enable` to 0xc380, Hard Head 2's NMI gate (on Star Fighter a latch of no effect).
RomFiller logging_program(u8 nmi_enable) {
    return [nmi_enable](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
        const auto put = [&](u32 at, std::initializer_list<u8> code) {
            std::ranges::copy(code, bytes.begin() + at);
        };
        // di; ld sp,0xe000; im 1; ld hl,0xc800; ld a,n; ld (0xc380),a; ei; jr $
        put(0x00, {0xf3, 0x31, 0x00, 0xe0, 0xed, 0x56, 0x21, 0x00, 0xc8, 0x3e, nmi_enable, 0x32,
                   0x80, 0xc3, 0xfb, 0x18, 0xfe});
        put(0x38, {0x36, 0x01, 0x23, 0xfb, 0xc9});  // ld (hl),1; inc hl; ei; ret
        put(0x66, {0x36, 0x02, 0x23, 0xed, 0x45});  // ld (hl),2; inc hl; retn
    };
}

// Star Fighter's two interrupts a frame: the IRQ first, then the NMI on the vertical blank; Hard
// Head 2's NMI only while its gate is open.
TEST(Suna8, TheIrqComesBeforeTheFramesNmi) {
    const struct {
        const char* game;
        u8 nmi_enable;
        bool nmi;
    } cases[] = {{"starfigh", 0, true}, {"hardhea2", 1, true}, {"hardhea2", 0, false}};
    for (const auto& c : cases) {
        BoardRig board(c.game, logging_program(c.nmi_enable));
        board.run_frames(4);
        for (u32 n = 0; n < 4; ++n) {
            EXPECT_EQ(board.read(0xc800 + n), c.nmi && n % 2 ? 2 : 1) << c.game << " " << n;
        }
    }
}

}  // namespace
}  // namespace vesk
