// Atari's Crystal Castles board: a 6502 with a scrolling bitmap of 256 x 232 pixels of 4 bits, two
// to a byte of RAM, which the program reaches directly or through a bit-mode port whose x and y
// registers step after each access. Sprites of 8 x 16 can hide behind bitmap pixels of colours
// 8-15; 32 colours from palette RAM, banked program ROM, NVRAM, two POKEYs and a trackball.
#include "audio/psg/pokey.h"
#include "drivers/common/saved_bitmap.h"
#include "drivers/driver.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

constexpr int screen_width = 256;
constexpr int screen_height = 232;
constexpr u32 video_start = 0x0c00;
// This is 232 lines of 128 bytes each, with two pixels to a byte.
constexpr u32 video_size = 0x7400;  // to 0x7fff

// Where the program's registers of the bitmap lie in RAM.
constexpr u32 bit_x = 0x0000;
constexpr u32 bit_y = 0x0001;
constexpr u32 x_fixed = 0x9f00;  // bit-mode steps: none, then down rather than up
constexpr u32 y_fixed = 0x9f01;
constexpr u32 x_down = 0x9f02;
constexpr u32 y_down = 0x9f03;
constexpr u32 sprite_bank = 0x9f07;
constexpr u32 scroll_x = 0x9c80;
constexpr u32 scroll_y = 0x9d00;

// Both the picture and the priorities are copies worked out from video RAM, kept in step by
// plot_pixel, and both are stored as the screen shows them, already flipped.
struct {
    std::array<u8, screen_width * screen_height> priority;  // set where a pixel has bit 3
    Bitmap* picture = nullptr;
    Bitmap* scratch = nullptr;  // one sprite at a time
} video;

u8* ram() { return region_base(REGION_TYPE_CPU1); }

// The byte of video RAM that the bit-mode registers address, if they address one.
std::optional<u32> bit_address() {
    // The subtraction is unsigned, so an address below 0x0c00 wraps to a huge number and the
    // single test against video_size rejects it. With y 24 and x 5, 0x0c02 becomes address 2.
    const u32 address = (u32(ram()[bit_y]) << 7 | ram()[bit_x] >> 1) - video_start;
    if (address >= video_size) return std::nullopt;
    return address;
}

void step(u32 reg, u32 fixed, u32 down) {
    // The registers are bytes and wrap, so a step up from 255 gives 0 without any carry from x
    // into y.
    if (!ram()[fixed]) ram()[reg] = u8(ram()[reg] + (ram()[down] ? -1 : 1));
}

void step_registers() {
    step(bit_x, x_fixed, x_down);
    step(bit_y, y_fixed, y_down);
}

void plot_pixel(int x, int line, u32 nibble) {
    const bool flipped = screen_flipped_x != 0;
    if (flipped) {
        line = screen_height - 1 - line;
        x = screen_width - 1 - x;
    }
    if (line < 0) return;
    // The bitmap uses colours 16-31, while the sprites take theirs from colour 0 on.
    video.picture->put_pixel(x, line, Machine->pens[16 + nibble]);
    // Entries are written for clear bits too, so that a pixel drawn over loses its old priority.
    video.priority[size_t(line) * screen_width + size_t(x)] = bit(nibble, 3);
}

// Both pixels of a byte of video RAM.
void plot_byte(u32 address) {
    const u8 pixels = ram()[video_start + address];
    const int x = int(address * 2 % screen_width);
    const int line = int(address / 128);
    // The upper four bits are the left pixel of the pair.
    plot_pixel(x, line, pixels >> 4);
    plot_pixel(x + 1, line, pixels & 0x0f);
}

void ccastles_bitmode_w(u32, u8 data) {
    if (const std::optional<u32> address = bit_address()) {
        u8& pixels = ram()[video_start + *address];
        // An odd x is the right pixel, in the lower four bits. The colour comes in the upper four
        // bits of data either way: writing 0xa0 over 0x35 gives 0x3a at an odd x and 0xa5 at an
        // even one.
        if (bit(ram()[bit_x], 0)) {
            pixels = (pixels & 0xf0) | data >> 4;
        } else {
            pixels = (pixels & 0x0f) | (data & 0xf0);
        }
        plot_byte(*address);
    }
    // The step comes last because the address and the choice of pixel both depend on the old x and
    // y. It happens even when no video RAM is addressed.
    step_registers();
}

