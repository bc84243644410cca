// The K053251. Register 9 holds the palette banks of inputs 0-2, two bits each in steps of 32
// colours; register 10 those of inputs 3 and 4, three bits each in steps of 16.
#include "drivers/konami/k053251.h"

#include <array>

#include "base/bits.h"
#include "core/save_state.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

struct {
    std::array<u8, 16> regs{};
    std::array<int, 5> palette_index{};
} chip;

void reset_palette_index(int reg) {
    if (reg == 9) {
        for (int i = 0; i < 3; ++i)
            chip.palette_index[size_t(i)] = 32 * int(bits(chip.regs[9], 2 * i, 2));
    } else if (reg == 10) {
        for (int i = 0; i < 2; ++i) {
            chip.palette_index[size_t(3 + i)] = 16 * int(bits(chip.regs[10], 3 * i, 3));
        }
    }
}

void post_load() {
    for (u8& reg : chip.regs) reg &= 0x3f;
    reset_palette_index(9);
    reset_palette_index(10);
}

}  // namespace

void K053251_vh_start() {
    chip = {};
    state_save_add("K053251", 0, "registers", chip.regs);
    ss_register_postload_func(post_load);
}

void K053251_w(u32 offset, u8 data) {
    offset &= 15;
    data &= 0x3f;
    if (chip.regs[offset] == data) return;
    chip.regs[offset] = data;
    if (offset == 9 || offset == 10) {
        reset_palette_index(int(offset));
        tilemap_dirty_all(ALL_TILEMAPS);
    }
}

int K053251_get_priority(int input) { return chip.regs[u32(input) % chip.regs.size()]; }

int K053251_get_palette_index(int input) {
    return chip.palette_index[u32(input) % chip.palette_index.size()];
}

}  // namespace vesk
