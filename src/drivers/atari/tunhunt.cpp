// Atari's Tunnel Hunt board: a 6502 whose picture the hardware builds from primitives rather than
// tiles. The tunnel is a background of horizontal colour bands whose extents the program writes to
// small tables; a run-length coded object bitmap is scaled onto it; two shell sprites can each be
// repeated over the whole screen; and a column of characters stands at the right. 16 colours from
// a palette RAM with an intensity nibble; two POKEYs make the sound and read the stick and the
// switches.
#include "audio/psg/pokey.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Where the program keeps what the hardware draws.
constexpr u32 band_left = 0x1080;
// Entries 0 and 1 are free for the shells' codes because the bands begin at entry 3.
constexpr u32 band_color = 0x1280;  // also the shells' codes, at 0 and 1
constexpr u32 band_bottom = 0x1400;
constexpr u32 band_top = 0x1480;
constexpr u32 shell_y[] = {0x1400, 0x1401};
constexpr u32 shell_x[] = {0x1800, 0x1a00};
constexpr u32 object_x = 0x1c00;
constexpr u32 object_y = 0x1402;
constexpr u32 object_scale = 0x1202;
constexpr u32 object_lines = 0x2c00;  // 64 lines of 16 bytes
constexpr u32 palette_ram = 0x1600;
constexpr u32 alpha_ram = 0x1e00;

// Entries 0 to 2 at 0x1400 hold the shells' and the object's vertical positions, so reading them
// as bands would draw false ones.
constexpr u32 first_band = 3;
// An end index rather than a count: the bands are entries 3 to 15, thirteen of them.
constexpr u32 bands = 16;
constexpr int object_width = 256;
constexpr int object_height = 64;

struct {
    u8 control = 0;
    // One flag for each object line: 1 means its bytes changed since the line was last decoded
    // into the bitmap.
    std::array<u8, object_height> dirty;
    Bitmap* object = nullptr;
} board;

u8* ram() { return region_base(REGION_TYPE_CPU1); }

// Each address answers for one bit of port 0, inverted and placed in bit 7, where a 6502 load sets
// the sign flag. With button 1 (0x02) held, 0x2001 reads 0; released, it reads 0x80.
u8 tunhunt_button_r(u32 offset) { return bit(input_port_read(0), int(offset & 7)) ? 0 : 0x80; }

// The byte is kept because draw_shells later takes bits 3 and 4 from it; the coin counters and the
// lamp act at once.
void tunhunt_control_w(u32, u8 data) {
    board.control = data;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board_led_set(0, bit(data, 6));
}

void tunhunt_mobsc_w(u32 offset, u8 data) {
    // Keeps the offset within 64 lines of 16 bytes, so that the index into the dirty flags stays
    // below 64.
    offset &= 0x3ff;
    u8& stored = ram()[object_lines + offset];
    // A rewrite of the same value leaves the line clean and saves decoding it again.
    if (stored == data) return;
    stored = data;
    board.dirty[offset / 16] = 1;
}

// The switches of the upper byte, a bit at a time on the second POKEY's paddle inputs.
u8 tunhunt_dsw2_r(u32 pot) { return bit(input_port_read(3), 8 + int(pot) - 2) ? 0x80 : 0x00; }
// The lower byte is returned whole, through the first POKEY's allpot read. Language straddles the
// two paths: its 0x0080 comes from here and its 0x0800 from pot 5 of the second POKEY.
u8 tunhunt_dsw1_r(u32) { return u8(input_port_read(3)); }

// clang-format off
constexpr MapRow<u8> tunhunt_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,      HANDLER_RAM},
    {0x1080, 0x10ff, {},               HANDLER_RAM},
    {0x1200, 0x12ff, {},               HANDLER_RAM},
    {0x1400, 0x14ff, {},               HANDLER_RAM},
    {0x1600, 0x160f, {},               HANDLER_RAM},
    {0x1800, 0x1800, {},               HANDLER_RAM},
    {0x1a00, 0x1a00, {},               HANDLER_RAM},
    {0x1c00, 0x1c00, {},               HANDLER_RAM},
    {0x1e00, 0x1eff, {},               HANDLER_RAM},
    {0x2000, 0x2007, tunhunt_button_r, {}},
    {0x2000, 0x2000, {},               HANDLER_NOP},
    {0x2400, 0x2400, {},               HANDLER_NOP},
    {0x2800, 0x2800, {},               tunhunt_control_w},
    {0x2c00, 0x2fff, {},               tunhunt_mobsc_w},
    {0x3000, 0x300f, POKEY_0_r,        POKEY_0_w},
    {0x4000, 0x400f, POKEY_1_r,        POKEY_1_w},
    {0x5000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xfff9, {},               HANDLER_ROM},
};
// clang-format on

