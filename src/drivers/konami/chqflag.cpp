// Konami's Chequered Flag board, 1988: a KONAMI CPU with banked program ROM, two K051316 layers
// (the road, of 8-bit pixels whose top two bits lay it in front of or behind the cars, and a fixed
// layer above all) and the K051960 sprites. Palette RAM and the first K051316's RAM are switched
// over work RAM. The wheel and the pedal are read through a multiplexed port. A Z80 plays a YM2151,
// whose interrupts it takes as NMIs, and two K007232s.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k007232.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/k051733.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Both indices follow the order of the mdesc_add_cpu calls in construct_chqflag and must change
// with it.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

// The lower half lies behind 1000-17ff and the upper half behind 1800-1fff. Each half keeps its
// contents while the chips are switched over it.
constexpr u32 banked_ram_bytes = 0x1000;  // 0x1000-0x1fff
constexpr u32 palette_bytes = 0x800;
// Bank n starts at 0x10000 + n * 0x4000. The last of the eighteen, number 17, starts at 0x54000
// and ends at 0x58000.
constexpr u32 program_banks = 0x10000;
constexpr u32 program_bank_size = 0x4000;

struct {
    std::array<u8, banked_ram_bytes> ram{};
    std::array<u8, palette_bytes> palette{};
    bool chips_selected = false;  // bit 5 of 3002: the palette and K051316 0 over the RAM
    // Copied from roz_rom_readback only when 3002 is written, so it can lag behind that field.
    bool bank1_rom = false;       // K051316 0's ROM read back through 1000-17ff
    // Holds the masked bit itself, 0 or 0x10, and is tested against zero.
    u8 roz_rom_readback = 0;      // bit 4 of 3003
    // Holds 0 or 0x80, never 1, so that chqflag_vreg_w can compare it with the masked data.
    u8 last_vreg = 0;             // bit 7 of 3003
    u8 analog_ctrl = 0;
    // The accel and wheel fields keep the last samples, which chqflag_analog_r can return again
    // without reading the ports.
    u8 accel = 0;
    u8 wheel = 0;
} board;

// Colors 0x200-0x3ff are those of the road: K051316 1 has 256 pens to a color and starts at color
// 2. The sprites and the fixed layer use the lower 512 and stay at full brightness.
void apply_dimming() {
    const double brightness = board.last_vreg ? 0.6 : 1.0;
    for (u32 color = 0x200; color < 0x400; ++color) palette_set_color_brightness(color, brightness);
}

void machine_start_chqflag() {
    start_state("chqflag", board, board.ram, board.palette, board.chips_selected, board.bank1_rom,
                board.roz_rom_readback, board.last_vreg, board.analog_ctrl, board.accel,
                board.wheel);
    paletteram = board.palette.data();
    // The brightness of the colors is not among the fields saved here, so it is worked out again
    // from last_vreg after a load.
    ss_register_postload_func([] {
        // Masking restores the rule that last_vreg is 0 or 0x80, whatever the saved byte holds.
        board.last_vreg &= 0x80;
        apply_dimming();
    });
}

// --- Video --------------------------------------------------------------------------------------

constexpr int sprite_colorbase = 0;
// The two bases count different units. The first layer has 16 pens to a color, so 16 means pen
// 256; the second has 256, so 2 means pen 512.
constexpr int zoom_colorbase[2] = {16, 2};

// Bit 4 picks one of the two sprite passes of video_update_chqflag and has to be read before color
// is overwritten. Color 0x13 gives priority 1 and color 3.
void chqflag_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = bit(sprite.color, 4);
    sprite.color = sprite_colorbase + (sprite.color & 0x0f);
}

// Two bits extend the code and the next four choose the color: 0x2e adds 0x200 to the code and
// leaves color 16 + 11 = 27.
void chqflag_zoom_callback_0(u32& code, u32& color, u32&) {
    code |= (color & 3) << 8;
    color = zoom_colorbase[0] + ((color >> 2) & 0x0f);
}

