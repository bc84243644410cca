// The K054157. Each tile is two words, attribute then code; layer n's 4096 tiles start at RAM
// byte n x 0x4000. A CPU page of 8 KB shows half a layer: 2048 tiles from tile 0 or 2048. On the
// usual board pages 0-3 are the first halves of layers 0-3 and pages 4-7 are not there; the board
// with more RAM lays all eight halves out over the eight pages.
#include "drivers/konami/k054157.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/bits.h"
#include "base/log.h"
#include "core/graphics_layout.h"
#include "core/memory_map.h"
#include "core/regions.h"
#include "core/save_state.h"
#include "drivers/common/layouts.h"
#include "drivers/konami/konami_chip.h"
#include "video/gfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Four layers of 0x2000 words fill the RAM exactly, and a CPU page of 0x1000 words is half a
// layer.
constexpr u32 ram_words = 0x8000;
constexpr u32 page_words = 0x1000;
constexpr int layers = 4;
constexpr u32 layer_words = 0x2000;

enum class LineScroll { per_line, per_8_lines, none };

// The RAM byte each CPU page starts at; none where the board has no such page.
constexpr std::array<std::optional<u32>, 8> normal_pages = {0x0000, 0x4000, 0x8000, 0xc000};
constexpr std::array<std::optional<u32>, 8> big_pages = {0x4000, 0xc000, 0x6000, 0xe000,
                                                         0x8000, 0x0000, 0xa000, 0x2000};

// The RAM, the registers and the two bank values are saved. The pages, map sizes, scroll modes and
// ROM bank are worked out from them, so a new derived field also needs rebuilding in post_load.
struct {
    std::array<u16, ram_words> ram{};
    std::array<u16, 32> regs{};
    std::array<u16, 4> regs_b{};
    // Zero until K054157_set_tile_bank is first called, then 1; it changes how both the ROM bank
    // and the lookup fields are formed.
    int tile_bank_mode = 0;
    int high_bank = 0;

    bool big = false;
    int region = 0;
    // Never below 1, because select_rom_bank divides by it.
    u32 rom_banks = 1;
    u32 rom_bank = 0;
    std::optional<u32> cpu_page;     // in RAM words
    std::optional<u32> scroll_page;  // likewise
    u32 cpu_page_tile = 0;           // the page's first tile within its layer
    int cpu_page_layer = 0;
    std::array<bool, layers> wide{};  // the 64 x 64 map is shown
    std::array<LineScroll, layers> scroll{};
    K054157TileCallback callback = nullptr;
    GraphicsElement* gfx = nullptr;
    // The second index is the layer's `wide` flag.
    std::array<std::array<Tilemap*, 2>, layers> maps{};  // 64 x 32, then 64 x 64
} chip;

// A row is 32 bits and a tile 256, or 32 bytes; the plane offsets are filled in at the video
// start.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 0,  // set from the region
                                     .planes = 4,
                                     .plane_offset = {},
                                     .x_offset = {8, 12, 0, 4, 24, 28, 16, 20},
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

// The map now shown for a layer. Null before the video start, so callers outside check `chip.gfx`
// first.
Tilemap* current_map(int layer) { return chip.maps[size_t(layer)][chip.wide[size_t(layer)]]; }

// The layer is a template argument because the tilemap passes only a tile index. Index 5 of layer
// 1 reads its attribute at word 0x200a and its code at 0x200b.
template <int Layer>
void tile_info_of(u32 index) {
    const u32 at = Layer * layer_words + 2 * (index % 4096);
    K054157Tile tile{.layer = Layer, .code = chip.ram[at + 1], .color = chip.ram[at]};
    // The callback turns the raw attribute word into a colour and flags, and may change the code;
    // without one, both words are used as they are.
    if (chip.callback) chip.callback(tile);
    tile_info_set(chip.gfx, tile.code, tile.color, tile.flags);
}

constexpr tile_info_callback tile_infos[layers] = {tile_info_of<0>, tile_info_of<1>,
                                                   tile_info_of<2>, tile_info_of<3>};

