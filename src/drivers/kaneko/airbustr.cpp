// Air Buster's board: three Z80s. The main one runs the game, with the sprite RAM and a small
// multiplier; the video one has the two 16x16 tile layers, the palette, the scroll and the inputs,
// and shares 4 KB of RAM with the main one; the audio one drives a YM2203 and an OKI M6295, and
// talks with the video CPU through two latches whose flags the video CPU can read.
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "drivers/common/maps.h"
#include "drivers/driver.h"
#include "drivers/kaneko/kaneko_sprites.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0, video_cpu = 1, audio_cpu = 2;

std::array<u8, 0x1000> shared_ram;  // the main CPU's and the video CPU's
std::array<u8, 0x1000> calc_ram;
MappedRam<u8> sprite_ram;
MappedRam<u8> fg_ram;  // codes, then attributes from 0x400 on
MappedRam<u8> bg_ram;
MappedRam<u8> palette_ram;

Tilemap* fg_layer = nullptr;
Tilemap* bg_layer = nullptr;

struct {
    std::array<u8, 4> scroll{};  // the bytes of ports 0x04, 0x06, 0x08 and 0x0a
    u8 scroll_high = 0;          // the ninth bits, stored inverted
    bool flipped = false;
    bool command_pending = false;
    bool reply_pending = false;
    u8 main_vector = 0xff;
    u8 video_vector = 0xfd;
} board;

void airbustr_start() {
    start_state("airbustr", board, board.scroll, board.scroll_high, board.flipped,
                board.command_pending, board.reply_pending, board.main_vector, board.video_vector,
                shared_ram, calc_ram);
    shared_ram.fill(0);
    calc_ram.fill(0);
}

// --- Banks and interrupts -----------------------------------------------------------------------

// A window of 16 KB of the CPU's own region; 0xc000-0xffff of it is never one.
template <int Cpu>
void bank_w(u32, u8 data) {
    const u32 n = bits(data, 0, 3);
    bank_select(Cpu + 1, REGION_TYPE_CPU1 + Cpu, (n < 3 ? n : n + 1) * 0x4000);
}

void set_scrolls();

// The flip turns both layers and moves them by the offsets of the flipped screen.
void set_flip(bool flipped) {
    board.flipped = flipped;
    const u32 flips = flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    tilemap_set_flip_flags(fg_layer, flips);
    tilemap_set_flip_flags(bg_layer, flips);
    set_scrolls();
}

void airbustr_video_bank_w(u32 offset, u8 data) {
    bank_w<video_cpu>(offset, data);
    set_flip(bit(data, 4));
}

// Each interrupt takes the other of two vectors.
template <int Cpu>
void vector_irq() {
    u8& vector = Cpu == main_cpu ? board.main_vector : board.video_vector;
    vector ^= 0x02;
    cpu_set_irq_line_with_vector(Cpu, 0, LINE_HOLD, vector);
}

void airbustr_video_nmi_w(u32, u8) { cpu_set_irq_line(video_cpu, NMI_LINE, LINE_PULSE); }

void airbustr_reset() {
    board.command_pending = false;
    board.reply_pending = false;
    bank_w<main_cpu>(0, 2);
    airbustr_video_bank_w(0, 2);  // which also sets the screen upright
    bank_w<audio_cpu>(0, 2);
}

// --- The multiplier -----------------------------------------------------------------------------

u8 airbustr_calc_r(u32 offset) {
    const u32 a = calc_ram[0xff0] | calc_ram[0xff1] << 8;
    const u32 b = calc_ram[0xff2] | calc_ram[0xff3] << 8;
    switch (offset & 0xfff) {
    case 0xfe0: return 0;
    case 0xff2: return u8(a * b);
    case 0xff3: return u8(a * b >> 8);
    case 0xff4: return u8(machine_noise.next());
    default: return calc_ram[offset & 0xfff];
    }
}

void airbustr_calc_w(u32 offset, u8 data) { calc_ram[offset & 0xfff] = data; }

// --- Between the video and the audio CPU --------------------------------------------------------

