// Konami's KONAMI CPU boards with the K053244/K053245 sprites, 1990-1991: the program banked
// through the CPU's line outputs, byte-wide palette RAM in a window. Surprise Attack and Parodius
// DA! add the K052109's three layers and the K053251 that orders and colours them; Surprise
// Attack's YM2151 sits on the main bus, while Parodius DA! has a Z80 with a YM2151 and a K053260.
// Rollergames has one K051316 rotate/zoom layer for its background, and a Z80 with a YM3812 and a
// K053260.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/k053260.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"
#include "drivers/konami/tmnt_board.h"

namespace vesk {
namespace {

// Serves three games from one set of handlers and state. The CPU's line outputs call the game's
// banking function, which maps program ROM through select_program, while a separate latch written
// by the program decides whether a window address reaches palette, work RAM or a video chip. In
// the two games with tile layers the K053251 settles layer order and colour bases at the start of
// a frame, and the tile and sprite callbacks use them; Rollergames has fixed bases instead.
// construct_board sets what the games share, and construct_rollerg overrides some of it
// afterwards.
struct {
    // 2,048 colours of two bytes. machine_start_parodius points the core's paletteram here, so the
    // palette handlers write to this array and palette_r reads it back.
    std::array<u8, 0x1000> palette{};
    std::array<u8, 0x800> ram{};  // behind the banked window
    // Its bits differ by game: Surprise Attack shows the palette by bit 1 and the K053245 by bit
    // 0, Parodius DA! the palette by bit 0 and the K053245 by bit 1. Bit 2 picks the palette half
    // in both. Rollergames leaves it at 0.
    u8 videobank = 0;
    u8 rollerg_control = 0;  // the K051316's wrap is in bit 5
} board;

bool roz_rom_readback() { return bit(board.rollerg_control, 2); }

// The K051316 keeps its wrap out of saved states.
void rollerg_post_load() { K051316_set_wrap(0, bit(board.rollerg_control, 5)); }

void machine_start_parodius() {
    start_state("parodius", board, board.palette, board.ram, board.videobank,
                board.rollerg_control);
    paletteram = board.palette.data();
    tmnt_board_start();
}

// --- Program banks ------------------------------------------------------------------------------

// Past the end of the banked program, the banks wrap to the fixed window, where its last 32 KB lie.
void select_program(u32 offset, u32 end, u32 wrap) {
    // In Surprise Attack, line value 0x1b gives offset 0x46000 and is used as it is; 0x1c gives
    // 0x48000, past the end at 0x47fff, and becomes 0x08000, the start of the fixed window's code.
    bank_select(1, REGION_TYPE_CPU1, offset > end ? offset - wrap : offset);
}

void surpratk_banking(int lines) {
    error_log_printf("%04x: setlines %02x\n", activecpu_get_pc_byte(), lines);
    // 32 banks of 8 KB, as wide as the window at 0x2000: the first 28 fill the 0x38000 bytes of
    // banked program, the last four wrap.
    select_program(0x10000 + (u32(lines) & 0x1f) * 0x2000, 0x47fff, 0x40000);
}

void parodius_banking(int lines) {
    if (lines & 0xf0) error_log_printf("%04x: setlines %02x\n", activecpu_get_pc_byte(), lines);
    // The four lines count downwards, hence the XOR: 0x0f selects 0x10000, 0x02 selects 0x44000,
    // and 0x01 would be 0x48000 and wraps to 0x08000.
    select_program(0x10000 + ((u32(lines) & 0x0f) ^ 0x0f) * 0x4000, 0x47fff, 0x40000);
}

void rollerg_banking(int lines) {
    // Bank 5 lies at 0x24000, the last one in the banked program; 6 and 7 wrap to 0x08000 and
    // 0x0c000.
    select_program(0x10000 + (u32(lines) & 7) * 0x4000, 0x27fff, 0x20000);
}

// --- Video --------------------------------------------------------------------------------------

// Parodius DA!'s tiles are those of the TMNT boards; Surprise Attack's take one colour bit less
// and flip by the top one.
void surpratk_tile_callback(K052109Tile& tile) {
    const u32 color = tile.color;
    if (bit(color, 7)) tile.flags |= TILEINFO_FLIP_X;
    // Code bits 8-9 come from colour bits 0-1, bit 10 from bit 4, bits 11-12 from bits 2-3 and the
    // bits from 13 up from the bank. With 0xb6 and bank 0 that adds 0x200, 0x400 and 0x800, the
    // tile is flipped by bit 7, and bits 5-6 give the layer's base plus 1.
    tile.code |= ((color & 0x03) << 8) | ((color & 0x10) << 6) | ((color & 0x0c) << 9) |
                 u32(tile.bank) << 13;
    tile.color = u32(wrapped(tmnt_video.layer_colorbase, u32(tile.layer))) + ((color & 0x60) >> 5);
}

void sprite_callback(KonamiSprite& sprite) {
    // The mask is worked out from the colour word as it arrives, so it has to be taken before the
    // next line cuts that down to five bits and adds the base.
    sprite.priority = tmnt_sprite_priority_mask(sprite.color);
    sprite.color = u32(tmnt_video.sprite_colorbase) + (sprite.color & 0x1f);
}

template <K052109TileCallback Tiles>
bool video_start() {
    K053251_vh_start();
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, Tiles) &&
           K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, sprite_callback);
}

