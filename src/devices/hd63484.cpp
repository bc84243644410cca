/*
 * Takes bytes from the host, pairs them into 16-bit words and either stores a word in a register
 * or queues it as part of a drawing command. Queued words are gathered until a command is
 * complete, and a command that draws many bytes then leaves its progress in one shared state. That
 * work moves on only inside host accesses, each pass bounded by a step budget, and a new word is
 * taken only when no drawing is under way, so commands finish in order. The screen update reads
 * the registers and video memory as they stand and advances nothing. hd63484_vram_start must run
 * first, since it gives the video memory its size.
 */
#include "devices/hd63484.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// The size must stay a power of two, because the mask below is its only bounds check. It is also
// exactly what a 20-bit word address reaches: word 0xfffff covers bytes 0x1ffffe and 0x1fffff.
constexpr u32 vram_size = 0x200000;  // bytes; every address wraps round it
constexpr u32 vram_mask = vram_size - 1;
constexpr i32 row_bytes = HD63484_SCREEN_WIDTH;
constexpr u32 pointer_mask = 0xfffff;  // a 20-bit word address

// The write FIFO holds 16 words. A command's words beyond that many (the pattern of WPTN, the
// points of a polyline) are counted and dropped: no command that draws here needs them.
constexpr u32 fifo_words = 16;
constexpr u32 command_words_kept = fifo_words;

// How much the chip draws for each access of the host: a byte of memory is one step, and so is
// taking a word from the FIFO. A command that asks for more carries on at the next access, and
// the status shows it busy until then.
constexpr u32 steps_per_access = 0x2000;

// The status: bit 5 is set once the last command has ended, bit 2 while the write FIFO has room
// for another word. A word written while it has none is lost, so a program that polls bit 2
// alone must see it clear.
constexpr u8 status_idle = 0x26;
constexpr u8 status_command_end = 0x20;
constexpr u8 status_write_ready = 0x04;

// --- The command table --------------------------------------------------------------------------

constexpr int words_plus_second = -1;      // the second word + 2
// Two words for each point after the command and the count: a second word of 3 makes 2 x 3 + 2 = 8
// words. Both markers are negative so that they cannot be mistaken for a real length.
constexpr int twice_second_plus_two = -2;  // 2 x the second word + 2

// A row with 0 words is complete as soon as its command word arrives, so an undefined command is
// reported and dropped without taking the words that follow it.
struct CommandShape {
    int words;  // including the command word; 0 for the undefined rows
    const char* name;
};

// Indexed by bits 10-15 of the command word.
constexpr CommandShape command_shapes[64] = {
    {0, "undef"},
    {3, "ORG  "},
    {2, "WPR  "},
    {1, "RPR  "},
    {0, "undef"},
    {0, "undef"},
    {words_plus_second, "WPTN "},
    {2, "RPTN "},
    {0, "undef"},
    {3, "DRD  "},
    {3, "DWT  "},
    {3, "DMOD "},
    {0, "undef"},
    {0, "undef"},
    {0, "undef"},
    {0, "undef"},
    {0, "undef"},
    {1, "RD   "},
    {2, "WT   "},
    {2, "MOD  "},
    {0, "undef"},
    {0, "undef"},
    {4, "CLR  "},
    {4, "SCLR "},
    {5, "CPY  "},
    {5, "CPY  "},
    {5, "CPY  "},
    {5, "CPY  "},
    {5, "SCPY "},
    {5, "SCPY "},
    {5, "SCPY "},
    {5, "SCPY "},
    {3, "AMOVE"},
    {3, "RMOVE"},
    {3, "ALINE"},
    {3, "RLINE"},
    {3, "ARCT "},
    {3, "RRCT "},
    {twice_second_plus_two, "APLL "},
    {twice_second_plus_two, "RPLL "},
    {twice_second_plus_two, "APLG "},
    {twice_second_plus_two, "RPLG "},
    {2, "CRCL "},
    {4, "ELPS "},
    {5, "AARC "},
    {5, "RARC "},
    {7, "AEARC"},
    {7, "REARC"},
    {3, "AFRCT"},
    {3, "RFRCT"},
    {1, "PAINT"},
    {1, "DOT  "},
    {2, "PTN  "},
    {2, "PTN  "},
    {2, "PTN  "},
    {2, "PTN  "},
    {5, "AGCPY"},
    {5, "AGCPY"},
    {5, "AGCPY"},
    {5, "AGCPY"},
    {5, "RGCPY"},
    {5, "RGCPY"},
    {5, "RGCPY"},
    {5, "RGCPY"},
};

