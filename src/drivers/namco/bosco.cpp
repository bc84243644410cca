// Bosconian: the Namco three-Z80 board with a scrolling playfield, a radar panel of eight columns
// beside it with dots for the enemies, six sprites, and the star field. It has two custom I/O
// chips: the first keeps the scores and the bonuses and starts the sampled explosions, the second
// starts the spoken phrases.
#include <vector>

#include "audio/stream.h"
#include "drivers/namco/galaga_board.h"
#include "drivers/namco/galaga_stars.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// --- The scores ---------------------------------------------------------------------------------

struct Scores {
    u32 score = 0;  // of the player now playing
    // The scores set aside while the other player has the turn; codes 0x60 and 0x68 exchange them
    // with the live one.
    u32 score1 = 0;
    u32 score2 = 0;
    // The score that earns the next bonus for the player now playing, set aside and brought back
    // together with the score.
    u32 next_bonus = 0;
    u32 next_bonus1 = 0;
    u32 next_bonus2 = 0;
    // Copied to the three next_bonus fields only by reset_scores, so a value set after command
    // 0xc1 does not count until the next 0xc1.
    u32 first_bonus = 0;
    u32 interval_bonus = 0;
    // Set when the machine resets and raised by score_report; a new game leaves it alone.
    u32 high_score = 0;
};

struct {
    CustomIoChip chip1;
    CustomIoChip chip2;
    Scores scores;
    u32 star_x = 0;  // wrap round
    u32 star_y = 0;
} board;

// These masks are the bits of the COINS port at the end of the input list: three coins and two
// start buttons.
constexpr CreditRules bosco_credits{.free_play = 0,
                                    .coin_bits = {0x10, 0x20, 0x40},
                                    .start1 = 0x04,
                                    .start2 = 0x08,
                                    .no_coinage = true};

// The points of each code the program writes.
struct Points {
    u8 code;
    u32 points;
};

constexpr Points points_table[] = {
    {0x81, 10},   {0x83, 20},   {0x87, 50},   {0x88, 60},   {0x89, 70},   {0x8d, 200},
    {0x93, 200},  {0x95, 300},  {0x96, 400},  {0x98, 600},  {0x9a, 800},  {0xa0, 500},
    {0xa1, 1000}, {0xa2, 1500}, {0xa3, 2000}, {0xa5, 3000}, {0xa6, 4000}, {0xa7, 5000},
    {0xa8, 6000}, {0xa9, 7000}, {0xb7, 100},  {0xb8, 120},  {0xb9, 140},
};

void score_code(Scores& s, u8 code) {
    // The turn passes to player 2: the live score and bonus are put away as player 1's before
    // player 2's are loaded. A second 0x60 without a 0x68 between would store player 2's score
    // over player 1's. Code 0x68 is the mirror image.
    if (code == 0x60) {
        s.score1 = s.score;
        s.score = s.score2;
        s.next_bonus1 = s.next_bonus;
        s.next_bonus = s.next_bonus2;
        return;
    }
    if (code == 0x68) {
        s.score2 = s.score;
        s.score = s.score1;
        s.next_bonus2 = s.next_bonus;
        s.next_bonus = s.next_bonus1;
        return;
    }
    // The first match wins, so a code may stand in the table only once. A code that is not there
    // scores nothing and is logged.
    for (const Points& entry : points_table) {
        if (entry.code == code) {
            s.score += entry.points;
            return;
        }
    }
    error_log_printf("unknown score: %02x\n", code);
}

