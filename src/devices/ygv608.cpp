/*
 * Keeps the chip's tables behind the host ports and turns them into a picture. ygv608_w and
 * ygv608_r move bytes to and from the tables at positions held in the registers, and step those
 * positions on. A register write goes through post_register_write, which works out the page layout
 * and marks the tiles stale. video_update_ygv608 then picks the two maps that fit the registers,
 * refreshes their tiles if stale, sets their scrolls and draws planes and sprites.
 * video_start_ygv608 has to run before any drawing, as it creates the maps.
 */
#include "devices/ygv608.h"

#include <algorithm>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "video/drawgfx.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr u32 register_count = 50;
constexpr int plane_a = 0;
constexpr int plane_b = 1;

// What the host can reach, and where its counters stand.
struct {
    u8 ports[8] = {};
    u8 regs[register_count] = {};
    u8 names[4096] = {};
    u8 sprites[256] = {};  // 64 entries of 4 bytes
    u8 scroll[512] = {};   // per plane: vertical scrolls, horizontal scroll, bank table
    u8 colors[768] = {};
    u8 name_read_count = 0;
    u8 name_write_count = 0;
    u16 name_read_base = 0;
    u16 name_write_base = 0;
    u8 palette_read_count = 0;
    u8 palette_write_count = 0;
    u16 tick = 0;  // a thousand a second
} chip;

// What the registers make of the pages; worked out again after every register write.
struct {
    bool bits16 = false;
    u32 page_x = 64;
    u32 page_y = 32;
    u32 pny_shift = 6;
    u8 name_high_mask = 0x0f;
    // Shifts a column number down to its vertical scroll entry; 8 brings all 64 columns to entry
    // 0, so the plane scrolls as one.
    u32 scroll_group_shift = 8;
    u32 base_row_shift = 2;
    u8 row_bank_base[2][8] = {};
} page;

// The planes' tiles depend on the names, the scroll table and the registers.
bool tiles_changed = true;

// [plane][16 x 16 patterns][page shape: 64 x 32, 32 x 64, 32 x 32]
Tilemap* maps[2][2][3] = {};

// The bits stay in place, so the values are 0, 2, 4 and 6: 0 means one-byte names, 2 the 32 x 32
// page and 6 patterns of 8 bits a pixel on plane A.
u32 mode() { return chip.regs[7] & 6; }
bool big_patterns() { return bits(chip.regs[9], 6, 2) != 0; }

void derive_pages() {
    page.name_high_mask = bit(chip.regs[7], 6) ? 0x03 : 0x0f;
    page.bits16 = mode() != 0;
    if (mode() == 2) {
        page.page_x = page.page_y = 32;
    } else {
        page.page_x = bit(chip.regs[8], 0) ? 32 : 64;
        page.page_y = bit(chip.regs[8], 0) ? 64 : 32;
    }
    page.pny_shift = page.page_x == 32 ? 5 : 6;
    page.base_row_shift = page.page_y == 32 ? 2 : 3;
}

// The field sets a width in pixels: 5 gives shift 1 with 8 x 8 patterns, two columns of 8, and
// shift 0 with 16 x 16 ones, one column of 16. A field too small for the pattern size leaves the
// shift at 8, set beforehand.
void derive_scroll_groups() {
    const int grouping = chip.regs[9] & 7;
    page.scroll_group_shift = 8;
    if (grouping == 0) return;
    const int shift = grouping - (big_patterns() ? 5 : 4);
    if (shift < 0) {
        error_log_printf("Unhandled slv condition (pts=$%X,slv=$%X)\n", chip.regs[9] & 0xc0,
                         chip.regs[9] & 7);
        return;
    }
    page.scroll_group_shift = u32(shift);
}

// Takes registers 17-24, four for plane A and then four for plane B, each with two row groups, low
// nibble first. Register 22 gives k = 5: plane B, groups 2 and 3.
void derive_row_banks(u32 r) {
    const u32 k = r - 17;
    page.row_bank_base[k / 4][2 * (k % 4)] = chip.regs[r] & 15;
    page.row_bank_base[k / 4][2 * (k % 4) + 1] = chip.regs[r] >> 4;
}

void derive_all() {
    derive_pages();
    derive_scroll_groups();
    for (u32 r = 17; r <= 24; ++r) derive_row_banks(r);
    tiles_changed = true;
}

