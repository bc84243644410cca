// The CPS video: the register file, the graphics RAM, the three tile layers, the graphics ROMs'
// conversion and the palette. The object lists, star fields and the frame are in cps_frame.cpp.
//
// Every base that the program sets (tile maps, objects, palette, row scroll) is an offset into
// the graphics RAM taken from bits 8-17 of a register; the register's range reaches past the
// 192 KB of RAM, so everything read through a base wraps round the RAM.
#include <cstring>
#include <vector>

#include "devices/eeprom.h"
#include "drivers/capcom/cps_video_state.h"
#include "drivers/driver.h"
#include "video/gfx.h"

namespace vesk {

// Keeps what the CPU writes and prepares the frame's drawing data from it. Writes land in
// video.registers and cps_video_ram without drawing anything; cps_latch_video_registers later
// turns the base registers into word indexes in drawing, and the tile callbacks and
// cps_palette_update read the RAM through those latched indexes. The start functions choose the
// game's configuration first, because the register, latch and tile code dereferences it, then
// install the graphics, create the layers and latch a first set of bases. What is in video goes
// into saved states, while drawing is rebuilt from it.
MappedRam<u16> cps_video_ram;
MappedRam<u16> cps2_object_registers;
CpsVideo cps_video;
CpsDrawing cps_drawing;

namespace {

CpsVideo& video = cps_video;
CpsDrawing& drawing = cps_drawing;

// The fixed registers, by word.
enum Register : u32 {
    objects_base = 0x00 / 2,
    scroll1_base = 0x02 / 2,
    scroll2_base = 0x04 / 2,
    scroll3_base = 0x06 / 2,
    row_scroll_base = 0x08 / 2,
    palette_base = 0x0a / 2,
};

constexpr u32 eeprom_register = 0x7a;  // pang3's, by byte

// Takes a byte offset, as the configuration rows hold them, and halves it to a word index that
// wraps round the 0x80 registers.
u16& register_at(int byte_offset) { return wrapped(video.registers, u32(byte_offset) / 2); }

// --- The register file --------------------------------------------------------------------------

u32 product() {
    const CpsGameConfig& config = *drawing.config;
    // The first factor is widened before multiplying: 0xffff * 0xffff is 0xfffe0001, which fits a
    // u32 but would overflow the int that two u16s promote to.
    return u32(register_at(config.mult_factor1_register)) *
           register_at(config.mult_factor2_register);
}

bool is_eeprom_port(u32 byte_offset) {
    return drawing.config->code_fixup == CodeFixup::pang3 && byte_offset == eeprom_register;
}

}  // namespace

u16 cps_register_r(u32 offset, u16 mem_mask) {
    const CpsGameConfig& config = *drawing.config;
    const int byte_offset = int(offset & 0x7f) * 2;
    // A configured offset of 0 means no register, so word 0 skips the comparisons. Otherwise a
    // board without an ID register would answer here with its board_id_value instead of the stored
    // objects base.
    if (byte_offset != 0) {
        if (byte_offset == config.board_id_register) return u16(config.board_id_value);
        // The product is worked out from the stored factors at each read, so a program may write
        // them in either order. Factors 0x1234 and 0x0100 give 0x3400 here and 0x0012 from the
        // high register.
        if (byte_offset == config.mult_result_lo_register) return u16(product());
        if (byte_offset == config.mult_result_hi_register) return u16(product() >> 16);
        if (is_eeprom_port(u32(byte_offset))) return cps_eeprom_r(0, mem_mask);
    }
    return register_at(byte_offset);
}

void cps_register_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 byte_offset = (offset & 0x7f) * 2;
    if (is_eeprom_port(byte_offset)) return cps_eeprom_w(0, data, mem_mask);
    combine_data(register_at(int(byte_offset)), data, mem_mask);
}

u16 cps_eeprom_r(u32, u16) { return eeprom_read_bit() & 1; }

void cps_eeprom_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // Data and select go out before the clock, so that a write which changes them and raises the
    // clock together shifts in the new bit, not the previous one.
    eeprom_write_bit(bit(data, 0));
    eeprom_set_reset_line(bit(data, 7));
    eeprom_set_clock_line(bit(data, 6) ? LINE_ASSERT : LINE_CLEAR);
}

