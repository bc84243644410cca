// Tecmo's World Cup '90 board: a main and a sub Z80 that share 1 KB of RAM and each move a 2 KB
// window through their own ROM; three 64 x 32 tile layers (an opaque background of 16x16 tiles, a
// foreground of them and a text layer of 8x8 characters); sprites of 16x16 tiles in shapes up to
// 64 pixels a side, in three groups between the layers; and a sound Z80 with a YM2608.
#include "drivers/tehkan/wc90.h"

#include "audio/fm/ym2608.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tecmo_bank.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

// This is the sound Z80's place in the order of the mdesc_add_cpu calls in construct_wc90: main is
// 0, sub is 1, sound is 2. Both the sound command and the YM2608 interrupt aim at this number, so
// adding or moving a CPU there means changing it here.
constexpr int sound_cpu = 2;

// The main map binds this block at 0xf800 as plain RAM, while the sub CPU reaches the same bytes
// at the same address through the shared_ram handlers.
MappedRam<u8> shared_ram;
MappedRam<u8> text_ram;  // attributes, then codes 0x800 on
MappedRam<u8> foreground_ram;
MappedRam<u8> background_ram;
MappedRam<u8> sprite_ram;
// The layer pointers are filled in by video_start_wc90. The RAM write handlers below are bound to
// the pointer variables themselves, so they can be named before any layer exists.
Tilemap* text_layer;
Tilemap* foreground_layer;
Tilemap* background_layer;

// The values index video.scroll, so this order must match its first dimension.
enum Layer { text, foreground, background };

struct {
    // For instance, scroll[foreground][0][1] is the high byte of the foreground's x.
    u8 scroll[3][2][2] = {};  // of each layer: x and y, each low and high
} video;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout sprite_layout = tecmo_split_layout(16, 16);

// A set's position in this list is the number used to draw from it: 0 text, 1 foreground, 2
// background, 3 sprites. The colour bases lie 256 apart, 16 colours of 16 pens each, so the four
// sets fill the 1024-entry palette without overlapping.
constexpr GraphicsDecodeEntry wc90_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &tecmo_char_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &tecmo_tile_layout, 512, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_tile_layout, 768, 16},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 0, 16},
};

// Serves both layers of 16x16 tiles, which differ only in their RAM and graphics set. The index
// runs from 0 to 0x7ff, one for each cell of the 64 x 32 map.
template <MappedRam<u8>& Ram, int Set>
void tile_info(u32 index) {
    const u8 attribute = Ram[index];
    // The bank is split: attribute bits 0 and 1 give its low part and bit 3 moves down to become
    // bit 2, while attribute bit 2 is ignored. Attribute 0x5a gives bank 2 + 4 = 6 and colour 5,
    // so code byte 0x34 selects tile 0x634.
    const u32 bank = (attribute & 3u) + (attribute >> 1 & 4u);
    tile_info_set(Set, Ram[index + 0x800] + 256 * bank, attribute >> 4);
}

void text_tile_info(u32 index) {
    // Here the bank is simply attribute bits 0 to 2 and bit 3 is ignored, unlike in tile_info.
    // Attribute 0x5a gives bank 2 and colour 5.
    const u8 attribute = text_ram[index];
    tile_info_set(0, text_ram[index + 0x800] + ((attribute & 7u) << 8), attribute >> 4);
}

bool video_start_wc90() {
    start_state("wc90", video, video.scroll[0], video.scroll[1], video.scroll[2]);
    // The opaque background covers the whole picture, which is why video_update_wc90 draws it
    // first and clears nothing beforehand.
    background_layer = tilemap_new(tile_info<background_ram, 2>, tilemap_map_rows,
                                   TILEMAP_TYPE_OPAQUE, 16, 16, 64, 32);
    foreground_layer = tilemap_new(tile_info<foreground_ram, 1>, tilemap_map_rows, TILEMAP_TYPE_PEN,
                                   16, 16, 64, 32);
    text_layer = tilemap_new(text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!background_layer || !foreground_layer || !text_layer) return false;
    // Pen 0 is see-through in the two upper layers, so that the layers and sprites drawn before
    // them show there.
    tilemap_set_clear_pen(foreground_layer, 0);
    tilemap_set_clear_pen(text_layer, 0);
    return true;
}

