// The Irem M107 boards: a V33, four playfields of 8 x 8 tiles from one 64 KB video RAM, a buffered
// list of 512 sprites (on Fire Barrel, pointers into a ROM table of many-piece sprites), and the
// M92's V30 sound system without its status interrupt. The screen is drawn in bands at the raster
// interrupts, with the scrolls of the moment.
#include "core/input_code.h"
#include "core/run_options.h"
#include "drivers/driver.h"
#include "drivers/irem/m92_audio.h"

namespace vesk {
namespace {

constexpr int first_line = 128;  // raster line 0 is screen line 128
constexpr u32 rowscroll_table[4] = {0xe800, 0xf400, 0xf800, 0xfc00};
constexpr u32 sprite_bytes = 0x1000;

MappedRam<u8> m107_vram_data;

struct {
    u8 control[32]{};  // ports 0x80-0x9f
    u8 sprite_buffer[sprite_bytes]{};
    bool raster_enable = false;
    bool vblank = false;
} video;

// Chosen by the game's init, which runs before the video starts.
int irq_vectorbase = 128;
bool sprite_table = false;
bool raster_at_start = false;

Tilemap* layers[4];

// A playfield's base counts 4 KB steps, so its 16 KB of tiles may start anywhere and run on past
// the end of the video RAM: they wrap round to its start, as its address lines would.
u32 base_of(int pf) { return (video.control[0x11 + 2 * pf] & 0x0f) * 0x1000u; }
bool enabled(int pf) { return !bit(video.control[0x10 + 2 * pf], 7); }
bool row_scroll(int pf) { return bit(video.control[0x10 + 2 * pf], 1); }

template <int Pf>
void tile(u32 index) {
    const u32 at = base_of(Pf) + 4 * index;
    const auto byte = [&](u32 n) { return m107_vram_data[(at + n) & 0xffff]; };
    const u8 b3 = byte(3);
    tile_info_set(0, u32(bit(b3, 4)) << 16 | make_word(byte(1), byte(0)), byte(2) & 0x7f,
                  tile_flips(bit(b3, 2), bit(b3, 3)));
    tile_info.priority = bit(b3, 1);
}

void main_irq(int n) { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, (irq_vectorbase + n) / 4); }

// --- The video's ports --------------------------------------------------------------------------

// A write marks the tile in every layer whose 16 KB hold it, wherever its base lies.
void m107_vram_w(u32 offset, u8 data) {
    offset &= 0xffff;
    m107_vram_data[offset] = data;
    for (int pf = 0; pf < 4; ++pf) {
        const u32 into = (offset - base_of(pf)) & 0xffff;
        if (into < 0x4000) tilemap_dirty_tile(layers[pf], into / 4);
    }
}

void apply_controls() {
    for (int pf = 0; pf < 4; ++pf) tilemap_enable(layers[pf], enabled(pf));
}

void m107_control_w(u32 offset, u8 data) {
    offset &= 0x1f;
    const u32 old_bases[4] = {base_of(0), base_of(1), base_of(2), base_of(3)};
    video.control[offset] = data;
    for (int pf = 0; pf < 4; ++pf) {
        if (base_of(pf) != old_bases[pf]) tilemap_dirty_all(layers[pf]);
    }
    apply_controls();
}

void m107_spritebuffer_w(u32 offset, u8) {
    if (offset != 0) return;
    for (u32 i = 0; i < sprite_bytes; ++i) {
        video.sprite_buffer[i] = spriteram_size ? spriteram[i % spriteram_size] : 0;
    }
}

int raster_line() { return (video.control[0x1f] << 8 | video.control[0x1e]) - first_line; }

// --- Drawing ------------------------------------------------------------------------------------

void update_scroll() {
    constexpr int adjust[4] = {3, 1, -1, -3};
    for (int pf = 0; pf < 4; ++pf) {
        Tilemap* layer = layers[pf];
        const u8* regs = &video.control[4 * pf];
        if (row_scroll(pf)) {
            tilemap_set_scroll_row_count(layer, 512);
            for (u32 row = 0; row < 512; ++row) {
                const u32 at = rowscroll_table[pf] + 2 * row;
                tilemap_set_row_xscroll(layer, int(row),
                                        make_word(m107_vram_data[at + 1], m107_vram_data[at]));
            }
        } else {
            tilemap_set_scroll_row_count(layer, 1);
            tilemap_set_row_xscroll(layer, 0, make_word(regs[3], regs[2]) + adjust[pf]);
        }
        tilemap_set_col_yscroll(layer, 0, make_word(regs[1], regs[0]));
    }
}

// A 16 x 16 tile of a sprite. Much of the list may lie off the screen: a tile wholly outside the
// clip is passed over before the drawing is set up.
void draw_sprite_tile(Bitmap* bitmap, const Rectangle* clip, u32 code, u32 color, bool flip_x,
                      bool flip_y, int x, int y) {
    if (clip &&
        (x > clip->max_x || x + 15 < clip->min_x || y > clip->max_y || y + 15 < clip->min_y)) {
        return;
    }
    drawgfx(bitmap, Machine->gfx[1], code, color, flip_x, flip_y, x, y, clip, DRAW_PEN, 0);
}

// Fire Barrel's sprites are lists of pieces in a ROM table, each with its own offset, height and
// flips, the last marked by bit 7 of its flags.
void draw_table_sprite(Bitmap* bitmap, const Rectangle* clip, const u8* e, int x, int y) {
    const std::span<u8> table = region_bytes(REGION_TYPE_USER1);
    if (table.empty()) return;
    const bool sprite_fx = bit(e[5], 0);
    const bool sprite_fy = bit(e[5], 1);
    const u32 color = e[4] & 0x7f;
    u32 at = 8 * u32(make_word(e[3], e[2]) & 0x7fff);
    const auto byte = [&](u32 n) { return wrapped(table, at + n); };
    if (!byte(1) && !byte(3) && !byte(5) && !byte(7)) return;
    for (StepBudget budget{0x8000}; at <= 0x3ffff && budget.take(); at += 8) {
        const u8 flags = byte(1);
        const bool fx = bit(flags, 0) != sprite_fx;
        const bool fy = bit(flags, 1) != sprite_fy;
        const int h = 1 << bits(byte(3), 1, 2);
        int x_offset = i16(make_word(byte(7), byte(6)));
        int y_offset = i16(make_word(byte(3), byte(2)));
        if (sprite_fx) x_offset = -x_offset;
        if (sprite_fy) y_offset = 1 - y_offset - 16 * h;
        const u32 code = make_word(byte(5), byte(4));
        const u32 first = fy ? code : code + u32(h - 1);
        for (int i = 0; i < h; ++i) {
            draw_sprite_tile(bitmap, clip, fy ? first + u32(i) : first - u32(i), color, fx, fy,
                             ((x - 16) + x_offset) & 0x1ff,
                             ((496 - y) - y_offset - 16 * i) & 0x1ff);
        }
        if (bit(flags, 7)) break;
    }
}

// From the last entry to the first; pass 1 draws those that stand over the category-1 tiles.
void m107_draw_sprites(Bitmap* bitmap, const Rectangle* clip, int pass) {
    for (u32 offset = sprite_bytes; offset >= 8;) {
        offset -= 8;
        const u8* e = &video.sprite_buffer[offset];
        const int y = e[0] | (e[1] & 1) << 8;
        const int x = e[6] | (e[7] & 1) << 8;
        if (x == 0 || y == 0 || int(bit(e[4], 7)) != pass) continue;
        if (sprite_table) {
            draw_table_sprite(bitmap, clip, e, x, y);
            continue;
        }
        const int height = 1 << bits(e[1], 3, 2);
        const bool flip_x = bit(e[5], 0);
        const bool flip_y = bit(e[5], 1);
        const u32 code = make_word(e[3], e[2]) & 0x7fff;
        int k = flip_y ? 0 : height - 1;
        for (int r = 0; r < height; ++r) {
            draw_sprite_tile(bitmap, clip, code + u32(k), e[4] & 0x7f, flip_x, flip_y, x - 16,
                             496 - y - 16 * r);
            k += flip_y ? 1 : -1;
        }
    }
}

bool video_start_m107() {
    start_state("m107_video", video, video.control, video.sprite_buffer, video.raster_enable,
                video.vblank);
    video.raster_enable = raster_at_start;
    layers[0] = tilemap_new(tile<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    layers[1] = tilemap_new(tile<1>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    layers[2] = tilemap_new(tile<2>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    layers[3] = tilemap_new(tile<3>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 64);
    for (Tilemap* layer : layers) {
        if (!layer) return false;
        tilemap_set_clear_pen(layer, 0);
    }
    ss_register_postload_func([] {
        apply_controls();
        tilemap_dirty_all(ALL_TILEMAPS);
    });
    return true;
}

// Draws the band of the clip.
void video_update_m107(Bitmap* bitmap, const Rectangle* clip) {
    update_scroll();
    // Playfield 4 draws its category-0 tiles only; where it is off, and under its category-1
    // tiles, the band shows pen 0 rather than what an earlier frame left there.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    if (enabled(3)) tilemap_render(bitmap, clip, layers[3], 0);
    for (int pf = 2; pf >= 0; --pf) tilemap_render(bitmap, clip, layers[pf], 0);
    m107_draw_sprites(bitmap, clip, 0);
    for (int pf = 1; pf >= 0; --pf) tilemap_render(bitmap, clip, layers[pf], 1);
    m107_draw_sprites(bitmap, clip, 1);
}

// --- The board ----------------------------------------------------------------------------------

// The raster interrupt can be switched off with F1, but only while debugging.
void m107_raster_interrupt() {
    if (run_options.debug && input_code_pressed_once(KEY_F1)) {
        video.raster_enable = !video.raster_enable;
        ui_popup_message(video.raster_enable ? "Raster IRQ enabled" : "Raster IRQ disabled");
    }
    const int line = 256 - cpu_getiloops();
    if (video.raster_enable && line == raster_line()) {
        screen_update_partial(line + first_line);
        main_irq(8);
    } else if (line == 118) {
        main_irq(12);
    } else if (line == 248) {
        screen_update_partial(line + first_line);
        video.vblank = true;
        main_irq(0);
    } else if (line == 255) {
        video.vblank = false;
    }
}

void m107_interrupt() {
    video.vblank = false;
    main_irq(0);
}

u8 m107_port_4_r(u32) { return u8(input_port_read(4) | (video.vblank ? 0 : 0x80)); }

void m107_coincounter_w(u32 offset, u8 data) {
    if (offset != 0) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

void m107_bankswitch_w(u32 offset, u8 data) {
    if (offset == 0) bank_select(1, REGION_TYPE_CPU1, 0x100000 + 0x10000 * (data & 7));
}

// The status byte interrupts nothing on these boards.
void m107_sound_status_w(u32 offset, u8 data) {
    if (offset == 0) m92_store_sound_status(0, data);
}

void machine_start_m107() { m92_audio_start(); }

// clang-format off
constexpr MapRow<u8> m107_map[] = {
    {0x00000, 0x9ffff, HANDLER_ROM, HANDLER_ROM},
    {0xa0000, 0xbffff, HANDLER_BANK1, HANDLER_ROM},
    {0xd0000, 0xdffff, HANDLER_RAM, {m107_vram_w, &m107_vram_data}},
    {0xe0000, 0xeffff, HANDLER_RAM, HANDLER_RAM},
    {0xf8000, 0xf8fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf9000, 0xf9fff, paletteram_r, {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0xffff0, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> m107_ports[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x02, 0x02, m107_port_4_r, {}},
    {0x03, 0x03, in_port_7_r, {}},
    {0x04, 0x04, in_port_6_r, {}},
    {0x05, 0x05, in_port_5_r, {}},
    {0x06, 0x06, in_port_2_r, {}},
    {0x07, 0x07, in_port_3_r, {}},
    {0x00, 0x01, {}, m92_soundlatch_w},
    {0x02, 0x03, {}, m107_coincounter_w},
    {0x04, 0x05, {}, HANDLER_NOP},
    {0x06, 0x07, {}, m107_bankswitch_w},
    {0x80, 0x9f, {}, m107_control_w},
    {0xa0, 0xaf, {}, HANDLER_NOP},
    {0xb0, 0xb1, {}, m107_spritebuffer_w},
};
// clang-format on

// Each tile row is a 32-bit word of four planes.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {8, 0, 24, 16},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

constexpr GraphicsLayout quarter_planes{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(8, 8) + steps(0, 8),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256};

constexpr GraphicsLayout sprite_layout_b = [] {
    GraphicsLayout layout = quarter_planes;
    layout.x_offset = steps(0, 8) + steps(128, 8);
    layout.y_offset = steps(0, 16, 8);
    return layout;
}();

constexpr GraphicsDecodeEntry firebarr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &quarter_planes, 0, 128},
};

constexpr GraphicsDecodeEntry dsoccr94_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &sprite_layout_b, 0, 128},
};

void construct_firebarr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_V33, 28'000'000)
        ->memory(m107_map)
        .ports(m107_ports)
        .vblank_irq(m107_raster_interrupt, 256);
    mdesc_add_cpu(md, "sound", CPU_V30 | CPU_FLAG_AUDIO, 14'318'000)
        ->memory(m92_sound_map<m107_sound_status_w>);
    md.machine_start_fn = machine_start_m107;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 512, {80, 399, 136, 375});
    md.gfx_decode_list = firebarr_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_m107, video_update_m107);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", m92_ym2151);
    mdesc_add_sound(md, "ga20", m92_ga20);
}

