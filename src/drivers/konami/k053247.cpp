// The K053247 and K053246. A sprite is eight words: the active bit, a shared zoom bit, flips, the
// size and an order code; the code, whose low six bits also say where in its 8 x 8 grid the
// sprite starts; y and x of its centre; the y and x zooms; then the mirrors, the shadow bit and
// the colour word that the board's callback reads.
#include "drivers/konami/k053247.h"

#include <array>
#include <optional>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/common/layouts.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 ram_words = 0x800;
constexpr u32 sprite_count = 256;

struct {
    std::array<u16, ram_words> ram{};
    std::array<u8, 8> regs{};
    int objcha = 0;

    int dx = 0;
    int dy = 0;
    int region = 0;
    KonamiSpriteCallback callback = nullptr;
    GraphicsElement* gfx = nullptr;
} chip;

// Each row of sixteen pixels is 64 bits, the pixels in nibble pairs out of order.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 0,  // set from the region
    .planes = 4,
    .plane_offset = {},
    .x_offset = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// Where in its grid a sprite starts, from the code's low six bits.
int grid_x(u32 code) { return bit(code, 0) + 2 * bit(code, 2) + 4 * bit(code, 4); }
int grid_y(u32 code) { return bit(code, 1) + 2 * bit(code, 3) + 4 * bit(code, 5); }

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u16, 8> entry) {
    KonamiSprite sprite{.code = entry[1], .color = entry[6]};
    if (chip.callback) chip.callback(sprite);
    const int xa = grid_x(sprite.code);
    const int ya = grid_y(sprite.code);
    const u32 code = sprite.code & ~0x3fu;

    CentredSprite placed{.width = 1 << bits(entry[0], 8, 2),
                         .height = 1 << bits(entry[0], 10, 2),
                         .flip_x = bit(entry[0], 12),
                         .flip_y = bit(entry[0], 13),
                         .mirror_x = bit(entry[6], 14),
                         .mirror_y = bit(entry[6], 15)};
    placed.scale_y = konami_sprite_scale(entry[4]);
    placed.scale_x = bit(entry[0], 14) ? placed.scale_y : konami_sprite_scale(entry[5]);
    if (placed.scale_y < 0 || placed.scale_x < 0) return;

    int x = i16(entry[3]);
    int y = i16(entry[2]);
    if (bit(chip.regs[5], 0)) {
        x = -x;
        if (!placed.mirror_x) placed.flip_x = !placed.flip_x;
    }
    if (bit(chip.regs[5], 1)) {
        y = -y;
        if (!placed.mirror_y) placed.flip_y = !placed.flip_y;
    }
    placed.x = wrapped_centre_x(x + chip.dx - i16(chip.regs[0] << 8 | chip.regs[1]));
    placed.y = wrapped_centre_y(-(y + chip.dy + i16(chip.regs[2] << 8 | chip.regs[3])));

    const bool shadow = bit(entry[6], 10);
    visit_centred_sprite(placed, [&](const BlockTile& tile, int tx, int ty, int w, int h) {
        const u32 tile_code = code + sprite_tile_x[size_t(tile.column + xa) & 7] +
                              sprite_tile_y[size_t(tile.row + ya) & 7];
        draw_centred_tile(bitmap, clip, chip.gfx, tile_code, sprite.color, tile, tx, ty, w, h,
                          placed, shadow, sprite.priority);
        // A mirrored sprite one tile high shows both halves of its tile.
        if (placed.mirror_y && placed.height == 1) {
            BlockTile other = tile;
            other.flip_y = !other.flip_y;
            draw_centred_tile(bitmap, clip, chip.gfx, tile_code, sprite.color, other, tx, ty, w, h,
                              placed, shadow, sprite.priority);
        }
    });
}

}  // namespace

bool K053247_vh_start(int gfx_region, int dx, int dy, int plane0, int plane1, int plane2,
                      int plane3, KonamiSpriteCallback callback) {
    chip = {};
    GraphicsLayout layout = sprite_layout;
    layout.plane_offset = {u32(plane0), u32(plane1), u32(plane2), u32(plane3)};
    chip.gfx = konami_chip_graphics(gfx_region, layout, 128);
    if (!chip.gfx) return false;
    chip.dx = dx;
    chip.dy = dy;
    chip.region = gfx_region;
    chip.callback = callback;
    konami_sprite_pens();

    state_save_add("K053246", 0, "memory", chip.ram);
    state_save_add("K053246", 0, "registers", chip.regs);
    state_save_add_int("K053246", 0, "objcha", &chip.objcha);
    return true;
}

u16 K053247_word_r(u32 offset, u16) { return chip.ram[offset % ram_words]; }

void K053247_word_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(chip.ram[offset % ram_words], data, mem_mask);
}

u8 K053247_r(u32 offset) { return high_first_byte(chip.ram, offset); }

void K053247_w(u32 offset, u8 data) { set_high_first_byte(chip.ram, offset, data); }

u8 K053246_r(u32 offset) {
    if (chip.objcha) {
        const u32 address = u32{chip.regs[6]} << 17 | u32{chip.regs[7]} << 9 |
                            u32{chip.regs[4]} << 1 | ((offset & 1) ^ 1);
        return konami_rom_byte(chip.region, address);
    }
    error_log_printf("%04x: read from unknown 053246 address %x\n", activecpu_get_pc_byte(),
                     offset);
    return 0;
}

void K053246_w(u32 offset, u8 data) { chip.regs[offset & 7] = data; }

void K053246_set_OBJCHA_line(int state) { chip.objcha = state; }

bool K053246_is_IRQ_enabled() { return bit(chip.regs[5], 4); }

void K053247_sprites_draw(Bitmap* bitmap, const Rectangle* clip) {
    if (!chip.gfx) return;
    std::array<std::optional<u32>, sprite_count> slots{};
    for (u32 at = 0; at < ram_words; at += 8) slots[chip.ram[at] & 0xff] = at;
    for (const std::optional<u32>& slot : slots) {
        if (slot && bit(chip.ram[*slot], 15)) {
            draw_sprite(bitmap, clip, std::span<const u16, 8>(&chip.ram[*slot], 8));
        }
    }
}

}  // namespace vesk
