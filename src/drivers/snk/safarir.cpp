// Safari Rally: an 8080 without interrupts, and two layers of one-bit characters in two banks of
// RAM. Its sound is not emulated.
#include "drivers/driver.h"

namespace vesk {
namespace {

// A bank is the foreground's codes and then the background's.
constexpr int layer_size = 0x400;
// Foreground columns, counted from the left edge, that hide the background: three of 8 pixels
// cover x 0 to 23.
constexpr int opaque_columns = 3;

MappedRam<u8> safarir_ram1;
MappedRam<u8> safarir_ram2;

// The flag starts false, so until the program writes a nonzero value to the bank register it works
// in safarir_ram2.
struct {
    bool first_bank = false;
    u8 scroll = 0;
} board;

void safarir_start() { start_state("safarir", board, board.first_bank, board.scroll); }

// The CPU's reads and writes and the picture all go through here, so a bank switch changes both
// together. The const covers the handle and not the bytes: safarir_ram_w stores through this same
// reference.
const MappedRam<u8>& selected_bank() { return board.first_bank ? safarir_ram1 : safarir_ram2; }

u8 safarir_ram_r(u32 offset) { return selected_bank()[offset]; }
void safarir_ram_w(u32 offset, u8 data) { selected_bank()[offset] = data; }
void safarir_ram_bank_w(u32, u8 data) { board.first_bank = data != 0; }
void safarir_scroll_w(u32, u8 data) { board.scroll = data; }

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 128,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(7, 8, -1),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

// With one plane a colour takes two colortable entries. Both sets start at entry 0, so they share
// colour 0 (entries 0 and 1) and colour 1 (entries 2 and 3).
constexpr GraphicsDecodeEntry safarir_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 2},
    {REGION_TYPE_GFX2, 0, &character_layout, 0, 2},
};

void safarir_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    palette_set_color(0, 0x00, 0x00, 0x00);
    palette_set_color(1, 0x80, 0x80, 0x80);
    palette_set_color(2, 0xff, 0xff, 0xff);
    constexpr u16 grey_and_white[] = {0, 1, 0, 2};
    std::ranges::copy(grey_and_white, colortable.begin());
}

void safarir_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const MappedRam<u8>& ram = selected_bank();
    const auto draw = [&](int set, u8 code, int x, int cell, DrawMode mode) {
        // Code 0x85 is character 5 in colour 1, white on black. The division drops the column
        // before the multiplication: cell 70 is in row 2, at y 16.
        drawgfx(bitmap, Machine->gfx[set], bits(code, 0, 7), bit(code, 7), false, false, x,
                cell / 32 * 8, clip, mode, 0);
    };
    for (int cell = 0; cell < layer_size; ++cell) {
        // The cast wraps x at 256, which also removes the row from 8 * cell: cell 33 with scroll 0
        // gives 264, so 8. With scroll 4, cell 0 lands at 252 and cell 1 at 4; the strip left bare
        // at x 0 to 3 lies under the opaque foreground columns.
        draw(0, ram[layer_size + cell], u8(8 * cell - board.scroll), cell, DRAW_OPAQUE);
    }
    // Drawn second, to lie over the background, which shows through pen 0 from column 3 on.
    for (int cell = 0; cell < layer_size; ++cell) {
        draw(1, ram[cell], cell % 32 * 8, cell,
             cell % 32 < opaque_columns ? DRAW_OPAQUE : DRAW_PEN);
    }
}

// --- The board ----------------------------------------------------------------------------------

// The last row only lends its memory to the second bank.
// clang-format off
constexpr MapRow<u8> safarir_map[] = {
    {0x0000, 0x17ff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x27ff, safarir_ram_r, {safarir_ram_w, &safarir_ram1}},
    {0x2800, 0x28ff, {},            safarir_ram_bank_w},
    {0x2c00, 0x2cff, {},            safarir_scroll_w},
    {0x3000, 0x30ff, {},            HANDLER_NOP},
    {0x3800, 0x38ff, in_port_0_r,   {}},
    {0x3c00, 0x3cff, in_port_1_r,   {}},
    {0x8000, 0x87ff, {},            {HANDLER_NOP, &safarir_ram2}},
};
// clang-format on

void construct_safarir(MachineDescription& md) {
    // With no interrupt, the program can follow the frame through the vblank bit, 0x80 of the port
    // at 0x3c00.
    mdesc_add_cpu(md, "", CPU_8080, 3'072'000)->memory(safarir_map);
    md.machine_start_fn = safarir_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 239, 0, 223});
    md.gfx_decode_list = safarir_graphics;
    mdesc_set_palette(md, 3, 4, safarir_palette_init);
    mdesc_set_video(md, nullptr, safarir_video_update);
}

// clang-format off
constexpr auto safarir_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_START1), active_low(0x04, IPT_START2),
         buttons(1, {0x10}), joystick_8way(1, {.left = 0x40, .right = 0x20}),
         active_low(0x88, IPT_UNKNOWN)),
    port(dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x03, "6"}}),
         dip(0x0c, "Acceleration Rate", {{0x00, "Slowest"}, {0x04, "Slow", is_default},
                                         {0x08, "Fast"}, {0x0c, "Fastest"}}),
         unknown_switches<0x10>(Active::high),
         dip(0x60, "Bonus Life", {{0x00, "3000", is_default}, {0x20, "5000"}, {0x40, "7000"},
                                  {0x60, "9000"}}),
         active_high(0x80, IPT_VBLANK)));

// The six program ROMs fill 0x0000-0x17ff. Each graphics ROM holds 128 characters of 8 bytes: rl08
// the background's, rl07 the foreground's.
constexpr auto safarir_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x0400, {"rl01", "rl02", "rl03", "rl04", "rl05", "rl06"}),
    rom_image(REGION_TYPE_GFX1, "rl08", 0x400, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "rl07", 0x400, REGIONFLAG_DISPOSE));

constexpr GameRecord games[] = {
    {"safarir", "", "19??", "Safari Rally", "SNK",
     construct_safarir, safarir_ports, safarir_roms,
     ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage unless it is declared extern.
extern const GameTable safarir_games{games};

}  // namespace vesk
