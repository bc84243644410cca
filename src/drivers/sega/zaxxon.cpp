// Zaxxon, Future Spy and Congo Bongo: a Z80 whose background is one long tile map in ROM, drawn
// once at start into a tall bitmap and scrolled two lines at a time, each pair of lines shifted one
// pixel further across, so that the playfield lies on a diagonal. Characters and 32 x 32 sprites
// sit on top. Zaxxon's sound is samples started by three output ports; Congo Bongo has a second
// Z80 with two SN76496 and drum samples. Razzmatazz and Ixion scroll the same background straight,
// are steered by dials, and have no sound board.
#include <array>

#include "audio/pcm/samples.h"
#include "audio/psg/sn76496.h"
#include "audio/sound_latch.h"
#include "core/regions.h"
#include "drivers/common/colors.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Tells the shared drawing code which sprite format, scroll range and character colours to use.
// Razzmatazz and Ixion have no value of their own: they run as zaxxon and differ in their maps and
// video functions.
enum class Board : u8 { zaxxon, congo, futspy };

// 512 rows of 32 cells. At 8 x 8 pixels a cell that makes 256 x 4096, which is where the strip's
// width and height come from, so the three constants have to change together.
constexpr int map_cells = 0x4000;
constexpr int strip_width = 256;
constexpr int strip_height = 4096;
constexpr int background_height = strip_height + 512;

// Values last written by the CPU, plus what the sound and dial handlers must remember between
// calls. sound_active holds levels already turned to active high, so the initial false matches an
// output bit at 1, and a first write of 0xff starts no sample from the table.
struct {
    Board board = Board::zaxxon;
    u8 char_color_bank = 0;
    u8 background_position[2]{};
    u8 background_color_bank = 0;
    u8 background_enable = 0;
    bool sound_active[20]{};
    bool engine_a_on = false;
    bool engine_b_on = false;
    u8 dial_position[2]{};
} board;

// Built once by start_backgrounds and only read while drawing. color_codes points into the PROM
// region and copies nothing, so that region has to outlive start; it stays empty when the PROMs
// hold the palette alone, as in Congo Bongo.
struct {
    Bitmap* backgrounds[2]{};
    std::span<const u8> color_codes;
} video;

void zaxxon_start() {
    // A new field of board that changes during play belongs in this list too. The board type is
    // left out because machine_init sets it at each reset.
    start_state("zaxxon", board, board.char_color_bank, board.background_position,
                board.background_color_bank, board.background_enable, board.sound_active,
                board.engine_a_on, board.engine_b_on, board.dial_position);
}

template <Board Type>
void machine_init() {
    // Runs as the reset function, so the type is in place before the frames that depend on it. A
    // construct function that forgot it would be drawn as Zaxxon, the default.
    board.board = Type;
}

// The service switch turns the frame's interrupt into an NMI.
void zaxxon_interrupt() {
    // Port 5 is the service switch in every port list below, which is why those lists keep it
    // sixth. While the switch is on, each frame gives an NMI and no IRQ.
    if (input_port_read(5) & 0x01) return gen_nmi_pulse();
    gen_irq0_hold();
}

// A written 0 turns the picture here, while the Razzmatazz handler below turns it on a 1. The two
// are not interchangeable.
void zaxxon_flipscreen_w(u32, u8 data) { screen_flip_set(!bit(data, 0)); }
void razmataz_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// The dial's counter moves by the port's step, up or down; the lowest bit says which way.
template <int Player>
u8 razmataz_dial_r(u32) {
    // Both branches take the size of the step off the counter, and bit 0 alone tells the
    // directions apart. From position 0, a step of 5 gives 251 and returns 247; a step of 0xfb,
    // which is -5, also gives 251 but returns 246. A step of 0 leaves the counter alone and
    // returns it with bit 0 set. The counter's top bit is lost in the doubling.
    const u8 step = u8(input_port_read(Player));
    u8& position = board.dial_position[Player];
    if (step > 127) {
        position = u8(position + step);
        return u8(position * 2);
    }
    position = u8(position - step);
    return u8(position * 2 + 1);
}

u8 razmataz_noise_r(u32) { return u8(machine_noise.next()); }

void zaxxon_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, data != 0); }
void char_color_bank_w(u32, u8 data) { board.char_color_bank = data; }
// Offset 0 is the low byte and offset 1 the high byte. They arrive in separate writes, and
// background_position joins whatever the two hold when a frame is drawn.
void background_position_w(u32 offset, u8 data) {
    wrapped(board.background_position, offset) = data;
}
void background_color_bank_w(u32, u8 data) { board.background_color_bank = data; }
void background_enable_w(u32, u8 data) { board.background_enable = data; }

u32 background_position() {
    return board.background_position[0] | board.background_position[1] << 8;
}

// --- Video ---------------------------------------------------------------------------------------

void zaxxon_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The first 256 PROM bytes are the colours themselves. The colour table maps each entry to
    // itself, so pen p of colour code c is simply palette entry 8 * c + p, and 32 codes of 8 pens
    // use up all 256.
    palette_set_BBGGGRRR(prom.first(256));
    for (size_t entry = 0; entry < colortable.size(); ++entry) colortable[entry] = u16(entry);
}

// Each cell of the map is a code's low byte and, 16 KB further on, its high bits and colour. For
// Zaxxon the strip starts 256 lines down, so that the top of the map scrolls in from black.
Bitmap* render_background(std::span<const u8> map, u32 color_offset, int top, int height) {
    // The bitmap is drawn once and never updated, so anything that changes during play, such as
    // the colour bank, needs a second bitmap and not a redraw.
    Bitmap* const background = tracked_bitmap_create(strip_width, height);
    if (!background) return nullptr;
    const GraphicsElement* const tiles = Machine->gfx[1];
    for (int offs = 0; offs < map_cells; ++offs) {
        const u8 high = map[map_cells + offs];
        // Only the two low bits of the high byte reach the code, and its top four bits are the
        // colour. With high 0x53 and low 0x21 the code is 0x321 and the colour 5, or 21 in the
        // second background.
        const u32 code = (high << 8 | map[offs]) & 0x3ff;
        // Cell 33 is the second of the second row, so it lands at x 8 and y 8 + top.
        drawgfx(background, tiles, code, (high >> 4) + color_offset, false, false, offs % 32 * 8,
                offs / 32 * 8 + top, nullptr, DRAW_OPAQUE, 0);
    }
    return background;
}