// A tile's attribute and code lie 0x800 apart, so the low 11 bits of the offset name the same tile
// for either byte: 0x005 and 0x805 both belong to tile 5.
constexpr auto& wc90_bgvideoram_w = tile_ram_w<background_ram, background_layer, 0, 0x7ff>;
constexpr auto& wc90_fgvideoram_w = tile_ram_w<foreground_ram, foreground_layer, 0, 0x7ff>;
constexpr auto& wc90_txvideoram_w = tile_ram_w<text_ram, text_layer, 0, 0x7ff>;

// Each scroll register byte gets its own instance in wc90_map, so the address passed in is not
// needed. A write only stores the byte; it takes effect when apply_scroll next runs.
template <Layer L, int Axis, int Byte>
void scroll_w(u32, u8 data) {
    video.scroll[L][Axis][Byte] = data;
}

void apply_scroll(Tilemap* tilemap, Layer layer) {
    const auto& scroll = video.scroll[layer];
    // Low byte 0x34 and high byte 0x01 give 52 + 256 = 308 pixels.
    tilemap_set_row_xscroll(tilemap, 0, scroll[0][0] + 256 * scroll[0][1]);
    tilemap_set_col_yscroll(tilemap, 0, scroll[1][0] + 256 * scroll[1][1]);
}

// A shape of tiles w x h with both sides at least 2 is built of 2 x 2 blocks.
u32 tile_offset(int column, int row, int width, int height) {
    // In a strip one of the two coordinates is always 0, so the sum simply counts along the other.
    if (width == 1 || height == 1) return u32(column + row);
    // Within a block the tiles run 0, 1 across the top and 2, 3 below. Blocks follow every 4 tiles
    // across, and a row of blocks holds 2 * width tiles. In a 4 x 4 shape, column 3 of row 2 is 1
    // + 0 + 4 + 8 = tile 13.
    return u32((column & 1) + 2 * (row & 1) + 4 * (column >> 1) + 2 * width * (row >> 1));
}

// The sprite counters are nine bits and run on from 511 to 0, so a tile whose place is near the
// top of the range comes in at the left or top edge of the 256-pixel screen; places from 256 on
// are taken as the ones left of (or above) 0 that they stand for.
int nine_bit_place(int place) {
    // The mask comes first because a tile's offset can carry the sum past 511: 524 becomes 12.
    // Place 500 becomes -12, and 255 stays as it is.
    const int folded = place & 0x1ff;
    return folded >= 256 ? folded - 512 : folded;
}

// Sixteen bytes a sprite: flips, enable and group; the code over bytes 2 and 3; the shape and
// colour; y and x of 9 bits each.
void draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u8, 16> entry) {
    const u32 shape = entry[4] & 15u;
    // The low two bits give the width and the next two the height. A zero in either skips the
    // whole sprite, and it also keeps the shifts below from getting a count of -1.
    if ((shape & 3) == 0 || (shape & 12) == 0) {
        error_log_printf("8 pixel sprite size not supported\n");
        return;
    }
    // Sizes 1, 2 and 3 mean 1, 2 and 4 tiles. Shape 0x0b has width field 3 and height field 2, so
    // it is 4 x 2 tiles, or 64 x 32 pixels.
    const int width = 1 << ((shape & 3) - 1);
    const int height = 1 << ((shape >> 2) - 1);
    // The low two bits of byte 2 are dropped and its upper six form the low part of the code.
    // Bytes 0x14 and 0x02 give 5 + 128 = 133.
    const u32 code = (entry[2] >> 2) + entry[3] * 64u;
    const bool flip_x = bit(entry[0], 0);
    const bool flip_y = bit(entry[0], 1);
    const bool strip = width == 1 || height == 1;
    const int x = make_word(entry[9], entry[8]) & 0x1ff;
    const int y = make_word(entry[7], entry[6]) & 0x1ff;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Mirroring a block shape takes two steps: the tiles are fetched in reverse order
            // here, and drawgfx flips each one's picture. Strips keep their tile order and get
            // only the second step.
            const int from_column = flip_x && !strip ? width - 1 - column : column;
            const int from_row = flip_y && !strip ? height - 1 - row : row;
            // Each tile's place is folded separately, so a sprite can straddle the wrap: at x =
            // 504 the first tile lands at -8 and the next at 8. Pen 0 is left undrawn.
            drawgfx(bitmap, Machine->gfx[3],
                    code + tile_offset(from_column, from_row, width, height), entry[4] >> 4, flip_x,
                    flip_y, nine_bit_place(x + 16 * column), nine_bit_place(y + 16 * row), clip,
                    DRAW_PEN, 0);
        }
    }
}

