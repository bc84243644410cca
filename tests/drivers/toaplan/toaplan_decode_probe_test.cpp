// The Toaplan video controllers' pointer decodes, each case at its first and last pointer and the
// first past it: a value written through each pointer reads back through that pointer alone; and
// Battle Garegga's OKI slots and the phrase table that comes with each.
#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Pointer {
    u16 pointer;
    bool known;  // false: no memory behind it
};

struct Controller {
    const char* game;
    u32 pointer, data;
    bool advances;  // each data access moves the pointer on by a word
    std::vector<Pointer> cases;
};

// The BCU picks a layer by pointer bits 12-15 (four layers, 0x1000 word pairs each); past 0x3fff
// no layer answers and reads give 0. The GP9001 picks by bits 10-15: 0x0000-0x07ff background,
// 0x0800-0x0fff foreground, 0x1000-0x17ff top layer, 0x1800-0x1bff sprites; any other pointer
// reads the last value written to no memory.
TEST(ToaplanDecodeProbe, EachPointerReachesItsOwnMemory) {
    const Controller controllers[] = {
        {"truxton",
         0x100002,
         0x100004,
         false,
         {{0x0000, true},
          {0x0fff, true},
          {0x1000, true},
          {0x1fff, true},
          {0x2000, true},
          {0x3000, true},
          {0x3fff, true},
          {0x4000, false},
          {0xffff, false}}},
        {"tekipaki",
         0x140000,
         0x140004,
         true,
         {{0x0000, true},
          {0x0400, true},
          {0x07ff, true},
          {0x0800, true},
          {0x0fff, true},
          {0x1000, true},
          {0x17ff, true},
          {0x1800, true},
          {0x1bff, true},
          {0x1c00, false},
          {0x3fff, false}}},
    };
    for (const Controller& c : controllers) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        u16 last_unknown = 0;
        for (u16 i = 0; i < c.cases.size(); ++i) {
            board.write<u16>(c.pointer, c.cases[i].pointer);
            board.write<u16>(c.data, u16(0x1000 + i));
            if (!c.cases[i].known) last_unknown = u16(0x1000 + i);
        }
        for (u16 i = 0; i < c.cases.size(); ++i) {
            const Pointer& p = c.cases[i];
            board.write<u16>(c.pointer, p.pointer);
            const u16 expected = p.known ? u16(0x1000 + i) : c.advances ? last_unknown : 0;
            EXPECT_EQ(board.read<u16>(c.data), expected) << std::hex << "pointer " << p.pointer;
        }
    }
}

// Twin Cobra's pointers wrap within their layers: text 0x800 words, foreground and each background
// bank 0x1000. A word written at the last pointer reads there, and one written past it reads at 0.
TEST(ToaplanDecodeProbe, TwinCobrasPointersWrapWithinTheirLayers) {
    struct Layer {
        const char* what;
        u32 pointer, data;
        u16 last;
    };
    for (const Layer& l : {Layer{"text", 0x070004, 0x07e000, 0x7ff},
                           {"background", 0x072004, 0x07e002, 0xfff},
                           {"foreground", 0x074004, 0x07e004, 0xfff}}) {
        SCOPED_TRACE(l.what);
        BoardRig board("twincobr");
        board.write<u16>(l.pointer, l.last);
        board.write<u16>(l.data, 0x1111);
        board.write<u16>(l.pointer, u16(l.last + 1));
        board.write<u16>(l.data, 0x2222);
        board.write<u16>(l.pointer, l.last);
        EXPECT_EQ(board.read<u16>(l.data), 0x1111);
        board.write<u16>(l.pointer, 0);
        EXPECT_EQ(board.read<u16>(l.data), 0x2222);
    }
}

// Battle Garegga's OKI sees 256 KB in four slots of 64 KB that the Z80 fills from the banks past
// 0x40000, a nibble of 0xe006 or 0xe008 a slot; the phrase table's 256 bytes at 0x100 x slot come
// with each slot's bank. Whichever register the program writes last, each slot's part of the table
// is its own bank's.
TEST(ToaplanDecodeProbe, GaregasOkiSlotsKeepTheirOwnPhraseTables) {
    constexpr int z80 = 1;
    const auto bank_byte = [](u32 bank, u32 at) { return u8(0x40 + 16 * bank + at % 7); };
    BoardRig board("battleg", [&](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            bytes[i] = at < 0x40000 ? 0 : bank_byte((at - 0x40000) / 0x10000, at);
        }
    });
    board.write(0xe008, 0x43, z80);  // slot 2 from bank 3, slot 3 from bank 4
    board.write(0xe006, 0x21, z80);  // slot 0 from bank 1, slot 1 from bank 2
    const std::span<const u8> window = region_bytes(REGION_TYPE_SOUND1);
    const u32 banks[] = {1, 2, 3, 4};
    for (u32 slot = 0; slot < 4; ++slot) {
        const u32 from = 0x40000 + banks[slot] * 0x10000;
        for (const u32 at : {slot * 0x100, slot * 0x100 + 0xff}) {
            EXPECT_EQ(window[at], bank_byte(banks[slot], from + at)) << "table byte " << at;
        }
        for (const u32 at : {slot * 0x10000 + 0x400, slot * 0x10000 + 0xffff}) {
            EXPECT_EQ(window[at], bank_byte(banks[slot], from + at % 0x10000)) << "sample " << at;
        }
    }
}

}  // namespace
}  // namespace vesk
