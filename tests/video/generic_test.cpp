/*
 * Checks the shared video RAM, sprite RAM and screen flipping by way of their global state. Each
 * RAM test points the globals at local arrays and sets their sizes first, because the start or
 * open call works from them. It then writes through the handlers and looks at what followed: marks
 * in `videoram_dirty`, or the contents of the sprite buffers, which change when a copy is asked
 * for and not at each write. Saved states are loaded to see that marks and buffers come back
 * right.
 */
#include "video/generic.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "core/state_image.h"
#include "support/screen_machine.h"

namespace vesk {
namespace {

using testing::Each;
using testing::ElementsAre;

TEST(GenericVideo, MarksChangedCharactersAndAllAfterALoad) {
    ScreenMachine machine(8, 8, 16);
    machine.open_screen();
    // With no video RAM set, the start has to fail.
    EXPECT_FALSE(video_start_generic());

    u8 characters[4] = {};
    u8 colors[8] = {};
    videoram = characters;
    videoram_size = 4;
    colorram = colors;
    ASSERT_TRUE(video_start_generic());
    EXPECT_THAT(videoram_dirty, Each(1));

    std::ranges::fill(videoram_dirty, 0);
    // The byte is already 0, so this write changes nothing and must leave character 0 unmarked.
    generic_videoram_w(0, 0);
    generic_videoram_w(1, 7);
    generic_colorram_w(3, 7);
    // Within the colour RAM but past the 4 bytes of video RAM, so there is no character to mark.
    generic_colorram_w(7, 7);
    EXPECT_THAT(videoram_dirty, ElementsAre(0, 1, 0, 1));

    // A load can replace RAM without going through the handlers, so every character has to be
    // marked again.
    ASSERT_TRUE(state_image_load(state_image_save()));
    EXPECT_THAT(videoram_dirty, Each(1));
}

TEST(GenericVideo, BuffersSpriteRamAndSavesTheBuffer) {
    ScreenMachine machine(8, 8, 16);
    u16 sprites[2] = {0x1234, 0x5678};
    spriteram16 = sprites;
    spriteram_size = sizeof sprites;
    machine.md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    ASSERT_TRUE(spriteram_buffers_open());
    EXPECT_EQ(buffered_spriteram_2, nullptr);

    spriteram_buffer_eof();
    // Bits set in the mask are kept: 0x5678 keeps its 0x56 and takes 0xcd, giving 0x56cd. The
    // buffer still holds the old word until the next copy.
    generic_spriteram16_w(1, 0xabcd, 0xff00);
    EXPECT_EQ(buffered_spriteram16[1], 0x5678);
    // Saved while buffer and sprite RAM differ, so the load below can't pass by copying one from
    // the other.
    const std::vector<u8> state = state_image_save();
    spriteram16_buffer_w();
    EXPECT_EQ(buffered_spriteram16[1], 0x56cd);

    // Zeros wipe the buffer, so the 0x5678 expected after the load can come only from the state.
    spriteram_buffer_from(std::vector<u8>(0x10000).data(), 0x10000);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(buffered_spriteram16[1], 0x5678);
}

TEST(GenericVideo, FlippingMirrorsTheVisibleAreaAndAsksForOneRedraw) {
    ScreenMachine machine(256, 256, 16);
    machine.md.initial_visible_area = {0, 239, 8, 239};
    machine.open_screen();
    screen_flip_x_set(true);
    EXPECT_EQ(screen_flipped_x, ~0);
    // Mirrored in a width of 256: 255 - 239 = 16 and 255 - 0 = 255. The rows stay as they were.
    EXPECT_EQ(Machine->visible_area, (Rectangle{16, 255, 8, 239}));
    EXPECT_TRUE(vh_attribute_changed());

    // Asking above cleared the request, and setting the same flip again must not raise another.
    screen_flip_x_set(true);
    EXPECT_FALSE(vh_attribute_changed());

    screen_flip_set(true);
    // Columns were already flipped and stay put; rows 8 to 239 become 255 - 239 = 16 to 255 - 8 =
    // 247.
    EXPECT_EQ(Machine->visible_area, (Rectangle{16, 255, 16, 247}));
}

// The first and last byte of each RAM and the first past the video RAM (the colour RAM may be
// longer): a changed byte marks its own character and no other; a byte past the video RAM marks
// none. Each buffer copy takes the first and last byte of its sprite RAM and nothing past it.
TEST(GenericVideo, TheFirstAndLastBytesMarkAndBufferTheirOwnPlaces) {
    ScreenMachine machine(8, 8, 16);
    machine.open_screen();
    u8 characters[6] = {};
    u8 colors[7] = {};
    videoram = characters;
    videoram_size = sizeof characters;
    colorram = colors;
    ASSERT_TRUE(video_start_generic());
    struct Write {
        void (*handler)(u32, u8);
        u32 offset;
        // Empty when the write must mark no character.
        std::optional<u32> marks;
    };
    const Write writes[] = {{generic_videoram_w, 0, 0},
                            {generic_videoram_w, 5, 5},
                            {generic_colorram_w, 0, 0},
                            {generic_colorram_w, 5, 5},
                            {generic_colorram_w, 6, {}}};
    for (const Write& write : writes) {
        std::ranges::fill(videoram_dirty, 0);
        // Never 0, so it differs from the initial contents and counts as a change.
        write.handler(write.offset, u8(0x40 + write.offset));
        std::vector<u8> expected(sizeof characters);
        if (write.marks) expected[*write.marks] = 1;
        EXPECT_EQ(std::vector<u8>(videoram_dirty.begin(), videoram_dirty.end()), expected)
            << "offset " << write.offset;
    }
    // The byte past the video RAM marked nothing but was stored all the same.
    EXPECT_EQ(generic_colorram_r(6), 0x46);
    EXPECT_EQ(generic_videoram_r(5), 0x45);

    u8 bytes[5] = {0x11, 2, 3, 4, 0x55};
    u8 second[3] = {0xa1, 0, 0xa3};
    spriteram = bytes;
    spriteram_size = sizeof bytes;
    spriteram_2 = second;
    spriteram_2_size = sizeof second;
    machine.md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    ASSERT_TRUE(spriteram_buffers_open());
    spriteram_buffer_w();
    spriteram_2_buffer_w();
    EXPECT_THAT(std::span(buffered_spriteram, 5), ElementsAre(0x11, 2, 3, 4, 0x55));
    EXPECT_THAT(std::span(buffered_spriteram_2, 3), ElementsAre(0xa1, 0, 0xa3));

    // A longer source fills the buffer and stops at its end.
    const u8 longer[8] = {9, 8, 7, 6, 5, 4, 3, 2};
    spriteram_buffer_from(longer, sizeof longer);
    // Shorter than the buffer: the third byte keeps 0xa3 from the copy before.
    spriteram_2_buffer_from(longer, 2);
    EXPECT_THAT(std::span(buffered_spriteram, 5), ElementsAre(9, 8, 7, 6, 5));
    EXPECT_THAT(std::span(buffered_spriteram_2, 3), ElementsAre(9, 8, 0xa3));
}

}  // namespace
}  // namespace vesk