// The second background, in the upper 16 colour codes, is the one Congo Bongo lacks.
bool start_backgrounds(bool both, int top, int height) {
    // video is cleared after the generic start so that no pointer or colour table from an earlier
    // run survives. A false return at any step means that the video did not start.
    if (!video_start_generic()) return false;
    video = {};
    const std::span<const u8> proms{region_base(REGION_TYPE_PROMS),
                                    region_length(REGION_TYPE_PROMS)};
    // The character colours are the second 256 bytes, so a region shorter than 0x200 has none and
    // the span stays empty. The drawing functions test for that.
    if (proms.size() >= 0x200) video.color_codes = proms.subspan(0x100, 0x100);
    const std::span<const u8> map{region_base(REGION_TYPE_GFX4), region_length(REGION_TYPE_GFX4)};
    // render_background reads map[map_cells + offs] without a check of its own, so the size has to
    // be tested before the first call.
    if (map.size() < 2 * map_cells) {
        error_log_printf("zaxxon: the background map is smaller than 32 KB");
        return false;
    }
    video.backgrounds[0] = render_background(map, 0, top, height);
    if (!video.backgrounds[0]) return false;
    if (!both) return true;
    video.backgrounds[1] = render_background(map, 16, top, height);
    return video.backgrounds[1] != nullptr;
}

bool zaxxon_video_start() { return start_backgrounds(true, 256, background_height); }
bool congo_video_start() { return start_backgrounds(false, 256, background_height); }

// No margin here: the strip is exactly 4096 lines, so it joins end to start when it wraps. The
// flipped drawing also relies on that height being a power of two.
bool razmataz_video_start() { return start_backgrounds(true, 0, strip_height); }

// Bit 0 of the bank register picks the bitmap. Where there is no second one, the first is used
// whatever the register says, so the result is non-null once start has succeeded.
const Bitmap* selected_background() {
    const bool second = bit(board.background_color_bank, 0) && video.backgrounds[1];
    return video.backgrounds[second ? 1 : 0];
}

// Two lines at a time, the pair below showing the map one pixel further to the left. The strip is
// one screen wide, so the skew leaves a corner at the top and one at the bottom in pen 0.
void draw_background(Bitmap* bitmap, const Rectangle& clip) {
    // The fill comes first because the skewed copies below do not reach every column. With the
    // background disabled it is all that is drawn, and it still clears the last frame.
    bitmap_fill(bitmap, Machine->pens[0], &clip);
    if (board.background_enable == 0) return;
    const bool congo = board.board == Board::congo;
    const Bitmap* const source = selected_background();
    // Eleven bits give 0 to 2047, or 0 to 4094 lines after doubling, just short of the map's 4096.
    // Congo Bongo's value is used at its full 16 bits.
    const int position = int(congo ? background_position() : background_position() & 0x7ff);
    // A flipped screen copies the strip turned round, placed so that its lines and the skew of
    // its pairs fall at the mirrors of their upright places, where the characters and sprites go.
    const bool flipped = screen_flipped_y != 0;
    const int top = flipped ? -2 * position - (congo ? 2052 : 0)
                            : 2 * position - background_height + (congo ? 2306 : 256);
    const Rectangle& visible = Machine->visible_area;
    int across = visible.max_y - (flipped ? 184 : 183);
    // The loop walks the visible area and not the clip, so that a pair's shift depends on its
    // screen line alone. A partial update then joins up with the rest; starting at the clip's edge
    // would move the diagonal.
    for (int y = visible.max_y; y >= visible.min_y; y -= 2, --across) {
        const Rectangle lines = clip.intersect({visible.min_x, visible.max_x, y - 1, y});
        if (lines.empty()) continue;
        copybitmap(bitmap, source, flipped, flipped, across, top, &lines, DRAW_OPAQUE);
    }
}

void draw_sprite(Bitmap* bitmap, const Rectangle& clip, u32 code, u32 color, bool flipx, bool flipy,
                 int x, int y) {
    // A flipped screen turns a 32 x 32 sprite with the characters, across the 256 x 256 screen.
    if (screen_flipped_x) {
        // 224 is 256 - 32, the place of a sprite's far edge once mirrored. A sprite at x 10 covers
        // 10 to 41 and must then cover 214 to 245, and 224 - 10 is 214. Both flips are toggled so
        // that the picture inside turns with it.
        flipx = !flipx;
        flipy = !flipy;
        x = 224 - x;
        y = 224 - y;
    }
    drawgfx(bitmap, Machine->gfx[2], code, color, flipx, flipy, x, y, &clip, DRAW_PEN, 0);
}

// Four bytes each, drawn from the last: y, code and flips, colour, x.
void draw_zaxxon_sprites(Bitmap* bitmap, const Rectangle& clip) {
    const bool futspy = board.board == Board::futspy;
    // Going backwards puts the entry at the lowest address on top, since it is drawn last.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        // A y of 0xff marks an entry as unused. It is tested before anything else,
                        // as the other bytes then mean nothing.
                        if (sprite[0] == 0xff) return;
                        const u8 code = sprite[1];
                        // Future Spy has 128 sprites, so bit 6 belongs to the code and bit 7
                        // drives both flips; the others keep bit 6 for x and bit 7 for y. The x
                        // sum wraps at 256 before the 32 is taken off: a stored 16 gives 0, 239
                        // gives 223, and 240 gives -32, so a sprite can slide in from the left
                        // edge.
                        draw_sprite(bitmap, clip, code & (futspy ? 0x7f : 0x3f), sprite[2] & 0x3f,
                                    bit(code, futspy ? 7 : 6), bit(code, 7),
                                    ((sprite[3] + 16) & 0xff) - 32, 239 - sprite[0]);
                    },
                    {.backwards = true});
}

