// The Cinematronics and Vectorbeam vector games: the Cinematronics CPU draws every line on the
// monitor itself. Most boards sound from recordings that an eight-bit port chooses, some through a
// serial shift register on the sound board; Demon has a Z80 sound board fed through a queue.
#include <algorithm>

#include "audio/pcm/samples.h"
#include "audio/psg/ay8910.h"
#include "cpu/ccpu/ccpu.h"
#include "cpu/z80/daisy_chain.h"
#include "devices/z80ctc.h"
#include "drivers/driver.h"
#include "video/cinemat_vector.h"
#include "video/vector.h"

namespace vesk {
namespace {

// The index follows the order of the mdesc_add_cpu calls in construct_demon: the main CPU is added
// first and so is 0, the Z80 comes second.
constexpr int sound_cpu = 1;
constexpr u8 decoded_bits = 0x9f;  // bits 5 and 6 reach no sound
// Equal read and write indexes mean an empty queue, so at most nine commands can wait in the ten
// slots.
constexpr u32 demon_queue_length = 10;

// The bits of the sound port in a write: which changed, and what they are now.
struct PortChange {
    // Both fields are already masked with decoded_bits, so bits 5 and 6 read as 0 here.
    u8 bits;
    u8 changed;

    // The decoders work on edges. With the port going from 0xff to 0xfe, changed is 0x01, so
    // falls(0) holds and rises(0) does not. A write that repeats a bit's level starts nothing for
    // that bit.
    bool changes(int n) const { return bit(changed, n); }
    bool falls(int n) const { return changes(n) && !bit(bits, n); }
    bool rises(int n) const { return changes(n) && bit(bits, n); }
};

using SoundDecoder = void (*)(PortChange change);

// Chosen by the game's init; not part of the state.
SoundDecoder cinemat_sound_handler = nullptr;

// Every field here is also handed to start_state in cinemat_machine_start. A field added to one
// list belongs in the other too.
struct {
    // The idle level of the low byte is high, so the first write that clears a bit counts as a
    // falling edge.
    u16 cinemat_sound_port = 0xff;
    u32 cinemat_shift = 0xffff;  // the sound board's serial register
    // The register as it stood at the previous latch. XOR with the present register gives the bits
    // that differ between two latches, however many shifts came between them.
    u32 cinemat_last_shift = 0xffff;
    // Solar Quest latches the same register on two port bits, and each latch needs its own earlier
    // value to compare with.
    u32 cinemat_last_shift2 = 0xffff;
    // 0x20000 lies above the highest target that starcas_drone computes (0x1f000), so after a
    // reset the drone first glides down.
    int cinemat_sample_freq = 0x20000;
    int cinemat_last_frame = 0;
    u8 background = 0;  // Rip Off's background sound
    // The volume that solarq_thrust moves towards: 0xff while the thrust is on, 0 while it fades
    // out. The field below it is the volume reached so far.
    int target_volume = 0;
    int volume = 0;
    u8 gear = 0xe0;  // Speed Freak's shifter
    u8 wheel = 0;
    int steering = 0;
    int steering_frame = -1;
    u8 demon_fifo[demon_queue_length] = {};
    u8 demon_fifo_wr = 0;
    u8 demon_fifo_rd = 0;
} board;

void cinemat_machine_start() {
    start_state("cinemat", board, board.cinemat_sound_port, board.cinemat_shift,
                board.cinemat_last_shift, board.cinemat_last_shift2, board.cinemat_sample_freq,
                board.cinemat_last_frame, board.background, board.target_volume, board.volume,
                board.gear, board.wheel, board.steering, board.steering_frame, board.demon_fifo,
                board.demon_fifo_wr, board.demon_fifo_rd);
}

// Shared by every machine, since construct_base installs it. The port's own value is not touched,
// so the next write is compared with the last one made before the reset.
void cinemat_sound_reset() {
    board.cinemat_shift = board.cinemat_last_shift = board.cinemat_last_shift2 = 0xffff;
    board.cinemat_sample_freq = 0x20000;
    board.cinemat_last_frame = 0;
}

// Once in a frame, for what the decoders adjust gradually.
bool new_frame() {
    const int frame = cpu_frame_number();
    // A true answer uses the frame up: a second call in the same frame gets false. A decoder
    // should therefore ask once, and after its other conditions. As decoders run from port writes,
    // a frame without a changed sound bit makes no step.
    if (frame == board.cinemat_last_frame) return false;
    board.cinemat_last_frame = frame;
    return true;
}

// --- The sound port ------------------------------------------------------------------------------

void cinemat_sound_port_w(u32, u16 data, u16 mem_mask) {
    // Start from the old value, so that a write to one byte of the word leaves the other byte as
    // it was.
    u16 value = board.cinemat_sound_port;
    combine_data(value, data, mem_mask);
    // The comparison needs the old port value, so this comes before the store at the end. From
    // 0xff to 0xdf only bit 5 differs, the mask leaves 0, and no decoder runs, yet the port still
    // keeps the new value.
    const u8 changed = u8((value ^ board.cinemat_sound_port) & decoded_bits);
    // Games without a decoder still need the store below: the port can be read back, and
    // boxingb_dial_r looks at its bit 7.
    if (changed != 0 && cinemat_sound_handler != nullptr)
        cinemat_sound_handler({u8(value & decoded_bits), changed});
    board.cinemat_sound_port = value;
}

u16 cinemat_sound_port_r(u32, u16) { return board.cinemat_sound_port; }

// A bit shifts in as the clock bit falls.
void clock_shift(PortChange change, int clock, int data) {
    // The data bit comes from the same write as the clock's fall. It enters at bit 0 and pushes
    // older bits up, so 0xffff with a 0 shifted in becomes 0xfffe, and the bit sent last is bit 0.
    // Decoders call this before testing their latch, so a write that drops both clock and latch
    // includes the new bit.
    if (change.falls(clock))
        board.cinemat_shift = (board.cinemat_shift << 1 | bit(change.bits, data)) & 0xffff;
}

// --- Space Wars ----------------------------------------------------------------------------------

void spacewar_sound(PortChange change) {
    // Explosion and shot each have two recordings, and one is drawn at random: samples 0 or 6
    // here, 1 or 7 for the shot.
    if (change.rises(0)) sample_start(0, machine_noise.below(2) ? 6 : 0, false);
    if (change.rises(1)) sample_start(1, machine_noise.below(2) ? 7 : 1, false);
    // Port bit n drives channel n + 1, which loops the sample of the same number: bit 2 gives
    // thrust1.wav on channel 3.
    for (const int n : {2, 3}) {  // the two thrusts, sounding while their bits are clear
        if (!change.changes(n)) continue;
        if (bit(change.bits, n)) {
            sample_stop(n + 1);
        } else {
            sample_start(n + 1, n + 1, true);
        }
    }
    if (change.falls(4)) sample_start(2, 2, true);
    // This comes last so that shots, explosions or thrusts started by the same write are silenced
    // as well. The pop takes over channel 2 from the idle loop, which is why that channel is not
    // in the list.
    if (change.rises(4)) {
        for (const int channel : {0, 1, 3, 4}) sample_stop(channel);
        sample_start(2, 5, false);
    }
}

// --- Star Castle ---------------------------------------------------------------------------------

void starcas_drone(u32 shift) {
    // Bits 5 to 7 of the register choose one of eight pitches between 0x10000 and 0x1f000. Bit 5
    // adds 4 steps of 4096, bit 6 adds 10 and bit 7 adds 1: with bit 6 alone the target is 10 *
    // 4096 + 65536 = 106496.
    const int target = int(
        (((shift >> 5) & 3) << 2 | ((shift >> 6) & 1) << 1 | ((shift >> 7) & 1)) * 4096 + 0x10000);
    // The steps are not clamped, and both tests can apply in one call. From 100 above the target
    // the pitch drops to 200 below and rises back onto it; from 50 above it ends 50 below. Near
    // the target it therefore hovers within 200 of it.
    if (target < board.cinemat_sample_freq) board.cinemat_sample_freq -= 300;
    if (board.cinemat_sample_freq < target) board.cinemat_sample_freq += 200;
    sample_set_freq(4, board.cinemat_sample_freq);
}

void starcas_sound(PortChange change) {
    // Port bit 4 clocks the register, bit 7 is its data, and the fall of bit 0 latches it.
    clock_shift(change, 4, 7);
    if (change.falls(0)) {
        const u32 shift = board.cinemat_shift, latched = shift ^ board.cinemat_last_shift;
        if (bit(latched, 0) && !bit(shift, 0)) sample_start(2, 2, false);
        if (bit(latched, 1) && !bit(shift, 1)) sample_start(5, 5, false);
        // The three loops differ in polarity: channel 6 sounds while its register bit is set,
        // channels 7 and 4 while theirs are clear.
        if (bit(latched, 2)) bit(shift, 2) ? sample_start(6, 6, true) : sample_stop(6);
        if (bit(latched, 3)) bit(shift, 3) ? sample_stop(7) : sample_start(7, 7, true);
        if (bit(latched, 4)) bit(shift, 4) ? sample_stop(4) : sample_start(4, 4, true);
        // The register may be latched several times in a frame; the pitch moves on the first of
        // them, which keeps the glide's speed independent of how often the program writes.
        if (new_frame()) starcas_drone(shift);
        board.cinemat_last_shift = shift;
    }
    // These three sounds hang directly on port bits and do not pass through the register.
    if (change.falls(3)) sample_start(3, 3, false);
    if (change.falls(2)) sample_start(1, 1, false);
    if (change.falls(1)) sample_start(0, 0, false);
}

// --- Rip Off -------------------------------------------------------------------------------------

void ripoff_sound(PortChange change) {
    // Here bit 1 is the clock, bit 0 the data and bit 2 the latch.
    clock_shift(change, 1, 0);
    if (change.falls(2)) {
        const u32 shift = board.cinemat_shift;
        u32 latched = shift ^ board.cinemat_last_shift;
        // The register holds the background's number with its bits reversed: bit 0 counts 4, bit 1
        // counts 2 and bit 2 counts 1. Low bits 001 give 4, hence sample 5 + 4 = 9, bg5.wav.
        const u8 background = u8((shift & 1) << 2 | (shift & 2) | (shift & 4) >> 2);
        if (background != board.background) {
            sample_stop(4);
            board.background = background;
            // Mark bit 3 as changed even if it is not. Without this, a new number with bit 3 still
            // clear would leave the old background playing.
            latched |= 0x08;
        }
        if (bit(latched, 3)) {
            bit(shift, 3) ? sample_stop(5) : sample_start(5, 5 + (board.background & 7), true);
        }
        if (bit(latched, 4) && !bit(shift, 4)) sample_start(2, 2, false);
        if (bit(latched, 5)) bit(shift, 5) ? sample_stop(1) : sample_start(1, 1, true);
        board.cinemat_last_shift = shift;
    }
    if (change.falls(3)) sample_start(4, 4, false);
    if (change.falls(4)) sample_start(0, 0, false);
    if (change.falls(7)) sample_start(3, 3, false);
}

// --- Warrior -------------------------------------------------------------------------------------

void warrior_sound(PortChange change) {
    // This board has no shift register. Each port bit has its own sound: bits 2 to 4 start a
    // recording once as they fall, bits 0 and 1 loop a hum while they are clear.
    if (change.falls(4)) sample_start(0, 0, false);
    if (change.falls(3)) sample_start(3, 3, false);
    if (change.falls(2)) sample_start(4, 4, false);
    if (change.changes(1)) bit(change.bits, 1) ? sample_stop(2) : sample_start(2, 2, true);
    if (change.changes(0)) bit(change.bits, 0) ? sample_stop(1) : sample_start(1, 1, true);
}

// --- Solar Quest ---------------------------------------------------------------------------------

// Four patterns of the register start the sounds of channel 7.
void solarq_first_latch(u32 shift) {
    // The pattern is examined when bit 0 has gone from 0 to 1 since the previous first latch. All
    // four known patterns have bit 0 set, and latching the same one again does not restart its
    // sound.
    if (bit(shift ^ board.cinemat_last_shift2, 0) && bit(shift, 0)) {
        switch (shift & 0xffff) {
        case 0x7bf3: sample_start(7, 10, false); break;
        case 0x13f3: sample_start(7, 8, false); break;
        case 0xceb3: sample_start(7, 7, false); break;
        case 0xfdf3: sample_start(7, 9, false); break;
        default: error_log_printf("Unknown sound starting with: %x\n", shift & 0xffff); break;
        }
    }
    // Stored even when nothing matched, so that a later rise of bit 0 is still seen.
    board.cinemat_last_shift2 = shift;
}

void solarq_second_latch(u32 shift) {
    const u32 latched = shift ^ board.cinemat_last_shift;
    if (bit(latched, 0) && !bit(shift, 0)) sample_start(0, 0, false);
    if (bit(latched, 1) && !bit(shift, 1)) sample_start(1, 1, false);
    if (bit(latched, 2)) {
        // The thrust starts its loop at volume 0, and switching it off just lowers the target. The
        // sample is stopped by solarq_thrust once the fade has reached 0.
        if (!bit(shift, 2)) {
            board.target_volume = 0xff;
            board.volume = 0;
            sample_start(2, 2, true);
        } else {
            board.target_volume = 0;
        }
    }
    if (bit(latched, 3) && !bit(shift, 3)) sample_start(3, 3, false);
    if (bit(latched, 4) && !bit(shift, 4)) sample_start(4, 4, false);
    if (bit(latched, 5)) bit(shift, 5) ? sample_start(6, 6, true) : sample_stop(6);
    if (bit(latched, 6) && !bit(shift, 6)) sample_start(5, 5, false);
    board.cinemat_last_shift = shift;
}

// The thrust fades in and out by steps of 20 a frame.
void solarq_thrust() {
    // The playing test comes first so that a silent thrust does not use up the frame. If the
    // thrust then starts later in the same frame, its first step can still happen.
    if (!sample_playing(2) || !new_frame()) return;
    const int target = std::clamp(board.target_volume, 0, 0xff);
    // Clamping to the target ends the last step exactly: upwards 0, 20 ... 240, 255 and downwards
    // 255, 235 ... 15, 0, thirteen steps each way.
    if (board.volume > target) board.volume = std::max(board.volume - 20, target);
    if (board.volume < target) board.volume = std::min(board.volume + 20, target);
    // Tested after the step: a thrust that has just started has already been raised from 0 to 20
    // and is not stopped here.
    if (board.volume < 1) {
        sample_stop(2);
    } else {
        sample_set_channel_volume(2, board.volume);
    }
}

void solarq_sound(PortChange change) {
    // Bit 4 is the clock and bit 7 the data, as in Star Castle, but bits 0 and 1 latch separate
    // groups of sounds. The fade runs after them, so it already sees a target set by this write.
    clock_shift(change, 4, 7);
    if (change.falls(0)) solarq_first_latch(board.cinemat_shift);
    if (change.falls(1)) solarq_second_latch(board.cinemat_shift);
    solarq_thrust();
}

// --- Demon ---------------------------------------------------------------------------------------

// The program writes a command's two halves from these places of its code.
bool demon_writes_high_half(u32 pc) {
    // These addresses belong to the one main program loaded here. With a program whose code lies
    // elsewhere, demon_sound_w would queue nothing.
    return pc == 0x0fbc || pc == 0x1fed || pc == 0x2ff1 || pc == 0x3fd3;
}
bool demon_writes_low_half(u32 pc) {
    // Each address is 12 above its partner in demon_writes_high_half.
    return pc == 0x0fc8 || pc == 0x1ff9 || pc == 0x2ffd || pc == 0x3fdf;
}

void demon_sound_w(PortChange change) {
    const u32 pc = activecpu_get_reg(REG_PC);
    u8& entry = wrapped(board.demon_fifo, board.demon_fifo_wr);
    // The high half overwrites whatever the slot held, the low half is then merged in. Halves 5
    // and 3 give 0x28 | 3 = 0x2b.
    if (demon_writes_high_half(pc)) entry = u8((change.bits & 7) << 3);
    if (demon_writes_low_half(pc)) {
        entry |= change.bits & 7;
        // Advancing the index after the low half keeps a half-written command out of the reader's
        // sight.
        board.demon_fifo_wr = u8((board.demon_fifo_wr + 1) % demon_queue_length);
    }
}

u8 demon_fifo_r(u32) {
    // An empty queue answers 0x80 and does not move. Commands have six bits and reach 0x3f at
    // most, so the sound program can tell the two apart by bit 7.
    if (board.demon_fifo_rd % demon_queue_length == board.demon_fifo_wr % demon_queue_length)
        return 0x80;
    const u8 command = wrapped(board.demon_fifo, board.demon_fifo_rd);
    // Reading takes the command out of the queue, so each one is delivered once.
    board.demon_fifo_rd = u8((board.demon_fifo_rd + 1) % demon_queue_length);
    return command;
}

void demon_ctc_irq(int state) {
    // The CTC reports its interrupt state here; the daisy chain turns it into the vector for the
    // Z80, and the line is held until the CPU accepts the interrupt.
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, z80_daisy_vector(0, state));
}

constexpr Z80DaisyList demon_daisy_chain = {{{z80ctc_reset, z80ctc_interrupt, z80ctc_reti, 0}}};

// One clock drives the Z80, the CTC and the three AY-3-8910s.
constexpr int demon_sound_clock = 3'579'545;

void demon_machine_start() {
    cinemat_machine_start();
    z80ctc_config({.clock = {demon_sound_clock}, .intr = {demon_ctc_irq}});
}

// --- Special controls ----------------------------------------------------------------------------

// The wheel turns the code of its steps in the last frame; the shifter holds its gear.
u16 speedfrk_wheel_r(u32, u16) {
    // Indexed by steering + 3: the middle entry stands for a wheel at rest, the outer ones for
    // three or more steps either way.
    constexpr u8 codes[] = {0x0e, 0x06, 0x02, 0x00, 0x03, 0x07, 0x0f};
    const u8 shifter = u8(input_port_read(5) & 0xf0);
    // A top nibble of 0xf0 means that no switch of the shifter is closed, so the last gear stays
    // in force.
    if (shifter != 0xf0) board.gear = shifter;
    // The wheel is sampled on the first read of a frame. Later reads in that frame return the same
    // step instead of a difference of 0.
    if (cpu_frame_number() != board.steering_frame) {
        board.steering_frame = cpu_frame_number();
        const u8 wheel = u8(input_port_read(4));
        // The signed byte difference copes with the dial passing its end: from 0xfe to 0x01 is +3,
        // not -253. Faster turns are cut to 3, the end of the code table.
        board.steering = std::clamp(int(i8(u8(wheel - board.wheel))), -3, 3);
        board.wheel = wheel;
    }
    const u16 inputs = input_port_read(1);
    // The low byte is put together from three sources: bit 7 from input port 1, bits 4 to 6 from
    // the gear, and the low four bits from the wheel's code.
    const u8 gear = u8((board.gear & 0x70) | (inputs & 0x80));
    return u16((inputs & 0xff00) | gear | codes[std::clamp(board.steering, -3, 3) + 3]);
}

// The output latch's bit 7 chooses which half of the dial's byte reaches the top nibble.
u16 boxingb_dial_r(u32, u16) {
    const u16 dial = input_port_read(4);
    // A dial at 0xa5 gives 0x5000 while the bit is set and 0xa000 while it is clear. The program
    // reads the whole byte by writing the sound port between two reads.
    const u16 high = bit(board.cinemat_sound_port, 7) ? u16(dial << 12) : u16((dial & 0xf0) << 8);
    return u16(input_port_read(1) + high);
}

// --- The maps ------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> cinemat_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// Addresses count bytes, so each 16-bit port takes a pair. The sound port is the one row with a
// write handler.
constexpr MapRow<u16> cinemat_ports[] = {
    {0x00, 0x01, in_port_0_word_r,     {}},
    {0x02, 0x03, in_port_1_word_r,     {}},
    {0x04, 0x05, cinemat_sound_port_r, cinemat_sound_port_w},
    {0x06, 0x07, in_port_2_word_r,     {}},
    {0x08, 0x09, in_port_3_word_r,     {}},
};

// The amended row replaces the plain read of input port 1. Both replacement handlers read that
// port themselves, so its other bits still reach the program.
constexpr auto speedfrk_ports = amend_map(cinemat_ports, {{0x02, 0x03, speedfrk_wheel_r, {}}});
constexpr auto boxingb_ports = amend_map(cinemat_ports, {{0x02, 0x03, boxingb_dial_r, {}}});

// The three AY-3-8910s share one layout: read at 1, write at 2, select at 3. Commands have no
// address of their own here; they arrive through port A of the first chip.
constexpr MapRow<u8> demon_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,     HANDLER_ROM},
    {0x3000, 0x33ff, HANDLER_RAM,     HANDLER_RAM},
    {0x4001, 0x4001, AY8910_data_0_r, {}},
    {0x4002, 0x4002, {},              AY8910_data_0_w},
    {0x4003, 0x4003, {},              AY8910_select_0_w},
    {0x5001, 0x5001, AY8910_data_1_r, {}},
    {0x5002, 0x5002, {},              AY8910_data_1_w},
    {0x5003, 0x5003, {},              AY8910_select_1_w},
    {0x6001, 0x6001, AY8910_data_2_r, {}},
    {0x6002, 0x6002, {},              AY8910_data_2_w},
    {0x6003, 0x6003, {},              AY8910_select_2_w},
    {0x7000, 0x7000, {},              HANDLER_NOP},
};

