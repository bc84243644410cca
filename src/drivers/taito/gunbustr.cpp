// Taito's Gunbuster board: a 68EC020 with a TC0480SCP, the F3 sound board, a serial EEPROM, two
// light guns, and sprites built from a sprite-map ROM as 2 x 2 or 4 x 4 grids of zoomed chunks,
// which the driving and gun boards after it share.
#include "drivers/taito/gunbustr.h"

#include "drivers/taito/taito_f3_audio.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/tc0480scp.h"

namespace vesk {
// From the first entry of sprite RAM to the last, each under those drawn before it, so that the
// first ends on top. A sprite wholly behind those drawn before shows nothing.
void ec020_draw_sprites(Bitmap* bitmap, const Rectangle* clip, std::span<const u32> ram,
                        const u32 (&primasks)[4], int x_offset, int y_offset,
                        const Ec020SpriteFormat& format) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    // With no decoded graphics, or less than one whole entry of four dwords, there is nothing to
    // draw.
    if (!gfx || ram.size() < 4) return;
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER1);
    ChunkPainter painter(bitmap, clip);
    // Dword 0 holds the number, the width and the column order; dword 2 x, colour and priority;
    // dword 3 y, the height, the row order and the grid size. Dword 1 is not used. The painter
    // lives through the whole loop because what earlier entries covered decides what later ones
    // may show.
    for (size_t entry = 0; entry < ram.size() / 4; ++entry) {
        const u32* const w = &ram[4 * entry];
        const u32 number = w[0] & 0x7fff;
        if (number == 0) continue;
        // The fields hold the size less one, so a sprite is 1 to 128 pixels each way whatever its
        // grid.
        const int zx = int(bits(w[0], 16, 7)) + 1, zy = int(bits(w[3], 10, 7)) + 1;
        const bool columns_reversed = bit(w[0], 23);
        const bool rows_in_order = bit(w[3], 17);
        const u32 size = bit(w[3], 18);
        const int d = size ? 4 : 2;
        const u32 priority = bits(w[2], 18, 2);
        int x = int(w[2] & 0x3ff);
        // Ten-bit positions above 832 stand for negative ones, so 1000 becomes -24 and a sprite
        // can slide in from the left. For x the test comes before the offset is taken off; for y
        // it comes after the offset is added, and swapping either moves the point where sprites
        // wrap.
        if (x > 832) x -= 1024;
        x -= x_offset;
        int y;
        if (format.under_fire) {
            // Negated modulo 1024, so a raw 24 becomes 1000 before the offset.
            y = int((0u - (w[3] & 0x3ff)) & 0x3ff) + y_offset;
        } else {
            y = y_offset + int(w[3] & 0x3ff);
        }
        if (y > 832) y -= 1024;
        const bool hidden = painter.hidden({x, x + zx - 1, y, y + zy - 1});
        // A hidden sprite still has its map words read while the error log is on, because the
        // count of invalid chunks is logged at the end of the loop.
        if (hidden && !error_log_enabled()) continue;
        u32 colour = bits(w[2], 10, 8) | format.colour_bits;
        // Priority goes into bits 6-7 and the whole is then halved, so priority 2 adds 0x80 before
        // the shift and 0x40 after it.
        if (format.under_fire) colour = (colour | priority << 6) >> 1;
        // Turning a whole sprite takes both a change in the order of its chunks and a mirroring of
        // each chunk. Across, chunks are mirrored when the columns are in order; down, they are
        // mirrored when the rows are reversed.
        const bool flip_x = !columns_reversed;
        const bool rows_reversed = format.under_fire ? rows_in_order : !rows_in_order;
        const bool flip_y = format.under_fire ? rows_in_order : !rows_in_order;
        const ChunkGrid chunks(x, y, zx, zy, d, d);
        std::array<u32, 16> codes;
        u32 invalid = 0;
        for (int k = 0; k < d * d; ++k) {
            const int c = k % d, r = k / d;
            const u32 column = u32(columns_reversed ? d - 1 - c : c);
            const u32 row = u32(rows_reversed ? d - 1 - r : r);
            // A 2 x 2 sprite takes four map words and a 4 x 4 one sixteen, the words of four
            // successive numbers. Number 10 as 4 x 4, column 1, row 2, reads word 40 + 1 + 8 = 49.
            const u16 code = sprite_map_word(map, number * 4 + column + (row << (size + 1)));
            if (code == 0xffff) ++invalid;
            // An empty chunk keeps its place in the grid, so the chunks after it stay where they
            // belong.
            codes[size_t(k)] = code == 0xffff ? ChunkPainter::no_chunk : code;
        }
        if (!hidden) {
            painter.draw_grid(gfx, std::span(codes).first(size_t(d * d)), chunks, colour, flip_x,
                              flip_y, primasks[priority]);
        }
        log_invalid_chunks(number, invalid);
    }
}

