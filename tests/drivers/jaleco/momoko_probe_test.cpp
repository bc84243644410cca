// The Momoko 120% board against the values its description gives: the four layouts pixel by
// pixel; a background tile from the map ROM at its place under the fine and coarse scrolls, in
// the colour its table gives it, upright and flipped; a foreground tile from its page; a sprite's
// code, flips and place; the sprites of entries 0-8 under the background's pens 8-15 and the rest
// over them; the text's slices pixel by pixel in both modes, the line PROM's scroll and colours,
// upright and flipped; the ports, the command through the YM2203's port A and the map's window.
#include <gtest/gtest.h>

#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

TEST(MomokoProbe, TheFourLayoutsPixelByPixel) {
    BoardRig board("momoko");
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x2000, 0, 2048, {4, 0}, run(0, 4) + run(0x4000, 4), {0}, 8, 0, 24});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x20000,
                   0,
                   7936,
                   {4, 0, 12, 8},
                   run(0, 4) + run(0x8000, 4),
                   run(0, 8, 16),
                   128,
                   256,
                   16});
    expect_layout({2,
                   REGION_TYPE_GFX3,
                   0x2000,
                   0,
                   256,
                   {4, 0},
                   run(0, 4) + run(0x4000, 4),
                   run(0, 8, 8),
                   64,
                   0,
                   1});
    expect_layout({3,
                   REGION_TYPE_GFX4,
                   0x10000,
                   0,
                   1920,
                   {12, 8, 4, 0},
                   run(0, 4) + run(0x8000, 4),
                   run(0, 16, 16),
                   256,
                   128,
                   8});
}

u8 text_byte(u32 at) { return u8(at * 59 + (at >> 4) * 7 + 3); }
u8 prom_byte(u32 at) { return at < 0x100 ? u8(at * 5 + 3) & 0x0f : u8(at * 3 + 1); }

// The map ROMs zero but for one cell each: the background's map row 5 (screen row 3 unscrolled),
// column 5 holds 0x40, and row 109, column 41 (the scrolled place) 0x41, each with colour 5 from
// the table's second half; the foreground's page 2, row 40, column 6 holds 0x55 and row 5 of that
// column 0x56. The text's ROM
// numbered for characters 0x41 and 0x52 alone, the PROMs numbered.
void momoko_roms(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0)(file, bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = u32(file.entry->offset + i);
        switch (file.region->region) {
        case REGION_TYPE_USER1:
            bytes[i] = at == 5 * 128 + 5 ? 0x40 : at == 109 * 128 + 41 ? 0x41 : 0;
            break;
        case REGION_TYPE_USER2:
            bytes[i] = at == 256 + 3 * 512 + 0x40 || at == 256 + 3 * 512 + 0x41 ? 0x15 : 0;
            break;
        case REGION_TYPE_USER3:
            bytes[i] = at == 2 * 0x800 + 40 * 32 + 6  ? 0x55
                       : at == 2 * 0x800 + 5 * 32 + 6 ? 0x56
                                                      : 0;
            break;
        case REGION_TYPE_GFX1:
            bytes[i] = (at & 0x7ff) / 8 == 0x41 || (at & 0x7ff) / 8 == 0x52 ? text_byte(at) : 0;
            break;
        case REGION_TYPE_PROMS: bytes[i] = prom_byte(at); break;
        default: break;
        }
    }
}

