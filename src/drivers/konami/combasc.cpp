// Konami's Combat School board (1987-1988): an HD6309 with two K007121 video circuits behind one
// address window, a bank bit choosing which one the CPU sees. Each circuit has its own page of a
// scrolling layer and sprites and its own scroll RAM; the first also holds a fixed text layer.
// A multiplier, trackballs or joysticks, and a Z80 with a YM2203 and a uPD7759 complete it. The
// bootleg draws its sprites and colours with its own logic, and reaches its I/O through a ROM
// bank.
#include "audio/fm/ym2203.h"
#include "audio/speech/upd7759.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k007121.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// The sizes follow the CPU's windows: a page fills 0x2000-0x3fff, the I/O page 0x4000-0x7fff, the
// scroll RAM 0x0020-0x005f. A page's second 4 KB holds two sprite lists of 0x800 bytes.
constexpr u32 page_bytes = 0x2000;
constexpr u32 io_bytes = 0x4000;
constexpr u32 scroll_bytes = 0x40;
constexpr u32 sprite_list_bytes = 0x800;

// A page: the scrolling layer's attributes and codes, on the first page the text layer's, then
// the sprites from 0x1000.
struct {
    u8 page[2][page_bytes]{};
    u8 io_ram[io_bytes]{};  // the bootleg's
    // The first 32 bytes are row scrolls; in circuit 0's half the next 32 say which rows of the
    // text layer show.
    u8 scroll_ram[2][scroll_bytes]{};
    // The Konami sets' sprites are drawn from these copies, taken when register 3 is written; the
    // bootleg's are drawn straight from the page.
    u8 buffer[2][sprite_list_bytes]{};
    u8 circuit = 0;     // the one the CPU sees
    u8 video_bank = 0;  // circuit 0's tile bank in the low nibble, circuit 1's in the high
    // -1 means that no bank has been chosen since the reset.
    int rom_bank = -1;  // the bootleg's last
    bool priority = false;
    u8 multiplier[2]{};
    u8 track_position[4]{};
    // Bit 7 alone, ready to be joined to the position's low seven bits.
    u8 track_sign[4]{};
} board;

MappedRam<u8> bootleg_ram;  // the bootleg's low RAM, where the program counts its sprites

Tilemap* layer[2]{};
Tilemap* text_layer = nullptr;

// Returns a reference to the array itself, so what is written through it lands in the board's
// state.
u8 (&selected_page())[page_bytes] { return board.page[board.circuit & 1]; }

// --- Tiles --------------------------------------------------------------------------------------

// Bank n of the nibble is tile bank 4 (n - 1); bits 7, 4 and 5 of an attribute that has any of
// them set add 1, 2 and 4.
u32 tile_bank(int circuit, u8 a) {
    // With video_bank 0x35, circuit 0 has nibble 5 and base 16, circuit 1 nibble 3 and base 8. An
    // attribute of 0x90 then adds 1 + 2, giving banks 19 and 11. Nibbles 0 and 1 both give base 0.
    const u32 nibble = circuit ? board.video_bank >> 4 : board.video_bank & 0x0fu;
    u32 bank = nibble ? 4 * (nibble - 1) : 0;
    // A tile with bits 4, 5 and 7 clear drops the base too, so the first 256 tiles stay within
    // reach whatever the nibble.
    if ((a & 0xb0) == 0) bank = 0;
    return bank + bit(a, 7) + 2 * bit(a, 4) + 4 * bit(a, 5);
}

template <int Circuit>
void combasc_tile(u32 index) {
    const u8 a = board.page[Circuit][index % 0x400];
    const u32 code = board.page[Circuit][0x400 + index % 0x400] + 256 * tile_bank(Circuit, a);
    // The codes fall in 16-31 or 48-63 for circuit 0 and 64 higher for circuit 1, which are the
    // odd palettes of palette_init_combasc. Attribute 5 on circuit 1 with register 6's bit 4 set
    // gives 5 + 16 + 32 + 64 = 117, in palette 7.
    const u32 color = (a & 0x0fu) + 16 + 2 * (K007121_register(Circuit, 6) & 0x10u) + 64 * Circuit;
    tile_info_set(Circuit, code, color);
    // Splits the layer into two categories, which video_update_combasc renders separately to give
    // them different marks in the priority map.
    tile_info.priority = bit(a, 6);
}

void combasc_text_tile(u32 index) {
    // The text comes from the first page whichever circuit the CPU has selected, and its tiles
    // take no bank bits: codes stay in 0-255.
    const u8 a = board.page[0][0x800 + index % 0x400];
    tile_info_set(0, board.page[0][0xc00 + index % 0x400], (a & 0x0fu) + 16);
}

