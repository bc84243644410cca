// Sunwise's Othello Derby board: a 68000 whose video RAM lies outside its address space. It reaches
// the 7,168 words (three 16 x 16 tile maps and a sprite list) and the 18 video registers only
// through address registers and data ports that count on by themselves. Sprites come two frames
// late through a two-stage buffer; tiles and sprites are mixed in four priority passes. A calendar
// chip keeps the date, and an OKI M6295 plays samples from two banks.
#include "audio/pcm/okim6295.h"
#include "core/run_options.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 vram_words = 0x1c00;
constexpr u32 sprite_words = 0x400;  // 256 entries of four words, from 0x1800 on
constexpr u32 sprite_list = 0x1800;
constexpr int vreg_count = 18;

// --- Video --------------------------------------------------------------------------------------

u16* vram;
u16* sprites_shown;  // the sprite list of two frames ago
u16* sprites_next;   // and that of the last frame
Tilemap* layers[3];

struct {
    u16 vram_addr = 0;
    u16 vreg[vreg_count] = {};
    u8 vreg_addr = 0;
    u16 toggle = 0x00ff;
} video;

// Two words a tile: the attribute (bits 0-6 colour, 9-10 the priority), then the code.
template <u32 Layer>
void othldrby_tile(u32 index) {
    const u32 at = (0x800 * Layer + 2 * index) % vram_words;
    const u16 attribute = vram[at];
    tile_info_set(1, vram[at + 1], attribute & 0x7fu);
    tile_info.priority = bits(attribute, 9, 2);
}

bool othldrby_video_start() {
    start_state("othldrby", video, video.vram_addr, video.vreg, video.vreg_addr, video.toggle);
    layers[0] = tilemap_new(othldrby_tile<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    layers[1] = tilemap_new(othldrby_tile<1>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    layers[2] = tilemap_new(othldrby_tile<2>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    vram = static_cast<u16*>(tracked_malloc(vram_words * sizeof(u16)));
    sprites_shown = static_cast<u16*>(tracked_malloc(2 * sprite_words * sizeof(u16)));
    if (!layers[0] || !layers[1] || !layers[2] || !vram || !sprites_shown) return false;
    sprites_next = sprites_shown + sprite_words;
    std::fill_n(vram, vram_words, 0);
    std::fill_n(sprites_shown, 2 * sprite_words, 0);
    for (Tilemap* layer : layers) tilemap_set_clear_pen(layer, 0);
    state_save_add_u16("othldrby", 0, "vram", vram, vram_words);
    state_save_add_u16("othldrby", 0, "sprites", sprites_shown, 2 * sprite_words);
    return true;
}

void othldrby_videoram_addr_w(u32, u16 data, u16) { video.vram_addr = data; }

// Past the RAM's end the port reads 0 and writes nothing, and the address stays.
u16 othldrby_videoram_r(u32, u16) {
    if (video.vram_addr >= vram_words) {
        ui_popup_message("GFXRAM OUT OF BOUNDS %04x", video.vram_addr);
        return 0;
    }
    return vram[video.vram_addr++];
}

void othldrby_videoram_w(u32, u16 data, u16) {
    const u32 address = video.vram_addr;
    if (address >= vram_words) {
        ui_popup_message("GFXRAM OUT OF BOUNDS %04x", address);
        return;
    }
    if (address < sprite_list) tilemap_dirty_tile(layers[address >> 11], (address & 0x7ff) >> 1);
    vram[address] = data;
    ++video.vram_addr;
}

void othldrby_vreg_addr_w(u32, u16 data, u16) { video.vreg_addr = data & 0x7f; }

void othldrby_vreg_w(u32, u16 data, u16) {
    if (video.vreg_addr >= vreg_count) {
        ui_popup_message("%06x: VREG OUT OF BOUNDS %04x", activecpu_get_pc_byte(), video.vreg_addr);
        return;
    }
    video.vreg[video.vreg_addr++] = data;
}

u16 othldrby_toggle_r(u32, u16) { return video.toggle ^= 1; }

void othldrby_video_eof() {
    std::copy_n(sprites_next, sprite_words, sprites_shown);
    std::copy_n(vram + sprite_list, sprite_words, sprites_next);
}

// Each sprite is a block of 8x8 tiles; registers 6 and 7 move them all.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority, bool flip) {
    for (u32 n = 0; n < 256; ++n) {
        const u16* const entry = sprites_shown + 4 * n;
        if (bits(entry[0], 9, 2) != priority) continue;
        const u32 code = (entry[0] & 3u) << 16 | entry[1];
        const u32 colour = bits(entry[0], 2, 7);
        int sx = entry[2] >> 7;
        int sy = entry[3] >> 7;
        const int width = (entry[2] & 15) + 1;
        const int height = (entry[3] & 15) + 1;
        bool flip_x = bit(entry[0], 12);
        bool flip_y = false;
        if (flip) {
            flip_x = !flip_x;
            flip_y = true;
            sx = 246 - sx;
            sy = 16 - sy;
        }
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                const int x = (flip_x ? sx + 1 - 8 * (i + 1) : sx + 8 * i) - video.vreg[6] + 44;
                const int y = (flip_y ? sy + 1 - 8 * (j + 1) : sy + 8 * j) - video.vreg[7] - 9;
                drawgfx(bitmap, Machine->gfx[0], code + u32(i + width * j), colour, flip_x, flip_y,
                        x & 0x1ff, y & 0x1ff, clip, DRAW_PEN, 0);
            }
        }
    }
}

