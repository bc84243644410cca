// Midway's Wolf-unit (1994-1997): the T-unit's TMS34010, video and blitter with up to 32 MB of
// graphics ROM that the CPU sees through a banked window, a larger CMOS that takes one write for
// each unlock, an I/O chip through which the game reads its controls, and the DCS sound board.
//
// Revolution X's board keeps the Wolf-unit's video and DCS board on a TMS34020, with a map of its
// own: windows apart for the pixels' values and banks, three light guns read through a selector,
// and a port of byte registers through which the CPU talks to the sound board.
#include <algorithm>
#include <array>
#include <vector>

#include "core/hooks.h"
#include "core/nvram.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/driver.h"
#include "drivers/midway/pixel_vram.h"
#include "drivers/midway/tunit_video.h"
#include "drivers/midway/unit_accel.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {
namespace {

constexpr u32 graphics_rom = 0x100000;  // four to a block, interleaved byte by byte
constexpr u32 revx_graphics_rom = 0x80000;

struct {
    std::array<u16, 8> io_regs{};
    std::array<u8, 16> io_map{};
    bool cmos_write_enabled = false;
} board;

MappedRam<u16> program_copy;
MappedRam<u16> scratch_ram;
MappedRam<u16> scratch;  // behind the graphics window's write row, used only at start-up

u32 main_pc() { return activecpu_get_reg(TMS34010_REG_PC); }

bool sound_heard() { return Machine->audio_sample_rate != 0; }

// --- CMOS ---------------------------------------------------------------------------------------

void wmswolfu_battery_unlock_w(u32, u16, u16) { board.cmos_write_enabled = true; }

void wmswolfu_battery_w(u32 offset, u16 data, u16 mem_mask) {
    if (!board.cmos_write_enabled) {
        error_log_printf("%08X:Unexpected CMOS W @ %05X\n", main_pc(), offset);
        ui_popup_message("Bad CMOS write");
        return;
    }
    const u32 words = generic_nvram_length / 2;
    if (words != 0) combine_data(generic_nvram<u16>[offset % words], data, mem_mask);
    board.cmos_write_enabled = false;
}

// --- The I/O chip and the sound board -----------------------------------------------------------

u16 wmswolfu_sndstat() { return sound_heard() ? u16(williams_dcs_board_control_r()) : 0x800; }

u16 wmswolfu_iochip_r(u32 offset, u16) {
    const u8 item = board.io_map[offset % 16];
    if (item < 4) return u16(input_port_read(item));
    if (item == 4) return wmswolfu_sndstat();
    error_log_printf("%08X:Unknown I/O read from %d\n", main_pc(), item);
    return 0xffff;
}

void wmswolfu_iochip_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 reg = offset % 8;
    u16& value = board.io_regs[reg];
    combine_data(value, data, mem_mask);
    if (reg == 1) {
        error_log_printf("%08X:Control W @ %05X = %04X\n", main_pc(), 1, data);
        williams_dcs_board_reset_w(value & 0x10);
    } else if (reg != 3) {
        error_log_printf("%08X:Unknown I/O write to %d = %04X\n", main_pc(), reg, data);
    }
}

u16 wmswolfu_sndreply_r(u32, u16) {
    error_log_printf("%08X:Sound read\n", main_pc());
    return sound_heard() ? u16(williams_dcs_board_data_r()) : 0;
}

void wmswolfu_sndcmd_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 1) {
        error_log_printf("%08X:Unexpected write to sound (hi) = %04X\n", main_pc(), data);
        return;
    }
    if (!accessing_low_byte(mem_mask)) return;
    error_log_printf("%08X:Sound write = %04X\n", main_pc(), data);
    williams_dcs_board_data_w(data & 0xff);
}

