// Irem's early boards. The M10 and M15 (1979-1980): a 6502 and a screen of 32 x 32 characters, from
// a ROM set on the M10 and from character RAM that the program fills on the M15; their sound is
// not emulated. Oli-Boo-Chu (1981): a Z80 with characters and two sprite lists, and a Z80 sound
// CPU with one AY-3-8910.
#include <bit>

#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- M10 and M15 --------------------------------------------------------------------------------

MappedRam<u8> cells;        // the character codes, a byte each of 1024 cells
MappedRam<u8> cell_colors;  // and their colours
// A character takes eight bytes, so the 256 codes fill 0x800 bytes, 0x5000 to 0x57ff in the M15's
// map. The M10's map binds a smaller range here too, but its video update draws from the decoded
// ROM set and does not read it.
MappedRam<u8> chargen;      // the M15's characters: a byte for each column

// The pen 1 colour of each of the M10's colour codes is the next colour; pen 0 is black.
constexpr u32 m10_color_codes = 6;

// The colour table holds a pair of pens for each code: code 0 gives pens 0 and 1, code 5 pens 0
// and 6.
void palette_init_iremm10(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>) {
    constexpr u8 colors[7][3] = {{0, 0, 0},      {255, 32, 32},  {32, 255, 32},  {255, 255, 32},
                                 {32, 255, 255}, {255, 32, 255}, {255, 255, 255}};
    // The bound leaves out a colour whose three bytes would not all fit in the span.
    for (u32 i = 0; i < 7 && 3 * i + 2 < palette.size(); ++i) {
        for (u32 gun = 0; gun < 3; ++gun) palette[3 * i + gun] = colors[i][gun];
    }
    // Code 2, for example, fills entries 4 and 5 with pens 0 and 3, which is yellow on black.
    for (u32 code = 0; code < m10_color_codes && 2 * code + 1 < colortable.size(); ++code) {
        colortable[2 * code] = 0;
        colortable[2 * code + 1] = u16(code + 1);
    }
}

// The colour table stays unused: the M15's video update takes its pens straight from these eight
// colours. Colour 7, black, is also its background, so a cell of colour 7 shows nothing.
void palette_init_iremm15(std::span<u8> palette, std::span<u16>, std::span<const u8>) {
    constexpr u8 colors[8][3] = {{255, 255, 255}, {255, 32, 32},  {32, 255, 32}, {255, 255, 32},
                                 {32, 255, 255},  {255, 32, 255}, {0, 0, 240},   {0, 0, 0}};
    for (u32 i = 0; i < 8 && 3 * i + 2 < palette.size(); ++i) {
        for (u32 gun = 0; gun < 3; ++gun) palette[3 * i + gun] = colors[i][gun];
    }
}

// The colour table has six pairs of pens, but a cell's colour byte is the program's to set: a
// value past them wraps round.
void video_update_iremm10(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    // Cells run left to right and then down: cell 33 lands at x 8, y 8. They do not overlap, so
    // the order of drawing does not matter.
    for (u32 n = 1024; n-- > 0;) {
        drawgfx(bitmap, Machine->gfx[0], cells[n], cell_colors[n] % m10_color_codes, false, false,
                int(8 * (n % 32)), int(8 * (n / 32)), &area, DRAW_OPAQUE, 0);
    }
}

// Each byte of a character is a column, its bit k the pixel k down.
void video_update_iremm15(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    // This is the black entry at the end of the table in palette_init_iremm15; the two must stay
    // in agreement.
    const u32 back = Machine->pens[7];
    for (u32 n = 1024; n-- > 0;) {
        // The mask keeps the program's colour byte within the eight pens.
        const u32 fore = Machine->pens[cell_colors[n] & 7];
        const int x = int(8 * (n % 32));
        const int y = int(8 * (n / 32));
        for (int i = 0; i < 8; ++i) {
            // Column 3 of character 0x41, for example, is byte 8 * 0x41 + 3 = 0x20b. The program
            // may rewrite these bytes at any time, so they are read afresh here instead of being
            // decoded beforehand.
            const u8 column = chargen[8 * cells[n] + u32(i)];
            for (int k = 0; k < 8; ++k) {
                // put_pixel is given no clip rectangle, so the clipping is done here, pixel by
                // pixel. Clear bits are drawn as well, which is what erases the previous frame.
                if (area.contains(x + i, y + k)) {
                    bitmap->put_pixel(x + i, y + k, bit(column, k) ? fore : back);
                }
            }
        }
    }
}

