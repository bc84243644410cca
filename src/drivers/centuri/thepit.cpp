// The Pit board: a Z80 with a layer of 32 x 32 characters whose columns scroll each on its own,
// 8 sprites of 16 x 16 in two classes, and a colour behind every character cell, chosen among eight
// fixed ones, that can stand in front of the lower class of sprites. A sound Z80 with two AY-8910s.
// Intrepid's board adds a second bank of graphics; Funny Mouse's has three planes.
#include "audio/mixer.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 fixed_colors = 8;

MappedRam<u8>
    thepit_attributesram;  // a column's scroll at each even byte; the odd bytes show nothing

struct {
    int thepit_graphics_bank = 0;  // 0 or 2: the characters' set; the sprites take the next
} video;

bool thepit_video_start() {
    start_state("thepit", video, video.thepit_graphics_bank);
    return video_start_generic();
}

// --- Colours ------------------------------------------------------------------------------------

// Pens 0-7 are the eight whole colours behind the cells; the colour table reaches those after them.
void fixed_colors_and_table(std::span<u16> colortable) {
    for (u32 n = 0; n < fixed_colors; ++n) {
        palette_set_color(n, bit(n, 2) ? 0xff : 0, bit(n, 1) ? 0xff : 0, bit(n, 0) ? 0xff : 0);
    }
    for (size_t i = 0; i < colortable.size(); ++i) colortable[i] = u16(i + fixed_colors);
}

void thepit_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    fixed_colors_and_table(colortable);
    palette_set_BBGGGRRR(prom.first(32), fixed_colors);
}

// Five bits a gun, from two PROMs.
void suprmous_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    fixed_colors_and_table(colortable);
    constexpr ResistorWeights gun{{16, 32, 48, 64, 80}};
    for (u32 i = 0; i < 32; ++i) {
        const u8 a = prom[i], b = prom[i + 32];
        const u32 red =
            bit(b, 6) | bit(b, 7) << 1 | bit(a, 0) << 2 | bit(a, 1) << 3 | bit(a, 2) << 4;
        const u32 green =
            bit(b, 5) | bit(b, 4) << 1 | bit(b, 3) << 2 | bit(b, 2) << 3 | bit(b, 1) << 4;
        const u32 blue =
            bit(a, 7) | bit(a, 6) << 1 | bit(a, 5) << 2 | bit(a, 4) << 3 | bit(a, 3) << 4;
        palette_set_color(fixed_colors + i, gun(red), gun(green), gun(blue));
    }
}

// --- Video --------------------------------------------------------------------------------------

// Only Intrepid's board has the second bank, and a loaded state may hold anything.
u32 bank() { return Machine->gfx[2] != nullptr ? video.thepit_graphics_bank & 2u : 0u; }

u8 column_scroll(u32 column) { return thepit_attributesram[2 * column]; }

u32 background_of(u32 index) { return bits(colorram[index], 4, 3); }

Rectangle cell_area(int x, int y) { return {x, x + 7, y, y + 7}; }

// The cell's colour fills it first, where the character's pen 0 lets it through.
void draw_cell(u32 index) {
    const bool flip_x = screen_flipped_x != 0, flip_y = screen_flipped_y != 0;
    const u32 column = index % 32;
    const int x = 8 * int(flip_x ? 31 - column : column);
    const int y = flip_y ? 248 - 8 * int(index / 32) : 8 * int(index / 32);
    const Rectangle area = cell_area(x, y);
    bitmap_fill(generic_bitmap, Machine->pens[background_of(index)], &area);
    drawgfx(generic_bitmap, Machine->gfx[bank()], videoram[index], colorram[index], flip_x, flip_y,
            x, y, nullptr, DRAW_PEN, 0);
}

void copy_scrolled_columns(Bitmap* bitmap) {
    std::array<int, 32> scrolls{};
    for (u32 column = 0; column < 32; ++column) {
        const int scroll = column_scroll(column);
        const u32 shown = screen_flipped_x ? 31 - column : column;
        scrolls[shown] = screen_flipped_y ? scroll : -scroll;
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, scrolls, &Machine->visible_area, DRAW_OPAQUE);
}

