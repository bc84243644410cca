// Konami's later 68000 boards of the TMNT family, 1990-1993: Lightning Fighters, Bells & Whistles,
// Golfing Greats, Turtles in Time, Sunset Riders, Thunder Cross II and Premier Soccer. The K052109
// tiles with the K053245 sprites (Thunder Cross II: the K051960), ordered by a K053251; most keep
// their settings in a serial EEPROM. A Z80 plays a YM2151 with a K053260 (Golfing Greats: the
// K053260 alone; Premier Soccer: a K054539 and banked ROM), and the two CPUs talk through the
// K053260's registers or, on Premier Soccer, through three latches. Turtles in Time and Sunset
// Riders dim the two back layers and the sprites.
#include "audio/pcm/k054539.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/k054000.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_roms.h"
#include "drivers/konami/tmnt_board.h"

namespace vesk {
namespace {

// Describes seven related machines through one shared skeleton, construct_board, to which each
// constructor adds its memory maps, video callbacks, sound chips and NVRAM handler. The main CPU's
// writes arrive in latch handlers that pass bits on to the chips or keep them in `board`, where
// the tile and sprite callbacks and the dimming find them later. A frame is drawn in a fixed
// order: layer order and colour bases, tilemaps, background, sorted layers, then sprites. Commands
// for the sound CPU go through the K053260 or the latches, followed by an interrupt, and the
// answers come back the same way. The input ports, ROM layouts and game records at the end tie
// each set to its constructor.
constexpr int sound_cpu = 1;
// The levels worked out in video_update_tmnt2 run from 0 to 15, so this one matches none of them
// and the first frame has to set the palette's brightness.
constexpr int impossible_dim = -1;

// The latches that the handlers share with the drawing code. A field added here must also be
// passed to start_state in machine_start_lgtnfght, or a saved state will not carry it.
struct {
    u8 last_sound = 0;  // the bit whose rise interrupts the sound CPU
    // Bit 7 of the latch at 700300, which becomes bit 14 of the tile codes.
    u8 blswhstl_rombank = 0;
    u8 tmnt2_dim_c = 0;  // bits 3-4 of 1c0200
    u8 tmnt2_dim_v = 0;  // bits 4-6 of 1c0300, shifted down
    // Bit 6 of the latch at 122000. It serves as bit 14 of the sprite codes and also picks the
    // K053244's bank.
    u8 prmrsocr_sprite_bank = 0;
    u16 toggle = 0;  // the bit that the game sees change on each read
    // The level to which the palette was last set; while the latches still give the same one, no
    // colour is touched.
    int tmnt2_lastdim = impossible_dim;
} board;

// Bound to its address range by the maps' sprite RAM rows. It holds only the words that do not
// reach the K053245; for those that do, the chip has the data and the words here stay unwritten.
MappedRam<u16> sprite_ram;

// The machines here all start through this function, so the K054000 is started too on boards whose
// map has none; of these maps, only those of Bells & Whistles and Thunder Cross II reach it.
void machine_start_lgtnfght() {
    // The dimmed colours are the palette's, and a state holds them: it holds the level they were
    // dimmed to as well, since the layers that were dimmed are those in front when it changed.
    start_state("lgtnfght", board, board.last_sound, board.blswhstl_rombank, board.tmnt2_dim_c,
                board.tmnt2_dim_v, board.prmrsocr_sprite_bank, board.toggle, board.tmnt2_lastdim);
    board.tmnt2_lastdim = impossible_dim;
    tmnt_board_start(sound_cpu);
    K054000_start();
}

// --- Video --------------------------------------------------------------------------------------

void blswhstl_tile_callback(K052109Tile& tile) {
    const u32 color = tile.color;
    // The attribute's bits 0, 4, 2 and 3 become bits 8 to 11 of the code, with the chip's bank
    // from bit 12 and the ROM bank in bit 14. An attribute of 0x35 adds 0x100, 0x200 and 0x400, or
    // 0x700 in all.
    tile.code |= (color & 0x01) << 8 | (color & 0x10) << 5 | (color & 0x0c) << 8 |
                 u32(tile.bank) << 12 | u32(board.blswhstl_rombank & 1) << 14;
    // The attribute's top three bits choose one of eight palettes from the layer's base: 0x35
    // gives the base plus 1.
    tile.color = u32(wrapped(tmnt_video.layer_colorbase, u32(tile.layer))) + ((color & 0xe0) >> 5);
}

// ColorMask is the part of the attribute that selects a palette: 0x1f, for 32 palettes, with the
// K053245, and 0x0f, for 16, with the K051960.
template <u32 ColorMask>
void lgtnfght_sprite_callback(KonamiSprite& sprite) {
    // The priority has to be taken first, because the next line overwrites the attribute from
    // which it is worked out.
    sprite.priority = tmnt_sprite_priority_mask(sprite.color);
    sprite.color = u32(tmnt_video.sprite_colorbase) + (sprite.color & ColorMask);
}

// The bank extends the code before the usual callback sets priority and colour: with the bank at
// 1, code 0x0123 becomes 0x4123.
void prmrsocr_sprite_callback(KonamiSprite& sprite) {
    sprite.code |= u32(board.prmrsocr_sprite_bank & 1) << 14;
    lgtnfght_sprite_callback<0x1f>(sprite);
}

template <K052109TileCallback Tiles, KonamiSpriteCallback Sprites>
bool video_start_lgtnfght() {
    // Nothing from an earlier run may remain, since the tile and sprite callbacks read their
    // colour bases from here.
    tmnt_video = {};
    K053251_vh_start();
    // If the tile chip fails to start, the sprite chip is not tried and the false result goes back
    // to the caller.
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, Tiles) &&
           K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, Sprites);
}

// The same start for the one board with a K051960; its sprites get a four-bit palette number
// instead of five.
bool video_start_thndrx2() {
    tmnt_video = {};
    K053251_vh_start();
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, tmnt_tile_callback) &&
           K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, lgtnfght_sprite_callback<0x0f>);
}

// The order matters: the K053251's registers give the colour bases and the order of the layers,
// the tile callbacks use those bases when the tilemaps update, and the sorted drawing uses the
// order.
void draw_layers(Bitmap* bitmap, const Rectangle* clip, const TmntLayerInputs& inputs) {
    tmnt_k053251_layers(inputs);
    K052109_tilemap_update();
    // Colour bases count palettes of 16 colours, so a base of 5 fills the background with pen 80.
    bitmap_fill(bitmap, wrapped(Machine->pens, 16 * u32(tmnt_video.bg_colorbase)), clip);
    tmnt_draw_sorted_layers(bitmap, clip, 0);
}

// The sprites go on after the three layers, with the priority mask that their callback gave them.
void video_update_lgtnfght(Bitmap* bitmap, const Rectangle* clip) {
    draw_layers(bitmap, clip, tmnt_usual_inputs);
    K053245_sprites_draw(bitmap, clip);
}

