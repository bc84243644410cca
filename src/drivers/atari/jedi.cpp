// Atari's Return of the Jedi board: a main 6502 with banked program ROM, and a sound 6502 with four
// POKEYs in stereo and a TMS5220. The picture is three layers whose pixels are ORed into one
// 10-bit colour: a 32 x 32 background of 4-bit tiles, doubled to 512 x 512 through two smoothing
// PROMs and scrolled (bits 0-3), 48 sprites (bits 4-7) and a 2-bit alphanumeric layer (bits 8-9).
// 1024 colours of palette RAM with an intensity each; a scanline timer interrupts both CPUs.
#include "drivers/atari/jedi.h"

#include "audio/psg/pokey.h"
#include "audio/speech/tms5220.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Draws Return of the Jedi's picture and joins its two CPUs. The main CPU's writes land in RAM and
// in two groups of registers: one for the latches, speech and control selection, the other for the
// video. Background and character writes mark cells dirty, and the next video update redraws the
// marked cells into bitmaps that are kept from frame to frame. The sprites, in contrast, are drawn
// each shown frame and erased again after the layers are combined. Commands and replies pass
// between the CPUs through one-byte latches, whose waiting flags both sides can read. A timer that
// arms itself again drives both interrupt lines; it is created at machine start and first armed at
// reset.
constexpr int screen_width = 296;
constexpr int screen_height = 240;
// One past the 1024 colours of palette RAM. jedi_paletteram_w masks its index to 0x3ff, so no
// write by the program can change this pen, and the palette needs 1025 entries.
constexpr u32 black = 1024;  // what shows while the video is off

// Both flags live in board.status. jedi_port1_r shifts them right by one to reach bits 6 and 5, so
// moving them here means changing that shift and its mask too.
constexpr u8 command_waiting = 0x80;  // for the sound CPU
constexpr u8 reply_waiting = 0x40;    // for the main CPU

// 0x400 codes are followed by 0x400 attributes, so cell n uses bytes n and n + 0x400.
MappedRam<u8> background;  // codes, then attributes
MappedRam<u8> palette_ram;

struct {
    u8 sound_latch = 0;
    u8 reply_latch = 0;
    u8 status = 0;
    u8 control_select = 0;
    u8 speech_data = 0;
    u8 speech_strobe = 0;
    u8 nvram_enabled = 0;
    Timer* scanline_timer = nullptr;
} board;

// The registers are saved with the machine's state; the bitmaps and dirty flags are not, and
// jedi_postload has them rebuilt from RAM.
struct {
    u16 alpha_bank = 0;
    u8 video_off = 0;
    u16 vscroll = 0;
    u16 hscroll = 0;
    u8 smoothing_table = 0;
    // One flag for each byte of background RAM, so a cell has two: one for its code and one for
    // its attribute. There is no initialiser here; video_start_jedi fills it before the first
    // draw.
    std::array<u8, 0x800> background_dirty;
    // Holds raw 2-bit pixels, not pens, so that the bits can still be ORed into the final colour
    // number.
    Bitmap* alpha = nullptr;
    Bitmap* sprites = nullptr;
    Bitmap* tiles = nullptr;     // 256 x 256
    Bitmap* expanded = nullptr;  // 512 x 512
} video;

// --- Interrupts and the two CPUs' latches --------------------------------------------------------

constexpr int first_interrupt_line = 32;

// The lines fall at scanlines 32, 96, 160 and 224, and rise at 64, 128, 192 and 256.
void jedi_interrupt_callback(int scanline) {
    // Scanline 32 has bit 5 set and clears the lines; 64 has it clear and asserts them. 256 also
    // has bit 5 clear, so the last step of a round asserts.
    const int state = bit(scanline, 5) ? LINE_CLEAR : LINE_ASSERT;
    cpu_set_irq_line(0, 0, state);
    cpu_set_irq_line(1, 0, state);
    // The scanline travels as the timer's argument, so each call knows its own line and works out
    // the next one. After 256 comes 288, which is over the limit and becomes 32 for the next
    // frame.
    scanline += 32;
    if (scanline > 256) scanline = first_interrupt_line;
    timer_arm(board.scanline_timer, cpu_time_until_scanline(scanline), scanline);
}