constexpr MapRow<u16> wmswolfu_map[] = {
    {0x00000000, 0x0007ffff, wmstunit_pixels_r, wmstunit_pixels_w},
    {0x00200000, 0x0027ffff, HANDLER_RAM, {HANDLER_RAM, &scratch_ram}},
    {0x00280000,
     0x0028bfff,
     HANDLER_RAM,
     {wmswolfu_battery_w, &generic_nvram<u16>, &generic_nvram_length}},
    {0x00290000, 0x0029ffff, {}, wmswolfu_battery_unlock_w},
    {0x002d0000, 0x002d0003, wmswolfu_sndreply_r, wmswolfu_sndcmd_w},
    {0x00300000, 0x0030ffff, wmswolfu_iochip_r, wmswolfu_iochip_w},
    {0x00310000, 0x0031ffff, HANDLER_RAM, {wmstunit_colors_w, &tunit_palette_ram}},
    {0x00340000, 0x0034001f, wmstunit_blitter_r, wmstunit_blitter_w},
    {0x00350000, 0x0035001f, wmstunit_blitter_r, wmstunit_blitter_w},
    {0x00360000, 0x00360003, wmswolfu_sysctl_r, wmswolfu_sysctl_w},
    {0x00400000, 0x00dfffff, wmswolfu_romview_r, {HANDLER_ROM, &scratch}},
    {0x18000000, 0x1800003f, tms34010_io_register_r, tms34010_io_register_w},
    {0x1ff00000, 0x1fffffff, HANDLER_ROM, {HANDLER_ROM, &program_copy}},
};

// --- Wrestlemania's switched inputs -------------------------------------------------------------

struct Move {
    u8 offset;
    u8 item;
};

// Each value of the switch moves the five readable items to other offsets.
constexpr Move ioswitch_moves[4][5] = {
    {{4, 0}, {8, 1}, {1, 2}, {9, 3}, {2, 4}},
    {{8, 0}, {2, 1}, {4, 2}, {6, 3}, {1, 4}},
    {{1, 0}, {8, 1}, {2, 2}, {10, 3}, {5, 4}},
    {{2, 0}, {4, 1}, {1, 2}, {7, 3}, {8, 4}},
};

void identity_io_map() {
    for (u32 i = 0; i < board.io_map.size(); ++i) board.io_map[i] = u8(i & 7);
}

void wwfmania_ioswitch_w(u32, u16 data, u16) {
    identity_io_map();
    if (data >= 1 && data <= 4) {
        for (const Move& move : ioswitch_moves[data - 1]) board.io_map[move.offset] = move.item;
    }
    error_log_printf("Changed I/O swiching to %d\n", data);
}

// --- Start-up -----------------------------------------------------------------------------------

template <typename T>
std::span<u8> bytes_of(std::span<T> words) {
    return {reinterpret_cast<u8*>(words.data()), words.size_bytes()};
}

// Each block holds four ROMs one after the other; the blitter wants their bytes in turn.
void interleave_graphics(std::span<u8> gfx, u32 rom_size) {
    const std::span<u8> buffer = bytes_of(scratch.span());
    const u32 block_size = 4 * rom_size;
    if (buffer.size() < block_size) return;
    for (size_t block = 0; block + block_size <= gfx.size(); block += block_size) {
        std::copy_n(gfx.begin() + block, block_size, buffer.begin());
        for (u32 k = 0; k < rom_size; ++k) {
            for (u32 q = 0; q < 4; ++q) gfx[block + 4 * k + q] = buffer[q * rom_size + k];
        }
    }
}

void board_init(u32 graphics_rom_size) {
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    const std::span<u8> copy = bytes_of(program_copy.span());
    std::copy_n(program.begin(), std::min(program.size(), copy.size()), copy.begin());
    tunit_image_rom = region_bytes(REGION_TYPE_GFX1);
    interleave_graphics(tunit_image_rom, graphics_rom_size);
    williams_dcs_board_init();
}

void wmswolfu_board_init() { board_init(graphics_rom); }

template <AccelSettings Loop>
void wmswolfu_game_init() {
    wmswolfu_board_init();
    unit_accel_install(Loop, scratch_ram);
}

void wwfmania_game_init() {
    wmswolfu_game_init<AccelSettings{
        .kind = AccelKind::wwfmania, .range = 0x20b848, .word = 1, .pc = 0xff8189d0}>();
    install_mem_write16_handler(0, 0x300000, 0x300001, wwfmania_ioswitch_w);
}

