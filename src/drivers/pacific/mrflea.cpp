// Pacific Novelty's two-Z80 board of Mr. F. Lea: the main CPU draws a 32 x 32 layer of 8x8 tiles
// and 64 sprites; an I/O CPU owns three AY-8910, two of which also carry the joystick and the
// switches, and answers the main CPU through two byte latches and a handshake byte. The address
// of a tile or sprite write carries the high bit of its code.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Handshake bits.
constexpr u8 reply_waiting = 0x01;    // the I/O CPU has answered
constexpr u8 command_waiting = 0x08;  // the main CPU has asked

constexpr int io_cpu = 1;

struct {
    u8 status = 0;
    u8 command = 0;
    u8 reply = 0;
    u8 gfx_bank = 0;
    u8 ay_select[3] = {};
    u8 tile_low[0x400] = {};
    u8 tile_high[0x400] = {};  // 0 or 1, from the address line above the tile's offset
} board;

// --- The main CPU's side ------------------------------------------------------------------------

void mrflea_main_cmd_w(u32, u8 data) {
    board.command = data;
    board.status |= command_waiting;
    cpu_set_irq_line(io_cpu, 0, LINE_HOLD);
}

u8 mrflea_main_reply_r(u32) {
    board.status &= u8(~reply_waiting);
    return board.reply;
}

u8 mrflea_main_status_r(u32) { return board.status ^ command_waiting; }

void mrflea_gfx_bank_w(u32, u8 data) {
    board.gfx_bank = data;
    if (data & 0xeb) error_log_printf("unknown gfx bank: 0x%02x\n", data);
}

void mrflea_videoram_w(u32 offset, u8 data) {
    board.tile_low[offset & 0x3ff] = data;
    board.tile_high[offset & 0x3ff] = u8(bit(offset, 10));
}

// With address bit 1 set, bit 0 is the code's high byte and the data its low byte.
void mrflea_spriteram_w(u32 offset, u8 data) {
    if (bit(offset, 1)) {
        spriteram[offset & 0xfe] = data;
        spriteram[offset | 1] = u8(offset & 1);
    } else {
        spriteram[offset] = data;
    }
}

// --- The I/O CPU's side -------------------------------------------------------------------------

u8 mrflea_io_cmd_r(u32) {
    board.status &= u8(~command_waiting);
    return board.command;
}

void mrflea_io_reply_w(u32, u8 data) {
    board.reply = data;
    board.status |= reply_waiting;
}

u8 mrflea_io_status_r(u32) { return board.status ^ reply_waiting; }
u8 mrflea_io_idle_r(u32) { return (board.status & command_waiting) ? 0 : 1; }

// Twice a frame: the second always interrupts, the first only while a command waits.
void mrflea_io_irq() {
    if (cpu_getiloops() == 0 || (board.status & command_waiting)) {
        cpu_set_irq_line(io_cpu, 0, LINE_HOLD);
    }
}

template <int Chip>
void mrflea_ay_select_w(u32, u8 data) {
    board.ay_select[Chip] = data;
}

template <int Chip>
void mrflea_ay_data_w(u32, u8 data) {
    AY8910_write(Chip, 0, board.ay_select[Chip]);
    AY8910_write(Chip, 1, data);
}

// The first two chips' ports read the controls: register 15 the first port of each pair, 14 the
// second.
template <int Chip>
u8 mrflea_ay_input_r(u32) {
    const u8 select = board.ay_select[Chip];
    if (select == 0x0f) return u8(input_port_read(2 * Chip));
    if (select == 0x0e) return u8(input_port_read(2 * Chip + 1));
    return 0;
}

void mrflea_start() {
    start_state("mrflea", board, board.status, board.command, board.reply, board.gfx_bank,
                board.ay_select, board.tile_low, board.tile_high);
}

// --- Video --------------------------------------------------------------------------------------

bool mrflea_video_open() { return true; }

void mrflea_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    const u32 bank = ((board.gfx_bank << 8) & 0x400u) | (bit(board.gfx_bank, 4) ? 0x200u : 0u);
    for (u32 tile = 0; tile < 0x400; ++tile) {
        const u32 code = board.tile_low[tile] + 256u * board.tile_high[tile] + bank;
        drawgfx(bitmap, Machine->gfx[1], code, 0, false, false, 8 * int(tile % 32),
                8 * int(tile / 32), &area, DRAW_OPAQUE);
    }
    Rectangle sprite_area = area.intersect(Machine->visible_area);
    sprite_area.min_x = std::max(sprite_area.min_x, Machine->visible_area.min_x + 16);
    sprite_area.max_x = std::min(sprite_area.max_x, Machine->visible_area.max_x - 24);
    // y, x, then the code, low byte first. Drawn twice so that sprites wrap from top to bottom.
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u32 code = sprite[2] | sprite[3] << 8;
        const int x = sprite[1] - 3;
        for (const int y : {sprite[0] - 13, sprite[0] + 243}) {
            drawgfx(bitmap, Machine->gfx[0], code, 0, false, false, x, y, &sprite_area, DRAW_PEN,
                    0);
        }
    });
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe7ff, {},          mrflea_videoram_w},
    {0xe800, 0xe83f, {},          {paletteram_xxxxRRRRGGGGBBBB_le_w, &paletteram}},
    {0xec00, 0xecff, {},          {mrflea_spriteram_w, &spriteram, &spriteram_size}},
};

