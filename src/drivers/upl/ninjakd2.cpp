// UPL's Ninja Kid II board (1987) and its successor of Mutant Night and Ark Area: a 6 MHz Z80
// with a banked program ROM, a 512 x 512 background of 16 x 16 tiles kept in a bitmap and scrolled
// with 9-bit registers, 16 x 16 sprites, and an 8 x 8 foreground over them. In the sprite-overdraw
// mode the sprites pile up in a bitmap of their own that is never cleared, leaving trails. A Z80
// sound CPU drives two YM2203s; on Ninja Kid II it also starts eight PCM samples cut from a ROM.
//
// Mutant Night's board moves the registers to 0xFA00, has half again as many tiles and can draw
// any sprite at twice the size.
#include <vector>

#include "audio/fm/ym2203.h"
#include "audio/mixer.h"
#include "audio/sound_latch.h"
#include "core/memory.h"
#include "drivers/common/maps.h"
#include "drivers/common/saved_bitmap.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/upl/paired_nibbles.h"
#include "drivers/upl/upl_controls.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr int main_clock = 6'000'000;
constexpr int sound_clock = 4'000'000;
// The bounds are inclusive, so 192 of the 256 lines show. Character rows 4 to 27 fall inside,
// since 4 * 8 = 32 and 27 * 8 + 7 = 223.
constexpr Rectangle visible_area{0, 255, 32, 223};
// The fill that empties the overdraw bitmap and the copy that lays it over the background must
// agree on this value: a pixel that holds it lets the background through.
constexpr u32 overdraw_clear_pen = 15;

enum class Board { ninjakd2, mnight };

// The bank is kept as the whole byte written, since the program can read it back; the masking to
// eight pages happens in select_bank. The background starts enabled, so the first frame draws it.
struct {
    u8 bg_enable = 1;
    u8 overdraw = 0;
    u32 bank = 0;
} video;

// Which background tiles the bitmap lacks: it and they are redrawn from the RAM after a load.
std::array<u8, 0x400> dirty;

Board board = Board::ninjakd2;  // which of the two, fixed for the run
MappedRam<u8> registers;        // 0x00 sound latch ... 0x08-0x0b scrolls, 0x0c background enable
MappedRam<u8> background;       // two bytes a tile: code, attribute
MappedRam<u8> foreground;       // two bytes a cell
// A cache of the background RAM as drawn pixels. It is not part of the saved state, because the
// RAM and the dirty flags are enough to draw it again.
Bitmap* background_bitmap;
// The pile of sprites and characters of past frames. No RAM holds that history, so unlike the
// background this bitmap has to be saved itself.
Bitmap* overdraw_bitmap;

// The window at 0x8000 shows the page the latch names.
void select_bank() { bank_select(1, REGION_TYPE_CPU1, 0x10000 + (video.bank & 7u) * 0x4000); }

// A load replaces the RAM but leaves the background bitmap with the pixels of the earlier run.
// Marking every tile cures that when the layer is on; when it is off the tiles are not drawn, so
// the bitmap has to be blanked here.
void after_load() {
    dirty.fill(1);
    if (!video.bg_enable) bitmap_fill(background_bitmap, Machine->pens[0]);
}

// Runs once per machine start, before any register write: the handlers below rely on the board
// being set and on both bitmaps being there.
bool video_start(Board which) {
    board = which;
    start_state("ninjakd2", video, video.bg_enable, video.overdraw, video.bank);
    // With 0xff in the latch, a first write of any page from 0 to 7 differs from it and so gets
    // past the equality test in ninjakd2_bank_w.
    video.bank = which == Board::mnight ? 0xff : 0;
    // Ninja Kid II's latch holds bank 0 from the start, and the window shows the page it names,
    // so that a first write of 0 finds the page it asks for.
    if (which == Board::ninjakd2) select_bank();
    // The new bitmap holds no tiles yet, so the first frame has to draw all 1024 of them.
    dirty.fill(1);
    ss_register_postload_func(after_load);
    // 32 tiles of 16 pixels make 512 each way, which is also the reach of the 9-bit scroll
    // registers.
    background_bitmap = tracked_bitmap_create(512, 512);
    overdraw_bitmap =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    // Without either bitmap the start reports failure, so the drawing code need not test the
    // pointers.
    if (!background_bitmap || !overdraw_bitmap) return false;
    state_save_add_bitmap("ninjakd2", "overdraw", overdraw_bitmap);
    return true;
}

// The video start callback takes no argument, so one thin function per board carries the choice.
bool ninjakd2_video_start() { return video_start(Board::ninjakd2); }
bool mnight_video_start() { return video_start(Board::mnight); }