void video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Has to run first: it fetches the layer order and the colour bases that the tile callbacks,
    // the background fill and the sprite callback below read from tmnt_video.
    tmnt_k053251_layers(tmnt_usual_inputs);
    K052109_tilemap_update();
    // A colour base counts sets of 16 pens, so base 2 fills with pen 32.
    bitmap_fill(bitmap, u32(16 * tmnt_video.bg_colorbase), clip);
    tmnt_draw_sorted_layers(bitmap, clip, 0);
    K053245_sprites_draw(bitmap, clip);
}

// Rollergames' colours: the background at 16, the sprites from 16, the layer from 0.
constexpr u32 rollerg_bg_colorbase = 16;
constexpr u32 rollerg_sprite_colorbase = 16;
constexpr u32 rollerg_zoom_colorbase = 0;

void rollerg_sprite_callback(KonamiSprite& sprite) {
    // Mask 2 stands for the priority value 1 that the zoom layer is drawn with, so a sprite with
    // bit 4 clear stays behind that layer's pixels. 0x13 gives a sprite in front, 0x03 one behind,
    // both in colour 19.
    sprite.priority = bit(sprite.color, 4) ? 0 : 2;
    sprite.color = rollerg_sprite_colorbase + (sprite.color & 0x0f);
}

void rollerg_zoom_callback(u32& code, u32& color, u32& flags) {
    // With 0x9a, bits 6-7 give flags 2, bits 0-3 add 0xa00 to the code and bits 4-5 choose colour
    // 1. The colour byte is read three times, so its replacement comes last.
    flags = (color >> 6) & 3;
    code |= (color & 0x0f) << 8;
    color = rollerg_zoom_colorbase + ((color >> 4) & 3);
}

bool video_start_rollerg() {
    if (!K053245_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, rollerg_sprite_callback) ||
        !K051316_vh_start_chip0(REGION_TYPE_GFX2, 4, TILEMAP_TYPE_PEN, 0, rollerg_zoom_callback)) {
        return false;
    }
    K051316_set_xy_offset(0, 22, 1);
    return true;
}

void video_update_rollerg(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(priority_map, 0, clip);
    // The zoom layer has a transparent pen, so the pixels it leaves out show this fill, pen 256.
    // The priority map is cleared beforehand because the sprites test it.
    bitmap_fill(bitmap, 16 * rollerg_bg_colorbase, clip);
    K051316_draw_chip0(bitmap, clip, 0, 1);
    K053245_sprites_draw(bitmap, clip);
}

