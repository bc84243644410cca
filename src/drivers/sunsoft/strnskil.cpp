// Sun Electronics' two-Z80 boards of Markham and Strength & Skill: a layer of 32 x 32 characters
// whose rows scroll in bands, 40 sprites of 16 x 16, two SN76496s, and colours from three 4-bit
// PROMs through two lookup PROMs. The second CPU shares its RAM with the first; on Markham it
// plays the sound alone, on Strength & Skill it also keeps the sprites.
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 4'000'000;

struct {
    std::array<u8, 2> scroll{};
    u8 scroll_control = 0;  // Strength & Skill: which band of the scroll map, 7 for none
    bool flip = false;
} board;

MappedRam<u8> shared;  // the second CPU's

void board_start() {
    start_state("strnskil", board, board.scroll, board.scroll_control, board.flip);
}

void scroll_w(u32 offset, u8 data) { board.scroll[offset & 1] = data; }
void markham_flip_w(u32, u8 data) { board.flip = bit(data, 0); }

void strnskil_ctrl_w(u32, u8 data) {
    board.scroll_control = data >> 5;
    board.flip = bit(data, 3);
}

// 1 from the frame's VBLANK interrupt until its other one.
u8 strnskil_irq_phase_r(u32) { return cpu_getiloops() != 0 ? 1 : 0; }
u8 ikki_irq_phase_r(u32) { return cpu_getiloops() != 0 ? 2 : 0; }

void ikki_flip_w(u32, u8 data) { board.flip = bit(data, 2); }

// --- Colours and graphics -----------------------------------------------------------------------

// 256 colours, then the sprites' lookup and the characters'.
void palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        palette_set_color(i, u8(17 * (prom[i] & 0x0f)), u8(17 * (prom[0x100 + i] & 0x0f)),
                          u8(17 * (prom[0x200 + i] & 0x0f)));
    }
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = prom[0x300 + i];
}

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 1024,
    .planes = 3,
    .plane_offset = {0, REGION_FRACTION(1, 3), REGION_FRACTION(2, 3)},
    .x_offset = steps(7, 8, -1),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 256,
    .planes = 3,
    .plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0},
    .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &character_layout, 512, 64},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 64},
};

// Ikki's colour 256 marks where no sprite lies; a sprite's pen 7 whose PROM byte is 0xff is it.
constexpr u32 no_sprite = 256;

void ikki_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        palette_set_color(i, u8(17 * (prom[i] & 0x0f)), u8(17 * (prom[0x100 + i] & 0x0f)),
                          u8(17 * (prom[0x200 + i] & 0x0f)));
    }
    palette_set_color(no_sprite, 0, 0, 1);
    for (u32 i = 0; i < 512; ++i) {
        const u8 entry = prom[0x300 + i];
        colortable[i] = i % 8 == 7 && entry == 0xff ? u16(no_sprite) : u16(255 - entry);
    }
    for (u32 i = 512; i < colortable.size(); ++i) colortable[i] = prom[0x300 + i];
}

constexpr GraphicsLayout ikki_character_layout = [] {
    GraphicsLayout layout = character_layout;
    layout.total = 2048;
    return layout;
}();

constexpr GraphicsLayout ikki_sprite_layout{
    .width = 16,
    .height = 32,
    .total = 256,
    .planes = 3,
    .plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0},
    .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
    .y_offset = steps(0, 16, 8) + steps(256, 16, 8),
    .element_increment = 512};

constexpr GraphicsDecodeEntry ikki_graphics[] = {
    {REGION_TYPE_GFX2, 0, &ikki_character_layout, 512, 64},
    {REGION_TYPE_GFX1, 0, &ikki_sprite_layout, 0, 64},
};

// --- The picture --------------------------------------------------------------------------------

// How far a row of characters scrolls: none, or by one of the two registers.
enum class Band { fixed, first, second };

Band markham_band(u32 row) { return row < 4 ? Band::fixed : row < 16 ? Band::first : Band::second; }

Band strnskil_band(u32 row) {
    if (board.scroll_control == 7) return Band::fixed;
    const u8 choice = wrapped(region_bytes(REGION_TYPE_USER1), row | board.scroll_control << 5);
    return choice == 2 ? Band::second : choice == 4 ? Band::first : Band::fixed;
}

