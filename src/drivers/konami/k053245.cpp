// The K053245 and K053244. A sprite is eight words: the active bit, a shared zoom bit, flips, the
// size and an order code; the code; y and x of its centre; the y and x zooms; then mirrors, the
// shadow bit and the colour. A block's tiles run eight to a row within a window of 64 codes.
#include "drivers/konami/k053245.h"

#include <array>
#include <optional>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// The 0x400 words hold 128 entries of eight words, as many as the seven-bit order code can number.
constexpr u32 ram_words = 0x400;
constexpr u32 sprite_count = 128;

// The handlers change `ram`, while drawing reads only `buffer`. The fields from `region` on are
// set at the video start and stay out of saved states.
struct {
    std::array<u16, ram_words> ram{};
    std::array<u16, ram_words> buffer{};
    std::array<u8, 16> regs{};
    int rombank = 0;

    int region = 0;
    KonamiSpriteCallback callback = nullptr;
    GraphicsElement* gfx = nullptr;
} chip;

// Called for a read as well as a write of register 6; until then, changes to the RAM do not show.
void copy_buffer() { chip.buffer = chip.ram; }

// The program's code with bits 1-4 in the order of the ROM's tiles.
u32 permuted_code(u32 code) {
    // Bit 4 goes to 2, 3 to 4, 2 to 1 and 1 to 3, and the mask keeps the rest: 0x12 becomes 0x04 +
    // 0x08 = 0x0c.
    return (code & 0xffe1) + ((code & 0x10) >> 2) + ((code & 0x08) << 1) + ((code & 0x04) >> 1) +
           ((code & 0x02) << 2);
}

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u16, 8> entry) {
    KonamiSprite sprite{.code = permuted_code(entry[1]), .color = entry[6] & 0xffu};
    // The callback sees the permuted code and may replace the code, colour and priority used
    // below.
    if (chip.callback) chip.callback(sprite);

    // Sizes are powers of two from 1 to 8 tiles: 0x0900 in these bits gives a width of 2 and a
    // height of 4.
    CentredSprite placed{.width = 1 << bits(entry[0], 8, 2),
                         .height = 1 << bits(entry[0], 10, 2),
                         .flip_x = bit(entry[0], 12),
                         .flip_y = bit(entry[0], 13),
                         .mirror_x = bit(entry[6], 8),
                         .mirror_y = bit(entry[6], 9)};
    placed.scale_y = konami_sprite_scale(entry[4]);
    placed.scale_x = bit(entry[0], 14) ? placed.scale_y : konami_sprite_scale(entry[5]);
    // A negative scale on either axis drops the whole sprite.
    if (placed.scale_y < 0 || placed.scale_x < 0) return;

    // The cast makes the offset signed, so 0xfff0 in registers 0 and 1 moves the sprite 16 to the
    // left.
    int x = entry[3] + i16(chip.regs[0] << 8 | chip.regs[1]);
    int y = entry[2];
    // The x offset is already in `x` and is reflected with it, while the y offset is added after
    // the flip below. A mirrored axis keeps its own flip.
    if (bit(chip.regs[5], 0)) {
        x = 512 - x;
        if (!placed.mirror_x) placed.flip_x = !placed.flip_x;
    }
    if (bit(chip.regs[5], 1)) {
        y = -y;
        if (!placed.mirror_y) placed.flip_y = !placed.flip_y;
    }
    placed.x = wrapped_centre_x(x + 0x5d);
    placed.y = wrapped_centre_y(-(y + i16(chip.regs[2] << 8 | chip.regs[3]) + 7));

    const bool shadow = bit(entry[6], 7);
    visit_centred_sprite(placed, [&](const BlockTile& tile, int tx, int ty, int w, int h) {
        // The sum wraps in its low six bits and the upper bits come from the sprite: code 0x13e at
        // column 3 gives 0x141, so tile 0x101 is drawn.
        const u32 code = sprite.code + u32(tile.column) + 8 * u32(tile.row);
        draw_centred_tile(bitmap, clip, chip.gfx, (code & 0x3f) | (sprite.code & ~0x3fu),
                          sprite.color, tile, tx, ty, w, h, placed, shadow, sprite.priority);
    });
}

}  // namespace

bool K053245_vh_start(int gfx_region, int plane0, int plane1, int plane2, int plane3,
                      KonamiSpriteCallback callback) {
    chip = {};
    GraphicsLayout layout = konami_sprite_layout;
    // Byte offsets become bit offsets, last plane first: planes 0, 1, 2, 3 give 24, 16, 8, 0.
    layout.plane_offset = {u32(plane3) * 8, u32(plane2) * 8, u32(plane1) * 8, u32(plane0) * 8};
    chip.gfx = konami_chip_graphics(gfx_region, layout, 128);
    // With `gfx` left null, K053245_sprites_draw does nothing.
    if (!chip.gfx) return false;
    chip.region = gfx_region;
    chip.callback = callback;
    konami_sprite_pens();

    // The RAM is reached through the handlers only, and the drawn copy is the chip's own.
    state_save_add("K053245", 0, "ram", chip.ram);
    state_save_add("K053245", 0, "buffer", chip.buffer);
    state_save_add("K053245", 0, "registers", chip.regs);
    state_save_add_int("K053245", 0, "rombank", &chip.rombank);
    return true;
}

u16 K053245_word_r(u32 offset, u16) { return chip.ram[offset % ram_words]; }

void K053245_word_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(chip.ram[offset % ram_words], data, mem_mask);
}

u8 K053245_r(u32 offset) { return high_first_byte(chip.ram, offset); }

void K053245_w(u32 offset, u8 data) { set_high_first_byte(chip.ram, offset, data); }

u8 K053244_r(u32 offset) {
    offset &= 15;
    if (bit(chip.regs[5], 4) && offset >= 0x0c) {
        // The last term swaps the bytes of each pair. With bank 0 and registers 11, 8 and 9 at 1,
        // 2 and 3, offset 0x0c reads 0x40000 + 0x800 + 0x0c + 1 = 0x4080d.
        const u32 address = u32(chip.rombank) << 19 | (chip.regs[11] & 7u) << 18 |
                            u32{chip.regs[8]} << 10 | u32{chip.regs[9]} << 2 | ((offset & 3) ^ 1);
        return konami_rom_byte(chip.region, address);
    }
    if (offset == 6) {
        copy_buffer();
        return 0;
    }
    error_log_printf("%04x: read from unknown 053244 address %x\n", activecpu_get_pc_byte(),
                     offset);
    return 0;
}

void K053244_w(u32 offset, u8 data) {
    offset &= 15;
    chip.regs[offset] = data;
    if (offset == 6) copy_buffer();
}

void K053244_bankselect(int bank) { chip.rombank = bank; }

void K053245_sprites_draw(Bitmap* bitmap, const Rectangle* clip) {
    if (!chip.gfx) return;
    std::array<std::optional<u32>, sprite_count> slots{};
    for (u32 at = 0; at < ram_words; at += 8) {
        // An inactive entry leaves its slot alone; of two active entries with the same order code,
        // the later one in RAM wins.
        if (bit(chip.buffer[at], 15)) slots[chip.buffer[at] & 0x7f] = at;
    }
    // Slots run from 127 down to 0, so order code 0 is drawn last. The test comes before the
    // decrement, which keeps the unsigned counter from wrapping inside the loop.
    for (u32 slot = sprite_count; slot-- > 0;) {
        if (slots[slot])
            draw_sprite(bitmap, clip, std::span<const u16, 8>(&chip.buffer[*slots[slot]], 8));
    }
}

}  // namespace vesk
