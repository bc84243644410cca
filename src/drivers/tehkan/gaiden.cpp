// Tecmo's 68000 board of 1988-1989 (Ninja Gaiden, Tecmo Knight): two 64 x 32 layers of 16x16 tiles
// and a 32 x 32 text layer, all of 16-bit words, and 128 sprites of 8x8 tiles in blocks up to 64
// pixels square that blink and take the four priorities of the 8-bit board; and a Z80 with two
// YM2203 and an OKIM6295.
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tecmo_sprites.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> text_ram;        // attributes, then codes 0x400 on
MappedRam<u16> foreground_ram;  // attributes, then codes 0x800 on
// Laid out like foreground_ram, with 0x800 attribute words and then 0x800 codes, so tile_info
// serves both.
MappedRam<u16> background_ram;
// Eight words an entry. The mapped 0x2000 bytes have room for 512 entries, of which
// gaiden_draw_sprites walks the first 128.
MappedRam<u16> sprite_ram;
Tilemap* text_layer;
Tilemap* foreground_layer;
Tilemap* background_layer;

// Written by scroll_w whenever the 68000 likes, but handed to the layers only in
// video_update_gaiden, so the values standing at that moment hold for the whole frame.
struct {
    u16 text_scroll_x = 0;
    u16 text_scroll_y = 0;
    u16 foreground_scroll_x = 0;
    u16 foreground_scroll_y = 0;
    u16 background_scroll_x = 0;
    u16 background_scroll_y = 0;
} video;

// The position in this table is the set number used elsewhere: 0 text, 1 background, 2 foreground,
// 3 to 6 the sprite blocks. The colour bases 0, 256, 512 and 768 give sprites, text, foreground
// and background a quarter each of the 1024 colours.
constexpr GraphicsDecodeEntry gaiden_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &tecmo_char_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &tecmo_tile_layout, 768, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_tile_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &tecmo_split_blocks[0], 0, 16},
    {REGION_TYPE_GFX4, 0, &tecmo_split_blocks[1], 0, 16},
    {REGION_TYPE_GFX4, 0, &tecmo_split_blocks[2], 0, 16},
    {REGION_TYPE_GFX4, 0, &tecmo_split_blocks[3], 0, 16},
};

// Index of the first of the four GFX4 entries above; it has to follow if an entry is added or
// moved before them.
constexpr int sprite_set = 3;

// The text layer has 32 x 32 = 0x400 cells, hence the codes 0x400 words after the attributes. Bits
// 4-7 of the attribute choose the colour: 0x0030 gives colour 3, counted from the text set's own
// base.
void gaiden_get_tx_tile_info(u32 index) {
    tile_info_set(0, text_ram[index + 0x400] & 0x7ffu, text_ram[index] >> 4 & 15);
}

// RAM and graphics set are template arguments because the tilemap callback receives nothing but
// the cell index. Both layers have 64 x 32 = 0x800 cells, which is where the codes begin; Set also
// decides which colour base applies.
template <MappedRam<u16>& Ram, int Set>
void tile_info(u32 index) {
    tile_info_set(Set, Ram[index + 0x800] & 0xfffu, Ram[index] >> 4 & 15);
}