// In RAM order, so that later entries cover earlier ones.
void draw_group(Bitmap* bitmap, const Rectangle* clip, u32 group) {
    // Bit 2 of byte 0 enables the sprite and the high nibble is its group. Only groups 2, 1 and 0
    // are asked for, so an entry with a higher number stays invisible.
    walk_sprites<16>(sprite_ram.span(), [&](auto entry) {
        if (bit(entry[0], 2) && entry[0] >> 4 == group) draw_sprite(bitmap, clip, entry);
    });
}

// The order of the calls is the priority: group 2 can be hidden by the foreground and text, group
// 1 by the text alone, and group 0 lies on top. Scroll values are handed over first, so all three
// layers are rendered with the current registers.
void video_update_wc90(Bitmap* bitmap, const Rectangle* clip) {
    apply_scroll(background_layer, background);
    apply_scroll(foreground_layer, foreground);
    apply_scroll(text_layer, text);
    tilemap_render(bitmap, clip, background_layer);
    draw_group(bitmap, &Machine->visible_area, 2);
    tilemap_render(bitmap, clip, foreground_layer);
    draw_group(bitmap, &Machine->visible_area, 1);
    tilemap_render(bitmap, clip, text_layer);
    draw_group(bitmap, &Machine->visible_area, 0);
}

// --- The board ----------------------------------------------------------------------------------

void wc90_bankswitch_w(u32, u8 data) { tecmo_bank_select(1, REGION_TYPE_CPU1, data); }
// The window number and ROM region go together: window 2 is the HANDLER_BANK2 row of the sub map,
// as window 1 is HANDLER_BANK1 of the main map. Each CPU selects only its own bank.
void wc90_bankswitch1_w(u32, u8 data) { tecmo_bank_select(2, REGION_TYPE_CPU2, data); }

constexpr SoundCommand sound_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};
constexpr auto& wc90_sound_command_w = command_w<sound_command>;

// The YM2608 drives the ordinary interrupt line as a level, held until the chip releases it.
// Commands from the main CPU arrive on the NMI instead, so the two sources stay apart.
void wc90_irq_handler(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u8> wc90_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_RAM,                HANDLER_RAM},
    {0xa000, 0xafff, HANDLER_RAM,                {wc90_fgvideoram_w, &foreground_ram}},
    {0xb000, 0xbfff, HANDLER_RAM,                HANDLER_RAM},
    {0xc000, 0xcfff, HANDLER_RAM,                {wc90_bgvideoram_w, &background_ram}},
    {0xd000, 0xdfff, HANDLER_RAM,                HANDLER_RAM},
    {0xe000, 0xefff, HANDLER_RAM,                {wc90_txvideoram_w, &text_ram}},
    {0xf000, 0xf7ff, HANDLER_BANK1,              HANDLER_ROM},
    {0xf800, 0xfbff, HANDLER_RAM,                {HANDLER_RAM, &shared_ram}},
    {0xfc00, 0xfc00, in_port_0_r,                {}},
    {0xfc02, 0xfc02, in_port_1_r,                scroll_w<text, 1, 0>},
    {0xfc03, 0xfc03, {},                         scroll_w<text, 1, 1>},
    {0xfc05, 0xfc05, in_port_4_r,                {}},
    {0xfc06, 0xfc06, in_port_2_r,                scroll_w<text, 0, 0>},
    {0xfc07, 0xfc07, in_port_3_r,                scroll_w<text, 0, 1>},
    {0xfc22, 0xfc22, {},                         scroll_w<foreground, 1, 0>},
    {0xfc23, 0xfc23, {},                         scroll_w<foreground, 1, 1>},
    {0xfc26, 0xfc26, {},                         scroll_w<foreground, 0, 0>},
    {0xfc27, 0xfc27, {},                         scroll_w<foreground, 0, 1>},
    {0xfc42, 0xfc42, {},                         scroll_w<background, 1, 0>},
    {0xfc43, 0xfc43, {},                         scroll_w<background, 1, 1>},
    {0xfc46, 0xfc46, {},                         scroll_w<background, 0, 0>},
    {0xfc47, 0xfc47, {},                         scroll_w<background, 0, 1>},
    {0xfcc0, 0xfcc0, {},                         wc90_sound_command_w},
    {0xfcd0, 0xfcd0, {},                         watchdog_kick_w},
    {0xfce0, 0xfce0, {},                         wc90_bankswitch_w},
};

