// Midway's 68000 MCR boards (1987-1990): a 68000 whose interrupts come from an MC6840 timer and a
// pulse a little before each vertical blank, MCR-style tiles of four bits with a foreground bit,
// and 32 x 32 sprites in two priority classes, in 64 colours. The sound is one of the MCR boards
// or Williams's CVSD board. Several games turn digital joysticks into the many positions of the
// analog controls the program expects.
#include "devices/mc6840.h"
#include "devices/pia6821.h"
#include "drivers/midway/mcr.h"
#include "drivers/midway/mcr_video.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {
namespace {

// Divided by ten this gives an E clock of 772,380 Hz, so one E period is about 1.29 microseconds.
// The INT1 leads below are counted in that unit.
constexpr int main_clock = 7'723'800;

// What differs from game to game.
struct Mcr68Layout {
    // The default of 272 periods is about 352 microseconds at 772,380 Hz, and the 115 that two
    // games use is about 149.
    int int1_lead = 272;  // periods of the MC6840's E clock
    // Columns taken off both sides of the area sprites may cover. With 16, sprites show in columns
    // 16 to 495 while tiles still fill 0 to 511.
    int sprite_clip = 0;
    // Added to a sprite's column before the test for wrapping, so a shifted sprite wraps by its
    // shifted position.
    int sprite_dx = 0;
    u8 int1_level = 1;
    u8 ptm_level = 2;
    bool int1_through_pia = false;  // Zwackery's INT1 is CA1 of a PIA
};

// State the interrupt, control and sound handlers share. The two irq flags hold what the sources
// ask for, and level holds what the CPU has been given, 0 meaning no line is asserted. Apart from
// the reset, update_interrupts is the place where level changes, which keeps it in step with the
// CPU's lines.
struct {
    u16 control_word = 0;
    bool ptm_irq = false;
    bool int1_irq = false;
    u8 level = 0;
    u8 zwackery_sound_nibble = 0;
} board;

// Run-time copy of the template argument of machine_start_mcr68. The interrupt and video code
// below is shared by the games and reads its settings from here.
Mcr68Layout layout;
// A one-shot pair: the vertical blank arms int1_timer, and int1_on arms int1_off_timer to end the
// pulse one scanline later.
Timer* int1_timer = nullptr;
Timer* int1_off_timer = nullptr;
// The row of the memory map that names one of these attaches it, so the drawing code works
// unchanged although the games place their RAM at different addresses.
MappedRam<u16> tile_ram;
MappedRam<u16> sprite_ram;
MappedRam<u16> palette_ram;

// --- Interrupts ---------------------------------------------------------------------------------

// The MC6840's E clock is the 68000's divided by ten.
double e_clock_period() { return 1.0 / (Machine->mdesc->cpus[0].clock / 10); }

// The MC6840 wins over INT1. Only the line of the level in force is left asserted.
void update_interrupts() {
    const u8 level = board.ptm_irq ? layout.ptm_level : board.int1_irq ? layout.int1_level : 0;
    if (level == board.level) return;
    // The old line is released before the new one is asserted, so two levels are not held at once.
    // Level 0 stands for no interrupt and has no line to touch.
    if (board.level) cpu_set_irq_line(0, board.level, LINE_CLEAR);
    if (level) cpu_set_irq_line(0, level, LINE_ASSERT);
    board.level = level;
}

// Callback handed to mc6840_start. It records the state of the timer's output and leaves the
// choice of level to update_interrupts.
void ptm_irq(int state) {
    board.ptm_irq = state;
    update_interrupts();
}

// Must equal the number under which machine_start_mcr68 configures zwackery_pia2, the PIA whose
// interrupt outputs lead back to zwackery_pia_irq.
constexpr int zwackery_int1_pia = 2;

// Ends the pulse. On the PIA path int1_irq is left alone, because there it follows the PIA's
// interrupt output: a 6821 keeps its interrupt flag after CA1 has gone back, until the program
// reads the port, and clearing the request here would cut it short.
void int1_off(int) {
    if (layout.int1_through_pia) {
        pia6821_set_ca1(zwackery_int1_pia, false);
        return;
    }
    board.int1_irq = false;
    update_interrupts();
}

void int1_on(int) {
    // Armed before the two paths part, so that the pulse ends on both. Without it CA1 would stay
    // high and give no further edge, or int1_irq would stay set.
    timer_arm(int1_off_timer, cpu_scanline_period());
    if (layout.int1_through_pia) {
        pia6821_set_ca1(zwackery_int1_pia, true);
        return;
    }
    board.int1_irq = true;
    update_interrupts();
    error_log_printf("--- (INT1) ---\n");
}

// Counter 0's external clock is the frame; INT1 comes a little before the next one.
void mcr68_vblank_interrupt() {
    // Counter 0 has an external period of 0 in mc6840_start, and its clock is delivered from here,
    // one count a frame, when the chip does not report the counter as active.
    if (!mc6840_timer_active(0)) mc6840_count_external(0, 1);
    error_log_printf("--- VBLANK ---\n");
    // The delay runs from this blank towards the next: 33.33 ms less 0.35 ms with the default
    // lead, so INT1 comes after about 32.98 ms. The 30 here has to agree with the frame rate
    // construct_board sets, or the lead would be measured from the wrong moment.
    timer_arm(int1_timer, 1.0 / 30 - layout.int1_lead * e_clock_period());
}

// Shift tells which half of the data bus the chip sits on, and the other half reads as ones. A
// register value of 0x12 comes back as 0x12ff with Shift 8 and as 0xff12 with Shift 0.
template <int Shift>
u16 ptm_r(u32 offset, u16) {
    const u8 value = mc6840_read(offset);
    return Shift ? u16(value << 8 | 0x00ff) : u16(value | 0xff00);
}

// Bits set in mem_mask are the ones the CPU does not write. With Shift 8, a byte write to the low
// half arrives with mask 0xff00 and is dropped; letting it through would put a byte the program
// never sent into a timer register.
template <int Shift>
void ptm_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 lane = Shift ? 0xff00 : 0x00ff;
    if ((mem_mask & lane) == lane) return;  // that byte is not written
    mc6840_write(offset, u8(data >> Shift));
}

