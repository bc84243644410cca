// Konami's The Simpsons and Vendetta boards, 1991: a KONAMI CPU whose 64 KB are windows (banked
// program ROM, and video windows that show the K052109, the palette or the sprite RAM by a latch),
// the K052109's three layers, the K053246/K053247 sprites and the K053251 that orders and colours
// them, its settings in a serial EEPROM; a Z80 with a YM2151 and a K053260, through which the CPUs
// talk. Vendetta adds the K054000's collision tests.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k053260.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/k054000.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"
#include "drivers/konami/tmnt_board.h"

namespace vesk {
namespace {

// The index follows the order in construct_board, which adds the main CPU first (0) and the sound
// CPU second (1).
constexpr int sound_cpu = 1;

// State shared by the handlers of both boards. start_state registers every field, so a new field
// that must survive a saved state has to be added to that call as well.
struct {
    // Two bytes for each of the 2048 colours that construct_board asks for.
    std::array<u8, 0x1000> palette{};
    // Behind The Simpsons' window at 0x3000-0x3fff while bit 1 of video_bank is set; Vendetta's
    // handlers do not use it.
    std::array<u8, 0x1000> extra_ram{};
    // On The Simpsons bit 0 switches the window at 0x0000 and bit 1 the one at 0x2000. On Vendetta
    // bit 0 switches both of its windows at once.
    u8 video_bank = 0;
    bool irq_enabled = false;  // The Simpsons' FIRQ, Vendetta's IRQ
    // Used while sound is off, when the two sound_r handlers make up a reply from it.
    u8 sound_status = 0;
} board;

// SoundStatus seeds the made-up sound reply: The Simpsons starts from 0x80, whose top bit
// simpsons_sound_r keeps, and Vendetta from 0.
template <u8 SoundStatus>
void machine_start() {
    start_state("simpsons", board, board.palette, board.extra_ram, board.video_bank,
                board.irq_enabled, board.sound_status);
    board.sound_status = SoundStatus;
    // The shared palette helper that palette_w calls has to store into this array, since palette_r
    // reads it and the saved state holds it.
    paletteram = board.palette.data();
    tmnt_board_start(sound_cpu);
}

// --- Video --------------------------------------------------------------------------------------

void simpsons_tile_callback(K052109Tile& tile) {
    // Six colour bits extend the tile code from bit 8 and the bank goes on from bit 14. With
    // colour 0xc5 and bank 1, the code gains 0x0500 and 0x4000, and the top two bits leave 3 to
    // add to the layer's colour base.
    tile.code |= ((tile.color & 0x3f) << 8) | u32(tile.bank) << 14;
    // This overwrites the attribute, so the code has to be taken from it first.
    tile.color =
        u32(wrapped(tmnt_video.layer_colorbase, u32(tile.layer))) + ((tile.color & 0xc0) >> 6);
}

// The same attribute byte as The Simpsons', with its code bits in another order: bits 0-1 go to
// 8-9, bits 4-5 to 10-11 and bits 2-3 to 12-13. Colour 0x94 therefore adds 0x0400 and 0x1000 to
// the code and 2 to the layer's colour base.
void vendetta_tile_callback(K052109Tile& tile) {
    const u32 color = tile.color;
    tile.code |= ((color & 0x03) << 8) | ((color & 0x30) << 6) | ((color & 0x0c) << 10) |
                 u32(tile.bank) << 14;
    tile.color = u32(wrapped(tmnt_video.layer_colorbase, u32(tile.layer))) + ((color & 0xc0) >> 6);
}

// ClassBits picks the five priority bits out of the sprite's colour word and Shift brings them
// down to bits 1-5, so the priority is an even number from 0 to 62. On The Simpsons (0x0f80, 6)
// the word 0x0185 gives priority 6 and colour 5.
template <u32 ClassBits, int Shift>
void sprite_callback(KonamiSprite& sprite) {
    // The priority comes first, because the next statement replaces the word that holds it.
    sprite.priority =
        k053251_sprite_mask(int((sprite.color & ClassBits) >> Shift), tmnt_video.layers);
    sprite.color = u32(tmnt_video.sprite_colorbase) + (sprite.color & 0x1f);
}

// Both boards start the same chips and differ in their callbacks and in Dy, 23 for The Simpsons
// and 6 for Vendetta. If the K052109 fails to start, the && skips the sprite chip and the failure
// is returned.
template <K052109TileCallback Tiles, KonamiSpriteCallback Sprites, int Dy>
bool video_start() {
    K053251_vh_start();
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, Tiles) &&
           K053247_vh_start(REGION_TYPE_GFX2, 53, Dy, 0, 1, 2, 3, Sprites);
}

// The Simpsons fills the screen with the background's pen 0 and draws every layer clear where
// its pen 0 is; Vendetta draws the back layer whole.
template <bool BackLayerOpaque>
void video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The mixer's settings go first: the tile callbacks take their colour bases from tmnt_video,
    // and the tilemap update after this may call them.
    tmnt_k053251_layers({.colors = {2, 3, 4}, .priorities = {2, 3, 4}});
    K052109_tilemap_update();
    // A colour is 16 pens wide, so a background base of 3 fills with pen 48. Vendetta needs no
    // fill, as its back layer covers the picture.
    if (!BackLayerOpaque) bitmap_fill(bitmap, u32(16 * tmnt_video.bg_colorbase), clip);
    tmnt_draw_sorted_layers(bitmap, clip, BackLayerOpaque ? TILEMAP_IGNORE_TRANSPARENCY : 0);
    // Sprites go last, since the mask from sprite_callback tells which of the layers already drawn
    // hide them.
    K053247_sprites_draw(bitmap, clip);
}