// Each layer takes its colour and its priority from the same K053251 input: 2, 3 and 4 for layers
// 0, 1 and 2. Premier Soccer uses these inputs too, as it draws through video_update_glfgreat.
constexpr TmntLayerInputs glfgreat_inputs{
    .colors = {2, 3, 4}, .priorities = {2, 3, 4}, .layer1_offset = 8};

void video_update_glfgreat(Bitmap* bitmap, const Rectangle* clip) {
    draw_layers(bitmap, clip, glfgreat_inputs);
    K053245_sprites_draw(bitmap, clip);
}

// The layers of Lightning Fighters, with the sprites of the other chip on top.
void video_update_thndrx2(Bitmap* bitmap, const Rectangle* clip) {
    draw_layers(bitmap, clip, tmnt_usual_inputs);
    K051960_sprites_draw(bitmap, clip, -1, -1);
}

// `colorbase` counts palettes of 16 colours, but `count` counts single colours. A base of 8 with a
// count of 0x80 covers colours 128 to 255. The second test stops at the palette's end: a base of
// 120 with a count of 0x200 covers 1920 to 2047 and no more.
void set_brightness(int colorbase, u32 count, double brightness) {
    const u32 first = 16 * u32(colorbase);
    for (u32 color = first; color < first + count && color < Machine->pens.size(); ++color) {
        palette_set_color_brightness(color, brightness);
    }
}

// The two back layers and the sprites dim in sixteen steps; the front layer keeps its light.
void video_update_tmnt2(Bitmap* bitmap, const Rectangle* clip) {
    // Drawing comes first because it brings layers.order and the colour bases up to date, and the
    // dimming below relies on both.
    video_update_lgtnfght(bitmap, clip);
    // Bit 4 of the first latch, inverted, becomes bit 3 of the level, and the second latch gives
    // bits 0 to 2. With 0x10 and 0 the level is 0; with 0x00 and 7 it is 15.
    const int dim = ((~board.tmnt2_dim_c & 0x10) >> 1) | (board.tmnt2_dim_v & 7);
    if (dim == board.tmnt2_lastdim) return;
    board.tmnt2_lastdim = dim;
    // Level 0 leaves full brightness, level 7 gives 0.65 and level 15 gives 0.25.
    const double brightness = 1.0 - 0.05 * dim;
    // Entries 0 and 1 of the order are the two back layers. 0x80 colours are eight palettes of 16.
    set_brightness(tmnt_video.layer_colorbase[size_t(tmnt_video.layers.order[0])], 0x80,
                   brightness);
    set_brightness(tmnt_video.layer_colorbase[size_t(tmnt_video.layers.order[1])], 0x80,
                   brightness);
    // 0x200 colours are 32 palettes, as many as the sprite callback can choose with its mask of
    // 0x1f.
    set_brightness(tmnt_video.sprite_colorbase, 0x200, brightness);
    // With the bit set a shadow darkens what lies under it; with the bit clear the factor is above
    // 1 and the shadow lights it up. The same bit is part of the level, so a change of it gets
    // past the test above.
    palette_set_shadow_brightness(bit(board.tmnt2_dim_c, 4) ? 0.6 : 5.0 / 3.0);
}

// --- Sprite RAM and the K053244 -----------------------------------------------------------------

// Of each 0x20 words only the first, and the eight of each sprite that the chip needs, reach it.
bool reaches_k053245(u32 offset) { return (offset & 0x31) == 0; }
// Offsets count words. Bits 1 to 3 choose one of a sprite's eight words and bits 6 to 12 one of
// 128 sprites. Offset 0x46 passes the test above and gives 3 | 8, or 0x0b: word 3 of sprite 1.
u32 k053245_word(u32 offset) { return (offset >> 1 & 7) | (offset & 0x1fc0) >> 3; }

// The split must be the same as in lgtnfght_spriteram_w, since a word that went to the chip is not
// in sprite_ram.
u16 lgtnfght_spriteram_r(u32 offset, u16 mem_mask) {
    if (reaches_k053245(offset)) return K053245_word_r(k053245_word(offset), mem_mask);
    return sprite_ram[offset];
}

// A word goes either to the chip or to RAM, not to both. The mask is passed along, so that a byte
// write leaves the other half of the word as it was.
void lgtnfght_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    if (reaches_k053245(offset)) {
        K053245_word_w(k053245_word(offset), data, mem_mask);
    } else {
        combine_data(sprite_ram[offset], data, mem_mask);
    }
}

// Address line 1 is not wired: each pair of registers appears at two words.
u16 K053244_reg_pair_r(u32 offset, u16) {
    // Word offsets 2 and 3 both read registers 2 and 3, the even register in the high byte.
    const u32 first = offset & ~1u;
    return make_word(K053244_r(first), K053244_r(first + 1));
}

// The two bytes of a word are two separate registers, so a byte write must reach only its own. A
// write of 0x1234 at word 2 puts 0x12 in register 2 and 0x34 in register 3.
void K053244_reg_pair_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 first = offset & ~1u;
    if (accessing_high_byte(mem_mask)) K053244_w(first, high_byte(data));
    if (accessing_low_byte(mem_mask)) K053244_w(first + 1, low_byte(data));
}

// --- The main CPU's latches ---------------------------------------------------------------------

void sound_irq() { cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff); }

// `now` is the latch's bit still in its place, and any value but zero counts as high. Two writes
// in a row with the bit set interrupt once; the game has to clear it before it can interrupt
// again.
void sound_irq_on_rise(u8 now) {
    if (!board.last_sound && now) sound_irq();
    board.last_sound = now;
}

void coin_counters(u16 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// The latch is on the low byte, so a write to the high byte alone is ignored and does not disturb
// the edge of the sound bit.
void lgtnfght_0a0018_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_counters(data);
    sound_irq_on_rise(u8(data & 0x04));
    K052109_set_RMRD_line(bit(data, 3));
}

void blswhstl_700300_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_counters(data);
    K052109_set_RMRD_line(bit(data, 3));
    const u8 bank = u8(bit(data, 7));
    // The bank is part of the code of every tile that blswhstl_tile_callback sets up, so tiles
    // already built are stale after a change and all have to be redone. Writes that leave the bank
    // alone, such as those for the coin counters, skip that work.
    if (bank != board.blswhstl_rombank) {
        board.blswhstl_rombank = bank;
        tilemap_dirty_all(ALL_TILEMAPS);
    }
}

void blswhstl_eeprom_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) tmnt_eeprom_lines_w(low_byte(data));
}

