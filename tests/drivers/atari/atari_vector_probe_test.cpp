// Atari's vector boards and the small black-and-white boards from Cops'n Robbers to Fire Truck
// against their description: every input port read where its handler returns it, each decoder's
// bits, the EAROM's commands, the interrupts a frame and the custom sound's levels; every value
// worked out by hand from the board's description.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "core/cabinet.h"
#include "core/machine.h"
#include "core/state_image.h"
#include "drivers/atari/atari_probe.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// --- Ports -----------------------------------------------------------------------------------

struct Read {
    u32 address;
    u8 mask, value;
    int cpu = 0;
};

struct PortCase {
    const char* what;
    std::vector<std::pair<int, u16>> ports;  // whole ports set first
    std::vector<Write> writes;
    std::vector<Read> reads;
};

struct PortBoard {
    const char* game;
    std::vector<PortCase> cases;
};

// Asteroids' 0x2000 and 0x2400 windows answer one bit an address, 0x80 or 0x7f; its switches two
// an address over 0xfc. Battle Zone's, Black Widow's and Red Baron's 0x0800/0x7800 read port 0
// below their two status bits.
const PortBoard port_boards[] = {
    {"asteroid",
     {{"port 0 a bit an address",
       {{0, 0xa8}},
       {},
       {{0x2003, 0xff, 0x80},
        {0x2004, 0xff, 0x7f},
        {0x2005, 0xff, 0x80},
        {0x2006, 0xff, 0x7f},
        {0x2007, 0xff, 0x80}}},
      {"port 1 a bit an address",
       {{1, 0x5a}},
       {},
       {{0x2400, 0xff, 0x7f},
        {0x2401, 0xff, 0x80},
        {0x2402, 0xff, 0x7f},
        {0x2403, 0xff, 0x80},
        {0x2404, 0xff, 0x80},
        {0x2405, 0xff, 0x7f},
        {0x2406, 0xff, 0x80},
        {0x2407, 0xff, 0x7f}}},
      {"switches two an address",
       {{2, 0xb4}},
       {},
       {{0x2800, 0xff, 0xfe}, {0x2801, 0xff, 0xff}, {0x2802, 0xff, 0xfd}, {0x2803, 0xff, 0xfc}}}}},
    {"asteroib",
     {{"port 0 at 0x2000 and port 3 at 0x2003",
       {{0, 0x35}, {3, 0x55}},
       {},
       {{0x2000, 0x7f, 0x35}, {0x2003, 0xff, 0x55}, {0x2004, 0xff, 0x80}, {0x2006, 0xff, 0x7f}}}}},
    {"astdelux",
     {{"ports 0-2 as Asteroids, port 3 on the POKEY's ALLPOT",
       {{0, 0x28}, {1, 0xa5}, {2, 0x1b}, {3, 0x6c}},
       {},
       {{0x2003, 0xff, 0x80},
        {0x2004, 0xff, 0x7f},
        {0x2400, 0xff, 0x80},
        {0x2401, 0xff, 0x7f},
        {0x2405, 0xff, 0x80},
        {0x2800, 0xff, 0xfc},
        {0x2801, 0xff, 0xfd},
        {0x2802, 0xff, 0xfe},
        {0x2803, 0xff, 0xff},
        {0x2c08, 0xff, 0x6c}}}}},
    {"llander",
     {{"port 0 below its status bits, port 1 and the switches",
       {{0, 0x9a}, {1, 0x21}, {2, 0x4d}},
       {},
       {{0x2000, 0xbe, 0x9a},
        {0x2400, 0xff, 0x80},
        {0x2401, 0xff, 0x7f},
        {0x2405, 0xff, 0x80},
        {0x2800, 0xff, 0xfd},
        {0x2801, 0xff, 0xfc},
        {0x2802, 0xff, 0xff},
        {0x2803, 0xff, 0xfd}}},
      {"the zero page at 0x0000-0x01ff by the address's low eight bits",
       {},
       {{0x0000, 0x11}, {0x00ff, 0x22}, {0x0105, 0x33}},
       {{0x0100, 0xff, 0x11}, {0x01ff, 0xff, 0x22}, {0x0005, 0xff, 0x33}, {0x0000, 0xff, 0x11}}}}},
    {"bwidow",
     {{"port 0, the sticks at 0x8000 and 0x8800, the switches on the ALLPOTs",
       {{0, 0x2d}, {1, 0x96}, {2, 0x3c}, {3, 0x5a}, {4, 0xa5}},
       {},
       {{0x7800, 0x3f, 0x2d},
        {0x8000, 0xff, 0x5a},
        {0x8800, 0xff, 0xa5},
        {0x6008, 0xff, 0x96},
        {0x6808, 0xff, 0x3c}}}}},
    {"gravitar",
     {{"as Black Widow",
       {{0, 0x31}, {1, 0xdc}, {2, 0x67}, {3, 0x7e}, {4, 0x19}},
       {},
       {{0x7800, 0x3f, 0x31},
        {0x8000, 0xff, 0x7e},
        {0x8800, 0xff, 0x19},
        {0x6008, 0xff, 0xdc},
        {0x6808, 0xff, 0x67}}}}},
    {"spacduel",
     {{"port 0 and the switches",
       {{0, 0x13}, {1, 0xc9}, {2, 0x5e}},
       {},
       {{0x0800, 0x3f, 0x13}, {0x1008, 0xff, 0xc9}, {0x1408, 0xff, 0x5e}}},
      {"the players' bits two an address",
       {{3, 0x59}, {4, 0x26}},
       {},
       {{0x0900, 0xff, 0x80},
        {0x0901, 0xff, 0x40},
        {0x0902, 0xff, 0x80},
        {0x0903, 0xff, 0x40},
        {0x0904, 0xff, 0x80},
        {0x0905, 0xff, 0x00},
        {0x0906, 0xff, 0x80},
        {0x0907, 0xff, 0x00}}},
      {"the other bits",
       {{3, 0x26}, {4, 0x59}},
       {},
       {{0x0900, 0xff, 0x40},
        {0x0901, 0xff, 0x80},
        {0x0902, 0xff, 0x40},
        {0x0903, 0xff, 0x80},
        {0x0904, 0xff, 0x40},
        {0x0905, 0xff, 0x80},
        {0x0906, 0xff, 0x00},
        {0x0907, 0xff, 0x00}}}}},
    {"bzone",
     {{"port 0 and the switches",
       {{0, 0x1e}, {1, 0x9b}, {2, 0x4e}},
       {},
       {{0x0800, 0x3f, 0x1e}, {0x0a00, 0xff, 0x9b}, {0x0c00, 0xff, 0x4e}}},
      {"up", {{3, 0x40}, {4, 0x01}}, {}, {{0x1828, 0xff, 0x4a}}},
      {"down", {{3, 0x20}, {4, 0x02}}, {}, {{0x1828, 0xff, 0x25}}},
      {"up and down", {{3, 0x10}, {4, 0x03}}, {}, {{0x1828, 0xff, 0x10}}},
      {"left", {{3, 0x00}, {4, 0x04}}, {}, {{0x1828, 0xff, 0x06}}},
      {"up left", {{3, 0x00}, {4, 0x05}}, {}, {{0x1828, 0xff, 0x02}}},
      {"down left", {{3, 0x00}, {4, 0x06}}, {}, {{0x1828, 0xff, 0x01}}},
      {"right", {{3, 0x00}, {4, 0x08}}, {}, {{0x1828, 0xff, 0x09}}},
      {"up right", {{3, 0x00}, {4, 0x09}}, {}, {{0x1828, 0xff, 0x08}}},
      {"down right", {{3, 0x00}, {4, 0x0a}}, {}, {{0x1828, 0xff, 0x04}}},
      {"left and right", {{3, 0x01}, {4, 0x0c}}, {}, {{0x1828, 0xff, 0x01}}}}},
    {"bradley",
     {{"port 3 on the ALLPOT, port 4 at 0x1809",
       {{3, 0xb6}, {4, 0x14}},
       {},
       {{0x1828, 0xff, 0xb6}, {0x1809, 0x14, 0x14}}},
      {"the converter's first address latches port 5",
       {{5, 0x15}, {6, 0x26}, {7, 0x37}},
       {{0x1848, 0}},
       {{0x180a, 0xff, 0x15}}},
      {"its second port 6",
       {{5, 0x15}, {6, 0x26}, {7, 0x37}},
       {{0x1849, 0}},
       {{0x180a, 0xff, 0x26}}},
      {"its third port 7, and the addresses past it leave the latch",
       {{5, 0x15}, {6, 0x26}, {7, 0x37}},
       {{0x184a, 0}, {0x184b, 0}, {0x1850, 0}},
       {{0x180a, 0xff, 0x37}}},
      {"the RAM at 0x0400-0x07ff",
       {},
       {{0x0400, 0x44}, {0x07ff, 0x55}},
       {{0x0400, 0xff, 0x44}, {0x07ff, 0xff, 0x55}}}}},
    {"redbaron",
     {{"port 0, the switches and port 4",
       {{0, 0x2c}, {2, 0x69}, {4, 0x80}},
       {},
       {{0x0800, 0x3f, 0x2c}, {0x0a00, 0xff, 0xfd}, {0x0c00, 0xff, 0x69}, {0x1802, 0xc0, 0x80}}}}},
    {"tempest",
     {{"port 0 and the switches at 0x0d00 and 0x0e00",
       {{0, 0x25}, {3, 0x6a}, {4, 0xb5}},
       {},
       {{0x0c00, 0x3f, 0x25}, {0x0d00, 0xff, 0x6a}, {0x0e00, 0xff, 0xb5}}}}},
    {"starwars",
     {{"ports 0-3",
       {{0, 0x9a}, {1, 0x14}, {2, 0x5c}, {3, 0xa3}},
       {},
       {{0x4300, 0xff, 0x9a},
        {0x431f, 0xff, 0x9a},
        {0x4320, 0x3f, 0x14},
        {0x4340, 0xff, 0x5c},
        {0x435f, 0xff, 0x5c},
        {0x4360, 0xff, 0xa3}}},
      {"no converter channel past the second", {}, {{0x46c2, 0}}, {{0x4380, 0xff, 0x00}}}}},
    {"mhavoc",
     {{"the alpha's port 0 by the player select",
       {{0, 0xa4}, {5, 0x40}},
       {},
       {{0x1200, 0xf0, 0xa0}}},
      {"player 1's bits from port 5",
       {{0, 0xa4}, {5, 0x40}},
       {{0x1600, 0x28}},
       {{0x1200, 0xf0, 0x60}}},
      {"the gamma's ports",
       {{1, 0x5f}, {3, 0x9c}, {4, 0x6b}},
       {},
       {{0x2800, 0xfc, 0x5c, 1}, {0x4000, 0xff, 0x6b, 1}, {0x2020, 0xff, 0x9c, 1}}},
      {"the gamma's read before any byte is sent", {}, {}, {{0x3000, 0xff, 0x00, 1}}}}},
    {"alphaone",
     {{"ports 0 and 1", {{0, 0x7c}, {1, 0xa0}}, {}, {{0x1040, 0xfc, 0x7c}, {0x1060, 0xf0, 0xa0}}}}},
    {"quantum", {{"port 0 over the generator's bit", {{0, 0xd6}}, {}, {{0x948001, 0xfe, 0xd6}}}}},
    {"copsnrob",
     {{"the buttons and switches",
       {{1, 0x80}, {2, 0x40}, {3, 0x9a}},
       {},
       {{0x1016, 0xc0, 0x80}, {0x101a, 0xc0, 0x40}, {0x1012, 0xff, 0x9a}}},
      {"each car's gun from its picture and stick",
       {{4, 0x81}, {5, 0x02}, {6, 0x03}, {7, 0x01}},
       {{0x0900, 2}, {0x0901, 9}, {0x0902, 14}, {0x0903, 0}},
       {{0x1002, 0xff, 0xdf},
        {0x1004, 0xff, 0xdf},
        {0x1006, 0xff, 0x77},
        {0x100a, 0xff, 0x7e},
        {0x100e, 0xff, 0x3f}}}}},
    {"flyball",
     {{"port 0 AND port 5", {{0, 0x3e}, {5, 0x5b}}, {}, {{0x0b00, 0xff, 0x1a}}},
      {"the zero page at 0x0000-0x01ff by the address's low eight bits",
       {},
       {{0x0000, 0x11}, {0x00ff, 0x22}, {0x0105, 0x33}},
       {{0x0100, 0xff, 0x11}, {0x01ff, 0xff, 0x22}, {0x0005, 0xff, 0x33}, {0x0000, 0xff, 0x11}}}}},
    {"sprint2",
     {{"the switches two an address in every window",
       {{0, 0x9e}},
       {},
       {{0x0810, 0xff, 0x80},
        {0x0811, 0xff, 0xc0},
        {0x0812, 0xff, 0x40},
        {0x0813, 0xff, 0x80},
        {0x0914, 0xff, 0x80},
        {0x0a35, 0xff, 0xc0},
        {0x0b36, 0xff, 0x40},
        {0x0837, 0xff, 0x80}}},
      {"each gear of both players",
       {{1, 0x24}},
       {},
       {{0x0818, 0xff, 0x80},
        {0x0819, 0xff, 0x80},
        {0x081a, 0xff, 0x80},
        {0x081b, 0xff, 0x00},
        {0x081c, 0xff, 0x00},
        {0x081d, 0xff, 0x80}}},
      {"port 2 a bit an address, and the rest 0xff",
       {{2, 0x2a}},
       {},
       {{0x0828, 0xff, 0x00},
        {0x0829, 0xff, 0x80},
        {0x082a, 0xff, 0x00},
        {0x082c, 0xff, 0x80},
        {0x082d, 0xff, 0x00},
        {0x082e, 0xff, 0x80},
        {0x082b, 0xff, 0xff},
        {0x0800, 0xff, 0xff}}},
      {"the coins, the steering and the collisions at the start",
       {{4, 0x40}},
       {},
       {{0x0840, 0xc0, 0x40},
        {0x0880, 0xff, 0xff},
        {0x08c0, 0xff, 0xff},
        {0x1000, 0xff, 0x00},
        {0x1400, 0xff, 0x00}}}}},
    {"sprint1",
     {{"player 1's gears and player 2's never moving",
       {{1, 0x02}},
       {},
       {{0x0828, 0xff, 0x80}, {0x0829, 0xff, 0x00}, {0x082a, 0xff, 0x00}}},
      {"port 2 a bit an address",
       {{2, 0x05}},
       {},
       {{0x082b, 0xff, 0x80}, {0x082c, 0xff, 0x00}, {0x082d, 0xff, 0x80}, {0x082e, 0xff, 0xff}}}}},
    {"nitedrvr",
     {{"the first window by offset",
       {{0, 0xa0}, {1, 0xb0}, {2, 0x40}, {3, 0x30}},
       {},
       {{0x0600, 0xf0, 0xa0},
        {0x0601, 0xb0, 0xb0},
        {0x0602, 0xff, 0xb0},
        {0x0603, 0xf0, 0x30},
        {0x0604, 0xf0, 0xa0}}},
      {"port 4 a bit an address and the track",
       {{4, 0x2a}},
       {},
       {{0x0800, 0xff, 0x00},
        {0x0801, 0xff, 0x80},
        {0x0802, 0xff, 0x00},
        {0x0803, 0xff, 0x80},
        {0x0804, 0xff, 0x80},
        {0x0805, 0xff, 0x00},
        {0x0807, 0xff, 0x00}}}}},
    {"dominos",
     {{"the switches two an address",
       {{0, 0x06}},
       {},
       {{0x0810, 0xff, 0x80}, {0x0911, 0xff, 0x40}, {0x0a12, 0xff, 0x00}, {0x0b33, 0xff, 0x00}}},
      {"the sticks a bit an address, and the rest 0xff",
       {{1, 0x4b}, {2, 0x35}},
       {},
       {{0x0818, 0xff, 0x80},
        {0x0819, 0xff, 0x80},
        {0x081a, 0xff, 0x00},
        {0x081b, 0xff, 0x80},
        {0x081e, 0xff, 0x80},
        {0x081f, 0xff, 0x00},
        {0x0828, 0xff, 0x80},
        {0x0829, 0xff, 0x00},
        {0x082c, 0xff, 0x80},
        {0x082d, 0xff, 0x80},
        {0x082e, 0xff, 0x00},
        {0x0820, 0xff, 0xff}}},
      {"the coins", {{3, 0x80}}, {}, {{0x0840, 0xc0, 0x80}, {0x0b7f, 0xc0, 0x80}}}}},
    {"superbug",
     {{"a bit of each port an address, gear 1, steering and direction 0",
       {{0, 0x22}, {1, 0x88}},
       {},
       {{0x0200, 0xff, 0x00},
        {0x0201, 0xff, 0x81},
        {0x0202, 0xff, 0x81},
        {0x0203, 0xff, 0x80},
        {0x0205, 0xff, 0x01},
        {0x0206, 0xff, 0x00},
        {0x0207, 0xff, 0x80}}},
      {"the switches two an address",
       {{4, 0x9c}},
       {},
       {{0x0240, 0xff, 0x00}, {0x0241, 0xff, 0x03}, {0x0242, 0xff, 0x01}, {0x0243, 0xff, 0x02}}}}},
    {"firetrk",
     {{"a bit of each port an address after a steering reset",
       {{1, 0x32}, {2, 0x49}, {3, 0x90}},
       {{0x10a0, 0}},
       {{0x1800, 0xc1, 0x40},
        {0x1801, 0xc1, 0x01},
        {0x1802, 0xc1, 0x80},
        {0x1803, 0xc1, 0xc0},
        {0x1804, 0xc1, 0x81},
        {0x1806, 0xc1, 0x40},
        {0x1807, 0xc1, 0x80}}},
      {"the coinage and one pair more",
       {{0, 0x36}},
       {},
       {{0x1c00, 0xff, 0x08}, {0x1c01, 0xff, 0x0b}, {0x1c02, 0xff, 0x09}}}}},
};

