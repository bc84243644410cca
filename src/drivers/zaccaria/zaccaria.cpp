// Zaccaria's board of 1983-1984 for Money Money and Jack Rabbit. A Z80 runs the game with a
// 32 x 32 layer of 8 x 8 tiles, each column with its own Y scroll and colour, and two lists of
// 16 x 16 sprites; an 8255 reads the joysticks and chooses which of three banks of switches the
// CPU reads. The sound board has two 6802s: the first drives two AY-3-8910s through a 6821 PIA,
// whose CB1 input a timer squares at 437 Hz, and a DAC; the second takes the main CPU's commands
// and drives a TMS5220 speech chip through a second PIA, and a second DAC.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "audio/speech/tms5220.h"
#include "devices/pia6821.h"
#include "devices/ppi8255.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int main_clock = 3'072'000;
constexpr int sound_clock = 895'000;
constexpr int ay_cpu = 1, speech_cpu = 2;  // the main CPU is 0
constexpr int ay_pia = 0, speech_pia = 1;

struct {
    u8 dip_bank = 0;
    u8 ay_control = 0;  // what PIA 0 last put on port B
    u8 ay_latch = 0;
    u8 ay_read_chip = 0;
    bool cb1 = false;  // the square wave on PIA 0's CB1
    u8 speech_latch = 0;
    u8 speech_control = 0;  // what PIA 1 last put on port B
    u8 speech_status = 0;   // bit 3, for the main CPU
    u8 ca2_counter = 0;
} board;

MappedRam<u8> video_ram;   // 0x400 tile codes, then 0x400 attributes
MappedRam<u8> attributes;  // per column: Y scroll, then colour bits
Tilemap* layer;

// --- The main CPU's handlers --------------------------------------------------------------------

void zaccaria_dip_select_w(u32, u8 data) {
    switch (data & 0xf0) {
    case 0xe0: board.dip_bank = 0; break;
    case 0xd0: board.dip_bank = 1; break;
    case 0xb0: board.dip_bank = 2; break;
    default: error_log_printf("PC %04x: portsel = %02x\n", activecpu_get_pc_byte(), data); break;
    }
}

u8 zaccaria_dip_r(u32) { return u8(input_port_read(board.dip_bank % 3)); }

u8 zaccaria_status_r(u32 offset) {
    switch (offset) {
    case 0: return u8((input_port_read(6) & 7) | (board.speech_status & 8));
    case 2: return 0x10;
    case 4: return 0x80;
    default: return 0;
    }
}

// What the board's straps read at these addresses: the same on every set of this board.
u8 zaccaria_board_r(u32 offset) {
    switch (offset) {
    case 0: return 0x50;
    case 4: return 0x40;
    case 6: return 0xa0;
    default: return 0;
    }
}

// Bit 7 low raises the speech CPU's interrupt, high lowers it.
void zaccaria_command_w(u32, u8 data) {
    sound_latch_w(0, data);
    cpu_set_irq_line(speech_cpu, 0, bit(data, 7) ? LINE_CLEAR : LINE_ASSERT);
}

void zaccaria_coin_w(u32, u8 data) { coin_counter_update(0, bit(data, 0)); }
void zaccaria_nmi_enable_w(u32 offset, u8 data) { interrupt_enable_w(offset, data & 1); }
void zaccaria_flip_x_w(u32, u8 data) { screen_flip_x_set(data != 0); }
void zaccaria_flip_y_w(u32, u8 data) { screen_flip_y_set(data != 0); }

// --- The first sound CPU: the AY-3-8910s --------------------------------------------------------

void zaccaria_ay_latch_w(u32, u8 data) { board.ay_latch = data; }

// Each chip has two lines: a falling edge of the upper one hands the latch over, as a register's
// number while the lower one is high, else as data; a rising edge with the lower one high makes
// the chip the one that is read.
void zaccaria_ay_control_w(u32, u8 data) {
    const u8 before = board.ay_control;
    for (int chip = 0; chip < 2; ++chip) {
        const int strobe = 2 * chip + 1, select = 2 * chip;
        if (bit(before, strobe) && !bit(data, strobe)) {
            AY8910_write(chip, bit(before, select) ? 0 : 1, board.ay_latch);
        } else if (!bit(before, strobe) && bit(data, strobe) && bit(before, select)) {
            board.ay_read_chip = u8(chip);
        }
    }
    board.ay_control = data;
}

u8 zaccaria_ay_r(u32) { return AY8910_read(board.ay_read_chip == 1 ? 1 : 0); }

