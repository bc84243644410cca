// The JSA sound boards.
#include "drivers/atari/atari_jsa.h"

#include <cstring>

#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "audio/psg/pokey.h"
#include "audio/speech/tms5220.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates the sound board's processor side: its memory map, I/O registers, sample banking and
// volume control. Templates over the version give each board its own handlers and map, while one
// shared struct, `jsa`, holds the latches, the bank and the levels. The configuration functions
// build on one another, swapping the map or a chip for the next version. `atarijsa_init` runs
// after them, because it notes which chips the finished description holds; the handlers test those
// flags before they touch a sample or speech chip. Register writes change the levels in `jsa`, and
// `apply_volumes` turns these into chip volumes.
enum class Version { i, ii, iii, iiis };

constexpr int jsa_clock = 1'789'500;
constexpr int speech_crystal = 7'158'000;
constexpr int oki_fast = 9'037;
constexpr int oki_slow = 7'230;
constexpr int window_bank = 24;  // the 4 KB of program at 0x3000, one of four

struct {
    // Stays -1 until `atarijsa_init`, which keeps a reset before that from selecting a window for
    // a CPU that is not there.
    int cpu = -1;
    int input_port = 0;
    int test_port = 0;
    u16 test_mask = 0;
    bool has_ym2151 = false, has_pokey = false, has_tms5220 = false, has_oki = false;

    u8 speech_latch = 0;
    u8 last_control = 0;
    u32 oki_bank = 0;  // bits 18 and 19 of chip 0's ROM base
    int overall_volume = 100;
    int ym2151_volume = 100, pokey_volume = 100, tms5220_volume = 100, oki_volume = 100;
} jsa;

// The setters take 0 to 100: a louder overall setting than full is held at full.
void apply_volumes() {
    // Multiplying first keeps the precision: an overall level of 50 and a chip level of 57 give 50
    // * 57 / 100 = 28, with the fraction dropped.
    const auto scaled = [](int level) {
        return std::clamp(jsa.overall_volume, 0, 100) * level / 100;
    };
    if (jsa.has_pokey) atarisvc_set_pokey_vol(scaled(jsa.pokey_volume));
    if (jsa.has_ym2151) atarisvc_set_ym2151_vol(scaled(jsa.ym2151_volume));
    if (jsa.has_tms5220) atarisvc_set_tms5220_vol(scaled(jsa.tms5220_volume));
    if (jsa.has_oki) atarisvc_set_oki6295_vol(scaled(jsa.oki_volume));
}

// The volumes as the registers can set them: 0 to 100 each, and the overall up to 255 / 127 of
// full, whatever a loaded state holds.
void jsa_after_load() {
    // The upper bound works out as 25500 / 127 = 200.
    jsa.overall_volume = std::clamp(jsa.overall_volume, 0, 0xff * 100 / 127);
    for (int* volume :
         {&jsa.ym2151_volume, &jsa.pokey_volume, &jsa.tms5220_volume, &jsa.oki_volume}) {
        *volume = std::clamp(*volume, 0, 100);
    }
}

// Control bits 6 and 7 pick the page: 0x80 gives page 2, so the window shows offset 0x12000 of the
// CPU's region.
void select_window(u8 control) {
    bank_select(window_bank, REGION_TYPE_CPU1 + jsa.cpu, 0x10000 + bits(control, 6, 2) * 0x1000u);
}

void unknown_read(u32 offset) { error_log_printf("atarijsa: Unknown read at %04X\n", offset); }
void unknown_write(u32 offset, u8 data) {
    error_log_printf("atarijsa: Unknown write (%02X) at %04X\n", data, offset);
}