constexpr auto& mcr68_ptm_hi_r = ptm_r<8>;
constexpr auto& mcr68_ptm_hi_w = ptm_w<8>;
constexpr auto& mcr68_ptm_lo_r = ptm_r<0>;
constexpr auto& mcr68_ptm_lo_w = ptm_w<0>;

// --- Video --------------------------------------------------------------------------------------

u16 merged(u16 old, u16 data, u16 mem_mask) { return u16((old & mem_mask) | (data & ~mem_mask)); }

// Spreads three bits over eight by repeating them, so that 0 stays 0 and 7 becomes 252 | 3 = 255.
// The value 5 gives 180 | 2 = 182.
constexpr u8 expand3(u32 v) { return u8(v * 36 | v >> 1); }

void mcr68_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    // The write is merged into the stored word first, because the colour takes bits from both
    // bytes: bit 8 belongs to the field in bits 6 to 8. A byte write thus recomputes the colour
    // from the full word.
    const u16 word = palette_ram[offset] = merged(palette_ram[offset], data, mem_mask);
    palette_set_color(offset & 0x3f, expand3(bits(word, 6, 3)), expand3(word & 7),
                      expand3(bits(word, 3, 3)));
}

// The background is kept drawn; the foreground tiles are drawn again over the sprites of class 0.
McrTileCache<> background_tiles;

// A tile is two words of which the low bytes count. The second byte gives code bits 8 and 9 from
// its bits 0 and 1, flips from bits 2 and 3, an inverted colour from bits 4 and 5, and code bits
// 10 and 11 from bits 6 and 7. Bytes 0x34 and 0x91 give code 0x934, colour 1 ^ 3 = 2 and no flip.
void draw_tile(Bitmap* bitmap, u32 tile, DrawMode mode) {
    const u8 a = u8(tile_ram[tile * 2]);
    const u8 b = u8(tile_ram[tile * 2 + 1]);
    const u32 code = a | u32(b & 3) << 8 | u32(b >> 6) << 10;
    drawgfx(bitmap, Machine->gfx[0], code, bits(b, 4, 2) ^ 3, bit(b, 2), bit(b, 3),
            16 * int(tile % 32), 16 * int(tile / 32), &Machine->visible_area, mode, 0);
}

// The key holds both bytes draw_tile reads from tile RAM. If draw_tile came to use more of the
// words, the key would have to grow with it, or a changed tile could keep its old picture.
u32 tile_key(u32 tile) {
    return u32(u8(tile_ram[tile * 2])) | u32(u8(tile_ram[tile * 2 + 1])) << 8;
}

