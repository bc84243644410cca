// Rock-ola's Mermaid board: a Z80 with a one-bit background of two fixed colours, split at a
// column of the screen and scrolled column by column, a two-bit foreground with its own column
// scrolls, 16 sprites, PROM colours, and two AY-3-8910s that share one pair of ports, each
// reached while its enable byte is set.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> foreground_codes;
MappedRam<u8> foreground_colours;  // bits 0-3 the colour, bits 4-5 the code's bits 8-9
MappedRam<u8> background_scroll;   // one a column of 8 pixels
MappedRam<u8> foreground_scroll;
MappedRam<u8> ay_enable;  // a byte for each chip

void mermaid_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(64, prom.size())));
    palette_set_color(64, 0, 0, 0xff);
    for (u16 i = 0; i < 64; ++i) colortable[i] = i;
    // The background's two colours: code 0 is pens 32 and 33, code 1 pens 64 and 33.
    constexpr u16 background[] = {32, 33, 64, 33};
    std::ranges::copy(background, colortable.begin() + 64);
}

constexpr int column_count = 32;

// The background is drawn whole each frame into a bitmap, which is copied with its scrolls.
void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip_x = screen_flipped_x != 0;
    const bool flip_y = screen_flipped_y != 0;
    for (u32 offset = 0; offset < videoram_size; ++offset) {
        int sx = 8 * int(offset % 32);
        int sy = 8 * int(offset / 32);
        if (flip_x) sx = 248 - sx;
        if (flip_y) sy = 248 - sy;
        const u32 colour = (flip_x ? sx > 40 : sx < 208) ? 1 : 0;
        drawgfx(generic_bitmap, Machine->gfx[2], videoram[offset], colour, flip_x, flip_y, sx, sy,
                nullptr, DRAW_OPAQUE);
    }
    int scrolls[column_count];
    for (int i = 0; i < column_count; ++i) {
        scrolls[i] = flip_x ? background_scroll[u32(31 - i)] : -int(background_scroll[u32(i)]);
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, scrolls, clip, DRAW_OPAQUE);
}

void draw_foreground(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip_x = screen_flipped_x != 0;
    const bool flip_y = screen_flipped_y != 0;
    for (u32 offset = 0; offset < videoram_size; ++offset) {
        int column = int(offset % 32);
        int sy = (8 * int(offset / 32) - foreground_scroll[u32(column)]) & 0xff;
        if (flip_x) column = 31 - column;
        if (flip_y) sy = 248 - sy;
        const u8 colour = foreground_colours[offset];
        drawgfx(bitmap, Machine->gfx[0], foreground_codes[offset] | (colour & 0x30u) << 4,
                colour & 0x0fu, flip_x, flip_y, 8 * column, sy, clip, DRAW_PEN, 0);
    }
}

// Which 64-sprite bank the high nibble of byte 2 picks.
constexpr u8 sprite_banks[16] = {2, 1, 2, 3, 0, 1, 2, 0, 0, 3, 2, 3, 0, 0, 0, 0};

// Entry 0 is drawn last, on top; sprites stay left of the screen's last 48 columns, which on a
// screen flipped across are its first 48: the area is the mirror of the upright one. The x counter
// is 8 bits, so a sprite past column 240 runs on into the left edge.
void draw_sprites(Bitmap* bitmap) {
    const bool flip_x = screen_flipped_x != 0;
    const bool flip_y = screen_flipped_y != 0;
    const Rectangle area = flip_x ? Rectangle{48, 255, 16, 239} : Rectangle{0, 207, 16, 239};
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const u8 attribute = sprite[2];
                        bool sprite_flip_x = bit(sprite[0], 6);
                        bool sprite_flip_y = bit(sprite[0], 7);
                        int sx = (sprite[3] + 1) & 0xff;
                        int sy = (240 - sprite[1]) & 0xff;
                        if (flip_x) {
                            sprite_flip_x = !sprite_flip_x;
                            sx = (240 - sx) & 0xff;
                        }
                        if (flip_y) {
                            sprite_flip_y = !sprite_flip_y;
                            sy = sprite[1];
                        }
                        const u32 code = (sprite[0] & 0x3fu) | u32(sprite_banks[attribute >> 4])
                                                                   << 6;
                        for (const int x : {sx, sx - 256}) {
                            drawgfx(bitmap, Machine->gfx[1], code, attribute & 0x0fu, sprite_flip_x,
                                    sprite_flip_y, x, sy, &area, DRAW_PEN, 0);
                        }
                    },
                    {.count = 16, .backwards = true});
}

