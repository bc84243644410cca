// Konami and Interlogic's Pandora's Palace: two 6809 share the video RAM, 4 KB of work RAM that
// also holds the sprite list, and 2 KB more, and interrupt each other through FIRQ triggers; the
// second reads the controls. A Z80 plays an AY-3-8910 and hands sample commands to an 8039 that
// plays them through a DAC. The screen is one 32 x 32 character layer that scrolls up and down as
// a whole, whose tiles of one class stand in front of the sprites.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "cpu/i8039/i8039.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// Runs four CPUs that pass work along through latches and interrupt triggers. The two 6809s fill
// tile RAM and a sprite list; writes to tile RAM go through handlers tied to the tilemap,
// whichever CPU makes them, and the video update draws from both. Sound runs from the first 6809
// through a latch to the Z80 and through a second latch to the 8039, whose port 2 sends one status
// bit back by way of the AY-3-8910's port A. These numbers must match the order in which
// construct_pandoras adds the CPUs.
constexpr int cpu_a = 0;
constexpr int cpu_b = 1;
constexpr int sound_cpu = 2;
constexpr int i8039_cpu = 3;
constexpr u32 sprites_at = 0x800;

MappedRam<u8> pandoras_videoram;
MappedRam<u8> pandoras_colorram;
MappedRam<u8> shared;    // the first CPU's, with the sprite list from 0x800
MappedRam<u8> shared_2;  // the same
// Null until video_start_pandoras creates it. It has to be a global, since the tile RAM handlers
// take it as a template argument.
Tilemap* layer;

// The type has a name because firq_trigger_w picks a field through a pointer to member. The two
// firq_old fields hold the value last written to each trigger, so that a change from 0 can be told
// from a repeat.
struct Board {
    u8 irq_enable_a = 0;
    u8 irq_enable_b = 0;
    u8 firq_old_a = 0;
    u8 firq_old_b = 0;
    u8 i8039_status = 0;
    u8 flip = 0;
    u8 scroll = 0;
};

Board board;

// --- Video --------------------------------------------------------------------------------------

// Tiles of class 0 cover the sprites.
void pandoras_tile(u32 index) {
    const u8 attr = pandoras_colorram[index];
    // Attribute bit 4 becomes code bit 8: with attribute 0x53 and 0x20 in the video RAM the code
    // is 0x120, the colour 3, and the flip of bit 6 is on.
    tile_info_set(0, ((attr & 0x10u) << 4) + pandoras_videoram[index], attr & 15,
                  tile_flips(bit(attr, 6), bit(attr, 7)));
    tile_info.priority = bit(attr, 5);
}

