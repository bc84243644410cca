/*
 * Plays hand-built ADPCM data through the uPD7759 emulation in a SoundMachine and checks the
 * output, the busy line, the log and the number of bytes asked for. The standalone tests put a
 * table and its samples in a ROM region and start them by number. The slave tests queue bytes in
 * to_send, which the chip's data-request callback hands over one at a time, so send() must come
 * before the port write that sets the requests going. At the end, two rows for the RegisterNoise
 * suite write random values to two chips in either mode.
 */
#include "audio/speech/upd7759.h"

#include <algorithm>

#include "audio/register_noise.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

// Both are 160 kHz / 20, so that every nibble makes one sample.
constexpr int rate = 8000;
// With 0x80 set, a second byte L follows and the block plays L + 4 nibbles, less the last low one
// if that count is even: L = 0 gives 3, L = 1 gives 4.
constexpr u8 counted_block = 0x80 | 19;

// Three nibbles, a byte that is no header, and four more.
const std::vector<u8> two_blocks = {counted_block, 0, 0x77, 0xf7, 0x00,
                                    counted_block, 1, 0x12, 0x39};

// The state goes 0, 3, 6, 9, 8, 8, 8.
const std::vector<int> two_blocks_decoded = {10, 29, -4, 2, 10, 23, 19};

// Skips the silence before the first nonzero sample, then keeps zeros too, up to count values.
// Data whose first decoded value is 0 would lose it here.
std::vector<int> decoded(const Waveform& wave, size_t count) {
    std::vector<int> signal;
    for (const i16 sample : wave.samples) {
        if ((sample != 0 || !signal.empty()) && signal.size() < count)
            signal.push_back(sample / 128);
    }
    return signal;
}

// The 0 goes first so that the 1 is a rising edge even if an earlier start left the line high.
void start_sample(u8 number) {
    UPD7759_port_0_w(0, number);
    UPD7759_start_0_w(0, 0);
    UPD7759_start_0_w(0, 1);
}

constexpr UPD7759Interface standalone{1, {100}, {REGION_TYPE_SOUND1}, UPD7759_MODE_STANDALONE};

// In the second bank: sample 0 is the two blocks, and sample 1 a block that the ROM cuts short.
void add_rom(SoundMachine& machine) {
    const std::span<u8> bank = machine.add_region(REGION_TYPE_SOUND1, 0x140).subspan(0x100);
    // The starts are in words, high byte first: 0x08 is byte 0x10 of the bank and 0x10 is byte
    // 0x20.
    std::ranges::copy(std::array{1, 0x5a, 0xa5, 0x69, 0x55, 0, 0x08, 0, 0x10}, bank.begin());
    std::ranges::copy(two_blocks, bank.begin() + 0x10);
    // This header calls for 128 data bytes, and only 31 are left in the 0x40-byte bank.
    bank[0x20] = 0x40;
    machine.start();
    UPD7759_set_bank_base(0, 0x100);
}

TEST(UPD7759, PlaysTheBlocksOfASampleOnARisingStart) {
    SoundMachine machine(standalone, rate);
    add_rom(machine);
    start_sample(0);
    EXPECT_EQ(UPD7759_busy_0_r(0), 0);
    const Waveform wave = machine.record_frames(1).left;
    EXPECT_EQ(decoded(wave, 7), two_blocks_decoded);
    // The seven nibbles fill samples 0 to 6, so this is the first one after the block.
    EXPECT_EQ(wave.samples[7], 0);
    EXPECT_EQ(UPD7759_busy_0_r(0), 1);

    // The line is already high, so there is no edge and nothing starts.
    UPD7759_start_0_w(0, 1);
    EXPECT_EQ(UPD7759_busy_0_r(0), 1);
    start_sample(0);
    UPD7759_reset_0_w(0, 0);
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());
}

TEST(UPD7759, RefusesWhatIsNotThere) {
    SoundMachine machine(standalone, rate);
    add_rom(machine);
    LogCapture log;
    // Sample 1 is refused without a message, sample 2 with one, as the exact log text below shows.
    for (const u8 number : {1, 2}) {
        start_sample(number);
        EXPECT_EQ(UPD7759_busy_r(0), 1);
    }
    EXPECT_EQ(UPD7759_busy_r(1), 0);
    EXPECT_EQ(log.text(),
              "UPD7759.0: Sample number 2 is higher than rom sample number (1)\n"
              "UPD7759_busy_r() called with channel = 1, but only 1 channels allocated\n");
}

TEST(UPD7759, IsNeverBusyForLongWithSoundOff) {
    SoundMachine machine(standalone, SoundMachine::sound_off);
    add_rom(machine);
    start_sample(0);
    EXPECT_EQ(UPD7759_busy_r(0), 1);
}

// The queue is at namespace scope because the callback below captures nothing.
std::vector<u8> to_send;
size_t sent = 0;

constexpr UPD7759Interface slave{.num = 1, .volume = {100}, .drq_callback = {[](int chip) {
                                                                // Once the queue is empty a request goes unanswered,
                                                                // and the chip has to wait. The index moves on
                                                                // before the port write runs, so a request made
                                                                // during that write would get the next byte.
                                                                if (sent < to_send.size())
                                                                    UPD7759_port_w(chip,
                                                                                   to_send[sent++]);
                                                            }}};

