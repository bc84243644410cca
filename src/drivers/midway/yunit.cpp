// Williams and Midway's Y-unit (1988-1992): one TMS34010 runs the game from a copy of its program
// ROMs and draws into a 512 x 512 video RAM of 16-bit pixels, helped by a DMA blitter that copies
// images out of the graphics ROM. Battery-backed CMOS holds the settings in four pages. The sound
// is one of Williams's boards: the two-6809 board (Narc), the CVSD board or the ADPCM board,
// which take the main CPU's commands through one port.
#include <algorithm>
#include <array>

#include "core/files.h"
#include "core/nvram.h"
#include "core/scheduler.h"
#include "cpu/tms34010/tms34010.h"
#include "devices/pia6821.h"
#include "drivers/driver.h"
#include "drivers/midway/unit_accel.h"
#include "drivers/midway/yunit_video.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {
namespace {

enum SoundKind : u8 {
    SOUND_TWIN_CPU = 1,  // Narc
    SOUND_CVSD,          // with its sound ROMs doubled and the CPU's writes mirrored
    SOUND_CVSD_PLAIN,    // with a plain RAM window
    SOUND_ADPCM,
};

constexpr u32 battery_words = 0x4000;
constexpr u32 battery_page_words = 0x1000;

struct {
    u16 battery_page = 0;  // in words
    u8 term2_gun_select = 0;
    std::array<u16, battery_words> battery_ram{};  // 4 pages of 4,096 words
} board;

SoundKind sound_kind = SOUND_CVSD;
MappedRam<u16> program_copy;
MappedRam<u16> image_rom;
MappedRam<u16> work_ram;
std::span<u8> cvsd_mirror;  // where the CVSD board's protected writes land

// --- The main CPU -------------------------------------------------------------------------------

template <typename T, size_t N>
std::span<u8> bytes_of(std::span<T, N> words) {
    return {reinterpret_cast<u8*>(words.data()), words.size_bytes()};
}

// As the CPU counts it, in bits.
u32 main_pc() { return activecpu_get_reg(TMS34010_REG_PC); }

u16 wmsyunit_battery_r(u32 offset, u16) {
    return board.battery_ram[(board.battery_page + offset) % battery_words];
}

void wmsyunit_battery_w(u32 offset, u16 data, u16 mem_mask) {
    error_log_printf("%08x:CMOS Write @ %05X\n", main_pc(), offset);
    combine_data(board.battery_ram[(board.battery_page + offset) % battery_words], data, mem_mask);
}

u16 wmsyunit_ports_r(u32 offset, u16) { return u16(input_port_read(int(offset % 6))); }

void wmsyunit_sndcmd_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 1) {
        error_log_printf("%08X:Unexpected write to sound (hi) = %04X\n", main_pc(), data);
        return;
    }
    if (mem_mask != 0) return;
    switch (sound_kind) {
    case SOUND_TWIN_CPU: williams_twin_cpu_board_data_w(data); break;
    case SOUND_CVSD:
    case SOUND_CVSD_PLAIN: williams_cvsd_board_data_w(((data & 0x200) >> 1) | (data & 0xff)); break;
    case SOUND_ADPCM: williams_adpcm_board_data_w(data); break;
    }
}

void wmsyunit_sysctl_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    board.battery_page = u16(bits(data, 6, 2) * battery_page_words);
    wmsyunit_video_control(bit(data, 5), !bit(data, 4));
}