// The video circuit shows the RAM itself: a byte the program stores there directly shows at once.
void ccastles_videoram_w(u32 offset, u8 data) {
    // The offset counts from 0x0c00, where the map's row starts, which is also the base that
    // plot_byte uses. The byte must be stored first, since plot_byte reads it back from RAM.
    ram()[video_start + offset] = data;
    plot_byte(offset);
}

u8 ccastles_bitmode_r(u32) {
    const std::optional<u32> address = bit_address();
    if (!address) return 0;
    step_registers();
    const u8 pixels = ram()[video_start + *address];
    // The pixel is returned in the upper four bits with the rest 0, the same form in which a write
    // takes it.
    return bit(ram()[bit_x], 0) ? u8(pixels << 4) : pixels & 0xf0;
}

void ccastles_paletteram_w(u32 offset, u8 data) {
    // Each colour has nine bits, all inverted: eight from the data, and the top bit of red from
    // address bit 5. Writing 0xc0 at offset 0x25 gives red 7 - (3 + 4) = 0 with green and blue at
    // 7, so colour 5 becomes cyan.
    const u32 red = 7 - ((data >> 6) + (bit(offset, 5) ? 4 : 0));
    const u32 green = 7 - (data & 7);
    const u32 blue = 7 - ((data >> 3) & 7);
    palette_set_color(offset & 0x1f, three_bit_gun(red), three_bit_gun(green), three_bit_gun(blue));
}

void ccastles_bankswitch_w(u32, u8 data) {
    // The 16 KB window at 0xa000 shows either the program that lies there in the region or the two
    // chips loaded at 0x10000. The code from 0xe000 up stays in place.
    bank_select(1, REGION_TYPE_CPU1, data ? 0x10000 : 0xa000);
}

// The lamp is lit by a 0 in bit 0.
void ccastles_led_w(u32 offset, u8 data) { board_led_set(int(offset), !bit(data, 0)); }

void ccastles_coin_counter_w(u32 offset, u8 data) {
    // The two addresses drive the counters in reverse order: 0x9e85 is counter 1 and 0x9e86
    // counter 0. The data is inverted.
    coin_counter_update(int(offset ^ 1), u8(~data));
}

void ccastles_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

// clang-format off
constexpr MapRow<u8> ccastles_map[] = {
    {0x0002, 0x0002, ccastles_bitmode_r, ccastles_bitmode_w},
    {0x0c00, 0x7fff, HANDLER_RAM,        ccastles_videoram_w},
    {0x0000, 0x8fff, HANDLER_RAM,        HANDLER_RAM},
    {0x9000, 0x90ff, HANDLER_RAM,        {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x9400, 0x9400, in_port_2_r,        {}},
    {0x9401, 0x9401, in_port_3_r,        {}},
    {0x9402, 0x9402, in_port_2_r,        {}},
    {0x9403, 0x9403, in_port_3_r,        {}},
    {0x9500, 0x9500, in_port_2_r,        {}},
    {0x9501, 0x9501, in_port_3_r,        {}},
    {0x9600, 0x9600, in_port_0_r,        {}},
    {0x9800, 0x980f, POKEY_0_r,          POKEY_0_w},
    {0x9a00, 0x9a0f, POKEY_1_r,          POKEY_1_w},
    {0x9c80, 0x9c80, {},                 HANDLER_RAM},
    {0x9d00, 0x9d00, {},                 HANDLER_RAM},
    {0x9d80, 0x9d80, {},                 HANDLER_NOP},
    {0x9e00, 0x9e00, {},                 watchdog_kick_w},
    {0x9e80, 0x9e81, {},                 ccastles_led_w},
    {0x9e85, 0x9e86, {},                 ccastles_coin_counter_w},
    {0x9e87, 0x9e87, {},                 ccastles_bankswitch_w},
    {0x9f00, 0x9f03, {},                 HANDLER_RAM},
    {0x9f04, 0x9f04, {},                 ccastles_flipscreen_w},
    {0x9f05, 0x9f07, {},                 HANDLER_RAM},
    {0x9f80, 0x9fbf, {},                 ccastles_paletteram_w},
    {0xa000, 0xdfff, HANDLER_BANK1,      HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};
// clang-format on

void ccastles_postload() { vh_set_attribute(); }

bool video_start_ccastles() {
    video = {};  // none of it is saved: a loaded state draws the picture and its priorities again
    video.picture = tracked_bitmap_create(screen_width, screen_height);
    // One sprite exactly fills this bitmap, so drawing the next one opaque replaces all of it.
    video.scratch = tracked_bitmap_create(8, 16);
    if (!video.picture || !video.scratch) return false;
    ss_register_postload_func(ccastles_postload);
    vh_set_attribute();  // the empty bitmap shows colour 16
    return true;
}

// A sprite with priority hides behind the bitmap's pixels of colours 8-15, save where it is black.
void draw_sprite_behind(Bitmap* bitmap, const Rectangle* clip, u32 code, bool flip, int x, int y,
                        int sx, int sy) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    drawgfx(video.scratch, gfx, code, 0, flip, flip, 0, 0, nullptr, DRAW_OPAQUE);
    // The scratch bitmap holds pens rather than sprite colours, so colours 0 and 7 are looked up
    // as pens for the tests below.
    const u32 black = gfx->colortable[0];
    const u32 clear = gfx->colortable[7];
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 8; ++i) {
            u32 pen = video.scratch->get_pixel(i, j);
            if (y + j >= 0 && pen != black) {
                // A screen pixel shows the bitmap's pixel at its own place less the scroll, so the
                // priority is looked up there. The width is a power of two and a mask wraps it.
                const int px = (x + i - sx) & 0xff;
                // The remainder of a negative number is negative in C++, so the height is added
                // and a second remainder taken: y 13 with scroll 20 gives -7, then 225.
                const int py = ((y + j - sy) % screen_height + screen_height) % screen_height;
                // A hidden pixel is turned into the transparent one, so the test below skips both
                // alike.
                if (video.priority[size_t(py) * screen_width + size_t(px)]) pen = clear;
            }
            if (pen == clear || !clip->contains(x + i, y + j)) continue;
            bitmap->put_pixel(x + i, y + j, pen);
        }
    }
}

