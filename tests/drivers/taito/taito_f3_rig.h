// What the F3 board's tests share: the line RAM's words, and a playfield shown on every line so
// that the picture is drawn.
#pragma once

#include "support/board_rig.h"

namespace vesk {

inline constexpr u32 f3_line_ram = 0x620000;

// The 16-bit word of one line in an area of the line RAM, line L at area + 2L.
inline void set_line_word(BoardRig& board, u32 area, u32 line, u16 word) {
    const u32 at = line * 2;
    const u32 upper = at & 2 ? 0 : 16;
    const u32 address = f3_line_ram + area + (at & ~3u);
    const u32 old = board.read<u32>(address);
    board.write<u32>(address, (old & ~(0xffffu << upper)) | u32{word} << upper);
}

// Playfield 1 on at level 0 on every line, unzoomed; the rows from the first on stay unblanked.
// Another priority word, with bit 13 clear, leaves the rows unblanked and the playfield off.
inline void show_first_playfield(BoardRig& board, u16 priority = 0x2000) {
    for (u32 line = 0; line < 256; ++line) {
        set_line_word(board, 0xb000, line, priority);
        set_line_word(board, 0x8000, line, 0x0080);
    }
}

}  // namespace vesk
