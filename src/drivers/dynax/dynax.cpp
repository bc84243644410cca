// Dynax's blitter boards. The blitter reads a run-length command stream from graphics ROM and
// writes 4-bit pixels into frame buffers in RAM; the video only lays those over each other.
// Sports Match has a Z80, six 256 x 256 pixel maps that make three layers (each an ordinary map
// and a translucent one), a YM2203, and an interrupt controller that hands the Z80 one RST built
// from three sources. Don Den Lover (68000) and Rong Rong (Z80) run no further than their
// blitter's registers, their controls, banks and sound.
#include "drivers/dynax/dynax.h"

#include "audio/fm/ym2203.h"
#include "audio/fm/ym2413.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/bit_order.h"
#include "drivers/driver.h"
#include "video/alpha.h"

namespace vesk {
namespace {

// Blits, scrolling and clipping all count in this one size: the start registers are bytes, so a
// blit begins inside a map but can run out of it.
constexpr int map_side = 256;
// Also the step from one map to the next, and the length of the pixel span that map_element hands
// out.
constexpr u32 map_pixels = map_side * map_side;

// Interrupt sources, as the bits of the RST they build.
constexpr u8 sound_source = 0x08;
// The three values are bits 3 to 5, just where an RST opcode carries its target, so
// sprtmtch_irq_update can put them into the vector unshifted.
constexpr u8 vblank_source = 0x10;
constexpr u8 blitter_source = 0x20;

// The port writes fill these fields, the blitter turns them into pixels in the maps, and the
// screen drawing reads only the maps, scrolls, palettes and layer switches. A field added here has
// to be added to sprtmtch_start_state too, or a saved state loses it.
struct {
    u8 blit_x = 0;
    u8 blit_y = 0;
    u32 blit_address = 0;  // bits 0-21 the ROM offset; bit 22 also steers the scroll port
    u8 scroll_x = 0;
    u8 scroll_y = 0;
    u8 layers_off = 0;
    u8 destination = 0;  // bit k writes pixel map k
    u8 pen = 0;          // bits 4-7
    // Four bits a layer, layer 0 lowest; bits 12 to 15 belong to no layer.
    u16 layer_palettes = 0;
    u8 background = 0;
    u8 palette_bank = 0;
    // The sources still waiting, ORed together. The interrupt line is held for as long as this is
    // not zero.
    u8 sources = 0;
    u8 maps[6][map_pixels] = {};  // a pen a byte, row by row; 0 is clear
} board;

// --- Interrupts ---------------------------------------------------------------------------------

void sprtmtch_irq_update() {
    // 0xc7 is RST 00h and each source adds its bit to the target: vblank alone gives 0xd7 (RST
    // 10h), vblank with the blitter 0xf7 (RST 30h), all three 0xff (RST 38h). The program thus has
    // a separate entry for each combination.
    const u8 value = board.sources;
    cpu_set_irq_line_with_vector(0, 0, line_state(value != 0), 0xc7 | value);
}

void set_source(u8 source, bool on) {
    // Sets or clears one bit and then works out the line again, so acknowledging one source leaves
    // the others waiting. With 0x30 pending, clearing vblank leaves 0x20: the line stays up and
    // the vector becomes 0xe7.
    board.sources = on ? u8(board.sources | source) : u8(board.sources & ~source);
    sprtmtch_irq_update();
}

// Raised once a frame and kept until the program writes port 0x37.
void sprtmtch_vblank_irq() { set_source(vblank_source, true); }
void sprtmtch_vblank_ack_w(u32, u8) { set_source(vblank_source, false); }
void sprtmtch_blit_ack_w(u32, u8) { set_source(blitter_source, false); }
// This source has no acknowledge port: it follows the YM2203's own interrupt output both up and
// down.
void sprtmtch_sound_irq(int state) { set_source(sound_source, state != 0); }

// --- The blitter --------------------------------------------------------------------------------

void plot(int x, int y, u32 flags, u8 pen) {
    // Work on copies: the run's own x and y must go on counting unflipped and unswapped, since the
    // next pixel and the next row are reckoned from them.
    int px = x;
    int py = y;
    if (screen_flipped_x) {
        px = 0x100 - x;
        py = 0x100 - y;
    }
    // Flag bit 3 exchanges the axes, so that a run goes down the map instead of across. The flip
    // above treats both axes alike, so it makes no difference which of the two comes first.
    if (bit(flags, 3)) std::swap(px, py);
    // Flag bit 1 draws in a single colour: the register's upper nibble replaces the stream's pen,
    // pen 0 included. A register of 0xa0 gives pen 10 throughout.
    if (bit(flags, 1)) pen = (board.pen >> 4) & 0x0f;
    // Pixels outside are dropped, not wrapped. A start at 200 with a skip of 100 puts x at 300,
    // which without this test would land in the following row or, near the end, beyond the map.
    if (px < 0 || px >= map_side || py < 0 || py >= map_side) return;
    for (u32 k = 0; k < 6; ++k) {
        // The same pen goes to every chosen map, and pen 0 is stored like the others, so a run of
        // pen 0 erases what it covers. Destination bits 6 and 7 choose nothing.
        if (bit(board.destination, k)) board.maps[k][u32(py) * map_side + u32(px)] = pen;
    }
}

// Runs a blit from `offset` and gives where it stopped. Flags bit 0 clears the chosen maps from
// row y down; otherwise each command byte holds a pen and a command: 1-11 pixels, 12 and 13 a
// count that follows (13 after a new x), 15 the next row, 0 the end. Reading past the ROM ends it.
u32 sprtmtch_blit_run(u32 offset, int x, int y, u32 flags) {
    // The clear ignores x, the pen, the flip and the other flags. Here y comes from a byte
    // register, so the start lies inside the map: y = 16 begins at pixel 4096 and leaves rows 0 to
    // 15 as they were.
    if (bit(flags, 0)) {
        for (u32 k = 0; k < 6; ++k) {
            if (bit(board.destination, k)) {
                std::fill(board.maps[k] + u32(y) * map_side, board.maps[k] + map_pixels, 0);
            }
        }
        // No command was read, so the address stays where it was.
        return offset;
    }
    const std::span<const u8> rom(region_base(REGION_TYPE_GFX1), region_length(REGION_TYPE_GFX1));
    // Every read of the stream goes through here. At the end of the ROM it reports failure without
    // moving the offset, which also covers a blit whose 22-bit address starts beyond the region.
    const auto next = [&](u8& byte) {
        if (offset >= rom.size()) return false;
        byte = rom[offset++];
        return true;
    };
    // Kept because run moves x along; new rows and command 13 both count from this column.
    const int start_x = x;
    // x advances even for pixels that plot drops, so what follows in the row keeps its place. A
    // count of 0 draws nothing.
    const auto run = [&](u32 count, u8 pen) {
        for (u32 n = 0; n < count; ++n) plot(x++, y, flags, pen);
    };
    u8 command = 0;
    // The row is tested before the read, so a stream that steps past row 255 stops there without
    // consuming another byte.
    while (y < map_side && next(command)) {
        // The pen is the upper nibble, the command the lower. 0x35 draws five pixels of pen 3;
        // 0x7c 0x40 draws 64 of pen 7; 0x2d 0x10 0x04 goes to the start column plus 16 and draws
        // four of pen 2.
        const u8 pen = command >> 4;
        u8 count = 0;
        u8 skip = 0;
        switch (command & 0x0f) {
        // The offset is already past this byte, so the caller gets the address of whatever follows
        // the finished stream.
        case 0x0: return offset;
        case 0xc:
            if (!next(count)) return offset;
            run(count, pen);
            break;
        case 0xd:
            if (!next(skip)) return offset;
            // The skip counts from the blit's first column, not from where the last run ended:
            // with a start of 40 and x now at 50, a skip of 16 gives 56. The pixels passed over
            // keep their old pens, unlike a run of pen 0.
            x = start_x + skip;
            if (!next(count)) return offset;
            run(count, pen);
            break;
        // Only the command byte is consumed, and the stream goes on with the next one. The offset
        // has already moved, hence the 1 taken off to log the command's own address.
        case 0xe: error_log_printf("Blitter unknown command %06X: %02X\n", offset - 1, 0x0e); break;
        case 0xf:
            ++y;
            x = start_x;
            break;
        default: run(command & 0x0fu, pen); break;
        }
    }
    return offset;
}

// Writing this port runs the whole blit before the write returns, with the data byte as its flags.
// The position, address, destination, pen register and flip must therefore be set beforehand.
void sprtmtch_blit_start_w(u32, u8 data) {
    const u32 stop =
        sprtmtch_blit_run(board.blit_address & 0x3fffff, board.blit_x, board.blit_y, data);
    // The stopping address goes back into the register, so a program can start the next stream
    // without loading an address again. The bits from 22 up are kept, or a blit would change which
    // scroll register the scroll port reaches.
    board.blit_address = (board.blit_address & ~0x3fffffu) | (stop & 0x3fffff);
    // Since the blit is already complete, the interrupt is raised at once, after a clear as well.
    // It waits for a write to port 0x44.
    set_source(blitter_source, true);
}

void sprtmtch_blit_x_w(u32, u8 data) { board.blit_x = data; }
void sprtmtch_blit_y_w(u32, u8 data) { board.blit_y = data; }

// Replaces one byte of the address and keeps the others; Byte is 0 for the lowest. Writing 0x34,
// 0x12 and 0x41 to ports 0x04, 0x05 and 0x06 gives 0x411234: ROM offset 0x011234 with bit 22 set.
template <unsigned Byte>
void sprtmtch_blit_addr_w(u32, u8 data) {
    board.blit_address = (board.blit_address & ~(0xffu << 8 * Byte)) | u32{data} << 8 * Byte;
}

// One port serves both scrolls: bit 22 of the blit address clear means x, set means y. The
// address's top byte has to be written first to choose between them.
void sprtmtch_scroll_w(u32, u8 data) {
    (bit(board.blit_address, 22) ? board.scroll_y : board.scroll_x) = data;
}

// --- The rest of Sports Match -------------------------------------------------------------------

void sprtmtch_layer_off_w(u32, u8 data) { board.layers_off = data; }
void sprtmtch_dest_w(u32, u8 data) { board.destination = data; }
void sprtmtch_pen_w(u32, u8 data) { board.pen = data; }
void sprtmtch_back_w(u32, u8 data) { board.background = data; }
// Only bit 0 counts. It moves the layers and the backdrop together to the second 256 colours.
void sprtmtch_pal_bank_w(u32, u8 data) { board.palette_bank = data; }
// The low byte holds the colours of layers 0 and 1, the high byte's lower nibble that of layer 2.
// Writing 0x21 here gives layer 0 colour 1 and layer 1 colour 2.
void sprtmtch_layer_pal_lo_w(u32, u8 data) {
    board.layer_palettes = u16((board.layer_palettes & 0xff00) | data);
}
void sprtmtch_layer_pal_hi_w(u32, u8 data) {
    board.layer_palettes = u16((board.layer_palettes & 0x00ff) | data << 8);
}

// Eight pages of 32 KB for the window at 0x8000: page 3 lies at 0x28000, and page 7 ends at
// 0x50000, the size of the program region.
void sprtmtch_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7) * 0x8000u);
}

