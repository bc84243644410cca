// Dooyong's scrolling shooters of 1990 to 1995: five Z80 boards and one 68000 board (R-Shark), each
// with a Z80 for its sound. The scrolling backgrounds are not held in RAM: each layer's tile map
// lies in ROM beside its graphics, and the CPU only writes where it stands, so every frame draws
// each layer tile by tile straight from ROM. The Z80 boards add a layer of 8 x 8 text in RAM, and
// most boards a sprite list that is copied aside at the end of each frame.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "core/regions.h"
#include "drivers/common/shown_tiles.h"
#include "drivers/common/sprites.h"
#include "drivers/dooyong/dooyong_tiles.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- The board's registers ----------------------------------------------------------------------

// A scroll register set: x low, x high, (unused), y low, y high. R-Shark's are words, of which
// only the low bytes count.
template <typename T>
using ScrollSet = std::array<T, 5>;

// A scroll position in pixels. Made from two bytes a direction, x and y each run from 0 to 65535
// and are never negative, which the unsigned map offsets below rely on.
struct Position {
    int x;
    int y;
};

// Joins low and high bytes: a set of 0x20, 0x01, 0, 0x40, 0 gives x = 0x20 + 256 = 288 and y = 64.
// Element 2 is skipped. The masks matter for the word sets, whose high bytes would otherwise spill
// into the sum.
template <typename T>
Position position_of(const ScrollSet<T>& set) {
    return {(set[0] & 0xff) + 256 * (set[1] & 0xff), (set[3] & 0xff) + 256 * (set[4] & 0xff)};
}

// Shared by the six boards' handlers and video updates. The Z80 boards write the byte sets, the
// 68000 board the word sets; the registers are simply stored when written and take effect when a
// frame is drawn.
struct {
    ScrollSet<u8> bg_scroll{}, fg_scroll{}, fg2_scroll{};
    ScrollSet<u16> bg_scroll16{}, bg2_scroll16{}, fg_scroll16{}, fg2_scroll16{};
    bool tx_over_fg = false;  // Primella's text layer, under or over the foreground
} board;

// The four Z80 maps place 4096 bytes here, two for each of the 64 x 32 characters. The 68000 board
// has no text and leaves it unmapped.
MappedRam<u8> text_ram;

// Names each field of board one by one, so a field added to the struct must be added to this list
// too. It is the start function of every machine here, through set_video.
void dooyong_start() {
    start_state("dooyong", board, board.bg_scroll, board.fg_scroll, board.fg2_scroll,
                board.bg_scroll16, board.bg2_scroll16, board.fg_scroll16, board.fg2_scroll16,
                board.tx_over_fg);
}

// One handler serves several register sets: the set is a template argument, a pointer to a member
// of board, so each use becomes a plain function that a map row can hold. The rows span five
// addresses, matching the five elements.
template <auto Member>
void scroll8_w(u32 offset, u8 data) {
    wrapped(board.*Member, offset) = data;
}

// The word form of the same idea. Offsets count words, so the ten bytes from 3c4000 to 3c4009 are
// elements 0 to 4, and the mask keeps the half that a byte write does not touch.
template <auto Member>
void scroll16_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.*Member, offset), data, mem_mask);
}

// The struct has no name, so decltype(board) is the way to name its members.
constexpr auto& dooyong_bgscroll8_w = scroll8_w<&decltype(board)::bg_scroll>;

// Sets what the CPU sees from 0x8000 to 0xbfff. Three bits choose one of eight 16 KB pages: 3
// gives 0x10000 + 0xc000 = 0x1c000, and the last page ends at 0x30000, the end of the region.
void select_page(u8 data) { bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * (data & 7u)); }

// On these boards only the page bits have a known use, so a write with one of the upper five set
// is shown on screen.
void dooyong_bankswitch_w(u32, u8 data) {
    select_page(data);
    if (data & 0xf8) ui_popup_message("bankswitch %02x", data);
}

// Bits 0 and 1 drive the coin counters in order and bit 6 flips the screen. Other bits are
// ignored.
void lastday_ctrl_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    screen_flip_set(bit(data, 6));
}

// Here the counters run the other way round: bit 7 is counter 0 and bit 6 is counter 1.
void pollux_ctrl_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    coin_counter_update(0, bit(data, 7));
    coin_counter_update(1, bit(data, 6));
}

// One register holds page, text order and flip. It calls select_page directly, because through
// dooyong_bankswitch_w bits 3 and 4 would bring up the message about unexpected bits.
void primella_ctrl_w(u32, u8 data) {
    select_page(data);
    board.tx_over_fg = bit(data, 3);
    screen_flip_set(bit(data, 4));
}

// The whole byte counts: any value but zero flips the screen.
void dooyong_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

// In the mask a set bit means a bit that was not written. The flip bit lies in the low byte, so a
// write to the high byte alone leaves the screen as it is.
void rshark_ctrl_w(u32, u16 data, u16 mem_mask) {
    if ((mem_mask & 0x00ff) == 0) screen_flip_set(bit(data, 0));
}

