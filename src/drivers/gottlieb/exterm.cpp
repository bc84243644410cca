// Exterminator (Gottlieb / Premier Technology, 1989): two TMS34010s and Gottlieb's second sound
// board with a YM2151. The master runs the game from ROM and draws a 256 x 256 background of
// 16-bit pixels, each either a palette entry or a colour of its own; it loads its slave's program
// through the slave's host interface, and the slave draws an 8-bit foreground, double-buffered,
// over the middle of the screen. Two aim dials are counted as the program reads them.
#include <algorithm>
#include <array>

#include "audio/fm/ym2151.h"
#include "audio/mixing_level.h"
#include "audio/pcm/dac.h"
#include "core/nvram.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/driver.h"
#include "drivers/gottlieb/gottlieb_audio.h"

namespace vesk {
namespace {

constexpr int master_cpu = 0;
constexpr int slave_cpu = 1;
constexpr int dac_cpu = 2;
constexpr int ym2151_cpu = 3;

constexpr u32 bitmap_width = 256;
constexpr u32 direct_colours = 0x1000;  // the first of the 32,768 pens fixed at start-up
constexpr int slave_first_line = 40;
constexpr int slave_last_line = 238;

struct {
    std::array<u8, 2> aim_count{};
    u16 output_latch = 0;
} board;

MappedRam<u16> master_bitmap;  // 256 x 256 pixels of 16 bits
MappedRam<u16> slave_bitmap;   // two buffers of 256 x 256 pixels of 8 bits, two to a word
MappedRam<u16> work_ram;
MappedRam<u16> slave_ram;
MappedRam<u16> program_rom;
MappedRam<u8> dac_ram;
MappedRam<u8> ym2151_ram;

u32 pc() { return activecpu_get_reg(REG_PC); }

// --- The master ---------------------------------------------------------------------------------

// Host registers 0-3 of the slave (address low and high, data, control), one to each 128 KB.
void exterm_slavehost_w(u32 offset, u16 data, u16) {
    tms34010_host_control_w(slave_cpu, int(offset >> 16), data);
}

u16 exterm_slavehost_data_r(u32, u16) {
    return tms34010_host_control_r(slave_cpu, TMS34010_HOST_DATA);
}

// A dial turned right counts up at each read, turned left down, in six bits.
u8 count_dial(int dial, u16 dial_inputs) {
    u8& count = board.aim_count[dial];
    if (!bit(dial_inputs, 1)) ++count;
    if (!bit(dial_inputs, 0)) --count;
    count &= 0x3f;
    return count;
}

// The first dial's port also carries the service switch.
u16 exterm_input1_r(u32, u16) {
    const u16 dial_inputs = input_port_read(1);
    const u16 high = (dial_inputs & 0x80) | count_dial(0, dial_inputs);
    return u16(high << 8 | (input_port_read(0) & 0xff));
}

u16 exterm_input2_r(u32, u16) {
    return u16(count_dial(1, input_port_read(3)) << 8 | (input_port_read(2) & 0xff));
}

// Bits 0 and 1 clear the dials' counts as they rise, bit 13 rising resets the slave, bits 15 and
// 14 drive the coin counters.
void exterm_latch_w(u32, u16 data, u16 mem_mask) {
    u16 latch = board.output_latch;
    combine_data(latch, data, mem_mask);
    const u16 rising = latch & ~board.output_latch;
    if (accessing_low_byte(mem_mask)) {
        if (bit(rising, 0)) board.aim_count[0] = 0;
        if (bit(rising, 1)) board.aim_count[1] = 0;
    }
    if (accessing_high_byte(mem_mask)) {
        if (bit(rising, 13)) cpu_drive_reset_line(slave_cpu, LINE_PULSE);
        coin_counter_update(0, bit(latch, 15));
        coin_counter_update(1, bit(latch, 14));
    }
    board.output_latch = latch;
}

// The idle loop polls this word until the next frame's interrupt sets it.
u16 master_idle_r(u32, u16) {
    const u16 value = work_ram[(0x19001c - 0x180000) / 2];
    if (value == 0 && pc() == 0xfff4d9b0) cpu_spinuntil_int();
    return value;
}

// clang-format off
constexpr MapRow<u16> master_map[] = {
    {0x00000000, 0x0001ffff, HANDLER_RAM,             {HANDLER_RAM, &master_bitmap}},
    {0x00180000, 0x001fffff, HANDLER_RAM,             {HANDLER_RAM, &work_ram}},
    {0x00200000, 0x0027ffff, {},                      exterm_slavehost_w},
    {0x00240000, 0x0025ffff, exterm_slavehost_data_r, {}},
    {0x00280000, 0x00280001, exterm_input1_r,         {}},
    {0x00288000, 0x00288001, exterm_input2_r,         {}},
    {0x00290000, 0x00290001, in_port_4_word_r,        {}},
    {0x002a0000, 0x002a0001, {},                      exterm_latch_w},
    {0x002b0000, 0x002b0001, {},                      gottlieb_sh_16bit_w},
    {0x002b8000, 0x002b8001, {},                      watchdog_kick16_w},
    {0x00300000, 0x00300fff, HANDLER_RAM,             {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x00500000, 0x00500fff, HANDLER_RAM,             {HANDLER_RAM, &generic_nvram<u16>, &generic_nvram_length}},
    {0x00600000, 0x007fffff, HANDLER_BANK1,           {}},
    {0x07e00000, 0x07ffffff, HANDLER_BANK2,           {}},
    {0x18000000, 0x1800003f, tms34010_io_register_r,  tms34010_io_register_w},
    {0x1fe00000, 0x1fffffff, HANDLER_ROM,             {HANDLER_ROM, &program_rom}},
};
// clang-format on

// --- The slave ----------------------------------------------------------------------------------

// It waits here for the master; the write goes through once it wakes.
void slave_idle_w(u32 offset, u16 data, u16 mem_mask) {
    if (pc() == 0xfffff050) cpu_spinuntil_int();
    combine_data(slave_ram[(0xfff72 / 2) + offset], data, mem_mask);
}

// clang-format off
constexpr MapRow<u16> slave_map[] = {
    {0x00000000, 0x0001ffff, HANDLER_RAM,            {HANDLER_RAM, &slave_bitmap}},
    {0x18000000, 0x1800003f, tms34010_io_register_r, tms34010_io_register_w},
    {0x1ff00000, 0x1fffffff, HANDLER_RAM,            {HANDLER_RAM, &slave_ram}},
};
// clang-format on

// Each processor's shift register holds one row of its bitmap: 256 pixels, 512 bytes.
void copy_to_shifter(const MappedRam<u16>& bitmap, u32 address, std::span<u16> shiftreg) {
    const u32 first = address >> 4;
    const size_t count = std::min<size_t>(shiftreg.size(), bitmap_width);
    for (u32 i = 0; i < count; ++i) shiftreg[i] = bitmap[first + i];
}

void copy_from_shifter(const MappedRam<u16>& bitmap, u32 address, std::span<const u16> shiftreg) {
    const u32 first = address >> 4;
    const size_t count = std::min<size_t>(shiftreg.size(), bitmap_width);
    for (u32 i = 0; i < count; ++i) bitmap[first + i] = shiftreg[i];
}

void exterm_master_to_shifter(u32 address, std::span<u16> shiftreg) {
    copy_to_shifter(master_bitmap, address, shiftreg);
}
void exterm_master_from_shifter(u32 address, std::span<u16> shiftreg) {
    copy_from_shifter(master_bitmap, address, shiftreg);
}
void exterm_slave_to_shifter(u32 address, std::span<u16> shiftreg) {
    copy_to_shifter(slave_bitmap, address, shiftreg);
}
void exterm_slave_from_shifter(u32 address, std::span<u16> shiftreg) {
    copy_from_shifter(slave_bitmap, address, shiftreg);
}

// --- The sound board ----------------------------------------------------------------------------

u8 dac_idle_r(u32) {
    const u8 value = dac_ram[0x0007];
    if (value == 0 && pc() == 0x8e79) cpu_spinuntil_int();
    return value;
}

// The music CPU waits here while nothing is playing.
u8 ym2151_idle_r(u32) {
    const u8 value = ym2151_ram[0x02b6];
    const bool idle = value < 0x80 && ym2151_ram[0xbb] == ym2151_ram[0xbc] &&
                      ym2151_ram[0x92] == 0 && ym2151_ram[0x93] == 0 && ym2151_ram[0x04] < 0x80;
    if (idle && pc() == 0x8179) cpu_spinuntil_int();
    return value;
}

// clang-format off
constexpr MapRow<u8> dac_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,   {HANDLER_RAM, &dac_ram}},
    {0x4000, 0x4000, sound_latch_r, {}},
    {0x8000, 0x8000, HANDLER_ROM,   gottlieb_dac_data_w},
    {0x8001, 0x8001, HANDLER_ROM,   gottlieb_dac_volume_w},
    {0x8002, 0xffff, HANDLER_ROM,   {}},
};

constexpr MapRow<u8> ym2151_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,              {HANDLER_RAM, &ym2151_ram}},
    {0x4000, 0x4000, {},                       gottlieb_ym2151_w},
    {0x6000, 0x6000, {},                       gottlieb_nmi_rate_w},
    {0x6800, 0x6800, sound_latch_r,            {}},
    {0x7000, 0x7000, gottlieb_cause_dac_nmi_r, {}},
    {0x8000, 0xffff, HANDLER_ROM,              {}},
    {0xa000, 0xa000, {},                       gottlieb_sound_control_w},
};
// clang-format on

