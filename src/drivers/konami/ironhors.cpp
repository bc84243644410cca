// Konami's Finalizer and Iron Horse: 6809 boards whose sprites are 5-byte entries with a size
// field, which makes of one entry a 16x16 sprite, a 16x8 or 8x16 pair of 8x8 ones, one 8x8 one
// or, on Finalizer, a 32x32 block of four 16x16 ones, all from one interleaved graphics region;
// a bank register adds two code bits to the whole character background.
// - Finalizer: a 288-pixel screen with a 256 x 256 background that scrolls across and fixed panels
//   of three columns at either edge; the 6809 plays an SN76496 itself, and an 8039 plays samples
//   through a DAC.
// - Iron Horse: 32 row scrolls, eight palette banks, and a Z80 with a YM2203 whose SSG outputs
//   pass filters that its port A chooses. Far West, a bootleg, has other graphics and sound maps.
#include "audio/fm/ym2203.h"
#include "audio/pcm/dac.h"
#include "audio/psg/sn76496.h"
#include "audio/stream.h"
#include "cpu/i8039/i8039.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// Drives two related boards that share a state struct, the sprite drawing and a character cache.
// Changed characters are drawn into generic_bitmap, which is scrolled onto the screen; the sprites
// follow from the list that other_sprite_list names. Each game decodes its own five bytes into a
// FiveByteSprite for draw_five_byte_sprite. The interrupt functions run several times a frame and
// obey interrupt_enable. Sound commands go to the second CPU through the latch, with a separate
// write for its interrupt. construct_farwest builds on Iron Horse's machine and replaces its sound
// map and graphics.
MappedRam<u8> sprites;
MappedRam<u8> sprites_2;
MappedRam<u8> scroll;  // Finalizer's one value, Iron Horse's 32
// Plain RAM that the interrupt functions read at each call. Bit 0 allows the NMI on both boards;
// bit 1 allows Finalizer's IRQ and bit 2 Iron Horse's FIRQ.
MappedRam<u8> interrupt_enable;
MappedRam<u8> panel_videoram;
MappedRam<u8> panel_colorram;

// Both boards use this one struct, and machine_start_board saves the whole of it for either.
struct {
    u8 charbank = 0;     // 0-3
    u8 palettebank = 0;  // 0-7, Iron Horse's
    // The two games read this flag in opposite senses: when it is set, Finalizer draws sprites_2
    // and Iron Horse draws sprites.
    bool other_sprite_list = false;
    u8 t1_count = 0;  // Finalizer's 8039 sees a pulse train on T1
} board;

// --- Sprites ------------------------------------------------------------------------------------

// One entry, as the board's wiring makes it of the five bytes.
struct FiveByteSprite {
    // Counted in graphics set 1, while code8 counts in set 2. Both sets decode the same region on
    // Konami's boards, where four 8x8 elements make up one 16x16 element.
    u32 code16;  // the 16x16 element
    u32 code8;   // the first 8x8 element
    int x;
    int y;
    u32 color;
    u8 size;  // 0, 4, 8, 12, and on Finalizer 16-28
    bool flip_x;
    bool flip_y;
};

// The set number is 1 for 16x16 elements and 2 for 8x8 ones. Pen 0 is left transparent, and
// drawing is clipped to the visible area.
void draw_one(Bitmap* bitmap, int set, u32 code, const FiveByteSprite& s, int x, int y) {
    drawgfx(bitmap, Machine->gfx[set], code, s.color, s.flip_x, s.flip_y, x, y,
            &Machine->visible_area, DRAW_PEN, 0);
}

