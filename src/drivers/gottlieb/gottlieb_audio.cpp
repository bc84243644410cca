// Gottlieb's sound boards. The main board posts a command of six bits, inverted on the wire, and
// interrupts the board's 6502s; the first board's RIOT shows the command on its port A.
#include "drivers/gottlieb/gottlieb_audio.h"

#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "audio/pcm/samples.h"
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Turns commands from the main board into sound. gottlieb_sh_w starts a recorded sample where the
// game has one, latches the command and interrupts the sound CPUs, which read it back and drive
// the chips through the memory maps below. Handlers for both boards share the one static board
// struct, whose two timers raise NMIs on the sound CPUs. The add functions describe the hardware;
// gottlieb_sound_start must then run before any handler, since it makes the timers that the
// handlers arm.
constexpr int board1_clock = 894'886;
constexpr int board2_clock = 1'000'000;
constexpr double nmi_clock = 976.5625;  // the second board's NMI timer counts at this rate
constexpr double speech_ready = 50e-6;  // the speech chip raises its ready line after a phoneme

struct {
    u8 riot_ram[0x80] = {};
    u8 riot_registers[0x20] = {};
    u8 phonemes[0x40] = {};
    u8 phoneme_count = 0;
    u8 nmi_rate = 0;
    bool nmi_running = false;
    u8 ay_latch = 0;
    u8 last_control = 0;
    u8 ym2151_data_mode = 0;
    u8 dac_volume = 0;
    u8 dac_data = 0;
    // Index of the last sample played in Reactor's rising series. The series is samples 8 to 19,
    // so 7 means that it has not begun.
    u8 reactor_counter = 7;
    u8 qbert_rotation = 0;
    GottliebSamples samples = GottliebSamples::none;
    Timer* nmi_timer = nullptr;
    Timer* speech_timer = nullptr;
} board;

constexpr const char* phoneme_names[0x40] = {
    "EH3", "EH2", "EH1", "PA0", "DT",  "A1", "A2",  "ZH", "AH2", "I3",  "I2",  "I1",  "M",
    "N",   "B",   "V",   "CH",  "SH",  "Z",  "AW1", "NG", "AH1", "OO1", "OO",  "L",   "K",
    "J",   "H",   "G",   "F",   "D",   "S",  "A",   "AY", "Y1",  "UH3", "AH",  "P",   "O",
    "I",   "U",   "Y",   "T",   "R",   "E",  "W",   "AE", "AE1", "AW2", "UH2", "UH1", "UH",
    "O2",  "O1",  "IU",  "U1",  "THV", "TH", "ER",  "EH", "E1",  "AW",  "PA1", "STOP"};

bool sound_on() { return Machine->audio_sample_rate != 0; }

// The CPU added last: on the second board the 6502 that drives the AY chips, on the first the only
// sound CPU.
int last_cpu() { return cpu_count - 1; }

void pulse_nmi(int cpu) {
    // Callers pass cpu_count - 2, which is -1 on a machine with a single CPU; the test drops that
    // pulse.
    if (cpu >= 0) cpu_set_irq_line(cpu, NMI_LINE, LINE_PULSE);
}

void speech_nmi(int) { pulse_nmi(1); }
void nmi_timer_fired(int) { pulse_nmi(last_cpu()); }

// Reactor's one sample of a rising series, and Q*bert's eight takes of each of five phrases.
void play_sample(u8 v) {
    // Indices count from the name after the starred entry, so Reactor's 0 is fx_53.wav and
    // Q*bert's 0 is fx_17a.wav. Reordering a name table breaks the arithmetic below.
    const auto play = [](int sample) { sample_start(0, sample, false); };
    if (board.samples == GottliebSamples::reactor) {
        if (v == 39) {
            // Commands after the twelfth in a row play nothing until command 31 sets the counter
            // back.
            if (++board.reactor_counter <= 19) play(board.reactor_counter);
        } else if (v == 31) {
            play(7);
            board.reactor_counter = 7;
        } else if (v >= 53 && v <= 59) {
            play(v - 53);
        }
    } else if (board.samples == GottliebSamples::qbert) {
        if (v >= 17 && v <= 21) {
            // All five phrases share one rotation: from 0, command 17 plays sample 0 (fx_17a), and
            // command 18 after it plays 8 + 1 = 9 (fx_18b).
            play((v - 17) * 8 + board.qbert_rotation);
            board.qbert_rotation = (board.qbert_rotation + 1) & 7;
        } else if (v == 22 || v == 23) {
            play(40 + v - 22);
        } else if (v == 28) {
            play(42);
        } else if (v == 36) {
            play(43);
        }
    }
}

