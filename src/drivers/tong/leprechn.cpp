// Tong Electronic's two-6502 board of Leprechaun: the main CPU draws a 256 x 256 bitmap of 16
// fixed colours through a graphics port of two registers, a command and a data register that
// steps a pen one pixel in any of eight directions, and hands commands to a sound 6502 with one
// AY-8910.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

struct {
    u8 x = 0;
    u8 y = 0;
    u8 command = 0;
    // A step of the pen leaves its pixel to be drawn by the next data write.
    u8 pending_x = 0;
    u8 pending_y = 0;
    u8 pending_pen = 0;
    bool pending = false;
    u8 input_select = 0;
    u8 pixels[256 * 256] = {};  // a pen a byte, row by row
} board;

void plot(u8 x, u8 y, u8 pen) {
    board.pixels[y * 256u + x] = pen;
    generic_bitmap->put_pixel(x, y, Machine->pens[pen & 0x0f]);
}

void leprechn_graphics_command_w(u32, u8 data) { board.command = data; }

u8 leprechn_graphics_data_r(u32) { return board.pixels[board.y * 256u + board.x]; }

void leprechn_graphics_data_w(u32, u8 data) {
    if (std::exchange(board.pending, false)) {
        plot(board.pending_x, board.pending_y, board.pending_pen);
    }
    switch (board.command) {
    case 0x00:
        // Bit 4 steps x and bit 5 y, backwards where bits 6 and 7 are set.
        if (bit(data, 4)) board.x = u8(board.x + (bit(data, 6) ? -1 : 1));
        if (bit(data, 5)) board.y = u8(board.y + (bit(data, 7) ? -1 : 1));
        board.pending_x = board.x;
        board.pending_y = board.y;
        board.pending_pen = data & 0x0f;
        board.pending = true;
        break;
    case 0x08: board.x = data; break;
    case 0x10: board.y = data; break;
    case 0x18:
        std::ranges::fill(board.pixels, data & 0x0f);
        bitmap_fill(generic_bitmap, Machine->pens[data & 0x0f]);
        break;
    default:
        error_log_printf("Unknown Graphics Command #%2X at %04X\n", board.command,
                         activecpu_get_pc_byte());
        break;
    }
}

void leprechn_input_select_w(u32, u8 data) { board.input_select = data; }

u8 leprechn_input_r(u32) {
    switch (board.input_select) {
    case 0x01: return u8(input_port_read(0));
    case 0x02: return u8(input_port_read(2));
    case 0x04: return u8(input_port_read(3));
    case 0x08: return u8(input_port_read(1));
    case 0x40: return u8(input_port_read(5));
    case 0x80: return u8(input_port_read(4));
    default: return 0xff;
    }
}

constexpr SoundCommand leprechn_command{.cpu = 1};

bool leprechn_video_open() {
    start_state("leprechn", board, board.x, board.y, board.command, board.pending_x,
                board.pending_y, board.pending_pen, board.pending, board.input_select,
                board.pixels);
    return plain_bitmap_video_start();
}

// The bitmap is kept drawn; after a state is loaded it is drawn again from the pixels.
void leprechn_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        for (u32 i = 0; i < std::size(board.pixels); ++i) plot(u8(i), u8(i >> 8), board.pixels[i]);
    }
    copy_generic_bitmap(bitmap, clip);
}

