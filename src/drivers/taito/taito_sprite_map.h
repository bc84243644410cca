// Taito's sprites built from a sprite map: an entry of sprite RAM names a block of chunk codes in
// a map (a ROM on most boards, RAM on some), and the chunks are drawn zoomed so that they tile the
// sprite's rectangle without gaps. The Z system, Operation Thunderbolt, Top Speed, World Grand
// Prix and the 68EC020 gun and driving boards each have their own entry format on this scheme.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <vector>

#include "drivers/driver.h"

namespace vesk {

// Where chunk `index` of `count` chunks across a zoomed size of `size` pixels starts, and how
// many pixels it covers: the integer split leaves no gaps between neighbours.
struct ChunkSpan {
    int start;
    int length;
};
constexpr ChunkSpan chunk_span(int origin, int size, int index, int count) {
    const int from = index * size / count;
    return {origin + from, (index + 1) * size / count - from};
}

// The spans of all the chunks of one row or column of a grid, worked out once for a sprite.
template <int Most>
struct ChunkSpans {
    std::array<ChunkSpan, Most> spans{};
    constexpr ChunkSpans(int origin, int size, int count) {
        // Each chunk ends where the next starts. Grids are mostly a power of two of chunks
        // across, which divides a size that is not negative by a shift.
        const bool by_shift = size >= 0 && count > 0 && (count & (count - 1)) == 0;
        const int shift = std::countr_zero(unsigned(count));
        const auto edge = [&](int index) {
            return by_shift ? index * size >> shift : index * size / count;
        };
        for (int index = 0, from = 0; index < count && index < Most; ++index) {
            const int to = edge(index + 1);
            spans[size_t(index)] = {origin + from, to - from};
            from = to;
        }
    }
    constexpr ChunkSpan operator[](int index) const { return spans[size_t(index)]; }
};

// A sprite's grid of chunks, `across` by `down` of them, tiling its `width` by `height` pixels at
// `x`, `y`.
struct ChunkGrid {
    static constexpr int most_across = 8, most_down = 16;

    constexpr ChunkGrid(int x, int y, int width, int height, int across, int down)
        : x(x),
          y(y),
          width(width),
          height(height),
          across(std::clamp(across, 0, most_across)),
          down(std::clamp(down, 0, most_down)),
          columns(x, width, this->across),
          rows(y, height, this->down) {}

    int x, y, width, height;
    int across, down;
    ChunkSpans<most_across> columns;
    ChunkSpans<most_down> rows;
};

// Whether a chunk drawn at exactly its span's size has a pixel within the clip.
inline bool chunk_reaches(const Rectangle* clip, ChunkSpan across, ChunkSpan down) {
    if (across.length <= 0 || down.length <= 0) return false;
    return !clip || !clip->intersect({across.start, across.start + across.length - 1, down.start,
                                      down.start + down.length - 1})
                         .empty();
}

// Whether sprites drawn before cover all of a sprite's rectangle within the clip, so that its
// chunks, drawn with pen 0 transparent, would change nothing.
inline bool chunks_hidden(Bitmap* bitmap, const Rectangle* clip, const Rectangle& sprite) {
    return pdrawgfx_area_covered(bitmap, sprite, clip);
}

// Word `index` of a sprite map loaded high byte first, wrapping round the map.
inline u16 sprite_map_word(std::span<const u8> map, u32 index) {
    if (map.size() < 2) return 0;
    const size_t bytes = map.size() & ~size_t{1};
    size_t at = size_t{index} * 2;
    if (at >= bytes) at %= bytes;
    return u16(map[at] << 8 | map[at + 1]);
}

// Words `index` on of a sprite map, as many as `words` holds, each as `sprite_map_word` reads
// it: straight from the map where they lie within it.
inline void sprite_map_words(std::span<const u8> map, u32 index, std::span<u16> words) {
    if (size_t{index} + words.size() <= map.size() / 2) {
        const u8* const from = map.data() + size_t{index} * 2;
        for (size_t k = 0; k < words.size(); ++k) {
            words[k] = u16(from[2 * k] << 8 | from[2 * k + 1]);
        }
        return;
    }
    for (size_t k = 0; k < words.size(); ++k) words[k] = sprite_map_word(map, index + u32(k));
}

// Draws one frame's chunks as `pdrawgfxzoom` does at exactly their spans' sizes, pen 0
// transparent, over the priority map with `primask` and under what sprites drew before.
//
// A sprite's pixel leaves 31 in its priority byte, and a pixel over 31 changes nothing. Where the
// clip's priority bytes all lie below 32 and the screen is neither turned nor upside down, the
// painter keeps a bit for each pixel of the clip that may still be open, cleared as it leaves 31
// there: a sprite under sprites is then found from a few words a line, and a chunk looks only at
// the pixels still open. Elsewhere it hands each chunk to the shared drawing.
//
// `closed` names codes of the priority map that every chunk's mask of this frame holds, such as
// those of a layer drawn in front of all sprites. No chunk can change a pixel marked with one,
// nor can its mark of 31 there hold off any later chunk, so those pixels are closed from the
// start and keep their codes.
class ChunkPainter {
public:
    ChunkPainter(Bitmap* bitmap, const Rectangle* clip, u32 closed = 0);