// --- The first board ----------------------------------------------------------------------------

u8 riot_ram_r(u32 offset) { return wrapped(board.riot_ram, offset); }
// The map gives these 0x80 bytes a window of 0x200 addresses, repeated at 0x8000, so the 6502's
// zero page and its stack in page one land in the same memory.
void riot_ram_w(u32 offset, u8 data) { wrapped(board.riot_ram, offset) = data; }

// Port A reads the command; bit 6 of the other port reads high, as the board wires it.
u8 gottlieb_riot_r(u32 offset) {
    const u32 reg = offset & 0x1f;
    // The latch keeps the command as it came, inverted, with its top two bits clear. Command 17
    // arrives as 0x2e and reads here as 0xd1: the upright command with bits 6 and 7 high.
    if (reg == 0) return u8(~sound_latch_read(1));
    if (reg == 2 || reg == 5) return 0x40;
    return board.riot_registers[reg];
}
// Writes to registers 0, 2 and 5 are stored, but reads of those three never return the stored
// value.
void gottlieb_riot_w(u32 offset, u8 data) { wrapped(board.riot_registers, offset) = data; }

void gottlieb_speech_w(u32, u8 data) {
    const u8 phoneme = ~data & 0x3f;
    // The cast comes before the shift because ~data is a negative int: for 0xc5 the intonation is
    // 0x3a >> 6 = 0, where shifting the int would give -4.
    error_log_printf("Votrax: intonation %d, phoneme %02x %s\n", u8(~data) >> 6, phoneme,
                     phoneme_names[phoneme]);
    wrapped(board.phonemes, board.phoneme_count) = phoneme;
    // STOP, phoneme 0x3f, starts the list again; otherwise the mask wraps the index after 64
    // entries.
    board.phoneme_count = phoneme == 0x3f ? 0 : (board.phoneme_count + 1) & 0x3f;
    // Armed for STOP as well, so every write is answered by an NMI on CPU 1, which is how the
    // program learns that it may send the next phoneme.
    timer_arm(board.speech_timer, speech_ready);
}

// clang-format off
constexpr MapRow<u8> board1_map[] = {
    {0x0000, 0x01ff, riot_ram_r,      riot_ram_w},
    {0x0200, 0x03ff, gottlieb_riot_r, gottlieb_riot_w},
    {0x1000, 0x1000, {},              DAC_data_0_w},
    {0x2000, 0x2000, {},              gottlieb_speech_w},
    {0x3000, 0x3000, {},              HANDLER_NOP},
    {0x6000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x81ff, riot_ram_r,      riot_ram_w},
    {0x8200, 0x83ff, gottlieb_riot_r, gottlieb_riot_w},
    {0x9000, 0x9000, {},              DAC_data_0_w},
    {0xa000, 0xa000, {},              gottlieb_speech_w},
    {0xb000, 0xb000, {},              HANDLER_NOP},
    {0xe000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};
// clang-format on

constexpr DACInterface board1_dac{.num = 1, .mixing_level = {50}};

// --- The second board ---------------------------------------------------------------------------

void set_nmi_timer(bool running) {
    board.nmi_running = running;
    if (!running) {
        timer_set_enabled(board.nmi_timer, false);
        return;
    }
    // The rate counts up towards 256, so the divisor's count runs from 1 to 256 and the period is
    // never zero: rate 255 gives 1.024 ms, rate 0 about 262 ms. A new rate takes effect only at
    // the next control write that has bit 0 set.
    const double period = (256 - board.nmi_rate) / nmi_clock;
    timer_arm(board.nmi_timer, period, 0, period);
}

// Bit 0 runs the NMI timer; the falling edge of bit 2 hands the latch to the AY chip of bit 3,
// as a register number when bit 4 is set.
void stooges_sound_control_w(u32, u8 data) {
    // Any write with bit 0 set arms the timer afresh, even if it was already running.
    set_nmi_timer(bit(data, 0));
    // Chip and mode come from the byte that lowers bit 2, not the one that raised it. Writing 0x1d
    // and then 0x19 sends the latch to chip 0 as a register number; 0x0d and then 0x09 sends it as
    // data. The latch must be loaded before the fall.
    if (bit(board.last_control, 2) && !bit(data, 2)) {
        const int chip = bit(data, 3) ? 0 : 1;
        AY8910_write(chip, bit(data, 4) ? 0 : 1, board.ay_latch);
    }
    board.last_control = data & 0x44;
}

void stooges_8910_latch_w(u32, u8 data) { board.ay_latch = data; }
u8 stooges_sound_input_r(u32) { return 0xc0; }

// clang-format off
constexpr MapRow<u8> board2_dac_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,   HANDLER_RAM},
    {0x4000, 0x4001, {},            DAC_data_0_w},
    {0x8000, 0x8000, sound_latch_r, {}},
    {0xe000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

constexpr MapRow<u8> board2_music_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,           HANDLER_RAM},
    {0x2000, 0x2000, {},                    HANDLER_NOP},
    {0x4000, 0x4000, {},                    stooges_sound_control_w},
    {0x6000, 0x6000, stooges_sound_input_r, {}},
    {0x8000, 0x8000, {},                    stooges_8910_latch_w},
    {0xa000, 0xa000, {},                    gottlieb_nmi_rate_w},
    {0xa800, 0xa800, sound_latch_r,         {}},
    {0xb000, 0xb000, {},                    gottlieb_cause_dac_nmi_w},
    {0xc000, 0xffff, HANDLER_ROM,           HANDLER_ROM},
};
// clang-format on

