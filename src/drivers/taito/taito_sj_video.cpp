// The Taito SJ system's video. The program builds everything from character RAM: two banks that
// each hold 256 characters of 8 x 8 and, over the same bytes, 64 sprites of 16 x 16. Three
// playfields of characters scroll as a whole across and column by column down; 24 of 32 sprite
// slots exist; a priority PROM gives 32 orders of the four layers; and the hardware reports which
// sprites touched one another and which playfields a sprite touched.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "drivers/taito/taito_sj.h"

namespace vesk {

MappedRam<u8> taitosj_videoram;
// 32 bytes a playfield, one for each column of characters: field 0 at 0x00, field 1 at 0x20 and
// field 2 at 0x40.
MappedRam<u8> taitosj_colscrolly;
// Four bytes a slot: x, y, flips with a colour bit, and the code with its bank in bit 6.
MappedRam<u8> taitosj_spriteram;
// The low five bits of its one byte pick a row of draw_order.
MappedRam<u8> taitosj_video_priority;
// An x and a y byte for each playfield in turn, six in all.
MappedRam<u8> taitosj_scroll;

namespace {

// Three planes of 0x800 bytes, and 0x800 is 256 characters of 8 bytes.
constexpr u32 bank_bytes = 0x1800;
constexpr u32 sprite_slots = 32;

// The saved half of the video's state. Handlers store here and mark what went stale in dirty;
// taitosj_vh_update then works through the marks before it draws. The first field's tile codes are
// not here but in taitosj_videoram.
struct {
    std::array<u8, 2 * bank_bytes> characterram;
    std::array<u8, 0x400> videoram2;
    std::array<u8, 0x400> videoram3;
    std::array<u8, 0x80> paletteram;
    // Register 0 holds field 0 in its low nibble and field 1 in its high one, each as three colour
    // bits below a character bank bit. Register 1 holds field 2 the same way, with the sprites'
    // colour bits at 4-5.
    std::array<u8, 2> colorbank;
    // Bits 0 and 1 flip x and y, bits 4-6 enable the three playfields and bit 7 the sprites.
    u8 video_enable = 0;
    // Registers 0-2 have a bit for each sprite that touched another, and 3 a bit for each
    // playfield touched. Bits add up over frames until the program clears them.
    std::array<u8, 4> collision_reg;
} video;

// Not saved: what needs decoding or redrawing, and what each frame works out afresh.
struct {
    std::array<std::array<bool, 256>, 2> characters;
    std::array<std::array<bool, 64>, 2> sprites;
    std::array<std::array<bool, 0x400>, 3> tiles;
    // A shortcut over the two arrays above: it must be set with any mark in them, or decode_dirty
    // returns before it looks.
    bool any_character = true;
} dirty;

std::array<std::array<u8, 4>, 32> draw_order;  // layers from the bottom up: 0 sprites, 1-3 fields
std::array<Bitmap*, 3> layer_bitmaps{};
// Each playfield as scrolled, but only inside the areas of the sprites that are on; pixels
// elsewhere may be left from earlier frames.
std::array<Bitmap*, 3> collision_bitmaps{};
Bitmap* sprite_scratch = nullptr;       // 16 x 16, for a sprite against the playfields
std::array<Bitmap*, 2> pair_scratch{};  // 32 x 32, for two sprites against each other
// Filled in for slots whose sprite_on is true; for others the area is stale and must not be used.
std::array<Rectangle, sprite_slots> sprite_areas;
std::array<bool, sprite_slots> sprite_on;

bool flip_x() { return bit(video.video_enable, 0); }
bool flip_y() { return bit(video.video_enable, 1); }

// Slots 16-23 are skipped. That is also why set_sprite_bit can put slots 24-31 into register 2.
constexpr bool sprite_exists(u32 n) { return n < 16 || n >= 24; }

const u8* sprite_entry(u32 n) { return &taitosj_spriteram[4 * n]; }
// The mask wraps the result into 0-255: a stored 0 is shown at 255.
int sprite_x(const u8* s) { return (s[0] - 1) & 0xff; }
// Counted from the bottom: a stored 0xf0 is the top line, 0, while a stored 0 gives 240, which
// find_sprite_areas takes as off.
int sprite_y(const u8* s) { return (240 - s[1]) & 0xff; }
// Sets 1 and 3 are the sprites of the first and second bank, in the order of the graphics table.
const GraphicsElement* sprite_set(const u8* s) { return Machine->gfx[bit(s[3], 6) ? 3 : 1]; }

void mark_all_dirty() {
    for (auto& bank : dirty.characters) bank.fill(true);
    for (auto& bank : dirty.sprites) bank.fill(true);
    for (auto& layer : dirty.tiles) layer.fill(true);
    dirty.any_character = true;
}

void mark_tiles_dirty() {
    for (auto& layer : dirty.tiles) layer.fill(true);
}

void set_color(u32 color) {
    // Palette RAM is active low, so both bytes are inverted first. Red is split: its top bit is
    // bit 0 of the first byte, and the rest is in the second.
    const u8 a = u8(~video.paletteram[2 * color]);
    const u8 b = u8(~video.paletteram[2 * color + 1]);
    const auto level = [](bool low, bool mid, bool high) {
        // The weights add up to 255. Bytes 0xff and 0x3f invert to 0x00 and 0xc0, which gives red
        // 33 + 71 = 104 and no green or blue.
        return u8(33 * low + 71 * mid + 151 * high);
    };
    palette_set_color(color, level(bit(b, 6), bit(b, 7), bit(a, 0)),
                      level(bit(b, 3), bit(b, 4), bit(b, 5)),
                      level(bit(b, 0), bit(b, 1), bit(b, 2)));
}

// The colours come back with the palette's own state: those that the program never set stay as
// the saved run showed them, which their palette RAM does not say.
void postload() { mark_all_dirty(); }

// --- Decoding and the playfields' bitmaps -------------------------------------------------------

const GraphicsLayout& layout_of(int set) { return *Machine->mdesc->gfx_decode_list[set].layout; }

void decode_dirty() {
    // Most frames change no character, and this leaves without a walk over the marks.
    if (!std::exchange(dirty.any_character, false)) return;
    bool decoded = false;
    for (u32 bank = 0; bank < 2; ++bank) {
        // Characters and sprites of a bank are decoded from the same bytes, so each keeps marks of
        // its own and one can't clear the other's.
        const std::span<const u8> source =
            std::span<const u8>(video.characterram).subspan(bank * bank_bytes, bank_bytes);
        GraphicsElement* const characters = Machine->gfx[bank * 2];
        GraphicsElement* const sprites = Machine->gfx[bank * 2 + 1];
        for (u32 code = 0; code < 256; ++code) {
            if (!std::exchange(dirty.characters[bank][code], false)) continue;
            gfx_decode_element(characters, code, source, layout_of(int(bank * 2)));
            decoded = true;
        }
        for (u32 code = 0; code < 64; ++code) {
            if (!std::exchange(dirty.sprites[bank][code], false)) continue;
            // A decoded sprite does not set decoded: sprites are drawn anew each frame, while the
            // playfields keep finished pixels.
            gfx_decode_element(sprites, code, source, layout_of(int(bank * 2 + 1)));
        }
    }
    // Any tile of any field may show a changed character, so all three are redrawn. This must come
    // before redraw_layers, which uses up the tile marks.
    if (decoded) mark_tiles_dirty();
}

// Each playfield's colour and character bank, from the two colour bank registers.
int layer_color(int n) {
    // With register 0 at 0xa3, field 0 has colour 3 and field 1 colour 2.
    const u8 bits = n == 2 ? video.colorbank[1] : u8(video.colorbank[0] >> (4 * n));
    return bits & 7;
}

bool layer_bank(int n) {
    // The bank bit sits just above the colour: with register 0 at 0xa3, field 0 uses the first
    // bank and field 1 the second.
    return n == 2 ? bit(video.colorbank[1], 3) : bit(video.colorbank[0], 3 + 4 * n);
}

u8 tile_code(int n, u32 index) {
    return n == 0   ? taitosj_videoram[index]
           : n == 1 ? video.videoram2[index]
                    : video.videoram3[index];
}

void redraw_layers() {
    for (int n = 0; n < 3; ++n) {
        const GraphicsElement* const gfx = Machine->gfx[layer_bank(n) ? 2 : 0];
        for (u32 index = 0; index < 0x400; ++index) {
            // Taking the mark and clearing it in one step means that a tile is drawn once for each
            // change, however many writes led to it.
            if (!std::exchange(dirty.tiles[u32(n)][index], false)) continue;
            const int column = int(index % 32);
            const int row = int(index / 32);
            // Adding 8 moves to the colour codes whose pen 0 is colour 0, which draw_playfield
            // treats as transparent. The flip is drawn into the bitmap itself, so column 0 goes to
            // x = 248 when x is flipped; that is why a change of flip marks every tile.
            drawgfx(layer_bitmaps[u32(n)], gfx, tile_code(n, index), u32(layer_color(n) + 8),
                    flip_x(), flip_y(), (flip_x() ? 31 - column : column) * 8,
                    (flip_y() ? 31 - row : row) * 8, nullptr, DRAW_OPAQUE);
        }
    }
}

// --- Handlers -----------------------------------------------------------------------------------

void store_character_byte(u32 offset, u8 data) {
    // 0x3000 bytes, the length of the range that the main CPU's map gives to this RAM.
    offset %= 2 * bank_bytes;
    if (video.characterram[offset] == data) return;
    video.characterram[offset] = data;
    const u32 bank = offset / bank_bytes;
    const u32 within = offset % bank_bytes;
    // Each byte is part of one character and one sprite, and the masks drop the plane. Offset
    // 0x2225 is bank 1 and 0xa25 within it: 0xa25 / 8 = 0x144 leaves character 0x44, and 0xa25 /
    // 32 = 0x51 leaves sprite 0x11.
    dirty.characters[bank][(within / 8) & 0xff] = true;
    dirty.sprites[bank][(within / 32) & 0x3f] = true;
    dirty.any_character = true;
}

}  // namespace

void taitosj_characterram_w(u32 offset, u8 data) { store_character_byte(offset, data); }

// This board inverts data bits 2-7 on their way into character RAM.
void junglhbr_characterram_w(u32 offset, u8 data) { store_character_byte(offset, data ^ 0xfc); }

void taitosj_videoram_w(u32 offset, u8 data) {
    // The map names this handler for writes and plain RAM for reads, so storing the byte is this
    // handler's job. A byte that does not change leaves its tile alone.
    u8& byte = taitosj_videoram[offset];
    if (byte == data) return;
    byte = data;
    dirty.tiles[0][offset & 0x3ff] = true;
}

void taitosj_videoram2_w(u32 offset, u8 data) {
    // The exchange stores the byte and returns the old one, so the comparison with the new value
    // decides whether the tile is marked.
    if (std::exchange(video.videoram2[offset & 0x3ff], data) != data)
        dirty.tiles[1][offset & 0x3ff] = true;
}

void taitosj_videoram3_w(u32 offset, u8 data) {
    if (std::exchange(video.videoram3[offset & 0x3ff], data) != data)
        dirty.tiles[2][offset & 0x3ff] = true;
}

void taitosj_paletteram_w(u32 offset, u8 data) {
    offset &= 0x7f;
    video.paletteram[offset] = data;
    // Both bytes of a colour lead here, so a program that writes one and then the other passes
    // briefly through a mixed colour.
    set_color(offset / 2);
}

u8 taitosj_collision_reg_r(u32 offset) { return video.collision_reg[offset & 3]; }

void taitosj_colorbank_w(u32 offset, u8 data) {
    u8& bank = video.colorbank[offset & 1];
    // The registers choose colours and banks that are already drawn into the playfields' bitmaps,
    // so a new value means redrawing them, while a repeated one costs nothing.
    if (bank == data) return;
    error_log_printf("colorbank %d = %02x\n", int(offset & 1), data);
    mark_tiles_dirty();
    bank = data;
}

// Address and data don't matter: a write clears all four registers at once.
void taitosj_collision_reg_clear_w(u32, u8) { video.collision_reg = {}; }

void taitosj_videoenable_w(u32, u8 data) {
    if (video.video_enable == data) return;
    error_log_printf("videoenable = %02x\n", data);
    // Only the flips are drawn into the playfields' bitmaps. The enable bits are read at each
    // frame, so switching a layer on or off needs no redraw.
    const bool flips_change = ((video.video_enable ^ data) & 3) != 0;
    video.video_enable = data;
    if (flips_change) mark_tiles_dirty();
}

// --- Palette and start --------------------------------------------------------------------------

// The playfields' colour codes 8-15 show colour 0, the transparent one, for their pen 0.
void taitosj_init_palette(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u16 i = 0; i < 64; ++i) {
        // Codes 0-7 map straight through and serve the sprites; 8-15 are for the playfields. Entry
        // 64 + 16 is 0, for instance, while 64 + 17 stays 17.
        colortable[i] = i;
        colortable[64 + i] = i % 8 == 0 ? 0 : i;
    }
    for (u32 order = 0; order < 32; ++order) {
        u32 mask = 0;
        // Layers come out of the PROM from the top down, and the set of those already placed is
        // part of the next address. For order 2 the first byte is at 32; if it names layer 1, the
        // mask becomes 2 and the next byte is at 34.
        for (int j = 3; j >= 0; --j) {
            const u8 byte = prom.empty() ? 0 : prom[(16 * (order & 15) + mask) % prom.size()];
            // Each byte serves two orders: bits 0-1 for orders 0-15 and bits 2-3 for 16-31.
            // Without a PROM the byte is 0, and each place in the order is the sprites.
            const u8 layer = bit(order, 4) ? (byte >> 2) & 3 : byte & 3;
            draw_order[order][u32(j)] = layer;
            mask |= 1u << layer;
        }
    }
}

