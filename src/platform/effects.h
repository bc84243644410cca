// The looks that the picture can be given on its way to the screen.
#pragma once

#include <string_view>

namespace vesk {

enum class EffectId {
    none,
    scan25,  // each pixel's last row keeps so many percent of its light
    scan50,
    scan75,
    rgb16 = 10,  // patterns of phosphor dots
    rgb6,
    rgb4,
    rgb4v,
    rgb3,
    rgbtiny,
    scan75v,
    sharp,  // only doubles the pixels, so that stretching blurs them less
};

struct Scale {
    int x = 1;
    int y = 1;

    constexpr bool operator==(const Scale&) const = default;
};

struct Effect {
    std::string_view name;
    EffectId id;
    Scale minimum;
    Scale maximum;
};

inline constexpr Effect effect_table[] = {
    {"none", EffectId::none, {1, 1}, {3, 4}},       {"scan25", EffectId::scan25, {1, 2}, {3, 4}},
    {"scan50", EffectId::scan50, {1, 2}, {3, 4}},   {"scan75", EffectId::scan75, {1, 2}, {3, 4}},
    {"rgb16", EffectId::rgb16, {2, 2}, {2, 2}},     {"rgb6", EffectId::rgb6, {2, 2}, {2, 2}},
    {"rgb4", EffectId::rgb4, {2, 2}, {2, 2}},       {"rgb4v", EffectId::rgb4v, {2, 2}, {2, 2}},
    {"rgb3", EffectId::rgb3, {2, 2}, {2, 2}},       {"rgbtiny", EffectId::rgbtiny, {2, 2}, {2, 2}},
    {"scan75v", EffectId::scan75v, {2, 2}, {2, 2}}, {"sharp", EffectId::sharp, {2, 2}, {2, 2}},
};

// Null when there is none of that name.
constexpr const Effect* find_effect(std::string_view name) {
    for (const Effect& effect : effect_table) {
        if (effect.name == name) return &effect;
    }
    return nullptr;
}

// An effect is left out at scales that it was not made for.
constexpr EffectId effect_for_scales(const Effect& effect, Scale scale) {
    const bool fits = scale.x >= effect.minimum.x && scale.x <= effect.maximum.x &&
                      scale.y >= effect.minimum.y && scale.y <= effect.maximum.y;
    return fits ? effect.id : EffectId::none;
}

}  // namespace vesk
