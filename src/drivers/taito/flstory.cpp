// Taito's FairyLand Story board: a Z80, the sound board of fortyl_audio.cpp, and on FairyLand Story
// a 68705 on the main CPU's link. One layer of tiles is split by pen into a back and a front half,
// with sprites in two groups between them; a tile can also stand in front of everything. The 512
// colours lie in two banks of two byte planes.
#include "drivers/driver.h"
#include "drivers/taito/fortyl_audio.h"
#include "drivers/taito/taito_68705.h"
#include "drivers/taito/taito_sound_nmi.h"

namespace vesk {
namespace {

// Builds the machine records of two related boards, from memory maps and graphics layouts to
// inputs and ROM lists. CPU writes land in the tile, palette and control handlers, which keep
// their state in `board` and mark tiles of `layer` for redrawing. The video update then puts the
// picture together from that layer, the sprite RAM and the column scrolls. The plainer machine is
// constructed first, and the other is made from it by swapping the main CPU's map and adding a
// third CPU. The machine starts chain in the same way and both start the shared sound board.
constexpr int mcu_cpu = 2;

MappedRam<u8> tile_ram;  // 32 x 32 tiles: code, then attributes
MappedRam<u8> flstory_scrlram;

// The palette bytes live here and not in mapped RAM because the 512 addresses at 0xdd00 reach only
// half of these 1024 bytes at a time. The last three fields are decoded from the control byte.
struct {
    u8 palette_low[512]{};
    u8 palette_high[512]{};
    u8 flstory_gfxctrl = 0;
    bool flip = false;
    bool char_bank = false;
    bool palette_bank = false;
} board;

Tilemap* layer = nullptr;

void flstory_machine_start() {
    start_state("flstory", board, board.palette_low, board.palette_high, board.flstory_gfxctrl,
                board.flip, board.char_bank, board.palette_bank);
    fortyl_sound_start();
}

void flstory_mcu_machine_start() {
    flstory_machine_start();
    taito_68705_start(mcu_cpu);
}

// --- Video --------------------------------------------------------------------------------------

// Bit 0 clear flips the screen, bit 4 picks the characters, bit 5 the palette bank the CPU reaches.
void flstory_gfxctrl_w(u32, u8 data) {
    if (data == board.flstory_gfxctrl) return;
    board.flstory_gfxctrl = data;
    board.flip = !bit(data, 0);
    // The old bank must be compared before the next line overwrites it. The bank is part of every
    // tile's code but is not held in tile RAM, so no tile write would mark the layer when it
    // changes.
    if (board.char_bank != bit(data, 4)) tilemap_dirty_all(layer);
    board.char_bank = bit(data, 4);
    board.palette_bank = bit(data, 5);
    screen_flip_set(board.flip);
}

// Bit 8 of the offset is left out here, as it picks the byte plane and not the colour. With the
// second bank on, offset 0x105 gives colour 261, and the callers take its high byte.
u32 palette_index(u32 offset) { return (board.palette_bank ? 256 : 0) + (offset & 0xff); }

u8 flstory_palette_r(u32 offset) {
    const u32 color = palette_index(offset);
    return bit(offset, 8) ? board.palette_high[color] : board.palette_low[color];
}

void flstory_palette_w(u32 offset, u8 data) {
    const u32 color = palette_index(offset);
    (bit(offset, 8) ? board.palette_high : board.palette_low)[color] = data;
    // Either half may be written first: the colour is rebuilt from both stored bytes each time. A
    // low byte of 0x5a with a high byte of 0x03 makes 0x035a, which is blue 3, green 5, red 10.
    palette_set_packed(color, board.palette_high[color] << 8 | board.palette_low[color],
                       "xxxxBBBBGGGGRRRR");
}

void flstory_tile(u32 index) {
    const u8 attributes = tile_ram[2 * index + 1];
    // Attribute bits 6 and 7 become code bits 8 and 9, and the layer starts at character 1024.
    // Code byte 0x12 with attributes 0x40 gives 18 + 256 + 1024 = 1298, or 3346 in the second
    // bank. `draw_front_tiles` repeats this sum and has to stay in step with it.
    const u32 code =
        tile_ram[2 * index] + u32(attributes & 0xc0) * 4 + 1024 + (board.char_bank ? 2048 : 0);
    tile_info_set(0, code, attributes & 15, tile_flips(bit(attributes, 3), bit(attributes, 4)));
}

// Each column of tiles scrolls by its own byte; the video update hands them to the layer.
void flstory_scrlram_w(u32 offset, u8 data) { flstory_scrlram[offset] = data; }

void flstory_videoram_w(u32 offset, u8 data) {
    tile_ram[offset] = data;
    // Two bytes make a tile, so both of them mark the same one: offsets 0x44 and 0x45 are tile 34,
    // the third tile of the second row.
    tilemap_dirty_tile(layer, offset / 2);
}

bool flstory_vh_start() {
    layer = tilemap_new(flstory_tile, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 8, 8, 32, 32);
    if (!layer) return false;
    // The two masks share no bit and together cover all 16 pens, 0 to 13 in one and 14 and 15 in
    // the other, so a pen belongs to just one half of the layer.
    tilemap_set_split_masks(layer, 0, 0x3fff, 0xc000);
    tilemap_set_scroll_col_count(layer, 32);
    return true;
}

// Draws one of the two groups. The first 0x80 bytes of sprite RAM hold 32 sprites of four bytes
// (y, attributes, code, x), and the 32 bytes after them are a drawing list that names a sprite in
// bits 0 to 4 and its group in bit 7. The list is walked from its end, so the entry at 0x80 is
// drawn last and covers the others of its group.
void flstory_draw_sprites(Bitmap* bitmap, const Rectangle* clip, int group) {
    for (u32 i = 0; i < 32; ++i) {
        const u8 entry = spriteram[0x9f - i];
        if (int(bit(entry, 7)) != group) continue;
        const u8* const sprite = &spriteram[(entry & 0x1f) * 4];
        // Attribute bits 4 and 5 become code bits 8 and 9, which reaches 1024 sprites.
        const u32 code = sprite[2] + u32(sprite[1] & 0x30) * 16;
        int x = sprite[3];
        int y = board.flip ? sprite[0] - 1 : 239 - sprite[0];
        if (board.flip) x = 240 - x;
        const bool flip_x = bit(sprite[1], 6) != board.flip;
        const bool flip_y = bit(sprite[1], 7) != board.flip;
        drawgfx(bitmap, Machine->gfx[1], code, sprite[1] & 15, flip_x, flip_y, x, y, clip, DRAW_PEN,
                15);
        // What runs off one side shows at the other: upright past the right edge, at x - 256; on
        // the turned screen past the left edge, at x + 256.
        if (x > 240 || x < 0) {
            // An upright sprite at x 250 shows its first 6 columns on the right, and this second
            // copy at -6 shows the other 10 on the left.
            drawgfx(bitmap, Machine->gfx[1], code, sprite[1] & 15, flip_x, flip_y,
                    x > 240 ? x - 256 : x + 256, y, clip, DRAW_PEN, 15);
        }
    }
}

// Tiles that stand in front of the sprites.
void draw_front_tiles(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 index = 0; index < 0x400; ++index) {
        const u8 attributes = tile_ram[2 * index + 1];
        // The layer has already drawn these tiles too, beneath the second sprite group. They are
        // drawn again here without pen 15, so sprites still show through that pen.
        if (!bit(attributes, 5)) continue;
        const u32 column = index % 32;
        int x = int(column) * 8;
        int y = (int(index / 32) * 8 - flstory_scrlram[column]) & 0xff;
        if (board.flip) {
            x = 248 - x;
            y = 248 - y;
        }
        const u32 code =
            tile_ram[2 * index] + u32(attributes & 0xc0) * 4 + 1024 + (board.char_bank ? 2048 : 0);
        drawgfx(bitmap, Machine->gfx[0], code, attributes & 15, bit(attributes, 3) != board.flip,
                bit(attributes, 4) != board.flip, x, y, clip, DRAW_PEN, 15);
    }
}

void flstory_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    // The scroll write handler only stores its byte, so all 32 columns are handed over before the
    // first render. `draw_front_tiles` reads the same bytes itself and so lines up with the layer.
    for (int column = 0; column < 32; ++column)
        tilemap_set_col_yscroll(layer, column, flstory_scrlram[u32(column)]);
    tilemap_render(bitmap, clip, layer, TILEMAP_BACK);
    flstory_draw_sprites(bitmap, clip, 0);
    tilemap_render(bitmap, clip, layer, TILEMAP_FRONT);
    flstory_draw_sprites(bitmap, clip, 1);
    draw_front_tiles(bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> flstory_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,           HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,           {flstory_videoram_w, &tile_ram}},
    {0xc800, 0xcfff, HANDLER_RAM,           HANDLER_RAM},
    {0xd000, 0xd000, buggychl_mcu_r,        buggychl_mcu_w},
    {0xd001, 0xd002, {},                    HANDLER_NOP},
    {0xd400, 0xd400, fortyl_snd_data_r,     taito_sound_command_w},
    {0xd401, 0xd401, fortyl_snd_flag_r,     {}},
    {0xd403, 0xd403, HANDLER_NOP,           HANDLER_NOP},
    {0xd800, 0xd800, in_port_0_r,           {}},
    {0xd801, 0xd801, in_port_1_r,           {}},
    {0xd802, 0xd802, in_port_2_r,           {}},
    {0xd803, 0xd803, in_port_3_r,           {}},
    {0xd804, 0xd804, in_port_4_r,           {}},
    {0xd805, 0xd805, buggychl_mcu_status_r, {}},
    {0xd806, 0xd806, in_port_5_r,           {}},
    {0xdc00, 0xdc9f, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xdca0, 0xdcbf, HANDLER_RAM,           {flstory_scrlram_w, &flstory_scrlram}},
    {0xdcc0, 0xdcff, HANDLER_RAM,           HANDLER_RAM},
    {0xdd00, 0xdeff, flstory_palette_r,     flstory_palette_w},
    {0xdf03, 0xdf03, {},                    flstory_gfxctrl_w},
    {0xe000, 0xe7ff, HANDLER_RAM,           HANDLER_RAM},
};

