// The PC090OJ. Word 0xdff of its RAM is the chip's own control: its bit 0 clear turns the whole
// list upside down.
#include "drivers/taito/pc090oj.h"

#include <algorithm>

#include "base/bits.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "drivers/common/board.h"
#include "drivers/common/sprites.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 ram_words = 0x2000;
constexpr u32 list_words = 0x400;  // 256 sprites of 4 words
constexpr u32 control_word = 0xdff;

struct {
    u16 ram[ram_words] = {};
    u16 drawn[ram_words] = {};
    u16 chip_control = 0;
    u16 board_control = 0;
} chip;

Pc090ojTraits wiring;

// Positions are 9 bits; those past the screen's right or bottom edge come in from the left or top.
int position(u16 word) {
    const int value = bits(word, 0, 9);
    return value > 320 ? value - 512 : value;
}

}  // namespace

void pc090oj_start(const Pc090ojTraits& traits) {
    wiring = traits;
    start_state("PC090OJ", chip, chip.ram, chip.drawn, chip.chip_control, chip.board_control);
}

u16 pc090oj_ram_r(u32 offset, u16) { return chip.ram[offset % ram_words]; }

void pc090oj_ram_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= ram_words;
    combine_data(chip.ram[offset], data, mem_mask);
    if (!wiring.buffered) chip.drawn[offset] = chip.ram[offset];
    if (offset == control_word) chip.chip_control = data;
}

void pc090oj_set_control(u16 value) { chip.board_control = value; }

void pc090oj_frame_end() {
    if (wiring.buffered) std::copy_n(chip.ram, list_words, chip.drawn);
}

void pc090oj_draw(Bitmap* bitmap, const Rectangle* clip, int pri_type) {
    const bool in_front = pri_type == 1 || (pri_type == 2 && bit(chip.board_control, 15));
    const u32 priority_mask = in_front ? 0xfc : 0xf0;
    const u32 bank = u32(chip.board_control & 0xf) * 16;
    const bool upright = bit(chip.chip_control, 0);
    const GraphicsElement* const gfx = Machine->gfx[size_t(wiring.gfxnum) % MAX_GFX_SETS];
    if (!gfx) return;
    // A sprite drawn hides those drawn after it, so the list is walked from its end: later
    // entries lie on top.
    walk_sprites<4>(std::span<const u16>(chip.drawn, list_words),
                    [&](auto sprite) {
                        bool flip_x = bit(sprite[0], 14);
                        bool flip_y = bit(sprite[0], 15);
                        int x = position(sprite[3]);
                        int y = position(sprite[1]);
                        if (!upright) {
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                            x = 304 - x;
                            y = 240 - y;
                        }
                        pdrawgfx(bitmap, gfx, sprite[2] & 0x1fff, bank | (sprite[0] & 0xf), flip_x,
                                 flip_y, x + wiring.x_offset, y + wiring.y_offset, clip, DRAW_PEN,
                                 0, priority_mask);
                    },
                    {.backwards = true});
}

}  // namespace vesk
