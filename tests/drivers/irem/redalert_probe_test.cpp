// The Red Alert board against the values its description gives: the bitmap's cells and the
// characters where their cell puts them, turned as the board turns them, with their colour from
// the code's lookup; the two-bit characters' planes; every cell redrawn that shows a changed
// character; the palette and its table; the coin's NMI and the sound command's; the ports; the
// characters after a state load.
#include <gtest/gtest.h>

#include <functional>

#include "support/channel_levels.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound = 1;

// Cell c lies at (8 (31 - c / 32), 8 (c % 32)).
constexpr u32 cell = 3 * 32 + 5;
constexpr int cell_x = 224, cell_y = 40;

// Bitmap colour 5 gives its set pixels table entry 11 (pen 6); one-bit code 5 is colour 1 (entry
// 3, pen 6); two-bit code 0x88 is element 8 in colour 2, its first plane the pen's high bit
// (entries 24-27: 0, 6, 4, 1); 0xc8 is element 0x48 in colour 3 (entries 28-31: 0, 8, 5, 1)
// behind the bitmap.
TEST(RedalertProbe, CellsAndCharactersLandWithTheirColours) {
    struct Case {
        const char* what;
        std::function<void(BoardRig&)> write;
        u32 left, right;  // the pens at the cell's first two pixels
    } const cases[] = {
        {"a bitmap pixel",
         [](BoardRig& b) {
             b.write(0xc150, 5);
             b.write(0x2000 + 8 * cell, 0x80);
         },
         6, 0},
        {"a one-bit character",
         [](BoardRig& b) {
             b.write(0x4800 + 8 * 5, 0x40);
             b.write(0x4000 + cell, 5);
         },
         0, 6},
        {"a two-bit character's first plane",
         [](BoardRig& b) {
             b.write(0x4400 + 8 * 8, 0x80);
             b.write(0x4000 + cell, 0x88);
         },
         4, 0},
        {"its second plane",
         [](BoardRig& b) {
             b.write(0x4c00 + 8 * 8, 0xc0);
             b.write(0x4000 + cell, 0x88);
         },
         6, 6},
        {"code 0xc8, behind a set bitmap pixel",
         [](BoardRig& b) {
             b.write(0xc150, 5);
             b.write(0x2000 + 8 * cell, 0x80);
             b.write(0x4400 + 8 * 0x48, 0xc0);
             b.write(0x4c00 + 8 * 0x48, 0xc0);
             b.write(0x4000 + cell, 0xc8);
         },
         6, 1},
        {"code 0x88, in front",
         [](BoardRig& b) {
             b.write(0xc150, 5);
             b.write(0x2000 + 8 * cell, 0x80);
             b.write(0x4400 + 8 * 8, 0xc0);
             b.write(0x4c00 + 8 * 8, 0xc0);
             b.write(0x4000 + cell, 0x88);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("redalert");
        c.write(board);
        board.draw();
        EXPECT_EQ(board.color_at(cell_x, cell_y), c.left);
        EXPECT_EQ(board.color_at(cell_x + 1, cell_y), c.right);
    }
}

// A changed byte of character 5 redraws, in the next frame, every cell that shows it.
TEST(RedalertProbe, EveryCellThatShowsAChangedCharacterIsRedrawn) {
    BoardRig board("redalert");
    board.write(0x4000 + 40, 5);    // at (240, 64)
    board.write(0x4000 + 1000, 5);  // at (0, 64)
    board.draw();
    EXPECT_EQ(board.color_at(240, 66), 0u);
    board.write(0x4800 + 8 * 5 + 2, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(240, 66), 6u) << "cell 40";
    EXPECT_EQ(board.color_at(0, 66), 6u) << "cell 1000";
}

// Nine fixed pens; each code's colour from its run of the lookup: one-bit codes in colours 1, 3 and
// 0 (entries 3, 7 and 1 for pen 1: pens 6, 4, 7), two-bit codes in 1, 2 and 3 (pen 3 through
// entries 23, 27, 31: 7, 1, 1; pen 1 through 21, 25, 29: 6, 6, 8).
TEST(RedalertProbe, ThePensAndEachCodesColour) {
    struct Case {
        u8 code;
        u32 first, second;
    } const cases[] = {
        {0x0b, 6, 6}, {0x0c, 4, 4}, {0x2f, 4, 4}, {0x30, 6, 6}, {0x60, 7, 7}, {0x7f, 7, 7},
        {0x87, 7, 6}, {0x88, 1, 6}, {0xa3, 1, 6}, {0xa4, 7, 6}, {0xba, 1, 8}, {0xff, 1, 8},
    };
    for (const Case& c : cases) {
        BoardRig board("redalert");
        const u32 element = c.code & 0x7f;
        if (c.code < 0x80) {
            board.write(0x4800 + 8 * element, 0xc0);
        } else {
            board.write(0x4400 + 8 * element, 0x80);
            board.write(0x4c00 + 8 * element, 0xc0);
        }
        board.write(0x4000 + cell, c.code);
        board.draw();
        EXPECT_EQ(board.color_at(cell_x, cell_y), c.first) << std::hex << int(c.code);
        EXPECT_EQ(board.color_at(cell_x + 1, cell_y), c.second) << std::hex << int(c.code);
    }
    BoardRig board("redalert");
    const Rgb pens[] = {{64, 128, 255}, {0, 0, 255},   {255, 0, 255},   {0, 255, 255}, {255, 0, 0},
                        {255, 128, 0},  {255, 255, 0}, {255, 255, 255}, {0, 0, 0}};
    for (u32 pen = 0; pen < 9; ++pen) EXPECT_EQ(palette_get_color(pen), pens[pen]) << pen;
}

// A program that counts its NMIs at 0x10 and its IRQs at 0x11, its code at `base` of a region
// whose file starts at `first` and goes on at `then` (the file's offset `split` on).
RomFiller counting(int region, u32 first, u32 split, u32 then, u32 base) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != region) return;
        std::ranges::fill(bytes, 0);
        const auto put = [&](u32 address, std::initializer_list<u8> code) {
            for (const u8 byte : code) {
                const u32 at = address >= then ? address - then + split : address - first;
                if (at < bytes.size()) bytes[at] = byte;
                ++address;
            }
        };
        const u8 lo = u8(base), hi = u8(base >> 8);
        put(base, {0x58, 0x4c, u8(lo + 1), hi, 0xe6, 0x10, 0x40, 0xe6, 0x11, 0x40});
        put(0xfffa, {u8(lo + 4), hi, lo, hi, u8(lo + 7), hi});
    };
}

