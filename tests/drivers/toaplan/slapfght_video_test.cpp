// The early Toaplan Z80 boards' picture: each layer's character and a sprite where the board's
// scrolls and the flip put them, on Performan, Tiger Heli and the English Slap Fight bootleg with
// its scroll registers elsewhere. Ports 2 and 3 flip and unflip the screen.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/machine.h"
#include "support/element_probe.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

// The character at column 10, row 5 of a 64 x 32 layer of a 512 x 256 screen: upright at (80, 40)
// less the scroll; flipped the layer is mirrored in both axes and its origin moves to the scroll,
// so the corner lands at scroll + 511 - 80 across and scroll + 255 - 40 down.
TEST(SlapFightVideo, EveryLayerAndSpriteLandsWhereItsScrollAndTheFlipPutIt) {
    struct Write {
        u16 address;
        u8 value;
    };
    struct Case {
        const char* game;
        const char* name;
        bool flipped;
        std::array<Write, 5> writes;
        int set;
        u32 code, colour;
        Rectangle corner;
    };
    const Case cases[] = {
        // Performan: X scroll -16 upright and 0x108 flipped, Y 0 upright and 16 flipped, turning
        // within the lines 16-255 shown. Code from the colour byte's bits 0-1, colour from bits
        // 3-6.
        {"perfrman",
         "layer",
         false,
         {{{0x9000 + 64 * 5 + 10, 0x23}, {0x9800 + 64 * 5 + 10, 0x29}}},
         0,
         0x123,
         5,
         pixel(96, 40)},
        {"perfrman",
         "layer flipped",
         true,
         {{{0x9000 + 64 * 5 + 10, 0x23}, {0x9800 + 64 * 5 + 10, 0x29}}},
         0,
         0x123,
         5,
         pixel(0x108 + 511 - 80 - 512, 16 + 255 - 40)},
        // Performan's sprites at (x + 3, y - 1), flipped at (0x105 - x, 0xef - y) turned, across
        // the mirror over the columns 8-271 shown; colour (bits 1-2) + 4 x bit 0.
        {"perfrman",
         "sprite",
         false,
         {{{0xa000, 0x40}, {0xa001, 100}, {0xa002, 0x03}, {0xa003, 50}}},
         1,
         0x40,
         5,
         pixel(103, 49)},
        {"perfrman",
         "sprite flipped",
         true,
         {{{0xa000, 0x40}, {0xa001, 100}, {0xa002, 0x03}, {0xa003, 50}}},
         1,
         0x40,
         5,
         pixel(0x105 - 100 + 15, 0xef - 50 + 15)},
        // Tiger Heli's fixed layer: X 0 or 0x128, Y -1 or, flipped, 15. Code bits 8-9 from the
        // colour byte's bits
        // 0-1, colour its bits 2-7.
        {"tigerh",
         "fixed layer",
         false,
         {{{0xf000 + 64 * 5 + 10, 0x23}, {0xf800 + 64 * 5 + 10, 0x15}}},
         0,
         0x123,
         5,
         pixel(80, 41)},
        {"tigerh",
         "fixed layer flipped",
         true,
         {{{0xf000 + 64 * 5 + 10, 0x23}, {0xf800 + 64 * 5 + 10, 0x15}}},
         0,
         0x123,
         5,
         pixel(0x128 + 511 - 80 - 512, 15 + 255 - 40)},
        // The background: X = high << 8 | low, Y - 1, or + 0x128 and Y + 15 flipped. Code bits 8-11
        // from the colour byte's low nibble, colour its high nibble.
        {"tigerh",
         "background",
         false,
         {{{0xd000 + 64 * 5 + 10, 0x45}, {0xd800 + 64 * 5 + 10, 0x73}, {0xe800, 8}, {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(72, 37)},
        {"tigerh",
         "background flipped",
         true,
         {{{0xd000 + 64 * 5 + 10, 0x45}, {0xd800 + 64 * 5 + 10, 0x73}, {0xe800, 8}, {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(8 + 0x128 + 511 - 80 - 512, (4 + 15 + 255 - 40) % 256)},
        {"tigerh",
         "background scrolled by its high byte",
         false,
         {{{0xd000 + 64 * 5 + 10, 0x45},
           {0xd800 + 64 * 5 + 10, 0x73},
           {0xe800, 0xf0},
           {0xe801, 1},
           {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(80 - 0x1f0 + 512, 37)},
        {"slapbtuk",
         "background, the bootleg's registers",
         false,
         {{{0xd000 + 64 * 5 + 10, 0x45}, {0xd800 + 64 * 5 + 10, 0x73}, {0xe803, 8}, {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(72, 37)},
        // Sprites: code bits 8-9 from byte 2's bits 6-7, colour bits 1-4, x bit 8 bit 0; at
        // (x - 13, y), flipped (0x132 - x, 0x100 - y) turned.
        {"tigerh",
         "sprite",
         false,
         {{{0xe000, 0x40}, {0xe001, 100}, {0xe002, 0x4a}, {0xe003, 50}}},
         2,
         0x140,
         5,
         pixel(87, 50)},
        {"tigerh",
         "sprite past x 255",
         false,
         {{{0xe000, 0x40}, {0xe001, 4}, {0xe002, 0x4b}, {0xe003, 50}}},
         2,
         0x140,
         5,
         pixel(260 - 13, 50)},
        {"tigerh",
         "sprite flipped",
         true,
         {{{0xe000, 0x40}, {0xe001, 100}, {0xe002, 0x4a}, {0xe003, 50}}},
         2,
         0x140,
         5,
         pixel(0x132 - 100 + 15, 0x100 - 50 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ", " + c.name);
        BoardRig board(c.game, graphics_of(0x00));
        for (const auto& [address, value] : c.writes) {
            if (address) board.write(address, value);
        }
        board.out(c.flipped ? 2 : 3, 0);
        if (c.set == (std::string(c.game) == "perfrman" ? 1 : 2)) board.run_frames(1);
        const Rectangle& area = Machine->visible_area;
        const bool visible = c.corner.min_x >= area.min_x && c.corner.min_x <= area.max_x;
        EXPECT_EQ(corner_of({.set = c.set, .code = c.code, .color = c.colour}),
                  visible ? c.corner : nowhere);
    }
}

// The whole picture on each video: the layers in noise and sprites at and near the edges, upright
// and flipped (port 2), against the upright picture turned half round. The layers the board places
// itself; the sprites' places are the program's, which meets their flipped offsets (Tiger Heli's x
// 13 right of the mirror, Performan's y 18 lines up) by writing them so much the other
// way on a flipped screen, and hides the entries it does not use above the screen (Performan's at
// 239 when flipped). Graphics of sparse pixels, so that each layer shows through the next.
struct FlippedSprite {
    u8 code, x, attributes, y;
};

FlippedBoard flipped_sprites(
    const char* game, u32 sprite_ram,
    std::vector<std::pair<const char*, std::function<void(BoardRig&)>>> layers,
    std::vector<FlippedSprite> sprites, int dx, int dy, bool nine_bit_x, u8 hidden_flipped_y) {
    layers.push_back({"sprites", [=](BoardRig& b) {
                          for (u32 i = 0; i < sprites.size(); ++i) {
                              const FlippedSprite& s = sprites[i];
                              b.write_bytes(sprite_ram + 4 * i, {s.code, s.x, s.attributes, s.y});
                          }
                      }});
    return {game, layers,
            [=](BoardRig& b, bool on) {
                // The entries left over lie above the screen either way up.
                for (u32 i = u32(sprites.size()); i < 0x200; ++i)
                    b.write(sprite_ram + 4 * i + 3, on ? hidden_flipped_y : 0);
                for (u32 i = 0; i < sprites.size(); ++i) {
                    const FlippedSprite& s = sprites[i];
                    // Tiger Heli's x bit 8 is the attributes' bit 0.
                    const int x = (nine_bit_x ? (s.attributes & 1) << 8 : 0) | s.x;
                    const int moved = (x + (on ? dx : 0)) & (nine_bit_x ? 0x1ff : 0xff);
                    b.write(sprite_ram + 4 * i + 1, u8(moved));
                    if (nine_bit_x)
                        b.write(sprite_ram + 4 * i + 2, u8((s.attributes & ~1) | moved >> 8));
                    b.write(sprite_ram + 4 * i + 3, u8(s.y + (on ? dy : 0)));
                }
                // The sprites drawn are the list buffered at the end of the last frame, so the
                // program turns the screen in the frame after the one that buffered its list for
                // the new way up: from then on the latch turns every layer and sprite at once.
                Machine->mdesc->video_eof_fn();
                b.out(on ? 0x02 : 0x03, 0);
            },
            [=](BoardRig& b) {
                for (u32 i = 0; i < 0x800; ++i) b.write(sprite_ram + i, 0);
            },
            numbered_regions({REGION_TYPE_GFX1, REGION_TYPE_GFX2, REGION_TYPE_GFX3}, [](u32 at) {
                return u8(((at + 1) * 2654435761u) >> 24 & ((at + 7) * 40503u) >> 8);
            })};
}

TEST(SlapFightVideo, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    const auto noise = [](u32 address, u32 count, u64 seed) {
        return [=](BoardRig& b) { write_noise(b, address, count, seed); };
    };
    // Tiger Heli's sprites at x - 13 and y, 16 pixels square: cut by the left, the top, the right
    // and the bottom of the 8-287 x 16-255 picture, and one within it. Its background scrolled.
    const std::vector<FlippedSprite> tigerh = {{0x11, 100, 0x02, 120},
                                               {0x12, 15, 0x04, 60},
                                               {0x13, 200, 0x06, 5},
                                               {0x14, 40, 0x09, 90},
                                               {0x15, 150, 0x0a, 250}};
    FlippedBoard tiger = flipped_sprites(
        "tigerh", 0xe000,
        {{"background", noise(0xd000, 0x1000, 1)}, {"fixed layer", noise(0xf000, 0x1000, 2)}},
        tigerh, 13, 0, true, 0);
    const auto clear_sprites = tiger.setup;
    tiger.setup = [clear_sprites](BoardRig& b) {
        clear_sprites(b);
        b.write(0xe800, 0x34);
        b.write(0xe801, 0x01);
        b.write(0xe802, 0x56);
    };
    tiger.same_frame = true;
    expect_half_turns(tiger);
    // Performan's at x + 3 and y - 1, before and behind its layer (attribute bit 7), its picture
    // 8-271 x 16-255.
    FlippedBoard performan =
        flipped_sprites("perfrman", 0xa000, {{"layer", noise(0x9000, 0x1000, 3)}},
                        {{0x21, 100, 0x82, 120},
                         {0x22, 2, 0x04, 60},
                         {0x23, 200, 0x86, 40},
                         {0x24, 255, 0x01, 90},
                         {0x25, 150, 0x02, 230}},
                        0, -18, false, 239);
    performan.same_frame = true;
    expect_half_turns(performan);
}

}  // namespace
}  // namespace vesk