void construct_dsoccr94(MachineDescription& md) {
    construct_firebarr(md);
    mdesc_find_cpu(md, "main")->vblank_irq(m107_interrupt);
    mdesc_find_cpu(md, "main")->clock = 20'000'000;
    md.gfx_decode_list = dsoccr94_graphics;
}

template <int VectorBase, bool SpriteTable, bool Raster>
void init_m107() {
    bank_select(1, REGION_TYPE_CPU1, 0xa0000);
    irq_vectorbase = VectorBase;
    sprite_table = SpriteTable;
    raster_at_start = Raster;
    m92_set_sound_status(0);
}

// clang-format off
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                active_low(0x30, IPT_UNUSED), buttons(n, {0x80, 0x40}));
}

constexpr auto m107_inputs = join(
    player(1), player(2), player(3), player(4),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
         active_low(0x20, IPT_SERVICE_SWITCH), active_low(0x40, IPT_UNUSED),
         active_high(0x80, IPT_UNUSED)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0xff, IPT_UNUSED)));

// The V33 and the V30 start at the top of their megabytes, which show their programs' last 16
// bytes.
constexpr auto m107_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x100000), rom_load("cpu1.bin", 0, 0x80000),
    rom_copy(REGION_TYPE_CPU1, 0x7fff0, 0xffff0, 0x10),
    rom_region(REGION_TYPE_CPU2, 0x100000), rom_load("cpu2.bin", 0, 0x20000),
    rom_copy(REGION_TYPE_CPU2, 0x1fff0, 0xffff0, 0x10),
    unnamed_image(REGION_TYPE_GFX1, 0x100000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_SOUND1, 0x80000, REGIONFLAG_SOUND_ONLY)));

constexpr auto firebarr_roms = join(m107_roms, unnamed(unnamed_image(REGION_TYPE_USER1, 0x40000)));

constexpr GameRecord games[] = {
    {"firebarr", "", "1993", "Fire Barrel (Japan)", "Irem", construct_firebarr, m107_inputs,
     firebarr_roms, ORIENT_ROT270 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_NO_SOUND,
     init_m107<32, true, true>},
    {"dsoccr94", "", "1994", "Dream Soccer '94", "Irem (Data East Corporation license)",
     construct_dsoccr94, m107_inputs, m107_roms, ORIENT_ROT0, init_m107<128, false, false>},
    {"wpksoc", "", "1995", "World PK Soccer", "Jaleco", construct_firebarr, m107_inputs,
     m107_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, init_m107<128, false, false>},
};
// clang-format on

}  // namespace

extern const GameTable m107_games{games};

}  // namespace vesk