// For the sizes made of several elements, a flip has two parts: the elements change places here,
// and drawgfx mirrors the pixels inside each. Doing just one of them would tear the picture apart.
void draw_five_byte_sprite(Bitmap* bitmap, const FiveByteSprite& s) {
    const int x = s.x;
    const int y = s.y;
    switch (s.size) {
    case 0: draw_one(bitmap, 1, s.code16, s, x, y); break;
    case 4:
        // A 16x8 pair is an even code and the odd one after it, whichever of them the entry names.
        // Code 0x2d draws 0x2c on the left and 0x2d on the right, or the reverse when flipped
        // across.
        draw_one(bitmap, 2, s.code8 & ~1u, s, s.flip_x ? x + 8 : x, y);
        draw_one(bitmap, 2, s.code8 | 1, s, s.flip_x ? x : x + 8, y);
        break;
    case 8:
        // Elements above one another differ in bit 1, as the quarters of a 16x16 block run 0, 1
        // along the top and 2, 3 along the bottom. Code 0x2d gives 0x2d above 0x2f.
        draw_one(bitmap, 2, s.code8 & ~2u, s, x, s.flip_y ? y + 8 : y);
        draw_one(bitmap, 2, s.code8 | 2, s, x, s.flip_y ? y : y + 8);
        break;
    case 12: draw_one(bitmap, 2, s.code8, s, x, y); break;
    default: {
        // Flipped across, left is 16, so elements 0 and 2 go to x + 16 and elements 1 and 3 to x +
        // 16 - 16 = x. The same arithmetic with top swaps the rows.
        const int left = s.flip_x ? 16 : 0;
        const int top = s.flip_y ? 16 : 0;
        draw_one(bitmap, 1, s.code16, s, x + left, y + top);
        draw_one(bitmap, 1, s.code16 + 1, s, x + 16 - left, y + top);
        draw_one(bitmap, 1, s.code16 + 2, s, x + left, y + 16 - top);
        draw_one(bitmap, 1, s.code16 + 3, s, x + 16 - left, y + 16 - top);
    }
    }
}

// --- Finalizer ----------------------------------------------------------------------------------

void finalizr_character(Bitmap* target, u8 code, u8 attr, u32 bank, int x, int y,
                        const Rectangle* clip) {
    // Attribute bits 6 and 7 become code bits 8 and 9, below the bank. Code 0x15 with attribute
    // 0x80 and bank 2 gives 0x800 | 0x215 = 0xa15.
    drawgfx(target, Machine->gfx[0], bank << 10 | (code + ((attr & 0xc0u) << 2)), attr & 15,
            bit(attr, 4), bit(attr, 5), x, y, clip, DRAW_OPAQUE);
}

void video_update_finalizr(Bitmap* bitmap, const Rectangle*) {
    // The cache is 256 pixels square and is drawn without scroll or clip. Both are applied when it
    // is copied to the screen, so scrolling redraws no characters.
    redraw_dirty_characters([](u32 o) {
        finalizr_character(generic_bitmap, videoram[o], colorram[o], board.charbank,
                           8 * int(o % 32), 8 * int(o / 32 % 32), nullptr);
    });
    // A single value moves the whole bitmap. The 16 matches the offset added to sprite positions
    // below, so background and sprites stay aligned.
    const int across[] = {16 - scroll[0]};
    copybitmap_scroll(bitmap, generic_bitmap, across, {}, &Machine->visible_area, DRAW_OPAQUE);

    walk_sprites<5>((board.other_sprite_list ? sprites_2 : sprites).span(), [&](auto e) {
        // Bits 2 and 3 of the second byte serve twice, as the top bits of code16 and as the
        // quarter number in code8. Bytes 0x12 and 0x35 give code16 0x512 and code8 0x448 | 1 =
        // 0x449, with colour 3.
        const u32 code16 = (e[1] & 0x0fu) << 8 | e[0];
        // Bit 0 of the last byte makes x negative so that a sprite can enter from the left: 0xf8
        // with the bit set gives 248 - 256 + 16 = 8.
        draw_five_byte_sprite(bitmap, {.code16 = code16,
                                       .code8 = (code16 & 0x3ff) << 2 | bits(e[1], 2, 2),
                                       .x = e[3] - (bit(e[4], 0) ? 256 : 0) + 16,
                                       .y = e[2],
                                       .color = u32(e[1] >> 4),
                                       .size = u8(e[4] & 0x1c),
                                       .flip_x = bit(e[4], 5),
                                       .flip_y = bit(e[4], 6)});
    });

    // Columns 0-2 of the panel RAM at the left edge, columns 3-5 at the right.
    for (u32 o = 0; o < panel_videoram.count(); ++o) {
        // The panels are drawn last, so they cover background and sprites at the edges. The other
        // 26 columns of each row of this RAM are not shown.
        const u32 column = o % 32;
        if (column >= 6) continue;
        // Column 3 becomes column 33, at x = 264. With the visible area running from 8 to 279, two
        // of the three columns show at either side.
        const int x = 8 * int(column < 3 ? column : column + 30);
        // The bank is fixed at 0, so a change of charbank leaves the panels as they are.
        finalizr_character(bitmap, panel_videoram[o], panel_colorram[o], 0, x, 8 * int(o / 32),
                           &Machine->visible_area);
    }
}

