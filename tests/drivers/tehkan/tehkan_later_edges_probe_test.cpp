// The later Tehkan and Tecmo boards' own logic: each command where the sound CPU reads it, the
// 68000 boards' vertical blank levels, World Cup '90's and Euro League's ROM windows, Euro League's
// RAM that cannot be written, Tee'd Off's start, and Pinball Action's, Senjyo's, Super Pinball
// Action's, the Tecmo boards', World Cup '90's and Euro League's sprites partly off each edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/interrupt_log.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

// The sound CPU sits still; the main CPU's command is then read at the sound CPU's latch.
TEST(TehkanLaterEdges, EachCommandReachesTheSoundCpuWhereItReadsIt) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&)> command;  // of 0x5a
        int sound_cpu;
        u32 latch;
    };
    const Case cases[] = {
        {"tehkanwc", [](BoardRig& b) { b.write(0xf820, 0x5a); }, 2, 0xc000},
        {"wc90", [](BoardRig& b) { b.write(0xfcc0, 0x5a); }, 2, 0xfc10},
        {"wc90b", [](BoardRig& b) { b.write(0xfd00, 0x5a); }, 2, 0xf800},
        {"solomon", [](BoardRig& b) { b.write(0xe800, 0x5a); }, 1, 0x8000},
        {"pbaction", [](BoardRig& b) { b.write(0xe800, 0x5a); }, 1, 0x8000},
        // The low byte alone: a write of the high byte leaves the latch.
        {"spbactn",
         [](BoardRig& b) {
             b.write<u16>(0x090010, 0x125a);
             b.write<u8>(0x090010, 0x77);
         },
         1, 0xfc20},
        {"fstarfrc",
         [](BoardRig& b) {
             b.write<u16>(0x150010, 0x345a);
             b.write<u8>(0x150010, 0x77);
         },
         1, 0xfc08},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        c.command(board);
        board.run_frames(1);
        EXPECT_EQ(board.read(c.latch, c.sound_cpu), 0x5a) << c.game;
    }
    // Tehkan World Cup's sound CPU answers through a second latch that the main CPU reads.
    BoardRig board("tehkanwc");
    board.write(0xc000, 0xa5, 2);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf820), 0xa5);
}

TEST(TehkanLaterEdges, EachMainCpuTakesItsVerticalBlankLevel) {
    struct Case {
        const char* game;
        InterruptLog log;
        u16 level;
    };
    const Case cases[] = {{"spbactn", {0x044000, 0x040000}, 3},
                          {"fstarfrc", {0x104000, 0x100000}, 5},
                          {"ginkun", {0x104000, 0x100000}, 5}};
    for (const Case& c : cases) {
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(3);
        for (u32 i = 0; i < 2; ++i)
            EXPECT_EQ(board.read<u16>(c.log.log + 2 * i), c.level) << c.game << " " << i;
    }
}

// Each CPU's 2 KB at f000 shows its region from 0x10000 + (register & 0xf8) x 256.
const RomFiller numbered_programs = numbered_regions({REGION_TYPE_CPU1, REGION_TYPE_CPU2},
                                                     [](u32 at) { return u8(at >> 8 ^ at * 3); });

TEST(TehkanLaterEdges, EachRomWindowShowsThePageItsRegisterChooses) {
    struct Case {
        const char* game;
        int cpu;
        u32 bank_register;
        int region;
    };
    const Case cases[] = {{"wc90", 0, 0xfce0, REGION_TYPE_CPU1},
                          {"wc90", 1, 0xfc00, REGION_TYPE_CPU2},
                          {"wc90b", 0, 0xfc00, REGION_TYPE_CPU1},
                          {"wc90b", 1, 0xfc00, REGION_TYPE_CPU2}};
    for (const Case& c : cases) {
        BoardRig board(c.game, numbered_programs);
        for (const u8 data : {0x00, 0x0f, 0x58, 0xff}) {
            board.write(c.bank_register, data, c.cpu);
            const u32 page = 0x10000 + (data & 0xf8u) * 256;
            for (const u32 offset : {0x000u, 0x123u, 0x7ffu}) {
                EXPECT_EQ(board.read(0xf000 + offset, c.cpu), region_bytes(c.region)[page + offset])
                    << c.game << " cpu " << c.cpu << std::hex << " register " << int(data) << " at "
                    << offset;
            }
        }
    }
}

// Euro League's main CPU cannot write 8076-807d; Tee'd Off's start clears bytes 238-23a of its
// program.
TEST(TehkanLaterEdges, EuroLeaguesUnwritableRamAndTeedOffsStart) {
    {
        BoardRig board("wc90b");
        for (const u32 at : {0x8075u, 0x8076u, 0x807du, 0x807eu}) {
            board.write(at, 0x5a);
            const bool kept = at >= 0x8076 && at <= 0x807d;
            EXPECT_EQ(board.read(at), kept ? 0 : 0x5a) << std::hex << at;
        }
    }
    const BoardRig board("teedoff", numbered_programs);
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const u32 at : {0x238u, 0x239u, 0x23au}) EXPECT_EQ(program[at], 0) << std::hex << at;
    EXPECT_EQ(program[0x237], u8(0x02 ^ 0x237 * 3));
    EXPECT_EQ(program[0x23b], u8(0x02 ^ 0x23b * 3));
}

