// Jaleco's Psychic 5 board of 1987: a Z80 whose 8 KB window at 0xC000 a page register switches
// between the background RAM and a page of inputs, video registers, palette and text RAM. The
// background, 64 x 32 tiles of 16 x 16, is kept drawn in a bitmap and copied with its scroll; its
// colours are worked out afresh each frame, plain, dimmed or grey. Away from play the background
// shows only inside a rectangle whose edges follow two sprites. A second Z80 plays two YM2203s.
#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/jaleco/nmk_layouts.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

constexpr u32 page_size = 0x1000;
constexpr u32 palette_start = 0x400;  // in the window's page 1
constexpr u32 bg_tiles = 64 * 32;

struct {
    u8 page = 0;
    u8 bank = 0;
    // -10 hides the background, 0 shows it whole, and 1 to 8 say which edge follows a sprite.
    // advance_clip carries it from frame to frame, so it is saved with the rest.
    i32 clip_mode = -10;
    u8 bg_ram[page_size]{};
    u8 second_ram[page_size]{};
    u8 io_ram[0x400]{};
    u8 palette_ram[page_size - palette_start]{};
    u8 text_ram[page_size]{};
} board;

Bitmap* bg_bitmap;
u8 bg_dirty[bg_tiles];  // drawn again after a load, with all the rest

// The I/O RAM's registers.
constexpr u32 scroll_x_low = 0x308;
constexpr u32 scroll_x_high = 0x309;
constexpr u32 scroll_y_low = 0x30a;
constexpr u32 scroll_y_high = 0x30b;
constexpr u32 bg_mode = 0x30c;  // bit 0 on, bit 1 grey

// The last sprite colour's bytes are the dimming registers.
constexpr u32 dim_red_green = 0x5fe - palette_start;
constexpr u32 dim_blue_mode = 0x5ff - palette_start;

// Four banks of 16 KB start at 0x10000 in the region: bank 3 begins at 0x1c000 and ends with the
// region at 0x20000.
void select_bank() { bank_select(1, REGION_TYPE_CPU1, 0x10000 + (board.bank & 3u) * 0x4000); }

void psychic5_machine_start() {
    start_state("psychic5", board, board.page, board.bank, board.clip_mode, board.bg_ram,
                board.second_ram, board.io_ram, board.palette_ram, board.text_ram);
    // psychic5_bank_w ignores a value equal to the current one, so a program whose first write is
    // 0 would find nothing mapped if bank 0 were not selected here.
    select_bank();
}

void psychic5_machine_reset() { board.clip_mode = -10; }

u8 psychic5_bank_r(u32) { return board.bank; }
u8 psychic5_page_r(u32) { return board.page; }

void psychic5_bank_w(u32, u8 data) {
    if (board.bank == data) return;
    board.bank = data;
    select_bank();
}

void psychic5_page_w(u32, u8 data) { board.page = data; }

// RST 10h, then RST 08h.
void psychic5_interrupt() {
    // The vector is a Z80 opcode, 0xc7 with the target address in bits 3 to 5: 0xd7 calls 0x10 and
    // 0xcf calls 0x08. The handler runs twice a frame and tells the two calls apart by the loops
    // left, 1 and then 0.
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, cpu_getiloops() ? 0xd7 : 0xcf);
}

void psychic5_sound_irq(int level) { cpu_set_irq_line(1, 0, level ? LINE_ASSERT : LINE_CLEAR); }

// --- Palette ------------------------------------------------------------------------------------

// A pair of bytes: red and green nibbles, then blue in the high nibble.
Rgb pair_color(u32 pair) {
    const u8 red_green = wrapped(board.palette_ram, pair);
    const u8 blue = wrapped(board.palette_ram, pair + 1);
    return color_from_nibbles(red_green >> 4, red_green, blue >> 4);
}

// Pairs 0x400-0x5ff are the sprites' colours, 0x800-0xbff the background's and the text's.
void set_pair_color(u32 offset) {
    // The Z80 writes a byte at a time, so either half of a pair comes here and the colour is
    // worked out again from both: offset 0x403 gives pair 2, which is colour 1.
    const u32 pair = (offset - palette_start) & ~1u;
    if (offset >= 0x400 && offset < 0x600) {
        if (pair != dim_red_green) palette_set_color(pair / 2, pair_color(pair));
    } else if (offset >= 0x800 && offset < 0xc00) {
        // Offset 0x800 is colour 256 and 0xa00 is colour 512, the first of the text's. The
        // background's 256 last only until set_bg_palette writes over them for the next frame.
        palette_set_color(256 + (offset - 0x800) / 2, pair_color(pair));
    }
}