// One CTC answers at both ranges.
constexpr MapRow<u8> demon_sound_io[] = {
    {0x00, 0x03, {}, z80ctc_chip0_w},
    {0x1c, 0x1f, {}, z80ctc_chip0_w},
};
// clang-format on

// --- The machines --------------------------------------------------------------------------------

constexpr const char* spacewar_samples[] = {"*spacewar", "explode1.wav", "fire1.wav",
                                            "idle.wav",  "thrust1.wav",  "thrust2.wav",
                                            "pop.wav",   "explode2.wav", "fire2.wav"};
// The entry with the asterisk names the set and is not counted, so sample 0 is the second entry.
// The decoders use these numbers, which makes the order of each list binding.
constexpr const char* starcas_samples[] = {"*starcas",   "lexplode.wav", "sexplode.wav",
                                           "cfire.wav",  "pfire.wav",    "drone.wav",
                                           "shield.wav", "star.wav",     "thrust.wav"};
// The eight backgrounds must stay together from sample 5 on, since ripoff_sound adds the selected
// number 0 to 7 to 5.
constexpr const char* ripoff_samples[] = {
    "*ripoff",      "efire.wav", "eattack.wav", "bonuslvl.wav", "explosn.wav",
    "shipfire.wav", "bg1.wav",   "bg2.wav",     "bg3.wav",      "bg4.wav",
    "bg5.wav",      "bg6.wav",   "bg7.wav",     "bg8.wav"};
