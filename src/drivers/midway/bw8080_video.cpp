// The frame buffer of the 8080 bitmap boards. Byte o covers line o / 32 and the eight pixels from
// (o % 32) * 8, the lowest bit leftmost. The boards differ only in the colour each pixel takes.
#include "drivers/midway/bw8080_video.h"

#include "drivers/driver.h"
#include "video/artwork.h"

namespace vesk {
namespace {

using PixelWriter = void (*)(u32 offset, u8 data);
using ScreenUpdate = void (*)(Bitmap* bitmap, const Rectangle* clip);

// film is built from a list of pieces, film_picture loads an overlay by name and backdrop loads a
// picture by name. load_artwork turns the choice into one of three calls.
enum class Artwork { none, film, film_picture, backdrop };

void bw8080_plot_byte(u32 offset, u8 data);
void bw8080_update_plain(Bitmap* bitmap, const Rectangle* clip);

// What a game's init function chooses. It is the board's wiring, so it is not saved.
struct Look {
    // The writer runs both for a CPU write to the frame buffer and for a full redraw, so it must
    // take everything else it needs from colour RAM, the PROMs and the state in `video`.
    PixelWriter writer = bw8080_plot_byte;
    ScreenUpdate update = bw8080_update_plain;
    Artwork artwork = Artwork::none;
    std::span<const OverlayPiece> film;
    const char* picture = "";
    bool red_enabled = false;  // only the boards with colour PROMs flash the screen red
    u8 background_pen = 0;     // of the boards with colour RAM
};

Look look;

// This is the part that goes into saved states. A change to red or color_map_select passes through
// vh_set_attribute, because it alters the colour of pixels already plotted.
struct {
    bool red = false;
    bool color_map_select = false;  // the cocktail board's second half of the colour PROM
    u8 cloud_position = 0;
    u8 cloud_count = 0;
} video;

constexpr int frame_height = 256;
constexpr u32 bytes_per_line = 32;
// The artwork takes the last 32768 of the machine's colours, so a game with a film or a backdrop
// must declare its own colours plus this many.
constexpr int artwork_pens = 32768;

// --- Where a guest value meets a table ----------------------------------------------------------

// The colour and cloud ROMs, found once at video start.
struct {
    // A region that the game does not have gives an empty span, which byte_of reads as zeros.
    std::span<const u8> prom;
    std::span<const u8> clouds;
} roms;

// A colour can be wider than the machine's palette; the extra bits go nowhere.
u8 color_index(u32 color) {
    // With two colours, colour 7 becomes 7 % 2 = 1. Without this step the index would run past the
    // pens.
    const size_t colors = Machine->pens.size();
    return u8(color < colors ? color : color % colors);
}

// The empty case is tested first because an index cannot be wrapped into a length of zero.
u8 byte_of(std::span<const u8> rom, u32 index) { return rom.empty() ? 0 : wrapped(rom, index); }

u8 prom(u32 index) { return byte_of(roms.prom, index); }
u8 cloud_rom(u32 index) { return byte_of(roms.clouds, index); }

// The colour RAM byte that covers a frame-buffer byte: one for each 8 lines of a column.
u8 color_of(u32 offset) { return colorram[offset & 0x1f1f]; }

// --- Plotting -----------------------------------------------------------------------------------

void plot(int x, int y, u32 color) {
    // The flip turns both axes, so (0, 0) lands on (255, 255).
    if (screen_flipped_x) {
        x = 255 - x;
        y = frame_height - 1 - y;
    }
    generic_bitmap->put_pixel(x, y, Machine->pens[color_index(color)]);
}

// Stores the byte and plots its eight pixels from `left` (a multiple of 8) on, a set bit in
// `set(x)` and a clear one in `clear(x)`.
template <typename Set, typename Clear>
void plot_bits(u32 offset, u8 data, int left, int y, Set set, Clear clear) {
    // The byte is stored before it is plotted. A redraw passes in the value already there, so
    // storing it again changes nothing.
    videoram[offset] = data;
    std::array<u8, 8> colors;
    for (int n = 0; n < 8; ++n) {
        const int x = left + n;
        // The colours are chosen with x as it was before the flip. Clouds and sea therefore turn
        // with the rest of the picture.
        colors[size_t(n)] = color_index(bit(data, n) ? set(x) : clear(x));
    }
    // A flipped byte needs its pixels reversed and its place mirrored. For left = 8 the pixels 8
    // to 15 go to 247 down to 240, so the row starts at 255 - 15 = 240.
    if (screen_flipped_x) {
        std::ranges::reverse(colors);
        left = 255 - (left + 7);
        y = frame_height - 1 - y;
    }
    bitmap_draw_row8(generic_bitmap, left, y, colors, Machine->pens);
}

int line_of(u32 offset) { return int(offset / bytes_per_line); }
int left_of(u32 offset) { return int(offset % bytes_per_line) * 8; }

template <typename Set, typename Clear>
void plot_row(u32 offset, u8 data, Set set, Clear clear) {
    plot_bits(offset, data, left_of(offset), line_of(offset), set, clear);
}

// It takes an x it does not use because plot_bits calls both of its choosers with one.
constexpr auto black = [](int) { return 0u; };

void bw8080_plot_byte(u32 offset, u8 data) {
    plot_row(
        offset, data, [](int) { return 1u; }, black);
}

// The colour PROM gives each 8 x 8 cell its colour.
void invadpt2_plot_byte(u32 offset, u8 data) {
    const int y = line_of(offset);
    const u32 cell = (video.color_map_select ? 0x400 : 0) + u32((y + 32) >> 3) * 32 + offset % 32;
    // Colour 1 is pure red in palette_init_invadpt2, so the flash replaces the PROM's colour and
    // leaves clear bits black.
    const u32 color = video.red ? 1 : prom(cell) & 7;
    plot_row(
        offset, data, [=](int) { return color; }, black);
}

void sstrngr2_plot_byte(u32 offset, u8 data) {
    int y = line_of(offset);
    const u32 cell =
        (video.color_map_select ? 0 : 0x200) + u32(((y >> 4) + 2) & 15) * 32 + offset % 32;
    const u32 color = video.red ? 1 : prom(cell) & 15;
    int left = left_of(offset);
    // The cocktail board mirrors the picture itself, before the flip.
    if (video.color_map_select) {
        left = (240 - left) & 0xff;
        y = 223 - y;
    }
    plot_bits(
        offset, data, left, y, [=](int) { return color; }, black);
}

// One PROM holds two colour maps, the high four bits for the flipped screen and the low four for
// the upright one. The upright map is read backwards from its end: offset 0 takes byte 31 * 32 +
// 31 = 1023, and offset 0x100, eight lines on, takes byte 991. Flipped, offset 0 takes byte 128.
void astinvad_plot_byte(u32 offset, u8 data) {
    u32 color = 1;
    if (!video.red) {
        const u32 column = offset % 32;
        color = screen_flipped_x ? prom(u32((line_of(offset) + 32) >> 3) * 32 + column) >> 4
                                 : prom((31 - ((offset >> 8) & 31)) * 32 + 31 - column) & 15;
    }
    plot_row(
        offset, data, [=](int) { return color; }, black);
}

// Space Intruder's bytes stand upright: eight lines of one column.
void spaceint_plot_byte(u32 offset, u8 data) {
    videoram[offset] = data;
    const int x = int(offset & 0xff);
    const u32 column = offset >> 8;
    const u32 color = prom(u32((x + 16) >> 5) * 16 + ((column & 0x1f) >> 1));
    for (int n = 0; n < 8; ++n) plot(x, int(column) * 8 + n, bit(data, n) ? color : 0);
}

// Clear bits take the look's background pen instead of black: 2 for schaser_look, and the default
// 0 for rollingc_look.
void schaser_plot_byte(u32 offset, u8 data) {
    const u32 color = color_of(offset) & 7;
    plot_row(
        offset, data, [=](int) { return color; }, [](int) { return u32(look.background_pen); });
}

// This colour RAM is inverted: a byte of 0 gives colour 7, and 7 gives colour 0.
void lupin3_plot_byte(u32 offset, u8 data) {
    const u32 color = ~color_of(offset) & 7;
    plot_row(
        offset, data, [=](int) { return color; }, [](int) { return u32(look.background_pen); });
}

// The left of the screen shows the sea.
void helifire_plot_byte(u32 offset, u8 data) {
    // Colour RAM here has a byte for each frame-buffer byte, so the offset is used whole and not
    // folded by color_of.
    const u32 color = colorram[offset] & 7;
    // The first 15 bytes of a line, pixels 0 to 119, get colour 4, which is blue in
    // palette_init_helifire.
    const u32 sea = left_of(offset) < 120 ? 4 : 0;
    plot_row(
        offset, data, [=](int) { return color; }, [=](int) { return sea; });
}

// A 2 KB PROM of 128 rows of 16 bytes, each bit covering 2 x 2 pixels, scrolls down as clouds.
void phantom2_plot_byte(u32 offset, u8 data) {
    const u32 row = u8(line_of(offset) - video.cloud_position) >> 1;
    plot_row(
        offset, data, [](int) { return 1u; },
        [=](int x) {
            // The cloud picture starts 12 pixels in and wraps around the line. For x = 30, c is
            // 18, which selects byte 1 of the row and its bit 1.
            const u8 c = u8(x - 12);
            return bit(prom(row * 16 + (c >> 4)), (c & 15) >> 1) ? 2u : 0u;
        });
}

// Clouds from a 256-byte ROM drift up over the sea, wrapping within the 224 lines, wherever the
// colour PROM does not mark land.
void polaris_plot_byte(u32 offset, u8 data) {
    const int y = line_of(offset);
    const int x0 = left_of(offset);
    // Two bits of the cell matter here: bit 0 picks one of the two background colours, and bit 3
    // keeps the clouds out.
    const u8 cell = prom(u32((y + 32) >> 3) * 32 + u32(x0 >> 3));
    const u32 background = bit(cell, 0) ? 6 : 2;
    const u32 fore = ~color_of(offset) & 7;
    // Lines above the cloud position belong to the wrapped part. The u8 wrap adds 256, and taking
    // 32 off makes that 224. For y = 10 and position 200, the difference becomes 66 and then 34,
    // which is 10 - 200 + 224.
    u8 cy = u8(y - video.cloud_position);
    if (y < video.cloud_position) cy = u8(cy - 32);
    // The clouds fill a band near their position; cells and lines outside it take the plain path.
    if (bit(cell, 3) || cy > 64) {
        plot_row(
            offset, data, [=](int) { return fore; }, [=](int) { return background; });
        return;
    }
    plot_row(
        offset, data, [=](int) { return fore; },
        [=](int x) {
            // The index has two bits of x below six bits of the inverted line, so a cloud row is
            // four bytes. Each byte gives four pixels from its low bits, bit 3 leftmost, and the
            // pattern repeats every 16 pixels. At cy = 0 and x = 0 it reads byte 63 * 4 = 252.
            const u8 clouds = cloud_rom(u32((x >> 2) & 3) | u32(~cy & 0x3f) << 2);
            return bit(clouds, ~x & 3) ? 7u : background;
        });
}

// --- Screen updates -----------------------------------------------------------------------------

void bw8080_update_plain(Bitmap* bitmap, const Rectangle* clip) {
    // A write replots just its own byte. After a change that touches all of the screen, such as a
    // flip, a red flash or a cloud step, the whole buffer must go through the writer again.
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < videoram_size; ++offset)
            look.writer(offset, videoram[offset]);
    }
    copy_generic_bitmap(bitmap, clip);
}

