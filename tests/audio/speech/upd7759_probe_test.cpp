// The uPD7759's block headers by their bits, and a sample's blocks at the ends of the sample and of
// the 128 KB its table can reach.
#include <algorithm>
#include <vector>

#include "audio/register_noise.h"
#include "audio/speech/upd7759.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

constexpr UPD7759Interface standalone{1, {100}, {REGION_TYPE_SOUND1}, UPD7759_MODE_STANDALONE};

struct Row {
    const char* name;
    u8 sample;              // 0 at 0x100, or 1, the last, at 0x1fff0
    std::vector<u8> bytes;  // from the sample's start
    u32 second = 0x1fff0;   // where sample 1 begins, and so sample 0 ends
    int nibble_outputs;     // outputs for which the block plays
};

// Each block's first nibble is 7 and the rest 0: the signal goes to 10 and stays there, so every
// output while the block plays is 10 x 128. At 8 kHz a rate of 160 kHz / 20 is one output for
// each nibble, 160 kHz / 10 two nibbles to an output, 160 kHz / 5 four.
TEST(Upd7759Probe, EachHeadersBitsAndEachBlockWithinItsSample) {
    const auto block = [](std::vector<u8> header, size_t data_bytes) {
        header.push_back(0x70);
        header.insert(header.end(), data_bytes - 1, 0x00);
        return header;
    };
    const auto then = [](std::vector<u8> a, const std::vector<u8>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Row rows[] = {
        {"0x53: 256 nibbles, n = bits 0-4 + 1 = 20", 0, block({0x53}, 128), 0x1fff0, 256},
        {"0x73: bit 5 is not in n", 0, block({0x73}, 128), 0x1fff0, 256},
        {"0x49: n = 10", 0, block({0x49}, 128), 0x1fff0, 128},
        {"0x44: n = 5", 0, block({0x44}, 128), 0x1fff0, 64},
        {"0x93 with L = 0: (0 + 4) / 2 bytes, the last low nibble not played", 0,
         block({0x93, 0x00}, 2), 0x1fff0, 3},
        {"0xb3 with L = 0x10: bit 5 is not in n either; 19 nibbles", 0, block({0xb3, 0x10}, 10),
         0x1fff0, 19},
        {"0xc0 and 0x3f are no headers, and are passed over", 0,
         then({0xc0, 0x3f}, block({0x93, 0x00}, 2)), 0x1fff0, 3},
        {"two blocks, the second with L = 1: 3 + 4 nibbles", 0,
         then(block({0x93, 0x00}, 2), {0x93, 0x01, 0x00, 0x00}), 0x1fff0, 7},
        {"sample 0 ends where sample 1 begins: a block that ends there plays", 0,
         block({0x93, 0x18}, 14), 0x110, 27},
        {"a block one byte past sample 1's start is not played", 0, block({0x93, 0x1a}, 15), 0x110,
         0},
        {"the last sample ends at 0x20000: a block that ends there plays", 1,
         block({0x93, 0x18}, 14), 0x1fff0, 27},
        {"a block one byte past 0x20000 is not played", 1, block({0x93, 0x1a}, 15), 0x1fff0, 0},
    };
    for (const Row& row : rows) {
        SoundMachine machine(standalone, 8000);
        const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, 0x30000);
        // The table: the last sample's number, the four check bytes, then each sample's start in
        // words, high byte first (0x0080: 0x100).
        std::ranges::copy(std::array<u8, 9>{1, 0x5a, 0xa5, 0x69, 0x55, 0x00, 0x80,
                                            u8(row.second >> 9), u8(row.second >> 1)},
                          rom.begin());
        std::ranges::copy(row.bytes, rom.begin() + (row.sample ? row.second : 0x100));
        machine.start();
        LogCapture log;  // the bytes between samples are no headers
        UPD7759_port_0_w(0, row.sample);
        UPD7759_start_0_w(0, 0);
        UPD7759_start_0_w(0, 1);
        const Waveform heard = machine.record(0.2).left;
        EXPECT_EQ(std::ranges::count(heard.samples, 10 * 128), row.nibble_outputs) << row.name;
        EXPECT_EQ(std::ranges::count(heard.samples, 0) + row.nibble_outputs,
                  i64(heard.samples.size()))
            << row.name;
    }
}

// A bank's base is where the header is looked for and every offset counted from. Each bank of a
// 0x30000-byte ROM at 0x0000 and 0x10000 holds samples 0 and 1, sample 0 one counted block whose
// first nibble is 7: 3 nibbles at 0x0000, 19 at 0x10000. A base at or past the ROM's end leaves an
// empty bank: its header fails, its sample 0 starts and ends where it begins, and it plays silence;
// a base one byte short of the end leaves one byte, a header whose block would run past the ROM:
// not played.
TEST(Upd7759Probe, EachBankBaseUpToAndPastTheRomsEnd) {
    const struct {
        const char* name;
        u32 base;
        u8 sample;
        int nibble_outputs;
        bool header_fails;
    } rows[] = {
        {"the first bank", 0x00000, 0, 3, false},
        {"the second bank", 0x10000, 0, 19, false},
        {"one byte left, a header: its block runs past the ROM", 0x2ffff, 0, 0, true},
        {"the first base past the ROM", 0x30000, 0, 0, true},
        {"far past it", 0xffffffff, 0, 0, true},
        {"past it, sample 1: higher than the empty bank's 0, refused", 0x30000, 1, 0, true},
        {"back to the second bank", 0x10000, 0, 19, false},
    };
    SoundMachine machine(standalone, 8000);
    const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, 0x30000);
    for (const auto& [bank, length] : {std::pair{0x00000, 0x00}, {0x10000, 0x10}}) {
        // Samples 0 and 1 at words 0x10 and 0x18 of the bank (bytes 0x20 and 0x30); sample 0 a
        // block of L + 4 nibbles but its last: L 0 gives 3, L 0x10 19.
        std::ranges::copy(std::array<u8, 9>{1, 0x5a, 0xa5, 0x69, 0x55, 0x00, 0x10, 0x00, 0x18},
                          rom.begin() + bank);
        std::ranges::copy(std::array<u8, 3>{0x93, u8(length), 0x70}, rom.begin() + bank + 0x20);
    }
    rom[0x2ffff] = 0x40;
    machine.start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UPD7759_set_bank_base(0, row.base);
        LogCapture log;
        UPD7759_port_0_w(0, row.sample);
        UPD7759_start_0_w(0, 0);
        UPD7759_start_0_w(0, 1);
        const Waveform heard = machine.record(0.05).left;
        EXPECT_EQ(std::ranges::count(heard.samples, 10 * 128), row.nibble_outputs);
        EXPECT_EQ(std::ranges::count(heard.samples, 0) + row.nibble_outputs,
                  i64(heard.samples.size()));
        EXPECT_EQ(UPD7759_busy_0_r(0), 1) << "done";
        EXPECT_EQ(log.text().find("Header check failure") != std::string::npos, row.header_fails);
    }
}

}  // namespace
}  // namespace vesk
