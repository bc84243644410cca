// Exidy's 6502 raster board of 1979-1983: a 32 x 32 grid of 8 x 8 characters whose patterns the
// program writes into RAM, and two 16 x 16 one-colour sprites whose places it writes to latches.
// Once a frame sprite 1 is laid over the background and sprite 2; every pixel where they meet
// interrupts the CPU as the beam reaches it. Side Track, Targ and Spectar make their sound from
// two latches (a tone, samples and a one-bit DAC); the later games carry the sound board of
// exidy_audio.cpp, Mouse Trap a Z80 voice board besides, and Fax banks of question ROM.
#include "audio/pcm/dac.h"
#include "audio/pcm/samples.h"
#include "audio/speech/hc55516.h"
#include "audio/stream.h"
#include "core/scheduler.h"
#include "devices/pia6821.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"
#include "drivers/exidy/exidy_audio.h"
#include "video/bitmap.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr int main_clock = 705'562;
constexpr int sound_clock = 894'886;
// Two 16 x 16 sprites can meet in up to 256 pixels, so this is a real limit: hits beyond the first
// 128 are dropped. It also keeps the count within the byte that holds it.
constexpr size_t max_hits = 128;  // collision interrupts in one frame

// Under latches the colours begin black and wait for the program to write them; the other three
// choose a fixed table in palette_init_exidy.
enum class Palette { latches, sidetrac, targ, spectar };

// Latches written by the CPU, and the list of collisions that video_eof_exidy fills and the timer
// then works through. video_start_exidy names the fields for the saved state, so a new one has to
// be added there.
struct {
    // These are raw latch values that count from the far edge: a sprite is drawn at 232 - x and
    // 240 - y.
    u8 sprite1_x = 0, sprite1_y = 0, sprite2_x = 0, sprite2_y = 0;
    // In sprite_number the low four bits belong to sprite 1 and the high four to sprite 2. In
    // sprite_enable, sprite 1 is off only while bit 7 is set and bit 4 clear, and bit 6 set turns
    // sprite 2 off.
    u8 sprite_number = 0, sprite_enable = 0;
    // Index 0 is blue, 1 green and 2 red, each with one bit for each of the eight colours.
    std::array<u8, 3> color_latch{};
    // What the program reads at 0x5103. It is put together when an interrupt is raised, not when
    // it is read, so the read tells the cause of the latest interrupt.
    u8 int_condition = 0;
    // Tells video_eof_exidy whether this frame was drawn, and so whether generic_bitmap is up to
    // date.
    u8 update_complete = 0;
    u8 fax_bank = 0;
    // The collisions of the last frame, in the order the beam meets them.
    std::array<double, max_hits> hit_time{};
    std::array<u8, max_hits> hit_bits{};
    // Entries from next_hit up to hits are still to come; the two are equal when nothing is
    // pending.
    u8 hits = 0, next_hit = 0;
} board;

// Set by the game's init.
struct {
    // Bit 4 stands for sprite 1 meeting sprite 2, bit 2 for sprite 1 meeting the background. A
    // mask of 0 switches the collision work off.
    u8 collision_mask = 0;
    // The collision bits that read as 0 on a hit and 1 at rest.
    u8 collision_invert = 0;
    Palette palette = Palette::latches;
    bool two_bit = false;
    // Chooses how the tone latch is understood: Targ steps through targ_tones, the others write a
    // pitch byte.
    bool targ = false;
    u8 initial_enable = 0;  // the latch sound's games start with sprite 1 on
    bool banked = false;    // Fax's question ROMs
} game;

// The memory map sets where this lies: 0x4800 for one plane, 0x6000 for two.
MappedRam<u8> characterram;
std::array<u8, 256> character_dirty{};  // 1 changed, 2 decoded in this pass
// Sprite 1 and, beside it, the part of sprite 2 that falls on the same 16 x 16 square, drawn off
// screen so that their pixels can be compared.
Bitmap* sprite1_scratch = nullptr;
Bitmap* sprite2_scratch = nullptr;
Timer* collision_timer = nullptr;

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout one_bit_characters{.width = 8,
                                            .height = 8,
                                            .total = 256,
                                            .planes = 1,
                                            .plane_offset = {0},
                                            .x_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                            .y_offset = {0, 8, 16, 24, 32, 40, 48, 56},
                                            .element_increment = 64};

// The second plane starts 16384 bits, or 0x800 bytes, after the first: character RAM holds one
// plane at 0x6000-0x67ff and the other at 0x6800-0x6fff.
constexpr GraphicsLayout two_bit_characters{.width = 8,
                                            .height = 8,
                                            .total = 256,
                                            .planes = 2,
                                            .plane_offset = {0, 16384},
                                            .x_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                            .y_offset = {0, 8, 16, 24, 32, 40, 48, 56},
                                            .element_increment = 64};

// The number of sprites follows the ROM's size at 32 bytes each: 0x200 bytes give 16 and 0x800
// give 64.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 1),
    .planes = 1,
    .plane_offset = {0},
    .x_offset = {0, 1, 2, 3, 4, 5, 6, 7, 128, 129, 130, 131, 132, 133, 134, 135},
    .y_offset = {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120},
    .element_increment = 256};

// Four character sets of two colours take entries 0 to 7 of the colour table, so the sprites start
// at 8. The one-bit table must keep to that layout.
constexpr GraphicsDecodeEntry one_bit_graphics[] = {
    {REGION_TYPE_CPU1, 0x4800, &one_bit_characters, 0, 4},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 8, 2},
};

// With four colours in a set the characters take 16 entries, and the sprites move up to 16.
constexpr GraphicsDecodeEntry two_bit_graphics[] = {
    {REGION_TYPE_CPU1, 0x6000, &two_bit_characters, 0, 4},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 16, 2},
};

using Rgb3 = std::array<u32, 8>;
// The fixed colours are 0xRRGGBB, in the order of the eight colours that the latches would
// otherwise set.
constexpr Rgb3 sidetrac_colors = {0x000000, 0x000000, 0x00ff00, 0xffffff,
                                  0xffffff, 0xff00ff, 0xffff00, 0xffffff};
constexpr Rgb3 targ_colors = {0x0000ff, 0x00ffff, 0xffff00, 0xffffff,
                              0xff0000, 0x00ffff, 0xffffff, 0x00ff00};
