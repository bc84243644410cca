// The input ports of Konami's 68000 and KONAMI CPU boards of 1987-1993 (the TMNT family, the twin
// 68000 board, X-Men, The Simpsons and Vendetta, Surprise Attack, Parodius DA! and Rollergames,
// Xexex, Asterix, GI Joe, Moo Mesa and Bucky O'Hare), each read where its board's handler reads
// it. Every port is set to a value of its own, so that a list that numbers its ports otherwise
// than the handlers, or a handler that reads the wrong one, shows as a value in the wrong place.
#include <gtest/gtest.h>

#include <vector>

#include "support/port_reads.h"

namespace vesk {
namespace {

struct Read {
    u32 address;
    int port;           // counted from 0 in the game's list
    int shift = 0;      // where the port's bits land in the value read
    u16 ignore = 0;     // bits of the value that are not the port's: the EEPROM's, a toggle
    u16 keep = 0xffff;  // the port's bits that the handler passes on
};

struct Board {
    const char* game;
    std::vector<Read> reads;
    bool words = true;  // a 68000's word read, else a byte
    int cpu = 0;
};

// The first reads of a blank EEPROM's service switch read it held; this many pass them all.
constexpr int setup_reads = 3000;

TEST(TmntFamilyPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    const std::vector<Read> tmnt_reads = {{0x0a0000, 0}, {0x0a0002, 1}, {0x0a0004, 2},
                                          {0x0a0006, 3}, {0x0a0010, 4}, {0x0a0012, 5},
                                          {0x0a0014, 6}, {0x0a0018, 7}};
    // Word offsets 0-3 ports 0-3, 8 port 5, 9 port 4 and 12 port 6.
    const std::vector<Read> twin16_reads = {{0x0a0000, 0}, {0x0a0002, 1}, {0x0a0004, 2},
                                            {0x0a0006, 3}, {0x0a0010, 5}, {0x0a0012, 4},
                                            {0x0a0018, 6}};
    const std::vector<Read> ssriders_reads = {
        {0x1c0000, 0}, {0x1c0002, 1}, {0x1c0100, 2}, {0x1c0102, 3, 0, 0x0005}};
    std::vector<Read> ssriders4p_reads = ssriders_reads;
    ssriders4p_reads.insert(ssriders4p_reads.end(), {{0x1c0004, 4}, {0x1c0006, 5}});
    const std::vector<Read> simpsons_reads = {
        {0x1f90, 0}, {0x1f91, 1}, {0x1f80, 4}, {0x1f81, 5, 0, 0, 0x01}};
    const std::vector<Read> vendetta_reads = {
        {0x5fc0, 0}, {0x5fc1, 1}, {0x5fd1, 2}, {0x5fd0, 3, 0, 0, 0x0c}};
    const std::vector<Read> moo_reads = {{0x0dc000, 0},
                                         {0x0dc002, 1, 0, 0x0001, 0x00ff},
                                         {0x0da000, 2, 0, 0, 0x00ff},
                                         {0x0da002, 3, 0, 0, 0x00ff},
                                         {0x0da000, 4, 8},
                                         {0x0da002, 5, 8}};

    const Board boards[] = {
        // Missing in Action: the switch banks at 0a0010, 0a0012 and 0a0018.
        {"mia",
         {{0x0a0000, 0},
          {0x0a0002, 1},
          {0x0a0004, 2},
          {0x0a0010, 3},
          {0x0a0012, 4},
          {0x0a0018, 5}}},
        {"tmnt", tmnt_reads},
        {"tmht2p", tmnt_reads},
        // Punk Shot's players 3 and 4 at 0a0004, before players 1 and 2.
        {"punkshot", {{0x0a0000, 0}, {0x0a0002, 1}, {0x0a0006, 2}, {0x0a0004, 3}}},
        {"punksht2", {{0x0a0000, 0}, {0x0a0002, 1}, {0x0a0006, 2}}},
        {"lgtnfght",
         {{0x0a0000, 0},
          {0x0a0002, 1},
          {0x0a0004, 2},
          {0x0a0006, 3},
          {0x0a0008, 4},
          {0x0a0010, 5}}},
        // Bit 6 of 700004 turns over at every read; bit 0 of 700006 is the EEPROM's.
        {"blswhstl",
         {{0x700000, 0}, {0x700002, 1}, {0x700004, 2, 0, 0x0040}, {0x700006, 3, 0, 0x0001}}},
        {"glfgreat", {{0x120000, 0}, {0x120002, 1}, {0x120006, 2}, {0x120004, 3}}},
        // Bit 2 of 1c0102 turns over at every read; bit 0 is the EEPROM's.
        {"tmnt2", ssriders4p_reads},
        {"tmnt22p", ssriders_reads},
        {"ssriders", ssriders4p_reads},
        {"ssrdrebd", ssriders_reads},
        {"qgakumon", ssriders4p_reads},
        // The EEPROM in bit 8 of 500202, whose bit 3 turns over at every read.
        {"thndrx2", {{0x500200, 0}, {0x500202, 1, 0, 0x0108}}},
        {"prmrsocr", {{0x120000, 0}, {0x120002, 1, 0, 0x0100}}},
        // The twin 68000 board's CPU A is the third CPU; Final Round's 68000 the second.
        {"vulcan", twin16_reads, true, 2},
        {"devilw", twin16_reads, true, 2},
        {"cuebrick", twin16_reads, true, 2},
        {"miaj", twin16_reads, true, 2},
        {"fround", twin16_reads, true, 1},
        {"hpuncher", twin16_reads, true, 2},
        // The EEPROM in bit 6 of 10a004.
        {"xmen", {{0x10a000, 0}, {0x10a002, 1}, {0x10a004, 2, 0, 0x0040}}},
        {"xmen2pj", {{0x10a000, 0}, {0x10a002, 1}, {0x10a004, 2, 0, 0x0040}}},
        {"simpsons", {{0x1f92, 2}, {0x1f93, 3}}, false},
        {"simpsons", simpsons_reads, false},
        {"simpsn2p", simpsons_reads, false},
        {"vendetta", {{0x5fc2, 4}, {0x5fc3, 5}}, false},
        {"vendetta", vendetta_reads, false},
        {"vendetas", vendetta_reads, false},
        {"surpratk", {{0x5f8c, 0}, {0x5f8d, 1}, {0x5f8f, 2}, {0x5f90, 3}, {0x5f8e, 4}}, false},
        {"parodius", {{0x3f8c, 0}, {0x3f8d, 1}, {0x3f8f, 2}, {0x3f90, 3}, {0x3f8e, 4}}, false},
        {"rollerg", {{0x0050, 0}, {0x0051, 1}, {0x0053, 2}, {0x0060, 3}, {0x0052, 4}}, false},
        // The EEPROM in bit 0 of 0dc002, under the low byte of port 1.
        {"xexex", {{0x0dc000, 0}, {0x0dc002, 1, 0, 0x0001, 0x00ff}, {0x0da000, 2}, {0x0da002, 3}}},
        {"asterix", {{0x380000, 0}, {0x380002, 1, 0, 0x0100}}},
        {"gijoe", {{0x1e4002, 0, 0, 0x0100}, {0x1e4000, 1}, {0x1e0000, 2}, {0x1e0002, 3}}},
        // Players 1 and 3 at 0da000, the third player's port high; 2 and 4 at 0da002.
        {"moo", moo_reads},
        {"bucky", moo_reads},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (int port = 0; port < int(std::size(port_probe_values)); ++port)
            set_port(port, port_probe_values[port]);
        const auto read = [&](u32 address) -> u16 {
            return b.words ? board.read<u16>(address, b.cpu) : board.read(address, b.cpu);
        };
        for (const Read& r : b.reads) {
            for (int n = 0; n < setup_reads; ++n) read(r.address);
            const u16 width = b.words ? 0xffff : 0x00ff;
            const u16 mask = u16((named_bits(r.port) & r.keep) << r.shift) & width & ~r.ignore;
            const u16 expected = u16(port_probe_values[r.port] << r.shift) & mask;
            EXPECT_EQ(read(r.address) & mask, expected)
                << "port " << r.port << " at " << std::hex << r.address;
        }
    }
}

}  // namespace
}  // namespace vesk
