// Every loop is one template over the pixel type and a rule. A rule says which pixel values are
// transparent and what the others make of the pixel under them.
#include "video/blit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "base/bits.h"

namespace vesk {
namespace {

// --- Which pixels are left out -------------------------------------------------------------------

struct NoPen {
    bool operator()(u8) const { return false; }
};

struct OnePen {
    u32 pen;
    bool operator()(u8 value) const { return value == pen; }
};

struct PenMask {
    u32 mask;
    bool operator()(u8 value) const { return mask >> value % 32 & 1; }
};

struct SkippedByTable {
    u32 pen;
    const u8* modes;
    bool operator()(u8 value) const {
        return value == pen || (modes[value] != PENMODE_NORMAL && modes[value] != PENMODE_SHADOW);
    }
};

// --- What the others draw ------------------------------------------------------------------------

struct Remapped {
    const u32* pens;
    u32 operator()(u8 value, u32 /*under*/) const { return pens[value]; }
};

struct Raw {
    u32 base;
    u32 operator()(u8 value, u32 /*under*/) const { return base + value; }
};

struct Ored {
    u32 base;
    u32 operator()(u8 value, u32 under) const { return under | (base + value); }
};

template <typename Pixel>
struct Translucent {
    const u32* pens;
    u32 operator()(u8 value, u32 under) const { return alpha_blend<Pixel>(pens[value], under); }
};

template <typename Pixel>
struct OneTranslucent {
    const u32* pens;
    u32 alpha_pen;
    u32 operator()(u8 value, u32 under) const {
        return value == alpha_pen ? alpha_blend<Pixel>(pens[value], under) : pens[value];
    }
};

template <typename Ink>
struct Shadowing {
    Ink ink;
    const u8* modes;
    bool is_shadow(u8 value) const { return modes[value] == PENMODE_SHADOW; }
    u32 operator()(u8 value, u32 under) const {
        return is_shadow(value) ? shadow_of(under) : ink(value, under);
    }
};

// --- Which priority codes hide a pixel ----------------------------------------------------------

struct OneMask {
    u32 mask;
    u32 operator()(u8) const { return mask; }
};

struct MaskByPen {
    u32 first;
    u32 second;
    u32 second_pens;
    u32 operator()(u8 value) const { return keep_if(!bit(second_pens, value % 32), first, second); }
};

template <typename Ink>
bool is_shadow(const Ink&, u8) {
    return false;
}

template <typename Ink>
bool is_shadow(const Shadowing<Ink>& ink, u8 value) {
    return ink.is_shadow(value);
}

// --- The loops -----------------------------------------------------------------------------------

// Inks whose pen depends on the pixel value alone.
template <typename Ink>
constexpr bool inks_by_value = std::is_same_v<Ink, Remapped> || std::is_same_v<Ink, Raw>;

// What a pixel value draws where there is no priority map: its pen, over the bits of the pixel
// under it that it keeps (all of them where it is transparent, and then its pen is 0).
struct ValueInk {
    u32 pen;
    u32 kept;
};

std::array<ValueInk, 256> value_inks;

// A table of the values pays where the element has more pixels than values, and some of them are
// transparent.
template <typename Test, typename Ink>
bool settle_value_inks(const Blit& job, Test is_transparent, Ink ink) {
    if (!inks_by_value<Ink> || std::is_same_v<Test, NoPen> ||
        i64{job.area.width()} * job.area.height() < 2 * job.value_count) {
        return false;
    }
    for (int value = 0; value < job.value_count; ++value) {
        const bool transparent = is_transparent(u8(value));
        value_inks[size_t(value)] = {transparent ? 0 : ink(u8(value), 0), transparent ? ~0u : 0};
    }
    return true;
}

template <typename Pixel>
void draw_plain_by_value(const Blit& job) {
    const ValueInk* __restrict const inks = value_inks.data();
    const Rectangle area = job.area;
    const int width = area.width();
    const BlitSource source = job.source;
    for (int y = 0; y < area.height(); ++y) {
        const u8* __restrict const values = source.first + y * source.y_step;
        Pixel* __restrict const pixels = job.dest->row<Pixel>(area.min_y + y) + area.min_x;
#pragma GCC unroll 4
        for (int x = 0; x < width; ++x) {
            const ValueInk& drawn = inks[values[x * source.x_step]];
            pixels[x] = Pixel((pixels[x] & drawn.kept) | drawn.pen);
        }
    }
}

// The first pen of an element whose pens run on one from the next, as a palette's colours do:
// each pixel's pen is then its value added to it, and `first` is set. The transparent value's
// pen is not looked at. Every drawn element asks this of its colour's pens, most of them sixteen:
// they are compared four at a time, and the first sixteen that break the run end the search, as a
// pen found out of step would.
bool pens_run_on(const Blit& job, OnePen transparent, Remapped ink, u32& first) {
    using PenWords = u32 __attribute__((vector_size(16)));
    const int count = job.value_count;
    const int lead = transparent.pen == 0 ? 1 : 0;  // the first value that is drawn
    if (lead >= count) return true;
    const u32 base = ink.pens[lead] - u32(lead);
    int value = 0;
    for (; value + 16 <= count; value += 16) {
        PenWords differ{};
#pragma GCC unroll 4
        for (int four = value; four < value + 16; four += 4) {
            PenWords pens;
            std::memcpy(&pens, ink.pens + four, sizeof pens);
            const PenWords values = PenWords{0, 1, 2, 3} + u32(four);
            differ |= (pens - values - base) & PenWords(values != transparent.pen);
        }
        if ((differ[0] | differ[1] | differ[2] | differ[3]) != 0) return false;
    }
    for (; value < count; ++value) {
        if (u32(value) != transparent.pen && ink.pens[value] - u32(value) != base) return false;
    }
    first = base;
    return true;
}

bool pens_run_on(const Blit&, OnePen, Raw ink, u32& first) {
    first = ink.base;
    return true;
}

template <typename Test, typename Ink>
bool pens_run_on(const Blit&, Test, Ink, u32&) {
    return false;
}

// Eight pixels of 16 bits, and their values, in a register of the host.
using ByteLanes = u8 __attribute__((vector_size(16)));
using PenLanes = u16 __attribute__((vector_size(16)));
using CodeLanes = i8 __attribute__((vector_size(16)));  // priority codes, all below 32

// Eight of the lanes, the lower eight or the upper, each widened to 16 bits.
PenLanes widen(ByteLanes bytes, int upper) {
    const ByteLanes zero{};
    if (upper) {
        return PenLanes(__builtin_shufflevector(bytes, zero, 8, 16, 9, 17, 10, 18, 11, 19, 12, 20,
                                                13, 21, 14, 22, 15, 23));
    }
    return PenLanes(__builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21,
                                            6, 22, 7, 23));
}

// The eight values from `values` on, each widened to 16 bits.
PenLanes widen(u64 values) {
    using WordLanes = u64 __attribute__((vector_size(16)));
    return widen(ByteLanes(WordLanes{values, 0}), 0);
}

// Eight of the lanes, each doubled into 16 bits, so that a lane of all ones stays so.
PenLanes spread(ByteLanes bytes, int upper) {
    if (upper) {
        return PenLanes(__builtin_shufflevector(bytes, bytes, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
                                                13, 13, 14, 14, 15, 15));
    }
    return PenLanes(
        __builtin_shufflevector(bytes, bytes, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7));
}

// Each pixel of a row but the transparent one draws its value added to the first pen. Where the row
// runs along the element or back along it, as it does unzoomed, eight pixels are drawn at a time.
template <typename Pixel>
void draw_row_run_on(const u8* values, std::ptrdiff_t step, Pixel* pixels, int width,
                     u8 transparent, u32 first) {
    int x = 0;
    if constexpr (sizeof(Pixel) == 2) {
        if (step == 1 || step == -1) {
            for (; x + 8 <= width; x += 8) {
                u64 eight;
                std::memcpy(&eight, step == 1 ? values + x : values - x - 7, sizeof eight);
                const PenLanes value = widen(step == 1 ? eight : __builtin_bswap64(eight));
                PenLanes under;
                std::memcpy(&under, pixels + x, sizeof under);
                const PenLanes clear = PenLanes(value == u16(transparent));
                const PenLanes drawn = (under & clear) | ((value + u16(first)) & ~clear);
                std::memcpy(pixels + x, &drawn, sizeof drawn);
            }
        }
    }
    for (; x < width; ++x) {
        const u8 value = values[x * step];
        if (value != transparent) pixels[x] = Pixel(first + value);
    }
}

template <typename Pixel>
void draw_plain_run_on(const Blit& job, u8 transparent, u32 first) {
    const Rectangle area = job.area;
    const BlitSource source = job.source;
    for (int y = 0; y < area.height(); ++y) {
        draw_row_run_on(source.first + y * source.y_step, source.x_step,
                        job.dest->row<Pixel>(area.min_y + y) + area.min_x, area.width(),
                        transparent, first);
    }
}

template <typename Pixel, typename Test, typename Ink>
void draw_plain(const Blit& job, Test is_transparent, Ink ink) {
    if constexpr (std::is_same_v<Test, OnePen>) {
        u32 first = 0;
        if (is_transparent.pen <= 0xff && pens_run_on(job, is_transparent, ink, first)) {
            return draw_plain_run_on<Pixel>(job, u8(is_transparent.pen), first);
        }
    }
    if (settle_value_inks(job, is_transparent, ink)) return draw_plain_by_value<Pixel>(job);
    const Rectangle area = job.area;
    const int width = area.width();
    const BlitSource source = job.source;
    for (int y = 0; y < area.height(); ++y) {
        const u8* const values = source.first + y * source.y_step;
        Pixel* const pixels = job.dest->row<Pixel>(area.min_y + y) + area.min_x;
#pragma GCC unroll 4
        for (int x = 0; x < width; ++x) {
            const u8 value = values[x * source.x_step];
            const u32 under = pixels[x];
            pixels[x] = Pixel(keep_if(is_transparent(value), under, ink(value, under)));
        }
    }
}

// Whether any of the bytes has any of `bits`, read eight at a time.
bool any_byte_has(const u8* bytes, int count, u8 bits) {
    if (bits == 0) return false;
    const u64 pattern = 0x0101010101010101u * bits;
    int i = 0;
    for (u64 word; i + 8 <= count; i += 8) {
        std::memcpy(&word, bytes + i, sizeof word);
        if (word & pattern) return true;
    }
    for (; i < count; ++i) {
        if (bytes[i] & bits) return true;
    }
    return false;
}

template <typename Ink>
constexpr bool draws_shadows = false;

template <typename Ink>
constexpr bool draws_shadows<Shadowing<Ink>> = true;

// Whether the priority code hides every pen of the element.
bool hides_every_pen(OneMask mask, u8 code) { return bit(mask.mask, code); }
bool hides_every_pen(MaskByPen mask, u8 code) {
    return bit(mask.first, code) && bit(mask.second, code);
}

// Where sprites mark what they draw, those after them find most of the screen marked: a byte under
// which no pen shows, and which the pen's effect leaves as it is. Returns that byte in each lane of
// a word, or 0 where there is none.
template <typename Masks>
u64 unchanged_bytes(PriorityEffect effect, Masks mask) {
    const u8 byte = effect.set;
    const bool stays = hides_every_pen(mask, byte & PRIORITY_CODE) &&
                       u8((byte & effect.kept) | effect.set) == byte;
    return stays ? 0x0101010101010101u * byte : 0;
}

// Calls `draw` for each pixel of a row but those in runs of eight over `unchanged` bytes, which no
// pixel would change.
template <typename Draw>
[[gnu::always_inline]] inline void for_changed_pixels(const u8* bytes, int width, u64 unchanged,
                                                      Draw draw) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        if (unchanged) {
            u64 eight;
            std::memcpy(&eight, bytes + x, sizeof eight);
            if (eight == unchanged) continue;
        }
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) draw(x + i);
    }
    for (; x < width; ++x) draw(x);
}

