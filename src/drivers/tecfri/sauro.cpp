// Tecfri's Sauro: a Z80 with a background of 8x8 tiles kept drawn and redrawn where it changed,
// scrolled as a whole, a foreground of 8x8 tiles drawn every frame with a scroll of its own whose
// low three bits the board rewires, 16x16 sprites, colours from three PROMs, and a sound Z80 with
// a YM3812 that takes an NMI and an IRQ eight times a frame.
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tecfri/tecfri.h"

namespace vesk {
namespace {

MappedRam<u8> work_ram;
MappedRam<u8> foreground_codes;
MappedRam<u8> foreground_attributes;

struct {
    u8 background_scroll = 0;
    u8 foreground_scroll = 0;
} video;

// The foreground scroll's low three bits reach the counters in another order, which the flip
// changes too.
constexpr u8 scroll_order[2][8] = {{2, 1, 4, 3, 6, 5, 0, 7}, {0, 7, 2, 1, 4, 3, 6, 5}};

void sauro_scroll_bg_w(u32, u8 data) { video.background_scroll = data; }

void sauro_scroll_fg_w(u32, u8 data) {
    video.foreground_scroll = u8((data & 0xf8) | scroll_order[screen_flipped_x ? 1 : 0][data & 7]);
}

void sauro_flip_w(u32, u8 data) { screen_flip_set(data != 0); }

constexpr SoundCommand sauro_command{};

void sauro_snd_cmd_w(u32, u8 data) { command_w<sauro_command>(0, data | 0x80); }

void sauro_sound_interrupt() {
    cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
    cpu_set_irq_line(1, 0, LINE_HOLD);
}

// The board's program expects its first page of work RAM cleared, with a 1 in its first byte.
void sauro_init() {
    for (u32 i = 0; i < 0x100; ++i) work_ram[i] = 0;
    work_ram[0] = 1;
}

bool sauro_video_open() {
    start_state("sauro_video", video, video.background_scroll, video.foreground_scroll);
    return video_start_generic();
}

// Tile i of either layer stands in column i / 32, row i % 32, at (x, y) before a scroll. The
// attribute holds code bits 8-10, a flip in x and the colour. A flipped screen turns each tile
// round and mirrors its place.
void draw_tile(Bitmap* bitmap, const GraphicsElement* gfx, u32 code, u8 attributes, int x, int y,
               const Rectangle* clip, DrawMode mode) {
    bool flip_x = bit(attributes, 3);
    bool flip_y = false;
    if (screen_flipped_x) {
        flip_x = !flip_x;
        flip_y = true;
        x = 248 - x;
        y = 248 - y;
    }
    drawgfx(bitmap, gfx, code | (attributes & 7u) << 8, attributes >> 4, flip_x, flip_y, x, y, clip,
            mode, 0);
}

void draw_background(Bitmap* bitmap, const Rectangle& area) {
    redraw_dirty_characters([](u32 tile) {
        draw_tile(generic_bitmap, Machine->gfx[1], videoram[tile], colorram[tile],
                  8 * int(tile / 32), 8 * int(tile % 32), nullptr, DRAW_OPAQUE);
    });
    const int scroll = screen_flipped_x ? video.background_scroll : -video.background_scroll;
    const int rows[] = {scroll};
    copybitmap_scroll(bitmap, generic_bitmap, rows, {}, &area, DRAW_OPAQUE);
}

void draw_foreground(Bitmap* bitmap, const Rectangle& area) {
    for (u32 tile = 0; tile < 1024; ++tile) {
        const u8 attributes = foreground_attributes[tile];
        if ((foreground_codes[tile] | (attributes & 7u) << 8) == 0x19) continue;  // a blank
        const int x = (8 * int(tile / 32) - video.foreground_scroll) & 0xff;
        draw_tile(bitmap, Machine->gfx[0], foreground_codes[tile], attributes, x,
                  8 * int(tile % 32), &area, DRAW_PEN);
    }
}

// y (0xf8 hides the entry), code, x, then code bits 8-9, a flip in x, the x range and the colour.
void draw_sprites(Bitmap* bitmap, const Rectangle& area) {
    walk_sprites<4>(tecfri_sprite_entries(), [&](auto sprite) {
        if (sprite[0] == 0xf8) return;
        int x = sprite[2];
        if (bit(sprite[3], 3)) {
            if (x > 0xc0) x -= 256;
        } else if (x <= 0x3f) {
            return;
        }
        int y = 236 - sprite[0];
        bool flip_x = bit(sprite[3], 2);
        bool flip_y = false;
        // The place keeps the ninth bit that bit 3 gives it upright: taken round 256 columns, a
        // sprite leaving the flipped screen at the left would vanish early, and one off the left
        // upright would show at the flipped screen's left.
        if (screen_flipped_x) {
            flip_x = !flip_x;
            flip_y = true;
            x = 0xeb - x;
            y = 240 - y;
        }
        drawgfx(bitmap, Machine->gfx[2], sprite[1] | (sprite[3] & 3u) << 8, sprite[3] >> 4, flip_x,
                flip_y, x, y, &area, DRAW_PEN, 0);
    });
}

void sauro_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    draw_background(bitmap, area);
    draw_foreground(bitmap, area);
    draw_sprites(bitmap, area);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM, {HANDLER_RAM, &work_ram}},
    {0xe800, 0xebff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf000, 0xf3ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xf400, 0xf7ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xf800, 0xfbff, HANDLER_RAM, {HANDLER_RAM, &foreground_codes}},
    {0xfc00, 0xffff, HANDLER_RAM, {HANDLER_RAM, &foreground_attributes}},
};

