// Konami's Gang Busters, Crime Fighters and Aliens boards (1988-1990): a KONAMI CPU whose line
// instructions choose its program bank, the K052109 tiles and K051960 sprites, and a Z80 with a
// YM2151 and one K007232. A switch lays the palette RAM over some work RAM: Gang Busters' at
// 0x5800, the others' at the bottom of the address space, Crime Fighters' through the same lines
// as its bank.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k007232.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Describes three related boards to the emulator. Each board's construct function starts from
// construct_board, then adds its own memory maps, reset function, video callbacks and sound chips,
// and the game records at the end tie these to input ports and ROMs. At run time the main
// program's register writes and line changes choose the ROM bank and set the palette switch in the
// shared board struct, which the banked RAM handlers consult on each access. The tile and sprite
// callbacks turn raw attribute bytes into codes, colours and priorities for the video_update
// functions. Reset has to point paletteram at its storage before the program touches a colour.
constexpr int main_clock = 3'000'000;
constexpr int sound_clock = 3'579'545;
constexpr int sound_cpu = 1;

// State shared by the three machines. Gang Busters switches the whole 0x800 bytes of ram, while
// the other two reach just the first 0x400 through banked_ram_r and banked_ram_w.
struct {
    bool palette_selected = false;
    bool layer_b_below = false;  // Gang Busters: layer B, not A, is the opaque one at the back
    u8 ram[0x800]{};             // behind the palette
    u8 palette[0x400]{};         // Crime Fighters' and Aliens'
} board;

void machine_start_board() {
    // Lists every field of the struct by hand, so a field added to board must be added here too.
    start_state("crimfght", board, board.palette_selected, board.layer_b_below, board.ram,
                board.palette);
}

// On a Z80 in interrupt mode 0, 0xff is the opcode RST 38h, the same address that mode 1 jumps to.
// Crime Fighters and Aliens send commands this way; Gang Busters has separate latch and trigger
// addresses instead.
constexpr SoundCommand board_command{.cpu = sound_cpu, .vector = 0xff};

// Reorders both graphics regions in place, so it must run once per load: a second pass would
// shuffle data already in order. That is why it hangs on the game records and not on the reset
// functions.
void init_board() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// RAM, or with the switch the palette, at `palette` of `size` bytes.
template <u32 Size>
u8 banked_ram_r(u32 offset) {
    // Reads and writes test the same flag, so a byte written with the switch one way is not seen
    // with it the other way, and neither store disturbs the other. The remainder keeps the index
    // inside the window.
    return board.palette_selected ? paletteram[offset % Size] : board.ram[offset % Size];
}

// The write side of the window. Size is 0x800 for Gang Busters and 0x400 for the others, which at
// two bytes a colour gives the 1024 and 512 colours their construct functions ask for.
template <u32 Size>
void banked_ram_w(u32 offset, u8 data) {
    if (board.palette_selected) {
        // Palette bytes go through the handler and not straight into paletteram, because the
        // colour shown has to be worked out again from the big-endian pair.
        paletteram_xBBBBBGGGGGRRRRR_be_w(offset % Size, data);
    } else {
        // Plain RAM needs no further work, and the colours on screen stay as they are.
        board.ram[offset % Size] = data;
    }
}

// The low nibble of the chip's port is channel 0's volume on the first output, the high nibble
// channel 1's on the second.
void volume_low_first(int data) {
    // Multiplying by 0x11 copies the nibble into both halves of the byte, so 0 to 15 spreads
    // evenly over 0 to 255. A port value of 0x5a gives channel 0 a volume of 0xaa and channel 1 a
    // volume of 0x55.
    K007232_set_volume(0, 0, u8(bits(data, 0, 4) * 0x11), 0);
    K007232_set_volume(0, 1, 0, u8(bits(data, 4, 4) * 0x11));
}

// --- Gang Busters -------------------------------------------------------------------------------

