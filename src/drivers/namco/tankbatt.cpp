// Tank Battalion: a 6502 with a 32 x 32 character screen, eight square bullets and sampled
// sounds. A coin raises the maskable interrupt; the frame's NMI is one that the game can switch
// off.
#include "audio/pcm/samples.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The handlers for writes to 0x0c0a and 0x0c0f set these flags, and tankbatt_vblank_irq and the
// sound handlers read them. Both start off, so until the program writes there a frame raises no
// NMI and no sound starts.
struct {
    bool nmi_enabled = false;
    bool sound_enabled = false;
} board;

MappedRam<u8> bullets;  // two bytes each: the row, then the column

// Both flags go into the saved state, so a reloaded game goes on with its NMI and sounds as they
// were.
void machine_start_tankbatt() {
    start_state("tankbatt", board, board.nmi_enabled, board.sound_enabled);
}

// Each switch reads alone, in bit 7.
template <int Port>
u8 tankbatt_bit_r(u32 offset) {
    // The offset counts from the start of the map row. A read of 0x0c0b is offset 3 of its row and
    // gives 0x80 or 0x00 for bit 3 of port 1. In bit 7 the value lands in the 6502's sign flag, so
    // a plain load followed by a branch tests it.
    return u8(bit(input_port_read(Port), offset & 7) << 7);
}

void clear_interrupts() {
    cpu_set_irq_line(0, 0, LINE_CLEAR);
    cpu_set_irq_line(0, NMI_LINE, LINE_CLEAR);
}

// The sense is inverted: 0 turns on both the NMI and the sounds, and any other value turns both
// off. Turning off also drops requests already raised and stops channel 2, whose engine sample
// loops and would otherwise play on. Shots and explosions play once and are left to finish.
void tankbatt_irq_enable_w(u32, u8 data) {
    board.nmi_enabled = board.sound_enabled = data == 0;
    if (data == 0) return;
    clear_interrupts();
    sample_stop(2);
}

// Here nonzero means on, the opposite of tankbatt_irq_enable_w, and sound_enabled is left alone,
// so the NMI can run with the sounds off. Old requests are dropped when the NMI is turned on, not
// when it is turned off.
void tankbatt_demo_irq_w(u32, u8 data) {
    board.nmi_enabled = data != 0;
    if (data != 0) clear_interrupts();
}

// The write itself is the trigger; its data is ignored.
void tankbatt_fire_w(u32, u8) {
    if (board.sound_enabled) sample_start(0, 0, false);
}

void tankbatt_explosion_w(u32, u8) {
    if (board.sound_enabled) sample_start(1, 3, false);
}

// Nonzero picks sample 2 and zero picks sample 1, so with the sounds on a write changes the
// engine's note and never silences it. Silence comes from a write while the sounds are off, or
// from tankbatt_irq_enable_w.
void tankbatt_engine_w(u32, u8 data) {
    if (board.sound_enabled) {
        sample_start(2, data != 0 ? 2 : 1, true);
    } else {
        sample_stop(2);
    }
}

void tankbatt_lamps_w(u32 offset, u8 data) { board_led_set(int(offset), bit(data, 0)); }

