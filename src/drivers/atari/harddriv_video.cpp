// The Hard Drivin' boards' picture: a TMS34010 (the GSP) draws into a video RAM of one byte a
// pixel, which it scans out through a palette of 1024 colours in four banks. The cockpit boards
// scan 1 MB as sixteen pixels to each 32-bit word; the others ("multisync") 512 KB at half the
// rate. A pixel-mask window writes the drawing colour into the pixels that a mask word selects.
// The cockpit boards (and Steel Talons) add a second TMS34010, the MSP, with RAM of its own and
// no video output.
//
// The GSP's idle loops and its two polygon-fill loops are done here in native code; a fill
// charges the cycles it would have taken to the GSP.
#include <algorithm>
#include <bit>
#include <vector>

#include "cpu/tms34010/tms34010.h"
#include "drivers/atari/harddriv.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 palette_words = 0x800;
constexpr u32 gsp_idle_word = 0x1fff3f80;
constexpr u32 gsp_idle_flag = 0x1fff9f80;
constexpr u32 gsp_vram_start = 0x1ff00000;
constexpr u32 msp_idle_word = 0x0ea360;
constexpr u32 msp_idle_pc = 0x723b00;
constexpr u32 fill_a_pc = 0xffc05700;
constexpr u32 fill_b_pc = 0xfff45360;

struct {
    u8 shiftreg_enable = 0;
    u8 fine_scroll = 0;
    u8 palette_bank = 0;
    u8 dpyctl_bit11 = 0;
    u32 display_offset = 0;
    u32 row_bytes = 0;
    int offset_scanline = 0;
    u32 shiftreg_row = 0;  // the VRAM byte of the row last loaded into the shift register
    int fill_debt = 0;
    u16 control_lo[16] = {};
    u16 control_hi[16] = {};
    u16 palette_lo[palette_words] = {};
    u16 palette_hi[palette_words] = {};
} video;

MappedRam<u16> gsp_vram;
MappedRam<u16> msp_ram;

u32 gsp_idle_pc = 0;
std::vector<u8> mask_table;  // per mask word, one byte for each pixel it can select

u32 vram_mask() { return gsp_vram.size - 1; }
u8* vram() { return reinterpret_cast<u8*>(gsp_vram.base); }
u8& vram_byte(u32 at) { return vram()[at & vram_mask()]; }

u16 vram_word(u32 at) { return u16(vram_byte(at) | vram_byte(at + 1) << 8); }
u32 vram_dword(u32 at) { return vram_word(at) | u32(vram_word(at + 2)) << 16; }

// The GSP's word at a byte of its map inside the video RAM.
u16& gsp_word(u32 address) { return gsp_vram[((address - gsp_vram_start) & vram_mask()) / 2]; }

int pixels_per_mask() { return 16 >> harddriv.multisync; }

u32 palette_bank_mask() { return Machine->mdesc->total_colors > 2047 ? 7 : 3; }

// --- The pixel-mask window ----------------------------------------------------------------------

// The drawing colour goes into the pixels that mask `m` selects, `pixels_per_mask()` from `at`.
void write_masked(u32 at, u16 m) {
    if (m == 0) return;
    const int count = pixels_per_mask();
    const u8* selected = &mask_table[size_t(m) * size_t(count)];
    const u8 colour = u8(video.control_lo[0]);
    for (int k = 0; k < count; ++k) {
        if (selected[k]) vram_byte(at + u32(k)) = colour;
    }
}

// The window's own words are never stored, so a partial write merges with 0.
u16 hdgsp_vram_mask_r(u32, u16) { return 0; }

void hdgsp_vram_2bpp_w(u32 offset, u16 data, u16 mem_mask) {
    write_masked(offset * 8, u16(data & ~mem_mask));
}

void build_mask_table() {
    const int count = pixels_per_mask();
    mask_table.assign(0x10000 * size_t(count), 0);
    for (u32 m = 0; m < 0x10000; ++m) {
        for (int k = 0; k < count; ++k) {
            const bool selected = harddriv.multisync ? bits(m, 2 * k, 2) != 0 : bit(m, k) != 0;
            mask_table[m * u32(count) + u32(k)] = selected ? 0xff : 0x00;
        }
    }
}

