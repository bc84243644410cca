// Konami's Jackal board (1986): a 6809 whose work, video and sprite RAM lie in two pages that it
// switches between, while the picture always comes from the first; a character layer redrawn by
// the cell into a bitmap and scrolled as a whole, by the line or by the column; two lists of
// 5-byte sprites from 8x8 to 32x32; and a second 6809 that owns the palette RAM, plays a YM2151
// and shares the common RAM of the first page. The bootleg reads two rotary dials.
#include "audio/fm/ym2151.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// The first CPU's region holds both pages: the first at 0, the second at 0x10000.
constexpr u32 second_page = 0x10000;
constexpr u32 page_bytes = 0x4000;

struct {
    u8 videoctrl[4]{};  // vertical scroll, horizontal scroll, scroll mode, sprite list
    bool ram_page = false;
    bool sprite_page = false;
    bool irq_enable = false;
} board;

u8& page_byte(bool second, u32 address) {
    const std::span<u8> region = region_bytes(REGION_TYPE_CPU1);
    return wrapped(region, (second ? second_page : 0) + address % page_bytes);
}

template <u32 Start>
u8 jackal_ram_r(u32 offset) {
    return page_byte(board.ram_page, Start + offset);
}

template <u32 Start>
void jackal_ram_w(u32 offset, u8 data) {
    page_byte(board.ram_page, Start + offset) = data;
}

// The first 2 KB are the characters' attributes and codes, which the picture reads from the
// first page alone.
void jackal_voram_w(u32 offset, u8 data) {
    page_byte(board.ram_page, 0x2000 + offset) = data;
    if (offset < 0x800) videoram_dirty[offset & 0x3ff] = 1;
}

u8 jackal_spriteram_r(u32 offset) { return page_byte(board.sprite_page, 0x3000 + offset); }
void jackal_spriteram_w(u32 offset, u8 data) {
    page_byte(board.sprite_page, 0x3000 + offset) = data;
}

// The sound CPU sees the common RAM of the first page.
u8 jackal_commonram1_r(u32 offset) { return page_byte(false, 0x60 + offset); }
void jackal_commonram1_w(u32 offset, u8 data) { page_byte(false, 0x60 + offset) = data; }

void jackal_videoctrl_w(u32 offset, u8 data) { board.videoctrl[offset & 3] = data; }

void jackal_flipscreen_w(u32, u8 data) {
    board.irq_enable = bit(data, 1);
    screen_flip_set(bit(data, 3));
}

void jackal_interrupt() {
    if (board.irq_enable) cpu_set_irq_line(0, M6809_IRQ_LINE, LINE_HOLD);
}

void jackal_rambank_w(u32, u8 data) {
    if (data & 0xc4) error_log_printf("jackal_rambank_w %02x\n", data);
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board.ram_page = bit(data, 4);
    board.sprite_page = bit(data, 3);
    bank_select(1, REGION_TYPE_CPU1, bit(data, 5) ? 0x14000 : 0x4000);
}

// One of eight position bits, low, for the dial's eighth of a turn.
template <int Port>
u8 jackal_rotary_r(u32) {
    return u8(~(1u << rotary_position(input_port_read(Port), 8)));
}

void machine_start_jackal() {
    start_state("jackal", board, board.videoctrl, board.ram_page, board.sprite_page,
                board.irq_enable);
    // The pages are RAM in the program's region, which the maps do not save.
    const std::span<u8> region = region_bytes(REGION_TYPE_CPU1);
    if (region.size() < second_page + page_bytes) return;
    state_save_add_u8("jackal", 0, "page0", region.data(), page_bytes);
    state_save_add_u8("jackal", 0, "page1", region.data() + second_page, page_bytes);
}

void machine_init_jackal() {
    bank_select(1, REGION_TYPE_CPU1, 0x4000);
    board.ram_page = board.sprite_page = false;
}

// --- Video --------------------------------------------------------------------------------------

// Characters take palette entries from 0x100 on, their colour code ORed into the pen's low
// nibble unless that is 0; the two sprite sets look their pens up in palettes 0-15 and 16-31.
void palette_init_jackal(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x200 || colortable.size() < 4608) return;
    for (u32 i = 0; i < 4096; ++i) {
        colortable[i] = u16((i & 0xff) | 0x100 | ((i & 0x0f) ? i >> 8 : 0));
    }
    for (u32 i = 0; i < 256; ++i) {
        colortable[4096 + i] = prom[i] & 0x0fu;
        colortable[4352 + i] = (prom[256 + i] & 0x0fu) | 0x10u;
    }
}

