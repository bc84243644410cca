// Taito's Gladiator board: a Z80 with banked ROM and battery-backed RAM, a second Z80 with a
// YM2203, and a 6809 that plays samples through an MSM5205. The picture is a background of 64 x 32
// tiles in eight 3-bit sets that scrolls sideways, sprites built of 8 x 8 tiles from twelve sets,
// and a 1-bit text layer. Commands, coins and switches pass between the two Z80s through
// microcontrollers whose working is not known.
#include "audio/fm/ym2203.h"
#include "audio/pcm/msm5205.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Wires up three CPUs and draws the picture of a banked board. The main CPU writes video RAM,
// palette and scroll registers, and can interrupt the second CPU, which runs the YM2203 and passes
// sample commands on to the third through a latch and an NMI. The third CPU feeds the MSM5205 by
// hand, one nibble and clock level at a time. Each frame copies a cached background bitmap to the
// screen, then draws sprites and text over it, all placed by the same few registers in `board`.
constexpr int sub_cpu = 1;
constexpr int adpcm_cpu = 2;

MappedRam<u8> sprite_ram;  // three planes 0x400 apart
MappedRam<u8> gladiatr_textram;
MappedRam<u8> palette_rg;
MappedRam<u8> palette_b;

// `gladiatr_reg300` scrolls the background, while `gladiatr_reg100` moves the sprites and decides,
// at the threshold 208, how background and text are placed. `tile_bank` is the bank the cached
// background was last drawn with, not a register of its own.
struct {
    u8 gladiatr_video_attributes = 0;  // bit 2 scroll mode, 3 text page, 4 tile bank, 5 display on
    u8 gladiatr_reg100 = 0;
    u8 gladiatr_reg300 = 0;
    u8 sprite_bank = 2;
    u8 gladiatr_banka = 0;
    bool tile_bank = false;
} board;

void gladiatr_machine_start() {
    start_state("gladiatr", board, board.gladiatr_video_attributes, board.gladiatr_reg100,
                board.gladiatr_reg300, board.sprite_bank, board.gladiatr_banka, board.tile_bank);
    // Set after `start_state`, so the starting bank is 2 whatever that call leaves in the field.
    board.sprite_bank = 2;
}

// Each of the 6809's three 16K windows has its own pair of 16K ROM halves, and one bit switches
// all three together. The lower halves start at 0x10000, 0x18000 and 0x20000, the upper ones
// 0x4000 further on.
void select_adpcm_banks(bool upper) {
    const u32 extra = upper ? 0x4000 : 0;
    bank_select(3, REGION_TYPE_CPU3, 0x10000 + extra);
    bank_select(4, REGION_TYPE_CPU3, 0x18000 + extra);
    bank_select(5, REGION_TYPE_CPU3, 0x20000 + extra);
}

// The 6809 fetches its reset vector from 0xfffe, which lies in the banked window at 0xc000, so a
// bank has to be selected for the program to start.
void gladiatr_machine_reset() { select_adpcm_banks(false); }

// --- The board ----------------------------------------------------------------------------------

// Two banks of each window; the values 2 and 3 reach no further ROM.
void gladiatr_bankswitch_w(u32, u8 data) {
    // The 8K window at 0x6000 takes 0x10000 or 0x12000 of the region, and the 16K window at 0x8000
    // takes 0x14000 or 0x18000, which ends exactly at the region's 0x1c000. The whole byte is
    // kept, because the program can read it back.
    const bool second = bit(data, 0);
    bank_select(1, REGION_TYPE_CPU1, second ? 0x12000 : 0x10000);
    bank_select(2, REGION_TYPE_CPU1, second ? 0x18000 : 0x14000);
    board.gladiatr_banka = data;
}

u8 gladiatr_bankswitch_r(u32) { return board.gladiatr_banka; }

// Any value but zero selects 4. The bank is added to a sprite's own bank bit only when bit 1 of
// its flags is set.
void gladiatr_spritebank_w(u32, u8 data) { board.sprite_bank = data ? 4 : 2; }

// The byte written does not matter; the write itself interrupts the second CPU, which has no
// vblank interrupt.
void gladiatr_irq_patch_w(u32, u8) { cpu_set_irq_line(sub_cpu, 0, LINE_HOLD); }

// Offsets count from 0xcc00, so the registers sit at 0xcc80, 0xcd00 and 0xcf00. The rest of the
// range reads 0 and ignores writes.
u8 gladiatr_video_registers_r(u32 offset) {
    switch (offset) {
    case 0x080: return board.gladiatr_video_attributes;
    case 0x100: return board.gladiatr_reg100;
    case 0x300: return board.gladiatr_reg300;
    default: return 0;
    }
}

