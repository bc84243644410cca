// Euro League, a bootleg of World Cup '90: the same two Z80s with their shared RAM and ROM
// windows, but tiles of its own format in sixteen sets chosen by their attributes, single 16x16
// sprites with inverted pixels, and a sound Z80 with two YM2203.
#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tecmo_bank.h"
#include "drivers/tehkan/tehkan_video.h"
#include "drivers/tehkan/wc90.h"

namespace vesk {
namespace {

// Three CPUs meet here through memory and registers. The main CPU writes the three tile layers,
// the scroll registers and the sound command, while the sub CPU fills sprite RAM and the palette;
// the two exchange data through shared_ram. Writes to tile RAM go through handlers tied to a
// layer, and the tile callbacks turn each cell's two bytes into a graphics set, code and colour.
// Scroll writes are merely stored until video_update_wc90b applies them, before it renders layers
// and sprite groups in turn. The index below must match the order in which construct_wc90b adds
// the CPUs.
constexpr int sound_cpu = 2;

// 0x400 bytes at 0xf800 in both CPUs' maps. The main map's row binds this object, and the sub map
// reaches the same bytes through shared_ram_r and shared_ram_w.
MappedRam<u8> shared_ram;
MappedRam<u8> text_ram;  // attributes, then codes 0x800 on
// Foreground and background are laid out like the text: cell n has its attribute at n and its code
// at n + 0x800, as 64 x 32 cells fill exactly 0x800 bytes.
MappedRam<u8> foreground_ram;
MappedRam<u8> background_ram;
// Bound by the sub CPU's map: 0x800 bytes, so 256 entries of eight.
MappedRam<u8> sprite_ram;
Tilemap* text_layer;
Tilemap* foreground_layer;
Tilemap* background_layer;

// The values index video.scroll, which is saved as one array, so reordering them also changes what
// a saved state means.
enum ScrollRegister { foreground_y, foreground_x, background_y, background_x };

struct {
    u8 scroll[4] = {};  // by ScrollRegister
} video;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout char_layout = planar_layout(8, 4);

// 256 tiles whose quarters lie apart: top left, top right 0x1000 on, bottom left 0x800 on,
// bottom right 0x1800 on.
constexpr GraphicsLayout tile_layout{.width = 16,
                                     .height = 16,
                                     .total = 256,
                                     .planes = 4,
                                     .plane_offset = {REGION_FRACTION(0, 4), REGION_FRACTION(1, 4),
                                                      REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
                                     .x_offset = steps(0, 8) + steps(0x1000 * 8, 8),
                                     .y_offset = steps(0, 8, 8) + steps(0x800 * 8, 8, 8),
                                     .element_increment = 64};

// The sprite ROMs hold their planes the other way round: the pen's top bit in the last quarter.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 4096,
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4),
                     REGION_FRACTION(0, 4)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// These count entries of wc90b_gfxdecodeinfo: 0 is the text, 1 to 8 the foreground, 9 to 16 the
// background and 17 the sprites. Adding or moving an entry there means changing them here.
constexpr int first_foreground_set = 1;
constexpr int first_background_set = 9;
constexpr int sprite_set = 17;

// clang-format off
constexpr GraphicsDecodeEntry wc90b_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0x00000, &char_layout,   256, 16},
    {REGION_TYPE_GFX2, 0x00000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x02000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x04000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x06000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x08000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x0a000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x0c000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x0e000, &tile_layout,   512, 16},
    {REGION_TYPE_GFX2, 0x10000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX2, 0x12000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX2, 0x14000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX2, 0x16000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX2, 0x18000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX2, 0x1a000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX2, 0x1c000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX2, 0x1e000, &tile_layout,   768, 16},
    {REGION_TYPE_GFX3, 0x00000, &sprite_layout, 0,   16},
};
// clang-format on

template <MappedRam<u8>& Ram, int FirstSet>
void tile_info(u32 index) {
    const u8 attribute = Ram[index];
    // Attribute bits 0, 1 and 3 make a set number from 0 to 7; bit 2 takes no part. With 0x5b, 3 +
    // 4 gives 7, so the foreground uses set 8 and the background set 16, both in colour 5.
    const int set = FirstSet + int((attribute & 3u) + (attribute >> 1 & 4u));
    tile_info_set(set, Ram[index + 0x800], attribute >> 4);
}

// A character set is larger than a byte can number, so the attribute's low three bits extend the
// code to 0 to 2047. Attribute 0x93 with code 0x41 gives character 0x341 in colour 9.
void text_tile_info(u32 index) {
    const u8 attribute = text_ram[index];
    tile_info_set(0, text_ram[index + 0x800] + ((attribute & 7u) << 8), attribute >> 4);
}