// The line follows the sound chip's own state, asserted and cleared, rather than being pulsed. CPU
// 1 is the sound CPU because each machine adds it second.
void dooyong_sound_irq(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// The first interrupt of a frame is IRQ 5, the second, on the vertical blank, IRQ 6.
void rshark_interrupt() { cpu_set_irq_line(0, cpu_getiloops() != 0 ? 5 : 6, LINE_HOLD); }

// Every layer, list and text of a frame, gathered bottom first and laid from the top down: on a
// crowded screen most of what lies below is never read.
ShownTiles shown;

// --- The layers in ROM --------------------------------------------------------------------------

// How a form's attribute byte is read.
enum class MapForm {
    one,    // bit 0 code bit 8, 1 flip x, 2 flip y, 3-6 colour, 7 code bit 9
    two,    // bits 0-1 code bits 8-9, 2-5 colour, 6 flip x, 7 flip y
    three,  // bit 0 code bit 8, 2 flip y, 3-6 colour; no flip x
};

// What one tile needs for drawing, whichever attribute form it came from, so the drawing loop need
// not know the forms.
struct TileLook {
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
};

// In form one, attribute 0x8b with code 0x10 sets bits 0 and 7, which gives code 0x310; bits 3 to
// 6 give colour 1, bit 1 flips x and bit 2, clear, leaves y alone.
TileLook look_of(MapForm form, u8 attribute, u8 code) {
    switch (form) {
    case MapForm::one:
        return {code | u32(bit(attribute, 0)) << 8 | u32(bit(attribute, 7)) << 9,
                bits(attribute, 3, 4), bit(attribute, 1), bit(attribute, 2)};
    // In form two, attribute 0x46 gives code bits 0x200, colour 1 and a flip in x.
    case MapForm::two:
        return {code | (attribute & 3u) << 8, bits(attribute, 2, 4), bit(attribute, 6),
                bit(attribute, 7)};
    case MapForm::three: break;
    }
    // Form three is handled after the switch, so that every path returns a value. Its codes have
    // nine bits, 0 to 511, just the 512 tiles that a 0x40000 byte region holds at 512 bytes a
    // tile.
    return {code | u32(bit(attribute, 0)) << 8, bits(attribute, 3, 4), false, bit(attribute, 2)};
}

// Where a layer's map lies: the start of its region, or its last 32 KB.
enum class MapPlace { start, end };

// Ties a map to its tiles. The region is where the map bytes are read; gfx is an index into the
// machine's decoded sets, so it depends on the row order of the board's graphics table.
struct RomLayer {
    int region;
    MapPlace place;
    int gfx;
    MapForm form;
};

// The map's bytes, read round the ROM that holds them: the scroll reaches well past its end.
std::span<const u8> map_of(const RomLayer& layer) {
    const std::span<const u8> rom = region_bytes(layer.region);
    // A region shorter than 32 KB is returned whole, since the subtraction below would otherwise
    // wrap round to a huge offset.
    if (layer.place == MapPlace::start || rom.size() < 0x8000) return rom;
    return rom.subspan(rom.size() - 0x8000);
}

// Sixteen columns of eight 32 x 32 tiles, a column 16 bytes of the map.
void draw_rom_layer(const RomLayer& layer, Position at, DrawMode mode) {
    const std::span<const u8> rom = region_bytes(layer.region);
    // Without map bytes there is nothing to draw, and the wrapped reads below need at least one
    // byte.
    if (rom.empty()) return;
    // Only the map's starting offset is kept. Reads then wrap round the whole region and not round
    // the 32 KB window: with the map at 0x78000 of 0x80000 bytes, x = 65504 adds 0x7ff0, and a
    // tile 0x20 bytes further on is read at 0x10.
    const size_t map = map_of(layer).data() - rom.data();
    const bool flipped = screen_flipped_x;
    // Two bytes a tile make 128 tiles, 512 pixels across and 256 down. Even shifted left by up to
    // 31 pixels, the sixteen columns reach past the last visible column, 447.
    for (u32 o = 0; o < 256; o += 2) {
        // A column is 32 pixels wide and 16 bytes long, so the rounded x halved is its byte
        // offset. For x = 69, 64 / 2 = 32 is the start of column 2, and the remaining 5 pixels
        // shift the picture left through sx.
        const size_t at_byte = map + u32(at.x & ~0x1f) / 2 + o;
        const TileLook look =
            look_of(layer.form, wrapped(rom, u32(at_byte)), wrapped(rom, u32(at_byte + 1)));
        const int sx = int(32 * (o / 16)) - (at.x & 0x1f);
        // The layer repeats every 256 lines. With y = 40 the rows land at 216, 248, 24, 56 and so
        // on. Only the low eight bits of y have an effect.
        const int sy = (int(32 * ((o / 2) % 8)) - at.y) & 0xff;
        // On a flipped screen every tile, its wrapped copy too, lands at the mirror of its
        // upright place.
        const auto draw_at = [&](int y) {
            if (flipped) {
                // The mirror of a 32 pixel tile on the 512 x 256 screen is 512 - 32 - sx and 256 -
                // 32 - y. The tile's own flips are inverted as well, so that its picture turns
                // with its place.
                shown.add(Machine->gfx[layer.gfx], look.code, look.color, !look.flip_x,
                          !look.flip_y, 480 - sx, 224 - y, mode == DRAW_OPAQUE);
            } else {
                shown.add(Machine->gfx[layer.gfx], look.code, look.color, look.flip_x, look.flip_y,
                          sx, y, mode == DRAW_OPAQUE);
            }
        };
        draw_at(sy);
        // A tile that wraps past the bottom also shows at the top; elsewhere that lands it on
        // its own place again.
        const int wrapped_y = ((sy + 32) & 0xff) - 32;
        // With y = 40, the row at 248 gets a second copy at -8, while the row at 216 works out to
        // 216 again and is skipped. When y is a multiple of 32 no tile straddles the edge; the row
        // at 224 would only gain a copy at -32, wholly off the screen.
        if ((at.y & 0x1f) && wrapped_y != sy) draw_at(wrapped_y);
    }
}

// R-Shark's: 32 columns of 32 tiles of 16 x 16, a column 64 bytes of the map, with each tile's
// colour in a map of its own.
struct RsharkLayer {
    // Map and tiles come from the same region on this board, the map from its start. The gfx index
    // must name the set decoded from that region.
    int region;
    // A map of 4096 columns, the reach of a 16 bit x, has 0x40000 bytes, two a tile. At one byte a
    // tile its colours take 0x20000, the distance between the four starts.
    u32 colors;  // where in GFX6 the colour map starts
    int gfx;
};

void draw_rshark_layer(const RsharkLayer& layer, Position at, DrawMode mode) {
    const std::span<const u8> map = region_bytes(layer.region);
    const std::span<const u8> colors = region_bytes(REGION_TYPE_GFX6);
    if (map.empty() || colors.empty()) return;
    const bool flipped = screen_flipped_x;
    // 0x800 bytes are 1024 tiles, 512 pixels each way.
    for (u32 o = 0; o < 0x800; o += 2) {
        // Sixteen pixels are one column of 64 bytes, hence the factor of 4. For x = 291, 288 * 4 =
        // 1152 is the start of column 18, and sx begins at -3.
        const u32 offset = 4 * u32(at.x & ~0xf) + o;
        const u8 attribute = wrapped(map, offset), code = wrapped(map, offset + 1);
        // Halving the offset turns two bytes a tile into one. Only the low four bits are a colour.
        const u32 color = wrapped(colors, layer.colors + offset / 2) & 0xfu;
        bool flip_x = bit(attribute, 6), flip_y = bit(attribute, 7);
        int sx = int(16 * (o / 64)) - (at.x & 0xf);
        int sy = (int(16 * ((o / 2) % 32)) - at.y) & 0x1ff;
        // Brings rows that wrapped back above the screen: with y = 8, row 0 comes out at 504 and
        // moves to -8. The map is twice the screen's height, so one copy of a tile is enough here,
        // unlike in draw_rom_layer.
        if (sy > 256) sy -= 512;
        if (flipped) {
            // The mirror of a 16 pixel tile on the same screen: 512 - 16 and 256 - 16.
            sx = 496 - sx;
            sy = 240 - sy;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // Five attribute bits over the code byte make 13 bits, 8192 tiles, which at 128 bytes each
        // is the whole 0x100000 byte region.
        shown.add(Machine->gfx[layer.gfx], code | (attribute & 0x1fu) << 8, color, flip_x, flip_y,
                  sx, sy, mode == DRAW_OPAQUE);
    }
}

// --- Text and sprites ---------------------------------------------------------------------------

enum class TextForm { split, interleaved };

// 64 columns of 32 tiles, column after column.
void draw_text(TextForm form, int y_offset) {
    const bool flipped = screen_flipped_x;
    for (u32 i = 0; i < 2048; ++i) {
        // The split form keeps the 2048 codes first and the attributes from 0x800 on; the
        // interleaved form puts each attribute right after its code. Both fill the same 4096
        // bytes.
        const u8 code = form == TextForm::split ? text_ram[i] : text_ram[2 * i];
        const u8 attribute = form == TextForm::split ? text_ram[0x800 + i] : text_ram[2 * i + 1];
        // Character 33 is column 1, row 1, and on a flipped screen column 62, row 30.
        const int column = int(flipped ? 63 - i / 32 : i / 32);
        const int row = int(flipped ? 31 - i % 32 : i % 32);
        // The rows' offset turns with the screen, so that flipped each row stands at the mirror
        // of its upright place.
        const int sx = 8 * column, sy = 8 * row + (flipped ? -y_offset : y_offset);
        // The attribute's low half extends the code to twelve bits and its high half is the
        // colour. Characters have no flip bits of their own, so the screen's flip is used for both
        // directions.
        shown.add(Machine->gfx[0], code | (attribute & 0xfu) << 8, attribute >> 4, flipped, flipped,
                  sx, sy);
    }
}

// How much of byte 28 a board's sprites read.
enum class SpriteExtension { none, code_bit_11, height, flips };

// 32 bytes an entry, the first on top; each a column of 16 x 16 tiles from set 1.
void draw_sprites(SpriteExtension extension) {
    // The loop reads the copy of sprite RAM made at the end of a frame, not what the CPU is
    // writing now.
    const bool flipped = screen_flipped_x;
    // Since what is added later to shown lies higher, the list is walked from its end so that
    // entry 0 comes out on top.
    walk_sprites<32>(std::span<const u8>(buffered_spriteram, spriteram_size),
                     [&](std::span<const u8, 32> entry) {
                         const u8 extra = entry[28];
                         // Byte 1 is shared: with 0x72 there and 0x34 in byte 0, bit 4 adds 256 to
                         // x, the top three bits make code 0x334, and the low four, read further
                         // down, are colour 2.
                         int x = entry[3] | bit(entry[1], 4) << 8;
                         int y = entry[2];
                         u32 code = entry[0] | (entry[1] >> 5 & 7u) << 8;
                         u32 height = 0;
                         bool flip_x = false, flip_y = false;
                         // The comparisons with >= rest on the order of the enum: each extension
                         // includes those before it, so height also reads code bit 11, and flips
                         // reads both. A new value must be placed with that in mind.
                         if (extension >= SpriteExtension::code_bit_11) code |= bit(extra, 0) << 11;
                         if (extension >= SpriteExtension::height) {
                             // The field is the number of tiles less one, 0 to 7.
                             height = bits(extra, 4, 3);
                             // Clearing these bits starts a column on a code that fits its size.
                             // An extra byte of 0x31 with code 0x35 gives code 0x835 and height 3,
                             // so the four tiles are 0x834 to 0x837.
                             code &= ~height;
                         }
                         if (extension == SpriteExtension::flips) {
                             // Bit 1 acts as a ninth, inverted bit of y: with y = 100, a set bit
                             // gives 106 and a clear one -150, so that columns can enter from
                             // above the top.
                             y += 6 - (bit(extra, 1) ? 0 : 256);
                             flip_x = bit(extra, 3);
                             flip_y = bit(extra, 2);
                         }
                         if (flipped) {
                             // Two more than the 496 that mirrors the 16 pixel tiles of the
                             // layers, and the same figure as in draw_rshark_sprites.
                             x = 498 - x;
                             // A column is 16 * (height + 1) lines tall, so the mirror of its top
                             // line is 256 less y and that height.
                             y = 240 - y - int(16 * height);
                             flip_x = !flip_x;
                             flip_y = !flip_y;
                         }
                         // Without Blue Hawk's ninth bit the line counter is eight bits: a
                         // column that runs past line 255 goes on at the top (and flipped, one
                         // that starts above line 0 at the bottom).
                         const bool eight_bits = extension != SpriteExtension::flips;
                         for (u32 i = 0; i <= height; ++i) {
                             // A flip in y turns the whole column: the first code goes to the
                             // bottom place, besides each tile being flipped in itself.
                             const int ty = y + int(16 * (flip_y ? height - i : i));
                             for (const int wrap : {0, -256, 256}) {
                                 if (wrap != 0 && !eight_bits) break;
                                 shown.add(Machine->gfx[1], code + i, entry[1] & 0xfu, flip_x,
                                           flip_y, x, ty + wrap);
                             }
                         }
                     },
                     {.backwards = true});
}

// Eight words an entry, the last on top; each a block of up to 16 x 16 tiles from set 0.
void draw_rshark_sprites() {
    const bool flipped = screen_flipped_x;
    // The size is in bytes and is halved for a span of words. This list is walked forwards, which
    // puts later entries on top.
    walk_sprites<8>(std::span<const u16>(buffered_spriteram16, spriteram_size / 2),
                    [&](std::span<const u16, 8> entry) {
                        // Bit 0 of the first word switches the entry on; the rest of it is not
                        // looked at otherwise.
                        if (!bit(entry[0], 0)) return;
                        // Both sizes are stored less one, so 0 means one tile and 15 means
                        // sixteen.
                        const int w = int(entry[1] & 0xf), h = int(bits(entry[1], 4, 4));
                        int x = entry[4] & 0x1ff;
                        // Read as signed, so that 0xfff0 is -16 and a block can start above the
                        // screen. The nine bits of x are never negative until the screen is
                        // flipped.
                        int y = i16(entry[6]);
                        if (flipped) {
                            // Mirrors the block as a whole, hence the size in the sum; the loops
                            // below then reverse the tiles inside it.
                            x = 498 - x - 16 * w;
                            y = 240 - y - 16 * h;
                        }
                        // Most of the list's blocks lie wholly off the screen.
                        const Rectangle& clip = shown.clip();
                        // The clip's limits are inclusive, while x + 16 * (w + 1) is the first
                        // column past the block. That is why the two sides use > and <=. The test
                        // comes after the flip, because it needs the final place.
                        if (x > clip.max_x || x + 16 * (w + 1) <= clip.min_x || y > clip.max_y ||
                            y + 16 * (h + 1) <= clip.min_y) {
                            return;
                        }
                        u32 code = entry[3];
                        for (int j = 0; j <= h; ++j) {
                            const int ty = y + 16 * (flipped ? h - j : j);
                            // The code runs on from row to row and is not reset: a 2 x 2 block
                            // from 0x100 has 0x100 and 0x101 in its first row and 0x102 and 0x103
                            // in its second. Flipped, 0x100 lands at the bottom right.
                            for (int i = 0; i <= w; ++i, ++code) {
                                const int tx = x + 16 * (flipped ? w - i : i);
                                // Word 7 is passed on unmasked as the colour. The flips are those
                                // of the screen, as no bit of the entry is read for them.
                                shown.add(Machine->gfx[0], code, entry[7], flipped, flipped, tx,
                                          ty);
                            }
                        }
                    });
}

// --- The pictures -------------------------------------------------------------------------------

template <SpriteExtension Sprites, int TextY>
void first_boards_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Has to come first in each update: it starts the gathering anew with this frame's clip, which
    // draw_rshark_sprites also asks for.
    shown.clear(*clip);
    constexpr RomLayer background{REGION_TYPE_GFX5, MapPlace::start, 2, MapForm::one};
    constexpr RomLayer foreground{REGION_TYPE_GFX6, MapPlace::start, 3, MapForm::one};
    // The background is added as opaque, so it covers the screen behind the others. The maps lie
    // in GFX5 and GFX6, apart from the tiles, which are sets 2 and 3 from GFX3 and GFX4.
    draw_rom_layer(background, position_of(board.bg_scroll), DRAW_OPAQUE);
    draw_rom_layer(foreground, position_of(board.fg_scroll), DRAW_PEN);
    draw_sprites(Sprites);
    draw_text(TextForm::split, TextY);
    // Until this call the tiles have only been gathered; the bitmap is filled here.
    shown.draw(bitmap, palette_black_pen());
}

constexpr auto& lastday_video_update = first_boards_video_update<SpriteExtension::none, -8>;
constexpr auto& gulfstrm_video_update = first_boards_video_update<SpriteExtension::code_bit_11, -8>;
// Same picture with taller sprites and the text left at its own lines.
constexpr auto& pollux_video_update = first_boards_video_update<SpriteExtension::height, 0>;

// Here each map is the last 32 KB of the region that also holds its tiles. The sprites go between
// the two foregrounds, and the text over both.
void bluehawk_video_update(Bitmap* bitmap, const Rectangle* clip) {
    shown.clear(*clip);
    constexpr RomLayer background{REGION_TYPE_GFX3, MapPlace::end, 2, MapForm::two};
    constexpr RomLayer foreground{REGION_TYPE_GFX4, MapPlace::end, 3, MapForm::two};
    constexpr RomLayer foreground2{REGION_TYPE_GFX5, MapPlace::end, 4, MapForm::three};
    draw_rom_layer(background, position_of(board.bg_scroll), DRAW_OPAQUE);
    draw_rom_layer(foreground, position_of(board.fg_scroll), DRAW_PEN);
    draw_sprites(SpriteExtension::flips);
    draw_rom_layer(foreground2, position_of(board.fg2_scroll), DRAW_PEN);
    draw_text(TextForm::interleaved, 0);
    shown.draw(bitmap, palette_black_pen());
}

// Has no sprite step. The text is added once a frame, either before the foreground or after it, as
// bit 3 of the control register says.
void primella_video_update(Bitmap* bitmap, const Rectangle* clip) {
    shown.clear(*clip);
    constexpr RomLayer background{REGION_TYPE_GFX2, MapPlace::end, 1, MapForm::two};
    constexpr RomLayer foreground{REGION_TYPE_GFX3, MapPlace::end, 2, MapForm::two};
    draw_rom_layer(background, position_of(board.bg_scroll), DRAW_OPAQUE);
    if (board.tx_over_fg) draw_text(TextForm::interleaved, 0);
    draw_rom_layer(foreground, position_of(board.fg_scroll), DRAW_PEN);
    if (!board.tx_over_fg) draw_text(TextForm::interleaved, 0);
    shown.draw(bitmap, palette_black_pen());
}

// Four layers from GFX5 down to GFX2, only the lowest opaque, then the sprites over all of them.
// Each layer's colour start and set must be kept in step with its region.
void rshark_video_update(Bitmap* bitmap, const Rectangle* clip) {
    shown.clear(*clip);
    draw_rshark_layer({REGION_TYPE_GFX5, 0x60000, 4}, position_of(board.bg_scroll16), DRAW_OPAQUE);
    draw_rshark_layer({REGION_TYPE_GFX4, 0x40000, 3}, position_of(board.bg2_scroll16), DRAW_PEN);
    draw_rshark_layer({REGION_TYPE_GFX3, 0x20000, 2}, position_of(board.fg_scroll16), DRAW_PEN);
    draw_rshark_layer({REGION_TYPE_GFX2, 0x00000, 1}, position_of(board.fg2_scroll16), DRAW_PEN);
    draw_rshark_sprites();
    shown.draw(bitmap, palette_black_pen());
}

// --- The maps -----------------------------------------------------------------------------------

constexpr auto& fgscroll8_w = scroll8_w<&decltype(board)::fg_scroll>;
constexpr auto& fg2scroll8_w = scroll8_w<&decltype(board)::fg2_scroll>;

// clang-format off
constexpr MapRow<u8> program_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
};

