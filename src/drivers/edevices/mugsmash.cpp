// Electronic Devices' Mug Smashers board: a 68000 with two scrolling layers of 16x16 tiles and a
// plain list of 16x16 sprites over them; a Z80 that takes its commands by NMI plays a YM2151 and
// an OKI M6295 in stereo.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Builds the machine description for one game and supplies the callbacks it points to. The 68000's
// writes pass through mugsmash_map into tile RAM, sprite RAM and the scroll state, and
// mugsmash_video_update later turns what they left there into a picture. mugsmash_video_start has
// to succeed first, because it makes the tilemaps that the update and the tile RAM write handlers
// work on. Sound runs one way: mugsmash_reg2_w passes a byte to the Z80, which reads it from the
// latch and drives both sound chips.
constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

// Two words a cell: the attribute (bits 0-3 colour, bit 6 flip x, bit 7 flip y), then the tile.
MappedRam<u16> front_ram;
MappedRam<u16> back_ram;
// Mapped with the plain RAM handler, unlike the tile RAMs: draw_sprites reads the whole list
// afresh at each update, so a write has no tilemap to notify.
MappedRam<u16> sprite_ram;
// Null until mugsmash_video_start sets them.
Tilemap* front;
Tilemap* back;

// The scroll registers, and what each layer was last told: a register takes effect only when its
// partner is written.
struct {
    // As last written: words 0 and 1 are the front layer's x and y, words 2 and 3 the back
    // layer's.
    u16 regs1[4] = {};
    // Word 1 carries the sound command; see mugsmash_reg2_w.
    u16 regs2[4] = {};
    // These four hold the register value plus 4, ready to hand to the tilemap.
    u16 front_x = 0;
    u16 front_y = 0;
    u16 back_x = 0;
    u16 back_y = 0;
} video;

// Both layers draw from graphics set 1 and differ only in FirstColour: the front uses colours 0-15
// and the back 16-31. An attribute of 0x0045 in the back layer gives colour 16 + 5 = 21, flipped
// in x only.
template <MappedRam<u16>& Ram, u32 FirstColour>
void layer_tile(u32 index) {
    const u16 attribute = Ram[2 * index];
    tile_info_set(1, Ram[2 * index + 1], FirstColour + (attribute & 0x0fu),
                  tile_flips(bit(attribute, 6), bit(attribute, 7)));
}

bool mugsmash_video_start() {
    start_state("mugsmash", video, video.regs1, video.regs2, video.front_x, video.front_y,
                video.back_x, video.back_y);
    front =
        tilemap_new(layer_tile<front_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    back = tilemap_new(layer_tile<back_ram, 16>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 32,
                       32);
    // Checked before the clear pen is set, which needs a tilemap to act on. Only the front layer
    // gets a clear pen; the back one is opaque and is drawn first, so it fills the picture behind
    // everything else.
    if (!front || !back) return false;
    tilemap_set_clear_pen(front, 0);
    return true;
}

// The 1 goes with two words a cell: word offsets 10 and 11 are the attribute and the tile of the
// same cell, 5.
constexpr auto& mugsmash_videoram1_w = whole_word_tile_ram_w<front_ram, front, 1>;
constexpr auto& mugsmash_videoram2_w = whole_word_tile_ram_w<back_ram, back, 1>;

// Stores the word, then latches the scroll of the other layer on the same axis. If word 2 is set
// to 0x0010, back_x keeps its old value until word 0 is written, and then becomes 0x0014; that
// same write to word 2 has latched front_x from word 0. The new value must be merged in before the
// switch, and the cast keeps the sum to 16 bits, so 0xfffe becomes 2.
void mugsmash_reg_w(u32 offset, u16 data, u16 mem_mask) {
    u16* const regs = video.regs1;
    combine_data(regs[offset & 3], data, mem_mask);
    switch (offset & 3) {
    case 0: video.back_x = u16(regs[2] + 4); break;
    case 1: video.back_y = u16(regs[3] + 4); break;
    case 2: video.front_x = u16(regs[0] + 4); break;
    case 3: video.front_y = u16(regs[1] + 4); break;
    }
}

// Eight words an entry: x low, then colour, y and x high bits and flip x; the tile's high and low
// bytes; y low. Later entries cover earlier ones.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // The spare attribute bits supply bit 8 of each coordinate: 0x20 << 3 and 0x10 << 4 are both
    // 0x100. With word 0 at 0x30 and an attribute of 0x00a5, x is 0x130, drawn at 304 - 28 = 276,
    // in colour 5 with x flipped. Tile bytes 0x12 and 0x34 make tile 0x1234.
    walk_sprites<8>(sprite_ram.span(), [&](auto sprite) {
        const u16 attribute = sprite[1];
        const int x = (sprite[0] & 0xff) | (attribute & 0x20) << 3;
        const int y = (sprite[4] & 0xff) | (attribute & 0x10) << 4;
        const u32 tile = (sprite[2] & 0xffu) << 8 | (sprite[3] & 0xffu);
        drawgfx(bitmap, Machine->gfx[0], tile, attribute & 0x0fu, bit(attribute, 7), false, x - 28,
                y - 16, clip, DRAW_PEN, 0);
    });
}

