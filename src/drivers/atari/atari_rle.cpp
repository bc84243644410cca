// The Atari Games run-length motion objects.
#include "drivers/atari/atari_rle.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "drivers/driver.h"

namespace vesk {

// Prepares, sorts and draws the objects through one file-local state, rle. atarirle_init turns the
// board's field masks into shifts, finds how many headers the ROM has and measures the objects, so
// that drawing needs just their size, run table and data position. The write handlers keep a
// private copy of the entries in step with the driver's RAM, and atarirle_render reads that copy.
// It hands the sorted entries to draw_object, which works out the scaled rectangle and calls
// draw_row to unpack a row of runs. Until init has succeeded, rendering does nothing and writes
// reach just the driver's RAM.
MappedRam<u16> atarirle_0_spriteram;
MappedRam<u32> atarirle_0_spriteram32;

namespace {

constexpr int max_rows = 1024;

struct Run {
    u8 length = 0;
    u8 pen = 0;
};
using RunTable = std::array<Run, 256>;

// Formats 0-7 in five tables: the code's pen in its low bits, its run length above.
constexpr RunTable make_table(int pen_bits, bool zero_nibble_is_blank) {
    RunTable table{};
    for (int code = 0; code < 256; ++code) {
        // Under the blank rule a code with a low nibble of 0 is transparent and its whole high
        // nibble is the length: with 5 pen bits 0x30 is 4 blank pixels, where the plain table
        // reads it as 2 pixels of pen 16.
        if (zero_nibble_is_blank && (code & 0x0f) == 0) {
            table[size_t(code)] = {u8((code >> 4) + 1), 0};
        } else {
            table[size_t(code)] = {u8((code >> pen_bits) + 1), u8(code & ((1 << pen_bits) - 1))};
        }
    }
    return table;
}

constexpr RunTable format_tables[] = {
    make_table(4, false), make_table(5, true),  make_table(5, false),
    make_table(6, true),  make_table(6, false),
};
constexpr int table_of_format[8] = {0, 1, 2, 2, 3, 4, 3, 4};

struct Field {
    int word = 0;
    int shift = 0;
    u16 mask = 0;