// Tehkan World Cup's sample address: written through the first AY's ports A (low byte) and B
// (high byte), read back through the second's; while the MSM5205 runs, each byte gives two nibbles
// and the address steps once for both, at 384 kHz / 48 = 8000 nibbles a second.
TEST(TehkanLaterEdges, TehkanWorldCupsSampleAddressStepsOnceForTwoNibbles) {
    constexpr int sound_cpu = 2;
    BoardRig board("tehkanwc", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        constexpr u8 idle[] = {0xf3, 0x18, 0xfe};  // di; jr $
        if (file.region->region == REGION_TYPE_CPU3) std::ranges::copy(idle, bytes.begin());
    });
    const auto ay = [&](u32 chip, u8 reg, int data = -1) {
        board.out(2 * chip + 1, reg, sound_cpu);
        if (data >= 0) board.out(2 * chip, u8(data), sound_cpu);
        return board.in(2 * chip, sound_cpu);
    };
    const auto address = [&] { return ay(1, 15) << 8 | ay(1, 14); };
    ay(0, 7, 0xc0);  // ports A and B out
    ay(0, 14, 0x34);
    ay(0, 15, 0x12);
    EXPECT_EQ(address(), 0x1234);
    board.write(0x8001, 1, sound_cpu);  // the MSM5205 out of reset
    board.run_frames(2);
    const int from = address();
    board.run_frames(60);
    const int stepped = (address() - from) & 0xffff;
    EXPECT_NEAR(stepped, 8000 / 2, 40) << "a second";
}

// A sound program that counts each kind of interrupt in RAM at 4100 on: in interrupt mode 2 with
// its table at 4000, vector 0x00 at 4100 and vector 0x02 at 4101; in mode 1, RST 38h at 4102;
// the NMI at 4103. It then waits with interrupts on.
void counting_sound_program(std::span<u8> bytes, bool vectored) {
    std::ranges::fill(bytes, 0);
    const auto put = [&](u32 at, std::initializer_list<u8> code) {
        for (const u8 byte : code) bytes[at++] = byte;
    };
    // di; ld a,40h; ld i,a; im 2 (or im 1); ld hl,0100h; ld (4000h),hl; ld hl,0110h;
    // ld (4002h),hl; ei; jr $
    put(0x00, {0xf3, 0x3e, 0x40, 0xed, 0x47, 0xed, u8(vectored ? 0x5e : 0x56),
               0x21, 0x00, 0x01, 0x22, 0x00, 0x40, 0x21,
               0x10, 0x01, 0x22, 0x02, 0x40, 0xfb, 0x18,
               0xfe});
    // push af; ld a,(n); inc a; ld (n),a; pop af; then ei; reti, or retn for the NMI.
    const auto counter = [&](u32 at, u8 low, bool nmi) {
        put(at, {0xf5, 0x3a, low, 0x41, 0x3c, 0x32, low, 0x41, 0xf1});
        if (nmi) {
            put(at + 9, {0xed, 0x45});
        } else {
            put(at + 9, {0xfb, 0xed, 0x4d});
        }
    };
    counter(0x100, 0x00, false);
    counter(0x110, 0x01, false);
    counter(0x38, 0x02, false);
    counter(0x66, 0x03, true);
}

// Pinball Action's sound CPU takes vector 2 twice a frame and vector 0 for a command; Solomon's
// Key's its IRQ twice a frame and an NMI for a command; Tehkan World Cup's its IRQ once a frame
// and an NMI for a command.
TEST(TehkanLaterEdges, EachSoundCpuTakesItsInterruptsAsItsBoardGivesThem) {
    struct Case {
        const char* game;
        int sound_cpu;
        u32 command;
        bool vectored;
        u32 counter;  // of the frame's interrupts
        int per_frame;
        u32 command_counter;
    };
    const Case cases[] = {{"pbaction", 1, 0xe800, true, 0x4101, 2, 0x4100},
                          {"solomon", 1, 0xe800, false, 0x4102, 2, 0x4103},
                          {"tehkanwc", 2, 0xf820, false, 0x4102, 1, 0x4103}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const int region = c.sound_cpu == 1 ? REGION_TYPE_CPU2 : REGION_TYPE_CPU3;
        BoardRig board(c.game, [&](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == region && file.entry->offset == 0)
                counting_sound_program(bytes, c.vectored);
        });
        board.run_frames(2);
        const int before = board.read(c.counter, c.sound_cpu);
        board.run_frames(10);
        EXPECT_EQ(board.read(c.counter, c.sound_cpu) - before, 10 * c.per_frame);
        EXPECT_EQ(board.read(c.command_counter, c.sound_cpu), 0);
        board.write(c.command, 0x12);
        board.run_frames(1);
        EXPECT_EQ(board.read(c.command_counter, c.sound_cpu), 1);
    }
}

// A 16 x 16 sprite half off each edge of a screen 256 pixels wide with visible lines 16-239:
// column or row 8 of the drawn tile is the first on the screen at the left and top, 7 the last at
// the right and the bottom.
constexpr SpriteEdge half_off_256_by_224[] = {
    {"left", -8, 100, 8, 0, 7, 0, 0, 100},
    {"right", 248, 100, 7, 0, 8, 0, 255, 100},
    {"top", 100, 8, 0, 8, 0, 7, 100, 16},
    {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
};

// Pinball Action's 16 x 16 sprite, one of set 2, partly off the top and bottom edges of its
// 256-pixel-wide screen (visible lines 16-239), in each of its own flips: byte 1 holds the colour,
// bit 6 flip x and bit 7 flip y; byte 2 the y, the top 241 - byte 2; byte 3 the x, which the shake
// register moves on by 3 less the byte written to e606 (here 3). y 8 is byte 2 at 233, y 232 byte
// 2 at 9. The side edges, where the sprite runs on from one to the other, are the next test's.
TEST(TehkanLaterEdges, PinballActionsSpritePartlyOffEachEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "pbaction", std::span(half_off_256_by_224).subspan(2), {.set = 2, .code = 0x23, .color = 5},
        own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const int x_byte = std::clamp(e.x, 0, 255);
            b.write(0xe606, u8(3 + x_byte - e.x));
            const u8 entry[4] = {0x23, u8((flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0) | 5),
                                 u8(241 - e.y), u8(x_byte)};
            for (u32 i = 0; i < 4; ++i) b.write(0xe000 + i, entry[i]);
        },
        graphics_of(0));
}