constexpr Rgb3 spectar_colors = {0x0000ff, 0x00ff00, 0x00ff00, 0xffffff,
                                 0xff0000, 0x00ff00, 0xffff00, 0x00ff00};

// The entries are pairs of background and ink. A character's set is its code shifted right by 6,
// so codes 0x00-0x3f use colour 4, 0x40-0x7f colour 3, 0x80-0xbf colour 2 and the rest colour 1.
// Sprite 1 has colour 7 and sprite 2 colour 6.
constexpr u16 one_bit_table[20] = {0, 4, 0, 3, 0, 2, 0, 1, 0, 7, 0, 6};
// Sets 0 and 1 are alike, as are 2 and 3, so only the top bit of the character code changes the
// colours. Pixel value 1 maps to colour 0 just as value 0 does and therefore can't be seen.
constexpr u16 two_bit_table[20] = {0, 0, 4, 3, 0, 0, 4, 3, 0, 0, 2, 1, 0, 0, 2, 1, 0, 7, 0, 6};

// Reads game, so the game's init must have run before it. With no fixed table the palette stays
// black until exidy_color_w is called.
void palette_init_exidy(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>) {
    const Rgb3* fixed = game.palette == Palette::sidetrac  ? &sidetrac_colors
                        : game.palette == Palette::targ    ? &targ_colors
                        : game.palette == Palette::spectar ? &spectar_colors
                                                           : nullptr;
    std::ranges::fill(palette, 0);
    for (size_t i = 0; fixed && i < 8 && 3 * i + 2 < palette.size(); ++i) {
        palette[3 * i] = u8((*fixed)[i] >> 16);
        palette[3 * i + 1] = u8((*fixed)[i] >> 8);
        palette[3 * i + 2] = u8((*fixed)[i]);
    }
    const auto& table = game.two_bit ? two_bit_table : one_bit_table;
    // Copies no more entries than the colour table can take, at most 20.
    std::ranges::copy(std::span(table).first(std::min(colortable.size(), std::size(table))),
                      colortable.begin());
}

// A latch holds one component of all eight colours, so one write can change every colour and all
// eight are set again. With 0x80 in latches 2 and 1 and 0 in latch 0, colour 7, that of sprite 1,
// is yellow.
void exidy_color_w(u32 offset, u8 data) {
    board.color_latch[offset % 3] = data;
    for (int i = 0; i < 8; ++i) {
        palette_set_color(u32(i), bit(board.color_latch[2], i) ? 0xff : 0,
                          bit(board.color_latch[1], i) ? 0xff : 0,
                          bit(board.color_latch[0], i) ? 0xff : 0);
    }
}

void exidy_characterram_w(u32 offset, u8 data) {
    // A write of the value already there must not mark the character, or a program that rewrites
    // its patterns would force needless decoding.
    if (characterram[offset] == data) return;
    characterram[offset] = data;
    // Eight bytes make a character, and the mask brings both planes to the same one: offsets 0x00a
    // and 0x80a both mark character 1.
    character_dirty[(offset >> 3) & 0xff] = 1;
}

// --- The picture --------------------------------------------------------------------------------

bool sprite1_on() { return (board.sprite_enable & 0x90) != 0x80; }
// This bit works in reverse: set means off.
bool sprite2_on() { return !bit(board.sprite_enable, 6); }
// Sprite 1 chooses from 0-31, with enable bit 5 selecting the upper 16. With 0x5a in sprite_number
// and that bit set it shows 16 + 10 = 26.
u32 sprite1_code() {
    return (bit(board.sprite_enable, 5) ? 16u : 0u) | (board.sprite_number & 0x0f);
}
// Sprite 2 always comes from 32-47: 0x5a in sprite_number gives 37.
u32 sprite2_code() { return u32(board.sprite_number >> 4) | 0x20; }

// Brings generic_bitmap up to date in one pass over the 1024 cells. Both the drawing and the
// collision test depend on it, and a second call with nothing changed in between redraws nothing.
void exidy_update_background() {
    // Must be the layout that the machine's graphics list gives gfx[0], so two_bit and
    // two_bit_graphics have to be chosen together.
    const GraphicsLayout& layout = game.two_bit ? two_bit_characters : one_bit_characters;
    for (u32 i = 0; i < 32 * 32; ++i) {
        const u8 code = videoram[i];
        // A changed character is decoded when its first cell is met. The mark then becomes 2 and
        // not 0, so that later cells with the same code are still redrawn but the pattern is not
        // decoded again.
        if (character_dirty[code] == 1) {
            gfx_decode_element(Machine->gfx[0], code, characterram.span(),
                               gfx_resolve_layout(layout, 0));
            character_dirty[code] = 2;
        }
        if (videoram_dirty[i] || character_dirty[code]) {
            drawgfx(generic_bitmap, Machine->gfx[0], code, code >> 6, false, false, int(i % 32) * 8,
                    int(i / 32) * 8, nullptr, DRAW_OPAQUE);
            videoram_dirty[i] = 0;
        }
    }
    // Only characters decoded in this pass are cleared. One that is not on the screen keeps its 1
    // and is decoded when a cell first shows it.
    for (u8& dirty : character_dirty) {
        if (dirty == 2) dirty = 0;
    }
}

// Sprite 2 is drawn before sprite 1, so sprite 1 is in front where they overlap.
void video_update_exidy(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    exidy_update_background();
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
    if (sprite2_on()) {
        drawgfx(bitmap, Machine->gfx[1], sprite2_code(), 1, false, false, 232 - board.sprite2_x,
                240 - board.sprite2_y, clip, DRAW_PEN, 0);
    }
    if (sprite1_on()) {
        // Latch values over 240 would give a negative row; sprite 1 is held at row 0 instead.
        const int y = board.sprite1_y <= 240 ? 240 - board.sprite1_y : 0;
        drawgfx(bitmap, Machine->gfx[1], sprite1_code(), 0, false, false, 232 - board.sprite1_x, y,
                clip, DRAW_PEN, 0);
    }
    // Spares video_eof_exidy a second update of the background.
    board.update_complete = 1;
}

