// The Karnov board, driven as its program drives it and compared with places and values worked
// out by hand from the board's description.
//
// The background's first 1024 cells lie in rows of 32, cell j at (16 (j % 32), 16 (j / 32)), the
// second 1024 in columns, cell 0x400 + k at (16 (k / 32), 16 (k % 32)), both over the whole
// 512 x 512 plane; flipped, at (496 - x, 496 - y) turned half round, and the plane is then moved
// by its scroll plus 256, so a cell shows at the mirror image of its upright place. A sprite with
// x 100 and y 60 lies at (256 - (x + 16), 256 - (y + 16)), flipped at (240 - sx, 240 - sy) turned
// half round; a tall one 16 higher, its second tile below. The text layer's cells are in rows
// (Wonder Planet's in columns).
#include <gtest/gtest.h>

#include <array>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr u32 playfield = 0x0a1000;
constexpr u32 flip = 0x0c0008;  // the x scroll, with the flip in bit 15
constexpr u32 scroll_y = 0x0c000a;

// Background tile 0x25 has its own first pixel, and no other, in pen 4 (the second plane): in
// colour 3 that is pen 512 + 16 x 3 + 4.
constexpr u32 marked_pen = 512 + 48 + 4;

TEST(KarnovProbe, BackgroundCellsLandWhereTheirHalfPutsThem) {
    const struct {
        const char* what;
        u32 cell;
        u16 x_scroll;  // with the flip
        u16 y_scroll;
        Rectangle expected;
    } cases[] = {
        {"a cell of the rows", 33, 0x0000, 0, pixel(16, 16)},
        {"a cell of the columns", 0x400 + 34, 0x0000, 0, pixel(16, 32)},
        {"scrolled left", 33, 0x0010, 0, pixel(0, 16)},
        {"scrolled up", 33, 0x0000, 8, pixel(16, 8)},
        {"flipped: a cell of the rows", 33, 0x8000, 0, pixel(239, 239)},
        {"flipped: a cell of the columns", 0x400 + 34, 0x8000, 0, pixel(239, 223)},
        {"flipped and scrolled", 33, 0x8010, 0, pixel(255, 239)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig("karnov", graphics_with({{REGION_TYPE_GFX2, 0x25 * 32 + 16, {0x80}}}));
        rig.write<u16>(flip, c.x_scroll);
        rig.write<u16>(scroll_y, c.y_scroll);
        rig.draw();  // what a flip redraws first: the columns over the rows
        rig.write<u16>(playfield + 2 * c.cell, 0x3025);
        rig.draw();
        EXPECT_EQ(rig.extent_of(marked_pen), c.expected);
    }
}

TEST(KarnovProbe, SpritesAndTextLandWhereTheBoardPutsThem) {
    const struct {
        const char* what;
        const char* game;
        std::vector<std::pair<u32, u16>> writes;
        ElementUse element;
        Rectangle unflipped;
        Rectangle flipped;
    } cases[] = {
        {"a sprite",
         "karnov",
         {{0x080000, 0x8000 | 60}, {0x080004, 100}, {0x080006, 0x3123}},
         {2, 0x123, 3},
         pixel(140, 180),
         pixel(115, 75)},
        {"a sprite flipped in x",
         "karnov",
         {{0x080000, 0x8000 | 60}, {0x080002, 0x0004}, {0x080004, 100}, {0x080006, 0x3123}},
         {2, 0x123, 3},
         pixel(155, 180),
         pixel(100, 75)},
        {"a tall sprite's upper tile",
         "karnov",
         {{0x080000, 0x8000 | 60}, {0x080002, 0x0010}, {0x080004, 100}, {0x080006, 0x3123}},
         {2, 0x123, 3},
         pixel(140, 164),
         pixel(115, 91)},
        {"a tall sprite's lower tile",
         "karnov",
         {{0x080000, 0x8000 | 60}, {0x080002, 0x0010}, {0x080004, 100}, {0x080006, 0x3123}},
         {2, 0x124, 3},
         pixel(140, 180),
         pixel(115, 75)},
        {"text",
         "karnov",
         {{0x0a0000 + 2 * 97, 0x8123}},
         {0, 0x123, 2},
         pixel(8, 24),
         pixel(247, 231)},
        {"text through the second window",
         "karnov",
         {{0x0a0800 + 2 * 97, 0x4123}},
         {0, 0x123, 1},
         pixel(8, 24),
         pixel(247, 231)},
        {"text in columns",
         "wndrplnt",
         {{0x0a0000 + 2 * 97, 0xc123}},
         {0, 0x123, 3},
         pixel(24, 8),
         pixel(231, 247)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.game, graphics_of(0x00));
        for (const bool flipped : {false, true}) {
            rig.write<u16>(flip, flipped ? 0x8000 : 0);
            for (const auto& [address, data] : c.writes) rig.write<u16>(address, data);
            rig.write<u16>(0x0c0004, 0);  // copies the sprites to the buffer the video reads
            EXPECT_EQ(corner_of(c.element), flipped ? c.flipped : c.unflipped)
                << (flipped ? "flipped" : "upright");
        }
    }
}

// The control words at 0x0c0000-0x0c000f, by word offset: 4 is the x scroll (with the flip in bit
// 15) and 5 the y scroll, each merged under the write's mask; 0, 3, 6 and 7 have no effect. Each
// word is written with a value of its own, the scrolls first, and the scrolls read from the state.
TEST(KarnovProbe, OnlyWords4And5OfTheControlsAreTheScrolls) {
    BoardRig rig("karnov");
    const auto scroll = [] {
        return state_entry<std::array<u16, 2>>(state_image_save(), "karnov 0 0");
    };
    rig.write<u16>(0x0c0008, 0x1234);
    rig.write<u16>(0x0c000a, 0x0567);
    for (const u32 address : {0x0c0000u, 0x0c0006u, 0x0c000cu, 0x0c000eu})
        rig.write<u16>(address, u16(0xa5a5 ^ address));
    EXPECT_EQ(scroll(), (std::array<u16, 2>{0x1234, 0x0567}));
    rig.write<u8>(0x0c000b, 0x9a);  // the low byte alone
    rig.write<u8>(0x0c0008, 0x7e);  // the high byte alone
    EXPECT_EQ(scroll(), (std::array<u16, 2>{0x7e34, 0x059a}));
}

// Every port where the handler at 0x0c0000 reads it: players 1 and 2 in one word, the system
// port, the two switch banks in one word, and all ones past them.
TEST(KarnovProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    const struct {
        const char* game;
        u16 bank1;  // the bits of each bank that the board's description names
        u16 bank2;
    } games[] = {{"karnov", 0x6f, 0xff}, {"wndrplnt", 0xef, 0x13}, {"chelnov", 0xef, 0x5f}};
    const auto own = [](int port) { return u16(own_port_value(port) & 0xff); };
    for (const auto& g : games) {
        SCOPED_TRACE(g.game);
        BoardRig rig(g.game);
        for (int port = 0; port < 6; ++port) set_port(port, own_port_value(port));
        const struct {
            u32 address;
            u16 expected;
            u16 bits;
        } reads[] = {
            {0x0c0000, u16(own(0) | own(1) << 8), 0x7f7f},
            {0x0c0002, own(2), 0x000c},
            {0x0c0004, u16(own(4) | own(5) << 8), u16(g.bank1 | g.bank2 << 8)},
            {0x0c0006, 0xffff, 0xffff},
        };
        for (const auto& r : reads) {
            EXPECT_EQ(rig.read<u16>(r.address) & r.bits, r.expected & r.bits)
                << std::hex << r.address;
        }
    }
}

// A coin held for two frames raises level 6 once, when the coin port first differs from its idle
// value (all clear on Karnov, bits 5-7 set on Chelnov, whose coins are active low); level 7
// comes every frame. Both are raised at the vertical blank and taken in the next frame, so five
// frames show four.
TEST(KarnovProbe, ACoinRaisesLevel6OnceWhileItIsHeld) {
    const struct {
        const char* game;
        u16 idle;
        u16 coin;
    } games[] = {{"karnov", 0x00, 0x04}, {"chelnov", 0xe0, 0xa0}};
    const InterruptLog log{.stack = 0x064000, .log = 0x063000};
    for (const auto& g : games) {
        SCOPED_TRACE(g.game);
        BoardRig rig(g.game, log.program());
        for (const u16 value : {g.idle, g.coin, g.coin, g.idle, g.idle}) {
            set_port(3, value);
            rig.run_frames(1);
        }
        std::vector<u16> taken;
        for (u32 n = 0; n < 16 && log.entry(rig, n); ++n) taken.push_back(log.entry(rig, n));
        EXPECT_EQ(std::ranges::count(taken, 6), 1);
        EXPECT_EQ(std::ranges::count(taken, 7), 4);
    }
}

// The reset clears the first 0x2000 bytes of work RAM and leaves the rest.
TEST(KarnovProbe, AResetClearsTheFirstPartOfWorkRam) {
    BoardRig rig("karnov");
    rig.write<u16>(0x060000, 0x1234);
    rig.write<u16>(0x061ffe, 0x5678);
    rig.write<u16>(0x062000, 0x9abc);
    request_machine_reset();
    rig.run_frames(1);
    EXPECT_EQ(rig.read<u16>(0x060000), 0x0000);
    EXPECT_EQ(rig.read<u16>(0x061ffe), 0x0000);
    EXPECT_EQ(rig.read<u16>(0x062000), 0x9abc);
}

}  // namespace
}  // namespace vesk
