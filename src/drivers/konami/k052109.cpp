// The K052109. Its RAM holds, for each layer, a colour byte, a code byte and (on boards that use
// the extra RAM) a second code byte, 0x2000 apart; the gaps between the tile bytes hold the scroll
// and control registers. A colour byte's bits 2-3 pick one of four character banks, unless the
// extra RAM is in use, when they are the bank themselves.
#include "drivers/konami/k052109.h"

#include <array>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/graphics_layout.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/common/layouts.h"
#include "drivers/konami/konami_chip.h"
#include "video/gfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr u32 ram_bytes = 0x6000;
constexpr u32 layer_tiles = 0x800;
constexpr int layers = 3;

// The registers, by their place in RAM.
constexpr u32 scroll_control = 0x1c80;
constexpr u32 irq_control = 0x1d00;
constexpr u32 banks_0_1 = 0x1d80;
constexpr u32 rom_subbank = 0x1e00;
constexpr u32 flip_control = 0x1e80;
constexpr u32 banks_2_3 = 0x1f00;

// Layer A's column scrolls and row scrolls; layer B's lie 0x2000 further on.
constexpr u32 column_scrolls = 0x1800;
constexpr u32 row_scrolls = 0x1a00;

struct {
    std::array<u8, ram_bytes> ram{};
    int rmrd = 0;
    u8 romsubbank = 0;
    u8 scrollctrl = 0;
    int irqen = 0;
    std::array<u8, 4> charbank{};
    int extra = 0;  // a write has reached the second code bytes

    int tileflip_enable = 0;
    int region = 0;
    K052109TileCallback callback = nullptr;
    GraphicsElement* gfx = nullptr;
    std::array<Tilemap*, layers> tilemaps{};
} chip;

// Eight pixels a row, each row four bytes of one plane each.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 0,  // set from the region
                                     .planes = 4,
                                     .plane_offset = {},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

bool in_range(u32 offset, u32 first, u32 last) { return offset >= first && offset <= last; }

// The mask lets one pair of ranges serve both scrolling layers. The answer only decides what is
// logged as unknown: the byte is stored in RAM either way.
bool is_scroll_register(u32 offset) {
    const u32 within = offset & 0x1fff;
    return offset < 0x4000 &&
           (in_range(within, 0x180c, 0x1833) || in_range(within, 0x1a00, 0x1bff));
}

// The bank that a colour byte's bank field selects.
int bank_of(u32 field) { return chip.extra ? int(field & 3) : chip.charbank[field & 3]; }

// Builds one tile when the tilemap asks for it. The result depends on RAM, the banks, `extra` and
// the flip enables, so a change to what a tile shows has to mark that tile dirty. The callback is
// called without a test, so a board must supply one.
template <int Layer>
void tile_info_of(u32 index) {
    const u32 at = Layer * layer_tiles + index % layer_tiles;
    const u32 color = chip.ram[at];
    // The four-bit bank is split in two: with charbank[1] at 0x0b, colour 0x54 has field 1, so the
    // callback gets bank 2 and colour 0x5c.
    const int bank = bank_of(bits(color, 2, 2));
    K052109Tile tile{.layer = Layer,
                     .bank = bank >> 2,
                     .code = chip.ram[0x2000 + at] | u32{chip.ram[0x4000 + at]} << 8,
                     .color = (color & 0xf3) | u32(bank & 3) << 2};
    // Kept because the callback may overwrite the colour, while the y flip below goes by bit 1 as
    // it was passed in.
    const u32 passed_color = tile.color;
    chip.callback(tile);
    // The two enables work differently: x only lets through a flip the callback asked for, while y
    // adds one of its own and leaves the callback's in place.
    if (!bit(chip.tileflip_enable, 0)) tile.flags &= ~TILEINFO_FLIP_X;
    if (bit(passed_color, 1) && bit(chip.tileflip_enable, 1)) tile.flags |= TILEINFO_FLIP_Y;
    tile_info_set(chip.gfx, tile.code, tile.color, tile.flags);
    tile_info.priority = tile.priority;
}