// The flip takes effect in plot, as pixels are written; the layers are drawn without one. Pixels
// already in the maps stay where they are until the program draws them again.
void sprtmtch_flip_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    if (data & ~1u) {
        error_log_printf("CPU#0 PC %06X: Warning, flip screen <- %02X\n", activecpu_get_pc_byte(),
                         data);
    }
}

// One instance for each counter, on ports 0x42 and 0x43. Bit 0 drives the counter; other bits are
// only logged.
template <int Counter>
void sprtmtch_coin_w(u32, u8 data) {
    coin_counter_update(Counter, bit(data, 0));
    if (data & ~1u) {
        error_log_printf("CPU#0 PC %06X: Warning, coin counter %d <- %02X\n",
                         activecpu_get_pc_byte(), Counter, data);
    }
}

// --- Video --------------------------------------------------------------------------------------

// Each gun a 5-bit field, its bits in the opposite order; bit 15 is unused.
void sprtmtch_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // Takes the word shifted so that its field is lowest and masks off the rest. The top bits are
    // repeated below, so that 31 becomes 255: a field of 0x01 reverses to 0x10 and gives 0x84.
    const auto gun = [](u32 field) {
        const u32 v = reversed_bits(field & 0x1f, 5);
        return u8(v << 3 | v >> 2);
    };
    // The first 512 PROM bytes are the high halves of the words and the next 512 the low halves.
    // Red is in bits 0 to 4, green in 5 to 9, blue in 10 to 14. A shorter PROM region ends the
    // loop early, leaving the remaining colours unset.
    for (u32 i = 0; i < 512 && i + 0x200 < prom.size(); ++i) {
        const u32 x = u32(prom[i]) << 8 | prom[i + 0x200];
        palette_set_color(i, gun(x), gun(x >> 5), gun(x >> 10));
    }
}

