// Midway's first two MCR generations: a Z80 whose interrupts all come from its CTC, the SSIO sound
// board, a 512 x 480 screen of 16 x 16 tiles (8 x 8 pixels shown doubled) and up to 128 sprites of
// 32 x 32 that are mixed into the background: their pixels are ORed together, and each takes its
// colour from the tile under it. MCR 1 has a byte a tile and 32 colours; MCR 2 two bytes (a 9-bit
// code, flips and two palette banks) and 64 colours kept in its video RAM. Journey is an MCR 2
// with a faster CPU and the sprites of the MCR 3 board.
#include <vector>

#include "drivers/common/sprites.h"
#include "drivers/midway/mcr.h"
#include "drivers/midway/mcr_video.h"

namespace vesk {
namespace {

constexpr int tile_columns = 32;
constexpr int tile_rows = 30;
constexpr int mix_border = 32;
constexpr int mix_width = 512 + 2 * mix_border;
constexpr int mix_height = 480 + 2 * mix_border;

struct {
    int sprite_dx = 0;
    int sprite_dx_flipped = 0;
    u8 wacko_mux = 0;
    u8 videoram[0x800] = {};  // MCR 2's: tiles, and the palette at its end
} board;

MappedRam<u8> tile_ram;
MappedRam<u8> sprite_ram;

// The byte buffer that the sprites are ORed into, with a border all round.
std::vector<u8> mcr12_mix_buffer;

// --- Video --------------------------------------------------------------------------------------

// Bytes a tile: 1 on MCR 1, 2 on MCR 2.
template <int Bytes>
struct Tile {
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    u32 sprite_bank;
};

Tile<1> mcr1_tile(u32 index) { return {tile_ram[index], 0, false, false, 0}; }

Tile<2> mcr2_tile(u32 index) {
    const u8 attributes = wrapped(board.videoram, 2 * index + 1);
    return {wrapped(board.videoram, 2 * index) | u32(bit(attributes, 0)) << 8,
            bits(attributes, 3, 2), bit(attributes, 1), bit(attributes, 2), u32(attributes >> 6)};
}

// The tiles that a sprite covers in this frame, to be painted over.
bool sprite_over_tile[tile_rows][tile_columns];

void mark_tiles_under(int x, int y) {
    const int first_row = std::max(y, 0) / 16, last_row = std::min((y + 31) / 16, tile_rows - 1);
    const int first_column = std::max(x, 0) / 16;
    const int last_column = std::min((x + 31) / 16, tile_columns - 1);
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            sprite_over_tile[row][column] = true;
        }
    }
}

// The 32 x 32 sprites are drawn from their ROM, four bits a pixel: a row's pairs of pixels are
// spread over the region's four quarters, a byte of each in turn.
void mix_sprite_row(std::span<const u8> rom, u32 code, int source_row, bool flip_x, u8* line) {
    const size_t quarter = rom.size() / 4;
    const size_t start = (size_t(code) * 128 + size_t(source_row) * 4) % quarter;
    for (int pair = 0; pair < 16; ++pair) {
        const u8 data = rom[(pair & 3) * quarter + start + size_t(pair >> 2)];
        const int x = 2 * pair;
        line[flip_x ? 31 - x : x] |= data >> 4;
        line[flip_x ? 30 - x : x + 1] |= data & 0x0f;
    }
}

