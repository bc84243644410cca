// Universal's bitmap boards of 1979 and 1980: a one-bit frame buffer of 32 bytes by 256 lines,
// coloured by a colour-map PROM in cells of 8 x 16 or 16 x 16 pixels, with hardware sprites on all
// but Cosmic Guerilla. A Z80 runs Space Panic, Cosmic Alien, Magical Spot II, Devil Zone and No
// Man's Land; a TMS9980 runs Cosmic Guerilla. Sound is samples started by output bits, a DAC, or
// both.
#include "audio/pcm/dac.h"
#include "audio/pcm/samples.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

using ColorMap = u32 (*)(int x, int y);

// This is the state a saved game holds. The fields are listed one by one in the start_state call,
// so a field added here is not saved until it is added there too.
struct {
    // The Z80 games store 0 or 0x80 in each register, while Cosmic Guerilla stores the written
    // byte whole. Register 1 picks a PROM nibble on the Z80 games but is part of the map address
    // on Cosmic Guerilla.
    std::array<u8, 3> color_registers{};
    // Derived from color_registers and recomputed after each register write, so the map lookups
    // need not work it out for every byte they colour.
    u32 color_map_base = 0;
    u8 counter = 0;  // of interrupts, read back by the program
    u8 panic_sound_enable = 0;
    u8 cosmicg_sound_enable = 0;
    // A three-bit number put together from outputs 3 to 5 and used directly as a sample number, 0
    // to 7.
    u8 march_select = 0;
    u8 gun_die_select = 0;
    u8 background_enable = 0;
    u8 water = 0;
} board;

// Chosen by the palette; the board's wiring, not saved.
ColorMap map_color = nullptr;

// Bound by the address maps of the games with sprites. Cosmic Guerilla's map does not bind it, and
// its video update does not read it.
MappedRam<u8> cosmic_spriteram;

void machine_start_cosmic() {
    start_state("cosmic", board, board.color_registers, board.color_map_base, board.counter,
                board.panic_sound_enable, board.cosmicg_sound_enable, board.march_select,
                board.gun_die_select, board.background_enable, board.water);
}

// --- Colours ------------------------------------------------------------------------------------

u8 color_map_prom(u32 index) {
    // An empty region gives colour 0. The largest panic_map_color index is 15 * 32 + 31 + 0x600 =
    // 0x7ff, the last byte of its 0x800-byte PROM, so wrapping matters only for a shorter image.
    const std::span<u8> prom = region_bytes(REGION_TYPE_USER1);
    return prom.empty() ? 0 : wrapped(prom, index);
}

// Each PROM byte holds two colour maps, one in each nibble. Any nonzero value in register 1 shows
// the high one: byte 0x5a gives 5 then, and 10 otherwise.
u8 nibble_by_register_1(u8 byte) { return board.color_registers[1] ? byte >> 4 : byte & 0x0f; }

// The PROM runs down a column first: 32 bytes for each 16-pixel column, one for every 8 lines. At
// x = 40, y = 100 the index is 2 * 32 + 12 = 76, plus the base.
u32 panic_map_color(int x, int y) {
    return nibble_by_register_1(
        color_map_prom(u32(x / 16) * 32 + board.color_map_base + u32(y / 8)));
}

// Here the PROM runs along a row first, the other way round from the Z80 games, with 16 bytes a
// row. One map is 256 bytes, which is why the registers move the base in steps of 256 and 512. The
// high nibble is dropped.
u32 cosmicg_map_color(int x, int y) {
    return color_map_prom(u32(y / 16) * 16 + board.color_map_base + u32(x / 16)) & 0x0f;
}

// Cells are 8 pixels across and 16 lines down, with 16 bytes for each column of cells, so x = 40,
// y = 100 gives index 5 * 16 + 6 = 86.
u32 magspot2_map_color(int x, int y) {
    return nibble_by_register_1(color_map_prom(u32(y / 16) + u32(x / 8) * 16));
}

u8 lit(int color, int n, u8 level = 0xff) { return bit(color, n) ? level : 0; }

// Fills the whole table even when it is longer than the PROM, since the index wraps round. Without
// a PROM all the entries become colour 0.
void sprite_colors(std::span<u16> table, std::span<const u8> prom, u8 mask) {
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = prom.empty() ? 0 : wrapped(prom, u32(i)) & mask;
}

// Bits 0 to 2 of the colour number are red, green and blue at full level. Bit 3 matters only while
// bit 2 is clear: colours 8 to 11 then get blue at 0xaa, so colour 9 is (0xff, 0, 0xaa).
void palette_init_panic(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    for (int i = 0; i < Machine->mdesc->total_colors; ++i) {
        palette_set_color(u32(i), lit(i, 0), lit(i, 1), (i & 0x0c) == 8 ? 0xaa : lit(i, 2));
    }
    sprite_colors(table, prom, 0x0f);
    map_color = panic_map_color;
}