// Reads and writes at one address are different things here: c011 reads player 1 and sets the
// page. The reads from c010 on return ports 0 to 4, so they depend on the order of lastday_ports.
constexpr auto lastday_map = join_maps(program_rows, std::to_array<MapRow<u8>>({
    {0xc000, 0xc004, {},          dooyong_bgscroll8_w},
    {0xc008, 0xc00c, {},          fgscroll8_w},
    {0xc010, 0xc010, in_port_0_r, lastday_ctrl_w},
    {0xc011, 0xc011, in_port_1_r, dooyong_bankswitch_w},
    {0xc012, 0xc012, in_port_2_r, sound_latch_w},
    {0xc013, 0xc013, in_port_3_r, {}},
    {0xc014, 0xc014, in_port_4_r, {}},
    {0xc800, 0xcfff, HANDLER_RAM, {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0xd000, 0xdfff, HANDLER_RAM, {HANDLER_RAM, &text_ram}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
}));

// Used by both gulfstrm and pollux. The two differ in the order of their input ports, which f000
// to f004 read by number.
constexpr auto pollux_map = join_maps(program_rows, std::to_array<MapRow<u8>>({
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xdfff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xefff, HANDLER_RAM, {HANDLER_RAM, &text_ram}},
    {0xf000, 0xf000, in_port_0_r, dooyong_bankswitch_w},
    {0xf001, 0xf001, in_port_1_r, {}},
    {0xf002, 0xf002, in_port_2_r, {}},
    {0xf003, 0xf003, in_port_3_r, {}},
    {0xf004, 0xf004, in_port_4_r, {}},
    {0xf008, 0xf008, {},          pollux_ctrl_w},
    {0xf010, 0xf010, {},          sound_latch_w},
    {0xf018, 0xf01c, {},          dooyong_bgscroll8_w},
    {0xf020, 0xf024, {},          fgscroll8_w},
    {0xf800, 0xffff, HANDLER_RAM, {paletteram_xRRRRRGGGGGBBBBB_le_w, &paletteram}},
}));

// Its three scroll sets are not in layer order: the one at c018 is the upper foreground's, with
// the background at c040 and the lower foreground at c048.
constexpr auto bluehawk_map = join_maps(program_rows, std::to_array<MapRow<u8>>({
    {0xc000, 0xc000, in_port_0_r, dooyong_flipscreen_w},
    {0xc001, 0xc001, in_port_1_r, {}},
    {0xc002, 0xc002, in_port_2_r, {}},
    {0xc003, 0xc003, in_port_3_r, {}},
    {0xc004, 0xc004, in_port_4_r, {}},
    {0xc008, 0xc008, {},          dooyong_bankswitch_w},
    {0xc010, 0xc010, {},          sound_latch_w},
    {0xc018, 0xc01c, {},          fg2scroll8_w},
    {0xc040, 0xc044, {},          dooyong_bgscroll8_w},
    {0xc048, 0xc04c, {},          fgscroll8_w},
    {0xc800, 0xcfff, HANDLER_RAM, {paletteram_xRRRRRGGGGGBBBBB_le_w, &paletteram}},
    {0xd000, 0xdfff, HANDLER_RAM, {HANDLER_RAM, &text_ram}},
    {0xe000, 0xefff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf000, 0xffff, HANDLER_RAM, HANDLER_RAM},
}));

// The palette has no read handler. Its 0x800 bytes make 1024 colours of two bytes. No sprite RAM
// is mapped, in keeping with the video update.
constexpr auto primella_map = join_maps(program_rows, std::to_array<MapRow<u8>>({
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xd3ff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xefff, HANDLER_RAM, {HANDLER_RAM, &text_ram}},
    {0xf000, 0xf7ff, {},          {paletteram_xRRRRRGGGGGBBBBB_le_w, &paletteram}},
    {0xf800, 0xf800, in_port_0_r, primella_ctrl_w},
    {0xf810, 0xf810, in_port_1_r, sound_latch_w},
    {0xf820, 0xf820, in_port_2_r, {}},
    {0xf830, 0xf830, in_port_3_r, {}},
    {0xf840, 0xf840, in_port_4_r, {}},
    {0xfc00, 0xfc04, {},          dooyong_bgscroll8_w},
    {0xfc08, 0xfc0c, {},          fgscroll8_w},
}));