// --- The graphics RAM and the tile layers -------------------------------------------------------

namespace {

// A register's bits 8-17 as a word index into the graphics RAM.
u32 ram_base(u16 value, u16 mask) { return u32(value & mask) << 7; }

// The mask 0x3c0 puts a map on a multiple of 0x2000 words, the size of 64x64 tiles at two words
// each. A register of 0x9040 gives 0x40 << 7, which is word 0x2000.
u32 tile_map_base(int layer) { return ram_base(video.registers[scroll1_base + layer], 0x3c0); }

// Tiles run down the columns in pages of 32 rows by 64 columns; row bit 5 picks the page. Column
// 3, row 33 is 1 + 96 + 0x800 = 2145.
u32 cps_scroll1_map(u32 col, u32 row, u32, u32) {
    return (row & 0x1f) + ((col & 0x3f) << 5) + ((row & 0x20) << 6);
}
// The same order with pages of 16 rows, 0x400 tiles each: column 2, row 17 is 1 + 32 + 0x400 =
// 1057.
u32 cps_scroll2_map(u32 col, u32 row, u32, u32) {
    return (row & 0x0f) + ((col & 0x3f) << 4) + ((row & 0x30) << 6);
}
// Pages of 8 rows, 0x200 tiles each: column 1, row 9 is 1 + 8 + 0x200 = 521.
u32 cps_scroll3_map(u32 col, u32 row, u32, u32) {
    return (row & 0x07) + ((col & 0x3f) << 3) + ((row & 0x38) << 6);
}

struct TileEntry {
    u32 code;
    u16 attributes;
};

TileEntry tile_entry(int layer, u32 index) {
    const u32 word = drawing.map_base[layer] + 2 * index;
    return {cps_video_ram[word], cps_video_ram[word + 1]};
}

// Bits 5 and 6 flip the tile; bits 7-8 name the group whose pen masks cps_set_tile_group_masks
// sets.
u32 tile_flags(u16 attributes) {
    return tile_flips(bit(attributes, 5), bit(attributes, 6)) |
           TILEINFO_SPLIT(bits(attributes, 7, 2));
}

// Each layer has 32 colours of its own, from 0x20, 0x40 and 0x60: attributes of 0x0005 on layer 1
// give colour 0x45.
void set_tile(int layer, u32 code, u16 attributes, bool blank) {
    tile_info_set(layer, code, (attributes & 0x1f) + u32(0x20 * (layer + 1)),
                  tile_flags(attributes));
    if (!blank) return;
    // This has to follow tile_info_set, because it replaces the pixels chosen there. 0x8000 says
    // that pen 15 alone occurs, which both halves of the split leave transparent.
    tile_info.pixels = drawing.empty_tile;
    tile_info.pens_used = 0x8000;
}

void cps_scroll1_tile_info(u32 index) {
    const auto [word, attributes] = tile_entry(0, index);
    const CpsGameConfig& config = *drawing.config;
    // The blank test looks at the code before the bank is added, so code 0x20 is blank in
    // whichever bank the game uses.
    const u32 code = config.code_fixup == CodeFixup::knights && word == 0xf020 ? 0x20 : word;
    set_tile(0, u32(config.scroll1_bank) * 0x8000 + code, attributes, code == 0x20);
}

void cps_scroll2_tile_info(u32 index) {
    const auto [code, attributes] = tile_entry(1, index);
    const CpsGameConfig& config = *drawing.config;
    const bool blank = int(code) < config.scroll2_first || int(code) > config.scroll2_last ||
                       (config.code_fixup == CodeFixup::mercs && code >= 0x1e00 && code <= 0x53ff);
    // A step of 0x4000 tiles of 128 bytes is 2 MB. The other layers' bank steps come to the same
    // size: 0x8000 tiles of 64 bytes and 0x1000 of 512.
    set_tile(1, u32(config.scroll2_bank) * 0x4000 + code, attributes, blank);
}

// Examples: wonders3 turns 0x0123 into 0x1123, xmcota 0x5800 into 0x1800 and ssf2t 0x0100 into
// 0x4100.
u32 scroll3_code(u32 code) {
    switch (drawing.config->code_fixup) {
    case CodeFixup::wonders3: return code < 0xe00 ? code + 0x1000 : code;
    case CodeFixup::xmcota: return code > 0x57ff ? code - 0x4000 : code;
    case CodeFixup::ssf2t: return code < 0x5600 ? code + 0x4000 : code;
    default: return code;
    }
}

void cps_scroll3_tile_info(u32 index) {
    const auto [word, attributes] = tile_entry(2, index);
    const CpsGameConfig& config = *drawing.config;
    const u32 code = scroll3_code(word);
    // The limits apply to the moved code, not to the word in RAM, and before the bank is added.
    const bool blank = int(code) < config.scroll3_first || int(code) > config.scroll3_last;
    set_tile(2, u32(config.scroll3_bank) * 0x1000 + code, attributes, blank);
}

}  // namespace

