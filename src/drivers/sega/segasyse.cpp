// Sega System E: one Z80 with banked program ROM, two identical tile-and-sprite display
// processors whose pictures are laid over each other, and two SN76496s. Each processor has
// 32 KB of video RAM in two 16 KB banks, of which the program shows one and writes the other
// through the window at 0x8000; the picture is built a line at a time, at each line's interrupt.
#include "audio/psg/sn76496.h"
#include "drivers/common/games.h"
#include "drivers/driver.h"
#include "drivers/sega/sega_coins.h"

namespace vesk {
namespace {

constexpr int visible_lines = 192;
constexpr int cache_width = 288;  // 16 guard entries on either side of the 256 visible pixels

// The state of one display processor. Drawing and the port accesses both use the bank in vrambank,
// so data sent through the ports lands in the picture being shown, while the memory window at
// 0x8000 reaches the other bank.
struct Vdp {
    std::array<u8, 0x8000> vram{};
    std::array<u8, 32> cram{};
    std::array<u8, 32> regs{};
    // Set between the two bytes of a command; a data port access clears it, so a half-sent command
    // is dropped.
    u8 cmdpart = 0;
    u16 command = 0;
    u8 accessmode = 0;
    // An address within the 16 KB bank, 14 bits wide; vrambank is added when the memory is
    // touched.
    u16 accessaddr = 0;
    u8 vrambank = 0;
    u8 readbuffer = 0;
};

struct Board {
    std::array<Vdp, 2> vdp{};
    u8 segae_8000_write_bank = 0;
    u8 segae_vint_pending = 0;
    // Both flags are set by the line interrupt and cleared together by a read of either control
    // port.
    u8 segae_hint_pending = 0;
    u8 segae_rombank = 0;
    u8 segae_hint_counter = 0;
    u8 hangonjr_port_fa_last = 0;
    u8 ridleofp_select = 0;
    // The latched reading of each dial: the count since the last latch in the low 12 bits, the
    // buttons in the top four.
    std::array<u16, 2> dial{};
    std::array<u16, 2> dial_last{};
} board;

// What the game's init chooses; Riddle of Pythagoras walks every sprite entry.
bool all_sprites = false;

// Filled by the line interrupt as the frame runs and copied to the bitmap afterwards. An entry is
// a pen from 0 to 63: 0 to 31 belong to the first processor, 32 to 63 to the second.
std::array<std::array<u8, cache_width>, visible_lines> segae_line_cache{};

// --- The display processors ----------------------------------------------------------------------

u8& vram_at(Vdp& vdp, u32 address) { return vdp.vram[(vdp.vrambank * 0x4000u + address) & 0x7fff]; }

// The first byte goes into the lowest eight bits, which is the order planar_pixel expects. The
// mask is applied to each byte's address, so a row at the end of the memory wraps instead of
// leaving the array.
u32 read_row(const Vdp& vdp, u32 address) {
    u32 value = 0;
    for (u32 byte = 0; byte < 4; ++byte)
        value |= u32(vdp.vram[(address + byte) & 0x7fff]) << 8 * byte;
    return value;
}

// The pixel of four bit planes, byte k holding plane k, the leftmost pixel in bit 7.
u8 planar_pixel(u32 row, u32 x) {
    // With 0x80 in byte 0 and 0x01 in byte 1, pixel 0 takes bit 7 of each byte and gives 1, and
    // pixel 7 takes bit 0 and gives 2.
    const u32 shift = 7 - x;
    u8 value = 0;
    for (u32 plane = 0; plane < 4; ++plane)
        value |= u8(((row >> (8 * plane + shift)) & 1) << plane);
    return value;
}

// A command takes two writes, low byte first. The second one completes it as either a register
// write or a new access mode and address.
void segae_vdp_ctrl_w(Vdp& vdp, u8 data) {
    if (!vdp.cmdpart) {
        vdp.cmdpart = 1;
        vdp.command = data;
        return;
    }
    vdp.cmdpart = 0;
    vdp.command = u16(vdp.command | data << 8);
    const u16 word = vdp.command;
    // The bytes 0x26 and then 0x81 make 0x8126, which puts 0x26 into register 1. The return leaves
    // the access mode and address as they were, so a register can be changed in the middle of a
    // transfer.
    if ((word & 0xf000) == 0x8000) {
        const u32 reg = bits(word, 8, 4);
        // Numbers 11 to 15 can be encoded too, and are ignored.
        if (reg < 11) vdp.regs[reg] = u8(word);
        return;
    }
    vdp.accessmode = u8(word >> 14);
    vdp.accessaddr = word & 0x3fff;
    // Mode 3 addresses the 32 bytes of colour RAM, so a larger address is folded into that range.
    if (vdp.accessmode == 3 && vdp.accessaddr > 31) vdp.accessaddr = word & 0x1f;
    // A read set-up fetches its first byte at once. For address 0 the buffer takes byte 0 and the
    // address moves to 1, so the first data read returns byte 0 and fetches byte 1.
    if (vdp.accessmode == 0) {
        vdp.readbuffer = vram_at(vdp, vdp.accessaddr);
        vdp.accessaddr = (vdp.accessaddr + 1) & 0x3fff;
    }
}

void segae_vdp_data_w(int which, Vdp& vdp, u8 data) {
    vdp.cmdpart = 0;
    if (vdp.accessmode == 3) {
        u8& colour = vdp.cram[vdp.accessaddr & 0x1f];
        // An unchanged colour skips the palette call, so the palette must already agree with the
        // colour RAM; video_start_segae sets the black that matches zeroed RAM.
        if (colour != data) {
            colour = data;
            // Two bits for each of three channels, lowest pair first, moved to the top of a byte.
            // 0x1b gives 0xc0, 0x80 and 0x40. The second processor's colours start at pen 32.
            palette_set_color(32u * u32(which) + (vdp.accessaddr & 0x1f), u8((data & 0x03) << 6),
                              u8((data & 0x0c) << 4), u8((data & 0x30) << 2));
        }
        vdp.accessaddr = (vdp.accessaddr + 1) & 0x1f;
        return;
    }
    // Modes 0, 1 and 2 all write video RAM here; the address wraps at the end of the 16 KB bank
    // and does not run into the other one.
    vram_at(vdp, vdp.accessaddr) = data;
    vdp.accessaddr = (vdp.accessaddr + 1) & 0x3fff;
}

u8 segae_vdp_data_r(Vdp& vdp) {
    vdp.cmdpart = 0;
    // The value returned was fetched by the previous access; the buffer is refilled afterwards for
    // the next read. In mode 3 the buffer and the address stay as they are.
    const u8 value = vdp.readbuffer;
    if (vdp.accessmode != 3) {
        vdp.readbuffer = vram_at(vdp, vdp.accessaddr);
        vdp.accessaddr = (vdp.accessaddr + 1) & 0x3fff;
    }
    return value;
}

// The interrupt flags are the board's, shared by the two processors.
u8 segae_vdp_ctrl_r() {
    // The status must be built before the flags are cleared, since a read reports them once.
    // Clearing the vertical flag also ends the repeated interrupts that segae_interrupt raises
    // while it is set.
    const u8 status = u8(board.segae_vint_pending << 7 | board.segae_hint_pending << 6);
    board.segae_vint_pending = 0;
    board.segae_hint_pending = 0;
    return status;
}

// The processor is a template argument so that each one gets a plain handler for the port map.
// Offset 0 is its data port and offset 1 its control port.
template <int Which>
u8 vdp_r(u32 offset) {
    switch (offset) {
    case 0: return segae_vdp_data_r(board.vdp[Which]);
    case 1: return segae_vdp_ctrl_r();
    default: return 0;
    }
}

template <int Which>
void vdp_w(u32 offset, u8 data) {
    if (offset == 0) segae_vdp_data_w(Which, board.vdp[Which], data);
    if (offset == 1) segae_vdp_ctrl_w(board.vdp[Which], data);
}

// --- Drawing a line ----------------------------------------------------------------------------

void draw_tiles(int which, const Vdp& vdp, int n, u32 priority, std::array<u8, cache_width>& line) {
    const u32 hscroll = vdp.regs[8];
    u32 vscroll = vdp.regs[9];
    // Scroll values above 224 come back by 224, the height of 28 rows of tiles: 240 becomes 16.
    if (vscroll > 224) vscroll = (vscroll + 32) & 0xff;
    const u32 y = u32(n) + vscroll;
    const u32 bank = vdp.vrambank * 0x4000u;
    const u32 table = (vdp.regs[2] & 0x0eu) * 0x400 + bank;
    // The scroll moves the picture right, so the map is entered at its negative. A scroll of 3
    // gives 253: column 31 comes first, starting at entry 11, and column 0 starts at entry 19,
    // three pixels into the visible part.
    const u32 start_column = ((0u - hscroll) & 0xff) >> 3;
    const int first = 16 - int((0u - hscroll) & 7);
    const u32 row = (y >> 3) & 0xff;
    // One column more than the 32 that fill the line. With a first entry as low as 9, 32 columns
    // would end at 264 and leave the last seven visible pixels undrawn.
    for (u32 i = 0; i < 33; ++i) {
        const u32 column = (start_column + i) & 31;
        // Map entries are two bytes, low byte first, so a row of 32 takes 64 bytes.
        const u32 at = table + (row * 32 + column) * 2;
        const u16 entry = u16(vdp.vram[at & 0x7fff] | vdp.vram[(at + 1) & 0x7fff] << 8);
        // The caller runs this once for each value of the priority bit, with the sprites drawn
        // between the two passes.
        if (bit(entry, 12) != priority) continue;
        const u32 palette = bit(entry, 11);
        const u32 pixels = read_row(vdp, bank + bits(entry, 0, 9) * 32 + (y & 7) * 4);
        // An empty row can be skipped where it would draw nothing. The first processor's second
        // palette is the exception: there value 0 is pen 16, which is drawn.
        if (pixels == 0 && (which == 1 || palette == 0)) continue;
        const bool flip = bit(entry, 9);
        for (u32 x = 0; x < 8; ++x) {
            const u8 value = planar_pixel(pixels, flip ? 7 - x : x);
            const int at_x = first + int(i * 8 + x);
            if (at_x < 0 || at_x >= cache_width) continue;
            if (which == 0) {
                // For the first processor only pen 0 is transparent. The second processor leaves
                // out every value 0, in either palette, so the first one's picture shows through.
                const u32 pen = value + 16 * palette;
                if (pen != 0) line[size_t(at_x)] = u8(pen);
            } else if (value != 0) {
                line[size_t(at_x)] = u8(32 + 16 * palette + value);
            }
        }
    }
}

void draw_sprites(int which, const Vdp& vdp, int n, std::array<u8, cache_width>& line) {
    const u32 bank = vdp.vrambank * 0x4000u;
    // The table holds 64 vertical positions at its start, and from offset 0x80 a pair of bytes for
    // each sprite: horizontal position, then pattern number.
    const u32 table = (vdp.regs[5] & 0x7eu) * 0x80 + bank;
    const auto byte = [&](u32 offset) { return vdp.vram[(table + offset) & 0x7fff]; };
    int count = 0;
    if (all_sprites) {
        count = 63;
    } else {
        for (int entry = 0; entry < 64; ++entry) {
            // The mark 0xd0 ends the list. Drawing starts at the marked entry itself, which shows
            // nothing: as a position it is 208, and its lines begin at 209, below the 192 visible
            // ones.
            if (byte(u32(entry)) == 0xd0) {
                count = entry;
                break;
            }
        }
    }
    const int height = bit(vdp.regs[1], 1) ? 16 : 8;
    // Going from the last entry down to the first lets a lower-numbered sprite cover a
    // higher-numbered one.
    for (int entry = count; entry >= 0; --entry) {
        const int y = byte(u32(entry));
        // The eight-bit line counter runs on past line 255 to line 0: a sprite whose lines
        // pass 255 shows the rest at the top.
        const int r = (n - (y + 1)) & 0xff;
        if (r >= height) continue;
        const u32 x = byte(0x80 + 2 * u32(entry));
        const u32 pattern = byte(0x81 + 2 * u32(entry));
        const u32 pixels = read_row(vdp, bank + pattern * 32 + u32(r) * 4);
        for (u32 px = 0; px < 8; ++px) {
            const u8 value = planar_pixel(pixels, px);
            const u32 at_x = 16 + x + px;
            // Sprites use the second 16 colours of their processor, pens 17 to 31 or 49 to 63;
            // value 0 is transparent. The guard entries take what passes the right edge, as the
            // highest entry reached is 278.
            if (value != 0 && at_x < cache_width) line[at_x] = u8(32 * which + 16 + value);
        }
    }
}

// Later drawing covers earlier, so the order here is the picture's depth: for each processor
// low-priority tiles, sprites, then high-priority tiles, with the whole second processor over the
// first.
void render_line(int n) {
    std::array<u8, cache_width>& line = segae_line_cache[size_t(n)];
    line.fill(0);
    for (int which = 0; which < 2; ++which) {
        const Vdp& vdp = board.vdp[size_t(which)];
        // With bit 6 of register 1 clear the processor adds nothing to the line.
        if (!bit(vdp.regs[1], 6)) continue;
        draw_tiles(which, vdp, n, 0, line);
        draw_sprites(which, vdp, n, line);
        draw_tiles(which, vdp, n, 1, line);
    }
    // The leftmost eight visible pixels are covered last, whatever was drawn there, with pen 48,
    // which is colour 16 of the second processor.
    std::fill_n(line.begin() + 16, 8, u8(0x30));
}

// --- The board -----------------------------------------------------------------------------------

void select_rom_bank() {
    // Banks are 16 KB and start at 0x10000. Bank 7 starts at 0x2c000 and ends at 0x30000, the
    // length of the smallest program region below.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (board.segae_rombank & 7u) * 0x4000);
}

// Port 0xf7 keeps one bit for each of these; a loaded state is brought back to them.
void segae_after_load() {
    // These values are multiplied into addresses and, for the write bank, subtracted from 1 to
    // index the two processors, so anything but 0 or 1 would pick the wrong place. The ROM window
    // is then set again from the restored bank number.
    for (Vdp& vdp : board.vdp) vdp.vrambank &= 1;
    board.segae_8000_write_bank &= 1;
    select_rom_bank();
}

// One write sets all the banks. 0xa3 shows bank 1 of the first processor and bank 0 of the second,
// points the window at the first processor and maps the ROM at 0x1c000.
void segae_port_f7_w(u32, u8 data) {
    board.vdp[0].vrambank = bit(data, 7);
    board.vdp[1].vrambank = bit(data, 6);
    board.segae_8000_write_bank = bit(data, 5);
    board.segae_rombank = data & 7;
    select_rom_bank();
}

// The window writes the bank that the chosen processor does not show.
void segae_mem_8000_w(u32 offset, u8 data) {
    // A set bit chooses processor 0 and a clear bit processor 1. Reads of the same addresses go to
    // the banked ROM, not here.
    Vdp& vdp = board.vdp[1 - board.segae_8000_write_bank];
    vdp.vram[((1u - vdp.vrambank) * 0x4000 + offset) & 0x7fff] = data;
}

// The loop count falls from 261 to 0 over a frame, so this rises from 0 to 261. It relies on the
// 262 interrupts set in construct.
int current_line() { return 261 - cpu_getiloops(); }

u8 segae_vcounter_r(u32 offset) {
    if (offset != 0) return 0;
    const int line = current_line();
    return u8(line > 218 ? (255 - cpu_getiloops()) - 1 : line - 1);
}

void segae_interrupt() {
    const int line = current_line();
    const u8 interval = board.vdp[1].regs[10];
    if (line == 0) board.segae_hint_counter = interval;
    if (line <= 192) {
        if (line == 192) board.segae_vint_pending = 1;
        if (line < visible_lines) render_line(line);
        if (board.segae_hint_counter == 0) {
            board.segae_hint_counter = interval;
            board.segae_hint_pending = 1;
            if (bit(board.vdp[1].regs[0], 4)) cpu_set_irq_line(0, 0, LINE_PULSE);
        } else {
            --board.segae_hint_counter;
        }
        return;
    }
    // Holding the counter at the interval through the blank makes the count start afresh with the
    // next frame.
    board.segae_hint_counter = interval;
    if (line <= 223 && board.segae_vint_pending) cpu_set_irq_line(0, 0, LINE_PULSE);
}

// Hang-On Jr. reads its wheel or its accelerator, whichever the last select named.
void hangonjr_port_fa_w(u32, u8 data) { board.hangonjr_port_fa_last = data; }

u8 hangonjr_port_f8_r(u32) {
    // Input ports 4 and 5 are the two analog entries at the end of hangonjr_ports; moving them in
    // that list changes what is read here.
    if (board.hangonjr_port_fa_last == 8) return u8(input_port_read(4));
    if (board.hangonjr_port_fa_last == 9) return u8(input_port_read(5));
    return 0;
}

// The dials count how far they turned since the last reading, keeping their buttons on top.
void ridleofp_port_fa_w(u32, u8 data) {
    // One write does two jobs: bits 2 and 3 choose the byte for the next reads, and bits 0 and 1
    // each latch a dial.
    board.ridleofp_select = bits(data, 2, 2);
    for (u32 dial = 0; dial < 2; ++dial) {
        if (!bit(data, dial)) continue;
        const u16 raw = input_port_read(4 + int(dial));
        // The difference is taken in 12 bits, so it survives the counter's wrap: from 0xffe to
        // 0x003 is 5. The mask also drops any change in the button bits.
        board.dial[dial] = u16(((raw - board.dial_last[dial]) & 0xfff) | (raw & 0xf000));
        board.dial_last[dial] = raw;
    }
}

u8 ridleofp_port_f8_r(u32) {
    // Bit 1 of the selection picks the dial and bit 0 its high byte, so 0x0c written to the port
    // selects the second dial's high byte, with the count's top four bits and the buttons.
    const u16 dial = board.dial[board.ridleofp_select >> 1 & 1];
    return u8(board.ridleofp_select & 1 ? dial >> 8 : dial);
}

void segae_machine_start() {
    start_state("segasyse", board, board.vdp[0].vram, board.vdp[0].cram, board.vdp[0].regs,
                board.vdp[0].cmdpart, board.vdp[0].command, board.vdp[0].accessmode,
                board.vdp[0].accessaddr, board.vdp[0].vrambank, board.vdp[1].vram,
                board.vdp[1].cram, board.vdp[1].regs, board.vdp[1].cmdpart, board.vdp[1].command,
                board.vdp[1].accessmode, board.vdp[1].accessaddr, board.vdp[1].vrambank,
                board.segae_8000_write_bank, board.segae_vint_pending, board.segae_hint_pending,
                board.segae_rombank, board.hangonjr_port_fa_last);
    ss_register_postload_func(segae_after_load);
    // Drops the lines of an earlier run, which would otherwise stay visible until the interrupt
    // draws over them.
    segae_line_cache = {};
    all_sprites = false;
}

bool video_start_segae() {
    for (u32 color = 0; color < 64; ++color) palette_set_color(color, 0, 0, 0);
    return true;
}

// The lines are already drawn, so this only looks up their pens and leaves out the 16 guard
// entries at each side.
void video_update_segae(Bitmap* bitmap, const Rectangle*) {
    const std::span<const u32> pens = Machine->pens;
    for (int y = 0; y < visible_lines; ++y) {
        bitmap_draw_row8(bitmap, 0, y, std::span(segae_line_cache[size_t(y)]).subspan(16, 256),
                         pens);
    }
}

// clang-format off
constexpr MapRow<u8> segae_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, segae_mem_8000_w},
    {0xc000, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

// A handler receives the offset from the start of its range. Port 0x7f has two uses: a read goes
// to the counter handler with offset 1, a write to the second sound chip.
constexpr MapRow<u8> segae_io[] = {
    {0x7b, 0x7b, {},                SN76496_command_0_w},
    {0x7e, 0x7f, segae_vcounter_r,  {}},
    {0x7f, 0x7f, {},                SN76496_command_1_w},
    {0xba, 0xbb, vdp_r<0>,          vdp_w<0>},
    {0xbe, 0xbf, vdp_r<1>,          vdp_w<1>},
    {0xe0, 0xe0, in_port_2_r,       {}},
    {0xe1, 0xe1, in_port_3_r,       {}},
    {0xf2, 0xf2, in_port_0_r,       {}},
    {0xf3, 0xf3, in_port_1_r,       {}},
    {0xf7, 0xf7, {},                segae_port_f7_w},
};
// clang-format on

constexpr auto hangonjr_io = amend_map(segae_io, {
                                                     {0xf8, 0xf8, hangonjr_port_f8_r, {}},
                                                     {0xfa, 0xfa, {}, hangonjr_port_fa_w},
                                                 });
constexpr auto ridleofp_io = amend_map(segae_io, {
                                                     {0xf8, 0xf8, ridleofp_port_f8_r, {}},
                                                     {0xfa, 0xfa, {}, ridleofp_port_fa_w},
                                                 });

constexpr SN76496Interface segae_sn76496_interface{
    .num = 2, .baseclock = {4'000'000, 4'000'000}, .mixing_level = {50, 50}};

template <const auto& Ports>
void construct(MachineDescription& md) {
    // The 262 interrupts a frame are what current_line and segae_interrupt count lines by, so this
    // number and the 261 there must change together.
    mdesc_add_cpu(md, "", CPU_Z80, 5'369'300)
        ->memory(segae_map)
        .ports(Ports)
        .vblank_irq(segae_interrupt, 262);
    md.machine_start_fn = segae_machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 192, {0, 255, 0, 191});
    mdesc_set_palette(md, 64);
    mdesc_set_video(md, video_start_segae, video_update_segae);
    mdesc_add_sound(md, "", segae_sn76496_interface);
}

constexpr auto construct_segae = construct<segae_io>;
constexpr auto construct_hangonjr = construct<hangonjr_io>;
constexpr auto construct_ridleofp = construct<ridleofp_io>;

// Bank 1 has no window until the program first writes port 0xf7: bank 0 stands there.
void init_segasyse() { select_rom_bank(); }
void init_hangonjr() { init_segasyse(); }
void init_ridleofp() {
    init_segasyse();
    all_sprites = true;
}

// --- Inputs --------------------------------------------------------------------------------------

constexpr auto ridleofp_coins = with_setting(sega::coin_settings, {0x0, "Free Play"});

constexpr auto coinage = port(dip_field(0x0f, "Coin A", sega::coin_settings),
                              dip_field(0xf0, "Coin B", sega::coin_settings));

constexpr auto unknown = [](u16 mask) {
    return dip(mask, "Unknown", {{mask, "Off", is_default}, {0, "On"}});
};

// Handlers read these by position: the coin settings are port 0, and the wheel and accelerator
// must stay ports 4 and 5.
constexpr auto hangonjr_ports = join(
    coinage,
    port(unknown(0x01),
         dip(0x06, "Enemies",
             {{0x06, "Easy", is_default}, {0x04, "Medium"}, {0x02, "Hard"}, {0x00, "Hardest"}}),
         dip(0x18, "Difficulty",
             {{0x18, "Easy", is_default}, {0x10, "Medium"}, {0x08, "Hard"}, {0x00, "Hardest"}}),
         unknown(0x20), unknown(0x40), unknown(0x80)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1),
         active_low(0xe0, IPT_UNKNOWN)),
    port(active_low(0xff, IPT_UNKNOWN)),
    port(analog(0xff, IPT_AD_STICK_X,
                {.rest = 0x7f, .min = 0, .max = 255, .sensitivity = 25, .key_delta = 15})),
    port(analog(0xff, IPT_AD_STICK_Y | IPF_REVERSE,
                {.rest = 0, .min = 0, .max = 255, .sensitivity = 20, .key_delta = 10})));

