// What the Incredible Technologies and Leland boards keep between runs, byte for byte: the battery
// RAM of each map in its file, as memory holds it (the 68000s' words and long words low byte
// first), and on the Leland boards the EEPROM's image first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/board_rig.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

TEST(ItechLelandNvram, EachFileHoldsItsBoardsRamWhereItsHandlerPutsIt) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&)> mark;  // writes 0x5a where the file's byte `at` comes from
        size_t size;
        size_t at;
    };
    const Case cases[] = {
        {"wfortune", [](BoardRig& b) { b.write(0x2123, 0x5a); }, 0x2000, 0x123},
        {"ninclown", [](BoardRig& b) { b.write<u8>(0x0123, 0x5a); }, 0x3f80, 0x122 - 0x80},
        {"capbowl", [](BoardRig& b) { b.write(0x5123, 0x5a); }, 0x800, 0x123},
        {"timekill", [](BoardRig& b) { b.write<u8>(0x0123, 0x5a); }, 0x4000, 0x122},
        {"bloodstm", [](BoardRig& b) { b.write<u8>(0x8123, 0x5a); }, 0x10000, 0x8122},
        {"sftm", [](BoardRig& b) { b.write<u8>(0x600123, 0x5a); }, 0x4000, 0x120},
        // The battery RAM behind the EEPROM's 128 bytes (256 on the Ataxx boards).
        {"offroad",
         [](BoardRig& b) {
             b.out(0xf0, 1);
             b.write(0xa123, 0x5a);
         },
         0x80 + 0x4000, 0x80 + 0x123},
        {"ataxx",
         [](BoardRig& b) {
             b.out(0xf4, 0x10);
             b.write(0xa123, 0x5a);
         },
         0x100 + 0x4000, 0x100 + 0x123},
    };
    const ScratchDirectory scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        c.mark(board);
        board.restart();
        const std::vector<u8> file = read_file(std::string("nvram/") + c.game + ".nv");
        ASSERT_EQ(file.size(), c.size);
        EXPECT_EQ(file[c.at], 0x5a);
    }
}

}  // namespace
}  // namespace vesk
