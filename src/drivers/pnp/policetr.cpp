// P&P Marketing's Police Trainer board: an R3000 whose picture is an 8-bit frame buffer of 512 x
// 256 pixels, filled by a blitter that walks a linked list of commands in main RAM and copies
// scaled rectangles out of a 4 MB graphics ROM, or pixel by pixel by the CPU. Two light guns give
// their positions as analog axes; a serial EEPROM keeps the settings and a BSMT2000 plays samples.
#include "audio/pcm/bsmt2000.h"
#include "cpu/r3000/r3000.h"
#include "devices/eeprom.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates a board whose program draws through four video registers: one starts the blitter on a
// list in main RAM, one sets a latch, and the other two change their meaning with that latch. The
// blitter and the CPU's pixel writes both end in one frame buffer, which the update function
// copies to the screen with the gun crosshairs on top. Two interrupts a frame pace the program,
// and each stays asserted until the program clears it through the video registers. The handlers
// share their state in the board struct, so the order of writes matters: latch before data, clip
// before list, control before the sound registers.
constexpr int main_cpu = 0;
constexpr int screen_width = 400;
constexpr int screen_height = 240;
// The distance in bytes from one line of the frame buffer to the next; the screen shows fewer
// columns than this.
constexpr u32 frame_width = 512;
constexpr u32 frame_height = 256;
constexpr u32 rom_row_bytes = 4096;  // the graphics ROM as 1024 rows

MappedRam<u32> main_ram;
MappedRam<u32> program_rom;
// Lies inside main RAM's range but has its own row, placed ahead of main RAM's, so that writes to
// it pass through policetr_speedup_w.
MappedRam<u32> speedup_word;

// The registers the handlers share. Each field is also listed in machine_start_policetr, and a new
// one has to be added there to be treated like the rest.
struct {
    u32 control = 0;  // bit 31 picks the BSMT2000's data path, bits 21-23 drive the EEPROM
    // Three registers behind two addresses: bit 31 of control decides whether a write goes to the
    // chip's register number and data, or to the bank and address used for reading samples back.
    u32 bsmt_reg = 0;
    u32 bsmt_bank = 0;
    u32 bsmt_address = 0;
    // Chosen by video register 1; it decides what registers 2 and 3 and the read port mean.
    u8 video_latch = 0;
    // Both ends are inclusive. All zeros at the start, so until the program sets a clip the
    // blitter can reach only the pixel at 0, 0.
    u16 clip[4] = {};          // min x, max x, min y, max y
    u16 pixel[2] = {};         // where the CPU writes its next pixel: x, y
    u16 rom_readback[2] = {};  // where it reads the graphics ROM: x, y
    u8 palette_index = 0;
    u8 palette_rgb[3] = {};
    // How many of the three colour parts have arrived, 0 to 2 between writes.
    u8 palette_position = 0;
    u32 last_speedup_cycles = 0;
    u32 speedup_repeats = 0;
} board;

// Indexes board.clip, so the order has to match that array. It is a plain enum so that its names
// convert to an index.
enum Clip { min_x, max_x, min_y, max_y };

u8* framebuffer;
std::span<const u8> graphics_rom;
Timer* irq5_timer;

// A mask bit of 0 marks a bit being written, so the test holds only if all the lanes asked for
// are. A byte store to the top lane has the mask 0x00ffffff: it passes for 0xff000000 and fails
// for 0x00ff0000.
bool lanes_written(u32 mem_mask, u32 lanes) { return (mem_mask & lanes) == 0; }

// --- The blitter -------------------------------------------------------------------------------

u8 rom_pixel(u32 x, u32 y) {
    // Columns wrap at 4096 and rows at 1024, so a source that runs off an edge comes back on the
    // other side: x 0x1005, y 2 reads byte 2 * 4096 + 5 = 8197.
    return wrapped(graphics_rom, (y & 0x3ff) * rom_row_bytes + (x & 0xfff));
}

// An entry is eight words: source x and y in 16.16, their steps, the size, the destination, the
// mask and colour, and the next entry's address, whose low 29 bits all set end the list.
struct Entry {
    u32 source_x;
    u32 source_y;
    u32 step_x;
    u32 step_y;
    int width;
    int height;
    int dest_x;
    int dest_y;
    // The set bits of the mask are taken from colour, the others from the ROM pixel.
    u8 mask;
    u8 colour;
    u32 next;
};