// Where no byte under a row darkens and the ink draws no shadows, every pixel has the pen's effect
// and none is darkened. The effect is held apart from the bytes, which may alias anything.
template <typename Pixel, typename Test, typename Ink, typename Masks>
void draw_unshadowed_row(const u8* __restrict values, std::ptrdiff_t step, Pixel* __restrict pixels,
                         u8* __restrict bytes, int width, Test is_transparent, Ink ink, Masks mask,
                         PriorityEffect effect, u64 unchanged) {
    const u8 kept = effect.kept;
    const u8 set = effect.set;
    for_changed_pixels(bytes, width, unchanged, [&](int x) {
        const u8 value = values[x * step];
        const u32 under = pixels[x];
        const u8 byte = bytes[x];
        const bool transparent = is_transparent(value);
        const bool hidden = bit(mask(value), byte & PRIORITY_CODE);
        pixels[x] = Pixel(keep_if(transparent | hidden, under, ink(value, under)));
        bytes[x] = u8(keep_if(transparent, byte, (byte & kept) | set));
    });
}

// A row in which a pixel may be darkened, by its byte or by its pen.
template <typename Pixel, typename Test, typename Ink, typename Masks>
void draw_shadowed_row(const u8* values, std::ptrdiff_t step, Pixel* pixels, u8* bytes, int width,
                       Test is_transparent, Ink ink, Masks mask, const BlitPriority& priority) {
    for (int x = 0; x < width; ++x) {
        const u8 value = values[x * step];
        const u32 under = pixels[x];
        const u8 byte = bytes[x];
        const PriorityEffect effect = is_shadow(ink, value) ? priority.of_shadow : priority.of_pen;
        u32 pen = ink(value, under);
        if (byte & effect.darkened_by) pen = shadow_of(pen);

        const bool transparent = is_transparent(value);
        const bool hidden = bit(mask(value), byte & PRIORITY_CODE);
        pixels[x] = Pixel(keep_if(transparent | hidden, under, pen));
        bytes[x] = u8(keep_if(transparent, byte, (byte & effect.kept) | effect.set));
    }
}

