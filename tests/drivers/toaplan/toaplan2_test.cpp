// Teki Paki: the second video controller's layers and sprites, reached through its pointer.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 pointer = 0x140000;
constexpr u32 data = 0x140004;
constexpr u32 select = 0x140008;
constexpr u32 control = 0x14000c;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(address, word);
}

void set_register(BoardRig& board, u16 reg, u16 value) {
    board.write<u16>(select, reg);
    board.write<u16>(control, value);
}

TEST(TekiPaki, ATileAndASpriteLandThroughThePointer) {
    BoardRig board("tekipaki", graphics_of(0x00));
    set_register(board, 0x00, 0x1d6);  // the background unscrolled
    set_register(board, 0x01, 0x1ef);
    board.write<u16>(pointer, 2 * (32 + 2));  // row 1, column 2
    write_words(board, data, {0x0305, 0x0012});
    board.write<u16>(pointer, 2 * (32 + 2) + 1);
    EXPECT_EQ(board.read<u16>(data), 0x0012);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x12, .color = 5}), pixel(32, 16));

    set_register(board, 0x06, 0x1cc);
    set_register(board, 0x07, 0x1ef);
    board.write<u16>(pointer, 0x1800);
    write_words(board, data, {0x8408, 0x0040, 100 << 7, 50 << 7});
    board.run_frames(2);  // sprites show two frames after they are written
    EXPECT_EQ(corner_of({.set = 1, .code = 0x40, .color = 2}), pixel(100, 50));

    // Register 0x86 is the sprites' X with the screen flipped: 0x17b leaves it at 0.
    set_register(board, 0x86, 0x17b);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x40, .color = 2}), pixel(320 - 100 + 7, 50));
}

// Batrider orders its controller's ports otherwise, and its tile numbers take their top bits from
// bank registers, on every layer.
TEST(Batrider, ABankChangeRedrawsEveryLayer) {
    BoardRig board("batrider", graphics_of(0x00));
    const auto set_batrider_register = [&](u16 reg, u16 value) {
        board.write<u16>(0x400004, reg);
        board.write<u16>(0x400000, value);
    };
    set_batrider_register(0x04, 0x1da);  // the top layer unscrolled
    set_batrider_register(0x05, 0x1ef);
    board.write<u16>(0x40000c, 0x1000 + 2 * (32 + 2));  // the top layer, row 1, column 2
    write_words(board, 0x400008, {0x0305, 0x2012});     // bank register 1
    fill_element(0, 0x0012, 1);
    fill_element(0, 0x4012, 2);
    const auto pen = [](u32 value) { return Machine->gfx[0]->colortable[5 * 16 + value]; };
    board.draw();
    EXPECT_EQ(board.color_at(40, 20), pen(1));

    board.write<u16>(0x5000c2, 2);
    board.draw();
    EXPECT_EQ(board.color_at(40, 20), pen(2));
}

// The decode port sends the characters to the video; what the window is given afterwards waits
// for the next decode, in a loaded state too.
TEST(Batrider, CharactersShowAsTheLastDecodeSentThem) {
    BoardRig board("batrider");
    constexpr u32 window = 0x203400;  // character 0x1a0 of the buffer
    const auto character = [] {
        const auto pixels = Machine->gfx[2]->pixels_of(0x1a0);
        return std::vector<u8>(pixels.begin(), pixels.end());
    };
    board.write<u16>(window, 0x1234);
    board.write<u16>(0x500080, 0);
    const std::vector<u8> decoded = character();
    board.write<u16>(window, 0x5678);
    EXPECT_EQ(character(), decoded);

    ASSERT_TRUE(state_image_load(state_image_save()));
    EXPECT_EQ(character(), decoded);
    board.write<u16>(0x500080, 0);
    EXPECT_NE(character(), decoded);
}

// Pipi & Bibis resets its Z80 through the controller's register 0x0e, with the value 3 only. The
// Z80's program marks its RAM once after each reset.
TEST(PipiBibis, OnlyTheValue3OfRegister0eResetsTheZ80) {
    BoardRig board("pipibibs",
                   patterned_rom_with({{"cpu2.bin", {0x3e, 0x01, 0x32, 0x01, 0x80, 0x18, 0xfe}}}));
    constexpr u32 mark = 0x190002;  // the Z80's 0x8001, a byte to a word
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(mark) & 0xff, 1);
    board.write<u16>(mark, 0);
    set_register(board, 0x0e, 2);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(mark) & 0xff, 0);
    set_register(board, 0x0e, 3);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(mark) & 0xff, 1);
}

}  // namespace
}  // namespace vesk
