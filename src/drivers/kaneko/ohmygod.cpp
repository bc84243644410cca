// Atlus's Oh My God! board: a 68000 with one scrolling layer of 8x8 tiles, two pages of 16x16
// sprites, and an OKI M6295 whose upper 128 KB window is filled by copying a bank of samples.
#include "audio/pcm/okim6295.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sample_banks.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

MappedRam<u16> tile_ram;  // two words a tile: the colour, then the code
MappedRam<u16> sprite_ram;
Tilemap* layer = nullptr;

// Which bits of the bank register choose the bank: the games differ only in this.
u32 bank_shift = 0;

struct {
    u16 hscroll = 0;
    u16 vscroll = 0;
    bool sprite_page = false;
    u8 sample_bank = 0;
    u8 status_step = 0;  // the busy bits that the program sees while the sound is off
} board;

// --- Sound --------------------------------------------------------------------------------------

constexpr u32 sample_window = 0x20000;
constexpr u32 sample_banks = 0x40000;
constexpr u32 sample_bank_size = 0x20000;

// A bank that would run past the region is not copied.
void fill_window(u32 bank) {
    copy_sample_bank(REGION_TYPE_SOUND1, sample_banks + u64{bank} * sample_bank_size,
                     sample_bank_size, sample_window);
}

// The window is the sound region's own memory, which no state holds; the reset has filled it
// with the current bank, which a loaded state names.
void refill_sample_window() { fill_window(board.sample_bank & 0x0fu); }

void ohmygod_start() {
    start_state("ohmygod", board, board.hscroll, board.vscroll, board.sprite_page,
                board.sample_bank, board.status_step);
    ss_register_postload_func(refill_sample_window);
}

void ohmygod_bank_coin_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        const u8 bank = u8((data >> bank_shift) & 0x0f);
        if (bank != board.sample_bank) {
            board.sample_bank = bank;
            fill_window(bank);
        }
    }
    if (accessing_high_byte(mem_mask)) {
        coin_counter_update(0, bit(data, 12));
        coin_counter_update(1, bit(data, 13));
    }
}

// With the sound off, the busy bits of the four voices come up in turn.
u16 ohmygod_sound_status_r(u32, u16) {
    if (Machine->audio_sample_rate != 0) return OKIM6295_status_r(0);
    const u8 step = board.status_step % 5;
    board.status_step = u8((step + 1) % 5);
    return step < 4 ? u16(0xf0 | 1 << step) : 0xf0;
}

void ohmygod_reset() {
    board.sample_bank = 0;
    fill_window(0);
    board.status_step = 0;
}

void ohmygod_setup() { bank_shift = 4; }
void naname_setup() { bank_shift = 0; }

// --- Video --------------------------------------------------------------------------------------

void tile_info(u32 index) {
    tile_info_set(0, tile_ram[2 * index + 1], bits(tile_ram[2 * index], 8, 4));
}

void ohmygod_tile_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = tile_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(layer, (offset % tile_ram.count()) >> 1);
}

void set_scrolls() {
    tilemap_set_row_xscroll(layer, 0, int(board.hscroll) - 0x81ec);
    tilemap_set_col_yscroll(layer, 0, int(board.vscroll) - 0x81ef);
}

void ohmygod_hscroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.hscroll, data, mem_mask);
    set_scrolls();
}

void ohmygod_vscroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.vscroll, data, mem_mask);
    set_scrolls();
}

void ohmygod_sprite_page_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) board.sprite_page = bit(data, 15);
}

bool ohmygod_video_start() {
    layer = tilemap_new(tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 64);
    if (!layer) return false;
    ss_register_postload_func(set_scrolls);
    set_scrolls();
    return true;
}

