// Starts the Home Data blitter as the program does: the destination and the source, high bytes
// first, through the parameter port, then a write to register 15.
#pragma once

#include "support/board_rig.h"

namespace vesk {

inline void homedata_blit(BoardRig& board, u16 dest, u16 source) {
    for (const u8 byte : {u8(dest >> 8), u8(dest), u8(source >> 8), u8(source)}) {
        board.write(0x8006, byte);
    }
    board.write(0x7fff, 0);
}

}  // namespace vesk