// The cells whose colour stands in front of the lower sprites: the blocks of colour alone, where
// their columns have scrolled them.
void draw_raised_cells(Bitmap* bitmap) {
    for (u32 index = videoram_size; index-- > 0;) {
        if (background_of(index) == 0 || bit(colorram[index], 7)) continue;
        const u32 column = index % 32;
        const int x = 8 * int(screen_flipped_x ? 31 - column : column);
        const int y = (8 * int(index / 32) - column_scroll(column)) & 0xff;
        const Rectangle area = cell_area(x, screen_flipped_y ? 248 - y : y);
        bitmap_fill(bitmap, Machine->pens[background_of(index)], &area);
    }
}

void draw_sprites(Bitmap* bitmap, bool priority) {
    const bool flipped_x = screen_flipped_x != 0, flipped_y = screen_flipped_y != 0;
    const Rectangle clip = flipped_x ? Rectangle{0, 238, 16, 239} : Rectangle{17, 255, 16, 239};
    const auto draw = [&](auto sprite, u32 entry) {
        if (bit(sprite[2], 3) != priority || sprite[0] == 0 || sprite[3] == 0) return;
        bool flip_x = bit(sprite[1], 6), flip_y = bit(sprite[1], 7);
        int x = (sprite[3] + 1) & 0xff;
        int y = 240 - sprite[0];
        if (flipped_x) {
            // Flipped, the place is taken before the increment wraps: byte 3 = 0xff puts the
            // sprite at -14, its last two columns at the left edge, the mirror of the two that
            // byte 3 = 0xfd shows at the right edge upright.
            x = 242 - (sprite[3] + 1);
            flip_x = !flip_x;
        }
        if (flipped_y) {
            y = sprite[0];
            flip_y = !flip_y;
        }
        if (entry < 4) ++y;
        drawgfx(bitmap, Machine->gfx[bank() + 1], sprite[1] & 0x3fu, sprite[2] & 7u, flip_x, flip_y,
                x, y, &clip, DRAW_PEN, 0);
    };
    walk_sprites<4>(std::span(spriteram, spriteram_size), draw, {.backwards = true});
}

void thepit_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_cell);
    copy_scrolled_columns(bitmap);
    draw_sprites(bitmap, false);
    draw_raised_cells(bitmap);
    draw_sprites(bitmap, true);
}

// --- The board ----------------------------------------------------------------------------------

// Player 2's controls take the place of player 1's while the screen is turned for them.
u8 thepit_input_port_0_r(u32) { return u8(input_port_read(screen_flipped_x ? 3 : 0)); }

void thepit_sound_enable_w(u32, u8 data) { mixer_set_sound_enable(data != 0); }
void thepit_flip_screen_x_w(u32, u8 data) { screen_flip_x_set(data != 0); }
void thepit_flip_screen_y_w(u32, u8 data) { screen_flip_y_set(data != 0); }

// A changed odd byte marks its column for a redraw, though it shows nothing.
void thepit_attributes_w(u32 offset, u8 data) {
    if (bit(offset, 0) && thepit_attributesram[offset] != data) {
        const u32 column = offset / 2 % 32;
        for (u32 row = 0; row < 32; ++row) videoram_dirty[row * 32 + column] = 1;
    }
    thepit_attributesram[offset] = data;
}

// The lowest bit of the byte chooses between the two banks of sets.
void intrepid_graphics_bank_w(u32, u8 data) {
    vh_set_attribute(&video.thepit_graphics_bank, 2 * int(bit(data, 0)));
}

// clang-format off
constexpr MapRow<u8> thepit_map[] = {
    {0x0000, 0x4fff, HANDLER_ROM,           HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,           HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM,           {generic_colorram_w, &colorram}},
    {0x8c00, 0x8fff, generic_colorram_r,    generic_colorram_w},
    {0x9000, 0x93ff, HANDLER_RAM,           {generic_videoram_w, &videoram, &videoram_size}},
    {0x9400, 0x97ff, generic_videoram_r,    generic_videoram_w},
    {0x9800, 0x983f, HANDLER_RAM,           {thepit_attributes_w, &thepit_attributesram}},
    {0x9840, 0x985f, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9860, 0x98ff, HANDLER_RAM,           HANDLER_RAM},
    {0xa000, 0xa000, thepit_input_port_0_r, HANDLER_NOP},
    {0xa800, 0xa800, in_port_1_r,           {}},
    {0xb000, 0xb000, in_port_2_r,           interrupt_enable_w},
    {0xb001, 0xb002, {},                    HANDLER_NOP},
    {0xb003, 0xb003, {},                    thepit_sound_enable_w},
    {0xb004, 0xb005, {},                    HANDLER_NOP},
    {0xb006, 0xb006, {},                    thepit_flip_screen_x_w},
    {0xb007, 0xb007, {},                    thepit_flip_screen_y_w},
    {0xb800, 0xb800, watchdog_kick_r,       sound_latch_w},
};

