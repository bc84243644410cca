// For the 68000 boards' tests: words written one after another, as the program would.
#pragma once

#include <initializer_list>

#include "support/board_rig.h"

namespace vesk {

inline void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) {
        board.write<u16>(address, word);
        address += 2;
    }
}

}  // namespace vesk
