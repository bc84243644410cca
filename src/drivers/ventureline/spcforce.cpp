// Venture Line's Space Force board: an 8085A with one layer of 32 x 32 characters, each of which
// its own offset byte shifts up to 15 pixels right and up, in eight fixed colours that each colour
// code turns round; and an 8035 that drives three SN76496s through its ports.
#include "audio/psg/sn76496.h"
#include "audio/sound_latch.h"
#include "cpu/i8039/i8039.h"
#include "drivers/common/layouts.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

MappedRam<u8> character_offsets;  // a byte for each character: bits 0-3 up, bits 4-7 right

// The 8035 holds a byte for the sound chips on port 1, and strobes it into them from port 2.
struct {
    u8 sn_data = 0;
    u8 sn_select = 0;
} sound;

void spcforce_machine_start() { start_state("spcforce", sound, sound.sn_data, sound.sn_select); }

// --- Colours ------------------------------------------------------------------------------------

// Black, red, green, yellow, blue, magenta, cyan and white; colour code c takes pen p (1-7) to
// colour p - c, and leaves pen 0 black.
void spcforce_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < 8; ++i) {
        palette_set_color(i, bit(i, 0) ? 0xff : 0, bit(i, 1) ? 0xff : 0, bit(i, 2) ? 0xff : 0);
    }
    for (u16 code = 0; code < 8; ++code) {
        for (u16 pen = 0; pen < 8; ++pen) {
            colortable[8 * code + pen] = pen == 0 ? 0 : u16((pen - code) & 7);
        }
    }
}

// --- Video --------------------------------------------------------------------------------------

void spcforce_screen_draw(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    bitmap_fill(bitmap, Machine->pens[0], clip);
    const bool flip = screen_flipped_x;
    for (u32 i = 0; i < videoram_size; ++i) {
        const u8 shift = character_offsets[i];
        const u8 attributes = colorram[i];
        int x = 8 * int(i % 32) + (shift >> 4);
        int y = 8 * int(i / 32) - (shift & 0x0f);
        if (flip) {
            x = 248 - x;
            y = 248 - y;
        }
        drawgfx(bitmap, Machine->gfx[0], videoram[i] + 256u * bit(attributes, 0),
                (~attributes >> 4) & 7u, flip, flip, x, y, clip, DRAW_PEN, 0);
    }
}

// --- The board ----------------------------------------------------------------------------------

// The sound CPU's interrupt is held for as long as bit 3 is low.
void spcforce_soundtrigger_w(u32, u8 data) {
    cpu_set_irq_line(sound_cpu, 0, bit(data, 3) ? LINE_CLEAR : LINE_ASSERT);
}

void spcforce_flip_w(u32, u8 data) { screen_flip_set(!bit(data, 0)); }

void spcforce_sn_data_w(u32, u8 data) { sound.sn_data = data; }

// Each of bits 6, 5 and 4 that is low writes port 1's byte into chip 0, 1 or 2.
void spcforce_sn_select_w(u32, u8 data) {
    sound.sn_select = data;
    if (!bit(data, 6)) SN76496_command_0_w(0, sound.sn_data);
    if (!bit(data, 5)) SN76496_command_1_w(0, sound.sn_data);
    if (!bit(data, 4)) SN76496_command_2_w(0, sound.sn_data);
}

u8 spcforce_p2_r(u32) { return sound.sn_select; }

// T0 is not wired to anything that holds a level.
u8 spcforce_t0_r(u32) { return u8(machine_noise.next() & 1); }

