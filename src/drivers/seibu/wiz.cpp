// Seibu's Wiz, Stinger and Scion board: a Z80 with two planes of 32 x 32 characters whose columns
// each scroll and take a colour, two lists of eight sprites, a colour behind everything and two
// bits of palette bank; a sound Z80 with two AY-8910s, or three on Wiz.
#include "drivers/seibu/wiz.h"

#include <algorithm>

#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {

// The weights of the board's four-bit network. A PROM a gun, each with a byte for every colour.
void wiz_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    constexpr ResistorWeights gun{{0x0e, 0x1f, 0x42, 0x90}};
    const u32 colors = std::min<u32>(u32(Machine->mdesc->total_colors), u32(prom.size() / 3));
    for (u32 i = 0; i < colors; ++i) {
        palette_set_color(i, gun(prom[i]), gun(prom[i + colors]), gun(prom[i + 2 * colors]));
    }
}

namespace {

MappedRam<u8> wiz_fg_videoram, wiz_fg_colorram;
MappedRam<u8> wiz_bg_columns, wiz_fg_columns;  // for each column its y scroll, then its colour
MappedRam<u8> wiz_sprite_set;                  // Wiz's second set for the first list

struct {
    u8 char_bank[2] = {};
    u8 palbank[2] = {};
    u8 flipx = 0;
    u8 flipy = 0;
    u8 bgpen = 0;
} video;

// The board's saved states name their entries.
bool wiz_video_start() {
    video = {};
    state_save_add("wiz", 0, "char_bank", video.char_bank);
    state_save_add("wiz", 0, "palbank", video.palbank);
    state_save_add("wiz", 0, "flipx", video.flipx);
    state_save_add("wiz", 0, "flipy", video.flipy);
    state_save_add("wiz", 0, "bgpen", video.bgpen);
    return video_start_generic();
}

// --- Video ---------------------------------------------------------------------------------------

// Bits loaded from a state may be any byte.
u32 char_bank(int n) { return video.char_bank[n] & 1u; }
u32 palette_bank() { return (video.palbank[0] & 1u) + 2 * (video.palbank[1] & 1u); }

enum class Board { wiz, stinger };

struct Plane {
    MappedRam<u8> codes, colors, columns;
    int set;
};

template <Board B, bool Front>
u32 cell_color(const Plane& plane, u32 index) {
    const u8 column_color = plane.columns[2 * (index % 32) + 1];
    if constexpr (B == Board::stinger) return column_color & 7u;
    if constexpr (Front) return plane.colors[index] & 7u;
    return (column_color & 4u) | (plane.colors[index] & 3u);
}

template <Board B, bool Front>
void draw_plane(Bitmap* bitmap, const Plane& plane) {
    const bool flip_x = video.flipx != 0, flip_y = video.flipy != 0;
    for (u32 index = plane.codes.count(); index-- > 0;) {
        const u32 column = index % 32;
        int y = (8 * int(index / 32) - plane.columns[2 * column]) & 0xff;
        if (flip_y) y = 248 - y;
        const int x = 8 * int(flip_x ? 31 - column : column);
        drawgfx(bitmap, Machine->gfx[plane.set], plane.codes[index],
                cell_color<B, Front>(plane, index) + 8 * palette_bank(), flip_x, flip_y, x, y,
                &Machine->visible_area, DRAW_PEN, 0);
    }
}

// The last entry goes down first, so that entry 0 is on top.
void draw_sprites(Bitmap* bitmap, std::span<u8> list, int set, const Rectangle& clip) {
    const bool flip_x = video.flipx != 0, flip_y = video.flipy != 0;
    const auto draw = [&](auto sprite) {
        if (sprite[0] == 0 || sprite[3] == 0) return;
        const int x = flip_x ? 240 - sprite[3] : sprite[3];
        const int y = flip_y ? sprite[0] : 240 - sprite[0];
        drawgfx(bitmap, Machine->gfx[set], sprite[1], palette_bank() << 3 | (sprite[2] & 7u),
                flip_x, flip_y, x, y, &clip, DRAW_PEN, 0);
    };
    walk_sprites<4>(list, draw, {.backwards = true});
}

template <Board B>
void wiz_draw_back_plane(Bitmap* bitmap, int set) {
    draw_plane<B, false>(bitmap, {{videoram, 0x400}, {colorram, 0x400}, wiz_bg_columns, set});
}

template <Board B>
void wiz_draw_front_plane(Bitmap* bitmap, int set) {
    draw_plane<B, true>(bitmap, {wiz_fg_videoram, wiz_fg_colorram, wiz_fg_columns, set});
}

template <Board B>
void draw_planes(Bitmap* bitmap, int back_set, int front_set) {
    bitmap_fill(bitmap, Machine->pens[video.bgpen], &Machine->visible_area);
    wiz_draw_back_plane<B>(bitmap, back_set);
    wiz_draw_front_plane<B>(bitmap, front_set);
}

void wiz_screen_update(Bitmap* bitmap, const Rectangle*) {
    draw_planes<Board::wiz>(bitmap, int(2 + 2 * char_bank(0) + char_bank(1)), int(char_bank(1)));
    const Rectangle clip = video.flipx ? Rectangle{0, 239, 16, 239} : Rectangle{16, 255, 16, 239};
    draw_sprites(bitmap, {spriteram_2, 32}, 6, clip);
    // The register's lowest bit alone chooses between the two sets that follow.
    draw_sprites(bitmap, {spriteram, 32}, int(7 + (wiz_sprite_set[0] & 1u)), clip);
}

void stinger_screen_update(Bitmap* bitmap, const Rectangle*) {
    draw_planes<Board::stinger>(bitmap, int(2 + char_bank(0)), int(char_bank(1)));
    draw_sprites(bitmap, {spriteram_2, 32}, 4, Machine->visible_area);
    draw_sprites(bitmap, {spriteram, 32}, 5, Machine->visible_area);
}

// --- The board -----------------------------------------------------------------------------------

void wiz_palbank_w(u32 offset, u8 data) { wrapped(video.palbank, offset) = bit(data, 0); }
void wiz_charbank_w(u32 offset, u8 data) { wrapped(video.char_bank, offset) = bit(data, 0); }
void wiz_screen_flipx_w(u32, u8 data) { video.flipx = data; }
void wiz_screen_flipy_w(u32, u8 data) { video.flipy = data; }
void wiz_backdrop_w(u32, u8 data) { video.bgpen = data; }

void wiz_coin_counter_w(u32 offset, u8 data) { coin_counter_update(int(offset), data); }

// The program sends 0x90 at times that the sound CPU must not see.
void wiz_sndcmd_w(u32, u8 data) {
    if (data != 0x90) sound_latch_w(0, data);
}

// clang-format off
constexpr MapRow<u8> wiz_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,     HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,     HANDLER_RAM},
    {0xc800, 0xc801, {},              wiz_coin_counter_w},
    {0xd000, 0xd3ff, HANDLER_RAM,     {HANDLER_RAM, &wiz_fg_videoram}},
    {0xd400, 0xd7ff, HANDLER_RAM,     {HANDLER_RAM, &wiz_fg_colorram}},
    {0xd800, 0xd83f, HANDLER_RAM,     {HANDLER_RAM, &wiz_fg_columns}},
    {0xd840, 0xd85f, HANDLER_RAM,     {HANDLER_RAM, &spriteram_2}},
    {0xe000, 0xe3ff, HANDLER_RAM,     {HANDLER_RAM, &videoram, &videoram_size}},
    {0xe400, 0xe7ff, HANDLER_RAM,     {HANDLER_RAM, &colorram}},
    {0xe800, 0xe83f, HANDLER_RAM,     {HANDLER_RAM, &wiz_bg_columns}},
    {0xe840, 0xe85f, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf000, 0xf000, in_port_2_r,     {HANDLER_RAM, &wiz_sprite_set}},
    {0xf001, 0xf001, {},              interrupt_enable_w},
    {0xf002, 0xf003, {},              wiz_palbank_w},
    {0xf004, 0xf005, {},              wiz_charbank_w},
    {0xf006, 0xf006, {},              wiz_screen_flipx_w},
    {0xf007, 0xf007, {},              wiz_screen_flipy_w},
    {0xf008, 0xf008, in_port_3_r,     {}},
    {0xf010, 0xf010, in_port_0_r,     {}},
    {0xf018, 0xf018, in_port_1_r,     {}},
    {0xf800, 0xf800, watchdog_kick_r, wiz_sndcmd_w},
    {0xf808, 0xf808, {},              HANDLER_NOP},
    {0xf80a, 0xf80a, {},              HANDLER_NOP},
    {0xf818, 0xf818, {},              wiz_backdrop_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,   HANDLER_RAM},
    {0x3000, 0x3000, sound_latch_r, interrupt_enable_w},
    {0x4000, 0x4000, {},            AY8910_select_2_w},
    {0x4001, 0x4001, {},            AY8910_data_2_w},
    {0x5000, 0x5000, {},            AY8910_select_0_w},
    {0x5001, 0x5001, {},            AY8910_data_0_w},
    {0x6000, 0x6000, {},            AY8910_select_1_w},
    {0x6001, 0x6001, {},            AY8910_data_1_w},
    {0x7000, 0x7000, sound_latch_r, interrupt_enable_w},
};
// clang-format on