void othldrby_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = bit(video.vreg[15], 7);
    screen_flip_set(flip);
    for (u32 i = 0; i < 3; ++i) {
        const int x = video.vreg[2 * i];
        const int y = video.vreg[2 * i + 1];
        tilemap_set_row_xscroll(layers[i], 0, flip ? x + 59 : x - 58);
        tilemap_set_col_yscroll(layers[i], 0, flip ? y + 248 : y + 9);
    }
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    for (u32 priority = 0; priority < 4; ++priority) {
        for (Tilemap* layer : layers) tilemap_render(bitmap, clip, layer, priority);
        draw_sprites(bitmap, clip, priority, flip);
    }
}

// --- The calendar
// ---------------------------------------------------------------------------------

// The date at the start of the run, moved on by the time the machine has run since.
struct {
    i64 start_day = 0;  // days since 1970-01-01
    i64 start_second = 0;
} calendar;

constexpr i64 days_from_civil(i64 year, i64 month, i64 day) {
    year -= month <= 2;
    const i64 era = (year >= 0 ? year : year - 399) / 400;
    const i64 year_of_era = year - era * 400;
    const i64 day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const i64 day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct Civil {
    i64 year;
    i64 month;
    i64 day;
};

constexpr Civil civil_from_days(i64 days) {
    days += 719468;
    const i64 era = (days >= 0 ? days : days - 146096) / 146097;
    const i64 day_of_era = days - era * 146097;
    const i64 year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const i64 day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const i64 mp = (5 * day_of_year + 2) / 153;
    const i64 day = day_of_year - (153 * mp + 2) / 5 + 1;
    const i64 month = mp < 10 ? mp + 3 : mp - 9;
    return {year_of_era + era * 400 + (month <= 2), month, day};
}

static_assert(days_from_civil(2000, 3, 1) == 11017);
static_assert(civil_from_days(11017).month == 3);

void machine_start_othldrby() {
    const HostDateTime now = run_start_time();
    calendar.start_day = days_from_civil(now.year, now.month, now.day);
    calendar.start_second = now.hour * 3600 + now.minute * 60 + now.second;
}

constexpr u16 to_bcd(i64 value) { return u16(value / 10 % 10 << 4 | value % 10); }

// Seconds, minutes and hours, the day of the week, the day, the month (not in BCD) and the year.
u16 othldrby_calendar_r(u32 offset, u16) {
    const i64 elapsed = i64(timer_current_time());
    const i64 second_of_run = calendar.start_second + std::max<i64>(elapsed, 0);
    const i64 days = calendar.start_day + second_of_run / 86400;
    const i64 second = second_of_run % 86400;
    const Civil date = civil_from_days(days);
    switch (offset & 7) {
    case 0: return to_bcd(second % 60);
    case 1: return to_bcd(second / 60 % 60);
    case 2: return to_bcd(second / 3600);
    case 3: return u16((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    case 4: return to_bcd(date.day);
    case 5: return u16(date.month);
    case 6: return to_bcd(date.year % 100);
    default: return 0;
    }
}

// --- The board
// ------------------------------------------------------------------------------------

u16 othldrby_random_r(u32, u16) { return u16(machine_noise.next()); }

void othldrby_oki_bank_w(u32, u16 data, u16 mem_mask) {
    if (mem_mask & 0xff) return;
    OKIM6295_set_rom_bank(0, (data & 1u) * 0x40000);
}

void othldrby_coin_w(u32, u16 data, u16 mem_mask) {
    if (mem_mask & 0xff) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    coin_lockout_set(0, !bit(data, 2));
    coin_lockout_set(1, !bit(data, 3));
}

// clang-format off
constexpr MapRow<u16> othldrby_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,                  HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,                  HANDLER_RAM},
    {0x200000, 0x20000f, othldrby_calendar_r,          HANDLER_NOP},
    {0x300000, 0x300001, {},                           othldrby_videoram_addr_w},
    {0x300004, 0x300007, othldrby_videoram_r,          othldrby_videoram_w},
    {0x300008, 0x300009, {},                           othldrby_vreg_addr_w},
    {0x30000c, 0x30000d, othldrby_toggle_r,            {}},
    {0x30000c, 0x30000f, {},                           othldrby_vreg_w},
    {0x400000, 0x400fff, HANDLER_RAM,                  {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x600000, 0x600001, OKIM6295_status_0_lsb_r,      OKIM6295_data_0_lsb_w},
    {0x700000, 0x700001, othldrby_random_r,            {}},
    {0x700004, 0x700005, in_port_0_word_r,             {}},
    {0x700008, 0x700009, in_port_1_word_r,             {}},
    {0x70000c, 0x70000d, in_port_2_word_r,             {}},
    {0x700010, 0x700011, in_port_3_word_r,             {}},
    {0x70001c, 0x70001d, in_port_4_word_r,             {}},
    {0x700030, 0x700031, {},                           othldrby_oki_bank_w},
    {0x700034, 0x700035, {},                           othldrby_coin_w},
};
// clang-format on

constexpr GraphicsLayout sprite_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 8, REGION_FRACTION(1, 2), 8, 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 8, REGION_FRACTION(1, 2), 8, 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = 512};

constexpr GraphicsDecodeEntry othldrby_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
};

