// Sega's Subroc-3D and Buck Rogers: relatives of Turbo that share its scan-line sprite engine,
// characters and LED controller. Subroc-3D mixes the sprites with a scrolling character layer
// through a priority PROM. Buck Rogers adds a second Z80 that draws a one-bit background bitmap,
// a background colour for each line from ROM, and recordings for its sounds.
#include <cmath>

#include "audio/mixer.h"
#include "audio/pcm/samples.h"
#include "core/regions.h"
#include "devices/ppi8255.h"
#include "drivers/driver.h"
#include "drivers/sega/turbo.h"

namespace vesk {
namespace {

using namespace sega;

// One byte per pixel: 0xe000 is 57344, or 224 lines of 256. The second Z80's write range
// 0x0000-0xdfff covers exactly this many.
constexpr u32 bitmap_bytes = 0xe000;

// Everything here is registered with the save state in subroc3d_start, so a new field has to be
// added there too. Both games share the struct, and each one writes only its own part of it.
struct {
    u8 col = 0, ply = 0, scroll = 0;  // Subroc-3D
    u8 mov = 0, fchg = 0, obch = 0;   // Buck Rogers
    u8 command = 0, status = 0;
    // The last byte written to each sound port. Starting from 0xff means that a bit that is low in
    // the very first write already counts as falling.
    u8 sound_a_prev = 0xff, sound_b_prev = 0xff;
    u8 hit_pitch = 0, ship_pitch = 0;
    std::array<u8, bitmap_bytes> bitmap{};
} board;

MappedRam<u8> position_ram;

// Tables and views set up by the video start of the running game. They follow from the ROMs alone
// and so are not saved. An entry of priority holds the winning slot's shift in bits 2 to 4, and
// bit 5 is set when a sprite is to be shown; both games use this form, but index the table
// differently.
struct {
    std::vector<u8> priority;
    std::span<const u8> prom;
    std::span<const u8> colors;  // Buck Rogers' background colour of each line
} video;

// Serves both machines, so the fields of both are registered whichever game runs.
void subroc3d_start() {
    start_state("subroc3d", board, board.col, board.ply, board.scroll, board.mov, board.fchg,
                board.obch, board.command, board.status, board.sound_a_prev, board.sound_b_prev,
                board.hit_pitch, board.ship_pitch, board.bitmap);
    turbo_leds_start();
}

// Reads through video.prom, so a video start has to set that span before it builds anything with
// this function.
u8 prom(u32 offset) { return wrapped(video.prom, offset); }

// --- Subroc-3D ----------------------------------------------------------------------------------

void subroc3d_col_w(u32, u8 data) { board.col = data & 15; }
// Picks one of sixteen blocks of 32 pens for the whole picture; see the end of the pixel loop in
// subroc3d_render.
void subroc3d_ply_w(u32, u8 data) { board.ply = data & 15; }

void subroc3d_outputs_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board_led_set(0, bit(data, 2));
    // The scroll is counted in characters, so the layer is either in place or shifted by 3 x 8 =
    // 24 pixels.
    board.scroll = bit(data, 4) ? 3 : 0;
}

constexpr Ppi8255Interface subroc3d_ppi{
    .count = 2,  // the second chip's outputs lead nowhere
    .port_a_write = {subroc3d_col_w},
    .port_b_write = {subroc3d_outputs_w},
    .port_c_write = {subroc3d_ply_w},
};

void machine_init_subroc3d() {
    ppi8255_config(subroc3d_ppi);
    turbo_leds_reset();
}

// The PROM gives pens 0 to 511. The two after them, black and red, belong to the score digits,
// whose graphics entry starts at colour 512.
void palette_init_subroc3d(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 512 && i < prom.size(); ++i)
        palette_set_color(i, color_from_BBGGGRRR(prom[i]));
    palette_set_color(512, Rgb{0, 0, 0});
    palette_set_color(513, Rgb{255, 0, 0});
}

constexpr SpritePens subroc3d_pens = [] {
    SpritePens pens{.shift = 4, .offset_mask = 0xffff, .subroc_form = true};
    // Pens 3 and 15 are end markers. Pen 12 keeps its value but, like pen 0, gets no priority bit.
    for (u32 p = 0; p < 16; ++p) {
        pens.value[p] = p == 3 || p == 15 ? end_marker : p;
        pens.priority[p] = p == 0 || p == 3 || p == 12 || p == 15 ? 0 : 1;
    }
    return pens;
}();

