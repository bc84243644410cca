// The Fire Battle and Clash Road board: two Z80 that share RAM, two layers of 16 x 16 tiles that
// scroll together, 64 sprites, a fixed layer of characters, and Wiping's sound.
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/paired_planes.h"
#include "drivers/nichibutsu/wiping_audio.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> clshroad_vram_0;  // both backgrounds: for each row, 64 bytes of layer B, then of A
MappedRam<u8> clshroad_vram_1;  // the foreground's codes, then its attributes
// Bytes 0 and 1 are the horizontal scroll, low byte first, which both backgrounds use.
MappedRam<u8> clshroad_vregs;

// The backmost layer. It is opaque and drawn first, so it covers what the last frame left in the
// bitmap.
Tilemap* layer_a;
Tilemap* layer_b;
Tilemap* foreground;

constexpr GraphicsLayout tile_layout = paired_plane_layout(16, 4);
constexpr GraphicsLayout firebatl_character_layout = paired_plane_layout(8, 2);
constexpr GraphicsLayout clshroad_character_layout = paired_plane_layout(8, 4);

// The characters' 64 codes of 4 pens take entries 512 to 767, the part of the colour table that
// firebatl_palette_init fills from the lookup PROMs.
constexpr GraphicsDecodeEntry firebatl_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 16, 16},
    {REGION_TYPE_GFX3, 0, &firebatl_character_layout, 512, 64},
};

constexpr GraphicsDecodeEntry clshroad_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &clshroad_character_layout, 0, 16},
};

void firebatl_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[0x100 + i], prom[0x200 + i]));
        // The last two PROMs each supply a nibble of the colour number: 2 and 5 give colour 0x25.
        colortable[512 + i] = bits(prom[0x300 + i], 0, 4) << 4 | bits(prom[0x400 + i], 0, 4);
    }
}

template <u32 RowStart>
void background_tile(u32 index) {
    // A row takes 128 bytes and a tile two. In layer A, tile 33 is row 1, column 1, so its code is
    // at 128 + 64 + 2 = 194 and its attributes at 195.
    const u32 code = index / 32 * 128 + RowStart + index % 32 * 2;
    tile_info_set(1, clshroad_vram_0[code], bits(clshroad_vram_0[code + 1], 0, 4));
}

void firebatl_foreground_tile(u32 index) {
    tile_info_set(2, clshroad_vram_1[index], bits(clshroad_vram_1[index + 0x400], 0, 6));
}

void clshroad_foreground_tile(u32 index) {
    const u8 attributes = clshroad_vram_1[index + 0x400];
    // The upper half of the attributes extends the code to 12 bits: 0x35 with 0x12 gives code
    // 0x312 in colour 5.
    tile_info_set(2, make_word(attributes >> 4, clshroad_vram_1[index]), bits(attributes, 0, 4));
}

// The two columns at each end take the memory of the rows that are never seen.
u32 clshroad_fg_mapper(u32 col, u32 row, u32, u32) {
    if (col < 2) return 32 * (col + 30) + row;
    if (col > 33) return 32 * (col - 34) + row;
    return row < 2 || row >= 30 ? 0 : 32 * row + col - 2;
}

// The two games differ only in how the foreground is read and what is transparent in it. Clash
// Road leaves out pen 0, while Fire Battle goes by the colour behind the pen, 15. Returns false if
// a tilemap could not be made.
bool start_layers(tile_info_callback foreground_tile, u32 foreground_type, u32 clear_pen) {
    layer_a =
        tilemap_new(background_tile<64>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 16);
    layer_b = tilemap_new(background_tile<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 16);
    foreground = tilemap_new(foreground_tile, clshroad_fg_mapper, foreground_type, 8, 8, 36, 32);
    if (!layer_a || !layer_b || !foreground) return false;

    for (Tilemap* layer : {layer_a, layer_b}) tilemap_set_xscroll_offset(layer, -48, -181);
    tilemap_set_clear_pen(layer_b, 0);
    tilemap_set_clear_pen(foreground, clear_pen);
    return true;
}

bool firebatl_video_start() {
    return start_layers(firebatl_foreground_tile, TILEMAP_TYPE_COLOR, 15);
}
bool clshroad_video_start() { return start_layers(clshroad_foreground_tile, TILEMAP_TYPE_PEN, 0); }

