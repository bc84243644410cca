// Meadows' boards worked out from their rules. Lazer Command: the 8 x 10 characters that its init
// builds from the 8 x 8 ROM, where a cell lands in each colour code, the marker's lines, the
// one-bit DAC and the ports. Dead Eye: its characters and sprites where they land and face, the
// latch to the sound CPU, its DAC and its two square-wave voices, and the ports.
#include <gtest/gtest.h>

#include <string_view>

#include "base/bits.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/half_off_edges.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "video/artwork.h"
#include "video/bitmap.h"
#include "video/gfx.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
}

// --- Lazer Command ------------------------------------------------------------------------------

// ROM character 1: row 0 has pixels 0 and 7, row 7 pixel 7 only.
RomFiller lazercmd_characters() {
    return graphics_with(
        {{REGION_TYPE_GFX1, 0x0a00 + 8, {0x81}}, {REGION_TYPE_GFX1, 0x0a00 + 8 + 7, {0x01}}});
}

// Codes 0x00-0x3f end in two grid lines, 0x40-0x7f in one; 0x80-0xff lose their rightmost column
// and their grid's last pixel.
TEST(LazerCommandProbe, TheCharactersItsInitBuilds) {
    BoardRig board("lazercmd", lazercmd_characters());
    struct Case {
        u32 code;
        int y;
        std::array<u32, 8> pens;
    };
    const Case cases[] = {
        {0x01, 0, {1, 0, 0, 0, 0, 0, 0, 1}}, {0x01, 7, {0, 0, 0, 0, 0, 0, 0, 1}},
        {0x01, 8, {1, 1, 1, 1, 1, 1, 1, 1}}, {0x01, 9, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0x41, 0, {1, 0, 0, 0, 0, 0, 0, 1}}, {0x41, 8, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0x41, 9, {0, 0, 0, 0, 0, 0, 0, 0}}, {0x81, 0, {1, 0, 0, 0, 0, 0, 0, 0}},
        {0x81, 7, {0, 0, 0, 0, 0, 0, 0, 0}}, {0x81, 8, {1, 1, 1, 1, 1, 1, 1, 0}},
        {0x81, 9, {1, 1, 1, 1, 1, 1, 1, 0}}, {0xc1, 8, {1, 1, 1, 1, 1, 1, 1, 0}},
        {0xc1, 9, {0, 0, 0, 0, 0, 0, 0, 0}}, {0x00, 8, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(decoded_pen(0, c.code, x, c.y), c.pens[size_t(x)])
                << std::hex << c.code << " " << c.y << "," << x;
        }
    }
}

// A sprite half off the left, top and bottom edges, facing either way, shows its part there: its
// place is the register less 18 across and less 14 down, so from -18 and -14. (Its last place
// across, 237, leaves its last column at 252: it never reaches the right edge.)
TEST(DeadEyeProbe, ASpritePartlyOffAnEdgeShowsItsPart) {
    for (const u8 code : {0x01, 0x21}) {
        BoardRig board("deadeye", graphics_of(0x00));
        fill_element(1, 1, 1);
        const u32 sprite_pen = pen_of_set(1, 1);
        const Rectangle& shown = Machine->visible_area;
        for (const HalfOffEdge& e : half_off_edges(shown)) {
            if (std::string_view(e.edge) == "right") continue;
            SCOPED_TRACE(testing::Message() << e.edge << " code " << int(code));
            board.write(0x0d00, u8(e.x + 18));
            board.write(0x0d04, u8(e.y + 14));
            board.write(0x0d08, code);
            board.draw();
            EXPECT_EQ(board.extent_of(sprite_pen), part_shown(e, shown, false));
        }
    }
}