// One latch does three jobs: bits 0 to 2 are the EEPROM's data, select and clock, bit 5 interrupts
// the sound CPU as it rises, and bit 6 is the RMRD line.
void thndrx2_eeprom_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    tmnt_eeprom_lines_w(low_byte(data));
    sound_irq_on_rise(u8(data & 0x20));
    K052109_set_RMRD_line(bit(data, 6));
}

void ssriders_eeprom_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    tmnt_eeprom_lines_w(low_byte(data));
    // The latch is only kept here; video_update_tmnt2 applies it after the next frame is drawn.
    board.tmnt2_dim_c = u8(data & 0x18);
    // Bit 5 picks bank 0 or 4 of the K053244: 0x20 >> 3 is 4.
    K053244_bankselect((data >> 3) & 4);
}

void ssriders_1c0300_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_counters(data);
    K052109_set_RMRD_line(bit(data, 3));
    // Three bits from bit 4 up, so 0x70 gives 7. They are the low part of the dimming level, whose
    // top bit comes from ssriders_eeprom_w.
    board.tmnt2_dim_v = u8(bits(data, 4, 3));
}

void glfgreat_122000_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_counters(data);
    K052109_set_RMRD_line(bit(data, 4));
}

// The low byte is the golf board's latch with a sprite bank added, and the high byte holds the
// EEPROM's lines. Each half acts only if the write reaches it, so a byte write to one does not
// clock or clear the other.
void prmrsocr_122000_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        glfgreat_122000_w(offset, data, mem_mask);
        board.prmrsocr_sprite_bank = u8(bit(data, 6));
        // The chip and the sprite callback have to agree on the bank, so both get it from this
        // write; the chip's numbers are 0 and 4.
        K053244_bankselect(board.prmrsocr_sprite_bank << 2);
    }
    if (accessing_high_byte(mem_mask)) tmnt_eeprom_lines_w(high_byte(data));
}

// The write itself is the signal, and neither the data nor the byte written matters.
void ssriders_sound_trigger_w(u32, u16, u16) { sound_irq(); }

// The chip is on the high byte of this bus. The second word is also the trigger, and its data is
// stored before the interrupt so that the sound CPU finds the complete command.
void glfgreat_sound_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) K053260_write(0, offset & 1, high_byte(data));
    if (offset & 1) sound_irq();
}

// With sound off the game's two waits get the answers it looks for.
void prmrsocr_sound_cmd_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const u8 command = low_byte(data);
    // The word at 12100c goes to latch 1 and the one at 12100e to latch 2, which the Z80 reads at
    // f002 and f003.
    sound_latch_write(1 + int(offset & 1), command);
    // Only commands in the first latch are answered here, and only while no Z80 sound program is
    // there to do it. The answer goes in latch 3, where prmrsocr_sound_r looks.
    if (Machine->audio_sample_rate != 0 || offset & 1) return;
    if (command == 0xfe) sound_latch_write(3, 15);
    if (command == 0xfc) sound_latch_write(3, 16);
}

// --- The main CPU's reads -----------------------------------------------------------------------

u8 answer_register(u32 offset) { return K053260_read(0, 2 + (offset & 1)); }

// With sound off the two words read as fixed values, 0x00 and then 0xfe; otherwise they are the
// K053260's registers 2 and 3.
u16 blswhstl_sound_r(u32 offset, u16) {
    if (Machine->audio_sample_rate == 0) return offset & 1 ? 0xfe : 0x00;
    return answer_register(offset);
}

// Like blswhstl_sound_r, but with the sound off these games get 0x80 in the first word and 0x00 in
// the second.
u16 tmnt2_sound_r(u32 offset, u16) {
    if (Machine->audio_sample_rate == 0) return offset & 1 ? 0x00 : 0x80;
    return answer_register(offset);
}

// The answer is moved to the high byte, the half on which glfgreat_sound_w writes to the chip.
u16 glfgreat_sound_r(u32 offset, u16) {
    if (Machine->audio_sample_rate == 0) return 0;
    return u16(answer_register(offset) << 8);
}

// Latch 3 is filled by the Z80 at f000 or, with the sound off, by prmrsocr_sound_cmd_w.
u16 prmrsocr_sound_r(u32, u16) { return low_byte(sound_latch_read(3)); }

u16 glfgreat_ball_r(u32, u16) { return 0x11; }

// The port with the service switch, which reads pressed while the EEPROM is to be set up.
u16 service_port(int port, u16 service) {
    u16 value = u16(input_port_read(port));
    // The switch is active low, so clearing its bit presses it: with a mask of 0x08, 0xff becomes
    // 0xf7.
    if (tmnt_eeprom_setup_read()) value &= u16(~service);
    return value;
}

// Reading has a side effect: from a toggle of 0, successive calls with 0x40 return 0x40, 0, 0x40
// and so on. Bits outside the mask keep their state.
u16 flip_toggle(u16 mask) {
    board.toggle ^= mask;
    return board.toggle & mask;
}

// Bit 6 is taken out of the port before the toggle goes in; the port holds it high as an unused
// input, and the OR alone could not show it low.
u16 blswhstl_input_r(u32, u16) { return u16((service_port(2, 0x08) & ~0x40) | flip_toggle(0x40)); }

// The EEPROM's data is ORed into bit 0, so blswhstl_ports must declare nothing on that bit.
u16 blswhstl_eeprom_r(u32, u16) { return u16(eeprom_read_bit() | input_port_read(3)); }

// The EEPROM's data comes in at bit 0 and the toggle replaces bit 2, while the vertical blank and
// the service switch come from port 3.
u16 ssriders_eeprom_r(u32, u16) {
    const u16 value = u16(eeprom_read_bit() | service_port(3, 0x80));
    return u16((value & ~0x04) | flip_toggle(0x04));
}

u16 thndrx2_in0_r(u32, u16) { return service_port(0, 0x0800); }

u16 thndrx2_eeprom_r(u32, u16) {
    const u16 value = u16(eeprom_read_bit() << 8 | input_port_read(1));
    return value ^ flip_toggle(0x08);
}

u16 prmrsocr_IN0_r(u32, u16) { return service_port(0, 0x0200); }
// The EEPROM's data goes in at bit 8, which prmrsocr_ports leaves free in its second port.
u16 prmrsocr_eeprom_r(u32, u16) { return u16(eeprom_read_bit() << 8 | input_port_read(1)); }

// --- Premier Soccer's sound CPU -----------------------------------------------------------------

void prmrsocr_s_bankswitch_w(u32, u8 data) {
    // Bank 5 starts at 0x24000. The mask keeps the bank at 7 or below, and bank 7 ends at 0x30000,
    // exactly the length of the region.
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + (data & 7u) * 0x4000);
}

// Handed to the K054539 as its interrupt callback, so it is the chip that paces the sound program.
void prmrsocr_sound_nmi() { cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE); }

