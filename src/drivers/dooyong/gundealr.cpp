// Dooyong's Z80 board of 1990 (Gun Dealer, Yam! Yam!): one Z80 with a banked program and a
// YM2203, an opaque background of 8 x 8 tiles under a scrolling foreground of 16 x 16 tiles, and
// palette RAM. There are no sprites. Yam! Yam!'s program finds its controls in RAM, where the
// board's first interrupt of each frame leaves them.
#include "audio/fm/ym2203.h"
#include "drivers/dooyong/dooyong_tiles.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

struct {
    u8 scroll_a[4]{};            // x high, x low, y high, y low
    u8 scroll_b[4]{};            // x low, x high, y low, y high
    bool scrolled_by_b = false;  // which set was written last, and so drives the foreground
    bool flipped = false;
} board;

bool input_copy = false;  // the init's choice: Yam! Yam! and Wise Guy

MappedRam<u8> background_ram, foreground_ram, work_ram;
Tilemap* background;
Tilemap* foreground;

void gundealr_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * (data & 7u));
}

void gundealr_flip_w(u32, u8 data) { board.flipped = data != 0; }

void gundealr_scroll_a_w(u32 offset, u8 data) {
    wrapped(board.scroll_a, offset) = data;
    board.scrolled_by_b = false;
}

void gundealr_scroll_b_w(u32 offset, u8 data) {
    wrapped(board.scroll_b, offset) = data;
    board.scrolled_by_b = true;
}

// Four a frame: the first with its own vector (after the controls are copied, on the boards that
// do), the second and fourth with another, the third none.
void gundealr_irq() {
    switch (cpu_getiloops()) {
    case 0:
        if (input_copy) {
            for (u32 i = 0; i < 3; ++i) work_ram[4 + i] = u8(input_port_read(int(4 - i)));
        }
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xd7);
        break;
    case 1:
    case 3: cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xcf); break;
    default: break;
    }
}

void init_gundealr() { input_copy = false; }
void init_yamyam() { input_copy = true; }

// --- The picture --------------------------------------------------------------------------------

void background_tile(u32 index) {
    const u8 attribute = background_ram[2 * index + 1];
    tile_info_set(0, (attribute << 8 & 0x7ffu) | background_ram[2 * index], attribute >> 4);
}

void foreground_tile(u32 index) {
    const u8 attribute = foreground_ram[2 * index + 1];
    tile_info_set(1, (attribute << 8 & 0x3ffu) | foreground_ram[2 * index], attribute >> 4);
}

// Columns of sixteen tiles, the screen's lower half a kilobyte further on.
u32 foreground_tiles(u32 col, u32 row, u32, u32) {
    return (col & 63) * 16 + (row & 15) + (row >> 4 & 1) * 1024;
}

bool gundealr_video_start() {
    start_state("gundealr", board, board.scroll_a, board.scroll_b, board.scrolled_by_b,
                board.flipped);
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    foreground = tilemap_new(foreground_tile, foreground_tiles, TILEMAP_TYPE_PEN, 16, 16, 64, 32);
    if (!background || !foreground) return false;
    tilemap_set_clear_pen(foreground, 15);
    return true;
}

constexpr auto& gundealr_bg_w = tile_ram_w<background_ram, background, 1>;
constexpr auto& gundealr_fg_w = tile_ram_w<foreground_ram, foreground, 1>;

