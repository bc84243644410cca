// The CPS boards' windows that pick their memory from address bits: object RAM B at 0x708000
// and its three mirrors, object RAM A behind the write window at 0x700000 and behind the other
// window once the bank bit is set, and QSound RAM A, each byte in the low byte of a 68000 word
// and at its own Z80 address. The first and last word of each, and the first past it, each
// holding a value of its own. And the register file: the board's identification and multiplier
// at the offsets its configuration gives, every other word as stored, on CPS-2 at both windows,
// for every game by its own row; and the serial EEPROM's port.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct Step {
    enum Kind { write, expect } kind;
    u32 address;
    u16 value;
    int cpu = 0;  // 1: the Z80, by bytes; 2: the 68000 writing the word's high byte alone
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* game = "ssf2";
};

constexpr u32 bank = 0x8040e0;

const Case cases[] = {
    {"object RAM B, first and last word, and their mirrors",
     {{Step::write, 0x708000, 0x1111},
      {Step::write, 0x709ffe, 0x2222},
      {Step::expect, 0x708000, 0x1111},
      {Step::expect, 0x709ffe, 0x2222},
      {Step::expect, 0x70a000, 0x1111},
      {Step::expect, 0x70c000, 0x1111},
      {Step::expect, 0x70fffe, 0x2222},
      {Step::expect, 0x708002, 0x0000}}},
    {"a write at a mirror lands in the RAM",
     {{Step::write, 0x70e002, 0x3333}, {Step::expect, 0x708002, 0x3333}}},
    {"object RAM A, first and last word, seen once the bank bit is set",
     {{Step::write, 0x700000, 0x4444},
      {Step::write, 0x701ffe, 0x5555},
      {Step::expect, 0x708000, 0x0000},
      {Step::write, bank, 0x0001},
      {Step::expect, 0x708000, 0x4444},
      {Step::expect, 0x709ffe, 0x5555},
      {Step::expect, 0x70a000, 0x4444}}},
    {"the word past object RAM A's window writes nothing into it",
     {{Step::write, 0x702000, 0x6666},
      {Step::write, 0x703ffe, 0x7777},
      {Step::write, bank, 0x0001},
      {Step::expect, 0x708000, 0x0000},
      {Step::expect, 0x709ffe, 0x0000}}},
    {"with the bank bit set, the write window fills RAM B",
     {{Step::write, bank, 0x0001},
      {Step::write, 0x700000, 0x0808},
      {Step::write, bank, 0x0000},
      {Step::expect, 0x708000, 0x0808}}},
    {"QSound RAM A, first and last byte, at the Z80's 0xc000-0xcfff",
     {{Step::write, 0x618000, 0x12ab},
      {Step::write, 0x619ffe, 0x34cd},
      {Step::expect, 0xc000, 0xab, 1},
      {Step::expect, 0xcfff, 0xcd, 1},
      {Step::expect, 0x618000, 0xffab},
      {Step::expect, 0x619ffe, 0xffcd},
      {Step::expect, 0xc001, 0x00, 1}}},
    {"the Z80's bytes in the 68000's low bytes",
     {{Step::write, 0xc002, 0x5a, 1},
      {Step::write, 0xcffe, 0xa5, 1},
      {Step::expect, 0x618004, 0xff5a},
      {Step::expect, 0x619ffc, 0xffa5}}},
    // The CPS-1 QSound board: RAM A at 0xf18000 and the Z80's 0xc000, RAM B at 0xf1e000 and its
    // 0xf000, a byte in each word's low half; a write of the high byte alone stores nothing.
    {"the CPS-1 QSound RAMs, first and last byte each",
     {{Step::write, 0xf18000, 0x12ab},
      {Step::write, 0xf19ffe, 0x34cd},
      {Step::write, 0xf1e000, 0x56ef},
      {Step::write, 0xf1fffe, 0x7801},
      {Step::expect, 0xc000, 0xab, 1},
      {Step::expect, 0xcfff, 0xcd, 1},
      {Step::expect, 0xf000, 0xef, 1},
      {Step::expect, 0xffff, 0x01, 1},
      {Step::write, 0xf000, 0x5a, 1},
      {Step::expect, 0xf1e000, 0xff5a},
      {Step::expect, 0xf18002, 0xff00}},
     "dino"},
    {"a high byte alone stores nothing",
     {{Step::write, 0xf18000, 0x0011},
      {Step::write, 0xf18000, 0x2200, 2},
      {Step::expect, 0xc000, 0x11, 1}},
     "dino"},
    // Three Wonders: the identification 0x0800 at 0x72; factors at 0x4e and 0x4c, the product's
    // low word at 0x4a and high word at 0x48: 0x1234 x 0x100 = 0x123400.
    {"Three Wonders' identification and multiplier",
     {{Step::expect, 0x800172, 0x0800},
      {Step::write, 0x80014e, 0x1234},
      {Step::write, 0x80014c, 0x0100},
      {Step::expect, 0x80014a, 0x3400},
      {Step::expect, 0x800148, 0x0012},
      {Step::expect, 0x80014e, 0x1234},
      {Step::write, 0x8001fe, 0x5a5a},
      {Step::expect, 0x8001fe, 0x5a5a},
      {Step::write, 0x80010c, 0x0123},
      {Step::expect, 0x80010c, 0x0123}},
     "3wonders"},
    // The "cps2" row: factors at 0x40 and 0x42, the unsigned product's low word at 0x44, its
    // high word at 0x46, at 0x800100 and at 0x804100 alike.
    {"CPS-2's multiplier at both windows",
     {{Step::write, 0x800140, 0xffff},
      {Step::write, 0x804142, 0xffff},
      {Step::expect, 0x800144, 0x0001},
      {Step::expect, 0x804146, 0xfffe},
      {Step::write, 0x8041fe, 0x1357},
      {Step::expect, 0x8001fe, 0x1357}}},
};

