// Konami's boards of 1986-1987 with the K007342 tile chip and its K007420 sprites, each with an
// HD6309 and a sound CPU.
// - Rock 'n Rage: a 6809 with a YM2151 and a VLM5030; a video register adds tile and sprite
//   banks.
// - Battlantis and The Hustler: a Z80 with two YM3812s; only the first layer is shown.
// - Blades of Steel: a 6809 whose YM2203 feeds a uPD7759, trackballs, and a K051733.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/speech/upd7759.h"
#include "audio/speech/vlm5030.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k007342.h"
#include "drivers/konami/k051733.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// State shared by the three families: the write handlers below store into it, and the tile, sprite
// and trackball code reads it back later. A game uses just the fields its own memory map reaches.
struct {
    // Bits 2 and 3 go into the codes of layer 0's tiles, and the whole value times 512 goes into
    // the codes of sprites that have attribute bit 7 set.
    u8 vreg = 0;          // Rock 'n Rage's
    // ORed in before the sprite code is shifted left by two, so 0x400 here moves the final code by
    // 0x1000.
    u32 sprite_bank = 0;  // 0 or 0x400
    // One raw port value for each offset of bladestl_trackball_r, replaced at every read.
    u8 trackball[4]{};    // Blades of Steel's last positions
} board;

// All the boards here start through this function, so the K051733 is started for each of them,
// though bladestl_map alone maps it.
void machine_start_board() {
    // The fields are listed by hand: one added to the struct has to be named here too, or
    // start_state is not told of it.
    start_state("rockrage", board, board.vreg, board.sprite_bank, board.trackball);
    K051733_start();
}

// The K007342's own enable decides whether the vblank reaches the CPU. The line is held rather
// than pulsed, so a request made while the CPU masks IRQs is not lost.
void k007342_interrupt() {
    if (K007342_is_INT_enabled()) cpu_set_irq_line(0, M6809_IRQ_LINE, LINE_HOLD);
}

// Both categories of a layer, drawn opaque.
void draw_whole_layer(Bitmap* bitmap, const Rectangle* clip, int layer) {
    // The number ORed into the flags is the category. The two passes together cover every cell of
    // the layer, which makes it a full background that needs no clearing first.
    K007342_tilemap_draw(bitmap, clip, layer, TILEMAP_IGNORE_TRANSPARENCY | 0, 0);
    K007342_tilemap_draw(bitmap, clip, layer, TILEMAP_IGNORE_TRANSPARENCY | 1, 0);
}

// A layer under the sprites, its tiles of priority 1 over them, then the other layer on top.
void draw_layers_and_sprites(Bitmap* bitmap, const Rectangle* clip, int back, bool front_shown) {
    // The update has to come before the first draw, as all the draws below rely on it.
    K007342_tilemap_update();
    draw_whole_layer(bitmap, clip, back);
    K007420_sprites_draw(bitmap, clip);
    // These tiles are already in the bitmap from draw_whole_layer; they are drawn a second time to
    // cover the sprites. Being opaque, they hide a sprite over their whole cell.
    K007342_tilemap_draw(bitmap, clip, back, TILEMAP_IGNORE_TRANSPARENCY | 1, 0);
    if (!front_shown) return;
    // Without the opaque flag the transparent pixels let the back layer and the sprites show
    // through. `1 - back` names the other layer only while `back` is 0 or 1.
    K007342_tilemap_draw(bitmap, clip, 1 - back, 0, 0);
    K007342_tilemap_draw(bitmap, clip, 1 - back, 1, 0);
}

// The callbacks are template arguments, so each board gets a plain function that mdesc_set_video
// can take. The 0 and 1 are positions in the board's graphics list: tiles have to be its first
// entry and sprites its second. If the tile chip fails to start, the sprite chip is not tried.
template <K007342TileCallback Tiles, K007420SpriteCallback Sprites>
bool video_start_k007342() {
    return K007342_vh_start(0, Tiles) && K007420_vh_start(1, Sprites);
}

// The layer order is fixed at compile time for the same reason, to leave a function with the
// signature of a video update.
template <int Back, bool FrontShown>
void video_update_k007342(Bitmap* bitmap, const Rectangle* clip) {
    draw_layers_and_sprites(bitmap, clip, Back, FrontShown);
}

