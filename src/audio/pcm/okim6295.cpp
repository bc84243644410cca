/*
 * Turns the command bytes a board writes into calls on the four ADPCM voices of each chip. A first
 * byte with bit 7 set is kept in command_, and the byte after it says which voices play that
 * phrase; play_phrase then finds the phrase's addresses in the ROM's table and hands them to the
 * voice. The waiting phrase and the banks are registered as state, so a load between the two bytes
 * can go on with the second.
 */
#include "audio/pcm/okim6295.h"

#include <utility>

#include "audio/chip.h"
#include "audio/pcm/adpcm_voice.h"

namespace vesk {
namespace {

// Steps of 3 dB
constexpr auto volume_table = [] {
    std::array<u32, 16> table{};
    double volume = ADPCMVoice::full_volume;
    for (u32& entry : table) {
        entry = u32(volume);
        // The running volume stays a double, so only the stored entry is cut to an integer and the
        // error does not grow from step to step. Entry 2 is 0.708 * 0.708, about half of full
        // volume.
        volume *= 0.7079457841950673;
    }
    return table;
}();

class OKIM6295Chip {
public:
    // The output's name is the chip's; each voice adds its own number.
    bool start(int number, const MixerInput& output, SampleRom rom, int frequency) {
        rom_ = rom;
        const ChipState save{"OKIM6295", number};
        save("command", command_);
        for (int v = 0; v < voice_count; ++v) {
            save(string_printf("base_voice_%1i", v), base_voice_[v]);
            const std::string name = string_printf("%s (voice %d)", output.name.c_str(), v);
            if (!voices_[v].start({name, output.mixing_level}, rom, frequency,
                                  voice_count * number + v))
                return false;
        }
        return true;
    }

    void write(u8 data) {
        // Only a waiting phrase marks this as a second byte, so bit 7 here means voice 3 and not a
        // new phrase. After 0x85, a byte of 0x21 plays phrase 5 on voice 1 at attenuation 1. The
        // phrase is dropped even if no voice is chosen.
        if (command_ != no_phrase) {
            const int phrase = std::exchange(command_, no_phrase) & 0x7f;
            for (int v = 0; v < voice_count; ++v) {
                if (bit(data, 4 + v)) play_phrase(v, phrase, bits(data, 0, 4));
            }
        } else if (bit(data, 7)) {
            command_ = data & 0x7f;
        } else {
            for (int v = 0; v < voice_count; ++v) {
                if (bit(data, 3 + v)) voices_[v].stop();
            }
        }
    }

    u8 status() const {
        // The upper four bits stay set: voices 0 and 2 playing give 0xf5.
        u8 status = 0xf0;
        for (int v = 0; v < voice_count; ++v) status = with_bit(status, v, voices_[v].is_playing());
        return status;
    }

    // play_phrase adds the bank when it starts a phrase, so a voice that is already playing is not
    // moved.
    void set_rom_bank(u32 base) { base_voice_.fill(i32(base)); }

    void set_frequency(int frequency) {
        for (ADPCMVoice& voice : voices_) voice.set_frequency(frequency);
    }

    void after_load() {
        for (ADPCMVoice& voice : voices_) voice.after_load();
    }

private:
    static constexpr int voice_count = 4;
    static constexpr int no_phrase = -1;
    static constexpr u32 address_space = 0x40000;

    // An entry of the table has eight bytes: the first and the last address, and two to spare.
    void play_phrase(int v, int phrase, int attenuation) {
        const u32 bank = u32(base_voice_[v]);
        // Phrase 5, for one, has its entry 40 bytes into the bank.
        const SampleRom entry = rom_.from(bank).from(8 * phrase);
        const u32 first = entry.big_endian(0, 3);
        const u32 last = entry.big_endian(3, 3);
        // Three bytes can hold more than the 18 bits of an address. Such an entry also silences
        // what the voice was playing.
        if (first >= address_space || last >= address_space) {
            error_log_printf("OKIM6295: requested to play invalid sample %02x\n", phrase);
            voices_[v].stop();
            return;
        }
        voices_[v].set_volume(volume_table[attenuation]);
        // Each byte holds two samples, and the last byte is played too: 0x400 to 0x4ff gives 2 *
        // 256 = 512.
        voices_[v].play(bank + first, 2 * (int(last) - int(first) + 1));
    }

    SampleRom rom_;
    std::array<ADPCMVoice, voice_count> voices_;
    std::array<i32, voice_count> base_voice_{};
    i32 command_ = no_phrase;  // the phrase that waits for its voices
};

ChipSet<OKIM6295Chip, MAX_OKIM6295> chips;

bool OKIM6295_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<OKIM6295Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](OKIM6295Chip& chip, int i) {
        const std::string name = string_printf("%s #%d", sound_type_name(slot), i);
        return chip.start(chips.number_of(chip), {name, interface.mixing_level[i]},
                          SampleRom::of_region(interface.region[i]), interface.frequency[i]);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_oki6295{
    .id = SOUND_OKI6295,
    .name = "OKI6295",
    .chip_count = interface_field<&OKIM6295Interface::num>,
    .chip_clock = interface_field<&OKIM6295Interface::frequency>,
    .start = OKIM6295_sh_start,
    .stop = [] { chips.clear(); },
};

void OKIM6295_data_w(int number, u8 data) {
    if (OKIM6295Chip* const chip = chips.find(number, __func__)) chip->write(data);
}

u8 OKIM6295_status_r(int number) {
    const OKIM6295Chip* const chip = chips.find(number, __func__);
    // Without such a chip, all four voices read as busy.
    return chip ? chip->status() : 0xff;
}

void OKIM6295_set_rom_bank(int chip, u32 base) { chips[chip].set_rom_bank(base); }

void OKIM6295_set_frequency(int chip, int frequency) { chips[chip].set_frequency(frequency); }

}  // namespace vesk
