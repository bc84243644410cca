// Enerdyne's American Speedway board: a Z80 with a layer of 8x8 tiles turned a quarter, 8x8
// sprites and 32 colours written complemented, which reads its track data from a ROM on its I/O
// ports; a second Z80 plays a YM2151 on commands it takes by NMI. Each player steers with a dial
// whose reading gives a position nibble and the way it last moved.
#include "audio/fm/ym2151.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 track_data = 0x10000;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> tile_codes;
MappedRam<u8> tile_colours;  // bits 0-2 the colour, bits 3-4 the code's bits 8-9
Tilemap* layer;

struct {
    bool flip = false;
    u8 last_dial[2] = {};
    u8 dial_report[2] = {};
} board;

// Column by column, each from the bottom up.
u32 amspdwy_tilemap_scan(u32 col, u32 row, u32, u32 num_rows) {
    return col * num_rows + (num_rows - 1 - row);
}

void amspdwy_get_tile_info(u32 index) {
    const u8 colour = tile_colours[index];
    tile_info_set(0, tile_codes[index] | (colour & 0x18u) << 5, colour & 7u);
}

bool amspdwy_video_start() {
    start_state("amspdwy", board, board.flip, board.last_dial, board.dial_report);
    layer =
        tilemap_new(amspdwy_get_tile_info, amspdwy_tilemap_scan, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    return layer != nullptr;
}

constexpr auto& amspdwy_videoram_w = tile_ram_w<tile_codes, layer>;
constexpr auto& amspdwy_colorram_w = tile_ram_w<tile_colours, layer>;

void amspdwy_paletteram_w(u32 offset, u8 data) { paletteram_BBGGGRRR_w(offset, u8(~data)); }

// What is written does not matter: each write turns the screen over.
void amspdwy_flipscreen_w(u32, u8) {
    board.flip = !board.flip;
    screen_flip_set(board.flip);
}

// The whole attribute byte is the colour; bit 3 is also the code's bit 8.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attribute = sprite[3];
        int x = sprite[1];
        int y = sprite[0];
        bool flip_x = bit(attribute, 7);
        bool flip_y = bit(attribute, 6);
        // Flipped, an 8-pixel sprite goes to the mirror of its place across the 256-pixel
        // screen, where the tiles go, so that one at either edge shows at the other.
        if (flip) {
            x = 256 - x - 8;
            y = 256 - y - 8;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // The x counts the board's 256 columns: a sprite across one side shows at both.
        for (const int at : {x & 0xff, (x & 0xff) - 256}) {
            drawgfx(bitmap, Machine->gfx[0], sprite[2] | (attribute & 0x08u) << 5, attribute,
                    flip_x, flip_y, at, y, clip, DRAW_PEN, 0);
        }
    });
}

void amspdwy_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, layer);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

// A changed dial reports where it stands, or the complement of that with bit 4 set when it turned
// back; an unchanged one repeats its last report. The coin rides on bit 7.
template <int Player>
u8 wheel_r(u32) {
    const u8 dial = u8(input_port_read(5 + Player));
    u8& last = board.last_dial[Player];
    u8& report = board.dial_report[Player];
    if (dial != last) {
        report = dial > last ? dial & 0x0f : u8((-dial & 0x0f) | 0x10);
        last = dial;
    }
    return u8(input_port_read(2 + Player) | report);
}

constexpr auto& amspdwy_wheel_0_r = wheel_r<0>;
constexpr auto& amspdwy_wheel_1_r = wheel_r<1>;

u8 amspdwy_sound_r(u32) { return u8((YM2151_status_0_r(0) & 0xcf) | input_port_read(4)); }

