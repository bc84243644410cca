// The serial EEPROM of Fighter's History and Dragon Gun, worked through each board's own bits as
// its program would: chip select (the reset line's inverse), clock and data in the control
// register's low byte, the data out in bit 0 of its read. A word written after the unlock command
// reads back after the read command's leading zero, top bit first.
#include <gtest/gtest.h>

#include <string>

#include "support/board_rig.h"
#include "support/serial_eeprom_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    u32 control;  // written
    u32 read;     // bit 0 the data out
    u32 clock, data, select;
};

class Serial {
public:
    Serial(BoardRig& board, const Wiring& wiring) : board_(board), w_(wiring) {}

    void deselect() { put(0); }
    void select() { put(w_.select); }
    void send(const std::string& bits) {
        for (const char b : bits) {
            const u32 level = b == '1' ? w_.data : 0;
            put(w_.select | level);
            put(w_.select | level | w_.clock);
            put(w_.select | level);
        }
    }
    u32 out() { return board_.read<u32>(w_.read) & 1; }
    u32 clock_out() {
        put(w_.select | w_.clock);
        const u32 value = out();
        put(w_.select);
        return value;
    }

private:
    void put(u32 value) { board_.write<u32>(w_.control, value); }

    BoardRig& board_;
    Wiring w_;
};

TEST(DecoEeprom, AWordWrittenReadsBackThroughTheBoardsBits) {
    for (const Wiring& w : {Wiring{"fghthist", 0x12002c, 0x120028, 0x20, 0x10, 0x40},
                            Wiring{"dragngun", 0x420000, 0x420000, 0x02, 0x01, 0x04}}) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        Serial chip(board, w);
        expect_a_written_word_to_read_back(chip);
    }
}

}  // namespace
}  // namespace vesk
