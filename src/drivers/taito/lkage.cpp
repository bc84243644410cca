// Taito's Legend of Kage board: a Z80 with a data ROM that it reads through its I/O space, a second
// Z80 with two YM2203 for the sound, and on the original board a 68705 on the main CPU's link.
// Three layers of tiles (background, foreground and text) and 24 sprites; the colours of the
// layers come from rows of palette RAM that one register picks, so the palette is built again for
// every frame.
#include "audio/fm/ym2203.h"
#include "drivers/driver.h"
#include "drivers/taito/taito_68705.h"
#include "drivers/taito/taito_sound_nmi.h"

namespace vesk {
namespace {

// Draws the picture from RAM that the main CPU fills, and assembles the machine for the original
// board and for the bootlegs. Writes to tile RAM pass through lkage_videoram_w, which marks the
// changed tile for redrawing; registers, scroll, palette and sprites are plain RAM that
// lkage_vh_update reads when it draws. The tile callbacks take their banks from video, so the
// update stores those before it renders. construct_lkageb builds the board without the 68705, and
// construct_lkage starts from that and adds it. The CPU numbers here must match the order in which
// the two functions add the CPUs.
constexpr int sound_cpu = 1;
constexpr int mcu_cpu = 2;

MappedRam<u8> palette_ram;
MappedRam<u8> lkage_vreg;  // 0: foreground bank; 1: background bank, palette rows; 2: flips, layers
// Three pairs of x and y, for text, foreground and background in that order.
MappedRam<u8> lkage_scroll;
MappedRam<u8> video_ram;  // text, foreground and background codes, a kilobyte each

// The banks the layers were last drawn with, kept so that lkage_vh_update can tell when a register
// has picked another.
struct {
    bool bg_bank = false;
    bool fg_bank = false;
} video;

Tilemap* text_layer = nullptr;
Tilemap* fg_layer = nullptr;
Tilemap* bg_layer = nullptr;

void lkage_machine_start() { taito_sound_nmi_start(sound_cpu); }

void lkage_mcu_machine_start() {
    lkage_machine_start();
    taito_68705_start(mcu_cpu);
}

// --- Video --------------------------------------------------------------------------------------

void text_tile(u32 index) { tile_info_set(0, video_ram[index], 2); }
void fg_tile(u32 index) {
    // The bank bit selects tiles 0 to 255 or 256 to 511. A code is below 256, so the OR acts as an
    // addition: 0x20 in the upper bank gives 288.
    tile_info_set(0, video_ram[0x400 + index] | (video.fg_bank ? 256 : 0), 1);
}
void bg_tile(u32 index) {
    // The background takes tiles 256 to 511 or 1280 to 1535: code 0x20 gives 288 or 1312.
    tile_info_set(0, video_ram[0x800 + index] + (video.bg_bank ? 1280 : 256), 0);
}

void lkage_videoram_w(u32 offset, u8 data) {
    if (video_ram[offset] == data) return;
    video_ram[offset] = data;
    Tilemap* const layers[] = {text_layer, fg_layer, bg_layer, nullptr};
    // Bits 10 and 11 of the offset choose the layer and the low ten the tile: 0x845 is tile 0x45
    // of the background. The map gives 0xc00 bytes to this handler, so the null fourth entry just
    // keeps the masked index inside the array.
    if (Tilemap* const layer = layers[(offset >> 10) & 3])
        tilemap_dirty_tile(layer, offset & 0x3ff);
}

bool lkage_vh_start() {
    start_state("lkage_video", video, video.bg_bank, video.fg_bank);
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    fg_layer = tilemap_new(fg_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    bg_layer = tilemap_new(bg_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!text_layer || !fg_layer || !bg_layer) return false;
    // Pen 0 lets what lies below show through text and foreground; the background is opaque and
    // needs no clear pen.
    tilemap_set_clear_pen(text_layer, 0);
    tilemap_set_clear_pen(fg_layer, 0);
    tilemap_set_xscroll_offset(text_layer, -9, 15);
    tilemap_set_xscroll_offset(fg_layer, -15, 13);
    tilemap_set_xscroll_offset(bg_layer, -13, 19);
    return true;
}

// A row of sixteen colours, two bytes each: blue and green in the even byte, red in the odd.
void set_colors(u32 first, u32 row, u32 count) {
    // Multiplying by 17 spreads 0 to 15 evenly over 0 to 255. With 0x5a in the even byte and 0x0f
    // in the odd one, red is 255, green 85 and blue 170. A count above 16 runs on into the rows
    // that follow.
    for (u32 i = 0; i < count; ++i) {
        const u8 even = palette_ram[row * 32 + 2 * i];
        const u8 odd = palette_ram[row * 32 + 2 * i + 1];
        palette_set_color(first + i, u8((odd & 15) * 17), u8((even >> 4) * 17),
                          u8((even & 15) * 17));
    }
}

void lkage_draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool flip_x, bool flip_y,
                        int priority) {
    // Goes from sprite 23 down to 0, so that a lower-numbered sprite covers a higher one. The
    // decrement sits in the test because n is unsigned and cannot go below zero.
    for (u32 n = 24; n-- > 0;) {
        const u8* const sprite = &spriteram[n * 4];
        const u8 attributes = sprite[2];
        // lkage_vh_update calls this once for each value of the bit, so a sprite is drawn in one
        // pass and skipped in the other.
        if (int(bit(attributes, 7)) != priority) continue;
        const int height = bit(attributes, 3) ? 2 : 1;
        // The x counter has eight bits: a sprite that runs past the right edge goes on at the
        // left, and is drawn there too.
        const int x = (flip_x ? 234 - sprite[0] : sprite[0] - 23) & 0xff;
        // On a turned screen a sprite's own flip is inverted, so a sprite already flipped comes
        // out unflipped.
        const bool sprite_flip_x = bit(attributes, 0) != flip_x;
        const bool sprite_flip_y = bit(attributes, 1) != flip_y;
        u32 code = u32(bit(attributes, 2)) << 8 | sprite[3];
        // A tall sprite is a pair of codes that differ in bit 0. With code 0x10 the upper half is
        // 0x11 and the lower 0x10; flipped vertically the halves must change places too, so the
        // upper is then 0x10.
        if (height == 2 && !sprite_flip_y) code ^= 1;
        for (int i = 0; i < height; ++i) {
            const int y =
                flip_y ? sprite[1] + 16 * i - 1 : 256 - sprite[1] - 16 * height + 16 * i - 1;
            // An x byte of 10 gives 243 upright, so the sprite is drawn at 243 and at -13, and the
            // clip keeps the visible part of each.
            for (const int left : {x, x - 256}) {
                drawgfx(bitmap, Machine->gfx[1], code ^ u32(i), bits(attributes, 4, 3),
                        sprite_flip_x, sprite_flip_y, left, y, clip, DRAW_PEN, 0);
            }
        }
    }
}

void lkage_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    // Both flip bits work inverted: a zero turns the picture.
    const bool flip_x = !bit(lkage_vreg[2], 0);
    const bool flip_y = !bit(lkage_vreg[2], 1);
    tilemap_set_flip_flags(ALL_TILEMAPS,
                           (flip_x ? TILEMAP_FLIPX : 0) | (flip_y ? TILEMAP_FLIPY : 0));