// The HD6309 and what the three boards share.
void construct_k007342_board(MachineDescription& md, const AddressMap& map, void (*interrupt)(),
                             int interrupts = 1) {
    // The boards call this before they add their sound CPU, which makes this one CPU 0 and the
    // sound CPU number 1. The interrupt and command handlers use those numbers directly.
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)->memory(map).vblank_irq(interrupt, interrupts);
    md.machine_start_fn = machine_start_board;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
}

// The maps' common rows: the chips, the palette and the program.
template <auto PaletteWriter, u32 PaletteEnd>
constexpr MapRow<u8> k007342_rows[] = {
    {0x0000, 0x1fff, K007342_r, K007342_w},
    {0x2000, 0x21ff, K007420_r, K007420_w},
    {0x2200, 0x23ff, K007342_scroll_r, K007342_scroll_w},
    {0x2400, PaletteEnd, HANDLER_RAM, {PaletteWriter, &paletteram}},
    {0x2600, 0x2607, {}, K007342_vreg_w},
    {0x8000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// --- Rock 'n Rage -------------------------------------------------------------------------------

constexpr u32 rockrage_layer_base[2] = {0, 16};

// Attribute bit 6 becomes code bit 8 on both layers. Layer 1 takes bit 9 from the bank; layer 0
// takes bits 10-11 from the bank, bit 9 from vreg bit 2 and bit 12 from vreg bit 3. On layer 0,
// code 0x12 with colour 0x45, bank 2 and vreg 0x04 gives 0x12 + 0x100 + 0x800 + 0x200 = 0xb12, in
// colour 5.
void rockrage_tile_callback(int layer, int bank, u32& code, u32& color) {
    code |= (color & 0x40) << 2;
    if (layer == 1) {
        code |= (u32(bank) & 1) << 9;
    } else {
        code |= (u32(bank) & 3) << 10 | (board.vreg & 4u) << 7 | (board.vreg & 8u) << 9;
    }
    // This comes last because the lines above still need the raw attribute. Layer 1 starts at
    // colour 16, which is lookup entry 64 + 16 * 16 = 320, the start of the second half that
    // palette_init_rockrage fills.
    color = rockrage_layer_base[layer & 1] + (color & 0x0f);
}

// Attribute bit 6 is code bit 8, and bit 7 lets the video register in. The result counts groups of
// four 8x8 cells, and attribute bits 4-5 pick the cell within the group. Code 0x10 with attribute
// 0xd0 and vreg 1 gives 0x10 + 0x100 + 0x200 = 0x310, then 0x310 * 4 + 1 = 0xc41. The colour is 0
// because the sprites' graphics entry has a single one.
void rockrage_sprite_callback(u32& code, u32& color) {
    code |= (color & 0x40) << 2 | (bit(color, 7) ? board.vreg * 512u : 0);
    code = code << 2 | bits(color, 4, 2);
    color = 0;
}

// The tiles' lookup for each layer, into palette entries 0-15 and 16-31.
void palette_init_rockrage(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The lookup entries below 64 are not written here; the sprites' colour base of 32 lies among
    // them.
    constexpr u32 base = 64;
    constexpr u32 half = 256;
    // With a short PROM or table nothing is written at all. The table needs 64 + 512 = 576
    // entries, just what construct_rockrage asks for; of the PROM region's 0x300 bytes the first
    // 0x200 are used.
    if (prom.size() < 0x200 || colortable.size() < base + 2 * half) return;
    for (u32 i = 0; i < half; ++i) {
        colortable[base + i] = prom[i] & 0x0fu;
        // The offset of 16 is added after the mask, so a nibble of 5 gives palette entry 21 for
        // layer 1 where layer 0 would get 5.
        colortable[base + half + i] = (prom[half + i] & 0x0fu) + 16;
    }
}

// 8 KB banks from 0x10000.
void rockrage_bankswitch_w(u32, u8 data) {
    // Bits 4-6 are the bank number already multiplied by 16, so 0x200 completes the 0x2000 step.
    // Data 0x30 is bank 3, at 0x10000 + 0x6000 = 0x16000; bank 7 ends exactly at the region's end,
    // 0x1ffff.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x70u) * 0x200);
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// The command is latched before the IRQ is raised, so the sound CPU finds the new byte when it
// answers. Both boards that map this have an M6809 as CPU 1, which the line's name depends on.
void command_and_irq_w(u32, u8 data) {
    sound_latch_w(0, data);
    cpu_set_irq_line(1, M6809_IRQ_LINE, LINE_HOLD);
}

// Only bits 2 and 3 take part in tile codes, so a change in the others redraws no tiles: 0x08 to
// 0x0a leaves them alone, 0x08 to 0x0c marks all of them. The comparison needs the old value and
// has to stay above the store.
void rockrage_vreg_w(u32, u8 data) {
    if ((board.vreg ^ data) & 0x0c) tilemap_dirty_all(ALL_TILEMAPS);
    board.vreg = data;
}

// Reduces the chip's busy state to bit 0, with the other bits read as 0.
u8 rockrage_VLM5030_busy_r(u32) { return VLM5030_busy_r() ? 1 : 0; }

// Both lines come in one write. Reset is passed on first, so the chip already has its new reset
// level when the start line changes.
void rockrage_speech_w(u32, u8 data) {
    VLM5030_reset_w(bit(data, 1));
    VLM5030_start_w(bit(data, 0));
}

// clang-format off
constexpr auto rockrage_map = join_maps(std::to_array<MapRow<u8>>({
    {0x2e00, 0x2e00, in_port_2_r,   {}},
    {0x2e01, 0x2e01, in_port_3_r,   {}},
    {0x2e02, 0x2e02, in_port_4_r,   {}},
    {0x2e03, 0x2e03, in_port_1_r,   {}},
    {0x2e40, 0x2e40, in_port_0_r,   {}},
    {0x2e80, 0x2e80, {},            command_and_irq_w},
    {0x2ec0, 0x2ec0, {},            watchdog_kick_w},
    {0x2f00, 0x2f00, {},            rockrage_vreg_w},
    {0x2f40, 0x2f40, {},            rockrage_bankswitch_w},
    {0x4000, 0x5fff, HANDLER_RAM,   HANDLER_RAM},
    {0x6000, 0x7fff, HANDLER_BANK1, HANDLER_RAM},
}), k007342_rows<paletteram_xBBBBBGGGGGRRRRR_le_w, 0x247f>);

// A 6809 fetches its vectors from the top of memory, which is why the program sits at
// 0x8000-0xffff and rockrage_roms loads it at 0x8000 of its region.
constexpr MapRow<u8> rockrage_sound_map[] = {
    {0x2000, 0x2000, {},                      VLM5030_data_w},
    {0x3000, 0x3000, rockrage_VLM5030_busy_r, {}},
    {0x4000, 0x4000, {},                      rockrage_speech_w},
    {0x5000, 0x5000, sound_latch_r,           {}},
    {0x6000, 0x6000, {},                      YM2151_select_0_w},
    {0x6001, 0x6001, YM2151_status_0_r,       YM2151_data_0_w},
    {0x7000, 0x77ff, HANDLER_RAM,             HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

// Pairs of pixels alternate between the region's halves.
constexpr GraphicsLayout rockrage_char_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {0, 4, REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 8, 12,
                 REGION_FRACTION(1, 2) + 8, REGION_FRACTION(1, 2) + 12},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// The order matters: video_start_k007342 gives entry 0 to the tile chip and entry 1 to the sprite
// chip. The 32 tile colours are 16 for each layer.
constexpr GraphicsDecodeEntry rockrage_graphics[] = {
    {REGION_TYPE_GFX1, 0, &rockrage_char_layout, 64, 32},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_char_layout, 32, 1},
};

constexpr YM2151Interface rockrage_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(60, 60)}};
// Speech is read from SOUND1, the last image in rockrage_roms.
constexpr VLM5030Interface rockrage_vlm5030{
    .baseclock = 3'579'545, .volume = 60, .memory_region = REGION_TYPE_SOUND1};

void construct_rockrage(MachineDescription& md) {
    construct_k007342_board(md, rockrage_map, k007342_interrupt);
    // Added second, so it is CPU 1, the one command_and_irq_w interrupts.
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)->memory(rockrage_sound_map);
    md.gfx_decode_list = rockrage_graphics;
    // 64 colours of two bytes each fill the palette RAM at 0x2400-0x247f. The 576 lookup entries
    // are 64 plus 256 for each layer.
    mdesc_set_palette(md, 64, 576, palette_init_rockrage);
    mdesc_set_video(md, video_start_k007342<rockrage_tile_callback, rockrage_sprite_callback>,
                    video_update_k007342<0, true>);
    mdesc_add_sound(md, "ym2151", rockrage_ym2151);
    mdesc_add_sound(md, "vlm5030", rockrage_vlm5030);
}

// --- Battlantis and The Hustler -----------------------------------------------------------------

void battlnts_tile_callback(int, int, u32& code, u32& color) {
    // The attribute's low four bits are used for the code, as bits 9-12, with attribute bit 6 as
    // bit 8; no colour bits are left, hence colour 0. Code 0x34 with attribute 0x43 gives 0x34 +
    // 0x600 + 0x100 = 0x734.
    code |= (color & 0x0f) << 9 | (color & 0x40) << 2;
    color = 0;
}

// Attribute bits 6-7 become code bits 8-9 and the bank is bit 10; then the code is scaled by four
// and bits 4-5 pick the cell. Code 0x05 with attribute 0x90 and bank 0x400 gives 0x605, then 0x605
// * 4 + 1 = 0x1815.
void battlnts_sprite_callback(u32& code, u32& color) {
    code |= (color & 0xc0) << 2 | board.sprite_bank;
    code = code << 2 | bits(color, 4, 2);
    color = 0;
}

// 16 KB banks from 0x10000.
void battlnts_bankswitch_w(u32, u8 data) {
    // The top two bits are the bank: data 0x80 gives 0x10000 + 2 * 0x4000 = 0x18000. Bank 3 ends
    // at 0x1ffff, the end of the region.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data >> 6) * 0x4000u);
    coin_counter_update(0, bit(data, 4));
    coin_counter_update(1, bit(data, 5));
}

// Stored already shifted to code bit 10, so battlnts_sprite_callback can OR it in as it stands.
void battlnts_spritebank_w(u32, u8 data) { board.sprite_bank = (data & 1u) << 10; }

// The data written is ignored; the command travels separately through the latch at 0x2e14. The
// vector 0xff is the Z80's RST 38h opcode, so in interrupt mode 0 the CPU goes to 0x0038, just as
// it does in mode 1.
void battlnts_sh_irqtrigger_w(u32, u8) { cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff); }