// Both coin bits low: a coin is on its way in.
void tankbatt_vblank_irq() {
    // The coin input drives both bits of 0x60, active low, so zero means a coin. It goes first: in
    // such a frame the NMI is not pulsed even if it is enabled. The maskable line is held until
    // the CPU takes it, while the NMI needs just an edge.
    if ((input_port_read(0) & 0x60) == 0) {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (board.nmi_enabled) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// The program's last 2 KB answer at the top of the space too, where the 6502 finds its vectors.
u8 tankbatt_vectors_r(u32 offset) {
    // The reset vector at 0xfffc is offset 0x7fc, so it is read from 0x7ffc of the region.
    return region_base(REGION_TYPE_CPU1)[0x7800 + (offset & 0x7ff)];
}

// clang-format off
constexpr MapRow<u8> tankbatt_map[] = {
    {0x0000, 0x000f, HANDLER_RAM,         {HANDLER_RAM, &bullets}},
    {0x0010, 0x07ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x0bff, HANDLER_RAM,         {generic_videoram_w, &videoram, &videoram_size}},
    {0x0c00, 0x0c07, tankbatt_bit_r<0>,   {}},
    {0x0c08, 0x0c0f, tankbatt_bit_r<1>,   {}},
    {0x0c18, 0x0c1f, tankbatt_bit_r<2>,   {}},
    {0x0c00, 0x0c01, {},                  tankbatt_lamps_w},
    {0x0c0a, 0x0c0a, {},                  tankbatt_irq_enable_w},
    {0x0c0b, 0x0c0b, {},                  tankbatt_engine_w},
    {0x0c0c, 0x0c0c, {},                  tankbatt_fire_w},
    {0x0c0d, 0x0c0d, {},                  tankbatt_explosion_w},
    {0x0c0f, 0x0c0f, {},                  tankbatt_demo_irq_w},
    {0x0c18, 0x0c18, {},                  HANDLER_NOP},
    {0x2000, 0x3fff, {},                  HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_ROM,         {}},
    {0xf800, 0xffff, tankbatt_vectors_r,  {}},
};
// clang-format on

// --- Video --------------------------------------------------------------------------------------

// Each colour of the PROM: an intensity bit, then red, green and blue.
void palette_init_tankbatt(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // Colour 0 is the black behind the characters; the PROM's colours follow as 1 to 64.
    palette_set_color(0, 0, 0, 0);
    for (u32 i = 1; i <= 64; ++i) {
        // One byte in four is used: entry 1 reads byte 1, entry 2 byte 5, entry 64 byte 253.
        const u8 byte = prom[4 * i - 3];
        // The level is 0xc0 or 0xff. A byte of 0x0b has the intensity, red and blue bits set and
        // gives (255, 0, 255); 0x04 gives (0, 192, 0).
        const u8 level = u8(0xc0 + 0x3f * bit(byte, 0));
        palette_set_color(i, bit(byte, 1) ? level : 0, bit(byte, 2) ? level : 0,
                          bit(byte, 3) ? level : 0);
    }
    for (u32 code = 0; code < 64; ++code) {
        colortable[2 * code] = 0;
        colortable[2 * code + 1] = u16(code + 1);
    }
}

// There is no colour RAM: the top six bits of the code choose the colour, so four neighbouring
// codes share one, and code 0xff gives 63, the last. Offset 33 is drawn at (8, 8).
void draw_character(u32 offset) {
    const u8 code = videoram[offset];
    drawgfx(generic_bitmap, Machine->gfx[0], code, code >> 2, false, false, 8 * int(offset % 32),
            8 * int(offset / 32), &Machine->visible_area, DRAW_OPAQUE);
}

// The characters are kept in generic_bitmap and redrawn when they change. The bullets go onto the
// frame after the copy, so that they leave no trail in the kept picture.
void video_update_tankbatt(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters(draw_character);
    copy_generic_bitmap(bitmap, clip);
    for (u32 offset = 0; offset < 16; offset += 2) {
        drawgfx(bitmap, Machine->gfx[1], 0, 63, false, false, bullets[offset + 1],
                253 - bullets[offset], clip, DRAW_OPAQUE);
    }
}

// A bullet is a solid square: every pixel reads the same bit of the character ROM.
constexpr GraphicsLayout bullet_layout{
    .width = 3,
    .height = 3,
    .total = 1,
    .planes = 1,
    .plane_offset = {64},
    .x_offset = {2, 2, 2},
    .y_offset = {2, 2, 2},
    .element_increment = 0,
};

constexpr GraphicsLayout character_layout = planar_layout(8, 1);

// Both entries decode the same region and share the 64 two-entry colour codes. The bullet set
// holds one shape, so code 0 is its one valid code.
constexpr GraphicsDecodeEntry tankbatt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX1, 0, &bullet_layout, 0, 64},
};

// The starred entry names the sample set and takes no number, so fire.wav is sample 0 and
// explode1.wav is sample 3. The sample_start calls depend on this order.
constexpr const char* tankbatt_sample_names[] = {"*tankbatt", "fire.wav", "engine1.wav",
                                                 "engine2.wav", "explode1.wav"};
// Three channels: shots on 0, explosions on 1, the engine on 2, so that none cuts another off.
constexpr SamplesInterface tankbatt_samples{3, 25, tankbatt_sample_names};

void construct_tankbatt(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'000'000)
        ->memory(tankbatt_map)
        .vblank_irq(tankbatt_vblank_irq);
    md.machine_start_fn = machine_start_tankbatt;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = tankbatt_graphics;
    // 65 colours are black and the PROM's 64; 128 table entries are two for each of 64 codes.
    mdesc_set_palette(md, 65, 128, palette_init_tankbatt);
    mdesc_set_video(md, video_start_generic, video_update_tankbatt);
    mdesc_add_sound(md, "samples", tankbatt_samples);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr StickBits tankbatt_stick{.up = 0x01, .down = 0x04, .left = 0x02, .right = 0x08};

// The order of the ports matters: tankbatt_bit_r takes the port's number, and tankbatt_vblank_irq
// reads the coin from port 0.
constexpr auto tankbatt_ports = join(
    port(joystick_4way(1, tankbatt_stick), active_low(0x10, IPT_BUTTON1),
         active_low(0x60, IPT_COIN1 | ipf_impulse(2)), active_low(0x80, IPT_TILT)),
    port(joystick_4way(2, tankbatt_stick), active_low(0x10, IPT_BUTTON1 | ipf_player(2)),
         active_low(0x20, IPT_START1), active_low(0x40, IPT_START2), service_switch(0x80)),
    port(cabinet(0x01, 0x01),
         dip(0x06, "Coinage", {{0x04, "2 Coins/1 Credit"}, {0x06, "1 Coin/1 Credit", is_default},
                               {0x02, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x18, "Bonus Life", {{0x00, "10000"}, {0x10, "15000"}, {0x08, "20000", is_default},
                                  {0x18, "None"}}),
         dip(0x20, "Lives", {{0x20, "2"}, {0x00, "3", is_default}}),
         unknown_switches<0xc0>()));

// The program fills 0x6000 to 0x7fff of its region, and tankbatt_vectors_r relies on its last 2 KB
// lying at 0x7800.
constexpr auto tankbatt_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("", 0x6000, 0x2000),
    rom_image(REGION_TYPE_GFX1, "", 0x800, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "", 0x100)));

constexpr GameRecord games[] = {
    {"tankbatt", "", "1980", "Tank Battalion", "Namco",
     construct_tankbatt, tankbatt_ports, tankbatt_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

extern const GameTable tankbatt_games{games};

}  // namespace vesk