TEST(AtariVectorPortsProbe, EachPortWhereItsHandlerReadsIt) {
    for (const PortBoard& b : port_boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const PortCase& c : b.cases) {
            SCOPED_TRACE(c.what);
            for (const auto& [port, value] : c.ports) set_port(port, value);
            write_all(board, c.writes);
            for (const Read& r : c.reads) {
                EXPECT_EQ(board.read(r.address, r.cpu) & r.mask, r.value) << std::hex << r.address;
            }
        }
    }
}

// --- The EAROM ---------------------------------------------------------------------------------

// Each board's three windows: a write sets the address and data latches, a control byte with bit
// 0 fetches the addressed cell into the data latch, one with bits 2 and 3 both set stores the data
// latch's byte, and a read anywhere in the read window gives the data latch.
struct EaromWiring {
    const char* game;
    u32 read, write, control;
};

const EaromWiring earom_wirings[] = {
    {"astdelux", 0x2c40, 0x3200, 0x3a00}, {"bwidow", 0x7000, 0x8940, 0x8900},
    {"gravitar", 0x7000, 0x8940, 0x8900}, {"spacduel", 0x0a00, 0x0f00, 0x0e80},
    {"redbaron", 0x1820, 0x1820, 0x180c}, {"tempest", 0x6050, 0x6000, 0x6040},
};

struct EaromStep {
    const char* what;
    std::vector<std::pair<u8, u8>> writes;  // (cell, data) through the write window
    std::vector<u8> controls;               // then these control bytes
    u8 read;                                // then the read window
};

const EaromStep earom_steps[] = {
    {"before any fetch, the last byte written", {{5, 0x9c}}, {}, 0x9c},
    {"a store keeps its byte in the latch", {{5, 0xc3}}, {0x0c}, 0xc3},
    {"the stored cell fetched back unchanged", {{6, 0x11}, {5, 0x00}}, {0x01}, 0xc3},
    {"bits 2 or 3 alone store nothing", {{5, 0x44}}, {0x04, 0x08}, 0x44},
    {"so the cell still holds its byte", {{5, 0x00}}, {0x01}, 0xc3},
    {"a fetch and store together write the cell back", {{5, 0x77}}, {0x0d}, 0xc3},
    {"which the next fetch finds", {{5, 0x00}}, {0x01}, 0xc3},
};

TEST(AtariVectorEaromProbe, EachWiringFetchesAndStoresAsItsControlBitsSay) {
    for (const EaromWiring& w : earom_wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        for (const EaromStep& step : earom_steps) {
            SCOPED_TRACE(step.what);
            for (const auto& [cell, data] : step.writes) board.write(w.write + cell, data);
            for (const u8 control : step.controls) board.write(w.control, control);
            EXPECT_EQ(board.read(w.read), step.read);
        }
    }
}

// --- Interrupts a frame -------------------------------------------------------------------------

// NMIs while "Service Mode" is off (the default): Asteroids 4 a frame, Lunar Lander and Battle
// Zone 6, Red Baron 4; IRQ 0 held 4 times a frame on the colour boards, once on the
// black-and-white boards; none on Cops'n Robbers.
const InterruptCount interrupt_counts[] = {
    {"asteroid", "035143.02", 0x800, 0, 4},   {"llander", "034569.02", 0x800, 0, 6},
    {"bzone", "036409.01", 0x800, 0, 6},      {"redbaron", "036995.01e", 0x800, 0, 4},
    {"bwidow", "136017.106", 0x1000, 0, 4},   {"gravitar", "136010.306", 0x1000, 0, 4},
    {"spacduel", "136006.105", 0x1000, 0, 4}, {"tempest", "136002.222", 0x800, 0, 4},
    {"sprint2", "6405sp2.e1", 0x800, 0, 1},   {"sprint1", "6443-01.e1", 0x800, 0, 1},
    {"nitedrvr", "6570-01.f2", 0x800, 0, 1},  {"dominos", "7438-02.e1", 0x800, 0, 1},
    {"copsnrob", "5771.b7", 0x200, 0, 0},
};

TEST(AtariVectorBoardProbe, EachBoardsInterruptsAFrame) {
    expect_interrupt_counts(interrupt_counts);
}

// --- Battle Zone's and Red Baron's sound generators ------------------------------------------

// Heard with the CPU held, at the custom stream's level of 50. Red Baron's crash at volume 15 is
// the resistor ladder's 32767 x 6280 / (6280 + 1 / (1/8200 + 1/3900 + 1/2200 + 1/1000)) = 30148,
// times 35 / 100 = 10551, on the noise's ones and nothing (volume 0's entry) on its zeros; its
// squeal adds 13106 while it is on. Battle Zone's shell is decay[level] / 4, or / 3 loud, and
// nothing plays while latch bit 5 is clear.
struct GeneratorStep {
    const char* what;
    u8 latch;
    double lowest, highest;
};

const GeneratorStep redbaron_steps[] = {
    {"silent at the start", 0x00, 0, 0},
    {"the crash at full volume", 0xf0, 0, 10551 / 2.0},
    {"the squeal alone", 0x02, 0, 13106 / 2.0},
};

TEST(AtariVectorSoundProbe, RedBaronsCrashAndSquealAtTheirLevels) {
    BoardRig board("redbaron");
    const Hearing hearing;
    for (const GeneratorStep& step : redbaron_steps) {
        SCOPED_TRACE(step.what);
        board.write(0x1808, step.latch);
        const Waveform played = hearing.next(board, 6);
        EXPECT_NEAR(played.lowest(), step.lowest, 2 + step.lowest / 100);
        EXPECT_NEAR(played.highest(), step.highest, 2 + step.highest / 100);
    }
}

TEST(AtariVectorSoundProbe,
     BattleZonesShellAndExplosionAreLouderByFourThirdsAndSilentWithoutBitFive) {
    {
        BoardRig board("bzone");
        const Hearing hearing;
        // Before the first write only the shell's resting level decay[0] / 4 = 2 plays, halved.
        EXPECT_LE(hearing.next(board, 6).highest(), 1) << "at the start";
        board.write(0x1840, 0x03);
        EXPECT_TRUE(hearing.next(board, 6).is_silent()) << "the shell without bit 5";
    }
    // The shell on bits 0 and 1, the explosion on bits 2 and 3, each held at full while its
    // trigger bit is set; each on a board of its own, so that the other is not still decaying.
    for (const auto& [quiet_latch, loud_latch] : {std::pair{0x21, 0x23}, {0x24, 0x2c}}) {
        SCOPED_TRACE(quiet_latch);
        BoardRig board("bzone");
        const Hearing hearing;
        board.write(0x1840, u8(quiet_latch));
        const double quiet = hearing.next(board, 6).highest();
        board.write(0x1840, u8(loud_latch));
        const double loud = hearing.next(board, 6).highest();
        EXPECT_GT(quiet, 1000);
        EXPECT_NEAR(loud / quiet, 4.0 / 3, 0.03);
    }
}

// --- Pictures ---------------------------------------------------------------------------------

std::vector<u8> bytes_at(size_t size, std::initializer_list<std::pair<u32, u8>> bytes) {
    std::vector<u8> rom(size, 0);
    for (const auto& [at, byte] : bytes) rom[at] = byte;
    return rom;
}

// Flyball's pitcher is held in even and odd bytes of two ROMs, its characters in plain ones.
RomFiller flyball_graphics() {
    const RomFiller characters =
        graphics_with({{REGION_TYPE_GFX1, 0x10, {0xa1, 0x40}}, {REGION_TYPE_GFX1, 0x41f, {0x80}}});
    const RomFiller pitcher = paired_graphics_with({{REGION_TYPE_GFX2, 0x20, {0x80, 0x00}}});
    return [=](const RomFile& file, std::span<u8> bytes) {
        (file.region->region == REGION_TYPE_GFX2 ? pitcher : characters)(file, bytes);
    };
}

