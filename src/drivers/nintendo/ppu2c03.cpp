// The 2C03 picture processing unit, line by line: the background from the name tables through
// the scroll counters, then up to eight sprites a line with their priority against it.
#include "drivers/nintendo/ppu2c03.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "drivers/common/saved_bitmap.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates a video chip that draws its own picture from a timer. ppu_start makes each chip's
// bitmap and timer and ppu_reset arms the timer; from then on ppu_scanline_tick runs once a line,
// draws it, raises the status flags, calls the NMI handler and arms itself again. Register writes
// change the chip's state, which the picture shows from the next line drawn. Scrolling rests on
// two words: a latch that the registers fill, and the drawing address, which the tick reloads from
// it in part each line and in full each frame.
constexpr int lines_per_frame = 262;
constexpr int vblank_line = 240;
// The enable bit is looked at once, as this line comes; a program that sets it later in the blank
// gets its NMI in the next frame.
constexpr int nmi_line = 244;

constexpr u8 status_vblank = 0x80;
constexpr u8 status_sprite0_hit = 0x40;
constexpr u8 status_overflow = 0x20;

// What the program set, and what goes into saved states.
struct PpuChip {
    // Name tables begin at 0x2000 and palette bytes at 0x3f00. With a pattern ROM the first 8 KB
    // is the copy that register 7 reads; drawing takes its patterns from the ROM itself.
    u8 videoram[0x4000] = {};  // the chip's whole address space; patterns here are RAM or a copy
    u8 spriteram[0x100] = {};
    u8 colortable[32] = {};  // the PPU colour of each pen of the 8 palettes
    u8 mono_colortable[32] = {};
    u8 regs[8] = {};       // regs[2] is the status
    // Coarse X is bits 0-4, coarse Y bits 5-9, the name table bits 10-11 and fine Y bits 12-14.
    u16 refresh_data = 0;  // the address being drawn: coarse X, coarse Y, name table, fine Y
    // Laid out like refresh_data. Registers 0, 5 and 6 fill it piece by piece, and the picture
    // moves only when a piece is copied across.
    u16 refresh_latch = 0;
    u8 x_fine = 0;
    // 0 when the next write to register 5 or 6 is the first of its pair. Both registers share it,
    // so a write to each counts as one pair; reading register 2 sets it back to 0.
    u8 toggle = 0;
    u8 add = 1;
    u16 videoram_addr = 0;
    u8 addr_latch = 0;
    u8 data_latch = 0;
    u8 tile_page = 0;  // the background's and the sprites' pattern table, as a slot: 0 or 4
    u8 sprite_page = 0;
    u8 back_color = 0;
    u8 mirroring = 0;
    u16 nes_vram[8] = {};  // each 1 KB pattern slot's first pattern
    u16 scanline = 0;
    u16 scan_scale = 1;
    // A saved state can hold a flag but not a function pointer, so each hook is a flag here and a
    // callback in PpuWiring. Both must be set for a call to be made.
    bool scanline_hook = false;
    bool vidaccess_hook = false;
};

// What the board wired, made once a run.
struct PpuWiring {
    Bitmap* bitmap = nullptr;
    Timer* timer = nullptr;
    // Without a ROM this looks into the chip's own videoram, so a PpuChip must stay at its address
    // while the board runs.
    std::span<const u8> patterns;  // the ROM, or the chip's own pattern RAM
    // A multiple of 512, and never 0 once ppu_start has succeeded; pattern_row divides by it.
    u32 pattern_count = 0;         // 16-byte patterns
    bool has_vrom = false;
    int color_base = 0;
    PpuNmiHandler nmi_handler = nullptr;
    PpuScanlineCallback scanline_callback = nullptr;
    PpuVidaccessCallback vidaccess_callback = nullptr;
};

int chip_count = 0;
std::array<PpuChip, MAX_PPU> chips;
std::array<PpuWiring, MAX_PPU> wiring;

