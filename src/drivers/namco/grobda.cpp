// Grobda: the Namco 6809 board of Super Pac-Man with a DAC beside the wave-table sound, for its
// speech, and 64 sprites drawn over the characters.
#include "audio/pcm/dac.h"
#include "drivers/namco/mappy_board.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// Builds the machine on the base shared by the Mappy class and adds its own parts: readers for two
// input chips, a palette, a picture drawn afresh on each update, and a DAC. The program leaves a
// mode byte in io1 or io2, and the reader looks at that byte on each read to choose between live
// inputs, fixed answers and the plain RAM. The array ram holds character codes, their colours and
// three sprite tables, which the video update reads directly. construct_grobda ties all this to
// the machine description.
MappedRam<u8> ram;  // 0x0000 to 0x1fff
MappedRam<u8> io1;
MappedRam<u8> io2;

// --- The custom I/O chips -----------------------------------------------------------------------

constexpr MappyCoinage grobda_coinage{{1, 1, 1, 1, 2, 2, 3, 4}, {3, 4, 2, 1, 1, 3, 1, 1}};

// In mode 3, credit_mode_r gets the first say and an empty result passes the read on to the cases
// below it. Mode 1 works the same way with switch_mode_r, but what that leaves unanswered reads
// from RAM.
u8 grobda_customio_r_1(u32 offset) {
    const u8 mode = io1[MAPPY_IO_MODE];
    if (mode == 3) {
        if (const auto value = credit_mode_r(offset, grobda_coinage)) return *value;
        if (offset == 6) return high_nibble(STICKS);
        // Player 2's first button, as its impulse in bit 2 and its held state in bit 3. A button
        // kept down reads 0x08 once the impulse is over, and so answers 2.
        if (offset == 7) return (input_byte(FIRE) & 0x0c) >> 2;
        return 0x0f;
    }
    // Offsets other than 2 and 6 go on to the last line and read the chip's RAM.
    if (mode == 5 && (offset == 2 || offset == 6)) return offset == 2 ? 0x0f : 0x0c;
    if (mode == 1) {
        if (const auto value = switch_mode_r(offset)) return *value;
    }
    return io1[offset];
}

// Mode 8 answers 6 and 9 at its first two offsets, and mode 9 gathers switches from four ports
// into nibbles. In other modes the program reads back what it wrote.
u8 grobda_customio_r_2(u32 offset) {
    const u8 mode = io2[MAPPY_IO_MODE];
    if (mode == 8 && offset <= 1) return offset == 0 ? 6 : 9;
    if (mode != 9) return io2[offset];
    const u8 p0 = input_byte(SWITCHES_A), p1 = input_byte(SWITCHES_B);
    const u8 p2 = input_byte(STARTS_AND_COINS), p4 = input_byte(FIRE);
    switch (offset) {
    // Bits 3 and 4 of port A move down to bits 2 and 3, above port B's lowest two: 0x10 in A with
    // 0x01 in B gives 9.
    case 0: return u8((p1 & 3) | (p0 & 0x18) >> 1);
    // From bit 0 up: bit 6 of the start port, then bits 2, 6 and 7 of port B. With 0x84 in B and
    // nothing in the other, the answer is 0x0a.
    case 1: return u8(((p2 >> 6) & 1) | ((p1 >> 1) & 2) | (p1 & 0xc0) >> 4);
    case 2: return u8((p0 & 7) << 1);
    case 4: return u8((p0 & 0xe0) >> 5);
    // Port B's bit 3 stays in place. Below it come the held bits of both players' second button,
    // 0x20 to bit 0 and 0x80 to bit 1, then the start port's bit 7 at bit 2. The impulse bits 0x10
    // and 0x40 are left out.
    case 6: return u8((p1 & 8) | (p4 & 0x20) >> 5 | (p4 & 0x80) >> 6 | (p2 & 0x80) >> 5);
    default: return 0x0f;
    }
}

// The DAC takes a four-bit sample in both halves of its byte. The program's byte may have its
// high bits set: only the sample's four bits reach the converter.
void grobda_DAC_w(u32, u8 data) { DAC_level_w(0, u8((data & 0x0f) * 0x11)); }

// --- Video --------------------------------------------------------------------------------------

constexpr u32 colors_at = 0x0400;
// The tables lie 0x800 apart. The last has 0x80 bytes before the RAM ends at 0x1fff, so it has no
// room to grow.
constexpr MappySprites sprites{.codes_at = 0x0f80, .places_at = 0x1780, .flags_at = 0x1f80};

// After 0x20 bytes of palette the PROMs hold two tables of 256. Characters count down from colour
// 31, so a nibble of 0 gives 31 and 15 gives 16; sprites use colours 0 to 15 as they stand.
void palette_init_grobda(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    mappy_prom_palette(prom);
    for (u32 i = 0; i < 256; ++i) colortable[i] = u16(31 - (prom[0x20 + i] & 0x0f));
    for (u32 i = 0; i < 256; ++i) colortable[256 + i] = prom[0x120 + i] & 0x0f;
}

// No bitmap is kept from one frame to the next, so there is nothing to create that could fail.
bool grobda_video_start() { return true; }

void grobda_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