void mcr12_mix_sprites() {
    std::ranges::fill(mcr12_mix_buffer, 0);
    std::ranges::fill(&sprite_over_tile[0][0], &sprite_over_tile[0][0] + tile_rows * tile_columns,
                      false);
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    if (rom.size() < 512) return;
    const Rectangle& visible = Machine->visible_area;
    for (u32 entry = 0; entry < sprite_ram.count() / 4; ++entry) {
        const u8 y_byte = sprite_ram[entry * 4];
        if (y_byte == 0) continue;
        const u8 flags = sprite_ram[entry * 4 + 1];
        const u32 code = flags & 0x3f;
        bool flip_x = bit(flags, 6);
        bool flip_y = bit(flags, 7);
        int x = sprite_ram[entry * 4 + 2] * 2 - 8;
        int y;
        if (!mcr.flip_state) {
            y = 480 - y_byte * 2;
            x += board.sprite_dx;
        } else {
            y = y_byte * 2 - 30;
            x = board.sprite_dx_flipped - x + 466;
            flip_x = !flip_x;
            flip_y = !flip_y;
            // The place counts round the line's 512 columns. Flipped, it is taken among the
            // mirrors of the columns an upright sprite starts at, so that a sprite at either
            // edge of the upright screen has its mirror at the other edge of the flipped one.
            x = place_among_mirrors(x, std::min(board.sprite_dx - 8, 0), 32, 512, 512);
        }
        if (x > visible.max_x) x -= 512;
        if (y > visible.max_y) y -= 512;
        if (x < -31 || y < -31) continue;
        for (int row = 0; row < 32; ++row) {
            u8* const line = &mcr12_mix_buffer[size_t(y + row + mix_border) * mix_width +
                                               size_t(x + mix_border)];
            mix_sprite_row(rom, code, flip_y ? 31 - row : row, flip_x, line);
        }
        mark_tiles_under(x, y);
    }
}

// The mixed sprite pixels over one tile, in the pens of its sprite bank; 0 and 8 show the tile.
void mcr12_paint_sprite_tile(Bitmap* bitmap, u32 first_pen, int sx, int sy) {
    const std::span<const u32> pens = Machine->pens.subspan(first_pen, 16);
    u8 row[16];
    for (int y = 0; y < 16; ++y) {
        const u8* const mixed =
            &mcr12_mix_buffer[size_t(sy + y + mix_border) * mix_width + size_t(sx + mix_border)];
        bool any = false;
        for (int x = 0; x < 16; ++x) {
            row[x] = (mixed[x] & 7) ? mixed[x] : 0;
            any |= row[x] != 0;
        }
        if (any) bitmap_draw_row8(bitmap, sx, sy + y, row, pens, 0);
    }
}