// `complaint` is what the log says of a chip that the board does not have.
bool mapped(int chip, const char* complaint) {
    if (chip >= 0 && chip < chip_count) return true;
    error_log_printf("%s\n", complaint);
    return false;
}

// A colour base too near the palette's end wraps round to its start rather than reading past it.
u32 pen_of(int chip, u32 ppu_color) {
    const std::span<const u32> pens = Machine->pens;
    const u32 color = u32(wiring[chip].color_base) + (ppu_color & 0x3f);
    return pens.empty() ? 0 : pens[color < pens.size() ? color : color % pens.size()];
}

// The name table that a PPU address from 0x2000 on falls in, as an offset in video RAM.
u32 name_table(const PpuChip& ppu, u32 address) {
    // One row for each mirroring mode, one column for each 1 KB page. With mode 1, address 0x2c45
    // is in page 3, which shows 0x2400, so the result is 0x2445. Addresses from 0x3000 fold onto
    // the same four pages, as only bits 10 and 11 pick the column.
    static constexpr u16 pages[5][4] = {{0x2000, 0x2400, 0x2800, 0x2c00},
                                        {0x2000, 0x2400, 0x2000, 0x2400},
                                        {0x2000, 0x2000, 0x2400, 0x2400},
                                        {0x2400, 0x2400, 0x2400, 0x2400},
                                        {0x2000, 0x2000, 0x2000, 0x2000}};
    const u32 mode = ppu.mirroring < 5 ? ppu.mirroring : 0;
    return pages[mode][(address >> 10) & 3] + (address & 0x3ff);
}

// The two planes of one row of a pattern, the low plane in bits 0-7.
u16 pattern_row(int chip, u32 pattern, u32 row) {
    const PpuWiring& wire = wiring[chip];
    // The planes of a pattern are 8 bytes each, one after the other, so a row's second byte lies 8
    // further on. The remainder keeps a slot that points past the ROM inside it.
    const u32 base = (pattern % wire.pattern_count) * 16 + (row & 7);
    return u16(wire.patterns[base] | wire.patterns[base + 8] << 8);
}

// Bit 7 is the leftmost pixel. For planes 0x0180, x = 0 takes bits 7 and 15 and gives 1, while x =
// 7 takes bits 0 and 8 and gives 2; mirrored, the two change places.
constexpr u32 pixel_of(u16 planes, int x, bool mirrored) {
    const int b = mirrored ? x : 7 - x;
    return u32(bit(planes, b) | bit(planes, 8 + b) << 1);
}

// --- Drawing a line -----------------------------------------------------------------------------

struct Line {
    std::array<u32, 256> pens;
    std::array<u8, 256> priority;  // bit 0: no further sprite pixel; bit 1: opaque background
};