void gbusters_banking(int lines) {
    // Four bits reach sixteen banks of 8 KB, from 0x10000 to 0x2ffff, so the highest bank ends
    // just where the palette begins at 0x30000. Lines of 3 select 0x16000.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + bits(lines, 0, 4) * 0x2000u);
}

// Its palette lies in the program's region, past the banks.
void machine_start_gbusters() {
    // The common state comes first; the palette is then added by itself because it lives outside
    // the board struct. Its 0x800 bytes fill the end of the 0x30800-byte region.
    machine_start_board();
    state_save_add_u8("gbusters", 0, "palette", region_base(REGION_TYPE_CPU1) + 0x30000, 0x800);
}

// Runs at each reset, and can be repeated without harm: the copy's source at 0x10000 is never its
// destination, and the other two steps store the same pointers again.
void machine_init_gbusters() {
    konami_line_control_callback = gbusters_banking;
    u8* const rom = region_base(REGION_TYPE_CPU1);
    // Makes banks 4 to 7 read the same as banks 0 to 3, whatever was loaded there.
    std::copy_n(rom + 0x10000, 0x8000, rom + 0x18000);
    // This offset and the size saved in machine_start_gbusters belong together; moving one without
    // the other would save the wrong bytes.
    paletteram = rom + 0x30000;
}

// Bit 0 works upside down compared with the other boards: clear selects the palette, set selects
// the work RAM. A write of 0x08 therefore opens the palette and puts layer B at the back.
void gbusters_1f80_w(u32, u8 data) {
    board.palette_selected = !bit(data, 0);
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 2));
    board.layer_b_below = bit(data, 3);
    if (data & 0xf8) error_log_printf("%04x: (ccount) write %02x\n", activecpu_get_pc_byte(), data);
}

// The same line is driven by bit 6 of the CPU's lines on Crime Fighters and by bit 6 of the coin
// register on Aliens.
void gbusters_1f98_w(u32, u8 data) { K052109_set_RMRD_line(bit(data, 0)); }

void gbusters_unknown_w(u32, u8 data) {
    // Logs the write with the program counter and changes nothing.
    error_log_printf("%04x: write %02x to 0x1f9c\n", activecpu_get_pc_byte(), data);
}

void gbusters_snd_bankswitch_w(u32, u8 data) {
    // Each channel picks its own 0x20000-byte half of the 0x40000 bytes of samples: bit 0 for the
    // first channel, bit 2 for the second. A value of 0x04 moves the second channel alone to the
    // upper half.
    K007232_set_bank(0, bit(data, 0) * 0x20000u, bit(data, 2) * 0x20000u);
}

// First colour of each layer, indexed by the tile's layer number. With eight colours apiece the
// layers take 48-55, 0-7 and 16-23, which leaves 32-47 to the sprites.
constexpr u32 gbusters_colors[3] = {48, 0, 16};  // F, A, B

// Splits the attribute byte between code and colour. The code has to be built first, because the
// second statement overwrites the colour it reads. An attribute of 0x35 adds 0x500 and 0x200 to
// the code, and on layer A leaves colour 1.
void gbusters_tile_callback(K052109Tile& tile) {
    // Attribute bits 0, 2 and 3 become code bits 8, 10 and 11. Bit 1 is masked out and bit 4 takes
    // its place as code bit 9; the bank starts at bit 12.
    tile.code |= (tile.color & 0x0d) << 8 | (tile.color & 0x10) << 5 | u32(tile.bank) << 12;
    tile.color = gbusters_colors[tile.layer % 3] + ((tile.color & 0xe0) >> 5);
}

// Priority is taken before the colour is overwritten. A raw colour of 0x2a gives priority 2 and
// colour 42.
void gbusters_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = bits(sprite.color, 4, 2);
    sprite.color = 32 + (sprite.color & 0x0f);
}

