// Munch Mobile: the second interrupt of each frame is an NMI only while the program allows it, the
// block map reads back through its mirror, and a sprite shows only when its entry says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 nmi_count = 0x8000;

// The program waits with its IRQ off; its NMI handler counts.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (std::string_view(file.entry->name) != "m1j.10e") return;
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        std::ranges::copy(code, bytes.begin() + address);
    };
    put(0x0000, {0xf3, 0x31, 0x00, 0x84, 0x18, 0xfe});  // DI; LD SP,$8400; JR *
    put(0x0066, {0x21, 0x00, 0x80, 0x34, 0xed, 0x45});  // LD HL,$8000; INC (HL); RETN
}

TEST(Munchmo, OneNmiAFrameWhileEnabled) {
    BoardRig board("joyfulr", counting_program);
    board.write(nmi_count, 0);
    board.run_frames(3);
    EXPECT_EQ(board.read(nmi_count), 0);
    board.write(0xbe61, 1);
    board.run_frames(1);  // the NMI lands after the frame's last call
    const u8 before = board.read(nmi_count);
    board.run_frames(4);
    EXPECT_EQ(board.read(nmi_count), before + 4);
    board.write(0xbe61, 0);
    board.run_frames(1);
    const u8 stopped = board.read(nmi_count);
    board.run_frames(2);
    EXPECT_EQ(board.read(nmi_count), stopped);
}

TEST(Munchmo, BlocksReadBackThroughTheMirror) {
    BoardRig board("joyfulr");
    board.write(0xb905, 0x33);
    EXPECT_EQ(board.read(0xb805), 0x33);
    board.write(0xb806, 0x44);
    EXPECT_EQ(board.read(0xb906), 0x44);
}

TEST(Munchmo, ASpriteShowsOnlyWithItsFlagAndATile) {
    BoardRig board("joyfulr", graphics_of(0xff));
    const ElementUse sprite{.set = 2, .code = 5, .color = 3};
    board.write(0xa000, 204);        // x 100
    board.write(0xa800, 0x7a);       // code 5
    board.write(0xb000, 0x80 | 16);  // shown, y 4, colour 3
    EXPECT_EQ(corner_of(sprite), pixel(100, 4));
    board.write(0xb000, 16);
    EXPECT_EQ(corner_of(sprite), nowhere);
    board.write(0xb000, 0x80 | 16);
    board.write(0xa800, 0xff);
    EXPECT_EQ(corner_of({.set = 2, .code = 0, .color = 3}), nowhere);
}

}  // namespace
}  // namespace vesk