// The byte is the code of text cell 995, which draw_text puts at x 248, y 24. On it depend the
// dimming of the background, its clipping and whether sprites are drawn at all.
bool in_play() { return board.text_ram[0x7c6] == 0x48; }

u8 truncated(double level) { return u8(int(level)); }

// Works from the bytes in palette_ram and not from the colours last shown, so dimming does not
// build up from frame to frame. Grey wins over dimming when both apply.
void set_bg_palette() {
    const u8 dims = board.palette_ram[dim_red_green];
    const u8 blue_mode = board.palette_ram[dim_blue_mode];
    const bool grey = bit(board.io_ram[bg_mode], 1);
    const bool play = in_play();
    for (u32 i = 0; i < 256; ++i) {
        const Rgb plain = pair_color(0x800 - palette_start + 2 * i);
        Rgb shown = plain;
        if (grey) {
            const u8 level = u8(int(0.299 * plain.red + 0.587 * plain.green + 0.114 * plain.blue));
            shown = (blue_mode & 0x0f) == 2 ? Rgb{truncated(0.6 * level), 0, truncated(0.8 * level)}
                                            : Rgb{level, level, level};
        } else if (play) {
            // Dividing by 16 brings a channel back to its nibble, and the product stays within a
            // byte: 255 gives 15 x 15 = 225 at dimming 0, 15 x 5 = 75 at 10, and 0 at 15.
            shown = {u8(plain.red / 16 * (15 - (dims >> 4))),
                     u8(plain.green / 16 * (15 - (dims & 15))),
                     u8(plain.blue / 16 * (15 - (blue_mode >> 4)))};
        }
        palette_set_color(256 + i, shown);
    }
}

// --- The window ---------------------------------------------------------------------------------

u8 psychic5_paged_r(u32 offset) {
    const u32 at = offset % page_size;
    if (!bit(board.page, 0)) return offset < page_size ? board.bg_ram[at] : board.second_ram[at];
    if (offset >= page_size) return board.text_ram[at];
    // The first five bytes read the input ports; what is written there goes to io_ram but cannot
    // be read back through the window.
    if (at < 5) return u8(input_port_read(int(at)));
    return at < palette_start ? board.io_ram[at] : board.palette_ram[at - palette_start];
}

void psychic5_paged_w(u32 offset, u8 data) {
    const u32 at = offset % page_size;
    if (!bit(board.page, 0)) {
        if (offset >= page_size) {
            board.second_ram[at] = data;
        } else if (std::exchange(board.bg_ram[at], data) != data) {
            // Only a byte that changes marks its tile, so rewriting the same map costs no drawing.
            // Code and attributes share one flag: bytes 6 and 7 both mark tile 3.
            bg_dirty[at / 2] = 1;
        }
    } else if (offset >= page_size) {
        board.text_ram[at] = data;
    } else if (at < palette_start) {
        board.io_ram[at] = data;
    } else {
        board.palette_ram[at - palette_start] = data;
        // The byte must be in palette_ram first, since set_pair_color reads both halves of the
        // pair from there.
        set_pair_color(at);
    }
}

// --- The picture --------------------------------------------------------------------------------

bool psychic5_video_start() {
    bg_bitmap = tracked_bitmap_create(4 * 256, 2 * 256);
    for (u8& dirty : bg_dirty) dirty = 1;
    return bg_bitmap != nullptr;
}

void redraw_background() {
    const bool all = vh_attribute_changed();
    for (u32 tile = 0; tile < bg_tiles; ++tile) {
        // The exchange stands first so that it runs even when everything is redrawn; otherwise the
        // flags would stay set and the same tiles be drawn again next frame.
        if (!std::exchange(bg_dirty[tile], 0) && !all) continue;
        const u8 attributes = board.bg_ram[2 * tile + 1];
        // Attribute bits 6 and 7 become code bits 8 and 9, which gives 1024 tiles. The map runs
        // down each column: tile 33 is the second of the second column, at x 16, y 16.
        drawgfx(bg_bitmap, Machine->gfx[1], board.bg_ram[2 * tile] | (attributes & 0xc0u) << 2,
                attributes & 0x0f, bit(attributes, 4), bit(attributes, 5), int(tile / 32) * 16,
                int(tile % 32) * 16, nullptr, DRAW_OPAQUE);
    }
}

