// The Technos boards' switch banks, each set to values of its own and read where its
// description's handler reads it: a port list that numbers its ports otherwise than the handlers
// moves a bank to another address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Bank {
    const char* game;
    int port;         // in the game's list, from 0
    u32 address;      // where the main CPU reads it
    bool word;        // a 16-bit read
    u16 port_bits;    // the bank's switches
    int shift;        // where they land in the value read
    u32 command = 0;  // nonzero: a byte written here first
};

// The 68000 boards that pair their byte ports into words put the last switches above the
// players' bytes: WWF WrestleFest's bank 7 at bits 12-13 of word 0 and 8-13 of word 1, bank 6 at
// 8-13 of word 2 and 8-9 of word 3; the Double Dragon 3 bootleg's bank 5 at 8-13 of word 2 and
// 8-9 of word 3, The Combatribes' at 14-15.
const Bank banks[] = {
    {"ddragon", 2, 0x3803, false, 0xff, 0},
    {"ddragon", 3, 0x3804, false, 0xff, 0},
    {"ddragon2", 2, 0x3803, false, 0xff, 0},
    {"ddragon2", 3, 0x3804, false, 0xff, 0},
    {"chinagat", 1, 0x3f01, false, 0xff, 0},
    {"chinagat", 2, 0x3f02, false, 0xff, 0},
    {"dommy", 2, 0x4000, false, 0x7f, 0},
    {"dommy", 3, 0x4001, false, 0xff, 0},
    {"scregg", 2, 0x2000, false, 0x7f, 0},
    {"scregg", 3, 0x2001, false, 0xff, 0},
    {"bigprowr", 2, 0x2002, false, 0x7f, 0},
    {"bigprowr", 3, 0x2003, false, 0xff, 0},
    {"ssozumo", 2, 0x4020, false, 0xff, 0},
    {"ssozumo", 3, 0x4030, false, 0x5f, 0},
    {"mystston", 2, 0x2020, false, 0xff, 0},
    {"mystston", 3, 0x2030, false, 0x7f, 0},
    {"bogeyman", 2, 0x3802, false, 0xff, 0},
    {"bogeyman", 3, 0x3803, false, 0x1f, 0},
    {"matmania", 2, 0x3020, false, 0xff, 0},
    {"matmania", 3, 0x3030, false, 0x7f, 0},
    {"maniach", 2, 0x3020, false, 0xff, 0},
    {"maniach", 3, 0x3030, false, 0x7f, 0},
    {"renegade", 2, 0x3802, false, 0x03, 0},
    {"renegade", 3, 0x3803, false, 0xff, 0},
    {"xsleena", 2, 0x3a02, false, 0xff, 0},
    {"xsleena", 3, 0x3a03, false, 0xff, 0},
    {"battlane", 2, 0x1c02, false, 0xff, 0},
    {"battlane", 3, 0x1c03, false, 0x0f, 0},
    {"spdodgeb", 0, 0x3000, false, 0xc0, 0},
    {"spdodgeb", 1, 0x3001, false, 0xff, 0},
    {"spdodgeb", 4, 0x3805, false, 0xc0, 0, 0x3800},
    {"vball", 3, 0x1003, false, 0xff, 0},
    {"vball", 4, 0x1004, false, 0xff, 0},
    {"vball2pj", 3, 0x1003, false, 0xff, 0},
    {"vball2pj", 4, 0x1004, false, 0xff, 0},
    {"ddragon3", 2, 0x100004, true, 0xff00, 0},
    {"ddragon3", 3, 0x100006, true, 0xff00, 0},
    {"ddrago3b", 4, 0x180002, true, 0x3f, 8},
    {"ddrago3b", 5, 0x180004, true, 0x3f, 8},
    {"ddrago3b", 5, 0x180006, true, 0xc0, 2},
    {"ctribe", 4, 0x180002, true, 0x3f, 8},
    {"ctribe", 5, 0x180004, true, 0x3f, 8},
    {"ctribe", 5, 0x180006, true, 0xc0, 8},
    {"wwfsstar", 3, 0x180000, true, 0xff, 0},
    {"wwfsstar", 4, 0x180002, true, 0xff, 0},
    {"blockout", 3, 0x100006, true, 0xff, 0},
    {"blockout", 4, 0x100008, true, 0x3f, 0},
    {"wwfwfest", 7, 0x140020, true, 0xc0, 6},
    {"wwfwfest", 7, 0x140022, true, 0x3f, 8},
    {"wwfwfest", 6, 0x140024, true, 0x3f, 8},
    {"wwfwfest", 6, 0x140026, true, 0xc0, 2},
};

TEST(TechnosPortsProbe, EachSwitchBankIsReadWhereItsHandlerReadsIt) {
    for (const Bank& b : banks) {
        SCOPED_TRACE(std::string(b.game) + " port " + std::to_string(b.port));
        BoardRig board(b.game);
        for (const u16 value : {u16(0xa5a5), u16(0x5a5a), u16(0x0000), u16(0xffff)}) {
            set_switches(b.port, value);
            if (b.command) board.write(b.command, 1);
            const u32 read = b.word ? board.read<u16>(b.address) : board.read(b.address);
            const u32 landed = u32(b.port_bits) << b.shift;
            EXPECT_EQ(read & landed, (u32(value & b.port_bits) << b.shift) & landed)
                << std::hex << value;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Holds the first player's controls of port 2 whose bits are set (the port is active high).
void hold_player_one(u8 held) {
    int port = -1;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) {
            ++port;
        } else if (port == 2 && (entry.mask & 0x3f)) {
            entry.default_value = (held & entry.mask) ? entry.mask : 0;
        }
    }
    input_port_vblank_start();
}

// Super Dodge Ball's controls device samples them at each command (0x3800) and reports at 0x3803
// the first player's run bits and jump: a tap (right, bit 0) shorter than 5 samples pressed again
// within 10 runs until released; the opposite way held while it is up cancels that; both buttons
// (0x30) jump for one sample, then not, even on one button, until both are let go.
TEST(TechnosPortsProbe, SuperDodgeBallsDeviceRunsOnADoubleTapAndJumpsOnce) {
    struct Step {
        u8 held;
        u8 reported;
    };
    const std::vector<Step> settle(20, Step{0x00, 0x00});
    const std::vector<Step> double_tap = {{0x01, 0x00}, {0x01, 0x00}, {0x01, 0x00},
                                          {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00},
                                          {0x01, 0x01}, {0x01, 0x01}, {0x00, 0x00}};
    const std::vector<Step> cancelled = {
        {0x01, 0x00}, {0x00, 0x00}, {0x02, 0x00}, {0x00, 0x00}, {0x01, 0x00}};
    const std::vector<Step> jumps = {{0x30, 0x30}, {0x30, 0x00}, {0x10, 0x00}, {0x00, 0x00},
                                     {0x10, 0x10}, {0x30, 0x30}, {0x30, 0x00}};
    for (const auto* steps : {&double_tap, &cancelled, &jumps}) {
        BoardRig board("spdodgeb");
        int n = 0;
        for (const auto* part : {&settle, steps}) {
            for (const Step& s : *part) {
                hold_player_one(s.held);
                board.write(0x3800, 1);
                EXPECT_EQ(board.read(0x3803), s.reported) << "sample " << n;
                ++n;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