constexpr auto transfrm_ports = join(
    coinage,
    port(dip(0x01, "1 Player Only", {{0x00, "Off", is_default}, {0x01, "On"}}),
         dip(0x02, "Demo Sounds", {{0x02, "Off"}, {0x00, "On", is_default}}),
         with_cheat_setting(
             dip(0x0c, "Lives",
                 {{0x0c, "3", is_default}, {0x08, "4"}, {0x04, "5"}, {0x00, "Infinite"}}),
             0x00),
         dip(0x30, "Bonus Life",
             {{0x20, "10k, 30k, 50k and 70k"},
              {0x30, "20k, 60k, 100k and 140k", is_default},
              {0x10, "30k, 80k, 130k and 180k"},
              {0x00, "50k, 150k and 250k"}}),
         dip(0xc0, "Difficulty",
             {{0x40, "Easy"}, {0xc0, "Medium", is_default}, {0x80, "Hard"}, {0x00, "Hardest"}})),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x40, IPT_START1),
         active_low(0x80, IPT_START2)),
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
         buttons(1, {0x10, 0x20})));

// The count fills the low 12 bits and the buttons sit above it, matching the masks 0xfff and
// 0xf000 in ridleofp_port_fa_w.
constexpr auto dial = [](int player) {
    return port(analog(0x0fff, IPT_DIAL | ipf_player(player),
                       {.rest = 0, .min = 0, .max = 0, .sensitivity = 50, .key_delta = 20}),
                active_low(0x1000, IPT_BUTTON2 | ipf_player(player)),
                active_low(0x4000, IPT_BUTTON1 | ipf_player(player)));
};

