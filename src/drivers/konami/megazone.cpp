// Konami's Mega Zone: a 6809 draws a 32 x 32 character background that scrolls both ways, kept in
// a bitmap, and a fixed panel of six columns on a screen 288 pixels wide. A Z80 reads the
// controls, shares 2 KB of RAM with the 6809 and plays one AY-3-8910 through switchable filters;
// an 8039 plays samples through a DAC on its commands. The AY's port A reads a timer and the
// 8039's three status bits.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "cpu/i8039/i8039.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/konami_sound.h"

namespace vesk {
namespace {

// Runs three processors that meet in a few shared places. The 6809 writes character, sprite and
// scroll RAM, which the video update reads once a frame, and trades data with the Z80 through
// shared RAM. The Z80 puts a command in the sound latch and raises the 8039's interrupt. The 8039
// reads the latch, feeds the DAC, drops its own interrupt and posts a status that the Z80 reads
// back through the AY. This number is the 8039's place in the order construct_megazone adds the
// CPUs.
constexpr int i8039_cpu = 2;

// The panel has no dirty tracking, unlike the background, and is drawn afresh each frame. Its RAM
// is 32 columns wide, of which six are shown.
MappedRam<u8> panel_videoram;
MappedRam<u8> panel_colorram;
MappedRam<u8> sprites;  // attribute, y, code, x
MappedRam<u8> scroll_x;
MappedRam<u8> scroll_y;
MappedRam<u8> shared;  // the 6809's, which the Z80 reaches too

struct {
    bool flip = false;
    // Written through the 8039's port P2 and read as the low bits of the AY's port A.
    u8 i8039_status = 0;  // 0-7
} board;

// --- Video --------------------------------------------------------------------------------------

bool video_start_megazone() {
    // The machine has no start function of its own, so its state is registered here.
    start_state("megazone", board, board.flip, board.i8039_status);
    // 256 x 256 holds the 32 x 32 characters of 8 pixels exactly. The result is passed on, so a
    // failed allocation stops the start.
    return start_character_bitmap(256, 256);
}

// Characters are stored in the bitmap already turned. A plain assignment would leave the unchanged
// ones facing the old way, so the change goes through a call that can have them all redrawn.
void megazone_flipscreen_w(u32, u8 data) { vh_set_attribute(&board.flip, bit(data, 0)); }

// Serves both the background bitmap and the panel on screen. Attribute bit 7 is bit 8 of the code:
// code 0x23 with attribute 0x85 draws character 0x123. That makes 512 characters of 32 bytes, the
// size of REGION_TYPE_GFX1.
void draw_character(Bitmap* target, u8 code, u8 attr, KonamiPlace at, const Rectangle* clip) {
    drawgfx(target, Machine->gfx[0], code | (attr & 0x80u) << 1, (attr & 15u) | 0x10, at.flip_x,
            at.flip_y, at.x, at.y, clip, DRAW_OPAQUE);
}

void video_update_megazone(Bitmap* bitmap, const Rectangle*) {
    const bool flipped = board.flip;
    // Visits just the characters whose code or colour has changed, which generic_videoram_w and
    // generic_colorram_w note for it. Writes to that RAM by another path would not show.
    redraw_dirty_characters([flipped](u32 offset) {
        const u8 attr = colorram[offset];
        draw_character(generic_bitmap, videoram[offset], attr,
                       konami8_cell(offset, 32, 32, bit(attr, 6), bit(attr, 5), flipped), nullptr);
    });

    const Rectangle& area = Machine->visible_area;
    // Upright, the 256-pixel background starts 32 pixels in, at the far end of the 288-pixel
    // screen, so scroll_x 40 gives 32 - 40 = -8. Turned, it starts at 0 and the spare 32 pixels
    // fall on the right. The panel covers the spare strip in both cases.
    const int across[] = {flipped ? int(scroll_x[0]) : 32 - scroll_x[0]};
    const int down[] = {flipped ? int(scroll_y[0]) : -int(scroll_y[0])};
    copybitmap_scroll(bitmap, generic_bitmap, across, down, &area, DRAW_OPAQUE);

    // The list is walked from its end, so earlier entries are drawn later and lie on top.
    walk_sprites<4>(sprites.span(),
                    [&](auto sprite) {
                        const u8 attr = sprite[0];
                        // Upright sprites get the same 32-pixel shift as the background.
                        const int x = flipped ? sprite[3] - 11 : sprite[3] + 32;
                        // The stored y runs upwards, and the mask wraps the result into 0-255. A
                        // byte of 0x60 gives (-96 - 17) & 0xff = 143, or 145 when turned.
                        const int y = ((-sprite[1] - 17) & 0xff) + (flipped ? 2 : 0);
                        // Bit 6 works the other way round from bit 7: sprites are mirrored left to
                        // right while it is clear.
                        drawgfx(bitmap, Machine->gfx[1], sprite[2], attr & 15, !bit(attr, 6),
                                bit(attr, 7), x, y, &area, DRAW_COLOR, 0);
                    },
                    {.backwards = true});

    // Six columns of the panel's 32, at the left, or at the right of the turned screen.
    for (u32 row = 0; row < 32; ++row) {
        for (u32 column = 0; column < 6; ++column) {
            // Panel RAM has 32 cells a row but the screen has 36, so the place needs an index of
            // its own or the turned panel would miss the right edge. Row 2, column 3 reads offset
            // 67 and is placed as cell 75: x 24, y 16 upright, and x 256, y 232 turned.
            const u32 offset = row * 32 + column;
            const u8 attr = panel_colorram[offset];
            const KonamiPlace at =
                konami8_cell(row * 36 + column, 36, 32, bit(attr, 6), bit(attr, 5), flipped);
            draw_character(bitmap, panel_videoram[offset], attr, at, &area);
        }
    }
}

void palette_init_megazone(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // Characters own the first 256 lookup entries and sprites the next 256. The colour bases in
    // megazone_graphics must agree with this split.
    palette_init_konami8(
        colortable, prom,
        {.sprites_at = 256, .sprite_count = 256, .characters_at = 0, .character_count = 256});
}

// --- The CPUs -----------------------------------------------------------------------------------

// The first address drives the second counter.
void megazone_coin_counter_w(u32 offset, u8 data) {
    coin_counter_update(1 - int(offset & 1), bit(data, 0));
}

// The data is ignored. The line stays asserted until the 8039 itself clears it through port P2, so
// a request isn't lost if the 8039 is slow to answer.
void megazone_i8039_irq_w(u32, u8) { cpu_set_irq_line(i8039_cpu, 0, LINE_ASSERT); }

void megazone_i8039_irqen_and_status_w(u32, u8 data) {
    // Bit 7 low acknowledges the interrupt, and bit 7 high leaves a pending one alone. The status
    // is updated either way: 0x50 clears the line and posts 5.
    if (!bit(data, 7)) cpu_set_irq_line(i8039_cpu, 0, LINE_CLEAR);
    board.i8039_status = bits(data, 4, 3);
}

// A timer at 7159/12288 of the Z80's clock, in the upper four bits.
u8 megazone_portA_r(u32) {
    // The ratio turns Z80 cycles into AY clocks: 3,072,000 * 7159 / 12288 = 1,789,750. A change to
    // either clock must change it too. The count is widened to 64 bits first so that the product
    // doesn't overflow.
    const u64 time = u64{cpu_gettotalcycles()} * 7159 / 12288;
    // The timer steps once per 512 AY clocks, and the cast to u8 keeps its low four bits. After
    // 10,000 cycles time is 5826 and the step 11, so with status 5 the port reads 0xb5. Bit 3
    // stays 0, as the status never passes 7.
    return u8((time / 512) << 4 | board.i8039_status);
}

void megazone_portB_w(u32, u8 data) { konami_port_filters(0, data, 10000); }

// clang-format off
constexpr MapRow<u8> megazone_map[] = {
    {0x0000, 0x0001, {},          megazone_coin_counter_w},
    {0x0005, 0x0005, {},          megazone_flipscreen_w},
    {0x0007, 0x0007, {},          interrupt_enable_w},
    {0x0800, 0x0800, {},          watchdog_kick_w},
    {0x1000, 0x1000, {},          {HANDLER_RAM, &scroll_x}},
    {0x1800, 0x1800, {},          {HANDLER_RAM, &scroll_y}},
    {0x2000, 0x23ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x2400, 0x27ff, HANDLER_RAM, {HANDLER_RAM, &panel_videoram}},
    {0x2800, 0x2bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x2c00, 0x2fff, HANDLER_RAM, {HANDLER_RAM, &panel_colorram}},
    {0x3000, 0x33ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x3800, 0x3fff, HANDLER_RAM, {HANDLER_RAM, &shared}},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// 0xe000 here and 0x3800 on the 6809 are the same 2 KB. The Z80 alone reads the inputs, so the
// 6809 depends on it for the controls.
constexpr MapRow<u8> megazone_z80_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,          HANDLER_ROM},
    {0x2000, 0x2000, {},                   megazone_i8039_irq_w},
    {0x4000, 0x4000, {},                   sound_latch_w},
    {0x6000, 0x6000, in_port_0_r,          {}},
    {0x6001, 0x6001, in_port_1_r,          {}},
    {0x6002, 0x6002, in_port_2_r,          {}},
    {0x8000, 0x8000, in_port_3_r,          {}},
    {0x8001, 0x8001, in_port_4_r,          {}},
    {0xa000, 0xa000, {},                   HANDLER_RAM},
    {0xc000, 0xc000, {},                   HANDLER_RAM},
    {0xc001, 0xc001, {},                   watchdog_kick_w},
    {0xe000, 0xe7ff, shared_ram_r<shared>, shared_ram_w<shared>},
};

// A read at any of the three ports returns the selected register, so the Z80 must select register
// 14 before it reads the timer and status on port A.
constexpr MapRow<u8> megazone_z80_io[] = {
    {0x00, 0x02, AY8910_data_0_r, {}},
    {0x00, 0x00, {},              AY8910_select_0_w},
    {0x02, 0x02, {},              AY8910_data_0_w},
};

constexpr MapRow<u8> megazone_i8039_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
};