// Register writes that change the planes' size or shape.
void pre_register_write(u32 r, u8 data) {
    const u8 old = chip.regs[r];
    if ((r == 7 && (old & 6) != (data & 6)) || (r == 8 && bit(old ^ data, 0)) ||
        (r == 9 && (old & 0xc0) != (data & 0xc0))) {
        tiles_changed = true;
    }
}

// The derivations read chip.regs, so the new value must be stored before this runs.
void post_register_write(u32 r) {
    switch (r) {
    case 0:
        if ((chip.regs[0] & 0x3f) >= page.page_y) {
            error_log_printf("setting pny(%d) >= page_y(%d) @ $%X\n", chip.regs[0] & 0x3f,
                             int(page.page_y), activecpu_get_pc_byte());
        }
        // Wraps the row into the page but keeps bits 6 and 7, the plane and the step order. Page
        // sizes are powers of two, so row 40 of a 32-row page becomes 8.
        chip.regs[0] = u8((chip.regs[0] & 0xc0) | (chip.regs[0] & (page.page_y - 1)));
        break;
    case 1:
        if ((chip.regs[1] & 0x3f) >= page.page_x) {
            error_log_printf("setting pnx(%d) >= page_x(%d) @ $%X\n", chip.regs[1] & 0x3f,
                             int(page.page_x), activecpu_get_pc_byte());
        }
        chip.regs[1] = u8((chip.regs[1] & 0xc0) | (chip.regs[1] & (page.page_x - 1)));
        break;
    case 7:
    case 8: derive_pages(); break;
    case 9: derive_scroll_groups(); break;
    default:
        if (r >= 17 && r <= 24) derive_row_banks(r);
        break;
    }
    tiles_changed = true;
}

// Registers 39-46 keep their values. Clearing the ports also drops the reset bit that the host has
// just written, so port 7 reads back 0.
void soft_reset() {
    std::ranges::fill(chip.ports, u8{0});
    std::fill(chip.regs, chip.regs + 39, u8{0});
    std::fill(chip.regs + 47, chip.regs + register_count, u8{0});
    std::ranges::fill(chip.names, u8{0});
    std::ranges::fill(chip.sprites, u8{0});
    std::ranges::fill(chip.scroll, u8{0});
    std::ranges::fill(chip.colors, u8{0});
    // Replaying each register brings the page layout into line with the cleared values.
    for (u32 r = 0; r < register_count; ++r) post_register_write(r);
}

// --- The pattern names --------------------------------------------------------------------------

u32 plane_a_names() { return (page.page_y << page.pny_shift) << page.bits16; }

// The byte of the name under (pnx, pny), or of the plane B name there; past the table, byte 0.
u32 name_address(u32 base, u32 count) {
    const u32 pny = chip.regs[0] & 0x3f, pnx = chip.regs[1] & 0x3f;
    // On a page 64 wide with two-byte names, row 2, column 3 is name 131, so its first byte is 262
    // past base.
    const u32 address = (((pny << page.pny_shift) + pnx) << page.bits16) + base + count;
    if (address <= 0xfff) return address;
    error_log_printf(
        "attempt (%d) to read pattern name %d\nmode = %d, pgs = %d (%dx%d)\npattern_name_base = "
        "%d\npnx = %d, pny = %d, pny_shift = %d, bits16 = %d\n",
        count, address, mode(), chip.regs[8] & 1, int(page.page_x), int(page.page_y), base, pnx,
        pny, int(page.pny_shift), int(page.bits16));
    return 0;
}

// A whole name has passed: on to the next row or column, and at the page's end to the other
// plane.
void advance_name() {
    u32 pny = chip.regs[0] & 0x3f, pnx = chip.regs[1] & 0x3f;
    // A wrap of the minor position carries into the major one, and a wrap of both flips bit 6 of
    // register 0, the plane. Stepping by column on a 64 x 32 page, row 0, column 63 leads to row
    // 1, column 0.
    const auto step = [](u32& minor, u32 minor_size, u32& major, u32 major_size) {
        if (++minor < minor_size) return;
        minor = 0;
        if (++major < major_size) return;
        major = 0;
        chip.regs[0] ^= 0x40;
    };
    // Bit 7 of register 0 steps down the rows and wins over bit 7 of register 1, which steps along
    // the columns. With neither set the position stays.
    if (bit(chip.regs[0], 7)) {
        step(pny, page.page_y, pnx, page.page_x);
    } else if (bit(chip.regs[1], 7)) {
        step(pnx, page.page_x, pny, page.page_y);
    }
    // Register 0 is read afresh here, so a plane bit flipped by the step survives.
    chip.regs[0] = u8((chip.regs[0] & 0xc0) | (pny & 0x3f));
    chip.regs[1] = u8((chip.regs[1] & 0xc0) | (pnx & 0x3f));
}