// The top two bits choose how the tile's pixels are split between the back and front halves, the
// low four extend the code, and bit 4 chooses one of two palettes. Color 0x53 gives split 1, adds
// 0x300 to the code and leaves color 2 + 1 = 3.
void chqflag_zoom_callback_1(u32& code, u32& color, u32& flags) {
    flags |= TILEINFO_SPLIT(bits(color, 6, 2));
    code |= (color & 0x0f) << 8;
    color = zoom_colorbase[1] + bit(color, 4);
}

bool video_start_chqflag() {
    // The tests run in order and the first failure ends the start, so the offset and wrap below
    // are set only once both K051316s exist.
    if (!K051960_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, chqflag_sprite_callback) ||
        !K051316_vh_start_chip0(REGION_TYPE_GFX2, 4, TILEMAP_TYPE_PEN, 0,
                                chqflag_zoom_callback_0) ||
        !K051316_vh_start_chip1(REGION_TYPE_GFX3, 8, TILEMAP_TYPE_PEN_BIT_SPLIT, 0xc0,
                                chqflag_zoom_callback_1)) {
        return false;
    }
    K051316_set_xy_offset(0, 7, 0);
    // With wrapping on, the road layer repeats past the edges of its map instead of ending there.
    K051316_set_wrap(1, true);
    return true;
}

// The cars of priority 0 pass between the road's two halves, those of priority 1 over both.
void video_update_chqflag(Bitmap* bitmap, const Rectangle* clip) {
    // Pixels that none of the later layers covers keep pen 0.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    K051316_draw_chip1(bitmap, clip, TILEMAP_BACK, 0);
    K051960_sprites_draw(bitmap, clip, 0, 0);
    K051316_draw_chip1(bitmap, clip, TILEMAP_FRONT, 0);
    K051960_sprites_draw(bitmap, clip, 1, 1);
    K051316_draw_chip0(bitmap, clip, 0, 0);
}

// --- The main CPU's registers -------------------------------------------------------------------

void chqflag_bankswitch_w(u32, u8 data) {
    // Banks past the ROM's eighteen wrap round them, as the missing address lines would.
    bank_select_numbered(4, REGION_TYPE_CPU1, program_banks, program_bank_size, data & 0x1fu);
    // One bit switches both windows together: 1000-17ff to the K051316 and 1800-1fff to the
    // palette.
    board.chips_selected = bit(data, 5);
    // The readback bit of 3003 takes effect for K051316 0 only here. To read that chip's ROM the
    // program writes 3003 first and then 3002; a write to 3003 alone changes only the window of
    // K051316 1.
    board.bank1_rom = board.roz_rom_readback != 0;
}

void chqflag_vreg_w(u32, u8 data) {
    // The counters are crossed: bit 0 drives counter 1 and bit 1 drives counter 0.
    coin_counter_update(1, bit(data, 0));
    coin_counter_update(0, bit(data, 1));
    board.roz_rom_readback = data & 0x10;
    // The factor 5/3 is the inverse of 0.6, so with bit 3 set the shadow pens brighten what they
    // cover instead of darkening it.
    palette_set_shadow_brightness(bit(data, 3) ? 5.0 / 3.0 : 0.6);
    const u8 dim = data & 0x80;
    // The register also carries the coin counters and the shadow mode. Comparing first avoids
    // going through 512 colors when bit 7 has not changed.
    if (dim != board.last_vreg) {
        board.last_vreg = dim;
        apply_dimming();
    }
}

u8 chqflag_bank1_r(u32 offset) {
    if (!board.chips_selected) return board.ram[offset % 0x800];
    return board.bank1_rom ? K051316_rom_0_r(offset) : K051316_ram_0_r(offset);
}

// bank1_rom affects reads only; with the chips selected, a write goes to the K051316's RAM even
// during ROM readback.
void chqflag_bank1_w(u32 offset, u8 data) {
    if (board.chips_selected) {
        K051316_ram_0_w(offset, data);
    } else {
        board.ram[offset % 0x800] = data;
    }
}