void video_update_grobda(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = 1; offset < 0x400; ++offset) {
        const PacmanCell place = pacman_cell(offset);
        if (place.row < 0 || place.row > 27) continue;  // the end columns' spare cells
        const MappyCell cell = galaga_class_cell(offset, flip);
        drawgfx(bitmap, Machine->gfx[0], ram[offset], ram[colors_at + offset] & 0x3f, flip, flip,
                8 * cell.x, 8 * cell.y, clip, DRAW_OPAQUE);
    }
    // The sprites must come after the characters, whose opaque cells would otherwise cover them.
    // Pen 0 is the transparent one.
    walk_mappy_sprites(ram, sprites, [&](u32 code, u32 color, bool fx, bool fy, int x, int y) {
        drawgfx(bitmap, Machine->gfx[1], code, color, fx, fy, x, y, clip, DRAW_PEN, 0);
    });
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_grobda() { mappy_class_start(); }

// Both interrupt latches start on and the second CPU is released from its halt, unlike on Mappy,
// where a reset turns the latches off.
void machine_init_grobda() {
    mappy_credits.clear();
    mappy_latches.irq_enabled[0] = mappy_latches.irq_enabled[1] = true;
    cpu_drive_halt_line(1, LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,         {HANDLER_RAM, &ram}},
    {0x2000, 0x2000, {},                  grobda_flipscreen_w},
    {0x4040, 0x43ff, HANDLER_RAM,         {HANDLER_RAM, &mappy_shared}},
    {0x4800, 0x480f, grobda_customio_r_1, {HANDLER_RAM, &io1}},
    {0x4810, 0x481f, grobda_customio_r_2, {HANDLER_RAM, &io2}},
    {0x5002, 0x5003, {},                  mappy_irq_enable_w<0>},
    {0x500a, 0x500b, {},                  mappy_cpu_enable_w<1>},
    {0x8000, 0x8000, {},                  watchdog_kick_w},
    {0xa000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

constexpr auto sound_map = amend_map(mappy_sound_map, {
    {0x0002, 0x0002, {}, grobda_DAC_w},
});
// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, 256);
constexpr GraphicsLayout sprite_layout = with_total(galaga_sprite_layout, 256);

// Sets of four pens: 64 for the characters fill entries 0 to 255, and 64 for the sprites fill 256
// to 511. Together they use the 512 entries that construct_grobda asks for.
constexpr GraphicsDecodeEntry grobda_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 64},
};

constexpr DACInterface grobda_dac{.num = 1, .mixing_level = {55}};

constexpr int GROBDA_CLOCK = 1'500'000;

void construct_grobda(MachineDescription& md) {
    construct_mappy_class(md, GROBDA_CLOCK, main_map, sound_map);
    // The hooks are assigned after the shared construction, so they stand whatever that put there.
    md.machine_start_fn = machine_start_grobda;
    md.machine_reset_fn = machine_init_grobda;
    md.gfx_decode_list = grobda_graphics;
    mdesc_set_palette(md, 32, 512, palette_init_grobda);
    mdesc_set_video(md, grobda_video_start, video_update_grobda);
    mdesc_add_sound(md, "dac", grobda_dac);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto fire_buttons(u32 button, int player, u16 impulse) {
    // One button gives two neighbouring bits: a one-frame impulse and, next above it, the held
    // state. For an impulse of 0x04 the held bit is 0x08.
    return join(active_high(impulse, button | ipf_player(player) | ipf_impulse(1)),
                active_high(u16(impulse << 1), button | ipf_player(player)));
}

// The controls read high when they are on.
constexpr auto grobda_ports = join(
    port(unknown_settings<0x07>("Coin A", 0), unknown_settings<0x18>("Difficulty", 0),
         unknown_settings<0xe0>("Coin B", 0)),
    port(unknown_switches<0xff>(Active::high)),
    port(active_high(0x01, IPT_START1 | ipf_impulse(1)), active_high(0x02, IPT_START2 | ipf_impulse(1)),
         unknown_switches<0x0c>(Active::high),
         active_high(0x10, IPT_COIN1 | ipf_impulse(1)), active_high(0x20, IPT_COIN2 | ipf_impulse(1)),
         unknown_switches<0xc0>(Active::high)),
    port(joystick_8way(1, namco_stick, Active::high), joystick_8way(2, namco_stick_high, Active::high)),
    port(fire_buttons(IPT_BUTTON1, 1, 0x01), fire_buttons(IPT_BUTTON1, 2, 0x04),
         fire_buttons(IPT_BUTTON2, 1, 0x10), fire_buttons(IPT_BUTTON2, 2, 0x40)));

// The three program images from 0xa000 end at 0xffff, the range that main_map reads as ROM. The
// PROM region is 0x20 + 0x100 + 0x100 = 0x220 bytes, in the order palette_init_grobda expects.
constexpr auto grobda_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xa000, 0x2000, {"", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0xe000, 0x2000),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {"", ""}),
    rom_region(REGION_TYPE_PROMS, 0x220),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_load("", 0x120, 0x100),
    rom_image(REGION_TYPE_SOUND1, "", 0x100)));

constexpr GameRecord grobda{"grobda", "", "1984", "Grobda (New version)", "Namco",
    construct_grobda, grobda_ports, grobda_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    grobda,
    clone_of(grobda, "grobda2", "Grobda (Old version set 1)"),
    clone_of(grobda, "grobda3", "Grobda (Old version set 2)"),
};
// clang-format on

}  // namespace

// A const object is private to its file by default; extern gives this table a name that other
// files can link to.
extern const GameTable grobda_games{games};

}  // namespace vesk