TEST(CpsDecodeProbe, EachWindowReachesItsOwnMemoryFromItsFirstWordToItsLast) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        for (const Step& step : c.steps) {
            if (step.kind == Step::write) {
                if (step.cpu == 1) {
                    board.write(step.address, u8(step.value), 1);
                } else if (step.cpu == 2) {
                    board.write(step.address, u8(step.value >> 8));  // the even byte
                } else {
                    board.write<u16>(step.address, step.value);
                }
                continue;
            }
            const u16 read =
                step.cpu == 1 ? board.read(step.address, 1) : board.read<u16>(step.address);
            EXPECT_EQ(read, step.value) << std::hex << step.address;
        }
    }
}

// Every game of every configuration row, each chosen by its own name: the identification at its
// register, the multiplier's factors and product at theirs. A game whose row has no multiplier
// keeps what is written at the CPS-2 row's offsets 0x40-0x46 as plain words, so that a name that
// fell through to that row would show. Factors 0x1234 x 0xfedc = 0x121f3cb0.
struct ConfigRow {
    std::vector<const char*> games;
    u32 id_register, id_value;
    std::array<u32, 4> mult;  // factor 1, factor 2, product low, product high; 0: none
};

const ConfigRow config_rows[] = {
    {{"forgottn", "lostwrld"}, 0, 0, {}},
    {{"ghouls", "ghoulsu", "daimakai"}, 0, 0, {}},
    {{"strider", "striderj", "stridrja"}, 0, 0, {}},
    {{"dw", "dwj"}, 0, 0, {}},
    {{"willow", "willowj"}, 0, 0, {}},
    {{"unsquad", "area88"}, 0, 0, {}},
    {{"ffight", "ffightj"}, 0x60, 0x0004, {}},
    {{"ffightu"}, 0, 0, {}},
    {{"1941", "1941j"}, 0x60, 0x0005, {}},
    {{"mercs", "mercsu", "mercsj"}, 0x60, 0x0402, {}},
    {{"msword", "mswordu", "mswordj"}, 0x6e, 0x0403, {}},
    {{"mtwins", "chikij"}, 0x5e, 0x0404, {}},
    {{"nemo", "nemoj"}, 0x4e, 0x0405, {}},
    {{"cawing", "cawingj"}, 0x40, 0x0406, {}},
    {{"sf2", "sf2ua", "sf2ub", "sf2ja"}, 0x48, 0x0407, {}},
    {{"sf2ue"}, 0xd0, 0x0408, {}},
    {{"sf2ui"}, 0x5e, 0x0404, {}},
    {{"sf2j"}, 0x6e, 0x0403, {}},
    {{"sf2jc"}, 0x60, 0x0402, {}},
    {{"3wonders", "3wonderu", "wonder3"}, 0x72, 0x0800, {0x4e, 0x4c, 0x4a, 0x48}},
    {{"kod", "kodu", "kodj", "kodb"}, 0, 0, {0x5e, 0x5c, 0x5a, 0x58}},
    {{"captcomm", "captcomu", "captcomj"}, 0, 0, {0x46, 0x44, 0x42, 0x40}},
    {{"knights", "knightsu", "knightsj"}, 0, 0, {0x46, 0x44, 0x42, 0x40}},
    {{"sf2ce", "sf2ceua", "sf2ceub", "sf2cej", "sf2rb", "sf2rb2", "sf2red", "sf2v004", "sf2accp2",
      "sf2t", "sf2tj"},
     0,
     0,
     {0x40, 0x42, 0x44, 0x46}},
    {{"varth", "varthu"}, 0, 0, {}},
    {{"varthj"}, 0, 0, {0x4e, 0x4c, 0x4a, 0x48}},
    {{"cworld2j"}, 0, 0, {}},
    {{"wof", "wofa", "megaman", "rockmanj", "pnickj"}, 0, 0, {}},
    {{"wofu", "wofj"}, 0, 0, {}},
    {{"dino", "dinoj"}, 0, 0, {}},
    {{"punisher", "punishru", "punishrj"}, 0x4e, 0x0c00, {}},
    {{"slammast", "slammasu", "mbomberj"}, 0x6e, 0x0c01, {}},
    {{"mbombrd", "mbombrdj"}, 0x5e, 0x0c02, {}},
    {{"qad"}, 0, 0, {}},
    {{"qadj", "qtono2"}, 0, 0, {0x40, 0x42, 0x44, 0x46}},
    {{"pang3", "pang3j"}, 0, 0, {}},
    {{"ssf2", "ssf2a", "ssf2ar1", "ssf2j", "ssf2jr1", "ssf2jr2", "ssf2tb", "ssf2tbj"},
     0,
     0,
     {0x40, 0x42, 0x44, 0x46}},
    {{"ssf2t", "ssf2tu", "ssf2ta", "ssf2xj"}, 0, 0, {0x40, 0x42, 0x44, 0x46}},
    {{"xmcota", "xmcotau", "xmcotah", "xmcotaj", "xmcotaj1", "xmcotajr"},
     0,
     0,
     {0x40, 0x42, 0x44, 0x46}},
};