template <int Circuit>
void combascb_tile(u32 index) {
    const u8 a = board.page[Circuit][index % 0x400];
    const u32 bank = tile_bank(Circuit, a);
    // One colour code per palette: 16 times the palette lands on its first 16 entries, which in
    // the odd palettes are the pens unchanged. Circuit 0 uses palettes 1 and 3, circuit 1 uses 5
    // and 7; bank 10 on circuit 1 with bit 6 clear gives 7, code 112. No category is set, so each
    // layer is drawn in one pass.
    const u32 palette = bank == 0 || bank > 27 || bit(a, 6) ? 1 + 4 * Circuit : 3 + 4 * Circuit;
    tile_info_set(Circuit, board.page[Circuit][0x400 + index % 0x400] + 256 * bank, 16 * palette);
}

// Takes the set that circuit 1's layer uses, though the codes are in circuit 0's page, and ignores
// the attribute.
void combascb_text_tile(u32 index) { tile_info_set(1, board.page[0][0xc00 + index % 0x400], 16); }

// A load puts the pages and the tile banks back without passing through the write handlers that
// mark changed tiles, so the layers have to be redrawn whole.
void post_load() { tilemap_dirty_all(ALL_TILEMAPS); }

// Shared by both start functions. The text layer's type is a parameter because the Konami sets
// show it in whole opaque rows, while the bootleg lays it over the picture with pen 0 clear.
bool start_layers(tile_info_callback tile_0, tile_info_callback tile_1, tile_info_callback text,
                  u32 text_type) {
    K007121_vh_start();
    layer[0] = tilemap_new(tile_0, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    layer[1] = tilemap_new(tile_1, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    text_layer = tilemap_new(text, tilemap_map_rows, text_type, 8, 8, 32, 32);
    if (!layer[0] || !layer[1] || !text_layer) return false;
    tilemap_set_clear_pen(layer[0], 0);
    tilemap_set_clear_pen(layer[1], 0);
    tilemap_set_clear_pen(text_layer, 0);
    ss_register_postload_func(post_load);
    return true;
}

bool video_start_combasc() {
    if (!start_layers(combasc_tile<0>, combasc_tile<1>, combasc_text_tile, TILEMAP_TYPE_OPAQUE)) {
        return false;
    }
    // One scroll entry for each row of tiles, so that the update can turn rows off one by one.
    tilemap_set_scroll_row_count(text_layer, 32);
    return true;
}

bool video_start_combascb() {
    if (!start_layers(combascb_tile<0>, combascb_tile<1>, combascb_text_tile, TILEMAP_TYPE_PEN)) {
        return false;
    }
    // The bootleg scrolls by rows in every frame, so the count is set once here; set_scrolls
    // chooses it anew for each picture.
    tilemap_set_scroll_row_count(layer[0], 32);
    tilemap_set_scroll_row_count(layer[1], 32);
    return true;
}

// --- The Konami sets' picture -------------------------------------------------------------------

// Register 7 of each circuit flips its layer, circuit 0's the text layer too.
void set_scrolls(int c) {
    K007121_set_layer_flip(layer[c], c);
    if (c == 0) K007121_set_layer_flip(text_layer, 0);
    const u8 r1 = K007121_register(c, 1);
    // Bit 1 of register 1 chooses a scroll for each 8-line row, a single byte and so 0-255.
    // Otherwise the whole layer takes a nine-bit scroll whose top bit is bit 0 of register 1: 0x01
    // there and 0x20 in register 0 give 0x120.
    if (bit(r1, 1)) {
        tilemap_set_scroll_row_count(layer[c], 32);
        for (u32 i = 0; i < 32; ++i)
            tilemap_set_row_xscroll(layer[c], int(i), board.scroll_ram[c][i]);
    } else {
        // The count has to go back to 1: with 32 left from an earlier picture, entry 0 would move
        // the top row alone.
        tilemap_set_scroll_row_count(layer[c], 1);
        tilemap_set_row_xscroll(layer[c], 0, ((r1 << 8) & 0x1ff) | K007121_register(c, 0));
    }
    tilemap_set_col_yscroll(layer[c], 0, K007121_register(c, 2));
}

void video_update_combasc(Bitmap* bitmap, const Rectangle* clip) {
    set_scrolls(0);
    set_scrolls(1);
    // Clears the marks of the previous picture before the layers write theirs; the sprites below
    // are tested against them.
    bitmap_fill(priority_map, 0, clip);
    // The priority map tells the sprites which layer and category lies under each pixel.
    constexpr u32 opaque = TILEMAP_IGNORE_TRANSPARENCY;
    // The flag chooses which layer lies behind. That one is drawn opaque in both categories, so it
    // covers the whole clip and nothing of the last picture shows through; the other follows with
    // pen 0 clear. The marks stay with the circuit: 1 and 2 are circuit 0's, 4 and 8 circuit 1's.
    if (board.priority) {
        tilemap_render(bitmap, clip, layer[0], opaque | 0, 1);
        tilemap_render(bitmap, clip, layer[0], opaque | 1, 2);
        tilemap_render(bitmap, clip, layer[1], 1, 4);
        tilemap_render(bitmap, clip, layer[1], 0, 8);
    } else {
        tilemap_render(bitmap, clip, layer[1], opaque | 0, 4);
        tilemap_render(bitmap, clip, layer[1], opaque | 1, 8);
        tilemap_render(bitmap, clip, layer[0], 0, 1);
        tilemap_render(bitmap, clip, layer[0], 1, 2);
    }
    // The colour bases select the even palettes, where a lookup of 0 is clear: 64 or 96 is palette
    // 4 or 6 here, and 0 or 32 in the next call is palette 0 or 2.
    K007121_sprites_draw(1, bitmap, clip, board.buffer[1], bit(K007121_register(1, 6), 4) ? 96 : 64,
                         0, 0, 0x0f00);
    K007121_sprites_draw(0, bitmap, clip, board.buffer[0], 2 * (K007121_register(0, 6) & 0x10), 0,
                         0, 0x4444);

    // Bit 3 of circuit 0's register 1 shows the text layer. A nonzero byte shows its row
    // unscrolled and a zero one disables it. As the layer is opaque, a row that is on hides the
    // layers and sprites beneath it.
    if (bit(K007121_register(0, 1), 3)) {
        for (u32 i = 0; i < 32; ++i) {
            tilemap_set_row_xscroll(text_layer, int(i),
                                    board.scroll_ram[0][0x20 + i] ? 0 : TILE_LINE_DISABLED);
        }
        tilemap_render(bitmap, clip, text_layer);
    }
    // Blanks the eight columns at either side, 0-7 and 248-255 on the full width. It comes last so
    // that it covers the text and the sprites too.
    if (bit(K007121_register(0, 3), 6)) {
        const Rectangle left{clip->min_x, clip->min_x + 7, clip->min_y, clip->max_y};
        const Rectangle right{clip->max_x - 7, clip->max_x, clip->min_y, clip->max_y};
        bitmap_fill(bitmap, Machine->pens[0], &left);
        bitmap_fill(bitmap, Machine->pens[0], &right);
    }
}

// --- The bootleg's picture ----------------------------------------------------------------------

// 8-byte entries from the top of the page's sprites down, as many as the program's count at RAM
// 0xc2 says.
void combascb_draw_sprites(Bitmap* bitmap, const Rectangle* clip, int circuit) {
    // The word, high byte first, is the CPU address where the list stops, and 0x3400 is the
    // address just past the block. A word of 0x33c0 gives count 0x40 and limit 0x3c0, so entries
    // from 0x13f8 down to 0x13c8 are drawn. The loop stops before the entry at the limit itself.
    const int count = 0x3400 - (bootleg_ram[0xc2] * 256 + bootleg_ram[0xc3]);
    // The word is whatever the program left in RAM. Clamping the limit to 0-0x400 keeps the loop
    // inside the 1 KB block: a negative count walks down to 0x1008, a count under 8 draws nothing.
    const int limit = count < 0 ? 0 : std::clamp(0x400 - count / 8 * 8, 0, 0x400);
    const u8* const page = board.page[circuit & 1];
    for (int at = 0x13f8; at > 0x1000 + limit; at -= 8) {
        const u8* const e = &page[at];
        // Bits 1 and 2 of the code's low byte change places: 0x02 becomes 0x04. Two bits of byte 4
        // and one of byte 3 extend the code to 11 bits, the 2048 sprites of a set.
        const u32 low = (e[0] & 0xf9u) | (bit(e[0], 1) << 2) | (bit(e[0], 2) << 1);
        const u32 code = low | (e[4] & 3u) << 8 | bit(e[3], 6) << 10;
        const int x = (e[2] | (e[3] & 1) << 8) - 71;
        // Colours 0-15 are palette 0 for both circuits, and pen 15 is the clear one. No priority
        // map is used, so what covers what follows from the order of drawing in
        // video_update_combascb.
        drawgfx(bitmap, Machine->gfx[size_t(2 + circuit)], code, e[4] >> 4, bit(e[3], 4), false, x,
                242 - e[1], clip, DRAW_PEN, 15);
    }
}

void video_update_combascb(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 i = 0; i < 32; ++i) {
        // The bootleg keeps its scrolls as plain bytes in the I/O page: rows from 0x40 and 0x60,
        // the vertical ones at 0x00 and 0x20. The constants shift the two layers by different
        // amounts.
        tilemap_set_row_xscroll(layer[0], int(i), board.io_ram[0x40 + i] + 5);
        tilemap_set_row_xscroll(layer[1], int(i), board.io_ram[0x60 + i] + 3);
    }
    tilemap_set_col_yscroll(layer[0], 0, board.io_ram[0x00]);
    tilemap_set_col_yscroll(layer[1], 0, board.io_ram[0x20]);
    // The back layer is drawn opaque and covers the whole clip. Circuit 0's sprites go between the
    // layers, circuit 1's over both, and the text over everything.
    const int back = board.priority ? 0 : 1;
    tilemap_render(bitmap, clip, layer[back], TILEMAP_IGNORE_TRANSPARENCY);
    if (board.priority) {
        combascb_draw_sprites(bitmap, clip, 0);
        tilemap_render(bitmap, clip, layer[1]);
    } else {
        combascb_draw_sprites(bitmap, clip, 0);
        tilemap_render(bitmap, clip, layer[0]);
    }
    combascb_draw_sprites(bitmap, clip, 1);
    tilemap_render(bitmap, clip, text_layer);
}

// --- Colours ------------------------------------------------------------------------------------

// Palettes 0-3 look up the first table, 4 and 6 the second, 5 and 7 the third; in the even ones a
// pen that looks up 0 stays clear.
void palette_init_combasc(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // PROMs or a table that are too short leave the colour table as it was. The first 256 bytes of
    // the PROMs are not used here, since the tables are numbered from 1.
    if (prom.size() < 0x400 || colortable.size() < 2048) return;
    for (u32 p = 0; p < 8; ++p) {
        const u32 table = p == 4 || p == 6 ? 2 : p == 5 || p == 7 ? 3 : 1;
        for (u32 i = 0; i < 256; ++i) {
            const u32 t = prom[256 * table + i] & 0x0fu;
            // Each palette has its own 16 colours. A lookup of 3 in palette 4 gives 67; a lookup
            // of 0 gives entry 0 there, but colour 80 in palette 5.
            colortable[p * 256 + i] = u16(p % 2 == 0 && t == 0 ? 0 : 16 * p + t);
        }
    }
}

void palette_init_combascb(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x100 || colortable.size() < 2048) return;
    for (u32 p = 0; p < 8; ++p) {
        for (u32 i = 0; i < 256; ++i) {
            // Odd palettes, the tiles', pass the pen's low nibble through: pen 0x15 in palette 3
            // is 48 + 5 = 53. Even ones, the sprites', look it up inverted: a PROM value of 0x0c
            // in palette 2 is 32 + 3 = 35.
            const u32 pen = p % 2 ? i & 0x0f : (prom[i] ^ 0x0f) & 0x0f;
            colortable[p * 256 + i] = u16(16 * p + pen);
        }
    }
}

