// A C2 board in the test rig with its VDP reached through its ports: registers, addresses with
// their access codes, video RAM words and patterns; video RAM cleared by a fill first, as the
// games' own start does it.
#pragma once

#include <initializer_list>
#include <string_view>

#include "support/board_rig.h"

namespace vesk {

class C2 {
public:
    explicit C2(std::string_view game = "columns") : board(game) { clear_vram(); }

    void reg(u32 number, u8 value) { control(u16(0x8000 | number << 8 | value)); }
    void control(u16 word) { board.write<u16>(0xc00004, word); }
    void data(u16 word) { board.write<u16>(0xc00000, word); }

    // The access code's two low bits ride on the first word, the rest on the second.
    void at(u32 address, u32 code) {
        control(u16((code & 3) << 14 | (address & 0x3fff)));
        control(u16((code >> 2) << 4 | address >> 14));
    }
    void vram(u32 address, std::initializer_list<u16> words) {
        at(address, 1);
        for (const u16 word : words) data(word);
    }
    u16 vram_word(u32 address) {
        at(address, 0);
        return board.read<u16>(0xc00000);
    }

    // A pattern whose eight rows are all `row`.
    void pattern(u32 number, u32 row) {
        at(number * 32, 1);
        for (int line = 0; line < 8; ++line) {
            data(u16(row >> 16));
            data(u16(row));
        }
    }

    BoardRig board;

private:
    // The RAM holds what it powered up with: a DMA fill of all of it, as the games' own start does.
    void clear_vram() {
        reg(1, 0x54);  // display and DMA on
        reg(15, 1);
        reg(19, 0);  // a length of 0 is 0xffff
        reg(20, 0);
        reg(23, 0x80);
        at(0, 0x21);
        data(0);
        reg(1, 0x44);
        reg(15, 2);
    }
};

}  // namespace vesk