bool video_start_finalizr() { return start_character_bitmap(256, 256); }

void finalizr_videoctrl_w(u32, u8 data) {
    // The cached characters were drawn with the old bank, so a change has to bring a full redraw;
    // hence vh_set_attribute and not a plain store. The sprite list needs no such step, as sprites
    // are drawn afresh each frame.
    vh_set_attribute(&board.charbank, u8(data & 3));
    board.other_sprite_list = bit(data, 3);
}

void finalizr_coin_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// The vblank's IRQ at the last of the frame's calls, an NMI at every other one.
void finalizr_interrupt() {
    // The 16 calls of a frame count down from 15 to 0. NMIs fall at 15, 13 and so on to 1, eight
    // in all, and the IRQ at 0, so the two never share a call.
    const int loops = cpu_getiloops();
    if (loops == 0 && bit(interrupt_enable[0], 1)) cpu_set_irq_line(0, 0, LINE_HOLD);
    if (loops % 2 == 1 && bit(interrupt_enable[0], 0)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// The 8039 is the second CPU that construct_finalizr adds; the number depends on that order.
constexpr int finalizr_i8039 = 1;

// The line stays asserted until the 8039 itself lowers it through finalizr_i8039_irqen_w. Any data
// value raises it.
void finalizr_i8039_irq_w(u32, u8) { cpu_set_irq_line(finalizr_i8039, 0, LINE_ASSERT); }

void finalizr_i8039_irqen_w(u32, u8 data) {
    // A write to port 2 with bit 7 low acknowledges the request. With the bit high the line is
    // left as it is.
    if (!bit(data, 7)) cpu_set_irq_line(finalizr_i8039, 0, LINE_CLEAR);
}

// Every third read of fifteen is high, but for the last.
u8 finalizr_i8039_T1_r(u32) {
    // Counting from 0, reads 2, 5, 8 and 11 return 1, read 14 returns 0, and the count then starts
    // again. It advances with reads and not with time.
    const u8 read = board.t1_count;
    board.t1_count = (board.t1_count + 1) % 15;
    return (read + 1) % 3 == 0 && read != 14;
}

// The lookup table's first 256 entries serve the characters and the next 256 the sprites, the
// reverse of the order in the PROMs.
void palette_init_finalizr(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    constexpr u32 colors = 32;
    constexpr u32 lookup = 256;
    // The PROM region's 0x240 bytes are just the 64 + 512 needed here. Shorter data leaves palette
    // and table untouched, so no read runs past the end.
    if (prom.size() < 2 * colors + 2 * lookup || colortable.size() < 2 * lookup) return;
    for (u32 i = 0; i < colors; ++i) {
        // The first PROM packs two colour components into a byte, low nibble first, and the second
        // PROM, 32 bytes on, holds the third.
        palette_set_color(i, color_from_nibbles(prom[i], prom[i] >> 4, prom[colors + i]));
    }
    // Sprites use colours 0-15. The characters' half, filled next, is given a base of 0x10 and so
    // uses 16-31.
    colortable_from_nibbles(colortable.subspan(lookup, lookup), prom.subspan(2 * colors, lookup));
    colortable_from_nibbles(colortable.first(lookup), prom.subspan(2 * colors + lookup, lookup),
                            0x10);
}

// clang-format off
constexpr MapRow<u8> finalizr_map[] = {
    {0x0001, 0x0001, {},          {HANDLER_RAM, &scroll}},
    {0x0003, 0x0003, {},          finalizr_videoctrl_w},
    {0x0004, 0x0004, {},          {HANDLER_RAM, &interrupt_enable}},
    {0x0800, 0x0800, in_port_5_r, {}},
    {0x0808, 0x0808, in_port_4_r, {}},
    {0x0810, 0x0810, in_port_0_r, {}},
    {0x0811, 0x0811, in_port_1_r, {}},
    {0x0812, 0x0812, in_port_2_r, {}},
    {0x0813, 0x0813, in_port_3_r, {}},
    {0x0818, 0x0818, {},          watchdog_kick_w},
    {0x0819, 0x0819, {},          finalizr_coin_w},
    {0x081a, 0x081a, {},          SN76496_command_0_w},
    {0x081b, 0x081b, {},          HANDLER_NOP},
    {0x081c, 0x081c, {},          finalizr_i8039_irq_w},
    {0x081d, 0x081d, {},          sound_latch_w},
    {0x2000, 0x23ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x2400, 0x27ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x2800, 0x2bff, HANDLER_RAM, {HANDLER_RAM, &panel_colorram}},
    {0x2c00, 0x2fff, HANDLER_RAM, {HANDLER_RAM, &panel_videoram}},
    {0x3000, 0x31ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x3800, 0x39ff, HANDLER_RAM, {HANDLER_RAM, &sprites_2}},
    {0x2000, 0x3fff, HANDLER_RAM, HANDLER_RAM},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> finalizr_i8039_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
};

// A read at any external address returns the sound latch. Port 1 feeds the DAC, and port 2 carries
// the interrupt acknowledge.
constexpr MapRow<u8> finalizr_i8039_io[] = {
    {0x00,          0xff,          sound_latch_r,       {}},
    {MCS48_PORT_P1, MCS48_PORT_P1, {},                  DAC_data_0_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, {},                  finalizr_i8039_irqen_w},
    {MCS48_PORT_T0, MCS48_PORT_T0, {},                  HANDLER_NOP},
    {MCS48_PORT_T1, MCS48_PORT_T1, finalizr_i8039_T1_r, {}},
};
// clang-format on

// --- Iron Horse ---------------------------------------------------------------------------------

void video_update_ironhors(Bitmap* bitmap, const Rectangle*) {
    // Attribute bit 6 adds 0x100 to the code and bit 5 adds 0x200. Code 0x10 with attribute 0x43,
    // charbank 1 and palette bank 2 gives code 0x10 + 0x100 + 0x400 = 0x510 in colour 3 + 32 = 35.
    redraw_dirty_characters([](u32 o) {
        const u8 attr = colorram[o];
        const u32 code =
            videoram[o] + ((attr & 0x40u) << 2) + ((attr & 0x20u) << 4) + board.charbank * 1024u;
        drawgfx(generic_bitmap, Machine->gfx[0], code, (attr & 15u) + 16u * board.palettebank,
                bit(attr, 4), bit(attr, 5), 8 * int(o % 32), 8 * int(o / 32 % 32), nullptr,
                DRAW_OPAQUE);
    });
    int rows[32];
    // One scroll register for each row of characters, 8 lines high. The sign is turned because a
    // larger value moves the picture left.
    for (u32 row = 0; row < 32; ++row) rows[row] = -int(scroll[row]);
    copybitmap_scroll(bitmap, generic_bitmap, rows, {}, &Machine->visible_area, DRAW_OPAQUE);

    walk_sprites<5>((board.other_sprite_list ? sprites : sprites_2).span(), [&](auto e) {
        // Here bits 0 and 1 of the second byte extend the code, and bits 2 and 3 hold just the
        // quarter. Bytes 0x12 and 0x35 give 1 + 0x48 + 0x400 = 0x449, and code16 is that divided
        // by 4, 0x112.
        const u32 code8 = bits(e[1], 2, 2) + 4u * e[0] + 1024u * (e[1] & 3u);
        // The x counter has eight bits: a sprite that runs past the right edge goes on at the
        // left.
        for (const int x : {int(e[3]), e[3] - 256}) {
            // For a stored x of 250 the second pass draws at -6, which puts the sprite's
            // right-hand pixels at the left edge. The size mask 0x0c leaves 0, 4, 8 and 12, so the
            // 32x32 case does not arise.
            draw_five_byte_sprite(bitmap, {.code16 = code8 >> 2,
                                           .code8 = code8,
                                           .x = x,
                                           .y = e[2],
                                           .color = (e[1] >> 4) + 16u * board.palettebank,
                                           .size = u8(e[4] & 0x0c),
                                           .flip_x = bit(e[4], 5),
                                           .flip_y = bit(e[4], 6)});
        }
    });
}

void ironhors_charbank_w(u32, u8 data) {
    // Stored through vh_set_attribute because the bank is part of the cached characters.
    vh_set_attribute(&board.charbank, u8(data & 3));
    board.other_sprite_list = bit(data, 3);
}

// What bits 3 and 7 do is not known: the board says when the program sets them.
void ironhors_palettebank_w(u32, u8 data) {
    // The palette bank is baked into the cached characters as well, so it goes through the same
    // setter.
    vh_set_attribute(&board.palettebank, u8(data & 7));
    coin_counter_update(0, bit(data, 4));
    coin_counter_update(1, bit(data, 5));
    if (data & 0x88) ui_popup_message("ironhors_palettebank_w %02x", data);
}

// The data is ignored, as the command is written separately to the latch at 0x0800. The request is
// held until the Z80 takes it.
void ironhors_sh_irqtrigger_w(u32, u8) { cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff); }

// The vblank's FIRQ at the last of the frame's calls, an NMI at every other one.
void ironhors_interrupt() {
    // With 8 calls a frame the count runs from 7 to 0: four NMIs, at 7, 5, 3 and 1, and the FIRQ
    // at 0.
    const int loops = cpu_getiloops();
    if (loops == 0 && bit(interrupt_enable[0], 2)) {
        cpu_set_irq_line(0, M6809_FIRQ_LINE, LINE_HOLD);
    }
    if (loops % 2 == 1 && bit(interrupt_enable[0], 0)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// One bit a channel, the first channel's highest.
void ironhors_filter_w(u32, u8 data) {
    for (int channel = 0; channel < 3; ++channel) {
        // Data 0x04 gives channel 0 the value 220000 and channels 1 and 2 the value 0. The loop's
        // numbers are used as stream numbers, which relies on the YM2203 being the one sound
        // device of this machine.
        stream_set_rc_filter(channel, 1000, 2200, 1000, bit(data, 2 - channel) ? 220000 : 0);
    }
}

// clang-format off
constexpr MapRow<u8> ironhors_map[] = {
    {0x0003, 0x0003, {},          ironhors_charbank_w},
    {0x0004, 0x0004, {},          {HANDLER_RAM, &interrupt_enable}},
    {0x0020, 0x003f, HANDLER_RAM, {HANDLER_RAM, &scroll}},
    {0x0800, 0x0800, {},          sound_latch_w},
    {0x0900, 0x0900, in_port_5_r, ironhors_sh_irqtrigger_w},
    {0x0a00, 0x0a00, in_port_3_r, ironhors_palettebank_w},
    {0x0b00, 0x0b00, in_port_4_r, watchdog_kick_w},
    {0x0b01, 0x0b01, in_port_2_r, {}},
    {0x0b02, 0x0b02, in_port_1_r, {}},
    {0x0b03, 0x0b03, in_port_0_r, {}},
    {0x2000, 0x23ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x2400, 0x27ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x3000, 0x30ff, HANDLER_RAM, {HANDLER_RAM, &sprites_2}},
    {0x3800, 0x38ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x2000, 0x3fff, HANDLER_RAM, HANDLER_RAM},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> ironhors_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0x8000, sound_latch_r, {}},
};

// The YM2203 sits in the Z80's I/O space, while the latch is in memory space.
constexpr MapRow<u8> ironhors_sound_io[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, {},                YM2203_data_0_w},
};

// Far West's Z80 reaches the YM2203 through memory: 0x8000 still reads the latch but now selects a
// register when written, and 0x8001 takes the data.
constexpr auto farwest_sound_map = amend_map(ironhors_sound_map, {
    {0x8000, 0x8000, sound_latch_r, YM2203_select_0_w},
    {0x8001, 0x8001, {},            YM2203_data_0_w},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

template <u32 Codes, u32 Sprites>
constexpr GraphicsDecodeEntry konami8_interleaved_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, Codes},
    {REGION_TYPE_GFX1, 0, &konami8_nibble_quarters_layout, Sprites, Codes},
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, Sprites, Codes},
};