// Every entry of the page is drawn: the list has no end and no enable bit.
void ohmygod_render_frame(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, layer, 0, 0);
    const u32 page = sprite_ram.count() / 2;
    walk_sprites<4>(sprite_ram.span().subspan(board.sprite_page ? page : 0, page),
                    [&](auto sprite) {
                        drawgfx(bitmap, Machine->gfx[1], sprite[3] & 0x0fffu, sprite[2] & 0x0fu,
                                bit(sprite[3], 15), false, int(sprite[0]) - 29, int(i16(sprite[1])),
                                &Machine->visible_area, DRAW_PEN, 0);
                    });
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> ohmygod_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x300000, 0x303fff, HANDLER_RAM,            HANDLER_RAM},
    {0x304000, 0x307fff, HANDLER_RAM,            {ohmygod_tile_ram_w, &tile_ram}},
    {0x308000, 0x30ffff, HANDLER_RAM,            HANDLER_RAM},
    {0x400000, 0x400001, {},                     ohmygod_hscroll_w},
    {0x400002, 0x400003, {},                     ohmygod_vscroll_w},
    {0x600000, 0x6007ff, {},                     {paletteram16_xGGGGGRRRRRBBBBB_w, &paletteram16}},
    {0x700000, 0x703fff, HANDLER_RAM,            {HANDLER_RAM, &sprite_ram}},
    {0x704000, 0x70ffff, HANDLER_RAM,            HANDLER_RAM},
    {0x800000, 0x800001, in_port_0_word_r,       {}},
    {0x800002, 0x800003, in_port_1_word_r,       {}},
    {0x900000, 0x900001, {},                     ohmygod_bank_coin_w},
    {0xa00000, 0xa00001, in_port_2_word_r,       {}},
    {0xa00002, 0xa00003, in_port_3_word_r,       {}},
    {0xb00000, 0xb00001, ohmygod_sound_status_r, OKIM6295_data_0_lsb_w},
    {0xc00000, 0xc00001, watchdog_kick16_r,      {}},
    {0xd00000, 0xd00001, {},                     ohmygod_sprite_page_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout = nibble_layout(8, 8, LeftNibble::high);
constexpr GraphicsLayout sprite_layout = nibble_layout(16, 16, LeftNibble::high);

constexpr GraphicsDecodeEntry ohmygod_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0x200, 16},
};

constexpr OKIM6295Interface ohmygod_okim6295{
    .num = 1, .frequency = {13257}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_ohmygod(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(ohmygod_map)
        .vblank_irq(gen_irq1_hold);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = ohmygod_start;
    md.machine_reset_fn = ohmygod_reset;
    mdesc_set_screen(md, 512, 256, {96, 415, 0, 239});
    md.gfx_decode_list = ohmygod_graphics;
    mdesc_set_palette(md, 0x400);
    mdesc_set_video(md, ohmygod_video_start, ohmygod_render_frame);
    mdesc_add_sound(md, "", ohmygod_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, u32 coin, u32 extra) {
    return port(joystick_4way(n, {.up = 0x0001, .down = 0x0002, .left = 0x0004, .right = 0x0008}),
                buttons(n, {0x0010}), active_low(0x0060, IPT_UNKNOWN),
                active_low(0x0080, n == 1 ? IPT_START1 : IPT_START2), active_low(0x0100, coin),
                active_low(0x0200, extra), active_low(0xfc00, IPT_UNKNOWN));
}

// Which bits the switches lie on is not known. Oh My God!'s first bank holds "Coin A" and
// "Coin B", its second "1P Difficulty", "VS Difficulty", "Vs Matches/Credit", "Demo Sounds",
// "Balls Have Eyes" and "Test Mode"; Naname de Magic!'s second "Difficulty", "Time Difficulty",
// "Vs Matches/Credit", "Demo Sounds", "Flip Screen" and "Freeze".
constexpr auto switch_bank = port(active_low(0x00ff, IPT_UNKNOWN), unknown_switches<0xff00>());

constexpr auto ohmygod_ports = join(
    player(1, IPT_COIN1, IPT_SERVICE_SWITCH), player(2, IPT_COIN2, IPT_SERVICE1),
    switch_bank, switch_bank);
// clang-format on

constexpr auto ohmygod_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_load("", 0, 0x80000, swapped_bytes),
                 rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x80000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_SOUND1, 0x240000), rom_load("", 0x00000, 0x200000),
                 rom_reload(0x40000, 0x200000)));

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL;

constexpr GameRecord games[] = {
    {"ohmygod", "", "1993", "Oh My God! (Japan)", "Atlus", construct_ohmygod, ohmygod_ports,
     ohmygod_roms, flags, ohmygod_setup},
    {"naname", "", "1994", "Naname de Magic! (Japan)", "Atlus", construct_ohmygod, ohmygod_ports,
     ohmygod_roms, flags, naname_setup},
};

}  // namespace

extern const GameTable ohmygod_games{games};

}  // namespace vesk
