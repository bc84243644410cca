// The blitter copies an image from the graphics ROMs into the TMS34061's video RAM at once, when
// the start register is written. It walks the image as a serpentine, row by row in alternating
// directions; five option bits and the pixel mode choose how each byte is stored.
#include <algorithm>
#include <array>
#include <utility>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "devices/tms34061.h"
#include "drivers/common/guest.h"
#include "drivers/itech/itech8.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/palette.h"

namespace vesk::itech8 {
namespace {

// Each value is an index into board.blitter. blitter_w and blitter_r take it from offset bits 1-4,
// so two neighbouring addresses reach one register: offsets 6 and 7 both give 3, STATUS.
enum BlitterRegister : u8 {
    ADDRHI,
    ADDRLO,
    FLAGS,
    STATUS,
    WIDTH,
    HEIGHT,
    MASK,
    OUTPUT,
    XSTART,
    YCOUNT,
    XSTOP,
    YSKIP,
};

constexpr u8 FLAG_SHIFT = 0x01;
constexpr u8 FLAG_XFLIP = 0x02;
constexpr u8 FLAG_YFLIP = 0x04;
constexpr u8 FLAG_RLE = 0x08;
constexpr u8 FLAG_TRANSPARENT = 0x10;

// Addresses are masked after each step, so a walk that leaves the last of the 1024 rows comes back
// in at the first.
constexpr u32 VRAM_MASK = 0x3ffff;  // 18 bits, 256 bytes a row

std::span<const u8> grom;
bool slikshot = false;  // the ball's path is drawn over the picture

bool four_bit_mode() { return bit(board.blitter[OUTPUT], 6); }

// How one blit reads its source: every read wraps round the graphics ROMs.
struct Source {
    u32 offset;
    u8 mask;
    bool swap;  // the nibbles exchanged before the mask (4-bit mode with X flip)
    // Of a run-length source.
    u32 run = 0;
    // True while each pixel of the run has a byte of its own; false while `value` is repeated.
    bool literal = false;
    u8 value = 0;
    StepBudget controls{0x40000};  // control bytes of count 0 take no pixel

    u8 next_byte() {
        const u8 data =
            grom.empty() ? 0 : grom[offset < grom.size() ? offset : offset % grom.size()];
        offset = (offset + 1) % u32(std::max<size_t>(grom.size(), 1));
        return data;
    }

    // The swap comes before the mask, so the mask applies to the nibbles as they will be stored:
    // 0x12 swapped is 0x21, and a mask of 0x0f leaves 0x01.
    u8 apply(u8 data) const {
        if (swap) data = u8(data << 4 | data >> 4);
        return data & mask;
    }