// The chip's registers from 0x200 on appear at e100: address e114 is register 0x214.
u8 k054539_upper_r(u32 offset) { return K054539_read(0, 0x200 + offset); }
void k054539_upper_w(u32 offset, u8 data) { K054539_write(0, 0x200 + offset, data); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> lgtnfght_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x080000, 0x080fff, HANDLER_RAM,          {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x090000, 0x093fff, HANDLER_RAM,          HANDLER_RAM},
    {0x0a0000, 0x0a0001, in_port_0_word_r,     {}},
    {0x0a0002, 0x0a0003, in_port_1_word_r,     {}},
    {0x0a0004, 0x0a0005, in_port_2_word_r,     {}},
    {0x0a0006, 0x0a0007, in_port_3_word_r,     {}},
    {0x0a0008, 0x0a0009, in_port_4_word_r,     {}},
    {0x0a0010, 0x0a0011, in_port_5_word_r,     {}},
    {0x0a0018, 0x0a0019, {},                   lgtnfght_0a0018_w},
    {0x0a0020, 0x0a0023, punkshot_sound_r,     {}},
    {0x0a0020, 0x0a0021, {},                   K053260_0_lsb_w},
    {0x0a0028, 0x0a0029, {},                   watchdog_kick16_w},
    {0x0b0000, 0x0b3fff, lgtnfght_spriteram_r, {lgtnfght_spriteram_w, &sprite_ram}},
    {0x0c0000, 0x0c001f, K053244_reg_pair_r,   K053244_reg_pair_w},
    {0x0e0000, 0x0e001f, {},                   lsb_w<K053251_w>},
    {0x100000, 0x107fff, tmnt_K052109_word_r,  tmnt_K052109_word_w},
};

// Bells & Whistles reads K053260 answers from two words at 780600 but writes only to the first,
// hence the separate rows; the word after them triggers the sound interrupt.
constexpr MapRow<u16> blswhstl_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x180000, 0x183fff, K052109_word_r,       K052109_word_w},
    {0x204000, 0x207fff, HANDLER_RAM,          HANDLER_RAM},
    {0x300000, 0x303fff, lgtnfght_spriteram_r, {lgtnfght_spriteram_w, &sprite_ram}},
    {0x400000, 0x400fff, HANDLER_RAM,          {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x500000, 0x50003f, lsb_r<K054000_r>,     lsb_w<K054000_w>},
    {0x680000, 0x68001f, K053244_reg_pair_r,   K053244_reg_pair_w},
    {0x700000, 0x700001, in_port_0_word_r,     {}},
    {0x700002, 0x700003, in_port_1_word_r,     {}},
    {0x700004, 0x700005, blswhstl_input_r,     {}},
    {0x700006, 0x700007, blswhstl_eeprom_r,    {}},
    {0x700200, 0x700201, {},                   blswhstl_eeprom_w},
    {0x700300, 0x700301, {},                   blswhstl_700300_w},
    {0x700400, 0x700401, {},                   watchdog_kick16_w},
    {0x780600, 0x780603, blswhstl_sound_r,     {}},
    {0x780600, 0x780601, {},                   K053260_0_lsb_w},
    {0x780604, 0x780605, {},                   ssriders_sound_trigger_w},
    {0x780700, 0x78071f, {},                   lsb_w<K053251_w>},
};

// Rom is the last address of the program: 0x03ffff for Golfing Greats and 0x07ffff for Premier
// Soccer, which amends this map. The K053244 appears twice, at 110000 as pairs of registers that
// are only written, and at 114000 with one register to a word.
template <u32 Rom>
constexpr MapRow<u16> glfgreat_map[] = {
    {0x000000, Rom,      HANDLER_ROM,          HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,          HANDLER_RAM},
    {0x104000, 0x107fff, lgtnfght_spriteram_r, {lgtnfght_spriteram_w, &sprite_ram}},
    {0x108000, 0x108fff, HANDLER_RAM,          {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x10c000, 0x10cfff, HANDLER_RAM,          HANDLER_RAM},
    {0x110000, 0x11001f, {},                   K053244_reg_pair_w},
    {0x114000, 0x11401f, lsb_r<K053244_r>,     lsb_w<K053244_w>},
    {0x118000, 0x11801f, {},                   HANDLER_NOP},
    {0x11c000, 0x11c01f, {},                   msb_w<K053251_w>},
    {0x120000, 0x120001, in_port_0_word_r,     {}},
    {0x120002, 0x120003, in_port_1_word_r,     {}},
    {0x120004, 0x120005, in_port_3_word_r,     {}},
    {0x120006, 0x120007, in_port_2_word_r,     {}},
    {0x121000, 0x121001, glfgreat_ball_r,      {}},
    {0x122000, 0x122001, {},                   glfgreat_122000_w},
    {0x124000, 0x124001, {},                   watchdog_kick16_w},
    {0x125000, 0x125003, glfgreat_sound_r,     glfgreat_sound_w},
    {0x200000, 0x207fff, tmnt_K052109_word_r,  tmnt_K052109_word_w},
};

// The last row takes away the golf board's ports from 120004 to 125003, among them its ball, sound
// and watchdog addresses. Several rows above it lie inside that range, so the order of the rows
// counts.
constexpr auto prmrsocr_map = amend_map(glfgreat_map<0x07ffff>, {
    {0x120000, 0x120001, prmrsocr_IN0_r,       {}},
    {0x120002, 0x120003, prmrsocr_eeprom_r,    {}},
    {0x121014, 0x121015, prmrsocr_sound_r,     {}},
    {0x122000, 0x122001, {},                   prmrsocr_122000_w},
    {0x12100c, 0x12100f, {},                   prmrsocr_sound_cmd_w},
    {0x123000, 0x123001, {},                   ssriders_sound_trigger_w},
    {0x280000, 0x280001, {},                   watchdog_kick16_w},
    {0x120004, 0x125003, HANDLER_UNMAPPED,     HANDLER_UNMAPPED},
});

// Only the end of the program ROM and the sound read differ between Turtles in Time and Sunset
// Riders, so both are parameters. Ports 4 and 5 are read on the two-player sets as well, which is
// why their port lists fill them.
template <u32 Rom, ReadFunction<u16> Sound>
constexpr MapRow<u16> tmnt2_map[] = {
    {0x000000, Rom,      HANDLER_ROM,          HANDLER_ROM},
    {0x104000, 0x107fff, HANDLER_RAM,          HANDLER_RAM},
    {0x140000, 0x140fff, HANDLER_RAM,          {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x180000, 0x183fff, lgtnfght_spriteram_r, {lgtnfght_spriteram_w, &sprite_ram}},
    {0x1c0000, 0x1c0001, in_port_0_word_r,     {}},
    {0x1c0002, 0x1c0003, in_port_1_word_r,     {}},
    {0x1c0004, 0x1c0005, in_port_4_word_r,     {}},
    {0x1c0006, 0x1c0007, in_port_5_word_r,     {}},
    {0x1c0100, 0x1c0101, in_port_2_word_r,     {}},
    {0x1c0102, 0x1c0103, ssriders_eeprom_r,    {}},
    {0x1c0200, 0x1c0201, {},                   ssriders_eeprom_w},
    {0x1c0300, 0x1c0301, {},                   ssriders_1c0300_w},
    {0x1c0400, 0x1c0401, watchdog_kick16_r,    watchdog_kick16_w},
    {0x1c0500, 0x1c057f, HANDLER_RAM,          HANDLER_RAM},
    {0x5a0000, 0x5a001f, K053244_reg_pair_r,   K053244_reg_pair_w},
    {0x5c0600, 0x5c0603, Sound,                {}},
    {0x5c0600, 0x5c0601, {},                   K053260_0_lsb_w},
    {0x5c0604, 0x5c0605, {},                   ssriders_sound_trigger_w},
    {0x5c0700, 0x5c071f, {},                   lsb_w<K053251_w>},
    {0x600000, 0x603fff, K052109_word_r,       K052109_word_w},
};

// The sprites of this board have no split between chip and RAM: the K051937's registers and the
// K051960's RAM are mapped directly.
constexpr MapRow<u16> thndrx2_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,          HANDLER_RAM},
    {0x200000, 0x200fff, HANDLER_RAM,          {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x300000, 0x30001f, {},                   lsb_w<K053251_w>},
    {0x400000, 0x400003, punkshot_sound_r,     {}},
    {0x400000, 0x400001, {},                   K053260_0_lsb_w},
    {0x500000, 0x50003f, lsb_r<K054000_r>,     lsb_w<K054000_w>},
    {0x500100, 0x500101, {},                   thndrx2_eeprom_w},
    {0x500200, 0x500201, thndrx2_in0_r,        {}},
    {0x500202, 0x500203, thndrx2_eeprom_r,     {}},
    {0x500300, 0x500301, {},                   HANDLER_NOP},
    {0x600000, 0x607fff, tmnt_K052109_word_r,  tmnt_K052109_word_w},
    {0x700000, 0x700007, K051937_word_r,       K051937_word_w},
    {0x700400, 0x7007ff, K051960_word_r,       K051960_word_w},
};

constexpr MapRow<u8> lgtnfght_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0xa000, 0xa000, {},                YM2151_select_0_w},
    {0xa001, 0xa001, YM2151_status_0_r, YM2151_data_0_w},
    {0xc000, 0xc02f, K053260_0_r,       K053260_0_w},
};

