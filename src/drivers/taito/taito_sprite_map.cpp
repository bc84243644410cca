#include "drivers/taito/taito_sprite_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "video/bitmap.h"
#include "video/orientation.h"

namespace vesk {

namespace {

constexpr u8 sprite_drawn = 31;  // what a sprite's pixel leaves in its priority byte

// Pen 0 throughout, for a chunk of a grid that is not drawn.
constexpr std::array<u8, 4096> blank_element{};

// The bits of a word from bit `from` to bit `to`, both within it.
constexpr u64 bits_between(int from, int to) { return (~u64{0} << from) & (~u64{0} >> (63 - to)); }

// The bits of word `word` that lie between columns `from` and `to` of a line.
constexpr u64 word_part(int word, int from, int to) {
    return bits_between(word == from / 64 ? from % 64 : 0, word == to / 64 ? to % 64 : 63);
}

constexpr u64 each_byte = 0x0101'0101'0101'0101;

// The top bit of each of eight bytes that differs from `value`.
constexpr u64 differing_bytes(u64 eight, u8 value) {
    constexpr u64 low7 = 0x7f7f'7f7f'7f7f'7f7f;
    const u64 other = eight ^ (value * each_byte);
    return (other | ((other & low7) + low7)) & ~low7;
}

// Sixteen bytes in a register of the host, and the same as two words.
using ByteLanes = u8 __attribute__((vector_size(16)));
using WordLanes = u64 __attribute__((vector_size(16)));

// The top bits of eight bytes gathered into a bit each, the first byte's in bit 0.
constexpr u32 gathered(u64 top_bits) { return u32((top_bits >> 7) * 0x0102'0408'1020'4080 >> 56); }

// The same of sixteen bytes, at once where the host has an instruction for it.
inline u32 gathered(ByteLanes lanes) {
#if defined(__SSE2__)
    using CharLanes = char __attribute__((vector_size(16)));
    return u32(__builtin_ia32_pmovmskb128(CharLanes(lanes)));
#else
    constexpr u64 top_bits = 0x8080'8080'8080'8080;
    const WordLanes words = WordLanes(lanes);
    return gathered(words[0] & top_bits) | gathered(words[1] & top_bits) << 8;
#endif
}

}  // namespace

ChunkPainter::ChunkPainter(Bitmap* bitmap, const Rectangle* clip, u32 closed)
    : bitmap_(bitmap), clip_(clip) {
    const u32 orientation = Machine->orientation;
    if (!bitmap || !priority_map || (orientation & (ORIENT_SWAP_XY | ORIENT_FLIP_Y)) ||
        (Machine->mdesc->video_flags & VIDEO_MARKS_DIRTY) ||
        (bitmap->depth != 15 && bitmap->depth != 16 && bitmap->depth != 32)) {
        return;
    }
    area_ = bitmap_physical_area(*bitmap, clip).intersect(priority_map->bounds());
    if (area_.empty()) return;
    mirrored_ = orientation & ORIENT_FLIP_X;
    words_ = (area_.width() + 63) / 64;
    // One word more than the lines hold, always zero, lets a grid's walk read a line's words in
    // pairs without asking whether the second is its own.
    open_.assign(size_t(words_) * size_t(area_.height()) + 1, 0);
    bands_.assign(size_t(words_) * size_t((area_.height() + band_lines - 1) / band_lines), 0);
    const int width = area_.width();
    // Whether each code below 32 leaves its pixel open.
    std::array<u8, 32> opens{};
    for (u32 code = 0; code < 32; ++code) opens[code] = code != sprite_drawn && !bit(closed, code);
    // Closed codes that are an aligned block of them (4 to 7, 8 to 15) are those whose bits above
    // the block's size give its first, and eight bytes are looked at at once.
    const int block = std::popcount(closed), first = std::countr_zero(closed);
    const bool aligned = closed != 0 && std::has_single_bit(u32(block)) && first % block == 0 &&
                         u64{closed} == ((u64{1} << block) - 1) << first;
    const u64 above = aligned ? u8(~(block - 1)) * each_byte : 0;
    const u8 start = aligned ? u8(first) : 0xff;  // none, without a closed block
    for (int y = area_.min_y; y <= area_.max_y; ++y) {
        const u8* const bytes = priority_map->row<u8>(y) + area_.min_x;
        u64* const row = open_row(y);
        u64 codes = 0;
        ByteLanes all_codes{};
        int i = 0;
        if (closed == 0 || aligned) {
            // A word of bits from four groups of sixteen bytes, compared at once, written once.
            for (; i + 64 <= width; i += 64) {
                u64 word = 0;
                for (int group = 0; group < 4; ++group) {
                    ByteLanes sixteen;
                    std::memcpy(&sixteen, bytes + i + 16 * group, sizeof sixteen);
                    all_codes |= sixteen;
                    const ByteLanes open =
                        ByteLanes((sixteen != sprite_drawn) & ((sixteen & u8(above)) != start));
                    word |= u64{gathered(open)} << 16 * group;
                }
                row[i / 64] = word;
            }
            for (u64 eight; i + 8 <= width; i += 8) {
                std::memcpy(&eight, bytes + i, sizeof eight);
                codes |= eight;
                const u64 open =
                    differing_bytes(eight, sprite_drawn) & differing_bytes(eight & above, start);
                row[i / 64] |= u64{gathered(open)} << (i % 64);
            }
        }
        for (; i < width; ++i) {
            codes |= bytes[i];
            row[i / 64] |= u64{opens[bytes[i] & 31]} << (i % 64);
        }
        codes |= WordLanes(all_codes)[0] | WordLanes(all_codes)[1];
        // A byte that shadows, or any other code above the sprites', is the shared drawing's.
        if (codes & 0xe0e0'e0e0'e0e0'e0e0) return;
        for (int word = 0; word < words_; ++word) band(y)[word] |= row[word];
    }
    open_codes_ = ~closed & ~(1u << sprite_drawn);
    direct_ = true;
}

bool ChunkPainter::any_open(const Rectangle& area) const {
    const int from = area.min_x - area_.min_x, to = area.max_x - area_.min_x;
    for (int first = area.min_y; first <= area.max_y;) {
        const int band_end = area_.min_y + ((first - area_.min_y) / band_lines + 1) * band_lines;
        const int last = std::min(area.max_y, band_end - 1);
        for (int word = from / 64; word <= to / 64; ++word) {
            const u64 part = word_part(word, from, to);
            if (!(band(first)[word] & part)) continue;
            for (int y = first; y <= last; ++y) {
                if (open_row(y)[word] & part) return true;
            }
        }
        first = last + 1;
    }
    return false;
}

// After a chunk's draw: each band that it reached, from its lines.
void ChunkPainter::refresh_bands(const Rectangle& area) {
    const int from = area.min_x - area_.min_x, to = area.max_x - area_.min_x;
    for (int top = area_.min_y + (area.min_y - area_.min_y) / band_lines * band_lines;
         top <= area.max_y; top += band_lines) {
        const int bottom = std::min(area_.max_y, top + band_lines - 1);
        for (int word = from / 64; word <= to / 64; ++word) {
            u64 any = 0;
            for (int y = top; y <= bottom; ++y) any |= open_row(y)[word];
            band(top)[word] = any;
        }
    }
}

bool ChunkPainter::hidden(const Rectangle& sprite) {
    if (!direct_) return chunks_hidden(bitmap_, clip_, sprite);
    if (sprite.empty()) return false;
    const Placement placed = place(*bitmap_, Machine->orientation, {sprite.min_x, sprite.min_y},
                                   sprite.width(), sprite.height());
    const Rectangle shown = placed.within(area_);
    if (shown.empty() || !any_open(shown)) return true;
    found_open_ = shown;
    return false;
}

// Whether chunks of `gfx` in `colour`, brought into range, are drawn here rather than by the
// shared drawing.
bool ChunkPainter::direct_for(const GraphicsElement* gfx, u32& colour) const {
    if (!direct_ || gfx->packed() || gfx->swapped() || !gfx->colortable.data() ||
        gfx->element_count == 0 || gfx->total_colors <= 0) {
        return false;
    }
    if (colour >= u32(gfx->total_colors)) colour %= u32(gfx->total_colors);
    const size_t first_pen = size_t{colour} * size_t(gfx->pens_per_color);
    return first_pen + size_t(gfx->pen_limit) <= gfx->colortable.size();
}

void ChunkPainter::draw(const GraphicsElement* gfx, u32 code, u32 colour, bool flip_x, bool flip_y,
                        ChunkSpan across, ChunkSpan down, u32 primask) {
    if (across.length <= 0 || down.length <= 0 || !gfx) return;
    found_open_ = {0, -1, 0, -1};
    u32 shown = colour;
    if (!direct_for(gfx, shown)) {
        open_codes_ |= 1u << sprite_drawn;
        pdrawgfxzoom(bitmap_, gfx, code, colour, flip_x, flip_y, across.start, down.start, clip_,
                     DRAW_PEN, 0, across.length * SCALE_ONE / gfx->width,
                     down.length * SCALE_ONE / gfx->height, primask);
        return;
    }
    const Placement placed = place(*bitmap_, Machine->orientation, {across.start, down.start},
                                   across.length, down.length);
    const Rectangle area = placed.within(area_);
    // Over pixels that sprites have all drawn, a chunk changes nothing.
    if (area.empty() || !any_open(area)) return;
    if (code >= gfx->element_count) code %= gfx->element_count;
    mark_dirty_area(area);
    const std::span<const u8> pixels = gfx->pixels_of(code);
    if (pixels.empty()) return;
    const Rectangle at{int(placed.x), int(placed.x + placed.width - 1), int(placed.y),
                       int(placed.y + placed.height - 1)};
    const OpenChunk chunk{gfx,
                          pixels.data(),
                          &gfx->colortable[size_t{shown} * size_t(gfx->pens_per_color)],
                          flip_x != mirrored_,
                          flip_y,
                          at,
                          area,
                          primask | 1u << sprite_drawn};
    const bool drawn = bitmap_->depth == 32 ? draw_open<u32>(chunk) : draw_open<u16>(chunk);
    if (drawn) refresh_bands(area);
}

void ChunkPainter::draw_grid(const GraphicsElement* gfx, std::span<const u32> codes,
                             const ChunkGrid& grid, u32 colour, bool flip_x, bool flip_y,
                             u32 primask) {
    if (!gfx || codes.size() < size_t(grid.across * grid.down)) return;
    const auto each_chunk = [&] {
        for (int j = 0; j < grid.down; ++j) {
            for (int i = 0; i < grid.across; ++i) {
                const u32 code = codes[size_t(j * grid.across + i)];
                if (code == no_chunk) continue;
                draw(gfx, code, colour, flip_x, flip_y, grid.columns[i], grid.rows[j], primask);
            }
        }
    };
    // The tables below hold a sprite of up to 256 pixels each way, of elements no larger, and
    // the blank element one of these chunks.
    const size_t element_bytes =
        size_t(gfx->stored_height() - 1) * size_t(gfx->row_stride) + size_t(gfx->stored_width());
    u32 shown = colour;
    if (!direct_for(gfx, shown) || grid.width > 256 || grid.height > 256 || gfx->width > 256 ||
        gfx->height > 256 || element_bytes > blank_element.size()) {
        return each_chunk();
    }
    if (grid.width <= 0 || grid.height <= 0 || grid.across == 0 || grid.down == 0) return;
    const Placement placed =
        place(*bitmap_, Machine->orientation, {grid.x, grid.y}, grid.width, grid.height);
    const Rectangle area = placed.within(area_);
    if (area.empty() || (area != found_open_ && !any_open(area))) return;
    mark_dirty_area(area);

    OpenGrid open;
    open.pens = &gfx->colortable[size_t{shown} * size_t(gfx->pens_per_color)];
    open.area = area;
    open.left = int(placed.x);
    open.mask = primask | 1u << sprite_drawn;
    // Each column as `draw` walks a chunk's: from its far edge where it is flipped on the bitmap.
    open.across = grid.across;
    open.element_width = gfx->width;
    for (int i = 0; i < grid.across; ++i) {
        const ChunkSpan span = grid.columns[i];
        if (span.length <= 0) continue;
        const Placement at =
            place(*bitmap_, Machine->orientation, {span.start, grid.y}, span.length, 1);
        const int first = int(at.x - placed.x);
        // An element no more than 256 pixels across keeps the steps within 32 bits.
        const u32 step = u32(gfx->width) * SCALE_ONE / u32(span.length);
        const bool flipped = flip_x != mirrored_;
        u32 fraction = flipped ? u32(span.length - 1) * step : 0;
        const u32 along = flipped ? 0u - step : step;
        for (int p = 0; p < span.length; ++p, fraction += along) {
            open.place[size_t(first + p)] = u16(i * gfx->width + int(fraction >> 16));
        }
    }
    // Each row as `draw` walks a chunk's, on a screen that is not upside down.
    for (int j = 0; j < grid.down; ++j) {
        const ChunkSpan span = grid.rows[j];
        open.rows[size_t(j)] = span;
        open.steps[size_t(j)] =
            span.length > 0 ? u32(gfx->height) * SCALE_ONE / u32(span.length) : 0;
    }
    open.down = grid.down;
    open.flip_y = flip_y;
    open.row_stride = gfx->row_stride;
    // Codes wrap round the set as `draw` wraps them, by a mask where its size is a power of two;
    // where every element lies whole within the set's pixels, each is found from its code alone.
    const u32 count = gfx->element_count;
    const bool masked = (count & (count - 1)) == 0;
    const bool whole = size_t(count - 1) * size_t(gfx->element_stride) + element_bytes <=
                       gfx->element_pixels.size();
    const u8* const first_element = gfx->element_pixels.data();
    const size_t element_stride = size_t(gfx->element_stride);
    const auto find_elements = [&](auto element_of) {
        for (int j = 0; j < grid.down; ++j) {
            // Only the rows that reach the clip are looked up.
            const ChunkSpan span = grid.rows[j];
            if (span.length <= 0 || span.start > area.max_y ||
                span.start + span.length <= area.min_y) {
                continue;
            }
            for (int i = 0; i < grid.across; ++i) {
                const u8* const element = element_of(codes[size_t(j * grid.across + i)]);
                open.elements[size_t(j * ChunkGrid::most_across + i)] = element;
                // A sprite's elements lie scattered over megabytes of chunks: all are asked for
                // at once here, rather than each missing the cache in turn as the walk reaches it.
                for (size_t at = 0; at < element_bytes; at += 64) __builtin_prefetch(element + at);
                __builtin_prefetch(element + element_bytes - 1);
            }
        }
    };
    if (masked && whole) {
        find_elements([&](u32 code) {
            return code == no_chunk ? blank_element.data()
                                    : first_element + size_t{code & (count - 1)} * element_stride;
        });
    } else {
        find_elements([&](u32 code) -> const u8* {
            if (code == no_chunk) return blank_element.data();
            if (code >= count) code = masked ? code & (count - 1) : code % count;
            if (whole) return first_element + size_t{code} * element_stride;
            const std::span<const u8> pixels = gfx->pixels_of(code);
            return pixels.empty() ? blank_element.data() : pixels.data();
        });
    }
    found_open_ = {0, -1, 0, -1};
    // The bands are left as they stand: they still hold every pixel of their lines that is open,
    // which is all that `any_open` asks of them, and bringing them up to date after each sprite
    // costs more than the lines it would spare it later.
    // A mask that holds none of the codes that an open pixel may hold lets every open pixel
    // through, and the walk need not read their codes.
    const bool screened = (open.mask & open_codes_) != 0;
    if (bitmap_->depth == 32) {
        screened ? draw_open<u32, true>(open) : draw_open<u32, false>(open);
    } else {
        screened ? draw_open<u16, true>(open) : draw_open<u16, false>(open);
    }
}

// The pixels still open in `area` of the chunk placed at `placed`: each reads the element through
// the same walk as the shared zoom, 16 bits of fraction a step, counted from the far edge where
// the chunk is flipped. True if any was drawn.
template <typename Pixel>
bool ChunkPainter::draw_open(const OpenChunk& chunk) {
    const auto& [gfx, pixels, pens, flip_x, flip_y, placed, area, mask] = chunk;
    const int width = placed.width(), height = placed.height();
    const i64 x_step = i64{gfx->width} * SCALE_ONE / width;
    const i64 y_step = i64{gfx->height} * SCALE_ONE / height;
    const int from = area.min_x - area_.min_x, to = area.max_x - area_.min_x;
    bool drawn = false;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        u64* const open = open_row(y);
        const int line = y - placed.min_y;
        const i64 row = ((flip_y ? height - 1 - line : line) * y_step) >> 16;
        const u8* const values = pixels + row * gfx->row_stride;
        Pixel* const target = bitmap_->row<Pixel>(y);
        u8* const bytes = priority_map->row<u8>(y);
        for (int word = from / 64; word <= to / 64; ++word) {
            for (u64 left = open[word] & word_part(word, from, to); left; left &= left - 1) {
                const int bit_number = std::countr_zero(left);
                const int x = area_.min_x + word * 64 + bit_number;
                const int p = x - placed.min_x;
                const u8 value = values[((flip_x ? width - 1 - p : p) * x_step) >> 16];
                if (value == 0) continue;
                if (!bit(mask, bytes[x])) target[x] = Pixel(pens[value]);
                bytes[x] = sprite_drawn;
                open[word] &= ~(u64{1} << bit_number);
                drawn = true;
            }
        }
    }
    return drawn;
}

namespace {

// Row `offset` of each of a row of chunks' elements 16 pixels across, side by side.
template <int Across = 0>
void lay_rows(u8* line, const u8* const* elements, size_t offset, int across = Across) {
    for (int i = 0; i < (Across ? Across : across); ++i) {
        std::memcpy(line + 16 * i, elements[i] + offset, 16);
    }
}

}  // namespace

// The pixels still open in a sprite's area, each from its chunk's element as `draw_open` of a
// chunk reads it. A blank element (pen 0 throughout) stands for a chunk not drawn. The area is
// walked in windows of up to 64 of its columns, whose open bits on a line are gathered into one
// word from the one or two words that hold them, so that a line costs a few steps besides its
// pixels; a window whose pixels are all drawn is passed over from that word alone. Where any is
// open, the line's rows of its row's elements are first laid side by side, so that each pixel
// finds its value with one look-up. What the walk reads of the grid is held in locals, since the
// stores to the priority map's bytes could otherwise change it, for all the compiler knows.
template <typename Pixel, bool Screened>
void ChunkPainter::draw_open(const OpenGrid& grid) {
    const Rectangle area = grid.area;
    const u32 mask = grid.mask;
    const u32* const pens = grid.pens;
    const int across = grid.across, width = grid.element_width;
    const size_t row_stride = size_t(grid.row_stride);
    const std::ptrdiff_t code_stride = priority_map->row_pixels;
    const std::ptrdiff_t pixel_stride = bitmap_->row_pixels;
    const int words = words_;
    std::array<u8, ChunkGrid::most_across * 256> line;
    for (int x0 = area.min_x; x0 <= area.max_x; x0 += 64) {
        // The window's columns: bit n of its word is pixel x0 + n of a line, which lies in the
        // line's word `word` at bit `shift` + n, or in the next word. The next word may be the next
        // line's, or the one past the lines, whose bits lie beyond the window's columns.
        const int count = std::min(area.max_x - x0 + 1, 64);
        const u64 columns_open = count < 64 ? (u64{1} << count) - 1 : ~u64{0};
        const int from = x0 - area_.min_x;
        const int word = from / 64, shift = from % 64;
        const u16* const places = grid.place.data() + (x0 - grid.left);
        for (int j = 0; j < grid.down; ++j) {
            const ChunkSpan rows = grid.rows[size_t(j)];
            const int top = std::max(rows.start, area.min_y);
            const int bottom = std::min(rows.start + rows.length - 1, area.max_y);
            if (top > bottom) continue;
            const u8* const* const elements = &grid.elements[size_t(j) * ChunkGrid::most_across];
            // Each line's row of the elements, in 16 bits of fraction, from the far end of the row
            // of chunks where it is upside down.
            const i64 step = grid.steps[size_t(j)];
            const int first = top - rows.start;
            i64 fraction = (grid.flip_y ? rows.length - 1 - first : first) * step;
            const i64 line_step = grid.flip_y ? -step : step;
            u64* open = open_row(top);
            u8* codes = priority_map->row<u8>(top) + x0;
            Pixel* pixels = bitmap_->row<Pixel>(top) + x0;
            for (int y = top; y <= bottom; ++y, fraction += line_step, open += words,
                     codes += code_stride, pixels += pixel_stride) {
                const u64 shown =
                    (open[word] >> shift | open[word + 1] << (63 - shift) << 1) & columns_open;
                if (!shown) continue;
                const size_t offset = size_t(fraction >> 16) * row_stride;
                // The boards' grids are mostly four or eight elements of 16 across, whose rows
                // are laid without a count to step.
                if (width == 16 && across == 4) {
                    lay_rows<4>(line.data(), elements, offset);
                } else if (width == 16 && across == 8) {
                    lay_rows<8>(line.data(), elements, offset);
                } else if (width == 16) {
                    lay_rows(line.data(), elements, offset, across);
                } else {
                    for (int i = 0; i < across; ++i) {
                        std::memcpy(line.data() + i * width, elements[i] + offset, size_t(width));
                    }
                }
                u64 holes = 0;  // pen 0, which leaves a pixel open
                // Open pixels come mostly in runs side by side, each walked straight along.
                for (u64 bits = shown; bits;) {
                    // The lowest bit added to the run carries to the first bit past it.
                    const u64 past = bits + (bits & (0 - bits));
                    const int first = std::countr_zero(bits);
                    const int end = std::countr_zero(past);  // 64 where the run ends the word
                    bits &= past;
                    for (int n = first; n < end; ++n) {
                        const u8 value = line[places[n]];
                        if (value == 0) {
                            holes |= u64{1} << n;
                            continue;
                        }
                        if (!Screened || !bit(mask, codes[n])) pixels[n] = Pixel(pens[value]);
                        codes[n] = sprite_drawn;
                    }
                }
                const u64 done = shown & ~holes;
                open[word] &= ~(done << shift);
                open[word + 1] &= ~(done >> (63 - shift) >> 1);
            }
        }
    }
}

void log_invalid_chunks(u32 sprite, u32 count) {
    if (count) error_log_printf("Sprite number %04x had %02x invalid chunks\n", sprite, count);
}

}  // namespace vesk