    const bool bg_bank = bit(lkage_vreg[1], 3);
    const bool fg_bank = bit(lkage_vreg[0], 2);
    const bool all = vh_attribute_changed();  // after a state is loaded
    // A new bank changes the code of every tile in the layer although no byte of tile RAM was
    // written, so the whole layer is marked. The comparison has to come before the new values are
    // stored.
    if (bg_bank != video.bg_bank || all) tilemap_dirty_all(bg_layer);
    if (fg_bank != video.fg_bank || all) tilemap_dirty_all(fg_layer);
    video.bg_bank = bg_bank;
    video.fg_bank = fg_bank;

    // The same four bits move background and foreground together: 0x58 in the register gives 5,
    // hence palette row 0x35 for the background and 0x25 for the foreground, with bit 3 choosing
    // the upper background bank.
    const u32 rows = lkage_vreg[1] >> 4;
    // Sprites use palette rows 0 to 7 as they stand, eight sets of sixteen.
    set_colors(0, 0, 128);
    // Colours 128, 144 and 160 start the sets that bg_tile, fg_tile and text_tile name as 0, 1 and
    // 2; the text's row does not move.
    set_colors(128, 0x30 + rows, 16);
    set_colors(144, 0x20 + rows, 16);
    set_colors(160, 0x11, 16);

