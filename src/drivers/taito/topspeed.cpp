// Taito's Top Speed board: two 68000s that share 64 KB of RAM, two PC080SNs of which two layers
// are drawn line by line, recoloured for the road through a raster table, and sprites assembled
// from a sprite map in RAM as grids of 8 x 16 zoomed chunks. A Z80 behind the TC0140SYT plays a
// YM2151 and a sample player. The second 68000 reads the controls through a TC0220IOC, with the
// wheel beside it, and talks to a motor controller that is not there.
#include "drivers/taito/pc080sn.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

constexpr int second_cpu = 2;

MappedRam<u16> shared_ram;
MappedRam<u16> raster_ram;  // two tables of 256 line words at its start
MappedRam<u16> sprite_ram;
MappedRam<u16> sprite_map;

struct {
    u16 cpu_control = 0xff;
    Timer* irq6[3] = {};
} board;

void apply_cpu_control() { taito_cpu_control_apply(second_cpu, board.cpu_control); }

void irq6(int cpu) { cpu_set_irq_line(cpu, 6, LINE_HOLD); }

void topspeed_start() {
    taito_board_start();
    start_state("topspeed", board, board.cpu_control);
    board.cpu_control = 0xff;
    board.irq6[0] = board_timer("topspeed", "main irq6", irq6);
    board.irq6[second_cpu] = board_timer("topspeed", "sub irq6", irq6);
    ss_register_postload_func(apply_cpu_control);
}

void topspeed_reset() { apply_cpu_control(); }

// IRQ 5 at VBLANK, and IRQ 6 a frame's worth of the first CPU's cycles later.
template <int Cpu>
void topspeed_interrupt() {
    generate_interrupt(5, LINE_HOLD);
    timer_arm(board.irq6[Cpu], 199'500 / cpu_cycles_per_second(0), Cpu);
}

void cpu_control_w(u32, u16 data, u16) {
    board.cpu_control = taito_cpu_control_value_w(second_cpu, data);
}

// The wheel, or with the digital steering switch the direction switches, the last of them
// that is set winning.
u16 input_bypass_r(u32, u16) {
    const u32 digital = input_port_read(6);
    u16 steer = u16(input_port_read(5));
    if (bit(digital, 4) && !bit(digital, 2)) {
        steer = 0;
        if (bit(digital, 3)) steer = 0xff40;
        if (bit(digital, 1)) steer = 0x7f;
        if (bit(digital, 0)) steer = 0xff80;
    }
    switch (tc0220ioc_select_r(0)) {
    case 0x0c: return u16(steer & 0xff);
    case 0x0d: return u16(steer >> 8);
    default: return tc0220ioc_data_r(0);
    }
}

// The motor controller is not there: its status is noise, and its identification answers as the
// program expects.
u16 motor_r(u32 offset, u16) {
    if (offset == 0) return u16(machine_noise.below(256));
    if (offset == 0x101) return 0x55;
    error_log_printf("CPU #0 PC %06x: warning - read from motor cpu %03x\n",
                     activecpu_get_pc_byte(), offset);
    return 0;
}

void motor_w(u32 offset, u16 data, u16) {
    error_log_printf("CPU #0 PC %06x: warning - write %04x to motor cpu %03x\n",
                     activecpu_get_pc_byte(), data, offset);
}

// --- Video --------------------------------------------------------------------------------------

// 88 entries in order, each 8 chunks across and 16 down; an entry at y 0x180 is empty.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!gfx || !sprite_ram.base || !sprite_map.base) return;
    constexpr u32 primasks[2] = {0xff00, 0xfffc};
    // Both masks hold codes 8 to 15, those of the front layer.
    ChunkPainter painter(bitmap, clip, 0xff00);
    for (u32 entry = 0; entry < 88; ++entry) {
        u16 w[4];
        for (u32 i = 0; i < 4; ++i) w[i] = sprite_ram[4 * entry + i];
        if ((w[0] & 0x1ff) == 0x180) continue;
        const int zy = (w[0] >> 9) + 1, zx = (w[1] & 0x7f) + 1;
        const bool flip_x = bit(w[2], 14), flip_y = bit(w[1], 15);
        const u32 map = w[3] & 0xff;
        int x = w[2] & 0x1ff, y = (w[0] & 0x1ff) + 0x83 - zy;
        if (x > 320) x -= 512;
        if (y > 320) y -= 512;
        const bool hidden = painter.hidden({x, x + zx - 1, y, y + zy - 1});
        if (hidden && !error_log_enabled()) continue;  // its chunks are read only for the log
        // A chunk is at most 16 pixels across and 8 down, its element's own size.
        const ChunkGrid chunks(x, y, zx, zy, 8, 16);
        std::array<u32, 128> codes;
        u32 invalid = 0;
        for (int k = 0; k < 128; ++k) {
            const int px = k & 7, py = k >> 3;
            const u16 code =
                sprite_map[map * 0x80 + u32(flip_y ? 15 - py : py) * 8 + u32(flip_x ? 7 - px : px)];
            if (code & 0x8000) ++invalid;
            codes[size_t(k)] = code & 0x8000 ? ChunkPainter::no_chunk : code;
        }
        if (!hidden) {
            painter.draw_grid(gfx, codes, chunks, bits(w[3], 8, 8), flip_x, flip_y,
                              primasks[bit(w[2], 15)]);
        }
        log_invalid_chunks(map, invalid);
    }
}