// The sprite row stands before the wider RAM row that overlaps it, and is the one that gives
// spriteram16 its place and size. The palette's 0x1000 bytes make 2048 colours, the number that
// construct_rshark asks for.
constexpr MapRow<u16> rshark_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x34d000, 0x34dfff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x340000, 0x34ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x3c0002, 0x3c0003, in_port_0_word_r, {}},
    {0x3c0004, 0x3c0005, in_port_1_word_r, {}},
    {0x3c0006, 0x3c0007, in_port_2_word_r, {}},
    {0x3c0012, 0x3c0013, {},               sound_latch_word_w},
    {0x3c0014, 0x3c0015, {},               rshark_ctrl_w},
    {0x3c4000, 0x3c4009, {},               scroll16_w<&decltype(board)::bg_scroll16>},
    {0x3c4010, 0x3c4019, {},               scroll16_w<&decltype(board)::bg2_scroll16>},
    {0x3c8000, 0x3c8fff, {},               {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x3cc000, 0x3cc009, {},               scroll16_w<&decltype(board)::fg_scroll16>},
    {0x3cc010, 0x3cc019, {},               scroll16_w<&decltype(board)::fg2_scroll16>},
};

constexpr MapRow<u8> two_ym2203_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xc800, 0xc800, sound_latch_r,     {}},
    {0xf000, 0xf000, YM2203_status_0_r, YM2203_select_0_w},
    {0xf001, 0xf001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xf002, 0xf002, YM2203_status_1_r, YM2203_select_1_w},
    {0xf003, 0xf003, YM2203_data_1_r,   YM2203_data_1_w},
};