void palette_init_cosmica(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    for (int i = 0; i < Machine->mdesc->total_colors; ++i) {
        palette_set_color(u32(i), lit(i, 0), lit(i, 1), lit(i, 2));
    }
    // One PROM byte serves two table entries half a table apart: bits 0 to 2 for sprite colours 0
    // to 7, bits 4 to 6 for 8 to 15. Colour 9, pen 2 is entry 9 * 4 + 2 = 38, which comes from
    // bits 4 to 6 of byte 6.
    const size_t half = table.size() / 2;
    for (size_t i = 0; i < half; ++i) {
        const u8 byte = prom.empty() ? 0 : wrapped(prom, u32(i));
        table[i] = byte & 7;
        table[i + half] = (byte >> 4) & 7;
    }
    map_color = panic_map_color;
}

// The game has no sprites, so there is no colour table to fill. Guns are at 0xaa, except that
// colours 9 to 15 have full red whatever their bit 0: colour 10 is (0xff, 0xaa, 0).
void palette_init_cosmicg(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (int i = 0; i < Machine->mdesc->total_colors; ++i) {
        palette_set_color(u32(i), i >= 9 ? 0xff : lit(i, 0, 0xaa), lit(i, 1, 0xaa),
                          lit(i, 2, 0xaa));
    }
    map_color = cosmicg_map_color;
}

// Bit 3 adds a dimmer red where bit 0 gives none, so colour 10 is (0xaa, 0xff, 0), while colour 9
// keeps its full red.
void palette_init_magspot2(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    for (int i = 0; i < Machine->mdesc->total_colors; ++i) {
        palette_set_color(u32(i), (i & 9) == 8 ? 0xaa : lit(i, 0), lit(i, 1), lit(i, 2));
    }
    sprite_colors(table, prom, 0x0f);
    map_color = magspot2_map_color;
}

// Goes through vh_set_attribute so that the next video update sees the change and redraws the
// frame buffer. Bytes plotted earlier carry the old colours and would otherwise keep them until
// the program wrote them again.
void set_color_register(u32 n, u8 value) { vh_set_attribute(&board.color_registers[n % 3], value); }

// Just bit 7 of the data is kept, so register 0 adds 0x80 * 4 = 0x200 to the base and register 2
// adds 0x80 * 8 = 0x400, choosing one of four maps of 512 bytes. The register must be stored
// before the base is worked out from it.
void cosmic_color_register_w(u32 offset, u8 data) {
    set_color_register(offset, data & 0x80);
    board.color_map_base = u32(board.color_registers[0]) * 4 + u32(board.color_registers[2]) * 8;
}

void cosmicg_color_register_w(u32 offset, u8 data) {
    set_color_register(offset, data);
    board.color_map_base =
        u32(board.color_registers[0]) * 256 + u32(board.color_registers[1]) * 512;
}

void cosmic_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 7)); }

// --- The frame buffer ---------------------------------------------------------------------------

// One colour for the byte's eight pixels, the highest bit leftmost.
void plot_byte(u32 offset, u8 data) {
    const int x0 = int(offset % 32) * 8;
    const int y = int(offset / 32);
    // One lookup is enough because colour cells are at least eight pixels wide and x0 is a
    // multiple of eight. The lookup uses the unflipped place, so on a flipped screen the colours
    // turn with the pixels. Before a palette has set map_color, colour 1 is used.
    const u32 color = map_color ? map_color(x0, y) : 1;
    const std::span<const u32> pens = Machine->pens;
    // A map nibble can reach 15 while Cosmic Alien has 8 colours, so larger numbers wrap: nibble 9
    // shows colour 1 there.
    const u32 pen = pens[color < pens.size() ? color : color % pens.size()];
    for (int k = 0; k < 8; ++k) {
        const int x = x0 + k;
        // Clear bits are drawn as well, in pen 0, so a write erases what the byte showed before.
        const u32 shown = bit(data, 7 - k) ? pen : pens[0];
        if (screen_flipped_x) {
            generic_bitmap->put_pixel(255 - x, 255 - y, shown);
        } else {
            generic_bitmap->put_pixel(x, y, shown);
        }
    }
}

// The byte is kept as well as plotted, because a change of colour registers has to rebuild the
// picture from videoram.
void cosmic_videoram_w(u32 offset, u8 data) {
    videoram[offset] = data;
    plot_byte(offset, data);
}

// Also the first step of the other games' video updates: it lays down the frame buffer over which
// they draw their sprites, so it has to run before them.
void video_update_cosmicg(Bitmap* bitmap, const Rectangle* clip) {
    // In an ordinary frame the write handler has kept generic_bitmap up to date and a copy is
    // enough. The full pass over all the video RAM is made only after an attribute has changed.
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < videoram_size; ++offset) plot_byte(offset, videoram[offset]);
    }
    copy_generic_bitmap(bitmap, clip);
}

