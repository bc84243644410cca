// UPL's Atomic Robokid (1988) and Omega Fighter (1989): a 6 MHz Z80 with a banked program ROM,
// three scrolling layers of 16 x 16 tiles whose RAM the CPU sees a 1 KB page at a time, an 8 x 8
// foreground, sprites of 16 x 16 or 32 x 32 with the sprite-overdraw mode of the Ninja Kid II
// boards, and a 4 MHz Z80 with two YM2203s. Omega Fighter's layers are 2048 x 512 pixels in
// eight pages, Atomic Robokid's 512 x 512 in two; the drawing is the same.
#include <algorithm>

#include "audio/fm/ym2203.h"
#include "audio/sound_latch.h"
#include "core/memory.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/saved_bitmap.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/upl/upl_controls.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr int main_clock = 6'000'000;
constexpr int sound_clock = 4'000'000;
// Also the clip for sprites and the area wiped in the overdraw bitmap, so those two must agree.
constexpr Rectangle visible_area{0, 255, 32, 223};
// The see-through pen of the layers, the foreground and the sprites, and the one that empty areas
// are filled with.
constexpr u32 clear_pen = 15;
constexpr int layer_count = 3;
// The bank that shows at reset. It is the first one beyond the fixed 32K of program.
constexpr u32 first_bank = 2;

// Each layer's RAM; Atomic Robokid's board fills only the first 0x800 bytes.
constexpr u32 layer_ram_size = 0x2000;

// What is handed to start_state. A layer's page and enable are kept here apart from the register
// bytes: the page is already masked and can be used as an index, and the layers count as enabled
// until the CPU writes otherwise. The page moves the CPU's window into the RAM; it has no effect
// on what is drawn.
struct {
    std::array<u8, layer_count * layer_ram_size> ram{};  // one layer's after the other's
    std::array<u8, layer_count> page{};
    std::array<u8, layer_count> enable{1, 1, 1};
    u8 overdraw = 0;
    u8 bank = first_bank;
} board;

// The shape of the board, fixed at video start.
struct {
    // The layer's width in pixels less one, which makes it a mask: 0x7ff for 2048 pixels, 0x1ff
    // for 512. It is left out of the saved state because video_start sets it from constants.
    u32 scroll_mask = 0x7ff;
    u8 page_mask = 7;
} shape;

// Six registers a layer: X scroll low and high, Y scroll low and high, enable, page. The CPU
// reads them back from RAM.
MappedRam<u8> registers[layer_count];
// Two bytes a character, code then attribute, for 32 x 32 characters. Unlike the layers' RAM it is
// mapped whole, without pages.
MappedRam<u8> foreground;
// Indexed by layer number, which is also the order of drawing from back to front.
std::array<Tilemap*, layer_count> layers;
Tilemap* fg_layer;
// Holds the sprites while overdraw is on. Its contents carry over from one picture to the next.
Bitmap* overdraw_bitmap;

// --- Registers ----------------------------------------------------------------------------------

// Banks 0 and 1 are the first 32K; banks 2 to 15 are the 16K pages from 0x10000 on.
void select_bank(u32 bank) {
    // omegaf_bank_w compares against this to skip needless switches, so it must be set whenever
    // the bank is.
    board.bank = u8(bank);
    // Bank 1 is at 0x4000, bank 2 at 0x8000 + 0x8000 = 0x10000, and bank 15 at 0x44000, whose 16K
    // end exactly at the region's 0x48000.
    bank_select(1, REGION_TYPE_CPU1, bank < 2 ? bank * 0x4000 : 0x8000 + bank * 0x4000);
}

// The low four bits count, so the bank stays within 0 to 15: 0x12 selects bank 2, and does nothing
// if that is already in place.
void omegaf_bank_w(u32, u8 data) {
    if ((data & 0x0fu) != board.bank) select_bank(data & 0x0fu);
}

// The stored bank starts as 2, and the bank shows it from the start.
void omegaf_reset() { select_bank(first_bank); }

// Bit 0 is the mode. A change either way wipes the bitmap, so overdraw starts without sprites from
// an earlier spell; writing the same value again must not, or the sprites gathered so far would be
// lost.
void omegaf_sprite_overdraw_w(u32, u8 data) {
    error_log_printf("sprite overdraw flag : %02x\n", data);
    if ((data & 1u) == board.overdraw) return;
    board.overdraw = data & 1u;
    bitmap_fill(overdraw_bitmap, clear_pen, &visible_area);
}