// The page a select value picks, where the board has it.
std::optional<u32> page_of(u16 select) {
    // Bits 3 and 4 choose a pair of pages and bit 0 one of the two: 0x09 is page 3, at byte 0xc000
    // on the usual board and 0xe000 on the big one.
    const u32 page = bits(select, 3, 2) * 2 + (select & 1);
    const std::optional<u32> byte = (chip.big ? big_pages : normal_pages)[page];
    if (!byte) return std::nullopt;
    return *byte / 2;
}

void select_cpu_page() {
    chip.cpu_page = page_of(chip.regs[0x19]);
    // The layer and first tile follow from the byte address: 0x6000 is layer 1 from tile 2048.
    // With no page they fall to zero, but K054157_ram_word_w returns before using them.
    const u32 byte = chip.cpu_page.value_or(0) * 2;
    chip.cpu_page_layer = int(byte >> 14);
    chip.cpu_page_tile = bit(byte, 13) ? 2048 : 0;
}

void choose_line_scrolls() {
    for (int layer = 0; layer < layers; ++layer) {
        // Register 5 has two bits for each layer: 0x08 puts layer 1 in mode 2, a scroll for every
        // 8 lines, and leaves the others at one per line. Modes 1 and 3 both scroll the layer as a
        // whole.
        const u32 mode = bits(chip.regs[5], 2 * layer, 2);
        if (mode == 1) error_log_printf("LS mode layer %d unknown (%d)\n", layer, 1);
        chip.scroll[size_t(layer)] = mode == 0   ? LineScroll::per_line
                                     : mode == 2 ? LineScroll::per_8_lines
                                                 : LineScroll::none;
    }
}

// Only the maps now shown get the flips, so show_map sets them again on the map it brings in.
void set_flips() {
    for (int layer = 0; layer < layers; ++layer) {
        tilemap_set_flip_flags(current_map(layer), bits(chip.regs[0], 4, 2));
    }
}

void show_map(int layer, bool wide) {
    chip.wide[size_t(layer)] = wide;
    tilemap_enable(chip.maps[size_t(layer)][wide], true);
    tilemap_enable(chip.maps[size_t(layer)][!wide], false);
    // Tile writes mark only the map being shown, so the one coming in may hold old tiles and must
    // be rendered in full.
    tilemap_dirty_all(current_map(layer));
    tilemap_set_flip_flags(current_map(layer), bits(chip.regs[0], 4, 2));
}

void select_rom_bank() {
    const u32 low = chip.regs[0x1a];
    const u32 high = chip.regs[0x1b];
    // In tile bank mode the parts are packed together: a high bank of 1, 2 in register 0x1b and
    // 0x0300 in 0x1a give 0x40 + 0x20 + 3 = 0x63. Otherwise the two registers form one 32-bit
    // number.
    const u32 bank =
        chip.tile_bank_mode ? u32(chip.high_bank) << 6 | high << 4 | low >> 8 : high << 16 | low;
    // The remainder keeps the read window's bank within the region.
    chip.rom_bank = bank % chip.rom_banks;
}

void mark_tile(int layer, u32 tile) { tilemap_dirty_tile(current_map(layer), tile); }

// Reached only when a register's value has changed and the maps exist. The scroll registers need
// no case, since update_layer reads them each time.
void register_changed(u32 reg) {
    switch (reg) {
    case 0: set_flips(); break;
    case 5: choose_line_scrolls(); break;
    case 8:
    case 9:
    case 10:
    case 11: {
        const int layer = int(reg - 8);
        const bool wide = bit(chip.regs[reg], 0);
        // Other bits of the register may change without a new map size, and then nothing needs
        // rendering.
        if (wide != chip.wide[size_t(layer)]) {
            show_map(layer, wide);
            choose_line_scrolls();
        }
        break;
    }
    case 0x18: chip.scroll_page = page_of(chip.regs[0x18]); break;
    case 0x19: select_cpu_page(); break;
    case 0x1a:
    case 0x1b: select_rom_bank(); break;
    // K054157_get_lookup takes its fields from this register, so tiles whose callback used them
    // are out of date in every map.
    case 0x1c:
        for (const auto& pair : chip.maps) {
            for (Tilemap* map : pair) tilemap_dirty_all(map);
        }
        break;
    default: break;
    }
}

