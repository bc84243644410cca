// SNK's single-6502 boards of 1980-1982, from Sasuke vs. Commander to Pioneer Balloon, and
// Rock-Ola's Nibbler on the Fantasy board. A scrolling background of ROM characters lies under a
// foreground whose characters the CPU draws itself into character RAM. An MC6845 is written but
// steers nothing the games show. The sound is the board's own: three voices that step through
// note tables in ROM, and recordings for the explosion and the shot.
#include "audio/mixer.h"
#include "audio/pcm/samples.h"
#include "devices/mc6845.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The map gives it 0x400 bytes, one for each cell of 32x32.
MappedRam<u8> foreground;  // the foreground's character codes
MappedRam<u8> charram;     // plane 0 at 0x000-0x7ff, plane 1 at 0x800-0xfff

// The four registers are saved. `redraw_all` and `char_dirty` only say which cached pictures are
// stale, so `video_forget` sets them instead.
struct {
    u8 scroll_x = 0;
    u8 scroll_y = 0;
    u8 charbank = 0;
    u8 backcolor = 0;
    bool redraw_all = true;
    std::array<bool, 256> char_dirty{};
} video;

// Used at the start and after a state is loaded: in both cases neither the background bitmap nor
// the decoded characters can be relied on to match the RAM.
void video_forget() {
    video.redraw_all = true;
    video.char_dirty.fill(true);
}

bool rockola_video_start() {
    start_state("rockola", video, video.scroll_x, video.scroll_y, video.charbank, video.backcolor);
    video_forget();
    ss_register_postload_func(video_forget);
    return video_start_generic();
}

// Only marks the character; `rockola_video_update` decodes it when a cell next shows it, so the
// many writes that build one character cost one decode.
void rockola_charram_w(u32 offset, u8 data) {
    u8& byte = charram[offset];
    // Rewriting the same value must not cause a decode.
    if (byte == data) return;
    byte = data;
    // Eight bytes make a character in each plane, and the mask folds both planes onto the same
    // number: 0x215 and 0xa15 both belong to character 0x42.
    video.char_dirty[(offset >> 3) & 0xff] = true;
}

u8 scroll_x_r(u32) { return video.scroll_x; }
u8 scroll_y_r(u32) { return video.scroll_y; }
// Scrolling needs no redraw, because the values are applied only when the finished background is
// copied to the screen.
void scroll_x_w(u32, u8 data) { video.scroll_x = data; }
void scroll_y_w(u32, u8 data) { video.scroll_y = data; }

// The colour is painted into every background cell, so a change makes the whole cached bitmap
// stale.
void set_backcolor(u8 color) {
    if (color == video.backcolor) return;
    video.backcolor = color;
    video.redraw_all = true;
}

// Flip and interrupt enable share this register. A changed flip is noticed in the video update, so
// nothing is marked here.
void satansat_control_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    interrupt_enable_w(0, bit(data, 1));
}

void satansat_backcolor_w(u32, u8 data) { set_backcolor(data & 3); }

// One register holds the background colour in bits 0-2, the character bank in bit 3 and the flip
// in bit 7. `fantasy_sound2_w` passes its writes here as well.
void rockola_video_control_w(u32, u8 data) {
    set_backcolor(data & 7);
    // Bit 3 is inverted: clear selects bank 1 and set selects bank 0. A change of bank alters the
    // picture of every cell.
    const u8 bank = bit(data, 3) ? 0 : 1;
    if (bank != video.charbank) video.redraw_all = true;
    video.charbank = bank;
    screen_flip_set(bit(data, 7));
}

// --- Colours ------------------------------------------------------------------------------------

// Each byte is a colour: red in bits 0-2, green in 3-5, blue in 6-7.
void rockola_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The limit keeps `first` within the PROM if that is shorter than 64 bytes.
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), 64)));
    for (size_t i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// Satan of Saturn's tables take pen and colour code the other way round.
void satansat_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), 32)));
    for (size_t i = 0; i < colortable.size(); ++i) {
        // Each group of 16 is a 4x4 table turned on its side. Entry 22 is 16 + 6, colour 1 and pen
        // 2 of its group, and gets 16 + 2 * 4 + 1 = 25.
        const size_t set_base = i & ~size_t{15};
        const size_t within = i & 15;
        colortable[i] = u16(set_base + (within % 4) * 4 + within / 4);
    }
}

// --- The picture --------------------------------------------------------------------------------

struct Picture {
    bool banked;  // the background's codes go on into a second bank
    // Both layers take their colour from one byte of colour RAM: the foreground from the lowest
    // bits, the background from this bit upwards. With a shift of 3 and a mask of 7, 0x2b gives
    // foreground 3 and background 5.
    int color_shift;
    u8 color_mask;  // of the colour RAM, for both layers
    bool scrolls;
};

// These two are template arguments of `rockola_video_update`, so each board gets an update
// function of its own with the choices fixed at compile time.
constexpr Picture rockola_picture{
    .banked = true, .color_shift = 3, .color_mask = 7, .scrolls = true};
constexpr Picture satansat_picture{
    .banked = false, .color_shift = 2, .color_mask = 3, .scrolls = false};