constexpr tile_info_callback tile_infos[layers] = {tile_info_of<0>, tile_info_of<1>,
                                                   tile_info_of<2>};

// Re-renders the tiles whose colour byte selects a bank that has just changed.
void banks_changed(int first, u8 old_first, u8 old_second) {
    // Comparing values means that a program writing the same banks again causes no rendering.
    const bool first_changed = chip.charbank[first] != old_first;
    const bool second_changed = chip.charbank[first + 1] != old_second;
    if (!first_changed && !second_changed) return;
    // The three layers' colour bytes lie end to end from 0 to 0x17ff, so the quotient by 0x800 is
    // the layer and the remainder the tile.
    for (u32 at = 0; at < layers * layer_tiles; ++at) {
        const u32 field = bits(chip.ram[at], 2, 2);
        if ((first_changed && field == u32(first)) || (second_changed && field == u32(first + 1))) {
            tilemap_dirty_tile(chip.tilemaps[at / layer_tiles], at % layer_tiles);
        }
    }
}

// One byte carries two banks, the lower in its low half: 0x2b at 0x1d80 sets bank 0 to 0x0b and
// bank 1 to 2. The old values must be read first, for the comparison.
void set_banks(int first, u8 data) {
    const u8 old_first = chip.charbank[first];
    const u8 old_second = chip.charbank[first + 1];
    chip.charbank[first] = data & 0x0f;
    chip.charbank[first + 1] = data >> 4;
    banks_changed(first, old_first, old_second);
}

