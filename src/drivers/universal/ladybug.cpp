// Two of Universal's Z80 boards. Lady Bug: a 32x32 tile layer whose rows scroll by values kept in
// its own video RAM, sprites of 8x8 and 16x16 in blocks of 64 bytes, two SN76496s, and coins that
// raise the CPU's interrupts themselves. Cheeky Mouse: a tile layer in which the mouse's
// rectangle scrolls on its own, eight sprites loaded through ports, a one-bit DAC and colours of
// three bits.
#include "audio/pcm/dac.h"
#include "audio/psg/sn76496.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates two single-CPU boards that share only the generic tile RAM helpers, each with its own
// state struct, palette, interrupt and frame drawing. The first keeps a cached tile layer, redraws
// changed tiles, scrolls its rows while copying it to the screen and puts sprites on top. The
// second takes sprites, sound and control bits through I/O ports, and each frame draws its sprites
// first and a rebuilt tile layer over them. In both, coins reach the program through the interrupt
// handler, not through a mapped input. The tables at the end join these parts into machines and
// games.
struct {
    // 0 or 1. This board's drawing code uses this flag and not the shared screen flip that the
    // other board sets.
    u8 flipped = 0;
} ladybug;

struct {
    u8 sprites[32] = {};  // eight of four bytes, loaded through ports 0x20-0x3f
    // How many lines the mouse's rectangle is moved up, 0 to 7.
    u8 mouse_scroll = 0;
    u8 scroll_changed = 0;
    u8 char_palette = 0;  // 0 or 16
    // The last level sent to the DAC, either 0 or 0x80.
    u8 dac_bit = 0;
} cheeky;

bool video_start_ladybug() {
    start_state("ladybug", ladybug, ladybug.flipped);
    return video_start_generic();
}

// Every field of cheeky is named in the call; a new one has to be added here too.
bool video_start_cheekyms() {
    start_state("cheekyms", cheeky, cheeky.sprites, cheeky.mouse_scroll, cheeky.scroll_changed,
                cheeky.char_palette, cheeky.dac_bit);
    return video_start_generic();
}

// --- Lady Bug -----------------------------------------------------------------------------------

constexpr u8 reversed_nibble(u8 value) {
    // Swaps bit 0 with 3 and 1 with 2, so 1 becomes 8 and 3 becomes 12. Only the low four bits of
    // the argument are looked at.
    return u8(bit(value, 0) << 3 | bit(value, 1) << 2 | bit(value, 2) << 1 | bit(value, 3));
}

void palette_init_ladybug(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    // Needs 32 colour bytes and 32 sprite lookup bytes, and a table of 32 tile and 64 sprite
    // entries. With less it changes nothing.
    if (prom.size() < 0x40 || table.size() < 96) return;
    for (u32 i = 0; i < 32; ++i) {
        // The PROM is inverted: a 0 bit lights its part of the colour. Red uses bits 5 and 0,
        // green 6 and 2, blue 7 and 4, so byte 0xff is black and 0x00 gives 0xde in all three
        // channels.
        const u8 v = u8(~prom[i]);
        palette_set_color(i, u8(0x97 * bit(v, 5) + 0x47 * bit(v, 0)),
                          u8(0x97 * bit(v, 6) + 0x47 * bit(v, 2)),
                          u8(0x97 * bit(v, 7) + 0x47 * bit(v, 4)));
    }
    // Pen 0 is colour 0 in each tile code, and the other pens step through the palette by eight:
    // code 3 with pen 2 is entry 14 and holds 3 + 16 = 19.
    for (u32 code = 0; code < 8; ++code) {
        for (u32 pen = 0; pen < 4; ++pen)
            table[code * 4 + pen] = u16(pen == 0 ? 0 : code + 8 * pen);
    }
    // One byte serves two sprite codes: its low nibble goes to codes 0-7 and its high nibble to
    // codes 8-15. A byte of 0x31 at i = 0 puts 8 in entry 32 and 12 in entry 64. Sprites thus
    // reach only the first 16 colours.
    for (u32 i = 0; i < 32; ++i) {
        table[32 + i] = reversed_nibble(prom[0x20 + i] & 0x0f);
        table[64 + i] = reversed_nibble(prom[0x20 + i] >> 4);
    }
}