// --- The main CPU's windows ---------------------------------------------------------------------

// The program ROMs are four of 128 KB, each a run of sixteen banks; the last holds only twelve
// from 0x70000, its final four lying at 0x8000, where its last 32 KB are loaded.
void simpsons_banking(int lines) {
    const u32 rom = u32(lines) >> 4 & 0x0f, bank = u32(lines) & 0x0f;
    if (rom > 3) {
        error_log_printf("PC = %04x : Unknown bank selected (%02x)\n", activecpu_get_pc_byte(),
                         lines);
        // An unknown ROM number shows the start of the region, where vendetta_banking keeps the
        // bank it had.
        bank_select(1, REGION_TYPE_CPU1, 0);
        return;
    }
    u32 offset = 0x10000 + rom * 0x20000 + bank * 0x2000;
    // ROM 3's bank 11 is at 0x86000 and stays there. Its bank 12 comes to 0x88000 and becomes
    // 0x8000, and bank 15 becomes 0xe000, so the last four banks show the same bytes as the fixed
    // window.
    if (offset >= 0x88000) offset -= 0x80000;
    bank_select(1, REGION_TYPE_CPU1, offset);
}

// Two bytes a colour, the high one first.
u8 palette_r(u32 offset) { return board.palette[offset % board.palette.size()]; }

// The big-endian word holds five bits each of blue, green and red below an unused top bit, so the
// bytes 0x7c, 0x00 are full blue. Going through the helper, and not storing directly, is what
// makes the colour change on the screen.
void palette_w(u32 offset, u8 data) {
    paletteram_xBBBBBGGGGGRRRRR_be_w(offset % board.palette.size(), data);
}

// The first 4 KB of the address space. The K052109 begins at address 0 too, so the offset needs no
// correction here.
u8 simpsons_bank3_r(u32 offset) {
    return bit(board.video_bank, 0) ? palette_r(offset) : K052109_r(offset);
}

// Decoded by the same latch bit as the read, so the program reads back what it wrote while the
// latch stays the same.
void simpsons_bank3_w(u32 offset, u8 data) {
    bit(board.video_bank, 0) ? palette_w(offset, data) : K052109_w(offset, data);
}

