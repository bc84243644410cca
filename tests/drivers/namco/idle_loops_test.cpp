// The idle loops of Dig Dug's sub CPU and Toypop's sound CPU: each sleeps until its interrupt
// where its program starts to wait for one, and nowhere else, and a run is the same without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/machine_description.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/headless_machine.h"

namespace vesk {
namespace {

// --- Dig Dug ------------------------------------------------------------------------------------

constexpr int digdug_sub = 1;
constexpr u32 digdug_idle_byte = 0x9b3d;
constexpr u32 digdug_idle_pc = 0x1df1;
constexpr u32 digdug_went_on = 0x9b3e;  // where the test's program says it got past the wait
constexpr u32 digdug_interrupted = 0x9b3f;

// Places the program at `at` of a CPU's region.
void put(int region, u32 at, std::initializer_list<u8> bytes) {
    std::ranges::copy(bytes, region_bytes(region).begin() + at);
}

// The main and sound CPUs stand still; the sub CPU takes interrupt mode 1 and a stack in the
// shared RAM, stores `value` from `pc`, and then marks that it went on. Its interrupt marks that it
// came.
void digdug_program(u8 value, u32 pc) {
    put(REGION_TYPE_CPU1, 0x0000, {0x18, 0xfe});  // jr $
    put(REGION_TYPE_CPU3, 0x0000, {0x18, 0xfe});
    put(REGION_TYPE_CPU2, 0x0000,
        {0x31, 0x00, 0x9c, 0xed, 0x56, 0xfb, 0x3e, value, 0xc3, u8(pc), u8(pc >> 8)});
    put(REGION_TYPE_CPU2, 0x0038,
        {0xf5, 0x3e, 0x02, 0x32, 0x3f, 0x9b, 0xf1, 0xfb, 0xed, 0x4d});  // mark; ei; reti
    put(REGION_TYPE_CPU2, pc,
        {0x32, 0x3d, 0x9b, 0x3e, 0x01, 0x32, 0x3e, 0x9b, 0x18, 0xfe});  // ld (idle),a; mark; jr $
}

TEST(DigDugIdleLoop, TheSubCpuSleepsFromItsWaitUntilItsInterrupt) {
    struct Case {
        u8 value;
        u32 pc;
        bool sleeps;
    };
    for (const Case c : {Case{0x00, digdug_idle_pc, true}, Case{0x01, digdug_idle_pc, false},
                         Case{0x00, digdug_idle_pc + 0x10, false}}) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value) << " from " << c.pc);
        BoardRig board("digdug");
        digdug_program(c.value, c.pc);
        board.write(0x6823, 0x01);  // lets the sub and sound CPUs go
        board.run_frames(3);        // its interrupt still disabled
        EXPECT_EQ(board.read(digdug_idle_byte), c.value);
        EXPECT_EQ(board.read(digdug_went_on), c.sleeps ? 0 : 1);

        board.write(0x6821, 0x01);
        board.run_frames(2);
        EXPECT_EQ(board.read(digdug_interrupted), 2);
        EXPECT_EQ(board.read(digdug_went_on), 1);
    }
}

// --- Toypop -------------------------------------------------------------------------------------

constexpr int toypop_sound = 1;
constexpr u32 toypop_idle_pc = 0xe4df;
constexpr u32 toypop_idle_byte = 0x68a1;  // the main CPU's view of the sound CPU's 0x00a1
constexpr u32 toypop_went_on = 0x6a00;    // and of its 0x0200

// The main CPU stands still; the sound CPU takes a stack in the shared RAM, reads the polled byte
// from `pc`, then marks that it went on. Its interrupt returns at once.
void toypop_program(u32 pc) {
    put(REGION_TYPE_CPU1, 0x8000, {0x20, 0xfe});  // bra *
    put(REGION_TYPE_CPU1, 0xfffe, {0x80, 0x00});
    put(REGION_TYPE_CPU2, 0xe000, {0x10, 0xce, 0x03, 0x00, 0x1c, 0xef, 0x7e, u8(pc >> 8), u8(pc)});
    put(REGION_TYPE_CPU2, 0xe100, {0x3b});  // rti
    put(REGION_TYPE_CPU2, pc,
        {0xb6, 0x00, 0xa1, 0x86, 0x01, 0xb7, 0x02, 0x00, 0x20, 0xfe});  // lda idle; mark; bra *
    put(REGION_TYPE_CPU2, 0xfff8, {0xe1, 0x00});
    put(REGION_TYPE_CPU2, 0xfffe, {0xe0, 0x00});
}

