// The colours of the Namco Z80 and 6809 boards, System 86, Pac-Land, Sky Kid and Baraduke before
// the program writes anything: each palette entry against its PROM bytes through the weights the
// boards' resistors give, and the look-up tables' entries, worked out here by hand.
#include <gtest/gtest.h>

#include <functional>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/prom_colors.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The weights add up to 0xff, so four set bits give full intensity. Callers pass whole PROM bytes,
// and shift the high nibble down themselves when it holds another channel.
u8 four(u32 v) { return weighted(v, 0, {0x0e, 0x1f, 0x43, 0x8f}); }

using Prom = std::span<const u8>;

// One row for each board: `color` works out entry i from the whole PROM region, and entries 0 to
// `colors` - 1 are compared.
struct Palette {
    const char* game;
    u32 colors;
    std::function<Rgb(Prom, u32)> color;
};

// The first 32 colours lie backwards in the PROM: colour 0 is p[31], colour 31 is p[0]. The 64
// after them need no PROM, as the index itself holds two bits a channel, red lowest. Entry 59
// gives c = 27, so red is level[3] = 0xff, green level[2] = 0xcc and blue level[1] = 0x88.
Rgb galaga_class(Prom p, u32 i) {
    constexpr u8 level[] = {0x00, 0x88, 0xcc, 0xff};
    if (i < 32) return bbgggrrr(p[31 - i]);
    const u32 c = i - 32;
    return {level[c & 3], level[c >> 2 & 3], level[c >> 4 & 3]};
}
// Red, green and blue each have a block of their own, 0x100 bytes apart.
Rgb three_proms(Prom p, u32 i) { return {four(p[i]), four(p[0x100 + i]), four(p[0x200 + i])}; }

// Xevious has one entry more than its PROMs fill: 128 is a default Rgb, which its look-up tables
// below use for clear pens.
const Palette palettes[] = {
    {"galaga", 96, galaga_class},
    {"bosco", 96, galaga_class},
    {"digdug", 32, galaga_class},
    {"xevious", 129, [](Prom p, u32 i) { return i == 128 ? Rgb{} : three_proms(p, i); }},
    {"superpac", 32, [](Prom p, u32 i) { return bbgggrrr(p[31 - i]); }},
    {"mappy", 32, [](Prom p, u32 i) { return bbgggrrr(p[i]); }},
    {"grobda", 32, [](Prom p, u32 i) { return bbgggrrr(p[i]); }},
    {"phozon", 256, three_proms},
    {"gaplus", 256, three_proms},
    {"toypop", 256, three_proms},
    {"skykid", 256, three_proms},
    {"hopmappy", 512,
     [](Prom p, u32 i) -> Rgb {
         // Red and green share a byte, red in the low nibble; blue lies 0x200 further on.
         return {four(p[i]), four(p[i] >> 4), four(p[0x200 + i])};
     }},
    {"baraduke", 2048,
     [](Prom p, u32 i) -> Rgb {
         // Here the shared byte holds green low and blue high, and red comes from the block at
         // 0x800.
         return {four(p[0x800 + i]), four(p[i]), four(p[i] >> 4)};
     }},
};

// PROMs of bytes that differ from colour to colour.
RomFiller counting_proms() {
    // Other regions keep the usual pattern; only the PROMs are overwritten.
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            // The file's offset in the region is counted in, so that two PROMs of one board don't
            // get the same run of bytes and a read from the wrong one shows. Byte 1 becomes 157 >>
            // 3 ^ 1 = 0x12, byte 2 becomes 314 >> 3 ^ 2 = 0x25.
            bytes[i] = u8((file.entry->offset + i) * 0x9d >> 3 ^ (file.entry->offset + i));
        }
    };
}

