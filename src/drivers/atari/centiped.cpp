// Atari's Centipede and Warlords boards: a 6502 with a 32 x 30 character playfield and 16 hardware
// sprites, and a POKEY. Centipede reads two trackballs through counters with a direction bit,
// keeps its high scores in the EAROM, and reloads its character colours at each of its four
// interrupts a frame, so that each quarter of the screen has its own; two bootlegs put an
// AY-3-8910 in the POKEY's place. Warlords has four paddles on the POKEY's pot inputs, a colour
// for each player's quadrant, and a grey half of the palette for the upright cabinet.
#include "drivers/atari/centiped.h"

#include "audio/psg/ay8910.h"
#include "audio/psg/pokey.h"
#include "devices/earom.h"

namespace vesk {
namespace {

// Describes the two boards to the emulator: memory maps, input ports, palettes, drawing, sound and
// ROM lists, gathered in one game table. A game's record names a constructor that ties the map,
// interrupts and video functions together; the bootleg records add an init function that lays
// other handlers over the POKEY's addresses. Program writes land in video RAM, sprite RAM and the
// shared board struct, from which the video update redraws the dirty characters and then the
// sprites. Centipede's interrupt count, its quarter arithmetic and the row split in its video
// update depend on one another and must change together.
constexpr int centiped_clock = 1'512'000;
constexpr int warlord_clock = 756'000;
// The two rows missing from a full 32 x 32 map are the 64 bytes from 0x07c0 up, which both memory
// maps give to the sprites.
constexpr u32 cells = 0x3c0;  // 32 x 30
// Sprite RAM keeps a block of 16 bytes for each attribute, so this count is also the distance
// between blocks: sprite 3 has its code at 0x03, its Y at 0x13 and its X at 0x23.
constexpr u32 sprites = 16;

// Both games share this struct, and each registers for saved states only the members it uses:
// Centipede the palette, the trackballs and skip, Warlords upright.
struct {
    // The bytes as the program wrote them, not yet decoded. Entries 4 to 7 are the character
    // colours and 12 to 15 the sprite colours; the others are stored but reach no pen.
    u8 palette[16];
    TrackballCounter trackball[2];  // X, then Y
    int skip = 0;                   // interrupts still to swallow after a reset
    // Warlords' cabinet switch as the last frame saw it, kept so that a change can force the
    // cached characters to be drawn again.
    bool upright = false;
} board;

// --- Centipede
// ------------------------------------------------------------------------------------

u8 centiped_IN0_r(u32) {
    // The mask keeps the cabinet, service and vertical blank bits and clears the five that the
    // counter fills, so the two parts cannot collide. If the counter goes from 0x10 to 0x0e, the
    // difference is 0xfe, the direction becomes 0x80 and the counter part is 0x8e; with only the
    // vertical blank bit set beside it, the program reads 0xce.
    return u8((input_port_read(0) & 0x70) | board.trackball[0].read(u8(input_port_read(6))));
}

// Nothing else shares this byte, so bits 4 to 6 read as 0. The counter wraps at 256 without
// upsetting the direction: from 0xfe to 0x02 the difference is 4, which still means up.
u8 centiped_IN2_r(u32) { return board.trackball[1].read(u8(input_port_read(2))); }

// The bits count when they are 0, hence the inversion. For 0xf2 the inverted low bits are 1101:
// red and blue are on, green is off and the dimming bit is set, which gives 255, 0, 0xc0.
Rgb centiped_color(u8 value) {
    const u8 u = ~value;
    u8 red = bit(u, 0) ? 255 : 0;
    u8 green = bit(u, 1) ? 255 : 0;
    u8 blue = bit(u, 2) ? 255 : 0;
    // The dimming bit lowers one gun only, blue if it is on and otherwise green. A plain red or
    // black is therefore the same with or without it.
    if (bit(u, 3)) {
        if (blue) {
            blue = 0xc0;
        } else if (green) {
            green = 0xc0;
        }
    }
    return {red, green, blue};
}

// The character colours wait for the next interrupt; the sprite colours take effect at once.
void centiped_paletteram_w(u32 offset, u8 data) {
    offset &= 0x0f;
    board.palette[offset] = data;
    // Entries 12 to 15 become pens 16 to 19, just after the 16 pens that the four quarters of
    // characters take up.
    if (offset >= 12) palette_set_color(16 + offset - 12, centiped_color(data));
}

// The colours the program loaded at the last interrupt are those of the quarter that the beam
// has drawn since: the first interrupt of a frame, with three still to come, takes those that the
// previous frame's last one loaded for the top quarter.
void centiped_interrupt() {
    // The loop count runs down from 3 to 0 within a frame, so the first interrupt gives quarter 0
    // and the last quarter 3.
    const u32 quarter = 3 - u32(cpu_getiloops() & 3);
    for (u32 j = 0; j < 4; ++j) {
        // Characters are drawn with pens that belong to their quarter, so changing four pens here
        // recolours that quarter without redrawing a single character.
        palette_set_color(quarter * 4 + j, centiped_color(board.palette[4 + j]));
    }
    // The colours above are loaded even while interrupts are being swallowed; only the request to
    // the processor is held back.
    if (board.skip == 0) {
        gen_irq0_hold();
    } else {
        --board.skip;
    }
}

void centiped_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, data); }
// The LED is lit while bit 7 is 0. Offset 0 is address 0x1c03, since the map's row starts there.
void centiped_led_w(u32 offset, u8 data) { board_led_set(offset, !bit(data, 7)); }
void centiped_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }
// Noise for both bootlegs: one reads it at 0x1780, the other through port A of its AY-3-8910.
u8 centiped_random_r(u32) { return u8(machine_noise.below(255)); }

