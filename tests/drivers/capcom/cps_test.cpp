// The CPS boards: the layer order and tile-group masks, the register file, the palette, the
// object list's base, the QSound board's shared RAM and sound banks, and where each port reads.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/machine_description.h"
#include "core/scheduler.h"
#include "support/control_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 registers = 0x800100;
// Where the maps, the objects and the palette lie after the video's start.
constexpr u32 scroll1_map = 0x900000;
constexpr u32 scroll2_map = 0x904000;
constexpr u32 objects = 0x920000;
constexpr u32 palette = 0x90c000;

void end_frame() { Machine->mdesc->video_eof_fn(); }

void write_object(BoardRig& board, u32 at, std::initializer_list<u16> words) {
    for (const u16 word : words) {
        board.write<u16>(at, word);
        at += 2;
    }
}

// The patterned ROMs, spread over the graphics chips, give the first row of every 16-pixel tile
// the pens 15 10 0 0 0 0 0 0 15 10 0 0 0 0 0 0, and the 8x8 tiles its right half.
TEST(Cps1, TheTileGroupMasksHideAnObjectUnderTheLayerBelowIt) {
    BoardRig board("sf2");
    // Bottom to top: scroll 2, the objects, scroll 1, scroll 3; scroll 1 and 2 on.
    board.write<u16>(registers + 0x54, 2 << 6 | 0 << 8 | 1 << 10 | 3 << 12 | 0x08 | 0x10);
    board.write<u16>(registers + 0x52, 0x0400);  // group 0: pen 10 is in front
    for (u32 tile = 0; tile < 64 * 64; ++tile) board.write<u16>(scroll1_map + 4 * tile, 0x20);
    write_object(board, scroll2_map + 4 * ((4 << 4) + 1), {0x0100, 0x0000});  // at 64, 16
    write_object(board, scroll1_map + 4 * ((9 << 5) + 2), {0x0100, 0x0000});  // at 72, 16
    write_object(board, objects, {64, 16, 0x0000, 0x0000, 0, 0, 0, 0xff00});
    end_frame();
    board.draw();
    EXPECT_EQ(board.color_at(64, 16), Machine->pens[0xfff]);       // pen 15 everywhere
    EXPECT_EQ(board.color_at(65, 16), Machine->pens[0x400 + 10]);  // scroll 2's front pen
    EXPECT_EQ(board.color_at(66, 16), Machine->pens[0x000 + 0]);   // the object over scroll 2
    EXPECT_EQ(board.color_at(74, 16), Machine->pens[0x200 + 0]);   // scroll 1 over the object

    board.write<u16>(registers + 0x52, 0x0000);  // no pen in front
    board.draw();
    EXPECT_EQ(board.color_at(65, 16), Machine->pens[0x000 + 10]);
}

// The register offsets that the program sets reach past the graphics RAM; what the video reads
// through them wraps round it.
TEST(Cps1, AnObjectListBasePastTheRamWrapsRoundIt) {
    BoardRig board("ffightu");
    board.write<u16>(registers + 0x66,
                     0 << 6 | 1 << 8 | 2 << 10 | 3 << 12);  // objects at the bottom
    board.write<u16>(registers + 0x00, 0x93f8);             // 0x3f800 bytes in: 0xf800 once wrapped
    write_object(board, 0x90f800, {100, 40, 0x0000, 0x0001, 0, 0, 0, 0xff00});
    end_frame();
    board.draw();
    EXPECT_EQ(board.color_at(101, 40), Machine->pens[0x010 + 10]);
}

// However many tiles the blocks before it ask for, the last object of a full list is drawn.
TEST(Cps1, AListOfLargeBlocksDrawsEveryObject) {
    BoardRig board("ffightu");
    board.write<u16>(registers + 0x66,
                     0 << 6 | 1 << 8 | 2 << 10 | 3 << 12);  // objects at the bottom
    for (u32 entry = 0; entry < 255; ++entry) {
        write_object(board, objects + 8 * entry, {0, 0, 0x0000, 0xff01});  // 16 x 16 tiles each
    }
    write_object(board, objects + 8 * 255, {400, 100, 0x0000, 0x0002});
    end_frame();
    board.draw();
    EXPECT_EQ(board.color_at(402, 100), Machine->pens[0x020 + 0]);
    EXPECT_EQ(board.color_at(100, 100), Machine->pens[0x010 + 0]);
}