TEST(CpsDecodeProbe, EveryGameReadsItsOwnRowsIdentificationAndMultiplier) {
    constexpr u32 file = 0x800100;
    for (const ConfigRow& row : config_rows) {
        for (const char* game : row.games) {
            SCOPED_TRACE(game);
            BoardRig board(game);
            if (row.id_register != 0) {
                board.write<u16>(file + row.id_register, 0x5a5a);
                EXPECT_EQ(board.read<u16>(file + row.id_register), row.id_value);
            }
            if (row.mult[0] != 0) {
                board.write<u16>(file + row.mult[0], 0x1234);
                board.write<u16>(file + row.mult[1], 0xfedc);
                EXPECT_EQ(board.read<u16>(file + row.mult[2]), 0x3cb0);
                EXPECT_EQ(board.read<u16>(file + row.mult[3]), 0x121f);
            } else {
                for (const u32 at : {0x40u, 0x42u, 0x44u, 0x46u}) {
                    if (at == row.id_register) continue;
                    board.write<u16>(file + at, u16(0x1100 + at));
                }
                for (const u32 at : {0x40u, 0x42u, 0x44u, 0x46u}) {
                    if (at == row.id_register) continue;
                    EXPECT_EQ(board.read<u16>(file + at), u16(0x1100 + at)) << std::hex << at;
                }
            }
        }
    }
}

// The serial EEPROM through its port, low byte only: data in bit 0, chip select while bit 7 is
// clear, clock bit 6; data out in bit 0 of a read. On pang3 the port is the register file's byte
// 0x7a (64 words of 16 bits), on the QSound boards the word at 0xf1c006 (128 bytes). A word
// written with "0101", its address and its bits, top bit first, then read with "0110" and its
// address: a zero, then the word, top bit first. A write to the port's high byte alone is no
// clock edge.
TEST(CpsDecodeProbe, TheEepromPortWritesAWordAndReadsItBack) {
    struct Case {
        const char* game;
        u32 port;
        int address_bits, data_bits;
        u32 address, word;
    };
    const Case cases[] = {
        {"pang3", 0x80017a, 6, 16, 0x2d, 0xa55a},
        {"pang3j", 0x80017a, 6, 16, 0x3f, 0x1e87},
        {"dino", 0xf1c006, 7, 8, 0x5b, 0xc4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const auto clock_in = [&](u32 value, int count) {
            for (int i = count - 1; i >= 0; --i) {
                const u16 level = u16(value >> i & 1);
                board.write<u16>(c.port, level);         // clock low, selected
                board.write<u8>(c.port, 0xff);           // the high byte alone: nothing
                board.write<u16>(c.port, level | 0x40);  // the rising edge
            }
        };
        const auto deselect = [&] { board.write<u16>(c.port, 0x80); };
        deselect();
        clock_in(0b0101, 4);
        clock_in(c.address, c.address_bits);
        clock_in(c.word, c.data_bits);
        deselect();
        clock_in(0b0110, 4);
        clock_in(c.address, c.address_bits);
        EXPECT_EQ(board.read<u16>(c.port) & 1, 0);
        u32 word = 0;
        for (int i = 0; i < c.data_bits; ++i) {
            board.write<u16>(c.port, 0x00);
            board.write<u16>(c.port, 0x40);
            word = word << 1 | (board.read<u16>(c.port) & 1);
        }
        EXPECT_EQ(word, c.word) << std::hex << word;
    }
}

}  // namespace
}  // namespace vesk