// Walks the line tile by tile on copies of the address's fields, so refresh_data is unchanged
// afterwards and ppu_render_scanline can step it to the next row. Opaque pixels set priority bit
// 1, which the sprites then test.
void ppu_draw_background(int chip, Line& line) {
    const PpuChip& ppu = chips[chip];
    const u8* table = bit(ppu.regs[1], 0) ? ppu.mono_colortable : ppu.colortable;
    // In monochrome only the brightness bits of the backdrop are kept, the same cut that
    // write_palette makes for mono_colortable.
    const u32 back_pen = pen_of(chip, ppu.back_color & (bit(ppu.regs[1], 0) ? 0xf0 : 0xff));
    u32 column = ppu.refresh_data & 0x1f;
    u32 base = 0x2000 | (ppu.refresh_data & 0xc00) | (ppu.refresh_data & 0x3e0);
    const u32 fine_y = (ppu.refresh_data >> 12) & 7;
    // Starting left of the screen by the fine scroll makes it 33 tiles instead of 32 when x_fine
    // isn't 0; the pixels outside are skipped below.
    for (int x = -ppu.x_fine; x < 256; x += 8) {
        const u32 address = base + column;
        const u8 tile = ppu.videoram[name_table(ppu, address)];
        // An attribute byte serves a block of 4 x 4 tiles, and the last 64 bytes of each name
        // table hold them. For address 0x2046, column 6 of row 2, this gives 0x23c1.
        const u32 attribute_address =
            (address & 0xfc00) | 0x3c0 | ((address & 0x380) >> 4) | ((address & 0x1f) >> 2);
        const u8 attribute = ppu.videoram[name_table(ppu, attribute_address)];
        // Two bits for each quarter of the block: bit 1 of the column picks left or right, bit 1
        // of the row upper or lower. Address 0x2046 gives a shift of 2 | 4 = 6, the lower right
        // quarter.
        const u32 palette = (attribute >> ((address & 2) | ((address & 0x40) >> 4))) & 3;
        // The tile's top two bits pick one of four 1 KB slots and the other six a pattern in it.
        // Tile 0x85 with tile_page 4 is pattern 5 of slot 6.
        const u32 pattern = (tile & 0x3fu) + ppu.nes_vram[(tile >> 6) | ppu.tile_page];
        const u16 planes = pattern_row(chip, pattern, fine_y);
        for (int i = 0; i < 8; ++i) {
            const int sx = x + i;
            if (sx < 0 || sx > 255) continue;
            const u32 pixel = pixel_of(planes, i, false);
            if (pixel == 0) {
                line.pens[size_t(sx)] = back_pen;
            } else {
                line.pens[size_t(sx)] = pen_of(chip, table[palette * 4 + pixel]);
                line.priority[size_t(sx)] |= 2;
            }
        }
        // Past column 31 the line goes on in the name table beside this one, at the same row.
        if (++column > 31) {
            column = 0;
            base ^= 0x400;
        }
    }
    // The left column is blanked after the drawing, since the tiles would otherwise cover it
    // again.
    if (!bit(ppu.regs[1], 1)) std::fill_n(line.pens.begin(), 8, back_pen);
}

// Goes through the sprites from number 0 up, and an earlier sprite keeps the pixels it has
// claimed, so the lower number is in front. Needs the line's priorities from the background first.
void ppu_draw_sprites(int chip, int scanline, Line& line) {
    PpuChip& ppu = chips[chip];
    const u8* table = bit(ppu.regs[1], 0) ? ppu.mono_colortable : ppu.colortable;
    const int height = bit(ppu.regs[0], 5) ? 16 : 8;
    int drawn = 0;
    for (int n = 0; n < 64; ++n) {
        const u8* sprite = &ppu.spriteram[n * 4];
        const int top = sprite[0] + 1;
        if (scanline < top || scanline >= top + height) continue;
        u32 tile = sprite[1];
        const u8 attributes = sprite[2];
        const int x = sprite[3];
        u32 slot;
        if (height == 16) {
            // Tall sprites ignore sprite_page: bit 0 of the number picks the pattern table and the
            // pair starts at the even tile. Tile 0x43 becomes 0x142, which is slot 5, pattern 2,
            // with the lower half in pattern 3.
            if (bit(tile, 0)) tile = (tile & 0xfe) + 0x100;
            slot = tile >> 6;
        } else {
            slot = (tile >> 6) | ppu.sprite_page;
        }
        u32 pattern = (tile & 0x3f) + ppu.nes_vram[slot & 7];
        int row = scanline - top;
        if (bit(attributes, 7)) row = height - 1 - row;
        if (row >= 8) ++pattern;
        const u16 planes = pattern_row(chip, pattern, u32(row));
        // Palettes 4 to 7 of the colour table are the sprites' own.
        const u32 palette = 4 + (attributes & 3);
        const bool behind = bit(attributes, 5);
        bool any = false;
        for (int i = 0; i < 8; ++i) {
            const int column = x + i;
            if (column > 255) break;
            const u32 pixel = pixel_of(planes, i, bit(attributes, 6));
            if (pixel == 0) continue;
            u8& priority = line.priority[size_t(column)];
            const u32 pen = pen_of(chip, table[palette * 4 + pixel]);
            if (!behind) {
                if (n == 0 && (priority & 2)) ppu.regs[2] |= status_sprite0_hit;
                if (priority & 1) continue;
                line.pens[size_t(column)] = pen;
                priority |= 1;
                any = true;
            } else {
                if (n == 0) ppu.regs[2] |= status_sprite0_hit;
                if (priority == 0) {
                    line.pens[size_t(column)] = pen;
                    any = true;
                }
                // A sprite behind the background claims its pixels even where the background hides
                // it, so a later sprite in front can't show through there.
                priority |= 1;
            }
        }
        // A sprite uses up one of the eight places only if it put a pixel on the line; one that is
        // transparent or wholly covered here is not counted.
        if (any && ++drawn == 8) {
            ppu.regs[2] |= status_overflow;
            error_log_printf("> 8 sprites, scanline: %d\n", scanline);
            break;
        }
    }
}

