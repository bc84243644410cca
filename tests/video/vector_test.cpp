// The vector monitor, and the boards that draw on it.
#include "video/vector.h"

#include <gmock/gmock.h>

#include <array>

#include "base/bits.h"
#include "base/noise.h"
#include "core/run_options.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "support/log_capture.h"
#include "support/png_builder.h"
#include "support/scratch_directory.h"
#include "support/screen_machine.h"
#include "support/scripted_cpu.h"
#include "video/cinemat_vector.h"
#include "video/mathbox.h"
#include "video/png.h"
#include "video/vector_generator.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Spot = std::pair<int, int>;

// Ties the global vectorram pointer to the CPU's RAM at 0x4000. run_list and the tests write
// display lists straight through that pointer, so a Monitor must exist before any of them touches
// it.
constexpr MapRow<u8> board_map[] = {
    {0x4000, 0x47ff, HANDLER_RAM, {HANDLER_RAM, &vectorram, &vectorram_size}},
};

// One unit of the game's coordinates is one pixel.
class Monitor : public ScreenMachine {
public:
    explicit Monitor(int depth = 32, u32 orientation = ORIENT_ROT0)
        : ScreenMachine(128, 128, depth, orientation) {
        md.initial_visible_area = {0, 128, 0, 128};
        // With antialiasing off a line lights whole pixels, which lets tests name exact spots. A
        // test that wants it on sets the option after building its Monitor, since this line would
        // undo an earlier setting.
        run_options.antialias = false;
        // The region is much larger than the list RAM because tests also plant data outside it: at
        // vectorram + 0x1000 for a subroutine, and at 0x18000 + 2 * 0x2000 = 0x1c000 for a page of
        // ROM.
        add_region(REGION_TYPE_CPU1, 0x20000);
        make_scripted(add_cpu(CPU_Z80)).memory(board_map);
        start();
        open_screen();
    }

    // Draws a frame, and gives its lit pixels row by row.
    std::vector<Spot> frame() {
        vector_video_update(screen(), nullptr);
        std::vector<Spot> lit;
        for (int i = 0; i < 128 * 128; ++i) {
            // Scanning by rows fixes the order of the result, whatever the direction of drawing. A
            // line from (9, 9) to (8, 6) is therefore listed from (8, 6) down, and ElementsAre
            // depends on that.
            if (at(i % 128, i / 128) != 0) lit.emplace_back(i % 128, i / 128);
        }
        return lit;
    }

    u32 at(int x, int y) const { return screen()->get_pixel(x, y); }

    // Draws a frame, and gives every pixel row by row.
    std::vector<u32> image() {
        vector_video_update(screen(), nullptr);
        std::vector<u32> pixels;
        for (int i = 0; i < 128 * 128; ++i) pixels.push_back(at(i % 128, i / 128));
        return pixels;
    }

    // Stores the words from the start of vectorram, then resets the generator and sets it going. A
    // video start must have come first. An empty list stores nothing, so the generator runs
    // whatever the memory already holds.
    void run_list(std::initializer_list<u16> words, bool big_endian = false) {
        u8* place = vectorram;
        for (const u16 word : words) {
            big_endian ? store_be(place, word) : store_le(place, word);
            place += 2;
        }
        vg_reset_w(0, 0);
        vg_go_w(0, 0);
    }
};

void line(int x1, int y1, int x2, int y2, u32 color = 0xffffff, int intensity = 255) {
    // A point of intensity 0 moves the beam without drawing; the next point then draws from there.
    // Two equal points give a single dot.
    vector_append_point(x1, y1, 0, 0);
    vector_append_point(x2, y2, color, intensity);
}

TEST(VectorMonitor, DrawsLinesAndWipesThemForTheNextFrame) {
    // The expected spots are the same for each orientation, because get_pixel is asked in the
    // game's own coordinates.
    for (const u32 orientation : {ORIENT_ROT0, ORIENT_ROT90, ORIENT_ROT180}) {
        Monitor monitor(15, orientation);
        ASSERT_TRUE(vector_video_start());
        line(0, 0, 3, 1);
        EXPECT_THAT(monitor.frame(), ElementsAre(Spot{0, 0}, Spot{1, 0}, Spot{2, 1}, Spot{3, 1}));
        vector_new_list();
        line(9, 9, 8, 6);
        EXPECT_THAT(monitor.frame(), ElementsAre(Spot{8, 6}, Spot{8, 7}, Spot{9, 8}, Spot{9, 9}));
    }
}

