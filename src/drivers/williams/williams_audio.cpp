// The 6809 sound boards of williams_sound.h: CVSD, ADPCM and twin-CPU. Their maps, their wiring and
// the entry points of the main CPU. The native stand-ins for the busy parts of the known sound
// programs are in williams_speedups.cpp.
#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "audio/pcm/okim6295.h"
#include "audio/speech/hc55516.h"
#include "cpu/m6809/m6809.h"
#include "devices/pia6821.h"
#include "drivers/driver.h"
#include "drivers/williams/williams_board.h"

namespace vesk {

// The memory handlers and reset helpers find their CPU and PIA through this one object, so it
// describes a single board at a time, and a board's init function must run before its handlers are
// of use.
WilliamsSoundBoard williams_board;
WilliamsBoardWiring williams_wiring;

namespace {

constexpr int board_clock = 2'000'000;
constexpr u32 board_cpu_flags = CPU_M6809 | CPU_FLAG_AUDIO;

// Each bank of sound ROM starts 64 KB into the board CPU's region.
constexpr u32 banked_rom = 0x10000;

// CPU regions follow one another, so CPU 2 gets REGION_TYPE_CPU1 + 2. The twin board relies on
// this for its second CPU.
int board_region(int cpu) { return REGION_TYPE_CPU1 + cpu; }

// Asserting and releasing the line at once makes the 6809 fetch its reset vector at 0xfffe again.
// Whatever ROM is to be seen there must be in place before the call.
void pulse_reset(int cpu) {
    cpu_drive_reset_line(cpu, LINE_ASSERT);
    cpu_drive_reset_line(cpu, LINE_CLEAR);
}

// The fixed top 16 KB of the ADPCM and twin boards' programs is the top of their last ROM.
void copy_fixed_rom(int cpu, u32 from) {
    const std::span<u8> rom = region_bytes(board_region(cpu));
    constexpr u32 fixed = 0xc000;
    constexpr u32 length = 0x4000;
    // With from = 0x4c000 the region must hold at least 0x50000 bytes. A shorter one is logged and
    // left as it was, which avoids reading past its end.
    if (rom.size() < from + length) {
        error_log_printf("Williams sound: region %d too short for its fixed ROM\n", cpu);
        return;
    }
    std::copy_n(rom.begin() + from, length, rom.begin() + fixed);
}

void firq_w(int state) { cpu_set_irq_line(williams_board.cpu, M6809_FIRQ_LINE, line_state(state)); }
void nmi_w(int state) { cpu_set_irq_line(williams_board.cpu, NMI_LINE, line_state(state)); }

// --- The CVSD board ------------------------------------------------------------------------------

void cvsd_ym2151_irq(int state) { pia6821_set_ca1(williams_board.pia, !state); }

// Four 128 KB ROMs of four 32 KB pages; a ROM number of 3 selects the first.
void cvsd_bank_select_w(u32, u8 data) {
    // On this board the bank window runs from 0x8000 to 0xffff, so a switch also changes the page
    // that supplies the interrupt vectors.
    bank_select(6, board_region(williams_board.cpu), williams_cvsd_bank_offset(data));
}

// The board's PIA may have any number in the machine.
u8 cvsd_pia_r(u32 offset) { return pia6821_read(williams_board.pia, offset); }
void cvsd_pia_w(u32 offset, u8 data) { pia6821_write(williams_board.pia, offset, data); }

// clang-format off
constexpr MapRow<u8> cvsd_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,      HANDLER_RAM},
    {0x2000, 0x2001, YM2151_status_0_r, williams_ym2151_w},
    {0x4000, 0x4003, cvsd_pia_r,       cvsd_pia_w},
    {0x6000, 0x6000, {},               HC55516_digit_clock_clear_0_w},
    {0x6800, 0x6800, {},               HC55516_clock_set_0_w},
    {0x7800, 0x7800, {},               cvsd_bank_select_w},
    {0x8000, 0xffff, HANDLER_BANK6,    HANDLER_NOP},
};
// clang-format on

constexpr Pia6821Interface cvsd_pia{
    .out_a = DAC_data_0_w,
    .irq_a = firq_w,
    .irq_b = nmi_w,
};

constexpr YM2151Interface cvsd_ym2151{.num = 1,
                                      .baseclock = williams_ym2151_clock,
                                      .mixing_level = {level_pair(10, 10)},
                                      .irq_handler = {cvsd_ym2151_irq}};
// The ADPCM and twin boards take the chip's interrupt straight to FIRQ. On the CVSD board it goes
// inverted through CA1 of the PIA instead.
constexpr YM2151Interface firq_ym2151{.num = 1,
                                      .baseclock = williams_ym2151_clock,
                                      .mixing_level = {level_pair(10, 10)},
                                      .irq_handler = {firq_w}};