// Sprites of priorities 1 and 3 are not drawn.
void video_update_gbusters(Bitmap* bitmap, const Rectangle* clip) {
    // Brings the tilemaps up to date with video RAM and registers, so it comes before the first
    // draw.
    K052109_tilemap_update();
    // Layers A and B are numbers 1 and 2, so 3 - back below always names the other one.
    const int back = board.layer_b_below ? 2 : 1;
    // Drawn without transparency, the back layer covers whatever the last frame left, and no
    // separate clear is needed.
    K052109_tilemap_draw(bitmap, clip, back, TILEMAP_IGNORE_TRANSPARENCY, 0);
    // Priority 2 sprites go in between the two scrolling layers, so the front one can hide them.
    // Priority 0 sprites follow over both, and just the fixed layer covers those.
    K051960_sprites_draw(bitmap, clip, 2, 2);
    K052109_tilemap_draw(bitmap, clip, 3 - back, 0, 0);
    K051960_sprites_draw(bitmap, clip, 0, 0);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 0);
}

// clang-format off
constexpr MapRow<u8> gbusters_map[] = {
    {0x1f80, 0x1f80, {},               gbusters_1f80_w},
    {0x1f84, 0x1f84, {},               sound_latch_w},
    {0x1f88, 0x1f88, {},               sound_irq_trigger_w},
    {0x1f8c, 0x1f8c, {},               watchdog_kick_w},
    {0x1f90, 0x1f90, in_port_3_r,      {}},
    {0x1f91, 0x1f91, in_port_4_r,      {}},
    {0x1f92, 0x1f92, in_port_5_r,      {}},
    {0x1f93, 0x1f93, in_port_2_r,      {}},
    {0x1f94, 0x1f94, in_port_0_r,      {}},
    {0x1f95, 0x1f95, in_port_1_r,      {}},
    {0x1f98, 0x1f98, {},               gbusters_1f98_w},
    {0x1f9c, 0x1f9c, {},               gbusters_unknown_w},
    {0x0000, 0x3fff, K052109_051960_r, K052109_051960_w},
    {0x4000, 0x57ff, HANDLER_RAM,      HANDLER_RAM},
    {0x5800, 0x5fff, banked_ram_r<0x800>, banked_ram_w<0x800>},
    {0x6000, 0x7fff, HANDLER_BANK1,    HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

constexpr MapRow<u8> gbusters_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r, {}},
    {0xb000, 0xb00d, K007232_read_0_r, K007232_write_0_w},
    {0xc000, 0xc000, {}, YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
    {0xf000, 0xf000, {}, gbusters_snd_bankswitch_w},
};

constexpr YM2151Interface gbusters_ym2151{
    .num = 1, .baseclock = sound_clock, .mixing_level = {stereo_levels(60, 60)}};

// Uses the common volume callback, where the other two boards install volume_low_first.
constexpr K007232Interface gbusters_k007232{.num_chips = 1,
                                            .bank = {REGION_TYPE_SOUND1},
                                            .volume = {level_pair(30, 30)},
                                            .portwritehandler = {k007232_volume_callback<0>}};

// The part common to the three machines. It must be called first: the callers look up the CPUs by
// the names given here and may replace the start function it sets.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_KONAMI, main_clock);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock);
    md.machine_start_fn = machine_start_board;
    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
}

// Replaces the common start function with one that also saves the palette inside the program
// region. The visible area is 288 by 224 pixels, which the game record turns by 90 degrees.
void construct_gbusters(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(gbusters_map).vblank_irq(k052109_interrupt);
    mdesc_find_cpu(md, "sound")->memory(gbusters_sound_map);
    md.machine_start_fn = machine_start_gbusters;
    md.machine_reset_fn = machine_init_gbusters;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, k052109_k051960_start<gbusters_tile_callback, gbusters_sprite_callback>,
                    video_update_gbusters);
    mdesc_add_sound(md, "ym", gbusters_ym2151);
    mdesc_add_sound(md, "k007232", gbusters_k007232);
}

