// The word in which a board says how loud an output is and where it sits: the level, 0 to 100, in
// bits 0 to 7, the pan in bits 8 and 9, and in bits 10 and 11 how often the level is doubled.
// A plain number is thus a level on both sides.
#pragma once

namespace vesk {

enum MixerPan : int { MIXER_PAN_BOTH, MIXER_PAN_LEFT, MIXER_PAN_RIGHT };

constexpr int mixer_level(int level, MixerPan pan = MIXER_PAN_BOTH, int gain = 0) {
    return (level & 0xff) | pan << 8 | gain << 10;
}

// Chips with two outputs take two such words in one.
constexpr int level_pair(int first, int second) { return first | second << 16; }
constexpr int first_level(int pair) { return pair & 0xffff; }
constexpr int second_level(int pair) { return pair >> 16 & 0xffff; }

constexpr int stereo_levels(int left, int right) {
    return level_pair(mixer_level(left, MIXER_PAN_LEFT), mixer_level(right, MIXER_PAN_RIGHT));
}

}  // namespace vesk