// --- Shift registers and the display address ----------------------------------------------------

constexpr u32 row_space_start = 0x02000000;
constexpr u32 row_space_end = 0x020fffff;
constexpr u32 frame_space_start = 0xff800000;
constexpr u32 frame_row_bytes = 512;

u32 row_transfer_bytes() { return 4096u >> harddriv.multisync; }

// The row that a transfer at that bit address names, and its length; 0 for other addresses.
u32 transfer_row(u32 address, u32& length) {
    if (address >= row_space_start && address <= row_space_end) {
        length = row_transfer_bytes();
        return ((address - row_space_start) >> harddriv.multisync) & vram_mask() & ~(length - 1);
    }
    if (address >= frame_space_start) {
        length = frame_row_bytes;
        return ((address - frame_space_start) >> 3) & vram_mask() & ~(frame_row_bytes - 1);
    }
    length = 0;
    return 0;
}

void hdgsp_to_shiftreg(u32 address, std::span<u16>) {
    u32 length = 0;
    const u32 row = transfer_row(address, length);
    if (length) video.shiftreg_row = row;
}

void hdgsp_from_shiftreg(u32 address, std::span<u16>) {
    if (!video.shiftreg_enable) return;
    u32 length = 0;
    const u32 row = transfer_row(address, length);
    for (u32 i = 0; i < length; ++i) vram_byte(row + i) = vram_byte(video.shiftreg_row + i);
}

void hdgsp_display_addr_changed(u32 address, int row_step, int scanline) {
    screen_update_partial(scanline - 1);
    video.display_offset = address >> harddriv.multisync;
    video.row_bytes = u32(row_step) >> harddriv.multisync;
    video.offset_scanline = scanline;
}

// --- The GSP's registers ------------------------------------------------------------------------

// The program waits for the display to turn on, which it does only at the next timeslice.
void hdgsp_io_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == tms34010::DPYCTL) {
        const u8 bit11 = u8(bit(data, 11));
        if (bit11 && !video.dpyctl_bit11) cpu_yield_until_timeslice();
        video.dpyctl_bit11 = bit11;
    }
    tms34010_io_register_w(offset, data, mem_mask);
}

void hdgsp_fill_speedup_a();
void hdgsp_fill_speedup_b();

u16 hdgsp_control_lo_r(u32 offset, u16) { return video.control_lo[offset & 15]; }

void hdgsp_control_lo(u32 offset, u16 data, u16 mem_mask) {
    u16& word = video.control_lo[offset & 15];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if ((offset & 15) != 0) {
        if (word != old) error_log_printf("GSP:hdgsp_control_lo(%X)=%04X\n", offset & 15, word);
        return;
    }
    const u32 pc = activecpu_get_reg(REG_PC);
    if (pc == fill_a_pc) hdgsp_fill_speedup_a();
    if (pc == fill_b_pc) hdgsp_fill_speedup_b();
}

u16 hdgsp_control_hi_r(u32 offset, u16) { return video.control_hi[offset & 15]; }

void set_palette_bank(u8 bank) {
    if (bank == video.palette_bank) return;
    screen_update_partial(cpu_current_scanline());
    video.palette_bank = bank;
}

// The offset's bits 0-2 choose a latch and bit 3 is its value; only the fine scroll takes data.
void video_control_hi(u32 offset, u16 data, u16 mem_mask) {
    u16& word = video.control_hi[offset & 15];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    const bool value = bit(offset, 3);
    switch (offset & 7) {
    case 0: video.shiftreg_enable = value; break;
    case 1:
        if ((data & 0x0f) != video.fine_scroll) {
            screen_update_partial(cpu_current_scanline() - 1);
            video.fine_scroll = u8(data & 0x0f);
        }
        break;
    case 2: set_palette_bank(u8((video.palette_bank & ~1) | value)); break;
    case 3: set_palette_bank(u8((video.palette_bank & ~2) | value << 1)); break;
    case 4:
        if (palette_bank_mask() > 3) set_palette_bank(u8((video.palette_bank & ~4) | value << 2));
        break;
    default:
        if (word != old) error_log_printf("GSP:video_control_hi(%X)=%04X\n", offset >> 1, word);
        break;
    }
}