// --- Crime Fighters -----------------------------------------------------------------------------

void crimfght_banking(int lines) {
    // One set of lines carries the palette switch, the tile chip's RMRD line and the bank, so each
    // change of bank restates the other two as well. Lines of 0x25 select the palette and the bank
    // at 0x1a000.
    board.palette_selected = bit(lines, 5);
    K052109_set_RMRD_line(bit(lines, 6));
    bank_select(2, REGION_TYPE_CPU1, 0x10000 + bits(lines, 0, 4) * 0x2000u);
}

// Bank 0 is selected here so that the window at 0x6000 is valid before the program first sets its
// lines. The palette is inside board, so machine_start_board already saves it.
void machine_init_crimfght() {
    bank_select(2, REGION_TYPE_CPU1, 0x10000);
    konami_line_control_callback = crimfght_banking;
    paletteram = board.palette;
}

// The program waits for a flag at the address that 0x0414 holds: the CPU may as well sleep until
// its next interrupt.
u8 crimfght_speedup_r(u32) {
    // Works on the region's bytes at CPU addresses, so it depends on RAM writes to 0x0414 and
    // 0x0415 landing in that region.
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
    const u32 address = u32(rom[0x0414]) << 8 | rom[0x0415];
    // Both bytes of the flag must still be 0xff. If 0x0414 and 0x0415 hold 0x04 and 0x20, the test
    // looks at 0x0420 and 0x0421. Adding one before the bounds check covers the second byte too.
    if (address + 1 < rom.size() && rom[address] == 0xff && rom[address + 1] == 0xff) {
        cpu_spinuntil_int();
    }
    // The program gets the byte a plain RAM read would give, whether or not the CPU was put to
    // sleep. The low byte at 0x0415 is read through the ordinary RAM row.
    return rom[0x0414];
}

void crimfght_coin_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// Called from the YM2151's output port. Here bit 1 moves the first channel and bit 0 the second,
// so a value of 0x02 puts the first channel alone in the upper half of the samples.
void k007232_bank_w(u32, u8 data) {
    K007232_set_bank(0, bit(data, 1) * 0x20000u, bit(data, 0) * 0x20000u);
}

// Four colours to a layer, 0 to 11 in all, with the sprites at 16 to 31. At 16 pens a colour this
// fits the palette of 512. Aliens uses the same table.
constexpr u32 crimfght_colors[3] = {0, 4, 8};  // F, A, B

// Bit 5 of the attribute flips the tile, bits 0-4 extend the code and bits 6-7 pick the colour. An
// attribute of 0xa3 on layer A gives a flipped tile, 0x300 added to the code, and colour 6.
void crimfght_tile_callback(K052109Tile& tile) {
    if (bit(tile.color, 5)) tile.flags = TILEINFO_FLIP_X;
    tile.code |= (tile.color & 0x1f) << 8 | u32(tile.bank) << 13;
    tile.color = crimfght_colors[tile.layer % 3] + ((tile.color & 0xc0) >> 6);
}

// By bits 4-6 of the colour.
constexpr u32 crimfght_priorities[8] = {1, 0, 3, 0, 2, 0, 0, 0};

// The table turns three colour bits into a drawing pass. A raw colour of 0x45 looks up entry 4,
// giving priority 2 and colour 21. Entry 2 gives priority 3, which no pass draws, so such a sprite
// stays hidden.
void crimfght_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = crimfght_priorities[bits(sprite.color, 4, 3)];
    sprite.color = 16 + (sprite.color & 0x0f);
}

// Paints from back to front, with a sprite pass after each layer; the order of the calls is the
// whole of the priority scheme. Layer A is opaque and so also clears the frame.
void video_update_crimfght(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    K052109_tilemap_draw(bitmap, clip, 1, TILEMAP_IGNORE_TRANSPARENCY, 0);
    K051960_sprites_draw(bitmap, clip, 2, 2);
    K052109_tilemap_draw(bitmap, clip, 2, 0, 0);
    K051960_sprites_draw(bitmap, clip, 1, 1);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 0);
    K051960_sprites_draw(bitmap, clip, 0, 0);
}