    Tilemap* const layers[] = {text_layer, fg_layer, bg_layer};
    for (int layer = 0; layer < 3; ++layer) {
        tilemap_set_scroll_row_count(layers[layer], 1);
        tilemap_set_row_xscroll(layers[layer], 0, lkage_scroll[2 * layer]);
        tilemap_set_scroll_col_count(layers[layer], 1);
        tilemap_set_col_yscroll(layers[layer], 0, lkage_scroll[2 * layer + 1]);
    }

    // The layers and sprites appear when the top four bits are all set. Otherwise the text is
    // drawn alone and opaque, so that it covers whatever the bitmap held before.
    if (lkage_vreg[2] >= 0xf0) {
        // The opaque background comes first and makes a separate fill unnecessary. Sprites with
        // the priority bit set go behind the foreground, the others in front of it, and the text
        // over everything.
        tilemap_render(bitmap, clip, bg_layer);
        lkage_draw_sprites(bitmap, clip, flip_x, flip_y, 1);
        tilemap_render(bitmap, clip, fg_layer);
        lkage_draw_sprites(bitmap, clip, flip_x, flip_y, 0);
        tilemap_render(bitmap, clip, text_layer);
    } else {
        tilemap_render(bitmap, clip, text_layer, TILEMAP_IGNORE_TRANSPARENCY);
    }
}

// --- The board ----------------------------------------------------------------------------------

void lkage_irqhandler(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

u8 lkage_data_rom_r(u32 offset) { return wrapped(region_bytes(REGION_TYPE_USER1), offset); }

// clang-format off
constexpr MapRow<u8> lkage_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM,           HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM,           HANDLER_RAM},
    {0xe800, 0xefff, HANDLER_RAM,           {HANDLER_RAM, &palette_ram}},
    {0xf000, 0xf003, HANDLER_RAM,           {HANDLER_RAM, &lkage_vreg}},
    {0xf060, 0xf060, {},                    taito_sound_command_w},
    {0xf061, 0xf061, {},                    HANDLER_NOP},
    {0xf062, 0xf062, buggychl_mcu_r,        buggychl_mcu_w},
    {0xf080, 0xf080, in_port_0_r,           {}},
    {0xf081, 0xf081, in_port_1_r,           {}},
    {0xf082, 0xf082, in_port_2_r,           {}},
    {0xf083, 0xf083, in_port_3_r,           {}},
    {0xf084, 0xf084, in_port_4_r,           {}},
    {0xf086, 0xf086, in_port_5_r,           {}},
    {0xf087, 0xf087, buggychl_mcu_status_r, {}},
    {0xf0c0, 0xf0c5, HANDLER_RAM,           {HANDLER_RAM, &lkage_scroll}},
    {0xf100, 0xf15f, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf400, 0xffff, HANDLER_RAM,           {lkage_videoram_w, &video_ram}},
};

// The bootlegs have no 68705: what its addresses read is whatever the bus holds.
constexpr auto lkageb_map = amend_map(lkage_map, {
    {0xf062, 0xf062, HANDLER_NOP, HANDLER_NOP},
    {0xf087, 0xf087, HANDLER_NOP, {}},
});

// These ports lie above 0xff, which is why the main CPU is created with 16-bit port addresses.
constexpr MapRow<u8> lkage_io[] = {
    {0x4000, 0x7fff, lkage_data_rom_r, {}},
};