// --- The board ----------------------------------------------------------------------------------

// The selected circuit's page: the first 2 KB are its layer, on the first page the next 2 KB the
// text.
u8 combasc_video_r(u32 offset) { return selected_page()[offset % page_bytes]; }

void combasc_video_w(u32 offset, u8 data) {
    offset %= page_bytes;
    u8& byte = selected_page()[offset];
    // Rewriting the same value is common enough to be worth skipping, as it would only redraw an
    // unchanged tile.
    if (byte == data) return;
    byte = data;
    if (offset < 0x800) {
        // Attribute and code of a tile lie 0x400 apart, so the low ten bits name the tile for
        // either: offsets 0x005 and 0x405 both mark tile 5. Sprite bytes from 0x1000 mark nothing.
        tilemap_dirty_tile(layer[board.circuit & 1], offset & 0x3ff);
    } else if (offset < 0x1000 && board.circuit == 0) {
        tilemap_dirty_tile(text_layer, offset & 0x3ff);
    }
}

void combasc_vreg_w(u32, u8 data) {
    const u8 changed = board.video_bank ^ data;
    if (!changed) return;
    board.video_bank = data;
    tilemap_dirty_all(text_layer);
    // Only a layer whose nibble changed is redrawn: going from 0xff to 0xf3 leaves circuit 1's
    // alone.
    if (changed & 0x0f) tilemap_dirty_all(layer[0]);
    if (changed & 0xf0) tilemap_dirty_all(layer[1]);
}

