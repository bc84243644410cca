// The JSA sound boards as Blasteroids (JSA I), Hydra (II) and Batman (III) wire them: the status
// byte the 6502 reads, with its test switch and its latch flags; the 4 KB bank of program copied
// into the window at 0x3000; the sample banks. And the later boards' video-control registers and
// colour latches, and the palette writers of Batman, Klax and System 2.
#include <gtest/gtest.h>

#include <map>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/state_image.h"
#include "drivers/atari/atari_pf.h"
#include "drivers/atari/atarigen.h"
#include "support/board_rig.h"
#include "support/state_entries.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound = 1;

// Sound program bytes that tell each 4 KB apart.
void numbered_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    size_t i = 0;
    for (const RomModule& chunk : file.chunks) {
        for (u32 at = 0; at < chunk.length && i < bytes.size(); ++at, ++i) {
            bytes[i] = u8((chunk.offset + at) >> 12 | 0x80);
        }
    }
}

void set_port(int port, u16 value) {
    int number = -1;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) {
            ++number;
        } else if (number == port && !input_is_analog(row->type)) {
            row->default_value = value & row->mask;
        }
    }
    input_port_vblank_start();
}

struct Jsa {
    const char* game;
    int input_port, test_port;
    u16 test_mask;
    u8 test_bits;      // what the self-test switch on inverts
    u8 without_tms;    // what a board without speech inverts
    u32 main_command;  // a word write of the low byte
};

const Jsa boards[] = {
    {"blstroid", 4, 2, 0x80, 0x80, 0x10, 0},
    {"batman", 3, 2, 0x40, 0x90, 0x00, 0x260040},
};

TEST(AtariJsaProbe, TheStatusByteReadsItsPortAndFlags) {
    for (const Jsa& j : boards) {
        for (const bool test : {false, true}) {
            SCOPED_TRACE(std::string(j.game) + (test ? " self-test" : ""));
            BoardRig board(j.game);
            set_port(j.input_port, 0x2c);
            set_port(j.test_port, test ? u16(~j.test_mask) : 0xffff);
            const u8 expected = u8(0x2c ^ (test ? j.test_bits : 0) ^ j.without_tms);
            EXPECT_EQ(board.read(0x2804, sound), expected);
            if (!j.main_command) continue;
            board.write<u16>(j.main_command, 0x0001);
            board.run_frames(1);
            set_port(j.input_port, 0x2c);
            set_port(j.test_port, test ? u16(~j.test_mask) : 0xffff);
            EXPECT_EQ(board.read(0x2804, sound), expected ^ 0x40) << "a command waits";
        }
    }
}

// Bits 6-7 of the control register pick which 4 KB of the program at 0x10000 shows at 0x3000.
TEST(AtariJsaProbe, TheControlRegisterCopiesABankIntoTheWindow) {
    for (const Jsa& j : boards) {
        SCOPED_TRACE(j.game);
        BoardRig board(j.game, numbered_program);
        EXPECT_EQ(board.read(0x3000, sound), 0x90) << "bank 0 after the reset";
        for (const u8 control : {0x40, 0x80, 0xc0, 0x00}) {
            board.write(0x2a04, control, sound);
            EXPECT_EQ(board.read(0x3abc, sound), 0x90 | control >> 6) << int(control);
        }
        EXPECT_EQ(board.read(0x4000, sound), 0x84) << "the fixed program";
    }
}

// 6-6-6: bits 14-10, 9-5 and 4-0 the guns, bit 15 the lowest bit of all three; each 6-bit gun
// shows as (gun x 4) OR (gun / 16).
TEST(AtariJsaProbe, BatmansPaletteIsSixBitsAGunWithASharedIntensity) {
    BoardRig board("batman");
    struct Case {
        u16 word;
        u8 red, green, blue;
    } const cases[] = {
        {0x7c00, 251, 0, 0},  // red 31: 62
        {0x83e0, 4, 255, 4},  // green 31 and the shared bit: 63; the others 1
        {0x0011, 0, 0, 138},  // blue 17: 34
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        board.write<u16>(0x3e0000 + 2 * u32(i), c.word);
        const Rgb rgb = palette_get_color(u32(i));
        EXPECT_EQ(rgb.red, c.red) << std::hex << c.word;
        EXPECT_EQ(rgb.green, c.green) << std::hex << c.word;
        EXPECT_EQ(rgb.blue, c.blue) << std::hex << c.word;
    }
}

// The scroll registers: selector 11 sets playfield 0's own x, 10 playfield 1's, and each
// playfield 0 x takes the low 3 bits of playfield 1's; playfield 1 is 4 further.
TEST(AtariJsaProbe, BatmansScrollRegistersCombineBothPlayfieldsX) {
    for (const bool eleven_first : {true, false}) {
        SCOPED_TRACE(eleven_first ? "11 then 10" : "10 then 11");
        BoardRig board("batman");
        constexpr u32 vc = 0x3effc0;
        const u16 raw0 = 100, raw1 = 205;
        const u16 eleven = u16(raw0 << 7 | 11), ten = u16(raw1 << 7 | 10);
        board.write<u16>(vc + 2 * 16, eleven_first ? eleven : ten);
        board.write<u16>(vc + 2 * 17, eleven_first ? ten : eleven);
        const AtariVideoControlState& state = atarisvc_video_control_state();
        EXPECT_EQ(state.pf0_xscroll, raw0 + (raw1 & 7));
        EXPECT_EQ(state.pf1_xscroll, raw1 + 4);
    }
}

