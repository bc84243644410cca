// Phozon: the Namco 6809 board with a third 6809 beside the main and sound CPUs, two sets of
// characters, and sprites of 8 x 8 to 16 x 16 pixels put together from two element sets.
#include "drivers/namco/mappy_board.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// Emulates the board around RAM that the main CPU fills: two custom I/O chips answer reads by a
// mode byte kept in their own RAM, and the picture is redrawn whole from `ram` at each update.
// `shared` links the main CPU with the sound CPU. A frame takes three passes: all characters
// opaque, then the sprites, then the characters marked to stand in front. construct_phozon ties
// the maps, graphics, palette and video functions into one machine.
MappedRam<u8> ram;  // 0x0000 to 0x1fff, which the sub CPU shares
MappedRam<u8> shared;
MappedRam<u8> io1;
MappedRam<u8> io2;

// --- The custom I/O chips -----------------------------------------------------------------------

constexpr MappyCoinage phozon_coinage{{1, 1, 1, 1, 1, 2, 2, 3}, {1, 2, 3, 6, 7, 1, 3, 1}};

// The mode byte lives in the same RAM that the main CPU writes, so a write there changes what the
// next read means. An offset that mode 1 or 5 has no answer for falls through to the plain RAM,
// while in mode 3 it reads 0.
u8 phozon_customio_r_1(u32 offset) {
    const u8 mode = io1[MAPPY_IO_MODE];
    if (mode == 3) return credit_mode_r(offset, phozon_coinage).value_or(0);
    if (mode == 5 && offset < 8) {
        constexpr u8 answers[8] = {0, 2, 3, 4, 5, 6, 0x0c, 0x0a};
        return answers[offset];
    }
    if (mode == 1) {
        if (const auto value = switch_mode_r(offset)) return *value;
    }
    return io1[offset];
}

