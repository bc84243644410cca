// The Pac-Man board and its relatives, Jr. Pac-Man and Pengo.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/psg/namco.h"
#include "core/cabinet.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/z80/z80.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Characters and sprites in pen 3: all of the element, or its top left pixel.
constexpr u8 solid = 1;
// Tests read a placement off this element: its one lit pixel marks a corner, so a shift, a swapped
// strip or a flip moves it by a known amount.
constexpr u8 dot = 2;

// `element_size` is in bytes, 16 for an 8 x 8 character and 64 for a 16 x 16 sprite. `bytes` must
// reach past element 2's ninth byte: with 16, `solid` fills bytes 16-31 and `dot` sets byte 40.
void draw_elements(std::span<u8> bytes, size_t element_size) {
    std::ranges::fill(bytes.subspan(solid * element_size, element_size), 0xff);
    // A byte holds four pixels, with one plane in each nibble; 0x88 sets the same pixel in both
    // planes, which makes pen 3. Byte 8 is where this layout keeps the element's top left corner.
    bytes[dot * element_size + 8] = 0x88;
}

// Pen 3 of each colour code is the colour of that number, modulo 16. The other pens are colour 0.
void fill_lookup(std::span<u8> bytes) {
    // Pen 23 belongs to code 5 and gets 5; pen 67 belongs to code 16 and gets 16 % 16 = 0, which
    // gives a sprite a pen 3 of colour 0 when a test needs one.
    for (size_t pen = 3; pen < bytes.size(); pen += 4) bytes[pen] = pen / 4 % 16;
}

void plain_art(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) draw_elements(bytes, 16);
    if (region == REGION_TYPE_GFX2) draw_elements(bytes, 64);
    // The size check passes over the 32-byte palette PROM, which must not be filled as a look-up
    // table.
    if (region == REGION_TYPE_PROMS && bytes.size() > 32) fill_lookup(bytes);
}

// `plain_art`, with that program at the start of the first CPU's first file.
RomFiller with_program(std::vector<u8> program) {
    // The program is captured by value, because the filler is called after `with_program` has
    // returned. It must fit in the file it is copied into.
    return [program](const RomFile& file, std::span<u8> bytes) {
        plain_art(file, bytes);
        if (file.region->region == REGION_TYPE_CPU1 && file.entry->offset == 0) {
            std::ranges::copy(program, bytes.begin());
        }
    };
}

// Rectangle bounds are inclusive, hence the - 1: box(16, 0, 8) is {16, 23, 0, 7}.
constexpr Rectangle box(int x, int y, int size) { return {x, x + size - 1, y, y + size - 1}; }

// Base addresses of a board's two sprite blocks. Each sprite has two bytes in both: code with
// flips and colour in `looks`, y and x in `positions`.
struct SpriteRam {
    u32 looks;
    u32 positions;

    // Takes the screen position of the sprite's top left corner and turns it into register values.
    // The code sits above bit 1; bit 0 flips x and bit 1 flips y.
    void place(BoardRig& board, int number, u8 code_and_flips, u8 color, int x, int y) const {
        board.write(looks + 2 * number, code_and_flips);
        board.write(looks + 2 * number + 1, color);
        board.write(positions + 2 * number, u8(y + 31));
        // The x register counts from the right, and the cast keeps its low 8 bits: x 100 gives
        // 172, while x 260 gives 12, the same byte as x 4.
        board.write(positions + 2 * number + 1, u8(272 - x));
    }
};

constexpr SpriteRam pacman_sprites{0x4ff0, 0x5060};
constexpr SpriteRam pengo_sprites{0x8ff0, 0x9020};

// --- Video --------------------------------------------------------------------------------------

