// Orca's Marine Boy board and the games on it: one Z80, a playfield of 32 x 32 characters kept in
// a bitmap, of which the left columns scroll as one, up to fourteen sprites read from the spare
// bytes of video RAM, a PROM palette and one or two AY-3-8910s. The games differ in their
// graphics, in where their sprites lie and how they are placed, and in which level of the
// flip-screen latches flips.
#include "drivers/orca/marineb.h"

#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

struct {
    u8 column_scroll = 0;
    int palette_bank = 0;  // 2 bits
    bool active_low_flipscreen = false;
} board;

void machine_start_marineb() {
    start_state("marineb", board, board.column_scroll, board.palette_bank,
                board.active_low_flipscreen);
}

void marineb_reset() {
    board.active_low_flipscreen = false;
    espial_reset();
}

void springer_reset() {
    board.active_low_flipscreen = true;
    espial_reset();
}

// --- The board's latches ------------------------------------------------------------------------

void marineb_column_scroll_w(u32, u8 data) { board.column_scroll = data; }

template <int Bit>
void marineb_palbank_w(u32, u8 data) {
    const int bank = (board.palette_bank & ~(1 << Bit)) | int(bit(data, 0)) << Bit;
    vh_set_attribute(&board.palette_bank, bank & 3);
}

bool flip_level(u8 data) { return (data ^ u8(board.active_low_flipscreen)) != 0; }
void marineb_flipscreen_x_w(u32, u8 data) { screen_flip_x_set(flip_level(data)); }
void marineb_flipscreen_y_w(u32, u8 data) { screen_flip_y_set(flip_level(data)); }

// clang-format off
constexpr MapRow<u8> marineb_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8c00, 0x8c3f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9000, 0x93ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x9800, 0x9800, {},          marineb_column_scroll_w},
    {0x9a00, 0x9a00, {},          marineb_palbank_w<0>},
    {0x9c00, 0x9c00, {},          marineb_palbank_w<1>},
    {0xa000, 0xa000, in_port_0_r, interrupt_enable_w},
    {0xa001, 0xa001, {},          marineb_flipscreen_y_w},
    {0xa002, 0xa002, {},          marineb_flipscreen_x_w},
    {0xa800, 0xa800, in_port_1_r, {}},
    {0xb000, 0xb000, in_port_2_r, {}},
    {0xb800, 0xb800, in_port_3_r, HANDLER_NOP},
};

constexpr MapRow<u8> marineb_io[] = {
    {0x08, 0x08, {}, AY8910_select_0_w},
    {0x09, 0x09, {}, AY8910_data_0_w},
};

constexpr MapRow<u8> wanted_io[] = {
    {0x00, 0x00, {}, AY8910_select_0_w},
    {0x01, 0x01, {}, AY8910_data_0_w},
    {0x02, 0x02, {}, AY8910_select_1_w},
    {0x03, 0x03, {}, AY8910_data_1_w},
};
// clang-format on

// --- Video --------------------------------------------------------------------------------------

// A cell's code takes two bits from its colour byte, which also holds its colour and flips.
void draw_cell(u32 offset) {
    const u8 attr = colorram[offset];
    int column = int(offset % 32);
    int row = int(offset / 32);
    bool flip_x = bit(attr, 5);
    bool flip_y = bit(attr, 4);
    if (screen_flipped_x) {
        column = 31 - column;
        flip_x = !flip_x;
    }
    if (screen_flipped_y) {
        row = 31 - row;
        flip_y = !flip_y;
    }
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] | u32(attr & 0xc0) << 2,
            u32(board.palette_bank) << 4 | (attr & 0x0fu), flip_x, flip_y, 8 * column, 8 * row,
            nullptr, DRAW_OPAQUE);
}