// clang-format off
constexpr MapRow<u8> crimfght_map[] = {
    {0x0000, 0x03ff, banked_ram_r<0x400>, banked_ram_w<0x400>},
    {0x0414, 0x0414, crimfght_speedup_r,  HANDLER_RAM},
    {0x0400, 0x1fff, HANDLER_RAM,         HANDLER_RAM},
    {0x3f80, 0x3f80, in_port_7_r,         {}},
    {0x3f81, 0x3f81, in_port_3_r,         {}},
    {0x3f82, 0x3f82, in_port_4_r,         {}},
    {0x3f83, 0x3f83, in_port_1_r,         {}},
    {0x3f84, 0x3f84, in_port_2_r,         {}},
    {0x3f85, 0x3f85, in_port_5_r,         {}},
    {0x3f86, 0x3f86, in_port_6_r,         {}},
    {0x3f87, 0x3f87, in_port_0_r,         {}},
    {0x3f88, 0x3f88, watchdog_kick_r,     crimfght_coin_w},
    {0x3f8c, 0x3f8c, {},                  command_w<board_command>},
    {0x2000, 0x5fff, K052109_051960_r,    K052109_051960_w},
    {0x6000, 0x7fff, HANDLER_BANK2,       HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// Serves both Crime Fighters and Aliens. It has no address for the sample bank, which comes from
// the YM2151's port instead.
constexpr MapRow<u8> k007232_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0xa000, 0xa000, {},                YM2151_select_0_w},
    {0xa001, 0xa001, YM2151_status_0_r, YM2151_data_0_w},
    {0xc000, 0xc000, sound_latch_r,     {}},
    {0xe000, 0xe00d, K007232_read_0_r,  K007232_write_0_w},
};
// clang-format on

// The YM2151's port banks the samples, which the Aliens board plays louder.
template <int Level>
constexpr YM2151Interface banking_ym2151{.num = 1,
                                         .baseclock = sound_clock,
                                         .mixing_level = {stereo_levels(Level, Level)},
                                         .port_write = {k007232_bank_w}};

constexpr K007232Interface k007232_low_first{.num_chips = 1,
                                             .bank = {REGION_TYPE_SOUND1},
                                             .volume = {level_pair(20, 20)},
                                             .portwritehandler = {volume_low_first}};

// In the main map the single-address rows stand ahead of the wide K052109 row that overlaps them,
// and 0x0414 ahead of the work RAM; that order must be kept for the registers to be reached.
void construct_crimfght(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(crimfght_map).vblank_irq(gen_irq0_hold);
    mdesc_find_cpu(md, "sound")->memory(k007232_sound_map);
    md.machine_reset_fn = machine_init_crimfght;
    // Sixteen pixels wider than the other two boards: 104 to 407 is 304 pixels.
    mdesc_set_screen(md, 512, 256, {104, 407, 16, 239});
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, k052109_k051960_start<crimfght_tile_callback, crimfght_sprite_callback>,
                    video_update_crimfght);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", banking_ym2151<50>);
    mdesc_add_sound(md, "k007232", k007232_low_first);
}

// --- Aliens -------------------------------------------------------------------------------------

void aliens_banking(int lines) {
    const u32 base = bit(lines, 4) ? 0x10000 : 0x18000;
    bank_select(1, REGION_TYPE_CPU1, base + bits(lines, 0, 4) * 0x2000u);
}

// The starting bank is the one that lines of 0x10 would select, not the one for lines of 0.
void machine_init_aliens() {
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
    konami_line_control_callback = aliens_banking;
    paletteram = board.palette;
}

// The palette switch and RMRD line share this register with the coin counters, so here they change
// through a memory write and not with the bank. Reading the same address kicks the watchdog.
void aliens_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board.palette_selected = bit(data, 5);
    K052109_set_RMRD_line(bit(data, 6));
}

