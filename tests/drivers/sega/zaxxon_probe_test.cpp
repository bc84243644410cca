// A probe of the Zaxxon, Future Spy, Congo Bongo, Razzmatazz and Ixion video against its words:
// the characters plane by plane in their PROM or RAM colours, upright and turned over; the 32 x 32
// sprites' place, facing and order; and the background, every visible pixel against the skew and
// scroll worked out from the map, upright and turned over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/cabinet.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// A tile's pen at its pixel, for background tile t: every plane and place tells.
u32 tile_pen(u32 t, int x, int y) { return (u32(x) + 2 * u32(y) + t) & 7; }

// Pens of three planes `plane` bytes apart, the last the pen's top bit, elements of
// `size` x `size` pixels whose row y's byte for columns 8c-8c+7 lies at `byte(c, y)`.
void put_element(std::span<u8> bytes, u32 plane, u32 element_bytes, u32 code,
                 const std::function<u32(int, int)>& pen, int size,
                 const std::function<u32(int, int)>& byte) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const u32 p = pen(x, y);
            const u32 at = code * element_bytes + byte(x / 8, y);
            for (u32 n = 0; n < 3; ++n) {
                if ((p >> n) & 1) bytes[n * plane + at] |= u8(0x80 >> (x % 8));
            }
        }
    }
}

u32 char_pen(int x, int y) { return y % 2 ? u32(x) : u32(7 - x); }

// A sprite's marks: (0, 0) pen 4, (15, 0) pen 1, (0, 31) pen 2.
u32 sprite_pen(int x, int y) {
    if (x == 0 && y == 0) return 4;
    if (x == 15 && y == 0) return 1;
    if (x == 0 && y == 31) return 2;
    return 0;
}

// Characters 1 and 0x21; sprite 5; every background tile by `tile_pen`; the map's cell c holding
// code c & 0x3ff in colour c % 16. Colour codes from the PROM count up.
void zaxxon_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const auto rows = [](int, int y) { return u32(y); };
    const u32 planes = u32(bytes.size() / 3);
    switch (file.region->region) {
    case REGION_TYPE_GFX1:
        std::ranges::fill(bytes, 0);
        for (const u32 code : {0x01, 0x21}) put_element(bytes, planes, 8, code, char_pen, 8, rows);
        break;
    case REGION_TYPE_GFX2:
        std::ranges::fill(bytes, 0);
        for (u32 t = 0; t < 1024; ++t) {
            put_element(
                bytes, planes, 8, t, [t](int x, int y) { return tile_pen(t, x, y); }, 8, rows);
        }
        break;
    case REGION_TYPE_GFX3:
        std::ranges::fill(bytes, 0);
        for (const u32 code : {5, 6}) {
            put_element(bytes, planes, 128, code, sprite_pen, 32,
                        [](int column, int y) { return u32(column * 8 + y / 8 * 32 + y % 8); });
        }
        break;
    case REGION_TYPE_GFX4:
        for (u32 cell = 0; cell < 0x4000; ++cell) {
            bytes[cell] = u8(cell);
            bytes[0x4000 + cell] = u8((cell >> 8 & 3) | (cell % 16) << 4);
        }
        break;
    default: break;
    }
}

struct Zaxxon {
    BoardRig board;
    explicit Zaxxon(const char* game) : board(game, zaxxon_roms) {
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    }
};

// Zaxxon's characters take colour 16 x (bank bit 0) + the PROM's code for their group of 4 rows;
// Congo Bongo's, their colour RAM's byte. Cell (3, 5) is at (24, 40), turned over at (224, 208)
// with the element turned. Razzmatazz's colour comes from the PROM by the character's code.
TEST(ZaxxonProbe, ACharacterLandsInItsCellInItsColour) {
    struct Case {
        const char* name;
        const char* game;
        std::function<void(BoardRig&)> program;
        u32 color;
        bool turned;
    };
    const Case cases[] = {
        {"Zaxxon's PROM code (row group 1, column 3: 35)", "zaxxon",
         [](BoardRig& b) { b.write(0x8000 + 5 * 32 + 3, 0x01); }, 35 % 16, false},
        {"its second bank", "zaxxon",
         [](BoardRig& b) {
             b.write(0xfff1, 0x01);
             b.write(0x8000 + 5 * 32 + 3, 0x01);
         },
         16 + 35 % 16, false},
        {"turned over by 0xc006 bit 0 at 0", "zaxxon",
         [](BoardRig& b) {
             b.write(0xc006, 0x00);
             b.write(0x8000 + 5 * 32 + 3, 0x01);
         },
         35 % 16, true},
        {"Future Spy's bank at 0xe0f1", "futspy",
         [](BoardRig& b) {
             b.write(0xe0f1, 0x03);
             b.write(0x8000 + 5 * 32 + 3, 0x01);
         },
         16 + 35 % 16, false},
        {"Congo Bongo's colour RAM", "congo",
         [](BoardRig& b) {
             b.write(0xa400 + 5 * 32 + 3, 0x1b);
             b.write(0xa000 + 5 * 32 + 3, 0x01);
         },
         0x1b, false},
        {"Razzmatazz's, by the code 0x21", "razmataz",
         [](BoardRig& b) {
             b.write(0xe0f1, 0x01);
             b.write(0x8000 + 5 * 32 + 3, 0x21);
         },
         16 + 0x21 % 16, false},
        {"Razzmatazz turned by bit 0 at 1", "razmataz",
         [](BoardRig& b) {
             b.write(0xc006, 0x01);
             b.write(0x8000 + 5 * 32 + 3, 0x21);
         },
         0x21 % 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zaxxon zaxxon(c.game);
        c.program(zaxxon.board);
        zaxxon.board.draw();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int sx = c.turned ? 224 + 7 - x : 24 + x,
                          sy = c.turned ? 208 + 7 - y : 40 + y;
                const u32 pen = char_pen(x, y);
                if (pen == 0) continue;  // clear, over the background
                ASSERT_EQ(zaxxon.board.color_at(sx, sy), 8 * c.color + pen) << x << ", " << y;
            }
        }
    }
}