// The address picks the register, as it does on the POKEY, so a write to 0x1007 selects register 7
// and then stores the data there. The selection has to come first, because the data goes to
// whichever register was selected last.
void centipdb_AY8910_w(u32 offset, u8 data) {
    AY8910_select_0_w(0, u8(offset));
    AY8910_data_0_w(0, data);
}

// A read moves the chip's register selection too, which does no harm here because both handlers
// select again before they touch the data.
u8 centipdb_AY8910_r(u32 offset) {
    AY8910_select_0_w(0, u8(offset));
    return AY8910_data_0_r(0);
}

// clang-format off
constexpr MapRow<u8> centiped_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,       HANDLER_RAM},
    {0x0400, 0x07bf, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x07c0, 0x07ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0800, 0x0800, in_port_4_r,       {}},
    {0x0801, 0x0801, in_port_5_r,       {}},
    {0x0c00, 0x0c00, centiped_IN0_r,    {}},
    {0x0c01, 0x0c01, in_port_1_r,       {}},
    {0x0c02, 0x0c02, centiped_IN2_r,    {}},
    {0x0c03, 0x0c03, in_port_3_r,       {}},
    {0x1000, 0x100f, POKEY_0_r,         POKEY_0_w},
    {0x1400, 0x140f, {},                centiped_paletteram_w},
    {0x1600, 0x163f, {},                atari_vg_earom_w},
    {0x1680, 0x1680, {},                atari_vg_earom_ctrl_w},
    {0x1700, 0x173f, atari_vg_earom_r,  {}},
    {0x1800, 0x1800, {},                HANDLER_NOP},
    {0x1c00, 0x1c02, {},                centiped_coin_counter_w},
    {0x1c03, 0x1c04, {},                centiped_led_w},
    {0x1c07, 0x1c07, {},                centiped_flipscreen_w},
    {0x2000, 0x2000, {},                watchdog_kick_w},
    {0x2000, 0x3fff, HANDLER_ROM,       HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

void init_centipdb() {
    // These handlers take the place of the POKEY's in the map that all the Centipede sets share.
    install_mem_read_handler(0, 0x1000, 0x100f, centipdb_AY8910_r);
    install_mem_write_handler(0, 0x1000, 0x100f, centipdb_AY8910_w);
    install_mem_read_handler(0, 0x1780, 0x1780, centiped_random_r);
}

void init_centipb2() {
    // The whole POKEY range is silenced first and the chip's two addresses are opened afterwards.
    // In the opposite order the wide range would cover them again.
    install_mem_read_handler(0, 0x1000, 0x100f, HANDLER_NOP);
    install_mem_write_handler(0, 0x1000, 0x100f, HANDLER_NOP);
    // Address 0x1001 has two uses: a write selects the register and a read returns its data, while
    // data is written at 0x1000.
    install_mem_read_handler(0, 0x1001, 0x1001, AY8910_data_0_r);
    install_mem_write_handler(0, 0x1000, 0x1000, AY8910_data_0_w);
    install_mem_write_handler(0, 0x1001, 0x1001, AY8910_select_0_w);
    // The common map has nothing at 0x6000; this set loads an additional program ROM there.
    install_mem_read_handler(0, 0x6000, 0x67ff, HANDLER_ROM);
    install_mem_write_handler(0, 0x6000, 0x67ff, HANDLER_ROM);
}

void centiped_machine_start() {
    // Both members of each trackball counter are saved, because the direction cannot be worked out
    // again from the counter's value alone: it depends on the value before.
    start_state("centiped", board, board.palette, board.trackball[0].last,
                board.trackball[0].direction, board.trackball[1].last, board.trackball[1].direction,
                board.skip);
    // Pairs with the EAROM handler that the machine description names for loading and saving the
    // high scores.
    atari_vg_earom_start();
}

// Ten interrupts at four a frame hold the processor's interrupt line quiet for the first two and a
// half frames after a reset.
void machine_init_centiped() { board.skip = 10; }

void palette_init_centiped(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    // The character entries map straight through: colour code q uses pens 4q to 4q + 3, the same
    // four that the interrupt reloads for quarter q.
    for (u16 pen = 0; pen < 16; ++pen) colortable[pen] = pen;
    for (u16 code = 0; code < 64; ++code) {
        // A sprite's colour byte is itself the recipe for its pens: three fields of two bits, each
        // choosing one of the four sprite colours. Code 0x1b gives pens 19, 18 and 17 for pixel
        // values 1, 2 and 3.
        u16* const pens = &colortable[16 + code * 4];
        // Pixel value 0 is transparent when sprites are drawn, so this entry only fills the place.
        pens[0] = 16;
        pens[1] = 16 + (code & 3);
        pens[2] = 16 + ((code >> 2) & 3);
        pens[3] = 16 + ((code >> 4) & 3);
    }
}

void video_update_centiped(Bitmap* bitmap, const Rectangle* clip) {
    // A change such as a screen flip moves or mirrors all the characters, so the cached bitmap has
    // to be rebuilt in full.
    if (vh_attribute_changed()) std::ranges::fill(videoram_dirty, 1);
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = cells; offset-- > 0;) {
        if (!videoram_dirty[offset]) continue;
        videoram_dirty[offset] = 0;
        const u8 cell = videoram[offset];
        // Flipped, the rows move two down into the lines the flipped screen shows, so a row of
        // memory lies on the same row of the monitor either way up and meets the beam under the
        // same quarter's colours: the colour goes by the row in memory.
        const int quarter = (int(offset / 32) + 1) / 8;
        const int row = int(offset / 32) + (flip ? 2 : 0);
        // Only 64 shapes can be named, numbers 0x40 to 0x7f. Bits 6 and 7 mirror the cell, and
        // comparing them with flip turns both around when the screen is flipped.
        drawgfx(generic_bitmap, Machine->gfx[0], (cell & 0x3fu) + 0x40, u32(quarter),
                bit(cell, 6) != flip, bit(cell, 7) != flip, int(offset % 32) * 8, row * 8,
                &Machine->visible_area, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);

    // The outer eight columns on both sides stay free of sprites. Flipped, the window moves down
    // 16 lines, as far as the two character rows above.
    const Rectangle area = Rectangle{8, 247, flip ? 16 : 0, flip ? 255 : 239}.intersect(*clip);
    for (u32 n = 0; n < sprites; ++n) {
        const u8 code = spriteram[n];
        // The Y byte counts upward from the bottom; the flipped base is 16 greater to keep sprites
        // in step with the shifted rows.
        const int y = (flip ? 256 : 240) - spriteram[n + 0x10];
        // Bits 1 to 5 are the low part of the number and bit 0 becomes bit 6: code 0x03 gives
        // sprite 0x41. Numbers 0x20 to 0x3f cannot occur; their data is what the characters 0x40
        // to 0x7f use.
        drawgfx(bitmap, Machine->gfx[1], ((code >> 1) & 0x1fu) | u32(code & 1) << 6,
                spriteram[n + 0x30] & 0x3fu, flip, bit(code, 7), spriteram[n + 0x20], y, &area,
                DRAW_PEN, 0);
    }
}

// The two planes are 0x800 bytes apart, the size of one graphics ROM, so each ROM supplies one bit
// of a pixel.
constexpr GraphicsLayout centiped_char_layout{.width = 8,
                                              .height = 8,
                                              .total = 256,
                                              .planes = 2,
                                              .plane_offset = {256 * 8 * 8, 0},
                                              .x_offset = steps(0, 8),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 64};

// Reads the same ROM data as the characters, two cells at a time: sprite n is character 2n above
// character 2n + 1.
constexpr GraphicsLayout centiped_sprite_layout{.width = 8,
                                                .height = 16,
                                                .total = 128,
                                                .planes = 2,
                                                .plane_offset = {256 * 8 * 8, 0},
                                                .x_offset = steps(0, 8),
                                                .y_offset = steps(0, 16, 8),
                                                .element_increment = 128};

// Characters have 4 colour codes from table entry 0, one for each quarter; sprites have 64 from
// entry 16. At four pens a code that fills the 272 entries.
constexpr GraphicsDecodeEntry centiped_graphics[] = {
    {REGION_TYPE_GFX1, 0, &centiped_char_layout, 0, 4},
    {REGION_TYPE_GFX1, 0, &centiped_sprite_layout, 16, 64},
};

constexpr POKEYInterface centiped_pokey{
    .num = 1, .baseclock = centiped_clock, .mixing_level = {100}};
constexpr AY8910Interface centipdb_ay8910{
    .num = 1, .baseclock = centiped_clock, .mixing_level = {50}};
// Port A returns noise, so the program gets its random numbers by selecting that port's register
// and reading 0x1001.
constexpr AY8910Interface centipb2_ay8910{
    .num = 1, .baseclock = centiped_clock, .mixing_level = {50}, .portAread = {centiped_random_r}};

// The board without its sound chip.
void construct_centiped_board(MachineDescription& md) {
    // The interrupt function numbers the quarters from 3 minus the loop count, so it relies on
    // exactly four calls a frame.
    mdesc_add_cpu(md, "", CPU_M6502, centiped_clock)
        ->memory(centiped_map)
        .vblank_irq(centiped_interrupt, 4);
    md.machine_start_fn = centiped_machine_start;
    md.machine_reset_fn = machine_init_centiped;
    md.nvram_fn = atari_vg_earom_handler;
    mdesc_set_timing(md, 60, 1460);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 239});
    md.gfx_decode_list = centiped_graphics;
    // 20 colours are 16 for the characters and 4 for the sprites; 272 table entries are 16 plus 64
    // sprite codes of four pens.
    mdesc_set_palette(md, 20, 272, palette_init_centiped);
    mdesc_set_video(md, video_start_generic, video_update_centiped);
}