// The EEPROM's data is ORed in, which works only while port 1 reads 0 in bit 7; the port list
// declares that bit active high and unused for this.
u32 ec020_input_word0() {
    return (input_port_read(0) & 0xffff) << 16 | (input_port_read(1) & 0xffff) |
           u32(eeprom_read_bit()) << 7;
}

void ec020_input_w(u32 offset, u32 data, u32 mem_mask, bool locks_when_set, u16& coin_word) {
    // A set bit in mem_mask marks a bit that is not being written, so zero in a byte means that
    // byte is written.
    const bool top_byte = (mem_mask & 0xff000000) == 0;
    if (offset == 0) {
        if (top_byte) watchdog_kick_w(0, u8(data >> 24));
        if ((mem_mask & 0xff) == 0) {
            // The clock is set before the data and reset lines, so a rising clock meets the levels
            // left by an earlier write. Bit 4 is inverted: clear holds the EEPROM in reset.
            eeprom_set_clock_line(bit(data, 5) ? LINE_ASSERT : LINE_CLEAR);
            eeprom_write_bit(bit(data, 6));
            eeprom_set_reset_line(!bit(data, 4));
        }
    } else if (offset == 1 && top_byte) {
        // With `locks_when_set` true, as Gunbuster passes it, 0x01000000 locks the first coin slot
        // and leaves the second open; with false it is the reverse.
        coin_lockout_set(0, bit(data, 24) == locks_when_set);
        coin_lockout_set(1, bit(data, 25) == locks_when_set);
        coin_counter_update(0, bit(data, 26));
        coin_counter_update(1, bit(data, 27));
        coin_word = u16(data >> 16);
    }
}

void ec020_draw_backgrounds(Bitmap* bitmap, const Rectangle* clip) {
    // The chip's state is brought up to date and the priority map cleared before any layer is
    // drawn, since the layers leave their priorities in that map and the sprites, drawn
    // afterwards, are tested against it.
    tc0480scp_update();
    bitmap_fill(priority_map, 0, clip);
    tc0480scp_draw_backgrounds(bitmap, clip, {.priority = {0, 1, 2, 4}});
    tc0480scp_draw_layer(bitmap, clip, 4, 0, 8);
}

