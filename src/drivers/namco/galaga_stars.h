// The star field of Galaga and Bosconian: a 17-bit shift register clocked along every pixel of
// a 512 x 256 field lights a star where it holds eight ones with bit 16 clear. The stars fall into
// four sets, of which the board shows two at a time, so that they twinkle.
#pragma once

#include "drivers/driver.h"

namespace vesk {

inline constexpr int GALAGA_STAR_COLORS = 32;  // the 64 star colours follow the 32 of the PROM
inline constexpr size_t GALAGA_MAX_STARS = 250;

struct GalagaStar {
    u16 a = 0;  // the field's coordinates, in the order each board uses them
    u16 b = 0;
    u8 color = 0;  // of the 64 star colours
    u8 set = 0;    // 0 to 3
};

struct GalagaStarField {
    std::array<GalagaStar, GALAGA_MAX_STARS> stars{};
    size_t count = 0;

    std::span<const GalagaStar> visible() const { return std::span(stars).first(count); }
};

// The lines run top to bottom on Galaga and bottom to top on Bosconian.
enum class StarLines { ascending, descending };

GalagaStarField galaga_star_field(StarLines order);

// The 32 colours of the PROM, from its last byte to its first.
void galaga_prom_palette(std::span<const u8> prom);

// Those and the 64 colours of the stars.
void galaga_class_palette(std::span<const u8> prom);

// Whether a star of this set shows while the board selects that pair of sets.
bool galaga_star_shows(u8 set, u32 selector);

// Lights a star where nothing else has been drawn.
void galaga_plot_star(Bitmap* bitmap, int x, int y, u8 color);

}  // namespace vesk