// Builds the condition byte and asserts the interrupt. The mask 0xeb clears bits 2 and 4 of the
// port to make room for the collision bits. On Pepper II (mask 0x14, invert 0x04) a hit on sprite
// 2 alone gives 0x14 and a hit on the background alone gives 0.
void raise_collision(u8 bits) {
    board.int_condition =
        u8((input_port_read(2) & 0xeb) | ((bits ^ game.collision_invert) & game.collision_mask));
    cpu_set_irq_line(0, 0, LINE_ASSERT);
}

// One timer serves the whole list. The stored times are absolute, so the delay is worked out
// afresh each time. The test against max_hits keeps the index inside the arrays even if a loaded
// state holds a larger count.
void arm_next_hit() {
    if (board.next_hit >= board.hits || board.next_hit >= max_hits) return;
    timer_arm(collision_timer, board.hit_time[board.next_hit] - timer_current_time());
}

// Steps next_hit on before arming again; otherwise the same hit would be raised over and over.
void exidy_collision_irq(int) {
    if (board.next_hit >= board.hits || board.next_hit >= max_hits) return;
    raise_collision(board.hit_bits[board.next_hit++]);
    arm_next_hit();
}

// The background where the sprite lies; off the bitmap there is nothing to meet. The program
// sets the sprite's latches, so its place may lie above or left of the screen.
bool background_lit(int x, int y) {
    if (x < 0 || y < 0 || x >= generic_bitmap->width || y >= generic_bitmap->height) return false;
    // Lit means any pen other than that of colour 0, so character pixels that map to colour 0 do
    // not collide.
    return generic_bitmap->get_pixel(x, y) != Machine->pens[0];
}

// Runs at the end of a frame and works out the collisions of the next pass of the beam. It draws
// both sprites into scratch bitmaps relative to sprite 1, compares them pixel by pixel with each
// other and with the background, and leaves a timed list for collision_timer.
void video_eof_exidy() {
    // The games with the latch sound have a mask of 0 and leave here.
    if (game.collision_mask == 0) return;
    // Without sprite 1 there is nothing to test, but the flag must still be cleared, or the next
    // frame would pass for drawn when it was not.
    if (!sprite1_on()) {
        board.update_complete = 0;
        return;
    }
    // When the frame was not drawn, character and video RAM may have changed since the bitmap was
    // last brought up to date.
    if (!board.update_complete) exidy_update_background();
    board.update_complete = 0;

    const int bx = 232 - board.sprite1_x, by = 240 - board.sprite1_y;
    const Rectangle square{0, 15, 0, 15};
    // Drawn opaquely, sprite 1 overwrites the whole square and needs no clearing. Sprite 2 may
    // cover just a part of it or none, hence the fill before it.
    drawgfx(sprite1_scratch, Machine->gfx[1], sprite1_code(), 0, false, false, 0, 0, &square,
            DRAW_OPAQUE);
    bitmap_fill(sprite2_scratch, Machine->pens[0], &square);
    if (sprite2_on()) {
        // The difference of the latches is the distance between the sprites: with 100 and 96 they
        // stand at 132 and 136, so sprite 2 is drawn 4 pixels to the right in the square.
        drawgfx(sprite2_scratch, Machine->gfx[1], sprite2_code(), 1, false, false,
                board.sprite1_x - board.sprite2_x, board.sprite1_y - board.sprite2_y, &square,
                DRAW_PEN, 0);
    }

    const double now = timer_current_time(), line = cpu_scanline_period();
    // The new list replaces what was left of the old one.
    board.hits = board.next_hit = 0;
    // Row by row and left to right, which is the beam's order; arm_next_hit relies on the list
    // being in that order.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (sprite1_scratch->get_pixel(x, y) == Machine->pens[0]) continue;
            u8 bits = 0;
            if (sprite2_scratch->get_pixel(x, y) != Machine->pens[0]) bits |= 0x10;
            if (background_lit(bx + x, by + y)) bits |= 0x04;
            // A pixel counts only if it makes a kind of contact this game reports. On Venture,
            // with mask 0x04, sprites that merely touch each other raise nothing.
            if ((bits & game.collision_mask) == 0 || board.hits >= max_hits) continue;
            const int scanline = std::max(0, by + y);
            // The time is that of the line plus the part of it the beam has crossed: column 128
            // adds half a line.
            board.hit_time[board.hits] =
                now + cpu_time_until_scanline(scanline) + std::max(0, bx + x) / 256.0 * line;
            board.hit_bits[board.hits++] = bits;
        }
    }
    arm_next_hit();
}

// Sets up the saved state, the collision timer and the bitmaps, and fails if the generic start or
// either scratch bitmap does.
bool video_start_exidy() {
    start_state("exidy", board, board.sprite1_x, board.sprite1_y, board.sprite2_x, board.sprite2_y,
                board.sprite_number, board.sprite_enable, board.color_latch, board.int_condition,
                board.update_complete, board.fax_bank, board.hit_time, board.hit_bits, board.hits,
                board.next_hit);
    // On the latch games this is 0x10: with bit 4 set sprite 1 shows whatever bit 7 holds.
    board.sprite_enable = game.initial_enable;
    collision_timer = board_timer("exidy", "collision", exidy_collision_irq);
    character_dirty.fill(0);  // the first decoding came from the region
    // Decoded characters and the background bitmap are derived from RAM, so after a load
    // everything is marked for decoding and redrawing.
    ss_register_postload_func([] {
        character_dirty.fill(1);
        std::ranges::fill(videoram_dirty, 1);
    });
    if (!video_start_generic()) return false;
    sprite1_scratch = tracked_bitmap_create(16, 16);
    sprite2_scratch = tracked_bitmap_create(16, 16);
    return sprite1_scratch && sprite2_scratch;
}

// --- The board ----------------------------------------------------------------------------------

void exidy_vblank_interrupt() {
    board.int_condition =
        u8(((input_port_read(2) & 0xeb) | (game.collision_invert & game.collision_mask)) & 0x7f);
    cpu_set_irq_line(0, 0, LINE_ASSERT);
}

// The read is also the acknowledgement: the line stays asserted until the program comes here, for
// blanking and collisions alike.
u8 exidy_interrupt_r(u32) {
    cpu_set_irq_line(0, 0, LINE_CLEAR);
    return board.int_condition;
}

// Makes one write handler for each byte field from a pointer to member, so the map can name the
// latch directly. It suits only latches whose write has no further effect.
template <u8 decltype(board)::*Latch>
void latch_w(u32, u8 data) {
    board.*Latch = data;
}