// A sprite's place as its entry gives it, and where one pixel of the tile as drawn shows then.
struct PixelAtAnEdge {
    const char* what;
    u16 x, y;
    int column, row;  // of the tile as drawn
    Rectangle seen;
};

// Runs `check` once for each of a sprite's own flips, named in the trace.
void for_each_own_flip(const char* what, const std::function<void(bool, bool)>& check) {
    for (const bool flip_y : {false, true}) {
        for (const bool flip_x : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
            check(flip_x, flip_y);
        }
    }
}

// Pinball Action's sprites with and without the shake register and on the flipped screen, small
// (set 2, 16 x 16) and large (byte 0 bit 7: set 3, 32 x 32, its code the byte's low five bits), in
// each of their own flips. Upright a sprite's left is byte 3 and its top 241 - byte 2 (large 225 -
// byte 2); flipped by e604 its left is 240 - byte 3 (large 224 - byte 3), its top byte 2, and both
// its flips are inverted; either way it is drawn 3 - (e606) further right. The x counter is eight
// bits, as the foreground's: what a sprite puts past one side edge shows at the other, so a sprite
// across the side edges shows the column before the edge's at the far edge. The screen is 256 wide
// and shows lines 16-239.
TEST(TehkanLaterEdges, PinballActionsShakenAndLargeSpritesShowTheirPartAtEachEdge) {
    struct Case {
        const char* what;
        bool large, flipped;
        u8 shake, y_byte, x_byte;
        int column, row;            // of the sprite as drawn, on the screen at `seen`
        int past_column, past_row;  // the one before it, at `past_seen`
        Rectangle seen, past_seen;
    };
    const Case cases[] = {
        {"left, shaken", false, false, 11, 141, 0, 8, 0, 7, 0, pixel(0, 100), pixel(255, 100)},
        {"right", false, false, 3, 141, 248, 7, 0, 8, 0, pixel(255, 100), pixel(0, 100)},
        {"right, shaken", false, false, 0, 141, 245, 7, 0, 8, 0, pixel(255, 100), pixel(0, 100)},
        {"left, run on past column 255", false, false, 3, 141, 250, 6, 0, 5, 0, pixel(0, 100),
         pixel(255, 100)},
        {"flipped, left, shaken", false, true, 11, 100, 240, 8, 0, 7, 0, pixel(0, 100),
         pixel(255, 100)},
        {"flipped, right, shaken", false, true, 0, 100, 0, 12, 0, 13, 0, pixel(255, 100),
         pixel(0, 100)},
        {"flipped, right, run on past column 0", false, true, 3, 100, 250, 9, 0, 10, 0,
         pixel(255, 100), pixel(0, 100)},
        {"flipped, top", false, true, 3, 8, 140, 0, 8, 0, 7, pixel(100, 16), nowhere},
        {"flipped, bottom", false, true, 3, 232, 140, 0, 7, 0, 8, pixel(100, 239), nowhere},
        {"large, left, shaken", true, false, 19, 125, 0, 16, 0, 15, 0, pixel(0, 100),
         pixel(255, 100)},
        {"large, right, shaken", true, false, 0, 125, 237, 15, 0, 16, 0, pixel(255, 100),
         pixel(0, 100)},
        {"large, left, run on past column 255", true, false, 3, 125, 240, 16, 0, 15, 0,
         pixel(0, 100), pixel(255, 100)},
        {"large, top", true, false, 3, 225, 100, 0, 16, 0, 15, pixel(100, 16), nowhere},
        {"large, bottom", true, false, 3, 1, 100, 0, 15, 0, 16, pixel(100, 239), nowhere},
        {"large, flipped, left, shaken", true, true, 19, 100, 224, 16, 0, 15, 0, pixel(0, 100),
         pixel(255, 100)},
        {"large, flipped, right, shaken", true, true, 0, 100, 0, 28, 0, 29, 0, pixel(255, 100),
         pixel(0, 100)},
        {"large, flipped, right, run on past column 0", true, true, 3, 100, 240, 15, 0, 16, 0,
         pixel(255, 100), pixel(0, 100)},
        {"large, flipped, top", true, true, 3, 0, 124, 0, 16, 0, 15, pixel(100, 16), nowhere},
        {"large, flipped, bottom", true, true, 3, 224, 124, 0, 15, 0, 16, pixel(100, 239), nowhere},
        // The register takes any byte: shakes far to the left run round at 256 as well.
        {"left, shaken by 125", false, false, 128, 141, 117, 8, 0, 7, 0, pixel(0, 100),
         pixel(255, 100)},
        {"right, shaken by 252", false, false, 255, 141, 244, 7, 0, 8, 0, pixel(255, 100),
         pixel(0, 100)},
        {"flipped, left, shaken by 197", false, true, 200, 100, 51, 8, 0, 7, 0, pixel(0, 100),
         pixel(255, 100)},
        {"large, left, shaken by 157", true, false, 160, 125, 141, 16, 0, 15, 0, pixel(0, 100),
         pixel(255, 100)},
        {"large, flipped, right, shaken by 252", true, true, 255, 100, 244, 15, 0, 16, 0,
         pixel(255, 100), pixel(0, 100)},
    };
    for (const Case& c : cases) {
        for_each_own_flip(c.what, [&](bool flip_x, bool flip_y) {
            BoardRig board("pbaction", graphics_of(0));
            const u8 entry[4] = {u8(c.large ? 0x83 : 0x23),
                                 u8((flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0) | 5), c.y_byte,
                                 c.x_byte};
            for (u32 i = 0; i < 4; ++i) board.write(0xe000 + i, entry[i]);
            board.write(0xe606, c.shake);
            if (c.flipped) board.write(0xe604, 1);
            const ElementUse use{.set = c.large ? 3 : 2, .code = c.large ? 3u : 0x23u, .color = 5};
            const int last = c.large ? 31 : 15;
            // The flipped screen inverts the sprite's own flips.
            const auto own = [&](int column, int row) {
                return own_pixel_of(use, flip_x != c.flipped ? last - column : column,
                                    flip_y != c.flipped ? last - row : row);
            };
            EXPECT_EQ(own(c.column, c.row), c.seen);
            EXPECT_EQ(own(c.past_column, c.past_row), c.past_seen);
        });
    }
}