// The 0x800 added here keeps this window in the upper half of board.ram, apart from the half that
// chqflag_bank1_r uses.
u8 chqflag_bank2_r(u32 offset) {
    return board.chips_selected ? board.palette[offset % palette_bytes]
                                : board.ram[0x800 + offset % 0x800];
}

void chqflag_bank2_w(u32 offset, u8 data) {
    if (board.chips_selected) {
        // The write goes through the palette handler and not straight into board.palette, so that
        // the displayed color changes along with the byte.
        paletteram_xBBBBBGGGGGRRRRR_be_w(offset % palette_bytes, data);
    } else {
        board.ram[0x800 + offset % 0x800] = data;
    }
}

// This window looks at roz_rom_readback directly and ignores chips_selected, so 3003 acts on it at
// once. Its writes do not pass through here: the map sends them to the chip's RAM.
u8 chqflag_bank3_r(u32 offset) {
    return board.roz_rom_readback ? K051316_rom_1_r(offset) : K051316_ram_1_r(offset);
}

void chqflag_analog_ctrl_w(u32, u8 data) { board.analog_ctrl = data; }

// Selections 0 and 1 sample the pedal or the wheel and store the value; 2 and 3 return the stored
// value without a new sample. After a read with 1 selected, a read with 3 gives the same wheel
// position even if the wheel has moved.
u8 chqflag_analog_r(u32) {
    switch (board.analog_ctrl & 3) {
    case 0: return board.accel = u8(input_port_read(5));
    case 1: return board.wheel = u8(input_port_read(6));
    case 2: return board.accel;
    default: return board.wheel;
    }
}

// The data is ignored, since the write itself is the signal. The command goes to the latch at
// 3000, which should be written first so that the sound CPU finds it there.
void chqflag_sh_irq_w(u32, u8) { cpu_set_irq_line(sound_cpu, 0, LINE_HOLD); }

// Sixteen times a frame: the IRQ at the vertical blank, an NMI at every other one.
void chqflag_interrupt() {
    // Loop 0 may raise the IRQ, and the odd loops 1 to 15 up to eight NMIs; the other even loops
    // do nothing. Each kind depends on its own enable in the K051960.
    const int loop = cpu_getiloops();
    if (loop == 0) {
        if (K051960_is_IRQ_enabled()) cpu_set_irq_line(main_cpu, 0, LINE_HOLD);
    } else if (loop & 1) {
        if (K051960_is_NMI_enabled()) cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
    }
}

// --- The sound CPU ------------------------------------------------------------------------------

// Every change of the YM2151's interrupt line, up or down, is an NMI.
void chqflag_ym2151_irq_w(int) { cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE); }

// The high nibble serves chip 0 and the low nibble chip 1. Data 0x90 sets chip 0's two channels to
// 0x20000 and 0x40000 and both of chip 1's to 0. The four banks of 0x20000 span the whole 0x80000
// of each sample region.
void chqflag_sh_bankswitch_w(u32, u8 data) {
    K007232_set_bank(0, bits(data, 4, 2) * 0x20000, bits(data, 6, 2) * 0x20000);
    K007232_set_bank(1, bits(data, 0, 2) * 0x20000, bits(data, 2, 2) * 0x20000);
}

// Multiplying by 0x11 spreads 0-15 over the full 0-255. Nibble 9 gives 153, or 76 when halved. The
// mask lets callers pass a whole byte, shifted or not.
u8 nibble_volume(int nibble, bool halved) {
    const int volume = (nibble & 15) * 0x11;
    return u8(halved ? volume >> 1 : volume);
}

// Each channel of chip 0 sounds on one output only: channel 0 on the first, from the low nibble,
// and channel 1 on the second, from the high one. A value of 0xa4 sets them to 68 and 170.
void chqflag_volume_callback0(int v) {
    K007232_set_volume(0, 0, nibble_volume(v, false), 0);
    K007232_set_volume(0, 1, 0, nibble_volume(v >> 4, false));
}