// The maps are saved whole, because the registers hold only the latest blit and the picture could
// not be rebuilt from them.
void sprtmtch_start_state() {
    start_state("sprtmtch", board, board.blit_x, board.blit_y, board.blit_address, board.scroll_x,
                board.scroll_y, board.layers_off, board.destination, board.pen,
                board.layer_palettes, board.background, board.palette_bank, board.sources,
                board.maps);
}

// A pixel map seen as one element of 256 x 256 pens, in colours of 16.
GraphicsElement map_element(u8* pixels) {
    // The element points straight at the map's bytes, so it shows whatever the blitter last wrote
    // and needs no decoding or refresh.
    GraphicsElement element;
    element.width = map_side;
    element.height = map_side;
    element.element_count = 1;
    element.pens_per_color = 16;
    element.pen_limit = 16;
    // A colour n stands for the sixteen entries from 16n on, which the map's pens 0 to 15 then
    // index.
    element.colortable = Machine->colortable_pens;
    element.total_colors = int(Machine->colortable_pens.size()) / 16;
    element.element_pixels = std::span(pixels, map_pixels);
    element.row_stride = map_side;
    element.element_stride = int(map_pixels);
    element.flags = GFX_FLAG_BORROWED;
    return element;
}

// Map 2n with pen 0 clear, then map 2n + 1 over it, translucent; each repeats every 256 pixels.
// With both scrolls 0 a map's row 0 is the screen's row 8, the first that shows.
void sprtmtch_layer_draw(Bitmap* bitmap, const Rectangle& area, u32 n) {
    // The layer's nibble picks one of 16 colours, and the bank bit adds 16. With layer palettes of
    // 0x0321 and bank 1, layer 1 has colour 2 + 16 = 18, so its pens start at 288.
    const u32 color = ((board.layer_palettes >> (4 * n)) & 0x0f) + ((board.palette_bank & 1u) << 4);
    const GraphicsElement solid = map_element(board.maps[2 * n]);
    const GraphicsElement translucent = map_element(board.maps[2 * n + 1]);
    // About half of each colour; the level has to be chosen before the DRAW_ALPHA calls below.
    alpha_level_select(128);
    // The copies begin at scroll - 248 and 256 rows later: scroll 0 gives -248 and 8, scroll 20
    // gives -228 and 28. From scroll 248 on one copy is enough; at 255 it starts at row 7, above
    // the first visible row.
    for (int y = board.scroll_y - 0xf8; y <= 255; y += map_side) {
        // Across there are two copies at each scroll, at scroll - 256 and at scroll, which
        // together cover columns 0 to 255.
        for (int x = board.scroll_x - 0x100; x <= 255; x += map_side) {
            drawgfx(bitmap, &solid, 0, color, false, false, x, y, &area, DRAW_PEN, 0);
            drawgfx(bitmap, &translucent, 0, color, false, false, x, y, &area, DRAW_ALPHA, 0);
        }
    }
}

