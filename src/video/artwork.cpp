/*
 * Lays pictures over or behind the game's screen: a backdrop adds the screen's light to a print,
 * an overlay tints it like coloured film. Artwork begins as a Picture, from a PNG or a table of
 * pieces, and artwork_create stretches that into bitmaps as deep as the screen. The show functions
 * then put it in artwork_backdrop or artwork_overlay, and artwork_draw composes the screen with it
 * for a frame. The list `artworks` owns the bitmaps; those two pointers refer into it until
 * artwork_free or artwork_close.
 */
#include "video/artwork.h"

#include <algorithm>
#include <array>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "core/files.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "video/bitmap.h"
#include "video/png.h"
#include "video/rgb.h"

namespace vesk {

Artwork* artwork_backdrop = nullptr;
Artwork* artwork_overlay = nullptr;
Bitmap* artwork_composition = nullptr;

namespace {

constexpr int FULL = 31;  // a five-bit gun
constexpr u32 COLOR_CUBE_SIZE = 0x8000;
constexpr int DEFAULT_ALPHA = 24;

// Boards whose only pens are black and white put their overlay's colours straight after them.
constexpr u32 TWO_TONE_FIRST_PEN = 2;

// The pointers in `artwork` lead into `bitmaps`, so the two live and die together.
struct OwnedArtwork {
    Artwork artwork;
    std::array<BitmapPtr, 4> bitmaps;
};

// A list, because callers hold pointers to its elements, and those must survive later additions
// and removals.
std::list<OwnedArtwork> artworks;
BitmapPtr composition_bitmap;

// A colour of five bits a gun.
struct Guns {
    explicit Guns(u32 color) : Guns(bits(color, 10, 5), bits(color, 5, 5), bits(color, 0, 5)) {}
    Guns(int r, int g, int b) : red(r), green(g), blue(b) {}

    int strongest() const { return std::max({red, green, blue}); }
    u16 packed() const { return pack_555(u32(red), u32(green), u32(blue)); }

    // Divides after multiplying and rounds down: (10, 20, 5) brought to brightness 31 becomes 310
    // / 20, 620 / 20 and 155 / 20, that is (15, 31, 7).
    Guns scaled(int numerator, int denominator) const {
        return {red * numerator / denominator, green * numerator / denominator,
                blue * numerator / denominator};
    }

    // The same hue at another brightness; black has none, and turns grey.
    Guns at_brightness(int level) const {
        return strongest() == 0 ? Guns(level, level, level) : scaled(level, strongest());
    }

    int red;
    int green;
    int blue;
};

// Artwork on its way from a file or a table, the way up that the game sees it.
struct Picture {
    struct Pixel {
        Rgb color;
        u8 alpha = 0;
    };

