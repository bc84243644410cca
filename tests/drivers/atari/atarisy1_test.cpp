// Atari System 1: the interrupt markers in the motion-object list, the element sets and lookups
// built from the cartridge's PROMs, and the stick converter's delayed result.
#include <gtest/gtest.h>

#include "audio/speech/tms5220.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 spriteram = 0xa02000;
constexpr u32 counter = 0x400000;

// A 68010 program that counts its scanline interrupts at `counter`, waiting in each until the
// board lowers it, and acknowledges the vertical blank and the sound board.
std::vector<u8> counting_program() {
    std::vector<u8> image(0x800, 0);
    const auto words = [&](u32 at, std::initializer_list<u16> list) {
        for (const u16 word : list) {
            image[at++] = u8(word >> 8);
            image[at++] = u8(word);
        }
    };
    words(0x000, {0x0040, 0x2000, 0x0000, 0x0400});  // SSP 0x402000, PC 0x400
    for (u32 vector = 0x60; vector < 0x80; vector += 4) words(vector, {0x0000, 0x0500});
    words(0x6c, {0x0000, 0x0600});
    words(0x70, {0x0000, 0x0700});
    words(0x78, {0x0000, 0x0780});
    words(0x400, {0x46fc, 0x2000, 0x60fe});  // MOVE #$2000,SR; BRA *
    words(0x500, {0x4e73});                  // RTE
    // ADDQ.W #1,counter; wait: BTST #7,$2E0001; BNE wait; RTE
    words(0x600, {0x5279, 0x0040, 0x0000, 0x0839, 0x0007, 0x002e, 0x0001, 0x66f6, 0x4e73});
    words(0x700, {0x33c0, 0x008a, 0x0000, 0x4e73});  // MOVE.W D0,$8A0000; RTE
    words(0x780, {0x4a79, 0x00fc, 0x0000, 0x4e73});  // TST.W $FC0000; RTE
    return image;
}

std::vector<u8> byte_lane(const std::vector<u8>& image, int lane) {
    std::vector<u8> bytes;
    for (size_t i = size_t(lane); i < image.size(); i += 2) bytes.push_back(image[i]);
    return bytes;
}

// A marker's first word for a marker at scanline `y`, one tile high.
u16 marker_at(int y) { return u16((247 - y) << 5); }

TEST(AtariSystem1, EachMarkerInTheListInterruptsOnceAFrameWhateverItsPlace) {
    const std::vector<u8> program = counting_program();
    BoardRig board("marble", patterned_rom_with({{"136032.205", byte_lane(program, 0)},
                                                 {"136032.206", byte_lane(program, 1)}}));
    // Object 0 at 200 links to object 1 at 40, which links back: the beam meets 40 first.
    board.write<u16>(spriteram + 0x000, marker_at(200));
    board.write<u16>(spriteram + 0x180, 1);
    board.write<u16>(spriteram + 0x002, marker_at(40));
    board.write<u16>(spriteram + 0x182, 0);
    board.write<u16>(spriteram + 0x080, 0xffff);
    board.write<u16>(spriteram + 0x082, 0xffff);
    board.run_frames(10);
    EXPECT_NEAR(board.read<u16>(counter), 20, 1);

    // Taking one marker away leaves the other.
    board.write<u16>(spriteram + 0x080, 0x0000);
    const u16 before = board.read<u16>(counter);
    board.run_frames(10);
    EXPECT_NEAR(board.read<u16>(counter) - before, 10, 1);
}

// The PROMs' rows for groups 0-3 of playfield tiles; all others and all motion-object rows are 0:
// bank 1 at 4 bits a pixel, colour 15 (7 for objects).
std::vector<u8> prom1() { return {0xf3, 0xe5, 0xbf, 0xdf}; }
std::vector<u8> prom2() { return {0xc0, 0x0a, 0x00, 0x10}; }

TEST(AtariSystem1, ThePromsGiveEachGroupOfTilesItsSetColourAndPlace) {
    BoardRig board("marble",
                   patterned_rom_with({{"136033.118", prom1()}, {"136033.119", prom2()}}));
    const std::span<u32> playfield = ataripf_get_lookup(0);
    ASSERT_EQ(playfield.size(), 512u);
    struct Case {
        u32 index;
        u32 entry;
        const char* why;
    };
    // Bits 29-31 the set, 24 the flip, 16-23 the colour, 8-15 the group of 256 tiles.
    const Case cases[] = {
        {0x000, 0x20000000, "no bank: the first set, colour 0"},
        {0x001, 0x20050500, "bank 1 at 4 bits: the first set made"},
        {0x081, 0x21050500, "the flip bit is kept"},
        {0x002, 0x20000000, "bank 3 lies beyond the graphics ROMs"},
        {0x003, 0x40070f00, "bank 2 at 5 bits: a second set, half the colours"},
        {0x101, 0x200f0000, "the playfield bank selects the upper 128 groups"},
    };
    for (const Case& c : cases) EXPECT_EQ(playfield[c.index], c.entry) << c.why;
    EXPECT_EQ(atarimo_get_gfx_lookup(0)[0], 1);
    EXPECT_EQ(atarimo_get_color_lookup(0)[0], 7);
    EXPECT_EQ(atarimo_get_code_lookup(0)[0x0012], 0x0012);
}