void zaccaria_sound1_nmi(int state) {
    cpu_set_irq_line(ay_cpu, NMI_LINE, state ? LINE_ASSERT : LINE_CLEAR);
}

void zaccaria_sound1_irq(int state) {
    cpu_set_irq_line(ay_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

void zaccaria_cb1_toggle() {
    pia6821_set_cb1(ay_pia, board.cb1);
    board.cb1 = !board.cb1;
}

// The program's square wave, at one of four levels or at rest.
void zaccaria_dac0_w(u32, u8 data) {
    constexpr u8 levels[] = {5, 27, 11, 85};
    DAC_signed_level_w(0, bit(data, 0) ? levels[bits(data, 1, 2)] : 0x80);
}

// --- The second sound CPU: speech ---------------------------------------------------------------

void zaccaria_reply_w(u32, u8 data) {
    pia6821_set_ca1(ay_pia, bit(data, 7));
    numbered_latch_w<2>(0, data);
}

void zaccaria_dac1_w(u32, u8 data) { DAC_level_w(1, data); }

void zaccaria_speech_latch_w(u32, u8 data) { board.speech_latch = data; }

u8 zaccaria_speech_r(u32) {
    return bit(board.speech_control, 0) ? board.speech_latch : tms5220_status_r();
}

void zaccaria_speech_control_w(u32, u8 data) {
    board.speech_control = data;
    if (!bit(data, 1)) tms5220_data_w(0, board.speech_latch);
    board.speech_status = (data & 8) ^ 8;
    board_led_set(0, ((data & 0x10) ^ 0x10) != 0);
}

u8 zaccaria_ca2_counter_r(u32) {
    board.ca2_counter = (board.ca2_counter + 1) & 0x0f;
    return board.ca2_counter;
}

void zaccaria_tms5220_irq(int state) { pia6821_set_cb1(speech_pia, !state); }

// --- Devices ------------------------------------------------------------------------------------

constexpr Ppi8255Interface ppi{.count = 1,
                               .port_a_read = {in_port_3_r},
                               .port_b_read = {in_port_4_r},
                               .port_c_read = {in_port_5_r},
                               .port_c_write = {zaccaria_dip_select_w}};

constexpr Pia6821Interface ay_pia_wiring{.in_a = zaccaria_ay_r,
                                         .out_a = zaccaria_ay_latch_w,
                                         .out_b = zaccaria_ay_control_w,
                                         .irq_a = zaccaria_sound1_nmi,
                                         .irq_b = zaccaria_sound1_irq};

constexpr Pia6821Interface speech_pia_wiring{.in_a = zaccaria_speech_r,
                                             .in_ca2 = zaccaria_ca2_counter_r,
                                             .out_a = zaccaria_speech_latch_w,
                                             .out_b = zaccaria_speech_control_w};

void machine_start_zaccaria() {
    start_state("zaccaria", board, board.dip_bank, board.ay_control, board.ay_latch,
                board.ay_read_chip, board.cb1, board.speech_latch, board.speech_control,
                board.speech_status, board.ca2_counter);
}

void zaccaria_reset() {
    ppi8255_config(ppi);
    pia6821_clear_all();
    pia6821_configure(ay_pia, PIA_STANDARD_ORDERING, ay_pia_wiring);
    pia6821_configure(speech_pia, PIA_STANDARD_ORDERING, speech_pia_wiring);
    pia6821_reset_all();
}

// --- Video --------------------------------------------------------------------------------------

// Colours whose number is below 8 in each group of 64 are black.
void zaccaria_palette(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 512; ++i) {
        if (i % 64 < 8) {
            palette_set_color(i, 0, 0, 0);
            continue;
        }
        const u8 a = prom[i], b = prom[i + 512];
        const int red = 83 * bit(a, 2) + 70 * bit(a, 3) + 102 * bit(a, 1);
        const int green = 83 * bit(b, 3) + 70 * bit(a, 0) + 102 * bit(b, 2);
        const int blue = 102 * bit(b, 1) + 150 * bit(b, 0);
        palette_set_color(i, u8(red), u8(green), u8(blue));
    }
    // Colour code 4i + j of either set takes the entries 64i + 2j + 8k, the sprites' one on.
    for (u16 i = 0; i < 8; ++i) {
        for (u16 j = 0; j < 4; ++j) {
            for (u16 k = 0; k < 8; ++k) {
                const u16 entry = u16(64 * i + 8 * k + 2 * j);
                colortable[32 * i + 8 * j + k] = entry;
                colortable[256 + 32 * i + 8 * j + k] = u16(entry + 1);
            }
        }
    }
}

void zaccaria_tile_info(u32 index) {
    const u8 attribute = video_ram[0x400 + index];
    const u32 code = (attribute & 3u) * 256 + video_ram[index];
    const u32 color = (attributes[2 * (index % 32) + 1] & 7u) * 4 + bits(attribute, 2, 2);
    tile_info_set(0, code, color);
}

bool zaccaria_video_start() {
    layer = tilemap_new(zaccaria_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!layer) return false;
    tilemap_set_scroll_col_count(layer, 32);
    return true;
}

void zaccaria_videoram_w(u32 offset, u8 data) {
    if (video_ram[offset] == data) return;
    video_ram[offset] = data;
    tilemap_dirty_tile(layer, offset & 0x3ff);
}

// An even byte is a column's scroll; an odd one its colour, which all its tiles take.
void zaccaria_attributes_w(u32 offset, u8 data) {
    const bool recolored = bit(offset, 0) && attributes[offset] != data;
    attributes[offset] = data;
    if (!recolored) return;
    for (u32 tile = (offset >> 1) % 32; tile < 0x400; tile += 32) tilemap_dirty_tile(layer, tile);
}

// Sprite RAM 2 goes first; in sprite RAM 1 the second and third bytes change places.
void draw_sprite_list(Bitmap* bitmap, std::span<const u8> list, bool swapped,
                      const Rectangle& clip) {
    for (size_t at = 0; at + 4 <= list.size(); at += 4) {
        const std::span<const u8> sprite = list.subspan(at, 4);
        const u8 first = swapped ? sprite[2] : sprite[1], second = swapped ? sprite[1] : sprite[2];
        int sx = sprite[3] + 1, sy = 0xf2 - sprite[0];
        bool flip_x = bit(second, 6), flip_y = bit(second, 7);
        if (screen_flipped_x) {
            sx = 240 - sx;
            flip_x = !flip_x;
        }
        if (screen_flipped_y) {
            sy = 240 - sy;
            flip_y = !flip_y;
        }
        drawgfx(bitmap, Machine->gfx[1], (second & 0x3fu) + (first & 0xc0u), (first & 7u) * 4,
                flip_x, flip_y, sx, sy, &clip, DRAW_PEN, 0);
    }
}

void zaccaria_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip ? *clip : Machine->visible_area;
    // The sprites' window, x 17-231, turned with the screen: flipped in x, its mirror 24-238.
    const Rectangle sprites = area.intersect(screen_flipped_x ? Rectangle{24, 238, 16, 239}
                                                              : Rectangle{17, 231, 16, 239});
    draw_sprite_list(bitmap, {spriteram_2, spriteram_2_size}, false, sprites);
    draw_sprite_list(bitmap, {spriteram, spriteram_size}, true, sprites);
}