// Reads and writes of port 0 keep their own counters.
u8& name_byte(u8& count, u16& base) {
    // The plane is chosen at a name's first byte and held in base for its second. With register 7
    // bit 2 set there is no plane B, and base stays 0.
    if (count == 0) base = !bit(chip.regs[7], 2) && bit(chip.regs[0], 6) ? plane_a_names() : 0;
    u8& byte = chip.names[name_address(base, count & 1)];
    // A one-byte name counts as two, so it is complete at once.
    count += mode() == 0 ? 2 : 1;
    if (count >= 2) {
        advance_name();
        count = 0;
        base = 0;
    }
    return byte;
}

// --- The other tables ---------------------------------------------------------------------------

void next_sprite(bool counts) {
    if (counts) ++chip.regs[3];
}

void next_scroll(bool counts) {
    // Passing byte 255 flips the bit that scroll_byte takes as the plane, so a long run of
    // accesses goes on into the other plane's 256 bytes.
    if (counts && ++chip.regs[4] == 0) chip.regs[2] ^= 0x10;
}

u8& scroll_byte() { return chip.scroll[chip.regs[4] + 256 * bit(chip.regs[2], 4)]; }

u8& color_byte(u8 count) { return chip.colors[chip.regs[5] * 3u + count % 3]; }

// Registers 50-63 can be named through P#5, but the chip has only 50.
u32 next_register(u32 r, bool counts, const char* warning) {
    if (!counts) return r;
    r = (r + 1) & 0x3f;
    if (r != register_count) return r;
    error_log_printf("%s", warning);
    return 0;
}

// --- Planes -------------------------------------------------------------------------------------

u32 map_columns(u32 col, u32 row, u32, u32) { return col * 64 + row; }

// Low byte first. A plane has 128 words: vertical scrolls from 0, the horizontal scroll at 0x40
// and the bank bytes from 0x60. Plane B's lie 0x80 words further on.
u16 scroll_word(u32 n) {
    return u16(chip.scroll[(2 * n) % 512] | chip.scroll[(2 * n + 1) % 512] << 8);
}

// Which bank byte of the plane's table holds a cell's patterns, by size and page shape.
u32 bank_index(bool big, u32 h, u32 v, u32 col, u32 row) {
    if (!big) {
        const u32 x = h + 8 * col, y = (v + 8 * row) & 0x7ff;
        if (mode() == 2) return (x % 0x400 >> 8) + 4 * (y >> 8);
        if (bit(chip.regs[8], 0)) return (x % 0x800 >> 9) + 4 * (y >> 8);
        // With h = 256 and v = 512, the cell at column 0, row 0 gets 1 + 8 * 1 = 9.
        return (x % 0x800 >> 8) + 8 * (y >> 9);
    }
    const u32 x = h + 16 * col, y = v + 16 * row;
    if (mode() == 2) return (x % 0x800 >> 9) + 4 * (y >> 9);
    if (bit(chip.regs[8], 0)) return (x >> 9) + 8 * (y >> 10);
    return (x >> 10) + 4 * (y >> 9);
}

constexpr const char* overflow_names[2][2] = {{"A_8X8", "A_16X16"}, {"B_8X8", "B_16X16"}};