// Answers the score in four bytes, most significant first. A score of 1,234,560 gives the digit 1
// in the low half of byte 0, then 0x23, 0x45 and 0x60. Reading byte 0 also updates the high score
// and the bonus, so it is not a read without effect; the other offsets change nothing.
u8 score_report(Scores& s, u32 offset) {
    switch (offset) {
    case 0: {
        u8 flags = 0;
        // Equality counts, so once the high score is passed the flag is set again at each later
        // read while this score is still the highest.
        if (s.score >= s.high_score) {
            s.high_score = s.score;
            flags |= 0x80;
        }
        // Crossing a threshold is reported once, as the threshold moves on in the same read. With
        // a first bonus of 20,000 and an interval of 70,000, the read at 20,000 returns 0x40 and
        // sets 70,000; the read at 70,000 returns 0x20 and sets 140,000. One read grants at most
        // one bonus.
        if (s.score >= s.next_bonus) {
            if (s.next_bonus == s.first_bonus) {
                s.next_bonus = s.interval_bonus;
                flags |= 0x40;
            } else {
                s.next_bonus += s.interval_bonus;
                flags |= 0x20;
            }
        }
        return u8(flags | (s.score / 1000000) % 10);
    }
    case 1: return to_bcd(s.score / 10000 % 100);
    case 2: return to_bcd(s.score / 100 % 100);
    case 3: return to_bcd(s.score % 100);
    default: return 0xff;
    }
}

void reset_scores(Scores& s) {
    s.score = s.score1 = s.score2 = 0;
    s.next_bonus = s.next_bonus1 = s.next_bonus2 = s.first_bonus;
}

// --- The first chip, on the main CPU ------------------------------------------------------------

void bosco_customio_1_w(u32, u8 data) {
    if (data != CUSTOMIO_IDLE) log_customio_command(1, data);
    CustomIoChip& chip = board.chip1;
    customio_command(chip, data);
    // The switch mode outlasts the command that set it: it changes how a later 0x71 answers at
    // offset 0, until 0x91 ends it.
    if (data == 0x61 || data == 0xa1) chip.switch_mode = true;
    if (data == 0x91) chip.switch_mode = false;
    if (data == 0xc1) reset_scores(board.scores);
}

u8 bosco_customio_1_r(u32) { return board.chip1.command; }

u8 bosco_customio_data_1_r(u32 offset) {
    CustomIoChip& chip = board.chip1;
    switch (chip.command) {
    case 0x71:
        if (offset == 0) {
            // The switch mode counts too, but shows the service switch alone.
            const u8 credits = customio_credits(chip, bosco_credits);
            return chip.switch_mode ? u8(input_port_read(COINS) & 0x80) : credits;
        }
        if (offset == 1) {
            // The four stick bits are turned into one direction code; bits 4 and 5 of the port go
            // through unchanged.
            const u8 in = u8(input_port_read(PLAYER1));
            return u8(direction_8way(in) | (in & 0x30));
        }
        return 0xff;
    case 0x91: return offset <= 2 ? 0 : 0xff;
    case 0x94: return score_report(board.scores, offset);
    default: return 0xff;
    }
}

// Which bonus the program sets: the first, or the interval after it.
u32* bonus_setting(Scores& s, u8 which) {
    if (which == 0x20) return &s.first_bonus;
    if (which == 0x30) return &s.interval_bonus;
    return nullptr;
}

// In the program's digits: hundred thousands and ten thousands, then thousands.
void set_bonus(Scores& s, u32 offset, u8 which, u8 data) {
    // The choice comes from data byte 1, so the program has to write that byte before the digits.
    // Other values of it select nothing and the digits are dropped.
    u32* const bonus = bonus_setting(s, which);
    if (!bonus) return;
    // Offset 2 assigns and offset 3 adds, so they must arrive in that order. Bytes 0x12 and 0x50
    // make 120,000 and then 125,000; the low digit of the second byte is ignored.
    if (offset == 2) *bonus = (data >> 4) * 100000u + (data & 0x0f) * 10000u;
    if (offset == 3) *bonus += (data >> 4) * 1000u;
}

void bosco_customio_data_1_w(u32 offset, u8 data) {
    CustomIoChip& chip = board.chip1;
    // The byte is stored before the command is looked at, because the cases below read their
    // arguments back from chip.data.
    customio_data(chip, offset) = data;
    log_customio_write(1, offset, data);
    switch (chip.command) {
    case 0x48:
        // Byte 0 selects the explosion and the write of byte 1 sets it off, so byte 0 has to come
        // first.
        if (offset != 1) break;
        if (chip.data[0] == 0x20) sample_start(0, 0, false);
        if (chip.data[0] == 0x10) sample_start(1, 1, false);
        if (chip.data[0] == 0x50) sample_start(2, 2, false);
        break;
    case 0x64:
        // Each write of byte 0 counts at once, so the same code written twice scores twice.
        if (offset == 0) score_code(board.scores, chip.data[0]);
        break;
    case 0x84: set_bonus(board.scores, offset, chip.data[1], data); break;
    default: break;
    }
}