// Needs no init function, since the shared map already sends 0x1000 to 0x100f to the POKEY.
void construct_centiped(MachineDescription& md) {
    construct_centiped_board(md);
    mdesc_add_sound(md, "pokey", centiped_pokey);
}

// Belongs with init_centipdb: this adds the chip, and the init function connects it to the
// program's addresses.
void construct_centipdb(MachineDescription& md) {
    construct_centiped_board(md);
    mdesc_add_sound(md, "ay", centipdb_ay8910);
}

// Belongs with init_centipb2, which sets up separate select and data addresses for the chip.
void construct_centipb2(MachineDescription& md) {
    construct_centiped_board(md);
    mdesc_add_sound(md, "ay", centipb2_ay8910);
}

// --- Warlords
// -------------------------------------------------------------------------------------

void warlord_led_w(u32 offset, u8 data) { board_led_set(offset, !bit(data, 7)); }

// clang-format off
constexpr MapRow<u8> warlord_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,    HANDLER_RAM},
    {0x0400, 0x07bf, HANDLER_RAM,    {generic_videoram_w, &videoram, &videoram_size}},
    {0x07c0, 0x07ff, HANDLER_RAM,    {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0800, 0x0800, in_port_2_r,    {}},
    {0x0801, 0x0801, in_port_3_r,    {}},
    {0x0c00, 0x0c00, in_port_0_r,    {}},
    {0x0c01, 0x0c01, in_port_1_r,    {}},
    {0x1000, 0x100f, POKEY_0_r,      POKEY_0_w},
    {0x1800, 0x1800, {},             HANDLER_NOP},
    {0x1c00, 0x1c02, {},             centiped_coin_counter_w},
    {0x1c03, 0x1c06, {},             warlord_led_w},
    {0x4000, 0x4000, {},             watchdog_kick_w},
    {0x5000, 0x7fff, HANDLER_ROM,    {}},
    {0xf800, 0xffff, HANDLER_ROM,    {}},
};
// clang-format on