struct Sprite {
    int x, y;  // where its pixel (0, 0) lands, upright
    bool flip_x, flip_y;
    u32 color;
};

void expect_sprite(BoardRig& board, const Sprite& s) {
    board.draw();
    const auto at = [&](int x, int y) {
        return board.color_at(s.flip_x ? s.x + 31 - x : s.x + x, s.flip_y ? s.y + 31 - y : s.y + y);
    };
    EXPECT_EQ(at(0, 0), 8 * s.color + 4);
    EXPECT_EQ(at(15, 0), 8 * s.color + 1);
    EXPECT_EQ(at(0, 31), 8 * s.color + 2);
}

// Zaxxon: y 239 - byte 0, x ((byte 3 + 16) & 0xff) - 32, code byte 1 bits 0-5, flips bits 6 and
// 7; Future Spy the code in bits 0-6 and both flips in bit 7. Turned over with the characters
// across the 256 x 256 screen: x 224 - x, y 224 - y, flips inverted. Congo Bongo's 32-byte entries:
// y 240 - byte 2, x ((byte 5 + 16) & 0xff) - 31, code byte 3, flip y its bit 7, colour byte 4, flip
// x its bit 7.
TEST(ZaxxonProbe, ASpriteLandsAndFacesAsItsBytesAndTheFlipSay) {
    struct Case {
        const char* name;
        const char* game;
        std::function<void(BoardRig&)> program;
        Sprite sprite;
    };
    const Case cases[] = {
        {"Zaxxon",
         "zaxxon",
         [](BoardRig& b) {
             b.write_bytes(0xa000, {139, 0x05, 0x07, 76});
         },
         {60, 100, false, false, 7}},
        {"flipped across",
         "zaxxon",
         [](BoardRig& b) {
             b.write_bytes(0xa000, {139, 0x45, 0x07, 76});
         },
         {60, 100, true, false, 7}},
        {"flipped down",
         "zaxxon",
         [](BoardRig& b) {
             b.write_bytes(0xa000, {139, 0x85, 0x07, 76});
         },
         {60, 100, false, true, 7}},
        {"on a turned screen",
         "zaxxon",
         [](BoardRig& b) {
             b.write(0xc006, 0);
             b.write_bytes(0xa000, {139, 0x05, 0x07, 76});
         },
         {224 - 60, 224 - 100, true, true, 7}},
        {"Future Spy",
         "futspy",
         [](BoardRig& b) {
             b.write_bytes(0xa000, {139, 0x86, 0x09, 76});
         },
         {60, 100, true, true, 9}},
        {"Future Spy's bit 6 is the code's",
         "futspy",
         [](BoardRig& b) {
             b.write_bytes(0xa000, {139, 0x45, 0x09, 76});
         },
         {0, 0, false, false, 0}},
        {"Congo Bongo",
         "congo",
         [](BoardRig& b) {
             b.write_bytes(0x8400, {0, 0, 140, 0x85, 0x8b, 75});
         },
         {60, 100, true, true, 0x8b % 32}},  // the colour byte's bit 7 too, of 32 codes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zaxxon zaxxon(c.game);
        c.program(zaxxon.board);
        if (c.sprite.color == 0) {  // code 0x45, blank: nothing of sprite 5 either way round
            zaxxon.board.draw();
            EXPECT_EQ(zaxxon.board.color_at(60, 100), 0u);
            EXPECT_EQ(zaxxon.board.color_at(91, 100), 0u);
            continue;
        }
        expect_sprite(zaxxon.board, c.sprite);
    }
}

