// The DCS board of williams_sound.h: an ADSP-2105 boots its program from the sound ROMs, reads
// compressed sound through a banked byte window, decodes it and sends 16-bit samples out of its
// serial port 1 by autobuffered transmission.
//
// The board is modelled at the DSP's memory-mapped control registers: a timer that runs at the
// pace of the serial clock moves each half of the autobuffer into a ring, and a stream resamples
// the ring to the output rate.
#include <cstring>

#include "audio/stream.h"
#include "cpu/adsp2100/adsp2100.h"
#include "drivers/driver.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {
namespace {

constexpr int dsp_clock = 10'240'000;
constexpr u32 ring_size = 4096;
constexpr u32 rom_pages = 0x20000;
constexpr u32 page_size = 0x1000;
constexpr u16 status_command_taken = 0x800;
constexpr u16 status_reply_taken = 0x400;

// The control registers, by data address.
constexpr u32 control_base = 0x3fe0;
enum ControlRegister : u32 {
    SPORT1_CLOCK_DIVIDE = 0x3ff1,
    SPORT1_CONTROL = 0x3ff2,
    SPORT1_AUTOBUFFER = 0x3fef,
    SYSTEM_CONTROL = 0x3fff,
};

struct {
    u8 cpu = 0;
    u16 length = 0;     // L of the transmit autobuffer
    u16 increment = 0;  // M
    u8 index_register = 0;
    u16 buffer_base = 0;
    u16 control[32] = {};
    u16 bank = 0;
    bool output_active = false;
    u32 write_index = 0;  // counts on; the ring takes it modulo its size
    u32 step = 0x10000;
    u32 phase = 0;
    u16 status = 0xc00;
    i16 ring[ring_size] = {};
} dcs;

struct {
    Timer* output_timer = nullptr;
    int channel = NO_CHANNEL;
    void (*notify)(int state) = nullptr;
} wiring;

// --- The DSP's memory, as the board's region holds it --------------------------------------------

std::span<u8> dsp_memory() { return region_backing(REGION_TYPE_CPU1 + dcs.cpu); }

// Data memory has 16K words.
u16 data_word(u32 address) {
    u16 word = 0;
    const std::span<u8> memory = dsp_memory();
    const u32 at = 2 * (address & 0x3fff);
    if (at + 2 <= memory.size()) std::memcpy(&word, &memory[at], 2);
    return word;
}

void set_data_word(u32 address, u16 word) {
    const std::span<u8> memory = dsp_memory();
    const u32 at = 2 * (address & 0x3fff);
    if (at + 2 <= memory.size()) std::memcpy(&memory[at], &word, 2);
}

void set_program_word(u32 address, u32 word) {
    const std::span<u8> memory = dsp_memory();
    const u32 at = ADSP2100_PROGRAM_BASE + 4 * (address & 0x3fff);
    if (at + 4 <= memory.size()) std::memcpy(&memory[at], &word, 4);
}

// The sound ROMs, as 4 KB pages from 128 KB into the region; a page past the end wraps.
u8 rom_byte(u32 bank, u32 offset) {
    const std::span<u8> region = region_bytes(REGION_TYPE_CPU1 + dcs.cpu);
    if (region.size() <= rom_pages) return 0;
    return region[rom_pages + (bank * page_size + offset) % (region.size() - rom_pages)];
}

u16 control(ControlRegister reg) { return dcs.control[reg - control_base]; }

u32 dsp_reg(int reg) { return cpunum_get_reg(dcs.cpu, reg); }
void set_dsp_reg(int reg, u32 value) { cpunum_set_reg(dcs.cpu, reg, value); }
int transmit_index() { return ADSP2100_REG_I0 + (dcs.index_register & 7); }

// --- Boot, reset, output -------------------------------------------------------------------------

// A page of 4-byte groups: byte 3 of the first tells how many groups of eight follow.
void boot_load() {
    const u32 groups = (rom_byte(dcs.bank, 3) + 1u) * 8;
    for (u32 i = 0; i < groups; ++i) {
        const u32 word = u32(rom_byte(dcs.bank, 4 * i)) << 16 |
                         u32(rom_byte(dcs.bank, 4 * i + 1)) << 8 | rom_byte(dcs.bank, 4 * i + 2);
        set_program_word(i, word);
    }
}

void stop_output() {
    stream_catch_up(wiring.channel);
    dcs.output_active = false;
    timer_set_enabled(wiring.output_timer, false);
}

void transmit(int port, int);

void board_reset() {
    const u8 cpu = dcs.cpu;
    dcs = {};
    dcs.cpu = cpu;
    timer_set_enabled(wiring.output_timer, false);
    adsp2105_set_tx_callback(transmit);
    for (const int line : {ADSP2100_IRQ0, ADSP2100_IRQ1, ADSP2100_IRQ2})
        cpu_set_irq_line(cpu, line, LINE_CLEAR);
    wiring.notify = nullptr;
    boot_load();
}

// The serial clock divides the DSP's clock; each sample is 16 bits.
u32 sample_rate() { return dsp_clock / (2 * (control(SPORT1_CLOCK_DIVIDE) + 1u)) / 16; }

void start_output() {
    stream_catch_up(wiring.channel);
    const u16 autobuffer = control(SPORT1_AUTOBUFFER);
    dcs.index_register = u8(bits(autobuffer, 9, 3));
    const int m_register = int(bits(autobuffer, 7, 2) | (dcs.index_register & 4));
    const u16 index = u16(dsp_reg(transmit_index()));
    dcs.increment = u16(dsp_reg(ADSP2100_REG_M0 + m_register));
    dcs.length = u16(dsp_reg(ADSP2100_REG_L0 + dcs.index_register));
    dcs.buffer_base = u16(index - 1);
    set_dsp_reg(transmit_index(), dcs.buffer_base);
    dcs.output_active = true;

    // A buffer of fewer than two words still moves once for each sample.
    const u32 rate = std::max(sample_rate(), 1u);
    const double period = std::max(dcs.length >> 1, 1) / double(rate);
    timer_arm(wiring.output_timer, period, 0, period);
    dcs.write_index = 0;
    const int output_rate = Machine->audio_sample_rate;
    dcs.step = output_rate > 0 ? u32(u64{rate} * 65536 / u32(output_rate)) : 0x10000;
    dcs.phase = 0;
}

void transmit(int port, int) {
    if (port != 1) return;
    const bool enabled = bit(control(SYSTEM_CONTROL), 11);
    if (enabled && bit(control(SPORT1_AUTOBUFFER), 1)) {
        start_output();
        return;
    }
    if (enabled) error_log_printf("ADSP SPORT1: trying to transmit and autobuffer not enabled!\n");
    stop_output();
}

// M is a signed 14-bit register.
int signed_increment() { return int(dcs.increment << 18) >> 18; }

void output_tick(int) {
    int index = int(u16(dsp_reg(transmit_index())));
    if (dcs.length & 0xfffe) {
        for (u32 i = 0; i < dcs.length / 2u; ++i)
            dcs.ring[dcs.write_index++ % ring_size] = i16(data_word(u32(index) + i));
    }
    index += signed_increment() * dcs.length / 2;
    if (index >= dcs.length + dcs.buffer_base) {
        cpu_set_irq_line(dcs.cpu, ADSP2100_IRQ1, LINE_PULSE);
        index = dcs.buffer_base;
    }
    set_dsp_reg(transmit_index(), u16(index));
    cpu_fire_int_trigger(dcs.cpu);
}

// When the stream catches up with what the DSP has sent, it holds the last sample.
void dcs_dac_update(int, StreamBuffer buffer) {
    if (!dcs.output_active) {
        std::ranges::fill(buffer, i16(0));
        return;
    }
    for (i16& sample : buffer) {
        if ((dcs.phase >> 16) < dcs.write_index) {
            sample = dcs.ring[(dcs.phase >> 16) % ring_size];
            dcs.phase += dcs.step;
        } else {
            sample = dcs.ring[(dcs.write_index - 1) % ring_size];
        }
    }
    while (dcs.phase > 0x0fffffff && dcs.write_index >= ring_size) {
        dcs.phase -= 0x10000000;
        dcs.write_index -= ring_size;
    }
}

bool dcs_sound_start(const SoundSlot&) {
    wiring.channel = stream_create("DCS DAC", 100, Machine->audio_sample_rate, 0, dcs_dac_update);
    return wiring.channel != NO_CHANNEL;
}

constexpr CustomSoundInterface dcs_sound{.start = dcs_sound_start};

// --- The DSP's side ------------------------------------------------------------------------------

u16 rom_window_r(u32 offset, u16) { return rom_byte(dcs.bank, offset); }

// Bank 0x800 is the program's way of waiting for the next half-buffer: the wait is cut short.
void rom_bank_w(u32, u16 data, u16) {
    dcs.bank = data & 0x7ff;
    if (data != 0x800) return;
    const u32 next = u16(dsp_reg(transmit_index())) + dcs.length / 2u;
    set_dsp_reg(ADSP2100_REG_AR,
                next >= u32(dcs.length) + dcs.buffer_base ? dcs.buffer_base : next);
    set_dsp_reg(ADSP2100_REG_PC, dsp_reg(ADSP2100_REG_PC) + 8);
    cpu_spinuntil_int();
}

u16 command_r(u32, u16) {
    dcs.status |= status_command_taken;
    cpu_set_irq_line(dcs.cpu, ADSP2100_IRQ2, LINE_CLEAR);
    return u8(sound_latch_read(1));
}

void reply_w(u32, u16 data, u16) {
    if ((dcs.status & status_reply_taken) && wiring.notify) wiring.notify(1);
    dcs.status &= u16(~status_reply_taken);
    sound_latch_write(2, u8(data));
}

void control_w(u32 offset, u16 data, u16) {
    const u32 address = control_base + (offset & 31);
    wrapped(dcs.control, offset) = data;
    switch (address) {
    case SPORT1_CONTROL:
        if (bits(data, 4, 2) == 2)
            error_log_printf("Oh no!, the data is compresed with u-law encoding\n");
        if (bits(data, 4, 2) == 3)
            error_log_printf("Oh no!, the data is compresed with A-law encoding\n");
        break;
    case SPORT1_AUTOBUFFER:
        stream_catch_up(wiring.channel);
        if (!bit(data, 1)) stop_output();
        break;
    case SYSTEM_CONTROL:
        if (bit(data, 9)) {
            cpu_drive_reset_line(dcs.cpu, LINE_ASSERT);
            cpu_drive_reset_line(dcs.cpu, LINE_CLEAR);
            boot_load();
            wrapped(dcs.control, offset) &= u16(~0x200);
        }
        stream_catch_up(wiring.channel);
        if (!bit(data, 11)) stop_output();
        break;
    default: break;
    }
}

// --- The transform that the program runs on each block, done natively ----------------------------

constexpr u32 block = 0x3800;
constexpr u32 cosines = 0x780;
constexpr u32 sines = 0x700;

i16 saturate(i64 value) { return i16(std::clamp<i64>(value, -32768, 32767)); }

// The products' sum reaches 2^31 when every factor is -32768: it is kept whole, before the shift.
void butterfly(u32 a, u32 b, i64 c, i64 s) {
    const i64 ar = i16(data_word(block + 2 * a)), ai = i16(data_word(block + 2 * a + 1));
    const i64 br = i16(data_word(block + 2 * b)), bi = i16(data_word(block + 2 * b + 1));
    const i64 tr = (br * c - bi * s) >> 15;
    const i64 ti = (bi * c + br * s) >> 15;
    set_data_word(block + 2 * a, u16(saturate(ar - tr)));
    set_data_word(block + 2 * a + 1, u16(saturate(ai - ti)));
    set_data_word(block + 2 * b, u16(saturate(ar + tr)));
    set_data_word(block + 2 * b + 1, u16(saturate(ai + ti)));
}

// 128 complex values in six passes; a pass of n butterflies a group pairs values n apart.
void transform() {
    for (u32 pass = 0; pass < 6; ++pass) {
        const u32 butterflies = 32 >> pass;
        u32 a = 0;
        for (u32 group = 0; group < 2u << pass; ++group) {
            const i64 c = i16(data_word(cosines + group));
            const i64 s = i16(data_word(sines + group));
            for (u32 k = 0; k < butterflies; ++k, ++a)
                butterfly(a & 0x7f, (a + butterflies) & 0x7f, c, s);
            a += butterflies;
        }
    }
}

template <u32 Address, u32 Pc>
void accelerator_w(u32, u16 data, u16 mem_mask) {
    u16 word = data_word(Address);
    combine_data(word, data, mem_mask);
    set_data_word(Address, word);
    const u32 pc = activecpu_get_reg(ADSP2100_REG_PC);
    if (word != 2 || pc != Pc) return;
    transform();
    activecpu_set_reg(ADSP2100_REG_PC, pc + 43);
}

// Data word n is at byte 2n of the bus.
constexpr u32 word_at(u32 address) { return 2 * address; }

// clang-format off
constexpr MapRow<u16> dcs_map[] = {
    {word_at(0x0000), word_at(0x1fff) + 1, HANDLER_RAM, HANDLER_RAM},
    {word_at(0x2000), word_at(0x2fff) + 1, rom_window_r, {}},
    {word_at(0x3000), word_at(0x3000) + 1, {},          rom_bank_w},
    {word_at(0x3400), word_at(0x3403) + 1, command_r,   reply_w},
    {word_at(0x3800), word_at(0x39ff) + 1, HANDLER_RAM, HANDLER_RAM},
    {word_at(0x3fe0), word_at(0x3fff) + 1, {},          control_w},
};

// Only the last address of the latch block is decoded.
constexpr auto dcs_altmap = amend_map(dcs_map, {
    {word_at(0x3400), word_at(0x3402) + 1, HANDLER_NOP, HANDLER_NOP},
    {word_at(0x3404), word_at(0x3405) + 1, HANDLER_NOP, HANDLER_NOP},
});
// clang-format on

int dcs_cpu_number() {
    const auto cpus = Machine->mdesc->used_cpus();
    for (size_t i = 0; i < cpus.size(); ++i) {
        if (cpus[i].tag == "dcs") return int(i);
    }
    return -1;
}

}  // namespace

