// Every input port of Data East's later 68000 boards and of the ARM boards, read back where the
// board's handler returns it: each port set to a value of its own, so that a port list that
// numbers its ports otherwise than the board (one port more, or one inside another) shows as a
// value in the wrong place. The vertical blank bits read as within the blank.
#include <gtest/gtest.h>

#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u16 port_value[8] = {0x1235, 0x342a, 0x5674, 0x785c, 0x9aa3, 0xbc40, 0xdec9, 0xf017};

// A port's part of what the handler returns: its value (the bits of `mask`), moved up `shift`.
struct Part {
    int port;
    int shift = 0;
    u16 mask = 0xff;
};

struct Read {
    u32 address;
    std::vector<Part> parts;
    u32 fixed = 0;  // the handler's own bits
    u32 compared = 0xffff;
};

struct Game {
    const char* game;
    int width;  // of the CPU's reads, in bits
    std::vector<Read> reads;
    int vblank_port = 2;
    u16 vblank_within = 0x08;  // the port's vertical blank bits as they read within the blank
};

u32 expected(const Game& game, const Read& read) {
    u32 value = read.fixed;
    for (const Part& part : read.parts) {
        u32 bits = port_value[part.port] & part.mask;
        if (part.port == game.vblank_port)
            bits = (bits & ~u32(game.vblank_within)) | game.vblank_within;
        value |= (bits & part.mask) << part.shift;
    }
    return value;
}

// Players 1 and 2 in one word, the DIP banks in another, the coins and vertical blank alone.
Read pair(u32 address, int low, int high) { return {address, {{low}, {high, 8}}}; }
Read single(u32 address, int port) { return {address, {{port}}, 0, 0xff}; }

const Game games[] = {
    {"stadhero",
     16,
     {pair(0x30c000, 0, 1), {0x30c002, {{2}, {2, 8}}}, pair(0x30c004, 3, 4)},
     2,
     0x80},
    {"madmotor",
     16,
     {{0x3f8002, {{0, 0, 0xffbf}}, 0, 0xffbf}, {0x3f8004, {{1, 0, 0xffff}}}, single(0x3f8006, 2)}},
    {"vaportra", 16, {pair(0x100000, 0, 1), single(0x100002, 2), pair(0x100004, 4, 3)}},
    {"cbuster", 16, {pair(0x0bc000, 0, 1), pair(0x0bc002, 3, 4), single(0x0bc006, 2)}},
    {"darkseal", 16, {pair(0x180000, 3, 4), pair(0x180002, 0, 1), single(0x180004, 2)}},
    {"supbtime",
     16,
     {pair(0x180000, 0, 1),
      pair(0x180002, 3, 4),
      single(0x180008, 2),
      {0x18000a, {}},
      {0x18000c, {}}}},
    {"chinatwn",
     16,
     {pair(0x180000, 0, 1),
      pair(0x180002, 3, 4),
      single(0x180008, 2),
      {0x18000a, {}},
      {0x18000c, {}}}},
    {"tumblep",
     16,
     {pair(0x180000, 0, 1),
      pair(0x180002, 3, 4),
      single(0x180008, 2),
      {0x18000a, {}},
      {0x18000c, {}}}},
    {"tumblepb", 16, {pair(0x180000, 0, 1), pair(0x180002, 3, 4), single(0x180008, 2)}},
    {"cninja",
     16,
     {pair(0x1bc000 + 2 * 0x01b, 3, 4), single(0x1bc000 + 2 * 0x0e4, 2),
      pair(0x1bc000 + 2 * 0x116, 0, 1)}},
    {"stoneage",
     16,
     {pair(0x1bc000 + 2 * 0x01b, 3, 4), single(0x1bc000 + 2 * 0x0e4, 2),
      pair(0x1bc000 + 2 * 0x116, 0, 1)}},
    {"edrandy",
     16,
     {single(0x198000 + 2 * 0x028, 0), pair(0x198000 + 2 * 0x061, 3, 4),
      single(0x198000 + 2 * 0x37c, 1), single(0x198000 + 2 * 0x3b5, 2)}},
    {"robocop2",
     16,
     {single(0x18c000 + 2 * 0x190, 2), pair(0x18c000 + 2 * 0x20d, 0, 1),
      pair(0x18c000 + 2 * 0x273, 3, 4)}},
    {"funkyjet",
     16,
     {pair(0x180000 + 2 * 0x006, 0, 1), pair(0x180000 + 2 * 0x1c1, 3, 4),
      single(0x180000 + 2 * 0x3bc, 2)}},
    {"lemmings",
     16,
     {{0x1a0000 + 0x320, {{1, 0, 0x000f}}, 0, 0x000f},
      {0x1a0000 + 0x41a, {{0, 0, 0x003f}}, 0, 0x003f},
      pair(0x1a0000 + 0x4e6, 2, 3),
      single(0x190000, 4),
      single(0x190002, 5),
      single(0x190008, 6),
      single(0x19000a, 7)},
     1},
    {"captaven",
     32,
     {{0x128000 + 0xa0, {{0, 0, 0xffff}}, 0, 0xffff},
      {0x128000 + 0x158, {{1, 0, 0x3fff}}, 0, 0x3fff},
      {0x128000 + 0xed4, {{2, 0, 0x000f}}, 0, 0x000f},
      {0x168000, {{3, 0, 0xffff}}, 0xffff0000, 0xffffffff}},
     -1},
    {"fghthist",
     32,
     {{0x120020, {{2, 0, 0xffff}}, 0xffff0000, 0xffffffff},
      {0x120024, {{0, 0, 0xffff}, {1, 16, 0xffff}}, 0, 0xffffffff}},
     -1},
    {"dragngun",
     32,
     {{0x120000 + 0xa0, {{0, 0, 0xffff}}, 0xffff0000, 0xffffffff},
      {0x120000 + 0x56c, {{1, 0, 0xffff}}, 0xffff0000, 0xffffffff}},
     -1},
};