// A layer's registers from `First` on.
template <int Layer, u32 First>
void layer_register_w(u32 offset, u8 data) {
    // The offset counts from the start of the handler's own map row, and First turns it back into
    // a register number. A write to the second byte of the Y scroll comes in with offset 1 and
    // First 2, giving register 3, the high byte.
    const u32 index = First + offset;
    // Stored as written, so the CPU reads back the full byte even where the page below is masked.
    registers[Layer][index] = data;
    if (index == 4) board.enable[Layer] = data;
    // The mask keeps the page inside the board's RAM: with a mask of 1, a written 5 becomes page
    // 1.
    if (index == 5) board.page[Layer] = data & shape.page_mask;
}

// Plain names for the template's instances, for use in the two maps. The second argument must
// match the register at which the map row begins.
constexpr auto& omegaf_bg0_scrollx_w = layer_register_w<0, 0>;
constexpr auto& omegaf_bg0_scrolly_w = layer_register_w<0, 2>;
constexpr auto& omegaf_bg0_enable_w = layer_register_w<0, 4>;
constexpr auto& omegaf_bg0_page_w = layer_register_w<0, 5>;
constexpr auto& omegaf_bg1_scrollx_w = layer_register_w<1, 0>;
constexpr auto& omegaf_bg1_scrolly_w = layer_register_w<1, 2>;
constexpr auto& omegaf_bg1_enable_w = layer_register_w<1, 4>;
constexpr auto& omegaf_bg1_page_w = layer_register_w<1, 5>;
constexpr auto& omegaf_bg2_scrollx_w = layer_register_w<2, 0>;
constexpr auto& omegaf_bg2_scrolly_w = layer_register_w<2, 2>;
constexpr auto& omegaf_bg2_enable_w = layer_register_w<2, 4>;
constexpr auto& omegaf_bg2_page_w = layer_register_w<2, 5>;

// --- The layers' RAM ----------------------------------------------------------------------------

// Through the window of the layer's page; the page is within the RAM by its mask.
u32 position(int layer, u32 offset) { return (offset & 0x3ffu) | u32(board.page[layer]) << 10; }

// The remainder keeps an index within its own layer's 0x2000 bytes. Byte 0x10 of layer 2 is at
// 0x4010 of the whole.
u8& layer_byte(int layer, u32 index) {
    return board.ram[u32(layer) * layer_ram_size + index % layer_ram_size];
}

// Reads have to go through a handler because what the CPU sees depends on the layer's page at that
// moment.
template <int Layer>
u8 layer_ram_r(u32 offset) {
    return layer_byte(Layer, position(Layer, offset));
}

// Each 1 KB page holds 16 columns by 32 rows of two-byte entries; the tilemap's memory index is
// the entry's number, on both boards.
template <int Layer>
void layer_ram_w(u32 offset, u8 data) {
    // Writing the byte that is already there leaves the tile alone and saves drawing it again.
    u8& byte = layer_byte(Layer, position(Layer, offset));
    if (byte == data) return;
    byte = data;
    // Halving the byte position gives the entry, so code and attribute mark the same tile. On page
    // 3, offset 0x25 is byte 0xc25, which belongs to entry 0x612.
    tilemap_dirty_tile(layers[Layer], position(Layer, offset) >> 1);
}

constexpr auto& omegaf_bg0_videoram_r = layer_ram_r<0>;
constexpr auto& omegaf_bg1_videoram_r = layer_ram_r<1>;
constexpr auto& omegaf_bg2_videoram_r = layer_ram_r<2>;
constexpr auto& omegaf_bg0_videoram_w = layer_ram_w<0>;
constexpr auto& omegaf_bg1_videoram_w = layer_ram_w<1>;
constexpr auto& omegaf_bg2_videoram_w = layer_ram_w<2>;

// Gives the entry for a tile's place: the low four bits of the column, then five bits of row, then
// the page. Column 18, row 3 is 2 + 0x30 + 0x200 = 0x232, on page 1. This must agree with
// position(), or writes would mark the wrong tiles.
u32 layer_scan(u32 col, u32 row, u32, u32) { return (col & 0x0f) | row << 4 | (col >> 4) << 9; }