// Bit 1 of the latch replaces all 8 KB: the sprite RAM in the lower half, the extra RAM in the
// upper.
u8 simpsons_bank4_r(u32 offset) {
    // Offsets count from the window's start at 0x2000, while the chip's own addresses count from
    // 0.
    if (!bit(board.video_bank, 1)) return K052109_r(offset + 0x2000);
    if (offset < 0x1000) return K053247_r(offset);
    // Offsets here run from 0x1000 to 0x1fff and the modulo brings them to the array's start:
    // address 0x3010 is offset 0x1010, which is byte 0x10.
    return board.extra_ram[offset % board.extra_ram.size()];
}

// Has to split the window exactly as simpsons_bank4_r does, or a write would land in a different
// chip from the one read back.
void simpsons_bank4_w(u32 offset, u8 data) {
    if (!bit(board.video_bank, 1)) {
        K052109_w(offset + 0x2000, data);
    } else if (offset < 0x1000) {
        K053247_w(offset, data);
    } else {
        board.extra_ram[offset % board.extra_ram.size()] = data;
    }
}

// --- The main CPU's ports -----------------------------------------------------------------------

void simpsons_eeprom_w(u32, u8 data) {
    // A write of 0xff leaves everything as it is. Without this test it would switch both windows,
    // enable the FIRQ and move the EEPROM's lines.
    if (data == 0xff) return;
    eeprom_lines(bit(data, 7), bit(data, 3), bit(data, 4));
    // One byte carries the EEPROM's lines and the latches, so each EEPROM access also restates the
    // windows. A write of 0x07 selects the palette and the sprite RAM and enables the FIRQ.
    board.video_bank = data & 3;
    board.irq_enabled = bit(data, 2);
}

u8 simpsons_eeprom_r(u32) {
    // The EEPROM's output is bit 4, bit 5 reads as set, and bit 0 is the service switch. With the
    // output and the switch bit both 1 the value is 0x31 before the service mask, whose last
    // argument names the switch's bit.
    return u8(eeprom_service_masked(eeprom_read_bit() << 4 | 0x20 | (input_port_read(5) & 1), 1));
}

void simpsons_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    K052109_set_RMRD_line(bit(data, 3));
    // Inverted here: bit 5 clear raises the line. vendetta_5fe0_w passes the same bit straight
    // through.
    K053246_set_OBJCHA_line(!bit(data, 5));
}

// With the sound off, the low bits count up at each read, as the game expects of a sound CPU.
u8 simpsons_sound_r(u32 offset) {
    // The sound CPU's two replies are the K053260's registers 2 and 3, so addresses 0x1fc6 and
    // 0x1fc7 read those two.
    if (Machine->audio_sample_rate != 0) return K053260_read(0, 2 + (offset & 1));
    // Starting from 0x80 the status goes 0x81, 0x82, 0x83 and back to 0x80; the upper six bits
    // never change. A read of the even address returns 0 but advances the count too.
    board.sound_status = u8((board.sound_status & 0xfc) | ((board.sound_status + 1) & 3));
    return offset & 1 ? board.sound_status : 0;
}

// The FIRQ at the vertical blank for the sprites, the IRQ in the picture for the tiles.
void simpsons_irq() {
    // The map asks for two calls a frame, and the loop count tells them apart. The FIRQ needs both
    // the board's latch and the K053246 to allow it, while the IRQ depends on the K052109 alone.
    if (cpu_getiloops() == 0) {
        if (board.irq_enabled && K053246_is_IRQ_enabled()) {
            generate_interrupt(M6809_FIRQ_LINE, LINE_HOLD);
        }
    } else if (K052109_is_IRQ_enabled()) {
        generate_interrupt(M6809_IRQ_LINE, LINE_HOLD);
    }
}

