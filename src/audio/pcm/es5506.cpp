/*
 * Runs two related sound chips on one model: voices, mixing and saved states are shared, while
 * each chip has a namespace that translates its own register map. A register access brings the
 * stream up to date, then uses the page register to find the voice and the set of registers it
 * means. Rendering mixes the active voices at a rate that depends on how many there are, and
 * converts the result to the output's rate. The ES5506 is reached byte by byte through latches,
 * the ES5505 by words of which one byte may be left out.
 */
#include "audio/pcm/es5506.h"

#include <utility>

#include "audio/chip.h"
#include "audio/pcm/es5506_voice.h"

namespace vesk {
namespace {

using Voice = ES5506Voice;

// --- What the two kinds have in common ----------------------------------------------------------

// Each voice has a page of the first kind and one of the second.
enum class Page { first, second, global };

constexpr u32 CONTROL = 0;  // on both of a voice's pages
// Writes to it are handled before the page is looked at, so a program can leave whatever page it
// is on.
constexpr u32 PAGE = 15;

// An ES5505 is held in the ES5506's wider formats, so that playing and saving work alike for both.
// The accumulator mask, 31 bits for the one and 32 for the other, carries the difference into
// playing.
struct ES5506Chip {
    SoundStream stream;
    RateConverter<StereoSample> converter{.source_pos = 0};
    std::array<SampleRom, 4> banks;
    int master_clock = 0;
    u32 accum_mask = 0;
    u16 (*read_port)() = nullptr;

    std::array<Voice, 32> voices;
    // The low 5 bits number the voice and the next 2 choose the page: 0x23 is the second page of
    // voice 3.
    u32 current_page = 0;
    u32 active_voices = 0;  // the number of the last one
    u32 mode = 0;
    std::array<u8, 3> serial_timing{};  // W_ST, W_END and LR_END
    u32 write_latch = 0;
    u32 read_latch = 0;

    // Both 2 and 3 mean the global page, so 0x40 and 0x60 select it alike.
    Page page() const { return Page(std::min(bits(current_page, 5, 2), 2u)); }
    u32 voice_number() const { return bits(current_page, 0, 5); }
    // Five bits can't number more than the 32 voices there are, so the index needs no check.
    Voice& voice() { return voices[voice_number()]; }
    void set_page(u32 value) { current_page = bits(value, 0, 7); }
    u16 port() const { return read_port ? read_port() : 0; }

    // The chip stands still until this is first done.
    void set_active_voices(u32 value) {
        // The voices take turns of 16 clocks each, so fewer voices mean a higher rate: at 16 MHz,
        // a value of 31 gives 16000000 / (16 * 32) = 31250 samples a second.
        active_voices = bits(value, 0, 5);
        converter.set_rates(master_clock / (16.0 * (active_voices + 1)),
                            Machine->audio_sample_rate);
    }

    u32 read_control() {
        // Reading acknowledges the interrupt: the caller sees the pending bit, and the voice loses
        // it.
        return std::exchange(voice().control, voice().control & ~Voice::IRQ_PENDING);
    }

    // With sound off nothing is played, so a voice that would come to its end ends as soon as it
    // runs: a sound program may wait for that in its control register.
    void end_unheard_voice() {
        // Only the voice that the page selects is looked at, as this runs straight after a
        // register write, which may have set that voice going.
        Voice& current = voice();
        // A voice that loops or ignores its loop end would not stop by itself, so it is left
        // running.
        const bool runs_on = current.control & (Voice::LOOP_MODE | Voice::IGNORE_LOOP_END);
        if (Machine->audio_sample_rate != 0 || current.is_stopped() || runs_on) return;
        current.control |= Voice::STOP0 | Voice::IRQ_PENDING;
    }

