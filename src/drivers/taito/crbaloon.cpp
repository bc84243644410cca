// Taito's Crazy Balloon board: a Z80, a background of 32 x 32 one-bit characters, one 32 x 32
// sprite (the player's balloon) whose overlap with drawn background pixels the video reports back
// through an input port, and an SN76477 steered by output port bits.
#include "audio/analog/sn76477.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Output port writes fill this state, the video update draws from it, and the input handler hands
// the result of the drawing back to the program. Each update first brings the cached background up
// to date and copies it to the screen. It then draws the balloon once as a test, compares the
// screen with the cached background to set the collision flag, and draws the balloon again in its
// own colour. The flag holds until the next update, and reading it does not clear it.
struct {
    u8 crbaloon_spritectrl[3]{};  // image and colour, x, y
    u8 crbaloon_port06 = 0;       // bit 0 interrupt enable; bits 1-5 the sound
    u8 crbaloon_port08 = 0;       // bit 0 flip; bit 1 the whole of input port 3
    u8 crbaloon_port0a = 0;
    bool flip = false;
    bool crbaloon_collision = false;
} board;

void crbaloon_machine_start() {
    start_state("crbaloon", board, board.crbaloon_spritectrl, board.crbaloon_port06,
                board.crbaloon_port08, board.crbaloon_port0a, board.flip, board.crbaloon_collision);
}

// Mixer lines A and C are set only here; line B waits for crbaloon_sound_control_w. The enable
// line goes high and then low, so it makes a falling edge whatever level it held before.
void machine_init_crbaloon() {
    SN76477_mixer_a_w(0, false);
    SN76477_mixer_c_w(0, true);
    SN76477_envelope_w(0, 1);
    SN76477_enable_w(0, true);
    SN76477_enable_w(0, false);
}

// --- The board ----------------------------------------------------------------------------------

unsigned pc() { return unsigned(activecpu_get_reg(REG_PREVIOUSPC)); }

// Bits 0-2 of port 2 read 1 and bit 3 reads 0 until the balloon touches the background.
u8 crbaloon_input_r(u32 port) {
    // Only the two low address bits count, so the four inputs repeat through ports 0x00 to 0x0f:
    // port 0x06 reads the same as port 0x02.
    switch (port & 3) {
    case 0: return u8(input_port_read(0));
    case 1: return u8(input_port_read(1));
    case 2:
        // The high four bits keep the coin and start switches, which read 1 when idle. With none
        // pressed the port gives 0xf8 on a collision and 0xf7 without one.
        if (board.crbaloon_collision) return u8((input_port_read(2) & 0xf0) | 0x08);
        // Bit 7 of port 6 picks only the wording of the log line; the value returned is the same
        // either way.
        error_log_printf(
            bit(board.crbaloon_port06, 7) ? "PC %04x: %02x high\n" : "PC %04x: %02x low\n", pc(),
            unsigned(port));
        return u8((input_port_read(2) & 0xf0) | 0x07);
    default:
        if (bit(board.crbaloon_port08, 1)) return u8(input_port_read(3));
        error_log_printf(bit(board.crbaloon_port0a, 0) ? "PC %04x: 03 high\n" : "PC %04x: 03 low\n",
                         pc());
        // With bit 1 of port 8 clear, the upper four switches read 0 whatever their setting.
        return u8(input_port_read(3) & 0x0f);
    }
}

void crbaloon_spritectrl_w(u32 offset, u8 data) {
    wrapped(board.crbaloon_spritectrl, offset) = data;
}

// The cached background holds characters placed for the old flip, so a change needs all of them
// drawn again, not just those rewritten since.
void crbaloon_flipscreen_w(bool on) { vh_set_attribute(&board.flip, on); }

void crbaloon_port08_w(u32, u8 data) {
    board.crbaloon_port08 = data;
    crbaloon_flipscreen_w(bit(data, 0));
}

void crbaloon_port0a_w(u32, u8 data) { board.crbaloon_port0a = data; }