constexpr MapRow<u16> wmsyunit_map[] = {
    {0x00000000, 0x0003ffff, wmsyunit_pixels_r, wmsyunit_pixels_w},
    {0x00200000, 0x0021ffff, HANDLER_RAM, {HANDLER_RAM, &work_ram}},
    {0x00280000, 0x00281fff, wmsyunit_battery_r, wmsyunit_battery_w},
    {0x00300000, 0x00303fff, HANDLER_RAM, {wmsyunit_colors_w, &yunit_palette_ram}},
    {0x00340000, 0x00340013, {}, wmsyunit_blitter_w},
    {0x00350000, 0x00350013, wmsyunit_blitter_r, wmsyunit_blitter_w},
    {0x00380000, 0x0038000b, wmsyunit_ports_r, {}},
    {0x003c0000, 0x003c0003, {}, wmsyunit_sndcmd_w},
    {0x003e0000, 0x003e0003, {}, wmsyunit_sysctl_w},
    {0x00400000, 0x00bfffff, wmsyunit_romview_r, {HANDLER_ROM, &image_rom}},
    {0x18000000, 0x1800003f, tms34010_io_register_r, tms34010_io_register_w},
    {0x1ff00000, 0x1fffffff, HANDLER_ROM, {HANDLER_ROM, &program_copy}},
};

// --- Terminator 2's guns and its patch ----------------------------------------------------------

// The sound command's top bits choose which gun axis port 2 reads.
u16 term2_gun_axis_r(u32 offset, u16 mem_mask) {
    if (offset == 2 && board.term2_gun_select != 0)
        return u16(input_port_read(5 + (board.term2_gun_select & 3)));
    return wmsyunit_ports_r(offset, mem_mask);
}

void term2_sndcmd_w(u32 offset, u16 data, u16) {
    if (offset == 0) board.term2_gun_select = u8(bits(data, 12, 2));
    williams_adpcm_board_data_w(data);
}

// The program stores a word here that would stop the game; the board never lets it through.
void term2_ram_patch_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 0 && main_pc() == 0xffce5230) data = 0, mem_mask = 0;
    combine_data(work_ram[(0x1541c / 2) + offset], data, mem_mask);
}

// --- The sound board ----------------------------------------------------------------------------

void cvsd_protection_w(u32 offset, u8 data) {
    if (!cvsd_mirror.empty()) wrapped(cvsd_mirror, offset + 0x8000) = data;
}

void copy_within(std::span<u8> region, u32 from, u32 to, u32 length) {
    if (region.size() < std::max(from, to) + length) {
        error_log_printf("Y-unit: sound region too short to copy %X to %X\n", from, to);
        return;
    }
    std::copy_n(region.begin() + from, length, region.begin() + to);
}

void prepare_rom_copies(SoundKind kind, u32 ram_lo, u32 ram_hi) {
    if (kind == SOUND_CVSD) {
        const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
        for (const u32 from : {0x10000u, 0x30000u, 0x50000u})
            copy_within(rom, from, from + 0x10000, 0x10000);
        // Each byte lands 0x8000 above its address in the sound CPU's region, where the board's
        // first bank shows it at the address written.
        cvsd_mirror = rom.size() > ram_lo ? rom.subspan(ram_lo) : std::span<u8>{};
        install_mem_write_handler(1, ram_lo, ram_hi, cvsd_protection_w);
        return;
    }
    if (kind == SOUND_ADPCM) {
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        copy_within(samples, 0x20000, 0xa0000, 0x20000);
        copy_within(samples, 0x60000, 0x80000, 0x20000);
        copy_within(samples, 0x20000, 0x60000, 0x20000);
    }
    install_mem_write_handler(1, ram_lo, ram_hi, HANDLER_RAM);
}

// The board is wired once in a run, its state and timers with it; each machine reset then holds
// it in reset and lets it go, so that it starts afresh from its first bank.
void prepare_sound(SoundKind kind, u32 ram_lo, u32 ram_hi) {
    sound_kind = kind;
    prepare_rom_copies(kind, ram_lo, ram_hi);
    switch (kind) {
    case SOUND_TWIN_CPU: williams_twin_cpu_board_init(1); break;
    case SOUND_CVSD:
    case SOUND_CVSD_PLAIN:
        pia6821_clear_all();
        williams_cvsd_board_init(1, 0);
        break;
    case SOUND_ADPCM: williams_adpcm_board_init(1); break;
    }
}

