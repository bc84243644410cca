// Capcom Baseball: Mitchell's Z80 board with its OKIM6295, YM2413 and serial EEPROM, a scrolling
// layer of 16x16 tiles, sprites and a 2-bit text layer, each of which can be switched off, with
// tile and sprite banks. The text, palette and scroll RAMs share one window of 4 KB.
#include "audio/fm/ym2413.h"
#include "audio/pcm/okim6295.h"
#include "cpu/z80/z80.h"
#include "devices/eeprom.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

// Emulates a Z80 board whose program reaches text, palette and scroll RAM through one 4 KB window,
// with the bank chosen by a port write. The window's write handler marks changed tiles, and the
// two tilemaps fetch their codes again from this shared struct through the tile callbacks. Each
// frame the update reads the scroll bytes and the control byte to place the layers, then draws the
// scrolling layer, sprites and text in that order. The start-up function must create both tilemaps
// before the window is written, as the handler passes their pointers on.
struct {
    std::array<u8, 0x1000> text_ram{};  // codes, then attributes 0x800 on
    std::array<u8, 0x1000> scroll_ram{};
    std::array<u8, 0x800> palette{};
    u8 scroll[4]{};  // x low and high, y low and high
    u8 ram_bank = 0;
    // Bit 1 flips the screen, bit 3 banks the tiles and bit 4 the sprites; bits 5, 6 and 7, when
    // set, switch off the text, the scrolling layer and the sprites.
    u8 gfx_control = 0;
} board;

Tilemap* text_layer;
Tilemap* scroll_layer;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 2,
                                     .plane_offset = {0, 4},
                                     .x_offset = {11, 10, 9, 8, 3, 2, 1, 0},
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

// The stretches do not overlap: text takes 8 x 4 colours from 256, sprites 8 x 16 from 512 and
// tiles 16 x 16 from 768, which ends exactly at the palette's 1024.
constexpr GraphicsDecodeEntry cbasebal_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 256, 8},
    {REGION_TYPE_GFX2, 0, &capcom8::tile16_4_layout, 768, 16},
    {REGION_TYPE_GFX3, 0, &capcom8::tile16_4_layout, 512, 8},
};

bool tile_bank() { return bit(board.gfx_control, 3); }
bool flipped() { return bit(board.gfx_control, 1); }

// Attributes lie 0x800 after their code. With code 0x12 and attributes 0x39 the tile is 0x312 in
// colour 1, flipped in x.
void text_tile(u32 index) {
    const u8 attributes = board.text_ram[0x800 + (index & 0x7ff)];
    tile_info_set(0, board.text_ram[index & 0x7ff] + ((attributes & 0xf0u) << 4), attributes & 7,
                  tile_flips(bit(attributes, 3), false));
}

// Two bytes a tile: 0x45 then 0x2b give code 0x345 in colour 2, flipped in x, or 0xb45 with the
// tile bank on.
void scroll_tile(u32 index) {
    const u8 b0 = board.scroll_ram[2 * (index & 0x7ff)];
    const u8 b1 = board.scroll_ram[2 * (index & 0x7ff) + 1];
    tile_info_set(1, (tile_bank() ? 0x800u : 0u) + b0 + ((b1 & 7u) << 8), b1 >> 4,
                  tile_flips(bit(b1, 3), false));
}

// A loaded state fills the RAMs without going through window_w, so no tile has been marked as
// changed; without this the layers could keep showing the old ones.
void after_state_load() { tilemap_dirty_all(ALL_TILEMAPS); }

bool cbasebal_video_start() {
    start_state("cbasebal", board, board.text_ram, board.scroll_ram, board.palette, board.scroll,
                board.ram_bank, board.gfx_control);
    ss_register_postload_func(after_state_load);
    paletteram = board.palette.data();
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    scroll_layer = tilemap_new(scroll_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 32);
    if (!text_layer || !scroll_layer) return false;
    tilemap_set_clear_pen(text_layer, 3);
    return true;
}