// Pinball Action's two character layers under shakes far to the left, at the side edges. The
// register takes any byte, and the picture moves 3 - (e606) pixels right: 197 to 252 pixels left
// here. A foreground cell (d000 code, d400 colour in bits 0-3, bank in bits 4-5, flips in bits 6
// and 7) is drawn at 8 x column + the shake, taken round at 256; a background cell (d800 code, dc00
// colour in bits 0-3, bank in bits 4-6, flip y in bit 7; its flip x is the screen's alone) is drawn
// in its own bitmap at 8 x column, and the bitmap is copied round by the shake. On the flipped
// screen (e604) a cell stands at 31 - column and 31 - row with both its flips inverted. Each row
// names two pixels of the cell, as the cell holds them, and where each is seen.
TEST(TehkanLaterEdges, PinballActionsLayersShakenFarRunRoundAtTheSideEdges) {
    struct Case {
        const char* what;
        bool background, flipped;
        u8 shake, attribute;
        int cell_column, cell_row;
        int column, other_column, row;  // of the cell as it holds it
        Rectangle seen, other_seen;
    };
    const Case cases[] = {
        // 8 x 15 - 125 = -5: the cell's columns 0-4 at 251-255, 5-7 at 0-2.
        {"foreground, shaken by 125", false, false, 128, 0x03, 15, 10, 4, 5, 0, pixel(255, 80),
         pixel(0, 80)},
        {"foreground, its own flip x, shaken by 125", false, false, 128, 0x43, 15, 10, 3, 2, 0,
         pixel(255, 80), pixel(0, 80)},
        {"foreground, its own flip y, shaken by 125", false, false, 128, 0x83, 15, 10, 4, 5, 7,
         pixel(255, 80), pixel(0, 80)},
        // Flipped, column 16 stands at 15, drawn turned in x; row 10 at 21, turned in y.
        {"foreground, flipped, shaken by 125", false, true, 128, 0x03, 16, 10, 3, 2, 0,
         pixel(255, 175), pixel(0, 175)},
        // 8 x 31 - 252 = -4: the cell's columns 0-3 at 252-255, 4-7 at 0-3.
        {"background, shaken by 252", true, false, 255, 0x05, 31, 12, 3, 4, 0, pixel(255, 96),
         pixel(0, 96)},
        {"background, its own flip y, shaken by 252", true, false, 255, 0x85, 31, 12, 3, 4, 7,
         pixel(255, 96), pixel(0, 96)},
        // Flipped, column 0 stands at 31 (8 x 31 - 252 = -4), turned in x; row 12 at 19.
        {"background, flipped, shaken by 252", true, true, 255, 0x05, 0, 12, 4, 3, 0,
         pixel(255, 159), pixel(0, 159)},
        // 8 x 6 - 197 = -149: the cell lies wholly in view at 107-114.
        {"background, shaken by 197", true, false, 200, 0x05, 6, 12, 0, 7, 0, pixel(107, 96),
         pixel(114, 96)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("pbaction", graphics_of(0));
        const u32 cell = u32(c.cell_row * 32 + c.cell_column);
        board.write((c.background ? 0xd800 : 0xd000) + cell, 0x21);
        board.write((c.background ? 0xdc00 : 0xd400) + cell, c.attribute);
        board.write(0xe606, c.shake);
        if (c.flipped) board.write(0xe604, 1);
        const ElementUse use{.set = c.background ? 1 : 0, .code = 0x21, .color = c.attribute & 15u};
        EXPECT_EQ(own_pixel_of(use, c.column, c.row), c.seen);
        EXPECT_EQ(own_pixel_of(use, c.other_column, c.row), c.other_seen);
    }
}

// Senjyo's and Star Force's sprites at 9800: byte 0 the code, byte 1 the colour (bits 0-2), the
// group (bits 4-5, 3 above every tile layer) and flips (bits 6 and 7), byte 2 y, byte 3 x. A
// sprite is big (32 x 32, set 5) from code 0xc0 on Star Force, with code bit 7 on Senjyo; else 16 x
// 16 (set 4). Upright at (x, 240 - y), a big one at (x, 224 - y); on the screen flipped by d000 at
// (240 - x, y + 2), a big one at (224 - x, y + 2), both flips inverted. The x is eight bits on a
// screen 256 wide: the counter runs on past column 255 to column 0, so a sprite across the side
// edges shows its columns at both. The screen shows lines 16-239.
TEST(TehkanLaterEdges, SenjyosSpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Case {
        const char* game;
        const char* what;
        bool flipped;
        u8 code, y_byte, x_byte;
        int column, row;  // of the sprite as drawn
        Rectangle seen;
    };
    const Case cases[] = {
        {"starforc", "right edge", false, 0x23, 140, 250, 5, 0, pixel(255, 100)},
        {"starforc", "run on to the left edge", false, 0x23, 140, 250, 6, 0, pixel(0, 100)},
        {"starforc", "top edge", false, 0x23, 232, 100, 0, 8, pixel(100, 16)},
        {"starforc", "above the top edge", false, 0x23, 232, 100, 0, 7, nowhere},
        {"starforc", "bottom edge", false, 0x23, 8, 100, 0, 7, pixel(100, 239)},
        {"starforc", "below the bottom edge", false, 0x23, 8, 100, 0, 8, nowhere},
        {"starforc", "flipped, left edge", true, 0x23, 98, 250, 10, 0, pixel(0, 100)},
        {"starforc", "flipped, run on from the right edge", true, 0x23, 98, 250, 9, 0,
         pixel(255, 100)},
        {"starforc", "flipped, top edge", true, 0x23, 6, 140, 0, 8, pixel(100, 16)},
        {"starforc", "flipped, above the top edge", true, 0x23, 6, 140, 0, 7, nowhere},
        {"starforc", "flipped, bottom edge", true, 0x23, 230, 140, 0, 7, pixel(100, 239)},
        {"starforc", "big, right edge", false, 0xc3, 124, 240, 15, 0, pixel(255, 100)},
        {"starforc", "big, run on to the left edge", false, 0xc3, 124, 240, 16, 0, pixel(0, 100)},
        {"starforc", "big, flipped, left edge", true, 0xc3, 98, 240, 16, 0, pixel(0, 100)},
        {"starforc", "big, flipped, run on from the right edge", true, 0xc3, 98, 240, 15, 0,
         pixel(255, 100)},
        {"senjyo", "run on to the left edge", false, 0x23, 140, 250, 6, 0, pixel(0, 100)},
        {"senjyo", "big, run on to the left edge", false, 0x83, 124, 240, 16, 0, pixel(0, 100)},
    };
    for (const Case& c : cases) {
        for_each_own_flip(c.what, [&](bool flip_x, bool flip_y) {
            SCOPED_TRACE(c.game);
            BoardRig board(c.game, graphics_of(0));
            const u8 entry[4] = {c.code, u8(0x35 | (flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0)),
                                 c.y_byte, c.x_byte};
            for (u32 i = 0; i < 4; ++i) board.write(0x9800 + i, entry[i]);
            if (c.flipped) board.write(0xd000, 1);
            const bool big = c.code >= (std::string_view(c.game) == "senjyo" ? 0x80 : 0xc0);
            const int last = big ? 31 : 15;
            // Set 5 holds 128 big sprites; the code counts round them.
            const ElementUse use{
                .set = big ? 5 : 4, .code = big ? c.code & 0x7fu : c.code, .color = 5};
            EXPECT_EQ(own_pixel_of(use, flip_x != c.flipped ? last - c.column : c.column,
                                   flip_y != c.flipped ? last - c.row : c.row),
                      c.seen);
        });
    }
}

// Super Pinball Action's sprite, eight words at 0x050000: word 0 the flips (bits 0 and 1), enable
// (bit 2) and group (bit 5, 1 above the foreground), word 1 the code, word 2 the size (bits 0-1, 0
// one 8 x 8 tile) and colour (bits 4-7), word 3 y and word 4 x, counted as sixteen-bit signed
// places, so that 0xfffc is 4 left of or above the screen. The screen is 512 wide and shows lines
// 16-239; it does not flip.
TEST(TehkanLaterEdges, SuperPinballActionsSpritePartlyOffEachEdgeShowsItsPartThere) {
    const PixelAtAnEdge cases[] = {
        {"left edge", 0xfffc, 100, 4, 0, pixel(0, 100)},
        {"left of the left edge", 0xfffc, 100, 3, 0, nowhere},
        {"right edge", 508, 100, 3, 0, pixel(511, 100)},
        {"right of the right edge", 508, 100, 4, 0, nowhere},
        {"top edge", 100, 12, 0, 4, pixel(100, 16)},
        {"above the top edge", 100, 12, 0, 3, nowhere},
        {"bottom edge", 100, 236, 0, 3, pixel(100, 239)},
        {"below the bottom edge", 100, 236, 0, 4, nowhere},
    };
    for (const PixelAtAnEdge& c : cases) {
        for_each_own_flip(c.what, [&](bool flip_x, bool flip_y) {
            BoardRig board("spbactn", graphics_of(0));
            const u16 entry[5] = {u16(0x24 | (flip_x ? 1 : 0) | (flip_y ? 2 : 0)), 0x123, 0x50, c.y,
                                  c.x};
            for (u32 i = 0; i < 5; ++i) board.write<u16>(0x050000 + 2 * i, entry[i]);
            EXPECT_EQ(own_pixel_of({.set = 2, .code = 0x123, .color = 5},
                                   flip_x ? 7 - c.column : c.column, flip_y ? 7 - c.row : c.row),
                      c.seen);
        });
    }
}

// The Tecmo sprite of one 8 x 8 tile (size 0), in each of its own flips, partly off each edge of
// the screen (256 wide, lines 16-239 shown), upright and, where the board flips its screen,
// flipped: there a sprite n tiles square lies at 256 - 8n less its place, both flips inverted,
// the mirror of its upright place. Rygar's entry at e000 (byte 0 the flips in bits 0-1, enable bit
// 2 and the code's bits 8-11 in bits 4-7; byte 1 the code's low byte; byte 2 the size; byte 3 the
// colour in bits 0-3 and the places' ninth bits, 4 for x and 5 for y, standing for -256; byte 4
// y, byte 5 x), flipped by f807. Ninja Gaiden's eight words at 0x076000 (the flips and enable,
// the code, the size and colour in bits 4-7, y, x), the places nine-bit signed, flipped by
// 0x07a808. Final Star Force's at 0x130000 the same with sixteen-bit signed places, and no flip.
TEST(TehkanLaterEdges, TecmosSpritePartlyOffEachEdgeShowsItsPartThere) {
    using Place = std::function<void(BoardRig&, int x, int y, bool flip_x, bool flip_y)>;
    const auto words = [](u32 at, u16 mask) -> Place {
        return [at, mask](BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
            const u16 entry[5] = {u16(4 | (flip_x ? 1 : 0) | (flip_y ? 2 : 0)), 0x123, 0x50,
                                  u16(y & mask), u16(x & mask)};
            for (u32 i = 0; i < 5; ++i) b.write<u16>(at + 2 * i, entry[i]);
        };
    };
    const struct {
        const char* game;
        int set;  // of the 8 x 8 sprite tiles
        Place place;
        std::function<void(BoardRig&)> flip;
    } boards[] = {
        {"rygar", 3,
         [](BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
             b.write_bytes(0xe000, {u8(0x14 | (flip_x ? 1 : 0) | (flip_y ? 2 : 0)), 0x23, 0,
                                    u8(5 | (x < 0 ? 0x10 : 0) | (y < 0 ? 0x20 : 0)), u8(y), u8(x)});
         },
         [](BoardRig& b) { b.write(0xf807, 1); }},
        {"gaiden", 3, words(0x076000, 0x1ff), [](BoardRig& b) { b.write<u16>(0x07a808, 1); }},
        {"fstarfrc", 2, words(0x130000, 0xffff), {}},
    };
    struct Case {
        const char* what;
        bool flipped;
        int x, y;
        int column, row;  // of the tile as drawn
        Rectangle seen;
    };
    const Case cases[] = {
        {"left edge", false, -4, 100, 4, 0, pixel(0, 100)},
        {"left of the left edge", false, -4, 100, 3, 0, nowhere},
        {"right edge", false, 252, 100, 3, 0, pixel(255, 100)},
        {"right of the right edge", false, 252, 100, 4, 0, nowhere},
        {"top edge", false, 100, 12, 0, 4, pixel(100, 16)},
        {"above the top edge", false, 100, 12, 0, 3, nowhere},
        {"bottom edge", false, 100, 236, 0, 3, pixel(100, 239)},
        {"below the bottom edge", false, 100, 236, 0, 4, nowhere},
        {"flipped, right edge", true, -4, 100, 3, 0, pixel(255, 148)},
        {"flipped, right of the right edge", true, -4, 100, 4, 0, nowhere},
        {"flipped, left edge", true, 252, 100, 4, 0, pixel(0, 148)},
        {"flipped, left of the left edge", true, 252, 100, 3, 0, nowhere},
        {"flipped, bottom edge", true, 100, 12, 0, 3, pixel(148, 239)},
        {"flipped, top edge", true, 100, 236, 0, 4, pixel(148, 16)},
        {"flipped, above the top edge", true, 100, 236, 0, 3, nowhere},
    };
    for (const auto& board : boards) {
        for (const Case& c : cases) {
            if (c.flipped && !board.flip) continue;
            for_each_own_flip(c.what, [&](bool flip_x, bool flip_y) {
                SCOPED_TRACE(board.game);
                BoardRig rig(board.game, graphics_of(0));
                board.place(rig, c.x, c.y, flip_x, flip_y);
                if (c.flipped) board.flip(rig);
                EXPECT_EQ(own_pixel_of({.set = board.set, .code = 0x123, .color = 5},
                                       flip_x != c.flipped ? 7 - c.column : c.column,
                                       flip_y != c.flipped ? 7 - c.row : c.row),
                          c.seen);
            });
        }
    }
}

// Ninja Gaiden's flipped place 256 - x - 8n is least where x is 255, the largest nine-bit place:
// 1 - 8n, that is -7, -15, -31 and -63 for sprites of 1, 2, 4 and 8 tiles square, never the -256
// or less that the flipped rule takes 512 more for. At that extreme each size's first tile (its
// top left upright, drawn turned at 8(n - 1) across and down) lies at -7, so that its own column 0
// shows in screen column 0 and its column 1 nowhere; upright the same column shows at 255. y 100
// puts the tile's row 0 at line 100 upright and at 255 - 100 flipped. A code aligned to the size
// is drawn as one element of the block's size (sets 3 to 6), whose pixel (0, 0) is the first
// tile's; an unaligned one as its single tiles.
TEST(TehkanLaterEdges, NinjaGaidensFlippedPlaceAtItsExtremeShowsAtTheLeftEdge) {
    for (const u16 size : {0, 1, 2, 3}) {
        for (const u16 code : {0x140, 0x141}) {
            SCOPED_TRACE(testing::Message() << (1 << size) << " tiles square, code " << code);
            const u32 tiles = 1u << (2 * size);
            const ElementUse first_tile =
                code % tiles == 0 ? ElementUse{.set = 3 + size, .code = code / tiles, .color = 5}
                                  : ElementUse{.set = 3, .code = code, .color = 5};
            for (const bool flipped : {false, true}) {
                BoardRig board("gaiden", graphics_of(0));
                const u16 entry[] = {4, code, u16(0x50 | size), 100, 255};
                for (u32 word = 0; word < 5; ++word) {
                    board.write<u16>(0x076000 + 2 * word, entry[word]);
                }
                if (flipped) board.write<u16>(0x07a808, 1);
                const char* what = flipped ? "flipped" : "upright";
                EXPECT_EQ(own_pixel_of(first_tile, 0, 0), flipped ? pixel(0, 155) : pixel(255, 100))
                    << what;
                EXPECT_EQ(own_pixel_of(first_tile, 1, 0), nowhere) << what;
            }
        }
    }
}

// World Cup '90's sprite places are nine bits, x in bytes 8-9 and y in bytes 6-7, counted round
// past 511 to 0: x 0x1f8 is 8 left of the screen. A 16 x 16 sprite (shape byte 4 = 5, colour 5
// above it) of the sub CPU's list at d000, partly off each edge of the 256-pixel-wide screen
// (visible lines 16-239), in each of its own flips (byte 0 bits 0 and 1, bit 2 enables it, group
// 0). Code 0x123 is byte 2 = 0x23 << 2 and byte 3 = 4.
TEST(TehkanLaterEdges, WorldCup90sSpritePartlyOffEachEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "wc90", half_off_256_by_224, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u8 entry[10] = {u8(4 | (flip_x ? 1 : 0) | (flip_y ? 2 : 0)),
                                  0,
                                  0x8c,
                                  4,
                                  0x55,
                                  0,
                                  u8(e.y & 0xff),
                                  u8(e.y >> 8 & 1),
                                  u8(e.x & 0xff),
                                  u8(e.x >> 8 & 1)};
            for (u32 i = 0; i < 10; ++i) b.write(0xd000 + i, entry[i], 1);
        },
        graphics_of(0));
}

