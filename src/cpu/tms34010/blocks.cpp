#include "cpu/tms34010/blocks.h"

#include <algorithm>

#include "base/log.h"
#include "base/rectangle.h"
#include "cpu/tms34010/access.h"
#include "cpu/tms34010/peripherals.h"
#include "cpu/tms34010/pixels.h"

namespace vesk::tms34010 {
namespace {

// --- Rows ---

// One row of a pixel block, drawn a word at a time. Each destination word is read at most once and
// written once, and each source word is read once, when its first pixel is needed.

enum class BlockKind {
    copy,
    copy_leftwards,  // the addresses lie just past the row's right end
    expand,          // a bit of the source chooses between two colours
    fill,
};

// What all rows of a block have in common.
struct RowSettings {
    u32 bit_count;  // of the destination
    u32 operation;
    u16 color0;
    u16 color1;
    bool through_shiftreg;

    u16 read(u32 address) const {
        return through_shiftreg ? u16(tms34010_read_pixel_shiftreg(address)) : read_word(address);
    }

    void write(u32 address, u16 word) const {
        through_shiftreg ? tms34010_write_pixel_shiftreg(address, word) : write_word(address, word);
    }
};

constexpr u32 word_start(u32 address) { return address & ~15u; }

// The bits of memory from an address upwards, or from just below it downwards.
template <bool Downwards>
class BitReader {
public:
    void start(const RowSettings& row, u32 address) {
        const u32 first = Downwards ? address - 1 : address;
        word_ = word_start(first);
        held_ = Downwards ? first % 16 + 1 : 16 - first % 16;
        buffer_ = row.read(word_) >> (Downwards ? 0 : first % 16);
    }

    u32 take(const RowSettings& row, u32 count) {
        if (held_ < count) {
            word_ += Downwards ? -16 : 16;
            const u32 word = row.read(word_);
            buffer_ = Downwards ? buffer_ << 16 | word : buffer_ | word << held_;
            held_ += 16;
        }
        held_ -= count;
        const u32 taken = bits(buffer_, Downwards ? held_ : 0, count);
        if (!Downwards) buffer_ >>= count;
        return taken;
    }

private:
    u32 word_ = 0;
    u32 buffer_ = 0;
    u32 held_ = 0;
};

// All bits of those pixels of a word that are not 0.
template <u32 Size>
constexpr u32 nonzero_pixels(u32 word) {
    constexpr u32 lowest_bits = 0xffff / low_mask(Size);
    for (u32 shift = 1; shift < Size; shift *= 2) word |= word >> shift;
    return (word & lowest_bits) * low_mask(Size);
}

// Each bit widened to a pixel.
template <u32 Size>
constexpr u32 expanded_bits(u32 source) {
    if (Size == 1) return source;
    u32 word = 0;
    for (u32 n = 0; n < 16 / Size; ++n) word |= bit(source, n) * low_mask(Size) << n * Size;
    return word;
}

template <u32 Size>
u32 combined_pixels(u32 operation, u32 source, u32 destination) {
    if (operation < PPOP_ADD) return raster_op(operation, source, destination, 0xffff);
    u32 word = 0;
    for (u32 position = 0; position < 16; position += Size) {
        word |= raster_op(operation, source, destination, low_mask(Size) << position);
    }
    return word;
}

template <BlockKind Kind, u32 Size, bool Combines, bool Transparent>
class RowPainter {
public:
    static void draw(const RowSettings& settings, u32 source, u32 destination) {
        RowPainter painter(settings);
        if (Kind != BlockKind::fill) painter.source_.start(painter.row_, source);
        leftwards ? painter.draw_leftwards(destination) : painter.draw_rightwards(destination);
    }

private:
    static constexpr bool leftwards = Kind == BlockKind::copy_leftwards;

    explicit RowPainter(const RowSettings& settings) : row_(settings) {}

