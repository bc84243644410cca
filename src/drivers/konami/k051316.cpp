// The K051316. Its RAM holds a code and a colour for each tile, tile n at column n & 31 and row
// n >> 5. Registers 0-11 are six signed words, high byte first: the start x, the x steps per pixel
// and per line, the start y, the y steps per pixel and per line; the starts are whole pixels and
// the steps have eight bits of fraction. The chip's origin lies 89 pixels left of and 16 lines
// above the screen's top-left corner.
#include "drivers/konami/k051316.h"

#include <array>
#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/graphics_layout.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/common/layouts.h"
#include "drivers/konami/konami_chip.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Keeps the RAM and registers of several zooming, rotating tile planes and draws each through a
// tilemap of its own. K051316_vh_start must come first: it clears the chip's whole record, then
// fills in graphics, tilemap and callback. RAM writes mark single tiles, which tile_info builds
// anew through the callback, while register writes are only stored and take effect at the next
// K051316_zoom_draw or K051316_rom_r. Handlers that a board's memory map needs without a chip
// argument are templates on the chip's number.
constexpr u32 ram_bytes = 0x800;
constexpr u32 tiles = 0x400;

// One byte a pixel for the deep forms; two pixels a byte for 4 bits.
constexpr GraphicsLayout packed_layout{.width = 16,
                                       .height = 16,
                                       .total = 0,  // set from the region
                                       .planes = 4,
                                       .plane_offset = {0, 1, 2, 3},
                                       .x_offset = steps(0, 16, 4),
                                       .y_offset = steps(0, 16, 64),
                                       .element_increment = 1024};
constexpr GraphicsLayout byte_layout{.width = 16,
                                     .height = 16,
                                     .total = 0,
                                     .planes = 8,
                                     .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                     .x_offset = steps(0, 16, 8),
                                     .y_offset = steps(0, 16, 128),
                                     .element_increment = 2048};
// A pixel still fills a byte, so the offsets and the tile size of byte_layout hold. Only the plane
// at bit offset 0 is left out.
constexpr GraphicsLayout seven_bit_layout = [] {
    GraphicsLayout layout = byte_layout;
    layout.planes = 7;
    layout.plane_offset = {1, 2, 3, 4, 5, 6, 7};
    return layout;
}();

struct Chip {
    std::array<u8, ram_bytes> ram{};
    std::array<u8, 16> control{};
    int region = 0;
    int bpp = 4;
    bool wrap = false;
    int x_offset = 0;
    int y_offset = 0;
    K051316TileCallback callback = nullptr;
    const GraphicsElement* gfx = nullptr;
    Tilemap* tilemap = nullptr;
};

std::array<Chip, K051316_CHIPS> chips;

// Wraps a number that is out of range instead of failing, whereas K051316_vh_start refuses it.
Chip& chip_at(int chip) { return chips[u32(chip) % K051316_CHIPS]; }

// A tilemap callback gets nothing but the tile's index, so each chip needs a function of its own.
template <int N>
void tile_info(u32 index) {
    const Chip& chip = chips[N];
    u32 code = chip.ram[index % tiles];
    // The colours follow the codes: tile 5 has its code at 0x005 and its colour at 0x405.
    u32 color = chip.ram[tiles + index % tiles];
    u32 flags = 0;
    chip.callback(code, color, flags);
    tile_info_set(chip.gfx, code, color, flags);
}

// Indexed by chip number, as post_loads is, so the order must stay that of the chips.
constexpr tile_info_callback tile_infos[K051316_CHIPS] = {tile_info<0>, tile_info<1>, tile_info<2>};

template <int N>
void chip_post_load() {
    // The loaded RAM did not pass through K051316_ram_w, so no tile was marked as changed.
    tilemap_dirty_all(chips[N].tilemap);
}

constexpr void (*post_loads[K051316_CHIPS])() = {chip_post_load<0>, chip_post_load<1>,
                                                 chip_post_load<2>};

// The cast to i16 carries the sign: bytes 0xff and 0x00 give -256, not 65280.
i32 signed_word(const std::array<u8, 16>& control, int high) {
    return i16(control[size_t(high)] << 8 | control[size_t(high) + 1]);
}

}  // namespace

