// The DIP switch banks of the Kaneko boards and of the Sun Electronics boards beside them, each set
// apart and read back where the program reads it: at the address, the chip's port and the byte
// that each board's description gives. A port list that numbers its banks otherwise moves them.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

enum class Read {
    word,       // a 16-bit read
    byte,       // an 8-bit read
    kaneko_ay,  // a word read of the AY-8910 register the address names: 14 port A, 15 port B
    psg_ports,  // the chip's register selected through one port and read through the next
    word_psg,   // the same through two word addresses
};

struct SwitchRow {
    const char* game;
    int port;  // in the game's list, counted from 0
    Read read;
    int cpu;
    u32 address;    // or the select port
    u32 data = 0;   // the data port or address of the psg reads
    u8 reg = 0;     // the psg register of the chip's I/O port
    int shift = 0;  // where the bank's bit 0 shows in what is read
};

// The bits that the description puts each bank on, where it names them.
struct Within {
    const char* game;
    int port;
    u32 bits;
};
const Within within[] = {
    {"bakubrkr", 0, 0x00ff}, {"mgcrystl", 0, 0x00ff}, {"mgcrystl", 1, 0x00ff},
    {"blazeon", 0, 0x00ff},  {"blazeon", 1, 0x00ff},  {"galpanic", 0, 0x00ff},
    {"galpanic", 1, 0x00ff}, {"fantasia", 1, 0x00ff}, {"missw96", 1, 0x00ff},
    {"ohmygod", 2, 0xff00},  {"ohmygod", 3, 0xff00},  {"naname", 3, 0xff00},
};

// clang-format off
const SwitchRow switch_rows[] = {
    {"berlwall", 4, Read::kaneko_ay, 0, 0x800000 + 2 * 14},
    {"berlwall", 5, Read::kaneko_ay, 0, 0x800000 + 2 * 15},
    {"bakubrkr", 0, Read::word,      0, 0xe00000},
    {"mgcrystl", 0, Read::word,      0, 0xc00000},
    {"mgcrystl", 1, Read::word,      0, 0xc00002},
    {"blazeon",  0, Read::word,      0, 0xc00000},
    {"blazeon",  1, Read::word,      0, 0xc00002},
    {"sandscrp", 4, Read::psg_ports, 1, 0x02, 0x03, 14},
    {"sandscrp", 5, Read::psg_ports, 1, 0x02, 0x03, 15},
    {"galpanic", 0, Read::word,      0, 0x800000},
    {"galpanic", 1, Read::word,      0, 0x800002},
    {"fantasia", 1, Read::word,      0, 0x800002},
    {"missw96",  1, Read::word,      0, 0x800002},
    {"airbustr", 3, Read::psg_ports, 2, 0x02, 0x03, 14},
    {"airbustr", 4, Read::psg_ports, 2, 0x02, 0x03, 15},
    {"powerins", 2, Read::word,      0, 0x100008},
    {"powerins", 3, Read::word,      0, 0x10000a},
    {"ohmygod",  2, Read::word,      0, 0xa00000},
    {"ohmygod",  3, Read::word,      0, 0xa00002},
    {"naname",   3, Read::word,      0, 0xa00002},
    {"blmbycar", 0, Read::word,      0, 0x700000},
    {"shanghai", 3, Read::psg_ports, 0, 0x20, 0x22, 14},
    {"shanghai", 4, Read::psg_ports, 0, 0x20, 0x22, 15},
    {"shangha2", 3, Read::psg_ports, 0, 0x40, 0x42, 14},
    {"shangha2", 4, Read::psg_ports, 0, 0x40, 0x42, 15},
    // Shanghai III's AY-8910 reads port 3 on its port A, port 2 on its port B.
    {"shangha3", 3, Read::word_psg,  0, 0x20003e, 0x20001e, 14},
    {"shangha3", 2, Read::word_psg,  0, 0x20003e, 0x20001e, 15},
    {"heberpop", 2, Read::word,      0, 0x200004},
    {"blocken",  2, Read::word,      0, 0x100004},
    {"route16",  0, Read::byte,      0, 0x4800},
    {"speakres", 0, Read::byte,      0, 0x4800},
    {"ttmahjng", 0, Read::byte,      0, 0x4800},
    {"kangaroo", 3, Read::byte,      0, 0xe400},
    {"kangaroo", 0, Read::byte,      0, 0xec00},
    {"fnkyfish", 3, Read::byte,      0, 0xe400},
    {"arabian",  1, Read::byte,      0, 0xc200},
    {"arabian",  7, Read::byte,      0, 0xd7f5},  // the microcontroller's sixth port
    {"markham",  0, Read::byte,      0, 0xe001},
    {"markham",  1, Read::byte,      0, 0xe000},
    {"strnskil", 0, Read::byte,      0, 0xd801},
    {"strnskil", 1, Read::byte,      0, 0xd802},
    {"pettanp",  1, Read::byte,      0, 0xd802},
    {"ikki",     0, Read::byte,      0, 0xe001},
    {"ikki",     1, Read::byte,      0, 0xe002},
    {"goindol",  3, Read::byte,      0, 0xf000},
    {"goindol",  4, Read::byte,      0, 0xf800},
};
// clang-format on

u32 read(BoardRig& board, const SwitchRow& row) {
    switch (row.read) {
    case Read::word: return board.read<u16>(row.address, row.cpu);
    case Read::byte: return board.read<u8>(row.address, row.cpu);
    case Read::kaneko_ay: return board.read<u16>(row.address, row.cpu) & 0xff;
    case Read::psg_ports:
        board.out(row.address, row.reg, row.cpu);
        return board.in(row.data, row.cpu);
    case Read::word_psg:
        board.write<u16>(row.address, row.reg, row.cpu);
        return board.read<u16>(row.data, row.cpu) & 0xff;
    }
    return 0;
}

// The bits of a port that its DIP switches take.
u32 switch_bits(int port) {
    u32 bits = 0;
    int number = -1;
    for (const InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) ++number;
        if (number == port && input_type(row->type) == IPT_DIP_NAME) bits |= row->mask;
    }
    return bits;
}

TEST(SwitchPortsProbe, EachBankIsReadWhereTheHandlerReadsIt) {
    for (const SwitchRow& row : switch_rows) {
        BoardRig board(row.game);
        const u32 bits = switch_bits(row.port);
        ASSERT_NE(bits, 0u) << row.game << " port " << row.port << " holds no switches";
        set_switches(row.port, 0);
        const u32 off = read(board, row);
        set_switches(row.port, 0xffff);
        const u32 on = read(board, row);
        EXPECT_EQ(off ^ on, bits << row.shift) << row.game << " port " << row.port;
        for (const Within& w : within) {
            if (std::string_view(w.game) == row.game && w.port == row.port) {
                EXPECT_EQ(bits & ~w.bits, 0u) << row.game << " port " << row.port;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
