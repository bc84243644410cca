// The Capcom 8-bit, 68000 and Mitchell boards' flipped screens against their upright ones: the flip
// turns the whole picture half round, so that every layer's tiles and the sprites over them land
// at the mirrors of their upright places across the visible area and still overlap as they did.
// Each layer's RAM holds noise, so that its tiles or sprites reach every edge.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

// Where one register holds both the flip and the layers' enables, each layer's step turns its own
// layer on, so that a layer alone is not hidden under another's tiles.
u32 enables = 0;
std::function<void(BoardRig&)> none_on() {
    return [](BoardRig&) { enables = 0; };
}
std::function<void(BoardRig&)> on(u32 bits, std::function<void(BoardRig&)> fill = {}) {
    return [=](BoardRig& b) {
        enables |= bits;
        if (fill) fill(b);
    };
}
// The register at a byte or word address, or at a port; `off` gives the bits that are set while
// their layer is off.
enum Bus { byte_bus, word_bus, port_bus };
std::function<void(BoardRig&, bool)> flip_with_enables(Bus bus, u32 address, u32 flip,
                                                       u32 off = 0) {
    return [=](BoardRig& b, bool flipped) {
        const u32 value = (enables ^ off) | (flipped ? flip : 0);
        if (bus == byte_bus) b.write(address, u8(value));
        if (bus == word_bus) b.write<u16>(address, u16(value));
        if (bus == port_bus) b.out(address, u8(value));
    };
}

// Legendary Wings and its kin flip while bit 0 of 0xf80e is clear. Trojan and Avengers add the
// picture layer from ROM, scrolled and chosen at 0xf804-0xf805, their scrolls 8 bytes lower.
FlippedBoard lwings_board(const char* game, bool picture) {
    FlippedBoard board{game,
                       {{"sprites", bytes(0xde00, 0x200, 1)},
                        {"text", bytes(0xe000, 0x800, 2)},
                        {"background", bytes(0xe800, 0x800, 3)}},
                       byte_flip(0xf80e, 1, 0),
                       [=](BoardRig& b) {
                           b.write_bytes(picture ? 0xf800 : 0xf808, {0x35, 0x01, 0x5a, 0x00});
                       }};
    if (picture) {
        board.layers.push_back({"picture", [](BoardRig& b) {
                                    b.write_bytes(0xf804, {0x47, 0x02});
                                }});
    }
    return board;
}

// Black Tiger's flip is bit 6 of port 4; port 0x0c turns the background and sprites on; port
// 0x0e picks the tall layout (0) or the wide one.
FlippedBoard blktiger_board(u8 layout) {
    return {
        "blktiger",
        {{"background", bytes(0xc000, 0x1000, 1)},
         {"characters", on(0x80, bytes(0xd000, 0x800, 2))},
         {"sprites", bytes(0xfe00, 0x200, 3)}},
        flip_with_enables(port_bus, 0x04, 0x40, 0x80),
        [=](BoardRig& b) {
            none_on()(b);
            for (const auto& [port, value] : {std::pair{0x08, 0x35}, {0x09, 0x01}, {0x0a, 0x5a}}) {
                b.out(u32(port), u8(value));
            }
            b.out(0x0c, 0);
            b.out(0x0e, layout);
        }};
}

// The Mitchell boards flip with port 0 bit 2. On the pang board (and mgakuen2) port 7 points the
// window at 0xd000 at the video RAM (0) or the object RAM; the mgakuen board has no window, its
// video RAM at 0xd000 and its object RAM at 0xf000.
FlippedBoard mitchell_board(const char* game, bool window) {
    const auto video_ram =
        window ? through(0x07, 0, bytes(0xd000, 0x1000, 1)) : bytes(0xd000, 0x1000, 1);
    return {game,
            {{"tiles",
              [=](BoardRig& b) {
                  video_ram(b);
                  bytes(0xc800, 0x800, 2)(b);
              }},
             {"objects",
              window ? through(0x07, 1, bytes(0xd000, 0x1000, 3)) : bytes(0xf000, 0x1000, 3)}},
            port_flip(0x00, 0, 0x04)};
}