// --- The speech ---------------------------------------------------------------------------------

// The ROMs hold four-bit samples, two to a byte, the low nibble first, played at 4 kHz.
constexpr int speech_rate = 4000;

struct Phrase {
    u32 start;  // in samples
    u32 length;
};

// The phrases lie end to end: 0x0040 + 0x11ae is 0x11ee, where the second begins. The first is
// 4,526 samples long, a little over a second at this rate.
constexpr Phrase phrases[5] = {
    {0x0040, 0x11ae}, {0x11ee, 0x120c}, {0x23fa, 0x0fba}, {0x33b4, 0x0fbc}, {0x4370, 0x0f3e}};

struct {
    std::vector<i8> samples;  // unpacked once in a run
    int channel = NO_CHANNEL;
} speech;

// Counted in samples. Position equal to end means silence, which is also the state at the start.
// Only these two values go to start_state, since the unpacked samples can be rebuilt from the ROM.
struct {
    u32 position = 0;
    u32 end = 0;
} voice;

void render_speech(int, StreamBuffer buffer) {
    for (i16& out : buffer) {
        // The second test guards the end of the unpacked data, should a phrase reach past the ROMs
        // that are present. When either bound is met the position stays put and zeros follow.
        const bool playing = voice.position < voice.end && voice.position < speech.samples.size();
        out = playing ? i16(speech.samples[voice.position++] * 256) : 0;
    }
}

bool bosco_sh_start(const SoundSlot&) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND2);
    speech.samples.clear();
    speech.samples.reserve(2 * rom.size());
    for (const u8 byte : rom) {
        for (const u32 nibble : {byte & 0x0fu, u32(byte >> 4)}) {
            // Multiplying by 17 spreads 0 to 15 evenly over 0 to 255, and subtracting 128 centres
            // it: 0 becomes -128, 8 becomes 8 and 15 becomes 127.
            speech.samples.push_back(i8(int(nibble * 17) - 128));
        }
    }
    start_state("bosco_speech", voice, voice.position, voice.end);
    speech.channel = stream_create("Samples", 25, speech_rate, 0, render_speech);
    return speech.channel != NO_CHANNEL;
}

void bosco_speech_play(u8 phrase) {
    // Phrases count from 1. Any other number is ignored and leaves a phrase that is playing to run
    // on.
    if (phrase < 1 || phrase > 5) return;
    // The output due up to now has to be rendered from the old position first; otherwise the new
    // phrase would take the place of sound that belongs before this write. The new phrase then
    // cuts off the old one.
    stream_catch_up(speech.channel);
    const Phrase& chosen = phrases[phrase - 1];
    voice.position = chosen.start;
    voice.end = chosen.start + chosen.length;
}

constexpr CustomSoundInterface bosco_speech{.start = bosco_sh_start};

// --- The second chip, on the sub CPU ------------------------------------------------------------

MappedRam<u8> shared;  // 0x7800 to 0x97ff
constexpr u32 shared_start = 0x7800;

void bosco_customio_2_w(u32, u8 data) {
    if (data != CUSTOMIO_IDLE) log_customio_command(2, data);
    customio_command(board.chip2, data);
}

u8 bosco_customio_2_r(u32) { return board.chip2.command; }

u8 bosco_customio_data_2_r(u32 offset) {
    if (board.chip2.command != 0x91) return 0xff;
    // This byte of the answer is taken from the shared RAM at the moment of the read, not from
    // anything the chip keeps.
    if (offset == 2) return shared[0x89cc - shared_start];
    return offset <= 3 ? 0 : 0xff;
}