// Far West's characters have their planes two bits apart, and its sprites a plane a quarter.
constexpr GraphicsLayout farwest_char_layout{.width = 8,
                                             .height = 8,
                                             .total = WHOLE_REGION,
                                             .planes = 4,
                                             .plane_offset = {0, 2, 4, 6},
                                             .x_offset = {25, 24, 1, 0, 9, 8, 17, 16},
                                             .y_offset = steps(0, 8, 32),
                                             .element_increment = 256};

// Each plane gives a sprite 8 bytes, one a row, from its own quarter of the region.
constexpr GraphicsLayout farwest_small_sprite_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// The sets keep the numbers that the drawing code relies on: 0 for characters, 1 for 16x16
// sprites, 2 for 8x8 ones. Iron Horse's video update therefore works with them unchanged.
constexpr GraphicsDecodeEntry farwest_graphics[] = {
    {REGION_TYPE_GFX1, 0, &farwest_char_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &konami8_quarters_sprite_layout, 2048, 128},
    {REGION_TYPE_GFX2, 0, &farwest_small_sprite_layout, 2048, 128},
};

// Used by both boards, so Finalizer's saved state carries a palette bank and Iron Horse's a T1
// count that they do not use.
void machine_start_board() {
    start_state("ironhors", board, board.charbank, board.palettebank, board.other_sprite_list,
                board.t1_count);
}