void sprtmtch_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    // The fill and the layers are all confined to this area, so a partial update touches nothing
    // outside it.
    const Rectangle area = clip->intersect(Machine->visible_area);
    // The backdrop is any of the bank's 256 colours, not only the first of a group of 16. It is
    // filled first, since it shows wherever the layers have pen 0 or are switched off.
    const u32 backdrop = ((board.palette_bank & 1u) << 8) + board.background;
    bitmap_fill(bitmap, Machine->pens[backdrop % Machine->pens.size()], &area);
    // Layer 0 lies lowest and layer 2 on top. A set bit in layers_off hides its layer, and the
    // bits above 2 do nothing.
    for (u32 n = 0; n < 3; ++n) {
        if (!bit(board.layers_off, n)) sprtmtch_layer_draw(bitmap, area, n);
    }
}

// --- Don Den Lover ------------------------------------------------------------------------------

struct {
    // Stays until another register is selected, so repeated data writes go to the same register.
    u8 selected = 0;
    u16 x = 0;
    u16 y = 0;
    // Used in two ways: as the character code for register 0x24 and as the position of the
    // graphics ROM reads.
    u32 address = 0;
} ddenlovr;

// Only enough of the blitter to show the program's messages: a register selected by the first
// word, written by the second. Register 0x24 draws a character of the user interface's font.
void ddenlovr_blit_reg_w(u32 offset, u16 data, u16 mem_mask) {
    // The registers sit on the low byte; a write to the upper byte alone changes nothing.
    if (!accessing_low_byte(mem_mask)) return;
    const u8 value = low_byte(data);
    // The first word of the pair selects, the second carries the data.
    if ((offset & 1) == 0) {
        ddenlovr.selected = value;
        return;
    }
    switch (ddenlovr.selected) {
    // Each coordinate has two registers, the second for values from 256 up. A write replaces the
    // whole coordinate instead of merging: 0x20 written to register 0x54 makes x 0x120, or 288.
    case 0x02: ddenlovr.y = value; break;
    case 0x42: ddenlovr.y = value + 0x100u; break;
    case 0x14: ddenlovr.x = value; break;
    case 0x54: ddenlovr.x = value + 0x100u; break;
    // The three address registers each replace one byte of a 24-bit address, so they can be
    // written in any order.
    case 0x0d: ddenlovr.address = (ddenlovr.address & 0xffff00) | value; break;
    case 0x0e: ddenlovr.address = (ddenlovr.address & 0xff00ff) | u32{value} << 8; break;
    case 0x0f: ddenlovr.address = (ddenlovr.address & 0x00ffff) | u32{value} << 16; break;
    case 0x24:
        // The character goes directly into the screen bitmap at the moment of the write, with pen
        // 0 left clear. If there is no font or no bitmap yet, the command does nothing.
        if (Machine->ui_font && Machine->screen_bitmap) {
            drawgfx(Machine->screen_bitmap, Machine->ui_font, ddenlovr.address, 0, false, false,
                    ddenlovr.x, ddenlovr.y, &Machine->visible_area, DRAW_PEN, 0);
        }
        break;
    default: break;
    }
}

