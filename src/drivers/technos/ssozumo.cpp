// Technos's Syusse Oozumou: a main 6502 with an IRQ each frame and an NMI for each coin, a sound
// 6502 with two AY-8910s and a signed DAC, a background of 16x16 tiles drawn into a bitmap twice
// the screen's height and scrolled up and down, an 8x8 foreground and 16x16 sprites. 64 colours
// come from PROMs and 16 from palette RAM.
#include "cpu/m6502/m6502.h"
#include "drivers/common/characters.h"
#include "drivers/common/colors.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"
#include "drivers/technos/technos_6502.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// Each frame is built from RAM that the main CPU fills: the background cells marked dirty are
// redrawn into generic_bitmap, that bitmap is copied to the screen with the scroll applied, and
// the foreground and sprites are then drawn over it straight from their RAM. Colours take another
// path, since a write to palette RAM sets the colour at once. The frame interrupt also polls the
// coins, and its latch is the one piece of driver state kept outside mapped RAM. construct_ssozumo
// ties the handlers, layouts, map and sound together.
constexpr u32 ram_colors = 64;  // the first colour of palette RAM

MappedRam<u8> ssozumo_videoram2;   // the foreground's codes
MappedRam<u8> ssozumo_colorram2;   // and their colour bytes
MappedRam<u8> ssozumo_scroll;      // the background's vertical scroll
MappedRam<u8> ssozumo_paletteram;  // red, green and blue banks of 16 bytes

// Passed by reference to the shared coin code, which sets it when a coin goes in and clears it
// when both coin bits are released. It is named in start_state along with the struct.
struct {
    int coin_nmi_latch = 0;
} board;

void ssozumo_machine_start() { start_state("ssozumo", board, board.coin_nmi_latch); }

// On the frame where a coin is first seen the CPU gets the NMI and no IRQ. While the coin stays
// down the latch is set, so the following frames give IRQs again and one coin counts once.
void ssozumo_interrupt() { technos_coin_nmi_or_irq(board.coin_nmi_latch); }

// --- Colours ------------------------------------------------------------------------------------

void ssozumo_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // The last colour reads prom[0x3f] and prom[0x7f], so anything shorter than 0x80 bytes would
    // be read past its end.
    if (prom.size() < 0x80) return;
    for (u32 i = 0; i < ram_colors; ++i) {
        // The first 0x40 bytes hold red in the low nibble and green in the high one, the next 0x40
        // blue. With prom[5] = 0xa3 and prom[0x45] = 0x0c, colour 5 gets red 3, green 10 and blue
        // 12.
        palette_set_color(i, color_from_nibbles(prom[i] & 15, prom[i] >> 4, prom[i + 0x40] & 15));
    }
}

// The byte is stored before the colour is built, because the colour is put together again from all
// three banks whichever one was written. Offset 0x23 is the blue of entry 3, so it updates colour
// 67 with the red at 0x03 and the green at 0x13.
void ssozumo_paletteram_w(u32 offset, u8 data) {
    ssozumo_paletteram[offset] = data;
    const u32 c = offset & 0x0f;
    palette_set_color(ram_colors + c, color_from_nibbles(ssozumo_paletteram[c] & 15u,
                                                         ssozumo_paletteram[c | 0x10] & 15u,
                                                         ssozumo_paletteram[c | 0x20] & 15u));
}

// --- Video --------------------------------------------------------------------------------------

// Columns of 32 tiles from the right; the lower half of each column is drawn upside down.
void draw_background_cell(u32 n) {
    // Bit 3 of the colour byte is bit 8 of the tile code, and bits 4-5 pick the colour set.
    const u8 color = colorram[n];
    drawgfx(generic_bitmap, Machine->gfx[1], videoram[n] + 256u * bit(color, 3), (color >> 4) & 3u,
            false, (n & 31) > 15, 16 * (15 - int(n >> 5)), 16 * int(n & 31), nullptr, DRAW_OPAQUE);
}

bool ssozumo_video_start() {
    const MachineDescription& md = *Machine->mdesc;
    // 32 rows of 16 lines need 512 lines, twice the screen's 256, and 16 columns fill its width of
    // 256.
    return start_character_bitmap(md.screen_width, 2 * md.screen_height);
}