// Video RAM runs down the columns: attribute, then code.
template <Band (*BandOf)(u32 row)>
void draw_characters(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 i = 0; i < 1024; ++i) {
        const u8 attribute = videoram[2 * i], code = videoram[2 * i + 1];
        int sx = int(8 * (i >> 5)), sy = int(8 * (i & 31));
        const Band band = BandOf(i & 31);
        if (band != Band::fixed) {
            sx = (sx - board.scroll[band == Band::first ? 0 : 1] - 1) & 0xff;
        }
        if (board.flip) sx = 248 - sx, sy = 248 - sy;
        drawgfx(bitmap, Machine->gfx[0], (attribute & 0x60) << 3 | code,
                (attribute & 0x1f) | (attribute & 0x80) >> 2, board.flip, board.flip, sx, sy, clip,
                DRAW_OPAQUE);
    }
}

// The 40 entries from 0x60 on: y, code, colour, x.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> entries(spriteram + 0x60, 0xa0);
    walk_sprites<4>(entries, [&](auto sprite) {
        int x = board.flip ? (-sprite[3] - 16) & 0xff : (sprite[3] - 2) & 0xff;
        if (x >= 249) x -= 256;
        const int y = board.flip ? sprite[0] : 240 - sprite[0];
        drawgfx(bitmap, Machine->gfx[1], sprite[1], sprite[2] & 0x3f, board.flip, board.flip, x, y,
                clip, DRAW_COLOR, 0);
    });
}

template <Band (*BandOf)(u32 row)>
void video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_characters<BandOf>(bitmap, clip);
    draw_sprites(bitmap, clip);
}

// Ikki's columns each scroll or not as the column map says: 2 scrolls, 0 and 13 stand in
// front of the sprites.
void draw_ikki_characters(Bitmap* bitmap, const Rectangle* clip, bool front_only) {
    const std::span<const u8> column_map = region_bytes(REGION_TYPE_USER1);
    for (u32 i = 0; i < 1024; ++i) {
        const u8 kind = wrapped(column_map, i >> 5);
        if (front_only && kind != 0 && kind != 13) continue;
        const u8 attribute = videoram[2 * i], code = videoram[2 * i + 1];
        int sx = int(8 * (i >> 5)), sy = int(8 * (i & 31));
        if (!front_only && kind == 2) {
            sx -= board.scroll[1];
            if (sx < 0) sx += 176;
            sy = (sy - board.scroll[0] - 1) & 0xff;
        }
        if (board.flip) sx = 248 - sx, sy = 248 - sy;
        drawgfx(bitmap, Machine->gfx[0], (attribute >> 5) << 8 | code,
                (attribute & 0x1f) | (attribute & 0x80) >> 2, board.flip, board.flip, sx, sy, clip,
                DRAW_OPAQUE);
    }
}

// All 512 entries, drawn apart and laid over the characters where any sprite lies.
void ikki_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // A scrolled column that the map leaves beside unscrolled ones moves off its place, and a
    // scroll past its 176 pixels moves it off the screen: what no column covers shows pen 0,
    // never what an earlier frame left there.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_ikki_characters(bitmap, clip, false);
    bitmap_fill(generic_bitmap, Machine->pens[no_sprite], clip);
    walk_sprites<4>(std::span<const u8>(spriteram, spriteram_size), [&](auto sprite) {
        int x = board.flip ? 240 - sprite[3] : sprite[3];
        int y = board.flip ? sprite[0] : 224 - sprite[0];
        if (x >= 249) x -= 256;
        if (y > 240) y -= 256;
        drawgfx(generic_bitmap, Machine->gfx[1], (sprite[1] >> 1) | (sprite[2] & 0x80),
                sprite[2] & 0x3f, false, false, x, y, clip, DRAW_COLOR, 0);
    });
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_COLOR, no_sprite);
    draw_ikki_characters(bitmap, clip, true);
}

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> markham_main_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
    {0xc800, 0xcfff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd000, 0xd7ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xd800, 0xdfff, shared_ram_r<shared>, shared_ram_w<shared>},
    {0xe000, 0xe000, in_port_1_r, {}},
    {0xe001, 0xe001, in_port_0_r, {}},
    {0xe002, 0xe002, in_port_2_r, {}},
    {0xe003, 0xe003, in_port_3_r, {}},
    {0xe004, 0xe004, HANDLER_NOP, {}},
    {0xe005, 0xe005, in_port_4_r, {}},
    {0xe008, 0xe009, {},          HANDLER_NOP},
    {0xe00c, 0xe00d, {},          scroll_w},
    {0xe00e, 0xe00e, {},          markham_flip_w},
};