// --- Registers ----------------------------------------------------------------------------------

u8 ninjakd2_bank_r(u32) { return u8(video.bank); }

// Eight banks of 16K from 0x10000 on; a write of the bank already there changes nothing. The
// register is a latch: the RAM behind its address, which a program running through the registers
// fetches, keeps what it held, and no state needs to hold it.
void ninjakd2_bank_w(u32, u8 data) {
    // The whole byte is compared, not the page: 0x08 after 0x00 counts as a change, though both
    // select page 0.
    if (data == video.bank) return;
    video.bank = data;
    // The latch is stored first because select_bank takes the page from it.
    select_bank();
}

// Nonzero turns the layer on and zero turns it off. The test against the old value matters for
// speed: a program that rewrites the same byte every frame would otherwise cause a redraw of the
// whole layer each time.
void ninjakd2_bg_enable_w(u32, u8 data) {
    // This address has a map row of its own ahead of the RAM row, so the byte reaches the RAM
    // behind it only by being stored here.
    registers[0x0c] = data;
    if (data == video.bg_enable) return;
    video.bg_enable = data;
    if (data == 0) {
        // The update copies the bitmap to the screen even with the layer off, so being off means a
        // bitmap full of pen 0.
        bitmap_fill(background_bitmap, Machine->pens[0]);
    } else {
        // The fill at switch-off wiped the tiles, including those whose RAM has not changed since,
        // so none can be taken as drawn.
        dirty.fill(1);
    }
}

// Mutant Night's board looks only at the lowest bit.
void ninjakd2_overdraw_w(u32, u8 data) {
    // The RAM gets the byte as written; the board's masking applies to the mode alone.
    registers[3] = data;
    // A write of 0x02 therefore means normal drawing on Mutant Night and overdraw on Ninja Kid II.
    const u8 mode = board == Board::mnight ? data & 1 : data;
    // Leaving early keeps the trails: a repeated write of the same mode must not empty the bitmap.
    if (mode == video.overdraw) return;
    video.overdraw = mode;
    // Every change of mode, on or off, empties the pile, so overdraw begins without old trails.
    // Filling the visible area is enough, since the sprites and characters are clipped to that
    // same area.
    bitmap_fill(overdraw_bitmap, overdraw_clear_pen, &visible_area);
}

// Both bytes of a tile lead to the same dirty flag. Offset 0x43 is the attribute of tile 0x21,
// which stands at column 1 of row 1.
void ninjakd2_bg_w(u32 offset, u8 data) {
    // An unchanged byte leaves the flag alone, which spares the redraw of a tile that would look
    // the same.
    if (background[offset] == data) return;
    background[offset] = data;
    dirty[(offset >> 1) & 0x3ff] = 1;
}

// There is no dirty flag to set here, as draw_foreground walks the whole RAM every frame.
void ninjakd2_fg_w(u32 offset, u8 data) { foreground[offset] = data; }

void ninjakd2_irq() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xd7); }  // RST 10h

// --- Drawing ------------------------------------------------------------------------------------

void draw_background_tiles() {
    // Called while the layer is enabled. Flags raised while it is off simply wait, and the switch
    // back on raises them all anyway.
    for (u32 i = 0; i < 0x400; ++i) {
        if (!dirty[i]) continue;
        dirty[i] = 0;
        const u8 attribute = background[2 * i + 1];
        // The top two attribute bits become bits 8 and 9 of the code: attribute 0x80 with code
        // byte 0x12 gives 0x200 | 0x12 = 0x212.
        u32 code = (attribute & 0xc0u) << 2 | background[2 * i];
        bool flip_x = bit(attribute, 4);
        if (board == Board::mnight) {
            // On Mutant Night attribute bit 4 is not a flip but bit 10 of the code, 0x10 << 6 =
            // 0x400, which reaches the tiles past the first 1024. The flip read from the same bit
            // has to be dropped again.
            code |= (attribute & 0x10u) << 6;
            flip_x = false;
        }
        // Drawn opaque and without a clip: the new tile must cover the old one completely, and
        // parts outside the screen may scroll into view later. Tile 33 lands at (16, 16).
        drawgfx(background_bitmap, Machine->gfx[0], code, attribute & 0x0fu, flip_x,
                bit(attribute, 5), int(16 * (i % 32)), int(16 * (i / 32)), nullptr, DRAW_OPAQUE, 0);
    }
}