void update_layer(int layer) {
    Tilemap* map = current_map(layer);
    const int y_scroll = chip.regs[0x10 + size_t(layer)];
    const int rows = chip.wide[size_t(layer)] ? 512 : 256;
    // Each layer has 1024 words of the scroll page, two for each of 512 lines.
    const u32 base = chip.scroll_page.value_or(0) + u32(layer) * 1024;
    // Without a scroll page every line scroll is 0.
    const auto line_scroll = [&](u32 index) -> int {
        return chip.scroll_page ? chip.ram[(base + index) % ram_words] : 0;
    };
    tilemap_set_scroll_col_count(map, 1);
    switch (chip.scroll[size_t(layer)]) {
    case LineScroll::per_line:
        tilemap_set_scroll_row_count(map, rows);
        for (int row = 0; row < rows; ++row) {
            tilemap_set_row_xscroll(map, row, line_scroll(2 * ((y_scroll + row) & 0x1ff) + 1));
        }
        break;
    case LineScroll::per_8_lines:
        tilemap_set_scroll_row_count(map, rows);
        for (int row = 0; row < rows; ++row) {
            const u32 line = u32(row + y_scroll);
            tilemap_set_row_xscroll(
                map, row, line_scroll(bits(line, 7, 2) * 256 + bits(line, 3, 4) * 16 + 1));
        }
        break;
    case LineScroll::none:
        tilemap_set_scroll_row_count(map, 1);
        // The whole layer moves by its own register, 0x14-0x17, and the scroll page is not used.
        tilemap_set_row_xscroll(map, 0, chip.regs[0x14 + size_t(layer)]);
        break;
    }
    tilemap_set_col_yscroll(map, 0, y_scroll);
}

// Runs after a state is loaded. The high bank is cut to a byte before select_rom_bank uses it, and
// show_map marks each shown map for rendering from the loaded RAM.
void post_load() {
    chip.high_bank &= 0xff;
    for (int layer = 0; layer < layers; ++layer)
        show_map(layer, bit(chip.regs[8 + size_t(layer)], 0));
    choose_line_scrolls();
    chip.scroll_page = page_of(chip.regs[0x18]);
    select_cpu_page();
    select_rom_bank();
}

}  // namespace

bool K054157_vh_start(int gfx_region, bool big, std::span<const int, 16> scroll_offsets, int plane0,
                      int plane1, int plane2, int plane3, K054157TileCallback callback) {
    // Everything is cleared first, including the tile bank mode and high bank, so a bank set
    // before the video start is lost.
    chip = {};
    GraphicsLayout layout = tile_layout;
    layout.plane_offset = {u32(plane0), u32(plane1), u32(plane2), u32(plane3)};
    chip.gfx = konami_chip_graphics(gfx_region, layout, 32);
    if (!chip.gfx) return false;
    chip.big = big;
    chip.region = gfx_region;
    // Whole banks of 8 KB in the region.
    chip.rom_banks = std::max<u32>(1, u32(region_bytes(gfx_region).size() / 0x2000));
    chip.callback = callback;
    for (int layer = 0; layer < layers; ++layer) {
        // Both sizes are made now, so a later change of size only switches between them.
        for (const int rows : {32, 64}) {
            Tilemap* map =
                tilemap_new(tile_infos[layer], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, rows);
            if (!map) return false;
            tilemap_set_clear_pen(map, 0);
            // The first eight offsets are x and y pairs for layers 0-3, and the last eight repeat
            // that order for the second argument: layer 2 uses entries 4 and 5, then 12 and 13.
            const size_t x = 2 * size_t(layer), y = x + 1;
            tilemap_set_xscroll_offset(map, -scroll_offsets[x], -scroll_offsets[8 + x]);
            tilemap_set_yscroll_offset(map, -scroll_offsets[y], -scroll_offsets[8 + y]);
            chip.maps[size_t(layer)][rows == 64] = map;
        }
        // Needs both maps of the layer in place, as it enables one and disables the other.
        show_map(layer, false);
    }
    // These match the cleared registers; register_changed runs only on a change, so a game that
    // leaves a register at 0 relies on this.
    choose_line_scrolls();
    chip.scroll_page = page_of(0);
    select_cpu_page();

    state_save_add("K054157", 0, "memory", chip.ram);
    state_save_add("K054157", 0, "registers", chip.regs);
    state_save_add("K054157", 0, "registers b", chip.regs_b);
    state_save_add_int("K054157", 0, "tile bank mode", &chip.tile_bank_mode);
    state_save_add_int("K054157", 0, "high bank", &chip.high_bank);
    ss_register_postload_func(post_load);
    return true;
}