    Pixel& at(int x, int y) { return pixels[size_t(y * width + x)]; }

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

bool screen_is_turned() { return Machine->orientation & ORIENT_SWAP_XY; }

u32 pixel_at(const Bitmap& bitmap, int x, int y) {
    return bitmap.depth == 32 ? bitmap.row<u32>(y)[x] : bitmap.row<u16>(y)[x];
}

// Sets every pixel of a bitmap from its position.
template <typename PixelFunction>
void generate(Bitmap& bitmap, PixelFunction pixel_for) {
    for (int y = 0; y < bitmap.height; ++y) {
        if (bitmap.depth == 32) {
            for (int x = 0; x < bitmap.width; ++x) bitmap.row<u32>(y)[x] = pixel_for(x, y);
        } else {
            for (int x = 0; x < bitmap.width; ++x) bitmap.row<u16>(y)[x] = u16(pixel_for(x, y));
        }
    }
}

// At 16 bits this is an index into the colour cube that set_color_cube loaded at first_pen. At 15
// bits first_pen is 0, which leaves the colour itself.
u32 pen_for(const Artwork& artwork, Guns color) {
    if (artwork.composed->depth == 32) return to_888(from_555(color.packed()));
    return artwork.first_pen + color.packed();
}

// `picture` holds plain colours without first_pen, unlike `composed`, whose pixels are ready to be
// shown.
Guns picture_color(const Artwork& artwork, int x, int y) {
    const u32 pixel = pixel_at(*artwork.picture, x, y);
    return Guns(artwork.picture->depth == 32 ? to_555(from_888(pixel)) : pixel);
}

// --- Making artwork ------------------------------------------------------------------------------

std::optional<Picture> picture_from_png(PngInfo& png) {
    if (png.bit_depth > 8) {
        error_log_printf("Unsupported bit depth %i (8 bit max.)\n", png.bit_depth);
        return std::nullopt;
    }
    Picture picture{int(png.width), int(png.height)};
    if (png.color_type == PNG_INDEXED) {
        png_expand_pixels(png);
        // Without a transparency chunk the picture is clear; with one, unlisted pens are opaque.
        png.transparency.resize(png.palette.size(), png.transparency.empty() ? 0 : 255);
        png_delete_unused_pens(png);
        for (const u8 pen : png.image) {
            picture.pixels.push_back({png.palette[pen], png.transparency[pen]});
        }
    } else if (png.color_type == PNG_RGB || png.color_type == PNG_RGB_ALPHA) {
        for (size_t i = 0; i < png.image.size(); i += png.bytes_per_pixel()) {
            const u8 alpha = png.color_type == PNG_RGB_ALPHA ? png.image[i + 3] : 0;
            picture.pixels.push_back({{png.image[i], png.image[i + 1], png.image[i + 2]}, alpha});
        }
    } else {
        error_log_printf("Unsupported color type %i \n", png.color_type);
        return std::nullopt;
    }
    return picture;
}

std::optional<Picture> read_picture(std::string_view name) {
    std::string file_name(name);
    if (!to_lower(name).ends_with(".png")) file_name += ".png";
    const FileHandle file = osd_fopen(Machine->game->name, file_name, FT_ARTWORK);
    if (!file) {
        error_log_printf("Unable to open PNG %s\n", std::string(name).c_str());
        return std::nullopt;
    }
    PngInfo png;
    if (!png_read(*file, png)) return std::nullopt;
    return picture_from_png(png);
}

bool set_color_cube(u32 first_pen) {
    // Widened to 64 bits so that a first pen near the top of the range cannot wrap round and pass.
    // From pen 256 the palette needs 256 + 32768 = 33024 colours.
    if (u64{first_pen} + COLOR_CUBE_SIZE > palette_total_colors()) {
        error_log_printf("The palette has no room for artwork from pen %u\n", first_pen);
        return false;
    }
    for (u32 color = 0; color < COLOR_CUBE_SIZE; ++color) {
        palette_set_color(first_pen + color, from_555(color));
    }
    return true;
}

// Stretches a picture over the artwork's bitmaps, turning it like the screen.
void fill_from_picture(Artwork& artwork, Picture& picture) {
    const int width = artwork.picture->width;
    const int height = artwork.picture->height;
    // Steps in 16.16 fixed point, from a bitmap pixel to a picture pixel: 320 over 256 gives
    // 81920, or 1.25, so pixel 255 reads column 318. Rounding down keeps the last pixel inside the
    // picture.
    const i64 x_step = (i64{picture.width} << 16) / (screen_is_turned() ? height : width);
    const i64 y_step = (i64{picture.height} << 16) / (screen_is_turned() ? width : height);
    const auto sample = [&](int x, int y) {
        // The flips count in the bitmap's width and height, so they come before the swap that
        // turns the place into the picture's.
        if (Machine->orientation & ORIENT_FLIP_X) x = width - 1 - x;
        if (Machine->orientation & ORIENT_FLIP_Y) y = height - 1 - y;
        if (screen_is_turned()) std::swap(x, y);
        return picture.at(int(x * x_step >> 16), int(y * y_step >> 16));
    };
    const bool deep = artwork.picture->depth == 32;
    generate(*artwork.alpha, [&](int x, int y) { return sample(x, y).alpha; });
    generate(*artwork.picture, [&](int x, int y) {
        return deep ? to_888(sample(x, y).color) : to_555(sample(x, y).color);
    });
    // Reads `picture`, which must be filled by now. A backdrop is drawn from this; an overlay has
    // it replaced in artwork_prepare_overlay.
    generate(*artwork.composed,
             [&](int x, int y) { return artwork.first_pen + pixel_at(*artwork.picture, x, y); });
}

// Gives null on failure, with the reason in the log unless the size was empty. The result belongs
// to `artworks`, whether or not it is put on show, until artwork_free or artwork_close.
Artwork* artwork_create(Picture& picture, u32 first_pen, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const int depth = Machine->screen_bitmap->depth;
    if (depth == 16 && !set_color_cube(first_pen)) return nullptr;

    std::array<BitmapPtr, 4> bitmaps;
    for (BitmapPtr& bitmap : bitmaps) {
        bitmap = bitmap_create_physical(width, height, depth);
        if (!bitmap) {
            error_log_printf("Not enough memory for artwork!\n");
            return nullptr;
        }
    }
    // At 15 and 32 bits pixels are colours, so the offset is 0 whatever the caller passed.
    Artwork artwork{bitmaps[0].get(), bitmaps[1].get(), bitmaps[2].get(), bitmaps[3].get(),
                    depth == 16 ? first_pen : 0};
    fill_from_picture(artwork, picture);
    artworks.push_back({artwork, std::move(bitmaps)});
    return &artworks.back().artwork;
}

// Puts artwork on show, which takes a bitmap to compose it in.
void show(Artwork*& place, Artwork* artwork) {
    const Bitmap& screen = *Machine->screen_bitmap;
    if (artwork && !composition_bitmap) {
        composition_bitmap = bitmap_create_physical(screen.width, screen.height, screen.depth);
        artwork_composition = composition_bitmap.get();
    }
    // Null artwork clears the place, and so does a failure to get the composition bitmap. What
    // stood there before is not freed.
    place = artwork_composition ? artwork : nullptr;
}

// Film shows faintly where the monitor is dark, by its opacity. Changing only a colour's value
// scales its three guns alike, so there is no need to go by way of hue and saturation.
void artwork_prepare_overlay(Artwork& overlay) {
    generate(*overlay.composed, [&](int x, int y) {
        const int alpha = int(pixel_at(*overlay.alpha, x, y));
        // Under a dark screen, a full gun at the default opacity of 24 leaves 31 * 24 / 255 = 2.
        return pen_for(overlay, picture_color(overlay, x, y).scaled(alpha, 255));
    });
    // The film at its brightest, which the two-tone case of draw_overlay shows under a lit pen.
    generate(*overlay.hue, [&](int x, int y) {
        return pen_for(overlay, picture_color(overlay, x, y).at_brightness(FULL));
    });
}

void show_overlay(Artwork* overlay) {
    if (overlay) artwork_prepare_overlay(*overlay);
    show(artwork_overlay, overlay);
}

// Stacked films each take away their share of every gun.
void artwork_merge_piece(Picture::Pixel& under, Picture::Pixel film) {
    const Guns a(to_555(under.color));
    const Guns b(to_555(film.color));
    // What the two films hold back, added up. Red over blue absorbs (31, 62, 31); more than 31
    // cannot be taken, so this shrinks to (15, 31, 15) and leaves (16, 0, 16). White holds back
    // nothing, so the first piece on it keeps its own colour.
    Guns absorbed(2 * FULL - a.red - b.red, 2 * FULL - a.green - b.green,
                  2 * FULL - a.blue - b.blue);
    if (absorbed.strongest() > FULL) absorbed = absorbed.at_brightness(FULL);
    under.color =
        from_555(Guns(FULL - absorbed.red, FULL - absorbed.green, FULL - absorbed.blue).packed());
    under.alpha = u8(std::min(under.alpha + film.alpha, 255));
}

// Half the width of each line of a disc, from its middle outward, by the midpoint method.
std::vector<int> artwork_make_disc(int radius) {
    // Radius 3 gives 3, 2, 1 and a closing 0. A radius of 0 or less gives a single 0, which covers
    // nothing.
    std::vector<int> half_widths(size_t(std::max(radius, 0)) + 1);
    const auto widen = [&](int line, int half_width) {
        // At radius 1 the loop reaches line -1, which counts as the middle line. Some lines are
        // met more than once, and the widest value holds.
        int& known = half_widths[size_t(std::max(line, 0))];
        known = std::max(known, half_width);
    };
    for (int x = 0, y = radius, error = 1 - radius; x < y; ++x) {
        if (error >= 0) error -= 2 * --y;
        error += 2 * (x + 1) + 1;
        widen(y - 1, x + 1);
        widen(x, y);
    }
    return half_widths;
}

void lay_piece(Picture& picture, const OverlayPiece& piece) {
    const int alpha = i16(piece.alpha) == OVERLAY_DEFAULT_ALPHA ? DEFAULT_ALPHA : piece.alpha;
    const Picture::Pixel film{{piece.red, piece.green, piece.blue}, u8(std::clamp(alpha, 0, 255))};
    const auto cover = [&](Rectangle area) {
        area = area.intersect({0, picture.width - 1, 0, picture.height - 1});
        for (int y = area.min_y; y <= area.max_y; ++y) {
            for (int x = area.min_x; x <= area.max_x; ++x) {
                if (piece.bottom == OVERLAY_DISC_REPLACING) {
                    picture.at(x, y) = film;
                } else {
                    artwork_merge_piece(picture.at(x, y), film);
                }
            }
        }
    };
    // For a disc, `bottom` holds the kind, `right` the radius, and `left` and `top` the centre.
    if (piece.bottom != OVERLAY_DISC && piece.bottom != OVERLAY_DISC_REPLACING) {
        return cover({piece.left, piece.right, piece.top, piece.bottom});
    }
    int line = 0;
    for (const int half_width : artwork_make_disc(piece.right)) {
        // The centre lies on a corner between pixels, so lines come in pairs above and below it:
        // radius 3 at (10, 10) fills 7 to 12 both ways.
        for (const int y : {piece.top - 1 - line, piece.top + line}) {
            cover({piece.left - half_width, piece.left + half_width - 1, y, y});
        }
        ++line;
    }
}

// --- Composing a frame ---------------------------------------------------------------------------

// Neighbouring pixels are mostly alike, so the last pen's answer is kept.
template <typename Function>
auto remembering_last(Function function) {
    return [function, last = u32{0}, answer = function(0)](u32 pen) mutable {
        if (pen != last) answer = function(last = pen);
        return answer;
    };
}

void draw_backdrop(Bitmap& composition, const Bitmap& screen, const Artwork& backdrop) {
    const Bitmap& print = *backdrop.composed;
    if (screen.depth == 32) {
        return generate(composition, [&](int x, int y) {
            return to_888(
                add_light(from_888(print.row<u32>(y)[x]), from_888(screen.row<u32>(y)[x])));
        });
    }
    auto light = remembering_last(
        [&](u32 pen) { return screen.depth == 15 ? u16(pen) : to_555(palette_get_color(pen)); });
    generate(composition, [&](int x, int y) {
        const u32 printed = print.row<u16>(y)[x] - backdrop.first_pen;
        return backdrop.first_pen + add_light_555(printed, light(screen.row<u16>(y)[x]));
    });
}

// 0 to 31.
int luminance(u32 pen, int depth) {
    const auto weigh = [](auto color) {
        // The weights add up to 1000, so white keeps its full 31, or 255, which the shift below
        // brings to 31. The result can therefore index a table of FULL + 1 entries.
        return (color.red * 222 + color.green * 707 + color.blue * 71) / 1000;
    };
    if (depth == 15) return weigh(Guns(pen));
    return weigh(depth == 16 ? palette_get_color(pen) : from_888(pen)) >> 3;
}

void draw_overlay(Bitmap& composition, const Bitmap& screen, const Artwork& overlay) {
    // Pen 0 is dark and the other is lit, so the two bitmaps prepared beforehand already hold the
    // answers.
    if (overlay.first_pen == TWO_TONE_FIRST_PEN) {
        return generate(composition, [&](int x, int y) {
            return pixel_at(pixel_at(screen, x, y) ? *overlay.hue : *overlay.composed, x, y);
        });
    }
    // Films are mostly bands of one colour, lit by a few pens: the light of the first pens, and
    // the pen that each light gives under the film of the pixel before, are remembered. That
    // spares the divisions at most pixels.
    std::array<int, 256> light_of_pen;
    // Built afresh for a frame, since the palette may change in between; -1 marks a pen not yet
    // weighed.
    light_of_pen.fill(-1);
    auto luminance_of = [&](u32 pen) {
        if (pen >= light_of_pen.size()) return luminance(pen, screen.depth);
        int& light = light_of_pen[pen];
        if (light < 0) light = luminance(pen, screen.depth);
        return light;
    };
    u32 film_before = ~0u;
    u32 alpha_before = ~0u;
    std::array<u32, FULL + 1> lit_pen{};
    std::array<bool, FULL + 1> lit_known{};
    generate(
        composition, [&](int x, int y) __attribute__((always_inline)) {
            const int light = luminance_of(pixel_at(screen, x, y));
            if (light == 0) return pixel_at(*overlay.composed, x, y);
            const u32 film_pixel = pixel_at(*overlay.picture, x, y);
            const u32 alpha = pixel_at(*overlay.alpha, x, y) / 8;
            if (film_pixel != film_before || alpha != alpha_before) {
                film_before = film_pixel;
                alpha_before = alpha;
                lit_known.fill(false);
            }
            if (!lit_known[size_t(light)]) {
                const Guns film = picture_color(overlay, x, y);
                // The film's glow in the dark is the floor from which light climbs to 31. White
                // film at opacity 24 has alpha 3 and base 31 * 3 / 31 = 3; light 15 gives 3 + 28 *
                // 15 / 31 = 16, and light 31 gives 31.
                const int base = film.strongest() * int(alpha) / FULL;
                lit_pen[size_t(light)] =
                    pen_for(overlay, film.at_brightness(base + (FULL - base) * light / FULL));
                lit_known[size_t(light)] = true;
            }
            return lit_pen[size_t(light)];
        });
}

bool same_shape(const Bitmap& a, const Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.depth == b.depth;
}

}  // namespace

// Does not put the artwork on show. Null stands for artwork switched off as well as for a failed
// load.
Artwork* artwork_load_sized(std::string_view name, u32 first_pen, int width, int height) {
    if (!run_options.artwork) return nullptr;
    std::optional<Picture> picture = read_picture(name);
    Artwork* artwork = picture ? artwork_create(*picture, first_pen, width, height) : nullptr;
    if (artwork) error_log_printf("Png Loaded %d %d\n", width, height);
    return artwork;
}

Artwork* artwork_load_screen(std::string_view name, u32 first_pen) {
    const Bitmap& screen = *Machine->screen_bitmap;
    return artwork_load_sized(name, first_pen, screen.width, screen.height);
}

void artwork_load_backdrop(std::string_view name, u32 first_pen) {
    // A failed load passes null, which takes down the backdrop shown before.
    show(artwork_backdrop, artwork_load_screen(name, first_pen));
}

void artwork_load_overlay_file(std::string_view name, u32 first_pen) {
    show_overlay(artwork_load_screen(name, first_pen));
}

void artwork_build_overlay(std::span<const OverlayPiece> table, u32 first_pen) {
    const Bitmap& screen = *Machine->screen_bitmap;
    Picture picture{screen.width, screen.height};
    // Pieces are laid the way up that the game sees, and fill_from_picture turns the result.
    if (screen_is_turned()) std::swap(picture.width, picture.height);
    picture.pixels.assign(size_t(picture.width * picture.height), {{255, 255, 255}, 0});
    for (const OverlayPiece& piece : table) lay_piece(picture, piece);
    show_overlay(artwork_create(picture, first_pen, screen.width, screen.height));
}

void artwork_scale_overlay(std::span<OverlayPiece> table, int width, int height) {
    // The first piece sets the scale, as its right and bottom edges stand for the whole width and
    // height: a right of 223 on a width of 448 gives a factor of 2, so 112 becomes 224. Negative
    // edges leave the table as it is, which also keeps the divisors above zero.
    if (table.empty() || table[0].right < 0 || table[0].bottom < 0) return;
    if (screen_is_turned()) std::swap(width, height);
    const i64 x_factor = (i64{width} << 16) / (table[0].right + 1);
    const i64 y_factor = (i64{height} << 16) / (table[0].bottom + 1);
    for (OverlayPiece& piece : table) {
        piece.left = int(piece.left * x_factor >> 16);
        piece.right = int(piece.right * x_factor >> 16);
        piece.top = int(piece.top * y_factor >> 16);
        // A negative bottom is left alone, since lay_piece compares the field with its disc marks.
        if (piece.bottom >= 0) piece.bottom = int(piece.bottom * y_factor >> 16);
    }
}

void artwork_free(Artwork*& artwork) {
    // The argument may be artwork_backdrop or artwork_overlay itself, so its value is saved as it
    // is cleared. Null matches no element and changes nothing.
    const Artwork* const gone = std::exchange(artwork, nullptr);
    if (artwork_backdrop == gone) artwork_backdrop = nullptr;
    if (artwork_overlay == gone) artwork_overlay = nullptr;
    artworks.remove_if([gone](const OwnedArtwork& owned) { return &owned.artwork == gone; });
}

// An overlay hides a backdrop.
void artwork_draw(Bitmap* composition, const Bitmap* screen) {
    const Artwork* artwork = artwork_overlay ? artwork_overlay : artwork_backdrop;
    if (!artwork || !composition) return;
    // The drawing loops read the bitmaps at the same positions and depth, so a mismatch leaves the
    // composition untouched.
    if (!same_shape(*composition, *screen) || !same_shape(*artwork->composed, *screen)) return;
    (artwork_overlay ? draw_overlay : draw_backdrop)(*composition, *screen, *artwork);
}

void artwork_close() {
    // Pointers handed out by the loading functions end here too.
    artwork_backdrop = nullptr;
    artwork_overlay = nullptr;
    artwork_composition = nullptr;
    composition_bitmap.reset();
    artworks.clear();
}

}  // namespace vesk