// The game waits in two loops that only an interrupt ends.
u8 simpsons_speedup1_r(u32) {
    // This handler covers a byte of work RAM, so it reads the RAM behind it from the CPU's region
    // and must return that byte, whatever else it does.
    u8* const ram = region_base(REGION_TYPE_CPU1);
    if (ram[0x486a] == 0) {
        // The pointer is stored high byte first: 0x4a, 0x20 means 0x4a20. The CPU is put to sleep
        // if the word there is 0xffff, since the loop then has nothing to do until an interrupt.
        const u32 pointer = u32(ram[0x4942]) << 8 | ram[0x4943];
        const u32 length = region_length(REGION_TYPE_CPU1);
        if (pointer + 1 < length && ram[pointer] == 0xff && ram[pointer + 1] == 0xff) {
            cpu_spinuntil_int();
        }
    } else if (ram[0x486a] == 1) {
        // A flag of 1 is cleared and this read does not wait; a later read that finds it 0 may.
        // Other values are left alone.
        ram[0x486a] = 0;
    }
    return ram[0x4942];
}

// The second loop waits while 0x4856 holds 1. The value is read before the wait and returned as it
// was, so the program sees the interrupt's change at its next read.
u8 simpsons_speedup2_r(u32) {
    const u8 value = region_base(REGION_TYPE_CPU1)[0x4856];
    if (value == 1) cpu_spinuntil_int();
    return value;
}

// --- The sound CPUs, and what the two boards share ----------------------------------------------

u8 sound_interrupt_r(u32) {
    // 0xff is the Z80's opcode for RST 38h, so the interrupt goes to 0x0038 in mode 0 as it does
    // in mode 1. The line is held until the CPU takes it.
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
    return 0;
}

void simpsons_snd_bankswitch_w(u32, u8 data) {
    // Eight banks of 16 KB fill the region to its end: bank 7 is at 0x24000 and stops at 0x28000.
    // Banks 0 and 1 repeat the fixed 32 KB, and bank 2 is the one chosen at reset.
    bank_select(2, REGION_TYPE_CPU2, 0x8000 + (data & 7) * 0x4000u);
}

// Runs at each reset. The callback is shared by all users of the CPU core, so it must be set to
// this board's before the program changes banks. Offset 0x10000 is what simpsons_banking gives for
// lines of 0.
void machine_init_simpsons() {
    konami_line_control_callback = simpsons_banking;
    board.irq_enabled = false;
    board.video_bank = 0;
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
    // The sound window starts on the ROM's second 32 KB, which follows on from the fixed 32 KB
    // below it, until the program selects a bank.
    bank_select(2, REGION_TYPE_CPU2, 0x10000);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> simpsons_map[] = {
    {0x0000, 0x0fff, simpsons_bank3_r,         simpsons_bank3_w},
    {0x1f80, 0x1f80, in_port_4_r,              {}},
    {0x1f81, 0x1f81, simpsons_eeprom_r,        {}},
    {0x1f90, 0x1f90, in_port_0_r,              {}},
    {0x1f91, 0x1f91, in_port_1_r,              {}},
    {0x1f92, 0x1f92, in_port_2_r,              {}},
    {0x1f93, 0x1f93, in_port_3_r,              {}},
    {0x1fa0, 0x1fa7, {},                       K053246_w},
    {0x1fb0, 0x1fbf, {},                       K053251_w},
    {0x1fc0, 0x1fc0, {},                       simpsons_coin_counter_w},
    {0x1fc2, 0x1fc2, {},                       simpsons_eeprom_w},
    {0x1fc4, 0x1fc4, sound_interrupt_r,        {}},
    {0x1fc6, 0x1fc7, simpsons_sound_r,         K053260_0_w},
    {0x1fc8, 0x1fc9, K053246_r,                {}},
    {0x1fca, 0x1fca, watchdog_kick_r,          {}},
    {0x2000, 0x3fff, simpsons_bank4_r,         simpsons_bank4_w},
    {0x0000, 0x3fff, K052109_r,                K052109_w},
    {0x4856, 0x4856, simpsons_speedup2_r,      {}},
    {0x4942, 0x4942, simpsons_speedup1_r,      {}},
    {0x4000, 0x5fff, HANDLER_RAM,              HANDLER_RAM},
    {0x6000, 0x7fff, HANDLER_BANK1,            HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,              HANDLER_ROM},
};

// The sound CPU sees all 0x30 registers of the K053260, while the main CPU writes its first two
// and reads back registers 2 and 3. This is how commands and replies cross.
constexpr MapRow<u8> simpsons_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,              HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK2,            HANDLER_NOP},
    {0xf000, 0xf7ff, HANDLER_RAM,              HANDLER_RAM},
    {0xf800, 0xf800, {},                       YM2151_select_0_w},
    {0xf801, 0xf801, YM2151_status_0_r,        YM2151_data_0_w},
    {0xfa00, 0xfa00, {},                       tmnt_sound_arm_nmi_w},
    {0xfc00, 0xfc2f, K053260_0_r,              K053260_0_w},
    {0xfe00, 0xfe00, {},                       simpsons_snd_bankswitch_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr YM2151Interface simpsons_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {level_pair(70, 0)}};