    u16 of(const u16* entry) const { return u16((entry[word] >> shift) & mask); }
    // How many values the field can hold, a power of 2: 512 for a mask of 0x1ff, and 1 for an
    // absent field.
    int range() const { return 1 << std::bit_width(u32(mask)); }
};

// Takes the first word that has a mask and moves the mask down to bit 0: 0xff80 becomes shift 7,
// mask 0x1ff. A field without a mask reads as 0, so a board with no flip field never flips, but
// one with no scale or order field draws nothing.
Field decode(const AtariRleField& field) {
    for (int word = 0; word < 8; ++word) {
        if (const u16 mask = field.mask[word]) {
            const int shift = std::countr_zero(mask);
            return {word, shift, u16(mask >> shift)};
        }
    }
    return {};
}

struct ObjectInfo {
    int width = 0, height = 0;
    int x_offset = 0, y_offset = 0;
    const RunTable* table = nullptr;
    u32 data = 0;  // in words from the region's start; 0 for an object never drawn
};

struct RunLengthObjects {
    bool initialized = false;
    std::span<u8> rom;
    u32 rom_words = 0;
    Field code, color, x, y, scale, hflip, order;
    u32 entry_count = 0;
    u32 palette_base = 0;
    int xscroll = 0, yscroll = 0;
    Rectangle clip;
    std::vector<ObjectInfo> objects;
    // Its address is registered for state saving, so it must not be resized after init.
    std::vector<u16> spriteram;  // entries x 8 words
} rle;

// Past the end the ROM reads as 0, which as a row count also ends an object.
u16 rom_word(u32 index) {
    if (index >= rle.rom_words) return 0;
    u16 word;
    std::memcpy(&word, &rle.rom[size_t(index) * 2], 2);
    return word;
}

void set_rom_word(u32 index, u16 word) {
    if (index < rle.rom_words) std::memcpy(&rle.rom[size_t(index) * 2], &word, 2);
}

// The row counts are stored plainly or complemented.
u16 row_count(u32 index) {
    const u16 count = rom_word(index);
    return bit(count, 15) ? u16(~count) : count;
}

// A header is x offset, y offset, a word with the format in bits 8-10, and the data position,
// whose top 8 bits are that word's low byte. Each row is a count and then that many words of two
// codes; a count of 0 ends the object. Its width is that of the widest row.
void prescan(ObjectInfo& info, u32 number) {
    const u32 header = number * 4;
    const u32 data = u32(bits(rom_word(header + 2), 0, 8)) << 16 | rom_word(header + 3);
    if (data < header || data >= rle.rom_words) return;
    info.x_offset = i16(rom_word(header));
    info.y_offset = i16(rom_word(header + 1));
    info.table = &format_tables[table_of_format[bits(rom_word(header + 2), 8, 3)]];
    info.data = data;
    u32 at = data;
    for (int row = 0; row < max_rows && at < rle.rom_words; ++row) {
        const u16 count = row_count(at);
        // The drawing code reads counts raw, so it depends on this step. A plain count has bit 15
        // clear and is left alone when another object shares the data: 0xfffb becomes 4 and stays
        // 4.
        set_rom_word(at, count);
        if (count == 0) break;
        int width = 0;
        for (u32 i = 1; i <= count; ++i) {
            const u16 codes = rom_word(at + i);
            width += (*info.table)[codes & 0xff].length + (*info.table)[codes >> 8].length;
        }
        info.width = std::max(info.width, width);
        ++info.height;
        at += count + 1u;
    }
}

// A position field as a signed number of its width.
int signed_place(u16 field, int scroll, int range) {
    // The range must be a power of 2. With 512, field 5 and scroll 10 give 507, whose top bit is
    // set, so the result is -5.
    int value = int((u32(field) - u32(scroll)) & u32(range - 1));
    if (value & (range >> 1)) value -= range;
    return value;
}

// Steps through the row in 16.16 fixed point, starting half a step in to sample at pixel centres.
// Runs can only be decoded from the left, so pixels outside the clip are stepped over, not
// skipped, and a flip mirrors the screen position instead of the source. A row narrower than the
// object leaves the rest of the line untouched.
void draw_row(Bitmap* bitmap, const ObjectInfo& info, u32 at, int y, int left, int w, int dx,
              bool hflip, const Rectangle& clip, std::span<const u32> pens) {
    const u16 count = rom_word(at);
    u16* const row = bitmap->row<u16>(y);
    u32 code_index = 0;
    u32 run_end = 0;
    u8 pen = 0;
    u32 source = u32(dx / 2);
    for (int px = 0; px < w; ++px, source += u32(dx)) {
        while (source >= run_end) {
            if (code_index >= 2u * count) return;
            const u16 codes = rom_word(at + 1 + code_index / 2);
            const Run run = (*info.table)[code_index & 1 ? codes >> 8 : codes & 0xff];
            ++code_index;
            run_end += u32(run.length) << 16;
            pen = run.pen;
        }
        const int x = hflip ? left + w - 1 - px : left + px;
        if (pen != 0 && x >= clip.min_x && x <= clip.max_x) row[x] = u16(pens[pen % pens.size()]);
    }
}

void draw_object(Bitmap* bitmap, const ObjectInfo& info, u32 color, int x, int y, int scale,
                 bool hflip, const Rectangle& clip) {
    if (!info.data || info.width == 0 || info.height == 0) return;
    if (bitmap->depth != 16 && bitmap->depth != 15) {
        error_log_printf("Unsupported bitmap depth = %d\n", bitmap->depth);
        return;
    }
    // With the first pen inside the table the span below has at least one pen, which draw_row
    // needs for its modulo.
    const size_t first_pen = rle.palette_base + color;
    if (first_pen >= Machine->pens.size()) return;
    const std::span<const u32> pens = Machine->pens.subspan(first_pen);

    // A header of the ROM may give an object any size: the products are taken in 64 bits.
    int x_offset = int((i64{info.x_offset} * scale) >> 12);
    // The anchor is mirrored with the picture: 32 pixels wide at scale 0x1000, an offset of 8
    // becomes 24.
    if (hflip) x_offset = int((i64{scale} * info.width) >> 12) - x_offset;
    const int left = x - x_offset;
    const int top = y - int((i64{info.y_offset} * scale) >> 12);
    // Scale 0x1000 is full size. The rounding sends an exact half down: width 33 at 0x800 is 16.5
    // and gives 16 pixels, and dx is then 2.0625 source pixels. Nothing shrinks below one pixel,
    // which also keeps the divisions below from dividing by 0.
    const i64 scaled = i64{scale} * 16;
    const int w = std::max(int((scaled * info.width + 0x7fff) >> 16), 1);
    const int h = std::max(int((scaled * info.height + 0x7fff) >> 16), 1);
    const int dx = int((i64{info.width} << 16) / w);
    const int dy = int((i64{info.height} << 16) / h);
    if (left > clip.max_x || left + w - 1 < clip.min_x || top > clip.max_y ||
        top + h - 1 < clip.min_y) {
        return;
    }

    u32 at = info.data;
    int source_row = 0;
    for (int r = 0; r < h; ++r) {
        const int y_here = top + r;
        if (y_here > clip.max_y) break;
        // The source row under the middle of this line: 4 rows drawn in 2 lines use rows 1 and 3.
        // Rows differ in length, so they are reached by walking from count to count, above the
        // clip too.
        const int wanted = (dy / 2 + r * dy) >> 16;
        for (; source_row < wanted; ++source_row) at += rom_word(at) + 1u;
        if (y_here < clip.min_y || at >= rle.rom_words || rom_word(at) == 0) continue;
        draw_row(bitmap, info, at, y_here, left, w, dx, hflip, clip, pens);
    }
}

}  // namespace

bool atarirle_init(int map, const AtariRleDesc& desc) {
    if (map != 0) {
        error_log_printf("atarirle_init: map out of range");
        return false;
    }
    rle = {};
    rle.rom = region_bytes(desc.region);
    rle.rom_words = u32(rle.rom.size() / 2);
    rle.code = decode(desc.code);
    rle.color = decode(desc.color);
    rle.x = decode(desc.x);
    rle.y = decode(desc.y);
    rle.scale = decode(desc.scale);
    rle.hflip = decode(desc.hflip);
    rle.order = decode(desc.order);
    // Rounded up to a power of 2 so that the write handlers can wrap an entry number with a mask.
    rle.entry_count = std::bit_ceil(std::max<u32>(desc.entries, 1));
    rle.palette_base = desc.palette_base;
    rle.clip = Machine->visible_area;
    if (desc.right_clip) {
        rle.clip.min_x = desc.left_clip;
        rle.clip.max_x = desc.right_clip;
    }

    // The table of headers ends where the first object's data begins.
    u32 lowest = rle.rom_words;
    // The limit falls as headers are read: if the lowest data position is 0x400, the scan stops
    // after 256 headers. The counts that prescan writes back thus lie beyond the table.
    for (u32 header = 0; header * 4 + 3 < lowest; ++header) {
        const u32 data = u32(bits(rom_word(header * 4 + 2), 0, 8)) << 16 | rom_word(header * 4 + 3);
        lowest = std::min(lowest, data);
    }
    rle.objects.resize(lowest / 4);
    for (u32 i = 0; i < rle.objects.size(); ++i) prescan(rle.objects[i], i);
    rle.spriteram.assign(size_t(rle.entry_count) * 8, 0);

    state_save_add_u16("atarirle", 0, "spriteram", rle.spriteram.data(), u32(rle.spriteram.size()));
    state_save_add_int("atarirle", 0, "xscroll", &rle.xscroll);
    state_save_add_int("atarirle", 0, "yscroll", &rle.yscroll);
    rle.initialized = true;
    return true;
}

// Entries of order 1 to 255 in turn (0 is never drawn); within an order the higher-numbered
// entries first, so the lower-numbered end up on top. Only the entries that exist are sorted.
void atarirle_render(int map, Bitmap* bitmap, const Rectangle* clip) {
    if (map != 0 || !rle.initialized || !bitmap) return;
    Rectangle area = clip ? *clip : Machine->visible_area;
    area.min_x = std::max(area.min_x, rle.clip.min_x);
    area.max_x = std::min(area.max_x, rle.clip.max_x);
    area.min_y = std::max(area.min_y, rle.clip.min_y);
    area.max_y = std::min(area.max_y, rle.clip.max_y);
    const u16* const first = rle.spriteram.data();
    if (first[0] == 15 && first[1] == 0 && first[2] == 0 && first[3] == 0 && first[4] == 0) {
        error_log_printf("Wrote checksums\n");
    }

    // A counting sort. After the sums, starts[n] is the number of entries with an order below n,
    // so starts[1] is where the drawn ones begin. Orders 2, 0, 2, 1 for entries 0 to 3 are drawn
    // as entry 3, 2, 0.
    std::array<u32, 257> starts{};
    for (u32 entry = 0; entry < rle.entry_count; ++entry) {
        ++starts[(rle.order.of(&rle.spriteram[entry * 8]) & 0xff) + 1u];
    }
    for (size_t order = 1; order < starts.size(); ++order) starts[order] += starts[order - 1];
    std::vector<u32> sorted(rle.entry_count);
    std::array<u32, 257> fill = starts;
    for (u32 entry = rle.entry_count; entry-- > 0;) {
        sorted[fill[rle.order.of(&rle.spriteram[entry * 8]) & 0xff]++] = entry;
    }

    for (u32 i = starts[1]; i < rle.entry_count; ++i) {
        const u16* const words = &rle.spriteram[sorted[i] * 8];
        const int scale = rle.scale.of(words);
        const u32 code = rle.code.of(words);
        if (scale == 0 || code >= rle.objects.size()) continue;
        const int x = signed_place(rle.x.of(words), rle.xscroll, rle.x.range());
        const int y = signed_place(rle.y.of(words), rle.yscroll, rle.y.range());
        // Positions count from the left edge of the board's clip, and a colour step is 16 pens.
        draw_object(bitmap, rle.objects[code], u32(rle.color.of(words)) * 16, x + rle.clip.min_x, y,
                    scale, rle.hflip.of(words) != 0, area);
    }
}

void atarirle_set_xscroll(int map, int xscroll) {
    if (map == 0) rle.xscroll = xscroll;
}
void atarirle_set_yscroll(int map, int yscroll) {
    if (map == 0) rle.yscroll = yscroll;
}
int atarirle_get_xscroll(int map) { return map == 0 ? rle.xscroll : 0; }
int atarirle_get_yscroll(int map) { return map == 0 ? rle.yscroll : 0; }

void atarirle_0_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    if (!atarirle_0_spriteram.base) return;
    u16& word = atarirle_0_spriteram[offset];
    combine_data(word, data, mem_mask);
    // Before init the entry count is 0 and the copy is empty, so there is nowhere to put the word.
    if (!rle.initialized) return;
    const u32 entry = (offset >> 3) & (rle.entry_count - 1);
    rle.spriteram[entry * 8 + (offset & 7)] = word;
}

// Four long words make an entry, the high half being the earlier word: offset 5 lands in words 10
// and 11 of the copy, the third and fourth of entry 1. A half is copied when its mask bits are all
// clear.
void atarirle_0_spriteram32_w(u32 offset, u32 data, u32 mem_mask) {
    if (!atarirle_0_spriteram32.base) return;
    u32& word = atarirle_0_spriteram32[offset];
    combine_data(word, data, mem_mask);
    if (!rle.initialized) return;
    const u32 entry = (offset >> 2) & (rle.entry_count - 1);
    const u32 at = entry * 8 + 2 * (offset & 3);
    if ((mem_mask & 0xffff0000) == 0) rle.spriteram[at] = u16(word >> 16);
    if ((mem_mask & 0x0000ffff) == 0) rle.spriteram[at + 1] = u16(word);
}

}  // namespace vesk