// Mode 8 has fixed answers at offsets 0 and 1, and mode 9 deals out the switches. Everything else
// reads back the RAM.
u8 phozon_customio_r_2(u32 offset) {
    const u8 mode = io2[MAPPY_IO_MODE];
    if (mode == 8 && offset <= 1) return offset == 0 ? 1 : 0x0c;
    if (mode != 9) return io2[offset];
    const u8 p0 = input_byte(SWITCHES_A), p1 = input_byte(SWITCHES_B);
    switch (offset) {
    // The switch bits are rewired on their way into the nibble: bit 3 of `p0` goes to bit 0, bit 0
    // to bit 2 and bit 2 to bit 3. With `p0` at 0x09 the answer is 1 | 4, or 5.
    case 0: return u8(((p0 >> 3) & 1) | (p0 & 1) << 2 | (p0 & 4) << 1);
    // Bit 4 of `p0` lands in bit 0, the top two bits of `p1` in bits 1 and 2, and bit 1 of `p0` in
    // bit 3.
    case 1: return u8(((p0 >> 4) & 1) | (p1 & 0xc0) >> 5 | (p0 & 2) << 2);
    case 2: return u8((p1 & 7) << 1);
    case 4: return 0;
    case 6: return u8((p1 & 8) | (input_byte(STARTS_AND_COINS) & 0x80) >> 5);
    default: return io2[offset];
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 colors_at = 0x0400;
// The three sprite tables each fill the last 128 bytes of a 2K block, and the same even offset in
// all three belongs to one sprite, which makes 64 sprites of two bytes per table.
constexpr u32 sprite_codes_at = 0x0f80;
constexpr u32 sprite_places_at = 0x1780;
constexpr u32 sprite_flags_at = 0x1f80;

void palette_init_phozon(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    // Characters take pens 0 to 15 and sprites 16 to 31: a PROM byte of 0x05 gives pen 5 in the
    // first half of the table and 0x15, or 21, in the second. The split at 256 has to agree with
    // the color offsets in phozon_graphics.
    for (u32 i = 0; i < 256; ++i) colortable[i] = prom[0x300 + i] & 0x0f;
    for (u32 i = 0; i < 256; ++i) colortable[256 + i] = (prom[0x400 + i] & 0x0f) | 0x10;
}

bool video_start_phozon() { return true; }

// Runs twice a frame. The first pass paints every cell opaque and so needs no cleared bitmap; the
// second takes only cells with color bit 6 set and leaves out pen 0, so that sprites show through
// the gaps. A color byte of 0xc5 means set 1, color 5, drawn in both passes.
void draw_characters(Bitmap* bitmap, const Rectangle* clip, bool front_only) {
    for (u32 offset = 0; offset < 0x400; ++offset) {
        const u8 color = ram[colors_at + offset];
        if (front_only && !bit(color, 6)) continue;
        const MappyCell cell = galaga_class_cell(offset, false);
        drawgfx(bitmap, Machine->gfx[bit(color, 7)], ram[offset], color & 0x3f, false, false,
                8 * cell.x, 8 * cell.y, clip, front_only ? DRAW_PEN : DRAW_OPAQUE, 0);
    }
}

// A sprite's size code picks a 16 x 16 element, or a column of 8 x 8 ones from the second set.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // Later entries are drawn over earlier ones, so the highest offset ends up on top.
    for (u32 offset = 0; offset < 0x80; offset += 2) {
        const u8 high = ram[sprite_flags_at + offset + 1];
        if (bit(high, 1)) continue;
        const u8 attr = ram[sprite_flags_at + offset];
        const u32 code = ram[sprite_codes_at + offset];
        const u32 color = ram[sprite_codes_at + offset + 1];
        // The ninth bit of x comes from the flags, which gives a range of -69 to 442 and lets a
        // sprite slide in past either side.
        const int sx = ram[sprite_places_at + offset + 1] + 256 * bit(high, 0) - 69;
        const int y = 224 - ram[sprite_places_at + offset];
        const bool flipx = bit(attr, 0), flipy = bit(attr, 1);
        // Four small elements share the data of one large element. Code 0x12 with 0x40 in `attr`
        // is small element 0x48 + 1, or 0x49.
        const u32 small = code << 2 | attr >> 6;
        // The y byte is eight bits and the line count runs on round its 256 lines: a part placed
        // above the top by more than its height shows its upper rows at the bottom.
        const auto part = [&](int set, u32 c, int top) {
            for (const int at : {top, top + 256}) {
                drawgfx(bitmap, Machine->gfx[set], c, color, flipx, flipy, sx, at, clip, DRAW_PEN,
                        0);
            }
        };
        // The parts of a column from the bottom up.
        const auto column = [&](std::initializer_list<u32> parts) {
            int step = 0;
            const int count = int(parts.size());
            for (const u32 add : parts) {
                // Flipping turns each element over in place, so the order of the parts has to turn
                // as well. For {2, 0} element 2 stands at y and element 0 at y - 8; with `flipy`
                // they change places.
                const int at = flipy ? count - 1 - step : step;
                part(3, small + add, y - 8 * at);
                ++step;
            }
        };
        switch (attr & 0x3c) {
        // The known sizes are 16 x 16, 8 x 16, 8 x 8 and 8 x 32, and each has its lowest row at y
        // + 7 whatever its height.
        case 0x00: part(2, code, y - 8); break;
        case 0x04: column({2, 0}); break;
        case 0x14: part(3, small, y); break;
        case 0x24: column({10, 8, 2, 0}); break;
        // Sizes that the board does not make show whatever element its counters land on.
        default: part(2, machine_noise.below(128), y - 8);
        }
    }
}

void video_update_phozon(Bitmap* bitmap, const Rectangle* clip) {
    draw_characters(bitmap, clip, false);
    draw_sprites(bitmap, clip);
    draw_characters(bitmap, clip, true);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_phozon() { mappy_class_start(); }

// A halt that was in force on either of the other CPUs must not outlast the reset, so both lines
// are cleared here.
void machine_init_phozon() {
    mappy_credits.clear();
    cpu_drive_halt_line(1, LINE_CLEAR);
    cpu_drive_halt_line(2, LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,         {HANDLER_RAM, &ram}},
    {0x4000, 0x403f, HANDLER_RAM,         HANDLER_RAM},
    {0x4040, 0x43ff, HANDLER_RAM,         {HANDLER_RAM, &shared}},
    {0x4800, 0x480f, phozon_customio_r_1, {HANDLER_RAM, &io1}},
    {0x4810, 0x481f, phozon_customio_r_2, {HANDLER_RAM, &io2}},
    {0x4820, 0x483f, HANDLER_RAM,         HANDLER_RAM},
    {0x5008, 0x5008, {},                  mappy_reset_cpu_w<2>},
    {0x500a, 0x500b, {},                  mappy_cpu_enable_w<2>},
    {0x500c, 0x500d, {},                  mappy_cpu_enable_w<1>},
    {0x5000, 0x500f, {},                  HANDLER_NOP},
    {0x7000, 0x7000, {},                  watchdog_kick_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, shared_ram_r<ram>, shared_ram_w<ram>},
    {0xa000, 0xa7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

// `shared` starts at 0x0040 here and at 0x4040 for the main CPU, and both windows are 0x3c0 bytes
// long, so equal offsets meet the same byte. Keep the two rows the same size.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x003f, HANDLER_RAM,          {namco_8byte_sound_w, &namco_sound_registers}},
    {0x0040, 0x03ff, shared_ram_r<shared>, shared_ram_w<shared>},
    {0xe000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, 256);
constexpr GraphicsLayout sprite_layout = with_total(galaga_sprite_layout, 128);
// Reads the sprite ROM a second time as 8 x 8 elements: 512 of 16 bytes cover the same 0x2000
// bytes as the 128 large ones. The halves of a row lie the other way round from the characters,
// left half first.
constexpr GraphicsLayout small_sprite_layout = [] {
    GraphicsLayout layout = pacman_character_layout;
    layout.total = 512;
    layout.x_offset = steps(0, 4) + steps(64, 4);
    return layout;
}();

// The drawing code uses these positions as numbers: 0 and 1 come from color bit 7, 2 is the large
// sprites and 3 the small ones. Each set has 64 colors of four pens, or 256 table entries.
constexpr GraphicsDecodeEntry phozon_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 256, 64},
    {REGION_TYPE_GFX3, 0, &small_sprite_layout, 256, 64},
};

constexpr int PHOZON_CLOCK = 1'536'000;

// The order of the CPUs matters, because the sub CPU is addressed as 1 and the sound CPU as 2 by
// the halt lines and by the handlers in the main map.
void construct_phozon(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, PHOZON_CLOCK)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_M6809, PHOZON_CLOCK)->memory(sub_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_M6809, PHOZON_CLOCK)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold);
    mappy_class_screen_and_sound(md);
    md.machine_start_fn = machine_start_phozon;
    md.machine_reset_fn = machine_init_phozon;
    md.gfx_decode_list = phozon_graphics;
    mdesc_set_palette(md, 256, 768, palette_init_phozon);
    mdesc_set_video(md, video_start_phozon, video_update_phozon);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto fire(int player, u16 impulse) {
    // One button feeds two neighboring bits, a pulse when it goes down and a level while it is
    // held. Player 1 gets 0x01 and 0x02, player 2 gets 0x04 and 0x08.
    return join(active_high(impulse, IPT_BUTTON1 | ipf_player(player) | ipf_impulse(1)),
                active_high(u16(impulse << 1), IPT_BUTTON1 | ipf_player(player)));
}