void video_update_ccastles(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        // The whole picture is drawn again from RAM, which also rebuilds the priorities. Otherwise
        // pixels change only as the program writes them.
        for (u32 address = 0; address < video_size; ++address) plot_byte(address);
    }
    const bool flip = screen_flipped_x != 0;
    // The registers count the other way from the copy's offsets: 255 means no shift and 100 means
    // 155.
    int sx = 255 - ram()[scroll_x];
    int sy = 255 - ram()[scroll_y];
    if (flip) {
        // Mirroring reverses the direction of the scroll: a register of 100 gives 254 - 155 = 99.
        // The vertical offset can fall below 0 here, which the wrapping in draw_sprite_behind
        // allows for.
        sx = 254 - sx;
        sy = 231 - sy;
    }
    // The single offset in each span scrolls the whole picture. The copy comes before the sprites
    // because it covers everything inside the clip.
    copybitmap_scroll(bitmap, video.picture, std::span(&sx, 1), std::span(&sy, 1), clip,
                      DRAW_OPAQUE);

    const Rectangle area = clip->intersect(Machine->visible_area);
    // The program has two sprite lists of 256 bytes and this register picks the one shown.
    const u8* const sprites = ram() + (ram()[sprite_bank] ? 0x8f00 : 0x8e00);
    // Each of the 64 sprites has four bytes: picture, vertical place, flags and horizontal place.
    // Later sprites are drawn over earlier ones.
    for (u32 n = 0; n < 0x100; n += 4) {
        const u32 code = sprites[n];
        // The vertical byte counts up from the bottom: 0 puts the 16 lines of the sprite at the
        // foot of the 232, and 217 or more moves it partly above the top.
        const int y = 216 - sprites[n + 1];
        const int x = sprites[n + 3];
        // Bit 7 marks a sprite that the bitmap may hide; the others take the plain route, with
        // colour 7 transparent in both.
        if (bit(sprites[n + 2], 7)) {
            draw_sprite_behind(bitmap, &area, code, flip, x, y, sx, sy);
        } else {
            drawgfx(bitmap, Machine->gfx[0], code, 0, flip, flip, x, y, &area, DRAW_PEN, 7);
        }
    }
}

