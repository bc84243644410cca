/*
 * Checks the element drawing functions against a slow model that works out, pixel by pixel, what a
 * call leaves on the screen and in the priority map. Random calls go through draw() to real
 * bitmaps and through model() to Pictures, and the two are then compared. Both sides depend on
 * global state such as the shadow table, the pen modes and the alpha level, so that state has to
 * be set before a draw and left alone until its model has run. Further tests compare one way of
 * drawing with another, or check edge cases against fixed numbers.
 */
#include <climits>
#include <optional>

#include "core/scheduler.h"
#include "support/scripted_cpu.h"
#include "video/drawing_fixture.h"
#include "video/open_pixels.h"

namespace vesk {
namespace {

// Width and height differ, and neither is a power of two, so swapped axes or a wrong row length
// change the picture.
constexpr int element_width = 10;
constexpr int element_height = 6;
constexpr u32 element_count = 4;
// The set's colours start part way into the colour table, so a lookup that forgets the base picks
// a wrong entry: colour 1, value 3 is entry 40 + pens_per_color + 3.
constexpr int first_color_code = 40;
constexpr int color_codes = 3;

// How the element data lies in the ROM: decoded from four planes, raw with two pixels to a byte,
// or raw with one pixel to a byte. Values reach 15 in the first two, and go beyond 31 in the last.
enum class Storage { decoded, packed, bytes };

// The arguments of one draw, kept together so that the drawing functions and the model get exactly
// the same ones. The defaults make an unscaled, unclipped DRAW_PEN call at (0, 0) that leaves out
// the priority map.
struct Call {
    u32 code = 0;
    u32 color = 0;
    bool flipx = false;
    bool flipy = false;
    int x = 0;
    int y = 0;
    const Rectangle* clip = nullptr;
    DrawMode mode = DRAW_PEN;
    // Its meaning follows the mode: a pixel value, a set of 32 bits with one for each value to
    // hide, a colour for DRAW_COLOR, or for DRAW_ALPHA_ONE the hidden value in the low byte and
    // the blended one above it.
    u32 transparent = 0;
    int scalex = SCALE_ONE;
    int scaley = SCALE_ONE;
    // Bit n hides the pixel where the priority byte modulo 32 is n. No mask means a draw without
    // the priority map; a mask of 0 is different, as it hides nothing but still updates the map.
    std::optional<u32> mask;

    // Decides which family of functions draws the call. The two families differ in more than size,
    // so the model asks this too.
    bool zoomed() const { return scalex != SCALE_ONE || scaley != SCALE_ONE; }
    bool by_table() const { return mode == DRAW_PEN_TABLE || mode == DRAW_PEN_TABLE_RAW; }
    bool raw() const {
        return mode == DRAW_OPAQUE_RAW || mode == DRAW_PEN_RAW || mode == DRAW_PENS_RAW ||
               mode == DRAW_PEN_TABLE_RAW || mode == DRAW_BLEND_RAW;
    }
};

// Holds a random element set twice, as ROM bytes for the drawing code and as plain Pictures for
// the model, along with the tables that both of them read. A test calls make_set() before it
// draws, since gfx and elements are empty until then.
class Drawgfx : public DrawingTest {
protected:
    Drawgfx() {
        for (u16& pen : shadows) pen = u16(noise.next());
        // Modes 0 to 3 are spread over all pixel values, so table draws meet normal pens, shadow
        // pens and pens of other modes.
        for (u8& mode : pen_drawmode_table) mode = u8(noise.below(4));
        shadow_pen_table = shadows.data();
    }

    // Element 0 is all pen 0, element 1 has no pen 0, and the others are noise. Stored rows are
    // longer than the elements are wide.
    void make_set(Storage storage) {
        constexpr u32 row_bytes = 12;
        const bool packed = storage == Storage::packed;
        GraphicsLayout layout{element_width, element_height, element_count};
        layout.planes = storage == Storage::bytes ? 8 : 4;
        // Planes 4 to 7 are the low four bits of a byte, so a decoded pixel is simply the number
        // stored in its byte.
        layout.plane_offset = {storage == Storage::decoded ? 4 : GFX_RAW_LAYOUT, 5, 6, 7};
        for (u32 x = 0; x < element_width; ++x) layout.x_offset[x] = x * 8;
        for (u32 y = 0; y < element_height; ++y) layout.y_offset[y] = y * row_bytes * 8;
        // Raw storage takes the distance between rows from the first y offset, which would
        // otherwise be 0.
        if (storage != Storage::decoded) layout.y_offset[0] = row_bytes * 8;
        // One spare row follows each element: 7 rows of 12 bytes make 84 bytes, so an element is
        // not simply height times row length away from the next.
        layout.element_increment = (element_height + 1) * row_bytes * 8;

        rom.assign(element_count * layout.element_increment / 8, 0);
        elements.assign(element_count, Picture(element_width, element_height, 8));
        // Element 0 keeps the zeros that both the ROM and its Picture were filled with.
        for (u32 code = 1; code < element_count; ++code) {
            for_each_pixel(elements[code], nullptr, [&](int x, int y) {
                // The product stays within four bits (3 x 5 = 15) and is often 0, which gives the
                // transparent pen plenty of pixels.
                u32 value = code == 1 ? between(1, 15) : between(0, 3) * between(0, 5);
                // Adding multiples of 32 leaves the value modulo 32 unchanged, so values such as 5
                // and 37 share a bit in a DRAW_PENS mask. The largest is 15 + 32 x 7 = 239, which
                // still fits a byte.
                if (storage == Storage::bytes) value += 32 * between(0, 1) * between(0, 7);
                elements[code].set(x, y, value);
                u8* const row = &rom[code * layout.element_increment / 8 + y * row_bytes];
                // Packed pixels with an even x take the low half of the byte: value 9 at x = 3
                // goes into byte 1 as 0x90. The OR keeps the neighbour that was written before.
                row[packed ? x / 2 : x] |= packed ? value << x % 2 * 4 : value;
            });
        }
        gfx = gfx_element_create(rom, layout);
        gfx_set_colors(*gfx, first_color_code, color_codes);
    }

