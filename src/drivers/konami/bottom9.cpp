// Konami's Bottom of the Ninth board: a 6809 with the K052109 tiles, the K051960 sprites and a
// K051316 rotating layer of 4 bits a pixel, where one register lays either the tile chip or the
// K051316 and the palette over two 2 KB windows; and a Z80 with two K007232s.
#include "cpu/m6809/m6809.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// The index follows the order of the mdesc_add_cpu calls in construct_bottom9, where "main" is 0
// and "sound" is 1. Swapping those calls would send the NMI to the wrong CPU.
constexpr int sound_cpu = 1;
constexpr int main_clock = 2'000'000;
constexpr int sound_clock = 3'579'545;

// The handlers test these fields at each access, so a register write changes what the two windows
// show from the next access on. A field added here must also be listed in start_state if it is to
// be saved.
struct {
    std::array<u8, 0x800> palette{};
    bool zoom_rom_read = false;
    bool k052109_selected = false;
    u8 sound_nmi_enable = 0;
} board;

void machine_start_bottom9() {
    start_state("bottom9", board, board.palette, board.zoom_rom_read, board.k052109_selected,
                board.sound_nmi_enable);
    // The shared palette writer works through this pointer, while bottom9_bankedram2_r reads
    // board.palette directly. Both must mean the same bytes.
    paletteram = board.palette.data();
}

// --- Video --------------------------------------------------------------------------------------

constexpr int layer_colorbase[3] = {0, 0, 16};
// Color bases count groups of 16 pens. Sprites take groups 32-47, which are pens 512-767.
constexpr int sprite_colorbase = 32;
// Groups 48-63 are pens 768-1023, so the zoom layer ends exactly at the 1024 colors that
// construct_bottom9 asks for.
constexpr int zoom_colorbase = 48;

// The color byte carries the upper bits of the tile number as well as the palette. On layer 2,
// code 0x12 with color 0xc5 gives code 0x512 and color 16 + 3 = 19. The code must be built first,
// because the next statement overwrites tile.color.
void bottom9_tile_callback(K052109Tile& tile) {
    tile.code |= (tile.color & 0x3f) << 8;
    tile.color = u32(layer_colorbase[tile.layer]) + ((tile.color & 0xc0) >> 6);
}

// Bits 4-5 give a priority of 0-3, which picks the pass of video_update_bottom9 that draws the
// sprite. They are taken before sprite.color is replaced: 0x25 gives priority 2 and color 32 + 5 =
// 37.
void bottom9_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = bits(sprite.color, 4, 2);
    sprite.color = sprite_colorbase + (sprite.color & 0x0f);
}

// Flags and code are both taken from color before it is overwritten. Color 0x46 sets the
// horizontal flip, adds 0x200 to the code and leaves color 48 + 1 = 49.
void bottom9_zoom_callback(u32& code, u32& color, u32& flags) {
    flags = bit(color, 6) ? TILEINFO_FLIP_X : 0;
    code |= (color & 0x03) << 8;
    color = zoom_colorbase + ((color & 0x3c) >> 2);
}

bool video_start_bottom9() {
    // The chain stops at the first chip that fails to start, and the failure is returned to the
    // caller.
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, bottom9_tile_callback) &&
           K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, bottom9_sprite_callback) &&
           K051316_vh_start_chip0(REGION_TYPE_GFX3, 4, TILEMAP_TYPE_PEN, 0, bottom9_zoom_callback);
}

// Layer F is not shown.
void video_update_bottom9(Bitmap* bitmap, const Rectangle* clip) {
    // The tile layers are brought up to date with the chip's RAM and registers before either of
    // them is drawn.
    K052109_tilemap_update();
    // Both tile layers and the zoom layer are drawn over what is already there, so pixels that
    // none of them covers keep this pen instead of the last frame's picture.
    bitmap_fill(bitmap, u32(layer_colorbase[1]), clip);
    // The last two arguments are the lowest and highest priority to draw. Drawing runs from back
    // to front, so priority 1 lies behind the zoom layer, although its number is higher than that
    // of priority 0.
    K051960_sprites_draw(bitmap, clip, 1, 1);
    K051316_zoom_draw(0, bitmap, clip, 0, 0);
    // Priority 0 stands over the zoom layer but under both tile layers.
    K051960_sprites_draw(bitmap, clip, 0, 0);
    K052109_tilemap_draw(bitmap, clip, 2, 0, 0);
    // Priorities 2 and 3 share one pass, between tile layer 2 and tile layer 1, which covers
    // everything.
    K051960_sprites_draw(bitmap, clip, 2, 3);
    K052109_tilemap_draw(bitmap, clip, 1, 0, 0);
}

// --- The main CPU's registers --------------------------------------------------------------------

