// Konami's Double Dribble board (1986): three 6809s, one running the game, one reading the
// controls, one playing a YM2203 and a VLM5030. Two banks of five video registers each steer a
// 64 x 32 tile layer and a list of 5-byte sprites of 16x16 to 32x32: the first the foreground and
// the first list, the second the background and the second list.
#include "audio/fm/ym2203.h"
#include "audio/speech/vlm5030.h"
#include "audio/stream.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

MappedRam<u8> fg_ram;
MappedRam<u8> bg_ram;
MappedRam<u8> sprites_0;
MappedRam<u8> sprites_1;
MappedRam<u8> shared_ram;      // CPUs 0 and 1
MappedRam<u8> snd_shared_ram;  // CPUs 1 and 2

// Registers: 0 y scroll, 1 x scroll, 2 bit 0 x scroll bit 8, 3 the character bank, 4 bit 1 the
// interrupt of CPU c, bit 3 the flip of the layer and its sprites.
struct {
    u8 vregs[2][5]{};
    u8 charbank[2]{};
    bool int_enable[2]{};
} board;

Tilemap* fg_layer = nullptr;
Tilemap* bg_layer = nullptr;

// --- Video --------------------------------------------------------------------------------------

// Two pages of 32 x 32, the right one 0x800 further; each tile's attribute 0x400 before its code.
u32 ddrible_tilemap_scan(u32 col, u32 row, u32, u32) {
    return (col & 0x1f) + ((row & 0x1f) << 5) + ((col & 0x20) << 6);
}

u32 attribute_code(const MappedRam<u8>& ram, u32 index) {
    const u8 a = ram[index];
    return ram[index + 0x400] + ((a & 0xc0u) << 2) + ((a & 0x20u) << 5);
}

void ddrible_fg_tile_info(u32 index) {
    const u32 code = ((board.charbank[0] & 2u) << 10) + attribute_code(fg_ram, index);
    tile_info_set(0, code, 0, bits(fg_ram[index], 4, 2));
}

void ddrible_bg_tile_info(u32 index) {
    const u32 code = (u32{board.charbank[1]} << 11) + attribute_code(bg_ram, index);
    tile_info_set(1, code, 0, bits(bg_ram[index], 4, 2));
}

// A code byte changes the tile of the attribute 0x400 before it.
template <MappedRam<u8>& Ram, Tilemap*& Layer>
void ddrible_videoram_w(u32 offset, u8 data) {
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    tilemap_dirty_tile(Layer, (offset & 0x800) | (offset & 0x3ff));
}

void post_load() { tilemap_dirty_all(ALL_TILEMAPS); }

bool video_start_ddrible() {
    fg_layer =
        tilemap_new(ddrible_fg_tile_info, ddrible_tilemap_scan, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    bg_layer =
        tilemap_new(ddrible_bg_tile_info, ddrible_tilemap_scan, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!fg_layer || !bg_layer) return false;
    tilemap_set_clear_pen(fg_layer, 0);
    ss_register_postload_func(post_load);
    return true;
}

void palette_init_ddrible(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x100 || colortable.size() < 320) return;
    for (u32 i = 0; i < 256; ++i) colortable[64 + i] = prom[i] & 0x0fu;
}

// Sizes 0x04 and 0x08 are pairs across and down, 0x10 a square of four.
void ddribble_draw_sprites(Bitmap* bitmap, const Rectangle* clip, std::span<const u8> ram,
                           u32 length, int set, bool flip) {
    const std::span<const u8> list = ram.first(std::min<size_t>(length, ram.size()));
    for (size_t at = 0; at + 5 <= list.size(); at += 5) {
        const u8* const b = &list[at];
        u32 code = b[0] | (b[1] & 7u) << 8;
        const u32 color = b[1] >> 4;
        int x = b[3] | (b[4] & 1) << 8;
        int y = b[2];
        bool fx = bit(b[4], 5);
        bool fy = bit(b[4], 6);
        const u8 size = b[4] & 0x1c;
        if (flip) {
            fx = !fx;
            fy = !fy;
            x = 240 - x - (size == 0x10 ? 16 : 0);
            y = 240 - y - (size == 0x10 ? 16 : 0);
        }
        // The nine-bit place runs round 512 pixels: past the 256-pixel screen it counts on from
        // the left, so that a sprite can stand partly off the left edge.
        x &= 0x1ff;
        if (x >= 256) x -= 512;
        int width = 1;
        int height = 1;
        if (size == 0x04) width = 2, code &= ~1u;
        if (size == 0x08) height = 2, code &= ~2u;
        if (size == 0x10) width = height = 2, code &= ~3u;
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j) {
                const u32 piece =
                    code + u32(fx ? width - 1 - j : j) + 2u * u32(fy ? height - 1 - i : i);
                drawgfx(bitmap, Machine->gfx[size_t(set)], piece, color, fx, fy, x + 16 * j,
                        y + 16 * i, clip, DRAW_PEN, 0);
            }
        }
    }
}