// Tiles are painted into generic_bitmap and not into the frame, so sprites never spoil the kept
// picture. The opaque copy then covers the visible area and wipes out what an earlier frame left
// there.
void draw_background(Bitmap* bitmap) {
    background_tiles.redraw(
        tile_key, [](u32 tile) { draw_tile(generic_bitmap, tile, DRAW_OPAQUE); }, false);
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// Tiles with bit 7 of their attributes, where the set has fewer than 4096.
void draw_foreground(Bitmap* bitmap) {
    // Bit 7 of the attributes is also bit 11 of the tile code. With a full set of 4096 tiles it
    // merely selects the upper half of the set, so it cannot mark a foreground tile as well.
    if (Machine->gfx[0]->element_count > 4095) return;
    // 32 columns by 30 rows of 16 pixels make the 512 x 480 screen. Tile RAM has room for 1024
    // tiles, and the last 64 are not shown. Testing before the decrement lets the unsigned index
    // run down through 0 and stop.
    for (u32 tile = 32 * 30; tile-- > 0;) {
        if (bit(tile_ram[tile * 2 + 1], 7)) draw_tile(bitmap, tile, DRAW_PEN);
    }
}

bool video_start_mcr68() {
    // The cache must not carry keys over to a new bitmap: a tile whose key still matched would be
    // taken as drawn although the bitmap does not hold it.
    background_tiles.forget();
    return plain_bitmap_video_start();
}

// Draws the sprites whose flag bit 2 equals priority_class. An entry is four words with a useful
// low byte in each: row, flags, code, column.
void mcr68_draw_sprites(Bitmap* bitmap, int priority_class) {
    Rectangle clip = Machine->visible_area;
    clip.min_x += layout.sprite_clip;
    clip.max_x -= layout.sprite_clip;
    // Refilled at the start of both passes, so marks that the class 0 pass leaves in the map have
    // no say over the sprites of class 1.
    bitmap_fill(priority_map, 1, &clip);
    for (u32 entry = sprite_ram.count() / 4; entry-- > 0;) {
        const u8 flags = u8(sprite_ram[entry * 4 + 1]);
        // Flag bit 3 becomes code bit 8, and flag bits 6 and 7 become code bits 9 and 10. A code
        // byte of 0x20 with flags 0x48 gives 0x20 + 0x100 + 0x200 = 0x320.
        const u32 code = u8(sprite_ram[entry * 4 + 2]) | u32(flags & 8) << 5 | u32(flags >> 6) << 9;
        // Code 0 marks an unused entry, and the test is on the full code: a zero code byte with
        // one of the upper code bits set is still drawn.
        if (code == 0 || bit(flags, 2) != priority_class) continue;
        int x = layout.sprite_dx + u8(sprite_ram[entry * 4 + 3]) * 2;
        // Positions have a step of two pixels and rows count upwards. A byte of 1 gives 480, just
        // below the screen, 241 gives the top row, and 255 gives -28, which leaves the last four
        // rows of a sprite in view.
        const int y = 482 - u8(sprite_ram[entry * 4]) * 2;
        const u32 color = ~flags & 3;
        // A sprite past column 496 comes in at the left edge, where the line's 512 columns wrap,
        // and its columns before the wrap still show at the right edge.
        if (x > 496) {
            // At x = 500 this call shows the sprite's first 12 columns at 500 to 511, and the call
            // after the wrap, at -12, shows the other 20 at columns 0 to 19.
            mcr_draw_sprite(bitmap, code, color, bit(flags, 4), bit(flags, 5), x, y, &clip);
            x -= 512;
        }
        mcr_draw_sprite(bitmap, code, color, bit(flags, 4), bit(flags, 5), x, y, &clip);
    }
}

// The order of the four steps is the priority. The background has to come first because its copy
// is opaque, and class 1 comes last to lie above the foreground tiles.
void video_update_mcr68(Bitmap* bitmap, const Rectangle*) {
    draw_background(bitmap);
    mcr68_draw_sprites(bitmap, 0);
    draw_foreground(bitmap);
    mcr68_draw_sprites(bitmap, 1);
}

// --- Controls and sound -------------------------------------------------------------------------

void update_control(u16 data, u16 mem_mask) {
    // A byte write changes its own half and leaves the other as it was, so the game handlers can
    // decode the whole word after a write of either size.
    board.control_word = merged(board.control_word, data, mem_mask);
}

void xenophob_control_w(u32, u16 data, u16 mem_mask) {
    update_control(data, mem_mask);
    const u16 word = board.control_word;
    // The five command bits are rotated by one place: bits 0 to 3 move up to 1 to 4 and bit 4 goes
    // to bit 0. A word of 0x13 sends 6 | 1 = 7.
    sg_command_w(0, u8(((word & 0x0f) << 1) | ((word & 0x10) >> 4)));
}

void blasted_control_w(u32, u16 data, u16 mem_mask) {
    update_control(data, mem_mask);
    sg_command_w(0, u8((board.control_word >> 8) & 0x1f));
}

// Both sound boards receive the same five-bit command from bits 8 to 12. Their replies come back
// separately, through spyhunt2_port0_r and spyhunt2_port1_r.
void spyhunt2_control_w(u32, u16 data, u16 mem_mask) {
    update_control(data, mem_mask);
    const u8 command = u8((board.control_word >> 8) & 0x1f);
    tcs_command_w(0, command);
    sg_command_w(0, command);
}

u16 spyhunt2_port0_r(u32, u16) {
    // Bits 3 and 4 of the last control word pick one of ports 3 to 6, so the program has to write
    // its choice before it reads. A word of 0x0010 gives 3 + 2 = 5, the first wheel.
    const int pedal = 3 + ((board.control_word >> 3) & 3);
    // The parts are joined by OR, which works because port 0 itself reads 0 in bit 5 and in its
    // high byte. A switch defined there would corrupt the reply or the pedal value.
    return u16(input_port_read(0) | (sg_reply_r(0) & 1) << 5 | input_port_read(pedal) << 8);
}

u16 spyhunt2_port1_r(u32, u16) { return u16(input_port_read(1) | (tcs_reply_r(0) & 1) << 7); }

void archrivl_control_w(u32, u16 data, u16 mem_mask) {
    update_control(data, mem_mask);
    // The board's reset is asserted while bit 10 of the control word is 0. The data lines are the
    // ten bits below it and are passed on at each write, in reset or not.
    williams_cvsd_board_reset_w(~board.control_word & 0x400);
    williams_cvsd_board_data_w(board.control_word & 0x3ff);
}

// A 49-way joystick's value from the four directions of a digital one.
constexpr u8 joystick_49way(u8 four_bits) {
    // Bits 0 and 1 set the high nibble, bits 2 and 3 the low one, and a centred stick gives 0.
    // When opposite directions are held the lower bit wins, so the two codes never mix. Bits 0 and
    // 3 together give 0x40 | 9 = 0x49.
    u8 v = bit(four_bits, 0) ? 0x40 : bit(four_bits, 1) ? 0x90 : 0;
    v |= bit(four_bits, 2) ? 4 : bit(four_bits, 3) ? 9 : 0;
    return v;
}

// Player 1's stick is the low nibble of port 3 and goes to the low byte, player 2's is the high
// nibble and goes to the high byte. A port value of 0x81 reads as 0x0940.
u16 archrivl_port1_r(u32, u16) {
    const u8 sticks = input_port_read(3);
    return u16(joystick_49way(sticks & 0x0f) | joystick_49way(sticks >> 4) << 8);
}

// Port holds one player's buttons for the low byte, and Shift picks that player's nibble of the
// shared stick port 3. The map uses <1, 0> for player 1 and <2, 4> for player 2.
template <int Port, int Shift>
u16 pigskin_port_r(u32, u16) {
    const u8 stick = (input_port_read(3) >> Shift) & 0x0f;
    return u16(input_port_read(Port) | joystick_49way(stick) << 8);
}

// Bits 2 to 5 of the two trackball counters land in bits 8 to 11 and 12 to 15. The two lowest bits
// are dropped, so the program sees one step for four counts: a count of 0x14 on port 3 gives
// 0x0500.
u16 trisport_port1_r(u32, u16) {
    return u16(input_port_read(1) | (input_port_read(3) & 0x3c) << 6 |
               (input_port_read(4) & 0x3c) << 10);
}

// --- Zwackery: 1-bit tiles coloured from a ROM in blocks of 4 x 4, and three PIAs -------------

MappedRam<u16> zwackery_tile_ram;
MappedRam<u16> zwackery_palette_ram;
MappedRam<u16> zwackery_sprite_ram;

// The board holds the 68000 in wait states while it reads the timer.
u16 zwackery_ptm_r(u32 offset, u16 mem_mask) {
    activecpu_adjust_icount(-14);
    return mcr68_ptm_hi_r(offset, mem_mask);
}

void zwackery_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = zwackery_palette_ram[offset] =
        merged(zwackery_palette_ram[offset], data, mem_mask);
    // The RAM holds colours inverted: 0x7fff is black and 0 is full white. Five bits are widened
    // to eight by repeating the top ones, so 31 gives 255 and 16 gives 132.
    const u16 inverted = ~word;
    const auto gun = [](u32 v) { return u8(v << 3 | v >> 2); };
    palette_set_color(offset & 0xfff, gun(bits(inverted, 10, 5)), gun(inverted & 0x1f),
                      gun(bits(inverted, 5, 5)));
}