// The graphics ROMs' pairs interleave byte by byte.
void init_rackemup() { konami_rom_deinterleave_bytes(REGION_TYPE_GFX1); }

// clang-format off
constexpr auto battlnts_map = join_maps(std::to_array<MapRow<u8>>({
    {0x2e00, 0x2e00, in_port_0_r,   {}},
    {0x2e01, 0x2e01, in_port_4_r,   {}},
    {0x2e02, 0x2e02, in_port_3_r,   {}},
    {0x2e03, 0x2e03, in_port_2_r,   {}},
    {0x2e04, 0x2e04, in_port_1_r,   {}},
    {0x2e08, 0x2e08, {},            battlnts_bankswitch_w},
    {0x2e0c, 0x2e0c, {},            battlnts_spritebank_w},
    {0x2e10, 0x2e10, {},            watchdog_kick_w},
    {0x2e14, 0x2e14, {},            sound_latch_w},
    {0x2e18, 0x2e18, {},            battlnts_sh_irqtrigger_w},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
}), k007342_rows<paletteram_xBBBBBGGGGGRRRRR_be_w, 0x24ff>);

// A Z80 starts at address 0, so the ROM is at the bottom here, unlike on the boards with a 6809
// for sound.
constexpr MapRow<u8> battlnts_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0xa000, 0xa000, YM3812_status_0_r, YM3812_select_0_w},
    {0xa001, 0xa001, {},                YM3812_data_0_w},
    {0xc000, 0xc000, YM3812_status_1_r, YM3812_select_1_w},
    {0xc001, 0xc001, {},                YM3812_data_1_w},
    {0xe000, 0xe000, sound_latch_r,     {}},
};
// clang-format on

