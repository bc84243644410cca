// SNK's Gladiator 1984, the forerunner of the triple-Z80 boards: CPU A runs the game and CPU B
// shares its RAM, the two waking each other through the NMI handshake; a third Z80 plays two
// AY-3-8910s. The picture is a scrolling background of 8x8 tiles kept whole in a bitmap, 16x16
// sprites and a text layer, in colours split over three PROMs.
#include "audio/psg/ay8910.h"
#include "drivers/snk/snk_handshake.h"
#include "drivers/snk/snk_video.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 2;

// CPU A's RAM, from 0xd000: work RAM with the video registers, sprites from 0x800, the background
// from 0x1000, text from 0x2000.
MappedRam<u8> ram;

constexpr u32 registers = 0xd000;
constexpr u32 attributes = 0xd300 - registers;
constexpr u32 sprite_y = 0xd400 - registers;
constexpr u32 sprite_x = 0xd500 - registers;
constexpr u32 scroll_y = 0xd600 - registers;
constexpr u32 scroll_x = 0xd700 - registers;
constexpr u32 sprites = 0xd800 - registers;
constexpr u32 background_codes = 0xe000 - registers;
constexpr u32 text = 0xf000 - registers;

struct {
    u8 sound_busy = 0;
} board;

Handshake handshake;

SnkTileBackground background;

void redraw_background() { background.redraw_all(); }

// --- The sound command and CPU B's windows
// --------------------------------------------------------

void sgladiat_sound_command_w(u32, u8 data) {
    board.sound_busy = 1;
    sound_latch_w(0, data);
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

u8 sgladiat_sound_ack_r(u32) {
    board.sound_busy = 0;
    return 0xff;
}

u8 sgladiat_port0_r(u32) { return u8(input_port_read(0) | (board.sound_busy ? 0x20 : 0)); }

// CPU B's windows on CPU A's RAM.
u8 sprites_r(u32 offset) { return ram[sprites + (offset & 0xfff)]; }
void sprites_w(u32 offset, u8 data) { ram[sprites + (offset & 0xfff)] = data; }
u8 work_r(u32 offset) { return ram[offset & 0x7ff]; }
void work_w(u32 offset, u8 data) { ram[offset & 0x7ff] = data; }
u8 text_r(u32 offset) { return ram[text + (offset & 0x7ff)]; }
void text_w(u32 offset, u8 data) { ram[text + (offset & 0x7ff)] = data; }

// CPU A reads its work RAM at 0xd000-0xd7ff as well as writing it: CPU B sees it there too.
// clang-format off
constexpr MapRow<u8> sgladiat_cpu_a_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM,          HANDLER_ROM},
    {0xa000, 0xa000, sgladiat_port0_r,     {}},
    {0xa100, 0xa100, in_port_1_r,          {}},
    {0xa200, 0xa200, in_port_2_r,          {}},
    {0xa300, 0xa300, {},                   sgladiat_sound_command_w},
    {0xa400, 0xa400, in_port_3_r,          {}},
    {0xa500, 0xa500, in_port_4_r,          {}},
    {0xa600, 0xa600, {},                   HANDLER_NOP},
    {0xa700, 0xa700, cpu_b_nmi_r<handshake>, cpu_a_nmi_w<handshake>},
    {0xd000, 0xf7ff, HANDLER_RAM,          {HANDLER_RAM, &ram}},
};

constexpr MapRow<u8> sgladiat_cpu_b_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0xa000, 0xa000, cpu_a_nmi_r<handshake>, cpu_b_nmi_w<handshake>},
    {0xa600, 0xa600, {},                   HANDLER_NOP},
    {0xc000, 0xcfff, sprites_r,            sprites_w},
    {0xd800, 0xdfff, work_r,               work_w},
    {0xe000, 0xe7ff, text_r,               text_w},
};

constexpr MapRow<u8> sgladiat_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,          HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r,        {}},
    {0xc000, 0xc000, sgladiat_sound_ack_r, {}},
    {0xe000, 0xe000, {},                   AY8910_select_0_w},
    {0xe001, 0xe001, {},                   AY8910_data_0_w},
    {0xe004, 0xe004, {},                   AY8910_select_1_w},
    {0xe005, 0xe005, {},                   AY8910_data_1_w},
};

constexpr MapRow<u8> sgladiat_sound_io[] = {
    {0x00, 0x00, HANDLER_NOP, {}},
};
// clang-format on

// --- The video ----------------------------------------------------------------------------------

