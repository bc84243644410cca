// Gals Panic and the Comad boards after it: a 68000 whose picture is two 256x256 bitmaps in RAM,
// a background of 15-bit direct colour and a foreground of palette pens, under 16x16 sprites; and
// one OKI M6295 whose upper 64 KB window is banked by copying.
#include "audio/pcm/okim6295.h"
#include "drivers/common/sample_banks.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/kaneko/kaneko_sprites.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr u32 palette_colors = 0x400;
constexpr u32 cube_colors = 0x8000;  // the background's 15-bit colours, after the palette's
constexpr u32 total_colors = palette_colors + cube_colors;
constexpr u32 sprite_colors = 0x100;  // the sprites' sixteen codes of sixteen pens

MappedRam<u16> fg_ram;  // a word a pixel, y * 256 + x
MappedRam<u16> bg_ram;
MappedRam<u16> sprite_ram;

// --- Video --------------------------------------------------------------------------------------

// The background is kept drawn in `generic_bitmap`, a pixel at each write.
void plot_background(u32 index) {
    const u16 word = bg_ram[index];
    generic_bitmap->put_pixel(int(index & 0xff), int((index >> 8) & 0xff),
                              Machine->pens[palette_colors + (word >> 1)]);
}

void plot_whole_background() {
    for (u32 index = 0; index < bg_ram.count(); ++index) plot_background(index);
}

void galpanic_bg_pixel_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(bg_ram[offset], data, mem_mask);
    plot_background(offset);
}

bool galpanic_video_start() {
    if (!plain_bitmap_video_start()) return false;
    ss_register_postload_func(plot_whole_background);
    plot_whole_background();
    return true;
}

// Colour 0x400 + i is i as xGGGGGRRRRRBBBBB.
void galpanic_cube_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < cube_colors; ++i) {
        palette_set_packed(palette_colors + i, i, "xGGGGGRRRRRBBBBB");
    }
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// Foreground pens that name no colour are left undrawn.
void draw_foreground(Bitmap* bitmap, const Rectangle& clip) {
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        for (int x = clip.min_x; x <= clip.max_x; ++x) {
            const u16 pen = fg_ram[u32(y) * 256 + u32(x)];
            if (pen != 0 && pen < total_colors) bitmap->put_pixel(x, y, Machine->pens[pen]);
        }
    }
}

void draw_sprite(Bitmap* bitmap, u32 code, u32 color, bool flipx, bool flipy, int x, int y) {
    drawgfx(bitmap, Machine->gfx[0], code, color, flipx, flipy, x, y, &Machine->visible_area,
            DRAW_PEN, 0);
}

void draw_layers(Bitmap* bitmap) {
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
    draw_foreground(bitmap, Machine->visible_area);
}

void galpanic_render_frame(Bitmap* bitmap, const Rectangle*) {
    draw_layers(bitmap);
    SpriteChain at;
    walk_sprites<8>(sprite_ram.span(), [&](auto sprite) {
        const u16 attr = sprite[3];
        at.place(bit(attr, 2), int(sprite[4]) - (bit(attr, 0) ? 256 : 0),
                 int(sprite[5]) + (bit(attr, 1) ? 256 : 0));
        const u16 bank = sprite[7];
        draw_sprite(bitmap, sprite[6] + 256u * bits(bank, 0, 5), bits(attr, 4, 4), bit(bank, 7),
                    bit(bank, 6), at.x, at.y - 16);
    });
}

// Positions in 1/64 pixel. The 16-bit word counts round 1024 pixels, so a place past 1008 is one
// partly off the left or top edge: 0xfe00 is 8 pixels before it.
void comad_render_frame(Bitmap* bitmap, const Rectangle*) {
    draw_layers(bitmap);
    const auto pixel = [](u16 position) { return int(i16(position)) >> 6; };
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        const u16 attr = sprite[0];
        draw_sprite(bitmap, sprite[1], bits(attr, 2, 4), bit(attr, 1), bit(attr, 0),
                    pixel(sprite[2]), pixel(sprite[3]));
    });
}

// --- The board ----------------------------------------------------------------------------------