std::vector<VideoBoard> raster_boards() {
    return {
        // Characters: x offsets 4-7 are bits 3-0 of byte 8c + y for pixels 0-3, 4100-4103 the
        // same bits of the byte 0x200 on for 4-7; colour = bit 7 through {0, 1} and {0, 2}.
        {"dominos",
         graphics_with({{REGION_TYPE_GFX1, 8, {0xa5, 0x08}}, {REGION_TYPE_GFX1, 0x208, {0x3c}}}),
         {{"characters",
           {{0x0400 + 33, 0x01}, {0x0400 + 34, 0x81}},
           {{8, 8, 0},
            {9, 8, 1},
            {10, 8, 0},
            {11, 8, 1},
            {12, 8, 1},
            {13, 8, 1},
            {14, 8, 0},
            {15, 8, 0},
            {8, 9, 1},
            {16, 8, 0},
            {17, 8, 2}}}}},
        // Characters bit 7 leftmost, rows 16 pixels apart, white on black; a road marker 3 wide
        // and 16 - 12 tall; the bonnet x 0x40-0xbf, y 0xe8-0xff; "GEAR" at y 248, its A (code 1)
        // at x 16.
        {"nitedrvr",
         graphics_with({{REGION_TYPE_GFX1, 8, {0xa1, 0x40}},
                        {REGION_TYPE_GFX1, 0x0e * 8, {0x80}},
                        {REGION_TYPE_GFX1, 0x10 * 8, {0x80}}}),
         {{"characters",
           {{0x0200 + 33, 0x01}},
           {{8, 16, 1}, {9, 16, 0}, {10, 16, 1}, {14, 16, 0}, {15, 16, 1}, {9, 17, 1}, {8, 17, 0}}},
          {"a road marker and the bonnet",
           {{0x0400, 100}, {0x0410, 50}, {0x0420, 0x3c}},
           {{100, 50, 1},
            {102, 53, 1},
            {103, 50, 0},
            {100, 54, 0},
            {99, 50, 0},
            {0x40, 0xe8, 1},
            {0x3f, 0xe8, 0},
            {0xbf, 0xff, 1},
            {0xc0, 0xf0, 0}}},
          {"a marker of one pixel and one of none",
           {{0x0401, 150},
            {0x0411, 60},
            {0x0421, 0x1f},
            {0x0402, 170},
            {0x0412, 60},
            {0x0422, 0x00}},
           {{150, 60, 1}, {151, 60, 0}, {150, 61, 0}, {170, 60, 0}, {170, 70, 0}}},
          // The novice track's text from x 208, its first code 0x0e; pro's fourth, 0x10, would
          // show at x 232.
          {"the gear and track texts",
           {},
           {{16, 248, 1}, {17, 248, 0}, {18, 248, 1}, {208, 248, 1}, {232, 248, 0}}}}},
        // Characters bit 7 leftmost through {1, 0} and {1, 3}; cars 16 x 8, pixel x from bit
        // x mod 8 of byte x / 8 of each two-byte row, at (0xf0 - h, 0xf8 - v), their ones in the
        // car's colour ({1, 2} for car 2) and their zeros clear; the gear texts at y 240, their
        // A at x 216 (player 1, colour 1) and x 24 (player 2, colour 0).
        {"sprint2",
         patterned_rom_with({{"6396-01.p4", bytes_at(0x200, {{8, 0xa}, {9, 0x4}})},
                             {"6397-01.r4", bytes_at(0x200, {{8, 0x1}})},
                             {"6399-01.j6", bytes_at(0x200, {{17, 0x8}})},
                             {"6398-01.k6", bytes_at(0x200, {{16, 0x5}, {18, 0x2}})}}),
         {{"characters",
           {{0x0400 + 33, 0x01}, {0x0400 + 34, 0x81}},
           {{8, 8, 0}, {9, 8, 1}, {10, 8, 0}, {15, 8, 0}, {9, 9, 0}, {8, 9, 1}, {16, 8, 3}}},
          {"car 2",
           {{0x12, 0xf0 - 100}, {0x1c, 0xf8 - 120}, {0x1d, 0x08}},
           {{100, 120, 2}, {101, 120, 1}, {102, 120, 2}, {115, 120, 2}, {101, 121, 2}}},
          {"the gear texts", {}, {{216, 240, 3}, {217, 240, 1}, {24, 240, 0}, {25, 240, 1}}}}},
        // Sprint 1's gear text from x 96 in colour 1: its A at x 112.
        {"sprint1",
         patterned_rom_with({{"6396-01.p4", bytes_at(0x200, {{8, 0xa}})},
                             {"6397-01.r4", bytes_at(0x200, {})},
                             {"6399-01.j6", bytes_at(0x200, {})},
                             {"6398-01.k6", bytes_at(0x200, {})}}),
         {{"the gear text", {}, {{112, 240, 3}, {113, 240, 1}, {200, 240, 1}, {216, 240, 1}}}}},
        // Characters bit 7 leftmost at ((31 - column) x 8, row x 8); cars bit-reversed bytes,
        // car 3 at x 4 and car 0 mirrored at x 0xe4, both at y 256 - v; the truck's pixels from
        // bits 3-0 of the quarters at 96, 64, 32 and 0, at (0x80, 256 - n), or at (0x80, 0xe1 - n)
        // where
        // the position matches n + 31; a bullet at
        // (256 - column, line).
        {"copsnrob",
         graphics_with({{REGION_TYPE_GFX1, 8, {0xa1, 0x40}},
                        {REGION_TYPE_GFX2, 128, {0x05, 0x01, 0x00, 0xa0, 0x02}},
                        {REGION_TYPE_GFX3, 0, {0x08}},
                        {REGION_TYPE_GFX3, 96, {0x05, 0x08}}}),
         {{"characters",
           {{0x0c00 + 33, 0x01}},
           {{240, 8, 1}, {241, 8, 0}, {242, 8, 1}, {241, 9, 1}}},
          {"cars",
           {{0x0903, 1}, {0x0a03, 156}, {0x0900, 1}, {0x0a00, 156}},
           {{4, 100, 1},
            {5, 100, 0},
            {6, 100, 1},
            {12, 100, 1},
            {5, 101, 1},
            {228, 100, 1},
            {229, 100, 0},
            {230, 100, 1}}},
          {"the truck",
           {{0x0600, 4}, {0x0700 + 155, 1}},
           {{128, 156, 0}, {129, 156, 1}, {131, 156, 1}, {140, 156, 1}, {128, 157, 1}}},
          {"the truck at its second place",
           {{0x0600, 3}},
           {{128, 125, 0}, {129, 125, 1}, {131, 125, 1}, {129, 156, 0}}},
          {"a bullet",
           {{0x0800 + 56, 0x01}, {0x0800 + 120, 0x10}, {0x0800 + 130, 0x20}},
           {{200, 120, 1}, {200, 121, 0}, {200, 130, 0}}}}},
        // Tiles 8 x 16, bit 7 leftmost, stored bottom row first and right to left (column 1 of
        // row 0 at 511, column 0 at 480), bit 6 mirroring and bits 6-7 together adding 64 (code
        // 65's
        // last row on top); the
        // pitcher (picture XOR 0x0f) mirrored, its ones clear and its zeros pen 2, at (h, v - 31);
        // the ball 2 x 2 at (h - 1, v - 17).
        {"flyball",
         flyball_graphics(),
         {{"tiles",
           {{0x0d00 + 511, 0x01}, {0x0d00 + 510, 0x41}, {0x0d00 + 509, 0xc1}},
           {{8, 0, 1},
            {9, 0, 0},
            {10, 0, 1},
            {15, 0, 1},
            {9, 1, 1},
            {23, 0, 1},
            {22, 0, 0},
            {21, 0, 1},
            {16, 0, 1},
            {22, 1, 1},
            {31, 0, 1},
            {24, 15, 0}}},
          {"the pitcher and the ball",
           {{0x0801, 0x0e}, {0x0807, 100}, {0x0806, 131}, {0x0805, 50}, {0x0804, 67}},
           {{115, 100, 0},
            {114, 100, 2},
            {100, 100, 2},
            {99, 100, 0},
            {49, 50, 1},
            {50, 51, 1},
            {48, 50, 0},
            {51, 50, 0},
            {49, 52, 0}}}}},
        // Super Bug (seen as the game draws it): tiles 16 x 16 row by row, pixel x from bit
        // x mod 4 of byte x / 4 of each four-byte row, colour code data >> 6 OR (data AND 0x18)
        // giving pens 2c and 2c + 1; the car at (0x70, 0x68), pixel x of car n from bit 3 - n of
        // byte 32y + x (car B: 32x + y), picture (latch AND 3) XOR 3, mirrored by bit 2; the
        // score characters at x 240 and 0, rows 16 apart, pixel 0 from bit 3 of byte 1 and
        // pixel 15 from bit 0 of byte 0.
        {"superbug",
         graphics_with({{REGION_TYPE_GFX2, 64, {0x05, 0x08, 0x00, 0x00, 0x02}},
                        {REGION_TYPE_GFX2, 9 * 64, {0x01}},
                        {REGION_TYPE_GFX3, 0, {0x00, 0x00, 0x01}},
                        {REGION_TYPE_GFX1, 64, {0x01, 0x08, 0x04}}}),
         {{"a tile",
           {{0x0500 + 17, 0x41}},
           {{16, 16, 3}, {17, 16, 2}, {18, 16, 3}, {23, 16, 3}, {17, 17, 3}, {16, 17, 2}}},
          {"car A", {{0x0180, 0x00}}, {{0x72, 0x68, 65}, {0x70, 0x6a, 0}}},
          {"car A mirrored", {{0x0180, 0x04}}, {{0x8d, 0x68, 65}, {0x72, 0x68, 0}}},
          {"car B", {{0x0180, 0x10}}, {{0x70, 0x6a, 65}, {0x72, 0x68, 0}}},
          {"the score characters",
           {{0x0400 + 1, 0x01}, {0x0400 + 18, 0x01}},
           {{240, 16, 65}, {241, 16, 64}, {245, 16, 65}, {255, 16, 65}, {0, 32, 65}}},
          // Data 0x49: code 9, colour 1 | 8 = 9; blinking, colour 0 | 8; flashing, OR 4.
          {"colour code 9", {{0x0500 + 18, 0x49}}, {{32, 16, 19}, {33, 16, 18}}},
          {"blinking", {{0x01e0, 0}}, {{32, 16, 17}, {33, 16, 16}}},
          {"and flashing, the car in colour 1",
           {{0x0264, 0}},
           {{32, 16, 25}, {33, 16, 24}, {0x70, 0x6a, 67}}}}},
        // Fire Truck: tiles 16 x 16 bit 7 leftmost at (16c - h, 16r - v), colour d >> 6 through
        // (background, foreground) {1, 0}; the score characters at x 0 and 240, pixel 0 from bit
        // 3 of byte 3 and pixel 4 from bit 3 of byte 0, in {0, 3}; the trailer at (0xd0 - h,
        // 0xd0 - v), or mirrored at h - 0x2f; the cab at (0x7c, 0x78), pixel 4 from bit 3 of
        // byte 1; both in the foreground pen 3 of colour 7.
        {"firetrk",
         graphics_with({{REGION_TYPE_GFX2, 32, {0xa1, 0x00, 0x40}},
                        {REGION_TYPE_GFX1, 64, {0x08, 0x00, 0x00, 0x08}},
                        {REGION_TYPE_GFX3, 0, {0x80, 0x01}},
                        {REGION_TYPE_GFX4, 0, {0x08, 0x08}}}),
         {{"a tile",
           {{0x0800 + 17, 0x41}},
           {{16, 16, 0}, {17, 16, 1}, {18, 16, 0}, {23, 16, 0}, {17, 17, 0}, {16, 17, 1}}},
          {"scrolled",
           {{0x0800 + 34, 0x41}, {0x1020, 16}},
           {{16, 32, 0}, {17, 32, 1}, {18, 32, 0}}},
          {"a score character", {{0x0001, 0x01}}, {{0, 16, 3}, {1, 16, 0}, {4, 16, 3}}},
          {"the trailer and the cab",
           {{0x14a0, 0x00}, {0x1460, 0xd0 - 0x10}, {0x1480, 0xd0 - 0x40}, {0x1080, 0x00}},
           {{0x10, 0x40, 3},
            {0x11, 0x40, 0},
            {0x1f, 0x40, 3},
            {0x7c, 0x78, 3},
            {0x7d, 0x78, 0},
            {0x80, 0x78, 3}}},
          {"the trailer mirrored", {{0x14a0, 0x08}, {0x1460, 0x50}}, {{0x60, 0x40, 3}}},
          // Flashing: the tile in colour 1 + 4 ({2, 3}), the score characters in colour 3
          // ({3, 0}), the cab over the playfield's colour 4 ({3, 3}) in colour 3's foreground.
          {"flashing",
           {{0x1020, 0}, {0x14c0, 0x04}},
           {{16, 16, 3}, {17, 16, 2}, {0, 16, 0}, {1, 16, 3}, {0x7c, 0x78, 0}, {0x7d, 0x78, 3}}}}},
    };
}