// From the entry at 0x1f8 down; the last four bytes are not an entry.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const u32 bank = bit(board.gfx_control, 4) ? 0x800 : 0;
    walk_sprites<4>(std::span(spriteram, spriteram_size).first(0x1fc),
                    [&](auto sprite) {
                        const u8 b1 = sprite[1];
                        // Bit 4 of the attributes is the ninth bit of x, needed for a picture 512
                        // wide: 0x20 with it set lands at 288.
                        int x = sprite[3] + ((b1 & 0x10) << 4);
                        // Turns 0xf8 to 0xff into -8 to -1, so a sprite can slide in over the top
                        // edge; 0xfc becomes (0x104 & 0xff) - 8 = -4.
                        int y = ((sprite[2] + 8) & 0xff) - 8;
                        bool flip_x = bit(b1, 3);
                        if (flipped()) {
                            // A 16-pixel sprite on a 512 x 256 picture mirrors about 512 - 16 and
                            // 256 - 16.
                            x = 496 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                        }
                        drawgfx(bitmap, Machine->gfx[2], sprite[0] + ((b1 & 0xe0u) << 3) + bank,
                                b1 & 7, flip_x, flipped(), x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void cbasebal_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped() ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(scroll_layer, 0, make_word(board.scroll[1], board.scroll[0]));
    tilemap_set_col_yscroll(scroll_layer, 0, make_word(board.scroll[3], board.scroll[2]));
    if (!bit(board.gfx_control, 6)) {
        tilemap_render(bitmap, clip, scroll_layer);
    } else {
        // The scrolling layer is the opaque one that covers the last frame, so with it off the
        // clip area must be filled, here with the first of the tiles' colours.
        bitmap_fill(bitmap, Machine->pens[768], clip);
    }
    if (!bit(board.gfx_control, 7)) draw_sprites(bitmap, clip);
    if (!bit(board.gfx_control, 5)) tilemap_render(bitmap, clip, text_layer);
}

// --- Memory -------------------------------------------------------------------------------------

// The window shows the text RAM in bank 2, the palette in bank 1 and the scroll RAM otherwise.
u8 window_r(u32 offset) {
    offset &= 0xfff;
    switch (board.ram_bank & 3) {
    case 2: return board.text_ram[offset];
    // The palette fills only half of the window; above 0x7ff reads give 0 and writes are dropped.
    case 1: return offset < board.palette.size() ? board.palette[offset] : 0;
    default: return board.scroll_ram[offset];
    }
}

void window_w(u32 offset, u8 data) {
    offset &= 0xfff;
    switch (board.ram_bank & 3) {
    case 2:
        // A write that changes nothing costs no redraw. Offsets 0x005 and 0x805, the code and
        // attributes of one cell, both mark tile 5.
        if (std::exchange(board.text_ram[offset], data) != data) {
            tilemap_dirty_tile(text_layer, offset & 0x7ff);
        }
        return;
    case 1:
        if (offset < board.palette.size()) paletteram_xxxxBBBBRRRRGGGG_le_w(offset, data);
        return;
    default:
        if (std::exchange(board.scroll_ram[offset], data) != data) {
            tilemap_dirty_tile(scroll_layer, offset / 2);
        }
    }
}

// clang-format off
constexpr MapRow<u8> cbasebal_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc000, 0xcfff, window_r,      window_w},
    {0xe000, 0xfdff, HANDLER_RAM,   HANDLER_RAM},
    {0xfe00, 0xffff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
};
// clang-format on

// --- The ports ----------------------------------------------------------------------------------

void cbasebal_bank_w(u32, u8 data) {
    // Bank 31 starts at 0x10000 + 0x7c000 = 0x8c000 and its 16 KB end exactly at the region's
    // 0x90000, so no value reaches past it.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x1fu) * 0x4000);
    board.ram_bank = data >> 6;
}

// Bit 7 carries the EEPROM's output bit in place of the port's own, which is masked out.
u8 cbasebal_input2_r(u32) { return u8((input_port_read(2) & 0x7f) | (eeprom_read_bit() & 1) << 7); }

void cbasebal_scroll_w(u32 offset, u8 data) { wrapped(board.scroll, offset) = data; }

void cbasebal_gfxctrl_w(u32, u8 data) {
    // Compared before the new value is stored. scroll_tile builds the bank into the tile's code,
    // so a change makes the whole layer stale; the other bits in use are read afresh in each
    // frame.
    const bool bank_changed = bit(data ^ board.gfx_control, 3);
    board.gfx_control = data;
    if (bank_changed) tilemap_dirty_all(scroll_layer);
}

void cbasebal_coinctrl_w(u32, u8 data) {
    coin_lockout_set(0, !bit(data, 2));
    coin_lockout_set(1, !bit(data, 3));
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// Any non-zero byte counts as a one for these three lines. Zero is what asserts the reset and the
// clock.
void eeprom_reset_w(u32, u8 data) { eeprom_set_reset_line(data == 0); }
void eeprom_clock_w(u32, u8 data) { eeprom_set_clock_line(data == 0 ? LINE_ASSERT : LINE_CLEAR); }
void eeprom_data_w(u32, u8 data) { eeprom_write_bit(data != 0); }

// clang-format off
constexpr MapRow<u8> cbasebal_io[] = {
    {0x00, 0x00, {},                cbasebal_bank_w},
    {0x01, 0x01, {},                eeprom_reset_w},
    {0x02, 0x02, {},                eeprom_clock_w},
    {0x03, 0x03, {},                eeprom_data_w},
    {0x05, 0x05, {},                OKIM6295_data_0_w},
    {0x06, 0x06, {},                YM2413_select_0_w},
    {0x07, 0x07, {},                YM2413_data_0_w},
    {0x08, 0x0b, {},                cbasebal_scroll_w},
    {0x10, 0x10, in_port_0_r,       {}},
    {0x11, 0x11, in_port_1_r,       {}},
    {0x12, 0x12, cbasebal_input2_r, {}},
    {0x13, 0x13, {},                cbasebal_gfxctrl_w},
    {0x14, 0x14, {},                cbasebal_coinctrl_w},
};
// clang-format on

constexpr EepromInterface cbasebal_eeprom{6, 16, "0110", "0101", "0111"};
constexpr OKIM6295Interface cbasebal_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};
constexpr YM2413Interface cbasebal_ym2413{.num = 1, .baseclock = 8'000'000, .mixing_level = {50}};

void construct_cbasebal(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(cbasebal_map)
        .ports(cbasebal_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 256, {64, 447, 16, 239});
    md.gfx_decode_list = cbasebal_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, cbasebal_video_start, cbasebal_video_update);
    md.nvram_fn = eeprom_nvram_handler<cbasebal_eeprom>;
    mdesc_add_sound(md, "oki", cbasebal_okim6295);
    mdesc_add_sound(md, "ym", cbasebal_ym2413);
}

// --- The game -----------------------------------------------------------------------------------

constexpr auto player(int number) {
    return join(joystick_8way(number, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(number, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNUSED));
}

constexpr auto cbasebal_ports = join(
    port(player(1)), port(player(2)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), service_switch(0x20),
         active_high(0x40, IPT_VBLANK), active_low(0x80, IPT_UNUSED)));

// The program is encrypted in a way not known here: the board asks for the plain image.
constexpr auto cbasebal_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x90000), rom_load("cpu1-plain.bin", 0, 0x8000),
    rom_continue(0x10000, 0x80000),
    unnamed(join(
        rom_region(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x10000),
        rom_region(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
        rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
        rom_region(REGION_TYPE_SOUND1, 0x80000, REGIONFLAG_SOUND_ONLY), rom_load("", 0, 0x80000))));

constexpr GameRecord games[] = {
    {"cbasebal", "", "????", "cbasebal", "Capcom", construct_cbasebal, cbasebal_ports,
     cbasebal_roms, ORIENT_ROT0},
};

}  // namespace

// A const at namespace scope is local to its file unless declared extern, and the table has to be
// reachable from outside.
extern const GameTable cbasebal_games{games};

}  // namespace vesk