// Thirty-one entries of 32 bytes, drawn in the order of their priority bytes, 30 first and 0 on
// top. Of two with the same priority, the one at the lower address is drawn; a priority that no
// entry holds this frame draws nothing, and one past 30 is never drawn.
void draw_congo_sprites(Bitmap* bitmap, const Rectangle& clip) {
    constexpr u32 stride = 32;
    const std::span<const u8> ram(spriteram, spriteram_size);
    // The mapped sprite RAM is far larger than the 31 entries used, so the count is capped; a
    // smaller RAM gives fewer entries and no read past its end.
    const u32 entries = std::min<u32>(u32(ram.size()) / stride, 31);
    // One place for each value a priority byte can take, so the byte can index it without a test.
    // Places from 31 up are filled but not read.
    std::array<u32, 256> order;
    order.fill(entries);  // none
    // Walking from the last entry to the first lets the lower address overwrite the higher. If
    // entries 3 and 7 both hold priority 5, order[5] is first 7 and then 3, and entry 7 is not
    // drawn.
    for (u32 entry = entries; entry-- > 0;) order[ram[entry * stride + 1]] = entry;
    for (int priority = 30; priority >= 0; --priority) {
        const u32 entry = order[size_t(priority)];
        if (entry >= entries) continue;
        const std::span<const u8> sprite = ram.subspan(entry * stride, stride);
        // This test comes after the priorities are settled, so a hidden entry still holds its
        // priority and keeps out another at a higher address that shares it.
        if (sprite[2] == 0xff) continue;
        // The flips come from two different bytes: bit 7 of the colour byte for x, bit 7 of the
        // code byte for y. The offsets are each one pixel away from Zaxxon's: a stored x of 16
        // gives 1, and y counts from 240.
        draw_sprite(bitmap, clip, sprite[3] & 0x7f, sprite[4], bit(sprite[4], 7), bit(sprite[3], 7),
                    ((sprite[5] + 16) & 0xff) - 31, 240 - sprite[2]);
    }
}

void draw_characters(Bitmap* bitmap, const Rectangle& clip) {
    const bool congo = board.board == Board::congo;
    const bool flipped = screen_flipped_x != 0;
    // The cap at 0x400 keeps to the 32 x 32 cells of the screen, which also keeps the colour index
    // below inside its 256 entries.
    for (u32 offs = 0; offs < std::min<u32>(videoram_size, 0x400); ++offs) {
        const int x = int(offs % 32);
        const int y = int(offs / 32);
        u32 color = 0;
        if (congo) {
            // Only Congo Bongo's map sets up colour RAM, so colorram must not be read for the
            // other boards.
            color = colorram[offs];
        } else if (!video.color_codes.empty()) {
            // The colour depends on the place and not on the character: each column has one entry
            // for every four rows. Column 3 of row 5 uses entry 1 * 32 + 3 = 35, and the last cell
            // entry 255. The bank bit adds 16 to reach the upper half of the colours.
            color = 16 * (board.char_color_bank & 1) + (video.color_codes[y / 4 * 32 + x] & 15);
        }
        const int sx = flipped ? 31 - x : x;
        const int sy = flipped ? 31 - y : y;
        drawgfx(bitmap, Machine->gfx[0], videoram[offs], color, flipped, flipped, sx * 8, sy * 8,
                &clip, DRAW_PEN, 0);
    }
}

// Razzmatazz and Ixion scroll the background straight, and colour each character by its code.
void draw_razmataz_background(Bitmap* bitmap, const Rectangle& clip) {
    // Filling is needed only when the background is off. Otherwise the opaque strip is as wide as
    // the screen and wraps vertically, so it covers the whole clip.
    if (board.background_enable == 0) return bitmap_fill(bitmap, Machine->pens[0], &clip);
    const Bitmap* const source = selected_background();
    // One scroll value for the whole strip, two lines for each step of position. The mask keeps it
    // at 4094 or less, within the strip's height.
    const int scroll[] = {int(2 * (background_position() & 0x7ff))};
    if (!screen_flipped_x) return copybitmap_scroll(bitmap, source, {}, scroll, &clip, DRAW_OPAQUE);
    // A flipped screen shows the strip turned round with its scroll, under the characters and
    // sprites that turn with it: strip line v lands at 255 - 2 x position - v, wrapping.
    const int height = bitmap_logical_bounds(*source).height();
    const int top = (256 - scroll[0]) & (height - 1);
    // Two copies are needed because the join can fall on the screen: the first fills from top
    // downwards, the second everything above it.
    for (const int y : {top, top - height}) {
        copybitmap(bitmap, source, true, true, 0, y, &clip, DRAW_OPAQUE);
    }
}

void draw_razmataz_characters(Bitmap* bitmap, const Rectangle& clip) {
    const bool flipped = screen_flipped_x != 0;
    // After the shift and the mask only bit 0 of the register is left, as 0 or 16. The table's low
    // four bits fill in the rest of the colour.
    const u32 bank = (board.char_color_bank << 4) & 0x1f;
    for (u32 offs = 0; offs < std::min<u32>(videoram_size, 0x400); ++offs) {
        const u8 code = videoram[offs];
        const u32 color = bank | (video.color_codes.empty() ? 0 : video.color_codes[code] & 15);
        const int sx = int(flipped ? 31 - offs % 32 : offs % 32);
        const int sy = int(flipped ? 31 - offs / 32 : offs / 32);
        drawgfx(bitmap, Machine->gfx[0], code, color, flipped, flipped, sx * 8, sy * 8, &clip,
                DRAW_PEN, 0);
    }
}

// Sprites go under the characters here, while Ixion draws them last and so on top. That order is
// the only difference between the two functions.
void razmataz_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_razmataz_background(bitmap, *clip);
    draw_zaxxon_sprites(bitmap, *clip);
    draw_razmataz_characters(bitmap, *clip);
}

void ixion_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_razmataz_background(bitmap, *clip);
    draw_razmataz_characters(bitmap, *clip);
    draw_zaxxon_sprites(bitmap, *clip);
}

// Serves Zaxxon, Future Spy and Congo Bongo. The background must come first, as it fills the clip,
// and the characters last, so that text stays above the sprites.
void zaxxon_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_background(bitmap, *clip);
    if (board.board == Board::congo) {
        draw_congo_sprites(bitmap, *clip);
    } else {
        draw_zaxxon_sprites(bitmap, *clip);
    }
    draw_characters(bitmap, *clip);
}

// --- Zaxxon's samples ----------------------------------------------------------------------------

struct SampleRow {
    // A row left at its defaults has no sample: zaxxon_sound_w still records the level of its bit,
    // then goes no further.
    int channel = -1;  // none
    bool loop = false;
    bool stop = false;     // when the bit goes inactive
    bool restart = false;  // when it goes active while the sample plays
};

// Bits 4-7 of port 0, then bits 0-7 of ports 1 and 2. The sample is the channel's own.
constexpr SampleRow sample_rows[20] = {
    {0, true, true, true},
    {1, false, true, true},
    {2, true, true, true},
    {3, true, true, true},
    {},
    {},
    {},
    {},
    {4, false, false, true},
    {5, false, false, false},
    {},
    {6, false, false, true},
    {7, false, false, true},
    {},
    {8, false, false, true},
    {9, false, false, false},
    {},
    {},
    {},
    {},
};