// Each CPU drops just its own line. A line that is not acknowledged is dropped by the timer 32
// scanlines after it rose.
void jedi_main_irq_ack_w(u32, u8) { cpu_set_irq_line(0, 0, LINE_CLEAR); }
void jedi_audio_irq_ack_w(u32, u8) { cpu_set_irq_line(1, 0, LINE_CLEAR); }

// Latch and flag change together here, so the sound CPU cannot see the flag before the byte it
// stands for.
void jedi_delayed_sound_latch(int data) {
    board.sound_latch = u8(data);
    board.status |= command_waiting;
}

// The byte goes along as the timer's argument and not through board, so the old command stays
// readable until the callback runs. The latch holds one byte: a second command replaces one that
// has not been read.
void jedi_sound_latch_w(u32, u8 data) { timer_fire_once(0, data, jedi_delayed_sound_latch); }

// Reading takes the command by clearing its flag, but the byte stays, so another read returns the
// same value.
u8 jedi_audio_latch_r(u32) {
    board.status &= ~command_waiting;
    return board.sound_latch;
}

// Unlike a command, a reply is stored at once, without a timer.
void jedi_audio_ack_latch_w(u32, u8 data) {
    board.reply_latch = data;
    board.status |= reply_waiting;
}

u8 jedi_sound_ack_latch_r(u32) {
    board.status &= ~reply_waiting;
    return board.reply_latch;
}

// Reading the status clears nothing, so the sound CPU can poll for a command, or check whether its
// last reply has been taken. The flags fall when the latches themselves are read.
u8 jedi_audio_comm_stat_r(u32) { return board.status; }

// Bit 6 shows a waiting command, bit 5 a waiting reply.
u8 jedi_port1_r(u32) { return u8(input_port_read(1) ^ ((board.status >> 1) & 0x60)); }

