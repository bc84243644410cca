// Cops'n Robbers: a 6502 draws four players' cars from 32 x 32 sprites at fixed columns, a truck
// that rolls down the middle, bullets of single pixels and a playfield of characters, all in black
// and white under three bands of coloured film. The board makes no sound that is emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"
#include "video/artwork.h"

namespace vesk {
namespace {

MappedRam<u8> truck_position;  // bits 0-4: the truck's vertical phase
MappedRam<u8> truck_lines;     // a byte that is not 0 puts the truck on that line
MappedRam<u8> bullets;         // bits 0-3: a bullet in this column; 4-7: on this line
MappedRam<u8> car_images;
MappedRam<u8> car_heights;  // 0: not shown

constexpr int car_count = 4;
constexpr int car_x[car_count] = {0xe4, 0xc4, 0x24, 0x04};

// --- Inputs -------------------------------------------------------------------------------------

// The gun's seven elevations, one line low for each.
constexpr u8 gun_codes[] = {0x7e, 0x7d, 0x7b, 0x77, 0x6f, 0x5f, 0x3f};

// The car's picture says where its gun points; the stick moves it one place up or down.
u8 copsnrob_gun_position_r(u32 offset) {
    const u32 car = offset == 4 ? 1 : offset == 8 ? 2 : offset == 12 ? 3 : 0;
    const u8 stick = u8(input_port_read(int(4 + car)));
    const int image = car_images[car];
    int position = image <= 6 ? 6 - image : image <= 13 ? 13 - image : 0;
    if (bit(stick, 0) && position < 6) ++position;
    if (bit(stick, 1) && position > 0) --position;
    return u8((stick & 0x80) | gun_codes[position]);
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 overlay_first_pen = 2;

constexpr OverlayPiece copsnrob_overlay[] = {
    {0, 71, 0, 255, 0x40, 0x40, 0xc0, 0xffff},
    {72, 187, 0, 255, 0xf0, 0xf0, 0x30, 0xffff},
    {188, 255, 0, 255, 0xbd, 0x9b, 0x13, 0xffff},
};

void copsnrob_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
    table[0] = 0;
    table[1] = 1;
}

bool copsnrob_video_start() {
    artwork_build_overlay(copsnrob_overlay, overlay_first_pen);
    return true;
}

void draw_truck(Bitmap* bitmap, const Rectangle& visible) {
    const int phase = truck_position[0] & 0x1f;
    for (int n = 0; n < 256; ++n) {
        if (truck_lines[u32(255 - n)] == 0) continue;
        if (phase == ((n + 31) & 0x1f)) {
            drawgfx(bitmap, Machine->gfx[2], 0, 0, false, false, 0x80, 0xe1 - n, &visible, DRAW_PEN,
                    0);
            n += 31;
        } else if (phase == (n & 0x1f)) {
            drawgfx(bitmap, Machine->gfx[2], 0, 0, false, false, 0x80, 256 - n, &visible, DRAW_PEN,
                    0);
        }
    }
}

// A column bit and a line bit of the same player make a bullet where they cross.
void draw_bullets(Bitmap* bitmap, const Rectangle& visible) {
    const u32 white = Machine->pens[1];
    for (int x = 0; x < 256; ++x) {
        const u8 column = bullets[u32(x)];
        if ((column & 0x0f) == 0 || 256 - x > visible.max_x) continue;
        for (unsigned player = 0; player < 4; ++player) {
            if (!bit(column, player)) continue;
            for (int y = visible.min_y; y <= visible.max_y; ++y) {
                if (bit(bullets[u32(y)], 4 + player)) bitmap->put_pixel(256 - x, y, white);
            }
        }
    }
}

void copsnrob_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    for (u32 offset = videoram_size; offset-- > 0;) {
        drawgfx(bitmap, Machine->gfx[0], videoram[offset] & 0x3f, 0, false, false,
                int(31 - offset % 32) * 8, int(offset / 32) * 8, &visible, DRAW_OPAQUE);
    }
    for (u32 car = 0; car < car_count; ++car) {
        const int height = car_heights[car];
        if (height == 0) continue;
        drawgfx(bitmap, Machine->gfx[1], car_images[car], 0, car < 2, false, car_x[car],
                256 - height, &visible, DRAW_PEN, 0);
    }
    draw_truck(bitmap, visible);
    draw_bullets(bitmap, visible);
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> copsnrob_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,             HANDLER_RAM},
    {0x0500, 0x0503, {},                      HANDLER_RAM},
    {0x0504, 0x0507, {},                      HANDLER_NOP},
    {0x0600, 0x0600, {},                      {HANDLER_RAM, &truck_position}},
    {0x0700, 0x07ff, {},                      {HANDLER_RAM, &truck_lines}},
    {0x0800, 0x08ff, HANDLER_RAM,             {HANDLER_RAM, &bullets}},
    {0x0900, 0x0903, {},                      {HANDLER_RAM, &car_images}},
    {0x0a00, 0x0a03, {},                      {HANDLER_RAM, &car_heights}},
    {0x0b00, 0x0bff, HANDLER_RAM,             HANDLER_RAM},
    {0x0c00, 0x0fff, HANDLER_RAM,             {HANDLER_RAM, &videoram, &videoram_size}},
    {0x1000, 0x1000, in_port_0_r,             {}},
    {0x1000, 0x1003, {},                      HANDLER_NOP},
    {0x1002, 0x100e, copsnrob_gun_position_r, {}},
    {0x1012, 0x1012, in_port_3_r,             {}},
    {0x1016, 0x1016, in_port_1_r,             {}},
    {0x101a, 0x101a, in_port_2_r,             {}},
    {0x1200, 0x1fff, HANDLER_ROM,             HANDLER_ROM},
    {0xfff8, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout character_layout = one_bit_layout(8, 8, 64);

// Each byte holds its eight pixels right to left.
constexpr GraphicsLayout car_layout{
    .width = 32,
    .height = 32,
    .total = 16,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(7, 8, -1).repeated(4, 8),
    .y_offset = steps(0, 32, 32),
    .element_increment = 1024,
};

// The low nibbles of four columns of 32 lines, the rightmost first.
constexpr GraphicsLayout truck_layout{
    .width = 16,
    .height = 32,
    .total = 2,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(772, 4) + steps(516, 4) + steps(260, 4) + steps(4, 4),
    .y_offset = steps(0, 32, 8),
    .element_increment = 1024,
};

constexpr GraphicsDecodeEntry copsnrob_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &car_layout, 0, 1},
    {REGION_TYPE_GFX3, 0, &truck_layout, 0, 1},
};