// The engine loops follow channels 0 to 9 of the table above, so the sample interface has to
// provide 12 channels. As with the table, the channel number is also the sample number.
constexpr int engine_a = 10;
constexpr int engine_b = 11;

// The flag lets repeated writes of the same note leave the loop running. Without it each write
// would start the sample again from its beginning, as zaxxon_engine is called for every write to
// port 0.
void start_engine(int channel, bool& on) {
    if (!on) sample_start(channel, channel, true);
    on = true;
}

void stop_engine(int channel, bool& on) {
    sample_stop(channel);
    on = false;
}

// Bits 2-3 choose the engine's note and bits 0-1 its loudness.
void zaxxon_engine(u8 data) {
    // Four levels: 128, 168, 208 and 248. The lowest is still audible, so silence comes from the
    // note bits and not from the volume.
    const int volume = (data & 3) * 40 + 128;
    // At most one of the two loops plays at a time, as each case stops the other. A write of 0x06
    // stops engine_a and runs engine_b at 208; with both note bits set, neither runs.
    switch (data & 0x0c) {
    case 0x04:
        stop_engine(engine_a, board.engine_a_on);
        start_engine(engine_b, board.engine_b_on);
        sample_set_channel_volume(engine_b, volume);
        break;
    case 0x00:
    case 0x08:
        start_engine(engine_a, board.engine_a_on);
        sample_set_channel_volume(engine_a, volume);
        stop_engine(engine_b, board.engine_b_on);
        break;
    default:
        stop_engine(engine_a, board.engine_a_on);
        stop_engine(engine_b, board.engine_b_on);
        break;
    }
}

// Each bit is active low, and acts only when it changes.
void zaxxon_sound_w(u32 offset, u8 data) {
    // Offset 3 would give rows from 20 on, past the end of both tables.
    if (offset > 2) return;
    // The low four bits are levels for the engine and are acted on at every write, so they are
    // handled apart from the change detection below.
    if (offset == 0) zaxxon_engine(data);
    // Port 0 gives rows 0 to 3, port 1 rows 4 to 11 and port 2 rows 12 to 19. Bit 3 of port 2 is
    // row 15, which plays on channel 9.
    const int first_row = offset == 0 ? 0 : 4 + 8 * (int(offset) - 1);
    const int first_bit = offset == 0 ? 4 : 0;
    for (int n = first_bit; n < 8; ++n) {
        const int row = first_row + n - first_bit;
        const bool active = !bit(data, n);
        if (active == board.sound_active[row]) continue;
        // The new level is stored before the row is looked up, so a bit without a sample is
        // tracked as well and later writes still compare against the right value.
        board.sound_active[row] = active;
        const SampleRow& sample = sample_rows[row];
        if (sample.channel < 0) continue;
        // A row without restart lets a playing sample finish, so pulsing its bit quickly does not
        // cut the sound short. When the bit goes inactive, only rows with stop end the sample; the
        // others play to their end.
        if (active && (sample.restart || !sample_playing(sample.channel))) {
            sample_start(sample.channel, sample.channel, sample.loop);
        } else if (!active && sample.stop) {
            sample_stop(sample.channel);
        }
    }
}

// The leading name is not a sample. The twelve after it are numbered from 0 and must keep the
// order of sample_rows, with the two engine loops at 10 and 11.
constexpr const char* zaxxon_sample_names[] = {
    "*zaxxon", "03.wav", "02.wav", "01.wav", "00.wav", "11.wav", "10.wav",
    "08.wav",  "23.wav", "21.wav", "20.wav", "05.wav", "04.wav",
};

constexpr SamplesInterface zaxxon_samples{12, 25, zaxxon_sample_names};

// --- Congo Bongo's sound board -------------------------------------------------------------------

// The gorilla on its own, then the four drums, each started by a clear bit.
void congo_sound_w(u32 offset, u8 data) {
    // No earlier level is kept here, unlike in zaxxon_sound_w, so every write with the right bits
    // starts the sample again. The gorilla needs bit 1 set. The drums need bit 7 clear as well as
    // their own bit, with bit 3 for the first and bit 0 for the last: 0x07 plays only the first,
    // sample 1.
    if ((offset & 3) == 1 && bit(data, 1)) sample_start(0, 0, false);
    if ((offset & 3) == 2 && !bit(data, 7)) {
        for (int drum = 0; drum < 4; ++drum) {
            if (!bit(data, 3 - drum)) sample_start(1 + drum, 1 + drum, false);
        }
    }
}

// Sample 0 is the gorilla and samples 1 to 4 the drums, in the order in which congo_sound_w counts
// them, each on the channel of the same number.
constexpr const char* congo_sample_names[] = {
    "*congo", "gorilla.wav", "bass.wav", "congaa.wav", "congab.wav", "rim.wav",
};

constexpr SamplesInterface congo_samples{5, 25, congo_sample_names};

constexpr SN76496Interface congo_sn76496{
    .num = 2, .baseclock = {4'000'000, 4'000'000}, .mixing_level = {100, 100}};

// --- Maps ----------------------------------------------------------------------------------------

// clang-format off
// Work RAM, characters, sprites and the first switches, where all but Congo Bongo have them.
constexpr MapRow<u8> zaxxon_memory[] = {
    {0x6000, 0x6fff, HANDLER_RAM,          HANDLER_RAM},
    {0x8000, 0x83ff, HANDLER_RAM,          {generic_videoram_w, &videoram, &videoram_size}},
    {0xa000, 0xa0ff, HANDLER_RAM,          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc002, 0xc002, in_port_3_r,          HANDLER_NOP},
    {0xc100, 0xc100, in_port_2_r,          {}},
};

// The background's registers and the interrupt enable, at the top of the map in Zaxxon ...
constexpr MapRow<u8> zaxxon_controls[] = {
    {0xff3c, 0xff3e, {},                   zaxxon_sound_w},
    {0xfff0, 0xfff0, {},                   interrupt_enable_w},
    {0xfff1, 0xfff1, {},                   char_color_bank_w},
    {0xfff8, 0xfff9, {},                   background_position_w},
    {0xfffa, 0xfffa, {},                   background_color_bank_w},
    {0xfffb, 0xfffb, {},                   background_enable_w},
};