constexpr GraphicsLayout ccastles_sprite_layout{.width = 8,
                                                .height = 16,
                                                .total = 256,
                                                .planes = 4,
                                                .plane_offset = {0x2000 * 8, 0x2000 * 8 + 4, 0, 4},
                                                .x_offset = steps(0, 4) + steps(8, 4),
                                                .y_offset = steps(0, 16, 16),
                                                .element_increment = 256};

constexpr GraphicsDecodeEntry ccastles_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ccastles_sprite_layout, 0, 1},
};

constexpr POKEYInterface ccastles_pokeys{
    .num = 2, .baseclock = 1'250'000, .mixing_level = {50, 50}, .allpot_r = {{}, in_port_1_r}};

void construct_ccastles(MachineDescription& md) {
    // Four interrupts a frame make 240 a second.
    mdesc_add_cpu(md, "", CPU_M6502, 1'500'000)->memory(ccastles_map).vblank_irq(gen_irq0_hold, 4);
    // The handler works on the RAM at 0x9000-0x90ff, whose base and length are set by that row of
    // the map.
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, screen_width, screen_height, {0, 255, 0, screen_height - 1});
    md.gfx_decode_list = ccastles_graphics;
    // Half of the 32 are for the sprites and half for the bitmap.
    mdesc_set_palette(md, 32);
    mdesc_set_video(md, video_start_ccastles, video_update_ccastles);
    mdesc_add_sound(md, "", ccastles_pokeys);
}

// clang-format off
constexpr AnalogRange ccastles_trackball{.rest = 0x7f, .sensitivity = 10, .key_delta = 30};

// Port 1 has no address of its own in the map: the program reads it through the second POKEY.
// Ports 2 and 3 are the trackball's vertical and horizontal counts.
constexpr auto ccastles_ports = join(
    port(active_low(0x01, IPT_COIN2), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_TILT), service_mode(0x10), active_high(0x20, IPT_VBLANK),
         active_low(0x40, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x80, IPT_BUTTON1 | ipf_player(2))),
    port(active_low(0x07, IPT_UNKNOWN), active_low(0x08, IPT_START1),
         active_low(0x10, IPT_START2), cabinet(0x20, 0x00), active_low(0xc0, IPT_UNKNOWN)),
    port(analog(0xff, IPT_TRACK_Y | IPF_REVERSE, ccastles_trackball)),
    port(analog(0xff, IPT_TRACK_X, ccastles_trackball)));
// clang-format on

constexpr u32 rom_size = 0x2000;

// The order of the names matters: the first three fill 0xa000-0xffff and the last two form the
// other bank at 0x10000. Each sprite chip holds two of the four bit planes.
constexpr auto ccastles_set(const char* const (&program)[5]) {
    return join(rom_region(REGION_TYPE_CPU1, 0x14000),
                rom_series(0xa000, rom_size, {program[0], program[1], program[2]}),
                rom_series(0x10000, rom_size, {program[3], program[4]}),
                rom_region(REGION_TYPE_GFX1, 0x4000),
                rom_series(0, rom_size, {"ccastles.107", "ccastles.106"}));
}

constexpr auto ccastles_roms =
    ccastles_set({"022-403.bin", "022-404.bin", "022-405.bin", "ccastles.102", "ccastles.101"});

// The other versions' program chips are not known by name.
constexpr auto unnamed_program_roms =
    ccastles_set({unknown_file_name(REGION_TYPE_CPU1, 1), unknown_file_name(REGION_TYPE_CPU1, 2),
                  unknown_file_name(REGION_TYPE_CPU1, 3), unknown_file_name(REGION_TYPE_CPU1, 4),
                  unknown_file_name(REGION_TYPE_CPU1, 5)});

constexpr GameRecord ccastles{"ccastles",     "",
                              "1983",         "Crystal Castles (version 4)",
                              "Atari",        construct_ccastles,
                              ccastles_ports, ccastles_roms,
                              ORIENT_ROT0};

// The clones share the parent's board and inputs and replace only the ROM list.
constexpr GameRecord games[] = {
    ccastles,
    clone_of(ccastles, "ccastle3", "Crystal Castles (version 3)",
             {.rom_list = unnamed_program_roms}),
    clone_of(ccastles, "ccastle2", "Crystal Castles (version 2)",
             {.rom_list = unnamed_program_roms}),
};

}  // namespace

// Without extern a const object would be visible in this source file alone.
extern const GameTable ccastles_games{games};

}  // namespace vesk