TEST(Cps1, TheBoardIdentifiesItselfAndMultiplies) {
    {
        BoardRig board("sf2");
        EXPECT_EQ(board.read<u16>(registers + 0x48), 0x0407);
    }
    BoardRig board("sf2ce");
    board.write<u16>(registers + 0x40, 0x1234);
    board.write<u16>(registers + 0x42, 0xabcd);
    EXPECT_EQ(board.read<u16>(registers + 0x44), u16(0x1234u * 0xabcdu));
    EXPECT_EQ(board.read<u16>(registers + 0x46), u16((0x1234u * 0xabcdu) >> 16));
}

TEST(Cps, EachGenerationScalesItsColoursByBrightness) {
    struct Case {
        const char* game;
        u16 word;
        Rgb expected;
    };
    const Case cases[] = {
        {"ffight", 0x0fff, {0, 0, 0}},      // brightness 0 is black
        {"ffight", 0xf842, {136, 68, 34}},  // nibble x (15 + 2)
        {"ssf2", 0x0fff, {131, 131, 131}},  // (15 x 16 x 17) / 31
        {"ssf2", 0xff00, {255, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.game);
        BoardRig board(test.game);
        board.write<u16>(palette + 2 * 5, test.word);
        board.draw();
        EXPECT_EQ(palette_get_color(5), test.expected);
    }
}

TEST(Cps1, Pang3sRegisterFileHoldsTheEepromPortNotAWord) {
    BoardRig board("pang3");
    board.write<u16>(registers + 0x7a, 0x00ff);
    EXPECT_EQ(board.read<u16>(registers + 0x7a) & 0xfffe, 0);
    board.write<u16>(registers + 0x7c, 0x00ff);
    EXPECT_EQ(board.read<u16>(registers + 0x7c), 0x00ff);
}

// Each byte of the sound program tells which 16 KB of its file it lies in.
void numbered_banks(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 14);
}

constexpr int sound_cpu = 1;

TEST(QSound, TheMainCpuHandsItsWorkOverThroughTheSharedRams) {
    BoardRig board("wof", numbered_banks);
    board.write<u16>(0xf18000 + 2 * 0x10, 0x5a37);
    EXPECT_EQ(board.read(0xc010, sound_cpu), 0x37);
    EXPECT_EQ(board.read<u16>(0xf18000 + 2 * 0x10), 0xff37);
    board.write(0xf020, 0x81, sound_cpu);
    EXPECT_EQ(board.read<u16>(0xf1e000 + 2 * 0x20), 0xff81);
    board.write<u8>(0xf1e000 + 2 * 0x20, 0x42);  // the high byte alone stores nothing
    EXPECT_EQ(board.read(0xf020, sound_cpu), 0x81);

    // Bank 3 lies 0xc000 beyond the start of the banks, which is 0x8000 into the file.
    board.write(0xd003, 3, sound_cpu);
    EXPECT_EQ(board.read(0x8000, sound_cpu), (0x8000 + 3 * 0x4000) >> 14);
}

TEST(Cps1, TheSoundBankStaysInsideItsRom) {
    BoardRig board("ffight", numbered_banks);
    board.write(0xf004, 2, sound_cpu);  // beyond the ROM: back to the first bank
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0x8000 >> 14);
    board.write(0xf004, 1, sound_cpu);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0xc000 >> 14);
}

// A machine reset puts the sound CPU's bank back at the start of the banks, 0x10000 into its
// region, which holds its ROM from 0x8000 on.
TEST(Cps1, AResetPutsTheSoundBankBackAtItsStart) {
    BoardRig board("ffight", numbered_banks);
    board.write(0xf004, 1, sound_cpu);
    ASSERT_EQ(board.read(0x8000, sound_cpu), 0xc000 >> 14);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0x8000 >> 14);
}

// The one entry of a player's control in the running game's ports; none or two is a fault.
InputPort* control_of(u32 type, int player) {
    InputPort* found = nullptr;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START || input_type(entry.type) != type ||
            input_player_index(entry.type) != player - 1) {
            continue;
        }
        EXPECT_EQ(found, nullptr) << "the control is in the ports twice";
        found = &entry;
    }
    return found;
}