TEST(PacmanVideo, CharactersLandInThePlayfieldAndBothEnds) {
    // Offsets 0x040-0x3bf run along rows: 0x3bf is 29 * 32 + 31, so row 29 - 2 = 27 and column 31
    // + 2 = 33. The ends run the other way: 0x03d is 1 * 32 + 29, so column 34 + 1 and row 29 - 2.
    const struct {
        u32 offset;
        int column;
        int row;
    } cells[] = {{0x040, 2, 0},   {0x3bf, 33, 27}, {0x002, 34, 0},
                 {0x03d, 35, 27}, {0x3c2, 0, 0},   {0x3fd, 1, 27}};
    BoardRig board("pacman", plain_art);
    u8 color = 0;
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.offset);
        // The increment comes first, so the cells take colours 1 to 6. A colour of its own lets
        // `extent_of` find each cell although the earlier dots stay on screen.
        const u32 base = ++color % 2 ? 0xc000 : 0x4000;  // every other one through the mirror
        board.write(base + cell.offset, dot);
        board.write(base + 0x400 + cell.offset, color);
        // The previous pass left the screen flipped, so this has to be undone before the upright
        // check.
        board.write(0x5003, 0);
        board.draw();
        EXPECT_EQ(board.extent_of(color), box(cell.column * 8, cell.row * 8, 1));

        board.write(0x5003, 1);
        board.draw();
        // On the 288 x 224 screen a flip sends x to 287 - x and y to 223 - y; the first cell's dot
        // goes from (16, 0) to (271, 223).
        EXPECT_EQ(board.extent_of(color), box(287 - cell.column * 8, 223 - cell.row * 8, 1));
    }
}

TEST(PacmanVideo, OnlyChangedCharactersAreRedrawn) {
    BoardRig board("pacman", plain_art);
    board.write(0x4440, 5);
    board.draw();
    // Storing straight into the array bypasses the write handler, so the cell is not marked as
    // changed and the next draw should leave it as it was.
    videoram[0x40] = solid;  // behind the board's back
    // Writing the flip value already in force must not cause a full redraw, or the hidden
    // character would appear.
    board.write(0x5003, 0);
    board.draw();
    EXPECT_TRUE(board.extent_of(5).empty());

    // A colour write through the bus marks the cell, and its redraw then also picks up the code
    // stored directly above.
    board.write(0x4440, 6);
    board.draw();
    EXPECT_EQ(board.extent_of(6), box(16, 0, 8));
}

TEST(PacmanVideo, SpritesArePlacedFlippedClippedAndWrapped) {
    BoardRig board("pacman", plain_art);
    pacman_sprites.place(board, 3, solid << 2, 1, 100, 50);
    pacman_sprites.place(board, 2, solid << 2, 2, 108, 50);
    pacman_sprites.place(board, 4, dot << 2 | 1, 3, 40, 100);
    pacman_sprites.place(board, 5, dot << 2 | 2, 4, 40, 100);
    pacman_sprites.place(board, 6, solid << 2, 5, 260, 150);
    board.draw();

    EXPECT_EQ(board.extent_of(2), box(108, 51, 16));  // one line lower, and on top
    // Sprite 2 covers much of this one, but row 50 and column 100 stay visible, so the extent is
    // still the full 16 x 16.
    EXPECT_EQ(board.extent_of(1), box(100, 50, 16));
    // Flipped in x, the corner pixel moves 15 to the right, 40 to 55; the y flip below takes it
    // from 100 to 115.
    EXPECT_EQ(board.extent_of(3), box(55, 100, 1));
    EXPECT_EQ(board.extent_of(4), box(40, 115, 1));
    // Columns 260-275 are cut at 271, and the copy wrapped by 256 covers 4-19, cut at 16. The
    // extent therefore spans both pieces, and the two pixels checked next show where the wrapped
    // piece ends.
    EXPECT_EQ(board.extent_of(5), (Rectangle{16, 271, 150, 165}));
    EXPECT_EQ(board.color_at(19, 150), 5u);
    EXPECT_EQ(board.color_at(20, 150), 0u);
}

