// Incredible Technologies' trackball bowling boards of 1988-1991: a 6809 draws straight into the
// TMS34061's video RAM, in which every row carries its own sixteen colours, and a second 6809
// plays a YM2203 and a DAC. Bowl-O-Rama fetches its images through a graphics-ROM reader, the
// Turbo reader, where the others bank their images into the program's window.
#include "audio/fm/ym2203.h"
#include "audio/pcm/dac.h"
#include "audio/sound_latch.h"
#include "base/log.h"
#include "core/nvram.h"
#include "cpu/m6809/m6809.h"
#include "devices/ticket_dispenser.h"
#include "devices/tms34061.h"
#include "drivers/common/games.h"
#include "drivers/common/inputs.h"
#include "drivers/common/roms.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int MAIN_CPU = 0;
constexpr int SOUND_CPU = 1;
constexpr u32 TURBO_MASK = 0x3ffff;  // the reader's 18 address lines

struct {
    u8 row_address = 0;  // the TMS34061 row of direct accesses
    u8 last_trackball_y = 0;
    u8 last_trackball_x = 0;
    u8 turbo[3]{};  // high, middle and low bytes of the reader's address
} board;

// --- Video --------------------------------------------------------------------------------------

void tms34061_interrupt(int state) {
    cpu_set_irq_line(MAIN_CPU, M6809_FIRQ_LINE, line_state(state != 0));
}

bool capbowl_video_start() {
    return tms34061_init({.row_shift = 8,
                          .vram_size = 0x10000,
                          .dirty_chunk = 0x100,
                          .interrupt = tms34061_interrupt}) == 0;
}

// Each row begins with its own sixteen colours, 4 bits a component: red in the low nibble of the
// first byte, green and blue in the high and low nibbles of the second.
void load_row_palette(std::span<const u8> row_bytes, int row) {
    for (int i = 0; i < 16; ++i) {
        const u8 first = row_bytes[size_t(2 * i)];
        const u8 second = row_bytes[size_t(2 * i + 1)];
        palette_set_color(u32(row * 16 + i), u8((first & 0x0f) * 17), u8((second >> 4) * 17),
                          u8((second & 0x0f) * 17));
    }
}

void capbowl_video_update(Bitmap* bitmap, const Rectangle* clip) {
    Tms34061Display tms;
    tms34061_read_display_state(tms);
    if (tms.blanked) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    const Rectangle& visible = Machine->visible_area;
    for (int y = visible.min_y; y <= visible.max_y; ++y) {
        if (tms.dirty[size_t(y)]) load_row_palette(tms.vram.subspan(size_t(y) * 256, 32), y);
    }
    const std::span<const u32> pens = Machine->pens;
    const int first_byte = 32 + clip->min_x / 2;
    const int bytes = std::min(clip->width() / 2, 256 - first_byte);
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        // Two pixels a byte, the high nibble first, each through the row's own sixteen pens.
        const std::span<const u8> row = tms.vram.subspan(size_t(y) * 256 + size_t(first_byte));
        const std::span<const u32> row_pens = pens.subspan(size_t(y) * 16, 16);
        for (int byte = 0; byte < bytes; ++byte) {
            const u8 pixels = row[size_t(byte)];
            bitmap->put_pixel(clip->min_x + 2 * byte, y, row_pens[pixels >> 4]);
            bitmap->put_pixel(clip->min_x + 2 * byte + 1, y, row_pens[pixels & 0x0f]);
        }
        tms.dirty[size_t(y)] = 0;
    }
}

// --- The main CPU -------------------------------------------------------------------------------

// Function from bits 8-9, column from the low byte; for the registers bit 1 is inverted, so that
// an address with bit 1 clear reaches a register's high byte.
int window_function(u32 offset) { return int(offset >> 8) & 3; }
int window_column(u32 offset) {
    const int func = window_function(offset);
    return int(offset & 0xff) ^ (func == 0 || func == 2 ? 2 : 0);
}

u8 tms34061_window_r(u32 offset) {
    return tms34061_host_r(window_column(offset), board.row_address, window_function(offset));
}

void tms34061_window_w(u32 offset, u8 data) {
    tms34061_host_w(window_column(offset), board.row_address, window_function(offset), data);
}

void row_address_w(u32, u8 data) { board.row_address = data; }