constexpr u32 sample_window = 0x30000;
constexpr u32 sample_banks = 0x40000;
constexpr u32 sample_bank_size = 0x10000;

// The window is the sound region's own memory, which no state holds: the state keeps which bank
// it holds, -1 while it holds what the ROMs put there.
struct {
    i8 window_bank = -1;
} board;
BankedWindow window;

void refill_sample_window() { window.fill(board.window_bank); }

void galpanic_start() {
    start_state("galpanic", board, board.window_bank);
    window.start(REGION_TYPE_SOUND1, sample_banks, sample_window, sample_bank_size);
    ss_register_postload_func(refill_sample_window);
}

// The bank is copied into the chip's window; one that would run past the region is not.
void galpanic_sample_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    const i8 bank = i8(bits(data, 8, 4));
    if (window.fill(bank)) board.window_bank = bank;
}

// What the board reads here is not known; the program takes it for a random number.
u16 comad_noise_r(u32, u16) { return u16(machine_noise.next() & 0x700); }

void galpanic_irq_5_3() { cpu_set_irq_line(0, cpu_getiloops() == 0 ? 3 : 5, LINE_HOLD); }

// clang-format off
constexpr MapRow<u16> galpanic_map[] = {
    {0x000000, 0x3fffff, HANDLER_ROM,               HANDLER_ROM},
    {0x400000, 0x400001, OKIM6295_status_0_lsb_r,   OKIM6295_data_0_lsb_w},
    {0x500000, 0x51ffff, HANDLER_RAM,               {HANDLER_RAM, &fg_ram}},
    {0x520000, 0x53ffff, HANDLER_RAM,               {galpanic_bg_pixel_w, &bg_ram}},
    {0x600000, 0x6007ff, HANDLER_RAM,               {paletteram16_w<"GGGGGRRRRRBBBBBx">,
                                                     &paletteram16}},
    {0x700000, 0x7047ff, HANDLER_RAM,               {HANDLER_RAM, &sprite_ram}},
    {0x800000, 0x800001, in_port_0_word_r,          {}},
    {0x800002, 0x800003, in_port_1_word_r,          {}},
    {0x800004, 0x800005, in_port_2_word_r,          {}},
    {0x900000, 0x900001, {},                        galpanic_sample_bank_w},
    {0xa00000, 0xa00001, {},                        HANDLER_NOP},
    {0xb00000, 0xb00001, {},                        HANDLER_NOP},
    {0xc00000, 0xc00001, {},                        HANDLER_NOP},
};