// --- The drawing engine's state -----------------------------------------------------------------

enum class Source : u8 { color, memory };

// A command that draws: lines of bytes, one after another. The rectangle outline walks its four
// edges as four such runs, one line each.
struct Run {
    bool active = false;
    Source source = Source::color;
    u8 operation = 0;
    u8 color = 0;
    u8 edges_left = 0;                   // of a rectangle outline, after this one
    u8 after = 0;                        // what the finished run sets: an After value
    i16 x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // an outline's corners
    // src and dst are the bytes in hand; src_line and dst_line are where the present line began.
    // The next line is reached from the line's start, not from where the last one ended. Addresses
    // may run outside the memory, as vram_at wraps them.
    u32 src = 0, src_line = 0, dst = 0, dst_line = 0;
    i32 src_step = 0, src_line_step = 0, dst_step = 0, dst_line_step = 0;
    u32 line_length = 0;  // steps within a line: one less than its bytes
    // Both counts leave out the byte or line in hand, so a run draws (line_length + 1) x
    // (lines_left + 1) bytes: 3 and 1 make 8. A run therefore draws at least one byte.
    u32 in_line_left = 0;
    u32 lines_left = 0;
};

// The values go into Run::after, a plain byte that is saved with the state, so changing their
// order changes what a stored state means.
enum After : u8 { after_nothing, after_rw_pointer, after_current_pointer };

// A line, which steps the current pointer itself.
struct Line {
    bool active = false;
    u8 operation = 0;
    // Set when the X distance is at least the Y distance; X then moves by one at each step and Y
    // is worked out from it.
    bool x_major = false;
    i16 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// At most one of run and line is active, because work() takes no word while either is. Whatever a
// command needs in order to resume must live here and be registered in hd63484_vram_start.
struct {
    std::array<u16, 128> reg_file{};
    u8 reg_index = 0;
    std::array<u8, 2> addr_latch{}, data_latch{};

    std::array<u16, fifo_words> fifo{};  // words the host queued and the chip has not yet taken
    u32 fifo_head = 0, fifo_count = 0;

    std::array<u16, command_words_kept> command{};  // the command being collected
    u32 command_fill = 0;

    u16 read_word = 0;
    u32 origin = 0;  // word addresses
    u32 rw_pointer = 0;
    // Registers are 16 bits wide, but drawing uses the low byte of color0 and of color_compare,
    // one byte being one pixel.
    u16 color0 = 0, color1 = 0, color_compare = 0;
    i16 cur_x = 0, cur_y = 0;