// Zaxxon draws from the last entry to the first, so entry 0 lies on top whatever the colours.
// Congo Bongo draws by the priority byte (byte 1) from 30 down to 0, so 0 lies on top; of two of
// one priority only the lower entry is drawn, and a priority that no entry holds draws nothing.
TEST(ZaxxonProbe, TheSpriteOnTopIsTheOneItsOrderGives) {
    struct Case {
        const char* game;
        u32 base, stride;
        std::vector<u8> first, second;
        u32 shown;  // the colour at the pair's corner
    };
    const Case cases[] = {
        {"zaxxon", 0xa000, 4, {139, 0x05, 0x07, 76}, {139, 0x05, 0x03, 76}, 7},
        {"zaxxon", 0xa000, 4, {139, 0x05, 0x03, 76}, {139, 0x05, 0x07, 76}, 3},
        {"congo", 0x8400, 32, {0, 5, 140, 0x05, 0x07, 75}, {0, 2, 140, 0x05, 0x03, 75}, 3},
        {"congo", 0x8400, 32, {0, 2, 140, 0x05, 0x07, 75}, {0, 5, 140, 0x05, 0x03, 75}, 7},
        {"congo", 0x8400, 32, {0, 4, 140, 0x06, 0x07, 0x60}, {0, 4, 140, 0x05, 0x03, 75}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " " << int(c.first[1]) << " " << int(c.second[1]));
        Zaxxon zaxxon(c.game);
        for (size_t n = 0; n < c.first.size(); ++n) {
            zaxxon.board.write(c.base + u32(n), c.first[n]);
            zaxxon.board.write(c.base + c.stride + u32(n), c.second[n]);
        }
        zaxxon.board.draw();
        EXPECT_EQ(zaxxon.board.color_at(60, 100), c.shown ? 8 * c.shown + 4 : 0);
    }
}

// --- The background ------------------------------------------------------------------------------

struct BackgroundCase {
    const char* name;
    const char* game;
    u16 position;
    u8 color_bank;
    bool turned;
};

// Screen pixel (sx, sy) of Zaxxon's and Congo Bongo's background, from the words: the map drawn
// into a strip 256 wide, 256 lines down a bitmap of 4608; each pair of lines y - 1, y (y from the
// visible area's bottom up by 2) copied from x offset (bottom - 183 - pair) and y offset A, the
// whole bitmap turned round when the screen is, and then placed (x offset bottom - 184 - pair, A
// = -2 x position) so that every pixel lands at the mirror of its upright place. The pen it
// shows, or nothing past the strip.
std::optional<u32> zaxxon_background(const BackgroundCase& c, int sx, int sy) {
    const bool congo = std::string_view(c.game) == "congo";
    const int p = congo ? c.position : c.position & 0x7ff;
    const int bottom = 239;
    const int a = c.turned ? -2 * p - (congo ? 2052 : 0) : 2 * p - 4608 + (congo ? 2306 : 256);
    const int pair = (bottom - sy) / 2;
    const int across = bottom - (c.turned ? 184 : 183) - pair;
    int u = sx - across, v = sy - a;
    if (c.turned) {
        u = 255 - u;
        v = 4607 - v;
    }
    if (u < 0 || u > 255 || v < 256 || v >= 256 + 4096) return std::nullopt;
    const u32 cell = u32((v - 256) / 8 * 32 + u / 8);
    const u32 color = cell % 16 + (c.color_bank & 1 && !congo ? 16 : 0);
    return 8 * color + tile_pen(cell & 0x3ff, u % 8, (v - 256) % 8);
}

// Razzmatazz's: the map straight down a bitmap of 4096, its columns scrolled by 2 x position.
std::optional<u32> razmataz_background(const BackgroundCase& c, int sx, int sy) {
    const int v = (sy - 2 * (c.position & 0x7ff)) & 4095;
    const u32 cell = u32(v / 8 * 32 + sx / 8);
    const u32 color = cell % 16 + (c.color_bank & 1 ? 16 : 0);
    return 8 * color + tile_pen(cell & 0x3ff, sx % 8, v % 8);
}