void combasc_K007121_ctrl_w(u32 offset, u8 data) {
    const int circuit = board.circuit & 1;
    if (offset == 3) {
        // The list is copied at the moment of the write, so the program can go on changing the
        // page without disturbing the sprites on screen. Bit 3 picks the list at CPU address
        // 0x3000, otherwise the one at 0x3800, from the selected circuit's page.
        const u32 from = bit(data, 3) ? 0x1000 : 0x1800;
        std::copy_n(&board.page[circuit][from], sprite_list_bytes, board.buffer[circuit]);
    }
    // The register is passed on for offset 3 as well, since its other bits matter: bit 6 blanks
    // the screen's sides.
    K007121_ctrl_w(circuit, offset, data);
}

u8 combasc_scrollram_r(u32 offset) {
    return board.scroll_ram[board.circuit & 1][offset % scroll_bytes];
}
void combasc_scrollram_w(u32 offset, u8 data) {
    board.scroll_ram[board.circuit & 1][offset % scroll_bytes] = data;
}

// Bit 4: one of eight 16 KB banks from 0x10000; else bit 0 picks 0x34000 or 0x30000.
u32 program_bank(u8 data) {
    // Shifting bits 1-3 by 13 makes steps of 0x4000: 0x12 gives 0x14000 and 0x1e gives 0x2c000.
    // Bit 0 counts only when bit 4 is clear.
    return 0x10000 + (bit(data, 4) ? (data & 0x0eu) << 13 : bit(data, 0) ? 0x24000 : 0x20000);
}