// The first `scrolled` columns move up with the scroll register; with the screen flipped in y, the
// last ones move down.
void marineb_draw_playfield(Bitmap* bitmap, int scrolled) {
    redraw_dirty_characters(draw_cell);
    int scrolls[32] = {};
    for (int column = 0; column < scrolled; ++column) {
        if (screen_flipped_y) {
            scrolls[31 - column] = board.column_scroll;
        } else {
            scrolls[column] = -board.column_scroll;
        }
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, scrolls, &Machine->visible_area, DRAW_OPAQUE);
}

enum class Size { small, big };

struct Sprite {
    u8 code;  // the byte that also holds the flips
    int x;
    u8 y;
    u32 color;
    Size size;
    bool flip_x_inverted = false;
    bool code_in_high_nibble = false;  // Changes' big sprite
};

// The sprite's own flips are in its code byte. Unflipped in y, its y counts up from the bottom.
void draw_sprite(Bitmap* bitmap, const Sprite& sprite) {
    const bool big = sprite.size == Size::big;
    const int height = big ? 32 : 16;
    bool flip_y = bit(sprite.code, 0);
    const bool flip_x = bit(sprite.code, 1) != sprite.flip_x_inverted;
    int y = sprite.y;
    if (screen_flipped_y) {
        flip_y = !flip_y;
    } else {
        y = 256 - y - height;
    }
    const u32 d = sprite.code;
    const u32 code = !big ? d >> 2 : sprite.code_in_high_nibble ? d >> 4 : (d & 0x0c) << 2 | d >> 4;
    drawgfx(bitmap, Machine->gfx[big ? 2 : 1], code, sprite.color, flip_x, flip_y, sprite.x, y,
            &Machine->visible_area, DRAW_PEN, 0);
}

u32 banked_color(u8 attr) { return u32(board.palette_bank) << 4 | (attr & 0x0fu); }

// Sprites 15 down to 0, but for 0 and 2; the first four are big. Where each lies in video RAM:
// Marine Boy's from 0x18 and 0x3d0 on, the others' from 0x10.
template <bool Marineb>
constexpr u32 sprite_place(int s) {
    if (!Marineb) return u32(s) + 0x10;
    return s <= 7 ? u32(s) + 0x18 : u32(s) + 0x3d0;
}

// Springer's sprites' x runs right to left, as the monitor stands on its side; Hopper Robo's runs
// left to right but stands a pixel to the left, as Springer's does, unless flipped.
enum class Placement { plain, shifted, mirrored_with_flip };

template <bool Marineb, Placement P>
void draw_fourteen_sprites(Bitmap* bitmap) {
    for (int s = 15; s >= 0; --s) {
        if (s == 0 || s == 2) continue;
        const u32 p = sprite_place<Marineb>(s);
        const Size size = s <= 3 ? Size::big : Size::small;
        const int width = size == Size::big ? 32 : 16;
        int x = videoram[p + 0x20];
        int upright_first = 0;
        if (P == Placement::plain) {
            x += screen_flipped_x ? 1 : 0;
        } else if (P == Placement::shifted) {
            x -= screen_flipped_x ? 0 : 1;
            upright_first = -1;
        } else {
            x = (256 - width) - x - (screen_flipped_x ? 0 : 1);
            upright_first = -width;
        }
        // Flipped in x, the byte's 256 places are taken among the mirrors of the upright ones.
        if (screen_flipped_x) x = place_among_mirrors(x, upright_first, width, 256, 256);
        draw_sprite(bitmap, {.code = videoram[p],
                             .x = x,
                             .y = colorram[p],
                             .color = banked_color(colorram[p + 0x20]),
                             .size = size,
                             .flip_x_inverted = P == Placement::mirrored_with_flip});
    }
}

void marineb_vupdate(Bitmap* bitmap, const Rectangle*) {
    marineb_draw_playfield(bitmap, 24);
    draw_fourteen_sprites<true, Placement::plain>(bitmap);
}

void springer_vupdate(Bitmap* bitmap, const Rectangle*) {
    marineb_draw_playfield(bitmap, 0);
    draw_fourteen_sprites<false, Placement::mirrored_with_flip>(bitmap);
}