bool taitosj_vh_start() {
    start_state("taitosj_video", video, video.characterram, video.videoram2, video.videoram3,
                video.paletteram, video.colorbank, video.video_enable, video.collision_reg);
    ss_register_postload_func(postload);
    // The bitmaps are new and character RAM has not been decoded, so the first frame must build
    // everything.
    mark_all_dirty();
    const int width = Machine->mdesc->screen_width;
    const int height = Machine->mdesc->screen_height;
    for (Bitmap*& layer : layer_bitmaps) layer = tracked_bitmap_create(width, height);
    for (Bitmap*& layer : collision_bitmaps) layer = tracked_bitmap_create(width, height);
    sprite_scratch = tracked_bitmap_create(16, 16);
    for (Bitmap*& scratch : pair_scratch) scratch = tracked_bitmap_create(32, 32);
    const auto made = [](const Bitmap* b) { return b != nullptr; };
    // One bitmap that could not be made fails the start, since the drawing code uses them all
    // without a test.
    return std::ranges::all_of(layer_bitmaps, made) &&
           std::ranges::all_of(collision_bitmaps, made) && sprite_scratch &&
           std::ranges::all_of(pair_scratch, made);
}

// --- The frame ----------------------------------------------------------------------------------

namespace {

void find_sprite_areas() {
    const Rectangle screen{0, Machine->mdesc->screen_width - 1, 0,
                           Machine->mdesc->screen_height - 1};
    for (u32 n = 0; n < sprite_slots; ++n) {
        const u8* const s = sprite_entry(n);
        // A y of 240 or more turns the slot off, and everything after this relies on sprite_on
        // rather than on the slot's bytes.
        sprite_on[n] = sprite_exists(n) && sprite_y(s) < 240;
        if (!sprite_on[n]) continue;
        // Areas are cut at the screen's edge: a sprite at x = 250 covers 250-255, and the part
        // that draw_sprites wraps to the other side is not included.
        Rectangle area{sprite_x(s), sprite_x(s) + 15, sprite_y(s), sprite_y(s) + 15};
        area.min_x = std::max(area.min_x, screen.min_x);
        area.max_x = std::min(area.max_x, screen.max_x);
        area.min_y = std::max(area.min_y, screen.min_y);
        area.max_y = std::min(area.max_y, screen.max_y);
        sprite_areas[n] = area;
    }
}

void draw_playfield(Bitmap* bitmap, int n) {
    // A disabled field leaves its collision bitmap as it was, so sprite_playfield_collision has to
    // test the same enable bit.
    if (!bit(video.video_enable, 4 + n)) return;
    constexpr int f1[] = {3, 1, -1};
    constexpr int f2[] = {8, 10, 12};
    const int s = taitosj_scroll[u32(2 * n)];
    // The scroll moves by groups of eight pixels and a fine part that has its own offset in each
    // field. For field 0 a value of 21 gives coarse 16 and fine (21 + 3) & 7 = 0, so x_scroll is 0
    // - 16 + 8 = -8.
    const int coarse = s & 0xf8;
    const int fine = (s + f1[n]) & 7;
    const int x_scroll = (flip_x() ? fine + coarse : fine - coarse) + f2[n];
    const int y_scroll = taitosj_scroll[u32(2 * n + 1)];
    std::array<int, 32> columns;
    for (u32 i = 0; i < 32; ++i) {
        const int column_scroll = taitosj_colscrolly[32 * u32(n) + i];
        if (flip_y()) {
            columns[31 - i] = column_scroll + y_scroll;
        } else {
            columns[i] = -column_scroll - y_scroll;
        }
    }
    const int rows[] = {x_scroll};
    Bitmap* const layer = layer_bitmaps[u32(n)];
    copybitmap_scroll(bitmap, layer, rows, columns, &Machine->visible_area, DRAW_PEN,
                      Machine->pens[0]);
    // The field is copied again under each sprite that is on, with the same scrolls but without
    // transparency, so no pixel from an earlier frame survives in the area and empty places hold
    // pen 0.
    for (u32 sprite = 0; sprite < sprite_slots; ++sprite) {
        if (!sprite_on[sprite]) continue;
        copybitmap_scroll(collision_bitmaps[u32(n)], layer, rows, columns, &sprite_areas[sprite],
                          DRAW_OPAQUE);
    }
}

void draw_sprites(Bitmap* bitmap) {
    if (!bit(video.video_enable, 7)) return;
    // From the last slot to the first, so that a lower slot lies over a higher one.
    for (u32 n = sprite_slots; n-- > 0;) {
        if (!sprite_on[n]) continue;
        const u8* const s = sprite_entry(n);
        int x = sprite_x(s);
        int y = sprite_y(s);
        bool fx = bit(s[2], 0);
        bool fy = bit(s[2], 1);
        if (flip_x()) {
            x = 238 - x;
            fx = !fx;
        }
        if (flip_y()) {
            y = 242 - y;
            fy = !fy;
        }
        // Colour register 1 gives a pair of codes and the sprite's bit 2 chooses within it: a
        // register of 0x20 gives 4 or 5.
        const u32 color = 2 * ((video.colorbank[1] >> 4) & 3u) + (bit(s[2], 2) ? 1 : 0);
        // What runs off one side shows at the other: 256 to the left, or to the right on a screen
        // flipped in x, where the turned sprite's rest falls.
        for (const int at : {x, flip_x() ? x + 256 : x - 256}) {
            drawgfx(bitmap, sprite_set(s), s[3] & 0x3fu, color, fx, fy, at, y,
                    &Machine->visible_area, DRAW_PEN, 0);
        }
    }
}

// Differences are taken around the 256-pixel circle: 250 against 2 gives 248, which becomes -8, so
// sprites on either side of the wrap count as neighbours.
int signed_byte(int value) { return i8(u8(value)); }

// Whether sprites a and b have a pixel in common, drawn apart in two scratch bitmaps.
bool sprites_touch(const u8* a, const u8* b) {
    const int dx = signed_byte(sprite_x(a) - sprite_x(b));
    const int dy = signed_byte(sprite_y(a) - sprite_y(b));
    if (std::abs(dx) > 15 || std::abs(dy) > 15) return false;
    const u8* const pair[] = {a, b};
    // Both are drawn from one common corner and each takes its own positive distance. With dx = 5,
    // a is drawn at x = 5 and b at 0; with dx = -5 it is the other way round. The largest distance
    // of 15 and 16 pixels of sprite fit into 32.
    for (u32 i = 0; i < 2; ++i) {
        const int sign = i == 0 ? 1 : -1;
        bitmap_fill(pair_scratch[i], 0);
        drawgfx(pair_scratch[i], sprite_set(pair[i]), pair[i][3] & 0x3fu, 0, bit(pair[i][2], 0),
                bit(pair[i][2], 1), std::max(sign * dx, 0), std::max(sign * dy, 0), nullptr,
                DRAW_OPAQUE_RAW);
    }
    // The two squares overlap from the distance up to 15, so only that part is compared. The
    // sprites are drawn with raw pens, and a pen of 0 is no pixel.
    for (int y = std::abs(dy); y < 16; ++y) {
        for (int x = std::abs(dx); x < 16; ++x) {
            if (pair_scratch[0]->get_pixel(x, y) != 0 && pair_scratch[1]->get_pixel(x, y) != 0)
                return true;
        }
    }
    return false;
}

void set_sprite_bit(u32 n) {
    // Slot 9 is bit 1 of register 1. Slots 24-31 would give register 3, which belongs to the
    // playfields, so they go into register 2: slot 24 is its bit 0.
    const u32 reg = std::min(n >> 3, 2u);
    video.collision_reg[reg] |= u8(1 << (n & 7));
}

void sprite_sprite_collisions() {
    for (u32 a = 0; a < sprite_slots; ++a) {
        if (!sprite_on[a]) continue;
        // With b below a, each pair is tested once and no sprite against itself. Both get their
        // bits, and the program can't tell from them which pairs met.
        for (u32 b = 0; b < a; ++b) {
            if (!sprite_on[b]) continue;
            if (!sprites_touch(sprite_entry(a), sprite_entry(b))) continue;
            set_sprite_bit(a);
            set_sprite_bit(b);
        }
    }
}

// Which of the enabled playfields lie under the sprite's own pixels.
u8 sprite_playfield_collision(u32 n) {
    const u8* const s = sprite_entry(n);
    bitmap_fill(sprite_scratch, 0);
    drawgfx(sprite_scratch, sprite_set(s), s[3] & 0x3fu, 0, bit(s[2], 0) != flip_x(),
            bit(s[2], 1) != flip_y(), 0, 0, nullptr, DRAW_OPAQUE_RAW);

    const int last_x = Machine->mdesc->screen_width - 1;
    const int last_y = Machine->mdesc->screen_height - 1;
    Rectangle area = sprite_areas[n];
    // The area grows to 17 pixels where the screen leaves room, and the clamps keep it inside the
    // collision bitmaps.
    const auto widen = [](int& near, int& far, bool flipped, int last) {
        if (flipped) {
            near += 2;
            far += 3;
        } else {
            far += 1;
        }
        near = std::clamp(near, 0, last);
        far = std::clamp(far, 0, last);
    };
    widen(area.min_x, area.max_x, flip_x(), last_x);
    widen(area.min_y, area.max_y, flip_y(), last_y);

    u8 result = 0;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            const int sx = x - area.min_x;
            const int sy = y - area.min_y;
            // The widened area can reach one pixel past the 16 x 16 scratch, so the size must be
            // tested before the pixel is read.
            if (sx >= 16 || sy >= 16 || sprite_scratch->get_pixel(sx, sy) == 0) continue;
            for (int field = 0; field < 3; ++field) {
                // A field already found or switched off is passed over; the latter's collision
                // bitmap may hold an old picture.
                if (bit(result, field) || !bit(video.video_enable, 4 + field)) continue;
                if (collision_bitmaps[u32(field)]->get_pixel(x, y) != Machine->pens[0])
                    result |= u8(1 << field);
            }
            // With all three found, more pixels could add nothing.
            if (result == 7) return result;
        }
    }
    return result;
}

}  // namespace