// One tile at its place on the screen; the mixed sprite pixels over it, in its sprite bank.
template <int Bytes>
void draw_tile(Bitmap* bitmap, const Tile<Bytes>& tile, u32 index, int sprite_pens) {
    int sx = 16 * int(index % tile_columns);
    int sy = 16 * int(index / tile_columns);
    bool flip_x = tile.flip_x;
    bool flip_y = tile.flip_y;
    if (mcr.flip_state) {
        sx = (tile_columns - 1) * 16 - sx;
        sy = (tile_rows - 1) * 16 - sy;
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    drawgfx(bitmap, Machine->gfx[0], tile.code, tile.color, flip_x, flip_y, sx, sy,
            &Machine->visible_area, DRAW_OPAQUE);
    if (sprite_pens >= 0 && sprite_over_tile[sy / 16][sx / 16]) {
        mcr12_paint_sprite_tile(bitmap, u32(sprite_pens) + 16 * tile.sprite_bank, sx, sy);
    }
}

template <typename TileOf>
void draw_mixed_tiles(Bitmap* bitmap, TileOf tile_of, int sprite_pens) {
    for (u32 index = tile_columns * tile_rows; index-- > 0;) {
        draw_tile(bitmap, tile_of(index), index, sprite_pens);
    }
}

bool video_start_mcr12() {
    mcr12_mix_buffer.assign(size_t(mix_width) * mix_height, 0);
    return true;
}

void video_update_mcr1(Bitmap* bitmap, const Rectangle*) {
    mcr12_mix_sprites();
    draw_mixed_tiles(bitmap, mcr1_tile, 16);
}

void video_update_mcr2(Bitmap* bitmap, const Rectangle*) {
    mcr12_mix_sprites();
    draw_mixed_tiles(bitmap, mcr2_tile, 0);
}

// Journey keeps its tiles drawn, and has the MCR 3 sprites over them.
McrTileCache<> journey_tiles;

bool video_start_journey() {
    journey_tiles.forget();
    return plain_bitmap_video_start();
}

void video_update_journey(Bitmap* bitmap, const Rectangle*) {
    const auto key_of = [](u32 index) {
        return u32(wrapped(board.videoram, 2 * index)) | wrapped(board.videoram, 2 * index + 1)
                                                             << 8;
    };
    const auto draw = [](u32 index) { draw_tile(generic_bitmap, mcr2_tile(index), index, -1); };
    journey_tiles.redraw(key_of, draw, mcr.flip_state);
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
    mcr3_draw_sprites(bitmap, sprite_ram, {});
}

// MCR 2 keeps its 64 colours at the end of its video RAM.
u8 mcr2_videoram_r(u32 offset) { return wrapped(board.videoram, offset); }

void mcr2_videoram_w(u32 offset, u8 data) {
    wrapped(board.videoram, offset) = data;
    if ((offset & 0x780) == 0x780) mcr_set_color((offset - 0x780) / 2, data, bit(offset, 0));
}

// Two Tigers (dedicated) sees the tiles' two bytes in two halves of its window.
u8 journey_videoram_r(u32 offset) {
    return wrapped(board.videoram, ((offset << 1) & 0x7ff) | ((offset >> 10) & 1));
}

void journey_videoram_w(u32 offset, u8 data) {
    const u32 half = (offset >> 10) & 1;
    wrapped(board.videoram, (offset & 0x3ff) * 2 + half) = data;
    if ((offset & 0x3c0) == 0x3c0) {
        mcr_set_color(((half << 6) | (offset & 0x3f)) >> 1, data, bit(offset, 0));
    }
}

// --- Controls -----------------------------------------------------------------------------------

// Player 2's fire button and joystick are moved into player 1's ports while the screen is upright.
u8 solarfox_in0_r(u32) {
    const u8 port0 = input_port_read(0);
    if (mcr.flip_state) return port0 | 0x08;
    return u8((port0 & ~0x1c) | 0x08 | bit(port0, 3) << 2 | bit(input_port_read(2), 0) << 4);
}

u8 solarfox_in1_r(u32) {
    const u8 port1 = input_port_read(1);
    return mcr.flip_state ? port1 | 0xf0 : (port1 >> 4) | 0xf0;
}

u8 kick_dial_r(u32) { return u8((input_port_read(1) & 0x0f) | ((input_port_read(6) << 4) & 0xf0)); }

u8 kroozr_dial_r(u32) {
    const u8 dial = input_port_read(7);
    return u8(input_port_read(1) | (dial & 0x80) >> 1 | ((dial >> 4) & 7));
}

// The joystick, active high, as a three-position analog value.
template <int Low, int High>
u8 kroozr_stick_r(u32) {
    const u8 stick = input_port_read(6);
    return bit(stick, High) ? 48 : bit(stick, Low) ? 152 : 100;
}

void wacko_mux_w(u32, u8 data) { board.wacko_mux = data & 1; }
u8 wacko_track_r(u32 offset) {
    return input_port_read(int(offset & 1) + (board.wacko_mux ? 6 : 1));
}

// The yoke, analog or from two buttons as the fake switch says.
template <int Port, int LeftBit>
u8 twotigra_yoke_r(u32) {
    const u8 fake = input_port_read(6);
    if (!bit(fake, 4)) {
        const u8 v = input_port_read(Port);
        return v > 26 ? u8(v - 27) : 0;
    }
    if (!bit(fake, LeftBit)) return 0;
    if (!bit(fake, LeftBit + 1)) return 255;
    return 100;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> mcr1_map[] = {
    {0x0000, 0x6fff, HANDLER_ROM, HANDLER_ROM},
    {0x7000, 0x77ff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xf000, 0xf1ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xf400, 0xf41f, {},          {paletteram_xxxxRRRRBBBBGGGG_split_lo_w, &paletteram}},
    {0xf800, 0xf81f, {},          {paletteram_xxxxRRRRBBBBGGGG_split_hi_w, &paletteram_2}},
    {0xfc00, 0xffff, HANDLER_RAM, {HANDLER_RAM, &tile_ram}},
};

constexpr MapRow<u8> mcr2_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xf000, 0xf1ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xf800, 0xffff, mcr2_videoram_r, mcr2_videoram_w},
};

