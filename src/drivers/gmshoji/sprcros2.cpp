// GM Shoji's Super Cross 2 board: two Z80s that share 2 KB of RAM. The master has a text layer,
// ten 32x32 sprites, three SN76496s and the controls; the slave a scrolling background. Colours
// come from a palette PROM through four lookup PROMs.
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> foreground_ram;  // codes, then attributes from 0x400 on
MappedRam<u8> background_ram;
MappedRam<u8> sprite_ram;
MappedRam<u8> shared_ram;
Tilemap* background;
Tilemap* foreground;

struct {
    u8 m_port7 = 0;  // bit 0 the master's NMI, 1 the flip, 3 its IRQ, 6 its ROM bank
    u8 s_port3 = 0;  // bit 0 the slave's NMI, 3 its ROM bank
    u8 scroll_x = 0;
    u8 scroll_y = 0;
} board;

void sprcros2_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    constexpr ResistorWeights blue_gun{{0x47, 0xb8}};
    for (u32 i = 0; i < 18; ++i) palette_set_color(i, color_from_BBGGGRRR(prom[i], blue_gun));
    for (u32 i = 0; i < 256; ++i) {
        colortable[i] = u16(prom[0x020 + i] + 16 * prom[0x120 + i]);
        colortable[256 + i] = prom[0x220 + i];
        colortable[512 + i] = prom[0x320 + i];
    }
}

void background_tile(u32 index) {
    const u8 attribute = background_ram[index + 0x400];
    tile_info_set(0, (attribute & 7u) << 8 | background_ram[index], attribute >> 4,
                  tile_flips(bit(attribute, 3), false));
}

void foreground_tile(u32 index) {
    const u8 attribute = foreground_ram[index + 0x400];
    tile_info_set(2, (attribute & 3u) << 8 | foreground_ram[index], attribute >> 2);
}

bool sprcros2_video_start() {
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_COLOR, 8, 8, 32, 32);
    if (!background || !foreground) return false;
    tilemap_set_clear_pen(foreground, 0);
    return true;
}

constexpr auto& sprcros2_fgvideoram_w = tile_ram_w<foreground_ram, foreground, 0, 0x3ff>;
constexpr auto& sprcros2_bgvideoram_w = tile_ram_w<background_ram, background, 0, 0x3ff>;

// The screen's flip counts only from the next write of the scroll.
void sprcros2_bgscrollx_w(u32, u8 data) {
    board.scroll_x = bit(board.m_port7, 1) ? u8(256 - data) : data;
}

void sprcros2_bgscrolly_w(u32, u8 data) { board.scroll_y = data; }

// Entry 0 is drawn last, on top; a tile of 0 leaves the entry out.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = bit(board.m_port7, 1);
    walk_sprites<4>(sprite_ram.span(),
                    [&](auto sprite) {
                        if (sprite[0] == 0) return;
                        const u8 attribute = sprite[1];
                        int sx = ((sprite[3] + 16) & 0xff) - 16;
                        int sy = 241 - ((sprite[2] + 16) & 0xff);
                        bool flip_x = bit(attribute, 1);
                        bool flip_y = false;
                        if (flip) {
                            sx = 224 - sx;
                            sy = 224 - sy;
                            flip_x = !flip_x;
                            flip_y = true;
                        }
                        drawgfx(bitmap, Machine->gfx[1], sprite[0], attribute >> 3 & 7u, flip_x,
                                flip_y, sx, sy, clip, DRAW_COLOR, 0);
                    },
                    {.count = 10, .backwards = true});
}

void sprcros2_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, bit(board.m_port7, 1) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background, 0, board.scroll_x);
    tilemap_set_col_yscroll(background, 0, board.scroll_y);
    tilemap_render(bitmap, clip, background);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, foreground);
}

// --- The board ----------------------------------------------------------------------------------

constexpr u32 banks = 0x10000;

