// Taito's Grand Champion board: three Z80s. The main CPU runs the race, the text layer, the rival
// cars, the player's car and a one-bit grchamp_radar overlay; the sub CPU owns three scrolling tile
// layers (the road and its scenery); the sound CPU plays three AY-8910. The video measures where
// the player's car touches the road's edges or a rival and hands that back to the main CPU, and a
// lighting effect shows the picture only through a window round the car, shaped by a mask ROM.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Handlers called from the CPUs' memory and port accesses mostly just latch bytes into one shared
// state struct, and the frame update turns that state and the mapped RAM into a picture. The main
// CPU passes four bytes to the sub CPU and gets a single reply byte back. Each frame the update
// draws the tile layers, measures the car against them, adds the sprites and measures again, and
// the main CPU reads the result through its ports. The video start function must have built the
// tilemaps and the car bitmap before a frame is drawn. The machine description near the end ties
// maps, callbacks, graphics and ROM regions together.
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;

// Both pointers are bound by rows of the memory maps below, so the video code reads the same bytes
// the CPUs write.
MappedRam<u8> grchamp_radar;
MappedRam<u8> grchamp_tileram;

struct {
    u8 grchamp_control0 =
        0;  // bit 0 interrupt enable, 5 sprite and text bank, 4 or 6 the window, 7 grchamp_radar
    u8 grchamp_player_x = 0;
    u8 grchamp_player_y = 0;
    u8 grchamp_tile_select = 0;  // low nibble the car's image, high nibble the rain's
    u8 grchamp_rain_x = 0;
    u8 grchamp_rain_y = 0;
    u8 grchamp_comm[4]{};
    u8 grchamp_videoreg[16]{};
    u8 grchamp_sub_reply = 0;
    bool grchamp_irq_enable[2]{};
    // Bit 0 is set by the measurement against the tile layers, bit 1 by the one against the
    // sprites.
    u8 grchamp_collision = 0;
    // The colour set the tile callbacks use for layers 0 and 1, copied from bit 4 of video
    // register 3 when a frame is drawn.
    u8 grchamp_palette_select = 0;
    u8 held[3]{};
    u8 table[8][3]{};  // written by the program, read by nothing on the board
} board;

// Null until the video start has run, which is why the tile RAM handler tests the pointer before
// marking a tile.
Tilemap* layers[3]{};
Tilemap* text_layer = nullptr;
u8 text_bank = 0;       // the text's bank as the layer was last drawn
Bitmap* car = nullptr;  // the player's car, for measuring what lies under it

constexpr int window_width = 64;
constexpr int window_height = 128;
u32 saved_window[window_width * window_height];  // the picture round the car, within a frame

void grchamp_machine_start() {
    // Each field is named here by hand, so a field added to the struct has to join this list to be
    // treated like the others.
    start_state("grchamp", board, board.grchamp_control0, board.grchamp_player_x,
                board.grchamp_player_y, board.grchamp_tile_select, board.grchamp_rain_x,
                board.grchamp_rain_y, board.grchamp_comm, board.grchamp_videoreg,
                board.grchamp_sub_reply, board.grchamp_irq_enable, board.grchamp_collision,
                board.grchamp_palette_select, board.held, board.table);
}

void machine_init_grchamp() {
    // After a reset neither CPU gets a vertical blank interrupt until its program sets its enable
    // bit again.
    board.grchamp_irq_enable[0] = board.grchamp_irq_enable[1] = false;
    // Port 1 bit 4 is the switch called "Coin System" in the input list below; when it reads as
    // set, coin slot 0 is locked out.
    if (bit(input_port_read(1), 4)) coin_lockout_set(0, true);
}

// --- The main CPU -------------------------------------------------------------------------------