// A sprite whose pen 3 looks up colour 0 lies over a solid character.
TEST(PacmanVideo, TransparencyGoesByColourButOnVanVanByPen) {
    for (const auto& [game, shown] : {std::pair{"pacman", 7u}, {"vanvan", 0u}}) {
        BoardRig board(game, plain_art);
        // Offset 0x041 is column 3, row 0, so the character covers x 24-31 and y 0-7, under the
        // sprite placed at x 24.
        board.write(0x4041, solid);
        board.write(0x4441, 7);
        pacman_sprites.place(board, 0, solid << 2, 16, 24, 0);
        board.draw();
        EXPECT_EQ(board.color_at(24, 4), shown) << game;
    }
}

TEST(PacmanVideo, ColoursComeThroughTheResistors) {
    BoardRig board("vanvan", [](const RomFile& file, std::span<u8> bytes) {
        // From the low bit up, three bits are red, three green and two blue: red 101, green 011
        // and blue 10, which give the sums expected below.
        if (file.length == 32) bytes[15] = 0b10'011'101;
    });
    EXPECT_EQ(palette_get_color(15), (Rgb{0x21 + 0x97, 0x21 + 0x47, 0x97}));
    board.write(0x5001, 1);
    EXPECT_EQ(palette_get_color(0), (Rgb{0xaa, 0xaa, 0xaa}));
}

TEST(PacmanVideo, PonpokoHasItsStripsInOrder) {
    BoardRig board("ponpoko", plain_art);
    board.write(0x4040, dot);
    board.write(0x4440, 1);
    pacman_sprites.place(board, 7, dot << 2, 2, 100, 100);
    board.draw();
    // The dot's byte belongs to the other four-pixel strip on this game, so the pixel lands 4 to
    // the right of the element's corner, for characters and sprites alike.
    EXPECT_EQ(board.extent_of(1), box(16 + 4, 0, 1));
    EXPECT_EQ(board.extent_of(2), box(100 + 4, 100, 1));
}

// --- Boards -------------------------------------------------------------------------------------

TEST(PacmanBoard, VblankInterruptsThroughThePortsVector) {
    // The handler is the `inc b` at byte 12, so B counts interrupts. It enables interrupts again
    // before returning, without which one would be the last.
    std::vector<u8> program = {
        0x31, 0x00, 0x4f,  // ld sp,4f00
        0xed, 0x5e,        // im 2
        0x3e, 0x20,        // ld a,20
        0xd3, 0x00,        // out (0),a
        0xfb,              // ei
        0x18, 0xfe,        // jr $
        0x04,              // inc b
        0xfb, 0xc9,        // ei, ret
    };
    program.resize(0x22);
    // In mode 2 the Z80 joins register I, 0 after a reset, to the byte written to port 0 and reads
    // the handler's address there: 0x0020 holds 12 and 0x0021 holds 0.
    program[0x20] = 12;
    BoardRig board("pacman", with_program(program));
    const auto interrupts_in_five_frames = [&](u8 enable) {
        board.write(0x5000, enable);
        board.run_frames(2);
        // The first two frames let the program finish its set-up; clearing BC here drops whatever
        // they counted.
        cpunum_set_reg(0, Z80_REG_BC, 0);
        board.run_frames(5);
        return cpunum_get_reg(0, Z80_REG_BC) >> 8;
    };
    EXPECT_EQ(interrupts_in_five_frames(0), 0u);
    EXPECT_EQ(interrupts_in_five_frames(1), 5u);
}

TEST(PacmanBoard, SwitchesAndControlsReadAsWired) {
    // The program is a single `halt`, so the CPU stays out of the way while the test uses the bus.
    BoardRig board("pacman", with_program({0x76}));
    fake_host.hold(KEY_LEFT);
    fake_host.hold(KEY_5);
    fake_host.hold(KEY_1);
    board.run_frames(3);
    // Inputs are active low. Left clears bit 1 and key 5 clears bit 5, read here at the last
    // address of the port's window; key 1 clears bit 5 of the next port.
    EXPECT_EQ(board.read(0x503f), 0xff ^ 0x02 ^ 0x20);
    EXPECT_EQ(board.read(0x5040), 0xff ^ 0x20);
    EXPECT_EQ(board.read(0x5080), 0xc9);
    EXPECT_EQ(board.read(0x50c0), 0x00);
}