// The flip changes where each cached tile lies, so it is set through vh_set_attribute and not by a
// plain store.
void ladybug_flipscreen_w(u32, u8 data) { vh_set_attribute(&ladybug.flipped, u8(bit(data, 0))); }

// A coin in the first slot is an NMI, which the program cannot mask; one in the second an IRQ.
void ladybug_interrupt() {
    // Runs at each vertical blank. Port 5 has no address in the memory map, so the interrupts are
    // the program's only sign of a coin. With both bits set only the NMI is raised, and with
    // neither the program gets no interrupt at all.
    const u16 coins = input_port_read(5);
    if (bit(coins, 0)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    } else if (bit(coins, 1)) {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    }
}

// Blocks of 64 bytes, each a list of up to 16 entries that ends at the first whose byte 0 is 0;
// the first two blocks and the last are never shown.
void draw_ladybug_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // For 0x400 bytes the loop starts at 0x3c0 and subtracts before use, so it draws blocks 0x380
    // down to 0x80. The RAM must hold at least one block of 64 bytes, since the start is computed
    // unsigned.
    const std::span<const u8> ram(spriteram, spriteram_size);
    for (u32 block = u32(ram.size() & ~0x3fu) - 0x40; block > 0x80;) {
        block -= 0x40;
        // The list's length is found first and the entries are then drawn from its end, which
        // leaves the first entry on top where they overlap.
        int count = 0;
        while (count < 16 && ram[block + 4 * u32(count)] != 0) ++count;
        while (count-- > 0) {
            const u8* const sprite = &ram[block + 4 * u32(count)];
            // An entry with bit 7 clear is not drawn, but as long as its byte is not 0 it does not
            // end the list.
            if (!bit(sprite[0], 7)) continue;
            const int y0 = int(block / 4);
            const bool large = bit(sprite[0], 6);
            // Bit 4 of byte 2 adds 64 to the code.
            const u32 high = 4u * (sprite[2] & 0x10);
            // Both sizes are cut from the same ROM and four small sprites make a large one, hence
            // the division by four. Byte 1 of 0x50 with bit 4 of byte 2 set is large sprite 20 +
            // 64 = 84, or small sprite 144.
            drawgfx(bitmap, Machine->gfx[large ? 1 : 2],
                    large ? (sprite[1] >> 2) + high : sprite[1] + high, sprite[2] & 0x0f,
                    bit(sprite[0], 5), bit(sprite[0], 4), sprite[3],
                    y0 + (large ? -8 : 0) + (sprite[0] & 0x0f), clip, DRAW_PEN, 0);
        }
    }
}

void video_update_ladybug(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = ladybug.flipped != 0;
    // The cached layer is drawn without any scroll, so a changed scroll value does not require its
    // row to be redrawn.
    redraw_dirty_characters([&](u32 offset) {
        int sx = int(offset % 32);
        int sy = int(offset / 32);
        if (flipped) {
            sx = 31 - sx;
            sy = 31 - sy;
        }
        const u8 attributes = colorram[offset];
        // Bit 3 of the colour RAM byte selects the second 256 tiles.
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + bit(attributes, 3) * 256u,
                attributes, flipped, flipped, 8 * sx, 8 * sy, nullptr, DRAW_OPAQUE);
    });
    // The first 128 bytes of the video RAM hold the rows' scrolls, four rows to a column. A
    // flipped screen counts its dots backwards, so a row scrolls the other way across it.
    int scrolls[32] = {};
    for (int i = 0; i < 32; ++i) {
        // Row 13 reads byte 1 * 32 + 3 = 35. These bytes are ordinary video RAM, so they are also
        // tile codes in the first four rows, which the visible area leaves out.
        const int scroll = videoram[u32((i % 4) * 32 + i / 4)];
        // With a value of 5, row 13 gets -5; flipped, it becomes row 18 and gets +5.
        scrolls[flipped ? 31 - i : i] = flipped ? scroll : -scroll;
    }
    // The empty argument means that no column scrolls. The copy is opaque and covers the whole
    // clip, so the sprites have to be drawn after it.
    copybitmap_scroll(bitmap, generic_bitmap, scrolls, {}, clip, DRAW_OPAQUE);
    draw_ladybug_sprites(bitmap, clip);
}