// Each CPU must ask again for every interrupt it is to have.
void grchamp_interrupt() {
    // The main and the sub CPU share this callback, and the active CPU picks the flag. Clearing it
    // before the line is raised makes the enable good for one interrupt only.
    bool& enabled = board.grchamp_irq_enable[active_cpu == sub_cpu ? 1 : 0];
    if (!enabled) return;
    enabled = false;
    cpu_set_irq_line(active_cpu, 0, LINE_HOLD);
}

void grchamp_control0_w(u32, u8 data) {
    board.grchamp_control0 = data;
    // Bit 0 travels with the video bits, so a write meant only for the picture also arms or
    // disarms the interrupt: 0x81 shows the overlay and arms it, 0x80 shows the overlay and
    // disarms it.
    board.grchamp_irq_enable[0] = bit(data, 0);
}

void grchamp_player_xpos_w(u32, u8 data) { board.grchamp_player_x = data; }
void grchamp_player_ypos_w(u32, u8 data) { board.grchamp_player_y = data; }
void grchamp_tile_select_w(u32, u8 data) { board.grchamp_tile_select = data; }
void grchamp_rain_xpos_w(u32, u8 data) { board.grchamp_rain_x = data; }
void grchamp_rain_ypos_w(u32, u8 data) { board.grchamp_rain_y = data; }
u8 grchamp_sub_reply_r(u32) { return board.grchamp_sub_reply; }
void grchamp_comm_w(u32 offset, u8 data) { board.grchamp_comm[offset & 3] = data; }

// A hit on a sprite (bit 1) yields a random byte from 0 to 255. Otherwise the answer depends only
// on the car's position: 4 for a y of 127, 0 for a y of 128. A hit on the tile layers alone does
// not change this value; it shows in the flag below.
u8 grchamp_collision_r(u32) {
    if (bit(board.grchamp_collision, 1)) return u8(machine_noise.below(256));
    return board.grchamp_player_y < 128 ? 4 : 0;
}

u8 grchamp_collision_flag_r(u32) { return board.grchamp_collision ? 1 : 0; }

template <int N>
void grchamp_held_w(u32, u8 data) {
    board.held[N] = data;
}

// Commits the three held bytes as one row, so they must be written first. A zero is ignored, not
// taken as row 0: 3 fills row 3, while row 0 is reached by a value such as 8, since 8 & 7 is 0.
void grchamp_table_w(u32, u8 data) {
    if (data) std::copy_n(board.held, 3, wrapped(board.table, data & 7));
}

// The pulse on the NMI line makes the sound program take the command at once, as a Z80 cannot mask
// that interrupt; it reads the byte from the latch at 0x5000.
constexpr SoundCommand grchamp_sound{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};
inline constexpr auto& grchamp_sound_w = command_w<grchamp_sound>;

// --- The sub CPU --------------------------------------------------------------------------------

u8 grchamp_comm_r(u32 offset) { return board.grchamp_comm[offset & 3]; }

// Registers 4 and 8 act at the moment of the write: bit 0 of 4 arms the sub CPU's next interrupt,
// and 8 is the reply the main CPU reads on port 2. The scroll and palette registers are only
// stored here and take effect when the layers are next drawn.
void grchamp_videoreg_w(u32 offset, u8 data) {
    board.grchamp_videoreg[offset & 15] = data;
    if ((offset & 15) == 4) board.grchamp_irq_enable[1] = bit(data, 0);
    if ((offset & 15) == 8) board.grchamp_sub_reply = data;
}

void grchamp_tileram_w(u32 offset, u8 data) {
    // Programs often rewrite the same value; skipping it saves redrawing a cached tile that has
    // not changed.
    if (grchamp_tileram[offset] == data) return;
    grchamp_tileram[offset] = data;
    // The RAM is three blocks of 0x800 bytes, one for each layer. Offset 0x1234 gives layer 2 and
    // tile 0x234. The minimum keeps the index inside the array of three.
    if (Tilemap* const layer = layers[std::min<u32>(offset / 0x800, 2)])
        tilemap_dirty_tile(layer, offset & 0x7ff);
}

