// Rally X and New Rally X: one Z80, the Rally X video with its radar strip, three voices of
// wave-table sound, and the sample of the crash.
#include "audio/pcm/samples.h"
#include "audio/psg/namco.h"
#include "drivers/namco/pacman.h"
#include "drivers/namco/rallyx_video.h"

namespace vesk {
namespace {

// One Z80 board is described here: its memory map, inputs, ROM layout and game records, with a few
// write handlers for lamps, coins and the crash. The map hands the video RAM, radar and scroll
// registers to the drawing code. construct_rallyx ties the parts together, and
// machine_start_rallyx must pass on the layout of sprites and dots, which the video update reads
// every frame. The one byte of state here remembers the last crash write.
struct {
    u8 last_bang = 0;
} board;

void machine_start_rallyx() {
    start_state("rallyx", board, board.last_bang);
    rallyx_set_layout(rallyx_layout);
}

// The crash sounds when the byte falls to 0.
void rallyx_bang_w(u32, u8 data) {
    // Writes of 1, 0, 0 start one crash: the second 0 finds last_bang already 0. Storing the byte
    // before this test would silence every crash.
    if (data == 0 && board.last_bang != 0) sample_start(0, 0, false);
    board.last_bang = data;
}

void rallyx_lamps_w(u32 offset, u8 data) { board_led_set(int(offset), bit(data, 0)); }
// Unlike the counter below, which takes any non-zero byte, the lock lets go for a byte of exactly
// 1; 0 and 3 both hold it.
void rallyx_coin_lock_w(u32, u8 data) { coin_lockout_set(0, data != 1); }
void rallyx_coin_count_w(u32, u8 data) { coin_counter_update(0, data != 0); }

// clang-format off
constexpr MapRow<u8> rallyx_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM, {HANDLER_RAM, &rallyx_video_ram}},
    {0x9800, 0x9fff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa000, in_port_0_r, {}},
    {0xa080, 0xa080, in_port_1_r, watchdog_kick_w},
    {0xa100, 0xa100, in_port_2_r, {}},
    {0xa004, 0xa00f, {},          {HANDLER_RAM, &rallyx_radar_attr}},
    {0xa100, 0xa11f, {},          {namco_nibble_sound_w, &namco_sound_registers}},
    {0xa130, 0xa130, {},          {HANDLER_RAM, &rallyx_scroll_x}},
    {0xa140, 0xa140, {},          {HANDLER_RAM, &rallyx_scroll_y}},
    {0xa180, 0xa180, {},          rallyx_bang_w},
    {0xa181, 0xa181, {},          interrupt_enable_w},
    {0xa183, 0xa183, {},          rallyx_flip_w},
    {0xa184, 0xa185, {},          rallyx_lamps_w},
    {0xa186, 0xa186, {},          rallyx_coin_lock_w},
    {0xa187, 0xa187, {},          rallyx_coin_count_w},
};

constexpr MapRow<u8> rallyx_io[] = {
    {0x00, 0x00, {}, interrupt_vector_w},
};
// clang-format on

constexpr GraphicsDecodeEntry rallyx_graphics[] = {
    {REGION_TYPE_GFX1, 0, &rallyx_character_layout<0, 256>, 0, 64},
    {REGION_TYPE_GFX1, 0, &rallyx_sprite_layout<0, 64>, 0, 64},
    {REGION_TYPE_GFX2, 0, &namco_radar_dot_layout, 256, 1},
};

constexpr const char* rallyx_sample_names[] = {"*rallyx", "bang.wav"};
constexpr SamplesInterface rallyx_samples{1, 80, rallyx_sample_names};

void construct_rallyx(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, PACMAN_CLOCK)
        ->memory(rallyx_map)
        .ports(rallyx_io)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_rallyx;
    mdesc_set_pacman_screen(md);
    mdesc_set_timing(md, 60.606060f, 0);
    md.gfx_decode_list = rallyx_graphics;
    // The 260 entries are 64 colours of four pens for tiles and sprites, 256 in all, and four more
    // for the radar dots, whose decode entry starts at 256.
    mdesc_set_palette(md, 32, 260, palette_init_rallyx);
    mdesc_set_video(md, video_start_rallyx, video_update_rallyx);
    mdesc_add_sound(md, "namco", pacman_namco_interface);
    mdesc_add_sound(md, "samples", rallyx_samples);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr StickBits rallyx_stick{.up = 0x20, .down = 0x10, .left = 0x04, .right = 0x08};

// The ports are numbered by their place here, and the map reads them at 0xa000, 0xa080 and 0xa100
// in that order. The last holds the service switch and the dip switches; a write to its address
// goes to the sound registers instead.
constexpr auto rallyx_ports = join(
    port(active_low(0x01, IPT_COIN3 | ipf_impulse(1)), active_low(0x02, IPT_BUTTON1),
         joystick_4way(1, rallyx_stick), active_low(0x40, IPT_START1),
         active_low(0x80, IPT_COIN1 | ipf_impulse(1))),
    port(cabinet(0x01, 0x01), active_low(0x02, IPT_BUTTON1 | ipf_player(2)),
         joystick_4way(2, rallyx_stick), active_low(0x40, IPT_START2),
         active_low(0x80, IPT_COIN2 | ipf_impulse(1))),
    port(service_mode(0x01),
         dip(0x06, "Bonus Life", {{0x02, "A", is_default}, {0x04, "B"}, {0x06, "C"}, {0x00, "None"}}),
         dip(0x38, "Difficulty", {{0x10, "1 Car, Medium"}, {0x28, "1 Car, Hard"},
                                  {0x00, "2 Cars, Easy"}, {0x18, "2 Cars, Medium"},
                                  {0x30, "2 Cars, Hard"}, {0x08, "3 Cars, Easy", is_default},
                                  {0x20, "3 Cars, Medium"}, {0x38, "3 Cars, Hard"}}),
         dip(0xc0, "Coinage", {{0x40, "2 Coins/1 Credit"}, {0xc0, "1 Coin/1 Credit", is_default},
                               {0x80, "1 Coin/2 Credits"}, {0x00, "Free Play"}})));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto rallyx_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"", "", "", ""}),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x100, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x120),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_image(REGION_TYPE_SOUND1, "", 0x200)));

constexpr GameRecord rallyx{"rallyx", "", "1980", "Rally X", "Namco",
    construct_rallyx, rallyx_ports, rallyx_roms, ORIENT_ROT0};

// A clone takes over the parent's record but for the fields given. New Rally X is a full record of
// its own, yet it runs on the same machine, inputs and ROM layout, so a change to any of these
// touches all three games.
constexpr GameRecord games[] = {
    rallyx,
    clone_of(rallyx, "rallyxm", "Rally X (Midway)", {.manufacturer = "[Namco] (Midway license)"}),
    {"nrallyx", "", "1981", "New Rally X", "Namco",
     construct_rallyx, rallyx_ports, rallyx_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

// A const at namespace scope has internal linkage by default; extern lets other units link to the
// table.
extern const GameTable rallyx_games{games};

}  // namespace vesk