// Bells & Whistles, Turtles in Time and Sunset Riders share this map; their sound CPUs differ only
// in clock.
constexpr MapRow<u8> ssriders_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf800, {},                YM2151_select_0_w},
    {0xf801, 0xf801, YM2151_status_0_r, YM2151_data_0_w},
    {0xfa00, 0xfa2f, K053260_0_r,       K053260_0_w},
    {0xfc00, 0xfc00, {},                tmnt_sound_arm_nmi_w},
};

constexpr MapRow<u8> glfgreat_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf82f, K053260_0_r,       K053260_0_w},
    {0xfa00, 0xfa00, {},                tmnt_sound_arm_nmi_w},
};

// The YM2151's data port is written at two addresses, f801 and f811, and its status is read only
// at the first.
constexpr MapRow<u8> thndrx2_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf800, {},                YM2151_select_0_w},
    {0xf801, 0xf801, YM2151_status_0_r, YM2151_data_0_w},
    {0xf811, 0xf811, {},                YM2151_data_0_w},
    {0xfa00, 0xfa00, {},                tmnt_sound_arm_nmi_w},
    {0xfc00, 0xfc2f, K053260_0_r,       K053260_0_w},
};

// The Z80's side of the three latches: commands come in at f002 and f003, and what it writes to
// f000 is read back by prmrsocr_sound_r. The 16 KB window at 8000 is set at f800.
constexpr MapRow<u8> prmrsocr_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,        {}},
    {0xc000, 0xdfff, HANDLER_RAM,          HANDLER_RAM},
    {0xe000, 0xe0ff, K054539_0_r,          K054539_0_w},
    {0xe100, 0xe12f, k054539_upper_r,      k054539_upper_w},
    {0xf000, 0xf000, {},                   numbered_latch_w<3>},
    {0xf002, 0xf002, numbered_latch_r<1>,  {}},
    {0xf003, 0xf003, numbered_latch_r<2>,  {}},
    {0xf800, 0xf800, {},                   prmrsocr_s_bankswitch_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr K053260Interface glfgreat_k053260_interface{
    .num = 1,
    .clock = {3'579'545},
    .region = {REGION_TYPE_SOUND1},
    .mixing_level = {{mixer_level(100, MIXER_PAN_LEFT), mixer_level(100, MIXER_PAN_RIGHT)}}};

// The chip's interrupt is the Z80's NMI, and its sample rate sets the clock here.
constexpr K054539Interface prmrsocr_k054539_interface{.num = 1,
                                                      .clock = 48'000,
                                                      .region = {REGION_TYPE_SOUND1},
                                                      .mixing_level = {{100, 100}},
                                                      .irq = {prmrsocr_sound_nmi}};

// Sets what the boards share, including defaults for timing and visible area. A constructor that
// wants other values must set them after this call, as construct_tmnt2 and construct_ssriders do.
template <const auto& Map>
void construct_board(MachineDescription& md, int main_clock, void (*interrupt)(),
                     const AddressMap& sound_map, int sound_clock) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(AddressMap(Map, 24))
        .vblank_irq(interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)->memory(sound_map);
    md.machine_start_fn = machine_start_lgtnfght;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    // Columns 112 to 399 and rows 16 to 239 make a picture of 288 x 224.
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_palette(md, 2048);
    md.sound_flags = SOUNDFLAG_STEREO;
}

// For the boards with both chips; Golfing Greats and Premier Soccer add their own sound instead.
void add_ym_and_k053260(MachineDescription& md) {
    mdesc_add_sound(md, "ym", tmnt_ym2151_interface);
    mdesc_add_sound(md, "k053260", punkshot_k053260_interface);
}

void construct_lgtnfght(MachineDescription& md) {
    construct_board<lgtnfght_map>(md, 12'000'000, lgtnfght_interrupt, lgtnfght_sound_map,
                                  3'579'545);
    mdesc_set_video(md, video_start_lgtnfght<tmnt_tile_callback, lgtnfght_sprite_callback<0x1f>>,
                    video_update_lgtnfght);
    add_ym_and_k053260(md);
}