// Away from play the background shows within a rectangle whose edges follow the first sprite
// (its y, x and code) and the ninth's y.
Rectangle advance_clip() {
    const u8 y0 = spriteram[11];
    const u8 x0 = spriteram[12];
    const u8 k0 = spriteram[14];
    const u8 y8 = spriteram[139];
    i32& mode = board.clip_mode;
    // These four tests end a movement once its sprite's coordinate is 0xf0, or also 0 for modes 7
    // and 8. Modes 1, 2, 5 and 6 end with the background whole, 3, 4, 7 and 8 with it hidden. They
    // come before the tests that start a movement, so one can end and another start in the same
    // frame.
    if (mode >= 0 && mode <= 2 && y0 == 0xf0) mode = 0;
    if (mode >= 3 && mode <= 4 && y8 == 0xf0) mode = -10;
    if (mode >= 5 && mode <= 6 && x0 == 0xf0) mode = 0;
    if (mode >= 7 && mode <= 8 && (x0 == 0xf0 || x0 == 0)) mode = -10;
    if (y0 != 0xf0 && y0 != 0 && mode <= 0) mode = y0 > 0x80 ? 1 : 2;
    if (y8 != 0xf0 && y8 != 0 && mode <= 0) mode = y8 > 0x80 ? 3 : 4;
    if (x0 != 0xf0 && x0 != 0) {
        if (mode <= 0 && k0 == 0x3c) mode = x0 > 0x80 ? 5 : 6;
        if (mode <= 0 && k0 == 0x1c) mode = x0 > 0x80 ? 7 : 8;
    }

    Rectangle area = Machine->visible_area;
    switch (mode) {
    case 1: area.min_y = y0; break;
    case 2: area.max_y = y0; break;
    case 3: area.max_y = y8; break;
    case 4: area.min_y = y8; break;
    case 5:
    case 8: area.min_x = x0; break;
    case 6:
    case 7: area.max_x = x0; break;
    case -10: area = {0, 0, 0, 0}; break;
    default: break;
    }
    return area;
}

void copy_background(Bitmap* bitmap, const Rectangle& clip) {
    // Ten bits across and nine down match the 1024 x 512 bitmap. A high byte of 2 and a low byte
    // of 0x10 make 528, and the bitmap moves left by that much, hence the minus.
    const int scroll_x = (board.io_ram[scroll_x_high] & 3) * 256 + board.io_ram[scroll_x_low];
    const int scroll_y = (board.io_ram[scroll_y_high] & 1) * 256 + board.io_ram[scroll_y_low];
    const int row_scroll[] = {-scroll_x};
    const int col_scroll[] = {-scroll_y};
    copybitmap_scroll(bitmap, bg_bitmap, row_scroll, col_scroll, &clip, DRAW_OPAQUE);
}

void draw_background(Bitmap* bitmap) {
    const Rectangle& visible = Machine->visible_area;
    if (!bit(board.io_ram[bg_mode], 0)) {
        bitmap_fill(bitmap, Machine->pens[0], &visible);
        // With every flag set, the first frame after the background is switched on again draws all
        // of it.
        for (u8& dirty : bg_dirty) dirty = 1;
        return;
    }
    redraw_background();
    if (in_play()) return copy_background(bitmap, visible);
    // This has to come before the test of clip_mode below, since it sets the mode for this frame.
    const Rectangle window = advance_clip();
    if (board.clip_mode == 0) return copy_background(bitmap, visible);
    bitmap_fill(bitmap, Machine->pens[0], &visible);
    const Rectangle clip = window.intersect(visible);
    if (!clip.empty()) copy_background(bitmap, clip);
}

// A large sprite is four elements, two by two, counted down each column first.
void draw_sprites(Bitmap* bitmap) {
    const Rectangle* const clip = &Machine->visible_area;
    walk_sprites<16>(std::span(spriteram, spriteram_size), [&](auto entry) {
        if (entry[15] == 0 && entry[11] == 0xf0) return;
        const u8 control = entry[13];
        // The control bit takes off 256, so a sprite can slide in over the left edge: an x byte of
        // 0xf8 with the bit set is -8.
        const int x = entry[12] - (bit(control, 0) ? 256 : 0);
        const int y = entry[11] - (bit(control, 2) ? 256 : 0);
        const u32 code = entry[14] | (control & 0xc0u) << 2;
        const bool flip_x = bit(control, 4);
        const bool flip_y = bit(control, 5);
        const int size = bit(control, 3) ? 2 : 1;
        for (int column = 0; column < size; ++column) {
            for (int row = 0; row < size; ++row) {
                // Upright, the codes run 0 top left, 1 bottom left, 2 top right, 3 bottom right. A
                // flip must exchange the elements' places as well as mirror each one: with flip_x
                // the left column takes 2 and 3.
                const int n =
                    (flip_x ? size - 1 - column : column) * 2 + (flip_y ? size - 1 - row : row);
                drawgfx(bitmap, Machine->gfx[0], code + u32(n), entry[15] & 0x0f, flip_x, flip_y,
                        x + 16 * column, y + 16 * row, clip, DRAW_PEN, 15);
            }
        }
    });
}

