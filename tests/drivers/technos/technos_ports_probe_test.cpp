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

// Turns every entry of that control, type and player, from its resting value.
void toggle_control(u32 type, int player) {
    for (InputPort& entry : input_port_entries()) {
        if (entry.type != PORT_START && input_type(entry.type) == type &&
            input_player_index(entry.type) == player - 1) {
            entry.default_value ^= entry.mask;
        }
    }
    input_port_vblank_start();
}

// The players' controls where each handler reads them: holding one changes exactly its bit of
// the byte or word the description gives, whatever its polarity.
TEST(TechnosPortsProbe, EachPlayersControlIsReadWhereItsHandlerReadsIt) {
    struct Control {
        const char* game;
        u32 type;
        int player;
        u32 address;
        u16 bit;
        bool word = false;
        u32 command = 0;   // nonzero: written first, for the controls device to sample them
        u16 toggling = 0;  // bits that change at each read
    };
    const Control controls[] = {
        {"ddragon", IPT_STICK_RIGHT, 1, 0x3800, 0x01},
        {"ddragon", IPT_START1, 1, 0x3800, 0x40},
        {"ddragon", IPT_STICK_RIGHT, 2, 0x3801, 0x01},
        {"ddragon", IPT_COIN1, 1, 0x3801, 0x40},
        {"ddragon", IPT_BUTTON3, 1, 0x3802, 0x02},
        {"ddragon2", IPT_BUTTON3, 2, 0x3802, 0x04},
        {"chinagat", IPT_COIN1, 1, 0x3f00, 0x02},
        {"chinagat", IPT_STICK_RIGHT, 1, 0x3f03, 0x01},
        {"chinagat", IPT_START2, 1, 0x3f04, 0x80},
        {"scregg", IPT_STICK_RIGHT, 1, 0x2002, 0x01},
        {"scregg", IPT_COIN1, 1, 0x2002, 0x40},
        {"scregg", IPT_START1, 1, 0x2003, 0x40},
        {"dommy", IPT_STICK_RIGHT, 2, 0x4003, 0x01},
        {"bigprowr", IPT_STICK_RIGHT, 1, 0x2001, 0x01},
        {"bigprowr", IPT_COIN1, 1, 0x2001, 0x40},
        {"bigprowr", IPT_START1, 1, 0x2000, 0x40},
        {"ssozumo", IPT_COIN1, 1, 0x4000, 0x80},
        {"ssozumo", IPT_COIN2, 1, 0x4000, 0x40},
        {"ssozumo", IPT_START1, 1, 0x4010, 0x40},
        {"mystston", IPT_BUTTON1, 1, 0x2000, 0x20},
        {"mystston", IPT_COIN1, 1, 0x2000, 0x80},
        {"mystston", IPT_START1, 1, 0x2010, 0x40},
        {"bogeyman", IPT_BUTTON1, 1, 0x3800, 0x01},
        {"bogeyman", IPT_STICK_RIGHT, 1, 0x3800, 0x20},
        {"bogeyman", IPT_STICK_RIGHT, 2, 0x3801, 0x20},
        {"bogeyman", IPT_COIN1, 1, 0x3803, 0x20},
        {"matmania", IPT_COIN1, 1, 0x3000, 0x80},
        {"matmania", IPT_START1, 1, 0x3010, 0x40},
        {"renegade", IPT_START1, 1, 0x3800, 0x40},
        {"renegade", IPT_COIN1, 1, 0x3801, 0x40},
        {"renegade", IPT_BUTTON3, 1, 0x3802, 0x04},
        {"xsleena", IPT_START1, 1, 0x3a00, 0x40},
        {"xsleena", IPT_COIN1, 1, 0x3a01, 0x40},
        {"xsleena", IPT_COIN3, 1, 0x3a05, 0x04},
        {"battlane", IPT_STICK_RIGHT, 1, 0x1c00, 0x20},
        {"battlane", IPT_COIN1, 1, 0x1c03, 0x20},
        {"spdodgeb", IPT_COIN1, 1, 0x3000, 0x08, false, 0, 0x02},
        {"spdodgeb", IPT_STICK_RIGHT, 1, 0x3801, 0x01, false, 0x3800},
        {"spdodgeb", IPT_STICK_RIGHT, 2, 0x3802, 0x01, false, 0x3800},
        {"vball", IPT_START1, 1, 0x1000, 0x80},
        {"vball", IPT_COIN1, 1, 0x1002, 0x01},
        {"vball", IPT_STICK_RIGHT, 3, 0x1005, 0x01},
        {"vball", IPT_STICK_RIGHT, 4, 0x1006, 0x01},
        {"ddragon3", IPT_STICK_RIGHT, 2, 0x100000, 0x0100, true},
        {"ddragon3", IPT_COIN1, 1, 0x100002, 0x0001, true},
        {"ddragon3", IPT_STICK_RIGHT, 3, 0x100004, 0x0001, true},
        {"ddrago3b", IPT_COIN1, 1, 0x180000, 0x0100, true},
        {"ddrago3b", IPT_STICK_RIGHT, 3, 0x180004, 0x0001, true},
        {"ctribe", IPT_STICK_RIGHT, 2, 0x180002, 0x0001, true},
        {"wwfsstar", IPT_STICK_RIGHT, 1, 0x180004, 0x0001, true},
        {"wwfsstar", IPT_STICK_RIGHT, 2, 0x180006, 0x0001, true},
        {"wwfsstar", IPT_COIN1, 1, 0x180008, 0x0002, true},
        {"blockout", IPT_STICK_RIGHT, 2, 0x100002, 0x0001, true},
        {"blockout", IPT_COIN1, 1, 0x100004, 0x0002, true},
        {"blockout", IPT_BUTTON1, 1, 0x100008, 0x0040, true},
        {"wwfwfest", IPT_COIN1, 1, 0x140020, 0x0100, true},
        {"wwfwfest", IPT_STICK_RIGHT, 2, 0x140022, 0x0001, true},
        {"wwfwfest", IPT_STICK_RIGHT, 4, 0x140026, 0x0001, true},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(std::string(c.game) + " type " + std::to_string(c.type) + " player " +
                     std::to_string(c.player));
        BoardRig board(c.game);
        const auto read = [&] {
            if (c.command) board.write(c.command, 1);
            return c.word ? u32(board.read<u16>(c.address)) : u32(board.read(c.address));
        };
        const u32 rest = read();
        toggle_control(c.type, c.player);
        EXPECT_EQ((read() ^ rest) & ~u32(c.toggling), c.bit);
    }
}

}  // namespace
}  // namespace vesk
