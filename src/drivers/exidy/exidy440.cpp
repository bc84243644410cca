// Exidy's "440" board of 1983-1988, mostly for light-gun games: a 6809 with 16 KB banks of program
// ROM and 8 KB of battery-backed EEROM in the last bank, a background of 4-bit pixels that the CPU
// reaches one line at a time, and 40 sprites whose pixels form the upper half of a 256-colour pen
// with the background pixel beneath them. Two banks of palette RAM mark "collision" colours in
// their top bit; a beam-timed FIRQ serves both the light gun and the sprites' collisions. The
// sound is the board of exidy440_audio.cpp.
#include "core/nvram.h"
#include "core/scheduler.h"
#include "core/screen.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"
#include "drivers/exidy/exidy440_audio.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// Bank 15 starts at 0x10000 + 15 * 0x4000 = 0x4c000 in the region, so its upper half starts at
// 0x4e000 and ends at 0x50000, the region's end.
constexpr u32 eerom_offset = 0x4e000;  // the upper 8 KB of bank 15
constexpr u32 eerom_size = 0x2000;
constexpr size_t max_hits = 128;  // sprite collisions in one drawing pass
constexpr int gun_lines = 13;

// What the running machine changes, apart from the mapped RAMs and the EEROM. Each field is also
// named in the list in video_start_exidy440, and a new one must be added there or a saved state
// will not hold it.
struct {
    std::array<u8, 256 * 512> pixels{};  // one 4-bit pixel a byte
    std::array<u8, 0x400> palette{};     // two banks of 256 big-endian words
    u8 bank = 0, firq_enable = 0, firq_select = 0, cpu_palette_bank = 0, shown_palette_bank = 0;
    u8 firq_vblank = 0, firq_beam = 0, beam_x = 0;
    // The coin latches are active low: 3 means no coin is waiting, and a cleared bit 0 or 1 stays
    // cleared until the program writes to I/O block 0x40.
    u8 coin_state = 3, last_coins = 0;
    u8 scroll = 0, last_scroll = 0;
    // hit_time and hit_x run in parallel. The times are absolute, on the clock of
    // timer_current_time, so entries queued by an earlier pass stay valid.
    std::array<double, max_hits> hit_time{};
    std::array<u16, max_hits> hit_x{};
    // Entries from next_hit up to hits are still to fire, and those below next_hit are spent. The
    // two are equal when nothing waits.
    u8 hits = 0, next_hit = 0;
    u16 gun_x = 0;
    u8 gun_lines_left = 0;
} board;

// What differs between the games on this board. init_game sets it, and the rest of the driver only
// reads it. The XOR masks flip bits that a game expects in the opposite sense.
struct {
    bool top_secret = false;
    u8 port0_xor = 0, port2_xor = 0, port3_xor = 0;
    bool mirror_vblank = false, mirror_trigger = false;
} game;

MappedRam<u8> imageram;   // 64 images of 16 x 16 pixels
MappedRam<u8> spriteram;  // 40 entries of 4 bytes
// Indexed by the line in board.pixels, not by the row on screen. The two differ once Top Secret
// scrolls.
std::array<u8, 256> line_dirty{};
Bitmap* background = nullptr;
Timer* collision_timer = nullptr;
Timer* gun_timer = nullptr;

MappedRam<u8> scanline_select;  // the byte at 0x2b02: the line the window shows

// --- Interrupts ---------------------------------------------------------------------------------

void update_firq() {
    // The vblank half ignores firq_enable and only the beam half is gated by it. A beam flag
    // latched earlier therefore raises the line again as soon as the enable bit returns.
    const bool on = board.firq_vblank || (board.firq_enable && board.firq_beam);
    cpu_set_irq_line(0, M6809_FIRQ_LINE, on ? LINE_ASSERT : LINE_CLEAR);
}

// Two pixels share one step, with a fixed offset and bit 1 inverted. For x = 160: (161 / 2) + 3 =
// 83, and 83 ^ 2 = 81. For x = 0 the result is 1.
void latch_beam(int x) { board.beam_x = u8((((x + 1) / 2) + 3) ^ 2); }

// The gun and the collisions share one flag and one latch. firq_select decides which of them may
// raise the FIRQ, 1 for the gun and 0 for collisions, but the position is latched in either case.
void beam_firq(int x, bool gun) {
    if (board.firq_enable && board.firq_select == (gun ? 1 : 0)) {
        board.firq_beam = 1;
        update_firq();
    }
    latch_beam(x);
}

