// The TMS36xx's tune and note selects by their bits: the tune number keeps two (5 is tune 1, 4 is
// tune 0, which is silence), the octave two and the note four (26 is note 10). With a base of 1024
// a voice's square wave toggles at its pitch constant times 2^octave a second, so it sounds at
// half that; only the 16' voices (0 and 6, the footage with a decay) are heard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/psg/tms36xx.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

constexpr TMS36XXInterface organ{.num = 1,
                                 .mixing_level = {100},
                                 .subtype = {TMS36XX_SUBTYPE_TMS3617},
                                 .basefreq = {1024},
                                 .decay = {{0.5}},
                                 .speed = {0.6}};

struct SelectCase {
    std::string name;
    std::function<void()> select;
    double pitch;  // Hz; 0 for silence
};

// Tune 1's row 0 gives voice 0 of the next group pitch constant 25 (4871); note k's row gives
// voice 0 constant k (note 10: 2048).
const SelectCase select_cases[] = {
    {"tune 5 is tune 1", [] { TMS36XX_select_tune(0, 5); }, 4871 / 2.0},
    {"tune 4 is tune 0, silence", [] { TMS36XX_select_tune(0, 4); }, 0},
    {"octave 5 is octave 1", [] { TMS36XX_note_w(0, 5, 10); }, 2048 * 2 / 2.0},
    {"note 26 is note 10", [] { TMS36XX_note_w(0, 0, 26); }, 2048 / 2.0},
};

TEST(Tms36xxSelectProbe, EachSelectKeepsItsOwnBits) {
    for (const SelectCase& row : select_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(organ);
        machine.start();
        row.select();
        const Waveform played = machine.record(0.1).left;
        if (row.pitch == 0) {
            EXPECT_TRUE(played.is_silent());
        } else {
            EXPECT_NEAR(played.between(0, 0.05).pitch(), row.pitch, row.pitch / 100);
        }
    }
}

}  // namespace
}  // namespace vesk