// The sprite chip decides whether a vertical blank reaches the CPU; while its enable is off, the
// frame passes with no interrupt.
void aliens_interrupt() {
    if (K051960_is_IRQ_enabled()) generate_interrupt(0, LINE_HOLD);
}

// Six attribute bits go into the code, so the bank starts at bit 14, and no bit is left for
// flipping. An attribute of 0x85 adds 0x500 to the code and on layer B gives colour 10.
void aliens_tile_callback(K052109Tile& tile) {
    tile.code |= (tile.color & 0x3f) << 8 | u32(tile.bank) << 14;
    tile.color = crimfght_colors[tile.layer % 3] + ((tile.color & 0xc0) >> 6);
}

// The codes of `priority_map` that hide the sprite, by its colour's bits 4-6.
constexpr u32 aliens_sprite_masks[8] = {0xf0, 0x00, 0xfe, 0xee, 0xfc, 0xcc, 0xfe, 0xee};

// Here priority is a mask and not a rank: bit n hides the sprite where priority_map holds n. A raw
// colour of 0xd3 picks mask 0xcc, whose bits 2, 3, 6 and 7 are the codes containing layer B's 2,
// so B hides the sprite but A and F do not. It also adds 0x2000 to the code and leaves colour 19.
// The colour must be replaced last, as the mask and code come from its raw value.
void aliens_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = aliens_sprite_masks[bits(sprite.color, 4, 3)];
    sprite.code |= (sprite.color & 0x80) << 6;
    sprite.color = 16 + (sprite.color & 0x0f);
    sprite.shadow = false;
}

void video_update_aliens(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    // Codes from the last frame would go on hiding sprites, so the map is cleared before the
    // layers mark it.
    bitmap_fill(priority_map, 0, clip);
    // Layer A is drawn with transparency here, so its gaps show this fill, the first pen of layer
    // A's colours, number 64. Those gaps keep code 0, where even a sprite with mask 0xfe is
    // visible.
    bitmap_fill(bitmap, Machine->pens[16 * crimfght_colors[1]], clip);
    // The layers leave 1, 2 and 4 in priority_map, one bit each, so that overlaps can be told
    // apart by the sprite masks.
    K052109_tilemap_draw(bitmap, clip, 1, 0, 1);
    K052109_tilemap_draw(bitmap, clip, 2, 0, 2);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 4);
    // The sprites come last and in one pass, because their masks are tested against the codes the
    // layers have just written.
    K051960_sprites_draw(bitmap, clip, -1, -1);
}