constexpr SoundCommand airbustr_command{.cpu = audio_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void airbustr_cmd_w(u32 offset, u8 data) {
    board.command_pending = true;
    command_w<airbustr_command>(offset, data);
}

u8 airbustr_audio_cmd_r(u32) {
    board.command_pending = false;
    return u8(sound_latch_read(1));
}

void airbustr_audio_reply_w(u32, u8 data) {
    board.reply_pending = true;
    sound_latch_write(2, data);
}

u8 airbustr_reply_r(u32) {
    board.reply_pending = false;
    return u8(sound_latch_read(2));
}

u8 airbustr_latch_status_r(u32) {
    return u8(4 | board.command_pending << 1 | !board.reply_pending);
}

// --- Video --------------------------------------------------------------------------------------

// Each 5-bit gun v is v * 255 / 31.
void airbustr_palette_byte_w(u32 offset, u8 data) {
    palette_ram[offset] = data;
    const u32 pair = offset & ~1u;
    const u32 word = palette_ram[pair] | palette_ram[pair + 1] << 8;
    const auto gun = [word](int low) { return u8(bits(word, low, 5) * 255 / 31); };
    palette_set_color((pair >> 1) % palette_ram.count(), gun(5), gun(10), gun(0));
}

void set_scrolls() {
    const int dx = board.flipped ? -106 : -148;
    const int dy = board.flipped ? -511 : -256;
    const auto& s = board.scroll;
    const u8 h = board.scroll_high;
    tilemap_set_row_xscroll(bg_layer, 0, s[3] + 256 * bit(h, 2) + dx);
    tilemap_set_col_yscroll(bg_layer, 0, s[2] + 256 * bit(h, 3) + dy);
    tilemap_set_row_xscroll(fg_layer, 0, s[1] + 256 * bit(h, 0) + dx);
    tilemap_set_col_yscroll(fg_layer, 0, s[0] + 256 * bit(h, 1) + dy);
}

// Ports 0x04 to 0x0c, from 0.
void airbustr_scroll_w(u32 offset, u8 data) {
    if (offset % 2 != 0) {
        error_log_printf("CPU #2 - port %02X written with %02X - PC = %04X\n", offset, data,
                         activecpu_get_pc_byte());
    } else if (offset == 8) {
        board.scroll_high = u8(~data);
    } else {
        board.scroll[(offset / 2) % 4] = data;
    }
    set_scrolls();
}

template <MappedRam<u8>& Ram, u32 ColorBase>
void tile_info(u32 index) {
    const u8 attributes = Ram[0x400 + index];
    tile_info_set(0, (attributes & 0x0fu) << 8 | Ram[index], ColorBase + (attributes >> 4));
}

bool airbustr_video_start() {
    fg_layer =
        tilemap_new(tile_info<fg_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    bg_layer =
        tilemap_new(tile_info<bg_ram, 16>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    if (!fg_layer || !bg_layer) return false;
    tilemap_set_clear_pen(fg_layer, 0);
    ss_register_postload_func([] { set_flip(board.flipped); });
    set_scrolls();
    return true;
}

// Each bank's 256 sprites lie in columns: attributes, x, y, code and high code bits.
void draw_sprites(Bitmap* bitmap) {
    for (u32 bank = 0; bank < 0x1000; bank += 0x800) {
        SpriteChain at;
        for (u32 n = 0; n < 256; ++n) {
            const u8 attr = sprite_ram[bank + 0x300 + n];
            const u8 high = sprite_ram[bank + 0x700 + n];
            at.place(bit(attr, 2), sprite_ram[bank + 0x400 + n] - (bit(attr, 0) ? 256 : 0),
                     sprite_ram[bank + 0x500 + n] - (bit(attr, 1) ? 256 : 0));
            bool flip_x = bit(high, 7);
            bool flip_y = bit(high, 6);
            int x = at.x;
            int y = at.y;
            if (board.flipped) {
                x = 240 - x;
                y = 240 - y;
                flip_x = !flip_x;
                flip_y = !flip_y;
            }
            drawgfx(bitmap, Machine->gfx[1], (high & 0x1fu) << 8 | sprite_ram[bank + 0x600 + n],
                    attr >> 4, flip_x, flip_y, x, y, &Machine->visible_area, DRAW_PEN, 0);
        }
    }
}

void airbustr_render_frame(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, bg_layer, 0, 0);
    tilemap_render(bitmap, clip, fg_layer, 0, 0);
    draw_sprites(bitmap);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,                 HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM,                   {HANDLER_RAM, &sprite_ram}},
    {0xd000, 0xdfff, HANDLER_RAM,                   HANDLER_RAM},
    {0xe000, 0xefff, airbustr_calc_r,               airbustr_calc_w},
    {0xf000, 0xffff, shared_ram_r<shared_ram>,      shared_ram_w<shared_ram>},
};

constexpr MapRow<u8> main_io[] = {
    {0x00, 0x00, {}, bank_w<main_cpu>},
    {0x02, 0x02, {}, airbustr_video_nmi_w},
};

constexpr MapRow<u8> video_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK2,                 HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,                   {tile_ram_w<fg_ram, fg_layer, 0, 0x3ff>,
                                                     &fg_ram}},
    {0xc800, 0xcfff, HANDLER_RAM,                   {tile_ram_w<bg_ram, bg_layer, 0, 0x3ff>,
                                                     &bg_ram}},
    {0xd000, 0xd5ff, HANDLER_RAM,                   {airbustr_palette_byte_w, &palette_ram}},
    {0xd600, 0xdfff, HANDLER_RAM,                   HANDLER_RAM},
    {0xe000, 0xefff, HANDLER_RAM,                   HANDLER_RAM},
    {0xf000, 0xffff, shared_ram_r<shared_ram>,      shared_ram_w<shared_ram>},
};