void zwackery_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = merged(zwackery_sprite_ram[offset], data, mem_mask);
    // The high byte is stored as ones whatever the program writes. As reads come straight from
    // this RAM, they show 0xff there too, and the drawing code uses the low bytes alone.
    zwackery_sprite_ram[offset] = u16(0xff00 | (word & 0xff));
}

void zwackery_pia2_porta_w(u32 offset, u8 data) {
    if (!bit(data, 7)) watchdog_kick_w(offset, data);
}

// Port A only latches the nibble; nothing goes to the sound board until CA2 calls
// zwackery_pia3_ca2_w. The program therefore has to write the nibble before it moves CA2.
void zwackery_pia3_porta_w(u32, u8 data) { board.zwackery_sound_nibble = (data >> 4) & 0x0f; }

void zwackery_pia3_ca2_w(u32, u8 state) {
    // The level of CA2 is itself bit 4 of the command. After 0x70 on port A, CA2 going high sends
    // 0x17 and CA2 going low sends 0x07.
    csd_command_w(0, u8((state ? 0x10 : 0) | board.zwackery_sound_nibble));
}

u8 zwackery_pia3_portb_r(u32) {
    // Bits 3 to 7 of port 5 move to bits 1 to 5, which port 2 leaves at 0 for them. A value of
    // 0x88 on port 5 adds 0x22.
    return u8(input_port_read(2) | ((input_port_read(5) >> 2) & 0x3e));
}

// Completes the INT1 path of this board: the timer raises CA1, the PIA decides by its control
// register whether to interrupt, and its answer arrives here as int1_irq, to be weighed against
// the MC6840 as usual.
void zwackery_pia_irq(int state) {
    board.int1_irq = state;
    update_interrupts();
}

constexpr Pia6821Interface zwackery_pia2{.in_b = in_port_0_r,
                                         .out_a = zwackery_pia2_porta_w,
                                         .irq_a = zwackery_pia_irq,
                                         .irq_b = zwackery_pia_irq};
constexpr Pia6821Interface zwackery_pia3{.in_a = in_port_1_r,
                                         .in_b = zwackery_pia3_portb_r,
                                         .out_a = zwackery_pia3_porta_w,
                                         .out_ca2 = zwackery_pia3_ca2_w};
constexpr Pia6821Interface zwackery_pia4{.in_a = in_port_3_r, .in_b = in_port_4_r};

// Each tile takes two colours a block of 4 x 4 from the colour ROM: one for its clear pixels and
// one for its set ones. The foreground copy keeps only the colours with bit 7 set.
void recolor_tile(GraphicsElement* background, GraphicsElement* foreground, u32 tile,
                  std::span<const u8> colors) {
    const std::span<u8> back = background->pixels_of(tile);
    const std::span<u8> front = foreground->pixels_of(tile);
    if (back.empty() || front.empty()) return;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A tile owns 32 bytes of the ROM, 16 blocks with two colours each. For tile 3, row 5,
            // column 9 this is 96 + 8 + 4 = 108, so the clear colour is byte 108 and the set
            // colour byte 109.
            const size_t block = size_t(tile) * 32 + size_t(y / 4) * 8 + size_t(x / 4) * 2;
            const u8 clear = wrapped(colors, u32(block));
            const u8 set = wrapped(colors, u32(block + 1));
            // When the graphics are stored with their axes swapped, x selects the stored row,
            // while the colour block above still follows the tile's own x and y.
            const size_t at = background->swapped()
                                  ? size_t(x) * background->row_stride + size_t(y)
                                  : size_t(y) * background->row_stride + size_t(x);
            if (at >= back.size() || at >= front.size()) continue;
            // The bit is read before the pixel is overwritten with its colour, and the foreground
            // copy is filled from the same bit. The pass replaces its own input, so it can run
            // just once on freshly decoded tiles.
            const bool on = back[at] != 0;
            back[at] = on ? set : clear;
            // Pen 0 is what DRAW_PEN leaves transparent. With a set colour of 0x85 and a clear
            // colour of 0x12, the foreground gets 0x85 on set pixels and holes elsewhere.
            front[at] = on ? (bit(set, 7) ? set : 0) : (bit(clear, 7) ? clear : 0);
        }
    }
}

// The background is kept drawn, as the other 68000 boards keep theirs.
McrTileCache<> zwackery_background;

bool video_start_zwackery() {
    const std::span<const u8> colors = region_bytes(REGION_TYPE_GFX3);
    GraphicsElement* const background = Machine->gfx[0];
    GraphicsElement* const foreground = Machine->gfx[2];
    // Without the colour ROM or either tile set the recolouring is left out, and the tiles keep
    // their two decoded pen values.
    if (!colors.empty() && background && foreground) {
        for (u32 tile = 0; tile < background->element_count; ++tile) {
            recolor_tile(background, foreground, tile, colors);
        }
    }
    zwackery_background.forget();
    return plain_bitmap_video_start();
}

// One word describes a tile: the code in bits 0 to 9, flips in 11 and 12, the colour in 13 to 15.
// A word of 0x2805 is tile 5 in colour 1, flipped in x. The foreground differs in using the set
// with holes and the transparent mode.
void draw_zwackery_tile(Bitmap* bitmap, u32 tile, bool foreground) {
    const u16 word = zwackery_tile_ram[tile];
    drawgfx(bitmap, Machine->gfx[foreground ? 2 : 0], word & 0x3ff, bits(word, 13, 3),
            bit(word, 11), bit(word, 12), 16 * int(tile % 32), 16 * int(tile / 32),
            &Machine->visible_area, foreground ? DRAW_PEN : DRAW_OPAQUE, 0);
}