// Differs from Lightning Fighters in having an EEPROM, so it needs an NVRAM handler, and in the
// tile callback that adds the ROM bank.
void construct_blswhstl(MachineDescription& md) {
    construct_board<blswhstl_map>(md, 16'000'000, punkshot_interrupt, ssriders_sound_map,
                                  3'579'545);
    md.nvram_fn = nvram_handler_eeprom;
    mdesc_set_video(md,
                    video_start_lgtnfght<blswhstl_tile_callback, lgtnfght_sprite_callback<0x1f>>,
                    video_update_lgtnfght);
    add_ym_and_k053260(md);
}

// One byte to a pixel: steps of 8 bits across and 64 down make a tile of 512 bits, or 64 bytes.
constexpr GraphicsLayout glfgreat_zoomlayout{.width = 8,
                                             .height = 8,
                                             .total = REGION_FRACTION(1, 1),
                                             .planes = 8,
                                             .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                             .x_offset = steps(0, 8, 8),
                                             .y_offset = steps(0, 8, 64),
                                             .element_increment = 512};

// One palette of 256 colours, since the tiles have eight planes, starting at colour 1024.
constexpr GraphicsDecodeEntry glfgreat_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX3, 0, &glfgreat_zoomlayout, 1024, 1},
};

// There is no NVRAM handler, because this game takes its settings from the DIP switches in
// glfgreat_ports.
void construct_glfgreat(MachineDescription& md) {
    construct_board<glfgreat_map<0x03ffff>>(md, 12'000'000, lgtnfght_interrupt, glfgreat_sound_map,
                                            3'579'545);
    md.gfx_decode_list = glfgreat_gfxdecodeinfo;
    mdesc_set_video(md, video_start_lgtnfght<tmnt_tile_callback, lgtnfght_sprite_callback<0x1f>>,
                    video_update_glfgreat);
    mdesc_add_sound(md, "k053260", glfgreat_k053260_interface);
}

// Map and SoundClock are what separate the two families on this board. The dimming belongs to
// both, through video_update_tmnt2.
template <const auto& Map, int SoundClock>
void construct_tmnt2_board(MachineDescription& md) {
    construct_board<Map>(md, 16'000'000, punkshot_interrupt, ssriders_sound_map, SoundClock);
    md.nvram_fn = nvram_handler_eeprom;
    mdesc_set_video(md, video_start_lgtnfght<tmnt_tile_callback, lgtnfght_sprite_callback<0x1f>>,
                    video_update_tmnt2);
    add_ym_and_k053260(md);
}

void construct_tmnt2(MachineDescription& md) {
    construct_tmnt2_board<tmnt2_map<0x0fffff, tmnt2_sound_r>, 8'000'000>(md);
    // 304 columns instead of 288, eight more on each side. It has to follow the shared
    // constructor, which sets the narrower area.
    md.initial_visible_area = {104, 407, 16, 239};
}

void construct_ssriders(MachineDescription& md) {
    construct_tmnt2_board<tmnt2_map<0x0bffff, punkshot_sound_r>, 4'000'000>(md);
    // Replaces the zero duration that construct_board gave to mdesc_set_timing, so it must come
    // after it.
    md.vblank_duration = 2500;
}

void construct_thndrx2(MachineDescription& md) {
    construct_board<thndrx2_map>(md, 12'000'000, punkshot_interrupt, thndrx2_sound_map, 3'579'545);
    md.nvram_fn = nvram_handler_thndrx2;
    mdesc_set_video(md, video_start_thndrx2, video_update_thndrx2);
    add_ym_and_k053260(md);
}

// Golfing Greats' drawing and layer inputs with a banked sprite callback, and a K054539 in place
// of the K053260.
void construct_prmrsocr(MachineDescription& md) {
    construct_board<prmrsocr_map>(md, 12'000'000, lgtnfght_interrupt, prmrsocr_sound_map,
                                  8'000'000);
    md.nvram_fn = nvram_handler_thndrx2;
    md.gfx_decode_list = glfgreat_gfxdecodeinfo;
    mdesc_set_video(md, video_start_lgtnfght<tmnt_tile_callback, prmrsocr_sprite_callback>,
                    video_update_glfgreat);
    mdesc_add_sound(md, "k054539", prmrsocr_k054539_interface);
}

// Both graphics regions, their ROM pairs interleaved byte by byte.
void init_glfgreat() {
    // The results can be ignored: when a length does not fit, the routine itself fails the start
    // with a message. The lengths must be powers of two; four bytes a b c d become a c b d.
    konami_rom_deinterleave_bytes(REGION_TYPE_GFX1);
    konami_rom_deinterleave_bytes(REGION_TYPE_GFX2);
}

void init_prmrsocr() {
    init_glfgreat();
    // Bank 0 of prmrsocr_s_bankswitch_w, so that the window at 8000 shows ROM even before the Z80
    // first writes to f800.
    bank_select(1, REGION_TYPE_CPU2, 0x10000);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr u16 three_buttons[] = {0x10, 0x20, 0x40};
constexpr u16 two_buttons[] = {0x10, 0x20};

// A single switch at `mask`, which reads 0 for stereo; the boards have it on different bits.
constexpr auto sound_switch(u16 mask) {
    return dip(mask, "Sound", {{mask, "Mono"}, {0x00, "Stereo", is_default}});
}

// A port's place in the list is its number, which the map's read handlers use: ports 0 to 4 are at
// 0a0000 to 0a0008 and port 5 at 0a0010. Inserting a port would shift those after it.
constexpr auto lgtnfght_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x08, IPT_START1),
         active_low(0x10, IPT_START2), active_low(0x40, IPT_SERVICE1),
         active_low(0xa4, IPT_UNUSED)),
    port(tmnt_player(1, three_buttons), active_low(0x80, IPT_UNUSED)),
    port(tmnt_player(2, three_buttons), active_low(0x80, IPT_UNUSED)),
    port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
         unknown_switches<0x04>(),
         dip(0x18, "Bonus Life",
             {{0x18, "100000 400000", is_default},
              {0x10, "150000 500000"},
              {0x08, "200000"},
              {0x00, "None"}}),
         dip(0x60, "Difficulty",
             {{0x60, "Easy"}, {0x40, "Medium", is_default}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         on_when_low(0x80, "Demo Sounds", is_default)),
    konami_coinage_known_port("Free Play"),
    port(on_when_low(0x01, "Flip Screen"), sound_switch(0x02), service_mode(0x04),
         unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED)));

// The service switch must stay on bit 3 of port 2, the bit that blswhstl_input_r clears for the
// EEPROM's set-up.
constexpr auto blswhstl_ports =
    join(port(tmnt_player(1, three_buttons), active_low(0x80, IPT_UNUSED)),
         port(tmnt_player(2, three_buttons), active_low(0x80, IPT_UNUSED)),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x04, IPT_SERVICE1), service_switch(0x08), active_low(0x10, IPT_START1),
              active_low(0x20, IPT_START2), active_low(0xc0, IPT_UNUSED)),
         port(active_low(0xfe, IPT_UNUSED)));  // bit 0: the EEPROM's data out