// Attribute bits 7-6 are code bits 9-8, bit 5 code bit 10 and bit 4 code bit 11.
void set_tile(int element, u8 code, u8 attribute) {
    // The masked bits are shifted straight into place. Code 0x34 with attribute 0xb2 gives 0x34 +
    // 0x200 + 0x400 + 0x800 = 0xe34, in colour 2.
    const u32 tile =
        code | (attribute >> 6) << 8 | (attribute & 0x20u) << 5 | (attribute & 0x10u) << 7;
    // The first argument is the index of a set in the graphics list, so that list's order matters
    // here.
    tile_info_set(element, tile, attribute & 0x0fu);
}

// The layer's number serves as its graphics set as well, as sets 0 to 2 are the tiles of the three
// layers. The code is the even byte and the attribute the odd one.
template <int Layer>
void layer_tile_info(u32 index) {
    set_tile(Layer, layer_byte(Layer, 2 * index), layer_byte(Layer, 2 * index + 1));
}

// Set 5 is the 8 x 8 characters, last in the graphics list.
void fg_tile_info(u32 index) { set_tile(5, foreground[2 * index], foreground[2 * index + 1]); }

void omegaf_fg_videoram_w(u32 offset, u8 data) {
    tile_ram_w<foreground, fg_layer, 1>(offset, data);
}

// --- Video --------------------------------------------------------------------------------------

void after_load() {
    // Loading a state changes the RAM without passing through the write handlers, so no tile has
    // been marked. Without this the tilemaps would go on showing what they held before the load.
    for (Tilemap* layer : layers) tilemap_dirty_all(layer);
    tilemap_dirty_all(fg_layer);
}