namespace {

MappedRam<u32> work_ram;
MappedRam<u32> sprite_ram;

struct {
    u16 coin_word = 0;
    Timer* irq5 = nullptr;
    Timer* guns = nullptr;  // the converter's own, beside the frame's IRQ 5
} board;

// Both timers end here, so the program gets the same interrupt from the frame and from the guns'
// converter.
void irq5(int) { cpu_set_irq_line(0, 5, LINE_HOLD); }

// The timers are made here, before the first VBLANK or gun write arms them. Of the board's fields
// only the coin word is handed to start_state.
void gunbustr_start() {
    start_state("gunbustr", board, board.coin_word);
    board.irq5 = board_timer("gunbustr", "irq5", irq5);
    board.guns = board_timer("gunbustr", "guns", irq5);
    f3snd_start();
}

// IRQ 4 at VBLANK, and IRQ 5 a frame's worth of cycles later.
void gunbustr_interrupt() {
    // At 16 MHz 199,500 cycles are about 12.5 ms, so IRQ 5 falls inside the same 16.7 ms frame.
    timer_arm(board.irq5, 199'500 / cpu_cycles_per_second(0));
    generate_interrupt(4, LINE_HOLD);
}

// Offsets count dwords. The second returns the coin word last written in its upper half and port 2
// in its lower.
u32 input_r(u32 offset, u32) {
    if (offset == 0) return ec020_input_word0();
    if (offset == 1) return u32(board.coin_word) << 16 | (input_port_read(2) & 0xffff);
    error_log_printf("CPU #0 PC %06x: read input %06x\n", activecpu_get_pc_byte(), offset);
    return 0;
}

void input_w(u32 offset, u32 data, u32 mem_mask) {
    ec020_input_w(offset, data, mem_mask, true, board.coin_word);
}

// One dword carries both guns, from the top byte down: player 1's x and y, then player 2's x and
// y. The ports have to stay listed in that order.
u32 gun_r(u32, u32) {
    return (input_port_read(3) & 0xff) << 24 | (input_port_read(4) & 0xff) << 16 |
           (input_port_read(5) & 0xff) << 8 | (input_port_read(6) & 0xff);
}

// A write starts the guns' converter, which interrupts when it is done, whatever the frame's
// IRQ 5 is waiting for.
void gun_w(u32, u32, u32) { timer_arm(board.guns, 10'000 / cpu_cycles_per_second(0)); }

MappedRam<u32> palette_ram;

// The top three bits are repeated at the bottom so that the range is filled: 31 becomes 255, 16
// becomes 132 and 0 stays 0.
u8 five_bits(u32 v) { return u8((v & 0x1f) << 3 | (v & 0x1f) >> 2); }

// Two colours a dword, xRRRRRGGGGGBBBBB each, the upper half first.
void palette_w(u32 offset, u32 data, u32 mem_mask) {
    // The write is merged first, so a 16-bit write keeps the other colour of the pair, and both
    // are then set again from the merged dword. The lower half of dword 3 is colour 7.
    combine_data(palette_ram[offset], data, mem_mask);
    const u32 both = palette_ram[offset];
    for (u32 half = 0; half < 2; ++half) {
        const u32 c = half == 0 ? both >> 16 : both & 0xffff;
        palette_set_color((2 * offset + half) % 8192, five_bits(c >> 10), five_bits(c >> 5),
                          five_bits(c));
    }
}

// The program waits for its interrupt here.
u32 speedup_r(u32, u32) {
    // The handler takes the place of plain RAM, so it has to return the real value. It gives up
    // the CPU's time only when the read comes from the waiting loop and the value is still zero;
    // other reads of the address go on as usual.
    const u32 value = work_ram[0x3acc / 4];
    if (activecpu_get_reg(REG_PREVIOUSPC) == 0x55a && value == 0) cpu_spinuntil_int();
    return value;
}

// Only reads of this one dword are caught; writes still reach work RAM, where speedup_r finds
// them.
void init_gunbustr() { install_mem_read32_handler(0, 0x203acc, 0x203acf, speedup_r); }

bool gunbustr_video_start() {
    // gfxnum 1 is the second entry of the graphics list, the SCP's tiles, while ec020_draw_sprites
    // takes entry 0. The order of that list matters to both.
    return tc0480scp_start({.gfxnum = 1,
                            .x_offset = 32,
                            .y_offset = 7,
                            .text_xoffs = -1,
                            .text_yoffs = -1,
                            .flip_xoffs = -1});
}

void gunbustr_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ec020_draw_backgrounds(bitmap, clip);
    // A set bit n hides the sprite where the priority map holds n. Against layers at 0, 1, 2 and 4
    // and text at 8, priority 0 shows over the two lowest layers, 1 over three, 2 over all four
    // but under the text, and 3 over everything.
    constexpr u32 primasks[4] = {0xfffc, 0xfff0, 0xff00, 0};
    if (sprite_ram.base) {
        ec020_draw_sprites(bitmap, clip, sprite_ram.span(), primasks, 48, -116, {});
    }
}

// clang-format off
constexpr MapRow<u32> main_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x21ffff, HANDLER_RAM,        {HANDLER_RAM, &work_ram}},
    {0x300000, 0x301fff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0x380000, 0x380003, {},                 HANDLER_NOP},
    {0x390000, 0x3907ff, HANDLER_RAM,        {HANDLER_RAM, &f3_shared_ram}},
    {0x400000, 0x400007, input_r,            input_w},
    {0x500000, 0x500003, gun_r,              gun_w},
    {0x800000, 0x80ffff, tc0480scp_ram32_r,  tc0480scp_ram32_w},
    {0x830000, 0x83002f, tc0480scp_ctrl32_r, tc0480scp_ctrl32_w},
    {0x900000, 0x901fff, HANDLER_RAM,        {palette_w, &palette_ram}},
    {0xc00000, 0xc03fff, HANDLER_RAM,        HANDLER_RAM},
};
// clang-format on

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_chunk_16x16_layout, 0, 512},
    {REGION_TYPE_GFX1, 0, &taito_scp_tile_layout, 0, 512},
};