u16 K054157_ram_word_r(u32 offset, u16) {
    // A missing page reads as 0, and writes to it are logged and dropped.
    if (!chip.cpu_page) return 0;
    return chip.ram[*chip.cpu_page + offset % page_words];
}

void K054157_ram_word_w(u32 offset, u16 data, u16 mem_mask) {
    if (!chip.cpu_page) {
        error_log_printf("K054157: write to a missing page (%02x)\n", chip.regs[0x19]);
        return;
    }
    offset %= page_words;
    u16& word = chip.ram[*chip.cpu_page + offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    // Both words of a tile halve to the same number: offset 0x803 in the second half of a layer is
    // 1025 + 2048 = tile 3073. A write that changes nothing costs no rendering.
    if (word != old) mark_tile(chip.cpu_page_layer, offset / 2 + chip.cpu_page_tile);
}

u16 K054157_ram_half_word_r(u32 offset, u16 mem_mask) {
    offset %= page_words;
    const u32 tile = offset & 0x7ff;
    // Offsets below 0x800 read the code words of the page's 2048 tiles, and those from 0x800 the
    // attributes of the same tiles.
    return K054157_ram_word_r(2 * tile + (offset < 0x800 ? 1 : 0), mem_mask);
}

void K054157_ram_half_word_w(u32 offset, u16 data, u16 mem_mask) {
    // Going through the word handler keeps its page check and tile marking.
    K054157_ram_word_w(2 * (offset & 0x7ff) + 1, data, mem_mask);
}

void K054157_reg_word_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= chip.regs.size();
    const u16 old = chip.regs[offset];
    combine_data(chip.regs[offset], data, mem_mask);
    // The old value is compared after the masked write, so repeated writes do no work. Before the
    // maps exist the value is only stored.
    if (chip.regs[offset] != old && chip.gfx) register_changed(offset);
}

void K054157_b_word_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(chip.regs_b[offset % chip.regs_b.size()], data, mem_mask);
}

u16 K054157_rom_word_r(u32 offset, u16) {
    // The window is one 8 KB bank, high byte first: bank 3 at offset 2 reads bytes 0x6004 and
    // 0x6005.
    const u32 address = chip.rom_bank * 0x2000 + 2 * (offset % 0x1000);
    return u16(konami_rom_byte(chip.region, address) << 8 |
               konami_rom_byte(chip.region, address + 1));
}

// Hands the scrolls to the shown maps; it has to run before K054157_tilemap_draw for new scroll
// values to show.
void K054157_tilemap_update() {
    if (!chip.gfx) return;
    for (int layer = 0; layer < layers; ++layer) update_layer(layer);
}

void K054157_tilemap_draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority) {
    if (chip.gfx)
        tilemap_render(bitmap, clip, current_map(int(u32(layer) % layers)), flags, priority);
}

void K054157_mark_layer_dirty(int layer) {
    if (chip.gfx) tilemap_dirty_all(current_map(int(u32(layer) % layers)));
}

bool K054157_is_IRQ_enabled() { return bit(chip.regs[3], 0); }

int K054157_get_lookup(int field_number) {
    // The register holds four fields of four bits, field 0 lowest: 0x4321 gives 3 for field 2, or
    // 0x23 in tile bank mode with a high bank of 2.
    const int field = (chip.regs[0x1c] >> (4 * (u32(field_number) % 4))) & 0x0f;
    return chip.tile_bank_mode ? field + (chip.high_bank << 4) : field;
}

void K054157_set_tile_bank(int bank) {
    chip.tile_bank_mode = 1;
    // An unchanged bank leaves the lookup fields as they were, even on the first call with bank 0,
    // so nothing is rendered again.
    if (bank != chip.high_bank && chip.gfx) {
        chip.high_bank = bank;
        for (int layer = 0; layer < layers; ++layer) tilemap_dirty_all(current_map(layer));
    }
    chip.high_bank = bank;
    // Needed even when the bank is the same, because the first call switches the formula for the
    // ROM bank.
    select_rom_bank();
}

}  // namespace vesk