void draw_zwackery_background(Bitmap* bitmap) {
    // The whole word serves as the key, since code, flips and colour all come from it.
    zwackery_background.redraw([](u32 tile) { return u32(zwackery_tile_ram[tile]); },
                               [](u32 tile) { draw_zwackery_tile(generic_bitmap, tile, false); },
                               false);
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// Tiles of colour 0 have no foreground.
void draw_zwackery_foreground(Bitmap* bitmap) {
    for (u32 tile = 32 * 30; tile-- > 0;) {
        if (bits(zwackery_tile_ram[tile], 13, 3) != 0) draw_zwackery_tile(bitmap, tile, true);
    }
}

// Colour 7 goes over the foreground tiles, the others under them.
void draw_zwackery_sprites(Bitmap* bitmap, bool colour_7) {
    bitmap_fill(priority_map, 1, &Machine->visible_area);
    for (u32 entry = zwackery_sprite_ram.count() / 4; entry-- > 0;) {
        const u8 flags = u8(zwackery_sprite_ram[entry * 4 + 1]);
        const u32 code = u8(zwackery_sprite_ram[entry * 4 + 2]);
        if (code == 0) continue;
        // Flag bits 2 to 5, inverted, are the low four bits of the colour, and flag bit 1 is bit 4
        // as it stands. Flags of 0x20 give an inverted nibble of 7 and so a sprite above the
        // foreground.
        const u32 color = ((~flags >> 2) & 0x0f) | (flags & 2) << 3;
        if ((color == 7) != colour_7) continue;
        int x = 462 - u8(zwackery_sprite_ram[entry * 4 + 3]) * 2;
        // Columns count from right to left. A byte of 247 gives -32, wholly off the left edge, and
        // comes back at 480; 246 gives -30 and stays, with two columns in view.
        if (x + 32 <= 0) x += 512;
        const int y = 482 - u8(zwackery_sprite_ram[entry * 4]) * 2;
        // The sense of this bit is reversed: a clear bit 6 flips the sprite, whereas bit 7 flips
        // in y when set.
        const bool flip_x = !bit(flags, 6);
        const bool flip_y = bit(flags, 7);
        mcr_draw_sprite(bitmap, code, color, flip_x, flip_y, x, y, &Machine->visible_area);
    }
}

void video_update_zwackery(Bitmap* bitmap, const Rectangle*) {
    draw_zwackery_background(bitmap);
    draw_zwackery_sprites(bitmap, false);
    draw_zwackery_foreground(bitmap);
    draw_zwackery_sprites(bitmap, true);
}

// The eight planes read the same bit, so a pixel decodes to 0 or 255, which recolor_tile needs to
// tell clear from set. Rows alternate between the two halves of the region, and a tile takes 16
// bytes from each: 0x8000 bytes make 1024 tiles, the reach of a ten-bit code.
constexpr GraphicsLayout zwackery_tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 8,
    .plane_offset = {0, 0, 0, 0, 0, 0, 0, 0},
    .x_offset = BitOffsets{3, 2, 1, 0}.repeated(4, 8),
    .y_offset =
        (BitOffsets{4, REGION_FRACTION(1, 2) + 4, 0, REGION_FRACTION(1, 2)}).repeated(4, 32),
    .element_increment = 128};

// The tiles are decoded twice so that recolor_tile has two separate sets to fill, the opaque one
// at index 0 and the one with holes at index 2. Tile colours reach 7, and eight colours of 256
// pens end just below the sprites' first pen, 2048.
constexpr GraphicsDecodeEntry zwackery_graphics[] = {
    {REGION_TYPE_GFX1, 0, &zwackery_tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &mcr_sprite_layout, 2048, 32},
    {REGION_TYPE_GFX1, 0, &zwackery_tile_layout, 0, 16},
};

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> mcr68_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x060000, 0x063fff, HANDLER_RAM,       HANDLER_RAM},
    {0x070000, 0x070fff, HANDLER_RAM,       {HANDLER_RAM, &tile_ram}},
    {0x071000, 0x071fff, HANDLER_RAM,       HANDLER_RAM},
    {0x080000, 0x080fff, HANDLER_RAM,       {HANDLER_RAM, &sprite_ram}},
    {0x090000, 0x09007f, {},                {mcr68_paletteram_w, &palette_ram}},
    {0x0a0000, 0x0a000f, mcr68_ptm_hi_r,    mcr68_ptm_hi_w},
    {0x0b0000, 0x0bffff, {},                watchdog_kick16_w},
    {0x0d0000, 0x0dffff, in_port_0_word_r,  {}},
    {0x0e0000, 0x0effff, in_port_1_word_r,  {}},
    {0x0f0000, 0x0fffff, in_port_2_word_r,  {}},
};

// The base map has no row at 0x0c0000; the games built on it supply their own control handler
// there.
constexpr auto xenophob_map = amend_map(mcr68_map, {{0x0c0000, 0x0cffff, {}, xenophob_control_w}});

constexpr auto spyhunt2_map = amend_map(mcr68_map, {
    {0x0c0000, 0x0cffff, {},               spyhunt2_control_w},
    {0x0d0000, 0x0dffff, spyhunt2_port0_r, {}},
    {0x0e0000, 0x0effff, spyhunt2_port1_r, {}},
});

// The MC6840 on the low byte.
constexpr auto blasted_map = amend_map(mcr68_map, {
    {0x0a0000, 0x0a000f, mcr68_ptm_lo_r, mcr68_ptm_lo_w},
    {0x0c0000, 0x0cffff, {},             blasted_control_w},
});

constexpr auto archrivl_map = amend_map(mcr68_map, {
    {0x0a0000, 0x0a000f, mcr68_ptm_lo_r,   mcr68_ptm_lo_w},
    {0x0c0000, 0x0cffff, {},               archrivl_control_w},
    {0x0e0000, 0x0effff, archrivl_port1_r, {}},
});