// A sprite four tiles wide (shape byte 4 = 7) at x 0x1d0, 48 left of the screen: its last tile,
// the 64th pixel column 512 past 0x1d0, comes in at the left edge, and the one before lies off it.
TEST(TehkanLaterEdges, WorldCup90sWideSpriteComesInAtTheLeftEdge) {
    BoardRig board("wc90", graphics_of(0));
    const u8 entry[10] = {4, 0, 0x8c, 4, 0x57, 0, 100, 0, 0xd0, 1};
    for (u32 i = 0; i < 10; ++i) board.write(0xd000 + i, entry[i], 1);
    // Four tiles in a strip take codes 0x123 on, one a tile from the left.
    EXPECT_EQ(own_pixel_of({.set = 3, .code = 0x126, .color = 5}, 0, 0), pixel(0, 100));
    EXPECT_EQ(own_pixel_of({.set = 3, .code = 0x125, .color = 5}, 15, 0), nowhere);
}

// Euro League's sprite, eight bytes in the sub CPU's list at d000: byte 0 the flips (bits 0 and 1)
// and the code's bits 0-5 (bits 2-7), byte 1 the y (its top 240 - byte 1, drawn only when byte 1
// is above 16), byte 2 the x, byte 3 the code's bits 6-11 and the group (bits 6-7, 0 not drawn),
// byte 4 the colour (bits 4-7). Its pen 15 is clear. Code 0x123 is byte 0 = 0x23 << 2 and byte 3
// = 4, group 3 above every layer. The x is eight bits on a screen 256 wide: the counter runs on
// past column 255 to column 0, so a sprite across the side edges shows its columns at both. The
// screen shows lines 16-239: a sprite at byte 1 = 232 (top 8) shows its rows from 8 at line 16,
// and none lies across the bottom edge, as byte 1 = 16 or less hides it.
TEST(TehkanLaterEdges, EuroLeaguesSpritePartlyOffAnEdgeShowsItsPartThere) {
    const PixelAtAnEdge cases[] = {
        {"right edge", 248, 140, 7, 0, pixel(255, 100)},
        {"run on to the left edge", 248, 140, 8, 0, pixel(0, 100)},
        {"left edge, from the right", 252, 140, 4, 3, pixel(0, 103)},
        {"left of it, at the right edge", 252, 140, 3, 3, pixel(255, 103)},
        {"top edge", 100, 232, 2, 8, pixel(102, 16)},
        {"above the top edge", 100, 232, 2, 7, nowhere},
        {"lowest line shown", 100, 17, 5, 15, pixel(105, 238)},
        {"hidden by its y", 100, 16, 5, 0, nowhere},
    };
    for (const PixelAtAnEdge& c : cases) {
        for_each_own_flip(c.what, [&](bool flip_x, bool flip_y) {
            BoardRig board("wc90b", graphics_of(0));
            const u8 entry[5] = {u8(0x8c | (flip_x ? 1 : 0) | (flip_y ? 2 : 0)), u8(c.y), u8(c.x),
                                 0xc4, 0x50};
            for (u32 i = 0; i < 5; ++i) board.write(0xd000 + i, entry[i], 1);
            EXPECT_EQ(own_pixel_of({.set = 17, .code = 0x123, .color = 5, .clear_pen = 15},
                                   flip_x ? 15 - c.column : c.column, flip_y ? 15 - c.row : c.row),
                      c.seen);
        });
    }
}