bool sgladiat_video_start() {
    start_state("sgladiat", board, board.sound_busy);
    start_state("sgladiat_nmi", handshake, handshake.a, handshake.b);
    if (!background.start(512, 256)) return false;
    ss_register_postload_func(redraw_background);
    return true;
}

u32 weight(u8 value, int n, u32 of = 256) { return bit(value, n) ? of : 0; }

void sgladiat_video_update(Bitmap* bitmap, const Rectangle*) {
    const u8 a = ram[attributes];
    background.draw(bitmap, ram, background_codes, 2048, 32, 0, 0,
                    -(ram[scroll_x] - 16 + int(weight(a, 1))), -(ram[scroll_y] - 8));

    snk_draw_sprites(bitmap, ram, sprites, 50, ram[sprite_x] + 30 + int(weight(a, 0)),
                     ram[sprite_y] + 8,
                     [](u8 low, u8 attr) { return low + weight(attr, 6) + weight(attr, 5, 512); });

    // Not clipped to the visible area, only to the screen.
    for (u32 i = 0; i < 1024; ++i) {
        const u8 code = ram[text + i];
        drawgfx(bitmap, Machine->gfx[0], code, code >> 5, false, false, int(i / 32) * 8 + 16,
                int(i % 32) * 8 + 8, nullptr, DRAW_PEN, 15);
    }
}

constexpr GraphicsLayout text_layout = snk_char_layout(256);
constexpr GraphicsLayout sprite_layout = snk_sprite_layout(256, {0x20000, 0x10000, 0});

constexpr GraphicsDecodeEntry sgladiat_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 384, 8},
    {REGION_TYPE_GFX2, 0, &text_layout, 128, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 16},
};

// --- The machine --------------------------------------------------------------------------------

constexpr int cpu_clock = 4'000'000;

constexpr AY8910Interface sgladiat_ay8910{
    .num = 2, .baseclock = 2'000'000, .mixing_level = {50, 50}};

void construct_sgladiat(MachineDescription& md) {
    mdesc_add_cpu(md, "a", CPU_Z80, cpu_clock)
        ->memory(sgladiat_cpu_a_map)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "b", CPU_Z80, cpu_clock)
        ->memory(sgladiat_cpu_b_map)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80, cpu_clock)
        ->memory(sgladiat_sound_map)
        .ports(sgladiat_sound_io)
        .vblank_irq(gen_irq0_hold, 2);
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 288, 224, {16, 271, 8, 223});
    md.gfx_decode_list = sgladiat_graphics;
    mdesc_set_palette(md, 1024, 0, snk_palette_init_split_proms);
    mdesc_set_video(md, sgladiat_video_start, sgladiat_video_update);

    mdesc_add_sound(md, "ay", sgladiat_ay8910);
}

// --- Inputs: active low ------------------------------------------------------------------------

// Bit 5 of the first port is the sound-busy bit, which reads 0 while the sound CPU is idle.

constexpr auto sgladiat_player(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

// The switches' bits are known, and their settings' names, but not which value is which.
constexpr auto sgladiat_ports = join(
    port(active_low(0x01, IPT_COIN2), active_low(0x02, IPT_UNKNOWN), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0xc0, IPT_UNKNOWN)),
    sgladiat_player(1), sgladiat_player(2),
    port(with_flags(unknown_settings<0x01>("Walk everywhere"), IPF_CHEAT_ONLY),
         unknown_settings<0x02>("Cabinet"), unknown_settings<0x04>("Lives"),
         unknown_settings<0x38>("Coinage"), unknown_settings<0xc0>("Bonus Life")),
    port(unknown_settings<0x01>("Bonus Occurrence"), unknown_settings<0x06>("Difficulty"),
         unknown_settings<0x18>("Game Mode"), unknown_settings<0x20>("Flip Screen"),
         unknown_switches<0x40>(), unknown_settings<0x80>("Allow Continue")));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto sgladiat_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x0000, 0x4000, {"glad.005", "glad.004"}),
    rom_load("glad.003", 0x8000, 0x2000), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x0000, 0x4000, {"glad.002", "glad.001"}), rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_series(0x0000, 0x2000, {"glad.007", "glad.006"}),
    rom_image(REGION_TYPE_GFX1, "glad.011", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "glad.012", 0x2000, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX3, 0x6000, {"glad.008", "glad.009", "glad.010"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_PROMS, 0xc00, {"82s137.001", "82s137.002", "82s137.003"}));

constexpr GameRecord games[] = {
    {"sgladiat", "", "1984", "Gladiator 1984", "SNK", construct_sgladiat, sgladiat_ports,
     sgladiat_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

extern const GameTable sgladiat_games{games};

}  // namespace vesk