// Sixteen bytes an entry, of which five count, from the twelfth byte on.
void draw_sprites(Bitmap* bitmap) {
    // The five bytes are y, the low byte of x, flags, code and colour. The bound tests for all
    // five: with 0x600 bytes of sprite RAM the last entry starts at 1531 and ends exactly at 1536.
    const u32 size = u32(spriteram_size);
    for (u32 offset = 11; offset + 5 <= size; offset += 16) {
        u8* const b = spriteram + offset;
        // Flag bit 1 marks an entry as shown; without it the rest is ignored.
        if (!bit(b[2], 1)) continue;
        // Flag bit 0 puts the sprite 256 pixels to the left, so that it can slide in over the left
        // edge: an x byte of 0xf8 becomes 248 - 256 = -8.
        const int x = b[1] - (bit(b[2], 0) ? 256 : 0);
        // Flag bits 6 and 7 become code bits 8 and 9, as 0xc0 * 4 = 0x300.
        u32 code = b[3] + (b[2] & 0xc0u) * 4;
        int element = 1;
        if (board == Board::mnight) {
            // Flag bit 3 supplies code bit 10, 0x08 * 128 = 0x400, for the larger sprite set.
            code += (b[2] & 0x08u) * 128;
            if (bit(b[2], 2)) {
                element = 2;
                // A big sprite covers four small ones, so its number is a quarter of theirs: code
                // 0x24 picks big sprite 9. The set of 1536 small sprites makes 384 big ones in the
                // same way.
                code >>= 2;
            }
        }
        // Entries are drawn in RAM order, so a later one covers an earlier one. Pen 15 is the
        // transparent one.
        drawgfx(bitmap, Machine->gfx[element], code, b[4] & 0x0fu, bit(b[2], 4), bit(b[2], 5), x,
                b[0], &visible_area, DRAW_PEN, 15);
        // Mutant Night's explosions show for one frame.
        const u32 drawn = b[3] + (b[2] & 0xc0u) * 4 + (b[2] & 0x08u) * 128;
        // The test uses the code before any division by four. With the flags at exactly 0x02 or
        // 0x12 the upper code bits are zero, so the code byte alone decides.
        const bool fleeting = (drawn >= 0x20 && drawn <= 0x25) || (drawn >= 0xd0 && drawn <= 0xd5);
        // Drawing writes to the sprite RAM here: clearing the flags hides the entry from the next
        // frame on, until the program shows it again. Hence draw_sprites must run once a frame, as
        // both paths of ninjakd2_update have it.
        if (board == Board::mnight && (b[2] == 0x02 || b[2] == 0x12) && fleeting) b[2] = 0;
    }
}

void draw_foreground(Bitmap* bitmap) {
    // Mutant Night's graphics list has the double-size sprites as element 2, which moves the
    // characters on to 3.
    const int element = board == Board::mnight ? 3 : 2;
    for (u32 i = 0; i < 0x400; ++i) {
        const u8 code = foreground[2 * i];
        const u8 attribute = foreground[2 * i + 1];
        // A cell is skipped only if both bytes are zero; character 0 with a nonzero attribute is
        // still drawn.
        if (code == 0 && attribute == 0) continue;
        // The code is built as for the background, ten bits in all. Cell 33 lands at (8, 8); rows
        // above and below the visible lines are cut off by the clip.
        drawgfx(bitmap, Machine->gfx[element], (attribute & 0xc0u) << 2 | code, attribute & 0x0fu,
                bit(attribute, 4), bit(attribute, 5), int(8 * (i % 32)), int(8 * (i / 32)),
                &visible_area, DRAW_PEN, 15);
    }
}

// The low byte comes first and bits above the ninth are dropped: bytes 0x10 and 0x03 give 0x310,
// of which 0x110 = 272 is left, returned as -272. The sign turns a scroll position into the shift
// of the picture.
int scroll_register(u32 low) { return -int((registers[low] | registers[low + 1] << 8) & 0x1ffu); }

// Composes one frame in the mode the overdraw register chose. The registers are read here, once,
// so the whole frame uses a single scroll position.
void ninjakd2_update(Bitmap* bitmap, const Rectangle* clip) {
    // The cache has to be brought up to date before it is copied. With the layer off it holds
    // plain pen 0, and drawing tiles would spoil that.
    if (video.bg_enable) draw_background_tiles();
    const int scroll_x = scroll_register(0x08);
    const int scroll_y = scroll_register(0x0a);
    const auto copy_background = [&] {
        copybitmap_scroll(bitmap, background_bitmap, std::span(&scroll_x, 1),
                          std::span(&scroll_y, 1), clip, DRAW_OPAQUE);
    };
    if (video.overdraw == 0) {
        // The background copy is opaque and covers whatever the screen bitmap held, so it has to
        // come first.
        copy_background();
        draw_sprites(bitmap);
        draw_foreground(bitmap);
    } else {
        // Sprites and characters go on top of those of earlier frames, and nothing is erased in
        // between; the characters leave trails as well.
        draw_sprites(overdraw_bitmap);
        draw_foreground(overdraw_bitmap);
        copy_background();
        // Comes after the opaque background copy, which would hide it otherwise. Untouched pixels
        // still hold the clear pen and are skipped.
        copybitmap(bitmap, overdraw_bitmap, false, false, 0, 0, clip, DRAW_PEN, overdraw_clear_pen);
    }
}