// Tehkan World Cup's sprite at the main CPU's e800: code (byte 1 bit 3 its bit 8), colour (bits
// 0-2) and flips (bits 6 and 7), x byte 2 plus 256 for byte 1 bit 5, less 128, and y byte 3.
TEST(TehkanLaterEdges, TehkanWorldCupsSpritePartlyOffEachEdgeShowsItsPartThere) {
    // Gridiron Fight and Tee'd Off draw the same entries on the same board.
    for (const char* game : {"tehkanwc", "gridiron", "teedoff"}) {
        expect_sprite_edges(
            game, half_off_256_by_224, {.set = 1, .code = 0x123, .color = 5},
            own_flip_x | own_flip_y,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const int x = e.x + 128;
                const u8 entry[4] = {0x23,
                                     u8(0x08 | 5 | (x >= 256 ? 0x20 : 0) | (flip_x ? 0x40 : 0) |
                                        (flip_y ? 0x80 : 0)),
                                     u8(x & 0xff), u8(e.y)};
                for (u32 i = 0; i < 4; ++i) b.write(0xe800 + i, entry[i]);
            },
            graphics_of(0));
    }
}

// Solomon's Key's sprite at e000: code (byte 1 bit 4 its bit 8), colour (bits 1-3) and flips
// (bits 6 and 7), top 241 - byte 2, left byte 3; on the screen flipped by e604 bit 0, 240 - byte
// 3 and byte 2 - 1 with both flips inverted, the mirror of the upright place. Its top and bottom
// edges here; the side edges, where the eight-bit x runs on, below.
TEST(TehkanLaterEdges, SolomonsKeysSpritePartlyOffAnEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "solomon", std::span(half_off_256_by_224).subspan(2), {.set = 2, .code = 0x123, .color = 5},
        own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u8 entry[4] = {0x23,
                                 u8(0x10 | 5 << 1 | (flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0)),
                                 u8(241 - e.y), u8(e.x)};
            for (u32 i = 0; i < 4; ++i) b.write(0xe000 + i, entry[i]);
        },
        graphics_of(0), [](BoardRig& b) { b.write(0xe604, 1); });
}