// Fails if one of the layers cannot be created. Pen 15 is the see-through pen of the foreground
// and text; the background is opaque and needs none, being drawn first.
bool video_start_wc90b() {
    start_state("wc90b", video, video.scroll);
    background_layer = tilemap_new(tile_info<background_ram, first_background_set>,
                                   tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 32);
    foreground_layer = tilemap_new(tile_info<foreground_ram, first_foreground_set>,
                                   tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 32);
    text_layer = tilemap_new(text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!background_layer || !foreground_layer || !text_layer) return false;
    tilemap_set_clear_pen(foreground_layer, 15);
    tilemap_set_clear_pen(text_layer, 15);
    return true;
}

// The attribute at n and the code at n + 0x800 both affect cell n, so a write to either half has
// to refresh the same tile. The layer pointers are still null at compile time, so the templates
// bind to the variables, not to their values.
constexpr auto& wc90b_bgvideoram_w = tile_ram_w<background_ram, background_layer, 0, 0x7ff>;
constexpr auto& wc90b_fgvideoram_w = tile_ram_w<foreground_ram, foreground_layer, 0, 0x7ff>;
constexpr auto& wc90b_txvideoram_w = tile_ram_w<text_ram, text_layer, 0, 0x7ff>;

// One instance per register, so the offset is not needed. A write shows when the picture is next
// updated.
template <ScrollRegister Register>
void scroll_w(u32, u8 data) {
    video.scroll[Register] = data;
}

// The x registers count in steps of 8 pixels; the y registers wrap into the layer's lower half
// near the top of the screen.
void apply_scroll(Tilemap* layer, u8 x, u8 y) {
    // The sum runs from 256 to 2296 while the layer is 1024 pixels wide, so this relies on the
    // tilemap wrapping. For x = 10 it is 336.
    tilemap_set_row_xscroll(layer, 0, 8 * x + 256);
    // The layer is 512 lines high, more than a byte can reach: y = 10 becomes 266, y = 16 stays 16
    // and y = 255 becomes 511.
    tilemap_set_col_yscroll(layer, 0, y + (y < 16 || y == 255 ? 256 : 0));
}