// The same chips as in the map above at other addresses, with ROM up to 0xefff where that one
// stops at 0x7fff.
constexpr MapRow<u8> pollux_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf800, sound_latch_r,     {}},
    {0xf802, 0xf802, YM2203_status_0_r, YM2203_select_0_w},
    {0xf803, 0xf803, YM2203_data_0_r,   YM2203_data_0_w},
    {0xf804, 0xf804, YM2203_status_1_r, YM2203_select_1_w},
    {0xf805, 0xf805, YM2203_data_1_r,   YM2203_data_1_w},
};

// Serves bluehawk, primella and rshark machines alike. Music goes to the YM2151 at f808 and f809,
// samples to the OKIM6295 at f80a.
constexpr MapRow<u8> ym2151_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xf800, 0xf800, sound_latch_r,       {}},
    {0xf808, 0xf808, {},                  YM2151_select_0_w},
    {0xf809, 0xf809, YM2151_status_0_r,   YM2151_data_0_w},
    {0xf80a, 0xf80a, OKIM6295_status_0_r, OKIM6295_data_0_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout split_text_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 4, REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4},
    .x_offset = steps(0, 4) + steps(8, 4),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsLayout packed_text_layout = nibble_layout(8, 8, LeftNibble::high);

// Two strips, each 8 pixels wide and 16 rows of 32 bits. A strip is 512 bits, so the right half
// starts there, and a tile is 1024 bits or 128 bytes.
constexpr GraphicsLayout tile16_layout{.width = 16,
                                       .height = 16,
                                       .total = WHOLE_REGION,
                                       .planes = 4,
                                       .plane_offset = {0, 4, 8, 12},
                                       .x_offset = (steps(0, 4) + steps(16, 4)).repeated(2, 512),
                                       .y_offset = steps(0, 16, 32),
                                       .element_increment = 1024};

