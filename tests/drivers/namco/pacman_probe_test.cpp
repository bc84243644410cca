// The Pac-Man video and the boards that use it (Pac-Man, Van-Van Car, Ali Baba, Dream Shopper,
// Pengo) and Jr. Pac-Man's own: flipped screens against upright ones over noise, sprites partly
// off each edge in each of their own flips, and the memory windows at their edges.
//
// The flip latch turns the characters alone; the program writes its sprites mirrored itself. A
// sprite at x = 272 - x byte and y = y byte - 31 (one line lower for the first three on the boards
// with that offset), 16 pixels square, lands at its mirror across the 288 x 224 screen with its
// x byte 272 - x and its y byte 270 - y (268 - y with the offset), its own flips inverted.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string_view>

#include "audio/psg/namco.h"
#include "base/noise.h"
#include "core/cabinet.h"
#include "core/machine.h"
#include "core/regions.h"
#include "drivers/namco/jrpacman_video.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"
#include "support/reset_probe.h"
#include "video/generic.h"

namespace vesk {
namespace {

struct SpriteBoard {
    const char* game;
    u32 flip_latch;
    u32 looks;      // code and flips, colour: two bytes a sprite
    u32 positions;  // y byte, x byte
    int early_yoffset;
    // The x bytes the noise may choose: Jr. Pac-Man draws each sprite once, at 272 - x byte, so
    // no byte below 17 has a mirror that a byte reaches (kept, see below).
    int lowest_x_byte = 0;
    u32 bank_latch = 0;  // Pengo's graphics bank: the first seed draws from the second bank
};

// The program's own mirror of each of the eight sprites, as it writes them for the flipped screen.
void write_sprites(BoardRig& b, const SpriteBoard& board, u64 seed, bool flipped) {
    Noise noise(seed);
    for (u32 n = 0; n < 8; ++n) {
        const u8 look = u8(noise.next());
        const u8 color = u8(noise.next() & 0x1f);
        const int span = 256 - board.lowest_x_byte;
        const int x = board.lowest_x_byte + int(noise.next() % u64(span));
        const int y = int(noise.next() & 0xff);
        const int offset = n < 3 ? board.early_yoffset : 0;
        b.write(board.looks + 2 * n, flipped ? u8(look ^ 0x03) : look);
        b.write(board.looks + 2 * n + 1, color);
        b.write(board.positions + 2 * n, u8(flipped ? 270 - 2 * offset - y : y));
        b.write(board.positions + 2 * n + 1, u8(flipped ? 272 - x : x));
    }
}

const SpriteBoard sprite_boards[] = {
    {"puckman", 0x5003, 0x4ff0, 0x5060, 1},
    {"dremshpr", 0x5003, 0x4ff0, 0x5060, 1},
    {"vanvan", 0x5003, 0x4ff0, 0x5060, 0},
    // Ali Baba's sprite positions lie among its sound registers.
    {"alibaba", 0x50c1, 0x4ef0, 0x5050, 1},
    {"pengo2u", 0x9043, 0x8ff0, 0x9020, 0, 0, 0x9047},
    {"jrpacman", 0x5003, 0x4ff0, 0x5060, 1, 17},
};

// Every RAM and register in noise, then the characters and sprites upright, and flipped with the
// sprites written at their mirrors: the picture turned half round, whatever the noise set for
// the scroll, the banks and Jr. Pac-Man's playfield priority.
TEST(PacmanHalfTurnProbe, AFlippedScreenShowsANoisyPictureTurnedHalfRound) {
    for (const SpriteBoard& board : sprite_boards) {
        for (const u64 seed : {1, 2}) {
            SCOPED_TRACE(testing::Message() << board.game << ", seed " << seed);
            BoardRig rig(board.game);
            Noise noise(seed);
            stir_buses(noise);
            if (board.bank_latch) rig.write(board.bank_latch, u8(seed & 1));
            rig.write(board.flip_latch, 0);
            write_sprites(rig, board, seed, false);
            const Picture upright = picture_of(rig);
            rig.write(board.flip_latch, 1);
            write_sprites(rig, board, seed, true);
            expect_half_turn(upright, picture_of(rig), board.game);
        }
    }
}

// Jr. Pac-Man's playfield at the scroll's ends and between them, under its priority either way:
// flipped, each column's scroll is 224 less the upright one, 240 to 495 lines, past the 448 lines
// of the playfield's bitmap for the higher scrolls.
TEST(PacmanHalfTurnProbe, JrPacmansPlayfieldTurnsAtEveryScroll) {
    const SpriteBoard& board = sprite_boards[std::size(sprite_boards) - 1];
    for (const u8 scroll : {0x00, 0x01, 0x7f, 0xe0, 0xff}) {
        for (const u8 priority : {0, 1}) {
            SCOPED_TRACE(testing::Message()
                         << "scroll " << int(scroll) << ", priority " << int(priority));
            BoardRig rig("jrpacman");
            write_noise(rig, 0x4000, 0x800, scroll + 1u);
            rig.write(0x5080, scroll);
            rig.write(0x5073, priority);
            rig.write(0x5003, 0);
            write_sprites(rig, board, 3, false);
            const Picture upright = picture_of(rig);
            rig.write(0x5003, 1);
            write_sprites(rig, board, 3, true);
            expect_half_turn(upright, picture_of(rig), "jrpacman");
        }
    }
}

// A machine reset in the middle of a run, every RAM and register in noise: the characters redrawn
// after it (the flip latch, Pengo's bank, Jr. Pac-Man's banks, Ms. Pac-Man's and the Champion
// Edition's program banks) agree with the memory the reset leaves.
TEST(PacmanResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const char* game : {"puckman", "mspacman", "mschamp", "dremshpr", "vanvan", "alibaba",
                             "theglobp", "pengo2u", "jrpacman"}) {
        expect_reset_keeps_caches({game, 1});
    }
}

// Each input window answers with its port from its first address to its last.
TEST(PacmanDecodeProbe, EachInputWindowReadsItsPortToItsLastAddress) {
    expect_port_reads("puckman", {{0x5000, 0},
                                  {0x503f, 0},
                                  {0x5040, 1},
                                  {0x507f, 1},
                                  {0x5080, 2},
                                  {0x50bf, 2},
                                  {0x50c0, 3},
                                  {0x50ff, 3}});
    expect_port_reads(
        "alibaba", {{0x5000, 0}, {0x503f, 0}, {0x5040, 1}, {0x507f, 1}, {0x5080, 2}, {0x50bf, 2}});
    expect_port_reads("vanvan", {{0x5000, 0}, {0x5040, 1}, {0x5080, 2}, {0x50c0, 3}});
    expect_port_reads(
        "jrpacman", {{0x5000, 0}, {0x503f, 0}, {0x5040, 1}, {0x507f, 1}, {0x5080, 2}, {0x50bf, 2}});
    // Pengo counts its ports down from 0x90c0.
    expect_port_reads("pengo2u", {{0x9000, 3},
                                  {0x903f, 3},
                                  {0x9040, 2},
                                  {0x907f, 2},
                                  {0x9080, 1},
                                  {0x90bf, 1},
                                  {0x90c0, 0},
                                  {0x90ff, 0}});
}

// The video, colour, work and sprite RAM at their first and last bytes, and the video and colour
// RAM's write mirrors at 0xc000: the colour mirror stops at 0xc7ef, so a write to 0xc7f0 leaves
// the colour RAM's last sixteen bytes alone.
TEST(PacmanDecodeProbe, EachRamAndItsMirrorReachItsOwnBytes) {
    const CpuWindowCase cases[] = {
        {"puckman",
         {{0, 0x4000, 0x11},
          {0, 0x43ff, 0x12},
          {0, 0x4400, 0x13},
          {0, 0x47ff, 0x14},
          {0, 0x4c00, 0x15},
          {0, 0x4fef, 0x16},
          {0, 0x4ff0, 0x17},
          {0, 0x4fff, 0x18},
          {0, 0x47f0, 0x19},
          {0, 0xc001, 0x21},
          {0, 0xc3fe, 0x22},
          {0, 0xc401, 0x23},
          {0, 0xc7ef, 0x24},
          {0, 0xc7f0, 0x25}},
         {{0, 0x4000, 0x11},
          {0, 0x43ff, 0x12},
          {0, 0x4400, 0x13},
          {0, 0x47ff, 0x14},
          {0, 0x4c00, 0x15},
          {0, 0x4fef, 0x16},
          {0, 0x4ff0, 0x17},
          {0, 0x4fff, 0x18},
          {0, 0x4001, 0x21},
          {0, 0x43fe, 0x22},
          {0, 0x4401, 0x23},
          {0, 0x47ef, 0x24},
          {0, 0x47f0, 0x19}}},
        {"alibaba",
         {{0, 0x4c00, 0x31},
          {0, 0x4eef, 0x32},
          {0, 0x4ef0, 0x33},
          {0, 0x4eff, 0x34},
          {0, 0x4f00, 0x35},
          {0, 0x4fff, 0x36},
          {0, 0x9000, 0x37},
          {0, 0x93ff, 0x38},
          {0, 0xc3ff, 0x39},
          {0, 0xc7ef, 0x3a}},
         {{0, 0x4c00, 0x31},
          {0, 0x4eef, 0x32},
          {0, 0x4ef0, 0x33},
          {0, 0x4eff, 0x34},
          {0, 0x4f00, 0x35},
          {0, 0x4fff, 0x36},
          {0, 0x9000, 0x37},
          {0, 0x93ff, 0x38},
          {0, 0x43ff, 0x39},
          {0, 0x47ef, 0x3a}}},
        read_back("pengo2u", {{0, 0x8000, 0x41},
                              {0, 0x83ff, 0x42},
                              {0, 0x8400, 0x43},
                              {0, 0x87ff, 0x44},
                              {0, 0x8800, 0x45},
                              {0, 0x8fef, 0x46},
                              {0, 0x8ff0, 0x47},
                              {0, 0x8fff, 0x48}}),
        read_back("jrpacman", {{0, 0x4000, 0x51},
                               {0, 0x47ff, 0x52},
                               {0, 0x4800, 0x53},
                               {0, 0x4fef, 0x54},
                               {0, 0x4ff0, 0x55},
                               {0, 0x4fff, 0x56}}),
    };
    expect_cpu_windows(cases);
}

// The sound registers and the sprite positions beside them, each written at the first and last
// address of its window and the first past it: a value of its own in each. Ali Baba has its
// sprite positions between the halves of its sound registers (0x5050-0x505f), its registers
// 0x10-0x1f at 0x5060-0x506f.
TEST(PacmanDecodeProbe, SoundRegistersAndSpritePlacesAtTheirEdges) {
    struct Write {
        u32 address;
        u8 value;
    };
    struct Case {
        const char* game;
        std::vector<Write> writes;
        std::vector<std::pair<u32, u8>> registers, places;  // index, value
    };
    const Case cases[] = {
        {"puckman",
         {{0x5040, 0x01}, {0x505f, 0x02}, {0x5060, 0x83}, {0x506f, 0x84}, {0x5070, 0x85}},
         {{0x00, 0x01}, {0x1f, 0x02}},
         {{0x0, 0x83}, {0xf, 0x84}}},
        {"alibaba",
         {{0x5040, 0x01},
          {0x504f, 0x02},
          {0x5050, 0x83},
          {0x505f, 0x84},
          {0x5060, 0x05},
          {0x506f, 0x06},
          {0x5055, 0x87},
          {0x5065, 0x08}},
         {{0x00, 0x01}, {0x0f, 0x02}, {0x10, 0x05}, {0x1f, 0x06}, {0x15, 0x08}},
         {{0x0, 0x83}, {0xf, 0x84}, {0x5, 0x87}}},
        {"pengo2u",
         {{0x9000, 0x01}, {0x901f, 0x02}, {0x9020, 0x83}, {0x902f, 0x84}, {0x9030, 0x85}},
         {{0x00, 0x01}, {0x1f, 0x02}},
         {{0x0, 0x83}, {0xf, 0x84}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Write& w : c.writes) board.write(w.address, w.value);
        for (const auto& [index, value] : c.registers) {
            EXPECT_EQ(namco_sound_registers[index], value) << "register " << index;
        }
        for (const auto& [index, value] : c.places) {
            EXPECT_EQ(spriteram_2[index], value) << "sprite place byte " << index;
        }
    }
}

// Jr. Pac-Man's latches each at its own address, with a value of its own written to each
// neighbour: 0x5072 and 0x5076 reach none of them, nor 0x5081 the scroll.
TEST(PacmanDecodeProbe, JrPacmansLatchesEachAtItsOwnAddress) {
    BoardRig board("jrpacman");
    for (u32 address = 0x5070; address <= 0x5076; ++address) {
        board.write(address, u8(0x10 + address - 0x5070));
    }
    board.write(0x5080, 0x20);
    board.write(0x5081, 0x21);
    EXPECT_EQ(jrpacman_palettebank[0], 0x10);
    EXPECT_EQ(jrpacman_colortablebank[0], 0x11);
    EXPECT_EQ(jrpacman_bgpriority[0], 0x13);
    EXPECT_EQ(jrpacman_charbank[0], 0x14);
    EXPECT_EQ(jrpacman_spritebank[0], 0x15);
    EXPECT_EQ(jrpacman_scroll[0], 0x20);
}

// Ms. Pac-Man's bank latch at 0x5006 between the second lamp (0x5005) and the first coin counter
// (0x5007): only the value 1 at 0x5006 shows the second image, at 0x0000-0x3fff and 0x8000-0xbfff
// alike, and no other value takes it back; the neighbours touch neither the bank nor each other.
// Each program byte holds its distance from the region's start in 4 KB pages.
TEST(PacmanDecodeProbe, MsPacmansBankLatchBesideItsLampAndCoinCounter) {
    struct Row {
        u32 address;
        u8 value;
        bool second_image;
        bool lamp_1;
        u32 coins;  // counted since the start
    };
    const Row rows[] = {
        {0x5005, 0x01, false, true, 0}, {0x5007, 0x01, false, true, 1},
        {0x5006, 0x03, false, true, 1}, {0x5006, 0x00, false, true, 1},
        {0x5006, 0x01, true, true, 1},  {0x5006, 0x00, true, true, 1},
        {0x5006, 0x02, true, true, 1},  {0x5005, 0x00, true, false, 1},
        {0x5007, 0x00, true, false, 1}, {0x5006, 0x01, true, false, 1},
        {0x5007, 0x01, true, false, 2}, {0x5006, 0x01, true, false, 2},
    };
    BoardRig board("mspacman", numbered_regions({REGION_TYPE_CPU1},
                                                [](u32 offset) { return u8(offset >> 12); }));
    // The second image is built from the first at the start, so it is read where the bank
    // points; the two images differ at both addresses.
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    ASSERT_NE(program[0x1000], program[0x11000]);
    ASSERT_NE(program[0x9000], program[0x19000]);
    const u32 coins_before = coin_counts[0];
    const u32 lamps_before = led_state;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.address << " <- " << int(row.value));
        board.write(row.address, row.value);
        for (const u32 address : {0x1000u, 0x9000u}) {
            EXPECT_EQ(board.read(address), program[(row.second_image ? 0x10000 : 0) + address])
                << std::hex << address;
        }
        EXPECT_EQ(led_state, (lamps_before & ~0b10u) | (row.lamp_1 ? 0b10u : 0u));
        EXPECT_EQ(coin_counts[0] - coins_before, row.coins);
    }
}