// Bank n starts at 0x10000 + n * 0x2000 of the CPU's region, so bank 3 starts at 0x16000. The
// number is kept in board so that machine_reset_exidy can select the bank again.
void fax_bank_select_w(u32, u8 data) {
    board.fax_bank = data & 0x1f;
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + board.fax_bank * 0x2000u);
    if (board.fax_bank >= 0x18) {
        error_log_printf("Banking to unpopulated ROM bank %02X!\n", board.fax_bank);
    }
}

// --- Side Track, Targ and Spectar: a tone, samples and a DAC from two latches --------------------

constexpr i8 tone_wave[32] = {15,  15,  15,  6,   6,   9,   9,   6,   6,   9,   6,
                              13,  15,  15,  13,  0,   -26, -34, -31, -26, -20, -26,
                              -25, -25, -25, -20, -20, -20, -25, -31, -31, -25};

// Pitch bytes for set_tone in two runs of 16; targ.offset chooses the run and targ.pointer the
// place in it.
constexpr u8 targ_tones[32] = {229, 229, 237, 237, 229, 229, 237, 237, 231, 231, 239,
                               239, 231, 231, 239, 239, 193, 225, 201, 233, 197, 229,
                               205, 237, 195, 227, 203, 235, 199, 231, 207, 239};

// State of the tone generator and the last values of both latches, which are needed because the
// sounds are started by bits that change, not by their levels.
struct {
    u8 pointer = 0, offset = 0, active = 0;
    int frequency_byte = 0;
    // Counted in steps of the wave per second, so the heard pitch is this divided by 32.
    int frequency = 1000;  // of the 32-step wave's steps
    int volume = 0;        // percent
    u32 phase = 0;         // 16.16 steps
    u8 last_effects = 0, last_tone = 0;
} targ;

int targ_channel = NO_CHANNEL;