// Here the nibbles are the two output levels of channel 0 alone, so they place that channel in the
// stereo field. Channel 1 gets its levels from chqflag_k007232_extvolume_w.
void chqflag_volume_callback1(int v) {
    K007232_set_volume(1, 0, nibble_volume(v, true), nibble_volume(v >> 4, true));
}

// Although its address, a01c, lies just past the first chip's registers, this write sets channel 1
// of the second chip.
void chqflag_k007232_extvolume_w(u32, u8 data) {
    K007232_set_volume(1, 1, nibble_volume(data, true), nibble_volume(data >> 4, true));
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> chqflag_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,           HANDLER_RAM},
    {0x1000, 0x17ff, chqflag_bank1_r,       chqflag_bank1_w},
    {0x1800, 0x1fff, chqflag_bank2_r,       chqflag_bank2_w},
    {0x2000, 0x2007, K051937_r,             K051937_w},
    {0x2400, 0x27ff, K051960_r,             K051960_w},
    {0x2800, 0x2fff, chqflag_bank3_r,       K051316_ram_1_w},
    {0x3000, 0x3000, {},                    sound_latch_w},
    {0x3001, 0x3001, {},                    chqflag_sh_irq_w},
    {0x3002, 0x3002, {},                    chqflag_bankswitch_w},
    {0x3003, 0x3003, {},                    chqflag_vreg_w},
    {0x3100, 0x3100, in_port_0_r,           {}},
    {0x3200, 0x3200, in_port_3_r,           {}},
    {0x3201, 0x3201, in_port_2_r,           {}},
    {0x3203, 0x3203, in_port_1_r,           {}},
    {0x3300, 0x3300, {},                    watchdog_kick_w},
    {0x3400, 0x341f, K051733_r,             K051733_w},
    {0x3500, 0x350f, {},                    K051316_reg_0_w},
    {0x3600, 0x360f, {},                    K051316_reg_1_w},
    {0x3700, 0x3700, {},                    chqflag_analog_ctrl_w},
    {0x3701, 0x3701, in_port_4_r,           {}},
    {0x3702, 0x3702, chqflag_analog_r,      chqflag_analog_ctrl_w},
    {0x4000, 0x7fff, HANDLER_BANK4,         HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,           HANDLER_ROM},
};

constexpr MapRow<u8> chqflag_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9000, 0x9000, {},                chqflag_sh_bankswitch_w},
    {0xa01c, 0xa01c, {},                chqflag_k007232_extvolume_w},
    {0xa000, 0xa00d, K007232_read_0_r,  K007232_write_0_w},
    {0xb000, 0xb00d, K007232_read_1_r,  K007232_write_1_w},
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
    {0xd000, 0xd000, sound_latch_r,     {}},
    {0xf000, 0xf000, {},                HANDLER_NOP},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr YM2151Interface chqflag_ym2151_interface{.num = 1,
                                                   .baseclock = 3'579'545,
                                                   .mixing_level = {stereo_levels(80, 80)},
                                                   .irq_handler = {chqflag_ym2151_irq_w}};

constexpr K007232Interface chqflag_k007232_interface{
    .num_chips = 2,
    .bank = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .volume = {level_pair(20, 20), stereo_levels(20, 20)},
    .portwritehandler = {chqflag_volume_callback0, chqflag_volume_callback1}};

void machine_init_chqflag() {
    // The window at 4000-7fff gets a defined bank at each reset, before the program writes 3002
    // for the first time.
    bank_select_numbered(4, REGION_TYPE_CPU1, program_banks, program_bank_size, 0);
}