void bosco_customio_data_2_w(u32 offset, u8 data) {
    CustomIoChip& chip = board.chip2;
    customio_data(chip, offset) = data;
    log_customio_write(2, offset, data);
    // The phrase number is in byte 0 and the write of byte 2 starts it, so byte 0 must already be
    // there.
    if (chip.command == 0x82 && offset == 2) bosco_speech_play(chip.data[0]);
}

// --- Video --------------------------------------------------------------------------------------

// Within the shared RAM.
constexpr u32 panel_codes_at = 0x8000 - shared_start;
constexpr u32 field_codes_at = 0x8400 - shared_start;
constexpr u32 panel_colors_at = 0x8800 - shared_start;
constexpr u32 field_colors_at = 0x8c00 - shared_start;
// The sprite and radar bytes share the last two rows of the panel's RAM, rows 30 and 31. The panel
// shows rows 2 to 29 only, so they never appear as characters.
constexpr u32 sprites_at = 0x83d4 - shared_start;        // code and flips, x
constexpr u32 sprite_places_at = 0x8bd4 - shared_start;  // y, colour
constexpr u32 sprite_bytes = 12;
constexpr u32 radar_x_at = 0x83f4 - shared_start;
constexpr u32 radar_y_at = 0x8bf4 - shared_start;
constexpr u32 radar_dots = 12;

// The latches at 0x9800 and on.
MappedRam<u8> latches;
constexpr u32 radar_attributes = 0x04;
constexpr u32 scroll_x = 0x10;
constexpr u32 scroll_y = 0x20;
constexpr u32 star_control = 0x30;
constexpr u32 stars_off = 0x40;
constexpr u32 flip_latch = 0x70;
constexpr u32 star_blink = 0x74;

Bitmap* playfield;
GalagaStarField stars;

void palette_init_bosco(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    galaga_class_palette(prom);
    for (u32 i = 0; i < 256; ++i) {
        const u8 entry = prom[0x20 + i] & 0x0f;
        // The PROM's values are inverted: 15 gives pen 0, which lets whatever lies behind show
        // when the playfield is copied to the screen.
        colortable[i] = u16(15 - entry);
        // Sprites use the upper sixteen pens, so 3 gives pen 28. Value 15 would give 16 and is
        // sent to pen 0 instead, the one draw_sprites treats as transparent.
        colortable[256 + i] = 31 - entry == 16 ? 0 : u16(31 - entry);
    }
    for (u16 pen = 0; pen < 4; ++pen) colortable[512 + pen] = pen;
}

bool video_start_bosco() {
    stars = galaga_star_field(StarLines::descending);
    latches[stars_off] = 1;   // until the program turns them on
    latches[flip_latch] = 1;  // the screen upright until the program writes its flip
    playfield = tracked_bitmap_create(256, 256);
    return playfield != nullptr;
}

// The latch works the other way round: bit 0 clear means flipped.
bool flipped() { return !bit(latches[flip_latch], 0); }

void bosco_main_interrupt() {
    // Two three-bit fields of the control latch index these tables once a frame. A control of 0x0a
    // has 2 in the low field and 1 in the next, so the stars move by -3 in x and -1 in y.
    constexpr int step_x[8] = {-1, -2, -3, 0, 3, 2, 1, 0};
    constexpr int step_y[8] = {0, -1, -2, -3, 0, 3, 2, 1};
    const u8 control = latches[star_control];
    board.star_x += u32(step_x[control & 7]);
    board.star_y += u32(step_y[(control >> 3) & 7]);
    galaga_interrupt_1();
}

void draw_playfield() {
    const bool flip = flipped();
    // The whole map is drawn unscrolled at each update; the scroll is applied when it is copied.
    // The tiles are opaque and cover all 256 x 256 dots, so the bitmap needs no clearing.
    for (u32 offset = 0; offset < 0x400; ++offset) {
        const u8 color = shared[field_colors_at + offset];
        int sx = int(offset % 32), sy = int(offset / 32);
        // Bits 0 to 5 are the colour. Bit 6 is inverted, so a clear bit mirrors the tile in x,
        // while bit 7 mirrors it in y when set.
        bool flipx = !bit(color, 6), flipy = bit(color, 7);
        if (flip) {
            sx = 31 - sx;
            sy = 31 - sy;
            flipx = !flipx;
            flipy = !flipy;
        }
        drawgfx(playfield, Machine->gfx[0], shared[field_codes_at + offset], color & 0x3f, flipx,
                flipy, 8 * sx, 8 * sy, nullptr, DRAW_OPAQUE);
    }
}