template <int Plane, bool Big>
void plane_tile(u32 index) {
    const u32 col = index >> 6, row = index & 63;
    const bool wide = Plane == plane_a && mode() == 6;
    const int set = (wide ? 4 : 0) + (Big ? 1 : 0);
    if (col >= page.page_x || row >= page.page_y || (Plane == plane_b && bit(chip.regs[7], 2))) {
        return tile_info_set(set, 0, 0);
    }
    // Plane B's names follow plane A's, and the mask wraps the address inside the 4096-byte table.
    const u32 address = ((((row << page.pny_shift) + col) << page.bits16) +
                         (Plane == plane_b ? plane_a_names() : 0)) &
                        0xfff;
    u32 name = chip.names[address];
    u32 color = 0;
    if (page.bits16) {
        const u8 next = chip.names[(address + 1) & 0xfff];
        name |= u32(next & page.name_high_mask) << 8;
        if (!wide) color = next >> 4;
    }
    const u32 table = u32(Plane) * 0x100;
    // The bank depends on the scroll position, which is why a write to the scroll table marks the
    // tiles stale. The vertical scroll used is the plane's first one, whatever group the cell's
    // column is in.
    const u32 v = scroll_word(table / 2) & 0xfff, h = scroll_word(table / 2 + 0x40) & 0xfff;
    const u8 bank = chip.scroll[table + 0xc0 + (bank_index(Big, h, v, col, row) & 0x3f)];
    // For 8 x 8 patterns, name 0x12 with bank 2 and row base 1 gives 0x12 + 0x800 + 0x100 = 0x912.
    u32 pattern = name + bank * (Big ? 0x100u : 0x400u) +
                  page.row_bank_base[Plane][(row >> page.base_row_shift) & 7] * 0x100u;
    const GraphicsElement* gfx = Machine->gfx[size_t(set)];
    if (!gfx || pattern >= gfx->element_count) {
        error_log_printf("%s: tilemap=%d\n", overflow_names[Plane][Big], int(pattern));
        pattern = 0;
    }
    const u32 field = bits(chip.regs[12], Plane == plane_a ? 0 : 3, 3);
    // A nonzero field takes the colour from the pattern number instead of the name. For 8 x 8
    // patterns, field 2 shifts by 2, so pattern 0x123 gets colour 8.
    if (field != 0 && !wide) color = (pattern >> (Big ? 2 * field : 2 * field - 2)) & 15;
    tile_info_set(set, pattern, color);
}

constexpr tile_info_callback plane_tiles[2][2] = {
    {plane_tile<plane_a, false>, plane_tile<plane_a, true>},
    {plane_tile<plane_b, false>, plane_tile<plane_b, true>}};

constexpr u32 shapes[3][2] = {{64, 32}, {32, 64}, {32, 32}};

Tilemap* plane_map(int plane) {
    const int shape = mode() == 2 ? 2 : bit(chip.regs[8], 0);
    return maps[plane][big_patterns()][shape];
}

// --- Sprites ------------------------------------------------------------------------------------

struct SpriteSize {
    int set;
    // The part of register 6 that extends the entry's pattern byte. Each larger size loses two
    // bits, as its patterns cover four times the area.
    u32 high_mask;
    int high_shift;
    int color_shift;  // added to 2 x the colour field
    int wrap;
    const char* overflow;
};

constexpr SpriteSize sprite_sizes[4] = {{0, 0xff, 8, -2, 0x1f8, "SZ_8X8"},
                                        {1, 0xfc, 6, 0, 0x1f0, "SZ_8X8"},
                                        {2, 0xf0, 4, 2, 0x1e0, "SZ_32X32"},
                                        {3, 0xc0, 2, 2, 0x1c0, "SZ_64X64"}};

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    if (!bit(chip.regs[7], 0) || bit(chip.regs[10], 4)) return;
    Rectangle area{0, 512, 0, 512};
    if (clip) area = area.intersect(*clip);
    const u32 field = bits(chip.regs[12], 6, 2);
    // Goes from the last entry to the first, so that entry 0 ends up in front where sprites
    // overlap.
    for (int entry = 63; entry >= 0; --entry) {
        const u8* const s = &chip.sprites[entry * 4];
        u32 color = s[2] >> 4;
        const int x = (s[2] & 2) << 7 | s[1];
        const int y = ((((s[2] & 1) << 8) | s[0]) + 1) & 0x1ff;
        // Two bit pairs swap roles. If entries give their own size in bits 2-3, register 10 bits
        // 6-7 flip all sprites alike; if not, register 10 gives the size and the entry its flips.
        const bool own_size = bit(chip.regs[10], 5);
        const SpriteSize& size =
            sprite_sizes[own_size ? bits(s[2], 2, 2) : bits(chip.regs[10], 6, 2)];
        const bool flip_x = own_size ? bit(chip.regs[10], 7) : bit(s[2], 3);
        const bool flip_y = own_size ? bit(chip.regs[10], 6) : bit(s[2], 2);
        u32 pattern = u32(chip.regs[6] & size.high_mask) << size.high_shift | s[3];
        const GraphicsElement* gfx = Machine->gfx[size_t(size.set)];
        if (!gfx || pattern >= gfx->element_count) {
            error_log_printf("%s: sprite=%d\n", size.overflow, int(pattern));
            pattern = 0;
        }
        // The shift cannot go below 0: field is at least 1 here and the smallest color_shift is
        // -2.
        if (field != 0) color = (pattern >> (int(2 * field) + size.color_shift)) & 15;
        drawgfx(bitmap, gfx, pattern, color, flip_x, flip_y, x, y, &area, DRAW_PEN, 0);
        // A 16 x 16 sprite at x = 500 has 12 columns left before 512; the copy at -12 brings the
        // other 4 in at the left edge.
        if (x > size.wrap) {
            drawgfx(bitmap, gfx, pattern, color, flip_x, flip_y, x - 0x200, y, &area, DRAW_PEN, 0);
        }
        if (y > size.wrap) {
            drawgfx(bitmap, gfx, pattern, color, flip_x, flip_y, x, y - 0x200, &area, DRAW_PEN, 0);
        }
        // Past both limits the part that shows lies round both edges, at the top left corner.
        if (x > size.wrap && y > size.wrap) {
            drawgfx(bitmap, gfx, pattern, color, flip_x, flip_y, x - 0x200, y - 0x200, &area,
                    DRAW_PEN, 0);
        }
    }
}

}  // namespace