// What a pixel value does where no byte darkens: its pen, the codes that hide it (all, if it is
// transparent), and what becomes of the byte under it.
struct alignas(16) ValueEffect {
    u32 pen;
    u32 hidden_by;
    u8 kept;
    u8 set;
    u8 darkened_by = 0;   // where an ink draws shadows: the bits of the byte that darken it
    bool shadow = false;  // and whether it darkens the pixel under it, in place of a pen
};

std::array<ValueEffect, 256> value_effects;

// The same as `draw_unshadowed_row`, from `value_effects`.
template <typename Pixel>
void draw_row_by_value(const u8* __restrict values, std::ptrdiff_t step, Pixel* __restrict pixels,
                       u8* __restrict bytes, int width, u64 unchanged) {
    const ValueEffect* __restrict const effects = value_effects.data();
    for_changed_pixels(bytes, width, unchanged, [&](int x) {
        const ValueEffect& effect = effects[values[x * step]];
        const u8 byte = bytes[x];
        pixels[x] =
            Pixel(keep_if(bit(effect.hidden_by, byte & PRIORITY_CODE), pixels[x], effect.pen));
        bytes[x] = u8((byte & effect.kept) | effect.set);
    });
}

// What `draw_row_run_on_priority` draws with: a row has one transparent value, the other values
// draw themselves added to the first pen, and one mask hides them all. Each is also held in every
// lane.
struct RunOn {
    u8 transparent;
    u32 first;
    u32 mask;
    PriorityEffect effect;
    u64 unchanged;  // as for `for_changed_pixels`

