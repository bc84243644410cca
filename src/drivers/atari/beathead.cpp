// Atari Games' BeatHead prototype board: an ASAP RISC CPU that draws everything into a frame
// buffer of one byte a pixel in 512 KB of video RAM, through ports that write transparently, fill
// 16 bytes or copy 1 KB; a palette of 32768 colours seen in banks of 256 chosen for each line; an
// interrupt timed just ahead of each line; a 2 KB EEPROM and a JSA III sound board. The display
// takes one video RAM address for each line, latched as the line begins.
#include "core/nvram.h"
#include "cpu/asap/asap.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int main_clock = 14'318'180;
constexpr int lines = 240;
constexpr int scanlines = 262;
constexpr u32 vram_bytes = 0x80000;
constexpr int no_line = -1;  // a line latched while the display was off

struct {
    std::array<u8, 3> irq_state{};
    std::array<u8, 3> irq_enable{};
    u8 irq_line_state = 0;
    u8 eeprom_enabled = 0;
    int current_scanline = 0;
    u32 finescroll = 0;
    u32 vram_latch = 0;  // a byte address, a multiple of 4
    std::array<i32, lines> line_address{};
    std::array<u8, lines> line_palette{};
    std::array<u8, 0x800> hsync_ram{};
    u32 hsync_address = 0;
    double hblank_offset = 0;
    Timer* scanline_timer = nullptr;
} board;

MappedRam<u32> main_ram;
MappedRam<u32> vram;
MappedRam<u32> palette_ram;
MappedRam<u32> palette_select;
MappedRam<u32> fill_value;
u32* speedup_data = nullptr;
u32* speedup2_data = nullptr;

// --- Interrupts ---------------------------------------------------------------------------------

void beathead_update_interrupts() {
    u8 level = 0;
    for (int i = 0; i < 3; ++i) level |= board.irq_state[size_t(i)] & board.irq_enable[size_t(i)];
    if (level == board.irq_line_state) return;
    board.irq_line_state = level;
    if (level) {
        cpu_set_irq_line(0, 0, LINE_ASSERT);
    } else if (active_cpu == 0) {
        asap_set_irq_line(0, LINE_CLEAR);  // at once, inside the instruction
    } else {
        cpu_set_irq_line(0, 0, LINE_CLEAR);
    }
}

// Eight registers: 0 and 4 clear the states; the others disable (bit 2 of the offset clear) or
// enable one source each.
void beathead_interrupt_control_w(u32 offset, u32, u32) {
    const u32 which = offset & 3;
    if (which == 0) {
        board.irq_state = {};
    } else {
        board.irq_enable[which - 1] = u8(bit(offset, 2));
    }
    beathead_update_interrupts();
}

u32 beathead_interrupt_control_r(u32, u32) {
    return u32(board.irq_enable[0] | board.irq_enable[1] << 1 | board.irq_enable[2] << 2);
}

// Each line's address and palette bank are latched as it begins, just before its interrupt.
void beathead_scanline_update(int scanline) {
    board.current_scanline = scanline;
    if (scanline < 1 || scanline > lines) return;
    const size_t line = size_t(scanline - 1);
    board.line_address[line] =
        bit(board.finescroll, 3) ? no_line : i32((board.finescroll & 3) + board.vram_latch);
    board.line_palette[line] = palette_select.base ? u8(palette_select[0]) : 0;
}

// The pens of a line: one of the 128 banks of 256, whatever the latch or a loaded state holds.
std::span<const u32> line_pens(int y) {
    constexpr size_t banks = 128;
    return Machine->pens.subspan(size_t(board.line_palette[size_t(y)] % banks) * 256, 256);
}

double time_before_line(int scanline) {
    return std::max(cpu_time_until_scanline(scanline) - board.hblank_offset, 0.0);
}

void beathead_scanline_timer(int scanline) {
    beathead_scanline_update(scanline);
    if (scanline == 0) cpu_drive_halt_line(0, LINE_CLEAR);
    const int next = scanline + 1 < scanlines ? scanline + 1 : 0;
    board.irq_state[2] = 1;
    beathead_update_interrupts();
    timer_arm(board.scanline_timer, time_before_line(next), next);
}

// --- Video RAM ports ----------------------------------------------------------------------------

void beathead_vram_latch_w(u32 offset, u32, u32) { board.vram_latch = (offset & 0x1ffff) * 4; }

// A zero byte leaves its lane as it was.
void beathead_vram_transparent_w(u32 offset, u32 data, u32 mem_mask) {
    for (int lane = 0; lane < 4; ++lane) {
        if (!(data & (0xffu << (lane * 8)))) mem_mask |= 0xffu << (lane * 8);
    }
    combine_data(vram[offset], data, mem_mask);
}