void wmsyunit_machine_reset() {
    switch (sound_kind) {
    case SOUND_TWIN_CPU:
        williams_twin_cpu_board_reset_w(1);
        williams_twin_cpu_board_reset_w(0);
        break;
    case SOUND_CVSD:
    case SOUND_CVSD_PLAIN:
        pia6821_reset_all();
        williams_cvsd_board_reset_w(1);
        williams_cvsd_board_reset_w(0);
        break;
    case SOUND_ADPCM:
        williams_adpcm_board_reset_w(1);
        williams_adpcm_board_reset_w(0);
        break;
    }
}

void wmsyunit_nvram_handler(OsdFile* file, bool write) {
    nvram_transfer(file, write, bytes_of(std::span(board.battery_ram)), 0);
}

// --- Start-up -----------------------------------------------------------------------------------

// Pixel i of 6 or 4 bits takes two bits from each of the first quarters of the ROM, 8-bit pixels
// a byte from each quarter in turn.
void decode_graphics(int bpp) {
    const std::span<const u8> gfx = region_bytes(REGION_TYPE_GFX1);
    const std::span<u16> target = image_rom.span();
    yunit_image_rom =
        bytes_of(target).first(std::min<size_t>(target.size_bytes(), YUNIT_IMAGE_ROM_SIZE));
    std::span<u8> pixels = yunit_image_rom;
    if (gfx.size() < YUNIT_IMAGE_ROM_SIZE) {
        std::fill(pixels.begin(), pixels.end(), 0);
        return;
    }
    constexpr u32 quarter = YUNIT_IMAGE_ROM_SIZE / 4;
    for (u32 i = 0; i < pixels.size(); ++i) {
        const u32 b = i / 4;
        if (bpp == 8) {
            pixels[i] = gfx[(i % 4) * quarter + b];
            continue;
        }
        const u32 shift = (i % 4) * 2;
        u32 pixel = ((gfx[b] >> shift) & 3) | ((gfx[quarter + b] >> shift) & 3) << 2;
        if (bpp == 6) pixel |= ((gfx[2 * quarter + b] >> shift) & 3) << 4;
        pixels[i] = u8(pixel);
    }
}

struct GameSetup {
    int bpp;
    SoundKind sound;
    u32 ram_lo;
    u32 ram_hi;
    int area_max_x;
    int area_max_y;
    int scanline_offset = 0;
};

void wmsyunit_board_init(const GameSetup& setup) {
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    std::span<u8> copy = bytes_of(program_copy.span());
    std::copy_n(program.begin(), std::min(program.size(), copy.size()), copy.begin());
    decode_graphics(setup.bpp);
    prepare_sound(setup.sound, setup.ram_lo, setup.ram_hi);
    const Rectangle& area = Machine->mdesc->initial_visible_area;
    wmsyunit_video_configure({area.min_x, setup.area_max_x, area.min_y, setup.area_max_y},
                             setup.scanline_offset);
}

template <GameSetup Setup, AccelSettings Loop>
void game_init() {
    wmsyunit_board_init(Setup);
    unit_accel_install(Loop, work_ram);
}

constexpr GameSetup narc_setup{8, SOUND_TWIN_CPU, 0xcdff, 0xce29, 511, 426};
constexpr GameSetup trog_setup{4, SOUND_CVSD, 0x9eaf, 0x9ed9, 394, 274};
constexpr GameSetup smashtv_setup{6, SOUND_CVSD, 0x9cf6, 0x9d21, 394, 274};
constexpr GameSetup mkyunit_setup{6, SOUND_ADPCM, 0xfb9c, 0xfbc6, 398, 281};

// The idle loops: where each game polls, and the lists it sorts meanwhile.
constexpr AccelSettings sort32_loop(u32 range, u32 word, u32 pc, u32 head) {
    return one_list_loop(AccelKind::sort32, range, word, pc, head, 0xc0, 0xa0);
}

constexpr AccelSettings smashtv_loop(u32 range, u32 word, u32 pc) {
    return one_list_loop(AccelKind::sort16_32, range, word, pc, 0x1000040, 0xa0, 0x80);
}