// --- The samples --------------------------------------------------------------------------------

struct SampleSpan {
    u32 start;
    u32 length;
};

// The spans lie end to end: 0x0a00 + 0x1d00 = 0x2700, where the third starts, and the last ends at
// 0x9400. Their starts are multiples of 0x100, which lets a single byte name one.
constexpr SampleSpan sample_spans[] = {{0x0000, 0x0a00}, {0x0a00, 0x1d00}, {0x2700, 0x1700},
                                       {0x3e00, 0x1500}, {0x5300, 0x0b00}, {0x5e00, 0x0a00},
                                       {0x6800, 0x0e00}, {0x7600, 0x1e00}};
// Differs from the high byte of every start in the table, so it cannot be taken for a sample.
constexpr u8 stop_sample = 0xf0;
// At this rate the first span, 0x0a00 = 2560 bytes, lasts 0.16 seconds.
constexpr int sample_rate = 16'000;

// Kept apart from the saved state: the samples are converted from the ROM again at every start,
// and the channel belongs to the running mixer.
struct {
    std::array<std::vector<i8>, std::size(sample_spans)> samples;
    int channel = NO_CHANNEL;
} sampler;

// The index of the sample started last, or -1 for none. A sample that runs out does not reset it;
// the stop byte does.
struct {
    i32 playing = -1;
} sample_state;

void resume_sample() {
    // The index comes from a saved state, so both ends of its range are tested before it is used;
    // -1 leaves the channel alone.
    if (sample_state.playing >= 0 && sample_state.playing < i32(sampler.samples.size())) {
        mixer_resume_sample_8(sampler.channel, sampler.samples[size_t(sample_state.playing)]);
    }
}

// The ROM's bytes are unsigned; each sample stops short where the ROM does.
bool ninjakd2_samples_start(const SoundSlot&) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    for (size_t n = 0; n < std::size(sample_spans); ++n) {
        // Both ends are held to the ROM's size, so a short ROM gives short or empty samples and no
        // read past its end. From a ROM of 0x8000 bytes the last sample would keep 0x8000 - 0x7600
        // = 0x0a00 bytes.
        const u32 start = std::min<u32>(sample_spans[n].start, u32(rom.size()));
        const u32 end = std::min<u32>(start + sample_spans[n].length, u32(rom.size()));
        std::vector<i8>& sample = sampler.samples[n];
        // The vectors outlive a run; without this a second start would append to the old samples.
        sample.clear();
        // Flipping the top bit turns unsigned into signed: 0x80, the middle, becomes 0, 0xff
        // becomes 127 and 0x00 becomes -128.
        for (u32 i = start; i < end; ++i) sample.push_back(i8(rom[i] ^ 0x80));
    }
    sampler.channel = mixer_alloc_channel(25);
    start_state("ninjakd2_samples", sample_state, sample_state.playing);
    ss_register_postload_func(resume_sample);
    return sampler.channel != NO_CHANNEL;
}

// The byte is a sample's start address over 256; any other starts nothing.
void ninjakd2_sample_w(u32, u8 data) {
    // Tested before the search, since the loop would find no match for it and leave the sample
    // playing.
    if (data == stop_sample) {
        mixer_stop_channel(sampler.channel);
        sample_state.playing = -1;
        return;
    }
    for (size_t n = 0; n < std::size(sample_spans); ++n) {
        // The byte 0x27 matches the start 0x2700 and so plays the third sample.
        if (sample_spans[n].start >> 8 != data) continue;
        mixer_start_sample_8(sampler.channel, sampler.samples[n], sample_rate, false);
        // Recorded so that resume_sample can find the same data after a load.
        sample_state.playing = i32(n);
        return;
    }
}