u16 ddenlovr_blit_rom_r(u32, u16) {
    const u32 length = region_length(REGION_TYPE_GFX1);
    // The ROM appears from address 0x200000 on. A lower address wraps round to a huge unsigned
    // offset, so the single comparison below catches both ends.
    u32 offset = ddenlovr.address - 0x200000;
    if (offset >= length) {
        error_log_printf("CPU#0 PC %06X: Error, Blitter address %06X out of range\n",
                         activecpu_get_pc_byte(), offset);
        // Out of range reads are logged and folded back: offset 0x2c0000 in a region of 0x280000
        // reads 0x40000. An empty region gives offset 0, and the return below then yields 0
        // without touching the region.
        offset = length ? offset % length : 0;
    }
    // Each read moves on by one, so a program can set the address once and read consecutive bytes.
    ++ddenlovr.address;
    return length ? region_base(REGION_TYPE_GFX1)[offset] : 0;
}

// Bits 6 and 7 read whatever the lines float to.
u16 ddenlovr_in2_r(u32, u16) { return u16(input_port_read(2) | (machine_noise.next() & 0xc0)); }

// A word write or a low byte write sets the counter from bit 0; a write to the upper byte alone is
// logged and leaves the counter unchanged.
template <int Counter>
void ddenlovr_coin_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        coin_counter_update(Counter, bit(data, 0));
    } else {
        error_log_printf("CPU#0 PC %06X: Error, MSB of coin counter %d written\n",
                         activecpu_get_pc_byte(), Counter);
    }
}

void ddenlovr_start() {
    start_state("ddenlovr", ddenlovr, ddenlovr.selected, ddenlovr.x, ddenlovr.y, ddenlovr.address);
}

// Leaves the bitmap alone on purpose of keeping its contents: the characters were put there by
// register 0x24, and clearing it each frame would wipe them out.
void ddenlovr_screen_draw(Bitmap*, const Rectangle*) {}