    // Each byte of the mask, lowest first, for a mask of more than two runs.
    std::array<ByteLanes, 4> mask_lanes{};
    // Where the mask's bits make at most two runs, the codes of each run lie above the first
    // bound and below the second; an empty run has none.
    bool in_runs = false;
    std::array<CodeLanes, 2> above{}, below{};
    ByteLanes transparent_lanes = ByteLanes{} + transparent;
    ByteLanes kept_lanes = ByteLanes{} + effect.kept;
    ByteLanes set_lanes = ByteLanes{} + effect.set;
    PenLanes first_lanes = PenLanes{} + u16(first);

    RunOn(u8 transparent_value, u32 first_pen, u32 hiding, PriorityEffect pen_effect, u64 same)
        : transparent(transparent_value),
          first(first_pen),
          mask(hiding),
          effect(pen_effect),
          unchanged(same) {
        // A run starts at each set bit whose lower neighbour is clear; there are no more than two
        // where clearing the lowest two leaves none.
        u32 starts = mask & ~(mask << 1);
        starts &= starts - 1;
        in_runs = (starts & (starts - 1)) == 0;
        if (!in_runs) {
            for (unsigned i = 0; i < 4; ++i) mask_lanes[i] += u8(mask >> 8 * i);
            return;
        }
        std::array<int, 2> first_codes{32, 32}, ends{0, 0};
        u64 rest = mask;
        for (size_t run = 0; run < 2 && rest; ++run) {
            first_codes[run] = std::countr_zero(rest);
            ends[run] = std::countr_one(rest >> first_codes[run]) + first_codes[run];
            rest &= ~0ull << ends[run];
        }
        for (size_t i = 0; i < 2; ++i) {
            above[i] += i8(first_codes[i] - 1);
            below[i] += i8(ends[i]);
        }
    }
};

