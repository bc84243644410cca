// Atari's Cloud 9 prototype board: a 6502 drawing a picture of 256 x 256 pixels of 4 bits, held in
// two banks of video RAM of two pixels a byte. The program writes a byte to one bank, the other,
// or both at once, or a pixel at a time through a bit-mode port whose x and y registers step
// after each pixel. 20 sprites of 16 x 16, 64 colours of palette RAM with a latch that picks their
// half, two POKEYs, NVRAM and a trackball.
#include "audio/psg/pokey.h"
#include "drivers/common/saved_bitmap.h"
#include "drivers/driver.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

constexpr u32 second_bank = 0x10000;  // in the CPU's region, beyond its address space
constexpr u32 top_lines = 12;         // the pixel port stores nothing above this line

// Latches, of which bit 7 counts.
constexpr u32 x_fixed = 0x5580;
constexpr u32 y_fixed = 0x5581;
constexpr u32 both_banks = 0x5584;
constexpr u32 bank_1 = 0x5586;
constexpr u32 color_bank = 0x5587;

u8* ram() { return region_base(REGION_TYPE_CPU1); }
bool latched(u32 address) { return bit(ram()[address], 7); }
u32 pen_bank() { return latched(color_bank) ? 32 : 0; }

void plot(u32 x, u32 y, u32 nibble) {
    generic_bitmap->put_pixel(int(x & 0xff), int(y), Machine->pens[(nibble & 0x0f) + pen_bank()]);
}

void cloud9_videoram_w(u32 offset, u8 data) {
    const u32 address = (offset + 0x600) & 0x3fff;
    const u32 y = address >> 6;
    const u32 x = (offset * 4) & 0xff;
    if (latched(both_banks)) {
        ram()[address] = data;
        ram()[second_bank + address] = data;
        for (u32 pixel = 0; pixel < 4; pixel += 2) {
            plot(x + pixel, y, data);
            plot(x + pixel + 1, y, data >> 4);
        }
    } else if (latched(bank_1)) {
        ram()[second_bank + address] = data;
        plot(x + 2, y, data);
        plot(x + 3, y, data >> 4);
    } else {
        ram()[address] = data;
        plot(x, y, data);
        plot(x + 1, y, data >> 4);
    }
}

// The byte of video RAM that holds the bit-mode registers' pixel.
u8& bit_mode_byte() {
    const u32 x = ram()[0];
    const u32 address = u32(ram()[1]) * 64 + (x >> 2);
    return ram()[(bit(x, 1) ? second_bank : 0) + address];
}

void cloud9_bitmode_w(u32 offset, u8 data) {
    offset = std::min(offset, 2u);
    ram()[offset] = data;
    if (offset != 2) return;
    const u8 x = ram()[0];
    const u8 y = ram()[1];
    if (y >= top_lines) {
        u8& pixels = bit_mode_byte();
        pixels = bit(x, 0) ? u8((pixels & 0x0f) | (data & 0x0f) << 4)
                           : u8((pixels & 0xf0) | (data & 0x0f));
    }
    plot(x, y, data);
    if (!latched(x_fixed)) ram()[0] = u8(x + 1);
    if (!latched(y_fixed)) ram()[1] = u8(y + 1);
}

u8 cloud9_bitmode_r(u32 offset) {
    if (offset < 2) return ram()[offset];
    if (ram()[1] < top_lines) {
        error_log_printf("Unexpected read from top of bitmap!\n");
        return 0;
    }
    const u8 pixels = bit_mode_byte();
    return bit(ram()[0], 0) ? pixels >> 4 : pixels & 0x0f;
}

void cloud9_paletteram_w(u32 offset, u8 data) {
    const u32 color = offset & 0x3f;
    ram()[0x5500 + color] = data;
    const u32 inverted = ~(u32(bit(offset, 6)) << 8 | data);  // the bits count when they are 0
    const u32 blue = bits(inverted, 8, 1) | bits(inverted, 0, 2) << 1;
    palette_set_color(color, three_bit_gun(inverted >> 5), three_bit_gun(inverted >> 2),
                      three_bit_gun(blue));
}

void cloud9_coin_counter_w(u32 offset, u8 data) { coin_counter_update(int(offset), data); }
void cloud9_led_w(u32 offset, u8 data) { board_led_set(int(offset), !bit(data, 7)); }