constexpr const char* warrior_samples[] = {"*warrior",    "appear.wav", "bgmhum1.wav",
                                           "bgmhum2.wav", "fall.wav",   "killed.wav"};
constexpr const char* solarq_samples[] = {"*solarq",     "bigexpl.wav", "smexpl.wav", "lthrust.wav",
                                          "slaser.wav",  "pickup.wav",  "nuke1.wav",  "nuke2.wav",
                                          "hypersp.wav", "extra.wav",   "phase.wav",  "efire.wav"};

constexpr int sample_volume = 25;

// Names is taken by reference, so each list has to be an object with static storage, as the arrays
// above are.
template <int Channels, const auto& Names>
constexpr SamplesInterface samples_of{
    .channels = Channels, .volume = sample_volume, .samplenames = Names};

// The visible area's height; all are 1024 wide.
template <int Height>
void construct_base(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_CCPU, 5'000'000)->memory(cinemat_map).ports(cinemat_ports);
    md.machine_start_fn = cinemat_machine_start;
    // The reset and the video's end-of-frame function stay in place for every game; the
    // constructors below replace only what differs.
    md.machine_reset_fn = cinemat_sound_reset;
    mdesc_set_timing(md, 38, 0);
    md.video_flags = VIDEO_VECTOR | VIDEO_MARKS_DIRTY | VIDEO_RGB_DIRECT;
    mdesc_set_screen(md, 400, 300, {0, 1024, 0, Height});
    mdesc_set_palette(md, 0x8100, 0, cinemat_load_artwork);
    mdesc_set_video(md, cinemat_video_start, vector_video_update);
    md.video_eof_fn = cinemat_video_eof;
}

