// Technos's Big Pro Wrestling board: a main 6502 whose NMI comes from the coins, a sound 6502 with
// two AY-8910s and a DAC, and a 32x32 character layer stored column by column, whose first 0x40
// bytes double as the list of eight sprites.
#include "cpu/m6502/m6502.h"
#include "drivers/common/characters.h"
#include "drivers/common/colors.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/btime_video.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"
#include "drivers/technos/technos_6502.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 sprite_list = 0x20;  // 8 entries of 4 bytes; each one's second code 0x20 bytes on

struct {
    u8 palettebank = 0;  // bit 7 of the last control write
    int coin_nmi_latch = 0;
} board;

void tagteam_machine_start() {
    start_state("tagteam", board, board.palettebank, board.coin_nmi_latch);
}

void tagteam_interrupt() { technos_coin_nmi(board.coin_nmi_latch); }

// The bank colours every character: a change redraws them all.
void tagteam_control_w(u32, u8 data) {
    error_log_printf("%04x: control = %02x\n", unsigned(activecpu_get_reg(REG_PREVIOUSPC)), data);
    vh_set_attribute(&board.palettebank, u8(bit(data, 7)));
}

void tagteam_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), 32)));
}

// --- Video --------------------------------------------------------------------------------------

void draw_character(u32 n) {
    const u32 code = colorram[n] * 256u + videoram[n];
    const int x = 8 * (31 - int(n & 31));
    const int y = 8 * int(n >> 5);
    drawgfx(generic_bitmap, Machine->gfx[0], code, 2u * board.palettebank, false, false, x, y,
            &Machine->visible_area, DRAW_OPAQUE);
}

// Each sprite's second code is drawn 256 lines lower, where it shows only when the first lies
// above the top. The columns count round 256: a sprite partly off the left edge shows the rest of
// it at the right.
void draw_sprites(Bitmap* bitmap) {
    const GraphicsElement* gfx = Machine->gfx[1];
    const Rectangle* clip = &Machine->visible_area;
    walk_sprites<4>(std::span(videoram, sprite_list), [&](auto sprite, u32 number) {
        const u8 attributes = sprite[0];
        if (!bit(attributes, 0)) return;
        const int x = 240 - sprite[3];
        const int y = 240 - sprite[2];
        const bool flip_x = bit(attributes, 2);
        const bool flip_y = bit(attributes, 1);
        const u32 bank = 256u * ((attributes >> 4) & 3);
        const u32 lower = videoram[4 * number + sprite_list];
        for (const int at : {x, x + 256}) {
            drawgfx(bitmap, gfx, sprite[1] + bank, 2u * board.palettebank + 1, flip_x, flip_y, at,
                    y, clip, DRAW_PEN, 0);
            drawgfx(bitmap, gfx, lower + bank, board.palettebank, flip_x, flip_y, at, y + 256, clip,
                    DRAW_PEN, 0);
        }
    });
}

void tagteam_video_update(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters(draw_character);
    copy_generic_bitmap(bitmap, clip);
    draw_sprites(bitmap);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> tagteam_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                 HANDLER_RAM},
    {0x2000, 0x2000, in_port_1_r,                 {}},
    {0x2001, 0x2001, in_port_0_r,                 tagteam_control_w},
    {0x2002, 0x2002, in_port_2_r,                 command_w<technos_6502_command>},
    {0x2003, 0x2003, in_port_3_r,                 {}},
    {0x4000, 0x43ff, btime_transposed_videoram_r, btime_transposed_videoram_w},
    {0x4400, 0x47ff, btime_transposed_colorram_r, btime_transposed_colorram_w},
    {0x4800, 0x4bff, HANDLER_RAM,                 {generic_videoram_w, &videoram, &videoram_size}},
    {0x4c00, 0x4fff, HANDLER_RAM,                 {generic_colorram_w, &colorram}},
    {0x8000, 0xffff, HANDLER_ROM,                 {}},
};

// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr auto character_layout = three_plane_layout(8, 3072, 0x30000);
constexpr auto sprite_layout = three_plane_layout(16, 768, 0x30000);

constexpr GraphicsDecodeEntry tagteam_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 4},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 4},
};

constexpr AY8910Interface tagteam_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {25, 25}};
constexpr DACInterface tagteam_dac{.num = 1, .mixing_level = {255}};

void construct_tagteam(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)
        ->memory(tagteam_map)
        .vblank_irq(tagteam_interrupt);
    add_technos_sound_6502<0x03ff, DAC_data_0_w>(md);
    md.machine_start_fn = tagteam_machine_start;
    mdesc_set_timing(md, 57, 3072);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = tagteam_graphics;
    mdesc_set_palette(md, 32, 32, tagteam_palette_init);
    mdesc_set_video(md, video_start_generic, tagteam_video_update);
    mdesc_add_sound(md, "ay", tagteam_ay8910);
    mdesc_add_sound(md, "dac", tagteam_dac);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto tagteam_ports = join(
    port(joystick_8way(1, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
         buttons(1, {0x10, 0x20}), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(active_low(0x03, IPT_UNKNOWN), active_low(0x04, IPT_TILT),
         active_low(0x08, IPT_UNKNOWN), active_low(0x30, IPT_UNUSED),
         active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(unknown_settings<0x0f>("Coinage"), cabinet(0x10, 0x10),
         dip(0x20, "Control Panel", {{0x20, "Upright", is_default}, {0x00, "Cocktail"}}),
         unknown_switches<0x40>(), active_high(0x80, IPT_VBLANK)),
    port(unknown_settings<0x01>("Difficulty"), on_when_low(0x02, "Demo Sounds", is_default),
         unknown_switches<0xfc>()));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto colour_proms =
    join(rom_region(REGION_TYPE_PROMS, 0x40), rom_series(0, 0x20, {"fko.8", "fjo.25"}));

constexpr auto bigprowr_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x8000, 0x2000, {"bf00-1.20", "bf01.33", "bf02.34", "bf03.46"}),
         rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_series(0x4000, 0x2000, {"bf4.8", "bf5.7", "bf6.6", "bf7.3", "bf8.2", "bf9.1"}),
         rom_region(REGION_TYPE_GFX1, 0x12000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x2000,
                    {"bf10.89", "bf11.94", "bf12.103", "bf13.91", "bf14.95", "bf15.105", "bf16.93",
                     "bf17.96", "bf18.107"}),
         colour_proms);

// Tag Team Wrestling has some of its program and graphics chips in other versions, and which
// ones is not known: those regions ask for files of their own.
constexpr auto tagteam_roms =
    join(unnamed(without_region(bigprowr_roms, REGION_TYPE_PROMS)), colour_proms);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord bigprowr{"bigprowr",    "",
                              "1983",        "The Big Pro Wrestling!",
                              "Technos",     construct_tagteam,
                              tagteam_ports, bigprowr_roms,
                              ORIENT_ROT270};

constexpr GameRecord games[] = {
    bigprowr,
    clone_of(bigprowr, "tagteam", "Tag Team Wrestling",
             {.manufacturer = "Technos (Data East license)", .rom_list = tagteam_roms}),
};

}  // namespace

extern const GameTable tagteam_games{games};

}  // namespace vesk