// 16 KB of images from 0x10000 on: bits 2-3 choose the 32 KB chip, bit 0 its half.
void capbowl_rom_select_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + ((data >> 2) & 3u) * 0x8000 + (data & 1u) * 0x4000);
}

// The trackball's counters, 4 bits wide, read from where they stood at the last reset.
u8 track_0_r(u32) {
    return u8((input_port_read(0) & 0xf0) | ((input_port_read(2) - board.last_trackball_y) & 0x0f));
}

u8 track_1_r(u32) {
    return u8((input_port_read(1) & 0xf0) | ((input_port_read(3) - board.last_trackball_x) & 0x0f));
}

void track_reset_w(u32 offset, u8 data) {
    board.last_trackball_y = u8(input_port_read(2));
    board.last_trackball_x = u8(input_port_read(3));
    watchdog_kick_w(offset, data);
}

constexpr SoundCommand sound_command{.cpu = SOUND_CPU, .line = M6809_IRQ_LINE, .state = LINE_HOLD};

u32 turbo_address() {
    return u32(board.turbo[0] << 16 | board.turbo[1] << 8 | board.turbo[2]) & TURBO_MASK;
}

void bowlrama_turbo_w(u32 offset, u8 data) {
    switch (offset) {
    case 0x08: board.turbo[0] = data; break;
    case 0x17: board.turbo[1] = data; break;
    case 0x18: board.turbo[2] = data; break;
    default:
        error_log_printf("PC=%04X Write to unsupported Turbo address %02X Data=%02X\n",
                         activecpu_get_reg(REG_PC), offset, data);
        break;
    }
}

u8 bowlrama_turbo_r(u32 offset) {
    const std::span<const u8> images(region_base(REGION_TYPE_GFX1),
                                     region_length(REGION_TYPE_GFX1));
    const u32 address = turbo_address();
    const u8 data = images.empty() ? 0 : images[address % images.size()];
    switch (offset) {
    case 0:  // which nibbles are transparent
        return u8(((data & 0xf0) == 0 ? 0xf0 : 0) | ((data & 0x0f) == 0 ? 0x0f : 0));
    case 4: {
        const u32 next = (address + 1) & TURBO_MASK;
        board.turbo[0] = u8(next >> 16);
        board.turbo[1] = u8(next >> 8);
        board.turbo[2] = u8(next);
        return data;
    }
    default:
        error_log_printf("PC=%04X Read from unsupported Turbo address %02X\n",
                         activecpu_get_reg(REG_PC), offset);
        return 0;
    }
}