// Offsets are in bits: 0x4000 bits are 0x800 bytes, the distance between the two planes in
// character RAM.
constexpr GraphicsLayout charram_layout{.width = 8,
                                        .height = 8,
                                        .total = 256,
                                        .planes = 2,
                                        .plane_offset = {0, 0x4000},
                                        .x_offset = steps(0, 8),
                                        .y_offset = steps(0, 8, 8),
                                        .element_increment = 64};

// As above with the planes exchanged, so pens 1 and 2 change places while 0 and 3 stay.
constexpr GraphicsLayout sasuke_charram_layout{.width = 8,
                                               .height = 8,
                                               .total = 256,
                                               .planes = 2,
                                               .plane_offset = {0x4000, 0},
                                               .x_offset = steps(0, 8),
                                               .y_offset = steps(0, 8, 8),
                                               .element_increment = 64};

// The layout gfx 0 was decoded with, which its characters are decoded again with.
const GraphicsLayout* foreground_layout = &charram_layout;

// The top left pixel of a cell.
struct Cell {
    int x, y;
};

// Turning the screen round moves cells as well as mirroring characters: cell 33, column 1 and row
// 1, goes from (8, 8) to (240, 240).
Cell cell_at(u32 i, bool flipped) {
    const int column = int(i % 32), row = int(i / 32);
    return flipped ? Cell{8 * (31 - column), 8 * (31 - row)} : Cell{8 * column, 8 * row};
}

// Pen 0 of every background colour shows the chosen background colour: the cell is filled with
// it, and the character drawn over it.
void draw_background_cell(u32 i, const Picture& picture, bool flipped) {
    // Element 1 holds the ROM characters, element 0 those the CPU draws.
    const GraphicsElement* gfx = Machine->gfx[1];
    const Cell cell = cell_at(i, flipped);
    // The second bank begins at character 256, so codes reach 511 on the banked boards.
    const u32 code = videoram[i] + (picture.banked ? 256u * video.charbank : 0u);
    const u32 color = (colorram[i] >> picture.color_shift) & picture.color_mask;
    const Rectangle area{cell.x, cell.x + 7, cell.y, cell.y + 7};
    // Looks up pen 0 of the chosen colour. The remainder keeps the index inside the table.
    const u32 ground =
        gfx->colortable[size_t(video.backcolor % gfx->total_colors) * size_t(gfx->pens_per_color)];
    bitmap_fill(generic_bitmap, ground, &area);
    drawgfx(generic_bitmap, gfx, code, color, flipped, flipped, cell.x, cell.y, nullptr, DRAW_PEN,
            0);
}

// The background is kept in generic_bitmap and only its dirty cells are redrawn; the foreground is
// drawn over the scrolled copy anew each frame.
template <const Picture& P>
void rockola_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = screen_flipped_x != 0;
    // A flip of the screen asks for a full redraw too: every cell moves.
    const bool flip_changed = vh_attribute_changed();
    // The flip test stands in a variable of its own so that it runs every frame; written inside
    // the condition, it would be skipped whenever `redraw_all` is already set.
    if (video.redraw_all || flip_changed) std::ranges::fill(videoram_dirty, 1);
    video.redraw_all = false;
    // Counts down to 0 inclusive; testing before the decrement keeps the unsigned index from
    // wrapping.
    for (u32 i = videoram_size; i-- > 0;) {
        // The generic video and colour RAM handlers set these flags on a write, and the flag is
        // cleared just before the cell is drawn.
        if (!videoram_dirty[i]) continue;
        videoram_dirty[i] = 0;
        draw_background_cell(i, P, flipped);
    }

    // Without a clip the whole visible area is drawn; with one, only the part they share.
    const Rectangle visible = clip ? Machine->visible_area.intersect(*clip) : Machine->visible_area;
    // On a flipped screen the bitmap is already turned round, so the scroll has to run the other
    // way. The bytes are promoted to int, so the minus gives real negative offsets.
    const int sx = P.scrolls ? (flipped ? video.scroll_x : -video.scroll_x) : 0;
    const int sy = P.scrolls ? (flipped ? video.scroll_y : -video.scroll_y) : 0;
    const int xs[] = {sx}, ys[] = {sy};
    // The opaque copy covers the visible area, which erases the last frame's foreground.
    copybitmap_scroll(bitmap, generic_bitmap, xs, ys, &visible, DRAW_OPAQUE);

    GraphicsElement* gfx = Machine->gfx[0];
    for (u32 i = foreground.count(); i-- > 0;) {
        const u8 code = foreground[i];
        // Decoding waits until a code is really on the screen. A character that no cell shows
        // stays dirty until one does, and the flag makes sure that a code used in many cells is
        // decoded once.
        if (video.char_dirty[code]) {
            gfx_decode_element(gfx, code, charram.span(), *foreground_layout);
            video.char_dirty[code] = false;
        }
        const Cell cell = cell_at(i, flipped);
        // Cell i of the foreground shares its colour byte with cell i of the background before
        // scrolling. The foreground itself never scrolls, and its pen 0 lets the background
        // through.
        drawgfx(bitmap, gfx, code, colorram[i] & P.color_mask, flipped, flipped, cell.x, cell.y,
                &visible, DRAW_PEN, 0);
    }
}

// --- The board's own sound ----------------------------------------------------------------------

