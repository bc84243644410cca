// Tehkan World Cup, World Cup '90 and Euro League, Solomon's Key, Pinball Action, Super Pinball
// Action and the Tecmo 16-bit board: each layer's tile and each kind of sprite where the board's
// description places it, the screen flipped and not where the board can flip it. A flipped screen
// turns the picture round its 256 x 256, so that an element's own first pixel ends at its far
// corner, but where a board's flipped sprite rule says otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "base/bits.h"
#include "support/board_rig.h"
#include "support/place_probe.h"
#include "support/state_pictures.h"
#include "words.h"

namespace vesk {
namespace {

constexpr int sub_cpu = 1;

// Tehkan World Cup's flip registers mirror the visible area alone, the same on its 256 x 256
// screen, and no drawing reads them: the picture stays as it is. A character in cell (5, 10), code
// bit 8 from colour bit 4; background tile 100 (bytes 200 and 201) at column 200 mod 64 = 8 and row
// 3, at (64, 24) less the scroll of (0x20, 8); a sprite at byte 2 - 128 and one at 256 more by byte
// 1 bit 5.
const PlacedBoard tehkanwc{
    "tehkanwc",
    writes({writes_at(0xd000 + 10 * 32 + 5, {0x21}), writes_at(0xd400 + 10 * 32 + 5, {0x13}),
            writes_at(0xe000 + 200, {0x45, 0x25}), writes_at(0xec00, {0x20, 0x00, 0x08}),
            writes_at(0xe800, {0x34, 0x0a, 0x90, 0x60, 0x35, 0x23, 0x10, 0x70})}),
    [](BoardRig& b, bool flipped) {
        b.write(0xf860, flipped ? 0x40 : 0);
        b.write(0xf870, flipped ? 0x40 : 0);
    },
    {{"character", {0, 0x121, 3}, pixel(40, 80), pixel(40, 80)},
     {"background", {2, 0x245, 5}, pixel(32, 16), pixel(32, 16)},
     {"sprite", {1, 0x134, 2}, pixel(16, 0x60), pixel(16, 0x60)},
     {"sprite past 256", {1, 0x35, 3}, pixel(144, 0x70), pixel(144, 0x70)}}};

// The scroll's high byte: tile 159 (bytes 318, 319) at column 62 (x 496), row 4, scrolled 0x1d0
// and 0x10 to (32, 16).
const PlacedBoard tehkanwc_scrolled{
    "tehkanwc",
    writes({writes_at(0xe000 + 318, {0x46, 0x06}), writes_at(0xec00, {0xd0, 0x01, 0x10})}),
    {},
    {{"background", {2, 0x46, 6}, pixel(32, 16), nowhere}}};

// Gridiron Fight's score displays: digit 0's segments 0x86, character 0xc0 in colour 10 at (0,
// 232), and in colour 3 turned over at (0, 16).
const PlacedBoard gridiron{"gridiron",
                           writes({writes_at(0xf802, {0x86}), writes_at(0xf812, {0x86})}),
                           [](BoardRig& b, bool flipped) {
                               b.write(0xf860, flipped ? 0x40 : 0);
                               b.write(0xf870, flipped ? 0x40 : 0);
                           },
                           {{"player 1's digit", {0, 0xc0, 10}, pixel(0, 232), pixel(0, 232)},
                            {"player 2's digit", {0, 0xc0, 3}, pixel(7, 23), pixel(7, 23)}}};

// World Cup '90: the text's cell (5, 10), foreground (3, 2) with bank 2 and, through attribute
// bit 3, bank 7 at (4, 2); background (5, 4) bank 5. Sprites (of the sub CPU): one tile at (0x50,
// 0x60); a 4 x 4 whose tile at column 3 row 3 is code + 15; a 2 x 2 flipped both ways whose first
// tile drawn is that of column 1 row 1, turned over; a strip of four flipped in x, each tile in
// its place; a shape 8 pixels high draws nothing.
void wc90_sprites(BoardRig& b) {
    const auto entry = [&](u32 at, std::initializer_list<u8> bytes) {
        for (const u8 byte : bytes) b.write(at++, byte, sub_cpu);
    };
    entry(0xd000, {0x04, 0, 0x14, 0x02, 0x35, 0, 0x60, 0x00, 0x50, 0x00});
    entry(0xd010, {0x04, 0, 0x00, 0x04, 0x4f, 0, 0x80, 0x00, 0x90, 0x00});
    entry(0xd020, {0x07, 0, 0x00, 0x05, 0x5a, 0, 0x30, 0x00, 0x20, 0x00});
    entry(0xd030, {0x05, 0, 0x00, 0x06, 0x67, 0, 0xc0, 0x00, 0x10, 0x00});
    entry(0xd040, {0x04, 0, 0x00, 0x07, 0x74, 0, 0x40, 0x00, 0xa0, 0x00});  // 16 x 8: not drawn
}

const PlacedBoard wc90{
    "wc90",
    writes({writes_at(0xe000 + 10 * 64 + 5, {0x32}), writes_at(0xe800 + 10 * 64 + 5, {0x21}),
            writes_at(0xa000 + 2 * 64 + 3, {0x46}), writes_at(0xa800 + 2 * 64 + 3, {0x07}),
            writes_at(0xa000 + 2 * 64 + 4, {0x5b}), writes_at(0xa800 + 2 * 64 + 4, {0x08}),
            writes_at(0xc000 + 4 * 64 + 5, {0x79}), writes_at(0xc800 + 4 * 64 + 5, {0x09}),
            wc90_sprites}),
    {},
    {{"text", {0, 0x221, 3}, pixel(40, 80), nowhere},
     {"foreground", {1, 0x207, 4}, pixel(48, 32), nowhere},
     {"foreground bank 7", {1, 0x708, 5}, pixel(64, 32), nowhere},
     {"background", {2, 0x509, 7}, pixel(80, 64), nowhere},
     {"sprite", {3, 0x85, 3}, pixel(0x50, 0x60), nowhere},
     {"4 x 4", {3, 0x100 + 15, 4}, pixel(0x90 + 48, 0x80 + 48), nowhere},
     {"2 x 2 turned", {3, 0x140 + 3, 5}, pixel(0x20 + 15, 0x30 + 15), nowhere},
     {"strip's third", {3, 0x180 + 2, 6}, pixel(0x10 + 47, 0xc0), nowhere},
     {"16 x 8", {3, 0x1c0, 7}, nowhere, nowhere}}};

// World Cup '90's scroll registers: each layer moved by low + 256 x high, the text (fc06/fc07 x,
// fc02/fc03 y), foreground (fc26/27, fc22/23), background (fc46/47, fc42/43).
const PlacedBoard wc90_scrolled{
    "wc90",
    writes({writes_at(0xe000 + 10 * 64 + 37, {0x30}), writes_at(0xe800 + 10 * 64 + 37, {0x21}),
            writes_at(0xfc06, {0x08, 0x01}), writes_at(0xfc02, {0x10, 0x00}),
            writes_at(0xa000 + 9 * 64 + 19, {0x40}), writes_at(0xa800 + 9 * 64 + 19, {0x07}),
            writes_at(0xfc26, {0x10, 0x01}), writes_at(0xfc22, {0x70, 0x00}),
            writes_at(0xc000 + 20 * 64 + 5, {0x70}), writes_at(0xc800 + 20 * 64 + 5, {0x09}),
            writes_at(0xfc46, {0x00, 0x00}), writes_at(0xfc42, {0x00, 0x01})}),
    {},
    {{"text", {0, 0x21, 3}, pixel(296 - 264, 80 - 16), nowhere},
     {"foreground", {1, 0x07, 4}, pixel(304 - 272, 144 - 112), nowhere},
     {"background", {2, 0x09, 7}, pixel(80, 320 - 256), nowhere}}};

// Euro League, its graphics of pen 15, clear on the upper layers: the text in cell (5, 10),
// unscrolled; the foreground with y register 0x20 and x register 2 (8 x 2 + 256 = 272): cell (20,
// 4) at (48, 32); the background with y 255 (511) and x 0xfe (8 x 254 + 256 = 2288, 240 of the
// 1024): cell (18, 2) at (48, 33); a sprite at (byte 2, 240 - byte 1), code from bytes 0 and 3.
const PlacedBoard wc90b{
    "wc90b",
    writes({writes_at(0xe000 + 10 * 64 + 5, {0x32}), writes_at(0xe800 + 10 * 64 + 5, {0x21}),
            writes_at(0xa000 + 4 * 64 + 20, {0x46}), writes_at(0xa800 + 4 * 64 + 20, {0x07}),
            writes_at(0xc000 + 2 * 64 + 18, {0x7d}), writes_at(0xc800 + 2 * 64 + 18, {0x09}),
            writes_at(0xfd04, {0x20}), writes_at(0xfd06, {0x02}), writes_at(0xfd08, {0xff}),
            writes_at(0xfd0a, {0xfe}),
            [](BoardRig& b) {
                u32 at = 0xd000;
                for (const u8 byte : {0x5c, 0x80, 0x50, 0x43, 0x60}) b.write(at++, byte, sub_cpu);
            }}),
    {},
    {{"text", {0, 0x221, 3}, pixel(40, 80), nowhere},
     {"foreground", {3, 0x07, 4}, pixel(48, 32), nowhere},
     {"background", {14, 0x09, 7}, pixel(48, 33), nowhere},
     {"sprite", {17, 0xd7, 6}, pixel(0x50, 240 - 0x80), nowhere}},
    graphics_of(0xff)};

// Solomon's Key: the foreground's cell (5, 10) and the background's (6, 12), once flipped in x by
// attribute bit 7 at (7, 12); a sprite at (byte 3, 241 - byte 2), flipped to 240 - byte 3 and
// byte 2 - 1, turned.
const PlacedBoard solomon{
    "solomon",
    writes({writes_at(0xd400 + 10 * 32 + 5, {0x21}), writes_at(0xd000 + 10 * 32 + 5, {0x35}),
            writes_at(0xdc00 + 12 * 32 + 6, {0x22}), writes_at(0xd800 + 12 * 32 + 6, {0x52}),
            writes_at(0xdc00 + 12 * 32 + 7, {0x23}), writes_at(0xd800 + 12 * 32 + 7, {0xd2}),
            writes_at(0xe000, {0x21, 0x16, 0x90, 0x50, 0x22, 0x00, 0x00, 0x60})}),
    [](BoardRig& b, bool flipped) { b.write(0xe604, flipped); },
    {{"foreground", {0, 0x521, 3}, pixel(40, 80), pixel(215, 175)},
     {"background", {1, 0x222, 5}, pixel(48, 96), pixel(207, 159)},
     {"background flipped in x", {1, 0x223, 5}, pixel(63, 96), pixel(192, 159)},
     {"sprite", {2, 0x121, 3}, pixel(0x50, 241 - 0x90), pixel(240 - 0x50 + 15, 0x90 - 1 + 15)},
     {"sprite at y byte 0, below the screen", {2, 0x22, 0}, nowhere, nowhere}}};

// Pinball Action: the foreground's cell (5, 10) and the background's (6, 12); a small sprite at
// (byte 3, 241 - byte 2) and a large one at 225 - byte 2, flipped to 240 or 224 - byte 3 and y =
// byte 2, turned; the entry after the large one is not drawn.
const PlacedBoard pbaction{
    "pbaction",
    writes({writes_at(0xd000 + 10 * 32 + 5, {0x21}), writes_at(0xd400 + 10 * 32 + 5, {0x23}),
            writes_at(0xd800 + 12 * 32 + 6, {0x22}), writes_at(0xdc00 + 12 * 32 + 6, {0x35}),
            writes_at(0xe000,
                      {0x25, 0x04, 0x90, 0x50, 0x83, 0x05, 0x40, 0x90, 0x26, 0x06, 0x90, 0x20})}),
    [](BoardRig& b, bool flipped) { b.write(0xe604, flipped); },
    {{"foreground", {0, 0x221, 3}, pixel(40, 80), pixel(215, 175)},
     {"background", {1, 0x322, 5}, pixel(48, 96), pixel(207, 159)},
     {"small sprite", {2, 0x25, 4}, pixel(0x50, 241 - 0x90), pixel(240 - 0x50 + 15, 0x90 + 15)},
     {"large sprite", {3, 0x03, 5}, pixel(0x90, 225 - 0x40), pixel(224 - 0x90 + 31, 0x40 + 31)},
     {"the entry after a large one", {2, 0x26, 6}, nowhere, nowhere}}};

// Writing 4 to e606 moves the picture 1 pixel left, the foreground's cell at column 0 wrapping
// round to the right edge.
const PlacedBoard pbaction_shaken{
    "pbaction",
    writes({writes_at(0xd000 + 10 * 32, {0x21}), writes_at(0xd400 + 10 * 32, {0x03}),
            writes_at(0xd800 + 12 * 32 + 6, {0x22}), writes_at(0xdc00 + 12 * 32 + 6, {0x05}),
            writes_at(0xe000, {0x25, 0x04, 0x90, 0x50}), writes_at(0xe606, {0x04})}),
    [](BoardRig& b, bool flipped) { b.write(0xe604, flipped); },
    {{"foreground", {0, 0x21, 3}, pixel(255, 80), pixel(254, 175)},
     {"background", {1, 0x22, 5}, pixel(47, 96), pixel(206, 159)},
     {"small sprite", {2, 0x25, 4}, pixel(0x4f, 241 - 0x90), pixel(174, 0x90 + 15)}}};

// Super Pinball Action: map tile i at (16 x (i mod 64), 8 x (i / 64)), its code 0x2000 words on;
// a sprite block of 2 x 2 tiles from code 0x121 at (0x50, 0x60), its tile at column 1 row 1 the
// code + 3, flipped in x the one of column 0 at the right, turned.
const PlacedBoard spbactn{"spbactn",
                          [](BoardRig& b) {
                              b.write<u16>(0x070000 + 2 * (12 * 64 + 3), 0x0050);
                              b.write<u16>(0x070000 + 2 * (0x2000 + 12 * 64 + 3), 0x0321);
                              b.write<u16>(0x060000 + 2 * (10 * 64 + 5), 0x0030);
                              b.write<u16>(0x060000 + 2 * (0x2000 + 10 * 64 + 5), 0x0123);
                              write_words(b, 0x050000, {0x0004, 0x0121, 0x0031, 0x0060, 0x0050});
                              write_words(b, 0x050010, {0x0005, 0x0125, 0x0041, 0x00a0, 0x0090});
                          },
                          {},
                          {{"background", {1, 0x321, 5}, pixel(48, 96), nowhere},
                           {"foreground", {0, 0x123, 3}, pixel(80, 80), nowhere},
                           {"block's last tile", {2, 0x124, 3}, pixel(0x58, 0x68), nowhere},
                           {"flipped block's first", {2, 0x125, 4}, pixel(0x9f, 0xa0), nowhere}}};

// Final Star Force: 32 x 32 tile layers; its text 16 lines lower. Ganbare Ginkun: 64 x 32, its text
// where its y register puts it, less 16. Sprites at signed places, a block 8 wide and 1 high from
// code & ~0x15, its tiles 0, 1, 4, 5, 16, 17, 20, 21 on.
void tecmo16_tiles(BoardRig& b, u32 columns) {
    b.write<u16>(0x110000 + 2 * (10 * 64 + 5), 0x3123);
    const u32 code_words = columns == 32 ? 0x800 : 0x1000;
    b.write<u16>(0x120000 + 2 * (2 * columns + 3), 0x0456);
    b.write<u16>(0x120000 + code_words + 2 * (2 * columns + 3), 0x0005);
    b.write<u16>(0x120000 + 2 * code_words + 2 * (4 * columns + 5), 0x0789);
    b.write<u16>(0x120000 + 3 * code_words + 2 * (4 * columns + 5), 0x0006);
    write_words(b, 0x130000, {0x0004, 0x0123, 0x0070, 0x0060, 0x0050});
    write_words(b, 0x130010, {0x0004, 0x0157, 0x0083, 0x0010, 0x0020});
}

const PlacedBoard fstarfrc{"fstarfrc",
                           [](BoardRig& b) { tecmo16_tiles(b, 32); },
                           {},
                           {{"text", {0, 0x123, 3}, pixel(40, 96), nowhere},
                            {"foreground", {1, 0x456, 5}, pixel(48, 32), nowhere},
                            {"background", {1, 0x789, 6 + 16}, pixel(80, 64), nowhere},
                            {"sprite", {2, 0x123, 7}, pixel(0x50, 0x60), nowhere},
                            {"wide block's sixth", {2, 0x142 + 17, 8}, pixel(0x48, 16), nowhere}}};

const PlacedBoard ginkun{"ginkun",
                         writes({[](BoardRig& b) { tecmo16_tiles(b, 64); },
                                 [](BoardRig& b) { b.write<u16>(0x160006, 0x0018); }}),
                         {},
                         {{"text", {0, 0x123, 3}, pixel(40, 80 - 8), nowhere},
                          {"foreground", {1, 0x456, 5}, pixel(48, 32), nowhere},
                          {"background", {1, 0x789, 6 + 16}, pixel(80, 64), nowhere}}};

// A score display's byte without bit 7, or with a pattern of no digit, shows nothing.
const PlacedBoard gridiron_dark{"gridiron",
                                writes({writes_at(0xf802, {0x06}), writes_at(0xf812, {0x80})}),
                                {},
                                {{"player 1's digit", {0, 0xc0, 10}, nowhere, nowhere},
                                 {"player 2's digit", {0, 0xc0, 3}, nowhere, nowhere}}};

TEST(TehkanBoardsProbe, EachLayerAndSpriteLandsWhereItsFlipPutsIt) {
    for (const PlacedBoard* board :
         {&tehkanwc, &tehkanwc_scrolled, &gridiron, &gridiron_dark, &wc90, &wc90_scrolled, &wc90b,
          &solomon, &pbaction, &pbaction_shaken, &spbactn, &fstarfrc, &ginkun}) {
        expect_places(*board);
    }
}

// What one place shows of a stack: `layers` written under a sprite of each group or priority, each
// element opaque in pen 1, so that the pen tells which lies on top. Bit g of `shown` is set where
// a sprite of group (or priority) g shows over the layer.
struct Layer {
    const char* name;
    std::function<void(BoardRig&)> write;
    u32 pen;
    u32 shown;
};

using SpriteWrite = std::function<void(BoardRig&, u32 entry, int group, u8 color)>;

// Each layer against a sprite of each group; the nothing-written pen; two sprites of one group at
// one place, colours either way round (`entry_zero_on_top` or the later entry); and two groups.
std::vector<Stack> stacks_of(std::span<const Layer> layers, const SpriteWrite& sprite, int groups,
                             std::function<u32(u8 color)> sprite_pen, bool entry_zero_on_top,
                             int shared_group) {
    std::vector<Stack> stacks;
    for (const Layer& layer : layers) {
        for (int group = 0; group < groups; ++group) {
            stacks.push_back({layer.name,
                              [=](BoardRig& b) {
                                  layer.write(b);
                                  sprite(b, 0, group, 2);
                              },
                              bit(layer.shown, group) ? sprite_pen(2) : layer.pen});
        }
    }
    for (const auto& [first, second] : {std::pair<u8, u8>{2, 5}, {5, 2}}) {
        stacks.push_back({entry_zero_on_top ? "entry 0 on top" : "the later entry on top",
                          [=](BoardRig& b) {
                              sprite(b, 0, shared_group, first);
                              sprite(b, 1, shared_group, second);
                          },
                          sprite_pen(entry_zero_on_top ? first : second)});
    }
    return stacks;
}

std::function<void(BoardRig&)> bytes_at(std::initializer_list<std::pair<u32, u8>> bytes) {
    std::vector<std::pair<u32, u8>> list(bytes);
    return [list](BoardRig& b) {
        for (const auto& [address, byte] : list) b.write(address, byte);
    };
}

std::function<void(BoardRig&)> both(std::function<void(BoardRig&)> first,
                                    std::function<void(BoardRig&)> second) {
    return [=](BoardRig& b) {
        first(b);
        second(b);
    };
}

// Tehkan World Cup at (64, 96): background tile 388, character cell (8, 12) behind the sprites
// with colour bit 5, in front without; sprites in RAM order, the later covering the earlier.
TEST(TehkanBoardsProbe, TehkanWorldCupsCharactersLieEitherSideOfTheSprites) {
    const auto background = bytes_at({{0xe000 + 776, 0x04}, {0xe000 + 777, 0x05}});
    const auto behind = bytes_at({{0xd000 + 392, 0x02}, {0xd400 + 392, 0x23}});
    const auto in_front = bytes_at({{0xd000 + 392, 0x03}, {0xd400 + 392, 0x04}});
    const Layer layers[] = {{"background", background, 512 + 5 * 16 + 1, 1},
                            {"character behind", both(background, behind), 3 * 16 + 1, 1},
                            {"character in front", both(background, in_front), 4 * 16 + 1, 0}};
    const SpriteWrite sprite = [](BoardRig& b, u32 entry, int, u8 color) {
        b.write_bytes(0xe800 + 4 * entry, {0x01, color, 0xc0, 0x60});
    };
    std::vector<Stack> stacks = stacks_of(
        layers, sprite, 1, [](u8 c) { return 256 + 16u * c + 1; }, false, 0);
    stacks.push_back({"nothing written", [](BoardRig&) {}, 512});
    expect_stacks("tehkanwc", stacks, 64, 96, {{0, 2}, {0, 3}, {1, 1}, {2, 4}});
}

// World Cup '90 at (64, 96): background, foreground and text, then the sprites of group 2 above
// the background, group 1 above the foreground, group 0 above the text; group 3 never. Within a
// group the later entry covers the earlier; group 0 covers group 2 whatever their entries.
TEST(TehkanBoardsProbe, WorldCup90sSpriteGroupsLieBetweenTheLayers) {
    const auto background = bytes_at({{0xc000 + 388, 0x10}, {0xc800 + 388, 0x01}});
    const auto foreground = bytes_at({{0xa000 + 388, 0x20}, {0xa800 + 388, 0x02}});
    const auto text = bytes_at({{0xe000 + 776, 0x30}, {0xe800 + 776, 0x03}});
    const Layer layers[] = {
        {"background", background, 768 + 16 + 1, 0b0111},
        {"foreground", both(background, foreground), 512 + 32 + 1, 0b0011},
        {"text", both(both(background, foreground), text), 256 + 48 + 1, 0b0001}};
    const SpriteWrite sprite = [](BoardRig& b, u32 entry, int group, u8 color) {
        u32 at = 0xd000 + 16 * entry;
        for (const u8 byte : {u8(0x04 | group << 4), u8(0), u8(0x14), u8(0), u8(0x05 | color << 4),
                              u8(0), u8(0x60), u8(0), u8(0x40), u8(0)}) {
            b.write(at++, byte, sub_cpu);
        }
    };
    const auto pen = [](u8 c) { return 16u * c + 1; };
    std::vector<Stack> stacks = stacks_of(layers, sprite, 4, pen, false, 1);
    for (const auto& [first, second] : {std::pair<u8, u8>{2, 5}, {5, 2}}) {
        stacks.push_back({"group 0 over group 2",
                          [=](BoardRig& b) {
                              sprite(b, 0, first == 2 ? 0 : 2, first);
                              sprite(b, 1, first == 2 ? 2 : 0, second);
                          },
                          pen(2)});
    }
    stacks.push_back({"an entry without its enable bit",
                      both(background,
                           [&](BoardRig& b) {
                               sprite(b, 0, 0, 2);
                               b.write(0xd000, 0x00, sub_cpu);
                           }),
                      768 + 16 + 1});
    stacks.push_back({"nothing written", [](BoardRig&) {}, 768});
    expect_stacks("wc90", stacks, 64, 96, {{0, 3}, {1, 2}, {2, 1}, {3, 5}});
}

// Euro League at (64, 96), its layers scrolled by 256 both ways at the start: background and
// foreground cell (20, 22), text cell (8, 12); group 1 above the background, 2 above the
// foreground, 3 above the text, 0 never; each group from the last entry to the first.
TEST(TehkanBoardsProbe, EuroLeaguesSpriteGroupsLieBetweenTheLayers) {
    const auto background = bytes_at({{0xc000 + 1428, 0x10}, {0xc800 + 1428, 0x01}});
    const auto foreground = bytes_at({{0xa000 + 1428, 0x20}, {0xa800 + 1428, 0x02}});
    const auto text = bytes_at({{0xe000 + 776, 0x30}, {0xe800 + 776, 0x03}});
    const Layer layers[] = {
        {"background", background, 768 + 16 + 1, 0b1110},
        {"foreground", both(background, foreground), 512 + 32 + 1, 0b1100},
        {"text", both(both(background, foreground), text), 256 + 48 + 1, 0b1000}};
    const SpriteWrite sprite = [](BoardRig& b, u32 entry, int group, u8 color) {
        u32 at = 0xd000 + 8 * entry;
        for (const u8 byte : {u8(0x14), u8(0x90), u8(0x40), u8(group << 6), u8(color << 4)})
            b.write(at++, byte, sub_cpu);
    };
    std::vector<Stack> stacks = stacks_of(
        layers, sprite, 4, [](u8 c) { return 16u * c + 1; }, true, 2);
    expect_stacks("wc90b", stacks, 64, 96, {{0, 3}, {1, 2}, {9, 1}, {17, 5}}, graphics_of(0xff));
}

// Solomon's Key at (64, 96): the background bitmap, the foreground over it, the sprites over
// both, from the last entry to the first.
TEST(TehkanBoardsProbe, SolomonsSpritesLieOverBothLayers) {
    const auto background = bytes_at({{0xdc00 + 392, 0x01}, {0xd800 + 392, 0x10}});
    const auto foreground = bytes_at({{0xd400 + 392, 0x02}, {0xd000 + 392, 0x20}});
    const Layer layers[] = {{"background", background, 128 + 16 + 1, 1},
                            {"foreground", both(background, foreground), 32 + 1, 1}};
    const SpriteWrite sprite = [](BoardRig& b, u32 entry, int, u8 color) {
        b.write_bytes(0xe000 + 4 * entry, {0x03, u8(color << 1), 241 - 96, 0x40});
    };
    std::vector<Stack> stacks = stacks_of(
        layers, sprite, 1, [](u8 c) { return 16u * c + 1; }, true, 0);
    stacks.push_back({"nothing written", [](BoardRig&) {}, 128});
    expect_stacks("solomon", stacks, 64, 96, {{0, 2}, {1, 1}, {2, 3}});
}

// Pinball Action at (64, 96): the background, the sprites from the last entry to the first, the
// foreground over them; eight pens a colour but for the background.
TEST(TehkanBoardsProbe, PinballActionsForegroundLiesOverTheSprites) {
    const auto background = bytes_at({{0xd800 + 392, 0x01}, {0xdc00 + 392, 0x01}});
    const auto foreground = bytes_at({{0xd000 + 392, 0x02}, {0xd400 + 392, 0x02}});
    const Layer layers[] = {{"background", background, 128 + 16 + 1, 1},
                            {"foreground", both(background, foreground), 16 + 1, 0}};
    const SpriteWrite sprite = [](BoardRig& b, u32 entry, int, u8 color) {
        b.write_bytes(0xe000 + 4 * entry, {0x03, color, 241 - 96, 0x40});
    };
    std::vector<Stack> stacks = stacks_of(
        layers, sprite, 1, [](u8 c) { return 8u * c + 1; }, true, 0);
    stacks.push_back({"nothing written", [](BoardRig&) {}, 128});
    expect_stacks("pbaction", stacks, 64, 96, {{0, 2}, {1, 1}, {2, 3}});
}

// Super Pinball Action at (64, 96): map tile 772 of each map; group 0 between them, group 1 over
// the foreground; each group from entry 255 down to 0; group 1 over group 0 whatever the entries.
TEST(TehkanBoardsProbe, SuperPinballActionsTwoGroupsLieEitherSideOfTheForeground) {
    const auto tile = [](u32 map, u16 attribute, u16 code) {
        return [=](BoardRig& b) {
            b.write<u16>(map + 2 * 772, attribute);
            b.write<u16>(map + 2 * (0x2000 + 772), code);
        };
    };
    const auto background = tile(0x070000, 0x10, 1);
    const auto foreground = tile(0x060000, 0x20, 2);
    const Layer layers[] = {{"background", background, 2816 + 16 + 1, 0b11},
                            {"foreground", both(background, foreground), 2560 + 32 + 1, 0b10}};
    const SpriteWrite sprite = [](BoardRig& b, u32 entry, int group, u8 color) {
        write_words(b, 0x050000 + 16 * entry,
                    {u16(0x0004 | group << 5), 0x0003, u16(color << 4), 0x0060, 0x0040});
    };
    const auto pen = [](u8 c) { return 2048 + 16u * c + 1; };
    std::vector<Stack> stacks = stacks_of(layers, sprite, 2, pen, true, 0);
    for (const auto& [first, second] : {std::pair<u8, u8>{2, 5}, {5, 2}}) {
        stacks.push_back({"group 1 over group 0",
                          [=](BoardRig& b) {
                              sprite(b, 0, first == 2 ? 0 : 1, first);
                              sprite(b, 1, first == 2 ? 1 : 0, second);
                          },
                          pen(5)});
    }
    expect_stacks("spbactn", stacks, 64, 96, {{0, 2}, {1, 1}, {2, 3}});
}

// The Tecmo 16-bit board at (64, 96): the background (priority value 1), the foreground (2) and
// the text (4, sixteen lines lower on Final Star Force), each against a sprite of each priority:
// 0 above all, 1 behind the text, 2 behind the foreground too, 3 behind all three; pen 768 where
// no layer draws.
TEST(TehkanBoardsProbe, EachTecmo16SpritePriorityHidesBehindItsLayers) {
    const Layer layers[] = {{"background",
                             [](BoardRig& b) {
                                 b.write<u16>(0x121000 + 2 * 196, 3);
                                 b.write<u16>(0x121800 + 2 * 196, 1);
                             },
                             512 + 17 * 16 + 1, 0b0111},
                            {"foreground",
                             [](BoardRig& b) {
                                 b.write<u16>(0x120000 + 2 * 196, 2);
                                 b.write<u16>(0x120800 + 2 * 196, 2);
                             },
                             512 + 2 * 16 + 1, 0b0011},
                            {"text", [](BoardRig& b) { b.write<u16>(0x110000 + 2 * 648, 0x3001); },
                             256 + 48 + 1, 0b0001}};
    const SpriteWrite sprite = [](BoardRig& b, u32 entry, int priority, u8 color) {
        write_words(b, 0x130000 + 16 * entry,
                    {u16(0x0004 | priority << 6), 0x0004, u16(color << 4), 0x0060, 0x0040});
    };
    std::vector<Stack> stacks = stacks_of(
        layers, sprite, 4, [](u8 c) { return 16u * c + 1; }, true, 0);
    stacks.push_back({"nothing written", [](BoardRig&) {}, 768});
    expect_stacks("fstarfrc", stacks, 64, 96, {{0, 1}, {1, 2}, {1, 3}, {2, 4}});
}

// What a loaded state shows, and what a machine reset in the middle of a run leaves: the
// background bitmaps of Tehkan World Cup, Solomon's Key and Pinball Action redrawn from the RAM
// the state holds, their flips and shake; each board's scroll registers. None of these boards has
// a reset of its own.
TEST(TehkanBoardsProbe, ALoadedStateShowsTheSavedPictureAndAResetKeepsIt) {
    // Tile 5 of a set made solid, then the writes.
    const auto solid = [](int set, std::function<void(BoardRig&)> then) {
        return [=](BoardRig& b) {
            fill_element(set, 5, 1);
            then(b);
        };
    };
    const StatePicture cases[] = {
        {"tehkanwc", solid(2, writes_at(0xe000 + 200, {0x05, 0x03})),
         writes_at(0xe000 + 200, {0x06, 0x03})},
        {"tehkanwc", solid(2, writes_at(0xe000 + 200, {0x05, 0x03})),
         writes_at(0xec00, {0x10, 0x01, 0x20})},
        {"solomon", solid(1, writes_at(0xdc00 + 300, {0x05})), writes_at(0xdc00 + 300, {0x06})},
        {"solomon", solid(1, writes_at(0xdc00 + 300, {0x05})), writes_at(0xe604, {0x01})},
        {"pbaction", solid(1, writes_at(0xd800 + 300, {0x05})), writes_at(0xd800 + 300, {0x06})},
        {"pbaction", solid(1, writes_at(0xd800 + 300, {0x05})), writes_at(0xe604, {0x01})},
        {"pbaction", solid(1, writes_at(0xd800 + 300, {0x05})), writes_at(0xe606, {0x00})},
        {"wc90", solid(2, writes_at(0xc800 + 200, {0x05})), writes_at(0xfc46, {0x20, 0x00})},
        {"wc90", solid(2, writes_at(0xc800 + 200, {0x05})), writes_at(0xfc42, {0x20, 0x00})},
        // On Euro League pen 15 is the clear one: the upper layers' tile 0 made clear.
        {"wc90b",
         solid(9,
               [](BoardRig& b) {
                   fill_element(0, 0, 15);
                   fill_element(1, 0, 15);
                   b.write(0xc800 + 1428, 0x05);
               }),
         writes_at(0xfd0a, {0x02})},
        {"fstarfrc", solid(1, writes_at(0x121000 + 2 * 196, {0x00, 0x05})),
         writes_at(0x160018, {0x00, 0x20})},
        {"ginkun",
         [](BoardRig& b) { b.write<u16>(0x110000 + 2 * 645, 0x0005), fill_element(0, 5, 1); },
         writes_at(0x160006, {0x00, 0x20})},
    };
    for (const StatePicture& c : cases) {
        expect_loaded_state_shows_the_saved_picture(c);
        expect_reset_keeps_the_picture(c);
    }
}

}  // namespace
}  // namespace vesk