    // Whether sprites drawn before cover all of a sprite, or of a part of one, within the clip, so
    // that its chunks there would change nothing. An area found open is remembered, so that a
    // grid drawn over it straight after need not look again.
    bool hidden(const Rectangle& sprite);
    bool reaches(ChunkSpan across, ChunkSpan down) const {
        return chunk_reaches(clip_, across, down);
    }
    // The same of a row of a sprite that reaches the clip across, from its lines alone.
    bool reaches_lines(ChunkSpan down) const {
        return down.length > 0 &&
               (!clip_ || (down.start <= clip_->max_y && down.start + down.length > clip_->min_y));
    }

    void draw(const GraphicsElement* gfx, u32 code, u32 colour, bool flip_x, bool flip_y,
              ChunkSpan across, ChunkSpan down, u32 primask);

    // A whole sprite, as `draw` would draw each of its chunks: `codes` holds a row of the grid's
    // codes for each of its rows, as they lie on the screen, `no_chunk` where none is drawn.
    static constexpr u32 no_chunk = ~0u;
    void draw_grid(const GraphicsElement* gfx, std::span<const u32> codes, const ChunkGrid& grid,
                   u32 colour, bool flip_x, bool flip_y, u32 primask);

private:
    // A chunk with pixels still open.
    struct OpenChunk {
        const GraphicsElement* gfx;
        const u8* pixels;
        const u32* pens;
        bool flip_x;  // on the bitmap
        bool flip_y;
        Rectangle placed;
        Rectangle area;  // within the clip
        u32 mask;
    };

    // A sprite with pixels still open: its rows of chunks and their elements, and for each pixel
    // across the sprite, where it reads a line of its row's elements laid side by side.
    struct OpenGrid {
        const u32* pens;
        Rectangle area;  // within the clip
        int left;        // the sprite's first column on the bitmap
        u32 mask;
        // Each row's elements, `most_across` a row.
        std::array<const u8*, ChunkGrid::most_across * ChunkGrid::most_down> elements;
        int across;
        int element_width;
        std::array<u16, 256> place;  // of each column of the sprite: chunk, then column in it
        // Each row of chunks on the bitmap, and its step down its elements, 16 bits of fraction.
        std::array<ChunkSpan, ChunkGrid::most_down> rows;
        std::array<u32, ChunkGrid::most_down> steps;
        int down;
        bool flip_y;
        int row_stride;
    };

    template <typename Pixel>
    bool draw_open(const OpenChunk& chunk);
    template <typename Pixel, bool Screened>
    void draw_open(const OpenGrid& grid);
    bool direct_for(const GraphicsElement* gfx, u32& colour) const;
    bool any_open(const Rectangle& area) const;
    void refresh_bands(const Rectangle& area);
    u64* open_row(int y) { return open_.data() + size_t(y - area_.min_y) * size_t(words_); }
    const u64* open_row(int y) const {
        return open_.data() + size_t(y - area_.min_y) * size_t(words_);
    }
    // The band of the line.
    u64* band(int y) {
        return bands_.data() + size_t((y - area_.min_y) / band_lines) * size_t(words_);
    }
    const u64* band(int y) const {
        return bands_.data() + size_t((y - area_.min_y) / band_lines) * size_t(words_);
    }

    static constexpr int band_lines = 8;

    Bitmap* bitmap_;
    const Rectangle* clip_;
    bool direct_ = false;
    bool mirrored_ = false;
    Rectangle area_{};        // the clip on the bitmap
    int words_ = 0;           // of a line's bits
    std::vector<u64> open_;   // a bit for each pixel of the clip that may still be open
    std::vector<u64> bands_;  // for each band of eight lines, at least the bits its lines hold
    Rectangle found_open_{0, -1, 0, -1};  // on the bitmap, with pixels open; none after a draw
    // The codes that a pixel still marked open may hold: those that neither sprites nor `closed`
    // hold, and 31 once the shared drawing has drawn a chunk, since it leaves the marks as they
    // stand.
    u32 open_codes_ = 0;
};

void log_invalid_chunks(u32 sprite, u32 count);

// --- Graphics -----------------------------------------------------------------------------------

// Sprite chunks of 16x8 and 16x16: four planes in the bytes of 32-bit groups, the left half of a
// row in the second group.
inline constexpr GraphicsLayout taito_chunk_16x8_layout{
    .width = 16,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 8, 16, 24},
    .x_offset = {32, 33, 34, 35, 36, 37, 38, 39, 0, 1, 2, 3, 4, 5, 6, 7},
    .y_offset = steps(0, 8, 64),
    .element_increment = 512};

inline constexpr GraphicsLayout taito_chunk_16x16_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 8, 16, 24},
    .x_offset = {32, 33, 34, 35, 36, 37, 38, 39, 0, 1, 2, 3, 4, 5, 6, 7},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// The TC0480SCP's 16x16 background tiles.
inline constexpr GraphicsLayout taito_scp_tile_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

}  // namespace vesk