void palette_init_warlord(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The PROM's bits 2, 1 and 0 switch red, green and blue fully on or off. The colours go to
    // pens 0 to 63 and their greys to the same places 64 higher.
    for (u32 color = 0; color < 64; ++color) {
        const u8 entry = prom[color];
        palette_set_color(color, bit(entry, 2) ? 255 : 0, bit(entry, 1) ? 255 : 0,
                          bit(entry, 0) ? 255 : 0);
        // The weights follow the eye's response to the three guns and add up to 255, so white
        // stays white. An entry of 6, red with green, becomes 77 + 150 = 227.
        const u8 grey =
            u8((bit(entry, 2) ? 77 : 0) + (bit(entry, 1) ? 150 : 0) + (bit(entry, 0) ? 28 : 0));
        palette_set_color(64 + color, grey, grey, grey);
    }
    for (u16 code = 0; code < 8; ++code) {
        for (u16 pen = 0; pen < 4; ++pen) {
            // A colour code owns 16 palette entries: characters use the first four and sprites
            // every fourth. For code 5 and pen 2 that is entry 82 for a character and 88 for a
            // sprite; codes 4 to 7 fall in the grey half.
            colortable[code * 4 + pen] = code * 16 + pen;
            colortable[32 + code * 4 + pen] = code * 16 + pen * 4;
        }
    }
}

