// Atari's Food Fight board: a 68000 with a 32 x 32 playfield of 8 x 8 tiles, 16 x 16 motion
// objects, 256 colours of palette RAM, analog sticks read through a multiplexer, an NVRAM of 4-bit
// cells and three POKEYs, the first of which reads the switches through its paddle inputs. Its
// interrupts come from the Atari Games services: one every 64 lines and one at vertical blank.
#include "audio/psg/pokey.h"
#include "core/byte_lanes.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

// Turns the program's register and RAM writes into interrupts, input selection and a picture in
// two layers. Reset gives the interrupt services one function that works out the 68000's interrupt
// level and one that raises the scanline request; the program acknowledges requests through the
// digital register. Playfield writes mark changed cells, and the frame update redraws those into a
// bitmap kept between frames, copies it out and draws the motion objects on top. A stick read
// depends on an earlier write that selects the port.
constexpr u32 cells = 0x400;
constexpr u32 objects = 0x1000 / 4;  // word pairs in the first half of the object RAM

MappedRam<u16> palette_ram;
MappedRam<u16> object_ram;

// Both fields are saved with the machine state. A change of flipped has to go through
// vh_set_attribute, because the video update relies on the change being noticed to redraw the
// playfield.
struct {
    u8 flipped = 0;
    u8 analog_select = 0;
} board;

// --- Interrupts ---------------------------------------------------------------------------------

// Level 1 for the scanline interrupt, 2 for the vertical blank, 3 for both.
void foodf_update_interrupts() {
    // The two requests act as bits 0 and 1 of the level, so acknowledging one while both are
    // pending drops the level from 3 to the other's own.
    const int level =
        (atarisvc_scanline_int_state() ? 1 : 0) | (atarisvc_video_int_state() ? 2 : 0);
    if (level) {
        cpu_set_irq_line(0, level, LINE_ASSERT);
    } else {
        cpu_set_irq_line(0, 7, LINE_CLEAR);
    }
}

// Lines 32, 96, 160 and 224.
void foodf_scanline_update(int scanline) {
    if (bit(scanline, 5)) atarisvc_scanline_int_raise();
}

void machine_start_foodf() {
    start_state("foodf", board, board.flipped, board.analog_select);
    atarisvc_start();
}

void machine_init_foodf() {
    // The services hold the pending states; this function only turns them into a CPU level.
    atarisvc_interrupt_reset(foodf_update_interrupts);
    atarisvc_scanline_timer_reset(foodf_scanline_update, 32);
}

// --- The board's registers ----------------------------------------------------------------------

void foodf_digital_w(u32, u16 data, u16 mem_mask) {
    // All the bits used are in the low byte, so a write to the high byte alone must not
    // acknowledge interrupts or move the coin counters.
    if (!accessing_low_byte(mem_mask)) return;
    vh_set_attribute(&board.flipped, u8(bit(data, 0)));
    // Acknowledging is active low: 0x08 clears the scanline request and keeps the vertical blank
    // one, while 0x0c leaves both pending.
    if (!bit(data, 2)) atarisvc_scanline_int_ack_w(0, 0, 0);
    if (!bit(data, 3)) atarisvc_video_int_ack_w(0, 0, 0);
    coin_counter_update(0, bit(data, 6));
    coin_counter_update(1, bit(data, 7));
}

// The address makes the choice and the data is ignored. Offsets count words, so a write to
// 0x944000 selects port 3 and one to 0x944006 selects port 0. The next read returns that port
// whatever address it uses.
void foodf_analog_w(u32 offset, u16, u16) { board.analog_select = u8((offset & 3) ^ 3); }
u16 foodf_analog_r(u32, u16) { return u16(input_port_read(board.analog_select & 3)); }

// Paddle input n reads switch n, on its bit 7.
u8 foodf_pot_r(u32 pot) { return bit(input_port_read(5), int(pot & 7)) ? 0x80 : 0x00; }

// Only the low four bits of each cell are there.
u16 foodf_nvram_r(u32 offset, u16) { return generic_nvram16_base[offset & 0xff] | 0xfff0; }

void foodf_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& entry = palette_ram[offset];
    combine_data(entry, data, mem_mask);
    // The colour comes from the low byte alone, so a write to the high byte changes the stored
    // word but sets the same colour again.
    palette_set_color(offset & 0xff, color_from_BBGGGRRR(u8(entry)));
}

void foodf_playfieldram_w(u32 offset, u16 data, u16 mem_mask) {
    offset &= cells - 1;
    // The write is merged into a copy so that it can be compared with the stored word. An
    // unchanged word leaves the cell clean and saves a redraw.
    u16 word = videoram16[offset];
    combine_data(word, data, mem_mask);
    if (word == videoram16[offset]) return;
    videoram16[offset] = word;
    videoram_dirty[offset] = 1;
}

