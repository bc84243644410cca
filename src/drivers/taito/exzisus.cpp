// Taito's Exzisus board: four Z80s. CPUs A and B each own a set of object RAM and video RAM, drawn
// as strips of tiles like the other object boards; a third Z80 shares B's set and a block of RAM
// with B; the fourth plays a YM2151 behind a TC0140SYT.
#include "audio/fm/ym2151.h"
#include "drivers/common/shown_tiles.h"
#include "drivers/driver.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/tc0140syt.h"

namespace vesk {
namespace {

struct {
    u8 cpua_bank = 0;
    u8 cpub_bank = 0;
} board;

MappedRam<u8> objectram0;
MappedRam<u8> videoram0;
MappedRam<u8> objectram1;  // CPU B's, which CPU C sees too
MappedRam<u8> videoram1;
MappedRam<u8> sharedram_ab;
MappedRam<u8> sharedram_ac;

void exzisus_machine_start() {
    start_state("exzisus", board, board.cpua_bank, board.cpub_bank);
    tc0140syt_start();
}

// Values 0 and 1 are remembered but show no bank of their own.
template <int Bank, int Region>
void switch_bank(u8& stored, u8 data) {
    const u8 number = data & 15;
    if (number == stored) return;
    stored = number;
    if (number > 1) bank_select(Bank, Region, 0x8000 + number * 0x4000u);
}

void exzisus_cpua_bankswitch_w(u32, u8 data) {
    switch_bank<1, REGION_TYPE_CPU1>(board.cpua_bank, data);
}

void exzisus_cpub_bankswitch_w(u32, u8 data) {
    switch_bank<2, REGION_TYPE_CPU4>(board.cpub_bank, data);
}

void exzisus_coincounter_w(u32, u8 data) {
    coin_lockout_set(0, !bit(data, 0));
    coin_lockout_set(1, !bit(data, 1));
    coin_counter_update(0, bit(data, 2));
    coin_counter_update(1, bit(data, 3));
}

// --- Video --------------------------------------------------------------------------------------

// The two sets' tiles, the second over the first: a frame can hold tens of thousands, most of them
// hidden.
ShownTiles shown;

// Each object is two columns of 2 or 32 tiles; a tall one may stand 16 pixels right of the last.
void add_set(const MappedRam<u8>& objects, const MappedRam<u8>& tiles, const GraphicsElement* gfx) {
    const Rectangle& visible = shown.clip();
    int sx = 0;
    for (u32 entry = 0; entry + 3 < objects.count(); entry += 4) {
        const u8 o0 = objects[entry];
        const u8 o1 = objects[entry + 1];
        const u8 o2 = objects[entry + 2];
        const u8 o3 = objects[entry + 3];
        if ((o0 | o1 | o2 | o3) == 0) continue;
        const bool tall = bit(o1, 7);
        const int height = tall ? 32 : 2;
        u32 strip = tall ? (o1 & 0x3fu) * 0x80 + 0x400 : (o1 & 0x7fu) * 8;
        sx = tall && bit(o1, 6) ? sx + 16 : o2;
        for (int column = 0; column < 2; ++column) {
            int y = (256 - height * 8 - o0) & 0xff;
            for (int row = 0; row < height; ++row, y += 8) {
                const int ty = y & 0xff;
                if (ty > visible.max_y || ty + 7 < visible.min_y) continue;  // wholly clipped
                const u32 at = strip + u32(row) * 2;
                const u8 t0 = tiles[at];
                const u8 t1 = tiles[at + 1];
                // The eight-bit x runs on past column 255 to column 0: a tile across the side
                // edges shows its columns at both.
                const int x = (sx + column * 8) & 0xff;
                for (const int at : {x, x - 256}) {
                    shown.add(gfx, ((u32(t1) << 8) | t0) & 0x3fff, (t1 >> 6) | (o3 & 0x0fu), false,
                              false, at, ty);
                }
            }
            strip += u32(height) * 2;
        }
    }
}

void exzisus_video_update(Bitmap* bitmap, const Rectangle*) {
    shown.clear(Machine->visible_area);
    add_set(objectram0, videoram0, Machine->gfx[0]);
    add_set(objectram1, videoram1, Machine->gfx[1]);
    shown.draw(bitmap, Machine->pens[1023]);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> cpua_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,    HANDLER_ROM},
    {0xc000, 0xc5ff, HANDLER_RAM,      {HANDLER_RAM, &objectram0}},
    {0xc600, 0xdfff, HANDLER_RAM,      {HANDLER_RAM, &videoram0}},
    {0xe000, 0xefff, HANDLER_RAM,      HANDLER_RAM},
    {0xf000, 0xf000, HANDLER_NOP,      tc0140syt_port_w},
    {0xf001, 0xf001, tc0140syt_comm_r, tc0140syt_comm_w},
    {0xf400, 0xf400, in_port_0_r,      exzisus_cpua_bankswitch_w},
    {0xf401, 0xf401, in_port_1_r,      {}},
    {0xf402, 0xf402, in_port_2_r,      exzisus_coincounter_w},
    {0xf404, 0xf404, in_port_3_r,      {}},
    {0xf405, 0xf405, in_port_4_r,      {}},
    {0xf800, 0xffff, HANDLER_RAM,      {HANDLER_RAM, &sharedram_ab}},
};

constexpr MapRow<u8> cpub_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK2, HANDLER_ROM},
    {0xc000, 0xc5ff, HANDLER_RAM,   {HANDLER_RAM, &objectram1}},
    {0xc600, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &videoram1}},
    {0xe000, 0xefff, HANDLER_RAM,   {HANDLER_RAM, &sharedram_ac}},
    {0xf400, 0xf400, {},            exzisus_cpub_bankswitch_w},
    {0xf800, 0xffff, shared_ram_r<sharedram_ab>, shared_ram_w<sharedram_ab>},
};