// --- Video --------------------------------------------------------------------------------------

void grchamp_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 32; ++i) {
        const u8 v = prom[i];
        // Three bits each for red and green and two for blue, weighted like a resistor network. 33
        // + 71 + 151 gives a full 255, while blue reaches 247 at most. A byte of 0x07 is therefore
        // pure red.
        palette_set_color(i, u8(33 * bit(v, 0) + 71 * bit(v, 1) + 151 * bit(v, 2)),
                          u8(33 * bit(v, 3) + 71 * bit(v, 4) + 151 * bit(v, 5)),
                          u8(79 * bit(v, 6) + 168 * bit(v, 7)));
        // The second half of the PROM has one inverted bit for each gun, and bit 3 lowers the
        // brightness. A value of 0 gives white, 7 gives black and 8 gives dark grey (0x55).
        const u8 w = prom[32 + i];
        const u8 level = bit(w, 3) ? 0x55 : 0xff;
        palette_set_color(32 + i, bit(w, 2) ? 0 : level, bit(w, 1) ? 0 : level,
                          bit(w, 0) ? 0 : level);
    }
    // Colours 64 to 67 do not come from the PROM. They form colour set 8 of the sprites (32 + 8 *
    // 4 = 64): 64 is the grey that fills the picture in the grey effect, and the black 65 to 67
    // turn the cars into silhouettes on it.
    palette_set_color(64, 0x55, 0x55, 0x55);
    for (u32 i = 65; i < 68; ++i) palette_set_color(i, 0, 0, 0);
    // Table entry and colour number are the same, which lets the drawing code below index the pens
    // by colour number directly.
    for (u32 i = 0; i < 68; ++i) colortable[i] = u16(i);
}

// Columns run from the right, rows from the bottom; the second 32 columns follow the first.
u32 grchamp_tile_mapper(u32 col, u32 row, u32, u32) {
    // Column 0 of row 0 is tile 1023, column 31 of row 31 is tile 0, and column 32 of row 0 is
    // tile 2047. The part before the last term never drops below 0, so the unsigned sum cannot
    // wrap.
    return 1023 - 32 * row - (col & 31) + (col >= 32 ? 1024 : 0);
}

// The three layers split the 768 tiles into groups of 256, one byte selecting within a group.
// Layers 0 and 1 take their colour from the palette select, so a change of it makes their cached
// tiles stale.
void layer0_tile(u32 index) {
    tile_info_set(1, grchamp_tileram[index], board.grchamp_palette_select);
}
void layer1_tile(u32 index) {
    tile_info_set(1, grchamp_tileram[0x800 + index] + 256u, board.grchamp_palette_select);
}
void layer2_tile(u32 index) { tile_info_set(1, grchamp_tileram[0x1000 + index] + 512u, 0); }

// The text is a layer of 32 x 32 characters; each column has its colour and its offset, by which
// it is scrolled up less one line.
void text_tile(u32 index) {
    // The bank comes from the copy kept at drawing time, not from the control register, so all
    // characters of one frame agree. The colour is the odd byte of the column's pair: character 69
    // is in column 5 and reads colorram[11].
    const u32 bank = bit(text_bank, 0) ? 256 : 0;
    tile_info_set(0, videoram[index] + bank, colorram[2 * (index % 32) + 1]);
}

void grchamp_videoram_w(u32 offset, u8 data) {
    if (videoram[offset] == data) return;
    videoram[offset] = data;
    tilemap_dirty_tile(text_layer, offset);
}

void grchamp_colorram_w(u32 offset, u8 data) {
    if (colorram[offset] == data) return;
    colorram[offset] = data;
    // Even bytes hold a column's scroll, which the text drawing reads afresh each frame, so no
    // tile goes stale. An odd byte recolours a whole column: offset 11 marks column 5, that is
    // characters 5, 37 and so on up to 997.
    if (!bit(offset, 0)) return;
    for (u32 row = 0; row < 32; ++row) tilemap_dirty_tile(text_layer, row * 32 + (offset / 2) % 32);
}