// Sprite RAM is 0x800 bytes here, room for 256 entries, half of what the base map gives. The
// sprite loop takes its length from the RAM and adapts.
constexpr MapRow<u16> pigskin_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x080000, 0x08ffff, pigskin_port_r<1, 0>,  {}},
    {0x0a0000, 0x0affff, pigskin_port_r<2, 4>,  {}},
    {0x0c0000, 0x0c007f, {},                    {mcr68_paletteram_w, &palette_ram}},
    {0x0e0000, 0x0effff, {},                    watchdog_kick16_w},
    {0x100000, 0x100fff, HANDLER_RAM,           {HANDLER_RAM, &tile_ram}},
    {0x140000, 0x143fff, HANDLER_RAM,           HANDLER_RAM},
    {0x160000, 0x1607ff, HANDLER_RAM,           {HANDLER_RAM, &sprite_ram}},
    {0x180000, 0x18000f, mcr68_ptm_hi_r,        mcr68_ptm_hi_w},
    {0x1a0000, 0x1affff, {},                    archrivl_control_w},
    {0x1e0000, 0x1effff, in_port_0_word_r,      {}},
};

constexpr MapRow<u16> trisport_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x08ffff, trisport_port1_r, {}},
    {0x0a0000, 0x0affff, in_port_2_word_r, {}},
    {0x100000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x120000, 0x12007f, {},               {mcr68_paletteram_w, &palette_ram}},
    {0x140000, 0x1407ff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x160000, 0x160fff, HANDLER_RAM,      {HANDLER_RAM, &tile_ram}},
    {0x180000, 0x18000f, mcr68_ptm_hi_r,   mcr68_ptm_hi_w},
    {0x1a0000, 0x1affff, {},               archrivl_control_w},
    {0x1c0000, 0x1cffff, {},               watchdog_kick16_w},
    {0x1e0000, 0x1effff, in_port_0_word_r, {}},
};

// PIA 2 answers on the high byte of the bus and PIAs 3 and 4 on the low byte. There is no watchdog
// row, because the watchdog is kicked through port A of PIA 2.
constexpr MapRow<u16> zwackery_map[] = {
    {0x000000, 0x037fff, HANDLER_ROM,         HANDLER_ROM},
    {0x080000, 0x080fff, HANDLER_RAM,         HANDLER_RAM},
    {0x084000, 0x084fff, HANDLER_RAM,         HANDLER_RAM},
    {0x100000, 0x10000f, zwackery_ptm_r,      mcr68_ptm_hi_w},
    {0x104000, 0x104007, pia6821_msb_r<2>,    pia6821_msb_w<2>},
    {0x108000, 0x108007, pia6821_lsb_r<3>,    pia6821_lsb_w<3>},
    {0x10c000, 0x10c007, pia6821_lsb_r<4>,    pia6821_lsb_w<4>},
    {0x800000, 0x800fff, HANDLER_RAM,         {HANDLER_RAM, &zwackery_tile_ram}},
    {0x802000, 0x803fff, HANDLER_RAM,         {zwackery_paletteram_w, &zwackery_palette_ram}},
    {0xc00000, 0xc00fff, HANDLER_RAM,         {zwackery_spriteram_w, &zwackery_sprite_ram}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

template <Mcr68Layout Layout, bool Williams>
void machine_start_mcr68() {
    start_state("mcr68", board, board.control_word, board.ptm_irq, board.int1_irq, board.level);
    // Copied before the timers and PIAs are set up, since their callbacks read layout.
    layout = Layout;
    mc6840_start({.internal_period = e_clock_period(),
                  .external_period = {0, 1e6, 1.0 / 15360},
                  .irq = ptm_irq});
    int1_timer = board_timer("mcr68", "int1", int1_on);
    int1_off_timer = board_timer("mcr68", "int1_off", int1_off);
    mcr_sound_board_start(Williams);
    if (Layout.int1_through_pia) {
        // These numbers are the ones the PIA handlers in zwackery_map carry as template arguments,
        // and the two have to change together.
        pia6821_configure(2, PIA_STANDARD_ORDERING, zwackery_pia2);
        pia6821_configure(3, PIA_STANDARD_ORDERING, zwackery_pia3);
        pia6821_configure(4, PIA_STANDARD_ORDERING, zwackery_pia4);
    }
}

void machine_init_mcr68() {
    // The timer is reset before the flags are cleared, so a call of ptm_irq during its reset
    // cannot leave a request behind.
    mc6840_reset();
    board.ptm_irq = board.int1_irq = false;
    board.level = 0;
    mcr.flip_state = 0;
    mcr_sound_board_reset();
}

// Sets up what the boards share. The game constructors call it first and then add their sound
// board or replace single settings; called later, it would overwrite their changes.
template <const auto& Map, Mcr68Layout Layout = Mcr68Layout{}, bool Williams = false>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(Map)
        .vblank_irq(mcr68_vblank_interrupt);
    md.machine_start_fn = machine_start_mcr68<Layout, Williams>;
    md.machine_reset_fn = machine_init_mcr68;
    mdesc_set_timing(md, 30, 2500);
    mdesc_set_screen(md, 512, 480, {0, 511, 0, 479});
    md.gfx_decode_list = mcr_graphics;
    mdesc_set_palette(md, 64);
    mdesc_set_video(md, video_start_mcr68, video_update_mcr68);
}

void construct_xenophob(MachineDescription& md) {
    construct_board<xenophob_map>(md);
    mcr_sg_add(md);
}

void construct_blasted(MachineDescription& md) {
    construct_board<blasted_map>(md);
    mcr_sg_add(md);
}

void construct_spyhunt2(MachineDescription& md) {
    construct_board<spyhunt2_map, Mcr68Layout{.sprite_dx = -6}>(md);
    mcr_tcs_sg_add(md);
}

void construct_zwackery(MachineDescription& md) {
    constexpr Mcr68Layout zwackery{.int1_level = 5, .ptm_level = 6, .int1_through_pia = true};
    construct_board<zwackery_map, zwackery>(md);
    // e_clock_period reads this field when the machine starts, so the timer follows the changed
    // clock: its E clock becomes 765,240 Hz.
    mdesc_find_cpu(md, "main")->clock = 7'652'400;
    md.gfx_decode_list = zwackery_graphics;
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, video_start_zwackery, video_update_zwackery);
    mcr_csd_add(md);
}