// The six-button panels: the kick buttons sit on a port of their own, and each is a control of
// its own, not a second bit for a punch button.
TEST(Cps, EachOfSixButtonsReachesTheBitTheProgramReads) {
    struct Case {
        const char* game;
        u32 type;
        int player;
        u32 address;
        u16 bits;  // that holding the button clears
    };
    const Case cases[] = {
        {"sf2", IPT_BUTTON1, 1, 0x800000, 0x0010},  {"sf2", IPT_BUTTON3, 2, 0x800000, 0x4000},
        {"sf2", IPT_BUTTON4, 1, 0x800176, 0x0101},  {"sf2", IPT_BUTTON6, 1, 0x800176, 0x0404},
        {"sf2", IPT_BUTTON4, 2, 0x800176, 0x1010},  {"sf2", IPT_BUTTON6, 2, 0x800176, 0x4040},
        {"ssf2", IPT_BUTTON1, 1, 0x804000, 0x0010}, {"ssf2", IPT_BUTTON4, 1, 0x804010, 0x0001},
        {"ssf2", IPT_BUTTON6, 1, 0x804010, 0x0004}, {"ssf2", IPT_BUTTON4, 2, 0x804010, 0x0010},
        {"ssf2", IPT_BUTTON5, 2, 0x804010, 0x0020}, {"ssf2", IPT_BUTTON6, 2, 0x804020, 0x4000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.game) + " button " +
                     std::to_string(test.type - IPT_BUTTON1 + 1) + " of player " +
                     std::to_string(test.player));
        BoardRig board(test.game);
        for (const u32 type : {IPT_BUTTON1, IPT_BUTTON2, IPT_BUTTON3, IPT_BUTTON4, IPT_BUTTON5}) {
            control_of(type, 1);
        }
        InputPort* const button = control_of(test.type, test.player);
        ASSERT_NE(button, nullptr);
        board.run_frames(1);
        const u16 idle = board.read<u16>(test.address);
        button->default_value ^= button->mask;
        board.run_frames(1);
        EXPECT_EQ(idle ^ board.read<u16>(test.address), test.bits);
    }
}

// "Doubled" is a byte port's value in both bytes of the word.
u16 doubled(u16 value) { return u16(value << 8 | (value & 0xff)); }

// Each port at the address and byte its handler reads it, every port with a value of its own.
TEST(Cps, EachPortReadsWhereItsHandlerReadsIt) {
    struct Case {
        const char* game;
        u32 address;
        int port;  // -1: a fixed value
        bool doubled;
        u16 fixed = 0;
    };
    const Case cases[] = {
        {"ffight", 0x800000, 4, false},
        {"ffight", 0x800010, 4, false},
        {"ffight", 0x800018, 0, true},
        {"ffight", 0x80001a, 1, true},
        {"ffight", 0x80001c, 2, true},
        {"ffight", 0x80001e, 3, true},
        {"ffight", 0x800020, -1, false, 0x0000},
        {"sf2", 0x800176, 5, true},
        {"sf2", 0x8001fc, 5, true},
        {"sf2", 0x800178, 6, true},
        {"wof", 0xf1c000, 5, true},
        {"wof", 0xf1c002, 6, true},
        {"wof", 0x800000, 4, false},
        {"wof", 0x800018, 0, true},
        {"ssf2", 0x804000, 0, false},
        {"ssf2", 0x804010, 1, false},
        {"ssf2", 0x804030, -1, false, 0xe021},  // the name must be "ssf2tb" exactly
        {"ssf2tbj", 0x804030, -1, false, 0xe021},
        {"ssf2tb", 0x804030, -1, false, 0x2021},
        {"ssf2", 0x8040b0, -1, false, 0xffff},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game);
        const std::vector<u16> ports = ports_of_their_own(7);
        const u16 expected = test.port < 0  ? test.fixed
                             : test.doubled ? doubled(ports[size_t(test.port)])
                                            : ports[size_t(test.port)];
        EXPECT_EQ(board.read<u16>(test.address), expected)
            << test.game << " at " << std::hex << test.address;
    }
    // Port 2 of the CPS-2 boards with the EEPROM's data out in bit 0.
    BoardRig board("ssf2");
    const std::vector<u16> ports = ports_of_their_own(3);
    EXPECT_EQ(board.read<u16>(0x804020) & 0xfffe, ports[2] & 0xfffe);
}

// The command goes to the sound CPU's latch at 0xf008, the fade byte to 0xf00a, each from the
// low byte of its word, handed over at the next point the CPUs meet.
TEST(Cps1, TheSoundCommandAndFadeReachTheSoundCpu) {
    BoardRig board("ffight");
    board.write<u16>(0x800180, 0x1234);
    board.write<u16>(0x800188, 0x5678);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf008, sound_cpu), 0x34);
    EXPECT_EQ(board.read(0xf00a, sound_cpu), 0x78);
    board.write<u8>(0x800188, 0x9a);  // the high byte alone
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf00a, sound_cpu), 0x78);
}

}  // namespace
}  // namespace vesk