TEST(VectorMonitor, CrossingLinesAddUpUntilFull) {
    Monitor monitor;
    ASSERT_TRUE(vector_video_start());
    line(0, 5, 9, 5, 0xc02000);
    line(5, 0, 5, 9, 0xc02000);
    monitor.frame();
    // Away from the crossing, 0xc0 at intensity 255 comes out as 0xbf and 0x20 as 0x1f. Where the
    // lines cross, green adds up to 0x1f + 0x1f = 0x3e, while red would reach 0x17e and stops at
    // 0xff instead of spilling into its neighbour.
    EXPECT_EQ(monitor.at(4, 5), 0xbf1f00u);
    EXPECT_EQ(monitor.at(5, 5), 0xff3e00u);
}

TEST(VectorMonitor, ClipsAndMirrors) {
    Monitor monitor;
    ASSERT_TRUE(vector_video_start());
    // The right edge of a clip is excluded: 4 to 6 lets through pixels 4 and 5 only. The line's
    // far ends also check that clipping copes with coordinates way off the screen.
    vector_append_clip(4, 0, 6, 9);
    line(-30000, 1, 30000, 1);
    // A clip of no width does not hide everything: the dot at (20, 2) lies outside it and is still
    // drawn.
    vector_append_clip(4, 0, 4, 9);
    line(20, 2, 20, 2);
    EXPECT_THAT(monitor.frame(), ElementsAre(Spot{4, 1}, Spot{5, 1}, Spot{20, 2}));

    vector_new_list();
    line(20, 2, 20, 2);
    // Both switches are set after the line was appended and still apply, so they act when the list
    // is drawn. Mirroring comes first, 127 - 20 = 107, and the exchange then turns (107, 2) into
    // (2, 107).
    vector_mirror_x(true);
    vector_exchange_xy(true);
    EXPECT_THAT(monitor.frame(), ElementsAre(Spot{2, 107}));
}

TEST(VectorMonitor, AWideBeamSharesItsEdgesBetweenPixels) {
    Monitor monitor;
    run_options.antialias = true;
    run_options.beam_width = 0x30000;
    ASSERT_TRUE(vector_video_start());
    line(0, 10, 9, 10, 0x0000ff);
    monitor.frame();
    const auto blue = [&](int y) { return monitor.at(4, y); };
    // Rows 9 and 10 get the full level of 254, rows 8 and 11 a little over half of it, and rows 7
    // and 12 nothing.
    EXPECT_THAT((std::array{blue(7), blue(8), blue(9), blue(10), blue(11), blue(12)}),
                ElementsAre(0, 140, 254, 254, 141, 0));
}

TEST(VectorMonitor, AnOverfullListAndFrameLeaveNothingBehind) {
    Monitor monitor;
    run_options.antialias = true;
    ASSERT_TRUE(vector_video_start());
    LogCapture log;
    // These points run back and forth along row 0, so the same pixels are drawn thousands of times
    // in one frame. With the next point the list holds 4999, which is still silent; the 5000th
    // brings the warning.
    for (int i = 0; i < 4998; ++i) vector_append_point(i % 2 * 127, 0, 0xffffff, 255);
    vector_append_point(127, 100, 0xffffff, 255);
    EXPECT_THAT(log.text(), IsEmpty());
    vector_append_point(0, 100, 0xffffff, 255);
    EXPECT_EQ(log.text(), "*** Warning! Vector list overflow!\n");
    EXPECT_EQ(monitor.frame().back(), Spot(127, 100));
    vector_new_list();
    // Even after so many repeated pixels the wipe must find each lit one, or remains of the old
    // frame would show here.
    EXPECT_THAT(monitor.frame(), IsEmpty());
}

