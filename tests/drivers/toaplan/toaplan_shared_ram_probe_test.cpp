// The Toaplan boards' link to the sound Z80, through its RAM: the 68000 sees a byte of it in the
// low byte of each word of its window, at the first and last word and one between, and the Z80's
// RAM past the part the window reaches stays its own. Where the board has only a command byte or
// a pair of reply bytes in place of the window, each reaches its own byte of the Z80's RAM.
#include <gtest/gtest.h>

#include <array>

#include "core/cpu_interface.h"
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

// The first-generation boards' sound reset: a write of 0 to the low byte of the board's reset
// word pulses the Z80's reset line; another value, the high byte alone, or the words either side
// do not. Zero Wing and Out Zone have no such word: their first BCU control write after new tile
// offsets (and the first of the run) resets it; on the second generation's Z80 boards with a
// YM3812, the value 3 in the video controller's register 0x0e. The Z80's program is all NOPs; a
// reset shows as its program counter starting again from 0 in the frame after the write.
TEST(ToaplanSharedRamProbe, EachBoardsSoundResetAnswersAtItsOwnWord) {
    enum Width { WORD, BYTE };
    struct Write {
        u32 address;
        Width width;
        u16 data;
    };
    const struct {
        const char* game;
        std::initializer_list<Write> writes;  // after one frame, and a frame run after each
        bool resets;                          // at the last write
    } cases[] = {
        {"rallybik", {{0x1c8000, WORD, 0}}, true},
        {"rallybik", {{0x1c8000, WORD, 1}}, false},
        {"rallybik", {{0x1c8000, BYTE, 0}}, false},  // the high byte
        {"rallybik", {{0x1c8001, BYTE, 0}}, true},
        {"rallybik", {{0x1c8002, WORD, 0}}, false},
        {"rallybik", {{0x1c7ffe, WORD, 0}}, false},
        {"truxton", {{0x1d0000, WORD, 0}}, true},
        {"truxton", {{0x1d0000, WORD, 0x100}}, false},
        {"truxton", {{0x1d0002, WORD, 0}}, false},
        {"truxton", {{0x1cfffe, WORD, 0}}, false},
        {"hellfire", {{0x180008, WORD, 0}}, true},
        {"hellfire", {{0x180008, WORD, 0x80}}, false},
        {"hellfire", {{0x18000a, WORD, 0}}, false},
        {"demonwld", {{0xe00008, WORD, 0}}, true},
        {"demonwld", {{0xe00008, WORD, 2}}, false},
        {"zerowing", {{0x400008, WORD, 0x1234}}, true},
        {"zerowing", {{0x400008, WORD, 0}, {0x40000e, WORD, 0}}, false},
        {"zerowing", {{0x400008, WORD, 0}, {0x0c0000, WORD, 5}, {0x40000e, WORD, 0}}, true},
        {"zerowing", {{0x400008, WORD, 0}, {0x0c0002, WORD, 5}, {0x40000a, WORD, 0}}, true},
        {"outzone", {{0x300008, WORD, 0}, {0x340000, WORD, 5}, {0x30000c, WORD, 0}}, true},
        {"outzone", {{0x300008, WORD, 0}, {0x300010, WORD, 0}}, false},
        // The second generation with a YM3812 and the board value 0x5a: control register 0x0e
        // of the video controller, selected at 0x140008 and written at 0x14000c, takes 3.
        {"pipibibs", {{0x140008, WORD, 0x0e}, {0x14000c, WORD, 3}}, true},
        {"pipibibs", {{0x140008, WORD, 0x0e}, {0x14000c, WORD, 2}}, false},
        {"pipibibs", {{0x140008, WORD, 0x0d}, {0x14000c, WORD, 3}}, false},
        {"pipibibs", {{0x140008, WORD, 0x0f}, {0x14000c, WORD, 3}}, false},
        // With a YM2151 in its place, nothing.
        {"mahoudai", {{0x300008, WORD, 0x0e}, {0x30000c, WORD, 3}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " at 0x" << std::hex << (c.writes.end() - 1)->address);
        BoardRig board(c.game);
        board.run_frames(1);
        for (const Write& w : c.writes) {
            cpunum_set_reg(z80, REG_PC, 0x6000);
            if (w.width == WORD) {
                board.write<u16>(w.address, w.data);
            } else {
                board.write(w.address, u8(w.data));
            }
            board.run_frames(1);
        }
        const u32 pc = cpunum_get_reg(z80, REG_PC);
        EXPECT_EQ(pc < 0x6000, c.resets) << "the Z80 at 0x" << std::hex << pc;
    }
}

// Batrider's eight latches at each edge of each window: the 68000's commands at 0x500020-0x50002f
// (the low byte of word n to latch n; words 0, 1, 4 and 5 raising the NMI request, which the Z80's
// frame routine takes) and 0x500060 (latch 6, no request); its replies at 0x500008-0x50000f
// (latches 4-7); the Z80's reply ports 0x40-0x46 (latch (offset / 2) | 4, the offset from 0x40: so
// 0x45 reaches latch 6, but 0x44 is refused) and command
// ports 0x48-0x4a (latch port / 2); both sides' direct windows, 0x600000-0x60000f and
// 0xf000-0xf007. Before each row every latch n holds 0xa0 + n. The Z80 runs NOPs; an NMI in the
// frame after the write shows as the return address it pushes.
TEST(ToaplanSharedRamProbe, BatridersLatchesAtTheEdgesOfEachWindow) {
    enum Side { MAIN_WORD, MAIN_BYTE, Z80_PORT, Z80_MEMORY };
    const struct {
        Side side;
        u32 address;
        u8 data;
        int latch;  // the latch that takes it (-1: none)
        bool request;
    } writes[] = {
        {MAIN_WORD, 0x500020, 0x11, 0, true},   {MAIN_WORD, 0x500022, 0x12, 1, true},
        {MAIN_WORD, 0x500024, 0x13, 2, false},  {MAIN_WORD, 0x500026, 0x14, 3, false},
        {MAIN_WORD, 0x500028, 0x15, 4, true},   {MAIN_WORD, 0x50002a, 0x16, 5, true},
        {MAIN_WORD, 0x50002e, 0x17, 7, false},  {MAIN_WORD, 0x500030, 0x18, -1, false},
        {MAIN_WORD, 0x50001e, 0x19, -1, false}, {MAIN_BYTE, 0x500020, 0x1a, -1, false},
        {MAIN_BYTE, 0x500021, 0x1b, 0, true},   {MAIN_WORD, 0x500060, 0x1c, 6, false},
        {MAIN_WORD, 0x500062, 0x1d, -1, false}, {MAIN_WORD, 0x60000e, 0x1e, 7, false},
        {MAIN_WORD, 0x600010, 0x1f, -1, false}, {Z80_PORT, 0x40, 0x21, 4, false},
        {Z80_PORT, 0x41, 0x22, 4, false},       {Z80_PORT, 0x43, 0x23, 5, false},
        {Z80_PORT, 0x44, 0x24, -1, false},      {Z80_PORT, 0x45, 0x2c, 6, false},
        {Z80_PORT, 0x46, 0x25, 7, false},       {Z80_PORT, 0x47, 0x26, -1, false},
        {Z80_PORT, 0x3f, 0x27, -1, false},      {Z80_MEMORY, 0xf000, 0x28, 0, false},
        {Z80_MEMORY, 0xf007, 0x29, 7, false},   {Z80_MEMORY, 0xf008, 0x2a, -1, false},
        {Z80_MEMORY, 0xefff, 0x2b, -1, false},
    };
    BoardRig board("batrider");
    board.run_frames(1);
    const auto latches = [&] {
        std::array<u16, 8> held{};
        for (u32 n = 0; n < 8; ++n) held[n] = board.read<u16>(0x600000 + 2 * n);
        return held;
    };
    constexpr u32 stack = 0xd000;
    for (const auto& w : writes) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << w.address);
        cpunum_set_reg(z80, REG_PC, 0);
        cpunum_set_reg(z80, REG_SP, stack);
        for (u32 n = 0; n < 8; ++n) board.write<u16>(0x600000 + 2 * n, u16(0xa0 + n));
        switch (w.side) {
        case MAIN_WORD: board.write<u16>(w.address, u16(0x5500 | w.data)); break;
        case MAIN_BYTE: board.write(w.address, w.data); break;
        case Z80_PORT: board.out(w.address, w.data, z80); break;
        case Z80_MEMORY: board.write(w.address, w.data, z80); break;
        }
        // The direct window keeps the whole word; every other way in, a byte.
        const int taken = w.address >= 0x600000 && w.side == MAIN_WORD ? 0x5500 | w.data : w.data;
        const std::array<u16, 8> held = latches();
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(held[size_t(n)], n == w.latch ? taken : 0xa0 + n) << "latch " << n;
        board.run_frames(1);
        EXPECT_EQ(cpunum_get_reg(z80, REG_SP), w.request ? stack - 2 : stack) << "the NMI";
    }

    // The reads: the 68000's replies from latch 4 to latch 7, the Z80's commands from latches 0
    // and 1, both windows from their first latch to their last.
    for (u32 n = 0; n < 8; ++n) board.write<u16>(0x600000 + 2 * n, u16(0xb0 + n));
    EXPECT_EQ(board.read<u16>(0x500008), 0xb4);
    EXPECT_EQ(board.read<u16>(0x50000e), 0xb7);
    EXPECT_EQ(board.in(0x48, z80), 0xb0);
    EXPECT_EQ(board.in(0x49, z80), 0xb0);
    EXPECT_EQ(board.in(0x4a, z80), 0xb1);
    EXPECT_EQ(board.read(0xf000, z80), 0xb0);
    EXPECT_EQ(board.read(0xf007, z80), 0xb7);
    EXPECT_EQ(board.read<u16>(0x600000), 0xb0);
    EXPECT_EQ(board.read<u16>(0x60000e), 0xb7);
}

}  // namespace
}  // namespace vesk
