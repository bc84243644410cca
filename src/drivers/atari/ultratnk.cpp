// Ultra Tank: a two-player 6502 board with a character playfield, and two tanks and two shells
// drawn from registers in zero page. The twin tread sticks are decoded into a latch that the
// program reads a bit an address. The board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

struct {
    // Filled by a write to 0x2040 and read at 0x2000-0x2007; it keeps the inputs as they were at
    // the write.
    u8 tread_latch = 0;
} board;

MappedRam<u8> zero_page;  // seen again at 0x0100; bytes 0x90-0x9f place the tanks and shells

// The latch is registered because reads after a load may come before the program's next latch
// write.
void ultratnk_start_machine() { start_state("ultratnk", board, board.tread_latch); }

void ultratnk_interrupt() {
    // Bit 6 of port 1 is the service switch: the NMI is pulsed only while that bit reads 1.
    if (bit(input_port_read(1), 6)) generate_interrupt(NMI_LINE, LINE_PULSE);
}

// The program asks for one player's treads; each stick position pulls latch bits low.
struct TreadBits {
    u8 stick;  // the bit of the sticks' port
    u8 latch;  // the latch bit it clears
};

// The latch bits cleared are the even ones, which port 3 leaves unused; the odd ones carry the
// start and fire buttons.
constexpr TreadBits player1_treads[] = {{1, 6}, {0, 2}, {5, 4}, {4, 0}};
constexpr TreadBits player2_treads[] = {{3, 6}, {2, 2}, {7, 4}, {6, 0}};

void ultratnk_da_latch_w(u32, u8 data) {
    // Starts from the buttons, whose unused even bits rest at 1, so a tread bit reads 1 unless the
    // loop clears it.
    board.tread_latch = u8(input_port_read(3));
    const u32 sticks = input_port_read(4);
    // Any value but 5 and 10 selects no treads and latches the buttons alone.
    const std::span<const TreadBits> treads = data == 5    ? player1_treads
                                              : data == 10 ? player2_treads
                                                           : std::span<const TreadBits>{};
    for (const TreadBits tread : treads) {
        // After a write of 5 with only port bit 5 raised, latch bit 4 is cleared and the others
        // keep the buttons' state.
        if (bit(sticks, tread.stick)) board.tread_latch &= u8(~(1 << tread.latch));
    }
}

// The highest bit comes first: 0x2000 gives latch bit 7, the first start button, and 0x2003 gives
// bit 4.
u8 ultratnk_tread_r(u32 offset) { return bit_in_7(board.tread_latch, 7 - (offset & 7)); }
// Option 1 is already bit 7 of its port, so a mask is enough.
u8 ultratnk_option1_r(u32) { return input_port_read(2) & 0x80; }

u8 ultratnk_switches_r(u32 offset) {
    constexpr u32 bits_by_offset[] = {4, 3, 6, 5};  // coin 1, coin 2, options 2 and 3
    // Address bit 0 is ignored, so each switch answers at two neighbouring addresses: 0x2022 and
    // 0x2023 both give coin 2.
    return bit_in_7(input_port_read(2), bits_by_offset[(offset & 6) / 2]);
}

u8 ultratnk_tilt_r(u32) { return bit_in_7(input_port_read(2), 2); }
u8 ultratnk_collision_r(u32 offset) { return bit(offset, 0) ? 0x80 : 0; }
// Switch pairs are read from the top down: 0x2060 asks for pair 3 and 0x2063 for pair 0.
u8 ultratnk_dsw_r(u32 offset) { return switch_pair_low(input_port_read(0), 3 - (offset & 3)); }
// The address carries everything and the data is ignored: bit 1 picks the lamp and bit 0 its
// state, so 0x206b lights lamp 1 and 0x206a puts it out.
void ultratnk_lamps_w(u32 offset, u8) { board_led_set((offset & 3) >> 1, bit(offset, 0)); }

// --- Video --------------------------------------------------------------------------------------

void ultratnk_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
    palette_set_color(2, 0x80, 0x80, 0x80);
    palette_set_color(3, 0x55, 0x55, 0x55);
    // Four pairs of background and foreground. The background is grey in each; the foreground is
    // white for colours 0 and 3 and black for 1 and 2.
    constexpr u16 colors[] = {2, 1, 2, 0, 2, 0, 2, 1};
    std::ranges::copy(colors, table.begin());
}