TEST(AtariVectorVideoProbe, LayoutsPlacesAndPens) { expect_pictures(raster_boards()); }

// The fixed pens. Super Bug's greys: bit 1 adds 0x5b and bit 2 0xa4 while bit 0 is clear, and
// bit 3 inverts.
const ColourBoard raster_colours[] = {
    {"dominos", {{{}, {{0, grey(0x80)}, {1, grey(0)}, {2, grey(0xff)}, {3, grey(0x55)}}}}},
    {"nitedrvr", {{{}, {{0, grey(0)}, {1, grey(0xff)}, {2, grey(0x55)}, {3, grey(0x80)}}}}},
    {"sprint2", {{{}, {{0, grey(0)}, {1, grey(0x55)}, {2, grey(0x80)}, {3, grey(0xff)}}}}},
    {"copsnrob", {{{}, {{0, grey(0)}, {1, grey(0xff)}}}}},
    {"flyball", {{{}, {{0, grey(0x3f)}, {1, grey(0xff)}, {2, grey(0xff)}, {3, grey(0)}}}}},
    {"firetrk", {{{}, {{0, grey(0)}, {1, grey(0x55)}, {2, grey(0xaa)}, {3, grey(0xff)}}}}},
    {"superbug",
     {{{},
       {{1, grey(0)},
        {2, grey(0x5b)},
        {4, grey(0xa4)},
        {6, grey(0xff)},
        {9, grey(0xff)},
        {10, grey(0xa4)},
        {12, grey(0x5b)},
        {14, grey(0)},
        {64, grey(0)},
        {65, grey(0xff)},
        {66, grey(0xff)},
        {67, grey(0)}}}}},
};

TEST(AtariVectorVideoProbe, TheFixedPensFromTheStart) { expect_colours(raster_colours); }

// --- After a state load ---------------------------------------------------------------------

// What the saved run's writes filled comes back with the state: a bank points where it pointed,
// a page exchange knows which way round the pages are, a latched gear, track or byte is the saved
// one. The decoders take their gear and track from the ports as they are read.
struct StateStep {
    std::vector<std::pair<int, u16>> ports;  // set, read through `reads`, and set back to 0
    std::vector<Write> writes;
    std::vector<Read> reads;
};

struct StateCase {
    const char* what;
    const char* game;
    StateStep saved, after;
    std::vector<Write> then;  // after the load
    std::vector<Read> reads;
};

// Marks each bank's first byte with its place: Star Wars' 0x6000 and 0x10000 (and the Empire's
// 0xa000 and 0x1c000), Major Havoc's ROM pages at 0x10000 and 0x14000.
void marked_banks(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    size_t i = 0;
    for (const RomModule& chunk : file.chunks) {
        for (const u32 at : {0x6000u, 0xa000u, 0x10000u, 0x14000u, 0x1c000u}) {
            if (at >= chunk.offset && at < chunk.offset + chunk.length) {
                bytes[i + at - chunk.offset] = u8(at >> 12);
            }
        }
        i += chunk.length;
    }
}

const StateCase state_cases[] = {
    {"Asteroids' pages and which way round they are",
     "asteroid",
     {{}, {{0x0210, 0x11}, {0x0310, 0x22}, {0x3200, 0x04}}, {}},
     {{}, {{0x3200, 0x00}}, {}},
     {{0x3200, 0x00}},
     {{0x0210, 0xff, 0x11}, {0x0310, 0xff, 0x22}}},
    {"Asteroids Deluxe's",
     "astdelux",
     {{}, {{0x0210, 0x11}, {0x0310, 0x22}, {0x3c04, 0x80}}, {}},
     {{}, {{0x3c04, 0x00}}, {}},
     {{0x3c04, 0x00}},
     {{0x0210, 0xff, 0x11}, {0x0310, 0xff, 0x22}}},
    {"Star Wars' bank",
     "starwars",
     {{}, {{0x4684, 0x80}}, {}},
     {{}, {{0x4684, 0x00}}, {}},
     {},
     {{0x6000, 0xff, 0x10}}},
    {"Star Wars' command to the sound CPU",
     "starwars",
     {{}, {{0x4400, 0x5a}}, {}},
     {{}, {}, {{0x0800, 0, 0, 1}}},
     {},
     {{0x1080, 0x80, 0x80, 1}, {0x0800, 0xff, 0x5a, 1}}},
    {"Major Havoc's paged ROM and RAM",
     "mhavoc",
     {{}, {{0x1740, 0x02}, {0x1780, 0x01}, {0x0200, 0x99}}, {}},
     {{}, {{0x1740, 0x00}, {0x1780, 0x00}, {0x0200, 0x33}}, {}},
     {},
     {{0x2000, 0xff, 0x14}, {0x0200, 0xff, 0x99}}},
    {"Sprint 2's gears",
     "sprint2",
     {{{1, 0x24}}, {}, {{0x0818, 0, 0}}},
     {{{1, 0x11}}, {}, {{0x0818, 0, 0}}},
     {},
     {{0x081c, 0xff, 0x00}, {0x081b, 0xff, 0x00}}},
    {"Night Driver's gear and track",
     "nitedrvr",
     {{{2, 0x40}, {4, 0x40}}, {}, {{0x0602, 0, 0}, {0x0800, 0, 0}}},
     {{{2, 0x10}, {4, 0x10}}, {}, {{0x0602, 0, 0}, {0x0800, 0, 0}}},
     {},
     {{0x0602, 0xff, 0xb0}, {0x0804, 0xff, 0x00}, {0x0805, 0xff, 0x00}}},
    {"Flyball's zero page",
     "flyball",
     {{}, {{0x0042, 0x5a}}, {}},
     {{}, {{0x0042, 0x00}}, {}},
     {},
     {{0x0142, 0xff, 0x5a}}},
};

void take(BoardRig& board, const StateStep& step) {
    for (const auto& [port, value] : step.ports) set_port(port, value);
    write_all(board, step.writes);
    for (const Read& r : step.reads) board.read(r.address, r.cpu);
    for (const auto& [port, value] : step.ports) set_port(port, 0);
}

TEST(AtariVectorStatesProbe, ALoadedStateHoldsWhatTheSavedRunsWritesFilled) {
    for (const StateCase& c : state_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, marked_banks);
        take(board, c.saved);
        const std::vector<u8> image = state_image_save();
        take(board, c.after);
        ASSERT_TRUE(state_image_load(image));
        write_all(board, c.then);
        for (const Read& r : c.reads) {
            EXPECT_EQ(board.read(r.address, r.cpu) & r.mask, r.value) << std::hex << r.address;
        }
    }
}

// The players' pages: the bank bit (Asteroids' bit 2 at 0x3200, Asteroids Deluxe's bit 7 at
// 0x3c04) exchanges 0x0200-0x02ff with 0x0300-0x03ff, from their first bytes to their last, and
// nothing beside them; the latch's other bits exchange nothing.
TEST(AtariVectorBoardProbe, TheBankBitExchangesThePagesToTheirEnds) {
    struct Case {
        const char* game;
        u32 latch;
        u8 others, bank;
    };
    constexpr u32 places[] = {0x01ff, 0x0200, 0x02ff, 0x0300, 0x03ff, 0x0400};
    const auto exchanged = [](u32 at) {
        return at >= 0x0200 && at <= 0x02ff   ? at + 0x100
               : at >= 0x0300 && at <= 0x03ff ? at - 0x100
                                              : at;
    };
    for (const Case& c :
         {Case{"asteroid", 0x3200, 0xfb, 0x04}, Case{"astdelux", 0x3c04, 0x7f, 0x80}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const u32 at : places) board.write(at, u8(at * 7 + 3));
        board.write(c.latch, c.others);
        for (const u32 at : places) EXPECT_EQ(board.read(at), u8(at * 7 + 3)) << std::hex << at;
        board.write(c.latch, c.bank);
        for (const u32 at : places) {
            EXPECT_EQ(board.read(at), u8(exchanged(at) * 7 + 3)) << "exchanged, " << std::hex << at;
        }
    }
}

// --- After a reset ---------------------------------------------------------------------------

// Asteroids' reset puts its pages back and forgets the exchange; Asteroids Deluxe's exchange
// survives with the memory it describes. Star Wars' reset restarts the random numbers but keeps
// its bank and the mailbox; Major Havoc's chooses the first pages and clears the mailbox flags.
// The gear decoders keep their gears.
struct ResetCase {
    const char* what;
    const char* game;
    StateStep before;
    std::vector<Read> reads;
    std::vector<Write> then;  // after the reads
    std::vector<Read> then_reads;
    int cpus = 1;
};

const ResetCase reset_cases[] = {
    {"Asteroids' pages",
     "asteroid",
     {{}, {{0x0210, 0x11}, {0x0310, 0x22}, {0x3200, 0x04}}, {}},
     {{0x0210, 0xff, 0x11}, {0x0310, 0xff, 0x22}},
     {{0x3200, 0x04}},
     {{0x0210, 0xff, 0x22}}},
    {"Asteroids Deluxe's pages",
     "astdelux",
     {{}, {{0x0210, 0x11}, {0x0310, 0x22}, {0x3c04, 0x80}}, {}},
     {{0x0210, 0xff, 0x22}, {0x0310, 0xff, 0x11}},
     {{0x3c04, 0x00}},
     {{0x0210, 0xff, 0x11}}},
    {"Star Wars' random numbers, bank and mailbox",
     "starwars",
     {{}, {{0x4684, 0x80}, {0x4400, 0x5a}}, {{0x4703, 0, 0}, {0x4703, 0, 0}}},
     {{0x4703, 0xff, 0x66}, {0x6000, 0xff, 0x10}, {0x1080, 0x80, 0x80, 1}, {0x0800, 0xff, 0x5a, 1}},
     {},
     {},
     2},
    {"Major Havoc's pages and mailbox flags",
     "mhavoc",
     {{}, {{0x1600, 0x08}, {0x1740, 0x02}, {0x1780, 0x01}, {0x0200, 0x99}, {0x5000, 0x77, 1}}, {}},
     {{0x2000, 0xff, 0x10}, {0x1200, 0x0c, 0x00}, {0x2800, 0x03, 0x00, 1}},
     {{0x1780, 0x01}},
     {{0x0200, 0xff, 0x99}},
     2},
    {"Sprint 2's gears",
     "sprint2",
     {{{1, 0x24}}, {}, {{0x0818, 0, 0}}},
     {{0x081c, 0xff, 0x00}, {0x081b, 0xff, 0x00}}},
    {"the Empire's banks, set back by its reset",
     "esb",
     {{}, {{0x4684, 0x80}}, {}},
     {{0x6000, 0xff, 0x06}, {0xa000, 0xff, 0x0a}},
     {{0x4684, 0x80}},
     {{0x6000, 0xff, 0x10}, {0xa000, 0xff, 0x1c}},
     2},
};

TEST(AtariVectorResetProbe, AResetLeavesWhatItsStepsLeave) {
    for (const ResetCase& c : reset_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, marked_banks);
        const Hearing held(c.cpus);
        take(board, c.before);
        request_machine_reset();
        board.run_frames(1);
        for (const Read& r : c.reads) {
            EXPECT_EQ(board.read(r.address, r.cpu) & r.mask, r.value) << std::hex << r.address;
        }
        write_all(board, c.then);
        for (const Read& r : c.then_reads) {
            EXPECT_EQ(board.read(r.address, r.cpu) & r.mask, r.value) << std::hex << r.address;
        }
    }
}

// --- The discrete sound ----------------------------------------------------------------------

// Each board's node table worked out by hand, heard with the CPU held. Asteroids: the extra-life
// tone a 3 kHz sine of amplitude 100 and the thump a 90 Hz square of 100 at 33 % duty (data 0x10:
// frequency 15 x 14/3 + 20, duty 0 x 11/3 + 33), both times the output gain of 40. Lunar Lander:
// the 3 kHz and 6 kHz tones' sines of 32767 / 8. Fire Truck: the extended-play tone a 5870 Hz
// square of 4691, times 6.5535. The engine plays its output node as a left and a right channel,
// and a mono mix takes both: twice the node's value, up to full scale.
constexpr double both_sides(double level) { return std::clamp(2 * level, -32767.0, 32767.0); }

struct DiscreteStep {
    const char* what;
    std::vector<Write> writes;
    double lowest, highest, hertz;
    double pitch_tolerance = 0.03;  // a warbling tone is measured over 30 frames
};