constexpr MapRow<u8> lkage_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9000, 0x9000, YM2203_status_0_r, YM2203_select_0_w},
    {0x9001, 0x9001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xa000, 0xa000, YM2203_status_1_r, YM2203_select_1_w},
    {0xa001, 0xa001, YM2203_data_1_r,   YM2203_data_1_w},
    {0xb000, 0xb000, sound_latch_r,     HANDLER_NOP},
    {0xb001, 0xb001, HANDLER_NOP,       taito_sound_nmi_enable_w},
    {0xb002, 0xb002, {},                taito_sound_nmi_disable_w},
    {0xe000, 0xefff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// Four planes, each a quarter of the region; the pixels of a row from its highest bit.
constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 4), 0, REGION_FRACTION(3, 4), REGION_FRACTION(1, 2)},
    .x_offset = steps(7, 8, -1),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// A sprite is four consecutive 8 x 8 tiles: top left, top right, bottom left, bottom right. The
// right half starts 64 bits on and the lower half 128. A quarter of the 0x10000-byte region holds
// 512 of them, just what the nine-bit code can reach.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 4), 0, REGION_FRACTION(3, 4), REGION_FRACTION(1, 2)},
    .x_offset = steps(7, 8, -1) + steps(64 + 7, 8, -1),
    .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
    .element_increment = 256};

// The same ROM data is decoded twice, as tiles with colours 128 to 175 and as sprites with colours
// 0 to 127.
constexpr GraphicsDecodeEntry lkage_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 128, 3},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 8},
};

// One handler is given for two chips, so the first chip alone drives the sound CPU's interrupt
// line.
constexpr YM2203Interface lkage_ym2203{.num = 2,
                                       .baseclock = 4'000'000,
                                       .mixing_level = {level_pair(15, 40), level_pair(15, 40)},
                                       .irq_handler = {lkage_irqhandler}};

void construct_lkageb(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80 | CPU_FLAG_16BIT_PORTS, 6'000'000)
        ->memory(lkageb_map)
        .ports(lkage_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 6'000'000)->memory(lkage_sound_map);
    md.machine_start_fn = lkage_machine_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = lkage_graphics;
    mdesc_set_palette(md, 176);
    mdesc_set_video(md, lkage_vh_start, lkage_vh_update);

    mdesc_add_sound(md, "ym2203", lkage_ym2203);
}

// The 68705 is added last and so becomes CPU 2. The map and the start function must be replaced
// along with it, since those set by construct_lkageb leave it out.
void construct_lkage(MachineDescription& md) {
    construct_lkageb(md);
    mdesc_find_cpu(md, "main")->memory(lkage_map);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 2'000'000)->memory(taito_68705_map);
    md.machine_start_fn = lkage_mcu_machine_start;
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto lkage_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_TILT), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNUSED)),
    player(1), player(2));

constexpr auto board_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x14000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0xe000),
    unnamed_image(REGION_TYPE_CPU2, 0x10000), unnamed_image(REGION_TYPE_USER1, 0x4000),
    unnamed_image(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0x200));

// The extra region holds the 68705's program; sets that use construct_lkageb have no such CPU and
// take board_roms.
constexpr auto lkage_roms = join(board_roms, unnamed_image(REGION_TYPE_CPU3, 0x800));

constexpr GameRecord lkage{
    "lkage",         "",          "198?",     "Legend of Kage", "Taito Corporation",
    construct_lkage, lkage_ports, lkage_roms, ORIENT_ROT0};

// A clone keeps the fields of lkage that it does not name. The bootlegs change constructor and ROM
// list together, as the two have to agree on whether there is a 68705.
constexpr GameRecord games[] = {
    lkage,
    clone_of(lkage, "lkageb", "Legend of Kage (bootleg set 1)",
             {.manufacturer = "bootleg",
              .construct_fn = construct_lkageb,
              .rom_list = board_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING}),
    clone_of(lkage, "lkageb2", "Legend of Kage (bootleg set 2)",
             {.manufacturer = "bootleg", .construct_fn = construct_lkageb, .rom_list = board_roms}),
    clone_of(lkage, "lkageb3", "Legend of Kage (bootleg set 3)",
             {.manufacturer = "bootleg", .construct_fn = construct_lkageb, .rom_list = board_roms}),
};

}  // namespace

// A const at namespace scope is private to its source file by default; extern makes the table
// visible to the rest of the program.
extern const GameTable lkage_games{games};

}  // namespace vesk