void gladiatr_video_registers_w(u32 offset, u8 data) {
    switch (offset) {
    case 0x080: board.gladiatr_video_attributes = data; break;
    case 0x100: board.gladiatr_reg100 = data; break;
    case 0x300: board.gladiatr_reg300 = data; break;
    default: break;
    }
}

void glad_adpcm_command_w(u32, u8 data) {
    // The command goes into the latch before the NMI is raised, so the 6809's handler finds it
    // there. The line stays up until `glad_adpcm_command_r` takes it down, and that lets the next
    // command raise it afresh.
    sound_latch_write(1, data);
    cpu_set_irq_line(adpcm_cpu, NMI_LINE, LINE_ASSERT);
}

u8 glad_adpcm_command_r(u32) {
    cpu_set_irq_line(adpcm_cpu, NMI_LINE, LINE_CLEAR);
    return u8(sound_latch_read(1));
}

void glad_adpcm_w(u32, u8 data) {
    // One byte carries everything: 0x5a selects the upper banks (bit 6), leaves reset off (bit 5),
    // sets the clock line high (bit 4) and supplies sample nibble 10. The nibble is handed over
    // before the clock, so a clock edge in the same write finds the new sample.
    select_adpcm_banks(bit(data, 6));
    MSM5205_nibble_w(0, data & 0x0f);
    MSM5205_reset_w(0, bit(data, 5));
    MSM5205_vclk_w(0, bit(data, 4));
}

// The chip's timers reach the second CPU as an NMI, apart from the IRQ that the main CPU raises.
void gladiator_ym_irq(int state) { cpu_set_irq_line(sub_cpu, NMI_LINE, line_state(state != 0)); }
u8 gladiator_dsw3_r(u32) { return u8(~input_port_read(2)); }

// --- Video --------------------------------------------------------------------------------------

constexpr Rgb five_bit_color(u32 red, u32 green, u32 blue) {
    // Repeating the top three bits at the bottom stretches 0 to 31 over the full 0 to 255: 31
    // becomes 255, 21 becomes 173.
    const auto expand = [](u32 c) { return u8(c << 3 | c >> 2); };
    return {expand(red), expand(green), expand(blue)};
}

void set_color(u32 n) {
    const u8 a = palette_rg[n];
    const u8 b = palette_b[n];
    // Each component has its upper four bits in a nibble and its lowest bit in `palette_b`, at bit
    // 4 for red, 5 for green and 6 for blue. With 0x5a and 0x13 the result is red 21, green 10,
    // blue 6.
    palette_set_color(n,
                      five_bit_color(u32(a & 0xf) << 1 | bit(b, 4), u32(a & 0xf0) >> 3 | bit(b, 5),
                                     u32(b & 0xf) << 1 | bit(b, 6)));
}

// Black and white for the text layer, placed just past the 512 colours in RAM so that no palette
// write can reach them. Colour 512 also fills the screen while the display is off.
void set_fixed_colors() {
    palette_set_color(512, 0, 0, 0);
    palette_set_color(513, 255, 255, 255);
}

void gladiatr_paletteram_rg_w(u32 offset, u8 data) {
    palette_rg[offset] = data;
    set_color(offset % 512);
    set_fixed_colors();
}

void gladiatr_paletteram_b_w(u32 offset, u8 data) {
    palette_b[offset] = data;
    set_color(offset % 512);
    set_fixed_colors();
}

void gladiatr_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    set_fixed_colors();
}

// Holds the full 64 x 32 tiles, twice as wide as the screen.
bool gladiatr_vh_start() { return start_character_bitmap(512, 256); }

// The screen's x of the background and of the text, by the scroll mode and where the program has
// scrolled.
int background_x() {
    const bool mode = bit(board.gladiatr_video_attributes, 2);
    if (!mode) return -board.gladiatr_reg300 - 48;
    // With the scroll mode on, the first register counts only from 208 up: with the other at 100,
    // a value of 220 gives 120, while any value below 208 gives 108.
    return board.gladiatr_reg100 >= 208 ? board.gladiatr_reg100 - board.gladiatr_reg300
                                        : 208 - board.gladiatr_reg300;
}