    // The table has 0x10000 entries, so a larger pen stays as it is, and so does every pen while
    // no table is set.
    u32 shadow(u32 pen) const { return shadow_pen_table && pen < 0x10000 ? shadows[pen] : pen; }

    // Blends each gun by itself and rounds both terms down before adding them. With weight 129, a
    // 5-bit gun of 31 over 31 gives 15 + 15 = 30, so a colour blended with itself gets darker;
    // rounding the sum once would not match.
    u32 blend(u32 pen, u32 under, int depth) const {
        const int width = depth == 32 ? 8 : 5;
        u32 result = 0;
        for (int low = 0; low < 3 * width; low += width) {
            const u32 gun = bits(pen, low, width) * alpha_weight / 256 +
                            bits(under, low, width) * (256 - alpha_weight) / 256;
            result |= gun << low;
        }
        return result;
    }

    // What one pixel value makes of the pixel under it, if anything.
    std::optional<u32> model_pen(const Call& call, u32 value, u32 under, int depth) const {
        // Colours wrap at the number the set has: colour 7 of 3 is colour 1. Raw modes skip the
        // table and add the colour to the value instead.
        const u32 entry = first_color_code + call.color % color_codes * gfx->pens_per_color + value;
        const u32 pen = call.raw() ? call.color + value : colortable[entry];
        const u32 key = call.transparent;
        const auto unless = [](bool hidden, u32 result) {
            return hidden ? std::nullopt : std::optional(result);
        };
        switch (call.mode) {
        case DRAW_OPAQUE:
        // The zooming functions draw nothing in the opaque modes, nor in DRAW_PENS_RAW below.
        case DRAW_OPAQUE_RAW: return unless(call.zoomed(), pen);
        case DRAW_PEN:
        case DRAW_PEN_RAW: return unless(value == key, pen);
        case DRAW_PENS: return unless(bit(key, value % 32), pen);
        case DRAW_PENS_RAW: return unless(call.zoomed() || bit(key, value % 32), pen);
        case DRAW_COLOR:
            // Unscaled, the key is compared with the lookup table's entry for the pixel; zoomed,
            // the pen itself is compared with the pen of that colour. Two entries with equal pens
            // can therefore differ in the first case but not in the second.
            return unless(call.zoomed() ? pen == pens[key] : lookup[entry] == key, pen);
        case DRAW_PEN_TABLE:
        case DRAW_PEN_TABLE_RAW:
            // A normal pen draws its colour, a shadow pen darkens what lies under it and the other
            // modes draw nothing. The transparent value is hidden whatever its mode.
            if (pen_drawmode_table[value] == PENMODE_NORMAL) return unless(value == key, pen);
            return unless(value == key || pen_drawmode_table[value] != PENMODE_SHADOW,
                          shadow(under));
        case DRAW_BLEND_RAW: return unless(value == key, under | pen);
        case DRAW_ALPHA_ONE:
        case DRAW_ALPHA:
            if (!alpha_active) {
                const bool flickers =
                    call.mode == DRAW_ALPHA_ONE && !call.zoomed() && cpu_frame_number() % 2 != 0;
                // In odd frames the value to be blended is hidden along with the transparent one,
                // which makes it flicker in place of blending. Values are compared modulo 32 here,
                // but in full in even frames.
                if (flickers) return unless(value % 32 == key % 32 || value % 32 == key / 256, pen);
                return unless(value == key % 256, pen);
            }
            if (depth == 8) return std::nullopt;
            if (call.mode == DRAW_ALPHA) return unless(value == key, blend(pen, under, depth));
            // With a key of 0x0302, value 2 is hidden, value 3 is blended and the rest are drawn
            // solid.
            return unless(value == key % 256, value == key / 256 ? blend(pen, under, depth) : pen);
        default: return std::nullopt;
        }
    }

    // Applies one element pixel to the screen and the priority map. A pixel that model_pen() hides
    // touches neither, whereas one hidden by the mask still updates its priority byte, so it goes
    // on to affect the sprites drawn after it.
    void model_pixel(const Call& call, u32 value, Picture& screen, Picture& priority, int x,
                     int y) {
        const std::optional<u32> pen = model_pen(call, value, screen.at(x, y), screen.depth);
        if (!pen) return;
        if (!call.mask) return screen.set(x, y, *pen);

        u32& byte = priority.at(x, y);
        const bool is_shadow = call.by_table() && pen_drawmode_table[value] == PENMODE_SHADOW;
        // Bit 7 marks a pixel that an earlier shadow fell on, and what is drawn there later comes
        // out dark. Unscaled shadow pens are darkened a second time by this; zoomed draws heed the
        // mark just for the table modes' normal pens. It is read before the byte is changed below.
        const bool darkens = bit(byte, 7) && (!call.zoomed() || (call.by_table() && !is_shadow));
        if (!bit(*call.mask, byte % 32)) screen.set(x, y, darkens ? shadow(*pen) : *pen);
        if (!is_shadow) {
            // The low five bits become 31, the number that mask bit 31 tests, so later sprites can
            // tell that the pixel is taken. Byte 0xc2 becomes 0x5f, or 0x1f in a zoomed draw
            // without the table, which drops bits 5 and 6 as well.
            byte = call.zoomed() && !call.by_table() ? 31 : (byte & 0x7f) | 31;
        } else if (!shadow_priority_unmark) {
            byte |= 0x80;
        } else if (!call.zoomed()) {
            byte &= 0x7f;
        }
    }