// The idle loops: where each game polls, and the lists it sorts meanwhile.
constexpr AccelSettings mk3_loop(u32 range, u32 word, u32 pc, u32 first_list = 0x105dc10) {
    return three_lists_loop(range, word, pc, first_list, first_list + 0x20, first_list + 0x40);
}

constexpr auto mk3_game_init = wmswolfu_game_init<mk3_loop(0x20d378, 1, 0xff926810)>;
constexpr auto nbahangt_game_init = wmswolfu_game_init<one_list_loop(
    AccelKind::sort16, 0x20e63c, 1, 0xff8a5510, 0x1002040, 0xd0, 0xb0)>;

void wmswolfu_machine_reset() {
    williams_dcs_board_reset_w(1);
    williams_dcs_board_reset_w(0);
    identity_io_map();
}

void board_start() {
    start_state("wmswolfu", board, board.io_regs, board.io_map, board.cmos_write_enabled);
    ss_register_postload_func([] {
        for (u8& item : board.io_map) item &= 7;
    });
}

// --- The machine --------------------------------------------------------------------------------

constexpr Tms34010Config cpu_config{.to_shiftreg = wmstunit_vram_to_shifter,
                                    .from_shiftreg = wmstunit_shifter_to_vram};

// The video and CMOS that Revolution X's board keeps too.
void construct_video(MachineDescription& md, const Rectangle& visible, bool (*video_start)()) {
    mdesc_set_timing(md, 53.204948f, 0);
    mdesc_set_screen(md, 512, 288, visible);
    mdesc_set_palette(md, 32768);
    mdesc_set_video(md, video_start, wmstunit_screen_update);
    md.nvram_fn = generic_nvram16_handler_00;
}

void wmswolfu_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_TMS34010, 6'250'000)->memory(wmswolfu_map).configuration(&cpu_config);
    construct_video(md, {56, 450, 1, 253}, wmswolfu_video_start);
    md.machine_start_fn = board_start;
    md.machine_reset_fn = wmswolfu_machine_reset;
    williams_dcs_board_add(md);
}

// --- Revolution X -------------------------------------------------------------------------------

constexpr u8 revx_sound_bypassed = 0x66;  // register 1's value: the port keeps to itself

struct {
    std::array<u8, 16> port_regs{};
    u8 gun_select = 0;
    std::array<u16, 0x8000> palette{};
} revx;

bool revx_sound_bypassed_now() { return revx.port_regs[1] == revx_sound_bypassed; }

u16 revx_ports_r(u32 offset, u16) { return u16(input_port_read(int((offset >> 1) % 4))); }

void revx_io_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 reg = (offset >> 1) & 7;
    combine_data(board.io_regs[reg], data, mem_mask);
    if (reg != 2) error_log_printf("%08X:I/O write to %d = %04X\n", main_pc(), reg, data);
}

// The selector reads the input port 4 below what the game writes: 8-13 for the guns' axes.
void revx_gun_select_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 0 && accessing_low_byte(mem_mask)) revx.gun_select = u8(data - 4);
}

u16 revx_gun_r(u32, u16) { return input_port_read(revx.gun_select); }

void revx_unknown_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask) && offset % 0x40000 == 0)
        error_log_printf("%08X:revx_unknown_w @ %d = %02X\n", main_pc(), offset / 0x40000,
                         data & 0xff);
}

// Registers 1 and 5 read the sound board's two handshake bits; each read lets the sound board run
// before the CPU reads again.
u16 revx_port_r(u32 offset, u16) {
    if (offset & 1) return 0;
    const u32 n = (offset / 2) % revx.port_regs.size();
    if (n == 0) return 0x13;
    if (n == 1 || n == 5) {
        if (revx_sound_bypassed_now()) return 5;
        const u16 status = wmswolfu_sndstat();
        timer_fire_once(0, 0, nullptr);
        const u16 taken = status & 0x800;
        const u16 reply_waiting = ~status & 0x400;
        return n == 1 ? u16(taken >> 9 | reply_waiting >> 10)
                      : u16(taken >> 11 | reply_waiting >> 8);
    }
    if (n == 3) return revx_sound_bypassed_now() ? revx.port_regs[3] : wmswolfu_sndreply_r(0, 0);
    return revx.port_regs[n];
}

