// Centuri's Aztarac: a colour vector game on a 68000. The program fills a vector RAM with a list of
// objects and their definitions, and a write to one address turns the list into the beam's path.
// A Z80 with four AY-8910s plays the sound, talking with the 68000 through a latch and a small
// status register; battery-backed RAM keeps settings of four bits each.
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "core/byte_lanes.h"
#include "drivers/atari/atari_vector.h"
#include "drivers/common/guest.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Three planes of 2048 words: flags and colours, then the x values, then the y values.
MappedRam<u16> vector_ram;
constexpr u32 plane_words = 2048;

struct {
    u16 sound_status = 0;  // bit 0 command taken, bit 4 timer interrupt, bit 5 command waiting
} board;

struct {
    int x_center = 0, y_center = 0;  // 16.16 fixed point
} screen;

void machine_start_aztarac() { start_state("aztarac", board, board.sound_status); }

int irq_vector(int) { return 12; }

void machine_reset_aztarac() { cpu_set_irq_ack_callback(0, irq_vector); }

// --- The vector list ----------------------------------------------------------------------------

u16 plane(u32 number, u32 word) { return vector_ram[number * plane_words + word % plane_words]; }

// x and y are signed 10-bit numbers.
int signed_10(u16 value) { return int(value & 0x3ff) - (bit(value, 9) ? 0x400 : 0); }

u32 rgb_of(u16 word) {
    return u32(bits(word, 4, 2) * 0x55) << 16 | u32(bits(word, 2, 2) * 0x55) << 8 |
           u32(bits(word, 0, 2) * 0x55);
}

// y grows upward.
void append(int x, int y, u32 color, int intensity) {
    vector_append_point(screen.x_center + x * 0x10000, screen.y_center - y * 0x10000, color,
                        intensity);
}

// An object's points follow its header at its definition. With a header whose high byte is 0 each
// point has its own colour; otherwise the points take the header's, and one whose own high byte is
// 0 only moves the beam. A definition runs on round its plane, and the list stops once the
// monitor's list would be full.
void draw_object(u32 definition, int x0, int y0, StepBudget& budget) {
    const u16 header = plane(0, definition);
    const int count = signed_10(plane(2, definition)) + 1;
    for (int n = 1; n <= count && budget.take(); ++n) {
        const u32 point = definition + u32(n);
        const u16 word = plane(0, point);
        const int x = x0 + signed_10(plane(1, point)), y = y0 + signed_10(plane(2, point));
        if (high_byte(header) == 0) {
            append(x, y, rgb_of(word), high_byte(word));
        } else if (high_byte(word) != 0) {
            append(x, y, rgb_of(header), high_byte(header));
        } else {
            append(x, y, 0, 0);
        }
    }
}

void aztarac_ubr_w(u32, u16 data, u16) {
    if (data == 0) return;
    vector_new_list();
    StepBudget budget{5000};
    for (u32 entry = 0; entry < plane_words && budget.take(); ++entry) {
        const u16 flags = plane(0, entry);
        if (bit(flags, 14)) break;
        if (bit(flags, 13)) continue;
        const int x0 = signed_10(plane(1, entry)), y0 = signed_10(plane(2, entry));
        append(x0, y0, 0, 0);
        draw_object(bits(flags, 1, 11), x0, y0, budget);
    }
}

bool aztarac_video_start() {
    const Rectangle& visible = Machine->mdesc->initial_visible_area;
    screen.x_center = ((visible.min_x + visible.max_x) / 2) << 16;
    screen.y_center = ((visible.min_y + visible.max_y) / 2) << 16;
    vector_set_fraction_bits(16);
    return vector_video_start();
}

// --- The main CPU -------------------------------------------------------------------------------

// Four bits of each word are kept; reads past the 256 bytes see them again.
u16 aztarac_nvram_r(u32 offset, u16) {
    const u32 words = generic_nvram_length / 2;
    return words ? generic_nvram16_base[offset % words] | 0xfff0 : 0xffff;
}

u16 aztarac_joystick_r(u32, u16) {
    const u32 x = input_port_read(0) - 15, y = input_port_read(1) - 15;
    return u16(x << 8 | (y & 0xff));
}

u16 aztarac_sound_r(u32, u16) {
    return Machine->audio_sample_rate == 0 ? 1 : board.sound_status & 1;
}

void sound_command_w(u32, u8 data) {
    sound_latch_write(1, data);
    board.sound_status ^= 0x21;
    if (bit(board.sound_status, 5)) cpu_set_irq_line(1, 0, LINE_HOLD);
}