// The periscope's and the guns' sights.
void draw_sight(Bitmap* bitmap, int x, int y, int flipped_y) {
    if (screen_flipped_x) {
        x = 255 - x;
        y = flipped_y;
    }
    bitmap_draw_crosshair(bitmap, x, y, &Machine->visible_area);
}

// The sight is drawn on the output after the copy and not into the generic bitmap, so it leaves no
// trail there for later frames.
void video_update_seawolf(Bitmap* bitmap, const Rectangle* clip) {
    bw8080_update_plain(bitmap, clip);
    // The 32 positions fall on the centres of 8-pixel steps, from 4 to 252.
    draw_sight(bitmap, (input_port_read(0) & 0x1f) * 8 + 4, 31, 224);
}

void video_update_blueshrk(Bitmap* bitmap, const Rectangle* clip) {
    bw8080_update_plain(bitmap, clip);
    const int v = input_port_read(0) & 0x7f;
    // Readings up to 6 hold the sight at 2. From there it moves two pixels a count: 7 gives 2 and
    // 127 gives 242.
    draw_sight(bitmap, v > 6 ? v * 2 - 12 : 2, 31, 224);
}

void video_update_desertgu(Bitmap* bitmap, const Rectangle* clip) {
    bw8080_update_plain(bitmap, clip);
    const int v = input_port_read(0) & 0x7f;
    const int w = input_port_read(2) & 0x7f;
    // Both axes hold at 2 for readings up to 15, and 16 gives 2 as well, so there is no jump. The
    // line reaches 220 at w = 125 and stops at 221 from 126 on.
    const int x = v > 15 ? v * 2 - 30 : 2;
    const int y = w <= 15 ? 2 : w < 126 ? w * 2 - 30 : 221;
    draw_sight(bitmap, x, y, 255 - y);
}