u32 green() { return 0x00ff00; }

// A program may leave its list on the screen for many frames; the first line of each frame starts
// where the last one left the beam.
TEST(VectorMonitor, AStateHoldsTheListThatIsDrawnTheBeamAndTheMirroring) {
    Monitor monitor;
    ASSERT_TRUE(vector_video_start());
    vector_add_color_callback(green);
    line(10, 10, 20, 10);
    monitor.frame();
    vector_new_list();
    // This lit point has no move before it, so its line starts at (20, 10), where the first frame
    // left the beam. If a state lacked the beam's position, the picture after loading would
    // differ.
    vector_append_point(20, 40, 0xff0000, 200);
    vector_append_clip(0, 0, 100, 100);
    vector_append_point_callback(120, 40, green, 255);
    vector_mirror_x(true);
    const std::vector<u8> state = state_image_save();
    const std::vector<u32> picture = monitor.image();
    // Guards against comparing two pictures that lack the callback's line. That line runs from x =
    // 20 to the clip at 100 in row 40, and x = 50 is the mirror image of 77, which lies on it.
    ASSERT_NE(picture[40 * 128 + 50], 0u);

    // Changes the list, the mirroring and the beam's position, so that the load has to bring back
    // all three.
    vector_new_list();
    line(1, 1, 5, 5);
    vector_mirror_x(false);
    monitor.frame();
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(monitor.image(), picture);
}

TEST(VectorGenerator, DigitalListsCallScaleAndTakeTheirTime) {
    Monitor monitor;
    vg_palette_white({}, {}, {});
    ASSERT_TRUE(dvg_video_start());
    store_le<u16>(vectorram + 0x1000, 0xf0f1);  // in ROM: a short vector, 2 to the right
    store_le<u16>(vectorram + 0x1002, 0xd000);
    // 0xc800 calls word 0x800, which is byte 0x1000, where the subroutine was stored; its 0xd000
    // returns to the word after the call. The list's y counts upward, so 28 shows in row 128 - 28
    // = 100.
    monitor.run_list({0xa000 | 28, 10, 0x9000, 0, 0xc800, 0x8404, 0xf000, 0xb000});
    EXPECT_THAT(monitor.frame(), ElementsAre(Spot{10, 100}, Spot{11, 100}, Spot{12, 100},
                                             Spot{12, 101}, Spot{12, 102}));
    // The list takes 20 units of 4.5 microseconds, 90 in all. The generator is asked at 88, when
    // it must still be busy, and at 92, when it must be done.
    monitor.run_for((1 + 9 + 2 + 8) * 4.5e-6 - 2e-6);
    EXPECT_EQ(vg_done_r(), 0);
    monitor.run_for(4e-6);
    EXPECT_EQ(vg_done_r(), 1);
}

TEST(VectorGenerator, AnalogListsDrawFromTheCentreInTheirColor) {
    for (const bool star_wars : {false, true}) {
        Monitor monitor;
        vg_palette_rgb({}, {}, {});
        ASSERT_TRUE(star_wars ? avg_video_start_type8() : avg_video_start_type4());
        const u16 red = star_wars ? 0x64ff : 0x6004;
        // From the centre at (64, 64) the long vector goes two pixels up and the short one a pixel
        // to the left. Star Wars reads its words high byte first, hence the flag.
        monitor.run_list({0x8000, 0x707f, red, 0x0004, 0xe000, 0x40ff, 0x2000}, star_wars);
        EXPECT_THAT(monitor.frame(),
                    ElementsAre(Spot{63, 62}, Spot{64, 62}, Spot{64, 63}, Spot{64, 64}));
        EXPECT_EQ(monitor.at(64, 63), star_wars ? 0xfe0000u : 0xfb0000u);
        EXPECT_EQ(vg_done_r(), 0);
        // A list with nothing but the halt is done at once, without running the clock.
        monitor.run_list({0x2000}, star_wars);
        EXPECT_EQ(vg_done_r(), 1);
        EXPECT_EQ(vector_update_count, 1);
    }
}

