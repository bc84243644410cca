// Konami's Gyruss: four CPUs and stereo sound. A Z80 runs the game and writes a 32 x 32 character
// screen, kept drawn in a bitmap; a 6809 owns the sprite list, sees the beam's line and shares
// 2 KB of RAM with the Z80. Sprites are pairs of 8x16 halves, drawn line by line from the copies
// of their list taken as the beam reaches each line, and characters with their priority bit are
// drawn again over them. A sound Z80 plays five AY-3-8910 split between the two sides, paced by a
// counter, and hands sample commands to an 8039 that plays them through a DAC on the left.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "cpu/i8039/i8039.h"
#include "drivers/common/characters.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/konami_sound.h"

namespace vesk {
namespace {

// Both the number of 6809 interrupts a frame and the number of list copies. gyruss_6809_interrupt
// counts from 255, so the three have to change together.
constexpr int lines = 256;
constexpr u32 sprite_bytes = 0xc0;  // 48 entries of x, code, attribute, y

// Bound to memory by the rows of the address maps that name them: the list by the 6809's, the
// shared RAM by the Z80's.
MappedRam<u8> sprites;
MappedRam<u8> shared;  // the main CPU's, which the 6809 reaches too

struct {
    bool flip = false;
    // The line of the latest 6809 interrupt, kept so that the 6809 can read it at address 0.
    u8 scanline = 0;
    KonamiPhaseCounter<1024> timer;
    // Each line's copy of the sprite list, as the 6809 left it when the beam got there.
    u8 line_sprites[lines][sprite_bytes] = {};
} board;

// --- Video --------------------------------------------------------------------------------------

bool video_start_gyruss() {
    // The line copies are saved because they record the list at past moments and cannot be rebuilt
    // from its present contents.
    start_state("gyruss", board, board.flip, board.scanline, board.timer.last, board.timer.count,
                board.line_sprites);
    return video_start_generic();
}

// Characters kept in generic_bitmap were drawn for the old orientation, so the flag is changed
// through vh_set_attribute and not by a plain store.
void gyruss_flipscreen_w(u32, u8 data) { vh_set_attribute(&board.flip, bit(data, 0)); }

// Attribute bits 0 to 3 are the colour, bit 5 is code bit 8, and bits 6 and 7 are the flips. Code
// 0x12 with attribute 0x65 draws character 0x112 in colour 5, flipped in x. It is drawn opaque, so
// a priority character hides a sprite over its whole cell.
void draw_character(Bitmap* target, u32 offset) {
    const u8 attr = colorram[offset];
    const KonamiPlace at = konami8_cell(offset, 32, 32, bit(attr, 6), bit(attr, 7), board.flip);
    drawgfx(target, Machine->gfx[0], videoram[offset] + ((attr & 0x20u) << 3), attr & 15, at.flip_x,
            at.flip_y, at.x, at.y, &Machine->visible_area, DRAW_OPAQUE);
}

// The order makes the priorities: the kept character screen first, then the sprites, then the
// characters that belong in front of them.
void video_update_gyruss(Bitmap* bitmap, const Rectangle*) {
    // Only cells written since the last frame are drawn into the kept bitmap; the copy below then
    // wipes the last frame's sprites from the output.
    redraw_dirty_characters([](u32 offset) { draw_character(generic_bitmap, offset); });
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    // The band limits each drawing to lines whose copy of the list held that entry, so an entry
    // the 6809 changes partway down the screen can show as two sprites.
    konami8_draw_line_sprites<4>(
        board.line_sprites, Machine->visible_area, [&](const u8* e, Rectangle band) {
            const u8 attr = e[2];
            // The x counter has eight bits: a half that runs past the right edge goes on at the
            // left.
            for (const int x : {int(e[0]), e[0] - 256}) {
                // Code bit 0 chooses the half's set, the other seven bits and attribute bit 5 the
                // sprite: code 0x35 with attribute 0x23 is gfx[2], number 0x1a + 0x80 = 0x9a,
                // colour 3. Attribute bit 6 is inverted, so a clear bit flips in x. At x = 250 the
                // second pass draws from -6 and puts the last two pixels at the left edge.
                drawgfx(bitmap, Machine->gfx[1 + (e[1] & 1)], e[1] >> 1 | (attr & 0x20u) << 2,
                        attr & 15, !bit(attr, 6), bit(attr, 7), x, 241 - e[3], &band, DRAW_PEN, 0);
            }
        });
    // These go straight into the output, not the kept bitmap, so they are drawn again each frame
    // whether or not they changed.
    for (u32 offset = 0; offset < videoram_size; ++offset) {
        if (bit(colorram[offset], 4)) draw_character(bitmap, offset);
    }
}

// The colour table has 64 entries for characters, 16 colours of 4 pens, and then 256 for sprites,
// 16 colours of 16 pens. The starts 0 and 64 must agree with gyruss_graphics, and the sum with the
// 320 given to mdesc_set_palette.
void palette_init_gyruss(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8(
        colortable, prom,
        {.sprites_at = 64, .sprite_count = 256, .characters_at = 0, .character_count = 64});
}

// --- The CPUs -----------------------------------------------------------------------------------

constexpr int sound_cpu = 2;
// Like sound_cpu, this counts the mdesc_add_cpu calls in construct_gyruss from zero.
constexpr int i8039_cpu = 3;

// The write itself is the signal and its data is ignored. The command goes to the latch at 0xc100,
// and has to be there before this interrupt if the sound program is to read the new one.
void gyruss_sh_irqtrigger_w(u32, u8) {
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
}

// A sample takes two port writes by the sound Z80: the command to port 0x18, then this one at 0x14
// to interrupt the 8039.
void gyruss_i8039_irq_w(u32, u8) { cpu_set_irq_line(i8039_cpu, 0, LINE_PULSE); }

u8 gyruss_scanline_r(u32) { return board.scanline; }

void gyruss_6809_interrupt() {
    const u8 line = u8(255 - cpu_getiloops());
    board.scanline = line;
    const std::span<const u8> list = sprites.span();
    std::copy_n(list.begin(), std::min<size_t>(sprite_bytes, list.size()),
                board.line_sprites[line]);
    // The 6809 itself is interrupted only after the last line has been copied, so what it writes
    // in answer belongs to the next frame.
    if (line == 255) gen_irq0_hold();
}

// The sound program paces its music by reading this through port A of the third AY-3-8910. The ten
// values are what it sees one after another as the counter advances, so their order matters.
u8 gyruss_portA_r(u32) {
    constexpr u8 gyruss_timer[10] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x09, 0x0a, 0x0b, 0x0a, 0x0d};
    return board.timer.read(gyruss_timer);
}

// Port B of the first two chips sets filters. Each chip has three channels, so the first chip's
// filters start at 0 and the second's at 3.
void gyruss_filter0_w(u32, u8 data) { konami_port_filters(0, data); }
void gyruss_filter1_w(u32, u8 data) { konami_port_filters(3, data); }

// clang-format off
constexpr MapRow<u8> gyruss_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x9000, 0x9fff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa7ff, HANDLER_RAM, {HANDLER_RAM, &shared}},
    {0xc000, 0xc000, in_port_4_r, HANDLER_NOP},
    {0xc080, 0xc080, in_port_0_r, gyruss_sh_irqtrigger_w},
    {0xc0a0, 0xc0a0, in_port_1_r, {}},
    {0xc0c0, 0xc0c0, in_port_2_r, {}},
    {0xc0e0, 0xc0e0, in_port_3_r, {}},
    {0xc100, 0xc100, in_port_5_r, sound_latch_w},
    {0xc180, 0xc180, {},          interrupt_enable_w},
    {0xc185, 0xc185, {},          gyruss_flipscreen_w},
};

