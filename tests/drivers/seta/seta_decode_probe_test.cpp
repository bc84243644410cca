// Seta's 68000 boards at the edges of the windows their handlers split by address: a layer's tile
// RAM (two banks of 0x800 code words and 0x800 colour words, the bank shown chosen by its control
// word), the work RAM seen through Mobile Suit Gundam's four write windows and Thundercade's
// mirror, the sample banks copied into the X1-010's window, and Super Real Mahjong Part 3's program
// bank.
#include <gtest/gtest.h>

#include <string>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/drawn_once.h"

namespace vesk {
namespace {

// A layer of a board: its tile RAM, its three control words and its palette.
struct Layer {
    const char* game;
    u32 tiles, ctrl, palette, colours;
};
constexpr Layer drgnunit_a{"drgnunit", 0x900000, 0x800000, 0x700000, 0x200};
constexpr Layer rezon_b{"rezon", 0x880000, 0x980000, 0x700400, 0x600};

// The screen starts at map pixel (1008, 496), so that tile 0x7ff (column 63, row 31) stands at
// its top left and tile 0 beside it, down and to the right. Every tile of both banks holds a code
// and colour of its own, the palette colours of their own, and the bank chosen is shown.
std::function<void(BoardRig&)> both_ends_shown(const Layer& l, bool bank_1) {
    return [=](BoardRig& b) {
        for (u32 i = 0; i < l.colours; ++i) b.write<u16>(l.palette + 2 * i, u16(i * 0x1357 + 1));
        for (u32 i = 0; i < 0x2000; ++i) {
            const bool colour = i % 0x1000 >= 0x800;
            b.write<u16>(l.tiles + 2 * i, u16(colour ? i * 7 : (i * 0x9e37) & 0x3fff));
        }
        // Unflipped, map pixel p shows at p + the x offset - x scroll (offsets -1 or -2).
        b.write<u16>(l.ctrl, u16(1008 - 16));
        b.write<u16>(l.ctrl + 2, u16(496));
        b.write<u16>(l.ctrl + 4, bank_1 ? 8 : 0);
    };
}

std::function<void(BoardRig&)> word_at(u32 address, u16 data) {
    return [=](BoardRig& b) { b.write<u16>(address, data); };
}

// A word written at the first and last code word and colour word of each bank redraws its own
// bank's tile at once, as a fresh board drawing after the same writes shows it.
TEST(SetaDecodeProbe, EachTileRamWordRedrawsItsOwnBanksTile) {
    std::vector<AfterWrite> cases;
    for (const Layer* l : {&drgnunit_a, &rezon_b}) {
        for (const bool bank_1 : {false, true}) {
            const u32 bank = bank_1 ? 0x2000 : 0;  // bytes
            const auto shown = both_ends_shown(*l, bank_1);
            cases.push_back({"the bank's first code word", l->game, shown,
                             word_at(l->tiles + bank, 0x2345), numbered_graphics()});
            cases.push_back({"the bank's last code word", l->game, shown,
                             word_at(l->tiles + bank + 0xffe, 0x0456), numbered_graphics()});
            cases.push_back({"the bank's first colour word", l->game, shown,
                             word_at(l->tiles + bank + 0x1000, 0x1d), numbered_graphics()});
            cases.push_back({"the bank's last colour word", l->game, shown,
                             word_at(l->tiles + bank + 0x1ffe, 0x13), numbered_graphics()});
        }
    }
    expect_drawn_as_once(cases);
}

// Mobile Suit Gundam's writes at 0x210000-0x24ffff land on the work RAM word at the same offset of
// each 64 KB window, from its first word to its last; 0x250000 is past them. Thundercade's
// 0xffc000-0xffffff reads and writes its 16 KB of work RAM at 0xe00000.
TEST(SetaDecodeProbe, TheWorkRamMirrorsReachEachWordOfTheRam) {
    {
        BoardRig board("msgundam");
        u16 value = 0x1100;
        for (const u32 window : {0x210000u, 0x220000u, 0x230000u, 0x240000u}) {
            for (const u32 at : {0x0000u, 0xfffeu}) {
                board.write<u16>(window + at, ++value);
                EXPECT_EQ(board.read<u16>(0x200000 + at), value) << std::hex << window + at;
            }
        }
        board.write<u16>(0x200000, 0x7777);
        board.write<u16>(0x250000, 0x8888);
        EXPECT_EQ(board.read<u16>(0x200000), 0x7777) << "past the windows";
    }
    {
        BoardRig board("tndrcade");
        board.write<u16>(0xffc000, 0x1234);
        board.write<u16>(0xfffffe, 0x5678);
        EXPECT_EQ(board.read<u16>(0xe00000), 0x1234);
        EXPECT_EQ(board.read<u16>(0xe03ffe), 0x5678);
        board.write<u16>(0xe00002, 0x9abc);
        board.write<u16>(0xe03ffc, 0xdef0);
        EXPECT_EQ(board.read<u16>(0xffc002), 0x9abc);
        EXPECT_EQ(board.read<u16>(0xfffffc), 0xdef0);
    }
}

// Video register 1's bits 3-5: banks 0-2 copy 256 KB from bank x 0x40000, banks 3-7 from
// bank x 0x40000 + 0x40000, to 0xc0000-0xfffff. On Blandia's 0x240000 bytes bank 7 ends at the
// region's end; its first and last bytes and the byte before its first reach the window's ends.
TEST(SetaDecodeProbe, EachSampleBankFillsTheWindowFromItsOwnBytes) {
    BoardRig board("blandia");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    ASSERT_EQ(samples.size(), 0x240000u);
    constexpr u32 sources[8] = {0x000000, 0x040000, 0x080000, 0x100000,
                                0x140000, 0x180000, 0x1c0000, 0x200000};
    for (u32 bank = 0; bank < 8; ++bank) {
        SCOPED_TRACE("bank " + std::to_string(bank));
        const u32 from = sources[bank];
        samples[from] = u8(0x10 + bank);
        samples[from + 0x3ffff] = u8(0x20 + bank);
        if (from > 0) samples[from - 1] = u8(0x30 + bank);
        board.write<u16>(0x500002, u16(bank << 3));
        EXPECT_EQ(samples[0xc0000], 0x10 + bank);
        EXPECT_EQ(samples[0xfffff], 0x20 + bank);
    }
}

// Super Real Mahjong Part 3's program bank (port 0x60): with the data's bits 0-4 all 0 the window
// at 0x8000-0x9fff shows 0x10000 of the program region, else 0x8000 + (data & 0x0f) x 0x2000, so
// that 0x10 shows 0x8000; bits 5-7 are the voice's bank. The window's first and last bytes are
// the page's.
TEST(SetaDecodeProbe, SuperRealMahjongPart3sProgramBankShowsItsOwnPage) {
    const struct {
        u8 data;
        u32 page;
    } cases[] = {{0x00, 0x10000}, {0x10, 0x08000}, {0x01, 0x0a000}, {0x0f, 0x26000},
                 {0x1f, 0x26000}, {0xe3, 0x0e000}, {0x20, 0x10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.data));
        BoardRig board("srmp3");
        const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
        for (u32 page = 0x8000; page + 0x2000 <= program.size(); page += 0x2000) {
            program[page] = u8(page >> 13);
            program[page + 0x1fff] = u8(~(page >> 13));
        }
        board.out(0x60, c.data);
        EXPECT_EQ(board.read(0x8000), u8(c.page >> 13));
        EXPECT_EQ(board.read(0x9fff), u8(~(c.page >> 13)));
    }
}

}  // namespace
}  // namespace vesk
