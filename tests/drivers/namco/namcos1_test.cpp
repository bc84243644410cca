// Namco System 1: the chip selects that put ROM, RAM and the video chips into the 6809s' banks,
// the board RAM that states hold, the MCU's voice banks and its locked byte, and a picture drawn
// through the chips.
#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/state_image.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;
constexpr int mcu = 3;

// Every byte of the program ROMs and voice ROMs tells where it lies.
void numbered_rom(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region != REGION_TYPE_USER1 && region != REGION_TYPE_CPU4)
        return patterned_rom(file, bytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = u8(i * 7 + (i >> 13) * 31 + file.entry->offset / 0x2000);
}

// Selects a chip into one of the 6809's eight banks, as its program does: high byte, then low.
void select(BoardRig& board, int bank, u32 chip, int cpu = main_cpu) {
    board.write(0xe000 + 0x200 * bank, u8(chip >> 8), cpu);
    board.write(0xe001 + 0x200 * bank, u8(chip), cpu);
}

u8 program_byte(u32 offset) { return region_bytes(REGION_TYPE_USER1)[offset]; }

TEST(NamcoSystem1Banks, ChipSelectsBankTheProgramRomsIn) {
    BoardRig board("shadowld", numbered_rom);
    select(board, 1, 0x3c5);  // the group of the last slot, page 5
    EXPECT_EQ(board.read(0x2010), program_byte(0x0a010));
    board.write(0x2010, u8(~program_byte(0x0a010)));
    EXPECT_EQ(board.read(0x2010), program_byte(0x0a010)) << "ROM pages take no writes";

    board.write(0xe203, 0x05);  // the latch keeps its high bits: chip 0x305
    EXPECT_EQ(board.read(0x3fff), program_byte(0x60000 + 0x0bfff));

    // The same slot shows four times over in its group of 64 selects.
    select(board, 2, 0x3e5);
    EXPECT_EQ(board.read(0x4123), program_byte(0x0a123));

    // After reset both 6809s run from the last page of the last slot; the main CPU moves the sub
    // CPU's.
    EXPECT_EQ(board.read(0xfffe, sub_cpu), program_byte(0x1fffe));
    board.write(0xfc00, 0x42);
    EXPECT_EQ(board.read(0xe000, sub_cpu), program_byte(0x40000 + 0x4000));
}

TEST(NamcoSystem1Banks, RamChipsAnswerAtTheirOwnOffsets) {
    BoardRig board("shadowld");
    select(board, 0, 0x171);  // the second palette page
    board.write(0x0010, 0x5a);
    EXPECT_EQ(region_bytes(REGION_TYPE_USER2)[0x2010], 0x5a);
    EXPECT_EQ(board.read(0x0010), 0x5a);

    select(board, 3, 0x181, sub_cpu);  // work RAM, seen by both 6809s
    select(board, 4, 0x181);
    board.write(0x6abc, 0x77, sub_cpu);
    EXPECT_EQ(board.read(0x8abc), 0x77);

    // The sound RAM's shared half, which the sound CPU and the MCU also see.
    select(board, 5, 0x17f);
    board.write(0xa000 + 0x1234, 0x99);
    EXPECT_EQ(board.read(0x7234, sound_cpu), 0x99);
    EXPECT_EQ(board.read(0xc234, mcu), 0x99);

    select(board, 6, 0x000);  // no chip answers
    board.write(0xc000, 0x12);
    EXPECT_EQ(board.read(0xc000), 0);
}

// A state holds the work RAM of a page that no bank shows at the moment.
TEST(NamcoSystem1Banks, AStateHoldsTheBoardRamOutOfEveryBank) {
    BoardRig board("shadowld");
    select(board, 4, 0x182);
    board.write(0x8abc, 0x77);
    select(board, 4, 0x183);
    const std::vector<u8> image = state_image_save();
    select(board, 4, 0x182);
    board.write(0x8abc, 0x00);
    ASSERT_TRUE(state_image_load(image));
    select(board, 4, 0x182);
    EXPECT_EQ(board.read(0x8abc), 0x77);
}

TEST(NamcoSystem1Mcu, VoiceBanksStayInsideTheRomsAndTheLockedByteHolds) {
    BoardRig board("shadowld", numbered_rom);
    const std::span<const u8> voices = region_bytes(REGION_TYPE_CPU4);
    board.write(0xd800, 0xf9, mcu);  // the first voice ROM, its second 32 KB
    EXPECT_EQ(board.read(0x4321, mcu), voices[0x18321]);
    board.write(0xd800, 0x00, mcu);  // no ROM enabled
    EXPECT_EQ(board.read(0x4321, mcu), voices[0x4321]);

    board.write(0xc000, 0xa6, mcu);
    board.write(0xc000, 0x12, mcu);
    EXPECT_EQ(board.read(0xc000, mcu), 0xa6);
    board.write(0xf000, 0x00);  // holding the CPUs and releasing them unlocks it
    board.write(0xf000, 0x01);
    board.write(0xc000, 0x12, mcu);
    EXPECT_EQ(board.read(0xc000, mcu), 0x12);
}