constexpr GraphicsDecodeEntry battlnts_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_paired_nibble_char_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_char_layout, 64, 1},
};

// The two mixing levels are one for each chip, in the order of the _0_ and _1_ handlers in the
// sound map.
constexpr YM3812Interface battlnts_ym3812{
    .num = 2, .baseclock = 3'000'000, .mixing_level = {50, 50}};

void construct_battlnts(MachineDescription& md) {
    construct_k007342_board(md, battlnts_map, k007342_interrupt);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(battlnts_sound_map);
    md.gfx_decode_list = battlnts_graphics;
    // 128 colours of two bytes fill 0x2400-0x24ff. No lookup size or init is passed: tiles take
    // their colours from entry 0 on, sprites from 64 on.
    mdesc_set_palette(md, 128);
    mdesc_set_video(md, video_start_k007342<battlnts_tile_callback, battlnts_sprite_callback>,
                    video_update_k007342<0, false>);
    mdesc_add_sound(md, "ym3812", battlnts_ym3812);
}

// --- Blades of Steel ----------------------------------------------------------------------------

void bladestl_tile_callback(int layer, int, u32& code, u32& color) {
    // The low four attribute bits are code bits 8-11 and bit 6 is bit 12, a different order from
    // Battlantis. Code 0x21 with attribute 0x45 gives 0x21 + 0x500 + 0x1000 = 0x1521.
    code |= (color & 0x0f) << 8 | (color & 0x40) << 6;
    // The attribute has no say in the colour: each layer has one fixed set, matching the two
    // colours of the tiles' graphics entry.
    color = u32(layer & 1);
}