// The same strips, four of them and 32 rows tall, so 1024 bits apart. A tile takes 4096 bits or
// 512 bytes, and 0x80000 bytes hold 1024 of them, as many as ten code bits can name.
constexpr GraphicsLayout tile32_layout{.width = 32,
                                       .height = 32,
                                       .total = WHOLE_REGION,
                                       .planes = 4,
                                       .plane_offset = {0, 4, 8, 12},
                                       .x_offset = (steps(0, 4) + steps(16, 4)).repeated(4, 1024),
                                       .y_offset = steps(0, 32, 32),
                                       .element_increment = 4096};

// Set numbers follow the rows: 0 the text, 1 the sprites, 2 the background, 3 the foreground. The
// drawing functions use them as fixed numbers, so the rows must not be reordered alone. The
// background takes colours 768 to 1023 and the foreground 512 to 767.
constexpr GraphicsDecodeEntry first_boards_graphics[] = {
    {REGION_TYPE_GFX1, 0, &split_text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile16_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &tile32_layout, 768, 16},
    {REGION_TYPE_GFX4, 0, &tile32_layout, 512, 16},
};

// The upper foreground, set 4, starts at colour 0 and so shares its 256 entries with the text.
constexpr GraphicsDecodeEntry bluehawk_graphics[] = {
    {REGION_TYPE_GFX1, 0, &packed_text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile16_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &tile32_layout, 768, 16},
    {REGION_TYPE_GFX4, 0, &tile32_layout, 512, 16},
    {REGION_TYPE_GFX5, 0, &tile32_layout, 0, 16},
};

// Without sprites the 32 x 32 sets move down to 1 and 2, which is why primella_video_update uses
// other numbers. Colours 256 to 511 belong to no set.
constexpr GraphicsDecodeEntry primella_graphics[] = {
    {REGION_TYPE_GFX1, 0, &packed_text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile32_layout, 768, 16},
    {REGION_TYPE_GFX3, 0, &tile32_layout, 512, 16},
};

// Set 0 is the sprites here, not text, and sets 1 to 4 are the layers from the uppermost down to
// the background.
constexpr GraphicsDecodeEntry rshark_graphics[] = {
    {REGION_TYPE_GFX1, 0, &dooyong_packed16_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile16_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &tile16_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &tile16_layout, 768, 16},
    {REGION_TYPE_GFX5, 0, &tile16_layout, 1024, 16},
};

// --- The machines -------------------------------------------------------------------------------

constexpr YM2203Interface dooyong_ym2203{.num = 2,
                                         .baseclock = 4'000'000,
                                         .mixing_level = {level_pair(40, 40), level_pair(40, 40)},
                                         .portAread = {constant_r<0>, constant_r<0>},
                                         .irq_handler = {dooyong_sound_irq}};

constexpr YM2151Interface bluehawk_ym2151{.num = 1,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {level_pair(50, 50)},
                                          .irq_handler = {dooyong_sound_irq}};

// Used by rshark machines as well, whose sound side is the same as this one.
constexpr YM2151Interface primella_ym2151{.num = 1,
                                          .baseclock = 4'000'000,
                                          .mixing_level = {level_pair(40, 40)},
                                          .irq_handler = {dooyong_sound_irq}};

constexpr OKIM6295Interface dooyong_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {60}};

// The part that all machines here share. The default area is 384 x 240 pixels, both limits
// included. No video start function is given, as there are no tilemaps to make. Sprite RAM is
// copied at the end of a frame, which the sprite functions count on.
void set_video(MachineDescription& md, std::span<const GraphicsDecodeEntry> graphics,
               void (*update)(Bitmap*, const Rectangle*), int colors = 1024,
               Rectangle visible = {64, 447, 8, 247}) {
    md.machine_start_fn = dooyong_start;
    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    mdesc_set_screen(md, 512, 256, visible);
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, colors);
    mdesc_set_video(md, nullptr, update);
}

// The maps are template arguments by reference, so each keeps its own array length. The main CPU
// must be added first: dooyong_sound_irq addresses the sound CPU as number 1.
template <const auto& Map, const auto& SoundMap>
void add_z80s(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 8'000'000)->memory(Map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(SoundMap);
}

void construct_lastday(MachineDescription& md) {
    add_z80s<lastday_map, two_ym2203_sound_map>(md);
    set_video(md, first_boards_graphics, lastday_video_update);
    mdesc_add_sound(md, "", dooyong_ym2203);
}

