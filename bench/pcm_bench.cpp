// The speech chips and the sample players, with every voice sounding.
#include "audio/pcm/bsmt2000.h"
#include "audio/pcm/c140.h"
#include "audio/pcm/es5506.h"
#include "audio/pcm/ga20.h"
#include "audio/pcm/k007232.h"
#include "audio/pcm/k053260.h"
#include "audio/pcm/k054539.h"
#include "audio/pcm/qsound.h"
#include "audio/pcm/rf5c68.h"
#include "audio/pcm/sega_pcm.h"
#include "audio/pcm/ymz280b.h"
#include "audio/speech/hc55516.h"
#include "audio/speech/tms5110.h"
#include "audio/speech/tms5220.h"
#include "audio/speech/upd7759.h"
#include "audio/speech/vlm5030.h"
#include "base/noise.h"
#include "core/timer.h"
#include "sound_bench.h"

namespace vesk {
namespace {

// Each benchmark builds a Board from a chip's interface, writes the registers or commands that get
// its voices going, and hands the board to measure_times_real_time, which runs one machine frame
// per iteration. Board has already started the machine by then, so chip writes have to come after
// it. Chips that would run out of data or reach the end of their sound are supplied again from a
// callback, a timer or a function run each frame. What they play is mostly noise from the shared
// machine_noise.
constexpr int region = REGION_TYPE_SOUND1;
constexpr int levels = stereo_levels(50, 50);

// No end marker, and as speech data no stop frame.
u8 harmless_byte() { return u8(machine_noise.next() & 0x36); }

// A running stereo machine with a ROM of noise.
struct Board : SoundMachine {
    template <typename Interface>
    explicit Board(const Interface& interface) : SoundMachine(interface) {
        // Stereo and the ROM are both settled before start(), so they are in place when the chip
        // starts.
        make_stereo();
        // The mask 0x36 keeps only bits 1, 2, 4 and 5, so no byte is above 0x36: 0xff becomes 0x36
        // and 0x80 becomes 0.
        for (u8& byte : add_region(region, 0x20000)) byte = harmless_byte();
        start();
    }
};

// Consecutive registers get consecutive values, so eight values from register 8 fill 8 to 15. The
// values are ints cut down to a byte here, which spares the callers a cast.
void write_from(WriteFunction<u8> write, u32 reg, std::initializer_list<int> values) {
    for (const int value : values) write(reg++, u8(value));
}

void upd7759(benchmark::State& state) {
    // Every request for data is answered with the same byte, 0x40 | 19 = 0x53, so the supply
    // cannot run dry however long the benchmark runs.
    const auto feed = [](int chip) { UPD7759_port_w(chip, 0x40 | 19); };
    Board board(UPD7759Interface{.num = 1, .volume = {50}, .drq_callback = {feed}});
    UPD7759_port_w(0, 0);
    measure_times_real_time(state, board);
}
BENCHMARK(upd7759)->Name("Sound/uPD7759");

void tms5110(benchmark::State& state) {
    Board board(TMS5110Interface{640000, 50, [] {
                                     // The count gives the bits 1, 0, 0 over and over: 1 % 3 % 2
                                     // is 1, while 2 and 3 both give 0. Being static, it carries
                                     // on from one run of the benchmark to the next.
                                     static int count = 0;
                                     return ++count % 3 % 2;
                                 }});
    tms5110_CTL_w(0, 0x0a);
    // CTL has to hold its value before PDC goes up and down, as it is this pulse that makes the
    // chip take it.
    tms5110_PDC_w(0, 1);
    tms5110_PDC_w(0, 0);
    measure_times_real_time(state, board);
}
BENCHMARK(tms5110)->Name("Sound/TMS5110");

void tms5220(benchmark::State& state) {
    Board board(TMS5220Interface{640000, 50});
    tms5220_data_w(0, 0x60);
    // The chip is filled up at the start of each frame until it is no longer ready. Setting bit 1
    // keeps a byte from being zero.
    measure_times_real_time(state, board, [] {
        while (tms5220_ready_r()) tms5220_data_w(0, harmless_byte() | 0x02);
    });
}
BENCHMARK(tms5220)->Name("Sound/TMS5220");

void vlm5030(benchmark::State& state) {
    Board board(VLM5030Interface{3579545, 50, region});
    // This replaces the ROM that Board filled, before speech is started. Clearing bit 0 makes each
    // byte even, so 0xff becomes 0xfe.
    for (u8& byte : region_bytes(region)) byte = u8(machine_noise.next() & 0xfe);  // voice frames
    VLM5030_start_w(true);
    VLM5030_start_w(false);
    // These ten frames pass before the timing begins and are not counted.
    board.skip_frames(10);
    measure_times_real_time(state, board);
}
BENCHMARK(vlm5030)->Name("Sound/VLM5030");

void hc55516(benchmark::State& state) {
    Board board(HC55516Interface{1, {50}});
    // Each tick is a whole clock cycle: the digit is set as the clock goes low, then the clock
    // goes high. The 20000 ticks a second run inside the frames, so their cost is part of the
    // result.
    timer_start_periodic(1.0 / 20000, 0, [](int) {
        HC55516_digit_clock_clear_w(0, int(machine_noise.next()));
        HC55516_clock_set_w(0);
    });
    measure_times_real_time(state, board);
}
BENCHMARK(hc55516)->Name("Sound/HC55516");

void k007232(benchmark::State& state) {
    Board board(K007232Interface{1, {region}, {levels}});
    write_from(K007232_write_0_w, 0, {0xc0, 1, 0, 0, 0, 0, 0xe0, 1, 0, 0, 0, 0, 0, 3});
    measure_times_real_time(state, board);
}
BENCHMARK(k007232)->Name("Sound/007232");

void k053260(benchmark::State& state) {
    Board board(K053260Interface{1, {3579545}, {region}, {{50, 50}}});
    // Voices 1 to 4 start at registers 8, 16, 24 and 32, so the block at 0x28 (40) follows
    // directly and is written once all four are set up.
    for (u32 n = 1; n <= 4; ++n) write_from(K053260_0_w, 8 * n, {0x80, 0x0f, 0, 0x80, 0, 0, 0, 9});
    write_from(K053260_0_w, 0x28, {0x0f, 0, 0xff, 0, 0x24, 0x24, 0, 2});
    measure_times_real_time(state, board);
}
BENCHMARK(k053260)->Name("Sound/053260");

void k054539(benchmark::State& state) {
    Board board(K054539Interface{1, 48000, {region}, {{50, 50}}});
    for (int n = 0; n < 8; ++n) {
        write_from(K054539_0_w, 0x20 * n, {0, 0, 1, 20});
        // The values go 0, 4, 8, 0, 4, 8, 0, 4, which spreads three settings over the eight
        // voices.
        K054539_0_w(0x200 + 2 * n, u8(n % 3 * 4));
    }
    K054539_0_w(0x22f, 1);
    // This comes last, with one bit set for each of the eight voices prepared above.
    K054539_0_w(0x214, 0xff);
    measure_times_real_time(state, board);
}
BENCHMARK(k054539)->Name("Sound/054539");

void ga20(benchmark::State& state) {
    Board board(GA20Interface{3579545, region, {50, 50}});
    // Nothing is set up beforehand: the four voices, 16 registers apart, are started afresh every
    // frame, and once more before the check for silence.
    measure_times_real_time(state, board, [] {
        for (u32 n = 0; n < 4; ++n) {
            GA20_w(16 * n + 6, 0x10);
            GA20_w(16 * n + 12, 2);
        }
    });
}
BENCHMARK(ga20)->Name("Sound/GA20");

void c140(benchmark::State& state) {
    Board board(C140Interface{21390, region, 50});
    for (u32 v = 0; v < 24; ++v) {
        // Register 8 goes in ahead of registers 0 to 5, so it is in place when 0x98 reaches the
        // last of them.
        C140_w(16 * v + 8, 0xff);
        write_from(C140_w, 16 * v, {9, 9, 0x70, 0, 0, 0x98});
    }
    measure_times_real_time(state, board);
}
BENCHMARK(c140)->Name("Sound/C140");

void sega_pcm(benchmark::State& state) {
    Board board(SegaPCMInterface{SEGAPCM_MODE_32K, 12, region, 50});
    for (u32 c = 0; c < 16; ++c) {
        write_from(SEGAPCM_w, 8 * c + 2, {4, 4, 0, 0, 0x80, 0x80});
        // This register lies 0x80 above the channel's own block and is written after it: for
        // channel 15, the block is 122 to 127 and this is 254.
        SEGAPCM_w(8 * c + 0x86, 0);
    }
    measure_times_real_time(state, board);
}
BENCHMARK(sega_pcm)->Name("Sound/Sega PCM");

void rf5c68(benchmark::State& state) {
    Board board(RF5C68Interface{8000000, 50});
    // The interface names no region, so the samples are written into the chip itself.
    for (u32 i = 0; i < 0x1000; ++i) RF5C68_w(i, harmless_byte());
    for (u8 c = 0; c < 8; ++c) {
        // Register 7 picks the channel that the writes to registers 0 to 6 then go to, so it must
        // come first.
        RF5C68_reg_w(7, 0x80 | c);
        write_from(RF5C68_reg_w, 0, {40, 0xff, 0, 8, 0, 0, 0});
    }
    RF5C68_reg_w(8, 0);
    measure_times_real_time(state, board);
}
BENCHMARK(rf5c68)->Name("Sound/RF5C68");

void qsound(benchmark::State& state) {
    Board board(QSoundInterface{4000000, region, {50, 50}});
    for (u8 c = 0; c < 16; ++c) {
        // The highest command here is 8 * 15 + 6 = 126, just short of the second group, which runs
        // from 0x80 to 0x8f.
        for (const u8 reg : {2, 4, 5, 6}) QSOUND_set_command(8 * c + reg, 0x1000);
        QSOUND_set_command(0x80 + c, 0x20);
    }
    measure_times_real_time(state, board);
}
BENCHMARK(qsound)->Name("Sound/QSound");

// The ES5506 has the same voices.
void es5505(benchmark::State& state) {
    Board board(ES5505Interface{1, {15238050}, {region}, {region}, {levels}});
    for (u16 v = 0; v < 32; ++v) {
        // Register 15 picks the voice for the writes after it, so it leads, and register 0 comes
        // last, when the rest is set. The first pair spells out its type because the list takes
        // its element type from it.
        for (const auto& [reg, data] : {std::pair<u32, u16>{15, v},
                                        {13, 31},
                                        {1, 0x300},
                                        {4, 0x100},
                                        {6, 0x8000},
                                        {7, 0x8000},
                                        {8, 0xc000},
                                        {0, 0x0c08}})
            ES5505_data_0_w(reg, data, 0);
    }
    measure_times_real_time(state, board);
}
BENCHMARK(es5505)->Name("Sound/ES5505");

void ymz280b(benchmark::State& state) {
    // A register is reached through two ports, number first and data second. Wrapped like this,
    // the pair can be passed to write_from.
    const auto write = [](u32 reg, u8 data) {
        YMZ280B_register_0_w(0, u8(reg));
        YMZ280B_data_0_w(0, data);
    };
    Board board(YMZ280BInterface{1, {16934400}, {region}, {levels}});
    for (u8& byte : region_bytes(region)) byte = u8(machine_noise.next());
    write(0xff, 0x80);
    for (u32 v = 0; v < 8; ++v) {
        // The voices' registers from 0x20 to 0x3f are filled before those from 0x00 to 0x1f, so
        // each voice has them when its second run arrives.
        write_from(write, 0x20 + 4 * v, {0, 0, 1, 1});
        write_from(write, 4 * v, {0xff, 0xb0, 0x20, 8});
    }
    measure_times_real_time(state, board);
}
BENCHMARK(ymz280b)->Name("Sound/YMZ280B");

void bsmt2000(benchmark::State& state) {
    Board board(BSMT2000Interface{1, {24000000}, {12}, {region}, {50}});
    for (u32 v = 0; v < 12; ++v) {
        // Registers are grouped by setting and not by voice, with one per voice in each group: 24
        // to 35 here and 36 to 47 below. The group size must match the 12 voices in the interface.
        BSMT2000_data_0_w(2 * 12 + v, 0x700, 0);
        BSMT2000_data_0_w(3 * 12 + v, 0x8000, 0);
    }
    measure_times_real_time(state, board);
}
BENCHMARK(bsmt2000)->Name("Sound/BSMT2000");

}  // namespace
}  // namespace vesk
