// Sun a Electronics' Goindol board: a Z80 with a banked program, a fixed background and a
// scrolled foreground of 8 x 8 tiles, two short sprite lists drawn as pairs of tiles, a dial, and
// a second Z80 with a YM2203.
#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

struct {
    u8 char_bank = 0;  // bit 11 of every tile's code
} board;

MappedRam<u8> foreground, background, sprites_1, sprites_2, foreground_scroll_y,
    foreground_scroll_x;

void goindol_start() { start_state("goindol", board, board.char_bank); }

// Bits 0-1 choose one of four 16 KB pages from 0x10000 on; bit 4 the tiles' upper bank.
void goindol_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * (data & 3));
    board.char_bank = bit(data, 4);
}

// --- The picture --------------------------------------------------------------------------------

// 32 x 32 tiles, row by row: attribute, then code.
void draw_layer(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u8>& ram,
                const GraphicsElement* gfx, int scroll_x, int scroll_y, DrawMode mode) {
    for (u32 i = 0; i < 1024; ++i) {
        const u8 attribute = ram[2 * i], code = ram[2 * i + 1];
        const u32 tile = (attribute << 8 & 0x7ff) | code | board.char_bank << 11;
        const int sx = (int(8 * (i & 31)) - scroll_x) & 0xff;
        const int sy = (int(8 * (i >> 5)) - scroll_y) & 0xff;
        // A tile that scrolls off one edge comes back at the other.
        for (const int x : {sx, sx - 256}) {
            for (const int y : {sy, sy - 256}) {
                if (x > -8 && y > -8) {
                    drawgfx(bitmap, gfx, tile, attribute >> 3, false, false, x, y, clip, mode, 0);
                }
            }
        }
    }
}

// Sixteen entries of x, y, attribute (code high bits, colour) and code, each two tiles tall.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u8>& list,
                  const GraphicsElement* gfx) {
    walk_sprites<4>(list.span(), [&](auto sprite) {
        const int x = sprite[0], y = 240 - sprite[1];
        if (sprite[1] < 8 || x > 247) return;
        const u32 code = 2 * (sprite[3] + (sprite[2] & 7) * 256u);
        const u32 color = sprite[2] >> 3;
        drawgfx(bitmap, gfx, code, color, false, false, x, y, clip, DRAW_PEN, 0);
        drawgfx(bitmap, gfx, code + 1, color, false, false, x, y + 8, clip, DRAW_PEN, 0);
    });
}

void goindol_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_layer(bitmap, clip, background, Machine->gfx[1], 0, 0, DRAW_OPAQUE);
    draw_layer(bitmap, clip, foreground, Machine->gfx[0], foreground_scroll_x[0],
               foreground_scroll_y[0], DRAW_PEN);
    draw_sprites(bitmap, clip, sprites_1, Machine->gfx[1]);
    draw_sprites(bitmap, clip, sprites_2, Machine->gfx[0]);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xc800, 0xc800, HANDLER_NOP,   numbered_latch_w<1>},
    {0xc810, 0xc810, {},            goindol_bank_w},
    {0xc820, 0xc820, in_port_2_r,   {HANDLER_RAM, &foreground_scroll_y}},
    {0xc830, 0xc830, in_port_0_r,   {HANDLER_RAM, &foreground_scroll_x}},
    {0xc834, 0xc834, in_port_1_r,   {}},
    {0xd000, 0xd03f, HANDLER_RAM,   {HANDLER_RAM, &sprites_1}},
    {0xd040, 0xd7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xd800, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &background}},
    {0xe000, 0xe03f, HANDLER_RAM,   {HANDLER_RAM, &sprites_2}},
    {0xe040, 0xe7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xe800, 0xefff, HANDLER_RAM,   {HANDLER_RAM, &foreground}},
    {0xf000, 0xf000, in_port_3_r,   {}},
    {0xf800, 0xf800, in_port_4_r,   {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0xa000, 0xa000, {},                  YM2203_select_0_w},
    {0xa001, 0xa001, {},                  YM2203_data_0_w},
    {0xc000, 0xc7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xd800, 0xd800, numbered_latch_r<1>, {}},
};
// clang-format on

constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {0, REGION_FRACTION(1, 3), REGION_FRACTION(2, 3)},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 32},
};

constexpr YM2203Interface goindol_ym2203{
    .num = 1, .baseclock = 2'000'000, .mixing_level = {level_pair(25, 25)}};

void construct_goindol(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = goindol_start;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, nullptr, goindol_video_update);

    mdesc_add_sound(md, "", goindol_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

// The players' bits are laid out in the order of their description; the switch banks' bits are
// not known: "Lives", "Difficulty", "Demo Sounds", "Invulnerability" and "Service Mode" in the
// first, "Bonus Life", "Coinage", "Cabinet" and "Flip Screen" in the second.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}), active_low(0x40, IPT_START1 + u32(player - 1)),
                active_low(0x80, (IPT_COIN1 + u32(player - 1)) | ipf_impulse(1)));
}

constexpr auto goindol_ports = join(player_port(1), player_port(2),
                                    port(analog(0xff, IPT_DIAL | ipf_player(1), AnalogRange{})),
                                    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto goindol_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("cpu1-1.bin", 0x00000, 0x8000),
         rom_load("cpu1-2.bin", 0x10000, 0x10000), rom_image(REGION_TYPE_CPU2, "cpu2.bin", 0x8000),
         rom_image(REGION_TYPE_GFX1, "gfx1.bin", 0x18000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "gfx2.bin", 0x18000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x300), unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

// clang-format off
constexpr GameRecord goindol{"goindol", "", "1987", "Goindol", "Sun a Electronics",
    construct_goindol, goindol_ports, goindol_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL};
// clang-format on

constexpr GameRecord games[] = {
    goindol,
    clone_of(goindol, "homo", "Homo", {.manufacturer = "bootleg"}),
};

}  // namespace

extern const GameTable goindol_games{games};

}  // namespace vesk
