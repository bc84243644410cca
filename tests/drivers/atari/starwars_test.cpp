// Star Wars: the math box's microcode, its divider and its random numbers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// One step of microcode: the strobes to fire, at a word of the math box's RAM.
struct Step {
    u8 strobes;
    u8 word;
};

enum : u8 {
    LOAD_ACC = 1,
    STORE = 2,
    HALT = 4,
    CLEAR = 16,
    MULTIPLY = 32,
    LOAD_A = 64,
    LOAD_C = 128
};

// The four PROMs hold a nibble of each step's sixteen bits; these steps name their words directly.
std::map<std::string, std::vector<u8>> microcode(std::initializer_list<Step> steps) {
    std::vector<u8> nibbles[4];
    for (const Step& step : steps) {
        const u32 value = u32(step.strobes) << 8 | 0x80 | step.word;
        for (int n = 0; n < 4; ++n) nibbles[n].push_back(u8(value >> (12 - 4 * n) & 15));
    }
    return {{"136021.110", nibbles[0]},
            {"136021.111", nibbles[1]},
            {"136021.112", nibbles[2]},
            {"136021.113", nibbles[3]}};
}

void write_word(BoardRig& board, u32 word, u16 value) {
    board.write(0x5000 + 2 * word, u8(value >> 8));
    board.write(0x5001 + 2 * word, u8(value));
}

u16 read_word(BoardRig& board, u32 word) {
    return u16(board.read(0x5000 + 2 * word) << 8 | board.read(0x5001 + 2 * word));
}

TEST(StarWars, MathBoxRunsItsMicrocodeUntilItHalts) {
    BoardRig board("starwars", patterned_rom_with(microcode({
                                   {LOAD_C, 0},
                                   {LOAD_A, 1},
                                   {CLEAR | MULTIPLY, 2},
                                   {STORE | HALT, 3},
                                   {LOAD_ACC | STORE, 4},  // never reached
                               })));
    write_word(board, 0, 0x3000);
    write_word(board, 1, 0x1000);
    write_word(board, 2, 0x2000);
    write_word(board, 4, 0x1234);
    board.write(0x4700, 0);  // runs from the first step

    // (C - A) x D, shifted back by 14 bits with rounding.
    EXPECT_EQ(read_word(board, 3), 0x1000);
    EXPECT_EQ(read_word(board, 4), 0x1234);
}

TEST(StarWars, DividerAndRandomNumbers) {
    BoardRig board("starwars");
    struct Case {
        u16 dividend, divisor, quotient;
    };
    for (const Case& test : {Case{0x4000, 0x4000, 0x4000}, Case{0x1000, 0x4000, 0x1000},
                             Case{0x8000, 0x4000, 0x7fff}, Case{0x0001, 0x0000, 0x7fff}}) {
        board.write(0x4706, u8(test.dividend >> 8));
        board.write(0x4707, u8(test.dividend));
        board.write(0x4704, u8(test.divisor >> 8));
        board.write(0x4705, u8(test.divisor));
        EXPECT_EQ(board.read(0x4700) << 8 | board.read(0x4701), test.quotient);
    }
    board.write(0x4685, 0);  // clears the random number register
    EXPECT_EQ(board.read(0x4703), 0x66);
    EXPECT_EQ(board.read(0x4703), 0xc8);
}

// Each mailbox's flag sits on the 6532's port A until the other side reads the byte.
TEST(StarWars, MailboxesCarryOneByteEachWay) {
    constexpr int sound = 1;
    BoardRig board("starwars");
    board.write(0x4400, 0x5a);
    EXPECT_TRUE(board.read(0x1080, sound) & 0x80);
    EXPECT_EQ(board.read(0x0800, sound), 0x5a);
    EXPECT_FALSE(board.read(0x1080, sound) & 0x80);

    EXPECT_EQ(board.read(0x4401), 0x00);
    board.write(0x0000, 0xa5, sound);
    EXPECT_EQ(board.read(0x4401), 0x40);
    EXPECT_EQ(board.read(0x4400), 0xa5);
    EXPECT_EQ(board.read(0x4401), 0x00);
}

// The Empire's 0x8000-0x9fff is paged by a security device that is not built: no file of the set
// lands in that window of the plain region, so the record must not claim to work.
TEST(StarWars, EmpireWithoutItsSecurityDeviceIsNotWorking) {
    const GameRecord* game = find_game_record("esb");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->flags & GAMEFLAG_NOT_WORKING);
    for (const RomRegion& region : romlist_regions(game->rom_list)) {
        if (region.header->region != REGION_TYPE_CPU1) continue;
        for (const RomFile& file : romlist_files(region)) {
            for (const RomModule& chunk : file.chunks) {
                EXPECT_FALSE(chunk.offset < 0xa000 && chunk.offset + chunk.length > 0x8000)
                    << file.entry->name;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
