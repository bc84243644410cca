// Konami's Tutankham and Juno First: a 6809 writes a 256 x 256 picture of 4-bit pixels, two to a
// byte, shown through 16 colours of palette RAM; the left 192 columns scroll up and down, and the
// program reaches 16 banks of 4 KB through a window at 9000. Tutankham has the Time Pilot sound
// board. Juno First adds a blitter that copies or erases 16 x 16 blocks from a graphics ROM, and a
// sound board of its own: a Z80 with one AY-3-8910 whose port A reads a timer and the status of an
// 8039, which plays samples through a DAC on the Z80's commands.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "cpu/i8039/i8039.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_sound.h"
#include "drivers/konami/timeplt_audio.h"

namespace vesk {
namespace {

// --- The picture --------------------------------------------------------------------------------

constexpr u32 bytes_per_row = 0x80;

MappedRam<u8> picture;  // the bytes of row y at y * 0x80, the left pixel in the low nibble
MappedRam<u8> scroll;

void plot_byte(u32 offset) {
    const u8 data = picture[offset];
    const int x = int(offset * 2 % 256);
    const int y = int(offset / bytes_per_row) % 256;
    const int shown_x = screen_flipped_x ? x ^ 0xff : x;
    const int step = screen_flipped_x ? -1 : 1;
    const int shown_y = screen_flipped_y ? y ^ 0xff : y;
    generic_bitmap->put_pixel(shown_x, shown_y, Machine->pens[data & 0x0f]);
    generic_bitmap->put_pixel(shown_x + step, shown_y, Machine->pens[data >> 4]);
}

void tutankhm_videoram_w(u32 offset, u8 data) {
    picture[offset] = data;
    plot_byte(offset);
}

// Columns of 8 pixels: the left 24 scroll with the playfield, the right 8 hold the panel. A flip
// in x moves the panel to the left.
void video_update_tutankhm(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < picture.size; ++offset) plot_byte(offset);
    }
    const int amount = screen_flipped_y ? scroll[0] : -int(scroll[0]);
    int columns[32];
    for (int column = 0; column < 32; ++column) {
        const bool panel = screen_flipped_x ? column < 8 : column >= 24;
        columns[column] = panel ? 0 : amount;
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, columns, clip, DRAW_OPAQUE);
}

void tutankhm_flipscreen_x_w(u32, u8 data) { screen_flip_x_set(bit(data, 0)); }
void tutankhm_flipscreen_y_w(u32, u8 data) { screen_flip_y_set(bit(data, 0)); }
void junofrst_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// --- The board ----------------------------------------------------------------------------------

constexpr u32 banks_at = 0x10000;

// Four lines choose the bank; the upper four are not wired.
void tutankhm_bankselect_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, banks_at + bits(data, 0, 4) * 0x1000);
}

void tutankhm_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset ^ 1, bit(data, 0)); }
void junofrst_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, bit(data, 0)); }

void machine_init_tutankhm() { bank_select(1, REGION_TYPE_CPU1, banks_at); }