void zaccaria_update(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 column = 0; column < 32; ++column) {
        tilemap_set_col_yscroll(layer, int(column), attributes[2 * column]);
    }
    tilemap_render(bitmap, clip, layer);
    zaccaria_sprites(bitmap, clip);
}

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,       HANDLER_ROM},
    {0x6000, 0x63ff, HANDLER_RAM,       {}},
    {0x6400, 0x6407, zaccaria_board_r,  {}},
    {0x6000, 0x67ff, {},                {zaccaria_videoram_w, &video_ram}},
    {0x6800, 0x683f, {},                {zaccaria_attributes_w, &attributes}},
    {0x6840, 0x685f, {},                {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x6881, 0x68bc, {},                {HANDLER_RAM, &spriteram_2, &spriteram_2_size}},
    {0x6c00, 0x6c07, zaccaria_status_r, {}},
    {0x6c00, 0x6c00, {},                zaccaria_flip_x_w},
    {0x6c01, 0x6c01, {},                zaccaria_flip_y_w},
    {0x6c02, 0x6c02, {},                HANDLER_NOP},
    {0x6c06, 0x6c06, {},                zaccaria_coin_w},
    {0x6c07, 0x6c07, {},                zaccaria_nmi_enable_w},
    {0x6e00, 0x6e00, zaccaria_dip_r,    zaccaria_command_w},
    {0x7000, 0x77ff, HANDLER_RAM,       HANDLER_RAM},
    {0x7800, 0x7803, ppi8255_chip0_r,   ppi8255_chip0_w},
    {0x7c00, 0x7c00, watchdog_kick_r,   {}},
    {0x8000, 0xdfff, HANDLER_ROM,       HANDLER_ROM},
};