// Only a change of the selecting bit moves a bank.
void sprcros2_m_port7_w(u32, u8 data) {
    if (bit(data ^ board.m_port7, 6)) {
        bank_select(1, REGION_TYPE_CPU1, banks + (bit(data, 6) ? 0x2000 : 0));
    }
    tilemap_set_flip_flags(ALL_TILEMAPS, bit(data, 1) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    board.m_port7 = data;
}

void sprcros2_s_port3_w(u32, u8 data) {
    if (bit(data ^ board.s_port3, 3)) {
        bank_select(2, REGION_TYPE_CPU2, banks + (bit(data, 3) ? 0x2000 : 0));
    }
    board.s_port3 = data;
}

void sprcros2_m_interrupt() {
    if (cpu_getiloops() != 0) {
        if (bit(board.m_port7, 3)) cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (bit(board.m_port7, 0)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

void sprcros2_s_interrupt() {
    if (bit(board.s_port3, 0)) cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

void machine_start_sprcros2() {
    start_state("sprcros2", board, board.m_port7, board.s_port3, board.scroll_x, board.scroll_y);
}

// clang-format off
// The program can write to its ROM bank's window, which changes nothing.
constexpr MapRow<u8> master_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_BANK1, HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM,   {sprcros2_fgvideoram_w, &foreground_ram}},
    {0xe800, 0xe817, HANDLER_RAM,   HANDLER_RAM},
    {0xe818, 0xe83f, HANDLER_RAM,   {HANDLER_RAM, &sprite_ram}},
    {0xe840, 0xf7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xf800, 0xffff, HANDLER_RAM,   {HANDLER_RAM, &shared_ram}},
};

constexpr MapRow<u8> master_io[] = {
    {0x00, 0x00, in_port_0_r, SN76496_command_0_w},
    {0x01, 0x01, in_port_1_r, SN76496_command_1_w},
    {0x02, 0x02, in_port_2_r, SN76496_command_2_w},
    {0x04, 0x04, in_port_3_r, {}},
    {0x05, 0x05, in_port_4_r, {}},
    {0x07, 0x07, {},          sprcros2_m_port7_w},
};

constexpr MapRow<u8> slave_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,              HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_BANK2,            HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM,              {sprcros2_bgvideoram_w, &background_ram}},
    {0xe800, 0xf7ff, HANDLER_RAM,              HANDLER_RAM},
    {0xf800, 0xffff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
};

constexpr MapRow<u8> slave_io[] = {
    {0x00, 0x00, {}, sprcros2_bgscrollx_w},
    {0x01, 0x01, {}, sprcros2_bgscrolly_w},
    {0x03, 0x03, {}, sprcros2_s_port3_w},
};
// clang-format on

constexpr GraphicsLayout background_layout = planar_layout(8, 3);

constexpr GraphicsLayout sprite_layout{
    .width = 32,
    .height = 32,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {0, REGION_FRACTION(1, 3), REGION_FRACTION(2, 3)},
    .x_offset = steps(0, 8).repeated(4, 256),
    .y_offset = steps(0, 32, 8),
    .element_increment = 1024};

constexpr GraphicsLayout foreground_layout{.width = 8,
                                           .height = 8,
                                           .total = WHOLE_REGION,
                                           .planes = 2,
                                           .plane_offset = {0, 4},
                                           .x_offset = steps(64, 4) + steps(0, 4),
                                           .y_offset = steps(0, 8, 8),
                                           .element_increment = 128};

constexpr GraphicsDecodeEntry sprcros2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &background_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 6},
    {REGION_TYPE_GFX3, 0, &foreground_layout, 512, 64},
};

constexpr SN76496Interface sprcros2_sn76496{
    .num = 3, .baseclock = {2'500'000, 2'500'000, 2'500'000}, .mixing_level = {50, 50, 50}};

void construct_sprcros2(MachineDescription& md) {
    mdesc_add_cpu(md, "master", CPU_Z80, 5'000'000)
        ->memory(master_map)
        .ports(master_io)
        .vblank_irq(sprcros2_m_interrupt, 2);
    mdesc_add_cpu(md, "slave", CPU_Z80, 5'000'000)
        ->memory(slave_map)
        .ports(slave_io)
        .vblank_irq(sprcros2_s_interrupt, 2);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = machine_start_sprcros2;
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = sprcros2_graphics;
    mdesc_set_palette(md, 18, 768, sprcros2_palette_init);
    mdesc_set_video(md, sprcros2_video_start, sprcros2_video_update);
    mdesc_add_sound(md, "", sprcros2_sn76496);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto stick(int n) {
    return joystick_8way(n, {.up = 0x01, .down = 0x04, .left = 0x08, .right = 0x02}, Active::high);
}

// clang-format off
constexpr auto sprcros2_ports = join(
    port(stick(1), active_high(0x20, IPT_COIN1), active_high(0x40, IPT_COIN2)),
    port(stick(2), active_high(0x20, IPT_START1), active_high(0x40, IPT_START2)),
    port(buttons(1, {0x01, 0x10}, Active::high), buttons(2, {0x02, 0x20}, Active::high),
         active_high(0x04, IPT_COIN3)),
    port(dip(0x07, "Coinage", {{0x07, "3 Coins/1 Credit"}, {0x06, "2 Coins/1 Credit"},
                               {0x00, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"},
                               {0x02, "1 Coin/3 Credits"}, {0x03, "1 Coin/4 Credits"},
                               {0x04, "1 Coin/5 Credits"}, {0x05, "1 Coin/6 Credits"}})),
    port(cabinet(0x01, 0x01), on_when_high(0x80, "Flip Screen")));

constexpr auto sprcros2_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x14000),
    rom_series(0, 0x4000, {"scm-03.10g", "scm-02.10j", "scm-01.10k"}),
    rom_load("scm-00.10l", banks, 0x4000),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_series(0, 0x4000, {"scs-30.5f", "scs-29.5h", "scs-28.5j"}),
    rom_load("scs-27.5k", banks, 0x4000),
    rom_region_series(REGION_TYPE_GFX1, 0xc000, {"scs-26.4b", "scs-25.4c", "scs-24.4e"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0xc000, {"scm-23.5b", "scm-22.5e", "scm-21.5g"},
                      REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "scm-20.5k", 0x4000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x420),
    rom_load("sc-64.6a", 0x000, 0x020),
    rom_series(0x020, 0x100, {"sc-63.3b", "sc-62.3a", "sc-61.5a", "sc-60.4k"}));
// clang-format on

constexpr GameRecord games[] = {
    {"sprcros2", "", "1986", "Super Cross 2 (Japan)", "GM Shoji", construct_sprcros2,
     sprcros2_ports, sprcros2_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable sprcros2_games{games};

}  // namespace vesk