// --- Rong Rong ----------------------------------------------------------------------------------

struct {
    u8 select = 0;  // of the keys, active low, and the bank
    u8 second_select = 0;
} rongrong;

// One byte does two jobs: bits 0 to 3 choose the program page and, read as active low lines, also
// the port that rongrong_key_r returns. Writing 0x0d selects the page at 0x78000 and, with bit 1
// low, input port 4.
void rongrong_bank_w(u32, u8 data) {
    rongrong.select = data;
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x0f) * 0x8000u);
}

u8 rongrong_key_r(u32) {
    // Select bits 0 and 1 bring out the two switch ports, bits 2 and 3 the players. If several are
    // low the lowest bit wins: 0x0c returns port 3. With all four high the result is 0xff, which
    // reads as nothing pressed.
    constexpr int ports[4] = {3, 4, 0, 1};
    for (unsigned n = 0; n < 4; ++n) {
        if (!bit(rongrong.select, n)) return u8(input_port_read(ports[n]));
    }
    return 0xff;
}

void rongrong_sel_w(u32, u8 data) { rongrong.second_select = data; }
// The coins and the service input answer only while the second select is exactly 2; other values
// read as idle lines.
u8 rongrong_sel_r(u32) { return rongrong.second_select == 2 ? u8(input_port_read(2)) : 0xff; }

void rongrong_start() {
    start_state("rongrong", rongrong, rongrong.select, rongrong.second_select);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> sprtmtch_map[] = {
    {0x0000, 0x6fff, HANDLER_ROM,   HANDLER_ROM},
    {0x7000, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, HANDLER_NOP},
};

// Sports Match reaches its blitter, video registers, sound chip and controls through these Z80
// ports. The switches are not here: they are read through the YM2203's own ports A and B.
constexpr MapRow<u8> sprtmtch_io[] = {
    {0x01, 0x01, {},                 sprtmtch_blit_start_w},
    {0x02, 0x02, {},                 sprtmtch_blit_x_w},
    {0x03, 0x03, {},                 sprtmtch_blit_y_w},
    {0x04, 0x04, {},                 sprtmtch_blit_addr_w<0>},
    {0x05, 0x05, {},                 sprtmtch_blit_addr_w<1>},
    {0x06, 0x06, {},                 sprtmtch_blit_addr_w<2>},
    {0x07, 0x07, {},                 sprtmtch_scroll_w},
    {0x10, 0x10, YM2203_status_0_r,  YM2203_select_0_w},
    {0x11, 0x11, YM2203_data_0_r,    YM2203_data_0_w},
    {0x20, 0x20, in_port_0_r,        {}},
    {0x21, 0x21, in_port_1_r,        {}},
    {0x22, 0x22, in_port_2_r,        {}},
    {0x23, 0x23, constant_r<0xff>,   {}},
    {0x30, 0x30, {},                 sprtmtch_layer_off_w},
    {0x31, 0x31, {},                 sprtmtch_bank_w},
    {0x32, 0x32, {},                 sprtmtch_dest_w},
    {0x33, 0x33, {},                 sprtmtch_pen_w},
    {0x34, 0x34, {},                 sprtmtch_layer_pal_lo_w},
    {0x35, 0x35, {},                 sprtmtch_layer_pal_hi_w},
    {0x36, 0x36, {},                 sprtmtch_back_w},
    {0x37, 0x37, {},                 sprtmtch_vblank_ack_w},
    {0x41, 0x41, {},                 sprtmtch_flip_w},
    {0x42, 0x42, {},                 sprtmtch_coin_w<0>},
    {0x43, 0x43, {},                 sprtmtch_coin_w<1>},
    {0x44, 0x44, {},                 sprtmtch_blit_ack_w},
    {0x45, 0x45, {},                 sprtmtch_pal_bank_w},
};

// The four bytes at 0xe00080 are the blitter's select word and data word. Reads of the graphics
// ROM come through the separate word at 0xe00086.
constexpr MapRow<u16> ddenlovr_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0xd00000, 0xd017ff, HANDLER_RAM,             HANDLER_RAM},
    {0xe00080, 0xe00083, {},                      ddenlovr_blit_reg_w},
    {0xe00086, 0xe00087, ddenlovr_blit_rom_r,     {}},
    {0xe00100, 0xe00101, in_port_0_word_r,        {}},
    {0xe00102, 0xe00103, in_port_1_word_r,        {}},
    {0xe00104, 0xe00105, ddenlovr_in2_r,          {}},
    {0xe00200, 0xe00201, in_port_3_word_r,        {}},
    {0xe00302, 0xe00303, {},                      HANDLER_NOP},
    {0xe00308, 0xe00309, {},                      ddenlovr_coin_w<0>},
    {0xe0030c, 0xe0030d, {},                      ddenlovr_coin_w<1>},
    {0xe00400, 0xe00401, {},                      YM2413_select_0_lsb_w},
    {0xe00402, 0xe00403, {},                      YM2413_data_0_lsb_w},
    {0xe00500, 0xe0051f, HANDLER_RAM,             HANDLER_RAM},
    {0xe00700, 0xe00701, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0xff0000, 0xffffff, HANDLER_RAM,             HANDLER_RAM},
};