// Graphics ROMs that hold pen 0 everywhere (they are stored inverted) but in the first tile of
// bank 1, which shows pen 1 at 4 bits a pixel; PROMs whose playfield rows are all bank 1 at 4 bits
// in colour 15, and whose first motion-object row is bank 1 at 4 bits in colour 7, or at 6 bits in
// colour 1. Bank 1's sixth plane lies beyond the files, where the ROM reads as all ones: objects
// of 6 bits show pen 33.
RomFiller objects_over_the_playfield(bool six_bits) {
    std::map<std::string, std::vector<u8>> files;
    for (int chip = 137; chip <= 146; ++chip) {
        files["136033." + std::to_string(chip)] = std::vector<u8>(0x4000, 0xff);
    }
    std::fill_n(files["136033.137"].begin(), 8, 0x00);
    files["136033.118"] = std::vector<u8>(0x200, 0x00);
    std::vector<u8> prom2(0x200, 0x00);
    prom2[0x100] = six_bits ? 0x30 : 0x00;
    files["136033.119"] = prom2;
    return patterned_rom_with(files);
}

// An object of the priority class shows the playfield through its pen 1, in the playfield's own
// colours. Its pens above 1 it mixes with the playfield's pen beneath, through the last quarter of
// the palette: its pen in the low bits, the playfield's above, the playfield's colour left out.
TEST(AtariSystem1, APriorityObjectShowsOrMixesWithThePlayfieldBeneath) {
    constexpr u32 playfield = 0x200 + 15 * 16 + 1;
    const struct {
        bool six_bits;
        u32 shown;  // over the object
        u32 own;    // the object's own colour, which must not show
    } cases[] = {
        {false, playfield, 0x100 + 7 * 16 + 1},
        {true, 0x300 + (33 | (1 << 4)), 0x100 + 64 + 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.six_bits ? "6 bits" : "4 bits");
        BoardRig board("marble", objects_over_the_playfield(c.six_bits));
        board.write<u16>(spriteram + 0x000, 148 << 5);             // one tile high, at line 100
        board.write<u16>(spriteram + 0x080, 0x0000);               // code, colour and set 0
        board.write<u16>(spriteram + 0x100, 0x8000 | (100 << 5));  // the priority class, at x 100
        board.write<u16>(spriteram + 0x180, 0x0000);               // the list ends with it
        board.run_frames(2);
        board.draw();
        EXPECT_EQ(board.color_at(0, 0), playfield);
        EXPECT_EQ(board.color_at(100, 100), c.shown);
        EXPECT_EQ(board.color_at(107, 107), c.shown);
        EXPECT_TRUE(board.extent_of(c.own).empty());
    }
}

TEST(AtariSystem1, AByteWrittenToTheMotionObjectsKeepsTheOtherByte) {
    BoardRig board("marble");
    board.write<u16>(spriteram + 0x100, 0x1234);
    board.write<u8>(spriteram + 0x100, 0xab);
    EXPECT_EQ(board.read<u16>(spriteram + 0x100), 0xab34);
}

// With port A all inputs, a rising port B bit 1 latches the speech chip's status there.
TEST(AtariSystem1, PortAReadsTheSpeechStatusItLatched) {
    BoardRig board("marble");
    constexpr int sound = 1;
    board.write(0x1003, 0x00, sound);  // port A: all inputs
    board.write(0x1002, 0xff, sound);  // port B: all outputs
    board.write(0x1000, 0x00, sound);
    board.write(0x1000, 0x02, sound);
    const u8 latched = board.read(0x1001, sound);
    EXPECT_EQ(latched, tms5220_status_r());
    EXPECT_NE(latched, 0) << "an idle chip's buffer is empty";
}

// Each read starts a conversion and returns the one before.
TEST(AtariSystem1, TheStickConverterAnswersAfterTheNextRead) {
    BoardRig board("roadrunn");
    EXPECT_EQ(board.read<u16>(0xf40000) & 0xff, 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0xf40000) & 0xff, 0x80) << "the stick at rest";
}

}  // namespace
}  // namespace vesk