// Only a write of all four nibble pairs fills the 16 bytes.
void beathead_vram_bulk_w(u32 offset, u32 data, u32 mem_mask) {
    const u32 v = data & ~mem_mask & 0x0f0f0f0f;
    if (v != 0x0f0f0f0f) {
        error_log_printf("Detected bulk VRAM write with mask %08x\n", v);
        return;
    }
    const u32 fill = fill_value.base ? fill_value[0] : 0;
    for (u32 i = 0; i < 4; ++i) vram[(offset & ~3u) + i] = fill;
}

// 1 KB from the latch; source and destination wrap round the video RAM as its address lines do.
void beathead_vram_copy_w(u32 offset, u32, u32) {
    const u32 from = (board.vram_latch / 4) & 0x1ffff;
    const u32 to = offset & 0x1ffff;
    if (vram.count() != vram_bytes / 4) return;
    if (from + 256 <= vram.count() && to + 256 <= vram.count()) {
        u32* const ram = vram.base;
        for (u32 i = 0; i < 256; ++i) ram[to + i] = ram[from + i];
        return;
    }
    for (u32 i = 0; i < 256; ++i) vram[to + i] = vram[from + i];
}

void beathead_finescroll_w(u32, u32 data, u32 mem_mask) {
    const u32 previous = board.finescroll;
    combine_data(board.finescroll, data, mem_mask);
    // Turning the display on in mid-frame waits for the next frame.
    if (bit(previous, 3) && !bit(board.finescroll, 3) && board.current_scanline != 0) {
        error_log_printf("Suspending time! (scanline = %d)\n", board.current_scanline);
        cpu_drive_halt_line(0, LINE_ASSERT);
    }
}

// 1-5-5-5: each gun takes the intensity bit as its lowest of six.
void beathead_palette_w(u32 offset, u32 data, u32 mem_mask) {
    combine_data(palette_ram[offset], data, mem_mask);
    const u32 color = palette_ram[offset] & 0xffff;
    const auto gun = [color](int low_bit) {
        const u32 g6 = bits(color, low_bit, 5) << 1 | bit(color, 15);
        return u8(g6 << 2 | g6 >> 4);
    };
    palette_set_color(offset & 0x7fff, gun(10), gun(5), gun(0));
}

// Dword 0 is the address, dword 1 the data; the RAM's eleven address lines bound it.
void beathead_hsync_ram_w(u32 offset, u32 data, u32 mem_mask) {
    if ((offset & 1) == 0) {
        combine_data(board.hsync_address, data, mem_mask);
    } else if (!(mem_mask & 0xff)) {
        board.hsync_ram[board.hsync_address & 0x7ff] = u8(data);
    }
}

u32 beathead_hsync_ram_r(u32 offset, u32) {
    if (offset & 1) return board.hsync_ram[board.hsync_address & 0x7ff];
    error_log_printf("%08X:Unexpected HSYNC RAM read at offset 0\n",
                     activecpu_get_reg(REG_PREVIOUSPC));
    return 0;
}

// --- EEPROM, sound and coins --------------------------------------------------------------------

void beathead_eeprom_enable_w(u32, u32, u32) { board.eeprom_enabled = 1; }

void beathead_eeprom_w(u32 offset, u32 data, u32 mem_mask) {
    if (!board.eeprom_enabled || !generic_nvram32_base) return;
    combine_data(generic_nvram32_base[offset % (generic_nvram_length / 4)], data,
                 mem_mask | 0xffffff00);
    board.eeprom_enabled = 0;
}

u32 beathead_sound_data_r(u32, u32) { return atarisvc_sound_r(0, 0); }

void beathead_sound_data_w(u32, u32 data, u32 mem_mask) {
    atarisvc_sound_w(0, u16(data), u16(mem_mask));
}

void beathead_sound_reset_w(u32 offset, u32, u32) {
    const bool held = (offset & 1) == 0;
    error_log_printf("Sound reset = %d\n", held ? 1 : 0);
    cpu_drive_reset_line(1, held ? LINE_ASSERT : LINE_CLEAR);
}

void beathead_coin_count_w(u32 offset, u32, u32) { coin_counter_update(0, (offset & 1) == 0); }

template <int Port>
u32 port_r(u32, u32) {
    return input_port_read(Port);
}

u32 beathead_special_port2_r(u32, u32) {
    u32 value = input_port_read(2);
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x10;
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x20;
    return value;
}

// --- Idle loops ---------------------------------------------------------------------------------

u32 previous_pc_low() { return activecpu_get_reg(REG_PREVIOUSPC) & 0xfffff; }