bool video_start_gaiden() {
    start_state("gaiden", video, video.text_scroll_x, video.text_scroll_y,
                video.foreground_scroll_x, video.foreground_scroll_y, video.background_scroll_x,
                video.background_scroll_y);
    background_layer = tilemap_new(tile_info<background_ram, 1>, tilemap_map_rows, TILEMAP_TYPE_PEN,
                                   16, 16, 64, 32);
    foreground_layer = tilemap_new(tile_info<foreground_ram, 2>, tilemap_map_rows, TILEMAP_TYPE_PEN,
                                   16, 16, 64, 32);
    text_layer =
        tilemap_new(gaiden_get_tx_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // The pointers must be checked before the loop below hands them on; a false return reports
    // that the video could not start.
    if (!background_layer || !foreground_layer || !text_layer) return false;
    // Pen 0 is see-through in the background too, so the colour that video_update_gaiden fills in
    // first shows where no layer has a pixel.
    for (Tilemap* layer : {background_layer, foreground_layer, text_layer}) {
        tilemap_set_clear_pen(layer, 0);
    }
    return true;
}

// The attribute and the code word of a tile mark the same tile.
constexpr auto& gaiden_txvideoram_w = wide_tile_ram_w<text_ram, text_layer, 0, 0x3ff>;
// The mask is the cell count less one: words 0x005 and 0x805 both come down to tile 5. A layer of
// another size needs another mask.
constexpr auto& gaiden_fgvideoram_w = wide_tile_ram_w<foreground_ram, foreground_layer, 0, 0x7ff>;
constexpr auto& gaiden_bgvideoram_w = wide_tile_ram_w<background_ram, background_layer, 0, 0x7ff>;

// Register indexes the list below, so it runs from 0 to 5, even for x and odd for y. The map rows
// rely on this order: the addresses ending in 4 take the odd numbers, those ending in c the even
// ones.
template <u16 Register>
void scroll_w(u32, u16 data, u16 mem_mask) {
    u16* const registers[] = {&video.text_scroll_x,       &video.text_scroll_y,
                              &video.foreground_scroll_x, &video.foreground_scroll_y,
                              &video.background_scroll_x, &video.background_scroll_y};
    // A byte write changes just the half of the register that mem_mask selects; the other half
    // keeps its value.
    combine_data(*registers[Register], data, mem_mask);
}

// One row and one column entry are set, so the layer moves as a whole, without line scrolling.
void apply_scroll(Tilemap* layer, u16 x, u16 y) {
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_col_yscroll(layer, 0, y);
}

// A 9-bit position: values above 255 lie left of or above the screen.
constexpr int signed_position(u16 word) {
    // Bits 9-15 are ignored. 0x1f0 is 496 and becomes -16, a sprite partly off the left or top
    // edge; results span -256 to 255.
    const int value = word & 0x1ff;
    return value > 255 ? value - 512 : value;
}

// Eight words a sprite: flips, enable, blink and priority; the code; size and colour; y; x.
// Entry 0 lies on top, so the list is drawn from it on, each behind those already drawn.
void gaiden_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // The horizontal flag stands for both axes here, as the y positions below are mirrored on it
    // too.
    const bool flip = screen_flipped_x != 0;
    const bool odd_frame = bit(cpu_frame_number(), 0);
    walk_sprites<8>(sprite_ram.span(),
                    [&](auto entry) {
                        const u16 control = entry[0];
                        // Bit 2 enables the entry and bit 5 makes it blink, by skipping it on even
                        // frames: 0x04 shows on every frame, 0x24 on odd ones, 0x20 on none.
                        if (!bit(control, 2) || (bit(control, 5) && !odd_frame)) return;
                        // Two bits give 1, 2, 4 or 8 tiles a side, that is 8 to 64 pixels. Sprites
                        // are square, so this serves as columns and rows.
                        const int size = 1 << (entry[2] & 3);
                        TecmoSprite sprite{.code = entry[1] & 0x7fffu,
                                           .color = entry[2] >> 4 & 15u,
                                           .flip_x = bit(control, 0),
                                           .flip_y = bit(control, 1),
                                           .x = signed_position(entry[4]),
                                           .y = signed_position(entry[3]),
                                           .columns = size,
                                           .rows = size};
                        if (flip) {
                            sprite.flip_x = !sprite.flip_x;
                            sprite.flip_y = !sprite.flip_y;
                            // The position names the left or top edge, so the sprite's own extent
                            // comes off as well: 16 pixels wide at x 16, it lands at 256 - 16 - 16
                            // = 224, as far from the right edge as it was from the left.
                            sprite.x = 256 - sprite.x - 8 * size;
                            sprite.y = 256 - sprite.y - 8 * size;
                            if (sprite.x <= -256) sprite.x += 512;
                            if (sprite.y <= -256) sprite.y += 512;
                        }
                        draw_tecmo_sprite(bitmap, sprite_set, sprite, clip,
                                          tecmo_priority_mask(control >> 6));
                    },
                    {.count = 128});
}