bool grchamp_vh_start() {
    car = tracked_bitmap_create(32, 32);
    // The rearmost layer is opaque and covers the whole picture, so the frame needs no clearing
    // first. The two drawn over it let pen 0 show through. Each is 64 x 32 tiles, or 512 x 256
    // pixels.
    layers[0] = tilemap_new(layer0_tile, grchamp_tile_mapper, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    layers[1] = tilemap_new(layer1_tile, grchamp_tile_mapper, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    layers[2] = tilemap_new(layer2_tile, grchamp_tile_mapper, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!car || !layers[0] || !layers[1] || !layers[2] || !text_layer) return false;
    tilemap_set_clear_pen(text_layer, 0);
    // One scroll value for each of the 32 character columns, set again every frame when the text
    // is drawn.
    tilemap_set_scroll_col_count(text_layer, 32);
    tilemap_set_clear_pen(layers[1], 0);
    tilemap_set_clear_pen(layers[2], 0);
    return true;
}

void set_scroll(Tilemap* layer, int x, int y) {
    tilemap_set_scroll_row_count(layer, 1);
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_scroll_col_count(layer, 1);
    tilemap_set_col_yscroll(layer, 0, y);
}

void draw_layers(Bitmap* bitmap, const Rectangle* clip) {
    const u8* const reg = board.grchamp_videoreg;
    const u8 select = bit(reg[3], 4);
    // The colour set is baked into the cached tiles, so they are marked for redrawing when it
    // changes. The new value has to be stored before the layers are rendered, because the tile
    // callbacks read it then.
    if (select != board.grchamp_palette_select || vh_attribute_changed())
        tilemap_dirty_all(ALL_TILEMAPS);
    board.grchamp_palette_select = select;

    // The low and high registers form one position, which is subtracted: registers 0x10 and 1 give
    // 272, and a scroll of -48 - 272 = -320.
    set_scroll(layers[0], -48 - (reg[0] + 256 * reg[1]), 16 - reg[2]);
    set_scroll(layers[1], -48 - (reg[5] + 256 * reg[6]), 16 - reg[7]);
    // With bit 5 of register 3 set, register 10 is ignored and the layer scrolls as if it held 1,
    // since -304 is -48 - 256.
    set_scroll(layers[2], bit(reg[3], 5) ? -304 - reg[9] : -48 - (reg[9] + 256 * reg[10]),
               16 - reg[11]);
    for (Tilemap* const layer : layers) tilemap_render(bitmap, clip, layer);
}

// Blanks whatever drawn pixel of the picture lies under the car, and says whether there was one.
u8 collision_pass(Bitmap* bitmap, int pass) {
    // Only pass 0 renders the car, opaquely so that the previous image is overwritten. Pass 1
    // reuses that bitmap, so it must follow pass 0 within the frame.
    if (pass == 0) {
        drawgfx(car, Machine->gfx[2], board.grchamp_tile_select & 15, 1, false, false, 0, 0,
                nullptr, DRAW_OPAQUE);
    }
    const Rectangle& visible = Machine->visible_area;
    // The car is drawn in colour set 1, whose pen 0 is colour 32 + 4 = 36; such pixels are outside
    // the car's shape and do not count.
    const u32 background = Machine->pens[36];
    const u32 blank = Machine->pens[0];
    bool hit = false;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (car->get_pixel(x, y) == background) continue;
            // The same placement as the car's visible drawing, so the test covers exactly the
            // pixels the car will occupy. With a player x of 200, image column 10 falls on screen
            // column 66.
            const int sx = x - board.grchamp_player_x + 256;
            const int sy = y - board.grchamp_player_y + 240;
            if (sx < visible.min_x || sx > visible.max_x || sy < visible.min_y ||
                sy > visible.max_y)
                continue;
            if (bitmap->get_pixel(sx, sy) == blank) continue;
            // Blanking is what separates the two passes: once pass 0 has cleared the layers under
            // the car, anything pass 1 finds there was put down by the sprites.
            bitmap->put_pixel(sx, sy, blank);
            hit = true;
        }
    }
    // Pass 0 reports 1 and pass 1 reports 2, so the two results can be combined with a bitwise or.
    return hit ? u8(1 << pass) : 0;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool grey) {
    // The same control bit switches the text characters, so text and sprites change bank together.
    const u32 bank = bit(board.grchamp_control0, 5) ? 64 : 0;
    // Four bytes to a sprite: line, image number with the two flip bits on top, colour, column. A
    // column of 250 also draws at -6, which shows the last ten pixels at the left edge.
    for (u32 i = 0; i < 16; ++i) {
        const u8* const sprite = &spriteram[4 * i];
        // The eight-bit x counter runs on past column 255 to column 0: what a car puts past the
        // right edge shows at the left.
        for (const int x : {int(sprite[3]), sprite[3] - 256}) {
            drawgfx(bitmap, Machine->gfx[3], (sprite[1] & 0x3f) + bank, grey ? 8 : sprite[2],
                    bit(sprite[1], 6), bit(sprite[1], 7), x, 240 - sprite[0], clip, DRAW_PEN, 0);
        }
    }
}