// Fills the stream by walking tone_wave with a 16.16 phase; volume 0 gives silence while the phase
// runs on.
void targ_stream_update(int, StreamBuffer buffer) {
    const int rate = Machine->audio_sample_rate;
    // A loaded state may hold any values: the tone is at most the clock, the volume 100.
    const u32 frequency = u32(std::clamp(targ.frequency, 0, 525'000));
    const int volume = std::clamp(targ.volume, 0, 100);
    // At 48000 samples a second a frequency of 12000 gives 0x4000, a quarter step per sample. The
    // product needs 64 bits, as 525000 * 0x10000 does not fit in 32, and a rate of 0 must not
    // reach the division.
    const u32 increment = rate ? u32(u64(frequency) * 0x10000 / u32(rate)) : 0;
    for (i16& out : buffer) {
        out = i16(tone_wave[(targ.phase >> 16) & 31] * 256 * volume / 100);
        // The phase may overflow without a jump in the sound, since the 65536 whole steps it holds
        // are a multiple of 32.
        targ.phase += increment;
    }
}

int tone_base() { return game.targ ? 125'000 : 525'000; }

// Turns a pitch byte into frequency and volume. The stream is brought up to the present first, so
// that samples already due still have the old pitch.
void set_tone(int frequency_byte) {
    stream_catch_up(targ_channel);
    targ.frequency_byte = frequency_byte;
    // Both end values mean silence, and 255 would also make the divisor below 0.
    if (frequency_byte == 0 || frequency_byte == 255) {
        targ.volume = 0;
    } else {
        // For Targ a byte of 229 gives 125000 / 26 = 4807 steps a second, a tone of about 150 Hz.
        targ.frequency = tone_base() / (255 - frequency_byte);
        // Without bit 7 of the effects latch active is 0 and the tone stays silent, though its
        // frequency is remembered.
        targ.volume = targ.active * 100;
    }
}

// Handles the effects latch, comparing it with the last write so that a bit held steady does not
// start its sound again. Channel 0 belongs to bit 1, channel 1 to bits 5 and 6, and channel 2 to
// bits 3 and 4.
void targ_effects_w(u8 data) {
    const u8 last = targ.last_effects;
    const auto rose = [&](int n) { return bit(data, n) && !bit(last, n); };
    const auto fell = [&](int n) { return !bit(data, n) && bit(last, n); };
    if (bit(data ^ last, 0)) DAC_level_w(0, bit(data, 0) ? 255 : 0);
    // Started by the falling edge, and only if the sample is not still sounding; the rising edge
    // cuts it off.
    if (fell(1) && !sample_playing(0)) sample_start(0, 1, false);
    if (rose(1)) sample_stop(0);
    if (rose(5)) sample_start(1, bit(data, 6) ? 2 : 0, false);
    // Bit 4 silences the looping sound and has priority over bit 3. When it is released nothing
    // starts until bit 3 changes.
    if (bit(data, 4)) {
        sample_stop(2);
    } else if (bit(data ^ last, 3)) {
        sample_start(2, bit(data, 3) ? 3 : 4, true);
    }
    // The falling edge of bit 7 silences the tone and takes the tune back to its first step.
    if (fell(7)) {
        stream_catch_up(targ_channel);
        targ.pointer = 0;
        targ.active = 0;
        if (targ.frequency_byte != 0 && targ.frequency_byte != 255) {
            targ.frequency = tone_base() / (255 - targ.frequency_byte);
        }
        targ.volume = 0;
    }
    // Only allows the tone; it is heard from the next call of set_tone, which sets the volume.
    if (rose(7)) targ.active = 1;
    targ.last_effects = data;
}

void targ_tone_w(u8 data) {
    // On Targ bit 1 chooses the run of 16 pitches and a rising bit 0 moves one step on, wrapping
    // after 16. From pointer 0, writing 0x03 after 0x00 plays targ_tones[17], which is 225.
    if (game.targ) {
        targ.offset = bit(data, 1) ? 16 : 0;
        if (bit(data, 0) && !bit(targ.last_tone, 0)) {
            targ.pointer = (targ.pointer + 1) % 16;
            set_tone(targ_tones[(targ.offset + targ.pointer) & 31]);
        }
    } else {
        // Side Track and Spectar write the pitch byte itself.
        set_tone(data);
    }
    targ.last_tone = data;
}

// Offset 0 is the effects latch at 0x5200 and offset 1 the tone latch at 0x5201.
void targ_sh_w(u32 offset, u8 data) {
    if (offset == 0) {
        targ_effects_w(data);
    } else {
        targ_tone_w(data);
    }
}

// Fails when no stream channel can be had, since set_tone and the effects depend on one.
bool targ_sh_start(const SoundSlot&) {
    start_state("targ_sound", targ, targ.pointer, targ.offset, targ.active, targ.frequency_byte,
                targ.frequency, targ.volume, targ.phase, targ.last_effects, targ.last_tone);
    targ_channel =
        stream_create("Targ tone", 50, Machine->audio_sample_rate, 0, targ_stream_update);
    return targ_channel != NO_CHANNEL;
}

constexpr CustomSoundInterface targ_sound{.start = targ_sh_start};

constexpr const char* targ_sample_names[] = {"*targ",     "expl.wav",   "shot.wav",
                                             "sexpl.wav", "spslow.wav", "spfast.wav"};
// Three channels, the 0, 1 and 2 that targ_effects_w uses.
constexpr SamplesInterface targ_samples{3, 25, targ_sample_names};
constexpr DACInterface targ_dac{1, {100}};

// --- The maps -----------------------------------------------------------------------------------

// Both kilobytes address the same video RAM.
u8 videoram_mirror_r(u32 offset) { return videoram[offset & 0x3ff]; }
// Goes through the same handler as a write to the first kilobyte, so the cell is treated alike
// from either address.
void videoram_mirror_w(u32 offset, u8 data) { generic_videoram_w(offset & 0x3ff, data); }

// clang-format off
constexpr MapRow<u8> exidy_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,       HANDLER_RAM},
    {0x0800, 0x3fff, HANDLER_ROM,       HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, videoram_mirror_r, videoram_mirror_w},
    {0x4800, 0x4fff, HANDLER_RAM,       {exidy_characterram_w, &characterram}},
    {0x5000, 0x5000, {},                latch_w<&decltype(board)::sprite1_x>},
    {0x5040, 0x5040, {},                latch_w<&decltype(board)::sprite1_y>},
    {0x5080, 0x5080, {},                latch_w<&decltype(board)::sprite2_x>},
    {0x50c0, 0x50c0, {},                latch_w<&decltype(board)::sprite2_y>},
    {0x5100, 0x5100, in_port_0_r,       latch_w<&decltype(board)::sprite_number>},
    {0x5101, 0x5101, in_port_1_r,       latch_w<&decltype(board)::sprite_enable>},
    {0x5103, 0x5103, exidy_interrupt_r, {}},
    {0x5105, 0x5105, in_port_4_r,       {}},
    {0x5200, 0x520f, pia6821_r<0>,      pia6821_w<0>},
    {0x5210, 0x5212, {},                exidy_color_w},
    {0x5213, 0x5213, in_port_3_r,       {}},
    {0x6000, 0x6fff, HANDLER_RAM,       {}},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// clang-format off
constexpr auto targ_map = amend_map(exidy_map, {
    {0x5200, 0x5201, {}, targ_sh_w},
});

// Pepper II and Hard Hat keep two planes of characters at 0x6000.
constexpr auto pepper2_map = amend_map(exidy_map, {
    {0x4800, 0x4fff, HANDLER_RAM, HANDLER_NOP},
    {0x6000, 0x6fff, HANDLER_RAM, {exidy_characterram_w, &characterram}},
});

// Single addresses come before the wide rows that contain them: 0x1a00 and 0x1c00 before
// 0x0800-0x1fff, and 0x2000 before its bank. At 0x2000 a read returns question ROM while a write
// selects the bank.
constexpr auto fax_map = amend_map(exidy_map, {
    {0x0000, 0x07ff, HANDLER_RAM,      HANDLER_RAM},
    {0x1a00, 0x1a00, in_port_4_r,      {}},
    {0x1c00, 0x1c00, in_port_3_r,      {}},
    {0x0800, 0x1fff, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0x2000, 0x2000, HANDLER_BANK1,    fax_bank_select_w},
    {0x2000, 0x3fff, HANDLER_BANK1,    HANDLER_UNMAPPED},
    {0x4400, 0x4fff, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0x5105, 0x5105, HANDLER_UNMAPPED, {}},
    {0x5213, 0x5217, {},               HANDLER_NOP},
    {0x6000, 0x6fff, HANDLER_RAM,      {exidy_characterram_w, &characterram}},
});

// The voice CPU has no RAM in its map, just ROM; everything else it does goes through the ports.
constexpr MapRow<u8> voice_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0xffff, HANDLER_ROM, {}},
};

// One pair of handlers takes the whole port range and has to tell the ports apart by offset.
constexpr MapRow<u8> voice_io[] = {
    {0x00, 0xff, mtrap_voiceio_r, mtrap_voiceio_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

void construct_targ(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, main_clock)
        ->memory(targ_map)
        .vblank_irq(exidy_vblank_interrupt);
    mdesc_set_timing(md, 57, 2500);
    mdesc_set_screen(md, 256, 256, {0, 247, 0, 255});
    md.gfx_decode_list = one_bit_graphics;
    // Twenty table entries are what the two-bit graphics need; the one-bit graphics use the first
    // 12.
    mdesc_set_palette(md, 8, 20, palette_init_exidy);
    mdesc_set_video(md, video_start_exidy, video_update_exidy);
    md.video_eof_fn = video_eof_exidy;
    mdesc_add_sound(md, "custom", targ_sound);
    mdesc_add_sound(md, "sample", targ_samples);
    mdesc_add_sound(md, "dac", targ_dac);
}

// Selects the Fax bank again from the latch, so that mapping and board.fax_bank agree after a
// reset. Other games have no ROM at 0x10000 and must skip it.
void machine_reset_exidy() {
    pia6821_reset_all();
    if (game.banked) bank_select(1, REGION_TYPE_CPU1, 0x10000 + board.fax_bank * 0x2000u);
}

// The later board: the same, with the sound board in place of the latches' sound.
void construct_venture(MachineDescription& md) {
    // Must come first: the lines below replace its map and take out its sounds by the names given
    // there.
    construct_targ(md);
    mdesc_find_cpu(md, "main")->memory(exidy_map);
    mdesc_add_cpu(md, "", CPU_M6502 | CPU_FLAG_AUDIO, sound_clock)->memory(exidy_sound_map);
    // The CPUs exchange data within a frame, so each frame is cut into slices in which they take
    // turns.
    md.slices_per_frame = 10;
    md.machine_reset_fn = machine_reset_exidy;
    mdesc_replace_sound(md, "custom", exidy_sound);
    mdesc_remove_sound(md, "sample");
    mdesc_remove_sound(md, "dac");
}

constexpr HC55516Interface mtrap_cvsd{1, {80}};

// Adds the voice CPU after the sound CPU, which makes it the third and matches the ROMs in
// REGION_TYPE_CPU3. The finer 32 slices replace the 10 set by construct_venture.
void construct_mtrap(MachineDescription& md) {
    construct_venture(md);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, 1'789'772)->memory(voice_map).ports(voice_io);
    md.slices_per_frame = 32;
    mdesc_add_sound(md, "", mtrap_cvsd);
}

