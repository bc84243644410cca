// The T-unit and Wolf-unit video RAM, display and DMA blitter.
//
// The blitter reads packed source pixels of 1 to 8 bits. A row may open with a header byte that
// says how many transparent pixels were left out at either end; start and end skips cut the row
// further, and 8.8 fixed-point steps scale it in both directions. Rows go up or down from Y and
// columns left or right from X; lines outside the clip registers and columns outside 0-511 are
// not written. Each blit is done within the register write, except a start with nothing else
// asked, which only waits for as long as the rectangle would take.
#include "drivers/midway/tunit_video.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/timer.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/common/board.h"
#include "drivers/midway/pixel_vram.h"
#include "video/drawgfx.h"
#include "video/palette.h"

namespace vesk {

std::span<u8> tunit_image_rom;
MappedRam<u16> tunit_palette_ram;

namespace {

constexpr u32 vram_width = 512;
constexpr u32 vram_words = vram_width * 1024;
constexpr u32 display_words = vram_width * 512;

enum BlitRegister : u32 {
    BLIT_SKIPS,
    BLIT_COMMAND,
    BLIT_SOURCE_LO,
    BLIT_SOURCE_HI,
    BLIT_X,
    BLIT_Y,
    BLIT_WIDTH,
    BLIT_HEIGHT,
    BLIT_BANK,
    BLIT_COLOR,
    BLIT_X_STEP,
    BLIT_Y_STEP,
    BLIT_TOP_CLIP,
    BLIT_BOTTOM_CLIP,
    BLIT_CONFIG = 15,
    BLIT_LEFT_CLIP,
    BLIT_RIGHT_CLIP,
    BLIT_REGISTERS,
};

// Where the CPU's 16 offsets land: with bit 5 of the configuration clear, the two clip offsets
// reach the horizontal clips instead.
constexpr u8 register_remap[2][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 14, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
};

constexpr u16 blit_start = 0x8000;
constexpr u32 delay_only = 0x8000;

struct {
    std::array<u32, 2> rom_bank{0, 0x400000};
    u16 control = 0;
    bool plane_select = false;
    bool direct_gfx_offsets = false;
    bool runs_on_34020 = false;  // Revolution X: its display start is the TMS34020's
    std::array<u16, BLIT_REGISTERS> blit_regs{};
} video;

bool direct_gfx_offsets_asked = false;  // by the game's init, before the video starts
std::vector<u16> video_ram;
Timer* delay_timer = nullptr;

// --- Source pixels ------------------------------------------------------------------------------

// The 16-bit little-endian word at the bit's byte, from the bit on. Past the ROM's end reads 0.
u32 source_bits(u32 offset) {
    const size_t byte = offset / 8;
    if (byte >= tunit_image_rom.size()) return 0;
    const u32 high = byte + 1 < tunit_image_rom.size() ? tunit_image_rom[byte + 1] : 0;
    return (tunit_image_rom[byte] | high << 8) >> (offset & 7);
}

// --- The blitter --------------------------------------------------------------------------------

struct Blit {
    u32 source = 0;  // bit offset
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    u16 bank = 0;
    u16 colour = 0;
    bool flip_y = false;
    u32 bpp = 8;
    int pre_shift = 0;
    int post_shift = 0;
    int top = 0;
    int bottom = 512;
    int start_skip = 0;
    int end_skip = 0;
    int x_step = 0x100;
    int y_step = 0x100;
};

// The pixels a header row leaves out, before and after what it stores.
struct RowHeader {
    int pre = 0;   // x 256
    int post = 0;  // x 256
};

RowHeader read_header(const Blit& blit, u32 offset) {
    const u32 h = source_bits(offset) & 0xff;
    return {int((h & 0xf) << (blit.pre_shift + 8)), int((h >> 4) << (blit.post_shift + 8))};
}

// The bits a header row takes, header included.
u32 header_row_bits(const Blit& blit, const RowHeader& header) {
    const int stored = blit.width - (header.pre + header.post) / 256;
    return 8 + u32(std::max(stored, 0)) * blit.bpp;
}

// Bit 0 paints zero pixels and bit 1 the others; bit 2 turns painted zero pixels into the
// constant colour, and bit 3 the others. Both colour bits fill the row without reading it.
template <u32 Operation>
void plot(u16& target, u32 value, const Blit& blit) {
    constexpr bool fill = (Operation & 0xc) == 0xc;
    if constexpr (fill) {
        target = u16(blit.bank | blit.colour);
    } else if (value == 0) {
        if constexpr ((Operation & 0x5) != 0)
            target = (Operation & 4) ? u16(blit.bank | blit.colour) : blit.bank;
    } else if constexpr ((Operation & 0xa) != 0) {
        target = (Operation & 8) ? u16(blit.bank | blit.colour) : u16(blit.bank | value);
    }
}

template <u32 Operation, bool Mirror>
void draw_row(const Blit& blit, int line, int column, int tx, int row_end, u32 pixel, int step) {
    const u32 mask = (1u << blit.bpp) - 1;
    const auto advance = [&](int from, int to) {
        pixel += u32((to >> 8) - (from >> 8)) * blit.bpp;
    };
    if (!Mirror && column < 0) {
        const int d = -column * step;
        tx += d;
        pixel += u32(d >> 8) * blit.bpp;
        column = 0;
    } else if (Mirror && column > 511) {
        const int d = (column - 511) * step;
        tx += d;
        pixel += u32(d >> 8) * blit.bpp;
        column = 511;
    }
    if (tx < blit.start_skip * 256) {
        const int skipped = (blit.start_skip * 256 - tx) / step * step;
        tx += skipped;
        pixel += u32(skipped >> 8) * blit.bpp;
    }
    row_end = std::min(row_end, (blit.width - blit.end_skip) * 256);
    u16* const row = &video_ram[u32(line) * vram_width];
    while (tx < row_end && column >= 0 && column <= 511) {
        plot<Operation>(row[column], source_bits(pixel) & mask, blit);
        column += Mirror ? -1 : 1;
        const int before = tx;
        tx += step;
        advance(before, tx);
    }
}

template <u32 Operation, bool Mirror, bool Header, bool Scaled>
void blit_image(const Blit& blit) {
    const int x_step = Scaled ? blit.x_step : 0x100;
    const int y_step = Scaled ? blit.y_step : 0x100;
    const i64 rows_end = i64(blit.height) * 256;
    u32 offset = blit.source;
    int line = blit.y;
    for (i64 iy = 0; iy < rows_end; iy += y_step) {
        // Once past the clip lines, nothing further can be drawn.
        if (blit.flip_y ? line < blit.top : line > blit.bottom) break;
        RowHeader header;
        int column = blit.x;
        int tx = 0;
        u32 pixel = offset;
        int row_end = blit.width * 256;
        if constexpr (Header) {
            header = read_header(blit, offset);
            pixel = offset + 8;
            const int n = Scaled ? header.pre / x_step : header.pre / 256;
            tx = Scaled ? n * x_step : n * 256;
            column += Mirror ? -n : n;
            row_end -= header.post;
        }
        if (line >= blit.top && line <= blit.bottom)
            draw_row<Operation, Mirror>(blit, line, column, tx, row_end, pixel, x_step);

        const u32 rows = u32(((iy + y_step) >> 8) - (iy >> 8));
        if constexpr (!Header) {
            offset += rows * u32(blit.width) * blit.bpp;
        } else if (rows > 0) {
            offset += header_row_bits(blit, header);
            for (u32 skipped = 1; skipped < rows; ++skipped)
                offset += header_row_bits(blit, read_header(blit, offset));
        }
        line += blit.flip_y ? -1 : 1;
    }
}

using BlitRoutine = void (*)(const Blit&);

template <bool Header, bool Scaled, size_t... Index>
constexpr std::array<BlitRoutine, 32> routines_of(std::index_sequence<Index...>) {
    return {(Index % 16 == 0 ? nullptr
                             : &blit_image<Index % 16, (Index & 0x10) != 0, Header, Scaled>)...};
}

// By skip headers, then scaling, then command bits 0-4.
constexpr std::array<std::array<BlitRoutine, 32>, 4> blit_routines = {
    routines_of<false, false>(std::make_index_sequence<32>()),
    routines_of<false, true>(std::make_index_sequence<32>()),
    routines_of<true, false>(std::make_index_sequence<32>()),
    routines_of<true, true>(std::make_index_sequence<32>()),
};

int wmstunit_blit_ack(int) {
    tms34010_set_irq_line(0, LINE_CLEAR);
    return 0;
}

void wmstunit_blit_delay_done(int) {
    video.blit_regs[BLIT_COMMAND] &= u16(~blit_start);
    cpu_set_irq_line(0, 0, LINE_HOLD);
}

Blit blit_of_registers() {
    const auto& regs = video.blit_regs;
    const u32 command = regs[BLIT_COMMAND];
    const bool both_skips = bit(command, 6);
    const int top = i16(regs[BLIT_TOP_CLIP]);
    const int bottom = i16(regs[BLIT_BOTTOM_CLIP]);
    const u32 bpp = bits(command, 12, 3);
    return {.x = i16(regs[BLIT_X]),
            .y = i16(regs[BLIT_Y]),
            .width = regs[BLIT_WIDTH],
            .height = regs[BLIT_HEIGHT],
            .bank = u16(regs[BLIT_BANK] & 0x7f00),
            .colour = u16(regs[BLIT_COLOR] & 0xff),
            .flip_y = bit(command, 5),
            .bpp = bpp == 0 ? 8 : bpp,
            .pre_shift = int(bits(command, 8, 2)),
            .post_shift = int(bits(command, 10, 2)),
            .top = std::max(top, 0),
            .bottom = bottom > 512 || bottom == 0 ? 512 : bottom,
            .start_skip = both_skips ? regs[BLIT_SKIPS] & 0xff : 0,
            .end_skip = both_skips ? regs[BLIT_SKIPS] >> 8 : regs[BLIT_SKIPS],
            .x_step = regs[BLIT_X_STEP] == 0 ? 0x100 : regs[BLIT_X_STEP],
            .y_step = regs[BLIT_Y_STEP] == 0 ? 0x100 : regs[BLIT_Y_STEP]};
}

void start_blit() {
    const u32 command = video.blit_regs[BLIT_COMMAND];
    Blit blit = blit_of_registers();
    u32 source = u32(video.blit_regs[BLIT_SOURCE_HI]) << 16 | video.blit_regs[BLIT_SOURCE_LO];
    if ((command & 0xf) == 12) source = 0;
    if (!video.direct_gfx_offsets && source > 0x1ffffff) source -= 0x2000000;
    if (source >= 0xf8000000) source += 0x8000000;
    if (source > 0x0fffffff) {
        error_log_printf("DMA source out of range: %08X\n", source);
    } else {
        blit.source = source;
        const bool scaled = blit.x_step != 0x100 || blit.y_step != 0x100;
        const auto& table = blit_routines[bit(command, 7) * 2 + scaled];
        if (const BlitRoutine routine = table[command & 0x1f]) routine(blit);
    }

    if (command == delay_only) {
        tms34010_set_irq_line(0, LINE_CLEAR);
        timer_arm(delay_timer, 41e-9 * 4 * blit.width * blit.height, 0);
        return;
    }
    video.blit_regs[BLIT_COMMAND] &= u16(~blit_start);
    tms34010_set_irq_callback(wmstunit_blit_ack);
    tms34010_set_irq_line(0, LINE_ASSERT);
}

bool video_start(bool wolf) {
    start_state("wmstunit_video", video, video.rom_bank, video.control, video.plane_select,
                video.blit_regs);
    video.direct_gfx_offsets = wolf || direct_gfx_offsets_asked;
    video_ram.assign(vram_words, 0);
    state_save_add_u16("wmstunit_video", 0, "video_ram", video_ram.data(), video_ram.size());
    delay_timer = board_timer("wmstunit_video", "blit_delay", wmstunit_blit_delay_done);
    return true;
}

// Two bytes of graphics ROM a word; past the end of the ROM reads 0.
u16 graphics_word(u32 byte) { return u16(source_bits(byte * 8) & 0xffff); }

}  // namespace

// --- Entry points -------------------------------------------------------------------------------

void wmstunit_set_direct_gfx_offsets(bool direct) { direct_gfx_offsets_asked = direct; }

bool wmstunit_video_start() { return video_start(false); }
bool wmswolfu_video_start() { return video_start(true); }

bool revx_video_start() {
    video_start(true);
    video.runs_on_34020 = true;
    video.plane_select = true;
    return true;
}

// The whole visible area, whatever the clip: the display start scrolls the screen in whole rows.
void wmstunit_screen_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& area = Machine->visible_area;
    const u32 start = video.runs_on_34020 ? (tms34020_get_display_start(0) >> 3) % display_words
                                          : (~u32(tms34010_get_display_start(0)) & 0x1ff0) * 32;
    u32 offset = (start + u32(area.min_x) + u32(area.min_y) * vram_width) % display_words;
    const int width = std::min(area.width(), int(vram_width));
    if (width <= 0) return;
    // A row that runs past the end of the displayed memory goes on from its start.
    const auto shown = std::span(video_ram).first(display_words);
    const auto pen = [](u16 pixel) { return u16(pixel & 0x7fff); };
    std::array<u16, vram_width> pens;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const auto to_end =
            shown.subspan(offset).first(std::min(u32(width), display_words - offset));
        const auto from_start = shown.first(u32(width) - to_end.size());
        std::ranges::transform(from_start, std::ranges::transform(to_end, pens.begin(), pen).out,
                               pen);
        bitmap_draw_row16(bitmap, area.min_x, y, {pens.data(), size_t(width)}, Machine->pens);
        offset = (offset + vram_width) % display_words;
    }
}

