// The Konami 8-bit colour circuit.
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

void lookup(std::span<u16> colortable, u32 at, std::span<const u8> prom, u32 from, u32 count,
            u16 first) {
    // A range that overruns either span is skipped whole, so those colour-table entries keep what
    // they held.
    if (at + count > colortable.size() || from + count > prom.size()) return;
    colortable_from_nibbles(colortable.subspan(at, count), prom.subspan(from, count), first);
}

}  // namespace

void konami8_lookup(std::span<u16> colortable, std::span<const u8> prom, u32 from,
                    const Konami8Colours& colours) {
    lookup(colortable, colours.sprites_at, prom, from, colours.sprite_count, 0);
    // The characters' nibbles start where the sprites' end. They are raised by
    // `character_palette`, so with the default 0x10 a nibble of 5 selects palette entry 21.
    lookup(colortable, colours.characters_at, prom, from + colours.sprite_count,
           colours.character_count, colours.character_palette);
}

void palette_init_konami8(std::span<u16> colortable, std::span<const u8> prom,
                          const Konami8Colours& colours) {
    constexpr u32 palette_bytes = 32;
    // The clamp is needed because `first` may not be asked for more bytes than the span holds.
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(palette_bytes, prom.size())));
    konami8_lookup(colortable, prom, palette_bytes, colours);
}

void konami8_rgb_proms(std::span<const u8> prom) {
    constexpr u32 colors = 256;
    if (prom.size() < 3 * colors) return;
    for (u32 i = 0; i < colors; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[colors + i], prom[2 * colors + i]));
    }
}

void palette_init_konami8_banks(std::span<u16> colortable, std::span<const u8> prom,
                                SpriteZero zero) {
    constexpr u32 lookup = 256;
    constexpr u32 sprites_at = 2048;
    // Both sizes are checked before anything is written: 1280 PROM bytes, and 4096 entries for two
    // sets of eight banks.
    if (prom.size() < 5 * lookup || colortable.size() < sprites_at + 8 * lookup) return;
    konami8_rgb_proms(prom);
    for (u32 bank = 0; bank < 8; ++bank) {
        for (u32 j = 0; j < lookup; ++j) {
            // Bit 4 picks the upper half of the bank's 32 entries: nibble 5 in bank 2 gives 0x55.
            colortable[j + lookup * bank] = u16((prom[3 * lookup + j] & 0x0f) | 0x10 | bank << 5);
            const u32 pen = prom[4 * lookup + j] & 0x0f;
            // The test is on the nibble before the bank is added. In bank 3 a nibble of 0 gives
            // entry 0 with `first_entry`, but entry 96 with `in_bank`.
            const bool first = pen == 0 && zero == SpriteZero::first_entry;
            colortable[sprites_at + j + lookup * bank] = u16(first ? 0 : bank << 5 | pen);
        }
    }
}

}  // namespace vesk
