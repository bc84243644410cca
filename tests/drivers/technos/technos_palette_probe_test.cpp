// The Technos boards' colours against their descriptions, each worked out from the bits the
// description gives: the PROM palettes (resistor weights 33, 71 and 151 for three bits, 71 and
// 151 for two, 14, 31, 67 and 143 for four), the palette RAMs of bytes and of words, inverted
// where the board inverts them, and the PROM banks that V'ball's program loads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

std::vector<u8> starting(std::initializer_list<std::pair<size_t, u8>> bytes, size_t size = 1) {
    std::vector<u8> rom(size, 0);
    for (const auto& [at, value] : bytes) {
        if (at >= rom.size()) rom.resize(at + 1, 0);
        rom[at] = value;
    }
    return rom;
}

struct Write {
    u32 address;
    u16 value;
    bool word = false;
};

// 0xab as BBGGGRRR: red 011 (33 + 71), green 101 (33 + 151), blue 10 (151); 0x5a, 0x03 as
// nibbles: 1010 (31 + 143), 0101 (14 + 67), 0011 (14 + 31).
TEST(TechnosPaletteProbe, EachColourFromTheBitsItsBoardGives) {
    struct Case {
        const char* game;
        std::map<std::string, std::vector<u8>> proms;
        std::vector<Write> writes;
        u32 color;
        Rgb rgb;
    } const cases[] = {
        {"bigprowr", {{"fko.8", starting({{0, 0xab}, {1, 0x54}})}}, {}, 0, {104, 184, 151}},
        {"bigprowr", {{"fko.8", starting({{0, 0xab}, {1, 0x54}})}}, {}, 1, {151, 71, 71}},
        {"mystston", {{"ic61", starting({{0, 0xab}})}}, {}, 24, {104, 184, 151}},
        {"mystston", {}, {{0x2061, 0xab}}, 1, {104, 184, 151}},
        // Bogey Manor's RAM holds each colour inverted; its PROM colour 16 takes red from the
        // first PROM's bits 0-2, green from its bit 3 and the second's bits 0-1, blue from the
        // second's bits 2-3: 0x0d and 0x06 give red 101, green 1 then 10 (33 + 151), blue 01.
        {"bogeyman", {}, {{0x3001, 0x54}}, 1, {104, 184, 151}},
        {"bogeyman", {}, {{0x3001, 0xff}}, 1, {0, 0, 0}},
        {"bogeyman",
         {{"82s129.5k", starting({{0, 0x0d}})}, {"82s129.6k", starting({{0, 0x06}})}},
         {},
         16,
         {184, 184, 71}},
        // Red and green from the first PROM's nibbles, blue from the third's low nibble.
        {"ssozumo",
         {{"ic33.gz0", starting({{0, 0x5a}})}, {"ic32.gz1", starting({{0, 0x03}})}},
         {},
         0,
         {174, 81, 45}},
        {"ssozumo", {}, {{0x4051, 0x0c}, {0x4061, 0x01}, {0x4071, 0x0f}}, 65, {210, 14, 255}},
        // The first and last colours of each palette RAM: colour 64 + c from bytes c, c | 0x10
        // and c | 0x20; Mysterious Stones' 24 bytes, Battle Lane's 64.
        {"ssozumo", {}, {{0x4050, 0x0c}, {0x4060, 0x01}, {0x4070, 0x0f}}, 64, {210, 14, 255}},
        {"ssozumo", {}, {{0x405f, 0x0c}, {0x406f, 0x01}, {0x407f, 0x0f}}, 79, {210, 14, 255}},
        {"matmania", {}, {{0x3050, 0x0c}, {0x3060, 0x01}, {0x3070, 0x0f}}, 64, {210, 14, 255}},
        {"matmania", {}, {{0x305f, 0x0c}, {0x306f, 0x01}, {0x307f, 0x0f}}, 79, {210, 14, 255}},
        {"mystston", {}, {{0x2060, 0xab}}, 0, {104, 184, 151}},
        {"mystston", {}, {{0x2077, 0xab}}, 23, {104, 184, 151}},
        {"battlane", {}, {{0x1c00, 0x80}, {0x1e00, 0x54}}, 0, {104, 184, 151}},
        {"battlane", {}, {{0x1c00, 0x80}, {0x1e3f, 0x54}}, 63, {104, 184, 151}},
        {"matmania",
         {{"matmania.1", starting({{0, 0x5a}})}, {"matmania.2", starting({{0, 0x03}})}},
         {},
         0,
         {174, 81, 45}},
        {"matmania", {}, {{0x3051, 0x0c}, {0x3061, 0x01}, {0x3071, 0x0f}}, 65, {210, 14, 255}},
        {"spdodgeb",
         {{"mb7132e.158", starting({{1, 0x5a}})}, {"mb7122e.159", starting({{1, 0x03}})}},
         {},
         1,
         {174, 81, 45}},
        // Battle Lane: the byte inverted, blue's low weight from 0x1c00 bit 7 inverted.
        {"battlane", {}, {{0x1c00, 0x00}, {0x1e01, 0x54}}, 1, {104, 184, 184}},
        {"battlane", {}, {{0x1c00, 0x80}, {0x1e01, 0x54}}, 1, {104, 184, 151}},
        // V'ball: red the low nibble and green the high nibble of the bank's byte, blue the low
        // nibble of the byte 0x800 on, each shifted up by four; the background's bank b from
        // 0x80 x b, the sprites' from 0x400 + 0x80 x b.
        {"vball",
         {{"vball.44", starting({{0x81, 0x0a}, {0x481, 0x03}})},
          {"vball.43", starting({{0x81, 0x05}, {0x481, 0x0c}})},
          {"vball.160", starting({{0x81, 0x0c}, {0x481, 0x06}})}},
         {{0x1008, 0x04 | 1 << 5}},
         1,
         {0xa0, 0x50, 0xc0}},
        {"vball",
         {{"vball.44", starting({{0x81, 0x0a}, {0x481, 0x03}})},
          {"vball.43", starting({{0x81, 0x05}, {0x481, 0x0c}})},
          {"vball.160", starting({{0x81, 0x0c}, {0x481, 0x06}})}},
         {{0x1008, 0x04 | 1 << 5}},
         129,
         {0x30, 0xc0, 0x60}},
        // Palette RAMs of 4-bit guns (scaled by 17) in two halves or in words, and of 5-bit guns.
        {"ddragon", {}, {{0x1001, 0x5a}, {0x1201, 0x0c}}, 1, {170, 85, 204}},
        {"ddragon2", {}, {{0x3c01, 0x5a}, {0x3e01, 0x0c}}, 1, {170, 85, 204}},
        {"chinagat", {}, {{0x3001, 0x5a}, {0x3401, 0x0c}}, 1, {170, 85, 204}},
        {"renegade", {}, {{0x3001, 0x5a}, {0x3101, 0x0c}}, 1, {170, 85, 204}},
        {"xsleena", {}, {{0x3c01, 0x5a}, {0x3e01, 0x0c}}, 1, {170, 85, 204}},
        // The last colour of each, from the last byte of each half the palette reaches; the
        // bytes past it (to the end of Double Dragon's halves, or past China Gate's RAM) written
        // after with values of their own reach none of it.
        {"ddragon",
         {},
         {{0x117f, 0x5a}, {0x137f, 0x0c}, {0x1180, 0xff}, {0x1380, 0x0f}},
         383,
         {170, 85, 204}},
        {"ddragon2",
         {},
         {{0x3d7f, 0x5a}, {0x3f7f, 0x0c}, {0x3d80, 0xff}, {0x3f80, 0x0f}},
         383,
         {170, 85, 204}},
        {"chinagat",
         {},
         {{0x317f, 0x5a}, {0x357f, 0x0c}, {0x3180, 0xff}, {0x3580, 0x0f}},
         383,
         {170, 85, 204}},
        {"xsleena", {}, {{0x3dff, 0x5a}, {0x3fff, 0x0c}}, 511, {170, 85, 204}},
        {"ddragon3", {}, {{0x140002, 0x557f, true}}, 1, {255, 90, 173}},
        {"ddrago3b", {}, {{0x100002, 0x557f, true}}, 1, {255, 90, 173}},
        {"ctribe", {}, {{0x100002, 0x0c5a, true}}, 1, {170, 85, 204}},
        {"wwfsstar", {}, {{0x140002, 0x0c5a, true}}, 1, {170, 85, 204}},
        {"wwfwfest", {}, {{0x180002, 0x0c5a, true}}, 1, {170, 85, 204}},
        // Block Out: red bits 0-3, green 4-7, blue 8-11 through the four weights; the overlay's
        // colour is colour 512.
        {"blockout", {}, {{0x280202, 0x0c5a, true}}, 1, {174, 81, 210}},
        {"blockout", {}, {{0x280002, 0x035a, true}}, 512, {174, 81, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " colour " + std::to_string(c.color));
        BoardRig board(c.game, patterned_rom_with(c.proms));
        for (const Write& w : c.writes) {
            if (w.word) {
                board.write<u16>(w.address, w.value);
            } else {
                board.write(w.address, u8(w.value));
            }
        }
        EXPECT_EQ(palette_get_color(c.color), c.rgb);
    }
}

}  // namespace
}  // namespace vesk