// The timer callback for the gun. It re-arms itself one scanline later with the same x until the
// count runs out: starting from 13, the thirteenth call brings it to 0 and stops the chain.
void exidy440_beam_firq(int x) {
    beam_firq(x, true);
    if (board.gun_lines_left > 0 && --board.gun_lines_left > 0) {
        timer_arm(gun_timer, cpu_scanline_period(), x);
    }
}

// Fires one collision and arms the timer for the next, so a single timer serves the whole list.
// This needs the list sorted by time, which queue_hits_in_beam_order sees to.
void exidy440_collide_firq(int) {
    if (board.next_hit >= board.hits || board.next_hit >= max_hits) return;
    beam_firq(board.hit_x[board.next_hit++], false);
    if (board.next_hit < board.hits) {
        timer_arm(collision_timer, board.hit_time[board.next_hit] - timer_current_time());
    }
}

void exidy440_vblank_interrupt() {
    const u8 coins = input_port_read(3) & 3;
    for (int n = 0; n < 2; ++n) {
        // Only a fall from 1 to 0 counts as a coin. With last_coins 3 and coins 2, bit 0 has
        // fallen and coin_state goes from 3 to 2. A switch that stays closed raises no second IRQ
        // on the next frame.
        if (bit(board.last_coins, n) && !bit(coins, n)) {
            board.coin_state &= u8(~(1 << n));
            cpu_set_irq_line(0, 0, LINE_ASSERT);
        }
    }
    board.last_coins = coins;
    board.firq_vblank = 1;
    update_firq();
}

u8 exidy440_vertical_pos_r(u32) {
    const int line = cpu_current_scanline();
    return u8(line >= 256 ? 255 : line);
}

// Reading the position also acknowledges the beam FIRQ. beam_x itself stays as it was, and a
// vblank still waiting keeps the line asserted.
u8 exidy440_horizontal_pos_r(u32) {
    board.firq_beam = 0;
    update_firq();
    return board.beam_x;
}

// Any value written acknowledges the vblank half. The beam half is cleared only by reading the
// same address, 0x2b01.
void exidy440_interrupt_clear_w(u32, u8) {
    board.firq_vblank = 0;
    update_firq();
}

// --- Banks, palette and EEROM -------------------------------------------------------------------

void select_bank() { bank_select(1, REGION_TYPE_CPU1, 0x10000 + board.bank * 0x4000u); }

// Three fields of five bits are scaled by 8, so 31 becomes 248. The word 0x7c00 gives 248, 0, 0.
// Bit 15 is left out because it marks collisions and has no effect on the colour.
Rgb palette_color(u32 pen, u32 bank) {
    const u32 at = (bank & 1) * 0x200 + (pen & 0xff) * 2;
    const u16 w = u16(board.palette[at] << 8 | board.palette[at + 1]);
    return {u8(bits(w, 10, 5) * 8), u8(bits(w, 5, 5) * 8), u8(bits(w, 0, 5) * 8)};
}

void reload_palette() {
    for (u32 pen = 0; pen < 256; ++pen)
        palette_set_color(pen, palette_color(pen, board.shown_palette_bank));
}

// As an example, 0xf9 selects bank 15, enables the beam FIRQ, chooses collisions as its source,
// gives the CPU palette bank 0 and shows palette bank 1.
void exidy440_control_w(u32, u8 data) {
    // The old bank is taken before the field is overwritten, so that all 256 pens are recomputed
    // only when the shown bank really changes.
    const u8 shown = board.shown_palette_bank;
    board.bank = data >> 4;
    board.firq_enable = bit(data, 3);
    board.firq_select = bit(data, 2);
    board.cpu_palette_bank = bit(data, 1);
    board.shown_palette_bank = bit(data, 0);
    select_bank();
    // The enable bit may just have changed, and a beam flag already latched must then raise or
    // release the line at once.
    update_firq();
    if (shown != board.shown_palette_bank) reload_palette();
}

// The palette banks and the 4-bit pixels are brought into range where they are used, since a
// loaded state may hold any bytes.
u32 cpu_palette_base() { return 0x200u * (board.cpu_palette_bank & 1u); }
u32 shown_palette_base() { return 0x200u * (board.shown_palette_bank & 1u); }
u8 pixel(u32 line, u32 x) { return board.pixels[(line & 0xff) * 512 + (x & 0x1ff)] & 0x0f; }

u8 exidy440_paletteram_r(u32 offset) {
    return board.palette[(offset & 0x1ff) + cpu_palette_base()];
}

