// Capcom's 8-bit boards: 1942's stacked sprites and background palette banks, Commando's sprite
// banks, sprites that wrap round the screen's side, Son Son's sound interrupt and the boards that
// hold their sound CPU in reset.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Characters of the clear pen (0 on 1942, 3 on Commando); every lookup PROM names colour 5 of
// its group.
template <u8 Characters>
void plain_colours(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) std::ranges::fill(bytes, Characters);
    if (region == REGION_TYPE_PROMS) {
        for (size_t i = 768; i < bytes.size(); ++i) bytes[i] = 5;
    }
}

TEST(C1942, ASpriteOfHeightTwoIsFourTilesTall) {
    BoardRig board("1942", plain_colours<0x00>);
    board.write_bytes(0xcc00, {0x01, 2 << 6, 64, 100});  // code 1, colour 0, at 100, 64
    board.draw();
    const Rectangle sprite = board.extent_of(Machine->pens[64 + 5]);
    EXPECT_GE(sprite.min_y, 64);
    EXPECT_GT(sprite.max_y - sprite.min_y, 48);
    EXPECT_LT(sprite.max_y, 64 + 64);
}

TEST(C1942, ThePaletteBankRecoloursTheBackground) {
    BoardRig board("1942", plain_colours<0x00>);
    board.draw();
    EXPECT_EQ(board.color_at(120, 120), Machine->pens[0 + 5]);
    board.write(0xc805, 2);
    board.draw();
    EXPECT_EQ(board.color_at(120, 120), Machine->pens[32 + 5]);
}

int sprite_pixels(BoardRig& board, int x, int y) {
    int count = 0;
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 16; ++dx) {
            const u32 pen = board.color_at(x + dx, y + dy);
            count += pen >= Machine->pens[128] && pen < Machine->pens[192];
        }
    }
    return count;
}

TEST(Commando, SpritesOfTheFourthBankAreNotDrawn) {
    BoardRig board("commando", plain_colours<0xff>);
    board.write(0xc804, 0x80);                         // upright
    board.write_bytes(0xfe00, {0x10, 0xc0, 64, 100});  // bank 3
    board.write_bytes(0xfe04, {0x10, 0x40, 64, 160});  // bank 1
    board.run_frames(1);                               // the board copies its sprite RAM
    board.draw();
    EXPECT_EQ(sprite_pixels(board, 100, 64), 0);
    EXPECT_GT(sprite_pixels(board, 160, 64), 0);
}

// Vulgus and Higemaru draw each sprite again 256 pixels to the left; 1942 moves one 256 left with
// bit 4 of its attributes. A sprite at x 250 then shows at the left edge too.
TEST(C1942, SpritesWrapRoundTheSideWhereTheirBoardsSay) {
    struct Case {
        const char* game;
        u32 at;  // the sprite entry: code, attributes, y, x at steps of `step`
        u32 step;
        u8 attributes;
        int set;
        bool at_left;
    };
    const Case cases[] = {
        {"vulgus", 0xcc00, 1, 0x00, 2, true},
        {"higemaru", 0xd880, 4, 0x00, 1, true},
        {"1942", 0xcc00, 1, 0x00, 2, false},
        {"1942", 0xcc00, 1, 0x10, 2, true},
    };
    for (const Case& test : cases) {
        // Vulgus' characters are clear where the lookup gives colour 47: pen 3 of colour 3 with
        // the counting PROMs.
        const bool vulgus = std::string_view(test.game) == "vulgus";
        const RomFiller clear_characters = [](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
        };
        BoardRig board(test.game, vulgus ? clear_characters : RomFiller(plain_colours<0x00>));
        if (vulgus) {
            for (u32 i = 0; i < 0x400; ++i) board.write(0xd400 + i, 0x03);
        }
        const u8 entry[] = {0x21, test.attributes, 64, 250};
        for (u32 i = 0; i < 4; ++i) board.write(test.at + i * test.step, entry[i]);
        std::ranges::fill(Machine->gfx[test.set]->pixels_of(0x21), 5);
        board.draw();
        const u32 pen = Machine->gfx[test.set]->colortable[5];
        EXPECT_EQ(board.color_at(3, 70) == pen, test.at_left)
            << test.game << " " << int(test.attributes);
    }
}

// Son Son's main CPU wakes the sound CPU with a fast interrupt when it writes 1 to 0x3019 after
// a 0. The sound program counts each fast interrupt in its RAM at 0x0000.
TEST(Sonson, ASoundInterruptFollowsAOneWrittenAfterAZero) {
    const RomFiller program = [](const RomFile& file, std::span<u8> bytes) {
        plain_colours<0x00>(file, bytes);
        if (file.region->region != REGION_TYPE_CPU2) return;
        std::ranges::fill(bytes, 0x12);  // NOP
        const auto put = [&](u32 address, std::initializer_list<u8> code) {
            std::ranges::copy(code, bytes.begin() + (address - 0xe000));
        };
        put(0xe000, {0x1c, 0xbf, 0x20, 0xfe});  // andcc #$bf (fast interrupts on); bra *
        put(0xe010, {0x7c, 0x00, 0x00, 0x3b});  // inc $0000; rti
        put(0xfff6, {0xe0, 0x10});              // the fast interrupt's vector
        put(0xfffe, {0xe0, 0x00});              // the reset vector
    };
    BoardRig board("sonson", program);
    board.run_frames(1);
    const auto count = [&] { return board.read(0x0000, 1); };
    const u8 before = count();
    struct Step {
        u8 written;
        int interrupts;  // since the start
    };
    for (const Step step :
         {Step{1, 1}, Step{1, 1}, Step{0, 1}, Step{2, 1}, Step{1, 1}, Step{0, 1}, Step{1, 2}}) {
        board.write(0x3019, step.written);
        board.run_frames(1);
        EXPECT_EQ(count() - before, step.interrupts) << int(step.written);
    }
}

// 1942 and Commando hold their sound CPU in reset while bit 4 of 0xc804 is set, Black Tiger while
// bit 5 of port 4 is. The sound program counts up its RAM's first byte.
TEST(C1942, TheControlLatchHoldsTheSoundCpuInReset) {
    struct Case {
        const char* game;
        u32 latch;
        bool port;
        u8 held;
        u32 ram;
    };
    const Case cases[] = {{"1942", 0xc804, false, 0x10, 0x4000},
                          {"commando", 0xc804, false, 0x90, 0x4000},
                          {"blktiger", 0x04, true, 0x20, 0xc000}};
    for (const Case& test : cases) {
        const u32 ram = test.ram;
        const RomFiller program = [ram](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU2) return;
            // ld hl, ram; inc (hl); jr -3
            const u8 code[] = {0x21, u8(ram), u8(ram >> 8), 0x34, 0x18, 0xfd};
            std::ranges::copy(code, bytes.begin());
        };
        BoardRig board(test.game, program);
        const auto latch = [&](u8 value) {
            test.port ? board.out(test.latch, value) : board.write(test.latch, value);
        };
        latch(u8(test.held & 0x80));
        board.run_frames(1);
        const u8 running = board.read(test.ram, 1);
        EXPECT_NE(running, 0) << test.game;
        latch(test.held);
        board.run_frames(1);
        const u8 held = board.read(test.ram, 1);
        board.run_frames(2);
        EXPECT_EQ(board.read(test.ram, 1), held) << test.game;
        latch(u8(test.held & 0x80));
        board.run_frames(1);
        EXPECT_NE(board.read(test.ram, 1), held) << test.game;
    }
}

}  // namespace
}  // namespace vesk
