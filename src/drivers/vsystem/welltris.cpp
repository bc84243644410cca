// Video System's Welltris board: a 68000 with a 512 x 256 bitmap of bytes in RAM, an 8x8
// character layer over it and the shrinkable block sprites, and a Z80 with a YM2610.
#include "audio/fm/ym2610.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/vsystem/vsystem_sprites.h"

namespace vesk {
namespace {

// Composes each frame from three sources in RAM: the byte bitmap as an opaque backdrop, the
// character layer with pen 15 clear, and the sprite blocks on top. The handlers for characters,
// palette and banks compare before they store, and mark the tilemap only on a change; the bitmap
// and the sprites are read anew every frame and need no marks. welltris_vstart makes the tilemap
// that those handlers mark. Sound commands reach the Z80 through the latch and an NMI, and the
// YM2610 holds its interrupt line.
constexpr int sound_cpu = 1;
// Bitmap bytes use pens 0x500 to 0x5ff, apart from the characters' 0 to 0x1ff and the sprites'
// 0x700 to 0x7ff.
constexpr u32 bitmap_pens = 0x500;

MappedRam<u16> pixel_ram;  // 256 rows of 256 words, two pixels a word, the high byte left
MappedRam<u16> char_ram;
MappedRam<u16> sprite_ram;

// Both fields feed every tile, so they are saved, and a load marks the whole layer.
struct {
    u8 char_bank[2] = {};
    u8 char_palette = 0;
} video;

Tilemap* layer = nullptr;

// --- Video --------------------------------------------------------------------------------------

void welltris_tile_info(u32 index) {
    // Bit 12 picks one of the two banks, the low 12 bits the character in it, and the top three
    // the colour. With bank 1 at 13 and palette 1, word 0x5003 is character 0xd003 in colour 8 + 2
    // = 10.
    const u16 w = char_ram[index];
    tile_info_set(0, video.char_bank[bit(w, 12)] * 0x1000u + (w & 0xfff),
                  (video.char_palette & 3u) * 8 + (w >> 13));
}

// Serves the register handlers and also a loaded state, which changes the RAM and the banks
// without passing through a handler.
void layer_changed() { tilemap_dirty_all(layer); }

bool welltris_vstart() {
    start_state("welltris", video, video.char_bank, video.char_palette);
    ss_register_postload_func(layer_changed);
    layer = tilemap_new(welltris_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!layer) return false;
    tilemap_set_clear_pen(layer, 15);
    return true;
}

// The bitmap is offset by eight pixels each way, and wraps.
void draw_bitmap(Bitmap* bitmap, const Rectangle* clip) {
    constexpr u32 row_words = 256;
    std::array<u16, 512> row{};
    const int width = clip->max_x - clip->min_x + 1;
    // Nothing is drawn if the clip is empty, wider than the row buffer, or if the mapped RAM is
    // short of 256 rows of 256 words; the masks below then keep every read inside it.
    if (width <= 0 || width > int(row.size()) || pixel_ram.count() < row_words * 256) return;
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        const u16* const line = pixel_ram.base + (u32(y + 8) & 0xff) * row_words;
        for (int x = clip->min_x; x <= clip->max_x; ++x) {
            // The offset is eight words: x = 0 reads the high byte of word 8, and x = 1 its low
            // byte.
            const u16 word = line[u32(x / 2 + 8) & 0xff];
            row[size_t(x - clip->min_x)] = u16(bitmap_pens + (x & 1 ? word & 0xff : word >> 8));
        }
        bitmap_draw_row16(bitmap, clip->min_x, y, std::span(row).first(size_t(width)),
                          Machine->pens);
    }
}

// Draws the 128 entries in order, so a later sprite covers an earlier one. Positions are nine
// bits, and those past the right or bottom edge wrap to the left or top.
void welltris_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& visible = Machine->visible_area;
    for (u32 n = 0; n < 128; ++n) {
        std::array<u16, 4> entry{};
        for (u32 i = 0; i < 4; ++i) entry[i] = sprite_ram[4 * n + i];
        const VsystemSprite sprite = vsystem_sprite(entry);
        if (!sprite.enabled) continue;
        // y = 504 gives 496, which is below the last visible line, so it becomes 504 - 520 = -16
        // and the block can slide in from the top. The test uses the whole visible area and not
        // the clip, so a partial update places the sprite alike.
        int sy = sprite.y - 8;
        if (sy > visible.max_y) sy = sprite.y - 520;
        int sx = sprite.x - 8;
        if (sx > visible.max_x) sx = sprite.x - 520;
        draw_vsystem_block(bitmap, Machine->gfx[1], sprite, sprite.tile, sx, sy, clip);
    }
}

// The bitmap writes every pixel of the clip, so it has to come first; no fill is needed before it.
void welltris_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    draw_bitmap(bitmap, clip);
    tilemap_render(bitmap, clip, layer, 0, 0);
    welltris_draw_sprites(bitmap, clip);
}

// --- Handlers -----------------------------------------------------------------------------------

constexpr SoundCommand welltris_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void welltris_soundcmd_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) command_w<welltris_command>(0, low_byte(data));
}

// Two bits choose among four groups of eight colours for the characters.
void welltris_palette_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const u8 palette = data & 3;
    if (palette != video.char_palette) layer_changed();
    video.char_palette = palette;
}