// clang-format off
constexpr MapRow<u8> tutankhm_map[] = {
    {0x0000, 0x7fff, HANDLER_RAM,     {tutankhm_videoram_w, &picture}},
    {0x8000, 0x800f, {},              {paletteram_BBGGGRRR_w, &paletteram}},
    {0x8100, 0x8100, {},              {HANDLER_RAM, &scroll}},
    {0x8120, 0x8120, watchdog_kick_r, {}},
    {0x8160, 0x8160, in_port_0_r,     {}},
    {0x8180, 0x8180, in_port_1_r,     {}},
    {0x81a0, 0x81a0, in_port_2_r,     {}},
    {0x81c0, 0x81c0, in_port_3_r,     {}},
    {0x81e0, 0x81e0, in_port_4_r,     {}},
    {0x8200, 0x8200, {},              interrupt_enable_w},
    {0x8202, 0x8203, {},              tutankhm_coin_counter_w},
    {0x8205, 0x8205, {},              HANDLER_NOP},
    {0x8206, 0x8206, {},              tutankhm_flipscreen_x_w},
    {0x8207, 0x8207, {},              tutankhm_flipscreen_y_w},
    {0x8300, 0x8300, {},              tutankhm_bankselect_w},
    {0x8600, 0x8600, {},              konami_sound_irq_trigger_w},
    {0x8700, 0x8700, {},              timeplt_sound_latch_w},
    {0x8800, 0x8fff, HANDLER_RAM,     HANDLER_RAM},
    {0x9000, 0x9fff, HANDLER_BANK1,   {}},
    {0xa000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};
// clang-format on

void tutankhm_board(MachineDescription& md) {
    md.machine_reset_fn = machine_init_tutankhm;
    mdesc_set_timing(md, 30, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    mdesc_set_palette(md, 16, 0, nullptr);
    mdesc_set_video(md, plain_bitmap_video_start, video_update_tutankhm);
}

void construct_tutankhm(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'500'000)->memory(tutankhm_map).vblank_irq(gen_irq0_hold);
    timeplt_sound_add(md);
    md.machine_start_fn = timeplt_sound_start;
    tutankhm_board(md);
}

// --- Juno First: the blitter --------------------------------------------------------------------

struct {
    u8 blitter[4] = {};
    u8 trigger = 0;
    u8 i8039_status = 0;  // three bits that the 8039 reports to the Z80
} juno;

// A block of 16 rows of 8 bytes. The destination has 15 address lines, and wraps round the
// picture; a copy writes the source's nonzero bytes with their pixels swapped, an erase clears
// the pixels under the source's nonzero ones.
void blit(u32 source, u32 destination, bool copy) {
    const std::span<const u8> graphics = region_bytes(REGION_TYPE_GFX1);
    if (graphics.empty()) return;
    for (u32 row = 0; row < 16; ++row) {
        for (u32 column = 0; column < 8; ++column) {
            const u8 pixels = wrapped(graphics, source + row * 8 + column);
            const u32 at = (destination + row * bytes_per_row + column) & 0x7fff;
            u8 data = picture[at];
            if (copy) {
                if (pixels != 0) data = u8(pixels << 4 | pixels >> 4);
            } else {
                if (pixels & 0xf0) data &= 0xf0;
                if (pixels & 0x0f) data &= 0x0f;
            }
            if (data != picture[at]) tutankhm_videoram_w(at, data);
        }
    }
}

void junofrst_blitter_w(u32 offset, u8 data) {
    u8* const reg = juno.blitter;
    reg[offset & 3] = data;
    if ((offset & 3) != 3) return;
    const u32 source = (u32(reg[2] << 8 | reg[3]) >> 1) & 0x7ffe;
    const u32 destination = u32(reg[0] << 8 | reg[1]) >> 1;
    blit(source, destination, bit(reg[3], 0));
}

// --- Juno First: the sound board ----------------------------------------------------------------

constexpr int juno_sound_clock = 1'789'750;
constexpr int sound_cpu = 1;
constexpr int i8039_cpu = 2;

// Only the write of 1 after a 0 interrupts the Z80.
void junofrst_sh_irqtrigger_w(u32, u8 data) {
    if (juno.trigger == 0 && data == 1) {
        cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
    }
    juno.trigger = data;
}

void junofrst_i8039_irq_w(u32, u8) { cpu_set_irq_line(i8039_cpu, 0, LINE_ASSERT); }

void junofrst_i8039_irqen_and_status_w(u32, u8 data) {
    if (!bit(data, 7)) cpu_set_irq_line(i8039_cpu, 0, LINE_CLEAR);
    juno.i8039_status = bits(data, 4, 3);
}

// A timer in the upper four bits, and the 8039's status in the lowest three.
u8 junofrst_portA_r(u32) { return u8((cpu_gettotalcycles() / 512) << 4 | juno.i8039_status); }

void junofrst_portB_w(u32, u8 data) { konami_port_filters(0, data); }

// clang-format off
constexpr MapRow<u8> junofrst_map[] = {
    {0x0000, 0x7fff, HANDLER_RAM,     {tutankhm_videoram_w, &picture}},
    {0x8000, 0x800f, {},              {paletteram_BBGGGRRR_w, &paletteram}},
    {0x8010, 0x8010, in_port_0_r,     {}},
    {0x801c, 0x801c, watchdog_kick_r, {}},
    {0x8020, 0x8020, in_port_1_r,     {}},
    {0x8024, 0x8024, in_port_2_r,     {}},
    {0x8028, 0x8028, in_port_3_r,     {}},
    {0x802c, 0x802c, in_port_4_r,     {}},
    {0x8030, 0x8030, {},              interrupt_enable_w},
    {0x8031, 0x8032, {},              junofrst_coin_counter_w},
    {0x8033, 0x8033, {},              {HANDLER_RAM, &scroll}},
    {0x8034, 0x8035, {},              junofrst_flipscreen_w},
    {0x8040, 0x8040, {},              junofrst_sh_irqtrigger_w},
    {0x8050, 0x8050, {},              sound_latch_w},
    {0x8060, 0x8060, {},              tutankhm_bankselect_w},
    {0x8070, 0x8073, {},              junofrst_blitter_w},
    {0x8100, 0x8fff, HANDLER_RAM,     HANDLER_RAM},
    {0x9000, 0x9fff, HANDLER_BANK1,   HANDLER_ROM},
    {0xa000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};

constexpr MapRow<u8> junofrst_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,     HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,     HANDLER_RAM},
    {0x3000, 0x3000, sound_latch_r,   {}},
    {0x4000, 0x4000, {},              AY8910_select_0_w},
    {0x4001, 0x4001, AY8910_data_0_r, {}},
    {0x4002, 0x4002, {},              AY8910_data_0_w},
    {0x5000, 0x5000, {},              sound_latch2_w},
    {0x6000, 0x6000, {},              junofrst_i8039_irq_w},
};