constexpr MapRow<u8> main_io[] = {
    {0x00, 0x00, in_port_2_r, {}},
    {0x20, 0x20, in_port_3_r, {}},
    {0x40, 0x40, in_port_0_r, {}},
    {0x60, 0x60, in_port_1_r, {}},
    {0x80, 0x80, {},          sauro_snd_cmd_w},
    {0xa0, 0xa0, {},          sauro_scroll_bg_w},
    {0xa1, 0xa1, {},          sauro_scroll_fg_w},
    {0xc0, 0xc0, {},          sauro_flip_w},
    {0xc1, 0xce, {},          HANDLER_NOP},
    {0xe0, 0xe0, {},          watchdog_kick_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                   HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,                   HANDLER_RAM},
    {0xc000, 0xc000, {},                            YM3812_select_0_w},
    {0xc001, 0xc001, {},                            YM3812_data_0_w},
    {0xe000, 0xe000, take_command_r<sauro_command>, {}},
    {0xe000, 0xe006, {},                            HANDLER_NOP},
    {0xe00e, 0xe00f, {},                            HANDLER_NOP},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout = nibble_layout(8, 8, LeftNibble::high);

// Nibble pairs stand swapped in each byte; row r lies in quarter 3 - r % 4 of the region.
constexpr GraphicsLayout sprite_layout = [] {
    GraphicsLayout layout{.width = 16,
                          .height = 16,
                          .total = 1024,
                          .planes = 4,
                          .plane_offset = {0, 1, 2, 3},
                          .x_offset = BitOffsets{4, 0}.repeated(8, 8),
                          .y_offset = {},
                          .element_increment = 256};
    for (u32 r = 0; r < 16; ++r) layout.y_offset[r] = REGION_FRACTION(3 - r % 4, 4) + 64 * (r / 4);
    return layout;
}();

constexpr GraphicsDecodeEntry sauro_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 64},
};

// --- The machine --------------------------------------------------------------------------------

void sauro_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(main_map)
        .ports(main_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .vblank_irq(sauro_sound_interrupt, 8);
    mdesc_set_timing(md, 60, 5000);
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = sauro_graphics;
    mdesc_set_palette(md, 0x400, 0, palette_init_rgb_proms);
    mdesc_set_video(md, sauro_video_open, sauro_screen_draw);
    mdesc_add_sound(md, "", tecfri_ym3812);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return join(buttons(n, {0x01, 0x02}, Active::high),
                n == 1 ? active_high(0x04, IPT_COIN1) : active_high(0x04, IPT_START1),
                n == 1 ? active_high(0x08, IPT_COIN2) : active_high(0x08, IPT_START2),
                joystick_8way(n, {.up = 0x40, .down = 0x80, .left = 0x10, .right = 0x20},
                              Active::high));
}

// The switches are known by name and width, not by their values.
constexpr auto sauro_ports = join(
    port(player(1)), port(player(2)),
    port(unknown_settings<0x01>("Service Mode", 0), unknown_settings<0x02>("Demo Sounds", 0),
         unknown_settings<0x04>("Cabinet", 0), unknown_settings<0x08>("Free Play", 0),
         unknown_settings<0x30>("Difficulty", 0), unknown_settings<0x40>("Allow Continue", 0),
         unknown_settings<0x80>("Freeze", 0)),
    port(unknown_settings<0x03>("Coin A", 0), unknown_settings<0x0c>("Coin B", 0),
         unknown_settings<0x30>("Lives", 0), unknown_switches<0xc0>(Active::high)));
// clang-format on

constexpr auto sauro_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x8000, {"", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
                 rom_region_series(REGION_TYPE_GFX1, 0x10000, {"", ""}, REGIONFLAG_DISPOSE),
                 rom_region_series(REGION_TYPE_GFX2, 0x10000, {"", ""}, REGIONFLAG_DISPOSE),
                 rom_region_series(REGION_TYPE_GFX3, 0x20000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
                 rom_region_series(REGION_TYPE_PROMS, 0xc00, {"", "", ""})));

constexpr GameRecord games[] = {
    {"sauro", "", "1987", "Sauro", "Tecfri", sauro_board, sauro_ports, sauro_roms,
     ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_IMPERFECT_SOUND, sauro_init},
};

}  // namespace

extern const GameTable sauro_games{games};

}  // namespace vesk