// The sprite list's row lies inside the wider RAM row after it and stands first, which ties those
// 0xc0 bytes to sprites for the interrupt to copy. The shared RAM at 0x6000 is the Z80's at
// 0xa000, byte for byte.
constexpr MapRow<u8> gyruss_sub_map[] = {
    {0x0000, 0x0000, gyruss_scanline_r,    {}},
    {0x2000, 0x2000, {},                   interrupt_enable_w},
    {0x4040, 0x40ff, HANDLER_RAM,          {HANDLER_RAM, &sprites}},
    {0x4000, 0x47ff, HANDLER_RAM,          HANDLER_RAM},
    {0x6000, 0x67ff, shared_ram_r<shared>, shared_ram_w<shared>},
    {0xe000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

constexpr MapRow<u8> gyruss_sound_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x6000, 0x63ff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0x8000, sound_latch_r, {}},
};

// Each sound chip takes a group of four ports: select, read, write and one unused. To read the
// timer, the program selects register 14 through port 0x08 and reads port 0x09, which leads to
// gyruss_portA_r.
constexpr MapRow<u8> gyruss_sound_io[] = {
    {0x00, 0x00, {},              AY8910_select_0_w},
    {0x01, 0x01, AY8910_data_0_r, {}},
    {0x02, 0x02, {},              AY8910_data_0_w},
    {0x04, 0x04, {},              AY8910_select_1_w},
    {0x05, 0x05, AY8910_data_1_r, {}},
    {0x06, 0x06, {},              AY8910_data_1_w},
    {0x08, 0x08, {},              AY8910_select_2_w},
    {0x09, 0x09, AY8910_data_2_r, {}},
    {0x0a, 0x0a, {},              AY8910_data_2_w},
    {0x0c, 0x0c, {},              AY8910_select_3_w},
    {0x0d, 0x0d, AY8910_data_3_r, {}},
    {0x0e, 0x0e, {},              AY8910_data_3_w},
    {0x10, 0x10, {},              AY8910_select_4_w},
    {0x11, 0x11, AY8910_data_4_r, {}},
    {0x12, 0x12, {},              AY8910_data_4_w},
    {0x14, 0x14, {},              gyruss_i8039_irq_w},
    {0x18, 0x18, {},              sound_latch2_w},
};