// The frame's interrupt is an NMI when a coin bit of port 4 has risen since the last, else an IRQ.
TEST(RedalertProbe, ACoinsRiseIsOneNmi) {
    BoardRig board("redalert", counting(REGION_TYPE_CPU1, 0x5000, 0x7000, 0xf000, 0xf000));
    board.run_frames(3);
    EXPECT_EQ(board.read(0x10), 0);
    const u8 irqs = board.read(0x11);
    set_port(4, 0x01);
    board.run_frames(4);
    EXPECT_EQ(board.read(0x10), 1);
    EXPECT_EQ(u8(board.read(0x11) - irqs), 3);
    set_port(4, 0x03);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x10), 2) << "the service bit rose";
}

// A sound command with bit 7 clear is an NMI of the sound CPU, which reads it at the AY-8910's
// port A; one with bit 7 set is not.
TEST(RedalertProbe, TheSoundCommandsNmi) {
    BoardRig board("redalert", counting(REGION_TYPE_CPU2, 0x7800, 0, 0xf800, 0xf800));
    expect_channel_levels({{{"AY-8910", 50}}});
    board.run_frames(1);
    board.write(0xc160, 0x80);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x10, sound), 0);
    board.write(0xc160, 0x7f);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x10, sound), 1);
    board.write(0x1001, 14, sound);
    board.write(0x1000, 3, sound);
    board.write(0x1000, 1, sound);
    EXPECT_EQ(board.read(0x1001, sound), 0x7f);
    // Its IRQ comes from a timer of its own, 1150 times a second.
    const u8 irqs = board.read(0x11, sound);
    board.run_frames(6);
    EXPECT_NEAR(u8(board.read(0x11, sound) - irqs), 115, 2);
}

// A voice command with bit 7 set holds the voice CPU's RST 7.5, which a program that unmasks it
// counts at 0x8000; one with bit 7 clear does not.
TEST(RedalertProbe, TheVoiceCommandsInterrupt) {
    BoardRig board(
        "redalert",
        region_with(
            REGION_TYPE_CPU3,
            {// lxi sp,8400h; mvi a,08h; sim; ei; jmp *
             {0x0000, {0x31, 0x00, 0x84, 0x3e, 0x08, 0x30, 0xfb, 0xc3, 0x07, 0x00}},
             // push psw; lda; inr a; sta; pop psw; ei; ret
             {0x003c, {0xf5, 0x3a, 0x00, 0x80, 0x3c, 0x32, 0x00, 0x80, 0xf1, 0xfb, 0xc9}}}));
    board.run_frames(1);
    board.write(0xc130, 0x3f);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, 2), 0);
    board.write(0xc130, 0xbf);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, 2), 1);
}

TEST(RedalertProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads("redalert", {{0xc100, 0}, {0xc110, 1}, {0xc120, 2}, {0xc170, 3}});
}

// The characters' RAM and the cells' colours come back with a loaded state, decoded again.
TEST(RedalertProbe, AStateLoadBringsBackTheCharacters) {
    BoardRig board("redalert");
    for (u32 c = 0; c < 1024; c += 3) board.write(0x4000 + c, u8(c));
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(0xc150, 3);
            for (u32 at = 0; at < 0x400; at += 5) board.write(0x4800 + at, u8(at | 1));
            for (u32 at = 0; at < 0x2000; at += 7) board.write(0x2000 + at, 0x81);
        },
        [&] {
            board.write(0xc150, 4);
            for (u32 at = 0; at < 0x400; at += 5) board.write(0x4800 + at, 0x18);
            for (u32 at = 0; at < 0x2000; at += 7) board.write(0x2000 + at, 0x18);
        },
        draw_picture);
}

}  // namespace
}  // namespace vesk
