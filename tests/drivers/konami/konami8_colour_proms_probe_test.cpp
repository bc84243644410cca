// Konami's 8-bit colour circuit on every board that has it: the 32 palette entries from the
// palette PROM's 3-3-2 resistor weights, then the sprites' lookup PROM into set 1's colour table
// and the characters' into set 0's, read in turn from the region, each lookup byte's low nibble
// alone; characters pick among palette entries 16-31 but on Roc'n Rope.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/prom_colors.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Byte r of the PROM region: every bit changes within a few bytes, and the lookups' high
// nibbles are seldom 0, so a lookup that keeps them shows.
u8 prom(u32 r) { return u8(r * 29 + 0x5b); }

const RomFiller numbered_proms = numbered_regions({REGION_TYPE_PROMS}, prom);

TEST(Konami8ColourProms, EachBoardTakesItsPaletteAndLookupsInTurn) {
    struct Copy {
        const char* game;
        u32 character_palette;
    };
    constexpr Copy copies[] = {{"pooyan", 0x10},   {"rocnrope", 0},   {"megazone", 0x10},
                               {"pandoras", 0x10}, {"gyruss", 0x10},  {"trackfld", 0x10},
                               {"hyperspt", 0x10}, {"roadf", 0x10},   {"circusc", 0x10},
                               {"gberet", 0x10},   {"mrgoemon", 0x10}};
    for (const Copy& copy : copies) {
        SCOPED_TRACE(copy.game);
        const BoardRig board(copy.game, numbered_proms);
        for (u32 entry = 0; entry < 32; ++entry) {
            const u8 b = prom(entry);
            EXPECT_EQ(palette_get_color(entry), bbgggrrr(b)) << "palette entry " << entry;
        }
        const GraphicsElement& sprites = *Machine->gfx[1];
        const GraphicsElement& characters = *Machine->gfx[0];
        const u32 sprite_entries = u32(sprites.total_colors * sprites.pens_per_color);
        const u32 character_entries = u32(characters.total_colors * characters.pens_per_color);
        int wrong = 0;
        for (u32 i = 0; i < sprite_entries && wrong < 3; ++i) {
            const u32 expected = prom(32 + i) & 0x0fu;
            if (sprites.colortable[i] != expected) {
                ++wrong;
                ADD_FAILURE() << "sprite entry " << i << ": " << sprites.colortable[i] << ", not "
                              << expected;
            }
        }
        for (u32 i = 0; i < character_entries && wrong < 6; ++i) {
            const u32 expected = (prom(32 + sprite_entries + i) & 0x0fu) | copy.character_palette;
            if (characters.colortable[i] != expected) {
                ++wrong;
                ADD_FAILURE() << "character entry " << i << ": " << characters.colortable[i]
                              << ", not " << expected;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