bool video_start_subroc3d() {
    if (!turbo_sprites.start(subroc3d_pens)) return false;
    // This has to come before the loop below, which reads the PROM through prom().
    video.prom = {region_base(REGION_TYPE_PROMS), region_length(REGION_TYPE_PROMS)};
    // For each colour register and set of slots: the winning slot's shift, and bit 5 when a
    // sprite shows.
    video.priority.assign(4096, 0);
    // The low byte of the index is the set of slots, looked up inverted, and the bits above it are
    // the colour register. Register bit 1 picks the PROM page and bit 0 the half of the byte. For
    // 0x2fe the address is 0x500 + 0x100 + 0x01 = 0x601 and the low half counts. A half of 0xa
    // becomes 0x28: bit 5 is set and the shift is 8, which is slot 2.
    for (u32 i = 0; i < 4096; ++i) {
        const u8 byte = prom(0x500 + (bit(i, 9) * 256 | (~i & 0xff)));
        video.priority[i] = u8((bit(i, 8) ? byte >> 4 : byte & 15) * 4);
    }
    return true;
}

// Builds each line from sprites and characters as pen numbers, then copies it out y_offset rows
// lower. The sprite engine needs prepare once per picture before any draw_line.
void subroc3d_render(Bitmap* bitmap, const Rectangle* clip, int y_offset) {
    turbo_sprites.prepare(std::span(spriteram, spriteram_size), position_ram.span());
    LineBuffer line;
    std::array<u16, 256> pens{};
    for (int y = 0; y < 224; ++y) {
        // Cleared for each line, or the sprites of the line above would still be there.
        line = {};
        turbo_sprites.draw_line(line, y, 0xff, 0);
        for (int x0 = 0; x0 < 256; x0 += 8) {
            // The scroll wraps within the row of 32 characters. With a scroll of 3, x0 = 0 shows
            // column 3 and x0 = 232 shows (29 + 3) % 32 = column 0.
            const u32 cell = u32((y / 8) * 32 + (x0 / 8 + board.scroll) % 32);
            const u8 code = videoram[cell % videoram_size];
            const u16 row = turbo_sprites.char_row(code, y & 7);
            for (int x = x0; x < x0 + 8; ++x) {
                // The code's upper six bits choose a group of four PROM entries, and the
                // character's pixel chooses one within it.
                const u8 f = prom(0x200 + ((code & 0xfcu) | char_pixel(row, x - x0)));
                // Sprites are considered where the character's pen is 0, or anywhere in a
                // character whose code has bit 7 set. Elsewhere q is 0 and the character hides
                // them.
                const u8 q = (f & 15) == 0 || bit(code, 7)
                                 ? video.priority[(board.col & 15u) * 256 + line.priority[x]]
                                 : 0;
                // The pixels of the eight slots are packed four bits each, so the shift in q
                // brings the winner's pen to the bottom.
                const u32 pen = bit(q, 5) ? u32(line.pixels[x] >> (q & 0x1c)) & 15 : f & 15u;
                // Each block of 32 pens has the characters in its lower half and the sprites in
                // its upper half. With ply at 2, sprite pen 5 becomes 2 * 32 + (5 | 16) = 85. The
                // highest result is 15 * 32 + 31 = 511, just below the digits' pens.
                pens[x] = u16((board.ply & 15u) * 32 + (pen | (q & 0x20u) >> 1));
            }
        }
        const int row_y = y + y_offset;
        // The row copy takes no clip rectangle, so rows outside the clip are left out here.
        if (row_y >= clip->min_y && row_y <= clip->max_y) {
            bitmap_draw_row16(bitmap, 0, row_y, pens, Machine->pens);
        }
    }
}