// The Mortal Kombat sets keep their three lists in the same place.
constexpr AccelSettings mkyunit_loop(u32 range, u32 word, u32 pc) {
    return three_lists_loop(range, word, pc, 0x104b6b0, 0x104b6f0, 0x104b710);
}

// Rev 3.20's program ROMs fill only the first half of each block; the board shows each half twice.
void narc3_game_init() {
    game_init<narc_setup, sort32_loop(0x203660, 1, 0xffae30c0, 0x1000040)>();
    std::span<u8> copy = bytes_of(program_copy.span());
    for (u32 block = 0; block + 0x40000 <= copy.size(); block += 0x40000)
        std::copy_n(copy.begin() + block, 0x20000, copy.begin() + block + 0x20000);
}

constexpr AccelSettings term2_loop{
    .kind = AccelKind::term2, .range = 0x215408, .word = 0, .pc = 0xffcdc270};

void term2_game_init() {
    game_init<GameSetup{6, SOUND_ADPCM, 0xfa8d, 0xfa9c, 398, 281}, term2_loop>();
    install_mem_read16_handler(0, 0x380000, 0x38000b, term2_gun_axis_r);
    install_mem_write16_handler(0, 0x3c0000, 0x3c0003, term2_sndcmd_w);
    install_mem_write16_handler(0, 0x21541c, 0x21541f, term2_ram_patch_w);
}

void board_start() {
    start_state("wmsyunit", board, board.battery_page, board.term2_gun_select, board.battery_ram);
}

// --- Machines -----------------------------------------------------------------------------------

constexpr Tms34010Config cpu_config{.to_shiftreg = wmsyunit_vram_to_shifter,
                                    .from_shiftreg = wmsyunit_shifter_to_vram,
                                    .display_addr_changed = [](u32, int, int) {},
                                    .display_int = wmsyunit_scanline_irq};

void construct_board(MachineDescription& md, int clock, float frame_rate) {
    mdesc_add_cpu(md, "", CPU_TMS34010, clock)->memory(wmsyunit_map).configuration(&cpu_config);
    mdesc_set_timing(md, frame_rate, 0);
    md.machine_start_fn = board_start;
    md.machine_reset_fn = wmsyunit_machine_reset;
    md.nvram_fn = wmsyunit_nvram_handler;
}

constexpr float frame_rate_53 = 53.204948f;

void wmsyunit_machine_narc(MachineDescription& md) {
    construct_board(md, 6'000'000, 57);
    mdesc_set_screen(md, 512, 432, {0, 511, 27, 427});
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, wmsyunit_video_start_8bpp, wmsyunit_screen_update);
    md.video_eof_fn = wmsyunit_frame_end_autoerase_off;
    williams_twin_cpu_board_add(md);
}

template <bool (*VideoStart)(), int Colors>
void wmsyunit_machine(MachineDescription& md) {
    construct_board(md, 6'250'000, frame_rate_53);
    mdesc_set_screen(md, 512, 288, {0, 399, 20, 274});
    mdesc_set_palette(md, Colors);
    mdesc_set_video(md, VideoStart, wmsyunit_screen_update);
    md.video_eof_fn = wmsyunit_frame_end;
    williams_cvsd_board_add(md);
}

constexpr auto wmsyunit_machine_trog = wmsyunit_machine<wmsyunit_video_start_4bpp, 256>;
constexpr auto wmsyunit_machine_smashtv = wmsyunit_machine<wmsyunit_video_start_6bpp, 4096>;

void wmsyunit_machine_mk(MachineDescription& md) {
    construct_board(md, 6'250'000, frame_rate_53);
    mdesc_set_screen(md, 512, 304, {0, 399, 27, 282});
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, wmsyunit_video_start_6bpp, wmsyunit_screen_update);
    md.video_eof_fn = wmsyunit_frame_end;
    williams_adpcm_board_add(md);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits low_stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
