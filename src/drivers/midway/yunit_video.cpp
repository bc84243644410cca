// The Y-unit's video RAM, display and DMA blitter.
//
// Each word of video RAM is one pixel: the low byte is the value the blitter or the CPU wrote, the
// high byte the colour bank that came with it. The screen shows the words through a pen table
// built for the game's colour depth. The TMS34010's display start picks the first row, and its
// display interrupt, set a few lines ahead of the beam, draws the screen in parts and erases
// what was drawn with the colour the game keeps in row 510.
//
// The blitter copies a rectangle of the graphics ROM (one byte per pixel) into video RAM within
// the register write that starts it, mirrored or not, painting zero and non-zero source pixels
// with themselves, their colour bank or a constant colour, then raises the CPU's external
// interrupt 1.
#include "drivers/midway/yunit_video.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/screen.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/common/board.h"
#include "drivers/midway/pixel_vram.h"
#include "video/drawgfx.h"
#include "video/palette.h"

namespace vesk {

std::span<u8> yunit_image_rom;
MappedRam<u16> yunit_palette_ram;

namespace {

constexpr u32 vram_width = 512;
constexpr u32 vram_words = vram_width * 512;
constexpr u32 erase_row = 510;

enum BlitRegister : u32 {
    BLIT_CONTROL,
    BLIT_ROW_SKIP,
    BLIT_SOURCE_LO,
    BLIT_SOURCE_HI,
    BLIT_X,
    BLIT_Y,
    BLIT_WIDTH,
    BLIT_HEIGHT,
    BLIT_BANK,
    BLIT_COLOR,
    BLIT_REGISTERS,
};

constexpr u16 blit_start = 0x8000;
constexpr u32 blit_mirror = 0x10;

// The source of a blit, as a bit address: what lies past the ROM's first image is the CPU's view.
constexpr u32 source_direct_end = 0x1ffffff;
constexpr u32 source_window = 0x2000000;
constexpr u32 source_window_end = 0x5ffffff;

struct {
    bool plane_select = false;
    bool erase_active = false;
    int last_erased_line = 0;
    u32 pen_mask = 0;
    std::array<u16, BLIT_REGISTERS> blit_regs{};
} video;

// What the game's init sets, before the video starts.
struct {
    Rectangle pending_area;
    int scanline_offset = 0;
} display;

// Too large for the state struct's reset; cleared at video start instead.
std::vector<u16> video_ram;
std::vector<u16> pen_lookup;

// --- Pens ---------------------------------------------------------------------------------------

template <int Bits>
u16 pen_of(u32 word) {
    if constexpr (Bits == 4) return u16(((word & 0xf000) >> 8) | (word & 0x000f));
    if constexpr (Bits == 6) return u16(((word & 0xc000) >> 8) | (word & 0x0f3f));
    return u16(word & 0x1fff);
}

template <int Bits>
bool video_start() {
    start_state("wmsyunit_video", video, video.plane_select, video.erase_active,
                video.last_erased_line, video.blit_regs);
    video_ram.assign(vram_words, 0);
    pen_lookup.resize(0x10000);
    for (u32 word = 0; word < 0x10000; ++word) pen_lookup[word] = pen_of<Bits>(word);
    video.pen_mask = Bits == 4 ? 0xff : Bits == 6 ? 0xfff : 0x1fff;
    state_save_add_u16("wmsyunit_video", 0, "video_ram", video_ram.data(), video_ram.size());
    return true;
}

// --- Display ------------------------------------------------------------------------------------

// The word of video RAM that line `y` of the screen starts with.
u32 line_start(int y) {
    const u32 start = (~u32(tms34010_get_display_start(0)) & 0x1ff0) * 32;
    return start + u32(y - Machine->visible_area.min_y) * vram_width;
}

void erase_lines(int first, int last) {
    const Rectangle& area = Machine->visible_area;
    const u32 count = std::min(u32(area.width()), vram_width);
    const u16* const colour = &video_ram[erase_row * vram_width];
    for (int line = std::max(area.min_y, first); line <= std::min(area.max_y, last); ++line) {
        const u32 row = line_start(line) + u32(area.min_x);
        for (u32 x = 0; x < count; ++x) video_ram[(row + x) % vram_words] = colour[x];
    }
}

void wmsyunit_catchup(int scanline, bool update) {
    if (update) screen_update_partial(scanline);
    if (video.erase_active) erase_lines(video.last_erased_line, scanline);
    video.last_erased_line = scanline + 1;
}

// --- The blitter --------------------------------------------------------------------------------

struct Blit {
    i64 source = 0;  // pixel index of the first pixel drawn
    i64 pitch = 0;   // in pixels, from one row's start to the next
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    u16 bank = 0;
    u16 colour = 0;
};

// Pixels past either end of the graphics ROM read as zero.
u8 source_pixel(i64 index) {
    return u64(index) < yunit_image_rom.size() ? yunit_image_rom[size_t(index)] : 0;
}

// Bit 0 paints zero pixels and bit 1 the others; bit 2 turns painted zero pixels into the
// constant colour, and bit 3 the others. Both colour bits together fill the rectangle.
template <u32 Operation, bool Mirror>
void blit_rows(const Blit& blit) {
    constexpr bool paint_zero = (Operation & 0x5) != 0;
    constexpr bool paint_other = (Operation & 0xa) != 0;
    constexpr bool fill = (Operation & 0xc) == 0xc;
    const u16 zero_value = (Operation & 4) ? u16(blit.bank | blit.colour) : blit.bank;
    const u16 colour_value = u16(blit.bank | blit.colour);
    for (int i = 0; i < blit.height; ++i) {
        u16* const row = &video_ram[u32((blit.y + i) & 511) * vram_width];
        const i64 first = blit.source + i * blit.pitch;
        for (int j = 0; j < blit.width; ++j) {
            u16& target = row[Mirror ? blit.x - j : blit.x + j];
            if constexpr (fill) {
                target = colour_value;
            } else {
                const u8 pixel = source_pixel(first + j);
                if (pixel == 0) {
                    if (paint_zero) target = zero_value;
                } else if (paint_other) {
                    target = (Operation & 8) ? colour_value : u16(blit.bank | pixel);
                }
            }
        }
    }
}

using BlitRoutine = void (*)(const Blit&);

template <size_t... Index>
constexpr std::array<BlitRoutine, 32> make_blit_routines(std::index_sequence<Index...>) {
    return {(Index % 16 == 0 ? nullptr : &blit_rows<Index % 16, (Index & blit_mirror) != 0>)...};
}

constexpr auto blit_routines = make_blit_routines(std::make_index_sequence<32>());

int wmsyunit_blit_ack(int) {
    tms34010_set_irq_line(0, LINE_CLEAR);
    return 0;
}

// Clips the rectangle to video RAM; returns the pixels of source that it skips.
i64 clip_blit(Blit& blit, bool mirror) {
    i64 skip = 0;
    if (blit.y < 0) {
        blit.height += blit.y;
        skip += i64(-blit.y) * blit.pitch;
        blit.y = 0;
    }
    if (blit.y + blit.height > 512) blit.height = 512 - blit.y;
    if (!mirror) {
        if (blit.x < 0) {
            blit.width += blit.x;
            skip += -blit.x;
            blit.x = 0;
        }
        if (blit.x + blit.width > 512) blit.width = 512 - blit.x;
    } else {
        if (blit.x > 511) {
            blit.width += 511 - blit.x;
            skip += blit.x - 511;
            blit.x = 511;
        }
        if (blit.x - blit.width < 0) blit.width = blit.x;
    }
    return skip;
}

void start_blit() {
    const auto& regs = video.blit_regs;
    const u32 control = regs[BLIT_CONTROL];
    const bool mirror = (control & blit_mirror) != 0;
    Blit blit{.x = i16(regs[BLIT_X]),
              .y = i16(regs[BLIT_Y]),
              .width = regs[BLIT_WIDTH],
              .height = regs[BLIT_HEIGHT],
              .bank = u16(regs[BLIT_BANK] << 8),
              .colour = u16(regs[BLIT_COLOR] & 0xff)};
    u32 source = u32(regs[BLIT_SOURCE_HI]) << 16 | regs[BLIT_SOURCE_LO];
    const int row_skip = i16(regs[BLIT_ROW_SKIP]);
    if (!mirror) {
        blit.pitch = (blit.width + row_skip + 3) & ~3;
    } else {
        source -= u32(blit.width - 1) * 8;
        blit.pitch = (row_skip - blit.width + 3) & ~3;
        blit.x += blit.width - 1;
    }
    const i64 skip = clip_blit(blit, mirror);
    if ((control & 0xf) == 12) source = 0;

    if (source <= source_window_end) {
        const u32 offset = source <= source_direct_end ? source : source - source_window;
        blit.source = offset / 8 + skip;
        if (const BlitRoutine routine = blit_routines[control & 0x1f]) routine(blit);
    }
    video.blit_regs[BLIT_CONTROL] &= u16(~blit_start);
    tms34010_set_irq_callback(wmsyunit_blit_ack);
    tms34010_set_irq_line(0, LINE_ASSERT);
}

}  // namespace

// --- Entry points -------------------------------------------------------------------------------

void wmsyunit_video_configure(const Rectangle& pending_area, int scanline_offset) {
    display.pending_area = pending_area;
    display.scanline_offset = scanline_offset;
}

bool wmsyunit_video_start_4bpp() { return video_start<4>(); }
bool wmsyunit_video_start_6bpp() { return video_start<6>(); }
bool wmsyunit_video_start_8bpp() { return video_start<8>(); }

void wmsyunit_screen_update(Bitmap* bitmap, const Rectangle* clip) {
    if (display.pending_area.max_x != 0) {
        const Rectangle& area = display.pending_area;
        screen_set_visible_area(area.min_x, area.max_x, area.min_y, area.max_y);
        display.pending_area.max_x = 0;
    }
    const int width = std::min(clip->width(), int(vram_width));
    if (width <= 0) return;
    std::array<u16, vram_width> pens;
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        const u32 first = line_start(y) + u32(clip->min_x);
        for (int x = 0; x < width; ++x) pens[x] = pen_lookup[video_ram[(first + x) % vram_words]];
        bitmap_draw_row16(bitmap, clip->min_x, y, {pens.data(), size_t(width)}, Machine->pens);
    }
}