// The address counts bytes and main_ram is indexed in words, hence the shift by 2.
Entry read_entry(u32 address) {
    const u32 base = address >> 2;
    const auto word = [&](u32 n) { return main_ram[base + n]; };
    // The masks leave 12 whole bits for x and 10 for y above the 16 of fraction, which is the
    // ROM's 4096 columns and 1024 rows. Width and height are stored less one: a field of 0 means
    // one pixel and 0x1ff means 512.
    return {.source_x = word(0) & 0x0fffffff,
            .source_y = word(1) & 0x03ffffff,
            .step_x = word(2),
            .step_y = word(3),
            .width = int(bits(word(4), 0, 9)) + 1,
            .height = int(bits(word(4), 12, 9)) + 1,
            .dest_x = int(bits(word(5), 0, 9)),
            .dest_y = int(bits(word(5), 12, 9)),
            .mask = u8(word(6) >> 16),
            .colour = u8(word(6) >> 24),
            .next = word(7)};
}

// Cuts an axis to the clip and to the frame buffer, moving the source on by the skipped steps.
void clip_axis(int& dest, int& size, u32& source, u32 step, int low, int high, int frame) {
    // With dest 10, size 20 and low 15, five pixels are skipped: the source moves on by five
    // steps, the size becomes 15 and dest 15. The unsigned product wraps, so a negative step,
    // which mirrors the copy, comes out right as well.
    if (dest < low) {
        source += u32(low - dest) * step;
        size -= low - dest;
        dest = low;
    }
    // high is inclusive: dest 390 with size 20 and high 393 leaves 4 pixels. A rectangle wholly
    // outside ends up with a size of 0 or less, which draw_entry turns away. Capping high at the
    // frame's edge keeps the writes inside the buffer even when the clip registers hold larger
    // values.
    high = std::min(high, frame - 1);
    if (dest + size > high) size = high - dest + 1;
}

// Pixels of value 0 are clear in a scaled copy; a copy with both steps 0 fills its rectangle.
void draw_entry(Entry e, StepBudget& pixels) {
    clip_axis(e.dest_x, e.width, e.source_x, e.step_x, board.clip[min_x], board.clip[max_x],
              int(frame_width));
    clip_axis(e.dest_y, e.height, e.source_y, e.step_y, board.clip[min_y], board.clip[max_y],
              int(frame_height));
    // The sizes are tested before they are multiplied, as clipping can leave them negative. A copy
    // the pixel budget does not cover is skipped whole.
    if (e.width <= 0 || e.height <= 0 || !pixels.take(u32(e.width * e.height))) return;
    // Pixel 0x35 with mask 0xf0 and colour 0x80 becomes 0x05 | 0x80 = 0x85.
    const auto blend = [&](u8 pixel) { return u8((pixel & ~e.mask) | (e.mask & e.colour)); };
    const bool fill = e.step_x == 0 && e.step_y == 0;
    // Read once for the whole rectangle. With both steps 0 the clipping has not moved the source,
    // so this is still the pixel the entry names. A fill writes it even if the ROM pixel was 0.
    const u8 solid = blend(rom_pixel(e.source_x >> 16, e.source_y >> 16));
    u32 source_y = e.source_y;
    for (int row = 0; row < e.height; ++row, source_y += e.step_y) {
        u8* dest = framebuffer + u32(e.dest_y + row) * frame_width + u32(e.dest_x);
        // The column source starts again on each row, while source_y carries on. A step of 0x10000
        // copies one to one, 0x8000 doubles each pixel and 0x20000 takes every second one.
        u32 source_x = e.source_x;
        for (int column = 0; column < e.width; ++column, source_x += e.step_x) {
            if (fill) {
                dest[column] = solid;
            } else if (const u8 pixel = rom_pixel(source_x >> 16, source_y >> 16); pixel != 0) {
                dest[column] = blend(pixel);
            }
        }
    }
}

// A list that links back on itself stops after a budget of entries.
void policetr_render_display_list(u32 address) {
    // 4096 entries, and pixels for 32 full frame buffers. The second limit is needed because a
    // short loop of large copies would take very long within the first alone.
    StepBudget entries{0x1000};
    StepBudget pixels{0x400000};
    // The end mark is tested before an entry is read, so an address that is already the mark draws
    // nothing. The top three bits are ignored, so 0x9fffffff ends a list just as 0xffffffff does.
    while ((address & 0x1fffffff) != 0x1fffffff && entries.take()) {
        const Entry entry = read_entry(address);
        draw_entry(entry, pixels);
        address = entry.next;
    }
}