// x and y are zero-page addresses, not coordinates. Taking 16 from the bytes found there lets an
// object slide off the top and left edges; pen 0 is left transparent.
void draw_object(Bitmap* bitmap, u32 code, u32 color, u32 x, u32 y) {
    drawgfx(bitmap, Machine->gfx[1], code, color, false, false, zero_page[x] - 16,
            zero_page[y] - 16, &Machine->visible_area, DRAW_PEN, 0);
}

void ultratnk_draw_sprites(Bitmap* bitmap) {
    // Bit 7 of this byte hides both tanks together; the shells are drawn regardless.
    if (!bit(zero_page[0x93], 7)) {
        draw_object(bitmap, zero_page[0x99] >> 3, 0, 0x90, 0x98);
        draw_object(bitmap, zero_page[0x9b] >> 3, 1, 0x92, 0x9a);
    }
    // The upper five bits choose the picture and 0x20 moves shells to the second group of 32: 0x48
    // gives 9, then 41. The colour 0 shell uses the higher addresses, the reverse of the tanks.
    draw_object(bitmap, zero_page[0x9f] >> 3 | 0x20, 0, 0x96, 0x9e);
    draw_object(bitmap, zero_page[0x9d] >> 3 | 0x20, 1, 0x94, 0x9c);
}

void ultratnk_video_update(Bitmap* bitmap, const Rectangle*) {
    // Only changed characters are redrawn, into a bitmap kept between frames. Offset 70 is column
    // 6, row 2, drawn at 48, 16.
    redraw_dirty_characters([](u32 offset) {
        const u8 code = videoram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], code & 0x3f, code >> 6, false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, nullptr, DRAW_OPAQUE);
    });
    // Copying the whole playfield also wipes out the last frame's tanks and shells, so they must
    // be drawn after it and never into the kept bitmap.
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    ultratnk_draw_sprites(bitmap);
}