// clang-format off
constexpr MapRow<u8> capbowl_map[] = {
    {0x0000, 0x001f, {},                 bowlrama_turbo_w},
    {0x0000, 0x3fff, HANDLER_BANK1,      HANDLER_ROM},
    {0x4000, 0x4000, {},                 row_address_w},
    {0x4800, 0x4800, {},                 capbowl_rom_select_w},
    {0x5000, 0x57ff, HANDLER_RAM,        {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x5800, 0x5fff, tms34061_window_r,  tms34061_window_w},
    {0x6000, 0x6000, {},                 command_w<sound_command>},
    {0x6800, 0x6800, {},                 track_reset_w},
    {0x7000, 0x7000, track_0_r,          {}},
    {0x7800, 0x7800, track_1_r,          {}},
    {0x8000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> bowlrama_map[] = {
    {0x0000, 0x001f, bowlrama_turbo_r,   bowlrama_turbo_w},
    {0x4000, 0x4000, {},                 row_address_w},
    {0x4800, 0x4800, {},                 capbowl_rom_select_w},
    {0x5000, 0x57ff, HANDLER_RAM,        {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x5800, 0x5fff, tms34061_window_r,  tms34061_window_w},
    {0x6000, 0x6000, {},                 command_w<sound_command>},
    {0x6800, 0x6800, {},                 track_reset_w},
    {0x7000, 0x7000, track_0_r,          {}},
    {0x7800, 0x7800, track_1_r,          {}},
    {0x8000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,        HANDLER_RAM},
    {0x1000, 0x1000, YM2203_status_0_r,  YM2203_select_0_w},
    {0x1001, 0x1001, YM2203_data_0_r,    YM2203_data_0_w},
    {0x2000, 0x2000, {},                 HANDLER_NOP},
    {0x6000, 0x6000, {},                 DAC_data_0_w},
    {0x7000, 0x7000, sound_latch_r,      {}},
    {0x8000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};
// clang-format on

// The self test starts from the NMI, which only the service switch lets through.
void capbowl_interrupt() {
    if (bit(input_port_read(4), 0)) cpu_set_irq_line(MAIN_CPU, NMI_LINE, LINE_PULSE);
}

void sound_firq(int state) { cpu_set_irq_line(SOUND_CPU, M6809_FIRQ_LINE, line_state(state != 0)); }

void machine_start_capbowl() {
    start_state("capbowl", board, board.row_address, board.last_trackball_y, board.last_trackball_x,
                board.turbo);
}

void machine_reset_capbowl() { ticket_dispenser_setup(100, true, false); }

constexpr YM2203Interface capbowl_ym2203{.num = 1,
                                         .baseclock = 4'000'000,
                                         .mixing_level = {level_pair(40, 40)},
                                         .portAread = {ticket_dispenser_status_r},
                                         .portBwrite = {ticket_dispenser_motor_w},
                                         .irq_handler = {sound_firq}};
constexpr DACInterface capbowl_dac{.num = 1, .mixing_level = {100}};

void construct_capbowl(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)
        ->memory(capbowl_map)
        .vblank_irq(capbowl_interrupt);
    mdesc_add_cpu(md, "", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)->memory(sound_map);
    mdesc_set_timing(md, 57, 5000);
    mdesc_set_screen(md, 360, 256, {0, 359, 0, 244});
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, capbowl_video_start, capbowl_video_update);
    md.machine_start_fn = machine_start_capbowl;
    md.machine_reset_fn = machine_reset_capbowl;
    md.nvram_fn = generic_nvram_handler<u8, 0x01>;
    mdesc_add_sound(md, "", capbowl_ym2203);
    mdesc_add_sound(md, "", capbowl_dac);
}

void construct_bowlrama(MachineDescription& md) {
    construct_capbowl(md);
    md.cpus[MAIN_CPU].memory(bowlrama_map);
    mdesc_set_screen(md, 360, 256, {0, 359, 0, 239});
}

// --- The game -----------------------------------------------------------------------------------

constexpr auto capbowl_ports =
    join(port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_BUTTON1 | ipf_player(2)),
              active_low(0x20, IPT_BUTTON2 | ipf_player(2)), cabinet(0x40, 0x40),
              active_low(0x80, IPT_COIN2)),
         port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_BUTTON1 | ipf_player(1)),
              active_low(0x20, IPT_BUTTON2 | ipf_player(1)), active_low(0x40, IPT_START1),
              active_low(0x80, IPT_COIN1)),
         port(analog(0xff, IPT_TRACK_Y | IPF_REVERSE, {.sensitivity = 20, .key_delta = 40})),
         port(analog(0xff, IPT_TRACK_X, {.sensitivity = 20, .key_delta = 40})),
         port(service_switch(0x01, Active::high), active_high(0xfe, IPT_UNUSED)));

// The program at 0x8000; the 32 KB image ROMs fill 0x10000-0x27FFF. The bank select decodes a
// fourth chip's place, which wraps round to the region's start.
constexpr auto capbowl_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x28000), rom_load("cpu1-1.bin", 0x8000, 0x8000),
         unnamed_series<3>(REGION_TYPE_CPU1, 0x10000, 0x8000, 2),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x8000, 0x8000));

constexpr auto bowlrama_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x8000, 0x8000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x8000, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0x40000));

constexpr GameRecord capbowl{"capbowl",
                             "",
                             "????",
                             "Capcom Bowling",
                             "Incredible Technologies",
                             construct_capbowl,
                             capbowl_ports,
                             capbowl_roms,
                             ORIENT_ROT270};

constexpr GameRecord games[] = {
    capbowl,
    clone_of(capbowl, "capbowl2", "Capcom Bowling (alternate)"),
    clone_of(capbowl, "clbowl", "Coors Light Bowling"),
    {"bowlrama", "", "????", "Bowl-O-Rama", "Incredible Technologies", construct_bowlrama,
     capbowl_ports, bowlrama_roms, ORIENT_ROT270},
};

}  // namespace

extern const GameTable capbowl_games{games};

}  // namespace vesk