constexpr DACInterface exterm_dac{.num = 2, .mixing_level = {50, 50}};
constexpr YM2151Interface exterm_ym2151{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {stereo_levels(50, 50)}};

// --- The picture --------------------------------------------------------------------------------

void exterm_palette_init(std::span<u8> palette, std::span<u16>, std::span<const u8>) {
    for (u32 c = 0; c < 0x8000; ++c) {
        u8* const rgb = &palette[3 * (direct_colours + c)];
        rgb[0] = expand_gun(c >> 10, 5);
        rgb[1] = expand_gun(c >> 5, 5);
        rgb[2] = expand_gun(c, 5);
    }
}

// A master pixel with bit 15 set is a palette entry, else a colour of its own. In the middle
// lines the slave's pixels other than 0 lie over it, from the buffer that its display start
// does not show.
void exterm_screen_update(Bitmap* bitmap, const Rectangle* clip) {
    if (tms34010_io_display_blanked(master_cpu)) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    const u32 buffer = bit(tms34010_get_display_start(slave_cpu), 11) ? 0 : 1;
    const int min_x = std::max(clip->min_x, 0);
    const int max_x = std::min(clip->max_x, int(bitmap_width) - 1);
    if (max_x < min_x) return;
    std::array<u16, bitmap_width> pens;
    for (int y = std::max(clip->min_y, 0); y <= std::min(clip->max_y, 255); ++y) {
        const u32 row = u32(y) * bitmap_width;
        for (u32 x = 0; x < bitmap_width; ++x) {
            const u16 m = master_bitmap[row + x];
            pens[x] = bit(m, 15) ? u16(m & 0xfff) : u16(direct_colours + m);
        }
        if (y >= slave_first_line && y <= slave_last_line) {
            const u32 slave_row = (u32(y) + 256 * buffer) * bitmap_width / 2;
            for (u32 x = 0; x < bitmap_width; ++x) {
                const u8 s = u8(slave_bitmap[slave_row + x / 2] >> (x & 1) * 8);
                if (s != 0) pens[x] = s;
            }
        }
        bitmap_draw_row16(bitmap, min_x, y,
                          std::span(pens).subspan(size_t(min_x), size_t(max_x - min_x + 1)),
                          Machine->pens);
    }
}