// For each lane's priority code, of 0 to 31, whether the mask has that bit: whether the code lies
// in one of the mask's runs where it has no more than two, else the mask's byte that bits 3 and 4
// of the code pick, shifted down by its low three bits one bit of them at a time, since the host's
// vectors shift every lane by one count.
[[gnu::always_inline]] inline ByteLanes lanes_hidden_by(const RunOn& run, ByteLanes code) {
    if (run.in_runs) {
        const CodeLanes signed_code = CodeLanes(code);
        return ByteLanes(((signed_code > run.above[0]) & (signed_code < run.below[0])) |
                         ((signed_code > run.above[1]) & (signed_code < run.below[1])));
    }
    const ByteLanes upper = (code & 8) != 0 ? run.mask_lanes[3] : run.mask_lanes[2];
    const ByteLanes lower = (code & 8) != 0 ? run.mask_lanes[1] : run.mask_lanes[0];
    ByteLanes hides = (code & 16) != 0 ? upper : lower;
    hides = (code & 4) != 0 ? hides >> 4 : hides;
    hides = (code & 2) != 0 ? hides >> 2 : hides;
    hides = (code & 1) != 0 ? hides >> 1 : hides;
    return ByteLanes((hides & 1) != 0);
}

// Eight or sixteen pixels from `x` on, in the order drawn, running along the element or back.
template <int Count>
ByteLanes draw_order_values(const u8* values, std::ptrdiff_t step, int x) {
    using WordLanes = u64 __attribute__((vector_size(16)));
    u64 words[2] = {};
    if (step == 1) {
        std::memcpy(words, values + x, Count);
        return ByteLanes(WordLanes{words[0], words[1]});
    }
    std::memcpy(words, values - x - (Count - 1), Count);
    if (Count == 8) return ByteLanes(WordLanes{__builtin_bswap64(words[0]), 0});
    return ByteLanes(WordLanes{__builtin_bswap64(words[1]), __builtin_bswap64(words[0])});
}

// Eight or sixteen pixels and their bytes from `x` on, as `draw_row_by_value` draws them.
template <int Count>
[[gnu::always_inline]] inline void draw_run_on_lanes(const u8* __restrict values,
                                                     std::ptrdiff_t step, u16* __restrict pixels,
                                                     u8* __restrict bytes, int x,
                                                     const RunOn& run) {
    ByteLanes byte{};
    std::memcpy(&byte, bytes + x, Count);
    const ByteLanes value = draw_order_values<Count>(values, step, x);
    const ByteLanes clear = ByteLanes(value == run.transparent_lanes);
    const ByteLanes hidden = clear | lanes_hidden_by(run, byte & PRIORITY_CODE);
    const ByteLanes marked = (byte & clear) | (((byte & run.kept_lanes) | run.set_lanes) & ~clear);
    std::memcpy(bytes + x, &marked, Count);
    for (int half = 0; half < Count / 8; ++half) {
        u16* const eight = pixels + x + 8 * half;
        const PenLanes pen = widen(value, half) + run.first_lanes;
        const PenLanes hides = PenLanes(spread(hidden, half));
        PenLanes under;
        std::memcpy(&under, eight, sizeof under);
        const PenLanes drawn = (under & hides) | (pen & ~hides);
        std::memcpy(eight, &drawn, sizeof drawn);
    }
}