// The score digits stand on their heads above the sonar screen.
void subroc3d_draw_leds(Bitmap* bitmap, const Rectangle* clip) {
    // The panel reaches row 16, which is also the first row of the picture, so it has to be drawn
    // after it.
    const Rectangle panel = clip->intersect({clip->min_x, clip->max_x, clip->min_y, 16});
    if (panel.empty()) return;
    bitmap_fill(bitmap, Machine->pens[512], &panel);
    const u8* digits = turbo_leds.digits;
    const GraphicsElement* const numbers = Machine->gfx[0];
    for (int i = 0; i < 6; ++i) {
        // The exclusive or swaps the two digits of each pair: from x = 232 leftwards come digits
        // 4, 5, 2, 3, 0 and 1. The game's record flips the screen left to right, so the digit at
        // the greatest x appears leftmost.
        drawgfx(bitmap, numbers, digits[(5 - i) ^ 1], 0, false, true, 232 - 8 * i, 4, &panel,
                DRAW_OPAQUE, 0);
    }
    for (int g = 0; g < 3; ++g) {
        for (int n = 0; n < 6; ++n) {
            // Three groups of six follow, from digits 6 to 11, 12 to 17 and 18 to 23. A group is
            // seven cells apart from the next, which leaves one cell blank: the first covers x =
            // 152 down to 112 and the second starts at 96.
            drawgfx(bitmap, numbers, digits[(6 * g + 11 - n) ^ 1], 0, false, true,
                    240 - 8 * (7 * g + 11 + n), 4, &panel, DRAW_OPAQUE, 0);
        }
    }
}

void video_update_subroc3d(Bitmap* bitmap, const Rectangle* clip) {
    subroc3d_render(bitmap, clip, 16);
    subroc3d_draw_leds(bitmap, clip);
}

// --- Buck Rogers --------------------------------------------------------------------------------

// The second Z80 takes each command with an interrupt; bit 7 of the status says it has read it.
void buckrog_command_w(u32, u8 data) {
    // Bit 7 falls before the interrupt is raised, so the main program sees the command as pending
    // until the second Z80 reads it. There is no queue: another write before that read replaces
    // the command.
    board.status &= 0x7f;
    board.command = data;
    cpu_set_irq_line(1, 0, LINE_HOLD);
}

// Reading has a side effect: it sets bit 7 of the status, which the main program reads through
// port C of the first PPI.
u8 buckrog_cpu2_command_r(u32) {
    board.status |= 0x80;
    return board.command;
}

u8 buckrog_status_r(u32) { return board.status; }
void buckrog_mov_w(u32, u8 data) { board.mov = data & 0x1f; }
void buckrog_fchg_w(u32, u8 data) { board.fchg = data & 7; }

void buckrog_outputs_w(u32, u8 data) {
    // These three bits select one of eight sets of 128 sprite pens in buckrog_render.
    board.obch = data & 7;
    coin_counter_update(0, bit(data, 4));
    coin_counter_update(1, bit(data, 5));
    board_led_set(0, bit(data, 6));
}

// The offset is 256 * y + x, one pixel for each address, and only bit 0 of the data counts.
void buckrog_bitmap_w(u32 offset, u8 data) { wrapped(board.bitmap, offset) = data & 1; }

// The switches reach the program rearranged: four bits of each bank in each port.
u8 gather(u8 a, u8 b, std::array<int, 4> places) {
    // The low half of the result comes from a and the high half from b, in the order of places.
    // With places 0, 3, 4 and 6, bit 3 of a lands in bit 1 and bit 6 of b in bit 7, so a = 0x08
    // and b = 0x40 give 0x82.
    u8 value = 0;
    for (int n = 0; n < 4; ++n) {
        value |= u8(bit(a, places[n]) << n | bit(b, places[n]) << (n + 4));
    }
    return value;
}

u8 buckrog_port_2_r(u32) {
    return gather(u8(input_port_read(2)), u8(input_port_read(3)), {0, 3, 4, 6});
}
u8 buckrog_port_3_r(u32) {
    // These places and those of buckrog_port_2_r together cover bits 0 to 7 once each, so the
    // program can put both banks together again from the two ports.
    return gather(u8(input_port_read(2)), u8(input_port_read(3)), {1, 2, 5, 7});
}

constexpr int ship_channel = 0;
constexpr int hit_channel = 1;