constexpr SN76496Interface finalizr_sn76496_interface{
    .num = 1, .baseclock = {1'536'000}, .mixing_level = {75}};
constexpr DACInterface finalizr_dac_interface{.num = 1, .mixing_level = {65}};

// The 16 calls a frame belong with the countdown in finalizr_interrupt; another number would
// change the count of NMIs.
void construct_finalizr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 3'072'000)
        ->memory(finalizr_map)
        .vblank_irq(finalizr_interrupt, 16);
    mdesc_add_cpu(md, "samples", CPU_I8039 | CPU_FLAG_AUDIO, 614'400)
        ->memory(finalizr_i8039_map)
        .ports(finalizr_i8039_io);
    md.machine_start_fn = machine_start_board;
    mdesc_set_timing(md, 60, 2500);
    // 272 of the 288 columns are visible. The 8 hidden at either side take one column of each edge
    // panel.
    mdesc_set_screen(md, 288, 256, {8, 279, 16, 239});
    // 16 codes of 16 pens make 256 entries, so the sprites' codes start at 256, as
    // palette_init_finalizr lays the table out.
    md.gfx_decode_list = konami8_interleaved_graphics<16, 256>;
    mdesc_set_palette(md, 32, 512, palette_init_finalizr);
    mdesc_set_video(md, video_start_finalizr, video_update_finalizr);
    mdesc_add_sound(md, "sn76496", finalizr_sn76496_interface);
    mdesc_add_sound(md, "dac", finalizr_dac_interface);
}