// Whether the `Count` bytes are all `run.unchanged`'s, so that no pixel over them would change.
template <int Count>
bool unchanged_lanes(const u8* bytes, const RunOn& run) {
    if (run.unchanged == 0) return false;
    u64 words[2] = {};
    std::memcpy(words, bytes, Count);
    return words[0] == run.unchanged && (Count == 8 || words[1] == run.unchanged);
}

// The same as `draw_row_by_value` for a row that `RunOn` describes. Where the row runs along the
// element or back along it, sixteen or eight pixels and their bytes are settled at a time.
[[gnu::always_inline]] inline void draw_row_run_on_priority(const u8* __restrict values,
                                                            std::ptrdiff_t step,
                                                            u16* __restrict pixels,
                                                            u8* __restrict bytes, int width,
                                                            const RunOn& run) {
    int x = 0;
    if (step == 1 || step == -1) {
        for (; x + 16 <= width; x += 16) {
            if (!unchanged_lanes<16>(bytes + x, run)) {
                draw_run_on_lanes<16>(values, step, pixels, bytes, x, run);
            }
        }
        if (x + 8 <= width) {
            if (!unchanged_lanes<8>(bytes + x, run)) {
                draw_run_on_lanes<8>(values, step, pixels, bytes, x, run);
            }
            x += 8;
        }
    }
    for (; x < width; ++x) {
        const u8 value = values[x * step];
        const u8 byte = bytes[x];
        const bool clear = value == run.transparent;
        const bool hidden = clear || bit(run.mask, byte & PRIORITY_CODE);
        pixels[x] = u16(keep_if(hidden, pixels[x], run.first + value));
        bytes[x] = u8(keep_if(clear, byte, (byte & run.effect.kept) | run.effect.set));
    }
}

// The rows of an element that `RunOn` describes, from the corner on by the pitches; a row over a
// byte that darkens goes to `shadowed`. A `Width` other than 0 is the rows' width, fixed so that
// a row is one run of lanes without a loop or a tail.
template <int Width, typename Shadowed>
[[gnu::always_inline]] inline void draw_rows_of_width(const RunOn& run, const BlitSource source,
                                                      u16* pixels, std::ptrdiff_t pixel_pitch,
                                                      u8* bytes, std::ptrdiff_t byte_pitch,
                                                      int width, int height, Shadowed shadowed) {
    const int row_width = Width != 0 ? Width : width;
    const u8* values = source.first;
    for (int y = 0; y < height;
         ++y, values += source.y_step, pixels += pixel_pitch, bytes += byte_pitch) {
        if (any_byte_has(bytes, row_width, run.effect.darkened_by)) {
            shadowed(values, pixels, bytes);
        } else {
            draw_row_run_on_priority(values, source.x_step, pixels, bytes, row_width, run);
        }
    }
}

// The rows of an element that `RunOn` describes. Apart, so that what the rows share stays in
// registers; rows of sixteen, the width of most sprites drawn whole, have a loop of their own.
template <typename Shadowed>
[[gnu::noinline]] void draw_rows_run_on_priority(const RunOn run, const BlitSource source,
                                                 u16* pixels, std::ptrdiff_t pixel_pitch, u8* bytes,
                                                 std::ptrdiff_t byte_pitch, int width, int height,
                                                 Shadowed shadowed) {
    if (width == 16) {
        return draw_rows_of_width<16>(run, source, pixels, pixel_pitch, bytes, byte_pitch, width,
                                      height, shadowed);
    }
    draw_rows_of_width<0>(run, source, pixels, pixel_pitch, bytes, byte_pitch, width, height,
                          shadowed);
}

// Whether `draw_row_run_on_priority` may serve an element: sixteen bits a pixel, one transparent
// value and one mask; its pens must run on as well.
template <typename Pixel, typename Test, typename Masks>
constexpr bool may_run_on =
    sizeof(Pixel) == 2 && std::is_same_v<Test, OnePen>&& std::is_same_v<Masks, OneMask>;

template <typename Pixel, typename Test, typename Ink, typename Masks>
bool runs_on_under_priority(const Blit& job, Test is_transparent, Ink ink, u32& first) {
    if constexpr (may_run_on<Pixel, Test, Masks>) {
        return is_transparent.pen <= 0xff && pens_run_on(job, is_transparent, ink, first);
    }
    return false;
}