// --- The sound CPU ------------------------------------------------------------------------------

u8 aztarac_snd_command_r(u32) {
    board.sound_status = u16((board.sound_status & ~0x21) | 0x01);
    return u8(sound_latch_read(1));
}

u8 aztarac_snd_status_r(u32) { return u8(board.sound_status & 0xfe); }
void aztarac_snd_status_w(u32, u8) { board.sound_status &= u16(~0x10); }

void aztarac_snd_timed_irq() {
    board.sound_status ^= 0x10;
    if (bit(board.sound_status, 4)) cpu_set_irq_line(1, 0, LINE_HOLD);
}

// clang-format off
constexpr MapRow<u16> aztarac_map[] = {
    {0x000000, 0x00bfff, HANDLER_ROM,                HANDLER_ROM},
    {0x022000, 0x0220ff, aztarac_nvram_r,            {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
    {0x022100, 0x022fff, aztarac_nvram_r,            {}},
    {0x027000, 0x027001, aztarac_joystick_r,         {}},
    {0x027004, 0x027005, lsb_r<in_port_3_r>,         {}},
    {0x027008, 0x027009, aztarac_sound_r,            lsb_w<sound_command_w>},
    {0x02700c, 0x02700d, lsb_r<in_port_2_r>,         {}},
    {0x02700e, 0x02700f, watchdog_kick16_r,          {}},
    {0xff8000, 0xffafff, HANDLER_RAM,                {HANDLER_RAM, &vector_ram}},
    {0xffb000, 0xffb001, {},                         aztarac_ubr_w},
    {0xffe000, 0xffffff, HANDLER_RAM,                HANDLER_RAM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,           HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,           HANDLER_RAM},
    {0x8800, 0x8800, aztarac_snd_command_r, {}},
    {0x8c00, 0x8c00, AY8910_data_0_r,       AY8910_data_0_w},
    {0x8c01, 0x8c01, AY8910_data_0_r,       AY8910_select_0_w},
    {0x8c02, 0x8c02, AY8910_data_1_r,       AY8910_data_1_w},
    {0x8c03, 0x8c03, AY8910_data_1_r,       AY8910_select_1_w},
    {0x8c04, 0x8c04, AY8910_data_2_r,       AY8910_data_2_w},
    {0x8c05, 0x8c05, AY8910_data_2_r,       AY8910_select_2_w},
    {0x8c06, 0x8c06, AY8910_data_3_r,       AY8910_data_3_w},
    {0x8c07, 0x8c07, AY8910_data_3_r,       AY8910_select_3_w},
    {0x9000, 0x9000, aztarac_snd_status_r,  aztarac_snd_status_w},
};
// clang-format on

constexpr AY8910Interface aztarac_ay8910{
    .num = 4, .baseclock = 2'000'000, .mixing_level = {15, 15, 15, 15}};

void construct_aztarac(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(aztarac_map).vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)
        ->memory(sound_map)
        .timed_irq(aztarac_snd_timed_irq, 100);
    md.machine_start_fn = machine_start_aztarac;
    md.machine_reset_fn = machine_reset_aztarac;
    md.nvram_fn = generic_nvram16_handler_ff;

    mdesc_set_timing(md, 40, 0);
    mdesc_set_vector_screen(md, {0, 1023, 0, 767}, nullptr, aztarac_video_start);
    mdesc_add_sound(md, "", aztarac_ay8910);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

// clang-format off
constexpr auto aztarac_ports = join(
    port(analog(0x1f, IPT_AD_STICK_X | IPF_SELF_CENTER, {.rest = 0x0f, .min = 0x00, .max = 0x1e})),
    port(analog(0x1f, IPT_AD_STICK_Y | IPF_SELF_CENTER,
                {.rest = 0x0f, .min = 0x00, .max = 0x1e})),
    port(analog(0xff, IPT_DIAL, AnalogRange{})),
    port(buttons(1, {0x02, 0x01}), active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
         active_low(0x10, IPT_COIN1), active_low(0x60, IPT_UNUSED), service_mode(0x80)));
// clang-format on

constexpr auto aztarac_roms = join(rom_region(REGION_TYPE_CPU1, 0xc000),
                                   rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0xc000),
                                   rom_region(REGION_TYPE_CPU2, 0x10000),
                                   rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x2000));

constexpr GameRecord games[] = {
    {"aztarac", "", "1983", "Aztarac", "Centuri", construct_aztarac, aztarac_ports, aztarac_roms,
     ORIENT_ROT0},
};

}  // namespace

extern const GameTable aztarac_games{games};

}  // namespace vesk
