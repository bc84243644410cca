// Texas Instruments TMS3615 and TMS3617 organ chips, and the MM6221AA tune chip: square waves at
// six footages, struck at full volume and left to fade. The board strikes single notes, or starts
// one of three built-in tunes. There is no reset.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_TMS36XX = 4;
inline constexpr int TMS36XX_FOOTAGES = 6;  // 16', 8', 5 1/3', 4', 2 2/3' and 2'

// A TMS36xx goes by the last two digits of its number.
inline constexpr int TMS36XX_SUBTYPE_TMS3615 = 15;
inline constexpr int TMS36XX_SUBTYPE_TMS3617 = 17;
inline constexpr int TMS36XX_SUBTYPE_MM6221AA = 21;

// Each array has an entry for each chip.
struct TMS36XXInterface {
    static constexpr SoundType sound_type = SOUND_TMS36XX;

    int num = 0;
    int mixing_level[MAX_TMS36XX]{};
    int subtype[MAX_TMS36XX]{};
    int basefreq[MAX_TMS36XX]{};
    double decay[MAX_TMS36XX][TMS36XX_FOOTAGES]{};  // seconds; a footage without starts disabled
    double speed[MAX_TMS36XX]{};                    // seconds for a row of a tune; 0 stands for 1
};

// Octaves 0 to 3 and notes 0 to 12; notes 13 to 15 are ignored.
void TMS36XX_note_w(int chip, int octave, int note);

// Plays tune 1, 2 or 3 once, unless it is the one selected already. Tune 0 is silence.
void TMS36XX_select_tune(int chip, int tune);

// A bit for each footage.
void TMS36XX_voice_enable(int chip, int mask);

}  // namespace vesk