// --- The palette --------------------------------------------------------------------------------

u32 palette_entry(u32 offset) {
    return ((video.palette_bank & palette_bank_mask()) * 256 + (offset & 0xff)) % palette_words;
}

void update_colour(u32 entry) {
    if (entry >= u32(Machine->mdesc->total_colors)) return;
    const u16 low = video.palette_lo[entry];
    palette_set_color(entry, high_byte(low), low_byte(low), low_byte(video.palette_hi[entry]));
}

u16 hdgsp_paletteram_lo_r(u32 offset, u16) { return video.palette_lo[palette_entry(offset)]; }
u16 hdgsp_paletteram_hi_r(u32 offset, u16) { return video.palette_hi[palette_entry(offset)]; }

void hdgsp_paletteram_lo_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 entry = palette_entry(offset);
    combine_data(video.palette_lo[entry], data, mem_mask);
    update_colour(entry);
}

void hdgsp_paletteram_hi_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 entry = palette_entry(offset);
    combine_data(video.palette_hi[entry], data, mem_mask);
    update_colour(entry);
}

// --- The idle loops -----------------------------------------------------------------------------

bool running(int cpu) { return cpu >= 0 && active_cpu == cpu; }

// The GSP waits for its interrupt while its work word and the frame flag both say so.
u16 hdgsp_speedup_r(u32 offset, u16) {
    const u16 value = gsp_word(gsp_idle_word + offset * 2);
    if (offset == 0 && value != 0xffff && activecpu_get_reg(REG_PC) == gsp_idle_pc &&
        gsp_word(gsp_idle_flag) != 0xffff && running(harddriv.gsp)) {
        cpu_spinuntil_int();
    }
    return value;
}

void gsp_idle_write(u32 address, u32 offset, u16 data, u16 mem_mask) {
    u16& word = gsp_word(address + offset * 2);
    combine_data(word, data, mem_mask);
    if (offset == 0 && word == 0xffff && harddriv.gsp >= 0) cpu_fire_int_trigger(harddriv.gsp);
}

void hdgsp_speedup1_w(u32 offset, u16 data, u16 mem_mask) {
    gsp_idle_write(gsp_idle_word, offset, data, mem_mask);
}

void hdgsp_speedup2_w(u32 offset, u16 data, u16 mem_mask) {
    gsp_idle_write(gsp_idle_flag, offset, data, mem_mask);
}

// The MSP's word lies in its RAM, which bank 3 shows at 0x0e0000.
u16& msp_word(u32 offset) { return msp_ram[(msp_idle_word - 0x0e0000) / 2 + offset]; }

u16 hdmsp_speedup_r(u32 offset, u16) {
    const u16 value = msp_word(offset);
    if (offset == 0 && value == 0 && activecpu_get_reg(REG_PC) == msp_idle_pc &&
        running(harddriv.msp)) {
        cpu_spinuntil_int();
    }
    return value;
}

void hdmsp_speedup_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = msp_word(offset);
    combine_data(word, data, mem_mask);
    if (offset == 0 && word != 0 && harddriv.msp >= 0) cpu_fire_int_trigger(harddriv.msp);
}

// --- The polygon fills --------------------------------------------------------------------------
//
// The GSP's fill loop walks a list of edges after a record that gives the first row: each edge
// steps both sides in 16.16 fixed point for a count of rows. The list is the program's, so its
// length and the rows it fills are bounded.

constexpr u32 max_edges = 0x1000;
constexpr u32 max_rows = 0x1000;

struct FillWindow {
    int x_min, x_max;
    u32 y_min, y_max;
    u32 pattern;
    u8 colour;
    int pixel_shift;  // 0 for one pattern bit a pixel, 1 for two
};

u32 gsp_reg(int reg) { return activecpu_get_reg(reg); }
u32 a_reg(int n) { return gsp_reg(TMS34010_REG_A0 + n); }
u32 b_reg(int n) { return gsp_reg(TMS34010_REG_B0 + n); }

FillWindow fill_window(int pixel_shift) {
    const u32 b5 = b_reg(5), b6 = b_reg(6);
    return {.x_min = i16(b5),
            .x_max = i16(b6),
            .y_min = b5 >> 16,
            .y_max = b6 >> 16,
            .pattern = b_reg(9),
            .colour = u8(video.control_lo[0]),
            .pixel_shift = pixel_shift};
}