template <int Height, const SamplesInterface& Samples>
void construct_sampled(MachineDescription& md) {
    construct_base<Height>(md);
    mdesc_add_sound(md, "", Samples);
}

constexpr auto construct_cinemat = construct_base<768>;
constexpr auto construct_armora = construct_base<772>;
constexpr auto construct_starcas = construct_sampled<768, samples_of<8, starcas_samples>>;
constexpr auto construct_ripoff = construct_sampled<768, samples_of<8, ripoff_samples>>;
// Five channels are enough, as warrior_sound uses 0 to 4.
constexpr auto construct_warrior = construct_sampled<780, samples_of<5, warrior_samples>>;
constexpr auto construct_solarq = construct_sampled<768, samples_of<8, solarq_samples>>;

// The cabinet with its option buttons below the screen.
void construct_spacewar(MachineDescription& md) {
    construct_sampled<768, samples_of<8, spacewar_samples>>(md);
    // These override what construct_base has set, so they have to follow it.
    md.palette_init_fn = cinemat_panel_load;
    md.video_update_fn = cinemat_panel_video_update;
}

void construct_speedfrk(MachineDescription& md) {
    construct_cinemat(md);
    // The main CPU must already exist with its usual ports, hence the base constructor first.
    mdesc_find_cpu(md, "main")->ports(speedfrk_ports);
}

