// Nippon Amuse's Ambush board: one Z80, a 32x32 character layer whose columns scroll vertically one
// by one, with a colour attribute for each column of every block of four rows that can also lift
// the block in front of the sprites, 128 sprites of 8x8 or 16x16, and two AY-8910s whose port A
// reads the controls.
#include "audio/psg/ay8910.h"
#include "drivers/common/colors.h"
#include "drivers/common/guest.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

MappedRam<u8> scroll;      // one byte for each column
MappedRam<u8> attributes;  // a column's attribute for each block of four rows
MappedRam<u8> sprites;
MappedRam<u8> cells;

struct {
    u8 color_bank = 0;  // bits 0-1 pick a group of 16 colour codes
} video;

bool ambush_video_start() {
    start_state("ambush", video, video.color_bank);
    return true;
}

void ambush_flip_screen_w(u32, u8 data) { screen_flip_set(data != 0); }
void ambush_color_bank_w(u32, u8 data) { video.color_bank = data; }

void ambush_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// --- The picture --------------------------------------------------------------------------------

void ambush_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), 256)));
}

u32 bank_colors() { return u32(video.color_bank & 3) << 4; }

// Bit 4 of an attribute puts the characters of its block in front of the sprites. The cells at
// the back are drawn opaque, those in front over the sprites with pen 0 clear.
void draw_characters(Bitmap* bitmap, const Rectangle& visible, u8 priority) {
    const bool flipped = screen_flipped_x != 0;
    for (u32 i = 0; i < 1024; ++i) {
        const u32 column = i % 32, row = i / 32;
        const u8 attribute = attributes[32 * (row / 4) + column];
        if ((attribute & 0x10) != priority) continue;
        const u32 code = cells[i] | u32(attribute & 0x60) << 3;
        const u32 color = (attribute & 0x0f) | bank_colors();
        // Even a scroll of 0 moves a column up by one line.
        const int x = int(8 * (flipped ? 31 - column : column));
        const int y = flipped ? int((8 * (31 - row) + scroll[column] - 1) & 0xff)
                              : int((8 * row - scroll[column] - 1) & 0xff);
        drawgfx(bitmap, Machine->gfx[0], code, color, flipped, flipped, x, y, &visible,
                priority ? DRAW_PEN : DRAW_OPAQUE, 0);
    }
}