// Cell i lies at (8 (i mod 32), 10 (i / 32)). Colour code 1 (the inverted video, its default)
// shows a set pixel grey (pen 1) and a clear one black; code 0 the other way round.
TEST(LazerCommandProbe, EachCellWhereItLandsInBothColourCodes) {
    for (const auto& [invert, set_pen, clear_pen] : {std::tuple{true, 1u, 0u}, {false, 0u, 1u}}) {
        BoardRig board("lazercmd", lazercmd_characters());
        set_switches(2, invert ? 0xe3 : 0xc3);
        for (u32 cell = 0; cell < 736; ++cell) board.write(0x1c20 + cell, 0x40);
        board.write(0x1c20 + 2 * 32 + 3, 0x01);
        board.draw();
        EXPECT_EQ(board.color_at(24, 20), set_pen) << invert;
        EXPECT_EQ(board.color_at(31, 20), set_pen) << invert;
        EXPECT_EQ(board.color_at(25, 20), clear_pen) << invert;
        EXPECT_EQ(board.color_at(24, 28), set_pen) << invert;    // the grid line
        EXPECT_EQ(board.color_at(24, 29), set_pen) << invert;    // and the second
        EXPECT_EQ(board.color_at(32, 29), clear_pen) << invert;  // 0x40 has only one
    }
}

// The marker's first line is (y >> 3) x 10 + (y & 7) x 2 - 10, its first column x - 1; it is 4
// pixels wide with the "Marker Size" switch on, 2 with it off, and 2 lines high. Its first line is
// always even, so the last two lines shown (228-229) hold it whole; past column 255 it is cut.
TEST(LazerCommandProbe, TheMarkerWhereItsRegistersPutIt) {
    struct Case {
        u8 x;
        u8 y;
        bool large;
        Rectangle extent;
    };
    const Case cases[] = {
        {0x10, 0x05, true, {15, 18, 0, 1}},
        {0x10, 0x06, true, {15, 18, 2, 3}},
        {0x10, 0x09, true, {15, 18, 2, 3}},
        {0x10, 0x07, true, {15, 18, 4, 5}},
        {0x10, 0x1b, true, {15, 18, 26, 27}},
        {0x00, 0x08, true, {0, 2, 0, 1}},
        {0x10, 0x08, false, {15, 16, 0, 1}},
        {0x10, 0x03, true, nowhere},
        // Partly off the right edge, large and small; on the last two lines shown; below them.
        {0xff, 0x08, true, {254, 255, 0, 1}},
        {0xfe, 0x08, false, {253, 254, 0, 1}},
        {0xfd, 0xbc, true, {252, 255, 228, 229}},
        {0x10, 0xc0, true, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("lazercmd");
        set_switches(2, c.large ? 0xe3 : 0xa3);
        board.write(0x1f02, c.x);
        board.write(0x1f01, c.y);
        board.draw();
        const Rectangle marker = board.extent_of(2);
        EXPECT_EQ(marker.empty() ? nowhere : marker, c.extent) << int(c.x) << "," << int(c.y);
    }
}

// Lazer Command hears the parity of bits 4-7 of its DAC byte; the others only bits 4 and 5.
TEST(LazerCommandProbe, TheOneBitDac) {
    struct Case {
        const char* game;
        u8 data;
        bool on;
    };
    const Case cases[] = {
        {"lazercmd", 0x10, true},  {"lazercmd", 0x30, false}, {"lazercmd", 0x70, true},
        {"lazercmd", 0xf0, false}, {"lazercmd", 0x8f, true},  {"medlanes", 0x40, false},
        {"medlanes", 0x10, true},  {"medlanes", 0xb0, false}, {"bbonk", 0xe0, true},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        hold_cpus();
        fake_host.keep_samples = true;
        board.write(0x1f00, c.data);
        EXPECT_NEAR(level_heard(board), c.on ? 0x7fff : 0, 40) << c.game << " " << int(c.data);
        fake_host.keep_samples = false;
    }
}

TEST(LazerCommandProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("lazercmd", {{0x1f00, 0}, {0x1f01, 1}, {0x1f02, 4}, {0x1f03, 3}});
    BoardRig board("lazercmd");
    set_switches(3, 0xf5);
    EXPECT_EQ(board.in(0x101) & 0xf0, 0);
    EXPECT_EQ(board.in(0x101) & 0x01, 0x01);
    EXPECT_EQ(board.in(0x100), 0);
    // Reads 4 and 5 give the count's bits 7-4 reversed and bits 3-0; a frame adds 128.
    const auto count = [&] {
        const u8 high = board.read(0x1f04);
        const u8 reversed =
            u8(bit(high, 0) << 3 | bit(high, 1) << 2 | bit(high, 2) << 1 | bit(high, 3));
        return reversed << 4 | board.read(0x1f05);
    };
    board.run_frames(1);
    const int before = count();
    board.run_frames(1);
    EXPECT_EQ((count() - before) & 0xff, 0x80);
    board.run_frames(1);
    EXPECT_EQ((count() - before) & 0xff, 0x00);
}

// --- Dead Eye -----------------------------------------------------------------------------------

// A sprite's x register holds 18 more than its place, its y register 14 more; any of bits 5-7 of
// its code mirrors it. Sprite n is drawn from graphics set n + 1.
TEST(DeadEyeProbe, EachSpriteWhereItLandsAndFaces) {
    struct Case {
        u32 sprite;
        u8 code;
        Rectangle corner;
    };
    const Case cases[] = {
        {0, 0x01, pixel(50, 60)}, {0, 0x21, pixel(65, 60)}, {0, 0x81, pixel(65, 60)},
        {0, 0x11, pixel(50, 60)}, {1, 0x42, pixel(65, 60)}, {3, 0x05, pixel(50, 60)},
    };
    for (const Case& c : cases) {
        BoardRig board("deadeye", graphics_of(0x00));
        board.write(0x0d00 + c.sprite, 18 + 50);
        board.write(0x0d04 + c.sprite, 14 + 60);
        board.write(0x0d08 + c.sprite, c.code);
        EXPECT_EQ(corner_of({.set = int(c.sprite) + 1, .code = c.code & 0x0fu, .color = 1}),
                  c.corner)
            << c.sprite << " " << int(c.code);
    }
}

// Cell i lies at (8 (i mod 32), 8 (i / 32)), its code the byte's low seven bits, a set pixel white.
TEST(DeadEyeProbe, EachCellWhereItLands) {
    BoardRig board("deadeye", graphics_with({{REGION_TYPE_GFX1, 5 * 8, {0xa0}}}));
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x1c00 + cell, 0);
    board.write(0x1c00 + 2 * 32 + 3, 0x85);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{24, 26, 16, 16}));
    EXPECT_EQ(board.color_at(25, 16), 0u);
}