struct DiscreteBoard {
    const char* game;
    std::vector<DiscreteStep> steps;
};

const DiscreteBoard discrete_boards[] = {
    {"asteroid",
     {{"at rest", {}, 0, 0, 0},
      {"the extra-life tone", {{0x3c05, 0x80}}, both_sides(-4000), both_sides(4000), 3000},
      {"the thump", {{0x3c05, 0x00}, {0x3a00, 0x10}}, 0, both_sides(4000), 90},
      {"the thump off", {{0x3a00, 0x00}}, 0, 0, 0},
      // The large saucer: a sine of 100 at 2500 Hz warbling by 1000 at 7 Hz; the small one
      // (size select 1, a value of 1 and not of the data's bit 7) 1000 Hz lower, at 3 Hz.
      {"the large saucer", {{0x3c00, 0x80}}, both_sides(-4000), both_sides(4000), 2500, 0.15},
      {"the small saucer", {{0x3c02, 0x80}}, both_sides(-4000), both_sides(4000), 1500, 0.15}}},
    {"llander",
     {{"at rest", {}, 0, 0, 0},
      {"the 3 kHz tone", {{0x3c00, 0x10}}, both_sides(-4096), both_sides(4096), 3000},
      {"the 6 kHz tone", {{0x3c00, 0x20}}, both_sides(-4096), both_sides(4096), 6000}}},
    {"firetrk",
     {{"at rest", {}, 0, 0, 0},
      {"the extended-play tone", {{0x14e0, 0x00}}, 0, both_sides(4691 * 6.5535), 5870},
      {"and off", {{0x14e0, 0x01}}, 0, 0, 0}}},
};

TEST(AtariVectorSoundProbe, EachDiscreteTableAtItsLevelsAndPitches) {
    for (const DiscreteBoard& b : discrete_boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const Hearing hearing;
        for (const DiscreteStep& step : b.steps) {
            SCOPED_TRACE(step.what);
            write_all(board, step.writes);
            const Waveform played = hearing.next(board, step.pitch_tolerance > 0.03 ? 30 : 12);
            EXPECT_NEAR(played.lowest(), step.lowest, 2 + std::abs(step.lowest) / 50);
            EXPECT_NEAR(played.highest(), step.highest, 2 + step.highest / 50);
            if (step.hertz > 0) {
                EXPECT_NEAR(played.pitch(), step.hertz, step.hertz * step.pitch_tolerance);
            }
        }
    }
}

// --- The vector generators on each board -------------------------------------------------------

// A list written where each board's CPU writes it and started through its own address: from the
// centre (or, on the digital generator, an absolute place) a line 100 units right and one 100 up.
// The analog lists scale by 0xff00 / 0x10000 (SCAL 0x7000). Where the lines land in the
// monitor's own pixels (640 x 480, or 360 x 480 turned on Tempest and Quantum): x times the
// width over the visible area's width and y times the height over its height; the turned boards
// exchange x and y themselves, which undoes the cabinet's exchange, and the cabinet's flip turns
// y over. Each bound is the hand value truncated, give or take a pixel.
struct Extent {
    int min_x, max_x, min_y, max_y;
};

struct VectorWiring {
    const char* what;
    const char* game;
    std::vector<Write> setup;  // colour RAM, mirrors
    u32 ram, go, reset;
    std::vector<u16> list;
    Extent lit;
    bool big_endian = false;
    bool words = false;
    int cpus = 1;
};

std::vector<u16> analog_list(u16 status) {
    return {0x8000, 0x7000, status, 0x0000, 0xe064, 0x0064, 0xe000, 0x2000};
}

const VectorWiring vector_wirings[] = {
    // LABS to (500, 950 - 500), a dark vector there (LABS itself draws nothing, and the beam
    // would come from where it was); x 500 and 600 of 1040 -> 307.7, 369.2; y 450, 350 of 880 ->
    // 245.5, 190.9.
    {"digital",
     "asteroid",
     {},
     0x4000,
     0x3000,
     0,
     {0xa1f4, 0x01f4, 0x9000, 0x0000, 0x9000, 0xc064, 0x9064, 0xc000, 0xb000},
     {307, 369, 190, 245}},
    // Centre (240, 220) of 480 x 440: x 240 to 339.6, y 220 to 120.4.
    {"Black Widow",
     "bwidow",
     {},
     0x2000,
     0x8840,
     0x8880,
     analog_list(0x6004),
     {320, 452, 131, 240}},
    // Centre (270, 200) of 540 x 400.
    {"Space Duel",
     "spacduel",
     {},
     0x2000,
     0x0c80,
     0x0d80,
     analog_list(0x6004),
     {320, 438, 120, 240}},
    // Centre (290, 200) of 580 x 400, a line 150 up to 50.6: colour 0 clips it at y 80.
    {"Battle Zone in colour 0",
     "bzone",
     {},
     0x2000,
     0x1200,
     0x1600,
     {0x8000, 0x7000, 0x6000, 0x0000, 0xe064, 0x0096, 0xe000, 0x2000},
     {320, 429, 96, 240}},
    {"Battle Zone in colour 1",
     "bzone",
     {},
     0x2000,
     0x1200,
     0x1600,
     {0x8000, 0x7000, 0x6001, 0x0000, 0xe064, 0x0096, 0xe000, 0x2000},
     {320, 429, 60, 240}},
    // Centre (260, 200) of 520 x 400.
    {"Red Baron",
     "redbaron",
     {},
     0x2000,
     0x1200,
     0x1600,
     analog_list(0x6001),
     {320, 442, 120, 240}},
    // Centre (275, 290) of 550 x 580 on 360 x 480: x 180 to 245.2; y 290 to 190.4 turned over,
    // 479 - 240 to 479 - 157.6. Bit 3 of the coin latch mirrors x (359 - x), bit 4 y.
    {"Tempest",
     "tempest",
     {{0x0801, 0x00}, {0x4000, 0x00}},
     0x2000,
     0x4800,
     0x5800,
     analog_list(0x6801),
     {180, 245, 239, 321}},
    // Before the first write of the coin latch the cabinet's exchange stands alone: x from y,
    // 290 to 190.4 of 580 -> 180 to 118.2, and y turned over from x, 479 - 240 to 479 - 326.9.
    {"Tempest before its coin latch",
     "tempest",
     {{0x0801, 0x00}},
     0x2000,
     0x4800,
     0x5800,
     analog_list(0x6801),
     {118, 180, 152, 239}},
    {"Tempest mirrored in x",
     "tempest",
     {{0x0801, 0x00}, {0x4000, 0x08}},
     0x2000,
     0x4800,
     0x5800,
     analog_list(0x6801),
     {113, 179, 239, 321}},
    {"Tempest mirrored in y",
     "tempest",
     {{0x0801, 0x00}, {0x4000, 0x10}},
     0x2000,
     0x4800,
     0x5800,
     analog_list(0x6801),
     {180, 245, 157, 240}},
    // Centre (125, 140) of 250 x 280, big-endian words.
    {"Star Wars",
     "starwars",
     {},
     0x0000,
     0x4600,
     0x4620,
     analog_list(0x64ff),
     {320, 575, 69, 240},
     true,
     false,
     2},
    // Centre (150, 130) of 300 x 260; STAT bit 10 turns x round.
    {"Major Havoc",
     "mhavoc",
     {{0x1401, 0x00}},
     0x4000,
     0x1640,
     0x16c0,
     analog_list(0x6001),
     {320, 532, 56, 240},
     false,
     false,
     2},
    {"Major Havoc flipped in x",
     "mhavoc",
     {{0x1401, 0x00}},
     0x4000,
     0x1640,
     0x16c0,
     analog_list(0x6401),
     {107, 320, 56, 240},
     false,
     false,
     2},
    // Centre (290, 250) of 580 x 500.
    {"Alpha One",
     "alphaone",
     {{0x10e1, 0x00}},
     0x4000,
     0x10a4,
     0x10ac,
     analog_list(0x6001),
     {320, 429, 144, 240}},
    // Centre (300, 450) of 600 x 900 on 360 x 480, once the LED latch's write has switched the
    // exchange on: x 180 to 239.8; y 479 - 240 to 479 - 186.9; bit 6 mirrors x.
    {"Quantum",
     "quantum",
     {{0x950002, 0x0000}, {0x958000, 0x0000}},
     0x800000,
     0x978000,
     0x968000,
     analog_list(0x6001),
     {180, 239, 239, 292},
     false,
     true},
    {"Quantum mirrored in x",
     "quantum",
     {{0x950002, 0x0000}, {0x958000, 0x0040}},
     0x800000,
     0x978000,
     0x968000,
     analog_list(0x6001),
     {119, 179, 239, 292},
     false,
     true},
};

Extent lit_extent() {
    const Bitmap& screen = *Machine->screen_bitmap;
    Extent lit{screen.width, -1, screen.height, -1};
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.row<u16>(y)[x] == 0) continue;
            lit = {std::min(lit.min_x, x), std::max(lit.max_x, x), std::min(lit.min_y, y),
                   std::max(lit.max_y, y)};
        }
    }
    return lit;
}

TEST(AtariVectorGeneratorProbe, EachBoardsListLandsWhereItsCoordinatesPutIt) {
    for (const VectorWiring& w : vector_wirings) {
        SCOPED_TRACE(w.what);
        BoardRig board(w.game);
        const Hearing held(w.cpus);
        write_all(board, w.setup, w.words);
        u32 at = w.ram;
        for (const u16 word : w.list) {
            if (w.words) {
                board.write<u16>(at, word);
            } else {
                board.write(at, u8(w.big_endian ? word >> 8 : word));
                board.write(at + 1, u8(w.big_endian ? word : word >> 8));
            }
            at += 2;
        }
        if (w.words) {
            if (w.reset) board.write<u16>(w.reset, 0);
            board.write<u16>(w.go, 0);
        } else {
            if (w.reset) board.write(w.reset, 0);
            board.write(w.go, 0);
        }
        board.draw();
        const Extent lit = lit_extent();
        EXPECT_NEAR(lit.min_x, w.lit.min_x, 1);
        EXPECT_NEAR(lit.max_x, w.lit.max_x, 1);
        EXPECT_NEAR(lit.min_y, w.lit.min_y, 1);
        EXPECT_NEAR(lit.max_y, w.lit.max_y, 1);
    }
}

// --- Sequences: the wheels, the mailboxes -----------------------------------------------------

// Each step sets wheels and ports, writes, runs frames with the CPUs held, then reads.
struct Step {
    const char* what;
    std::vector<std::pair<int, u16>> wheels;
    std::vector<Write> writes;
    std::vector<Read> reads;
    int frames = 0;
    std::vector<std::pair<int, u16>> ports = {};
};

struct Sequence {
    const char* game;
    std::vector<Step> steps;
    int cpus = 1;
};