// A coin's pulse takes the place of the frame's interrupt with an NMI.
void skychut_interrupt() {
    // Port 2 must remain the coin port in both m10_ports and m15_ports, since this reads it by
    // number.
    if (bit(input_port_read(2), 0)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    } else {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    }
}

// clang-format off
template <u32 RomEnd, u32 ChargenEnd>
constexpr MapRow<u8> m10_rows[] = {
    {0x0000, 0x02ff, HANDLER_RAM, HANDLER_RAM},
    {0x1000, RomEnd, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x4400, HANDLER_RAM, {HANDLER_RAM, &cells}},
    {0x4800, 0x4bff, HANDLER_RAM, {HANDLER_RAM, &cell_colors}},
    {0x5000, ChargenEnd, HANDLER_RAM, {HANDLER_RAM, &chargen}},
    {0xa100, 0xa1ff, {}, HANDLER_RAM},
    {0xa200, 0xa200, in_port_1_r, {}},
    {0xa300, 0xa300, in_port_0_r, {}},
    {0xa400, 0xa400, {}, HANDLER_NOP},
    {0xfc00, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// The M15 has a fourth input port, the second player's controls, which the M10's set of three
// lacks.
constexpr MapRow<u8> m15_extra[] = {{0xa000, 0xa000, in_port_3_r, {}}};
// The ROM's end follows from the load in m15_roms: 0x1000 + 0x2400 - 1 = 0x33ff.
constexpr auto m15_map = join_maps(m15_extra, m10_rows<0x33ff, 0x57ff>);
// clang-format on

constexpr GraphicsLayout m10_characters{.width = 8,
                                        .height = 8,
                                        .total = 256,
                                        .planes = 1,
                                        .plane_offset = {0},
                                        .x_offset = steps(0, 8, 8),
                                        .y_offset = steps(7, 8, -1),
                                        .element_increment = 64};

// Six codes of two pens each use the twelve colour table entries that construct_iremm10 asks for.
constexpr GraphicsDecodeEntry m10_graphics[] = {
    {REGION_TYPE_GFX1, 0, &m10_characters, 0, m10_color_codes}};

void construct_iremm15(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 2'500'000)->memory(m15_map).vblank_irq(skychut_interrupt);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    mdesc_set_palette(md, 8, 0, palette_init_iremm15);
    mdesc_set_video(md, nullptr, video_update_iremm15);
}

// Builds the M15 first and then replaces what differs: the memory map, the palette and the video
// update, with a decoded character set added. The CPU's clock, the interrupt, the timing and the
// screen carry over, so a change to those in construct_iremm15 reaches the M10 as well.
void construct_iremm10(MachineDescription& md) {
    construct_iremm15(md);
    // The lookup relies on the name given to the CPU in construct_iremm15.
    mdesc_find_cpu(md, "main")->memory(m10_rows<0x2fff, 0x53ff>);
    md.gfx_decode_list = m10_graphics;
    mdesc_set_palette(md, 7, 2 * m10_color_codes, palette_init_iremm10);
    mdesc_set_video(md, nullptr, video_update_iremm10);
}

// --- Oli-Boo-Chu --------------------------------------------------------------------------------

MappedRam<u8> olibochu_videoram;  // codes, then attributes
MappedRam<u8> olibochu_sprites2;  // 8 x 8 sprites from the character set

// The command arrives as two separate byte writes, so both halves are kept between them, and go
// into saved states.
struct {
    u8 command[2]{};  // the high byte, then the low
} olibochu;

void machine_start_olibochu() { start_state("olibochu", olibochu, olibochu.command); }

// The sound CPU learns only the highest of the sixteen lines that are set: bit 15 is command 0.
void olibochu_sound_command_w(u32 offset, u8 data) {
    // Offset 0 is address 0xa800, the high byte.
    wrapped(olibochu.command, offset) = data;
    // The word is put together after each byte's write, so the first write of a pair is judged
    // with the other byte's earlier value.
    const u16 command = make_word(olibochu.command[0], olibochu.command[1]);
    // With no line set there is no highest one: bit_width would be 0 and the result 16, outside
    // the commands 0 to 15. The latch keeps its last value.
    if (command == 0) return;
    // For 0x0140 the highest set bit is 8 and bit_width gives 9, so the command is 15 - 9 + 1 = 7.
    // The lower bit 6 is lost.
    sound_latch_w(0, u8(15 - std::bit_width(command) + 1));
}

// The first interrupt of the frame restarts at 0x10, the last at 0x08.
void olibochu_interrupt() {
    // The vectors are the Z80's one-byte restart instructions, RST 10h and RST 08h. The choice
    // between them depends on the two interrupts a frame set in construct_olibochu.
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, cpu_getiloops() ? 0xd7 : 0xcf);
}