// Gypsy Juggler's init copies the second sprite set from the first, and draws a ball into every
// image of the last two: rows 12-15 the 16-pixel rows 0x0180, 0x03c0, 0x03c0, 0x0180.
TEST(DeadEyeProbe, GypsyJugglersBall) {
    BoardRig board("gypsyjug");
    for (const int set : {3, 4}) {
        for (const u32 code : {0u, 31u}) {
            for (int y = 0; y < 16; ++y) {
                const u16 row = y == 12 || y == 15 ? 0x0180 : y == 13 || y == 14 ? 0x03c0 : 0;
                for (int x = 0; x < 16; ++x) {
                    EXPECT_EQ(decoded_pen(set, code, x, y), u32(bit(row, 15 - x)))
                        << set << " " << code << " " << x << "," << y;
                }
            }
        }
    }
    for (const u32 code : {0u, 5u, 31u}) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(decoded_pen(2, code, x, y), decoded_pen(1, code, x, y));
            }
        }
    }
}

// The sound CPU reads the main CPU's latch at 0x0c00, and 0 above it.
TEST(DeadEyeProbe, TheLatchToTheSoundCpu) {
    BoardRig board("deadeye");
    board.write(0x0c00, 0x5a);
    EXPECT_EQ(board.read(0x0c00, 1), 0x5a);
    for (const u32 address : {0x0c01u, 0x0c02u, 0x0c03u}) EXPECT_EQ(board.read(address, 1), 0);
}