void bladestl_sprite_callback(u32& code, u32& color) {
    // The sum cannot carry, as the bank is 0 or 0x400 and the attribute adds at most 0x300. Code
    // 0x80 with attribute 0x67 and bank 0x400 gives 0x580; the next line makes that 0x580 * 4 + 2
    // = 0x1602.
    code = (board.sprite_bank + ((color & 0xc0) << 2)) | code;
    code = code << 2 | bits(color, 4, 2);
    // Unlike on the other two boards the sprites keep a colour, one of the 16 that the PROM lookup
    // provides. The mask follows the lines that read the upper bits.
    color &= 0x0f;
}

void palette_init_bladestl(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    constexpr u32 base = 32;
    if (prom.size() < 0x100 || colortable.size() < base + 256) return;
    // Every result lies in palette entries 32-47, clear of the tiles' 0-31. Colour 7, pen 3 is
    // read from prom[0x73]; a low nibble of 0x0a there selects palette entry 42.
    for (u32 i = 0; i < 256; ++i) colortable[base + i] = (prom[i] & 0x0fu) + 32;
}

// An FIRQ at the first of the frame's two calls while the K007342 allows it, an NMI at the
// second.
void bladestl_interrupt() {
    // cpu_getiloops counts down, so with two calls a frame it is 1 at the first and 0 at the last.
    // The NMI does not look at the K007342's enable.
    if (cpu_getiloops() == 0) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    } else if (K007342_is_INT_enabled()) {
        cpu_set_irq_line(0, M6809_FIRQ_LINE, LINE_HOLD);
    }
}

// 8 KB banks from 0x10000, the lamps, and the sprite bank.
void bladestl_bankswitch_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board_led_set(0, bit(data, 2));
    board_led_set(1, bit(data, 3));
    // Bits 5-6 give banks 0-3. Data 0x60 maps 0x16000, whose 8 KB end at 0x17fff, the last byte of
    // the region.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + bits(data, 5, 2) * 0x2000u);
    // Bit 7 moves to bit 10, giving 0 or 0x400. As it shares a register with the ROM bank, each
    // write sets both.
    board.sprite_bank = (data & 0x80u) << 3;
}

// Each axis in seven bits, with bit 7 set when it moved back since the last read.
u8 bladestl_trackball_r(u32 offset) {
    offset &= 3;
    // The analog ports follow the five digital ones in bladestl_ports, so offsets 0-3 read ports
    // 5-8.
    const u8 value = u8(input_port_read(5 + int(offset)));
    // The sign comes from bit 7 of the difference taken modulo 256. From 0x10 to 0x0e it is 0xfe,
    // so the result is 0x80 | 0x07 = 0x87; from 0xfe to 0x02 the count wraps, the difference is 4
    // and the result is 0x01. The direction holds for moves of less than 128 counts between reads.
    const u8 result = u8(((value - board.trackball[offset]) & 0x80) | value >> 1);
    // Reading changes the state: a second read with no movement in between returns the same
    // position with bit 7 clear.
    board.trackball[offset] = value;
    return result;
}