// The first 0x6000 bytes of the program region are fixed; rongrong_bank_w chooses what the upper
// 32 KB shows.
constexpr MapRow<u8> rongrong_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, HANDLER_NOP},
};

constexpr MapRow<u8> rongrong_io[] = {
    {0x1c, 0x1c, rongrong_key_r,      {}},
    {0x1e, 0x1e, {},                  rongrong_bank_w},
    {0x40, 0x40, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xa0, 0xa0, {},                  rongrong_sel_w},
    {0xa2, 0xa3, rongrong_sel_r,      {}},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr YM2203Interface sprtmtch_ym2203{.num = 1,
                                          .baseclock = 2'750'000,
                                          .mixing_level = {level_pair(100, 100)},
                                          .portAread = {in_port_3_r},
                                          .portBread = {in_port_4_r},
                                          .irq_handler = {sprtmtch_sound_irq}};

// Don Den Lover and Rong Rong share this chip setup and the next.
constexpr YM2413Interface board_ym2413{.num = 1, .baseclock = 8'000'000, .mixing_level = {100}};
constexpr OKIM6295Interface board_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void sprtmtch_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 5'500'000)
        ->memory(sprtmtch_map)
        .ports(sprtmtch_io)
        .vblank_irq(sprtmtch_vblank_irq);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = sprtmtch_start_state;
    // The 240 visible rows begin at row 8, which the 0xf8 in sprtmtch_layer_draw counts on; change
    // the two together.
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.video_flags = VIDEO_RGB_DIRECT;
    // Two banks of 256 colours, each bank sixteen groups of 16.
    mdesc_set_palette(md, 512, 0, sprtmtch_palette_init);
    mdesc_set_video(md, sprtmtch_video_open, sprtmtch_screen_draw);
    mdesc_add_sound(md, "", sprtmtch_ym2203);
}

void ddenlovr_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(ddenlovr_map)
        .vblank_irq(gen_irq1_hold);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = ddenlovr_start;
    mdesc_set_screen(md, 320, 256, {0, 319, 0, 255});
    mdesc_set_palette(md, 0x800, 0x800);
    mdesc_set_video(md, ddenlovr_video_open, ddenlovr_screen_draw);
    mdesc_add_sound(md, "", board_ym2413);
    mdesc_add_sound(md, "", board_okim6295);
}

void rongrong_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(rongrong_map)
        .ports(rongrong_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = rongrong_start;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    mdesc_set_palette(md, 0x800, 0x800);
    mdesc_set_video(md, ddenlovr_video_open, ddenlovr_screen_draw);
    mdesc_add_sound(md, "", board_ym2413);
    mdesc_add_sound(md, "", board_okim6295);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

// clang-format off
constexpr auto z80_player(int n) {
    // Start shares the player's port as bit 7, and n decides whose it is: 1 gives the first
    // player's start, anything else the second's.
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20, 0x40}),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto z80_coins =
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(10)), active_low(0x02, IPT_COIN2 | ipf_impulse(10)),
         active_low(0x04, IPT_SERVICE1), active_low(0xf8, IPT_UNKNOWN));