// The lighting effect: the picture is kept only where the mask lets it through round the car.
void draw_window(Bitmap* bitmap, bool grey) {
    const Rectangle& visible = Machine->visible_area;
    const int left = 192 - board.grchamp_player_x;
    const int top = 176 - board.grchamp_player_y;
    const auto inside = [&](int x, int y) {
        return x >= visible.min_x && x <= visible.max_x && y >= visible.min_y && y <= visible.max_y;
    };
    // The saved area may hang over the screen's edge: what lies beyond it is blank.
    std::ranges::fill(saved_window, Machine->pens[0]);
    for (int y = 0; y < window_height; ++y) {
        for (int x = 0; x < window_width; ++x) {
            if (inside(left + x, top + y))
                saved_window[y * window_width + x] = bitmap->get_pixel(left + x, top + y);
        }
    }
    // The picture is wiped only after the window has been saved, to dark grey or to blank.
    bitmap_fill(bitmap, Machine->pens[grey ? 64 : 0], &visible);
}

void restore_window(Bitmap* bitmap, bool grey) {
    const Rectangle& visible = Machine->visible_area;
    const std::span<const u8> mask = region_bytes(REGION_TYPE_GFX4);
    // The mask ROM holds two masks of 64 x 128 bits, 0x400 bytes each: the first for the grey
    // effect, the second for the blank one.
    const u32 base = grey ? 0 : 0x400;
    const int left = 192 - board.grchamp_player_x;
    const int top = 176 - board.grchamp_player_y;
    for (int y = 0; y < window_height; ++y) {
        for (int x = 0; x < window_width; ++x) {
            // Eight bytes to a row, leftmost pixel in the top bit. For x = 10 and y = 3 that is
            // byte 3 * 8 + 1 = 25, bit 5. A clear bit leaves whatever the wipe or the silhouettes
            // put there.
            if (!bit(wrapped(mask, base + u32(y * 8 + x / 8)), 7 - (x & 7))) continue;
            const int sx = x + left;
            const int sy = y + top;
            if (sx < visible.min_x || sx > visible.max_x || sy < visible.min_y ||
                sy > visible.max_y)
                continue;
            bitmap->put_pixel(sx, sy, saved_window[y * window_width + x]);
        }
    }
}