constexpr MapRow<u8> intrepid_map[] = {
    {0x0000, 0x4fff, HANDLER_ROM,           HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,           HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM,           {generic_videoram_w, &videoram, &videoram_size}},
    {0x9400, 0x97ff, HANDLER_RAM,           {generic_colorram_w, &colorram}},
    {0x9800, 0x983f, HANDLER_RAM,           {thepit_attributes_w, &thepit_attributesram}},
    {0x9840, 0x985f, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9860, 0x98ff, HANDLER_RAM,           HANDLER_RAM},
    {0xa000, 0xa000, thepit_input_port_0_r, {}},
    {0xa800, 0xa800, in_port_1_r,           {}},
    {0xb000, 0xb000, in_port_2_r,           interrupt_enable_w},
    {0xb001, 0xb002, {},                    HANDLER_NOP},
    {0xb003, 0xb003, {},                    thepit_sound_enable_w},
    {0xb004, 0xb004, {},                    HANDLER_NOP},
    {0xb005, 0xb005, {},                    intrepid_graphics_bank_w},
    {0xb006, 0xb006, {},                    thepit_flip_screen_x_w},
    {0xb007, 0xb007, {},                    thepit_flip_screen_y_w},
    {0xb800, 0xb800, watchdog_kick_r,       sound_latch_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x3800, 0x3bff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, {},              numbered_latch_clear_w<1>},
    {0x8c, 0x8c, {},              AY8910_select_1_w},
    {0x8d, 0x8d, {},              AY8910_data_1_w},
    {0x8e, 0x8e, {},              AY8910_select_0_w},
    {0x8f, 0x8f, AY8910_data_0_r, AY8910_data_0_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

template <u16 Planes>
constexpr GraphicsLayout layout(u16 size, u32 count) {
    GraphicsLayout layout = planar_layout(size, Planes);
    layout.total = count;
    for (u32 plane = 0; plane < Planes; ++plane)
        layout.plane_offset[plane] = (Planes - 1 - plane) * 0x8000;
    return layout;
}

constexpr GraphicsLayout character_layout = layout<2>(8, 256);
constexpr GraphicsLayout sprite_layout = layout<2>(16, 64);
constexpr GraphicsLayout mouse_character_layout = layout<3>(8, 256);
constexpr GraphicsLayout mouse_sprite_layout = layout<3>(16, 64);

constexpr GraphicsDecodeEntry thepit_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 8},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 8},
};

constexpr GraphicsDecodeEntry intrepid_graphics[] = {
    {REGION_TYPE_GFX1, 0x000, &character_layout, 0, 8},
    {REGION_TYPE_GFX1, 0x000, &sprite_layout, 0, 8},
    {REGION_TYPE_GFX1, 0x800, &character_layout, 0, 8},
    {REGION_TYPE_GFX1, 0x800, &sprite_layout, 0, 8},
};

constexpr GraphicsDecodeEntry suprmous_graphics[] = {
    {REGION_TYPE_GFX1, 0x000, &mouse_character_layout, 0, 4},
    {REGION_TYPE_GFX1, 0x800, &mouse_sprite_layout, 0, 4},
};

constexpr AY8910Interface thepit_ay8910{
    .num = 2,
    .baseclock = 1'536'000,
    .mixing_level = {25, 25},
    .portAread = {sound_latch_r},
};

void construct_thepit(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(thepit_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 2'500'000)
        ->memory(sound_map)
        .ports(sound_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = thepit_graphics;
    mdesc_set_palette(md, 40, 32, thepit_palette_init);
    mdesc_set_video(md, thepit_video_start, thepit_video_update);
    mdesc_add_sound(md, "", thepit_ay8910);
}

void construct_intrepid(MachineDescription& md) {
    construct_thepit(md);
    mdesc_find_cpu(md, "main")->memory(intrepid_map);
    md.gfx_decode_list = intrepid_graphics;
}

void construct_suprmous(MachineDescription& md) {
    construct_intrepid(md);
    md.gfx_decode_list = suprmous_graphics;
    md.palette_init_fn = suprmous_palette_init;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    return join(
        joystick_4way(n, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02}, Active::high),
        buttons(n, {0x10}, Active::high));
}