// clang-format off
constexpr MapRow<u8> cloud9_map[] = {
    {0x0000, 0x0002, cloud9_bitmode_r, cloud9_bitmode_w},
    {0x0003, 0x05ff, HANDLER_RAM,      HANDLER_RAM},
    {0x0600, 0x3fff, HANDLER_RAM,      cloud9_videoram_w},
    {0x5000, 0x50ff, {},               {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x5400, 0x5400, {},               watchdog_kick_w},
    {0x5480, 0x5480, {},               HANDLER_NOP},
    {0x5500, 0x557f, HANDLER_RAM,      cloud9_paletteram_w},
    {0x5580, 0x5581, {},               HANDLER_RAM},
    {0x5584, 0x5584, {},               HANDLER_RAM},
    {0x5586, 0x5587, {},               HANDLER_RAM},
    {0x5600, 0x5601, {},               cloud9_coin_counter_w},
    {0x5602, 0x5603, {},               cloud9_led_w},
    {0x5800, 0x5800, in_port_0_r,      {}},
    {0x5801, 0x5801, in_port_1_r,      {}},
    {0x5900, 0x5900, in_port_2_r,      {}},
    {0x5901, 0x5901, in_port_3_r,      {}},
    {0x5a00, 0x5a0f, POKEY_0_r,        POKEY_0_w},
    {0x5b00, 0x5b0f, POKEY_1_r,        POKEY_1_w},
    {0x5c00, 0x5cff, HANDLER_RAM,      {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x6000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

// The picture is drawn only as the program writes it, so it goes into saved states. No map row
// saves the bit-mode registers, which sit behind the port's handlers, nor bank 1, which lies
// outside the CPU's address space; the program reads both back, bank 1 through the pixel port
// from the first line that the port stores.
bool video_start_cloud9() {
    if (!plain_bitmap_video_start()) return false;
    state_save_add_bitmap("cloud9", "picture", generic_bitmap);
    state_save_add_u8("cloud9", 0, "bit_mode", ram(), 2);
    constexpr u32 first = top_lines * 64;
    state_save_add_u8("cloud9", 0, "bank_1", ram() + second_bank + first, 0x4000 - first);
    return true;
}

void video_update_cloud9(Bitmap* bitmap, const Rectangle* clip) {
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
    const Rectangle area = clip->intersect(Machine->visible_area);
    const u32 color = latched(color_bank) ? 3 : 1;
    for (u32 n = 0; n < 20; ++n) {
        const u8 flags = spriteram[n + 64];
        drawgfx(bitmap, Machine->gfx[2], spriteram[n + 32], color, bit(flags, 7), bit(flags, 6),
                spriteram[n + 96], 240 - spriteram[n], &area, DRAW_PEN, 0);
    }
}

constexpr GraphicsLayout cloud9_char_layout{.width = 8,
                                            .height = 8,
                                            .total = 128,
                                            .planes = 4,
                                            .plane_offset = {98304, 65536, 32768, 0},
                                            .x_offset = steps(0, 8),
                                            .y_offset = steps(0, 8, 8),
                                            .element_increment = 128};

constexpr GraphicsLayout cloud9_sprite_layout{.width = 16,
                                              .height = 16,
                                              .total = 64,
                                              .planes = 4,
                                              .plane_offset = {98304, 65536, 32768, 0},
                                              .x_offset = steps(0, 16),
                                              .y_offset = steps(0, 16, 16),
                                              .element_increment = 256};

constexpr GraphicsDecodeEntry cloud9_graphics[] = {
    {REGION_TYPE_GFX1, 0x800, &cloud9_char_layout, 0, 4},
    {REGION_TYPE_GFX1, 0x808, &cloud9_char_layout, 0, 4},
    {REGION_TYPE_GFX1, 0x000, &cloud9_sprite_layout, 0, 4},
};

constexpr POKEYInterface cloud9_pokeys{.num = 2,
                                       .baseclock = 1'500'000,
                                       .mixing_level = {50, 50},
                                       .allpot_r = {in_port_4_r, in_port_5_r}};

void construct_cloud9(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6502, 1'512'000)->memory(cloud9_map).vblank_irq(gen_irq0_hold, 4);
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 1460);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 255});
    md.gfx_decode_list = cloud9_graphics;
    mdesc_set_palette(md, 64);
    mdesc_set_video(md, video_start_cloud9, video_update_cloud9);
    mdesc_add_sound(md, "", cloud9_pokeys);
}

// clang-format off
constexpr AnalogRange cloud9_trackball{.rest = 0x7f, .sensitivity = 30, .key_delta = 30};

constexpr auto cloud9_ports = join(
    port(active_low(0x07, IPT_UNUSED), service_mode(0x08), active_low(0x10, IPT_COIN3),
         active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_VBLANK)),
    port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_BUTTON2),
         active_low(0x20, IPT_BUTTON1), active_low(0x40, IPT_START2),
         active_low(0x80, IPT_START1)),
    port(analog(0xff, IPT_TRACK_Y | IPF_REVERSE, cloud9_trackball)),
    port(analog(0xff, IPT_TRACK_X, cloud9_trackball)),
    port(active_low(0xff, IPT_UNUSED)),
    port(unknown_switches<0x01>(),
         dip(0x06, "Coinage", {{0x06, "2 Coins/1 Credit"}, {0x04, "1 Coin/1 Credit", is_default},
                               {0x02, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x18, "Right Coin", {{0x00, "*1", is_default}, {0x08, "*4"}, {0x10, "*5"},
                                  {0x18, "*6"}}),
         dip(0x20, "Middle Coin", {{0x00, "*1", is_default}, {0x20, "*2"}}),
         dip(0xc0, "Bonus Coins", {{0xc0, "4 coins + 2 coins"}, {0x80, "4 coins + 1 coin"},
                                   {0x40, "2 coins + 1 coin"}, {0x00, "None", is_default}})));
// clang-format on

constexpr auto cloud9_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x14000),
         rom_series(0x6000, 0x2000,
                    {"c9_6000.bin", "c9_8000.bin", "c9_a000.bin", "c9_c000.bin", "c9_e000.bin"}),
         rom_region(REGION_TYPE_GFX1, 0x4000),
         rom_series(0, 0x1000, {"c9_gfx0.bin", "c9_gfx1.bin", "c9_gfx2.bin", "c9_gfx3.bin"}));

constexpr GameRecord games[] = {
    {"cloud9", "", "1983", "Cloud 9 (prototype)", "Atari", construct_cloud9, cloud9_ports,
     cloud9_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

extern const GameTable cloud9_games{games};

}  // namespace vesk