void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    const u8 bank = bit(board.grchamp_control0, 5);
    // The bank is part of each cached character, so a switch makes the whole layer stale. Scroll
    // values need no such step.
    if (bank != text_bank) tilemap_dirty_all(text_layer);
    text_bank = bank;
    for (u32 c = 0; c < 32; ++c) tilemap_set_col_yscroll(text_layer, int(c), colorram[2 * c] - 1);
    tilemap_render(bitmap, clip, text_layer);
}

void draw_radar(Bitmap* bitmap) {
    const Rectangle& visible = Machine->visible_area;
    for (u32 i = 0; i < 1024; ++i) {
        const u8 byte = grchamp_radar[i];
        for (int b = 0; b < 8; ++b) {
            if (!bit(byte, 7 - b)) continue;
            const int x = int(i & 31) * 8 + b;
            const int y = int(i >> 5) + 16;
            if (x >= visible.min_x && x <= visible.max_x && y >= visible.min_y &&
                y <= visible.max_y)
                bitmap->put_pixel(x, y, Machine->pens[3]);
        }
    }
}

void grchamp_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool grey = bit(board.grchamp_control0, 6);
    // Either bit turns the window on: bit 6 with grey surroundings and silhouettes, bit 4 alone
    // with blank ones.
    const bool window = (board.grchamp_control0 & 0x50) != 0;

    draw_layers(bitmap, clip);
    // A plain assignment drops last frame's result; the second pass then adds its bit to it.
    board.grchamp_collision = collision_pass(bitmap, 0);
    draw_sprites(bitmap, clip, false);
    board.grchamp_collision |= collision_pass(bitmap, 1);
    // The car is drawn for good only after both measurements, otherwise the second pass would find
    // the car itself.
    drawgfx(bitmap, Machine->gfx[2], board.grchamp_tile_select & 15, 1, false, false,
            256 - board.grchamp_player_x, 240 - board.grchamp_player_y, clip, DRAW_PEN, 0);

    if (window) draw_window(bitmap, grey);
    // The silhouettes go down between wipe and restore: they stay visible in the grey part, and
    // the saved picture covers them where the mask is open.
    if (grey) draw_sprites(bitmap, clip, true);
    if (window) restore_window(bitmap, grey);

    // Image 0 means no rain. Images 1 to 15 are repeated over a grid of 16 x 16 copies, each
    // copy's position wrapping at 256.
    if (const u32 rain = board.grchamp_tile_select >> 4) {
        for (int y = 0; y <= 240; y += 16) {
            for (int x = 0; x <= 240; x += 16) {
                drawgfx(bitmap, Machine->gfx[4], rain, 0, false, false,
                        (x + board.grchamp_rain_x) & 0xff, (y + board.grchamp_rain_y) & 0xff, clip,
                        DRAW_PEN, 0);
            }
        }
    }
    // Text and overlay come after the window, so the lighting effect never hides them.
    draw_text(bitmap, clip);
    if (bit(board.grchamp_control0, 7)) draw_radar(bitmap);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> grchamp_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x4800, 0x4bff, HANDLER_RAM, {HANDLER_RAM, &grchamp_radar}},
    {0x5000, 0x53ff, HANDLER_RAM, {grchamp_videoram_w, &videoram, &videoram_size}},
    {0x5800, 0x583f, HANDLER_RAM, {grchamp_colorram_w, &colorram}},
    {0x5840, 0x58ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// One port number can mean different things in each direction: reading 4 returns the first input
// port, writing it selects the car and rain images. An empty side leaves that direction to another
// row, as with writes to 0x10-0x13 and the read at 0x11.
constexpr MapRow<u8> grchamp_io[] = {
    {0x00, 0x00, in_port_3_r,              grchamp_control0_w},
    {0x01, 0x01, constant_r<0xff>,         HANDLER_NOP},
    {0x02, 0x02, grchamp_sub_reply_r,      grchamp_player_xpos_w},
    {0x03, 0x03, in_port_4_r,              grchamp_player_ypos_w},
    {0x04, 0x04, in_port_0_r,              grchamp_tile_select_w},
    {0x05, 0x05, in_port_1_r,              {}},
    {0x06, 0x06, in_port_2_r,              {}},
    {0x07, 0x07, {},                       grchamp_rain_xpos_w},
    {0x08, 0x08, {},                       grchamp_rain_ypos_w},
    {0x09, 0x09, constant_r<0xff>,         HANDLER_NOP},
    {0x0a, 0x0a, {},                       HANDLER_NOP},
    {0x0d, 0x0d, {},                       HANDLER_NOP},
    {0x0e, 0x0e, {},                       grchamp_sound_w},
    {0x10, 0x13, {},                       grchamp_comm_w},
    {0x11, 0x11, grchamp_collision_r,      {}},
    {0x19, 0x19, grchamp_collision_flag_r, {}},
    {0x20, 0x20, {},                       grchamp_held_w<0>},
    {0x24, 0x24, {},                       grchamp_held_w<1>},
    {0x28, 0x28, {},                       grchamp_held_w<2>},
    {0x2c, 0x2c, {},                       grchamp_table_w},
};

// The gap between the two ROM areas matches the ROM loading below, where the second image goes to
// 0x5000.
constexpr MapRow<u8> grchamp_sub_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x2000, 0x37ff, HANDLER_RAM, {grchamp_tileram_w, &grchamp_tileram}},
    {0x3800, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x5000, 0x6fff, HANDLER_ROM, HANDLER_ROM},
};

