// Blomby Car: a 68000 with two scrolling layers of 16x16 tiles in two categories, a sprite list
// that ends at a marked record, a steering wheel read a bit at a time through a shift register,
// and one OKI M6295 whose upper window is filled by copying a bank.
#include "audio/pcm/okim6295.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sample_banks.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

MappedRam<u16> fg_ram;
MappedRam<u16> bg_ram;
MappedRam<u16> scroll;  // foreground y, x; background y, x
MappedRam<u16> palette;
MappedRam<u16> sprite_ram;

struct {
    u8 wheel_byte = 0;
    u16 wheel_clock = 0;  // the value last written to the clock register
    // Which bank the sample window holds, -1 while it holds what the ROMs put there: the window
    // is the sound region's own memory, which no state holds.
    i8 window_bank = -1;
} board;

Tilemap* background = nullptr;
Tilemap* foreground = nullptr;

// --- Video --------------------------------------------------------------------------------------

template <auto& Ram>
void layer_tile(u32 index) {
    const u16 attr = Ram[2 * index + 1];
    tile_info_set(0, Ram[2 * index], bits(attr, 0, 5), tile_flips(bit(attr, 6), bit(attr, 7)));
    tile_info.priority = bit(attr, 5);
}

void dirty_all() {
    tilemap_dirty_all(background);
    tilemap_dirty_all(foreground);
}

bool blmbycar_video_start() {
    background =
        tilemap_new(layer_tile<bg_ram>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 32);
    foreground =
        tilemap_new(layer_tile<fg_ram>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 32);
    if (!background || !foreground) return false;
    tilemap_set_clear_pen(foreground, 0);
    ss_register_postload_func(dirty_all);
    return true;
}

template <auto& Ram, Tilemap*& Layer>
void tile_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = Ram[offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word != old) tilemap_dirty_tile(Layer, (offset % Ram.count()) >> 1);
}

inline constexpr auto& blmbycar_fg_ram_w = tile_ram_w<fg_ram, foreground>;
inline constexpr auto& blmbycar_bg_ram_w = tile_ram_w<bg_ram, background>;

// xxxxBBBBRRRRGGGG, each gun v * 17. The lower window writes the same colours.
void blmbycar_palette_word_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = palette[offset];
    combine_data(word, data, mem_mask);
    const u32 color = offset % palette.count();
    palette_set_color(color, u8(bits(word, 4, 4) * 17), u8(bits(word, 0, 4) * 17),
                      u8(bits(word, 8, 4) * 17));
}

constexpr int signed_9bit(u16 v) { return int(bits(v, 0, 9) ^ 0x100) - 0x100; }

// The list runs from word 3 to the first record marked as its end; the records are drawn from
// the last to the first, so the last lies in front.
void blmbycar_render_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const u32 records = (sprite_ram.count() - 3) / 4;
    u32 count = 0;
    while (count < records && !bit(sprite_ram[3 + 4 * count], 15)) ++count;
    for (u32 n = count; n-- > 0;) {
        const u32 at = 3 + 4 * n;
        const u16 attr = sprite_ram[at + 2];
        const u16 x = sprite_ram[at + 3];
        if (bit(x, 14)) continue;
        pdrawgfx(bitmap, Machine->gfx[0], sprite_ram[at + 1], 32 + bits(attr, 0, 4), bit(attr, 14),
                 bit(attr, 15), int(bits(x, 0, 9)) - 16, 240 - signed_9bit(sprite_ram[at]), clip,
                 DRAW_PEN, 0, bit(attr, 3) ? 0xfffffffe : 0xfffffffc);
    }
}

void blmbycar_render_frame(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_col_yscroll(foreground, 0, scroll[0]);
    tilemap_set_row_xscroll(foreground, 0, scroll[1]);
    tilemap_set_col_yscroll(background, 0, scroll[2]);
    tilemap_set_row_xscroll(background, 0, scroll[3]);
    bitmap_fill(priority_map, 0, clip);
    tilemap_render(bitmap, clip, background, 0, 0);
    tilemap_render(bitmap, clip, background, 1, 1);
    tilemap_render(bitmap, clip, foreground, 0, 0);
    tilemap_render(bitmap, clip, foreground, 1, 1);
    blmbycar_render_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr u32 sample_window = 0x30000;
constexpr u32 sample_banks = 0x40000;
constexpr u32 sample_bank_size = 0x10000;

BankedWindow window;

void refill_sample_window() { window.fill(board.window_bank); }

// Copied at every write; a bank past the sample ROM copies nothing.
void blmbycar_sample_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const i8 bank = i8(bits(data, 0, 4));
    if (window.fill(bank)) board.window_bank = bank;
}

u8 wheel() { return u8(~input_port_read(2)); }

void blmbycar_wheel_load_w(u32, u16, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.wheel_byte = wheel();
}

// A step from 0xFF to 0x00 brings up the next bit.
void blmbycar_wheel_clock_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    if (low_byte(board.wheel_clock) == 0xff && low_byte(data) == 0x00)
        board.wheel_byte = u8(board.wheel_byte << 1);
    board.wheel_clock = data;
}