// ... and lower down on the later boards.
constexpr MapRow<u8> later_controls[] = {
    {0xe0f0, 0xe0f0, {},                   interrupt_enable_w},
    {0xe0f1, 0xe0f1, {},                   char_color_bank_w},
    {0xe0f8, 0xe0f9, {},                   background_position_w},
    {0xe0fa, 0xe0fa, {},                   background_color_bank_w},
    {0xe0fb, 0xe0fb, {},                   background_enable_w},
};

// The write half of 0xc003 is left empty because a coin counter sits at that address on Zaxxon;
// zaxxon_outputs supplies it.
constexpr MapRow<u8> zaxxon_inputs[] = {
    {0x0000, 0x4fff, HANDLER_ROM,          HANDLER_ROM},
    {0xc000, 0xc000, in_port_0_r,          HANDLER_NOP},
    {0xc001, 0xc001, in_port_1_r,          HANDLER_NOP},
    {0xc003, 0xc003, in_port_4_r,          {}},
};

constexpr MapRow<u8> zaxxon_outputs[] = {
    {0xc003, 0xc004, {},                   zaxxon_coin_counter_w},
    {0xc006, 0xc006, {},                   zaxxon_flipscreen_w},
};

// The same three sound ports as in zaxxon_controls, moved down. The handler sees only the offset
// within the range, so it serves both boards.
constexpr MapRow<u8> futspy_sound[] = {
    {0xe03c, 0xe03e, {},                   zaxxon_sound_w},
};

constexpr auto zaxxon_map =
    join_maps(zaxxon_inputs, zaxxon_memory, zaxxon_controls, zaxxon_outputs);
constexpr auto futspy_map = join_maps(zaxxon_inputs, zaxxon_memory, later_controls, futspy_sound);

// No sound board: the port it would answer on reads all ones.
constexpr MapRow<u8> razmataz_writes[] = {
    {0x0000, 0x5fff, {},                   HANDLER_ROM},
    {0xc000, 0xc002, {},                   HANDLER_NOP},
    {0xc003, 0xc004, {},                   zaxxon_coin_counter_w},
    {0xc006, 0xc006, {},                   razmataz_flipscreen_w},
    {0xff3c, 0xff3c, constant_r<0xff>,     {}},
};

// The read halves that pair with razmataz_writes. The dials take the places of ports 0 and 1, and
// ports 6 and 7, which only this game has, carry each player's button and start.
constexpr MapRow<u8> razmataz_inputs[] = {
    {0x0000, 0x5fff, HANDLER_ROM,          {}},
    {0xc000, 0xc000, razmataz_dial_r<0>,   {}},
    {0xc003, 0xc003, in_port_4_r,          {}},
    {0xc004, 0xc004, in_port_6_r,          {}},
    {0xc008, 0xc008, razmataz_dial_r<1>,   {}},
    {0xc00c, 0xc00c, in_port_7_r,          {}},
    {0xc80a, 0xc80a, razmataz_noise_r,     {}},
};

constexpr MapRow<u8> ixion_dial[] = {
    {0xc000, 0xc000, razmataz_dial_r<0>,   {}},
};

constexpr auto razmataz_map =
    join_maps(razmataz_writes, razmataz_inputs, zaxxon_memory, later_controls);
// Both ixion_dial and zaxxon_inputs answer reads of 0xc000, so their order in the join matters:
// the dial has to stay ahead of the plain port.
constexpr auto ixion_map =
    join_maps(razmataz_writes, ixion_dial, zaxxon_inputs, zaxxon_memory, later_controls);

// There is no register for a colour bank here, so background_color_bank and char_color_bank keep
// their initial 0. Ports 2 and 3 also sit at other addresses than on Zaxxon, though the port
// numbers mean the same.
constexpr MapRow<u8> congo_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,  HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM,  HANDLER_RAM},
    {0x8400, 0x8fff, HANDLER_RAM,  {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa000, 0xa3ff, HANDLER_RAM,  {generic_videoram_w, &videoram, &videoram_size}},
    {0xa400, 0xa7ff, HANDLER_RAM,  {generic_colorram_w, &colorram}},
    {0xc000, 0xc000, in_port_0_r,  {}},
    {0xc001, 0xc001, in_port_1_r,  {}},
    {0xc002, 0xc002, in_port_3_r,  {}},
    {0xc003, 0xc003, in_port_4_r,  {}},
    {0xc008, 0xc008, in_port_2_r,  {}},
    {0xc018, 0xc01a, {},           HANDLER_NOP},
    {0xc01b, 0xc01c, {},           zaxxon_coin_counter_w},
    {0xc01d, 0xc01d, {},           background_enable_w},
    {0xc01e, 0xc01e, {},           HANDLER_NOP},
    {0xc01f, 0xc01f, {},           interrupt_enable_w},
    {0xc028, 0xc029, {},           background_position_w},
    {0xc030, 0xc033, {},           HANDLER_NOP},
    {0xc038, 0xc038, {},           numbered_latch_w<0>},
};

// Reads and writes of 0x8000-0x8003 do unrelated things: a read takes the command that the main
// CPU left at 0xc038, a write goes to the sample triggers.
constexpr MapRow<u8> congo_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,           HANDLER_ROM},
    {0x2000, 0x2000, {},                    HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,           HANDLER_RAM},
    {0x6000, 0x6003, {},                    SN76496_command_0_w},
    {0x8000, 0x8003, numbered_latch_r<0>,   congo_sound_w},
    {0xa000, 0xa003, {},                    SN76496_command_1_w},
};
// clang-format on

// --- Graphics ------------------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout(u32 total, u32 plane_step) {
    // plane_step is in bits and is the size of one plane. 256 characters of 8 bytes make 2048
    // bytes, or 16384 bits, and three planes fill the 0x1800 bytes of the character region. A new
    // total needs a new step.
    return {.width = 8,
            .height = 8,
            .total = total,
            .planes = 3,
            .plane_offset = {2 * plane_step, plane_step, 0},
            .x_offset = steps(0, 8),
            .y_offset = steps(0, 8, 8),
            .element_increment = 64};
}

// A sprite is sixteen 8 x 8 cells in four rows of four, 64 bits a cell and 256 a row of cells. The
// pixel at column 9, row 10 is at bit 65 + 272 = 337. At 128 bytes a plane, 64 sprites take 65536
// bits and 128 take twice that.
constexpr GraphicsLayout sprite_layout(u32 total, u32 plane_step) {
    return {.width = 32,
            .height = 32,
            .total = total,
            .planes = 3,
            .plane_offset = {2 * plane_step, plane_step, 0},
            .x_offset = steps(0, 8) + steps(64, 8) + steps(128, 8) + steps(192, 8),
            .y_offset = steps(0, 8, 8) + steps(256, 8, 8) + steps(512, 8, 8) + steps(768, 8, 8),
            .element_increment = 1024};
}

