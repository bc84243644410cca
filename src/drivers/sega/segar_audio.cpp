// The G80 raster sound boards. The effects boards start and stop recordings as port bits go low
// and high; Astro Blaster's speech board plays its phrases one after another from a queue of ten.
// Monster Bash's N7751 reads its speech data through an address built on its expander ports and
// plays it through a DAC, beside an organ chip whose notes the main CPU strikes.
#include "drivers/sega/segar_audio.h"

#include "core/regions.h"
#include "cpu/i8039/i8039.h"

namespace vesk::sega {
namespace {

constexpr int speech_length = 10;
constexpr int speech_channel = 11;
constexpr int free_entry = -1;

struct {
    int speech_queue[speech_length]{};
    u8 speech_pos = 0;
    u8 monsterb_command = 0;
    u8 monsterb_busy = 0;
    u8 monsterb_p2_bit7 = 0;
    u16 monsterb_rom_address = 0;
} sound;

// What one port bit does: the channel it plays on (-1 none), its recording, and whether it loops,
// stops when the bit goes high again, and starts again while it plays.
struct SoundRow {
    int channel = -1;
    int sample = 0;
    bool loop = false;
    bool stop = false;
    bool restart = false;
};

constexpr SoundRow looped(int channel, int sample) { return {channel, sample, true, true, true}; }
constexpr SoundRow once(int channel, int sample) { return {channel, sample, false, false, true}; }

constexpr SoundRow astrob_sound_table[2][8] = {
    {looped(0, 0),
     looped(1, 2),
     looped(2, 4),
     looped(3, 6),
     looped(4, 8),
     {},
     {5, 9, false, true, false},
     {}},
    {once(6, 10), once(7, 11), once(8, 12), once(8, 13), {}, {}, once(9, 14), once(10, 15)},
};

constexpr SoundRow spaceod_sound_table[2][8] = {
    {{}, {}, once(1, 2), {}, once(2, 8), once(3, 10), once(4, 1), once(5, 3)},
    {once(6, 0), once(7, 6), {}, once(8, 4), {}, {}, once(9, 5), once(10, 9)},
};

// A bit at 0 is on. `variant` adds one to the recordings below 7: the "w" sounds.
void play_bits(const SoundRow (&rows)[8], u8 data, bool variant) {
    for (int n = 0; n < 8; ++n) {
        const SoundRow& row = rows[n];
        if (row.channel < 0) continue;
        if (!bit(data, n)) {
            const int sample = variant && row.sample < 7 ? row.sample + 1 : row.sample;
            if (row.restart || !sample_playing(row.channel)) {
                sample_start(row.channel, sample, row.loop);
            }
        } else if (row.stop && sample_playing(row.channel)) {
            sample_stop(row.channel);
        }
    }
}

bool astrob_start(const SoundSlot&) {
    std::ranges::fill(sound.speech_queue, free_entry);
    sound.speech_pos = 0;
    return true;
}

void astrob_update() {
    if (!Machine->loaded_samples) return;
    int& entry = wrapped(sound.speech_queue, sound.speech_pos);
    if (entry == free_entry || sample_playing(speech_channel)) return;
    if (Machine->loaded_samples->find(entry)) sample_start(speech_channel, entry, false);
    entry = free_entry;
    sound.speech_pos = u8((sound.speech_pos + 1) % speech_length);
}

// clang-format off
constexpr const char* astrob_names[] = {
    "*astrob",
    "invadr1.wav", "winvadr1.wav", "invadr2.wav", "winvadr2.wav", "invadr3.wav", "winvadr3.wav",
    "invadr4.wav", "winvadr4.wav", "asteroid.wav", "refuel.wav", "pbullet.wav", "ebullet.wav",
    "eexplode.wav", "pexplode.wav", "deedle.wav", "sonar.wav",
    "01.wav", "02.wav", "03.wav", "04.wav", "05.wav", "06.wav", "07.wav", "08.wav",
    "09.wav", "0a.wav", "0b.wav", "0c.wav", "0d.wav", "0e.wav", "0f.wav", "10.wav",
    "11.wav", "12.wav", "13.wav", "14.wav", "15.wav", "16.wav", "17.wav", "18.wav",
    "19.wav", "1a.wav", "1b.wav", "1c.wav", "1d.wav", "1e.wav", "1f.wav", "20.wav",
    "22.wav", "23.wav",
};

constexpr const char* spaceod_names[] = {
    "fire.wav", "bomb.wav", "eexplode.wav", "pexplode.wav", "warp.wav", "birth.wav",
    "scoreup.wav", "ssound.wav", "accel.wav", "damaged.wav", "erocket.wav",
};
// clang-format on

constexpr const char* monsterb_names[] = {"zap.wav", "jumpdown.wav"};

// --- Monster Bash's N7751 -----------------------------------------------------------------------

u8 monsterb_n7751_command_r(u32) {
    return u8((sound.monsterb_command & 7) << 4 | sound.monsterb_p2_bit7);
}

void monsterb_n7751_busy_w(u32, u8 data) {
    sound.monsterb_command = (data >> 4) & 7;
    sound.monsterb_busy = (data & 0x80) >> 3;
    sound.monsterb_p2_bit7 = data & 0x80;
}

// Ports 4 to 6 set four bits of the speech ROM's address each; port 7's bit 1 picks its half.
template <int Shift>
void monsterb_n7751_rom_addr_w(u32, u8 data) {
    const u16 mask = u16(0x0f << Shift);
    sound.monsterb_rom_address = u16((sound.monsterb_rom_address & ~mask) | (data & 0x0f) << Shift);
}

void monsterb_n7751_rom_select_w(u32, u8 data) {
    sound.monsterb_rom_address &= 0xfff;
    if (!bit(data, 1)) sound.monsterb_rom_address |= 0x1000;
}

u8 monsterb_n7751_rom_r(u32) {
    const std::span<const u8> rom{region_base(REGION_TYPE_SOUND1),
                                  region_length(REGION_TYPE_SOUND1)};
    return rom.empty() ? 0 : wrapped(rom, sound.monsterb_rom_address & 0x1fffu);
}

void monsterb_dac_w(u32, u8 data) { DAC_level_w(0, data); }

// clang-format off
constexpr MapRow<u8> monsterb_sound_rows[] = {
    {0x0000, 0x03ff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> monsterb_sound_port_rows[] = {
    {MCS48_PORT_T1,  MCS48_PORT_T1,  constant_r<0>,            {}},
    {MCS48_PORT_P2,  MCS48_PORT_P2,  monsterb_n7751_command_r, monsterb_n7751_busy_w},
    {MCS48_PORT_BUS, MCS48_PORT_BUS, monsterb_n7751_rom_r,     {}},
    {MCS48_PORT_P1,  MCS48_PORT_P1,  {},                       monsterb_dac_w},
    {MCS48_PORT_P4,  MCS48_PORT_P4,  {},                       monsterb_n7751_rom_addr_w<0>},
    {MCS48_PORT_P5,  MCS48_PORT_P5,  {},                       monsterb_n7751_rom_addr_w<4>},
    {MCS48_PORT_P6,  MCS48_PORT_P6,  {},                       monsterb_n7751_rom_addr_w<8>},
    {MCS48_PORT_P7,  MCS48_PORT_P7,  {},                       monsterb_n7751_rom_select_w},
};

// --- Sindbad Mystery's board --------------------------------------------------------------------

// The chips' data lines are wired in the other order.
u8 reverse_bits(u8 data) {
    u8 reversed = 0;
    for (int n = 0; n < 8; ++n) reversed |= u8(bit(data, n) << (7 - n));
    return reversed;
}

template <int Chip>
void sindbadm_sn76496_w(u32, u8 data) {
    SN76496_write(Chip, reverse_bits(data));
}

constexpr MapRow<u8> sindbadm_sound_rows[] = {
    {0x0000, 0x1fff, HANDLER_ROM,    HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,    HANDLER_RAM},
    {0xa000, 0xa003, {},             sindbadm_sn76496_w<0>},
    {0xc000, 0xc003, {},             sindbadm_sn76496_w<1>},
    {0xe000, 0xe000, sound_latch_r,  {}},
};
// clang-format on

}  // namespace

const CustomSoundInterface astrob_speech{.start = astrob_start, .update = astrob_update};
const SamplesInterface astrob_samples{12, 25, astrob_names};
const SamplesInterface spaceod_samples{12, 25, spaceod_names};
const SamplesInterface monsterb_samples{2, 25, monsterb_names};
const TMS36XXInterface monsterb_tms3617{.num = 1,
                                        .mixing_level = {50},
                                        .subtype = {TMS36XX_SUBTYPE_TMS3617},
                                        .basefreq = {247},
                                        .decay = {{0.5, 0.5, 0.5, 0.5, 0.5, 0.5}}};
const DACInterface monsterb_dac{.num = 1, .mixing_level = {100}};
const SN76496Interface sindbadm_sn76496{
    .num = 2, .baseclock = {4'000'000, 2'000'000}, .mixing_level = {100, 100}};
const std::span<const MapRow<u8>> monsterb_sound_map{monsterb_sound_rows};
const std::span<const MapRow<u8>> monsterb_sound_ports{monsterb_sound_port_rows};
const std::span<const MapRow<u8>> sindbadm_sound_map{sindbadm_sound_rows};

void segar_sound_start() {
    start_state("segar_sound", sound, sound.speech_queue, sound.speech_pos, sound.monsterb_command,
                sound.monsterb_busy, sound.monsterb_p2_bit7, sound.monsterb_rom_address);
    std::ranges::fill(sound.speech_queue, free_entry);
}

// Commands 1 to 32 are phrases 16 to 47; 34 and 35 the last two. A full queue drops the command.
void astrob_speech_w(u32, u8 data) {
    if (!Machine->loaded_samples) return;
    int phrase = free_entry;
    if (data >= 1 && data <= 32) phrase = data + 15;
    if (data == 34) phrase = 48;
    if (data == 35) phrase = 49;
    if (phrase == free_entry) return;
    for (int step = 0; step < speech_length; ++step) {
        int& entry = wrapped(sound.speech_queue, sound.speech_pos + u32(step));
        if (entry != free_entry) continue;
        entry = phrase;
        return;
    }
    error_log_printf("*** Speech queue overflow!\n");
}

// Bit 5 of the first port silences every effect; its bit 7 at 0 picks the "w" variants.
void astrob_audio_w(u32 offset, u8 data) {
    const u32 which = offset & 1;
    if (which == 0 && bit(data, 5)) {
        for (const auto& rows : astrob_sound_table) {
            for (const SoundRow& row : rows) {
                if (row.channel >= 0) sample_stop(row.channel);
            }
        }
        return;
    }
    play_bits(astrob_sound_table[which], data, which == 0 && !bit(data, 7));
}

void spaceod_audio_w(u32 offset, u8 data) {
    play_bits(spaceod_sound_table[offset & 1], data, false);
}

void monsterb_audio_w(u32 offset, u8 data) {
    switch (offset & 3) {
    case 0: {
        TMS36XX_note_w(0, 0, data & 15);
        const std::span<const u8> organ{region_base(REGION_TYPE_SOUND2),
                                        region_length(REGION_TYPE_SOUND2)};
        if (!organ.empty()) TMS36XX_voice_enable(0, wrapped(organ, data >> 4) >> 2);
        break;
    }
    case 1:
        if (!bit(data, 0)) sample_start(0, 0, false);
        if (!bit(data, 1)) sample_start(1, 1, false);
        break;
    case 2:
        sound.monsterb_command = data & 15;
        cpu_set_irq_line(1, 0, bit(data, 3) ? LINE_CLEAR : LINE_ASSERT);
        break;
    default:
        if (data != 0x80) error_log_printf("8255 Control Port Write = %02X\n", data);
        break;
    }
}

u8 monsterb_n7751_busy_r(u32) { return sound.monsterb_busy; }

void sindbadm_soundport_w(u32, u8 data) {
    sound_latch_write(1, data);
    cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
    cpu_spin_for_time(5e-5);
}

}  // namespace vesk::sega