// The switches' names are known, but not their bits:
//   The Pit        Coinage P1/P2, Game Speed, Time Limit, Flip Screen, Cabinet, Lives, Unknown
//   Round-Up       Coinage, Lives, Cabinet, Bonus Life, Gly Boys Wake Up, Service Mode
//   Fitter         as Round-Up, with Invulnerability in place of Service Mode
//   Port Man       Coinage, Lives, Bonus Life, Cabinet, two Unknown
//   Intrepid       Invulnerability, Demo Sounds, Cabinet, Difficulty, Bonus Life, Lives, Coinage
//   Funny Mouse    Coinage, Lives, Bonus Life, Cabinet, Invulnerability
// clang-format off
constexpr auto switches = port(unknown_switches<0xff>(Active::high));

constexpr auto thepit_ports = join(
    port(player(1)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_START1)),
    switches,
    port(player(2)));

constexpr auto intrepid_ports = join(
    port(player(1)),
    port(active_high(0x01, IPT_COIN1), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2)),
    switches,
    port(player(2)));

constexpr auto portman_ports = amend_port(intrepid_ports, 1,
    active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_START1),
    active_high(0x08, IPT_START2));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Each plane of The Pit's graphics is 2 KB, 4 KB apart; Intrepid's and Funny Mouse's fill 4 KB.
template <u32 Graphics, u32 Proms>
constexpr auto board_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                 rom_load("cpu1.bin", 0x0000, 0x5000),
                                 rom_region(REGION_TYPE_CPU2, 0x10000),
                                 rom_load("cpu2.bin", 0x0000, 0x1000),
                                 unnamed_image(REGION_TYPE_GFX1, Graphics, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_PROMS, Proms));

constexpr auto thepit_roms = join(without_region(board_roms<0x1800, 0x20>, REGION_TYPE_GFX1),
                                  rom_region(REGION_TYPE_GFX1, 0x1800, REGIONFLAG_DISPOSE),
                                  rom_load(unknown_file_name(REGION_TYPE_GFX1, 1), 0x0000, 0x0800),
                                  rom_load(unknown_file_name(REGION_TYPE_GFX1, 2), 0x1000, 0x0800));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord roundup{
    "roundup",        "",           "1981",      "Round-Up",  "Amenip/Centuri",
    construct_thepit, thepit_ports, thepit_roms, ORIENT_ROT90};
constexpr GameRecord intrepid{"intrepid",
                              "",
                              "1983",
                              "Intrepid (set 1)",
                              "Nova Games Ltd.",
                              construct_intrepid,
                              intrepid_ports,
                              board_roms<0x2000, 0x20>,
                              ORIENT_ROT90};
constexpr GameRecord funnymou{"funnymou",     "",
                              "1982",         "Funny Mouse",
                              "Chuo Co. Ltd", construct_suprmous,
                              intrepid_ports, board_roms<0x3000, 0x40>,
                              ORIENT_ROT90};

// clang-format off
constexpr GameRecord games[] = {
    roundup,
    clone_of(roundup, "fitter", "Fitter", {.manufacturer = "Taito"}),
    {"thepit", "", "1982", "The Pit", "Centuri",
     construct_thepit, thepit_ports, thepit_roms, ORIENT_ROT90},
    {"portman", "", "1982", "Port Man", "Nova Games Ltd.",
     construct_intrepid, portman_ports, board_roms<0x2000, 0x20>, ORIENT_ROT90},
    intrepid,
    clone_of(intrepid, "intrepi2", "Intrepid (set 2)"),
    funnymou,
    clone_of(funnymou, "suprmous", "Super Mouse", {.manufacturer = "Taito"}),
    {"machomou", "", "1982", "Macho Mouse", "Techstar",
     construct_suprmous, intrepid_ports, board_roms<0x3000, 0x40>, ORIENT_ROT90},
};
// clang-format on

}  // namespace

extern const GameTable thepit_games{games};

}  // namespace vesk
