// Sega's Appoooh: one Z80 with two layers of 8 x 8 tiles (an opaque background and a foreground
// that a priority field puts behind or in front of the sprites), two sets of eight 16 x 16
// sprites, each from its own ROM and half of the colours, three SN76496 and an MSM5205 that plays
// voices from a ROM of ADPCM, two codes a byte, until a byte of 0x70.
#include "audio/pcm/msm5205.h"
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> fg_videoram;
MappedRam<u8> fg_colorram;
MappedRam<u8> bg_videoram;
MappedRam<u8> bg_colorram;
MappedRam<u8> spriteram_2;
Tilemap* appoooh_fg_tilemap;
Tilemap* appoooh_bg_tilemap;

constexpr int idle = -1;

struct {
    u8 flipscreen = 0;  // 0 or 2
    u8 priority = 0;
    u8 scroll = 0;
    int adpcm_address = idle;  // the next byte of the voice, while one plays
    int adpcm_latch = idle;    // the byte whose low code comes next
} board;

// --- Video ---------------------------------------------------------------------------------------

// The colour byte: bits 0-3 colour, bit 4 flips across, bits 5-7 the code's high bits.
void set_tile(int gfx_set, u8 code, u8 attr) {
    tile_info_set(gfx_set, code | (attr >> 5) << 8, attr & 15, tile_flips(bit(attr, 4), false));
}

void fg_tile(u32 index) { set_tile(0, fg_videoram[index], fg_colorram[index]); }
void bg_tile(u32 index) { set_tile(1, bg_videoram[index], bg_colorram[index]); }

constexpr auto& appoooh_fg_videoram_w = tile_ram_w<fg_videoram, appoooh_fg_tilemap>;
constexpr auto& appoooh_fg_colorram_w = tile_ram_w<fg_colorram, appoooh_fg_tilemap>;
constexpr auto& appoooh_bg_videoram_w = tile_ram_w<bg_videoram, appoooh_bg_tilemap>;
constexpr auto& appoooh_bg_colorram_w = tile_ram_w<bg_colorram, appoooh_bg_tilemap>;

bool video_start_appoooh() {
    appoooh_fg_tilemap = tilemap_new(fg_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    appoooh_bg_tilemap = tilemap_new(bg_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!appoooh_fg_tilemap || !appoooh_bg_tilemap) return false;
    tilemap_set_clear_pen(appoooh_fg_tilemap, 0);
    tilemap_set_yscroll_offset(appoooh_fg_tilemap, 8, 8);
    tilemap_set_yscroll_offset(appoooh_bg_tilemap, 8, 8);
    return true;
}

// Each gun through three resistors (blue through two). Each character set looks its pens up in a
// nibble PROM of its own; the second set's pens lie among the upper 16 colours.
void palette_init_appoooh(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(32));
    for (u32 entry = 0; entry < 256; ++entry) {
        colortable[entry] = prom[0x20 + entry] & 15;
        colortable[256 + entry] = (prom[0x120 + entry] & 15) | 0x10;
    }
}