// The sub CPU alone reaches the sprite and palette RAM, while the tile RAM and scroll registers
// are in the main map alone. The 2 KB of palette RAM hold 1024 colours of two bytes, and the 2 KB
// of sprite RAM hold 128 entries of 16 bytes.
constexpr MapRow<u8> wc90_sub_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,                HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM,                HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM,                {HANDLER_RAM, &sprite_ram}},
    {0xd800, 0xdfff, HANDLER_RAM,                HANDLER_RAM},
    {0xe000, 0xe7ff, HANDLER_RAM,                {paletteram_xxxxBBBBRRRRGGGG_be_w, &paletteram}},
    {0xf000, 0xf7ff, HANDLER_BANK2,              HANDLER_ROM},
    {0xf800, 0xfbff, shared_ram_r<shared_ram>,   shared_ram_w<shared_ram>},
    {0xfc00, 0xfc00, {},                         wc90_bankswitch1_w},
    {0xfc01, 0xfc01, {},                         watchdog_kick_w},
};

// The YM2608's registers form two halves, each with a select port followed by its data port. The
// byte sent by the main CPU is read at 0xfc10.
constexpr MapRow<u8> wc90_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xf800, 0xf800, YM2608_status_a_0_r, YM2608_select_a_0_w},
    {0xf801, 0xf801, {},                  YM2608_data_a_0_w},
    {0xf802, 0xf802, YM2608_status_b_0_r, YM2608_select_b_0_w},
    {0xf803, 0xf803, {},                  YM2608_data_b_0_w},
    {0xfc00, 0xfc00, HANDLER_NOP,         {}},
    {0xfc10, 0xfc10, sound_latch_r,       {}},
};
// clang-format on

constexpr YM2608Interface wc90_ym2608_interface{.num = 1,
                                                .baseclock = 8'000'000,
                                                .mixing_level = {50},
                                                .irq_handler = {wc90_irq_handler},
                                                .adpcm_region = {REGION_TYPE_SOUND1},
                                                .fm_mixing_level = {level_pair(50, 50)}};

void construct_wc90(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(wc90_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_Z80, 6'000'000)->memory(wc90_sub_map).vblank_irq(gen_irq0_hold);
    // No vblank interrupt is set for this CPU; it is driven by the command NMI and the YM2608's
    // interrupt.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(wc90_sound_map);
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = wc90_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_wc90, video_update_wc90);
    mdesc_add_sound(md, "", wc90_ym2608_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number) {
    // The two players become ports 0 and 1, which the main CPU reads at 0xfc00 and 0xfc02. Bits 6
    // and 7 are unused and read as 1.
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// clang-format off
constexpr auto input_ports_wc90 = join(
    player(1), player(2),
    wc90_dsw1("Countdown Speed", "Normal", "Fast"),
    wc90_dsw2("2 Players Game Time"),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto wc90_roms =
    unnamed(join(wc90_program_roms, rom_image(REGION_TYPE_GFX1, "", 0x10000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x40000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX3, "", 0x40000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX4, "", 0x80000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord wc90{"wc90", "", "1989", "World Cup '90 (set 1)", "Tecmo",
    construct_wc90, input_ports_wc90, wc90_roms,
    ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_SOUND};

constexpr GameRecord games[] = {
    wc90,
    clone_of(wc90, "wc90a", "World Cup '90 (set 2)"),
    clone_of(wc90, "wc90t", "World Cup '90 (trackball)"),
};
// clang-format on

}  // namespace

extern const GameTable wc90_games{games};

}  // namespace vesk