// The line is a level: the sound CPU stays in reset until a value with bit 0 set is written.
void jedi_audio_reset_w(u32, u8 data) {
    cpu_drive_reset_line(1, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
}

// --- Speech --------------------------------------------------------------------------------------

void jedi_speech_data_w(u32, u8 data) { board.speech_data = data; }

// A write to the lower half raises the strobe, which sends the byte; one to the upper half lowers
// it.
void jedi_speech_strobe_w(u32 offset, u8) {
    // The address alone sets the strobe and the written value is ignored. The byte goes out on the
    // change from low to high: a write at 0x1200 sends it, a second one there sends nothing, and a
    // write at 0x1300 must come before the next byte can go.
    const u8 strobe = !bit(offset, 8);
    if (strobe && !board.speech_strobe) tms5220_data_w(0, board.speech_data);
    board.speech_strobe = strobe;
}

// Bit 7 is active low: 0x00 means that the chip can take a byte.
u8 jedi_speech_ready_r(u32) { return tms5220_ready_r() ? 0x00 : 0x80; }

// --- The main CPU's handlers ---------------------------------------------------------------------

void jedi_control_select_w(u32 offset, u8) { board.control_select = u8(offset); }

// The selection comes from the address last written in 0x1c80-0x1c82. Selection 0 reads the
// stick's Y axis and 2 its X axis; 1 has no port behind it and reads 0.
u8 jedi_control_r(u32) {
    switch (board.control_select) {
    case 0: return u8(input_port_read(2));
    case 2: return u8(input_port_read(3));
    default: return 0;
    }
}

// The address decides, not the data: 0x1c00 opens the NVRAM for writing and 0x1c01 closes it.
void jedi_nvram_enable_w(u32 offset, u8) { board.nvram_enabled = !bit(offset, 0); }

// Writes while the NVRAM is closed are dropped. Reads do not come through here and work either
// way.
void jedi_nvram_w(u32 offset, u8 data) {
    if (board.nvram_enabled) generic_nvram_base[offset & 0xff] = data;
}

void jedi_coin_counter_w(u32 offset, u8 data) { coin_counter_update(int(offset), bit(data, 7)); }

// The value has one bit for each bank and is not a bank number. With several bits set the highest
// one wins, since the later calls override the earlier; with none of the three set the bank stays
// as it was. The banks are the last three of the five program ROMs, loaded from 0x10000 up.
void jedi_rom_banksel_w(u32, u8 data) {
    if (bit(data, 0)) bank_select(1, REGION_TYPE_CPU1, 0x10000);
    if (bit(data, 1)) bank_select(1, REGION_TYPE_CPU1, 0x14000);
    if (bit(data, 2)) bank_select(1, REGION_TYPE_CPU1, 0x18000);
}

// --- Video registers -----------------------------------------------------------------------------

void jedi_alpha_banksel_w(u32, u8 data) {
    // Bit 7 becomes 0x100, which picks the upper 256 of the 512 characters. The character bitmap
    // was drawn with the old bank, so a real change makes each cell stale; writing the same bank
    // again costs no redraw.
    const u16 bank = u16((data & 0x80) * 2);
    if (bank != video.alpha_bank) std::ranges::fill(videoram_dirty, 1);
    video.alpha_bank = bank;
}

// Any value but zero blanks the picture.
void jedi_video_off_w(u32, u8 data) { video.video_off = data; }
// The low address bit supplies bit 8 of the scroll: writing 0x12 at 0x3c01 gives 0x112. The nine
// bits cover the 512 lines of the doubled background.
void jedi_vscroll_w(u32 offset, u8 data) { video.vscroll = u16((offset & 1) << 8 | data); }
void jedi_hscroll_w(u32 offset, u8 data) { video.hscroll = u16((offset & 1) << 8 | data); }

// The smoothing is already drawn into the expanded bitmap, so a new table means drawing the whole
// background again.
void jedi_smoothing_table_w(u32, u8 data) {
    video.smoothing_table = data & 3;
    video.background_dirty.fill(1);
}

// Unchanged bytes are skipped because a dirty cell costs more than its own 64 pixels: its whole
// span of the tile row is smoothed again.
void jedi_backgroundram_w(u32 offset, u8 data) {
    u8& stored = background[offset];
    if (stored == data) return;
    stored = data;
    video.background_dirty[offset & 0x7ff] = 1;
}

// A colour's low byte is in the first 0x400 bytes and its high byte in the second, so a write to
// either half builds the colour anew from both. With 0xc0 low and 0x0f high the value is 0xfc0:
// intensity 7 * 5 = 35, red 7 * 35 = 245, green and blue 0. 245 is also the largest level, so the
// u8 casts lose nothing.
void jedi_paletteram_w(u32 offset, u8 data) {
    palette_ram[offset] = data;
    const u32 color = offset & 0x3ff;
    const u32 value = palette_ram[color] | u32(palette_ram[color + 0x400]) << 8;
    const u32 intensity = bits(value, 9, 3) * 5;
    palette_set_color(color, u8(bits(value, 6, 3) * intensity), u8(bits(value, 3, 3) * intensity),
                      u8(bits(value, 0, 3) * intensity));
}

// clang-format off
constexpr MapRow<u8> jedi_main_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,            HANDLER_RAM},
    {0x0800, 0x08ff, HANDLER_RAM,            {jedi_nvram_w, &generic_nvram_base, &generic_nvram_length}},
    {0x0c00, 0x0c00, in_port_0_r,            {}},
    {0x0c01, 0x0c01, jedi_port1_r,           {}},
    {0x1400, 0x1400, jedi_sound_ack_latch_r, {}},
    {0x1800, 0x1800, jedi_control_r,         {}},
    {0x1c00, 0x1c01, {},                     jedi_nvram_enable_w},
    {0x1c80, 0x1c82, {},                     jedi_control_select_w},
    {0x1d00, 0x1d00, {},                     HANDLER_NOP},
    {0x1d80, 0x1d80, {},                     watchdog_kick_w},
    {0x1e00, 0x1e00, {},                     jedi_main_irq_ack_w},
    {0x1e80, 0x1e81, {},                     jedi_coin_counter_w},
    {0x1e82, 0x1e83, {},                     HANDLER_NOP},
    {0x1e84, 0x1e84, {},                     jedi_alpha_banksel_w},
    {0x1e86, 0x1e86, {},                     jedi_audio_reset_w},
    {0x1e87, 0x1e87, {},                     jedi_video_off_w},
    {0x1f00, 0x1f00, {},                     jedi_sound_latch_w},
    {0x1f80, 0x1f80, {},                     jedi_rom_banksel_w},
    {0x2000, 0x27ff, HANDLER_RAM,            {jedi_backgroundram_w, &background}},
    {0x2800, 0x2fff, HANDLER_RAM,            {jedi_paletteram_w, &palette_ram}},
    {0x3000, 0x37bf, HANDLER_RAM,            {generic_videoram_w, &videoram, &videoram_size}},
    {0x37c0, 0x3bff, HANDLER_RAM,            {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3c00, 0x3c01, {},                     jedi_vscroll_w},
    {0x3d00, 0x3d01, {},                     jedi_hscroll_w},
    {0x3e00, 0x3fff, {},                     jedi_smoothing_table_w},
    {0x4000, 0x7fff, HANDLER_BANK1,          HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,            HANDLER_ROM},
};