// The DAC byte is written inverted and heard only while enable bit 2 is set, at once when it is.
TEST(DeadEyeProbe, TheDacBehindItsEnable) {
    BoardRig board("deadeye");
    hold_cpus();
    fake_host.keep_samples = true;
    const struct {
        u32 address;
        u8 data;
        double level;
    } steps[] = {
        {0x0c00, 0x00, 0}, {0x0c03, 0x04, 0x7fff}, {0x0c00, 0x7f, 0x4040},
        {0x0c03, 0x00, 0}, {0x0c00, 0xff, 0},      {0x0c03, 0x04, 0},
    };
    for (const auto& s : steps) {
        board.write(s.address, s.data, 1);
        EXPECT_NEAR(level_heard(board), s.level, 40) << std::hex << s.address << " " << int(s.data);
    }
    fake_host.keep_samples = false;
}

// Counter 2 divides 156250 by its inverted latch + 1, then by 2 (enable bit 0) or 4; counter 1
// divides 19531 by its inverted low nibble + 1 and is heard with enable bit 3. A latch of 0xff,
// or a nibble of 0xf, silences its voice.
TEST(DeadEyeProbe, TheVoicesPitches) {
    struct Case {
        u8 counter1;
        u8 counter2;
        u8 enable;
        double pitch;  // 0 for silence
    };
    const Case cases[] = {
        {0x0f, 0x00, 0x03, 305},  {0x0f, 0x00, 0x02, 152}, {0x0f, 0xff, 0x02, 0},
        {0xf0, 0xff, 0x08, 1220}, {0x0f, 0xff, 0x08, 0},   {0xf0, 0xff, 0x00, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.counter1) << " " << int(c.counter2) << " " << int(c.enable));
        BoardRig board("deadeye");
        hold_cpus();
        fake_host.keep_samples = true;
        board.write(0x0c01, c.counter1, 1);
        board.write(0x0c02, c.counter2, 1);
        board.write(0x0c03, c.enable, 1);
        heard(board, 1);
        const Waveform wave = heard(board, 10);
        if (c.pitch == 0) {
            EXPECT_LT(wave.swing(), 100);
        } else {
            EXPECT_GT(wave.swing(), 1000);
            EXPECT_NEAR(wave.pitch(), c.pitch, c.pitch * 0.03);
        }
        fake_host.keep_samples = false;
    }
}

// The windows from their first address to their last and the first past each. The video RAM's
// 1024 bytes hold 32 x 32 cells at (8 (i mod 32), 8 (i / 32)), of which rows 0-29 are drawn and
// lines 16-239 shown: the first cell shown is row 2's first (0x1c40), the last row 29's last
// (0x1fbf); row 1's last cell (0x1c3f) lies above the picture and row 30's first (0x1fc0) is never
// drawn. Character 5's top row 0xa0 sets the cell's pixels 0 and 2. The sprite window's offsets
// 12-15 and the first address past it (0x0d10) change no sprite: each is written 0x21, which as
// an x, a y or a code would move sprite 0 or turn it. Of the hardware writes only offset 0 reaches
// the sound CPU's latch.
TEST(DeadEyeProbe, EachWindowFromItsFirstAddressToItsLast) {
    const struct {
        const char* what;
        u32 address;
        Rectangle lit;
    } cells[] = {
        {"row 1's last cell, above the picture", 0x1c3f, nowhere},
        {"the first cell shown", 0x1c40, {0, 2, 16, 16}},
        {"the last cell shown", 0x1fbf, {248, 250, 232, 232}},
        {"row 30's first cell, never drawn", 0x1fc0, nowhere},
        {"the video RAM's last byte", 0x1fff, nowhere},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        BoardRig board("deadeye", graphics_with({{REGION_TYPE_GFX1, 5 * 8, {0xa0}}}));
        hold_cpus();
        for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x1c00 + cell, 0);
        board.write(c.address, 0x05);
        board.draw();
        const Rectangle seen = board.extent_of(1);
        if (c.lit.min_x > c.lit.max_x) {
            EXPECT_GT(seen.min_x, seen.max_x) << "nothing lit";
        } else {
            EXPECT_EQ(seen, c.lit);
        }
        EXPECT_EQ(board.read(c.address), 0x05) << "the RAM keeps the byte";
    }

    for (const u32 address : {0x0d0cu, 0x0d0du, 0x0d0eu, 0x0d0fu, 0x0d10u}) {
        SCOPED_TRACE(testing::Message() << "sprite window at 0x" << std::hex << address);
        BoardRig board("deadeye", graphics_of(0x00));
        hold_cpus();
        board.write(0x0d00, 18 + 50);
        board.write(0x0d04, 14 + 60);
        board.write(0x0d08, 0x01);
        board.write(address, 0x21);
        EXPECT_EQ(corner_of({.set = 1, .code = 1, .color = 1}), pixel(50, 60));
    }

    for (const u32 address : {0x0c01u, 0x0c02u, 0x0c03u}) {
        SCOPED_TRACE(testing::Message() << "hardware write at 0x" << std::hex << address);
        BoardRig board("deadeye");
        hold_cpus();
        board.write(0x0c00, 0x5a);
        board.write(address, 0x77);
        EXPECT_EQ(board.read(0x0c00, 1), 0x5a);
    }
}