// The wheels: Night Driver's and Sprint's deltas wrapped into -128..128 and divided by 4, one
// count of the accumulator a read (Night Driver 0xc0 forward, 0x80 back, then 0; Sprint 0x7f or
// 0x3f, kept until the steering reset's 0xff); Super Bug's sampled once a frame as a signed byte
// (+200 is -56: direction 0), its gear from port 3 only when one bit is set; Fire Truck's counted
// from the last steering reset, a change of 3 or less giving nothing. Star Wars' mailboxes and
// RIOT ports; Major Havoc's mailbox flags (the alpha's 0x08 and 0x04, the gamma's 0x02 and 0x01).
// Tempest's pots, each 0 while its port bit is 1 and 0xe4 while it is 0, once a scan has run;
// Quantum's, the port bit in bit 7.
const Sequence sequences[] = {
    {"nitedrvr",
     {{"the AC line's bit on every third read",
       {},
       {},
       {{0x0806, 0xff, 0x00}, {0x0806, 0xff, 0x00}, {0x0806, 0xff, 0x80}, {0x0806, 0xff, 0x00}}},
      {"a step of 4 forward", {{5, 4}}, {}, {{0x0603, 0xc0, 0xc0}, {0x0603, 0xc0, 0x00}}},
      {"and back", {{5, 0}}, {}, {{0x0603, 0xc0, 0x80}, {0x0603, 0xc0, 0x00}}},
      {"back past 0", {{5, 0xfc}}, {}, {{0x0603, 0xc0, 0x80}, {0x0603, 0xc0, 0x00}}},
      {"3 counts nothing", {{5, 0xff}}, {}, {{0x0603, 0xc0, 0x00}}}}},
    {"sprint2",
     {{"player 1 forward by 8",
       {{5, 8}},
       {},
       {{0x0880, 0xff, 0x7f}, {0x0880, 0xff, 0x7f}, {0x0880, 0xff, 0x7f}}},
      {"the steering reset", {}, {{0x0e00, 0}}, {{0x0880, 0xff, 0xff}}},
      {"back by 8", {{5, 0}}, {}, {{0x0880, 0xff, 0x3f}}},
      {"player 2 back by 4, from its own reset",
       {{6, 0xfc}},
       {{0x0e80, 0}},
       {{0x08c0, 0xff, 0x3f}, {0x0880, 0xff, 0x3f}}},
      {"player 2's reset alone", {}, {{0x0e80, 0}}, {{0x08c0, 0xff, 0xff}, {0x0880, 0xff, 0x3f}}}}},
    {"superbug",
     {{"at the start: direction 0, no steering", {}, {}, {{0x0202, 0x81, 0x81}}},
      {"a turn of +10 and gear 3",
       {{2, 10}},
       {},
       {{0x0202, 0x81, 0x00}, {0x0200, 0x80, 0x80}, {0x0201, 0x80, 0x00}},
       1,
       {{3, 0x04}}},
      {"the steering reset", {}, {{0x01a0, 0}}, {{0x0202, 0x81, 0x80}}},
      {"+200 reads as -56", {{2, 210}}, {}, {{0x0202, 0x81, 0x01}}, 1},
      {"gear 2", {}, {}, {{0x0200, 0x81, 0x01}, {0x0201, 0x80, 0x00}}, 1, {{3, 0x02}}},
      {"two gear buttons leave it", {}, {}, {{0x0200, 0x81, 0x01}}, 1, {{3, 0x03}}},
      {"gear 4", {}, {}, {{0x0200, 0x81, 0x00}, {0x0201, 0x80, 0x00}}, 1, {{3, 0x08}}}}},
    {"firetrk",
     {{"after the steering reset", {}, {{0x10a0, 0}}, {{0x1802, 0x81, 0x80}, {0x1803, 0x81, 0x80}}},
      {"the front wheel by 3", {{4, 0x83}}, {}, {{0x1802, 0x81, 0x80}}},
      {"by 8", {{4, 0x88}}, {}, {{0x1802, 0x81, 0x00}, {0x1803, 0x81, 0x80}}},
      {"the rear wheel back by 8",
       {{4, 0x80}, {5, 0x78}},
       {{0x10a0, 0}, {0x10a0, 0}},
       {{0x1803, 0x81, 0x80}}}}},
    {"starwars",
     {{"at the start",
       {},
       {},
       {{0x1080, 0xfb, 0x10, 1}, {0x4401, 0xff, 0x00}, {0x1084, 0xff, 0x00, 1}}},
      {"a command", {}, {{0x4400, 0x33}}, {{0x1080, 0xc0, 0x80, 1}, {0x0800, 0xff, 0x33, 1}}},
      {"read once", {}, {}, {{0x1080, 0xc0, 0x00, 1}, {0x0800, 0xff, 0x00, 1}}},
      {"a response",
       {},
       {{0x0000, 0x44, 1}},
       {{0x4401, 0xff, 0x40}, {0x1080, 0xc0, 0x40, 1}, {0x4400, 0xff, 0x44}, {0x4401, 0xff, 0x00}}},
      {"the data directions",
       {},
       {{0x1081, 0x0f, 1}, {0x1083, 0xf0, 1}, {0x1082, 0x5a, 1}, {0x1080, 0xff, 1}},
       {{0x1081, 0xff, 0x0f, 1},
        {0x1083, 0xff, 0xf0, 1},
        {0x1082, 0xff, 0x5a, 1},
        {0x1080, 0xfb, 0x1b, 1}}},
      {"the timer", {}, {{0x109f, 1, 1}}, {{0x1085, 0xff, 0x80, 1}, {0x1085, 0xff, 0x00, 1}}, 1},
      {"the sound reset",
       {},
       {{0x4400, 0x11}, {0x0000, 0x22, 1}, {0x46e0, 0}},
       {{0x1080, 0xc0, 0x00, 1}}}},
     2},
    {"mhavoc",
     {{"the alpha's byte",
       {},
       {{0x1600, 0x08}, {0x17c0, 0x5a}},
       {{0x2800, 0x03, 0x01, 1}, {0x1200, 0x0c, 0x00}},
       1},
      {"read by the gamma",
       {},
       {},
       {{0x3000, 0xff, 0x5a, 1}, {0x1200, 0x0c, 0x08}, {0x2800, 0x03, 0x00, 1}}},
      {"the gamma's byte",
       {},
       {{0x5000, 0x77, 1}},
       {{0x1200, 0x0c, 0x0c}, {0x2800, 0x03, 0x00, 1}}},
      {"read by the alpha",
       {},
       {},
       {{0x1000, 0xff, 0x77}, {0x2800, 0x03, 0x02, 1}, {0x1200, 0x0c, 0x08}}},
      {"the gamma held in reset",
       {},
       {{0x1600, 0x00}},
       {{0x1200, 0x0c, 0x00}, {0x2800, 0x03, 0x00, 1}}},
      {"the gamma's second 2 KB seen three times",
       {},
       {{0x1600, 0x08}, {0x0234, 0x11, 1}, {0x1234, 0x5a, 1}},
       {{0x0a34, 0xff, 0x5a, 1}, {0x1a34, 0xff, 0x5a, 1}, {0x0234, 0xff, 0x11, 1}}}},
     2},
    {"tempest",
     {{"POKEY 0's pots 4-7 and POKEY 1's",
       {},
       {{0x60cb, 0}, {0x60db, 0}},
       {{0x60c4, 0xff, 0xe4},
        {0x60c5, 0xff, 0x00},
        {0x60c6, 0xff, 0xe4},
        {0x60c7, 0xff, 0x00},
        {0x60d0, 0xff, 0x00},
        {0x60d1, 0xff, 0xe4},
        {0x60d2, 0xff, 0x00},
        {0x60d3, 0xff, 0xe4},
        {0x60d4, 0xff, 0x00},
        {0x60d5, 0xff, 0x00},
        {0x60d6, 0xff, 0xe4},
        {0x60d7, 0xff, 0xe4}},
       2,
       {{1, 0xa0}, {2, 0x35}}}}},
    {"quantum",
     {{"POKEY 0's pots and POKEY 1's",
       {},
       {{0x840017, 0}, {0x840037, 0}},
       {{0x840001, 0xff, 0x00},
        {0x840003, 0xff, 0x80},
        {0x840005, 0xff, 0x80},
        {0x840007, 0xff, 0x00},
        {0x840009, 0xff, 0x80},
        {0x84000b, 0xff, 0x00},
        {0x84000d, 0xff, 0x00},
        {0x84000f, 0xff, 0x80},
        {0x840021, 0xff, 0x80},
        {0x840023, 0xff, 0x00},
        {0x84002f, 0xff, 0x80}},
       2,
       {{1, 0x96}, {2, 0x81}}}}},
    // The analog selects: Red Baron's ALLPOT port 6 until latch bit 0 picks port 5; Bradley's
    // converter latching port 5 + offset; Star Wars' converter ports 4 and 5; Quantum's trackball
    // as (port 4 << 4) | port 3.
    {"redbaron",
     {{"port 6 at power-on", {{5, 0x60}, {6, 0xa0}}, {}, {{0x1818, 0xff, 0xa0}}},
      {"port 5 once latch bit 0 is set", {}, {{0x1808, 0x01}}, {{0x1818, 0xff, 0x60}}},
      {"and port 6 again", {}, {{0x1808, 0x00}}, {{0x1818, 0xff, 0xa0}}}}},
    {"bradley",
     {{"each channel", {{5, 0x50}, {6, 0x90}, {7, 0xb0}}, {{0x1849, 0}}, {{0x180a, 0xff, 0x90}}},
      {"the third", {}, {{0x184a, 0}}, {{0x180a, 0xff, 0xb0}}},
      {"offsets past the third leave it", {}, {{0x184b, 0}, {0x1850, 0}}, {{0x180a, 0xff, 0xb0}}},
      {"the first", {}, {{0x1848, 0}}, {{0x180a, 0xff, 0x50}}}}},
    {"starwars",
     {{"channel 0", {{4, 0x30}, {5, 0xc0}}, {{0x46c0, 0}}, {{0x4380, 0xff, 0x30}}},
      {"channel 1", {}, {{0x46c1, 0}}, {{0x4380, 0xff, 0xc0}}}},
     2},
    {"quantum", {{"the trackball", {{3, 0x05}, {4, 0x0a}}, {}, {{0x940001, 0xff, 0xa5}}}}},
    // The math box at each board's window: R2 = 100 and R3 = 40 loaded a byte at a time (a load
    // gives the register's value), then the distance 100 + 40 / 4 + 40 / 8 = 115.
    {"bzone",
     {{"a load", {}, {{0x1864, 100}, {0x1865, 1}}, {{0x1810, 0xff, 0x64}, {0x1818, 0xff, 0x01}}},
      {"the distance",
       {},
       {{0x1865, 0}, {0x1866, 40}, {0x1867, 0}, {0x187e, 0}},
       {{0x1810, 0xff, 115}, {0x1818, 0xff, 0}, {0x1800, 0xff, 0}}}}},
    {"redbaron",
     {{"the distance",
       {},
       {{0x1864, 100}, {0x1865, 0}, {0x1866, 40}, {0x1867, 0}, {0x187e, 0}},
       {{0x1804, 0xff, 115}, {0x1806, 0xff, 0}, {0x1800, 0xff, 0}}}}},
    {"tempest",
     {{"the distance",
       {},
       {{0x6084, 100}, {0x6085, 0}, {0x6086, 40}, {0x6087, 0}, {0x609e, 0}},
       {{0x6060, 0xff, 115}, {0x6070, 0xff, 0}, {0x6040, 0xff, 0}}}}},
};

TEST(AtariVectorSequenceProbe, EachStepReadsAsItsHandlersSay) {
    for (const Sequence& q : sequences) {
        SCOPED_TRACE(q.game);
        BoardRig board(q.game);
        const Hearing held(q.cpus);
        for (const Step& step : q.steps) {
            SCOPED_TRACE(step.what);
            for (const auto& [port, value] : step.wheels) set_analog(port, value);
            for (const auto& [port, value] : step.ports) set_port(port, value);
            write_all(board, step.writes);
            if (step.frames) board.run_frames(step.frames);
            for (const Read& r : step.reads) {
                EXPECT_EQ(board.read(r.address, r.cpu) & r.mask, r.value) << std::hex << r.address;
            }
        }
    }
}

// --- Interrupt clocks ---------------------------------------------------------------------------

// Major Havoc's 4882 Hz clock: the alpha's IRQ 12 ticks after each acknowledge, the gamma's line
// rising on the 8th tick after its own: 4882 / 12 and 4882 / 8 a second, at 50 frames a second.
TEST(AtariVectorBoardProbe, MajorHavocsClockInterruptsEachCpuAtItsCount) {
    BoardRig board("mhavoc",
                   patterned_rom_with({{"136025.217", counting_program(0x4000, 0x1700)},
                                       {"136025.108", counting_program(0x4000, 0x4000)}}));
    board.run_frames(2);
    const u8 alpha = board.read(0x80, 0), gamma = board.read(0x80, 1);
    board.run_frames(5);
    EXPECT_NEAR(u8(board.read(0x80, 0) - alpha), 5 * 4882 / 50 / 12.0, 1);
    EXPECT_NEAR(u8(board.read(0x80, 1) - gamma), 5 * 4882 / 50 / 8.0, 1);
}

// Flyball's sticks, each a delay after the start of a quarter of the frame: sticks 1 and 2 at 10
// share one timer, stick 3 at 30 and stick 4 at 50 have their own, so that three IRQs come each
// quarter, and one once the first writes all four bits to the pot mask; with the frame's NMI.
// The program's low nine address lines are inverted: byte b of the top ROM is at 0xffff - b.
std::vector<u8> flyball_program(bool acknowledge) {
    std::vector<u8> program(0x200, 0xea);
    const auto put = [&](u32 address, std::initializer_list<u8> bytes) {
        for (const u8 byte : bytes) program[0x1ff - (address++ & 0x1ff)] = byte;
    };
    put(0xfe00, {0x58, 0x4c, 0x01, 0xfe});                         // CLI; JMP 0xfe01
    put(0xfe10, {0xe6, 0x80});                                     // INC 0x80
    if (acknowledge) put(0xfe12, {0xa9, 0x0f, 0x8d, 0x00, 0x09});  // LDA #0x0f; STA 0x0900
    put(0xfe17, {0x40});                                           // RTI
    put(0xfffa, {0x10, 0xfe, 0x00, 0xfe, 0x10, 0xfe});
    return program;
}

TEST(AtariVectorBoardProbe, FlyballsSticksInterruptAtTheirDelays) {
    for (const auto& [acknowledge, per_frame] : {std::pair{false, 1 + 4 * 3}, {true, 1 + 4}}) {
        SCOPED_TRACE(acknowledge);
        BoardRig board("flyball", patterned_rom_with({{"6136.r5", flyball_program(acknowledge)}}));
        for (const auto& [port, value] : {std::pair{1, 10}, {2, 10}, {3, 30}, {4, 50}}) {
            set_analog(port, u16(value));
        }
        board.run_frames(2);
        const u8 before = board.read(0x80);
        board.run_frames(5);
        EXPECT_EQ(u8(board.read(0x80) - before), 5 * per_frame);
    }
}

