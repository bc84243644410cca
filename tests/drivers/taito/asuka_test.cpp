// The Asuka boards: a command through the TC0140SYT and the sound CPU's answer, the TC0100SCN's
// tiles, text and scrolls, and the PC090OJ's sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/machine.h"
#include "core/memory.h"
#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Cadash's map.
constexpr u32 syt = 0x0c0000;
constexpr u32 sprite_ram = 0xb00000;
constexpr u32 scn_ram = 0xc00000;
constexpr u32 scn_control = 0xc20000;
constexpr int sound_cpu = 1;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

// The sound program allows its NMI and keeps touching the chip, through which the NMI arrives; the
// NMI handler keeps the four nibbles of the command in RAM and answers with 0xa, 0xb, 0xc, 0xd.
constexpr u8 sound_program[] = {
    0x31, 0x00, 0x8f,  // LD SP,$8F00
    0x3e, 0x06,        // LD A,6
    0x32, 0x00, 0xa0,  // LD ($A000),A: mode 6, the NMI allowed from the next access
    0x32, 0x01, 0xa0,  // LD ($A001),A
    0x18, 0xfb,        // JR back to the access
};
constexpr u8 sound_nmi[] = {
    0xaf,                                // XOR A
    0x32, 0x00, 0xa0,                    // LD ($A000),A: mode 0
    0x3a, 0x01, 0xa0, 0x32, 0x00, 0x80,  // the nibbles into $8000-$8003
    0x3a, 0x01, 0xa0, 0x32, 0x01, 0x80,  //
    0x3a, 0x01, 0xa0, 0x32, 0x02, 0x80,  //
    0x3a, 0x01, 0xa0, 0x32, 0x03, 0x80,  //
    0xaf, 0x32, 0x00, 0xa0,              // mode 0 again, for the answer
    0x3e, 0x0a, 0x32, 0x01, 0xa0,        //
    0x3e, 0x0b, 0x32, 0x01, 0xa0,        //
    0x3e, 0x0c, 0x32, 0x01, 0xa0,        //
    0x3e, 0x0d, 0x32, 0x01, 0xa0,        //
    0x3e, 0x04, 0x32, 0x00, 0xa0,        // mode 4, where the loop's writes do nothing
    0xed, 0x45,                          // RETN
};

void with_sound_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    std::ranges::fill(bytes, 0);
    std::ranges::copy(sound_program, bytes.begin());
    std::ranges::copy(sound_nmi, bytes.begin() + 0x66);
}

u8 main_read(BoardRig& board, u8 mode) {
    board.write<u16>(syt, mode);
    return u8(board.read<u16>(syt + 2));
}

TEST(Tc0140syt, ACommandGoesOverInNibblesAndTheAnswerComesBack) {
    BoardRig board("cadash", with_sound_program);
    board.run_frames(1);
    board.write<u16>(syt, 0);  // mode 0, then four nibbles; the high bits are dropped
    for (const u16 nibble : {0x01, 0x32, 0x03, 0xf4}) board.write<u16>(syt + 2, nibble);
    EXPECT_EQ(main_read(board, 4), 0x03) << "both halves of the command wait";

    board.run_frames(1);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(board.read(0x8000 + i, sound_cpu), i + 1) << "nibble " << i;
    }
    EXPECT_EQ(main_read(board, 4), 0x0c) << "the command was read, and the answer waits";
    board.write<u16>(syt, 0);
    for (const u8 nibble : {0x0a, 0x0b, 0x0c, 0x0d}) EXPECT_EQ(board.read<u16>(syt + 2), nibble);
    EXPECT_EQ(board.read<u16>(syt + 2), 0x00) << "a fifth read is the status, now empty";
}

TEST(Tc0140syt, TheNmiWaitsUntilTheSoundCpuAllowsIt) {
    BoardRig board("cadash");  // its sound program never touches the chip
    board.write<u16>(syt, 0);
    for (const u16 nibble : {1, 2, 3, 4}) board.write<u16>(syt + 2, nibble);
    board.run_frames(2);
    EXPECT_EQ(main_read(board, 4), 0x03);
    board.write(0xa000, 6, sound_cpu);  // allowed: the access itself delivers it
    board.write(0xa001, 0, sound_cpu);
    board.write(0xa000, 0, sound_cpu);
    EXPECT_EQ(board.read(0xa001, sound_cpu), 1);
    EXPECT_EQ(board.read(0xa001, sound_cpu), 2);
    EXPECT_EQ(main_read(board, 4), 0x02) << "reading nibble 1 empties the first half";
}