void hopprobo_vupdate(Bitmap* bitmap, const Rectangle*) {
    marineb_draw_playfield(bitmap, 0);
    draw_fourteen_sprites<false, Placement::shifted>(bitmap);
}

// Six small sprites, and one big one that also shows 256 pixels to the left.
void changes_vupdate(Bitmap* bitmap, const Rectangle*) {
    marineb_draw_playfield(bitmap, 26);
    const int nudge = screen_flipped_x ? 1 : 0;
    for (u32 s = 6; s-- > 0;) {
        const int x = videoram[s + 0x3a] + nudge;
        draw_sprite(bitmap, {.code = videoram[s + 0x1a],
                             .x = screen_flipped_x ? place_among_mirrors(x, 0, 16, 256, 256) : x,
                             .y = colorram[s + 0x1a],
                             .color = banked_color(colorram[s + 0x3a]),
                             .size = Size::small});
    }
    Sprite big{.code = videoram[0x3df],
               .x = videoram[0x3ff] + nudge,
               .y = colorram[0x3df],
               .color = colorram[0x3ff],
               .size = Size::big,
               .code_in_high_nibble = true};
    draw_sprite(bitmap, big);
    big.x -= 256;
    draw_sprite(bitmap, big);
}

// Eight small sprites from sprite RAM, with their whole colour bytes.
void hoccer_vupdate(Bitmap* bitmap, const Rectangle*) {
    marineb_draw_playfield(bitmap, 0);
    for (u32 s = 8; s-- > 0;) {
        const int x = spriteram[s + 0x38];
        draw_sprite(bitmap, {.code = spriteram[s + 0x18],
                             .x = screen_flipped_x ? 256 - x - 16 : x,
                             .y = colorram[s + 0x18],
                             .color = colorram[s + 0x38],
                             .size = Size::small,
                             .flip_x_inverted = screen_flipped_x != 0});
    }
}

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout marineb_charlayout = orca_char_layout(512);
constexpr GraphicsLayout wanted_charlayout = orca_char_layout(1024, 4, 0);
constexpr GraphicsLayout hopprobo_charlayout = orca_char_layout(1024);
constexpr GraphicsLayout marineb_small_spritelayout = orca_sprite_layout(64, 65536);

// Big sprites: four small ones' cells side by side, with a plane in each half of the ROM.
constexpr GraphicsLayout marineb_big_spritelayout{
    .width = 32,
    .height = 32,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 65536},
    .x_offset = steps(0, 8) + steps(64, 8) + steps(256, 8) + steps(320, 8),
    .y_offset = steps(0, 8, 8) + steps(128, 8, 8) + steps(512, 8, 8) + steps(640, 8, 8),
    .element_increment = 1024};

// Changes' sprites: both planes in the nibbles of each byte.
constexpr GraphicsLayout changes_small_spritelayout{
    .width = 16,
    .height = 16,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512};

constexpr GraphicsLayout changes_big_spritelayout{
    .width = 32,
    .height = 32,
    .total = 16,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4) + steps(512, 4) +
                steps(576, 4) + steps(640, 4) + steps(704, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8) + steps(1024, 8, 8) + steps(1280, 8, 8),
    .element_increment = 2048};

constexpr GraphicsDecodeEntry marineb_graphics[] = {
    {REGION_TYPE_GFX1, 0, &marineb_charlayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &marineb_small_spritelayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &marineb_big_spritelayout, 0, 64},
};
constexpr GraphicsDecodeEntry changes_graphics[] = {
    {REGION_TYPE_GFX1, 0, &marineb_charlayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &changes_small_spritelayout, 0, 64},
    {REGION_TYPE_GFX2, 0x1000, &changes_big_spritelayout, 0, 64},
};
constexpr GraphicsDecodeEntry hoccer_graphics[] = {
    {REGION_TYPE_GFX1, 0, &marineb_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &changes_small_spritelayout, 0, 16},
};
constexpr GraphicsDecodeEntry wanted_graphics[] = {
    {REGION_TYPE_GFX1, 0, &wanted_charlayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &marineb_small_spritelayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &marineb_big_spritelayout, 0, 64},
};
constexpr GraphicsDecodeEntry hopprobo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &hopprobo_charlayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &marineb_small_spritelayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &marineb_big_spritelayout, 0, 64},
};