bool video_start_pandoras() {
    start_state("pandoras", board, board.irq_enable_a, board.irq_enable_b, board.firq_old_a,
                board.firq_old_b, board.i8039_status, board.flip, board.scroll);
    layer = tilemap_new(pandoras_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    return layer != nullptr;
}

constexpr auto& pandoras_vram_w = tile_ram_w<pandoras_videoram, layer>;
constexpr auto& pandoras_cram_w = tile_ram_w<pandoras_colorram, layer>;

void pandoras_scrolly_w(u32, u8 data) { board.scroll = data; }

// The flip leaves the sprites where they are.
void video_update_pandoras(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(layer, board.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_col_yscroll(layer, 0, board.scroll);
    tilemap_render(bitmap, clip, layer, 1);
    // The 0x100 bytes hold 64 sprites of four bytes. They are drawn between the two passes over
    // the layer: class 1 is already down and class 0 goes on top afterwards.
    walk_sprites<4>(shared.span().subspan(sprites_at, 0x100), [&](auto sprite) {
        const u8 attr = sprite[3];
        // The x counter has eight bits: a sprite that runs past the right edge goes on at the left.
        for (const int x : {int(sprite[1]), sprite[1] - 256}) {
            drawgfx(bitmap, Machine->gfx[1], sprite[2], attr & 15, !bit(attr, 6), !bit(attr, 7), x,
                    240 - sprite[0], clip, DRAW_COLOR, 0);
        }
    });
    tilemap_render(bitmap, clip, layer, 0);
}

void palette_init_pandoras(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // Characters take lookup entries 0-255 and sprites 256-511, the same split that
    // pandoras_graphics uses with 16 colour sets of 16 entries for both.
    palette_init_konami8(
        colortable, prom,
        {.sprites_at = 256, .sprite_count = 256, .characters_at = 0, .character_count = 256});
}

// --- The CPUs -----------------------------------------------------------------------------------

void pandoras_int_control_w(u32 offset, u8 data) {
    switch (offset & 7) {
    case 0:
        // Turning the interrupt off also drops one that is raised but not yet taken; otherwise the
        // CPU could still get it after the write. Any value other than 0 enables it.
        if (data == 0) cpu_set_irq_line(cpu_a, 0, LINE_CLEAR);
        board.irq_enable_a = data;
        break;
    case 2: coin_counter_update(0, bit(data, 0)); break;
    case 3: coin_counter_update(1, bit(data, 0)); break;
    case 5: board.flip = data; break;
    case 6:
        if (data == 0) cpu_set_irq_line(cpu_b, 0, LINE_CLEAR);
        board.irq_enable_b = data;
        break;
    // Any write here, whatever its value, pulses the NMI; both 6809s have this handler in their
    // maps.
    case 7: cpu_set_irq_line(cpu_b, NMI_LINE, LINE_PULSE); break;
    default:
        error_log_printf("%04x: (irq_ctrl) write %02x to %02x\n", activecpu_get_pc_byte(), data,
                         offset);
    }
}

void pandoras_interrupt_a() {
    if (board.irq_enable_a) cpu_set_irq_line(cpu_a, 0, LINE_HOLD);
}

void pandoras_interrupt_b() {
    if (board.irq_enable_b) cpu_set_irq_line(cpu_b, 0, LINE_HOLD);
}

// Each CPU raises the other's FIRQ on a write that goes from 0 to anything else.
template <int Cpu, u8 Board::*Old>
void firq_trigger_w(u32, u8 data) {
    // Cpu is the one interrupted, not the one writing. After a reset the writes 0, 1, 1, 0, 2
    // raise the FIRQ twice, at the first 1 and at the 2; the writer has to go back to 0 before it
    // can trigger again.
    if (board.*Old == 0 && data != 0) cpu_set_irq_line(Cpu, M6809_FIRQ_LINE, LINE_HOLD);
    board.*Old = data;
}

void pandoras_z80_irqtrigger_w(u32, u8) {
    // A Z80 in interrupt mode 0 reads 0xff as RST 38h, which leads to the same address as mode 1.
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
}

// The line is asserted, not held, so it stays up until the 8039 writes its port 2 with bit 7
// clear; see pandoras_i8039_ctrl_w.
void pandoras_i8039_irqtrigger_w(u32, u8) { cpu_set_irq_line(i8039_cpu, 0, LINE_ASSERT); }

void pandoras_i8039_ctrl_w(u32, u8 data) {
    // 0xa0 leaves the interrupt up and reports status 1; 0x00 acknowledges it and reports 0.
    if (!bit(data, 7)) cpu_set_irq_line(i8039_cpu, 0, LINE_CLEAR);
    board.i8039_status = bit(data, 5);
}

u8 pandoras_portA_r(u32) { return board.i8039_status; }
// A free-running timer for the Z80: it steps once in 512 cycles and wraps after 16 steps, so after
// 8,192 cycles or about 4.6 ms at 1,789,750 Hz.
u8 pandoras_portB_r(u32) { return u8(cpu_gettotalcycles() / 512 & 0x0f); }

void machine_init_pandoras() {
    // With the old values back at 0, the first nonzero write after a reset counts as a change and
    // raises the FIRQ. Flip, scroll and the 8039's status are left as they were.
    board.firq_old_a = board.firq_old_b = 0;
    board.irq_enable_a = board.irq_enable_b = 0;
}

constexpr auto& pandoras_cpua_irqtrigger_w = firq_trigger_w<cpu_a, &Board::firq_old_a>;
constexpr auto& pandoras_cpub_irqtrigger_w = firq_trigger_w<cpu_b, &Board::firq_old_b>;

// clang-format off
constexpr MapRow<u8> pandoras_map_a[] = {
    {0x0000, 0x0fff, HANDLER_RAM, {HANDLER_RAM, &shared}},
    {0x1000, 0x13ff, HANDLER_RAM, {pandoras_cram_w, &pandoras_colorram}},
    {0x1400, 0x17ff, HANDLER_RAM, {pandoras_vram_w, &pandoras_videoram}},
    {0x1800, 0x1807, {},          pandoras_int_control_w},
    {0x1a00, 0x1a00, {},          pandoras_scrolly_w},
    {0x1c00, 0x1c00, {},          pandoras_z80_irqtrigger_w},
    {0x1e00, 0x1e00, {},          sound_latch_w},
    {0x2000, 0x2000, {},          pandoras_cpub_irqtrigger_w},
    {0x2001, 0x2001, {},          watchdog_kick_w},
    {0x4000, 0x5fff, HANDLER_ROM, {}},
    {0x6000, 0x67ff, HANDLER_RAM, {HANDLER_RAM, &shared_2}},
    {0x8000, 0xffff, HANDLER_ROM, {}},
};

// The video RAM is the first CPU's; the second reaches it too.
constexpr MapRow<u8> pandoras_map_b[] = {
    {0x0000, 0x0fff, shared_ram_r<shared>,            shared_ram_w<shared>},
    {0x1000, 0x13ff, shared_ram_r<pandoras_colorram>, pandoras_cram_w},
    {0x1400, 0x17ff, shared_ram_r<pandoras_videoram>, pandoras_vram_w},
    {0x1800, 0x1800, in_port_0_r,                     {}},
    {0x1800, 0x1807, {},                              pandoras_int_control_w},
    {0x1a00, 0x1a00, in_port_3_r,                     {}},
    {0x1a01, 0x1a01, in_port_4_r,                     {}},
    {0x1a02, 0x1a02, in_port_5_r,                     {}},
    {0x1a03, 0x1a03, in_port_2_r,                     {}},
    {0x1c00, 0x1c00, in_port_1_r,                     {}},
    {0x8000, 0x8000, {},                              watchdog_kick_w},
    {0xa000, 0xa000, {},                              pandoras_cpua_irqtrigger_w},
    {0xc000, 0xc7ff, shared_ram_r<shared_2>,          shared_ram_w<shared_2>},
    {0xe000, 0xffff, HANDLER_ROM,                     {}},
};

constexpr MapRow<u8> pandoras_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,     HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,     HANDLER_RAM},
    {0x4000, 0x4000, sound_latch_r,   {}},
    {0x6000, 0x6000, {},              AY8910_select_0_w},
    {0x6001, 0x6001, AY8910_data_0_r, {}},
    {0x6002, 0x6002, {},              AY8910_data_0_w},
    {0x8000, 0x8000, {},              pandoras_i8039_irqtrigger_w},
    {0xa000, 0xa000, {},              sound_latch2_w},
};