void clshroad_vram_0_w(u32 offset, u8 data) {
    // An unchanged byte returns early, which saves redrawing a tile when the program writes the
    // same data again.
    if (std::exchange(clshroad_vram_0[offset], data) == data) return;
    // This undoes background_tile. Offset 194 has bit 6 set, so it is in layer A, and gives 1 * 32
    // + 1 = tile 33. Bit 0 is ignored, so the attribute byte at 195 marks the same tile.
    tilemap_dirty_tile(bit(offset, 6) ? layer_a : layer_b, offset / 128 * 32 + bits(offset, 1, 5));
}

// Codes and attributes are 0x400 apart, and the mask 0x3ff brings both to the same cell: a write
// to 0x412 marks cell 0x12.
constexpr auto& clshroad_vram_1_w = tile_ram_w<clshroad_vram_1, foreground, 0, 0x3ff>;

void clshroad_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u8, 8> sprite) {
    // One flag serves both axes, because clshroad_flipscreen_w sets them together. Sprites have no
    // flip bits of their own here.
    const bool flip = screen_flipped_x;
    // Bytes 2 and 3 make the code, so 3 and 5 give 3 * 64 + 5 = 197. The position in bytes 5 and 6
    // may go below zero once 37 is taken off, which lets a sprite slide out at the left: 30 gives
    // -7.
    drawgfx(bitmap, Machine->gfx[0], sprite[2] << 6 | bits(sprite[3], 0, 6), bits(sprite[7], 0, 4),
            flip, flip, load_le<u16>(&sprite[5]) - 37, flip ? sprite[1] : 240 - sprite[1], clip,
            DRAW_PEN, 0);
}

void clshroad_video_update(Bitmap* bitmap, const Rectangle* clip) {
    for (Tilemap* layer : {layer_a, layer_b}) {
        // Registers 0x20 and 0x01 make 0x0120, a scroll of 288. Both layers get the same value, so
        // they stay aligned.
        tilemap_set_row_xscroll(layer, 0, make_word(clshroad_vregs[1], clshroad_vregs[0]));
        tilemap_render(bitmap, clip, layer);
    }
    // The sprites go over both backgrounds but under the foreground. Within the list, later ones
    // cover earlier ones.
    walk_sprites<8>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) { draw_sprite(bitmap, clip, sprite); });
    tilemap_render(bitmap, clip, foreground);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int clshroad_clock = 3'000'000;

// Mapped at 0x9600 for both CPUs, this is the only memory the audio program can read besides its
// ROM, so the main CPU's requests for sound have to come through here.
MappedRam<u8> clshroad_sharedram;

void machine_init_clshroad() { screen_flip_set(false); }

// The address picks one bit of every port, and the multiplexers invert it.
u8 clshroad_input_r(u32 offset) {
    u8 result = 0;
    // Offset 6 gathers bit 6 of the four ports: coin 1 in bit 0, start 1 in bit 1 and two switches
    // above. Inputs are active low, so a pressed coin switch reads 0 and reaches the program as 1.
    for (int port = 0; port < 4; ++port) result |= !bit(input_port_read(port), offset) << port;
    return result;
}

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x95ff, HANDLER_RAM,      HANDLER_RAM},
    {0x9600, 0x97ff, HANDLER_RAM,      {HANDLER_RAM, &clshroad_sharedram}},
    {0x9800, 0x9dff, HANDLER_RAM,      HANDLER_RAM},
    {0x9e00, 0x9fff, HANDLER_RAM,      {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa001, 0xa001, {},               HANDLER_NOP},
    {0xa004, 0xa004, {},               clshroad_flipscreen_w},
    {0xa100, 0xa107, clshroad_input_r, {}},
    {0xa800, 0xafff, HANDLER_RAM,      {clshroad_vram_1_w, &clshroad_vram_1}},
    {0xb000, 0xb003, {},               {HANDLER_RAM, &clshroad_vregs}},
    {0xc000, 0xc7ff, HANDLER_RAM,      {clshroad_vram_0_w, &clshroad_vram_0}},
};

// Both programs see the shared RAM at the same addresses, and writes from 0x4000 to 0x7fff go to
// the sound hardware.
constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,                      HANDLER_ROM},
    {0x4000, 0x7fff, {},                               {wiping_sound_w, &wiping_soundregs}},
    {0x9600, 0x97ff, shared_ram_r<clshroad_sharedram>, shared_ram_w<clshroad_sharedram>},
    {0xa003, 0xa003, {},                               HANDLER_NOP},
};
// clang-format on