// --- The windows --------------------------------------------------------------------------------

// Two bytes a colour, the high one first; bit 2 of the video bank shows the second half.
u8 palette_r(u32 offset) {
    // With bit 2 set, offset 0x123 becomes 0x923, the low byte of colour 0x491. In Rollergames the
    // latch stays 0, so its window covers the first half, the 1,024 colours it declares.
    const u32 at = offset + (bit(board.videobank, 2) ? 0x800 : 0);
    return board.palette[at % board.palette.size()];
}

void palette_w(u32 offset, u8 data) {
    const u32 at = offset + (bit(board.videobank, 2) ? 0x800 : 0);
    paletteram_xBBBBBGGGGGRRRRR_be_w(at % board.palette.size(), data);
}

u8& ram_at(u32 offset) { return board.ram[offset % board.ram.size()]; }

u8 surpratk_bankedram_r(u32 offset) {
    // Bit 1 wins over bit 0: with both set the palette is seen. surpratk_bankedram_w tests in the
    // same order, so that a read comes from where a write went.
    if (bit(board.videobank, 1)) return palette_r(offset);
    if (bit(board.videobank, 0)) return K053245_r(offset);
    return ram_at(offset);
}

void surpratk_bankedram_w(u32 offset, u8 data) {
    if (bit(board.videobank, 1)) {
        palette_w(offset, data);
    } else if (bit(board.videobank, 0)) {
        K053245_w(offset, data);
    } else {
        ram_at(offset) = data;
    }
}

u8 parodius_bankedram_r(u32 offset) {
    return bit(board.videobank, 0) ? palette_r(offset) : ram_at(offset);
}

void parodius_bankedram_w(u32 offset, u8 data) {
    if (bit(board.videobank, 0)) {
        palette_w(offset, data);
    } else {
        ram_at(offset) = data;
    }
}

u8 parodius_052109_053245_r(u32 offset) {
    // Covers the first 0x800 bytes at 0x2000, where the sprite RAM can replace the K052109. The
    // ranges start at the same address, so the offset suits either chip.
    return bit(board.videobank, 1) ? K053245_r(offset) : K052109_r(offset);
}

void parodius_052109_053245_w(u32 offset, u8 data) {
    bit(board.videobank, 1) ? K053245_w(offset, data) : K052109_w(offset, data);
}

u8 rollerg_K051316_r(u32 offset) {
    // Reads switch between the chip's RAM and its ROM; writes in the map go to the RAM whatever
    // bit 2 says.
    return roz_rom_readback() ? K051316_rom_0_r(offset) : K051316_ram_0_r(offset);
}

// --- Ports --------------------------------------------------------------------------------------

void control_w(u32, u8 data) {
    // Logs a value unless bit 4 is set and bits 2 and 5-7 are clear: 0x1b passes quietly, 0x00 is
    // reported. The bits handled below, 0, 1 and 3, aren't part of the test.
    if ((data & 0xf4) != 0x10)
        error_log_printf("%04x: 3fc0 = %02x\n", activecpu_get_pc_byte(), data);
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    K052109_set_RMRD_line(bit(data, 3));
}

void surpratk_videobank_w(u32, u8 data) {
    error_log_printf("%04x: videobank = %02x\n", activecpu_get_pc_byte(), data);
    board.videobank = data;
}

void parodius_videobank_w(u32, u8 data) {
    if (data & 0xf8) error_log_printf("%04x: videobank = %02x\n", activecpu_get_pc_byte(), data);
    board.videobank = data;
}

void rollerg_0010_w(u32, u8 data) {
    error_log_printf("%04x: write %02x to 0010\n", activecpu_get_pc_byte(), data);
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    // The whole byte is kept because bit 2 is looked up at each read of the 0x0800 window and bit
    // 5 is needed again after a state is loaded.
    board.rollerg_control = data;
    K051316_set_wrap(0, bit(data, 5));
}