// Seven address bits and eight data bits make 128 bytes of settings. Both boards' NVRAM handlers
// use this description.
constexpr EepromInterface simpsons_eeprom{
    7, 8, "011000", "011100", "", "0100000000000", "0100110000000"};

// Used by both boards; the samples are in REGION_TYPE_SOUND1.
constexpr K053260Interface simpsons_k053260{
    .num = 1, .clock = {3'579'545}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {{75, 75}}};

// Holds what the two boards have in common and has to run first: the callers find the CPUs by name
// to give them their maps, and may replace settings made here.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_KONAMI, 3'000'000);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545);
    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_palette(md, 2048);
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_simpsons(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(simpsons_map).vblank_irq(simpsons_irq, 2);
    mdesc_find_cpu(md, "sound")->memory(simpsons_sound_map);
    md.machine_start_fn = machine_start<0x80>;
    md.machine_reset_fn = machine_init_simpsons;
    md.nvram_fn = tmnt_eeprom_nvram_handler<simpsons_eeprom, 10>;
    // The visible part is 288 by 224, cut from the middle of a 512-wide bitmap.
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_video(md, video_start<simpsons_tile_callback, sprite_callback<0x0f80, 6>, 23>,
                    video_update<false>);
    mdesc_add_sound(md, "ym", simpsons_ym2151);
    mdesc_add_sound(md, "k053260", simpsons_k053260);
}

// Rearranges the graphics ROMs in place, the tiles by twos and the sprites by fours. Running it
// twice on the same data would scramble them.
void init_simpsons() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_4(REGION_TYPE_GFX2);
}

// --- Vendetta -----------------------------------------------------------------------------------

// 28 banks of 8 KB from 0x10000; the program does not select the others.
void vendetta_banking(int lines) {
    if (lines > 27) {
        error_log_printf("PC = %04x : Unknown bank selected %02x\n", activecpu_get_pc_byte(),
                         lines);
        // The window keeps the bank it had. The last valid one, 27, is at 0x46000 and ends at
        // 0x48000, where the banked program ends.
        return;
    }
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + u32(lines) * 0x2000);
}

// The palette at 0x6000 and the sprite RAM at 0x4000, or the K052109 at both.
u8 vendetta_bank2_r(u32 offset) {
    // The K052109 lies at 0x4000-0x7fff, so this window is its second 8 KB: address 0x6010 is
    // 0x2010 in the chip.
    return bit(board.video_bank, 0) ? palette_r(offset) : K052109_r(offset + 0x2000);
}

void vendetta_bank2_w(u32 offset, u8 data) {
    bit(board.video_bank, 0) ? palette_w(offset, data) : K052109_w(offset + 0x2000, data);
}

u8 vendetta_bank3_r(u32 offset) {
    // The same latch bit as in vendetta_bank2_r, so the palette and the sprite RAM appear and
    // vanish together. The window starts where the chip does, and the offset goes through
    // unchanged.
    return bit(board.video_bank, 0) ? K053247_r(offset) : K052109_r(offset);
}