void taitosj_vh_update(Bitmap* bitmap, const Rectangle*) {
    // The order is fixed: decoding marks the tiles that redraw_layers draws, and the sprite areas
    // must be known before draw_playfield copies the fields under them.
    decode_dirty();
    redraw_layers();
    find_sprite_areas();
    // What shows through all layers is the first colour of field 2's colour code: a code of 3
    // gives colour 24.
    bitmap_fill(bitmap, Machine->pens[8 * (video.colorbank[1] & 7u)], &Machine->visible_area);
    for (const u8 layer : draw_order[taitosj_video_priority[0] & 0x1f]) {
        if (layer == 0) {
            draw_sprites(bitmap);
        } else {
            draw_playfield(bitmap, layer - 1);
        }
    }
    // Collisions come last, since the fields' copies are made while the layers are drawn. They
    // don't depend on the sprites' enable bit, so hidden sprites are still reported.
    sprite_sprite_collisions();
    for (u32 n = 0; n < sprite_slots; ++n) {
        // All sprites share register 3, which therefore says which fields were touched but not by
        // which sprite.
        if (sprite_on[n]) video.collision_reg[3] |= sprite_playfield_collision(n);
    }
}

// --- Graphics -----------------------------------------------------------------------------------

namespace {

// The planes lie 0x4000 bits, or 0x800 bytes, apart, just the length of 256 characters of 8 bytes.
// Offsets run from 7 down to 0 within each row's byte.
constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 3,
                                          .plane_offset = {0x8000, 0x4000, 0},
                                          .x_offset = steps(7, 8, -1),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

// A sprite is four characters in a row: the second lies to the right of the first, and the third
// and fourth below them. Sprite n therefore shares its bytes with characters 4n to 4n + 3.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 64,
                                       .planes = 3,
                                       .plane_offset = {0x8000, 0x4000, 0},
                                       .x_offset = steps(7, 8, -1) + steps(71, 8, -1),
                                       .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
                                       .element_increment = 256};

// Decoded from the graphics ROM at first; every element is decoded again from character RAM
// before the first frame is drawn.
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
};

}  // namespace

// The order of the four sets is relied on throughout: characters at twice the bank's number, and
// its sprites just after them.
const std::span<const GraphicsDecodeEntry> taitosj_graphics = graphics;

}  // namespace vesk