// --- Video registers -----------------------------------------------------------------------------

void clip_corner_w(u32 data, Clip x, Clip y) {
    // Both coordinates come in one word, y above x: 0x000ef189 is y 239 and x 393.
    board.clip[y] = u16(data >> 12 & 0xfff);
    board.clip[x] = u16(data & 0xfff);
}

void video_register_2_w(u32 data, u32 mem_mask) {
    switch (board.video_latch) {
    case 0x04: board.rom_readback[0] = u16(data >> 16); break;
    case 0x14: board.rom_readback[1] = u16(data >> 16); break;
    case 0x20: clip_corner_w(data, min_x, min_y); break;
    case 0x30: clip_corner_w(data, max_x, max_y); break;
    case 0x50:
        // The position is 12 bits wide and can lie outside the buffer, so it is checked before the
        // write. It does not move on afterwards; the program sets it through register 3 with latch
        // 0x10.
        if (lanes_written(mem_mask, 0xff000000) && board.pixel[0] < frame_width &&
            board.pixel[1] < frame_height) {
            framebuffer[board.pixel[1] * frame_width + board.pixel[0]] = u8(data >> 24);
        }
        break;
    default:
        error_log_printf("%08X: policetr_video_w(2) = %08X & %08X with latch %02X\n",
                         activecpu_get_reg(REG_PREVIOUSPC), data, ~mem_mask, board.video_latch);
        break;
    }
}

void video_register_3_w(u32 data, u32 mem_mask) {
    switch (board.video_latch) {
    case 0x00:
        // These values need no action and return quietly; any other leaves the switch and is
        // logged. Latches 0x20 and 0x40 work the same way.
        if (data == 0 || data == 0x100000 || data == 0x200000) return;
        break;
    case 0x10:
        board.pixel[1] = u16(data >> 12 & 0xfff);
        board.pixel[0] = u16(data & 0xfff);
        return;
    case 0x20:
        if (data == 0x100000 || data == 0xef000) return;
        break;
    case 0x40:
        if (data == 0) return;
        break;
    // Acknowledges the vertical blank interrupt; latch 0x60 does the same for the one raised at
    // scanline 0. The lines are asserted and left so, hence without these writes the interrupt
    // would stay pending.
    case 0x50: cpu_set_irq_line(main_cpu, 4, LINE_CLEAR); return;
    case 0x60: cpu_set_irq_line(main_cpu, 5, LINE_CLEAR); return;
    default: break;
    }
    error_log_printf("%08X: policetr_video_w(3) = %08X & %08X with latch %02X\n",
                     activecpu_get_reg(REG_PREVIOUSPC), data, ~mem_mask, board.video_latch);
}

void policetr_video_w(u32 offset, u32 data, u32 mem_mask) {
    // A write narrower than a word is logged but still carried out below.
    if (mem_mask != 0) {
        error_log_printf("%08X: policetr_video_w access with mask %08X\n",
                         activecpu_get_reg(REG_PREVIOUSPC), ~mem_mask);
    }
    switch (offset & 3) {
    // The whole list is drawn within this write, using the clip and RAM contents of that moment.
    case 0: policetr_render_display_list(data); break;
    case 1: board.video_latch = u8(data >> 24); break;
    case 2: video_register_2_w(data, mem_mask); break;
    default: video_register_3_w(data, mem_mask); break;
    }
}

// A gun's position as the board's counters give it, in the scale of the screen.
u32 gun_x(int port) { return (input_port_read(port) * u32(screen_width)) >> 8; }
u32 gun_y(int port) { return (input_port_read(port) * u32(screen_height)) >> 8; }

// Latches 0 to 3 give x and y of the first gun, then of the second, each with a fixed offset and
// in the bits from 20 up. A centred gun has x 200 + 0x50 = 0x118, read as 0x31800000 with bit 29
// set. Latch 4 returns one graphics ROM pixel in the top byte, and the read position stays where
// it was.
u32 policetr_video_r(u32, u32) {
    switch (board.video_latch) {
    case 0: return (gun_x(3) + 0x50) << 20 | 0x20000000;
    case 1: return (gun_y(4) + 0x17) << 20;
    case 2: return (gun_x(5) + 0x50) << 20 | 0x20000000;
    case 3: return (gun_y(6) + 0x17) << 20;
    case 4: return u32(rom_pixel(board.rom_readback[0], board.rom_readback[1])) << 24;
    case 0x50: return 0;
    default:
        error_log_printf("%08X: policetr_video_r with latch %02X\n",
                         activecpu_get_reg(REG_PREVIOUSPC), board.video_latch);
        return 0;
    }
}