constexpr GraphicsLayout zaxxon_char_layout = tile_layout(256, 16384);
constexpr GraphicsLayout zaxxon_tile_layout = tile_layout(1024, 65536);
constexpr GraphicsLayout zaxxon_sprite_layout = sprite_layout(64, 65536);
constexpr GraphicsLayout futspy_sprite_layout = sprite_layout(128, 131072);

constexpr GraphicsDecodeEntry zaxxon_graphics[] = {
    {REGION_TYPE_GFX1, 0, &zaxxon_char_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &zaxxon_tile_layout, 0, 32},
    {REGION_TYPE_GFX3, 0, &zaxxon_sprite_layout, 0, 32},
};

// Only the sprites differ, 128 in place of 64. Congo Bongo uses this list too, which fits the
// seven code bits its sprite drawing keeps.
constexpr GraphicsDecodeEntry futspy_graphics[] = {
    {REGION_TYPE_GFX1, 0, &zaxxon_char_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &zaxxon_tile_layout, 0, 32},
    {REGION_TYPE_GFX3, 0, &futspy_sprite_layout, 0, 32},
};

// --- Machines ------------------------------------------------------------------------------------

constexpr int zaxxon_clock = 3'072'000;

// Sets up everything the boards share, with Zaxxon's video functions as the starting point. The
// construct functions call it first and then replace what differs; called later, it would undo
// their video settings. It sets no reset function, so each caller has to.
void construct_board(MachineDescription& md, std::span<const MapRow<u8>> map,
                     std::span<const GraphicsDecodeEntry> graphics) {
    mdesc_add_cpu(md, "", CPU_Z80, zaxxon_clock)->memory(map).vblank_irq(zaxxon_interrupt);
    md.machine_start_fn = zaxxon_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 256, 256, zaxxon_palette_init);
    mdesc_set_video(md, zaxxon_video_start, zaxxon_video_update);
}

void construct_zaxxon(MachineDescription& md) {
    construct_board(md, zaxxon_map, zaxxon_graphics);
    md.machine_reset_fn = machine_init<Board::zaxxon>;
    mdesc_add_sound(md, "", zaxxon_samples);
}

void construct_futspy(MachineDescription& md) {
    construct_board(md, futspy_map, futspy_graphics);
    md.machine_reset_fn = machine_init<Board::futspy>;
    mdesc_add_sound(md, "", zaxxon_samples);
}

// The type stays zaxxon because the sprites have Zaxxon's format; the straight scroll comes from
// the video functions set here. No sound device is added.
void construct_razmataz(MachineDescription& md) {
    construct_board(md, razmataz_map, zaxxon_graphics);
    md.machine_reset_fn = machine_init<Board::zaxxon>;
    mdesc_set_video(md, razmataz_video_start, razmataz_video_update);
}

void construct_ixion(MachineDescription& md) {
    construct_board(md, ixion_map, zaxxon_graphics);
    md.machine_reset_fn = machine_init<Board::zaxxon>;
    mdesc_set_video(md, razmataz_video_start, ixion_video_update);
}

// The only board with a second CPU, which is interrupted four times a frame. The video start given
// here builds one background, in place of the two that construct_board asks for.
void construct_congo(MachineDescription& md) {
    construct_board(md, congo_map, futspy_graphics);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)
        ->memory(congo_sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_reset_fn = machine_init<Board::congo>;
    mdesc_set_video(md, congo_video_start, zaxxon_video_update);
    mdesc_add_sound(md, "", congo_sn76496);
    mdesc_add_sound(md, "", congo_samples);
}

// --- Inputs --------------------------------------------------------------------------------------

constexpr StickBits zaxxon_stick{.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01};

// clang-format off
constexpr DipSetting zaxxon_coinage[] = {
    {0x0f, "4 Coins/1 Credit"},
    {0x07, "3 Coins/1 Credit"},
    {0x0b, "2 Coins/1 Credit"},
    {0x06, "2 Coins/1 Credit 5/3 6/4"},
    {0x0a, "2 Coins/1 Credit 3/2 4/3"},
    {0x03, "1 Coin/1 Credit", is_default},
    {0x02, "1 Coin/1 Credit 5/6"},
    {0x0c, "1 Coin/1 Credit 4/5"},
    {0x04, "1 Coin/1 Credit 2/3"},
    {0x0d, "1 Coin/2 Credits"},
    {0x08, "1 Coin/2 Credits 5/11"},
    {0x00, "1 Coin/2 Credits 4/9"},
    {0x05, "1 Coin/3 Credits"},
    {0x09, "1 Coin/4 Credits"},
    {0x01, "1 Coin/5 Credits"},
    {0x0e, "1 Coin/6 Credits"},
};

constexpr DipSetting congo_coinage[] = {
    {0x0f, "4 Coins/1 Credit"},
    {0x07, "3 Coins/1 Credit"},
    {0x0b, "2 Coins/1 Credit"},
    {0x06, "2C/1C 5C/3C 6C/4C"},
    {0x0a, "2C/1C 3C/2C 4C/3C"},
    {0x03, "1 Coin/1 Credit", is_default},
    {0x02, "1C/1C 5C/6C"},
    {0x0c, "1C/1C 4C/5C"},
    {0x04, "1C/1C 2C/3C"},
    {0x0d, "1 Coin/2 Credits"},
    {0x08, "1C/2C 5C/11C"},
    {0x00, "1C/2C 4C/9C"},
    {0x05, "1 Coin/3 Credits"},
    {0x09, "1 Coin/4 Credits"},
    {0x01, "1 Coin/5 Credits"},
    {0x0e, "1 Coin/6 Credits"},
};