void draw_background(Bitmap* bitmap) {
    const bool bank = bit(board.gladiatr_video_attributes, 4);
    // The bank bit is not stored with the tiles, so a change of bank has to force a redraw of all
    // of them.
    const bool all = bank != board.tile_bank || vh_attribute_changed();
    // Stored before the redraw, because the drawing function below reads the bank from here.
    board.tile_bank = bank;
    redraw_characters(
        [](u32 tile) {
            // Eleven bits of code plus the bank make 4096 tiles, spread over graphics sets 1 to 8.
            // Attributes 0x2d with code 0x34 give 0x534, which is tile 308 of set 3, in colour 31
            // - 5 = 26.
            const u32 code = ((u32(colorram[tile]) << 8 & 0x700) | videoram[tile]) +
                             (board.tile_bank ? 2048 : 0);
            drawgfx(generic_bitmap, Machine->gfx[1 + code / 512], code % 512,
                    31 - (colorram[tile] >> 3), false, false, 8 * int(tile & 63),
                    8 * int(tile >> 6), nullptr, DRAW_OPAQUE);
        },
        all);
    const int scroll[] = {background_x()};
    copybitmap_scroll(bitmap, generic_bitmap, scroll, {}, &Machine->visible_area, DRAW_OPAQUE);
}

// Where each tile of a 4 x 4 sprite comes from, row by row. The tiles are stored as four 2 x 2
// blocks, so the top left corner holds tiles 0 to 3. A 2 x 2 sprite uses only that corner and
// needs no table of its own.
constexpr u8 tile_order[16] = {0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15};

// Draws 512 sprites, later ones over earlier ones. A sprite has two bytes at the same place in
// each plane: code and colour, then y and the low byte of x, then flags and the ninth bit of x.
void gladiatr_draw_sprites(Bitmap* bitmap) {
    for (u32 k = 0; k < 512; ++k) {
        const u8* const plane0 = &sprite_ram[2 * k];
        const u8* const plane1 = &sprite_ram[0x400 + 2 * k];
        const u8* const plane2 = &sprite_ram[0x800 + 2 * k];
        const u8 flags = plane2[0];
        const u32 tile_bank = bit(flags, 0) + (bit(flags, 1) ? board.sprite_bank : 0);
        const int size = bit(flags, 4) ? 4 : 2;
        const u32 base = (plane0[0] + 256 * tile_bank) << 2;
        // A low byte of 0x2c with the ninth bit set is 300, which the scroll mode then moves to
        // 236 while the first register is below 208.
        int x = int(bit(plane2[1], 0)) << 8 | plane1[1];
        x = bit(board.gladiatr_video_attributes, 2) && board.gladiatr_reg100 <= 207
                ? x - 64
                : x + board.gladiatr_reg100 - 264;
        const int y = (size == 4 ? 224 : 240) - plane1[0];
        const bool flip_x = bit(flags, 2);
        const bool flip_y = bit(flags, 3);
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                // `drawgfx` mirrors only within an 8 x 8 tile, so a flipped sprite must also take
                // its tiles in reverse order.
                const int row = flip_y ? size - 1 - r : r;
                const int column = flip_x ? size - 1 - c : c;
                const u32 tile = base + tile_order[4 * row + column];
                // The remainder keeps the set number within the twelve sprite sets. Code 255 in
                // bank 5 starts at tile 6140, so tile 15 of a large sprite is 6155, past the last
                // of 6144, and comes from the first set again. Bit 5 of the colour puts sprites in
                // the upper 32 colours, clear of the background's lower 32.
                drawgfx(bitmap, Machine->gfx[9 + (tile / 512) % 12], tile % 512,
                        (plane0[1] & 0x1f) | 0x20, flip_x, flip_y, x + 8 * c, y + 8 * r,
                        &Machine->visible_area, DRAW_PEN, 0);
            }
        }
    }
}

// The text RAM is 64 columns wide and holds two pages of 32. Below 208 the first page moves along
// with the background; from 208 up the text stands still and bit 3 picks the page, the second one
// when it is clear. Columns moved off the screen do not come back at the other side.
void draw_text(Bitmap* bitmap) {
    int x0 = 0;
    u32 first = 0;
    if (board.gladiatr_reg100 < 208) {
        x0 = background_x();
    } else if (!bit(board.gladiatr_video_attributes, 3)) {
        first = 32;
    }
    const u32 bank = u32(board.gladiatr_video_attributes & 3) << 8;
    for (u32 row = 0; row < 32; ++row) {
        for (u32 column = 0; column < 32; ++column) {
            drawgfx(bitmap, Machine->gfx[0], bank | gladiatr_textram[row * 64 + first + column], 0,
                    false, false, x0 + 8 * int(column), 8 * int(row), &Machine->visible_area,
                    DRAW_PEN, 0);
        }
    }
}