// Only the eight columns of the panel show, at the right of the screen, or at the left flipped.
void draw_radar_panel(Bitmap* bitmap) {
    const bool flip = flipped();
    const Rectangle panel = flip ? Rectangle{0, 63, 0, 223} : Rectangle{224, 287, 0, 223};
    for (u32 offset = 0; offset < 0x400; ++offset) {
        const u8 color = shared[panel_colors_at + offset];
        // The exclusive or swaps the two halves of the strip: RAM column 0 lands in column 4 and
        // column 4 in column 0. Columns 8 to 31 stay above 7 and are dropped below.
        int sx = int((offset % 32) ^ 4), sy = int(offset / 32) - 2;
        bool flipx = !bit(color, 6), flipy = bit(color, 7);
        if (flip) {
            sx = 7 - sx;
            sy = 27 - sy;
            flipx = !flipx;
            flipy = !flipy;
        }
        // Both bounds are needed, as flipping turns the unused columns 8 to 31 into -1 to -24.
        if (sx < 0 || sx > 7) continue;
        drawgfx(bitmap, Machine->gfx[0], shared[panel_codes_at + offset], color & 0x3f, flipx,
                flipy, panel.min_x + 8 * sx, 8 * sy, &panel, DRAW_OPAQUE);
    }
}

// The sprite x counter is eight bits: a sprite whose x runs past 255 comes in again from the left,
// so that one leaving the upright screen's left edge shows its last columns there. (Flipped, the
// place lies 32 dots further right, and the copy 256 to the left never reaches the clip.)
void draw_sprites(Bitmap* bitmap) {
    const bool flip = flipped();
    const Rectangle area = flip ? Rectangle{64, 284, 0, 223} : Rectangle{3, 223, 0, 223};
    for (u32 offset = 0; offset < sprite_bytes; offset += 2) {
        // The low two bits are the flips and the other six the picture number.
        const u8 code = shared[sprites_at + offset];
        const int x = shared[sprites_at + offset + 1] - 1 + (flip ? 32 : 0);
        for (const int sx : {x, x - 256}) {
            drawgfx(bitmap, Machine->gfx[1], code >> 2,
                    shared[sprite_places_at + offset + 1] & 0x3f, bit(code, 0), bit(code, 1), sx,
                    224 - shared[sprite_places_at + offset], &area, DRAW_COLOR, 0);
        }
    }
}

void draw_radar_dots(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = flipped();
    for (u32 dot = 0; dot < radar_dots; ++dot) {
        const u8 attr = latches[radar_attributes + dot];
        // The stored byte lacks a ninth bit, which the attribute holds inverted. A byte of 0x10
        // with attribute bit 0 clear gives 16 + 256 - 2 = 270 on the upright screen, inside the
        // panel; with the bit set it gives 14, in the playfield.
        const int x = shared[radar_x_at + dot] + 256 * !bit(attr, 0) - (flip ? 3 : 2);
        const int y = (flip ? 237 : 235) - shared[radar_y_at + dot];
        drawgfx(bitmap, Machine->gfx[2], ((attr & 0x0e) >> 1) ^ 7, 0, flip, flip, x, y, clip,
                DRAW_PEN, 3);
    }
}

void draw_stars(Bitmap* bitmap) {
    if (bit(latches[stars_off], 0)) return;
    // The two blink latches form a number from 0 to 3, which decides the sets of stars that show.
    const u32 selector = bit(latches[star_blink], 0) | bit(latches[star_blink + 1], 0) << 1;
    for (const GalagaStar& star : stars.visible()) {
        if (!galaga_star_shows(star.set, selector)) continue;
        // Both coordinates wrap at 224, so the field fills the square of the playfield's window
        // and stays off the panel on the upright screen.
        galaga_plot_star(bitmap, int((board.star_x + star.a) % 224),
                         int((board.star_y + star.b) % 224), star.color);
    }
}

