// What the writes of Taito's small Z80 boards (Gladiator, Samurai Nihon-ichi, Grand Champion, Crazy
// Balloon, Birdie King 2, Fighting Roller) fill, after a state load and through a machine reset:
// the drawn backgrounds and tilemaps redrawn with the colours, banks and flips the saved run had,
// and the registers none of these boards resets left as the program wrote them.
#include <gtest/gtest.h>

#include <functional>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/state_pictures.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

std::function<void(BoardRig&)> bytes(std::vector<std::pair<u32, u8>> writes) {
    return [writes](BoardRig& b) {
        for (const auto& [address, value] : writes) b.write(address, value);
    };
}

std::function<void(BoardRig&)> ports(std::vector<std::pair<u32, u8>> writes, int cpu = 0) {
    return [writes, cpu](BoardRig& b) {
        for (const auto& [port, value] : writes) b.out(port, value, cpu);
    };
}

std::function<void(BoardRig&)> both(std::function<void(BoardRig&)> first,
                                    std::function<void(BoardRig&)> second) {
    return [first, second](BoardRig& b) {
        first(b);
        second(b);
    };
}

// Each saved picture has a background cell in a colour of its own; the change recolours it and
// switches the bank, palette select, palette bank or flip that the board's redraw depends on.
TEST(TaitoZ80BoardsStateProbe, ALoadRedrawsWhatTheSavedWritesFilledAndAResetKeepsIt) {
    const StatePicture cases[] = {
        {"gladiatr", bytes({{0xcc80, 0x20}, {0xe000 + 330, 0x08}}),
         bytes({{0xe000 + 330, 0x10}, {0xcc80, 0x30}})},
        {"tsamurai", bytes({{0xe800 + 2 * 300 + 1, 0x05}}),
         bytes({{0xe800 + 2 * 300 + 1, 0x09}, {0xfc00, 1}})},
        {"grchamp", ports({{0x03, 0x00}}, 1), both(ports({{0x03, 0x10}, {0x00, 8}}, 1), bytes({}))},
        {"bking2", ports({{0x0a, 0x02}}), ports({{0x0a, 0x04}, {0x08, 0x04}})},
        {"fightrol", bytes({{0xf801, 0x21}}), bytes({{0xf801, 0x42}, {0xfc00, 1}})},
    };
    for (const StatePicture& c : cases) {
        expect_loaded_state_shows_the_saved_picture(c);
        expect_reset_keeps_the_picture(c);
    }
}

// Crazy Balloon's characters in their colours (every pixel pen 1): the flip redraws them turned.
TEST(TaitoZ80BoardsStateProbe, CrazyBalloonsLoadRedrawsItsCharacters) {
    BoardRig board("crbaloon", graphics_of(0xff));
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0x5000 + 300, 0x05); },
        [&] {
            board.write(0x5000 + 300, 0x09);
            board.out(0x08, 1);
        },
        [] { return draw_picture(); });
}

// Grand Champion's reset clears both CPUs' interrupt enables: one set before it gives no IRQ.
TEST(TaitoZ80BoardsStateProbe, GrandChampionsResetClearsTheInterruptEnables) {
    const Z80Counters counters{.stack = 0x4300, .nmi = 0x4002, .irq = 0x4000};
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        BoardRig board("grchamp", counters.program(REGION_TYPE_CPU1));
        board.run_frames(1);
        board.out(0x00, 1);
        if (reset) request_machine_reset();
        EXPECT_EQ(counters.taken_over(board, 0, 3).irqs, reset ? 0u : 1u);
    }
}

}  // namespace
}  // namespace vesk