// The codes stand for other rates than in the two tables above, and the default is 0 and not 3, so
// the tables cannot be merged. Like them, this one is written as for the low four bits and serves
// both halves of the port.
constexpr DipSetting futspy_coinage[] = {
    {0x08, "4 Coins/1 Credit"},
    {0x07, "3 Coins/1 Credit"},
    {0x06, "2 Coins/1 Credit"},
    {0x0a, "2 Coins/1 Credit 5/3 6/4"},
    {0x0b, "2 Coins/1 Credit 4/3"},
    {0x00, "1 Coin/1 Credit", is_default},
    {0x0e, "1 Coin/1 Credit 2/3"},
    {0x0d, "1 Coin/1 Credit 4/5"},
    {0x0c, "1 Coin/1 Credit 5/6"},
    {0x09, "2 Coins/3 Credits"},
    {0x01, "1 Coin/2 Credits"},
    {0x0f, "1 Coin/2 Credits 5/11"},
    {0x02, "1 Coin/3 Credits"},
    {0x03, "1 Coin/4 Credits"},
    {0x04, "1 Coin/5 Credits"},
    {0x05, "1 Coin/6 Credits"},
};

constexpr auto zaxxon_player(int player) {
    return port(joystick_8way(player, zaxxon_stick, Active::high),
                buttons(player, {0x10}, Active::high), active_high(0x20, IPT_UNKNOWN));
}

// Third in each port list that uses it, so it is port 2 for the maps. Razzmatazz has its own
// version without the start buttons, which are on ports 6 and 7 there.
constexpr auto system_port = port(
    active_high(0x04, IPT_START1), active_high(0x08, IPT_START2),
    active_high(0x20, IPT_COIN1), active_high(0x40, IPT_COIN2),
    active_high(0x80, IPT_SERVICE1 | ipf_impulse(1)));

// Bit 0 is what zaxxon_interrupt tests, so this has to remain port 5 in every list that joins it.
constexpr auto service_port = port(service_mode(0x01, Active::high));

constexpr auto zaxxon_bonus = dip(0x03, "Bonus Life",
    {{0x03, "10000", is_default}, {0x01, "20000"}, {0x02, "30000"}, {0x00, "40000"}});
constexpr auto zaxxon_lives = with_cheat_setting(dip(0x30, "Lives",
    {{0x30, "3", is_default}, {0x10, "4"}, {0x20, "5"}, {0x00, "Infinite"}}), 0x00);
constexpr auto zaxxon_demo_sounds = on_when_high(0x40, "Demo Sounds", is_default);

// The position in the list is the port number that the maps read: players at 0 and 1, system at 2,
// the game switches at 3, coinage at 4, service at 5. Adding a port anywhere but at the end breaks
// both the maps and the interrupt.
constexpr auto zaxxon_ports = join(
    zaxxon_player(1),
    zaxxon_player(2),
    system_port,
    port(zaxxon_bonus, on_when_high(0x04, "Unused"), on_when_high(0x08, "Unused"), zaxxon_lives,
         zaxxon_demo_sounds, cabinet(0x80, 0x00)),
    port(dip_field(0x0f, "Coin B", zaxxon_coinage), dip_field(0xf0, "Coin A", zaxxon_coinage)),
    service_port);

constexpr auto szaxxon_ports = join(
    zaxxon_player(1),
    zaxxon_player(2),
    system_port,
    port(zaxxon_bonus, dip(0x04, "Difficulty", {{0x04, "Normal", is_default}, {0x00, "Hard"}}),
         on_when_high(0x08, "Unused"), zaxxon_lives, zaxxon_demo_sounds, cabinet(0x80, 0x00)),
    port(dip_field(0x0f, "Coin B", zaxxon_coinage), dip_field(0xf0, "Coin A", zaxxon_coinage)),
    service_port);

// Up and down are exchanged compared with zaxxon_stick. Future Spy and Ixion use this order as
// well.
constexpr StickBits congo_stick{.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01};

constexpr auto congo_test(const char* name) {
    return dip(0x20, name, {{0x20, "No"}, {0x00, "Yes", is_default}});
}

constexpr auto congo_ports = join(
    port(joystick_4way(1, congo_stick, Active::high), buttons(1, {0x10}, Active::high),
         congo_test("Test Back and Target")),
    port(joystick_4way(2, congo_stick, Active::high), buttons(2, {0x10}, Active::high),
         congo_test("Test Input, Output and Dip SW")),
    system_port,
    port(zaxxon_bonus,
         dip(0x0c, "Difficulty", {{0x0c, "Easy"}, {0x04, "Normal", is_default}, {0x08, "Hard"},
                                  {0x00, "Very Hard"}}),
         zaxxon_lives, zaxxon_demo_sounds, cabinet(0x80, 0x00)),
    port(dip_field(0x0f, "Coin B", congo_coinage), dip_field(0xf0, "Coin A", congo_coinage)),
    service_port);

constexpr auto futspy_player(int player) {
    return port(joystick_8way(player, congo_stick, Active::high),
                buttons(player, {0x10, 0x20}, Active::high));
}

// The two switch banks change places compared with Zaxxon: coinage is port 3 and the game settings
// port 4. Coin A is now in the low half of its port.
constexpr auto futspy_ports = join(
    futspy_player(1),
    futspy_player(2),
    system_port,
    port(dip_field(0x0f, "Coin A", futspy_coinage), dip_field(0xf0, "Coin B", futspy_coinage)),
    port(cabinet(0x01, 0x01),
         dip(0x02, "Demo Sounds", {{0x02, "Off"}, {0x00, "On", is_default}}),
         with_cheat_setting(dip(0x0c, "Lives",
             {{0x00, "3", is_default}, {0x04, "4"}, {0x08, "5"}, {0x0c, "Infinite"}}), 0x0c),
         dip(0x30, "Bonus Life", {{0x00, "20k 40k 60k", is_default}, {0x10, "30k 60k 90k"},
                                  {0x20, "40k 70k 100k"}, {0x30, "40k 80k 120k"}}),
         dip(0xc0, "Difficulty", {{0x00, "Easy"}, {0x40, "Normal", is_default}, {0x80, "Hard"},
                                  {0xc0, "Very Hard"}})),
    service_port);