bool pattern_selects(u32 pattern, int x, int pixel_shift) {
    const u32 first = (u32(x) << pixel_shift) & 31;
    const u32 bits_wanted = pixel_shift ? 3u : 1u;
    return (std::rotr(pattern, int(first)) & bits_wanted) != 0;
}

// Draws [left, right) of the row at VRAM byte `row`; every pixel lands inside the video RAM.
void fill_span(const FillWindow& w, u32 y, u32 row, int left, int right, u32 pattern) {
    if (row >= 0x80000 || y < w.y_min || y > w.y_max) return;
    left = std::max(left, w.x_min);
    right = std::min(right, w.x_max + 1);
    if (right <= left) return;
    const bool solid = pattern == 0xffffffff;
    for (int x = left; x < right; ++x) {
        if (solid || pattern_selects(pattern, x, w.pixel_shift)) {
            vram_byte(row + u32(x)) = w.colour;
        }
    }
    video.fill_debt += 11 + ((right - left) >> (2 - w.pixel_shift));
}

void fill_edge_pixel(const FillWindow& w, u32 y, u32 row, int x, u32 pattern) {
    if (row >= 0x80000 || y < w.y_min || y > w.y_max) return;
    if (u32(x) < u32(w.x_min) || u32(x) > u32(w.x_max)) return;
    if (pattern_selects(pattern, x, w.pixel_shift)) vram_byte(row + u32(x)) = w.colour;
}

struct FillWalk {
    u32 y;
    u32 row;
    i32 left, right;  // 16.16
    u32 pattern;
    u32 pitch;
    int rotate;
};

int whole(i32 fixed) { return int(fixed >> 16); }

// Walks the edge list from `at`; gives the VRAM byte just past its terminator.
u32 walk_edges(const FillWindow& w, FillWalk& walk, u32 at, bool outline) {
    StepBudget rows{max_rows};
    for (StepBudget edges{max_edges}; edges.take();) {
        const u32 right_step = vram_dword(at);
        if (right_step == 0xffffffff) return at + 4;
        const i32 left_step = i32(vram_dword(at + 4));
        const u32 count = vram_word(at + 8);
        at += 10;
        for (u32 i = 1; i < count && rows.take(); ++i) {
            walk.y += 1;
            walk.left += left_step;
            walk.right += i32(right_step);
            if (outline) {
                fill_edge_pixel(w, walk.y, walk.row, whole(walk.left), walk.pattern);
                fill_edge_pixel(w, walk.y, walk.row, whole(walk.right), walk.pattern);
            } else {
                fill_span(w, walk.y, walk.row, whole(walk.left), whole(walk.right), walk.pattern);
            }
            walk.row += walk.pitch;
            walk.pattern = std::rotl(walk.pattern, walk.rotate);
        }
    }
    return at;
}

// The GSP goes on after its loop, with A5 past the list, and pays for what was drawn.
void finish_fill(u32 end, u32 pc_step) {
    const u32 a5 = a_reg(5);
    const u32 bit_mask = vram_mask() << 3 | 7;
    activecpu_set_reg(TMS34010_REG_A0 + 5, ((end & vram_mask()) << 3) | (a5 & ~bit_mask));
    activecpu_set_reg(REG_PC, activecpu_get_reg(REG_PC) + pc_step);
    if (video.fill_debt < tms34010_cycles_left) {
        tms34010_cycles_left -= video.fill_debt;
        video.fill_debt = 0;
    } else {
        video.fill_debt -= tms34010_cycles_left;
        tms34010_cycles_left = 0;
    }
}

bool fill_target_valid() {
    const u32 b4 = b_reg(4);
    return b4 >= 0x01f80000 && b4 <= 0x0207ffff;
}