u16 blmbycar_wheel_serial_r(u32, u16) {
    return u16(bit(board.wheel_byte, 7) << 2 | (machine_noise.next() & 1) << 3);
}

u16 blmbycar_wheel_byte_r(u32, u16) { return u16(wheel() << 8); }

void blmbycar_start() {
    start_state("blmbycar", board, board.wheel_byte, board.wheel_clock, board.window_bank);
    window.start(REGION_TYPE_SOUND1, sample_banks, sample_window, sample_bank_size);
    ss_register_postload_func(refill_sample_window);
}

// clang-format off
constexpr MapRow<u16> blmbycar_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,               HANDLER_ROM},
    {0xfec000, 0xfeffff, HANDLER_RAM,               HANDLER_RAM},
    {0x100000, 0x103fff, {},                        HANDLER_RAM},
    {0x104000, 0x105fff, HANDLER_RAM,               {blmbycar_fg_ram_w, &fg_ram}},
    {0x106000, 0x107fff, HANDLER_RAM,               {blmbycar_bg_ram_w, &bg_ram}},
    {0x108000, 0x10bfff, {},                        HANDLER_RAM},
    {0x10c000, 0x10c007, {},                        {HANDLER_RAM, &scroll}},
    {0x200000, 0x2005ff, HANDLER_RAM,               blmbycar_palette_word_w},
    {0x200600, 0x203fff, HANDLER_RAM,               HANDLER_RAM},
    {0x204000, 0x2045ff, HANDLER_RAM,               {blmbycar_palette_word_w, &palette}},
    {0x204600, 0x207fff, HANDLER_RAM,               HANDLER_RAM},
    {0x440000, 0x441fff, HANDLER_RAM,               HANDLER_RAM},
    {0x444000, 0x445fff, HANDLER_RAM,               {HANDLER_RAM, &sprite_ram}},
    {0x700000, 0x700001, in_port_0_word_r,          {}},
    {0x700002, 0x700003, in_port_1_word_r,          {}},
    {0x700004, 0x700005, blmbycar_wheel_byte_r,     {}},
    {0x700006, 0x700007, in_port_3_word_r,          {}},
    {0x700008, 0x700009, blmbycar_wheel_serial_r,   {}},
    {0x70000a, 0x70000b, {},                        HANDLER_NOP},
    {0x70000c, 0x70000d, {},                        blmbycar_sample_bank_w},
    {0x70000e, 0x70000f, OKIM6295_status_0_lsb_r,   OKIM6295_data_0_lsb_w},
    {0x70006a, 0x70006b, {},                        blmbycar_wheel_load_w},
    {0x70007a, 0x70007b, {},                        blmbycar_wheel_clock_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Four planes, a quarter of the region each; a tile's rows are its left halves, then its right.
constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

constexpr GraphicsDecodeEntry blmbycar_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 48},
};

constexpr OKIM6295Interface blmbycar_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_blmbycar(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(blmbycar_map)
        .vblank_irq(gen_irq<1, LINE_HOLD>);
    md.machine_start_fn = blmbycar_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 384, 256, {0, 383, 0, 255});
    md.gfx_decode_list = blmbycar_graphics;
    mdesc_set_palette(md, 0x300);
    mdesc_set_video(md, blmbycar_video_start, blmbycar_render_frame);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", blmbycar_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x01 << shift), .down = u16(0x02 << shift),
                                  .left = u16(0x08 << shift), .right = u16(0x04 << shift)}),
                buttons(n, {u16(0x20 << shift), u16(0x10 << shift)}));
}

// Where the switches lie is not known: "Difficulty", "Joysticks", "Controls", "Demo Sounds",
// "Unknown 1-6", "Service Mode", "Coin A", "Coin B", "Credits To Start" and "Free Play".
constexpr auto blmbycar_ports = join(
    port(unknown_switches<0xffff>()),
    port(player(1, 0), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2), player(2, 8),
         active_low(0x4000, IPT_START1), active_low(0x8000, IPT_START2)),
    port(analog(0xff, IPT_PADDLE, {.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 30,
                                   .key_delta = 15})),
    port());
// clang-format on

// The first 256 KB of samples, fixed, are also the first bank.
constexpr auto blmbycar_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}),
                 rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
                 rom_series(0, 0x80000, {"", "", "", ""}), rom_region(REGION_TYPE_SOUND1, 0x140000),
                 rom_load("", 0x40000, 0x80000), rom_load("", 0xc0000, 0x80000),
                 rom_copy(REGION_TYPE_SOUND1, 0x40000, 0, 0x40000)));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord blmbycar{"blmbycar",     "",
                              "1994",         "Blomby Car",
                              "ABM & Gecas",  construct_blmbycar,
                              blmbycar_ports, blmbycar_roms,
                              ORIENT_ROT0};

constexpr GameRecord games[] = {
    blmbycar,
    clone_of(blmbycar, "blmbycau", "Blomby Car (not encrypted)"),
};

}  // namespace

extern const GameTable blmbycar_games{games};

}  // namespace vesk