constexpr Rgb base_colors[16] = {{255, 255, 255}, {255, 0, 255}, {0, 0, 255},     {0, 255, 255},
                                 {0, 255, 0},     {255, 255, 0}, {255, 0, 0},     {0, 0, 0},
                                 {255, 127, 0},   {127, 255, 0}, {0, 255, 127},   {0, 127, 255},
                                 {255, 0, 127},   {127, 0, 255}, {255, 170, 170}, {170, 170, 255}};

// The upper nibble dims the colour; 0xf is black.
void update_palette() {
    for (u32 color = 0; color < 16; ++color) {
        // The palette bytes are stored by a plain RAM row that notes no change, so all sixteen are
        // converted again at each update.
        const u8 value = ram()[palette_ram + color];
        const Rgb base = base_colors[value & 0x0f];
        // Inverted, so 0 is full strength. A byte of 0x36 is base colour 6, red, at 12/15: 255 *
        // 12 / 15 gives 204.
        const u32 intensity = (value >> 4) ^ 15;
        palette_set_color(color, u8(base.red * intensity / 15), u8(base.green * intensity / 15),
                          u8(base.blue * intensity / 15));
    }
}

// Each pair gives the colours of pen 0 and pen 1. The first four pairs serve character colours 0
// to 3; the shells start at entry 8, the fifth pair, and so are drawn in colour 4.
void palette_init_tunhunt(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    constexpr u16 pairs[][2] = {{0, 4}, {5, 4}, {6, 4}, {15, 4}, {0, 4}, {2, 4}};
    size_t entry = 0;
    for (const auto& pair : pairs) {
        colortable[entry++] = pair[0];
        colortable[entry++] = pair[1];
    }
}

// Loading a state does not go through tunhunt_mobsc_w, so no line would be marked and the bitmap
// would still show the object from before the load.
void tunhunt_postload() { board.dirty.fill(1); }

bool video_start_tunhunt() {
    start_state("tunhunt", board, board.control);
    // A zero flag means up to date, so the new bitmap has to start with every line marked.
    board.dirty.fill(1);
    board.object = tracked_bitmap_create(object_width, object_height);
    // rebuild_object and draw_object use the bitmap without testing it, so a failed allocation has
    // to be reported here.
    if (!board.object) return false;
    ss_register_postload_func(tunhunt_postload);
    return true;
}

// Among the bands that cover a line, each from its left edge on shows over those further left.
void draw_tunnel(Bitmap* bitmap, const Rectangle* clip) {
    std::array<u8, 256> line;
    for (int y = 0; y < 256; ++y) {
        std::array<u32, bands> covering;
        size_t count = 0;
        for (u32 k = first_band; k < bands; ++k) {
            // Both ends are included: a band with top equal to bottom covers one line, and one
            // with top above bottom in value covers none.
            if (ram()[band_top + k] <= y && y <= ram()[band_bottom + k]) covering[count++] = k;
        }
        // Sorted by left edge because each band is filled to the right end and later fills win.
        // Stable, so of two bands with the same left edge the higher index shows.
        std::stable_sort(covering.begin(), covering.begin() + count,
                         [](u32 a, u32 b) { return ram()[band_left + a] < ram()[band_left + b]; });
        // Colour 0 remains to the left of the first band and on lines that no band covers.
        line.fill(0);
        for (size_t n = 0; n < count; ++n) {
            const u32 k = covering[n];
            // With bands at 0x20 in colour 3 and at 0x60 in colour 5, the line is 0 up to 0x1f, 3
            // up to 0x5f and 5 from there on.
            std::fill(line.begin() + ram()[band_left + k], line.end(),
                      ram()[band_color + k] & 0x0f);
        }
        const int screen_y = 255 - y;
        if (screen_y < clip->min_y || screen_y > clip->max_y) continue;
        // The values are palette numbers taken straight through the pens, not through the colour
        // table that the characters and shells use.
        bitmap_draw_row8(bitmap, 0, screen_y, line, Machine->pens);
    }
}