// --- Colour films, in the monitor's own orientation ---------------------------------------------

constexpr u8 full = 0xff;
constexpr u8 faint = 0x20;

// The bounds are inclusive: one green piece ends at 15 and the next begins at 16.
constexpr OverlayPiece invaders_film[] = {
    {16, 71, 0, 255, faint, full, faint},
    {0, 15, 16, 133, faint, full, faint},
    {192, 223, 0, 255, full, faint, faint},
};

constexpr OverlayPiece invrvnge_film[] = {
    {0, 71, 0, 255, faint, full, faint},
    {192, 223, 0, 255, full, faint, faint},
};

// Neighbouring bands overlap. The first two, 0 to 47 and 25 to 70, share 25 to 47.
constexpr OverlayPiece invad2ct_film[] = {
    {0, 47, 0, 255, full, full, faint},    {25, 70, 0, 255, faint, full, faint},
    {48, 139, 0, 255, faint, full, full},  {117, 185, 0, 255, faint, full, faint},
    {163, 231, 0, 255, full, full, faint}, {209, 255, 0, 255, full, faint, faint},
};

constexpr OverlayPiece phantom2_film[] = {{0, 255, 0, 255, 0xa0, 0xa0, 0xff}};
constexpr OverlayPiece gunfight_film[] = {{0, 255, 0, 255, full, full, faint}};

