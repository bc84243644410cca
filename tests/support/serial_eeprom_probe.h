// A board's serial EEPROM (16-bit words, commands of a start bit, two opcode bits and six address
// bits) worked through the board's own lines as its program would, by a `Lines` of the board's:
// select(), deselect(), send(bits as '0' and '1'), out() (the data out now) and clock_out() (one
// clock pulse, and the data out during it).
#pragma once

#include <gtest/gtest.h>

#include "base/types.h"

namespace vesk {

// A word written after the unlock command reads back after the read command's leading zero, top
// bit first.
template <typename Lines>
void expect_a_written_word_to_read_back(Lines& chip) {
    chip.deselect();
    chip.select();
    chip.send("100110000");  // unlock
    chip.deselect();
    chip.select();
    chip.send(
        "101000101"
        "0001001000110100");  // word 5 = 0x1234
    chip.deselect();
    chip.select();
    chip.send("110000101");  // read word 5
    EXPECT_EQ(chip.out(), 0u);
    u32 word = 0;
    for (int n = 0; n < 16; ++n) word = word << 1 | chip.clock_out();
    EXPECT_EQ(word, 0x1234u);
    chip.deselect();
}

// The lines of a board that keeps the chip select, the data in and the clock in bits of one
// port, and gives the data out through a read: `put` writes the port, `get` reads the data out.
template <typename Put, typename Get>
struct PortLines {
    Put put;
    Get get;
    u32 select_bit, data_bit, clock_bit;

    void deselect() { put(0); }
    void select() {
        put(select_bit);
        send("0");
    }
    void send(const char* bits) {
        for (; *bits; ++bits) {
            const u32 level = select_bit | (*bits == '1' ? data_bit : 0);
            put(level);
            put(level | clock_bit);
            put(level);
        }
    }
    u32 out() { return get(); }
    u32 clock_out() {
        put(select_bit | clock_bit);
        const u32 value = out();
        put(select_bit);
        return value;
    }
};

}  // namespace vesk