void construct_boxingb(MachineDescription& md) {
    construct_cinemat(md);
    mdesc_find_cpu(md, "main")->ports(boxingb_ports);
}

constexpr AY8910Interface demon_ay8910{.num = 3,
                                       .baseclock = demon_sound_clock,
                                       .mixing_level = {25, 25, 25},
                                       .portAread = {demon_fifo_r}};

void construct_demon(MachineDescription& md) {
    construct_base<800>(md);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, demon_sound_clock)
        ->memory(demon_sound_map)
        .ports(demon_sound_io)
        .configuration(&demon_daisy_chain);
    // Replaces the start function from the base; demon_machine_start calls the common one itself,
    // so the shared state is still registered.
    md.machine_start_fn = demon_machine_start;
    mdesc_add_sound(md, "", demon_ay8910);
}

// --- The games' inits ----------------------------------------------------------------------------

struct Setup {
    // The defaults describe Barrier and Star Hawk; other games name what differs. The struct is a
    // template argument, so its members must remain public and of types allowed there.
    int jmi = CCPU_JMI_SIGN;
    // This has to agree with the size given to program_roms in the game's record: 4K goes with
    // 0x1000, 8K with 0x2000, 16K with 0x4000 and 32K with 0x8000.
    int memory = CCPU_MEMORY_4K;
    // The monitor setting goes to the CPU, color_mode to the artwork. Each setup below gives both
    // the same value.
    int monitor = CINEMAT_BILEVEL;
    int color_mode = CINEMAT_BILEVEL;
    bool overlay = false;
    bool backdrop = false;
};