bool K051316_vh_start(int number, int gfx_region, int bpp, u32 tilemap_type, u32 transparent_pen,
                      K051316TileCallback callback) {
    if (number < 0 || number >= K051316_CHIPS) return false;
    Chip& chip = chips[size_t(number)];
    // Clears the wrap and the offsets as well, so K051316_set_wrap and K051316_set_xy_offset must
    // be called after this. Done before the depth is checked, it also leaves a refused chip
    // without a tilemap, and K051316_zoom_draw then draws nothing.
    chip = {};
    if (bpp != 4 && bpp != 7 && bpp != 8) {
        error_log_printf("K051316_vh_start supports only 4, 7 and 8 bpp\n");
        return false;
    }
    const GraphicsLayout& layout = bpp == 4   ? packed_layout
                                   : bpp == 7 ? seven_bit_layout
                                              : byte_layout;
    // 128 and 256 are the bytes of one 16 x 16 tile, the layouts' increments of 1024 and 2048
    // bits.
    chip.gfx = konami_chip_graphics(gfx_region, layout, bpp == 4 ? 128 : 256, bpp);
    chip.tilemap = tilemap_new(tile_infos[number], tilemap_map_rows, tilemap_type, 16, 16, 32, 32);
    if (!chip.gfx || !chip.tilemap) return false;
    tilemap_set_clear_pen(chip.tilemap, transparent_pen);
    chip.region = gfx_region;
    chip.bpp = bpp;
    chip.callback = callback;

    // The RAM is reached through handlers only, so a saved state must carry it.
    const std::string module = "K051316-" + std::to_string(number);
    // The number in the module's name keeps the chips' entries apart. Graphics, tilemap and
    // callback are not saved, as the start sets them up again.
    state_save_add(module, 0, "ram", chip.ram);
    state_save_add(module, 0, "control", chip.control);
    ss_register_postload_func(post_loads[number]);
    return true;
}

template <int N>
u8 K051316_ram_r(u32 offset) {
    return chips[N].ram[offset % ram_bytes];
}

template <int N>
void K051316_ram_w(u32 offset, u8 data) {
    Chip& chip = chips[N];
    u8& byte = chip.ram[offset % ram_bytes];
    // A program that rewrites the same value costs no redrawing.
    if (byte == data) return;
    byte = data;
    // The remainder drops the half of the RAM, so a write to 0x005 or to 0x405 marks tile 5.
    if (chip.tilemap) tilemap_dirty_tile(chip.tilemap, offset % tiles);
}

// The template bodies are seen in this file only, so the boards link against these instances. A
// further chip needs its lines here, in tile_infos and in post_loads.
template u8 K051316_ram_r<0>(u32);
template u8 K051316_ram_r<1>(u32);
template u8 K051316_ram_r<2>(u32);
template void K051316_ram_w<0>(u32, u8);
template void K051316_ram_w<1>(u32, u8);
template void K051316_ram_w<2>(u32, u8);

u8 K051316_rom_r(int number, u32 offset) {
    const Chip& chip = chip_at(number);
    // With this bit set the ROM is not readable, and the read gives 0.
    if (bit(chip.control[0x0e], 0)) {
        error_log_printf("%04x: read 051316 ROM offset %04x but reg 0x0c bit 0 not clear\n",
                         activecpu_get_pc_byte(), offset);
        return 0;
    }
    // Register 0x0c moves the window in steps of 0x800 bytes and 0x0d in steps of 0x80000, 256
    // times as far.
    u32 address = offset + (u32{chip.control[0x0c]} << 11) + (u32{chip.control[0x0d]} << 19);
    // Two pixels share a byte at this depth, so two neighbouring offsets read the same one: with
    // 0x0c at 1, offsets 2 and 3 make 0x802 and 0x803, and both give byte 0x401.
    if (chip.bpp == 4) address /= 2;
    return konami_rom_byte(chip.region, address);
}

void K051316_reg_w(int number, u32 offset, u8 data) { chip_at(number).control[offset & 15] = data; }

void K051316_set_wrap(int number, bool enable) { chip_at(number).wrap = enable; }

void K051316_set_xy_offset(int number, int x, int y) {
    Chip& chip = chip_at(number);
    chip.x_offset = x;
    chip.y_offset = y;
}

void K051316_zoom_draw(int number, Bitmap* bitmap, const Rectangle* clip, u32 flags, u32 priority) {
    const Chip& chip = chip_at(number);
    if (!chip.tilemap) return;
    const auto& r = chip.control;
    const i32 incxx = signed_word(r, 2);
    const i32 incyx = signed_word(r, 4);
    const i32 incxy = signed_word(r, 8);
    const i32 incyy = signed_word(r, 10);
    i32 startx = 256 * signed_word(r, 0);
    i32 starty = 256 * signed_word(r, 6);
    // On a turned plane x and y both change along a line and from line to line, so each start
    // takes its share of both steps. The offsets are thus counted in screen pixels and lines,
    // whatever the zoom.
    startx -= (16 + chip.y_offset) * incyx;
    starty -= (16 + chip.y_offset) * incyy;
    startx -= (89 + chip.x_offset) * incxx;
    starty -= (89 + chip.x_offset) * incxy;

    // Eight bits of fraction become the sixteen of the renderer.
    const auto fixed = [](i32 value) { return u32(value) << 5; };
    tilemap_render_roz(bitmap, clip, chip.tilemap, fixed(startx), fixed(starty), int(fixed(incxx)),
                       int(fixed(incxy)), int(fixed(incyx)), int(fixed(incyy)), chip.wrap, flags,
                       priority);
}

}  // namespace vesk
