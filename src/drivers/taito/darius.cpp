// Taito's Darius board: three monitors side by side as one wide picture. Two 68000s share RAM,
// the palette, the sprites and the text layer; a PC080SN in its double-width arrangement gives the
// two scrolling layers. A Z80 plays two YM2203s whose channels the program pans and attenuates,
// and a second Z80 feeds an MSM5205.
#include "audio/fm/ym2203.h"
#include "audio/mixer.h"
#include "audio/pcm/msm5205.h"
#include "drivers/common/sprites.h"
#include "drivers/taito/pc080sn.h"
#include "drivers/taito/taito_board.h"

namespace vesk {
namespace {

// Runs a board of two 68000s and two Z80s: the maps route each processor's accesses to the
// handlers above them, and construct_darius ties maps, layouts, chips and callbacks into one
// machine. Both 68000s can write the text, sprite and palette memory, which darius_video_update
// turns into the picture. The sound Z80 takes messages through the TC0140SYT, plays the YM2203s
// and leaves a command byte for the ADPCM Z80, which feeds samples at the pace of the MSM5205's
// NMIs. The processor numbers below follow the order of the mdesc_add_cpu calls, so the two must
// change together.
constexpr int second_cpu = 2;
constexpr int adpcm_cpu = 3;
// The two YM2203s take mixer channels 0 to 7, three SSG channels and one FM channel each, so the
// MSM5205, added after them, gets 8.
constexpr int msm5205_channel = 8;

MappedRam<u16> shared_ram;
MappedRam<u16> sprite_ram;
MappedRam<u16> text_ram;  // attributes, then codes 0x2000 words on

// volume holds percentages already looked up in db_table, not the nibbles written. Its index is
// the mixer channel: 0 to 2 and 3 to 5 are the SSG channels of the two YM2203s, 6 and 7 their FM.
// sound_bank stays -1 until a bank is written.
struct {
    u16 cpu_control = 0;
    u16 coin_word = 0;
    int sound_bank = -1;
    u8 adpcm_command = 0;
    bool nmi_enable = false;
    u8 volume[8] = {};
    u8 pan[5] = {};  // FM 0, FM 1, SSG 0, SSG 1, the samples
} board;

struct {
    Tilemap* text = nullptr;
} video;

// The attenuation of a nibble, in percent: 100 / 10^((32 - n x 2.1333334) x 0.05), truncated.
constexpr int db_table[16] = {2, 3, 4, 5, 6, 8, 10, 14, 17, 22, 29, 37, 47, 61, 78, 100};

// --- The board ----------------------------------------------------------------------------------

void apply_cpu_control() { taito_cpu_control_apply(second_cpu, board.cpu_control); }

void apply_sound_bank() {
    // Nothing is selected while the bank is still -1. Only the low two bits count: a stored 5
    // gives bank 1, at 0x10000 + 0x8000 = 0x18000.
    if (board.sound_bank >= 0) {
        bank_select(1, REGION_TYPE_CPU2, 0x10000 + u32(board.sound_bank & 3) * 0x8000);
    }
}

void darius_start() {
    taito_board_start();
    start_state("darius", board, board.cpu_control, board.coin_word, board.sound_bank,
                board.adpcm_command, board.nmi_enable, board.volume, board.pan);
    board.sound_bank = -1;
    // Loading a state restores the fields but not what was derived from them, so the control word
    // and the bank are applied again after each load.
    ss_register_postload_func(apply_cpu_control);
    ss_register_postload_func(apply_sound_bank);
}

// Stores what the helper returns, not the raw data, because apply_cpu_control hands that value
// back after a load or a reset.
void cpu_control_w(u32, u16 data, u16) {
    board.cpu_control = taito_cpu_control_value_w(second_cpu, data);
}

// Offsets count words, so offset 4 is address 0xc00008. Offsets 4 to 6 give input ports 0 to 2 and
// offset 8 gives port 3, which ties this switch to the order in which the ports are joined.
u16 ioc_r(u32 offset, u16) {
    switch (offset) {
    case 1: return tc0140syt_comm_r(0);
    case 4:
    case 5:
    case 6: return u16(input_port_read(int(offset) - 4));
    case 7: return board.coin_word;
    case 8: return u16(input_port_read(3));
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped ioc offset %06x\n",
                         activecpu_get_pc_byte(), offset);
        return 0xff;
    }
}

void ioc_w(u32 offset, u16 data, u16) {
    switch (offset) {
    case 0: tc0140syt_port_w(0, low_byte(data)); break;
    case 1: tc0140syt_comm_w(0, low_byte(data)); break;
    case 0x28: break;
    case 0x30:
        // A coin slot is locked while its bit is clear: 0x000a has bits 1 and 3 set, which opens
        // slot 0, keeps slot 1 locked and drives counter 0.
        coin_lockout_set(0, !bit(data, 1));
        coin_lockout_set(1, !bit(data, 2));
        coin_counter_update(0, bit(data, 3));
        coin_counter_update(1, bit(data, 6));
        board.coin_word = data;
        break;
    default:
        error_log_printf("CPU #0 PC %06x: warning - write unmapped ioc offset %06x with %04x\n",
                         activecpu_get_pc_byte(), offset, data);
    }
}

u16 fg_r(u32 offset, u16) { return text_ram[offset]; }

// A tile's attribute and code words lie 0x2000 words apart, and the mask brings both to the same
// tile: a write at 0x0005 or at 0x2005 dirties tile 5. Writes that change nothing cost no redraw.
void fg_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 old = text_ram[offset];
    combine_data(text_ram[offset], data, mem_mask);
    if (text_ram[offset] != old && offset <= 0x3fff)
        tilemap_dirty_tile(video.text, offset & 0x1fff);
}