    void draw_rightwards(u32 start) {
        const u32 leading = std::min(-start % 16, row_.bit_count);
        u32 left = row_.bit_count - leading;
        u32 address = start + leading;
        if (leading) paint(word_start(start), start % 16, leading);
        for (; left >= 16; left -= 16, address += 16) paint(address, 0, 16);
        if (left) paint(address, 0, left);
    }

    void draw_leftwards(u32 end) {
        const u32 trailing = std::min(end % 16, row_.bit_count);
        u32 left = row_.bit_count - trailing;
        u32 address = word_start(end);
        if (trailing) paint(address, end % 16 - trailing, trailing);
        for (; left >= 16; left -= 16) paint(address -= 16, 0, 16);
        if (left) paint(address - 16, 16 - left, left);
    }

    // Draws `count` bits of a word, from bit `low` up.
    [[gnu::always_inline]] void paint(u32 address, u32 low, u32 count) {
        const bool replaces_word = count == 16 && !Combines && !Transparent;
        const u32 old = replaces_word ? 0 : read_destination(address);
        u32 pixels = next_pixels(low, count);
        if (Combines) pixels = combined_pixels<Size>(row_.operation, pixels, old);

        u32 mask = low_mask(count) << low;
        if (Transparent) mask &= nonzero_pixels<Size>(pixels);
        row_.write(address, u16((old & ~mask) | (pixels & mask)));
    }

    // A fill must not load the shift register: it is there to copy that into many rows.
    u16 read_destination(u32 address) const {
        if (Kind == BlockKind::fill && row_.through_shiftreg) return tms34010_shiftreg_dummy_r();
        return row_.read(address);
    }

    [[gnu::always_inline]] u32 next_pixels(u32 low, u32 count) {
        if constexpr (Kind == BlockKind::fill) {
            return row_.color1;
        } else if constexpr (Kind == BlockKind::expand) {
            const u32 foreground = expanded_bits<Size>(source_.take(row_, count / Size)) << low;
            return (row_.color1 & foreground) | (row_.color0 & ~foreground);
        } else {
            return source_.take(row_, count) << low;
        }
    }

    const RowSettings row_;
    BitReader<leftwards> source_;
};

// --- Blocks ---

// A block larger than this (2 MB, more than any frame buffer) is drawn in portions, each paid for
// before the next, so that a stray one cannot stall the host.
constexpr u32 most_words_at_once = 1 << 20;

// --- The routines for a row ---

using RowRoutine = void (*)(const RowSettings& settings, u32 source, u32 destination);

template <BlockKind Kind, u32 Size>
constexpr std::array<RowRoutine, 4> routines_of_size = {
    RowPainter<Kind, Size, false, false>::draw, RowPainter<Kind, Size, false, true>::draw,
    RowPainter<Kind, Size, true, false>::draw, RowPainter<Kind, Size, true, true>::draw};

template <BlockKind Kind>
constexpr std::array<std::array<RowRoutine, 4>, 5> routines_of_kind = {
    routines_of_size<Kind, 1>, routines_of_size<Kind, 2>, routines_of_size<Kind, 4>,
    routines_of_size<Kind, 8>, routines_of_size<Kind, 16>};

constexpr std::array row_routines = {
    routines_of_kind<BlockKind::copy>, routines_of_kind<BlockKind::copy_leftwards>,
    routines_of_kind<BlockKind::expand>, routines_of_kind<BlockKind::fill>};

RowRoutine row_routine(BlockKind kind, u32 pixel_size) {
    const int variant = 2 * (pixel_operation() != PPOP_REPLACE) + transparency();
    return row_routines[size_t(kind)][std::countr_zero(pixel_size)][variant];
}

int cycles_per_word() {
    // clang-format off
    constexpr u8 operation_cycles[32] = {
        2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
        4, 5, 5, 6, 5, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    };
    // clang-format on
    return operation_cycles[pixel_operation()] + 2 * transparency();
}

// --- From the instruction and its implied operands to a block ---

// Bits 7 and 6 of the instruction.
enum class Source { linear, xy, binary, none };

Source source_form() { return Source(bits(cpu.opcode, 6, 2)); }
bool destination_is_xy() { return bit(cpu.opcode, 5); }

struct Block {
    BlockKind kind;
    u32 pixel_size;
    u32 source_pixel_size;
    int width;
    int height;
    u32 source;  // where the first row to be drawn starts
    u32 destination;
    u32 source_step;  // from row to row
    u32 destination_step;
    int setup_cycles;