// The video and colour RAM's mirrors at 0xc000-0xc7ef take writes only: a read there is unmapped,
// which on the Z80's sixteen address lines answers with the program region's own byte at that
// address (here each byte's low address byte plus one), not with the video or colour RAM the write
// reached. Ms. Pac-Man's bank covers 0x0000-0x3fff and 0x8000-0xbfff alone, so its reads there are
// unmapped as well, whichever image the bank shows.
TEST(PacmanDecodeProbe, TheMirrorsAt0xc000AreNotRead) {
    for (const char* game : {"puckman", "mspacman"}) {
        for (const u8 bank : {0, 1}) {
            if (bank && std::string_view(game) == "puckman") continue;
            SCOPED_TRACE(testing::Message() << game << " bank " << int(bank));
            BoardRig board(game, numbered_regions({REGION_TYPE_CPU1},
                                                  [](u32 offset) { return u8(offset + 1); }));
            if (std::string_view(game) == "mspacman") board.write(0x5006, bank);
            const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
            for (const u32 address : {0xc000u, 0xc3ffu, 0xc400u, 0xc7efu}) {
                const u8 written = u8(0xa5 ^ address);
                board.write(address, written);
                EXPECT_EQ(board.read(address - 0x8000), written) << std::hex << address;
                EXPECT_EQ(board.read(address), program[address]) << std::hex << address;
                EXPECT_NE(program[address], written);
            }
        }
    }
}