// --- Sound --------------------------------------------------------------------------------------

// A channel at its volume, split between the two sides by its pan.
void apply_channel(int channel, u32 pan) {
    // The two sides together never exceed the channel's volume. At volume 100 and pan 0x80 the
    // left gets 128 x 100 >> 8 = 50 and the right 127 x 100 >> 8 = 49; pan 0xff gives 99 and 0.
    const u32 volume = board.volume[channel];
    mixer_set_left_right_volume(channel, int(pan * volume >> 8), int((255 - pan) * volume >> 8));
}

// Must agree with the channel ranges given to pan_w in sound_map. It covers channels 0 to 7 only;
// the samples have their own path in da_pan_w.
u32 pan_of(int channel) {
    if (channel < 3) return board.pan[2];
    if (channel < 6) return board.pan[3];
    return board.pan[channel - 6];
}

// Masks the nibble itself, so callers may pass a whole byte when they mean its low half.
void set_volume(int channel, u32 nibble) {
    board.volume[channel] = u8(db_table[nibble & 15]);
    apply_channel(channel, pan_of(channel));
}

// The YM2203s' ports hold the attenuation of their channels, a nibble each.
void fm0_port_a_w(u32, u8 data) {
    // A write of 0x8f sets channel 0 to db_table[8] = 17 percent and channel 6, the first chip's
    // FM, to 100.
    set_volume(0, data >> 4);
    set_volume(6, data);
}
void fm0_port_b_w(u32, u8 data) {
    set_volume(1, data >> 4);
    set_volume(2, data);
}
void fm1_port_a_w(u32, u8 data) {
    set_volume(3, data >> 4);
    set_volume(7, data);
}
void fm1_port_b_w(u32, u8 data) {
    set_volume(4, data >> 4);
    set_volume(5, data);
}

// Stores a new pan and reapplies it to channels First to Last at the volumes they already have, so
// volume and pan may be written in either order.
template <int Pan, int First, int Last>
void pan_w(u32, u8 data) {
    board.pan[Pan] = data;
    for (int channel = First; channel <= Last; ++channel) apply_channel(channel, data);
}

void da_pan_w(u32, u8 data) {
    board.pan[4] = data;
    // Here the byte is two attenuations, not a position between the sides: 0xf0 gives 100 percent
    // left and 2 percent right. A zero nibble is therefore quiet but not silent.
    mixer_set_left_right_volume(msm5205_channel, db_table[data >> 4], db_table[data & 15]);
}

void adpcm_command_w(u32, u8 data) { board.adpcm_command = data; }

void sound_bank_w(u32, u8 data) {
    // Compares the whole byte, so 1 and 5 count as different writes though both select the same
    // bank.
    if (int(data) == board.sound_bank) return;
    board.sound_bank = data;
    apply_sound_bank();
}

// Called by the MSM5205 at its sample rate, 384,000 / 48 = 8,000 times a second. Each pulse tells
// the ADPCM Z80 that the next nibble is due, unless its program has turned the NMI off.
void adpcm_int(int) {
    if (board.nmi_enable) cpu_set_irq_line(adpcm_cpu, NMI_LINE, LINE_PULSE);
}