// Holds or lets go of an active-high control of player 1.
void hold(u32 type, bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (entry.type != PORT_START && input_type(entry.type) == type &&
            input_player_index(entry.type) == 0) {
            entry.default_value = held ? entry.mask : 0;
        }
    }
}

// A round of the MCU's five reads of its first address, from the step that reset leaves; the
// fourth is player 1's pad of buttons 1 and 2.
u8 first_pad(BoardRig& board) {
    u8 pad = 0;
    for (int step = 0; step < 5; ++step) {
        const u8 value = board.read(0x1400, mcu);
        if (step == 3) pad = value;
    }
    return pad;
}

TEST(NamcoSystem1Mcu, BerabohMansPadsTellHowLongTheFirstContactWasHeld) {
    BoardRig board("berabohm");
    EXPECT_EQ(first_pad(board), 0x3f);  // let go: the port as it stands, its other lines high
    hold(IPT_BUTTON1, true);
    board.run_frames(1);
    for (int round = 0; round < 64; ++round) ASSERT_EQ(first_pad(board), 0) << round;
    EXPECT_EQ(first_pad(board), 0x7f) << "held to the end of the count";
    hold(IPT_BUTTON2, true);
    board.run_frames(1);
    EXPECT_EQ(first_pad(board), 0x5f) << "the second contact gives half the count";
}

// Tile masks all solid but that of code 6; a tile's pixels are its code; sprites are pen 3.
void picture_rom(const RomFile& file, std::span<u8> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        switch (file.region->region) {
        case REGION_TYPE_GFX1: bytes[i] = i / 8 == 6 ? 0x00 : 0xff; break;
        case REGION_TYPE_GFX2: bytes[i] = u8(i / 64); break;
        case REGION_TYPE_GFX3: bytes[i] = 0x33; break;
        default: bytes[i] = 0;
        }
    }
}

constexpr u32 text_pens = 2048 + 4 * 256;
constexpr u32 text_shadows = text_pens + 1536;
constexpr u32 backdrop = 5120;

struct PictureBoard : BoardRig {
    PictureBoard() : BoardRig("shadowld", picture_rom) {
        select(*this, 0, 0x17e);  // the sprite chip
        select(*this, 1, 0x17b);  // the last video RAM page, with the text layers
        write(0x0ff6, 0x01);      // upright
        write_bytes(0x0ff4, {0x00, 0x97});
        write(0x0ff7, 239);
        for (u32 layer = 0; layer < 6; ++layer) write(0x1010 + layer, layer == 4 ? 0 : 8);
    }

    void sprite(u8 color, int x, int y) {
        write_bytes(0x0804, {0x40, 0x00, u8(color << 1), u8(x), 0x02, u8(-y - 8)});
    }
    void text_tile(u32 index, u8 code) { write_bytes(0x3010 + 2 * index, {0x00, code}); }
};

TEST(NamcoSystem1Video, TextTilesMasksAndSprites) {
    PictureBoard board;
    board.text_tile(0, 5);
    board.text_tile(1, 6);  // wholly masked
    board.sprite(2, 50, 100);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), text_pens + 5);
    EXPECT_EQ(board.color_at(11, 3), backdrop);
    EXPECT_EQ(board.color_at(20, 3), text_pens + 0);
    EXPECT_EQ(board.extent_of(2 * 16 + 3), (Rectangle{50, 57, 100, 107}));

    // A layer of priority 8 or more is not drawn.
    board.write(0x1014, 8);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), backdrop);
}

TEST(NamcoSystem1Video, ColorOneTwentySevenShadowsWhatLiesBeneath) {
    PictureBoard board;
    board.text_tile(0, 5);
    board.sprite(127, 4, 0);
    board.draw();
    EXPECT_EQ(board.color_at(2, 3), text_pens + 5);
    EXPECT_EQ(board.color_at(5, 3), text_shadows + 5);
    EXPECT_EQ(board.color_at(9, 3), text_shadows + 0);
    EXPECT_EQ(board.color_at(12, 3), text_pens + 0);
}

}  // namespace
}  // namespace vesk