// clang-format off
constexpr MapRow<u8> aliens_map[] = {
    {0x0000, 0x03ff, banked_ram_r<0x400>, banked_ram_w<0x400>},
    {0x0400, 0x1fff, HANDLER_RAM,         HANDLER_RAM},
    {0x2000, 0x3fff, HANDLER_BANK1,       HANDLER_ROM},
    {0x5f80, 0x5f80, in_port_2_r,         {}},
    {0x5f81, 0x5f81, in_port_3_r,         {}},
    {0x5f82, 0x5f82, in_port_4_r,         {}},
    {0x5f83, 0x5f83, in_port_1_r,         {}},
    {0x5f84, 0x5f84, in_port_0_r,         {}},
    {0x5f88, 0x5f88, watchdog_kick_r,     aliens_coin_counter_w},
    {0x5f8c, 0x5f8c, {},                  command_w<board_command>},
    {0x4000, 0x7fff, K052109_051960_r,    K052109_051960_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

void construct_aliens(MachineDescription& md) {
    // Differs from Crime Fighters in where the hardware sits in the main map: the bank window is
    // at 0x2000 and the video chips are at 0x4000. The sound side is shared but for the YM2151's
    // level.
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(aliens_map).vblank_irq(aliens_interrupt);
    mdesc_find_cpu(md, "sound")->memory(k007232_sound_map);
    md.machine_reset_fn = machine_init_aliens;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, k052109_k051960_start<aliens_tile_callback, aliens_sprite_callback>,
                    video_update_aliens);
    mdesc_add_sound(md, "ym", banking_ym2151<60>);
    mdesc_add_sound(md, "k007232", k007232_low_first);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto normal_difficulty =
    dip_field(0x60, "Difficulty",
              {{3, "Easy"}, {2, "Normal", is_default}, {1, "Difficult"}, {0, "Very Difficult"}});

// Bits 6 and 7 are unused here because coins and starts arrive elsewhere; aliens_player puts them
// on those two bits.
constexpr auto stick_and_two_buttons(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// The order of the joined ports is the number each in_port handler reads: switches 0 to 2, system
// 3, players 4 and 5. A port inserted in the middle would shift every later one away from its
// address in the map.
constexpr auto gbusters_ports = join(
    konami_coinage_free_play_port,
    port(
        dip_field(0x03, "Lives", {{3, "2"}, {2, "3", is_default}, {1, "5"}, {0, "7"}}),
        dip(0x04, "Bullets", {{0x04, "50", is_default}, {0x00, "60"}}),
        dip_field(
            0x18, "Bonus Life",
            {{3, "50k, 200k & 400k"}, {2, "70k, 250k & 500k", is_default}, {1, "50k"}, {0, "70k"}}),
        normal_difficulty, konami_demo_sounds),
    port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(), service_mode(0x04),
         unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED)),
    konami_system_port, stick_and_two_buttons(1), stick_and_two_buttons(2));

// Comes last in both Crime Fighters port lists, after three switch ports and four players, and is
// therefore port 7, read at 0x3f80.
constexpr auto crimfght_system_port = port(
    active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
    active_low(0x08, IPT_COIN4), active_low(0x10, IPT_SERVICE1), active_low(0x20, IPT_SERVICE2),
    active_low(0x40, IPT_SERVICE3), active_low(0x80, IPT_SERVICE4));

// Takes the coinage port as an argument, since that is where the four-player and two-player sets
// differ. In the dip_field lists the values count within the field, so 2 under mask 0x60 means
// 0x40, whereas dip gives the bits in place. The service switch is off at 0 and on at 0x04.
constexpr auto crimfght_switches_of(const auto& coinage) {
    return join(
        coinage,
        port(unknown_switches<0x1f>(),
             dip_field(
                 0x60, "Difficulty",
                 {{3, "Easy"}, {2, "Normal", is_default}, {1, "Difficult"}, {0, "Very difficult"}}),
             konami_demo_sounds),
        port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(),
             dip(0x04, "Service Mode", {{0x00, "Off", is_default}, {0x04, "On"}}),
             unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED)));
}

constexpr auto crimfght_ports =
    join(crimfght_switches_of(port(konami_coinage_known(0x0f, "Coinage", "1 Coin/99 Credits"),
                                   active_low(0xf0, IPT_UNUSED))),
         stick_and_two_buttons(1), stick_and_two_buttons(2), stick_and_two_buttons(3),
         stick_and_two_buttons(4), crimfght_system_port);

// The two-player sets: "Lives" and others lie on bits of port 1 that are not known.
constexpr auto crimfgtj_ports =
    join(crimfght_switches_of(konami_coinage_free_play_port), stick_and_two_buttons(1),
         stick_and_two_buttons(2), stick_and_two_buttons(3), stick_and_two_buttons(4),
         crimfght_system_port);

// Each player's coin and start share the port with the stick, so this board has no system port;
// the third coin sits among the switches on port 2.
constexpr auto aliens_player(int player, u32 coin, u32 start) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0x40, coin), active_low(0x80, start));
}

