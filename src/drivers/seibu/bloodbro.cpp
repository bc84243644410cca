// Tad's Blood Bros. board, which Sky Smasher shares with its scroll registers elsewhere: a 68000
// with an opaque 16x16 background, a 16x16 foreground and an 8x8 text layer, sprites of up to 8x8
// tiles that may stand behind the foreground, and the Seibu sound board with its Z80 as the second
// CPU. The bootleg West Story has planar graphics ROMs, sprites of one tile in another format, and
// no link from its 68000 to the sound board.
#include "cpu/m68000/m68000.h"
#include "drivers/common/shown_tiles.h"
#include "drivers/common/sprites.h"
#include "drivers/seibu/seibu_sound.h"
#include "drivers/seibu/seibu_tiles.h"

namespace vesk {
namespace {

MappedRam<u16> bloodbro_back_ram;
MappedRam<u16> bloodbro_fore_ram;
MappedRam<u16> bloodbro_text_ram;
MappedRam<u16> bloodbro_scroll_ram;
MappedRam<u16> sprite_ram;

Tilemap* text_layer = nullptr;

// The layers and sprites of a frame, gathered bottom first and laid from the top down: noise or a
// crowded screen covers each pixel many times over.
ShownTiles shown;

bool bloodbro_video_start() {
    text_layer = tilemap_new(seibu_tile<bloodbro_text_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN,
                             8, 8, 32, 32);
    if (!text_layer) return false;
    tilemap_set_clear_pen(text_layer, 15);
    return true;
}

// A 32x16 layer of 16x16 tiles, 512 by 256 pixels, scrolled round: each tile shows at its place
// less the scroll, and again one layer's width or height before it.
void add_layer(const MappedRam<u16>& ram, int set, int scroll_x, int scroll_y, bool is_opaque,
               ShownTiles::Claim claim) {
    const GraphicsElement* gfx = Machine->gfx[set];
    for (u32 index = 0; index < 32 * 16; ++index) {
        const u16 word = ram[index];
        const int x = (16 * int(index % 32) - scroll_x) & 0x1ff;
        const int y = (16 * int(index / 32) - scroll_y) & 0xff;
        for (const int sx : {x, x - 512}) {
            for (const int sy : {y, y - 256}) {
                shown.add(gfx, word & 0xfffu, word >> 12, false, false, sx, sy, is_opaque, claim);
            }
        }
    }
}

// Nine bits, signed.
int signed_9(u16 word) { return int(word & 0x1ff) - (bit(word, 8) ? 0x200 : 0); }

// A sprite's pixel hides every sprite after it; one that stands behind the foreground gives way to
// the foreground's pixels, where it has them.
void add_sprite_tile(u32 code, u32 color, bool flip_x, bool flip_y, int x, int y, bool behind) {
    shown.add(Machine->gfx[3], code, color, flip_x, flip_y, x, y, false,
              behind ? ShownTiles::Claim::soft : ShownTiles::Claim::hard);
}

// Laid bottom first: the last entry first.
void bloodbro_draw_sprites() {
    walk_sprites<4>(sprite_ram.span(),
                    [&](auto sprite) {
                        const u16 attributes = sprite[0];
                        if (bit(attributes, 15)) return;
                        const bool flip_x = bit(attributes, 13), flip_y = bit(attributes, 14);
                        const int columns = int(bits(attributes, 7, 3)) + 1,
                                  rows = int(bits(attributes, 4, 3)) + 1;
                        const int x = signed_9(sprite[2]), y = signed_9(sprite[3]);
                        const u32 first = sprite[1] & 0x1fffu;
                        // Within the entry, later tiles come first too.
                        for (int j = columns - 1; j >= 0; --j) {
                            const int tx = x + 16 * (flip_x ? columns - 1 - j : j);
                            for (int k = rows - 1; k >= 0; --k) {
                                const int ty = y + 16 * (flip_y ? rows - 1 - k : k);
                                add_sprite_tile(first + u32(j * rows + k), attributes & 0xfu,
                                                flip_x, flip_y, tx, ty, bit(attributes, 11));
                            }
                        }
                    },
                    {.backwards = true});
}

void draw_frame(Bitmap* bitmap, const Rectangle* clip, int scroll[4], void (*add_sprites)()) {
    shown.clear(*clip);
    add_layer(bloodbro_back_ram, 1, scroll[0], scroll[1], ShownTiles::opaque,
              ShownTiles::Claim::hard);
    add_layer(bloodbro_fore_ram, 2, scroll[2], scroll[3], false, ShownTiles::Claim::overrule);
    add_sprites();
    shown.draw(bitmap, palette_black_pen());
    tilemap_render(bitmap, clip, text_layer);
}

// Background x and y, then the foreground's, from four words on.
template <u32 First>
void bloodbro_video_update(Bitmap* bitmap, const Rectangle* clip) {
    int scroll[4];
    for (u32 i = 0; i < 4; ++i) scroll[i] = bloodbro_scroll_ram[First + i];
    draw_frame(bitmap, clip, scroll, bloodbro_draw_sprites);
}

// --- West Story ---------------------------------------------------------------------------------

// One tile an entry, the last three entries' worth of RAM left out; code bits 11 and 12 are
// wired the other way round.
void weststry_draw_sprites() {
    const u32 entries = sprite_ram.count() / 4;
    walk_sprites<4>(sprite_ram.span(),
                    [&](auto sprite) {
                        if (bit(sprite[0], 15)) return;
                        const u16 number = sprite[1];
                        const u32 code = (number & 0x7ffu) | u32(bit(number, 12)) << 11 |
                                         u32(bit(number, 11)) << 12;
                        add_sprite_tile(code, sprite[2] >> 12, bit(sprite[2], 9),
                                        bit(sprite[2], 10), signed_9(sprite[3]),
                                        240 - (sprite[0] & 0xff), bit(sprite[2], 7));
                    },
                    {.count = entries > 2 ? entries - 2 : 0, .backwards = true});
}

void weststry_video_update(Bitmap* bitmap, const Rectangle* clip) {
    int scroll[4]{};
    draw_frame(bitmap, clip, scroll, weststry_draw_sprites);
}

void weststry_init() {
    for (u8& byte : region_bytes(REGION_TYPE_GFX3)) byte = u8(~byte);
}

constexpr auto& bloodbro_text_layer_w = wide_tile_ram_w<bloodbro_text_ram, text_layer>;

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> common_rows[] = {
    {0x00000, 0x7ffff, HANDLER_ROM, HANDLER_ROM},
    {0x80000, 0x8afff, HANDLER_RAM, HANDLER_RAM},
    {0x8b000, 0x8bfff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0x8c000, 0x8c3ff, HANDLER_RAM, {HANDLER_RAM, &bloodbro_back_ram}},
    {0x8c400, 0x8cfff, HANDLER_RAM, HANDLER_RAM},
    {0x8d000, 0x8d3ff, HANDLER_RAM, {HANDLER_RAM, &bloodbro_fore_ram}},
    {0x8d400, 0x8d7ff, HANDLER_RAM, HANDLER_RAM},
    {0x8d800, 0x8dfff, HANDLER_RAM, {bloodbro_text_layer_w, &bloodbro_text_ram}},
};

constexpr MapRow<u16> bloodbro_rows[] = {
    {0x8e000, 0x8e7ff, HANDLER_RAM,       HANDLER_RAM},
    {0x8e800, 0x8f7ff, HANDLER_RAM,       {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x8f800, 0x8ffff, HANDLER_RAM,       HANDLER_RAM},
    {0xa0000, 0xa000d, seibu_main_word_r, seibu_main_word_w},
    {0xc0000, 0xc007f, HANDLER_RAM,       {HANDLER_RAM, &bloodbro_scroll_ram}},
    {0xc0080, 0xc0081, {},                HANDLER_NOP},
    {0xc00c0, 0xc00c1, {},                HANDLER_NOP},
    {0xe0000, 0xe0001, in_port_1_word_r,  {}},
    {0xe0002, 0xe0003, in_port_2_word_r,  {}},
    {0xe0004, 0xe0005, in_port_3_word_r,  {}},
};

constexpr MapRow<u16> weststry_rows[] = {
    {0x8e000, 0x8ffff,   HANDLER_RAM,      HANDLER_RAM},
    {0xc1000, 0xc1001,   in_port_0_word_r, {}},
    {0xc1002, 0xc1003,   in_port_1_word_r, {}},
    {0xc1004, 0xc1005,   in_port_2_word_r, {}},
    {0xc1000, 0xc17ff,   HANDLER_RAM,      HANDLER_RAM},
    {0x128000, 0x1287ff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x120000, 0x128fff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr auto bloodbro_map = join_maps(common_rows, bloodbro_rows);
constexpr auto weststry_map = join_maps(common_rows, weststry_rows);
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry bloodbro_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seibu_text_layout<4096, UpperPlanes::first_half>, 1792, 16},
    {REGION_TYPE_GFX2, 0, &seibu_tile_layout<4096>, 1024, 16},
    {REGION_TYPE_GFX2, 0x80000, &seibu_tile_layout<4096>, 1280, 16},
    {REGION_TYPE_GFX3, 0, &seibu_tile_layout<WHOLE_REGION>, 0, 16},
};

constexpr GraphicsLayout weststry_text_layout{.width = 8,
                                              .height = 8,
                                              .total = 4096,
                                              .planes = 4,
                                              .plane_offset = {0, 0x40000, 0x80000, 0xc0000},
                                              .x_offset = steps(0, 8),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 64};

template <u32 Count, u32 Plane>
constexpr GraphicsLayout weststry_tile_layout{.width = 16,
                                              .height = 16,
                                              .total = Count,
                                              .planes = 4,
                                              .plane_offset = {0, Plane, 2 * Plane, 3 * Plane},
                                              .x_offset = steps(0, 8) + steps(128, 8),
                                              .y_offset = steps(0, 16, 8),
                                              .element_increment = 256};

constexpr GraphicsDecodeEntry weststry_graphics[] = {
    {REGION_TYPE_GFX1, 0, &weststry_text_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &weststry_tile_layout<4096, 0x100000>, 768, 16},
    {REGION_TYPE_GFX2, 0x80000, &weststry_tile_layout<4096, 0x100000>, 512, 16},
    {REGION_TYPE_GFX3, 0, &weststry_tile_layout<8192, 0x200000>, 0, 16},
};

// --- The machines -------------------------------------------------------------------------------

void construct_bloodbro(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(bloodbro_map)
        .vblank_irq(gen_irq4_hold);
    seibu_sound_add(md);
    md.machine_start_fn = seibu_sound_start;
    md.machine_reset_fn = seibu_sound_init_cpu1;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = bloodbro_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, bloodbro_video_start, bloodbro_video_update<16>);
}

constexpr auto& skysmash_video_update = bloodbro_video_update<8>;

void construct_skysmash(MachineDescription& md) {
    construct_bloodbro(md);
    mdesc_find_cpu(md, "main")->vblank_irq(gen_irq2_hold);
    md.video_update_fn = skysmash_video_update;
}

void construct_weststry(MachineDescription& md) {
    construct_bloodbro(md);
    mdesc_find_cpu(md, "main")->memory(weststry_map).vblank_irq(gen_irq6_hold);
    md.gfx_decode_list = weststry_graphics;
    mdesc_set_palette(md, 1024);
    md.video_update_fn = weststry_video_update;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x01 << shift), .down = u16(0x02 << shift),
                                  .left = u16(0x04 << shift), .right = u16(0x08 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)}),
                active_low(u16(0x80 << shift), IPT_UNUSED));
}