    // The element's column or row that shows `offset` pixels from its position, or -1.
    static int model_index(int offset, int size, int scale, bool flip, bool screen_mirrored) {
        // The drawn size is rounded to the nearest pixel, with halves going up. Ten columns at
        // scale 0x4000 are 2.5, so 3 are drawn, with a step of 3.33: they show columns 0, 3 and 6,
        // or 6, 3 and 0 when flipped.
        const int drawn = (scale * size + 0x8000) >> 16;
        // The two roundings differ by one just when the size is an exact half. On a mirrored
        // screen the extra pixel then lies on the other side, so the element starts one pixel
        // earlier: offset -1 becomes 0.
        if (screen_mirrored) offset += drawn - ((scale * size + 0x7fff) >> 16);
        // This also catches a drawn size of zero or less, which must not reach the division below.
        if (offset < 0 || offset >= drawn) return -1;
        return (flip ? drawn - 1 - offset : offset) * ((size << 16) / drawn) >> 16;
    }

    void model(const Call& call, Picture& screen, Picture& priority) {
        // Calls give positions before the axes are swapped, so on a turned screen the flip flag of
        // the other axis decides whether x or y is mirrored.
        const bool turned = Machine->orientation & ORIENT_SWAP_XY;
        const bool mirror_x = Machine->orientation & (turned ? ORIENT_FLIP_Y : ORIENT_FLIP_X);
        const bool mirror_y = Machine->orientation & (turned ? ORIENT_FLIP_X : ORIENT_FLIP_Y);
        const Picture& element = elements[call.code % element_count];
        // Goes over the screen and asks which element pixel belongs there, so clipping and drawing
        // past the edges need no arithmetic of their own.
        for_each_pixel(screen, call.clip, [&](int x, int y) {
            const int u = model_index(x - call.x, element_width, call.scalex, call.flipx, mirror_x);
            const int v =
                model_index(y - call.y, element_height, call.scaley, call.flipy, mirror_y);
            if (u >= 0 && v >= 0) model_pixel(call, element.at(u, v), screen, priority, x, y);
        });
    }

    // Takes the narrowest function that can make the call.
    void draw(Bitmap* dest, const Call& c) {
        const auto with = [&](auto function, auto... more) {
            function(dest, gfx.get(), c.code, c.color, c.flipx, c.flipy, c.x, c.y, c.clip, c.mode,
                     c.transparent, more...);
        };
        // Mask bit 31 is not passed on but picks the function: pdrawgfx and pdrawgfxzoom hide
        // pixels behind earlier sprites of their own accord, and the _mask variants go by the
        // given mask alone.
        const bool hides_behind_sprites = c.mask && bit(*c.mask, 31);
        const u32 mask = with_bit(c.mask.value_or(0), 31, false);
        if (c.zoomed()) {
            if (!c.mask) return with(drawgfxzoom, c.scalex, c.scaley);
            with(hides_behind_sprites ? pdrawgfxzoom : pdrawgfxzoom_mask, c.scalex, c.scaley, mask);
        } else {
            if (!c.mask) return with(drawgfx);
            with(hides_behind_sprites ? pdrawgfx : pdrawgfx_mask, mask);
        }
    }

    // Codes and colours go up to 8 although the set has 4 elements and 3 colours, so wrapping is
    // tried too. Positions let the element hang over all four edges.
    Call any_call(DrawMode mode, const Picture& screen, bool zoom) {
        Call call{noise.below(9),
                  noise.below(9),
                  coin(),
                  coin(),
                  between(-8, screen.width - 2),
                  between(-5, screen.height - 2),
                  any_clip(screen),
                  mode,
                  noise.below(3)};
        // Values from 8 up carry the sum to 0x10000 and beyond, past the end of the shadow table
        // and past 16 bits.
        if (call.raw() && coin()) call.color = 0xfff8;
        if (mode == DRAW_PENS || mode == DRAW_PENS_RAW) call.transparent = noise.next();
        if (mode == DRAW_COLOR) call.transparent = noise.below(color_count);
        if (mode == DRAW_ALPHA_ONE) call.transparent |= noise.below(5) << 8;
        if (coin()) call.mask = noise.next();

        // In steps that often make the size an exact half.
        if (zoom) call.scalex = between(1, 24) * SCALE_ONE / 8;
        // Both scales may come out as SCALE_ONE, and such a call is drawn by the unscaled
        // functions.
        if (zoom) call.scaley = between(1, 24) * SCALE_ONE / 8;
        return call;
    }