constexpr StickBits high_stick{.up = 0x100, .down = 0x200, .left = 0x400, .right = 0x800};
constexpr StickBits low_right_stick{.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80};
constexpr StickBits high_right_stick{.up = 0x1000, .down = 0x2000, .left = 0x4000, .right = 0x8000};

constexpr auto unused_port = port(active_low(0xffff, IPT_UNUSED));

// Coins, starts and the service switch as most of the board's games have them.
constexpr auto system_port = port(
    active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2), active_low(0x0004, IPT_START1),
    active_low(0x0008, IPT_TILT), service_mode(0x0010), active_low(0x0020, IPT_START2),
    active_low(0x0040, IPT_SERVICE1), active_low(0x0080, IPT_COIN3), active_low(0x0100, IPT_UNUSED),
    active_low(0x0200, IPT_COIN4), active_low(0xfc00, IPT_UNUSED));

constexpr auto narc_ports =
    join(port(joystick_8way(1, low_stick), buttons(1, {0x20, 0x40, 0x80, 0x10}),
              joystick_8way(2, high_stick), buttons(2, {0x2000, 0x4000, 0x8000, 0x1000})),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_COIN3), active_low(0x0008, IPT_TILT),
              active_low(0x0010, IPT_SERVICE1, "Advance"), active_low(0x0020, IPT_UNUSED),
              active_low(0x0040, IPT_SERVICE2, "Vault Switch"), active_low(0x0080, IPT_COIN4),
              active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
              active_low(0x3c00, IPT_UNUSED), unknown_settings<0xc000>("Language")),
         unused_port, unused_port, unused_port, unused_port);

constexpr auto trog_ports =
    join(port(joystick_8way(1, low_stick), buttons(1, {0x10}), active_low(0x00e0, IPT_UNUSED),
              joystick_8way(2, high_stick), buttons(2, {0x1000}), active_low(0xe000, IPT_UNUSED)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_START1), active_low(0x0008, IPT_TILT), service_mode(0x0010),
              active_low(0x0020, IPT_START2), active_low(0x0040, IPT_SERVICE1),
              active_low(0x0080, IPT_COIN3), active_low(0x0100, IPT_UNUSED),
              active_low(0x0200, IPT_START3), active_low(0x0400, IPT_START4),
              joystick_8way(3, {.up = 0x0800, .down = 0x1000, .left = 0x2000, .right = 0x4000}),
              buttons(3, {0x8000})),
         port(joystick_8way(4, low_stick), buttons(4, {0x10}), active_low(0x0020, IPT_COIN4),
              active_low(0xffc0, IPT_UNUSED)),
         port(unknown_switches<0xffff>()), unused_port, unused_port);

constexpr auto smashtv_ports =
    join(port(left_joystick(1, low_stick), right_joystick(1, low_right_stick),
              left_joystick(2, high_stick), right_joystick(2, high_right_stick)),
         system_port, unused_port, unused_port, unused_port, unused_port);

constexpr auto strkforc_ports =
    join(port(joystick_8way(1, low_stick), buttons(1, {0x40, 0x10, 0x20}),
              active_low(0x0080, IPT_UNUSED), joystick_8way(2, high_stick),
              buttons(2, {0x4000, 0x1000, 0x2000}), active_low(0x8000, IPT_UNUSED)),
         system_port, unused_port, port(unknown_switches<0xffff>()), unused_port, unused_port);

constexpr auto mkyunit_ports =
    join(port(joystick_8way(1, low_stick), buttons(1, {0x40, 0x10, 0x20}),
              active_low(0x0080, IPT_UNUSED), joystick_8way(2, high_stick),
              buttons(2, {0x4000, 0x1000, 0x2000}), active_low(0x8000, IPT_UNUSED)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_START1), active_low(0x0008, IPT_TILT), service_mode(0x0010),
              active_low(0x0020, IPT_START2), active_low(0x0040, IPT_SERVICE1),
              active_low(0x0080, IPT_COIN3), active_low(0x0100, IPT_COIN4),
              active_low(0x0200, IPT_BUTTON4 | ipf_player(2)),
              active_low(0x0400, IPT_BUTTON5 | ipf_player(2)),
              active_low(0x0800, IPT_BUTTON3 | ipf_player(2)),
              active_low(0x1000, IPT_BUTTON4 | ipf_player(1)),
              active_low(0x2000, IPT_BUTTON5 | ipf_player(1)), active_low(0x4000, IPT_UNUSED),
              active_low(0x8000, IPT_BUTTON3 | ipf_player(1))),
         unused_port, port(unknown_switches<0xffff>()), unused_port, unused_port);