void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 cell = 0; cell < 32 * 32; ++cell) {
        const u8 attributes = board.text_ram[2 * cell + 1];
        if (attributes == 0xff) continue;
        drawgfx(bitmap, Machine->gfx[2], board.text_ram[2 * cell] | (attributes & 0xc0u) << 2,
                attributes & 0x0f, bit(attributes, 4), bit(attributes, 5), int(cell / 32) * 8,
                int(cell % 32) * 8, clip, DRAW_PEN, 15);
    }
}

void psychic5_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_bg_palette();
    draw_background(bitmap);
    if (in_play()) {
        draw_sprites(bitmap);
        // Held at -10 all through play, so that the background starts out hidden when play ends.
        board.clip_mode = -10;
    }
    draw_text(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> psychic5_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,    HANDLER_ROM},
    {0xc000, 0xdfff, psychic5_paged_r, psychic5_paged_w},
    {0xe000, 0xefff, HANDLER_RAM,      HANDLER_RAM},
    {0xf000, 0xf000, HANDLER_RAM,      sound_latch_w},
    {0xf001, 0xf001, HANDLER_RAM,      HANDLER_RAM},
    {0xf002, 0xf002, psychic5_bank_r,  psychic5_bank_w},
    {0xf003, 0xf003, psychic5_page_r,  psychic5_page_w},
    {0xf004, 0xf005, HANDLER_RAM,      HANDLER_RAM},
    {0xf006, 0xf1ff, HANDLER_NOP,      HANDLER_NOP},
    {0xf200, 0xf7ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf800, 0xffff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr MapRow<u8> psychic5_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r, {}},
};

constexpr MapRow<u8> psychic5_sound_io[] = {
    {0x00, 0x00, {}, YM2203_select_0_w},
    {0x01, 0x01, {}, YM2203_data_0_w},
    {0x80, 0x80, {}, YM2203_select_1_w},
    {0x81, 0x81, {}, YM2203_data_1_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry psychic5_graphics[] = {
    {REGION_TYPE_GFX1, 0, &nmk_packed16_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &nmk_packed16_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &nmk_packed8_layout, 512, 16},
};

constexpr YM2203Interface psychic5_ym2203{.num = 2,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {level_pair(15, 50), level_pair(15, 50)},
                                          .irq_handler = {psychic5_sound_irq, psychic5_sound_irq}};

void construct_psychic5(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(psychic5_map)
        .vblank_irq(psychic5_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 6'000'000)
        ->memory(psychic5_sound_map)
        .ports(psychic5_sound_io);
    md.machine_start_fn = psychic5_machine_start;
    md.machine_reset_fn = psychic5_machine_reset;

    mdesc_set_timing(md, 53.8f, 0);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = psychic5_graphics;
    // Three sets of 256: sprites from 0, background from 256, text from 512, each of 16 codes of
    // 16 colours. psychic5_graphics and set_pair_color rely on the same bases.
    mdesc_set_palette(md, 768);
    mdesc_set_video(md, psychic5_video_start, psychic5_video_update);

    mdesc_add_sound(md, "ym", psychic5_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01};

// clang-format off
constexpr auto psychic5_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x3c, IPT_UNUSED),
         active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(joystick_8way(1, stick), buttons(1, {0x20, 0x10}), active_low(0xc0, IPT_UNUSED)),
    port(joystick_8way(2, stick), buttons(2, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(unknown_switches<0x07>(), unknown_settings<0x08>("Difficulty"),
         unknown_settings<0x10>("Cabinet"), unknown_settings<0x20>("Demo Sounds"),
         unknown_settings<0xc0>("Lives")),
    port(unknown_settings<0x01>("Invulnerability"), unknown_switches<0x02>(),
         unknown_settings<0x1c>("Coin B"), unknown_settings<0xe0>("Coin A")));
// clang-format on

constexpr auto psychic5_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("cpu1-1.bin", 0, 0x8000),
    rom_load("cpu1-2.bin", 0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("cpu2.bin", 0, 0x8000), unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE));

constexpr GameRecord games[] = {
    {"psychic5", "", "1987", "Psychic 5", "Jaleco", construct_psychic5, psychic5_ports,
     psychic5_roms, ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

// A const at namespace scope has internal linkage unless declared extern, so without the word
// other files could not link to the table.
extern const GameTable psychic5_games{games};

}  // namespace vesk