// Common start for both boards. The three arguments describe one size and must agree: columns
// times 16 is the scroll mask plus one, and columns divided by 16 is the page mask plus one.
bool video_start(u32 scroll_mask, u8 page_mask, int columns) {
    // Must be set before the CPU runs, since the page writes and the scrolling both use it.
    shape = {scroll_mask, page_mask};
    start_state("omegaf", board, board.ram, board.page, board.enable, board.overdraw, board.bank);
    ss_register_postload_func(after_load);
    fg_layer = tilemap_new(fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // The template argument ties each tilemap to its own layer's RAM and graphics; the scan
    // function is common to the three.
    layers = {tilemap_new(layer_tile_info<0>, layer_scan, TILEMAP_TYPE_PEN, 16, 16, columns, 32),
              tilemap_new(layer_tile_info<1>, layer_scan, TILEMAP_TYPE_PEN, 16, 16, columns, 32),
              tilemap_new(layer_tile_info<2>, layer_scan, TILEMAP_TYPE_PEN, 16, 16, columns, 32)};
    overdraw_bitmap =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    // Counting null pointers among the layers finds any that could not be made. The check comes
    // before the pens are set, so no null tilemap is used below.
    if (!fg_layer || std::ranges::count(layers, nullptr) || !overdraw_bitmap) return false;
    tilemap_set_clear_pen(fg_layer, clear_pen);
    for (Tilemap* layer : layers) tilemap_set_clear_pen(layer, clear_pen);
    // The sprites gathered in this bitmap can't be rebuilt from sprite RAM, so the picture itself
    // has to be saved.
    state_save_add_bitmap("omegaf", "overdraw", overdraw_bitmap);
    return true;
}

// 128 columns of 16 pixels make 2048, in eight pages of 16 columns.
bool omegaf_video_start() { return video_start(0x7ff, 7, 128); }
// 32 columns make 512 pixels, in two pages.
bool robokid_video_start() { return video_start(0x1ff, 1, 32); }

// Sixteen bytes an entry, of which the last five count: Y, X, attributes, code, colour.
void omegaf_draw_sprites(Bitmap* bitmap) {
    const u32 size = u32(spriteram_size);
    // Starting at 11 puts b at the five bytes in use, and the test on offset + 5 keeps the last
    // read inside the RAM; with a size of zero nothing is drawn. The 0x600 bytes that both maps
    // give to sprites hold 96 entries. Later entries cover earlier ones.
    for (u32 offset = 11; offset + 5 <= size; offset += 16) {
        const u8* const b = spriteram + offset;
        const u8 attribute = b[2];
        // Bit 1 shows the sprite; entries without it are skipped.
        if (!bit(attribute, 1)) continue;
        // Bit 0 acts as the sign of X, which lets a sprite slide in from the left: 0xf8 with the
        // bit set is -8.
        const int x = b[1] - (bit(attribute, 0) ? 256 : 0);
        // Attribute bits 7-6 become code bits 9-8 and bit 3 becomes bit 10. Code 0x21 with
        // attribute 0x4a is 0x21 + 0x100 + 0x400 = 0x521.
        const u32 code = b[3] | (attribute & 0xc0u) << 2 | (attribute & 0x08u) << 7;
        const bool big = bit(attribute, 2);
        // A big sprite takes the room of four small ones in the same ROMs, so its number is the
        // code divided by four: 0x84 is big picture 0x21. The clip is the whole visible area, not
        // the caller's, because the target may be the bitmap that is kept between pictures.
        drawgfx(bitmap, Machine->gfx[big ? 4 : 3], big ? code >> 2 : code, b[4] & 0x0fu,
                bit(attribute, 4), bit(attribute, 5), x, b[0], &visible_area, DRAW_PEN, clear_pen);
    }
}

// Draws from back to front: the pen 15 colour, the enabled layers in order, the sprites, then the
// foreground, which has neither scroll nor enable.
void omegaf_update(Bitmap* bitmap, const Rectangle* clip) {
    // The fill shows wherever the layers are disabled or see-through, so it is needed for each
    // picture.
    bitmap_fill(bitmap, Machine->pens[clear_pen], clip);
    for (int layer = 0; layer < layer_count; ++layer) {
        if (!board.enable[size_t(layer)]) continue;
        const MappedRam<u8>& r = registers[layer];
        // High and low byte are joined and cut to the layer's width. Low 0x10 and high 9 make
        // 0x910, which the mask 0x7ff turns into 0x110.
        tilemap_set_row_xscroll(layers[size_t(layer)], 0,
                                int((r[0] | r[1] << 8) & shape.scroll_mask));
        // The mask is fixed here because the layers of both boards are 32 rows of 16, or 512
        // pixels, high.
        tilemap_set_col_yscroll(layers[size_t(layer)], 0, int((r[2] | r[3] << 8) & 0x1ffu));
        tilemap_render(bitmap, clip, layers[size_t(layer)]);
    }
    if (board.overdraw) {
        // The bitmap is not wiped first, so sprites add to those of earlier pictures and leave
        // trails until the mode is changed. The copy then lays the lot over the layers, with pen
        // 15 left out.
        omegaf_draw_sprites(overdraw_bitmap);
        copybitmap(bitmap, overdraw_bitmap, false, false, 0, 0, clip, DRAW_PEN, clear_pen);
    } else {
        omegaf_draw_sprites(bitmap);
    }
    tilemap_render(bitmap, clip, fg_layer);
}

// In interrupt mode 0 a Z80 executes the byte put on the bus, here a call to address 0x0010. The
// line is held until the CPU takes the interrupt.
void omegaf_irq() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xd7); }  // RST 10h

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> omegaf_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,           HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,         HANDLER_ROM},
    {0xc000, 0xc000, in_port_2_r,           sound_latch_w},
    {0xc001, 0xc001, in_port_0_r,           HANDLER_NOP},
    {0xc002, 0xc002, in_port_1_r,           omegaf_bank_w},
    {0xc003, 0xc003, in_port_3_r,           omegaf_sprite_overdraw_w},
    {0xc004, 0xc004, in_port_4_r,           HANDLER_NOP},
    {0xc005, 0xc006, HANDLER_NOP,           HANDLER_NOP},
    {0xc100, 0xc101, {},                    omegaf_bg0_scrollx_w},
    {0xc102, 0xc103, {},                    omegaf_bg0_scrolly_w},
    {0xc104, 0xc104, {},                    omegaf_bg0_enable_w},
    {0xc105, 0xc105, {},                    omegaf_bg0_page_w},
    {0xc100, 0xc105, HANDLER_RAM,           {HANDLER_RAM, &registers[0]}},
    {0xc200, 0xc201, {},                    omegaf_bg1_scrollx_w},
    {0xc202, 0xc203, {},                    omegaf_bg1_scrolly_w},
    {0xc204, 0xc204, {},                    omegaf_bg1_enable_w},
    {0xc205, 0xc205, {},                    omegaf_bg1_page_w},
    {0xc200, 0xc205, HANDLER_RAM,           {HANDLER_RAM, &registers[1]}},
    {0xc300, 0xc301, {},                    omegaf_bg2_scrollx_w},
    {0xc302, 0xc303, {},                    omegaf_bg2_scrolly_w},
    {0xc304, 0xc304, {},                    omegaf_bg2_enable_w},
    {0xc305, 0xc305, {},                    omegaf_bg2_page_w},
    {0xc300, 0xc305, HANDLER_RAM,           {HANDLER_RAM, &registers[2]}},
    {0xc400, 0xc7ff, omegaf_bg0_videoram_r, omegaf_bg0_videoram_w},
    {0xc800, 0xcbff, omegaf_bg1_videoram_r, omegaf_bg1_videoram_w},
    {0xcc00, 0xcfff, omegaf_bg2_videoram_r, omegaf_bg2_videoram_w},
    {0xd000, 0xd7ff, HANDLER_RAM,           {omegaf_fg_videoram_w, &foreground}},
    {0xd800, 0xdfff, paletteram_r,          {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xe000, 0xf9ff, HANDLER_RAM,           HANDLER_RAM},
    {0xfa00, 0xffff, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// The same handlers as in omegaf_map at other addresses, with the layers' windows in reverse
// order, layer 2 first. The rows for single registers stand ahead of the RAM row over the same six
// bytes, which supplies the memory and the reads. A write served by that RAM row would miss the
// copies of enable and page in board.
constexpr MapRow<u8> robokid_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,           HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,         HANDLER_ROM},
    {0xc000, 0xc7ff, paletteram_r,          {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xc800, 0xcfff, HANDLER_RAM,           {omegaf_fg_videoram_w, &foreground}},
    {0xd000, 0xd3ff, omegaf_bg2_videoram_r, omegaf_bg2_videoram_w},
    {0xd400, 0xd7ff, omegaf_bg1_videoram_r, omegaf_bg1_videoram_w},
    {0xd800, 0xdbff, omegaf_bg0_videoram_r, omegaf_bg0_videoram_w},
    {0xdc00, 0xdc00, in_port_2_r,           sound_latch_w},
    {0xdc01, 0xdc01, in_port_0_r,           {}},
    {0xdc02, 0xdc02, in_port_1_r,           omegaf_bank_w},
    {0xdc03, 0xdc03, in_port_3_r,           omegaf_sprite_overdraw_w},
    {0xdc04, 0xdc04, in_port_4_r,           {}},
    {0xdd00, 0xdd01, {},                    omegaf_bg0_scrollx_w},
    {0xdd02, 0xdd03, {},                    omegaf_bg0_scrolly_w},
    {0xdd04, 0xdd04, {},                    omegaf_bg0_enable_w},
    {0xdd05, 0xdd05, {},                    omegaf_bg0_page_w},
    {0xdd00, 0xdd05, HANDLER_RAM,           {HANDLER_RAM, &registers[0]}},
    {0xde00, 0xde01, {},                    omegaf_bg1_scrollx_w},
    {0xde02, 0xde03, {},                    omegaf_bg1_scrolly_w},
    {0xde04, 0xde04, {},                    omegaf_bg1_enable_w},
    {0xde05, 0xde05, {},                    omegaf_bg1_page_w},
    {0xde00, 0xde05, HANDLER_RAM,           {HANDLER_RAM, &registers[1]}},
    {0xdf00, 0xdf01, {},                    omegaf_bg2_scrollx_w},
    {0xdf02, 0xdf03, {},                    omegaf_bg2_scrolly_w},
    {0xdf04, 0xdf04, {},                    omegaf_bg2_enable_w},
    {0xdf05, 0xdf05, {},                    omegaf_bg2_page_w},
    {0xdf00, 0xdf05, HANDLER_RAM,           {HANDLER_RAM, &registers[2]}},
    {0xe000, 0xf9ff, HANDLER_RAM,           HANDLER_RAM},
    {0xfa00, 0xffff, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// The latch that the main CPU writes is read at 0xe000. The addresses given HANDLER_NOP are
// accessed to no effect.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,  HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,  HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r, HANDLER_NOP},
    {0xefee, 0xefee, HANDLER_NOP,  HANDLER_NOP},
    {0xeff5, 0xeff6, {},           HANDLER_NOP},
};

// The two chips sit 0x80 apart. The even port selects a register or reads the status, and the odd
// one carries the data.
constexpr MapRow<u8> sound_ports[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, YM2203_data_0_r,   YM2203_data_0_w},
    {0x80, 0x80, YM2203_status_1_r, YM2203_select_1_w},
    {0x81, 0x81, YM2203_data_1_r,   YM2203_data_1_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsLayout char_layout = nibble_layout(8, 8, LeftNibble::high);
// A 16 x 16 tile of four bits a pixel takes 128 bytes, so a 0x80000 region holds 4096, just what
// the twelve code bits of set_tile can reach.
constexpr GraphicsLayout tile_layout = halves_nibble_layout(16);
// At 512 bytes this spans four 16 x 16 tiles, which is why omegaf_draw_sprites divides the code of
// a big sprite by four.
constexpr GraphicsLayout big_layout = halves_nibble_layout(32);

// clang-format off
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX4, 0, &tile_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &big_layout, 512, 16},
    {REGION_TYPE_GFX5, 0, &char_layout, 768, 16},
};
// clang-format on

constexpr int ym_level = level_pair(35, 35);
// No interrupt handler is named for the chips; the sound CPU is paced by the two interrupts a
// frame set up in construct.
constexpr YM2203Interface omegaf_ym2203_interface{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {ym_level, ym_level}};

// The boards differ here in their map, video start and screen width; the rest of the machine is
// common. Map and start are template arguments, so each board gets its own instance.
template <const auto& Map, auto VideoStart>
void construct(MachineDescription& md, int screen_width) {
    // Must be added first: omegaf_irq raises the line of CPU 0.
    mdesc_add_cpu(md, "", CPU_Z80, main_clock)->memory(Map).vblank_irq(omegaf_irq);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(sound_ports)
        .vblank_irq(gen_irq0_hold, 2);
    mdesc_set_timing(md, 60, 0);
    // The two CPUs take turns ten times a frame, so that a sound command doesn't wait a whole
    // frame to be read.
    md.slices_per_frame = 10;
    // Reset goes through select_bank so that the window and the stored bank number start out in
    // step.
    md.machine_reset_fn = omegaf_reset;
    // The bitmap is as large as a whole layer although far less is visible. The overdraw bitmap
    // takes its size from these figures too.
    mdesc_set_screen(md, screen_width, 512, visible_area);
    md.gfx_decode_list = graphics;
    // 1024 colours, two bytes each in the 0x800 bytes of palette RAM. The layers use entries from
    // 0, the sprites from 512 and the foreground from 768.
    mdesc_set_palette(md, 1024, 0);
    mdesc_set_video(md, VideoStart, omegaf_update);
    mdesc_add_sound(md, "", omegaf_ym2203_interface);
}

// The width must match the 128 columns of omegaf_video_start.
void omegaf_machine(MachineDescription& md) { construct<omegaf_map, omegaf_video_start>(md, 2048); }

void robokid_machine(MachineDescription& md) {
    construct<robokid_map, robokid_video_start>(md, 512);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto flip_screen = dip(0x01, "Flip Screen", {{0x01, "Off", is_default}, {0x00, "On"}});

// The values of each coin's field, from five coins a credit to four credits a coin.
template <int Shift>
constexpr auto coinage(const char* name) {
    // A three-bit field moved up by Shift: 2 gives the mask 0x1c and 5 gives 0xe0. Two coins a
    // credit, value 6, is 0x18 in the first and 0xc0 in the second.
    return dip(u16(7 << Shift), name, {{u16(0 << Shift), "5 Coins/1 Credit"},
                                       {u16(4 << Shift), "4 Coins/1 Credit"},
                                       {u16(2 << Shift), "3 Coins/1 Credit"},
                                       {u16(6 << Shift), "2 Coins/1 Credit"},
                                       {u16(7 << Shift), "1 Coin/1 Credit", is_default},
                                       {u16(3 << Shift), "1 Coin/2 Credits"},
                                       {u16(5 << Shift), "1 Coin/3 Credits"},
                                       {u16(1 << Shift), "1 Coin/4 Credits"}});
}

// The maps read ports by position, 0 to 4. The two switch banks are ports 3 and 4, so they must
// follow the controls.
constexpr auto omegaf_ports = join(
    upl_controls,
    port(flip_screen,
         dip(0x06, "Difficulty", {{0x00, "Easy"}, {0x06, "Normal", is_default}, {0x02, "Hard"},
                                  {0x04, "Hardest"}}),
         service_mode(0x08), cabinet(0x10, 0x00),
         dip(0x20, "Demo Sounds", {{0x00, "Off"}, {0x20, "On", is_default}}),
         dip(0xc0, "Lives", {{0x00, "2"}, {0xc0, "3", is_default}, {0x40, "4"}, {0x80, "5"}})),
    port(dip(0x03, "Bonus Life", {{0x00, "20k"}, {0x03, "30k", is_default}, {0x01, "50k"},
                                  {0x02, "100k"}}),
         coinage<2>("Coin B"), coinage<5>("Coin A")));

// The sets differ in the wording of the bonus switch, passed in here, and not in its bits. Take
// care when copying from omegaf_ports: Demo Sounds is on with the bit low here and off with it low
// there, and the values for Lives differ as well.
constexpr auto robokid_switches(const char* bonus_on, const char* bonus_off) {
    return join(
        upl_controls,
        port(flip_screen,
             dip(0x02, "Bonus Life", {{0x02, bonus_on, is_default}, {0x00, bonus_off}}),
             dip(0x04, "Difficulty", {{0x04, "Normal", is_default}, {0x00, "Difficult"}}),
             on_when_low(0x08, "Free Play"), cabinet(0x10, 0x00),
             dip(0x20, "Demo Sounds", {{0x20, "Off"}, {0x00, "On", is_default}}),
             dip(0xc0, "Lives", {{0x80, "2"}, {0xc0, "3", is_default}, {0x40, "4"}, {0x00, "5"}})),
        port(service_mode(0x01),
             dip(0x02, "Unused", {{0x02, "Off", is_default}, {0x00, "On"}}),
             dip(0x04, "Unused", {{0x04, "Off", is_default}, {0x00, "On"}}),
             dip(0x08, "Unused", {{0x08, "Off", is_default}, {0x00, "On"}}),
             dip(0x10, "Unused", {{0x10, "Off", is_default}, {0x00, "On"}}),
             dip(0xe0, "Coinage", {{0x00, "5 Coins/1 Credit"}, {0x20, "4 Coins/1 Credit"},
                                   {0x40, "3 Coins/1 Credit"}, {0x60, "2 Coins/1 Credit"},
                                   {0xe0, "1 Coin/1 Credit", is_default},
                                   {0xc0, "1 Coin/2 Credits"}, {0xa0, "1 Coin/3 Credits"},
                                   {0x80, "1 Coin/4 Credits"}})));
}

constexpr auto robokid_ports = robokid_switches("50k, then every 100k", "None");
constexpr auto robokidj_ports = robokid_switches("30k, then every 50k", "50k, then every 80k");

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto graphics_region(int region, u32 size) {
    return rom_region(region, size, REGIONFLAG_DISPOSE);
}

// The first ROM is split: 32K go to the fixed area, and the other 0x18000 bytes go to 0x10000 as
// banks 2 to 7. The second, at 0x28000, supplies banks 8 to 15. Nothing is loaded from 0x8000 to
// 0xffff, as the CPU sees a bank at those addresses.
template <const char* First>
constexpr auto omegaf_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x48000),
    rom_load(First, 0x00000, 0x8000),
    rom_continue(0x10000, 0x18000),
    rom_load("6.4l", 0x28000, 0x20000),
    rom_image(REGION_TYPE_CPU2, "7.7m", 0x10000),
    graphics_region(REGION_TYPE_GFX1, 0x80000),
    rom_load("2back1.27b", 0x00000, 0x80000),
    graphics_region(REGION_TYPE_GFX2, 0x80000),
    rom_load("1back2.15b", 0x00000, 0x80000),
    graphics_region(REGION_TYPE_GFX3, 0x80000),
    rom_load("3back3.5f", 0x00000, 0x80000),
    graphics_region(REGION_TYPE_GFX4, 0x20000),
    rom_load("8.23m", 0x00000, 0x20000),
    graphics_region(REGION_TYPE_GFX5, 0x8000),
    rom_load("4.18h", 0x0000, 0x8000));