    void check_every_mode(int depth, bool zoom) {
        // Runs one past DRAW_ALPHA to try a mode the model does not know; such a draw must change
        // nothing.
        for (int mode = DRAW_OPAQUE; mode <= DRAW_ALPHA + 1; ++mode) {
            Picture screen = noise_picture(21, 14, depth, coin() ? 0x10000 : 0);
            Picture priority = noise_picture(21, 14, 8);
            // Sprites drawn before mark what they cover, and such marks may fill whole areas.
            if (covered) {
                for (int y = 0; y < priority.height; ++y) {
                    for (int x = 0; x < priority.width; ++x) {
                        // Leaves three pixels open, at x = 3, 10 and 17 of row 9, so an area is
                        // almost covered but not quite, and skipping it as a whole would show.
                        if (y != 9 || x % 7 != 3) priority.set(x, y, 31);
                    }
                }
            }
            const BitmapPtr bitmap = screen.to_bitmap();
            const BitmapPtr priority_bitmap = priority.to_bitmap();
            priority_map = priority_bitmap.get();
            // The rounds draw over each other on the same bitmap, so later calls meet the pixels
            // and priority marks of earlier ones. One comparison after the last round covers them
            // all.
            for (int round = 0; round < 8; ++round) {
                const u8 level = coin() ? 0 : u8(noise.next());
                alpha_level_select(level);
                // Mirrors the level just selected: 255 gives 256, the source alone, while 0 gives
                // 0 and not 1.
                alpha_weight = level == 0 ? 0 : level + 1;
                alpha_active = depth != 16 && noise.below(4);
                shadow_priority_unmark = coin();
                shadow_pen_table = noise.below(4) ? shadows.data() : nullptr;

                const Call call = any_call(DrawMode(mode), screen, zoom);
                draw(bitmap.get(), call);
                model(call, screen, priority);
            }
            ASSERT_TRUE(shows(*bitmap, screen)) << "mode " << mode;
            ASSERT_TRUE(shows(*priority_bitmap, priority)) << "priority, mode " << mode;
        }
    }

    void check_everything(bool zoom) {
        on_every_screen([&](int depth) {
            for (const Storage storage : {Storage::decoded, Storage::packed, Storage::bytes}) {
                SCOPED_TRACE(testing::Message() << "storage " << int(storage));
                make_set(storage);
                check_every_mode(depth, zoom);
            }
        });
    }