// Bit 0 enables the interrupt; with bit 1 set, bits 3 to 5 set the sound.
void crbaloon_sound_control_w(u32, u8 data) {
    board.crbaloon_port06 = data;
    // This comes before the test of bit 1, so every write sets the interrupt enable, even one that
    // leaves the sound as it was.
    cpu_set_interrupt_enable(0, bit(data, 0));
    if (!bit(data, 1)) return;
    SN76477_enable_w(0, bit(data, 3));
    // The slow oscillator's frequency goes as 1/(R x C), so halving the resistance doubles it.
    SN76477_slf_res_w(0, bit(data, 4) ? 10'000 : 20'000);
    SN76477_mixer_b_w(0, true);  // driven with 1 or 4: any value but 0 sets the pin
    SN76477_envelope_w(0, 1);
}

// --- Video --------------------------------------------------------------------------------------

void crbaloon_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    // Bits 0 to 2 switch off red, green and blue, and bit 3 dims what is left: colour 6 is full
    // red, colour 8 dark grey, colour 15 black. Each character colour has two table entries, so
    // colour 6 fills entries 12 and 13 with 15 and 6.
    for (u32 i = 0; i < 16; ++i) {
        const u8 level = bit(i, 3) ? 0x55 : 0xff;
        palette_set_color(i, bit(i, 0) ? 0 : level, bit(i, 1) ? 0 : level, bit(i, 2) ? 0 : level);
        colortable[2 * i] = 15;
        colortable[2 * i + 1] = u16(i);
    }
}

void crbaloon_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& visible = Machine->visible_area;
    redraw_dirty_characters([&](u32 offset) {
        int column = int(offset % 32);
        int row = int(offset / 32);
        // Unflipped is the mirrored case: offset 130, row 4 and column 2, goes to x 232, y 216.
        // Rows 0 to 3 then fall below the 224 visible lines; when flipped, rows 28 to 31 do.
        if (!board.flip) {
            column = 31 - column;
            row = 31 - row;
        }
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset], colorram[offset] & 15,
                board.flip, board.flip, 8 * column, 8 * row, &visible, DRAW_OPAQUE);
    });
    // The balloon is drawn on the copy only. The cached bitmap must stay free of it, as it is kept
    // between frames and is what the collision test compares with.
    copy_generic_bitmap(bitmap, clip);

    const int y = board.flip ? board.crbaloon_spritectrl[2] : board.crbaloon_spritectrl[2] - 32;
    const u32 image = board.crbaloon_spritectrl[0] & 15;
    // The eight-bit x counter runs on past column 255 to column 0: the part of the balloon past
    // the right edge shows, and collides, at the left.
    const int x = board.crbaloon_spritectrl[1];
    // With x at 240, the balloon's first 16 columns show at 240 to 255 and the rest, from place
    // -16, at 0 to 15. Up to x 224 the second place lies wholly off the screen.
    const int places[] = {x, x - 256};
    // This pass is only for the test. In the balloon's own colour, its pixels would differ from
    // empty background as well and count as a collision.
    for (const int at : places) {
        drawgfx(bitmap, Machine->gfx[1], image, 15, false, false, at, y, &visible, DRAW_PEN, 0);
    }

    // Colour 15 is the background's pen 0 too: only a sprite pixel over a drawn character differs.
    board.crbaloon_collision = false;
    for (const int at : places) {
        for (int sy = std::max(y, visible.min_y); sy <= std::min(y + 31, visible.max_y); ++sy) {
            for (int sx = std::max(at, visible.min_x); sx <= std::min(at + 31, visible.max_x);
                 ++sx) {
                if (bitmap->get_pixel(sx, sy) != generic_bitmap->get_pixel(sx, sy))
                    board.crbaloon_collision = true;
            }
        }
    }

    // The same image at the same places covers every pixel of the test pass. A control byte of
    // 0x53 shows image 3 in colour 5, which is green.
    for (const int at : places) {
        drawgfx(bitmap, Machine->gfx[1], image, board.crbaloon_spritectrl[0] >> 4, false, false, at,
                y, &visible, DRAW_PEN, 0);
    }
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> crbaloon_map[] = {
    {0x0000, 0x2fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x4800, 0x4bff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x5000, 0x53ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
};

// Ports 0x02 to 0x04 read as inputs but write the sprite bytes, so the program cannot read those
// bytes back.
constexpr MapRow<u8> crbaloon_io[] = {
    {0x00, 0x0f, crbaloon_input_r, {}},
    {0x02, 0x04, {},               crbaloon_spritectrl_w},
    {0x06, 0x06, {},               crbaloon_sound_control_w},
    {0x08, 0x08, {},               crbaloon_port08_w},
    {0x0a, 0x0a, {},               crbaloon_port0a_w},
};
// clang-format on

// Rows from the bottom up; a sprite is four strips of 32 rows, its leftmost eight pixels last.
constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 1,
                                          .plane_offset = {0},
                                          .x_offset = steps(0, 8),
                                          .y_offset = steps(56, 8, -8),
                                          .element_increment = 64};