// --- The host's side ----------------------------------------------------------------------------

void ygv608_w(u32 offset, u16 data, u16) {
    const u8 d = u8(data >> 8);
    switch (offset) {
    case 0:
        name_byte(chip.name_write_count, chip.name_write_base) = d;
        tiles_changed = true;
        break;
    case 1:
        chip.sprites[chip.regs[3]] = d;
        next_sprite(bit(chip.regs[2], 1));
        break;
    case 2:
        scroll_byte() = d;
        next_scroll(bit(chip.regs[2], 3));
        tiles_changed = true;
        break;
    case 3:
        color_byte(chip.palette_write_count) = d;
        if (++chip.palette_write_count < 3) break;
        chip.palette_write_count = 0;
        // The palette changes when the third byte arrives; until then the new bytes wait in
        // chip.colors. The shift widens 6-bit guns to 8 bits, so 63 becomes 252.
        palette_set_color(chip.regs[5], u8(color_byte(0) << 2), u8(color_byte(1) << 2),
                          u8(color_byte(2) << 2));
        if (bit(chip.regs[2], 7)) ++chip.regs[5];
        break;
    case 4: {
        // Port 5 names the register in bits 0-5. Bit 7 makes writes count on, and bit 6 does the
        // same for reads.
        u32 r = chip.ports[5] & 0x3f;
        if (r < register_count) {
            pre_register_write(r, d);
            chip.regs[r] = d;
            post_register_write(r);
        }
        r = next_register(r, bit(chip.ports[5], 7), "warning: rn=50 after write increment\n");
        chip.ports[5] = u8((chip.ports[5] & 0xc0) | r);
        break;
    }
    case 5: chip.ports[5] = d; break;
    // Writing a 1 clears that status bit and a 0 leaves it, so the host can acknowledge one cause
    // and keep the other.
    case 6: chip.ports[6] &= u8(~d); break;
    case 7:
        chip.ports[7] = d;
        if (bit(d, 0)) soft_reset();
        break;
    default: error_log_printf("unknown ygv608 register (%d)\n", int(offset));
    }
}

u16 ygv608_r(u32 offset, u16) {
    u8 value = 0;
    switch (offset) {
    case 0: value = name_byte(chip.name_read_count, chip.name_read_base); break;
    case 1:
        value = chip.sprites[chip.regs[3]];
        next_sprite(bit(chip.regs[2], 0));
        break;
    case 2:
        value = scroll_byte();
        next_scroll(bit(chip.regs[2], 2));
        break;
    case 3:
        value = color_byte(chip.palette_read_count);
        if (++chip.palette_read_count < 3) break;
        chip.palette_read_count = 0;
        if (bit(chip.regs[2], 6)) ++chip.regs[5];
        break;
    case 4: {
        u32 r = chip.ports[5] & 0x3f;
        value = r < register_count ? chip.regs[r] : 0;
        r = next_register(r, bit(chip.ports[5], 6), "warning: rn=50 after read increment\n");
        chip.ports[5] = u8((chip.ports[5] & 0xc0) | r);
        break;
    }
    case 5: break;
    case 6:
    case 7: value = chip.ports[offset]; break;
    default: error_log_printf("unknown ygv608 register (%d)\n", int(offset));
    }
    return u16(value << 8);
}