void cps_video_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& stored = cps_video_ram[offset];
    u16 merged = stored;
    combine_data(merged, data, mem_mask);
    // Rewriting the same value must not dirty a tile, or programs that refresh a whole map would
    // have it redrawn for nothing.
    if (merged == stored) return;
    stored = merged;
    // The reverse of ram_base: offset 0x2005 gives window 0x40, which a register of 0x9040
    // matches, and the tile is (0x2005 >> 1) & 0xfff = 2. Code and attribute words share a tile
    // index, and layers sharing a window are each marked.
    const u32 window = (offset >> 7) & 0x3c0;
    for (int layer = 0; layer < 3; ++layer) {
        if ((video.registers[scroll1_base + layer] & 0x3c0) == window) {
            tilemap_dirty_tile(drawing.layers[layer], (offset >> 1) & 0xfff);
        }
    }
}

// --- Registers latched for drawing --------------------------------------------------------------

void cps_latch_video_registers() {
    for (int layer = 0; layer < 3; ++layer) {
        const u32 base = tile_map_base(layer);
        // A moved base changes every tile without any RAM write, so the whole layer is marked
        // dirty.
        if (std::exchange(drawing.map_base[layer], base) != base) {
            tilemap_dirty_all(drawing.layers[layer]);
        }
    }
    // These three bases keep three more bits than the tile maps', so they lie on multiples of
    // 0x400 words.
    drawing.objects_base = ram_base(video.registers[objects_base], 0x3f8);
    drawing.palette_base = ram_base(video.registers[palette_base], 0x3f8);
    drawing.row_scroll_base = ram_base(video.registers[row_scroll_base], 0x3f8);

    const CpsGameConfig& config = *drawing.config;
    const u16 lc = register_at(config.layer_control_register);
    const std::array<int, 5>& enable = config.layer_enable_masks;
    for (int layer = 0; layer < 3; ++layer) {
        tilemap_enable(drawing.layers[layer], (lc & enable[layer]) != 0);
    }
    drawing.stars_a_on = (lc & enable[3]) != 0;
    drawing.stars_b_on = (lc & enable[4]) != 0;

    int known = 0;
    for (const int mask : enable) known |= mask;
    // Reports a set bit within 0xc03e that no enable mask of this configuration covers. If the
    // masks combined to 0x0e, a control word of 0x10 would show the message.
    if ((lc & 0xc03e & ~known) != 0) ui_popup_message("layer %02x contact VODEDAZ", lc & 0xc03f);
}

u16 cps_layer_control() { return register_at(drawing.config->layer_control_register); }

// Each group's front half holds the pens whose bits its register sets; the back half every pen
// but 15.
void cps_set_tile_group_masks() {
    for (int group = 0; group < 4; ++group) {
        const int mask_register = drawing.config->priority_mask_registers[size_t(group)];
        // The masks name the transparent pens, hence the inversion: a register of 0x00f0 gives
        // 0xff0f, leaving pens 4-7 in front. Without a register the front half is wholly
        // transparent.
        const u32 front = mask_register != 0 ? ~u32(register_at(mask_register)) & 0xffff : 0xffff;
        for (Tilemap* layer : drawing.layers) tilemap_set_split_masks(layer, group, front, 0x8000);
    }
}

// --- The palette --------------------------------------------------------------------------------