// Its program waits on the vertical blank, which a longer blank makes room for.
void construct_gulfstrm(MachineDescription& md) {
    add_z80s<pollux_map, two_ym2203_sound_map>(md);
    set_video(md, first_boards_graphics, gulfstrm_video_update);
    // Has to follow set_video, which sets the timing to 60 and 0 itself and would undo this.
    mdesc_set_timing(md, 60, 2500);
    mdesc_add_sound(md, "", dooyong_ym2203);
}

// Differs from gulfstrm in the sound map, the sprites and text of its update, and the plain
// timing.
void construct_pollux(MachineDescription& md) {
    add_z80s<pollux_map, pollux_sound_map>(md);
    set_video(md, first_boards_graphics, pollux_video_update);
    mdesc_add_sound(md, "", dooyong_ym2203);
}

void add_ym2151_sound(MachineDescription& md, const YM2151Interface& ym2151) {
    mdesc_add_sound(md, "", ym2151);
    mdesc_add_sound(md, "", dooyong_okim6295);
}

void construct_bluehawk(MachineDescription& md) {
    add_z80s<bluehawk_map, ym2151_sound_map>(md);
    set_video(md, bluehawk_graphics, bluehawk_video_update);
    add_ym2151_sound(md, bluehawk_ym2151);
}

// Shows all 256 lines, where the default area leaves out eight at the top and eight at the bottom.
void construct_primella(MachineDescription& md) {
    add_z80s<primella_map, ym2151_sound_map>(md);
    set_video(md, primella_graphics, primella_video_update, 1024, {64, 447, 0, 255});
    add_ym2151_sound(md, primella_ym2151);
}

void construct_rshark(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(rshark_map)
        .vblank_irq(rshark_interrupt, 2);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(ym2151_sound_map);
    set_video(md, rshark_graphics, rshark_video_update, 2048);
    add_ym2151_sound(md, primella_ym2151);
}

// --- Inputs -------------------------------------------------------------------------------------

// The first bank of switches is the same on every board.
constexpr DipSetting coin_a[] = {{0x10, "2 Coins/1 Credit"},
                                 {0x30, "1 Coin/1 Credit", is_default},
                                 {0x00, "2 Coins/3 Credits"},
                                 {0x20, "1 Coin/2 Credits"}};

// The mask 0xc2 is not one run of bits: the switch uses bits 7, 6 and 1, so the values look
// scattered. Seven of its eight combinations are listed.
constexpr DipSetting coin_b[] = {{0x42, "2 Coins/1 Credit"},  {0xc2, "1 Coin/1 Credit", is_default},
                                 {0x02, "2 Coins/3 Credits"}, {0x82, "1 Coin/2 Credits"},
                                 {0x80, "1 Coin/3 Credits"},  {0x40, "1 Coin/4 Credits"},
                                 {0x00, "1 Coin/6 Credits"}};

// The masks 0x01, 0x04, 0x08, 0x30 and 0xc2 share no bit and together fill the byte, so nothing is
// left to declare as unknown.
constexpr auto first_switches = join(
    service_mode(0x01), on_when_low(0x04, "Demo Sounds", is_default),
    on_when_low(0x08, "Flip Screen"), dip(0x30, "Coin A", coin_a), dip(0xc2, "Coin B", coin_b));

// Where the second bank's switches lie is not known: The Last Day's are "Lives", "Difficulty",
// "Bonus Life", "Speed" and "Allow Continue"; the other shooters' "Lives", "Difficulty", three
// unknown and "Allow Continue".
constexpr auto second_switches = unknown_switches<0xff>();

// Primella's "Show Girl" lies in the low bits; its "Difficulty", "Cabinet", two unknown and
// "Allow Continue" are not placed.
constexpr auto primella_switches = join(dip(0x03, "Show Girl",
                                            {{0x00, "Skip Skip Skip"},
                                             {0x03, "Dress Dress Dress"},
                                             {0x02, "Dress Half Half"},
                                             {0x01, "Dress Half Nake", is_default}}),
                                        unknown_switches<0xfc>());

// The players' and the system's bits are laid out in the order of their kind; the third button is
// missing on The Last Day.
template <int Buttons>
constexpr auto player(int number, u16 shift = 0) {
    // Moves a mask to another byte of the port: with a shift of 8, the first button goes from 0x10
    // to 0x1000. That lets two players share one word.
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    const auto stick = joystick_8way(
        number, {.up = at(0x01), .down = at(0x02), .left = at(0x04), .right = at(0x08)});
    if constexpr (Buttons == 2) {
        return join(stick, buttons(number, {at(0x10), at(0x20)}));
    } else {
        return join(stick, buttons(number, {at(0x10), at(0x20), at(0x40)}));
    }
}

constexpr auto system_bits(u16 shift = 0) {
    // Bit 4 is left out on purpose of the list, so gulfstrm_ports can add the vertical blank
    // there. The coins are impulses of one frame, however long the key is held.
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(active_low(at(0x01), IPT_START1), active_low(at(0x02), IPT_START2),
                active_low(at(0x04), IPT_COIN1 | ipf_impulse(1)),
                active_low(at(0x08), IPT_COIN2 | ipf_impulse(1)),
                active_low(at(0x20), IPT_SERVICE1));
}

// The system port comes first and the switches last, to match the reads from c010 to c014.
constexpr auto lastday_ports = join(port(system_bits()), port(player<2>(1)), port(player<2>(2)),
                                    port(first_switches), port(second_switches));

// The vertical blank is the system port's bit 4.
constexpr auto gulfstrm_ports =
    join(port(first_switches), port(second_switches), port(player<3>(2)), port(player<3>(1)),
         port(system_bits(), active_low(0x10, IPT_VBLANK)));

// Also serves bluehawk, whose map reads the same five ports in the same order from c000.
constexpr auto pollux_ports = join(port(first_switches), port(second_switches), port(player<3>(1)),
                                   port(player<3>(2)), port(system_bits()));

constexpr auto primella_ports = join(port(first_switches), port(primella_switches),
                                     port(player<3>(1)), port(player<3>(2)), port(system_bits()));

// Words: the switches, the players side by side, and the system's bits in both bytes.
constexpr auto rshark_ports =
    join(port(first_switches, unknown_switches<0xff00>()), port(player<3>(1), player<3>(2, 8)),
         port(system_bits(), system_bits(8)));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program and eight 16 KB pages from 0x10000 on; the sound CPU's 64 KB.