// A string literal can't be a template argument, but an array with a name can, hence these
// constants.
constexpr char omegaf_first[] = "1.5";
constexpr char omegafs_first[] = "5.3l";

// The same layout as Omega Fighter's from smaller ROMs: the rest of the first is banks 2 and 3,
// the second is banks 4 to 7, and the last two are 8 to 11 and 12 to 15. The series for layers 0
// and 2 are seven and six ROMs of 64K, so they stop short of their 0x80000 regions.
template <const char* First, const char* Second>
constexpr auto robokid_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x48000),
    rom_load(First, 0x00000, 0x8000),
    rom_continue(0x10000, 0x8000),
    rom_load(Second, 0x18000, 0x10000),
    rom_load("robokid3.15k", 0x28000, 0x10000),
    rom_load("robokid4.12k", 0x38000, 0x10000),
    rom_image(REGION_TYPE_CPU2, "robokid.k7", 0x10000),
    graphics_region(REGION_TYPE_GFX1, 0x80000),
    rom_series(0x00000, 0x10000, {"robokid.19c", "robokid.20c", "robokid.17d", "robokid.18d",
                                  "robokid.19d", "robokid.20d", "robokid.19f"}),
    graphics_region(REGION_TYPE_GFX2, 0x80000),
    rom_series(0x00000, 0x10000, {"robokid.12c", "robokid.14c", "robokid.15c", "robokid.16c",
                                  "robokid.17c", "robokid.18c", "robokid.15d", "robokid.16d"}),
    graphics_region(REGION_TYPE_GFX3, 0x80000),
    rom_series(0x00000, 0x10000, {"robokid.12a", "robokid.14a", "robokid.15a", "robokid.16a",
                                  "robokid.17a", "robokid.18a"}),
    graphics_region(REGION_TYPE_GFX4, 0x40000),
    rom_series(0x00000, 0x10000, {"robokid.15f", "robokid.16f", "robokid.17f", "robokid.18f"}),
    graphics_region(REGION_TYPE_GFX5, 0x8000),
    rom_load("robokid.b9", 0x0000, 0x8000));