constexpr CustomSoundInterface ninjakd2_sampler{.start = ninjakd2_samples_start};

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> ninjakd2_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,   HANDLER_ROM},
    {0xc000, 0xc000, in_port_2_r,     {}},
    {0xc001, 0xc001, in_port_0_r,     {}},
    {0xc002, 0xc002, in_port_1_r,     {}},
    {0xc003, 0xc003, in_port_3_r,     {}},
    {0xc004, 0xc004, in_port_4_r,     {}},
    {0xc200, 0xc200, {},              numbered_latch_w<1>},
    {0xc202, 0xc202, ninjakd2_bank_r, ninjakd2_bank_w},
    {0xc203, 0xc203, {},              ninjakd2_overdraw_w},
    {0xc20c, 0xc20c, {},              ninjakd2_bg_enable_w},
    {0xc200, 0xc20c, HANDLER_RAM,     {HANDLER_RAM, &registers}},
    {0xc800, 0xcdff, paletteram_r,    {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xd000, 0xd7ff, HANDLER_RAM,     {ninjakd2_fg_w, &foreground}},
    {0xd800, 0xdfff, HANDLER_RAM,     {ninjakd2_bg_w, &background}},
    {0xe000, 0xf9ff, HANDLER_RAM,     HANDLER_RAM},
    {0xfa00, 0xffff, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// The handlers are those of the other board, and since they work with offsets into the mapped RAM,
// the moved addresses make no difference: 0xfa08 is register 0x08 here as 0xc208 is there. Rows
// for single registers stand before the RAM row that spans them.
constexpr MapRow<u8> mnight_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,   HANDLER_ROM},
    {0xc000, 0xd9ff, HANDLER_RAM,     HANDLER_RAM},
    {0xda00, 0xdfff, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xe7ff, HANDLER_RAM,     {ninjakd2_bg_w, &background}},
    {0xe800, 0xefff, HANDLER_RAM,     {ninjakd2_fg_w, &foreground}},
    {0xf000, 0xf5ff, paletteram_r,    {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xf600, 0xf7ff, HANDLER_RAM,     HANDLER_RAM},
    {0xf800, 0xf800, in_port_2_r,     {}},
    {0xf801, 0xf801, in_port_0_r,     {}},
    {0xf802, 0xf802, in_port_1_r,     {}},
    {0xf803, 0xf803, in_port_3_r,     {}},
    {0xf804, 0xf804, in_port_4_r,     {}},
    {0xfa00, 0xfa00, {},              numbered_latch_w<1>},
    {0xfa02, 0xfa02, ninjakd2_bank_r, ninjakd2_bank_w},
    {0xfa03, 0xfa03, {},              ninjakd2_overdraw_w},
    {0xfa0c, 0xfa0c, {},              ninjakd2_bg_enable_w},
    {0xfa00, 0xfa0c, HANDLER_RAM,     {HANDLER_RAM, &registers}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,         HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xe000, 0xe000, numbered_latch_r<1>, {}},
    {0xeff5, 0xeff6, {},                  HANDLER_NOP},
    {0xefee, 0xefee, HANDLER_NOP,         HANDLER_NOP},
};

// The sample register is the one difference between the two sound maps; Mutant Night uses the
// plain one.
constexpr auto ninjakd2_sound_map = amend_map(sound_map, {{0xf000, 0xf000, {}, ninjakd2_sample_w}});

// Each chip takes a register number at its first port and the data at the next.
constexpr MapRow<u8> sound_ports[] = {
    {0x00, 0x00, {}, YM2203_select_0_w},
    {0x01, 0x01, {}, YM2203_data_0_w},
    {0x80, 0x80, {}, YM2203_select_1_w},
    {0x81, 0x81, {}, YM2203_data_1_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsLayout ninjakd2_tile_layout = paired_nibble_layout(16, 0x10000 * 8, 1024);
// The layout offsets count bits, hence the * 8. A character takes 32 bytes, so 1024 of them fill
// the 0x8000 bytes of the region, half on either side.
constexpr GraphicsLayout char_layout = paired_nibble_layout(8, 0x4000 * 8, 1024);
// 1536 tiles of 128 bytes fill 0x30000 bytes, with the halves 0x18000 apart.
constexpr GraphicsLayout mnight_tile_layout = paired_nibble_layout(16, 0x18000 * 8, 1536);
constexpr GraphicsLayout mnight_big_layout = paired_nibble_layout(32, 0x18000 * 8, 384);

// The position in this list is the element number the drawing code uses: background, sprites,
// foreground. Each gets 16 codes of 16 pens, so they start at 0, 256 and 512 and fill the 768
// colours.
constexpr GraphicsDecodeEntry ninjakd2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ninjakd2_tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &ninjakd2_tile_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &char_layout, 512, 16},
};

// The sprite region is decoded twice, at 16 x 16 and at 32 x 32, with the same colours. The order
// matters to draw_sprites and draw_foreground.
constexpr GraphicsDecodeEntry mnight_graphics[] = {
    {REGION_TYPE_GFX1, 0, &mnight_tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &mnight_tile_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &mnight_big_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &char_layout, 512, 16},
};

// CPU 1 is the sound CPU, which must therefore be the second one added. The line follows the
// chip's state, up and down.
void ninjakd2_ym_irq(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

constexpr int ym_level = level_pair(25, 25);
constexpr YM2203Interface ym2203s{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {ym_level, ym_level}};
// For machines with a sound CPU driven by the chip's timers. The handler list has one entry, so
// the first chip alone interrupts.
constexpr YM2203Interface ym2203s_interrupting{.num = 2,
                                               .baseclock = 1'500'000,
                                               .mixing_level = {ym_level, ym_level},
                                               .irq_handler = {ninjakd2_ym_irq}};

// The part both boards have in common. The main CPU is added first and so becomes CPU 0, the one
// ninjakd2_irq interrupts; the map is a template argument because it is the part that differs.
template <const auto& Map>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, main_clock)->memory(Map).vblank_irq(ninjakd2_irq);
    mdesc_set_timing(md, 60, 10000);
    mdesc_set_screen(md, 256, 256, visible_area);
    mdesc_set_palette(md, 768, 0);
}