constexpr SoundCommand amspdwy_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void amspdwy_sound_irq(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// The track data lies on the lower half of the I/O ports, which decode all sixteen lines.
u8 amspdwy_port_r(u32 offset) {
    return region_base(REGION_TYPE_CPU1)[track_data + (offset & 0x7fff)];
}

// clang-format off
constexpr MapRow<u8> amspdwy_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                            HANDLER_ROM},
    {0x8000, 0x801f, {},                                     {amspdwy_paletteram_w, &paletteram}},
    {0x9000, 0x93ff, HANDLER_RAM,                            {amspdwy_videoram_w, &tile_codes}},
    {0x9400, 0x97ff, shared_ram_r<tile_codes>,               amspdwy_videoram_w},
    {0x9800, 0x9bff, HANDLER_RAM,                            {amspdwy_colorram_w, &tile_colours}},
    {0x9c00, 0x9fff, HANDLER_RAM,                            HANDLER_RAM},
    {0xa000, 0xa000, in_port_0_r,                            {}},
    {0xa400, 0xa400, in_port_1_r,                            amspdwy_flipscreen_w},
    {0xa800, 0xa800, amspdwy_wheel_0_r,                      {}},
    {0xac00, 0xac00, amspdwy_wheel_1_r,                      {}},
    {0xb000, 0xb000, {},                                     HANDLER_NOP},
    {0xb400, 0xb400, amspdwy_sound_r,                        command_w<amspdwy_command>},
    {0xc000, 0xc0ff, HANDLER_RAM,                            {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xe7ff, HANDLER_RAM,                            HANDLER_RAM},
};

constexpr MapRow<u8> amspdwy_io[] = {
    {0x0000, 0x7fff, amspdwy_port_r, {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x9000, 0x9000, sound_latch_r, {}},
    {0xa000, 0xa000, {},            YM2151_select_0_w},
    {0xa001, 0xa001, {},            YM2151_data_0_w},
    {0xc000, 0xdfff, HANDLER_RAM,   HANDLER_RAM},
    {0xffff, 0xffff, constant_r<0>, {}},
};
// clang-format on

constexpr GraphicsLayout tile_layout = planar_layout(8, 2);

constexpr GraphicsDecodeEntry amspdwy_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 8},
};

constexpr YM2151Interface amspdwy_ym2151{.num = 1,
                                         .baseclock = 3'000'000,
                                         .mixing_level = {stereo_levels(100, 100)},
                                         .irq_handler = {amspdwy_sound_irq}};

void construct_amspdwy(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80 | CPU_FLAG_16BIT_PORTS, 3'000'000)
        ->memory(amspdwy_map)
        .ports(amspdwy_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80, 3'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = amspdwy_graphics;
    mdesc_set_palette(md, 32);
    mdesc_set_video(md, amspdwy_video_start, amspdwy_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", amspdwy_ym2151);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto dial(int n) {
    return port(analog(0xff, IPT_DIAL | ipf_player(n), {.sensitivity = 100, .key_delta = 10}));
}

// clang-format off
// Of the first bank only the service switch's bit is known; the others are "Character Test",
// "Show Arrows", "Demo Sounds" (on by default) and "Steering Test". In the second the bits of
// "Difficulty" (Easy, Normal, Hard, Hardest) are not known.
constexpr auto amspdwy_ports = join(
    port(unknown_switches<0xf7>(), service_mode(0x08)),
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                               {0x01, "1 Coin/2 Credits"}}),
         unknown_switches<0x0c>(),
         dip(0x10, "Time", {{0x10, "45 sec"}, {0x00, "60 sec", is_default}}),
         unknown_switches<0xe0>()),
    port(active_high(0x80, IPT_COIN1 | ipf_impulse(2))),
    port(active_high(0x80, IPT_COIN2 | ipf_impulse(2))),
    // Only the accelerators: the other bits of their read are the YM2151's status.
    port(buttons(1, {0x10}), buttons(2, {0x20})),
    dial(1), dial(2));

constexpr auto amspdwy_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x18000),
    rom_load("", 0x00000, 0x8000),
    rom_load("", track_data, 0x8000),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0, 0x8000),
    rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE)));
// clang-format on

constexpr GameRecord amspdwy{"amspdwy",
                             "",
                             "1987",
                             "American Speedway (set 1)",
                             "Enerdyne Technologies, Inc.",
                             construct_amspdwy,
                             amspdwy_ports,
                             amspdwy_roms,
                             ORIENT_ROT0};

constexpr GameRecord games[] = {
    amspdwy,
    clone_of(amspdwy, "amspdwya", "American Speedway (set 2)"),
};

}  // namespace

extern const GameTable amspdwy_games{games};

}  // namespace vesk