void revx_port_w(u32 offset, u16 data, u16 mem_mask) {
    if ((offset & 1) || !accessing_low_byte(mem_mask)) return;
    const u32 n = (offset / 2) % revx.port_regs.size();
    if (n == 3 && !revx_sound_bypassed_now()) {
        wmswolfu_sndcmd_w(0, data & 0xff, 0xff00);
    } else if (n == 5) {
        williams_dcs_board_data_r();  // the read takes the sound board's reply
    } else {
        revx.port_regs[n] = u8(data);
    }
}

void revx_dcs_notify(int state) {
    if (!revx_sound_bypassed_now()) cpu_set_irq_line(1, 1, state ? LINE_ASSERT : LINE_CLEAR);
}

// The palette's words lie 32 bits apart.
u16 revx_colors_r(u32 offset, u16) { return wrapped(revx.palette, offset / 2); }

void revx_colors_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset & 1) return;
    const u32 colour = (offset / 2) % revx.palette.size();
    palette_word_w(revx.palette[colour], colour, data, mem_mask);
}

constexpr MapRow<u16> revx_map[] = {
    {0x00000000, 0x0007ffff, revx_pixels_r, revx_pixels_w},
    {0x00100000, 0x0017ffff, revx_banks_r, revx_banks_w},
    {0x04000000, 0x041fffff, HANDLER_RAM, HANDLER_RAM},
    {0x08100000, 0x09ffffff, {}, revx_unknown_w},
    {0x0c180000, 0x0c18000f, revx_ports_r, {}},
    {0x0c180010, 0x0c18001b, {}, revx_io_w},
    {0x10100000, 0x10100003, revx_gun_r, revx_gun_select_w},
    {0x10180000, 0x1018001f, revx_port_r, revx_port_w},
    {0x14088000,
     0x1408ffff,
     HANDLER_RAM,
     {HANDLER_RAM, &generic_nvram<u16>, &generic_nvram_length}},
    {0x14100000, 0x1411ffff, revx_colors_r, revx_colors_w},
    {0x18000000, 0x1800007f, tms34020_io_register_r, tms34020_io_register_w},
    {0x18100000, 0x1810001f, {}, wmstunit_blitter_w},
    {0x18180000, 0x1818001f, wmstunit_blitter_r, wmstunit_blitter_w},
    {0x1f000000, 0x1fdfffff, wmswolfu_romview_r, {}},
    {0x1f000000, 0x1f7fffff, {}, {HANDLER_ROM, &scratch}},
    {0x1fe00000, 0x1fffffff, HANDLER_ROM, {HANDLER_ROM, &program_copy}},
};

void revx_game_init() { board_init(revx_graphics_rom); }

void revx_machine_reset() {
    wmswolfu_machine_reset();
    williams_dcs_board_set_notify(revx_dcs_notify);
}

void revx_board_start() {
    board_start();
    start_state("revx", revx, revx.port_regs, revx.gun_select, revx.palette);
}

void revx_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_TMS34020, 10'000'000)->memory(revx_map).configuration(&cpu_config);
    construct_video(md, {0, 402, 1, 253}, revx_video_start);
    md.machine_start_fn = revx_board_start;
    md.machine_reset_fn = revx_machine_reset;
    williams_dcs_board_add_altmap(md);
}

// --- Inputs -------------------------------------------------------------------------------------

// The joystick, then buttons 2, 3 and 1; a second player a byte above.
template <int Player, u16 Shift>
constexpr auto player_controls = join(joystick_8way(Player, {.up = u16(0x01 << Shift),
                                                             .down = u16(0x02 << Shift),
                                                             .left = u16(0x04 << Shift),
                                                             .right = u16(0x08 << Shift)}),
                                      buttons(Player, {u16(0x40 << Shift), u16(0x10 << Shift),
                                                       u16(0x20 << Shift)}),
                                      active_low(u16(0x80 << Shift), IPT_UNUSED));