bool policetr_video_start() {
    graphics_rom = region_bytes(REGION_TYPE_GFX1);
    framebuffer = static_cast<u8*>(tracked_malloc(frame_width * frame_height));
    if (!framebuffer || graphics_rom.empty()) return false;
    std::fill_n(framebuffer, frame_width * frame_height, 0);
    // The picture is built up by successive writes and cannot be worked out again from other
    // state, so the buffer itself is saved.
    state_save_add_u8("policetr", 0, "framebuffer", framebuffer, frame_width * frame_height);
    return true;
}

void policetr_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The clip's right edge is inclusive and is held to the buffer's last column. The loop stops
    // at once on an empty width or a negative start, before a span is formed from them.
    const int width = std::min(clip->max_x, int(frame_width) - 1) - clip->min_x + 1;
    for (int y = clip->min_y; y <= std::min(clip->max_y, int(frame_height) - 1); ++y) {
        if (width <= 0 || y < 0 || clip->min_x < 0) break;
        bitmap_draw_row8(
            bitmap, clip->min_x, y,
            std::span(framebuffer + u32(y) * frame_width + u32(clip->min_x), size_t(width)),
            Machine->pens);
    }
    // Drawn after the picture so that it stays visible, and from the same scaled positions the
    // program reads, without the counters' offsets.
    bitmap_draw_crosshair(bitmap, int(gun_x(3)), int(gun_y(4)), clip);
    bitmap_draw_crosshair(bitmap, int(gun_x(5)), int(gun_y(6)), clip);
}

// --- The board -----------------------------------------------------------------------------------

void control_w(u32, u32 data, u32 mem_mask) {
    // The merged value is kept for bit 31, which the sound handlers look up later.
    combine_data(board.control, data, mem_mask);
    // The EEPROM's lines are all in this byte, so a write elsewhere must leave them alone. The
    // data bit is set before the clock, since the chip takes it in when the clock moves.
    if (lanes_written(mem_mask, 0x00ff0000)) {
        eeprom_write_bit(bit(data, 23));
        eeprom_set_reset_line(!bit(data, 21));
        eeprom_set_clock_line(bit(data, 22) ? LINE_ASSERT : LINE_CLEAR);
    }
    // Logs writes that set any bit other than 21 to 23, 28, 29 and 31; it changes nothing.
    if (data & 0x4f1fffff) {
        error_log_printf("%08X: control_w = %08X & %08X\n", activecpu_get_reg(REG_PREVIOUSPC), data,
                         ~mem_mask);
    }
}

void policetr_bsmt_reg_w(u32, u32 data, u32 mem_mask) {
    // Both choices are plain registers, so the target of the merge is picked by bit 31 of the last
    // control write.
    combine_data(bit(board.control, 31) ? board.bsmt_reg : board.bsmt_bank, data, mem_mask);
}

void policetr_bsmt_data_w(u32, u32 data, u32 mem_mask) {
    if (bit(board.control, 31)) {
        // With bit 31 set the data goes to the chip, under the register number stored earlier by
        // policetr_bsmt_reg_w; otherwise it is kept as the address for reading samples back.
        BSMT2000_data_0_w(board.bsmt_reg, u16(data), u16(mem_mask));
    } else {
        combine_data(board.bsmt_address, data, mem_mask);
    }
}

// The program reads the sample ROMs back through the bank and address it set, round the region.
u32 policetr_bsmt_rom_r(u32, u32) {
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    if (samples.empty()) return 0;
    // Bank 2 with address 0x1234 reads byte 0x21234. The result is returned in bits 8 to 15.
    return u32(wrapped(samples, (board.bsmt_bank << 16) + board.bsmt_address)) << 8;
}

void policetr_palette_offset_w(u32, u32 data, u32 mem_mask) {
    if (!lanes_written(mem_mask, 0x00ff0000)) return;
    board.palette_index = u8(data >> 16);
    // A new index restarts the sequence, so the parts of an unfinished colour are dropped.
    board.palette_position = 0;
}