constexpr MapRow<u8> gyruss_i8039_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
};

// The low addresses all read the sample command, whichever one the program uses. Port 1 carries
// the samples to the DAC.
constexpr MapRow<u8> gyruss_i8039_io[] = {
    {0x00,          0xff,          sound_latch2_r, {}},
    {MCS48_PORT_P1, MCS48_PORT_P1, {},             DAC_data_0_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, {},             HANDLER_NOP},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// The left or the right 8 pixels of a Konami 16x16 sprite, as a set of their own.
constexpr GraphicsLayout gyruss_sprite_layout{.width = 8,
                                              .height = 16,
                                              .total = 256,
                                              .planes = 4,
                                              .plane_offset = {0x4000 * 8 + 4, 0x4000 * 8, 4, 0},
                                              .x_offset = steps(0, 4) + steps(64, 4),
                                              .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
                                              .element_increment = 512};

// The second sprite set starts 16 bytes later in the same ROM, at the other 8 pixels of each
// 64-byte sprite. Drawing picks between sets 1 and 2 by the lowest code bit, so their order
// matters.
constexpr GraphicsDecodeEntry gyruss_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0x00, &gyruss_sprite_layout, 64, 16},
    {REGION_TYPE_GFX2, 0x10, &gyruss_sprite_layout, 64, 16},
};