// Only a channel that is playing is changed. A pitch stored while its sound is silent would
// therefore be lost, which is why this is called after a pitch changes and again after a sound
// starts.
void refresh_pitches() {
    if (sample_playing(ship_channel)) {
        sample_set_freq(ship_channel,
                        int(std::lround(44100 + 44100 * board.ship_pitch * 0.00997506234413965)));
    }
    if (sample_playing(hit_channel)) {
        // One step of the hit's pitch adds 8400 Hz, so the range is 44100 for 0 to 102900 for 7.
        // The ship's steps above are much finer, about 440 Hz each, up to 50699 for 15.
        sample_set_freq(hit_channel,
                        int(std::lround(44100 + 44100 * board.hit_pitch * 0.19047619047619047)));
    }
}

// Each sound starts as its bit falls.
bool fell(u8 previous, u8 data, int n) { return bit(previous, n) && !bit(data, n); }

void buckrog_sound_a_w(u32, u8 data) {
    const u8 previous = board.sound_a_prev;
    // Stored on every write, since the next write is compared with it.
    board.sound_a_prev = data;
    // The low bits are a pitch only at the moment bit 4 or 5 falls. Going from 0x3f to 0x2d drops
    // bit 4 and leaves bit 5 high, so the hit's pitch becomes 5 and the ship's stays as it was.
    if (fell(previous, data, 4)) {
        board.hit_pitch = data & 7;
        refresh_pitches();
    }
    if (fell(previous, data, 5)) {
        board.ship_pitch = data & 15;
        refresh_pitches();
    }
    // The four alarms, samples 0 to 3, share channel 5 across both sound ports, so they do not
    // sound together.
    if (fell(previous, data, 6)) sample_start(5, 0, false);
    if (fell(previous, data, 7)) sample_start(5, 1, false);
}

void buckrog_sound_b_w(u32, u8 data) {
    const u8 previous = board.sound_b_prev;
    board.sound_b_prev = data;
    if (fell(previous, data, 0)) sample_start(5, 2, false);
    if (fell(previous, data, 1)) sample_start(5, 3, false);
    if (fell(previous, data, 2)) sample_start(2, 5, false);
    if (fell(previous, data, 3)) sample_start(3, 4, false);
    if (fell(previous, data, 4)) {
        sample_start(hit_channel, 7, false);
        refresh_pitches();
    }
    if (fell(previous, data, 5)) sample_start(4, 6, false);
    // Unlike the bits above, bit 6 works by its level: the ship's sound loops while it is set. The
    // check for a playing channel keeps each further write with the bit set from starting the loop
    // again.
    if (bit(data, 6)) {
        if (!sample_playing(ship_channel)) {
            sample_start(ship_channel, 8, true);
            refresh_pitches();
        }
    } else if (sample_playing(ship_channel)) {
        sample_stop(ship_channel);
    }
    mixer_set_sound_enable(bit(data, 7));
}

// The first entry of each list belongs to the first chip and the second to the second. The first
// chip carries the commands, their status and two picture registers; the second carries the
// sounds, the lamps and the sprite colours.
constexpr Ppi8255Interface buckrog_ppi{
    .count = 2,
    .port_c_read = {buckrog_status_r},
    .port_a_write = {buckrog_command_w, buckrog_sound_a_w},
    .port_b_write = {buckrog_mov_w, buckrog_sound_b_w},
    .port_c_write = {buckrog_fchg_w, buckrog_outputs_w},
};

void machine_init_buckrog() {
    ppi8255_config(buckrog_ppi);
    turbo_leds_reset();
    // Bit 7 set means that no command is waiting, the same state as after the second Z80 has read
    // one.
    board.status = 0x80;
    board.command = 0;
}

// Adds the weights of the set bits, the first weight going with bit number first. With weights 34,
// 68 and 137, the bits 101 give 34 + 137 = 171.
u8 gun(u32 value, int first, std::initializer_list<u8> weights) {
    u32 sum = 0;
    int n = first;
    for (const u8 weight : weights) sum += bit(value, n++) * weight;
    return u8(std::min<u32>(sum, 255));
}