void vendetta_bank3_w(u32 offset, u8 data) {
    bit(board.video_bank, 0) ? K053247_w(offset, data) : K052109_w(offset, data);
}

void vendetta_eeprom_w(u32, u8 data) {
    // As on The Simpsons, 0xff changes neither the EEPROM's lines nor the latches.
    if (data == 0xff) return;
    eeprom_lines(bit(data, 5), bit(data, 3), bit(data, 4));
    // The layout differs from simpsons_eeprom_w: the interrupt latch is bit 6, and a single bit
    // selects the windows.
    board.irq_enabled = bit(data, 6);
    board.video_bank = data & 1;
}

u8 vendetta_eeprom_r(u32) {
    // The EEPROM's output is bit 0 and bit 1 reads as set. Bits 2 and 3 keep their places from the
    // port, so the service mask is 0x04 here.
    return u8(eeprom_service_masked(eeprom_read_bit() | 0x02 | (input_port_read(3) & 0x0c), 0x04));
}

void vendetta_5fe0_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    K052109_set_RMRD_line(bit(data, 3));
    K053246_set_OBJCHA_line(bit(data, 5));
}

// Lets a write raise the sound CPU's interrupt as a read does; the data is not used.
void vendetta_sound_irq_w(u32 offset, u8) { sound_interrupt_r(offset); }

u8 vendetta_sound_r(u32 offset) {
    if (Machine->audio_sample_rate != 0) return K053260_read(0, 2 + (offset & 1));
    // Counts 1 to 7 and then 0, keeping no upper bits, unlike The Simpsons' version. Reads of both
    // addresses advance it.
    board.sound_status = u8((board.sound_status + 1) & 7);
    return offset & 1 ? board.sound_status : 0;
}

// One call a frame, gated by the board's latch alone, with no question to the video chips.
void vendetta_irq() {
    if (board.irq_enabled) generate_interrupt(M6809_IRQ_LINE, LINE_HOLD);
}

// The same wait as in simpsons_speedup1_r but without a flag: a pointer, high byte first at
// 0x28d2, to a word of 0xffff means that the loop is idle. The covered RAM byte is returned in
// either case.
u8 vendetta_speedup_r(u32) {
    const u8* const ram = region_base(REGION_TYPE_CPU1);
    const u32 pointer = u32(ram[0x28d2]) << 8 | ram[0x28d3];
    if (pointer + 1 < region_length(REGION_TYPE_CPU1) && ram[pointer] == 0xff &&
        ram[pointer + 1] == 0xff) {
        cpu_spinuntil_int();
    }
    return ram[0x28d2];
}

// Needs no sound bank, because this board's Z80 program is mapped whole up to 0xefff.
void machine_init_vendetta() {
    konami_line_control_callback = vendetta_banking;
    board.irq_enabled = false;
    board.video_bank = 0;
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
}

void machine_start_vendetta() {
    machine_start<0>();
    K054000_start();
}

// clang-format off
constexpr MapRow<u8> vendetta_map[] = {
    {0x0000, 0x1fff, HANDLER_BANK1,          HANDLER_ROM},
    {0x28d2, 0x28d2, vendetta_speedup_r,     {}},
    {0x2000, 0x3fff, HANDLER_RAM,            HANDLER_RAM},
    {0x5f80, 0x5f9f, K054000_r,              K054000_w},
    {0x5fa0, 0x5faf, {},                     K053251_w},
    {0x5fb0, 0x5fb7, {},                     K053246_w},
    {0x5fc0, 0x5fc0, in_port_0_r,            {}},
    {0x5fc1, 0x5fc1, in_port_1_r,            {}},
    {0x5fc2, 0x5fc2, in_port_4_r,            {}},
    {0x5fc3, 0x5fc3, in_port_5_r,            {}},
    {0x5fd0, 0x5fd0, vendetta_eeprom_r,      {}},
    {0x5fd1, 0x5fd1, in_port_2_r,            {}},
    {0x5fe0, 0x5fe0, {},                     vendetta_5fe0_w},
    {0x5fe2, 0x5fe2, {},                     vendetta_eeprom_w},
    {0x5fe4, 0x5fe4, sound_interrupt_r,      vendetta_sound_irq_w},
    {0x5fe6, 0x5fe7, vendetta_sound_r,       K053260_0_w},
    {0x5fe8, 0x5fe9, K053246_r,              {}},
    {0x5fea, 0x5fea, watchdog_kick_r,        {}},
    {0x4000, 0x4fff, vendetta_bank3_r,       vendetta_bank3_w},
    {0x6000, 0x6fff, vendetta_bank2_r,       vendetta_bank2_w},
    {0x4000, 0x7fff, K052109_r,              K052109_w},
    {0x8000, 0xffff, HANDLER_ROM,            HANDLER_ROM},
};