// The controls read high when they are on.
constexpr auto phozon_ports = join(
    port(unknown_settings<0x07>("Coin A", 0), unknown_settings<0x18>("Lives", 0),
         unknown_settings<0x60>("Coin B", 0), unknown_switches<0x80>(Active::high)),
    port(unknown_settings<0x07>("Difficulty", 0), unknown_switches<0x38>(Active::high),
         unknown_settings<0xc0>("Bonus Life", 0)),
    port(active_high(0x01, IPT_START1 | ipf_impulse(1)), active_high(0x02, IPT_START2 | ipf_impulse(1)),
         unknown_switches<0x0c>(Active::high),
         active_high(0x10, IPT_COIN1 | ipf_impulse(1)), active_high(0x20, IPT_COIN2 | ipf_impulse(1)),
         unknown_switches<0xc0>(Active::high)),
    port(joystick_8way(1, namco_stick, Active::high), joystick_8way(2, namco_stick_high, Active::high)),
    port(fire(1, 0x01), fire(2, 0x04)));

// Load addresses follow the CPU maps, with the main program from 0x8000 and the other two from
// 0xe000. The PROMs must keep their order, since palette_init_phozon finds its color tables at
// 0x300 and 0x400.
constexpr auto phozon_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x8000, 0x2000, {"", "", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0xe000, 0x2000),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("", 0xe000, 0x2000),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x520),
    rom_series(0x000, 0x100, {"", "", "", "", ""}),
    rom_load("", 0x500, 0x020),
    rom_image(REGION_TYPE_SOUND1, "", 0x100)));

constexpr GameRecord games[] = {
    {"phozon", "", "1983", "Phozon", "Namco",
     construct_phozon, phozon_ports, phozon_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL},
};
// clang-format on

}  // namespace

// A const object is local to its file by default; `extern` lets other files link to it.
extern const GameTable phozon_games{games};

}  // namespace vesk