// Without the 68705 its addresses reach nothing.
constexpr auto onna34ro_map = amend_map(flstory_map, {
    {0xd000, 0xd000, HANDLER_NOP, HANDLER_NOP},
    {0xd805, 0xd805, HANDLER_NOP, {}},
});
// clang-format on

// Two planes in each half of the region, each row a 16-bit word of both.
constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// A sprite is four consecutive 8 x 8 tiles of 128 bits each: top left, top right (from bit 128),
// bottom left (from bit 256) and bottom right. Sprite n therefore covers the same data as
// characters 4n to 4n + 3.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1) + steps(131, 4, -1) + steps(139, 4, -1),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = 512};

// Characters use colours 0 to 255 and sprites 256 to 511, so the palette bank bit decides whether
// the CPU is writing character or sprite colours. The drawing code picks these entries by
// position.
constexpr GraphicsDecodeEntry flstory_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 256, 16},
};

void construct_onna34ro(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 5'366'500)->memory(onna34ro_map).vblank_irq(gen_irq0_hold);
    construct_fortyl_sound(md);
    md.machine_start_fn = flstory_machine_start;
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = flstory_graphics;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, flstory_vh_start, flstory_vh_update);
}

void construct_flstory(MachineDescription& md) {
    // This has to come first: the lines below look up the CPU it adds and replace its map and the
    // machine start.
    construct_onna34ro(md);
    mdesc_find_cpu(md, "main")->memory(flstory_map);
    // Added after the main and sound CPUs, which makes it number 2, the value of `mcu_cpu`.
    mdesc_add_cpu(md, "mcu", CPU_M68705, 2'000'000)->memory(taito_68705_map);
    md.machine_start_fn = flstory_mcu_machine_start;
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto flstory_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNUSED)),
    player(1), player(2));

// The rows passed in go between the sound CPU's ROM and the graphics. An empty `RomRows<0>` leaves
// the third CPU's region out.
template <typename Mcu>
constexpr auto board_roms(const Mcu& mcu) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0xc000),
                rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0xc000), mcu,
                unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE));
}

constexpr auto flstory_roms = board_roms(unnamed_image(REGION_TYPE_CPU3, 0x800));
constexpr auto onna34ro_roms = board_roms(RomRows<0>{});

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord flstory{
    "flstory",         "",           "198?",
    "FairyLand Story", taito,        construct_flstory,
    flstory_ports,     flstory_roms, ORIENT_ROT180 | GAMEFLAG_IMPERFECT_SOUND};

constexpr GameRecord onna34ro{
    "onna34ro",    "",         "198?", "Onna Sansirou", taito, construct_onna34ro, flstory_ports,
    onna34ro_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    flstory,
    clone_of(flstory, "flstoryj", "FairyLand Story (set 2)"),
    onna34ro,
    clone_of(onna34ro, "onna34ra", "Onna Sansirou (set 2)"),
};

}  // namespace

// A const at namespace scope is local to its source file by default; `extern` makes the table
// visible to others.
extern const GameTable flstory_games{games};

}  // namespace vesk