// One row for all sixteen registers, so that the handler's offset is the register's number.
constexpr MapRow<u8> grchamp_sub_io[] = {
    {0x00, 0x03, grchamp_comm_r, {}},
    {0x00, 0x0f, {},             grchamp_videoreg_w},
};

constexpr MapRow<u8> grchamp_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,   HANDLER_RAM},
    {0x4800, 0x4800, {},            AY8910_select_0_w},
    {0x4801, 0x4801, {},            AY8910_data_0_w},
    {0x4802, 0x4802, {},            AY8910_select_1_w},
    {0x4803, 0x4803, {},            AY8910_data_1_w},
    {0x4804, 0x4804, {},            AY8910_select_2_w},
    {0x4805, 0x4805, {},            AY8910_data_2_w},
    {0x5000, 0x5000, sound_latch_r, {}},
};
// clang-format on

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 512,
                                     .planes = 2,
                                     .plane_offset = {0, 0x8000},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

// Rows from the bottom up.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 768,
                                     .planes = 4,
                                     .plane_offset = {0, 4, 0x18000, 0x18004},
                                     .x_offset = steps(67, 4, -1) + steps(3, 4, -1),
                                     .y_offset = steps(56, 8, -8),
                                     .element_increment = 128};

// Four pixels to a byte, the planes in its halves.
constexpr GraphicsLayout car_layout{.width = 32,
                                    .height = 32,
                                    .total = 16,
                                    .planes = 2,
                                    .plane_offset = {0, 4},
                                    .x_offset = steps(0, 4) + steps(8, 4) + steps(16, 4) +
                                                steps(24, 4) + steps(32, 4) + steps(40, 4) +
                                                steps(48, 4) + steps(56, 4),
                                    .y_offset = steps(0, 32, 64),
                                    .element_increment = 2048};

// A sprite is four consecutive characters of the text layout, left and right of the top half, then
// of the bottom half. Sprite 5 starts at bit 1280, the same place as character 20, so both kinds
// of image share one ROM area.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 128,
                                       .planes = 2,
                                       .plane_offset = {0, 0x8000},
                                       .x_offset = steps(0, 8).repeated(2, 64),
                                       .y_offset = steps(0, 8, 8).repeated(2, 128),
                                       .element_increment = 256};

constexpr GraphicsLayout rain_layout{.width = 16,
                                     .height = 16,
                                     .total = 16,
                                     .planes = 1,
                                     .plane_offset = {0},
                                     .x_offset = steps(0, 16),
                                     .y_offset = steps(0, 16, 16),
                                     .element_increment = 256};