TEST(ZaxxonProbe, EveryBackgroundPixelComesFromWhereTheSkewAndScrollPutIt) {
    const BackgroundCase cases[] = {
        {"Zaxxon at 2002", "zaxxon", 2002, 0, false},
        {"at 0x800, as 0", "zaxxon", 0x800, 0, false},
        {"at 0x47f, the second colours", "zaxxon", 0x47f, 1, false},
        {"turned over", "zaxxon", 0x300, 0, true},
        {"Congo Bongo at 0x900", "congo", 0x900, 1, false},
        {"Razzmatazz", "razmataz", 0x345, 1, false},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zaxxon zaxxon(c.game);
        BoardRig& board = zaxxon.board;
        const bool congo = std::string_view(c.game) == "congo";
        const bool razmataz = std::string_view(c.game) == "razmataz";
        const u32 controls = congo ? 0xc01d : razmataz ? 0xe0f8 : 0xfff8;
        if (congo) {
            board.write(0xc01d, 1);
            board.write(0xc028, u8(c.position));
            board.write(0xc029, u8(c.position >> 8));
        } else {
            board.write(controls, u8(c.position));
            board.write(controls + 1, u8(c.position >> 8));
            board.write(controls + 2, c.color_bank);
            board.write(controls + 3, 1);
        }
        if (c.turned) board.write(0xc006, 0);
        board.draw();
        int differing = 0;
        for (int sy = 16; sy <= 239; ++sy) {
            for (int sx = 0; sx < 256; ++sx) {
                const std::optional<u32> expected =
                    razmataz ? razmataz_background(c, sx, sy) : zaxxon_background(c, sx, sy);
                const u32 shown = board.color_at(sx, sy);
                if (shown != expected.value_or(0) && differing++ < 4) {
                    ADD_FAILURE() << "at " << sx << ", " << sy << ": " << shown << " for "
                                  << expected.value_or(0);
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// The characters lie over the sprites on Zaxxon and Razzmatazz; Ixion draws them first, under.
TEST(ZaxxonProbe, EachBoardStacksItsSpritesAndCharactersInItsOrder) {
    for (const char* game : {"zaxxon", "razmataz", "ixion"}) {
        SCOPED_TRACE(game);
        Zaxxon zaxxon(game);
        // Sprite 5's corner at (24, 40), under pixel (0, 0) of character 1 (pen 7) at cell (3, 5).
        zaxxon.board.write_bytes(0xa000, {199, 0x05, 0x07, 40});
        zaxxon.board.write(0x8000 + 5 * 32 + 3, 0x01);
        zaxxon.board.draw();
        const u32 shown = zaxxon.board.color_at(24, 40);
        if (std::string_view(game) == "ixion") {
            EXPECT_EQ(shown, 8 * 7 + 4u);
        } else {
            EXPECT_EQ(shown % 8, 7u);
        }
    }
}

// Razzmatazz's dials: a step past 127 adds to the count, which reads doubled; a smaller one takes
// from it, read doubled plus 1.
TEST(ZaxxonProbe, RazzmatazzsDialsCountTheirSteps) {
    Zaxxon zaxxon("razmataz");
    for (const auto& [port, address] : {std::pair{0, 0xc000u}, std::pair{1, 0xc008u}}) {
        SCOPED_TRACE(port);
        set_port(port, 0x83);
        EXPECT_EQ(zaxxon.board.read(address), u8(0x83 * 2));
        EXPECT_EQ(zaxxon.board.read(address), u8(0x106 * 2));
        set_port(port, 0x05);
        EXPECT_EQ(zaxxon.board.read(address), u8((0x106 - 5) * 2 + 1));
    }
}

// Zaxxon's and Razzmatazz's coin counters answer at 0xc003 and 0xc004, Congo Bongo's at 0xc01b
// and 0xc01c, each the counter its offset names, following its data; the bytes beside them count
// nothing, and Future Spy's board has none.
TEST(ZaxxonProbe, EachCoinCounterAnswersAtItsOwnByte) {
    struct Case {
        const char* game;
        u32 address;
        int counter;  // -1 for none
    };
    for (const Case c :
         {Case{"zaxxon", 0xc003, 0}, Case{"zaxxon", 0xc004, 1}, Case{"zaxxon", 0xc002, -1},
          Case{"zaxxon", 0xc005, -1}, Case{"razmataz", 0xc003, 0}, Case{"razmataz", 0xc004, 1},
          Case{"congo", 0xc01b, 0}, Case{"congo", 0xc01c, 1}, Case{"congo", 0xc01a, -1},
          Case{"congo", 0xc01d, -1}, Case{"futspy", 0xc003, -1}, Case{"futspy", 0xc004, -1}}) {
        SCOPED_TRACE(c.game);
        SCOPED_TRACE(c.address);
        BoardRig board(c.game);
        const std::array<u32, 2> before{coin_counts[0], coin_counts[1]};
        for (const u8 data : {u8(0x01), u8(0x00), u8(0x80), u8(0x00)}) board.write(c.address, data);
        for (int counter = 0; counter < 2; ++counter) {
            EXPECT_EQ(coin_counts[size_t(counter)] - before[size_t(counter)],
                      counter == c.counter ? 2u : 0u)
                << counter;
        }
    }
}

}  // namespace
}  // namespace vesk
