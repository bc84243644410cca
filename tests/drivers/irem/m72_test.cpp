// The M72 boards: their layers and sprites, the palette's planes, and the Z80's sound system.
#include <gtest/gtest.h>

#include <vector>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 foreground = 0xd0000;
constexpr u32 sprites = 0xc0000;
constexpr u32 palette1 = 0xc8000;

// Each sample byte is the low byte of its own address, so a read tells where the register stands.
RomFiller samples_count_up() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i);
    };
}

TEST(M72, TilesLandAtTheirPlaceAndFlip) {
    BoardRig board("rtype", graphics_of(0));
    // Tile 8 of row 16 is the top left of the visible area; its code is 0x123, colour 3.
    const u32 tile = foreground + 4 * (16 * 64 + 8);
    board.write_bytes(tile, {0x23, 0x01, 0x03});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}), pixel(64, 128));

    board.write(tile + 1, 0x01 | 0x40);  // flipped across
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}), pixel(71, 128));
}

TEST(M72, SpritesAreBufferedAndAWideOneHidesTheEntriesItTakesUp) {
    BoardRig board("rtype", graphics_of(0));
    // y 368 puts a one-tile-high sprite at screen line 128; x 320 at column 64. Four tiles wide.
    board.write_bytes(sprites, {368 & 0xff, 368 >> 8, 0x10, 0x00, 5, 0x80, 320 & 0xff, 320 >> 8});
    board.write_bytes(sprites + 8, {0x00, 0x01, 0x20, 0x00, 6, 0x00, 0x80, 0x01});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x10, .color = 5}), nowhere);  // not copied yet

    board.out(0x04, 0);  // the DMA
    EXPECT_EQ(corner_of({.set = 0, .code = 0x10, .color = 5}), pixel(64, 128));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x10 + 24, .color = 5}), pixel(64 + 48, 128));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x20, .color = 6}), nowhere);
}

TEST(M72, PaletteBytesHoldFiveBitsAndTheUpperHalfMirrors) {
    BoardRig board("rtype");
    board.write(palette1 + 0x200, 0x1f);
    EXPECT_EQ(board.read(palette1), 0xff);
    board.write(palette1, 0x10);
    EXPECT_EQ(board.read(palette1 + 0x200), 0xf0);
    board.write(palette1 + 1, 0x00);
    EXPECT_EQ(board.read(palette1 + 1), 0xff);  // odd bytes hold nothing
}

// A sound program in the Z80's RAM, written through the main CPU's window: in mode 0 the command's
// vector 0xdf is a restart to 0x18, whose handler keeps the command and acknowledges it; each NMI
// sends the next sample byte to the DAC.
void load_sound_program(BoardRig& board) {
    const auto at = [&](u32 address, std::initializer_list<u8> code) {
        for (const u8 byte : code) board.write(0xe0000 + address++, byte);
    };
    at(0x0000, {0xed, 0x46, 0xfb, 0x18, 0xfe});                  // IM 0; EI; JR $
    at(0x0018, {0xdb, 0x02, 0x32, 0x00, 0x80, 0xd3, 0x06, 0xfb,  // IN A,(2); LD (8000),A;
                0xed, 0x4d});                                    // OUT (6),A; EI; RETI
    at(0x0066, {0xdb, 0x84, 0xd3, 0x82, 0xed, 0x45});            // IN A,(84); OUT (82),A; RETN
}

TEST(M72, TheSoundCpuTakesTheCommandsVectorAndStepsTheSamples) {
    BoardRig board("bchopper", samples_count_up());
    load_sound_program(board);
    board.out(0x00, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, 1), 0x5a);
    const u8 after_one = board.in(0x84, 1);
    EXPECT_NE(after_one, 0);
    board.run_frames(1);
    EXPECT_EQ(u8(board.in(0x84, 1) - after_one), 128);  // a byte for each NMI, 128 a frame

    board.out(0x01, 0x77);  // the command port's second address does nothing
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, 1), 0x5a);
}

TEST(M72, SampleNumbersIndexTheGamesTable) {
    BoardRig board("xmultipl", samples_count_up());
    board.out(0xc0, 2);
    EXPECT_EQ(board.in(0x84, 1), 0x40);  // 0x1a40
    board.out(0xc0, 3);                  // past the table of three
    EXPECT_EQ(board.in(0x84, 1), 0x40);
}

// The register counts 32-byte units, so it reaches 0x1fffe0 over a far smaller ROM: the read
// stays inside the region, where the address lines would take it.
TEST(M72, TheSampleAddressRegisterWrapsRoundTheSampleRom) {
    BoardRig board("rtype2", samples_count_up());
    board.out(0x80, 0x03, 1);
    board.out(0x81, 0xff, 1);
    EXPECT_EQ(board.in(0x84, 1), 0x60);  // 0xff03 << 5 within 0x20000 bytes
    board.out(0x82, 0x80, 1);            // a byte to the DAC steps the address
    EXPECT_EQ(board.in(0x84, 1), 0x61);
}

// Pound for Pound's four axes, after its six other ports, are trackballs; the first trackball port
// takes their movement since the last time it was read.
TEST(M72, PoundForPoundsTrackballsGiveTheirMovementSinceTheLastRead) {
    BoardRig board("poundfor");
    std::vector<InputPort*> axes;
    int port = -1;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) ++port;
        if (entry.type != PORT_START && input_is_analog(entry.type)) {
            EXPECT_GE(port, 6);
            axes.push_back(&entry);
        }
    }
    ASSERT_EQ(axes.size(), 4u);
    const u32 kinds[] = {IPT_TRACK_X, IPT_TRACK_Y, IPT_TRACK_X, IPT_TRACK_Y};
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_EQ(input_type(axes[axis]->type), kinds[axis]) << "axis " << axis;
        EXPECT_EQ(input_player_index(axes[axis]->type), axis / 2) << "axis " << axis;
    }

    board.in(0x08);                                            // takes whatever moved at the start
    axes[0]->default_value = u16(axes[0]->default_value + 5);  // player 1 rolls right
    input_analog_restart();
    input_port_vblank_start();
    EXPECT_EQ(board.in(0x08), 5);
    EXPECT_EQ(board.in(0x09), 0);  // player 2 has not moved
    EXPECT_EQ(board.in(0x08), 0);  // nothing more since
}

}  // namespace
}  // namespace vesk