constexpr MapRow<u8> markham_sub_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {HANDLER_RAM, &shared}},
    {0xc000, 0xc000, {},          SN76496_command_0_w},
    {0xc001, 0xc001, {},          SN76496_command_1_w},
    {0xc002, 0xc003, {},          HANDLER_NOP},
};

constexpr MapRow<u8> strnskil_main_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
    {0xc800, 0xcfff, shared_ram_r<shared>, shared_ram_w<shared>},
    {0xd000, 0xd7ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xd800, 0xd800, strnskil_irq_phase_r, {}},
    {0xd801, 0xd801, in_port_0_r, {}},
    {0xd802, 0xd802, in_port_1_r, {}},
    {0xd803, 0xd803, in_port_4_r, {}},
    {0xd804, 0xd804, in_port_2_r, {}},
    {0xd805, 0xd805, in_port_3_r, {}},
    {0xd808, 0xd808, {},          strnskil_ctrl_w},
    {0xd809, 0xd809, {},          HANDLER_NOP},
    {0xd80a, 0xd80b, {},          scroll_w},
};

constexpr MapRow<u8> strnskil_sub_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc800, 0xcfff, HANDLER_RAM, {HANDLER_RAM, &shared}},
    {0xd801, 0xd801, {},          SN76496_command_0_w},
    {0xd802, 0xd802, {},          SN76496_command_1_w},
};
// clang-format on

constexpr SN76496Interface markham_sn76496{
    .num = 2, .baseclock = {cpu_clock, cpu_clock}, .mixing_level = {75, 75}};
constexpr SN76496Interface strnskil_sn76496{
    .num = 2, .baseclock = {cpu_clock / 2, cpu_clock}, .mixing_level = {75, 75}};

void construct_board(MachineDescription& md, int irqs_per_frame) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)->vblank_irq(gen_irq0_hold, irqs_per_frame);
    mdesc_add_cpu(md, "sub", CPU_Z80, cpu_clock)->vblank_irq(gen_irq0_hold, irqs_per_frame);
    md.machine_start_fn = board_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 256, 1024, palette_init);
}

void construct_markham(MachineDescription& md) {
    construct_board(md, 1);
    md.slices_per_frame = 100;
    mdesc_find_cpu(md, "main")->memory(markham_main_map);
    mdesc_find_cpu(md, "sub")->memory(markham_sub_map);
    mdesc_set_video(md, video_start_generic, video_update<markham_band>);
    mdesc_add_sound(md, "", markham_sn76496);
}

void construct_strnskil(MachineDescription& md) {
    construct_board(md, 2);
    md.slices_per_frame = 100;
    mdesc_find_cpu(md, "main")->memory(strnskil_main_map);
    mdesc_find_cpu(md, "sub")->memory(strnskil_sub_map);
    mdesc_set_video(md, video_start_generic, video_update<strnskil_band>);
    mdesc_add_sound(md, "", strnskil_sn76496);
}

// clang-format off
constexpr MapRow<u8> ikki_main_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
    {0xc800, 0xcfff, shared_ram_r<shared>, shared_ram_w<shared>},
    {0xd000, 0xd7ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xe000, 0xe000, ikki_irq_phase_r, {}},
    {0xe001, 0xe001, in_port_0_r, {}},
    {0xe002, 0xe002, in_port_1_r, {}},
    {0xe003, 0xe003, in_port_4_r, {}},
    {0xe004, 0xe004, in_port_2_r, {}},
    {0xe005, 0xe005, in_port_3_r, {}},
    {0xe008, 0xe008, {},          ikki_flip_w},
    {0xe009, 0xe009, {},          HANDLER_NOP},
    {0xe00a, 0xe00b, {},          scroll_w},
};
// clang-format on