// Blue has two bits in a BBGGGRRR byte, where red and green have three, hence two weights.
constexpr ResistorWeights olibochu_blue{{79, 168}};

// The PROM data is laid out as 32 colour bytes, then 256 entries for the characters from 0x20,
// then 256 for the large sprites from 0x120: 0x220 bytes in all.
void palette_init_olibochu(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom) {
    for (u32 i = 0; i < 32 && 3 * i + 2 < palette.size() && i < prom.size(); ++i) {
        const Rgb rgb = color_from_BBGGGRRR(prom[i], olibochu_blue);
        palette[3 * i] = rgb.red;
        palette[3 * i + 1] = rgb.green;
        palette[3 * i + 2] = rgb.blue;
    }
    // Characters, and the small sprites that share their set, use pens 16 to 31. An entry past the
    // end of the PROM data reads as 0.
    for (u32 i = 0; i < 256 && i < colortable.size(); ++i) {
        colortable[i] = u16(((0x20 + i < prom.size() ? prom[0x20 + i] : 0) & 15) | 0x10);
    }
    // The large sprites use pens 0 to 15, so bit 4 stays clear here.
    for (u32 i = 0; i < 256 && 256 + i < colortable.size(); ++i) {
        colortable[256 + i] = u16((0x120 + i < prom.size() ? prom[0x120 + i] : 0) & 15);
    }
}

// Paints from back to front: opaque characters, then the large sprites, then the small ones. The
// characters cover the whole area, so no clearing is needed first.
void video_update_olibochu(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    for (u32 n = 0; n < 1024; ++n) {
        const u8 attributes = olibochu_videoram[0x400 + n];
        // Attribute bit 5 is the code's ninth bit: 8 * 0x20 = 256, so code 0x12 with it set draws
        // character 0x112. The low five bits choose among colour codes 32 to 63, the upper half of
        // the set's 64.
        drawgfx(bitmap, Machine->gfx[0], olibochu_videoram[n] + 8u * (attributes & 0x20),
                (attributes & 0x1fu) + 32, bit(attributes, 6), bit(attributes, 7),
                int(8 * (n % 32)), int(8 * (n / 32)), &area, DRAW_OPAQUE, 0);
    }
    // The eight-bit x counter runs on past dot 255 to dot 0: what a sprite puts past the right
    // edge shows at the left.
    const auto draw = [&](int set, std::span<u8> list, bool big) {
        // An entry is four bytes: code, attributes, y and x. The attributes hold the colour in the
        // low six bits and the flips in bits 6 and 7.
        walk_sprites<4>(list, [&](auto e) {
            // A large sprite at x 250 is drawn there and again at -6: the first copy shows its
            // left six columns, the second the other ten at dots 0 to 9.
            for (const int x : {int(e[3]), int(e[3]) - 256}) {
                // For large sprites, y values 248 to 255 become -8 to -1, so that a sprite can
                // slide in over the top edge: 250 gives (258 & 0xff) - 8 = -6. Values up to 247
                // are unchanged, and small sprites take y as it stands.
                drawgfx(bitmap, Machine->gfx[set], e[0], e[1] & 0x3fu, bit(e[1], 6), bit(e[1], 7),
                        x, big ? ((e[2] + 8) & 0xff) - 8 : e[2], &area, DRAW_PEN, 0);
            }
        });
    };
    // The memory map sets both the pointer and the size: 0x20 bytes, or eight sprites.
    draw(1, std::span(spriteram, spriteram_size), true);
    // These 0x40 bytes hold sixteen sprites, drawn from the character set with codes 0 to 255.
    draw(0, olibochu_sprites2.span(), false);
}