// The first set plays without its sound CPU.
void ninjakd2_machine(MachineDescription& md) {
    construct_board<ninjakd2_map>(md);
    md.gfx_decode_list = ninjakd2_graphics;
    mdesc_set_video(md, ninjakd2_video_start, ninjakd2_update);
    // The chips without the interrupt handler: this machine adds no CPU 1 for it to signal.
    mdesc_add_sound(md, "", ym2203s);
}

// Extends the machine above, so the order counts: the sound entry to be replaced must already be
// there, and the added CPU becomes number 1.
void ninjak2a_machine(MachineDescription& md) {
    ninjakd2_machine(md);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(ninjakd2_sound_map)
        .ports(sound_ports);
    // The frame is cut into ten turns, so that the sound CPU gets to a latch byte soon after the
    // main CPU wrote it.
    md.slices_per_frame = 10;
    mdesc_replace_sound(md, "", ym2203s_interrupting);
    mdesc_add_sound(md, "", ninjakd2_sampler);
}

// A reset forgets the page, so that the program's next bank write selects anew even if it names
// the page from before. The window itself is not moved here.
void mnight_reset() { video.bank = 0xff; }

// Unlike Ninja Kid II's, this sound CPU is paced by two interrupts per frame and not by the FM
// chip, so the chips come without a handler.
void mnight_machine(MachineDescription& md) {
    construct_board<mnight_map>(md);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(sound_ports)
        .vblank_irq(gen_irq0_hold, 2);
    md.slices_per_frame = 10;
    md.machine_reset_fn = mnight_reset;
    md.gfx_decode_list = mnight_graphics;
    mdesc_set_video(md, mnight_video_start, ninjakd2_update);
    mdesc_add_sound(md, "", ym2203s);
}