constexpr auto twotigra_map = amend_map(mcr2_map, {
    {0xf800, 0xffff, journey_videoram_r, journey_videoram_w},
});

constexpr MapRow<u8> ssio_rows[] = {
    {0x1c, 0x1f, {}, ssio_command_w},
    {0xe0, 0xe0, {}, watchdog_kick_w},
    {0xe8, 0xe8, {}, HANDLER_NOP},
};

// Each game's port handlers lie over the common rows.
template <size_t N>
constexpr auto mcr12_io(const MapRow<u8> (&game_rows)[N]) {
    return join_maps(game_rows, mcr_common_io, ssio_rows);
}

constexpr MapRow<u8> control_at_0[] = {{0x00, 0x00, {}, mcr_control_w}};
// Domino Man's program writes its control port at 1; the board's is at 0 as well.
constexpr MapRow<u8> domino_rows[] = {
    {0x00, 0x00, {}, mcr_control_w},
    {0x01, 0x01, {}, mcr_control_w},
};
constexpr MapRow<u8> solarfox_rows[] = {
    {0x00, 0x00, solarfox_in0_r, {}},
    {0x01, 0x01, solarfox_in1_r, mcr_control_w},
};
constexpr MapRow<u8> kick_rows[] = {
    {0x01, 0x01, kick_dial_r, {}},
    {0x03, 0x03, {},          mcr_control_w},
};
constexpr MapRow<u8> kroozr_rows[] = {
    {0x00, 0x00, {},                   mcr_control_w},
    {0x01, 0x01, kroozr_dial_r,        {}},
    {0x02, 0x02, kroozr_stick_r<0, 1>, {}},
    {0x04, 0x04, kroozr_stick_r<2, 3>, {}},
};
constexpr MapRow<u8> wacko_rows[] = {
    {0x00, 0x00, {},            mcr_control_w},
    {0x01, 0x02, wacko_track_r, {}},
    {0x04, 0x04, {},            wacko_mux_w},
};
constexpr MapRow<u8> twotigra_rows[] = {
    {0x00, 0x00, {},                    mcr_control_w},
    {0x01, 0x01, twotigra_yoke_r<1, 2>, {}},
    {0x02, 0x02, twotigra_yoke_r<2, 0>, {}},
};

constexpr auto mcr2_io = mcr12_io(control_at_0);
constexpr auto domino_io = mcr12_io(domino_rows);
constexpr auto solarfox_io = mcr12_io(solarfox_rows);
constexpr auto kick_io = mcr12_io(kick_rows);
constexpr auto kroozr_io = mcr12_io(kroozr_rows);
constexpr auto wacko_io = mcr12_io(wacko_rows);
constexpr auto twotigra_io = mcr12_io(twotigra_rows);
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry mcr1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &mcr_tile_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &mcr_sprite_layout, 16, 1},
};

// Solar Fox's battery RAM starts with its settings.
constexpr u8 solarfox_defaults[] = {0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
                                    0x01, 0x03, 0x03, 0x03, 0x07};

template <bool Defaults>
void nvram_handler_mcr1(OsdFile* file, bool write) {
    const std::span<u8> ram(generic_nvram_base, generic_nvram_length);
    if (file || write || !Defaults) {
        nvram_transfer(file, write, ram, 0x00);
        return;
    }
    std::ranges::fill(ram, 0);
    std::copy_n(solarfox_defaults, std::min(ram.size(), sizeof solarfox_defaults), ram.begin());
}

template <int SpriteDx, int SpriteDxFlipped>
void machine_start_mcr12() {
    start_state("mcr12", board, board.wacko_mux, board.videoram);
    board.sprite_dx = SpriteDx;
    board.sprite_dx_flipped = SpriteDxFlipped;
    machine_start_mcr();
}