// --- The looks ----------------------------------------------------------------------------------

constexpr Look plain_look{};
// Fields that a look leaves out keep the defaults in Look, so this one still plots with
// bw8080_plot_byte in pen 1 under its film.
constexpr Look invaders_look{.artwork = Artwork::film, .film = invaders_film};
constexpr Look invadpt2_look{.writer = invadpt2_plot_byte, .red_enabled = true};
constexpr Look sstrngr2_look{.writer = sstrngr2_plot_byte, .red_enabled = true};
constexpr Look invrvnge_look{.artwork = Artwork::film, .film = invrvnge_film};
constexpr Look invad2ct_look{.artwork = Artwork::film, .film = invad2ct_film};
constexpr Look schaser_look{.writer = schaser_plot_byte, .background_pen = 2};
constexpr Look rollingc_look{.writer = schaser_plot_byte};
constexpr Look polaris_look{.writer = polaris_plot_byte};
constexpr Look lupin3_look{.writer = lupin3_plot_byte};
constexpr Look seawolf_look{.update = video_update_seawolf};
constexpr Look blueshrk_look{.update = video_update_blueshrk};
constexpr Look desertgu_look{.update = video_update_desertgu};
constexpr Look spcenctr_look{.artwork = Artwork::film_picture, .picture = "spcenctr"};
constexpr Look helifire_look{.writer = helifire_plot_byte};
// The writer gives clouds pen 2, so this look needs a palette such as palette_init_phantom2, which
// sets a third colour.
constexpr Look phantom2_look{
    .writer = phantom2_plot_byte, .artwork = Artwork::film, .film = phantom2_film};
constexpr Look boothill_look{.artwork = Artwork::backdrop, .picture = "boothill"};
constexpr Look gunfight_look{.artwork = Artwork::film, .film = gunfight_film};
constexpr Look astinvad_look{.writer = astinvad_plot_byte, .red_enabled = true};
constexpr Look spaceint_look{.writer = spaceint_plot_byte};

// Taking the look as a template argument gives one small function per look. The assignment
// replaces all fields, so nothing remains of a look chosen earlier.
template <const Look& Chosen>
void init_look() {
    look = Chosen;
    screen_flip_set(false);
}

void load_artwork() {
    // A machine with 32770 colours puts its artwork at pen 2, just after its own two. Fewer than
    // 32768 gives a negative number: the error is logged and the game runs without artwork.
    const int first_pen = Machine->mdesc->total_colors - artwork_pens;
    if (look.artwork == Artwork::none) return;
    if (first_pen < 0) {
        error_log_printf("Unknown artwork type.\n");
        return;
    }
    switch (look.artwork) {
    case Artwork::film: artwork_build_overlay(look.film, u32(first_pen)); break;
    case Artwork::film_picture: artwork_load_overlay_file(look.picture, u32(first_pen)); break;
    case Artwork::backdrop: artwork_load_backdrop(look.picture, u32(first_pen)); break;
    case Artwork::none: break;
    }
}

}  // namespace

// --- Palettes -----------------------------------------------------------------------------------

void palette_init_8080bw(std::span<u8>, std::span<u16>, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
}

void palette_init_phantom2(std::span<u8> palette, std::span<u16> table, std::span<const u8> prom) {
    palette_init_8080bw(palette, table, prom);
    // This grey is the pen that phantom2_plot_byte gives to clouds.
    palette_set_color(2, 0xc0, 0xc0, 0xc0);
}