struct Voice {
    // A silent voice keeps its table; `base` is where the tune starts in the sound ROM, `position`
    // the next note, and `mask` the tune's length less one, which must be a power of two less one
    // for the wrap to work.
    bool off = true;
    u16 position = 0;
    u16 base = 0;
    u16 mask = 0;
};

// `last_command` is the previous write to the first sound register, kept so that `rose` and `fell`
// can see a bit change.
struct {
    std::array<Voice, 3> voices;
    bool tone0_one_shot = false;
    bool odd_frame = false;
    u8 last_command = 0;
} tones;

// The first of three consecutive mixer channels, one a voice. NO_CHANNEL means that the sound is
// not running, and the update and stop functions test for it.
int first_tone_channel = NO_CHANNEL;

// One period: eight levels of four samples each, climbing from -120 to 102 and then dropping back
// as the sample loops.
constexpr i8 tone_wave[32] = {-120, -120, -120, -120, -86, -86, -86, -86, -52, -52, -52,
                              -52,  -18,  -18,  -18,  -18, 17,  17,  17,  17,  34,  34,
                              34,   34,   68,   68,   68,  68,  102, 102, 102, 102};

// All three channels loop the wave from here until the stop. Notes are made only by changing a
// channel's frequency and volume.
bool rockola_sound_start(const SoundSlot&) {
    start_state("rockola_sound", tones, tones.tone0_one_shot, tones.odd_frame, tones.last_command);
    for (size_t v = 0; v < tones.voices.size(); ++v) {
        Voice& voice = tones.voices[v];
        // Puts the voice back to off, position 0 and mask 0. The bases are 0x000, 0x800 and
        // 0x1000, the part of the ROM each voice keeps to in the register handlers.
        voice = {.base = u16(v * 0x800)};
        // Gives names such as "tone0off" and "tone2mask", so that each voice's fields are distinct
        // in a saved state.
        const std::string name = "tone" + std::to_string(v);
        state_save_add("rockola_sound", 0, name + "off", voice.off);
        state_save_add("rockola_sound", 0, name + "position", voice.position);
        state_save_add("rockola_sound", 0, name + "base", voice.base);
        state_save_add("rockola_sound", 0, name + "mask", voice.mask);
    }
    constexpr int levels[] = {25, 25, 25};
    first_tone_channel = mixer_alloc_channels(levels);
    // Without channels the start fails, and the marker stays at NO_CHANNEL.
    if (first_tone_channel == NO_CHANNEL) return false;
    for (int v = 0; v < 3; ++v) {
        // The volume is set to 0 first, so that the loop is not heard before a note is played.
        mixer_set_channel_volume(first_tone_channel + v, 0);
        mixer_start_sample_8(first_tone_channel + v, tone_wave, 1000, true);
    }
    return true;
}

void rockola_sound_stop() {
    // Makes the stop harmless if the start failed or the sound was stopped already.
    if (first_tone_channel == NO_CHANNEL) return;
    for (int v = 0; v < 3; ++v) mixer_stop_channel(first_tone_channel + v);
    first_tone_channel = NO_CHANNEL;
}

// One step of each voice's note table every second frame.
void rockola_sound_update() {
    // Toggled before the test, so the first call plays a step and the second does not. At 60
    // frames a second that makes 30 notes a second.
    tones.odd_frame = !tones.odd_frame;
    if (!tones.odd_frame || first_tone_channel == NO_CHANNEL) return;
    const std::span<const u8> notes = region_bytes(REGION_TYPE_SOUND1);
    for (int v = 0; v < 3; ++v) {
        Voice& voice = tones.voices[size_t(v)];
        const int channel = first_tone_channel + v;
        // A silent voice does not move, so its position is kept; a missing sound ROM silences all
        // three.
        if (voice.off || notes.empty()) {
            mixer_set_channel_volume(channel, 0);
            continue;
        }
        const u8 note = wrapped(notes, u32(voice.base) + voice.position);
        // 0xff is a rest: no sound, yet it takes up a step like a note.
        if (note == 0xff) {
            mixer_set_channel_volume(channel, 0);
        } else {
            // The division comes first and drops its remainder. Note 0xc0 gives 32000 / 64 * 16 =
            // 8000 samples a second, and with 32 samples to a period a tone of 250 Hz. A byte
            // cannot reach 256, so the divisor is never 0.
            mixer_set_channel_frequency(channel, 32000 / (256 - note) * 16);
            mixer_set_channel_volume(channel, 100);
        }
        // With a mask of 0xff the tune repeats after 256 notes; with 0 the position stays at the
        // first.
        voice.position = (voice.position + 1) & voice.mask;
        // A position of 0 after the step means that the table has been played through. The last
        // note goes on sounding until the next step finds the voice off.
        if (v == 0 && voice.position == 0 && tones.tone0_one_shot) voice.off = true;
    }
}

// Numbers of the recordings in `sample_names`, counted after its first entry, which begins with a
// star and names the set.
constexpr int explosion = 0, shot = 1;

// Recordings start on a change and not on a level, or each write with the bit still set would
// start them again. Both tests need the old command, so the handlers store the new one last.
bool rose(u8 data, int n) { return bit(data, n) && !bit(tones.last_command, n); }
bool fell(u8 data, int n) { return !bit(data, n) && bit(tones.last_command, n); }