void wmstunit_vram_to_shifter(u32 address, std::span<u16> shiftreg) {
    vram_to_shiftreg(video_ram, address, shiftreg);
}

void wmstunit_shifter_to_vram(u32 address, std::span<u16> shiftreg) {
    vram_from_shiftreg(video_ram, address, shiftreg);
}

u16 wmstunit_pixels_r(u32 offset, u16) {
    return vram_pixels_read(video_ram, offset, video.plane_select);
}

void wmstunit_pixels_w(u32 offset, u16 data, u16 mem_mask) {
    vram_pixels_write(video_ram, offset, data, mem_mask, video.plane_select,
                      video.blit_regs[BLIT_BANK]);
}

// Revolution X's CPU sees the values and the banks of the pixels through windows of their own.
u16 revx_pixels_r(u32 offset, u16) { return vram_pixels_read(video_ram, offset, true); }
u16 revx_banks_r(u32 offset, u16) { return vram_pixels_read(video_ram, offset, false); }

void revx_pixels_w(u32 offset, u16 data, u16 mem_mask) {
    vram_pixels_write(video_ram, offset, data, mem_mask, true, video.blit_regs[BLIT_BANK]);
}

void revx_banks_w(u32 offset, u16 data, u16 mem_mask) {
    vram_pixels_write(video_ram, offset, data, mem_mask, false, 0);
}