constexpr auto aliens_ports = join(
    konami_coinage_free_play_port,
    port(dip_field(0x03, "Lives", {{3, "1"}, {2, "2", is_default}, {1, "3"}, {0, "5"}}),
         unknown_switches<0x1c>(),
         dip_field(0x60, "Difficulty",
                   {{3, "Unknown"}, {2, "Normal", is_default}, {1, "Unknown"}, {0, "Unknown"}}),
         konami_demo_sounds),
    port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(), service_mode(0x04),
         unknown_switches<0x08>(), active_low(0x10, IPT_COIN3), active_low(0xe0, IPT_UNUSED)),
    aliens_player(1, IPT_COIN1, IPT_START1), aliens_player(2, IPT_COIN2, IPT_START2));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program at 0x8000, then the banks.
constexpr auto program(u32 region_length, u32 banks_length) {
    // The region length is given separately because it may exceed the ROMs. Nothing is loaded
    // below 0x8000, where the CPU sees RAM, video chips and, on Crime Fighters and Gang Busters,
    // the bank window.
    return join(rom_region(REGION_TYPE_CPU1, region_length), rom_load("", 0x8000, 0x8000),
                rom_load("", 0x10000, banks_length));
}

constexpr auto sound_program = join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000));

// The region is 0x800 bytes longer than its ROMs need, and that tail is the palette.
constexpr auto gbusters_roms =
    unnamed(join(program(0x30800, 0x20000), sound_program, rom_image(REGION_TYPE_GFX1, "", 0x80000),
                 rom_image(REGION_TYPE_GFX2, "", 0x80000), rom_image(REGION_TYPE_PROMS, "", 0x100),
                 rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

// 0x18000 bytes make twelve banks of 8 KB, numbered 0 to 11.
constexpr auto crimfght_roms =
    unnamed(join(program(0x28000, 0x18000), sound_program, rom_image(REGION_TYPE_GFX1, "", 0x80000),
                 rom_image(REGION_TYPE_GFX2, "", 0x100000), rom_image(REGION_TYPE_PROMS, "", 0x100),
                 rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

constexpr auto aliens_roms = unnamed(
    join(program(0x38000, 0x28000), sound_program, rom_image(REGION_TYPE_GFX1, "", 0x200000),
         rom_image(REGION_TYPE_GFX2, "", 0x200000), rom_image(REGION_TYPE_PROMS, "", 0x100),
         rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord gbusters{"gbusters",     "",
                              "1988",         "Gang Busters",
                              "Konami",       construct_gbusters,
                              gbusters_ports, gbusters_roms,
                              ORIENT_ROT90,   init_board};
constexpr GameRecord crimfght{"crimfght",     "",
                              "1989",         "Crime Fighters (US 4 players)",
                              "Konami",       construct_crimfght,
                              crimfght_ports, crimfght_roms,
                              ORIENT_ROT0,    init_board};

constexpr GameRecord aliens{"aliens",     "",
                            "1990",       "Aliens (World set 1)",
                            "Konami",     construct_aliens,
                            aliens_ports, aliens_roms,
                            ORIENT_ROT0,  init_board};

// A clone takes its parent's machine, ROM layout and setup; the two-player Crime Fighters sets
// override the input ports alone.
constexpr GameRecord games[] = {
    gbusters,
    clone_of(gbusters, "crazycop", "Crazy Cop (Japan)"),
    crimfght,
    clone_of(crimfght, "crimfgt2", "Crime Fighters (World 2 Players)",
             {.input_port_list = crimfgtj_ports}),
    clone_of(crimfght, "crimfgtj", "Crime Fighters (Japan 2 Players)",
             {.input_port_list = crimfgtj_ports}),
    aliens,
    clone_of(aliens, "aliens2", "Aliens (World set 2)"),
    clone_of(aliens, "aliensu", "Aliens (US)"),
    clone_of(aliens, "aliensj", "Aliens (Japan)"),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets other source
// files refer to the table, while the rest stays private to the unnamed namespace.
extern const GameTable crimfght_games{games};

}  // namespace vesk