    void register_state(const ChipState& save) {
        save("current_page", current_page);
        save("active_voices", active_voices);
        save("mode", mode);
        save("serial_timing", serial_timing);
        save("write_latch", write_latch);
        save("read_latch", read_latch);
        save("last_left", converter.last_sample.left);
        save("last_right", converter.last_sample.right);
        save("current_left", converter.curr_sample.left);
        save("current_right", converter.curr_sample.right);
        save("source_pos", converter.source_pos);
        // After loading, this matters only as a sign that the rate had been set: if it isn't 0,
        // the step is worked out again for the present output rate.
        save("source_step", converter.source_step);
        for (size_t v = 0; v < voices.size(); ++v)
            register_voice_state(voices[v], save.part(string_printf("voice%zu.", v)));
    }

    static void register_voice_state(Voice& voice, const ChipState& save) {
        save("control", voice.control);
        save("freq_count", voice.freq_count);
        save("loop_start", voice.loop_start);
        save("loop_end", voice.loop_end);
        save("accum", voice.accum);
        save("exbank", voice.exbank);
        // The list itself is temporary; what gets registered through its pointers are the voice's
        // own fields.
        const std::pair<const char*, Voice::Ramped*> ramps[] = {
            {"left_vol", &voice.left_vol},
            {"right_vol", &voice.right_vol},
            {"k1", &voice.k1},
            {"k2", &voice.k2},
        };
        for (const auto& [name, ramped] : ramps) {
            const ChipState part = save.part(name);
            part(".value", ramped->value);
            part(".ramp", ramped->ramp);
            part(".slow", ramped->slow);
        }
        save("envelope_count", voice.envelope_count);
        save("filter_count", voice.filter_count);
        save("filter", voice.filter);
    }

    // A chip that has been told how many voices it has runs at their rate in this run.
    void after_load() {
        set_page(current_page);
        if (converter.source_step != 0) set_active_voices(active_voices);
        converter.keep_in_range();
    }

    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(converter.samples_needed(buffers[0].size()));
        // set_active_voices keeps the number to 31 at most, so adding one never asks for more than
        // the 32 voices. If no samples are needed, no voice is run.
        for (Voice& active : std::span(voices).first(mix.empty() ? 0 : active_voices + 1))
            active.add_to(mix, banks[active.bank()], accum_mask);
        write_converted_mix(mix, 4, converter, buffers);
    }
};

ChipSet<ES5506Chip, MAX_ES5506> chips;

bool start_chips(const char* name, const ES5506Interface& interface, u32 accum_mask) {
    // Region 0 stands for no ROM, which leaves the bank empty.
    const auto rom = [](int region) { return region ? SampleRom::of_region(region) : SampleRom(); };
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](ES5506Chip& chip, int i) {
        chip.register_state(ChipState{name, i});
        chip.banks = {rom(interface.region0[i]), rom(interface.region1[i]),
                      rom(interface.region2[i]), rom(interface.region3[i])};
        chip.master_clock = interface.baseclock[i];
        chip.accum_mask = accum_mask;
        chip.read_port = interface.read_port[i];
        return chip.stream.create_multi<&ES5506Chip::render>(
            &chip, numbered_stereo_outputs(name, i, interface.mixing_level[i]),
            Machine->audio_sample_rate);
    });
}

// --- The ES5506's registers ---------------------------------------------------------------------