constexpr MapRow<u8> ay_cpu_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,  HANDLER_RAM},
    {0x500c, 0x500f, pia6821_r<0>, pia6821_w<0>},
    {0xa000, 0xbfff, HANDLER_ROM,  HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_ROM,  HANDLER_ROM},
};

constexpr MapRow<u8> speech_cpu_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,   HANDLER_RAM},
    {0x0090, 0x0093, pia6821_r<1>,  pia6821_w<1>},
    {0x1000, 0x1000, {},            zaccaria_dac1_w},
    {0x1400, 0x1400, {},            zaccaria_reply_w},
    {0x1800, 0x1800, sound_latch_r, {}},
    {0xa000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Three bits a pixel, one plane in each third of the region, the highest in the last.
constexpr GraphicsLayout char_layout = planar_layout(8, 3, TopPlane::last);
constexpr GraphicsLayout sprite_layout = planar_layout(16, 3, TopPlane::last);

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 32},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 256, 32},
};

constexpr AY8910Interface ay8910s{.num = 2,
                                  .baseclock = 1'790'000,
                                  .mixing_level = {15, 15},
                                  .portBread = {sound_latch2_r},
                                  .portAwrite = {zaccaria_dac0_w}};
constexpr DACInterface dacs{.num = 2, .mixing_level = {0, 80}};
constexpr TMS5220Interface tms5220{
    .baseclock = 640'000, .mixing_level = 80, .irq = zaccaria_tms5220_irq};

void zaccaria_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, main_clock)->memory(main_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "", CPU_M6802 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(ay_cpu_map)
        .timed_irq(zaccaria_cb1_toggle, 874);
    mdesc_add_cpu(md, "", CPU_M6802 | CPU_FLAG_AUDIO, sound_clock)->memory(speech_cpu_map);
    md.machine_start_fn = machine_start_zaccaria;
    md.machine_reset_fn = zaccaria_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 512, 512, zaccaria_palette);
    mdesc_set_video(md, zaccaria_video_start, zaccaria_update);
    mdesc_add_sound(md, "", ay8910s);
    mdesc_add_sound(md, "", dacs);
    mdesc_add_sound(md, "", tms5220);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
template <bool MoneyMoney>
constexpr auto switch_banks() {
    const auto difficulty = [] {
        if constexpr (MoneyMoney) {
            return dip(0x08, "Difficulty", {{0x00, "Easy", is_default}, {0x08, "Hard"}});
        } else {
            return unknown_switches<0x08>(Active::high);
        }
    }();
    const auto bonus = [] {
        if constexpr (MoneyMoney) {
            return dip(0x03, "Bonus Life", {{0x01, "200000", is_default}, {0x02, "300000"},
                                            {0x03, "400000"}, {0x00, "None"}});
        } else {
            return unknown_switches<0x03>(Active::high);
        }
    }();
    const auto unknown_or_unused = [] {
        if constexpr (MoneyMoney) {
            return join(on_when_high(0x08, "Unused"), on_when_high(0x10, "Unused"),
                        on_when_high(0x20, "Unused"), on_when_high(0x40, "Unused"));
        } else {
            return unknown_switches<0x78>(Active::high);
        }
    }();
    return join(
        port(dip(0x03, "Lives", {{0x00, "2"}, {0x01, "3", is_default}, {0x02, "4"}, {0x03, "5"}}),
             on_when_high(0x04, "Infinite Lives"), difficulty,
             dip(0x10, "Cabinet", {{0x00, "Upright", is_default}, {0x10, "Cocktail"}}),
             on_when_high(0x20, "Freeze"), on_when_high(0x40, "Cross Hatch Pattern"),
             unknown_switches<0x80>(Active::high)),
        port(bonus,
             dip(0x04, "Table Title", {{0x00, "Todays High Scores", is_default},
                                       {0x04, "High Scores"}}),
             unknown_or_unused, service_mode(0x80, Active::high)),
        port(dip(0x03, "Coin A", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                                  {0x01, "1 Coin/2 Credits"}, {0x00, "1 Coin/3 Credits"}}),
             dip(0x8c, "Coin B", {{0x8c, "4 Coins/1 Credit"}, {0x88, "2 Coins/1 Credit"},
                                  {0x84, "1 Coin/1 Credit", is_default}, {0x80, "1 Coin/2 Credits"},
                                  {0x0c, "1 Coin/3 Credits"}, {0x08, "1 Coin/4 Credits"},
                                  {0x04, "1 Coin/5 Credits"}, {0x00, "1 Coin/6 Credits"}}),
             dip(0x70, "Coin C", {{0x70, "4 Coins/1 Credit"}, {0x60, "2 Coins/1 Credit"},
                                  {0x50, "1 Coin/1 Credit", is_default}, {0x40, "1 Coin/2 Credits"},
                                  {0x30, "1 Coin/3 Credits"}, {0x20, "1 Coin/4 Credits"},
                                  {0x10, "1 Coin/5 Credits"}, {0x00, "1 Coin/7 Credits"}})));
}

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x20, .down = 0x40, .left = 0x01, .right = 0x02}),
                buttons(number, {0x10}), active_low(0x8c, IPT_UNKNOWN));
}

