// Sega's Space Tactics: an 8080 board seen through a mirror on a mount that a motor swings. Four
// layers of 32 x 32 one-bit characters defined in RAM (B, D, E and F; all but B scroll
// vertically) are merged into one picture, shown mirrored left to right and moved by where the
// mount stands. The joystick drives the motor while the program keeps it on. A status line of
// built-in glyphs at the bottom and a travelling beam drawn from a ROM table complete the picture.
// There is no sound.
#include <array>

#include "core/tracking.h"
#include "drivers/common/guest.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 cells = 1024;

enum DecodeState : u8 { CLEAN, CHANGED, DECODED };

// One of the four character layers: its codes, its characters, and the bitmap it is drawn into.
struct Layer {
    MappedRam<u8> codes;
    MappedRam<u8> characters;  // 256 of 8 bytes
    std::array<u8, cells> dirty{};
    std::array<u8, 256> state{};  // of each character
    Bitmap* bitmap = nullptr;
    int set = 0;
};

enum LayerName { B, D, E, F };
std::array<Layer, 4> layers{Layer{.set = 0}, Layer{.set = 3}, Layer{.set = 2}, Layer{.set = 1}};

MappedRam<u8> scroll_ram;
MappedRam<u8> display_buffer;  // the status line

struct {
    u8 palette_select = 0;
    u8 y_scroll_d = 0, y_scroll_e = 0, y_scroll_f = 0;
    u8 motor_on = 0;
    int vert_pos = 0, horiz_pos = 0;  // of the mount, -128 to 127
    u32 frame_count = 0;
    bool shot_standby = true;
    bool shot_arrive = false;
    u32 beam_state = 0, old_beam_state = 0;
    u32 beam_speed = 0;
} board;

struct {
    Bitmap* composite = nullptr;
    std::array<u8, 2048> beam_table{};  // eight segment codes for each beam position
} video;

// Nothing decoded or drawn is part of a state: a loaded one draws everything again.
void redraw_everything() {
    for (Layer& layer : layers) {
        layer.dirty.fill(1);
        layer.state.fill(CHANGED);
    }
}

// --- The mount and the beam ---------------------------------------------------------------------

void step_toward(int& position, bool down, bool up) {
    if (down) position = std::max(position - 1, -128);
    if (up) position = std::min(position + 1, 127);
}

// The joystick drives the motor while it is on; else the mount swings back to the middle.
void stactics_interrupt() {
    if (bit(board.motor_on, 0)) {
        const u32 vertical = input_port_read(4), horizontal = input_port_read(3);
        step_toward(board.vert_pos, !bit(vertical, 0), !bit(vertical, 1));
        step_toward(board.horiz_pos, !bit(horizontal, 6), !bit(horizontal, 5));
    } else {
        step_toward(board.vert_pos, board.vert_pos > 0, board.vert_pos < 0);
        step_toward(board.horiz_pos, board.horiz_pos > 0, board.horiz_pos < 0);
    }
    cpu_set_irq_line(0, 0, LINE_HOLD);
}

u8 stactics_port_2_r(u32) {
    return u8((input_port_read(2) & 0xf0) | (board.frame_count & 8) | machine_noise.below(8));
}

u8 stactics_port_3_r(u32) {
    return u8((input_port_read(3) & 0x7d) | u32(board.shot_standby) << 1 |
              (board.shot_arrive ? 0 : 0x80));
}

u8 stactics_vert_pos_r(u32) { return u8(0x70 - board.vert_pos); }
u8 stactics_horiz_pos_r(u32) { return u8(board.horiz_pos + 0x80); }

void stactics_coin_lockout_w(u32 offset, u8 data) { coin_lockout_set(offset & 1, !bit(data, 0)); }