constexpr DACInterface one_dac{.num = 1, .mixing_level = {50}};
// DAC 0 belongs to the first CPU of the twin board and DAC 1 to the speech CPU, as their maps
// show.
constexpr DACInterface two_dacs{.num = 2, .mixing_level = {50, 50}};
constexpr HC55516Interface cvsd_chip{.num = 1, .volume = {80}};
constexpr OKIM6295Interface adpcm_oki{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};

// Bits 0-7 go to port B, bit 8 to CB1 and bit 9 to CB2. The data is set first because a change on
// a control line can raise the PIA's interrupt, and the program must then find the new byte on the
// port.
void set_input_lines(int data) {
    const int pia = williams_board.pia;
    pia6821_set_input_b(pia, u8(data));
    pia6821_set_cb1(pia, data & 0x100);
    pia6821_set_cb2(pia, data & 0x200);
}

void add_board_cpu(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "", board_cpu_flags, board_clock)->memory(map);
}

void add_common_sound(MachineDescription& md, const YM2151Interface& ym2151,
                      const DACInterface& dac) {
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", williams_accelerated_sound);
    mdesc_add_sound(md, "", ym2151);
    mdesc_add_sound(md, "", dac);
}

// The board holds its CPU in reset while the main CPU asks, and starts afresh from bank 0.
void board_reset_w(int state) {
    // Bank and sound state are put back only when reset is asserted, before the line changes.
    // Releasing it just lets the CPU run, and on the CVSD board its reset vector then comes from
    // the bank chosen here.
    if (state) {
        bank_select(6, board_region(williams_board.cpu), banked_rom);
        williams_audio_state_init();
    }
    cpu_drive_reset_line(williams_board.cpu, line_state(state));
}

// Comes first in each init function, since the later steps and the handlers depend on the board's
// type and CPU number.
void start_board(WilliamsBoardType type, int cpu) {
    williams_board_start(type, cpu);
    williams_audio_state_init();
}

// --- The ADPCM board -----------------------------------------------------------------------------

void adpcm_bank_select_w(u32, u8 data) {
    // Three bits choose one of eight 32 KB pages: 5 gives 0x10000 + 0x28000 = 0x38000. The window
    // ends at 0xbfff, so the vectors in the fixed ROM stay put.
    bank_select(6, board_region(williams_board.cpu), banked_rom + bits(data, 0, 3) * 0x8000);
}

// Reading the command also acknowledges it: the IRQ raised by williams_adpcm_board_data_w stays
// asserted until this read.
u8 adpcm_command_r(u32) {
    cpu_set_irq_line(williams_board.cpu, M6809_IRQ_LINE, LINE_CLEAR);
    return u8(sound_latch_read(1));
}

// The samples come in banks of 256 KB. A board with few banks picks them by two bits.
void adpcm_oki_bank_select_w(u32, u8 data) {
    if (williams_board.oki_banks <= 3) {
        // Bit 2 clear selects the first bank whatever bit 0 says. With it set, 5 selects 0x40000
        // and 4 selects 0x80000.
        const u32 base = !bit(data, 2) ? 0 : bit(data, 0) ? 0x40000 : 0x80000;
        // Larger sample ROMs number their banks from 1, so 3 selects 0x80000. A value of 0 keeps
        // the current bank.
        OKIM6295_set_rom_bank(0, base);
    } else if (const u32 bank = bits(data, 0, 3); bank != 0) {
        OKIM6295_set_rom_bank(0, (bank - 1) * 0x40000);
    }
}

// clang-format off
constexpr MapRow<u8> adpcm_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2000, {},                adpcm_bank_select_w},
    {0x2400, 0x2401, {},                williams_ym2151_w},
    {0x2401, 0x2401, YM2151_status_0_r, {}},
    {0x2800, 0x2800, {},                DAC_data_0_w},
    {0x2c00, 0x2c00, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x3000, 0x3000, adpcm_command_r,   {}},
    {0x3400, 0x3400, {},                adpcm_oki_bank_select_w},
    {0x3c00, 0x3c00, {},                HANDLER_NOP},
    {0x4000, 0xbfff, HANDLER_BANK6,     HANDLER_NOP},
    {0xc000, 0xffff, HANDLER_ROM,       HANDLER_NOP},
};
// clang-format on

int oki_bank_count() {
    for (const SoundSlot& slot : Machine->mdesc->used_sounds()) {
        if (slot.sound_type != SOUND_OKI6295) continue;
        // Shifting by 18 divides by 256 KB, so a region of 0x100000 bytes counts as 4 banks. Only
        // the first OKIM6295 found is measured.
        return int(region_length(sound_interface<OKIM6295Interface>(slot).region[0]) >> 18);
    }
    return 0;
}