// The flags are toggled into the port's value, not set, so the level of a bit depends on what the
// port reads: a port bit of 1 reads as 0 while its condition holds.
template <Version V>
u8 status_r() {
    u8 result = u8(input_port_read(jsa.input_port));
    if ((input_port_read(jsa.test_port) & jsa.test_mask) == 0) {
        result ^= V == Version::i || V == Version::ii ? 0x80 : 0x90;
    }
    if (atarisvc_cpu_to_sound_ready()) result ^= 0x40;
    if (atarisvc_sound_to_cpu_ready()) result ^= 0x20;
    if (V == Version::i && (!jsa.has_tms5220 || tms5220_ready_r())) result ^= 0x10;
    return result;
}

// Address bit 0 tells the two chips of version IIIs apart; the other versions have chip 0 alone.
int oki_chip(Version version, u32 offset) { return version == Version::iiis ? int(offset & 1) : 0; }

template <Version V>
u8 jsa_io_r(u32 offset) {
    // Only address bits 9, 2 and 1 choose a register, so each one repeats throughout the window:
    // offset 0x205 selects 0x204. Bit 0 drops out here, which is why `oki_chip` is given the full
    // offset.
    const u32 reg = offset & 0x206;
    switch (reg) {
    case 0x000:
        if (V != Version::i && jsa.has_oki) return OKIM6295_status_r(oki_chip(V, offset));
        if (V == Version::i || V == Version::ii) unknown_read(reg);
        return 0xff;
    case 0x002: return atarisvc_6502_sound_r(0);
    case 0x004: return status_r<V>();
    // The read matters for its side effect, the acknowledge; the value is a filler.
    case 0x006: atarisvc_6502_irq_ack_r(0); return 0xff;
    default: unknown_read(reg); return 0xff;
    }
}

// Chip 0's base is put together from two registers, so each of them updates its own bit in
// `jsa.oki_bank` and then calls this.
void set_oki_bank() {
    if (jsa.has_oki) OKIM6295_set_rom_bank(0, jsa.oki_bank);
}

// What versions II to IIIs do with the control register, after III's sample bank.
template <Version V>
void control_w(u8 data) {
    select_window(data);
    jsa.last_control = data;
    coin_counter_update(1, bit(data, 5));
    coin_counter_update(0, bit(data, 4));
    if (jsa.has_oki) {
        const int frequency = bit(data, 3) ? oki_fast : oki_slow;
        OKIM6295_set_frequency(0, frequency);
        if (V == Version::iiis) OKIM6295_set_frequency(1, frequency);
    }
}

void jsa_i_control_w(u8 data) {
    if (jsa.has_tms5220) {
        // The latched byte goes to the speech chip when bit 1 rises from 0 to 1; holding the bit
        // high sends nothing more. The test needs the previous control byte, so `last_control` is
        // stored at the end.
        if (bit(data, 1) && !bit(jsa.last_control, 1)) tms5220_data_w(0, jsa.speech_latch);
        // The divisor 11 gives 650,727 Hz, the clock the chip is configured with; 9 gives 795,333
        // Hz.
        tms5220_set_frequency(speech_crystal / (bit(data, 3) ? 9 : 11));
    }
    coin_counter_update(1, bit(data, 5));
    coin_counter_update(0, bit(data, 4));
    select_window(data);
    jsa.last_control = data;
}