// The flip is the switch's bit XORed with the register's; here the register's.
TEST(MomokoProbe, EachLayersTileAndASpriteLandWhereTheirBytesPutThem) {
    const auto flip = [](BoardRig& b, bool flipped) { b.write(0xd402, flipped); };
    const auto background = [](u8 sy_low, u8 sy_high, u8 sx_low, u8 sx_high) {
        return writes({writes_at(0xf000, {sy_low, sy_high, sx_low, sx_high}),
                       writes_at(0xf006, {0x03, 0x01})});
    };
    const PlacedBoard boards[] = {
        // Fine scroll 7 both ways: row 3, column 5 at (7 + 40 - 6, 7 + 24 + 9); flipped at
        // (256 - 47, 239 - 31), turned round.
        {"momoko",
         background(0, 0, 0, 0),
         flip,
         {{"background", {1, 0x40 + 3 * 512, 5}, pixel(41, 40), pixel(216, 215)}},
         momoko_roms},
        // y 0x345: fine 2, map row 104 + 3 + 2; x 0x123: fine 4, map column 36 + 5.
        {"momoko",
         background(0x45, 0x03, 0x23, 0x01),
         flip,
         {{"scrolled background", {1, 0x41 + 3 * 512, 5}, pixel(38, 35), pixel(219, 220)}},
         momoko_roms},
        // The map wraps at 128 columns and 1024 rows: y 0x1fe0 (map row 1020 + 7 + 2 = 5) and x
        // 0x3e0 (column 124 + 9 = 5), fine scroll 7.
        {"momoko",
         background(0xe0, 0x1f, 0xe0, 0x03),
         flip,
         {{"wrapped background", {1, 0x40 + 3 * 512, 5}, pixel(73, 72), pixel(184, 183)}},
         momoko_roms},
        // The foreground's 32 columns wrap: x scroll 0xf8, column 31 + 7 = 6.
        {"momoko",
         writes({writes_at(0xdc00, {0x18, 0xf8, 0x0e}), writes_at(0xf006, {0x10})}),
         flip,
         {{"wrapped foreground", {2, 0x55, 0}, pixel(57, 40), pixel(200, 215)}},
         momoko_roms},
        // Its 64 rows wrap: y scroll 0xf8 (fine 7), screen row 4 shows map row 4 + 31 + 34 - 64 = 5
        // at y 7 + 32 + 9; flipped at 239 - 39, turned round.
        {"momoko",
         writes({writes_at(0xdc00, {0xf8, 0x0a, 0x0e}), writes_at(0xf006, {0x10})}),
         flip,
         {{"foreground, rows wrapped", {2, 0x56, 0}, pixel(39, 48), pixel(218, 207)}},
         momoko_roms},
        // Page 2 (bits 0-1 of 0x0e), y scroll 0x18: map row 3 + 3 + 34; x scroll 0x0a: column 1 +
        // 5,
        // fine 5 and 7.
        {"momoko",
         writes({writes_at(0xdc00, {0x18, 0x0a, 0x0e}), writes_at(0xf006, {0x10})}),
         flip,
         {{"foreground", {2, 0x55, 0}, pixel(39, 40), pixel(218, 215)}},
         momoko_roms},
        // Code 0x7f | bit 8 from byte 1 bit 7 | bits 9-10 from byte 2 bits 5-6; bit 4 set: not
        // mirrored; colour 5.
        {"momoko",
         writes({writes_at(0xd064 + 4 * 12, {139, 0xff, 0x35, 60}), writes_at(0xf006, {0x10})}),
         flip,
         {{"sprite", {3, 0x37f, 5}, pixel(60, 100), pixel(195, 155)}}},
        {"momoko",
         writes({writes_at(0xd064 + 4 * 12, {139, 0x05, 0x0d, 60}), writes_at(0xf006, {0x10})}),
         flip,
         {{"sprite, bit 4 clear and bit 3 set", {3, 0x05, 5}, pixel(67, 115), pixel(188, 140)}}},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// The screen flips by the "Flip Screen" switch XOR the flip register's bit 0.
TEST(MomokoProbe, TheFlipIsTheSwitchXorTheRegister) {
    for (const auto& [switch_on, bit_0, flipped] :
         {std::tuple{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, false}}) {
        BoardRig board("momoko", graphics_of(0));
        set_switches(4, u16(switch_on));
        board.write(0xd402, u8(bit_0));
        board.write(0xf006, 0x10);
        board.write_bytes(0xd064, {139, 0x05, 0x15, 60});
        EXPECT_EQ(corner_of({3, 0x05, 5}), flipped ? pixel(195, 155) : pixel(60, 100))
            << "switch " << switch_on << ", register " << bit_0;
    }
}

// A frame drawn in bands, each with the registers of its own lines: a band drawn after the
// foreground's scroll changes shows it moved, and leaves the lines above and below it as they
// were.
TEST(MomokoProbe, ABandDrawnLaterLeavesTheOtherLinesAsTheyWere) {
    BoardRig board("momoko");
    for (u32 i = 0; i < 0x400; ++i) board.write(0xd800 + i, u8(i * 37 + (i >> 5)));  // colours
    board.write(0xf006, 0x03);  // bank 3, the background shown
    board.draw();
    const Rectangle shown = Machine->visible_area;
    std::vector<u32> before;
    for (int y = shown.min_y; y <= shown.max_y; ++y) {
        for (int x = shown.min_x; x <= shown.max_x; ++x) before.push_back(board.color_at(x, y));
    }
    board.write(0xdc01, 3);  // the foreground's x scroll
    const Rectangle band{shown.min_x, shown.max_x, 100, 119};
    Machine->mdesc->video_update_fn(Machine->screen_bitmap, &band);
    int changed_inside = 0, changed_outside = 0;
    size_t i = 0;
    for (int y = shown.min_y; y <= shown.max_y; ++y) {
        for (int x = shown.min_x; x <= shown.max_x; ++x, ++i) {
            if (board.color_at(x, y) == before[i]) continue;
            ++(y >= band.min_y && y <= band.max_y ? changed_inside : changed_outside);
        }
    }
    EXPECT_GT(changed_inside, 0) << "the band shows the foreground moved";
    EXPECT_EQ(changed_outside, 0) << "the lines outside the band keep what they showed";
}

// A background tile of pens 7 and 9 under a sprite of pen 1 in entry 8 and one in entry 9; its
// colour table byte's bit 4 makes it high priority.
TEST(MomokoProbe, TheFirstNineSpritesLieUnderTheBackgroundsHighPens) {
    struct Case {
        const char* what;
        u32 entry;
        u8 pen;
        u32 shown;
        u8 select = 0x03;  // bank 3, the background shown
    } const cases[] = {
        {"entry 8, pen 9", 8, 9, 256 + 5 * 16 + 9},
        {"entry 8, pen 7", 8, 7, 128 + 2 * 16 + 1},
        {"entry 9, pen 9", 9, 9, 128 + 2 * 16 + 1},
        // Hidden, the background draws neither its tiles nor its high pens: colour 256 shows.
        {"entry 8, pen 9, the background hidden", 8, 9, 128 + 2 * 16 + 1, 0x13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("momoko", momoko_roms);
        fill_element(1, 0x40 + 3 * 512, c.pen);
        fill_element(3, 0x05, 1);
        board.write_bytes(0xf006, {c.select, 0x01});
        board.write_bytes(0xd064 + 4 * c.entry, {239 - 40, 0x05, 0x12, 41});
        board.draw();
        EXPECT_EQ(board.color_at(43, 42), c.shown);
        if (bit(c.select, 4)) {
            EXPECT_EQ(board.color_at(100, 100), 256u) << "where no sprite is";
        }
    }
}

// Character 0x41 at row 10, column 5, and 0x52 at row 12: each slice's pixels against its ROM
// bytes (pixels 0-3 from bits 3 - x and 7 - x of byte s, 4-7 from byte s + 0x800), in mode 0 with
// the row PROM's colour, in mode 1 with the line PROM's colour and, where its byte is 7 or less,
// the line moved down by the text scroll (16: row 12 shows on row 10). Flipped: at 255 - y,
// mirrored.
TEST(MomokoProbe, TheTextsSlicesPixelByPixelInBothModes) {
    for (const u8 mode : {0, 1}) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << (flipped ? " flipped" : ""));
            BoardRig board("momoko", momoko_roms);
            board.write(0xf006, 0x10);
            board.write(0xe000 + 10 * 32 + 5, 0x41);
            board.write(0xe000 + 12 * 32 + 5, 0x52);
            board.write(0xe800, 16);
            board.write(0xe801, mode);
            board.write(0xd402, flipped);
            board.draw();
            for (int y = 80; y < 88; ++y) {
                const u8 line = prom_byte(u32(y));
                const bool moved = mode && line <= 7;
                const u32 slice = (moved ? 0x52 : 0x41) * 8u + u32(y & 7);
                const u32 color = mode ? 16 + (line & 7u) : prom_byte(0x100 + u32(y) / 8) & 0x0fu;
                for (int x = 0; x < 8; ++x) {
                    const u8 b = text_byte(slice + (x < 4 ? 0 : 0x800));
                    const u32 pen = bit(b, 3 - x % 4) * 2u + bit(b, 7 - x % 4);
                    if (!pen) continue;
                    const int sx = flipped ? 255 - (40 + x) : 40 + x;
                    EXPECT_EQ(board.color_at(sx, flipped ? 255 - y : y), color * 4 + pen)
                        << x << ", " << y;
                }
            }
        }
    }
}

// The ports; the command at the sound CPU's YM2203 port A; the map's 4 KB window at 0xf000.
TEST(MomokoProbe, ThePortsTheCommandAndTheMapsWindow) {
    expect_port_reads("momoko", {{0xd400, 0}, {0xd402, 1}, {0xd406, 2}, {0xd407, 3}});
    BoardRig board("momoko", numbered_regions({REGION_TYPE_USER1},
                                              [](u32 at) { return u8(at * 3 + (at >> 12) * 17); }));
    for (const u8 bank : {0x00, 0x07, 0x1f, 0x25}) {
        board.write(0xf004, bank);
        for (const u32 at : {0u, 0x7ffu}) {
            const u32 offset = (bank & 0x1fu) * 0x1000 + at;
            EXPECT_EQ(board.read(0xf000 + at), u8(offset * 3 + (offset >> 12) * 17))
                << "bank " << int(bank);
        }
    }
    board.write(0xd406, 0x5a);
    board.run_frames(1);
    board.write(0xa000, 0x0e, 1);
    EXPECT_EQ(board.read(0xa001, 1), 0x5a);
}

}  // namespace
}  // namespace vesk