// Eight banks of 8 KB from 0x10000, or four from 0x20000.
void bottom9_bankswitch_w(u32, u8 data) {
    if (!bit(data, 0)) ui_popup_message("bankswitch RAM bank 0");
    // Each mask leaves the bank number already doubled, so a factor of 0x1000 makes steps of 8 KB.
    // Data 0x0a gives 0x1a000 and data 0x14 gives 0x24000. The highest bank, at 0x26000, ends at
    // 0x28000, the very end of the CPU region.
    const u32 offset =
        bit(data, 4) ? 0x20000 + (data & 0x06) * 0x1000u : 0x10000 + (data & 0x0e) * 0x1000u;
    bank_select(1, REGION_TYPE_CPU1, offset);
}

void bottom9_1f90_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    K052109_set_RMRD_line(bit(data, 2));
    // This flag matters only while bit 5 is clear, since the window's read handler asks for the
    // tile chip first.
    board.zoom_rom_read = bit(data, 4);
    board.k052109_selected = bit(data, 5);
}

// The tile chip takes precedence over both views of the K051316. The map lists this window ahead
// of the wider K052109 row at 0x0000-0x3fff, which covers the same addresses.
u8 bottom9_bankedram1_r(u32 offset) {
    if (board.k052109_selected) return K052109_051960_r(offset);
    return board.zoom_rom_read ? K051316_rom_0_r(offset) : K051316_ram_0_r(offset);
}

// zoom_rom_read is not consulted here: while the ROM is being read back, writes still go to the
// K051316's RAM.
void bottom9_bankedram1_w(u32 offset, u8 data) {
    if (board.k052109_selected) {
        K052109_051960_w(offset, data);
    } else {
        K051316_ram_0_w(offset, data);
    }
}

// Offsets count from the start of the window at 0x2000, but the chip expects them from 0x0000.
// Adding 0x2000 makes address 0x2005 reach the chip as 0x2005 and not as 5.
u8 bottom9_bankedram2_r(u32 offset) {
    if (board.k052109_selected) return K052109_051960_r(offset + 0x2000);
    return board.palette[offset % board.palette.size()];
}

void bottom9_bankedram2_w(u32 offset, u8 data) {
    if (board.k052109_selected) {
        K052109_051960_w(offset + 0x2000, data);
    } else {
        // A color takes two bytes, the high one first, with five bits for each of blue, green and
        // red. The 0x800 bytes therefore hold the 1024 colors of the machine's palette.
        paletteram_xBBBBBGGGGGRRRRR_be_w(offset % board.palette.size(), data);
    }
}

// --- The sound CPU's registers -------------------------------------------------------------------

