/*
 * Builds PNG files in memory and checks what the reader makes of them: filters, packed pixels,
 * damaged input and the text chunk that gives a screen location. The snapshot tests then go the
 * other way: they put pixels on a small screen, save it into a scratch directory and read the file
 * back with the same reader. Such a test therefore depends on writer and reader together.
 */
#include "video/png.h"

#include <gmock/gmock.h>

#include "core/files.h"
#include "support/log_capture.h"
#include "support/png_builder.h"
#include "support/scratch_directory.h"
#include "support/screen_machine.h"
#include "video/gfx.h"
#include "video/snapshot.h"

namespace vesk {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

// The memory file is a temporary that lasts until png_read returns.
bool read(const std::vector<u8>& bytes, PngInfo& info) {
    return png_read(*osd_fopen_memory(bytes), info);
}

TEST(Png, UndoesEveryFilterAcrossChunks) {
    // Each row is a filter byte and four data bytes, two pixels of grey and alpha, so "left" means
    // two bytes back. Sums wrap at 256: in the first row 250 + 10 gives 4.
    const std::vector<u8> rows = {
        1, 10, 1, 250, 10,  // the left
        2, 1,  1, 1,   1,   // above
        3, 0,  0, 0,   0,   // their average
        4, 1,  2, 3,   4,   // the nearest of the three
        0, 9,  8, 7,   6,
    };
    LogCapture log;
    PngInfo info;
    PngBuilder png(2, 5, 8, PNG_GREY_ALPHA);
    // An upper-case first letter marks a chunk as critical. The reader knows neither of the two,
    // logs each in its own words and still reads the image.
    ASSERT_TRUE(read(png.chunk("abcd", {1}).chunk("Abcd", {}).rows(rows, 3).finish(), info));
    EXPECT_THAT(info.image,
                ElementsAre(10, 1, 4, 11, 11, 2, 5, 12, 5, 1, 5, 6, 6, 3, 9, 10, 9, 8, 7, 6));
    EXPECT_THAT(log.text(), HasSubstr("Ignoring ancillary chunk abcd\n"));
    EXPECT_THAT(log.text(), HasSubstr("Ignoring critical chunk Abcd!\n"));
}

TEST(Png, ExpandsPixelsAndDropsUnusedPens) {
    PngBuilder png(3, 2, 2, PNG_INDEXED);
    png.chunk("PLTE", {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}).chunk("tRNS", {50, 60});
    PngInfo info;
    // A row of three two-bit pixels leaves two bits over. Those bits hold pens 0 and 2 here, which
    // must not count as used.
    ASSERT_TRUE(read(png.rows({0, 0b01'11'01'00, 0, 0b11'11'01'10}).finish(), info));
    // Expansion comes first, giving the pen removal one byte a pixel to go through and renumber.
    png_expand_pixels(info);
    png_delete_unused_pens(info);
    EXPECT_THAT(info.image, ElementsAre(0, 1, 0, 1, 1, 0));
    EXPECT_THAT(info.palette, ElementsAre(Rgb{1, 1, 1}, Rgb{3, 3, 3}));
    // Pens 1 and 3 become 0 and 1. The chunk gave a transparency for pens 0 and 1 alone, so just
    // the 60 of old pen 1 is left.
    EXPECT_THAT(info.transparency, ElementsAre(60));
}

TEST(Png, RefusesDamagedFiles) {
    const auto grey = [](u32 width, u32 height) { return PngBuilder(width, height, 8, PNG_GREY); };
    const std::vector<u8> good = grey(1, 1).rows({0, 7}).finish();
    // Flips all bits of one byte in a valid file. Byte 8 begins the length of the first chunk,
    // which then runs past the end; byte 17 lies in the width, which the CRC covers.
    const auto changed = [&](size_t at) {
        std::vector<u8> bytes = good;
        bytes[at] ^= 0xff;
        return bytes;
    };
    const std::pair<std::vector<u8>, const char*> cases[] = {
        {changed(1), "PNG signature mismatch"},
        {changed(8), "Unexpected EOF in PNG file"},
        {changed(17), "CRC check failed while reading PNG chunk IHDR"},
        {grey(0, 1).rows({0}).finish(), "Invalid PNG header"},
        {grey(1, 1).chunk("IHDR", {1}).finish(), "Invalid PNG header"},
        {PngBuilder(1, 1, 4, PNG_RGB).rows({0, 0, 0}).finish(), "Invalid PNG header"},
        {grey(0xffffffff, 0xffffffff).rows({0}).finish(), "PNG image too large"},
        {grey(1, 2).rows({0, 7}).finish(), "Error while inflating image"},
        {grey(1, 1).rows({0, 7, 7}).finish(), "Error while inflating image"},
        {grey(1, 1).rows({5, 7}).finish(), "Unknown filter type 5"},
        {PngBuilder(1, 1, 8, PNG_GREY, 1).rows({0, 7}).finish(), "Interlace unsupported"},
        {PngBuilder(1, 1, 8, PNG_INDEXED).chunk("PLTE", {1, 2, 3}).rows({0, 1}).finish(),
         "outside its palette"},
    };
    // One PngInfo serves all the failed reads, which makes the width check and the good read at
    // the end meaningful.
    PngInfo info;
    for (const auto& [bytes, message] : cases) {
        LogCapture log;
        EXPECT_FALSE(read(bytes, info)) << message;
        EXPECT_THAT(log.text(), HasSubstr(message));
    }
    // Cuts the valid file at each length from empty to one byte short.
    for (auto end = good.begin(); end != good.end(); ++end) {
        EXPECT_FALSE(read({good.begin(), end}, info));
    }
    EXPECT_EQ(info.width, 0u);
    EXPECT_TRUE(read(good, info));
}

TEST(Png, FindsTheScreenLocation) {
    const auto locate = [](std::string text, PngInfo& info) {
        // The count of 7 takes in the zero byte after the six letters, which separates keyword
        // from text in this chunk.
        text.insert(0, "Screen", 7);
        PngBuilder png(1, 1, 8, PNG_GREY);
        png.chunk("tEXt", {text.begin(), text.end()});
        return png_read_screen_location(*osd_fopen_memory(png.finish()), info);
    };
    PngInfo info;
    EXPECT_FALSE(locate("1 2 3", info));
    // The fields are read as C integers, so a sign and a hexadecimal prefix both work; the three
    // numbers above were too few.
    ASSERT_TRUE(locate("1 -2 0x10 4", info));
    EXPECT_THAT(info.screen_location, ElementsAre(1, -2, 16, 4));
}

PngInfo take_snapshot() {
    // A directory of its own for each call keeps the file name free, so two snapshots in one test
    // do not push each other to another name.
    ScratchDirectory scratch;
    PngInfo info;
    // EXPECT and not ASSERT, since ASSERT can be used only in functions that return void.
    EXPECT_TRUE(snapshot_save(Machine->screen_bitmap));
    EXPECT_TRUE(read(read_file("snap/test.png"), info));
    return info;
}

TEST(Snapshot, IndexesOnlyThePensInUseWhereverTheyLie) {
    ScreenMachine machine(3, 1, 16);
    machine.md.video_flags = VIDEO_HAS_SHADOWS;
    std::array<u32, 4> ui_pens{};
    GraphicsElement font{.colortable = ui_pens};
    // Attached before the screen opens, because ui_pens gets its values during the opening.
    Machine->ui_font = &font;
    machine.open_screen();

    machine.screen()->put_pixel(0, 0, 7);
    PngInfo info = take_snapshot();
    // Pens 7 and 0 are in use, so one bit a pixel is enough, and the three pixels 1, 0, 0 fill the
    // byte from the top.
    EXPECT_EQ(info.bit_depth, 1);
    EXPECT_THAT(info.image, ElementsAre(0x80));

    machine.screen()->put_pixel(0, 0, 1);
    machine.screen()->put_pixel(1, 0, ui_pens[1]);
    // With 256 colours, pen 257 is the shadow of colour 1: a red of 255 * 0.6 = 153.
    machine.screen()->put_pixel(2, 0, 256 + 1);
    info = take_snapshot();
    EXPECT_THAT(info.palette, ElementsAre(Rgb{255, 0, 0}, Rgb{153, 0, 0}, Rgb{255, 255, 255}));
    // The palette follows the order of the pen numbers, not of the pixels, so the interface pen in
    // the middle gets index 2 and the shadow index 1.
    EXPECT_THAT(info.image, ElementsAre(0b00'10'01'00));
}

TEST(Snapshot, TurnsToRgbWhenThePensInUseAreTooMany) {
    ScreenMachine machine(257, 1, 16);
    machine.md.video_flags = VIDEO_HAS_SHADOWS;
    machine.open_screen();
    // Pens 1 to 257 are one more than a byte can index. The last of them is again a shadow, which
    // must come out right in RGB as well.
    for (int x = 0; x < 257; ++x) machine.screen()->put_pixel(x, 0, u32(x + 1));
    const PngInfo info = take_snapshot();
    ASSERT_EQ(info.color_type, PNG_RGB);
    EXPECT_THAT(std::span(info.image).last(3), ElementsAre(153, 0, 0));
}

TEST(Snapshot, ShowsTheVisibleAreaWithSquarePixels) {
    for (const int depth : {15, 32}) {
        ScreenMachine machine(4, 4, depth, ORIENT_SWAP_XY);
        machine.md.video_flags = VIDEO_PIXEL_SHAPE_1_2;
        machine.open_screen();
        // These guns survive five bits unchanged: 31, 16 and 1 widen back to 0xff, 0x84 and 0x08.
        palette_set_color(0, 0xff, 0x84, 0x08);
        machine.screen()->put_pixel(2, 1, Machine->pens[0]);
        Machine->physical_visible_area = {1, 2, 2, 2};
        const PngInfo info = take_snapshot();
        EXPECT_EQ(info.width, 4u);
        EXPECT_THAT(info.image, ElementsAre(0xff, 0x84, 8, 0xff, 0x84, 8, 0, 0, 0, 0, 0, 0));
    }
}

TEST(Snapshot, TakesTheFirstFreeNameAndSaysWhatItShows) {
    ScratchDirectory scratch;
    ScreenMachine machine(4, 4, 16);
    machine.game = {.name = "example", .description = "Game", .manufacturer = "Maker"};
    machine.open_screen();
    // The counter is global and may have been moved by earlier snapshots.
    snapshot_counter = 0;
    write_file("snap/exam0000.png", "taken");
    // The first save takes the plain game name. The second falls back to four letters and a
    // number, and moves on to 0001 because 0000 is taken.
    ASSERT_TRUE(snapshot_save(machine.screen()) && snapshot_save(machine.screen()));
    EXPECT_TRUE(file_exists("snap/example.png"));

    LogCapture log;
    PngInfo info;
    ASSERT_TRUE(read(read_file("snap/exam0001.png"), info));
    EXPECT_THAT(log.text(), ContainsRegex("System\nText: Maker Game\n.*Software\nText: VESK "));
}

}  // namespace
}  // namespace vesk