// The coloured films over the two games' screens, rectangle by rectangle, a later one covering
// what an earlier one laid there: at the first and last line or column of each, and the first past
// it, the film's colour (the clear film white) and its opacity, 24 where there is film and 0 where
// there is none. Dead Eye: green 0-31, red 32-63, blue 64-87 and at the sides (columns 0-7 and
// 248-255) of 88-207, red 208-239. Gypsy Juggler: red over 32-63, then green over 32-39 and red
// again over 40-63, so that 32-39 show green and 40-63 red, one film thick; blue at the bottom.
TEST(DeadEyeProbe, TheFilmsColoursRectangleByRectangle) {
    struct Rgb8 {
        u8 red, green, blue;
    };
    constexpr Rgb8 green{0x40, 0xc0, 0x20}, red{0xc0, 0x40, 0x40}, blue{0x20, 0xa0, 0xc0},
        clear{0xff, 0xff, 0xff};
    struct Point {
        int x, y;
        Rgb8 film;
    };
    const std::vector<Point> dead_eye = {
        {128, 0, green},  {128, 31, green}, {128, 32, red},   {128, 63, red},
        {128, 64, blue},  {128, 87, blue},  {128, 88, clear}, {0, 88, blue},
        {7, 207, blue},   {8, 207, clear},  {247, 88, clear}, {248, 88, blue},
        {255, 207, blue}, {255, 208, red},  {128, 208, red},  {128, 239, red},
    };
    const std::vector<Point> gypsy_juggler = {
        {128, 31, green}, {128, 32, green}, {128, 39, green}, {128, 40, red},
        {128, 63, red},   {128, 64, blue},  {7, 207, blue},   {8, 207, clear},
        {248, 88, blue},  {128, 208, blue}, {128, 239, blue},
    };
    const struct {
        const char* game;
        const std::vector<Point>& points;
    } games[] = {{"deadeye", dead_eye}, {"gypsyjug", gypsy_juggler}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.game);
        BoardRig board(g.game);
        ASSERT_NE(artwork_overlay, nullptr);
        const Bitmap& picture = *artwork_overlay->picture;
        for (const Point& p : g.points) {
            const Rgb8& c = p.film;
            const u32 expected = picture.depth == 32
                                     ? u32(c.red) << 16 | u32(c.green) << 8 | c.blue
                                     : u32(c.red >> 3) << 10 | u32(c.green >> 3) << 5 | c.blue >> 3;
            EXPECT_EQ(picture.get_pixel(p.x, p.y), expected) << p.x << ", " << p.y;
            const bool clear_film = c.red == 0xff && c.green == 0xff && c.blue == 0xff;
            EXPECT_EQ(artwork_overlay->alpha->get_pixel(p.x, p.y), clear_film ? 0u : 24u)
                << p.x << ", " << p.y;
        }
    }
}

TEST(DeadEyeProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("deadeye", {{0x0c00, 0}, {0x0c01, 1}, {0x0c03, 2}});
    expect_port_reads("gypsyjug", {{0x0c00, 0}, {0x0c01, 1}, {0x0c03, 2}});
}

}  // namespace
}  // namespace vesk
