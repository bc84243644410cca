// The input ports of Konami's 8-bit boards of 1982-1986 and of Kaneko's Fast Freddie, each set to
// a value of its own and read where the board's map reads it, by the numbers its description
// gives them.
#include <gtest/gtest.h>

#include "support/port_reads.h"

namespace vesk {
namespace {

// Goes through the games one by one, handing expect_port_reads a set name and a table whose rows
// pair a CPU address with the number of the port expected there. Rows of two values leave the
// remaining PortRead fields at their defaults; the two boards whose ports another CPU reads fill
// them in and end in 1. Port numbers follow each set's own description, so they often run out of
// step with the addresses, and a table is shared only between sets that agree on every row.
TEST(Konami8BoardPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    // Named so that both calls below can use it: the array behind a local initializer_list lives
    // as long as the list itself, here to the end of the test.
    const std::initializer_list<PortRead> timeplt = {
        {0xc200, 4}, {0xc300, 0}, {0xc320, 1}, {0xc340, 2}, {0xc360, 3}};
    expect_port_reads("timeplt", timeplt);
    expect_port_reads("psurge", timeplt);
    expect_port_reads("pooyan", {{0xa000, 4}, {0xa080, 0}, {0xa0a0, 1}, {0xa0c0, 2}, {0xa0e0, 3}});
    expect_port_reads(
        "rocnrope", {{0x3000, 4}, {0x3080, 0}, {0x3081, 1}, {0x3082, 2}, {0x3083, 3}, {0x3100, 5}});
    expect_port_reads("tutankhm",
                      {{0x8160, 0}, {0x8180, 1}, {0x81a0, 2}, {0x81c0, 3}, {0x81e0, 4}});
    // The spacing is uneven: port 0 sits 0x10 below port 1, and from there the ports are 4 apart,
    // so port 4 is at 0x8020 + 3 * 4 = 0x802c.
    expect_port_reads("junofrst",
                      {{0x8010, 0}, {0x8020, 1}, {0x8024, 2}, {0x8028, 3}, {0x802c, 4}});
    // Port 1 goes through the run cheat, which its bit 7 of 0 would hold.
    expect_port_reads("trackfld", {{0x1200, 4}, {0x1280, 0}, {0x1282, 2}, {0x1283, 3}});
    // Port 1 has no row here either, which leaves 0x1681 unchecked; roadf, with otherwise equal
    // rows, does include it.
    expect_port_reads("hyperspt", {{0x1600, 4}, {0x1680, 0}, {0x1682, 2}, {0x1683, 3}});
    expect_port_reads("roadf", {{0x1600, 4}, {0x1680, 0}, {0x1681, 1}, {0x1682, 2}, {0x1683, 3}});
    expect_port_reads("sbasketb",
                      {{0x3e00, 0}, {0x3e01, 1}, {0x3e02, 2}, {0x3e80, 3}, {0x3f00, 4}});
    expect_port_reads(
        "mikie", {{0x2400, 0}, {0x2401, 1}, {0x2402, 2}, {0x2403, 3}, {0x2500, 4}, {0x2501, 5}});
    // The last of the four adjacent addresses is port 5, not 3: ports 3 and 4 are at 0x4c00 and
    // 0x4d00.
    expect_port_reads(
        "yiear", {{0x4c00, 3}, {0x4d00, 4}, {0x4e00, 0}, {0x4e01, 1}, {0x4e02, 2}, {0x4e03, 5}});
    expect_port_reads("circusc", {{0x1000, 0}, {0x1001, 1}, {0x1002, 2}, {0x1400, 3}, {0x1800, 4}});
    expect_port_reads("tp84", {{0x2800, 0}, {0x2820, 1}, {0x2840, 2}, {0x2860, 3}, {0x3000, 4}});
    // The Z80 reads Mega Zone's controls and switches.
    expect_port_reads("megazone", {{0x6000, 0, false, false, 1},
                                   {0x6001, 1, false, false, 1},
                                   {0x6002, 2, false, false, 1},
                                   {0x8000, 3, false, false, 1},
                                   {0x8001, 4, false, false, 1}});
    // From 0xf600 to 0xf603 the ports come as 3, 1, 0, 2, so the number can't be worked out from
    // the low address bits.
    const std::initializer_list<PortRead> gberet = {{0xf200, 4}, {0xf400, 5}, {0xf600, 3},
                                                    {0xf601, 1}, {0xf602, 0}, {0xf603, 2}};
    expect_port_reads("gberet", gberet);
    expect_port_reads("gberetb", gberet);
    expect_port_reads("mrgoemon", gberet);
    expect_port_reads(
        "jailbrek", {{0x3100, 4}, {0x3200, 5}, {0x3300, 0}, {0x3301, 1}, {0x3302, 2}, {0x3303, 3}});
    // Ports 5 and 4 come in the opposite order to jailbrek's, where the lower address holds port
    // 4.
    expect_port_reads(
        "finalizr", {{0x0800, 5}, {0x0808, 4}, {0x0810, 0}, {0x0811, 1}, {0x0812, 2}, {0x0813, 3}});
    // Here the numbers fall as the addresses rise: 0x0b01 to 0x0b03 give 2, 1, 0, and port 3
    // stands apart at 0x0a00.
    const std::initializer_list<PortRead> ironhors = {{0x0900, 5}, {0x0a00, 3}, {0x0b00, 4},
                                                      {0x0b01, 2}, {0x0b02, 1}, {0x0b03, 0}};
    expect_port_reads("ironhors", ironhors);
    expect_port_reads("dairesya", ironhors);
    expect_port_reads("pingpong", {{0xa800, 0}, {0xa880, 1}, {0xa900, 2}, {0xa980, 3}});
    expect_port_reads(
        "shaolins", {{0x0500, 3}, {0x0600, 4}, {0x0700, 0}, {0x0701, 1}, {0x0702, 2}, {0x0703, 5}});
    expect_port_reads(
        "gyruss", {{0xc000, 4}, {0xc080, 0}, {0xc0a0, 1}, {0xc0c0, 2}, {0xc0e0, 3}, {0xc100, 5}});
    // CPU B reads Pandora's Palace's.
    expect_port_reads("pandoras", {{0x1800, 0, false, false, 1},
                                   {0x1a00, 3, false, false, 1},
                                   {0x1a01, 4, false, false, 1},
                                   {0x1a02, 5, false, false, 1},
                                   {0x1a03, 2, false, false, 1},
                                   {0x1c00, 1, false, false, 1}});
    expect_port_reads("fastfred", {{0xe000, 0}, {0xe800, 1}, {0xf000, 2}});
    expect_port_reads("flyboy", {{0xe000, 0}, {0xe800, 1}, {0xf000, 2}});
    // This set can't share the rows above: 0xe800 is port 0 here but port 1 on fastfred, and the
    // other two ports follow at 0xe802 and 0xe803, with no row for 0xe801.
    expect_port_reads("jumpcoas", {{0xe800, 0}, {0xe802, 1}, {0xe803, 2}});
}

}  // namespace
}  // namespace vesk