void construct_mcr_z80(MachineDescription& md, int clock, const AddressMap& map,
                       const AddressMap& io) {
    mdesc_add_cpu(md, "main", CPU_Z80, clock)
        ->memory(map)
        .ports(io)
        .configuration(&mcr_daisy_chain)
        .vblank_irq(mcr_vblank_interrupt, 2);
    md.machine_start_fn = machine_start_mcr12<0, 0>;
    md.machine_reset_fn = machine_init_mcr;
    mdesc_set_timing(md, 30, 2500);
    mdesc_set_screen(md, 512, 480, {0, 511, 0, 479});
    mcr_ssio_add(md);
}

template <const auto& Io, int SpriteDx = 0, int SpriteDxFlipped = 0, bool Defaults = false>
void construct_mcr1(MachineDescription& md) {
    construct_mcr_z80(md, 2'496'000, mcr1_map, Io);
    md.machine_start_fn = machine_start_mcr12<SpriteDx, SpriteDxFlipped>;
    md.nvram_fn = nvram_handler_mcr1<Defaults>;
    md.gfx_decode_list = mcr1_graphics;
    mdesc_set_palette(md, 32);
    mdesc_set_video(md, video_start_mcr12, video_update_mcr1);
}

template <const auto& Io, const auto& Map = mcr2_map>
void construct_mcr2(MachineDescription& md) {
    construct_mcr_z80(md, 2'500'000, Map, Io);
    md.nvram_fn = generic_nvram_handler_00;
    md.gfx_decode_list = mcr_graphics;
    mdesc_set_palette(md, 64);
    mdesc_set_video(md, video_start_mcr12, video_update_mcr2);
}

void construct_journey(MachineDescription& md) {
    construct_mcr2<mcr2_io>(md);
    mdesc_find_cpu(md, "main")->clock = 7'500'000;
    mdesc_set_video(md, video_start_journey, video_update_journey);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto tron_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x04, IPT_START1), active_low(0x08, IPT_START2), buttons(1, {0x10}),
              active_low(0x20, IPT_TILT), active_low(0x40, IPT_COIN3), service_mode(0x80)),
         port(analog(0xff, IPT_DIAL | IPF_REVERSE | ipf_player(1),
                     {.sensitivity = 50, .key_delta = 10})),
         port(joystick_8way(1, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
              joystick_8way(2, {.up = 0x40, .down = 0x80, .left = 0x10, .right = 0x20})),
         port(dip(0x01, "Coin Meters", {{0x01, "1"}, {0x00, "2", is_default}}), cabinet(0x02, 0x00),
              dip(0x04, "Allow Continue", {{0x04, "No"}, {0x00, "Yes", is_default}}),
              active_low(0xf8, IPT_UNUSED)),
         port(analog(0xff, IPT_DIAL | IPF_REVERSE | ipf_player(2),
                     {.sensitivity = 50, .key_delta = 10})),
         port(unknown_switches<0x0f>(), buttons(2, {0x10}), unknown_switches<0xe0>()));

// Solar Fox: both sticks on port 1, and player 2's button on port 2.
constexpr auto solarfox_ports =
    join(mcr_coin_port,
         port(joystick_8way(1, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
              joystick_8way(2, {.up = 0x40, .down = 0x80, .left = 0x10, .right = 0x20})),
         port(buttons(2, {0x01}), unknown_switches<0xfe>()), mcr_switch_port, mcr_switch_port,
         mcr_switch_port);

// Kick: the dial on port 6, whose low four bits stand in port 1's high ones.
constexpr auto kick_ports =
    join(mcr_coin_port, port(unknown_switches<0x0f>()), mcr_player_port(2), mcr_switch_port,
         mcr_switch_port, mcr_switch_port, mcr_analog_port(IPT_DIAL, 1));

// Kozmik Kroozr: the dial on port 7, shown in port 1's bits 0-2 and 6; the stick on port 6, shown
// in ports 2 and 4.
constexpr auto kroozr_ports = join(
    mcr_coin_port, port(unknown_switches<0xb8>()), port(), mcr_switch_port, port(), mcr_switch_port,
    port(joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}, Active::high)),
    mcr_analog_port(IPT_DIAL, 1));