constexpr char robokid_first[] = "robokid1.18j";
constexpr char robokid_second[] = "robokid2.18k";
// The Japanese set changes the first two program ROMs; the others are shared.
constexpr char robokidj_first[] = "1.29";
constexpr char robokidj_second[] = "2.30";

// --- The games ----------------------------------------------------------------------------------

// What Omega Fighter's board does at start beyond the common board is not known.
constexpr GameRecord robokid{"robokid", "", "1988", "Atomic Robokid", "UPL",
    robokid_machine, robokid_ports, robokid_roms<robokid_first, robokid_second>,
    ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};
constexpr GameRecord omegaf{"omegaf", "", "1989", "Omega Fighter", "UPL",
    omegaf_machine, omegaf_ports, omegaf_roms<omegaf_first>,
    ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_PROTECTION};

// A clone lists what it replaces: the Japanese Atomic Robokid its switches and ROMs, Omega Fighter
// Special its ROMs alone.
constexpr GameRecord games[] = {
    robokid,
    clone_of(robokid, "robokidj", "Atomic Robokid (Japan)",
             {.input_port_list = robokidj_ports,
              .rom_list = robokid_roms<robokidj_first, robokidj_second>}),
    omegaf,
    clone_of(omegaf, "omegafs", "Omega Fighter Special",
             {.rom_list = omegaf_roms<omegafs_first>}),
};
// clang-format on

}  // namespace

// Outside the unnamed namespace and marked extern, so that the table can be linked to from other
// files.
extern const GameTable omegaf_games{games};

}  // namespace vesk
