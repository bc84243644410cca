// Tecmo's Solomon's Key board: a Z80 with two layers of 8x8 characters in four bits, an opaque
// background with its own flips and a foreground with a clear pen, 16x16 sprites over both, and a
// second Z80 that drives three AY-3-8910s and takes its commands by NMI.
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sprites.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tehkan_sound.h"
#include "drivers/tehkan/tehkan_video.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> foreground;  // attributes, then codes 0x400 on
// The memory map ties these two to 2K at d000 and 2K at d800: 0x400 attributes, then 0x400 codes,
// one of each for every tile of a 32 x 32 layer.
MappedRam<u8> background;  // the same
// Filled in by video_start_solomon. The write handlers below take the variables themselves as
// template arguments, not their values, so they find the tilemaps once those exist.
Tilemap* foreground_layer;
Tilemap* background_layer;

// At 32 bytes a character a 64K region holds 2048 of them, as many as the eleven-bit codes of
// cell_code can name.
constexpr GraphicsLayout char_layout = nibble_layout(8, 8, LeftNibble::high);
// At 128 bytes a sprite a 64K region holds 512, which matches a nine-bit code.
constexpr GraphicsLayout sprite_layout = planar_layout(16, 4);

// The order here gives the set numbers used below: 0 foreground, 1 background, 2 sprites. Eight
// colours of sixteen pens take 128 palette entries, so the background has 128-255 to itself while
// foreground and sprites share 0-127.
constexpr GraphicsDecodeEntry solomon_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &char_layout, 128, 8},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 8},
};

// Bits 0-2 of the attribute are the code's top bits, bits 4-6 the colour.
u32 cell_code(const MappedRam<u8>& ram, u32 index) {
    // Attribute 0x35 with code byte 0x12 gives 0x12 + (5 << 8) = 0x512, and the callbacks take
    // colour 3 from the same attribute.
    return ram[index + 0x400] + ((ram[index] & 7u) << 8);
}

void foreground_tile(u32 index) {
    tile_info_set(0, cell_code(foreground, index), foreground[index] >> 4 & 7);
}

void background_tile(u32 index) {
    const u8 attribute = background[index];
    // Bits 7 and 3 are the two that code and colour leave free. The background reads them as
    // flips; foreground_tile ignores them.
    tile_info_set(1, cell_code(background, index), attribute >> 4 & 7,
                  tile_flips(bit(attribute, 7), bit(attribute, 3)));
}

bool video_start_solomon() {
    foreground_layer =
        tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    background_layer =
        tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    // Without both tilemaps the start fails here, before the clear pen is set through the pointer.
    if (!foreground_layer || !background_layer) return false;
    // With pen 0 opaque the foreground would hide the background, which is rendered before it.
    tilemap_set_clear_pen(foreground_layer, 0);
    return true;
}

// Codes lie 0x400 above their attributes, so offsets 0x005 and 0x405 both belong to tile 5; the
// mask 0x3ff brings either write to that tile.
constexpr auto& solomon_foreground_w = tile_ram_w<foreground, foreground_layer, 0, 0x3ff>;
constexpr auto& solomon_background_w = tile_ram_w<background, background_layer, 0, 0x3ff>;