constexpr auto joysticks = port(player(1, 0), player(2, 8));
constexpr auto system = port(active_low(0x0001, IPT_START1), active_low(0x000e, IPT_UNUSED),
                             active_low(0x0010, IPT_START2), active_low(0x0fe0, IPT_UNUSED),
                             active_low(0x1000, IPT_SERVICE1), active_low(0xe000, IPT_UNUSED));

// The switches' names are known, but not their bits or values: "Coin Mode", "Coinage",
// "Starting Coin", two "Unknown", "Lives", "Bonus Life", "Difficulty", "Allow Continue" and
// "Demo Sounds".
constexpr auto bloodbro_ports = join(
    seibu_coins,
    port(unknown_switches<0xffff>()), joysticks, system);

// Where West Story's coins are wired is not known.
constexpr auto weststry_ports = join(port(unknown_switches<0xffff>()), joysticks, system);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto bloodbro_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), seibu_sound_roms(REGION_TYPE_CPU2),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x40000));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord bloodbro{"bloodbro",
                              "",
                              "1990",
                              "Blood Bros.",
                              "Tad",
                              construct_bloodbro,
                              bloodbro_ports,
                              bloodbro_roms,
                              ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    bloodbro,
    // None of its ports holds a coin, and its main CPU has no way to the sound board that reads
    // them on the other boards: it cannot be played.
    clone_of(
        bloodbro, "weststry", "West Story",
        {.manufacturer = "bootleg",
         .construct_fn = construct_weststry,
         .input_port_list = weststry_ports,
         .flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NO_SOUND | GAMEFLAG_NOT_WORKING,
         .init_fn = weststry_init}),
    {"skysmash", "", "1990", "Sky Smasher", "Nihon System Inc.", construct_skysmash, bloodbro_ports,
     bloodbro_roms, ORIENT_ROT270},
};

}  // namespace

extern const GameTable bloodbro_games{games};

}  // namespace vesk