constexpr DACInterface board2_dacs{.num = 2, .mixing_level = {25, 25}};
constexpr AY8910Interface board2_ay8910{.num = 2, .baseclock = 2'000'000, .mixing_level = {25, 25}};

// The product of two bytes is at most 255 * 255 = 65025, so it fits the 16-bit DAC.
void set_volume_dac() { DAC_data_16bit_w(0, u16(board.dac_volume * board.dac_data)); }

// --- Samples ------------------------------------------------------------------------------------

constexpr const char* qbert_names[] = {
    "*qbert",     "fx_17a.wav", "fx_17b.wav", "fx_17c.wav", "fx_17d.wav", "fx_17e.wav",
    "fx_17f.wav", "fx_17g.wav", "fx_17h.wav", "fx_18a.wav", "fx_18b.wav", "fx_18c.wav",
    "fx_18d.wav", "fx_18e.wav", "fx_18f.wav", "fx_18g.wav", "fx_18h.wav", "fx_19a.wav",
    "fx_19b.wav", "fx_19c.wav", "fx_19d.wav", "fx_19e.wav", "fx_19f.wav", "fx_19g.wav",
    "fx_19h.wav", "fx_20a.wav", "fx_20b.wav", "fx_20c.wav", "fx_20d.wav", "fx_20e.wav",
    "fx_20f.wav", "fx_20g.wav", "fx_20h.wav", "fx_21a.wav", "fx_21b.wav", "fx_21c.wav",
    "fx_21d.wav", "fx_21e.wav", "fx_21f.wav", "fx_21g.wav", "fx_21h.wav", "fx_22.wav",
    "fx_23.wav",  "fx_28.wav",  "fx_36.wav",  "knocker.wav"};
constexpr const char* reactor_names[] = {
    "*reactor",   "fx_53.wav",  "fx_54.wav",  "fx_55.wav",  "fx_56.wav",  "fx_57.wav",
    "fx_58.wav",  "fx_59.wav",  "fx_31.wav",  "fx_39a.wav", "fx_39b.wav", "fx_39c.wav",
    "fx_39d.wav", "fx_39e.wav", "fx_39f.wav", "fx_39g.wav", "fx_39h.wav", "fx_39i.wav",
    "fx_39j.wav", "fx_39k.wav", "fx_39l.wav"};

constexpr SamplesInterface qbert_samples{1, 100, qbert_names};
constexpr SamplesInterface reactor_samples{1, 100, reactor_names};

}  // namespace

