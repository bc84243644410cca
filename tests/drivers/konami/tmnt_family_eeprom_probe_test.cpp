// The serial EEPROMs of Konami's boards of 1991-1993, each worked through the board's own latch
// bits for its data in, chip select and clock, and read back at the bit of the port its handler
// gives: a byte written after the unlock command reads back after the read command's leading
// zero, top bit first. Commands are the boards' own: 7 address bits, 8 data bits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/bits.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct EepromBoard {
    const char* game;
    std::function<void(BoardRig&, bool data, bool select, bool clock)> lines;
    std::function<bool(BoardRig&)> out;
    const char* read = "011000";
    const char* write = "011100";
    const char* unlock = "0100110000000";
};

std::function<void(BoardRig&, bool, bool, bool)> word_lines(u32 address, int data, int select,
                                                            int clock) {
    return [=](BoardRig& b, bool d, bool s, bool c) {
        b.write<u16>(address, u16(d << data | s << select | c << clock));
    };
}

std::function<void(BoardRig&, bool, bool, bool)> byte_lines(u32 address, int data, int select,
                                                            int clock) {
    return [=](BoardRig& b, bool d, bool s, bool c) {
        b.write<u8>(address, u8(d << data | s << select | c << clock));
    };
}

std::function<bool(BoardRig&)> word_bit(u32 address, int n) {
    return [=](BoardRig& b) { return bit(b.read<u16>(address), n); };
}

std::function<bool(BoardRig&)> byte_bit(u32 address, int n) {
    return [=](BoardRig& b) { return bit(b.read<u8>(address), n); };
}

std::string bits_of(u32 value, int count) {
    std::string text;
    for (int n = count - 1; n >= 0; --n) text += bit(value, n) ? '1' : '0';
    return text;
}

TEST(TmntFamilyEeprom, AByteWrittenThroughTheBoardsLinesReadsBack) {
    const EepromBoard boards[] = {
        {"blswhstl", word_lines(0x700200, 0, 1, 2), word_bit(0x700006, 0)},
        {"ssriders", word_lines(0x1c0200, 0, 1, 2), word_bit(0x1c0102, 0)},
        {"thndrx2", word_lines(0x500100, 0, 1, 2), word_bit(0x500202, 8), "011000", "010100"},
        // Premier Soccer takes Thunder Cross II's interface.
        {"prmrsocr", word_lines(0x122000, 8, 9, 10), word_bit(0x120002, 8), "011000", "010100"},
        {"xmen", word_lines(0x108000, 2, 4, 3), word_bit(0x10a004, 6)},
        {"simpsons", byte_lines(0x1fc2, 7, 3, 4), byte_bit(0x1f81, 4)},
        {"vendetta", byte_lines(0x5fe2, 5, 3, 4), byte_bit(0x5fd0, 0)},
        {"xexex", word_lines(0x0de000, 0, 1, 2), word_bit(0x0dc002, 0)},
        {"asterix", word_lines(0x380100, 0, 1, 2), word_bit(0x380002, 8), "111000", "111100",
         "1100110000000"},
        {"gijoe", word_lines(0x1e8000, 0, 1, 2), word_bit(0x1e4002, 8)},
        {"moo", word_lines(0x0de000, 0, 1, 2), word_bit(0x0dc002, 0)},
    };
    for (const EepromBoard& e : boards) {
        SCOPED_TRACE(e.game);
        BoardRig board(e.game);
        const auto send = [&](const std::string& bits) {
            for (const char digit : bits) {
                const bool d = digit == '1';
                e.lines(board, d, true, false);
                e.lines(board, d, true, true);
                e.lines(board, d, true, false);
            }
        };
        const auto command = [&](const std::string& bits) {
            e.lines(board, false, false, false);
            e.lines(board, false, true, false);
            send(bits);
        };
        command(e.unlock);
        command(std::string(e.write) + bits_of(5, 7) + bits_of(0xa5, 8));
        command(std::string(e.read) + bits_of(5, 7));
        EXPECT_FALSE(e.out(board));
        u32 byte = 0;
        for (int n = 0; n < 8; ++n) {
            e.lines(board, false, true, true);
            byte = byte << 1 | e.out(board);
            e.lines(board, false, true, false);
        }
        EXPECT_EQ(byte, 0xa5u);
        e.lines(board, false, false, false);
    }
}

}  // namespace
}  // namespace vesk