// Builds four blocks that buckrog_render and the digits address by fixed numbers: sprites from 0,
// characters from 1024, the background from 1536, and the digits' black and red at 1792 and 1793.
void palette_init_buckrog(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 1024 && i < prom.size(); ++i) {
        const u8 v = prom[i];
        palette_set_color(i, gun(v, 0, {34, 68, 137}), gun(v, 3, {34, 68, 137}),
                          gun(v, 6, {68, 137}));
    }
    for (u32 i = 0; i < 512 && 1024 + i < prom.size(); ++i) {
        const u8 v = prom[1024 + i];
        palette_set_color(1024 + i, gun(v, 0, {102, 137}), gun(v, 2, {102, 137}),
                          gun(v, 4, {68, 137}));
    }
    // These colours come from no PROM: the index is itself the colour, with red in bit 0, green in
    // bits 1 to 3 and blue in bits 4 to 7. A background byte from ROM can so be used directly as a
    // pen. Index 255 gives 137, 239, 255.
    for (u32 i = 0; i < 256; ++i) {
        palette_set_color(1536 + i, gun(i, 0, {137}), gun(i, 1, {34, 68, 137}),
                          gun(i, 4, {16, 34, 68, 137}));
    }
    palette_set_color(1792, Rgb{0, 0, 0});
    palette_set_color(1793, Rgb{255, 0, 0});
}

constexpr SpritePens buckrog_pens = [] {
    SpritePens pens{.shift = 4, .offset_mask = 0xffff, .subroc_form = true};
    for (u32 p = 0; p < 16; ++p) {
        // Only pen 15 is an end marker here; pens 3 and 12 are ordinary colours, unlike in
        // Subroc-3D.
        pens.value[p] = p == 15 ? end_marker : p;
        pens.priority[p] = p == 0 || p == 15 ? 0 : 1;
    }
    return pens;
}();

bool video_start_buckrog() {
    if (!turbo_sprites.start(buckrog_pens)) return false;
    video.prom = {region_base(REGION_TYPE_PROMS), region_length(REGION_TYPE_PROMS)};
    video.colors = {region_base(REGION_TYPE_GFX3), region_length(REGION_TYPE_GFX3)};
    // The lowest slot with a sprite wins.
    video.priority.assign(256, 0);
    // Entry 0 stays 0, meaning no sprite, so the loop starts at 1. For slots 2 and 3 the index is
    // 0x0c, whose lowest set bit is 2: 4 * (8 + 2) = 0x28, with bit 5 set and a shift of 8.
    for (u32 i = 1; i < 256; ++i) video.priority[i] = u8(4 * (8 + std::countr_zero(i)));
    return true;
}

void buckrog_render(Bitmap* bitmap, const Rectangle* clip, int x_offset) {
    turbo_sprites.prepare(std::span(spriteram, spriteram_size), position_ram.span());
    LineBuffer line;
    std::array<u16, 256> pens{};
    for (int y = 0; y < 224; ++y) {
        // The register picks one of 32 pages of 256 bytes, and the line number picks the byte
        // within it.
        const u8 background = wrapped(video.colors, (board.mov & 0x1fu) * 256 + u32(y));
        line = {};
        turbo_sprites.draw_line(line, y, 0xff, 0);
        for (int x0 = 0; x0 < 256; x0 += 8) {
            const u8 code = videoram[u32((y / 8) * 32 + x0 / 8) % videoram_size];
            const u16 row = turbo_sprites.char_row(code, y & 7);
            // The code's upper five bits go to bits 2 to 6, above the character's pixel, and the
            // low two bits of fchg to bits 7 and 8. The index so stays within the 512 character
            // pens.
            const u32 base = ((code >> 1) & 0x7cu) | (board.fchg & 3u) << 7;
            for (int x = x0; x < x0 + 8; ++x) {
                const u32 index = char_pixel(row, x - x0) | base;
                const u8 f = prom(0x400 + index);
                // The character's own pen is the default, and the tests below replace it only
                // where the PROM byte allows. Bits 6 and 7 of that byte are not used by the
                // character colours.
                u32 pen = index | 0x400;
                // With bit 7 clear the character covers everything. With it set a sprite comes
                // first, then, if bit 6 is set too, the background, and otherwise the character
                // after all.
                if (bit(f, 7)) {
                    const u8 q = video.priority[line.priority[x]];
                    if (bit(q, 5)) {
                        // Each slot has its own 16 pens within the set of 128 chosen by obch. With
                        // q = 0x28, obch = 1 and pixel 5 the pen is 32 + 128 + 5 = 165.
                        pen = (q & 0x1cu) * 4 | (board.obch & 7u) << 7 |
                              (u32(line.pixels[x] >> (q & 0x1c)) & 15);
                    } else if (bit(f, 6)) {
                        // A lit bitmap pixel takes the last background pen, and an unlit one the
                        // colour of the line.
                        pen = board.bitmap[u32(y) * 256 + u32(x)] ? 0x6ff : 0x600u | background;
                    }
                }
                pens[x] = u16(pen);
            }
        }
        if (y >= clip->min_y && y <= clip->max_y) {
            bitmap_draw_row16(bitmap, x_offset, y, pens, Machine->pens);
        }
    }
}