// Goes together with an init that sets two_bit; the graphics list here and the layout used when
// characters are decoded again must be the same.
void construct_pepper2(MachineDescription& md) {
    construct_venture(md);
    mdesc_find_cpu(md, "main")->memory(pepper2_map);
    md.gfx_decode_list = two_bit_graphics;
}

void construct_fax(MachineDescription& md) {
    construct_pepper2(md);
    mdesc_find_cpu(md, "main")->memory(fax_map);
}

// --- The games' settings ------------------------------------------------------------------------

template <Palette P, bool Targ>
void init_latch_sound() {
    // Assigns the whole struct, so fields not named return to their defaults and nothing remains
    // of a game run earlier. The collision mask is thereby 0.
    game = {.palette = P, .targ = Targ, .initial_enable = 0x10};
}

template <u8 Mask, u8 Invert, bool TwoBit>
void init_sound_board() {
    game = {.collision_mask = Mask, .collision_invert = Invert, .two_bit = TwoBit};
}

// Side Track and Spectar pass false and write pitch bytes; Targ passes true and uses the table.
constexpr auto init_sidetrac = init_latch_sound<Palette::sidetrac, false>;
constexpr auto init_targ = init_latch_sound<Palette::targ, true>;
constexpr auto init_spectar = init_latch_sound<Palette::spectar, false>;
// Mouse Trap reports both kinds of contact, and a hit reads as 1.
constexpr auto init_mtrap = init_sound_board<0x14, 0x00, false>;
// Venture reports only contact with the background, and the hit reads as 0.
constexpr auto init_venture = init_sound_board<0x04, 0x04, false>;
constexpr auto init_pepper2 = init_sound_board<0x14, 0x04, true>;