// The image that ec020_eeprom_nvram loads when there is no saved file. Its length has to be 128,
// the array size that the template accepts.
constexpr u8 default_eeprom[128] = {
    0x00, 0x01, 0x00, 0x85, 0x00, 0xfd, 0x00, 0xff, 0x00, 0x67, 0x00, 0x02, 0x00, 0x00, 0x00, 0x7b,
    0x00, 0xff, 0x00, 0xff, 0x00, 0x78, 0x00, 0x03, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0x01, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
    0x21, 0x13, 0x14, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

void construct_gunbustr(MachineDescription& md) {
    // The main CPU is added first because the interrupts, the timers' cycle counts and the speedup
    // handler all address it as CPU 0.
    mdesc_add_cpu(md, "main", CPU_M68EC020, 16'000'000)
        ->memory(main_map)
        .vblank_irq(gunbustr_interrupt);
    f3_sound_board(md, f3_sound_window_traits);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = gunbustr_start;
    md.machine_reset_fn = f3snd_reset;
    md.nvram_fn = ec020_eeprom_nvram<default_eeprom>;
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 255});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, gunbustr_video_start, gunbustr_video_update);
}

// The full 8-bit range, since gun_r passes the port's low byte on unscaled.
constexpr auto gun(u32 type, int player) {
    return port(analog(0xff, type | ipf_player(player), {.sensitivity = 25, .key_delta = 15}));
}

// Where the buttons lie in the three words is not known beyond the EEPROM's bit.
constexpr auto ports =
    join(port(unknown_switches<0xffff>()),
         port(active_low(0x007f, IPT_UNKNOWN), active_high(0x0080, IPT_UNUSED),
              active_low(0x0100, IPT_COIN1), active_low(0x0200, IPT_COIN2),
              active_low(0x0400, IPT_START1), active_low(0x0800, IPT_START2),
              active_low(0x1000, IPT_BUTTON1 | ipf_player(1)),
              active_low(0x2000, IPT_BUTTON1 | ipf_player(2)), active_low(0xc000, IPT_UNKNOWN)),
         port(unknown_switches<0xffff>()), gun(IPT_AD_STICK_X, 1), gun(IPT_AD_STICK_Y, 1),
         gun(IPT_AD_STICK_X, 2), gun(IPT_AD_STICK_Y, 2));

// The graphics regions may be dropped once decoded, but USER1 is kept: it is the sprite map that
// ec020_draw_sprites reads on each frame.
constexpr auto gunbustr_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x40000, {"", "", "", ""}),
         rom_region(REGION_TYPE_CPU2, 0x140000), rom_interleaved(0x100000, 0x20000, {"", ""}),
         rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x400000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_USER1, "", 0x80000), rom_image(REGION_TYPE_SOUND1, "", 0xa00000)));

constexpr GameRecord games[] = {
    {"gunbustr", "", "1992", "Gunbuster (Japan)", "Taito Corporation", construct_gunbustr, ports,
     gunbustr_roms, ORIENT_FLIP_X, init_gunbustr},
};

}  // namespace

extern const GameTable gunbustr_games{games};

}  // namespace vesk