// The unused fourth port keeps its place so that the dials are ports 4 and 5, where the latch
// reads them.
constexpr auto ridleofp_ports = join(
    port(dip_field(0x0f, "Coin A", ridleofp_coins), dip_field(0xf0, "Coin B", ridleofp_coins)),
    port(with_cheat_setting(
             dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "4"}, {0x00, "98"}}),
             0x00),
         unknown(0x04), dip(0x08, "Difficulty?", {{0x08, "Easy", is_default}, {0x00, "Hard"}}),
         unknown(0x10),
         dip(0x60, "Bonus Life",
             {{0x60, "50K 100K 200K 500K 1M 2M 5M 10M", is_default},
              {0x40, "100K 200K 500K 1M 2M 5M 10M"},
              {0x20, "200K 500K 1M 2M 5M 10M"},
              {0x00, "None"}}),
         unknown(0x80)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x08, IPT_SERVICE1),
         active_low(0x40, IPT_START1)),
    port(active_low(0xff, IPT_UNKNOWN)), dial(1), dial(2));

constexpr std::span<const InputPortDef> no_ports{};

// --- ROMs and games ------------------------------------------------------------------------------

template <u32 Length>
constexpr auto segae_roms = unnamed(join(rom_region(REGION_TYPE_CPU1, Length),
                                         rom_load("", 0, 0x8000),
                                         rom_load("", 0x10000, Length - 0x10000)));