// The same as `draw_shadowed_row` for an ink that draws shadows and pens by value alone, from
// `value_effects`: a shadow's pen is the pixel under it darkened, and either pen is darkened where
// its effect's bits are in the byte.
template <typename Pixel>
void draw_shadowed_row_by_value(const u8* __restrict values, std::ptrdiff_t step,
                                Pixel* __restrict pixels, u8* __restrict bytes, int width) {
    const ValueEffect* __restrict const effects = value_effects.data();
    for (int x = 0; x < width; ++x) {
        const ValueEffect& effect = effects[values[x * step]];
        const u32 under = pixels[x];
        const u8 byte = bytes[x];
        u32 pen = effect.shadow ? shadow_of(under) : effect.pen;
        if (byte & effect.darkened_by) pen = shadow_of(pen);
        pixels[x] = Pixel(keep_if(bit(effect.hidden_by, byte & PRIORITY_CODE), under, pen));
        bytes[x] = u8((byte & effect.kept) | effect.set);
    }
}

// Inks that draw shadows and otherwise a pen by the pixel value alone.
template <typename Ink>
constexpr bool shadows_by_value = false;

template <typename Ink>
constexpr bool shadows_by_value<Shadowing<Ink>> = inks_by_value<Ink>;

// A table of the values pays where the element has more pixels than values. A transparent value
// hides its pen everywhere and leaves its byte as it is.
template <typename Test, typename Ink, typename Masks>
bool settle_value_effects(const Blit& job, Test is_transparent, Ink ink, Masks mask) {
    if (!(inks_by_value<Ink> || shadows_by_value<Ink>) ||
        i64{job.area.width()} * job.area.height() < 2 * job.value_count) {
        return false;
    }
    for (int value = 0; value < job.value_count; ++value) {
        const bool transparent = is_transparent(u8(value));
        const bool shadow = is_shadow(ink, u8(value));
        const PriorityEffect effect = shadow ? job.priority.of_shadow : job.priority.of_pen;
        value_effects[size_t(value)] = {shadow ? 0 : ink(u8(value), 0),
                                        transparent ? ~0u : mask(u8(value)),
                                        transparent ? u8(0xff) : effect.kept,
                                        transparent ? u8(0) : effect.set,
                                        effect.darkened_by,
                                        shadow};
    }
    return true;
}

template <typename Pixel, typename Test, typename Ink, typename Masks>
void draw_with_priority(const Blit& job, Test is_transparent, Ink ink, Masks mask) {
    const Rectangle area = job.area;
    const int width = area.width();
    const BlitSource source = job.source;
    const BlitPriority priority = job.priority;
    u32 first = 0;
    const bool run_on =
        runs_on_under_priority<Pixel, Test, Ink, Masks>(job, is_transparent, ink, first);
    const bool by_value = !run_on && settle_value_effects(job, is_transparent, ink, mask);
    const u64 unchanged = unchanged_bytes(priority.of_pen, mask);
    [[maybe_unused]] const auto run = [&] {
        if constexpr (may_run_on<Pixel, Test, Masks>) {
            return RunOn{u8(is_transparent.pen), first, mask.mask, priority.of_pen, unchanged};
        } else {
            return 0;
        }
    }();
    // The rows are walked from the corner by the pitches, held apart from the pixels and bytes.
    Pixel* const first_pixels = job.dest->row<Pixel>(area.min_y) + area.min_x;
    u8* const first_bytes = priority.map->row<u8>(area.min_y) + area.min_x;
    const std::ptrdiff_t pixel_pitch = job.dest->row_pixels;
    const std::ptrdiff_t byte_pitch = priority.map->row_pixels;
    if constexpr (may_run_on<Pixel, Test, Masks>) {
        if (run_on && !draws_shadows<Ink>) {
            return draw_rows_run_on_priority(
                run, source, first_pixels, pixel_pitch, first_bytes, byte_pitch, width,
                area.height(), [&](const u8* values, Pixel* pixels, u8* bytes) {
                    draw_shadowed_row(values, source.x_step, pixels, bytes, width, is_transparent,
                                      ink, mask, priority);
                });
        }
    }
    for (int y = 0; y < area.height(); ++y) {
        const u8* const values = source.first + y * source.y_step;
        Pixel* const pixels = first_pixels + y * pixel_pitch;
        u8* const bytes = first_bytes + y * byte_pitch;
        if (!draws_shadows<Ink> && !any_byte_has(bytes, width, priority.of_pen.darkened_by)) {
            if (by_value) {
                draw_row_by_value(values, source.x_step, pixels, bytes, width, unchanged);
            } else {
                draw_unshadowed_row(values, source.x_step, pixels, bytes, width, is_transparent,
                                    ink, mask, priority.of_pen, unchanged);
            }
            continue;
        }
        if (draws_shadows<Ink> && by_value) {
            draw_shadowed_row_by_value(values, source.x_step, pixels, bytes, width);
            continue;
        }
        draw_shadowed_row(values, source.x_step, pixels, bytes, width, is_transparent, ink, mask,
                          priority);
    }
}