u32 beathead_speedup_r(u32, u32) {
    const u32 result = speedup_data ? *speedup_data : 0;
    if (previous_pc_low() == 0x6f0 && result == activecpu_get_reg(6)) cpu_spinuntil_int();
    return result;
}

u32 beathead_speedup2_r(u32, u32) {
    const u32 result = speedup2_data ? *speedup2_data : 0;
    if (previous_pc_low() == 0xa88 && (activecpu_get_reg(31) & 0xfffff) == 0x397c0 &&
        main_ram.base) {
        const u32 w = main_ram[0x814 / 4];
        if (activecpu_get_reg(4) == w && u32(i32(i16(result)) + i32(w * 262) -
                                             i32(activecpu_get_reg(18))) < activecpu_get_reg(26)) {
            cpu_spinuntil_int();
        }
    }
    return result;
}

// --- Video --------------------------------------------------------------------------------------

bool beathead_video_start() { return true; }

void beathead_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> bytes{reinterpret_cast<const u8*>(vram.base), vram.size};
    std::array<u8, 512> row{};
    const int width = std::min(clip->max_x - clip->min_x + 1, int(row.size()));
    if (bytes.size() != vram_bytes || width <= 0) return;
    for (int y = std::max(clip->min_y, 0); y <= clip->max_y && y < lines; ++y) {
        const i32 address = board.line_address[size_t(y)];
        if (address == no_line) {
            // The display was off as the line began: it stays dark.
            row.fill(0);
            const u32 black = palette_black_pen();
            bitmap_draw_row8(bitmap, clip->min_x, y, std::span(row).first(size_t(width)),
                             std::span(&black, 1));
            continue;
        }
        // A line near the end of video RAM wraps round it to the start; any other is read where
        // it lies.
        const size_t first = (u32(address) + u32(clip->min_x)) & (vram_bytes - 1);
        std::span<const u8> source =
            bytes.subspan(first, std::min(size_t(width), vram_bytes - first));
        if (source.size() < size_t(width)) {
            const auto rest = std::ranges::copy(source, row.begin()).out;
            std::copy_n(bytes.begin(), row.begin() + width - rest, rest);
            source = std::span(row).first(size_t(width));
        }
        bitmap_draw_row8(bitmap, clip->min_x, y, source, line_pens(y));
    }
}

// --- The machine --------------------------------------------------------------------------------

void beathead_start() {
    atarisvc_start();
    start_state("beathead", board, board.irq_state, board.irq_enable, board.irq_line_state,
                board.eeprom_enabled, board.current_scanline, board.finescroll, board.vram_latch,
                board.line_address, board.line_palette, board.hsync_ram, board.hsync_address);
    board.scanline_timer = board_timer("beathead", "scanline", beathead_scanline_timer);
}

void beathead_machine_reset() {
    atarisvc_interrupt_reset(beathead_update_interrupts);
    atarijsa_reset();
    // The CPU starts from the first bytes of the ROM, copied into RAM.
    const std::span<const u8> rom = region_bytes(REGION_TYPE_USER1);
    if (main_ram.base && rom.size() >= 64) {
        for (u32 i = 0; i < 16; ++i) {
            main_ram[i] = u32(rom[i * 4]) | u32(rom[i * 4 + 1]) << 8 | u32(rom[i * 4 + 2]) << 16 |
                          u32(rom[i * 4 + 3]) << 24;
        }
    }
    board.hblank_offset = cpu_scanline_period() * 94 / 455;
    board.irq_line_state = 0;
    board.irq_state = {};
    board.irq_enable = {};
    timer_arm(board.scanline_timer, time_before_line(0), 0);
}

void init_beathead() {
    atarisvc_eeprom_default = {};
    atarijsa_init(1, 4, 2, 0x0040);
    atarijsa3_init_adpcm(REGION_TYPE_SOUND1);
    atarisvc_init_6502_speedup(1, 0x4321, 0x4339);
    // The program and graphics ROMs answer at 0x01800000.
    bank_select(1, REGION_TYPE_USER1, 0);
    speedup_data = install_mem_read32_handler(0, 0x0ae8, 0x0aeb, beathead_speedup_r);
    speedup2_data = install_mem_read32_handler(0, 0x0804, 0x0807, beathead_speedup2_r);
}