void ygv608_timed_interrupt() {
    chip.tick = u16((chip.tick + 1) % 1000);
    // Each cause comes every 16 ticks, the second 7 ticks after the first. The status bits are set
    // even if register 14 holds the interrupt back, so a host can poll them. At the wrap the
    // spacing is shorter: tick 0 comes 8 ticks after tick 992.
    if (chip.tick % 16 == 0) {
        chip.ports[6] |= 0x08;
        if (bit(chip.regs[14], 0)) gen_irq2_hold();
    } else if (chip.tick % 16 == 7) {
        chip.ports[6] |= 0x10;
        if (bit(chip.regs[14], 1)) gen_irq2_hold();
    }
}

bool video_start_ygv608() {
    chip = {};
    state_save_add("ygv608", 0, "ports", chip.ports);
    state_save_add("ygv608", 0, "registers", chip.regs);
    state_save_add("ygv608", 0, "names", chip.names);
    state_save_add("ygv608", 0, "sprites", chip.sprites);
    state_save_add("ygv608", 0, "scroll", chip.scroll);
    state_save_add("ygv608", 0, "colors", chip.colors);
    state_save_add("ygv608", 0, "name_read_count", chip.name_read_count);
    state_save_add("ygv608", 0, "name_write_count", chip.name_write_count);
    state_save_add("ygv608", 0, "name_read_base", chip.name_read_base);
    state_save_add("ygv608", 0, "name_write_base", chip.name_write_base);
    state_save_add("ygv608", 0, "palette_read_count", chip.palette_read_count);
    state_save_add("ygv608", 0, "palette_write_count", chip.palette_write_count);
    state_save_add("ygv608", 0, "tick", chip.tick);
    page = {};
    derive_all();
    // The page layout is not in the saved state, so it is rebuilt from the loaded registers.
    ss_register_postload_func(derive_all);
    for (int plane = 0; plane < 2; ++plane) {
        for (int big = 0; big < 2; ++big) {
            for (int shape = 0; shape < 3; ++shape) {
                const int size = big ? 16 : 8;
                Tilemap* map =
                    tilemap_new(plane_tiles[plane][big], map_columns,
                                plane == plane_a ? TILEMAP_TYPE_PEN : TILEMAP_TYPE_OPAQUE, size,
                                size, int(shapes[shape][0]), int(shapes[shape][1]));
                if (!map) return false;
                // Plane B is opaque; plane A shows it through its pen 0.
                if (plane == plane_a) tilemap_set_clear_pen(map, 0);
                tilemap_set_scroll_col_count(map, int(shapes[shape][0]));
                maps[plane][big][shape] = map;
            }
        }
    }
    return true;
}

void video_update_ygv608(Bitmap* bitmap, const Rectangle* clip) {
    Tilemap* const a = plane_map(plane_a);
    Tilemap* const b = plane_map(plane_b);
    if (std::exchange(tiles_changed, false)) {
        // Dirtying the two maps in use is enough: it takes a register write or a loaded state to
        // switch to others, and both set the flag again.
        tilemap_dirty_all(a);
        tilemap_dirty_all(b);
    }
    for (u32 col = 0; col < page.page_x; ++col) {
        tilemap_set_col_yscroll(b, int(col), scroll_word(0x80 + (col >> page.scroll_group_shift)));
        tilemap_set_col_yscroll(a, int(col), scroll_word(col >> page.scroll_group_shift));
    }
    tilemap_set_row_xscroll(b, 0, scroll_word(0xc0));
    tilemap_set_row_xscroll(a, 0, scroll_word(0x40));
    const bool display = bit(chip.regs[7], 0), plane_b_off = bit(chip.regs[7], 2);
    tilemap_enable(a, display);
    tilemap_enable(b, display && !plane_b_off);

    if (plane_b_off) {
        // Without the opaque plane B, the last picture would show through plane A's clear pen.
        bitmap_fill(bitmap, 0, nullptr);
    } else {
        tilemap_render(bitmap, nullptr, b);
    }
    // With this bit set the sprites lie between the planes, otherwise in front of plane A.
    if (bits(chip.regs[11], 2, 2) & 1) {
        draw_sprites(bitmap, clip);
        tilemap_render(bitmap, clip, a);
    } else {
        tilemap_render(bitmap, clip, a);
        draw_sprites(bitmap, clip);
    }
}

}  // namespace vesk