// clang-format off
constexpr MapRow<u8> olibochu_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {HANDLER_RAM, &olibochu_videoram}},
    {0xa000, 0xa000, in_port_0_r, {}},
    {0xa001, 0xa001, in_port_1_r, {}},
    {0xa002, 0xa002, in_port_2_r, {}},
    {0xa003, 0xa003, in_port_3_r, {}},
    {0xa004, 0xa004, in_port_4_r, {}},
    {0xa005, 0xa005, in_port_5_r, {}},
    {0xa800, 0xa801, {}, olibochu_sound_command_w},
    {0xa802, 0xa802, {}, HANDLER_NOP},
    {0xf400, 0xf41f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf440, 0xf47f, HANDLER_RAM, {HANDLER_RAM, &olibochu_sprites2}},
    {0xf000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Address 0x7000 serves two purposes: a read takes the command from the latch, a write selects the
// AY's register for the data at 0x7001.
constexpr MapRow<u8> olibochu_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x63ff, HANDLER_RAM, HANDLER_RAM},
    {0x7000, 0x7000, sound_latch_r, AY8910_select_0_w},
    {0x7001, 0x7001, {}, AY8910_data_0_w},
};
// clang-format on

constexpr GraphicsLayout olibochu_characters{.width = 8,
                                             .height = 8,
                                             .total = REGION_FRACTION(1, 2),
                                             .planes = 2,
                                             .plane_offset = {REGION_FRACTION(1, 2), 0},
                                             .x_offset = steps(7, 8, -1),
                                             .y_offset = steps(0, 8, 8),
                                             .element_increment = 64};

// A sprite is stored as two strips eight pixels wide: columns 0 to 7 come from the first 16 bytes
// of a plane, columns 8 to 15 from the next 16, starting at bit 128. Half of the 0x4000-byte
// region at 32 bytes each makes 256 sprites, as many as the code byte can name.
constexpr GraphicsLayout olibochu_sprite_layout{.width = 16,
                                                .height = 16,
                                                .total = REGION_FRACTION(1, 2),
                                                .planes = 2,
                                                .plane_offset = {REGION_FRACTION(1, 2), 0},
                                                .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
                                                .y_offset = steps(0, 16, 8),
                                                .element_increment = 256};

// Each set has 64 codes of four pens, so the characters take colour table entries 0 to 255 and the
// large sprites 256 to 511, the two halves that palette_init_olibochu fills.
constexpr GraphicsDecodeEntry olibochu_graphics[] = {
    {REGION_TYPE_GFX1, 0, &olibochu_characters, 0, 64},
    {REGION_TYPE_GFX2, 0, &olibochu_sprite_layout, 256, 64},
};

constexpr AY8910Interface olibochu_ay8910{.num = 1, .baseclock = 2'000'000, .mixing_level = {50}};

// The main CPU gets two interrupts a frame and the sound CPU one; commands pass between them
// through the sound latch.
void construct_olibochu(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(olibochu_map)
        .vblank_irq(olibochu_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(olibochu_sound_map)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_olibochu;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = olibochu_graphics;
    mdesc_set_palette(md, 32, 512, palette_init_olibochu);
    mdesc_set_video(md, nullptr, video_update_olibochu);
    mdesc_add_sound(md, "ay", olibochu_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto coin_port = port(active_high(0x01, IPT_COIN1 | ipf_impulse(1)));

// The ports' order is their number: the map reads port 0 at 0xa300 and port 1 at 0xa200, while the
// coin port is read by skychut_interrupt.
constexpr auto m10_ports = join(
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_BUTTON1), active_high(0x08, IPT_BUTTON1 | ipf_player(2)),
         active_high(0x10, IPT_STICK_RIGHT),
         active_high(0x20, IPT_STICK_LEFT),
         active_high(0x40, IPT_STICK_RIGHT | ipf_player(2)),
         active_high(0x80, IPT_STICK_LEFT | ipf_player(2))),
    port(dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}})),
    coin_port);

