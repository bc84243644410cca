// The K051960 and K051937. A sprite is eight bytes: an active bit with its order code, the size
// and code, the colour, then y and x as nine bits each with a flip bit and six bits of zoom above
// them. The tiles of a block lie in the ROM as a Z-order curve, so a block's first code has as
// many low bits clear as the block covers.
#include "drivers/konami/k051960.h"

#include <array>
#include <optional>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/konami/k052109.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 ram_bytes = 0x400;
constexpr u32 sprite_count = 128;

struct {
    std::array<u8, ram_bytes> ram{};
    u8 control = 0;  // K051937 register 0
    std::array<u8, 3> rombank{};
    u16 romoffset = 0;
    u8 readcount = 0;

    int region = 0;
    KonamiSpriteCallback callback = nullptr;
    GraphicsElement* gfx = nullptr;
} chip;

bool readback_on() { return bit(chip.control, 5); }

constexpr int widths[8] = {1, 2, 1, 2, 4, 2, 4, 8};
constexpr int heights[8] = {1, 1, 2, 2, 2, 4, 4, 8};

u8 rom_r(u32 byte) {
    const u32 address =
        chip.romoffset + (u32{chip.rombank[0]} << 8) + (u32{chip.rombank[1] & 3u} << 16);
    const u32 color = (chip.rombank[1] >> 2) + ((chip.rombank[2] & 3u) << 6);
    KonamiSprite sprite{.code = (address & 0x3ffe0) >> 5, .color = color, .shadow = bit(color, 7)};
    if (chip.callback) chip.callback(sprite);
    return konami_rom_byte(chip.region, sprite.code << 7 | (address & 0x1f) << 2 | (byte & 3));
}

// The first code of a block: the bits it covers are cleared.
u32 block_code(u32 code, int width, int height) {
    if (width >= 2) code &= ~0x01u;
    if (height >= 2) code &= ~0x02u;
    if (width >= 4) code &= ~0x04u;
    if (height >= 4) code &= ~0x08u;
    if (width >= 8) code &= ~0x10u;
    if (height >= 8) code &= ~0x20u;
    return code;
}

// A tile is drawn at most 16 pixels each way, where it is placed, without wrapping: one wholly
// outside the clip would draw nothing, and is passed over before its drawing is set up.
bool may_reach(const Rectangle* clip, int x, int y) {
    return !clip ||
           (x <= clip->max_x && x + 15 >= clip->min_x && y <= clip->max_y && y + 15 >= clip->min_y);
}

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u8, 8> entry,
                 const KonamiSprite& sprite, bool against_priorities) {
    const int size = entry[1] >> 5;
    const int width = widths[size];
    const int height = heights[size];
    const u32 code = block_code(sprite.code, width, height);
    int x = (entry[6] << 8 | entry[7]) & 0x1ff;
    int y = 256 - ((entry[4] << 8 | entry[5]) & 0x1ff);
    bool flip_x = bit(entry[6], 1);
    bool flip_y = bit(entry[4], 1);
    const int scale_x = 512 * (128 - (entry[6] >> 2));
    const int scale_y = 512 * (128 - (entry[4] >> 2));
    if (bit(chip.control, 3)) {
        // Turned round the visible area, as the tile chip's layers are: on the boards that show
        // the middle of the 512 x 256 counters, the counters' own mirror.
        const Rectangle& area = Machine->visible_area;
        x = area.min_x + area.max_x + 1 - ((scale_x * width) >> 12) - x;
        y = area.min_y + area.max_y + 1 - ((scale_y * height) >> 12) - y;
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    const DrawMode mode = sprite.shadow ? DRAW_PEN_TABLE : DRAW_PEN;
    const bool zoomed = scale_x != SCALE_ONE || scale_y != SCALE_ONE;
    for (int ty = 0; ty < height; ++ty) {
        const int top = y + ((scale_y * ty + 2048) >> 12);
        const int tile_height = y + ((scale_y * (ty + 1) + 2048) >> 12) - top;
        const u32 row_code = code + sprite_tile_y[size_t(flip_y ? height - 1 - ty : ty)];
        for (int tx = 0; tx < width; ++tx) {
            const int left = x + ((scale_x * tx + 2048) >> 12);
            const int tile_width = x + ((scale_x * (tx + 1) + 2048) >> 12) - left;
            const u32 tile = row_code + sprite_tile_x[size_t(flip_x ? width - 1 - tx : tx)];
            const int sx = (zoomed ? left : x + 16 * tx) & 0x1ff;
            const int sy = zoomed ? top : y + 16 * ty;
            const int zoom_x = (tile_width << 16) / 16;
            const int zoom_y = (tile_height << 16) / 16;
            if (!may_reach(clip, sx, sy)) continue;
            if (against_priorities && zoomed) {
                pdrawgfxzoom(bitmap, chip.gfx, tile, sprite.color, flip_x, flip_y, sx, sy, clip,
                             mode, 0, zoom_x, zoom_y, sprite.priority);
            } else if (against_priorities) {
                pdrawgfx(bitmap, chip.gfx, tile, sprite.color, flip_x, flip_y, sx, sy, clip, mode,
                         0, sprite.priority);
            } else if (zoomed) {
                drawgfxzoom(bitmap, chip.gfx, tile, sprite.color, flip_x, flip_y, sx, sy, clip,
                            mode, 0, zoom_x, zoom_y);
            } else {
                drawgfx(bitmap, chip.gfx, tile, sprite.color, flip_x, flip_y, sx, sy, clip, mode,
                        0);
            }
        }
    }
}

}  // namespace