void wmstunit_colors_w(u32 offset, u16 data, u16 mem_mask) {
    palette_word_w(tunit_palette_ram[offset], offset & 0x7fff, data, mem_mask);
}

// 0x400000-0x7fffff shows bank 0, the next 4 MB bank 1, the last 4 MB bank 0 again.
u16 wmstunit_romview_r(u32 offset, u16) {
    const u32 bank = video.rom_bank[(offset >> 21) & 1];
    return graphics_word(bank + 2 * (offset & 0x1fffff));
}

u16 wmswolfu_romview_r(u32 offset, u16) { return graphics_word(video.rom_bank[0] + 2 * offset); }

void wmstunit_sysctl_w(u32, u16 data, u16 mem_mask) {
    error_log_printf("T-unit control = %04X\n", data);
    combine_data(video.control, data, mem_mask);
    video.rom_bank[0] = bit(video.control, 7) && video.direct_gfx_offsets ? 0x800000 : 0;
    video.plane_select = bit(video.control, 5);
}

u16 wmswolfu_sysctl_r(u32, u16) { return video.control; }

void wmswolfu_sysctl_w(u32, u16 data, u16 mem_mask) {
    error_log_printf("Wolf-unit control = %04X\n", data);
    combine_data(video.control, data, mem_mask);
    video.rom_bank[0] = bits(video.control, 8, 2) * 0x800000;
    video.plane_select = bit(video.control, 11);
}

u16 wmstunit_blitter_r(u32 offset, u16) { return video.blit_regs[offset % 16]; }

void wmstunit_blitter_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 reg = register_remap[bit(video.blit_regs[BLIT_CONFIG], 5)][offset % 16];
    combine_data(video.blit_regs[reg], data, mem_mask);
    if (reg != BLIT_COMMAND) return;
    if (video.blit_regs[BLIT_COMMAND] & blit_start)
        start_blit();
    else
        tms34010_set_irq_line(0, LINE_CLEAR);
}

}  // namespace vesk