// Bit 0 is red, bit 2 green and bit 1 blue, so colour 1 is red and colour 5 yellow. The eight
// colours repeat if the machine declares more.
void palette_init_invadpt2(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (int color = 0; color < Machine->mdesc->total_colors; ++color) {
        palette_set_color(u32(color), bit(color, 0) ? 0xff : 0, bit(color, 2) ? 0xff : 0,
                          bit(color, 1) ? 0xff : 0);
    }
}

// Green and blue change places against palette_init_invadpt2: here bit 1 is green and bit 2 blue.
void palette_init_helifire(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (int color = 0; color < Machine->mdesc->total_colors; ++color) {
        palette_set_color(u32(color), bit(color, 0) ? 0xff : 0, bit(color, 1) ? 0xff : 0,
                          bit(color, 2) ? 0xff : 0);
    }
}

// --- Video start and update ---------------------------------------------------------------------

bool video_start_8080bw() {
    // The game's init function must have run before this, because load_artwork reads the look.
    start_state("bw8080_video", video, video.red, video.color_map_select, video.cloud_position,
                video.cloud_count);
    roms = {region_bytes(REGION_TYPE_PROMS), region_bytes(REGION_TYPE_USER1)};
    load_artwork();
    // Marks the screen as changed, so the first update plots the whole frame buffer.
    vh_set_attribute();
    return plain_bitmap_video_start();
}

void video_update_8080bw(Bitmap* bitmap, const Rectangle* clip) { look.update(bitmap, clip); }

// --- Handlers -----------------------------------------------------------------------------------

void bw8080_videoram_w(u32 offset, u8 data) { look.writer(offset, data); }

u8 schaser_colorram_r(u32 offset) { return color_of(offset); }

void schaser_colorram_w(u32 offset, u8 data) {
    const u32 cell = offset & 0x1f1f;
    colorram[cell] = data;
    for (u32 line = 0; line < 8; ++line) {
        const u32 byte = cell + line * bytes_per_line;
        look.writer(byte, videoram[byte]);
    }
}

// One colour byte covers one frame-buffer byte here, so a single replot is enough.
void helifire_colorram_w(u32 offset, u8 data) {
    colorram[offset] = data;
    look.writer(offset, videoram[offset]);
}

void bw8080_flip_screen_w(int value) {
    // The colour map follows the bit whatever the inputs say, while the flip also needs bit 0 of
    // input port 3.
    vh_set_attribute(&video.color_map_select, value != 0);
    if (bit(input_port_read(3), 0)) screen_flip_set(value != 0);
}

void bw8080_screen_red_w(int value) {
    // Boards without the red look ignore the bit, which also spares them a full redraw.
    if (look.red_enabled) vh_set_attribute(&video.red, value != 0);
}

void polaris_clouds_step() {
    // Seven calls out of eight end here, so the clouds move one line in eight calls.
    if (++video.cloud_count <= 7) return;
    video.cloud_count = 0;
    // Below 0 the u8 wraps to 255, which is brought back to 223, the last of the 224 lines.
    if (--video.cloud_position > 223) video.cloud_position = 223;
    vh_set_attribute();
}

void phantom2_clouds_step() {
    // The clouds move on every second call. Their position may wrap from 255 to 0 freely, because
    // the PROM's picture is 256 lines high.
    if (++video.cloud_count <= 1) return;
    video.cloud_count = 0;
    ++video.cloud_position;
    vh_set_attribute();
}

// --- Game inits ---------------------------------------------------------------------------------

void init_8080bw() { init_look<plain_look>(); }
void init_invaders() { init_look<invaders_look>(); }
void init_invadpt2() { init_look<invadpt2_look>(); }
void init_sstrngr2() { init_look<sstrngr2_look>(); }
void init_invaddlx() { init_look<plain_look>(); }
void init_invrvnge() { init_look<invrvnge_look>(); }
void init_invad2ct() { init_look<invad2ct_look>(); }
void init_schaser() { init_look<schaser_look>(); }
void init_rollingc() { init_look<rollingc_look>(); }
void init_polaris() { init_look<polaris_look>(); }
void init_lupin3() { init_look<lupin3_look>(); }
void init_seawolf() { init_look<seawolf_look>(); }
void init_blueshrk() { init_look<blueshrk_look>(); }
void init_desertgu() { init_look<desertgu_look>(); }
void init_spcenctr() { init_look<spcenctr_look>(); }
void init_helifire() { init_look<helifire_look>(); }
void init_phantom2() { init_look<phantom2_look>(); }
void init_boothill() { init_look<boothill_look>(); }
void init_gunfight() { init_look<gunfight_look>(); }
void init_astinvad() { init_look<astinvad_look>(); }
void init_spaceint() { init_look<spaceint_look>(); }

}  // namespace vesk