void set_flips(u8 data) {
    for (Tilemap* tilemap : chip.tilemaps) {
        tilemap_set_flip_flags(tilemap, bit(data, 0) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    }
    // The enables go into each tile as it is built, so a change makes all of them stale; the flip
    // of the whole layer above does not enter into the tile.
    const int enable = bits(data, 1, 2);
    if (enable != chip.tileflip_enable) {
        chip.tileflip_enable = enable;
        for (Tilemap* tilemap : chip.tilemaps) tilemap_dirty_all(tilemap);
    }
}

// Carries out a register write whose byte K052109_w has already stored. Scroll registers need
// nothing more, as K052109_tilemap_update reads them from RAM.
void control_w(u32 offset, u8 data) {
    const u32 pc = activecpu_get_pc_byte();
    if (is_scroll_register(offset)) return;
    switch (offset) {
    case scroll_control:
        if (data != chip.scrollctrl) {
            error_log_printf("%04x: rowscrollcontrol = %02x\n", pc, data);
            chip.scrollctrl = data;
        }
        break;
    case irq_control: chip.irqen = data & 0x04; break;
    case banks_0_1: set_banks(0, data); break;
    case rom_subbank:
        error_log_printf("%04x: 052109 register 1e00 = %02x\n", pc, data);
        chip.romsubbank = data;
        break;
    case flip_control:
        if (data > 1) error_log_printf("%04x: 052109 register 1e80 = %02x\n", pc, data);
        set_flips(data);
        break;
    case banks_2_3: set_banks(2, data); break;
    default:
        error_log_printf("%04x: write %02x to unknown 052109 address %04x\n", pc, data, offset);
    }
}

// Each 32 bytes of the window are one tile, and the address repeats every 0x2000. With the extra
// RAM in use the sub-bank stands in for the second code byte: sub-bank 3 and offset 0x45 give code
// 0x302 and ROM byte 0x6045. Otherwise the board's callback forms the code, as it does for
// drawing.
u8 rom_r(u32 offset) {
    K052109Tile tile{.code = (offset & 0x1fff) >> 5, .color = chip.romsubbank};
    if (chip.extra) {
        tile.code |= tile.color << 8;
    } else if (chip.callback) {
        tile.bank = chip.charbank[bits(tile.color, 2, 2)] >> 2;
        chip.callback(tile);
    }
    return konami_rom_byte(chip.region, (tile.code << 5) + (offset & 0x1f));
}

// Low byte first, unlike the 68000 word access below.
int u16_of(u32 offset) { return chip.ram[offset] | chip.ram[offset + 1] << 8; }

// One layer's scrolls: by the line, by eight lines, by the column or whole.
void update_layer(Tilemap* tilemap, u32 registers, u32 mode) {
    // Keeps the distance between the two tables, so 0x1800 leads to 0x1a00 and layer B's 0x3800 to
    // 0x3a00.
    const u32 x_scrolls = registers + row_scrolls - column_scrolls;
    const int y = chip.ram[registers + 0x0c];
    const auto x_of = [&](u32 n) { return u16_of(x_scrolls + 2 * n) - 6; };
    // The low two bits come first: at 2 or 3 the column bit is ignored, and at 0 or 1 it decides
    // between columns and a whole scroll.
    if (bits(mode, 0, 2) >= 2) {
        const bool by_line = bits(mode, 0, 2) == 3;
        tilemap_set_scroll_col_count(tilemap, 1);
        tilemap_set_scroll_row_count(tilemap, 256);
        tilemap_set_col_yscroll(tilemap, 0, y);
        for (u32 line = 0; line < 256; ++line) {
            tilemap_set_row_xscroll(tilemap, int((line + y) & 0xff),
                                    x_of(by_line ? line : line & ~7u));
        }
    } else if (bit(mode, 2)) {
        // Entry 0 is the x scroll of the whole layer here, and it also shifts which column each y
        // scroll belongs to.
        const int x = x_of(0);
        tilemap_set_scroll_row_count(tilemap, 1);
        tilemap_set_scroll_col_count(tilemap, 512);
        tilemap_set_row_xscroll(tilemap, 0, x);
        for (int column = 0; column < 512; ++column) {
            // One byte serves eight columns, so 64 bytes cover 512. The mask also wraps a negative
            // x: at -6, screen column 0 sets column 506.
            tilemap_set_col_yscroll(tilemap, (column + x) & 0x1ff,
                                    chip.ram[registers + column / 8]);
        }
    } else {
        // The counts are set on every update because the mode may have changed since the last;
        // both return to 1 here.
        tilemap_set_scroll_row_count(tilemap, 1);
        tilemap_set_scroll_col_count(tilemap, 1);
        tilemap_set_row_xscroll(tilemap, 0, x_of(0));
        tilemap_set_col_yscroll(tilemap, 0, y);
    }
}

// Restores what the saved state does not hold. The flips are taken from the register's byte in
// RAM, which is why K052109_w stores control bytes too.
void post_load() {
    // set_banks keeps banks to four bits, and a loaded state is held to the same range.
    for (u8& bank : chip.charbank) bank &= 0x0f;
    chip.tileflip_enable = -1;  // so that every tile is rendered again
    set_flips(chip.ram[flip_control]);
    for (Tilemap* tilemap : chip.tilemaps) tilemap_dirty_all(tilemap);
}

}  // namespace