void video_update_gaiden(Bitmap* bitmap, const Rectangle* clip) {
    // All three scrolls go in before any layer is rendered, since rendering uses them.
    apply_scroll(text_layer, video.text_scroll_x, video.text_scroll_y);
    apply_scroll(foreground_layer, video.foreground_scroll_x, video.foreground_scroll_y);
    apply_scroll(background_layer, video.background_scroll_x, video.background_scroll_y);
    // The layers leave their marks in priority_map as they are drawn, so last frame's marks must
    // be gone first.
    bitmap_fill(priority_map, 0, clip);
    // Pen 512 is the first colour of the foreground's quarter of the palette and serves as
    // backdrop.
    bitmap_fill(bitmap, Machine->pens[512], clip);
    // Back to front, each layer with a bit of its own (1, 2, 4), so that the sprites' priority
    // masks can tell the layers apart.
    tilemap_render(bitmap, clip, background_layer, 0, 1);
    tilemap_render(bitmap, clip, foreground_layer, 0, 2);
    tilemap_render(bitmap, clip, text_layer, 0, 4);
    // Last, because the sprites need the marks of all three layers to be in place.
    gaiden_draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

// Either byte lane carries the command; with both, the high byte is latched last and stays.
void gaiden_sound_command_w(u32, u16 data, u16 mem_mask) {
    // A word write of 0x1234 leaves 0x12 in the latch, so the order of these two lines matters.
    if (accessing_low_byte(mem_mask)) sound_latch_write(1, low_byte(data));
    if (accessing_high_byte(mem_mask)) sound_latch_write(1, high_byte(data));
    // Pulsed after the latch is filled, so the command is waiting when the sound CPU's NMI routine
    // reads 0xfc20. A word write still raises just one NMI.
    cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

// The handler takes a byte; lsb_w in the map fits it to the 16-bit bus. Only bit 0 counts.
void gaiden_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// The line follows the YM2203's state instead of being pulsed, so it stays asserted until the chip
// lets go.
void gaiden_irqhandler(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// clang-format off
constexpr MapRow<u16> gaiden_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x060000, 0x063fff, HANDLER_RAM,      HANDLER_RAM},
    {0x070000, 0x070fff, HANDLER_RAM,      {gaiden_txvideoram_w, &text_ram}},
    {0x072000, 0x073fff, HANDLER_RAM,      {gaiden_fgvideoram_w, &foreground_ram}},
    {0x074000, 0x075fff, HANDLER_RAM,      {gaiden_bgvideoram_w, &background_ram}},
    {0x076000, 0x077fff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x078000, 0x0787ff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x078800, 0x079fff, HANDLER_NOP,      HANDLER_NOP},
    {0x07a000, 0x07a001, in_port_0_word_r, {}},
    {0x07a002, 0x07a003, in_port_1_word_r, {}},
    {0x07a004, 0x07a005, in_port_2_word_r, {}},
    {0x07a104, 0x07a105, {},               scroll_w<1>},
    {0x07a10c, 0x07a10d, {},               scroll_w<0>},
    {0x07a204, 0x07a205, {},               scroll_w<3>},
    {0x07a20c, 0x07a20d, {},               scroll_w<2>},
    {0x07a304, 0x07a305, {},               scroll_w<5>},
    {0x07a30c, 0x07a30d, {},               scroll_w<4>},
    {0x07a800, 0x07a801, {},               HANDLER_NOP},
    {0x07a802, 0x07a803, {},               gaiden_sound_command_w},
    {0x07a806, 0x07a807, {},               HANDLER_NOP},
    {0x07a808, 0x07a809, {},               lsb_w<gaiden_flipscreen_w>},
};

// Both YM2203 and the OKIM6295 sit in memory, so this CPU has no port map. The ROM image is
// 0x10000 bytes, but its top 0x2000 lie behind the RAM and the chips.
constexpr MapRow<u8> gaiden_sound_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xf800, 0xf800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xf810, 0xf810, {},                  YM2203_select_0_w},
    {0xf811, 0xf811, {},                  YM2203_data_0_w},
    {0xf820, 0xf820, {},                  YM2203_select_1_w},
    {0xf821, 0xf821, {},                  YM2203_data_1_w},
    {0xfc00, 0xfc00, HANDLER_NOP,         HANDLER_NOP},
    {0xfc20, 0xfc20, sound_latch_r,       {}},
};
// clang-format on

constexpr YM2203Interface gaiden_ym2203_interface{
    .num = 2,
    .baseclock = 4'000'000,
    .mixing_level = {level_pair(15, 60), level_pair(15, 60)},
    .irq_handler = {gaiden_irqhandler}};

// The samples come from the SOUND1 region that gaiden_roms loads.
constexpr OKIM6295Interface gaiden_okim6295_interface{
    .num = 1, .frequency = {7576}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {20}};