// With the display disabled the monitor shows black, not the last picture drawn.
void gladiatr_vh_update(Bitmap* bitmap, const Rectangle*) {
    // Leaving before `draw_background` also keeps `tile_bank` as it was, so a bank changed while
    // the display is off is still noticed once it is on again.
    if (!bit(board.gladiatr_video_attributes, 5)) {
        bitmap_fill(bitmap, Machine->pens[512], &Machine->visible_area);
        return;
    }
    draw_background(bitmap);
    gladiatr_draw_sprites(bitmap);
    draw_text(bitmap);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> gladiatr_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,                HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_BANK1,              HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK2,              HANDLER_ROM},
    {0xc000, 0xcbff, HANDLER_RAM,                {HANDLER_RAM, &sprite_ram}},
    {0xcc00, 0xcfff, gladiatr_video_registers_r, gladiatr_video_registers_w},
    {0xd000, 0xd1ff, HANDLER_RAM,                {gladiatr_paletteram_rg_w, &palette_rg}},
    {0xd400, 0xd5ff, HANDLER_RAM,                {gladiatr_paletteram_b_w, &palette_b}},
    {0xd800, 0xdfff, HANDLER_RAM,                {generic_videoram_w, &videoram, &videoram_size}},
    {0xe000, 0xe7ff, HANDLER_RAM,                {generic_colorram_w, &colorram}},
    {0xe800, 0xefff, HANDLER_RAM,                {HANDLER_RAM, &gladiatr_textram}},
    {0xf000, 0xf3ff, HANDLER_RAM,                {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xf400, 0xffff, HANDLER_RAM,                HANDLER_RAM},
};

constexpr MapRow<u8> gladiatr_io[] = {
    {0x01, 0x01, {},                    gladiatr_spritebank_w},
    {0x02, 0x02, gladiatr_bankswitch_r, gladiatr_bankswitch_w},
    {0x04, 0x04, {},                    gladiatr_irq_patch_w},
    {0xbf, 0xbf, {},                    HANDLER_NOP},
};

constexpr MapRow<u8> gladiatr_sub_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> gladiatr_sub_io[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, YM2203_data_0_r,   YM2203_data_0_w},
    {0x40, 0x40, HANDLER_NOP,       {}},
    {0xe0, 0xe0, {},                glad_adpcm_command_w},
};

// The three banked windows fill everything from 0x4000 to the top, interrupt vectors included, so
// whichever half is selected has to supply valid ones.
constexpr MapRow<u8> gladiatr_adpcm_map[] = {
    {0x1000, 0x1fff, {},                   glad_adpcm_w},
    {0x2000, 0x2fff, glad_adpcm_command_r, {}},
    {0x4000, 0x7fff, HANDLER_BANK3,        HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK4,        HANDLER_ROM},
    {0xc000, 0xffff, HANDLER_BANK5,        HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 1,
                                     .plane_offset = {0},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

// Three planes at these byte offsets; the first is 4 bits into its bytes where `upper` says so.
constexpr GraphicsLayout tile_layout(u32 first, bool upper, u32 second) {
    // A tile takes 16 bytes, with its left four columns in the first eight and its right four in
    // the rest. The second area holds two planes in the two nibbles of a byte, but the first gives
    // only one nibble, so two layouts with opposite `upper` can share the same 0x2000 bytes there.
    return {.width = 8,
            .height = 8,
            .total = 512,
            .planes = 3,
            .plane_offset = {first * 8 + (upper ? 4 : 0), second * 8, second * 8 + 4},
            .x_offset = steps(0, 4) + steps(64, 4),
            .y_offset = steps(0, 8, 8),
            .element_increment = 128};
}

// The first eight are the background's and the last four the start of the sprites', read from
// another region.
constexpr GraphicsLayout tile_layouts[12] = {
    tile_layout(0x0000, true, 0x8000),  tile_layout(0x0000, false, 0xa000),
    tile_layout(0x2000, true, 0x10000), tile_layout(0x2000, false, 0x12000),
    tile_layout(0x4000, true, 0xc000),  tile_layout(0x4000, false, 0xe000),
    tile_layout(0x6000, true, 0x14000), tile_layout(0x6000, false, 0x16000),
    tile_layout(0x0000, true, 0x8000),  tile_layout(0x0000, false, 0x10000),
    tile_layout(0x2000, true, 0xa000),  tile_layout(0x2000, false, 0x12000)};

constexpr GraphicsLayout sprite_layouts[8] = {
    tile_layout(0x0000, true, 0x8000), tile_layout(0x0000, false, 0x10000),
    tile_layout(0x2000, true, 0xa000), tile_layout(0x2000, false, 0x12000),
    tile_layout(0x4000, true, 0xc000), tile_layout(0x4000, false, 0x14000),
    tile_layout(0x6000, true, 0xe000), tile_layout(0x6000, false, 0x16000)};

// The order is fixed by the drawing code, which computes set numbers: text is 0, the background 1
// to 8 and the sprites 9 to 20. The last eight start at 0x18000 of their region, beyond the data
// of the four before them.
constexpr GraphicsDecodeEntry gladiatr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 512, 1},
    {REGION_TYPE_GFX2, 0, &tile_layouts[0], 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layouts[1], 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layouts[2], 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layouts[3], 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layouts[4], 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layouts[5], 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layouts[6], 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layouts[7], 0, 64},
    {REGION_TYPE_GFX3, 0, &tile_layouts[8], 0, 64},
    {REGION_TYPE_GFX3, 0, &tile_layouts[9], 0, 64},
    {REGION_TYPE_GFX3, 0, &tile_layouts[10], 0, 64},
    {REGION_TYPE_GFX3, 0, &tile_layouts[11], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[0], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[1], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[2], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[3], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[4], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[5], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[6], 0, 64},
    {REGION_TYPE_GFX3, 0x18000, &sprite_layouts[7], 0, 64},
};

