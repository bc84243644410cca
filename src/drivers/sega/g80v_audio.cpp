// The sound boards of Sega's G80 vector games. The speech board holds sixteen phrase numbers and
// plays them one after another on channel 0; the effects boards start and stop recordings on the
// other channels. A port bit triggers when it is 0.
#include "drivers/sega/g80v_audio.h"

namespace vesk::sega {
namespace {

// Also the modulus of the read position, so the queue is a ring.
constexpr int queue_length = 16;
constexpr int speech_channel = 0;
// Must be a number that no recording has; 0 will not do, as it is the first recording.
constexpr int free_entry = -1;

// Saved state shared by the port handlers, which run when the Z80 writes, and the board updates.
// Phrases lie without gaps from speech_queue_pos onward, so a free entry at that position means
// that the queue is empty.
struct {
    // The initial zeros are valid recording numbers, not free entries, so the queue has to be
    // filled with free_entry before speech_update looks at it.
    int speech_queue[queue_length]{};
    u8 speech_queue_pos = 0;
    bool tacscan_ship_sound = false;
} sound;

bool samples_loaded() { return Machine->loaded_samples != nullptr; }

// False as well when no recordings are loaded at all, so callers need no separate check.
bool sample_present(int number) {
    return samples_loaded() && Machine->loaded_samples->find(number) != nullptr;
}

bool speech_start(const SoundSlot&) {
    std::ranges::fill(sound.speech_queue, free_entry);
    return true;
}

// Once a frame: the next phrase starts when the last one has ended.
void speech_update() {
    int& entry = wrapped(sound.speech_queue, sound.speech_queue_pos);
    // While a phrase plays, the next stays queued. The entry is released as its playback starts,
    // not as it ends.
    if (sample_playing(speech_channel) || entry == free_entry) return;
    sample_start(speech_channel, entry, false);
    entry = free_entry;
    // Moves on only after an entry has been played, which keeps the position on the oldest waiting
    // phrase; after 15 comes 0.
    sound.speech_queue_pos = u8((sound.speech_queue_pos + 1) % queue_length);
}

bool tacscan_start(const SoundSlot&) {
    sound.tacscan_ship_sound = false;
    return true;
}

// The ship's engine loops on once the sound that starts it has ended.
void tacscan_update() {
    constexpr int engine_channel = 5;
    // Command 64 plays recording 0 once on this channel and sets the flag. When it ends, recording
    // 1 starts as a loop, and from then on the channel is busy, so the loop is not started again.
    if (sound.tacscan_ship_sound && !sample_playing(engine_channel)) {
        sample_start(engine_channel, 1, true);
    }
}

void start(int channel, int sample) { sample_start(channel, sample, false); }

// Stops the recording that is still running on the channel before it plays the new one from the
// start.
void restart(int channel, int sample) {
    if (sample_playing(channel)) sample_stop(channel);
    start(channel, sample);
}

// Eliminator's two effect ports; Zektor has the same board with its recordings further on.
template <int First>
void elim_port_a(u8 data) {
    // The recordings are given relative to First, the place of elim1.wav in the game's list of
    // names.
    if (!bit(data, 1)) start(0, First + 0);
    if (!bit(data, 2)) start(1, First + 10);
    if (!bit(data, 3)) start(1, First + 9);
    if (!bit(data, 4)) start(1, First + 8);
    if (!bit(data, 5)) restart(2, First + 1);
    // Two bits lead to one recording; the joint test starts it once even when both are low.
    if (!bit(data, 6) || !bit(data, 7)) restart(3, First + 5);
}

template <int First>
void elim_port_b(u8 data) {
    // The low nibble acts as a level: 0x0e or 0x00 starts the recording, and a value with the four
    // bits high, such as 0xff, stops it.
    if ((data & 0x0f) != 0x0f) {
        start(4, First + 6);
    } else {
        sample_stop(4);
    }
    if (!bit(data, 4)) start(5, First + 2);
    if (!bit(data, 5)) start(6, First + 3);
    if (!bit(data, 6)) start(7, First + 7);
    if (!bit(data, 7)) start(7, First + 4);
}

constexpr int zektor_effects = 19;

// A command byte and what it plays where.
struct Command {
    u8 command;
    u8 channel;
    u8 sample;
};

// Channel 0 stays out of the table because the speech plays there. Recordings count from 0 after
// the starred name: command 8 plays number 23, trek1.wav, the first after 23 phrases.
constexpr Command startrek_commands[] = {
    {4, 3, 42},  {6, 3, 43},  {8, 1, 23},  {10, 1, 24}, {12, 4, 44}, {14, 1, 25}, {16, 2, 26},
    {17, 1, 33}, {18, 2, 27}, {20, 2, 28}, {22, 2, 29}, {24, 4, 45}, {25, 4, 46}, {26, 2, 30},
    {28, 1, 31}, {30, 1, 32}, {34, 2, 34}, {36, 3, 35}, {37, 3, 36}, {38, 1, 37}, {39, 1, 38},
    {40, 1, 39}, {41, 1, 40}, {42, 1, 50}, {43, 1, 49}, {44, 5, 47}, {45, 5, 48}, {46, 2, 41},
};

// Several commands may name the same recording, as 97 to 99 do. Commands 16 and 64 have further
// effects in tacscan_audio_w.
constexpr Command tacscan_commands[] = {
    {9, 1, 12},  {11, 7, 18},  {16, 5, 2},   {24, 1, 3},   {28, 9, 20}, {32, 1, 4},  {40, 1, 5},
    {44, 8, 21}, {54, 8, 13},  {55, 8, 19},  {59, 8, 14},  {61, 8, 15}, {62, 8, 16}, {63, 8, 17},
    {64, 5, 0},  {72, 2, 6},   {80, 3, 7},   {81, 3, 8},   {84, 3, 9},  {97, 4, 10}, {98, 4, 10},
    {99, 4, 10}, {108, 2, 11}, {109, 2, 11}, {110, 2, 11},
};

// Returns null for a byte that is not listed. The pointer leads into the caller's table, so that
// has to outlive it; both tables here are static.
const Command* find_command(std::span<const Command> commands, u8 data) {
    const auto found = std::ranges::find(commands, data, &Command::command);
    return found == commands.end() ? nullptr : &*found;
}

// clang-format off
constexpr const char* spacfury_names[] = {
    "*spacfury",
    "sf01.wav", "sf02.wav", "sf03.wav", "sf04.wav", "sf05.wav", "sf06.wav", "sf07.wav",
    "sf08.wav", "sf09.wav", "sf0a.wav", "sf0b.wav", "sf0c.wav", "sf0d.wav", "sf0e.wav",
    "sf0f.wav", "sf10.wav", "sf11.wav", "sf12.wav", "sf13.wav", "sf14.wav", "sf15.wav",
    "sfury1.wav", "sfury2.wav", "sfury3.wav", "sfury4.wav", "sfury5.wav", "sfury6.wav",
    "sfury7.wav", "sfury8.wav", "sfury9.wav", "sfury10.wav",
};

// The order is the numbering: phrases first, then the effects from zektor_effects on.
constexpr const char* zektor_names[] = {
    "*zektor",
    "zk01.wav", "zk02.wav", "zk03.wav", "zk04.wav", "zk05.wav", "zk06.wav", "zk07.wav",
    "zk08.wav", "zk09.wav", "zk0a.wav", "zk0b.wav", "zk0c.wav", "zk0d.wav", "zk0e.wav",
    "zk0f.wav", "zk10.wav", "zk11.wav", "zk12.wav", "zk13.wav",
    "elim1.wav", "elim2.wav", "elim3.wav", "elim4.wav", "elim5.wav", "elim6.wav",
    "elim7.wav", "elim8.wav", "elim9.wav", "elim10.wav", "elim11.wav",
};

constexpr const char* tacscan_names[] = {
    "*tacscan",
    "01.wav", "02.wav", "03.wav", "plaser.wav", "pexpl.wav", "pship.wav", "tunnelh.wav",
    "sthrust.wav", "slaser.wav", "sexpl.wav", "eshot.wav", "eexpl.wav", "tunnelw.wav",
    "flight1.wav", "flight2.wav", "flight3.wav", "flight4.wav", "flight5.wav", "formatn.wav",
    "warp.wav", "credit.wav", "1up.wav",
};

constexpr const char* elim2_names[] = {
    "*elim2",
    "elim1.wav", "elim2.wav", "elim3.wav", "elim4.wav", "elim5.wav", "elim6.wav",
    "elim7.wav", "elim8.wav", "elim9.wav", "elim10.wav", "elim11.wav", "elim12.wav",
};

constexpr const char* startrek_names[] = {
    "*startrek",
    "st01.wav", "st02.wav", "st03.wav", "st04.wav", "st05.wav", "st06.wav", "st07.wav",
    "st08.wav", "st09.wav", "st0a.wav", "st0b.wav", "st0c.wav", "st0d.wav", "st0e.wav",
    "st0f.wav", "st10.wav", "st11.wav", "st12.wav", "st13.wav", "st14.wav", "st15.wav",
    "st16.wav", "st17.wav",
    "trek1.wav", "trek2.wav", "trek3.wav", "trek4.wav", "trek5.wav", "trek6.wav",
    "trek7.wav", "trek8.wav", "trek9.wav", "trek10.wav", "trek11.wav", "trek12.wav",
    "trek13.wav", "trek14.wav", "trek15.wav", "trek16.wav", "trek17.wav", "trek18.wav",
    "trek19.wav", "trek20.wav", "trek21.wav", "trek22.wav", "trek23.wav", "trek24.wav",
    "trek25.wav", "trek26.wav", "trek27.wav", "trek28.wav",
};
// clang-format on

}  // namespace

// Start and update form a pair for the one board a machine uses; the update depends on the state
// that its start has reset.
const CustomSoundInterface g80_speech_board{.start = speech_start, .update = speech_update};
const CustomSoundInterface tacscan_sound_board{.start = tacscan_start, .update = tacscan_update};

const SamplesInterface spacfury_samples{9, 25, spacfury_names};
const SamplesInterface zektor_samples{12, 25, zektor_names};
const SamplesInterface tacscan_samples{12, 25, tacscan_names};
const SamplesInterface elim2_samples{8, 25, elim2_names};
const SamplesInterface startrek_samples{10, 25, startrek_names};

void g80v_sound_start() {
    start_state("g80v_sound", sound, sound.speech_queue, sound.speech_queue_pos,
                sound.tacscan_ship_sound);
    // Done here too, so that the queue is empty whichever sound board the game uses.
    std::ranges::fill(sound.speech_queue, free_entry);
}

// Bit 7 marks a phrase command; phrase n is recording n - 1, and 0 is none. A full queue drops it.
void sega_speech_w(u32, u8 data) {
    // 0x81 asks for recording 0 and 0x95 for recording 20; 0x80 gives -1 and is ignored.
    const int phrase = (data & 0x7f) - 1;
    // A recording that is missing is dropped before it takes up a place in the queue.
    if (!bit(data, 7) || phrase < 0 || !sample_present(phrase)) return;
    for (int step = 0; step < queue_length; ++step) {
        // The search begins at the oldest phrase, so the first free entry is the end of the queue
        // and the order is kept. With position 14 and two phrases waiting, the third step reaches
        // index 16, which wraps to 0.
        int& entry = wrapped(sound.speech_queue, sound.speech_queue_pos + u32(step));
        if (entry != free_entry) continue;
        entry = phrase;
        return;
    }
    error_log_printf("*** Queue overflow! queuePtr: %02d\n", sound.speech_queue_pos);
}

// Bit 7 is constant and bit 0 says that channel 0 is playing. Phrases that still wait in the queue
// do not show.
u8 sega_speech_r(u32) { return sample_playing(speech_channel) ? 0x81 : 0x80; }

// The two loops run for as long as their bits are held low, without starting again.
void spacfury_audio_a_w(u32, u8 data) {
    if (!bit(data, 0)) start(1, 21);
    if (!bit(data, 1)) {
        // The program may write the port again with the bit still low for other effects; without
        // this test each such write would start the loop afresh.
        if (!sample_playing(2)) sample_start(2, 22, true);
    } else {
        sample_stop(2);
    }
    if (!bit(data, 2)) {
        if (!sample_playing(3)) sample_start(3, 25, true);
    } else {
        sample_stop(3);
    }
    if (!bit(data, 6)) start(4, 29);
    if (!bit(data, 7)) start(4, 30);
}

void spacfury_audio_b_w(u32, u8 data) {
    if (!samples_loaded()) return;
    if (!bit(data, 0)) start(5, 23);
    if (!bit(data, 1)) restart(6, 24);
    // Bits 2 and 3 play the same recording on the same channel.
    if (!bit(data, 2)) start(7, 27);
    if (!bit(data, 3)) start(7, 27);
    if (!bit(data, 4)) start(7, 26);
    if (!bit(data, 5)) start(8, 28);
}

void elim_audio_a_w(u32, u8 data) { elim_port_a<0>(data); }
void elim_audio_b_w(u32, u8 data) { elim_port_b<0>(data); }
// The effects behave as in Eliminator, with the numbers moved up by 19: bit 1 low plays recording
// 19 in place of 0.
void zektor_audio_a_w(u32, u8 data) { elim_port_a<zektor_effects>(data); }
void zektor_audio_b_w(u32, u8 data) { elim_port_b<zektor_effects>(data); }

void startrek_audio_w(u32, u8 data) {
    // A byte without an entry changes nothing, not even a recording that is playing.
    if (const Command* command = find_command(startrek_commands, data)) {
        start(command->channel, command->sample);
    }
}

// Every command stops its channel first. The engine's start also asks for its loop, and the
// ship's explosion ends both.
void tacscan_audio_w(u32, u8 data) {
    const Command* command = find_command(tacscan_commands, data);
    if (!command) return;
    // The flag must be cleared, or tacscan_update would bring the engine loop back as soon as this
    // recording ends. The loop itself is on channel 5, the channel of this command, and is stopped
    // by the restart below.
    if (data == 16) {
        sample_stop(3);
        sound.tacscan_ship_sound = false;
    }
    // The flag alone plays nothing: the restart below puts recording 0 on channel 5, and
    // tacscan_update waits for its end.
    if (data == 64) sound.tacscan_ship_sound = true;
    restart(command->channel, command->sample);
}

}  // namespace vesk::sega