bool video_start_warlord() {
    // The cabinet setting is the only state of its own that this board registers.
    start_state("warlord", board, board.upright);
    return video_start_generic();
}

void video_update_warlord(Bitmap* bitmap, const Rectangle* clip) {
    // The setting is stored before anything reads it, and a change marks the attributes as
    // changed. The check for redrawing must come after this, or the cached characters would keep
    // the old colours and direction for a frame.
    vh_set_attribute(&board.upright, bit(input_port_read(0), 7));
    const bool upright = board.upright;
    if (vh_attribute_changed()) std::ranges::fill(videoram_dirty, 1);
    // Adding 4 to a colour code moves it 64 palette entries up, into the greys.
    const u32 grey = upright ? 4 : 0;
    for (u32 offset = 0; offset < cells; ++offset) {
        if (!videoram_dirty[offset]) continue;
        videoram_dirty[offset] = 0;
        const u8 cell = videoram[offset];
        const u32 row = offset / 32;
        u32 column = offset % 32;
        // The layout reads the pixels of a row from bit 0 upward, so a cell that is not mirrored
        // by bit 6 has to be flipped here.
        bool flip_x = !bit(cell, 6);
        if (upright) {
            column = 31 - column;
            flip_x = !flip_x;
        }
        // The quadrant is taken from the place on the screen, after the column has been mirrored.
        // Upright, offset 0x45 is row 2, column 5, drawn at column 26: the right half gives 1, the
        // top half 0 and the greys 4, so the code is 5.
        const u32 color = ((row & 0x10) >> 3) | ((column & 0x10) >> 4) | grey;
        drawgfx(generic_bitmap, Machine->gfx[0], cell & 0x3fu, color, flip_x, bit(cell, 7),
                int(column) * 8, int(row) * 8, &Machine->visible_area, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);

    for (u32 n = 0; n < sprites; ++n) {
        const u8 code = spriteram[n];
        // The places stay whole numbers: a sprite past the right edge, or one whose Y byte lies
        // above 248, shows its part at the left edge or the top rather than wrapping round.
        const int x = upright ? 248 - spriteram[n + 0x20] : spriteram[n + 0x20];
        const int y = 248 - spriteram[n + 0x10];
        const bool flip_x = !bit(code, 6) != upright;
        // One code serves the whole sprite, chosen by its top left corner, even if it reaches
        // across the middle of the screen. With x at 0x90 and y at 200 both top bits are set,
        // which gives 3 plus the grey offset.
        const u32 color = ((u32(y) & 0x80) >> 6) | ((u32(x) & 0x80) >> 7) | grey;
        drawgfx(bitmap, Machine->gfx[1], code & 0x3fu, color, flip_x, bit(code, 7), x, y, clip,
                DRAW_PEN, 0);
    }
}

// Serves characters and sprites alike, as both are 8 x 8. The planes lie 0x400 bytes apart, room
// for 128 shapes: 64 characters followed by 64 sprites.
constexpr GraphicsLayout warlord_char_layout{.width = 8,
                                             .height = 8,
                                             .total = 64,
                                             .planes = 2,
                                             .plane_offset = {128 * 8 * 8, 0},
                                             .x_offset = steps(7, 8, -1),
                                             .y_offset = steps(0, 8, 8),
                                             .element_increment = 64};

// Sprites start 0x200 bytes in, just after 64 characters of 8 bytes, and use the second half of
// the colour table.
constexpr GraphicsDecodeEntry warlord_graphics[] = {
    {REGION_TYPE_GFX1, 0x000, &warlord_char_layout, 0, 8},
    {REGION_TYPE_GFX1, 0x200, &warlord_char_layout, 32, 8},
};

// The paddles have no address of their own in the memory map; the program reads them through the
// POKEY's first four pot registers.
constexpr POKEYInterface warlord_pokey{.num = 1,
                                       .baseclock = centiped_clock,
                                       .mixing_level = {100},
                                       .pot0_r = {in_port_4_r},
                                       .pot1_r = {in_port_5_r},
                                       .pot2_r = {in_port_6_r},
                                       .pot3_r = {in_port_7_r}};

void construct_warlord(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6502, warlord_clock)
        ->memory(warlord_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 239});
    md.gfx_decode_list = warlord_graphics;
    // 64 colours and their 64 greys; the table has 32 entries for characters and 32 for sprites.
    mdesc_set_palette(md, 128, 64, palette_init_warlord);
    mdesc_set_video(md, video_start_warlord, video_update_warlord);
    mdesc_add_sound(md, "", warlord_pokey);
}