// --- The twin-CPU board --------------------------------------------------------------------------

int speech_cpu() { return williams_board.cpu + 1; }

// The byte is latched before FIRQ is raised, so the speech CPU finds it there. The line stays
// asserted until twin_speech_command_r reads the latch.
void twin_speech_command_w(u32, u8 data) {
    sound_latch_write(2, data);
    cpu_set_irq_line(speech_cpu(), M6809_FIRQ_LINE, LINE_ASSERT);
}

// One command may have raised NMI, IRQ or both, so a single read drops the two lines together.
u8 twin_command_r(u32) {
    cpu_set_irq_line(williams_board.cpu, NMI_LINE, LINE_CLEAR);
    cpu_set_irq_line(williams_board.cpu, M6809_IRQ_LINE, LINE_CLEAR);
    return u8(sound_latch_read(1));
}

void twin_bank_select_w(u32, u8 data) {
    bank_select(6, board_region(williams_board.cpu),
                banked_rom + williams_twin_bank(data) * 0x8000);
}

u8 twin_speech_command_r(u32) {
    cpu_set_irq_line(speech_cpu(), M6809_FIRQ_LINE, LINE_CLEAR);
    return u8(sound_latch_read(2));
}

void twin_speech_bank_select_w(u32, u8 data) {
    // The speech CPU has bank 5 to itself, so its page changes independently of the first CPU's
    // bank 6.
    bank_select(5, board_region(speech_cpu()), banked_rom + bits(data, 0, 3) * 0x8000);
}

// clang-format off
constexpr MapRow<u8> twin_music_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2001, {},                williams_ym2151_w},
    {0x2001, 0x2001, YM2151_status_0_r, {}},
    {0x2800, 0x2800, {},                HANDLER_NOP},
    {0x2c00, 0x2c00, {},                twin_speech_command_w},
    {0x3000, 0x3000, HANDLER_NOP,       DAC_data_0_w},
    {0x3400, 0x3400, twin_command_r,    {}},
    {0x3800, 0x3800, {},                twin_bank_select_w},
    {0x4000, 0xbfff, HANDLER_BANK6,     HANDLER_NOP},
    {0xc000, 0xffff, HANDLER_ROM,       HANDLER_NOP},
};

constexpr MapRow<u8> twin_speech_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,           HANDLER_RAM},
    {0x2000, 0x2000, {},                    HC55516_clock_set_0_w},
    {0x2400, 0x2400, {},                    HC55516_digit_clock_clear_0_w},
    {0x3000, 0x3000, HANDLER_NOP,           DAC_data_1_w},
    {0x3400, 0x3400, twin_speech_command_r, {}},
    {0x3800, 0x3800, {},                    twin_speech_bank_select_w},
    {0x3c00, 0x3c00, {},                    HANDLER_NOP},
    {0x4000, 0xbfff, HANDLER_BANK5,         HANDLER_NOP},
    {0xc000, 0xffff, HANDLER_ROM,           HANDLER_NOP},
};
// clang-format on

void twin_reset(int state) {
    // Both windows return to their first page before either CPU is released. The two CPUs enter
    // and leave reset together.
    if (state) {
        bank_select(6, board_region(williams_board.cpu), banked_rom);
        bank_select(5, board_region(speech_cpu()), banked_rom);
        williams_audio_state_init();
    }
    cpu_drive_reset_line(williams_board.cpu, line_state(state));
    cpu_drive_reset_line(speech_cpu(), line_state(state));
}

}  // namespace

u32 williams_cvsd_bank_offset(u8 data) {
    // For data 0x05 the ROM number is 1 and the page is 1, giving 0x10000 + 0x20000 + 0x8000 =
    // 0x38000.
    const u32 rom = bits(data, 0, 2) == 3 ? 0 : bits(data, 0, 2);
    return banked_rom + rom * 0x20000 + bits(data, 2, 2) * 0x8000;
}

// Bit 2 acts as an enable: 5, 6 and 7 give pages 1, 2 and 3, while 0 to 4 all give page 0.
u32 williams_twin_bank(u8 data) { return bit(data, 2) ? bits(data, 0, 2) : 0; }

void williams_board_cpu_lines_clear() {
    // The range is inclusive, so it covers one CPU on the single-CPU boards and both on the twin
    // board.
    const int last = williams_board.type == WILLIAMS_TWIN_CPU ? speech_cpu() : williams_board.cpu;
    for (int cpu = williams_board.cpu; cpu <= last; ++cpu) {
        for (const int line : {M6809_IRQ_LINE, M6809_FIRQ_LINE, NMI_LINE})
            cpu_set_irq_line(cpu, line, LINE_CLEAR);
    }
}