void welltris_char_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The high nibble is the bank for words with bit 12 clear, the low nibble for words with it
    // set: 0x2d gives banks 2 and 13.
    const u8 banks[2] = {u8(bits(data, 4, 4)), u8(data & 15)};
    if (banks[0] != video.char_bank[0] || banks[1] != video.char_bank[1]) layer_changed();
    video.char_bank[0] = banks[0];
    video.char_bank[1] = banks[1];
}

// Marks one cell, and only when the merged word differs. The RAM's 0x800 words match the 64 x 32
// cells one for one.
void welltris_char_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = char_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(layer, offset % char_ram.count());
}

// Any nonzero state asserts the line and zero clears it, so the Z80 sees a level and not a pulse.
void welltris_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> welltris_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x17ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x800000, 0x81ffff, HANDLER_RAM,      {HANDLER_RAM, &pixel_ram}},
    {0xff8000, 0xffbfff, HANDLER_RAM,      HANDLER_RAM},
    {0xffc000, 0xffc3ff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0xffc400, 0xffcfff, HANDLER_RAM,      HANDLER_RAM},
    {0xffd000, 0xffdfff, HANDLER_RAM,      {welltris_char_w, &char_ram}},
    {0xffe000, 0xffefff, HANDLER_RAM,      {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xfff000, 0xfff001, in_port_1_word_r, welltris_palette_bank_w},
    {0xfff002, 0xfff003, in_port_2_word_r, welltris_char_bank_w},
    {0xfff004, 0xfff005, in_port_3_word_r, {}},
    {0xfff006, 0xfff007, in_port_4_word_r, {}},
    {0xfff008, 0xfff009, in_port_0_word_r, welltris_soundcmd_w},
    {0xfff00a, 0xfff00b, in_port_5_word_r, {}},
    {0xfff00c, 0xfff00d, in_port_6_word_r, {}},
    {0xfff00e, 0xfff00f, in_port_7_word_r, {}},
};

// There is no bank: the upper 32 KB is read straight from the CPU region.
constexpr MapRow<u8> welltris_sound_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM, HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// The latch is at port 0x10, and welltris_command pulses the NMI that tells the Z80 to read it.
constexpr MapRow<u8> welltris_sound_io[] = {
    {0x08, 0x08, YM2610_status_a_0_r, YM2610_select_a_0_w},
    {0x09, 0x09, {},                  YM2610_data_a_0_w},
    {0x0a, 0x0a, YM2610_status_b_0_r, YM2610_select_b_0_w},
    {0x0b, 0x0b, {},                  YM2610_data_b_0_w},
    {0x10, 0x10, sound_latch_r,       {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout welltris_char_layout = nibble_layout(8, 8, LeftNibble::low);
// The default height of 16 makes a sprite tile 64 bytes in each half of the region.
constexpr GraphicsLayout welltris_sprite_layout = vsystem_halves_layout(vsystem_nibble_pairs);

// Sprite colours count from pen 1792, so the sixteen that an entry can name end at 2047, the last
// pen.
constexpr GraphicsDecodeEntry welltris_graphics[] = {
    {REGION_TYPE_GFX1, 0, &welltris_char_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &welltris_sprite_layout, 1792, 64},
};

constexpr YM2610Interface welltris_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {welltris_ym_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {REGION_TYPE_SOUND2},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// The main CPU gets interrupt 1 at each vertical blank. The visible 352 x 240 pixels start at 0,
// 0; the drawing code applies the offsets of the bitmap and the sprites.
void welltris_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(welltris_map)
        .vblank_irq(gen_irq1_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(welltris_sound_map)
        .ports(welltris_sound_io);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {0, 351, 0, 239});
    md.gfx_decode_list = welltris_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, welltris_vstart, welltris_vupdate);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", welltris_ym2610);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// Players 1 and 2 become ports 1 and 2, which the map reads at 0xfff000 and 0xfff002; port 0, the
// coins and starts, is at 0xfff008. The order in the join must keep to those numbers.
constexpr auto player(int number) {
    return port(joystick_8way(number, stick), buttons(number, {0x10, 0x20}),
                active_low(0xffc0, IPT_UNUSED));
}

// The first bank holds "Coin A" and "Coin B"; the second "Difficulty", "Coin Mode" (Mono Player,
// Many Player), "Demo Sounds", "Flip Screen" and "Service Mode", with its fifth and sixth switches
// unused: where the others lie is not known.
// clang-format off
constexpr auto welltris_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_SERVICE2), active_low(0x20, IPT_UNUSED),
         active_low(0x40, IPT_SERVICE1), active_low(0xff80, IPT_UNUSED)),
    player(1), player(2),
    port(active_low(0xffff, IPT_UNUSED)),
    port(active_low(0xffff, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_COIN4), active_low(0xfffc, IPT_UNUSED)),
    port(unknown_switches<0xff>()),
    port(unknown_switches<0x0f>(), on_when_low(0x10, "DIPSW 2-5 (unused)"),
         on_when_low(0x20, "DIPSW 2-6 (unused)"), unknown_switches<0xc0>()));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto welltris_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x180000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_interleaved(0x100000, 0x40000, {"", ""}), rom_region(REGION_TYPE_CPU2, 0x30000),
         rom_load("", 0, 0x20000), rom_reload(0x10000, 0x20000),
         rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x200000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x40000), rom_image(REGION_TYPE_SOUND2, "", 0x100000)));

// --- The game -----------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"welltris", "", "1991", "Welltris (Japan, 2 Players)", "Video System Co.", welltris_machine,
     welltris_ports, welltris_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

extern const GameTable welltris_games{games};

}  // namespace vesk
