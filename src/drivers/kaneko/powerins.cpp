// Power Instinct, the bootleg board: a 68000, a background of 16x16 tiles 4096 pixels wide in two
// pages, a fixed 8x8 text layer, sprites of up to 16x16 tiles, and one OKI M6295 whose upper 64 KB
// window is filled by copying a bank.
#include "audio/pcm/okim6295.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sample_banks.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

MappedRam<u16> bg_ram;
MappedRam<u16> fg_ram;
MappedRam<u16> scroll_ram;
MappedRam<u16> sprite_ram;

struct {
    u16 bg_bank = 0;
    i32 sample_bank = -1;  // none copied yet
    // Which bank the sample window holds, -1 while it holds what the ROMs put there: the window
    // is the sound region's own memory, which no state holds, and a reset leaves it.
    i8 window_bank = -1;
} board;

Tilemap* background = nullptr;
Tilemap* text = nullptr;

// --- Video --------------------------------------------------------------------------------------

// Two pages of 16 rows, each stored column by column.
u32 background_index(u32 col, u32 row, u32, u32) {
    return (row / 16) * 0x1000 + col * 16 + row % 16;
}

void background_tile(u32 index) {
    const u16 word = bg_ram[index];
    tile_info_set(0, (u32(board.bg_bank) << 11) + bits(word, 0, 11),
                  bits(word, 12, 4) | bit(word, 11) << 4);
}

void text_tile(u32 index) {
    const u16 word = fg_ram[index];
    tile_info_set(1, bits(word, 0, 12), bits(word, 12, 4));
}

void dirty_all() {
    tilemap_dirty_all(background);
    tilemap_dirty_all(text);
}

bool powerins_video_start() {
    background =
        tilemap_new(background_tile, background_index, TILEMAP_TYPE_OPAQUE, 16, 16, 256, 32);
    text = tilemap_new(text_tile, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!background || !text) return false;
    tilemap_set_clear_pen(text, 15);
    ss_register_postload_func(dirty_all);
    return true;
}

// Tiles run down each column first; a flipped screen starts from the last code and counts down.
void powerins_render_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    for (u32 entry = 0; entry < 256; ++entry) {
        const u32 at = 0x4000 + 8 * entry;
        if (!bit(sprite_ram[at], 0)) continue;
        const u16 size = sprite_ram[at + 1];
        const int w = int(bits(size, 0, 4)) + 1;
        const int h = int(bits(size, 4, 4)) + 1;
        int x = int(bits(sprite_ram[at + 4], 0, 10) ^ 0x200) - 0x200;
        int y = int(bits(sprite_ram[at + 6], 0, 10) ^ 0x200) - 0x200;
        u32 code = sprite_ram[at + 3];
        int step = 1;
        bool flip_x = bit(size, 12);
        if (flip) {
            x = 320 - x - 16 * w - 32;
            y = 256 - y - 16 * h;
            code += u32(w * h - 1);
            step = -1;
            flip_x = !flip_x;
        } else {
            x += 32;
        }
        const u32 color = sprite_ram[at + 7];
        // Tiles that lie wholly off the screen are passed over: a sprite may be 16 x 16 tiles.
        const auto off = [](int at, int low, int high) { return at > high || at + 15 < low; };
        for (int i = 0; i < w; ++i) {
            const int tile_x = x + 16 * i;
            for (int j = 0; j < h; ++j, code += u32(step)) {
                const int tile_y = y + 16 * j;
                if (off(tile_x, clip->min_x, clip->max_x) || off(tile_y, clip->min_y, clip->max_y))
                    continue;
                const u32 tile = (code & 0x7fff) | bit(size, 8) << 15;
                drawgfx(bitmap, Machine->gfx[2], tile, color, flip_x, flip, tile_x, tile_y, clip,
                        DRAW_PEN, 15);
            }
        }
    }
}

void powerins_render_frame(Bitmap* bitmap, const Rectangle* clip) {
    const auto low = [](u32 word) { return int(scroll_ram[word] & 0xff); };
    tilemap_set_row_xscroll(background, 0, low(0) * 256 + low(1) - 32);
    tilemap_set_col_yscroll(background, 0, low(2) * 256 + low(3));
    tilemap_set_row_xscroll(text, 0, -32);
    tilemap_set_col_yscroll(text, 0, 0);
    tilemap_render(bitmap, clip, background);
    powerins_render_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text);
}

// Each gun's four bits, with its extra bit below them.
void powerins_palette_word_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = paletteram16[offset & 0x7ff];
    combine_data(word, data, mem_mask);
    const auto gun = [&](int field, int extra) {
        return u8(bits(word, field, 4) << 4 | bit(word, extra) << 3);
    };
    palette_set_color(offset & 0x7ff, gun(12, 3), gun(8, 2), gun(4, 1));
}

template <auto& Ram, Tilemap*& Layer>
void tile_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = Ram[offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word != old) tilemap_dirty_tile(Layer, offset % Ram.count());
}

inline constexpr auto& powerins_bg_ram_w = tile_ram_w<bg_ram, background>;
inline constexpr auto& powerins_fg_ram_w = tile_ram_w<fg_ram, text>;