void hdgsp_fill_speedup_a() {
    if (!fill_target_valid()) return;
    const FillWindow w = fill_window(0);
    const u32 record = (a_reg(5) >> 3) & vram_mask();
    const int left = i16(vram_word(record));
    const int right = i16(vram_word(record + 2)) + 1;
    const u32 y = u32(i16(vram_word(record + 4)));
    const u32 pitch = b_reg(3);
    FillWalk walk{.y = y,
                  .row = b_reg(4) - row_space_start + pitch * y,
                  .left = i32(u32(left) << 16 | 0x8000),
                  .right = i32(u32(right) << 16 | 0x8000),
                  .pattern = std::rotl(w.pattern, int((2 * y) & 31)),
                  .pitch = pitch,
                  .rotate = 2};
    fill_span(w, walk.y, walk.row, left, right, walk.pattern);
    walk.row += pitch;
    walk.pattern = std::rotl(walk.pattern, walk.rotate);

    const bool filled = vram_word(vram_mask() & 0x1ff86dc8) == 0 && !bit(vram_byte(0x1ff87ab0), 3);
    const u32 end = walk_edges(w, walk, record + 6, !filled);
    if (!filled) fill_span(w, walk.y, walk.row, whole(walk.left), whole(walk.right), walk.pattern);
    finish_fill(end, filled ? 0x220 : 0x580);
}

void hdgsp_fill_speedup_b() {
    if (!fill_target_valid()) return;
    const FillWindow w = fill_window(1);
    const u32 record = (a_reg(5) >> 3) & vram_mask();
    const int left = i16(b_reg(0));
    const int right = i16(a_reg(6)) + 1;
    const u32 y = u32(i16(vram_word(record)) + 1);
    const u32 pitch = b_reg(3) >> 1;
    FillWalk walk{.y = y,
                  .row = ((b_reg(4) - row_space_start) >> 1) + pitch * y,
                  .left = i32(u32(left) << 16 | 0x8000),
                  .right = i32(u32(right) << 16 | 0x8000),
                  .pattern = std::rotl(w.pattern, int((4 * y) & 31)),
                  .pitch = pitch,
                  .rotate = 4};
    fill_span(w, walk.y, walk.row, left, right, walk.pattern);
    walk.row += pitch;
    walk.pattern = std::rotl(walk.pattern, walk.rotate);
    finish_fill(walk_edges(w, walk, record + 2, false), 0x2d0);
}

// clang-format off
constexpr MapRow<u16> gsp_common_rows[] = {
    {0x00000000, 0x00000401, HANDLER_NOP,            HANDLER_NOP},
    {0x00400000, 0x0040ffff, hdgsp_vram_mask_r,      hdgsp_vram_2bpp_w},
    {0x18000000, 0x1800003f, tms34010_io_register_r, hdgsp_io_w},
    {0x1e800000, 0x1e80001f, hdgsp_control_lo_r,     hdgsp_control_lo},
    {0x1e900000, 0x1e90001f, hdgsp_control_hi_r,     video_control_hi},
    {0x1ea00000, 0x1ea001ff, hdgsp_paletteram_lo_r,  {}},
    {0x1ea00000, 0x1ea00fff, {},                     hdgsp_paletteram_lo_w},
    {0x1eb00000, 0x1eb001ff, hdgsp_paletteram_hi_r,  {}},
    {0x1eb00000, 0x1eb00fff, {},                     hdgsp_paletteram_hi_w},
};

constexpr auto gsp_standard_rows = join_maps(gsp_common_rows, std::array<MapRow<u16>, 1>{{
    {0x1ff00000, 0x1fffffff, HANDLER_BANK1, {HANDLER_BANK1, &gsp_vram}},
}});

// The 512 KB appear twice: the bank shows the RAM above it.
constexpr auto gsp_multisync_rows = join_maps(gsp_common_rows, std::array<MapRow<u16>, 2>{{
    {0x1ff00000, 0x1ff7ffff, HANDLER_BANK1, HANDLER_BANK1},
    {0x1ff80000, 0x1fffffff, HANDLER_RAM,   {HANDLER_RAM, &gsp_vram}},
}});

constexpr MapRow<u16> msp_rows[] = {
    {0x00000000, 0x0001ffff, HANDLER_BANK2,          HANDLER_BANK2},
    {0x000e0000, 0x000fffff, HANDLER_BANK3,          HANDLER_BANK3},
    {0x18000000, 0x1800003f, tms34010_io_register_r, tms34010_io_register_w},
    {0x1ffe0000, 0x1fffffff, HANDLER_RAM,            {HANDLER_RAM, &msp_ram}},
};
// clang-format on

}  // namespace