// The strobe must keep its whole range of 0x200 addresses, as jedi_speech_strobe_w reads the level
// from bit 8 of the offset.
constexpr MapRow<u8> jedi_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,            HANDLER_RAM},
    {0x0800, 0x080f, POKEY_0_r,              POKEY_0_w},
    {0x0810, 0x081f, POKEY_1_r,              POKEY_1_w},
    {0x0820, 0x082f, POKEY_2_r,              POKEY_2_w},
    {0x0830, 0x083f, POKEY_3_r,              POKEY_3_w},
    {0x1000, 0x1000, {},                     jedi_audio_irq_ack_w},
    {0x1100, 0x11ff, {},                     jedi_speech_data_w},
    {0x1200, 0x13ff, {},                     jedi_speech_strobe_w},
    {0x1400, 0x1400, {},                     jedi_audio_ack_latch_w},
    {0x1800, 0x1800, jedi_audio_latch_r,     {}},
    {0x1c00, 0x1c00, jedi_speech_ready_r,    {}},
    {0x1c01, 0x1c01, jedi_audio_comm_stat_r, {}},
    {0x8000, 0xffff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

void machine_start_jedi() {
    // Lists each field of board but the timer pointer, which belongs to the running process. A new
    // register has to be added here as well, or a loaded state will not restore it.
    start_state("jedi", board, board.sound_latch, board.reply_latch, board.status,
                board.control_select, board.speech_data, board.speech_strobe, board.nvram_enabled);
    board.scanline_timer = board_timer("jedi", "scanline", jedi_interrupt_callback);
    // Which bank the program finds before it picks one is not known; it starts in the first.
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
}

// Relies on machine_start_jedi having created the timer. Clearing the status also discards any
// command or reply still waiting.
void machine_init_jedi() {
    board.control_select = 0;
    board.sound_latch = 0;
    board.reply_latch = 0;
    board.status = 0;
    board.speech_data = 0;
    board.speech_strobe = 0;
    board.nvram_enabled = 0;
    timer_arm(board.scanline_timer, cpu_time_until_scanline(first_interrupt_line),
              first_interrupt_line);
}

// --- Video ---------------------------------------------------------------------------------------

void jedi_postload() {
    // The bitmaps still show the picture from before the load, so each character and tile is
    // marked to be drawn again from the restored RAM.
    std::ranges::fill(videoram_dirty, 1);
    video.background_dirty.fill(1);
}

// Each output line of the doubled background blends two source lines, and each odd pixel two
// source pixels, through the smoothing PROMs (which are 4 bits wide).
void jedi_draw_smoothed_row(int row, int lowest, int highest) {
    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    // Each of the two PROMs holds four tables of 256 entries, indexed by a pair of 4-bit pixels;
    // the horizontal PROM comes first and the vertical one 0x400 after it.
    const u32 table = video.smoothing_table * 256u;
    const auto horizontal = [&](u32 a, u32 b) { return wrapped(proms, table + a * 16 + b) & 0x0f; };
    const auto vertical = [&](u32 a, u32 b) {
        return wrapped(proms, 0x400 + table + a * 16 + b) & 0x0f;
    };

    std::array<u8, 256> previous{};
    std::array<u8, 256> current{};
    bitmap_read_row8(video.tiles, 0, ((16 * row - 1) & 0x1ff) >> 1, previous);
    // A source pixel also shows in the blended pixel to its left, so the run starts one pixel
    // early. Changed columns 3 to 5 give output pixels 47 to 95.
    const int first_x = 16 * lowest - 1;
    const int last_x = 16 * highest + 15;
    std::array<u8, 512> line{};
    // Seventeen lines and not sixteen: the first output line of the next row blends this row's
    // last source line, so it changes too.
    for (int i = 0; i <= 16; ++i) {
        const int y = (16 * row + i) & 0x1ff;
        bitmap_read_row8(video.tiles, 0, y >> 1, current);
        for (int x = first_x; x <= last_x; ++x) {
            // The masks wrap columns round the edge: at x = -1, j is 0 and m is 255, so the last
            // pixel blends the last source column with the first.
            const u32 j = u32((x + 1) & 0x1ff) >> 1;
            const u32 m = u32(x & 0x1ff) >> 1;
            u32 value;
            if (x % 2 == 0) {
                value = vertical(previous[j] & 0x0f, current[j] & 0x0f);
            } else {
                // Blends across on both source lines first, then down between the two results.
                const u32 top = horizontal(previous[m] & 0x0f, previous[j] & 0x0f);
                const u32 bottom = horizontal(current[m] & 0x0f, current[j] & 0x0f);
                value = vertical(top, bottom);
            }
            line[size_t(x & 0x1ff)] = u8(value);
        }
        // The run may start at -1, which is the line's last pixel.
        const int from = std::max(first_x, 0);
        bitmap_draw_row8(video.expanded, from, y,
                         std::span(line).subspan(size_t(from), size_t(last_x - from + 1)));
        if (first_x < 0) bitmap_draw_row8(video.expanded, 511, y, std::span(line).subspan(511, 1));
        // Keeps the line just read as the upper one for the next output line, so the order of the
        // rows matters.
        previous = current;
    }
}

// Redraws just the marked cells of the 64 x 31 map. The screen shows 37 columns and 30 rows of it,
// and the clip drops the rest. The pixels stay raw for the final OR.
void draw_alphanumerics() {
    for (u32 offset = 0x7c0; offset-- > 0;) {
        if (!videoram_dirty[offset]) continue;
        videoram_dirty[offset] = 0;
        drawgfx(video.alpha, Machine->gfx[0], videoram[offset] + video.alpha_bank, 0, false, false,
                int(offset % 64) * 8, int(offset / 64) * 8, &Machine->visible_area,
                DRAW_OPAQUE_RAW);
    }
}

void draw_background() {
    // The lowest and highest changed column of each tile row. The start value {32, -1} loses to
    // any real column in both min and max, and a highest of -1 marks a row without changes.
    std::array<std::pair<int, int>, 32> changed;
    changed.fill({32, -1});
    for (u32 cell = 0x400; cell-- > 0;) {
        if (!video.background_dirty[cell] && !video.background_dirty[cell + 0x400]) continue;
        video.background_dirty[cell] = 0;
        video.background_dirty[cell + 0x400] = 0;
        const int row = int(cell / 32);
        const int column = int(cell % 32);
        changed[size_t(row)].first = std::min(changed[size_t(row)].first, column);
        changed[size_t(row)].second = std::max(changed[size_t(row)].second, column);
        // The attribute's bits 0, 3 and 1 become code bits 8, 9 and 10, in that order, and bit 2
        // mirrors the tile. Code 0x12 with attribute 0x0a gives 0x612.
        const u8 attribute = background[cell + 0x400];
        const u32 code = background[cell] | u32(bit(attribute, 0)) << 8 |
                         u32(bit(attribute, 3)) << 9 | u32(bit(attribute, 1)) << 10;
        drawgfx(video.tiles, Machine->gfx[1], code, 0, bit(attribute, 2), false, column * 8,
                row * 8, nullptr, DRAW_OPAQUE_RAW);
    }
    // Smoothing waits until all the tiles are drawn, because a row also reads source lines and
    // columns of its neighbours. Smoothing inside the loop above could blend in tiles that are
    // still old.
    for (int row = 0; row < 32; ++row) {
        const auto [lowest, highest] = changed[size_t(row)];
        if (highest >= 0) jedi_draw_smoothed_row(row, lowest, highest);
    }
}

// The area to erase after the frame, with inclusive edges. It must cover all that draw_sprite
// drew, or pixels would remain in the next frame.
struct SpriteBox {
    int x;
    int top;
    int bottom;
};

SpriteBox draw_sprite(u32 k, const Rectangle& area) {
    const u8 flags = spriteram[k + 64];
    const int x = spriteram[k + 256] + bit(flags, 0) * 256 - 2;
    const int y = spriteram[k + 128];
    u32 code = spriteram[k] + bit(flags, 1) * 256u + bit(flags, 6) * 512u + bit(flags, 2) * 1024u;
    const bool flip_x = bit(flags, 4);
    const bool flip_y = bit(flags, 5);
    const GraphicsElement* const gfx = Machine->gfx[2];
    if (bit(flags, 3)) {  // tall: two codes, one above the other
        // The pair is an even code and the odd one after it, whichever of them was given: 0x34 and
        // 0x35 both draw 0x35 below and 0x34 sixteen lines above.
        code |= 1;
        drawgfx(video.sprites, gfx, code, 0, flip_x, flip_y, x, 241 - y, &area, DRAW_PEN_RAW, 0);
        drawgfx(video.sprites, gfx, code - 1, 0, flip_x, flip_y, x, 225 - y, &area, DRAW_PEN_RAW,
                0);
        return {x, 225 - y, 272 - y};
    }
    drawgfx(video.sprites, gfx, code, 0, flip_x, flip_y, x, 241 - y, &area, DRAW_PEN_RAW, 0);
    return {x, 241 - y, 256 - y};
}

void video_update_jedi(Bitmap* bitmap, const Rectangle* clip) {
    // Returning early leaves the dirty flags set, so changes made while the screen is dark are
    // drawn once the video is on again.
    if (video.video_off) {
        bitmap_fill(bitmap, Machine->pens[black], &Machine->visible_area);
        return;
    }
    draw_alphanumerics();
    draw_background();

    std::array<SpriteBox, 48> boxes;
    // Later sprites are drawn over earlier ones in their own bitmap, so where sprites overlap one
    // colour reaches the OR and not a mixture.
    for (u32 k = 0; k < boxes.size(); ++k) boxes[k] = draw_sprite(k, Machine->visible_area);

    // The registers say where in the background the screen starts, while the copy wants the shift
    // of the picture, hence the sign.
    const int hscroll = -int(video.hscroll);
    const int vscroll = -int(video.vscroll);
    copybitmap_scroll(bitmap, video.expanded, std::span(&hscroll, 1), std::span(&vscroll, 1), clip,
                      DRAW_OPAQUE);
    // The three copies build one colour number, so the background must come first to replace the
    // last frame. Background 5, sprite 3 and character 2 give 5 | 3 << 4 | 2 << 8 = 565. The copy
    // of the characters is the one without a raw mode, so it has to stay last.
    copybitmap(bitmap, video.sprites, false, false, 0, 0, clip, DRAW_BLEND_RAW, 4);
    copybitmap(bitmap, video.alpha, false, false, 0, 0, clip, DRAW_BLEND, 8);

    // Erasing just the boxes saves clearing the whole bitmap, and must follow the copy above. A
    // box can start at x = -2 or lie wholly off the screen, so it is cut to the bitmap and skipped
    // when nothing is left.
    for (const SpriteBox& box : boxes) {
        const Rectangle area = Rectangle{box.x, box.x + 15, box.top, box.bottom}.intersect(
            bitmap_logical_bounds(*video.sprites));
        if (!area.empty()) bitmap_fill(video.sprites, 0, &area);
    }
}

// --- The machine ---------------------------------------------------------------------------------

constexpr GraphicsLayout jedi_alpha_layout{.width = 8,
                                           .height = 8,
                                           .total = WHOLE_REGION,
                                           .planes = 2,
                                           .plane_offset = {0, 1},
                                           .x_offset = steps(0, 8, 2),
                                           .y_offset = steps(0, 8, 16),
                                           .element_increment = 128};

// A byte holds four pixels of two planes, one in each nibble, and the other two planes come from
// the second half of the region. At 16 bytes a tile each half gives 2048 tiles, which matches the
// 11-bit codes built in draw_background.
constexpr GraphicsLayout jedi_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 4, REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4},
    .x_offset = steps(0, 4) + steps(8, 4),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsLayout jedi_sprite_layout{
    .width = 8,
    .height = 16,
    .total = 2048,
    .planes = 4,
    .plane_offset = {0, 4, REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4},
    .x_offset = steps(0, 4) + steps(8, 4),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256};