void cps_palette_update() {
    for (u32 entry = 0; entry < video.shadow_palette.size(); ++entry) {
        const u16 word = cps_video_ram[drawing.palette_base + entry];
        // The exchange has to stand first: it must store the word even while palette_known is
        // false, or the shadow would stay out of date.
        if (std::exchange(video.shadow_palette[entry], word) == word && drawing.palette_known) {
            continue;
        }
        // The top four bits are a brightness that scales all three components.
        const u32 nibble = word >> 12;
        const auto component = [&](int shift) {
            const u32 value = (word >> shift) & 0x0f;
            // Full brightness gives 15 * 17 = 255, and brightness 0 gives black.
            if (drawing.generation == 1) return u8(value * (nibble == 0 ? 0 : nibble + 2));
            // Full brightness gives 15 * 31 * 17 / 31 = 255, but brightness 0 still leaves 15 * 16
            // * 17 / 31 = 131.
            return u8(value * (nibble + 16) * 17 / 31);
        };
        palette_set_color(entry, component(8), component(4), component(0));
    }
    drawing.palette_known = true;
}

// --- The graphics -------------------------------------------------------------------------------

namespace {

// Eight pixels from four bytes, one bit plane each, into eight nibbles, the left pixel lowest.
void convert_group(u8* group) {
    // All four bytes are gathered before any is overwritten, since the result replaces them. Bytes
    // 80 00 80 00 make the left pixel pen 5 and become 05 00 00 00.
    u32 pixels = 0;
    for (int x = 0; x < 8; ++x) {
        u32 pen = 0;
        for (int plane = 0; plane < 4; ++plane) pen |= u32(bit(group[plane], 7 - x)) << plane;
        pixels |= pen << (4 * x);
    }
    for (int byte = 0; byte < 4; ++byte) group[byte] = u8(pixels >> (8 * byte));
}

// Puts the two halves of a run of 8-byte units in order, then swaps the middle quarters.
void cps2_gfx_unshuffle(u64* units, u32 count) {
    // The count has to be a power of two. Units 0 to 7 come out as 0 2 4 6 1 3 5 7: the halves
    // become 0 2 1 3 and 4 6 5 7, then the middle pairs change places.
    if (count <= 2) return;
    const u32 half = count / 2;
    cps2_gfx_unshuffle(units, half);
    cps2_gfx_unshuffle(units + half, half);
    for (u32 i = 0; i < half / 2; ++i) std::swap(units[half / 2 + i], units[half + i]);
}

}  // namespace

// Works in place and is not its own inverse, so it may run only once on a region.
void cps_gfx_convert() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    for (size_t start = 0; start + 4 <= region.size(); start += 4) convert_group(&region[start]);
}

void cps2_gfx_convert() {
    constexpr size_t bank = 0x200000;
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    std::vector<u64> units(bank / 8);
    // Only whole 2 MB banks are reordered; a shorter remainder keeps its order but is still
    // converted below.
    for (size_t start = 0; start + bank <= region.size(); start += bank) {
        std::memcpy(units.data(), &region[start], bank);
        cps2_gfx_unshuffle(units.data(), u32(units.size()));
        std::memcpy(&region[start], units.data(), bank);
    }
    cps_gfx_convert();
}