constexpr OKIM6295Interface othldrby_okim6295{
    .num = 1, .frequency = {12000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_othldrby(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)
        ->memory(othldrby_map)
        .vblank_irq(gen_irq4_hold);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = machine_start_othldrby;
    mdesc_set_screen(md, 512, 256, {96, 415, 8, 247});
    md.gfx_decode_list = othldrby_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, othldrby_video_start, othldrby_video_update);
    md.video_eof_fn = othldrby_video_eof;
    mdesc_add_sound(md, "", othldrby_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
// The bits of the controls are taken in the order in which they are named: each stick up, down,
// left and right, then three buttons; the service switches, the coins and the starts. Those of
// the switches are not known: "Demo Sounds", "Flip Screen", "Service Mode", "Allow Continue",
// "Coin A" and "Coin B" (3 Coins/1 Credit to 1 Coin/2 Credits) in the first bank, "Difficulty"
// and six "Unused" in the second.
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08},
                              Active::high),
                buttons(n, {0x10, 0x20, 0x40}, Active::high));
}

constexpr auto othldrby_ports = join(
    port(unknown_switches<0xff>(Active::high)),
    port(unknown_switches<0xff>(Active::high)),
    player(1), player(2),
    port(active_high(0x01, IPT_SERVICE1), active_high(0x02, IPT_SERVICE2),
         active_high(0x04, IPT_COIN1 | ipf_impulse(1)),
         active_high(0x08, IPT_COIN2 | ipf_impulse(1)),
         active_high(0x10, IPT_START1), active_high(0x20, IPT_START2)));

constexpr auto othldrby_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_load("", 0, 0x80000, RomLayout{.group = 2, .reverse = true}),
    rom_image(REGION_TYPE_GFX1, "", 0x400000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "", 0x80000)));
// clang-format on

constexpr GameRecord games[] = {
    {"othldrby", "", "1995", "Othello Derby (Japan)", "Sunwise", construct_othldrby, othldrby_ports,
     othldrby_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable othldrby_games{games};

}  // namespace vesk