    bool covered = false;
    std::vector<u16> shadows = std::vector<u16>(0x10000);
    std::vector<u8> rom;
    std::vector<Picture> elements;
    GfxPtr gfx;
    // The source alone, for a test that selects no level.
    u32 alpha_weight = 256;
};

TEST_F(Drawgfx, AgreesWithTheModel) { check_everything(false); }

TEST_F(Drawgfx, ZoomAgreesWithTheModel) { check_everything(true); }

TEST_F(Drawgfx, OverSpritesDrawnBeforeAgreesWithTheModel) {
    covered = true;
    check_everything(false);
    check_everything(true);
}

// Laid pixel by pixel, an element shows what pdrawgfx and pdrawgfxzoom draw of it in DRAW_PEN.
TEST_F(Drawgfx, ALaidElementShowsWhatADrawShows) {
    on_every_screen([&](int depth) {
        for (const Storage storage : {Storage::decoded, Storage::packed, Storage::bytes}) {
            make_set(storage);
            for (int round = 0; round < 40; ++round) {
                const Picture screen = noise_picture(21, 14, depth, 0x10000);
                const BitmapPtr drawn = screen.to_bitmap();
                const BitmapPtr laid_out = screen.to_bitmap();
                const BitmapPtr priority_bitmap = Picture(21, 14, 8).to_bitmap();
                priority_map = priority_bitmap.get();
                Call call = any_call(DRAW_PEN, screen, round % 2 != 0);
                // Selects pdrawgfx or pdrawgfxzoom with an empty mask. The priority map is new in
                // each round, so no earlier sprite hides part of the element.
                call.mask = 1u << 31;
                draw(drawn.get(), call);

                const LaidElement laid =
                    lay_element(laid_out.get(), gfx.get(), call.code, call.color, call.flipx,
                                call.flipy, call.x, call.y, call.clip, call.scalex, call.scaley);
                for (int y = laid.area.min_y; y <= laid.area.max_y; ++y) {
                    for (int x = laid.area.min_x; x <= laid.area.max_x; ++x) {
                        const u8 value = laid.value_at(x, y);
                        with_pixel_type(depth, [&]<typename Pixel>(Pixel) {
                            // The caller of lay_element does the transparency test itself, since
                            // value_at() gives back raw pixel values and pens[] turns them into
                            // colours.
                            if (value != call.transparent) {
                                laid_out->row<Pixel>(y)[x] = Pixel(laid.pens[value]);
                            }
                        });
                    }
                }
                // The area is already cut to the bitmap, so the loop above can index the rows
                // without checks of its own.
                EXPECT_EQ(laid.area.intersect(priority_bitmap->bounds()), laid.area);
                const auto bytes = [](const Bitmap& bitmap) {
                    const u8* const first = static_cast<const u8*>(bitmap.pixels);
                    return std::span(first, size_t(bitmap.row_bytes) * size_t(bitmap.height));
                };
                // Whole stored rows are compared, so a write that strays into the margin beside
                // the picture is found too.
                ASSERT_TRUE(std::ranges::equal(bytes(*drawn), bytes(*laid_out)))
                    << "storage " << int(storage) << ", round " << round;
            }
        }
    });
}

// A list drawn from the front through the open pixels, each settled by the first element to draw
// it and the shadows counted over those still open, gives the picture of the list drawn from the
// back; a list whose pixels were covered first hides what lies behind it alike.
TEST_F(Drawgfx, FromTheFrontAgreesWithDrawingInOrder) {
    on_every_screen([&](int depth) {
        for (const Storage storage : {Storage::decoded, Storage::bytes}) {
            make_set(storage);
            for (int round = 0; round < 4; ++round) {
                const Picture screen = noise_picture(37, 29, depth, coin() ? 0x10000 : 0);
                shadow_pen_table = coin() ? shadows.data() : nullptr;
                const Rectangle* const clip = any_clip(screen);
                std::vector<Call> back, front;
                for (std::vector<Call>* list : {&back, &front}) {
                    for (int n = 0; n < 10; ++n) {
                        Call call = any_call(coin() ? DRAW_PEN : DRAW_PEN_TABLE, screen, coin());
                        // Both lists share one clip because the open pixels are set up for a
                        // single area. The mask goes as well, as the functions that draw from the
                        // front take none.
                        call.clip = clip;
                        call.mask.reset();
                        list->push_back(call);
                    }
                }
                const BitmapPtr in_order = screen.to_bitmap();
                for (const Call& call : back) draw(in_order.get(), call);
                for (const Call& call : front) draw(in_order.get(), call);

                const BitmapPtr from_front = screen.to_bitmap();
                const Rectangle area = bitmap_physical_area(*from_front, clip);
                const auto each = [&](const std::vector<Call>& list, OpenPixels& open, auto how) {
                    // The last element of a list lies in front, so it comes first here and settles
                    // its pixels before those behind it are tried.
                    for (auto c = list.rbegin(); c != list.rend(); ++c) {
                        how(open, from_front.get(), gfx.get(), c->code, c->color, c->flipx,
                            c->flipy, c->x, c->y, c->mode, c->transparent, c->scalex, c->scaley);
                    }
                };
                OpenPixels covered, open;
                covered.open(from_front->width, from_front->height, area);
                each(front, covered, drawgfxzoom_cover);
                open.open(from_front->width, from_front->height, area);
                // The back list is drawn without the pixels the front list will fill. The result
                // must stay the same, as nothing of the back can be seen there.
                open.hide(covered);
                each(back, open, drawgfxzoom_open);
                // The back list's shadows have to be on the bitmap before the pixels are opened
                // again for the front list, whose shadows darken the finished picture behind them.
                drawgfx_open_shadows(from_front.get(), open);
                open.open(from_front->width, from_front->height, area);
                each(front, open, drawgfxzoom_open);
                drawgfx_open_shadows(from_front.get(), open);

                const auto same = [&]<typename Pixel>(Pixel) {
                    // The margins around the picture are compared too, so a draw that leaves the
                    // area fails.
                    for (int y = -BITMAP_MARGIN; y < in_order->height + BITMAP_MARGIN; ++y) {
                        const Pixel* const wanted = in_order->row<Pixel>(y) - BITMAP_MARGIN;
                        const Pixel* const got = from_front->row<Pixel>(y) - BITMAP_MARGIN;
                        if (!std::equal(got, got + in_order->row_pixels, wanted)) return false;
                    }
                    return true;
                };
                ASSERT_TRUE(with_pixel_type(depth, same)) << "round " << round;
            }
        }
    });
}

TEST_F(Drawgfx, AnAreaIsCoveredWhereSpritesDrawnBeforeMarkedEveryPixel) {
    on_every_screen([&](int) {
        Picture priority(21, 14, 8);
        // Marks columns 3 to 11 and rows 2 to 9. The second area below needs column 12 and fails;
        // the clip, which ends at column 10, cuts that column off and the same area passes. The
        // fourth still needs column 2 and row 1, and the last lies off the screen, where there is
        // nothing left to cover.
        for (int y = 2; y < 10; ++y) {
            for (int x = 3; x < 12; ++x) priority.set(x, y, 31);
        }
        const BitmapPtr bitmap = Picture(21, 14, 16).to_bitmap();
        const BitmapPtr priority_bitmap = priority.to_bitmap();
        priority_map = priority_bitmap.get();
        const Rectangle clip{0, 10, 0, 13};
        EXPECT_TRUE(pdrawgfx_area_covered(bitmap.get(), {3, 11, 2, 9}, nullptr));
        EXPECT_FALSE(pdrawgfx_area_covered(bitmap.get(), {3, 12, 2, 9}, nullptr));
        EXPECT_TRUE(pdrawgfx_area_covered(bitmap.get(), {3, 12, 2, 9}, &clip));
        EXPECT_FALSE(pdrawgfx_area_covered(bitmap.get(), {2, 11, 1, 9}, &clip));
        EXPECT_TRUE(pdrawgfx_area_covered(bitmap.get(), {30, 40, 2, 9}, nullptr));
    });
}

TEST_F(Drawgfx, WithoutBlendingTheTranslucentPenVanishesInOddFrames) {
    make_set(Storage::decoded);
    make_scripted(machine.add_cpu(CPU_Z80));
    machine.md.vblank_duration = 2500;
    machine.start();
    scheduler_start();
    const u32 alpha_pen = elements[1].at(0, 0);
    const auto is_drawn = [&] {
        const BitmapPtr bitmap = bitmap_create(16, 16);
        // The low byte of the key hides value 0, which element 1 does not have, so the pixel at
        // (0, 0) can vanish just by being the value in the next byte.
        draw(bitmap.get(), {.code = 1, .mode = DRAW_ALPHA_ONE, .transparent = alpha_pen << 8});
        return bitmap->get_pixel(0, 0) != 0;
    };
    EXPECT_TRUE(is_drawn());

    // There is no display, so the frame is never due at the edge of VBLANK that comes next.
    while (cpu_frame_number() == 0) {
        machine.md.video_flags = cpu_in_vblank() ? 0 : VIDEO_DRAW_AT_VBLANK_END;
        machine.run_for(0.001);
    }
    EXPECT_FALSE(is_drawn());
    scheduler_stop();
}

TEST_F(Drawgfx, BlendsWithEachTermRoundedDown) {
    // No level is selected yet, so the source comes through alone, less its unused top bit.
    EXPECT_EQ(alpha_blend<u16>(0xffff, 0x1234), 0x7fff);
    alpha_level_select(128);
    EXPECT_EQ(alpha_blend<u16>(0x7fff, 0), 0x3def);
    EXPECT_EQ(alpha_blend<u16>(0x7fff, 0x7fff), 0x7bde);
    // The weights are 129 and 127: red is 128 + 126 = 0xfe, green 126 = 0x7e from the destination
    // and blue 128 = 0x80 from the source. The top byte is dropped.
    EXPECT_EQ(alpha_blend<u32>(0xffff00ff, 0x00ffff00), 0xfe7e80u);

    // Level 0 is taken as -1: rows 0 and 256, the destination alone; the highest level takes rows
    // 256 and 0, the source alone.
    alpha_level_select(0);
    EXPECT_EQ(alpha_blend<u16>(0x7fff, 0x1234), 0x1234);
    EXPECT_EQ(alpha_blend<u32>(0xffffff, 0x123456), 0x123456u);
    alpha_level_select(255);
    EXPECT_EQ(alpha_blend<u16>(0x1234, 0x7fff), 0x1234);
    EXPECT_EQ(alpha_blend<u32>(0x123456, 0xffffff), 0x123456u);
}

TEST_F(Drawgfx, ASplitDrawIsItsTwoHalvesInTurn) {
    const auto same = [](const Bitmap& got, const Bitmap& wanted) {
        return with_pixel_type(got.depth, [&]<typename Pixel>(Pixel) {
            for (int y = -BITMAP_MARGIN; y < got.height + BITMAP_MARGIN; ++y) {
                const Pixel* const row = got.row<Pixel>(y) - BITMAP_MARGIN;
                if (!std::equal(row, row + got.row_pixels, wanted.row<Pixel>(y) - BITMAP_MARGIN)) {
                    return false;
                }
            }
            return true;
        });
    };
    // Four bits a pixel, where halves that draw different values sweep once, and eight, where
    // some values may be drawn by both.
    for (const Storage storage : {Storage::decoded, Storage::bytes}) {
        make_set(storage);
        on_every_screen([&](int depth) {
            for (int round = 0; round < 16; ++round) {
                const Picture screen = noise_picture(24, 16, depth);
                const Picture priority = noise_picture(24, 16, 8);
                const u32 drawn_first = noise.next();
                // Half of the time the second set leaves out all that the first draws, so no mask
                // bit is drawn by both halves.
                const u32 drawn_second = coin() ? ~drawn_first & u32(noise.next()) : noise.next();
                // The transparent mask is the complement of the drawn set, as a set bit hides its
                // values.
                const PenSplit first{~drawn_first, u32(noise.next())};
                const PenSplit second{~drawn_second, u32(noise.next())};
                const u32 code = noise.below(element_count);
                const u32 color = noise.below(color_codes);
                const bool flipx = coin();
                const bool flipy = coin();
                const int x = between(-12, 20);
                const int y = between(-8, 14);
                const Rectangle* const clip = any_clip(screen);

                const BitmapPtr split = screen.to_bitmap();
                const BitmapPtr split_priority = priority.to_bitmap();
                // Each way of drawing gets its own copy of the same priority map. The global has
                // to be switched before the draws, because the first half's marks must be there
                // for the second half to meet.
                priority_map = split_priority.get();
                pdrawgfx_split(split.get(), gfx.get(), code, color, flipx, flipy, x, y, clip, first,
                               second);
                const BitmapPtr twice = screen.to_bitmap();
                const BitmapPtr twice_priority = priority.to_bitmap();
                priority_map = twice_priority.get();
                for (const PenSplit half : {first, second}) {
                    pdrawgfx(twice.get(), gfx.get(), code, color, flipx, flipy, x, y, clip,
                             DRAW_PENS, half.transparent, half.priority_mask);
                }
                ASSERT_TRUE(same(*split, *twice)) << "round " << round;
                ASSERT_TRUE(same(*split_priority, *twice_priority)) << "round " << round;
            }
        });
    }
}

TEST_F(Drawgfx, APenThatNoPixelHasHidesNothing) {
    make_set(Storage::decoded);
    const BitmapPtr bitmap = bitmap_create(16, 16);
    // Taken modulo 32 the key would be 0 and hide the whole of element 0. Compared in full it
    // matches no pixel, so the first colour entry shows.
    draw(bitmap.get(), {.code = 0, .transparent = 32});
    EXPECT_EQ(bitmap->get_pixel(0, 0), u16(colortable[first_color_code]));
}

TEST_F(Drawgfx, ThePriorityMapHasItsOwnPitchAndBounds) {
    make_set(Storage::decoded);
    Picture screen(64, 16, 16);
    Picture priority = noise_picture(8, 4, 8);
    const BitmapPtr bitmap = screen.to_bitmap();
    const BitmapPtr priority_bitmap = priority.to_bitmap();
    priority_map = priority_bitmap.get();

    Call call{.code = 1, .x = 2, .y = 1, .mask = 0x0000ffff};
    draw(bitmap.get(), call);
    const Rectangle both = priority_bitmap->bounds();
    // The model knows no map smaller than the screen, so the map's bounds are given to it as a
    // clip. The element covers x 2 to 11 and y 1 to 6, of which x 2 to 7 and y 1 to 3 remain.
    call.clip = &both;
    model(call, screen, priority);
    EXPECT_TRUE(shows(*bitmap, screen));
    EXPECT_TRUE(shows(*priority_bitmap, priority));
}

TEST_F(Drawgfx, WithoutALookupTableTheColourIsKnownByItsPen) {
    make_set(Storage::decoded);
    // Only the drawing code loses the table; the model goes on using the fixture's own lookup, so
    // both ways of knowing the colour must agree.
    Machine->lookup_colortable = {};
    Picture screen(16, 16, 32);
    Picture unused = screen;
    const BitmapPtr bitmap = screen.to_bitmap();
    const Call call{.code = 2, .mode = DRAW_COLOR, .transparent = lookup[first_color_code]};
    draw(bitmap.get(), call);
    model(call, screen, unused);
    EXPECT_TRUE(shows(*bitmap, screen));
}

TEST_F(Drawgfx, PensBeyondTheColourTableAreZero) {
    make_set(Storage::decoded);
    std::vector<u32> own_pens(8, 0x77);
    gfx->colortable = own_pens;
    const BitmapPtr bitmap = bitmap_create(element_width, element_height);
    // A background of 1 tells a pixel drawn with pen 0 from one that was not drawn at all.
    bitmap_fill(bitmap.get(), 1);
    draw(bitmap.get(), {.code = 1});
    for_each_pixel(elements[1], nullptr, [&](int x, int y) {
        EXPECT_EQ(bitmap->get_pixel(x, y), elements[1].at(x, y) < 8 ? 0x77u : 0u);
    });
}

TEST_F(Drawgfx, OnlyRawModesDrawASetWithoutColours) {
    make_set(Storage::decoded);
    const Picture blank(16, 16, 16);
    const BitmapPtr bitmap = blank.to_bitmap();
    gfx->total_colors = 0;
    draw(bitmap.get(), {.code = 1});
    gfx->colortable = {};
    draw(bitmap.get(), {.code = 1});
    // Zoomed draws need colours even in a raw mode, so this one must leave the bitmap blank,
    // unlike the unscaled raw draw at the end.
    draw(bitmap.get(), {.code = 1, .mode = DRAW_PEN_RAW, .scalex = 2 * SCALE_ONE});
    drawgfx(bitmap.get(), nullptr, 0, 0, false, false, 0, 0, nullptr, DRAW_OPAQUE_RAW);
    EXPECT_TRUE(shows(*bitmap, blank));

    draw(bitmap.get(), {.code = 1, .color = 0x100, .mode = DRAW_PEN_RAW});
    EXPECT_EQ(bitmap->get_pixel(0, 0), 0x100 + elements[1].at(0, 0));
}

TEST_F(Drawgfx, WhatCannotBeDrawnIsReported) {
    make_set(Storage::decoded);
    const BitmapPtr bitmap = bitmap_create(16, 16);
    const BitmapPtr priority_bitmap = bitmap_create_depth(16, 16, 8);
    priority_map = priority_bitmap.get();
    const auto message_for = [&](const Call& call) {
        // Replaces the message of the case before, so "none" means that the draw reported nothing.
        ui_popup_message("none");
        draw(bitmap.get(), call);
        return ui_last_popup();
    };
    EXPECT_EQ(message_for({.mode = DRAW_BLEND}), "drawgfx pen mode not supported");
    EXPECT_EQ(message_for({.mode = DrawMode(-1), .mask = 0}), "pdrawgfx pen mode not supported");
    // The element starts just past the right edge of the 16 pixel wide bitmap. With nothing to
    // draw, the mode is not looked at.
    EXPECT_EQ(message_for({.x = 16, .mode = DRAW_BLEND}), "none");
    // At scale 1 the element rounds to no columns, (10 + 0x8000) >> 16 = 0, yet the mode is still
    // reported; at scale 0 it is not.
    EXPECT_EQ(message_for({.mode = DRAW_PENS_RAW, .scalex = 1}),
              "drawgfxzoom unsupported trans 05");
    EXPECT_EQ(message_for({.mode = DRAW_PENS_RAW, .scalex = 0}), "none");
    gfx->colortable = {};
    EXPECT_EQ(message_for({}), "drawgfx() gfx->colortable == 0");
    // Has to come after the cases that need the set, as it is gone from here on.
    gfx.reset();
    EXPECT_EQ(message_for({}), "drawgfx() gfx == 0");
    EXPECT_EQ(message_for({.scalex = 1}), "none");

    copybitmap_mapped(bitmap.get(), bitmap.get(), false, false, 0, 0, nullptr, DRAW_PEN);
    EXPECT_EQ(ui_last_popup(), "copybitmap pen mode not supported");
    copyrozbitmap(bitmap.get(), bitmap.get(), 0, 0, 0, 0, 0, 0, false, nullptr, DRAW_ALPHA);
    EXPECT_EQ(ui_last_popup(), "copyrozbitmap unsupported trans 0c");
}

TEST_F(Drawgfx, WildPositionsAndScalesAreHarmless) {
    on_every_screen([&](int depth) {
        make_set(Storage::packed);
        const Picture blank(16, 16, depth);
        const BitmapPtr bitmap = blank.to_bitmap();
        const Rectangle everywhere{INT_MIN, INT_MAX, INT_MIN, INT_MAX};
        // Each pair puts the element off the screen or makes it too small to see. Position 0x8000
        // lies past the right edge whatever the scale, and from INT_MIN even the largest width,
        // 327680, ends far short of pixel 0.
        for (const int position : {INT_MIN, INT_MAX, 0x8000}) {
            for (const int scale : {INT_MIN, -1, 0, 1, SCALE_ONE, INT_MAX}) {
                draw(bitmap.get(),
                     {.code = 1, .x = position, .clip = &everywhere, .scalex = scale});
                draw(bitmap.get(), {.code = 1, .y = position, .scaley = scale});
            }
        }
        EXPECT_TRUE(shows(*bitmap, blank));

        draw(bitmap.get(), {.code = 1, .mode = DRAW_PEN_RAW, .scalex = INT_MAX, .scaley = INT_MAX});
        // At the largest scale one element pixel covers 32768 screen pixels each way, so the whole
        // bitmap shows the first one.
        EXPECT_EQ(bitmap->get_pixel(15, 15), elements[1].at(0, 0));
    });
}

// An element with one pixel on the screen at a corner, and the smallest and the largest zooms,
// worked out from the drawn size (scale x size + 0x8000) >> 16, the step (size << 16) / drawn size
// and the first source index, (drawn size - 1) x step when flipped: each row names the element
// pixel that every screen pixel it covers shows.
TEST_F(Drawgfx, AtACornerOrAtTheSmallestAndLargestZoomsAnElementShowsItsPart) {
    constexpr int one_column = 0xccd;  // 10 x 0xccd = 0x8002: one column; 0xccc rounds to none
    constexpr int one_row = 5462;      // 6 x 5462 = 0x8004: one row; 5461 rounds to none
    // At the largest scale the element is 327680 x 196608 pixels, two 16.16 steps to the
    // pixel: each element pixel covers 32768 screen pixels each way.
    constexpr int far = 32768;
    // One zoom or position, with the element pixel expected at each screen pixel. The expectations
    // are written out by hand and do not go through model_index(), so a mistake shared by the
    // model and the drawing code would still show here.
    struct Row {
        const char* name;
        int scalex, scaley;
        bool flipx, flipy;
        int x, y;
        // The element pixel at screen pixel (x, y), or none.
        std::optional<std::pair<int, int>> (*shows)(int x, int y);
    };
    using P = std::optional<std::pair<int, int>>;
    const Row rows[] = {
        {"one pixel at the top left", one_column, one_row, false, false, 0, 0,
         [](int x, int y) -> P {
             return x == 0 && y == 0 ? P{{0, 0}} : std::nullopt;
         }},
        {"one pixel flipped at the bottom right", one_column, one_row, true, true, 20, 13,
         [](int x, int y) -> P {
             return x == 20 && y == 13 ? P{{0, 0}} : std::nullopt;
         }},
        {"one pixel past the right edge", one_column, one_row, true, false, 21, 5,
         [](int, int) -> P { return std::nullopt; }},
        {"one pixel above the top", one_column, one_row, false, true, 4, -1,
         [](int, int) -> P { return std::nullopt; }},
        {"rounded to no column", one_column - 1, SCALE_ONE, false, false, 3, 3,
         [](int, int) -> P { return std::nullopt; }},
        {"rounded to no row", SCALE_ONE, one_row - 1, false, false, 3, 3,
         [](int, int) -> P { return std::nullopt; }},
        {"one column, rows halved and flipped", one_column, SCALE_ONE / 2, false, true, 7, 10,
         [](int x, int y) -> P {
             return x == 7 && y >= 10 && y < 13 ? P{{0, 4 - 2 * (y - 10)}} : std::nullopt;
         }},
        // Unscaled, one pixel of the 10 x 6 element at each corner of the 21 x 14 screen.
        {"unscaled at the top left", SCALE_ONE, SCALE_ONE, false, false, -9, -5,
         [](int x, int y) -> P {
             return x == 0 && y == 0 ? P{{9, 5}} : std::nullopt;
         }},
        {"unscaled at the top left, flipped", SCALE_ONE, SCALE_ONE, true, true, -9, -5,
         [](int x, int y) -> P {
             return x == 0 && y == 0 ? P{{0, 0}} : std::nullopt;
         }},
        {"unscaled at the top right, flipped across", SCALE_ONE, SCALE_ONE, true, false, 20, -5,
         [](int x, int y) -> P {
             return x == 20 && y == 0 ? P{{9, 5}} : std::nullopt;
         }},
        {"unscaled at the bottom left, flipped down", SCALE_ONE, SCALE_ONE, false, true, -9, 13,
         [](int x, int y) -> P {
             return x == 0 && y == 13 ? P{{9, 5}} : std::nullopt;
         }},
        {"unscaled at the bottom right", SCALE_ONE, SCALE_ONE, false, false, 20, 13,
         [](int x, int y) -> P {
             return x == 20 && y == 13 ? P{{0, 0}} : std::nullopt;
         }},
        {"largest, from far above and left", INT_MAX, INT_MAX, false, false, -(3 * far + 5),
         -(2 * far + 1),
         [](int, int) -> P {
             return P{{3, 2}};
         }},
        {"largest, from far above and left, flipped", INT_MAX, INT_MAX, true, true, -(3 * far + 5),
         -(2 * far + 1),
         [](int, int) -> P {
             return P{{6, 3}};
         }},
        {"largest, near the bottom right", INT_MAX, INT_MAX, false, false, 18, 12,
         [](int x, int y) -> P {
             return x >= 18 && y >= 12 ? P{{0, 0}} : std::nullopt;
         }},
        {"largest, near the bottom right, flipped", INT_MAX, INT_MAX, true, true, 18, 12,
         [](int x, int y) -> P {
             return x >= 18 && y >= 12 ? P{{9, 5}} : std::nullopt;
         }},
    };
    on_every_screen([&](int depth) {
        for (const Storage storage : {Storage::decoded, Storage::packed, Storage::bytes}) {
            make_set(storage);
            for (const Row& row : rows) {
                Picture screen = noise_picture(21, 14, depth, 0x80);
                // Bit 7 is set in all of the background, and four-bit pixel values never have it,
                // so in those sets a drawn pixel cannot pass for background.
                for (u32& pixel : screen.pixels) pixel |= 0x80;
                const BitmapPtr bitmap = screen.to_bitmap();
                draw(bitmap.get(), {.code = 1,
                                    .flipx = row.flipx,
                                    .flipy = row.flipy,
                                    .x = row.x,
                                    .y = row.y,
                                    .mode = DRAW_PEN_RAW,
                                    .scalex = row.scalex,
                                    .scaley = row.scaley});
                for_each_pixel(screen, nullptr, [&](int x, int y) {
                    if (const P at = row.shows(x, y)) {
                        screen.set(x, y, elements[1].at(at->first, at->second));
                    }
                });
                ASSERT_TRUE(shows(*bitmap, screen)) << row.name << ", storage " << int(storage);
            }
        }
    });
}

}  // namespace
}  // namespace vesk