constexpr MapRow<u8> pandoras_i8039_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> pandoras_i8039_io[] = {
    {0x00,          0xff,          sound_latch2_r, {}},
    {MCS48_PORT_P1, MCS48_PORT_P1, {},             DAC_data_0_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, {},             pandoras_i8039_ctrl_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// The sprites are stored turned by half a circle.
constexpr GraphicsLayout pandoras_sprite_layout = [] {
    GraphicsLayout layout = konami8_nibble_sprite_layout;
    // Both lists run backwards, from 15 x 4 = 60 and 15 x 64 = 960 bits down to 0, which turns the
    // stored picture by 180 degrees when it is decoded.
    layout.x_offset = steps(60, 16, -4);
    layout.y_offset = steps(960, 16, -64);
    return layout;
}();

constexpr GraphicsDecodeEntry pandoras_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &pandoras_sprite_layout, 256, 16},
};

constexpr AY8910Interface pandoras_ay8910_interface{
    .num = 1,
    .baseclock = 1'789'750,
    .mixing_level = {40},
    .portAread = {pandoras_portA_r},
    .portBread = {pandoras_portB_r},
};

constexpr DACInterface pandoras_dac_interface{.num = 1, .mixing_level = {25}};

void construct_pandoras(MachineDescription& md) {
    mdesc_add_cpu(md, "cpu_a", CPU_M6809, 3'072'000)
        ->memory(pandoras_map_a)
        .vblank_irq(pandoras_interrupt_a);
    mdesc_add_cpu(md, "cpu_b", CPU_M6809, 3'072'000)
        ->memory(pandoras_map_b)
        .vblank_irq(pandoras_interrupt_b);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 1'789'750)->memory(pandoras_sound_map);
    mdesc_add_cpu(md, "samples", CPU_I8039 | CPU_FLAG_AUDIO, 477'266)
        ->memory(pandoras_i8039_map)
        .ports(pandoras_i8039_io);
    mdesc_set_timing(md, 60, 0);
    // 60 x 50 is 3,000 slices a second, 1,024 cycles of a 6809 each, so a trigger or latch reaches
    // the other CPUs within about that time.
    md.slices_per_frame = 50;
    md.machine_reset_fn = machine_init_pandoras;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = pandoras_graphics;
    mdesc_set_palette(md, 32, 512, palette_init_pandoras);
    mdesc_set_video(md, video_start_pandoras, video_update_pandoras);
    mdesc_add_sound(md, "ay8910", pandoras_ay8910_interface);
    mdesc_add_sound(md, "dac", pandoras_dac_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto pandoras_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10}),
                active_low(0xe0, IPT_UNUSED));
}

// The position in this list is the number in the in_port handlers of pandoras_map_b: 0 and 1 are
// the coin and game switches, 2 the freeze switch, 3 the system port, 4 and 5 the players.
constexpr auto pandoras_ports = join(
    port(konami_coinage_known(0x0f, "Coin A", "Free Play"), konami_coinage_known(0xf0, "Coin B")),
    port(dip(0x03, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x00),
         dip(0x18, "Bonus Life",
             {{0x18, "20k and every 60k", is_default},
              {0x10, "30k and every 70k"},
              {0x08, "20k"},
              {0x00, "30k"}}),
         dip(0x60, "Difficulty",
             {{0x60, "Easy", is_default},
              {0x40, "Normal"},
              {0x20, "Difficult"},
              {0x00, "Very Difficult"}}),
         konami_demo_sounds),
    port(dip(0x01, "Freeze", {{0x01, "Off", is_default}, {0x00, "On"}}), unknown_switches<0xfe>()),
    konami_system_port, pandoras_player(1), pandoras_player(2));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto pandoras_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x8000, 0x8000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xe000, 0x2000),
                 rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0x0000, 0x2000),
                 rom_image(REGION_TYPE_CPU4, "", 0x1000),
                 rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x6000, REGIONFLAG_DISPOSE), konami8_proms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord games[] = {
    {"pandoras", "", "1984", "Pandora's Palace", "Konami/Interlogic",
     construct_pandoras, pandoras_ports, pandoras_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

// extern gives the const table external linkage, so that other files can name it.
extern const GameTable pandoras_games{games};

}  // namespace vesk