// --- The cabinet: lamps and coin counters ---------------------------------------------------

struct CabinetStep {
    std::vector<Write> writes;
    u32 led_mask, leds;
    std::vector<std::pair<int, bool>> counters;
};

struct CabinetBoard {
    const char* game;
    std::vector<CabinetStep> steps;
    bool words = false;
};

// Asteroids' LEDs lit by bits 1 and 0 of the bank write at 0; Black Widow's and Gravitar's by
// bits 4 and 5 at 0, its counters bits 0 and 1; Tempest's counters bits 0-2 and LEDs bits 1 and
// 0 at 0; Star Wars' LEDs 2, 1, 0 at outputs 2, 3, 6 by bit 7 at 0; Major Havoc's LED 0 bit 0,
// the gamma's counters bits 1 and 0; Alpha One's LEDs bits 5 and 4 at 0, counters bits 0 and 1;
// Quantum's counters bits 1 and 0, LEDs bits 4 and 5 of the low byte; Dominos' lamp 1 (LED 0) at
// 0x0c40, lamp 2 at 0x0c30, by the address's bit 0.
const CabinetBoard cabinet_boards[] = {
    {"asteroid", {{{{0x3200, 0x01}}, 3, 0x01, {}}, {{{0x3200, 0x02}}, 3, 0x02, {}}}},
    {"astdelux",
     {{{{0x3c05, 1}, {0x3c06, 0}, {0x3c07, 1}}, 0, 0, {{0, true}, {1, false}, {2, true}}}}},
    {"bwidow",
     {{{{0x8800, 0x21}}, 3, 0x01, {{0, true}, {1, false}}},
      {{{0x8800, 0x12}}, 3, 0x02, {{0, false}, {1, true}}},
      {{{0x8800, 0x00}}, 3, 0x03, {{0, false}, {1, false}}}}},
    {"bzone", {{{{0x1000, 1}}, 0, 0, {{0, true}}}, {{{0x1000, 0}}, 0, 0, {{0, false}}}}},
    {"tempest",
     {{{{0x4000, 0x05}, {0x60e0, 0x01}}, 3, 0x01, {{0, true}, {1, false}, {2, true}}},
      {{{0x60e0, 0x02}}, 3, 0x02, {}}}},
    {"starwars",
     {{{{0x4680, 1}, {0x4681, 0}, {0x4682, 0x00}, {0x4683, 0x80}, {0x4686, 0x00}},
       7,
       0x05,
       {{0, true}, {1, false}}}}},
    {"mhavoc",
     {{{{0x1600, 0x09}, {0x4800, 0x02, 1}}, 1, 0x01, {{0, true}, {1, false}}},
      {{{0x1600, 0x08}, {0x4800, 0x01, 1}}, 1, 0x00, {{0, false}, {1, true}}}}},
    {"alphaone",
     {{{{0x10a0, 0x21}}, 3, 0x02, {{0, true}, {1, false}}},
      {{{0x10a0, 0x12}}, 3, 0x01, {{0, false}, {1, true}}}}},
    {"quantum",
     {{{{0x958000, 0x0012}}, 3, 0x01, {{0, true}, {1, false}}},
      {{{0x958000, 0x0021}}, 3, 0x02, {{0, false}, {1, true}}}},
     true},
    {"nitedrvr", {{{{0x0c00, 0x10}}, 1, 0x01, {}}, {{{0x0c00, 0x00}}, 1, 0x00, {}}}},
    {"flyball", {{{{0x0a00, 0x00}}, 1, 0x01, {}}, {{{0x0a00, 0x01}}, 1, 0x00, {}}}},
    {"dominos",
     {{{{0x0c41, 0}}, 3, 0x01, {}}, {{{0x0c31, 0}}, 3, 0x03, {}}, {{{0x0c40, 0xff}}, 3, 0x02, {}}}},
};

TEST(AtariVectorBoardProbe, EachLampAndCoinCounterFollowsItsBit) {
    for (const CabinetBoard& b : cabinet_boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const Hearing held(cpu_count);
        int step_number = 0;
        for (const CabinetStep& step : b.steps) {
            SCOPED_TRACE(step_number++);
            write_all(board, step.writes, b.words);
            EXPECT_EQ(led_state & step.led_mask, step.leds);
            for (const auto& [slot, on] : step.counters) {
                EXPECT_EQ(coin_last_state[size_t(slot)], on) << "counter " << slot;
            }
        }
    }
}

// --- The generators' status bits
// ------------------------------------------------------------------

// Idle at the start; busy while a list with lines in it runs: Asteroids' IN0 bit 2 (0x2002 gives
// 0x80 while busy), Lunar Lander's bit 0 and the others' bit 6 (or Star Wars' bit 6, Major
// Havoc's, Alpha One's and Quantum's bit 0) set while idle.
struct StatusBit {
    const char* game;
    u32 read;
    u8 mask, idle;
    u32 ram, go, reset;
    bool words = false;
    int cpus = 1;
};

const StatusBit status_bits[] = {
    {"asteroid", 0x2002, 0xff, 0x7f, 0x4000, 0x3000, 0},
    {"llander", 0x2000, 0x01, 0x01, 0x4000, 0x3000, 0},
    {"bwidow", 0x7800, 0x40, 0x40, 0x2000, 0x8840, 0x8880},
    {"spacduel", 0x0800, 0x40, 0x40, 0x2000, 0x0c80, 0x0d80},
    {"bzone", 0x0800, 0x40, 0x40, 0x2000, 0x1200, 0x1600},
    {"redbaron", 0x0800, 0x40, 0x40, 0x2000, 0x1200, 0x1600},
    {"tempest", 0x0c00, 0x40, 0x40, 0x2000, 0x4800, 0x5800},
    {"starwars", 0x4320, 0x40, 0x40, 0x0000, 0x4600, 0x4620, false, 2},
    {"mhavoc", 0x1200, 0x01, 0x01, 0x4000, 0x1640, 0x16c0, false, 2},
    {"alphaone", 0x1040, 0x01, 0x01, 0x4000, 0x10a4, 0x10ac},
    {"quantum", 0x948001, 0x01, 0x01, 0x800000, 0x978000, 0x968000, true},
};

TEST(AtariVectorGeneratorProbe, EachBoardReadsTheGeneratorIdleOrBusy) {
    for (const StatusBit& b : status_bits) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const Hearing held(b.cpus);
        EXPECT_EQ(board.read(b.read) & b.mask, b.idle) << "idle";
        // The digital generator: LABS, then two long vectors; the analog: two lines from the
        // centre; Star Wars' words big-endian (the lines stay the same).
        const bool digital =
            std::string_view(b.game) == "asteroid" || std::string_view(b.game) == "llander";
        const std::vector<u16> list =
            digital ? std::vector<u16>{0xa1f4, 0x01f4, 0x9000, 0xc064, 0x9064, 0xc000, 0xb000}
                    : analog_list(0x6001);
        u32 at = b.ram;
        for (const u16 word : list) {
            if (b.words) {
                board.write<u16>(at, word);
            } else if (std::string_view(b.game) == "starwars") {
                board.write(at, u8(word >> 8));
                board.write(at + 1, u8(word));
            } else {
                board.write(at, u8(word));
                board.write(at + 1, u8(word >> 8));
            }
            at += 2;
        }
        if (b.words) {
            board.write<u16>(b.go, 0);
        } else {
            board.write(b.go, 0);
        }
        EXPECT_EQ(board.read(b.read) & b.mask, u8(b.idle ^ b.mask)) << "busy";
        if (b.reset) {
            if (b.words) {
                board.write<u16>(b.reset, 0);
            } else {
                board.write(b.reset, 0);
            }
            EXPECT_EQ(board.read(b.read) & b.mask, b.idle) << "reset";
        }
    }
}

// The 3 kHz clock from bit 8 of the CPU's cycle count (Major Havoc's and Alpha One's from bit
// 10): read between frames while a program loops, it must read both ways.
struct ClockBit {
    const char* game;
    const char* rom;
    size_t size;
    u32 read;
    u8 mask;
};

const ClockBit clock_bits[] = {
    {"asteroid", "035143.02", 0x800, 0x2001, 0xff}, {"llander", "034569.02", 0x800, 0x2000, 0x40},
    {"bzone", "036409.01", 0x800, 0x0800, 0x80},    {"bwidow", "136017.106", 0x1000, 0x7800, 0x80},
    {"tempest", "136002.222", 0x800, 0x0c00, 0x80}, {"mhavoc", "136025.217", 0x4000, 0x1200, 0x02},
    {"alphaone", "e000.tw", 0x1000, 0x1040, 0x02},
};

TEST(AtariVectorBoardProbe, EachClockBitTicks) {
    for (const ClockBit& c : clock_bits) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, patterned_rom_with({{c.rom, counting_program(c.size)}}));
        std::set<u8> seen;
        for (int frame = 0; frame < 24; ++frame) {
            board.run_frames(1);
            seen.insert(u8(board.read(c.read) & c.mask));
        }
        EXPECT_EQ(seen.size(), 2u);
    }
}

// --- Each machine's rates ------------------------------------------------------------------------

// Frames a second, vertical blank in microseconds, and the first CPU's clock.
struct Rates {
    const char* game;
    float frame_rate;
    int vblank, clock;
};