// Four bytes a sprite: code, attributes (code bit 8 in bit 4, colour in bits 1-3, flips in bits
// 6 and 7), y counted up from the bottom, x. The first entry is drawn last, on top.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // One flag stands for both axes, since the flip register is a single bit.
    const bool flip = screen_flipped_x;
    // The 0x80 bytes mapped at e000 make 32 entries of four bytes.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        // Attributes 0x56, for example, mean code bit 8 set, colour 3, flipped in
                        // x and not in y.
                        const u8 attributes = sprite[1];
                        int x = sprite[3];
                        int y = 241 - sprite[2];
                        bool flip_x = bit(attributes, 6);
                        bool flip_y = bit(attributes, 7);
                        // On a flipped screen the corner of a 16-pixel sprite moves from p to 240
                        // - p, and 240 - (241 - sprite[2]) comes to sprite[2] - 1. A y byte of 129
                        // gives 112 upright and 128 flipped. The sprite's own flips must turn too,
                        // or it would stand the wrong way round in its new place.
                        if (flip) {
                            // Upright, x runs from 0 to 255 and can spill over on the right;
                            // flipped, it runs from -15 to 240 and can spill over on the left.
                            // That is why the second copy goes 256 columns the other way: byte 250
                            // gives 250 and -6 upright, -10 and 246 flipped.
                            x = 240 - sprite[3];
                            y = sprite[2] - 1;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        // The eight-bit x counter runs on past column 255 to column 0: what a
                        // sprite puts past one side shows at the other.
                        for (const int at : {x, flip ? x + 256 : x - 256})
                            drawgfx(bitmap, Machine->gfx[2],
                                    sprite[0] + ((attributes & 0x10u) << 4), attributes >> 1 & 7,
                                    flip_x, flip_y, at, y, clip, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

void video_update_solomon(Bitmap* bitmap, const Rectangle* clip) {
    // Set before the layers are rendered, so that they turn in the same frame as the sprites,
    // which read the same flag.
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    // The opaque background covers the clip, so the bitmap needs no fill first.
    tilemap_render(bitmap, clip, background_layer);
    tilemap_render(bitmap, clip, foreground_layer);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
// Processor 1 in the command is the sound Z80 because construct_solomon adds it second; the order
// of the two must stay.
constexpr auto& solomon_sh_command_w = command_w<sound_command>;

void solomon_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> solomon_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,  HANDLER_NOP},
    {0xc000, 0xcfff, HANDLER_RAM,  HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM,  {solomon_foreground_w, &foreground}},
    {0xd800, 0xdfff, HANDLER_RAM,  {solomon_background_w, &background}},
    {0xe000, 0xe07f, HANDLER_RAM,  {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe400, 0xe5ff, paletteram_r, {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0xe600, 0xe600, in_port_0_r,  interrupt_enable_w},
    {0xe601, 0xe601, in_port_1_r,  {}},
    {0xe602, 0xe602, in_port_2_r,  {}},
    {0xe604, 0xe604, in_port_3_r,  solomon_flipscreen_w},
    {0xe605, 0xe605, in_port_4_r,  {}},
    {0xe800, 0xe800, {},           solomon_sh_command_w},
    {0xf000, 0xffff, HANDLER_ROM,  HANDLER_NOP},
};

// clang-format on

constexpr AY8910Interface solomon_ay8910_interface = tehkan_sound_ay8910(12);

void construct_solomon(MachineDescription& md) {
    // A Z80 cannot mask an NMI by itself, so the program has interrupt_enable_w at e600 to turn
    // the vblank one on and off.
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(solomon_map).vblank_irq(gen_nmi_pulse, 1);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, tehkan_sound_clock)
        ->memory(tehkan_sound_map<0x3fff>)
        .ports(tehkan_sound_ports)
        .vblank_irq(gen_irq0_hold, 2);
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = solomon_gfxdecodeinfo;
    // 256 colours of two bytes fill the 0x200 bytes of palette RAM at e400.
    mdesc_set_palette(md, 256, 0);
    mdesc_set_video(md, video_start_solomon, video_update_solomon);
    mdesc_add_sound(md, "", solomon_ay8910_interface);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int number) {
    // A pressed switch reads as 1. The first button is on bit 5, the second below it on bit 4.
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01},
                              Active::high),
                buttons(number, {0x20, 0x10}, Active::high), active_high(0xc0, IPT_UNUSED));
}

// A port's number is its place in this list: 0 to 2 are read at e600-e602, 3 and 4 at e604 and
// e605. A port added in between would shift the later ones to the wrong addresses. Leaving aside
// the cabinet switch, whose default comes from its helper, the default settings are the ones with
// their bits at zero.
constexpr auto input_ports_solomon = join(
    player(1), player(2),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2), active_high(0x04, IPT_COIN1),
         active_high(0x08, IPT_COIN2), active_high(0xf0, IPT_UNUSED)),
    port(dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}}), cabinet(0x02, 0x02),
         dip(0x0c, "Lives", {{0x0c, "2"}, {0x00, "3", is_default}, {0x08, "4"}, {0x04, "5"}}),
         dip(0x30, "Coin B",
             {{0x20, "2 Coins/1 Credit"},
              {0x00, "1 Coin/1 Credit", is_default},
              {0x10, "1 Coin/2 Credits"},
              {0x30, "1 Coin/3 Credits"}}),
         dip(0xc0, "Coin A",
             {{0x80, "2 Coins/1 Credit"},
              {0x00, "1 Coin/1 Credit", is_default},
              {0x40, "1 Coin/2 Credits"},
              {0xc0, "1 Coin/3 Credits"}})),
    port(dip(0x03, "Difficulty",
             {{0x02, "Easy"}, {0x00, "Normal", is_default}, {0x01, "Harder"}, {0x03, "Difficult"}}),
         dip(0x0c, "Timer Speed",
             {{0x08, "Slow"}, {0x00, "Normal", is_default}, {0x04, "Faster"}, {0x0c, "Fastest"}}),
         dip(0x10, "Extra", {{0x00, "Normal", is_default}, {0x10, "Difficult"}}),
         dip(0xe0, "Bonus Life",
             {{0x00, "30k 200k 500k", is_default},
              {0x80, "100k 300k 800k"},
              {0x40, "30k 200k"},
              {0xc0, "100k 300k"},
              {0x20, "30k"},
              {0xa0, "100k"},
              {0x60, "200k"},
              {0xe0, "None"}})));

// The main program's second 16K lies in the upper half of its 32K chip.
constexpr auto solomon_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0x4000),
         rom_load("", 0x8000, 0x4000), rom_continue(0x4000, 0x4000), rom_load("", 0xf000, 0x1000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x4000),
         rom_region(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_GFX2, 0x10000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x10000)));

constexpr GameRecord games[] = {
    {"solomon", "", "1986", "Solomon's Key (Japan)", "Tecmo", construct_solomon,
     input_ports_solomon, solomon_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its file unless declared extern, and the unnamed
// namespace would hide it as well. The table stands out here so that the rest of the program can
// link to it.
extern const GameTable solomon_games{games};

}  // namespace vesk