// clang-format off
constexpr MapRow<u16> foodf_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,              HANDLER_ROM},
    {0x014000, 0x01bfff, HANDLER_RAM,              HANDLER_RAM},
    {0x01c000, 0x01cfff, HANDLER_RAM,              {HANDLER_RAM, &object_ram}},
    {0x800000, 0x8007ff, HANDLER_RAM,              {foodf_playfieldram_w, &videoram16, &videoram_size}},
    {0x900000, 0x9001ff, foodf_nvram_r,            {HANDLER_RAM, &generic_nvram16_base,
                                                    &generic_nvram_length}},
    {0x940000, 0x940007, foodf_analog_r,           {}},
    {0x944000, 0x944007, {},                       foodf_analog_w},
    {0x948000, 0x948001, in_port_4_word_r,         foodf_digital_w},
    {0x94c000, 0x94c001, HANDLER_NOP,              {}},
    {0x950000, 0x9501ff, {},                       {foodf_paletteram_w, &palette_ram}},
    {0x954000, 0x954001, {},                       HANDLER_NOP},
    {0x958000, 0x958001, watchdog_kick16_r,        watchdog_kick16_w},
    {0xa40000, 0xa4001f, lsb_r<POKEY_1_r>,         lsb_w<POKEY_1_w>},
    {0xa80000, 0xa8001f, lsb_r<POKEY_0_r>,         lsb_w<POKEY_0_w>},
    {0xac0000, 0xac001f, lsb_r<POKEY_2_r>,         lsb_w<POKEY_2_w>},
};
// clang-format on

// --- Video --------------------------------------------------------------------------------------

void video_update_foodf(Bitmap* bitmap, const Rectangle* clip) {
    // Flipping changes how each tile is drawn, so cells whose words did not change must be redrawn
    // too.
    if (vh_attribute_changed()) std::ranges::fill(videoram_dirty, 1);
    const bool flip = board.flipped != 0;
    // The playfield is stored by columns, starting one column in.
    for (u32 cell = cells; cell-- > 0;) {
        if (!videoram_dirty[cell]) continue;
        videoram_dirty[cell] = 0;
        const u16 word = videoram16[cell];
        // Bit 15 of the word becomes bit 8 of the tile number: 0x8512 gives tile 0x112 in colour
        // 5.
        const u32 code = (word & 0xffu) | ((word >> 7) & 0x100u);
        // Cell 0 lands at x 8, y 0 and cell 33 at x 16, y 8. The last 32 cells wrap round to the
        // leftmost column.
        drawgfx(generic_bitmap, Machine->gfx[0], code, (word >> 8) & 0x3fu, flip, flip,
                int(((cell / 32) + 1) & 31) * 8, int(cell & 31) * 8, nullptr, DRAW_OPAQUE);
    }
    // Objects are drawn on the output bitmap after this copy, so they never mark the kept
    // playfield and need no erasing.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);

    // The counter runs over words, two to an object, so 1024 words give 512 objects. Later ones
    // are drawn over earlier ones.
    for (u32 n = 0; n < objects; n += 2) {
        const u16 a = object_ram[n];
        const u16 b = object_ram[n + 1];
        const int x = b >> 8;
        // The vertical position counts upwards, and the mask removes the influence of the high
        // byte, which holds x. A word of 0x40c8 gives x 64 and y 39.
        const int y = (239 - b) & 0xff;
        // An object wraps round the screen's edges, left and right and top and bottom alike.
        for (const int at : {x, x - 256}) {
            for (const int line : {y, y - 256}) {
                // An object at x 250 is drawn again at -6, which shows its last ten columns at the
                // left edge. Copies that fall wholly outside are clipped away. Pen 0 is
                // transparent.
                drawgfx(bitmap, Machine->gfx[1], a & 0xffu, (a >> 8) & 0x1fu, bit(a, 15),
                        bit(a, 14), at, line, clip, DRAW_PEN, 0);
            }
        }
    }
}

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout foodf_tile_layout{.width = 8,
                                           .height = 8,
                                           .total = WHOLE_REGION,
                                           .planes = 2,
                                           .plane_offset = {0, 4},
                                           .x_offset = steps(64, 4) + steps(0, 4),
                                           .y_offset = steps(0, 8, 8),
                                           .element_increment = 128};

// Each half of the region supplies one plane. An object takes 32 bytes in each half, so 0x2000
// bytes hold 256 objects, as many as the 8-bit number can name. The left eight pixels of each row
// come from the second 16 bytes.
constexpr GraphicsLayout foodf_object_layout{.width = 16,
                                             .height = 16,
                                             .total = REGION_FRACTION(1, 2),
                                             .planes = 2,
                                             .plane_offset = {REGION_FRACTION(1, 2), 0},
                                             .x_offset = steps(128, 8) + steps(0, 8),
                                             .y_offset = steps(0, 16, 8),
                                             .element_increment = 256};