const Rates machine_rates[] = {
    {"asteroid", 60, 0, 1'500'000},   {"astdelux", 60, 0, 1'500'000},
    {"llander", 40, 0, 1'500'000},    {"bwidow", 60, 0, 1'500'000},
    {"gravitar", 60, 0, 1'500'000},   {"spacduel", 45, 0, 1'500'000},
    {"bzone", 40, 0, 1'500'000},      {"redbaron", 45, 0, 1'500'000},
    {"tempest", 60, 0, 1'512'000},    {"starwars", 30, 0, 1'500'000},
    {"mhavoc", 50, 0, 2'500'000},     {"alphaone", 50, 0, 2'500'000},
    {"quantum", 60, 0, 6'000'000},    {"copsnrob", 60, 2500, 894'886},
    {"flyball", 60, 1399, 756'000},   {"sprint2", 60, 2500, 333'333},
    {"sprint1", 60, 2500, 333'333},   {"nitedrvr", 57, 2500, 1'000'000},
    {"dominos", 60, 2500, 750'000},   {"superbug", 60, 0, 756'000},
    {"firetrk", 60, 2500, 1'000'000},
};

TEST(AtariVectorBoardProbe, EachMachineRunsAtItsRates) {
    for (const Rates& r : machine_rates) {
        SCOPED_TRACE(r.game);
        BoardRig board(r.game);
        EXPECT_EQ(Machine->mdesc->frame_rate, r.frame_rate);
        EXPECT_EQ(Machine->mdesc->vblank_duration, r.vblank);
        EXPECT_EQ(Machine->mdesc->cpus[0].clock, r.clock);
    }
}

// --- Sprint 2's collisions --------------------------------------------------------------------

// Solid characters and cars: player 1's car (car 0, its ones in pen 3) at (100, 120) over the
// three cells of row 15 that it covers. The playfield's white (colour 1, pen 3) sets bit 7 of
// player 1's latch and its black (colour 0, pen 0) bit 6; car 1 (pen 0) over it sets bit 6 of
// both players', car 2 (pen 2) bit 6 of player 1's.
struct Collision {
    const char* what;
    u8 cells;
    std::vector<Write> cars;
    u8 player1, player2;
};

const Collision collisions[] = {
    {"over white", 0x81, {}, 0x80, 0x00},
    {"over black", 0x01, {}, 0x40, 0x00},
    {"over the background", 0x00, {}, 0x00, 0x00},
    {"under car 1", 0x00, {{0x11, 0xf0 - 100}, {0x1a, 0xf8 - 120}, {0x1b, 0x08}}, 0x40, 0x40},
    {"under car 2", 0x00, {{0x12, 0xf0 - 100}, {0x1c, 0xf8 - 120}, {0x1d, 0x08}}, 0x40, 0x00},
};

TEST(AtariVectorVideoProbe, Sprint2sCarsCollideWithWhatTheirPensSay) {
    const std::vector<u8> solid = bytes_at(
        0x200,
        {{8, 0xf}, {9, 0xf}, {10, 0xf}, {11, 0xf}, {12, 0xf}, {13, 0xf}, {14, 0xf}, {15, 0xf}});
    std::vector<u8> car(0x200, 0);
    std::fill(car.begin() + 16, car.begin() + 32, u8(0x0f));
    for (const Collision& c : collisions) {
        SCOPED_TRACE(c.what);
        BoardRig board("sprint2", patterned_rom_with({{"6396-01.p4", solid},
                                                      {"6397-01.r4", solid},
                                                      {"6399-01.j6", car},
                                                      {"6398-01.k6", car}}));
        for (u32 column = 12; column <= 14; ++column)
            board.write(0x0400 + 15 * 32 + column, c.cells);
        write_all(board, {{0x10, 0xf0 - 100}, {0x18, 0xf8 - 120}, {0x19, 0x08}});
        write_all(board, c.cars);
        board.draw();
        EXPECT_EQ(board.read(0x1000) & 0xc0, c.player1);
        EXPECT_EQ(board.read(0x1400) & 0xc0, c.player2);
    }
}

// The EAROM kept from one run to the next where the board has the NVRAM callback: not on Black
// Widow.
TEST(AtariVectorEaromProbe, EachBoardKeepsItsCellsForTheNextRunOrNot) {
    for (const EaromWiring& w : earom_wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        board.write(w.write + 9, 0x6d);
        board.write(w.control, 0x0c);
        board.restart();
        board.write(w.write + 9, 0x00);
        board.write(w.control, 0x01);
        EXPECT_EQ(board.read(w.read), std::string_view(w.game) == "bwidow" ? 0x00 : 0x6d);
    }
}

// Before the program writes its colour RAM, colour 1 is the palette's: blue (bit 0) on the colour
// boards; white on Battle Zone and Asteroids, 0x44ffff on Red Baron.
struct StartColour {
    const char* game;
    u32 ram, go;
    u16 status;
    bool red, green, blue;
    bool words = false;
    bool big_endian = false;
    int cpus = 1;
};

const StartColour start_colours[] = {
    {"bwidow", 0x2000, 0x8840, 0x6001, false, false, true},
    {"tempest", 0x2000, 0x4800, 0x6801, false, false, true},
    {"mhavoc", 0x4000, 0x1640, 0x6001, false, false, true, false, false, 2},
    {"alphaone", 0x4000, 0x10a4, 0x6001, false, false, true},
    {"quantum", 0x800000, 0x978000, 0x6001, false, false, true, true},
    {"starwars", 0x0000, 0x4600, 0x61ff, false, false, true, false, true, 2},
    {"bzone", 0x2000, 0x1200, 0x6001, true, true, true},
    {"redbaron", 0x2000, 0x1200, 0x6001, true, true, true},
};

TEST(AtariVectorGeneratorProbe, TheColoursBeforeTheColourRamIsWritten) {
    for (const StartColour& c : start_colours) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const Hearing held(c.cpus);
        u32 at = c.ram;
        for (const u16 word : analog_list(c.status)) {
            if (c.words) {
                board.write<u16>(at, word);
            } else {
                board.write(at, u8(c.big_endian ? word >> 8 : word));
                board.write(at + 1, u8(c.big_endian ? word : word >> 8));
            }
            at += 2;
        }
        if (c.words) {
            board.write<u16>(c.go, 0);
        } else {
            board.write(c.go, 0);
        }
        board.draw();
        const Bitmap& screen = *Machine->screen_bitmap;
        u16 brightest = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) brightest |= screen.row<u16>(y)[x];
        }
        EXPECT_EQ(bits(brightest, 10, 5) != 0, c.red);
        EXPECT_EQ(bits(brightest, 5, 5) != 0, c.green);
        EXPECT_EQ(bits(brightest, 0, 5) != 0, c.blue);
    }
}

// With "Service Mode" on (Asteroids' bit 7 set, Lunar Lander's bit 1 and Battle Zone's and Red
// Baron's bit 4 clear) no NMI comes at all.
TEST(AtariVectorBoardProbe, ServiceModeStopsTheNmis) {
    struct ServiceMode {
        InterruptCount count;
        u16 port0;
    };
    const ServiceMode boards[] = {
        {{"asteroid", "035143.02", 0x800, 0, 0}, 0x80},
        {{"llander", "034569.02", 0x800, 0, 0}, 0x00},
        {{"bzone", "036409.01", 0x800, 0, 0}, 0x00},
        {{"redbaron", "036995.01e", 0x800, 0, 0}, 0x00},
    };
    for (const ServiceMode& b : boards) {
        SCOPED_TRACE(b.count.game);
        BoardRig board(b.count.game,
                       patterned_rom_with({{b.count.rom, counting_program(b.count.size)}}));
        set_switches(0, b.port0);
        board.run_frames(2);
        const u8 before = board.read(0x80);
        board.run_frames(5);
        EXPECT_EQ(board.read(0x80), before);
    }
}

// Asteroids Deluxe's thrust is on while the written bit 7 is 0: its input node starts at
// 1 x -1 + 1 = 0, silent.
TEST(AtariVectorSoundProbe, AsteroidsDeluxesThrustPlaysWhileBitSevenIsClear) {
    BoardRig board("astdelux");
    const Hearing hearing;
    EXPECT_TRUE(hearing.next(board, 6).is_silent()) << "at the start";
    board.write(0x2405, 0x00);
    EXPECT_GT(hearing.next(board, 6).swing(), 1000) << "thrusting";
    board.write(0x2405, 0x80);
    hearing.next(board, 1);
    EXPECT_TRUE(hearing.next(board, 6).is_silent()) << "and off";
}

// --- Star Wars' math box ----------------------------------------------------------------------

// Microcode words of strobe << 8 | mode << 7 | address, a nibble in each of the four PROMs. The
// program at 4 loads A and C, clears ACC and adds ((((C - A) x D) >> 13) + 1) >> 1, then stores
// it and halts; the one at 8 loads ACC from the block index's address (mode 0: (address AND 3)
// OR BIC << 2), stores it at word 4, steps BIC and halts.
std::vector<u8> math_box_prom(int nibble) {
    std::vector<u8> prom(0x400, 0);
    const std::pair<u32, u16> words[] = {{4, 0x4080}, {5, 0x8081}, {6, 0x3082},
                                         {7, 0x0683}, {8, 0x0101}, {9, 0x0e84}};
    for (const auto& [at, word] : words) prom[at] = u8(word >> (12 - 4 * nibble) & 15);
    return prom;
}

TEST(AtariVectorBoardProbe, StarWarsMathBoxRunsItsMicrocode) {
    BoardRig board("starwars", patterned_rom_with({{"136021.110", math_box_prom(0)},
                                                   {"136021.111", math_box_prom(1)},
                                                   {"136021.112", math_box_prom(2)},
                                                   {"136021.113", math_box_prom(3)}}));
    const Hearing held(2);
    const auto put = [&](u32 word, u16 value) {
        board.write(0x5000 + 2 * word, u8(value >> 8));
        board.write(0x5000 + 2 * word + 1, u8(value));
    };
    const auto get = [&](u32 word) {
        return u16(board.read(0x5000 + 2 * word) << 8 | board.read(0x5000 + 2 * word + 1));
    };
    // (0x3000 - 0x1000) x 0x2000 >> 13 is 0x2000, and half of one more is 0x1000; the other way
    // round, -0x2000 + 1 halved arithmetically is -0x1000.
    for (const auto& [a, c, sum] : {std::tuple{0x1000, 0x3000, 0x1000}, {0x3000, 0x1000, 0xf000}}) {
        put(0, u16(a));
        put(1, u16(c));
        put(2, 0x2000);
        board.write(0x4700, 1);
        EXPECT_EQ(get(3), sum);
    }
    put(21, 0x1234);
    put(25, 0x5678);
    board.write(0x4702, 5);
    board.write(0x4700, 2);
    EXPECT_EQ(get(4), 0x1234);
    board.write(0x4700, 2);
    EXPECT_EQ(get(4), 0x5678) << "the block index stepped";
}

// The pot sense as the first IRQ of each quarter reads it, before its handler masks all four:
// sticks 1 and 2 (at 10) have arrived, 3 and 4 not yet. The NMI counts nothing here.
TEST(AtariVectorBoardProbe, FlyballsPotSenseGivesTheSticksThatHaveArrived) {
    std::vector<u8> program(0x200, 0xea);
    const auto put = [&](u32 address, std::initializer_list<u8> bytes) {
        for (const u8 byte : bytes) program[0x1ff - (address++ & 0x1ff)] = byte;
    };
    put(0xfe00, {0x58, 0x4c, 0x01, 0xfe});  // CLI; JMP 0xfe01
    // INC 0x80; LDA 0x0803; STA 0x81; LDA #0x0f; STA 0x0900; RTI
    put(0xfe10, {0xe6, 0x80, 0xad, 0x03, 0x08, 0x85, 0x81, 0xa9, 0x0f, 0x8d, 0x00, 0x09, 0x40});
    put(0xfe20, {0x40});  // RTI
    put(0xfffa, {0x20, 0xfe, 0x00, 0xfe, 0x10, 0xfe});
    BoardRig board("flyball", patterned_rom_with({{"6136.r5", program}}));
    for (const auto& [port, value] : {std::pair{1, 10}, {2, 10}, {3, 30}, {4, 50}}) {
        set_analog(port, u16(value));
    }
    board.run_frames(2);
    const u8 before = board.read(0x80);
    board.run_frames(5);
    EXPECT_EQ(u8(board.read(0x80) - before), 5 * 4);
    EXPECT_EQ(board.read(0x81), 0x03);
}

// A state saved while the generator is busy loads busy, and its time still runs out.
TEST(AtariVectorStatesProbe, ALoadedStateKeepsTheGeneratorBusyForItsTime) {
    BoardRig board("tempest");
    const Hearing held;
    u32 at = 0x2000;
    for (const u16 word : analog_list(0x6801)) {
        board.write(at++, u8(word));
        board.write(at++, u8(word >> 8));
    }
    board.write(0x4800, 0);
    ASSERT_EQ(board.read(0x0c00) & 0x40, 0);
    const std::vector<u8> image = state_image_save();
    board.write(0x5800, 0);
    ASSERT_EQ(board.read(0x0c00) & 0x40, 0x40);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(board.read(0x0c00) & 0x40, 0) << "busy again";
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0c00) & 0x40, 0x40) << "and idle once its time is up";
}

// The 6800 boards' interrupts, counted by a program of their own (IRQ at 0x80, NMI at 0x81):
// Super Bug's NMI once a frame and its IRQ 540 times a second (9 a frame, the ninth falling with
// the NMI, whose handler may mask it); Fire Truck's NMI at the frame's call and its IRQ at the
// call half a frame later.
std::vector<u8> counting_6800_program(size_t size) {
    std::vector<u8> rom(size, 0x01);  // NOP
    const auto put = [&](u32 address, std::initializer_list<u8> bytes) {
        for (const u8 byte : bytes) rom[address - (0x10000 - size)] = byte, ++address;
    };
    put(0xf800, {0x8e, 0x00, 0xff, 0x0e, 0x20, 0xfe});  // LDS #0x00ff; CLI; BRA *
    put(0xf810, {0x7c, 0x00, 0x80, 0x3b});              // INC 0x0080; RTI
    put(0xf820, {0x7c, 0x00, 0x81, 0x3b});              // INC 0x0081; RTI
    put(0xfff8, {0xf8, 0x10, 0xf8, 0x10, 0xf8, 0x20, 0xf8, 0x00});
    return rom;
}

// Fire Truck's program is put together from nibbles: the high ones from the first pair of ROMs,
// the low ones from the second, at 0xf000 + i.
std::map<std::string, std::vector<u8>> firetrk_nibbles(const std::vector<u8>& program) {
    std::vector<u8> k1(0x800), j1(0x800), k2(0x800), j2(0x800);
    for (u32 i = 0; i < 0x1000; ++i) {
        const u8 byte = program[i];
        (i < 0x800 ? k1 : j1)[i & 0x7ff] = byte >> 4;
        (i < 0x800 ? k2 : j2)[i & 0x7ff] = byte & 0x0f;
    }
    return {{"32816-01.k1", k1}, {"32815-01.j1", j1}, {"32820-01.k2", k2}, {"32819-01.j2", j2}};
}

TEST(AtariVectorBoardProbe, The6800BoardsInterruptsAFrame) {
    struct Count {
        const char* game;
        RomFiller fill;
        int irqs, nmis;
    };
    const Count counts[] = {
        {"superbug", patterned_rom_with({{"9123.a1", counting_6800_program(0x800)}}), 9, 1},
        {"firetrk", patterned_rom_with(firetrk_nibbles(counting_6800_program(0x1000))), 1, 1},
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.fill);
        board.run_frames(2);
        const u8 irqs = board.read(0x80), nmis = board.read(0x81);
        board.run_frames(5);
        EXPECT_NEAR(u8(board.read(0x80) - irqs), 5 * c.irqs, c.irqs > 1 ? 5 : 0);
        EXPECT_EQ(u8(board.read(0x81) - nmis), 5 * c.nmis);
    }
}

}  // namespace
}  // namespace vesk