// The digits stand in a column left of the playfield.
void buckrog_draw_leds(Bitmap* bitmap, const Rectangle* clip) {
    // Column 56 is also the first column of the playfield, so the panel has to be drawn after it.
    const Rectangle panel = clip->intersect({clip->min_x, 56, clip->min_y, clip->max_y});
    if (panel.empty()) return;
    bitmap_fill(bitmap, Machine->pens[1792], &panel);
    const u8* digits = turbo_leds.digits;
    const GraphicsElement* const numbers = Machine->gfx[0];
    for (int g = 0; g < 5; ++g) {
        for (int k = 0; k < 5; ++k) {
            // Five rows of five digits, 16 lines apart, with the highest index at the left: digits
            // 9 to 5 at y = 32, down to 29 to 25 at y = 96. Digits 4 to 0 stand apart from them at
            // y = 160.
            drawgfx(bitmap, numbers, digits[5 * g + 9 - k], 0, false, false, 8 + 8 * k, 32 + 16 * g,
                    &panel, DRAW_OPAQUE, 0);
        }
    }
    for (int k = 0; k < 5; ++k) {
        drawgfx(bitmap, numbers, digits[4 - k], 0, false, false, 8 + 8 * k, 160, &panel,
                DRAW_OPAQUE, 0);
    }
}

void video_update_buckrog(Bitmap* bitmap, const Rectangle* clip) {
    buckrog_render(bitmap, clip, 56);
    buckrog_draw_leds(bitmap, clip);
}

// The first entry names the set and is not a recording, so sample 0 is alarm0.wav and sample 8,
// the ship's loop, is shipsnd1.wav.
constexpr const char* buckrog_sample_names[] = {
    "*buckrog", "alarm0.wav",  "alarm1.wav", "alarm2.wav",   "alarm3.wav",   "exp.wav",
    "fire.wav", "rebound.wav", "hit.wav",    "shipsnd1.wav", "shipsnd2.wav", "shipsnd3.wav",
};

// Six channels, since the sound ports use channels 0 to 5.
constexpr SamplesInterface buckrog_samples{6, 25, buckrog_sample_names};

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> subroc3d_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,       HANDLER_ROM},
    {0xa000, 0xa3ff, HANDLER_RAM,       {HANDLER_RAM, &position_ram}},
    {0xa400, 0xa7ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa800, 0xa800, in_port_0_r,       {}},
    {0xa801, 0xa801, in_port_1_r,       {}},
    {0xa802, 0xa802, in_port_2_r,       {}},
    {0xa803, 0xa803, in_port_3_r,       {}},
    {0xb000, 0xb7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xe7ff, HANDLER_RAM,       {HANDLER_RAM, &videoram, &videoram_size}},
    {0xe800, 0xe803, ppi8255_chip0_r,   ppi8255_chip0_w},
    {0xf000, 0xf003, ppi8255_chip1_r,   ppi8255_chip1_w},
    {0xf800, 0xf801, {},                turbo_8279_w},
};

// The background bitmap is not in this map: the main program can change it only by sending
// commands to the second Z80.
constexpr MapRow<u8> buckrog_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,       {HANDLER_RAM, &videoram, &videoram_size}},
    {0xc800, 0xc803, ppi8255_chip0_r,   ppi8255_chip0_w},
    {0xd000, 0xd003, ppi8255_chip1_r,   ppi8255_chip1_w},
    {0xd800, 0xd801, {},                turbo_8279_w},
    {0xe000, 0xe1ff, HANDLER_RAM,       {HANDLER_RAM, &position_ram}},
    {0xe400, 0xe4ff, {},                {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe800, 0xe800, in_port_0_r,       {}},
    {0xe801, 0xe801, in_port_1_r,       {}},
    {0xe802, 0xe802, buckrog_port_2_r,  {}},
    {0xe803, 0xe803, buckrog_port_3_r,  {}},
    {0xf800, 0xffff, HANDLER_RAM,       HANDLER_RAM},
};