// A write to the bank not on show is only stored, and its colour reaches the pens when
// exidy440_control_w switches banks. Both bytes of a word refresh the same pen: offsets 0x1fe and
// 0x1ff both give pen 255.
void exidy440_paletteram_w(u32 offset, u8 data) {
    offset &= 0x1ff;
    board.palette[offset + cpu_palette_base()] = data;
    if (board.cpu_palette_bank == board.shown_palette_bank) {
        palette_set_color(offset >> 1, palette_color(offset >> 1, board.shown_palette_bank));
    }
}

// Writes to the banked window are dropped unless bank 15 is selected and the address lies in the
// upper half, 0x6000-0x7fff. A write to 0x6010 has offset 0x2010 and lands at 0x4e010 in the
// region.
void exidy440_bankram_w(u32 offset, u8 data) {
    if (board.bank != 15 || offset < 0x2000) return;
    region_base(REGION_TYPE_CPU1)[eerom_offset + (offset - 0x2000) % eerom_size] = data;
    error_log_printf("W EEROM[%04X] = %02X\n", offset - 0x2000, data);
}

// The EEROM is used in place inside the program region. A region too short to hold it is left
// alone, since the subspan would run past its end.
void exidy440_nvram_handler(OsdFile* file, bool write) {
    if (region_length(REGION_TYPE_CPU1) < eerom_offset + eerom_size) return;
    nvram_transfer(file, write, region_bytes(REGION_TYPE_CPU1).subspan(eerom_offset, eerom_size),
                   0);
}

// --- The background window ----------------------------------------------------------------------

u32 selected_line() { return scanline_select[0]; }

// One byte covers two pixels, the left one in the high nibble: offset 0x10 reads pixels 32 and 33.
// The 256 bytes span all 512 stored pixels of the line, of which 320 are shown.
u8 exidy440_videoram_r(u32 offset) {
    const u32 x = (offset & 0xff) * 2;
    return u8(pixel(selected_line(), x) << 4 | pixel(selected_line(), x + 1));
}

void exidy440_videoram_w(u32 offset, u8 data) {
    u8* line = &board.pixels[selected_line() * 512 + (offset & 0xffu) * 2];
    line[0] = data >> 4;
    line[1] = data & 0x0f;
    // Without this mark video_update_exidy440 would skip the line and go on showing its old
    // pixels.
    line_dirty[selected_line()] = 1;
}

void exidy440_spriteram_w(u32 offset, u8 data) {
    // The picture up to the current line must be drawn before the store, while the entry still
    // holds its old value. That lets a program reuse a sprite further down the same frame.
    screen_update_partial(cpu_current_scanline());
    spriteram[offset] = data;
}

// --- Inputs and the sound link ------------------------------------------------------------------

u8 exidy440_input_port_3_r(u32) {
    u8 v = u8(input_port_read(0));
    // The flags are toggled into the switch bits before the final XOR, so a game with port0_xor
    // 0xff sees them inverted along with the switches.
    if (board.firq_vblank) v ^= 0x80;
    if (board.firq_beam) v ^= 0x40;
    if (game.mirror_vblank && board.firq_vblank) v ^= 0x01;
    // Copies the trigger in bit 1 into bit 0, for the game that looks for it in both places.
    if (game.mirror_trigger) v = u8((v & 0xfe) | bit(v, 1));
    return v ^ game.port0_xor;
}

// Bits 0 and 1 come from the coin latches rather than the live switches. Bit 3 tells whether the
// sound board has taken the last command. The two callers pass opposite values, so blocks 0x20 and
// 0xa0 report it in opposite senses.
u8 coin_status(bool acknowledge_inverted_when) {
    u8 v = u8(((input_port_read(3) & 0xfc) | board.coin_state) ^ game.port3_xor);
    if (exidy440_sound_acknowledged() == acknowledge_inverted_when) v ^= 0x08;
    return v;
}