constexpr MapRow<u8> cpuc_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x85ff, shared_ram_r<objectram1>, shared_ram_w<objectram1>},
    {0x8600, 0x9fff, shared_ram_r<videoram1>,   shared_ram_w<videoram1>},
    {0xa000, 0xafff, shared_ram_r<sharedram_ac>,       shared_ram_w<sharedram_ac>},
    {0xb000, 0xbfff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,            HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,            HANDLER_RAM},
    {0x9000, 0x9000, {},                     YM2151_select_0_w},
    {0x9001, 0x9001, YM2151_status_0_r,      YM2151_data_0_w},
    {0xa000, 0xa000, HANDLER_NOP,            tc0140syt_slave_port_w},
    {0xa001, 0xa001, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// 8 x 8, two planes in each half of the region, each row a 16-bit word of both.
constexpr GraphicsLayout char_layout{
    .width = 8,
    .height = 8,
    .total = 16384,
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsDecodeEntry exzisus_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 256},
    {REGION_TYPE_GFX2, 0, &char_layout, 0x100, 256},
};

constexpr YM2151Interface exzisus_ym2151{.num = 1,
                                         .baseclock = 4'000'000,
                                         .mixing_level = {stereo_levels(50, 50)},
                                         .irq_handler = {taito_sound_irq}};

void construct_exzisus(MachineDescription& md) {
    mdesc_add_cpu(md, "cpua", CPU_Z80, 6'000'000)->memory(cpua_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_add_cpu(md, "cpuc", CPU_Z80, 6'000'000)->memory(cpuc_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "cpub", CPU_Z80, 6'000'000)->memory(cpub_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = exzisus_machine_start;
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = exzisus_graphics;
    mdesc_set_palette(md, 1024, 0, palette_init_rgb_proms);
    mdesc_set_video(md, nullptr, exzisus_video_update);
    mdesc_add_sound(md, "", exzisus_ym2151);
}

// Two places where CPU B's program would wait on what the board does not give it.
void init_exzisus() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU4);
    for (const u32 at : {0x67fdu, 0x6829u}) {
        if (at < rom.size()) rom[at] = 0x18;
    }
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto exzisus_ports = join(
    player(1), player(2),
    port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_TILT), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_high(0x10, IPT_COIN1), active_high(0x20, IPT_COIN2),
         active_low(0xc0, IPT_UNUSED)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto banked_program(int region) {
    return join(rom_region(region, 0x48000), rom_load(unknown_file_name(region, 1), 0, 0x8000),
                rom_continue(0x10000, 0x8000), unnamed_series<3>(region, 0x18000, 0x10000, 2));
}

constexpr auto program(int region) {
    return join(rom_region(region, 0x10000), rom_load(unknown_file_name(region), 0, 0x8000));
}

constexpr auto graphics(int region) {
    return join(rom_region(region, 0x80000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
                unnamed_series<8>(region, 0, 0x10000));
}

constexpr auto exzisus_roms =
    join(banked_program(REGION_TYPE_CPU1), program(REGION_TYPE_CPU2), program(REGION_TYPE_CPU3),
         banked_program(REGION_TYPE_CPU4), graphics(REGION_TYPE_GFX1), graphics(REGION_TYPE_GFX2),
         rom_region(REGION_TYPE_PROMS, 0xc00), unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x400));

constexpr GameRecord games[] = {
    {"exzisus", "", "1987", "Exzisus", "Taito Corporation", construct_exzisus, exzisus_ports,
     exzisus_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL, init_exzisus},
};

}  // namespace

extern const GameTable exzisus_games{games};

}  // namespace vesk
