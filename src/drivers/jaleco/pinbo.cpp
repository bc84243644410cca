// Jaleco's Pinbo board of 1984: a 6502 that runs the game, a Z80 that plays two AY-3-8910s, one
// layer of characters kept drawn off screen and redrawn where they change, and 16 x 16 sprites
// that share the characters' ROMs. The screen is never flipped.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- The picture --------------------------------------------------------------------------------

// Colour RAM bits 4-6 are the code's bits 9-11.
void draw_character(u32 offset) {
    const Rectangle* const clip = &Machine->visible_area;
    const u8 colour = colorram[offset];
    // A colour byte of 0x35 with code 0x25 gives 0x30 * 32 + 0x25 = character 0x625 in colour 5.
    // Bit 7 of the colour byte is not used.
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + (colour & 0x70u) * 32,
            colour & 0x0fu, false, false, int(offset % 32) * 8, int(offset / 32) * 8, clip,
            DRAW_OPAQUE);
}

// Characters are brought up to date in the off-screen bitmap, which is then copied whole, and the
// sprites go on the copy. Drawn into generic_bitmap instead, they would stay there until the cells
// beneath were redrawn. The sprite list is walked from its end, so an earlier entry covers a later
// one.
void pinbo_video_update(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters(draw_character);
    copy_generic_bitmap(bitmap, clip);
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        // Bit 6 is always set, and bits 4 and 5 of the third byte become bits 7
                        // and 8. Bytes 0x85 and 0x13 give 0x05 | 0x40 | 0x80 = sprite 0xc5, in
                        // colour 3 and flipped vertically. The result is at most 0x1ff, within the
                        // layout's 512.
                        const u32 code = (sprite[1] & 0x3fu) | 0x40 | (sprite[2] & 0x30u) << 3;
                        drawgfx(bitmap, Machine->gfx[1], code, sprite[2] & 0x0fu, bit(sprite[1], 6),
                                bit(sprite[1], 7), sprite[3], 240 - sprite[0],
                                &Machine->visible_area, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand pinbo_command{.cpu = 1};
// The command goes to CPU 1, which is the sound Z80 because construct_pinbo adds it second.
constexpr auto& pinbo_sound_command_w = command_w<pinbo_command>;

// The frame's first interrupt is the IRQ; the second an NMI when a coin is in.
void pinbo_interrupt() {
    // The loop counter runs down, so with two interrupts a frame it is 1 at the first and 0 at the
    // second. The count given to vblank_irq must stay above 1 or the IRQ would never be raised.
    if (cpu_getiloops() != 0) {
        // The line is held until the CPU takes the interrupt, so one that arrives while IRQs are
        // masked is not lost.
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (input_port_read(3) & 0x30) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// clang-format off
constexpr MapRow<u8> pinbo_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM, HANDLER_RAM},
    {0x0400, 0x07ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x0800, 0x0bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x0c00, 0x0c3f, {},          HANDLER_RAM},
    {0x1000, 0x10ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1800, 0x1800, {},          pinbo_sound_command_w},
    {0x1804, 0x1804, in_port_0_r, {}},
    {0x1805, 0x1805, in_port_1_r, {}},
    {0x1806, 0x1806, in_port_2_r, {}},
    {0x1807, 0x1807, in_port_3_r, {}},
    {0x2000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// The main CPU shares no memory with this one; its commands arrive through the latch at I/O port
// 0x08.
constexpr MapRow<u8> pinbo_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// The chips' ports are four apart: select, write data, read data. A register has to be selected
// before its data is written or read.
constexpr MapRow<u8> pinbo_sound_io[] = {
    {0x00, 0x00, {},              AY8910_select_0_w},
    {0x01, 0x01, {},              AY8910_data_0_w},
    {0x02, 0x02, AY8910_data_0_r, {}},
    {0x04, 0x04, {},              AY8910_select_1_w},
    {0x05, 0x05, {},              AY8910_data_1_w},
    {0x06, 0x06, AY8910_data_1_r, {}},
    {0x08, 0x08, sound_latch_r,   HANDLER_NOP},
    {0x14, 0x14, {},              HANDLER_NOP},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Three bit planes, one in each third of the ROMs.
constexpr GraphicsLayout char_layout{.width = 8,
                                     .height = 8,
                                     .total = 2048,
                                     .planes = 3,
                                     .plane_offset = {0, 0x20000, 0x40000},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

// A sprite is four consecutive characters: top left, top right at bit 64, bottom left at 128 and
// bottom right at 192. Sprite n is therefore characters 4n to 4n + 3, and sprite 0x40 begins at
// character 0x100.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 512,
                                       .planes = 3,
                                       .plane_offset = {0, 0x20000, 0x40000},
                                       .x_offset = steps(0, 8) + steps(64, 8),
                                       .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
                                       .element_increment = 256};

// Both entries decode the same ROMs and start at the same colour. Their order matters: the drawing
// code uses set 0 for characters and set 1 for sprites.
constexpr GraphicsDecodeEntry pinbo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
};

constexpr AY8910Interface pinbo_ay8910{.num = 2, .baseclock = 1'250'000, .mixing_level = {25, 25}};

void construct_pinbo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 3'072'000)
        ->memory(pinbo_map)
        .vblank_irq(pinbo_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80, 3'000'000)->memory(pinbo_sound_map).ports(pinbo_sound_io);

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = pinbo_graphics;
    // The 256 colours take one byte each from three PROMs of 0x100 bytes.
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, video_start_generic, pinbo_video_update);

    mdesc_add_sound(md, "ay", pinbo_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player_port(int player) {
    // Everything on this port is active high, so it reads 0 when nothing is pressed.
    return port(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01},
                              Active::high),
                buttons(player, {0x20, 0x10}, Active::high), active_high(0xc0, IPT_UNKNOWN));
}

// The lives' settings are in the order of the switch's values.
constexpr auto pinbo_lives =
    dip(0x30, "Lives", {{0x00, "3", is_default}, {0x10, "4"}, {0x20, "5"}, {0x30, "99"}});
// The same two switch bits as above with other counts, so the default of 3 lives moves from 0x00
// to 0x20.
constexpr auto pinbos_lives =
    dip(0x30, "Lives", {{0x00, "1"}, {0x10, "2"}, {0x20, "3", is_default}, {0x30, "99"}});

template <auto& Lives>
constexpr auto ports() {
    // The order fixes the port numbers: the map reads them at 0x1804 to 0x1807, and
    // pinbo_interrupt tests port 3 for the two coin bits, 0x10 and 0x20.
    return join(
        player_port(1), player_port(2),
        port(unknown_settings<0x01>("Two controls?", 0), unknown_switches<0x0e>(Active::high),
             Lives, unknown_settings<0x40>("Coinage", 0), unknown_switches<0x80>(Active::high)),
        port(unknown_switches<0x01>(Active::high), unknown_settings<0x02>("Controls", 0),
             unknown_switches<0x04>(Active::high), unknown_settings<0x08>("Demo Sounds", 0),
             active_high(0x10, IPT_COIN2 | ipf_impulse(1)),
             active_high(0x20, IPT_COIN1 | ipf_impulse(1)), active_high(0x40, IPT_START2),
             active_high(0x80, IPT_START1)));
}

constexpr auto pinbo_ports = ports<pinbo_lives>();
constexpr auto pinbos_ports = ports<pinbos_lives>();

// The last program ROM appears again at the top, where the 6502 finds its vectors.
constexpr auto pinbo_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1-1.bin", 0x2000, 0x2000),
         rom_load("cpu1-2.bin", 0x6000, 0x2000), rom_load("cpu1-3.bin", 0x8000, 0x2000),
         rom_load("cpu1-4.bin", 0xa000, 0x2000), rom_reload(0xe000, 0x2000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x2000),
         rom_region(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE),
         unnamed_series<3>(REGION_TYPE_GFX1, 0, 0x4000), rom_region(REGION_TYPE_PROMS, 0x300),
         unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

constexpr GameRecord pinbo{"pinbo",         "",          "1984",     "Pinbo",     "Jaleco",
                           construct_pinbo, pinbo_ports, pinbo_roms, ORIENT_ROT90};

// The clone changes only the maker and the inputs; its machine and ROM list are the parent's.
constexpr GameRecord games[] = {
    pinbo,
    clone_of(pinbo, "pinbos", "Pinbo (Strike)",
             {.manufacturer = "bootleg?", .input_port_list = pinbos_ports}),
};

}  // namespace

extern const GameTable pinbo_games{games};

}  // namespace vesk