// Reading does not clear the command; it stays until the sound Z80 writes another.
u8 adpcm_command_r(u32) { return board.adpcm_command; }
// The write itself is the signal for both of these; the data is ignored.
void adpcm_nmi_disable_w(u32, u8) { board.nmi_enable = false; }
void adpcm_nmi_enable_w(u32, u8) { board.nmi_enable = true; }
void adpcm_data_w(u32, u8 data) {
    MSM5205_nibble_w(0, data & 15);
    // Bit 5 clear holds the chip in reset: 0x25 plays nibble 5, while 0x05 silences it.
    MSM5205_reset_w(0, !bit(data, 5));
}

// Each bank of 32 KB is the program's first 16 KB followed by one of its four 16 KB parts.
void darius_machine_reset() {
    apply_cpu_control();
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
    // The four banks end at 0x10000 + 4 x 0x8000 = 0x30000, so a smaller region would be overrun.
    if (rom.size() >= 0x30000) {
        for (u32 n = 0; n < 4; ++n) {
            u8* const bank = rom.data() + 0x10000 + n * 0x8000;
            std::copy_n(rom.data(), 0x4000, bank);
            // Bank 2, for example, sits at 0x20000 and takes its upper half from 0x8000. The
            // sources all lie below 0x10000 and the banks above it, so repeating this at each
            // reset gives the same result.
            std::copy_n(rom.data() + n * 0x4000, 0x4000, bank + 0x4000);
        }
    }
    apply_sound_bank();
    mixer_set_sound_enable(true);
    std::fill(std::begin(board.volume), std::end(board.volume), 0);
    std::fill(std::begin(board.pan), std::end(board.pan), 0x80);
}

// --- Video --------------------------------------------------------------------------------------

void text_tile_info(u32 index) {
    const u16 attributes = text_ram[index];
    const u16 code = text_ram[index + 0x2000];
    // Eleven code bits reach 2,048 tiles, exactly what the 0x8000 bytes of the text region hold at
    // 16 bytes each.
    tile_info_set(2, code & 0x7ff, attributes & 0xff,
                  tile_flips(bit(attributes, 14), bit(attributes, 15)));
}

bool darius_video_start() {
    // 128 x 64 tiles is 0x2000, the distance between the attributes and the codes in text_ram.
    video.text = tilemap_new(text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 128, 64);
    if (!video.text) return false;
    tilemap_set_clear_pen(video.text, 0);
    // A load fills text_ram without going through fg_w, so no tile would be marked as changed.
    ss_register_postload_func([] { tilemap_dirty_all(video.text); });
    return pc080sn_start(
        {.gfxnum = 1, .x_offset = -16, .y_offset = 8, .y_invert = false, .dblwidth = true});
}

// From the first entry to the last, each under those drawn before it, so that the first is in
// front.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!gfx || !sprite_ram.base) return;
    walk_sprites<4>(sprite_ram.span(), [&](std::span<u16, 4> w) {
        const u32 code = w[2] & 0x1fff;
        // Code 0 marks an empty entry; the walk goes on to the next.
        if (code == 0) return;
        int x = w[1] & 0x3ff;
        // Positions past the right edge wrap to the left so that a sprite can slide in: 0x3f8 is
        // 1016 and becomes -8.
        if (x > 900) x -= 1024;
        // The vertical position counts upwards: 0x80 gives 256 - 128 - 8 = 120. With 0x110 the
        // masked difference is 496, less 8 is 488, and the wrap below makes it -24.
        int y = -8 + int((256 - w[0]) & 0x1ff);
        if (y > 400) y -= 512;
        // Each set bit of the mask names a priority map value that hides the sprite. 0xf0 hides it
        // behind values 4 and up, the text; 0xfc also behind 2 and 3, the upper scrolling layer.
        pdrawgfx(bitmap, gfx, code, w[3] & 0x7f, bit(w[2], 14), bit(w[2], 15), x, y, clip, DRAW_PEN,
                 0, bit(w[3], 7) ? 0xf0 : 0xfc);
    });
}

