// The Taito F3 system: its sound board's 68000 reaching the ES5505 once the main CPU lets it run,
// the DUART's counter/timer, a playfield tile, the picture where no layer draws, a sprite list
// whose jumps go round in a cycle, and the controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/pcm/es5506.h"
#include "core/machine.h"
#include "core/regions.h"
#include "drivers/taito/taito_f3_rig.h"
#include "support/control_probe.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 duart = 0x280000;  // the sound CPU's 68681, one register a word
constexpr u32 playfield_ram = 0x610000;
constexpr u32 sprite_ram = 0x600000;

// From 0x100000 of the sound CPU's region, which its bank 1 shows at 0xc00000: the vectors, then
// a program that chooses page 5 of the ES5505 and waits.
constexpr u8 sound_program[] = {
    0x00, 0xff, 0xff, 0xf0,  // initial stack pointer
    0x00, 0xc0, 0x00, 0x08,  // reset vector
    0x33, 0xfc, 0x00, 0x05,  // MOVE.W #5,$20001E.L: register 15, the page
    0x00, 0x20, 0x00, 0x1e,  //
    0x60, 0xfe,              // BRA.S to itself
};

// The two chips of the sound program hold its even and its odd bytes.
void with_sound_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2 || file.entry->offset > 0x100001) return;
    const size_t lane = file.entry->offset & 1;
    for (size_t i = lane; i < std::size(sound_program); i += 2) bytes[i / 2] = sound_program[i];
}

TEST(TaitoF3Sound, The68000RunsOnlyOnceTheMainCpuReleasesItAndReachesTheEs5505) {
    BoardRig board("ringrage", with_sound_program);
    board.run_frames(2);
    EXPECT_NE(ES5505_reg_read(0, 15) & 0x7f, 5) << "held in reset until the main CPU says";
    board.write<u32>(0xc80000, 0);
    board.run_frames(2);
    EXPECT_EQ(ES5505_reg_read(0, 15) & 0x7f, 5);
}

void duart_w(BoardRig& board, u32 reg, u8 value) {
    board.write<u16>(duart + reg * 2, value, sound_cpu);
}
u8 duart_isr(BoardRig& board) { return u8(board.read<u16>(duart + 10, sound_cpu)); }

TEST(TaitoF3Sound, TheDuartTimerInterruptsOnlyWhenAllowedAndItsStatusClearsOnReading) {
    BoardRig board("ringrage");
    duart_w(board, 6, 0x01);  // 0x0100 x 8 cycles: 128 us
    duart_w(board, 7, 0x00);
    duart_w(board, 4, 0x60);  // timer mode, X1 clock
    board.run_frames(1);
    EXPECT_EQ(duart_isr(board), 0) << "bit 3 of the mask is clear";

    duart_w(board, 5, 0x08);
    board.run_frames(1);
    EXPECT_EQ(duart_isr(board), 0x08);
    EXPECT_EQ(duart_isr(board), 0);
}

// A count of 0 is the full count of 65,536: the timer neither stops nor fires at once.
TEST(TaitoF3Sound, ACountOfZeroIsTheCountersFullTurn) {
    BoardRig board("ringrage");
    duart_w(board, 5, 0x08);
    duart_w(board, 6, 0x00);
    duart_w(board, 7, 0x00);
    duart_w(board, 4, 0x60);  // every 524,288 cycles: 32.8 ms
    board.run_frames(1);
    EXPECT_EQ(duart_isr(board), 0);
    board.run_frames(2);
    EXPECT_EQ(duart_isr(board), 0x08);
}

// The bounding box of the pixels whose pens lie in [first, first + count).
Rectangle extent_of_pens(const BoardRig& board, u32 first, u32 count) {
    Rectangle box{1000, -1, 1000, -1};
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 416; ++x) {
            if (board.color_at(x, y) - first >= count) continue;
            box = {std::min(box.min_x, x), std::max(box.max_x, x), std::min(box.min_y, y),
                   std::max(box.max_y, y)};
        }
    }
    return box;
}

// Ring Rage's playfield 1 shows 6 pixels right of and 30 down from its place in the layer: the
// tile of column 3 and row 4, at 48 and 64 in the layer, lands at 54 and 94 on the screen.
TEST(TaitoF3Video, APlayfieldTileLandsWhereItsScrollsPutIt) {
    BoardRig board("ringrage");
    show_first_playfield(board);
    board.write<u32>(playfield_ram + (4 * 32 + 3) * 4, 5u << 16 | 1);  // colour 5, tile 1
    board.draw();
    const Rectangle box = extent_of_pens(board, 5 * 16, 64);
    EXPECT_GE(box.min_x, 54);
    EXPECT_LE(box.max_x, 69);
    EXPECT_GE(box.min_y, 94);
    EXPECT_LE(box.max_y, 109);
    EXPECT_LE(box.min_x, box.max_x) << "the tile is drawn";
}

// With no playfield on, nothing of what an earlier frame drew shows through: the picture is the
// raw value 0 that the blanking writes too.
TEST(TaitoF3Video, WithNoLayerOnNoEarlierFrameShows) {
    BoardRig board("ringrage");
    show_first_playfield(board, 0x0001);
    constexpr u32 left_over = 0x1ff;
    bitmap_fill(Machine->screen_bitmap, left_over);
    board.draw();
    EXPECT_TRUE(board.extent_of(left_over).empty());
}

void write_entry(BoardRig& board, u32 entry, std::initializer_list<u16> words) {
    u32 address = sprite_ram + entry * 16;
    const u16* w = words.begin();
    for (; w + 1 < words.end(); w += 2, address += 4)
        board.write<u32>(address, u32{w[0]} << 16 | w[1]);
}

// A jump to the entry before it makes the walk go round for ever; the sprite before it is drawn.
TEST(TaitoF3Sprites, ACycleOfJumpsEndsTheWalkAndTheSpritesBeforeItAreDrawn) {
    BoardRig board("ringrage");
    show_first_playfield(board);
    write_entry(board, 0, {1, 0, 0x8000 | 100, 120, 0x0003, 0, 0, 0});  // sprite 1 at 100, 120
    write_entry(board, 1, {0, 0, 0, 0, 0, 0, 0x8000 | 0, 0});           // on from entry 1 again
    board.run_frames(1);  // the end of the frame buffers the list
    board.draw();
    const Rectangle box = extent_of_pens(board, 4096 + 3 * 16, 64);
    EXPECT_GE(box.min_x, 100);
    EXPECT_LE(box.max_x, 115);
    EXPECT_GE(box.min_y, 120);
    EXPECT_LE(box.max_y, 135);
    EXPECT_LE(box.min_x, box.max_x) << "the sprite is drawn";
}

// Every stick, button, start and coin of the four players reaches the words of 0x4a0000-0x4a0017,
// Kaiser Knuckle's six buttons a player among them.
TEST(TaitoF3, EveryControlReachesTheWordsTheProgramReads) {
    for (const char* game : {"ringrage", "kaiserkn"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(controls_out_of_range<u32>(board, 0x4a0000, 0x4a0018),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