// --- Cheeky Mouse -------------------------------------------------------------------------------

// Three passes over 32-byte stretches of the PROM, each giving 32 colours from the low three
// bits and 32 from bits 4-6.
void palette_init_cheekyms(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // Three stretches of 32 bytes are read; a shorter PROM leaves the palette as it was. The
    // lookup table is not written here.
    if (prom.size() < 0x60) return;
    // Runs on through all passes to 192 colours. In the first pass byte 0 sets colours 0 and 32:
    // with 0x52 the low bits 010 make colour 0 green, and 101 from the upper bits makes colour 32
    // red and blue.
    u32 color = 0;
    for (u32 pass = 0; pass < 3; ++pass) {
        for (const int shift : {0, 4}) {
            for (u32 i = 0; i < 32; ++i) {
                const u8 v = u8(prom[32 * pass + i] >> shift);
                palette_set_color(color++, bit(v, 0) ? 0xff : 0, bit(v, 1) ? 0xff : 0,
                                  bit(v, 2) ? 0xff : 0);
            }
        }
    }
}

// Four successive ports make up one sprite, so port 0x25 sets byte 1 of sprite 1. wrapped keeps
// the index inside the 32 bytes.
void cheekyms_sprite_w(u32 offset, u8 data) { wrapped(cheeky.sprites, offset) = data; }

void cheekyms_sound_w(u32, u8 data) {
    const u8 sound = data & 0x80;
    // Only a change of bit 7 reaches the DAC; repeated writes of the same level, or changes in the
    // other bits, end here.
    if (sound == cheeky.dac_bit) return;
    cheeky.dac_bit = sound;
    DAC_level_w(0, sound);
}

// One byte sets four things. 0xac turns interrupts on (bit 2), gives a scroll of 5 (bits 3-5),
// picks tile palette 0 (bit 6 clear) and flips the screen (bit 7).
void cheekyms_port_80_w(u32 offset, u8 data) {
    interrupt_enable_w(offset, data & 4);
    const u8 scroll = (data >> 3) & 7;
    if (scroll != cheeky.mouse_scroll) {
        cheeky.mouse_scroll = scroll;
        cheeky.scroll_changed = 1;
    }
    // The value is a colour code used for the whole tile layer, so a change affects every tile.
    vh_set_attribute(&cheeky.char_palette, u8(bit(data, 6) ? 16 : 0));
    screen_flip_set(bit(data, 7));
}

// A frame with a coin gets an NMI in place of its usual IRQ, not in addition to it. Port 2 is
// missing from the I/O map, so the program cannot read the coin itself.
void cheekyms_interrupt() {
    if (bit(input_port_read(2), 0)) {
        gen_nmi_pulse();
    } else {
        gen_irq0_hold();
    }
}