// Also rewinds, so that the voice begins its tune from the first note when it is next switched on.
void voice_off(Voice& voice) {
    voice.off = true;
    voice.position = 0;
}

// Bit 2 starts the explosion as it rises, while bit 3 silences voice 0 for as long as it is
// written set. Voice 0 is switched on through the other register.
void satansat_sound0_w(u32, u8 data) {
    if (rose(data, 2)) sample_start(0, explosion, false);
    if (bit(data, 3)) voice_off(tones.voices[0]);
    tones.last_command = data;
}

// Chooses the tunes of voices 0 and 1. For 0x55, voice 0 plays from 0x200 and voice 1 from 0x400 +
// 0x800 = 0xc00, and both are on.
void satansat_sound1_w(u32, u8 data) {
    Voice& zero = tones.voices[0];
    Voice& one = tones.voices[1];
    zero.base = u16((data & 0x0e) << 7);
    zero.mask = 0xff;
    // Voice 0 plays its 256 notes once and switches itself off. A clear bit 0 does not stop it.
    tones.tone0_one_shot = true;
    // Voice 1 has four tunes of 512 notes, at 0x800, 0xa00, 0xc00 and 0xe00, hence the longer
    // mask.
    one.base = u16(((data & 0x60) << 4) | 0x800);
    one.mask = 0x1ff;
    if (bit(data, 0)) zero.off = false;
    if (bit(data, 4)) {
        one.off = false;
    } else {
        voice_off(one);
    }
}

// Bits 0-2 pick one of eight tunes of 256 notes for voice 0, which repeats; the upper bits work
// the recordings.
void vanguard_sound0_w(u32, u8 data) {
    Voice& zero = tones.voices[0];
    zero.base = u16((data & 7) << 8);
    zero.mask = 0xff;
    tones.tone0_one_shot = false;
    // The shot lasts only while its bit is set: the rising edge starts it and the falling edge
    // cuts it off. The explosion on bit 7 has no such stop and plays to its end.
    if (rose(data, 5)) sample_start(2, shot, false);
    if (fell(data, 5)) sample_stop(2);
    if (rose(data, 6)) sample_start(0, shot, false);
    if (fell(data, 6)) sample_stop(0);
    if (rose(data, 7)) sample_start(1, explosion, false);
    // On and off are separate bits, and with neither set the voice goes on as it was. With both
    // set, off wins because it is tested last.
    if (bit(data, 4)) zero.off = false;
    if (bit(data, 3)) voice_off(zero);
    tones.last_command = data;
}

// Serves the Vanguard, Fantasy and Pioneer Balloon maps alike. It leaves `last_command` alone,
// since the edges belong to the first register. A value of 0x0b turns voice 1 on from 0xb00.
void vanguard_sound1_w(u32, u8 data) {
    Voice& one = tones.voices[1];
    one.base = u16(((data & 7) << 8) | 0x800);
    one.mask = 0xff;
    if (bit(data, 3)) {
        one.off = false;
    } else {
        voice_off(one);
    }
}

// Here voice 0 simply follows bit 3 and voice 2 bit 4. Voice 2's tune comes from
// `fantasy_sound2_w`, so the two registers work together.
void fantasy_sound0_w(u32, u8 data) {
    Voice& zero = tones.voices[0];
    zero.base = u16((data & 7) << 8);
    zero.mask = 0xff;
    tones.tone0_one_shot = false;
    if (rose(data, 7)) sample_start(0, explosion, false);
    if (bit(data, 3)) {
        zero.off = false;
    } else {
        zero.off = true;
        // The base is a multiple of 0x100 and the mask 0xff, so this is 0, the same rewind as in
        // `voice_off`.
        zero.position = zero.base & zero.mask;
    }
    if (bit(data, 4)) {
        tones.voices[2].off = false;
    } else {
        voice_off(tones.voices[2]);
    }
    tones.last_command = data;
}

// The video control register and voice 2's tune share one byte. 0x35 sets background colour 5,
// clears bit 3 and so selects bank 1, and moves voice 2 to 0x300 + 0x1000 = 0x1300.
void fantasy_sound2_w(u32 offset, u8 data) {
    rockola_video_control_w(offset, data);
    Voice& two = tones.voices[2];
    two.base = u16(((data & 0x70) << 4) | 0x1000);
    two.mask = 0xff;
}

constexpr const char* sample_names[] = {"*vanguard", "explsion.wav", "fire.wav"};
constexpr SamplesInterface rockola_samples{8, 25, sample_names};
constexpr CustomSoundInterface rockola_custom{
    .start = rockola_sound_start, .stop = rockola_sound_stop, .update = rockola_sound_update};

// --- Interrupts ---------------------------------------------------------------------------------

// The IRQ comes at vertical blank; half a frame before it, a coin raises the NMI.
template <u8 CoinBits>
void rockola_interrupt() {
    // Called twice a frame, as `construct_board` asks; the count is 0 for the call at vertical
    // blank.
    if (cpu_getiloops() == 0) return gen_irq0_hold();
    // The coin bits are active high in port 3, and the mask says which of them the board has.
    if (input_port_read(3) & CoinBits) gen_nmi_pulse();
}