// clang-format off
constexpr MapRow<u32> beathead_map[] = {
    {0x00000000, 0x0001ffff, HANDLER_RAM,                   {HANDLER_RAM, &main_ram}},
    {0x01800000, 0x01bfffff, HANDLER_BANK1,                 HANDLER_ROM},
    {0x40000000, 0x400007ff, HANDLER_RAM,                   {beathead_eeprom_w, &generic_nvram32_base, &generic_nvram_length}},
    {0x41000000, 0x41000003, beathead_sound_data_r,         beathead_sound_data_w},
    {0x41000100, 0x41000103, beathead_interrupt_control_r,  {}},
    {0x41000100, 0x4100011f, {},                            beathead_interrupt_control_w},
    {0x41000200, 0x41000203, port_r<0>,                     {}},
    {0x41000204, 0x41000207, port_r<1>,                     {}},
    {0x41000208, 0x4100020f, {},                            beathead_sound_reset_w},
    {0x41000220, 0x41000227, {},                            beathead_coin_count_w},
    {0x41000300, 0x41000303, beathead_special_port2_r,      {}},
    {0x41000304, 0x41000307, port_r<3>,                     {}},
    {0x41000400, 0x41000403, {},                            {HANDLER_RAM, &palette_select}},
    {0x41000500, 0x41000503, {},                            beathead_eeprom_enable_w},
    {0x41000600, 0x41000603, {},                            beathead_finescroll_w},
    {0x41000700, 0x41000703, {},                            watchdog_kick32_w},
    {0x42000000, 0x4201ffff, HANDLER_RAM,                   {beathead_palette_w, &palette_ram}},
    {0x43000000, 0x43000007, beathead_hsync_ram_r,          beathead_hsync_ram_w},
    {0x8df80000, 0x8df80003, HANDLER_NOP,                   {}},
    {0x8f380000, 0x8f3fffff, {},                            beathead_vram_latch_w},
    {0x8f900000, 0x8f97ffff, {},                            beathead_vram_transparent_w},
    {0x8f980000, 0x8f9fffff, HANDLER_RAM,                   {HANDLER_RAM, &vram}},
    {0x8fb80000, 0x8fbfffff, {},                            beathead_vram_bulk_w},
    {0x8fff8000, 0x8fff8003, {},                            {HANDLER_RAM, &fill_value}},
    {0x9e280000, 0x9e2fffff, {},                            beathead_vram_copy_w},
};
// clang-format on

void beathead_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_ASAP, main_clock)->memory(beathead_map);
    md.machine_start_fn = beathead_start;
    md.machine_reset_fn = beathead_machine_reset;
    md.nvram_fn = generic_nvram32_handler_ff;
    mdesc_set_timing(md, 60, 1399);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    mdesc_set_palette(md, 32768);
    mdesc_set_video(md, beathead_video_start, beathead_video_update);
    jsa_iii_config(md);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto stick(int player, u16 shift) {
    return joystick_8way(player, {.up = u16(0x80 << shift),
                                  .down = u16(0x40 << shift),
                                  .left = u16(0x20 << shift),
                                  .right = u16(0x10 << shift)});
}

// Button 1 and the player's start share one bit: either key presses it.
// clang-format off
constexpr auto beathead_ports = join(
    port(buttons(2, {0x0002, 0x0001}), active_low(0x0002, IPT_START2),
         active_low(0x000c, IPT_UNUSED), stick(2, 0), active_low(0xff00, IPT_UNUSED)),
    port(active_low(0x00ff, IPT_UNUSED), buttons(1, {0x0200, 0x0100}),
         active_low(0x0200, IPT_START1), active_low(0x0c00, IPT_UNUSED), stick(1, 8)),
    port(active_low(0x003f, IPT_UNUSED), service_mode(0x0040), active_low(0xff80, IPT_UNUSED)),
    port(active_low(0x0001, IPT_COIN1), active_low(0x0006, IPT_UNUSED),
         active_low(0x0008, IPT_COIN2), active_low(0xfff0, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1), active_high(0x04, IPT_TILT),
         active_high(0x08, IPT_SERVICE1), active_low(0xf0, IPT_UNUSED)));

constexpr auto beathead_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("bhsnd.bin", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region(REGION_TYPE_USER1, 0x400000),
    rom_interleaved(0x000000, 0x80000, {"bhprog0.bin", "bhprog1.bin", "bhprog2.bin", "bhprog3.bin"}),
    rom_interleaved(0x200000, 0x80000, {"bhpics0.bin", "bhpics1.bin", "bhpics2.bin", "bhpics3.bin"}),
    rom_region(REGION_TYPE_SOUND1, 0x100000),
    rom_series(0x80000, 0x20000, {"bhpcm0.bin", "bhpcm1.bin", "bhpcm2.bin", "bhpcm3.bin"}));
// clang-format on

constexpr GameRecord games[] = {
    {"beathead", "", "1993", "BeatHead (prototype)", "Atari Games", beathead_machine,
     beathead_ports, beathead_roms, ORIENT_ROT0, init_beathead},
};

}  // namespace

extern const GameTable beathead_games{games};

}  // namespace vesk
