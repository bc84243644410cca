/*
 * Works out the taps of the low-pass in floating point, then scales the stored integers so that
 * the whole filter has a gain of about 1.
 */
#include "audio/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk {

FirFilter filter_lowpass_create(double frequency, int order) {
    using std::numbers::pi;
    constexpr double unity = 1 << FILTER_FRACTION_BITS;
    order = std::clamp(order, 1, FILTER_MAX_TAPS);
    // An even order loses a tap: 30 gives a reach of 14, so 29 taps.
    int reach = (order - 1) / 2;

    FirFilter filter;
    auto& coefficients = filter.half_coefficients;
    double gain = 2 * frequency;
    coefficients[0] = i32(gain * unity);
    for (int i = 1; i <= reach; ++i) {
        const double ideal = std::sin(2 * pi * frequency * i) / (pi * i);
        const double hamming_window = 0.54 - 0.46 * std::cos(2 * pi * (reach + i) / (order - 1));
        const double tap = ideal * hamming_window;
        coefficients[i] = i32(tap * unity);
        // Each of these taps is used twice, once on either side of the centre.
        gain += 2 * tap;
    }
    for (i32& coefficient : coefficients) coefficient = i32(coefficient / gain);

    while (reach > 0 && coefficients[reach] == 0) --reach;
    filter.tap_count = 2 * reach + 1;
    return filter;
}

}  // namespace vesk