constexpr GraphicsDecodeEntry jedi_graphics[] = {
    {REGION_TYPE_GFX1, 0, &jedi_alpha_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &jedi_tile_layout, 0, 1},
    {REGION_TYPE_GFX3, 0, &jedi_sprite_layout, 0, 1},
};

// Shared by the sound CPU and the POKEYs, so a change here alters both program speed and pitch.
constexpr int sound_clock = 1'512'000;

constexpr POKEYInterface jedi_pokeys{
    .num = 4,
    .baseclock = sound_clock,
    .mixing_level = {mixer_level(30), mixer_level(30), mixer_level(30, MIXER_PAN_LEFT),
                     mixer_level(30, MIXER_PAN_RIGHT)}};

constexpr TMS5220Interface jedi_tms5220{.baseclock = 672'000, .mixing_level = 100};

void construct_jedi(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 2'500'000)->memory(jedi_main_map);
    mdesc_add_cpu(md, "sound", CPU_M6502, sound_clock)->memory(jedi_sound_map);
    md.slices_per_frame = 4;
    md.machine_start_fn = machine_start_jedi;
    md.machine_reset_fn = machine_init_jedi;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, screen_width, screen_height, {0, screen_width - 1, 0, screen_height - 1});
    md.gfx_decode_list = jedi_graphics;
    mdesc_set_palette(md, 1025);
    mdesc_set_video(md, video_start_jedi, video_update_jedi);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "pokey", jedi_pokeys);
    mdesc_add_sound(md, "tms", jedi_tms5220);
}