template <Version V>
void jsa_io_w(u32 offset, u8 data) {
    const u32 reg = offset & 0x206;
    switch (reg) {
    case 0x006: atarisvc_6502_irq_ack_w(0, data); return;
    case 0x202: atarisvc_6502_sound_w(0, data); return;
    case 0x000:
        if (V == Version::iii || V == Version::iiis) {
            // 0x40 gives 50 and 0x7f gives 100; 0xff gives 200, which `apply_volumes` holds at
            // 100.
            jsa.overall_volume = data * 100 / 127;
            apply_volumes();
            return;
        }
        unknown_write(reg, data);
        return;
    case 0x200:
        if (V == Version::i) {
            jsa.speech_latch = data;
        } else if (jsa.has_oki) {
            OKIM6295_data_w(oki_chip(V, offset), data);
        } else if (V == Version::ii) {
            unknown_write(reg, data);
        }
        return;
    case 0x204:
        if (V == Version::i) return jsa_i_control_w(data);
        if (V == Version::iii || V == Version::iiis) {
            // Replaces bit 18 and keeps bit 19, which register 0x206 sets.
            jsa.oki_bank = (jsa.oki_bank & 0x80000) | u32(bit(data, 1)) << 18;
            set_oki_bank();
        }
        control_w<V>(data);
        return;
    case 0x206:
        if (V == Version::i) {
            // Two bits give the levels 0, 33, 66 and 100.
            jsa.tms5220_volume = bits(data, 6, 2) * 100 / 3;
            jsa.pokey_volume = bits(data, 4, 2) * 100 / 3;
        } else {
            if (V == Version::iii || V == Version::iiis) {
                jsa.oki_bank = (jsa.oki_bank & 0x40000) | u32(bit(data, 4)) << 19;
                set_oki_bank();
            }
            if (V == Version::iiis && jsa.has_oki) {
                // Chip 1 gets its whole bank from this one write: a field of 3 gives 0xc0000.
                OKIM6295_set_rom_bank(1, bits(data, 6, 2) * 0x40000u);
            }
            jsa.oki_volume = bit(data, 0) ? 100 : 50;
        }
        // Three bits give steps of a seventh: a field of 4 gives 400 / 7 = 57.
        jsa.ym2151_volume = bits(data, 1, 3) * 100 / 7;
        apply_volumes();
        return;
    default: unknown_write(reg, data); return;
    }
}

// clang-format off
template <Version V>
constexpr MapRow<u8> jsa_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2001, YM2151_status_0_r, {}},
    {0x2000, 0x2000, {},                YM2151_select_0_w},
    {0x2001, 0x2001, {},                YM2151_data_0_w},
    {0x2800, 0x2bff, jsa_io_r<V>,       jsa_io_w<V>},
    {0x3000, 0x3fff, HANDLER_BANK24,    HANDLER_ROM},
    {0x4000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr YM2151Interface jsa_ym2151{.num = 1,
                                     .baseclock = 3'579'000,
                                     .mixing_level = {stereo_levels(60, 60)},
                                     .irq_handler = {atarisvc_ym2151_irq}};

constexpr YM2151Interface jsa_ym2151_swapped{
    .num = 1,
    .baseclock = 3'579'000,
    .mixing_level = {level_pair(mixer_level(60, MIXER_PAN_RIGHT), mixer_level(60, MIXER_PAN_LEFT))},
    .irq_handler = {atarisvc_ym2151_irq}};

constexpr POKEYInterface jsa_pokey{.num = 1, .baseclock = jsa_clock, .mixing_level = {40}};

constexpr TMS5220Interface jsa_tms5220{.baseclock = 650'727, .mixing_level = 100};

constexpr OKIM6295Interface jsa_oki{
    .num = 1, .frequency = {oki_fast}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {75}};

constexpr OKIM6295Interface jsa_oki_pair{
    .num = 2,
    .frequency = {oki_fast, oki_fast},
    .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND1},
    .mixing_level = {mixer_level(75, MIXER_PAN_LEFT), mixer_level(75, MIXER_PAN_RIGHT)}};

// Works on the CPU that `jsa_i_config` adds under this tag, so that function has to run first.
void set_jsa_map(MachineDescription& md, std::span<const MapRow<u8>> map) {
    mdesc_find_cpu(md, "jsa")->memory(map);
}

}  // namespace

// The base of all the other configurations. The tags given to the CPU and the chips are what lets
// them replace or remove a part later.
void jsa_i_config(MachineDescription& md) {
    mdesc_add_cpu(md, "jsa", CPU_M6502, jsa_clock)
        ->memory(jsa_map<Version::i>)
        .timed_irq(atarisvc_6502_irq_raise, 4'005'588);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", jsa_ym2151);
}

void jsa_i_swapped_config(MachineDescription& md) {
    jsa_i_config(md);
    mdesc_replace_sound(md, "ym", jsa_ym2151_swapped);
}