const FlippedBoard boards[] = {
    // The flip is bit 7 of 0xc804; the scrolls' low and high bytes at 0xc802 and 0xc902.
    {"vulgus",
     {{"sprites", bytes(0xcc00, 0x80, 1)},
      {"characters", bytes(0xd000, 0x800, 2)},
      {"background", bytes(0xd800, 0x800, 3)}},
     byte_flip(0xc804, 0, 0x80),
     [](BoardRig& b) {
         b.write_bytes(0xc802, {0x35, 0x5a});
         b.write_bytes(0xc902, {0x01, 0x00});
         // Colour 3 of the characters, whose pen 3 is the clear colour 47, lets the rest show.
         for (u32 i = 0; i < 0x400; ++i) b.write(0xd400 + i, 0x03);
     }},
    {"1942",
     {{"sprites", bytes(0xcc00, 0x80, 1)},
      {"characters", bytes(0xd000, 0x800, 2)},
      {"background", bytes(0xd800, 0x400, 3)}},
     byte_flip(0xc804, 0, 0x80),
     [](BoardRig& b) {
         b.write_bytes(0xc802, {0x35, 0x01});
     }},
    // Commando flips while bit 7 is clear.
    {"commando",
     {{"foreground", bytes(0xd000, 0x800, 1)},
      {"background", bytes(0xd800, 0x800, 2)},
      {"sprites", bytes(0xfe00, 0x180, 3)}},
     byte_flip(0xc804, 0x80, 0),
     [](BoardRig& b) {
         b.write_bytes(0xc808, {0x35, 0x01, 0x5a, 0x00});
     }},
    // The characters on with bit 7 beside the flip bit 6; background and sprites on at 0xd806.
    {"gunsmoke",
     {{"characters", on(0x80, bytes(0xd000, 0x800, 1))}, {"sprites", bytes(0xf000, 0x1000, 2)}},
     flip_with_enables(byte_bus, 0xc804, 0x40),
     [](BoardRig& b) {
         none_on()(b);
         b.write_bytes(0xd800, {0x35, 0x01, 0x5a});
         b.write(0xd806, 0x30);
     }},
    {"higemaru",
     {{"characters", bytes(0xd000, 0x800, 1)}, {"sprites", bytes(0xd880, 0x180, 2)}},
     byte_flip(0xc800, 0, 0x80)},
    // 1943's flip is the board's own flag (bit 6 of 0xc804, beside the characters' enable in bit
    // 7): it turns the characters and sprites, and both backgrounds stay as they are, so they are
    // off here (0xd806 bit 6 alone: the sprites).
    {"1943",
     {{"characters", on(0x80, bytes(0xd000, 0x800, 1))}, {"sprites", bytes(0xf000, 0x1000, 2)}},
     flip_with_enables(byte_bus, 0xc804, 0x40),
     [](BoardRig& b) {
         none_on()(b);
         b.write(0xd806, 0x40);
     }},
    // Ghosts'n Goblins flips while bit 0 is clear.
    {"gng",
     {{"sprites", bytes(0x1e00, 0x200, 1)},
      {"text", bytes(0x2000, 0x800, 2)},
      {"background", bytes(0x2800, 0x800, 3)}},
     byte_flip(0x3d00, 1, 0),
     [](BoardRig& b) {
         b.write_bytes(0x3b08, {0x35, 0x01, 0x5a, 0x00});
     }},
    {"srumbler",
     {{"sprites", bytes(0x1e00, 0x200, 1)},
      {"background", bytes(0x2000, 0x2000, 2)},
      {"text", bytes(0x5000, 0x1000, 3)}},
     byte_flip(0x4009, 0, 1),
     [](BoardRig& b) {
         b.write_bytes(0x400a, {0x35, 0x01, 0x5a, 0x00});
     }},
    // Side Arms' flip is the board's own flag (bit 7 of 0xc804): the text and the sprites turn
    // with it, the background from the map ROM does not, and is off here (0xc80c bit 0 alone: the
    // sprites).
    {"sidearms",
     {{"text", bytes(0xd000, 0x1000, 1)}, {"sprites", bytes(0xf000, 0x1000, 2)}},
     byte_flip(0xc804, 0, 0x80),
     [](BoardRig& b) { b.write(0xc80c, 0x01); }},
    lwings_board("lwings", false),
    lwings_board("trojan", true),
    lwings_board("avengers", true),
    blktiger_board(0),
    blktiger_board(1),
    // The 68000 boards.
    {"bionicc",
     {{"sprites", sprite_words(0xfe0800, 0x500, 1, {0xffff, 0xffff, 0x01ff, 0x01ff})},
      {"text", words(0xfec000, 0x1000, 2)},
      {"16 x 16 layer", on(0x1000, words(0xff0000, 0x4000, 3))},
      {"8 x 8 layer", on(0x2000, words(0xff4000, 0x4000, 4))}},
     flip_with_enables(word_bus, 0xfe4000, 0x100),
     [](BoardRig& b) {
         none_on()(b);
         for (u32 i = 0; i < 4; ++i) b.write<u16>(0xfe8010 + 2 * i, u16(0x135 + 0x53 * i));
     }},
    // Tiger Road: bit 1 of the high byte at 0xfe4000 flips the map-ROM background, the sprites
    // and the text.
    {"tigeroad",
     {{"background", [](BoardRig& b) { b.write_bytes(0xfe8000, {0x01, 0x35, 0x02, 0x5a}); }},
      {"sprites", sprite_words(0xfe0800, 0x500, 2, {0x0ffe, 0x003f, 0x01ff, 0x01ff})},
      {"text", words(0xfec000, 0x800, 3)}},
     word_flip(0xfe4000, 0x0000, 0x0200)},
    {"lastduel",
     {{"sprites", words(0xfc0800, 0x800, 1)},
      {"text", words(0xfcc000, 0x2000, 2)},
      {"foreground", words(0xfd0000, 0x4000, 3)},
      {"background", words(0xfd4000, 0x4000, 4)}},
     word_flip(0xfc4000, 0, 1),
     [](BoardRig& b) {
         for (u32 i = 0; i < 4; ++i) b.write<u16>(0xfc8000 + 2 * i, u16(0x135 + 0x53 * i));
     }},
    {"madgear",
     {{"sprites", words(0xfc1800, 0x800, 1)},
      {"text", words(0xfc8000, 0x2000, 2)},
      {"foreground", words(0xfd4000, 0x4000, 3)},
      {"background", words(0xfd8000, 0x8000, 4)}},
     word_flip(0xfc4000, 0, 1),
     [](BoardRig& b) {
         for (u32 i = 0; i < 4; ++i) b.write<u16>(0xfd0000 + 2 * i, u16(0x135 + 0x53 * i));
     }},
    // Street Fighter's control: bit 2 flips, bits 3, 5, 6 and 7 turn its layers on; the two
    // backgrounds come from ROM, placed by their scrolls.
    {"sf1",
     {{"text", on(0x08, words(0x800000, 0x1000, 1))},
      {"sprites",
       on(0x80, sprite_words(0xffe000, 0x2000, 2,
                             {0xffff, 0xffff, 0x01ff, 0x01ff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              0,      0,      0,      0,      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))},
      {"background", on(0x20, [](BoardRig& b) { b.write<u16>(0xc00018, 0x2a7); })},
      {"foreground", on(0x40, [](BoardRig& b) { b.write<u16>(0xc00014, 0x135); })}},
     flip_with_enables(word_bus, 0xc0001a, 0x04),
     none_on()},
    mitchell_board("pang", true),
    mitchell_board("mgakuen", false),
    mitchell_board("mgakuen2", true),
    // Capcom Baseball: bits 6-7 of port 0 pick the window's RAM (0 scroll, 2 text); port 0x13
    // bit 1 flips, and every layer shows while its bit 5-7 is clear.
    {"cbasebal",
     {{"scroll layer", on(0x40, through(0x00, 0x00, bytes(0xc000, 0x1000, 1)))},
      {"text", on(0x20, through(0x00, 0x80, bytes(0xc000, 0x1000, 2)))},
      {"sprites", on(0x80, bytes(0xfe00, 0x200, 3))}},
     flip_with_enables(port_bus, 0x13, 0x02, 0xe0),
     [](BoardRig& b) {
         none_on()(b);
         for (u32 i = 0; i < 4; ++i) b.out(0x08 + i, u8(0x35 + 0x53 * i));
     }},
};

TEST(CapcomHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (FlippedBoard board : boards) {
        board.same_frame = true;  // a flip written mid-frame turns every layer at once
        expect_half_turns(board);
    }
}

}  // namespace
}  // namespace vesk