// clang-format off
constexpr AnalogRange jedi_stick{.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 100,
                                 .key_delta = 10};

// The order counts, as the handlers read ports by number: 2 is the stick's Y axis and 3 its X
// axis. Bits 5 and 6 of port 1 must rest at 0, because jedi_port1_r merges the latch flags in with
// an XOR.
constexpr auto jedi_ports = join(
    port(buttons(1, {0x04, 0x02, 0x01}), active_low(0x08, IPT_UNUSED), service_mode(0x10),
         active_low(0x20, IPT_SERVICE1), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN1)),
    port(active_low(0x1b, IPT_UNUSED), active_high(0x04, IPT_TILT),
         active_high(0x60, IPT_UNUSED),  // where the latches' flags are merged
         active_high(0x80, IPT_VBLANK)),
    port(analog(0xff, IPT_AD_STICK_Y, jedi_stick)),
    port(analog(0xff, IPT_AD_STICK_X, jedi_stick)));
// clang-format on

constexpr auto jedi_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x1c000),
    rom_series(0x8000, 0x4000,
               {"14f_221.bin", "13f_222.bin", "13d_123.bin", "13b_124.bin", "13a_122.bin"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x8000, 0x4000, {"01c_133.bin", "01a_134.bin"}),
    rom_image(REGION_TYPE_GFX1, "11t_215.bin", 0x2000), rom_region(REGION_TYPE_GFX2, 0x10000),
    rom_series(0, 0x8000, {"06r_126.bin", "06n_127.bin"}), rom_region(REGION_TYPE_GFX3, 0x20000),
    rom_series(0, 0x8000, {"01h_130.bin", "01f_131.bin", "01m_128.bin", "01k_129.bin"}),
    rom_region(REGION_TYPE_PROMS, 0x800), rom_series(0, 0x400, {"136030.117", "136030.118"}));

constexpr GameRecord games[] = {
    {"jedi", "", "1984", "Return of the Jedi", "Atari", construct_jedi, jedi_ports, jedi_roms,
     ORIENT_ROT0},
};

}  // namespace

bool video_start_jedi() {
    // Only the registers are saved. The bitmaps can be rebuilt from RAM, which jedi_postload
    // arranges.
    start_state("jedi_video", video, video.alpha_bank, video.video_off, video.vscroll,
                video.hscroll, video.smoothing_table);
    video.background_dirty.fill(1);
    video.alpha = tracked_bitmap_create_depth(screen_width, screen_height, 8);
    video.sprites = tracked_bitmap_create_depth(screen_width, screen_height, 8);
    video.tiles = tracked_bitmap_create_depth(256, 256, 8);
    video.expanded = tracked_bitmap_create_depth(512, 512, 8);
    if (!video.alpha || !video.sprites || !video.tiles || !video.expanded) return false;
    if (!video_start_generic()) return false;
    // Set once here, as no palette write reaches this entry.
    palette_set_color(black, 0, 0, 0);
    ss_register_postload_func(jedi_postload);
    return true;
}

extern const GameTable jedi_games{games};

}  // namespace vesk
