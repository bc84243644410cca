/*
 * Helpers for the video chips: a search of a CPU's memory map for given write handlers, an
 * in-place unpacking of graphics data, and the pens and zoomed lines of layers. They keep no
 * state, but the map search and the pen lookup read the current Machine.
 */
#include "drivers/taito/taito_chips.h"

#include <algorithm>

#include "core/machine.h"
#include "video/bitmap.h"
#include "video/tilemap.h"

namespace vesk {

bool taito_map_writes_through(int cpu, std::initializer_list<WriteFunction<u16>> handlers) {
    const std::span<const CpuSlot> cpus = Machine->mdesc->used_cpus();
    if (cpu < 0 || size_t(cpu) >= cpus.size()) return false;
    for (const MapRow<u16>& row : cpus[size_t(cpu)].memory_map.rows16) {
        if (std::find(handlers.begin(), handlers.end(), row.write.function) != handlers.end()) {
            return true;
        }
    }
    return false;
}

void taito_expand_high_planes(std::span<u8> region) {
    const size_t length = region.size() & ~size_t{3};
    // Each byte of the last quarter holds four 2-bit pixels and fills two bytes of the upper half:
    // 0xe4 becomes 0x40, 0xc8. Writing catches up with reading only at the last byte, which `v`
    // has already copied.
    for (size_t s = length * 3 / 4, d = length / 2; s < length; ++s, d += 2) {
        const u8 v = region[s];
        region[d] = u8((v & 3) << 2 | ((v >> 2) & 3) << 6);
        region[d + 1] = u8(((v >> 4) & 3) << 2 | (v >> 6) << 6);
    }
}

u32 taito_layer_pen(const Bitmap& screen, u32 value) {
    if (screen.depth == 16) return value;
    const std::span<const u32> pens = Machine->colortable_pens;
    return pens.empty() ? value : pens[value % pens.size()];
}

// The opaque line marks its priorities in one fill; the other chooses each pixel without a branch,
// since the solid pixels of a picture are too ragged for the host to predict.
void taito_zoomed_line(u16* target, u8* priorities, const u16* source, const u8* flags, int width,
                       u32 x, u32 step, u16 colour, u8 priority, bool opaque) {
    // The column is the whole part of 16.16 `x`, wrapped at 1024, so a step of 0x8000 shows each
    // source pixel twice.
    if (opaque) {
        std::fill_n(priorities, width, priority);
#pragma GCC unroll 4
        for (int i = 0; i < width; ++i, x += step)
            target[i] = u16(source[x >> 16 & 0x3ff] + colour);
        return;
    }
    for (int i = 0; i < width; ++i, x += step) {
        const u32 column = x >> 16 & 0x3ff;
        const bool shown = flags[column] & TILE_PIXEL_FRONT;
        target[i] = shown ? u16(source[column] + colour) : target[i];
        priorities[i] = shown ? priority : priorities[i];
    }
}

}  // namespace vesk