// Fine Y counts the rows of a tile; past the last, coarse Y counts the tiles, and past row 29 the
// next name table down begins. Rows 30 and 31 (attributes) wrap to 0 without that.
u16 next_row(u16 refresh) {
    // With 0x73a5 (fine Y 7, row 29, column 5) the sum is 0x83a5. Bit 15 tells that fine Y ran
    // over, y comes to 0x3c0, and the result is 0x0805: row 0 of the other name table down, column
    // still 5.
    u32 t = refresh + 0x1000u;
    if (bit(t, 15)) {
        const u32 y = (t & 0x3e0) + 0x20;
        t = y == 0x3c0 ? ((t & 0x7c1f) ^ 0x800) : ((t & 0x7c1f) | (y & 0x3e0));
    }
    return u16(t);
}

// Builds the line in a buffer and writes it to the bitmap last, because the sprites need to know
// what the background left at each pixel. The overflow flag is cleared here, so it speaks of the
// latest line drawn.
void ppu_render_scanline(int chip, int scanline) {
    PpuChip& ppu = chips[chip];
    Bitmap* const bitmap = wiring[chip].bitmap;
    Line line{};
    ppu.regs[2] &= u8(~status_overflow);
    if (bit(ppu.regs[1], 3)) {
        ppu_draw_background(chip, line);
    } else {
        // Sprites alone are drawn over what the line showed before.
        for (int x = 0; x < 256; ++x) line.pens[size_t(x)] = bitmap->get_pixel(x, scanline);
    }
    if (!bit(ppu.regs[1], 2)) {
        // Marks the left eight pixels as already claimed, so that no sprite is drawn there.
        for (int x = 0; x < 8; ++x) line.priority[size_t(x)] |= 1;
    }
    if (bit(ppu.regs[1], 4)) ppu_draw_sprites(chip, scanline, line);
    ppu.refresh_data = next_row(ppu.refresh_data);
    for (int x = 0; x < 256; ++x) bitmap->put_pixel(x, scanline, line.pens[size_t(x)]);
}

bool rendering(const PpuChip& ppu) { return (ppu.regs[1] & 0x18) != 0; }

void ppu_scanline_tick(int chip) {
    if (chip < 0 || chip >= chip_count) return;
    PpuChip& ppu = chips[chip];
    PpuWiring& wire = wiring[chip];
    if (ppu.scanline_hook && wire.scanline_callback) {
        wire.scanline_callback(chip, ppu.scanline, bit(ppu.regs[2], 7), !rendering(ppu));
    }
    if (ppu.scanline < vblank_line) {
        if (rendering(ppu)) {
            // Only coarse X and the left-right name table bit are taken afresh for each line. A
            // scroll written in mid-frame therefore moves the picture sideways at once, but its
            // vertical part waits for the next frame.
            ppu.refresh_data = u16((ppu.refresh_data & ~0x41fu) | (ppu.refresh_latch & 0x41f));
            ppu_render_scanline(chip, ppu.scanline);
        }
    } else if (ppu.scanline == vblank_line) {
        ppu.regs[2] |= status_vblank;
    } else if (ppu.scanline == nmi_line && bit(ppu.regs[0], 7) && wire.nmi_handler) {
        wire.nmi_handler(chip);
    }
    if (++ppu.scanline >= lines_per_frame) {
        // Clears the vertical blank and sprite 0 flags for the new frame and leaves the overflow
        // flag alone.
        ppu.regs[2] &= 0x3f;
        if (rendering(ppu)) ppu.refresh_data = ppu.refresh_latch;
        ppu.scanline = 0;
    }
    // The timer is set from the new line's number, not by adding a line's length, so errors don't
    // build up.
    timer_arm(wire.timer, cpu_time_until_scanline(ppu.scanline * ppu.scan_scale), chip);
}