// A gun's axis in the low byte; the high byte is unwired and reads 1s.
template <u32 Axis, int Player>
constexpr auto gun_axis = port(analog(0xff, Axis | ipf_player(Player), {.rest = 0x80, .max = 0xff}),
                               active_low(0xff00, IPT_UNUSED));

constexpr auto term2_ports = join(
    port(active_low(0x000f, IPT_UNUSED), buttons(1, {0x10, 0x20}), active_low(0x0fc0, IPT_UNUSED),
         buttons(2, {0x1000, 0x2000}), active_low(0xc000, IPT_UNUSED)),
    system_port, gun_axis<IPT_AD_STICK_X, 1>, port(unknown_switches<0xffff>()), unused_port,
    unused_port, gun_axis<IPT_AD_STICK_Y, 1>, gun_axis<IPT_AD_STICK_X, 2>,
    gun_axis<IPT_AD_STICK_Y, 2>);

// --- ROMs ---------------------------------------------------------------------------------------

// The TMS34010 runs from its copy of the program, never from its own region.
constexpr auto program_regions = join(rom_region(REGION_TYPE_CPU1, 0x10),
                                      rom_region(REGION_TYPE_USER1, 0x100000, REGIONFLAG_DISPOSE));

// Each pair of program ROMs holds the even bytes and the odd.
constexpr auto program_roms =
    join(program_regions, unnamed_byte_pair(REGION_TYPE_USER1, 0x80000, 0x80000));

// Rev 3.20's program is four 64 KB ROMs, a pair at the start of each of the two 256 KB blocks that
// the other sets' pairs fill.
constexpr auto narc3_program_roms =
    join(program_regions, unnamed_byte_pair(REGION_TYPE_USER1, 0x80000, 0x20000, 3),
         unnamed_byte_pair(REGION_TYPE_USER1, 0xc0000, 0x20000, 5));

// The graphics ROMs lie in quarters of the region, of which a game of fewer bits uses fewer.
template <int Quarters>
constexpr auto graphics_roms = join(rom_region(REGION_TYPE_GFX1, 0x800000, REGIONFLAG_DISPOSE),
                                    unnamed_series<Quarters>(REGION_TYPE_GFX1, 0, 0x200000));

constexpr auto twin_sound_roms = join(
    rom_region(REGION_TYPE_CPU2, 0x30000), unnamed_series<1>(REGION_TYPE_CPU2, 0x10000, 0x20000),
    rom_region(REGION_TYPE_CPU3, 0x50000), unnamed_series<1>(REGION_TYPE_CPU3, 0x10000, 0x40000));

// Three banks of sound ROM; the plain boards fill each bank, the others have it doubled.
template <u32 Bank>
constexpr auto cvsd_sound_roms = join(rom_region(REGION_TYPE_CPU2, 0x70000),
                                      unnamed_series<1>(REGION_TYPE_CPU2, 0x10000, Bank, 1),
                                      unnamed_series<1>(REGION_TYPE_CPU2, 0x30000, Bank, 2),
                                      unnamed_series<1>(REGION_TYPE_CPU2, 0x50000, Bank, 3));

// Two 256 KB sample ROMs: the first holds bank 0 and the quarter that every bank shares, the second
// the other two banks' own quarters, which the game's init spreads over the three banks.
constexpr auto adpcm_sound_roms = join(
    rom_region(REGION_TYPE_CPU2, 0x50000), unnamed_series<1>(REGION_TYPE_CPU2, 0x10000, 0x40000),
    rom_region(REGION_TYPE_SOUND1, 0xc0000), unnamed_series<2>(REGION_TYPE_SOUND1, 0, 0x40000));