void jsa_i_pokey_config(MachineDescription& md) {
    jsa_i_config(md);
    mdesc_add_sound(md, "", jsa_pokey);
}

void jsa_i_tms5220_config(MachineDescription& md) {
    jsa_i_config(md);
    md.sound_flags &= ~SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", jsa_tms5220);
}

void jsa_ii_config(MachineDescription& md) {
    jsa_i_config(md);
    set_jsa_map(md, jsa_map<Version::ii>);
    md.sound_flags &= ~SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "adpcm", jsa_oki);
}

void jsa_iii_config(MachineDescription& md) {
    jsa_ii_config(md);
    set_jsa_map(md, jsa_map<Version::iii>);
}

// With the chip gone, `atarijsa_init` leaves `has_oki` false, and the handlers skip the sample
// registers' effects.
void jsa_iii_noadpcm_config(MachineDescription& md) {
    jsa_iii_config(md);
    mdesc_remove_sound(md, "adpcm");
}

void jsa_iiis_config(MachineDescription& md) {
    jsa_iii_config(md);
    set_jsa_map(md, jsa_map<Version::iiis>);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_replace_sound(md, "adpcm", jsa_oki_pair);
}

void atarijsa_init(int cpu, int input_port, int test_port, u16 test_mask) {
    start_state("atarijsa", jsa, jsa.speech_latch, jsa.last_control, jsa.oki_bank,
                jsa.overall_volume, jsa.ym2151_volume, jsa.pokey_volume, jsa.tms5220_volume,
                jsa.oki_volume);
    ss_register_postload_func(jsa_after_load);
    jsa.cpu = cpu;
    jsa.input_port = input_port;
    jsa.test_port = test_port;
    jsa.test_mask = test_mask;
    for (const SoundSlot& slot : Machine->mdesc->used_sounds()) {
        // The flags gather over the slots, so one matching slot is enough and a later one cannot
        // clear it.
        jsa.has_ym2151 |= slot.sound_type == SOUND_YM2151;
        jsa.has_pokey |= slot.sound_type == SOUND_POKEY;
        jsa.has_tms5220 |= slot.sound_type == SOUND_TMS5220;
        jsa.has_oki |= slot.sound_type == SOUND_OKI6295;
    }
    if (jsa.has_pokey) {
        // The chip's addresses lie just above the I/O window, which ends at 0x2bff, so they are
        // installed only for boards that have it.
        install_mem_read_handler(cpu, 0x2c00, 0x2c0f, POKEY_0_r);
        install_mem_write_handler(cpu, 0x2c00, 0x2c0f, POKEY_0_w);
    }
    atarijsa_reset();
}

void atarijsa_reset() {
    atarisvc_sound_io_reset(jsa.cpu);
    jsa.speech_latch = jsa.last_control = 0;
    jsa.oki_bank = 0;
    jsa.overall_volume = 100;
    jsa.ym2151_volume = jsa.pokey_volume = jsa.tms5220_volume = jsa.oki_volume = 100;
    if (jsa.cpu >= 0) select_window(0);
}

// The order matters because sources are overwritten on the way. The ROM at 0x80000 is copied out
// twice before the one at 0xa0000 takes its place, and that one is moved before the last ROM lands
// on 0xa0000. The ROM at 0xc0000 already has the last one above it and stays put. A region under 1
// MB is left as it is.
void atarijsa3_init_adpcm(int region) {
    const std::span<u8> rom = region_bytes(region);
    constexpr u32 block = 0x20000;
    if (rom.size() < 0x100000) return;
    const auto copy = [&](u32 from, u32 to) { std::memmove(&rom[to], &rom[from], block); };
    copy(0x80000, 0x00000);
    copy(0x80000, 0x40000);
    copy(0xa0000, 0x80000);
    copy(0xe0000, 0x20000);
    copy(0xe0000, 0x60000);
    copy(0xe0000, 0xa0000);
}

}  // namespace vesk