// Three bits a slot, so the fields using it are 0x07 and 0x38, and the two bits above them are
// free for other switches.
constexpr DipSetting ixion_coinage[] = {
    {0, "4 Coins/1 Credit"},
    {1, "3 Coins/1 Credit"},
    {2, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {4, "1 Coin/2 Credits"},
    {5, "1 Coin/3 Credits"},
    {6, "1 Coin/4 Credits"},
    {7, "1 Coin/5 Credits"},
};

// The port reports movement and not a position: it falls back to its centre when the dial rests,
// and razmataz_dial_r reads it as a signed step and keeps the running position itself.
constexpr auto dial(int player, u32 flags = 0) {
    return port(analog(0xff, IPT_DIAL | ipf_player(player) | IPF_SELF_CENTER | flags,
                       {.sensitivity = 30, .key_delta = 15}));
}

constexpr auto ixion_ports = join(
    dial(1),
    port(joystick_8way(1, congo_stick, Active::high), buttons(1, {0x10}, Active::high)),
    system_port,
    port(dip(0x03, "Bonus Life", {{0x00, "Every 40k", is_default}, {0x01, "Every 60k"},
                                  {0x02, "Every 80k"}, {0x03, "Every 100k"}}),
         dip(0x0c, "Lives", {{0x00, "2"}, {0x04, "3", is_default}, {0x08, "4"}, {0x0c, "5"}}),
         dip(0x70, "Difficulty", {{0x00, "Easiest"}, {0x10, "Easier"}, {0x20, "Easy"},
                                  {0x30, "Normal", is_default}, {0x40, "Medium"}, {0x50, "Hard"},
                                  {0x60, "Harder"}, {0x70, "Hardest"}}),
         on_when_high(0x80, "Demo Sounds", is_default)),
    port(dip_field(0x07, "Coin B", ixion_coinage), dip_field(0x38, "Coin A", ixion_coinage),
         on_when_low(0x40, "Unused"), on_when_high(0x80, "Free Play")),
    service_port);

// Each player's number less one is both the port and the index into dial_position, so the dials
// must stay first. Ports 6 and 7 come after the service switch to leave it at 5.
constexpr auto razmataz_ports = join(
    dial(1),
    dial(2, IPF_REVERSE),
    port(active_high(0x20, IPT_COIN1), active_high(0x40, IPT_COIN2),
         active_high(0x80, IPT_SERVICE1 | ipf_impulse(1))),
    port(dip(0x03, "Bonus Life", {{0x00, "Every 50k", is_default}, {0x01, "Every 100k"},
                                  {0x02, "Every 150k"}, {0x03, "Every 200k"}}),
         dip(0x0c, "Difficulty", {{0x00, "Easy"}, {0x04, "Normal", is_default}, {0x08, "Hard"},
                                  {0x0c, "Very Hard"}}),
         dip(0x30, "Lives", {{0x00, "3", is_default}, {0x10, "4"}, {0x20, "5"}, {0x30, "6"}}),
         dip(0x40, "Demo Sounds", {{0x40, "Off"}, {0x00, "On", is_default}}),
         dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}})),
    port(dip_field(0x07, "Coin B", ixion_coinage), dip_field(0x38, "Coin A", ixion_coinage),
         dip(0x40, "Test Screen Flipping", {{0x00, "No"}, {0x40, "Yes", is_default}}),
         on_when_high(0x80, "Free Play")),
    service_port,
    port(buttons(1, {0x01}, Active::high), active_high(0x20, IPT_START1)),
    port(buttons(2, {0x01}, Active::high), active_high(0x20, IPT_START2)));

// --- ROMs ----------------------------------------------------------------------------------------

constexpr auto zaxxon_graphics_roms(u32 sprite_bytes) {
    // The regions are dropped after start, the map in GFX4 included, which works because
    // start_backgrounds has by then drawn it into bitmaps. Its 0x8000 bytes are the two halves of
    // 0x4000 that the drawing expects.
    return join(
        unnamed_image(REGION_TYPE_GFX1, 0x1800, REGIONFLAG_DISPOSE),
        unnamed_image(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE),
        unnamed_image(REGION_TYPE_GFX3, sprite_bytes, REGIONFLAG_DISPOSE),
        unnamed_image(REGION_TYPE_GFX4, 0x8000, REGIONFLAG_DISPOSE));
}

constexpr auto zaxxon_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x5000),
    zaxxon_graphics_roms(0x6000),
    unnamed_image(REGION_TYPE_PROMS, 0x200));

constexpr auto futspy_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x5000),
    zaxxon_graphics_roms(0xc000),
    unnamed_image(REGION_TYPE_PROMS, 0x200));

// The PROM region holds just the 256 palette bytes. That leaves color_codes empty, and the
// character colours come from colour RAM.
constexpr auto congo_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x8000),
    zaxxon_graphics_roms(0xc000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x0000, 0x2000),
    unnamed_image(REGION_TYPE_PROMS, 0x100));

// The PROMs keep Zaxxon's size, but the second half is looked up by character code and not by
// screen position.
constexpr auto razmataz_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("cpu1.bin", 0x0000, 0x6000),
    zaxxon_graphics_roms(0x6000),
    unnamed_image(REGION_TYPE_PROMS, 0x200),
    unnamed_image(REGION_TYPE_SOUND1, 0x1000));

constexpr GameRecord zaxxon{"zaxxon", "", "1982", "Zaxxon (set 1)", "Sega",
    construct_zaxxon, zaxxon_ports, zaxxon_roms, ORIENT_ROT90};
// The same machine and ROM layout as Zaxxon; apart from its name, only the switches differ, with a
// difficulty setting where Zaxxon has an unused one.
constexpr GameRecord szaxxon{"szaxxon", "", "1982", "Super Zaxxon", "Sega",
    construct_zaxxon, szaxxon_ports, zaxxon_roms, ORIENT_ROT90};
constexpr GameRecord futspy{"futspy", "", "1984", "Future Spy", "Sega",
    construct_futspy, futspy_ports, futspy_roms, ORIENT_ROT270};
constexpr GameRecord razmataz{"razmataz", "", "1983", "Razzmatazz", "Sega",
    construct_razmataz, razmataz_ports, razmataz_roms, ORIENT_ROT270 | GAMEFLAG_NO_SOUND};
constexpr GameRecord ixion{"ixion", "", "1983", "Ixion (prototype)", "Sega",
    construct_ixion, ixion_ports, zaxxon_roms, ORIENT_ROT270 | GAMEFLAG_NO_SOUND};
constexpr GameRecord congo{"congo", "", "1983", "Congo Bongo", "Sega",
    construct_congo, congo_ports, congo_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    zaxxon,
    clone_of(zaxxon, "zaxxon2", "Zaxxon (set 2)"),
    clone_of(zaxxon, "zaxxonb", "Jackson", {.manufacturer = "bootleg"}),
    szaxxon,
    futspy,
    razmataz,
    ixion,
    congo,
    clone_of(congo, "tiptop", "Tip Top"),
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so the
// keyword is what lets other files link to the table. It also has to stay outside the unnamed
// namespace.
extern const GameTable zaxxon_games{games};

}  // namespace vesk