constexpr auto controls = join(
    player(1), player(2),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_TILT),
         active_low(0x08, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_UNUSED)));

constexpr auto monymony_ports = join(switch_banks<true>(), controls);
constexpr auto jackrabt_ports = join(switch_banks<false>(), controls);

// --- ROMs ---------------------------------------------------------------------------------------

// Each of Money Money's program ROMs holds 4K for the lower map and 4K for the upper.
constexpr auto split(const char* name, u32 at) {
    return join(rom_load(name, at, 0x1000), rom_continue(at + 0x8000, 0x1000));
}

// The second sound CPU's two ROMs each fill the top 4K of both of its windows.
constexpr auto speech_roms(const char* upper, const char* lower) {
    return join(rom_region(REGION_TYPE_CPU3, 0x10000),
                rom_load(upper, 0xa000, 0x1000), rom_continue(0xe000, 0x1000),
                rom_load(lower, 0xb000, 0x1000), rom_continue(0xf000, 0x1000));
}

template <const char* const (&Names)[9]>
constexpr auto board_roms = join(
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load(Names[0], 0xa000, 0x2000),
    rom_load(Names[1], 0xe000, 0x2000),
    speech_roms(Names[2], Names[3]),
    rom_region(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {Names[4], Names[5], Names[6]}),
    rom_region(REGION_TYPE_PROMS, 0x400),
    rom_load(Names[7], 0x000, 0x200),
    rom_load(Names[8], 0x200, 0x200));

constexpr const char* monymony_board[] = {
    "2g", "1i", "1h", "1g", "2d", "1f", "1e", "monymony.9g", "monymony.9f"};
constexpr const char* jackrabt_board[] = {
    "13snd.2g", "9snd.1i", "8snd.1h", "7snd.1g", "1bg.2d", "2bg.1f", "3bg.1e",
    "jr-ic9g",  "jr-ic9f"};

constexpr auto monymony_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    split("1a", 0x0000), split("1b", 0x1000), split("1c", 0x2000),
    split("1d", 0x3000), split("2a", 0x4000), split("2c", 0x5000),
    board_roms<monymony_board>);

constexpr auto jackrabt_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    split("cpu-01.1a", 0x0000),
    rom_series(0x1000, 0x1000, {"cpu-01.2l", "cpu-01.3l", "cpu-01.4l", "cpu-01.5l", "cpu-01.6l"}),
    rom_series(0x9000, 0x1000, {"cpu-01.2h", "cpu-01.3h", "cpu-01.4h", "cpu-01.5h", "cpu-01.6h"}),
    board_roms<jackrabt_board>);

// The other Jack Rabbit sets' files are not known: they take the layout's names.
constexpr auto jackrabt_clone_roms = unnamed(jackrabt_roms);

// --- The games ----------------------------------------------------------------------------------

constexpr u32 flags = ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND;

constexpr GameRecord jackrabt{"jackrabt", "", "1984", "Jack Rabbit (set 1)", "Zaccaria",
    zaccaria_machine, jackrabt_ports, jackrabt_roms, flags};

constexpr GameRecord games[] = {
    {"monymony", "", "1983", "Money Money", "Zaccaria",
     zaccaria_machine, monymony_ports, monymony_roms, flags},
    jackrabt,
    clone_of(jackrabt, "jackrab2", "Jack Rabbit (set 2)", {.rom_list = jackrabt_clone_roms}),
    clone_of(jackrabt, "jackrabs", "Jack Rabbit (special)", {.rom_list = jackrabt_clone_roms}),
};
// clang-format on

}  // namespace

extern const GameTable zaccaria_games{games};

}  // namespace vesk