// Each line of the object is runs of one of three pens, ended by 0xff or the line's last byte.
void rebuild_object() {
    std::array<u8, object_width> line;
    for (int y = 0; y < object_height; ++y) {
        if (!board.dirty[size_t(y)]) continue;
        board.dirty[size_t(y)] = 0;
        // What follows the end mark stays pen 0, the colour draw_object leaves transparent.
        line.fill(0);
        size_t x = 0;
        for (u32 n = 0; n < 16; ++n) {
            const u8 run = ram()[object_lines + u32(y) * 16 + n];
            // Tested before decoding, so 0xff can never stand for a run of 32 in pen 0.
            if (run == 0xff) break;
            // The low five bits hold the length less one, and sixteen runs of 32 would make 512
            // pixels, hence the limit. Once x reaches 256 the remaining runs are empty.
            const size_t end = std::min(line.size(), x + (run & 0x1f) + 1);
            // The top two bits are the pen, inverted: 0x87 is eight pixels of pen 1, and 0xc0 is
            // one pixel of pen 0.
            std::fill(line.begin() + x, line.begin() + end, u8((run >> 6) ^ 3));
            x = end;
        }
        bitmap_draw_row8(board.object, 0, y, line, Machine->pens);
    }
}

void draw_object(Bitmap* bitmap, const Rectangle* clip) {
    // Must come before the copy, which would otherwise show lines as they were before the latest
    // writes.
    rebuild_object();
    const u8 scale_byte = ram()[object_scale];
    // Source lines stepped per screen line, in 16.16 fixed point. A byte of 4 gives 0x10000,
    // natural height; 8 gives half height and 2 double. Byte 1 has its own step in place of the
    // 0x4000 the shift would give.
    const int scale = scale_byte == 1 ? 0x547a : scale_byte == 2 ? 0x8000 : scale_byte << 14;
    // The source column at screen column 0. An object_x of 200 gives -55, which puts the left edge
    // at column 55; the width is never scaled.
    const u32 start_x = u32(-(255 - ram()[object_x]) * 0x10000);
    const u32 start_y = u32(-(255 - ram()[object_y]) * scale);
    copyrozbitmap(bitmap, board.object, start_x, start_y, 0x10000, 0, 0, scale, false, clip,
                  DRAW_COLOR, 0);
}

void draw_shells(Bitmap* bitmap, const Rectangle* clip) {
    for (int shell = 0; shell < 2; ++shell) {
        const u32 code = ram()[band_color + u32(shell)];
        // Control bit 3 is for shell 0 and bit 4 for shell 1. When set, the shell's position is
        // ignored and 256 copies fill the screen.
        if (bit(board.control, 3 + shell)) {
            for (int y = 0; y < 256; y += 16) {
                for (int x = 0; x < 256; x += 16) {
                    drawgfx(bitmap, Machine->gfx[1], code, 0, false, false, x, y, clip, DRAW_PEN,
                            0);
                }
            }
        } else {
            drawgfx(bitmap, Machine->gfx[1], code, 0, false, false, 239 - ram()[shell_x[shell]],
                    ram()[shell_y[shell]] - 32, clip, DRAW_PEN, 0);
        }
    }
}

void draw_alphanumerics(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 i = 0; i < 256; ++i) {
        const u8 c = ram()[alpha_ram + i];
        const u32 color = c >> 6;
        // The RAM runs down the columns: byte 37 is column 1, row 5, drawn at 200, 40. Colour 0
        // lets the picture show through; the others paint their background too.
        drawgfx(bitmap, Machine->gfx[0], c & 0x3fu, color, false, false, int(i / 32) * 8 + 192,
                int(i % 32) * 8, clip, color == 0 ? DRAW_PEN : DRAW_OPAQUE, 0);
    }
}

// Each layer is drawn over the ones before it, so the order of the calls sets the depth.
void video_update_tunhunt(Bitmap* bitmap, const Rectangle* clip) {
    update_palette();
    draw_tunnel(bitmap, clip);
    draw_object(bitmap, clip);
    draw_shells(bitmap, clip);
    draw_alphanumerics(bitmap, clip);
}

// Each byte gives four pixels, from the half that plane offset 4 selects. A character takes 16
// bytes, and 64 of them fill the 0x400 region.
constexpr GraphicsLayout tunhunt_char_layout{.width = 8,
                                             .height = 8,
                                             .total = 64,
                                             .planes = 1,
                                             .plane_offset = {4},
                                             .x_offset = steps(0, 4) + steps(8, 4),
                                             .y_offset = steps(0, 8, 16),
                                             .element_increment = 128};

// Four bytes a line and 64 a shell, so the eight shapes fill one 0x200 ROM.
constexpr GraphicsLayout tunhunt_shell_layout{
    .width = 16,
    .height = 16,
    .total = 8,
    .planes = 1,
    .plane_offset = {4},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(16, 4) + steps(24, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};

// The position in this list is the index into Machine->gfx: draw_shells uses entry 1, the second
// 0x200 bytes, for both shells.
constexpr GraphicsDecodeEntry tunhunt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tunhunt_char_layout, 0, 4},
    {REGION_TYPE_GFX2, 0x200, &tunhunt_shell_layout, 8, 1},
    {REGION_TYPE_GFX2, 0, &tunhunt_shell_layout, 8, 1},
};