template <const auto& Map, Mcr68Layout Layout>
void construct_williams(MachineDescription& md) {
    construct_board<Map, Layout, true>(md);
    williams_cvsd_board_add(md);
}

// The Williams board's banks are laid out from its ROMs once, after loading.
struct BankCopy {
    // Byte offsets into the sound CPU's region, both counted from its start.
    u32 from;
    u32 to;
    u32 length;
};

template <size_t N>
void copy_banks(const BankCopy (&copies)[N]) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
    for (const BankCopy& copy : copies) {
        // A copy that would run past the region is skipped, so a missing or short region leaves
        // the rest untouched. Source and destination must not overlap, as std::copy_n runs
        // forwards.
        if (copy.from + copy.length > rom.size() || copy.to + copy.length > rom.size()) continue;
        std::copy_n(rom.begin() + copy.from, copy.length, rom.begin() + copy.to);
    }
}

void init_archrivl() {
    // The order matters. A bank's ROM fills 0x8000 bytes, so it is first repeated to make a full
    // 0x10000, and that block is then copied to the next one. The other way round, the second copy
    // would take an unfilled upper half.
    constexpr BankCopy copies[] = {{0x10000, 0x18000, 0x8000}, {0x10000, 0x20000, 0x10000},
                                   {0x30000, 0x38000, 0x8000}, {0x30000, 0x40000, 0x10000},
                                   {0x50000, 0x58000, 0x8000}, {0x50000, 0x60000, 0x10000}};
    copy_banks(copies);
}

void init_trisport() {
    // The first two banks have ROMs of 0x10000 bytes and are copied whole; the third has 0x8000
    // and is doubled first.
    constexpr BankCopy copies[] = {{0x10000, 0x20000, 0x10000},
                                   {0x30000, 0x40000, 0x10000},
                                   {0x50000, 0x58000, 0x8000},
                                   {0x50000, 0x60000, 0x10000}};
    copy_banks(copies);
}

void init_pigskin() {
    constexpr BankCopy copies[] = {
        {0x10000, 0x20000, 0x10000}, {0x30000, 0x40000, 0x10000}, {0x50000, 0x60000, 0x10000}};
    copy_banks(copies);
}

// --- Inputs -------------------------------------------------------------------------------------

// The switches of these games are not known bit by bit. Bits that a handler fills in from another
// port or from a sound board read 0 in the port itself.
template <u16 Unknown = 0xff60>
constexpr auto mcr68_coin_port = port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
                                      active_low(0x0004, IPT_START1),
                                      active_low(0x0008, IPT_START2), active_low(0x0010, IPT_TILT),
                                      service_mode(0x0080), unknown_switches<Unknown>());

constexpr auto mcr68_player_port =
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
         buttons(1, {0x10, 0x20, 0x40, 0x80}), unknown_switches<0xff00>());

constexpr auto mcr68_switch_port = port(unknown_switches<0xffff>());

// The order in a join is the port number that input_port_read takes, so inserting a port shifts
// the numbers the handlers use.
constexpr auto mcr68_ports = join(mcr68_coin_port<>, mcr68_player_port, mcr68_switch_port);

// The buttons of a player whose stick another port holds; the high byte is the handler's.
constexpr auto mcr68_buttons_port(int player) {
    return port(unknown_switches<0x0f>(), buttons(player, {0x10, 0x20, 0x40, 0x80}));
}

// Two digital sticks, active high, that the handlers make 49-way.
constexpr auto mcr68_sticks_port =
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::high),
         joystick_8way(2, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}, Active::high));

constexpr auto mcr68_analog_port(u32 type, int player) {
    // A trackball has no end stops and gets a maximum of 0 instead of 0xff. A paddle rests in the
    // middle at 0x80, a pedal at 0.
    const bool endless = type == IPT_TRACK_X || type == IPT_TRACK_Y;
    return port(analog(0xff, type | ipf_player(player),
                       {.rest = u16(type == IPT_PADDLE ? 0x80 : 0),
                        .max = u16(endless ? 0 : 0xff),
                        .sensitivity = 50,
                        .key_delta = 10}));
}

// Spy Hunter 2: a sound board's reply in bit 5 of port 0 and in bit 7 of port 1, and one of the
// pedals and wheels of ports 3 to 6 in port 0's high byte.
constexpr auto spyhunt2_ports =
    join(mcr68_coin_port<0x0040>,
         port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              buttons(1, {0x10, 0x20, 0x40}), unknown_switches<0xff00>()),
         mcr68_switch_port, mcr68_analog_port(IPT_PEDAL, 1), mcr68_analog_port(IPT_PEDAL, 2),
         mcr68_analog_port(IPT_PADDLE, 1), mcr68_analog_port(IPT_PADDLE, 2));

// Arch Rivals reads no port 1: its sticks are on port 3, and its buttons take port 0's high byte.
constexpr auto archrivl_ports = join(
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x0004, IPT_START1), active_low(0x0008, IPT_START2),
         active_low(0x0010, IPT_TILT), service_mode(0x0080), unknown_switches<0x0060>(),
         buttons(1, {0x0100, 0x0200}), buttons(2, {0x1000, 0x2000}), unknown_switches<0xcc00>()),
    port(), mcr68_switch_port, mcr68_sticks_port);

constexpr auto pigskin_ports =
    join(mcr68_coin_port<>, mcr68_buttons_port(1), mcr68_buttons_port(2), mcr68_sticks_port);