// Bit 7 is the start button of the player given; any number other than 1 to 3 gets the fourth
// player's.
template <size_t N>
constexpr auto ssriders_player(int player, const u16 (&button_bits)[N]) {
    return port(tmnt_player(player, button_bits), active_low(0x80, player == 1   ? IPT_START1
                                                                   : player == 2 ? IPT_START2
                                                                   : player == 3 ? IPT_START3
                                                                                 : IPT_START4));
}

// Bits 0-1 the EEPROM, bit 3 the vertical blank, bit 7 the service switch.
constexpr auto ssriders_eeprom_port =
    port(active_high(0x08, IPT_VBLANK), service_switch(0x80), active_low(0x74, IPT_UNUSED));

// The last two ports stand where the four-player sets have players 3 and 4. With all bits unused
// they read as nothing pressed.
constexpr auto ssriders_ports = join(
    ssriders_player(1, two_buttons), ssriders_player(2, two_buttons),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
         active_low(0x20, IPT_SERVICE2), active_low(0xcc, IPT_UNUSED)),
    ssriders_eeprom_port, port(active_low(0xff, IPT_UNUSED)), port(active_low(0xff, IPT_UNUSED)));

// The order follows tmnt2_map: players 1 and 2, coins, EEPROM, then players 3 and 4, who come last
// although the map puts them right after the first two.
constexpr auto ssriders4p_ports =
    join(ssriders_player(1, two_buttons), ssriders_player(2, two_buttons),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x08, IPT_COIN4), active_low(0x10, IPT_SERVICE1),
              active_low(0x20, IPT_SERVICE2), active_low(0x40, IPT_SERVICE3),
              active_low(0x80, IPT_SERVICE4)),
         ssriders_eeprom_port, ssriders_player(3, two_buttons), ssriders_player(4, two_buttons));

// The Asian four-player sets: how they differ from the others is not known.
constexpr auto& ssrdr4pu_ports = ssriders4p_ports;

// Buttons 3, 4, 1, 2 and 5 on bits 0-4.
template <int Player>
constexpr auto qgakumon_player = port(buttons(Player, {0x04, 0x08, 0x01, 0x02, 0x10}),
                                      active_low(0x60, IPT_UNUSED),
                                      active_low(0x80, Player == 1 ? IPT_START1 : IPT_START2));

// The quiz runs on the board of Turtles in Time, so its ports keep that order, with answer buttons
// in place of the joysticks.
constexpr auto qgakumon_ports = join(
    qgakumon_player<1>, qgakumon_player<2>,
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
         active_low(0x20, IPT_SERVICE2), active_low(0xcc, IPT_UNUSED)),
    ssriders_eeprom_port, port(active_low(0xff, IPT_UNUSED)), port(active_low(0xff, IPT_UNUSED)));

// Each player's byte ends with the start button, as on the boards after it.
constexpr auto thndrx2_ports = join(
    port(tmnt_player(1, three_buttons), active_low(0x80, IPT_START1), active_low(0x0100, IPT_COIN1),
         active_low(0x0200, IPT_COIN2), active_low(0x0400, IPT_SERVICE1), service_switch(0x0800)),
    port(tmnt_player(2, three_buttons), active_low(0x80, IPT_START2)));

// Bit 9 of the first port must match the mask in prmrsocr_IN0_r, and bit 8 of the second stays
// undeclared for the EEPROM's data.
constexpr auto prmrsocr_ports =
    join(port(tmnt_player(1, three_buttons), active_low(0x80, IPT_START1),
              active_low(0x0100, IPT_SERVICE1), service_switch(0x0200),
              active_low(0x0400, IPT_COIN1), sound_switch(0x1000), konami_unused_switch(0x2000),
              konami_unused_switch(0x4000), konami_unused_switch(0x8000)),
         port(tmnt_player(2, three_buttons), active_low(0x80, IPT_START2),
              active_low(0x0400, IPT_COIN2)));

constexpr u16 four_buttons[] = {0x10, 0x20, 0x40, 0x80};

// Each of the first two words holds two players, the second of them shifted up by eight bits. The
// map crosses the next two: the switches, port 2, are read at 120006 and the coins, port 3, at
// 120004.
constexpr auto glfgreat_ports = join(
    port(tmnt_player(1, four_buttons), tmnt_player(2, four_buttons, 8)),
    port(tmnt_player(3, four_buttons), tmnt_player(4, four_buttons, 8)),
    port(konami_coinage_known(0x000f, "Coin A", "Free Play"),
         konami_coinage_known(0x00f0, "Coin B", "Free Play"),
         dip(0x0300, "Players/Controllers",
             {{0x0300, "4/1"}, {0x0200, "4/2"}, {0x0100, "4/4", is_default}, {0x0000, "3/3"}}),
         sound_switch(0x0400),
         dip(0x1800, "Initial/Maximum Credit",
             {{0x1800, "2/3", is_default}, {0x1000, "2/4"}, {0x0800, "2/5"}, {0x0000, "3/5"}}),
         dip(0x6000, "Difficulty",
             {{0x6000, "Easy"},
              {0x4000, "Normal", is_default},
              {0x2000, "Hard"},
              {0x0000, "Hardest"}}),
         on_when_low(0x8000, "Demo Sounds", is_default)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_COIN4), active_low(0x10, IPT_SERVICE1), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_START2), service_switch(0x80), on_when_low(0x1000, "Flip Screen"),
         unknown_switches<0x2000>(), on_when_low(0x8000, "Freeze")));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto programs(u32 main_length, u32 sound_length) {
    // The sound CPU's region is 64 KB whatever the length of its ROM, so a 32 KB program fills
    // only the first half.
    return join(unnamed_image(REGION_TYPE_CPU1, main_length), rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, sound_length));
}

// For Golfing Greats and Premier Soccer both lengths must be powers of two, since init_glfgreat's
// shuffle accepts no others.
constexpr auto graphics(u32 tiles, u32 sprites) {
    return join(unnamed_image(REGION_TYPE_GFX1, tiles), unnamed_image(REGION_TYPE_GFX2, sprites));
}

constexpr auto lgtnfght_roms = join(programs(0x40000, 0x8000), graphics(0x100000, 0x100000),
                                    unnamed_image(REGION_TYPE_SOUND1, 0x80000));

// The graphics ROMs give each word with its bytes the other way round.
constexpr RomLayout swapped_words{.group = 2, .reverse = true};
// Loads the file in groups of two bytes, each reversed: 12 34 is stored as 34 12.
constexpr auto swapped_image(int region, u32 length) {
    return join(rom_region(region, length),
                rom_load(unknown_file_name(region), 0, length, swapped_words));
}