// The top three bits of the offset choose a block of 32 addresses, so most registers repeat
// throughout their block. Block 0xc0 is the exception and decodes the full offset.
u8 exidy440_io1_r(u32 offset) {
    offset &= 0xff;
    switch (offset & 0xe0) {
    case 0x00: return exidy440_sound_command();
    case 0x20: {
        const u8 v = coin_status(false);
        // Reading this block acknowledges the coin IRQ but leaves the latches alone. Block 0xa0
        // gives nearly the same status without touching the IRQ.
        cpu_set_irq_line(0, 0, LINE_CLEAR);
        return v;
    }
    case 0xa0: return coin_status(true);
    case 0x60: return u8(input_port_read(1));
    case 0x80: return u8(input_port_read(2) ^ game.port2_xor);
    case 0xc0:
        // 0xc0-0xc3 belong to a device of Showdown's board whose working is not known.
        switch (offset) {
        // In Top Secret's ports this bit is an active-low button: released it reads 1, held down
        // it reads 2.
        case 0xc5: return bit(input_port_read(5), 0) ? 1 : 2;
        case 0xc6: return u8(input_port_read(4));
        case 0xc7: return u8(input_port_read(6));
        default: return 0;
        }
    default: return 0xff;
    }
}

void exidy440_io1_w(u32 offset, u8 data) {
    offset &= 0xff;
    error_log_printf("W I/O1[%02X]=%02X\n", offset, data);
    switch (offset & 0xe0) {
    // The command goes through a timer with no delay instead of a direct call, so it is delivered
    // by the scheduler and not from inside this write.
    case 0x00: timer_fire_once(0, data, exidy440_sound_command_w); break;
    case 0x20: cpu_set_irq_line(0, 0, LINE_CLEAR); break;
    case 0x40: board.coin_state = 3; break;
    default:
        // The scroll is stored for whichever game writes it, but only Top Secret's drawing uses
        // it.
        if (offset == 0xc1) board.scroll = data;
        break;
    }
}

// --- The picture --------------------------------------------------------------------------------

// A drawing pass adds its collisions to those of earlier passes that are still to come. The
// sprites are drawn from the last to the first, so their collisions are put in the order the
// beam meets them.
void keep_pending_hits() {
    // Spent entries are dropped and the rest move to the front: with hits 5 and next_hit 2,
    // entries 2-4 become 0-2 and hits becomes 3. New collisions are then appended behind them.
    const u8 hits = std::min<u8>(board.hits, max_hits), next = std::min(board.next_hit, hits);
    std::copy(board.hit_time.begin() + next, board.hit_time.begin() + hits, board.hit_time.begin());
    std::copy(board.hit_x.begin() + next, board.hit_x.begin() + hits, board.hit_x.begin());
    board.hits = u8(hits - next);
    board.next_hit = 0;
}

void queue_hits_in_beam_order() {
    std::array<std::pair<double, u16>, max_hits> hits;
    for (size_t n = 0; n < board.hits; ++n) hits[n] = {board.hit_time[n], board.hit_x[n]};
    // A stable sort keeps collisions with equal times in the order they were found.
    std::stable_sort(hits.begin(), hits.begin() + board.hits,
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t n = 0; n < board.hits; ++n) std::tie(board.hit_time[n], board.hit_x[n]) = hits[n];
    if (board.hits) timer_arm(collision_timer, board.hit_time[0] - timer_current_time());
}

// Draws the 40 entries from 39 down to 0, so that entry 0 ends on top, and notes a collision for
// each drawn pixel whose palette word has its top bit set. The background comes from board.pixels,
// so overlapping sprites mix with it and not with each other.
void draw_sprites(Bitmap* bitmap, const Rectangle& clip) {
    const Rectangle& visible = Machine->visible_area;
    const int scroll = game.top_secret ? board.scroll : 0;
    const double now = timer_current_time(), line = cpu_scanline_period();
    keep_pending_hits();
    for (int n = 39; n >= 0; --n) {
        const u32 entry = u32(n) * 4;
        // Positions are stored complemented, and this is the sprite's lowest row. The byte 0x37
        // becomes 0xc8 + 1 = 201, and the rows are then drawn upwards from there.
        const int bottom = (~spriteram[entry] & 0xff) + 1;
        int x = ~(spriteram[entry + 1] << 8 | spriteram[entry + 2]) & 0x1ff;
        // Large values stand for sprites partly off the left edge: 495 becomes -16 and 510 becomes
        // -1.
        if (x > 494) x -= 511;
        // An image takes 16 rows of 8 bytes, or 128 bytes. The six-bit number thus reaches just to
        // the end of the 8 KB of image RAM.
        const u32 image = (~spriteram[entry + 3] & 0x3fu) * 128;
        if (bottom < clip.min_y || bottom >= clip.max_y + 16) continue;
        for (int row = 0; row < 16; ++row) {
            const int y = bottom - row;
            if (y < clip.min_y || y > clip.max_y) continue;
            const u32 bg_row = u32((y + scroll) % 240);
            for (int column = 0; column < 16; ++column) {
                const u8 pair = imageram[image + u32(row) * 8 + u32(column) / 2];
                const u32 nibble = column & 1 ? pair & 0x0fu : pair >> 4u;
                const int sx = x + column;
                if (!nibble || sx < visible.min_x || sx > visible.max_x) continue;
                // The sprite supplies the high nibble and the background the low one: sprite pixel
                // 0xa over background 3 gives pen 0xa3. Nibble 0 is transparent and was skipped
                // above, which leaves pens 0-15 to the bare background.
                const u32 pen = nibble << 4 | pixel(bg_row, u32(sx));
                bitmap->put_pixel(sx, y, Machine->pens[pen]);
                const u32 word = shown_palette_base() + pen * 2;
                if (!game.top_secret && bit(board.palette[word], 7) && board.hits < max_hits) {
                    // The moment the beam reaches this pixel: the start of line y plus a share of
                    // the line's time. At sx = 160 that share is 160 / 320, half a line.
                    board.hit_time[board.hits] =
                        now + cpu_time_until_scanline(y) + sx / 320.0 * line;
                    board.hit_x[board.hits++] = u16(sx);
                }
            }
        }
    }
    queue_hits_in_beam_order();
}