void gottlieb_sound_board1_add(MachineDescription& md) {
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, board1_clock)->memory(board1_map);
    mdesc_add_sound(md, "dac", board1_dac);
}

void gottlieb_sound_board2_add(MachineDescription& md) {
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, board2_clock)->memory(board2_dac_map);
    // Must stay the last CPU added, directly after the DAC's: the NMI timer pulses the last CPU,
    // and gottlieb_cause_dac_nmi_w the one before it.
    mdesc_add_cpu(md, "sound2", CPU_M6502 | CPU_FLAG_AUDIO, board2_clock)->memory(board2_music_map);
    mdesc_add_sound(md, "dac", board2_dacs);
    mdesc_add_sound(md, "ay", board2_ay8910);
}

// The set given here must match the one given to gottlieb_sound_start, which decides how commands
// become indices into these names.
void gottlieb_samples_add(MachineDescription& md, GottliebSamples set) {
    if (set == GottliebSamples::qbert) mdesc_add_sound(md, "samples", qbert_samples);
    if (set == GottliebSamples::reactor) mdesc_add_sound(md, "samples", reactor_samples);
}

void gottlieb_sound_start(GottliebSamples set) {
    // The sample set and the timer pointers stay out of the registered state; the lines below fill
    // them in at every start.
    start_state("gottlieb_sound", board, board.riot_ram, board.riot_registers, board.phonemes,
                board.phoneme_count, board.nmi_rate, board.nmi_running, board.ay_latch,
                board.last_control, board.ym2151_data_mode, board.dac_volume, board.dac_data,
                board.reactor_counter, board.qbert_rotation);
    board.samples = set;
    board.nmi_timer = board_timer("gottlieb_sound", "nmi", nmi_timer_fired);
    board.speech_timer = board_timer("gottlieb_sound", "speech", speech_nmi);
}

void gottlieb_sh_w(u32, u8 data) {
    data &= 0x3f;
    if ((data & 0x0f) == 0x0f) return;  // the board's idle value
    // Samples are numbered by the upright command, so the inversion is undone here, while the
    // latch keeps the wire's form.
    if (sound_on()) play_sample(data ^ 0x3f);
    // Latched before the interrupt, so that a CPU answering it finds the new command.
    sound_latch_write(1, data);
    if (cpu_count == 2) {
        cpu_set_irq_line(1, 0, LINE_HOLD);
    } else if (cpu_count >= 3) {
        // With three or more CPUs the last two are the second board's pair, and both receive the
        // command.
        cpu_set_irq_line(cpu_count - 1, 0, LINE_HOLD);
        cpu_set_irq_line(cpu_count - 2, 0, LINE_HOLD);
    }
}

void gottlieb_sh_16bit_w(u32 offset, u16 data, u16 mem_mask) {
    // Clear mask bits mark the byte being written; a write to the high byte alone is ignored.
    if ((mem_mask & 0x00ff) == 0) gottlieb_sh_w(offset, u8(data));
}

void gottlieb_knocker() {
    // Sample 44 is knocker.wav, the last of Q*bert's names; no command in play_sample reaches it.
    if (sound_on() && board.samples == GottliebSamples::qbert) sample_start(0, 44, false);
}

void gottlieb_sound_control_w(u32, u8 data) {
    set_nmi_timer(bit(data, 0));
    board.ym2151_data_mode = data & 0x80;
}

// Control bit 7 picks the port: clear, the byte is a register number; set, it is that register's
// data.
void gottlieb_ym2151_w(u32, u8 data) { YM2151_write(0, board.ym2151_data_mode ? 1 : 0, data); }

void gottlieb_dac_volume_w(u32, u8 data) {
    // The register is inverted: writing 0x00 gives the full factor of 255, and 0xff gives silence.
    board.dac_volume = ~data;
    set_volume_dac();
}

void gottlieb_dac_data_w(u32, u8 data) {
    board.dac_data = data;
    set_volume_dac();
}

void gottlieb_nmi_rate_w(u32, u8 data) { board.nmi_rate = data; }
void gottlieb_cause_dac_nmi_w(u32, u8) { pulse_nmi(cpu_count - 2); }
u8 gottlieb_cause_dac_nmi_r(u32) {
    pulse_nmi(cpu_count - 2);
    return 0;
}

}  // namespace vesk