// The order of drawing sets the priority: the opaque background first, then the foreground and
// last the sprites, both with pen 0 left transparent. Clipping uses the machine's visible area,
// not the rectangle passed in.
void ssozumo_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    redraw_dirty_characters(draw_background_cell);
    // The register is one byte, so the offset runs from 0 to -255 and the last visible line, 247,
    // stays within the bitmap's 512 lines.
    const int scroll[] = {-int(ssozumo_scroll[0])};
    copybitmap_scroll(bitmap, generic_bitmap, {}, scroll, clip, DRAW_OPAQUE);

    // Testing before the decrement lets the unsigned index reach 0 and stop, and makes an empty
    // RAM draw nothing.
    for (u32 n = ssozumo_videoram2.size; n-- > 0;) {
        const u8 color = ssozumo_colorram2[n];
        // Bits 0-2 of the colour byte extend the code and bits 4-5 pick the colour set: colour
        // 0x13 with code 0x45 gives character 0x345 in set 1. Cell 0x21 lands at x 240, y 8.
        drawgfx(bitmap, Machine->gfx[0], (u32(color) << 8 | ssozumo_videoram2[n]) & 0x7ff,
                (color >> 4) & 3u, false, false, 8 * (31 - int(n >> 5)), 8 * int(n & 31), clip,
                DRAW_PEN, 0);
    }

    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[0];
        if (!bit(attributes, 0)) return;
        // Attribute 0x59 with second byte 0x2c draws tile 0x52c in colour 1, unflipped. The line
        // is kept in 0-255, so a third byte of 250 gives 246, and the helper draws a second copy
        // at -10. The column is not masked: a fourth byte of 245 gives -6, with a second copy at
        // 250.
        technos_draw_sprite_tile(bitmap, Machine->gfx[2], sprite[1] + (u32(attributes & 0xf0) << 4),
                                 bit(attributes, 3), bit(attributes, 2), bit(attributes, 1),
                                 239 - sprite[3], (240 - sprite[2]) & 0xff, clip);
    });
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> ssozumo_map[] = {
    {0x0000, 0x077f, HANDLER_RAM, HANDLER_RAM},
    {0x0780, 0x07ff, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x2000, 0x23ff, HANDLER_RAM, {HANDLER_RAM, &ssozumo_videoram2}},
    {0x2400, 0x27ff, HANDLER_RAM, {HANDLER_RAM, &ssozumo_colorram2}},
    {0x3000, 0x31ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x3200, 0x33ff, {},          {generic_colorram_w, &colorram}},
    {0x3400, 0x37ff, {},          HANDLER_RAM},
    {0x4000, 0x4000, in_port_0_r, HANDLER_RAM},
    {0x4010, 0x4010, in_port_1_r, command_w<technos_6502_command>},
    {0x4020, 0x4020, in_port_2_r, {HANDLER_RAM, &ssozumo_scroll}},
    {0x4030, 0x4030, in_port_3_r, {}},
    {0x4050, 0x407f, {},          {ssozumo_paletteram_w, &ssozumo_paletteram}},
    {0x6000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr auto foreground_layout = three_plane_layout(8, 1024, 0x10000);
// The last argument is the distance between planes in bits: 256 tiles of 32 bytes fill 0x2000
// bytes, one ROM, for each plane.
constexpr auto background_layout = three_plane_layout(16, 256, 0x10000);
// 1280 tiles take 0xa000 bytes a plane, so each plane spans five of the fifteen ROMs.
constexpr auto sprite_layout = three_plane_layout(16, 1280, 0x50000);

// Three planes make 8 colours a set. The foreground therefore uses colours 0-31 and the background
// 32-63, all from the PROMs, while the two sprite sets use 64-79, the palette RAM.
constexpr GraphicsDecodeEntry ssozumo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &foreground_layout, 0, 4},
    {REGION_TYPE_GFX2, 0, &background_layout, 32, 4},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 64, 2},
};

constexpr AY8910Interface ssozumo_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {30, 30}};
constexpr DACInterface ssozumo_dac{.num = 1, .mixing_level = {30}};

void construct_ssozumo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'200'000)
        ->memory(ssozumo_map)
        .vblank_irq(ssozumo_interrupt);
    add_technos_sound_6502<0x01ff, DAC_signed_data_0_w>(md);
    md.machine_start_fn = ssozumo_machine_start;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = ssozumo_graphics;
    // 80 is the 64 PROM colours and the 16 of palette RAM; the init function sets just the first
    // 64.
    mdesc_set_palette(md, 80, 80, ssozumo_palette_init);
    mdesc_set_video(md, ssozumo_video_start, ssozumo_video_update);
    mdesc_add_sound(md, "ay", ssozumo_ay8910);
    mdesc_add_sound(md, "dac", ssozumo_dac);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return join(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}));
}

// The order gives the port numbers that the map reads. The coins must stay on bits 6 and 7 of the
// first port, because technos_coin_nmi tests that port with 0xc0.
constexpr auto ssozumo_ports = join(
    port(player(1), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    port(player(2), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(unknown_settings<0x01>("Difficulty"), on_when_low(0x02, "Demo Sounds", is_default),
         unknown_switches<0xfc>()),
    port(unknown_settings<0x03>("Coin B"), unknown_settings<0x0c>("Coin A"),
         unknown_switches<0x10>(), cabinet(0x40, 0x40), active_high(0x80, IPT_VBLANK)));
// clang-format on

constexpr auto ssozumo_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x6000, 0x2000, {"ic61.g01", "ic60.g11", "ic59.g21", "ic58.g31", "ic57.g41"}),
         rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_series(0x4000, 0x2000,
                    {"ic47.g50", "ic46.g60", "ic45.g70", "ic44.g80", "ic43.g90", "ic42.ga0"}),
         rom_region(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x2000, {"ic22.gq0", "ic23.gr0", "ic21.gs0"}),
         rom_region(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x2000, {"ic69.gt0", "ic59.gu0", "ic81.gv0"}),
         rom_region(REGION_TYPE_GFX3, 0x1e000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x2000,
                    {"ic06.gg0", "ic05.gh0", "ic04.gi0", "ic03.gj0", "ic02.gk0", "ic29.gl0",
                     "ic28.gm0", "ic27.gn0", "ic26.go0", "ic25.gp0", "ic44.gb0", "ic43.gc0",
                     "ic42.gd0", "ic41.ge0", "ic40.gf0"}),
         rom_region(REGION_TYPE_PROMS, 0x80),
         rom_series(0, 0x20, {"ic33.gz0", "ic30.gz2", "ic32.gz1", "ic31.gz3"}));

constexpr GameRecord games[] = {
    {"ssozumo", "", "1984", "Syusse Oozumou (Japan)", "Technos", construct_ssozumo, ssozumo_ports,
     ssozumo_roms, ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets other sources
// refer to the table.
extern const GameTable ssozumo_games{games};

}  // namespace vesk