void construct_chqflag(MachineDescription& md) {
    // The 16 is the number of calls a frame that chqflag_interrupt counts with cpu_getiloops; its
    // split into one IRQ and eight NMIs depends on it.
    mdesc_add_cpu(md, "main", CPU_KONAMI, 3'000'000)
        ->memory(chqflag_map)
        .vblank_irq(chqflag_interrupt, 16);
    // No periodic interrupt is set up for the sound CPU. It is driven by the main CPU's write to
    // 3001 and by the YM2151.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(chqflag_sound_map);
    md.machine_start_fn = machine_start_chqflag;
    md.machine_reset_fn = machine_init_chqflag;

    mdesc_set_timing(md, 60, 0);
    // Each frame is cut into ten slices, so the two CPUs take turns more often than once a frame
    // and a latched command does not wait for the frame's end.
    md.slices_per_frame = 10;
    md.video_flags = VIDEO_HAS_SHADOWS;
    // The visible part is 304 by 224 pixels, before the 90-degree rotation given in the game
    // record.
    mdesc_set_screen(md, 512, 256, {96, 399, 16, 239});
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_chqflag, video_update_chqflag);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", chqflag_ym2151_interface);
    mdesc_add_sound(md, "k007232", chqflag_k007232_interface);
}

// Here GFX1 holds the sprites, and they are the only graphics that need rearranging.
void init_chqflag() { konami_rom_deinterleave_2(REGION_TYPE_GFX1); }

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto chqflag_ports = join(
    port(konami_coinage_known(0x0f, "Coin A", "Free Play"), konami_coinage_known(0xf0, "Coin B")),
    port(konami_unused_switch(0x01), konami_unused_switch(0x02), konami_unused_switch(0x04),
         konami_unused_switch(0x08), konami_unused_switch(0x10),
         dip(0x60, "Difficulty",
             {{0x60, "Easy"},
              {0x40, "Normal", is_default},
              {0x20, "Difficult"},
              {0x00, "Very difficult"}}),
         on_when_low(0x80, "Demo Sounds", is_default)),
    port(active_low(0x7f, IPT_UNKNOWN), konami_unused_switch(0x80)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_UNKNOWN), konami_unused_switch(0x20),
         dip(0x40, "Title", {{0x40, "Chequered Flag", is_default}, {0x00, "Checkered Flag"}}),
         service_mode(0x80)),
    port(active_low(0x01, IPT_BUTTON3 | IPF_TOGGLE), active_low(0x02, IPT_BUTTON2),
         active_low(0x0c, IPT_UNKNOWN), active_high(0xf0, IPT_UNKNOWN)),
    port(analog(0xff, IPT_PEDAL, {.max = 0xff, .sensitivity = 50, .key_delta = 5})),
    port(analog(0xff, IPT_AD_STICK_X | IPF_SELF_CENTER,
                {.rest = 0x80, .max = 0xff, .sensitivity = 80, .key_delta = 8})));

// --- ROMs ---------------------------------------------------------------------------------------

// The banks from 0x10000: a 256 KB ROM and the first half of the 64 KB program ROM, whose second
// half is the fixed window at 0x8000. The palette RAM lay at the region's end.
constexpr auto chqflag_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x58800), rom_load("cpu1-1.bin", 0x10000, 0x40000),
    rom_load("cpu1-2.bin", 0x50000, 0x8000), rom_continue(0x08000, 0x8000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x8000),
    unnamed_image(REGION_TYPE_GFX1, 0x100000), unnamed_image(REGION_TYPE_GFX2, 0x20000),
    unnamed_image(REGION_TYPE_GFX3, 0x100000), unnamed_image(REGION_TYPE_SOUND1, 0x80000),
    unnamed_image(REGION_TYPE_SOUND2, 0x80000));

constexpr GameRecord chqflag{
    "chqflag",        "",           "1988",
    "Chequered Flag", "Konami",     construct_chqflag,
    chqflag_ports,    chqflag_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND,
    init_chqflag};

// The clone changes only the name and the title, and shares the parent's machine, ports and init
// function.
constexpr GameRecord games[] = {
    chqflag,
    clone_of(chqflag, "chqflagj", "Chequered Flag (Japan)"),
};

}  // namespace

extern const GameTable chqflag_games{games};

}  // namespace vesk