// The second POKEY reads the stick on pots 0 and 1, then upper switch bits 8 to 12 on pots 2 to 6.
constexpr POKEYInterface tunhunt_pokeys{.num = 2,
                                        .baseclock = 1'209'600,
                                        .mixing_level = {50, 50},
                                        .pot0_r = {{}, in_port_1_r},
                                        .pot1_r = {{}, in_port_2_r},
                                        .pot2_r = {{}, tunhunt_dsw2_r},
                                        .pot3_r = {{}, tunhunt_dsw2_r},
                                        .pot4_r = {{}, tunhunt_dsw2_r},
                                        .pot5_r = {{}, tunhunt_dsw2_r},
                                        .pot6_r = {{}, tunhunt_dsw2_r},
                                        .allpot_r = {tunhunt_dsw1_r}};

void construct_tunhunt(MachineDescription& md) {
    // The 6502 takes its vectors from 0xfffa-0xffff, which is why the last program ROM is loaded
    // again at 0xf800.
    mdesc_add_cpu(md, "", CPU_M6502, 2'000'000)->memory(tunhunt_map).vblank_irq(gen_irq0_hold, 2);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    md.gfx_decode_list = tunhunt_graphics;
    mdesc_set_palette(md, 16, 16, palette_init_tunhunt);
    mdesc_set_video(md, video_start_tunhunt, video_update_tunhunt);
    mdesc_add_sound(md, "", tunhunt_pokeys);
}

// clang-format off
constexpr AnalogRange tunhunt_stick{.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 100,
                                    .key_delta = 4};

// The handlers name ports by their position here: 0 buttons, 1 and 2 the stick, 3 the switches.
// Inserting a port would shift them.
constexpr auto tunhunt_ports = join(
    port(active_high(0x01, IPT_TILT), active_high(0x02, IPT_BUTTON1),
         service_mode(0x04, Active::high), active_high(0x08, IPT_COIN1),
         active_high(0x10, IPT_COIN2), active_high(0x20, IPT_BUTTON2),
         active_high(0x40, IPT_START1), active_low(0x80, IPT_VBLANK)),
    port(analog(0xff, IPT_AD_STICK_Y, tunhunt_stick)),
    port(analog(0xff, IPT_AD_STICK_X | IPF_REVERSE, tunhunt_stick)),
    port(dip(0x0003, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                                 {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x000c, "Coin B", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                                {0x0c, "*6"}}),
         dip(0x0010, "Coin A", {{0x00, "*1", is_default}, {0x10, "*2"}}),
         dip(0x0060, "Bonus Credits", {{0x00, "None", is_default}, {0x60, "5 credits, 1 bonus"},
                                       {0x40, "4 credits, 1 bonus"},
                                       {0x20, "2 credits, 1 bonus"}}),
         dip(0x0880, "Language", {{0x000, "English", is_default}, {0x080, "German"},
                                  {0x800, "French"}, {0x880, "Spanish"}}),
         unknown_switches<0x0100>(),
         dip(0x0600, "Lives", {{0x000, "2"}, {0x200, "3", is_default}, {0x400, "4"},
                               {0x600, "5"}}),
         dip(0x1000, "Bonus Life", {{0x0000, "30000", is_default}, {0x1000, "None"}})));
// clang-format on

constexpr auto tunhunt_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x5000, 0x800, {"001.lm1", "002.k1", "003.j1", "004.fh1", "005.ef1", "006.d1"}),
         rom_reload(0xf800, 0x800), rom_image(REGION_TYPE_GFX1, "019.c10", 0x400),
         rom_region(REGION_TYPE_GFX2, 0x400), rom_series(0, 0x200, {"016.a8", "017.b8"}),
         rom_region(REGION_TYPE_PROMS, 0x540), rom_load("013.d11", 0x000, 0x020),
         rom_load("014.c11", 0x020, 0x020), rom_load("015.n4", 0x040, 0x100),
         rom_load("018.h9", 0x140, 0x400));

constexpr GameRecord games[] = {
    {"tunhunt", "", "1981", "Tunnel Hunt", "Atari", construct_tunhunt, tunhunt_ports, tunhunt_roms,
     ORIENT_SWAP_XY},
};

}  // namespace

// A const at namespace scope has internal linkage unless declared extern.
extern const GameTable tunhunt_games{games};

}  // namespace vesk