// Scales the stick's 0-255 to the screen: 128 gives 160 across and 120 down, and 255 gives 318 and
// 239.
u16 gun_x() { return u16(input_port_read(4) * 5 / 4); }
u16 gun_y() { return u16(input_port_read(5) * 15 / 16); }

void video_update_exidy440(Bitmap* bitmap, const Rectangle* clip) {
    // A new scroll value moves every line to another row, so nothing kept in the background bitmap
    // can be reused.
    if (game.top_secret && board.scroll != board.last_scroll) {
        line_dirty.fill(1);
        board.last_scroll = board.scroll;
    }
    const int scroll = game.top_secret ? board.scroll : 0;
    for (int y = clip->min_y; y <= clip->max_y && y < 240; ++y) {
        int source = y + scroll;
        if (source > 239) source -= 240;
        // The background bitmap keeps its rows between updates, so only changed lines are redrawn.
        // A line outside the clip keeps its mark for a later partial update.
        if (!line_dirty[size_t(source)]) continue;
        line_dirty[size_t(source)] = 0;
        for (int x = 0; x < 320; ++x) {
            background->put_pixel(x, y, Machine->pens[pixel(u32(source), u32(x))]);
        }
    }
    // Sprites and crosshair are drawn on the copy and never into the background bitmap, so they
    // need no erasing afterwards.
    copybitmap(bitmap, background, false, false, 0, 0, clip, DRAW_OPAQUE);
    draw_sprites(bitmap, *clip);
    if (!game.top_secret) bitmap_draw_crosshair(bitmap, gun_x(), gun_y(), clip);
}

void video_eof_exidy440() {
    if (game.top_secret) return;
    const int y = gun_y();
    board.gun_lines_left = gun_lines;
    const u16 x = gun_x();
    timer_arm(gun_timer,
              cpu_time_until_scanline(std::max(0, y - 6)) + x / 320.0 * cpu_scanline_period(), x);
}

void mark_all_dirty() { line_dirty.fill(1); }

bool video_start_exidy440() {
    start_state("exidy440", board, board.pixels, board.palette, board.bank, board.firq_enable,
                board.firq_select, board.cpu_palette_bank, board.shown_palette_bank,
                board.firq_vblank, board.firq_beam, board.beam_x, board.coin_state,
                board.last_coins, board.scroll, board.last_scroll, board.hit_time, board.hit_x,
                board.hits, board.next_hit, board.gun_x, board.gun_lines_left);
    // Only 0-15 are usable: bank 15 ends exactly at 0x50000, and a higher number would select
    // memory past the end of the region.
    board.bank &= 0x0f;
    // The EEROM lies in the program's region, which no state holds otherwise: a loaded state
    // brings back the bytes the saved run had written.
    if (region_length(REGION_TYPE_CPU1) >= eerom_offset + eerom_size) {
        state_save_add_u8("exidy440", 0, "eerom", region_base(REGION_TYPE_CPU1) + eerom_offset,
                          eerom_size);
    }
    collision_timer = board_timer("exidy440", "collision", exidy440_collide_firq);
    gun_timer = board_timer("exidy440", "gun", exidy440_beam_firq);
    mark_all_dirty();
    ss_register_postload_func([] {
        board.bank &= 0x0f;
        // The collisions still to come lie within the list.
        board.hits = std::min<u8>(board.hits, max_hits);
        board.next_hit = std::min(board.next_hit, board.hits);
        // The colours come back with the palette's own state, as the run that saved it had them.
        mark_all_dirty();
    });
    // This bitmap starts without the contents of board.pixels, which is why all lines were marked
    // dirty above.
    background = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return background != nullptr;
}

