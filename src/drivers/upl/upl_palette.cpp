// Each PROM byte holds red in its low nibble; green and blue share its low two bits and take
// their high two from the upper nibble.
#include "drivers/upl/upl_palette.h"

#include "drivers/driver.h"

namespace vesk {

void upl_palette_4bit(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom) {
    const u32 colors = u32(std::min(prom.size(), palette.size() / 3));
    for (u32 i = 0; i < colors; ++i) {
        const u8 b = prom[i];
        const u8 red = b & 0x0f;
        const u8 green = ((b >> 2) & 0x0c) | (b & 3);
        const u8 blue = ((b >> 4) & 0x0c) | (b & 3);
        palette[3 * i] = u8(red * 0x11);
        palette[3 * i + 1] = u8(green * 0x11);
        palette[3 * i + 2] = u8(blue * 0x11);
    }
    for (u32 entry = 0; entry < colortable.size(); ++entry) {
        const u32 code = (entry >> 4) & 0x0f, pen = entry & 0x0f;
        colortable[entry] = u16((pen == 1 ? code : pen) + (entry >= 256 ? 16 : 0));
    }
}

}  // namespace vesk