TEST(VectorGenerator, StatusSelectsThePageOfRomWhichAStateHolds) {
    Monitor monitor;
    ASSERT_TRUE(avg_video_start_type6());
    vg_colorram_w(1, 0x0e);
    u8* const page = region_base(REGION_TYPE_CPU1) + 0x18000 + 2 * 0x2000;
    store_le<u16>(page, 0x40e1);
    store_le<u16>(page + 2, 0x2000);
    // 0x6601 picks page 2 along with colour 1, and 0xf000 goes on to the page, whose vector runs
    // left here. Without a status word, in the last list below, the same vector runs right.
    monitor.run_list({0x8000, 0x707f, 0x6601, 0xf000});
    EXPECT_THAT(monitor.frame(), ElementsAre(Spot{63, 64}, Spot{64, 64}));
    EXPECT_EQ(monitor.at(63, 64), 0x0000eau);

    // A list that reads the page before its first STAT reads the one that the last list chose.
    vg_colorram_w(0, 0x0e);
    // Saved while page 2 is chosen. The next list picks page 0 with 0x6001, so only the load can
    // make the last list find the vector again. That list names no colour, which is why colour 0
    // has been lit too.
    const std::vector<u8> state = state_image_save();
    monitor.run_list({0x8000, 0x6001, 0x2000});
    ASSERT_TRUE(state_image_load(state));
    monitor.run_list({0x8000, 0x707f, 0xf000});
    EXPECT_THAT(monitor.frame(), ElementsAre(Spot{64, 64}, Spot{65, 64}));
}

// Each board wires its colour RAM's four active-low bits to other guns: a strong and a weak input
// for red on two of them, for green on the third.
TEST(VectorGenerator, ColorRamsLightTheGunsOfTheirWiring) {
    // The values are the shifts of each gun's byte in a 0xRRGGBB pixel, so a level shifted by its
    // gun is the whole expected pixel.
    enum Gun { BLUE = 0, GREEN = 8, RED = 16 };
    struct Input {
        Gun gun;
        bool strong;
    };
    struct Wiring {
        void (*write)(u8 data);
        std::array<Input, 4> bits;  // from bit 0 up
    };
    const Wiring wirings[] = {
        {[](u8 data) { vg_colorram_w(1, data); },
         {{{BLUE, true}, {GREEN, true}, {RED, false}, {RED, true}}}},
        {[](u8 data) { vg_colorram2_w(1, data); },
         {{{RED, false}, {RED, true}, {BLUE, true}, {GREEN, true}}}},
        {[](u8 data) { vg_colorram16_w(0x11, data, 0xff00); },
         {{{GREEN, false}, {GREEN, true}, {BLUE, true}, {RED, true}}}},
    };
    Monitor monitor;
    ASSERT_TRUE(avg_video_start_type4());
    const auto draw_in_color_1 = [&] {
        monitor.run_list({0x8000, 0x707f, 0x6001, 0x0004, 0xe000, 0x2000});
        monitor.frame();
        return monitor.at(64, 63);
    };
    const auto gun_levels = [&](const Wiring& wiring, u8 data) {
        wiring.write(data);
        return draw_in_color_1();
    };
    // A 0 bit lights its input. 0x0e clears only bit 0, strong blue, which already sits in the
    // lowest byte; 0x0b clears only bit 2, weak red, which must be shifted down to compare.
    const u32 strong = gun_levels(wirings[0], 0x0e);
    const u32 weak = gun_levels(wirings[0], 0x0b) >> RED;
    ASSERT_GT(strong, weak);
    for (const Wiring& wiring : wirings) {
        for (unsigned n = 0; n < 4; ++n) {
            const Input input = wiring.bits[n];
            // Comparing the whole pixel also proves that the other two guns stay dark. For n = 2
            // the data is 0x0f & ~4 = 0x0b.
            EXPECT_EQ(gun_levels(wiring, u8(0x0f & ~(1u << n))), (input.strong ? strong : weak)
                                                                     << input.gun)
                << "bit " << n;
        }
    }
    vg_colorram_w(1, 0x0f);
    vg_colorram16_w(0x11, 0x0000, 0x00ff);  // the high byte alone is not the colour RAM
    EXPECT_EQ(draw_in_color_1(), 0u);
}