// A sprite partly off each edge, in each of its own flips: the drawn sprite's pixel at (column,
// row) lands where the row says, or nowhere. A sprite's top left is at x = 272 - x byte and
// y = y byte - 31 (the file's head). Sprites show only on dots 16-271; one at x byte 8
// (x 264) shows its first eight columns at the right end and, through the copy 256 dots to the
// left (x 8), its last eight at the left end. The first three sprites sit a line lower on the
// Pac-Man board (y = y byte - 30), level with the rest on Pengo's. Jr. Pac-Man's sprites reach
// x 17-272 and so stand across no end; its rows are the top and bottom.
struct EdgeCase {
    const char* game;
    u32 looks, positions;
    u32 sprite;
    u8 y_byte, x_byte;
    struct Seen {
        int column, row;
        Rectangle at;
    };
    std::vector<Seen> seen;
};

TEST(PacmanSpriteEdgesProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const EdgeCase cases[] = {
        {"puckman", 0x4ff0, 0x5060, 7, 23, 172, {{3, 8, pixel(103, 0)}, {3, 7, nowhere}}},
        {"puckman", 0x4ff0, 0x5060, 7, 247, 172, {{3, 7, pixel(103, 223)}, {3, 8, nowhere}}},
        {"puckman", 0x4ff0, 0x5060, 7, 131, 8, {{8, 5, pixel(16, 105)}, {7, 5, pixel(271, 105)}}},
        {"puckman",
         0x4ff0,
         0x5060,
         7,
         131,
         12,
         {{11, 5, pixel(271, 105)}, {12, 5, pixel(16, 105)}}},
        {"puckman", 0x4ff0, 0x5060, 0, 23, 172, {{3, 7, pixel(103, 0)}, {3, 6, nowhere}}},
        {"puckman", 0x4ff0, 0x5060, 0, 246, 172, {{3, 7, pixel(103, 223)}, {3, 8, nowhere}}},
        {"pengo2u", 0x8ff0, 0x9020, 0, 23, 172, {{3, 8, pixel(103, 0)}, {3, 7, nowhere}}},
        {"pengo2u", 0x8ff0, 0x9020, 7, 131, 8, {{8, 5, pixel(16, 105)}, {7, 5, pixel(271, 105)}}},
        {"pengo2u", 0x8ff0, 0x9020, 7, 247, 172, {{3, 7, pixel(103, 223)}, {3, 8, nowhere}}},
        {"jrpacman", 0x4ff0, 0x5060, 7, 23, 172, {{3, 8, pixel(103, 0)}, {3, 7, nowhere}}},
        {"jrpacman", 0x4ff0, 0x5060, 1, 246, 172, {{3, 7, pixel(103, 223)}, {3, 8, nowhere}}},
        {"jrpacman",
         0x4ff0,
         0x5060,
         7,
         131,
         0,
         {{15, 5, pixel(287, 105)}, {0, 5, pixel(272, 105)}}},
    };
    constexpr u32 code = 0x2a, color = 5;
    for (const EdgeCase& c : cases) {
        // Colour 5 draws pen 1 in colour 10; colour 0 (the other pens) is clear. Jr. Pac-Man's
        // lookup PROM follows its two palette PROMs.
        const u32 lookup = std::string_view(c.game) == "jrpacman" ? 0x200 : 0x20;
        const RomFiller roms =
            region_with(REGION_TYPE_PROMS, {{lookup + 4 * color, {0x00, 0x0a, 0, 0}}});
        for (u32 flips = 0; flips < 4; ++flips) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << c.game << ", sprite " << c.sprite << " at bytes " << int(c.y_byte)
                         << ", " << int(c.x_byte) << (flip_x ? ", flip x" : "")
                         << (flip_y ? ", flip y" : ""));
            BoardRig board(c.game, roms);
            for (u32 n = 0; n < 8; ++n) board.write(c.positions + 2 * n, 0);  // off the screen
            board.write(c.looks + 2 * c.sprite, u8(code << 2 | flips));
            board.write(c.looks + 2 * c.sprite + 1, color);
            board.write(c.positions + 2 * c.sprite, c.y_byte);
            board.write(c.positions + 2 * c.sprite + 1, c.x_byte);
            for (const EdgeCase::Seen& seen : c.seen) {
                const int x = flip_x ? 15 - seen.column : seen.column;
                const int y = flip_y ? 15 - seen.row : seen.row;
                EXPECT_EQ(own_pixel_of({.set = 1, .code = code, .color = color}, x, y), seen.at)
                    << "drawn column " << seen.column << ", row " << seen.row;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