// One byte sets three things at once. The circuit bit redirects the CPU's later accesses to video
// RAM, scroll RAM and registers, and changes nothing in the picture; the priority bit shows at the
// next update.
void combasc_bankselect_w(u32, u8 data) {
    board.circuit = bit(data, 6);
    board.priority = bit(data, 5);
    bank_select(1, REGION_TYPE_CPU1, program_bank(data));
}

u8 combascb_io_r(u32 offset);
void combascb_io_w(u32 offset, u8 data);

// Bank 31 is the I/O page.
void apply_bootleg_bank() {
    // The handlers in the window are not part of the saved state, only the bank number is, so this
    // has to work from rom_bank alone after a load as well as after a write.
    if (board.rom_bank == 31) {
        bank_select(1, REGION_TYPE_CPU1, 0x34000);
        set_bank_read_handler(1, 0, combascb_io_r);
        set_bank_write_handler(1, 0, combascb_io_w);
    } else {
        // With -1 the base stays where the reset put it. The handlers are put back in either case,
        // or the window would go on answering as the I/O page.
        if (board.rom_bank >= 0) bank_select(1, REGION_TYPE_CPU1, program_bank(u8(board.rom_bank)));
        set_bank_read_handler(1, 0, HANDLER_BANK1);
        set_bank_write_handler(1, 0, HANDLER_ROM);
    }
}

void combascb_bankselect_w(u32, u8 data) {
    board.circuit = bit(data, 6);
    // The test comes after the circuit bit is stored, so a write that changes bit 6 alone still
    // switches circuits. Bit 5 is not looked at here: the bootleg's priority comes through its I/O
    // page.
    if ((data & 0x1f) == board.rom_bank) return;
    board.rom_bank = data & 0x1f;
    apply_bootleg_bank();
}

u8 combascb_io_r(u32 offset) {
    offset %= io_bytes;
    // Offsets 0x400-0x403 read the first four input ports; the rest read back what was stored.
    if (offset >= 0x400 && offset <= 0x403) return u8(input_port_read(int(offset - 0x400)));
    return board.io_ram[offset];
}

void combascb_io_w(u32 offset, u8 data) {
    offset %= io_bytes;
    // The three special offsets act without storing their byte in io_ram, so reading 0x800 or
    // 0xc00 does not return what was written.
    switch (offset) {
    case 0x400: board.priority = bit(data, 5); break;
    case 0x800:
        // The latch is filled before the interrupt is raised, so the sound program finds the new
        // command. The Konami sets do this in two writes, at 0x0414 and 0x0418.
        sound_latch_w(0, data);
        cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff);
        break;
    case 0xc00: combasc_vreg_w(0, data); break;
    default: board.io_ram[offset] = data; break;
    }
}