bool topspeed_video_start() { return pc080sn_start({.chips = 2, .gfxnum = 1, .y_offset = 8}); }

void topspeed_video_update(Bitmap* bitmap, const Rectangle* clip) {
    pc080sn_update();
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    pc080sn_draw_layer(bitmap, clip, 1, 1, TILEMAP_IGNORE_TRANSPARENCY, 1);
    if (raster_ram.base && raster_ram.count() >= 512) {
        pc080sn_draw_layer_lines(bitmap, clip, 1, 0, 0, 2, raster_ram.base);
        pc080sn_draw_layer_lines(bitmap, clip, 0, 1, 0, 4, raster_ram.base + 256);
    }
    pc080sn_draw_layer(bitmap, clip, 0, 0, 0, 8);
    draw_sprites(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

constexpr auto& shared_r = shared_wide_ram_r<shared_ram>;
constexpr auto& shared_w = shared_wide_ram_w<shared_ram>;

template <int Chip, u32 At>
constexpr MapRow<u16> pc080sn_at[] = {
    {At, At + 0xffff, pc080sn_ram_r<Chip>, pc080sn_ram_w<Chip>},
    {At + 0x20000, At + 0x20003, {}, pc080sn_yscroll_w<Chip>},
    {At + 0x40000, At + 0x40003, {}, pc080sn_xscroll_w<Chip>},
    {At + 0x50000, At + 0x50003, {}, pc080sn_ctrl_w<Chip>},
};

// clang-format off
constexpr MapRow<u16> main_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x400000, 0x40ffff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0x500000, 0x503fff, HANDLER_RAM, {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x600002, 0x600003, {},          cpu_control_w},
    {0x800000, 0x80ffff, HANDLER_RAM, {HANDLER_RAM, &raster_ram}},
    {0xd00000, 0xd00fff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xe00000, 0xe0ffff, HANDLER_RAM, {HANDLER_RAM, &sprite_map}},
};
constexpr auto main_map = join_maps(main_rows, tc0140syt_lsb_at<0x7e0000>, pc080sn_at<0, 0xa00000>,
                                    pc080sn_at<1, 0xb00000>);

constexpr MapRow<u16> sub_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x400000, 0x40ffff, shared_r,             shared_w},
    {0x880000, 0x880001, input_bypass_r,       tc0220ioc_data16_w},
    {0x880002, 0x880003, tc0220ioc_select16_r, tc0220ioc_select16_w},
    {0x900000, 0x9003ff, motor_r,              motor_w},
};
// clang-format on