// Bits 3-5 choose the uPD7759's 128 KB of samples.
void bladestl_port_B_w(u32, u8 data) { UPD7759_set_bank_base(0, u32(bits(data, 3, 3)) << 17); }

// Reset is bit 0 and start bit 1, the reverse of rockrage_speech_w.
void bladestl_speech_ctrl_w(u32, u8 data) {
    UPD7759_reset_w(0, bit(data, 0));
    UPD7759_start_w(0, bit(data, 1));
}

// clang-format off
constexpr auto bladestl_map = join_maps(std::to_array<MapRow<u8>>({
    {0x2e00, 0x2e00, in_port_2_r,          {}},
    {0x2e01, 0x2e01, in_port_3_r,          {}},
    {0x2e02, 0x2e02, in_port_4_r,          {}},
    {0x2e03, 0x2e03, in_port_1_r,          {}},
    {0x2e40, 0x2e40, in_port_0_r,          {}},
    {0x2e80, 0x2e80, {},                   command_and_irq_w},
    {0x2ec0, 0x2ec0, {},                   watchdog_kick_w},
    {0x2f00, 0x2f03, bladestl_trackball_r, {}},
    {0x2f40, 0x2f40, {},                   bladestl_bankswitch_w},
    {0x2f80, 0x2f9f, K051733_r,            K051733_w},
    {0x2fc0, 0x2fc0, {},                   HANDLER_NOP},
    {0x4000, 0x5fff, HANDLER_RAM,          HANDLER_RAM},
    {0x6000, 0x7fff, HANDLER_BANK1,        HANDLER_RAM},
}), k007342_rows<paletteram_xBBBBBGGGGGRRRRR_be_w, 0x245f>);

// No address here takes the uPD7759's sample number: it goes out through the YM2203's port A, and
// the sample bank through port B.
constexpr MapRow<u8> bladestl_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,       HANDLER_RAM},
    {0x1000, 0x1000, YM2203_status_0_r, YM2203_select_0_w},
    {0x1001, 0x1001, YM2203_data_0_r,   YM2203_data_0_w},
    {0x3000, 0x3000, {},                bladestl_speech_ctrl_w},
    {0x4000, 0x4000, UPD7759_busy_0_r,  {}},
    {0x5000, 0x5000, {},                HANDLER_NOP},
    {0x6000, 0x6000, sound_latch_r,     {}},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout half(GraphicsLayout layout) {
    // The layout is passed by value, so the shared one it came from keeps its own total.
    layout.total = REGION_FRACTION(1, 2);
    return layout;
}

// Tiles and sprites share one 0x80000 region. With the total halved, the tiles stop at 0x40000 and
// the sprites, which start there, stop at the region's end.
constexpr GraphicsLayout bladestl_char_layout = half(konami8_paired_nibble_char_layout);
constexpr GraphicsLayout bladestl_sprite_layout = half(konami8_nibble_char_layout);

constexpr GraphicsDecodeEntry bladestl_graphics[] = {
    {REGION_TYPE_GFX1, 0x00000, &bladestl_char_layout, 0, 2},
    {REGION_TYPE_GFX1, 0x40000, &bladestl_sprite_layout, 32, 16},
};

constexpr UPD7759Interface bladestl_upd7759{
    .num = 1, .volume = {60}, .region = {REGION_TYPE_SOUND1}, .mode = UPD7759_MODE_STANDALONE};
// The two port callbacks run when the sound CPU writes the chip's I/O ports; they are its way to
// choose a sample and the bank it comes from.
constexpr YM2203Interface bladestl_ym2203{
    .num = 1,
    .baseclock = 3'579'545,
    .mixing_level = {level_pair(45, 45)},
    .portAwrite = {UPD7759_port_0_w},
    .portBwrite = {bladestl_port_B_w},
};