// --- The machines -------------------------------------------------------------------------------

constexpr AY8910Interface one_ay8910{.num = 1, .baseclock = 1'500'000, .mixing_level = {50}};
constexpr AY8910Interface two_ay8910s{.num = 2, .baseclock = 1'500'000, .mixing_level = {25, 25}};

using VideoUpdate = void (*)(Bitmap*, const Rectangle*);

template <VideoUpdate Update, const auto& Graphics, void (*Reset)() = marineb_reset>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(marineb_map)
        .ports(marineb_io)
        .vblank_irq(gen_nmi_pulse);
    md.machine_start_fn = machine_start_marineb;
    md.machine_reset_fn = Reset;
    mdesc_set_timing(md, 60, 5000);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = Graphics;
    mdesc_set_palette(md, 256, 0, espial_palette_init);
    mdesc_set_video(md, video_start_generic, Update);
    mdesc_add_sound(md, "", one_ay8910);
}

constexpr auto construct_marineb = construct<marineb_vupdate, marineb_graphics>;
constexpr auto construct_changes = construct<changes_vupdate, changes_graphics>;
constexpr auto construct_springer = construct<springer_vupdate, marineb_graphics, springer_reset>;
constexpr auto construct_hoccer = construct<hoccer_vupdate, hoccer_graphics>;
constexpr auto construct_hopprobo = construct<hopprobo_vupdate, hopprobo_graphics>;

// Two AY-3-8910s, and a maskable interrupt in place of the NMI.
template <void (*Reset)()>
void construct_wanted(MachineDescription& md) {
    construct<springer_vupdate, wanted_graphics, Reset>(md);
    mdesc_find_cpu(md, "main")->ports(wanted_io).vblank_irq(gen_irq0_hold);
    mdesc_replace_sound(md, "", two_ay8910s);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto stick(int n) {
    return joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x40, .right = 0x80}, Active::high);
}

constexpr auto coins_and_starts = join(
    active_high(0x01, IPT_COIN1), active_high(0x04, IPT_START1), active_high(0x08, IPT_START2));
constexpr auto fire_buttons =
    join(buttons(1, {0x10}, Active::high), buttons(2, {0x20}, Active::high));

// The switches' values are named, but not which bits give which; "Lives" and "Bonus Life" (on
// Changes, "1st Bonus Life" and "2nd Bonus Life") are known only by name.
constexpr auto marineb_ports = join(
    port(stick(2)), port(stick(1)),
    port(unknown_switches<0x03>(Active::high), unknown_settings<0x1c>("Coinage", 0),
         unknown_switches<0x20>(Active::high), cabinet(0x40, 0x40),
         unknown_switches<0x80>(Active::high)),
    port(coins_and_starts, fire_buttons));

constexpr auto changes_ports = join(
    port(stick(2)), port(stick(1)),
    port(unknown_switches<0x03>(Active::high), unknown_settings<0x0c>("Coinage", 0),
         unknown_switches<0x30>(Active::high), cabinet(0x40, 0x40),
         unknown_switches<0x80>(Active::high)),
    port(coins_and_starts));

constexpr auto hoccer_ports = join(
    port(stick(2)), port(stick(1)),
    port(unknown_settings<0x01>("Cabinet", 0), unknown_settings<0x02>("Flip Screen", 0),
         unknown_switches<0x0c>(Active::high), unknown_settings<0x30>("Lives", 0),
         unknown_settings<0xc0>("Coinage", 0)),
    port(coins_and_starts, active_high(0x02, IPT_COIN2), fire_buttons));