// Every external read returns the latch, whatever address the 8039 puts out.
constexpr MapRow<u8> megazone_i8039_io[] = {
    {0x00,          0xff,          sound_latch_r, {}},
    {MCS48_PORT_P1, MCS48_PORT_P1, {},            DAC_data_0_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, {},            megazone_i8039_irqen_and_status_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry megazone_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_sprite4_layout, 256, 16},
};

constexpr AY8910Interface megazone_ay8910_interface{
    .num = 1,
    .baseclock = 1'789'750,
    .mixing_level = {30},
    .portAread = {megazone_portA_r},
    .portBwrite = {megazone_portB_w},
};

constexpr DACInterface megazone_dac_interface{.num = 1, .mixing_level = {50}};

void construct_megazone(MachineDescription& md) {
    // Added first, so it is CPU 0; the 8039 must stay third.
    mdesc_add_cpu(md, "main", CPU_M6809, 2'048'000)->memory(megazone_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80, 3'072'000)
        ->memory(megazone_z80_map)
        .ports(megazone_z80_io)
        .vblank_irq(gen_irq0_hold);
    // No frame interrupt is given: this CPU's interrupt comes from the Z80's write to 0x2000.
    mdesc_add_cpu(md, "samples", CPU_I8039 | CPU_FLAG_AUDIO, 477'266)
        ->memory(megazone_i8039_map)
        .ports(megazone_i8039_io);
    mdesc_set_timing(md, 60, 0);
    // The CPUs take turns 15 times a frame, or 900 times a second, so that each sees the others'
    // shared RAM, latch and status soon after they change.
    md.slices_per_frame = 15;
    mdesc_set_screen(md, 288, 256, {0, 287, 16, 239});
    md.gfx_decode_list = megazone_graphics;
    // The 32 colours are reached through 512 lookup entries: 16 sets of 16 for characters and as
    // many for sprites.
    mdesc_set_palette(md, 32, 512, palette_init_megazone);
    mdesc_set_video(md, video_start_megazone, video_update_megazone);
    mdesc_add_sound(md, "ay8910", megazone_ay8910_interface);
    mdesc_add_sound(md, "dac", megazone_dac_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto megazone_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// The order fixes the port numbers in megazone_z80_map: coins and players are 0-2 at
// 0x6000-0x6002, and the two switch banks are 3 and 4 at 0x8000 and 0x8001.
constexpr auto megazone_ports =
    join(konami_service_port, megazone_player(1), megazone_player(2),
         port(with_cheat_setting(
                  dip(0x03, "Lives",
                      {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "Infinite"}}),
                  0x00),
              cabinet(0x04, 0x00),
              dip(0x18, "Bonus Life",
                  {{0x18, "20k 70k", is_default},
                   {0x10, "20k 80k"},
                   {0x08, "30k 90k"},
                   {0x00, "30k 100k"}}),
              dip(0x60, "Difficulty",
                  {{0x60, "Easy"},
                   {0x40, "Normal", is_default},
                   {0x20, "Difficult"},
                   {0x00, "Very Difficult"}}),
              konami_demo_sounds),
         konami_coinage_known_port("Free Play"));

// --- ROMs ---------------------------------------------------------------------------------------

// Two more PROMs follow the usual three, which nothing reads.
constexpr auto megazone_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x6000, 0xa000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
                 rom_image(REGION_TYPE_CPU3, "", 0x1000),
                 rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_PROMS, 0x260), rom_load("", 0x000, 0x020),
                 rom_series(0x020, 0x100, {"", ""}), rom_series(0x220, 0x020, {"", ""})));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord megazone{"megazone", "", "1983", "Mega Zone", "Konami",
    construct_megazone, megazone_ports, megazone_roms, ORIENT_ROT90};

// The clone differs from its parent in name, title and manufacturer, and shares its inputs and
// machine.
constexpr GameRecord games[] = {
    megazone,
    clone_of(megazone, "megaznik", "Mega Zone (Kosuka)",
             {.manufacturer = "Konami / Interlogic + Kosuka"}),
};
// clang-format on

}  // namespace

extern const GameTable megazone_games{games};

}  // namespace vesk