// The overlays of Star Castle, Tailgunner, Sundance and Solar Quest come from their files.
template <Setup S, SoundDecoder Sound = nullptr>
void init() {
    ccpu_configure(S.jmi, S.memory, S.monitor);
    // Assigned even when Sound is null, so that a decoder left by a game run earlier does not
    // receive this game's writes.
    cinemat_sound_handler = Sound;
    cinemat_select_artwork(S.color_mode, S.overlay, S.backdrop);
}

void init_spacewar() {
    // Written out instead of using init, because the artwork is not selected here:
    // construct_spacewar installs the panel's own loader and update.
    ccpu_configure(CCPU_JMI_ANALOG, CCPU_MEMORY_4K, CINEMAT_BILEVEL);
    cinemat_sound_handler = spacewar_sound;
}

// Demon's sound program is patched where it would wait for what the board does not give.
void init_demon() {
    init<Setup{.memory = CCPU_MEMORY_16K, .overlay = true}, demon_sound_w>();
    constexpr u8 patch[] = {0xcb, 0x7f, 0xc2, 0x88, 0x00, 0xc3, 0xfd, 0x00};
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
    // The eight bytes replace 0x91 to 0x98 of the sound CPU's region, so the ROM must have been
    // loaded before this runs.
    for (size_t i = 0; i < std::size(patch); ++i) wrapped(rom, u32(0x91 + i)) = patch[i];
}