// The switches are known by name and bits, not all by their values.
constexpr auto sprtmtch_ports = join(
    z80_player(1), z80_player(2), z80_coins,
    port(unknown_settings<0x07>("Coin A"), unknown_settings<0x38>("Coin B"),
         on_when_low(0x40, "Flip Screen"), service_mode(0x80)),
    port(unknown_settings<0x07>("Difficulty"), unknown_settings<0x18>("Vs Time"),
         on_when_low(0x20, "Demo Sounds"), on_when_low(0x40, "Unknown 2-7"),
         on_when_low(0x80, "Unknown 2-8")));

// The order fixes the port numbers that the read handlers use: players 0 and 1, coins 2, switches
// 3 and 4. Moving one means changing rongrong_key_r or rongrong_sel_r as well.
constexpr auto rongrong_ports = join(
    z80_player(1), z80_player(2), z80_coins,
    port(unknown_settings<0x03>("Coin A"), unknown_settings<0x0c>("Coin B"),
         on_when_low(0x10, "Unknown 1-4"), unknown_settings<0x20>("Lives?"),
         on_when_low(0x40, "Unknown 1-6"), on_when_low(0x80, "Unknown 1-7")),
    port(unknown_settings<0x03>("Lives?"), unknown_settings<0x0c>("Unknown 2-2&3"),
         unknown_settings<0x30>("Unknown 2-4&5"), on_when_low(0x40, "Unknown 2-6"),
         on_when_low(0x80, "Unknown 2-7")));

// The directions are on other bits than in z80_player, and there is no start button among them.
// The ports are 16 bits wide here, with the upper byte idle high.
constexpr auto ddenlovr_player(int n) {
    return port(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02}),
                buttons(n, {0x10, 0x20, 0x40, 0x80}), active_low(0xff00, IPT_UNKNOWN));
}

constexpr auto ddenlovr_ports = join(
    ddenlovr_player(1), ddenlovr_player(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0xfff8, IPT_UNKNOWN)),
    port(service_mode(0x01), on_when_low(0x02, "Unknown 1-1"), on_when_low(0x04, "Unknown 1-2"),
         on_when_low(0x08, "Unknown 1-3"), on_when_low(0x10, "Unknown 1-4"),
         on_when_low(0x20, "Unknown 1-5"), on_when_low(0x40, "Unknown 1-6"),
         on_when_low(0x80, "Unknown 1-7"), active_low(0xff00, IPT_UNKNOWN)));
// clang-format on

constexpr auto sprtmtch_roms = unnamed(join(rom_region(REGION_TYPE_CPU1, 0x50000),
                                            rom_load("", 0, 0x8000), rom_load("", 0x10000, 0x40000),
                                            rom_region_series(REGION_TYPE_GFX1, 0x40000, {"", ""}),
                                            rom_region_series(REGION_TYPE_PROMS, 0x400, {"", ""})));

// The two program ROMs supply alternate bytes of the 68000's 16-bit words, 0x40000 each, and so
// fill the 0x80000 region.
constexpr auto ddenlovr_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}),
                 rom_region_series(REGION_TYPE_GFX1, 0x280000, {"", "", "", "", ""}),
                 rom_image(REGION_TYPE_SOUND1, "", 0x100000)));

// The program is one ROM loaded straight from 0, so the bank window's page 0 is that ROM's own
// offset 0x10000.
constexpr auto rongrong_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x90000), rom_load("", 0, 0x80000),
         rom_image(REGION_TYPE_GFX1, "", 0x280000), rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

constexpr GameRecord games[] = {
    {"sprtmtch", "", "1989", "Sports Match", "Log+Dynax (Fabtek license)", sprtmtch_board,
     sprtmtch_ports, sprtmtch_roms, ORIENT_ROT0},
    {"ddenlovr", "", "1995", "Don Den Lover Vol 1", "Dynax", ddenlovr_board, ddenlovr_ports,
     ddenlovr_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
    {"rongrong", "", "1994", "Rong Rong", "Nakanihon", rongrong_board, rongrong_ports,
     rongrong_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
};

}  // namespace

// There is nothing to allocate, as the pixel maps are part of the board's state; true reports a
// successful start.
bool sprtmtch_video_open() { return true; }
bool ddenlovr_video_open() { return true; }

// The extern is needed: a const object at namespace scope would otherwise be local to this source
// and could not be linked to from elsewhere.
extern const GameTable dynax_games{games};

}  // namespace vesk