void construct_bladestl(MachineDescription& md) {
    // bladestl_interrupt counts on exactly two calls a frame, one for each of its branches.
    construct_k007342_board(md, bladestl_map, bladestl_interrupt, 2);
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)->memory(bladestl_sound_map);
    md.slices_per_frame = 10;
    md.gfx_decode_list = bladestl_graphics;
    // 48 colours fill 0x2400-0x245f: 16 for each tile layer and 16 for the sprites, which alone go
    // through the PROM.
    mdesc_set_palette(md, 48, 304, palette_init_bladestl);
    mdesc_set_video(md, video_start_k007342<bladestl_tile_callback, bladestl_sprite_callback>,
                    video_update_k007342<1, true>);
    mdesc_add_sound(md, "upd7759", bladestl_upd7759);
    mdesc_add_sound(md, "ym2203", bladestl_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

// Coins 1-3 and the starts, then "Flip Screen", `bit6` and the service mode.
template <typename Bit6>
constexpr auto coins_and_flip(const Bit6& bit6) {
    // The seven fixed entries leave bit 6 free, so whatever is passed as `bit6` has to cover mask
    // 0x40 and nothing else.
    return port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                active_low(0x04, IPT_COIN3), active_low(0x08, IPT_START1),
                active_low(0x10, IPT_START2), on_when_low(0x20, "Flip Screen"), bit6,
                service_mode(0x80));
}

constexpr auto unknown_off_at_0 = on_when_high(0x40, "Unknown");

constexpr auto one_button_player(int player) {
    // Bit 7 is left out on purpose for the caller: battlnts_ports fills it with a DIP switch for
    // player 1 and marks it unused for player 2.
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10}),
                active_low(0x60, IPT_UNUSED));
}

// clang-format off
constexpr auto rockrage_ports = join(
    konami_coinage_no_zero,
    port(dip(0x03, "Lives", {{0x03, "1"}, {0x02, "2"}, {0x01, "3", is_default}, {0x00, "5"}}),
         unknown_settings<0x04>("Unknown"),
         dip(0x08, "Bonus Life", {{0x08, "30k and every 70k", is_default},
                                  {0x00, "40k and every 80k"}}),
         on_when_low(0x10, "Freeze Screen"), unknown_switches<0x60>(), konami_demo_sounds),
    coins_and_flip(unknown_off_at_0),
    konami_player(1),
    konami_player(2));

// The order fixes the port numbers that battlnts_map reads: coinage is 0, the switches 1, the
// coins 2 and the players 3 and 4. Moving an entry means changing the map too.
constexpr auto battlnts_ports = join(
    konami_coinage_no_zero,
    port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x00),
         dip(0x18, "Bonus Life", {{0x18, "30k and every 70k"}, {0x10, "40k and every 80k", is_default},
                                  {0x08, "40k"}, {0x00, "50k"}}),
         dip(0x60, "Difficulty", {{0x60, "Easy"}, {0x40, "Normal", is_default},
                                  {0x20, "Difficult"}, {0x00, "Very Difficult"}}),
         konami_demo_sounds),
    coins_and_flip(dip(0x40, "Upright Controls", {{0x40, "Single", is_default}, {0x00, "Dual"}})),
    amend_port(one_button_player(1), 0,
               dip(0x80, "Continue limit", {{0x80, "3", is_default}, {0x00, "5"}})),
    amend_port(one_button_player(2), 0, active_low(0x80, IPT_UNUSED)));

// These ports are read through battlnts_map as well, so they have to keep the same order.
constexpr auto thehustl_ports = join(
    konami_coinage_no_zero,
    port(dip(0x03, "Balls", {{0x03, "1"}, {0x02, "2", is_default}, {0x01, "3"}, {0x00, "6"}}),
         cabinet(0x04, 0x00), unknown_switches<0x18>(), unknown_settings<0x60>("Difficulty"),
         konami_demo_sounds),
    coins_and_flip(unknown_settings<0x40>("Unknown")),
    amend_port(konami_player(1), 0,
               active_low(0x40, IPT_UNUSED), unknown_settings<0x80>("Unknown")),
    konami_player(2));

// Bit 7 is again left for amend_port to fill.
constexpr auto bladestl_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20, 0x40}));
}

// The full eight bits are used, so the count wraps at 256 as bladestl_trackball_r expects.
constexpr auto bladestl_trackball(int player, u32 axis) {
    return port(analog(0xff, axis | ipf_player(player), {.sensitivity = 100, .key_delta = 63}));
}