// A sprite's side flag says which edge it comes in from. Its x counts the board's 256 columns: one
// coming in from the left at 0xc0 and over stands past the left edge, with its part in sight
// there; one coming in from the right is not shown below 0x40.
void draw_sprites(Bitmap* bitmap, const Rectangle& visible) {
    const bool flipped = screen_flipped_x != 0;
    walk_sprites<4>(sprites.span(),
                    [&](auto sprite) {
                        const u8 y = sprite[0], x = sprite[3];
                        const bool from_right = bit(sprite[2], 4);
                        if (y == 0 || y == 0xff) return;
                        if (x < 0x40 && from_right) return;
                        const int sx = x >= 0xc0 && !from_right ? x - 256 : x;
                        const u32 code = (sprite[1] & 0x3f) | u32(sprite[2] & 0x60) << 1;
                        const u32 color = (sprite[2] & 0x0f) | bank_colors();
                        const bool large = bit(sprite[2], 7);
                        const int edge = large ? 240 : 248;
                        drawgfx(bitmap, Machine->gfx[large ? 1 : 0], large ? code : code * 4, color,
                                bit(sprite[1], 6) != flipped, bit(sprite[1], 7) != flipped,
                                flipped ? edge - sx : sx, flipped ? y : edge - y, &visible,
                                DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

void ambush_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    bitmap_fill(bitmap, Machine->pens[0], &visible);
    draw_characters(bitmap, visible, 0x00);
    draw_sprites(bitmap, visible);
    draw_characters(bitmap, visible, 0x10);
}

// Two planes half the ROM apart.
constexpr GraphicsLayout ambush_characters{.width = 8,
                                           .height = 8,
                                           .total = 1024,
                                           .planes = 2,
                                           .plane_offset = {0, 0x10000},
                                           .x_offset = steps(0, 8),
                                           .y_offset = steps(0, 8, 8),
                                           .element_increment = 64};

constexpr GraphicsLayout ambush_sprites{.width = 16,
                                        .height = 16,
                                        .total = 256,
                                        .planes = 2,
                                        .plane_offset = {0, 0x10000},
                                        .x_offset = steps(0, 8) + steps(64, 8),
                                        .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
                                        .element_increment = 256};

constexpr GraphicsDecodeEntry ambush_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ambush_characters, 0, 64},
    {REGION_TYPE_GFX1, 0, &ambush_sprites, 0, 64},
};

// --- The machine --------------------------------------------------------------------------------

// Of the video RAMs only the scroll, attribute, sprite and character bytes take writes; all of
// 0xc000-0xc7ff reads back.
// clang-format off
constexpr MapRow<u8> ambush_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,     HANDLER_RAM},
    {0xa000, 0xa000, watchdog_kick_r, {}},
    {0xc080, 0xc09f, {},              {HANDLER_RAM, &scroll}},
    {0xc100, 0xc1ff, {},              {HANDLER_RAM, &attributes}},
    {0xc200, 0xc3ff, {},              {HANDLER_RAM, &sprites}},
    {0xc400, 0xc7ff, {},              {HANDLER_RAM, &cells}},
    {0xc000, 0xc7ff, HANDLER_RAM,     {}},
    {0xc800, 0xc800, in_port_2_r,     {}},
    {0xcc00, 0xcc03, {},              HANDLER_NOP},
    {0xcc04, 0xcc04, {},              ambush_flip_screen_w},
    {0xcc05, 0xcc05, {},              ambush_color_bank_w},
    {0xcc07, 0xcc07, {},              ambush_coin_counter_w},
};

constexpr MapRow<u8> ambush_io[] = {
    {0x00, 0x00, AY8910_data_0_r, AY8910_select_0_w},
    {0x01, 0x01, {},              AY8910_data_0_w},
    {0x80, 0x80, AY8910_data_1_r, AY8910_select_1_w},
    {0x81, 0x81, {},              AY8910_data_1_w},
};
// clang-format on

constexpr AY8910Interface ambush_ay8910{.num = 2,
                                        .baseclock = 1'500'000,
                                        .mixing_level = {25, 25},
                                        .portAread = {in_port_0_r, in_port_1_r}};

void construct_ambush(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(ambush_map)
        .ports(ambush_io)
        .vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 237});
    md.gfx_decode_list = ambush_graphics;
    mdesc_set_palette(md, 256, 0, ambush_palette_init);
    mdesc_set_video(md, ambush_video_start, ambush_video_update);

    mdesc_add_sound(md, "", ambush_ay8910);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

constexpr StickBits first_stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
constexpr StickBits second_stick{.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80};

// The switch bank holds "Lives" ("3" to "6"), "Coinage" (three bits, one of whose settings is
// "Service Mode/Free Play"), "Difficulty", "Bonus Life" ("80000" or "120000") and "Cabinet", on
// bits that are not known.
// clang-format off
constexpr auto ambush_ports = join(
    port(buttons(1, {0x02, 0x01}), buttons(2, {0x08, 0x04}), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_START1), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    port(joystick_8way(1, first_stick), joystick_8way(2, second_stick)),
    port(unknown_switches<0xff>()));
// clang-format on

constexpr auto ambush_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000),
                                  unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_PROMS, 0x100));

constexpr GameRecord games[] = {
    {"ambush", "", "1983", "Ambush", "Nippon Amuse Co-Ltd", construct_ambush, ambush_ports,
     ambush_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable ambush_games{games};

}  // namespace vesk