// --- Registers ----------------------------------------------------------------------------------

void write_palette(int chip, u8 data) {
    PpuChip& ppu = chips[chip];
    const u32 address = ppu.videoram_addr;
    const u8 color = data & 0x3f;
    const u8 mono = data & 0x30;
    // Entry 0 of a palette is the shared backdrop, so 0x3f04 or 0x3f0c changes no pen. 0x3f00 and
    // 0x3f10 set the backdrop, which is copied to entry 0 of all eight palettes.
    if ((address & 3) != 0) {
        ppu.colortable[address & 0x1f] = color;
        ppu.mono_colortable[address & 0x1f] = mono;
    }
    if ((address & 0xf) == 0) {
        ppu.back_color = color;
        for (int i = 0; i < 32; i += 4) {
            ppu.colortable[i] = color;
            ppu.mono_colortable[i] = mono;
        }
    }
}

void write_data(int chip, u8 data) {
    PpuChip& ppu = chips[chip];
    const PpuWiring& wire = wiring[chip];
    const u32 address = ppu.videoram_addr & 0x3fff;
    if (ppu.vidaccess_hook && wire.vidaccess_callback) {
        // The callback may replace the byte, and is called for pattern ROM addresses too, where
        // nothing is stored afterwards. A board can thus use such writes as signals, and the log
        // stays quiet.
        data = wire.vidaccess_callback(chip, address, data);
    }
    if (address < 0x2000) {
        if (!wire.has_vrom) {
            ppu.videoram[address] = data;
        } else if (!(ppu.vidaccess_hook && wire.vidaccess_callback)) {
            error_log_printf(
                "PPU: Attempting to write to the chargen, when there's a ROM there!\n");
        }
    } else if (address < 0x3f00) {
        ppu.videoram[name_table(ppu, ppu.videoram_addr)] = data;
    } else {
        ppu.videoram[address] = data;
        write_palette(chip, data);
    }
}

// Reads lag by one: the caller gets the byte fetched last time while the addressed one goes into
// the latch. After setting an address a program has to throw away its first read.
u8 read_data(PpuChip& ppu) {
    const u8 value = ppu.data_latch;
    const u32 address = ppu.videoram_addr;
    ppu.data_latch = address >= 0x2000 && address < 0x3ff0 ? ppu.videoram[name_table(ppu, address)]
                                                           : ppu.videoram[address & 0x3fff];
    ppu.videoram_addr = u16(ppu.videoram_addr + ppu.add);
    return value;
}

// --- Colours ------------------------------------------------------------------------------------

constexpr double luminance[4][3] = {
    {0.5, 0.0, 0.29}, {0.75, 0.24, 0.45}, {1.0, 0.47, 0.73}, {1.0, 0.77, 0.9}};
// In degrees. The entries for hues 0 and 13 to 15 have no effect, as ppu_init_palette gives those
// no saturation.
constexpr int hue_angle[16] = {0, 240, 210, 180, 150, 120, 90, 60, 30, 0, 330, 300, 270, 0, 0, 0};

// Clamps before rounding, since strong colours leave the range from 0 to 1; 0.5 becomes 128.
u8 gun(double value) { return u8(std::floor(std::clamp(value * 255, 0.0, 255.0) + 0.5)); }

}  // namespace