// clang-format off
constexpr GameRecord transfrm{"transfrm", "", "1986", "Transformer", "Sega",
    construct_segae, transfrm_ports, segae_roms<0x30000>, ORIENT_ROT0, init_segasyse};

constexpr GameRecord games[] = {
    {"hangonjr", "", "1985", "Hang-On Jr.", "Sega",
     construct_hangonjr, hangonjr_ports, segae_roms<0x30000>, ORIENT_ROT0, init_hangonjr},
    transfrm,
    clone_of(transfrm, "astrofl", "Astro Flash (Japan)", {.rom_list = segae_roms<0x60000>}),
    {"ridleofp", "", "1986", "Riddle of Pythagoras (Japan)", "Sega / Nasco",
     construct_ridleofp, ridleofp_ports, segae_roms<0x30000>, ORIENT_ROT90, init_ridleofp},
    {"fantzn2", "", "198?", "Fantasy Zone 2", "????",
     construct_segae, no_ports, segae_roms<0x50000>, GAMEFLAG_NOT_WORKING, init_segasyse},
    // Its program runs from the Z80's region like the others'.
    {"opaopa", "", "198?", "Opa Opa", "????",
     construct_segae, no_ports, segae_roms<0x30000>, GAMEFLAG_NOT_WORKING, init_segasyse},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable segasyse_games{games};

}  // namespace vesk
