// The controls of the Konami boards from Ajax to Aliens and of Gradius III, Chequered Flag,
// Over Drive, Ultraman and Hexion: every coin, start, stick direction and button reaches a byte or
// word that the program reads.
#include <gtest/gtest.h>

#include <string>

#include "support/control_probe.h"

namespace vesk {
namespace {

struct Range {
    u32 from, to;  // from..to-1
};

struct ControlReads {
    const char* game;
    std::vector<Range> ranges;
    bool words = false;
};

const ControlReads control_reads[] = {
    // The LS138's slots 4, 6 and 7; slot 0 is noise.
    {"ajax", {{0x0100, 0x0101}, {0x0180, 0x0184}, {0x01c0, 0x01c1}}},
    {"scontra", {{0x1f90, 0x1f96}}},
    {"thunderx", {{0x1f90, 0x1f96}}},
    {"mainevt", {{0x1f94, 0x1f9c}}},
    {"ringohja", {{0x1f94, 0x1f9c}}},
    {"devstors", {{0x1f94, 0x1f99}, {0x1f9b, 0x1f9c}}},
    {"88games", {{0x5f94, 0x5f98}, {0x5f9b, 0x5f9c}}},
    {"bottom9", {{0x1fd0, 0x1fd4}, {0x1fe0, 0x1fe1}}},
    {"gbusters", {{0x1f90, 0x1f96}}},
    {"crimfght", {{0x3f80, 0x3f88}}},
    {"aliens", {{0x5f80, 0x5f85}}},
    {"spy", {{0x3fd0, 0x3fd4}, {0x3fe0, 0x3fe1}}},
    {"blockhl", {{0x1f94, 0x1f99}}},
    {"chqflag", {{0x3100, 0x3101}, {0x3200, 0x3204}, {0x3701, 0x3702}}},
    {"hexion", {{0xf400, 0xf404}, {0xf440, 0xf442}}},
    {"gradius3", {{0x0c8000, 0x0c8008}, {0x0d0000, 0x0d0004}}, true},
    {"overdriv", {{0x0c0000, 0x0c0004}}, true},
    {"ultraman", {{0x1c0000, 0x1c000a}}, true},
};

TEST(KonamiBoards, EveryControlReachesWhatTheProgramReads) {
    for (const ControlReads& reads_of : control_reads) {
        SCOPED_TRACE(reads_of.game);
        BoardRig board(reads_of.game);
        const auto reads = [&] {
            std::vector<u32> values;
            for (const auto& [from, to] : reads_of.ranges) {
                for (u32 address = from; address < to; address += reads_of.words ? 2 : 1) {
                    values.push_back(reads_of.words ? board.read<u16>(address)
                                                    : board.read<u8>(address));
                }
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

// Which bits of a word holding one button clears: a button on another button's bit would read as
// that one.
TEST(KonamiBoards, EachButtonClearsItsOwnBit) {
    struct Case {
        const char* game;
        u32 address;
        u32 type;
        u16 cleared;
    };
    const Case cases[] = {
        // Bit 6 of the gear's word is the second button; the accelerator, the first, reaches the
        // program only through the selected input.
        {"wecleman", 0x140010, IPT_BUTTON1, 0x00}, {"wecleman", 0x140010, IPT_BUTTON2, 0x40},
        {"hotchase", 0x140010, IPT_BUTTON1, 0x00}, {"hotchase", 0x140010, IPT_BUTTON2, 0x40},
        {"overdriv", 0x0c0000, IPT_BUTTON1, 0x02}, {"overdriv", 0x0c0000, IPT_BUTTON2, 0x04},
        {"overdriv", 0x0c0000, IPT_BUTTON3, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " button " + std::to_string(c.type - IPT_BUTTON1 + 1));
        BoardRig board(c.game);
        board.run_frames(1);
        const u16 idle = board.read<u16>(c.address);
        hold_active_low(c.type, 1, true);
        board.run_frames(1);
        EXPECT_EQ(u16(idle & ~board.read<u16>(c.address)), c.cleared);
    }
}

}  // namespace
}  // namespace vesk