// ROM and bitmap overlap: a read below 0x1000 gives program bytes, while a write there sets a
// pixel, so pixels cannot be read back. Writing 1 to 0x0a14 lights x = 20, y = 10.
constexpr MapRow<u8> buckrog_cpu2_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,       {}},
    {0x0000, 0xdfff, {},                buckrog_bitmap_w},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
};

constexpr MapRow<u8> buckrog_cpu2_ports[] = {
    {0x00, 0x00, buckrog_cpu2_command_r, {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsLayout subroc3d_numlayout{.width = 8,
                                            .height = 10,
                                            .total = 16,
                                            .planes = 1,
                                            .plane_offset = {0},
                                            .x_offset = steps(0, 8),
                                            .y_offset = steps(0, 10, 8),
                                            .element_increment = 80};

// The digits have one plane, so their background is pen 512 and their segments pen 513, the two
// that palette_init_subroc3d adds.
constexpr GraphicsDecodeEntry subroc3d_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX4, 0, &subroc3d_numlayout, 512, 1},
};

constexpr GraphicsDecodeEntry buckrog_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX4, 0, &subroc3d_numlayout, 1792, 1},
};

void construct_subroc3d(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 5'000'000)->memory(subroc3d_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = subroc3d_start;
    md.machine_reset_fn = machine_init_subroc3d;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END | video_aspect(56, 45);
    // The visible height of 240 is 16 rows for the digits and 224 for the picture.
    mdesc_set_screen(md, 256, 272, {0, 239, 0, 239});
    md.gfx_decode_list = subroc3d_gfxdecodeinfo;
    mdesc_set_palette(md, 514, 0, palette_init_subroc3d);
    mdesc_set_video(md, video_start_subroc3d, video_update_subroc3d);
}

void construct_buckrog(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 5'000'000)->memory(buckrog_map).vblank_irq(gen_irq0_hold);
    // No vblank interrupt here: this processor is interrupted only by buckrog_command_w.
    mdesc_add_cpu(md, "", CPU_Z80, 5'000'000)->memory(buckrog_cpu2_map).ports(buckrog_cpu2_ports);
    md.machine_start_fn = subroc3d_start;
    md.machine_reset_fn = machine_init_buckrog;
    mdesc_set_timing(md, 60, 2500);
    // The two processors wait on each other through the command and its status bit, so they have
    // to take turns several times within a frame.
    md.slices_per_frame = 10;
    md.video_flags = video_aspect(13, 8);
    // The width is 56 columns for the digits and 256 for the playfield, which matches the offset
    // in video_update_buckrog.
    mdesc_set_screen(md, 312, 256, {0, 311, 0, 223});
    md.gfx_decode_list = buckrog_gfxdecodeinfo;
    mdesc_set_palette(md, 1794, 0, palette_init_buckrog);
    mdesc_set_video(md, video_start_buckrog, video_update_buckrog);
    mdesc_add_sound(md, "samples", buckrog_samples);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr DipSetting subroc3d_coinage[] = {
    {7, "5 Coins/1 Credit"},
    {6, "4 Coins/1 Credit"},
    {5, "3 Coins/1 Credit"},
    {4, "2 Coins/1 Credit"},
    {0, "1 Coin/1 Credit", is_default},
    {1, "1 Coin/2 Credits"},
    {2, "1 Coin/3 Credits"},
    {3, "1 Coin/6 Credits"},
};

constexpr auto system_port = port(
    joystick_8way(1, {.left = 0x01, .right = 0x02}), active_low(0x04, IPT_BUTTON1),
    active_low(0x08, IPT_START1), service_mode(0x10), active_low(0x20, IPT_SERVICE1),
    active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1));

constexpr auto coinage = join(dip_field(0x07, "Coin A", subroc3d_coinage),
                              dip_field(0x38, "Coin B", subroc3d_coinage));