constexpr YM2203Interface gladiatr_ym2203{.num = 1,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {level_pair(25, 25)},
                                          .portBread = {gladiator_dsw3_r},
                                          .irq_handler = {gladiator_ym_irq}};

// In slave mode the chip takes its sample clock from outside, here from bit 4 of the byte that the
// 6809 writes.
constexpr MSM5205Interface gladiatr_msm5205{
    .num = 1, .baseclock = 455'000, .select = {MSM5205_SELECT_SLAVE_4BIT}, .mixing_level = {60}};

// The order in which the CPUs are added gives them the numbers in `sub_cpu` and `adpcm_cpu`. Only
// the main CPU gets a vblank interrupt; the other two are woken by the handlers above.
void construct_gladiatr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(gladiatr_map)
        .ports(gladiatr_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_Z80, 3'000'000)->memory(gladiatr_sub_map).ports(gladiatr_sub_io);
    mdesc_add_cpu(md, "adpcm", CPU_M6809 | CPU_FLAG_AUDIO, 750'000)->memory(gladiatr_adpcm_map);
    md.machine_start_fn = gladiatr_machine_start;
    md.machine_reset_fn = gladiatr_machine_reset;
    md.nvram_fn = generic_nvram_handler_00;
    md.slices_per_frame = 10;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = gladiatr_graphics;
    // The 512 colours in RAM and the two fixed ones.
    mdesc_set_palette(md, 514, 0, gladiatr_palette_init);
    mdesc_set_video(md, gladiatr_vh_start, gladiatr_vh_update);

    mdesc_add_sound(md, "ym2203", gladiatr_ym2203);
    mdesc_add_sound(md, "msm5205", gladiatr_msm5205);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// The controls pass through the microcontrollers, whose working is not known: they are listed for
// the user, and the YM2203 reads the third switch bank.
constexpr auto gladiatr_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(joystick_8way(1, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
         buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED)));

// Banked code is loaded from 0x10000 up, past the CPUs' 64K address space, where the bank handlers
// look for it. The main CPU's second file therefore holds both banks of both windows, and the 6809
// has no ROM at all outside its banks.
constexpr auto gladiatr_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x1c000),
    rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x6000),
    rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0xc000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x4000),
    rom_region(REGION_TYPE_CPU3, 0x28000),
    rom_load(unknown_file_name(REGION_TYPE_CPU3), 0x10000, 0x18000),
    unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x30000, REGIONFLAG_DISPOSE));

constexpr GameRecord gladiatr{"gladiatr",
                              "",
                              "198?",
                              "Gladiator",
                              "Taito Corporation",
                              construct_gladiatr,
                              gladiatr_ports,
                              gladiatr_roms,
                              ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_PROTECTION};

constexpr GameRecord games[] = {
    gladiatr,
    clone_of(gladiatr, "ogonsiro", "Ohgon no Siro"),
};

}  // namespace

extern const GameTable gladiatr_games{games};

}  // namespace vesk
