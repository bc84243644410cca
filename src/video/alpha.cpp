/*
 * Works out the products of weights from 0 to 256 and guns once, then points the two scale rows at
 * weights that sum to 256, so a blend costs two lookups a gun.
 */
#include "video/alpha.h"

#include <array>

namespace vesk {
namespace {

constexpr int full_weight = 256;

using AlphaTable = std::array<std::array<u8, 256>, full_weight + 1>;

AlphaTable make_alpha_table() {
    AlphaTable table;
    for (int weight = 0; weight <= full_weight; ++weight) {
        for (int gun = 0; gun < 256; ++gun) table[weight][gun] = u8(weight * gun / full_weight);
    }
    return table;
}

const AlphaTable alpha_table = make_alpha_table();

void set_source_weight(int weight) {
    alpha_source_scale = alpha_table[weight].data();
    alpha_dest_scale = alpha_table[full_weight - weight].data();
}

}  // namespace

bool alpha_active = false;
const u8* alpha_source_scale = alpha_table[full_weight].data();
const u8* alpha_dest_scale = alpha_table[0].data();

void alpha_init() { set_source_weight(full_weight); }

// Skips weight 1 so that 255 reaches 256: level 127 gives 128 to source and destination alike.
void alpha_level_select(u8 level) { set_source_weight(level == 0 ? 0 : level + 1); }

}  // namespace vesk