// --- Sprites: four bytes each, code and control, y, x, colour and control -----------------------

struct Remap {
    // The code is an image number within one decoded set, and set is an index into panic_graphics:
    // 0 and 1 hold 48 images each, 2 holds 16.
    u8 code;
    u8 set;
};

// Space Panic's code byte, without bit 3, chooses one of few images.
constexpr auto panic_remap = [] {
    std::array<Remap, 64> table{};
    constexpr u8 group_codes[4][8] = {{0, 38, 37, 36, 35, 34, 33, 32},
                                      {0, 22, 21, 20, 19, 18, 17, 16},
                                      {0, 6, 5, 4, 3, 2, 1, 0},
                                      {7, 6, 5, 4, 3, 2, 1, 0}};
    // Bits 4 and 5 of the index choose the group and bits 0 to 2 the column; bit 3 is dropped.
    // Index 0x15 is group 1, column 5, giving image 18 of set 0, and 0x3a is group 3, column 2,
    // giving image 5 of set 2.
    for (size_t i = 0; i < table.size(); ++i) {
        const size_t group = (i >> 4) & 3;
        table[i] = {group_codes[group][i & 7], u8(group == 3 ? 2 : 0)};
    }
    return table;
}();

void video_update_panic(Bitmap* bitmap, const Rectangle* clip) {
    video_update_cosmicg(bitmap, clip);
    const bool flipped = screen_flipped_x;
    walk_sprites<4>(cosmic_spriteram.span(),
                    [&](auto entry) {
                        // A zero first byte marks an unused slot. The list has no end mark, so the
                        // walk goes on to the other entries.
                        if (entry[0] == 0) return;
                        const u32 i = entry[0] & 0x3f;
                        Remap remap = panic_remap[i];
                        // Image 0 of set 0 is what the table gives for codes with no image of
                        // their own. It is logged, but the sprite is still drawn.
                        if (remap.code == 0 && remap.set == 0)
                            error_log_printf("remap failure %2x\n", i);
                        // Changes the local copy, not the table. It comes after the check above,
                        // which would miss a failed lookup once set had become 1.
                        if (bit(entry[3], 3)) remap.set = 1;
                        // The colour bits are stored inverted: a control byte of 0x0a gives colour
                        // 5, and its bit 3 selects set 1. The sprite's own vertical flip is
                        // combined with the screen's by !=, so the two cancel when both are on.
                        // Walking the list backwards leaves the earlier entries on top.
                        drawgfx(bitmap, Machine->gfx[remap.set], remap.code, ~entry[3] & 7, flipped,
                                bit(entry[0], 6) != flipped, 256 - entry[2], entry[1],
                                &Machine->visible_area, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// The sprites have no flip bits of their own; a flipped screen turns them round with the frame
// buffer, the program placing them.
template <u8 ColorMask>
void draw_alien_sprites(Bitmap* bitmap) {
    const bool flipped = screen_flipped_x;
    walk_sprites<4>(cosmic_spriteram.span(),
                    [&](auto entry) {
                        if (entry[0] == 0) return;
                        const bool small = bit(entry[0], 7);
                        // Both sizes read the same ROM, a large image taking the bytes of four
                        // small ones, and the codes are stored inverted. Byte 0x81 is small image
                        // 0x3e. Byte 0x04 is large image 14, whose data is that of small images 56
                        // to 59.
                        const u32 code = small ? ~entry[0] & 0x3f : ((entry[0] >> 2) & 0x0f) ^ 0x0f;
                        drawgfx(bitmap, Machine->gfx[small ? 0 : 1], code, ~entry[3] & ColorMask,
                                flipped, flipped, 256 - entry[2], entry[1], &Machine->visible_area,
                                DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// The colour mask has to match the number of colours decoded: four bits for the 16 in
// alien_graphics<16>, where the games with 8 use three bits.
void video_update_cosmica(Bitmap* bitmap, const Rectangle* clip) {
    video_update_cosmicg(bitmap, clip);
    draw_alien_sprites<0x0f>(bitmap);
}

void video_update_magspot2(Bitmap* bitmap, const Rectangle* clip) {
    video_update_cosmicg(bitmap, clip);
    draw_alien_sprites<0x07>(bitmap);
}

// Two trees, and water whose image changes every eight frames.
void video_update_nomnlnd(Bitmap* bitmap, const Rectangle* clip) {
    video_update_magspot2(bitmap, clip);
    if (!board.background_enable) return;
    // Advances once a drawn frame, and only while the background is on, so the water resumes where
    // it stopped. The byte wraps after 256 frames, and water >> 3 runs from 0 to 31.
    ++board.water;
    const bool flipped = screen_flipped_x;
    const Rectangle* const visible = &Machine->visible_area;
    constexpr int tree_x = 66;
    for (const int y : {63, 159}) {
        // A flipped screen uses separate images, 2 and 3, which is why the flip arguments stay
        // false and only the position is mirrored: the tree at (66, 63) moves to (157, 160).
        const u32 code = (y == 63 ? 0 : 1) + (flipped ? 2 : 0);
        drawgfx(bitmap, Machine->gfx[2], code, 8, false, false, flipped ? 223 - tree_x : tree_x,
                flipped ? 223 - y : y, visible, DRAW_PEN, 0);
    }
    // The water is drawn last and opaque, so it covers the frame buffer and any sprite in its
    // place, while pen 0 of the trees lets the picture through.
    for (const int y : {32, 96, 128, 192}) {
        drawgfx(bitmap, Machine->gfx[3], board.water >> 3, 9, false, false,
                flipped ? 239 - 160 : 160, flipped ? 223 - y : y, visible, DRAW_OPAQUE);
    }
}

// --- Sound --------------------------------------------------------------------------------------

constexpr const char* panic_sample_names[] = {
    "*panic",      "walk.wav",  "upordown.wav", "trapped.wav", "falling.wav", "escaping.wav",
    "ekilled.wav", "death.wav", "elaugh.wav",   "extral.wav",  "oxygen.wav",  "coin.wav"};

// The entry with the star is not counted: sample 0 is cg_m0.wav and sample 14 cg_ext.wav. The
// output handler uses these positions as plain numbers, so the order must not change.
constexpr const char* cosmicg_sample_names[] = {
    "*cosmicg",    "cg_m0.wav",  "cg_m1.wav",   "cg_m2.wav",  "cg_m3.wav",   "cg_m4.wav",
    "cg_m5.wav",   "cg_m6.wav",  "cg_m7.wav",   "cg_att.wav", "cg_chnc.wav", "cg_gotb.wav",
    "cg_dest.wav", "cg_gun.wav", "cg_gotm.wav", "cg_ext.wav"};

constexpr SamplesInterface panic_samples{9, 25, panic_sample_names};
constexpr SamplesInterface cosmicg_samples{9, 25, cosmicg_sample_names};
constexpr DACInterface cosmic_dac{.num = 1, .mixing_level = {100}};

// Covers all nine channels that both sample interfaces declare. Without it a looping sample would
// go on after the program had switched the sound off.
void stop_channels_0_to_8() {
    for (int channel = 0; channel <= 8; ++channel) sample_stop(channel);
}

// Outputs 0-11 from 0x7000, 15-16 from 0x7800; 17 is the coin, from the interrupt.
void panic_sound_output(u32 n, u8 data) {
    // The enable output is handled before the test of the enable flag, or the sound could not be
    // switched on again. Switching it on starts nothing by itself.
    if (n == 11) {
        board.panic_sound_enable = data;
        if (!data) stop_channels_0_to_8();
        return;
    }
    if (!board.panic_sound_enable) return;
    // These samples start afresh at each nonzero write, cutting off what their channel was
    // playing. The outputs in the second switch also act on a zero or look first at what is
    // playing.
    if (data) {
        switch (n) {
        case 0: sample_start(0, 0, false); break;
        case 1:
        case 5: sample_start(0, 5, false); break;
        case 8: sample_start(0, 1, false); break;
        case 15: sample_start(0, 6, false); break;
        case 16: sample_start(5, 7, false); break;
        case 17: sample_start(0, 10, false); break;
        default: break;
        }
    }
    switch (n) {
    // Held on, this output starts its sample again only once it has run out. It also silences
    // channel 2, whose own output 6 waits until channels 1 and 3 are quiet.
    case 2:
        if (!data) {
            sample_stop(1);
        } else if (!sample_playing(1)) {
            sample_stop(2);
            sample_start(1, 3, false);
        }
        break;
    // This sample loops, and the output going low does not end it: here channel 6 is stopped only
    // by output 11.
    case 3:
        if (data && !sample_playing(6)) sample_start(6, 9, true);
        break;
    case 6:
        if (data && !sample_playing(1) && !sample_playing(3)) sample_start(2, 2, false);
        break;
    case 7:
        if (!data) {
            sample_stop(3);
        } else {
            sample_stop(2);
            sample_start(3, 4, false);
        }
        break;
    case 9:
        if (!data) {
            sample_stop(4);
        } else {
            sample_start(4, 8, false);
        }
        break;
    case 10: DAC_level_w(0, data); break;
    default: break;
    }
}

void panic_sound_output_w(u32 offset, u8 data) { panic_sound_output(offset, data); }
// The offset of 15 keeps these two outputs clear of the first group: 0x7800 becomes 15 and 0x7801
// becomes 16.
void panic_sound_output2_w(u32 offset, u8 data) { panic_sound_output(offset + 15, data); }

// One CRU bit a port.
void cosmicg_output_w(u32 offset, u8 data) {
    if (offset == 12) {
        board.cosmicg_sound_enable = data;
        if (!data) stop_channels_0_to_8();
        return;
    }
    // The march and gun selects are latched whether the sound is on or not.
    if (offset >= 3 && offset <= 5) {
        const int place = int(offset) - 3;
        // Replaces one bit and keeps the other two: with march_select at 5, output 4 going high
        // makes it 7.
        board.march_select = u8((board.march_select & ~(1 << place)) | (data & 1) << place);
        return;
    }
    if (offset == 14) {
        board.gun_die_select = data;
        return;
    }
    if (!board.cosmicg_sound_enable) return;
    switch (offset) {
    // The level is negated in eight bits, so a written 1 becomes 0xff and 0 stays 0.
    case 1: DAC_level_w(0, u8(0 - data)); break;
    case 2:
        if (data) sample_start(0, board.march_select & 7, false);
        break;
    case 6:
        if (data) {
            sample_start(1, 8, true);
        } else {
            sample_stop(1);
        }
        break;
    // Channel 4 is shared with output 8. This sample cuts the loop off, and output 8 does not
    // start the loop again while channel 4 is still playing.
    case 7:
        if (data) {
            sample_stop(4);
            sample_start(4, 10, false);
        }
        break;
    case 8:
        if (!data) {
            sample_stop(4);
        } else if (!sample_playing(4)) {
            sample_start(4, 9, true);
        }
        break;
    case 9:
        if (data) sample_start(3, 11, false);
        break;
    case 13:
        // With the select at 0 this is sample 13, cg_gotm.wav, and with it at 1 sample 12,
        // cg_gun.wav. The select has to be written before this output.
        if (data) sample_start(8, 13 - board.gun_die_select, false);
        break;
    case 15:
        if (data) sample_start(5, 14, false);
        break;
    default: break;
    }
}

// --- Interrupts and inputs ----------------------------------------------------------------------

bool coin_inserted() { return (input_port_read(3) & 0xc0) != 0xc0; }

// Runs twice a frame with a different vector each time. As Z80 opcodes 0xd7 is RST 10h and 0xcf is
// RST 08h. The coin switches are looked at in one of the two, so a coin held down restarts its
// sound once a frame rather than twice.
void panic_interrupt() {
    int vector = 0xd7;
    if (cpu_getiloops() != 0) {
        if (coin_inserted()) panic_sound_output(17, 1);
        vector = 0xcf;
    }
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, vector);
}

// Runs 32 times a frame in steps of 2, so the counter passes through 64 values and is zero once a
// frame. The NMI comes at that point, if bit 0 of port 3 is high. The step and the interrupt count
// have to change together.
void cosmica_interrupt() {
    board.counter = (board.counter + 2) & 0x3f;
    if (board.counter == 0 && bit(input_port_read(3), 0)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// Sixteen calls a frame bring the counter back to zero once. Then the line is set to follow bit 0
// of port 2, and it stays asserted until a later frame finds that bit low.
void cosmicg_interrupt() {
    board.counter = (board.counter + 1) & 0x0f;
    if (board.counter != 0) return;
    if (bit(input_port_read(2), 0)) {
        cpu_set_irq_line_with_vector(0, 0, LINE_ASSERT, 6);
    } else {
        cpu_set_irq_line(0, 0, LINE_CLEAR);
    }
}

// Bit 0 takes precedence over bit 1, and with both low the frame passes without an interrupt.
void magspot2_interrupt() {
    const u16 controls = input_port_read(4);
    if (bit(controls, 0)) {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (bit(controls, 1)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

u8 cosmica_counter_r(u32) { return board.counter; }
// The counter takes the low four bits of the port. It fits because cosmicg_interrupt keeps it
// below 16.
u8 cosmicg_port_0_r(u32) { return u8((input_port_read(0) & 0xf0) | board.counter); }

// One switch an address, read active low.
u8 magspot2_dip_r(u32 offset) { return !bit(input_port_read(5), 7 - int(offset & 7)); }

// The sticks' directions reach the program as one bit at a time.
u8 nomnlnd_port_r(u32 offset) {
    // Directions are active low on bits 1, 3, 5 and 7, and two neighbouring ones held together are
    // turned into a single low even bit. 0xf5, with bits 1 and 3 low, reads as 0xfb. A single
    // direction passes through unchanged, and the first matching pair wins.
    const u8 value = u8(input_port_read(int(offset & 1)));
    if ((input_port_read(3) & 0xc0) == 0) return 0xff;
    if ((value & 0x82) == 0) return 0xfe;
    if ((value & 0x0a) == 0) return 0xfb;
    if ((value & 0x28) == 0) return 0xef;
    if ((value & 0xa0) == 0) return 0xbf;
    return value;
}

void nomnlnd_background_w(u32, u8 data) { board.background_enable = data; }

// Its program's nibbles are stored with their bits in the other order.
void init_cosmicg() {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1).first(0x2000);
    for (u8& byte : program) {
        u8 swapped = 0;
        for (int n = 0; n < 4; ++n) {
            // Each nibble is reversed in its own place, not swapped with the other: 0x12 becomes
            // 0x84.
            swapped |= u8(bit(byte, n) << (3 - n) | bit(byte, 4 + n) << (7 - n));
        }
        byte = swapped;
    }
    // Written after the loop, in the order the processor reads. Placed before it, the two bytes
    // would be reversed into 0x02 and 0x30.
    program[0x1e9e] = 0x04;
    program[0x1e9f] = 0xc0;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> panic_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x5fff, HANDLER_RAM, {cosmic_videoram_w, &videoram, &videoram_size}},
    {0x6000, 0x601f, HANDLER_RAM, {HANDLER_RAM, &cosmic_spriteram}},
    {0x6800, 0x6800, in_port_0_r, {}},
    {0x6801, 0x6801, in_port_1_r, {}},
    {0x6802, 0x6802, in_port_2_r, {}},
    {0x6803, 0x6803, in_port_3_r, {}},
    {0x7000, 0x700b, {},          panic_sound_output_w},
    {0x700c, 0x700e, {},          cosmic_color_register_w},
    {0x700f, 0x700f, {},          cosmic_flipscreen_w},
    {0x7800, 0x7801, {},          panic_sound_output2_w},
};

// The program reads the interrupt counter where Space Panic has port 3, so that port is seen only
// by cosmica_interrupt. The sound outputs go too: one range becomes plain RAM, the other is
// unmapped.
constexpr auto cosmica_map = amend_map(panic_map, {
    {0x6803, 0x6803, cosmica_counter_r, {}},
    {0x7000, 0x700b, HANDLER_RAM,       HANDLER_RAM},
    {0x7800, 0x7801, HANDLER_UNMAPPED,  HANDLER_UNMAPPED},
});

constexpr MapRow<u8> cosmicg_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x2000, 0x3fff, HANDLER_RAM, {cosmic_videoram_w, &videoram, &videoram_size}},
};

// Reads and writes at the same port number are separate things here. Output numbers are the port
// numbers themselves, and those that cosmicg_output_w has no case for do nothing.
constexpr MapRow<u8> cosmicg_io[] = {
    {0x00, 0x00, cosmicg_port_0_r, {}},
    {0x01, 0x01, in_port_1_r,      {}},
    {0x00, 0x15, {},               cosmicg_output_w},
    {0x16, 0x17, {},               cosmicg_color_register_w},
};

constexpr MapRow<u8> magspot2_map[] = {
    {0x0000, 0x2fff, HANDLER_ROM,    HANDLER_ROM},
    {0x3800, 0x3807, magspot2_dip_r, {}},
    {0x4000, 0x401f, {},             {HANDLER_RAM, &cosmic_spriteram}},
    {0x4800, 0x4800, {},             DAC_data_0_w},
    {0x480c, 0x480e, {},             cosmic_color_register_w},
    {0x480f, 0x480f, {},             cosmic_flipscreen_w},
    {0x5000, 0x5000, in_port_0_r,    {}},
    {0x5001, 0x5001, in_port_1_r,    {}},
    {0x5002, 0x5002, in_port_2_r,    {}},
    {0x5003, 0x5003, in_port_3_r,    {}},
    {0x6000, 0x7fff, HANDLER_RAM,    {cosmic_videoram_w, &videoram, &videoram_size}},
};

// Address 0x4800 has to be unmapped explicitly, or the DAC would still answer there as well as at
// 0x480a.
constexpr auto nomnlnd_map = amend_map(magspot2_map, {
    {0x4800, 0x4800, {},             HANDLER_UNMAPPED},
    {0x4807, 0x4807, {},             nomnlnd_background_w},
    {0x480a, 0x480a, {},             DAC_data_0_w},
    {0x5000, 0x5001, nomnlnd_port_r, {}},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// How the sprite ROMs are laid out is not known: each element's rows follow one another, and
// the two planes are the two halves of the region.
constexpr GraphicsLayout sprite_layout(u16 size, u32 count, u32 plane_bytes) {
    // Offsets are in bits. A 16 x 16 image takes 256 bits, or 32 bytes, in each plane, and a 32 x
    // 32 one 128 bytes; the second plane starts plane_bytes further on.
    return {.width = size,
            .height = size,
            .total = count,
            .planes = 2,
            .plane_offset = {0, plane_bytes * 8},
            .x_offset = steps(0, size),
            .y_offset = steps(0, size, size),
            .element_increment = u16(size * size)};
}

constexpr GraphicsLayout panic_sprites_48 = sprite_layout(16, 48, 0x1000);
constexpr GraphicsLayout panic_sprites_16 = sprite_layout(16, 16, 0x1000);
constexpr GraphicsLayout alien_small = sprite_layout(16, 64, 0x800);
constexpr GraphicsLayout alien_large = sprite_layout(32, 16, 0x800);
constexpr GraphicsLayout scenery = sprite_layout(32, 4, 0x200);

// Within each 0x1000-byte plane the sets do not overlap: set 1 takes 0x200 to 0x7ff, set 2 0x800
// to 0x9ff and set 0 0xa00 to 0xfff. The order matters, as Remap::set and bit 3 of the control
// byte index this list.
constexpr GraphicsDecodeEntry panic_graphics[] = {
    {REGION_TYPE_GFX1, 0x0a00, &panic_sprites_48, 0, 8},
    {REGION_TYPE_GFX1, 0x0200, &panic_sprites_48, 0, 8},
    {REGION_TYPE_GFX1, 0x0800, &panic_sprites_16, 0, 8},
};

template <int Codes>
constexpr GraphicsDecodeEntry alien_graphics[] = {
    {REGION_TYPE_GFX1, 0, &alien_small, 0, Codes},
    {REGION_TYPE_GFX1, 0, &alien_large, 0, Codes},
};

// The first two entries must stay where draw_alien_sprites looks for them, with the trees third
// and the water fourth for video_update_nomnlnd.
constexpr GraphicsDecodeEntry nomnlnd_graphics[] = {
    {REGION_TYPE_GFX1, 0, &alien_small, 0, 8},
    {REGION_TYPE_GFX1, 0, &alien_large, 0, 8},
    {REGION_TYPE_GFX2, 0, &scenery, 0, 16},
    {REGION_TYPE_GFX3, 0, &scenery, 0, 16},
};

// What the five machines share: the screen and its frame buffer.
void construct_cosmic(MachineDescription& md, int vblank_microseconds) {
    // The frame buffer has 256 lines, but only 32 to 223 are visible. Processor, palette and video
    // update are left to the callers.
    md.machine_start_fn = machine_start_cosmic;
    mdesc_set_timing(md, 60, vblank_microseconds);
    mdesc_set_screen(md, 256, 256, {0, 255, 32, 223});
    md.video_start_fn = plain_bitmap_video_start;
}

void construct_panic(MachineDescription& md) {
    construct_cosmic(md, 0);
    mdesc_add_cpu(md, "main", CPU_Z80, 2'000'000)->memory(panic_map).vblank_irq(panic_interrupt, 2);
    md.gfx_decode_list = panic_graphics;
    mdesc_set_palette(md, 16, 32, palette_init_panic);
    md.video_update_fn = video_update_panic;
    mdesc_add_sound(md, "samples", panic_samples);
    mdesc_add_sound(md, "dac", cosmic_dac);
}

void construct_cosmica(MachineDescription& md) {
    construct_cosmic(md, 2500);
    mdesc_add_cpu(md, "main", CPU_Z80, 1'081'600)
        ->memory(cosmica_map)
        .vblank_irq(cosmica_interrupt, 32);
    md.gfx_decode_list = alien_graphics<16>;
    mdesc_set_palette(md, 8, 64, palette_init_cosmica);
    md.video_update_fn = video_update_cosmica;
}

void construct_cosmicg(MachineDescription& md) {
    construct_cosmic(md, 0);
    mdesc_add_cpu(md, "main", CPU_TMS9980, 1'228'500)
        ->memory(cosmicg_map)
        .ports(cosmicg_io)
        .vblank_irq(cosmicg_interrupt, 16);
    mdesc_set_palette(md, 16, 0, palette_init_cosmicg);
    md.video_update_fn = video_update_cosmicg;
    mdesc_add_sound(md, "samples", cosmicg_samples);
    mdesc_add_sound(md, "dac", cosmic_dac);
}

void construct_magspot2(MachineDescription& md) {
    construct_cosmic(md, 2500);
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(magspot2_map)
        .vblank_irq(magspot2_interrupt);
    md.gfx_decode_list = alien_graphics<8>;
    mdesc_set_palette(md, 16, 32, palette_init_magspot2);
    md.video_update_fn = video_update_magspot2;
    mdesc_add_sound(md, "dac", cosmic_dac);
}

void construct_nomnlnd(MachineDescription& md) {
    // Starts from the complete Magical Spot II machine and replaces parts of it, so this call has
    // to come first; it also creates the "main" processor looked up next.
    construct_magspot2(md);
    mdesc_find_cpu(md, "main")->memory(nomnlnd_map);
    md.gfx_decode_list = nomnlnd_graphics;
    // Sixteen colours of four pens need 64 entries, twice what Magical Spot II has. The PROM holds
    // 32 bytes, so the second half repeats the first, and the trees' colour 8 uses the same bytes
    // as colour 0.
    md.color_table_len = 64;
    md.video_update_fn = video_update_nomnlnd;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits panic_stick{.up = 0x10, .down = 0x08, .left = 0x04, .right = 0x02};

// clang-format off
constexpr auto panic_ports = join(
    port(buttons(1, {0x01, 0x80}), joystick_4way(1, panic_stick), active_low(0x60, IPT_UNKNOWN)),
    port(buttons(2, {0x01, 0x80}), joystick_4way(2, panic_stick), active_low(0x60, IPT_UNKNOWN)),
    port(unknown_settings<0x07>("Coin A"), cabinet(0x08, 0x00),
         dip(0x10, "Bonus Life", {{0x00, "3000", is_default}, {0x10, "5000"}}),
         dip(0x20, "Lives", {{0x00, "3", is_default}, {0x20, "4"}}),
         unknown_settings<0xc0>("Coin B")),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x40, IPT_COIN1),
         active_low(0x80, IPT_COIN2), active_low(0x3c, IPT_UNKNOWN)));
// clang-format on

// What the other games' bits are for is not known: with no coin or start, they cannot be played.
constexpr u32 no_coin = GAMEFLAG_NOT_WORKING;
constexpr auto unknown_port = port(active_low(0xff, IPT_UNKNOWN));
// Six ports, because magspot2_dip_r reads port 5. Active low, their bits rest at 1, which is what
// lets the interrupt handlers that test a port bit raise their interrupts.
constexpr auto unknown_ports =
    join(unknown_port, unknown_port, unknown_port, unknown_port, unknown_port, unknown_port);

// --- ROMs ---------------------------------------------------------------------------------------

// Where the program's chips lie is not known: one file for all of it.
constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, length));
}

constexpr auto panic_roms =
    join(program(0x4000), unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20), unnamed_image(REGION_TYPE_USER1, 0x800));

constexpr auto cosmica_roms =
    join(program(0x4000), unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20), unnamed_image(REGION_TYPE_USER1, 0x800));

// The 0x400 bytes hold the four 256-byte maps that the two colour registers choose between. There
// is no sprite or palette PROM region.
constexpr auto cosmicg_roms = join(program(0x2000), unnamed_image(REGION_TYPE_USER1, 0x400));

constexpr auto magspot2_roms =
    join(program(0x3000), unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20), unnamed_image(REGION_TYPE_USER1, 0x400));

constexpr auto nomnlnd_roms =
    join(magspot2_roms, unnamed_image(REGION_TYPE_GFX2, 0x400, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x400, REGIONFLAG_DISPOSE));

constexpr u32 rot270 = ORIENT_ROT270;

constexpr GameRecord cosmica{"cosmica",      "",           "1979",
                             "Cosmic Alien", "Universal",  construct_cosmica,
                             unknown_ports,  cosmica_roms, rot270 | GAMEFLAG_NO_SOUND | no_coin};
constexpr GameRecord panic{
    "panic",     "",         "1980", "Space Panic (set 1)", "Universal", construct_panic,
    panic_ports, panic_roms, rot270};
constexpr GameRecord magspot2{"magspot2",
                              "",
                              "1980",
                              "Magical Spot II",
                              "Universal",
                              construct_magspot2,
                              unknown_ports,
                              magspot2_roms,
                              rot270 | GAMEFLAG_IMPERFECT_SOUND | no_coin};
constexpr GameRecord nomnlnd{"nomnlnd",
                             "",
                             "1980?",
                             "No Man's Land",
                             "Universal",
                             construct_nomnlnd,
                             unknown_ports,
                             nomnlnd_roms,
                             rot270 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_IMPERFECT_SOUND | no_coin};

// init_cosmicg is given to Cosmic Guerilla alone, as its program has to be unscrambled before it
// can run.
constexpr GameRecord games[] = {
    {"cosmicg", "", "1979", "Cosmic Guerilla", "Universal", construct_cosmicg, unknown_ports,
     cosmicg_roms, rot270 | GAMEFLAG_NO_COCKTAIL | no_coin, init_cosmicg},
    cosmica,
    clone_of(cosmica, "cosmica2", "Cosmic Alien (older)"),
    panic,
    clone_of(panic, "panica", "Space Panic (set 2)"),
    clone_of(panic, "panicger", "Space Panic (German)",
             {.manufacturer = "Universal (ADP Automaten license)"}),
    magspot2,
    {"devzone", "", "1980", "Devil Zone", "Universal", construct_magspot2, unknown_ports,
     magspot2_roms, rot270 | GAMEFLAG_IMPERFECT_SOUND | no_coin},
    nomnlnd,
    clone_of(nomnlnd, "nomnlndg", "No Man's Land (Gottlieb)",
             {.manufacturer = "Universal (Gottlieb license)"}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes this table
// visible to the rest of the program.
extern const GameTable cosmic_games{games};

}  // namespace vesk