void construct_copsnrob(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 894'886)->memory(copsnrob_map);

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 207});
    md.gfx_decode_list = copsnrob_graphics;
    mdesc_set_palette(md, 2 + 32768, 2, copsnrob_init_palette);
    mdesc_set_video(md, copsnrob_video_start, copsnrob_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto gun_stick(int player) {
    return port(joystick_4way(player, {.up = 0x01, .down = 0x02}, Active::high),
                active_low(0x80, IPT_BUTTON2 | ipf_player(player)));
}

// clang-format off
constexpr auto copsnrob_ports = join(
    port(active_high(0xff, IPT_VBLANK)),  // low while the picture is drawn
    port(active_low(0x40, IPT_START1), active_low(0x80, IPT_COIN1)),
    port(active_low(0x40, IPT_START2), active_low(0x80, IPT_COIN2)),
    port(dip(0x03, "Coinage", {{0x03, "1 Coin/1 Player", is_default}, {0x02, "1 Coin/2 Players"},
                               {0x01, "1 Coin/Game"}, {0x00, "2 Coins/1 Player"}}),
         dip(0x0c, "Time Limit", {{0x0c, "1min"}, {0x08, "1min 45sec"}, {0x04, "2min 20sec"},
                                  {0x00, "3min", is_default}}),
         active_low(0x10, IPT_BUTTON1 | ipf_player(4)), active_low(0x20, IPT_BUTTON1 | ipf_player(3)),
         active_low(0x40, IPT_BUTTON1 | ipf_player(2)), active_low(0x80, IPT_BUTTON1 | ipf_player(1))),
    gun_stick(1), gun_stick(2), gun_stick(3), gun_stick(4));

constexpr auto copsnrob_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x1200, 0x0200, {"5777.l7", "5776.k7", "5775.j7", "5774.h7", "5773.e7", "5772.d7",
                                "5771.b7"}),
    rom_reload(0xfe00, 0x0200),
    rom_image(REGION_TYPE_GFX1, "5782.m3", 0x0200, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x0800, {"5778.p1", "5779.m1", "5780.l1", "5781.j1"},
                      REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "5770.m2", 0x0100, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x0260),
    rom_series(0x0000, 0x0020, {"5765.h8", "5766.k8", "5767.j8"}),
    rom_series(0x0060, 0x0100, {"5768.n4", "5769.d5"}));

constexpr GameRecord games[] = {
    {"copsnrob", "", "1976", "Cops'n Robbers", "Atari", construct_copsnrob, copsnrob_ports,
     copsnrob_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

extern const GameTable copsnrob_games{games};

}  // namespace vesk
