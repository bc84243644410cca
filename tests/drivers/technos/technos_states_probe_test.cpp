// What the writes of the Technos boards fill, after a state load: the backgrounds drawn into
// bitmaps as their RAM changes, the pages, banks and colour banks the program chose, and the
// colours it wrote or had loaded from PROM. Each shows what the saved run showed.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

using Writes = std::vector<std::pair<u32, u16>>;

struct Case {
    const char* what;
    const char* game;
    Writes saved;             // what the state is saved after
    Writes after;             // what is changed before the load
    std::vector<u32> colors;  // whose values are compared too
    u32 bank_window = 0;      // nonzero: its first byte, which tells the program page, too
    bool words = false;
};

// Each 16 KB page of the main program's region starts with its number, so that a bank window
// shows which page it holds.
void mark_pages() {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    for (size_t at = 0; at < program.size(); at += 0x4000) program[at] = u8(0x40 + at / 0x4000);
}

void apply(BoardRig& board, const Case& c, const Writes& writes) {
    for (const auto& [address, value] : writes) {
        if (c.words) {
            board.write<u16>(address, value);
        } else {
            board.write(address, u8(value));
        }
    }
}

std::vector<u32> seen(BoardRig& board, const Case& c) {
    board.draw();
    std::vector<u32> all = draw_picture();
    for (const u32 color : c.colors) {
        const Rgb rgb = palette_get_color(color);
        all.push_back(u32(rgb.red) << 16 | u32(rgb.green) << 8 | rgb.blue);
    }
    if (c.bank_window) all.push_back(board.read(c.bank_window));
    return all;
}

TEST(TechnosStatesProbe, ALoadedStateShowsWhatTheSavedRunShowed) {
    const Case cases[] = {
        {"Double Dragon's program page and scroll bit 8",
         "ddragon",
         {{0x3000, 0x01}, {0x3001, 0x23}, {0x3808, 0x14 | 2 << 5 | 0x01}, {0x3809, 0x10}},
         {{0x3808, 0x14}},
         {},
         0x4000},
        {"China Gate's program page", "chinagat", {{0x3f01, 3}}, {{0x3f01, 0}}, {}, 0x4000},
        {"Xain'd Sleena's program page", "xsleena", {{0x3a0f, 0x08}}, {{0x3a0f, 0}}, {}, 0x4000},
        {"Renegade's program page", "renegade", {{0x3805, 1}}, {{0x3805, 0}}, {}, 0x4000},
        {"V'ball's page, second tile set and PROM colour banks",
         "vball",
         {{0x2800, 0x12}, {0x3800, 0x21}, {0x1009, 0x01}, {0x1008, 0x04 | 1 << 5}},
         {{0x1009, 0x20}, {0x1008, 0x00}},
         {0, 5, 128, 133},
         0x4000},
        {"Super Dodge Ball's page and tile colour bank",
         "spdodgeb",
         {{0x2000, 0x12}, {0x3006, 0x30 | 0x02}},
         {{0x3006, 0x00}},
         {},
         0x4000},
        {"Syusse Oozumou's background bitmap and RAM colours",
         "ssozumo",
         {{0x3021, 0x45}, {0x3221, 0x20}, {0x4050, 0x0f}, {0x4060, 0x05}, {0x4070, 0x0a}},
         {{0x3021, 0x46}, {0x4050, 0x00}},
         {64}},
        {"Mat Mania's second page, shown and scrolled",
         "matmania",
         {{0x2421, 0x45}, {0x2621, 0x20}, {0x3000, 1}, {0x3020, 0x10}},
         {{0x2421, 0x46}, {0x3000, 0}, {0x3020, 0}}},
        {"Bogey Manor's background bitmap and inverted colours",
         "bogeyman",
         {{0x2021, 0x45}, {0x2121, 0x02}, {0x3001, 0x5a}},
         {{0x2021, 0x46}, {0x3001, 0x00}},
         {1}},
        {"Tag Team's colour bank over its characters",
         "bigprowr",
         {{0x4883, 0x05}, {0x2001, 0x80}},
         {{0x2001, 0x00}}},
        {"Mysterious Stones' foreground colour",
         "mystston",
         {{0x1043, 0x05}, {0x2000, 0x01}},
         {{0x2000, 0x02}}},
        {"Battle Lane's bitmap and palette",
         "battlane",
         {{0x1c00, 0x00}, {0x2345, 0xa5}, {0x1e01, 0x12}},
         {{0x2345, 0x00}, {0x1e01, 0x00}},
         {1}},
        {"Block Out's planes",
         "blockout",
         {{0x180000 + 2 * (256 * 20 + 30), 0x0102}, {0x1a0000 + 2 * (256 * 20 + 31), 0x0304}},
         {{0x180000 + 2 * (256 * 20 + 30), 0x0000}, {0x1a0000 + 2 * (256 * 20 + 31), 0}},
         {},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        if (c.bank_window) mark_pages();
        expect_a_load_to_show_the_saved_writes(
            board, [&] { apply(board, c, c.saved); }, [&] { apply(board, c, c.after); },
            [&] { return seen(board, c); });
    }
}

// A machine reset in mid-run: Double Dragon's reset sets the sub CPU's busy flag again (bit 4 of
// 0x3802) and stops both ADPCM voices (0x1800 reads 3); Double Dragon II's sets the flag too.
// Renegade's microcontroller is reset only by a read of 0x3805, so a command taken before the
// reset is answered after it (0x41: two bytes to follow); Mania Challenge's link flags outlast a
// reset (0x3041 reads 1 while the main CPU's byte waits).
TEST(TechnosResetProbe, EachBoardKeepsWhatItsResetDoesNotSet) {
    struct Read {
        u32 address;
        int cpu;
        u8 value;
    };
    struct Case {
        const char* game;
        std::vector<std::tuple<u32, int, u8>> writes;
        std::vector<Read> before, after;
    } const cases[] = {
        {"ddragon",
         {{0x3808, 0, 0x14}, {0x3800, 2, 0x00}},
         {{0x3802, 0, 0x00}, {0x1800, 2, 0x02}},
         {{0x3802, 0, 0x10}, {0x1800, 2, 0x03}}},
        {"ddragon2", {{0x3808, 0, 0x14}}, {{0x3802, 0, 0x00}}, {{0x3802, 0, 0x10}}},
        {"renegade", {{0x3804, 0, 0x41}}, {}, {{0x3804, 0, 0x02}, {0x3804, 0, 0x20}}},
        {"maniach", {{0x3040, 0, 0x5a}}, {{0x3041, 0, 0x01}}, {{0x3041, 0, 0x01}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        for (const auto& [address, cpu, value] : c.writes) board.write(address, value, cpu);
        const auto expect_reads = [&](const std::vector<Read>& reads, const char* when) {
            for (const Read& r : reads) {
                const u8 mask = r.address == 0x3802 ? 0x10 : 0xff;
                EXPECT_EQ(board.read(r.address, r.cpu) & mask, r.value)
                    << when << " " << std::hex << r.address;
            }
        };
        expect_reads(c.before, "before");
        request_machine_reset();
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        expect_reads(c.after, "after");
    }
}

}  // namespace
}  // namespace vesk