void video_update_bosco(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = flipped();
    draw_playfield();
    // The order sets the priorities: sprites go onto the cleared screen, the playfield covers them
    // except where it is pen 0, and the opaque panel covers both. The dots follow the panel
    // because it would otherwise hide them.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_sprites(bitmap);
    const int sx = latches[scroll_x], sy = latches[scroll_y];
    const int scroll[2] = {flip ? sx + 32 : -sx, flip ? sy - 16 : -(sy + 16)};
    copybitmap_scroll(bitmap, playfield, {&scroll[0], 1}, {&scroll[1], 1}, clip, DRAW_COLOR, 0);
    draw_radar_panel(bitmap);
    draw_radar_dots(bitmap, clip);
    draw_stars(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_bosco() {
    galaga_class_start();
    // The scores live in the chip and not in the CPU's RAM, so each field has to be listed here by
    // hand, as a new one would.
    start_state("bosco", board, board.scores.score, board.scores.score1, board.scores.score2,
                board.scores.next_bonus, board.scores.next_bonus1, board.scores.next_bonus2,
                board.scores.first_bonus, board.scores.interval_bonus, board.scores.high_score,
                board.star_x, board.star_y);
    customio_start(board.chip1, "bosco_customio_1", 0);
    customio_start(board.chip2, "bosco_customio_2", 1);
}

void machine_init_bosco() {
    board.chip1.credits = 0;
    customio_reset(board.chip1);
    customio_reset(board.chip2);
    // The other scores are not touched here; they wait for the program's command 0xc1.
    board.scores.high_score = 20000;
    galaga_class_reset();
    // The program waits for these two bytes of the playfield's colours.
    shared[0x8c00 - shared_start] = 1;
    shared[0x8c01 - shared_start] = 1;
}

// The main CPU's row publishes this RAM and the other two CPUs reach it through these handlers.
// Their offsets agree because all three rows start at 0x7800.
constexpr auto& shared_r = shared_ram_r<shared>;
constexpr auto& shared_w = shared_ram_w<shared>;
// The sub CPU reaches a few of the latches; a handler's offset counts from its row's start.
template <u32 At>
void sub_latch_w(u32 offset, u8 data) {
    // A write to 0x9875 arrives with At 0x74 and offset 1 and so sets latch 0x75, the same byte
    // the main CPU has at that address.
    latches[At + offset] = data;
}

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,             HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r,            {}},
    {0x6800, 0x681f, {},                      {namco_nibble_sound_w, &namco_sound_registers}},
    {0x6820, 0x6820, {},                      galaga_interrupt_enable_1_w},
    {0x6822, 0x6822, {},                      galaga_interrupt_enable_3_w},
    {0x6823, 0x6823, {},                      galaga_class_halt_w<HaltRule::bit0>},
    {0x6830, 0x6830, {},                      watchdog_kick_w},
    {0x7000, 0x700f, bosco_customio_data_1_r, bosco_customio_data_1_w},
    {0x7100, 0x7100, bosco_customio_1_r,      bosco_customio_1_w},
    {0x7800, 0x97ff, HANDLER_RAM,             {HANDLER_RAM, &shared}},
    {0x9800, 0x987f, {},                      {HANDLER_RAM, &latches}},
};

constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,             HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r,            {}},
    {0x6821, 0x6821, {},                      galaga_interrupt_enable_2_w},
    {0x9000, 0x900f, bosco_customio_data_2_r, bosco_customio_data_2_w},
    {0x9100, 0x9100, bosco_customio_2_r,      bosco_customio_2_w},
    {0x7800, 0x97ff, shared_r,                shared_w},
    {0x9810, 0x9810, {},                      sub_latch_w<scroll_x>},
    {0x9820, 0x9820, {},                      sub_latch_w<scroll_y>},
    {0x9830, 0x9830, {},                      sub_latch_w<star_control>},
    {0x9874, 0x9875, {},                      sub_latch_w<star_blink>},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,  HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r, {}},
    {0x6800, 0x681f, {},           namco_nibble_sound_w},
    {0x6822, 0x6822, {},           galaga_interrupt_enable_3_w},
    {0x7800, 0x97ff, shared_r,     shared_w},
};
// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, 256);