TEST(PacmanBoard, SpeedupPatchesOnlyAProgramItKnows) {
    for (const u8 original : {0xbe, 0x55}) {
        BoardRig board("pacman", with_program({0x76}));
        run_options.cheat = true;
        // 0xbe is the byte the patch expects at this address; 0x55 stands for a program it does
        // not know, which must stay untouched while the key is held.
        region_base(REGION_TYPE_CPU1)[0x180b] = original;
        request_machine_reset();
        fake_host.hold(KEY_LEFT_CONTROL);
        board.run_frames(4);
        EXPECT_EQ(board.read(0x180b), original == 0xbe ? 0x01 : original);
        EXPECT_EQ(board.read(0x1ffd), original == 0xbe ? 0xbd : 0x00);

        // Letting go of the key has to put both patched bytes back.
        fake_host.release(KEY_LEFT_CONTROL);
        board.run_frames(3);
        EXPECT_EQ(board.read(0x180b), original);
        EXPECT_EQ(board.read(0x1ffd), 0x00);
        // `run_options` is global and outlives the board, so the option must be off again for the
        // tests that follow.
        run_options.cheat = false;
    }
}

// Each byte is its own distance from the start of the region, in units of 4 KB.
void numbered_pages(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_CPU1) return;
    auto byte = bytes.begin();
    for (const RomModule& chunk : file.chunks) {
        // `byte` runs on from chunk to chunk, because a file split over several places arrives as
        // one span. A byte loaded at 0x11000 gets 0x11, so a read tells which page the bus shows.
        for (u32 i = 0; i < chunk.length; ++i) *byte++ = u8((chunk.offset + i) >> 12);
    }
}

TEST(PacmanBoard, MsPacmanSwitchesImagesAndAStateRemembersWhich) {
    BoardRig board("mspacman", numbered_pages);
    // Taken while the first image is showing, so loading it later has to switch the bank back as
    // well as restore memory.
    const std::vector<u8> before = state_image_save();
    board.write(0x5006, 0);
    EXPECT_EQ(board.read(0x9000), 0x09);

    board.write(0x5006, 1);
    const std::vector<u8> after = state_image_save();
    // The second image starts 0x10000 into the region, so 0x1000 shows page 0x11 and 0x9000 page
    // 0x19.
    EXPECT_EQ(board.read(0x1000), 0x11);
    EXPECT_EQ(board.read(0x9000), 0x19);

    ASSERT_TRUE(state_image_load(before));
    EXPECT_EQ(board.read(0x1000), 0x01);
    ASSERT_TRUE(state_image_load(after));
    EXPECT_EQ(board.read(0x1000), 0x11);
}

// The program writes through the bank into whichever image it shows, and a state undoes that.
TEST(PacmanBoard, MsPacmanStateHoldsWhatTheProgramWroteIntoEitherImage) {
    BoardRig board("mspacman", numbered_pages);
    board.write(0x5006, 1);
    const std::vector<u8> saved = state_image_save();
    board.write(0x1000, 0xaa);
    board.write(0x9000, 0xbb);
    ASSERT_TRUE(state_image_load(saved));
    EXPECT_EQ(board.read(0x1000), 0x11);
    EXPECT_EQ(board.read(0x9000), 0x19);
}

TEST(PacmanBoard, ChampionEditionChoosesItsGameAtReset) {
    BoardRig board("mschamp", numbered_pages);
    EXPECT_EQ(board.read(0x0000), 0x18);
    EXPECT_EQ(board.read(0x8000), 0x1c);
    // Successive reads of the port alternate between 0 and 1, so these two checks depend on their
    // order.
    EXPECT_EQ(board.in(0), 0);
    EXPECT_EQ(board.in(0), 1);

    for (InputPort& entry : input_port_entries()) {
        // Entries may have a null name, which must be ruled out before the comparison.
        if (entry.name && entry.name == std::string_view("Game")) entry.default_value = 0;
    }
    // The new setting has had time to reach the port, yet the game stays the same until the reset
    // below.
    board.run_frames(2);
    EXPECT_EQ(board.read(0x0000), 0x18);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0000), 0x10);
    EXPECT_EQ(board.read(0x8000), 0x14);
}