bool ppu_start(const PpuInterface& interface) {
    chip_count = 0;
    if (interface.num < 1) return false;
    chip_count = std::min(interface.num, MAX_PPU);
    static constexpr const char* modules[MAX_PPU] = {"ppu2c03_0", "ppu2c03_1"};
    for (int chip = 0; chip < chip_count; ++chip) {
        PpuChip& ppu = chips[size_t(chip)];
        start_state(modules[chip], ppu, ppu.videoram, ppu.spriteram, ppu.colortable,
                    ppu.mono_colortable, ppu.regs, ppu.refresh_data, ppu.refresh_latch, ppu.x_fine,
                    ppu.toggle, ppu.add, ppu.videoram_addr, ppu.addr_latch, ppu.data_latch,
                    ppu.tile_page, ppu.sprite_page, ppu.back_color, ppu.mirroring, ppu.nes_vram,
                    ppu.scanline, ppu.scan_scale, ppu.scanline_hook, ppu.vidaccess_hook);
        PpuWiring& wire = wiring[size_t(chip)];
        // Drops the callbacks of an earlier run, so a board sets its own after ppu_start.
        wire = {};
        wire.bitmap = tracked_bitmap_create(256, 240);
        wire.timer = board_timer(modules[chip], "scanline", ppu_scanline_tick);
        if (!wire.bitmap || !wire.timer) return false;
        // A line drawn with the background off keeps what it showed before, so the picture is
        // part of the chip's state.
        state_save_add_bitmap(modules[chip], "picture", wire.bitmap);
        const std::span<const u8> rom = region_bytes(interface.vrom_region[chip]);
        wire.has_vrom = interface.vrom_region[chip] != PPU_NO_PATTERN_ROM && rom.size() >= 0x2000;
        // Cut to whole 8 KB banks, which ppu_set_videorom_bank counts on.
        wire.patterns = wire.has_vrom ? rom.first(rom.size() & ~size_t{0x1fff})
                                      : std::span<const u8>(ppu.videoram, 0x2000);
        wire.pattern_count = u32(wire.patterns.size() / 16);
        wire.color_base = interface.color_base[chip];
        wire.nmi_handler = interface.nmi_handler[chip];
        ppu.mirroring = u8(interface.mirroring[chip]);
    }
    return true;
}

void ppu_reset(int chip, int scan_scale) {
    if (!mapped(chip, "PPU(reset): Attempting to access an unmapped chip")) return;
    PpuChip& ppu = chips[size_t(chip)];
    const u8 mirroring = ppu.mirroring;
    // Pattern and sprite memory keep their contents across a reset.
    std::array<u8, 0x4000> videoram;
    std::array<u8, 0x100> spriteram;
    std::ranges::copy(ppu.videoram, videoram.begin());
    std::ranges::copy(ppu.spriteram, spriteram.begin());
    ppu = {};
    std::ranges::copy(videoram, ppu.videoram);
    std::ranges::copy(spriteram, ppu.spriteram);
    ppu.mirroring = mirroring;
    ppu.scan_scale = u16(std::max(scan_scale, 1));
    for (int i = 0; i < 32; ++i) ppu.colortable[i] = ppu.mono_colortable[i] = u8(i & 3);
    // Slot i starts at pattern 64 * i, the straight mapping that pattern RAM keeps. With a ROM the
    // next step replaces it and copies the first 8 KB over the patterns just put back.
    for (int i = 0; i < 8; ++i) ppu.nes_vram[i] = u16(64 * i);
    if (wiring[size_t(chip)].has_vrom) ppu_set_videorom_bank(chip, 0, 8, 0, 512);
    timer_arm(wiring[size_t(chip)].timer, cpu_time_until_scanline(0), chip);
}