// Wanted's sticks, buttons and starts share their ports; the first player's has the coins.
constexpr auto wanted_player(int n) {
    return join(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02},
                              Active::high),
                buttons(n, {0x20}, Active::high));
}

constexpr auto wanted_controls = join(
    port(wanted_player(2), active_high(0x40, IPT_START2), active_high(0x80, IPT_START1)),
    port(wanted_player(1), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)));

constexpr auto wanted_ports = join(
    wanted_controls,
    port(unknown_settings<0x03>("Lives", 0), unknown_switches<0x0c>(Active::high),
         on_when_low(0x10, "Flip Screen"), cabinet(0x20, 0x20),
         unknown_switches<0xc0>(Active::high)),
    port(unknown_switches<0x0f>(Active::high), unknown_settings<0xf0>("Coinage", 0)));

constexpr auto bcruzm12_ports = join(
    wanted_controls,
    port(unknown_settings<0x03>("Lives", 0), on_when_high(0x04, "Unused"),
         on_when_high(0x08, "Unused"), on_when_low(0x10, "Flip Screen"), cabinet(0x20, 0x20),
         unknown_settings<0x40>("Demo Sounds", 0), on_when_high(0x80, "Unused")),
    port(unknown_settings<0x03>("2nd Bonus Life", 0), unknown_settings<0x0c>("1st Bonus Life", 0),
         unknown_settings<0xf0>("Coinage", 0)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

template <u32 Characters, u32 Sprites>
constexpr auto board_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, {"", "", "", ""}),
                 rom_image(REGION_TYPE_GFX1, "", Characters, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", Sprites, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_PROMS, 0x200), rom_series(0, 0x100, {"", ""})));

constexpr auto marineb_roms = board_roms<0x2000, 0x4000>;
constexpr auto changes_roms = board_roms<0x2000, 0x2000>;
constexpr auto wanted_roms = board_roms<0x4000, 0x4000>;

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord changes{"changes",     "",           "1982",
                             "Changes",     "Orca",       construct_changes,
                             changes_ports, changes_roms, ORIENT_ROT0};
constexpr GameRecord hoccer{"hoccer",
                            "",
                            "1983",
                            "Hoccer (set 1)",
                            "Eastern Micro Electronics, Inc.",
                            construct_hoccer,
                            hoccer_ports,
                            changes_roms,
                            ORIENT_ROT90};

// clang-format off
constexpr GameRecord games[] = {
    {"marineb", "", "1982", "Marine Boy", "Orca",
     construct_marineb, marineb_ports, marineb_roms, ORIENT_ROT0},
    changes,
    clone_of(changes, "looper", "Looper"),
    {"springer", "", "1982", "Springer", "Orca",
     construct_springer, marineb_ports, marineb_roms, ORIENT_ROT270},
    hoccer,
    clone_of(hoccer, "hoccer2", "Hoccer (set 2)"),
    {"bcruzm12", "", "1983", "Battle Cruiser M12", "Sigma Enterprises Inc.",
     construct_wanted<springer_reset>, bcruzm12_ports, wanted_roms, ORIENT_ROT90},
    {"hopprobo", "", "1983", "Hopper Robo", "Sega",
     construct_hopprobo, marineb_ports, wanted_roms, ORIENT_ROT90},
    {"wanted", "", "1984", "Wanted", "Sigma Enterprises Inc.",
     construct_wanted<marineb_reset>, wanted_ports, wanted_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

void espial_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    const u32 colors = u32(Machine->mdesc->total_colors);
    if (prom.size() < 2 * size_t{colors}) return;
    for (u32 color = 0; color < colors; ++color) {
        palette_set_BBGGGRRR(std::array{u8((prom[color] & 0x0f) | prom[color + colors] << 4)},
                             color);
    }
}

void espial_reset() { cpu_set_interrupt_enable(0, false); }

extern const GameTable marineb_games{games};

}  // namespace vesk