namespace {

// The converted region read in place: 16 pixels a row, of which the 8x8 tiles take the right
// half. A monitor on its side needs its elements turned, which only a decoded copy can be.
constexpr GraphicsLayout raw_layout(u16 size, u32 first_bit, u32 row_bits) {
    return {.width = size,
            .height = size,
            .total = WHOLE_REGION,
            .planes = 4,
            .plane_offset = {GFX_RAW_LAYOUT},
            .x_offset = {first_bit},
            .y_offset = {row_bits},
            .element_increment = u16(row_bits * size)};
}

constexpr GraphicsLayout raw_layouts[] = {raw_layout(8, 32, 64), raw_layout(16, 0, 64),
                                          raw_layout(32, 0, 128)};

// The left pixel is in the low nibble, so each byte's offsets run 4 then 0: the 8x8 tiles read
// bits 36, 32, 44, 40 and so on.
constexpr GraphicsLayout decoded_layout(u16 size, u32 first_bit, u32 row_bits) {
    return {.width = size,
            .height = size,
            .total = WHOLE_REGION,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = BitOffsets{first_bit + 4, first_bit}.repeated(size / 2, 8),
            .y_offset = steps(0, size, int(row_bits)),
            .element_increment = u16(row_bits * size)};
}

constexpr GraphicsLayout decoded_layouts[] = {decoded_layout(8, 32, 64), decoded_layout(16, 0, 64),
                                              decoded_layout(32, 0, 128)};

bool install_graphics() {
    const std::span<const u8> region = region_bytes(REGION_TYPE_GFX1);
    const bool turned = (Machine->orientation & ORIENT_SWAP_XY) != 0;
    for (int set = 0; set < 3; ++set) {
        const GraphicsLayout& layout = turned ? decoded_layouts[set] : raw_layouts[set];
        GfxPtr gfx = gfx_element_create(region, gfx_resolve_layout(layout, u32(region.size())));
        if (!gfx) return false;
        gfx_set_colors(*gfx, 0, 256);
        if (!gfx_install(set, std::move(gfx))) return false;
    }
    // The blank tile is pen 15 throughout, packed or a byte a pixel.
    const u8 blank = Machine->gfx[0]->packed() ? 0xff : 0x0f;
    // The array's 1024 bytes cover the largest tile, 32x32, at a byte a pixel.
    drawing.empty_tile_pixels.fill(blank);
    drawing.empty_tile = drawing.empty_tile_pixels;
    return true;
}

// The saved shadow palette already matches the loaded words, so without this the colours would not
// be set again. The tiles are dirtied because the loaded RAM did not pass through cps_video_ram_w.
void after_state_load() {
    drawing.palette_known = false;
    tilemap_dirty_all(ALL_TILEMAPS);
}

bool cps_video_start_common(int generation) {
    drawing = {.generation = generation, .config = cps_config_select(Machine->game->name)};
    if (!drawing.config) {
        error_log_printf("cps1_game_config hasn't been set up yet");
        return false;
    }
    start_state("cps_video", video, video.registers, video.shadow_palette, video.object_buffer,
                video.object_ram[0], video.object_ram[1], video.object_bank, video.draw_bank,
                video.priority_control);
    ss_register_postload_func(after_state_load);
    if (!install_graphics()) return false;
    drawing.taken_width = Machine->mdesc->screen_width;
    drawing.taken_height = Machine->mdesc->screen_height;
    drawing.taken_words_per_row = (drawing.taken_width + 63) / 64 + 1;  // one to spare for runs
    drawing.taken.assign(size_t(drawing.taken_height) * size_t(drawing.taken_words_per_row), 0);

    constexpr tile_info_callback tiles[] = {cps_scroll1_tile_info, cps_scroll2_tile_info,
                                            cps_scroll3_tile_info};
    constexpr tile_mapper_callback mappers[] = {cps_scroll1_map, cps_scroll2_map, cps_scroll3_map};
    for (int layer = 0; layer < 3; ++layer) {
        const int size = 8 << layer;
        drawing.layers[layer] =
            tilemap_new(tiles[layer], mappers[layer], TILEMAP_TYPE_SPLIT, size, size, 64, 64);
        if (!drawing.layers[layer]) return false;
    }
    // Needs all three layers to exist, as it sets masks on each.
    cps_set_tile_group_masks();
    // A zero word converts to black in both generations, so black agrees with a shadow palette of
    // zeros and palette_known can be true.
    for (u32 entry = 0; entry < 4096; ++entry) palette_set_color(entry, 0, 0, 0);
    drawing.palette_known = true;

    // Starting places until the program sets its own: the maps at words 0, 0x2000 and 0x4000, the
    // palette at 0x6000, row scroll at 0x8000 and objects at 0x10000, none overlapping.
    video.registers[objects_base] = 0x9200;
    video.registers[scroll1_base] = 0x9000;
    video.registers[scroll2_base] = 0x9040;
    video.registers[scroll3_base] = 0x9080;
    video.registers[row_scroll_base] = 0x9100;
    video.registers[palette_base] = 0x90c0;
    cps_latch_video_registers();
    cps_latch_video_registers();
    return true;
}

}  // namespace

bool cps1_video_start() { return cps_video_start_common(1); }
bool cps2_video_start() { return cps_video_start_common(2); }

}  // namespace vesk