namespace es5506 {

// Numbering starts at 1 because 0 is the control register, which read and write deal with before
// they come to a page.
enum FirstPage : u32 {
    FC = 1,
    LVOL,
    LVRAMP,
    RVOL,
    RVRAMP,
    ECOUNT,
    K2,
    K2RAMP,
    K1,
    K1RAMP,
    ACTV,
    MODE
};
// The six filter values fill 4 to 9, between FILTER and W_ST. Number 11 has no name here, but lies
// within the serial timing range of 10 to 12.
enum SecondPage : u32 { START = 1, END, ACCUM, FILTER, W_ST = 10, LR_END = 12 };
constexpr u32 PORT = 13;

constexpr int filter_value_bits = 18;

void set_ramp(Voice::Ramped& ramped, u32 value, bool slow = false) {
    // The step is the signed upper byte, so 0xff00 ramps by -1. Bit 0 means slow for K1 and K2
    // alone; the volumes pass nothing for it.
    ramped.ramp = i8(high_byte(value));
    ramped.slow = slow;
}

// Puts the register back together as it was written: a slow ramp of -1 reads as 0xff01.
u32 ramp_register(const Voice::Ramped& ramped) { return make_word(ramped.ramp, ramped.slow); }

void write_first_page(ES5506Chip& chip, u32 reg, u32 value) {
    Voice& voice = chip.voice();
    switch (reg) {
    case FC: voice.freq_count = bits(value, 0, 17); break;
    case LVOL: voice.left_vol.value = u16(value); break;
    case LVRAMP: set_ramp(voice.left_vol, value); break;
    case RVOL: voice.right_vol.value = u16(value); break;
    case RVRAMP: set_ramp(voice.right_vol, value); break;
    case ECOUNT:
        voice.envelope_count = bits(value, 0, 9);
        voice.filter_count = 0;
        break;
    case K2: voice.k2.value = u16(value); break;
    case K2RAMP: set_ramp(voice.k2, value, bit(value, 0)); break;
    case K1: voice.k1.value = u16(value); break;
    case K1RAMP: set_ramp(voice.k1, value, bit(value, 0)); break;
    // This register and the mode belong to the whole chip, so it makes no difference which voice's
    // page they are written through.
    case ACTV: chip.set_active_voices(value); break;
    case MODE: chip.mode = bits(value, 0, 5); break;
    }
}

u32 read_first_page(ES5506Chip& chip, u32 reg) {
    const Voice& voice = chip.voice();
    switch (reg) {
    case FC: return voice.freq_count;
    case LVOL: return voice.left_vol.value;
    case LVRAMP: return ramp_register(voice.left_vol);
    case RVOL: return voice.right_vol.value;
    case RVRAMP: return ramp_register(voice.right_vol);
    case ECOUNT: return voice.envelope_count;
    case K2: return voice.k2.value;
    case K2RAMP: return ramp_register(voice.k2);
    case K1: return voice.k1.value;
    case K1RAMP: return ramp_register(voice.k1);
    case ACTV: return chip.active_voices;
    case MODE: return chip.mode;
    default: return 0;
    }
}

void write_second_page(ES5506Chip& chip, u32 reg, u32 value) {
    Voice& voice = chip.voice();
    if (reg == START) {
        // Clears the fraction bits that a loop start doesn't have: 0x12345fff becomes 0x12345800.
        voice.loop_start = value & ~low_mask(11);
    } else if (reg == END) {
        // The end is finer than the start and loses only 7 bits, so 0xff becomes 0x80.
        voice.loop_end = value & ~low_mask(7);
    } else if (reg == ACCUM) {
        voice.accum = value;
    } else if (reg < W_ST) {
        // Filter values are signed numbers of 18 bits: 0x20000 is stored as -131072, and reading
        // cuts it back to 0x20000. The control register never gets here, so the index can't fall
        // below 0.
        voice.filter[reg - FILTER] = sign_extend(value, filter_value_bits);
    } else if (reg <= LR_END) {
        chip.serial_timing[reg - W_ST] = u8(bits(value, 0, 7));
    }
}

u32 read_second_page(ES5506Chip& chip, u32 reg) {
    const Voice& voice = chip.voice();
    if (reg == START) return voice.loop_start;
    if (reg == END) return voice.loop_end;
    if (reg == ACCUM) return voice.accum;
    if (reg < W_ST) return bits(voice.filter[reg - FILTER], 0, filter_value_bits);
    return reg <= LR_END ? chip.serial_timing[reg - W_ST] : 0;
}

// The global page is for testing the chip; all that works there is the way out.
void write(ES5506Chip& chip, u32 reg, u32 value) {
    if (reg == PAGE) return chip.set_page(value);
    if (chip.page() == Page::global) return;
    if (reg == CONTROL) {
        chip.voice().control = u16(value);
    } else if (chip.page() == Page::first) {
        write_first_page(chip, reg, value);
    } else {
        write_second_page(chip, reg, value);
    }
}

u32 read(ES5506Chip& chip, u32 reg) {
    // The caller stores the result in the latch again, so on the global page a program keeps
    // reading the last value it got elsewhere.
    if (chip.page() == Page::global) return chip.read_latch;
    if (reg == CONTROL) return chip.read_control();
    // The port answers on both of a voice's pages, as it is tested before they part.
    if (reg == PORT) return chip.port();
    if (reg == PAGE) return chip.current_page;
    return chip.page() == Page::first ? read_first_page(chip, reg) : read_second_page(chip, reg);
}

}  // namespace es5506