// --- Start-up -----------------------------------------------------------------------------------

void exterm_game_init() {
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    const std::span<u16> rom = program_rom.span();
    const size_t bytes = std::min(program.size(), rom.size_bytes());
    std::copy_n(program.begin(), bytes, reinterpret_cast<u8*>(rom.data()));
    bank_set_base(1, rom.data());
    bank_set_base(2, rom.data());
    install_mem_read16_handler(master_cpu, 0x19001c, 0x19001d, master_idle_r);
    install_mem_write16_handler(slave_cpu, 0x1fffff72, 0x1fffff73, slave_idle_w);
    install_mem_read_handler(dac_cpu, 0x0007, 0x0007, dac_idle_r);
    install_mem_read_handler(ym2151_cpu, 0x02b6, 0x02b6, ym2151_idle_r);
}

void exterm_machine_start() {
    start_state("exterm", board, board.aim_count, board.output_latch);
    gottlieb_sound_start(GottliebSamples::none);
}

constexpr Tms34010Config master_config{.to_shiftreg = exterm_master_to_shifter,
                                       .from_shiftreg = exterm_master_from_shifter};
constexpr Tms34010Config slave_config{.halt_on_reset = true,
                                      .to_shiftreg = exterm_slave_to_shifter,
                                      .from_shiftreg = exterm_slave_from_shifter};