// Bomb Jack's small sprite (set 2, byte 0 bit 7 clear) at 9820: colour byte 1 bits 0-3, flips
// bits 6 and 7; top 241 - byte 2, left byte 3; on the screen flipped by b004 bit 0, 240 less
// each, both flips inverted: the mirror of the upright place. Its edges as Solomon's Key's.
TEST(TehkanLaterEdges, BombJacksSpritePartlyOffAnEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "bombjack", std::span(half_off_256_by_224).subspan(2), {.set = 2, .code = 0x23, .color = 5},
        own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u8 entry[4] = {0x23, u8(5 | (flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0)),
                                 u8(241 - e.y), u8(e.x)};
            for (u32 i = 0; i < 4; ++i) b.write(0x9820 + i, entry[i]);
        },
        graphics_of(0), [](BoardRig& b) { b.write(0xb004, 1); });
}

// Bomb Jack's large sprite (byte 0 bit 7: set 3, 32 x 32, its code the byte's low seven bits) at
// 9820 half off the top and bottom edges (lines 16-239 shown), in each of its own flips: upright
// its top is 225 - byte 2; on the screen flipped by b004, with byte 1 bit 5 set as the program sets
// it for a large sprite, 224 less its upright place, both flips inverted.
TEST(TehkanLaterEdges, BombJacksLargeSpritePartlyOffTheTopAndBottomShowsItsPartThere) {
    struct Case {
        const char* what;
        bool flipped;
        u8 y_byte;
        int row, past_row;  // of the sprite as drawn, at `line` and nowhere
        int line;
    };
    const Case cases[] = {
        {"top edge", false, 225, 16, 15, 16},
        {"bottom edge", false, 1, 15, 16, 239},
        {"flipped, top edge", true, 1, 16, 15, 16},
        {"flipped, bottom edge", true, 225, 15, 16, 239},
    };
    for (const Case& c : cases) {
        for_each_own_flip(c.what, [&](bool flip_x, bool flip_y) {
            BoardRig board("bombjack", graphics_of(0));
            const u8 entry[4] = {0x83, u8(0x20 | 5 | (flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0)),
                                 c.y_byte, 100};
            for (u32 i = 0; i < 4; ++i) board.write(0x9820 + i, entry[i]);
            if (c.flipped) board.write(0xb004, 1);
            const int x = c.flipped ? 124 : 100;
            const auto own = [&](int row) {
                return own_pixel_of({.set = 3, .code = 3, .color = 5}, flip_x != c.flipped ? 31 : 0,
                                    flip_y != c.flipped ? 31 - row : row);
            };
            EXPECT_EQ(own(c.row), pixel(x, c.line));
            EXPECT_EQ(own(c.past_row), nowhere);
        });
    }
}