void draw_cheekyms_sprites(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 8; ++n) {
        const u8* const s = &cheeky.sprites[4 * n];
        // Bit 3 of byte 3 switches the sprite on; the three bits below it are its colour.
        if (!bit(s[3], 3)) continue;
        // The low four bits are stored inverted, and codes go in pairs: byte 0 of 0x85 gives 10 *
        // 2 = 20.
        u32 code = (u32(~s[0]) * 2) & 0x1f;
        const u32 color = s[3] & 7;
        // Positions count from the right: 16 gives 240, and 0 gives 256, just outside the screen.
        const int x = 256 - s[2];
        const int y = s[1];
        const auto draw = [&](u32 c, int sx, int sy) {
            drawgfx(bitmap, Machine->gfx[1], c, color, false, false, sx, sy, clip, DRAW_PEN, 0);
        };
        // With bit 7 set one picture of the pair is used, picked by the screen's flip: for 0x85 it
        // is 21 normally and 20 when flipped.
        if (bit(s[0], 7)) {
            if (!screen_flipped_x) ++code;
            draw(code, x, y);
        } else {
            draw(code + 32, x, y);
            // Bit 1 places the second half: set, it lies 16 dots to the right; clear, 16 lines
            // below. Byte 0 of 0x02 draws 58 at x, y and 59 at x + 16. The highest code is 30 + 33
            // = 63, the last of the 64 sprites.
            draw(code + 33, x + 8 * (s[0] & 2), y + 8 * (~s[0] & 2));
        }
    }
}

// The tiles are drawn afresh each frame, last to first, the mouse's rectangle moved up by its
// scroll over a cleared layer: the picture then follows from the RAM and the registers alone, as
// a loaded state needs.
void video_update_cheekyms(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& area = Machine->visible_area;
    // The background is filled and the sprites drawn before the tiles, because the tile layer is
    // copied over them with one colour transparent.
    bitmap_fill(bitmap, Machine->pens[0], &area);
    draw_cheekyms_sprites(bitmap, &area);

    const bool flipped = screen_flipped_x != 0;
    // A rectangle moved up by up to seven lines leaves a gap at its lower edge, which has to show
    // the background and not last frame's dots.
    bitmap_fill(generic_bitmap, Machine->pens[0]);
    // On an unflipped screen, going backwards draws the fixed row above the rectangle after it.
    // That row covers the lines the scroll pushes out at the top, so the mouse's tiles are cut off
    // at the edge.
    for (u32 offset = u32(videoram_dirty.size()); offset-- > 0;) {
        int sx = int(offset % 32);
        int sy = int(offset / 32);
        // Taken before the mirroring below. Rows 6-26 unflipped, and 5-25 flipped, both come out
        // as screen rows 6-26; the columns are 8-12 of the tile RAM in either case.
        const int row = sy - (flipped ? 5 : 6);
        const bool in_mouse_area = sx >= 8 && sx <= 12 && row >= 0 && row < 21;
        // The marks do not choose what is drawn here; every tile is, so each mark is just cleared.
        videoram_dirty[offset] = 0;
        if (flipped) {
            sx = 31 - sx;
            sy = 31 - sy;
        }
        const int y = 8 * sy - (in_mouse_area ? cheeky.mouse_scroll : 0);
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset], cheeky.char_palette, flipped,
                flipped, 8 * sx, y, &area, DRAW_OPAQUE);
    }
    cheeky.scroll_changed = 0;
    // Pen 0 of the current tile palette is the transparent one: four pens a code make it entry 0
    // for code 0 and 64 for code 16.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_COLOR,
               4u * cheeky.char_palette);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> ladybug_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x6fff, HANDLER_RAM, HANDLER_RAM},
    {0x7000, 0x73ff, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x8000, 0x8fff, HANDLER_NOP, {}},
    {0x9000, 0x9000, in_port_0_r, {}},
    {0x9001, 0x9001, in_port_1_r, {}},
    {0x9002, 0x9002, in_port_3_r, {}},
    {0x9003, 0x9003, in_port_4_r, {}},
    {0xa000, 0xa000, {},          ladybug_flipscreen_w},
    {0xb000, 0xbfff, {},          SN76496_command_0_w},
    {0xc000, 0xcfff, {},          SN76496_command_1_w},
    {0xd000, 0xd3ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xd400, 0xd7ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xe000, 0xe000, in_port_2_r, {}},
};

// Only ROM, work RAM and tile codes are in memory. There is no colour RAM, which is why one
// palette code serves the whole layer.
constexpr MapRow<u8> cheekyms_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x3000, 0x33ff, HANDLER_RAM, HANDLER_RAM},
    {0x3800, 0x3bff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
};