// The position in this list is the index the drawing code uses: 0 text, 1 tiles, 2 car, 3 sprites,
// 4 rain. Reordering it would draw the wrong images. The sprites need nine colour sets, as the
// ninth is the silhouette set at 64.
constexpr GraphicsDecodeEntry grchamp_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 32, 8},     {REGION_TYPE_GFX2, 0, &tile_layout, 0, 2},
    {REGION_TYPE_GFX1, 0x2000, &car_layout, 32, 8}, {REGION_TYPE_GFX1, 0, &sprite_layout, 32, 9},
    {REGION_TYPE_GFX3, 0, &rain_layout, 32, 1},
};

constexpr AY8910Interface grchamp_ay8910{
    .num = 3, .baseclock = 1'500'000, .mixing_level = {25, 25, 25}};

void construct_grchamp(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(grchamp_map)
        .ports(grchamp_io)
        .vblank_irq(grchamp_interrupt);
    mdesc_add_cpu(md, "sub", CPU_Z80, 6'000'000)
        ->memory(grchamp_sub_map)
        .ports(grchamp_sub_io)
        .vblank_irq(grchamp_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(grchamp_sound_map)
        .timed_irq(gen_irq0_hold, 75);
    md.machine_start_fn = grchamp_machine_start;
    md.machine_reset_fn = machine_init_grchamp;
    // The CPUs exchange single bytes without a queue, so they are run in short turns. At 6 MHz and
    // 60 frames a second, 100 slices give about 1000 cycles a turn.
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = grchamp_graphics;
    // 32 tile colours, 32 for the other graphics and the 4 made up for the grey effect.
    mdesc_set_palette(md, 68, 68, grchamp_palette_init);
    mdesc_set_video(md, grchamp_vh_start, grchamp_vh_update);

    mdesc_add_sound(md, "ay8910", grchamp_ay8910);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// What the switches do is known by name only.
constexpr auto grchamp_ports =
    join(port(unknown_settings<0x0f>("Coin A"), unknown_settings<0xf0>("Coin B")),
         port(unknown_switches<0xef>(), unknown_settings<0x10>("Coin System")),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), buttons(1, {0x04}),
              active_low(0x08, IPT_TILT), active_low(0x10, IPT_SERVICE1), service_switch(0x20),
              active_low(0xc0, IPT_UNUSED)),
         port(analog(0xff, IPT_PEDAL | ipf_player(1), {.max = 0xff, .key_delta = 16})),
         port(analog(0xff, IPT_DIAL | ipf_player(1), {.sensitivity = 30, .key_delta = 15})));

constexpr auto program(int region, u32 length) {
    return join(rom_region(region, 0x10000), rom_load(unknown_file_name(region), 0, length));
}

// The graphics regions are marked for disposal once decoded, except GFX4: it is the window's mask,
// read straight from the region while frames are drawn, so it has to stay in memory.
constexpr auto grchamp_roms = join(
    program(REGION_TYPE_CPU1, 0x4000), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load(unknown_file_name(REGION_TYPE_CPU2, 1), 0, 0x2000),
    rom_load(unknown_file_name(REGION_TYPE_CPU2, 2), 0x5000, 0x2000),
    program(REGION_TYPE_CPU3, 0x2000), unnamed_image(REGION_TYPE_GFX1, 0x3000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x200, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x800), unnamed_image(REGION_TYPE_PROMS, 0x40));

constexpr GameRecord games[] = {
    {"grchamp", "", "1981", "Grand Champion", "Taito Corporation", construct_grchamp, grchamp_ports,
     grchamp_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND},
};

}  // namespace

// A const object at namespace scope has internal linkage by default; the extern lets other source
// files refer to this table.
extern const GameTable grchamp_games{games};

}  // namespace vesk