// A strip is 32 bytes and a sprite 128, so 16 sprites fill the 0x800-byte region. The top left
// pixel is at bit 768 + 248 = 1016, in the last byte.
constexpr GraphicsLayout sprite_layout{
    .width = 32,
    .height = 32,
    .total = 16,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(768, 8) + steps(512, 8) + steps(256, 8) + steps(0, 8),
    .y_offset = steps(248, 32, -8),
    .element_increment = 1024};

// Both sets use the same 16 pairs of table entries, so sprite colour 15 matches the characters'
// pen 0, as the collision test needs.
constexpr GraphicsDecodeEntry crbaloon_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
};

constexpr SN76477Interface crbaloon_sn76477{.num = 1,
                                            .mixing_level = {100},
                                            .noise_res = {47e3},
                                            .filter_res = {330e3},
                                            .filter_cap = {470e-12},
                                            .decay_res = {220e3},
                                            .attack_decay_cap = {1e-6},
                                            .attack_res = {4.7e3},
                                            .amplitude_res = {1e6},
                                            .feedback_res = {200e3},
                                            .vco_voltage = {5.0},
                                            .vco_cap = {470e-12},
                                            .vco_res = {330e3},
                                            .pitch_voltage = {5.0},
                                            .slf_res = {20e3},
                                            .slf_cap = {420e-12},
                                            .oneshot_cap = {1e-6},
                                            .oneshot_res = {47e3}};

void construct_crbaloon(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(crbaloon_map)
        .ports(crbaloon_io)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = crbaloon_machine_start;
    md.machine_reset_fn = machine_init_crbaloon;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = crbaloon_graphics;
    mdesc_set_palette(md, 16, 32, crbaloon_palette_init);
    mdesc_set_video(md, video_start_generic, crbaloon_vh_update);

    mdesc_add_sound(md, "sn76477", crbaloon_sn76477);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// What the switches do is not known. Bits 0-3 of port 2 are the collision's.
constexpr auto crbaloon_ports = join(
    port(unknown_switches<0xff>()),
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
         joystick_8way(2, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80})),
    port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_COIN1), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_START2), active_low(0x80, IPT_SERVICE1)),
    port(unknown_switches<0xff>()));

constexpr auto crbaloon_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x3000),
                                    unnamed_image(REGION_TYPE_GFX1, 0x800, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_GFX2, 0x800, REGIONFLAG_DISPOSE));

constexpr GameRecord crbaloon{"crbaloon",
                              "",
                              "1980",
                              "Crazy Balloon (set 1)",
                              "Taito Corporation",
                              construct_crbaloon,
                              crbaloon_ports,
                              crbaloon_roms,
                              ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND};

constexpr GameRecord games[] = {
    crbaloon,
    clone_of(crbaloon, "crbalon2", "Crazy Balloon (set 2)"),
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so the
// word is needed for other files to link to the table.
extern const GameTable crbaloon_games{games};

}  // namespace vesk