void darius_video_update(Bitmap* bitmap, const Rectangle* clip) {
    pc080sn_update();
    tilemap_set_row_xscroll(video.text, 0, 0);
    tilemap_set_col_yscroll(video.text, 0, -8);
    // The layers below add their bits 1, 2 and 4 to this map and the sprites test them, so it must
    // be cleared first and the sprites drawn last.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    pc080sn_draw_layer(bitmap, clip, 0, 0, TILEMAP_IGNORE_TRANSPARENCY, 1);
    pc080sn_draw_layer(bitmap, clip, 0, 1, 0, 2);
    tilemap_render(bitmap, clip, video.text, 0, 4);
    draw_sprites(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

constexpr auto& shared_r = shared_wide_ram_r<shared_ram>;
// These reach memory whose base the first CPU's map sets up, so that both 68000s work on the same
// words.
constexpr auto& shared_w = shared_wide_ram_w<shared_ram>;
constexpr auto& sprites_w = shared_wide_ram_w<sprite_ram>;

// clang-format off
constexpr MapRow<u16> pc080sn_rows[] = {
    {0xd00000, 0xd0ffff, pc080sn_ram_r<0>, pc080sn_ram_w<0>},
    {0xd20000, 0xd20003, {},               pc080sn_yscroll_w<0>},
    {0xd40000, 0xd40003, {},               pc080sn_xscroll_w<0>},
    {0xd50000, 0xd50003, {},               pc080sn_ctrl_w<0>},
};
constexpr MapRow<u16> main_rows[] = {
    {0x000000, 0x05ffff, HANDLER_ROM, HANDLER_ROM},
    {0x080000, 0x08ffff, HANDLER_RAM, HANDLER_RAM},
    {0x0a0000, 0x0a0001, {},          cpu_control_w},
    {0x0b0000, 0x0b0001, {},          watchdog_kick16_w},
    {0xc00000, 0xc0001f, ioc_r,       {}},
    {0xc00000, 0xc0007f, {},          ioc_w},  // one row, its offsets counted from 0xc00000
    {0xd80000, 0xd80fff, HANDLER_RAM, {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0xe00100, 0xe00fff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xe01000, 0xe02fff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0xe08000, 0xe0ffff, fg_r,        {fg_w, &text_ram}},
    {0xe10000, 0xe10fff, HANDLER_RAM, HANDLER_RAM},
};
constexpr auto main_map = join_maps(main_rows, pc080sn_rows);

// The ioc's offsets count from 0xc00000, as on the first CPU.
void sub_ioc_w(u32 offset, u16 data, u16 mem_mask) { ioc_w(offset, data, mem_mask); }

// Palette, sprites, shared RAM and text sit at the same addresses as on the first CPU, but only
// the shared RAM has a read handler here.
constexpr MapRow<u16> sub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x040000, 0x04ffff, HANDLER_RAM, HANDLER_RAM},
    {0xc00000, 0xc0007f, {},          sub_ioc_w},
    {0xd80000, 0xd80fff, {},          paletteram16_xBBBBBGGGGGRRRRR_w},
    {0xe00100, 0xe00fff, {},          sprites_w},
    {0xe01000, 0xe02fff, shared_r,    shared_w},
    {0xe08000, 0xe0ffff, {},          fg_w},
};

// The whole program window is banked. As the lower 16 KB are the same in each bank, code and
// interrupt vectors there survive a switch.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_BANK1,          HANDLER_NOP},
    {0x8000, 0x8fff, HANDLER_RAM,            HANDLER_RAM},
    {0x9000, 0x9000, YM2203_status_0_r, YM2203_select_0_w},
    {0x9001, 0x9001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xa000, 0xa000, YM2203_status_1_r, YM2203_select_1_w},
    {0xa001, 0xa001, YM2203_data_1_r,   YM2203_data_1_w},
    {0xb000, 0xb000, HANDLER_NOP,            tc0140syt_slave_port_w},
    {0xb001, 0xb001, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
    {0xc000, 0xc000, {},                     pan_w<0, 6, 6>},
    {0xc400, 0xc400, {},                     pan_w<1, 7, 7>},
    {0xc800, 0xc800, {},                     pan_w<2, 0, 2>},
    {0xcc00, 0xcc00, {},                     pan_w<3, 3, 5>},
    {0xd000, 0xd000, {},                     da_pan_w},
    {0xd400, 0xd400, {},                     adpcm_command_w},
    {0xdc00, 0xdc00, {},                     sound_bank_w},
};

// There is no RAM: writes go nowhere, so this Z80 has only its registers to work with and anything
// it pushes is lost.
constexpr MapRow<u8> adpcm_map[] = {{0x0000, 0xffff, HANDLER_ROM, HANDLER_NOP}};
constexpr MapRow<u8> adpcm_io[] = {
    {0x00, 0x00, adpcm_command_r,     adpcm_nmi_disable_w},
    {0x01, 0x01, {},                  adpcm_nmi_enable_w},
    {0x02, 0x02, constant_r<0>,       adpcm_data_w},
    {0x03, 0x03, constant_r<0>,       {}},
};
// clang-format on

// --- Machine ------------------------------------------------------------------------------------

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {24, 8, 16, 0},
    .x_offset = {0, 1, 2, 3, 4, 5, 6, 7, 256, 257, 258, 259, 260, 261, 262, 263},
    .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
    .element_increment = 1024};

// One pixel is one nibble, with its four planes side by side, which makes 32 bytes a tile.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = steps(0, 8, 4),
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