// --- Inputs
// ---------------------------------------------------------------------------------------

// clang-format off
constexpr auto coin_switches_with(const auto& bonus_coins) {
    // The switches here occupy bits 0 to 4, so the bonus coin switch that a game passes in must
    // keep to bits 5 to 7.
    return join(
        dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                              {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
        dip(0x0c, "Right Coin", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                                 {0x0c, "*6"}}),
        dip(0x10, "Left Coin", {{0x00, "*1", is_default}, {0x10, "*2"}}),
        bonus_coins);
}

// The handlers find a port by its place in this list: 0 and 6 are combined for the X axis, and 2
// is the Y axis. Moving a port means changing the handlers and the memory map with it.
constexpr auto centiped_ports_with(const char* language_3) {
    return join(
        port(active_high(0x0f, IPT_UNKNOWN),  // the trackball's counter
             cabinet(0x10, 0x10), service_mode(0x20), active_high(0x40, IPT_VBLANK),
             active_high(0x80, IPT_UNKNOWN)),  // and its direction
        port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
             active_low(0x04, IPT_BUTTON1 | ipf_player(1)),
             active_low(0x08, IPT_BUTTON1 | ipf_player(2)), active_low(0x10, IPT_TILT),
             active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2),
             active_low(0x80, IPT_COIN3)),
        port(analog(0xff, IPT_TRACK_Y, {.sensitivity = 50, .key_delta = 10})),
        port(joystick_8way(2, {.up = 0x02, .down = 0x01, .left = 0x04, .right = 0x08}),
             joystick_8way(1, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80})),
        port(dip(0x03, "Language", {{0x00, "English", is_default}, {0x01, "German"},
                                    {0x02, "French"}, {0x03, language_3}}),
             dip(0x0c, "Lives", {{0x00, "2"}, {0x04, "3", is_default}, {0x08, "4"},
                                 {0x0c, "5"}}),
             dip(0x30, "Bonus Life", {{0x00, "10000"}, {0x10, "12000", is_default},
                                      {0x20, "15000"}, {0x30, "20000"}}),
             dip(0x40, "Difficulty", {{0x00, "Easy", is_default}, {0x40, "Hard"}}),
             dip(0x80, "Credit Minimum", {{0x00, "1", is_default}, {0x80, "2"}})),
        port(coin_switches_with(
            dip(0xe0, "Bonus Coins", {{0x00, "None", is_default}, {0x20, "3 credits/2 coins"},
                                      {0x40, "5 credits/4 coins"}, {0x60, "6 credits/4 coins"},
                                      {0x80, "6 credits/5 coins"},
                                      {0xa0, "4 credits/3 coins"}}))),
        port(analog(0xff, IPT_TRACK_X | IPF_REVERSE, {.sensitivity = 50, .key_delta = 10})));
}