// The sound bank select counts from 1, and a bank past the ROM's end wraps round the banks.
TEST(Asuka, SoundBankZeroIsTheLastOfFour) {
    BoardRig board("bonzeadv");
    const u8* const banks = region_bytes(REGION_TYPE_CPU2).data() + 0x10000;
    board.write(0xf200, 0, sound_cpu);
    EXPECT_EQ(bank_base(1), banks + 3 * 0x4000);
    board.write(0xf200, 2, sound_cpu);
    EXPECT_EQ(bank_base(1), banks + 1 * 0x4000);
}

// A background tile and a text character, at the places the chip's offsets give them (Cadash's
// tilemap sits one pixel further left than Bonze Adventure's), and moved by the scroll registers.
TEST(Tc0100scn, TilesAndTheTextLandWhereTheOffsetsPutThem) {
    BoardRig board("cadash", graphics_of(0x00));
    write_words(board, scn_ram + 2 * 2 * (64 * 4 + 4), {0x0005, 0x0123});  // bg0, row 4, column 4
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(32 - 17, 32 + 8));
    write_words(board, scn_control, {0xfff8});  // bg0 x scroll -8
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(32 - 17 - 8, 32 + 8));

    // Character 1 is all pen 3; the text entry at row 6, column 8 shows it in colour 2.
    for (u32 row = 0; row < 8; ++row) board.write<u16>(scn_ram + 2 * (0x3000 + 8 + row), 0xffff);
    board.write<u16>(scn_ram + 2 * (0x2000 + 64 * 6 + 8), 0x0201);
    board.draw();
    EXPECT_EQ(board.color_at(64 - 17, 48 + 8), 2 * 16 + 3u);
    EXPECT_EQ(board.color_at(64 - 17 + 7, 48 + 8 + 7), 2 * 16 + 3u);
    EXPECT_NE(board.color_at(64 - 17 + 8, 48 + 8), 2 * 16 + 3u);

    write_words(board, scn_control + 2 * 6, {0x0004});  // the text layer off
    board.draw();
    EXPECT_NE(board.color_at(64 - 17, 48 + 8), 2 * 16 + 3u);
}

// A sprite at (60, 50) with each of its own flips, upright and with the chip's flip (word 0xdff's
// bit 0 clear), which inverts both flips and moves it to (304 - x, 240 - y); Cadash's y offset
// is 8. Positions above 320 count from -512. The element's top left pixel gives away where it
// faces.
TEST(Pc090oj, ASpriteShowsAtItsPlaceAndTheChipsFlipTurnsIt) {
    struct Case {
        u16 control;  // word 0xdff
        u16 flips;    // word 0's bits 14 (x) and 15 (y)
        u16 x, y;
        Rectangle corner;
    };
    for (const auto& [control, flips, x, y, corner] :
         {Case{1, 0x0000, 60, 50, pixel(60, 58)}, Case{1, 0x4000, 60, 50, pixel(60 + 15, 58)},
          Case{1, 0x8000, 60, 50, pixel(60, 58 + 15)},
          Case{1, 0xc000, 60, 50, pixel(60 + 15, 58 + 15)},
          Case{0, 0x0000, 60, 50, pixel(304 - 60 + 15, 240 - 50 + 8 + 15)},
          Case{0, 0x4000, 60, 50, pixel(304 - 60, 240 - 50 + 8 + 15)},
          Case{0, 0x8000, 60, 50, pixel(304 - 60 + 15, 240 - 50 + 8)},
          Case{0, 0xc000, 60, 50, pixel(304 - 60, 240 - 50 + 8)},
          Case{1, 0x4000, 0x1f8, 50, pixel(-8 + 15, 58)},         // x = -8
          Case{1, 0x4000, 0x1f0, 50, nowhere},                    // x = -16: off the left edge
          Case{1, 0x8000, 60, 0x1fc, pixel(60, -4 + 8 + 15)}}) {  // y = -4
        SCOPED_TRACE(testing::Message() << "control " << control << std::hex << ", flips " << flips
                                        << ", x " << x << ", y " << y);
        BoardRig board("cadash", graphics_of(0x00));
        board.write<u16>(sprite_ram + 2 * 0xdff, control);
        write_words(board, sprite_ram, {u16(flips | 0x0006), y, 0x0034, x});
        Machine->mdesc->video_eof_fn();  // Cadash draws the list latched at the end of the frame
        EXPECT_EQ(corner_of({.set = 0, .code = 0x34, .color = 6}), corner);
    }
}

}  // namespace
}  // namespace vesk