void combasc_multiplier_w(u32 offset, u8 data) { board.multiplier[offset & 1] = data; }

u8 combasc_multiplier_r(u32 offset) {
    // Worked out at each read from the factors held, so they may be written in either order. 200
    // times 3 is 0x0258: offset 0 gives 0x58, offset 1 gives 0x02.
    const u32 product = u32{board.multiplier[0]} * board.multiplier[1];
    return u8(product >> (8 * (offset & 1)));
}

// An axis that did not move since the last read takes its sign from its partner's: the first of
// a pair the opposite one, the second the same.
u8 combasc_trackball_r(u32 offset) {
    offset &= 3;
    // Reading the first address samples all four axes; the others return what was stored then. The
    // program has to read 0x0404 first to get fresh values.
    if (offset == 0) {
        u8 moved[4];
        for (int i = 0; i < 4; ++i) {
            const u8 current = u8(input_port_read(4 + i));
            // The difference wraps at 256, so its bit 7 is the direction even across the end of
            // the range: from 0xfe to 0x02 is +4, from 0x10 to 0x0e is 0xfe, negative.
            moved[i] = u8(current - board.track_position[i]);
            board.track_sign[i] = moved[i] & 0x80;
            board.track_position[i] = current;
        }
        for (int first = 0; first < 4; first += 2) {
            // A pair at rest keeps the two zero signs just stored. If only the second axis moved,
            // by 0xfd, its sign is 0x80 and the first one's becomes 0.
            if (!(moved[first] | moved[first + 1])) continue;
            u8* const sign = &board.track_sign[first];
            if (!moved[first]) sign[0] = sign[1] ^ 0x80;
            if (!moved[first + 1]) sign[1] = sign[0];
        }
    }
    return board.track_sign[offset] | (board.track_position[offset] & 0x7f);
}

void combasc_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

void combasc_sh_irqtrigger_w(u32, u8) { cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff); }

void combasc_play_w(u32, u8 data) { UPD7759_start_w(0, bit(data, 1)); }
void combasc_voice_reset_w(u32, u8 data) { UPD7759_reset_w(0, bit(data, 0)); }

void machine_start_combasc() {
    start_state("combasc", board, board.page, board.io_ram, board.scroll_ram, board.buffer,
                board.circuit, board.video_bank, board.rom_bank, board.priority, board.multiplier,
                board.track_position, board.track_sign);
    // Set once at the start: the reset leaves the tile banks as they are.
    board.video_bank = 0xff;
    // For the Konami sets rom_bank stays -1, so after a load this merely reinstalls the handlers
    // their map already has.
    ss_register_postload_func(apply_bootleg_bank);
}

void machine_init_combasc() {
    std::ranges::fill(board.io_ram, 0);
    for (auto& page : board.page) std::ranges::fill(page, 0);
    // No five-bit bank number equals -1, so the first bank write after a reset always takes
    // effect. It must be set before apply_bootleg_bank runs, which would otherwise bring the old
    // bank back.
    board.rom_bank = -1;
    board.circuit = 0;
    board.priority = false;
    bank_select(1, REGION_TYPE_CPU1, 0x30000);
    // The bootleg's bank is ROM to the program's writes from the start, as after a load, until
    // it chooses the I/O page.
    apply_bootleg_bank();
}

// The joystick sets read the sticks where the trackball sets read their axes.
void init_combasc() { install_mem_read_handler(0, 0x0404, 0x0404, in_port_4_r); }