void machine_init_exidy440() {
    board.bank = 0;
    select_bank();
    // Starting from the live switches keeps a coin switch already closed at reset from looking
    // like a fresh fall at the first vblank.
    board.last_coins = input_port_read(3) & 3;
    board.coin_state = 3;
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> exidy440_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,               {HANDLER_RAM, &imageram}},
    {0x2000, 0x209f, HANDLER_RAM,               {exidy440_spriteram_w, &spriteram}},
    {0x20a0, 0x29ff, HANDLER_RAM,               HANDLER_RAM},
    {0x2a00, 0x2aff, exidy440_videoram_r,       exidy440_videoram_w},
    {0x2b00, 0x2b00, exidy440_vertical_pos_r,   {}},
    {0x2b01, 0x2b01, exidy440_horizontal_pos_r, exidy440_interrupt_clear_w},
    {0x2b02, 0x2b02, HANDLER_RAM,               {HANDLER_RAM, &scanline_select}},
    {0x2b03, 0x2b03, exidy440_input_port_3_r,   exidy440_control_w},
    {0x2c00, 0x2dff, exidy440_paletteram_r,     exidy440_paletteram_w},
    {0x2e00, 0x2eff, exidy440_io1_r,            exidy440_io1_w},
    {0x3000, 0x3fff, HANDLER_RAM,               HANDLER_RAM},
    {0x4000, 0x7fff, HANDLER_BANK1,             exidy440_bankram_w},
    {0x8000, 0xffff, HANDLER_ROM,               HANDLER_ROM},
};
// clang-format on

void construct_exidy440(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'622'400)
        ->memory(exidy440_map)
        .vblank_irq(exidy440_vblank_interrupt);
    // The sound CPU runs at exactly half the main CPU's clock, and its own vblank interrupt
    // asserts its IRQ line.
    mdesc_add_cpu(md, "", CPU_M6809 | CPU_FLAG_AUDIO, 811'200)
        ->memory(exidy440_sound_map)
        .vblank_irq(gen_irq0_assert);
    mdesc_set_timing(md, 60, 2500);
    md.machine_reset_fn = machine_init_exidy440;
    md.nvram_fn = exidy440_nvram_handler;
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END;
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 239});
    // 256 pens cover every pair of sprite and background nibble, 16 * 16.
    mdesc_set_palette(md, 256, 0, nullptr);
    mdesc_set_video(md, video_start_exidy440, video_update_exidy440);
    md.video_eof_fn = video_eof_exidy440;
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", exidy440_sound);
}

// The settings are template parameters so that each set yields a function without arguments, which
// a game record can hold. The whole struct is assigned, so no setting of an earlier game survives.
template <bool TopSecret, u8 Port0, u8 Port2, u8 Port3, bool MirrorVblank, bool MirrorTrigger>
void init_game() {
    game = {.top_secret = TopSecret,
            .port0_xor = Port0,
            .port2_xor = Port2,
            .port3_xor = Port3,
            .mirror_vblank = MirrorVblank,
            .mirror_trigger = MirrorTrigger};
}

constexpr auto init_crossbow = init_game<false, 0x00, 0x00, 0x00, false, false>;
constexpr auto init_cheyenne = init_game<false, 0xff, 0x00, 0x00, false, false>;
constexpr auto init_combat = init_game<false, 0xff, 0xff, 0x00, false, false>;
// The mask 0x04 flips bit 2 of the coin status. Clay Pigeon, Chiller and Showdown use this setup
// too.
constexpr auto init_cracksht = init_game<false, 0xff, 0xff, 0x04, false, false>;
// The first parameter turns scrolling on and switches off the gun, the crosshair and the sprite
// collisions.
constexpr auto init_topsecex = init_game<true, 0xff, 0xff, 0x04, false, false>;
constexpr auto init_hitnmiss = init_game<false, 0xff, 0xff, 0x04, false, true>;
constexpr auto init_whodunit = init_game<false, 0xff, 0xff, 0x04, true, false>;

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto coinage = dip(0x0f, "Coinage", {
    {0x03, "4 Coins/1 Credit"}, {0x07, "3 Coins/1 Credit"}, {0x02, "4 Coins/2 Credits"},
    {0x0b, "2 Coins/1 Credit"}, {0x06, "3 Coins/2 Credits"}, {0x01, "4 Coins/3 Credits"},
    {0x00, "4 Coins/4 Credits"}, {0x05, "3 Coins/3 Credits"}, {0x0a, "2 Coins/2 Credits"},
    {0x0f, "1 Coin/1 Credit", is_default}, {0x04, "3 Coins/4 Credits"},
    {0x09, "2 Coins/3 Credits"}, {0x08, "2 Coins/4 Credits"}, {0x0e, "1 Coin/2 Credits"},
    {0x0d, "1 Coin/3 Credits"}, {0x0c, "1 Coin/4 Credits"}});

