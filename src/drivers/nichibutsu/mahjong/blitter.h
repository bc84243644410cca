// The single blitter of the boards that have the board controller: its registers and geometry. Each
// family of boards supplies the function that turns nibbles into pens.
#pragma once

#include "drivers/nichibutsu/mahjong/controller.h"
#include "drivers/nichibutsu/mahjong/frame.h"

namespace vesk {

enum BlitterRegister {
    BLIT_SOURCE_LOW,
    BLIT_SOURCE_HIGH,
    BLIT_DEST_X,
    BLIT_DEST_Y,
    BLIT_SIZE_X,
    BLIT_SIZE_Y,  // writing it draws
    BLIT_DIRECTION,
};

struct Blitter {
    u8 source_low, source_high, bank;
    u8 dest_x, dest_y;  // the complements of what was written
    u8 size_x, size_y;
    u8 direction;
    u8 scroll;
    u8 clut_bank;
    u8 clut[128][16];

    BlitFrame frame;
    BlitFrame second_frame;  // another layer, or the halves of colours that take two passes
    void (*draw)();

    bool flipped() const { return frame.flipped(); }
    bool display_enabled() const { return !bit(direction, 3); }
    u8 (&selected_clut())[16] { return wrapped(clut, clut_bank); }

    GfxCursor source() const { return {2 * u32(bank << 16 | make_word(source_high, source_low))}; }

    // A rectangle is given by its far corner. These move the destination on to the near one.
    BlitRun take_columns() { return take_run(dest_x, size_x, bit(direction, 0), 0); }
    BlitRun take_rows(int gap = 1) { return take_run(dest_y, size_y, bit(direction, 1), gap); }

    // Going backwards, the size counts down from 255.
    static BlitRun run_from(int start, u8 size, bool backwards) {
        return backwards ? BlitRun{start + size, 256 - size, true}
                         : BlitRun{start, size + 1, false};
    }

private:
    static BlitRun take_run(u8& dest, u8 size, bool backwards, int gap) {
        dest -= (backwards ? 2 * size : size) + gap;
        return run_from(dest, size, backwards);
    }
};

extern Blitter blitter;

struct BlitterTraits {
    bool flip_when_set = false;  // bit 2 of the direction turns the picture over when set
};

// The blitter takes the wiring from this, given after the machine's start.
void blitter_configure(const BlitterTraits& traits);

// The wiring of one game's board, which its init hands to the controller and the blitter.
struct BoardTraits {
    ControllerTraits controller;
    BlitterTraits blitter;
};

template <BoardTraits Board = BoardTraits{}>
void init_board() {
    nbctl_configure(Board.controller);
    blitter_configure(Board.blitter);
}

[[nodiscard]] bool blitter_start(void (*draw)(), int width, int height, int frames);

void blitter_w(u32 offset, u8 data);

// A bank that begins beyond the graphics ROM selects the first.
void blitter_set_bank(u8 bank, u32 bank_size = 0x20000);

template <u8 Mask>
void blitter_bank_w(u32, u8 data) {
    blitter_set_bank(data & Mask);
}

void blitter_scroll_w(u32, u8 data);

// Writes go to the selected bank, but reads always come from the first.
u8 blitter_clut_r(u32 offset);
void blitter_clut_w(u32 offset, u8 data);
void blitter_clut_bank_w(u32, u8 data);

inline constexpr WriteFunction<u8> interleaved_palette_w = palette_pairs_w<"xxxxRRRRGGGGBBBB">;

// Where a board with palette RAM has its memory, which varies from game to game.
struct PaletteBoard {
    u32 ram;      // 2 KB
    u32 clut;     // the blitter's colour look-up table
    u32 palette;  // 512 bytes
};

template <PaletteBoard B, WriteFunction<u8> PaletteWrite = interleaved_palette_w>
inline constexpr auto palette_board_map =
    amend_map(rom_and_ram<0xefff, B.ram, B.ram + 0x7ff>,
              {{B.clut, B.clut + 0x0f, blitter_clut_r, blitter_clut_w},
               {B.palette, B.palette + 0x1ff, HANDLER_RAM, {PaletteWrite, &paletteram}}});

// For sets whose program ROM has something where the RAM lies.
template <BoardTraits Board = BoardTraits{}>
void init_with_cleared_ram() {
    init_board<Board>();
    std::ranges::fill(region_bytes(REGION_TYPE_CPU1).subspan(0xf800, 0x800), 0);
}

}  // namespace vesk