void construct_ikki(MachineDescription& md) {
    construct_board(md, 2);
    mdesc_find_cpu(md, "main")->memory(ikki_main_map);
    mdesc_find_cpu(md, "sub")->memory(strnskil_sub_map);
    md.gfx_decode_list = ikki_graphics;
    mdesc_set_palette(md, 257, 1024, ikki_palette_init);
    mdesc_set_video(md, video_start_generic, ikki_video_update);
    mdesc_add_sound(md, "", strnskil_sn76496);
}

// --- Inputs -------------------------------------------------------------------------------------

// Where the coins, starts and the players' controls lie in their ports is not known: they are
// laid out in the order of their descriptions. The two switch banks are named, but not their
// bits: Markham's "Lives", "Cabinet", "Flip Screen", "Coin1 / Coin2", "Bonus Life", "Demo Sounds"
// and "Freeze"; Strength & Skill's "Demo Sounds", "Flip Screen", "Coin1 / Coin2", "Difficulty" and
// "Freeze"; Pettan Pyuu's "Lives", "Cabinet", "Flip Screen", "Coin1 / Coin2", "Demo Sounds",
// "Bonus Life", "Second Practice" and "Freeze".
constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08},
                              Active::high),
                buttons(player, {0x10, 0x20}, Active::high));
}

template <u16 ServiceMode>
constexpr auto inputs = join(port(unknown_switches<0xff>(Active::high)),
                             port(unknown_switches<0xff>(Active::high)), player_port(1),
                             player_port(2),
                             port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
                                  active_high(0x04, IPT_START1), active_high(0x08, IPT_START2),
                                  service_mode(ServiceMode, Active::high),
                                  active_high(0x80, IPT_SERVICE1)));

// Ikki's names "Lives", "2 Players Game", "Flip Screen", "Coin1 / Coin2", "Demo Sounds",
// "Difficulty" and "Freeze", and no service switch.
constexpr auto ikki_inputs = join(
    port(unknown_switches<0xff>(Active::high)), port(unknown_switches<0xff>(Active::high)),
    player_port(1), player_port(2),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2), active_high(0x80, IPT_SERVICE1)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto colour_proms =
    join(rom_region(REGION_TYPE_PROMS, 0x700), unnamed_series<3>(REGION_TYPE_PROMS, 0x000, 0x100),
         unnamed_series<2>(REGION_TYPE_PROMS, 0x300, 0x200, 4));

constexpr auto graphics_roms =
    join(rom_image(REGION_TYPE_GFX1, "gfx1.bin", 0x6000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "gfx2.bin", 0x6000, REGIONFLAG_DISPOSE));

constexpr auto markham_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0x6000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x6000), graphics_roms,
         colour_proms);

// The first 16 KB ROM of the main program lies in two halves, at 0x0000 and at 0x8000.
constexpr auto strnskil_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1-1.bin", 0x0000, 0x2000),
         rom_continue(0x8000, 0x2000), rom_load("cpu1-2.bin", 0x2000, 0x6000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x6000), graphics_roms,
         colour_proms, rom_image(REGION_TYPE_USER1, "user1.bin", 0x100));

constexpr auto ikki_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1-1.bin", 0x0000, 0x2000),
         rom_continue(0x8000, 0x2000), rom_load("cpu1-2.bin", 0x2000, 0x6000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x6000),
         rom_image(REGION_TYPE_GFX1, "gfx1.bin", 0xc000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "gfx2.bin", 0xc000, REGIONFLAG_DISPOSE), colour_proms,
         rom_image(REGION_TYPE_USER1, "user1.bin", 0x200));

constexpr GameRecord strnskil{
    "strnskil",         "",           "1984",        "Strength & Skill", "Sun Electronics",
    construct_strnskil, inputs<0x20>, strnskil_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    {"markham", "", "1983", "Markham", "Sun Electronics", construct_markham, inputs<0x10>,
     markham_roms, ORIENT_ROT0},
    strnskil,
    clone_of(strnskil, "guiness", "The Guiness (Japan)"),
    {"pettanp", "", "1984", "Pettan Pyuu (Japan)", "Sun Electronics", construct_strnskil,
     inputs<0x20>, strnskil_roms, ORIENT_ROT0},
    {"ikki", "", "1985", "Ikki (Japan)", "Sun Electronics", construct_ikki, ikki_inputs, ikki_roms,
     ORIENT_ROT0},
};

}  // namespace

extern const GameTable strnskil_games{games};

}  // namespace vesk