// With the sound off, what the game expects of the sound CPU's answer.
u8 parodius_sound_r(u32 offset) {
    if (Machine->audio_sample_rate != 0) return K053260_read(0, 2 + (offset & 1));
    return offset & 1 ? 0x00 : 0x80;
}

u8 rollerg_sound_r(u32 offset) {
    return Machine->audio_sample_rate != 0 ? K053260_read(0, 2 + (offset & 1)) : 0;
}

u8 parodius_speedup_r(u32) {
    const u8 value = region_base(REGION_TYPE_CPU1)[0x1837];
    // An idle loop: reading 0 here from 0xa400 means the program is waiting for an interrupt, so
    // the CPU sleeps until one comes and the host saves the time. A nonzero value or a read from
    // elsewhere goes through without delay.
    if (value == 0 && activecpu_get_pc_byte() == 0xa400) cpu_spinuntil_int();
    return value;
}

// Surprise Attack has no sound CPU, so the YM2151 interrupts the main one. The state is passed on
// as it is, so the line also drops when the chip releases it.
void surpratk_ym_irq(int state) { cpu_set_irq_line(0, M6809_FIRQ_LINE, state); }

void machine_init_surpratk() { konami_line_control_callback = surpratk_banking; }

void machine_init_parodius() {
    konami_line_control_callback = parodius_banking;
    board.videobank = 0;
    // The same bank that line value 0x0f selects; it gives the window a valid bank before the
    // program first sets its lines.
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
}

void machine_start_rollerg() {
    machine_start_parodius();
    ss_register_postload_func(rollerg_post_load);
}