void init_combascb() {
    // Inverting the bytes turns a stored pen n into 15 - n once decoded: the tiles' clear pen 0 is
    // all ones in the ROMs, the sprites' clear pen 15 all zeros.
    for (const int region : {REGION_TYPE_GFX1, REGION_TYPE_GFX2}) {
        for (u8& byte : region_bytes(region)) byte = u8(~byte);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> combasc_map[] = {
    {0x0000, 0x0007, {},                   combasc_K007121_ctrl_w},
    {0x0020, 0x005f, combasc_scrollram_r,  combasc_scrollram_w},
    {0x0200, 0x0201, combasc_multiplier_r, combasc_multiplier_w},
    {0x0206, 0x0206, {},                   HANDLER_NOP},
    {0x0400, 0x0400, in_port_0_r,          {}},
    {0x0401, 0x0401, in_port_1_r,          {}},
    {0x0402, 0x0402, in_port_2_r,          {}},
    {0x0403, 0x0403, in_port_3_r,          {}},
    {0x0404, 0x0407, combasc_trackball_r,  {}},
    {0x0408, 0x0408, {},                   combasc_coin_counter_w},
    {0x040c, 0x040c, {},                   combasc_vreg_w},
    {0x0410, 0x0410, {},                   combasc_bankselect_w},
    {0x0414, 0x0414, {},                   sound_latch_w},
    {0x0418, 0x0418, {},                   combasc_sh_irqtrigger_w},
    {0x041c, 0x041c, {},                   watchdog_kick_w},
    {0x0600, 0x06ff, HANDLER_RAM,          {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0x0800, 0x1fff, HANDLER_RAM,          HANDLER_RAM},
    {0x2000, 0x3fff, combasc_video_r,      combasc_video_w},
    {0x4000, 0x7fff, HANDLER_BANK1,        HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

// The circuits' registers have no address here; that range is RAM. Writes to 0x4000-0x7fff go to
// the bank handler rather than to ROM, which lets apply_bootleg_bank open the window to the I/O
// page.
constexpr MapRow<u8> combascb_map[] = {
    {0x0000, 0x04ff, HANDLER_RAM,          {HANDLER_RAM, &bootleg_ram}},
    {0x0500, 0x0500, {},                   combascb_bankselect_w},
    {0x0600, 0x06ff, HANDLER_RAM,          {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0x0800, 0x1fff, HANDLER_RAM,          HANDLER_RAM},
    {0x2000, 0x3fff, combasc_video_r,      combasc_video_w},
    {0x4000, 0x7fff, HANDLER_BANK1,        HANDLER_BANK1},
    {0x8000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

constexpr MapRow<u8> combasc_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,          HANDLER_RAM},
    {0x9000, 0x9000, {},                   combasc_play_w},
    {0xa000, 0xa000, {},                   UPD7759_port_0_w},
    {0xb000, 0xb000, UPD7759_busy_0_r,     {}},
    {0xc000, 0xc000, {},                   combasc_voice_reset_w},
    {0xd000, 0xd000, sound_latch_r,        {}},
    {0xe000, 0xe000, YM2203_status_0_r,    YM2203_select_0_w},
    {0xe001, 0xe001, YM2203_data_0_r,      YM2203_data_0_w},
};
// clang-format on

constexpr GraphicsDecodeEntry combasc_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_char_layout, 0, 128},
};

// Four planes 0x10000 bytes apart.
constexpr GraphicsLayout combascb_tile_layout{.width = 8,
                                              .height = 8,
                                              .total = 8192,
                                              .planes = 4,
                                              .plane_offset = {0, 0x80000, 0x100000, 0x180000},
                                              .x_offset = steps(0, 8),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 64};

// The planes run in the opposite order to the tiles'. A sprite takes 32 bytes in each plane, its
// left 8 columns in the first 16 and its right 8 in the next, so 2048 of them fill the 0x10000
// bytes of a plane.
constexpr GraphicsLayout combascb_sprite_layout{.width = 16,
                                                .height = 16,
                                                .total = 2048,
                                                .planes = 4,
                                                .plane_offset = {0x180000, 0x100000, 0x80000, 0},
                                                .x_offset = steps(0, 8) + steps(128, 8),
                                                .y_offset = steps(0, 16, 8),
                                                .element_increment = 256};

// The order matters: the tile callbacks pass the circuit as the set number, and the sprites use 2
// plus the circuit.
constexpr GraphicsDecodeEntry combascb_graphics[] = {
    {REGION_TYPE_GFX1, 0x00000, &combascb_tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0x40000, &combascb_tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0x00000, &combascb_sprite_layout, 0, 128},
    {REGION_TYPE_GFX2, 0x40000, &combascb_sprite_layout, 0, 128},
};

constexpr YM2203Interface combasc_ym2203{
    .num = 1, .baseclock = 3'500'000, .mixing_level = {level_pair(20, 20)}};
constexpr UPD7759Interface combasc_upd7759{
    .num = 1, .volume = {70}, .region = {REGION_TYPE_SOUND1}, .mode = UPD7759_MODE_STANDALONE};

void construct_combasc(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)->memory(combasc_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 1'500'000)->memory(combasc_sound_map);
    md.machine_start_fn = machine_start_combasc;
    md.machine_reset_fn = machine_init_combasc;
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = combasc_graphics;
    // 128 colours are 8 palettes of 16, and 2048 entries are 8 tables of 256, the size that both
    // palette functions require.
    mdesc_set_palette(md, 128, 2048, palette_init_combasc);
    mdesc_set_video(md, video_start_combasc, video_update_combasc);
    mdesc_add_sound(md, "ym2203", combasc_ym2203);
    mdesc_add_sound(md, "upd7759", combasc_upd7759);
}

void construct_combascb(MachineDescription& md) {
    // Starts from the Konami machine and replaces what differs, so these lines must follow the
    // call. The start and reset functions stay shared, which is why they also look after the I/O
    // RAM and the bank number.
    construct_combasc(md);
    mdesc_find_cpu(md, "main")->memory(combascb_map);
    md.gfx_decode_list = combascb_graphics;
    mdesc_set_palette(md, 128, 2048, palette_init_combascb);
    mdesc_set_video(md, video_start_combascb, video_update_combascb);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto combasc_common_ports = join(
    port(buttons(1, {0x01, 0x02}), active_low(0x04, IPT_START1), active_low(0x08, IPT_COIN1),
         active_low(0x10, IPT_COIN2), active_low(0x20, IPT_COIN3), active_low(0xc0, IPT_UNUSED)),
    port(buttons(2, {0x01, 0x02}), active_low(0x04, IPT_START2), active_low(0x08, IPT_UNUSED),
         on_when_low(0x10, "Flip Screen"), unknown_settings<0x20>("Unknown"), service_mode(0x40),
         unknown_settings<0x80>("Unknown")),
    konami_coinage_no_zero,
    port(unknown_switches<0x03>(), cabinet(0x04, 0x00), unknown_switches<0x18>(),
         dip(0x60, "Difficulty", {{0x60, "Easy", is_default}, {0x40, "Normal"},
                                  {0x20, "Difficult"}, {0x00, "Very Difficult"}}),
         konami_demo_sounds));

constexpr StickBits combasc_stick_2{.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01};
constexpr StickBits combasc_stick_1{.up = 0x80, .down = 0x40, .left = 0x20, .right = 0x10};

// The sticks share one byte in the fifth port, number 4, which init_combasc makes readable at
// 0x0404.
constexpr auto combasc_ports = join(
    combasc_common_ports,
    port(joystick_8way(2, combasc_stick_2), joystick_8way(1, combasc_stick_1)));

// The full eight-bit range is needed, because combasc_trackball_r takes differences modulo 256.
constexpr auto combasc_trackball(int player, u32 axis) {
    return port(analog(0xff, axis | ipf_player(player), {.sensitivity = 10, .key_delta = 10}));
}

// The axes become ports 4-7, in the order that combasc_trackball_r counts on: Y then X for each
// player, so that its pairs are the two axes of one ball.
constexpr auto combasct_ports = join(
    combasc_common_ports,
    combasc_trackball(1, IPT_TRACK_Y | IPF_REVERSE), combasc_trackball(1, IPT_TRACK_X),
    combasc_trackball(2, IPT_TRACK_Y | IPF_REVERSE), combasc_trackball(2, IPT_TRACK_X));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The program and its banks, the sound program, the two circuits' tiles, four lookup PROMs and
// the uPD7759's samples.
constexpr auto combasc_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0x28000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x0000, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x80000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x400), rom_series(0x000, 0x100, {"", "", "", ""}),
         rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord combasc{"combasc", "", "1988", "Combat School (joystick)", "Konami",
    construct_combasc, combasc_ports, combasc_roms, ORIENT_ROT0, init_combasc};

// The trackball sets name no init function: init_combasc would put the sticks' port at 0x0404,
// where combasc_trackball_r has to take its samples.
constexpr GameRecord games[] = {
    combasc,
    clone_of(combasc, "combasct", "Combat School (trackball)",
             {.year = "1987", .input_port_list = combasct_ports, .init_fn = nullptr}),
    clone_of(combasc, "combascj", "Combat School (Japan trackball)",
             {.year = "1987", .input_port_list = combasct_ports, .init_fn = nullptr}),
    clone_of(combasc, "bootcamp", "Boot Camp",
             {.year = "1987", .input_port_list = combasct_ports, .init_fn = nullptr}),
    // The bootleg's program reads its inputs through the I/O page of its bank window, which
    // holds the first four ports alone: the sticks, in the fifth, reach nothing that it reads.
    clone_of(combasc, "combascb", "Combat School (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_combascb,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, .init_fn = init_combascb}),
};
// clang-format on

}  // namespace

extern const GameTable combasc_games{games};

}  // namespace vesk