// Red, green and blue in turn; the index stays where it is.
void policetr_palette_data_w(u32, u32 data, u32 mem_mask) {
    if (!lanes_written(mem_mask, 0x00ff0000)) return;
    board.palette_rgb[board.palette_position % 3] = u8(data >> 16);
    // The palette changes only on the third write, so no half-set colour is ever shown.
    if (++board.palette_position < 3) return;
    palette_set_color(board.palette_index, board.palette_rgb[0], board.palette_rgb[1],
                      board.palette_rgb[2]);
    board.palette_position = 0;
}

u32 input_r_port0(u32, u32) { return input_port_read(0) << 16; }
// The EEPROM's output is bit 29, bit 13 of the port, for which the port list declares no input.
// The inputs themselves sit in the upper half of the word, as on the other two ports.
u32 input_r_port1(u32, u32) { return input_port_read(1) << 16 | u32(eeprom_read_bit() & 1) << 29; }
u32 input_r_port2(u32, u32) { return input_port_read(2) << 16; }

// The program's idle loop polls this word; after a few quick polls it waits for an interrupt.
void policetr_speedup_w(u32, u32 data, u32 mem_mask) {
    // This handler stands in for RAM at this address, so the word has to be stored whoever writes
    // it.
    combine_data(speedup_word[0], data, mem_mask);
    // Only the store made by one instruction in the program ROM counts as a poll. The mask removes
    // the segment bits of the address.
    if ((activecpu_get_reg(REG_PREVIOUSPC) & 0x1fffffff) != 0x1fc028ac) return;
    const u32 now = cpu_gettotalcycles();
    // Polls fewer than 50 cycles apart are counted, and the third in a row gives up the CPU's time
    // until an interrupt. A longer gap starts the count again. The unsigned difference stays right
    // when the cycle counter wraps.
    if (now - board.last_speedup_cycles < 50) {
        if (++board.speedup_repeats > 2) cpu_spinuntil_int();
    } else {
        board.speedup_repeats = 0;
    }
    board.last_speedup_cycles = now;
}

void policetr_irq5_callback(int) { cpu_set_irq_line(main_cpu, 5, LINE_ASSERT); }

// Raises interrupt 4 at the vertical blank and sets the timer that raises interrupt 5 when the
// beam reaches scanline 0, so the program gets two a frame.
void policetr_interrupt() {
    cpu_set_irq_line(main_cpu, 4, LINE_ASSERT);
    timer_arm(irq5_timer, cpu_time_until_scanline(0));
}

void machine_start_policetr() {
    start_state("policetr", board, board.control, board.bsmt_reg, board.bsmt_bank,
                board.bsmt_address, board.video_latch, board.clip, board.pixel, board.rom_readback,
                board.palette_index, board.palette_rgb, board.palette_position,
                board.last_speedup_cycles, board.speedup_repeats);
    // Created at machine start because policetr_interrupt arms it on every vertical blank.
    irq5_timer = board_timer("policetr", "irq5", policetr_irq5_callback);
}

// The program runs from a copy of its ROM in the block the reset vector lies in.
void init_policetr() {
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    // The smaller of the two sizes is copied, so neither the region nor the mapped block is
    // overrun. The region is 0x80000 bytes and the block 0x200000.
    const size_t length = std::min<size_t>(program.size(), program_rom.size);
    std::copy_n(program.data(), length, reinterpret_cast<u8*>(program_rom.base));
}

// clang-format off
constexpr MapRow<u32> policetr_map[] = {
    {0x00000fc8, 0x00000fcb, HANDLER_RAM,         {policetr_speedup_w, &speedup_word}},
    {0x00000000, 0x0001ffff, HANDLER_RAM,         {HANDLER_RAM, &main_ram}},
    {0x00200000, 0x0020000f, {},                  policetr_video_w},
    {0x00400000, 0x00400003, policetr_video_r,    {}},
    {0x00500000, 0x00500003, {},                  HANDLER_NOP},
    {0x00600000, 0x00600003, policetr_bsmt_rom_r, {}},
    {0x00700000, 0x00700003, {},                  policetr_bsmt_data_w},
    {0x00800000, 0x00800003, {},                  policetr_bsmt_reg_w},
    {0x00900000, 0x00900003, {},                  policetr_palette_offset_w},
    {0x00920000, 0x00920003, {},                  policetr_palette_data_w},
    {0x00a00000, 0x00a00003, input_r_port0,       control_w},
    {0x00a20000, 0x00a20003, input_r_port1,       {}},
    {0x00a40000, 0x00a40003, input_r_port2,       {}},
    {0x00e00000, 0x00e00003, {},                  HANDLER_NOP},
    {0x1fc00000, 0x1fdfffff, HANDLER_ROM,         {HANDLER_ROM, &program_rom}},
};
// clang-format on