    Run run;
    Line line;
} chip;

std::vector<u8> vram;

// The mask also brings addresses that went below zero back into range, since the memory size
// divides the range of a u32. The vector must already have its full size here.
u8& vram_at(u32 address) { return vram[address & vram_mask]; }

// A command that is still waiting for its parameters does not count as busy, so the host sees the
// command-end bit while it is between two words.
bool busy() { return chip.run.active || chip.line.active || chip.fifo_count != 0; }

i32 sign_of(i32 value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// --- Drawing ------------------------------------------------------------------------------------

void apply(u32 address, u8 source, u8 operation) {
    // Operations 0 to 3 combine the two bytes; 4 to 7 write the source only if the byte already
    // there passes a test, and leave it alone otherwise. With operation 6, 0x30 replaces 0x10 but
    // not 0x40.
    u8& d = vram_at(address);
    switch (operation & 7) {
    case 0: d = source; break;
    case 1: d |= source; break;
    case 2: d &= source; break;
    case 3: d ^= source; break;
    case 4:
        if (d == u8(chip.color_compare)) d = source;
        break;
    case 5:
        if (d != u8(chip.color_compare)) d = source;
        break;
    case 6:
        if (d < source) d = source;
        break;
    case 7:
        if (d > source) d = source;
        break;
    }
}

// The byte address of a point of the drawing commands; Y grows upward.
u32 point(i32 x, i32 y) { return u32(2 * i32(chip.origin) + x - row_bytes * y) & vram_mask; }

// The low byte of the first word gives bits 12-19 and the top 12 bits of the second give bits
// 0-11: 0x0012 and 0x3450 make word address 0x12345. Callers double it to get bytes.
u32 packed_address(u16 first, u16 second) { return (first & 0xffu) << 12 | second >> 4; }

// Callers give the start addresses, steps and counts; the line starts and the count for the first
// line are derived here. The run comes by value, so the finished one in chip.run can be
// overwritten safely while the next is set up from it.
void start_run(Run run) {
    run.active = true;
    run.src_line = run.src;
    run.dst_line = run.dst;
    run.in_line_left = run.line_length;
    chip.run = run;
}

// A rectangle outline's edges, from the current pointer (x0, y0) to (x1, y1) and back, each
// with both of its ends: the corners are drawn twice.
void start_edge(i16 x0, i16 y0, i16 x1, i16 y1, u8 edges_left, u8 operation) {
    // From (0, 0) to (4, 3) the edges are 5 bytes right, 4 up, 5 left and 4 down, 18 in all. If
    // the corners share a coordinate, its step is 0 and that edge is a single byte.
    const i32 dx = x1 - x0, dy = y1 - y0;
    const u32 across = u32(std::abs(dx)), up = u32(std::abs(dy));
    Run edge{.operation = operation,
             .color = u8(chip.color0),
             .edges_left = edges_left,
             .x0 = x0,
             .y0 = y0,
             .x1 = x1,
             .y1 = y1};
    switch (edges_left) {
    case 3: edge.dst = point(x0, y0), edge.dst_step = sign_of(dx), edge.line_length = across; break;
    case 2:
        edge.dst = point(x1, y0), edge.dst_step = -row_bytes * sign_of(dy), edge.line_length = up;
        break;
    case 1:
        edge.dst = point(x1, y1), edge.dst_step = -sign_of(dx), edge.line_length = across;
        break;
    default:
        edge.dst = point(x0, y1), edge.dst_step = row_bytes * sign_of(dy), edge.line_length = up;
        break;
    }
    start_run(edge);
}

// An outline goes on to its next edge here with the same corners. color0 is read afresh for it but
// cannot have changed, as no command runs between the edges.
void finish_run() {
    Run& run = chip.run;
    run.active = false;
    if (run.edges_left != 0) {
        start_edge(run.x0, run.y0, run.x1, run.y1, u8(run.edges_left - 1), run.operation);
        return;
    }
    // One line step beyond the last line's start. A fill with height 1 draws two rows, so the
    // read/write pointer ends two rows above where it began, in the same column.
    const u32 final_address = (run.dst_line + u32(run.dst_line_step)) & vram_mask;
    if (run.after == after_rw_pointer) chip.rw_pointer = final_address / 2;
    if (run.after == after_current_pointer) {
        const i32 v = i32(final_address) - 2 * i32(chip.origin);
        chip.cur_y = i16(v / row_bytes);
        chip.cur_x = i16(v - row_bytes * (v / row_bytes));
    }
}

// What is left of one access's share of work.
class StepBudget {
public:
    explicit StepBudget(u32 steps) : left_(steps) {}
    bool take() {
        if (left_ == 0) return false;
        --left_;
        return true;
    }
    bool spent() const { return left_ == 0; }

private:
    u32 left_;
};

void step_run(StepBudget& budget) {
    // A reference, so when finish_run puts the next edge of an outline into chip.run, this loop
    // carries on with it under the same budget.
    Run& run = chip.run;
    // The active test comes first, so that a run which has ended does not use up a step.
    while (run.active && budget.take()) {
        // The source byte is read just before its destination is written. Where the areas overlap,
        // a transfer can read bytes that it has itself written, so the direction of the steps
        // affects the result.
        apply(run.dst, run.source == Source::memory ? vram_at(run.src) : run.color, run.operation);
        if (run.in_line_left != 0) {
            --run.in_line_left;
            run.src += u32(run.src_step);
            run.dst += u32(run.dst_step);
        } else if (run.lines_left != 0) {
            --run.lines_left;
            run.src = run.src_line += u32(run.src_line_step);
            run.dst = run.dst_line += u32(run.dst_line_step);
            run.in_line_left = run.line_length;
        } else {
            finish_run();
        }
    }
}

void step_line(StepBudget& budget) {
    Line& line = chip.line;
    // 64 bits, because the product of two 16-bit distances below can exceed 32 signed bits.
    const i64 dx = line.x1 - line.x0, dy = line.y1 - line.y0;
    while (line.active && budget.take()) {
        // The point is drawn before the pointer moves, so the end point is left out: (0, 0) to (4,
        // 2) draws (0, 0), (1, 0), (2, 1) and (3, 1), then leaves the pointer at (4, 2). A
        // following line starts there without drawing the joint twice.
        apply(point(chip.cur_x, chip.cur_y), u8(chip.color0), line.operation);
        if (line.x_major) {
            chip.cur_x = i16(chip.cur_x + sign_of(i32(dx)));
            // Worked out from the line's start each time, so no error term has to be kept or saved
            // between accesses.
            chip.cur_y = i16(line.y0 + (chip.cur_x - line.x0) * dy / dx);
            line.active = chip.cur_x != line.x1;
        } else {
            chip.cur_y = i16(chip.cur_y + sign_of(i32(dy)));
            chip.cur_x = i16(line.x0 + (chip.cur_y - line.y0) * dx / dy);
            line.active = chip.cur_y != line.y1;
        }
        if (!line.active) chip.cur_x = line.x1, chip.cur_y = line.y1;
    }
}

void start_line(i16 x1, i16 y1, u8 operation) {
    const i16 x0 = chip.cur_x, y0 = chip.cur_y;
    const i32 dx = x1 - x0, dy = y1 - y0;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    chip.line = {
        .operation = operation, .x_major = x_major, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1};
    // If X is the longer and still 0, both distances are 0: nothing is drawn, and step_line does
    // not get to divide by zero.
    chip.line.active = x_major ? dx != 0 : true;  // dy is not 0 when it is the longer
    if (!chip.line.active) chip.cur_x = x1, chip.cur_y = y1;
}

// An area fill at the read/write pointer: |width| + 1 bytes by |height| + 1 rows.
void start_fill(u16 width_parameter, u16 height_parameter, u8 color, u8 operation) {
    // The width counts words less one: 3 gives 7 steps, or 8 bytes, and 0xffff gives -1, two bytes
    // going left. It is odd, so the byte step below cannot be 0.
    const i16 width = i16(2 * width_parameter + 1), height = i16(height_parameter);
    start_run({.operation = operation,
               .color = color,
               .after = after_rw_pointer,
               .dst = 2 * chip.rw_pointer,
               .dst_step = sign_of(width),
               .dst_line_step = height >= 0 ? -row_bytes : row_bytes,
               .line_length = u32(std::abs(i32(width))),
               .lines_left = u32(std::abs(i32(height)))});
}

// The steps of an area transfer's destination, per byte and per line, by bits 8-10 of its flags.
struct DestinationSteps {
    i32 per_byte, per_line;
};

// In the first four entries the bytes of a line run along a row; in the last four they run along a
// column. A step of -row_bytes goes up the screen.
constexpr DestinationSteps destination_steps[8] = {
    {1, -row_bytes}, {1, row_bytes}, {-1, -row_bytes}, {-1, row_bytes},
    {-row_bytes, 1}, {row_bytes, 1}, {-row_bytes, -1}, {row_bytes, -1},
};

void start_area_transfer(u16 flags, u32 src, u32 dst, i16 width, i16 height, u8 after) {
    // The destination's directions come from the flags alone, while the source's come from bit 11
    // and the signs of width and height. A transfer can thus mirror or turn the image: with bit 11
    // set, width 7 and height 2, it moves 8 lines of 3 bytes, which entry 0 lays down as rows.
    const DestinationSteps steps = destination_steps[flags >> 8 & 7];
    Run run{.source = Source::memory,
            .operation = u8(flags & 7),
            .after = after,
            .src = src & vram_mask,
            .dst = dst & vram_mask,
            .dst_step = steps.per_byte,
            .dst_line_step = steps.per_line};
    if (!(flags & 0x800)) {  // rows first
        run.src_step = width > 0 ? 1 : -1;
        run.src_line_step = height >= 0 ? -row_bytes : row_bytes;
        run.line_length = u32(std::abs(i32(width)));
        run.lines_left = u32(std::abs(i32(height)));
    } else {  // columns first
        run.src_step = height > 0 ? -row_bytes : row_bytes;
        run.src_line_step = width >= 0 ? 1 : -1;
        run.line_length = u32(std::abs(i32(height)));
        run.lines_left = u32(std::abs(i32(width)));
    }
    start_run(run);
}

// --- Commands -----------------------------------------------------------------------------------

void write_parameter_register(u16 command, u16 value) {
    switch (command & 0x1f) {
    case 0: chip.color0 = value; break;
    case 1: chip.color1 = value; break;
    case 2: chip.color_compare = value; break;
    // Registers 12 and 13 each replace their own part of the pointer and keep the other, split as
    // in packed_address, so they may be written in either order.
    case 12: chip.rw_pointer = (chip.rw_pointer & 0x00fff) | (value & 0xffu) << 12; break;
    case 13: chip.rw_pointer = (chip.rw_pointer & 0xff000) | value >> 4; break;
    default: error_log_printf("HD63484 unsupported register %02x\n", command & 0x1f); break;
    }
}

void execute_command() {
    const auto& w = chip.command;
    // Words beyond the command's own length are left over from earlier commands, so a branch may
    // read only as many as command_shapes gives it. Fills, transfers, lines and rectangles are
    // merely set up here and drawn by work(); the other commands finish at once.
    const u16 k = w[0];
    if (k == 0x0400) {
        chip.origin = packed_address(w[1], w[2]);
    } else if ((k & 0xffe0) == 0x0800) {
        write_parameter_register(k, w[1]);
    } else if ((k & 0xfff0) == 0x1800) {
        // WPTN: the pattern is not used by any command that draws here.
    } else if (k == 0x4400) {
        const u32 r = chip.rw_pointer;
        // The low byte is at the even address. The host fetches this word later through register
        // 0, and the next such command replaces it.
        chip.read_word = u16(vram_at(2 * r) | vram_at(2 * r + 1) << 8);
        chip.rw_pointer = (r + 1) & pointer_mask;
    } else if (k == 0x4800) {
        const u32 r = chip.rw_pointer;
        vram_at(2 * r) = u8(w[1]);
        vram_at(2 * r + 1) = u8(w[1] >> 8);
        chip.rw_pointer = (r + 1) & pointer_mask;
    } else if (k == 0x5800) {
        start_fill(w[2], w[3], u8(w[1]), 0);
    } else if ((k & 0xfffc) == 0x5c00) {
        start_fill(w[2], w[3], u8(w[1]), u8(k & 3));
    } else if ((k & 0xf0ff) == 0x6000 || (k & 0xf0fc) == 0x7000) {
        // Width is in words and gets doubled, while height is in rows. The first form needs a zero
        // low byte, so its operation is 0; the second takes the operation from bits 0-1.
        start_area_transfer(k, 2 * packed_address(w[1], w[2]), 2 * chip.rw_pointer,
                            i16(2 * w[3] + 1), i16(w[4]), after_rw_pointer);
    } else if (k == 0x8000) {
        chip.cur_x = i16(w[1]);
        chip.cur_y = i16(w[2]);
    } else if ((k & 0xfff8) == 0x8800) {
        start_line(i16(w[1]), i16(w[2]), u8(k & 7));
    } else if ((k & 0xfff8) == 0x9000) {
        start_edge(chip.cur_x, chip.cur_y, i16(w[1]), i16(w[2]), 3, u8(k & 7));
    } else if ((k & 0xfff8) == 0xc000) {
        const i32 dx = i16(w[1]) - chip.cur_x, dy = i16(w[2]) - chip.cur_y;
        // Both corners are included: (0, 0) to (4, 3) fills 5 x 4 = 20 bytes. The current pointer
        // stays where it was.
        start_run({.operation = u8(k & 7),
                   .color = u8(chip.color0),
                   .dst = point(chip.cur_x, chip.cur_y),
                   .dst_step = dx >= 0 ? 1 : -1,
                   .dst_line_step = dy >= 0 ? -row_bytes : row_bytes,
                   .line_length = u32(std::abs(dx)),
                   .lines_left = u32(std::abs(dy))});
    } else if ((k & 0xfff8) == 0xcc00) {
        apply(point(chip.cur_x, chip.cur_y), u8(chip.color0), u8(k & 7));
    } else if ((k & 0xf0f8) == 0xe000) {
        // Here width and height are in pixels and are not doubled, and both ends are addressed by
        // coordinates relative to the origin.
        start_area_transfer(k, point(i16(w[1]), i16(w[2])), point(chip.cur_x, chip.cur_y),
                            i16(w[3]), i16(w[4]), after_current_pointer);
    } else {
        // All of the command's words have been taken by now, so the next word is rightly read as a
        // new command.
        const char* const name = command_shapes[k >> 10].name;
        error_log_printf("HD63484 unsupported command %s (%04x)\n", name, k);
        ui_popup_message("unsupported command %s (%04x)", name, k);
    }
}

// The largest u32, so that the fill count compares as too small and collecting goes on.
constexpr u32 length_not_yet_known = ~0u;

// The words a command occupies, once enough of it has come to tell.
u32 command_length() {
    const int words = command_shapes[chip.command[0] >> 10].words;
    if (words >= 0) return u32(words);
    if (chip.command_fill < 2) return length_not_yet_known;
    return words == words_plus_second ? chip.command[1] + 2u : 2u * chip.command[1] + 2;
}

void take_word(u16 word) {
    // Only the storing is limited; the count goes on, so that the end of a long command is still
    // found. A WPTN whose second word is 32 has 34 words: 16 are kept and 18 dropped.
    if (chip.command_fill < command_words_kept) chip.command[chip.command_fill] = word;
    ++chip.command_fill;
    if (chip.command_fill < command_length()) return;
    execute_command();
    chip.command_fill = 0;
}

// Draws what the budget of one access allows: the command under way, then the queued words.
void work() {
    StepBudget budget{steps_per_access};
    // Running code keeps both values in range by itself, but they are also part of the saved
    // state, and a head beyond the ring would index outside it.
    chip.fifo_head %= fifo_words;
    chip.fifo_count = std::min(chip.fifo_count, fifo_words);
    while (!budget.spent()) {
        // Drawing comes before the next word, so each command sees the pointers and colors its
        // predecessor left. A fill of 0x10000 bytes needs at least nine passes, since taking its
        // last word costs a step as well.
        if (chip.run.active) {
            step_run(budget);
        } else if (chip.line.active) {
            step_line(budget);
        } else if (chip.fifo_count != 0 && budget.take()) {
            const u16 word = chip.fifo[chip.fifo_head];
            chip.fifo_head = (chip.fifo_head + 1) % fifo_words;
            --chip.fifo_count;
            take_word(word);
        } else {
            break;
        }
    }
}

void push_word(u16 word) {
    // Draining first may free a place, so a word is lost only if the drawing under way still
    // blocks a full queue. The second call starts on the new word at once.
    work();
    if (chip.fifo_count == fifo_words) {
        error_log_printf("HD63484 FIFO full: %04x lost\n", word);
        return;
    }
    chip.fifo[(chip.fifo_head + chip.fifo_count) % fifo_words] = word;
    ++chip.fifo_count;
    work();
}

}  // namespace

void hd63484_addr_w(u32 offset, u8 data) {
    chip.addr_latch[offset & 1] = data;
    // Byte 0 alone selects the register. Writing either byte selects it again, which undoes any
    // stepping since the last selection.
    chip.reg_index = chip.addr_latch[0];
}

void hd63484_word_w(u32 offset, u8 data) {
    chip.data_latch[offset & 1] = data;
    // The even byte is the low half and is only held; the odd byte completes the word, so it must
    // be written second.
    if ((offset & 1) == 0) return;
    const u16 word = u16(chip.data_latch[1] << 8 | chip.data_latch[0]);
    if (chip.reg_index == 0) {
        push_word(word);
        return;
    }
    chip.reg_file[chip.reg_index / 2] = word;
    // From 0x80 up, the index moves on by itself: after selecting 0xcc, two words fill 0xcc and
    // 0xce. After 0xfe it wraps to 0, the FIFO.
    if (chip.reg_index & 0x80) chip.reg_index = u8(chip.reg_index + 2);
    work();
}

u8 hd63484_stat_r(u32 offset) {
    if (offset & 1) return 0xff;
    // Polling moves the drawing on, so a program that loops on the status does reach the end. It
    // reads 0x26 when idle, 0x06 while busy and 0x02 while the FIFO is full.
    work();
    u8 status = status_idle;
    if (busy()) status &= ~status_command_end;
    if (chip.fifo_count == fifo_words) status &= ~status_write_ready;
    return status;
}

u8 hd63484_word_r(u32 offset) {
    work();
    // Registers other than 0x80, the current scanline, and 0, the last word read from memory, give
    // 0. Reading does not move the index on.
    u16 value = 0;
    if (chip.reg_index == 0x80) value = u16(cpu_current_scanline());
    if (chip.reg_index == 0) value = chip.read_word;
    return u8(offset & 1 ? value >> 8 : value);
}

bool hd63484_vram_start() {
    // The state is static and would otherwise keep the values of an earlier start.
    chip = {};
    state_save_add("hd63484", 0, "registers", chip.reg_file);
    state_save_add("hd63484", 0, "register", chip.reg_index);
    state_save_add("hd63484", 0, "address_latch", chip.addr_latch);
    state_save_add("hd63484", 0, "data_latch", chip.data_latch);
    state_save_add("hd63484", 0, "fifo", chip.fifo);
    state_save_add("hd63484", 0, "fifo_head", chip.fifo_head);
    state_save_add("hd63484", 0, "fifo_count", chip.fifo_count);
    state_save_add("hd63484", 0, "command", chip.command);
    state_save_add("hd63484", 0, "command_fill", chip.command_fill);
    state_save_add("hd63484", 0, "read_word", chip.read_word);
    state_save_add("hd63484", 0, "origin", chip.origin);
    state_save_add("hd63484", 0, "rw_pointer", chip.rw_pointer);
    state_save_add("hd63484", 0, "color0", chip.color0);
    state_save_add("hd63484", 0, "color1", chip.color1);
    state_save_add("hd63484", 0, "color_compare", chip.color_compare);
    state_save_add("hd63484", 0, "cur_x", chip.cur_x);
    state_save_add("hd63484", 0, "cur_y", chip.cur_y);
    // The engine's progress through a command, field by field.
    Run& run = chip.run;
    state_save_add("hd63484_run", 0, "active", run.active);
    // Source has u8 as its underlying type, which lets it be registered as a byte.
    state_save_add("hd63484_run", 0, "source", reinterpret_cast<u8&>(run.source));
    state_save_add("hd63484_run", 0, "operation", run.operation);
    state_save_add("hd63484_run", 0, "color", run.color);
    state_save_add("hd63484_run", 0, "edges_left", run.edges_left);
    state_save_add("hd63484_run", 0, "after", run.after);
    state_save_add("hd63484_run", 0, "src", run.src);
    state_save_add("hd63484_run", 0, "src_line", run.src_line);
    state_save_add("hd63484_run", 0, "dst", run.dst);
    state_save_add("hd63484_run", 0, "dst_line", run.dst_line);
    state_save_add("hd63484_run", 0, "src_step", run.src_step);
    state_save_add("hd63484_run", 0, "src_line_step", run.src_line_step);
    state_save_add("hd63484_run", 0, "dst_step", run.dst_step);
    state_save_add("hd63484_run", 0, "dst_line_step", run.dst_line_step);
    state_save_add("hd63484_run", 0, "line_length", run.line_length);
    state_save_add("hd63484_run", 0, "in_line_left", run.in_line_left);
    state_save_add("hd63484_run", 0, "lines_left", run.lines_left);
    state_save_add("hd63484_run", 0, "x0", run.x0);
    state_save_add("hd63484_run", 0, "y0", run.y0);
    state_save_add("hd63484_run", 0, "x1", run.x1);
    state_save_add("hd63484_run", 0, "y1", run.y1);
    Line& line = chip.line;
    state_save_add("hd63484_line", 0, "active", line.active);
    state_save_add("hd63484_line", 0, "operation", line.operation);
    state_save_add("hd63484_line", 0, "x_major", line.x_major);
    state_save_add("hd63484_line", 0, "x0", line.x0);
    state_save_add("hd63484_line", 0, "y0", line.y0);
    state_save_add("hd63484_line", 0, "x1", line.x1);
    state_save_add("hd63484_line", 0, "y1", line.y1);
    // The memory must get its size before its address is passed on below, because assigning can
    // move the vector's storage.
    vram.assign(vram_size, 0);
    state_save_add_u8("hd63484", 0, "vram", vram.data(), vram_size);
    return true;
}

void hd63484_screen_update(Bitmap* bitmap, const Rectangle*) {
    const std::span<const u32> pens = Machine->pens;
    std::array<u8, HD63484_SCREEN_WIDTH> row{};
    auto fetch = [&](u32 address) {
        for (u8& pixel : row) pixel = vram_at(address++);
    };

    const auto& r = chip.reg_file;
    // Five high bits and 16 low bits form a word address: 1 and 0x2000 give word 0x12000, byte
    // 0x24000. Addresses rise down the screen here.
    u32 address = 2 * (u32(r[0xcc / 2] & 0x1f) << 16 | r[0xce / 2]);
    for (int y = 0; y < HD63484_SCREEN_HEIGHT; ++y, address += row_bytes) {
        fetch(address);
        bitmap_draw_row8(bitmap, 0, y, row, pens);
    }

    // The window is drawn over the base picture only when bits 8 and 9 are both set.
    if ((r[0x06 / 2] & 0x300) != 0x300) return;
    address = 2 * (u32(r[0xdc / 2] & 0x1f) << 16 | r[0xde / 2]);
    const int first_row = (r[0x94 / 2] & 0x0fff) - (r[0x88 / 2] >> 8);
    const int rows = (r[0x96 / 2] & 0x0fff) + 1;
    // Horizontal positions count in units of four pixels: high bytes of 20 and 10 put the left
    // edge at 40. A window that would start further left is moved to 0.
    const int left = std::max(0, ((r[0x92 / 2] >> 8) - (r[0x84 / 2] >> 8)) * 4);
    const int width_limit = (r[0x92 / 2] & 0xff) * 4;
    const int width =
        std::min({width_limit + 1, HD63484_SCREEN_WIDTH - left, HD63484_SCREEN_WIDTH});
    for (int k = 0; k < rows; ++k, address += row_bytes) {
        const int y = first_row + k;
        // Skipped rows still advance the address, so a window starting at row -3 shows its fourth
        // row at the top. The width is 0 or less when the left edge lies at or beyond the screen's
        // right side.
        if (y < 0 || y >= HD63484_SCREEN_HEIGHT || width <= 0) continue;
        fetch(address);
        bitmap_draw_row8(bitmap, left, y, std::span(row).first(size_t(width)), pens);
    }
}

// Gives 0 before the memory exists; afterwards any address is accepted and wraps.
u8 hd63484_vram_byte(u32 address) { return vram.empty() ? 0 : vram_at(address); }

}  // namespace vesk