constexpr MapRow<u8> main_io[] = {
    {0x00, 0x00, {},                   HANDLER_NOP},
    {0x40, 0x40, {},                   mrflea_main_cmd_w},
    {0x41, 0x41, mrflea_main_reply_r,  {}},
    {0x42, 0x42, mrflea_main_status_r, {}},
    {0x43, 0x43, {},                   HANDLER_NOP},
    {0x60, 0x60, {},                   mrflea_gfx_bank_w},
};

constexpr MapRow<u8> io_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x2000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x80ff, HANDLER_RAM, HANDLER_RAM},
    {0x9000, 0x905a, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> io_ports[] = {
    {0x00, 0x00, {},                   HANDLER_NOP},
    {0x10, 0x10, mrflea_io_idle_r,     HANDLER_NOP},
    {0x11, 0x11, {},                   HANDLER_NOP},
    {0x20, 0x20, mrflea_io_cmd_r,      {}},
    {0x21, 0x21, {},                   mrflea_io_reply_w},
    {0x22, 0x22, mrflea_io_status_r,   {}},
    {0x23, 0x23, {},                   HANDLER_NOP},
    {0x40, 0x40, mrflea_ay_input_r<0>, mrflea_ay_data_w<0>},
    {0x41, 0x41, {},                   mrflea_ay_select_w<0>},
    {0x42, 0x42, constant_r<0>,        HANDLER_NOP},
    {0x43, 0x43, {},                   HANDLER_NOP},
    {0x44, 0x44, mrflea_ay_input_r<1>, mrflea_ay_data_w<1>},
    {0x45, 0x45, {},                   mrflea_ay_select_w<1>},
    {0x46, 0x46, constant_r<0>,        mrflea_ay_data_w<2>},
    {0x47, 0x47, {},                   mrflea_ay_select_w<2>},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 512,
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 16),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256};

constexpr GraphicsLayout tile_layout = nibble_layout(8, 8, LeftNibble::high);

constexpr GraphicsDecodeEntry mrflea_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 16, 1},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 1},
};

// --- The machine --------------------------------------------------------------------------------

constexpr AY8910Interface mrflea_ay8910{
    .num = 3, .baseclock = 2'000'000, .mixing_level = {25, 25, 25}};

void mrflea_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(main_map)
        .ports(main_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "io", CPU_Z80, 6'000'000)
        ->memory(io_map)
        .ports(io_ports)
        .vblank_irq(mrflea_io_irq, 2);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 100;
    md.machine_start_fn = mrflea_start;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 247});
    md.gfx_decode_list = mrflea_graphics;
    mdesc_set_palette(md, 32);
    mdesc_set_video(md, mrflea_video_open, mrflea_screen_draw);
    mdesc_add_sound(md, "", mrflea_ay8910);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

// clang-format off
// The switches are known by name and width, not by their values.
constexpr auto mrflea_ports = join(
    port(active_low(0x01, IPT_UNKNOWN), active_low(0x02, IPT_BUTTON1), active_low(0x04, IPT_START2),
         active_low(0x08, IPT_START1),
         joystick_4way(1, {.up = 0x40, .down = 0x80, .left = 0x20, .right = 0x10})),
    port(active_low(0x04, IPT_COIN1), active_low(0xfb, IPT_UNKNOWN)),
    port(unknown_settings<0x03>("Bonus?"), unknown_switches<0x0c>(),
         active_low(0xf0, IPT_UNUSED)),
    port(unknown_settings<0x03>("Coinage"), unknown_settings<0x0c>("Lives"),
         unknown_settings<0x30>("Difficulty"), active_low(0xc0, IPT_UNUSED)));
// clang-format on

constexpr auto mrflea_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, {"", "", "", "", "", ""}),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x1000),
         rom_series(0x2000, 0x1000, {"", ""}),
         rom_region_series(REGION_TYPE_GFX1, 0x10000, {"", "", "", "", "", "", "", ""}),
         rom_region_series(REGION_TYPE_GFX2, 0x10000, {"", "", "", "", "", "", "", ""})));

constexpr GameRecord games[] = {
    {"mrflea", "", "1982", "The Amazing Adventures of Mr. F. Lea", "Pacific Novelty", mrflea_board,
     mrflea_ports, mrflea_roms, ORIENT_ROT270},
};

}  // namespace

extern const GameTable mrflea_games{games};

}  // namespace vesk