constexpr MapRow<u8> vendetta_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,            HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,            HANDLER_RAM},
    {0xf800, 0xf800, {},                     YM2151_select_0_w},
    {0xf801, 0xf801, YM2151_status_0_r,      YM2151_data_0_w},
    {0xfa00, 0xfa00, {},                     tmnt_sound_arm_nmi_w},
    {0xfc00, 0xfc2f, K053260_0_r,            K053260_0_w},
};
// clang-format on

constexpr YM2151Interface vendetta_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(35, 35)}};

// Follows construct_simpsons, with one interrupt call a frame and a picture 304 pixels wide
// instead of 288.
void construct_vendetta(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(vendetta_map).vblank_irq(vendetta_irq);
    mdesc_find_cpu(md, "sound")->memory(vendetta_sound_map);
    md.machine_start_fn = machine_start_vendetta;
    md.machine_reset_fn = machine_init_vendetta;
    md.nvram_fn = tmnt_eeprom_nvram_handler<simpsons_eeprom, 1000>;
    // Must stay after construct_board, whose timing it replaces.
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 256, {104, 407, 16, 239});
    mdesc_set_video(md, video_start<vendetta_tile_callback, sprite_callback<0x03e0, 4>, 6>,
                    video_update<true>);
    mdesc_add_sound(md, "ym", vendetta_ym2151);
    mdesc_add_sound(md, "k053260", simpsons_k053260);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto simpsons_player(int player) {
    // Indexed from player 1. The port lists are constants, so a player outside 1-4 would not
    // compile.
    constexpr u32 starts[] = {IPT_START1, IPT_START2, IPT_START3, IPT_START4};
    return port(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(player, {0x10, 0x20, 0x40}), active_low(0x80, starts[player - 1]));
}

// Has to be the sixth port in both lists, since simpsons_eeprom_r reads bit 0 of port 5.
constexpr auto service_port = port(service_switch(0x01), active_low(0xfe, IPT_UNUSED));

constexpr auto simpsons_ports =
    join(simpsons_player(1), simpsons_player(2), simpsons_player(3), simpsons_player(4),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x08, IPT_COIN4), active_low(0xf0, IPT_UNUSED)),
         service_port);

// The two empty ports stand in for players 3 and 4 and keep the coins at port 4 and the service
// switch at port 5, where the shared map reads them. The third coin moves from bit 2 to bit 4.
constexpr auto simpsn2p_ports = join(
    simpsons_player(1), simpsons_player(2), port(active_low(0xff, IPT_UNUSED)),
    port(active_low(0xff, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x0c, IPT_UNUSED),
         active_low(0x10, IPT_COIN3), active_low(0xe0, IPT_UNUSED)),
    service_port);

