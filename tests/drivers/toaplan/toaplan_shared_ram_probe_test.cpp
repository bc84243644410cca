// The Toaplan boards' link to the sound Z80, through its RAM: the 68000 sees a byte of it in the
// low byte of each word of its window, at the first and last word and one between, and the Z80's
// RAM past the part the window reaches stays its own. Where the board has only a command byte or
// a pair of reply bytes in place of the window, each reaches its own byte of the Z80's RAM.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int z80 = 1;

struct Link {
    const char* game;
    u32 window;  // the 68000's word
    u32 ram;     // the Z80's byte
    bool to_z80, from_z80;
};

// The first-generation boards' 0x800-word windows onto the Z80's RAM at 0x8000; the same words
// of the second-generation Pipi & Bibis (0x190000) and of Mahou Daisakusen (0x2000 words at
// 0x218000 onto 0xc000-0xdfff) and Twin Cobra.
constexpr Link links[] = {
    {"rallybik", 0x180000, 0x8000, true, true},
    {"rallybik", 0x180ffe, 0x87ff, true, true},
    {"truxton", 0x180000, 0x8000, true, true},
    {"truxton", 0x180800, 0x8400, true, true},
    {"truxton", 0x180ffe, 0x87ff, true, true},
    {"hellfire", 0x0c0000, 0x8000, true, true},
    {"hellfire", 0x0c0ffe, 0x87ff, true, true},
    {"zerowing", 0x440000, 0x8000, true, true},
    {"zerowing", 0x440ffe, 0x87ff, true, true},
    {"demonwld", 0x600000, 0x8000, true, true},
    {"demonwld", 0x600ffe, 0x87ff, true, true},
    {"outzone", 0x140000, 0x8000, true, true},
    {"outzone", 0x140ffe, 0x87ff, true, true},
    {"pipibibs", 0x190000, 0x8000, true, true},
    {"pipibibs", 0x190ffe, 0x87ff, true, true},
    {"mahoudai", 0x218000, 0xc000, true, true},
    {"mahoudai", 0x21a000, 0xd000, true, true},
    {"mahoudai", 0x21bffe, 0xdfff, true, true},
    // Twin Cobra's window at 0x07a000 onto the sound Z80's RAM at 0x8000.
    {"twincobr", 0x07a000, 0x8000, true, true},
    {"twincobr", 0x07affe, 0x87ff, true, true},
    // The bootleg's command word writes the Z80's first byte, another word reads it back.
    {"pipibibi", 0x190010, 0x8000, true, false},
    {"pipibibi", 0x190002, 0x8000, false, true},
    // Whoopee's command word writes the first byte.
    {"whoopee", 0x180070, 0x8000, true, false},
    // Battle Garegga's 68000 reads two bytes of the Z80's RAM, one a word.
    {"battleg", 0x218020, 0xc010, false, true},
    {"battleg", 0x218022, 0xc011, false, true},
};

TEST(ToaplanSharedRamProbe, EachWordOfTheWindowIsItsOwnByteOfTheZ80sRam) {
    for (const Link& l : links) {
        SCOPED_TRACE(testing::Message() << l.game << " " << std::hex << l.window);
        BoardRig b(l.game);
        if (l.to_z80) {
            // The low byte is stored, the high byte goes nowhere.
            b.write<u16>(l.window, 0xa55a);
            EXPECT_EQ(b.read(l.ram, z80), 0x5a);
            b.write<u16>(l.window, 0x3c00);
            EXPECT_EQ(b.read(l.ram, z80), 0x00);
        }
        if (l.from_z80) {
            b.write(l.ram, 0xc3, z80);
            EXPECT_EQ(b.read<u16>(l.window) & 0xff, 0xc3);
            b.write(l.ram + 1, 0x7e, z80);  // the next byte is another word's
            EXPECT_EQ(b.read<u16>(l.window) & 0xff, 0xc3);
        }
    }
}

// Past the window's last word's byte the Z80's RAM runs on (to 0xffff on the first generation),
// and the window's words never show it.
TEST(ToaplanSharedRamProbe, TheZ80sRamPastTheWindowStaysItsOwn) {
    const struct {
        const char* game;
        u32 first, last;  // of the window
        u32 past;         // the Z80's first byte past it
    } cases[] = {
        {"truxton", 0x180000, 0x180ffe, 0x8800},
        {"outzone", 0x140000, 0x140ffe, 0x8800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig b(c.game);
        b.write<u16>(c.first, 0x11);
        b.write<u16>(c.last, 0x22);
        b.write(c.past, 0x99, z80);
        b.write(0xffff, 0x88, z80);
        EXPECT_EQ(b.read(c.past, z80), 0x99);
        EXPECT_EQ(b.read(0xffff, z80), 0x88);
        EXPECT_EQ(b.read<u16>(c.first) & 0xff, 0x11);
        EXPECT_EQ(b.read<u16>(c.last) & 0xff, 0x22);
    }
}

// Wardner's two Z80s share 0x800 bytes at 0xc000 in both maps; the main Z80 reads them through
// its window with bank 0, and past them (0xc800) the sound Z80's memory is its own.
TEST(ToaplanSharedRamProbe, WardnersTwoZ80sShareTheirBytesAt0xc000) {
    BoardRig b("wardner");
    b.out(0x70, 0);
    b.write(0xc000, 0x12);
    b.write(0xc7ff, 0x34);
    EXPECT_EQ(b.read(0xc000, z80), 0x12);
    EXPECT_EQ(b.read(0xc7ff, z80), 0x34);
    b.write(0xc3a5, 0x56, z80);
    b.write(0xc800, 0x78, z80);
    EXPECT_EQ(b.read(0xc3a5), 0x56);
    EXPECT_EQ(b.read(0xc800), 0x00);
    EXPECT_EQ(b.read(0xc800, z80), 0x78);
}

// Whoopee's sound status word is port 6's low byte, with bit 4 set while the Z80's first byte
// reads 0xff (the command taken); the high byte reads 0.
TEST(ToaplanSharedRamProbe, WhoopeesStatusTellsTheCommandTaken) {
    BoardRig b("whoopee");
    b.write(0x8000, 0x00, z80);
    const u16 waiting = b.read<u16>(0x180030);
    b.write(0x8000, 0xff, z80);
    const u16 taken = b.read<u16>(0x180030);
    EXPECT_EQ(taken & 0x10, 0x10);
    EXPECT_EQ(taken & ~0x10, waiting & ~0x10);
    EXPECT_EQ(taken >> 8, 0);
    b.write(0x8000, 0xfe, z80);
    EXPECT_EQ(b.read<u16>(0x180030), waiting);
}

}  // namespace
}  // namespace vesk
