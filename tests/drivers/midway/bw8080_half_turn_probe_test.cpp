// The Midway 8080 black-and-white boards' flipped screens against their upright ones: the frame
// buffer and the registers full of noise, the cabinet set to cocktail, and the flip given by bit 5
// of the sound port; the whole picture is compared with the upright one turned half round.
#include <gtest/gtest.h>

#include <map>

#include "core/scheduler.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

void cocktail(BoardRig&) { set_switches(3, 0x01); }

std::function<void(BoardRig&, bool)> sound_port_flip(u32 port) {
    return [=](BoardRig& b, bool flipped) { b.out(port, flipped ? 0x20 : 0); };
}

const FlipSweep sweeps[] = {
    {"invaders", "invaders", 1, cocktail, sound_port_flip(0x05)},
    {"ballbomb", "ballbomb", 1, cocktail, sound_port_flip(0x05)},
    {"invadpt2", "invadpt2", 1, cocktail, sound_port_flip(0x05)},
    {"spclaser", "spclaser", 1, cocktail, sound_port_flip(0x05)},
    {"ozmawars", "ozmawars", 1, cocktail, sound_port_flip(0x05)},
    {"invad2ct, first player's port", "invad2ct", 1, cocktail, sound_port_flip(0x05)},
    {"invad2ct, second player's port", "invad2ct", 1, cocktail, sound_port_flip(0x07)},
};

TEST(Bw8080HalfTurnProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
}

// Astro Invader's colours come from the PROM cell of the place a byte shows in: upright the low
// nibble of cell (31 - row) x 32 + 31 - column, flipped the high nibble of cell (row + 4) x 32 +
// column, row and column the byte's own. The cocktail colours are the PROM's to give: where each
// cell's high nibble holds the low nibble of the cell at its mirror ((35 - r) x 32 + 31 - c), the
// flipped picture is the upright one turned half round. With other high nibbles, the byte at
// offset 0 shows upright in cell 1023's low nibble at the top left and flipped in cell 128's high
// nibble at the bottom right.
TEST(Bw8080HalfTurnProbe, AstroInvadersColoursComeFromThePlaceAndThePromMirrorsThem) {
    for (const bool alike : {true, false}) {
        SCOPED_TRACE(alike ? "the mirror in the high nibbles" : "other high nibbles");
        const auto low = [](size_t cell) { return u8(1 + cell % 7); };
        const auto high = [=](size_t cell) {
            const size_t row = cell / 32 % 32, column = cell % 32;
            if (!alike) return u8(1 + (cell + 3) % 7);
            return row < 4 ? u8(0) : low((35 - row) * 32 + 31 - column);
        };
        BoardRig board("astinvad", [&](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_PROMS) return;
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(high(i) << 4 | low(i));
        });
        Noise noise(1);
        stir_buses(noise);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);  // the test is the program
        cocktail(board);
        board.out(0x04, 0x00);  // screen red off
        if (!alike) {
            for (u32 at = 0x2400; at < 0x4000; ++at) board.write(at, 0);
            board.write(0x2400, 0xff);
        }
        board.out(0x05, 0x00);
        const Picture upright = picture_of(board);
        board.out(0x05, 0x20);
        if (alike) {
            expect_half_turn(upright, picture_of(board), "astinvad");
            continue;
        }
        // Eight pixels lit in each picture, each in its own place's colour.
        const auto lit = [](const Picture& picture) {
            std::map<u32, int> count;
            for (const u32 pen : picture.pens) {
                if (pen != 0) ++count[pen];
            }
            return count;
        };
        EXPECT_EQ(lit(upright), (std::map<u32, int>{{low(1023), 8}}));
        EXPECT_EQ(lit(picture_of(board)), (std::map<u32, int>{{high(128), 8}}));
    }
}

}  // namespace
}  // namespace vesk