constexpr MapRow<u16> comad_map[] = {
    {0x000000, 0x4fffff, HANDLER_ROM,               HANDLER_ROM},
    {0x500000, 0x51ffff, HANDLER_RAM,               {HANDLER_RAM, &fg_ram}},
    {0x520000, 0x53ffff, HANDLER_RAM,               {galpanic_bg_pixel_w, &bg_ram}},
    {0x600000, 0x6007ff, HANDLER_RAM,               {paletteram16_w<"GGGGGRRRRRBBBBBx">,
                                                     &paletteram16}},
    {0x700000, 0x700fff, HANDLER_RAM,               {HANDLER_RAM, &sprite_ram}},
    {0x800000, 0x800001, in_port_0_word_r,          {}},
    {0x800002, 0x800003, in_port_1_word_r,          {}},
    {0x800004, 0x800005, in_port_2_word_r,          {}},
    {0x80000a, 0x80000d, comad_noise_r,             {}},
    {0x900000, 0x900001, {},                        galpanic_sample_bank_w},
    {0xc00000, 0xc0ffff, HANDLER_RAM,               HANDLER_RAM},
    {0xc80000, 0xc8ffff, HANDLER_RAM,               HANDLER_RAM},
    {0xf00000, 0xf00001, OKIM6295_status_0_msb_r,   OKIM6295_data_0_msb_w},
    {0xf80000, 0xf80001, OKIM6295_status_0_msb_r,   OKIM6295_data_0_msb_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry galpanic_graphics[] = {
    {REGION_TYPE_GFX1, 0, &kaneko_quadrant_layout, sprite_colors, 16},
};

constexpr OKIM6295Interface galpanic_okim6295{
    .num = 1, .frequency = {12000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

template <auto Update>
void construct_board(MachineDescription& md, int clock, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(galpanic_irq_5_3, 2);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = galpanic_start;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = galpanic_graphics;
    mdesc_set_palette(md, total_colors, palette_colors, galpanic_cube_palette_init);
    mdesc_set_video(md, galpanic_video_start, Update);
    mdesc_add_sound(md, "", galpanic_okim6295);
}

void construct_galpanic(MachineDescription& md) {
    construct_board<galpanic_render_frame>(md, 8'000'000, galpanic_map);
}

void construct_comad(MachineDescription& md) {
    construct_board<comad_render_frame>(md, 10'000'000, comad_map);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return join(joystick_4way(n, {.up = 0x0100, .down = 0x0200, .left = 0x0400, .right = 0x0800}),
                buttons(n, {0x1000}), active_low(0xe000, IPT_UNKNOWN));
}

constexpr auto board_coins =
    port(active_low(0x00ff, IPT_UNKNOWN), active_low(0x0100, IPT_START1),
         active_low(0x0200, IPT_START2), active_low(0x0400, IPT_COIN1),
         active_low(0x0800, IPT_COIN2), active_low(0x1000, IPT_UNKNOWN),
         active_low(0x2000, IPT_TILT), active_low(0x4000, IPT_SERVICE1),
         active_low(0x8000, IPT_UNKNOWN));

// Which bits the switches lie on is not known. Gals Panic's first bank holds "Unknown",
// "Unknown", "Service Mode", "Unknown", "Coin A" and "Coin B", its second "Difficulty?",
// "Unknown", "Unknown", "Lives", "Unknown" and "Test Mode"; Fantasia's and New Fantasia's second
// bank is the first of Gals Panic, and Miss World '96's has four "Unknown", "Coin A" and
// "Coin B". Their first banks are eight "Unknown".
constexpr auto galpanic_ports = join(
    port(unknown_switches<0x00ff>(), player(1)),
    port(unknown_switches<0x00ff>(), player(2)),
    board_coins);
// clang-format on

constexpr auto sample_roms =
    join(rom_region(REGION_TYPE_SOUND1, 0x140000), rom_load("", 0x00000, 0x80000),
         rom_reload(0x40000, 0x80000), rom_load("", 0xc0000, 0x80000));

// The program's first 256 KB are patched over by a second pair of chips.
constexpr auto galpanic_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x400000), rom_interleaved(0x00000, 0x80000, {"", ""}),
    rom_interleaved(0x00000, 0x20000, {"", ""}),
    rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE), sample_roms));  // 13-bit codes

// The sprite ROMs, as many as a code of a whole word can name.
template <u32 ProgramSize>
constexpr auto comad_roms =
    unnamed(join(rom_image(REGION_TYPE_CPU1, "", ProgramSize),
                 rom_image(REGION_TYPE_GFX1, "", 0x800000, REGIONFLAG_DISPOSE), sample_roms));

constexpr auto fantasia_roms =
    join(comad_roms<0x500000>, unnamed_image(REGION_TYPE_USER1, 0x200000));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 flags = GAMEFLAG_NO_COCKTAIL;

constexpr GameRecord games[] = {
    {"galpanic", "", "1990", "Gals Panic", "Kaneko", construct_galpanic, galpanic_ports,
     galpanic_roms, ORIENT_ROT90 | flags},
    {"fantasia", "", "1994", "Fantasia", "Comad & New Japan System", construct_comad,
     galpanic_ports, fantasia_roms, ORIENT_ROT90 | flags},
    {"newfant", "", "1995", "New Fantasia", "Comad & New Japan System", construct_comad,
     galpanic_ports, fantasia_roms, ORIENT_ROT90 | flags},
    {"missw96", "", "1996", "Miss World '96 Nude", "Comad", construct_comad, galpanic_ports,
     comad_roms<0x400000>, ORIENT_ROT0 | flags},
};

}  // namespace

extern const GameTable galpanic_games{games};

}  // namespace vesk