// Each row is two bytes, one for each plane.
constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 2,
                                     .plane_offset = {0, 8},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

// The order matters: draw_sprites uses entry 0, the PC080SN entry 1 and text_tile_info entry 2.
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX3, 0, &text_layout, 0, 128},
};

constexpr YM2203Interface darius_ym2203{
    .num = 2,
    .baseclock = 4'000'000,
    .mixing_level = {level_pair(20, 60), level_pair(20, 60)},
    .portAwrite = {fm0_port_a_w, fm1_port_a_w},
    .portBwrite = {fm0_port_b_w, fm1_port_b_w},
    .irq_handler = {taito_sound_irq, taito_sound_irq},
};

constexpr MSM5205Interface darius_msm5205{.num = 1,
                                          .baseclock = 384'000,
                                          .vclk_callback = {adpcm_int},
                                          .select = {MSM5205_SELECT_48_4BIT},
                                          .mixing_level = {50}};

// The order of the CPUs also decides their ROM regions: the sound Z80 runs from CPU2, the second
// 68000 from CPU3 and the ADPCM Z80 from CPU4.
void construct_darius(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(main_map).vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_add_cpu(md, "sub", CPU_M68000, 8'000'000)->memory(sub_map).vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "adpcm", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(adpcm_map)
        .ports(adpcm_io);
    mdesc_set_timing(md, 60, 0);
    // The processors take turns ten times a frame, about 8,000,000 / 60 / 10 = 13,333 cycles a
    // turn for a 68000. Fewer turns would delay what one sees of the other's writes to shared RAM.
    md.slices_per_frame = 10;
    md.machine_start_fn = darius_start;
    md.machine_reset_fn = darius_machine_reset;
    md.video_flags = VIDEO_DUAL_MONITOR | video_aspect(0x0c, 0x03);
    mdesc_set_screen(md, 864, 256, {0, 863, 8, 231});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, darius_video_start, darius_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    // The YM2203s must be added before the MSM5205, or the channel numbers used for volume and pan
    // would point at the wrong sounds.
    mdesc_add_sound(md, "", darius_ym2203);
    mdesc_add_sound(md, "", darius_msm5205);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

// The switches are one word: continuous fire, service mode, demo sounds, coinage, difficulty,
// bonus life, lives and continue, on bits that are not known.
constexpr auto ports = join(
    player(1), player(2),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_SERVICE1), active_low(0x20, IPT_TILT),
         active_low(0xc0, IPT_UNKNOWN)),
    port(unknown_switches<0xffff>()));

// Only the first 0x10000 bytes of the sound Z80's region are loaded; darius_machine_reset builds
// the banks in the rest.
constexpr auto darius_roms =
    unnamed(join(taito_program(0x60000, 0x20000), rom_region(REGION_TYPE_CPU2, 0x30000),
                 rom_load("", 0, 0x10000), rom_region(REGION_TYPE_CPU3, 0x80000),
                 rom_interleaved(0, 0x10000, {"", ""}), rom_interleaved(0x20000, 0x10000, {"", ""}),
                 rom_image(REGION_TYPE_CPU4, "", 0x10000),
                 rom_region(REGION_TYPE_GFX1, 0x60000, REGIONFLAG_DISPOSE),
                 rom_interleaved(0, 0x10000, {"", ""}), rom_interleaved(0x20000, 0x10000, {"", ""}),
                 rom_interleaved(0x40000, 0x10000, {"", ""}),
                 rom_region(REGION_TYPE_GFX2, 0xc0000, REGIONFLAG_DISPOSE),
                 rom_interleaved(0, 0x10000, {"", "", "", ""}),
                 rom_interleaved(0x40000, 0x10000, {"", "", "", ""}),
                 rom_interleaved(0x80000, 0x10000, {"", "", "", ""}),
                 rom_region(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE),
                 rom_interleaved(0, 0x4000, {"", ""})));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord darius{
    "darius",         "",    "1986",      "Darius (World)", "Taito Corporation Japan",
    construct_darius, ports, darius_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    darius,
    clone_of(darius, "dariusj", "Darius (Japan)", {.manufacturer = "Taito Corporation"}),
    clone_of(darius, "dariuso", "Darius (Japan old version)",
             {.manufacturer = "Taito Corporation"}),
    clone_of(darius, "dariuse", "Darius (Extra) (Japan)", {.manufacturer = "Taito Corporation"}),
};

}  // namespace

// A const object at namespace scope is private to its file by default; extern lets other files
// link to the table.
extern const GameTable darius_games{games};

}  // namespace vesk