TEST(NamcoColorsProbe, EveryPaletteEntryIsItsPromBytesThroughTheBoardsWeights) {
    for (const Palette& row : palettes) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game, counting_proms());
        const Prom prom = region_bytes(REGION_TYPE_PROMS);
        int wrong = 0;
        for (u32 i = 0; i < row.colors; ++i) {
            const Rgb expected = row.color(prom, i);
            const Rgb seen = palette_get_color(i);
            // Each mismatch is counted, but only the first three are printed; the check after the
            // loop reports the total.
            if (!(seen == expected) && wrong++ < 3) {
                ADD_FAILURE() << "colour " << i << " is " << int(seen.red) << ", "
                              << int(seen.green) << ", " << int(seen.blue) << "; should be "
                              << int(expected.red) << ", " << int(expected.green) << ", "
                              << int(expected.blue);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Pac-Land loads a bank of 256 colours at the program's first write of the bank register, and
// not again while it stays.
TEST(NamcoColorsProbe, PacLandLoadsAPaletteBankWhenTheProgramChoosesIt) {
    BoardRig board("pacland", counting_proms());
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const Prom p = region_bytes(REGION_TYPE_PROMS);
    for (const u32 bank : {2u, 1u}) {
        // The bank number sits from bit 3 up: bank 2 is written as 0x10, bank 1 as 0x08.
        board.write(0x3c00, u8(bank << 3));
        // Steps of 17 take 0x00, 0x11 and so on to 0xff, sixteen samples that reach both ends of
        // the bank.
        for (u32 i = 0; i < 256; i += 17) {
            // Colour 0x11 of bank 2 takes red and green from p[0x211] and blue from p[0x611].
            const u8 c = p[bank * 256 + i], d = p[0x400 + bank * 256 + i];
            EXPECT_EQ(palette_get_color(i), (Rgb{four(c), four(c >> 4), four(d)}))
                << "bank " << bank << " colour " << i;
        }
    }
}

// The look-up tables: which colour each pen of each code shows.
struct Lookup {
    // `set` is the index into Machine->gfx, and `color` returns a palette index, not yet a pen.
    const char* game;
    int set;
    u32 entries;
    std::function<u32(Prom, u32)> color;
};

// In the Galaga class the subtraction undoes the reversed palette: nibble 3 gives colour 12 from
// 15, which is PROM byte 19, or colour 28 from 31, which is byte 3. Mappy's i ^ 3 turns round each
// group of four, so entry 0 reads p[0x23].
const Lookup lookups[] = {
    {"galaga", 0, 128, [](Prom p, u32 i) { return 15u - (p[0x20 + i] & 0x0f); }},
    {"galaga", 1, 128, [](Prom p, u32 i) { return i % 4 == 0 ? 0u : 31u - (p[0x120 + i] & 0x0f); }},
    {"bosco", 0, 256, [](Prom p, u32 i) { return 15u - (p[0x20 + i] & 0x0f); }},
    {"bosco", 1, 256,
     [](Prom p, u32 i) {
         // Nibble 0x0f would give colour 16, which is replaced by colour 0.
         const u32 c = 31u - (p[0x20 + i] & 0x0f);
         return c == 16 ? 0u : c;
     }},
    {"bosco", 2, 4, [](Prom, u32 i) { return i; }},
    {"digdug", 0, 16, [](Prom, u32 i) { return i % 2 == 0 ? 0u : 31u - 2 * (i / 2); }},
    {"digdug", 1, 256, [](Prom p, u32 i) { return 15u - (p[0x20 + i] & 0x0f); }},
    {"digdug", 2, 256, [](Prom p, u32 i) { return 31u - (p[0x120 + i] & 0x0f); }},
    {"xevious", 0, 128, [](Prom, u32 i) { return i % 2 == 0 ? 128u : i / 2; }},
    {"xevious", 2, 512,
     [](Prom p, u32 i) {
         // Two PROMs give a nibble each. Bit 7 of the pair marks a visible pen: 0x95 shows colour
         // 0x15, while 0x35 shows the extra entry 128.
         const u32 c = (p[0x700 + i] & 0x0f) | (p[0x900 + i] & 0x0f) << 4;
         return c & 0x80 ? c & 0x7f : 128u;
     }},
    {"superpac", 0, 256, [](Prom p, u32 i) { return p[0x20 + i] & 0x0fu; }},
    {"superpac", 1, 256, [](Prom p, u32 i) { return 31u - (p[0x120 + i] & 0x0f); }},
    {"phozon", 0, 256, [](Prom p, u32 i) { return p[0x300 + i] & 0x0fu; }},
    {"phozon", 2, 256, [](Prom p, u32 i) { return (p[0x400 + i] & 0x0fu) | 0x10; }},
    {"mappy", 0, 256, [](Prom p, u32 i) { return (p[0x20 + (i ^ 3)] & 0x0fu) | 0x10; }},
    {"mappy", 1, 256, [](Prom p, u32 i) { return p[0x120 + i] & 0x0fu; }},
    {"grobda", 0, 256, [](Prom p, u32 i) { return 31u - (p[0x20 + i] & 0x0f); }},
    {"grobda", 1, 256, [](Prom p, u32 i) { return p[0x120 + i] & 0x0fu; }},
    {"gaplus", 0, 256, [](Prom p, u32 i) { return p[0x300 + i] | 0xf0u; }},
    {"gaplus", 2, 512,
     [](Prom p, u32 i) { return (p[0x400 + i] & 0x0fu) | (p[0x600 + i] & 0x0fu) << 4; }},
    {"toypop", 0, 256, [](Prom p, u32 i) { return p[0x300 + i] | 0x70u; }},
    {"toypop", 1, 256, [](Prom p, u32 i) { return p[0x500 + i]; }},
    {"hopmappy", 0, 2048, [](Prom p, u32 i) { return u32(p[0x400 + i]); }},
    {"hopmappy", 2, 2048, [](Prom p, u32 i) { return p[0xc00 + i] + 256u; }},
    {"skykid", 0, 256, [](Prom, u32 i) { return i; }},
    {"skykid", 1, 512, [](Prom p, u32 i) { return u32(p[0x300 + i]); }},
    {"skykid", 2, 512, [](Prom p, u32 i) { return u32(p[0x500 + i]); }},
    {"baraduke", 1, 2048, [](Prom, u32 i) { return i; }},
    // Pac-Land: 0x7f marks the mask pen and 0xff a clear one. The sprites' colours three times:
    // their pens (0x7f clear), only those from 0xf0 up, only the mask.
    {"pacland", 0, 1024, [](Prom p, u32 i) { return p[0xc00 + i] == 0x7f ? 0xffu : p[0xc00 + i]; }},
    {"pacland", 1, 1024, [](Prom p, u32 i) { return u32(p[0x1000 + i]); }},
    {"pacland", 2, 3072,
     [](Prom p, u32 i) {
         // All three tables read the same 1024 bytes. A byte of 0xf5 gives 0xf5, 0xf5, 0xff; 0x20
         // gives 0x20, 0xff, 0xff; 0x7f gives 0xff, 0xff, 0x7f.
         const u32 v = p[0x800 + i % 1024];
         const u32 pen = v == 0x7f ? 0xff : v;
         if (i < 1024) return pen;
         if (i < 2048) return pen >= 0xf0 ? pen : 0xffu;
         return v == 0x7f ? 0x7fu : 0xffu;
     }},
};

TEST(NamcoColorsProbe, EveryLookUpEntryIsTheColourItsPromGives) {
    for (const Lookup& row : lookups) {
        SCOPED_TRACE(testing::Message() << row.game << " set " << row.set);
        BoardRig board(row.game, counting_proms());
        const Prom prom = region_bytes(REGION_TYPE_PROMS);
        const GraphicsElement* gfx = Machine->gfx[row.set];
        int wrong = 0;
        for (u32 i = 0; i < row.entries; ++i) {
            const u32 seen = gfx->colortable[i];
            // The colour table holds pens, so the expected palette index goes through
            // Machine->pens before the two are compared.
            const u32 expected = Machine->pens[row.color(prom, i)];
            if (seen != expected && wrong++ < 3) {
                ADD_FAILURE() << "entry " << i << " shows " << seen << ", should " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace vesk