// Right in bit 0, left in bit 1, and the player's coin in bit 7.
constexpr auto vendetta_player(int player, u32 coin) {
    return port(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(player, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
                active_low(0x80, coin));
}

// The EEPROM port reads bits 2 and 3 of the fourth: the service switch and the vertical blank.
constexpr auto vendetta_status_port =
    port(active_low(0x03, IPT_UNUSED), service_switch(0x04), active_high(0x08, IPT_VBLANK),
         active_low(0xf0, IPT_UNUSED));

// The order is fixed by the handlers: players 3 and 4 are ports 4 and 5, at 0x5fc2 and 0x5fc3, and
// the status port must be number 3 for vendetta_eeprom_r.
constexpr auto vendetta_ports = join(vendetta_player(1, IPT_COIN1), vendetta_player(2, IPT_COIN2),
                                     port(active_low(0xff, IPT_UNUSED)), vendetta_status_port,
                                     vendetta_player(3, IPT_COIN3), vendetta_player(4, IPT_COIN4));

// Two players, and their starts and a service coin on a port of their own.
constexpr auto vendetas_ports = join(
    vendetta_player(1, IPT_COIN1), vendetta_player(2, IPT_COIN2),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x0c, IPT_UNUSED),
         active_low(0x10, IPT_SERVICE1), active_low(0xe0, IPT_UNUSED)),
    vendetta_status_port, port(active_low(0xff, IPT_UNUSED)), port(active_low(0xff, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

// The banked program from 0x10000, the last ROM's final 32 KB also the fixed window at 0x8000;
// the palette and the extra RAM after them. The Z80's program again from 0x8000, for its banks.
constexpr auto simpsons_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x8a000), rom_load("", 0x10000, 0x20000),
    rom_load("", 0x30000, 0x20000), rom_load("", 0x50000, 0x20000), rom_load("", 0x70000, 0x18000),
    rom_continue(0x08000, 0x08000), rom_region(REGION_TYPE_CPU2, 0x28000),
    rom_load("", 0x8000, 0x20000), rom_reload(0, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x100000),
    rom_image(REGION_TYPE_GFX2, "", 0x400000), rom_image(REGION_TYPE_SOUND1, "", 0x140000)));

// The banks from 0x10000, the program's last 32 KB also the fixed window at 0x8000.
constexpr auto vendetta_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x49000), rom_load("", 0x10000, 0x38000),
         rom_continue(0x08000, 0x08000), rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_image(REGION_TYPE_GFX1, "", 0x100000), rom_image(REGION_TYPE_GFX2, "", 0x400000),
         rom_image(REGION_TYPE_SOUND1, "", 0x100000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord simpsons{"simpsons",     "",
                              "1991",         "The Simpsons (4 Players)",
                              "Konami",       construct_simpsons,
                              simpsons_ports, simpsons_roms,
                              ORIENT_ROT0,    init_simpsons};

// Shares init_simpsons, since its graphics ROMs are interleaved in the same way.
constexpr GameRecord vendetta{"vendetta",     "",
                              "1991",         "Vendetta (US ver. T)",
                              "Konami",       construct_vendetta,
                              vendetta_ports, vendetta_roms,
                              ORIENT_ROT0,    init_simpsons};

// A clone takes its parent's record and replaces what the braces name, here the inputs of those
// sets whose controls differ.
constexpr GameRecord games[] = {
    simpsons,
    clone_of(simpsons, "simpsn2p", "The Simpsons (2 Players)", {.input_port_list = simpsn2p_ports}),
    clone_of(simpsons, "simps2pj", "The Simpsons (2 Players Japan)",
             {.input_port_list = simpsn2p_ports}),
    vendetta,
    clone_of(vendetta, "vendetar", "Vendetta (US ver. R)"),
    clone_of(vendetta, "vendetas", "Vendetta (Asia ver. U)", {.input_port_list = vendetas_ports}),
    clone_of(vendetta, "vendeta2", "Vendetta (Asia ver. D)", {.input_port_list = vendetas_ports}),
    clone_of(vendetta, "vendettj", "Crime Fighters 2 (Japan ver. P)",
             {.input_port_list = vendetas_ports}),
};

}  // namespace

// A const at namespace scope is private to its source file by default; extern makes the table
// visible to the rest of the program.
extern const GameTable simpsons_games{games};

}  // namespace vesk