constexpr auto init_barrier = init<Setup{}>;
constexpr auto init_starcas = init<Setup{.memory = CCPU_MEMORY_8K, .overlay = true}, starcas_sound>;
constexpr auto init_tailg =
    init<Setup{.jmi = CCPU_JMI_ANALOG, .memory = CCPU_MEMORY_8K, .overlay = true}>;
constexpr auto init_ripoff = init<Setup{.memory = CCPU_MEMORY_8K}, ripoff_sound>;
constexpr auto init_speedfrk = init<Setup{.jmi = CCPU_JMI_ANALOG, .memory = CCPU_MEMORY_8K}>;
constexpr auto init_sundance = init<Setup{.memory = CCPU_MEMORY_8K,
                                          .monitor = CINEMAT_16_LEVELS,
                                          .color_mode = CINEMAT_16_LEVELS,
                                          .overlay = true}>;
constexpr auto init_warrior =
    init<Setup{.memory = CCPU_MEMORY_8K, .backdrop = true}, warrior_sound>;
constexpr auto init_armora = init<Setup{.memory = CCPU_MEMORY_16K, .overlay = true}>;
constexpr auto init_solarq =
    init<Setup{.memory = CCPU_MEMORY_16K, .overlay = true, .backdrop = true}, solarq_sound>;
constexpr auto init_wotw =
    init<Setup{.memory = CCPU_MEMORY_16K, .monitor = CINEMAT_COLOR, .color_mode = CINEMAT_COLOR}>;
constexpr auto init_boxingb =
    init<Setup{.memory = CCPU_MEMORY_32K, .monitor = CINEMAT_COLOR, .color_mode = CINEMAT_COLOR}>;

// --- Inputs --------------------------------------------------------------------------------------

// The switches' names are known, but not their bits, nor the inputs' bits:
//   Space Wars     Time, Unknown
//   Barrier        Lives, Demo Sounds, five Unknown
//   Star Hawk      Unknown, Game Time
//   Star Castle    Service Mode, Coinage, Lives, two Unknown
//   Tailgunner     Shield Points, Coinage, three Unknown
//   Rip Off        Service Mode, Scores, Demo Sounds, Coinage, Lives
//   Speed Freak    five Unknown, Extra Time
//   Sundance       three Unknown, Coinage, Language, Time
//   Warrior        four Unknown, Service Mode, two Unknown
//   Armor Attack   Service Mode, Demo Sounds, Coinage, Lives
//   Solar Quest    Service Mode, Bonus Life, Free Play, Coinage, Lives
//   Demon          Free Play, two Unknown, Lives, Coinage, Service Mode
//   War of the Worlds  Service Mode, Free Play, Coinage, Lives, three Unknown
//   Boxing Bugs    Service Mode, Free Play, Demo Sounds, Bonus Life, Lives, Coinage
// clang-format off
constexpr auto cinemat_inputs = join(
    port(unknown_switches<0xff>()),
    port(active_low(0xffff, IPT_UNKNOWN)),
    port(active_low(0xffff, IPT_UNKNOWN)),
    port(active_low(0xffff, IPT_UNKNOWN)));

// A wheel, and a shifter whose gear is the top nibble.
constexpr auto speedfrk_inputs = join(cinemat_inputs,
    port(analog(0xff, IPT_DIAL, {.sensitivity = 100, .key_delta = 1})),
    port(active_low(0xf0, IPT_UNKNOWN)));