// --- Machine ------------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_chunk_16x8_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 512},
};

constexpr YM2151Interface topspeed_ym2151{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {stereo_levels(50, 50)},
    .irq_handler = {taito_sound_irq},
    .port_write = {taito_sound_bank_w<1, 7>},
};

constexpr ADPCMInterface topspeed_adpcm{
    .num = 1, .frequency = 8000, .region = REGION_TYPE_SOUND1, .mixing_level = {60}};

void construct_topspeed(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(main_map)
        .vblank_irq(topspeed_interrupt<0>);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(taito_ym2151_sound_map);
    mdesc_add_cpu(md, "sub", CPU_M68000, 12'000'000)
        ->memory(sub_map)
        .vblank_irq(topspeed_interrupt<second_cpu>);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = topspeed_start;
    md.machine_reset_fn = topspeed_reset;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 255});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, topspeed_video_start, topspeed_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", topspeed_ym2151);
    mdesc_add_sound(md, "adpcm", topspeed_adpcm);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto switches = port(unknown_switches<0xff>());

// Where the driving buttons lie is not known beyond the coins, service, tilt and start.
constexpr auto ports =
    join(switches, switches,
         port(active_high(0x01, IPT_BUTTON1), active_high(0x02, IPT_BUTTON2),
              active_high(0x04, IPT_COIN2), active_high(0x08, IPT_COIN1),
              active_low(0x10, IPT_SERVICE1), active_high(0x20, IPT_BUTTON4),
              active_high(0x40, IPT_BUTTON5), active_high(0x80, IPT_BUTTON6)),
         port(active_low(0x01, IPT_BUTTON3), active_high(0x02, IPT_BUTTON7),
              active_low(0x04, IPT_TILT), active_low(0x08, IPT_START1),
              active_high(0x10, IPT_BUTTON8), active_high(0xe0, IPT_UNKNOWN)),
         port(active_high(0xff, IPT_UNUSED)),
         port(analog(0xffff, IPT_PADDLE, {.rest = 0, .sensitivity = 30, .key_delta = 10})),
         port(active_high(0x01, IPT_STICK_LEFT), active_high(0x02, IPT_STICK_RIGHT),
              active_high(0x04, IPT_STICK_UP), active_high(0x08, IPT_STICK_DOWN),
              on_when_high(0x10, "Digital Steering"), active_high(0xe0, IPT_UNUSED)));

constexpr auto topspeed_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x10000, {"", ""}),
                 rom_interleaved(0x80000, 0x20000, {"", ""}),
                 rom_interleaved(0xc0000, 0x20000, {"", ""}), taito_sound_program(3),
                 rom_region(REGION_TYPE_CPU3, 0x20000), rom_interleaved(0, 0x10000, {"", ""}),
                 rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
                 rom_interleaved(0, 0x20000, {"", ""}),
                 rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
                 rom_interleaved(0, 0x20000, {"", "", "", "", "", "", "", ""}),
                 rom_interleaved(0x100000, 0x20000, {"", "", "", "", "", "", "", ""}),
                 rom_region(REGION_TYPE_SOUND1, 0x20000), rom_series(0, 0x10000, {"", ""})));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord topspeed{
    "topspeed",         "",    "1987",        "Top Speed (World)", "Taito Corporation Japan",
    construct_topspeed, ports, topspeed_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    topspeed,
    clone_of(topspeed, "topspedu", "Top Speed (US)", {.manufacturer = "Taito America Corporation"}),
    clone_of(topspeed, "fullthrl", "Full Throttle (Japan)", {.manufacturer = "Taito Corporation"}),
};

}  // namespace

extern const GameTable topspeed_games{games};

}  // namespace vesk