const AddressMap hdgsp_standard_map{gsp_standard_rows};
const AddressMap hdgsp_multisync_map{gsp_multisync_rows};
const AddressMap hdmsp_map{msp_rows};

const Tms34010Config hdgsp_config{.halt_on_reset = true,
                                  .output_int = hdgsp_irq_gen,
                                  .to_shiftreg = hdgsp_to_shiftreg,
                                  .from_shiftreg = hdgsp_from_shiftreg,
                                  .display_addr_changed = hdgsp_display_addr_changed};
const Tms34010Config hdmsp_config{.halt_on_reset = true, .output_int = hdmsp_irq_gen};

void hdgsp_vram_1bpp_w(u32 offset, u16 data, u16 mem_mask) {
    write_masked(offset * 16, u16(data & ~mem_mask));
}

void hdgsp_install_speedups(u32 idle_pc) {
    gsp_idle_pc = idle_pc;
    install_mem_read16_handler(harddriv.gsp, gsp_idle_word, gsp_idle_word + 3, hdgsp_speedup_r);
    install_mem_write16_handler(harddriv.gsp, gsp_idle_word, gsp_idle_word + 3, hdgsp_speedup1_w);
    install_mem_write16_handler(harddriv.gsp, gsp_idle_flag, gsp_idle_flag + 3, hdgsp_speedup2_w);
}

void hdmsp_install_speedups() {
    install_mem_read16_handler(harddriv.msp, msp_idle_word, msp_idle_word + 3, hdmsp_speedup_r);
    install_mem_write16_handler(harddriv.msp, msp_idle_word, msp_idle_word + 3, hdmsp_speedup_w);
}

bool harddriv_video_start() {
    start_state("harddriv_video", video, video.shiftreg_enable, video.fine_scroll,
                video.palette_bank, video.dpyctl_bit11, video.display_offset, video.row_bytes,
                video.offset_scanline, video.shiftreg_row, video.fill_debt, video.control_lo,
                video.control_hi, video.palette_lo, video.palette_hi);
    if (!gsp_vram.base || !std::has_single_bit(gsp_vram.size)) {
        error_log_printf("harddriv: the GSP's video RAM is not mapped\n");
        return false;
    }
    build_mask_table();
    return true;
}

void harddriv_video_reset() {
    if (harddriv.gsp >= 0) bank_set_base(1, gsp_vram.base);
    if (harddriv.msp >= 0 && msp_ram.base) {
        bank_set_base(2, msp_ram.base);
        bank_set_base(3, msp_ram.base);
    }
    video.dpyctl_bit11 = 0;
}

void harddriv_video_eof() { video.offset_scanline = 0; }

void harddriv_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u32 bank = video.palette_bank & palette_bank_mask();
    const std::span<const u32> pens =
        std::span<const u32>(Machine->pens)
            .subspan(std::min<size_t>(bank * 256, Machine->pens.size()));
    if (harddriv.gsp < 0 || tms34010_io_display_blanked(harddriv.gsp)) {
        bitmap_fill(bitmap, pens.empty() ? 0 : pens[0], clip);
        return;
    }
    const int width = Machine->mdesc->screen_width;
    const int min_x = std::max(clip->min_x, 0);
    const int max_x = std::min(clip->max_x, width - 1);
    if (max_x < min_x) return;
    const u32 count = u32(max_x - min_x + 1);
    std::vector<u8> line(count);
    const u32 start_x = (video.fine_scroll + 1u) & 15;
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        const u32 start = (start_x + u32(y - video.offset_scanline) * video.row_bytes +
                           video.display_offset + u32(min_x)) &
                          vram_mask();
        // A row that runs past the end of the video RAM goes on at its start.
        std::span<const u8> row(vram() + start, count);
        if (start + count > gsp_vram.size) {
            for (u32 x = 0; x < count; ++x) line[x] = vram_byte(start + x);
            row = line;
        }
        bitmap_draw_row8(bitmap, min_x, y, row, pens);
    }
}

}  // namespace vesk