constexpr auto two_players = port(player_controls<1, 0>, player_controls<2, 8>);
constexpr auto dip_port = port(unknown_switches<0xffff>());

constexpr auto system_controls = join(
    active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2), active_low(0x0004, IPT_START1),
    active_low(0x0008, IPT_TILT), service_mode(0x0010), active_low(0x0020, IPT_START2),
    active_low(0x0040, IPT_SERVICE1), active_low(0x0080, IPT_COIN3), active_low(0x0100, IPT_COIN4));

constexpr auto system_port = port(system_controls, active_low(0xfe00, IPT_UNUSED));
constexpr auto four_player_system =
    port(system_controls, active_low(0x0200, IPT_START3), active_low(0x0400, IPT_START4),
         active_low(0xf800, IPT_UNUSED));

constexpr auto mk3_ports =
    join(two_players,
         port(active_low(0x0001, IPT_BUTTON4 | ipf_player(1)),
              active_low(0x0002, IPT_BUTTON5 | ipf_player(1)),
              active_low(0x0004, IPT_BUTTON6 | ipf_player(1)), active_low(0x0008, IPT_UNUSED),
              active_low(0x0010, IPT_BUTTON4 | ipf_player(2)),
              active_low(0x0020, IPT_BUTTON5 | ipf_player(2)),
              active_low(0x0040, IPT_BUTTON6 | ipf_player(2)), active_low(0xff80, IPT_UNUSED)),
         dip_port, system_port);

constexpr auto wwfmania_ports =
    join(two_players,
         port(active_low(0x0001, IPT_BUTTON4 | ipf_player(1)),
              active_low(0x0002, IPT_BUTTON5 | ipf_player(1)), active_low(0x000c, IPT_UNUSED),
              active_low(0x0010, IPT_BUTTON4 | ipf_player(2)),
              active_low(0x0020, IPT_BUTTON5 | ipf_player(2)), active_low(0xffc0, IPT_UNUSED)),
         dip_port, system_port);

constexpr auto openice_ports = join(two_players, port(player_controls<3, 0>, player_controls<4, 8>),
                                    dip_port, four_player_system);

constexpr auto rmpgwt_ports =
    join(two_players, port(player_controls<3, 0>, active_low(0xff00, IPT_UNUSED)), dip_port,
         four_player_system);

// Port 3's switches are Flip Screen, Dipswitch Coinage, Coinage, Credits, Country, Bill
// Validator, Two Counters, Players, Cabinet, Video Freeze and Service Mode, on bits not known.
template <int Player>
constexpr auto revx_gun =
    join(port(analog(0xff, IPT_AD_STICK_X | ipf_player(Player), {.rest = 0x80, .max = 0xff})),
         port(analog(0xff, IPT_AD_STICK_Y | ipf_player(Player), {.rest = 0x80, .max = 0xff})));

constexpr auto revx_ports =
    join(port(active_low(0x000f, IPT_UNUSED), buttons(1, {0x0010, 0x0020}),
              active_low(0x0fc0, IPT_UNUSED), buttons(2, {0x1000, 0x2000}),
              active_low(0xc000, IPT_UNUSED)),
         port(active_low(0x000f, IPT_UNUSED), buttons(3, {0x0010, 0x0020}),
              active_low(0xffc0, IPT_UNUSED)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_START1), active_low(0x0008, IPT_TILT),
              active_low(0x0010, IPT_UNUSED), active_low(0x0020, IPT_START2),
              active_low(0x0040, IPT_SERVICE1), active_low(0x0080, IPT_COIN3),
              active_low(0x0100, IPT_COIN4), active_low(0x0200, IPT_START3),
              active_low(0x0400, IPT_UNUSED), active_low(0x0800, IPT_SERVICE2, "Volume Down"),
              active_low(0x1000, IPT_SERVICE3, "Volume Up"), active_low(0xe000, IPT_UNUSED)),
         dip_port, revx_gun<1>, revx_gun<2>, revx_gun<3>);

// --- ROMs ---------------------------------------------------------------------------------------