constexpr MapRow<u8> video_io[] = {
    {0x02, 0x02, airbustr_reply_r,        {}},
    {0x0e, 0x0e, airbustr_latch_status_r, {}},
    {0x20, 0x20, in_port_0_r,             {}},
    {0x22, 0x22, in_port_1_r,             {}},
    {0x24, 0x24, in_port_2_r,             {}},
    {0x00, 0x00, {},                      airbustr_video_bank_w},
    {0x02, 0x02, {},                      airbustr_cmd_w},
    {0x04, 0x0c, {},                      airbustr_scroll_w},
};

constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK3, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> audio_io[] = {
    {0x02, 0x02, YM2203_status_0_r,      YM2203_select_0_w},
    {0x03, 0x03, YM2203_data_0_r,        YM2203_data_0_w},
    {0x04, 0x04, OKIM6295_status_0_r,    OKIM6295_data_0_w},
    {0x06, 0x06, airbustr_audio_cmd_r,   airbustr_audio_reply_w},
    {0x00, 0x00, {},                     bank_w<audio_cpu>},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry airbustr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &kaneko_quadrant_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &kaneko_quadrant_layout, 0x200, 16},
};

constexpr YM2203Interface airbustr_ym2203{.num = 1,
                                          .baseclock = 3'000'000,
                                          .mixing_level = {level_pair(0xff, 0xff)},
                                          .portAread = {in_port_3_r},
                                          .portBread = {in_port_4_r}};

constexpr OKIM6295Interface airbustr_okim6295{
    .num = 1, .frequency = {18181}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};

constexpr int cpu_clock = 6'000'000;

void construct_airbustr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)
        ->memory(main_map)
        .ports(main_io)
        .vblank_irq(vector_irq<main_cpu>, 2);
    mdesc_add_cpu(md, "video", CPU_Z80, cpu_clock)
        ->memory(video_map)
        .ports(video_io)
        .vblank_irq(vector_irq<video_cpu>, 2);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, cpu_clock)
        ->memory(audio_map)
        .ports(audio_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 100;
    md.machine_start_fn = airbustr_start;
    md.machine_reset_fn = airbustr_reset;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = airbustr_graphics;
    mdesc_set_palette(md, 0x300);
    mdesc_set_video(md, airbustr_video_start, airbustr_render_frame);
    mdesc_add_sound(md, "ym", airbustr_ym2203);
    mdesc_add_sound(md, "oki", airbustr_okim6295);
}

// The tile ROM holds its pixels the other way round in each byte.
void airbustr_init() {
    for (u8& byte : region_bytes(REGION_TYPE_GFX1)) byte = u8(byte << 4 | byte >> 4);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

// Which bits the switches lie on is not known. The first bank holds "Unused SW 1-0", "Flip
// Screen", "Service Mode", "Unused SW 1-3", "Coin A" and "Coin B"; the second "Difficulty",
// "Unused SW 2-2", "Freeze", "Lives", "Demo Sounds" and "Unused SW 2-7".
constexpr auto airbustr_ports = join(
    player(1), player(2),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
         active_low(0x04, IPT_COIN1), active_low(0x08, IPT_COIN2),
         active_low(0x30, IPT_UNKNOWN), service_switch(0x40),
         active_low(0x80, IPT_UNKNOWN)),
    port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()));
// clang-format on

// Each program's first 48 KB lie at 0, the rest after the gap.
constexpr auto program(int region) {
    return join(rom_region(region, 0x24000), rom_load("", 0x00000, 0xc000),
                rom_continue(0x10000, 0x14000));
}

constexpr auto airbustr_roms = unnamed(
    join(program(REGION_TYPE_CPU1), program(REGION_TYPE_CPU2), program(REGION_TYPE_CPU3),
         rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE), rom_load("", 0x00000, 0x80000),
         rom_load("", 0x80000, 0x10000), rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

constexpr GameRecord games[] = {
    {"airbustr", "", "1990", "Air Buster (Japan)", "Kaneko (Namco license)", construct_airbustr,
     airbustr_ports, airbustr_roms, ORIENT_ROT0, airbustr_init},
};

}  // namespace

extern const GameTable airbustr_games{games};

}  // namespace vesk