constexpr R3000Config policetr_config{.has_fpu = 0, .icache_size = 4096, .dcache_size = 4096};

constexpr EepromInterface policetr_eeprom_interface{8,      16,           "*110",      "*101",
                                                    "*111", "*10000xxxx", "*10011xxxx"};

constexpr BSMT2000Interface policetr_bsmt2000{.num = 1,
                                              .baseclock = {24'000'000},
                                              .voices = {11},
                                              .region = {REGION_TYPE_SOUND1},
                                              .mixing_level = {100}};

// The CPU is the big-endian R3000, in keeping with handlers that take byte-wide registers from the
// upper lanes of the word.
void construct_policetr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_R3000BE, 24'000'000)
        ->memory(policetr_map)
        .vblank_irq(policetr_interrupt)
        .configuration(&policetr_config);
    mdesc_set_timing(md, 60, 2500);
    md.machine_start_fn = machine_start_policetr;
    md.nvram_fn = eeprom_nvram_handler<policetr_eeprom_interface>;
    // 394 of the 400 columns are shown. The guns are still scaled to the full 400, so they can
    // point a little past the right edge.
    mdesc_set_screen(md, screen_width, screen_height, {0, 393, 0, 239});
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, policetr_video_start, policetr_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", policetr_bsmt2000);
}

// --- Inputs and ROMs
// -------------------------------------------------------------------------------

constexpr auto gun_axis(int player, u32 axis, u8 sensitivity) {
    // A stick at rest reads 0x80, the centre of the screen. The four axes must remain ports 3 to
    // 6, x before y for each player, as gun_x and gun_y are called with those numbers.
    return port(
        analog(0xff, axis | ipf_player(player),
               {.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = sensitivity, .key_delta = 10}));
}

// clang-format off
constexpr auto policetr_ports = join(
    port(active_low(0xffff, IPT_UNKNOWN)),
    port(active_low(0x0001, IPT_START2), active_low(0x0002, IPT_START1),
         active_low(0x0004, IPT_COIN2), active_low(0x0008, IPT_COIN1),
         active_low(0x0010, IPT_UNKNOWN), service_mode(0x0020), active_low(0x00c0, IPT_UNKNOWN),
         buttons(1, {0x0100}), active_low(0x0200, IPT_UNKNOWN), buttons(2, {0x0400}),
         active_low(0x1800, IPT_UNKNOWN), active_low(0xc000, IPT_UNKNOWN)),
    port(unknown_switches<0x00ff>(), active_low(0xff00, IPT_UNKNOWN)),
    gun_axis(1, IPT_AD_STICK_X, 50), gun_axis(1, IPT_AD_STICK_Y, 70),
    gun_axis(2, IPT_AD_STICK_X, 50), gun_axis(2, IPT_AD_STICK_Y, 70));

// CPU1 is given no image, since the program is loaded into USER1 and copied from there. The two
// graphics pairs fill the 4 MB between them. Each sample image is placed twice, the second time
// 0x3f8000 further on, so the same samples can be read at both addresses.
constexpr auto policetr_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x20000),
    rom_region(REGION_TYPE_GFX1, 0x400000, region_erased_to(0)),
    rom_interleaved(0x000000, 0x100000, {"", ""}),
    rom_interleaved(0x200000, 0x100000, {"", ""}),
    rom_region(REGION_TYPE_USER1, 0x80000, REGIONFLAG_32BIT | REGIONFLAG_BIG_ENDIAN),
    rom_interleaved(0, 0x20000, {"", "", "", ""}),
    rom_region(REGION_TYPE_SOUND1, 0x600000),
    rom_load("", 0x000000, 0x100000),
    rom_reload(0x3f8000, 0x100000),
    rom_load("", 0x100000, 0x100000),
    rom_reload(0x4f8000, 0x100000)));
// clang-format on

constexpr GameRecord games[] = {
    {"policetr", "", "1996", "Police Trainer", "P&P Marketing", construct_policetr, policetr_ports,
     policetr_roms, ORIENT_ROT0, init_policetr},
};

}  // namespace

// This name alone leaves the file; games and the rest are in the unnamed namespace, so other
// drivers can use the same names.
extern const GameTable policetr_games{games};

}  // namespace vesk