// The graphics region stays: it is the blitter's source.
constexpr auto board_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10), rom_region(REGION_TYPE_USER1, 0x100000, REGIONFLAG_DISPOSE),
    rom_interleaved(
        0, 0x80000,
        {unknown_file_name(REGION_TYPE_USER1, 1), unknown_file_name(REGION_TYPE_USER1, 2)}),
    rom_region(REGION_TYPE_CPU2, 0x420000), unnamed_series<1>(REGION_TYPE_CPU2, 0x20000, 0x400000),
    rom_region(REGION_TYPE_GFX1, 0x2000000), unnamed_series<32>(REGION_TYPE_GFX1, 0, graphics_rom));

constexpr auto revx_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10), rom_region(REGION_TYPE_USER1, 0x200000, REGIONFLAG_DISPOSE),
    rom_interleaved(
        0, 0x80000,
        {unknown_file_name(REGION_TYPE_USER1, 1), unknown_file_name(REGION_TYPE_USER1, 2),
         unknown_file_name(REGION_TYPE_USER1, 3), unknown_file_name(REGION_TYPE_USER1, 4)}),
    rom_region(REGION_TYPE_CPU2, 0x820000), unnamed_series<1>(REGION_TYPE_CPU2, 0x20000, 0x800000),
    rom_region(REGION_TYPE_GFX1, 0x1000000),
    unnamed_series<32>(REGION_TYPE_GFX1, 0, revx_graphics_rom));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord mk3{"mk3",       "",
                         "1994",      "Mortal Kombat 3 (rev 2.1)",
                         "Midway",    wmswolfu_machine,
                         mk3_ports,   board_roms,
                         ORIENT_ROT0, mk3_game_init};
constexpr GameRecord nbahangt{
    "nbahangt",    "",         "1996",      "NBA Hangtime (rev L1.1)", "Midway", wmswolfu_machine,
    openice_ports, board_roms, ORIENT_ROT0, nbahangt_game_init};
constexpr GameRecord rmpgwt{"rmpgwt",     "",
                            "1997",       "Rampage: World Tour (rev 1.3)",
                            "Midway",     wmswolfu_machine,
                            rmpgwt_ports, board_roms,
                            ORIENT_ROT0,  wmswolfu_board_init};

constexpr GameRecord games[] = {
    mk3,
    clone_of(mk3, "mk3r20", "Mortal Kombat 3 (rev 2.0)",
             {.init_fn = wmswolfu_game_init<mk3_loop(0x20d378, 1, 0xff926790)>}),
    clone_of(mk3, "mk3r10", "Mortal Kombat 3 (rev 1.0)",
             {.init_fn = wmswolfu_game_init<mk3_loop(0x20f1c8, 1, 0xff923e30, 0x105d490)>}),
    clone_of(mk3, "umk3", "Ultimate Mortal Kombat 3 (rev 1.2)",
             {.init_fn = wmswolfu_game_init<mk3_loop(0x20d41c, 0, 0xff9696a0)>}),
    clone_of(mk3, "umk3r11", "Ultimate Mortal Kombat 3 (rev 1.1)",
             {.init_fn = wmswolfu_game_init<mk3_loop(0x20d41c, 0, 0xff969680)>}),
    {"wwfmania", "", "1995", "WWF: Wrestlemania (rev 1.30)", "Midway", wmswolfu_machine,
     wwfmania_ports, board_roms, ORIENT_ROT0, wwfmania_game_init},
    {"openice", "", "1995", "2 On 2 Open Ice Challenge (rev 1.21)", "Midway", wmswolfu_machine,
     openice_ports, board_roms, ORIENT_ROT0, wmswolfu_board_init},
    nbahangt,
    clone_of(nbahangt, "nbamaxht", "NBA Maximum Hangtime (rev 1.0)"),
    rmpgwt,
    clone_of(rmpgwt, "rmpgwt11", "Rampage: World Tour (rev 1.1)"),
    {"revx", "", "1994", "Revolution X", "Midway", revx_machine, revx_ports, revx_roms, ORIENT_ROT0,
     revx_game_init},
};

}  // namespace

extern const GameTable wunit_games{games};

}  // namespace vesk