// Wacko: player 1's trackball on ports 1 and 2, player 2's on 6 and 7.
constexpr auto wacko_ports =
    join(mcr_coin_port, mcr_analog_port(IPT_TRACK_X, 1), mcr_analog_port(IPT_TRACK_Y, 1),
         mcr_switch_port, mcr_switch_port, mcr_ssio_port, mcr_analog_port(IPT_TRACK_X, 2),
         mcr_analog_port(IPT_TRACK_Y, 2));

// Two Tigers (dedicated): player 2's yoke on port 1, player 1's on port 2, and on port 6 the
// buttons that stand for them when the switch says so.
constexpr auto twotigra_ports =
    join(mcr_coin_port, mcr_analog_port(IPT_AD_STICK_X, 2), mcr_analog_port(IPT_AD_STICK_X, 1),
         mcr_switch_port, mcr_switch_port, mcr_ssio_port,
         port(joystick_8way(1, {.left = 0x01, .right = 0x02}),
              joystick_8way(2, {.left = 0x04, .right = 0x08}),
              dip(0x10, "Fake Inputs", {{0x00, "Analog", is_default}, {0x10, "Digital"}}),
              unknown_switches<0xe0>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto ssio_roms = join(rom_region(REGION_TYPE_CPU2, 0x10000),
                                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0x0000, 0x3000));

constexpr auto mcr1_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<7>(REGION_TYPE_CPU1, 0, 0x1000),
         ssio_roms, unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x8000));

constexpr auto mcr2_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<6>(REGION_TYPE_CPU1, 0, 0x2000),
         ssio_roms, unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x8000));

constexpr auto journey_roms = with_regions(mcr2_roms, unnamed_image(REGION_TYPE_GFX2, 0x10000));

// --- Games --------------------------------------------------------------------------------------

constexpr auto bally_midway = "Bally Midway";

// clang-format off
constexpr GameRecord kick{"kick", "", "1981", "Kick (upright)", "Midway",
    construct_mcr1<kick_io, 0, 16>, kick_ports, mcr1_roms, ORIENT_SWAP_XY};
constexpr GameRecord shollow{"shollow", "", "1981", "Satan's Hollow (set 1)", bally_midway,
    construct_mcr2<mcr2_io>, mcr_generic_ports, mcr2_roms, ORIENT_ROT90};
constexpr GameRecord tron{"tron", "", "1982", "Tron (set 1)", bally_midway,
    construct_mcr2<mcr2_io>, tron_ports, mcr2_roms, ORIENT_ROT90};
constexpr GameRecord twotiger{"twotiger", "", "1984", "Two Tigers", bally_midway,
    construct_mcr2<mcr2_io>, mcr_generic_ports, mcr2_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    {"solarfox", "", "1981", "Solar Fox", bally_midway,
     construct_mcr1<solarfox_io, 16, 0, true>, solarfox_ports, mcr1_roms,
     ORIENT_SWAP_XY | ORIENT_FLIP_X | ORIENT_FLIP_Y},
    kick,
    clone_of(kick, "kicka", "Kick (cocktail)", {.flags = ORIENT_ROT90}),
    shollow,
    clone_of(shollow, "shollow2", "Satan's Hollow (set 2)"),
    tron,
    clone_of(tron, "tron2", "Tron (set 2)"),
    {"kroozr", "", "1982", "Kozmik Kroozr", bally_midway,
     construct_mcr2<kroozr_io>, kroozr_ports, mcr2_roms, ORIENT_ROT0},
    {"domino", "", "1982", "Domino Man", bally_midway,
     construct_mcr2<domino_io>, mcr_generic_ports, mcr2_roms, ORIENT_ROT0},
    {"wacko", "", "1982", "Wacko", bally_midway,
     construct_mcr2<wacko_io>, wacko_ports, mcr2_roms, ORIENT_ROT0},
    twotiger,
    clone_of(twotiger, "twotigra", "Two Tigers (dedicated)",
             {.construct_fn = construct_mcr2<twotigra_io, twotigra_map>,
              .input_port_list = twotigra_ports}),
    {"journey", "", "1983", "Journey", bally_midway,
     construct_journey, mcr_generic_ports, journey_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND},
};
// clang-format on

}  // namespace

extern const GameTable mcr12_games{games};

}  // namespace vesk
