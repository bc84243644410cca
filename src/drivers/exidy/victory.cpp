// Exidy's 1982 Victory board: a Z80, the Exidy sound board with a TMS5220, a scrolling background
// of 3-bit characters from RAM, and a 3-plane 256 x 256 foreground drawn by a small graphics
// processor (the micro). The micro takes commands through a register file, runs command lists
// kept in the upper half of its plane memory, XOR-draws blocks, 8-pixel groups and lines, and
// reports the first pixel it finds already set. Overlaps of the foreground with the background,
// found as the picture is composed, interrupt the CPU at the beam position where they lie.
#include "audio/speech/tms5220.h"
#include "core/nvram.h"
#include "core/scheduler.h"
#include "devices/pia6821.h"
#include "drivers/driver.h"
#include "drivers/exidy/exidy_audio.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// CPU writes to the register file start micro commands, which change the three planes at once;
// only the busy bit, counted in these cycles, behaves as if the work took time. Memory writes and
// drawing set dirty flags, and compose() uses them to refresh two pixel caches before it merges
// the layers. In the same pass it lists where the layers overlap, and a timer then reports those
// places one by one at their beam times. Vertical blank, foreground hits and background hits share
// the CPU's one interrupt line, so each acknowledgement works the line out again from the other
// two.
constexpr double micro_cycle = 6.764183647586031e-7;
// Must stay within a u8, the type of `hits` and `next_hit`.
constexpr size_t max_hits = 128;     // background collisions in one frame
constexpr u32 list_budget = 0x1000;  // entries of a command list before it is cut off

using Plane = std::array<u8, 0x4000>;  // 256 lines of 32 bytes, then command lists

// The micro's registers change as commands run: i, x and y move on, and a command list loads cmd,
// i, b, x and y from memory. The CPU's last written values are therefore not always what they
// hold.
struct {
    Plane red{}, green{}, blue{};
    // The micro's registers.
    u16 i = 0;
    u8 r = 0, g = 0, b = 0, x = 0, y = 0, cmd = 0;
    u16 pointer = 0;
    // The micro is busy until stopwatch_start plus busy_end, which is a length of time and not a
    // moment.
    double stopwatch_start = 0, busy_end = 0;
    u8 stopwatch_running = 0;
    // Collisions and control.
    u8 vblank_irq = 0, fg_collision = 0, fg_x = 0, fg_y = 0;
    u8 bg_collision = 0, bg_x = 0, bg_y = 0;
    u8 video_control = 0, scroll_x = 0, scroll_y = 0;
    u8 update_complete = 0;
    // Times are absolute scheduler times; a place is the line in the high byte and the column in
    // the low byte.
    std::array<double, max_hits> hit_time{};
    std::array<u16, max_hits> hit_place{};
    u8 hits = 0, next_hit = 0;
    // The sound link.
    u8 response = 0, last_cb2 = 0;
} board;

MappedRam<u8> codes;    // 32 x 32 at 0xc400
MappedRam<u8> charram;  // three planes of 2 KB at 0xc800
std::array<u8, 0x400> cell_dirty{};
std::array<u8, 256> char_dirty{};
// 512 entries cover all 0x4000 bytes of a plane, 32 to a line, so mark_line can take list
// addresses too. Only the first 256 are picture lines.
std::array<u8, 512> fg_line_dirty{};
std::array<u8, 256 * 256> bg_pixels{}, fg_pixels{};
Timer* collision_timer = nullptr;