// The trackball entries must stay last and in this order: offsets 0 and 1 are player 1's Y and X,
// 2 and 3 player 2's.
constexpr auto bladestl_ports = join(
    konami_coinage_no_zero,
    port(unknown_switches<0x03>(), cabinet(0x04, 0x00),
         dip(0x18, "Bonus time set", {{0x18, "30 secs", is_default}, {0x10, "20 secs"},
                                      {0x08, "15 secs"}, {0x00, "10 secs"}}),
         dip(0x60, "Difficulty", {{0x60, "Easy"}, {0x40, "Normal", is_default},
                                  {0x20, "Difficult"}, {0x00, "Very difficult"}}),
         konami_demo_sounds),
    coins_and_flip(unknown_off_at_0),
    amend_port(bladestl_player(1), 0,
               dip(0x80, "Period time set", {{0x80, "4", is_default}, {0x00, "7"}})),
    amend_port(bladestl_player(2), 0, active_low(0x80, IPT_UNUSED)),
    bladestl_trackball(1, IPT_TRACK_Y | IPF_REVERSE),
    bladestl_trackball(1, IPT_TRACK_X),
    bladestl_trackball(2, IPT_TRACK_Y | IPF_REVERSE),
    bladestl_trackball(2, IPT_TRACK_X));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto rockrage_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x40000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x40000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x300), rom_series(0x000, 0x100, {"", "", ""}),
         rom_image(REGION_TYPE_SOUND1, "", 0x8000)));

// The first main ROM is the fixed program at 0x8000; the second, from 0x10000, holds the four 16
// KB banks that battlnts_bankswitch_w chooses from.
constexpr auto battlnts_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x0000, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x40000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x40000, REGIONFLAG_DISPOSE)));

// Rack 'em Up's tiles come in a byte-interleaved pair of halves, which its init interleaves.
constexpr auto rackemup_roms = with_regions(
    battlnts_roms, unnamed(join(rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
                                rom_series(0x00000, 0x20000, {"", ""}))));

// Tiles in the first half of the graphics, sprites in the second; the sprites' lookup PROM; the
// uPD7759's samples.
constexpr auto bladestl_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x18000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0x8000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         rom_series(0x00000, 0x40000, {"", ""}), rom_image(REGION_TYPE_PROMS, "", 0x100),
         rom_image(REGION_TYPE_SOUND1, "", 0xc0000)));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord rockrage{"rockrage", "", "1986", "Rock 'n Rage (World?)", "Konami",
    construct_rockrage, rockrage_ports, rockrage_roms, ORIENT_ROT0};
constexpr GameRecord battlnts{"battlnts", "", "1987", "Battlantis", "Konami",
    construct_battlnts, battlnts_ports, battlnts_roms, ORIENT_ROT0};
// Shares Battlantis's machine and ROM layout; only the inputs differ.
constexpr GameRecord thehustl{"thehustl", "", "1987", "The Hustler (Japan version M)", "Konami",
    construct_battlnts, thehustl_ports, battlnts_roms, ORIENT_ROT0};
constexpr GameRecord bladestl{"bladestl", "", "1987", "Blades of Steel (version T)", "Konami",
    construct_bladestl, bladestl_ports, bladestl_roms, ORIENT_ROT0};

// Clones take what they don't override from the record they name. Rack 'em Up replaces the ROM
// list and the init function together, as its split tile ROMs need the interleaving.
constexpr GameRecord games[] = {
    rockrage,
    clone_of(rockrage, "rockragj", "Koi no Hotrock (Japan)"),
    battlnts,
    clone_of(battlnts, "battlntj", "Battlantis (Japan)"),
    thehustl,
    clone_of(thehustl, "thehustj", "The Hustler (Japan version J)"),
    clone_of(thehustl, "rackemup", "Rack 'em Up",
             {.rom_list = rackemup_roms, .init_fn = init_rackemup}),
    bladestl,
    clone_of(bladestl, "bladstle", "Blades of Steel (version E)"),
};
// clang-format on

}  // namespace

// A const at namespace scope is local to its source file unless declared extern, so the keyword is
// what lets other files link to the table.
extern const GameTable rockrage_games{games};

}  // namespace vesk