// The third numbers are where each set's colours begin in the table palette_init_bosco fills: 64
// colours of four pens take 256 entries, so sprites start at 256 and the dots at 512.
constexpr GraphicsDecodeEntry bosco_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &pacman_sprite_layout, 256, 64},
    {REGION_TYPE_GFX3, 0, &namco_radar_dot_layout, 512, 1},
};

// The starred entry is not a sample, so sample 0 is midbang.wav, the one that 0x20 starts.
constexpr const char* bosco_sample_names[] = {"*bosco", "midbang.wav", "bigbang.wav", "shot.wav"};
constexpr SamplesInterface bosco_samples{3, 80, bosco_sample_names};

// The shared settings are copied at compile time and only the volume of the copy changes, so the
// other boards keep theirs.
constexpr NamcoInterface bosco_namco_interface = [] {
    NamcoInterface sound = galaga_namco_interface;
    sound.volume = 50;
    return sound;
}();

void construct_bosco(MachineDescription& md) {
    // The shared board is set up first; what follows replaces or adds to it. The new vertical
    // blank interrupt moves the stars and then calls the Galaga one.
    construct_galaga_class(md, GALAGA_CLOCK, main_map, sub_map, sound_map, bosco_namco_interface);
    mdesc_find_cpu(md, "main")->vblank_irq(bosco_main_interrupt);
    md.machine_start_fn = machine_start_bosco;
    md.machine_reset_fn = machine_init_bosco;

    md.gfx_decode_list = bosco_graphics;
    // The 516 entries are 256 for characters, 256 for sprites and 4 for the radar dots.
    mdesc_set_palette(md, 32 + 64, 516, palette_init_bosco);
    mdesc_set_video(md, video_start_bosco, video_update_bosco);
    mdesc_add_sound(md, "speech", bosco_speech);
    mdesc_add_sound(md, "samples", bosco_samples);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto bosco_player(int player) {
    return port(joystick_8way(player, namco_stick), namco_fire(player));
}

// The switches' names are known, but not where each lies nor what its values are.
constexpr auto bosco_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0x7f>(), cabinet(0x80, 0x80)),
    bosco_player(1), bosco_player(2),
    port(active_low(0x03, IPT_UNUSED),
         active_low(0x04, IPT_START1 | ipf_impulse(1)), active_low(0x08, IPT_START2 | ipf_impulse(1)),
         active_low(0x10, IPT_COIN1 | ipf_impulse(1)), active_low(0x20, IPT_COIN2 | ipf_impulse(1)),
         active_low(0x40, IPT_COIN3 | ipf_impulse(1)), service_mode(0x80)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto bosco_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"", "", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x0000, 0x1000, {"", ""}),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("", 0x0000, 0x1000),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "", 0x100, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x260),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_load("", 0x120, 0x100),
    rom_load("", 0x220, 0x020),
    rom_load("", 0x240, 0x020),
    rom_image(REGION_TYPE_SOUND1, "", 0x200),
    rom_region(REGION_TYPE_SOUND2, 0x3000),
    rom_series(0x0000, 0x1000, {"", "", ""})));

constexpr GameRecord bosco{"bosco", "", "1981", "Bosconian (new version)", "Namco",
    construct_bosco, bosco_ports, bosco_roms, ORIENT_ROT0};

constexpr auto midway = "[Namco] (Midway license)";

constexpr GameRecord games[] = {
    bosco,
    clone_of(bosco, "boscoo", "Bosconian (old version)"),
    clone_of(bosco, "boscoo2", "Bosconian (older version)"),
    clone_of(bosco, "boscomd", "Bosconian (Midway, new version)", {.manufacturer = midway}),
    clone_of(bosco, "boscomdo", "Bosconian (Midway, old version)", {.manufacturer = midway}),
};
// clang-format on

}  // namespace

extern const GameTable bosco_games{games};

}  // namespace vesk