void leprechn_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    // Pens 8-14 are pens 0-6 with every gun a quarter lit; 15 is white again.
    for (u32 pen = 0; pen < 16; ++pen) {
        const u8 low = pen >= 8 && pen != 15 ? 64 : 0;
        const auto gun = [&](unsigned n) { return bit(pen, n) ? u8(255) : low; };
        palette_set_color(pen, gun(0), gun(1), gun(2));
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,              HANDLER_RAM},
    {0x2000, 0x2000, leprechn_graphics_data_r, leprechn_graphics_command_w},
    {0x2001, 0x2001, {},                       leprechn_graphics_data_w},
    {0x2002, 0x2003, {},                       HANDLER_NOP},
    {0x200d, 0x200d, constant_r<2>,            {}},
    {0x200c, 0x200e, {},                       HANDLER_NOP},
    {0x2800, 0x2800, {},                       leprechn_input_select_w},
    {0x2801, 0x2801, leprechn_input_r,         {}},
    {0x2802, 0x2803, {},                       HANDLER_NOP},
    {0x280c, 0x280c, {},                       HANDLER_NOP},
    {0x3001, 0x3001, {},                       command_w<leprechn_command>},
    {0x3002, 0x3003, HANDLER_RAM,              HANDLER_RAM},
    {0x300c, 0x300c, {},                       HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,              HANDLER_ROM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,      HANDLER_RAM},
    {0x0800, 0x0800, sound_latch_r,    {}},
    {0x0801, 0x0804, HANDLER_RAM,      HANDLER_RAM},
    {0x0805, 0x0805, constant_r<0xc0>, {}},
    {0x0806, 0x0806, HANDLER_RAM,      HANDLER_RAM},
    {0x080c, 0x080c, HANDLER_RAM,      HANDLER_RAM},
    {0x081e, 0x081e, HANDLER_RAM,      HANDLER_RAM},
    {0xa000, 0xa000, {},               AY8910_select_0_w},
    {0xa001, 0xa001, HANDLER_RAM,      HANDLER_RAM},
    {0xa002, 0xa002, {},               AY8910_data_0_w},
    {0xf000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr AY8910Interface leprechn_ay8910{.num = 1, .baseclock = 1'789'750, .mixing_level = {50}};

void leprechn_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'250'000)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(sound_map);
    mdesc_set_timing(md, 57, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_palette(md, 16, 0, leprechn_palette_init);
    mdesc_set_video(md, leprechn_video_open, leprechn_screen_draw);
    mdesc_add_sound(md, "", leprechn_ay8910);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

// clang-format off
constexpr auto stick(int n) {
    return joystick_4way(n, {.up = 0x80, .down = 0x20, .left = 0x10, .right = 0x40});
}

// The switches are known by name and bits, not by their values.
constexpr auto leprechn_ports = join(
    port(active_low(0x23, IPT_UNUSED), active_low(0x04, IPT_TILT), service_switch(0x08),
         active_low(0x10, IPT_SERVICE1, "Advance"), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN1)),
    port(stick(2), active_low(0x0f, IPT_UNUSED)),
    port(active_low(0x20, IPT_START2), active_low(0x80, IPT_START1),
         active_low(0x5f, IPT_UNUSED)),
    port(stick(1), active_low(0x0f, IPT_UNUSED)),
    port(unknown_settings<0x09>("Coin B"), unknown_settings<0x22>("Max Credits"),
         unknown_settings<0x04>("Cabinet"), unknown_settings<0x10>("Free Play"),
         unknown_settings<0xc0>("Coin A")),
    port(unknown_settings<0x01>("Demo Sounds"), unknown_switches<0x36>(),
         unknown_settings<0x08>("Lives"), unknown_settings<0xc0>("Bonus Life")));
// clang-format on

constexpr auto leprechn_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000),
                 rom_series(0x8000, 0x1000, {"", "", "", "", "", "", "", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xf000, 0x1000)));

constexpr GameRecord leprechn{"leprechn",
                              "",
                              "1982",
                              "Leprechaun",
                              "Tong Electronic",
                              leprechn_board,
                              leprechn_ports,
                              leprechn_roms,
                              ORIENT_ROT0};

constexpr GameRecord games[] = {
    leprechn,
    clone_of(leprechn, "potogold", "Pot of Gold", {.manufacturer = "GamePlan"}),
};

}  // namespace

extern const GameTable leprechn_games{games};

}  // namespace vesk