constexpr MapRow<u8> cheekyms_io[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x20, 0x3f, {},          cheekyms_sprite_w},
    {0x40, 0x40, {},          cheekyms_sound_w},
    {0x80, 0x80, {},          cheekyms_port_80_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// The tiles' columns are stored right to left.
constexpr GraphicsLayout ladybug_tiles = mirrored(planar_layout(8, 2));

// Two bits a pixel side by side; the rows are stored from the bottom up.
constexpr GraphicsLayout ladybug_sprites{.width = 16,
                                         .height = 16,
                                         .total = 128,
                                         .planes = 2,
                                         .plane_offset = {1, 0},
                                         .x_offset = steps(0, 8, 2) + steps(128, 8, 2),
                                         .y_offset = steps(368, 8, -16) + steps(112, 8, -16),
                                         .element_increment = 512};

// 128 bits each, a quarter of a large sprite: of large sprite n, small 4n and 4n + 1 are the
// bottom half, and 4n + 2 and 4n + 3 the top half. The frame's code arithmetic depends on this.
constexpr GraphicsLayout ladybug_small_sprites{.width = 8,
                                               .height = 8,
                                               .total = 512,
                                               .planes = 2,
                                               .plane_offset = {1, 0},
                                               .x_offset = steps(0, 8, 2),
                                               .y_offset = steps(112, 8, -16),
                                               .element_increment = 128};

// Eight tile codes of four pens fill entries 0-31. Both sprite sizes share the 64 entries from 32
// on. The order matters, as the drawing code picks large sprites as set 1 and small ones as set 2.
constexpr GraphicsDecodeEntry ladybug_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ladybug_tiles, 0, 8},
    {REGION_TYPE_GFX2, 0, &ladybug_sprites, 32, 16},
    {REGION_TYPE_GFX2, 0, &ladybug_small_sprites, 32, 16},
};

// The two planes lie in separate halves of the region, 256 * 64 bits or 0x800 bytes apart.
constexpr GraphicsLayout cheekyms_tiles{.width = 8,
                                        .height = 8,
                                        .total = 256,
                                        .planes = 2,
                                        .plane_offset = {0, 256 * 64},
                                        .x_offset = steps(0, 8),
                                        .y_offset = steps(0, 8, 8),
                                        .element_increment = 64};

// The planes are 0x800 bytes apart here too, but listed in the opposite order to the tiles'.
constexpr GraphicsLayout cheekyms_sprites{.width = 16,
                                          .height = 16,
                                          .total = 64,
                                          .planes = 2,
                                          .plane_offset = {64 * 256, 0},
                                          .x_offset = steps(0, 16),
                                          .y_offset = steps(0, 16, 16),
                                          .element_increment = 256};

// Tiles own entries 0-127, of which codes 0 and 16 are used; sprites start at 128 and, with three
// colour bits, reach up to 159.
constexpr GraphicsDecodeEntry cheekyms_graphics[] = {
    {REGION_TYPE_GFX1, 0, &cheekyms_tiles, 0, 32},
    {REGION_TYPE_GFX2, 0, &cheekyms_sprites, 128, 16},
};

constexpr SN76496Interface ladybug_sn76496{
    .num = 2, .baseclock = {4'000'000, 4'000'000}, .mixing_level = {100, 100}};
constexpr DACInterface cheekyms_dac{.num = 1, .mixing_level = {100}};

void construct_ladybug(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(ladybug_map)
        .vblank_irq(ladybug_interrupt);
    // No interrupt marks the frame for this program, as ladybug_interrupt raises one only for a
    // coin; the blanking bits in port 1 are what it can time itself by.
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {8, 247, 32, 223});
    md.gfx_decode_list = ladybug_graphics;
    // 32 colours and 96 table entries, the least that palette_init_ladybug accepts.
    mdesc_set_palette(md, 32, 96, palette_init_ladybug);
    mdesc_set_video(md, video_start_ladybug, video_update_ladybug);
    mdesc_add_sound(md, "sn76496", ladybug_sn76496);
}