// clang-format off
constexpr MapRow<u8> spcforce_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x7000, 0x7000, in_port_0_r, numbered_latch_w<1>},
    {0x7001, 0x7001, in_port_1_r, spcforce_soundtrigger_w},
    {0x7002, 0x7002, in_port_2_r, {}},
    {0x700b, 0x700b, {},          spcforce_flip_w},
    {0x700e, 0x700e, {},          interrupt_enable_w},
    {0x700f, 0x700f, {},          HANDLER_NOP},
    {0x8000, 0x83ff, HANDLER_RAM, {HANDLER_RAM, &videoram, &videoram_size}},
    {0x9000, 0x93ff, HANDLER_RAM, {HANDLER_RAM, &colorram}},
    {0xa000, 0xa3ff, HANDLER_RAM, {HANDLER_RAM, &character_offsets}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x07ff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> sound_io[] = {
    {MCS48_PORT_BUS, MCS48_PORT_BUS, numbered_latch_r<1>, {}},
    {MCS48_PORT_P1,  MCS48_PORT_P1,  {},                  spcforce_sn_data_w},
    {MCS48_PORT_P2,  MCS48_PORT_P2,  spcforce_p2_r,       spcforce_sn_select_w},
    {MCS48_PORT_T0,  MCS48_PORT_T0,  spcforce_t0_r,       {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout = planar_layout(8, 3, TopPlane::last);

constexpr GraphicsDecodeEntry spcforce_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 8},
};

constexpr SN76496Interface spcforce_sn76496{
    .num = 3, .baseclock = {2'000'000, 2'000'000, 2'000'000}, .mixing_level = {100, 100, 100}};

void construct_spcforce(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_8085A, 4'000'000)->memory(spcforce_map).vblank_irq(gen_irq3_hold);
    mdesc_add_cpu(md, "audio", CPU_I8035 | CPU_FLAG_AUDIO, 768'000)
        ->memory(sound_map)
        .ports(sound_io);
    md.machine_start_fn = spcforce_machine_start;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = spcforce_graphics;
    mdesc_set_palette(md, 8, 64, spcforce_palette_init);
    mdesc_set_video(md, plain_bitmap_video_start, spcforce_screen_draw);
    mdesc_add_sound(md, "", spcforce_sn76496);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
template <bool Cabinet>
constexpr auto switches = port(
    unknown_settings<0x03>("Coin A"), unknown_settings<0x04>("Coin B"),
    unknown_settings<0x18>("Lives"), unknown_settings<0x20>("Bonus Life"),
    unknown_switches<0x40>(), unknown_settings<0x80>(Cabinet ? "Cabinet" : "Unknown"));

constexpr auto controls = port(
    joystick_8way(1, {.left = 0x80, .right = 0x01}), buttons(1, {0x02, 0x10}),
    active_low(0x04, IPT_COIN1), active_low(0x08, IPT_COIN2), active_low(0x20, IPT_START2),
    active_low(0x40, IPT_START1));

constexpr auto spcforce_ports = join(
    switches<true>, controls,
    port(joystick_8way(2, {.left = 0x80, .right = 0x01}), buttons(2, {0x02, 0x10}),
         service_switch(0x08), active_low(0x40, IPT_VBLANK)));

constexpr auto meteor_ports = join(
    switches<false>, controls, port(service_switch(0x08), active_low(0x40, IPT_VBLANK)));
// clang-format on

// Seven program ROMs of 2 KB, the 8035's one, and the characters' six.
constexpr auto spcforce_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<7>(REGION_TYPE_CPU1, 0, 0x800),
    rom_region(REGION_TYPE_CPU2, 0x1000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x800),
    rom_region(REGION_TYPE_GFX1, 0x3000, REGIONFLAG_DISPOSE),
    unnamed_series<6>(REGION_TYPE_GFX1, 0, 0x800));

constexpr GameRecord spcforce{"spcforce",
                              "",
                              "1980",
                              "Space Force",
                              "Venture Line",
                              construct_spcforce,
                              spcforce_ports,
                              spcforce_roms,
                              ORIENT_ROT270 | GAMEFLAG_IMPERFECT_COLORS};

constexpr GameRecord games[] = {
    spcforce,
    clone_of(spcforce, "spcforc2", "Space Force (set 2)",
             {.year = "19??", .manufacturer = "Elcon (bootleg?)", .input_port_list = meteor_ports}),
    clone_of(spcforce, "meteor", "Meteoroids", {.year = "1981", .input_port_list = meteor_ports}),
};

}  // namespace

extern const GameTable spcforce_games{games};

}  // namespace vesk