TEST(ToypopIdleLoop, TheSoundCpuSleepsWhileItsPolledByteIsZero) {
    struct Case {
        u8 value;
        u32 pc;
        bool sleeps;
    };
    for (const Case c : {Case{0x00, toypop_idle_pc, true}, Case{0x01, toypop_idle_pc, false},
                         Case{0x00, toypop_idle_pc + 0x10, false}}) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value) << " from " << c.pc);
        BoardRig board("toypop");
        toypop_program(c.pc);
        board.write(0x8800, 0);  // holds the 68000
        board.write(toypop_idle_byte, c.value);
        board.write(0x9800, 0);  // and restarts the sound CPU on its program
        board.write(0x9000, 0);
        board.run_frames(3);  // its interrupt still disabled
        EXPECT_EQ(board.read(toypop_went_on), c.sleeps ? 0 : 1);

        board.write(0x4000, 0, toypop_sound);  // enables it
        board.run_frames(2);
        EXPECT_EQ(board.read(toypop_went_on), 1);
    }
}

// --- The same run without them ------------------------------------------------------------------

// A game whose machine lacks the row of one CPU's map that starts at one address.
struct WithoutRow {
    static inline GameRecord record;
    static inline MachineConstructor construct;
    static inline int cpu;
    static inline u32 start;
    static inline std::vector<MapRow<u8>> rows;

    static const GameRecord& of(std::string_view game, int cpu_number, u32 row_start) {
        record = *find_game_record(game);
        construct = record.construct_fn;
        cpu = cpu_number;
        start = row_start;
        record.construct_fn = [](MachineDescription& md) {
            construct(md);
            AddressMap& map = md.cpus[cpu].memory_map;
            rows.assign(map.rows8.begin(), map.rows8.end());
            std::erase_if(rows, [](const MapRow<u8>& row) { return row.start == start; });
            map.rows8 = rows;
        };
        return record;
    }
};

template <typename T>
u64 fnv(u64 hash, std::span<const T> values) {
    for (const std::byte byte : std::as_bytes(values)) hash = (hash ^ u8(byte)) * 0x100000001b3;
    return hash;
}

// A hash of each frame's picture, sound and state in a run on noise.
std::vector<u64> run_on_noise(const GameRecord& game, int frames) {
    HeadlessMachine machine(game);
    machine.write_noise_roms(7);
    fake_host.keep_samples = true;
    EXPECT_TRUE(machine.try_start());
    std::vector<u64> hashes;
    for (int frame = 0; frame < frames; ++frame) {
        machine.run_frames(1);
        const std::vector<u32> picture = draw_picture();
        const std::vector<u8> state = state_image_save();
        u64 hash = fnv(0xcbf29ce484222325, std::span<const u32>(picture));
        hash = fnv(hash, std::span<const i16>(fake_host.samples));
        hashes.push_back(fnv(hash, std::span<const u8>(state)));
        fake_host.samples.clear();
    }
    machine.stop();
    return hashes;
}

TEST(IdleLoops, ARunOnNoiseIsTheSameWithoutThem) {
    struct Case {
        const char* game;
        int cpu;
        u32 row;
    };
    for (const Case c :
         {Case{"digdug", digdug_sub, digdug_idle_byte}, Case{"toypop", toypop_sound, 0x00a1}}) {
        SCOPED_TRACE(c.game);
        const std::vector<u64> with = run_on_noise(*find_game_record(c.game), 300);
        const std::vector<u64> without = run_on_noise(WithoutRow::of(c.game, c.cpu, c.row), 300);
        EXPECT_EQ(with.size(), 300u);
        EXPECT_EQ(with, without);
    }
}

}  // namespace
}  // namespace vesk