constexpr auto blswhstl_roms =
    join(programs(0x80000, 0x10000), swapped_image(REGION_TYPE_GFX1, 0x100000),
         swapped_image(REGION_TYPE_GFX2, 0x100000), unnamed_image(REGION_TYPE_SOUND1, 0x100000));

// The region GFX3 feeds the 64-byte tiles of glfgreat_zoomlayout: 0x180000 bytes make 0x6000 of
// them.
constexpr auto glfgreat_roms =
    join(programs(0x40000, 0x8000), graphics(0x100000, 0x200000),
         unnamed_image(REGION_TYPE_GFX3, 0x180000), unnamed_image(REGION_TYPE_USER1, 0x120000),
         unnamed_image(REGION_TYPE_SOUND1, 0x100000));

constexpr auto tmnt2_roms = join(programs(0x80000, 0x10000), graphics(0x100000, 0x400000),
                                 unnamed_image(REGION_TYPE_SOUND1, 0x200000));

// This program fills the whole ROM range of the Turtles in Time map, up to 0x0fffff, while that of
// tmnt2 takes half of it.
constexpr auto qgakumon_roms = join(programs(0x100000, 0x10000), graphics(0x100000, 0x400000),
                                    unnamed_image(REGION_TYPE_SOUND1, 0x200000));

// The program's 0xc0000 bytes end at 0x0bffff, the ROM limit that construct_ssriders gives to the
// map.
constexpr auto ssriders_roms = join(programs(0xc0000, 0x10000), graphics(0x100000, 0x200000),
                                    unnamed_image(REGION_TYPE_SOUND1, 0x100000));

constexpr auto thndrx2_roms = join(programs(0x40000, 0x10000), graphics(0x100000, 0x100000),
                                   unnamed_image(REGION_TYPE_SOUND1, 0x80000));

// The sound program's banks are the whole ROM from 0x10000; its first 32 KB is also the fixed
// window.
constexpr auto prmrsocr_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), rom_region(REGION_TYPE_CPU2, 0x30000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0x10000, 0x20000),
         rom_copy(REGION_TYPE_CPU2, 0x10000, 0x0000, 0x8000), graphics(0x80000, 0x400000),
         unnamed_image(REGION_TYPE_GFX3, 0x80000), unnamed_image(REGION_TYPE_USER1, 0x40000),
         unnamed_image(REGION_TYPE_SOUND1, 0x200000));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord lgtnfght{"lgtnfght",     "",
                              "1990",         "Lightning Fighters (US)",
                              "Konami",       construct_lgtnfght,
                              lgtnfght_ports, lgtnfght_roms,
                              ORIENT_ROT90,   init_gfx_deinterleave};
constexpr GameRecord blswhstl{"blswhstl",     "",
                              "1991",         "Bells & Whistles",
                              "Konami",       construct_blswhstl,
                              blswhstl_ports, blswhstl_roms,
                              ORIENT_ROT90,   init_gfx_deinterleave};
// Uses init_glfgreat rather than the init function of its neighbours, because its ROM pairs
// interleave by bytes.
constexpr GameRecord glfgreat{"glfgreat",
                              "",
                              "1991",
                              "Golfing Greats",
                              "Konami",
                              construct_glfgreat,
                              glfgreat_ports,
                              glfgreat_roms,
                              ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
                              init_glfgreat};
constexpr GameRecord tmnt2{
    "tmnt2",          "",
    "1991",           "Teenage Mutant Ninja Turtles - Turtles in Time (US 4 Players)",
    "Konami",         construct_tmnt2,
    ssriders4p_ports, tmnt2_roms,
    ORIENT_ROT0,      init_gfx_deinterleave};
constexpr GameRecord ssriders{"ssriders",
                              "",
                              "1991",
                              "Sunset Riders (World 4 Players ver. EAC)",
                              "Konami",
                              construct_ssriders,
                              ssriders4p_ports,
                              ssriders_roms,
                              ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO,
                              init_gfx_deinterleave};

// Records with clones have names above so that clone_of can start from them; a clone then states
// only what differs, here at most the input ports. Sets without clones are written out in place.
constexpr GameRecord games[] = {
    lgtnfght,
    clone_of(lgtnfght, "trigon", "Trigon (Japan)"),
    blswhstl,
    clone_of(blswhstl, "detatwin", "Detana!! Twin Bee (Japan)"),
    glfgreat,
    clone_of(glfgreat, "glfgretj", "Golfing Greats (Japan)"),
    tmnt2,
    clone_of(tmnt2, "tmnt22p", "Teenage Mutant Ninja Turtles - Turtles in Time (US 2 Players)",
             {.input_port_list = ssriders_ports}),
    clone_of(tmnt2, "tmnt2a", "Teenage Mutant Ninja Turtles - Turtles in Time (Asia 4 Players)",
             {.input_port_list = ssrdr4pu_ports}),
    {"qgakumon", "", "1993", "Quiz Gakumon no Susume (Japan)", "Konami", construct_tmnt2,
     qgakumon_ports, qgakumon_roms, ORIENT_ROT0, init_gfx_deinterleave},
    ssriders,
    clone_of(ssriders, "ssrdrebd", "Sunset Riders (World 2 Players ver. EBD)",
             {.input_port_list = ssriders_ports}),
    clone_of(ssriders, "ssrdrebc", "Sunset Riders (World 2 Players ver. EBC)",
             {.input_port_list = ssriders_ports}),
    clone_of(ssriders, "ssrdruda", "Sunset Riders (US 4 Players ver. UDA)",
             {.input_port_list = ssrdr4pu_ports}),
    clone_of(ssriders, "ssrdruac", "Sunset Riders (US 4 Players ver. UAC)"),
    clone_of(ssriders, "ssrdrubc", "Sunset Riders (US 2 Players ver. UBC)",
             {.input_port_list = ssriders_ports}),
    clone_of(ssriders, "ssrdrabd", "Sunset Riders (Asia 2 Players ver. ABD)",
             {.input_port_list = ssriders_ports}),
    clone_of(ssriders, "ssrdrjbd", "Sunset Riders (Japan 2 Players ver. JBD)",
             {.input_port_list = ssriders_ports}),
    {"thndrx2", "", "1991", "Thunder Cross II (Japan)", "Konami", construct_thndrx2, thndrx2_ports,
     thndrx2_roms, ORIENT_ROT0, init_gfx_deinterleave},
    {"prmrsocr", "", "1993", "Premier Soccer (Japan)", "Konami", construct_prmrsocr, prmrsocr_ports,
     prmrsocr_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO, init_prmrsocr},
};

}  // namespace

// A const object at namespace scope is local to its source file by default; `extern` makes this
// table visible to the rest of the program, while the records stay private.
extern const GameTable lgtnfght_games{games};

}  // namespace vesk