// Adapts the shared routine to the signature that mdesc_set_palette takes; the first span is not
// needed.
void palette_init_ironhors(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8_banks(colortable, prom);
}

// The chip's port A writes arrive at ironhors_filter_w, so the sound program sets the filters
// through the chip itself.
constexpr YM2203Interface ironhors_ym2203_interface{
    .num = 1,
    .baseclock = 3'072'000,
    .mixing_level = {level_pair(40, 40)},
    .portAwrite = {ironhors_filter_w},
};

void construct_ironhors(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 3'072'000)
        ->memory(ironhors_map)
        .vblank_irq(ironhors_interrupt, 8);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'072'000)
        ->memory(ironhors_sound_map)
        .ports(ironhors_sound_io);
    md.machine_start_fn = machine_start_board;
    // At 30 frames a second, the 8 calls a frame allow up to 30 FIRQs and 120 NMIs a second.
    mdesc_set_timing(md, 30, 0);
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = konami8_interleaved_graphics<128, 2048>;
    // 4096 entries are 128 codes of 16 pens for characters and as many for sprites. The 128 codes
    // are eight palette banks of 16.
    mdesc_set_palette(md, 256, 4096, palette_init_ironhors);
    mdesc_set_video(md, video_start_generic, video_update_ironhors);
    mdesc_add_sound(md, "ym2203", ironhors_ym2203_interface);
}