constexpr auto free_play = dip(0x80, "Free Play", {{0x80, "Off", is_default}, {0x00, "On"}});

// These become ports 4 and 5, which gun_x and gun_y read. The rest position 0x80 puts the aim at
// the middle of the screen.
constexpr auto gun_axes = join(
    port(analog(0xff, IPT_AD_STICK_X, {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 50})),
    port(analog(0xff, IPT_AD_STICK_Y, {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 70})));

// The coin bits rest at 1 and fall to 0 when a coin closes the switch, which is the edge
// exidy440_vblank_interrupt looks for.
constexpr auto coins = port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                            active_low(0xfc, IPT_UNUSED));

// The trigger, and the game's switches in bits 2-5.
template <typename Switches>
constexpr auto gun_ports(const Switches& switches, bool bit7_free_play, bool bit7_unknown) {
    // The order here fixes the port numbers used by the handlers: 0 trigger and switches, 1
    // coinage, 2 start, 3 coins, 4 and 5 the gun. bit7_unknown matters only when bit7_free_play is
    // false.
    return join(
        port(active_low(0xc1, IPT_UNUSED), active_low(0x02, IPT_BUTTON1), switches),
        port(coinage, active_low(0x70, IPT_UNUSED),
             bit7_free_play ? free_play
                            : dip(0x80, bit7_unknown ? "Unknown" : "Unused",
                                  {{0x80, "Off", is_default}, {0x00, "On"}})),
        port(active_low(0x01, IPT_START1), active_low(0xfe, IPT_UNUSED)),
        coins, gun_axes);
}

constexpr auto crossbow_ports = gun_ports(
    join(dip(0x0c, "Lives", {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}, {0x00, "5"}}),
         dip(0x30, "Difficulty", {{0x00, "Easy"}, {0x30, "Normal", is_default}, {0x20, "Hard"},
                                  {0x10, "Hardest"}})),
    true, false);

// The other games name their switches but not their bits or values:
//   Cheyenne, Combat, Catch-22, Who Dunit   Lives, Difficulty
//   Crackshot, Chiller, Hit 'n Miss         Seconds, Difficulty
//   Clay Pigeon                             Difficulty
//   Top Secret                              Lives (3, 4, 5, 6; 4 by default), Difficulty
//   Showdown                                Hands, Difficulty
constexpr auto unknown_bits = unknown_switches<0x3c>();
constexpr auto free_play_ports = gun_ports(unknown_bits, true, false);
constexpr auto unknown_bit7_ports = gun_ports(unknown_bits, false, true);
constexpr auto plain_ports = gun_ports(unknown_bits, false, false);

// Ports 0-3 keep the gun games' numbering. Port 4 is a dial instead of the gun's X axis, and ports
// 4, 5 and 6 are read at offsets 0xc6, 0xc5 and 0xc7.
constexpr auto topsecex_ports = join(
    port(active_low(0xc3, IPT_UNUSED), unknown_bits),
    port(coinage, active_low(0xf0, IPT_UNUSED)),
    port(active_low(0x01, IPT_BUTTON2), active_low(0xfe, IPT_UNUSED)),
    coins,
    port(analog(0xff, IPT_TRACK_X | IPF_REVERSE,
                {.rest = 0x00, .min = 0x00, .max = 0x00, .sensitivity = 50})),
    port(active_low(0xff, IPT_BUTTON1)),
    port(active_low(0x01, IPT_BUTTON3, "Fireball"), active_low(0x02, IPT_BUTTON4, "Laser"),
         active_low(0x04, IPT_BUTTON5, "Missile"), active_low(0x08, IPT_BUTTON6, "Oil"),
         active_low(0x10, IPT_BUTTON7, "Turbo"), active_low(0x20, IPT_BUTTON8, "Shield"),
         active_low(0x40, IPT_UNUSED), active_low(0x80, IPT_START1, "Top Secret")));
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