void machine_init_rollerg() {
    konami_line_control_callback = rollerg_banking;
    // Clears bit 2, so that reads of the 0x0800 window start out from the chip's RAM; the other
    // bits are kept.
    board.rollerg_control &= ~0x04;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> surpratk_map[] = {
    {0x0000, 0x07ff, surpratk_bankedram_r,      surpratk_bankedram_w},
    {0x0800, 0x1fff, HANDLER_RAM,               HANDLER_RAM},
    {0x2000, 0x3fff, HANDLER_BANK1,             HANDLER_NOP},
    {0x5f8c, 0x5f8c, in_port_0_r,               {}},
    {0x5f8d, 0x5f8d, in_port_1_r,               {}},
    {0x5f8e, 0x5f8e, in_port_4_r,               {}},
    {0x5f8f, 0x5f8f, in_port_2_r,               {}},
    {0x5f90, 0x5f90, in_port_3_r,               {}},
    {0x5fa0, 0x5faf, K053244_r,                 K053244_w},
    {0x5fb0, 0x5fbf, {},                        K053251_w},
    {0x5fc0, 0x5fc0, watchdog_kick_r,           control_w},
    {0x5fc4, 0x5fc4, {},                        surpratk_videobank_w},
    {0x5fd0, 0x5fd0, {},                        YM2151_select_0_w},
    {0x5fd1, 0x5fd1, {},                        YM2151_data_0_w},
    {0x4000, 0x7fff, K052109_r,                 K052109_w},
    {0x8000, 0xffff, HANDLER_ROM,               HANDLER_ROM},
};

// Earlier rows win where ranges overlap, so the single address 0x1837 comes before the RAM row and
// the ports at 0x3f8c-0x3fcd before the K052109's range. An empty side falls through: writes to
// 0x1837 land in RAM.
constexpr MapRow<u8> parodius_map[] = {
    {0x0000, 0x07ff, parodius_bankedram_r,      parodius_bankedram_w},
    {0x1837, 0x1837, parodius_speedup_r,        {}},
    {0x0800, 0x1fff, HANDLER_RAM,               HANDLER_RAM},
    {0x3f8c, 0x3f8c, in_port_0_r,               {}},
    {0x3f8d, 0x3f8d, in_port_1_r,               {}},
    {0x3f8e, 0x3f8e, in_port_4_r,               {}},
    {0x3f8f, 0x3f8f, in_port_2_r,               {}},
    {0x3f90, 0x3f90, in_port_3_r,               {}},
    {0x3fa0, 0x3faf, K053244_r,                 K053244_w},
    {0x3fb0, 0x3fbf, {},                        K053251_w},
    {0x3fc0, 0x3fc0, watchdog_kick_r,           control_w},
    {0x3fc4, 0x3fc4, {},                        parodius_videobank_w},
    {0x3fc8, 0x3fc8, {},                        sound_irq_trigger_w},
    {0x3fcc, 0x3fcd, parodius_sound_r,          K053260_0_w},
    {0x2000, 0x27ff, parodius_052109_053245_r,  parodius_052109_053245_w},
    {0x2000, 0x5fff, K052109_r,                 K052109_w},
    {0x6000, 0x9fff, HANDLER_BANK1,             HANDLER_NOP},
    {0xa000, 0xffff, HANDLER_ROM,               HANDLER_ROM},
};

constexpr MapRow<u8> rollerg_map[] = {
    {0x0010, 0x0010, {},                        rollerg_0010_w},
    {0x0020, 0x0020, watchdog_kick_r,           watchdog_kick_w},
    {0x0030, 0x0031, rollerg_sound_r,           K053260_0_w},
    {0x0040, 0x0040, {},                        sound_irq_trigger_w},
    {0x0050, 0x0050, in_port_0_r,               {}},
    {0x0051, 0x0051, in_port_1_r,               {}},
    {0x0052, 0x0052, in_port_4_r,               {}},
    {0x0053, 0x0053, in_port_2_r,               {}},
    {0x0060, 0x0060, in_port_3_r,               {}},
    {0x0061, 0x0061, constant_r<0x7f>,          {}},
    {0x0100, 0x010f, {},                        HANDLER_NOP},
    {0x0200, 0x020f, {},                        K051316_reg_0_w},
    {0x0300, 0x030f, K053244_r,                 K053244_w},
    {0x0800, 0x0fff, rollerg_K051316_r,         K051316_ram_0_w},
    {0x1000, 0x17ff, K053245_r,                 K053245_w},
    {0x1800, 0x1fff, palette_r,                 palette_w},
    {0x2000, 0x3aff, HANDLER_RAM,               HANDLER_RAM},
    {0x4000, 0x7fff, HANDLER_BANK1,             HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,               HANDLER_ROM},
};

// The K053260 here is the chip the main CPU sees at 0x3fcc, so its registers are a path for bytes
// between the two CPUs.
constexpr MapRow<u8> parodius_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,               HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,               HANDLER_RAM},
    {0xf800, 0xf800, {},                        YM2151_select_0_w},
    {0xf801, 0xf801, YM2151_status_0_r,         YM2151_data_0_w},
    {0xfa00, 0xfa00, {},                        tmnt_sound_arm_nmi_w},
    {0xfc00, 0xfc2f, K053260_0_r,               K053260_0_w},
};

constexpr MapRow<u8> rollerg_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,               HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,               HANDLER_RAM},
    {0xa000, 0xa02f, K053260_0_r,               K053260_0_w},
    {0xc000, 0xc000, YM3812_status_0_r,         YM3812_select_0_w},
    {0xc001, 0xc001, {},                        YM3812_data_0_w},
    {0xfc00, 0xfc00, {},                        tmnt_sound_arm_nmi_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr YM2151Interface surpratk_ym2151{.num = 1,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {stereo_levels(100, 100)},
                                          .irq_handler = {surpratk_ym_irq}};

constexpr YM2151Interface parodius_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(100, 100)}};

constexpr K053260Interface parodius_k053260{
    .num = 1, .clock = {3'579'545}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {{70, 70}}};

constexpr YM3812Interface rollerg_ym3812{.num = 1, .baseclock = 3'579'545, .mixing_level = {80}};