// The lists go by chip number, as in the port map: chips 0, 2 and 3 play on the right, 1 and 4 on
// the left. The timer belongs to chip 2 and the filters to chips 0 and 1.
constexpr AY8910Interface gyruss_ay8910_interface{
    .num = 5,
    .baseclock = 1'789'772,
    .mixing_level = {mixer_level(10, MIXER_PAN_RIGHT, 2), mixer_level(10, MIXER_PAN_LEFT, 2),
                     mixer_level(20, MIXER_PAN_RIGHT, 2), mixer_level(20, MIXER_PAN_RIGHT, 2),
                     mixer_level(20, MIXER_PAN_LEFT, 2)},
    .portAread = {{}, {}, gyruss_portA_r},
    .portBwrite = {gyruss_filter0_w, gyruss_filter1_w},
};

constexpr DACInterface gyruss_dac_interface{.num = 1,
                                            .mixing_level = {mixer_level(50, MIXER_PAN_LEFT)}};

// The 6809's entry asks for its interrupt 256 times a frame, about 130 of its cycles apart at 2
// MHz and 60 frames a second. That is the time it has before the next line's copy is taken.
void construct_gyruss(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(gyruss_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "sub", CPU_M6809, 2'000'000)
        ->memory(gyruss_sub_map)
        .vblank_irq(gyruss_6809_interrupt, lines);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)
        ->memory(gyruss_sound_map)
        .ports(gyruss_sound_io);
    mdesc_add_cpu(md, "samples", CPU_I8039 | CPU_FLAG_AUDIO, 533'333)
        ->memory(gyruss_i8039_map)
        .ports(gyruss_i8039_io);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = gyruss_graphics;
    mdesc_set_palette(md, 32, 320, palette_init_gyruss);
    mdesc_set_video(md, video_start_gyruss, video_update_gyruss);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ay8910", gyruss_ay8910_interface);
    mdesc_add_sound(md, "dac", gyruss_dac_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto gyruss_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10}),
                active_low(0xe0, IPT_UNUSED));
}

// The two versions differ only in their bonus scores, so those are passed in. The order of the
// ports gives the numbers 0 to 5 that the Z80's map reads.
constexpr auto gyruss_ports_with(const char* bonus_low, const char* bonus_high) {
    return join(konami_service_port, gyruss_player(1), gyruss_player(2),
                konami_coinage_known_port("Free Play"),
                port(with_cheat_setting(konami_lives_to_255, 0x00), cabinet(0x04, 0x00),
                     dip(0x08, "Bonus Life", {{0x08, bonus_low, is_default}, {0x00, bonus_high}}),
                     konami_eight_difficulties, konami_demo_sounds),
                port(dip(0x01, "Demo Music", {{0x01, "Off"}, {0x00, "On", is_default}}),
                     active_low(0xfe, IPT_UNUSED)));
}

constexpr auto gyruss_ports = gyruss_ports_with("30000 60000", "40000 70000");
// Used by both clones below; the parent keeps the lower scores.
constexpr auto gyrussce_ports = gyruss_ports_with("50000 70000", "60000 80000");

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto gyruss_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x6000),
                 rom_region(REGION_TYPE_CPU2, 0x20000), rom_load("", 0xe000, 0x2000),
                 rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0x0000, 0x4000),
                 rom_image(REGION_TYPE_CPU4, "", 0x1000),
                 rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE), konami8_proms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord gyruss{"gyruss", "", "1983", "Gyruss (Konami)", "Konami",
    construct_gyruss, gyruss_ports, gyruss_roms, ORIENT_ROT90};

// Each clone names just the fields in which it departs from the parent record.
constexpr GameRecord games[] = {
    gyruss,
    clone_of(gyruss, "gyrussce", "Gyruss (Centuri)",
             {.manufacturer = "Konami (Centuri license)", .input_port_list = gyrussce_ports}),
    clone_of(gyruss, "venus", "Venus",
             {.manufacturer = "bootleg", .input_port_list = gyrussce_ports}),
};
// clang-format on

}  // namespace

// Needs extern because a const here would otherwise be invisible outside this file.
extern const GameTable gyruss_games{games};

}  // namespace vesk