// With two planes a colour code covers four palette entries, so 64 codes span all 256; code 5 uses
// entries 20 to 23. Objects have five colour bits and reach only the first 128.
constexpr GraphicsDecodeEntry foodf_graphics[] = {
    {REGION_TYPE_GFX1, 0, &foodf_tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &foodf_object_layout, 0, 64},
};

// Each paddle list has a single entry, so only chip 0, mapped at 0xa80000, reads the switches. One
// handler can serve all eight inputs because it picks the switch from its argument.
constexpr POKEYInterface foodf_pokeys{.num = 3,
                                      .baseclock = 600'000,
                                      .mixing_level = {33, 33, 33},
                                      .pot0_r = {foodf_pot_r},
                                      .pot1_r = {foodf_pot_r},
                                      .pot2_r = {foodf_pot_r},
                                      .pot3_r = {foodf_pot_r},
                                      .pot4_r = {foodf_pot_r},
                                      .pot5_r = {foodf_pot_r},
                                      .pot6_r = {foodf_pot_r},
                                      .pot7_r = {foodf_pot_r}};

void construct_foodf(MachineDescription& md) {
    // The vertical blank raises its request through the services instead of driving the CPU
    // directly, so that it can be combined with the scanline request.
    mdesc_add_cpu(md, "", CPU_M68000, 6'000'000)
        ->memory(foodf_map)
        .vblank_irq(atarisvc_video_int_raise);
    md.machine_start_fn = machine_start_foodf;
    md.machine_reset_fn = machine_init_foodf;
    md.nvram_fn = generic_nvram16_handler_ff;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = foodf_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start_generic, video_update_foodf);
    mdesc_add_sound(md, "", foodf_pokeys);
}

// clang-format off
constexpr AnalogRange foodf_stick{.rest = 0x7f, .min = 0, .max = 0xff, .sensitivity = 100,
                                  .key_delta = 10};

// The order is fixed by the code that reads by number: 0 to 3 are the sticks chosen by
// foodf_analog_w, 4 is the digital word and 5 holds the switches read through the paddle inputs.
constexpr auto foodf_ports = join(
    port(analog(0xff, IPT_AD_STICK_X | ipf_player(1) | IPF_REVERSE, foodf_stick)),
    port(analog(0xff, IPT_AD_STICK_X | ipf_player(2) | IPF_REVERSE, foodf_stick)),
    port(analog(0xff, IPT_AD_STICK_Y | ipf_player(1) | IPF_REVERSE, foodf_stick)),
    port(analog(0xff, IPT_AD_STICK_Y | ipf_player(2) | IPF_REVERSE, foodf_stick)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_COIN3),
         active_low(0x20, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x40, IPT_BUTTON1 | ipf_player(2)), service_mode(0x80),
         active_high(0xff00, IPT_UNUSED)),
    port(dip(0x07, "Bonus Coins", {{0x00, "None", is_default}, {0x05, "1 for every 2"},
                                   {0x02, "1 for every 4"}, {0x01, "1 for every 5"},
                                   {0x06, "2 for every 4"}}),
         dip(0x08, "Coin A", {{0x00, "1 Coin/1 Credit", is_default}, {0x08, "1 Coin/2 Credits"}}),
         dip(0x30, "Coin B", {{0x00, "1 Coin/1 Credit", is_default}, {0x20, "1 Coin/4 Credits"},
                              {0x10, "1 Coin/5 Credits"}, {0x30, "1 Coin/6 Credits"}}),
         dip(0xc0, "Coinage", {{0x80, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                               {0xc0, "1 Coin/2 Credits"}, {0x40, "Free Play"}})));
// clang-format on

// Even bytes from the first of each pair of 8 KB ROMs, odd bytes from the second.
constexpr auto foodf_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_interleaved(0x0000, 0x2000, {"foodf.9c", "foodf.8c"}),
         rom_interleaved(0x4000, 0x2000, {"foodf.9d", "foodf.8d"}),
         rom_interleaved(0x8000, 0x2000, {"foodf.9e", "foodf.8e"}),
         rom_interleaved(0xc000, 0x2000, {"foodf.9f", "foodf.8f"}),
         rom_image(REGION_TYPE_GFX1, "foodf.6lm", 0x2000), rom_region(REGION_TYPE_GFX2, 0x4000),
         rom_series(0, 0x2000, {"foodf.4d", "foodf.4e"}));

constexpr GameRecord games[] = {
    {"foodf", "", "1982", "Food Fight", "Atari", construct_foodf, foodf_ports, foodf_roms,
     ORIENT_ROT0},
};

}  // namespace

extern const GameTable foodf_games{games};

}  // namespace vesk