constexpr MapRow<u8> junofrst_i8039_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> junofrst_i8039_io[] = {
    {0x00,          0xff,          sound_latch2_r, {}},
    {MCS48_PORT_P1, MCS48_PORT_P1, {},             DAC_data_0_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, {},             junofrst_i8039_irqen_and_status_w},
};
// clang-format on

constexpr AY8910Interface junofrst_ay8910_interface{
    .num = 1,
    .baseclock = juno_sound_clock,
    .mixing_level = {30},
    .portAread = {junofrst_portA_r},
    .portBwrite = {junofrst_portB_w},
};

constexpr DACInterface junofrst_dac_interface{.num = 1, .mixing_level = {50}};

void machine_start_junofrst() {
    start_state("junofrst", juno, juno.blitter, juno.trigger, juno.i8039_status);
}

void construct_junofrst(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'500'000)->memory(junofrst_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, juno_sound_clock)
        ->memory(junofrst_sound_map);
    mdesc_add_cpu(md, "samples", CPU_I8039 | CPU_FLAG_AUDIO, 533'333)
        ->memory(junofrst_i8039_map)
        .ports(junofrst_i8039_io);
    md.machine_start_fn = machine_start_junofrst;
    tutankhm_board(md);
    mdesc_add_sound(md, "ay8910", junofrst_ay8910_interface);
    mdesc_add_sound(md, "dac", junofrst_dac_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto lives_switch =
    dip(0x03, "Lives", {{0x03, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x00, "256"}});

constexpr auto tutankhm_player(int player) {
    return port(joystick_4way(player, konami_stick), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, IPT_UNUSED));
}

constexpr auto tutankhm_ports = join(
    port(lives_switch, cabinet(0x04, 0x00),
         dip(0x08, "Bonus Life", {{0x08, "30000", is_default}, {0x00, "40000"}}),
         dip(0x30, "Difficulty",
             {{0x30, "Easy", is_default}, {0x10, "Normal"}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         dip(0x40, "Flash Bomb", {{0x40, "1 per Life", is_default}, {0x00, "1 per Game"}}),
         konami_demo_sounds),
    konami_service_port, tutankhm_player(1), tutankhm_player(2), konami_coinage_port());

// Button 2 lies below button 1.
constexpr auto junofrst_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x20, 0x10, 0x40}),
                active_low(0x80, IPT_UNUSED));
}

constexpr auto junofrst_ports =
    join(port(lives_switch, cabinet(0x04, 0x00), unknown_settings<0x08>("Unknown"),
              dip(0x70, "Difficulty",
                  {{0x70, "1 (Easiest)", is_default},
                   {0x60, "2"},
                   {0x50, "3"},
                   {0x40, "4"},
                   {0x30, "5"},
                   {0x20, "6"},
                   {0x10, "7"},
                   {0x00, "8 (Hardest)"}}),
              konami_demo_sounds),
         konami_system_port, junofrst_player(1), junofrst_player(2),
         konami_coinage_port("Free Play", "Free Play"));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program at a000-ffff, and the sixteen banks after it.
constexpr auto banked_program = join(rom_region(REGION_TYPE_CPU1, 0x20000),
                                     rom_load("", 0xa000, 0x6000), rom_load("", banks_at, 0x10000));

constexpr auto tutankhm_roms = unnamed(
    join(banked_program, rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000)));

constexpr auto junofrst_roms =
    unnamed(join(banked_program, rom_region(REGION_TYPE_CPU2, 0x10000),
                 rom_load("", 0x0000, 0x1000), rom_region(REGION_TYPE_CPU3, 0x1000),
                 rom_load("", 0x0000, 0x1000), rom_image(REGION_TYPE_GFX1, "", 0x8000)));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord tutankhm{"tutankhm", "", "1982", "Tutankham", "Konami",
    construct_tutankhm, tutankhm_ports, tutankhm_roms, ORIENT_ROT90};
constexpr GameRecord junofrst{"junofrst", "", "1983", "Juno First", "Konami",
    construct_junofrst, junofrst_ports, junofrst_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    tutankhm,
    clone_of(tutankhm, "tutankst", "Tutankham (Stern)",
             {.manufacturer = "[Konami] (Stern license)"}),
    junofrst,
    clone_of(junofrst, "junofstg", "Juno First (Gottlieb)",
             {.manufacturer = "Konami (Gottlieb license)"}),
};
// clang-format on

}  // namespace

extern const GameTable tutankhm_games{games};

}  // namespace vesk