constexpr auto centiped_ports = centiped_ports_with("Spanish");
constexpr auto centipdb_ports = centiped_ports_with("Italian");

// The stops are narrower than the full byte that the port can hold, so the pots never report
// values near 0 or 255.
constexpr AnalogRange warlord_paddle{
    .rest = 0x80, .min = 0x1d, .max = 0xcb, .sensitivity = 50, .key_delta = 10};

// Ports 0 and 1 appear at 0x0c00, 2 and 3 at 0x0800, and 4 to 7 go to the pots. Bit 7 of port 0 is
// also read directly by the video update.
constexpr auto warlord_ports = join(
    port(active_low(0x0f, IPT_UNUSED),
         with_key(active_low(0x10, IPT_SERVICE_SWITCH, "Diag Step"), KEY_F1),
         service_mode(0x20), active_high(0x40, IPT_VBLANK),
         dip(0x80, "Cabinet", {{0x80, "Upright (no overlay)"},
                               {0x00, "Cocktail (overlay)", is_default}})),
    port(active_low(0x01, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x02, IPT_BUTTON1 | ipf_player(2)),
         active_low(0x04, IPT_BUTTON1 | ipf_player(3)),
         active_low(0x08, IPT_BUTTON1 | ipf_player(4)), active_low(0x10, IPT_TILT),
         active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN3)),
    port(dip(0x03, "Language", {{0x00, "English", is_default}, {0x01, "French"},
                                {0x02, "Spanish"}, {0x03, "German"}}),
         dip(0x04, "Music", {{0x00, "End of game", is_default}, {0x04, "High score only"}}),
         dip(0x30, "Credits", {{0x00, "1p/2p = 1 credit", is_default}, {0x10, "1p = 1, 2p = 2"},
                               {0x20, "1p/2p = 2 credits"}})),
    port(coin_switches_with(
        dip(0xe0, "Bonus Coins", {{0x00, "None", is_default}, {0x20, "3 credits/2 coins"},
                                  {0x40, "5 credits/4 coins"}, {0x60, "6 credits/4 coins"},
                                  {0x80, "6 credits/5 coins"}}))),
    port(analog(0xff, IPT_PADDLE | ipf_player(1), warlord_paddle)),
    port(analog(0xff, IPT_PADDLE | ipf_player(2), warlord_paddle)),
    port(analog(0xff, IPT_PADDLE | ipf_player(3), warlord_paddle)),
    port(analog(0xff, IPT_PADDLE | ipf_player(4), warlord_paddle)));