// The first three ports keep the M10's order, since the shared map rows and interrupt use them;
// the second player's controls come last, as port 3.
constexpr auto m15_ports = join(
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_BUTTON1), active_high(0x20, IPT_STICK_LEFT),
         active_high(0x40, IPT_STICK_RIGHT)),
    port(dip(0x03, "Lives", {{0x00, "2"}, {0x01, "3", is_default}, {0x02, "4"}, {0x03, "5"}}),
         dip(0x08, "?", {{0x00, "Off", is_default}, {0x08, "On"}}),
         dip(0x30, "Coinage", {{0x00, "Testmode"}, {0x10, "1 Coin 1 Play", is_default},
                               {0x20, "1 Coin 2 Plays"}})),
    coin_port,
    port(active_high(0x04, IPT_BUTTON1 | ipf_player(2)),
         active_high(0x20, IPT_STICK_LEFT | ipf_player(2)),
         active_high(0x40, IPT_STICK_RIGHT | ipf_player(2))));

// Six ports, read in order at 0xa000 to 0xa005. The switches are active low, so an idle line reads
// 1.
constexpr auto olibochu_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
         active_low(0x04, IPT_SERVICE1), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN1), active_low(0x38, IPT_UNKNOWN)),
    port(joystick_4way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
         active_low(0xf0, IPT_UNKNOWN)),
    port(joystick_4way(2, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
         active_low(0xf0, IPT_UNKNOWN)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()));
// clang-format on

// The program at 0x1000, and its vectors at 0xfc00.
constexpr auto m10_program(u32 length) {
    // The 6502 fetches its reset and interrupt vectors from 0xfffa to 0xffff, which is why the
    // second ROM must sit at the very top.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1-1.bin", 0x1000, length),
                rom_load("cpu1-2.bin", 0xfc00, 0x400));
}

// The 0x2000 bytes of program end at 0x2fff, as in the M10's map, and 0x800 bytes of graphics make
// 256 characters of eight bytes.
constexpr auto m10_roms =
    unnamed(join(m10_program(0x2000), unnamed_image(REGION_TYPE_GFX1, 0x800, REGIONFLAG_DISPOSE)));
// There is no graphics region, as the M15's characters come from RAM.
constexpr auto m15_roms = unnamed(m10_program(0x2400));

constexpr auto olibochu_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0x8000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x2000),
                 unnamed_image(REGION_TYPE_SOUND1, 0x2000),
                 unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_PROMS, 0x220)));

constexpr u32 m10_flags = ORIENT_ROT0 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_NO_SOUND;

// clang-format off
constexpr GameRecord games[] = {
    {"iremm10", "", "19??", "? (irem m10 hardware)", "Irem", construct_iremm10, m10_ports,
     m10_roms, m10_flags | GAMEFLAG_NOT_WORKING},
    {"skychut", "", "1980", "Sky Chuter", "Irem", construct_iremm10, m10_ports, m10_roms,
     m10_flags},
    {"spacbeam", "", "19??", "Space Beam", "Irem", construct_iremm15, m15_ports, m15_roms,
     m10_flags},
    {"greenber", "", "1980", "Green Beret (IREM)", "Irem", construct_iremm15, m15_ports, m15_roms,
     m10_flags | GAMEFLAG_NOT_WORKING},
    {"olibochu", "", "1981", "Oli-Boo-Chu", "Irem + GDI", construct_olibochu, olibochu_ports,
     olibochu_roms,
     ORIENT_ROT270 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_SOUND},
};
// clang-format on

}  // namespace

// A const object has internal linkage by default; extern lets other source files refer to this
// table.
extern const GameTable m10_games{games};

}  // namespace vesk