TEST(DecoPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    for (const Game& game : games) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        for (int port = 0; port < 8; ++port) set_port(port, port_value[port]);
        for (const Read& read : game.reads) {
            const u32 value =
                game.width == 32 ? board.read<u32>(read.address) : board.read<u16>(read.address);
            EXPECT_EQ(value & read.compared, expected(game, read) & read.compared)
                << "at " << std::hex << read.address;
        }
    }
}

// The offsets of the control windows that no port answers: what each handler returns there.
TEST(DecoPorts, TheReadsOfNoPortReturnWhatTheirHandlersGive) {
    struct Unread {
        const char* game;
        u32 address;
        u16 expected;
    };
    const Unread unread[] = {
        {"robocop", 0x30c006, 0xffff},  {"robocop", 0x30c00a, 0xffff},
        {"robocop", 0x300002, 0x0000},  {"robocop", 0x30001e, 0x0000},
        {"slyspy", 0x31400e, 0xffff},   {"midres", 0x18000a, 0xffff},
        {"midres", 0x18000e, 0xffff},   {"stadhero", 0x30c006, 0xffff},
        {"stadhero", 0x30c00a, 0xffff}, {"vaportra", 0x100006, 0xffff},
        {"vaportra", 0x10000e, 0xffff}, {"cbuster", 0x0bc008, 0xffff},
        {"darkseal", 0x180006, 0xffff}, {"darkseal", 0x18000e, 0xffff},
        {"supbtime", 0x180004, 0xffff}, {"supbtime", 0x18000e, 0xffff},
        {"tumblep", 0x180006, 0xffff},  {"tumblepb", 0x100000, 0xffff},
        {"lemmings", 0x1a0000, 0x0000}, {"lemmings", 0x1a0322, 0x0000},
        {"lemmings", 0x190004, 0x0000}, {"lemmings", 0x19000e, 0x0000},
    };
    for (const Unread& u : unread) {
        BoardRig board(u.game);
        EXPECT_EQ(board.read<u16>(u.address), u.expected)
            << u.game << " at " << std::hex << u.address;
    }
}

}  // namespace
}  // namespace vesk