// The common inputs occupy ports 0 to 3, so the dial becomes port 4, the number boxingb_dial_r
// reads. Anything inserted before it would shift that number.
constexpr auto boxingb_inputs = join(cinemat_inputs,
    port(analog(0xff, IPT_DIAL, {.sensitivity = 100, .key_delta = 5})));
// clang-format on

// --- ROMs ----------------------------------------------------------------------------------------

// The program fills as much of its space as the board's memory option says.
template <u32 Program>
constexpr auto program_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                   rom_load("cpu1.bin", 0x8000, Program));

// The sound ROM's 0x1000 bytes fill the range that demon_sound_map gives to ROM.
constexpr auto demon_roms = join(program_roms<0x4000>, rom_region(REGION_TYPE_CPU2, 0x10000),
                                 rom_load("cpu2.bin", 0x0000, 0x1000));

// --- The games -----------------------------------------------------------------------------------

constexpr auto cinematronics = "Cinematronics";
constexpr auto vectorbeam = "Vectorbeam";

// No bit of any of these games' coins, buttons or sticks is known, so none can be played.
constexpr u32 unplayable = GAMEFLAG_NOT_WORKING;

// Kept outside the table because clone_of needs the parent record by name for the older set.
constexpr GameRecord starcas{"starcas",
                             "",
                             "1980",
                             "Star Castle (version 3)",
                             cinematronics,
                             construct_starcas,
                             cinemat_inputs,
                             program_roms<0x2000>,
                             ORIENT_ROT0 | unplayable,
                             init_starcas};

// clang-format off
constexpr GameRecord games[] = {
    {"spacewar", "", "1978", "Space Wars", cinematronics, construct_spacewar, cinemat_inputs,
     program_roms<0x1000>, ORIENT_ROT0 | unplayable, init_spacewar},
    {"barrier", "", "1979", "Barrier", vectorbeam, construct_cinemat, cinemat_inputs,
     program_roms<0x1000>, ORIENT_ROT270 | GAMEFLAG_NO_SOUND | unplayable, init_barrier},
    {"starhawk", "", "1981", "Star Hawk", cinematronics, construct_cinemat, cinemat_inputs,
     program_roms<0x1000>, ORIENT_ROT0 | GAMEFLAG_NO_SOUND | unplayable, init_barrier},
    starcas,
    clone_of(starcas, "starcas1", "Star Castle (older)"),
    {"tailg", "", "1979", "Tailgunner", cinematronics, construct_cinemat, cinemat_inputs,
     program_roms<0x2000>, ORIENT_ROT0 | GAMEFLAG_NO_SOUND | unplayable, init_tailg},
    {"ripoff", "", "1979", "Rip Off", cinematronics, construct_ripoff, cinemat_inputs,
     program_roms<0x2000>, ORIENT_ROT0 | unplayable, init_ripoff},
    {"speedfrk", "", "19??", "Speed Freak", vectorbeam, construct_speedfrk, speedfrk_inputs,
     program_roms<0x2000>, ORIENT_ROT0 | GAMEFLAG_NO_SOUND | unplayable, init_speedfrk},
    {"sundance", "", "1979", "Sundance", cinematronics, construct_cinemat, cinemat_inputs,
     program_roms<0x2000>, ORIENT_ROT270 | GAMEFLAG_NOT_WORKING | unplayable, init_sundance},
    {"warrior", "", "1978", "Warrior", vectorbeam, construct_warrior, cinemat_inputs,
     program_roms<0x2000>, ORIENT_ROT0 | unplayable, init_warrior},
    {"armora", "", "1980", "Armor Attack", cinematronics, construct_armora, cinemat_inputs,
     program_roms<0x4000>, ORIENT_ROT0 | GAMEFLAG_NO_SOUND | unplayable, init_armora},
    {"solarq", "", "1981", "Solar Quest", cinematronics, construct_solarq, cinemat_inputs,
     program_roms<0x4000>, ORIENT_FLIP_X | unplayable, init_solarq},
    {"demon", "", "1982", "Demon", "Rock-ola", construct_demon, cinemat_inputs, demon_roms,
     ORIENT_ROT0 | unplayable, init_demon},
    {"wotw", "", "1981", "War of the Worlds", cinematronics, construct_cinemat, cinemat_inputs,
     program_roms<0x4000>, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_NO_SOUND | unplayable,
     init_wotw},
    {"boxingb", "", "1981", "Boxing Bugs", cinematronics, construct_boxingb, boxingb_inputs,
     program_roms<0x8000>, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_NO_SOUND | unplayable,
     init_boxingb},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable cinemat_games{games};

}  // namespace vesk