constexpr auto narc_roms = join(program_roms, twin_sound_roms, graphics_roms<4>);
constexpr auto narc3_roms = join(narc3_program_roms, twin_sound_roms, graphics_roms<4>);
constexpr auto trog_roms = join(program_roms, cvsd_sound_roms<0x10000>, graphics_roms<2>);
constexpr auto smashtv_roms = join(program_roms, cvsd_sound_roms<0x10000>, graphics_roms<3>);
constexpr auto hiimpact_roms = join(program_roms, cvsd_sound_roms<0x20000>, graphics_roms<3>);
constexpr auto adpcm_roms = join(program_roms, adpcm_sound_roms, graphics_roms<3>);

// --- Games --------------------------------------------------------------------------------------

constexpr auto narc_game_init =
    game_init<narc_setup, sort32_loop(0x203660, 1, 0xffde33e0, 0x1000040)>;
constexpr auto trog_game_init =
    game_init<trog_setup, sort32_loop(0x214414, 0, 0xffe20630, 0x1000040)>;
constexpr auto trog3_game_init =
    game_init<trog_setup, sort32_loop(0x214410, 1, 0xffe20660, 0x1000040)>;
constexpr auto trogp_game_init =
    game_init<trog_setup, sort32_loop(0x2143dc, 0, 0xffe210d0, 0x1000040)>;
constexpr auto strkforc_game_init = game_init<GameSetup{4, SOUND_CVSD, 0x9f7d, 0x9fa7, 399, 274},
                                              sort32_loop(0x20e3b8, 1, 0xffe0a290, 0x1000060)>;
constexpr auto smashtv_game_init = game_init<smashtv_setup, smashtv_loop(0x210cec, 0, 0xffe0a340)>;
constexpr auto smashtv4_game_init = game_init<smashtv_setup, smashtv_loop(0x210cf0, 1, 0xffe0a320)>;
constexpr auto hiimpact_game_init =
    game_init<GameSetup{6, SOUND_CVSD_PLAIN, 0x9b79, 0x9ba3, 394, 274},
              three_lists_loop(0x20a628, 1, 0xffe28bb0, 0x1000080, 0x10000a0, 0x10000c0)>;
constexpr auto shimpact_game_init =
    game_init<GameSetup{6, SOUND_CVSD_PLAIN, 0x9c06, 0x9c15, 394, 274},
              three_lists_loop(0x20a40c, 1, 0xffe27f00, 0x1000000, 0x1000020, 0x1000040)>;
constexpr auto mkprot9_game_init = game_init<mkyunit_setup, mkyunit_loop(0x209df0, 1, 0xffcdb3f0)>;
constexpr auto mkla1_game_init = game_init<mkyunit_setup, mkyunit_loop(0x209e00, 0, 0xffcddc00)>;
constexpr auto mkla2_game_init = game_init<mkyunit_setup, mkyunit_loop(0x209e04, 0, 0xffcde000)>;
constexpr auto mkla3_game_init = game_init<mkyunit_setup, mkyunit_loop(0x209e08, 0, 0xffce1ec0)>;
constexpr auto mkla4_game_init = game_init<mkyunit_setup, mkyunit_loop(0x209e08, 1, 0xffce21d0)>;
constexpr auto totcarn_game_init =
    game_init<GameSetup{6, SOUND_ADPCM, 0xfc04, 0xfc2e, 394, 281, 8},
              one_list_loop(AccelKind::sort16, 0x20fbbc, 0, 0xffc0c970, 0x1000040, 0xa0, 0x90)>;

constexpr GameRecord narc{
    "narc",     "",        "1988",      "Narc (rev 7.00)", "Williams", wmsyunit_machine_narc,
    narc_ports, narc_roms, ORIENT_ROT0, narc_game_init};