// clang-format on

// --- ROMs and games
// -------------------------------------------------------------------------------

constexpr u32 rom_size = 0x800;

// The last program ROM is loaded a second time at 0xf800, because the 6502 fetches its reset and
// interrupt vectors from the top six bytes of memory.
constexpr auto centiped_set(const char* const (&program)[4], const char* const (&graphics)[2]) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x2000, rom_size, program),
                rom_reload(0xf800, rom_size), rom_region(REGION_TYPE_GFX1, 0x1000),
                rom_series(0, rom_size, graphics));
}

constexpr auto centiped_roms =
    centiped_set({"centiped.307", "centiped.308", "centiped.309", "centiped.310"},
                 {"centiped.211", "centiped.212"});
constexpr auto centipd2_roms =
    centiped_set({"centiped.207", "centiped.208", "centiped.209", "centiped.210"},
                 {"centiped.211", "centiped.212"});
constexpr auto centipdb_roms = centiped_set(
    {"olympia.c28", "olympia.c29", "olympia.c30", "olympia.c31"}, {"olympia.c32", "olympia.c33"});
// The reload comes before k1 on purpose of order: it repeats the ROM loaded last, which has to be
// j1 for the vectors to be right.
constexpr auto centipb2_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x2000, rom_size, {"d1", "e1", "h1", "j1"}), rom_reload(0xf800, rom_size),
         rom_load("k1", 0x6000, rom_size), rom_region(REGION_TYPE_GFX1, 0x1000),
         rom_series(0, rom_size, {"centiped.211", "centiped.212"}));

// Six ROMs fill 0x5000 to 0x7fff, and the last is repeated at the top for the vectors.
constexpr auto warlord_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x5000, rom_size,
                    {"037154.1m", "037153.1k", "037158.1j", "037157.1h", "037156.1e", "037155.1d"}),
         rom_reload(0xf800, rom_size), rom_region(REGION_TYPE_GFX1, 0x800),
         rom_load("037159.6e", 0, 0x800), rom_region(REGION_TYPE_PROMS, 0x100),
         rom_load("warlord.clr", 0, 0x100));

// Kept apart from the table because the clones below are built from it and state only what
// differs.
constexpr GameRecord centiped{"centiped",     "",
                              "1980",         "Centipede (revision 3)",
                              "Atari",        construct_centiped,
                              centiped_ports, centiped_roms,
                              ORIENT_ROT270};

constexpr GameRecord games[] = {
    centiped,
    clone_of(centiped, "centipd2", "Centipede (revision 2)", {.rom_list = centipd2_roms}),
    clone_of(centiped, "centipdb", "Centipede (bootleg set 1)",
             {.manufacturer = "bootleg",
              .construct_fn = construct_centipdb,
              .input_port_list = centipdb_ports,
              .rom_list = centipdb_roms,
              .init_fn = init_centipdb}),
    clone_of(centiped, "centipb2", "Centipede (bootleg set 2)",
             {.manufacturer = "bootleg",
              .construct_fn = construct_centipb2,
              .rom_list = centipb2_roms,
              .init_fn = init_centipb2}),
    {"warlord", "", "1980", "Warlords", "Atari", construct_warlord, warlord_ports, warlord_roms,
     ORIENT_ROT0},
};

}  // namespace

// Without extern a const object at namespace scope would be visible in this source only, and the
// driver list could not link to it.
extern const GameTable centiped_games{games};

}  // namespace vesk