void williams_dcs_board_add(MachineDescription& md) {
    mdesc_add_cpu(md, "dcs", CPU_ADSP2105 | CPU_FLAG_AUDIO, dsp_clock)->memory(dcs_map);
    mdesc_add_sound(md, "", dcs_sound);
}

void williams_dcs_board_add_altmap(MachineDescription& md) {
    williams_dcs_board_add(md);
    mdesc_find_cpu(md, "dcs")->memory(dcs_altmap);
}

void williams_dcs_board_init() {
    const int cpu = dcs_cpu_number();
    if (cpu < 0) return;
    start_state("williams_dcs", dcs, dcs.length, dcs.increment, dcs.index_register, dcs.buffer_base,
                dcs.control, dcs.bank, dcs.output_active, dcs.write_index, dcs.step, dcs.phase,
                dcs.status, dcs.ring);
    dcs.cpu = u8(cpu);
    wiring = {};
    install_mem_write16_handler(cpu, word_at(0x4f8), word_at(0x4f8) + 1,
                                accelerator_w<0x4f8, 0x0fd>);
    install_mem_write16_handler(cpu, word_at(0x63d), word_at(0x63d) + 1,
                                accelerator_w<0x63d, 0x0f6>);
    wiring.output_timer = board_timer("williams_dcs", "output", output_tick);
    board_reset();
}

void williams_dcs_board_data_w(int data) {
    dcs.status &= u16(~status_command_taken);
    sound_latch_write(1, u8(data));
    cpu_set_irq_line(dcs.cpu, ADSP2100_IRQ2, LINE_ASSERT);
}

int williams_dcs_board_data_r() {
    if (!(dcs.status & status_reply_taken) && wiring.notify) wiring.notify(0);
    dcs.status |= status_reply_taken;
    return u8(sound_latch_read(2));
}

int williams_dcs_board_control_r() {
    if (!(dcs.status & status_command_taken)) cpu_spin_for_time(50e-6);
    return dcs.status;
}

void williams_dcs_board_reset_w(int state) {
    error_log_printf("%08x: DCS reset\n",
                     has_active_cpu("williams_dcs_board_reset_w") ? activecpu_get_reg(REG_PC) : 0u);
    if (state) board_reset();
    cpu_drive_reset_line(dcs.cpu, line_state(state));
}

void williams_dcs_board_set_notify(void (*callback)(int state)) { wiring.notify = callback; }

}  // namespace vesk