// The sound CPU's opcodes lie in the upper half of its region.
void ninjakd2_opcodes_init() {
    // Opcode fetches and data reads at one address see different bytes. In the 0x20000-byte region
    // the opcode at 0x0100 comes from 0x10100, the data from 0x00100.
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
    set_decrypted_opcode_base(1, rom.subspan(rom.size() / 2));
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto coin_a = dip(0xe0, "Coin A",
                            {{0x00, "5 Coins/1 Credit"},
                             {0x20, "4 Coins/1 Credit"},
                             {0x40, "3 Coins/1 Credit"},
                             {0x60, "2 Coins/1 Credit"},
                             {0xe0, "1 Coin/1 Credit", is_default},
                             {0xc0, "1 Coin/2 Credits"},
                             {0xa0, "1 Coin/3 Credits"},
                             {0x80, "1 Coin/4 Credits"}});

// The two DIP switch ports follow those of upl_controls. Their order gives the port numbers that
// the memory map reads, so a port must not be inserted between them.
constexpr auto ninjakd2_ports = join(
    upl_controls,
    port(unknown_switches<0x01>(),
         dip(0x06, "Bonus Life", {{0x04, "20000 50000"}, {0x06, "30000 50000", is_default},
                                  {0x02, "50000 100000"}, {0x00, "None"}}),
         dip(0x08, "Allow Continue", {{0x08, "Yes", is_default}, {0x00, "No"}}),
         dip(0x10, "Demo Sounds", {{0x00, "On", is_default}, {0x10, "Off"}}),
         dip(0x20, "Difficulty", {{0x20, "Normal", is_default}, {0x00, "Hard"}}),
         dip(0x40, "Lives", {{0x40, "3", is_default}, {0x00, "4"}}),
         dip(0x80, "Language", {{0x00, "English", is_default}, {0x80, "Japanese"}})),
    port(service_mode(0x01), cabinet(0x02, 0x00),
         dip(0x04, "Credit Service", {{0x00, "Off", is_default}, {0x04, "On"}}),
         dip(0x18, "Coin B", {{0x00, "2 Coins/1 Credit"}, {0x18, "1 Coin/1 Credit", is_default},
                              {0x10, "1 Coin/2 Credits"}, {0x08, "1 Coin/3 Credits"}}),
         coin_a));

constexpr auto mnight_ports = join(
    upl_controls,
    port(unknown_switches<0x01>(),
         dip(0x02, "Bonus Life", {{0x02, "30k and every 50k", is_default},
                                  {0x00, "50k and every 80k"}}),
         dip(0x04, "Difficulty", {{0x04, "Normal", is_default}, {0x00, "Difficult"}}),
         on_when_low(0x08, "Free Game"), cabinet(0x10, 0x00),
         dip(0x20, "Demo Sounds", {{0x20, "Off"}, {0x00, "On", is_default}}),
         dip(0xc0, "Lives", {{0x80, "2"}, {0xc0, "3", is_default}, {0x40, "4"}, {0x00, "5"}})),
    port(service_mode(0x01), unknown_switches<0x1e>(), coin_a));

constexpr auto arkarea_ports = join(
    upl_controls,
    port(dip(0x03, "Coin A", {{0x00, "3 Coins/1 Credit"}, {0x01, "2 Coins/1 Credit"},
                              {0x03, "1 Coin/1 Credit", is_default}, {0x02, "1 Coin/2 Credits"}}),
         unknown_switches<0x0c>(),
         dip(0x10, "Demo Sounds", {{0x10, "Off"}, {0x00, "On", is_default}}),
         unknown_switches<0x20>(),
         dip(0x40, "Bonus Life", {{0x40, "50000 and every 50000", is_default},
                                  {0x00, "100000 and every 100000"}}),
         dip(0x80, "Lives", {{0x80, "3", is_default}, {0x00, "4"}})),
    port(service_mode(0x01), unknown_switches<0xfe>()));

// --- ROMs ---------------------------------------------------------------------------------------

// Each graphics ROM holds four 16K pieces, of which the second and fourth go to the far half of
// the region: `far` is where that half begins, `near` where this ROM's first piece goes.
constexpr auto quartered(const char* name, u32 near, u32 far, u32 piece) {
    // The pieces of a file come off in sequence, so these four loads must stay in this order. With
    // near 0x8000, far 0x10000 and piece 0x4000 they go to 0x8000, 0x18000, 0xc000 and 0x1c000.
    return join(rom_load(name, near, piece), rom_continue(near + far, piece),
                rom_continue(near + piece, piece), rom_continue(near + far + piece, piece));
}

// The first ROM is the fixed program. The other four begin at 0x10000 and make two 16K pages each,
// as select_bank expects: page 2 is at 0x18000, the start of the third name's ROM.
template <const char* const (&Names)[5]>
constexpr auto program = join(
    rom_region(REGION_TYPE_CPU1, 0x30000),
    rom_load(Names[0], 0x00000, 0x8000),
    rom_series(0x10000, 0x8000, {Names[1], Names[2], Names[3], Names[4]}));

constexpr const char* ninjakd2_program_names[] = {
    "nk2_01.rom", "nk2_02.rom", "nk2_03.rom", "nk2_04.rom", "nk2_05.rom"};
constexpr const char* ninjak2a_program_names[] = {
    "nk2_01.bin", "nk2_02.bin", "nk2_03.rom", "nk2_04.rom", "nk2_05.bin"};
constexpr const char* mnight_program_names[] = {
    "mn6-j19.bin", "mn5-j17.bin", "mn4-j16.bin", "mn3-j14.bin", "mn2-j12.bin"};
constexpr const char* arkarea_program_names[] = {
    "arkarea.008", "arkarea.009", "arkarea.010", "arkarea.011", "arkarea.012"};

// The graphics regions are marked for disposal, while the sample ROM is not:
// ninjakd2_samples_start reads it when the sound starts.
constexpr auto ninjakd2_graphics_roms = join(
    rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
    quartered("nk2_11.rom", 0x00000, 0x10000, 0x4000),
    quartered("nk2_10.rom", 0x08000, 0x10000, 0x4000),
    rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
    quartered("nk2_08.rom", 0x00000, 0x10000, 0x4000),
    quartered("nk2_07.rom", 0x08000, 0x10000, 0x4000),
    rom_region(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE),
    quartered("nk2_12.rom", 0x0000, 0x4000, 0x2000),
    rom_image(REGION_TYPE_SOUND1, "nk2_09.rom", 0x10000));

constexpr auto ninjakd2_roms = join(
    program<ninjakd2_program_names>,
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("nk2_06.rom", 0x0000, 0x10000),
    ninjakd2_graphics_roms);

// The sound CPU's opcodes in the upper half of its region, its data in the lower.
constexpr auto ninjak2a_roms = join(
    program<ninjak2a_program_names>,
    rom_region(REGION_TYPE_CPU2, 0x20000),
    rom_load("nk2_06.bin", 0x10000, 0x8000),
    rom_continue(0x00000, 0x8000),
    ninjakd2_graphics_roms);

constexpr auto clone_roms = unnamed(ninjak2a_roms);

// The second list runs in a fixed order: the sound program, three background ROMs, three sprite
// ROMs and the characters. Three ROMs put 0x8000 bytes each into the near half, which is why the
// far half begins at 0x18000.
template <const char* const (&Program)[5], const char* const (&Graphics)[8]>
constexpr auto mnight_family_roms = join(
    program<Program>,
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load(Graphics[0], 0x0000, 0x8000),
    rom_region(REGION_TYPE_GFX1, 0x30000, REGIONFLAG_DISPOSE),
    quartered(Graphics[1], 0x00000, 0x18000, 0x4000),
    quartered(Graphics[2], 0x08000, 0x18000, 0x4000),
    quartered(Graphics[3], 0x10000, 0x18000, 0x4000),
    rom_region(REGION_TYPE_GFX2, 0x30000, REGIONFLAG_DISPOSE),
    quartered(Graphics[4], 0x00000, 0x18000, 0x4000),
    quartered(Graphics[5], 0x08000, 0x18000, 0x4000),
    quartered(Graphics[6], 0x10000, 0x18000, 0x4000),
    rom_region(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE),
    quartered(Graphics[7], 0x0000, 0x4000, 0x2000));

// Must follow the order that mnight_family_roms takes its indices from; a swapped pair would still
// load, but into the wrong region.
constexpr const char* mnight_other_names[] = {
    "mn1-j7.bin", "mn11-b20.bin", "mn12-b22.bin", "mn13-b23.bin",
    "mn7-e11.bin", "mn8-e12.bin", "mn9-e14.bin", "mn10-b10.bin"};
constexpr const char* arkarea_other_names[] = {
    "arkarea.013", "arkarea.003", "arkarea.002", "arkarea.001",
    "arkarea.007", "arkarea.006", "arkarea.005", "arkarea.004"};

constexpr auto mnight_roms = mnight_family_roms<mnight_program_names, mnight_other_names>;
constexpr auto arkarea_roms = mnight_family_roms<arkarea_program_names, arkarea_other_names>;

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord ninjakd2{"ninjakd2", "", "1987", "Ninja Kid II (set 1)", "UPL",
    ninjakd2_machine, ninjakd2_ports, ninjakd2_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND};

// This set has a sound CPU, so it brings its own machine and flags without the no-sound mark, and
// it needs the init function because its sound ROM keeps opcodes and data apart.
constexpr GameRecord ninjak2a = clone_of(ninjakd2, "ninjak2a", "Ninja Kid II (set 2)",
    {.construct_fn = ninjak2a_machine, .rom_list = ninjak2a_roms, .flags = ORIENT_ROT0,
     .init_fn = ninjakd2_opcodes_init});

constexpr GameRecord games[] = {
    ninjakd2,
    ninjak2a,
    clone_of(ninjak2a, "ninjak2b", "Ninja Kid II (set 3)", {.rom_list = clone_roms}),
    clone_of(ninjak2a, "rdaction", "Rad Action",
             {.manufacturer = "UPL (World Games license)", .rom_list = clone_roms}),
    {"mnight", "", "1987", "Mutant Night", "UPL (Kawakus license)",
     mnight_machine, mnight_ports, mnight_roms, ORIENT_ROT0},
    {"arkarea", "", "1988?", "Ark Area", "UPL",
     mnight_machine, arkarea_ports, arkarea_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its file unless declared extern, and the driver
// list has to reach this one.
extern const GameTable ninjakd2_games{games};

}  // namespace vesk