// --- The ES5505's registers ---------------------------------------------------------------------

namespace es5505 {

// Addresses are wider than the bus, so each takes two registers, the high word first.
enum FirstPage : u32 {
    FC = 1,
    START_HIGH,
    START_LOW,
    END_HIGH,
    END_LOW,
    K2,
    K1,
    LVOL,
    RVOL,
    ACCUM_HIGH,
    ACCUM_LOW,
};
enum SecondPage : u32 { FIRST_FILTER = 1, LAST_FILTER = 6 };
enum GlobalPage : u32 { MODE = 8, PORT };
// Can be written from any page, but on the global page it reads as 0.
constexpr u32 ACTV = 13;

// Where in the ES5506's wider numbers the words lie.
constexpr int frequency_shift = 1;
// Together the two words make a 31-bit address with its lowest 2 bits out of reach: a high word of
// 1 and a low word of 0x20 give 0x40080.
constexpr int high_word_shift = 18;
constexpr int low_word_shift = 2;

// A bus write in which either byte may be missing; a missing byte must leave its part of the
// target alone.
struct WordWrite {
    u16 data;
    bool low;
    bool high;

    // Stores those of the `wired` bits that are in the bytes written, `shift` bits further up.
    template <typename T>
    void into(T& target, u16 wired, int shift = 0) const {
        // Writing 0x1234 to the low byte only, with all bits wired, makes the mask 0x00ff: the
        // target gets 0x34 there and keeps the rest.
        const u32 mask = u32((low ? 0x00ff : 0) | (high ? 0xff00 : 0)) & wired;
        target = T((target & ~(mask << shift)) | (data & mask) << shift);
    }
};

// The bank is bit 2 here, and bits 8 and 9 have changed places with 10 and 11.
constexpr u16 control_bits_in_place = 0x00fb;

void write_control(Voice& voice, WordWrite word) {
    // Bit 2 is left out of this mask because it goes to bit 14 instead.
    word.into(voice.control, control_bits_in_place);
    if (word.low) voice.control = with_bit(voice.control, 14, bit(word.data, 2));
    // Both pairs that change places lie in the high byte, so a write of the low byte alone is done
    // here.
    if (!word.high) return;
    // Data of 0x0400 sets bit 8, and 0x0100 sets bit 10.
    voice.control = with_bits(voice.control, 8, 2, bits(word.data, 10, 2));
    voice.control = with_bits(voice.control, 10, 2, bits(word.data, 8, 2));
}

u32 read_control(ES5506Chip& chip) {
    // Goes through the shared function so that reading clears the pending interrupt here too.
    const u32 control = chip.read_control();
    // Undoes the moves made by write_control; the top 4 bits always read as 1.
    return 0xf000 | bits(control, 8, 2) << 10 | bits(control, 10, 2) << 8 | bit(control, 14) << 2 |
           (control & control_bits_in_place);
}

void write_first_page(ES5506Chip& chip, u32 reg, WordWrite word) {
    Voice& voice = chip.voice();
    const int number = int(chip.voice_number());
    switch (reg) {
    case CONTROL:
        write_control(voice, word);
        if (voice.control & Voice::IRQ_ENABLE)
            error_log_printf("IRQE enabled on voice %d\n", number);
        if (voice.control & Voice::IRQ_PENDING)
            error_log_printf("IRQ enabled on voice %d\n", number);
        break;
    case FC:
        // The frequency lies one bit higher in the wider format: 0x0400 is stored as 0x0800, and
        // the lowest bit is never touched.
        word.into(voice.freq_count, 0xffff, frequency_shift);
        error_log_printf("voice %d, freq is %08x\n", number, word.data);
        break;
    case START_HIGH: word.into(voice.loop_start, 0x1fff, high_word_shift); break;
    // The low 5 bits aren't wired, so loop points move in steps of 0x20 << 2 = 0x80.
    case START_LOW: word.into(voice.loop_start, 0xffe0, low_word_shift); break;
    case END_HIGH: word.into(voice.loop_end, 0x1fff, high_word_shift); break;
    case END_LOW: word.into(voice.loop_end, 0xffe0, low_word_shift); break;
    // Filter constants take the top 12 bits and volumes the top 8 of fields that the ES5506 fills
    // whole, so one scale serves both chips.
    case K2: word.into(voice.k2.value, 0xfff0); break;
    case K1: word.into(voice.k1.value, 0xfff0); break;
    case LVOL: word.into(voice.left_vol.value, 0xff00); break;
    case RVOL: word.into(voice.right_vol.value, 0xff00); break;
    case ACCUM_HIGH: word.into(voice.accum, 0x1fff, high_word_shift); break;
    case ACCUM_LOW: word.into(voice.accum, 0xffff, low_word_shift); break;
    }
}

// The low words still carry higher bits after the shift, which the 16-bit result of
// ES5505_reg_read cuts off: 0x40080 gives 0x10020 here and 0x0020 on the bus.
u32 read_first_page(const Voice& voice, u32 reg) {
    switch (reg) {
    case FC: return voice.freq_count >> frequency_shift;
    case START_HIGH: return voice.loop_start >> high_word_shift;
    case START_LOW: return voice.loop_start >> low_word_shift;
    case END_HIGH: return voice.loop_end >> high_word_shift;
    case END_LOW: return voice.loop_end >> low_word_shift;
    case K2: return voice.k2.value;
    case K1: return voice.k1.value;
    case LVOL: return voice.left_vol.value;
    case RVOL: return voice.right_vol.value;
    case ACCUM_HIGH: return voice.accum >> high_word_shift;
    case ACCUM_LOW: return voice.accum >> low_word_shift;
    default: return 0;
    }
}

void write_second_page(Voice& voice, u32 reg, WordWrite word) {
    if (reg == CONTROL) return write_control(voice, word);
    if (reg > LAST_FILTER) return;
    i32& value = voice.filter[reg - FIRST_FILTER];
    word.into(value, 0xffff);
    // The sign is in the high byte, so only a write to that byte extends it: 0x8000 becomes
    // -32768. A write to the low byte alone leaves the upper bits as they were.
    if (word.high) value = i16(value);
}

// Programs read the sample ROM through the first filter stage of a stopped voice.
u32 read_second_page(ES5506Chip& chip, u32 reg) {
    if (reg > LAST_FILTER) return 0;
    Voice& voice = chip.voice();
    const SampleRom rom = chip.banks[voice.bank()];
    // The word fetched replaces the value in the filter stage, so this read changes the voice. A
    // running voice, or one whose bank is empty, just gives its filter value.
    if (reg - FIRST_FILTER == Voice::O1N1 && voice.is_stopped() && rom.size() > 0)
        voice.filter[Voice::O1N1] = rom.signed_word(voice.word_address());
    return voice.filter[reg - FIRST_FILTER];
}

void write(ES5506Chip& chip, u32 reg, WordWrite word) {
    if (reg == PAGE) {
        // The page number fits in the low byte, so a write to the high byte alone must not change
        // it.
        if (word.low) chip.set_page(word.data);
    } else if (reg == ACTV) {
        if (word.low) chip.set_active_voices(word.data);
    } else if (chip.page() == Page::first) {
        write_first_page(chip, reg, word);
    } else if (chip.page() == Page::second) {
        write_second_page(chip.voice(), reg, word);
    } else if (reg == MODE) {
        chip.mode = bits(word.data, 0, 3);
    }
}

// The order of the tests matters: the page register reads everywhere, then the global page answers
// for itself, and only the voice pages go further.
u32 read(ES5506Chip& chip, u32 reg) {
    if (reg == PAGE) return chip.current_page;
    if (chip.page() == Page::global) return reg == MODE ? chip.mode : reg == PORT ? chip.port() : 0;
    if (reg == CONTROL) return read_control(chip);
    if (reg == ACTV) return chip.active_voices;
    return chip.page() == Page::first ? read_first_page(chip.voice(), reg)
                                      : read_second_page(chip, reg);
}

}  // namespace es5505