// Eight sprites of four bytes, the last drawn first: y, code and flip, code bank and colour, x.
void draw_sprites(Bitmap* bitmap, const Rectangle& clip, std::span<const u8> ram, int gfx_set) {
    const bool flip = board.flipscreen != 0;
    walk_sprites<4>(ram.first(std::min<size_t>(ram.size(), 0x20)),
                    [&](std::span<const u8, 4> sprite) {
                        const u32 code = (sprite[2] >> 5) * 64u + (sprite[1] >> 2);
                        int x = sprite[3];
                        int y = 240 - sprite[0];
                        bool flip_x = bit(sprite[1], 0);
                        if (x >= 0xf8) x -= 256;
                        // Turned with the tile layers, across the whole 256 x 256 screen.
                        if (flip) {
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                        }
                        drawgfx(bitmap, Machine->gfx[gfx_set], code, sprite[2] & 15, flip_x, flip,
                                x, y, &clip, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

void video_update_appoooh(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> first(spriteram, spriteram_size);
    const std::span<const u8> second = spriteram_2.span();
    tilemap_set_flip_flags(ALL_TILEMAPS, board.flipscreen ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_render(bitmap, clip, appoooh_bg_tilemap);
    if (board.priority == 0) tilemap_render(bitmap, clip, appoooh_fg_tilemap);
    if (board.priority == 1) {
        draw_sprites(bitmap, *clip, first, 2);
        draw_sprites(bitmap, *clip, second, 3);
    } else {
        draw_sprites(bitmap, *clip, second, 3);
        draw_sprites(bitmap, *clip, first, 2);
    }
    if (board.priority != 0) tilemap_render(bitmap, clip, appoooh_fg_tilemap);
}

// Bit 0 enables the frame's NMI, bit 1 turns the screen over, bits 4-5 the priority, bit 6 the
// ROM bank.
void appoooh_out_w(u32, u8 data) {
    interrupt_enable_w(0, bit(data, 0));
    board.flipscreen = data & 2;
    board.priority = data >> 4 & 3;
    bank_select(1, REGION_TYPE_CPU1, bit(data, 6) ? 0x10000 : 0xa000);
}

void appoooh_scroll_w(u32, u8 data) { board.scroll = data; }

// --- The voice -----------------------------------------------------------------------------------

void stop_voice() {
    board.adpcm_address = idle;
    MSM5205_reset_w(0, true);
}

// The byte selects a voice's start, 256 bytes a step. The ROM fills less than the 64 KB that the
// byte reaches: a start past it plays nothing, and a voice that runs to its end stops there.
void appoooh_adpcm_w(u32, u8 data) {
    const u32 start = data * 256u;
    board.adpcm_latch = idle;
    if (start >= region_length(REGION_TYPE_SOUND1)) return stop_voice();
    board.adpcm_address = int(start);
    MSM5205_reset_w(0, false);
}

// Each tick takes the high code of a new byte or the low code of the last.
void appoooh_adpcm_int(int) {
    if (board.adpcm_address == idle) return;
    if (board.adpcm_latch != idle) {
        MSM5205_nibble_w(0, board.adpcm_latch & 15);
        board.adpcm_latch = idle;
        return;
    }
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    if (u32(board.adpcm_address) >= rom.size()) return stop_voice();
    const u8 byte = rom[u32(board.adpcm_address)];
    ++board.adpcm_address;
    board.adpcm_latch = byte;
    MSM5205_nibble_w(0, byte >> 4);
    if (byte == 0x70) stop_voice();
}

void appoooh_start() {
    start_state("appoooh", board, board.flipscreen, board.priority, board.scroll,
                board.adpcm_address, board.adpcm_latch);
}

void machine_init_appoooh() {
    board.adpcm_address = idle;
    board.adpcm_latch = idle;
}

// --- The board -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> appoooh_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM,   HANDLER_ROM},
    {0xa000, 0xdfff, HANDLER_BANK1, HANDLER_ROM},
    {0xe000, 0xefff, HANDLER_RAM,   HANDLER_RAM},
    {0xf000, 0xf01f, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf020, 0xf3ff, HANDLER_RAM,   {appoooh_fg_videoram_w, &fg_videoram}},
    {0xf420, 0xf7ff, HANDLER_RAM,   {appoooh_fg_colorram_w, &fg_colorram}},
    {0xf800, 0xf81f, HANDLER_RAM,   {HANDLER_RAM, &spriteram_2}},
    {0xf820, 0xfbff, HANDLER_RAM,   {appoooh_bg_videoram_w, &bg_videoram}},
    {0xfc20, 0xffff, HANDLER_RAM,   {appoooh_bg_colorram_w, &bg_colorram}},
    {0xf000, 0xffff, HANDLER_RAM,   {}},
};

constexpr MapRow<u8> appoooh_io[] = {
    {0x00, 0x00, in_port_0_r, SN76496_command_0_w},
    {0x01, 0x01, in_port_1_r, SN76496_command_1_w},
    {0x02, 0x02, {},          SN76496_command_2_w},
    {0x03, 0x03, in_port_3_r, appoooh_adpcm_w},
    {0x04, 0x04, in_port_2_r, appoooh_out_w},
    {0x05, 0x05, {},          appoooh_scroll_w},
};
// clang-format on

// Three planes a third of the ROM apart, the leftmost pixel in each byte's lowest bit.
constexpr GraphicsLayout appoooh_charlayout{.width = 8,
                                            .height = 8,
                                            .total = 2048,
                                            .planes = 3,
                                            .plane_offset = {262144, 131072, 0},
                                            .x_offset = steps(7, 8, -1),
                                            .y_offset = steps(0, 8, 8),
                                            .element_increment = 64};

constexpr GraphicsLayout appoooh_spritelayout{.width = 16,
                                              .height = 16,
                                              .total = 512,
                                              .planes = 3,
                                              .plane_offset = {262144, 131072, 0},
                                              .x_offset = steps(7, 8, -1) + steps(71, 8, -1),
                                              .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
                                              .element_increment = 256};

constexpr GraphicsDecodeEntry appoooh_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &appoooh_charlayout, 0, 32},
    {REGION_TYPE_GFX2, 0, &appoooh_charlayout, 256, 32},
    {REGION_TYPE_GFX1, 0, &appoooh_spritelayout, 0, 32},
    {REGION_TYPE_GFX2, 0, &appoooh_spritelayout, 256, 32},
};

constexpr int appoooh_clock = 3'072'000;

constexpr SN76496Interface appoooh_sn76496{
    .num = 3,
    .baseclock = {appoooh_clock, appoooh_clock, appoooh_clock},
    .mixing_level = {30, 30, 30}};

constexpr MSM5205Interface appoooh_msm5205{.num = 1,
                                           .baseclock = 384'000,
                                           .vclk_callback = {appoooh_adpcm_int},
                                           .select = {MSM5205_SELECT_64_4BIT},
                                           .mixing_level = {50}};

void construct_appoooh(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, appoooh_clock)
        ->memory(appoooh_map)
        .ports(appoooh_io)
        .vblank_irq(gen_nmi_pulse);
    md.machine_start_fn = appoooh_start;
    md.machine_reset_fn = machine_init_appoooh;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = appoooh_gfxdecodeinfo;
    mdesc_set_palette(md, 32, 512, palette_init_appoooh);
    mdesc_set_video(md, video_start_appoooh, video_update_appoooh);
    mdesc_add_sound(md, "", appoooh_sn76496);
    mdesc_add_sound(md, "", appoooh_msm5205);
}

// --- Inputs --------------------------------------------------------------------------------------

constexpr StickBits appoooh_stick{.up = 0x01, .down = 0x04, .left = 0x08, .right = 0x02};

constexpr auto appoooh_player(int player, u32 chute_5, u32 chute_6) {
    return port(joystick_8way(player, appoooh_stick, Active::high),
                buttons(player, {0x10, 0x80}, Active::high), active_high(0x20, chute_5),
                active_high(0x40, chute_6));
}

// clang-format off
constexpr auto appoooh_ports = join(
    appoooh_player(1, IPT_COIN1, IPT_COIN2),
    appoooh_player(2, IPT_START1, IPT_START2),
    port(active_high(0x01, IPT_BUTTON3 | ipf_player(1)),
         active_high(0x02, IPT_BUTTON3 | ipf_player(2)),
         active_high(0x04, IPT_COIN3)),
    port(dip(0x07, "Coin A", {{0x03, "4 Coins/1 Credit"}, {0x02, "3 Coins/1 Credit"},
                              {0x01, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                              {0x07, "2 Coins/3 Credits"}, {0x04, "1 Coin/2 Credits"},
                              {0x05, "1 Coin/3 Credits"}, {0x06, "1 Coin/4 Credits"}}),
         dip(0x18, "Coin B", {{0x18, "3 Coins/1 Credit"}, {0x10, "2 Coins/1 Credit"},
                              {0x00, "1 Coin/1 Credit", is_default}, {0x08, "1 Coin/2 Credits"}}),
         on_when_high(0x20, "Demo Sounds", is_default),
         cabinet(0x40, 0x40),
         dip(0x80, "Difficulty", {{0x00, "Easy", is_default}, {0x80, "Hard"}})));

// The file names are not known: the program with its two banks, the two sets of tiles and
// sprites, the colour PROMs, and the voices.
constexpr auto appoooh_roms = unnamed(join(
    rom_image(REGION_TYPE_CPU1, "", 0x14000),
    rom_image(REGION_TYPE_GFX1, "", 0xc000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0xc000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "", 0x220),
    rom_image(REGION_TYPE_SOUND1, "", 0xa000)));

constexpr GameRecord games[] = {
    {"appoooh", "", "1984", "Appoooh", "Sega",
     construct_appoooh, appoooh_ports, appoooh_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable appoooh_games{games};

}  // namespace vesk