// How Clash Road makes its colours is not known, so they stay as the palette starts out.
void construct_clshroad(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, clshroad_clock)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, clshroad_clock)
        ->memory(audio_map)
        .vblank_irq(gen_irq0_hold);
    md.machine_reset_fn = machine_init_clshroad;

    mdesc_set_timing(md, 60, 0);
    // The width is 36 columns of 8 pixels, the 32 that lie in memory by rows and the two extra at
    // each end.
    mdesc_set_screen(md, 288, 256, {0, 287, 16, 239});
    md.gfx_decode_list = clshroad_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, clshroad_video_start, clshroad_video_update);

    mdesc_add_sound(md, "", wiping_sound);
}

void construct_firebatl(MachineDescription& md) {
    // The Clash Road board is built first and then altered, since construct_clshroad sets the same
    // fields. Maps, interrupts, sound and the update function stay as they are.
    construct_clshroad(md);
    md.gfx_decode_list = firebatl_graphics;
    mdesc_set_palette(md, 512, 768, firebatl_palette_init);
    md.video_start_fn = firebatl_video_start;
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto clshroad_player(int player) {
    // Fills bits 0 to 5, and each port adds its own bits 6 and 7.
    return join(joystick_8way(player, {0x01, 0x02, 0x04, 0x08}), buttons(player, {0x10, 0x20}));
}

// The order of these ports is the order of the bits that clshroad_input_r returns: player 1 in bit
// 0, player 2 in bit 1 and the switches in bits 2 and 3.
constexpr auto clshroad_ports = join(
    port(clshroad_player(1), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_UNKNOWN)),
    port(clshroad_player(2), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(unknown_settings<0x03>("Coinage"), unknown_settings<0x04>("Cabinet"),
         unknown_settings<0x18>("Difficulty"), unknown_settings<0x20>("Invulnerability"),
         on_when_low(0x40, "Unknown 1-6"), on_when_low(0x80, "Unknown 1-7")),
    port(on_when_low(0x01, "Unknown 2-0"), on_when_low(0x02, "Unknown 2-1"),
         on_when_low(0x04, "Unknown 2-2"), on_when_low(0x08, "Unknown 2-3"),
         on_when_low(0x10, "Unknown 2-4"), on_when_low(0x20, "Unknown 2-5"),
         on_when_low(0x40, "Unknown 2-6"), on_when_low(0x80, "Unknown 2-7")));

constexpr auto clshroad_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("clashr3.bin", 0x0000, 0x8000),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("clashr2.bin", 0x0000, 0x2000),
    rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x4000, {"clashr6.bin", "clashr5.bin"}),
    rom_region(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x4000, {"clashr9.bin", "clashr8.bin"}),
    rom_region(REGION_TYPE_GFX3, 0x4000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {"clashr7.bin", "clashr4.bin"}),
    rom_region(REGION_TYPE_PROMS, 0xb40),
    rom_load("clashrd.a2",  0x900, 0x100),
    rom_load("clashrd.g4",  0xa00, 0x020),
    rom_load("clashrd.b11", 0xa20, 0x020),
    rom_load("clashrd.g10", 0xa40, 0x100),
    rom_image(REGION_TYPE_SOUND1, "clashr1.bin", 0x2000),
    rom_region(REGION_TYPE_SOUND2, 0x200),
    rom_series(0x000, 0x100, {"clashrd.g8", "clashrd.g7"}));

// Fire Battle's characters have two planes, 16 bytes each, so 0x1000 bytes hold the 256 that its
// 8-bit codes can reach. Of its five PROMs, three hold the colour components and two the
// characters' lookup.
constexpr auto firebatl_roms = with_regions(unnamed(clshroad_roms),
    unnamed_image(REGION_TYPE_GFX3, 0x1000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x500), unnamed_series<5>(REGION_TYPE_PROMS, 0x000, 0x100));

constexpr GameRecord games[] = {
    {"firebatl", "", "1984", "Fire Battle", "Taito",
     construct_firebatl, clshroad_ports, firebatl_roms,
     ORIENT_ROT90 | GAMEFLAG_NOT_WORKING | GAMEFLAG_WRONG_COLORS},
    {"clshroad", "", "1986", "Clash Road", "Woodplace Inc.",
     construct_clshroad, clshroad_ports, clshroad_roms, GAMEFLAG_WRONG_COLORS},
};
// clang-format on

}  // namespace

extern const GameTable clshroad_games{games};

}  // namespace vesk