// Iron Horse's machine must be built first, because mdesc_find_cpu looks up the "audio" CPU that
// it adds. The empty port map takes away the I/O rows that the new memory map replaces.
void construct_farwest(MachineDescription& md) {
    construct_ironhors(md);
    mdesc_find_cpu(md, "audio")->memory(farwest_sound_map).ports({});
    md.gfx_decode_list = farwest_graphics;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto finalizr_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// Shared by both games as the first two switches of their last port.
constexpr auto flip_and_controls =
    join(dip(0x01, "Flip Screen", {{0x00, "Off", is_default}, {0x01, "On"}}),
         dip(0x02, "Controls", {{0x02, "Single", is_default}, {0x00, "Dual"}}));

// The parameter is a reference to an array of exactly four strings, so a list of another length
// does not compile. Element 0 belongs to the default setting, 0x18.
constexpr auto finalizr_ports_with(const char* const (&bonus)[4]) {
    return join(
        port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
             active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
             active_low(0x60, IPT_UNUSED), active_low(0x80, IPT_VBLANK)),
        finalizr_player(1), finalizr_player(2), konami_coinage_no_zero,
        port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "4"}, {0x00, "7"}}),
             cabinet(0x04, 0x00),
             dip(0x18, "Bonus Life",
                 {{0x18, bonus[0], is_default},
                  {0x10, bonus[1]},
                  {0x08, bonus[2]},
                  {0x00, bonus[3]}}),
             unknown_settings<0x20>("Unknown"), unknown_settings<0x40>("Unknown"),
             konami_demo_sounds),
        port(flip_and_controls, unknown_settings<0x04>("Unknown"),
             unknown_settings<0x08>("Unknown"), active_low(0xf0, IPT_UNUSED)));
}

constexpr const char* finalizr_bonus[4] = {"30000 150000", "50000 300000", "30000", "50000"};
constexpr const char* finalizb_bonus[4] = {"20000 100000", "30000 150000", "20000", "30000"};

constexpr auto finalizr_ports = finalizr_ports_with(finalizr_bonus);
constexpr auto finalizb_ports = finalizr_ports_with(finalizb_bonus);

// Each port's bit 6 is the other player's third button, or with `swapped` its own.
constexpr auto ironhors_player(int player, bool swapped) {
    // With swapped false, player 1's port gets 3 - 1 = 2, player 2's button. The subtraction works
    // for players 1 and 2 alone.
    const int third = swapped ? player : 3 - player;
    return port(joystick_4way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0x40, IPT_BUTTON3 | ipf_player(third)), active_low(0x80, IPT_UNUSED));
}