bool video_start_jackal() {
    videoram_size = 0x400;
    return start_character_bitmap(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
}

void draw_characters() {
    redraw_dirty_characters([](u32 i) {
        const u8 a = page_byte(false, 0x2000 + i);
        const u32 code = page_byte(false, 0x2400 + i) + ((a & 0xc0u) << 2) + ((a & 0x30u) << 6);
        drawgfx(generic_bitmap, Machine->gfx[0], code, a & 0x0fu, bit(a, 4), bit(a, 5),
                8 * int(i % 32), 8 * int(i / 32), nullptr, DRAW_OPAQUE);
    });
}

void draw_piece(Bitmap* bitmap, int set, u32 code, u32 color, bool fx, bool fy, int x, int y) {
    drawgfx(bitmap, Machine->gfx[size_t(set)], code, color, fx, fy, x, y, &Machine->visible_area,
            DRAW_PEN, 0);
}

// Sets `set` (16x16) and `set` + 1 (8x8). The pieces of the smaller sizes do not follow the
// flips.
void jackal_draw_sprites(Bitmap* bitmap, bool second, u32 start, u32 length, int set) {
    for (u32 at = 0; at + 5 <= length; at += 5) {
        u8 b[5];
        for (u32 i = 0; i < 5; ++i) b[i] = page_byte(second, start + at + i);
        int x = b[3] - (bit(b[4], 0) ? 256 : 0);
        int y = b[2] > 240 ? b[2] - 256 : b[2];
        bool fx = bit(b[4], 5);
        bool fy = bit(b[4], 6);
        const u32 color = b[1] >> 4;
        if (screen_flipped_x) {
            x = 240 - x;
            y = 240 - y;
            fx = !fx;
            fy = !fy;
        }
        if (b[4] & 0x0c) {
            const u32 code = 4u * b[0] + bits(b[1], 2, 2) + ((b[1] & 3u) << 10);
            draw_piece(bitmap, set + 1, code, color, fx, fy, x, y);
            if ((b[4] & 0x0c) == 0x08)
                draw_piece(bitmap, set + 1, code - 2, color, fx, fy, x, y + 8);
            if ((b[4] & 0x0c) == 0x04)
                draw_piece(bitmap, set + 1, code + 1, color, fx, fy, x + 8, y);
            continue;
        }
        const u32 code = b[0] + ((b[1] & 3u) << 8);
        if (!bit(b[4], 4)) {
            draw_piece(bitmap, set, code, color, fx, fy, x, y);
            continue;
        }
        const int x0 = x + (fx ? 16 : 0);
        const int x1 = x + (fx ? 0 : 16);
        const int y0 = y + (fy ? 16 : 0);
        const int y1 = y + (fy ? 0 : 16);
        draw_piece(bitmap, set, code, color, fx, fy, x0, y0);
        draw_piece(bitmap, set, code + 1, color, fx, fy, x1, y0);
        draw_piece(bitmap, set, code + 2, color, fx, fy, x0, y1);
        draw_piece(bitmap, set, code + 3, color, fx, fy, x1, y1);
    }
}

void video_update_jackal(Bitmap* bitmap, const Rectangle*) {
    draw_characters();
    int rows[32] = {-board.videoctrl[1]};
    int columns[32] = {-board.videoctrl[0]};
    size_t row_count = 1;
    size_t column_count = 1;
    if (bit(board.videoctrl[2], 1)) {
        const auto line_scroll = [](int(&values)[32]) {
            for (u32 i = 0; i < 32; ++i) values[i] = -page_byte(false, 0x20 + i);
        };
        if (bit(board.videoctrl[2], 3)) {
            line_scroll(rows);
            row_count = 32;
        }
        if (bit(board.videoctrl[2], 2)) {
            line_scroll(columns);
            column_count = 32;
        }
    }
    // A layer scrolled both by the line and by the column is not copied: the screen under it
    // shows pen 0, not what an earlier frame left there.
    if (row_count > 1 && column_count > 1) {
        bitmap_fill(bitmap, Machine->pens[0], &Machine->visible_area);
    }
    copybitmap_scroll(bitmap, generic_bitmap, std::span(rows, row_count),
                      std::span(columns, column_count), &Machine->visible_area, DRAW_OPAQUE);
    const u32 list = bit(board.videoctrl[3], 3) ? 0x3800 : 0x3000;
    jackal_draw_sprites(bitmap, true, list, 0xf5, 3);
    jackal_draw_sprites(bitmap, false, list, 0x500, 1);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> jackal_map[] = {
    {0x0000, 0x0003, {},                     jackal_videoctrl_w},
    {0x0004, 0x0004, {},                     jackal_flipscreen_w},
    {0x0010, 0x0010, in_port_0_r,            {}},
    {0x0011, 0x0011, in_port_1_r,            {}},
    {0x0012, 0x0012, in_port_2_r,            {}},
    {0x0013, 0x0013, in_port_3_r,            {}},
    {0x0014, 0x0014, jackal_rotary_r<5>,     {}},
    {0x0015, 0x0015, jackal_rotary_r<6>,     {}},
    {0x0018, 0x0018, in_port_4_r,            {}},
    {0x0019, 0x0019, {},                     HANDLER_NOP},
    {0x001c, 0x001c, {},                     jackal_rambank_w},
    {0x0020, 0x005f, jackal_ram_r<0x0020>,   jackal_ram_w<0x0020>},
    {0x0060, 0x1fff, jackal_ram_r<0x0060>,   jackal_ram_w<0x0060>},
    {0x2000, 0x2fff, jackal_ram_r<0x2000>,   jackal_voram_w},
    {0x3000, 0x3fff, jackal_spriteram_r,     jackal_spriteram_w},
    {0x4000, 0xbfff, HANDLER_BANK1,          HANDLER_ROM},
    {0xc000, 0xffff, HANDLER_ROM,            HANDLER_ROM},
};

constexpr MapRow<u8> jackal_sound_map[] = {
    {0x2000, 0x2000, {},                  YM2151_select_0_w},
    {0x2001, 0x2001, YM2151_status_0_r,   YM2151_data_0_w},
    {0x4000, 0x43ff, HANDLER_RAM,         {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0x6000, 0x605f, HANDLER_RAM,         HANDLER_RAM},
    {0x6060, 0x7fff, jackal_commonram1_r, jackal_commonram1_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

// 8 planes: the pen's high nibble from the region's first half, its low nibble from the second.
constexpr GraphicsLayout jackal_char_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 1,
                     REGION_FRACTION(1, 2) + 2, REGION_FRACTION(1, 2) + 3},
    .x_offset = steps(0, 8, 4),
    .y_offset = steps(0, 8, 32),
    .element_increment = 256};

constexpr GraphicsLayout quarter(GraphicsLayout layout) {
    layout.total = REGION_FRACTION(1, 4);
    return layout;
}

constexpr GraphicsLayout jackal_sprite_layout = quarter(konami8_nibble_quarters_layout);
constexpr GraphicsLayout jackal_small_sprite_layout = quarter(konami8_nibble_char_layout);

constexpr GraphicsDecodeEntry jackal_graphics[] = {
    {REGION_TYPE_GFX1, 0x00000, &jackal_char_layout, 0, 16},
    {REGION_TYPE_GFX1, 0x20000, &jackal_sprite_layout, 4096, 16},
    {REGION_TYPE_GFX1, 0x20000, &jackal_small_sprite_layout, 4096, 16},
    {REGION_TYPE_GFX1, 0x60000, &jackal_sprite_layout, 4352, 16},
    {REGION_TYPE_GFX1, 0x60000, &jackal_small_sprite_layout, 4352, 16},
};

constexpr YM2151Interface jackal_ym2151{
    .num = 1, .baseclock = 3'580'000, .mixing_level = {stereo_levels(50, 50)}};

void construct_jackal(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)
        ->memory(jackal_map)
        .vblank_irq(jackal_interrupt);
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)->memory(jackal_sound_map);
    md.machine_start_fn = machine_start_jackal;
    md.machine_reset_fn = machine_init_jackal;
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = jackal_graphics;
    mdesc_set_palette(md, 512, 4608, palette_init_jackal);
    mdesc_set_video(md, video_start_jackal, video_update_jackal);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym2151", jackal_ym2151);
}

// --- Inputs -------------------------------------------------------------------------------------

// Which port holds what is not known: the switches take the first and the last, the coins and
// the players the three between, as on the other Konami boards of the time.
constexpr auto jackal_ports =
    join(port(unknown_switches<0xff>()), konami_system_port, konami_player(1), konami_player(2),
         port(unknown_switches<0xff>()));

// The dials of the bootleg, one a player, on ports 5 and 6.
constexpr auto topgunbl_dial(int player) {
    return port(analog(0xff, IPT_DIAL | ipf_player(player), {.sensitivity = 25, .key_delta = 10}));
}

constexpr auto topgunbl_ports = join(jackal_ports, topgunbl_dial(1), topgunbl_dial(2));

// --- ROMs ---------------------------------------------------------------------------------------

// The program and its banked half, the sound program, the graphics in byte-interleaved pairs and
// the two sprite lookup PROMs.
constexpr auto jackal_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x4000, 0xc000),
         rom_load("", 0x14000, 0x8000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         rom_interleaved(0x00000, 0x20000, {"", ""}), rom_interleaved(0x40000, 0x20000, {"", ""}),
         rom_region(REGION_TYPE_PROMS, 0x200), rom_series(0x000, 0x100, {"", ""})));

// Three program ROMs in the same places.
constexpr auto topgunbl_roms = with_regions(
    jackal_roms, unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x4000, 0x4000),
                              rom_load("", 0x8000, 0x8000), rom_load("", 0x14000, 0x8000))));

// --- Games --------------------------------------------------------------------------------------

constexpr auto jackal_flags = ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_NO_COCKTAIL;

// clang-format off
constexpr GameRecord jackal{"jackal", "", "1986", "Jackal (World)", "Konami",
    construct_jackal, jackal_ports, jackal_roms, jackal_flags};

constexpr GameRecord games[] = {
    jackal,
    clone_of(jackal, "topgunr", "Top Gunner (US)"),
    clone_of(jackal, "jackalj", "Tokushu Butai Jackal (Japan)"),
    clone_of(jackal, "topgunbl", "Top Gunner (bootleg)",
             {.year = "1987", .manufacturer = "bootleg", .input_port_list = topgunbl_ports,
              .rom_list = topgunbl_roms}),
};
// clang-format on

}  // namespace

extern const GameTable jackal_games{games};

}  // namespace vesk