// The banked flag has to be set after the template's call, which overwrites the whole struct.
void init_fax() {
    init_sound_board<0x04, 0x04, true>();
    game.banked = true;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr StickBits stick{.up = 0x20, .down = 0x40, .left = 0x08, .right = 0x04};
constexpr auto nothing = port(active_high(0xff, IPT_UNUSED));
constexpr auto unknown_port = port(unknown_switches<0xff>());

// The coins latch into the interrupt condition, which the program reads at 0x5103.
constexpr auto coin_condition = port(active_high(0x20, IPT_COIN2), active_high(0x40, IPT_COIN1),
                                     active_low(0x80, IPT_VBLANK));

// The controls common to the games with a stick. They fill bits 0 to 6 and leave bit 7 to the
// caller, which puts a coin or an unused bit there.
constexpr auto player_controls(bool eight_way, const char* button) {
    return join(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
                eight_way ? joystick_8way(1, stick) : joystick_4way(1, stick),
                active_low(0x10, IPT_BUTTON1 | ipf_player(1), button));
}

// Five ports in order: 0 and 1 are read at 0x5100 and 0x5101, 3 at 0x5213 and 4 at 0x5105. Port 2
// has no address of its own and reaches the program as part of the condition byte.
constexpr auto sidetrac_ports = join(
    port(dip(0x03, "Lives", {{0x00, "2", is_default}, {0x01, "3"}, {0x02, "4"}, {0x03, "5"}}),
         dip(0x0c, "Coinage", {{0x08, "2 Coins/1 Credit"}, {0x04, "1 Coin/1 Credit", is_default},
                               {0x00, "1 Coin/2 Credits"}}),
         dip(0x10, "Top Score Award", {{0x00, "Off"}, {0x10, "On", is_default}}),
         active_high(0xe0, IPT_UNUSED)),
    port(player_controls(false, nullptr), active_low(0x80, IPT_COIN1)),
    unknown_port, unknown_port, unknown_port);

// The lives count downwards here: 0x60 gives 2 and 0x00 gives 5.
constexpr auto targ_switches = join(
    active_low(0x01, IPT_COIN2),
    dip(0x02, "P Coinage", {{0x00, "10P/1 C 50P Coin/6 Cs", is_default},
                            {0x02, "2x10P/1 C 50P Coin/3 Cs"}}),
    dip(0x04, "Top Score Award", {{0x00, "Credit", is_default}, {0x04, "Extended Play"}}),
    dip(0x18, "Q Coinage", {{0x10, "2 Coins/1 Credit"}, {0x08, "1 Coin/1 Credit", is_default},
                            {0x00, "1C/1C (no display)"}, {0x18, "1 Coin/2 Credits"}}),
    dip(0x60, "Lives", {{0x60, "2"}, {0x40, "3", is_default}, {0x20, "4"}, {0x00, "5"}}),
    dip(0x80, "Currency", {{0x00, "Quarters", is_default}, {0x80, "Pence"}}));

constexpr auto targ_ports = join(
    port(targ_switches),
    port(active_high(0x7f, IPT_UNUSED), active_low(0x80, IPT_COIN1)),
    port(active_high(0x9f, IPT_UNUSED), active_high(0x20, IPT_COIN2), active_high(0x40, IPT_COIN1)),
    nothing,
    port(player_controls(false, nullptr), active_high(0x80, IPT_UNUSED)));

// The language switches sit in bits 0 and 1 of port 2. The program reads them at 0x5103, because
// the mask 0xeb lets those two bits through.
constexpr auto spectar_ports = amend_port(targ_ports, 2,
    dip(0x03, "Language", {{0x00, "English", is_default}, {0x01, "French"}, {0x02, "German"},
                           {0x03, "Spanish"}}));

// The coinage is split over bits 3, 4 and 7, with the lives between them in bits 5 and 6.
constexpr auto mtrap_ports = join(
    port(active_low(0x01, IPT_COIN2),
         dip(0x06, "Bonus Life", {{0x00, "30000", is_default}, {0x02, "40000"}, {0x04, "50000"},
                                  {0x06, "60000"}}),
         dip(0x98, "Coinage", {{0x90, "2 Coins/1 Credit"}, {0x00, "Coin A 2C/1C Coin B 1C/3C"},
                               {0x98, "1 Coin/1 Credit", is_default},
                               {0x10, "Coin A 1C/1C Coin B 1C/4C"},
                               {0x18, "Coin A 1C/1C Coin B 1C/5C"}, {0x88, "1 Coin/2 Credits"},
                               {0x08, "Coin A 1C/3C Coin B 2C/7C"}, {0x80, "1 Coin/4 Credits"}}),
         dip(0x60, "Lives", {{0x00, "2"}, {0x20, "3", is_default}, {0x40, "4"}, {0x60, "5"}})),
    port(player_controls(false, "Dog Button"), active_low(0x80, IPT_COIN1)),
    coin_condition,
    port(active_low(0x01, IPT_BUTTON2 | ipf_player(1), "Yellow Button"),
         active_low(0x02, IPT_BUTTON3 | ipf_player(1), "Red Button"),
         dip(0x04, "Free Play", {{0x00, "Off", is_default}, {0x04, "On"}}),
         active_low(0x08, IPT_BUTTON4 | ipf_player(1), "Blue Button"),
         active_high(0xf0, IPT_UNUSED)),
    nothing);

// The only game here with an eight-way stick. At their defaults the switches give 0x80 for the
// coinage and 0x20 for three lives, 0xa0 in all.
constexpr auto venture_ports = join(
    port(active_low(0x01, IPT_COIN2),
         dip(0x06, "Bonus Life", {{0x00, "20000", is_default}, {0x02, "30000"}, {0x04, "40000"},
                                  {0x06, "50000"}}),
         dip(0x98, "Coinage", {{0x88, "2 Coins/1 Credit"}, {0x80, "1 Coin/1 Credit", is_default},
                               {0x98, "1 Coin/2 Credits"}, {0x00, "Pence: A 2C/1C B 1C/3C"},
                               {0x18, "Pence: A 1C/1C B 1C/6C"}}),
         dip(0x60, "Lives", {{0x00, "2"}, {0x20, "3", is_default}, {0x40, "4"}, {0x60, "5"}})),
    port(player_controls(true, nullptr), active_low(0x80, IPT_COIN1)),
    coin_condition, nothing, nothing);

// Shared by Pepper II, Hard Hat and Fax, so a change here reaches all three.
constexpr auto pepper2_coinage = dip(0x98, "Coinage", {
    {0x90, "2 Coins/1 Credit"}, {0x00, "Coin A 2C/1C Coin B 1C/3C"},
    {0x98, "1 Coin/1 Credit", is_default}, {0x10, "Coin A 1C/1C Coin B 1C/4C"},
    {0x18, "Coin A 1C/1C Coin B 1C/5C"}, {0x88, "1 Coin/2 Credits"},
    {0x08, "1 Coin/3 Credits 2C/7C"}, {0x80, "1 Coin/4 Credits"}});

constexpr auto pepper2_ports = join(
    port(active_low(0x01, IPT_COIN2),
         dip(0x06, "Bonus Life", {{0x00, "40000", is_default}, {0x02, "50000"}, {0x04, "60000"},
                                  {0x06, "70000"}}),
         pepper2_coinage,
         dip(0x60, "Lives", {{0x00, "2", is_default}, {0x20, "3"}, {0x40, "4"}, {0x60, "5"}})),
    port(player_controls(false, nullptr), active_low(0x80, IPT_COIN1)),
    coin_condition, nothing, nothing);

// Each player has four answer buttons in the high half of a port; fax_map reads port 3 at 0x1c00
// and port 4 at 0x1a00.
constexpr auto fax_ports = join(
    port(active_low(0x01, IPT_COIN2),
         dip(0x06, "Bonus Time", {{0x00, "8000", is_default}, {0x02, "13000"}, {0x04, "18000"},
                                  {0x06, "25000"}}),
         pepper2_coinage,
         dip(0x60, "Game/Bonus Times", {{0x00, ":32/:24", is_default}, {0x20, ":48/:36"},
                                        {0x40, "1:04/:48"}, {0x60, "1:12/1:04"}})),
    port(active_high(0x7f, IPT_UNUSED), active_low(0x80, IPT_COIN1)),
    coin_condition,
    port(active_low(0x01, IPT_START2), active_low(0x02, IPT_START1), active_high(0x0c, IPT_UNUSED),
         buttons(1, {0x80, 0x40, 0x20, 0x10})),
    port(active_high(0x0f, IPT_UNUSED), buttons(2, {0x80, 0x40, 0x20, 0x10})));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// clang-format off
constexpr auto sidetrac_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x2800, 0x0800, {"stl8a-1", "stl7a-2", "stl6a-2"}),
    rom_reload(0xf800, 0x0800),
    rom_load("stl9c-1", 0x4800, 0x0400),
    rom_image(REGION_TYPE_GFX1, "stl11d", 0x0200));

// Five images fill 0x1800-0x3fff. The last is repeated at 0xf800 so that the 6502 finds its
// vectors at the top of memory.
constexpr auto targ_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x1800, 0x0800, {"targ10a1", "targ09a1", "targ08a1", "targ07a4", "targ06a3"}),
    rom_reload(0xf800, 0x0800),
    rom_image(REGION_TYPE_GFX1, "targ11d1", 0x0400));

constexpr auto spectar_program = join(
    rom_series(0x1000, 0x0800, {"spl11a-3", "spl10a-2", "spl9a-3", "spl8a-2", "spl7a-2",
                                "spl6a-2"}),
    rom_reload(0xf800, 0x0800));

// The file is twice the size of the region. Its second half is loaded over the first, so only the
// second half remains.
constexpr auto spectar_graphics = join(
    rom_region(REGION_TYPE_GFX1, 0x0400),
    rom_load("hrl11d-2", 0x0000, 0x0400),
    rom_continue(0x0000, 0x0400));

constexpr auto spectar_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), spectar_program, spectar_graphics);

