// The Toaplan video controllers' pointer decodes, each case at its first and last pointer and the
// first past it: a value written through each pointer reads back through that pointer alone.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace vesk