// Solomon's Key's and Bomb Jack's sprite x is the eight-bit byte 3 (240 less it on the flipped
// screen): the counter runs on past column 255 to column 0, so a sprite at byte 3 = 250 shows its
// columns 0-5 at the right edge and the rest at the left one, and the flipped screen the mirror.
TEST(TehkanLaterEdges, ASpriteAcrossTheSideEdgesShowsItsColumnsAtBoth) {
    struct Case {
        const char* game;
        u32 entry, flip_port;
        u8 code, attributes, y;  // bytes 0-2
        ElementUse use;
    };
    const Case cases[] = {
        {"solomon",
         0xe000,
         0xe604,
         0x23,
         0x10 | 5 << 1,
         241 - 100,
         {.set = 2, .code = 0x123, .color = 5}},
        {"bombjack", 0x9820, 0xb004, 0x23, 5, 241 - 100, {.set = 2, .code = 0x23, .color = 5}},
        // A large one (byte 0 bit 7), its top 225 - byte 2, 224 less its x and y when flipped
        // under byte 1 bit 5.
        {"bombjack", 0x9820, 0xb004, 0x83, 0x20 | 5, 225 - 100, {.set = 3, .code = 3, .color = 5}}};
    for (const Case& c : cases) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.game << (flipped ? ", screen flipped" : ""));
            BoardRig board(c.game, graphics_of(0));
            const u8 entry[4] = {c.code, c.attributes, c.y, 250};
            for (u32 i = 0; i < 4; ++i) board.write(c.entry + i, entry[i]);
            if (flipped) board.write(c.flip_port, 1);
            const int h = Machine->mdesc->screen_height;
            const auto at = [&](int x, int y) {
                return flipped ? pixel(255 - x, h - 1 - y) : pixel(x, y);
            };
            EXPECT_EQ(own_pixel_of(c.use, 5, 0), at(255, 100));
            EXPECT_EQ(own_pixel_of(c.use, 6, 0), at(0, 100));
        }
    }
}

}  // namespace
}  // namespace vesk