u8 ppu_r(int chip, u32 offset) {
    if (chip < 0 || chip >= chip_count) {
        error_log_printf("PPU %d(r): Attempting to access an unmapped chip\n", chip);
        return 0;
    }
    if (offset > 7) {
        error_log_printf("PPU %d(r): Attempting to read past the chip\n", chip);
        offset &= 7;
    }
    PpuChip& ppu = chips[size_t(chip)];
    switch (offset) {
    case 2: ppu.toggle = 0; return ppu.regs[2];
    case 4: return ppu.spriteram[ppu.regs[3]];
    case 7: return read_data(ppu);
    default: return 0;
    }
}

void ppu_w(int chip, u32 offset, u8 data) {
    if (!mapped(chip, "PPU(w): Attempting to access an unmapped chip")) return;
    if (offset > 7) {
        error_log_printf("PPU: Attempting to write past the chip\n");
        offset &= 7;
    }
    PpuChip& ppu = chips[size_t(chip)];
    switch (offset) {
    case 0:
        ppu.regs[0] = data;
        // The name table choice goes into bits 10-11 of the latch, and so reaches the picture by
        // the same route as the scroll.
        ppu.refresh_latch = u16((ppu.refresh_latch & ~0x0c00u) | (data & 3u) << 10);
        ppu.tile_page = bit(data, 4) ? 4 : 0;
        ppu.sprite_page = bit(data, 3) ? 4 : 0;
        ppu.add = bit(data, 2) ? 32 : 1;
        break;
    case 1: ppu.regs[1] = data; break;
    case 2: break;
    case 3: ppu.regs[3] = data; break;
    case 4:
        ppu.spriteram[ppu.regs[3]] = data;
        ppu.regs[3] = u8(ppu.regs[3] + 1);
        break;
    case 5:
        if (ppu.toggle == 0) {
            // The first write is X: 0x4d, or 77, gives coarse X 9 and fine X 5. The second is Y,
            // where 0x2b gives row 5 and fine Y 3.
            ppu.refresh_latch = u16((ppu.refresh_latch & ~0x1fu) | data >> 3);
            ppu.x_fine = data & 7;
        } else {
            ppu.refresh_latch =
                u16((ppu.refresh_latch & ~0x73e0u) | (data >> 3) << 5 | (data & 7u) << 12);
        }
        ppu.toggle ^= 1;
        break;
    case 6:
        if (ppu.toggle == 0) {
            ppu.addr_latch = data;
            // The high byte of a palette address stays out of the latch, so setting colours leaves
            // the latch's upper half as it was.
            if (data != 0x3f) {
                ppu.refresh_latch = u16((ppu.refresh_latch & 0x00ff) | (data & 0x3fu) << 8);
            }
        } else {
            ppu.videoram_addr = u16(ppu.addr_latch << 8 | data);
            ppu.refresh_latch = u16((ppu.refresh_latch & 0xff00) | data);
            // Takes effect at once, vertical part included; this is how a program splits the
            // screen in mid-frame.
            ppu.refresh_data = ppu.refresh_latch;
        }
        ppu.toggle ^= 1;
        break;
    case 7:
        write_data(chip, data);
        ppu.videoram_addr = u16(ppu.videoram_addr + ppu.add);
        break;
    default: break;
    }
}

void ppu_set_mirroring(int chip, int mode) {
    if (mapped(chip, "PPU(get_colorbase): Attempting to access an unmapped chip"))
        chips[size_t(chip)].mirroring = u8(mode < 5 ? mode : 0);
}

void ppu_set_videorom_bank(int chip, int start_page, int count, int bank, int size) {
    if (!mapped(chip, "PPU(set vrom bank): Attempting to access an unmapped chip")) return;
    const PpuWiring& wire = wiring[size_t(chip)];
    if (!wire.has_vrom) {
        error_log_printf(
            "PPU(set vrom bank): Attempting to switch videorom banks and no rom is mapped\n");
        return;
    }
    if (size <= 0 || size > 512 || size % 64 != 0) return;
    PpuChip& ppu = chips[size_t(chip)];
    // Counts the banks of this size in the ROM; the mask after it needs that to be a power of two.
    // A 16 KB ROM in 1 KB banks (size 64) has 16, so bank 17 is bank 1 and starts at pattern 64.
    const u32 banks = u32(512 / size) * (wire.pattern_count / 512);
    const u32 first = u32(size) * (u32(bank) & (banks - 1));
    for (int k = 0; k < count && start_page + k < 8; ++k) {
        if (start_page + k < 0) continue;
        const u32 pattern = (first + 64u * u32(k)) % wire.pattern_count;
        ppu.nes_vram[start_page + k] = u16(pattern);
        // Keeps the copy in step with the slot, so that register 7 reads see the same bank as the
        // drawing.
        std::copy_n(&wire.patterns[pattern * 16], 0x400, &ppu.videoram[(start_page + k) * 0x400]);
    }
}