constexpr GameRecord trog{"trog",      "",
                          "1990",      "Trog (rev LA4 03/11/91)",
                          "Midway",    wmsyunit_machine_trog,
                          trog_ports,  trog_roms,
                          ORIENT_ROT0, trog_game_init};
constexpr GameRecord smashtv{"smashtv",     "",
                             "1990",        "Smash T.V. (rev 8.00)",
                             "Williams",    wmsyunit_machine_smashtv,
                             smashtv_ports, smashtv_roms,
                             ORIENT_ROT0,   smashtv_game_init};
constexpr GameRecord totcarn{"totcarn",     "",
                             "1992",        "Total Carnage (rev LA1 03/10/92)",
                             "Midway",      wmsyunit_machine_mk,
                             smashtv_ports, adpcm_roms,
                             ORIENT_ROT0,   totcarn_game_init};

// clang-format off
constexpr GameRecord games[] = {
    narc,
    clone_of(narc, "narc3", "Narc (rev 3.20)", {.rom_list = narc3_roms, .init_fn = narc3_game_init}),
    trog,
    clone_of(trog, "trog3", "Trog (rev LA3 02/14/91)", {.init_fn = trog3_game_init}),
    clone_of(trog, "trogp", "Trog (prototype, rev 4.00 07/27/90)", {.init_fn = trogp_game_init}),
    {"strkforc", "", "1991", "Strike Force (rev 1 02/25/91)", "Midway",
     wmsyunit_machine_trog, strkforc_ports, trog_roms, ORIENT_ROT0, strkforc_game_init},
    smashtv,
    clone_of(smashtv, "smashtv6", "Smash T.V. (rev 6.00)"),
    clone_of(smashtv, "smashtv5", "Smash T.V. (rev 5.00)"),
    clone_of(smashtv, "smashtv4", "Smash T.V. (rev 4.00)", {.init_fn = smashtv4_game_init}),
    {"hiimpact", "", "1990", "High Impact Football (rev LA3 12/27/90)", "Williams",
     wmsyunit_machine_smashtv, trog_ports, hiimpact_roms, ORIENT_ROT0, hiimpact_game_init},
    {"shimpact", "", "1991", "Super High Impact (rev LA1 09/30/91)", "Midway",
     wmsyunit_machine_smashtv, trog_ports, hiimpact_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
     shimpact_game_init},
    {"mkprot9", "mk", "1992", "Mortal Kombat (prototype, rev 9.0 07/28/92)", "Midway",
     wmsyunit_machine_mk, mkyunit_ports, adpcm_roms, ORIENT_ROT0, mkprot9_game_init},
    {"mkla1", "mk", "1992", "Mortal Kombat (rev 1.0 08/08/92)", "Midway",
     wmsyunit_machine_mk, mkyunit_ports, adpcm_roms, ORIENT_ROT0, mkla1_game_init},
    {"mkla2", "mk", "1992", "Mortal Kombat (rev 2.0 08/18/92)", "Midway",
     wmsyunit_machine_mk, mkyunit_ports, adpcm_roms, ORIENT_ROT0, mkla2_game_init},
    {"mkla3", "mk", "1992", "Mortal Kombat (rev 3.0 08/31/92)", "Midway",
     wmsyunit_machine_mk, mkyunit_ports, adpcm_roms, ORIENT_ROT0, mkla3_game_init},
    {"mkla4", "mk", "1992", "Mortal Kombat (rev 4.0 09/28/92)", "Midway",
     wmsyunit_machine_mk, mkyunit_ports, adpcm_roms, ORIENT_ROT0, mkla4_game_init},
    {"term2", "", "1991", "Terminator 2 - Judgment Day (rev LA3 03/27/92)", "Midway",
     wmsyunit_machine_mk, term2_ports, adpcm_roms, ORIENT_ROT0, term2_game_init},
    totcarn,
    clone_of(totcarn, "totcarnp", "Total Carnage (prototype, rev 1.0 01/25/92)"),
};
// clang-format on

}  // namespace

extern const GameTable yunit_games{games};

}  // namespace vesk