template <typename Pixel>
void draw_in_mode(const Blit& job) {
    const BlitPriority& priority = job.priority;
    const auto draw = [&](auto is_transparent, auto ink) {
        if (!priority.map) return draw_plain<Pixel>(job, is_transparent, ink);
        if (priority.second_pens == 0) {
            return draw_with_priority<Pixel>(job, is_transparent, ink, OneMask{priority.mask});
        }
        draw_with_priority<Pixel>(
            job, is_transparent, ink,
            MaskByPen{priority.mask, priority.second_mask, priority.second_pens});
    };
    const OnePen one_pen{job.transparent};
    const PenMask pen_mask{job.transparent};
    const SkippedByTable by_table{job.transparent, job.pen_modes};
    const Remapped remapped{job.pens};
    const Raw raw{job.pen_base};

    switch (job.mode) {
    case DRAW_OPAQUE: return draw(NoPen{}, remapped);
    case DRAW_OPAQUE_RAW: return draw(NoPen{}, raw);
    case DRAW_PEN: return draw(one_pen, remapped);
    case DRAW_PEN_RAW: return draw(one_pen, raw);
    case DRAW_PENS: return draw(pen_mask, remapped);
    case DRAW_PENS_RAW: return draw(pen_mask, raw);
    case DRAW_PEN_TABLE: return draw(by_table, Shadowing<Remapped>{remapped, job.pen_modes});
    case DRAW_PEN_TABLE_RAW: return draw(by_table, Shadowing<Raw>{raw, job.pen_modes});
    case DRAW_BLEND_RAW: return draw(one_pen, Ored{job.pen_base});
    default: break;
    }

    // Eight bits hold no guns to blend.
    if constexpr (sizeof(Pixel) > 1) {
        if (job.mode == DRAW_ALPHA) draw(one_pen, Translucent<Pixel>{job.pens});
        if (job.mode == DRAW_ALPHA_ONE) {
            draw(one_pen, OneTranslucent<Pixel>{job.pens, job.alpha_pen});
        }
    }
}

// Whether all the bytes are `eight`'s, which holds the one byte in each lane.
bool all_bytes_are(const u8* bytes, int count, u64 eight) {
    int i = 0;
    for (u64 word; i + 8 <= count; i += 8) {
        std::memcpy(&word, bytes + i, sizeof word);
        if (word != eight) return false;
    }
    for (; i < count; ++i) {
        if (bytes[i] != u8(eight)) return false;
    }
    return true;
}

}  // namespace

bool blit_changes_nothing(const Blit& job) {
    const BlitPriority& priority = job.priority;
    // A shadow's pen marks its byte in its own way.
    if (!priority.map || job.mode == DRAW_PEN_TABLE || job.mode == DRAW_PEN_TABLE_RAW) return false;
    const u64 unchanged =
        priority.second_pens == 0
            ? unchanged_bytes(priority.of_pen, OneMask{priority.mask})
            : unchanged_bytes(priority.of_pen,
                              MaskByPen{priority.mask, priority.second_mask, priority.second_pens});
    if (unchanged == 0) return false;
    const Rectangle area = job.area;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        if (!all_bytes_are(priority.map->row<u8>(y) + area.min_x, area.width(), unchanged)) {
            return false;
        }
    }
    return true;
}

void blit(const Blit& job) {
    with_pixel_type(job.dest->depth, [&]<typename Pixel>(Pixel) { draw_in_mode<Pixel>(job); });
}

}  // namespace vesk