// The first boards have one coin input, at bit 0; the later ones have two, at bits 0 and 1 of
// `coins_and_starts`.
constexpr auto& satansat_interrupt = rockola_interrupt<0x01>;
constexpr auto& vanguard_interrupt = rockola_interrupt<0x03>;

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> video_rows[] = {
    {0x0000, 0x03ff, HANDLER_RAM, HANDLER_RAM},
    {0x0400, 0x07ff, HANDLER_RAM, {HANDLER_RAM, &foreground}},
    {0x0800, 0x0bff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x0c00, 0x0fff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x1000, 0x1fff, HANDLER_RAM, {rockola_charram_w, &charram}},
};

// Rows for both early boards. The ROM at the top is needed because the 6502 fetches its vectors
// from 0xfffa-0xffff.
constexpr MapRow<u8> sasuke_rows[] = {
    {0x3000, 0x3000, {},          mc6845_select_w},
    {0x3001, 0x3001, {},          mc6845_data_w},
    {0x4000, 0x97ff, HANDLER_ROM, HANDLER_ROM},
    {0xb002, 0xb002, {},          satansat_control_w},
    {0xb003, 0xb003, {},          satansat_backcolor_w},
    {0xb004, 0xb004, in_port_0_r, {}},
    {0xb005, 0xb005, in_port_1_r, {}},
    {0xb006, 0xb006, in_port_2_r, {}},
    {0xb007, 0xb007, in_port_3_r, {}},
    {0xf800, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// Kept apart because they are all that distinguishes the Satan of Saturn map from Sasuke's.
constexpr MapRow<u8> satansat_sound_rows[] = {
    {0xb000, 0xb000, {}, satansat_sound0_w},
    {0xb001, 0xb001, {}, satansat_sound1_w},
};

// The rows that the later boards put at one of three bases.
template <u32 Base, auto Sound0, auto Sound1, auto Control>
constexpr MapRow<u8> io_rows[] = {
    {Base + 0x000, Base + 0x000, {},          mc6845_select_w},
    {Base + 0x001, Base + 0x001, {},          mc6845_data_w},
    {Base + 0x100, Base + 0x100, {},          Sound0},
    {Base + 0x101, Base + 0x101, {},          Sound1},
    {Base + 0x103, Base + 0x103, {},          Control},
    {Base + 0x104, Base + 0x104, in_port_0_r, {}},
    {Base + 0x105, Base + 0x105, in_port_1_r, {}},
    {Base + 0x106, Base + 0x106, in_port_2_r, {}},
    {Base + 0x107, Base + 0x107, in_port_3_r, {}},
    {Base + 0x200, Base + 0x200, scroll_x_r,  scroll_x_w},
    {Base + 0x300, Base + 0x300, scroll_y_r,  scroll_y_w},
};

// Starts at 0x4000, as this board has its registers at 0x3000-0x3300.
constexpr MapRow<u8> vanguard_rom[] = {
    {0x4000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// With the registers down at 0x2000 the ROM can begin at 0x3000. At the top only the six bytes of
// the vectors are mapped.
constexpr MapRow<u8> fantasy_rom[] = {
    {0x3000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// Ends at 0x9fff, short of this board's registers at 0xb000.
constexpr MapRow<u8> pballoon_rom[] = {
    {0x3000, 0x9fff, HANDLER_ROM, HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM, HANDLER_ROM},
};
// clang-format on

constexpr auto sasuke_map = join_maps(video_rows, sasuke_rows);
constexpr auto satansat_map = join_maps(video_rows, satansat_sound_rows, sasuke_rows);
constexpr auto vanguard_map = join_maps(
    video_rows, io_rows<0x3000, vanguard_sound0_w, vanguard_sound1_w, rockola_video_control_w>,
    vanguard_rom);
// Differs from the Vanguard map in the base, the first sound register and the control register;
// the second sound register is the same.
constexpr auto fantasy_map =
    join_maps(video_rows, io_rows<0x2000, fantasy_sound0_w, vanguard_sound1_w, fantasy_sound2_w>,
              fantasy_rom);
constexpr auto pballoon_map =
    join_maps(video_rows, io_rows<0xb000, fantasy_sound0_w, vanguard_sound1_w, fantasy_sound2_w>,
              pballoon_rom);

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsLayout rom_chars{.width = 8,
                                   .height = 8,
                                   .total = REGION_FRACTION(1, 2),
                                   .planes = 2,
                                   .plane_offset = {0, REGION_FRACTION(1, 2)},
                                   .x_offset = steps(0, 8),
                                   .y_offset = steps(0, 8, 8),
                                   .element_increment = 64};

// The plane order is exchanged as in `sasuke_charram_layout`, so both layers agree on what a pen
// number means.
constexpr GraphicsLayout sasuke_rom_chars{.width = 8,
                                          .height = 8,
                                          .total = REGION_FRACTION(1, 2),
                                          .planes = 2,
                                          .plane_offset = {REGION_FRACTION(1, 2), 0},
                                          .x_offset = steps(0, 8),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

// Element 0 points at the address of character RAM, which gives it its shape; its contents are
// decoded again from RAM as the game draws. Four colours of four pens take entries 0-15 and the
// background 16-31.
constexpr GraphicsDecodeEntry sasuke_graphics[] = {
    {REGION_TYPE_CPU1, 0x1000, &sasuke_charram_layout, 0, 4},
    {REGION_TYPE_GFX1, 0, &sasuke_rom_chars, 16, 4},
};

constexpr GraphicsDecodeEntry satansat_graphics[] = {
    {REGION_TYPE_CPU1, 0x1000, &charram_layout, 0, 4},
    {REGION_TYPE_GFX1, 0, &rom_chars, 16, 4},
};

// Eight colours of four pens a layer, so the background starts at entry 32 and the two fill the 64
// colours.
constexpr GraphicsDecodeEntry vanguard_graphics[] = {
    {REGION_TYPE_CPU1, 0x1000, &charram_layout, 0, 8},
    {REGION_TYPE_GFX1, 0, &rom_chars, 32, 8},
};

// Sets up what the later boards share. The constructors that call it override single settings
// afterwards, so the call has to come first.
void construct_board(MachineDescription& md, int clock, const AddressMap& map,
                     void (*interrupt)()) {
    // The 2 is the number of interrupt calls in a frame, which `rockola_interrupt` tells apart.
    mdesc_add_cpu(md, "main", CPU_M6502, clock)->memory(map).vblank_irq(interrupt, 2);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    mdesc_set_palette(md, 64, 64, rockola_palette_init);
    md.gfx_decode_list = vanguard_graphics;
    mdesc_set_video(md, rockola_video_start, rockola_video_update<rockola_picture>);
}

void add_sound(MachineDescription& md) {
    mdesc_add_sound(md, "samples", rockola_samples);
    mdesc_add_sound(md, "custom", rockola_custom);
}

// Sasuke's board has no sound of its own.
void construct_sasuke(MachineDescription& md) {
    construct_board(md, 705'562, sasuke_map, satansat_interrupt);
    // Replaces the 64 colours with 32 and the table with the transposed one. Palette, graphics and
    // `satansat_picture` all rest on four colours a layer and must be changed together.
    mdesc_set_palette(md, 32, 32, satansat_palette_init);
    md.gfx_decode_list = sasuke_graphics;
    md.video_update_fn = rockola_video_update<satansat_picture>;
}

// Sasuke's machine with a map that has the sound registers, the usual plane order and the sound
// itself.
void construct_satansat(MachineDescription& md) {
    construct_sasuke(md);
    mdesc_find_cpu(md, "main")->memory(satansat_map);
    md.gfx_decode_list = satansat_graphics;
    add_sound(md);
}

void construct_vanguard(MachineDescription& md) {
    construct_board(md, 1'000'000, vanguard_map, vanguard_interrupt);
    add_sound(md);
}

// Nibbler is built by this one too; its record differs in ports and ROMs.
void construct_fantasy(MachineDescription& md) {
    construct_board(md, 1'000'000, fantasy_map, vanguard_interrupt);
    add_sound(md);
}

void construct_pballoon(MachineDescription& md) {
    construct_board(md, 1'000'000, pballoon_map, vanguard_interrupt);
    // Still 224 lines, but taken 16 lines further down than on the other boards.
    md.initial_visible_area = {0, 255, 16, 239};
    add_sound(md);
}

// Sasuke's foreground characters are decoded with its own plane order.
void init_sasuke() { foreground_layout = &sasuke_charram_layout; }
// Set even though it is the initial value: the pointer is global, and a run of Sasuke earlier in
// the same process would have left it at the other layout.
void init_rockola() { foreground_layout = &charram_layout; }

// --- Inputs -------------------------------------------------------------------------------------

constexpr u32 coin_impulse = ipf_impulse(1);

constexpr auto high = Active::high;

constexpr auto sasuke_controls =
    join(joystick_8way(1, {.left = 0x01, .right = 0x02}, high), buttons(1, {0x04}, high),
         joystick_8way(2, {.left = 0x08, .right = 0x10}, high), buttons(2, {0x20}, high));

// The DIP switches' bits are known, but not which value is which setting.
constexpr auto sasuke_ports =
    join(port(sasuke_controls, active_high(0x40, IPT_START1), active_high(0x80, IPT_START2)),
         port(active_high(0x7f, IPT_UNUSED), active_low(0x80, IPT_UNKNOWN)),
         port(unknown_settings<0x01>("Cabinet"), unknown_settings<0x02>("Coinage"),
              unknown_switches<0x0c>(), unknown_settings<0x30>("Lives"), unknown_switches<0x40>(),
              unknown_settings<0x80>("RAM Test")),
         port(active_high(0x01, IPT_COIN1 | coin_impulse), active_low(0xfe, IPT_UNKNOWN)));

// Bits 6 and 7 of the first port, Sasuke's start buttons, are second fire buttons here, so the
// starts move to the port after it.
constexpr auto satansat_ports =
    join(port(sasuke_controls, buttons(1, {0x40}, high), buttons(2, {0x80}, high)),
         port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
              active_high(0xfc, IPT_UNUSED)),
         port(unknown_settings<0x01>("Cabinet"), unknown_settings<0x0a>("Coinage"),
              unknown_settings<0x04>("Bonus Life"), unknown_settings<0x30>("Lives"),
              unknown_switches<0x40>(), unknown_settings<0x80>("RAM Test")),
         port(active_high(0x01, IPT_COIN1 | coin_impulse), active_low(0xfe, IPT_UNKNOWN)));

// The buttons are not in bit order: button 1 is bit 3, button 2 bit 2, button 3 bit 0 and button 4
// bit 1.
constexpr auto vanguard_player(int player) {
    return port(
        buttons(player, {0x08, 0x04, 0x01, 0x02}, high),
        joystick_8way(player, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40}, high));
}

// Must stay the fourth port: `rockola_interrupt` reads the coins from port 3, bits 0 and 1.
constexpr auto coins_and_starts = port(
    active_high(0x01, IPT_COIN2 | coin_impulse), active_high(0x02, IPT_COIN1 | coin_impulse),
    active_high(0x3c, IPT_UNUSED), active_high(0x40, IPT_START2), active_high(0x80, IPT_START1));

constexpr auto vanguard_ports =
    join(vanguard_player(1), vanguard_player(2),
         port(unknown_settings<0x01>("Cabinet"), unknown_settings<0x4e>("Coinage"),
              unknown_settings<0x30>("Lives"), unknown_switches<0x80>()),
         coins_and_starts);

constexpr auto fantasy_player(int player) {
    return port(
        active_high(0x0f, IPT_UNUSED),
        joystick_8way(player, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40}, high));
}

constexpr auto fantasy_ports =
    join(fantasy_player(1), fantasy_player(2),
         port(unknown_settings<0x01>("Cabinet"), unknown_settings<0x4e>("Coinage"),
              unknown_settings<0x30>("Lives"), unknown_settings<0x80>("Allow Continue")),
         coins_and_starts);

// Fantasy's inputs with a fire button put on bit 3 of each player's port, which is otherwise
// unused.
constexpr auto pballoon_ports =
    amend_port(amend_port(fantasy_ports, 0, buttons(1, {0x08}, high)), 1, buttons(2, {0x08}, high));

// The controls are Fantasy's; only the switches mean something else.
constexpr auto nibbler_ports =
    join(fantasy_player(1), fantasy_player(2),
         port(unknown_settings<0x03>("Lives"), unknown_settings<0x04>("Difficulty"),
              unknown_settings<0x08>("Cabinet"), unknown_settings<0x10>("Rack Test"),
              unknown_settings<0x20>("Free Play"), unknown_settings<0x40>("Coinage"),
              unknown_settings<0x80>("Bonus Every 2 Credits")),
         coins_and_starts);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto sasuke_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x4000, 0x0800, {"sc1", "sc2", "sc3", "sc4", "sc5", "sc6", "sc7", "sc8"}),
         rom_reload(0xf800, 0x0800), rom_series(0x8000, 0x0800, {"sc9", "sc10", "sc11"}),
         rom_region_series(REGION_TYPE_GFX1, 0x1000, {"mcs_c", "mcs_d"}, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_PROMS, "sasuke.clr", 0x20));

// The reload repeats the file loaded just before it, so it has to follow that series directly: the
// eighth file appears at 0x7800 and again at 0xf800, where the 6502 finds its vectors.
constexpr auto satansat_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x4000, 0x0800,
               {"ss1", "ss2", "ss3", "ss4", "ss5", "ss6", "zarz128.15", "zarz129.16"}),
    rom_reload(0xf800, 0x0800), rom_series(0x8000, 0x0800, {"zarz130.22", "ss10", "ss11"}),
    rom_region_series(REGION_TYPE_GFX1, 0x1000, {"zarz135.73", "zarz136.75"}, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "zarz138.03", 0x20),
    rom_region_series(REGION_TYPE_SOUND1, 0x1000, {"ss12", "zarz134.54"}));

// The fifth file, at 0x8000, is repeated at 0xf000 for the vectors, and the next series goes on
// from 0x9000.
constexpr auto vanguard_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x4000, 0x1000,
               {"sk4_ic07.bin", "sk4_ic08.bin", "sk4_ic09.bin", "sk4_ic10.bin", "sk4_ic13.bin"}),
    rom_reload(0xf000, 0x1000),
    rom_series(0x9000, 0x1000, {"sk4_ic14.bin", "sk4_ic15.bin", "sk4_ic16.bin"}),
    rom_region_series(REGION_TYPE_GFX1, 0x1000, {"sk5_ic50.bin", "sk5_ic51.bin"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_PROMS, 0x40, {"sk5_ic7.bin", "sk5_ic6.bin"}),
    rom_region_series(REGION_TYPE_SOUND1, 0x1000, {"sk4_ic51.bin", "sk4_ic52.bin"}),
    rom_region_series(REGION_TYPE_SOUND2, 0x1800,
                      {"sk6_ic07.bin", "sk6_ic08.bin", "sk6_ic11.bin"}));