// Tempest writes its colour RAM once a level, so a state must hold it.
TEST(VectorGenerator, TheColorRamIsKeptInAState) {
    Monitor monitor;
    ASSERT_TRUE(avg_video_start_type5());
    const auto draw_in_color_1 = [&] {
        monitor.run_list({0x8000, 0x707f, 0x6801, 0x0004, 0xe000, 0x2000});  // no sparkle
        monitor.frame();
        return monitor.at(64, 63);
    };
    vg_colorram2_w(1, 0x0b);  // blue
    const u32 blue = draw_in_color_1();
    ASSERT_NE(blue, 0u);
    const std::vector<u8> state = state_image_save();
    // Turns every gun off, so blue can return only through the load.
    vg_colorram2_w(1, 0x0f);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(draw_in_color_1(), blue);
}

TEST(VectorGenerator, EveryListEnds) {
    for (int type = 1; type <= 10; ++type) {
        Monitor monitor;
        run_options.antialias = type % 2;
        ASSERT_TRUE(vg_start(VgType(type)));
        for (u32 seed = 0; seed < 8; ++seed) {
            // The noise serves as the display list, since run_list is given no words. There is
            // nothing to expect: the test passes if each call returns, and a list followed forever
            // would hang it.
            Noise(seed).fill(region_bytes(REGION_TYPE_CPU1));
            monitor.run_list({});
            vector_video_update(monitor.screen(), nullptr);
        }
    }
    Monitor monitor;
    ASSERT_TRUE(dvg_video_start());
    LogCapture log;
    // A jump to word 0, which is the jump itself. The generator must give up on the loop and still
    // report busy.
    monitor.run_list({0xe000});
    EXPECT_EQ(vg_done_r(), 0);
    // A call to word 0 calls itself until the stack is full; the 0xd000 below returns without any
    // call.
    monitor.run_list({0xc000});
    EXPECT_THAT(log.text(), HasSubstr("stack overflow"));
    monitor.run_list({0xd000});
    EXPECT_THAT(log.text(), HasSubstr("stack underflow"));
}

TEST(Cinematronics, CountsYUpwardAndMovesBetweenLines) {
    Monitor monitor;
    cinemat_select_artwork(CINEMAT_COLOR, false, false);
    cinemat_load_artwork({}, {}, {});
    ASSERT_TRUE(cinemat_video_start());
    cinemat_draw_vector(1, 28, 2, 28, 0x0c);
    cinemat_draw_vector(9, 8, 9, 8, 0x01);
    // This board counts y from the bottom: 28 shows in row 128 - 28 = 100 and 8 in row 120. The
    // gap between the two lines stays dark.
    EXPECT_THAT(monitor.frame(), ElementsAre(Spot{1, 100}, Spot{2, 100}, Spot{9, 120}));
    EXPECT_EQ(monitor.at(1, 100), 0xc80000u);
    EXPECT_EQ(monitor.at(9, 120), 0x00006fu);
    cinemat_video_eof();
    EXPECT_THAT(monitor.frame(), IsEmpty());
}

// A line that starts where the last one ended needs no move to its start.
TEST(Cinematronics, AStateHoldsTheEndOfTheLastLine) {
    Monitor monitor;
    ASSERT_TRUE(cinemat_video_start());
    cinemat_draw_vector(1, 28, 2, 28, 4);
    const std::vector<u8> state = state_image_save();
    cinemat_draw_vector(2, 28, 9, 28, 4);
    const std::vector<u8> run_on = state_image_save();

    // Moves the remembered end to (6, 6). Unless the load puts it back to (2, 28), the repeated
    // line would need a move first and the saved bytes would differ from run_on.
    cinemat_draw_vector(5, 5, 6, 6, 4);
    ASSERT_TRUE(state_image_load(state));
    cinemat_draw_vector(2, 28, 9, 28, 4);
    EXPECT_EQ(state_image_save(), run_on);
}