// Tri-Sports: the trackball on ports 3 and 4, its counts shown in port 1's high byte.
constexpr auto trisport_ports =
    join(mcr68_coin_port<>, mcr68_buttons_port(1), mcr68_switch_port,
         mcr68_analog_port(IPT_TRACK_X, 1), mcr68_analog_port(IPT_TRACK_Y, 1));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program = join(rom_region(REGION_TYPE_CPU1, 0x40000),
                              rom_interleaved(0, 0x20000,
                                              {unknown_file_name(REGION_TYPE_CPU1, 1),
                                               unknown_file_name(REGION_TYPE_CPU1, 2)}));

constexpr auto tiles_and_sprites =
    join(unnamed_image(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE | REGIONFLAG_INVERT),
         unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE));

// For games whose sound board is the first extra CPU. Spy Hunter 2 has another board on CPU2 and
// so loads the same layout into CPU3.
constexpr auto sg_program = join(rom_region(REGION_TYPE_CPU2, 0x40000),
                                 rom_interleaved(0, 0x20000,
                                                 {unknown_file_name(REGION_TYPE_CPU2, 1),
                                                  unknown_file_name(REGION_TYPE_CPU2, 2)}));

constexpr auto xenophob_roms = join(program, sg_program, tiles_and_sprites);

constexpr auto spyhunt2_roms = join(program, rom_region(REGION_TYPE_CPU2, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU2), 0x8000, 0x8000),
                                    rom_region(REGION_TYPE_CPU3, 0x40000),
                                    rom_interleaved(0, 0x20000,
                                                    {unknown_file_name(REGION_TYPE_CPU3, 1),
                                                     unknown_file_name(REGION_TYPE_CPU3, 2)}),
                                    tiles_and_sprites);

// Three banks of the Williams board, each laid out by the game's init.
template <u32 FirstTwo, u32 Third>
constexpr auto williams_roms = join(program, rom_region(REGION_TYPE_CPU2, 0x70000),
                                    unnamed_series<1>(REGION_TYPE_CPU2, 0x10000, FirstTwo, 1),
                                    unnamed_series<1>(REGION_TYPE_CPU2, 0x30000, FirstTwo, 2),
                                    unnamed_series<1>(REGION_TYPE_CPU2, 0x50000, Third, 3),
                                    tiles_and_sprites);

// Sizes follow the code above: two program halves of 0x1c000 end at 0x37fff like the ROM row of
// the map, and the colour ROM's 0x8000 bytes are 32 for each of 1024 tiles.
constexpr auto zwackery_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000),
         rom_interleaved(
             0, 0x1c000,
             {unknown_file_name(REGION_TYPE_CPU1, 1), unknown_file_name(REGION_TYPE_CPU1, 2)}),
         rom_region(REGION_TYPE_CPU2, 0x20000),
         rom_interleaved(
             0, 0x4000,
             {unknown_file_name(REGION_TYPE_CPU2, 1), unknown_file_name(REGION_TYPE_CPU2, 2)}),
         unnamed_image(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE | REGIONFLAG_INVERT),
         unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX3, 0x8000),
         rom_interleaved(
             0, 0x4000,
             {unknown_file_name(REGION_TYPE_GFX3, 1), unknown_file_name(REGION_TYPE_GFX3, 2)}));

// Port 2's bits 1-5 are port 5's bits 3-7, which the PIA shows there.
constexpr auto zwackery_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
              active_low(0x10, IPT_TILT), service_mode(0x80), unknown_switches<0x60>()),
         port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              buttons(1, {0x10, 0x20, 0x40, 0x80})),
         port(unknown_switches<0xc1>()), port(unknown_switches<0xff>()),
         port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// --- Games --------------------------------------------------------------------------------------

constexpr auto bally_midway = "Bally Midway";

// Defined apart from the table because clone_of builds the other revision from this record, as it
// does with archrivl.
constexpr GameRecord spyhunt2{"spyhunt2",     "",
                              "1987",         "Spy Hunter 2 (rev 2)",
                              bally_midway,   construct_spyhunt2,
                              spyhunt2_ports, spyhunt2_roms,
                              ORIENT_ROT0};
constexpr GameRecord archrivl{
    "archrivl",     "",
    "1989",         "Arch Rivals (rev 4.0)",
    bally_midway,   construct_williams<archrivl_map, Mcr68Layout{.sprite_clip = 16}>,
    archrivl_ports, williams_roms<0x8000, 0x8000>,
    ORIENT_ROT0,    init_archrivl};

// clang-format off
constexpr GameRecord games[] = {
    {"zwackery", "", "1984", "Zwackery", bally_midway,
     construct_zwackery, zwackery_ports, zwackery_roms, ORIENT_ROT0},
    {"xenophob", "", "1987", "Xenophobe", bally_midway,
     construct_xenophob, mcr68_ports, xenophob_roms, ORIENT_ROT0},
    spyhunt2,
    clone_of(spyhunt2, "spyhnt2a", "Spy Hunter 2 (rev 1)"),
    {"blasted", "", "1988", "Blasted", bally_midway,
     construct_blasted, mcr68_ports, xenophob_roms, ORIENT_ROT0},
    archrivl,
    clone_of(archrivl, "archriv2", "Arch Rivals (rev 2.0)"),
    {"trisport", "", "1989", "Tri-Sports", bally_midway,
     construct_williams<trisport_map, Mcr68Layout{.int1_lead = 115}>, trisport_ports,
     williams_roms<0x10000, 0x8000>, ORIENT_ROT270, init_trisport},
    {"pigskin", "", "1990", "Pigskin 621AD", "Midway",
     construct_williams<pigskin_map, Mcr68Layout{.int1_lead = 115, .sprite_clip = 16}>,
     pigskin_ports, williams_roms<0x10000, 0x10000>, ORIENT_ROT0, init_pigskin},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default, and extern is what lets other
// sources refer to this table.
extern const GameTable mcr68_games{games};

}  // namespace vesk