// Hands over the latched scrolls, then paints from back to front. The opaque back layer must come
// first, or it would cover the rest.
void mugsmash_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(front, 0, video.front_x);
    tilemap_set_col_yscroll(front, 0, video.front_y);
    tilemap_set_row_xscroll(back, 0, video.back_x);
    tilemap_set_col_yscroll(back, 0, video.back_y);
    tilemap_render(bitmap, clip, back);
    tilemap_render(bitmap, clip, front);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand mugsmash_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// All four words are kept, but only word 1, at 0x140002, signals the Z80: its low byte goes out as
// a command with an NMI pulse, and the Z80 collects it at 0xa000.
void mugsmash_reg2_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(video.regs2[offset & 3], data, mem_mask);
    if ((offset & 3) == 1) command_w<mugsmash_command>(0, low_byte(data));
}

// Follows the chip's interrupt output as a level, on the ordinary interrupt line. Commands arrive
// by NMI instead, so the two do not share a line.
void mugsmash_ym2151_irq(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u16> mugsmash_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080fff, HANDLER_RAM,      {mugsmash_videoram1_w, &front_ram}},
    {0x082000, 0x082fff, HANDLER_RAM,      {mugsmash_videoram2_w, &back_ram}},
    {0x0c0000, 0x0c0007, {},               mugsmash_reg_w},
    {0x100000, 0x1005ff, HANDLER_RAM,      {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x140000, 0x140007, {},               mugsmash_reg2_w},
    {0x180000, 0x180001, in_port_0_word_r, {}},
    {0x180002, 0x180003, in_port_1_word_r, {}},
    {0x180004, 0x180005, in_port_2_word_r, {}},
    {0x180006, 0x180007, in_port_3_word_r, {}},
    {0x1c0000, 0x1cffff, HANDLER_RAM,      HANDLER_RAM},
    {0x200000, 0x203fff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
};

// The YM2151 is reached in two steps: 0x8800 selects a register and 0x8801 writes its data, or
// reads the status.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x8800, 0x8800, {},                  YM2151_select_0_w},
    {0x8801, 0x8801, YM2151_status_0_r,   YM2151_data_0_w},
    {0x9800, 0x9800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xa000, 0xa000, sound_latch_r,       {}},
};
// clang-format on

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{16, 20, 24, 28, 0, 4, 8, 12}.repeated(2, 32),
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// Each plane fills a quarter of the region, at 32 bytes a tile. The left eight pixels of a row are
// one byte and the right eight are the byte 16 further on: row 2 of tile 1 takes bytes 32 + 2 = 34
// and 34 + 16 = 50 from every quarter.
constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// The order gives the set numbers used above: 0 for sprites, 1 for tiles. At 16 pens a colour,
// sprites take palette entries 0-255, the front layer 256-511 and the back layer 512-767.
constexpr GraphicsDecodeEntry mugsmash_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 256, 256},
};

constexpr YM2151Interface mugsmash_ym2151{.num = 1,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {stereo_levels(45, 45)},
                                          .irq_handler = {mugsmash_ym2151_irq}};

constexpr OKIM6295Interface mugsmash_okim6295{
    .num = 1, .frequency = {8500}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {47}};