// Batman's colour latches: with register 10's bit 7 set, register 29 latches playfield 0's colour
// (its upper word's low 6 bits) and register 28 playfield 1's (bits 8-13); a tile written then
// takes the latch into its upper word and into the manager's cell.
TEST(AtariJsaProbe, BatmansLatchesColourTheTilesWrittenAfter) {
    BoardRig board("batman");
    constexpr u32 vc = 0x3effc0;
    constexpr u32 cell = 3 + 64 * 5;
    board.write<u16>(0x3f4000 + 2 * cell, 0xc0c0);  // the upper word's other bits
    board.write<u16>(vc + 2 * 10, 0x0080);
    board.write<u16>(vc + 2 * 29, 0x0025);
    board.write<u16>(0x3f2000 + 2 * cell, 0x1234);  // playfield 0
    board.write<u16>(0x3f0000 + 2 * cell, 0x0567);  // playfield 1: its latch is off
    EXPECT_EQ(ataripf_get_vram(0)[cell], 0x00251234u);
    EXPECT_EQ(ataripf_get_vram(1)[cell] & 0xffff, 0x0567u);
    EXPECT_EQ(board.read<u16>(0x3f4000 + 2 * cell), 0xc0e5);
    board.write<u16>(vc + 2 * 28, 0x1a00);
    board.write<u16>(0x3f0000 + 2 * cell, 0x0567);
    EXPECT_EQ(ataripf_get_vram(1)[cell], 0x001a0567u);
    EXPECT_EQ(board.read<u16>(0x3f4000 + 2 * cell), 0xdae5);
    board.write<u16>(vc + 2 * 10, 0x0000);  // latches off
    board.write<u16>(0x3f2000 + 2 * cell, 0x4321);
    EXPECT_EQ(ataripf_get_vram(0)[cell], 0x00254321u) << "the upper word stays";
}

// Klax's palette: two words a colour, of which only the high bytes count, the first the colour's
// high byte; a write of a low byte alone changes nothing.
TEST(AtariJsaProbe, KlaxsPaletteTakesTheHighBytesOfTwoWords) {
    BoardRig board("klax");
    board.write<u16>(0x3e0000 + 4 * 5, 0x7cff);
    board.write<u16>(0x3e0002 + 4 * 5, 0x12ff);
    // 0x7c12: red 31 (62), green 0, blue 18 (36).
    EXPECT_EQ(palette_get_color(5), (Rgb{251, 0, 146}));
    board.write<u8>(0x3e0003 + 4 * 5, 0x00);
    board.write<u8>(0x3e0001 + 4 * 5, 0x00);
    EXPECT_EQ(palette_get_color(5), (Rgb{251, 0, 146})) << "low bytes";
    board.write<u8>(0x3e0002 + 4 * 5, 0x13);
    EXPECT_EQ(palette_get_color(5), (Rgb{251, 0, 154})) << "the second word's high byte";
}

// Register 3 arms the scanline interrupt for its line; register 30 acknowledges it.
TEST(AtariJsaProbe, BatmansRegister3ArmsTheScanlineInterrupt) {
    BoardRig board("batman");
    constexpr u32 vc = 0x3effc0;
    board.run_frames(1);
    EXPECT_EQ(atarisvc_scanline_int_state(), 0) << "disarmed at the start";
    board.write<u16>(vc + 2 * 3, 100);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_scanline_int_state(), 1);
    board.write<u16>(vc + 2 * 30, 0);
    EXPECT_EQ(atarisvc_scanline_int_state(), 0);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_scanline_int_state(), 1) << "and again a frame later";
}

// JSA III's sample banks: 0x2a04 bit 1 gives the OKI's ROM base bit 18, 0x2a06 bit 4 bit 19, each
// keeping the other; JSA II's control register leaves the base alone.
TEST(AtariJsaProbe, TheOkiRomBaseTakesItsBitsFromTwoRegisters) {
    const auto base = [] {
        return state_entry<i32>(state_image_save(), "OKIM6295 0 base_voice_0");
    };
    {
        BoardRig board("batman");
        EXPECT_EQ(base(), 0);
        board.write(0x2a04, 0x02, sound);
        EXPECT_EQ(base(), 0x40000);
        board.write(0x2a06, 0x10, sound);
        EXPECT_EQ(base(), 0xc0000);
        board.write(0x2a06, 0x00, sound);
        EXPECT_EQ(base(), 0x40000);
        board.write(0x2a04, 0x00, sound);
        EXPECT_EQ(base(), 0x00000);
    }
    {
        BoardRig board("hydra");
        board.write(0x2a04, 0x02, sound);
        board.write(0x2a06, 0x10, sound);
        EXPECT_EQ(base(), 0) << "JSA II";
    }
}

// System 2's colours: 4 bits a gun (bits 12-15 red, 8-11 green, 4-7 blue) through its gun table,
// scaled by the intensity of bits 0-3 and divided by 16.
TEST(AtariJsaProbe, System2sPaletteScalesEachGunByItsIntensity) {
    BoardRig board("paperboy");
    struct Case {
        u16 word;
        Rgb rgb;
    } const cases[] = {
        {0xf00f, {240, 0, 0}},      // gun 15 x 256
        {0x8a5c, {143, 172, 100}},  // guns 10, 12, 7 x 230
        {0x1230, {0, 0, 0}},        // intensity 0
        {0x0ff7, {0, 166, 166}},    // gun 15 x 178
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        board.write<u16>(0x1000 + 2 * u32(i), cases[i].word);
        EXPECT_EQ(palette_get_color(u32(i)), cases[i].rgb) << std::hex << cases[i].word;
    }
}

}  // namespace
}  // namespace vesk