void construct_cheekyms(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 2'500'000)
        ->memory(cheekyms_map)
        .ports(cheekyms_io)
        .vblank_irq(cheekyms_interrupt);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 32, 223});
    md.gfx_decode_list = cheekyms_graphics;
    mdesc_set_palette(md, 192, 192, palette_init_cheekyms);
    mdesc_set_video(md, video_start_cheekyms, video_update_cheekyms);
    mdesc_add_sound(md, "dac", cheekyms_dac);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits ladybug_stick{.up = 0x08, .down = 0x02, .left = 0x01, .right = 0x04};

// clang-format off
constexpr auto ladybug_controls = join(
    port(joystick_4way(1, ladybug_stick), buttons(1, {0x10}), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_START2), active_low(0x80, IPT_TILT)),
    port(joystick_4way(2, ladybug_stick), buttons(2, {0x10}), active_low(0x20, IPT_UNKNOWN),
         active_low(0xc0, IPT_VBLANK)),
    port(active_low(0xff, IPT_UNKNOWN)));

// Active high, since ladybug_interrupt takes a set bit as a coin. It has to stay the sixth port of
// each list that uses this machine, because the handler reads number 5.
constexpr auto ladybug_coins =
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2));

// The controls fill ports 0-2, so the switch banks are 3 and 4, which ladybug_map reads at 0x9002
// and 0x9003.
constexpr auto ladybug_ports = join(
    ladybug_controls,
    port(unknown_settings<0x03>("Difficulty"), unknown_settings<0x04>("High Score Names"),
         rack_test(0x08), unknown_settings<0x10>("Freeze"), cabinet(0x20, 0x00),
         unknown_settings<0x40>("Free Play"), unknown_settings<0x80>("Lives")),
    port(unknown_settings<0x0f>("Coin B"), unknown_settings<0xf0>("Coin A")),
    ladybug_coins);

// Which switches the other two games have, and where, is not known.
constexpr auto unknown_switch_ports = join(
    ladybug_controls, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    ladybug_coins);

// Of Cheeky Mouse only the coin is known: with no start or controls, it cannot be played.
constexpr auto cheekyms_ports = join(
    port(active_low(0xff, IPT_UNKNOWN)), port(active_low(0xff, IPT_UNKNOWN)),
    port(active_high(0x01, IPT_COIN1)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names are not known: one file for each region.
constexpr auto ladybug_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                   rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x6000),
                                   unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                                   unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
                                   unnamed_image(REGION_TYPE_PROMS, 0x60));

// The region sizes follow from the layouts: two planes of 0x800 bytes for tiles and for sprites,
// and three 32-byte stretches of PROM.
constexpr auto cheekyms_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x2000),
                                    unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_GFX2, 0x1000, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_PROMS, 0x60));

constexpr GameRecord ladybug_record{"ladybug",     "",           "1981",
                                    "Lady Bug",    "Universal",  construct_ladybug,
                                    ladybug_ports, ladybug_roms, ORIENT_ROT270};

// Snap Jack and Cosmic Avenger are records of their own, not clones, though they run on Lady Bug's
// machine and ROM layout; only their switches and orientation differ.
constexpr GameRecord games[] = {
    ladybug_record,
    clone_of(ladybug_record, "ladybugb", "Lady Bug (bootleg)",
             {.year = "1982", .manufacturer = "bootleg"}),
    {"snapjack", "", "1981?", "Snap Jack", "Universal", construct_ladybug, unknown_switch_ports,
     ladybug_roms, 0},
    {"cavenger", "", "1981", "Cosmic Avenger", "Universal", construct_ladybug, unknown_switch_ports,
     ladybug_roms, 0},
    {"cheekyms", "", "1980?", "Cheeky Mouse", "Universal", construct_cheekyms, cheekyms_ports,
     cheekyms_roms,
     ORIENT_ROT270 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_IMPERFECT_SOUND | GAMEFLAG_NOT_WORKING},
};

}  // namespace

// Without extern this const table would be visible in this source file alone.
extern const GameTable ladybug_games{games};

}  // namespace vesk