void send(std::vector<u8> bytes) {
    to_send = std::move(bytes);
    sent = 0;
}

TEST(UPD7759, AsASlaveHoldsItsLevelUntilTheDataGoesOnOrEnds) {
    SoundMachine machine(slave, rate);
    machine.start();
    send(two_blocks);
    // This byte only sets the requests going: it is not counted in sent, nor played as a header.
    UPD7759_port_w(0, 0x40);
    const Waveform wave = machine.record_frames(1).left;
    EXPECT_EQ(decoded(wave, 7), two_blocks_decoded);
    EXPECT_EQ(wave.samples.back(), 19 * 128);
    EXPECT_EQ(UPD7759_busy_r(0), 0);

    send({0xff, 0xff});
    EXPECT_EQ(machine.record_frames(1).left.samples.back(), 0);
    EXPECT_EQ(UPD7759_busy_r(0), 1);
}

TEST(UPD7759, AsASlaveAsksForNoMoreThanItHasRoomFor) {
    // Ten blocks of a header and 128 data bytes are 2560 nibbles, or 0.32 s at 8 kHz.
    std::vector<u8> blocks(10 * 129, 0x40 | 19);
    blocks.insert(blocks.end(), 2, 0xff);
    for (const int output_rate : {rate, SoundMachine::sound_off}) {
        SoundMachine machine(slave, output_rate);
        machine.start();
        send(blocks);
        UPD7759_port_w(0, 0);
        machine.run_for(0.016);
        // With sound on, the requests stop at four blocks, 516 bytes, before the first has played
        // out. With it off, nothing holds them back and 640 bytes go in 16 ms.
        EXPECT_NEAR(sent, output_rate ? 4 * 129 : 640, 1);
        machine.run_for(0.29);
        // After 0.306 s the last block is still playing; the next 0.04 s takes it past 0.32 s.
        EXPECT_EQ(UPD7759_busy_r(0), output_rate ? 0 : 1);
        machine.run_for(0.04);
        EXPECT_EQ(UPD7759_busy_r(0), 1);
        EXPECT_EQ(sent, blocks.size());
    }
}

// Only a second 0xff ends the data, blocks between the two or not: the chip asks for nothing
// more, plays out what it holds and falls silent. A block of 256 nibbles, a 7 and then 0s, holds
// the signal at 10 throughout; one of 0s alone keeps it there.
TEST(UPD7759, AsASlaveEndsAtTheSecondEndByte) {
    std::vector<u8> sevens(129, 0x00), zeros(129, 0x00);
    sevens[0] = zeros[0] = 0x40 | 19;
    sevens[1] = 0x70;
    const auto join = [](std::initializer_list<std::vector<u8>> parts) {
        std::vector<u8> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        const char* what;
        std::vector<u8> bytes;
        size_t asked_for;
        i64 nibble_outputs;
    } cases[] = {
        {"a 0xff before the blocks, the next after them",
         join({{0xff}, sevens, zeros, {0xff, 0xff}}), 260, 512},
        {"the second 0xff ends it", join({sevens, {0xff, 0xff}, zeros}), 131, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMachine machine(slave, rate);
        machine.start();
        send(c.bytes);
        UPD7759_port_w(0, 0x40);
        const Waveform heard = machine.record(0.2).left;
        EXPECT_EQ(sent, c.asked_for);
        EXPECT_EQ(std::ranges::count(heard.samples, 10 * 128), c.nibble_outputs);
        // Together the two counts must cover the whole recording, so no other level may appear.
        EXPECT_EQ(std::ranges::count(heard.samples, 0) + c.nibble_outputs,
                  i64(heard.samples.size()));
        EXPECT_EQ(UPD7759_busy_r(0), 1);
    }
}

// The mode is a template parameter so that the describe lambda can use it without a capture.
template <UPD7759Mode Mode>
constexpr NoiseRow noise_row{
    .describe =
        [](SoundMachine& machine) {
            machine.add_sound(UPD7759Interface{2, {50, 50}, {REGION_TYPE_SOUND1}, Mode});
            machine.add_region(REGION_TYPE_SOUND1, 0x18000);
        },
    .poke =
        [](Noise& noise) {
            // Chip 2 does not exist, so calls for a missing chip are tried as well.
            const int chip = int(noise.below(3));
            UPD7759_port_w(chip, u8(noise.next()));
            UPD7759_start_w(chip, u8(noise.below(2)));
            UPD7759_reset_w(chip, u8(noise.next()));
            // Bases reach past the 0x18000-byte region, so empty banks come up too.
            if (noise.below(50) == 0) UPD7759_set_bank_base(chip, noise.below(0x1a000));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(UPD7759, RegisterNoise,
                         testing::Values(noise_row<UPD7759_MODE_STANDALONE>,
                                         noise_row<UPD7759_MODE_SLAVE>));

}  // namespace
}  // namespace vesk