// The scroll and the flip are set from the board's state at each frame, which a loaded state thus
// brings back.
void gundealr_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u8* const a = board.scroll_a;
    const u8* const b = board.scroll_b;
    const int x = board.scrolled_by_b ? (b[1] & 3) * 256 + b[0] : (a[0] & 3) * 256 + a[1];
    const int y = board.scrolled_by_b ? (b[3] & 3) * 256 + b[2] : (a[2] & 3) * 256 + a[3];
    tilemap_set_row_xscroll(foreground, 0, x);
    tilemap_set_col_yscroll(foreground, 0, y);
    tilemap_set_flip_flags(ALL_TILEMAPS, board.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_render(bitmap, clip, background);
    tilemap_render(bitmap, clip, foreground);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> gundealr_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc000, 0xc000, in_port_0_r,   {}},
    {0xc001, 0xc001, in_port_1_r,   {}},
    {0xc004, 0xc004, in_port_2_r,   {}},
    {0xc005, 0xc005, in_port_3_r,   {}},
    {0xc006, 0xc006, in_port_4_r,   {}},
    {0xc010, 0xc013, {},            gundealr_scroll_b_w},
    {0xc014, 0xc014, {},            gundealr_flip_w},
    {0xc016, 0xc016, {},            gundealr_bank_w},
    {0xc020, 0xc023, {},            gundealr_scroll_a_w},
    {0xc400, 0xc7ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xc800, 0xcfff, HANDLER_RAM,   {gundealr_bg_w, &background_ram}},
    {0xd000, 0xdfff, HANDLER_RAM,   {gundealr_fg_w, &foreground_ram}},
    {0xe000, 0xffff, HANDLER_RAM,   {HANDLER_RAM, &work_ram}},
};

constexpr MapRow<u8> gundealr_io[] = {
    {0x00, 0x00, {},              YM2203_select_0_w},
    {0x01, 0x01, YM2203_data_0_r, YM2203_data_0_w},
};
// clang-format on

constexpr GraphicsLayout background_layout = nibble_layout(8, 8, LeftNibble::high);

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &background_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &dooyong_packed16_layout, 256, 16},
};

constexpr YM2203Interface gundealr_ym2203{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(25, 25)}};

void construct_gundealr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 8'000'000)
        ->memory(gundealr_map)
        .ports(gundealr_io)
        .vblank_irq(gundealr_irq, 4);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, gundealr_video_start, gundealr_video_update);

    mdesc_add_sound(md, "", gundealr_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

// Where the switches lie is not known. Gun Dealer's are "Unknown", "Unknown", "Difficulty", "Demo
// Sounds", "Unknown", "Cabinet", "Flip Screen", "Coin A", "Coin B" and "Unknown"; Yam! Yam!'s and
// Wise Guy's "Lives", "Difficulty?", "Demo Sounds", "Unknown", "Cabinet", "Flip Screen", "Coin A",
// "Coin B", "Free Play" and "Service Mode". The controls' bits are laid out in the order of their
// kind: the coins and starts, then each player.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}));
}

constexpr auto gundealr_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(1)), active_low(0x02, IPT_COIN2 | ipf_impulse(1)),
         active_low(0x04, IPT_START1), active_low(0x08, IPT_START2)),
    player_port(1), player_port(2));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program, then eight 16 KB pages from 0x10000 on.
constexpr auto gundealr_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("cpu1-1.bin", 0, 0x8000),
         rom_load("cpu1-2.bin", 0x10000, 0x20000),
         rom_image(REGION_TYPE_GFX1, "gfx1.bin", 0x10000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "gfx2.bin", 0x20000, REGIONFLAG_DISPOSE));

constexpr GameRecord gundealr{"gundealr",     "",
                              "1990",         "Gun Dealer (set 1)",
                              "Dooyong",      construct_gundealr,
                              gundealr_ports, gundealr_roms,
                              ORIENT_ROT270,  init_gundealr};

constexpr GameRecord yamyam{"yamyam",       "",
                            "1990",         "Yam! Yam!?",
                            "Dooyong",      construct_gundealr,
                            gundealr_ports, gundealr_roms,
                            ORIENT_ROT0,    init_yamyam};

constexpr GameRecord games[] = {
    gundealr,
    clone_of(gundealr, "gundeala", "Gun Dealer (set 2)", {.year = "19??"}),
    clone_of(gundealr, "gundealt", "Gun Dealer (Tecmo)", {.manufacturer = "Tecmo"}),
    yamyam,
    clone_of(yamyam, "wiseguy", "Wise Guy"),
};

}  // namespace

extern const GameTable gundealr_games{games};

}  // namespace vesk