constexpr auto subroc3d_ports = join(
    port(joystick_8way(1, {.up = 0x08, .down = 0x04}), active_low(0xf3, IPT_UNUSED)),
    system_port,
    port(coinage, dip(0xc0, "Ships", {{0x00, "2"}, {0x40, "3", is_default}, {0x80, "4"},
                                      {0xc0, "5"}})),
    port(dip(0x03, "Extra Ship", {{0x00, "20000"}, {0x01, "40000"}, {0x02, "60000"},
                                  {0x03, "80000", is_default}}),
         dip(0x04, "Initial Input", {{0x00, "Disable"}, {0x04, "Enable", is_default}}),
         dip(0x08, "Difficulty", {{0x00, "Difficult"}, {0x08, "Normal", is_default}}),
         dip(0x10, "Play", {{0x00, "Free"}, {0x10, "Normal", is_default}}),
         dip(0x20, "Motion", {{0x00, "Stop"}, {0x20, "Normal", is_default}}),
         dip(0x40, "Screen", {{0x00, "Mono", is_default}, {0x40, "Stereo"}}),
         dip(0x80, "Game", {{0x00, "Endless"}, {0x80, "Normal", is_default}})));

// The last two ports are laid out by switch bank, not as the program reads them. Bit 0 of Coin A
// arrives in bit 0 of buckrog_port_2_r, but its bits 1 and 2 in bits 0 and 1 of buckrog_port_3_r.
constexpr auto buckrog_ports = join(
    port(active_low(0x07, IPT_UNUSED), active_low(0x08, IPT_START2),
         active_low(0x10, IPT_BUTTON3), active_low(0x20, IPT_BUTTON2),
         joystick_8way(1, {.up = 0x80, .down = 0x40})),
    system_port,
    port(coinage, active_low(0xc0, IPT_UNUSED)),
    port(dip(0x01, "Collisions", {{0x01, "Off"}, {0x00, "On", is_default}}),
         dip(0x02, "Accel by", {{0x00, "Pedal"}, {0x02, "Button", is_default}}),
         dip(0x04, "Best 5 Scores", {{0x04, "Off"}, {0x00, "On", is_default}}),
         dip(0x08, "Score Display", {{0x00, "Off", is_default}, {0x08, "On"}}),
         dip(0x10, "Difficulty", {{0x00, "Difficult"}, {0x10, "Normal", is_default}}),
         dip(0x60, "Extra Ships", {{0x00, "3", is_default}, {0x20, "4"}, {0x40, "5"},
                                   {0x60, "6"}}),
         dip(0x80, "Cabinet", {{0x00, "Upright", is_default}, {0x80, "Cockpit"}})));
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto turbo_family_graphics =
    join(unnamed_image(REGION_TYPE_GFX1, 0x8000), unnamed_image(REGION_TYPE_GFX2, 0x1000),
         rom_region(REGION_TYPE_GFX4, 0x200), unnamed_image(REGION_TYPE_PROMS, 0x800));

constexpr auto subroc3d_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x6000), turbo_family_graphics);

// What both Buck Rogers sets have in common; they differ only in the main program joined in front
// of it.
constexpr auto buckrog_board = join(rom_region(REGION_TYPE_CPU2, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x1000),
                                    turbo_family_graphics, unnamed_image(REGION_TYPE_GFX3, 0x2000));

// The encrypted set's program, decrypted.
constexpr auto buckrog_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                   rom_load("cpu1-plain.bin", 0, 0x8000), buckrog_board);

constexpr auto buckrogn_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000), buckrog_board);

constexpr GameRecord subroc3d{"subroc3d",
                              "",
                              "1982",
                              "Subroc3D",
                              "Sega",
                              construct_subroc3d,
                              subroc3d_ports,
                              subroc3d_roms,
                              ORIENT_FLIP_X | GAMEFLAG_NO_SOUND,
                              init_turbo};
constexpr GameRecord buckrog{"buckrog",     "",
                             "1982",        "Buck Rogers: Planet of Zoom",
                             "Sega",        construct_buckrog,
                             buckrog_ports, buckrog_roms,
                             ORIENT_ROT0,   init_turbo};

constexpr GameRecord games[] = {
    subroc3d,
    buckrog,
    clone_of(buckrog, "buckrogn", "Buck Rogers: Planet of Zoom (not encrypted)",
             {.rom_list = buckrogn_roms}),
};

}  // namespace

extern const GameTable subroc3d_games{games};

}  // namespace vesk