bool K052109_vh_start(int gfx_region, int plane0, int plane1, int plane2, int plane3,
                      K052109TileCallback callback) {
    chip = {};
    GraphicsLayout layout = tile_layout;
    // Byte offsets become bit offsets, last plane first: planes 0, 1, 2, 3 give 24, 16, 8, 0.
    layout.plane_offset = {u32(plane3) * 8, u32(plane2) * 8, u32(plane1) * 8, u32(plane0) * 8};
    chip.gfx = konami_chip_graphics(gfx_region, layout, 32);
    if (!chip.gfx) return false;
    for (int layer = 0; layer < layers; ++layer) {
        Tilemap* tilemap =
            tilemap_new(tile_infos[layer], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
        if (!tilemap) return false;
        tilemap_set_clear_pen(tilemap, 0);
        // Flipped, a layer turns round the visible area rather than the whole screen, with the
        // sprites: the same on the boards that show its middle, and a picture that stays whole on
        // those that show more of one side.
        const Rectangle& area = Machine->visible_area;
        // A centred area gives 0: on a 512-wide screen, columns 112 to 399 sum to 511. Columns 96
        // to 399 give 16.
        tilemap_set_xscroll_offset(tilemap, 0,
                                   Machine->mdesc->screen_width - 1 - area.min_x - area.max_x);
        tilemap_set_yscroll_offset(tilemap, 0,
                                   Machine->mdesc->screen_height - 1 - area.min_y - area.max_y);
        chip.tilemaps[size_t(layer)] = tilemap;
    }
    chip.region = gfx_region;
    chip.callback = callback;

    // Region, callback, graphics and tilemaps are left out, as each start sets them up again.
    state_save_add("k052109", 0, "ram", chip.ram);
    state_save_add_int("k052109", 0, "rmrd", &chip.rmrd);
    state_save_add("k052109", 0, "romsubbank", chip.romsubbank);
    state_save_add("k052109", 0, "scrollctrl", chip.scrollctrl);
    state_save_add_int("k052109", 0, "irqen", &chip.irqen);
    state_save_add("k052109", 0, "charbank", chip.charbank);
    state_save_add_int("k052109", 0, "extra", &chip.extra);
    ss_register_postload_func(post_load);
    return true;
}

// Read-back replaces the whole window, registers included. Otherwise an unknown register is logged
// but still returns its byte.
u8 K052109_r(u32 offset) {
    offset %= ram_bytes;
    if (chip.rmrd) return rom_r(offset);
    const u32 within = offset & 0x1fff;
    if (within >= 0x1800 && !is_scroll_register(offset) && offset != irq_control) {
        error_log_printf("%04x: read from unknown 052109 address %04x\n", activecpu_get_pc_byte(),
                         offset);
    }
    return chip.ram[offset];
}

void K052109_w(u32 offset, u8 data) {
    offset %= ram_bytes;
    if ((offset & 0x1fff) < 0x1800) {
        // Comes before the comparison, so that writing 0 over a 0 still counts as use of the extra
        // RAM. Nothing here clears it again short of a new start or a loaded state.
        if (offset >= 0x4000) chip.extra = 1;
        u8& byte = chip.ram[offset];
        if (byte == data) return;
        byte = data;
        // Bits 11-12 are the layer for any of a tile's three bytes: 0x2845 is layer 1, tile 0x45.
        // Below 0x1800 in a block they cannot reach 3.
        Tilemap* tilemap = chip.tilemaps[bits(offset, 11, 2)];
        if (tilemap) tilemap_dirty_tile(tilemap, offset % layer_tiles);
        return;
    }
    chip.ram[offset] = data;
    control_w(offset, data);
}

u16 K052109_word_r(u32 offset, u16) {
    return u16(K052109_r(offset) << 8 | K052109_r(offset + 0x2000));
}

void K052109_word_w(u32 offset, u16 data, u16 mem_mask) {
    // A byte access changes one half only, so the other half's tile byte stays as it was.
    if (accessing_high_byte(mem_mask)) K052109_w(offset, u8(data >> 8));
    if (accessing_low_byte(mem_mask)) K052109_w(offset + 0x2000, u8(data));
}

void K052109_set_RMRD_line(int state) { chip.rmrd = state; }

bool K052109_RMRD_asserted() { return chip.rmrd != 0; }

void K052109_tilemap_update() {
    // Without a tilemap for layer A there is nothing to scroll. Layer F gets no scroll here at
    // all.
    if (!chip.tilemaps[1]) return;
    // Three mode bits for each layer: 0x1c is 4 for A, by the column, and 3 for B, by the line.
    update_layer(chip.tilemaps[1], column_scrolls, bits(chip.scrollctrl, 0, 3));
    update_layer(chip.tilemaps[2], column_scrolls + 0x2000, bits(chip.scrollctrl, 3, 3));
}

void K052109_tilemap_draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority) {
    // The remainder keeps the index within the three layers whatever number comes in, and a layer
    // without a tilemap draws nothing.
    Tilemap* tilemap = chip.tilemaps[u32(layer) % layers];
    if (tilemap) tilemap_render(bitmap, clip, tilemap, flags, priority);
}

bool K052109_is_IRQ_enabled() { return chip.irqen != 0; }

}  // namespace vesk
