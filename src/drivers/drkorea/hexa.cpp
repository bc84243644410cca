// D. R. Korea's Hexa board: one Z80 with a banked 16 KB window of program ROM, one layer of
// 32 x 32 characters of 8 x 8 in three planes (4096 of them, in two banks), colours from three
// 4-bit PROMs, and an AY-8910 whose two ports read the controls and the switches.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

struct {
    bool flip_x = false;
    bool flip_y = false;
    bool char_bank = false;  // the characters' code bit 11
} video;

void machine_start_hexa() {
    start_state("hexa", video, video.flip_x, video.flip_y, video.char_bank);
}

// Bits 0 and 1 flip the screen, bit 4 picks the program window's half of the banked ROM, and
// bit 5 the characters' bank.
void hexa_d008_w(u32, u8 data) {
    video.flip_x = bit(data, 0);
    video.flip_y = bit(data, 1);
    bank_select(1, REGION_TYPE_CPU1, bit(data, 4) ? 0x14000 : 0x10000);
    video.char_bank = bit(data, 5);
}

void machine_init_hexa() { bank_select(1, REGION_TYPE_CPU1, 0x10000); }

// --- The picture --------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 4096,
    .planes = 3,
    .plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0},
    .x_offset = steps(0, 8, 1),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 32},
};

// A cell is two bytes: colour in bits 3-7 and code bits 8-10, then code bits 0-7.
void hexa_video_update(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 cell = 0; cell < 1024; ++cell) {
        const u8 attribute = videoram[2 * cell], low = videoram[2 * cell + 1];
        const u32 code = u32(video.char_bank) << 11 | u32(attribute & 0x07) << 8 | low;
        const u32 column = cell % 32, row = cell / 32;
        const int sx = int(8 * (video.flip_x ? 31 - column : column));
        const int sy = int(8 * (video.flip_y ? 31 - row : row));
        drawgfx(bitmap, Machine->gfx[0], code, attribute >> 3, video.flip_x, video.flip_y, sx, sy,
                clip, DRAW_OPAQUE);
    }
}

bool hexa_video_start() { return true; }

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> hexa_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,    HANDLER_NOP},
    {0xc000, 0xc7ff, HANDLER_RAM,      HANDLER_RAM},
    {0xd000, 0xd000, {},               AY8910_select_0_w},
    {0xd001, 0xd001, AY8910_data_0_r,  AY8910_data_0_w},
    {0xd008, 0xd008, {},               hexa_d008_w},
    {0xd010, 0xd010, {},               watchdog_kick_w},
    {0xe000, 0xe7ff, HANDLER_RAM,      {generic_videoram_w, &videoram, &videoram_size}},
};
// clang-format on

constexpr AY8910Interface hexa_ay8910{.num = 1,
                                      .baseclock = 1'500'000,
                                      .mixing_level = {50},
                                      .portAread = {in_port_0_r},
                                      .portBread = {in_port_1_r}};

void construct_hexa(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(hexa_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_hexa;
    md.machine_reset_fn = machine_init_hexa;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, hexa_video_start, hexa_video_update);

    mdesc_add_sound(md, "", hexa_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// The switches are named "Coinage", "Naughty Pics", "Flip Screen", "Difficulty?" (with "Easy?",
// "Medium?", "Hard?" and "Hardest?"), "Pobys" ("2" or "4") and "Demo Sounds", but on which bits
// they lie is not known.
constexpr auto hexa_ports =
    join(port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              buttons(1, {0x10, 0x80}), active_low(0x20, IPT_START1), active_low(0x40, IPT_COIN1)),
         port(unknown_switches<0xff>()));

// The program's one ROM fills the fixed half of the map, then the two halves of the window.
constexpr auto hexa_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x18000), rom_load("cpu1.bin", 0x00000, 0x8000),
         rom_continue(0x10000, 0x8000),
         rom_image(REGION_TYPE_GFX1, "gfx1.bin", 0x18000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x300), unnamed_series<3>(REGION_TYPE_PROMS, 0x000, 0x100));

constexpr GameRecord games[] = {
    {"hexa", "", "1986?", "Hexa", "D. R. Korea", construct_hexa, hexa_ports, hexa_roms,
     ORIENT_ROT0},
};

}  // namespace

extern const GameTable hexa_games{games};

}  // namespace vesk