void stactics_palette_w(u32 offset, u8 data) {
    const u8 select =
        u8((board.palette_select & ~(1u << (offset & 1))) | u32(bit(data, 0)) << (offset & 1));
    if (select == board.palette_select) return;
    board.palette_select = select;
    for (Layer& layer : layers) layer.dirty.fill(1);
}

void stactics_motor_w(u32, u8 data) { board.motor_on = data; }

// A set byte at 0x8400-0x86ff sets the scroll of layer D, E or F to the low byte of its address.
void stactics_scroll_ram_w(u32 offset, u8 data) {
    if (scroll_ram[offset] == data) return;
    scroll_ram[offset] = data;
    if (!bit(data, 0)) return;
    const u8 value = u8(offset);
    switch ((offset >> 8) & 7) {
    case 4: board.y_scroll_d = value; break;
    case 5: board.y_scroll_e = value; break;
    case 6: board.y_scroll_f = value; break;
    default: break;
    }
}

// The speed is the number of falling edges round the byte.
void stactics_speed_latch_w(u32, u8 data) {
    u32 edges = 0;
    for (u32 i = 0; i < 8; ++i) edges += bit(data, i) && !bit(data, (i + 1) % 8);
    board.beam_speed = edges * 19 / 8;
}

void stactics_shot_trigger_w(u32, u8) { board.shot_standby = false; }
void stactics_shot_flag_clear_w(u32, u8) { board.shot_arrive = false; }

// Layer B's code gives the cell its colour in every layer, so a new one redraws it in all four.
template <LayerName L>
void stactics_videoram_w(u32 offset, u8 data) {
    Layer& layer = layers[L];
    if (layer.codes[offset] == data) return;
    layer.codes[offset] = data;
    if constexpr (L == B) {
        for (Layer& each : layers) each.dirty[offset % cells] = 1;
    } else {
        layer.dirty[offset % cells] = 1;
    }
}

template <LayerName L>
void stactics_chardata_w(u32 offset, u8 data) {
    Layer& layer = layers[L];
    if (layer.characters[offset] == data) return;
    layer.characters[offset] = data;
    layer.state[(offset / 8) & 0xff] = CHANGED;
}

// --- The picture --------------------------------------------------------------------------------

void stactics_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 pen = 0; pen < 16; ++pen) {
        static constexpr u8 greens[] = {0x00, 0xff, 0x34, 0x33};
        palette_set_color(pen, bit(pen, 0) ? 0xff : 0, greens[bit(pen, 1) | bit(pen, 3) << 1],
                          bit(pen, 2) ? 0xff : 0);
    }
    if (prom.size() < 0x400 || colortable.size() < 512) return;
    // In each page of 64 pairs, pen 0 is black and pen 1 comes from the PROM.
    for (u32 page = 0; page < 4; ++page) {
        const u8* const from = &prom[256 * page];
        for (u32 n = 0; n < 64; ++n) {
            const u8 byte = n < 16   ? from[0x10 + n]
                            : n < 32 ? from[0x20]
                            : n < 48 ? from[0x40 + n - 32]
                                     : from[0x80 + n - 48];
            colortable[128 * page + 2 * n] = 0;
            colortable[128 * page + 2 * n + 1] = byte & 0x0f;
        }
    }
}

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 1,
                                          .plane_offset = {0},
                                          .x_offset = steps(0, 8),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

// Each source bit is two pixels wide.
constexpr GraphicsLayout beam_layout{.width = 16,
                                     .height = 9,
                                     .total = 256,
                                     .planes = 1,
                                     .plane_offset = {0},
                                     .x_offset = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},
                                     .y_offset = steps(0, 9, 8),
                                     .element_increment = 72};

constexpr GraphicsLayout glyph_layout{.width = 8,
                                      .height = 8,
                                      .total = 32,
                                      .planes = 1,
                                      .plane_offset = {0},
                                      .x_offset = steps(0, 8),
                                      .y_offset = steps(0, 8, 8),
                                      .element_increment = 64};