// --- The board ----------------------------------------------------------------------------------

void powerins_flip_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) screen_flip_set(bit(data, 0));
}

void powerins_bg_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const u16 old = board.bg_bank;
    combine_data(board.bg_bank, data, mem_mask);
    if (board.bg_bank != old) tilemap_dirty_all(background);
}

constexpr u32 sample_window = 0x30000;
constexpr u32 sample_banks = 0x40000;
constexpr u32 sample_bank_size = 0x10000;

BankedWindow window;

// Banks 5-7 would lie past the sample ROM: they copy nothing.
void powerins_sample_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const i32 n = i32(bits(data, 0, 3));
    if (n == board.sample_bank) return;
    board.sample_bank = n;
    if (window.fill(n)) board.window_bank = i8(n);
}

void refill_sample_window() { window.fill(board.window_bank); }

void powerins_start() {
    start_state("powerins", board, board.bg_bank, board.sample_bank, board.window_bank);
    window.start(REGION_TYPE_SOUND1, sample_banks, sample_window, sample_bank_size);
    ss_register_postload_func(refill_sample_window);
}
void powerins_reset() { board.sample_bank = -1; }

// clang-format off
constexpr MapRow<u16> powerins_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,               HANDLER_ROM},
    {0x100000, 0x100001, in_port_0_word_r,          {}},
    {0x100002, 0x100003, in_port_1_word_r,          {}},
    {0x100008, 0x100009, in_port_2_word_r,          {}},
    {0x10000a, 0x10000b, in_port_3_word_r,          {}},
    {0x100014, 0x100015, {},                        powerins_flip_w},
    {0x100016, 0x100017, {},                        HANDLER_NOP},
    {0x100018, 0x100019, {},                        powerins_bg_bank_w},
    {0x100030, 0x100031, {},                        powerins_sample_bank_w},
    {0x10003e, 0x10003f, OKIM6295_status_0_lsb_r,   OKIM6295_data_0_lsb_w},
    {0x120000, 0x120fff, HANDLER_RAM,               {powerins_palette_word_w, &paletteram16}},
    {0x130000, 0x130007, HANDLER_RAM,               {HANDLER_RAM, &scroll_ram}},
    {0x140000, 0x143fff, HANDLER_RAM,               {powerins_bg_ram_w, &bg_ram}},
    {0x170000, 0x170fff, HANDLER_RAM,               {powerins_fg_ram_w, &fg_ram}},
    {0x171000, 0x171fff, {},                        powerins_fg_ram_w},
    {0x180000, 0x18ffff, HANDLER_RAM,               {HANDLER_RAM, &sprite_ram}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout{.width = 16,
                                     .height = 16,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = BitOffsets{0, 4}.repeated(4, 8).repeated(2, 512),
                                     .y_offset = steps(0, 16, 32),
                                     .element_increment = 1024};

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = BitOffsets{0, 4}.repeated(4, 8),
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

// Within each 16-bit group the second byte's pixels come first.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{8, 12, 0, 4}.repeated(2, 16).repeated(2, 512),
    .y_offset = steps(0, 16, 32),
    .element_increment = 1024};

constexpr GraphicsDecodeEntry powerins_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &text_layout, 0x200, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0x400, 64},
};

constexpr OKIM6295Interface powerins_okim6295{
    .num = 1, .frequency = {6000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_powerins(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(powerins_map)
        .vblank_irq(gen_irq<4, LINE_HOLD>);
    md.machine_start_fn = powerins_start;
    md.machine_reset_fn = powerins_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 239});
    md.gfx_decode_list = powerins_graphics;
    mdesc_set_palette(md, 0x800);
    mdesc_set_video(md, powerins_video_start, powerins_render_frame);
    mdesc_add_sound(md, "", powerins_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x08 << shift), .down = u16(0x04 << shift),
                                  .left = u16(0x02 << shift), .right = u16(0x01 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift),
                            u16(0x80 << shift)}));
}

// Where the switches lie is not known: "Free Play", "Coin A", "Coin B" and "Flip Screen"; then
// "Coin Slots", "2 Player Game", "Demo Sounds", "Allow Continue", "Blood" and "Unknown 2-5" to
// "Unknown 2-7".
constexpr auto powerins_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_SERVICE_SWITCH)),
    port(player(1, 0), player(2, 8)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));
// clang-format on

// The program's words come with their bytes swapped; the samples' file leaves a gap for the
// bank window.
constexpr auto powerins_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_load("", 0x00000, 0x80000, swapped_bytes),
         rom_load("", 0x80000, 0x80000, swapped_bytes),
         unnamed_image(REGION_TYPE_GFX1, 0x280000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x800000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_SOUND1, 0x90000), rom_load("", 0, 0x30000),
         rom_continue(0x40000, 0x50000)));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"powerins", "", "1993", "Power Instinct (USA bootleg)", "Atlus", construct_powerins,
     powerins_ports, powerins_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable powerins_games{games};

}  // namespace vesk
