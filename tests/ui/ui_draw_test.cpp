#include "ui/ui_draw.h"

#include <gtest/gtest.h>

#include <set>

#include "support/screen_text.h"
#include "support/test_machine.h"
#include "ui/ui_font.h"
#include "ui/ui_menu.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// 20 columns and at most 7 lines of a window.
class UiDraw : public testing::Test {
protected:
    UiDraw() { open({8, 16, 120, 96}); }
    // This body runs before the members are destroyed, so the font is freed while the machine it
    // belongs to still exists.
    ~UiDraw() override { ui_font_free(); }

    void open(UiArea area) {
        Machine->ui_area = area;
        screen = bitmap_create(256, 256);
        ASSERT_TRUE(ui_font_build());
        // With this, normal text sets pixels to 1 on a background of 0, which the checks of single
        // pixels below count on.
        Machine->ui_font->colortable[1] = Machine->ui_font->colortable[2] = 1;
    }

    std::optional<TextPlace> find(std::string_view text, UiColor color = UI_COLOR_NORMAL) {
        return find_text(screen.get(), text, color);
    }

    TestMachine machine;
    BitmapPtr screen;
};

TEST_F(UiDraw, TheFontSuitsTheScreen) {
    const auto cell_for = [&](UiArea area) {
        open(area);
        return std::pair(Machine->ui_font_width, Machine->ui_font_height);
    };
    // The cell doubles once both sides reach 420: a height of 480 does not help a width of 419.
    EXPECT_EQ(cell_for({0, 0, 419, 480}), std::pair(6, 8));
    EXPECT_EQ(cell_for({0, 0, 420, 420}), std::pair(12, 16));
    machine.md.video_flags = VIDEO_PIXEL_SHAPE_1_2;
    EXPECT_EQ(cell_for({0, 0, 420, 420}), std::pair(12, 8));
    // The pixel shape set above is still in force, so turning the game swaps which side stays
    // undoubled, from 12 by 8 to 6 by 16.
    machine.game.flags = ORIENT_ROT90;
    EXPECT_EQ(cell_for({0, 0, 420, 420}), std::pair(6, 16));
}

TEST_F(UiDraw, NoTwoAsciiGlyphsAreAlike) {
    std::set<std::vector<u8>> shapes;
    for (int code = ' '; code <= '~'; ++code) {
        const std::span<const u8> pixels = Machine->ui_font->pixels_of(code);
        // The set refuses a shape that it already holds, so the first character that looks like an
        // earlier one is named.
        EXPECT_TRUE(shapes.emplace(pixels.begin(), pixels.end()).second) << char(code);
    }
}

TEST_F(UiDraw, TextIsUprightWhateverTheGamesMonitor) {
    Machine->orientation = ORIENT_ROT90;
    open({0, 0, 256, 256});
    ui_draw_text(screen.get(), "L", 10, 20);
    EXPECT_EQ(Machine->orientation, ORIENT_ROT90);
    // The top of the stem and the right end of the foot must both be set, 1 + 1 = 2, and the top
    // right corner must be clear. An L that had been turned would fail one of the three.
    EXPECT_EQ(screen->row<u16>(20)[10] + screen->row<u16>(26)[14], 2);
    EXPECT_EQ(screen->row<u16>(20)[14], 0);
}

TEST_F(UiDraw, TheAreaTurnsWithTheInterface) {
    machine.md.screen_height = 200;
    Machine->orientation = Machine->ui_orientation = ORIENT_ROT90;
    ui_set_visible_area(10, 20, 109, 249);
    const UiArea& area = Machine->ui_area;
    // The area is 109 - 10 + 1 = 100 wide and 249 - 20 + 1 = 230 high, and the turn swaps the two.
    // The old top, 20, becomes the left edge, and the new top is counted from the far side of the
    // 200 lines: 199 - 109 = 90.
    EXPECT_EQ((std::array{area.x, area.y, area.width, area.height}),
              (std::array{20, 90, 230, 100}));
}

TEST_F(UiDraw, ATextStopsBeforeAWordThatDoesNotFit) {
    // From x 72 there are 48 pixels left, 8 characters: room for two words and the blank, but not
    // for the third word.
    ui_display_text(screen.get(), {"one two three", 72, 0});
    // A newline ends the text as well; it does not start another line.
    ui_display_text(screen.get(), {"four\nfive", 0, 10});
    EXPECT_EQ(find("one two "), (TextPlace{72, 0}));
    EXPECT_TRUE(find("four  "));
    EXPECT_FALSE(find("five"));
}