void wmsyunit_scanline_irq(int scanline) {
    wmsyunit_catchup(scanline + display.scanline_offset, true);
}

void wmsyunit_frame_end() {
    if (video.erase_active) erase_lines(video.last_erased_line, Machine->visible_area.max_y);
    video.last_erased_line = 0;
}

void wmsyunit_frame_end_autoerase_off() {
    wmsyunit_frame_end();
    video.erase_active = false;
}

void wmsyunit_video_control(bool plane_select, bool erase_active) {
    video.plane_select = plane_select;
    if (erase_active != video.erase_active) {
        wmsyunit_catchup(cpu_current_scanline(), true);
        video.erase_active = erase_active;
    }
}

void wmsyunit_vram_to_shifter(u32 address, std::span<u16> shiftreg) {
    vram_to_shiftreg(video_ram, address, shiftreg);
}

void wmsyunit_shifter_to_vram(u32 address, std::span<u16> shiftreg) {
    vram_from_shiftreg(video_ram, address, shiftreg);
}

u16 wmsyunit_pixels_r(u32 offset, u16) {
    return vram_pixels_read(video_ram, offset, video.plane_select);
}

void wmsyunit_pixels_w(u32 offset, u16 data, u16 mem_mask) {
    vram_pixels_write(video_ram, offset, data, mem_mask, video.plane_select,
                      video.blit_regs[BLIT_BANK]);
}

void wmsyunit_colors_w(u32 offset, u16 data, u16 mem_mask) {
    palette_word_w(yunit_palette_ram[offset], offset & video.pen_mask, data, mem_mask);
}

u16 wmsyunit_romview_r(u32 offset, u16) {
    const u32 b = source_pixel(i64(offset) * 2);
    const u32 c = source_pixel(i64(offset) * 2 + 1);
    return video.pen_mask == 0xff ? u16(b | b << 4 | c << 8 | c << 12) : u16(b | c << 8);
}

u16 wmsyunit_blitter_r(u32 offset, u16) { return video.blit_regs[offset % BLIT_REGISTERS]; }

void wmsyunit_blitter_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 reg = offset % BLIT_REGISTERS;
    combine_data(video.blit_regs[reg], data, mem_mask);
    if (reg != BLIT_CONTROL) return;
    if (video.blit_regs[BLIT_CONTROL] & blit_start)
        start_blit();
    else
        tms34010_set_irq_line(0, LINE_CLEAR);
}

}  // namespace vesk