constexpr K053260Interface rollerg_k053260{
    .num = 1, .clock = {3'579'545}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {{100, 100}}};

void construct_board(MachineDescription& md) {
    md.machine_start_fn = machine_start_parodius;
    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_palette(md, 2048);
}

void construct_surpratk(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_KONAMI, 3'000'000)
        ->memory(surpratk_map)
        .vblank_irq(k052109_interrupt);
    construct_board(md);
    md.machine_reset_fn = machine_init_surpratk;
    mdesc_set_video(md, video_start<surpratk_tile_callback>, video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", surpratk_ym2151);
}

void construct_parodius(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_KONAMI, 3'000'000)
        ->memory(parodius_map)
        .vblank_irq(k052109_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(parodius_sound_map);
    construct_board(md);
    md.machine_reset_fn = machine_init_parodius;
    mdesc_set_video(md, video_start<tmnt_tile_callback>, video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", parodius_ym2151);
    mdesc_add_sound(md, "k053260", parodius_k053260);
}

void construct_rollerg(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_KONAMI, 3'000'000)->memory(rollerg_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(rollerg_sound_map);
    // Must come before the lines below, which replace its start function, its timing and its
    // palette size; the other way round it would undo them.
    construct_board(md);
    md.machine_start_fn = machine_start_rollerg;
    md.machine_reset_fn = machine_init_rollerg;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_rollerg, video_update_rollerg);
    mdesc_add_sound(md, "ym", rollerg_ym3812);
    mdesc_add_sound(md, "k053260", rollerg_k053260);
}

// Surprise Attack uses this too. Tile and sprite ROMs are both rearranged; Rollergames does so for
// its sprites alone, and its zoom tiles stay as loaded.
void init_parodius() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

void init_rollerg() { konami_rom_deinterleave_2(REGION_TYPE_GFX1); }

// --- Inputs -------------------------------------------------------------------------------------

template <size_t N>
constexpr auto player_port(int player, const u16 (&buttons_bits)[N]) {
    return port(active_low(0x01, player == 1 ? IPT_START1 : IPT_START2),
                joystick_8way(player, {.up = 0x02, .down = 0x04, .left = 0x08, .right = 0x10}),
                buttons(player, buttons_bits));
}

// Third in each game's list and so port 2; the system switches come fifth, as port 4. The maps
// read them by these numbers, out of address order.
constexpr auto konami_coin_tables = port(konami_coinage_known(0x0f, "Coin A", "Free Play"),
                                         konami_coinage_known(0xf0, "Coin B", "Free Play"));

constexpr auto difficulty(const char* third, const char* fourth) {
    return dip(0x60, "Difficulty",
               {{0x60, "Easy"}, {0x40, "Normal", is_default}, {0x20, third}, {0x00, fourth}});
}

constexpr auto system_port =
    port(active_low(0x01, IPT_COIN3), service_switch(0x02), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), on_when_low(0x10, "Flip Screen"),
         dip(0x20, "Upright Controls", {{0x20, "Single", is_default}, {0x00, "Dual"}}),
         service_mode(0x40), unknown_settings<0x80>("Unknown"));

constexpr auto surpratk_ports = join(
    player_port(1, {0x20, 0x40}), player_port(2, {0x20, 0x40}), konami_coin_tables,
    port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x04), unknown_settings<0x08>("Unknown"), unknown_settings<0x10>("Unknown"),
         difficulty("Difficult", "Very Difficult"), on_when_low(0x80, "Demo Sounds", is_default)),
    system_port);

constexpr auto parodius_ports = join(
    player_port(1, {0x40, 0x80, 0x20}), player_port(2, {0x40, 0x80, 0x20}), konami_coin_tables,
    port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "4"}, {0x00, "7"}}),
         cabinet(0x04, 0x04),
         dip(0x18, "Bonus Life",
             {{0x18, "20000 80000", is_default},
              {0x10, "30000 100000"},
              {0x08, "20000"},
              {0x00, "70000"}}),
         difficulty("Difficult", "Very Difficult"), on_when_low(0x80, "Demo Sounds", is_default)),
    system_port);