void exterm_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "master", CPU_TMS34010, 5'000'000)
        ->memory(master_map)
        .configuration(&master_config);
    mdesc_add_cpu(md, "slave", CPU_TMS34010, 5'000'000)
        ->memory(slave_map)
        .configuration(&slave_config);
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, 2'000'000)->memory(dac_map);
    mdesc_add_cpu(md, "sound2", CPU_M6502 | CPU_FLAG_AUDIO, 2'000'000)->memory(ym2151_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 263, {0, 255, 0, 238});
    mdesc_set_palette(md, 0x9000, 0, exterm_palette_init);
    md.video_update_fn = exterm_screen_update;
    md.machine_start_fn = exterm_machine_start;
    md.nvram_fn = generic_nvram16_handler_00;
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "dac", exterm_dac);
    mdesc_add_sound(md, "ym", exterm_ym2151);
}

// --- Inputs -------------------------------------------------------------------------------------

template <int Player>
constexpr auto player_controls =
    port(active_low(0x0001, Player == 1 ? IPT_COIN1 : IPT_COIN2),
         active_low(0x0002, Player == 1 ? IPT_START1 : IPT_START2),
         joystick_8way(Player, {.up = 0x0004, .down = 0x0008, .left = 0x0010, .right = 0x0020}),
         buttons(Player, {0x0080, 0x0040}), active_low(0xff00, IPT_UNUSED));

constexpr auto dial_controls_1 =
    port(active_low(0x0001, IPT_BUTTON3 | ipf_player(1), "Aim Left"),
         active_low(0x0002, IPT_BUTTON4 | ipf_player(1), "Aim Right"),
         active_low(0x007c, IPT_UNUSED), service_mode(0x0080), active_low(0xff00, IPT_UNUSED));
constexpr auto dial_controls_2 = port(
    active_low(0x0001, IPT_BUTTON3 | ipf_player(2), "2 Aim Left"),
    active_low(0x0002, IPT_BUTTON4 | ipf_player(2), "2 Aim Right"), active_low(0xfffc, IPT_UNUSED));

// The switches are Unused, Coin A, Coin B, Memory Test and Free Play, on bits not known.
constexpr auto exterm_ports = join(player_controls<1>, dial_controls_1, player_controls<2>,
                                   dial_controls_2, port(unknown_switches<0xffff>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto exterm_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_region(REGION_TYPE_CPU2, 0x20000),
         rom_region(REGION_TYPE_CPU3, 0x10000), unnamed_series<1>(REGION_TYPE_CPU3, 0x8000, 0x8000),
         rom_region(REGION_TYPE_CPU4, 0x10000), unnamed_series<1>(REGION_TYPE_CPU4, 0x8000, 0x8000),
         rom_region(REGION_TYPE_USER1, 0x200000),
         rom_interleaved(
             0, 0x100000,
             {unknown_file_name(REGION_TYPE_USER1, 1), unknown_file_name(REGION_TYPE_USER1, 2)}));

constexpr GameRecord games[] = {
    {"exterm", "", "1989", "Exterminator", "Gottlieb / Premier Technology", exterm_machine,
     exterm_ports, exterm_roms, ORIENT_ROT0, exterm_game_init},
};

}  // namespace

extern const GameTable exterm_games{games};

}  // namespace vesk