// --- The machines --------------------------------------------------------------------------------

// Three planes of 8 KB each.
template <u16 Size>
constexpr GraphicsLayout layout() {
    GraphicsLayout layout = planar_layout(Size, 3, TopPlane::last);
    layout.total = 256;
    for (u32 plane = 0; plane < 3; ++plane) layout.plane_offset[plane] = (2 - plane) * 0x10000;
    return layout;
}

constexpr GraphicsLayout character_layout = layout<8>();
constexpr GraphicsLayout sprite_layout = layout<16>();

// Wiz's second graphics ROMs hold a bank of their own in their upper halves, from 0x6000.
constexpr GraphicsDecodeEntry wiz_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &character_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x0800, &character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x6000, &character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x0000, &character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x0800, &character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x6800, &character_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x0000, &sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x0000, &sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x6000, &sprite_layout, 0, 32},
};

constexpr GraphicsDecodeEntry stinger_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &character_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x0800, &character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x0000, &character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x0800, &character_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x0000, &sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x0000, &sprite_layout, 0, 32},
};

constexpr int ay_clock = 1'536'000;

constexpr AY8910Interface wiz_ay8910{.num = 3, .baseclock = ay_clock, .mixing_level = {10, 10, 10}};

constexpr AY8910Interface stinger_ay8910{.num = 2, .baseclock = ay_clock, .mixing_level = {25, 25}};