// The flag reaches just the two player ports; the switches are the same in both variants.
constexpr auto ironhors_ports_with(bool swapped) {
    return join(
        konami_service_port, ironhors_player(1, swapped), ironhors_player(2, swapped),
        port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
             cabinet(0x04, 0x00),
             dip(0x18, "Bonus Life",
                 {{0x18, "30000 70000", is_default},
                  {0x10, "40000 80000"},
                  {0x08, "40000"},
                  {0x00, "50000"}}),
             dip(0x60, "Difficulty",
                 {{0x60, "Easy", is_default}, {0x40, "Normal"}, {0x20, "Hard"}, {0x00, "Hardest"}}),
             konami_demo_sounds),
        konami_coinage_no_zero,
        port(flip_and_controls,
             dip(0x04, "Button Layout",
                 {{0x04, "Power Atk Squat", is_default}, {0x00, "Squat Atk Power"}}),
             konami_unused_switch(0x08), active_low(0xf0, IPT_UNUSED)));
}

constexpr auto ironhors_ports = ironhors_ports_with(false);
constexpr auto dairesya_ports = ironhors_ports_with(true);

// --- ROMs ---------------------------------------------------------------------------------------

// One graphics ROM on the even bytes, its partner on the odd ones.
constexpr auto interleaved_graphics =
    join(rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         rom_interleaved(0x0000, 0x10000, {"", ""}));

// Two palette PROMs, then the sprites' and the characters' lookup PROMs.
constexpr auto finalizr_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x4000, 0xc000),
                 rom_region(REGION_TYPE_CPU2, 0x1000), rom_load("", 0x0000, 0x0800),
                 interleaved_graphics, rom_region(REGION_TYPE_PROMS, 0x240),
                 rom_series(0x000, 0x020, {"", ""}), rom_series(0x040, 0x100, {"", ""})));

// The program fills 0x4000-0xffff, exactly the ROM row of ironhors_map.
constexpr auto ironhors_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x4000, 0xc000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x4000),
                 interleaved_graphics, konami8_rgb_proms_roms));

// The program file ends at 0x12000, so its last 0x2000 bytes lie beyond the 6809's 64 KB and no
// map row reaches them. Its characters and sprites load into separate regions, as farwest_graphics
// expects.
constexpr auto farwest_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x12000), rom_load("", 0x4000, 0xe000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x4000),
         rom_image(REGION_TYPE_GFX1, "", 0x10000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE), konami8_rgb_proms_roms));

// --- Games --------------------------------------------------------------------------------------

constexpr auto finalizr_flags = ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_SOUND;

// clang-format off
constexpr GameRecord finalizr{"finalizr", "", "1985", "Finalizer - Super Transformation", "Konami",
    construct_finalizr, finalizr_ports, finalizr_roms, finalizr_flags};
constexpr GameRecord ironhors{"ironhors", "", "1986", "Iron Horse", "Konami",
    construct_ironhors, ironhors_ports, ironhors_roms,
    ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

// A clone takes from its parent whatever its braces do not name. Far West replaces the construct
// function, ROM list and flags but keeps Iron Horse's ports, while dairesya changes the ports and
// keeps the machine.
constexpr GameRecord games[] = {
    finalizr,
    clone_of(finalizr, "finalizb", "Finalizer - Super Transformation (bootleg)",
             {.manufacturer = "bootleg", .input_port_list = finalizb_ports}),
    ironhors,
    clone_of(ironhors, "dairesya", "Dai Ressya Goutou (Japan)",
             {.manufacturer = "[Konami] (Kawakusu license)",
              .input_port_list = dairesya_ports}),
    clone_of(ironhors, "farwest", "Far West",
             {.manufacturer = "bootleg?", .construct_fn = construct_farwest,
              .rom_list = farwest_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_COCKTAIL}),
};
// clang-format on

}  // namespace

// The explicit extern gives this const table external linkage, while the records it is built from
// stay private to the unnamed namespace.
extern const GameTable ironhors_games{games};

}  // namespace vesk