// Eight bytes a sprite: flips and the code's low bits; y; x; the code's high bits and the group;
// the colour. The first entry is drawn last, on top.
void draw_group(Bitmap* bitmap, const Rectangle* clip, u32 group) {
    walk_sprites<8>(sprite_ram.span(),
                    [&](auto entry) {
                        if (entry[3] >> 6 != group || entry[1] <= 16) return;
                        // Six low and six high bits reach all 4096 sprites. Bytes 0x87 and 0x45
                        // give 0x21 + 0x140 = 0x161, in group 1, flipped both ways.
                        const u32 code = (entry[0] >> 2) + ((entry[3] & 0x3fu) << 6);
                        // The eight-bit x counter runs on past column 255 to column 0: what a
                        // sprite puts past the right edge shows at the left.
                        for (const int x : {int(entry[2]), entry[2] - 256})
                            drawgfx(bitmap, Machine->gfx[sprite_set], code, entry[4] >> 4,
                                    bit(entry[0], 0), bit(entry[0], 1), x, 240 - entry[1], clip,
                                    DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

// The order of calls is the priority: group 1 lies behind the foreground, group 2 between
// foreground and text, group 3 over everything. Scrolling has to be set before the layers are
// rendered; the text layer has none.
void video_update_wc90b(Bitmap* bitmap, const Rectangle* clip) {
    apply_scroll(background_layer, video.scroll[background_x], video.scroll[background_y]);
    apply_scroll(foreground_layer, video.scroll[foreground_x], video.scroll[foreground_y]);
    tilemap_render(bitmap, clip, background_layer);
    draw_group(bitmap, &Machine->visible_area, 1);
    tilemap_render(bitmap, clip, foreground_layer);
    draw_group(bitmap, &Machine->visible_area, 2);
    tilemap_render(bitmap, clip, text_layer);
    draw_group(bitmap, &Machine->visible_area, 3);
}

// The sprite ROMs hold their pixels inverted.
void init_wc90b() {
    // This has to happen before the sprites are decoded, and once only, since a second pass would
    // undo it. A stored pixel of 0 becomes 15, the pen draw_group leaves transparent. The cast
    // drops the upper bits that ~ sets after promotion to int.
    for (u8& byte : region_bytes(REGION_TYPE_GFX3)) byte = u8(~byte);
}

// --- The board ----------------------------------------------------------------------------------

void wc90b_bankswitch_w(u32, u8 data) { tecmo_bank_select(1, REGION_TYPE_CPU1, data); }
// Each CPU has its own bank number and region, so the two windows at 0xf000 switch independently.
// The number must match the HANDLER_BANK entry in that CPU's map.
void wc90b_bankswitch1_w(u32, u8 data) { tecmo_bank_select(2, REGION_TYPE_CPU2, data); }

constexpr SoundCommand sound_command{.cpu = sound_cpu};
constexpr auto& wc90b_sound_command_w = command_w<sound_command>;

// Only the first YM2203 is given this handler. The Z80 takes an NMI on the edge, so the line must
// be cleared again before another can be seen.
void wc90b_irq_handler(int state) {
    cpu_set_irq_line(sound_cpu, NMI_LINE, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u8> wc90b_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                HANDLER_ROM},
    {0x8076, 0x807d, HANDLER_RAM,                HANDLER_NOP},
    {0x8000, 0x9fff, HANDLER_RAM,                HANDLER_RAM},
    {0xa000, 0xafff, HANDLER_RAM,                {wc90b_fgvideoram_w, &foreground_ram}},
    {0xc000, 0xcfff, HANDLER_RAM,                {wc90b_bgvideoram_w, &background_ram}},
    {0xe000, 0xefff, HANDLER_RAM,                {wc90b_txvideoram_w, &text_ram}},
    {0xf000, 0xf7ff, HANDLER_BANK1,              HANDLER_ROM},
    {0xf800, 0xfbff, HANDLER_RAM,                {HANDLER_RAM, &shared_ram}},
    {0xfc00, 0xfc00, {},                         wc90b_bankswitch_w},
    {0xfd00, 0xfd00, in_port_0_r,                wc90b_sound_command_w},
    {0xfd02, 0xfd02, in_port_1_r,                {}},
    {0xfd04, 0xfd04, {},                         scroll_w<foreground_y>},
    {0xfd06, 0xfd06, in_port_2_r,                scroll_w<foreground_x>},
    {0xfd08, 0xfd08, in_port_3_r,                scroll_w<background_y>},
    {0xfd0a, 0xfd0a, {},                         scroll_w<background_x>},
    {0xfd00, 0xffff, HANDLER_RAM,                {}},
};

// The palette's 0x800 bytes hold 1024 colours of two bytes each, the number construct_wc90b asks
// for.
constexpr MapRow<u8> wc90b_sub_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,                HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM,                HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM,                {HANDLER_RAM, &sprite_ram}},
    {0xd800, 0xdfff, HANDLER_RAM,                {}},
    {0xe000, 0xe7ff, HANDLER_RAM,                {paletteram_xxxxBBBBGGGGRRRR_be_w, &paletteram}},
    {0xe800, 0xefff, HANDLER_ROM,                HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_BANK2,              HANDLER_ROM},
    {0xf800, 0xfbff, shared_ram_r<shared_ram>,   shared_ram_w<shared_ram>},
    {0xfc00, 0xfc00, {},                         wc90b_bankswitch1_w},
};

// Each chip has a select address followed by a data address, so the program picks a register
// before it moves data.
constexpr MapRow<u8> wc90b_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,       HANDLER_ROM},
    {0xe800, 0xe800, YM2203_status_0_r, YM2203_select_0_w},
    {0xe801, 0xe801, YM2203_data_0_r,   YM2203_data_0_w},
    {0xec00, 0xec00, YM2203_status_1_r, YM2203_select_1_w},
    {0xec01, 0xec01, YM2203_data_1_r,   YM2203_data_1_w},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf800, sound_latch_r,     {}},
};
// clang-format on

constexpr YM2203Interface wc90b_ym2203_interface{
    .num = 2,
    .baseclock = 2'000'000,
    .mixing_level = {level_pair(25, 25), level_pair(25, 25)},
    .irq_handler = {wc90b_irq_handler}};

void construct_wc90b(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(wc90b_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_Z80, 6'000'000)->memory(wc90b_sub_map).vblank_irq(gen_irq0_hold);
    // Third to be added, hence sound_cpu is 2. Unlike the other two it gets no vblank interrupt.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(wc90b_sound_map);
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = wc90b_gfxdecodeinfo;
    // Four blocks of 256 colours: sprites from 0, text from 256, foreground from 512 and
    // background from 768.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_wc90b, video_update_wc90b);
    mdesc_add_sound(md, "", wc90b_ym2203_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(number, {0x10, 0x20}),
                active_low(0x40, number == 1 ? IPT_START1 : IPT_START2),
                active_low(0x80, number == 1 ? IPT_COIN1 : IPT_COIN2));
}

// The order sets the port numbers the main map reads: players at 0xfd00 and 0xfd02, switches at
// 0xfd06 and 0xfd08.
constexpr auto input_ports_wc90b =
    join(player(1), player(2),
         wc90_dsw1("Continue Game countdown speed", "Normal (1 sec per number)",
                   "Faster (56/60 per number)"),
         wc90_dsw2("2 Player Game Time"));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto wc90b_roms =
    unnamed(join(wc90_program_roms, rom_image(REGION_TYPE_GFX1, "", 0x10000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x80000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX3, "", 0x80000, REGIONFLAG_DISPOSE)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord games[] = {
    {"wc90b", "wc90", "1989", "Euro League", "bootleg", construct_wc90b, input_ports_wc90b,
     wc90b_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL, init_wc90b},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes this table
// visible to other source files.
extern const GameTable wc90b_games{games};

}  // namespace vesk