void ppu_spriteram_dma(int chip, std::span<const u8> source) {
    if (!mapped(chip, "PPU(render): Attempting to access an unmapped chip")) return;
    // Starts at sprite 0 whatever regs[3] holds; a short source leaves the remaining sprites as
    // they were.
    std::copy_n(source.begin(), std::min<size_t>(source.size(), 0x100),
                chips[size_t(chip)].spriteram);
}

void ppu_render(int chip, Bitmap* bitmap, bool flipx, bool flipy, int x, int y) {
    if (!mapped(chip, "PPU(render): Attempting to access an unmapped chip")) return;
    copybitmap(bitmap, wiring[size_t(chip)].bitmap, flipx, flipy, x, y, nullptr, DRAW_OPAQUE);
}

u32 ppu_get_pixel(int chip, int x, int y) {
    if (!mapped(chip, "PPU(get_pixel): Attempting to access an unmapped chip")) return 0;
    return wiring[size_t(chip)].bitmap->get_pixel(std::clamp(x, 0, 255), std::clamp(y, 0, 239)) &
           0xff;
}

int ppu_get_colorbase(int chip) {
    return mapped(chip, "PPU(get_colorbase): Attempting to access an unmapped chip")
               ? wiring[size_t(chip)].color_base
               : 0;
}

void ppu_set_irq_callback(int chip, PpuNmiHandler handler) {
    if (mapped(chip, "PPU(set_irq_callback): Attempting to access an unmapped chip"))
        wiring[size_t(chip)].nmi_handler = handler;
}

void ppu_set_scanline_callback(int chip, PpuScanlineCallback callback) {
    if (!mapped(chip, "PPU(set_scanline_callback): Attempting to access an unmapped chip")) return;
    // Passing null turns off the flag but keeps the pointer, so a saved state with the hook on
    // still finds its callback.
    if (callback) wiring[size_t(chip)].scanline_callback = callback;
    chips[size_t(chip)].scanline_hook = callback != nullptr;
}

void ppu_set_vidaccess_callback(int chip, PpuVidaccessCallback callback) {
    if (!mapped(chip, "PPU(set_vidaccess_callback): Attempting to access an unmapped chip")) return;
    if (callback) wiring[size_t(chip)].vidaccess_callback = callback;
    chips[size_t(chip)].vidaccess_hook = callback != nullptr;
}

void ppu_init_palette(u32 first) {
    for (int level = 0; level < 4; ++level) {
        for (int hue = 0; hue < 16; ++hue) {
            // Picks the luminance column: hue 0 is the light grey, hue 13 the dark one, hues 1 to
            // 12 the coloured ones. Hues 14 and 15 are black. Colour 0x20, level 2 and hue 0, has
            // y = 1 and comes out white.
            const int kind = hue == 0 ? 0 : hue == 13 ? 1 : 2;
            const double y = hue >= 14 ? 0.0 : luminance[level][kind];
            const double s = hue >= 1 && hue <= 12 ? 0.6 : 0.0;
            const double a = (hue_angle[hue] + 332) * 0.01745329277777778;
            palette_set_color(first + u32(level * 16 + hue), gun(y + s * std::sin(a)), gun(y),
                              gun(y - s * std::cos(a)));
        }
    }
}

}  // namespace vesk