// Adds one image at 0x0800, below the shared program. It stands before the program so that the
// reload still repeats the program's last image.
constexpr auto spectar1_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("spl12a1", 0x0800, 0x0800), spectar_program,
    spectar_graphics);

constexpr auto mtrap_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xa000, 0x1000, {"mtl11a.bin", "mtl10a.bin", "mtl9a.bin", "mtl8a.bin",
                                "mtl7a.bin", "mtl6a.bin"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x6800, 0x0800, {"mta5a.bin", "mta6a.bin", "mta7a.bin"}),
    rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("mta2a.bin", 0x0000, 0x1000),
    rom_load("mta3a.bin", 0x1000, 0x1000),
    rom_load("mta4a.bin", 0x2000, 0x1000),
    rom_load("mta1a.bin", 0x3000, 0x1000),
    rom_image(REGION_TYPE_GFX1, "mtl11d.bin", 0x0800));

constexpr auto venture_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x8000, 0x1000, {"13a-cpu", "12a-cpu", "11a-cpu", "10a-cpu", "9a-cpu", "8a-cpu",
                                "7a-cpu", "6a-cpu"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x5800, 0x0800, {"3a-ac", "4a-ac", "5a-ac", "6a-ac", "7a-ac"}),
    rom_reload(0xf800, 0x0800),
    rom_image(REGION_TYPE_GFX1, "11d-cpu", 0x0800));

constexpr auto pepper2_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x9000, 0x1000, {"main_12a", "main_11a", "main_10a", "main_9a", "main_8a",
                                "main_7a", "main_6a"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x6800, 0x0800, {"audio_5a", "audio_6a", "audio_7a"}),
    rom_reload(0xf800, 0x0800),
    rom_image(REGION_TYPE_GFX1, "main_11d", 0x0800));

constexpr auto hardhat_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xa000, 0x1000, {"hhl-2.11a", "hhl-2.10a", "hhl-2.9a", "hhl-2.8a", "hhl-2.7a",
                                "hhl-2.6a"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x6800, 0x0800, {"hha-1.5a", "hha-1.6a", "hha-1.7a"}),
    rom_reload(0xf800, 0x0800),
    rom_image(REGION_TYPE_GFX1, "hhl-1.11d", 0x0800));

// The 22 question ROMs of 0x2000 bytes start at 0x10000, outside the CPU's own 64K, and become
// banks 0x00 to 0x15 in the order listed.
constexpr auto fax_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_series(0x8000, 0x1000, {"fxl8-13a.32", "fxl8-12a.32", "fxl8-11a.32", "fxl8-10a.32",
                                "fxl8-9a.32", "fxl8-8a.32", "fxl8-7a.32", "fxl8-6a.32"}),
    rom_series(0x10000, 0x2000, {"fxd-1c.64", "fxd-2c.64", "fxd-3c.64", "fxd-4c.64",
                                 "fxd-5c.64", "fxd-6c.64", "fxd-7c.64", "fxd-8c.64",
                                 "fxd-1b.64", "fxd-2b.64", "fxd-3b.64", "fxd-4b.64",
                                 "fxd-5b.64", "fxd-6b.64", "fxd-7b.64", "fxd-8b.64",
                                 "fxd-1a.64", "fxd-2a.64", "fxd-3a.64", "fxd-4a.64",
                                 "fxd-5a.64", "fxd-6a.64"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x6800, 0x0800, {"fxa2-5a.16", "fxa2-6a.16", "fxa2-7a.16"}),
    rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x0800),
    rom_load("fxl1-11d.32", 0x0000, 0x0800),
    rom_continue(0x0000, 0x0800));

// The clones' own files are not known: they take the names of their parents' places.
constexpr auto mtrap_clone_roms = unnamed(mtrap_roms);
constexpr auto venture_clone_roms = unnamed(venture_roms);

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord spectar{"spectar", "", "1980", "Spectar (revision 3)", "Exidy",
    construct_targ, spectar_ports, spectar_roms, ORIENT_ROT0, init_spectar};
// Kept as a named record because the clones below are derived from it.
constexpr GameRecord mtrap{"mtrap", "", "1981", "Mouse Trap (version 5)", "Exidy",
    construct_mtrap, mtrap_ports, mtrap_roms, ORIENT_ROT0, init_mtrap};
constexpr GameRecord venture{"venture", "", "1981", "Venture (version 5 set 1)", "Exidy",
    construct_venture, venture_ports, venture_roms, ORIENT_ROT0, init_venture};

// A clone takes over its parent's machine, ports and init and changes just the ROM list given.
// Each init must suit its machine: init_pepper2 with construct_pepper2, for example, since both
// decide the number of planes.
constexpr GameRecord games[] = {
    {"sidetrac", "", "1979", "Side Track", "Exidy",
     construct_targ, sidetrac_ports, sidetrac_roms, ORIENT_ROT0, init_sidetrac},
    {"targ", "", "1980", "Targ", "Exidy",
     construct_targ, targ_ports, targ_roms, ORIENT_ROT0, init_targ},
    spectar,
    clone_of(spectar, "spectar1", "Spectar (revision 1?)", {.rom_list = spectar1_roms}),
    mtrap,
    clone_of(mtrap, "mtrap3", "Mouse Trap (version 3)", {.rom_list = mtrap_clone_roms}),
    clone_of(mtrap, "mtrap4", "Mouse Trap (version 4)", {.rom_list = mtrap_clone_roms}),
    venture,
    clone_of(venture, "venture2", "Venture (version 5 set 2)", {.rom_list = venture_clone_roms}),
    clone_of(venture, "venture4", "Venture (version 4)", {.rom_list = venture_clone_roms}),
    {"pepper2", "", "1982", "Pepper II", "Exidy",
     construct_pepper2, pepper2_ports, pepper2_roms, ORIENT_ROT0, init_pepper2},
    {"hardhat", "", "1982", "Hard Hat", "Exidy",
     construct_pepper2, pepper2_ports, hardhat_roms, ORIENT_ROT0, init_pepper2},
    {"fax", "", "1983", "Fax", "Exidy",
     construct_fax, fax_ports, fax_roms, ORIENT_ROT0, init_fax},
};
// clang-format on

}  // namespace

// As with circus_games, extern gives the const table external linkage.
extern const GameTable exidy_games{games};

}  // namespace vesk