void williams_cvsd_board_add(MachineDescription& md) {
    add_board_cpu(md, cvsd_map);
    add_common_sound(md, cvsd_ym2151, one_dac);
    mdesc_add_sound(md, "", cvsd_chip);
}

void williams_adpcm_board_add(MachineDescription& md) {
    add_board_cpu(md, adpcm_map);
    add_common_sound(md, firq_ym2151, one_dac);
    mdesc_add_sound(md, "", adpcm_oki);
}

void williams_twin_cpu_board_add(MachineDescription& md) {
    // The order matters: the speech CPU must come directly after this one, because speech_cpu()
    // adds 1 to the board's CPU number.
    add_board_cpu(md, twin_music_map);
    add_board_cpu(md, twin_speech_map);
    add_common_sound(md, firq_ym2151, two_dacs);
    mdesc_add_sound(md, "", cvsd_chip);
}

void williams_cvsd_board_init(int cpu, int pia) {
    start_board(WILLIAMS_CVSD, cpu);
    williams_board.pia = williams_wiring.pia = u8(pia);
    pia6821_configure(pia, PIA_STANDARD_ORDERING, cvsd_pia);
    // The bank must be in before the reset pulse, as this board reads its reset vector through the
    // window.
    bank_select(6, board_region(cpu), banked_rom);
    pulse_reset(cpu);
    // The first page starts at 0x10000 in the region and appears at 0x8000, so 0x17ffe is the word
    // the CPU sees at 0xfffe.
    williams_install_speedups(board_region(cpu), 0x17ffe);
    williams_find_hotspot(0x8000);
    // CA1 high is the idle level, since cvsd_ym2151_irq drives it low while the chip asks for an
    // interrupt.
    pia6821_set_ca1(pia, true);
}

void williams_adpcm_board_init(int cpu) {
    start_board(WILLIAMS_ADPCM, cpu);
    // 0x4c000 is the last 16 KB of 256 KB of banked ROM: 0x10000 + 0x40000 - 0x4000. The copy
    // fills 0xc000-0xffff, so it must precede the reset and the use of 0xfffe below.
    copy_fixed_rom(cpu, 0x4c000);
    bank_select(6, board_region(cpu), banked_rom);
    pulse_reset(cpu);
    williams_install_speedups(board_region(cpu), 0xfffe);
    williams_board.oki_banks = williams_wiring.oki_banks = oki_bank_count();
}

void williams_twin_cpu_board_init(int cpu) {
    start_board(WILLIAMS_TWIN_CPU, cpu);
    copy_fixed_rom(cpu + 1, 0x4c000);
    // This CPU has 128 KB of banked ROM, four pages, so its last 16 KB start at 0x10000 + 0x20000
    // - 0x4000 = 0x2c000.
    copy_fixed_rom(cpu, 0x2c000);
    // Asserting first sets both banks and the sound state; the release that follows starts both
    // CPUs from their copied vectors.
    twin_reset(1);
    twin_reset(0);
    williams_install_speedups(board_region(cpu), 0xfffe);
    williams_find_hotspot(0xc000);
}

// The command lands on the PIA at the next point where the CPUs meet.
void williams_cvsd_board_data_w(int data) { timer_fire_once(0, data, set_input_lines); }
void williams_cvsd_board_reset_w(int state) { board_reset_w(state); }

void williams_adpcm_board_data_w(int data) {
    sound_latch_write(1, u8(data));
    // Bit 9 is active low: 0x034 latches 0x34 and raises IRQ, while 0x234 only changes the latch.
    if (!(data & 0x200)) cpu_set_irq_line(williams_board.cpu, M6809_IRQ_LINE, LINE_ASSERT);
}

void williams_adpcm_board_reset_w(int state) { board_reset_w(state); }

void williams_twin_cpu_board_data_w(int data) {
    sound_latch_write(1, u8(data));
    // Bits 8 and 9 are separate active-low requests: 0x2xx raises NMI alone, 0x1xx IRQ alone,
    // 0x0xx both and 0x3xx neither. The lines are only raised here; twin_command_r drops them.
    if (!(data & 0x100)) cpu_set_irq_line(williams_board.cpu, NMI_LINE, LINE_ASSERT);
    if (!(data & 0x200)) cpu_set_irq_line(williams_board.cpu, M6809_IRQ_LINE, LINE_ASSERT);
}

void williams_twin_cpu_board_reset_w(int state) { twin_reset(state); }

}  // namespace vesk