void set_layer(Tilemap* layer, const u8 (&vregs)[5]) {
    tilemap_set_flip_flags(layer, bit(vregs[4], 3) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(layer, 0, (vregs[2] & 1) << 8 | vregs[1]);
    tilemap_set_col_yscroll(layer, 0, vregs[0]);
}

void video_update_ddrible(Bitmap* bitmap, const Rectangle* clip) {
    set_layer(fg_layer, board.vregs[0]);
    set_layer(bg_layer, board.vregs[1]);
    tilemap_render(bitmap, clip, bg_layer);
    ddribble_draw_sprites(bitmap, clip, sprites_0.span(), 0x7d, 2, bit(board.vregs[0][4], 3));
    ddribble_draw_sprites(bitmap, clip, sprites_1.span(), 0x140, 3, bit(board.vregs[1][4], 3));
    tilemap_render(bitmap, clip, fg_layer);
}

// --- The board ----------------------------------------------------------------------------------

template <int Bank>
void ddrible_vregs_w(u32 offset, u8 data) {
    offset %= 5;
    if (offset == 3 && (data & 3) != board.charbank[Bank]) {
        board.charbank[Bank] = data & 3;
        tilemap_dirty_all(Bank == 0 ? fg_layer : bg_layer);
    }
    if (offset == 4) board.int_enable[Bank] = bit(data, 1);
    board.vregs[Bank][offset] = data;
}

template <int Cpu>
void ddrible_interrupt() {
    if (board.int_enable[Cpu]) cpu_set_irq_line(Cpu, M6809_FIRQ_LINE, LINE_HOLD);
}

// 8 KB banks from 0x10000: the register names 16 where the ROMs hold five, and a number past
// them wraps round them.
void ddrible_bankswitch_w(u32, u8 data) {
    bank_select_numbered(1, REGION_TYPE_CPU1, 0x10000, 0x2000, data & 0x0fu);
}

void ddrible_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// What the board answers on the speech chip's busy line is not known: noise.
u8 ddrible_vlm5030_busy_r(u32) { return u8(machine_noise.next()); }

// Bits 6-4 the speech chip's reset, start and VCU lines, bit 3 its ROM's half, bits 2-0 the
// filters on the YM2203's three SSG outputs.
void ddrible_vlm5030_ctrl_w(u32, u8 data) {
    VLM5030_reset_w(bit(data, 6));
    VLM5030_start_w(bit(data, 5));
    VLM5030_vcu_w(bit(data, 4));
    VLM5030_set_rom(SampleRom::of_region(REGION_TYPE_SOUND1).from(bit(data, 3) ? 0x10000 : 0));
    for (int channel = 2; channel >= 0; --channel) {
        stream_set_rc_filter(channel, 1000, 2200, 1000, bit(data, channel) ? 150000 : 0);
    }
}

void machine_start_ddrible() {
    start_state("ddribble", board, board.vregs, board.charbank, board.int_enable);
}

// clang-format off
constexpr MapRow<u8> ddribble_cpu0_map[] = {
    {0x0000, 0x0004, {},            ddrible_vregs_w<0>},
    {0x0800, 0x0804, {},            ddrible_vregs_w<1>},
    {0x1800, 0x187f, HANDLER_RAM,   {paletteram_xBBBBBGGGGGRRRRR_be_w, &paletteram}},
    {0x2000, 0x2fff, HANDLER_RAM,   {ddrible_videoram_w<fg_ram, fg_layer>, &fg_ram}},
    {0x3000, 0x3fff, HANDLER_RAM,   {HANDLER_RAM, &sprites_0}},
    {0x4000, 0x5fff, HANDLER_RAM,   {HANDLER_RAM, &shared_ram}},
    {0x6000, 0x6fff, HANDLER_RAM,   {ddrible_videoram_w<bg_ram, bg_layer>, &bg_ram}},
    {0x7000, 0x7fff, HANDLER_RAM,   {HANDLER_RAM, &sprites_1}},
    {0x8000, 0x8000, {},            ddrible_bankswitch_w},
    {0x8000, 0x9fff, HANDLER_BANK1, HANDLER_ROM},
    {0xa000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

constexpr MapRow<u8> ddribble_cpu1_map[] = {
    {0x0000, 0x1fff, shared_ram_r<shared_ram>,         shared_ram_w<shared_ram>},
    {0x2000, 0x27ff, shared_ram_r<snd_shared_ram>,     shared_ram_w<snd_shared_ram>},
    {0x2800, 0x2800, in_port_3_r,                      {}},
    {0x2801, 0x2801, in_port_0_r,                      {}},
    {0x2802, 0x2802, in_port_1_r,                      {}},
    {0x2803, 0x2803, in_port_2_r,                      {}},
    {0x2c00, 0x2c00, in_port_4_r,                      {}},
    {0x3000, 0x3000, in_port_5_r,                      {}},
    {0x3400, 0x3400, {},                               ddrible_coin_counter_w},
    {0x3c00, 0x3c00, {},                               watchdog_kick_w},
    {0x8000, 0xffff, HANDLER_ROM,                      HANDLER_ROM},
};

constexpr MapRow<u8> ddribble_cpu2_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,       {HANDLER_RAM, &snd_shared_ram}},
    {0x1000, 0x1000, YM2203_status_0_r, YM2203_select_0_w},
    {0x1001, 0x1001, YM2203_data_0_r,   YM2203_data_0_w},
    {0x3000, 0x3000, {},                VLM5030_data_w},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout half(GraphicsLayout layout) {
    layout.total = REGION_FRACTION(1, 2);
    return layout;
}

constexpr GraphicsLayout ddribble_char_layout = half(konami8_nibble_char_layout);
constexpr GraphicsLayout ddribble_sprite_layout = half(konami8_nibble_quarters_layout);

constexpr GraphicsDecodeEntry ddribble_graphics[] = {
    {REGION_TYPE_GFX1, 0x00000, &ddribble_char_layout, 48, 1},
    {REGION_TYPE_GFX2, 0x00000, &ddribble_char_layout, 16, 1},
    {REGION_TYPE_GFX1, 0x20000, &ddribble_sprite_layout, 32, 1},
    {REGION_TYPE_GFX2, 0x40000, &ddribble_sprite_layout, 64, 16},
};

constexpr YM2203Interface ddrible_ym2203{
    .num = 1,
    .baseclock = 3'580'000,
    .mixing_level = {level_pair(25, 25)},
    .portBread = {ddrible_vlm5030_busy_r},
    .portAwrite = {ddrible_vlm5030_ctrl_w},
};

constexpr VLM5030Interface ddrible_vlm5030{.baseclock = 3'580'000,
                                           .volume = 100,
                                           .memory_region = REGION_TYPE_SOUND1,
                                           .memory_size = 0x10000};

constexpr int ddribble_clock = 1'536'000;

void construct_ddribble(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, ddribble_clock)
        ->memory(ddribble_cpu0_map)
        .vblank_irq(ddrible_interrupt<0>);
    mdesc_add_cpu(md, "sub", CPU_M6809, ddribble_clock)
        ->memory(ddribble_cpu1_map)
        .vblank_irq(ddrible_interrupt<1>);
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, ddribble_clock)
        ->memory(ddribble_cpu2_map);
    md.machine_start_fn = machine_start_ddrible;
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = ddribble_graphics;
    mdesc_set_palette(md, 64, 320, palette_init_ddrible);
    mdesc_set_video(md, video_start_ddrible, video_update_ddrible);
    mdesc_add_sound(md, "ym2203", ddrible_ym2203);
    mdesc_add_sound(md, "vlm5030", ddrible_vlm5030);
}

// --- Inputs -------------------------------------------------------------------------------------

// What the ports hold is not known: the coins and the players take the first three, the switches
// the rest.
constexpr auto ddribble_ports =
    join(konami_system_port, konami_player(1), konami_player(2), port(unknown_switches<0xff>()),
         port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// --- ROMs ---------------------------------------------------------------------------------------

// The game program with its five banks, the other two programs, the graphics in byte-interleaved
// pairs, the second sprite set's lookup PROM and the speech.
constexpr auto ddribble_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x1a000), rom_load("", 0xa000, 0x6000),
         rom_load("", 0x10000, 0xa000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x20000, {"", ""}),
         rom_region(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x40000, {"", ""}), rom_image(REGION_TYPE_PROMS, "", 0x100),
         rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"ddribble", "", "1986", "Double Dribble", "Konami", construct_ddribble, ddribble_ports,
     ddribble_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable ddribble_games{games};

}  // namespace vesk