// The stick's bits run the opposite way from player_port: up is 0x40 here and 0x02 there, and
// start sits in bit 7 instead of bit 0.
constexpr auto rollerg_player(int player) {
    return port(active_low(0x01, IPT_UNUSED), buttons(player, {0x04, 0x02}),
                joystick_8way(player, {.up = 0x40, .down = 0x20, .left = 0x10, .right = 0x08}),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto rollerg_ports = join(
    rollerg_player(1), rollerg_player(2), konami_coin_tables,
    port(dip(0x03, "Lives", {{0x03, "1"}, {0x02, "2", is_default}, {0x01, "3"}, {0x00, "5"}}),
         unknown_settings<0x04>("Unknown"),
         dip(0x18, "Bonus Energy",
             {{0x00, "1/2 for Stage Winner"},
              {0x08, "1/4 for Stage Winner"},
              {0x10, "1/4 for Cycle Winner", is_default},
              {0x18, "None"}}),
         difficulty("Hard", "Hardest"), on_when_low(0x80, "Demo Sounds", is_default)),
    port(on_when_low(0x01, "Flip Screen"), unknown_settings<0x02>("Unknown"), service_mode(0x04),
         unknown_settings<0x08>("Unknown"), active_low(0x10, IPT_COIN2),
         active_low(0x20, IPT_COIN1), active_low(0x40, IPT_UNUSED), active_low(0x80, IPT_COIN3)));

// --- ROMs ---------------------------------------------------------------------------------------

// The banked program from 0x10000, its last 32 KB also the fixed window at 0x8000.
constexpr auto banked_program(u32 region_length, u32 banked) {
    // One file feeds two places: the first part goes to 0x10000 and the 0x8000 bytes that follow
    // to the window. Surprise Attack's 0x38000 + 0x8000 makes a file of 256 KB and ends the banked
    // part at 0x47fff, the limit its banking function passes.
    return join(rom_region(REGION_TYPE_CPU1, region_length), rom_load("", 0x10000, banked),
                rom_continue(0x08000, 0x08000));
}

constexpr auto surpratk_roms =
    unnamed(join(banked_program(0x51000, 0x38000), rom_image(REGION_TYPE_GFX1, "", 0x80000),
                 rom_image(REGION_TYPE_GFX2, "", 0x80000)));

constexpr auto parodius_roms = unnamed(
    join(banked_program(0x51000, 0x38000), rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_image(REGION_TYPE_GFX1, "", 0x100000), rom_image(REGION_TYPE_GFX2, "", 0x100000),
         rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// The banked part ends at 0x10000 + 0x18000 - 1 = 0x27fff, the limit rollerg_banking passes; a
// change of one needs the other.
constexpr auto rollerg_roms = unnamed(
    join(banked_program(0x28000, 0x18000), rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_image(REGION_TYPE_GFX1, "", 0x200000), rom_image(REGION_TYPE_GFX2, "", 0x80000),
         rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord rollerg{
    "rollerg",     "",           "1991",      "Rollergames (US)", "Konami", construct_rollerg,
    rollerg_ports, rollerg_roms, ORIENT_ROT0, init_rollerg};

// The Japanese Rollergames is a clone of the record above, given just a name and title of its own.
constexpr GameRecord games[] = {
    {"surpratk", "", "1990", "Surprise Attack (Japan)", "Konami", construct_surpratk,
     surpratk_ports, surpratk_roms, ORIENT_ROT0, init_parodius},
    {"parodius", "", "1990", "Parodius DA! (Japan)", "Konami", construct_parodius, parodius_ports,
     parodius_roms, ORIENT_ROT0, init_parodius},
    rollerg,
    clone_of(rollerg, "rollergj", "Rollergames (Japan)"),
};

}  // namespace

extern const GameTable parodius_games{games};

}  // namespace vesk