TEST(PacmanBoard, AliBabaHasSpritePositionsAmongItsSoundRegisters) {
    BoardRig board("alibaba", plain_art);
    board.write(0x5055, 0x77);
    board.write(0x5066, 0x09);
    // 0x5055 is a sprite position, but 0x5066 is sound register 0x16, counted from 0x5050, and
    // must not spill into sprite byte 6.
    EXPECT_EQ(spriteram_2[5], 0x77);
    EXPECT_EQ(spriteram_2[6], 0x00);
    EXPECT_EQ(namco_sound_registers[0x16], 0x09);

    board.write(0x5006, 0);
    EXPECT_TRUE(coin_lockouts[0]);
    // Each read advances a counter: 1023 reads give 0 and the 1024th gives 1. An extra read
    // anywhere before this would shift the result.
    for (int count = 1; count < 1024; ++count) ASSERT_EQ(board.read(0x50c1), 0);
    EXPECT_EQ(board.read(0x50c1), 1);
}

// --- Jr. Pac-Man --------------------------------------------------------------------------------

TEST(JrPacman, PlayfieldScrollsBetweenFixedEndsInItsLinesColours) {
    BoardRig board("jrpacman", plain_art);
    board.write(0x4000 + 10 * 32 + 5, dot);
    board.write(0x4702, dot);
    board.write(0x4763, dot);
    // Drawing before the colours are set means that the colour writes alone must get these cells
    // redrawn.
    board.draw();
    board.write(0x4005, 1);
    board.write(0x4782, 2);
    board.write(0x47e3, 3);
    board.write(0x5080, 7);
    board.draw();
    // Row 10, column 5 lands at x (5 + 2) * 8 = 56 and y 80 - 16 - 7 = 57, the 7 being the scroll.
    // The dots in the two ends do not move with it.
    EXPECT_EQ(board.extent_of(1), box(7 * 8, 10 * 8 - 16 - 7, 1));
    EXPECT_EQ(board.extent_of(2), box(34 * 8, 0, 1));
    EXPECT_EQ(board.extent_of(3), box(8, 8, 1));

    board.write(0x5003, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(1), box(287 - 7 * 8, 223 - (10 * 8 - 16 - 7), 1));
    EXPECT_EQ(board.extent_of(2), box(287 - 34 * 8, 223, 1));

    // The second bank of characters is empty, and the second palette bank is 16 colours up.
    board.write(0x5074, 1);
    board.write(0x5070, 1);
    board.draw();
    EXPECT_TRUE(board.extent_of(16 + 1).empty());
    EXPECT_TRUE(board.extent_of(16 + 2).empty());
    // The left end still shows its dot, so its character does not follow the bank, while its
    // colour goes from 3 to 19.
    EXPECT_EQ(board.extent_of(16 + 3), box(287 - 8, 223 - 8, 1));
}

TEST(JrPacman, PriorityPutsThePlayfieldOverTheSprites) {
    BoardRig board("jrpacman", plain_art);
    board.write(0x4000 + 10 * 32 + 5, dot);
    board.write(0x4005, 1);
    pacman_sprites.place(board, 1, solid << 2, 2, 50, 60);
    pacman_sprites.place(board, 0, solid << 2, 3, 150, 60);
    board.draw();
    // The dot at (56, 64) lies under sprite 1, which covers x 50-65 and y 61-76. Sprite 0 is
    // expected not to show at all on this board.
    EXPECT_TRUE(board.extent_of(1).empty());
    EXPECT_TRUE(board.extent_of(3).empty());

    board.write(0x5073, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(1), box(56, 64, 1));
    EXPECT_EQ(board.extent_of(2), box(50, 61, 16));
}