void bottom9_sound_interrupt() {
    // This runs eight times a frame, or 480 times a second, and does nothing until the sound
    // program has written a non-zero byte to 0xf000.
    if (board.sound_nmi_enable) cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

// The whole byte is kept and only tested against zero, so any bit set turns the NMI on.
void bottom9_nmi_enable_w(u32, u8 data) { board.sound_nmi_enable = data; }

// Each pair of bits picks a 128 KB bank for one channel: the low nibble serves chip 0 and the high
// nibble chip 1. Data 0x44 puts the first channel of both chips at 0 and the second at 0x20000.
void bottom9_sound_bank_w(u32, u8 data) {
    K007232_set_bank(0, bits(data, 0, 2) * 0x20000, bits(data, 2, 2) * 0x20000);
    K007232_set_bank(1, bits(data, 4, 2) * 0x20000, bits(data, 6, 2) * 0x20000);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bottom9_map[] = {
    {0x0000, 0x07ff, bottom9_bankedram1_r, bottom9_bankedram1_w},
    {0x1f80, 0x1f80, {},                   bottom9_bankswitch_w},
    {0x1f90, 0x1f90, {},                   bottom9_1f90_w},
    {0x1fa0, 0x1fa0, {},                   watchdog_kick_w},
    {0x1fb0, 0x1fb0, {},                   sound_latch_w},
    {0x1fc0, 0x1fc0, {},                   sound_irq_trigger_w},
    {0x1fd0, 0x1fd0, in_port_4_r,          {}},
    {0x1fd1, 0x1fd1, in_port_0_r,          {}},
    {0x1fd2, 0x1fd2, in_port_1_r,          {}},
    {0x1fd3, 0x1fd3, in_port_2_r,          {}},
    {0x1fe0, 0x1fe0, in_port_3_r,          {}},
    {0x1ff0, 0x1fff, {},                   K051316_reg_0_w},
    {0x2000, 0x27ff, bottom9_bankedram2_r, bottom9_bankedram2_w},
    {0x0000, 0x3fff, K052109_051960_r,     K052109_051960_w},
    {0x4000, 0x5fff, HANDLER_RAM,          HANDLER_RAM},
    {0x6000, 0x7fff, HANDLER_BANK1,        HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

constexpr MapRow<u8> bottom9_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,      HANDLER_RAM},
    {0x9000, 0x9000, {},               bottom9_sound_bank_w},
    {0xa000, 0xa00d, K007232_read_0_r, K007232_write_0_w},
    {0xb000, 0xb00d, K007232_read_1_r, K007232_write_1_w},
    {0xd000, 0xd000, sound_latch_r,    {}},
    {0xf000, 0xf000, {},               bottom9_nmi_enable_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr K007232Interface k007232_interface{
    .num_chips = 2,
    .bank = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .volume = {level_pair(40, 40), level_pair(40, 40)},
    .portwritehandler = {k007232_volume_callback<0>, k007232_volume_callback<1>}};

void construct_bottom9(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, main_clock)
        ->memory(bottom9_map)
        .vblank_irq(k052109_interrupt);
    // The eight interrupts a frame are the calls of bottom9_sound_interrupt, which passes them on
    // as NMIs only when enabled. The IRQ comes separately, from the main CPU's write to 0x1fc0.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(bottom9_sound_map)
        .vblank_irq(bottom9_sound_interrupt, 8);
    md.machine_start_fn = machine_start_bottom9;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    // Of the 512 by 256 bitmap, 288 by 224 pixels are visible.
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_bottom9, video_update_bottom9);

    mdesc_add_sound(md, "k007232", k007232_interface);
}

// Only the tile and sprite ROMs are rearranged. The zoom layer's ROM, GFX3, is used as loaded.
void init_bottom9() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto bottom9_player(int player) {
    // The masks 0x01, 0x1e, 0x60 and 0x80 cover the byte once, with no bit claimed twice.
    return port(active_low(0x01, player == 1 ? IPT_START1 : IPT_START2),
                joystick_8way(player, {.up = 0x02, .down = 0x04, .left = 0x08, .right = 0x10}),
                buttons(player, {0x20, 0x40}), active_low(0x80, IPT_UNUSED));
}

// Position sets the number that the in_port_n_r handlers use: the players are 0 and 1, the coinage
// 2, the game switches 3 and the coins 4. A port inserted in the middle would shift those after
// it, and mstadium_ports must keep the same order because it shares the map.
constexpr auto bottom9_ports =
    join(bottom9_player(1), bottom9_player(2),
         port(konami_coinage_known(0x0f, "Coin A", "4 Coins/5 Credits"),
              konami_coinage_known(0xf0, "Coin B", "4 Coins/5 Credits")),
         port(dip(0x07, "Play Time",
                  {{0x07, "1'00"},
                   {0x06, "1'10"},
                   {0x05, "1'20"},
                   {0x04, "1'30", is_default},
                   {0x03, "1'40"},
                   {0x02, "1'50"},
                   {0x01, "2'00"},
                   {0x00, "2'10"}}),
              dip(0x18, "Bonus Time",
                  {{0x18, "00"}, {0x10, "20"}, {0x08, "30", is_default}, {0x00, "40"}}),
              dip(0x60, "Difficulty",
                  {{0x60, "Easy"},
                   {0x40, "Normal", is_default},
                   {0x20, "Difficult"},
                   {0x00, "Very Difficult"}}),
              on_when_low(0x80, "Demo Sounds", is_default)),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x08, IPT_UNUSED), on_when_low(0x10, "Flip Screen"),
              unknown_switches<0x20>(), service_mode(0x40),
              dip(0x80, "Fielder Control", {{0x80, "Normal", is_default}, {0x00, "Auto"}})));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program at 0x8000 and the banks from 0x10000.
constexpr auto bottom9_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x28000), rom_load("cpu1.bin", 0x8000, 0x20000),
         unnamed_image(REGION_TYPE_CPU2, 0x10000), unnamed_image(REGION_TYPE_GFX1, 0x80000),
         unnamed_image(REGION_TYPE_GFX2, 0x100000), unnamed_image(REGION_TYPE_GFX3, 0x20000),
         unnamed_image(REGION_TYPE_PROMS, 0x200), unnamed_image(REGION_TYPE_SOUND1, 0x40000),
         unnamed_image(REGION_TYPE_SOUND2, 0x40000));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord bottom9{"bottom9",     "",
                             "1989",        "Bottom of the Ninth (version T)",
                             "Konami",      construct_bottom9,
                             bottom9_ports, bottom9_roms,
                             ORIENT_ROT0,   init_bottom9};

// Main Stadium's switches lie elsewhere, and where is not known.
constexpr auto mstadium_ports =
    join(bottom9_player(1), bottom9_player(2), port(unknown_switches<0xff>()),
         port(unknown_switches<0xff>()),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x08, IPT_UNUSED), unknown_switches<0xf0>()));

// A clone takes what it does not override from its parent. "bottom9n" differs only in name and
// title, while "mstadium" also replaces the input ports.
constexpr GameRecord games[] = {
    bottom9,
    clone_of(bottom9, "bottom9n", "Bottom of the Ninth (version N)"),
    clone_of(bottom9, "mstadium", "Main Stadium (Japan)", {.input_port_list = mstadium_ports}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default. Without extern, no other
// source file could link to this table.
extern const GameTable bottom9_games{games};

}  // namespace vesk