constexpr auto z80_programs(u32 sound) {
    // The gap from 0x8000 to 0xffff of the region is not loaded. The pages start at 0x10000, the
    // base that select_page adds, and 0x20000 bytes make eight of 0x4000.
    return join(rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("cpu1-1.bin", 0, 0x8000),
                rom_load("cpu1-2.bin", 0x10000, 0x20000), rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load("cpu2.bin", 0, sound));
}

// For graphics needed only until they are decoded; the flag lets the raw bytes go afterwards.
constexpr auto decoded(int region, u32 length) {
    return unnamed_image(region, length, REGIONFLAG_DISPOSE);
}

// For regions that hold maps or colours, which are read again on each frame. Giving one of these
// the dispose flag would take the map from under the drawing.
constexpr auto kept(int region, u32 length) { return unnamed_image(region, length); }

constexpr auto first_boards_roms(u32 text, u32 sprites, u32 foreground_tiles, u32 sound) {
    return join(z80_programs(sound), decoded(REGION_TYPE_GFX1, text),
                decoded(REGION_TYPE_GFX2, sprites), decoded(REGION_TYPE_GFX3, 0x80000),
                decoded(REGION_TYPE_GFX4, foreground_tiles), kept(REGION_TYPE_GFX5, 0x20000),
                kept(REGION_TYPE_GFX6, 0x20000));
}

// 0x40000 bytes of sprites at 128 a tile are 2048 tiles, the reach of eleven code bits.
constexpr auto lastday_roms = first_boards_roms(0x8000, 0x40000, 0x40000, 0x8000);
// Twice the sprites of the set above, 4096 tiles, which is what code bit 11 is needed for.
constexpr auto gulfstrm_roms = first_boards_roms(0x8000, 0x80000, 0x40000, 0x8000);
constexpr auto pollux_roms = first_boards_roms(0x10000, 0x80000, 0x80000, 0x10000);

// The tile regions are kept here, not disposed of, because their last 32 KB are the maps. Only
// text and sprites can go after decoding.
constexpr auto bluehawk_roms = join(
    z80_programs(0x10000), decoded(REGION_TYPE_GFX1, 0x10000), decoded(REGION_TYPE_GFX2, 0x80000),
    kept(REGION_TYPE_GFX3, 0x80000), kept(REGION_TYPE_GFX4, 0x80000),
    kept(REGION_TYPE_GFX5, 0x40000), unnamed_image(REGION_TYPE_SOUND1, 0x20000));

// The size applies to both layers. Since the maps are found from the end of a region, either size
// works without a change to the drawing: they start at 0x78000 or at 0x38000.
constexpr auto primella_board_roms(u32 tiles) {
    return join(z80_programs(0x10000), decoded(REGION_TYPE_GFX1, 0x20000),
                kept(REGION_TYPE_GFX2, tiles), kept(REGION_TYPE_GFX3, tiles),
                unnamed_image(REGION_TYPE_SOUND1, 0x20000));
}

// Gun Dealer '94 carries a third program and a fourth set of graphics that nothing reads.
constexpr auto sadari_roms = primella_board_roms(0x80000);
constexpr auto primella_roms = primella_board_roms(0x40000);
constexpr auto gundl94_roms = join(primella_roms, unnamed_image(REGION_TYPE_CPU3, 0x30000),
                                   decoded(REGION_TYPE_GFX4, 0x40000));

// GFX2 to GFX5 hold the layers' maps with their tiles and GFX6 the colours, so all five are kept;
// the sprites in GFX1 are only decoded.
constexpr auto rshark_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x40000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         decoded(REGION_TYPE_GFX1, 0x200000), kept(REGION_TYPE_GFX2, 0x100000),
         kept(REGION_TYPE_GFX3, 0x100000), kept(REGION_TYPE_GFX4, 0x100000),
         kept(REGION_TYPE_GFX5, 0x100000), kept(REGION_TYPE_GFX6, 0x80000),
         unnamed_image(REGION_TYPE_SOUND1, 0x40000));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 rot270_imperfect = ORIENT_ROT270 | GAMEFLAG_IMPERFECT_VIDEO;

constexpr GameRecord lastday{"lastday",       "",
                             "1990",          "The Last Day (set 1)",
                             "Dooyong",       construct_lastday,
                             lastday_ports,   lastday_roms,
                             rot270_imperfect};

constexpr GameRecord gulfstrm{"gulfstrm",      "",
                              "1991",          "Gulf Storm",
                              "Dooyong",       construct_gulfstrm,
                              gulfstrm_ports,  gulfstrm_roms,
                              rot270_imperfect};

// Takes its inputs from pollux_ports, while machine and ROMs are its own.
constexpr GameRecord bluehawk{
    "bluehawk",         "",           "1993",        "Blue Hawk",     "Dooyong",
    construct_bluehawk, pollux_ports, bluehawk_roms, rot270_imperfect};

constexpr GameRecord gundl94{"gundl94",        "",          "1994",
                             "Gun Dealer '94", "Dooyong",   construct_primella,
                             primella_ports,   gundl94_roms};

constexpr const char* ntc = "[Dooyong] (NTC license)";

// A clone follows its parent's record and gives only what differs. For primella that includes the
// ROM list, since the parent's has two more regions; sadari is a game of its own on the same
// machine.
constexpr GameRecord games[] = {
    lastday,
    clone_of(lastday, "lastdaya", "The Last Day (set 2)"),
    gulfstrm,
    clone_of(gulfstrm, "gulfstr2", "Gulf Storm (Media Shoji)",
             {.manufacturer = "Dooyong (Media Shoji license)"}),
    {"pollux", "", "1991", "Pollux", "Dooyong", construct_pollux, pollux_ports, pollux_roms,
     ORIENT_ROT270},
    bluehawk,
    clone_of(bluehawk, "bluehawn", "Blue Hawk (NTC)", {.manufacturer = ntc}),
    {"sadari", "", "1993", "Sadari", ntc, construct_primella, primella_ports, sadari_roms},
    gundl94,
    clone_of(gundl94, "primella", "Primella", {.manufacturer = ntc, .rom_list = primella_roms}),
    {"rshark", "", "1995", "R-Shark", "Dooyong", construct_rshark, rshark_ports, rshark_roms,
     rot270_imperfect},
};

}  // namespace

// Without extern a const table would be private to this source file, and the rest of the program
// could not link to it.
extern const GameTable dooyong_games{games};

}  // namespace vesk