void construct_mugsmash(MachineDescription& md) {
    // The order of the CPUs matters: sound_cpu is 1 because the Z80 is added second. A CPU put in
    // before it would receive the command NMIs and the YM2151's interrupts instead.
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(mugsmash_map)
        .vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 239});
    md.gfx_decode_list = mugsmash_graphics;
    // One entry for each word of palette RAM: 0x600 bytes at 0x100000 make 768.
    mdesc_set_palette(md, 768);
    mdesc_set_video(md, mugsmash_video_start, mugsmash_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", mugsmash_ym2151);
    mdesc_add_sound(md, "", mugsmash_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player(int n) {
    // Uses bits 0-6 and leaves bit 7 free for the start button that each port adds.
    return join(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20, 0x40}));
}

// clang-format off
constexpr auto mugsmash_ports = join(
    port(player(1), active_low(0x0080, IPT_START1), active_low(0x0100, IPT_COIN1),
         active_low(0x0200, IPT_COIN2), active_low(0x0c00, IPT_UNUSED),
         on_when_low(0x1000, "Color Test"), on_when_low(0x2000, "Draw SF."),
         active_low(0xc000, IPT_UNUSED)),
    port(player(2), active_low(0x0080, IPT_START2), service_mode(0x0100),
         dip(0x0e00, "Coinage", {{0x0c00, "4 Coins/1 Credit"}, {0x0a00, "3 Coins/1 Credit"},
                                 {0x0800, "2 Coins/1 Credit"},
                                 {0x0000, "1 Coin/1 Credit", is_default},
                                 {0x0200, "1 Coin/2 Credits"}, {0x0400, "1 Coin/3 Credits"},
                                 {0x0600, "1 Coin/4 Credits"}, {0x0e00, "Free Play"}}),
         dip(0x1000, "Allow Continue", {{0x1000, "No"}, {0x0000, "Yes", is_default}}),
         on_when_low(0x2000, "Sound Test"), active_low(0xc000, IPT_UNUSED)),
    port(active_low(0x00ff, IPT_UNUSED), on_when_low(0x0100, "Demo Sounds", is_default),
         dip(0x0600, "Lives", {{0x0000, "1"}, {0x0200, "2", is_default}, {0x0400, "3"},
                               {0x0600, "4"}}),
         on_when_low(0x0800, "Unused SW 2-4"),
         dip(0x3000, "Difficulty", {{0x0000, "Very Easy"}, {0x1000, "Easy", is_default},
                                    {0x2000, "Hard"}, {0x3000, "Very Hard"}}),
         active_low(0xc000, IPT_UNUSED)),
    port(active_low(0x00ff, IPT_UNUSED), on_when_low(0x0100, "Draw Objects"),
         on_when_low(0x0200, "Freeze"), active_low(0xfc00, IPT_UNUSED)));

// The sizes given to rom_interleaved are for each image, so a pair covers twice that: two of
// 0x40000 fill the 0x80000 of 68000 code, and three pairs of 0x80000 fill the 0x300000 of sprites.
// The order of the last four images matters, since tile_layout takes one plane from each quarter.
constexpr auto mugsmash_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0, 0x40000, {"mugs_04.bin", "mugs_05.bin"}),
    rom_image(REGION_TYPE_CPU2, "mugs_03.bin", 0x10000),
    rom_region_series(REGION_TYPE_SOUND1, 0x40000, {"mugs_02.bin", "mugs_01.bin"}),
    rom_region(REGION_TYPE_GFX1, 0x300000, REGIONFLAG_DISPOSE),
    rom_interleaved(0x000000, 0x80000, {"mugs_11.bin", "mugs_10.bin"}),
    rom_interleaved(0x100000, 0x80000, {"mugs_09.bin", "mugs_08.bin"}),
    rom_interleaved(0x200000, 0x80000, {"mugs_07.bin", "mugs_06.bin"}),
    rom_region_series(REGION_TYPE_GFX2, 0x200000,
                      {"mugs_12.bin", "mugs_13.bin", "mugs_14.bin", "mugs_15.bin"},
                      REGIONFLAG_DISPOSE));
// clang-format on

constexpr GameRecord games[] = {
    {"mugsmash", "", "1990?", "Mug Smashers", "Electronic Devices (Italy) / 3D Games (England)",
     construct_mugsmash, mugsmash_ports, mugsmash_roms, ORIENT_ROT0},
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so the
// keyword is what lets other files link to this definition.
extern const GameTable mugsmash_games{games};

}  // namespace vesk