bool ES5506_sh_start(const SoundSlot& slot) {
    return start_chips(sound_type_name(slot), sound_interface<ES5506Interface>(slot), low_mask(32));
}

bool ES5505_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<ES5505Interface>(slot);
    // The shared code takes the larger structure, whose arrays must have room for all the entries
    // copied here. Only the first two regions are filled.
    ES5506Interface widened{.num = interface.num};
    std::ranges::copy(interface.baseclock, widened.baseclock);
    std::ranges::copy(interface.region0, widened.region0);
    std::ranges::copy(interface.region1, widened.region1);
    std::ranges::copy(interface.mixing_level, widened.mixing_level);
    std::ranges::copy(interface.read_port, widened.read_port);
    return start_chips(sound_type_name(slot), widened, low_mask(31));
}

}  // namespace

// Both kinds of chip live in the same set, so stopping either kind clears it.
extern const SoundTypeInfo sound_type_es5505{
    .id = SOUND_ES5505,
    .name = "ES5505",
    .chip_count = interface_field<&ES5505Interface::num>,
    .chip_clock = interface_field<&ES5505Interface::baseclock>,
    .start = ES5505_sh_start,
    .stop = [] { chips.clear(); },
};

extern const SoundTypeInfo sound_type_es5506{
    .id = SOUND_ES5506,
    .name = "ES5506",
    .chip_count = interface_field<&ES5506Interface::num>,
    .chip_clock = interface_field<&ES5506Interface::baseclock>,
    .start = ES5506_sh_start,
    .stop = [] { chips.clear(); },
};

