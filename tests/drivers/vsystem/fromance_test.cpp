// Video System's Z80 mahjong boards and Pipe Dream: the sub CPU's command latch and ROM bank, the
// video pages, the CRT controller's interrupt, Pipe Dream's and Hatris' sound commands, and the
// sprite RAM over Pipe Dream's palette.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int second_cpu = 1;

// A Z80 program for the second CPU that counts its interrupts at `counter`: maskable ones in
// mode 1 and NMIs alike, each acknowledged as the board's program would.
RomFiller counting_program(std::string_view file, u16 counter) {
    return [file, counter](const RomFile& rom, std::span<u8> bytes) {
        patterned_rom(rom, bytes);
        if (rom.entry->name != file) return;
        const u8 lo = u8(counter), hi = u8(counter >> 8);
        const auto put = [&](u32 at, std::initializer_list<u8> code) {
            std::ranges::copy(code, bytes.begin() + at);
        };
        put(0x0000, {0x31, 0x00, u8(hi + 1), 0xed, 0x56, 0x21, lo, hi, 0xfb, 0x18, 0xfe});
        put(0x0038, {0x34, 0xfb, 0xed, 0x4d});  // INC (HL); EI; RETI
        put(0x0066, {0x34, 0xed, 0x45});        // INC (HL); RETN
    };
}

TEST(FromanceBoard, ACommandPostedWhileOneIsPendingReplacesIt) {
    BoardRig board("fromance");
    board.write(0xe003, 0x11);
    board.write(0xe003, 0x22);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xe003), 0xff);
    EXPECT_EQ(board.in(0x26, second_cpu), 0x22);
    board.out(0x26, 0, second_cpu);
    EXPECT_EQ(board.read(0xe003), 0x00);
}

// Nekkyoku's data ROMs fill 2 MB, the others' 4 MB: a bank past the end wraps round what is there.
TEST(FromanceBoard, TheDataRomBankWrapsAtTheRegionsSize) {
    struct Case {
        const char* game;
        u32 port;
        u8 bank;
        u32 expected;
    };
    for (const Case& c : {Case{"nekkyoku", 0xe0, 0x7f, 0x10000 + 0x7f * 0x4000},
                          Case{"nekkyoku", 0xe0, 0x80, 0x10000},
                          Case{"fromance", 0x20, 0xff, 0x10000 + 0xff * 0x4000}}) {
        BoardRig board(c.game, [](const RomFile& rom, std::span<u8> bytes) {
            patterned_rom(rom, bytes);
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 14);
        });
        board.out(c.port, c.bank, second_cpu);
        EXPECT_EQ(board.read(0x8000, second_cpu), region_bytes(REGION_TYPE_CPU2)[c.expected])
            << c.game << " bank " << int(c.bank);
    }
}

TEST(FromanceVideo, ControlBit1PicksTheLayerWhosePageTheCpuSees) {
    BoardRig board("fromance");
    board.out(0x21, 0x00, second_cpu);  // bit 1 clear: layer B's page
    board.write(0xd123, 0x5a, second_cpu);
    board.out(0x21, 0x02, second_cpu);  // layer A's
    EXPECT_EQ(board.read(0xd123, second_cpu), 0x00);
    board.write(0xd123, 0x66, second_cpu);
    board.out(0x21, 0x00, second_cpu);
    EXPECT_EQ(board.read(0xd123, second_cpu), 0x5a);
}

// Register 11 interrupts the video CPU once a frame up to 0x80 and twice above; the controller
// has sixteen registers, and a higher number reaches none of them.
TEST(FromanceVideo, CrtcRegister11SetsOneOrTwoInterruptsAFrame) {
    struct Case {
        u8 index;
        u8 value;
        int per_frame;
    };
    for (const Case& c : {Case{11, 0x80, 1}, Case{11, 0x81, 2}, Case{11 + 16, 0x81, 0}}) {
        BoardRig board("fromance", counting_program("cpu2-1.bin", 0xc000));
        board.out(0x11, c.index, second_cpu);
        board.out(0x10, c.value, second_cpu);
        board.run_frames(2);
        const u8 before = board.read(0xc000, second_cpu);
        board.run_frames(10);
        EXPECT_EQ(board.read(0xc000, second_cpu) - before, 10 * c.per_frame)
            << "register " << int(c.index) << " = " << int(c.value);
    }
}

// The command's NMI stays up on Pipe Dream until the sound CPU acknowledges it; Hatris' sound
// program polls instead.
TEST(PipedrmSound, OnlyPipeDreamsCommandRaisesTheNmi) {
    for (const char* game : {"pipedrm", "hatris"}) {
        BoardRig board(game, counting_program("cpu2-1.bin", 0x7800));
        const bool pipe_dream = std::string_view(game) == "pipedrm";
        const u32 ack = pipe_dream ? 0x17 : 0x05;
        board.run_frames(1);  // the sound program sets itself up
        board.out(0x20, 0x42);
        board.run_frames(1);
        EXPECT_EQ(board.in(0x25), 1) << game;
        EXPECT_EQ(board.read(0x7800, second_cpu), pipe_dream ? 1 : 0) << game;
        board.run_frames(1);
        EXPECT_EQ(board.read(0x7800, second_cpu), pipe_dream ? 1 : 0) << game;  // still held
        board.out(ack, 0, second_cpu);
        EXPECT_EQ(board.in(0x25), 0) << game;
        board.out(0x20, 0x43);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x7800, second_cpu), pipe_dream ? 2 : 0) << game;
    }
}

TEST(PipedrmVideo, ThePalettesLastKilobyteIsSpriteRam) {
    BoardRig board("pipedrm");
    board.write(0xc000, 0x1f);  // colour 0: blue
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0xff}));
    const Rgb before = palette_get_color(0x600);
    board.write(0xcc00, 0x1f);
    board.write(0xcc01, 0x7c);
    EXPECT_EQ(palette_get_color(0x600), before);
    EXPECT_EQ(board.read(0xcc01), 0x7c);
}

// The banked window shows program ROM: what the program writes there changes nothing.
TEST(PipedrmBoard, TheBankedProgramRomIgnoresWrites) {
    BoardRig board("pipedrm");
    board.out(0x21, 0x03);  // bank 3
    const u8 before = board.read(0xa000);
    board.write(0xa000, u8(~before));
    EXPECT_EQ(board.read(0xa000), before);
    EXPECT_EQ(region_bytes(REGION_TYPE_CPU1)[0x10000 + 3 * 0x2000], before);
}

}  // namespace
}  // namespace vesk