// The CPUs are numbered in the order they are added: the sound handlers above address the Z80 as
// CPU 1, so it must stay second.
void construct_gaiden(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(gaiden_map).vblank_irq(gen_irq5_hold);
    // No vblank interrupt here: this CPU is driven by the command NMI and the YM2203's interrupt.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(gaiden_sound_map);
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = gaiden_gfxdecodeinfo;
    // One colour for each word of the 0x800 bytes of palette RAM.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_gaiden, video_update_gaiden);
    mdesc_add_sound(md, "fm", gaiden_ym2203_interface);
    mdesc_add_sound(md, "oki", gaiden_okim6295_interface);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto player(int number, const u16 (&buttons_at)[3]) {
    // Both players share one 16-bit port, player 1 in the low byte and player 2 in the high: up is
    // 0x0008 for one and 0x0800 for the other.
    const int shift = number == 1 ? 0 : 8;
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    // Joined but not wrapped in port(), so that the caller can put two players into a single port.
    return join(
        joystick_8way(number,
                      {.up = at(0x08), .down = at(0x04), .left = at(0x01), .right = at(0x02)}),
        buttons(number, {at(buttons_at[0]), at(buttons_at[1]), at(buttons_at[2])}),
        active_low(at(0x80), IPT_UNUSED));
}

// The masks together cover all 16 bits, the unused ones included.
constexpr auto coins_and_starts = port(
    active_low(0x0001, IPT_START1), active_low(0x0002, IPT_START2), active_low(0x003c, IPT_UNUSED),
    active_low(0x0040, IPT_COIN1), active_low(0x0080, IPT_COIN2), active_low(0xff00, IPT_UNUSED));

// Listed from dearest to cheapest, not by value. Values are those of a bare three-bit field, as
// the table serves two places: setting 3 is 0x000c under Coin B's mask and 0x0060 under Coin A's.
constexpr DipSetting coinage[] = {{0, "5 Coins/1 Credit"},
                                  {4, "4 Coins/1 Credit"},
                                  {2, "3 Coins/1 Credit"},
                                  {1, "2 Coins/1 Credit"},
                                  {7, "1 Coin/1 Credit", is_default},
                                  {3, "1 Coin/2 Credits"},
                                  {5, "1 Coin/3 Credits"},
                                  {6, "1 Coin/4 Credits"}};

// Takes bits 0-11; each game's own port fills in bits 12-15.
constexpr auto common_switches =
    join(dip(0x0001, "Demo Sounds", {{0x0000, "Off"}, {0x0001, "On", is_default}}),
         dip(0x0002, "Flip Screen", {{0x0002, "Off", is_default}, {0x0000, "On"}}),
         dip_field(0x001c, "Coin B", coinage), dip_field(0x00e0, "Coin A", coinage),
         unknown_switches<0x0f00>());

// clang-format off
constexpr auto input_ports_gaiden = join(
    coins_and_starts,
    port(player(1, {0x20, 0x40, 0x10}), player(2, {0x20, 0x40, 0x10})),
    port(common_switches,
         dip(0x3000, "Energy", {{0x0000, "2"}, {0x3000, "3", is_default}, {0x1000, "4"},
                                {0x2000, "5"}}),
         dip(0xc000, "Lives", {{0x0000, "1"}, {0xc000, "2", is_default}, {0x4000, "3"},
                               {0x8000, "4"}})));

// Buttons 2 and 3 trade places against input_ports_gaiden: here 0x10 is the second and 0x40 the
// third.
constexpr auto input_ports_tknight = join(
    coins_and_starts,
    port(player(1, {0x20, 0x10, 0x40}), player(2, {0x20, 0x10, 0x40})),
    port(common_switches, unknown_switches<0x3000>(),
         dip(0xc000, "Lives", {{0x8000, "1"}, {0xc000, "2", is_default}, {0x4000, "3"}})));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto gaiden_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
                 rom_image(REGION_TYPE_CPU2, "", 0x10000),
                 rom_image(REGION_TYPE_GFX1, "", 0x10000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x80000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX3, "", 0x80000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX4, "", 0x100000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord gaiden{"gaiden", "", "1988", "Ninja Gaiden (World)", "Tecmo",
    construct_gaiden, input_ports_gaiden, gaiden_roms, ORIENT_ROT0};
// Same board and ROM layout as gaiden; only the inputs differ.
constexpr GameRecord tknight{"tknight", "", "1989", "Tecmo Knight", "Tecmo",
    construct_gaiden, input_ports_tknight, gaiden_roms, ORIENT_ROT0};

// A clone takes over its parent's record apart from what is given here, such as the year of
// ryukendn.
constexpr GameRecord games[] = {
    gaiden,
    clone_of(gaiden, "shadoww", "Shadow Warriors (US)"),
    clone_of(gaiden, "ryukendn", "Ninja Ryukenden (Japan)", {.year = "1989"}),
    tknight,
    clone_of(tknight, "wildfang", "Wild Fang"),
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its source file by default; extern lets others
// link to it.
extern const GameTable gaiden_games{games};

}  // namespace vesk