TEST(Cinematronics, ThePanelLiesBelowTheVectorsOnlyWithBothItsPictures) {
    ScratchDirectory scratch;
    const auto write_picture = [](const std::string& name, u8 blue) {
        write_file("artwork/test/" + name,
                   PngBuilder(1, 1, 8, PNG_RGB).rows({0, 0, 0, blue}).finish());
    };
    Monitor monitor;
    ASSERT_TRUE(cinemat_video_start());
    const auto shown = [&](int x, int y) {
        cinemat_panel_load({}, {}, {});
        cinemat_panel_video_update(monitor.screen(), nullptr);
        return monitor.at(x, y);
    };
    write_picture("spacewr1.png", 1);
    EXPECT_EQ(shown(0, 108), 0u);
    write_picture("spacewr2.png", 2);
    EXPECT_EQ(shown(0, 107), 0u);
    EXPECT_EQ(shown(0, 108), 1u);
    EXPECT_EQ(shown(59, 113), 2u);  // a port that is not there reads as all pressed
}

// Writes a word's low byte to one function and its high byte to the next.
i16 mathbox(u32 function, int word = 0, bool both = true) {
    mathbox_go_w(function, low_byte(u32(word)));
    if (both) mathbox_go_w(function + 1, high_byte(u32(word)));
    return i16(make_word(mathbox_result_hi_r(0), mathbox_result_lo_r(0)));
}

// Writes one function only, for those where a write to the next number would set off something
// else.
i16 mathbox_run(u32 function, u8 data = 0) { return mathbox(function, data, false); }

TEST(MathBox, RotatesAboutTheOriginHalfByHalf) {
    mathbox_reset();
    mathbox(0x00, 0x4000);  // a quarter
    mathbox(0x02, 0x2000);  // an eighth
    mathbox(0x04, 100);
    mathbox(0x06, -200);
    mathbox(0x08, 900);
    // The origin is taken off first: 900 - 100 = 800 and 2200 + 200 = 2400. This half gives 200 -
    // 300 = -100, and function 0x12 then gives the other, 100 + 600 = 700.
    EXPECT_EQ(mathbox(0x0a, 2200), 800 / 4 - 2400 / 8);
    EXPECT_EQ(mathbox_run(0x12), 800 / 8 + 2400 / 4);

    // All at once, with the origin added afterwards and y divided by x.
    mathbox(0x08, 4000);
    mathbox_run(0x0a, low_byte(800));
    mathbox_run(0x0c, 15);
    // x is 4000 / 4 - 800 / 8 + 100 = 1000 and y is 4000 / 8 + 800 / 4 - 200 = 500. The 15 given
    // to 0x0c makes the quotient a fraction of 2^15.
    EXPECT_EQ(mathbox_run(0x11, high_byte(800)), 0x8000 * 500 / 1000);
    EXPECT_EQ(mathbox_run(0x17), 1000);
    EXPECT_EQ(mathbox_run(0x19), 500);
}

TEST(MathBox, DividesSearchesAndMeasures) {
    mathbox_reset();
    mathbox_run(0x0c, 7);
    mathbox(0x15, -400);
    mathbox(0x0f, 300);
    // With 7 bits the quotient is 300 * 128 / -400 = -96.
    EXPECT_EQ(mathbox_run(0x14), -96);

    // From (100, 200), outside the field of view, to (100, 0), inside it.
    mathbox(0x0f, 0);
    mathbox(0x08, 100);
    mathbox(0x15, 100);
    mathbox(0x1a, 0);
    mathbox_run(0x0a, 200);
    // x stays at 100 while y comes down from 200; the search ends at 99, just below x.
    EXPECT_EQ(mathbox_run(0x1c, 0), 99);

    mathbox(0x00, 150);
    mathbox(0x04, 50);
    mathbox_run(0x06, 40);
    // The distances are 150 - 50 = 100 and 40. The result is the longer plus three eighths of the
    // shorter, 100 + 15, an estimate where the true length is about 108.
    EXPECT_EQ(mathbox_run(0x1d, 0), 115);
}

}  // namespace
}  // namespace vesk