void mermaid_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* const visible = &Machine->visible_area;
    draw_background(bitmap, visible);
    draw_foreground(bitmap, visible);
    draw_sprites(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

template <void (*Write)(u32, u8), void (*WriteSecond)(u32, u8)>
void shared_ay_port_w(u32 offset, u8 data) {
    if (ay_enable[0]) Write(offset, data);
    if (ay_enable[1]) WriteSecond(offset, data);
}

constexpr auto& mermaid_AY8910_write_port_w = shared_ay_port_w<AY8910_data_0_w, AY8910_data_1_w>;
constexpr auto& mermaid_AY8910_control_port_w =
    shared_ay_port_w<AY8910_select_0_w, AY8910_select_1_w>;

void mermaid_flip_screen_x_w(u32, u8 data) { screen_flip_x_set(bit(data, 0)); }
void mermaid_flip_screen_y_w(u32, u8 data) { screen_flip_y_set(bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> mermaid_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
    {0xc800, 0xcbff, HANDLER_RAM, {HANDLER_RAM, &videoram, &videoram_size}},
    {0xd000, 0xd3ff, HANDLER_RAM, {HANDLER_RAM, &foreground_codes}},
    {0xd800, 0xd81f, HANDLER_RAM, {HANDLER_RAM, &background_scroll}},
    {0xd840, 0xd85f, HANDLER_RAM, {HANDLER_RAM, &foreground_scroll}},
    {0xd880, 0xd8bf, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xdc00, 0xdfff, HANDLER_RAM, {HANDLER_RAM, &foreground_colours}},
    {0xe000, 0xe000, in_port_0_r, {}},
    {0xe000, 0xe001, {},          {HANDLER_RAM, &ay_enable}},
    {0xe005, 0xe005, {},          mermaid_flip_screen_x_w},
    {0xe006, 0xe006, {},          mermaid_flip_screen_y_w},
    {0xe007, 0xe007, {},          interrupt_enable_w},
    {0xe800, 0xe800, in_port_1_r, {}},
    {0xe807, 0xe807, {},          HANDLER_NOP},
    {0xf000, 0xf000, in_port_2_r, {}},
    {0xf800, 0xf800, in_port_3_r, {}},
    {0xf802, 0xf802, {},          HANDLER_NOP},
    {0xf806, 0xf806, {},          mermaid_AY8910_write_port_w},
    {0xf807, 0xf807, {},          mermaid_AY8910_control_port_w},
};
// clang-format on

constexpr GraphicsLayout foreground_layout = planar_layout(8, 2);
constexpr GraphicsLayout sprite_layout = planar_layout(16, 2);
constexpr GraphicsLayout background_layout = with_total(planar_layout(8, 1), 256);

constexpr GraphicsDecodeEntry mermaid_graphics[] = {
    {REGION_TYPE_GFX1, 0, &foreground_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &background_layout, 64, 2},
};

constexpr AY8910Interface mermaid_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {25, 25}};

void construct_mermaid(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(mermaid_map).vblank_irq(gen_nmi_pulse);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = mermaid_graphics;
    mdesc_set_palette(md, 65, 68, mermaid_palette_init);
    mdesc_set_video(md, video_start_generic, mermaid_video_update);
    mdesc_add_sound(md, "", mermaid_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// The controls as player 1's lie; where player 2's and the coins lie is not known, and they take
// the same lines, the coins those of the starts.
constexpr auto player(int n) {
    return join(
        joystick_4way(n, {.up = 0x01, .down = 0x08, .left = 0x04, .right = 0x02}, Active::high),
        buttons(n, {0x10}, Active::high));
}

constexpr auto f800_switch(u16 mask, const char* name) { return on_when_low(mask, name); }

// clang-format off
// The switches besides the coinage are known by name but not by their bits: "Cabinet" (Upright,
// Cocktail), "Flip Screen", "Bonus Life" (20000, 30000), "Allow Continue" (Yes by default) and
// "Lives" (3 to 6).
constexpr auto mermaid_ports = join(
    port(unknown_switches<0x3f>(Active::high),
         dip(0xc0, "Coinage", {{0xc0, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                               {0x40, "1 Coin/2 Credits"}, {0x80, "1 Coin/3 Credits"}})),
    port(player(1), active_high(0x20, IPT_START1), active_high(0x40, IPT_START2)),
    port(player(2), active_high(0x20, IPT_COIN1), active_high(0x40, IPT_COIN2)),
    port(f800_switch(0x01, "0xf800 bit 0"), f800_switch(0x02, "0xf800 bit 1"),
         f800_switch(0x04, "0xf800 bit 2"), f800_switch(0x08, "0xf800 bit 3"),
         f800_switch(0x10, "0xf800 bit 4"), f800_switch(0x20, "0xf800 bit 5"),
         f800_switch(0x40, "0xf800 bit 6"), f800_switch(0x80, "0xf800 bit 7")));

constexpr auto mermaid_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    unnamed_series<10>(REGION_TYPE_CPU1, 0x0000, 0x1000),
    rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x40),
    rom_series(0, 0x20, {"", ""}),
    rom_image(REGION_TYPE_USER1, "", 0x1000)));
// clang-format on

constexpr GameRecord games[] = {
    {"mermaid", "", "1982", "Mermaid", "Rock-ola", construct_mermaid, mermaid_ports, mermaid_roms,
     ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
};

}  // namespace

extern const GameTable mermaid_games{games};

}  // namespace vesk