TEST_F(UiDraw, AMessageWindowWrapsAndCentres) {
    // The window takes 7 * 12 + 4 = 88 pixels, so it starts at (96 - 88) / 2 = 4 with its text 4
    // below. A word longer than the 19 columns is broken after the 19th character. A tab centres
    // its line: end, 18 pixels wide, goes to (120 - 18) / 2 = 51, while mid is placed at 48, as
    // four characters would be.
    ui_message_window_draw(screen.get(), "Title\n\nshort ABCDEFGHIJKLMNOPQRSTUVW\n\tmid\n\tend");
    EXPECT_EQ(find("Title"), (TextPlace{3, 8}));
    EXPECT_EQ(find("short "), (TextPlace{3, 32}));
    EXPECT_EQ(find("ABCDEFGHIJKLMNOPQRS"), (TextPlace{3, 44}));
    EXPECT_EQ(find("TUVW"), (TextPlace{3, 56}));
    EXPECT_EQ(find("mid"), (TextPlace{48, 68}));
    EXPECT_EQ(find("end"), (TextPlace{51, 80}));
}

// A line that fills the window's 19 characters ends at the newline after it, with or without a
// blank between them: the next line follows it, with no empty line between.
TEST_F(UiDraw, AFullLineEndsAtTheNewlineAfterIt) {
    struct Row {
        const char* text;
        const char* next_line;
        TextPlace next_at;
    };
    // Two lines: a box of 28 pixels from y 34, the second line 16 below its top.
    const Row rows[] = {
        {"ABCDEFGHIJKLMNOPQRS\nXY", "XY", {3, 50}},
        {"ABCDEFGHIJKLMNOPQRS \nXY", "XY", {3, 50}},
        {"ABCDEFGHIJKLMNOPQRS\n", "ABCDEFGHIJKLMNOPQRS", {3, 44}},
    };
    for (const Row& r : rows) {
        // A fresh bitmap, so that the text of the row before cannot be found.
        screen = bitmap_create(256, 256);
        ui_message_window_draw(screen.get(), r.text);
        EXPECT_EQ(find(r.next_line), r.next_at) << r.text;
    }
}

TEST_F(UiDraw, APopupTooWideForOneLineGetsAWindow) {
    ui_popup_draw(screen.get(), "short");
    EXPECT_EQ(find("short"), (TextPlace{45, 76}));

    // These 23 characters are more than the 20 columns. The window's wider line has 18, or 108
    // pixels, and so starts at (120 - 108) / 2 = 6.
    ui_popup_draw(screen.get(), "one two three four five");
    EXPECT_EQ(find("one two three four"), (TextPlace{6, 38}));
    EXPECT_EQ(find("five"), (TextPlace{6, 50}));
}

TEST_F(UiDraw, ScrollingStopsAtTheLastLine) {
    const std::string text = "L0\nL1\nL2\nL3\nL4\nL5\n";
    int scroll = 2;
    // Of the four lines the arrows take the first and the last, which leaves two for the text.
    ui_scroll_text_draw(screen.get(), scroll, 10, 4, text);
    EXPECT_TRUE(find("\x18") && find("L2") && find("L3") && find("\x19"));
    EXPECT_FALSE(find("L1") || find("L4"));

    scroll = 50;
    ui_scroll_text_draw(screen.get(), scroll, 10, 4, text);
    // The caller's variable is corrected too, so that scrolling back up responds at once. With no
    // arrow below there is room for three lines, and 6 - 3 = 3 is the furthest start.
    EXPECT_EQ(scroll, 3);
    EXPECT_TRUE(find("L3") && find("L5") && !find("\x19"));
}

TEST_F(UiDraw, ALongMenuScrollsToItsSelection) {
    std::vector<MenuItem> items;
    // Forty items, where the window has seven lines: at either end of the list that makes six
    // items and one arrow.
    for (int i = 10; i < 50; ++i) items.push_back({"item " + std::to_string(i)});
    ui_menu_draw(screen.get(), items, 0);
    EXPECT_TRUE(find("\x1aitem 10\x1b") && find("item 15") && find("\x19"));
    EXPECT_FALSE(find("item 16") || find("\x18"));

    ui_menu_draw(screen.get(), items, 39);
    EXPECT_TRUE(find("\x1aitem 49\x1b") && find("item 44") && find("\x18"));
    EXPECT_FALSE(find("item 43") || find("\x19"));
}

TEST_F(UiDraw, AValueThatIsTooLongGetsAWindow) {
    const MenuItem items[] = {{"Lives", "three", true}, {"Key", "first part and the second part"}};
    ui_menu_draw(screen.get(), items, 0, {.right = true});
    EXPECT_EQ(find("three", UI_COLOR_INVERSE), (TextPlace{66, 38}));
    EXPECT_EQ(find("\x10"), (TextPlace{96, 38}));
    // A value that does not fit is cut to dots while its row is not selected. The dots end at 78 +
    // 18 = 96, just where the value above ends.
    EXPECT_EQ(find("..."), (TextPlace{78, 50}));
    EXPECT_FALSE(find("\x11") || find("first"));

    // Selecting the row brings up the whole value, wrapped in a window under the menu.
    ui_menu_draw(screen.get(), items, 1);
    EXPECT_EQ(find("first part and the"), (TextPlace{9, 62}));
    EXPECT_EQ(find("second part"), (TextPlace{9, 74}));
}

}  // namespace
}  // namespace vesk