// The 6502's stack lives in page 1, so through this mirror pushes land in the same bytes as zero
// page, including those that place the tanks and shells.
constexpr auto& ultratnk_mirror_r = shared_ram_r<zero_page>;
constexpr auto& ultratnk_mirror_w = shared_ram_w<zero_page>;

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> ultratnk_map[] = {
    {0x0000, 0x00ff, HANDLER_RAM,             {HANDLER_RAM, &zero_page}},
    {0x0100, 0x01ff, ultratnk_mirror_r,       ultratnk_mirror_w},
    {0x0800, 0x0bff, HANDLER_RAM,             {generic_videoram_w, &videoram, &videoram_size}},
    {0x0c00, 0x0cff, HANDLER_RAM,             HANDLER_RAM},
    {0x1000, 0x1000, in_port_1_r,             {}},
    {0x1800, 0x1800, ultratnk_option1_r,      {}},
    {0x2000, 0x2007, ultratnk_tread_r,        {}},
    {0x2000, 0x2000, {},                      HANDLER_NOP},
    {0x2020, 0x2026, ultratnk_switches_r,     {}},
    {0x2020, 0x2023, {},                      HANDLER_NOP},
    {0x2040, 0x2043, ultratnk_collision_r,    {}},
    {0x2040, 0x2040, {},                      ultratnk_da_latch_w},
    {0x2042, 0x2042, {},                      HANDLER_NOP},
    {0x2044, 0x2044, {},                      HANDLER_NOP},
    {0x2046, 0x2046, ultratnk_tilt_r,         {}},
    {0x2060, 0x2063, ultratnk_dsw_r,          {}},
    {0x2066, 0x2067, {},                      HANDLER_NOP},
    {0x2068, 0x206b, {},                      ultratnk_lamps_w},
    {0x2800, 0x2fff, HANDLER_NOP,             {}},
    {0xb000, 0xbfff, HANDLER_ROM,             HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

// Four pixels from each quarter, right to left.
constexpr GraphicsLayout tank_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(7, 4, -1) + steps(REGION_FRACTION(1, 4) + 7, 4, -1) +
                steps(REGION_FRACTION(2, 4) + 7, 4, -1) + steps(REGION_FRACTION(3, 4) + 7, 4, -1),
    .y_offset = steps(0, 16, 8),
    .element_increment = 128,
};

// Entry 0 is the playfield's and entry 1 the tanks' and shells'. Both start at colour 0, so they
// share the same four pairs.
constexpr GraphicsDecodeEntry ultratnk_graphics[] = {
    {REGION_TYPE_GFX1, 0, &split_row_characters, 0, 4},
    {REGION_TYPE_GFX2, 0, &tank_layout, 0, 4},
};

void construct_ultratnk(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)
        ->memory(ultratnk_map)
        .vblank_irq(ultratnk_interrupt, 4);
    // Registers the latch for saved states as the machine starts.
    md.machine_start_fn = ultratnk_start_machine;

    mdesc_set_timing(md, 60, 2500);
    // Of the 32 character rows only the first 28 fall within the visible 224 lines.
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = ultratnk_graphics;
    mdesc_set_palette(md, 4, 8, ultratnk_init_palette);
    mdesc_set_video(md, video_start_generic, ultratnk_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto option_switch(u16 mask, u32 service, const char* name) {
    // The toggle flag makes a key press flip the option and leave it there, as a switch would.
    return active_high(mask, service | IPF_TOGGLE, name);
}

// Pushing a tread forward raises two bits of the port, pulling it back one.
constexpr auto treads(int player, int shift) {
    // Player 1 takes the port's low four bits and player 2 the high four: player 2's left tread
    // forward is 0x0a << 4, bits 5 and 7.
    const u32 who = ipf_player(player);
    // Bit 1 is looked up after a write of 5 and bit 3 after a write of 10, both as latch bit 6.
    // Left forward therefore clears it both times, left back only after 5.
    return join(active_high(u16(0x02 << shift), IPT_LSTICK_DOWN | who),
                active_high(u16(0x0a << shift), IPT_LSTICK_UP | who),
                active_high(u16(0x04 << shift), IPT_RSTICK_DOWN | who),
                active_high(u16(0x05 << shift), IPT_RSTICK_UP | who));
}

// clang-format off
constexpr auto ultratnk_ports = join(
    port(dip(0x03, "Extended Play", {{0x01, "25 Points", is_default}, {0x02, "50 Points"},
                                     {0x03, "75 Points"}, {0x00, "None"}}),
         dip(0x0c, "Game Length", {{0x00, "60 Seconds"}, {0x04, "90 Seconds", is_default},
                                   {0x08, "120 Seconds"}, {0x0c, "150 Seconds"}}),
         dip(0x30, "Coinage", {{0x30, "2 Coins/1 Credit"}, {0x20, "1 Coin/1 Credit", is_default},
                               {0x10, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0xc0, "Spare", {{0x00, "A", is_default}, {0x40, "B"}, {0x80, "C"}, {0xc0, "D"}})),
    port(service_mode(0x40), active_low(0x80, IPT_VBLANK)),
    port(option_switch(0x80, IPT_SERVICE1, "Option 1"), option_switch(0x40, IPT_SERVICE2, "Option 2"),
         option_switch(0x20, IPT_SERVICE3, "Option 3"), active_low(0x10, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x04, IPT_TILT)),
    port(active_low(0x80, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0x08, IPT_BUTTON1 | ipf_player(1)), active_low(0x02, IPT_BUTTON1 | ipf_player(2)),
         active_low(0x55, IPT_UNUSED)),
    port(treads(1, 0), treads(2, 4)));

// Each program byte is joined from two ROMs, one for each nibble, loaded at the same address. A
// reload repeats the ROM just before it, so each half at 0xb800 needs its own to fill 0xf800,
// where the 6502 finds its vectors.
constexpr auto ultratnk_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x12000),
    rom_load("030180.n1", 0xb000, 0x0800, low_nibbles),
    rom_load("030181.k1", 0xb000, 0x0800, high_nibbles),
    rom_load("030182.m1", 0xb800, 0x0800, low_nibbles), rom_reload(0xf800, 0x0800),
    rom_load("030183.l1", 0xb800, 0x0800, high_nibbles), rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x0400, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0200, {"30172-01.j6", "30173-01.h6"}),
    rom_region_series(REGION_TYPE_GFX2, 0x1000,
                      {"30174-01.n6", "30175-01.m6", "30176-01.l6", "30177-01.k6"},
                      REGIONFLAG_DISPOSE));

constexpr GameRecord games[] = {
    {"ultratnk", "", "1978", "Ultra Tank", "Atari", construct_ultratnk, ultratnk_ports,
     ultratnk_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

// Only this table is visible outside; the unnamed namespace lets names such as board, games and
// draw_object be used again in another driver.
extern const GameTable ultratnk_games{games};

}  // namespace vesk