u16 ES5505_reg_read(int number, u32 offset) {
    ES5506Chip& chip = chips[number];
    // Playing may change what is about to be read, such as the position or a pending interrupt, so
    // it has to reach the present first.
    chip.stream.catch_up();
    return u16(es5505::read(chip, offset));
}

void ES5505_reg_write(int number, u32 offset, u16 data, u16 mem_mask) {
    ES5506Chip& chip = chips[number];
    chip.stream.catch_up();
    es5505::write(chip, offset,
                  {data, accessing_low_byte(mem_mask), accessing_high_byte(mem_mask)});
    chip.end_unheard_voice();
}

// A register is read with its first byte, and written with its last.
u8 ES5506_reg_read(int number, u32 offset) {
    ES5506Chip& chip = chips[number];
    // The other three bytes come from the latch, so all four belong to one moment even if the
    // voice has moved on, and a pending interrupt is cleared only once.
    if (offset % 4 == 0) {
        chip.stream.catch_up();
        chip.read_latch = es5506::read(chip, offset / 4);
    }
    // The highest byte comes first: offset 9 is the second byte of register 2 and gives bits 16 to
    // 23.
    return u8(chip.read_latch >> (24 - offset % 4 * 8));
}

void ES5506_reg_write(int number, u32 offset, u8 data) {
    ES5506Chip& chip = chips[number];
    chip.write_latch = with_bits(chip.write_latch, 24 - offset % 4 * 8, 8, data);
    if (offset % 4 != 3) return;
    chip.stream.catch_up();
    // The latch starts again from 0, so bytes that the next write leaves out count as 0.
    es5506::write(chip, offset / 4, std::exchange(chip.write_latch, 0));
    chip.end_unheard_voice();
}

void ES5506_set_voice_bank(int number, u32 voice, u32 bank) {
    ES5506Chip& chip = chips[number];
    // Voice numbers of 32 and above are ignored.
    if (voice < chip.voices.size()) chip.voices[voice].exbank = bank;
}

}  // namespace vesk