// clang-format off
constexpr auto crossbow_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x50000),
    rom_series(0x8000, 0x2000, {"xbl-2.1a", "xbl-2.3a", "xbl-2.4a", "xbl-2.6a"}),
    rom_series(0x10000, 0x2000, {"xbl-1.1e", "xbl-1.3e", "xbl-1.4e", "xbl-1.6e", "xbl-1.7e",
                                 "xbl-1.8e", "xbl-1.10e", "xbl-1.11e",
                                 "xbl-1.1d", "xbl-1.3d", "xbl-1.4d", "xbl-1.6d", "xbl-1.7d",
                                 "xbl-1.8d", "xbl-1.10d", "xbl-1.11d",
                                 "xbl-1.1c", "xbl-1.3c", "xbl-1.4c", "xbl-1.6c", "xbl-1.7c",
                                 "xbl-1.8c", "xbl-1.10c", "xbl-1.11c",
                                 "xbl-1.1b", "xbl-1.3b", "xbl-1.4b"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("xba-11.1h", 0xe000, 0x2000),
    rom_region(REGION_TYPE_SOUND1, 0x20000),
    rom_series(0x0000, 0x2000, {"xba-1.2k", "xba-1.2l", "xba-1.2m", "xba-1.2n", "xba-1.2p",
                                "xba-1.2r", "xba-1.2s", "xba-1.2t", "xba-1.1k", "xba-1.1l",
                                "xba-1.1m", "xba-1.1n", "xba-1.1p", "xba-1.1r", "xba-1.1s",
                                "xba-1.1t"}));

// The other games' files are not known by name: they take their places' names.
constexpr auto board_roms = unnamed(crossbow_roms);

// Combat and Hit 'n Miss stand apart from the table because clone_of needs them as parents for
// Catch-22 and for the older Hit 'n Miss.
constexpr GameRecord combat{"combat", "", "1985", "Combat (version 3.0)", "Exidy",
    construct_exidy440, free_play_ports, board_roms, ORIENT_ROT0, init_combat};
constexpr GameRecord hitnmiss{"hitnmiss", "", "1987", "Hit 'n Miss (version 3.0)", "Exidy",
    construct_exidy440, free_play_ports, board_roms, ORIENT_ROT0, init_hitnmiss};

constexpr GameRecord games[] = {
    {"crossbow", "", "1983", "Crossbow (version 2.0)", "Exidy",
     construct_exidy440, crossbow_ports, crossbow_roms, ORIENT_ROT0, init_crossbow},
    {"cheyenne", "", "1984", "Cheyenne (version 1.0)", "Exidy",
     construct_exidy440, free_play_ports, board_roms, ORIENT_ROT0, init_cheyenne},
    combat,
    clone_of(combat, "catch22", "Catch-22 (version 8.0)"),
    {"cracksht", "", "1985", "Crackshot (version 2.0)", "Exidy",
     construct_exidy440, unknown_bit7_ports, board_roms, ORIENT_ROT0, init_cracksht},
    {"claypign", "", "1986", "Clay Pigeon (version 2.0)", "Exidy",
     construct_exidy440, unknown_bit7_ports, board_roms, ORIENT_ROT0, init_cracksht},
    {"chiller", "", "1986", "Chiller (version 3.0)", "Exidy",
     construct_exidy440, plain_ports, board_roms, ORIENT_ROT0, init_cracksht},
    {"topsecex", "", "1986", "Top Secret (Exidy) (version 1.0)", "Exidy",
     construct_exidy440, topsecex_ports, board_roms, ORIENT_ROT0, init_topsecex},
    hitnmiss,
    clone_of(hitnmiss, "hitnmis2", "Hit 'n Miss (version 2.0)"),
    {"whodunit", "", "1988", "Who Dunit (version 8.0)", "Exidy",
     construct_exidy440, plain_ports, board_roms, ORIENT_ROT0, init_whodunit},
    {"showdown", "", "1988", "Showdown (version 5.0)", "Exidy",
     construct_exidy440, plain_ports, board_roms, ORIENT_ROT0 | GAMEFLAG_PROTECTION,
     init_cracksht},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is needed to make
// this table visible outside. The records themselves stay in the unnamed namespace.
extern const GameTable exidy440_games{games};

}  // namespace vesk