    // The run state lives in the Source and not in the row loop, so a run may carry on from one
    // row into the next.
    template <bool Rle>
    u8 next_pixel() {
        if constexpr (!Rle) {
            return apply(next_byte());
        } else {
            // Control 0x83 announces three bytes to be taken as they are; 0x03 followed by 0x55
            // gives 0x55 three times.
            while (run == 0) {
                // Reads wrap round the ROMs, so a source made only of zero counts would keep this
                // loop going for ever; once the budget is spent the pixel is 0.
                if (!controls.take()) return 0;
                const u8 control = next_byte();
                run = control & 0x7fu;
                literal = bit(control, 7);
                if (!literal) value = next_byte();
            }
            --run;
            return apply(literal ? next_byte() : value);
        }
    }
};

// Stores one source byte, and beside it the TMS34061's latch value under the same nibble masks, so
// that latchram stays in step with vram. A transparent zero byte changes neither; with nibbles,
// each zero nibble is left alone by itself.
template <bool Shift, bool Transparent, bool Nibbles>
void store_pixel(const Tms34061Display& tms, u32 address, u8 pixel) {
    const u8 latch = tms34061_latch_value_r();
    u8 high_mask = 0xf0;  // the nibbles of the pixel that are stored
    u8 low_mask = 0x0f;
    if constexpr (Transparent) {
        if (pixel == 0) return;
        if constexpr (Nibbles) {
            if ((pixel & 0xf0) == 0) high_mask = 0;
            if ((pixel & 0x0f) == 0) low_mask = 0;
        }
    }
    if constexpr (!Shift) {
        // With transparent nibbles a pixel of 0x50 gives a keep of 0x0f, so 0x37 in video RAM
        // becomes 0x57.
        const u8 keep = u8(~(high_mask | low_mask));
        u8& vram = tms.vram[address];
        u8& latches = tms.latchram[address];
        vram = u8((vram & keep) | (pixel & ~keep));
        latches = u8((latches & keep) | (latch & ~keep));
    } else {
        // Half a byte later: the high nibble lands in the low nibble here, the low nibble in the
        // high nibble of the next byte, whichever way the walk goes.
        const u32 next = (address + 1) & VRAM_MASK;
        if (high_mask) {
            tms.vram[address] = u8((tms.vram[address] & 0xf0) | pixel >> 4);
            tms.latchram[address] = u8((tms.latchram[address] & 0xf0) | latch >> 4);
        }
        if (low_mask) {
            tms.vram[next] = u8((tms.vram[next] & 0x0f) | u8(pixel << 4));
            tms.latchram[next] = u8((tms.latchram[next] & 0x0f) | u8(latch << 4));
        }
    }
}

template <bool Rle, bool Shift, bool Transparent, bool Nibbles>
void blit(const Tms34061Display& tms, Source& source, u32 address) {
    const u8* regs = board.blitter;
    const int width = regs[WIDTH];
    const int height = regs[HEIGHT];
    int xdir = (regs[FLAGS] & FLAG_XFLIP) ? -1 : 1;
    const int ydir = (regs[FLAGS] & FLAG_YFLIP) ? -1 : 1;

    // Pixels clipped at the left and right of the image. XSTOP is the last column shown: width 16
    // and XSTOP 11 leave out 16 - 1 - 11 = 4 on the right, and an XSTOP at or past the width
    // leaves out none.
    int skip[2] = {regs[XSTART], width > regs[XSTOP] ? width - 1 - regs[XSTOP] : 0};
    if (xdir == -1) std::swap(skip[0], skip[1]);
    const int visible = std::max(0, width - skip[0] - skip[1]);

    // The vertical clips are counted back from the height: with a height of 20, a first clip of 15
    // starts drawing at row 5 and a last clip of 4 ends it at row 16. A last clip of 0 or 1 draws
    // down to the final row. Y flip exchanges the two registers.
    const u8 first_clip = ydir == 1 ? regs[YCOUNT] : regs[YSKIP];
    const u8 last_clip = ydir == 1 ? regs[YSKIP] : regs[YCOUNT];
    const int first_row = height > first_clip ? height - first_clip : 0;
    const int last_row = last_clip > 1 ? height - last_clip : height - 1;

    const auto move = [&](int steps) { address = u32(int(address) + steps) & VRAM_MASK; };
    const auto pass = [&](int pixels) {
        for (int i = 0; i < pixels; ++i) source.next_pixel<Rle>();
    };

    for (int row = 0; row <= last_row; ++row) {
        // Odd rows run the other way, so the side that was trailing now leads.
        const int leading = skip[row & 1];
        const int trailing = skip[(row + 1) & 1];
        // Rows above the clip still consume their pixels and move the address; otherwise a
        // run-length stream would be out of step at the first row drawn.
        if (row < first_row) {
            pass(leading + visible + trailing);
            move(xdir * (leading + visible + trailing));
        } else {
            pass(leading);
            move(xdir * leading);
            for (int x = 0; x < visible; ++x) {
                store_pixel<Shift, Transparent, Nibbles>(tms, address, source.next_pixel<Rle>());
                move(xdir);
            }
            pass(trailing);
            move(xdir * trailing);
        }
        // The row ended one pixel past its last, so step back before changing rows. Eight pixels
        // from 0x100 end at 0x108; the next row starts at 0x207 and runs down to 0x200.
        move(-xdir);
        move(ydir * 256);
        xdir = -xdir;
    }
}

using BlitLoop = void (*)(const Tms34061Display&, Source&, u32);

template <u8 Options, bool Nibbles>
constexpr BlitLoop loop_for() {
    return blit<bool(Options & FLAG_RLE), bool(Options & FLAG_SHIFT),
                bool(Options & FLAG_TRANSPARENT), Nibbles>;
}

// Indexed by the shift, RLE and transparency bits, and by the pixel mode.
template <size_t... Index>
constexpr auto make_loops(std::index_sequence<Index...>) {
    return std::array<BlitLoop, sizeof...(Index)>{
        loop_for<u8(Index & 0x1f), bool(Index & 0x20)>()...};
}

// Index 0x39 is shift, RLE and transparency (0x19) in 4-bit mode (0x20). The flips don't alter the
// loop chosen, as blit reads them from the registers.
constexpr auto loops = make_loops(std::make_index_sequence<64>());

void perform_blit() {
    Tms34061Display tms;
    tms34061_read_display_state(tms);
    const u8* regs = board.blitter;
    const bool nibbles = four_bit_mode();
    // Bank 2 with address bytes 0x34 and 0x56 starts at 0x23456, which is then reduced to the size
    // of the ROMs.
    Source source{.offset = u32(board.grom_bank << 16 | regs[ADDRHI] << 8 | regs[ADDRLO]),
                  .mask = regs[MASK],
                  .swap = nibbles && (regs[FLAGS] & FLAG_XFLIP)};
    if (!grom.empty()) source.offset %= u32(grom.size());
    if (bit(regs[FLAGS], 3)) {
        source.next_byte();  // the run-length stream starts two bytes on
        source.next_byte();
    }
    const Tms34061Display& display = tms;
    // Bits 8-9 of the offset register become address bits 16-17: an XY address of 0x1234 with
    // offset 0x200 gives 0x21234.
    const u32 address =
        (u32(tms.regs[TMS34061_XYADDRESS]) | (tms.regs[TMS34061_XYOFFSET] & 0x300u) << 8) &
        VRAM_MASK;
    const u8 options = regs[FLAGS] & (FLAG_SHIFT | FLAG_RLE | FLAG_TRANSPARENT);
    loops[options | (nibbles ? 0x20 : 0)](display, source, address);
    // All 1024 rows are marked, however small the blit was.
    for (u32 row = 0; row < 0x400; ++row) tms34061_mark_dirty(row << 8);
}

}  // namespace

// The register is stored first, and the interrupt is raised only after the whole image is in video
// RAM.
void blitter_w(u32 offset, u8 data) {
    const u32 reg = (offset >> 1) & 0x0f;
    board.blitter[reg] = data;
    if (reg == STATUS) {
        perform_blit();
        update_interrupts(UNCHANGED, UNCHANGED, 1);
    }
}

u8 blitter_r(u32 offset) {
    const u32 reg = (offset >> 1) & 0x0f;
    if (reg == STATUS) {
        // Reading the status has a side effect: it drops the interrupt that the blit raised.
        update_interrupts(UNCHANGED, UNCHANGED, 0);
        return board.blitter[reg] & 0x7f;  // never busy: the blit is done within the write
    }
    return board.blitter[reg];
}

void palette_address_w(u32, u8 data) {
    board.palette_index = data;
    // Restarts the triple, so colour bytes left over from an unfinished one are not mixed into the
    // next.
    board.palette_count = 0;
}

void palette_data_w(u32, u8 data) {
    board.palette_data[board.palette_count % 3] = data;
    // The third byte completes a colour and moves on to the next index, so a run of colours needs
    // its address only once. Components are widened by two bits: 0x3f becomes 0xfc.
    if (++board.palette_count >= 3) {
        palette_set_color(board.palette_index, u8(board.palette_data[0] << 2),
                          u8(board.palette_data[1] << 2), u8(board.palette_data[2] << 2));
        ++board.palette_index;
        board.palette_count = 0;
    }
}

bool video_start() {
    slikshot = false;
    board.palette_index = 0;
    board.palette_count = 0;
    if (tms34061_init(
            {.row_shift = 8,
             .vram_size = 0x40000,
             .dirty_chunk = 0x100,
             .interrupt = [](int state) { update_interrupts(UNCHANGED, state, UNCHANGED); }})) {
        return false;
    }
    grom = {region_base(REGION_TYPE_GFX1), region_length(REGION_TYPE_GFX1)};
    if (!grom.data()) grom = {};
    return true;
}

bool slikshot_video_start() {
    if (!video_start()) return false;
    // Set after video_start, which clears it.
    slikshot = true;
    return true;
}

void video_update(Bitmap* bitmap, const Rectangle* clip) {
    Tms34061Display tms;
    tms34061_read_display_state(tms);
    if (tms.blanked) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    const std::span<const u32> pens = Machine->pens;
    const Rectangle& visible = Machine->visible_area;
    std::array<u8, 512> line{};
    const int span = clip->max_x - clip->min_x + 1;
    if (four_bit_mode()) {
        const u32 page = bit(board.display_page, 7) ? 0 : 0x20000;
        // Two pixels a byte: a max_x of 255 needs 128 bytes. The cap of 256 keeps the writes
        // within the 512 entries of `line`.
        const u32 bytes = std::min<u32>(u32(visible.max_x + 2) / 2, 256);
        for (int y = clip->min_y; y <= clip->max_y; ++y) {
            const u32 base = (page + u32(y - visible.min_y) * 256) & VRAM_MASK;
            for (u32 x = 0; x < bytes; ++x) {
                const u8 pixel = tms.vram[(base + x) & VRAM_MASK];
                const u8 latch = tms.latchram[(base + x) & VRAM_MASK];
                // The latch supplies the upper half of each pen: latch 0x12 with pixel byte 0x34
                // gives pens 0x13 and 0x24.
                line[2 * x] = u8((latch & 0xf0) | pixel >> 4);
                line[2 * x + 1] = u8(latch << 4 | (pixel & 0x0f));
            }
            bitmap_draw_row8(bitmap, clip->min_x, y,
                             std::span<const u8>(line).subspan(size_t(clip->min_x), size_t(span)),
                             pens);
        }
    } else {
        // The page bits are dropped because both pages are drawn: the one at 0x20000 opaque, then
        // the one at 0 over it with pen 0 transparent.
        const u32 base = tms.dispstart & ~0x30000u;
        for (int y = clip->min_y; y <= clip->max_y; ++y) {
            const u32 row = base + u32(y - visible.min_y) * 256;
            const auto draw = [&](u32 at, int transparent) {
                for (int x = 0; x < span; ++x) {
                    line[size_t(x)] = tms.vram[(at + u32(clip->min_x + x)) & VRAM_MASK];
                }
                bitmap_draw_row8(bitmap, clip->min_x, y,
                                 std::span<const u8>(line).first(size_t(span)), pens, transparent);
            };
            draw(row + 0x20000, NO_TRANSPARENCY);
            draw(row, 0);
        }
    }
    if (slikshot) sensor_update(bitmap, clip);
}

}  // namespace vesk::itech8