// The Fantasy board's program, named as each set names its chips.
template <size_t N>
constexpr auto fantasy_program(const char* first, const char* const (&middle)[4], const char* top,
                               const char* const (&last)[N]) {
    // The file at 0x8000 also appears at 0xf000 for the vectors. `last` varies in number: three
    // files reach 0xbfff and one ends at 0x9fff, which agrees with `fantasy_rom` and
    // `pballoon_rom`.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(first, 0x3000, 0x1000),
                rom_series(0x4000, 0x1000, middle), rom_load(top, 0x8000, 0x1000),
                rom_reload(0xf000, 0x1000), rom_series(0x9000, 0x1000, last));
}

// The note tables need 0x1800 bytes because a third voice is in use: its highest tune runs from
// 0x1700 to 0x17ff.
constexpr auto fantasy_roms = join(
    fantasy_program("ic12.cpu", {"ic07.cpu", "ic08.cpu", "ic09.cpu", "ic10.cpu"}, "ic14.cpu",
                    {"ic15.cpu", "ic16.cpu", "ic17.cpu"}),
    rom_region_series(REGION_TYPE_GFX1, 0x2000, {"fs10ic50.bin", "fs11ic51.bin"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_PROMS, 0x40, {"fantasy.ic7", "fantasy.ic6"}),
    rom_region_series(REGION_TYPE_SOUND1, 0x1800, {"fs_b_51.bin", "fs_a_52.bin", "fs_c_53.bin"}),
    rom_region_series(REGION_TYPE_SOUND2, 0x1800, {"fs_d_7.bin", "fs_e_8.bin", "fs_f_11.bin"}));

// A single file after 0x8000, since the addresses from 0xb000 hold this board's registers.
constexpr auto pballoon_roms =
    join(fantasy_program("sk7_ic12.bin",
                         {"sk7_ic07.bin", "sk7_ic08.bin", "sk7_ic09.bin", "sk7_ic10.bin"},
                         "sk7_ic14.bin", {"sk7_ic15.bin"}),
         rom_region_series(REGION_TYPE_GFX1, 0x2000, {"sk8_ic50.bin", "sk8_ic51.bin"},
                           REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_PROMS, 0x40, {"sk8_ic7.bin", "sk8_ic6.bin"}),
         rom_region_series(REGION_TYPE_SOUND1, 0x1800,
                           {"sk7_ic51.bin", "sk7_ic52.bin", "sk7_ic53.bin"}));

constexpr auto nibbler_roms = join(
    fantasy_program("g960-52.12", {"g960-48.07", "g960-49.08", "g960-50.09", "g960-51.10"},
                    "g960-53.14", {"g960-54.15", "g960-55.16", "g960-56.17"}),
    rom_region_series(REGION_TYPE_GFX1, 0x2000, {"g960-57.50", "g960-58.51"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_PROMS, 0x40, {"g70805.ic7", "g70804.ic6"}),
    rom_region_series(REGION_TYPE_SOUND1, 0x1800, {"g959-43.51", "g959-44.52", "g959-45.53"}));

// The clones' own files are not known by name.
constexpr auto satansat_clone_roms = unnamed(satansat_roms);
constexpr auto vanguard_clone_roms = unnamed(vanguard_roms);
constexpr auto fantasy_clone_roms = unnamed(fantasy_roms);
constexpr auto nibbler_clone_roms = unnamed(nibbler_roms);

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr u32 imperfect_sound = ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND;

// Named records, unlike the rows written straight into `games`, are those that something else
// refers to as well, such as a clone.
constexpr GameRecord satansat{"satansat", "", "1981", "Satan of Saturn", "SNK",
    construct_satansat, satansat_ports, satansat_roms, imperfect_sound, init_rockola};
constexpr GameRecord vanguard{"vanguard", "", "1981", "Vanguard (SNK)", "SNK",
    construct_vanguard, vanguard_ports, vanguard_roms, imperfect_sound, init_rockola};
constexpr GameRecord fantasy{"fantasy", "", "1981", "Fantasy (US)", "[SNK] (Rock-ola license)",
    construct_fantasy, fantasy_ports, fantasy_roms, imperfect_sound, init_rockola};
constexpr GameRecord nibbler{"nibbler", "", "1982", "Nibbler (set 1)", "Rock-ola",
    construct_fantasy, nibbler_ports, nibbler_roms, imperfect_sound, init_rockola};

// Sasuke is the only game with `init_sasuke`. The clones take constructor, ports and init function
// from their parents and change little more than names and ROMs.
constexpr GameRecord games[] = {
    {"sasuke", "", "1980", "Sasuke vs. Commander", "SNK",
     construct_sasuke, sasuke_ports, sasuke_roms, ORIENT_ROT90 | GAMEFLAG_NO_SOUND, init_sasuke},
    satansat,
    clone_of(satansat, "zarzon", "Zarzon",
             {.manufacturer = "[SNK] (Taito America license)", .rom_list = satansat_clone_roms}),
    vanguard,
    clone_of(vanguard, "vangrdce", "Vanguard (Centuri)",
             {.manufacturer = "SNK (Centuri license)", .rom_list = vanguard_clone_roms}),
    fantasy,
    clone_of(fantasy, "fantasyj", "Fantasy (Japan)",
             {.manufacturer = "SNK", .rom_list = fantasy_clone_roms}),
    {"pballoon", "", "1982", "Pioneer Balloon", "SNK",
     construct_pballoon, pballoon_ports, pballoon_roms, imperfect_sound, init_rockola},
    nibbler,
    clone_of(nibbler, "nibblera", "Nibbler (set 2)", {.rom_list = nibbler_clone_roms}),
};
// clang-format on

}  // namespace

// Needs `extern` to be visible outside this file, as a namespace-scope const is not by default.
extern const GameTable rockola_games{games};

}  // namespace vesk