// The lowest strip of the playfield draws the bottom two lines of its layer, which under a flip no
// strip draws. A loaded state, flipped, must not keep them.
TEST(JrPacman, ALoadedFlipDoesNotKeepLinesTheOtherWayDrew) {
    BoardRig board("jrpacman", plain_art);
    board.write(0x4005, 1);
    board.write(0x4000 + 54 * 32 + 5, solid);
    board.write(0x5080, 240);
    board.write(0x5003, 1);
    // Saved before anything is drawn; the picture made next is the reference for the loaded state.
    const std::vector<u8> flipped = state_image_save();
    board.draw();
    const std::vector<u32> picture = draw_picture();

    // Drawing upright leaves lines in the layer that the flipped drawing does not cover, so the
    // load must clear them for the pictures to match.
    board.write(0x5003, 0);
    board.draw();
    ASSERT_TRUE(state_image_load(flipped));
    EXPECT_EQ(draw_picture(), picture);
}

// --- Pengo --------------------------------------------------------------------------------------

TEST(Pengo, SecondBankHasItsOwnGraphicsAndColours) {
    BoardRig board("pengo", [](const RomFile& file, std::span<u8> bytes) {
        if (file.length == 0x400) fill_lookup(bytes);
        if (file.region->region != REGION_TYPE_GFX2) return;
        draw_elements(bytes, 16);
        // The second bank keeps its characters at the start and its sprites 0x1000 further on. The
        // first bank gets no art, so nothing shows until the switch.
        draw_elements(bytes.subspan(0x1000), 64);
    });
    board.write(0x8040, solid);
    board.write(0x8440, 5);
    pengo_sprites.place(board, 0, solid << 2, 6, 100, 50);
    board.draw();
    EXPECT_TRUE(board.extent_of(5).empty());

    board.write(0x9047, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(0x15), box(16, 0, 8));
    EXPECT_EQ(board.extent_of(0x16), box(100, 50, 16));
    // The background stays colour 0: the second bank's step of 16 is not added to it.
    EXPECT_EQ(board.color_at(200, 200), 0u);
}

TEST(Pengo, OpcodesComeFromTheirOwnImageAndFromRam) {
    BoardRig board("pengo", [](const RomFile& file, std::span<u8> bytes) {
        const std::string_view name = file.entry->name;
        // The CPU takes the jump opcode from one image and its address, bytes 1 and 2, from the
        // other: 0x00 and 0x88 make 0x8800, which is RAM.
        if (name == "cpu1-opcodes.bin") bytes[0] = 0xc3;  // jp
        if (name == "cpu1-plain.bin") bytes[2] = 0x88;    // 8800
    });
    board.write(0x8800, 0x06);  // ld b,42
    board.write(0x8801, 42);
    board.write(0x8802, 0x76);  // halt
    const std::vector<u8> state = state_image_save();
    // This wipes out the `ld b` opcode, so B can reach 42 only if the load restores RAM and the
    // CPU then fetches opcodes from it.
    board.write(0x8800, 0x00);
    ASSERT_TRUE(state_image_load(state));
    board.run_frames(1);
    EXPECT_EQ(cpunum_get_reg(0, Z80_REG_BC) >> 8, 42u);
}

TEST(Pengo, ACoinIsAPulseOfTwoFrames) {
    BoardRig board("pengo2u", with_program({0x76}));
    EXPECT_EQ(board.read(0x9000), 0xcc);
    fake_host.hold(KEY_5);
    int active_frames = 0;
    for (int frame = 0; frame < 10; ++frame) {
        board.run_frames(1);
        // The coin bit is active low, so a clear bit 4 counts as one active frame. The key stays
        // down for all ten frames, yet only two may count.
        active_frames += !(board.read(0x90c0) & 0x10);
    }
    EXPECT_EQ(active_frames, 2);
}

}  // namespace
}  // namespace vesk