// None of the sets comes from a ROM: they are made from where the character RAMs lie in the map,
// and decoded from what the program and the video start put there.
constexpr GraphicsDecodeEntry stactics_graphics[] = {
    {REGION_TYPE_CPU1, 0xb800, &character_layout, 0, 256},
    {REGION_TYPE_CPU1, 0xf800, &character_layout, 32, 240},
    {REGION_TYPE_CPU1, 0xe800, &character_layout, 64, 224},
    {REGION_TYPE_CPU1, 0xd800, &character_layout, 96, 208},
    {REGION_TYPE_CPU1, 0x0000, &beam_layout, 0, 256},
    {REGION_TYPE_CPU1, 0x0000, &glyph_layout, 0, 256},
};

// Digits in segments (glyph 15 - d shows d), letters, a colon, dots and a cross; bit 7 leftmost.
constexpr u8 led_font[32][8] = {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                {0x80, 0x80, 0x80, 0xf0, 0x80, 0x80, 0xf0, 0x00},
                                {0xf0, 0x80, 0x80, 0xf0, 0x00, 0x00, 0xf0, 0x00},
                                {0x90, 0x90, 0x90, 0xf0, 0x00, 0x00, 0x00, 0x00},
                                {0x00, 0x00, 0x00, 0xf0, 0x10, 0x10, 0xf0, 0x00},
                                {0x00, 0x00, 0x00, 0xf0, 0x80, 0x80, 0xf0, 0x00},
                                {0xf0, 0x90, 0x90, 0xf0, 0x10, 0x10, 0xf0, 0x00},
                                {0xf0, 0x90, 0x90, 0xf0, 0x90, 0x90, 0xf0, 0x00},
                                {0xf0, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00},
                                {0xf0, 0x80, 0x80, 0xf0, 0x90, 0x90, 0xf0, 0x00},
                                {0xf0, 0x80, 0x80, 0xf0, 0x10, 0x10, 0xf0, 0x00},
                                {0x90, 0x90, 0x90, 0xf0, 0x10, 0x10, 0x10, 0x00},
                                {0xf0, 0x10, 0x10, 0xf0, 0x10, 0x10, 0xf0, 0x00},
                                {0xf0, 0x10, 0x10, 0xf0, 0x80, 0x80, 0xf0, 0x00},
                                {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00},
                                {0xf0, 0x90, 0x90, 0x90, 0x90, 0x90, 0xf0, 0x00},
                                {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                {0x60, 0x90, 0x80, 0x60, 0x10, 0x90, 0x60, 0x00},
                                {0x80, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00},
                                {0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x00},
                                {0x60, 0x90, 0x80, 0x80, 0x80, 0x90, 0x60, 0x00},
                                {0xe0, 0x90, 0x90, 0xe0, 0x90, 0x90, 0xe0, 0x00},
                                {0xe0, 0x90, 0x90, 0xe0, 0xc0, 0xa0, 0x90, 0x00},
                                {0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00},
                                {0x00, 0x60, 0x60, 0x00, 0x60, 0x60, 0x00, 0x00},
                                {0x40, 0xe0, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00},
                                {},
                                {},
                                {},
                                {},
                                {}};

// Element v is a staircase: for each set bit j, a block of 2 x 2 at columns 2j and rows 7 - j.
constexpr auto beam_segments = [] {
    std::array<u8, 256 * 9> rows{};
    for (u32 v = 0; v < 256; ++v) {
        for (u32 j = 0; j < 8; ++j) {
            if (!bit(v, j)) continue;
            rows[9 * v + 7 - j] |= u8(0x80 >> j);
            rows[9 * v + 8 - j] |= u8(0x80 >> j);
        }
    }
    return rows;
}();

// For each beam position, its eight bytes from four places of the ROM.
void build_beam_table() {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    if (rom.empty()) return;
    constexpr u32 places[8] = {0, 1024, 256, 1280, 512, 1536, 768, 1792};
    for (u32 s = 0; s < 256; ++s) {
        for (u32 k = 0; k < 8; ++k) video.beam_table[8 * s + k] = wrapped(rom, s + places[k]);
    }
}

bool stactics_video_start() {
    start_state("stactics", board, board.palette_select, board.y_scroll_d, board.y_scroll_e,
                board.y_scroll_f, board.motor_on, board.vert_pos, board.horiz_pos,
                board.frame_count, board.shot_standby, board.shot_arrive, board.beam_state,
                board.old_beam_state, board.beam_speed);
    ss_register_postload_func(redraw_everything);
    const int width = Machine->mdesc->screen_width, height = Machine->mdesc->screen_height;
    for (Layer& layer : layers) {
        layer.bitmap = tracked_bitmap_create(width, height);
        if (!layer.bitmap) return false;
    }
    video.composite = tracked_bitmap_create(width, height);
    if (!video.composite) return false;
    redraw_everything();
    for (u32 v = 0; v < 256; ++v)
        gfx_decode_element(Machine->gfx[4], v, beam_segments, beam_layout);
    const std::span<const u8> font{&led_font[0][0], sizeof led_font};
    for (u32 glyph = 0; glyph < 32; ++glyph) {
        gfx_decode_element(Machine->gfx[5], glyph, font, glyph_layout);
    }
    build_beam_table();
    return true;
}

// Each cell takes its colour from layer B's code there, in every layer.
void draw_layers() {
    const Rectangle& visible = Machine->visible_area;
    for (u32 i = cells; i-- > 0;) {
        const u32 color = (layers[B].codes[i] >> 4) + 64u * board.palette_select;
        for (const LayerName name : {D, E, F, B}) {
            Layer& layer = layers[name];
            const u8 code = layer.codes[i];
            if (layer.state[code] == CHANGED) {
                gfx_decode_element(Machine->gfx[layer.set], code, layer.characters.span(),
                                   character_layout);
                layer.state[code] = DECODED;
            }
            if (layer.state[code] != CLEAN) layer.dirty[i] = 1;
            if (!std::exchange(layer.dirty[i], 0)) continue;
            drawgfx(layer.bitmap, Machine->gfx[layer.set], code, color, false, false,
                    int(8 * (i % 32)), int(8 * (i / 32)), &visible, DRAW_OPAQUE);
        }
    }
}

void merge_layers() {
    const Rectangle& visible = Machine->visible_area;
    const auto moved_down = [&](LayerName name, u8 scroll, DrawMode mode) {
        const int column_scroll[] = {scroll};
        copybitmap_scroll(video.composite, layers[name].bitmap, {}, column_scroll, &visible, mode);
    };
    moved_down(D, board.y_scroll_d, DRAW_OPAQUE);
    moved_down(E, board.y_scroll_e, DRAW_COLOR);
    moved_down(F, board.y_scroll_f, DRAW_COLOR);
    copybitmap(video.composite, layers[B].bitmap, false, false, 0, 0, &visible, DRAW_COLOR, 0);
}

void draw_glyph(Bitmap* bitmap, u32 glyph, u32 color, int x, const Rectangle& visible) {
    drawgfx(bitmap, Machine->gfx[5], glyph, color, false, false, x, 248, &visible, DRAW_OPAQUE);
}

// Score, credits, barriers and rounds, each after its label and a colon.
void draw_status_line(Bitmap* bitmap, const Rectangle& visible) {
    constexpr u32 digit_color = 0x10;
    const auto label = [&](u32 letter, int x) {
        draw_glyph(bitmap, letter, 0, x, visible);
        draw_glyph(bitmap, 0x19, 0, x + 6, visible);
    };
    label(0x12, 16);
    for (u32 n = 1; n <= 6; ++n) {
        draw_glyph(bitmap, display_buffer[n] & 0x0f, digit_color, int(28 + 6 * (n - 1)), visible);
    }
    constexpr struct {
        u32 letter;
        int x;
        u32 first, last;
    } counters[] = {{0x15, 80, 7, 8}, {0x16, 144, 9, 11}, {0x17, 208, 12, 15}};
    for (const auto& counter : counters) {
        label(counter.letter, counter.x);
        for (u32 n = counter.first; n <= counter.last; ++n) {
            draw_glyph(bitmap, (~display_buffer[n] & 0x0f) + 0x10u, digit_color,
                       counter.x + 12 + int(2 * (n - counter.first)), visible);
        }
    }
}

// The beam runs across the screen, and tells the program when it crossed a target line.
void move_beam() {
    board.old_beam_state = board.beam_state;
    if (!board.shot_standby) board.beam_state = (board.beam_state + board.beam_speed) % 512;
    const u32 from = board.old_beam_state, to = board.beam_state;
    if ((from < 0x8b && to > 0x8a) || (from < 0xca && to > 0xc9)) board.shot_arrive = true;
    if (board.beam_state > 0xff) {
        board.beam_state = 0;
        board.shot_standby = true;
    }
}

// Eight segments climbing from the bottom left, and their mirror image on the right.
void draw_beam(Bitmap* bitmap, const Rectangle& visible) {
    int x = 15, y = 166;
    for (u32 k = 0; k < 8; ++k) {
        u32 code = video.beam_table[(8 * (board.beam_state & 0xff) + k) % video.beam_table.size()];
        if (k & 1) code &= 0x7f;
        drawgfx(bitmap, Machine->gfx[4], code, 0x20, false, false, x, y, &visible, DRAW_COLOR, 0);
        drawgfx(bitmap, Machine->gfx[4], code, 0x20, true, false, 255 - x, y, &visible, DRAW_COLOR,
                0);
        x += k & 1 ? 14 : 16;
        y -= k & 1 ? 7 : 8;
    }
}

void stactics_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    draw_layers();
    merge_layers();

    // Seen in the mirror, where the mount stands.
    bitmap_fill(bitmap, Machine->pens[0], &visible);
    Rectangle shown{0, 255, 0, 240};
    shown.intersect(visible);
    copybitmap(bitmap, video.composite, true, false, board.horiz_pos, board.vert_pos, &shown,
               DRAW_OPAQUE);

    draw_status_line(bitmap, visible);
    move_beam();
    draw_beam(bitmap, visible);
    if (bit(board.motor_on, 0)) {
        drawgfx(bitmap, Machine->gfx[5], 0x1a, 0x10, false, false, 134, 112, &visible, DRAW_COLOR,
                0);
    }

    ++board.frame_count;
    for (Layer& layer : layers) {
        for (u8& state : layer.state) state = state == DECODED ? u8(CLEAN) : state;
    }
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> stactics_map[] = {
    {0x0000, 0x2fff, HANDLER_ROM,          HANDLER_NOP},
    {0x4000, 0x47ff, HANDLER_RAM,          HANDLER_RAM},
    {0x5000, 0x5fff, in_port_0_r,          {}},
    {0x6000, 0x6fff, in_port_1_r,          {}},
    {0x6000, 0x6001, {},                   stactics_coin_lockout_w},
    {0x6006, 0x6007, {},                   stactics_palette_w},
    {0x6016, 0x6016, {},                   stactics_motor_w},
    {0x6030, 0x603f, {},                   stactics_speed_latch_w},
    {0x6040, 0x604f, {},                   stactics_shot_trigger_w},
    {0x6050, 0x605f, {},                   stactics_shot_flag_clear_w},
    {0x6060, 0x606f, {},                   {HANDLER_RAM, &display_buffer}},
    {0x7000, 0x7fff, stactics_port_2_r,    {}},
    {0x8000, 0x8fff, stactics_port_3_r,    {stactics_scroll_ram_w, &scroll_ram}},
    {0x9000, 0x9fff, stactics_vert_pos_r,  {}},
    {0xa000, 0xafff, stactics_horiz_pos_r, {}},
    {0xb000, 0xb3ff, HANDLER_RAM,          {stactics_videoram_w<B>, &layers[B].codes}},
    {0xb400, 0xb7ff, {},                   HANDLER_RAM},
    {0xb800, 0xbfff, HANDLER_RAM,          {stactics_chardata_w<B>, &layers[B].characters}},
    {0xc000, 0xcfff, {},                   HANDLER_NOP},
    {0xd000, 0xd3ff, HANDLER_RAM,          {stactics_videoram_w<D>, &layers[D].codes}},
    {0xd400, 0xd7ff, {},                   HANDLER_RAM},
    {0xd600, 0xd7ff, HANDLER_RAM,          {}},
    {0xd800, 0xdfff, HANDLER_RAM,          {stactics_chardata_w<D>, &layers[D].characters}},
    {0xe000, 0xe3ff, HANDLER_RAM,          {stactics_videoram_w<E>, &layers[E].codes}},
    {0xe400, 0xe7ff, {},                   HANDLER_RAM},
    {0xe600, 0xe7ff, HANDLER_RAM,          {}},
    {0xe800, 0xefff, HANDLER_RAM,          {stactics_chardata_w<E>, &layers[E].characters}},
    {0xf000, 0xf3ff, HANDLER_RAM,          {stactics_videoram_w<F>, &layers[F].codes}},
    {0xf400, 0xf7ff, {},                   HANDLER_RAM},
    {0xf600, 0xf7ff, HANDLER_RAM,          {}},
    {0xf800, 0xffff, HANDLER_RAM,          {stactics_chardata_w<F>, &layers[F].characters}},
};
// clang-format on

void construct_stactics(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_8080, 1'933'560)
        ->memory(stactics_map)
        .vblank_irq(stactics_interrupt);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    md.gfx_decode_list = stactics_graphics;
    mdesc_set_palette(md, 16, 512, stactics_palette_init);
    mdesc_set_video(md, stactics_video_start, stactics_video_update);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

constexpr InputPortDef button(u32 number, u16 mask) {
    return input_bit(Active::low, mask, (IPT_BUTTON1 + number - 1) | ipf_player(1));
}

// The first switch bank is "Coin B" and "Coin A" (three bits each), "High Score Initial Entry"
// and "Demo Sounds"; port 2 has "Free Play" and "Service Mode", port 3 "Number of Barriers" ("4"
// or "6"), "Bonus Barriers" ("1" or "2") and "Extended Play": on which bits is not known.
// clang-format off
constexpr auto stactics_ports = join(
    port(button(7, 0x01), button(6, 0x02), button(5, 0x04), button(4, 0x08), button(3, 0x10),
         active_low(0x20, IPT_START1), button(2, 0x40), active_low(0x80, IPT_UNUSED)),
    port(unknown_switches<0xff>()),
    port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2),
         unknown_switches<0xc0>()),
    port(buttons(1, {0x01}), active_low(0x02, IPT_UNUSED), unknown_switches<0x1c>(),
         joystick_8way(1, {.left = 0x20, .right = 0x40}), active_low(0x80, IPT_UNUSED)),
    port(joystick_8way(1, {.up = 0x01, .down = 0x02}), active_low(0xfc, IPT_UNUSED)));
// clang-format on

constexpr auto stactics_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x3000),
    unnamed_image(REGION_TYPE_GFX1, 0x800), unnamed_image(REGION_TYPE_PROMS, 0x800));

constexpr GameRecord games[] = {
    {"stactics", "", "1981", "Space Tactics", "Sega", construct_stactics, stactics_ports,
     stactics_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
};

}  // namespace

extern const GameTable stactics_games{games};

}  // namespace vesk