    bool empty() const { return width <= 0 || height <= 0; }
    bool is_copy() const { return kind == BlockKind::copy || kind == BlockKind::copy_leftwards; }
    u32 row_bits() const { return width * pixel_size; }
    u32 source_row(u32 row) const { return (source + row * source_step) & -source_pixel_size; }
    u32 destination_row(u32 row) const {
        return (destination + row * destination_step) & -pixel_size;
    }

    u32 words_in(u32 row) const {
        const u32 start = destination_row(row) - (kind == BlockKind::copy_leftwards) * row_bits();
        return (start % 16 + row_bits() + 15) / 16;
    }
};

// Clips a block whose destination is still a point, and sets V if anything is cut off.
void tms34010_apply_window(Block& block) {
    if (window_checking() == WINDOW_OFF) return;
    if (window_checking() != WINDOW_CLIP) {
        error_log_printf("Window mode %d not supported!\n", window_checking());
    }
    const int x = x_of(block.destination);
    const int y = y_of(block.destination);
    const Rectangle whole = {x, x + block.width - 1, y, y + block.height - 1};
    const Rectangle inside = whole.intersect({x_of(WSTART), x_of(WEND), y_of(WSTART), y_of(WEND)});
    cpu.v_flag = inside != whole;

    const bool moved = inside.min_x != x || inside.min_y != y;
    const bool resized = inside.width() != block.width || inside.height() != block.height;
    block.setup_cycles += moved ? (resized ? 14 : 10) : (resized ? 6 : 3);
    block.source += (inside.min_x - x) * block.source_pixel_size + (inside.min_y - y) * SPTCH;
    block.destination = make_xy(inside.min_x, inside.min_y);
    block.width = inside.width();
    block.height = inside.height();
}

// A copy may start from any corner. Between linear addresses the program supplies that corner.
void turn_to_starting_corner(Block& block) {
    const bool corner_given = source_form() == Source::linear && !destination_is_xy();
    if (blocks_go_left()) {
        block.kind = BlockKind::copy_leftwards;
        if (!corner_given) {
            block.source += block.row_bits();
            block.destination += block.row_bits();
        }
    }
    if (blocks_go_up()) {
        if (!corner_given) {
            block.source += (block.height - 1) * SPTCH;
            block.destination += (block.height - 1) * DPTCH;
        }
        block.source_step = -SPTCH;
        block.destination_step = -DPTCH;
    }
}

Block plan_block() {
    constexpr BlockKind kinds[] = {BlockKind::copy, BlockKind::copy, BlockKind::expand,
                                   BlockKind::fill};
    constexpr int setup_cycles[] = {7, 9, 6, 6};
    const Source form = source_form();
    const u32 pixel_size = std::bit_floor(bits(cpu.io_regs[PSIZE], 0, 5) | 1);

    Block block = {
        .kind = kinds[size_t(form)],
        .pixel_size = pixel_size,
        .source_pixel_size = form == Source::binary ? 1 : pixel_size,
        .width = x_of(DYDX),
        .height = y_of(DYDX),
        .source = form == Source::xy ? source_address(SADDR) : SADDR,
        .destination = DADDR,
        .source_step = SPTCH,
        .destination_step = DPTCH,
        .setup_cycles = setup_cycles[size_t(form)],
    };
    block.source &= -block.source_pixel_size;
    if (destination_is_xy()) {
        block.setup_cycles += form == Source::xy ? 3 : 2;
        tms34010_apply_window(block);
        block.destination = destination_address(block.destination);
    }
    block.destination &= -pixel_size;
    if (block.is_copy()) turn_to_starting_corner(block);
    return block;
}

// --- Drawing and paying ---

// Only a copy is charged by the words of each row; the others go by the first.
u32 row_cycles(const Block& block, u32 row, u32 per_word) {
    if (block.is_copy()) return 2 + block.words_in(row) * (2 + per_word);
    const u32 words = block.words_in(0);
    const u32 expansion = block.kind == BlockKind::expand ? words * block.pixel_size / 16 * 2 : 0;
    return words * per_word + expansion;
}

// Draws the rows that are left, or as many of them as make a portion.
void draw_rows(const Block& block) {
    const int rows_left = block.empty() ? 0 : std::min<int>(cpu.gfx_rows_left, block.height);
    const int portion = most_words_at_once / (block.row_bits() / 16 + 2);
    const int first = block.height - rows_left;
    const int count = std::min(rows_left, portion);
    cpu.gfx_rows_left = u16(rows_left - count);

    const RowRoutine draw_row = row_routine(block.kind, block.pixel_size);
    const RowSettings settings = {block.row_bits(), pixel_operation(), u16(COLOR0), u16(COLOR1),
                                  (cpu.io_regs[DPYCTL] & DPYCTL_SRT) != 0};
    const u32 per_word = cycles_per_word();
    for (int row = first; row < first + count; ++row) {
        draw_row(settings, block.source_row(row), block.destination_row(row));
        cpu.gfx_cycles += row_cycles(block, row, per_word);
    }
}

// Both addresses end below the unclipped block, whichever way it was drawn.
void advance_addresses() {
    const int rows = y_of(DYDX);
    const auto advance = [rows](u32& address, bool is_xy, u32 pitch) {
        address = is_xy ? add_xy(address, make_xy(0, rows)) : address + rows * pitch;
    };
    if (source_form() != Source::none) advance(SADDR, source_form() == Source::xy, SPTCH);
    advance(DADDR, destination_is_xy(), DPTCH);
}

const char* misalignment_message() {
    if (SADDR % 16 == 0) return "020:BLMOVE with aligned src and unaligned dst\n";
    if (DADDR % 16 == 0) return "020:BLMOVE with unaligned src and aligned dst\n";
    return "020:BLMOVE with completely unaligned src and dst\n";
}

}  // namespace

void block_instruction() {
    if (!cpu.pbx_flag) {
        const Block block = plan_block();
        cpu.gfx_cycles = block.setup_cycles;
        if (block.empty()) return charge(1);
        cpu.pbx_flag = true;
        cpu.gfx_rows_left = u16(block.height);
        draw_rows(block);
    }

    if (cpu.gfx_cycles > tms34010_icount) {
        cpu.gfx_cycles -= tms34010_icount;
        tms34010_icount = 0;
        return repeat_instruction();
    }
    charge(int(cpu.gfx_cycles));

    if (cpu.gfx_rows_left != 0) {
        cpu.gfx_cycles = 0;
        draw_rows(plan_block());
        return repeat_instruction();
    }
    cpu.pbx_flag = false;
    advance_addresses();
}

void move_bit_block() {
    u32& bits_left = DYDX;
    if ((SADDR | DADDR) % 16 != 0) {
        error_log_printf("%s", misalignment_message());
        return charge(1);
    }
    if (bits_left == 0) return charge(1);

    while (bits_left != 0 && tms34010_icount > 0) {
        const FieldDefinition field = decode_field(std::min(bits_left, 16u));
        field.write(DADDR, field.read(SADDR));
        SADDR += field.size;
        DADDR += field.size;
        bits_left -= field.size;
        charge(2);
    }
    if (bits_left != 0) repeat_instruction();
}

}  // namespace vesk::tms34010