void construct_wiz(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(wiz_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 1'789'750)
        ->memory(sound_map)
        .vblank_irq(gen_nmi_pulse, 4);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = wiz_graphics;
    mdesc_set_palette(md, 256, 256, wiz_palette_init);
    mdesc_set_video(md, wiz_video_start, wiz_screen_update);
    mdesc_add_sound(md, "", wiz_ay8910);
}

void construct_stinger(MachineDescription& md) {
    construct_wiz(md);
    md.gfx_decode_list = stinger_graphics;
    md.video_update_fn = stinger_screen_update;
    mdesc_replace_sound(md, "", stinger_ay8910);
}

// --- Inputs --------------------------------------------------------------------------------------

// The switches' names are known, but not their bits:
//   Wiz          Coin A, Coin B, two Unused, Free Play; Cabinet, Difficulty, Lives, Bonus Life,
//                Service Mode
//   Stinger      Coin A, Lives, Bonus Life; Unknown, Coin B, Bongo Time, Difficulty, Cabinet
//   its prototype  Coin A, Lives, Bonus Life; Free Play, three Unknown, Coin B, Cabinet
//   Scion        Cabinet, Difficulty, Lives, Bonus Life, two Unknown; Coin A, Coin B, Unknown
// clang-format off
constexpr auto wiz_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_START1), active_high(0x08, IPT_START2),
         buttons(1, {0x10, 0x20}, Active::high), buttons(2, {0x40, 0x80}, Active::high)),
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::high),
         joystick_8way(2, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}, Active::high)),
    port(unknown_switches<0xff>(Active::high)),
    port(unknown_switches<0xff>(Active::high)));
// clang-format on

// --- ROMs ----------------------------------------------------------------------------------------

constexpr auto stinger_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0xc000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x0000, 0x2000),
    rom_region(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_series<3>(REGION_TYPE_GFX1, 0x0000, 0x2000),
    rom_region(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_series<3>(REGION_TYPE_GFX2, 0x0000, 0x2000), unnamed_image(REGION_TYPE_PROMS, 0x300));

// Each of the three chips of 16 KB puts its halves 24 KB apart.
constexpr auto wiz_roms = with_regions(
    stinger_roms, rom_region(REGION_TYPE_GFX2, 0xc000, REGIONFLAG_DISPOSE),
    rom_load(unknown_file_name(REGION_TYPE_GFX2, 1), 0x0000, 0x2000), rom_continue(0x6000, 0x2000),
    rom_load(unknown_file_name(REGION_TYPE_GFX2, 2), 0x2000, 0x2000), rom_continue(0x8000, 0x2000),
    rom_load(unknown_file_name(REGION_TYPE_GFX2, 3), 0x4000, 0x2000), rom_continue(0xa000, 0x2000));

// --- The games -----------------------------------------------------------------------------------

constexpr GameRecord stinger{
    "stinger",         "",        "1983",       "Stinger",   "Seibu Denshi",
    construct_stinger, wiz_ports, stinger_roms, ORIENT_ROT90};
constexpr GameRecord scion{"scion",
                           "",
                           "1984",
                           "Scion",
                           "Seibu Denshi",
                           construct_stinger,
                           wiz_ports,
                           stinger_roms,
                           ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND};
constexpr GameRecord wiz{"wiz",         "",        "1985",   "Wiz",        "Seibu Kaihatsu Inc.",
                         construct_wiz, wiz_ports, wiz_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    stinger,
    clone_of(stinger, "stinger2", "Stinger (prototype?)"),
    scion,
    clone_of(scion, "scionc", "Scion (Cinematronics)",
             {.manufacturer = "Seibu Denshi (Cinematronics license)",
              .flags = ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS}),
    wiz,
    clone_of(wiz, "wizt", "Wiz (Taito)", {.manufacturer = "[Seibu] (Taito license)"}),
};

}  // namespace

extern const GameTable wiz_games{games};

}  // namespace vesk