bool K051960_vh_start(int gfx_region, int plane0, int plane1, int plane2, int plane3,
                      KonamiSpriteCallback callback) {
    chip = {};
    GraphicsLayout layout = konami_sprite_layout;
    layout.plane_offset = {u32(plane0) * 8, u32(plane1) * 8, u32(plane2) * 8, u32(plane3) * 8};
    chip.gfx = konami_chip_graphics(gfx_region, layout, 128);
    if (!chip.gfx) return false;
    chip.region = gfx_region;
    chip.callback = callback;
    konami_sprite_pens();

    // What the program wrote to the chips is reached through their handlers only.
    state_save_add("K051960", 0, "ram", chip.ram);
    state_save_add("K051960", 0, "control", chip.control);
    state_save_add("K051960", 0, "rombank", chip.rombank);
    state_save_add("K051960", 0, "romoffset", chip.romoffset);
    state_save_add("K051960", 0, "readcount", chip.readcount);
    return true;
}

u8 K051960_r(u32 offset) {
    offset %= ram_bytes;
    if (!readback_on()) return chip.ram[offset];
    chip.romoffset = u16((offset & 0x3fc) >> 2);
    return rom_r(offset);
}

void K051960_w(u32 offset, u8 data) { chip.ram[offset % ram_bytes] = data; }

u8 K051937_r(u32 offset) {
    if (readback_on() && offset >= 4 && offset < 8) return rom_r(offset);
    if (offset == 0) return bit(chip.readcount++, 0);
    error_log_printf("%04x: read unknown 051937 address %x\n", activecpu_get_pc_byte(), offset);
    return 0;
}

void K051937_w(u32 offset, u8 data) {
    if (offset == 0) {
        chip.control = data;
    } else if (offset >= 2 && offset <= 4) {
        chip.rombank[offset - 2] = data;
    } else {
        error_log_printf("%04x: write %02x to unknown 051937 address %x\n", activecpu_get_pc_byte(),
                         data, offset);
    }
}

bool K051960_is_IRQ_enabled() { return bit(chip.control, 0); }
bool K051960_is_NMI_enabled() { return bit(chip.control, 2); }

u8 K052109_051960_r(u32 offset) {
    if (!K052109_RMRD_asserted()) {
        if (offset >= 0x3800 && offset < 0x3808) return K051937_r(offset - 0x3800);
        if (offset >= 0x3c00 && offset < 0x4000) return K051960_r(offset - 0x3c00);
    }
    return K052109_r(offset);
}

void K052109_051960_w(u32 offset, u8 data) {
    if (offset >= 0x3800 && offset < 0x3808) return K051937_w(offset - 0x3800, data);
    if (offset >= 0x3c00 && offset < 0x4000) return K051960_w(offset - 0x3c00, data);
    K052109_w(offset, data);
}

void K051960_sprites_draw(Bitmap* bitmap, const Rectangle* clip, int min_priority,
                          int max_priority) {
    if (!chip.gfx) return;
    const bool against_priorities = max_priority == -1;
    std::array<std::optional<u32>, sprite_count> slots{};
    for (u32 at = 0; at < ram_bytes; at += 8) {
        const u8 order = chip.ram[at];
        if (!bit(order, 7)) continue;
        slots[against_priorities ? (order & 0x7f) ^ 0x7f : order & 0x7f] = at;
    }
    for (const std::optional<u32>& slot : slots) {
        if (!slot) continue;
        const std::span<const u8, 8> entry(&chip.ram[*slot], 8);
        KonamiSprite sprite{.code = entry[2] + ((entry[1] & 0x1fu) << 8),
                            .color = entry[3],
                            .shadow = bit(entry[3], 7)};
        if (chip.callback) chip.callback(sprite);
        if (!against_priorities &&
            (int(sprite.priority) < min_priority || int(sprite.priority) > max_priority)) {
            continue;
        }
        draw_sprite(bitmap, clip, entry, sprite, against_priorities);
    }
}

}  // namespace vesk