// Sets the line outright, so the caller must pass the combined state of all the sources that
// should hold it.
void update_irq(bool state) { cpu_set_irq_line(0, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// --- The sound link -----------------------------------------------------------------------------

void deliver_command(int data) {
    // The data has to be on port A before CA1 falls, so that the sound CPU finds the new byte when
    // it sees the edge.
    pia6821_set_input_a(0, u8(data));
    pia6821_set_ca1(0, false);
}

// The zero-delay timer passes the byte on through the scheduler, not in the middle of the main
// CPU's instruction.
void victory_sound_command_w(u32, u8 data) { timer_fire_once(0, data, deliver_command); }

void victory_command_ack_w(u32, u8 data) {
    // CA2 going low means the command was taken; CA1 goes back up, and the main CPU sees that as
    // bit 7 of the status.
    if (data == 0) pia6821_set_ca1(0, true);
}

void victory_sound_response_w(u32, u8 data) { board.response = data; }

void victory_main_ack_w(u32, u8 data) {
    // Only a fall of CB2 counts, hence the stored previous level. CB1 then stays high until the
    // main CPU reads the response.
    if (board.last_cb2 && !data) pia6821_set_cb1(0, true);
    board.last_cb2 = data != 0;
}

u8 victory_sound_response_r(u32) {
    pia6821_set_cb1(0, false);
    return board.response;
}

u8 victory_sound_status_r(u32) {
    return u8(pia6821_get_input(0, INPUT_CA1) << 7 | pia6821_get_input(0, INPUT_CB1) << 6);
}

void victory_lamp_w(u32, u8 data) {
    for (u32 lamp = 0; lamp < 4; ++lamp) board_led_set(lamp, bit(data, 7 - int(lamp)));
}

// Here PIA 0 belongs to the sound board, and its outputs go to plain functions on the main CPU's
// side; no second PIA is involved.
const Pia6821Interface victory_pia{
    .out_b = victory_sound_response_w,
    .out_ca2 = victory_command_ack_w,
    .out_cb2 = victory_main_ack_w,
    .irq_b = exidy_pia_irq,
};

bool victory_sh_start(const SoundSlot&) {
    pia6821_configure(0, PIA_STANDARD_ORDERING, victory_pia);
    // CB1 is set high before the sound CPU can answer, the level it also has while a response
    // waits to be read.
    pia6821_set_cb1(0, true);
    return exidy_sh_start_common();
}

constexpr CustomSoundInterface victory_sound{.start = victory_sh_start};
constexpr TMS5220Interface victory_speech{.baseclock = 640'000, .mixing_level = 100};

// --- Colours and the background -----------------------------------------------------------------

u8 expand3(u32 v) { return u8(v << 5 | v << 2 | v >> 1); }

void victory_paletteram_w(u32 o, u8 d) {
    // Red's top bit comes from the address: 0x40 written at offset 0x85 sets colour 5 to red 4 + 1
    // = 5.
    const u32 red = u32(bit(o, 7)) << 2 | bits(d, 6, 2);
    palette_set_color(o & 0x3f, expand3(red), expand3(bits(d, 0, 3)), expand3(bits(d, 3, 3)));
}

void victory_videoram_w(u32 offset, u8 data) {
    // A write of the same value is skipped, so that it doesn't cause a redraw.
    if (codes[offset] == data) return;
    codes[offset] = data;
    cell_dirty[offset & 0x3ff] = 1;
}

void victory_charram_w(u32 offset, u8 data) {
    if (charram[offset] == data) return;
    charram[offset] = data;
    // The mask drops the plane number, so a change in any of the three planes marks the same
    // character: offset 0x809 is character 1.
    char_dirty[(offset >> 3) & 0xff] = 1;
}

// --- The micro ----------------------------------------------------------------------------------

void add_time(u32 cycles) {
    const double now = timer_current_time(), duration = cycles * micro_cycle;
    if (board.stopwatch_running && now - board.stopwatch_start <= board.busy_end) {
        board.busy_end += duration;
    } else {
        board.stopwatch_start = now;
        board.busy_end = duration;
        board.stopwatch_running = 1;
    }
}

bool micro_busy() {
    return board.stopwatch_running && timer_current_time() - board.stopwatch_start < board.busy_end;
}

Plane* planes[3] = {&board.red, &board.green, &board.blue};

// Command bits 4, 5 and 6 enable red, green and blue, in the order of `planes`. The line command
// uses the same bits for its direction.
bool plane_enabled(int n) { return bit(board.cmd, 4 + n); }

void mark_line(u32 address) { fg_line_dirty[(address >> 5) & 0x1ff] = 1; }

// XORs v at pixel (x, y) into a plane, over two bytes; the first set pixel met is a collision.
// Off the right edge the second byte is the first of the next line, which is then redrawn too.
void xor_byte(Plane& plane, int x, int y, u8 v, int collision_x) {
    const int shift = x & 7;
    // The address wraps within the 0x2000 picture bytes, so drawing can't reach the command lists
    // above them.
    const u32 here = (u32(x & 0xff) >> 3 | u32(y & 0xff) << 5) & 0x1fff;
    const u32 next = (here + 1) & 0x1fff;
    // At x = 13 the shift is 5, and 0xff splits into 0x07 for byte 1 and 0xf8 for byte 2. At a
    // multiple of 8 the low part is 0 and the next byte doesn't change.
    const u8 high = u8(v >> shift), low = u8(v << (8 - shift));
    // The test must come before the XOR, which would clear the very pixels it looks for. It needs
    // command bit 3, and a collision not yet read keeps its place against later ones.
    if (bit(board.cmd, 3) && !board.fg_collision && ((plane[here] & high) || (plane[next] & low))) {
        board.fg_collision = 1;
        board.fg_x = u8(collision_x);
        board.fg_y = u8(y);
    }
    plane[here] ^= high;
    plane[next] ^= low;
    mark_line(here);
    mark_line(next);
}

// Stores r, g and b at i and steps i on, so a run of writes to the g register fills consecutive
// bytes. Addresses from 0x2000 up are how the CPU builds command lists. Like the other commands it
// returns command bit 7, which tells command_list whether to go on.
u8 command_store() {
    const u32 address = board.i & 0x3fff;
    const u8 values[3] = {board.r, board.g, board.b};
    for (int n = 0; n < 3; ++n) {
        if (plane_enabled(n)) (*planes[n])[address] = values[n];
    }
    ++board.i;
    mark_line(address);
    add_time(3);
    return board.cmd & 0x80;
}

u8 command_block() {
    // The top 3 bits of b give the width in bytes and the low 5 the height, both counted
    // backwards: 0xe8 is 1 byte by 48 lines, and 0 is the largest block, 8 by 64.
    const int passes = 8 - (board.b >> 5), lines = 64 - 2 * (board.b & 0x1f);
    for (int pass = 0; pass < passes; ++pass) {
        for (int line = 0; line < lines; ++line) {
            const int y = (board.y + line) & 0xff;
            // The source runs on through the block without a gap, column after column, and each
            // plane is drawn from its own memory at that address.
            const u32 source = board.i++ & 0x3fff;
            for (int n = 0; n < 3; ++n) {
                if (plane_enabled(n))
                    xor_byte(*planes[n], board.x, y, (*planes[n])[source], board.x);
            }
        }
        // The next pass starts 8 pixels to the right, again at the top line; x is left just past
        // the block.
        board.x = u8(board.x + 8);
    }
    add_time(u32((2 * lines + 2) * passes + 3));
    return board.cmd & 0x80;
}

struct Step {
    int dx, dy;
};
// One row for each of the eight directions: first the straight step, then the diagonal one.
constexpr Step line_steps[8][2] = {
    {{1, 0}, {1, -1}},  {{0, -1}, {1, -1}}, {{0, -1}, {-1, -1}}, {{-1, 0}, {-1, -1}},
    {{-1, 0}, {-1, 1}}, {{0, 1}, {-1, 1}},  {{0, 1}, {1, 1}},    {{1, 0}, {1, 1}},
};

// The high byte of i is the slope, and the low byte counts up to 0xff, so a line has 256 minus
// that many points. The three planes all take part, because the enable bits hold the direction
// here.
u8 command_line() {
    const auto& steps = line_steps[bits(board.cmd, 4, 3)];
    const u32 slope = board.i >> 8;
    u32 error = 0x80;
    int x = board.x, y = board.y;
    const u8 values[3] = {board.r, board.g, board.b};
    for (u32 count = board.i & 0xff; count <= 0xff; ++count) {
        for (int n = 0; n < 3; ++n) xor_byte(*planes[n], x, y, values[n], x);
        // The error overflows a byte when a diagonal step is due. With slope 0x80 and the error
        // starting at 0x80, the first step is diagonal, the second straight, and so on in turn.
        const Step& step = steps[slope + error > 0xff ? 1 : 0];
        x = (x + step.dx) & 0xff;
        y = (y + step.dy) & 0xff;
        error = (error + slope) & 0xff;
    }
    board.x = u8(x);
    // Two cycles a point and 3 more: 515 for 256 points, 5 for a single one.
    add_time(515 - 2 * (board.i & 0xff));
    return board.cmd & 0x80;
}

// Copies up to 64 bytes from i into the list area, starting at entry y * 2; b's low 5 bits shorten
// the copy by 2 bytes each. The target wraps within 512 entries. No line is marked, as the list
// area is not shown.
u8 command_store_list() {
    u32 pointer = board.y * 2u;
    for (u32 k = 2 * (board.b & 0x1fu); k < 64; ++k) {
        const u32 source = board.i++ & 0x3fff;
        for (int n = 0; n < 3; ++n) {
            if (plane_enabled(n)) (*planes[n])[0x2000 + pointer] = (*planes[n])[source];
        }
        pointer = (pointer + 1) & 0x1ff;
    }
    add_time(131 - 4 * (board.b & 0x1fu));
    return board.cmd & 0x80;
}

u8 command_point() {
    const u8 values[3] = {board.r, board.g, board.b};
    for (int n = 0; n < 3; ++n) {
        // The three colour registers hold 8 pixels for each plane, and b is blue data here, not a
        // size. A hit is reported at x + 8, unlike a block's, which is reported at x.
        if (plane_enabled(n)) xor_byte(*planes[n], board.x, board.y, values[n], board.x + 8);
    }
    add_time(4);
    return board.cmd & 0x80;
}

// The caller passes the number apart from board.cmd, whose upper bits the commands still read.
// Numbers without a case draw nothing and only pass on the continue bit.
u8 run_command(u32 command) {
    switch (command) {
    case 2: return command_store();
    case 3: return command_block();
    case 5: return command_line();
    case 6: return command_store_list();
    case 7: return command_point();
    default: return board.cmd & 0x80;
    }
}

// A list may jump to itself: it stops after a budget of entries.
u8 command_list() {
    u32 p = board.y * 2u;
    add_time(4);
    for (StepBudget budget{list_budget}; budget.take();) {
        // An instruction takes two entries: first the command in red and i in green and blue, then
        // b, y and x in red, green and blue. r and g are not loaded, so the commands that draw
        // with them use what the CPU left there.
        board.cmd = board.red[0x2000 + p];
        board.i = u16(board.green[0x2000 + p] << 8 | board.blue[0x2000 + p]);
        board.b = board.red[0x2001 + p];
        board.x = board.blue[0x2001 + p];
        board.y = board.green[0x2001 + p];
        p = (p + 2) & 0x1ff;
        // Command 4 inside a list is a jump to entry y * 2. It is handled here, so lists never
        // nest, and it uses up budget like any other entry.
        if ((board.cmd & 7) == 4) {
            p = board.y * 2u;
            continue;
        }
        // A command with bit 7 clear is still carried out and then ends the list.
        if (!run_command(board.cmd & 7)) break;
    }
    return board.cmd & 0x80;
}

void run(u32 command) {
    if (command == 4) {
        command_list();
    } else {
        run_command(command);
    }
    // The interrupt is raised after the whole command or list is done, even if the hit came early
    // in it.
    if (board.fg_collision) update_irq(true);
}

void victory_video_control_w(u32 offset, u8 data) {
    // The command register only selects, except for command 6; the work starts when the command's
    // last operand is written. So the CPU has to write the command first and the triggering
    // register last: i's high byte for a line, x for a block, y for a list, g for a store or a
    // point.
    const u32 current = board.cmd & 7;
    switch (offset) {
    case 0: board.i = u16((board.i & 0xff00) | data); break;
    case 1:
        board.i = u16((board.i & 0x00ff) | data << 8);
        if (current == 5) run(5);
        break;
    case 2:
        board.cmd = data;
        if ((data & 7) == 0) error_log_printf("  Command 0 triggered\n");
        if ((data & 7) == 1) error_log_printf("  Command 1 triggered\n");
        if ((data & 7) == 6) run(6);
        break;
    case 3: board.r = data; break;
    case 4:
        board.x = data;
        if (current == 3) run(3);
        break;
    case 5:
        board.y = data;
        if (current == 4) run(4);
        break;
    case 6: board.b = data; break;
    case 7:
        board.g = data;
        if (current == 2 || current == 7) run(current);
        break;
    case 8: board.scroll_x = data; break;
    case 9: board.scroll_y = data; break;
    case 10: board.video_control = data; break;
    case 11:
        // Writing any value acknowledges vertical blank, but the line stays up while a collision
        // still wants it. Background hits count only if control bit 5 is set.
        board.vblank_irq = 0;
        update_irq(board.fg_collision || (board.bg_collision && bit(board.video_control, 5)));
        break;
    default: break;
    }
}

u8 victory_video_control_r(u32 offset) {
    switch (offset) {
    case 0: return board.fg_x;
    case 1:
        // Reading y clears the collision and so lets the next one overwrite both coordinates; x
        // should be read first.
        if (board.fg_collision) {
            board.fg_collision = 0;
            update_irq(board.vblank_irq || (board.bg_collision && bit(board.video_control, 5)));
        }
        return board.fg_y;
    case 2: return board.bg_x & 0xfc;
    case 3:
        // The background pair follows the same order: x, then y, which acknowledges.
        if (board.bg_collision) {
            board.bg_collision = 0;
            update_irq(board.vblank_irq || board.fg_collision);
        }
        return board.bg_y;
    case 4:
        // Bit 7 is set while the micro is busy, but the three interrupt sources read as 0 when
        // active: foreground in bit 6, vertical blank in bit 5, background in bit 4.
        return u8(micro_busy() << 7 | !board.fg_collision << 6 | !board.vblank_irq << 5 |
                  !board.bg_collision << 4 | bit(u32(cpu_current_scanline()), 8) << 3);
    default:
        error_log_printf("%04X:victory_video_control_r(%02X)\n", activecpu_get_pc_byte(), offset);
        return 0;
    }
}

// --- The picture --------------------------------------------------------------------------------

void redraw_background() {
    for (u32 cell = 0; cell < 0x400; ++cell) {
        const u8 code = codes[cell];
        // A cell is redrawn if its code changed or if the character it shows did.
        if (!cell_dirty[cell] && !char_dirty[code]) continue;
        cell_dirty[cell] = 0;
        const u32 x0 = (cell & 31) * 8, y0 = (cell >> 5) * 8;
        for (u32 row = 0; row < 8; ++row) {
            const u32 at = code * 8u + row;
            const u8 p0 = charram[at], p1 = charram[at + 0x800], p2 = charram[at + 0x1000];
            for (int x = 0; x < 8; ++x) {
                bg_pixels[(y0 + row) * 256 + x0 + u32(x)] =
                    u8(bit(p0, 7 - x) << 2 | bit(p1, 7 - x) << 1 | bit(p2, 7 - x));
            }
        }
    }
    // Character flags can be cleared only after the last cell, because many cells may show the
    // same character.
    char_dirty.fill(0);
}

void redraw_foreground() {
    for (u32 y = 0; y < 256; ++y) {
        if (!std::exchange(fg_line_dirty[y], 0)) continue;
        for (u32 column = 0; column < 32; ++column) {
            const u32 at = y * 32 + column;
            const u8 r = board.red[at], g = board.green[at], b = board.blue[at];
            for (int x = 0; x < 8; ++x) {
                fg_pixels[y * 256 + column * 8 + u32(x)] =
                    u8(bit(b, 7 - x) << 2 | bit(g, 7 - x) << 1 | bit(r, 7 - x));
            }
        }
    }
}

void arm_next_hit() {
    // No more hits: the timer is left unarmed until the next picture is composed.
    if (board.next_hit >= board.hits || board.next_hit >= max_hits) return;
    timer_arm(collision_timer, board.hit_time[board.next_hit] - timer_current_time());
}

void victory_bgcoll_irq(int) {
    if (board.next_hit >= board.hits || board.next_hit >= max_hits) return;
    // Taking the entry before arming again is what moves the chain on; one timer serves the whole
    // list this way.
    const u16 place = board.hit_place[board.next_hit++];
    board.bg_x = u8(place);
    board.bg_y = u8(place >> 8);
    board.bg_collision = 1;
    // The hit is recorded in any case, so the status shows it, but it asserts the line by itself
    // only with control bit 5 set.
    update_irq(board.vblank_irq || board.fg_collision || bit(board.video_control, 5));
    arm_next_hit();
}

// Composes the picture (into `bitmap` when there is one) and finds where the layers overlap.
void compose(Bitmap* bitmap) {
    redraw_background();
    redraw_foreground();
    // With control bit 2 set, only background pixels with their top bit set collide; otherwise any
    // but colour 0 does.
    const u8 mask = bit(board.video_control, 2) ? 4 : 7;
    const double now = timer_current_time(), line = cpu_scanline_period();
    // Hits of the previous picture that haven't been reported yet are dropped here.
    board.hits = board.next_hit = 0;
    for (u32 y = 0; y < 256; ++y) {
        const u32 bg_row = ((y + board.scroll_y) & 0xff) * 256;
        for (u32 x = 0; x < 256; ++x) {
            const u8 f = fg_pixels[y * 256 + x];
            const u8 c = bg_pixels[bg_row + ((x + board.scroll_x) & 0xff)];
            // The foreground gives the upper 3 bits of the colour and the background the lower 3,
            // so each pair of layer colours has its own palette entry.
            if (bitmap) bitmap->put_pixel(int(x), int(y), Machine->pens[u32(f << 3 | c)]);
            if (f == 0 || (c & mask) == 0 || board.hits >= max_hits) continue;
            // A pixel at x = 128 is due half a scanline after the start of its line. Overlaps
            // beyond max_hits in one picture are not reported.
            board.hit_time[board.hits] = now + cpu_time_until_scanline(int(y)) + x / 256.0 * line;
            board.hit_place[board.hits++] = u16(y << 8 | x);
        }
    }
    arm_next_hit();
}

void video_update_victory(Bitmap* bitmap, const Rectangle*) {
    compose(bitmap);
    board.update_complete = 1;
}

void video_eof_victory() {
    // A frame that was not drawn still needs its collisions, so the layers are composed without a
    // bitmap.
    if (board.update_complete) {
        board.update_complete = 0;
    } else {
        compose(nullptr);
    }
}

void mark_all_dirty() {
    cell_dirty.fill(1);
    char_dirty.fill(1);
    fg_line_dirty.fill(1);
}

// The pixel caches are not saved. Marking everything dirty, here and after a load, makes the next
// compose() rebuild them from the saved planes and the RAM.
bool video_start_victory() {
    start_state("victory", board, board.red, board.green, board.blue, board.i, board.r, board.g,
                board.b, board.x, board.y, board.cmd, board.pointer, board.stopwatch_start,
                board.busy_end, board.stopwatch_running, board.vblank_irq, board.fg_collision,
                board.fg_x, board.fg_y, board.bg_collision, board.bg_x, board.bg_y,
                board.video_control, board.scroll_x, board.scroll_y, board.update_complete,
                board.hit_time, board.hit_place, board.hits, board.next_hit, board.response,
                board.last_cb2);
    collision_timer = board_timer("victory", "collision", victory_bgcoll_irq);
    bg_pixels.fill(0);
    fg_pixels.fill(0);
    mark_all_dirty();
    ss_register_postload_func(mark_all_dirty);
    return true;
}

void victory_vblank_interrupt() {
    // The flag keeps the line up until the CPU writes register 11.
    board.vblank_irq = 1;
    update_irq(true);
    error_log_printf("------------- VBLANK ----------------\n");
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> victory_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,              HANDLER_ROM},
    {0xc000, 0xc0ff, victory_video_control_r,  {}},
    {0xc100, 0xc1ff, {},                       victory_video_control_w},
    {0xc200, 0xc3ff, {},                       victory_paletteram_w},
    {0xc400, 0xc7ff, HANDLER_RAM,              {victory_videoram_w, &codes}},
    {0xc800, 0xdfff, HANDLER_RAM,              {victory_charram_w, &charram}},
    {0xe000, 0xefff, HANDLER_RAM,              HANDLER_RAM},
    {0xf000, 0xf7ff, HANDLER_RAM,              {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xf800, 0xf800, victory_sound_response_r, victory_sound_command_w},
    {0xf801, 0xf801, victory_sound_status_r,   {}},
};

constexpr MapRow<u8> victory_io[] = {
    {0x00, 0x03, in_port_0_r, {}},
    {0x04, 0x07, in_port_1_r, {}},
    {0x08, 0x08, in_port_2_r, {}},
    {0x0a, 0x0a, in_port_3_r, {}},
    {0x0c, 0x0c, in_port_4_r, {}},
    {0x0e, 0x0e, in_port_5_r, {}},
    {0x10, 0x13, {},          victory_lamp_w},
};

// The sound chips' handlers are the ones from the shared sound board, at other addresses, and the
// PIA is number 0, the one victory_pia describes.
constexpr MapRow<u8> victory_sound_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,   HANDLER_RAM},
    {0x1000, 0x1fff, exidy_riot_r,  exidy_riot_w},
    {0x2000, 0x200f, pia6821_r<0>,  pia6821_w<0>},
    {0x3000, 0x3fff, exidy_8253_r,  exidy_8253_w},
    {0x5000, 0x5fff, exidy_6840_r,  exidy_6840_w},
    {0x6000, 0x6fff, {},            exidy_sfxctrl_w},
    {0xc000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

void machine_reset_victory() { pia6821_reset_all(); }

void construct_victory(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(victory_map)
        .ports(victory_io)
        .vblank_irq(victory_vblank_interrupt);
    mdesc_add_cpu(md, "", CPU_M6502 | CPU_FLAG_AUDIO, 894'886)->memory(victory_sound_map);
    mdesc_set_timing(md, 60, 2500);
    md.machine_reset_fn = machine_reset_victory;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    mdesc_set_palette(md, 64, 0, nullptr);
    mdesc_set_video(md, video_start_victory, video_update_victory);
    // Both functions are needed: the update composes drawn frames, and this one those that were
    // skipped.
    md.video_eof_fn = video_eof_victory;
    mdesc_add_sound(md, "custom", victory_sound);
    // Listing the speech chip does more than mix it in: exidy_sh_start_common looks for it among
    // the machine's sounds and only then connects the RIOT's port B to it.
    mdesc_add_sound(md, "", victory_speech);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// clang-format off
constexpr auto victory_ports = join(
    port(dip(0x07, "????", {{0x00, "0", is_default}, {0x01, "1"}, {0x02, "2"}, {0x03, "3"},
                            {0x04, "4"}, {0x05, "5"}, {0x06, "6"}, {0x07, "7"}}),
         active_low(0x78, IPT_UNUSED),
         dip(0x80, "Refresh", {{0x80, "60 Hz", is_default}, {0x00, "50 Hz"}})),
    port(active_low(0xff, IPT_UNUSED)),
    port(analog(0xff, IPT_DIAL | IPF_REVERSE,
                {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 25, .key_delta = 10})),
    port(active_low(0x04, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x01, IPT_COIN3),
         active_low(0xf8, IPT_UNUSED)),
    port(buttons(1, {0x80, 0x40, 0x10, 0x20}), active_low(0x08, IPT_START1),
         active_low(0x04, IPT_START2), active_low(0x02, IPT_SERVICE1),
         active_low(0x01, IPT_UNUSED)),
    port(active_low(0xff, IPT_UNUSED)));

// Shared by both sets. The four sound ROMs fill 0xc000-0xffff, and the PROMs add up to 0x100 + 7 *
// 0x20 = 0x1e0 bytes, the size of their region.
constexpr auto victory_sound_and_proms = join(
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0xc000, 0x1000, {"vic1.7bc", "vic1.7c", "vic1.7d", "vic1.7e"}),
    rom_region(REGION_TYPE_PROMS, 0x01e0),
    rom_load("hsc17l", 0x0000, 0x0100),
    rom_series(0x0100, 0x0020, {"hsc13e", "hsc16a", "hsc19b", "hsc19c", "hsc19d", "hsc19e", "3j"}));

// Twelve files of 0x1000 bytes fill the ROM area exactly, up to 0xbfff.
constexpr auto victory_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"vic3.j2", "vic3.k2", "vic3.kl2", "vic3.l2", "vic3.m2", "vic3.n2",
                                "vic3.p2", "vic3.t2", "vic3.j1", "vic3.k1", "vic3.kl1", "vic3.l1"}),
    victory_sound_and_proms);

// The clone's program files are not all known by name: they take their places' names.
constexpr auto victorba_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    unnamed_series<12>(REGION_TYPE_CPU1, 0x0000, 0x1000),
    victory_sound_and_proms);

constexpr GameRecord victory{"victory", "", "1982", "Victory", "Exidy",
    construct_victory, victory_ports, victory_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    victory,
    clone_of(victory, "victorba", "Victor Banana", {.rom_list = victorba_roms}),
};
// clang-format on

}  // namespace

// `extern` gives the const table external linkage, so that code elsewhere can refer to it.
extern const GameTable victory_games{games};

}  // namespace vesk
